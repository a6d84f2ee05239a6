// FloatToDecimal and CurrencyToDecimal: the rounded decimal digits of a value.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "runtime/FloatText.h"

namespace dz {
namespace {

// Significant digits of an Extended before any rounding, as Delphi's FloatToDecimal.
constexpr int kExtendedDigits = 18;

// Fills `d` from the digit string src[0..n) (first digit not zero) of the value
// 0.src x 10^exponent, rounded half away from zero to keep = min(precision,
// exponent + decimals) digits. A `keep` below zero rounds to zero; a `keep` of zero rounds to
// a single 1 when the first digit is 5 or more.
void RoundDigits(FloatDecimal& d, const char* src, int n, int exponent, int precision, int decimals) {
  const long long keepWanted = std::min<long long>(precision, static_cast<long long>(exponent) + decimals);
  d.exponent = exponent;
  if (keepWanted < 0) {
    d.count = 0;
  } else if (keepWanted >= n) {
    std::memcpy(d.digits, src, static_cast<std::size_t>(n));
    d.count = n;
  } else {
    const int keep = static_cast<int>(keepWanted);
    std::memcpy(d.digits, src, static_cast<std::size_t>(keep));
    d.count = keep;
    if (src[keep] >= '5') {
      int i = keep - 1;
      while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
      if (i >= 0) {
        ++d.digits[i];
      } else {  // all nines (or nothing kept): the value becomes the next power of ten
        d.digits[0] = '1';
        d.count = 1;
        ++d.exponent;
      }
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) {
    d.exponent = 0;
    d.negative = false;
  }
}

}  // namespace

FloatDecimal FloatToDecimal(long double value, int precision, int decimals) {
  FloatDecimal d;
  if (std::isnan(value)) {
    d.special = FloatDecimal::Special::NaN;
    return d;
  }
  d.negative = std::signbit(value);
  if (std::isinf(value)) {
    d.special = FloatDecimal::Special::Inf;
    return d;
  }
  if (value == 0) {
    d.negative = false;
    return d;
  }
  // "d.ddddddddddddddddde+x": 18 significant digits, correctly rounded.
  char text[48];
  const auto result =
      std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, kExtendedDigits - 1);
  char digits[kExtendedDigits];
  int n = 0;
  const char* p = text;
  for (; p < result.ptr && *p != 'e'; ++p)
    if (*p != '.' && n < kExtendedDigits) digits[n++] = *p;
  int exponent10 = 0;
  if (p < result.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, exponent10);
  RoundDigits(d, digits, n, exponent10 + 1, std::clamp(precision, 0, kExtendedDigits), decimals);
  return d;
}

FloatDecimal CurrencyToDecimal(Currency value, int precision, int decimals) {
  FloatDecimal d;
  const std::int64_t scaled = value.Scaled();
  if (scaled == 0) return d;
  d.negative = scaled < 0;
  const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  char digits[FloatDecimal::kMaxDigits];
  const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
  const int n = static_cast<int>(result.ptr - digits);
  // Four of the digits are decimals.
  RoundDigits(d, digits, n, n - 4, std::clamp(precision, 0, FloatDecimal::kMaxDigits), decimals);
  return d;
}

}  // namespace dz
