// What the list of terminal refunds not carried out sets.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

inline constexpr TFieldDecl kBackCardFieldList[] = {
    {"BegTime"},
    {"Date"},
    {"EndTime"},
    {"GSM"},
    {"Liter"},
    {"LiterA", TFieldIn::Form},
    {"NumCard"},
    {"Operator"},
    {"SmNum"},
    {"Summa"},
    {"SummaA", TFieldIn::Form},
    {"TK"},
    {"Tran"},
    {"Time"},
    {"CurTime"},
};

inline constexpr TReportFields kBackCardFields{.Title = "Terminal refunds not carried out",
                                               .Form = "BackCard.frm",
                                               .Template = "Непроизведенные возвраты на терминал.html"_cp,
                                               .Fields = kBackCardFieldList,
                                               .Header = kPeriodHeader};

}  // namespace dz
