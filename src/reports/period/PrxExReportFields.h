// What the fuel delivery acts and the pump-out waybills set (one column block per
// operation).
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// Each act row is declared twice: once as a numbered text-form field and once as a template list.
// The template names are the Html names of kActRows, so GSMName appears here as GSM. Entries are
// sorted by form name. Both act kinds share this list, so the receipt and pump-out forms and
// templates must carry the same field names.
inline constexpr TFieldDecl kActFieldList[] = {
    {.Name = "Auto", .In = TFieldIn::Form, .Numbered = true},       {"Auto", TFieldIn::Template},
    {.Name = "BegTime", .In = TFieldIn::Form, .Numbered = true},    {"BegTime", TFieldIn::Template},
    {.Name = "CarVolTtn", .In = TFieldIn::Form, .Numbered = true},  {"CarVolTtn", TFieldIn::Template},
    {.Name = "CFDen", .In = TFieldIn::Form, .Numbered = true},      {"CFDen", TFieldIn::Template},
    {.Name = "CFTmp", .In = TFieldIn::Form, .Numbered = true},      {"CFTmp", TFieldIn::Template},
    {.Name = "CFVKg", .In = TFieldIn::Form, .Numbered = true},      {"CFVKg", TFieldIn::Template},
    {.Name = "CFVol", .In = TFieldIn::Form, .Numbered = true},      {"CFVol", TFieldIn::Template},
    {.Name = "Date", .In = TFieldIn::Form, .Numbered = true},       {"Date", TFieldIn::Template},
    {.Name = "DeltaMinus", .In = TFieldIn::Form, .Numbered = true}, {"DeltaMinus", TFieldIn::Template},
    {.Name = "DeltaPlus", .In = TFieldIn::Form, .Numbered = true},  {"DeltaPlus", TFieldIn::Template},
    {.Name = "Dopusk", .In = TFieldIn::Form, .Numbered = true},     {"Dopusk", TFieldIn::Template},
    {.Name = "EndTime", .In = TFieldIn::Form, .Numbered = true},    {"EndTime", TFieldIn::Template},
    {.Name = "Fact", .In = TFieldIn::Form, .Numbered = true},       {"Fact1", TFieldIn::Template},
    {.Name = "FactKg", .In = TFieldIn::Form, .Numbered = true},     {"FactKg", TFieldIn::Template},
    {.Name = "FactPlotn", .In = TFieldIn::Form, .Numbered = true},  {"FactPlotn", TFieldIn::Template},
    {.Name = "FIO", .In = TFieldIn::Form, .Numbered = true},        {"FIO", TFieldIn::Template},
    {.Name = "GSMName", .In = TFieldIn::Form, .Numbered = true},    {"GSM", TFieldIn::Template},
    {.Name = "LvlAfter", .In = TFieldIn::Form, .Numbered = true},   {"LvlAfter", TFieldIn::Template},
    {.Name = "LvlBefore", .In = TFieldIn::Form, .Numbered = true},  {"LvlBefore", TFieldIn::Template},
    {.Name = "Operator", .In = TFieldIn::Form, .Numbered = true},   {"Operator", TFieldIn::Template},
    {.Name = "OpNum", .In = TFieldIn::Form, .Numbered = true},      {"OpNum", TFieldIn::Template},
    {.Name = "SiloName", .In = TFieldIn::Form, .Numbered = true},   {"SiloName", TFieldIn::Template},
    {.Name = "SmNum", .In = TFieldIn::Form, .Numbered = true},      {"SmNum", TFieldIn::Template},
    {.Name = "Temper", .In = TFieldIn::Form, .Numbered = true},     {"Temper", TFieldIn::Template},
    {.Name = "UdVes", .In = TFieldIn::Form, .Numbered = true},      {"UdVes", TFieldIn::Template},
    {.Name = "Ves", .In = TFieldIn::Form, .Numbered = true},        {"Ves", TFieldIn::Template},
};

// Used when the report covers receipts. Form and Template are turned into paths by TextFormPath
// and HtmlTemplatePath. The _cp literal keeps the template file name in the single-byte code page
// the host expects.
inline constexpr TReportFields kPrxExFields{.Title = "Fuel delivery acts, one column per delivery",
                                            .Form = "PrxEx.FRM",
                                            .Template = "Отчет по приходу топлива.html"_cp,
                                            .Fields = kActFieldList,
                                            .Header = kPeriodHeader};
// Same field list and period header as the receipt acts; only the title, form file and template
// file differ.
inline constexpr TReportFields kRsxExFields{.Title = "Pump-out waybills, one column per waybill",
                                            .Form = "RsxEx.FRM",
                                            .Template = "Отчет по откачке топлива.html"_cp,
                                            .Fields = kActFieldList,
                                            .Header = kPeriodHeader};

}  // namespace dz
