// The user feedback calls of the original (a beep, the wait cursor). A report library on a
// server has no speaker or cursor of its own, so both do nothing on POSIX systems; they are
// kept as calls so that the report code reads as the station software behaves on a desktop.
// On Windows Beep is the system's; the cursor stays the host's.
#pragma once

namespace dz {

// Windows Beep: a tone of `frequency` Hz for `durationMs` milliseconds. No effect on POSIX.
void Beep(unsigned frequency, unsigned durationMs);

// Shows the wait cursor for its lifetime (the hourglass while a long report runs).
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace dz
