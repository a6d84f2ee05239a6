#include "platform/TempFiles.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {

std::string CreateTempFile(std::string_view prefix) {
  constexpr std::string_view kSuffix = ".tmp";
  const std::string directory = GetTempPath();
  std::string pattern = NativePath(directory);
  pattern.append(Cp1251ToUtf8(prefix.substr(0, 3))).append("XXXXXX").append(kSuffix);
  const int fd = mkstemps(pattern.data(), static_cast<int>(kSuffix.size()));
  if (fd < 0) {
    const int error = errno;
    throw EOSError("Cannot create a temporary file in \"" + directory + "\". " + Utf8ToCp1251(std::strerror(error)));
  }
  close(fd);
  return LibraryPath(pattern);
}

TempFileGuard::~TempFileGuard() {
  if (!path_.empty()) DeleteFile(path_);
}

}  // namespace dz
