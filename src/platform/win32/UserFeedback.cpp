#include "platform/UserFeedback.h"

#include "platform/win32/WindowsApi.h"

namespace dz {

void Beep(unsigned frequency, unsigned durationMs) {
  ::Beep(static_cast<DWORD>(frequency), static_cast<DWORD>(durationMs));
}

// The report library has no window of its own; the host shows its cursor.
WaitCursor::WaitCursor() = default;
WaitCursor::~WaitCursor() = default;

}  // namespace dz
