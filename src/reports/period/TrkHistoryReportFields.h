// What the dispenser sales history sets.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// Data is marked as a text form field only; none of the other history fields carries such a mark.
inline constexpr TFieldDecl kHistoryFieldList[] = {
    {"AutoMobil"}, {"BegTime"}, {"Data", TFieldIn::Form},
    {"Date"},      {"EndTime"}, {"Gsm"},
    {"Liter"},     {"Op"},      {"Oper"},
    {"Summa"},     {"Time"},    {"TipOtl"},
    {"TrkN"},      {"VidOpl"},
};

// The title, the text form file and the HTML template name (converted by the _cp literal) are tied
// to that field list.
inline constexpr TReportFields kHistoryFields{.Title = "Dispenser sales history",
                                              .Form = "history.frm",
                                              .Template = "История продаж по ТРК.html"_cp,
                                              .Fields = kHistoryFieldList};

}  // namespace dz
