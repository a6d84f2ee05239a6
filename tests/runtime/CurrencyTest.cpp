#include "runtime/Currency.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/Exceptions.h"

namespace dz {
namespace {

struct ExtendedCase {
  long double value;
  std::int64_t scaled;
  const char* why;
};

// The value is multiplied by 10000 in extended precision and that product is rounded half to
// even. A half at the fourth decimal survives only when the product is exactly k + 0.5: the
// long double literals below land exactly on the half; the doubles that print as the same
// decimals lie a little above or below it, and that decides.
TEST(CurrencyFromExtended, RoundsTheScaledProductHalfToEven) {
  const ExtendedCase cases[] = {
      {0.00005L, 0, "product exactly 0.5: to even 0"},
      {0.00015L, 2, "product exactly 1.5: to even 2"},
      {0.00025L, 2, "product exactly 2.5: to even 2"},
      {0.00035L, 4, "product exactly 3.5: to even 4"},
      {-0.00025L, -2, "negative half: to even -2"},
      {1.00005L, 10000, "product exactly 10000.5: to even 10000"},
      {1.00015L, 10002, "product exactly 10001.5: to even 10002"},
      {0.00005, 1, "the double is 0.0000500000000000000024: product above 0.5"},
      {0.00015, 1, "the double is 0.000149999999999999987: product below 1.5"},
      {0.00025, 3, "the double is 0.000250000000000000005: product above 2.5"},
      {0.00035, 3, "the double is 0.000349999999999999996: product below 3.5"},
      {-0.00005, -1, "the double is -0.0000500000000000000024: product below -0.5"},
      {1.23445, 12345, "the double is 1.234450000000000047: product above 12344.5"},
      {123.45675, 1234567, "the double is 123.456749999999999995: product below 1234567.5"},
      {0.1, 1000, "0.1 is not exact but its product rounds to 1000"},
      {4.99999e-5, 0, "below half"},
      {-1.5, -15000, "exact"},
      {922337203685477.5807L, std::numeric_limits<std::int64_t>::max(), "largest currency"},
      {-922337203685477.5808L, std::numeric_limits<std::int64_t>::min(), "smallest currency"},
  };
  for (const ExtendedCase& c : cases) {
    EXPECT_EQ(Currency::FromExtended(c.value).Scaled(), c.scaled) << c.why;
  }
}

TEST(CurrencyFromExtended, RejectsValuesOutsideTheRangeAndNonFiniteValues) {
  const long double bad[] = {922337203685477.5808L,
                             -922337203685477.5809L,
                             1e30L,
                             -1e30L,
                             std::numeric_limits<long double>::infinity(),
                             std::numeric_limits<long double>::quiet_NaN()};
  for (long double value : bad) {
    EXPECT_THROW(Currency::FromExtended(value), EConvertError) << static_cast<double>(value);
  }
}

TEST(CurrencyFromInteger, ScalesExactlyAndChecksTheRange) {
  EXPECT_EQ(Currency::FromInteger(-42).Scaled(), -420000);
  EXPECT_EQ(Currency::FromInteger(922337203685477).Scaled(), 9223372036854770000);
  EXPECT_THROW(Currency::FromInteger(922337203685478), EIntOverflow);
  EXPECT_THROW(Currency::FromInteger(std::numeric_limits<std::int64_t>::min()), EIntOverflow);
}

TEST(CurrencyArithmetic, AdditionAndSubtractionAreExact) {
  // 0.1 added ten thousand times is exactly 1000, where doubles drift.
  Currency sum;
  const Currency tenth = Currency::FromScaled(1000);
  for (int i = 0; i < 10000; ++i) sum += tenth;
  EXPECT_EQ(sum.Scaled(), 10000000);
  EXPECT_EQ((Currency::FromScaled(3) - Currency::FromScaled(10)).Scaled(), -7);
  EXPECT_EQ((-Currency::FromScaled(5)).Scaled(), -5);
}

TEST(CurrencyArithmetic, OverflowRaisesInsteadOfWrapping) {
  const Currency max = Currency::FromScaled(std::numeric_limits<std::int64_t>::max());
  const Currency min = Currency::FromScaled(std::numeric_limits<std::int64_t>::min());
  const Currency tick = Currency::FromScaled(1);
  EXPECT_THROW(max + tick, EIntOverflow);
  EXPECT_THROW(min - tick, EIntOverflow);
  EXPECT_THROW(-min, EIntOverflow);
  EXPECT_EQ((max - max).Scaled(), 0);
}

struct ProductCase {
  std::int64_t left, right, scaled;
};

TEST(CurrencyArithmetic, ProductsRoundHalfToEvenAtTheFourthDecimal) {
  const ProductCase cases[] = {
      {12345, 15000, 18518},              // 1.2345 * 1.5 = 1.85175 -> 1.8518 (even)
      {12345, 25000, 30862},              // 1.2345 * 2.5 = 3.08625 -> 3.0862 (even)
      {-12345, 15000, -18518},            // the sign does not change the rounding
      {1, 5000, 0},                       // 0.0001 * 0.5 = 0.00005 -> 0
      {3, 5000, 2},                       // 0.0003 * 0.5 = 0.00015 -> 0.0002
      {33333, 30000, 99999},              // exact
      {10000000, 10000000, 10000000000},  // 1000 * 1000
  };
  for (const ProductCase& c : cases) {
    EXPECT_EQ((Currency::FromScaled(c.left) * Currency::FromScaled(c.right)).Scaled(), c.scaled)
        << c.left << " * " << c.right;
  }
  EXPECT_EQ((Currency::FromScaled(5) * 0.5L).Scaled(), 2);  // 2.5 -> 2
  EXPECT_EQ((Currency::FromScaled(7) * 0.5L).Scaled(), 4);  // 3.5 -> 4
  EXPECT_EQ((Currency::FromScaled(12345) * 3.0L).Scaled(), 37035);
}

TEST(CurrencyArithmetic, QuotientsRoundAndZeroDivisorsRaise) {
  EXPECT_EQ((Currency::FromInteger(1) / Currency::FromInteger(3)).Scaled(), 3333);
  EXPECT_EQ((Currency::FromInteger(2) / Currency::FromInteger(3)).Scaled(), 6667);
  EXPECT_EQ((Currency::FromScaled(5) / 2.0L).Scaled(), 2);  // 0.00025 -> 0.0002 (even)
  EXPECT_EQ((Currency::FromScaled(-7) / 2.0L).Scaled(), -4);
  EXPECT_THROW(Currency::FromInteger(1) / Currency(), EZeroDivide);
  EXPECT_THROW(Currency::FromInteger(1) / 0.0L, EZeroDivide);
  EXPECT_THROW(Currency::FromInteger(900000000000000) * Currency::FromInteger(10), EConvertError);
}

TEST(CurrencyArithmetic, ComparesByValue) {
  EXPECT_LT(Currency::FromScaled(-1), Currency());
  EXPECT_EQ(Currency::FromExtended(1.5L), Currency::FromScaled(15000));
  EXPECT_DOUBLE_EQ(Currency::FromScaled(-12345).ToDouble(), -1.2345);
}

}  // namespace
}  // namespace dz
