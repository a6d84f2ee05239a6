#include "runtime/ShownNumber.h"

#include <cstdint>
#include <string>

#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

// The digits after the decimal separator of a number's text.
int DecimalsShown(std::string_view number, char separator) {
  const std::size_t at = number.find(separator);
  return at == std::string_view::npos ? 0 : static_cast<int>(number.size() - at - 1);
}

// The digits as an integer divided by a power of ten, both exact in long double, give the one
// correctly rounded quotient that parsing the text gives.
template <class Real>
bool ReadPlainDecimalAs(std::string_view text, char separator, char refused, Real& value, int& decimals) {
  // A refused character other than a digit, the sign or the separator fails the reading below.
  if (refused != '\0' && ((refused >= '0' && refused <= '9') || refused == '-' || refused == separator) &&
      text.find(refused) != std::string_view::npos)
    return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  const auto readDigits = [&] {
    const char* const first = p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    return static_cast<int>(p - first);
  };
  const int whole = readDigits();
  if (whole == 0) return false;
  int fraction = 0;
  if (p != end) {
    if (*p != separator) return false;
    ++p;
    fraction = readDigits();
    if (fraction == 0 || p != end) return false;
  }
  if (whole + fraction > 19) return false;
  // Every power up to 10^19 is exact in long double.
  static constexpr long double kScales[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                            1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
  const long double magnitude = static_cast<long double>(digits) / kScales[fraction];
  value = static_cast<Real>(negative ? -magnitude : magnitude);
  decimals = fraction;
  return true;
}

}  // namespace

bool ReadPlainDecimal(std::string_view text, char separator, char refused, long double& value, int& decimals) {
  return ReadPlainDecimalAs(text, separator, refused, value, decimals);
}

bool ReadPlainDecimal(std::string_view text, char separator, char refused, double& value, int& decimals) {
  return ReadPlainDecimalAs(text, separator, refused, value, decimals);
}

bool ReadShownNumber(std::string_view text, const TFormatSettings& settings, double& value, int& precision) {
  if (text.find('#') != std::string_view::npos) return false;
  std::string normal(Trim(text));
  if (settings.ThousandSeparator != '\0') std::erase(normal, settings.ThousandSeparator);
  const std::string_view trimmed = Trim(normal);
  std::size_t run = 0;
  while (run < trimmed.size() && ((trimmed[run] >= '0' && trimmed[run] <= '9') || trimmed[run] == '-' ||
                                  trimmed[run] == settings.DecimalSeparator))
    ++run;
  const std::string_view number = trimmed.substr(0, run);
  long double parsed = 0;
  int decimals = 0;
  if (number.empty() || !(ReadPlainDecimal(number, settings.DecimalSeparator, '\0', parsed, decimals) ||
                          TryStrToFloat(number, parsed, settings)))
    return false;
  value = static_cast<double>(parsed);
  precision = DecimalsShown(number, settings.DecimalSeparator);
  return true;
}

}  // namespace dz
