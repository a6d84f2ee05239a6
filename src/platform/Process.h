// The current process and thread, the host executable's directory, sleeping and a monotonic clock.
#pragma once

#include <cstdint>
#include <string>

namespace dz {

int CurrentProcessId();
int CurrentThreadId();  // the system-wide thread id (as shown by the system tools)

// Directory of the running executable in library form, with a trailing separator.
std::string ExecutableDirectory();

void SleepMs(int milliseconds);

// Milliseconds of a clock that never goes back (not the wall clock).
std::int64_t MonotonicMs();

}  // namespace dz
