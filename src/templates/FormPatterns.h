// The default text forms (.frm) that a fresh station starts from, in catalogue order.
#pragma once

#include <vector>

#include "templates/Pattern.h"

namespace dz {

const std::vector<CPattern>& FormPatterns();

}  // namespace dz
