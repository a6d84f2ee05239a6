// What the refund act of one cash register sets (text only).
#pragma once

#include "reports/ReportFields.h"

namespace dz {

inline constexpr TFieldDecl kOldRefundActFieldList[] = {
    {"BegTime", TFieldIn::Form},   {"Date", TFieldIn::Form},  {"EndTime", TFieldIn::Form}, {"Kolvo", TFieldIn::Form},
    {"NKKM", TFieldIn::Form},      {"NN", TFieldIn::Form},    {"NNC", TFieldIn::Form},     {"Operator", TFieldIn::Form},
    {"Price", TFieldIn::Form},     {"SmNum", TFieldIn::Form}, {"Summa", TFieldIn::Form},   {"SummaAll", TFieldIn::Form},
    {"SummaText", TFieldIn::Form}, {"Trk", TFieldIn::Form},
};

inline constexpr TReportFields kOldRefundActFields{.Title = "Refund act for unused cash receipts of one cash register",
                                                   .Form = "AktVozvr.frm",
                                                   .Fields = kOldRefundActFieldList,
                                                   .Header = kPeriodHeader};

}  // namespace dz
