#include "reports/shift/Density20.h"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(Density20, TheTableRisesFromItsFirstToItsLastEntry) {
  EXPECT_DOUBLE_EQ(Density20TableEntry(0), 0);
  EXPECT_DOUBLE_EQ(Density20TableEntry(1), 0.6900);
  EXPECT_DOUBLE_EQ(Density20TableEntry(2), 0.6909);
  EXPECT_DOUBLE_EQ(Density20TableEntry(3), 0.6918);
  EXPECT_DOUBLE_EQ(Density20TableEntry(440), 0.9955);
  for (int i = 2; i <= 440; ++i) {
    const double step = Density20TableEntry(i) - Density20TableEntry(i - 1);
    EXPECT_GE(step, 0.0001 - 1e-12) << i;
    EXPECT_LE(step, 0.0017 + 1e-12) << i;
  }
}

TEST(Density20, AtTwentyDegreesTheDensityItself) {
  for (const double d : {0.7000, 0.7473, 0.8400, 0.9000}) EXPECT_NEAR(Density20(d, 20), d, 1e-12) << d;
}

TEST(Density20, WarmerFuelIsDenserAtTwentyAndColderLighter) {
  EXPECT_GT(Density20(0.7470, 30), 0.7470);
  EXPECT_LT(Density20(0.7470, 10), 0.7470);
  // About 0.0008 kg/l per degree for petrol of this density.
  EXPECT_NEAR(Density20(0.7470, 10), 0.7470 - 10 * 0.00083, 0.0003);
}

TEST(Density20, OutsideTheTableTheDensityIsKept) {
  const struct {
    double d, t;
  } cases[] = {{0.6500, 20}, {0.6500, 35}, {0.6905, 10}, {0.9950, 40}, {1.2000, 25}, {0.8000, -500}, {0.8, 900}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Density20(c.d, c.t), c.d) << c.d << " at " << c.t;
}

}  // namespace
}  // namespace dz
