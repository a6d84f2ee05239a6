/*
 * Checks the string helpers of the HTML templates with literal inputs: case-insensitive search,
 * tag cleaning inside &lt;#...&gt; directives, blanking and indexing of directives, token
 * replacement, and trimming of tags that pair across a marker.
 */
#include "templates/HTMLJetFuncUnit.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"

namespace dz {
namespace {

TEST(HTMLJetFuncUnit, FindsWithoutRegardToCaseInTheCodePage) {
  const std::string text = std::string("xx &LT;#Сумма&Gt; yy"_cp);
  // Case folding covers CP1251 letters as well as ASCII, so the mixed-case entity and name match
  // at offset 3.
  EXPECT_EQ(FindNoCase(text, std::string("&lt;#СУММА&gt;"_cp)), 3u);
  EXPECT_EQ(FindNoCase(text, "yy", 18), 18u);
  EXPECT_EQ(FindNoCase(text, "yy", 19), std::string::npos);
  EXPECT_EQ(FindNoCase(text, "zz"), std::string::npos);
  EXPECT_EQ(FindNoCase("ab", "abc"), std::string::npos);
  // The limit bounds where a match starts: <b at 7 runs past 8 yet is returned as the last match
  // starting at or before 8.
  EXPECT_EQ(FindLastNoCase("<b></B><b>", "<b", 8), 7u);
}

TEST(HTMLJetFuncUnit, CleansTagsInsideDirectivesOnly) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Tags are dropped only inside a directive that closes with &gt; before the next &lt;#;
  // otherwise, or when a tag's > never comes, the text is kept.
  const Case cases[] = {
      {"&lt;#<b>Sum</b>&gt;", "&lt;#Sum&gt;"},
      {"<i>&lt;#Su<span class=x>m</span>&gt;</i>", "<i>&lt;#Sum&gt;</i>"},
      {"&lt;#A <b>bold</b> &lt;#B&gt;", "&lt;#A <b>bold</b> &lt;#B&gt;"},  // unterminated first directive
      {"&lt;#A<b>", "&lt;#A<b>"},
      {"&lt;#A<b&gt;", "&lt;#A<b&gt;"},
      {"no directives <b>x</b>", "no directives <b>x</b>"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanDirectives(c.text), c.expected) << c.text;
}

TEST(HTMLJetFuncUnit, BlanksAndIndexesDirectives) {
  // Each closed directive, in any case and with or without an argument, becomes &nbsp;, while an
  // unclosed one stays and spares the directive after it.
  EXPECT_EQ(Blanked("a&lt;#X&gt;b&LT;#y(%.2f)&GT;c&lt;#open d&lt;#Z&gt;"), "a&nbsp;b&nbsp;c&lt;#open d&nbsp;");
  EXPECT_EQ(IndexDirectives("<td>&lt;#L&gt; x &gt; &lt;#S&gt;</td>", 3),
            "<td>&lt;#L^3^^&gt; x &gt; &lt;#S^3^^&gt;</td>");
}

TEST(HTMLJetFuncUnit, ReplacesVariablesAndFunctionTokens) {
  std::string part = "&lt;#A&gt;|&lt;#a&gt;|&lt;#AB&gt;|&lt;#A(x)&gt;|&lt;#A(y)&gt;|&lt;#A(z";
  int calls = 0;
  // The value callback runs once although two spellings match; the longer name AB is left.
  EXPECT_TRUE(ReplaceVariable(part, "A", [&] { return ++calls, std::string("1"); }));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ReplaceFunctionTokens(part, "a", [](std::string_view f) { return "[" + std::string(f) + "]"; }));
  EXPECT_EQ(part, "1|1|&lt;#AB&gt;|[x]|[y]|&lt;#A(z");
  EXPECT_FALSE(ReplaceVariable(part, "C", [] { return std::string(); }));
}

TEST(HTMLJetFuncUnit, TrimsTagsThatPairAcrossAMarker) {
  struct Case {
    const char* before;
    const char* after;
    const char* keptBefore;
    const char* keptAfter;
  };
  // Opening tags ending before are dropped with their matching closers starting after, in any case
  // and whatever their attributes, along with the blanks between; text or a mismatched or
  // self-closed tag stops it, and an empty <o:p></o:p> goes with the pairs.
  const Case cases[] = {
      {"x<p><b>", "</b></p>y", "x", "y"},
      {"<body>\n<p> ", " </p>\n<h2>", "<body>\n", "\n<h2>"},
      {"<p>text ", "</p>", "<p>text ", "</p>"},
      {"<div><p>", "</div>", "<div><p>", "</div>"},
      {"<P class=a>", "</p>", "", ""},
      {"<br/>", "</p>", "<br/>", "</p>"},
      {"<p class=MsoNormal><span lang=EN-US>", "<o:p></o:p></span></p>\n<p>", "", "\n<p>"},
  };
  for (const Case& c : cases) {
    std::string before = c.before;
    std::string after = c.after;
    TrimPairedTags(before, after);
    EXPECT_EQ(before, c.keptBefore) << c.before;
    EXPECT_EQ(after, c.keptAfter) << c.after;
  }
}

}  // namespace
}  // namespace dz
