// FloatToText: the general, exponent, fixed, number and currency layouts of a decimal.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "runtime/FloatText.h"

namespace dz {
namespace {

constexpr int kMaxExtendedPrecision = 18;
constexpr int kCurrencyPrecision = 19;
constexpr int kMaxExponentDigits = 4;
constexpr int kMaxDecimals = 18;

// "E" exponent: the sign ('-' always, '+' only when asked) and at least `minDigits` digits.
void AppendExponent(std::string& out, int exponent, bool plusSign, int minDigits) {
  out += 'E';
  AppendExponentValue(out, exponent, plusSign, minDigits);
}

// ffGeneral: fixed notation while the exponent lies in -3..precision, scientific otherwise;
// no trailing zeros, no thousands separators.
void AppendGeneral(std::string& out, const FloatDecimal& d, int precision, int exponentDigits,
                   const TFormatSettings& s) {
  if (d.count == 0) {
    out += '0';
    return;
  }
  if (d.negative) out += '-';
  const int x = d.exponent;
  if (x > precision || x < -3) {
    out += d.digits[0];
    if (d.count > 1) {
      out += s.DecimalSeparator;
      out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    AppendExponent(out, x - 1, false, exponentDigits);
  } else if (x <= 0) {
    out += '0';
    out += s.DecimalSeparator;
    out.append(static_cast<std::size_t>(-x), '0');
    out.append(d.digits, static_cast<std::size_t>(d.count));
  } else {
    for (int i = 0; i < x; ++i) out += d.DigitAt(i);
    if (d.count > x) {
      out += s.DecimalSeparator;
      out.append(d.digits + x, static_cast<std::size_t>(d.count - x));
    }
  }
}

// ffExponent: "-d.ddd...E+ddd" with `precision` digits in all.
void AppendScientific(std::string& out, const FloatDecimal& d, int precision, int exponentDigits,
                      const TFormatSettings& s) {
  if (d.negative) out += '-';
  out += d.DigitAt(0);
  out += s.DecimalSeparator;
  for (int i = 1; i < precision; ++i) out += d.DigitAt(i);
  AppendExponent(out, d.count == 0 ? 0 : d.exponent - 1, true, exponentDigits);
}

// The unsigned fixed-point text of `d` with `decimals` decimals, grouped by the thousands
// separator when `grouped` (and the separator is not '\0').
void AppendUnsignedFixed(std::string& out, const FloatDecimal& d, int decimals, bool grouped,
                         const TFormatSettings& s) {
  const int x = d.exponent;
  const bool separate = grouped && s.ThousandSeparator != '\0';
  // Laid out in a buffer and appended once: this runs for every number of a report.
  const std::size_t size = static_cast<std::size_t>(std::max(x, 1) + (separate ? std::max(x - 1, 0) / 3 : 0) +
                                                    (decimals > 0 ? decimals + 1 : 0));
  const std::size_t start = out.size();
  out.resize(start + size);
  char* p = out.data() + start;
  if (x <= 0) {
    *p++ = '0';
  } else {
    for (int i = 0; i < x; ++i) {
      if (separate && i > 0 && (x - i) % 3 == 0) *p++ = s.ThousandSeparator;
      *p++ = d.DigitAt(i);
    }
  }
  if (decimals > 0) {
    *p++ = s.DecimalSeparator;
    for (int j = 0; j < decimals; ++j) *p++ = d.DigitAt(x + j);
  }
}

void AppendCurrency(std::string& out, const FloatDecimal& d, int decimals, const TFormatSettings& s) {
  // Patterns of TFormatSettings: '$' stands for CurrencyString, '1' for the number.
  static constexpr std::string_view kPositive[] = {"$1", "1$", "$ 1", "1 $"};
  static constexpr std::string_view kNegative[] = {"($1)", "-$1",  "$-1",  "$1-",  "(1$)", "-1$",  "1-$",   "1$-",
                                                   "-1 $", "-$ 1", "1 $-", "$ 1-", "$ -1", "1- $", "($ 1)", "(1 $)"};
  const std::string_view pattern = d.negative
                                       ? kNegative[s.NegCurrFormat < std::size(kNegative) ? s.NegCurrFormat : 0]
                                       : kPositive[s.CurrencyFormat < std::size(kPositive) ? s.CurrencyFormat : 0];
  for (char c : pattern) {
    if (c == '$')
      out += s.CurrencyString;
    else if (c == '1')
      AppendUnsignedFixed(out, d, decimals, true, s);
    else
      out += c;
  }
}

void AppendSpecial(std::string& out, const FloatDecimal& d) {
  if (d.special == FloatDecimal::Special::NaN)
    out += "NAN";
  else
    out += d.negative ? "-INF" : "INF";
}

bool IsFixedLayout(TFloatFormat format) {
  return format == TFloatFormat::ffFixed || format == TFloatFormat::ffNumber || format == TFloatFormat::ffCurrency;
}

}  // namespace

void AppendExponentValue(std::string& out, int exponent, bool plusSign, int minDigits) {
  if (exponent < 0) {
    out += '-';
    exponent = -exponent;
  } else if (plusSign) {
    out += '+';
  }
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent > 0 && n < 12);
  for (int i = n; i < minDigits; ++i) out += '0';
  while (n > 0) out += digits[--n];
}

void AppendDecimalText(std::string& out, const FloatDecimal& d, TFloatFormat format, int precision, int digits,
                       const TFormatSettings& s) {
  if (d.special != FloatDecimal::Special::None) {
    AppendSpecial(out, d);
    return;
  }
  if (IsFixedLayout(format) && d.exponent > precision) format = TFloatFormat::ffGeneral;
  switch (format) {
    case TFloatFormat::ffGeneral:
      AppendGeneral(out, d, precision, std::clamp(digits, 0, kMaxExponentDigits), s);
      break;
    case TFloatFormat::ffExponent:
      AppendScientific(out, d, precision, std::clamp(digits, 0, kMaxExponentDigits), s);
      break;
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
      if (d.negative) out += '-';
      AppendUnsignedFixed(out, d, digits, format == TFloatFormat::ffNumber, s);
      break;
    case TFloatFormat::ffCurrency:
      AppendCurrency(out, d, digits, s);
      break;
  }
}

namespace {

// Decimals asked of FloatToDecimal: none for the significant-digit layouts.
int DecimalsFor(TFloatFormat format, int digits) {
  return IsFixedLayout(format) ? std::clamp(digits, 0, kMaxDecimals) : 9999;
}

// The fixed and number layouts of a fixed rounding, laid out from its integer: the same text
// AppendDecimalText makes of the digits FloatToDecimal would give. False when the whole part
// has more than `precision` digits (the layout is then ffGeneral).
bool AppendFixedRounding(std::string& out, const FixedRounding& rounding, int precision, int decimals, bool grouped,
                         const TFormatSettings& s) {
  if (rounding.digits - decimals > precision) return false;
  // Right to left: the decimals, the separator, the whole part in groups of three.
  char text[64];
  char* p = text + sizeof text;
  std::uint64_t rest = rounding.scaled;
  for (int j = 0; j < decimals; ++j, rest /= 10) *--p = static_cast<char>('0' + rest % 10);
  if (decimals > 0) *--p = s.DecimalSeparator;
  const bool separate = grouped && s.ThousandSeparator != '\0';
  int inGroup = 0;
  do {
    if (separate && inGroup == 3) {
      *--p = s.ThousandSeparator;
      inGroup = 0;
    }
    *--p = static_cast<char>('0' + rest % 10);
    rest /= 10;
    ++inGroup;
  } while (rest != 0);
  if (rounding.negative) *--p = '-';
  out.append(p, static_cast<std::size_t>(text + sizeof text - p));
  return true;
}

}  // namespace

void AppendFloatText(std::string& out, long double value, TFloatFormat format, int precision, int digits,
                     const TFormatSettings& settings) {
  precision = std::clamp(precision, 2, kMaxExtendedPrecision);
  const int decimals = DecimalsFor(format, digits);
  FixedRounding rounding;
  if ((format == TFloatFormat::ffFixed || format == TFloatFormat::ffNumber) &&
      RoundToFixed(value, precision, decimals, rounding) &&
      AppendFixedRounding(out, rounding, precision, decimals, format == TFloatFormat::ffNumber, settings))
    return;
  const FloatDecimal d = FloatToDecimal(value, precision, decimals);
  AppendDecimalText(out, d, format, precision, IsFixedLayout(format) ? decimals : digits, settings);
}

void AppendCurrencyText(std::string& out, Currency value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings) {
  precision = std::clamp(precision, 2, kCurrencyPrecision);
  const int decimals = DecimalsFor(format, digits);
  const FloatDecimal d = CurrencyToDecimal(value, precision, decimals);
  AppendDecimalText(out, d, format, precision, IsFixedLayout(format) ? decimals : digits, settings);
}

}  // namespace dz
