// The default HTML templates (.html) that a fresh station starts from, in catalogue order.
#pragma once

#include <vector>

#include "templates/Pattern.h"

namespace dz {

const std::vector<CPattern>& WebFormPatterns();

}  // namespace dz
