/*
 * Checks the text report form parser: ParseRepForm sorts lines into sections opened by @
 * directives in a fixed order, expands tabs, fails on an unknown keyword by naming it in upper
 * case, and repeats a column block as many times as the column count says. LoadRepForm is checked
 * for a missing file. Parse joins the lines with CRLF and names the form "f.frm", which shows up
 * in error messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "templates/RepGenForm.h"

namespace dz {
namespace {

using Lines = std::vector<std::string>;

// The end goes after every line, the last one included, so each form ends with a line break.
std::string Join(const Lines& lines, std::string_view end = "\r\n") {
  std::string text;
  for (const auto& line : lines) text.append(line).append(end);
  return text;
}

TRepForm Parse(const Lines& lines, std::uint8_t colCount = 1) { return ParseRepForm("f.frm", Join(lines), colCount); }

// In order, the directives fill Title, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter
// and Summary.
TEST(RepGenFormSections, EveryDirectiveOpensItsSection) {
  const TRepForm form = Parse({"T", "@Page", "PH", "@Group", "GH", "@Repeat", "D1", "D2", "@EndRepeat", "GF",
                               "@EndGroup", "PF", "@EndPage", "S"});
  EXPECT_EQ(form[TFormSection::Title], Lines{"T"});
  EXPECT_EQ(form[TFormSection::PageHeader], Lines{"PH"});
  EXPECT_EQ(form[TFormSection::GroupHeader], Lines{"GH"});
  EXPECT_EQ(form[TFormSection::Detail], (Lines{"D1", "D2"}));
  EXPECT_EQ(form[TFormSection::GroupFooter], Lines{"GF"});
  EXPECT_EQ(form[TFormSection::PageFooter], Lines{"PF"});
  EXPECT_EQ(form[TFormSection::Summary], Lines{"S"});
}

TEST(RepGenFormSections, KeywordsIgnoreCaseAndEndAtBlankTabOrSemicolon) {
  // A keyword ends at a blank, tab or ';'; "@rem" lines are skipped; and @GROUP directly followed
  // by @rEpEaT leaves the group header empty.
  const TRepForm form = Parse({"@page comment", "PH", "@GROUP\tx", "@rEpEaT;x", "D", "@rem anything", "@Rem"});
  EXPECT_TRUE(form[TFormSection::Title].empty());
  EXPECT_EQ(form[TFormSection::PageHeader], Lines{"PH"});
  EXPECT_TRUE(form[TFormSection::GroupHeader].empty());
  EXPECT_EQ(form[TFormSection::Detail], Lines{"D"});
}

// A directive out of order, like @Page after @Group, stops the parse without an error, and every
// later line is dropped.
TEST(RepGenFormSections, ASwitchOutOfOrderCutsTheFormSilently) {
  const TRepForm early = Parse({"T1", "@Group", "X", "@Page", "Y"});
  EXPECT_EQ(early[TFormSection::Title], Lines{"T1"});
  for (std::size_t s = 1; s < kFormSectionCount; ++s) EXPECT_TRUE(early.Sections[s].empty());

  const TRepForm repeated = Parse({"@Page", "PH", "@Page", "X", "@Group", "Y"});
  EXPECT_EQ(repeated[TFormSection::PageHeader], Lines{"PH"});
  EXPECT_TRUE(repeated[TFormSection::GroupHeader].empty());

  // Even an unknown keyword after the cut is never looked at.
  EXPECT_NO_THROW(Parse({"@Page", "@EndPage", "@Bogus"}));
}

TEST(RepGenFormSections, AFormWithoutDirectivesIsAllTitle) {
  // A directive must start in column 1: " @Page" is plain text.
  const TRepForm plain = Parse({"a", "", " @Page", "b"});
  EXPECT_EQ(plain[TFormSection::Title], (Lines{"a", "", " @Page", "b"}));
}

TEST(RepGenFormLines, LineEndsAndTabs) {
  // A lone "\r", a lone "\n" and "\r\n" each end a line, and the tab after "d" becomes eight
  // blanks; empty text gives no lines, while "\r\n" gives one empty line.
  const TRepForm form = ParseRepForm("f", "a\rb\nc\r\n\r\nd\te", 1);
  EXPECT_EQ(form[TFormSection::Title], (Lines{"a", "b", "c", "", "d        e"}));
  EXPECT_TRUE(ParseRepForm("f", "", 1)[TFormSection::Title].empty());
  EXPECT_EQ(ParseRepForm("f", "\r\n", 1)[TFormSection::Title], Lines{""});
}

TEST(RepGenFormLines, LongLinesAreKeptWhole) {
  const std::string line(600, 'x');
  EXPECT_EQ(Parse({line})[TFormSection::Title], Lines{line});
}

struct KeywordCase {
  std::string line;
  std::string keyword;
};

class RepGenFormUnknownKeyword : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(RepGenFormUnknownKeyword, FailsNamingTheKeyword) {
  try {
    Parse({"T", GetParam().line, "after"});
    FAIL() << "no error for " << GetParam().line;
  } catch (const Exception& e) {
    EXPECT_STREQ(e.ClassName(), "Exception");
    EXPECT_EQ(e.Message(), std::string("Ошибка формы \"f.frm\" - ключевое слово \""_cp) + GetParam().keyword +
                               std::string("\" не найдено"_cp));
  }
}

// The reported keyword is upper-cased and cut to 20 characters; a blank or ';' right after '@'
// leaves it empty, and "@RepeatColBeg32" without a blank is unknown.
INSTANTIATE_TEST_SUITE_P(RepGenKeywords, RepGenFormUnknownKeyword,
                         ::testing::Values(KeywordCase{"@Repaet", "REPAET"}, KeywordCase{"@", ""},
                                           KeywordCase{"@ Page", ""}, KeywordCase{"@;x", ""}, KeywordCase{"@@", "@"},
                                           KeywordCase{"@pageheaderandmoremorestuff x", "PAGEHEADERANDMOREMOR"},
                                           KeywordCase{std::string("@Страница"_cp), std::string("СТРАНИЦА"_cp)},
                                           KeywordCase{"@RepeatColBeg32", "REPEATCOLBEG32"}));

// The block "|~Organization~               |~Liter~ |~Summa~   |" starting at column 32.
const std::string kRow = "|~Organization~               |~Liter~ |~Summa~   |";
// The prefix is 31 characters, so column 32 is the first character of the block "~Liter~ |~Summa~
// |".
const std::string kRowPrefix = "|~Organization~               |";

// Copy i puts its number inside each field and drops one blank after it, so "~Liter~ |" becomes
// "~Liter1~|" and keeps its width of 9.
std::string ColumnCopy(unsigned i) {
  const std::string n = std::to_string(i);
  return "~Liter" + n + "~|~Summa" + n + "~  |";
}

// A count of 0 removes the block, and the row after @REPEATCOLEND is left as written.
TEST(RepGenFormColumns, TheBlockIsRepeatedColCountTimes) {
  ASSERT_EQ(kRowPrefix.size(), 31u);
  const Lines form = {"@REPEATCOLBEG 32", kRow, "@REPEATCOLEND", kRow};
  for (unsigned count : {0u, 1u, 3u, 12u}) {
    std::string expected = kRowPrefix;
    for (unsigned i = 1; i <= count; ++i) expected += ColumnCopy(i);
    const TRepForm parsed = Parse(form, static_cast<std::uint8_t>(count));
    EXPECT_EQ(parsed[TFormSection::Title], (Lines{expected, kRow})) << "ColCount " << count;
  }
  // Below ten copies every copy keeps the block's width.
  EXPECT_EQ(Parse(form, 3)[TFormSection::Title][0].size(), kRow.size() + 2 * (kRow.size() - 31));
}

TEST(RepGenFormColumns, TheColumnDirectivesKeepTheSection) {
  // The column directives open no section, so @Group still opens the group header; from column 2
  // the block "~x~ b" becomes "~x1~b~x2~b".
  const TRepForm form = Parse({"@Page", "@RepeatColBeg 2", "@Group", "a~x~ b", "@RepeatColEnd", "c~x~ d"}, 2);
  EXPECT_EQ(form[TFormSection::GroupHeader], (Lines{"a~x1~b~x2~b", "c~x~ d"}));
}

TEST(RepGenFormColumns, ANumberlessStartIsIgnored) {
  const TRepForm form = Parse(
      {"@REPEATCOLBEG 3", "ab~ c", "@REPEATCOLBEG", "ab~ c", "@REPEATCOLBEG x1", "ab~ c", "@REPEATCOLBEG 2", "ab~ c"},
      2);
  // A start without a number, or with "x1", is ignored, so the first three lines all use start 3;
  // start 2 widens the block to take in the 'b'.
  EXPECT_EQ(form[TFormSection::Title], (Lines{"ab1~c2~c", "ab1~c2~c", "ab1~c2~c", "ab1~cb2~c"}));
}

TEST(RepGenFormColumns, EdgesOfTheBlock) {
  // A start beyond the line leaves the line; tabs are expanded after the rebuild; the copied
  // text is at most 255 characters.
  const std::string longBlock(300, 'y');
  // "ab\t~ x" is shorter than column 10 and stays as written, its tab then expanded; the
  // 300-character block is cut to 255, and its two copies make 510.
  const TRepForm form = Parse({"@RepeatColBeg 10", "short", "ab\t~ x", "@RepeatColBeg 1", longBlock}, 2);
  EXPECT_EQ(form[TFormSection::Title][0], "short");
  EXPECT_EQ(form[TFormSection::Title][1], "ab        ~ x");
  EXPECT_EQ(form[TFormSection::Title][2], std::string(510, 'y'));
  // Start 0 behaves as start 1.
  EXPECT_EQ(Parse({"@RepeatColBeg 0", "~a~ "}, 2)[TFormSection::Title], Lines{"~a1~~a2~"});
}

TEST(RepGenFormLoad, AMissingFileIsReportedWithTheLoadContext) {
  try {
    // The message begins with the load context and the open error, and ends with the exception's
    // class marker.
    LoadRepForm("C:\\nonexistent-dir\\none.frm", 1);
    FAIL();
  } catch (const EFOpenError& e) {
    const std::string prefix =
        std::string("ЗагрузкаФайлаFRM"_cp) + " -> Cannot open file \"C:\\nonexistent-dir\\none.frm\". ";
    EXPECT_EQ(e.Message().substr(0, prefix.size()), prefix);
    EXPECT_TRUE(e.Message().ends_with(" <# EFOpenError #>")) << e.Message();
  }
}

}  // namespace
}  // namespace dz
