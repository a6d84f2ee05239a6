// A compiled-in default form or template: the file name without extension and its text.
#pragma once

#include <string_view>
#include <vector>

namespace dz {

struct CPattern {
  std::string_view Name;  // CP1251; the file is <directory> + Name + extension
  std::string_view Text;  // CP1251 lines, each ended by CR LF
};

// The lines of a pattern, without their line ends (views into the pattern's text).
std::vector<std::string_view> PatternLines(const CPattern& pattern);

}  // namespace dz
