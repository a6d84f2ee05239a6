#include "db/IsoDateTime.h"

#include <cmath>
#include <cstdint>

#include "runtime/Exceptions.h"

namespace dz {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr std::int64_t kUnixEpochInDelphi = 25569;
constexpr std::int64_t kMsPerDay = 86400000;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int MonthDays(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& out) {
  if (pos + count > text.size()) return false;
  out = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += count;
  return true;
}

// Writes `value` (0 <= value < 10^width) as `width` decimal digits at `at`.
void PutDigits(std::string& text, std::size_t at, int width, int value) {
  for (int i = width - 1; i >= 0; --i, value /= 10)
    text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string DateTimeToIso(double value) {
  // TDateTime keeps the time of day as the absolute fraction for dates before 1899-12-30.
  if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0)
    throw EConvertError("Invalid date-time value for the database");
  const double whole = std::trunc(value);
  const double fraction = std::fabs(value - whole);
  std::int64_t day = static_cast<std::int64_t>(whole);
  std::int64_t ms = std::llround(fraction * kMsPerDay);
  if (ms >= kMsPerDay) {
    // Rounding carried into the next day (towards later for positive, earlier for negative days).
    ms -= kMsPerDay;
    day += value >= 0 ? 1 : -1;
  }
  int y = 0, m = 0, d = 0;
  CivilFromDays(day - kUnixEpochInDelphi, y, m, d);
  // Laid out digit by digit: a scan of a large table makes one of these per row.
  std::string iso = "0000-00-00 00:00:00.000";
  PutDigits(iso, 0, 4, y);
  PutDigits(iso, 5, 2, m);
  PutDigits(iso, 8, 2, d);
  PutDigits(iso, 11, 2, static_cast<int>(ms / 3600000));
  PutDigits(iso, 14, 2, static_cast<int>(ms / 60000 % 60));
  PutDigits(iso, 17, 2, static_cast<int>(ms / 1000 % 60));
  PutDigits(iso, 20, 3, static_cast<int>(ms % 1000));
  return iso;
}

namespace {

// The fields of an ISO date-time, read and found possible.
struct TIsoFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

std::optional<TIsoFields> ReadIso(std::string_view text) {
  std::size_t pos = 0;
  TIsoFields f;
  if (!ReadDigits(text, pos, 4, f.year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, f.month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, f.day))
    return std::nullopt;
  if (pos < text.size()) {
    if (text[pos] != ' ' && text[pos] != 'T') return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 2, f.hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, f.minute))
      return std::nullopt;
    if (pos < text.size()) {
      if (!Expect(text, pos, ':') || !ReadDigits(text, pos, 2, f.second)) return std::nullopt;
      if (pos < text.size()) {
        if (!Expect(text, pos, '.')) return std::nullopt;
        int digits = 0;
        while (pos < text.size() && digits < 3 && text[pos] >= '0' && text[pos] <= '9') {
          f.millisecond = f.millisecond * 10 + (text[pos++] - '0');
          ++digits;
        }
        if (digits == 0 || pos != text.size()) return std::nullopt;
        for (; digits < 3; ++digits) f.millisecond *= 10;
      }
    }
  }
  if (f.year < 1 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > MonthDays(f.year, f.month) || f.hour > 23 ||
      f.minute > 59 || f.second > 59)
    return std::nullopt;
  return f;
}

}  // namespace

std::optional<double> IsoToDateTime(std::string_view text) {
  const std::optional<TIsoFields> f = ReadIso(text);
  if (!f) return std::nullopt;
  const double day = static_cast<double>(DaysFromCivil(f->year, f->month, f->day) + kUnixEpochInDelphi);
  const double time =
      static_cast<double>(((f->hour * 60 + f->minute) * 60 + f->second) * 1000 + f->millisecond) / kMsPerDay;
  // Before 1899-12-30 the time of day still adds its fraction away from zero.
  return day >= 0 ? day + time : day - time;
}

bool IsIsoDateTime(std::string_view text) { return ReadIso(text).has_value(); }

}  // namespace dz
