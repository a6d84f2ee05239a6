#include "templates/AlternativeForms.h"

#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"

namespace dz {

bool& UseAlternativeForms() {
  static bool use = false;
  return use;
}

std::string AlternativeFormFileName(std::string_view fileName, bool useAlternative) {
  std::string chosen(fileName);
  if (!useAlternative || fileName.empty()) return chosen;
  const std::string directory = ExtractFilePath(fileName);
  const std::string name = ExtractFileName(fileName);
  for (std::string_view prefix : {"а_"_cp, std::string_view("a_")}) {
    const std::string candidate = directory + std::string(prefix) + name;
    if (FileExists(candidate)) chosen = candidate;
  }
  return chosen;
}

}  // namespace dz
