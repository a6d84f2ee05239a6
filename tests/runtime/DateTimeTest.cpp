#include "runtime/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Exceptions.h"

namespace dz {
namespace {

// Restores the system clock after a test that fixed it.
class FixedClock : public ::testing::Test {
 protected:
  void TearDown() override { SetClock(nullptr); }
};

struct DateRow {
  TDateTime value;
  int year, month, day;
};

TEST(EncodeDate, MatchesKnownDayNumbers) {
  const DateRow rows[] = {
      {0, 1899, 12, 30},   {1, 1899, 12, 31},    {2, 1900, 1, 1},         {-1, 1899, 12, 29},
      {36526, 2000, 1, 1}, {36585, 2000, 2, 29}, {25569, 1970, 1, 1},     {60, 1900, 2, 28},
      {61, 1900, 3, 1},    {-693593, 1, 1, 1},   {2958465, 9999, 12, 31}, {45658, 2025, 1, 1},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(EncodeDate(row.year, row.month, row.day), row.value) << row.year << '-' << row.month << '-' << row.day;
    const DecodedDate d = DecodeDate(row.value);
    EXPECT_EQ(d.year, row.year) << row.value;
    EXPECT_EQ(d.month, row.month) << row.value;
    EXPECT_EQ(d.day, row.day) << row.value;
  }
}

TEST(EncodeDate, RoundTripsEveryDayOfFourCenturies) {
  // 1600-01-01 .. 2400-12-31 crosses every kind of leap-year boundary.
  const int first = static_cast<int>(EncodeDate(1600, 1, 1));
  const int last = static_cast<int>(EncodeDate(2400, 12, 31));
  DecodedDate previous = DecodeDate(first - 1);
  for (int day = first; day <= last; ++day) {
    const DecodedDate d = DecodeDate(day);
    ASSERT_EQ(EncodeDate(d.year, d.month, d.day), day);
    const bool nextDay = d.day == previous.day + 1 && d.month == previous.month;
    const bool nextMonth = d.day == 1 && previous.day == DaysInMonth(previous.year, previous.month);
    ASSERT_TRUE(nextDay || nextMonth) << day;
    previous = d;
  }
}

TEST(EncodeDate, RejectsImpossibleDates) {
  const int rows[][3] = {{0, 1, 1},     {10000, 1, 1}, {2024, 0, 1},  {2024, 13, 1}, {2024, 1, 0},
                         {2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {-5, 1, 1},    {2024, -1, 1}};
  for (const auto& r : rows) {
    TDateTime out = 123;
    EXPECT_FALSE(TryEncodeDate(r[0], r[1], r[2], out));
    EXPECT_EQ(out, 123);
    try {
      EncodeDate(r[0], r[1], r[2]);
      ADD_FAILURE() << r[0] << '-' << r[1] << '-' << r[2];
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Invalid argument to date encode");
    }
  }
  TDateTime out = 0;
  EXPECT_TRUE(TryEncodeDate(2000, 2, 29, out));
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29, out));
}

TEST(EncodeTime, RejectsImpossibleTimes) {
  const int rows[][4] = {{24, 0, 0, 0}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}, {0, 0, 0, -1}};
  for (const auto& r : rows) {
    try {
      EncodeTime(r[0], r[1], r[2], r[3]);
      ADD_FAILURE() << r[0] << ':' << r[1] << ':' << r[2] << '.' << r[3];
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Invalid argument to time encode");
    }
  }
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
}

TEST(DecodeTime, RoundTripsEveryMillisecondPattern) {
  const TDateTime day = EncodeDate(2024, 3, 15);
  for (int h = 0; h < 24; h += 5)
    for (int m = 0; m < 60; m += 7)
      for (int s = 0; s < 60; s += 13)
        for (int ms = 0; ms < 1000; ms += 111) {
          const DecodedDateTime d = DecodeDateTime(day + EncodeTime(h, m, s, ms));
          ASSERT_EQ(d.time.hour, h);
          ASSERT_EQ(d.time.minute, m);
          ASSERT_EQ(d.time.second, s);
          ASSERT_EQ(d.time.millisecond, ms);
          ASSERT_EQ(d.date.day, 15);
        }
}

TEST(DecodeTime, RoundsToTheNearestMillisecondAndCarriesIntoTheNextDay) {
  const TDateTime day = EncodeDate(2024, 12, 31);
  const DecodedTime rounded = DecodeTime(day + (12 * 3600000.0 + 0.6) / kMSecsPerDay);
  EXPECT_EQ(rounded.millisecond, 1);

  const TDateTime almostMidnight = day + (kMSecsPerDay - 0.4) / kMSecsPerDay;  // 23:59:59.9996
  const DecodedDateTime d = DecodeDateTime(almostMidnight);
  EXPECT_EQ(d.time.hour, 0);
  EXPECT_EQ(d.time.minute, 0);
  EXPECT_EQ(d.time.millisecond, 0);
  EXPECT_EQ(d.date.year, 2025);
  EXPECT_EQ(d.date.month, 1);
  EXPECT_EQ(d.date.day, 1);
  EXPECT_EQ(DecodeDate(almostMidnight).day, 1);
  EXPECT_EQ(DecodeTime(almostMidnight).hour, 0);
}

