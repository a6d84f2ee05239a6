// The period heading of the reports over a period, a shift or a range of shifts.
#pragma once

#include <string>
#include <string_view>

namespace dz {

class TReportFrame;

struct TPeriodHeading {
  int Mode = 0;      // the mode after the decision of a negative one
  std::string Text;  // empty for modes above 2
};

// Mode 0: "Период с <begin> по <end>"; 1: "Смена №<shift> c <begin> по <end>"; 2: "Смена
// №<shift> c <begin> - текущая"; negative: 1 when `shift` and `lastShift` are the same text,
// else 0; above 2: no heading.
TPeriodHeading PeriodHeading(int mode, std::string_view begin, std::string_view end, std::string_view shift,
                             std::string_view lastShift);

// Puts the heading into the form's field `textName` and the template's `htmlName` (as literal
// text), and, for a mode above 0, `operatorName` into Operator of both.
void SetPeriodHeading(TReportFrame& frame, const TPeriodHeading& heading, std::string_view textName,
                      std::string_view htmlName, std::string_view operatorName);

}  // namespace dz
