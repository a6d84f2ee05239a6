// Which texts are station paths: the same pure string rule on every system, so a path the
// library refuses on Linux is refused on Windows too.
#include "platform/Paths.h"
#include "runtime/Exceptions.h"

namespace dz {

bool IsWindowsPath(std::string_view path) {
  if (path.empty()) return true;
  const bool drive =
      path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  // A native absolute path, a rooted path ("\x") and a network path ("\\server\x") all begin
  // with a separator.
  return drive || (path[0] != '\\' && path[0] != '/');
}

void CheckWindowsPath(std::string_view path) {
  if (!IsWindowsPath(path))
    throw EInOutError("\"" + std::string(path) +
                      "\" is not a Windows path: a station path begins with a drive letter (\"C:\\...\")");
}

}  // namespace dz
