/*
 * Checks that HtmlText turns each of &, <, > and the double quote into its entity and passes
 * everything else unchanged, including CP1251 letters, single quotes and an embedded NUL byte;
 * text that already holds entities is escaped again.
 */
#include "templates/HTMLEscape.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"

namespace dz {
namespace {

TEST(HtmlText, WritesTheFourMarkupCharactersAsEntities) {
  const struct {
    std::string text;
    std::string html;
  } cases[] = {
      {"", ""},
      {std::string("АИ-95 ООО"_cp), std::string("АИ-95 ООО"_cp)},  // CP1251 letters pass
      {"<script>alert('x')</script>", "&lt;script&gt;alert('x')&lt;/script&gt;"},
      {"&lt;#CurDateTime&gt;", "&amp;lt;#CurDateTime&amp;gt;"},
      {"\"a\" & b", "&quot;a&quot; &amp; b"},
      {"&&<<>>\"\"", "&amp;&amp;&lt;&lt;&gt;&gt;&quot;&quot;"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlText(c.text), c.html) << c.text;
}

}  // namespace
}  // namespace dz
