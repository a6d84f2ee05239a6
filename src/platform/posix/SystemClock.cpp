#include <ctime>

#include "runtime/Clock.h"

namespace dz {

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
