#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "runtime/FloatText.h"

namespace dz {
namespace {

std::string Describe(const FloatDecimal& d) {
  return std::string(d.negative ? "-" : "+") + "0." + std::string(d.digits, static_cast<std::size_t>(d.count)) + "e" +
         std::to_string(d.exponent);
}

// The fixed-point shortcut of FloatToDecimal must give what the 18-digit route gives.
TEST(FloatToDecimal, ShortcutAgreesWithThe18DigitRoute) {
  std::mt19937_64 random(20261212);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-6, 17);
  std::uniform_int_distribution<int> cents(-2000000, 2000000);
  for (int i = 0; i < 40000; ++i) {
    // Random magnitudes, and amounts near the halves of cents that money columns produce.
    const double value = i % 2 == 0 ? mantissa(random) * std::pow(10.0, scale(random))
                                    : (cents(random) + 0.5) / 100.0 + (i % 3 - 1) * 1e-12;
    for (int decimals = 0; decimals <= 4; ++decimals) {
      const int precision = i % 5 == 4 ? 1 + i % 17 : 18;
      const FloatDecimal fast = FloatToDecimal(value, precision, decimals);
      const FloatDecimal slow = FloatToDecimalBy18Digits(value, precision, decimals);
      ASSERT_EQ(Describe(fast), Describe(slow)) << "value " << value << " decimals " << decimals;
    }
  }
}

// The edges of the shortcut's integer arithmetic: zeros, subnormals, whole numbers at and past
// 2^53, the largest wholes it takes and the first it leaves, halves, and fewer digits asked.
TEST(FloatToDecimal, ShortcutAgreesAtItsEdges) {
  const double values[] = {0.0,
                           -0.0,
                           5e-324,
                           -2.2250738585072014e-308,
                           1e-20,
                           0.5,
                           -2.5,
                           0.005,
                           0.00005,
                           1.0,
                           123.0,
                           9007199254740992.0,
                           9007199254740994.0,
                           999999999999.9999,
                           9999999999999998.0,
                           1e16,
                           1e17,
                           4503599627370495.5,
                           0.49999999999999994,
                           1e300};
  // Extended values: more bits than a double has, and magnitudes a double cannot hold.
  std::vector<long double> all(std::begin(values), std::end(values));
  for (const long double extended : {2.675L, -0.125L, 1.0L / 3, 0.5L + 0x1p-60L, 1e-4000L, -1e-4940L, 1e4000L, 0x1p70L,
                                     999.995L, 4503599627370495.5L})
    all.push_back(extended);
  for (const long double value : all) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      for (const int precision : {1, 2, 5, 15, 18}) {
        ASSERT_EQ(Describe(FloatToDecimal(value, precision, decimals)),
                  Describe(FloatToDecimalBy18Digits(value, precision, decimals)))
            << "value " << value << " decimals " << decimals << " precision " << precision;
      }
    }
  }
}

// Fixed and number layouts are laid out straight from the shortcut's integer: the text must be
// what the digits of the 18-digit route give, with and without thousands separators.
TEST(FloatToDecimal, FixedLayoutsAgreeWithThe18DigitRoute) {
  TFormatSettings grouped = RussianFormatSettings();
  TFormatSettings plain = grouped;
  plain.ThousandSeparator = '\0';
  std::mt19937_64 random(20261213);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-6, 19);
  std::vector<double> values = {0.0, -0.0, -0.004, 0.005, 999.995, -999999.996, 9999999999999998.0, 1e17, 5e-324};
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, scale(random)));
  for (const double value : values) {
    for (const TFloatFormat format : {TFloatFormat::ffFixed, TFloatFormat::ffNumber}) {
      for (const TFormatSettings* settings : {&grouped, &plain}) {
        for (int decimals = 0; decimals <= 5; ++decimals) {
          for (const int precision : {2, 7, 15, 18}) {
            std::string fast;
            AppendFloatText(fast, value, format, precision, decimals, *settings);
            std::string slow;
            AppendDecimalText(slow, FloatToDecimalBy18Digits(value, precision, decimals), format, precision, decimals,
                              *settings);
            ASSERT_EQ(fast, slow) << "value " << value << " decimals " << decimals << " precision " << precision;
          }
        }
      }
    }
  }
}

TEST(FloatToDecimal, RoundsThe18DigitsHalfAwayFromZero) {
  const FloatDecimal tie = FloatToDecimal(0.125, 18, 2);
  EXPECT_EQ(Describe(tie), "+0.13e0");
  const FloatDecimal carry = FloatToDecimal(-9.995, 18, 2);  // the double is 9.99499999999999957...
  EXPECT_EQ(Describe(carry), "-0.999e1");
  const FloatDecimal up = FloatToDecimal(-9.9951, 18, 2);
  EXPECT_EQ(Describe(up), "-0.1e2");
  EXPECT_EQ(Describe(FloatToDecimal(0.004, 18, 2)), "+0.e0");
  EXPECT_EQ(Describe(FloatToDecimal(0.05, 18, 0)), "+0.e0");
  EXPECT_EQ(Describe(FloatToDecimal(0.5, 18, 0)), "+0.1e1");
  EXPECT_EQ(Describe(FloatToDecimal(123456.789, 4, 9999)), "+0.1235e6");
  EXPECT_EQ(Describe(CurrencyToDecimal(Currency::FromScaled(-12350), 19, 2)), "-0.124e1");
  EXPECT_EQ(Describe(CurrencyToDecimal(Currency::FromScaled(-49), 19, 2)), "+0.e0");
}

}  // namespace
}  // namespace dz
