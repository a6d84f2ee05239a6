// Names of numbered fields ("L4", "GSM2", "IType6").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/Format.h"

namespace dz {

// `base` followed by `index` in decimal. Built by appending: GCC 12 warns about an impossible
// overlap (-Wrestrict) when a literal is added to a temporary string in Release builds.
inline std::string IndexedField(std::string_view base, std::int64_t index) {
  std::string name(base);
  name += IntToStr(index);
  return name;
}

}  // namespace dz
