#include <gtest/gtest.h>

#include <string>

#include "runtime/Cp1251.h"
#include "templates/RepGenParams.h"

namespace dz {
namespace {

TEST(RepGenParams, NamesMatchWithoutRegardToCaseAndTo15Characters) {
  TRepGenParams params;
  params.Set("SmNum", "1");
  EXPECT_EQ(params.Value(params.FindSlot("SMNUM")), "1");
  EXPECT_EQ(params.Value(params.FindSlot("smnum")), "1");
  params.Set("Сумма"_cp, "2");
  EXPECT_EQ(params.Value(params.FindSlot("СУММА"_cp)), "2");
  EXPECT_EQ(params.Value(params.FindSlot("сУмМа"_cp)), "2");
  params.Set("ёлка"_cp, "3");
  EXPECT_EQ(params.Value(params.FindSlot("ЁЛКА"_cp)), "3");
  params.Set("Mixed_Имя@7"_cp, "4");
  EXPECT_EQ(params.Value(params.FindSlot("MIXED_ИМЯ@7"_cp)), "4");

  params.Set("OrganizationName", "cut");
  EXPECT_EQ(params.Value(params.FindSlot("ORGANIZATIONNAM")), "cut");
  EXPECT_EQ(params.Value(params.FindSlot("organizationnamXYZ")), "cut");
}

TEST(RepGenParams, KeysDifferingOnlyInCaseOfNonLettersOrLengthStayApart) {
  TRepGenParams params;
  // Bytes next to the letter ranges must not be folded: '@' / '`', '[' / '{', and a name with a
  // trailing NUL byte is another name.
  params.Set("a@", "1");
  params.Set("a`", "2");
  params.Set("A[", "3");
  params.Set("A{", "4");
  params.Set(std::string_view("A\0", 2), "5");
  params.Set("A", "6");
  EXPECT_EQ(params.Value(params.FindSlot("A@")), "1");
  EXPECT_EQ(params.Value(params.FindSlot("A`")), "2");
  EXPECT_EQ(params.Value(params.FindSlot("a[")), "3");
  EXPECT_EQ(params.Value(params.FindSlot("a{")), "4");
  EXPECT_EQ(params.Value(params.FindSlot(std::string_view("a\0", 2))), "5");
  EXPECT_EQ(params.Value(params.FindSlot("a")), "6");
  EXPECT_EQ(params.FindSlot("b"), TRepGenParams::npos);
}

TEST(RepGenParams, SlotsSurviveGrowthAndClear) {
  TRepGenParams params;
  const std::size_t first = params.SlotOf("first");
  for (int i = 0; i < 1000; ++i) params.Set("name" + std::to_string(i), std::to_string(i));
  EXPECT_EQ(params.SlotOf("FIRST"), first);
  for (int i = 0; i < 1000; i += 97)
    EXPECT_EQ(params.Value(params.FindSlot("NAME" + std::to_string(i))), std::to_string(i));
  params.Clear();
  EXPECT_EQ(params.Value(params.FindSlot("name5")), "");
  params.Set("Name5", "again");
  EXPECT_EQ(params.Value(params.SlotOf("NAME5")), "again");
}

TEST(RepGenParams, PageIsRecognisedInAnyCase) {
  EXPECT_TRUE(TRepGenParams::IsPageName("page"));
  EXPECT_TRUE(TRepGenParams::IsPageName("PaGe"));
  EXPECT_FALSE(TRepGenParams::IsPageName("pages"));
  EXPECT_FALSE(TRepGenParams::IsPageName("PAG"));
}

}  // namespace
}  // namespace dz
