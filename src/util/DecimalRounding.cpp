#include "util/DecimalRounding.h"

#include <cmath>

namespace dz {
namespace {

constexpr long double kHalfAndAHair = 0.5000000001L;

long double RoundNonNegative(std::int8_t n, long double x) {
  for (std::int8_t i = 0; i < n; ++i) x *= 10;
  long double rounded = std::truncl(x + kHalfAndAHair);
  for (std::int8_t i = 0; i < n; ++i) rounded /= 10;
  return rounded;
}

}  // namespace

long double RoundN(std::int8_t n, long double x) {
  // Adding a half and truncating only rounds to nearest for x >= 0 (for -2.3 it would give
  // -1), so negative values are rounded by their magnitude.
  return x < 0 ? -RoundNonNegative(n, -x) : RoundNonNegative(n, x);
}

}  // namespace dz
