// Reading back the numbers a rendered table shows, as a column sum does.
#include "runtime/ShownNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace dz {
namespace {

TFormatSettings ReportSettings() {
  TFormatSettings settings;
  settings.DecimalSeparator = ',';
  settings.ThousandSeparator = ' ';
  return settings;
}

TEST(ReadShownNumber, ReadsWhatACellShowsAndRefusesTheRest) {
  const struct {
    std::string_view text;
    bool read;
    double value;
    int precision;
  } cases[] = {
      {"1 234,56", true, 1234.56, 2},
      {"  -5  ", true, -5, 0},
      {"12,5 руб.", true, 12.5, 1},
      {"0,005", true, 0.005, 3},
      {"1 000 000", true, 1e6, 0},
      {"12345678901234567890", true, 12345678901234567890.0, 0},  // past the fast reading
      {"#Summa", false, 0, 0},                                    // a variable left unset
      {"abc", false, 0, 0},
      {"", false, 0, 0},
      {"1,2,3", false, 0, 0},
      {"--", false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -1;
    int precision = -1;
    ASSERT_EQ(ReadShownNumber(c.text, ReportSettings(), value, precision), c.read);
    if (!c.read) continue;
    EXPECT_DOUBLE_EQ(value, c.value);
    EXPECT_EQ(precision, c.precision);
  }
}

// The fast reading agrees with the general one on every text it takes, and leaves to it the
// texts it cannot read exactly.
TEST(ReadPlainDecimal, TakesPlainDecimalsOnlyAndRoundsThemCorrectly) {
  const struct {
    std::string_view text;
    char refused;
    bool read;
    long double value;
    int decimals;
  } cases[] = {
      {"0,1", '\0', true, 0.1L, 1},
      {"-1234,5678", '\0', true, -1234.5678L, 4},
      {"1234567890123456789", '\0', true, 1234567890123456789.0L, 0},
      {"12345678901234567890", '\0', false, 0, 0},  // 20 digits
      {"1,", '\0', false, 0, 0},
      {",5", '\0', false, 0, 0},
      {"1.5", '\0', false, 0, 0},
      {"+1", '\0', false, 0, 0},
      {"1,5", ',', false, 0, 0},  // the thousands separator is the decimal one: ambiguous
      {"1,5", ' ', true, 1.5L, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    long double value = -1;
    int decimals = -1;
    ASSERT_EQ(ReadPlainDecimal(c.text, ',', c.refused, value, decimals), c.read);
    // The reading rounded to double is the extended one rounded to double.
    double rounded = -1;
    int roundedDecimals = -1;
    ASSERT_EQ(ReadPlainDecimal(c.text, ',', c.refused, rounded, roundedDecimals), c.read);
    if (!c.read) continue;
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(decimals, c.decimals);
    EXPECT_EQ(rounded, static_cast<double>(c.value));
    EXPECT_EQ(roundedDecimals, c.decimals);
  }
}

}  // namespace
}  // namespace dz
