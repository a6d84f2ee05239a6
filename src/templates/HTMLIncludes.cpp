#include "templates/HTMLIncludes.h"

#include "platform/Paths.h"

namespace dz {

std::string IncludedFilePath(std::string_view templateFileName, std::string_view name) {
  const bool hasDrive = name.size() >= 2 && name[1] == ':';
  if (hasDrive || !IsWindowsPath(name)) return std::string(name);
  return ExtractFilePath(templateFileName) + std::string(name);
}

}  // namespace dz
