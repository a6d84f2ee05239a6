#include "runtime/Clock.h"

#include <cstdio>
#include <cstdlib>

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
  return ReadSystemLocalClock();
}

}  // namespace dz
