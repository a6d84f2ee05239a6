// Delphi's Format: one pass over the format, each specifier converted straight into the result.
#include "runtime/Format.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "runtime/Exceptions.h"
#include "runtime/FloatText.h"

namespace dz {
namespace {

// Widths and precisions beyond this would only allocate; Delphi has no such limit.
constexpr int kMaxFieldNumber = 1 << 20;
// Delphi quotes at most this much of the failing specifier.
constexpr std::size_t kMaxQuotedSpecifier = 31;
constexpr int kDefaultFloatPrecision = 15;
constexpr int kDefaultFloatDecimals = 2;
constexpr int kMaxFloatPrecision = 18;

std::string_view QuotedSpecifier(std::string_view specifier) {
  return specifier.substr(0, std::min(specifier.size(), kMaxQuotedSpecifier));
}

[[noreturn]] void ThrowInvalid(std::string_view specifier) {
  std::string message = "Format '";
  message += QuotedSpecifier(specifier);
  message += "' invalid or incompatible with argument";
  throw EConvertError(std::move(message));
}

[[noreturn]] void ThrowMissing(std::string_view specifier) {
  std::string message = "No argument for format '";
  message += QuotedSpecifier(specifier);
  message += "'";
  throw EConvertError(std::move(message));
}

bool IsIntegerKind(FormatArg::Kind kind) {
  return kind == FormatArg::Kind::Integer || kind == FormatArg::Kind::Int64 || kind == FormatArg::Kind::UInt64;
}

// Appends `magnitude` in base 10 or 16 (upper case) with at least `minDigits` digits.
void AppendUnsigned(std::string& out, std::uint64_t magnitude, int base, int minDigits) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, magnitude, base);
  const auto n = static_cast<int>(result.ptr - digits);
  if (minDigits > n) out.append(static_cast<std::size_t>(minDigits - n), '0');
  for (const char* p = digits; p < result.ptr; ++p) out += (*p >= 'a' && *p <= 'f') ? static_cast<char>(*p - 32) : *p;
}

// The parser over one call: the format, the arguments and the running argument index.
class Formatter {
 public:
  // Appends to `out`.
  Formatter(std::string& out, std::string_view format, std::initializer_list<FormatArg> args,
            const TFormatSettings& settings)
      : format_(format), args_(args.begin()), argCount_(args.size()), settings_(settings), out_(out) {}

  void Run() {
    // Most results are short and stay in the string's own buffer; only a format that does not
    // fit there is worth reserving for.
    if (out_.size() + format_.size() > out_.capacity()) out_.reserve(out_.size() + format_.size() + 32);
    while (pos_ < format_.size()) {
      const std::size_t percent = format_.find('%', pos_);
      if (percent == std::string_view::npos) {
        out_.append(format_.substr(pos_));
        break;
      }
      out_.append(format_.substr(pos_, percent - pos_));
      pos_ = percent + 1;
      if (pos_ >= format_.size()) break;  // a lone '%' at the end is dropped
      if (format_[pos_] == '%') {
        out_ += '%';
        ++pos_;
        continue;
      }
      specStart_ = percent;
      if (!ConvertSpecifier()) break;  // the specifier ran into the end of the format
    }
  }

 private:
  struct Directive {
    bool left = false;
    int width = 0;
    int precision = -1;  // -1: none
    char type = 0;
  };

  std::string_view Specifier() const { return format_.substr(specStart_, pos_ - specStart_); }

  // The next character of the specifier into `c`; false at the end of the format.
  bool Next(char& c) {
    if (pos_ >= format_.size()) return false;
    c = format_[pos_++];
    return true;
  }

  // Digits or '*' starting at `c`, leaving the character after them in `c`.
  bool ReadNumber(char& c, int& value) {
    value = 0;
    if (c == '*') {
      value = StarArgument();
      return Next(c);
    }
    while (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      if (value > kMaxFieldNumber) ThrowInvalid(Specifier());
      if (!Next(c)) return false;
    }
    return true;
  }

  int StarArgument() {
    if (argIndex_ >= argCount_) ThrowMissing(Specifier());
    const FormatArg& arg = args_[argIndex_++];
    if (!IsIntegerKind(arg.kind())) ThrowInvalid(Specifier());
    std::int64_t value = arg.kind() == FormatArg::Kind::UInt64
                             ? static_cast<std::int64_t>(std::min<std::uint64_t>(arg.AsUInt64(), INT64_MAX))
                             : arg.AsInt64();
    if (value > kMaxFieldNumber) ThrowInvalid(Specifier());
    return value < 0 ? -1 : static_cast<int>(value);  // negative: none
  }

  // Parses the rest of a specifier (pos_ is after its '%') and converts its argument.
  bool ConvertSpecifier() {
    Directive directive;
    char c = 0;
    if (!Next(c)) return false;
    int number = 0;
    for (;;) {  // ["index:"] repeats, each time with its own '-'
      directive.left = c == '-';
      if (directive.left && !Next(c)) return false;
      if (!ReadNumber(c, number)) return false;
      if (c != ':') break;
      argIndex_ = static_cast<std::size_t>(std::max(number, 0));
      if (!Next(c)) return false;
    }
    directive.width = std::max(number, 0);
    if (c == '.') {
      if (!Next(c)) return false;
      if (!ReadNumber(c, directive.precision)) return false;
    }
    directive.type = c;
    Convert(directive);
    return true;
  }

