#include "platform/win32/WindowsApi.h"
#include "runtime/Clock.h"

namespace dz {

LocalClockReading ReadSystemClock() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  const int second = local.wSecond > 59 ? 59 : local.wSecond;
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, second, local.wMilliseconds};
}

}  // namespace dz
