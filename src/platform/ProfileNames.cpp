#include "platform/ProfileNames.h"

#include "runtime/StrUtils.h"

namespace dz {

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

bool ValidSection(std::string_view section) {
  const std::string_view name = Trim(section);
  return !name.empty() && !HasLineBreak(name) && name.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key) {
  const std::string_view name = Trim(key);
  return !name.empty() && !HasLineBreak(name) && name.find('=') == std::string_view::npos && name[0] != '[' &&
         name[0] != ';';
}

}  // namespace dz
