// The system's wall clock in local time. The runtime's Now() reads it through here (unless a
// test or the host tool has fixed the clock); ReadSystemLocalClock, the only function that asks
// the operating system what time it is, is defined by the platform layer (SystemClock.cpp).
#pragma once

namespace dz {

struct LocalClockReading {
  int year;         // e.g. 2024
  int month;        // 1..12
  int day;          // 1..31
  int hour;         // 0..23
  int minute;       // 0..59
  int second;       // 0..59 (a leap second reads as 59)
  int millisecond;  // 0..999
};

// The present local date and time, to the millisecond. When the environment variable
// DEZEDAZA_NOW holds a valid "YYYY-MM-DD HH:MM:SS[.mmm]" (or "YYYY-MM-DD"), that moment is
// the present instead, so that whole reports can be reproduced byte for byte (the reference
// host's --now sets it). Never fails: should the system refuse to answer, it reads as
// 1970-01-01 00:00:00.000.
LocalClockReading ReadLocalClock();

// The system's present local date and time, never fixed; 1970-01-01 00:00:00.000 when the
// system refuses to answer.
LocalClockReading ReadSystemLocalClock();

}  // namespace dz
