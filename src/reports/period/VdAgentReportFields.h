// What the statement of one contractor sets.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// The Form entries are the ones VdAgentReport writes only through SetFormText (Date1, Time1,
// DriverName). GSMItog, GSMLiter and GSMSumma are the per-grade grand total cells that
// TGradeTotals fills with one line per grade.
inline constexpr TFieldDecl kAgentFieldList[] = {
    {"Date"},
    {"Date1", TFieldIn::Form},
    {"Driver"},
    {"DriverName", TFieldIn::Form},
    {"GSM"},
    {"GSMItog", TFieldIn::Template},
    {"GSMLiter", TFieldIn::Template},
    {"GSMSumma", TFieldIn::Template},
    {"Itogo"},
    {"List"},
    {"Liter"},
    {"LiterA"},
    {"Num"},
    {"Number"},
    {"Operator"},
    {"Organization"},
    {"Period", TFieldIn::Template},
    {"Price"},
    {"Summa"},
    {"Time1", TFieldIn::Form},
    {"VidOpl"},
    {"Time"},
};

// The statement of one contractor shares kPeriodHeader with the statements of one car and of one
// driver.
inline constexpr TReportFields kVdAgentFields{.Title = "Statement of one contractor",
                                              .Form = "vdAgent.frm",
                                              .Template = "Ведомость по контрагенту.html"_cp,
                                              .Fields = kAgentFieldList,
                                              .Header = kPeriodHeader};

}  // namespace dz
