// What the office's discount card report sets (HTML only).
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// Every field is marked Template, as the report renders HTML only. Row sets each field with
// SetHtml calls.
inline constexpr TFieldDecl kDscCardsFieldList[] = {
    {"AZSName", TFieldIn::Template}, {"CardNum", TFieldIn::Template}, {"DataDate", TFieldIn::Template},
    {"GSM", TFieldIn::Template},     {"Summa", TFieldIn::Template},   {"VipOplNum", TFieldIn::Template},
    {"Volume", TFieldIn::Template},
};

// Unlike the period reports, this declares no Form and no Header; the report's layout marks it
// HtmlOnly.
inline constexpr TReportFields kDscCardsFields{.Title = "Discount cards over the stations of the office",
                                               .Template = "Отчет по дисконтным картам.html"_cp,
                                               .Fields = kDscCardsFieldList};

}  // namespace dz
