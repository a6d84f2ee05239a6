#include "platform/Process.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32/WindowsApi.h"

namespace dz {

int CurrentProcessId() { return static_cast<int>(::GetCurrentProcessId()); }

int CurrentThreadId() { return static_cast<int>(::GetCurrentThreadId()); }

std::string ExecutableDirectory() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return ".\\";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  path.resize(path.find_last_of("\\/") + 1);
  return path;
}

// _putenv_s changes the C runtime's copy (what getenv reads) and the process environment that
// child processes inherit. An empty value removes the variable, as every reader of the
// library's settings treats an empty variable as an absent one.
void SetEnvironmentValue(const std::string& name, const std::string& value) {
  ::_putenv_s(name.c_str(), value.c_str());
}

void RemoveEnvironmentValue(const std::string& name) { ::_putenv_s(name.c_str(), ""); }

void UseBinaryStandardOutput() {
  std::fflush(stdout);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

void SleepMs(int milliseconds) {
  if (milliseconds > 0) ::Sleep(static_cast<DWORD>(milliseconds));
}

std::int64_t MonotonicMs() { return static_cast<std::int64_t>(::GetTickCount64()); }

}  // namespace dz
