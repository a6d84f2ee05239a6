/*
 * Checks THTML_Process's scanning of table markup: splitting text into rows and cells with their
 * offsets and spans, copying a block of head and body columns, and finding a cell's visible text.
 * Malformed markup is expected to raise EHTMLError, and every call is made on a const processor.
 */
#include "templates/HTMLProcess.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

TEST(HTMLProcess, RowsRunFromTrToTheEndOfTheClosingTag) {
  const THTML_Process process;
  // Tag case, attributes and a blank before the closing '>' are allowed, and "<track>" starts with
  // "<tr" yet yields no row, so exactly two rows come back.
  const std::string text = " <TR a=1><td>x</td></TR >\n<tr><td>y</td></tr><track>";
  const auto rows = process.Rows(text);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(text.substr(rows[0].begin, rows[0].end - rows[0].begin), "<TR a=1><td>x</td></TR >");
  EXPECT_EQ(text.substr(rows[1].begin, rows[1].end - rows[1].begin), "<tr><td>y</td></tr>");
  EXPECT_EQ(process.RowCount(""), 0);
  // An unclosed row, a closing tag before any opening, a row inside a row and a closing tag
  // lacking its '>' must each throw.
  for (const char* bad : {"<tr><td>", "</tr><tr></tr>", "<tr><tr></tr></tr>", "<tr></tr"}) {
    EXPECT_THROW(process.Rows(bad), EHTMLError) << bad;
  }
}

TEST(HTMLProcess, CellsCountColumnPositionsAndSpans) {
  const THTML_Process process;
  // The first span is quoted and the second has blanks around '='; the third cell has no span
  // attribute and gets 1.
  const std::string row = "<tr><td colspan=\"3\">a</td><TD rowspan = 2 >b</TD><td>c</td></tr>";
  const auto cells = process.Cells(row);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].colSpan, 3);
  EXPECT_EQ(cells[1].rowSpan, 2);
  EXPECT_EQ(cells[2].colSpan, 1);
  EXPECT_EQ(row.substr(cells[1].begin, cells[1].end - cells[1].begin), "<TD rowspan = 2 >b</TD>");
  EXPECT_EQ(process.FirstCell("<tr><td>&lt;#Repeat&gt;</td><td>z</td></tr>"), "<td>&lt;#Repeat&gt;</td>");
  EXPECT_EQ(process.FirstCell("<tr><th>x</th></tr>"), "");
}

TEST(HTMLProcess, HeadColumnsKeepRowsAlignedUnderRowspans) {
  const THTML_Process process;
  TColumnBlock block;
  const std::string head = "<tr><td rowspan=2>N</td><td colspan=2>G</td></tr>\n<tr><td>L</td><td>S</td></tr>";
  // N spans two rows, so the second row's L and S sit at columns 1 and 2 under G; with count 2
  // each row gets its block copied twice, giving block start 1 and width 2.
  EXPECT_EQ(process.RepeatHeadColumns(head, 2, block),
            "<tr><td rowspan=2>N</td><td colspan=2>G</td><td colspan=2>G</td><td colspan=2>G</td></tr>\n"
            "<tr><td>L</td><td>S</td><td>L</td><td>S</td><td>L</td><td>S</td></tr>");
  EXPECT_EQ(block.start, 1);
  EXPECT_EQ(block.width, 2);
  // Directives in each copy of the body block get the suffixes ^0^^ and ^1^^, and the text after
  // the last cell stays before "</tr>".
  EXPECT_EQ(process.RepeatBodyColumns("<tr><td>d</td><td>&lt;#L&gt;</td><td>&lt;#S&gt;</td>\n</tr>", block, 1),
            "<tr><td>d</td><td>&lt;#L^0^^&gt;</td><td>&lt;#S^0^^&gt;</td><td>&lt;#L^1^^&gt;</td><td>&lt;#S^1^^&gt;</"
            "td>\n</tr>");
  // A row with too few cells to hold the block comes back unchanged.
  EXPECT_EQ(process.RepeatBodyColumns("<tr><td>short</td></tr>", block, 1), "<tr><td>short</td></tr>");
}

TEST(HTMLProcess, CellTextIsTheFirstVisibleText) {
  const THTML_Process process;
  // Tags and blank-only text are skipped; the leading blank of the first nonblank text is kept and
  // its trailing blank is dropped.
  EXPECT_EQ(process.CellText("<td> <b>  </b><nobr> 1 200,50 </nobr></td>"), " 1 200,50");
  EXPECT_EQ(process.CellText("<td></td>"), "");
  try {
    process.CellText("<td><b");
    FAIL();
  } catch (const EHTMLError& e) {
    EXPECT_EQ(e.Message(), std::string("Структура теговых скобок < > неверная в строке: "_cp) + "<td><b");
  }
}

}  // namespace
}  // namespace dz
