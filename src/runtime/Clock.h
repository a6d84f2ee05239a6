// The system's wall clock in local time. The runtime's Now() reads it through here (unless a
// test or the host tool has fixed the clock), so this is the only place that asks the
// operating system what time it is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
// DEZEDAZA_NOW is set, the moment it names is the present instead, so that whole reports can
// be reproduced byte for byte (the reference host's --now sets it). Throws EConvertError
// naming the value when DEZEDAZA_NOW is set but names no moment (see ParseClockReading): a
// report dated by a clock nobody meant is worse than no report.
LocalClockReading ReadLocalClock();

// The system's clock whatever DEZEDAZA_NOW says: for time stamps that must never fail, such
// as the log's. Never fails: should the system refuse to answer, it reads as 1970-01-01.
LocalClockReading ReadSystemClock();

// The runtime's Now() (DateTime.h), which throws EConvertError when DEZEDAZA_NOW names no
// moment, as a TDateTime; except that then the system clock is read: for time stamps, such as
// the log's, that must never fail. Never throws.
double StampNow();

// The moment of a "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS" or
// "YYYY-MM-DD HH:MM:SS.mmm" text (one to three digits after the point; a "T" may stand for the
// blank), years 0001 to 9999; nullopt for any other text and for a day or time that does not
// exist ("2026-02-30", "24:00").
std::optional<LocalClockReading> ParseClockReading(std::string_view text);

// Empty when DEZEDAZA_NOW is unset or names a moment; otherwise the message ReadLocalClock
// throws (CP1251).
std::string FixedClockProblem();

}  // namespace dz
