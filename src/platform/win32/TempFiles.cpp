#include "platform/TempFiles.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/win32/WindowsApi.h"
#include "runtime/Exceptions.h"

namespace dz {

// GetTempFileNameA creates "<dir><prefix>XXXX.tmp" and so reserves the name.
std::string CreateTempFile(std::string_view prefix) {
  const std::string directory = GetTempPath();
  const std::string shortPrefix(prefix.substr(0, 3));
  char name[MAX_PATH + 1] = {};
  if (::GetTempFileNameA(directory.c_str(), shortPrefix.c_str(), 0, name) == 0) {
    const int error = GetLastError();
    throw EOSError("Cannot create a temporary file in \"" + directory + "\". " + SysErrorMessage(error));
  }
  return name;
}

TempFileGuard::~TempFileGuard() {
  if (!path_.empty()) DeleteFile(path_);
}

}  // namespace dz
