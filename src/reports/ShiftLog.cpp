#include "reports/ShiftLog.h"

#include "db/DataSet.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/Variant.h"

namespace dz {

void FailShiftNotInLog(int shift) {
  throw Exception(Format("Смена %d отсутствует в журнале смен (таблица SmLog)"_cp, {shift}));
}

void RequireShiftInLog(TDataSet& smLog, int shift) {
  if (!smLog.Locate("SmNum", Variant(shift))) FailShiftNotInLog(shift);
}

TShiftRangeHeading ReadShiftRangeHeading(TDataSet& smLog, int first, int last) {
  TShiftRangeHeading heading;
  if (smLog.Locate("SmNum", Variant(first))) {
    heading.Begin = smLog.FieldByName("BegTime").AsDateTime();
    heading.Operators = {smLog.FieldByName("Operator").AsString(), smLog.FieldByName("Operator2").AsString(),
                         smLog.FieldByName("Operator3").AsString()};
  }
  if (smLog.Locate("SmNum", Variant(last))) heading.End = smLog.FieldByName("EndTime").AsDateTime();
  return heading;
}

void RequireRangeInLog(TDataSet& smLog, int first, int last) {
  RequireShiftInLog(smLog, first);
  if (last != first) RequireShiftInLog(smLog, last);
}

}  // namespace dz
