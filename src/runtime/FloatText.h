// Delphi's FloatToDecimal and FloatToText: the decimal digits of a floating-point or
// currency value and the five standard layouts built from them. Shared by Format,
// FormatFloat, FloatToStr and CurrToStr; not meant for report code.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/Currency.h"
#include "runtime/FormatSettings.h"

namespace dz {

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// Delphi's TFloatRec: value = 0.d1d2...dn x 10^exponent, n = count, no trailing zeros.
// A value that is zero (or rounded to zero) has count 0, exponent 0 and no sign.
struct FloatDecimal {
  enum class Special { None, NaN, Inf };
  static constexpr int kMaxDigits = 20;

  Special special = Special::None;
  bool negative = false;  // also the sign of an infinity
  int exponent = 0;
  int count = 0;
  char digits[kMaxDigits] = {};

  bool IsZero() const { return special == Special::None && count == 0; }
  // The digit at 0-based `index` of the digit string, '0' outside it.
  char DigitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }
};

// Extended values: the binary value as 18 correctly rounded significant digits, then that
// digit string rounded half away from zero to `precision` significant digits and to
// `decimals` digits after the decimal point, whichever keeps fewer.
FloatDecimal FloatToDecimal(long double value, int precision, int decimals);
// The same by the general route alone (FloatToDecimal takes a shortcut for short fixed-point
// roundings of values of at most 53 significant bits; this is what the shortcut must agree with).
FloatDecimal FloatToDecimalBy18Digits(long double value, int precision, int decimals);

// The fixed-point rounding FloatToDecimal takes when it can: value x 10^decimals rounded as
// FloatToDecimal rounds it, for a value of at most 53 significant bits and at most four
// decimals whose whole part has at most `precision` digits; false when the general route must
// decide.
struct FixedRounding {
  std::uint64_t scaled = 0;  // the rounded magnitude, in units of 10^-decimals
  int digits = 0;            // its decimal digits, none for 0
  bool negative = false;     // a minus sign is shown (never for 0)
};
bool RoundToFixed(long double value, int precision, int decimals, FixedRounding& rounding);

// Currency values: the exact four-decimal value rounded half away from zero in the same way.
FloatDecimal CurrencyToDecimal(Currency value, int precision, int decimals);

// Delphi's FloatToText, appending to `out`. Extended precision is clamped to 2..18
// (currency: 2..19); `digits` is the minimum exponent digit count (0..4) for ffGeneral and
// ffExponent, the decimal count (0..18) for the others. A fixed, number or currency layout
// whose integer part has more than `precision` digits falls back to ffGeneral, as in Delphi.
// NaN and infinities come out as "NAN", "INF" and "-INF".
void AppendFloatText(std::string& out, long double value, TFloatFormat format, int precision, int digits,
                     const TFormatSettings& settings);
void AppendCurrencyText(std::string& out, Currency value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings);

// Lays out an already rounded decimal (see AppendFloatText); FormatFloat uses it directly.
void AppendDecimalText(std::string& out, const FloatDecimal& decimal, TFloatFormat format, int precision, int digits,
                       const TFormatSettings& settings);

// An exponent's value after its letter: '-' when negative, '+' when positive and `plusSign`,
// then at least `minDigits` digits. FloatToText and FormatFloat's "E+00" share it.
void AppendExponentValue(std::string& out, int exponent, bool plusSign, int minDigits);

}  // namespace dz
