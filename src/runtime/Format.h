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
// precision may be "*" (taken from the next argument, which must be an integer); types
// (either case):
//   d u x  integers; precision = minimum digit count (zero-padded after the sign). u shows a
//          negative int as its 32-bit unsigned value, x as 32-bit two's complement (64-bit
//          integers: 64 bits). x is upper-case hexadecimal.
//   e      "-d.ddd...E+ddd", precision = significant digits (default 15, at least 2).
//   f n    fixed, precision = decimals (default 2); n adds thousands separators.
//   g      general: precision = significant digits (default 15), no trailing zeros, fixed
//          while the decimal exponent lies in -4..precision-1, else "d,dddE008"/"dE-005"
//          (no '+', at least three exponent digits).
//   m      currency: CurrencyString, CurrencyFormat/NegCurrFormat, CurrencyDecimals unless a
//          precision is given.
//   s      strings and characters; precision = maximum length.
//   p      pointers: 2*sizeof(void*) upper-case hexadecimal digits.
// e f g n m take floating-point and Currency arguments; a precision above 18 counts as 18;
// f n m show a value of more than 18 integer digits in the general layout (precision 18).
// Floating-point values are first taken to 18 significant digits, then rounded half away
// from zero; Currency values are rounded half away from zero from their exact four decimals.
// Width pads with blanks on the left ("-": on the right). "index:" selects the argument and
// later specifiers continue after it. "%%" is a percent sign. A specifier cut off by the end
// of the format (a lone trailing "%", "%5", "%-") ends the output there, as in Delphi.
// A malformed specifier or an argument of the wrong kind throws EConvertError
// "Format '<specifier>' invalid or incompatible with argument", a missing argument
// EConvertError "No argument for format '<specifier>'" (<specifier>: the text from its "%" to
// its type character, at most 31 bytes). Widths and precisions above 1048576 are refused the
// same way rather than allocating without bound.
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args, const TFormatSettings& settings);
// Format appending to `out`, for callers that format many values into one buffer. On an
// exception `out` may hold part of the text.
void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args,
                  const TFormatSettings& settings);

// Delphi's FormatFloat: up to three ";"-separated sections (positive;negative;zero; a missing
// or empty negative or zero section falls back to the first, which then shows a '-' for
// negative values), "0" and "#" digit places, "." decimal point (the first one counts), ","
// anywhere for thousands separators, "E+" "E-" "e+" "e-" with up to four "0" for scientific
// notation, text in '...' or "..." copied, other characters copied. The value is rounded to
// the decimals of the section (18 significant digits, half away from zero); a value that
// rounds to zero takes the zero section, without a sign. An empty format or first section,
// and a value of more than 18 integer digits outside scientific notation, give FloatToStr's text.
std::string FormatFloat(std::string_view format, long double value);
std::string FormatFloat(std::string_view format, long double value, const TFormatSettings& settings);

// General format with 15 significant digits: fixed notation while the decimal exponent lies in
// -4..14, else scientific without '+' ("1,5", "0,0001", "1E-5", "1E15", "1,23456789012346E17").
std::string FloatToStr(long double value);
std::string FloatToStr(long double value, const TFormatSettings& settings);

// The exact value in general format ("1234,5", "0", "-0,0001").
std::string CurrToStr(Currency value);
std::string CurrToStr(Currency value, const TFormatSettings& settings);

std::string IntToStr(std::int64_t value);
// Upper-case hexadecimal with at least `digits` digits; negative values as 64-bit two's
// complement.
std::string IntToHex(std::int64_t value, int digits);

// Reads an integer as Delphi's Val does: leading blanks allowed (trailing ones are not),
// optional sign, decimal digits or "$"/"0x"/"0X" and hexadecimal digits. Decimal values out of
// range are errors; hexadecimal ones may use every bit ("$FFFFFFFF" is -1 for int).
// Throws EConvertError "'<text>' is not a valid integer value".
int StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);
int StrToIntDef(std::string_view text, int fallback);
bool TryStrToInt(std::string_view text, int& result);
bool TryStrToInt64(std::string_view text, std::int64_t& result);

// Reads a number with the settings' decimal separator: blanks around it allowed, optional
// sign, digits with at most one decimal separator, optional exponent ("E"/"e", optional sign,
// digits); no thousands separators. Values beyond the Extended range are errors. Throws
// EConvertError "'<text>' is not a valid floating point value".
long double StrToFloat(std::string_view text);
long double StrToFloat(std::string_view text, const TFormatSettings& settings);
bool TryStrToFloat(std::string_view text, long double& result);
bool TryStrToFloat(std::string_view text, long double& result, const TFormatSettings& settings);

}  // namespace dz
