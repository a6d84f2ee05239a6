// Delphi's FormatFloat (FloatToTextFmt), FloatToStr and CurrToStr.
#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/FloatText.h"
#include "runtime/Format.h"

namespace dz {
namespace {

constexpr int kMaxPrecision = 18;
constexpr int kMaxExponentZeros = 4;

// One ";"-separated section of a FormatFloat format, scanned for its digit places.
struct SectionLayout {
  int digitCount = 0;     // '0' and '#' places
  int decimalIndex = -1;  // places before the first '.'
  int firstZero = -1;     // place index of the first '0' (-1: none)
  int lastZero = -1;      // place index of the last '0' (-1: none)
  bool thousands = false;
  bool scientific = false;
};

// Index just past a quoted text starting at `i` (the quote itself); the end when unclosed.
std::size_t SkipQuoted(std::string_view s, std::size_t i) {
  const std::size_t close = s.find(s[i], i + 1);
  return close == std::string_view::npos ? s.size() : close + 1;
}

// Whether s[i] is 'E'/'e' followed by a sign: the start of an exponent.
bool IsExponentAt(std::string_view s, std::size_t i) {
  return (s[i] == 'E' || s[i] == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-');
}

// Up to three sections; a fourth and later ones are ignored.
std::array<std::string_view, 3> SplitSections(std::string_view format, int& count) {
  std::array<std::string_view, 3> sections{};
  count = 0;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < format.size() && count < 3) {
    const char c = format[i];
    if (c == '"' || c == '\'') {
      i = SkipQuoted(format, i);
    } else if (c == ';') {
      sections[count++] = format.substr(start, i - start);
      start = ++i;
    } else {
      ++i;
    }
  }
  if (count < 3) sections[count++] = format.substr(start, std::min(i, format.size()) - start);
  return sections;
}

SectionLayout ScanSection(std::string_view section) {
  SectionLayout layout;
  for (std::size_t i = 0; i < section.size();) {
    const char c = section[i];
    if (c == '"' || c == '\'') {
      i = SkipQuoted(section, i);
      continue;
    }
    if (c == '0' || c == '#') {
      if (c == '0') {
        if (layout.firstZero < 0) layout.firstZero = layout.digitCount;
        layout.lastZero = layout.digitCount;
      }
      ++layout.digitCount;
    } else if (c == '.') {
      if (layout.decimalIndex < 0) layout.decimalIndex = layout.digitCount;
    } else if (c == ',') {
      layout.thousands = true;  // wherever it stands
    } else if (IsExponentAt(section, i)) {
      layout.scientific = true;
      i += 2;
      for (int zeros = 0; zeros < kMaxExponentZeros && i < section.size() && section[i] == '0'; ++zeros) ++i;
      continue;
    }
    ++i;
  }
  if (layout.decimalIndex < 0) layout.decimalIndex = layout.digitCount;
  return layout;
}

// Writes one section for the rounded decimal `d`.
class SectionWriter {
 public:
  SectionWriter(std::string& out, const SectionLayout& layout, const FloatDecimal& d, const TFormatSettings& s)
      : out_(out), layout_(layout), d_(d), s_(s) {
    if (layout.scientific) {
      intDigits_ = d.count == 0 ? 0 : layout.decimalIndex;
      exponent_ = d.count == 0 ? 0 : d.exponent - layout.decimalIndex;
    } else {
      intDigits_ = std::max(d.exponent, 0);
    }
    const int mandatoryInt =
        layout.firstZero >= 0 && layout.firstZero < layout.decimalIndex ? layout.decimalIndex - layout.firstZero : 0;
    shownInt_ = std::max(intDigits_, mandatoryInt);
    // Digit string index of the first decimal digit.
    firstDecimal_ = layout.scientific ? layout.decimalIndex : d.exponent;
    const int decimalsInValue = std::max(d.count - firstDecimal_, 0);
    const int mandatoryDecimals =
        layout.lastZero >= layout.decimalIndex ? layout.lastZero - layout.decimalIndex + 1 : 0;
    shownDecimals_ = std::max(decimalsInValue, mandatoryDecimals);
  }

  void Write(std::string_view section) {
    int place = 0;
    bool pointSeen = false;
    for (std::size_t i = 0; i < section.size();) {
      const char c = section[i];
      if (c == '"' || c == '\'') {
        const std::size_t close = section.find(c, i + 1);
        const std::size_t textEnd = close == std::string_view::npos ? section.size() : close;
        out_.append(section.substr(i + 1, textEnd - i - 1));
        i = textEnd + 1;
        continue;
      }
      if (c == '0' || c == '#') {
        if (place < layout_.decimalIndex)
          WriteIntegerPlace(place);
        else
          WriteDecimalPlace(place - layout_.decimalIndex);
        ++place;
      } else if (c == '.') {
        if (!pointSeen && shownDecimals_ > 0) out_ += s_.DecimalSeparator;
        pointSeen = true;
      } else if (c == ',') {
        // Only switches thousands separators on.
      } else if (IsExponentAt(section, i)) {
        i = WriteExponent(section, i);
        continue;
      } else {
        out_ += c;
      }
      ++i;
    }
  }

