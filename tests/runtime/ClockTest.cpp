#include "runtime/Clock.h"

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

namespace dz {
namespace {

TEST(ReadLocalClock, DezedazaNowFixesThePresent) {
  test::ScopedEnv now("DEZEDAZA_NOW", "2024-03-05 14:07:09.250");
  const LocalClockReading r = ReadLocalClock();
  EXPECT_EQ(r.year, 2024);
  EXPECT_EQ(r.month, 3);
  EXPECT_EQ(r.day, 5);
  EXPECT_EQ(r.hour, 14);
  EXPECT_EQ(r.minute, 7);
  EXPECT_EQ(r.second, 9);
  EXPECT_EQ(r.millisecond, 250);
}

TEST(ReadLocalClock, AnInvalidDezedazaNowIsIgnored) {
  for (const char* bad : {"yesterday", "2024-13-01", "2024-03-05 25:00:00"}) {
    test::ScopedEnv now("DEZEDAZA_NOW", bad);
    EXPECT_GE(ReadLocalClock().year, 2024) << bad;
  }
}

}  // namespace
}  // namespace dz
