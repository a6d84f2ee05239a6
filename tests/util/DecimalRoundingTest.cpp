#include "util/DecimalRounding.h"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(RoundN, RoundsHalfUpWithATolerance) {
  struct Case {
    int n;
    double x;  // doubles, as the reports hand them over
    double expected;
  } cases[] = {
      {2, 1.005, 1.01},   {2, 1.004, 1.00},           {0, 2.5, 3},    {2, 2.675, 2.68},     {0, 2.4999, 2},
      {3, 0.0005, 0.001}, {2, 123456.785, 123456.79}, {1, 0.05, 0.1}, {4, 1.23455, 1.2346}, {0, 0, 0},
      {2, 0.0049, 0},     {2, 99.995, 100.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(static_cast<double>(RoundN(static_cast<std::int8_t>(c.n), c.x)), c.expected)
        << "RoundN(" << c.n << ", " << c.x << ")";
}

TEST(RoundN, NegativeValuesRoundByMagnitude) {
  EXPECT_DOUBLE_EQ(static_cast<double>(RoundN(0, -2.3)), -2);
  EXPECT_DOUBLE_EQ(static_cast<double>(RoundN(0, -2.5)), -3);
  EXPECT_DOUBLE_EQ(static_cast<double>(RoundN(2, -1.005)), -1.01);
  EXPECT_DOUBLE_EQ(static_cast<double>(RoundN(2, -0.004)), 0);
}

}  // namespace
}  // namespace dz