  void Convert(const Directive& directive) {
    if (argIndex_ >= argCount_) ThrowMissing(Specifier());
    const FormatArg& arg = args_[argIndex_++];
    const std::size_t fieldStart = out_.size();
    switch (directive.type) {
      case 'd':
      case 'D':
      case 'u':
      case 'U':
      case 'x':
      case 'X':
        ConvertInteger(arg, directive);
        break;
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'n':
      case 'N':
      case 'm':
      case 'M':
        ConvertFloat(arg, directive);
        break;
      case 's':
      case 'S':
        ConvertString(arg, directive);
        break;
      case 'p':
      case 'P':
        if (arg.kind() != FormatArg::Kind::Pointer) ThrowInvalid(Specifier());
        AppendUnsigned(out_, reinterpret_cast<std::uintptr_t>(arg.AsPointer()), 16, 2 * sizeof(void*));
        break;
      default:
        ThrowInvalid(Specifier());
    }
    Pad(fieldStart, directive);
  }

  void ConvertInteger(const FormatArg& arg, const Directive& directive) {
    const char type = static_cast<char>(directive.type & ~0x20);
    std::uint64_t magnitude = 0;
    bool negative = false;
    switch (arg.kind()) {
      case FormatArg::Kind::Integer: {
        const std::int64_t v = arg.AsInt64();
        if (type == 'D') {
          negative = v < 0;
          magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        } else {
          magnitude = static_cast<std::uint32_t>(v);
        }
        break;
      }
      case FormatArg::Kind::Int64: {
        const std::int64_t v = arg.AsInt64();
        if (type == 'D') {
          negative = v < 0;
          magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        } else {
          magnitude = static_cast<std::uint64_t>(v);
        }
        break;
      }
      case FormatArg::Kind::UInt64:
        magnitude = arg.AsUInt64();
        break;
      default:
        ThrowInvalid(Specifier());
    }
    if (negative) out_ += '-';
    AppendUnsigned(out_, magnitude, type == 'X' ? 16 : 10, directive.precision);
  }

  void ConvertFloat(const FormatArg& arg, const Directive& directive) {
    const char type = static_cast<char>(directive.type & ~0x20);
    // Like FloatToText, which takes at most 18 digits and decimals.
    const bool hasPrecision = directive.precision >= 0;
    const int givenPrecision = std::min(directive.precision, kMaxFloatPrecision);
    TFloatFormat format = TFloatFormat::ffGeneral;
    int precision = kMaxFloatPrecision;
    int digits = 0;
    switch (type) {
      case 'E':
      case 'G':
        format = type == 'E' ? TFloatFormat::ffExponent : TFloatFormat::ffGeneral;
        precision = hasPrecision ? givenPrecision : kDefaultFloatPrecision;
        digits = 3;
        break;
      case 'F':
      case 'N':
        format = type == 'F' ? TFloatFormat::ffFixed : TFloatFormat::ffNumber;
        digits = hasPrecision ? givenPrecision : kDefaultFloatDecimals;
        break;
      default:  // 'M'
        format = TFloatFormat::ffCurrency;
        digits = hasPrecision ? givenPrecision : settings_.CurrencyDecimals;
        break;
    }
    if (arg.kind() == FormatArg::Kind::Extended) {
      AppendFloatText(out_, arg.AsExtended(), format, precision, digits, settings_);
    } else if (arg.kind() == FormatArg::Kind::Currency) {
      // A currency has up to 19 digits; only e and g limit them.
      if (format != TFloatFormat::ffExponent && format != TFloatFormat::ffGeneral) precision = 19;
      AppendCurrencyText(out_, arg.AsCurrency(), format, precision, digits, settings_);
    } else {
      ThrowInvalid(Specifier());
    }
  }

  void ConvertString(const FormatArg& arg, const Directive& directive) {
    std::string_view text;
    char ch = 0;
    if (arg.kind() == FormatArg::Kind::String) {
      text = arg.AsString();
    } else if (arg.kind() == FormatArg::Kind::Char) {
      ch = arg.AsChar();
      text = std::string_view(&ch, 1);
    } else {
      ThrowInvalid(Specifier());
    }
    if (directive.precision >= 0 && static_cast<std::size_t>(directive.precision) < text.size())
      text = text.substr(0, static_cast<std::size_t>(directive.precision));
    out_.append(text);
  }

  // Blanks up to the width: before the field, or after it for '-'.
  void Pad(std::size_t fieldStart, const Directive& directive) {
    const std::size_t length = out_.size() - fieldStart;
    const auto width = static_cast<std::size_t>(directive.width);
    if (length >= width) return;
    if (directive.left)
      out_.append(width - length, ' ');
    else
      out_.insert(fieldStart, width - length, ' ');
  }

  std::string_view format_;
  const FormatArg* args_;
  std::size_t argCount_;
  const TFormatSettings& settings_;
  std::size_t argIndex_ = 0;
  std::size_t pos_ = 0;
  std::size_t specStart_ = 0;
  std::string& out_;
};

}  // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Format(format, args, SystemFormatSettings());
}

void AppendFormat(std::string& out, std::string_view format, std::initializer_list<FormatArg> args,
                  const TFormatSettings& settings) {
  // The number formats of reports, "%.2n" and the like, go straight to the layout: what the
  // parser would do with them, without parsing them for every value.
  if (format.size() == 4 && format[0] == '%' && format[1] == '.' && format[2] >= '0' && format[2] <= '9' &&
      args.size() == 1 && args.begin()->kind() == FormatArg::Kind::Extended) {
    const char type = static_cast<char>(format[3] & ~0x20);
    if (type == 'F' || type == 'N') {
      AppendFloatText(out, args.begin()->AsExtended(), type == 'F' ? TFloatFormat::ffFixed : TFloatFormat::ffNumber,
                      kMaxFloatPrecision, format[2] - '0', settings);
      return;
    }
  }
  Formatter(out, format, args, settings).Run();
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args, const TFormatSettings& settings) {
  std::string out;
  AppendFormat(out, format, args, settings);
  return out;
}

}  // namespace dz
