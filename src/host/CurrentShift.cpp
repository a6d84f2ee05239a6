/*
 * Reads the open shift's number, start time and operator from host parameters, and formats a
 * moment with the system's short date format and long time format.
 */
#include "host/CurrentShift.h"

#include "host/HostParams.h"
#include "runtime/FormatSettings.h"

namespace dz {

TCurrentShift ReadCurrentShift() {
  TCurrentShift shift;
  shift.SmNum = ReadHostParam(hpCurSmNum).AsInteger();
  shift.BegTime = ReadHostParam(hpCurSmBegTime).AsDateTime();
  shift.Operator = ReadHostParam(hpOperator).AsString();
  return shift;
}

std::string SystemDateTimeText(TDateTime moment) {
  const TFormatSettings& system = SystemFormatSettings();
  return FormatDateTime(system.ShortDateFormat + " " + system.LongTimeFormat, moment);
}

}  // namespace dz
