// What the contract sales report sets (one column block per grade).
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// GSM, Itogo, LitA, Liter and Summa each have two entries: one with Numbered set, placed only in
// the form, and one unnumbered. The unnumbered GSM is placed only in the template and Itogo and
// LitA only in the form; the rest use the default placement.
inline constexpr TFieldDecl kBneFieldList[] = {
    {"Date"},
    {.Name = "GSM", .In = TFieldIn::Form, .Numbered = true},
    {"GSM", TFieldIn::Template},
    {.Name = "Itogo", .In = TFieldIn::Form, .Numbered = true},
    {"Itogo", TFieldIn::Form},
    {.Name = "LitA", .In = TFieldIn::Form, .Numbered = true},
    {"LitA", TFieldIn::Form},
    {.Name = "Liter", .In = TFieldIn::Form, .Numbered = true},
    {"Liter"},
    {"Operator"},
    {"Organization"},
    {.Name = "Summa", .In = TFieldIn::Form, .Numbered = true},
    {"Summa"},
    {"VidOplName"},
};

// Unlike the bonus report's fields, this one also sets Header to the shared period header.
inline constexpr TReportFields kBneFields{.Title = "Sales at contract prices, one column block per grade",
                                          .Form = "bneRep.frm",
                                          .Template = "Отчет по договорам.html"_cp,
                                          .Fields = kBneFieldList,
                                          .Header = kPeriodHeader};

}  // namespace dz