TEST(DecodeDateTime, ReadsNegativeValuesByTheSignRule) {
  struct Row {
    TDateTime value;
    int year, month, day, hour, minute;
  };
  const Row rows[] = {
      {-1.25, 1899, 12, 29, 6, 0}, {-0.25, 1899, 12, 30, 6, 0}, {-0.75, 1899, 12, 30, 18, 0},
      {-2.5, 1899, 12, 28, 12, 0}, {-1.0, 1899, 12, 29, 0, 0},  {0.75, 1899, 12, 30, 18, 0},
  };
  for (const auto& row : rows) {
    const DecodedDateTime d = DecodeDateTime(row.value);
    EXPECT_EQ(d.date.year, row.year) << row.value;
    EXPECT_EQ(d.date.month, row.month) << row.value;
    EXPECT_EQ(d.date.day, row.day) << row.value;
    EXPECT_EQ(d.time.hour, row.hour) << row.value;
    EXPECT_EQ(d.time.minute, row.minute) << row.value;
  }
}

TEST(DecodeDate, GivesZeroBeforeYearOneAndRejectsNonFiniteValues) {
  const DecodedDate early = DecodeDate(-693594);  // 0000-12-31
  EXPECT_EQ(early.year, 0);
  EXPECT_EQ(early.month, 0);
  EXPECT_EQ(early.day, 0);
  EXPECT_THROW(DecodeDate(std::numeric_limits<double>::quiet_NaN()), EConvertError);
  EXPECT_THROW(DecodeTime(std::numeric_limits<double>::infinity()), EConvertError);
  EXPECT_THROW(DecodeDateTime(1e300), EConvertError);
}

TEST(DayOfWeek, CountsFromSunday) {
  EXPECT_EQ(DayOfWeek(0), 7);                        // 1899-12-30 was a Saturday
  EXPECT_EQ(DayOfWeek(-1.5), 6);                     // 1899-12-29, Friday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 17)), 1);  // Sunday
  EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 18) + 0.9), 2);
  EXPECT_EQ(DayOfWeek(EncodeDate(1, 1, 1)), 2);  // Monday
}

TEST(IsLeapYear, FollowsTheGregorianRule) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
  EXPECT_FALSE(IsLeapYear(2023));
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

TEST(IncDay, KeepsTheTimeOfDayAcrossTheSignChange) {
  EXPECT_EQ(IncDay(EncodeDate(2024, 2, 28) + 0.5), EncodeDate(2024, 2, 29) + 0.5);
  EXPECT_EQ(IncDay(EncodeDate(2024, 3, 1), -1), EncodeDate(2024, 2, 29));
  EXPECT_EQ(IncDay(0.25, -1), -1.25);  // 1899-12-30 06:00 -> 1899-12-29 06:00
  EXPECT_EQ(IncDay(-1.25, 1), 0.25);
  EXPECT_EQ(IncDay(-1.25, 3), 2.25);
  EXPECT_EQ(IncDay(2.75, -5), -3.75);
}

TEST_F(FixedClock, FixedMomentFeedsNowDateAndTime) {
  const TDateTime moment = EncodeDate(2024, 5, 17) + EncodeTime(13, 45, 10, 250);
  SetFixedNow(moment);
  EXPECT_EQ(Now(), moment);
  EXPECT_EQ(Date(), EncodeDate(2024, 5, 17));
  EXPECT_EQ(Time(), EncodeTime(13, 45, 10, 250));

  int calls = 0;
  SetClock([&calls] { return 100.0 + ++calls; });
  EXPECT_EQ(Now(), 101.0);
  EXPECT_EQ(Now(), 102.0);
}

TEST_F(FixedClock, EmptyFunctionRestoresTheSystemClock) {
  SetFixedNow(1.0);
  SetClock(nullptr);
  const TDateTime now = Now();
  // The machine's clock is somewhere this side of 2100 and after 2020.
  EXPECT_GT(now, EncodeDate(2020, 1, 1));
  EXPECT_LT(now, EncodeDate(2100, 1, 1));
  const TDateTime later = Now();
  EXPECT_GE(later, now);
  EXPECT_LT(later - now, 1.0 / 24);
}

}  // namespace
}  // namespace dz
