// The shift log's rows of a range of closed shifts: a report over shifts that the log does not
// hold would print an empty period or the date 30.12.1899, so it fails naming the shift.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "runtime/DateTime.h"

namespace dz {

class TDataSet;

// The heading of a range of shifts as the shift log gives it; each report lays it out its own
// way.
struct TShiftRangeHeading {
  std::optional<TDateTime> Begin;        // BegTime of the first shift, when the log holds it
  std::optional<TDateTime> End;          // EndTime of the last shift, when the log holds it
  std::array<std::string, 3> Operators;  // Operator, Operator2, Operator3 of the first shift
};

// Reads the heading of shifts first..last from `smLog` (SmLog's columns), leaving it on the
// last shift's row.
TShiftRangeHeading ReadShiftRangeHeading(TDataSet& smLog, int first, int last);

// Raises Exception saying that the shift log has no row of `shift`.
[[noreturn]] void FailShiftNotInLog(int shift);

// Raises Exception naming `shift` when the open shift log `smLog` (SmLog's columns, with any
// filter that keeps the shift) has no row of it.
void RequireShiftInLog(TDataSet& smLog, int shift);

// RequireShiftInLog for the first and the last shift of a range.
void RequireRangeInLog(TDataSet& smLog, int first, int last);

}  // namespace dz
