// TDateTime: days since 1899-12-30 as a double, the fraction being the time of day, exactly as
// Delphi keeps it. The calendar is the proleptic Gregorian one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/FormatSettings.h"

namespace dz {

using TDateTime = double;

inline constexpr double kMSecsPerDay = 86400000.0;

// Throws EConvertError ("Invalid argument to date encode") for an impossible date.
TDateTime EncodeDate(int year, int month, int day);
// Throws EConvertError ("Invalid argument to time encode") for an impossible time.
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result);

struct DecodedDate {
  int year, month, day;
};
struct DecodedTime {
  int hour, minute, second, millisecond;
};
DecodedDate DecodeDate(TDateTime value);
DecodedTime DecodeTime(TDateTime value);
int DayOfWeek(TDateTime value);  // 1 = Sunday .. 7 = Saturday
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// The present moment in local time. Every reading of "now" in the library goes through this
// one clock so that tests and the host tool can fix it.
TDateTime Now();
TDateTime Date();  // Now() without its time of day
TDateTime Time();  // Now() without its date
TDateTime IncDay(TDateTime value, int days = 1);

// Replaces the clock (a fixed moment for tests and reproducible reports); an empty function
// restores the system clock.
void SetClock(std::function<TDateTime()> clock);
void SetFixedNow(TDateTime moment);

// Delphi's FormatDateTime: c d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss
// z zzz t tt am/pm a/p ampm, "/" and ":" as the settings' separators, '...' and "..." quoted
// text; any other character is copied. "m" right after "h"/"hh" means minutes.
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings);

// ShortDateFormat + " " + LongTimeFormat, the time left out when it is midnight.
std::string DateTimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings);
std::string DateToStr(TDateTime value);
std::string DateToStr(TDateTime value, const TFormatSettings& settings);
std::string TimeToStr(TDateTime value);
std::string TimeToStr(TDateTime value, const TFormatSettings& settings);

// Reads a date (in the order of ShortDateFormat, parts separated by DateSeparator), optionally
// followed by a time (h[:n[:s[.z]]] with TimeSeparator, optional AM/PM). Throws EConvertError
// "'%s' is not a valid date and time" (or "... date", "... time") when the text is not one.
TDateTime StrToDateTime(std::string_view text);
TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings);
bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& settings);
TDateTime StrToDate(std::string_view text);
TDateTime StrToDate(std::string_view text, const TFormatSettings& settings);
TDateTime StrToTime(std::string_view text);
TDateTime StrToTime(std::string_view text, const TFormatSettings& settings);

}  // namespace dz
