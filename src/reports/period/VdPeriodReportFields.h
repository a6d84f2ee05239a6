// What the statements by period set (one column block per grade).
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// Each name that has a Numbered entry is declared twice: once as a numbered form field, which
// gives the per-grade column blocks, and once plainly or for a single target. Removing either
// entry drops that field from one of its uses.
inline constexpr TFieldDecl kPeriodFieldList[] = {
    {"AllLimit"},
    {"Date"},
    {"DayLimit"},
    {.Name = "GSM", .In = TFieldIn::Form, .Numbered = true},
    {"GSM", TFieldIn::Template},
    {.Name = "Itogo", .In = TFieldIn::Form, .Numbered = true},
    {"Itogo", TFieldIn::Form},
    {.Name = "Kg", .In = TFieldIn::Form, .Numbered = true},
    {"Kg"},
    {.Name = "KgA", .In = TFieldIn::Form, .Numbered = true},
    {"KgA", TFieldIn::Form},
    {.Name = "Liter", .In = TFieldIn::Form, .Numbered = true},
    {"Liter"},
    {.Name = "LiterA", .In = TFieldIn::Form, .Numbered = true},
    {"LiterA", TFieldIn::Form},
    {"MonthLimit"},
    {"Operator"},
    {"Organization"},
    {.Name = "Price", .In = TFieldIn::Form, .Numbered = true},
    {"Price"},
    {.Name = "Summa", .In = TFieldIn::Form, .Numbered = true},
    {"Summa"},
    {"VidOplName"},
    {"WeekLimit"},
};

// The template file name is given through the _cp literal of runtime/Cp1251.h, so it has to match
// the stored file name in that encoding. kPeriodHeader is not declared in this file, so it must
// come from one of the includes.
inline constexpr TReportFields kVdPeriodFields{.Title = "Statement sales by contractor, one column block per grade",
                                               .Form = "vdPeriod.frm",
                                               .Template = "Отчет по ведомостям за период.html"_cp,
                                               .Fields = kPeriodFieldList,
                                               .Header = kPeriodHeader};

}  // namespace dz
