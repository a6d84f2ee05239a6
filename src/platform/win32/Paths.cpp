#include "platform/Paths.h"

#include <cstdlib>

#include "platform/PathChars.h"
#include "platform/win32/WindowsApi.h"

namespace dz {

using path_chars::IsSeparator;

// On Windows the station's paths are the system's own: the ANSI code page of a Russian Windows
// is CP1251, the file system matches names without regard to case. A rooted or network path
// would reach past the station's drives ("\etc" is the root of the current drive).
std::string NativePath(std::string_view path) {
  CheckWindowsPath(path);
  return std::string(path);
}

std::string LibraryPath(std::string_view nativePath) { return std::string(nativePath); }

std::string DriveDirectory(char letter) { return std::string(1, letter) + ":\\"; }

// The real Windows directory; $DEZEDAZA_WINDOWS_DIR stands in for it where a test must not
// touch the system's own cnf.ini.
std::string GetWindowsDirectory() {
  if (const char* configured = std::getenv("DEZEDAZA_WINDOWS_DIR"); configured != nullptr && *configured != '\0')
    return configured;
  char buffer[MAX_PATH + 1] = {};
  const UINT length = ::GetWindowsDirectoryA(buffer, sizeof buffer);
  if (length == 0 || length > MAX_PATH) return "C:\\WINDOWS";
  return std::string(buffer, length);
}

std::string GetTempPath() {
  char buffer[MAX_PATH + 2] = {};
  const DWORD length = ::GetTempPathA(sizeof buffer, buffer);
  std::string dir = length == 0 || length > MAX_PATH ? std::string(".\\") : std::string(buffer, length);
  if (!IsSeparator(dir.back())) dir += '\\';
  return dir;
}

}  // namespace dz
