#include "runtime/Clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace dz {
namespace {

// The moment named by DEZEDAZA_NOW ("YYYY-MM-DD HH:MM:SS[.mmm]"), when it is set and valid.
bool ReadFixedClock(LocalClockReading& reading) {
  const char* fixed = std::getenv("DEZEDAZA_NOW");
  if (fixed == nullptr) return false;
  LocalClockReading r{1970, 1, 1, 0, 0, 0, 0};
  const int fields = std::sscanf(fixed, "%d-%d-%d %d:%d:%d.%d", &r.year, &r.month, &r.day, &r.hour, &r.minute,
                                 &r.second, &r.millisecond);
  const bool valid = fields >= 3 && r.year >= 1 && r.year <= 9999 && r.month >= 1 && r.month <= 12 && r.day >= 1 &&
                     r.day <= 31 && r.hour >= 0 && r.hour <= 23 && r.minute >= 0 && r.minute <= 59 && r.second >= 0 &&
                     r.second <= 59 && r.millisecond >= 0 && r.millisecond <= 999;
  if (valid) reading = r;
  return valid;
}

}  // namespace

LocalClockReading ReadLocalClock() {
  LocalClockReading fixed{};
  if (ReadFixedClock(fixed)) return fixed;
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
