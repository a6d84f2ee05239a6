// FloatToDecimal and CurrencyToDecimal: the rounded decimal digits of a value.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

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

namespace {

// The number of decimal digits of `x`, none for 0: from its bit width, which tells the count
// up to one.
int DecimalDigits(std::uint64_t x) {
  static constexpr std::uint64_t kPowers[] = {1,
                                              10,
                                              100,
                                              1000,
                                              10000,
                                              100000,
                                              1000000,
                                              10000000,
                                              100000000,
                                              1000000000,
                                              10000000000,
                                              100000000000,
                                              1000000000000,
                                              10000000000000,
                                              100000000000000,
                                              1000000000000000,
                                              10000000000000000,
                                              100000000000000000,
                                              1000000000000000000,
                                              10000000000000000000u};
  const int lower = (std::bit_width(x) * 1233) >> 12;  // 1233 / 4096 is just under log10(2)
  return lower + (x >= kPowers[lower] ? 1 : 0);
}

// |value| as mantissa x 2^exponent with a mantissa of at most 53 bits, and its sign; false for a
// value not finite or with more significant bits. The x87 extended type is read from its bits:
// converting to double and comparing costs more than the rest of the rounding.
bool SplitBinary(long double value, std::uint64_t& mantissa, int& exponent, bool& negative) {
  if constexpr (std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::max_exponent == 16384) {
    std::uint64_t significand = 0;  // with its integer bit
    std::uint16_t signAndField = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndField, reinterpret_cast<const unsigned char*>(&value) + sizeof significand,
                sizeof signAndField);
    negative = (signAndField & 0x8000) != 0;
    const int field = signAndField & 0x7FFF;
    if (field == 0x7FFF || (significand & 0x7FF) != 0) return false;
    if (field != 0 && (significand >> 63) == 0) return false;  // not a valid extended value
    mantissa = significand >> 11;
    exponent = std::max(field, 1) - 16383 - 52;
    return true;
  } else {
    const auto real = static_cast<double>(value);
    if (static_cast<long double>(real) != value || !std::isfinite(real)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(real);
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    negative = std::signbit(real);
    mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    exponent = -1074;
    if (field != 0) {
      mantissa |= std::uint64_t{1} << 52;
      exponent = field - 1075;
    }
    return true;
  }
}

}  // namespace

// For a value of at most 53 significant bits and at most four decimals, value x 10^decimals is
// mantissa x 5^decimals x 2^(exponent + decimals) with the product below 2^63, so its whole
// part and the fraction deciding the rounding are known exactly, in integers. The 18-digit step can only
// change the outcome when the fraction lies within one unit of the 18th significant digit of
// one half; those values take the general path.
bool RoundToFixed(long double value, int precision, int decimals, FixedRounding& rounding) {
  static constexpr std::uint64_t kFives[] = {1, 5, 25, 125, 625};
  // 10^(k-16) for k = 1..16 integer digits: ten units of the 18th significant digit.
  static constexpr double kMargins[] = {1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8,
                                        1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1, 1};
  constexpr std::uint64_t kLimit = 10'000'000'000'000'000;  // 10^16
  if (decimals < 0 || decimals > 4) return false;
  std::uint64_t mantissa = 0;
  int exponent = 0;
  bool negative = false;
  if (!SplitBinary(value, mantissa, exponent, negative)) return false;
  const std::uint64_t product = mantissa * kFives[decimals];
  const int shift = exponent + decimals;
  std::uint64_t whole = 0;
  double distance = 0.5;  // of the fraction from one half, in units of one
  bool roundUp = false;
  if (shift >= 0) {
    if (shift > 53 || product > (kLimit >> shift)) return false;
    whole = product << shift;
  } else if (shift > -64) {
    const int bitsBelow = -shift;
    whole = product >> bitsBelow;
    const std::uint64_t fraction = product & ((std::uint64_t{1} << bitsBelow) - 1);
    const std::uint64_t half = std::uint64_t{1} << (bitsBelow - 1);
    roundUp = fraction > half;
    const double unit = std::bit_cast<double>(static_cast<std::uint64_t>(1023 - bitsBelow) << 52);  // 2^shift
    distance = static_cast<double>(roundUp ? fraction - half : half - fraction) * unit;
  }  // else the value is below 2^-1 of a unit by far: no whole part, and no rounding up
  if (whole >= kLimit) return false;
  const int wholeDigits = DecimalDigits(whole);
  if (wholeDigits > precision) return false;
  if (distance <= kMargins[std::max(wholeDigits, 1) - 1]) return false;
  rounding.scaled = whole + (roundUp ? 1 : 0);
  rounding.digits = DecimalDigits(rounding.scaled);
  rounding.negative = rounding.scaled != 0 && negative;
  return true;
}

FloatDecimal FloatToDecimal(long double value, int precision, int decimals) {
  FixedRounding rounding;
  if (!RoundToFixed(value, precision, decimals, rounding)) return FloatToDecimalBy18Digits(value, precision, decimals);
  FloatDecimal d;
  if (rounding.scaled == 0) return d;
  d.negative = rounding.negative;
  const auto text = std::to_chars(d.digits, d.digits + FloatDecimal::kMaxDigits, rounding.scaled);
  d.count = static_cast<int>(text.ptr - d.digits);
  d.exponent = d.count - decimals;
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

FloatDecimal FloatToDecimalBy18Digits(long double value, int precision, int decimals) {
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
  const std::uint64_t magnitude =
      d.negative ? 0 - static_cast<std::uint64_t>(scaled) : static_cast<std::uint64_t>(scaled);
  char digits[FloatDecimal::kMaxDigits];
  const auto result = std::to_chars(digits, digits + sizeof digits, magnitude);
  const int n = static_cast<int>(result.ptr - digits);
  // Four of the digits are decimals.
  RoundDigits(d, digits, n, n - 4, std::clamp(precision, 0, FloatDecimal::kMaxDigits), decimals);
  return d;
}

}  // namespace dz
