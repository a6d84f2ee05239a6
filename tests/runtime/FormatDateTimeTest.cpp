#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"

namespace dz {
namespace {

struct FormatRow {
  std::string_view format;
  TDateTime value;
  std::string_view expected;
};

// 2024-03-05 was a Tuesday.
const TDateTime kAfternoon = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
const TDateTime kMorning = EncodeDate(2024, 3, 5) + EncodeTime(9, 5, 3, 0);
const TDateTime kMidnight = EncodeDate(2024, 3, 5);
const TDateTime kHalfPastMidnight = EncodeDate(2024, 3, 5) + EncodeTime(0, 30, 0, 0);
const TDateTime kNoon = EncodeDate(2024, 3, 5) + 0.5;

TFormatSettings EnglishSettings() {
  TFormatSettings s = RussianFormatSettings();
  s.DateSeparator = '/';
  s.TimeSeparator = ':';
  s.ShortDateFormat = "m/d/yyyy";
  s.LongDateFormat = "dddd, mmmm d, yyyy";
  s.ShortTimeFormat = "h:nn AMPM";
  s.LongTimeFormat = "h:nn:ss AMPM";
  s.TimeAMString = "AM";
  s.TimePMString = "PM";
  s.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  s.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                      "July",    "August",   "September", "October", "November", "December"};
  s.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  s.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return s;
}

void ExpectRows(const FormatRow* rows, std::size_t count, const TFormatSettings& settings) {
  for (std::size_t i = 0; i < count; ++i)
    EXPECT_EQ(FormatDateTime(rows[i].format, rows[i].value, settings), rows[i].expected)
        << "format \"" << rows[i].format << "\", value " << rows[i].value;
}

TEST(FormatDateTime, NumericFields) {
  const FormatRow rows[] = {
      {"dd.mm.yyyy hh:nn:ss", kAfternoon, "05.03.2024 14:07:09"},
      {"d.m.yy h:n:s", kAfternoon, "5.3.24 14:7:9"},
      {"y yy yyy yyyy yyyyy", kAfternoon, "24 24 2024 2024 2024"},
      {"hhh nnn sss", kMorning, "09 05 03"},
      {"z zz zzz zzzz", kAfternoon, "45 45 045 045"},
      {"hh:nn:ss.zzz", kMorning, "09:05:03.000"},
      {"DD.MM.YYYY HH:NN:SS", kAfternoon, "05.03.2024 14:07:09"},
      {"Dd", kAfternoon, "55"},  // a run is of one exact character
      {"yyyymmdd", EncodeDate(1, 1, 1), "00010101"},
      {"yy", EncodeDate(2009, 1, 1), "09"},
  };
  ExpectRows(rows, std::size(rows), RussianFormatSettings());
}

TEST(FormatDateTime, MAfterAnHourIsMinutes) {
  const FormatRow rows[] = {
      {"hh:mm", kAfternoon, "14:07"},
      {"HH:MM", kAfternoon, "14:07"},
      {"h mm/dd", kAfternoon, "14 07.05"},               // only non-letters in between
      {"hh:mm:ss mm/dd", kAfternoon, "14:07:09 03.05"},  // s broke the link: month
      {"h'h'mm", kAfternoon, "14h07"},                   // quoted text is not a token
      {"hxmm", kAfternoon, "14x03"},                     // a copied letter breaks the link
      {"h:mm:mm", kAfternoon, "14:07:03"},               // only the first m after h
      {"h:mmm", kAfternoon, "14:07"},
      {"mm hh", kAfternoon, "03 14"},
      {"nn", kAfternoon, "07"},
  };
  ExpectRows(rows, std::size(rows), RussianFormatSettings());
}

TEST(FormatDateTime, NamesComeFromTheSettings) {
  const std::string month = std::string("3 03 ") + std::string("мар Март Март"_cp);
  const std::string day = std::string("5 05 ") + std::string("Вт вторник"_cp);
  EXPECT_EQ(FormatDateTime("m mm mmm mmmm mmmmm", kAfternoon, RussianFormatSettings()), month);
  EXPECT_EQ(FormatDateTime("d dd ddd dddd", kAfternoon, RussianFormatSettings()), day);
  const FormatRow rows[] = {
      {"ddd dddd mmm mmmm", kAfternoon, "Tue Tuesday Mar March"},
      {"dddd", EncodeDate(2024, 3, 17), "Sunday"},
      {"dddd", EncodeDate(2024, 3, 16), "Saturday"},
      {"ddddd", kAfternoon, "3/5/2024"},
      {"dddddd", kAfternoon, "Tuesday, March 5, 2024"},
      {"ddddddd", kAfternoon, "Tuesday, March 5, 2024"},
      {"mmmm", EncodeDate(2024, 12, 1), "December"},
  };
  ExpectRows(rows, std::size(rows), EnglishSettings());
  EXPECT_EQ(FormatDateTime("dddddd", kAfternoon, RussianFormatSettings()), std::string("5 Март 2024 г."_cp));
}

TEST(FormatDateTime, SettingsFormatsAndSeparators) {
  const FormatRow rows[] = {
      {"c", kAfternoon, "05.03.2024 14:07:09"},
      {"", kAfternoon, "05.03.2024 14:07:09"},
      {"c", kMidnight, "05.03.2024"},
      {"c", kMidnight + 1 / kMSecsPerDay, "05.03.2024 0:00:00"},  // one millisecond past
      {"t tt", kAfternoon, "14:07 14:07:09"},
      {"ddddd", kAfternoon, "05.03.2024"},
      {"dd/mm/yy hh:nn", kAfternoon, "05.03.24 14:07"},
      {"'text' \"more\" dd", kAfternoon, "text more 05"},
      {"'it''s'", kAfternoon, "its"},
      {"\"a'b\"", kAfternoon, "a'b"},
      {"dd 'unterminated", kAfternoon, "05 unterminated"},
      {"[dd] # x e ee g gg w", kAfternoon, "[05] # x e ee g gg w"},
  };
  ExpectRows(rows, std::size(rows), RussianFormatSettings());
  EXPECT_EQ(FormatDateTime("dd mmmm"_cp, kAfternoon, RussianFormatSettings()), "05 Март"_cp);
  EXPECT_EQ(FormatDateTime("dd' г.'"_cp, kAfternoon, RussianFormatSettings()), "05 г."_cp);

  TFormatSettings custom = RussianFormatSettings();
  custom.DateSeparator = '-';
  custom.TimeSeparator = '.';
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", kAfternoon, custom), "05-03-2024 14.07");
  custom.DateSeparator = '\0';
  EXPECT_EQ(FormatDateTime("dd/mm", kAfternoon, custom), "0503");
}

TEST(FormatDateTime, AmPm) {
  const FormatRow rows[] = {
      {"h:nn am/pm", kAfternoon, "2:07 pm"},
      {"hh:nn AM/PM", kMorning, "09:05 AM"},
      {"h Am/pM", kAfternoon, "2 pM"},
      {"h a/p", kHalfPastMidnight, "12 a"},
      {"h A/P", kAfternoon, "2 P"},
      {"h am/pm", kNoon, "12 pm"},
      {"h am/pm", kMidnight, "12 am"},
      {"h:nn ampm", kAfternoon, "2:07 PM"},
      {"h:nn AMPM", kMorning, "9:05 AM"},
      {"am/pm h", kAfternoon, "pm 2"},          // a marker before the hour counts too
      {"hh hh am/pm", kAfternoon, "14 02 pm"},  // the next h ends the look-ahead
      {"hh 'h' am/pm", kAfternoon, "14 h pm"},  // an h even inside quotes does
      {"hh 'am/pm'", kAfternoon, "14 am/pm"},
      {"h ax", kAfternoon, "14 ax"},
      {"c", kAfternoon, "3/5/2024 2:07:09 PM"},
      {"tt", kMorning, "9:05:03 AM"},
  };
  ExpectRows(rows, std::size(rows), EnglishSettings());
  // Russian settings have empty AM/PM strings; the 12-hour clock still applies.
  EXPECT_EQ(FormatDateTime("h:nn ampm", kAfternoon, RussianFormatSettings()), "2:07 ");
}

TEST(FormatDateTime, CalendarEdges) {
  const FormatRow rows[] = {
      {"dd.mm.yyyy hh:nn", 0, "30.12.1899 00:00"},
      {"c", 0, "30.12.1899"},
      {"dd.mm.yyyy hh:nn", -1.25, "29.12.1899 06:00"},
      {"dd.mm.yyyy hh:nn", -0.75, "30.12.1899 18:00"},
      {"dd.mm.yyyy hh:nn ddd", EncodeDate(1800, 1, 1) - 0.5, "01.01.1800 12:00 Ср"},
      {"dd.mm.yyyy ddd", EncodeDate(2000, 2, 29), "29.02.2000 Вт"},
      {"dd.mm.yyyy", 60, "28.02.1900"},
      {"dd.mm.yyyy", 61, "01.03.1900"},
      {"dd.mm.yyyy", EncodeDate(9999, 12, 31), "31.12.9999"},
      {"dd.mm.yyyy hh:nn:ss.zzz", EncodeDate(2024, 12, 31) + (kMSecsPerDay - 0.4) / kMSecsPerDay,
       "01.01.2025 00:00:00.000"},
  };
  for (const auto& row : rows) {
    const std::string expected = Utf8ToCp1251(row.expected);
    EXPECT_EQ(FormatDateTime(row.format, row.value, RussianFormatSettings()), expected) << row.format;
  }
}

TEST(FormatDateTime, SettingsFormatsNestOnlyOneLevel) {
  TFormatSettings s = RussianFormatSettings();
  s.ShortDateFormat = "ddddd";  // names itself
  s.LongTimeFormat = "tt";
  EXPECT_EQ(FormatDateTime("ddddd", kAfternoon, s), "");
  EXPECT_EQ(FormatDateTime("c", kAfternoon, s), " ");
  EXPECT_EQ(FormatDateTime("dd c", kMidnight, s), "05 ");

  s.ShortDateFormat = "dd.mm.yyyy c";
  s.LongTimeFormat = "h:nn";
  EXPECT_EQ(FormatDateTime("ddddd", kAfternoon, s), "05.03.2024  ");
  EXPECT_EQ(FormatDateTime("c", kAfternoon, s), "05.03.2024   14:07");
}

TEST(FormatDateTime, WithoutSettingsUsesTheSystemSettings) {
  const TFormatSettings saved = SystemFormatSettings();
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", kAfternoon), "05.03.2024");
  EXPECT_EQ(DateTimeToStr(kAfternoon), "05.03.2024 14:07:09");
  EXPECT_EQ(DateTimeToStr(kMidnight), "05.03.2024");
  EXPECT_EQ(DateToStr(kAfternoon), "05.03.2024");
  EXPECT_EQ(TimeToStr(kMorning), "9:05:03");
  SystemFormatSettings().DateSeparator = '-';
  SystemFormatSettings().ShortDateFormat = "yyyy/mm/dd";
  EXPECT_EQ(DateToStr(kAfternoon), "2024-03-05");
  SystemFormatSettings() = saved;
}

TEST(FormatDateTime, LiteralFormatNeedsNoValidValue) {
  EXPECT_EQ(FormatDateTime("'none'", std::numeric_limits<double>::quiet_NaN(), RussianFormatSettings()), "none");
}

}  // namespace
}  // namespace dz
