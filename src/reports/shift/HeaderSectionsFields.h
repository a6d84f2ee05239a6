// What the shift report's header and footer set: the shift's fields only.
#pragma once

#include "reports/ReportFields.h"
#include "reports/shift/ShiftFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// The header's form and template, with the shared kShiftHeader field list; HeaderSection passes
// these to RangeSection.
inline constexpr TReportFields kShiftHeadFields{.Title = "Shift report: header",
                                                .Form = "SmenaBeg.FRM",
                                                .Template = "Шапка сменного отчета.html"_cp,
                                                .Header = kShiftHeader};
// Same field list as the header, so both sections set the same shift fields and differ only in
// form and template.
inline constexpr TReportFields kShiftFootFields{.Title = "Shift report: footer (signatures)",
                                                .Form = "SmenaEnd.FRM",
                                                .Template = "Подвал сменного отчета.html"_cp,
                                                .Header = kShiftHeader};

}  // namespace dz
