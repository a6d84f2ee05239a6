// Decimal rounding of quantities and sums before they are printed or added up.
#pragma once

#include <cstdint>

namespace dz {

// `x` rounded to `n` decimals (n >= 0; a negative n counts as 0) in extended precision: the
// value scaled by 10 n times, plus 0.5000000001, truncated, and scaled back. The extra
// 0.0000000001 makes values stored a little below a final 5 round up (2.675 -> 2.68).
// Negative values round half away from zero, symmetrically to positive ones (-2.5 -> -3,
// -2.3 -> -2).
long double RoundN(std::int8_t n, long double x);

}  // namespace dz
