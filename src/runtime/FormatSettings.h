// TFormatSettings: the locale record that number, currency and date formatting read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dz {

struct TFormatSettings {
  std::string CurrencyString;  // CP1251, e.g. "р."
  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $" ($ = CurrencyString).
  std::uint8_t CurrencyFormat = 0;
  // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-", 8 "-1 $", 9 "-$ 1",
  // 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
  std::uint8_t NegCurrFormat = 0;
  char ThousandSeparator = ',';  // '\0' means none
  char DecimalSeparator = '.';
  std::uint8_t CurrencyDecimals = 2;
  char DateSeparator = '/';
  char TimeSeparator = ':';
  char ListSeparator = ',';
  std::string ShortDateFormat;
  std::string LongDateFormat;
  std::string TimeAMString;
  std::string TimePMString;
  std::string ShortTimeFormat;
  std::string LongTimeFormat;
  std::array<std::string, 12> ShortMonthNames;  // [0] = January
  std::array<std::string, 12> LongMonthNames;
  std::array<std::string, 7> ShortDayNames;  // [0] = Sunday
  std::array<std::string, 7> LongDayNames;
  // Two-digit years are read within this many years before the current year (0: current century).
  std::uint16_t TwoDigitYearCenturyWindow = 50;
};

// The settings of a Russian Windows: decimal ",", thousands 0xA0, currency "р." after the
// number ("1 р.", "-1 р."), dates "dd.mm.yyyy", times "h:nn:ss", Russian month and day names.
TFormatSettings RussianFormatSettings();

// The process-wide "system" settings that the overloads without a settings argument use.
// They start as RussianFormatSettings() and may be changed (tests, the host tool).
// Not synchronised: the library has no threads of its own.
TFormatSettings& SystemFormatSettings();

}  // namespace dz
