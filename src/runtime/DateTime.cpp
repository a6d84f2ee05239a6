#include "runtime/DateTime.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "runtime/Clock.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

constexpr std::int64_t kMSecsPerDayInt = 86400000;
// Day number of 1899-12-30 counting 0001-01-01 as day 1 (Delphi's DateDelta).
constexpr std::int64_t kDateDelta = 693594;
constexpr std::int64_t kDaysPer400Years = 146097;
constexpr std::int64_t kDaysPer100Years = 36524;
constexpr std::int64_t kDaysPer4Years = 1461;
// Beyond this many days either way the millisecond count would not fit comfortably in 64 bits.
constexpr double kDecodeLimitDays = 1e10;

constexpr int kMonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                   {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// A moment as Delphi's TTimeStamp: day number (0001-01-01 = 1) and milliseconds of the day.
struct TimeStamp {
  std::int64_t date;
  std::int64_t time;
};

// Rounds the whole value to the millisecond first, so that a time rounding up to midnight
// carries into the day instead of reading as hour 24. The product is taken in extended
// precision, as Delphi does. rintl rounds as nearbyintl does (to nearest, ties to even) and
// only may raise the inexact flag, which nothing reads; nearbyintl saves and restores the
// floating-point environment on every call, a cost paid per date-time a report prints.
TimeStamp ToTimeStamp(TDateTime value) {
  if (!std::isfinite(value) || std::fabs(value) > kDecodeLimitDays)
    throw EConvertError("Invalid argument to date decode");
  const auto msecs = static_cast<std::int64_t>(std::rintl(static_cast<long double>(value) * kMSecsPerDayInt));
  // Integer division truncates toward zero: the day of a negative value is its integral part.
  const std::int64_t days = msecs / kMSecsPerDayInt;
  const std::int64_t time = (msecs < 0 ? -msecs : msecs) % kMSecsPerDayInt;
  return {kDateDelta + days, time};
}

DecodedDate DateFromDayNumber(std::int64_t dayNumber) {
  if (dayNumber <= 0) return {0, 0, 0};
  std::int64_t rest = dayNumber - 1;  // days since 0001-01-01
  const std::int64_t cycles400 = rest / kDaysPer400Years;
  rest %= kDaysPer400Years;
  std::int64_t cycles100 = rest / kDaysPer100Years;
  if (cycles100 == 4) cycles100 = 3;  // the last day of a 400-year cycle
  rest -= cycles100 * kDaysPer100Years;
  const std::int64_t cycles4 = rest / kDaysPer4Years;
  rest %= kDaysPer4Years;
  std::int64_t years = rest / 365;
  if (years == 4) years = 3;  // the last day of a leap cycle
  rest -= years * 365;
  const auto year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
  const int(&months)[12] = kMonthDays[IsLeapYear(year) ? 1 : 0];
  int month = 0;
  while (month < 11 && rest >= months[month]) {
    rest -= months[month];
    ++month;
  }
  return {year, month + 1, static_cast<int>(rest) + 1};
}

DecodedTime TimeFromMSecs(std::int64_t msecs) {
  const auto total = static_cast<int>(msecs);
  return {total / 3600000, total / 60000 % 60, total / 1000 % 60, total % 1000};
}

int WeekDay(std::int64_t dayNumber) {
  // Day 1 (0001-01-01) was a Monday.
  return static_cast<int>(((dayNumber % 7) + 7) % 7) + 1;
}

std::function<TDateTime()>& Clock() {
  static std::function<TDateTime()> clock;
  return clock;
}

TDateTime Encode(const LocalClockReading& now) {
  TDateTime date = 0;
  TDateTime time = 0;
  if (!TryEncodeDate(now.year, now.month, now.day, date)) date = 25569;  // 1970-01-01
  if (!TryEncodeTime(now.hour, now.minute, now.second, now.millisecond, time)) time = 0;
  return date + time;
}

// Joins a day and a time of day by the sign rule of TDateTime.
TDateTime Combine(double day, double time) { return day < 0 ? day - time : day + time; }

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  return kMonthDays[IsLeapYear(year) ? 1 : 0][month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return false;
  const std::int64_t before = year - 1;
  std::int64_t dayNumber = before * 365 + before / 4 - before / 100 + before / 400 + day;
  for (int m = 1; m < month; ++m) dayNumber += DaysInMonth(year, m);
  result = static_cast<double>(dayNumber - kDateDelta);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& result) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return false;
  const int msecs = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  result = msecs / kMSecsPerDay;
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime result = 0;
  if (!TryEncodeDate(year, month, day, result)) throw EConvertError("Invalid argument to date encode");
  return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  TDateTime result = 0;
  if (!TryEncodeTime(hour, minute, second, millisecond, result)) throw EConvertError("Invalid argument to time encode");
  return result;
}

DecodedDate DecodeDate(TDateTime value) { return DateFromDayNumber(ToTimeStamp(value).date); }

DecodedTime DecodeTime(TDateTime value) { return TimeFromMSecs(ToTimeStamp(value).time); }

DecodedDateTime DecodeDateTime(TDateTime value) {
  const TimeStamp stamp = ToTimeStamp(value);
  return {DateFromDayNumber(stamp.date), TimeFromMSecs(stamp.time), WeekDay(stamp.date)};
}

int DayOfWeek(TDateTime value) { return WeekDay(ToTimeStamp(value).date); }

// Throws EConvertError when DEZEDAZA_NOW names no moment (Clock.h).
TDateTime Now() {
  const auto& clock = Clock();
  return clock ? clock() : Encode(ReadLocalClock());
}

TDateTime StampNow() {
  try {
    return Now();
  } catch (const EConvertError&) {
    return Encode(ReadSystemClock());
  }
}

// Both go through the millisecond time stamp, so that they agree with DecodeDateTime(Now())
// and Time() is exactly the encoded time of day.
TDateTime Date() { return static_cast<double>(ToTimeStamp(Now()).date - kDateDelta); }

TDateTime Time() { return static_cast<double>(ToTimeStamp(Now()).time) / kMSecsPerDay; }

TDateTime IncDay(TDateTime value, int days) {
  const double day = std::trunc(value);
  const double time = std::fabs(value - day);
  return Combine(day + days, time);
}

void SetClock(std::function<TDateTime()> clock) { Clock() = std::move(clock); }

void SetFixedNow(TDateTime moment) {
  SetClock([moment] { return moment; });
}

}  // namespace dz
