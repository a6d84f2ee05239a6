// What the shift report's cash register section sets (HTML only).
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// Every field is set in the HTML template only; IType and Type are numbered, so the section sets
// them per column index through IndexedField.
inline constexpr TFieldDecl kKassaFieldList[] = {
    {"BDate", TFieldIn::Template},
    {"DataTime", TFieldIn::Template},
    {"DepName", TFieldIn::Template},
    {"EDate", TFieldIn::Template},
    {.Name = "IType", .In = TFieldIn::Template, .Numbered = true},
    {"KKM", TFieldIn::Template},
    {.Name = "Type", .In = TFieldIn::Template, .Numbered = true},
};

// No form is given, which matches the HTML-only layout that KassaSection builds around this list.
inline constexpr TReportFields kKassaSectionFields{.Title = "Shift report: financial report by cash register",
                                                   .Template = "Финансовый отчет по кассам.html"_cp,
                                                   .Fields = kKassaFieldList};

}  // namespace dz
