#include "util/AmountInWords.h"

#include <array>
#include <cmath>
#include <string_view>

#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

using Words = std::array<std::string_view, 10>;

constexpr Words kUnits = {""_cp,      "один "_cp,  "два "_cp,  "три "_cp,    "четыре "_cp,
                          "пять "_cp, "шесть "_cp, "семь "_cp, "восемь "_cp, "девять "_cp};
constexpr Words kTeens = {""_cp,
                          "одиннадцать "_cp,
                          "двенадцать "_cp,
                          "тринадцать "_cp,
                          "четырнадцать "_cp,
                          "пятнадцать "_cp,
                          "шестнадцать "_cp,
                          "семнадцать "_cp,
                          "восемнадцать "_cp,
                          "девятнадцать "_cp};
constexpr Words kTens = {""_cp,           "десять "_cp,     "двадцать "_cp,  "тридцать "_cp,    "сорок "_cp,
                         "пятьдесят "_cp, "шестьдесят "_cp, "семьдесят "_cp, "восемьдесят "_cp, "девяносто "_cp};
constexpr Words kHundreds = {""_cp,         "сто "_cp,      "двести "_cp,  "триста "_cp,    "четыреста "_cp,
                             "пятьсот "_cp, "шестьсот "_cp, "семьсот "_cp, "восемьсот "_cp, "девятьсот "_cp};

// The three forms of a counted word: for 1, for 2..4, for the rest.
using Forms = std::array<std::string_view, 3>;
constexpr Forms kRubles = {"рубль "_cp, "рубля "_cp, "рублей "_cp};
constexpr Forms kThousands = {"тысяча "_cp, "тысячи "_cp, "тысяч "_cp};
constexpr Forms kMillions = {"миллион "_cp, "миллиона "_cp, "миллионов "_cp};
constexpr Forms kKopecks = {"копейка "_cp, "копейки "_cp, "копеек "_cp};

constexpr std::string_view kZero = "ноль "_cp;
constexpr std::string_view kFeminineOne = "одна "_cp;
constexpr std::string_view kFeminineTwo = "две "_cp;
constexpr std::string_view kOverflow = "*************************";

// The longest text spelled: hundreds of millions, "999999999.99".
constexpr std::size_t kMaxLength = 12;

// The form for a units digit, given the tens digit before it (-1 when there is none).
std::string_view CountedWord(const Forms& forms, int units, int tens) {
  if (tens != 1 && units == 1) return forms[0];
  if (tens != 1 && units >= 2 && units <= 4) return forms[1];
  return forms[2];
}

// The amount as digits with exactly two decimals; the decimal separator is not read.
std::string FixedText(long double value) {
  TFormatSettings settings = SystemFormatSettings();
  settings.DecimalSeparator = '.';
  return Format("%.2f", {std::fabs(value)}, settings);
}

// Whether the text is digits, the point and two digits. Values too large for fixed notation
// come out in scientific form ("1E25") and must not be read as an amount.
bool IsPlainAmount(std::string_view text) {
  if (text.size() < 4 || text[text.size() - 3] != '.') return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (i != text.size() - 3 && (text[i] < '0' || text[i] > '9')) return false;
  return true;
}

}  // namespace

std::string AmountInWords(long double value) {
  if (!std::isfinite(value)) return std::string(kOverflow);
  const std::string text = FixedText(value);
  if (text.size() > kMaxLength || !IsPlainAmount(text)) return std::string(kOverflow);

  const int length = static_cast<int>(text.size());
  // Digit at position k counted from the right (1 = kopeck units), -1 beyond the text.
  const auto digit = [&](int k) { return k <= length ? text[length - k] - '0' : -1; };

  std::string out;
  for (int k = length; k >= 1; --k) {
    const int d = digit(k);
    switch (k) {
      case 12:
      case 9:
      case 6:
        out += kHundreds[d];
        break;
      case 11:
      case 8:
      case 5:
        out += (d == 1 && digit(k - 1) != 0) ? kTeens[digit(k - 1)] : kTens[d];
        break;
      case 10:
      case 7:
      case 4: {
        const int tens = digit(k + 1);
        if (tens != 1) {
          if (k == 7 && d == 1)
            out += kFeminineOne;
          else if (k == 7 && d == 2)
            out += kFeminineTwo;
          else
            out += kUnits[d];
        }
        if (k == 4) {
          if (out.empty()) out += kZero;
          out += CountedWord(kRubles, d, tens);
        } else if (k == 7) {
          if (d != 0 || tens > 0 || digit(9) > 0) out += CountedWord(kThousands, d, tens);
        } else {
          out += CountedWord(kMillions, d, tens);
        }
        break;
      }
      case 3:
        break;  // the decimal separator
      case 2:
        out.append(text, length - 2, 2).append(" ");
        break;
      case 1:
        out += CountedWord(kKopecks, d, digit(2));
        break;
    }
  }
  out[0] = AnsiUpperChar(out[0]);
  return out;
}

}  // namespace dz
