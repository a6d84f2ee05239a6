/*
 * Checks the readers that turn text into a TDateTime (TryStrToDateTime, StrToDateTime, StrToDate
 * and StrToTime) against fixed Russian settings and edited copies of them. The fixture pins the
 * clock to noon on 15 June 2026 before each test and clears it afterwards, so rows that omit or
 * shorten the year resolve against 2026. Accepted rows compare exact doubles built by At. Rejected
 * rows check that the output variable is left untouched. Error tests compare exception messages
 * word for word, and the last test writes values with DateTimeToStr and reads them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

// The current year matters for missing and two-digit years: the clock is fixed in 2026.
class StrToDateTimeTest : public ::testing::Test {
 protected:
  // The day number of 2026-06-15 plus 0.5 is noon that day. A date without a year takes 2026 from
  // it, and the two-digit year window is counted from 2026.
  void SetUp() override { SetFixedNow(EncodeDate(2026, 6, 15) + 0.5); }
  // Clears the fixed clock so the pinned moment does not outlast this test. TwoDigitYearWindow
  // moves it again mid-test.
  void TearDown() override { SetClock(nullptr); }

  // Most tests read with these settings. Tests that need another field order, separator or AM/PM
  // marker edit a copy of RussianFormatSettings instead.
  const TFormatSettings russian_ = RussianFormatSettings();
};

// Before 1899-12-30 the day number is negative and the time fraction counts away from zero. So
// 1800-01-01 06:00 is the day number minus 0.25. From day 0 on the time is added: 1899-12-30 06:00
// is 0 + 0.25 = 0.25.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  const TDateTime date = EncodeDate(y, mo, d);
  const TDateTime time = EncodeTime(h, mi, s, ms);
  return date < 0 ? date - time : date + time;
}

// One text that must be accepted and the exact value it must read to.
struct ParseRow {
  std::string_view text;
  TDateTime expected;
};

TEST_F(StrToDateTimeTest, ReadsRussianDatesAndTimes) {
  // Covers spacing around separators, ',' or '.' before the milliseconds, a trailing date
  // separator, missing and two-digit years, AM/PM after or before the time, and a time alone,
  // which reads as a fraction of day 0.
  const ParseRow rows[] = {
      {"05.03.2024", At(2024, 3, 5)},
      {"05.03.2024 14:07", At(2024, 3, 5, 14, 7)},
      {"5.3.2024 14:07:09", At(2024, 3, 5, 14, 7, 9)},
      {"  5 . 3 . 2024   14 : 07 : 09  ", At(2024, 3, 5, 14, 7, 9)},
      {"05.03.2024 14:07:09,045", At(2024, 3, 5, 14, 7, 9, 45)},
      {"05.03.2024 14:07:09.045", At(2024, 3, 5, 14, 7, 9, 45)},
      {"05.03.2024 14", At(2024, 3, 5, 14)},
      {"05.03.2024.", At(2024, 3, 5)},
      {"05.03", At(2026, 3, 5)},  // the current year
      {"05.03 10:00", At(2026, 3, 5, 10)},
      {"05.03.24", At(2024, 3, 5)},  // window 50 from 2026: 1976..2075
      {"05.03.76", At(1976, 3, 5)},
      {"05.03.75", At(2075, 3, 5)},
      {"05.03.0024", At(24, 3, 5)},  // four digits: taken as written
      {"29.02.2000", At(2000, 2, 29)},
      {"31.12.9999 23:59:59", At(9999, 12, 31, 23, 59, 59)},
      {"05.03.2024 2:07 PM", At(2024, 3, 5, 14, 7)},
      {"05.03.2024 2:07pm", At(2024, 3, 5, 14, 7)},
      {"05.03.2024 12:15 AM", At(2024, 3, 5, 0, 15)},
      {"05.03.2024 12:15 PM", At(2024, 3, 5, 12, 15)},
      {"05.03.2024 PM 2:07", At(2024, 3, 5, 14, 7)},
      {"01.01.1800 06:00", At(1800, 1, 1, 6)},  // before 1899-12-30: day minus time
      {"30.12.1899 06:00", 0.25},
      {"14:07", EncodeTime(14, 7, 0, 0)},  // a time alone
      {" 9:05:03 ", EncodeTime(9, 5, 3, 0)},
  };
  for (const auto& row : rows) {
    TDateTime value = -1;
    EXPECT_TRUE(TryStrToDateTime(row.text, value, russian_)) << row.text;
    // EXPECT_EQ, not a tolerance: the value read must equal, bit for bit, the double that At
    // builds from the same fields.
    EXPECT_EQ(value, row.expected) << row.text;
  }
}

TEST_F(StrToDateTimeTest, RejectsWhatIsNotADateAndTime) {
  // Each row fails for one reason: an impossible day, month, hour, minute or second; a separator
  // the settings do not use; a dangling separator or fraction; AM/PM that contradicts a 24-hour
  // value or stands alone; a field too long; or a sign.
  const std::string_view rows[] = {
      "",
      "   ",
      "abc",
      "05.03.2024 14:07 xyz",  // trailing garbage
      "05.03.2024x",
      "32.01.2024",
      "29.02.1900",
      "29.02.2023",
      "00.01.2024",
      "05.13.2024",
      "05/03/2024",  // not the date separator
      "05..2024",
      "05.03.10000",  // not the year 1000 followed by "0"
      "05.03.2024 24:00",
      "05.03.2024 14:60",
      "05.03.2024 14:07:60",
      "05.03.2024 14:",
      "05.03.2024 14:07:",
      "05.03.2024 14:07:09,",
      "05.03.2024 14:07:09,1000",
      "05.03.2024 13:00 PM",
      "05.03.2024 0:30 AM",
      "05.03.2024 PM",
      "05.03.2024 99999999999999999999",
      "12345.03.2024",
      "-05.03.2024",
      "05.03.2024 -1:00",
  };
  for (const auto& text : rows) {
    // The value starts at 42 and must still be 42 after the call, so a failed read may not write a
    // partial result.
    TDateTime value = 42;
    EXPECT_FALSE(TryStrToDateTime(text, value, russian_)) << text;
    EXPECT_EQ(value, 42) << text;
  }
}

TEST_F(StrToDateTimeTest, ErrorsNameTheTextAndWhatWasExpected) {
  // Returns the EConvertError's message, or "no exception" so a parse that wrongly succeeds shows
  // up as a mismatched string.
  const auto message = [](auto&& parse) {
    try {
      parse();
    } catch (const EConvertError& e) {
      return e.Message();
    }
    return std::string("no exception");
  };
  EXPECT_EQ(message([&] { StrToDateTime("31.02.2024", russian_); }), "'31.02.2024' is not a valid date and time");
  // StrToDate refuses text that also carries a time, and its message says "date" rather than "date
  // and time".
  EXPECT_EQ(message([&] { StrToDate("05.03.2024 14:00", russian_); }), "'05.03.2024 14:00' is not a valid date");
  EXPECT_EQ(message([&] { StrToTime("25:00", russian_); }), "'25:00' is not a valid time");
  EXPECT_EQ(message([] { StrToDateTime("x"); }), "'x' is not a valid date and time");
}

TEST_F(StrToDateTimeTest, DateAndTimeAlone) {
  EXPECT_EQ(StrToDate("05.03.2024", russian_), At(2024, 3, 5));
  // Surrounding spaces are skipped, and a day and month without a year take the fixed year 2026.
  EXPECT_EQ(StrToDate(" 5.3 ", russian_), At(2026, 3, 5));
  EXPECT_THROW(StrToDate("14:07", russian_), EConvertError);
  EXPECT_EQ(StrToTime("14:07:09", russian_), EncodeTime(14, 7, 9, 0));
  // A lowercase "pm" with no minutes is accepted: 2 pm is 14:00.
  EXPECT_EQ(StrToTime("2 pm", russian_), EncodeTime(14, 0, 0, 0));
  EXPECT_THROW(StrToTime("05.03.2024", russian_), EConvertError);
  EXPECT_EQ(StrToDateTime("05.03.2024 14:07"), At(2024, 3, 5, 14, 7));  // system settings
}

TEST_F(StrToDateTimeTest, FieldOrderAndSeparatorsComeFromTheSettings) {
  TFormatSettings us = RussianFormatSettings();
  // The order of day, month and year comes from ShortDateFormat. So "3/5/2024" is 5 March, and
  // "13/5/2024" fails because 13 lands in the month field.
  us.ShortDateFormat = "m/d/yyyy";
  us.DateSeparator = '/';
  us.DecimalSeparator = '.';
  us.TimeAMString = "AM";
  us.TimePMString = "PM";
  EXPECT_EQ(StrToDateTime("3/5/2024 2:07:09 PM", us), At(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(StrToDate("3/5", us), At(2026, 3, 5));
  EXPECT_THROW(StrToDate("13/5/2024", us), EConvertError);

  TFormatSettings iso = RussianFormatSettings();
  iso.ShortDateFormat = "yyyy-mm-dd";
  iso.DateSeparator = '-';
  EXPECT_EQ(StrToDate("2024-03-05", iso), At(2024, 3, 5));
  // With the year first in the format, "24" is a two-digit year read through the window as 2024.
  // Dropping it leaves month then day.
  EXPECT_EQ(StrToDate("24-03-05", iso), At(2024, 3, 5));
  EXPECT_EQ(StrToDate("03-05", iso), At(2026, 3, 5));  // month and day, as in the format

  TFormatSettings quoted = RussianFormatSettings();
  quoted.ShortDateFormat = "'year' yyyy.mm.dd";  // quoted letters do not decide the order
  EXPECT_EQ(StrToDate("2024.03.05", quoted), At(2024, 3, 5));

  TFormatSettings named = RussianFormatSettings();
  // Custom markers are matched regardless of case, before or after the time, and the English "PM"
  // is still accepted alongside them.
  named.TimeAMString = "дп"_cp;
  named.TimePMString = "пп"_cp;
  EXPECT_EQ(StrToTime("2:00 ПП"_cp, named), EncodeTime(14, 0, 0, 0));  // case ignored
  EXPECT_EQ(StrToTime("дп 9:00"_cp, named), EncodeTime(9, 0, 0, 0));
  EXPECT_EQ(StrToTime("2:00 PM", named), EncodeTime(14, 0, 0, 0));
}

TEST_F(StrToDateTimeTest, TwoDigitYearWindow) {
  TFormatSettings s = RussianFormatSettings();
  // With window w and current year Y, a two-digit year falls in Y-w .. Y-w+99. In 2026, window 0
  // gives 2000..2099 and window 10 gives 2016..2115, so 15 goes forward to 2115.
  s.TwoDigitYearCenturyWindow = 0;  // the current century
  EXPECT_EQ(StrToDate("05.03.99", s), At(2099, 3, 5));
  EXPECT_EQ(StrToDate("05.03.5", s), At(2005, 3, 5));
  s.TwoDigitYearCenturyWindow = 10;  // 2016..2115
  EXPECT_EQ(StrToDate("05.03.16", s), At(2016, 3, 5));
  EXPECT_EQ(StrToDate("05.03.15", s), At(2115, 3, 5));
  // Moving the clock to 1999 with window 50 gives 1949..2048: 48 becomes 2048 and 49 becomes 1949.
  SetFixedNow(EncodeDate(1999, 1, 1));
  s.TwoDigitYearCenturyWindow = 50;  // 1949..2048
  EXPECT_EQ(StrToDate("05.03.48", s), At(2048, 3, 5));
  EXPECT_EQ(StrToDate("05.03.49", s), At(1949, 3, 5));
}

TEST_F(StrToDateTimeTest, DateTimeToStrRoundTrips) {
  // Includes a leap day, day 0 with a time, a date with a negative day number, year 1 and year
  // 9999. Exact equality means the text form keeps every whole second.
  const TDateTime values[] = {
      At(2024, 3, 5, 14, 7, 9), At(2024, 3, 5),         At(2000, 2, 29, 23, 59, 59), At(1900, 3, 1, 0, 0, 1),
      At(1899, 12, 30, 6),      At(1800, 1, 1, 12, 30), At(1, 1, 1, 1, 1, 1),        At(9999, 12, 31, 23, 59, 59),
  };
  for (const TDateTime value : values) {
    const std::string text = DateTimeToStr(value, russian_);
    EXPECT_EQ(StrToDateTime(text, russian_), value) << text;
  }
  // Every 37th second of a day.
  for (int second = 0; second < 86400; second += 37) {
    // Seconds 0, 37, 74 … 86395, 2336 values. Because 37 and 60 share no factor, every seconds
    // value 0..59 appears.
    const TDateTime value = At(2024, 12, 31, second / 3600, second / 60 % 60, second % 60);
    // ASSERT_EQ ends the loop at the first mismatch instead of reporting every later one.
    ASSERT_EQ(StrToDateTime(DateTimeToStr(value, russian_), russian_), value);
  }
}

}  // namespace
}  // namespace dz
