// What the refund act of one shift and the periodic refund report set.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

inline constexpr TFieldDecl kRefundActFieldList[] = {
    {"BegTime"},
    {"BSumma"},
    {"Data"},
    {"Date"},
    {"EndTime"},
    {"GSM"},
    {"Kolvo"},
    {"NKKM"},
    {"NN"},
    {"NNC"},
    {"NSumma"},
    {"Operator"},
    {"Payment"},
    {"Payment1"},
    {"Price"},
    {"Smena"},
    {"SmNum"},
    {"SmRes"},
    {"SmResTxt"},
    {"Summa"},
    {"SummaAll"},
    {"SummaText"},
    {"Time"},
    {"Trk"},
    {"TypeName", TFieldIn::Form},
    {"VidOpl", TFieldIn::Template},
    {.Name = "PrintCategory", .In = TFieldIn::Template, .ByOption = true},
    {.Name = "PrintTovar", .In = TFieldIn::Template, .ByOption = true},
    {.Name = "PrintDepName", .In = TFieldIn::Template, .ByOption = true},
};

inline constexpr TReportFields kRefundActFields{.Title = "Refund act of one shift, by payment type",
                                                .Form = "AktVozvr2.frm",
                                                .Template = "Акт возврата.html"_cp,
                                                .Fields = kRefundActFieldList};
inline constexpr TReportFields kPeriodRefundFields{.Title = "Periodic refund report",
                                                   .Form = "AktVozvrPr2.frm",
                                                   .Template = "Периодический отчет о возврате.html"_cp,
                                                   .Fields = kRefundActFieldList};

}  // namespace dz
