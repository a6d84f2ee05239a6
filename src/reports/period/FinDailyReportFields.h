// What the office's daily financial report sets (HTML only).
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// Every field is marked Template. The six money fields and SDate each receive a list with one
// entry per day and a final entry for the total. Sm receives one entry per day and is set only for
// a single station. AZSName and NumAZSName also carry the bold "ИТОГО" of the totals row.
inline constexpr TFieldDecl kFinDailyFieldList[] = {
    {"AZSName", TFieldIn::Template},    {"AZSPhone", TFieldIn::Template}, {"BegDate", TFieldIn::Template},
    {"BNSumma", TFieldIn::Template},    {"BNVolume", TFieldIn::Template}, {"EndDate", TFieldIn::Template},
    {"N", TFieldIn::Template},          {"NalSumma", TFieldIn::Template}, {"NalVolume", TFieldIn::Template},
    {"NumAZSName", TFieldIn::Template}, {"SDate", TFieldIn::Template},    {"Sm", TFieldIn::Template},
    {"Summa", TFieldIn::Template},      {"Volume", TFieldIn::Template},
};

// No Form and no Header: FinDailyReport builds an HtmlOnly layout that repeats columns, with one
// column block per day.
inline constexpr TReportFields kFinDailyFields{.Title = "Daily financial report over the stations of the office",
                                               .Template = "Финансовый суточно-сменный отчет.html"_cp,
                                               .Fields = kFinDailyFieldList};

}  // namespace dz
