#include "reports/LikePatterns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dz {
namespace {

TEST(LikePatterns, WildcardsAsTypedOrSpelledStarAndQuestionMarkEverythingElseIsLiteral) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"1001", "1001"}, {"10*", "10%"},     {"1?01", "1_01"},   {"50%1", "50%1"},
      {"7_77", "7_77"}, {"9\\9", "9\\\\9"}, {"12'34", "12'34"}, {"*?%_", "%_%_"},
  };
  for (const auto& [line, pattern] : cases) EXPECT_EQ(LikePattern(line), pattern) << line;
}

TEST(LikePatterns, ALineIsAPatternWhenItHoldsAnyPatternCharacter) {
  for (const char* line : {"1*", "1?", "1%", "1_"}) EXPECT_TRUE(IsPatternLine(line)) << line;
  for (const char* line : {"1001", "12'34", "9\\9", ""}) EXPECT_FALSE(IsPatternLine(line)) << line;
}

TEST(LikePatterns, ConditionHoldsParameterNamesOnlyAndBindsEachLine) {
  const TPatternCondition c = PatternCondition("CardNum", "pCard", "1001\r\n10*\n1' OR '1'='1");
  EXPECT_EQ(c.Text, "((CardNum = :pCard0) or (CardNum LIKE :pCard1 ESCAPE '\\') or (CardNum = :pCard2))");
  EXPECT_EQ(c.Names, (std::vector<std::string>{"pCard0", "pCard1", "pCard2"}));
  EXPECT_EQ(c.Values, (std::vector<std::string>{"1001", "10%", "1' OR '1'='1"}));
}

TEST(LikePatterns, EmptyOrStarSelectsEveryRowWithAValue) {
  for (const char* lines : {"", "*"}) {
    const TPatternCondition c = PatternCondition("AZSName", "pAZS", lines);
    EXPECT_EQ(c.Text, "(AZSName LIKE '%')");
    EXPECT_TRUE(c.Names.empty());
  }
}

}  // namespace
}  // namespace dz