 private:
  // Integer digit `p` (0 = leftmost of the shown integer digits), leading zeros included.
  char IntegerDigit(int p) const {
    const int leadingZeros = shownInt_ - intDigits_;
    return p < leadingZeros ? '0' : d_.DigitAt(p - leadingZeros);
  }

  void WriteIntegerDigit(int p) {
    out_ += IntegerDigit(p);
    const int remaining = shownInt_ - 1 - p;
    if (layout_.thousands && !layout_.scientific && s_.ThousandSeparator != '\0' && remaining > 0 && remaining % 3 == 0)
      out_ += s_.ThousandSeparator;
  }

  // The integer places take the shown digits right-aligned; digits beyond the places come out
  // at the first place.
  void WriteIntegerPlace(int place) {
    const int offset = shownInt_ - layout_.decimalIndex;
    const int last = place + offset;
    const int first = place == 0 ? 0 : last;
    for (int p = std::max(first, 0); p <= last; ++p) WriteIntegerDigit(p);
  }

  void WriteDecimalPlace(int j) {
    if (j < shownDecimals_) out_ += d_.DigitAt(firstDecimal_ + j);
  }

  std::size_t WriteExponent(std::string_view section, std::size_t i) {
    out_ += section[i];
    const bool plus = section[i + 1] == '+';
    i += 2;
    int zeros = 0;
    while (zeros < kMaxExponentZeros && i < section.size() && section[i] == '0') {
      ++zeros;
      ++i;
    }
    AppendExponentValue(out_, exponent_, plus, zeros);
    return i;
  }

  std::string& out_;
  const SectionLayout& layout_;
  const FloatDecimal& d_;
  const TFormatSettings& s_;
  int intDigits_ = 0;
  int shownInt_ = 0;
  int firstDecimal_ = 0;
  int shownDecimals_ = 0;
  int exponent_ = 0;
};

FloatDecimal RoundForSection(long double value, const SectionLayout& layout) {
  if (layout.scientific) return FloatToDecimal(value, std::clamp(layout.digitCount, 1, kMaxPrecision), 9999);
  return FloatToDecimal(value, kMaxPrecision, layout.digitCount - layout.decimalIndex);
}

void AppendGeneral15(std::string& out, long double value, const TFormatSettings& settings) {
  AppendFloatText(out, value, TFloatFormat::ffGeneral, 15, 0, settings);
}

}  // namespace

std::string FormatFloat(std::string_view format, long double value) {
  return FormatFloat(format, value, SystemFormatSettings());
}

std::string FormatFloat(std::string_view format, long double value, const TFormatSettings& settings) {
  std::string out;
  int count = 0;
  const auto sections = SplitSections(format, count);
  if (sections[0].empty() || !std::isfinite(value)) {
    AppendGeneral15(out, value, settings);
    return out;
  }
  // 0: positive, 1: negative, 2: zero; an absent or empty section means the first.
  int index = value > 0 ? 0 : value < 0 ? 1 : 2;
  if (index >= count || sections[index].empty()) index = 0;
  SectionLayout layout = ScanSection(sections[index]);
  FloatDecimal d = RoundForSection(value, layout);
  if (d.count == 0 && value != 0) {  // rounded to zero: the zero section, unsigned
    index = count > 2 && !sections[2].empty() ? 2 : 0;
    layout = ScanSection(sections[index]);
    d = RoundForSection(0, layout);
  }
  if (!layout.scientific && d.exponent > kMaxPrecision) {
    AppendGeneral15(out, value, settings);
    return out;
  }
  if (index == 0 && d.negative) out += '-';
  SectionWriter(out, layout, d, settings).Write(sections[index]);
  return out;
}

std::string FloatToStr(long double value) { return FloatToStr(value, SystemFormatSettings()); }

std::string FloatToStr(long double value, const TFormatSettings& settings) {
  std::string out;
  AppendGeneral15(out, value, settings);
  return out;
}

std::string CurrToStr(Currency value) { return CurrToStr(value, SystemFormatSettings()); }

std::string CurrToStr(Currency value, const TFormatSettings& settings) {
  std::string out;
  AppendCurrencyText(out, value, TFloatFormat::ffGeneral, 19, 0, settings);
  return out;
}

}  // namespace dz
