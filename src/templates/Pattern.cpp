#include "templates/Pattern.h"

#include "runtime/StrUtils.h"

namespace dz {

std::vector<std::string_view> PatternLines(const CPattern& pattern) { return SplitLines(pattern.Text); }

}  // namespace dz
