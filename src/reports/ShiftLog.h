// The shift log's rows of a range of closed shifts: a report over shifts that the log does not
// hold would print an empty period or the date 30.12.1899, so it fails naming the shift.
#pragma once

namespace dz {

class TDataSet;

// Raises Exception saying that the shift log has no row of `shift`.
[[noreturn]] void FailShiftNotInLog(int shift);

// Raises Exception naming `shift` when the open shift log `smLog` (SmLog's columns, with any
// filter that keeps the shift) has no row of it.
void RequireShiftInLog(TDataSet& smLog, int shift);

// RequireShiftInLog for the first and the last shift of a range.
void RequireRangeInLog(TDataSet& smLog, int first, int last);

}  // namespace dz
