// The current process and thread, the host executable's directory, the environment, sleeping
// and a monotonic clock.
#pragma once

#include <cstdint>
#include <string>

namespace dz {

int CurrentProcessId();
int CurrentThreadId();  // the system-wide thread id (as shown by the system tools)

// Directory of the running executable in library form, with a trailing separator.
std::string ExecutableDirectory();

// Sets or removes a variable of this process's environment, which child processes inherit.
void SetEnvironmentValue(const std::string& name, const std::string& value);
void RemoveEnvironmentValue(const std::string& name);

// Makes the standard output write bytes as given: on Windows it otherwise writes every LF as
// CR LF, and a report's own CR LF lines would come out as CR CR LF. Nothing to do on POSIX.
void UseBinaryStandardOutput();

void SleepMs(int milliseconds);

// Milliseconds of a clock that never goes back (not the wall clock).
std::int64_t MonotonicMs();

}  // namespace dz
