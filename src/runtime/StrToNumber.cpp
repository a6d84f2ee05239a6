// StrToInt, StrToInt64, StrToFloat and their Try/Def forms.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "runtime/Exceptions.h"
#include "runtime/Format.h"

namespace dz {
namespace {

// The long double nearest to `text` (digits, one '.', an optional exponent), as from_chars
// reads it. Some C++ libraries (MinGW's) read a long double only to double precision, which
// would round half-way amounts the other way; strtold reads it exactly, with the decimal point
// of the C locale, so that point stands in for the '.'. False when the text is not whole a
// number; `outOfRange` tells an overflow or underflow.
bool ParseExtended(std::string& text, long double& value, bool& outOfRange) {
  const char* point = std::localeconv()->decimal_point;
  const std::size_t dot = text.find('.');
  if (dot != std::string::npos && point != nullptr && *point != '\0' && std::string_view(point) != ".")
    text.replace(dot, 1, point);
  char* end = nullptr;
  errno = 0;
  value = std::strtold(text.c_str(), &end);
  outOfRange = errno == ERANGE;
  return end == text.c_str() + text.size();
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Delphi's Val for an integer of `bits` bits (32 or 64). Decimal magnitudes are checked
// against the signed range; hexadecimal ones may fill all `bits` bits and wrap.
bool ParseInteger(std::string_view text, int bits, std::int64_t& result) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) return false;
  const std::uint64_t bitsMask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  // Largest decimal magnitude: 2^(bits-1) - 1, one more when negative.
  const std::uint64_t decimalLimit = (std::uint64_t{1} << (bits - 1)) - 1 + (negative ? 1 : 0);
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (hex) {
      const int digit = HexValue(text[i]);
      if (digit < 0 || magnitude > (bitsMask >> 4)) return false;
      magnitude = magnitude << 4 | static_cast<std::uint64_t>(digit);
    } else {
      if (text[i] < '0' || text[i] > '9') return false;
      const auto digit = static_cast<std::uint64_t>(text[i] - '0');
      if (magnitude > (decimalLimit - digit) / 10) return false;
      magnitude = magnitude * 10 + digit;
    }
  }
  if (negative) magnitude = 0 - magnitude;
  magnitude &= bitsMask;
  // Sign-extend the low `bits` bits.
  if (bits < 64 && (magnitude >> (bits - 1)) != 0) magnitude |= ~bitsMask;
  result = static_cast<std::int64_t>(magnitude);
  return true;
}

[[noreturn]] void ThrowInvalidInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

}  // namespace

bool TryStrToInt(std::string_view text, int& result) {
  std::int64_t value = 0;
  if (!ParseInteger(text, 32, value)) return false;
  result = static_cast<int>(value);
  return true;
}

bool TryStrToInt64(std::string_view text, std::int64_t& result) { return ParseInteger(text, 64, result); }

int StrToInt(std::string_view text) {
  int value = 0;
  if (!TryStrToInt(text, value)) ThrowInvalidInteger(text);
  return value;
}

std::int64_t StrToInt64(std::string_view text) {
  std::int64_t value = 0;
  if (!TryStrToInt64(text, value)) ThrowInvalidInteger(text);
  return value;
}

int StrToIntDef(std::string_view text, int fallback) {
  int value = 0;
  return TryStrToInt(text, value) ? value : fallback;
}

bool TryStrToFloat(std::string_view text, long double& result, const TFormatSettings& settings) {
  std::size_t i = 0;
  std::size_t end = text.size();
  while (i < end && text[i] == ' ') ++i;
  while (end > i && text[end - 1] == ' ') --end;
  // Rewritten with '.' and without a '+', the form ParseExtended reads.
  std::string buffer;
  buffer.reserve(end - i + 16);
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int mantissaDigits = 0;
  bool point = false;
  // Decimal magnitude of the mantissa: significant digits before the point, or minus the
  // zeros after it; decides whether an out-of-range value overflowed or underflowed.
  long magnitude = 0;
  bool significant = false;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++mantissaDigits;
      if (c != '0') significant = true;
      if (!point && significant) ++magnitude;
      if (point && !significant) --magnitude;
    } else if (c == settings.DecimalSeparator && !point) {
      point = true;
    } else {
      break;
    }
    buffer += c >= '0' && c <= '9' ? c : '.';
  }
  if (mantissaDigits == 0) return false;
  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    long exponent = 0;
    int exponentDigits = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits)
      exponent = std::min(exponent * 10 + (text[i] - '0'), 1000000L);
    if (exponentDigits == 0) return false;
    if (negativeExponent) exponent = -exponent;
    magnitude += exponent;
    char exponentText[24];
    const auto written = std::to_chars(exponentText, exponentText + sizeof exponentText, exponent);
    buffer += 'e';
    buffer.append(exponentText, written.ptr);
  }
  if (i != end) return false;
  long double value = 0;
  bool outOfRange = false;
  if (!ParseExtended(buffer, value, outOfRange)) return false;
  if (outOfRange) {
    if (magnitude > 0) return false;  // beyond the Extended range
    value = 0;
  }
  result = negative ? -value : value;
  return true;
}

bool TryStrToFloat(std::string_view text, long double& result) {
  return TryStrToFloat(text, result, SystemFormatSettings());
}

long double StrToFloat(std::string_view text) { return StrToFloat(text, SystemFormatSettings()); }

long double StrToFloat(std::string_view text, const TFormatSettings& settings) {
  long double value = 0;
  if (!TryStrToFloat(text, value, settings))
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  return value;
}

}  // namespace dz
