// Delphi's number and text formatting: Format, FormatFloat, FloatToStr, CurrToStr, IntToStr
// and the string-to-number readers. The overloads without settings use SystemFormatSettings().
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/Currency.h"
#include "runtime/FormatSettings.h"

namespace dz {

// One element of Format's argument list ("array of const"): an integer, a floating-point
// value, a currency, a string, a character or a pointer. Strings are referenced, not copied:
// an argument list lives only for the call.
class FormatArg {
 public:
  enum class Kind { Integer, Int64, UInt64, Extended, Currency, String, Char, Pointer };

  FormatArg(int value) : kind_(Kind::Integer), int_(value) {}
  FormatArg(long value) : kind_(Kind::Int64), int_(value) {}
  FormatArg(long long value) : kind_(Kind::Int64), int_(value) {}
  FormatArg(unsigned value) : kind_(Kind::Int64), int_(value) {}
  FormatArg(unsigned long value) : kind_(Kind::UInt64), uint_(value) {}
  FormatArg(unsigned long long value) : kind_(Kind::UInt64), uint_(value) {}
  FormatArg(double value) : kind_(Kind::Extended), float_(value) {}
  FormatArg(long double value) : kind_(Kind::Extended), float_(value) {}
  FormatArg(Currency value) : kind_(Kind::Currency), currency_(value) {}
  FormatArg(std::string_view value) : kind_(Kind::String), string_(value) {}
  FormatArg(const std::string& value) : kind_(Kind::String), string_(value) {}
  FormatArg(const char* value) : kind_(Kind::String), string_(value ? value : "") {}
  FormatArg(char value) : kind_(Kind::Char), char_(value) {}
  FormatArg(const void* value) : kind_(Kind::Pointer), pointer_(value) {}
  FormatArg(bool) = delete;  // Delphi's Format has no Boolean conversion

  Kind kind() const { return kind_; }
  std::int64_t AsInt64() const { return int_; }
  std::uint64_t AsUInt64() const { return uint_; }
  long double AsExtended() const { return float_; }
  Currency AsCurrency() const { return currency_; }
  std::string_view AsString() const { return string_; }
  char AsChar() const { return char_; }
  const void* AsPointer() const { return pointer_; }

 private:
  Kind kind_;
  union {
    std::int64_t int_;
    std::uint64_t uint_;
    long double float_;
    Currency currency_;
    const void* pointer_;
    char char_;
  };
  std::string_view string_;
};

// Delphi's Format. Specifiers: "%" ["index:"] ["-"] [width] ["." precision] type, width and
// precision may be "*" (taken from the next integer argument), types d u e f g n m p s x
// (either case); "%%" is a percent sign. A lone "%" at the very end of the format is dropped.
// A malformed specifier, a missing argument or an argument of the wrong kind throws
// EConvertError "Format '<format>' invalid or incompatible with argument".
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args, const TFormatSettings& settings);

// Delphi's FormatFloat: sections ";"-separated (positive;negative;zero), "0" and "#" digit
// places, "." decimal point, "," thousands, "E+"/"E-"/"e+"/"e-" exponents, quoted text.
std::string FormatFloat(std::string_view format, long double value);
std::string FormatFloat(std::string_view format, long double value, const TFormatSettings& settings);

// General format with 15 significant digits ("1,5", "1E20", "1,23456789012346E-5").
std::string FloatToStr(long double value);
std::string FloatToStr(long double value, const TFormatSettings& settings);

// General format with 19 significant digits (the shortest text of the four decimals).
std::string CurrToStr(Currency value);
std::string CurrToStr(Currency value, const TFormatSettings& settings);

std::string IntToStr(std::int64_t value);
std::string IntToHex(std::int64_t value, int digits);

// Reads a decimal integer (blanks around it allowed, optional sign, "$"/"0x" for hex).
// Throws EConvertError "'%s' is not a valid integer value".
int StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);
bool TryStrToInt(std::string_view text, int& result);

// Reads a number with the settings' decimal separator (blanks around it allowed, optional
// sign and exponent, no thousands separators). Throws EConvertError
// "'%s' is not a valid floating point value".
long double StrToFloat(std::string_view text);
long double StrToFloat(std::string_view text, const TFormatSettings& settings);
bool TryStrToFloat(std::string_view text, long double& result, const TFormatSettings& settings);

}  // namespace dz
