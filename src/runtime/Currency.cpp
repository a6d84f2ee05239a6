#include "runtime/Currency.h"

#include <cmath>
#include <limits>

#include "runtime/Exceptions.h"

namespace dz {
namespace {

// Rounds a scaled value half to even (the FPU's default mode) and checks the range. rintl
// rounds as nearbyintl does and may only raise the inexact flag, which nothing reads, without
// saving the floating-point environment on every call.
Currency FromScaledExtended(long double scaled) {
  if (!std::isfinite(scaled)) throw EConvertError("Invalid floating point operation");
  const long double rounded = std::rintl(scaled);
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr long double kLimit = 9223372036854775808.0L;
  if (rounded >= kLimit || rounded < -kLimit) throw EConvertError("Floating point overflow");
  return Currency::FromScaled(static_cast<std::int64_t>(rounded));
}

}  // namespace

Currency Currency::FromExtended(long double value) { return FromScaledExtended(value * kScale); }

Currency Currency::FromInteger(std::int64_t value) {
  std::int64_t scaled = 0;
  if (__builtin_mul_overflow(value, kScale, &scaled)) throw EIntOverflow("Integer overflow");
  return FromScaled(scaled);
}

Currency Currency::operator+(Currency other) const {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(scaled_, other.scaled_, &sum)) throw EIntOverflow("Integer overflow");
  return FromScaled(sum);
}

Currency Currency::operator-(Currency other) const {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(scaled_, other.scaled_, &difference)) throw EIntOverflow("Integer overflow");
  return FromScaled(difference);
}

Currency Currency::operator-() const { return Currency() - *this; }

Currency Currency::operator*(Currency other) const {
  return FromScaledExtended(static_cast<long double>(scaled_) * static_cast<long double>(other.scaled_) / kScale);
}

Currency Currency::operator*(long double factor) const {
  return FromScaledExtended(static_cast<long double>(scaled_) * factor);
}

Currency Currency::operator/(Currency other) const {
  if (other.scaled_ == 0) throw EZeroDivide("Floating point division by zero");
  return FromScaledExtended(static_cast<long double>(scaled_) * kScale / static_cast<long double>(other.scaled_));
}

Currency Currency::operator/(long double divisor) const {
  if (divisor == 0) throw EZeroDivide("Floating point division by zero");
  return FromScaledExtended(static_cast<long double>(scaled_) / divisor);
}

}  // namespace dz
