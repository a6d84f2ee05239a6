#include "runtime/Clock.h"

#include <cstdlib>
#include <ctime>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int DaysIn(int year, int month) {
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kMonthDays[month - 1];
}

// Exactly `count` digits at text[pos].
bool Digits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  if (text.size() - pos < count) return false;
  value = 0;
  for (std::size_t end = pos + count; pos < end; ++pos) {
    if (text[pos] < '0' || text[pos] > '9') return false;
    value = value * 10 + (text[pos] - '0');
  }
  return true;
}

bool Separator(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// The fields of the text, without checking that they name a real moment.
bool ReadFields(std::string_view text, LocalClockReading& r) {
  std::size_t pos = 0;
  if (!Digits(text, pos, 4, r.year) || !Separator(text, pos, '-') || !Digits(text, pos, 2, r.month) ||
      !Separator(text, pos, '-') || !Digits(text, pos, 2, r.day))
    return false;
  if (pos == text.size()) return true;
  if (text[pos] != ' ' && text[pos] != 'T') return false;
  ++pos;
  if (!Digits(text, pos, 2, r.hour) || !Separator(text, pos, ':') || !Digits(text, pos, 2, r.minute)) return false;
  if (pos == text.size()) return true;
  if (!Separator(text, pos, ':') || !Digits(text, pos, 2, r.second)) return false;
  if (pos == text.size()) return true;
  if (!Separator(text, pos, '.')) return false;
  const std::size_t first = pos;
  int scale = 100;
  for (; pos < text.size() && pos - first < 3 && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
    r.millisecond += (text[pos] - '0') * scale;
  return pos > first && pos == text.size();
}

}  // namespace

std::optional<LocalClockReading> ParseClockReading(std::string_view text) {
  LocalClockReading r{0, 0, 0, 0, 0, 0, 0};
  if (!ReadFields(text, r)) return std::nullopt;
  if (r.year < 1 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > DaysIn(r.year, r.month) || r.hour > 23 ||
      r.minute > 59 || r.second > 59)
    return std::nullopt;
  return r;
}

std::string FixedClockProblem() {
  const char* fixed = std::getenv("DEZEDAZA_NOW");
  if (fixed == nullptr || ParseClockReading(fixed)) return {};
  return std::string("Недопустимый момент времени в DEZEDAZA_NOW: \""_cp) + fixed +
         "\" (ожидается ГГГГ-ММ-ДД ЧЧ:ММ:СС)"_cp.data();
}

LocalClockReading ReadLocalClock() {
  if (const char* fixed = std::getenv("DEZEDAZA_NOW")) {
    if (const std::optional<LocalClockReading> moment = ParseClockReading(fixed)) return *moment;
    throw EConvertError(FixedClockProblem());
  }
  return ReadSystemClock();
}

LocalClockReading ReadSystemClock() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) now = timespec{};
  std::tm local{};
  const time_t seconds = now.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr) return {1970, 1, 1, 0, 0, 0, 0};
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return {local.tm_year + 1900,
          local.tm_mon + 1,
          local.tm_mday,
          local.tm_hour,
          local.tm_min,
          second,
          static_cast<int>(now.tv_nsec / 1000000)};
}

}  // namespace dz
