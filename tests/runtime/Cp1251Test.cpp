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
