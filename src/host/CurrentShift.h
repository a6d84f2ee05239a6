// The open shift as the host describes it: the figures the current-shift reports start from.
#pragma once

#include <string>

#include "runtime/DateTime.h"

namespace dz {

struct TCurrentShift {
  int SmNum = 0;
  TDateTime BegTime = 0;
  std::string Operator;
};

// Reads hpCurSmNum, hpCurSmBegTime and hpOperator afresh, in that order. Host failures
// propagate.
TCurrentShift ReadCurrentShift();

// A moment as the current-shift reports pass period texts: the system short date format, a
// blank, the system long time format.
std::string SystemDateTimeText(TDateTime moment);

}  // namespace dz
