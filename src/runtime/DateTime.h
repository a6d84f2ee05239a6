// TDateTime: days since 1899-12-30 as a double, the fraction being the time of day, exactly as
// Delphi keeps it. The calendar is the proleptic Gregorian one.
//
// Negative values follow Delphi's rule: the integral part (toward zero) is the day and the
// absolute value of the fraction is the time of day, so -1.25 is 1899-12-29 06:00.
//
// Decoding rounds the whole value to the nearest millisecond before splitting it into day and
// time, so a time that rounds up to 24:00:00.000 becomes 00:00:00.000 of the next day (never
// hour 24), and DecodeDate, DecodeTime and DayOfWeek always describe the same moment.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/FormatSettings.h"

namespace dz {

using TDateTime = double;

inline constexpr double kMSecsPerDay = 86400000.0;

// Years 1..9999, months 1..12, days of the month. Throws EConvertError
// "Invalid argument to date encode" for an impossible date.
TDateTime EncodeDate(int year, int month, int day);
// Hours 0..23, minutes and seconds 0..59, milliseconds 0..999. Throws EConvertError
// "Invalid argument to time encode" for an impossible time.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
// As above, but false (result untouched) instead of an exception.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

struct DecodedDate {
  int year, month, day;
};
struct DecodedTime {
  int hour, minute, second, millisecond;
};
struct DecodedDateTime {
  DecodedDate date;
  DecodedTime time;
  int dayOfWeek;  // 1 = Sunday .. 7 = Saturday
};

// A moment before 0001-01-01 decodes to the date 0-0-0 (as Delphi does). Values that are not
// finite or lie beyond ten billion days either way throw EConvertError
// "Invalid argument to date decode".
DecodedDate DecodeDate(TDateTime value);
DecodedTime DecodeTime(TDateTime value);
DecodedDateTime DecodeDateTime(TDateTime value);
int DayOfWeek(TDateTime value);  // 1 = Sunday .. 7 = Saturday
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);  // 0 for a month outside 1..12

// The present moment in local time. Every reading of "now" in the library goes through this
// one clock so that tests and the host tool can fix it.
TDateTime Now();
TDateTime Date();  // Now() without its time of day
TDateTime Time();  // Now() without its date
// The same time of day `days` days later (earlier when negative). The day and the time are
// shifted separately, so the result is right across 1899-12-30 where the sign changes.
TDateTime IncDay(TDateTime value, int days = 1);

// Replaces the clock (a fixed moment for tests and reproducible reports); an empty function
// restores the system clock (local time to the millisecond). Not synchronised, like the rest
// of the library-wide state.
void SetClock(std::function<TDateTime()> clock);
void SetFixedNow(TDateTime moment);

// Delphi's FormatDateTime. Specifiers (letters in either case):
//   c            ShortDateFormat, then " " + LongTimeFormat unless the time is 00:00:00.000
//   d dd         day; ddd dddd short/long day name; ddddd ShortDateFormat; dddddd LongDateFormat
//   m mm         month, or minutes right after an h/hh (only non-letters or quoted text in
//                between)
//   mmm mmmm     short/long month name
//   y yy         two-digit year; yyy yyyy four-digit year
//   h hh n nn s ss   hour, minute, second (the single letter unpadded)
//   z zz zzz     millisecond padded to one, two or three digits
//   t tt         ShortTimeFormat / LongTimeFormat
//   am/pm a/p    "am"/"pm" ("a"/"p") in the case written; ampm: TimeAMString/TimePMString;
//                each switches h to the 12-hour clock
//   / :          the settings' DateSeparator / TimeSeparator
//   '...' "..."  copied without the quotes
// Any other character (e and g included) is copied. An empty format is "c". The formats of the
// settings nest one level deep; a deeper reference produces nothing.
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings);

// ShortDateFormat + " " + LongTimeFormat, the time left out when it is midnight.
std::string DateTimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings);
std::string DateToStr(TDateTime value);  // ShortDateFormat
std::string DateToStr(TDateTime value, const TFormatSettings& settings);
std::string TimeToStr(TDateTime value);  // LongTimeFormat
std::string TimeToStr(TDateTime value, const TFormatSettings& settings);

// Reads a date (in the order of ShortDateFormat, parts separated by DateSeparator), optionally
// followed by a time (h[:n[:s[.z]]] with TimeSeparator, optional AM/PM). Throws EConvertError
// "'%s' is not a valid date and time" (or "... date", "... time") when the text is not one.
// Blanks may surround the numbers; anything else left over is an error. A missing year is the
// current one and a two-digit year falls within TwoDigitYearCenturyWindow years before the
// current year (the current century when the window is 0), "current" being Now()'s year.
// A text that is only a time is read as that time on 1899-12-30.
TDateTime StrToDateTime(std::string_view text);
TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings);
bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& settings);
TDateTime StrToDate(std::string_view text);
TDateTime StrToDate(std::string_view text, const TFormatSettings& settings);
bool TryStrToDate(std::string_view text, TDateTime& result, const TFormatSettings& settings);
TDateTime StrToTime(std::string_view text);
TDateTime StrToTime(std::string_view text, const TFormatSettings& settings);
bool TryStrToTime(std::string_view text, TDateTime& result, const TFormatSettings& settings);

}  // namespace dz
