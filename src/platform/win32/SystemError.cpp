#include "platform/SystemError.h"

#include "platform/win32/WindowsApi.h"

namespace dz {

// The system's own text in the system's language and ANSI code page (CP1251 on a Russian
// Windows), without the line break FormatMessage ends it with.
std::string SysErrorMessage(int winError) {
  char* buffer = nullptr;
  const DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(winError), 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
  std::string text = length > 0 && buffer != nullptr ? std::string(buffer, length) : std::string();
  if (buffer != nullptr) ::LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  if (text.empty()) {
    if (winError > kErrnoErrorBase) return "C runtime error " + std::to_string(winError - kErrnoErrorBase) + ".";
    return "Unknown error " + std::to_string(winError) + ".";
  }
  return text;
}

int GetLastError() { return static_cast<int>(::GetLastError()); }
void SetLastError(int winError) { ::SetLastError(static_cast<DWORD>(winError)); }

}  // namespace dz
