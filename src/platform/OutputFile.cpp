#include "platform/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {

std::unique_ptr<std::ofstream> OpenOutputFile(std::string_view path, bool rewrite) {
  const bool create = rewrite || !FileExists(path);
  const auto mode = std::ios::out | std::ios::binary | (create ? std::ios::trunc : std::ios::app);
  errno = 0;
  auto file = std::make_unique<std::ofstream>(NativePath(path), mode);
  if (!*file) {
    const std::string reason = Utf8ToCp1251(std::strerror(errno != 0 ? errno : EIO));
    if (create) throw EFCreateError("Cannot create file \"" + std::string(path) + "\". " + reason);
    throw EFOpenError("Cannot open file \"" + std::string(path) + "\". " + reason);
  }
  return file;
}

}  // namespace dz
