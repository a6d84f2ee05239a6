// The text rules of library paths, the same on every system: which texts are station paths (a
// path the library refuses on Linux is refused on Windows too), and taking paths apart.
#include "platform/PathChars.h"
#include "platform/Paths.h"
#include "runtime/Exceptions.h"

namespace dz {

using path_chars::HasDrive;
using path_chars::IsSeparator;

// A native absolute path, a rooted path ("\x") and a network path ("\\server\x") all begin
// with a separator. A NUL cannot stand in a file name: the system would read the path only up
// to it.
bool IsWindowsPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return false;
  return path.empty() || HasDrive(path) || !IsSeparator(path[0]);
}

void CheckWindowsPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos)
    throw EInOutError("\"" + std::string(path) + "\" holds a NUL character and names no file");
  if (!IsWindowsPath(path))
    throw EInOutError("\"" + std::string(path) +
                      "\" is not a Windows path: a station path begins with a drive letter (\"C:\\...\")");
}

std::string ExtractFilePath(std::string_view path) {
  std::size_t i = path.size();
  while (i > 0 && !IsSeparator(path[i - 1]) && !(i == 2 && HasDrive(path))) --i;
  return std::string(path.substr(0, i));
}

std::string ExtractFileName(std::string_view path) { return std::string(path.substr(ExtractFilePath(path).size())); }

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string out(path);
  if (out.empty() || !IsSeparator(out.back())) out += '\\';
  return out;
}

}  // namespace dz
