#include "util/AmountInWords.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"

namespace dz {
namespace {

struct Case {
  long double value;
  const char* words;  // UTF-8 here, CP1251 in the library
};

TEST(AmountInWords, SpellsRublesAndKopecks) {
  const Case cases[] = {
      {0, "Ноль рублей 00 копеек "},
      {0.01L, "Ноль рублей 01 копейка "},
      {0.5L, "Ноль рублей 50 копеек "},
      {1, "Один рубль 00 копеек "},
      {2, "Два рубля 00 копеек "},
      {5, "Пять рублей 00 копеек "},
      {10, "Десять рублей 00 копеек "},
      {11, "Одиннадцать рублей 00 копеек "},
      {19.19L, "Девятнадцать рублей 19 копеек "},
      {21.22L, "Двадцать один рубль 22 копейки "},
      {60, "Шестьдесят рублей 00 копеек "},
      {104.05L, "Сто четыре рубля 05 копеек "},
      {111.11L, "Сто одиннадцать рублей 11 копеек "},
      {512.34L, "Пятьсот двенадцать рублей 34 копейки "},
      {1000, "Одна тысяча рублей 00 копеек "},
      {2000, "Две тысячи рублей 00 копеек "},
      {5001, "Пять тысяч один рубль 00 копеек "},
      {12000, "Двенадцать тысяч рублей 00 копеек "},
      {21000, "Двадцать одна тысяча рублей 00 копеек "},
      {100000, "Сто тысяч рублей 00 копеек "},
      {342000, "Триста сорок две тысячи рублей 00 копеек "},
      {1000000, "Один миллион рублей 00 копеек "},
      {1001000, "Один миллион одна тысяча рублей 00 копеек "},
      {3000000, "Три миллиона рублей 00 копеек "},
      {12000000, "Двенадцать миллионов рублей 00 копеек "},
      {21000000, "Двадцать один миллион рублей 00 копеек "},
      {-5, "Пять рублей 00 копеек "},
      {999999999.99L,
       "Девятьсот девяносто девять миллионов девятьсот девяносто девять тысяч девятьсот девяносто девять "
       "рублей 99 копеек "},
  };
  for (const auto& c : cases) EXPECT_EQ(Cp1251ToUtf8(AmountInWords(c.value)), c.words) << double(c.value);
}

TEST(AmountInWords, RoundsToKopecksBeforeSpelling) {
  EXPECT_EQ(Cp1251ToUtf8(AmountInWords(0.999L)), "Один рубль 00 копеек ");
  EXPECT_EQ(Cp1251ToUtf8(AmountInWords(2.125L)), "Два рубля 13 копеек ");
}

TEST(AmountInWords, TooLargeOrNotANumberGivesTheFiller) {
  const std::string filler = "*************************";
  EXPECT_EQ(AmountInWords(1000000000.0L), filler);
  EXPECT_EQ(AmountInWords(999999999.999L), filler);  // rounds up to a thousand million
  EXPECT_EQ(AmountInWords(1e25L), filler);
  EXPECT_EQ(AmountInWords(-1e300L), filler);
  EXPECT_EQ(AmountInWords(__builtin_infl()), filler);
  EXPECT_EQ(AmountInWords(__builtin_nanl("")), filler);
}

}  // namespace
}  // namespace dz
