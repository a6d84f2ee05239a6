/*
 * Checks how a report template is cut into named parts: the text before and after, the group
 * header and footer, the main table's opening tag and end, and the head, group head, repeat,
 * total, group foot and grand total rows. The first fixture feeds broken templates through
 * FromText, which runs Prepare, and expects each to throw EHTMLError with its own message. The
 * second calls SplitHTMLTemplate directly to see which rows land in which part, and checks how
 * layout tables ahead of the group marker are protected and restored.
 */
#include "templates/HTMLTemplateSplit.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "templates/HTMLTestSupport.h"

namespace dz {
namespace {

using testing_html::HTMLTestBase;

class HTMLTemplateSplitErrors : public HTMLTestBase {};

// Each broken template fails Prepare with the structural message the author sees.
TEST_F(HTMLTemplateSplitErrors, BrokenTemplatesReportTheirFault) {
  // The first row is the 19-character head row "<tr><td>H</td></tr>", so rows.substr(19) starts
  // with the Repeat marker row and the table is left with no head row.
  const std::string rows =
      "<tr><td>H</td></tr><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#V&gt;</td></tr><tr><td>&lt;#EndRepeat&gt;</"
      "td></tr>";
  const std::string unpairedGroup("Ошибка в структуре файла - шаблона, найдена непарная завершаемая секция группы"_cp);
  const std::string noEndTotal("Не найдена завершающая строка итогов при найденной начальной"_cp);
  // colRepeat is passed to FromText with a column count of 1; the cases that set it break or
  // remove the rows ahead of the Repeat marker.
  struct Case {
    std::string text;
    bool colRepeat;
    std::string message;
  };
  // The cases cover group markers without a partner, a group marker inside the table, no table at
  // all, total and repeat markers missing their start or end, an empty total part, a Repeat marker
  // outside the first cell, unpaired or missing TR tags, a table inside the main one, and bad
  // rows, cells and span attributes when columns are repeated.
  const Case cases[] = {
      {"<table>" + rows + "</table>&lt;#EndGroup&gt;", false, unpairedGroup},
      {"&lt;#EndGroup&gt;&lt;#Group&gt;<table>" + rows + "</table>", false, unpairedGroup},
      {"&lt;#Group&gt;<table>" + rows + "</table>&lt;#EndGroup&gt;&lt;#Group&gt;", false, unpairedGroup},
      {"<table><tr><td>&lt;#Group&gt;</td></tr>" + rows + "</table>&lt;#EndGroup&gt;", false, unpairedGroup},
      {"&lt;#Group&gt;<table>" + rows + "<tr><td>&lt;#EndGroup&gt;</td></tr></table>", false, unpairedGroup},
      {"&lt;#Group&gt;<p>no table</p>&lt;#EndGroup&gt;", false,
       std::string("В шаблоне не найден тег TABLE основной таблицы"_cp)},
      {"&lt;#Group&gt;<table>" + rows + "<tr><td>&lt;#Itog&gt;</td></tr><tr><td>x</td></tr></table>&lt;#EndGroup&gt;",
       false, noEndTotal},
      {"&lt;#Group&gt;<table>" + rows +
           "<tr><td>&lt;#AllItog&gt;</td></tr><tr><td>&lt;#Itog&gt;</td></tr>"
           "<tr><td>x</td></tr><tr><td>&lt;#EndItog&gt;</td></tr></table>&lt;#EndGroup&gt;",
       false, noEndTotal},
      {"&lt;#Group&gt;<table>" + rows +
           "<tr><td>&lt;#Itog&gt;</td></tr> <tr><td>&lt;#EndItog&gt;</td></tr></table>&lt;#EndGroup&gt;",
       false, std::string("Содержимое части итогов пустое"_cp)},
      {"<table>" + rows + "<tr><td>&lt;#AllItog&gt;</td></tr><tr><td>&lt;#EndAllItog&gt;</td></tr></table>", false,
       std::string("Содержимое части итогов пустое"_cp)},
      {"&lt;#Group&gt;<table><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>x</td></tr></table>&lt;#EndGroup&gt;", false,
       std::string("Не найдена завершающая строка детальной части при найденной начальной"_cp)},
      {"&lt;#Group&gt;<table><tr><td>h</td><td>&lt;#Repeat&gt;</td></tr><tr><td>r</td></tr><tr><td>&lt;#EndRepeat&gt;</"
       "td></tr>"
       "</table>&lt;#EndGroup&gt;",
       false, std::string("Не найдена начальная строка детальной части при найденной завершающей"_cp)},
      {"<table>" + rows + "<tr><td>x</td></tr><tr><td>&lt;#EndItog&gt;</td></tr></table>", false,
       std::string("Не найдена начальная строка итогов при найденной завершающей"_cp)},
      {"&lt;#Group&gt;<table><tr><td>a</td><tr><td>b</td></tr></table>&lt;#EndGroup&gt;", false,
       std::string("Непарные теги <TR>"_cp)},
      {"&lt;#Group&gt;<table><tr><td>a</td></tr></tr></table>&lt;#EndGroup&gt;", false,
       std::string("Непарные теги <TR>"_cp)},
      {"&lt;#Group&gt;<table> </table>&lt;#EndGroup&gt;", false, std::string("Непарные теги <TR> в табице"_cp)},
      {"<p>page</p><table><tr><td>a</td></table>", false, std::string("Непарные теги <TR> в табице"_cp)},
      {"&lt;#Group&gt;<table><tr><td><table><tr><td>in</td></tr></table></td></tr>" + rows +
           "</table>&lt;#EndGroup&gt;",
       false, std::string("Непарные теги <TR> в табице"_cp)},
      {"&lt;#Group&gt;<table><tr><td>a</td></tr><table><tr><td>b</td></tr></table>" + rows +
           "</table>&lt;#EndGroup&gt;",
       false, std::string("Непарные теги <TR> в табице"_cp)},
      {"&lt;#Group&gt;<table>" + rows.substr(19) + "</table>&lt;#EndGroup&gt;", true,
       std::string("Шаблон не содержит ни  одного ряда в таблице"_cp)},
      {"&lt;#Group&gt;<table><tr></tr>" + rows + "</table>&lt;#EndGroup&gt;", true,
       std::string("Ряд не содержит ни одной ячейки"_cp)},
      {"&lt;#Group&gt;<table><tr><td>a</tr>" + rows + "</table>&lt;#EndGroup&gt;", true,
       std::string(" Не найден завершающий тег ячейки в строке "_cp) + "<tr><td>a</tr>"},
      {"&lt;#Group&gt;<table><tr><td colspan>a</td></tr>" + rows + "</table>&lt;#EndGroup&gt;", true,
       std::string("Некорректное Span в таблице"_cp)},
      {"&lt;#Group&gt;<table><tr><td colspan=\"x\">a</td></tr>" + rows + "</table>&lt;#EndGroup&gt;", true,
       std::string("пустой номер вм теге ColSpan"_cp)},
      {"&lt;#Group&gt;<table><tr><td rowspan>a</td></tr>" + rows + "</table>&lt;#EndGroup&gt;", true,
       std::string("Некорректная структура span описания"_cp)},
      {"&lt;#Group&gt;<table><tr><td rowspan=>a</td></tr>" + rows + "</table>&lt;#EndGroup&gt;", true,
       std::string("Пустое значение параметра ColSpan"_cp)},
  };
  // ADD_FAILURE rather than FAIL keeps the loop going, so one case that fails to throw does not
  // hide the others.
  for (const Case& c : cases) {
    try {
      FromText(c.text, c.colRepeat, 1);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const EHTMLError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
  }
}

class HTMLTemplateSplitShapes : public HTMLTestBase {};

// The outer Group1 markers stand in divs and the inner Group markers in table rows, so both
// groupOutside and groupInside are set; no marker row or div shows up in any part.
TEST_F(HTMLTemplateSplitShapes, MarkerRowsNeverEnterAPart) {
  const THTMLTemplateParts parts = SplitHTMLTemplate(
      "<p>B</p><div>&lt;#Group1&gt;</div><h2>GH</h2><table id=t>"
      "<tr><td>head</td></tr><tr><td>&lt;#Group&gt;</td></tr><tr><td>gh</td></tr>"
      "<tr><td>&lt;#Repeat&gt;</td></tr><tr><td>r</td></tr><tr><td>&lt;#EndRepeat&gt;</td></tr>"
      "<tr><td>&lt;#Itog&gt;</td></tr><tr><td>i</td></tr><tr><td>&lt;#EndItog&gt;</td></tr>"
      "<tr><td>gf</td></tr><tr><td>&lt;#EndGroup&gt;</td></tr>"
      "<tr><td>&lt;#AllItog&gt;</td></tr><tr><td>a</td></tr><tr><td>&lt;#EndAllItog&gt;</td></tr>"
      "\n</table><h3>GF</h3><div>&lt;#EndGroup1&gt;</div><p>A</p>");
  EXPECT_TRUE(parts.groupOutside);
  EXPECT_TRUE(parts.groupInside);
  EXPECT_EQ(parts.before, "<p>B</p>");
  EXPECT_EQ(parts.groupHeader, "<h2>GH</h2>");
  EXPECT_EQ(parts.tableTag, "<table id=t>");
  EXPECT_EQ(parts.headRows, "<tr><td>head</td></tr>");
  EXPECT_EQ(parts.groupHeadRows, "<tr><td>gh</td></tr>");
  EXPECT_EQ(parts.repeatRows, "<tr><td>r</td></tr>");
  EXPECT_EQ(parts.itogRows, "<tr><td>i</td></tr>");
  EXPECT_EQ(parts.groupFootRows, "<tr><td>gf</td></tr>");
  EXPECT_EQ(parts.allItogRows, "<tr><td>a</td></tr>");
  // The newline between the last row and "</table>" goes with the table's end rather than with the
  // grand total rows.
  EXPECT_EQ(parts.tableEnd, "\n</table>");
  EXPECT_EQ(parts.groupFooter, "<h3>GF</h3>");
  EXPECT_EQ(parts.after, "<p>A</p>");
}

// The first table after the group marker holds no Repeat marker and stays whole in the group
// header, the second table becomes the main one, and the table after EndGroup falls into the text
// after.
TEST_F(HTMLTemplateSplitShapes, AnInformationTableBeforeTheMainTableStaysInTheGroupHeader) {
  const THTMLTemplateParts parts = SplitHTMLTemplate(
      "&lt;#Group&gt;<table><tr><td>&lt;#Info&gt;</td></tr></table>"
      "<table><tr><td>h</td></tr><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>r</td></tr><tr><td>&lt;#EndRepeat&gt;</td></"
      "tr></table>"
      "&lt;#EndGroup&gt;<table><tr><td>sign</td></tr></table>");
  EXPECT_EQ(parts.groupHeader, "<table><tr><td>&lt;#Info&gt;</td></tr></table>");
  EXPECT_EQ(parts.headRows, "<tr><td>h</td></tr>");
  EXPECT_EQ(parts.repeatRows, "<tr><td>r</td></tr>");
  EXPECT_EQ(parts.after, "<table><tr><td>sign</td></tr></table>");
}

// The Repeat and EndRepeat markers sit in second cells, so neither counts: there are no repeat
// rows, and the marker row stays among the head rows.
TEST_F(HTMLTemplateSplitShapes, RepeatMarkerCountsOnlyInTheFirstCell) {
  const THTMLTemplateParts parts = SplitHTMLTemplate(
      "&lt;#Group&gt;<table><tr><td>h</td></tr><tr><td>x</td><td>&lt;#Repeat&gt;</td></tr><tr><td>r</td></tr>"
      "<tr><td>y</td><td>&lt;#EndRepeat&gt;</td></tr></table>&lt;#EndGroup&gt;");
  EXPECT_TRUE(parts.repeatRows.empty());
  EXPECT_NE(parts.headRows.find("&lt;#Repeat&gt;"), std::string::npos);
}

// The group marker is matched without regard to case; table, tr and td tags before it get a '_'
// and lowercase letters, "<Table2>" is left alone, and tags after the marker are untouched.
TEST_F(HTMLTemplateSplitShapes, LayoutTablesBeforeTheGroupAreProtectedAndRestored) {
  const std::string text =
      "<TABLE><TR><TD>logo</TD></TR></TABLE><Table2>&lt;#group&gt;<table><tr><td>x</td></tr></table><td>";
  const std::string protectedText = ProtectLayoutTables(text);
  EXPECT_EQ(protectedText,
            "<_table><_tr><_td>logo<_/td><_/tr><_/table><Table2>&lt;#group&gt;<table><tr><td>x</td></tr></table><td>");
  EXPECT_EQ(UnprotectLayoutTables(protectedText),
            "<table><tr><td>logo</td></tr></table><Table2>&lt;#group&gt;<table><tr><td>x</td></tr></table><td>");
  // Without a group marker nothing is protected.
  EXPECT_EQ(ProtectLayoutTables("<table></table>no marker"), "<table></table>no marker");
}

}  // namespace
}  // namespace dz
