// Currency: Delphi's fixed-point money type, the value times 10000 in a signed 64-bit integer.
#pragma once

#include <compare>
#include <cstdint>

namespace dz {

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;

  // A Currency whose scaled representation is `scaled` (value x 10000).
  static constexpr Currency FromScaled(std::int64_t scaled) {
    Currency c;
    c.scaled_ = scaled;
    return c;
  }

  // value x 10000 rounded half to even, as the FPU stores it. Throws EConvertError when the
  // value is not finite or out of the type's range.
  static Currency FromExtended(long double value);
  static Currency FromInteger(std::int64_t value);  // throws EIntOverflow when out of range

  constexpr std::int64_t Scaled() const { return scaled_; }
  long double ToExtended() const { return static_cast<long double>(scaled_) / kScale; }
  double ToDouble() const { return static_cast<double>(ToExtended()); }

  // Addition and subtraction are exact; overflow throws EIntOverflow.
  Currency operator+(Currency other) const;
  Currency operator-(Currency other) const;
  Currency operator-() const;
  Currency& operator+=(Currency other) { return *this = *this + other; }
  Currency& operator-=(Currency other) { return *this = *this - other; }

  // Products and quotients are computed in extended precision and rounded half to even to
  // four decimals, as Delphi does.
  Currency operator*(Currency other) const;
  Currency operator*(long double factor) const;
  Currency operator/(Currency other) const;  // throws EZeroDivide for a zero divisor
  Currency operator/(long double divisor) const;

  constexpr auto operator<=>(const Currency&) const = default;

 private:
  std::int64_t scaled_ = 0;
};

}  // namespace dz
