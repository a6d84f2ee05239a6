#include "runtime/Clock.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "support/TempDirectory.h"
#include "support/TestPlatform.h"

namespace dz {
namespace {

TEST(ReadLocalClock, DezedazaNowFixesThePresent) {
  struct Case {
    const char* fixed;
    LocalClockReading expected;
  } cases[] = {
      {"2024-03-05 14:07:09.250", {2024, 3, 5, 14, 7, 9, 250}},
      {"2024-03-05T14:07:09.5", {2024, 3, 5, 14, 7, 9, 500}},
      {"2024-03-05 14:07", {2024, 3, 5, 14, 7, 0, 0}},
      {"2024-02-29", {2024, 2, 29, 0, 0, 0, 0}},
      {"2000-02-29 23:59:59.999", {2000, 2, 29, 23, 59, 59, 999}},
      {"0001-01-01", {1, 1, 1, 0, 0, 0, 0}},
      {"9999-12-31 00:00:00", {9999, 12, 31, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    test::ScopedEnv now("DEZEDAZA_NOW", c.fixed);
    const LocalClockReading r = ReadLocalClock();
    const LocalClockReading& e = c.expected;
    EXPECT_EQ(std::tie(r.year, r.month, r.day, r.hour, r.minute, r.second, r.millisecond),
              std::tie(e.year, e.month, e.day, e.hour, e.minute, e.second, e.millisecond))
        << c.fixed;
    EXPECT_EQ(FixedClockProblem(), "") << c.fixed;
  }
}

// A fixed moment that names no moment is an error that names it: never the system clock in
// its place, never 1970.
TEST(ReadLocalClock, AnInvalidDezedazaNowIsAnErrorNamingIt) {
  for (const char* bad : {"2026-02-30 10:00:00", "2023-02-29", "2024-04-31", "2024-13-01", "2024-00-10", "0000-01-01",
                          "2024-03-05 25:00:00", "2024-03-05 24:00", "2024-03-05 10:60", "2024-03-05 10:00:60",
                          "2024-03-05 10:00:00.", "2024-03-05 10:00:00.1234", "2024-03-05 10:00:00 ", "2024-3-5",
                          "12024-03-05", "2024-03-05x", "yesterday", ""}) {
    SCOPED_TRACE(bad);
    test::ScopedEnv now("DEZEDAZA_NOW", bad);
    if (test::kOnWindows && *bad == '\0') {
      // Windows keeps no empty variable: setting one removes it, so the system clock reads.
      EXPECT_EQ(FixedClockProblem(), "");
      EXPECT_GE(ReadLocalClock().year, 2024);
      continue;
    }
    const std::string named = std::string("DEZEDAZA_NOW: \"") + bad + "\"";
    try {
      ReadLocalClock();
      ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find(named), std::string::npos) << Cp1251ToUtf8(e.Message());
    }
    EXPECT_THROW(Now(), EConvertError);
    EXPECT_EQ(FixedClockProblem().find("Недопустимый момент времени в "_cp), 0u);
    // Time stamps (the log's) go on with the system's clock.
    EXPECT_GE(DecodeDate(StampNow()).year, 2024);
  }
}

TEST(ReadLocalClock, WithoutDezedazaNowTheSystemClockReads) {
  test::ScopedEnv now("DEZEDAZA_NOW", nullptr);
  EXPECT_GE(ReadLocalClock().year, 2024);
  EXPECT_EQ(FixedClockProblem(), "");
}

}  // namespace
}  // namespace dz
