// What the card report sets.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// Each entry gives only a name, so every card field uses TFieldDecl's default placement. The
// coupon list, by contrast, marks its form-only and template-only totals.
inline constexpr TFieldDecl kCardFieldList[] = {
    {"BegDate"},  {"BPr"},    {"BSum"},      {"CardNum"},   {"Date"},  {"Dsc"},   {"DSum"},
    {"EndDate"},  {"GSM"},    {"Kolvo"},     {"NN"},        {"Price"}, {"SmNum"}, {"Summa"},
    {"SummaAll"}, {"VidOpl"}, {"VidOplSum"}, {"VidOplVol"}, {"Vol"},   {"Time"},  {"CurDate"},
};

// The Cyrillic template name goes through the _cp literal into CP1251. Header reuses the shared
// kPeriodHeader.
inline constexpr TReportFields kCardFields{.Title = "Pour-outs by plastic cards",
                                           .Form = "CardRep.frm",
                                           .Template = "Отчет по картам.html"_cp,
                                           .Fields = kCardFieldList,
                                           .Header = kPeriodHeader};

}  // namespace dz
