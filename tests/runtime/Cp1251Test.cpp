#include "runtime/Cp1251.h"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(Cp1251, EveryByteSurvivesARoundTripThroughUtf8) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251, ConvertsKnownCharacters) {
  struct Case {
    const char* utf8;
    const char* cp1251;
  } cases[] = {
      {"abc", "abc"},     {"Ёё", "\xA8\xB8"},   {"Ая", "\xC0\xFF"},
      {"№", "\xB9"},      {"\xC2\xA0", "\xA0"},  // no-break space
      {"€", "\x88"},      {"日本", "??"},        // not in the code page
      {"\xFF\xC3", "??"},                        // malformed UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
}

// Long texts: runs of ASCII longer than a machine word and not a multiple of it, and runs of
// other characters longer than any buffer a conversion may encode them through.
TEST(Cp1251, ConvertsLongRunsBothWays) {
  struct Case {
    std::string_view utf8;
    std::string_view cp1251;
    int repeat;
  } cases[] = {
      {"Ая", "\xC0\xFF", 300}, {"abcdefg", "abcdefg", 40},    {"abcdefgh", "abcdefgh", 40},
      {"Ё", "\xA8", 1},        {"abcdefghi", "abcdefghi", 3}, {"№€", "\xB9\x88", 150},
      {"x", "x", 1},
  };
  std::string utf8;
  std::string cp1251;
  for (const Case& c : cases) {
    std::string caseUtf8;
    std::string caseCp1251;
    for (int i = 0; i < c.repeat; ++i) {
      caseUtf8.append(c.utf8);
      caseCp1251.append(c.cp1251);
    }
    EXPECT_EQ(Cp1251ToUtf8(caseCp1251), caseUtf8) << c.utf8;
    EXPECT_EQ(Utf8ToCp1251(caseUtf8), caseCp1251) << c.utf8;
    utf8 += caseUtf8;
    cp1251 += caseCp1251;
  }
  EXPECT_EQ(Cp1251ToUtf8(cp1251), utf8);
  EXPECT_EQ(Utf8ToCp1251(utf8), cp1251);
}

TEST(Cp1251, LiteralHelperConvertsAtCompileTime) {
  constexpr std::string_view text = "Ошибка: №5"_cp;
  static_assert(text.size() == 10);
  EXPECT_EQ(text,
            "\xCE\xF8\xE8\xE1\xEA\xE0: \xB9"
            "5");
  EXPECT_EQ(Cp1251ToUtf8(text), "Ошибка: №5");
}

}  // namespace
}  // namespace dz
