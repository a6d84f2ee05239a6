/*
 * Drives the THTML_Jet report engine through its call protocol on fixture templates and inline
 * texts, comparing the result with golden files or exact strings. A builder fills variables with
 * SetParam and its typed variants, closes each row with AddRow, closes groups and tables with
 * EndGroup and EndTable, may fill totals through ApplyTotals, SumColumns and the Itog setters, and
 * calls Finish before GetResult. The suites cover the template shapes (groups outside or inside a
 * table, column repetition), column sums, reading of includes and options, value formatting,
 * mutated templates, extreme values and the end of the protocol.
 */
#include "templates/HTMLJet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "support/TestPlatform.h"
#include "templates/AlternativeForms.h"
#include "templates/HTMLTestSupport.h"

namespace dz {
namespace {

using testing_html::HTMLTestBase;

class HTMLJetShapes : public HTMLTestBase {};

// Overlapping matches count too, since each search resumes one byte past the previous hit rather
// than past its end.
std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

TEST_F(HTMLJetShapes, PageWithoutGroupsIsTheWholeTemplateWithItsVariables) {
  auto jet = FromFile("page.html");
  EXPECT_FALSE(jet->GroupOutside());
  EXPECT_FALSE(jet->GroupInside());
  jet->SetParam("azs", "АЗС №5"_cp);
  jet->SetParam("Operator", "");
  jet->SetIntParam("SmNum", 12);
  jet->SetNumParam("SUMMA", "%.2n", 1234.5);
  jet->AddRow();
  jet->EndTable();
  jet->Finish();
  ExpectGolden(jet->GetResult(), "page.html");
}

TEST_F(HTMLJetShapes, GroupBeforeTheTableGivesOneTablePerGroup) {
  auto jet = FromFile("outside.html");
  EXPECT_TRUE(jet->GroupOutside());
  EXPECT_FALSE(jet->GroupInside());
  EXPECT_EQ(jet->RepeatRowCount(), 1);
  jet->SetParam("Title", "Отпуск"_cp);
  jet->SetParam("Operator", "Иванов"_cp);
  const double liters[2][3] = {{10, 20.5, 30}, {5, 0, 0}};
  const int counts[2] = {3, 1};
  for (int g = 0; g < 2; ++g) {
    jet->SetParam("GrName", g == 0 ? "АИ-92"_cp : "ДТ"_cp);
    for (int r = 0; r < counts[g]; ++r) {
      jet->SetDateParam("Date", "dd.mm.yyyy", EncodeDate(2024, 3, 1 + r));
      jet->SetNumParam("Liter", "%.2f", liters[g][r]);
      jet->AddRow();
    }
    // RowNo counts the rows added to the current table: 3 in the first group, 1 in the second, so
    // it restarts for each table.
    EXPECT_EQ(jet->RowNo(), counts[g]);
    // With the group outside the table, each group fills and closes its own table before closing
    // the group, which gives one table per group.
    jet->ApplyTotals("%.3f");
    jet->SetAllItogNumParam("Total", "%.1f", 100 + g);
    jet->EndTable();
    jet->EndGroup();
  }
  jet->Finish();
  ExpectGolden(jet->GetResult(), "outside.html");
}

TEST_F(HTMLJetShapes, GroupsInsideTheTableAreRowGroups) {
  auto jet = FromFile("inside.html");
  EXPECT_FALSE(jet->GroupOutside());
  EXPECT_TRUE(jet->GroupInside());
  jet->SetParam("Title", "Карты"_cp);
  for (int g = 0; g < 2; ++g) {
    jet->SetParam("Client", g == 0 ? "Альфа"_cp : "Бета"_cp);
    for (int r = 0; r <= g; ++r) {
      jet->SetParam("Card", std::to_string(100 * g + r));
      jet->SetNumParam("Liter", "%.2f", 1.5 + r);
      jet->AddRow();
    }
    jet->ApplyTotals("%.2f");
    jet->EndGroup();
  }
  // Groups inside one table close with EndGroup only; the grand total is filled once after the
  // last group, before Finish.
  jet->SetAllItogNumParam("Total", "%.2f", 5.5);
  jet->Finish();
  ExpectGolden(jet->GetResult(), "inside.html");
}

TEST_F(HTMLJetShapes, CouponShapeHasTablesOfRowGroups) {
  auto jet = FromFile("coupon.html");
  EXPECT_TRUE(jet->GroupOutside());
  EXPECT_TRUE(jet->GroupInside());
  jet->SetParam("Period", "март"_cp);
  for (int kind = 0; kind < 2; ++kind) {
    jet->SetParam("Kind", kind == 0 ? "Разовые"_cp : "Сезонные"_cp);
    double kindTotal = 0;
    for (int grade = 0; grade < 2; ++grade) {
      jet->SetParam("Grade", grade == 0 ? "АИ-92"_cp : "АИ-95"_cp);
      for (int n = 0; n < 2; ++n) {
        jet->SetParam("Num", std::to_string(kind * 100 + grade * 10 + n));
        jet->SetNumParam("Liter", "%.0f", 10.0 * (n + 1));
        kindTotal += 10.0 * (n + 1);
        jet->AddRow();
      }
      jet->ApplyTotals("%.0f");
      jet->EndGroup();
    }
    // Each kind sums (10 + 20) for each of its 2 grades, giving the 60 counted below.
    jet->SetAllItogNumParam("KindTotal", "%.0f", kindTotal);
    jet->EndTable();
  }
  jet->Finish();
  const std::string html = jet->GetResult();
  ExpectGolden(html, "coupon.html");
  // Two kinds give 2 tables, 2 kinds times 2 grades give 4 row-group total labels, and 60 appears
  // once per kind.
  EXPECT_EQ(Count(html, "<table"), 2u);
  EXPECT_EQ(Count(html, "Итого по марке"_cp), 4u);
  EXPECT_EQ(Count(html, "<nobr>60</nobr>"), 2u);
}

TEST_F(HTMLJetShapes, EditorTemplateKeepsItsLayoutTableAndReadsItsOptions) {
  auto jet = FromFile("editor.html");
  EXPECT_TRUE(jet->GroupOutside());
  // The options come from the template itself: reptype reads as 2 and PrintCategory is the second
  // of two.
  EXPECT_EQ(jet->ParamRep().Value("reptype"), "2");
  EXPECT_EQ(jet->ParamRep().IndexOf("PrintCategory"), 1);
  EXPECT_EQ(jet->ParamRep().Count(), 2u);
  jet->SetParam("AZS", "Станция"_cp);
  jet->SetDateParam("CurDate", "dd.mm.yyyy", EncodeDate(2024, 5, 9));
  jet->SetParam("Operator", "Петров"_cp);
  jet->SetIntParam("SmNum", 7);
  jet->SetParam("VidOpl", "Наличные"_cp);
  jet->SetNumParam("Summa", "%.2f", 12.5);
  jet->AddRow();
  jet->EndTable();
  jet->Finish();
  const std::string html = jet->GetResult();
  ExpectGolden(html, "editor.html");
  // The page keeps no option text and no &lt; at all, so every directive token was consumed.
  EXPECT_EQ(html.find("paramrep"), std::string::npos);
  EXPECT_EQ(html.find("&lt;"), std::string::npos);
  EXPECT_EQ(html.find("<_"), std::string::npos);
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

class HTMLJetColumns : public HTMLTestBase, public ::testing::WithParamInterface<int> {};

// Counts <td between each <tr and the next </tr>; without a </tr> the length is huge and substr
// takes the rest of the text.
std::vector<std::size_t> CellsPerRow(std::string_view rows) {
  std::vector<std::size_t> counts;
  for (std::size_t open = rows.find("<tr"); open != std::string_view::npos; open = rows.find("<tr", open + 1)) {
    const std::size_t close = rows.find("</tr>", open);
    counts.push_back(Count(rows.substr(open, close - open), "<td"));
  }
  return counts;
}

TEST_P(HTMLJetColumns, BlockIsCopiedUnderARowspanHeader) {
  const int colCount = GetParam();
  // A column count n gives n + 1 copies of the two-cell block starting at column 1; for n = 2 the
  // head rows hold 4 and 6 cells and a body row holds 7.
  const std::size_t copies = static_cast<std::size_t>(colCount) + 1;
  auto jet = FromFile("columns.html", true, colCount);
  EXPECT_EQ(jet->BlockStart(), 1);
  EXPECT_EQ(jet->BlockWidth(), 2);
  // Each copy adds one cell to the first head row and two to the second head row and to each body
  // and total row, beside the one fixed first cell.
  EXPECT_EQ(CellsPerRow(jet->HeadRows()), (std::vector<std::size_t>{1 + copies, 2 * copies}));
  EXPECT_EQ(CellsPerRow(jet->RepeatRows()), (std::vector<std::size_t>{1 + 2 * copies}));
  EXPECT_EQ(CellsPerRow(jet->ItogRows()), (std::vector<std::size_t>{1 + 2 * copies}));
  // Copy i of the block names its variables with "^i^^", in order.
  std::string expectedRow = "<tr><td>&lt;#Date&gt;</td>";
  for (std::size_t i = 0; i < copies; ++i)
    expectedRow +=
        "<td>&lt;#Liter^" + std::to_string(i) + "^^&gt;</td><td>&lt;#Summa^" + std::to_string(i) + "^^&gt;</td>";
  expectedRow += "</tr>";
  EXPECT_NE(jet->RepeatRows().find(expectedRow), std::string::npos) << jet->RepeatRows();

  std::vector<std::string> grades;
  for (std::size_t i = 0; i < copies; ++i) grades.push_back("G" + std::to_string(i));
  // One list item per copy fills the copy headers in order, G0 first.
  jet->SetListParam("Grade", grades);
  for (int r = 0; r < 3; ++r) {
    jet->SetParam("Date", std::to_string(r + 1));
    for (std::size_t i = 0; i < copies; ++i) {
      jet->SetNumParam("Liter^" + std::to_string(i) + "^^", "%.2n", 1000.0 * (i + 1) + r);
      jet->SetNumParam("Summa^" + std::to_string(i) + "^^", "%.1n", 0.5 * (r + 1));
    }
    jet->AddRow();
  }
  // Copy i sums 1000(i+1) + r over r = 0..2, that is 3000(i+1) + 3 (3003 for copy 0), and its
  // Summa sums 0.5 + 1 + 1.5 = 3, shown as 3,0 by %.1n.
  jet->SumColumns();
  for (std::size_t i = 0; i < copies; ++i) {
    const std::string liters = Format("%.2n", {3000.0 * (i + 1) + 3}, RepFormatSettings());
    EXPECT_NE(jet->ItogRows().find("<td>" + liters + "</td><td>3,0</td>"), std::string::npos) << jet->ItogRows();
  }
  jet->EndTable();
  jet->EndGroup();
  jet->Finish();
  const std::string html = jet->GetResult();
  EXPECT_EQ(Count(html, "<td colspan=2>G"), copies);
  // Two head rows, three body rows and one total row.
  EXPECT_EQ(CellsPerRow(html), (std::vector<std::size_t>{1 + copies, 2 * copies, 1 + 2 * copies, 1 + 2 * copies,
                                                         1 + 2 * copies, 1 + 2 * copies}));
  EXPECT_EQ(html.find("&lt;"), std::string::npos);
}

// A count of 0 still gives one copy; 10 makes the ^i^^ indexes run to two digits.
INSTANTIATE_TEST_SUITE_P(HTMLJetColCounts, HTMLJetColumns, ::testing::Values(0, 2, 10));

TEST_F(HTMLJetColumns, NegativeColCountTurnsRepetitionOff) {
  auto jet = FromFile("columns.html", true, -1);
  EXPECT_FALSE(jet->ColRepeat());
  // A negative count switches repetition off and reads back as 0, leaving the variables without
  // ^i^^ suffixes.
  EXPECT_EQ(jet->ColCount(), 0);
  EXPECT_NE(jet->RepeatRows().find("&lt;#Liter&gt;"), std::string::npos);
}

// Column sums read the numbers the rows show: blanks group thousands, a comma separates
// decimals, unset cells count as nothing, and the last number read sets the precision.
class HTMLJetSumColumns : public HTMLTestBase {};

TEST_F(HTMLJetSumColumns, SumsShownNumbersWithTheLastCellsPrecision) {
  const std::string text =
      "&lt;#Group&gt;<table><tr><td>L</td></tr><tr><td>&lt;#Repeat&gt;</td></tr>"
      "<tr><td>&lt;#Liter&gt;</td></tr><tr><td>&lt;#EndRepeat&gt;</td></tr>"
      "<tr><td>&lt;#Itog&gt;</td></tr><tr><td><b>&lt;#Liter&gt;</b></td></tr><tr><td>&lt;#EndItog&gt;</td></tr>"
      "</table>&lt;#EndGroup&gt;";
  struct Case {
    std::vector<std::string> cells;  // empty: the variable stays unset
    std::string expected;
  };
  // First case: 1 200,5 + 300,25 = 1 500,75 with the two decimals of 300,25; the second reads 1
  // 200,5 last and so rounds the same sum to one decimal; abc adds 0.
  const Case cases[] = {
      {{"1 200,5", "300,25", ""}, "<b>1 500,75</b>"},
      {{"300,25", "", "1 200,5"}, "<b>1 500,8</b>"},
      {{"", ""}, "<b>0</b>"},
      {{"-5", "abc", "12 000"}, "<b>11 995</b>"},
  };
  for (const Case& c : cases) {
    // Repetition on with a count of 0 makes one copy, whose variable is named Liter^0^^.
    auto jet = FromText(text, true, 0);
    for (const std::string& cell : c.cells) {
      if (!cell.empty()) jet->SetParam("Liter^0^^", cell);
      jet->AddRow();
    }
    jet->SumColumns();
    EXPECT_NE(jet->ItogRows().find(c.expected), std::string::npos) << jet->ItogRows();
  }
}

// From the second group on the sums are read from the values the rows were given; every group
// must still sum exactly what its rows show, also when a value carries table markup.
TEST_F(HTMLJetSumColumns, EveryGroupSumsWhatItsRowsShow) {
  const std::string text =
      "&lt;#Group&gt;<table><tr><td>A</td><td colspan=2>B</td></tr><tr><td>&lt;#Repeat&gt;</td></tr>"
      "<tr><td>&lt;#A&gt;</td><td colspan=2><b>&lt;#B&gt;</b> y</td></tr><tr><td><i>&lt;#C&gt;</i></td></tr>"
      "<tr><td>&lt;#EndRepeat&gt;</td></tr><tr><td>&lt;#Itog&gt;</td></tr>"
      "<tr><td>&lt;#A&gt;</td><td>&lt;#B&gt;</td><td>&lt;#C&gt;</td></tr><tr><td>&lt;#EndItog&gt;</td></tr>"
      "</table>&lt;#EndGroup&gt;";
  struct Row {
    std::string a, b, c;  // empty: left unset
  };
  struct Case {
    std::vector<Row> rows;
    std::string expected;  // the total row's cells
  };
  // First case: A is 1 200,5 + 0 for abc - 0,5 = 1 200,0 with the one decimal of -0,5; B is 7 + 3
  // = 10; C is 2,125 + 1 = 3,125, shown as 3 with the precision of 1.
  const Case cases[] = {
      {{{"1 200,5", "7", ""}, {"abc", "", "2,125"}, {"-0,5", "3", "1"}}, "<td>1 200,0</td><td>10</td><td>3</td>"},
      {{{"<nobr>1,5</nobr>", "<b>2</b>", "4"}}, "<td>1,5</td><td>2</td><td>4</td>"},
      {{}, "<td>0</td><td>0</td><td>0</td>"},
      // Markup that opens a cell moves the columns of the rendered row; the sums follow it.
      {{{"1", "2</td><td>5", "3"}, {"1", "2", "3"}}, "<td>2</td><td>4</td><td>6</td>"},
      // A tag a value leaves open closes with the cell's own: what it swallows is not shown.
      {{{"<i 5", "1", "<i>7</i"}, {"2", "1", "1"}}, "<td>2</td><td>2</td><td>8</td>"},
  };
  for (const Case& c : cases) {
    auto jet = FromText(text);
    std::vector<std::string> totals;
    for (int group = 0; group < 3; ++group) {
      for (const Row& row : c.rows) {
        if (!row.a.empty()) jet->SetParam("A", row.a);
        if (!row.b.empty()) jet->SetParam("B", row.b);
        if (!row.c.empty()) jet->SetParam("C", row.c);
        jet->AddRow();
      }
      jet->SumColumns();
      totals.push_back(jet->ItogRows());
      jet->EndGroup();
    }
    // All three groups get the same rows, so their total rows must equal group 0 byte for byte.
    EXPECT_EQ(totals[1], totals[0]);
    EXPECT_EQ(totals[2], totals[0]);
    EXPECT_NE(totals[0].find(c.expected), std::string::npos) << totals[0];
  }
}

TEST_F(HTMLJetSumColumns, MalformedIndexedVariableIsReported) {
  auto jet = FromText(
      "&lt;#Group&gt;<table><tr><td>L</td></tr><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#L&gt;</td></tr>"
      "<tr><td>&lt;#EndRepeat&gt;</td></tr><tr><td>&lt;#Itog&gt;</td></tr><tr><td>&lt;#L^^&gt;</td></tr>"
      "<tr><td>&lt;#EndItog&gt;</td></tr></table>&lt;#EndGroup&gt;");
  jet->AddRow();
  try {
    // L^^ has no index between the carets, so SumColumns raises EHTMLError naming the whole cell,
    // markup included.
    jet->SumColumns();
    FAIL() << "no error";
  } catch (const EHTMLError& e) {
    EXPECT_EQ(e.Message(),
              std::string("Ошибка при разборе индексированной переменной в ячейке "_cp) + "<td>&lt;#L^^&gt;</td>");
  }
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

// Reading problems become the report text; nothing is raised.
class HTMLJetReading : public HTMLTestBase {
 protected:
  // Finish comes before GetResult; when reading fails the result is the message text.
  static std::string Render(THTML_Jet& jet) {
    jet.Finish();
    return jet.GetResult();
  }
};

TEST_F(HTMLJetReading, MissingFileAndEmptyNameBecomeTheReport) {
  const std::string missing = testing_html::kWebRep + std::string("нет.html"_cp);
  // Constructed and prepared directly: Prepare meets the missing path and, instead of throwing,
  // puts the open error with the path in quotes into the result.
  THTML_Jet absent(missing, "", false, 0);
  absent.Prepare();
  EXPECT_EQ(Render(absent), std::string("Ошибка при открытии файла шаблона отчета \""_cp) + missing +
                                "\": " + std::string("Файл не найден!"_cp));
  THTML_Jet unnamed("", "", false, 0);
  unnamed.Prepare();
  // An empty name gives its own message instead of an open error.
  EXPECT_EQ(Render(unnamed), "Имя файла шаблона незадано"_cp);
}

TEST_F(HTMLJetReading, IncludesComeFromTheTemplatesDirectory) {
  WriteFileBytes(testing_html::kWebRep + "main.html",
                 "<p>A</p>&lt;#include  part.html &gt;<p>&lt;#X&gt;</p>&lt;#include none.html&gt;");
  WriteFileBytes(testing_html::kWebRep + "part.html", "<p>&lt;#<b>X</b>&gt; from part</p>");
  auto jet = FromFile("main.html");
  // The include name may be padded with blanks, tags inside directives of the included text are
  // cleaned, and an include of a missing file leaves nothing.
  EXPECT_EQ(jet->TemplateText(), "<p>A</p><p>&lt;#X&gt; from part</p><p>&lt;#X&gt;</p>");
  // A lower-case name still fills &lt;#X&gt;, in the included text as in the main one.
  jet->SetParam("x", "1");
  EXPECT_EQ(Render(*jet), "<p>A</p><p>1 from part</p><p>1</p>");
}

TEST_F(HTMLJetReading, SelfIncludeStopsWithTheLoopMessageAndSavesTheExpansion) {
  auto jet = FromFile("self.html");
  EXPECT_EQ(Render(*jet),
            "Произошло зацикливание в связи с некорректным использованием директивы &lt;include&gt;! "
            "Полученный шаблон сохранен в файле C:\\ZORI\\Forms\\Зацикливание Include.html"_cp);
  const std::string saved = ReadFileBytes(std::string("C:\\ZORI\\Forms\\Зацикливание Include.html"_cp));
  EXPECT_EQ(Count(saved, "<p>x</p>"), 30u);  // the template and its 29 expansions
  // The include that hit the limit stays unexpanded in the saved text.
  EXPECT_EQ(Count(saved, "&lt;#include self.html&gt;"), 1u);
}

TEST_F(HTMLJetReading, UnclosedDirectivesBecomeTheReport) {
  EXPECT_EQ(Render(*FromText("<p>&lt;#include x.html</p>")),
            "Не обнаружен завершающий тэг директивы &lt;include&gt;!"_cp);
  EXPECT_EQ(Render(*FromText("<p>&lt;#paramrep A=1</p>")),
            "Не обнаружен завершающий тэг директивы &lt;paramrep&gt;!"_cp);
}

// A directive left open never pairs with the "&gt;" of a later directive: the markup between
// them would be lost without a word.
TEST_F(HTMLJetReading, UnclosedDirectiveDoesNotPairAcrossALaterDirective) {
  WriteFileBytes(testing_html::kWebRep + "part.html", "<p>part</p>");
  WriteFileBytes(testing_html::kWebRep + "open.html", "<p>&lt;#paramrep B=2 <b>&lt;#X&gt;</b></p>");
  const std::string includeMessage("Не обнаружен завершающий тэг директивы &lt;include&gt;!"_cp);
  const std::string optionMessage("Не обнаружен завершающий тэг директивы &lt;paramrep&gt;!"_cp);
  const struct {
    std::string_view text;
    const std::string& report;
  } cases[] = {
      {"&lt;#include part.html <h1>&lt;#Title&gt;</h1>", includeMessage},
      {"&lt;#include part.html <p>x</p>&lt;#paramrep A=1&gt;", includeMessage},
      {"&lt;#include part.html &lt;#include part.html&gt;", includeMessage},
      {"&lt;#paramrep A=1 <h1>&lt;#Title&gt;</h1>", optionMessage},
      {"&lt;#paramrep A=1 &lt;#paramrep B=2&gt;", optionMessage},
      {"<p>&lt;#include open.html&gt;</p>", optionMessage},
  };
  for (const auto& c : cases) {
    WriteFileBytes(testing_html::kWebRep + "main.html", c.text);
    auto jet = FromFile("main.html");
    jet->SetParam("Title", "T");
    EXPECT_EQ(Render(*jet), c.report) << c.text;
    // On failure no option is stored, not even the one from a closed paramrep after the open
    // include.
    EXPECT_EQ(jet->ParamRep().Count(), 0u) << c.text;
  }
  // Closed directives next to each other still read as before.
  WriteFileBytes(testing_html::kWebRep + "main.html",
                 "&lt;#include part.html&gt;&lt;#paramrep A=1&gt;<h1>&lt;#Title&gt;</h1>");
  auto closed = FromFile("main.html");
  closed->SetParam("Title", "T");
  EXPECT_EQ(Render(*closed), "<p>part</p><h1>T</h1>");
  // Option names are looked up without regard to case: A=1 is found as a.
  EXPECT_EQ(closed->ParamRep().Value("a"), "1");
}

TEST_F(HTMLJetReading, OptionsAreReadAndRemoved) {
  auto jet = FromText(
      "a&lt;#paramrep RepType = 2&gt;b&lt;#PARAMREP Flag&gt;&lt;#paramrep flag&gt;&lt;#paramrep  &gt;"
      "&lt;#paramrep reptype=3&gt;&lt;#paramrep =5&gt;&lt;#paramrep SummaVO= a=b &gt;c");
  // A repeated name in any case keeps its first place: reptype=3 replaces RepType = 2, while the
  // bare flag leaves Flag as first written; blank and nameless options are dropped, blanks around
  // the first = are trimmed and later = signs stay in the value.
  EXPECT_EQ(jet->ParamRep().Lines(), (std::vector<std::string>{"reptype=3", "Flag", "SummaVO=a=b"}));
  // The options leave no trace in the page.
  EXPECT_EQ(Render(*jet), "abc");
}

TEST_F(HTMLJetReading, AlternativeFormIsPreferredWhenSwitchedOn) {
  DZ_SKIP_ON_WINDOWS("Cyrillic file names need the ANSI code page 1251, which Wine takes only from a Russian locale");
  WriteFileBytes(testing_html::kWebRep + "rep.html", "main");
  WriteFileBytes(testing_html::kWebRep + std::string("а_rep.html"_cp), "cyrillic");
  // The flag is static, so it is set back to false before the test ends.
  THTML_Jet::UseAlternativeForms = true;
  {
    auto jet = FromFile("rep.html");
    EXPECT_EQ(Render(*jet), "cyrillic");
  }
  // Once a Latin a_rep.html exists as well, that one is chosen over the Cyrillic one.
  WriteFileBytes(testing_html::kWebRep + "a_rep.html", "latin");
  {
    auto jet = FromFile("rep.html");
    EXPECT_EQ(Render(*jet), "latin");
  }
  THTML_Jet::UseAlternativeForms = false;
  auto jet = FromFile("rep.html");
  EXPECT_EQ(Render(*jet), "main");
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

// Value operations on a one-page template: every result is the whole page.
class HTMLJetValues : public HTMLTestBase {
 protected:
  static std::string Page(THTML_Jet& jet) {
    jet.Finish();
    return jet.GetResult();
  }
};

TEST_F(HTMLJetValues, NumbersAreFormattedAndWrapped) {
  auto jet = FromText("[&lt;#Summa&gt;|&lt;#SUMMA(%.1f)&gt;|&lt;#summa(%q)&gt;|&lt;#SummaX&gt;]");
  jet->SetNumParam("Summa", "%.2n", 1234.5);
  // %.2n groups thousands with a blank and uses a comma; (%.1f) re-formats the same value, (%q)
  // prints as the value's own format, and the unset SummaX shows &nbsp;. Each number is wrapped in
  // <nobr>.
  EXPECT_EQ(Page(*jet), "[<nobr>1 234,50</nobr>|<nobr>1234,5</nobr>|<nobr>1 234,50</nobr>|&nbsp;]");
}

TEST_F(HTMLJetValues, NaNPrintsTheFormatText) {
  auto jet = FromText("[&lt;#Summa&gt;|&lt;#Summa(%.1f)&gt;]");
  jet->SetNumParam("Summa", "-", std::numeric_limits<double>::quiet_NaN());
  // A NaN prints the format text itself, in the function token too.
  EXPECT_EQ(Page(*jet), "[-|-]");
}

TEST_F(HTMLJetValues, DatesAndTheirTexts) {
  struct Case {
    std::string format;
    double value;
    std::string expected;
  };
  const double moment = EncodeDate(2024, 2, 29) + EncodeTime(7, 5, 0, 0);
  // For -1 both tokens print the format text, while -2 is formatted like any date, so its function
  // token gives the hh:nn text of -2.
  const Case cases[] = {
      {"dd.mm.yyyy", moment, "[29.02.2024|07:05]"},
      {"", moment, "[|]"},
      {std::string("не закрыта"_cp), -1, std::string("[не закрыта|не закрыта]"_cp)},
      {std::string("нет"_cp), -2, std::string("[нет|"_cp) + FormatDateTime("hh:nn", -2) + "]"},
  };
  for (const Case& c : cases) {
    auto jet = FromText("[&lt;#End&gt;|&lt;#End(hh:nn)&gt;]");
    // The lower-case end fills both End tokens.
    jet->SetDateParam("end", c.format, c.value);
    EXPECT_EQ(Page(*jet), c.expected) << c.format;
  }
}

TEST_F(HTMLJetValues, EmptyStringBecomesNonBreakingSpace) {
  auto jet = FromText("<p>&lt;#Operator&gt;&lt;#OPERATOR&gt;</p>");
  jet->SetParam("operator", "");
  EXPECT_EQ(Page(*jet), "<p>&nbsp;&nbsp;</p>");
}

// One group with a head row, one repeated row of Liter and Cnt, a group total row and a grand
// total row, each part set off by its marker rows.
const char kTotalsTemplate[] =
    "&lt;#Group&gt;<table><tr><td>H &lt;#Head&gt;</td></tr>"
    "<tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#Liter&gt;</td><td>&lt;#Cnt&gt;</td></tr><tr><td>&lt;#EndRepeat&gt;</"
    "td></tr>"
    "<tr><td>&lt;#Itog&gt;</td></tr><tr><td>&lt;#SumAll&gt;|&lt;#Sum&gt;|&lt;#Liter&gt;|&lt;#Cnt&gt;</td></"
    "tr><tr><td>&lt;#EndItog&gt;</td></tr>"
    "<tr><td>&lt;#AllItog&gt;</td></tr><tr><td>&lt;#Grand&gt;|&lt;#Note&gt;</td></tr><tr><td>&lt;#EndAllItog&gt;</td></"
    "tr>"
    "</table>&lt;#EndGroup&gt;";

TEST_F(HTMLJetValues, RunningSumsFillTheGroupTotalsAndRestartPerGroup) {
  auto jet = FromText(kTotalsTemplate);
  // Liter has no format of its own, so its total takes ApplyTotals' %.2f: 1.25 + 2.5 + 3.0 = 6.75
  // shows as 6,75, and the integer Cnt sums to 3 with no decimals.
  for (double liter : {1.25, 2.5, 3.0}) {
    jet->SetNumParam("Liter", "", liter);
    jet->SetIntParam("Cnt", 1);
    jet->AddRow();
  }
  jet->ApplyTotals("%.2f");
  EXPECT_NE(jet->ItogRows().find("<nobr>6,75</nobr>|<nobr>3</nobr>"), std::string::npos) << jet->ItogRows();
  jet->EndTable();
  jet->EndGroup();
  // In the new group only Liter is set: 4 with its own %.1f shows as 4,0, and the Cnt total keeps
  // its token.
  jet->SetNumParam("Liter", "%.1f", 4);
  jet->AddRow();
  jet->ApplyTotals("%.2f");
  EXPECT_NE(jet->ItogRows().find("<nobr>4,0</nobr>|&lt;#Cnt&gt;"), std::string::npos) << jet->ItogRows();
}

// A named variable adds to the sum it was found in; spellings differing in case share one sum,
// and the next group starts new sums, here in another order.
TEST_F(HTMLJetValues, NamedVariablesAddToTheirOwnSumInEveryGroup) {
  auto jet = FromText(kTotalsTemplate);
  // The handles for Liter and LITER reach one sum, as does the name cnt used later.
  const THTML_Jet::TVariable liter = jet->Variable("Liter");
  const THTML_Jet::TVariable upper = jet->Variable("LITER");
  const THTML_Jet::TVariable cnt = jet->Variable("Cnt");
  jet->SetNumParam(liter, "", 1.25);
  jet->SetNumParam(cnt, "%.0f", 1);
  jet->AddRow();
  jet->SetNumParam(upper, "", 2.5);
  jet->SetNumParam("cnt", "%.0f", 2);
  jet->AddRow();
  jet->ApplyTotals("%.2f");
  // 1.25 + 2.5 = 3.75, and Cnt is 1 + 2 = 3.
  EXPECT_NE(jet->ItogRows().find("|<nobr>3,75</nobr>|<nobr>3</nobr>"), std::string::npos) << jet->ItogRows();
  jet->EndTable();
  jet->EndGroup();
  jet->SetNumParam(cnt, "%.0f", 5);
  jet->SetNumParam(liter, "", 4);
  jet->AddRow();
  jet->SetNumParam(upper, "%.1f", 0.5);
  jet->AddRow();
  jet->ApplyTotals("%.2f");
  // 4 + 0.5 = 4.5 shows as 4,5: the %.1f given with the last value outweighs the %.2f given to
  // ApplyTotals.
  EXPECT_NE(jet->ItogRows().find("|<nobr>4,5</nobr>|<nobr>5</nobr>"), std::string::npos) << jet->ItogRows();
}

TEST_F(HTMLJetValues, TotalParamsReplaceOnlyTheExactFirstToken) {
  auto jet = FromText(kTotalsTemplate);
  jet->SetItogParam("Sum", "x");  // "&lt;#SumAll&gt;" comes first: nothing happens
  EXPECT_NE(jet->ItogRows().find("&lt;#SumAll&gt;|&lt;#Sum&gt;"), std::string::npos);
  // Unlike SetParam, an empty total value leaves nothing rather than &nbsp;.
  jet->SetItogParam("sumall", "");
  EXPECT_NE(jet->ItogRows().find("<td>|&lt;#Sum&gt;"), std::string::npos) << jet->ItogRows();
  jet->SetAllItogParam("Note", "n");
  jet->SetAllItogNumParam("Grand", "%.0f", 7);
  EXPECT_NE(jet->AllItogRows().find("<nobr>7</nobr>|n"), std::string::npos) << jet->AllItogRows();
  jet->SetParam("Grand", "never");  // grand totals are reached only by their own operations
  EXPECT_EQ(jet->AllItogRows().find("never"), std::string::npos);
}

TEST_F(HTMLJetValues, ListItemsFillSuccessiveTokens) {
  auto jet = FromText(
      "&lt;#Group&gt;<table><tr><td>&lt;#Name&gt;</td><td>&lt;#Name&gt;</td></tr><tr><td>&lt;#Repeat&gt;</td></tr>"
      "<tr><td>&lt;#Name^0^^&gt;</td><td>&lt;#NameX&gt;</td><td>&lt;#Name^1^^&gt;</td></tr><tr><td>&lt;#EndRepeat&gt;</"
      "td></tr></table>"
      "&lt;#EndGroup&gt;");
  jet->SetListParam("name", {"a", "b", "c"});
  // Each part starts again at the first item; Name^i^^ tokens take items like plain Name ones,
  // NameX does not, and the spare c is unused.
  EXPECT_EQ(jet->RepeatRows(), "<tr><td>a</td><td>&lt;#NameX&gt;</td><td>b</td></tr>");
  EXPECT_EQ(jet->HeadRows(), "<tr><td>a</td><td>b</td></tr>");
}

TEST_F(HTMLJetValues, WorkingPartsAreRestoredAtTheirPoints) {
  auto jet = FromFile("outside.html");
  jet->SetParam("Title", "T");
  jet->SetParam("GrName", "G1");
  jet->SetParam("Date", "d1");
  jet->AddRow();
  EXPECT_NE(jet->RepeatRows().find("&lt;#Date&gt;"), std::string::npos);  // restored by AddRow
  EXPECT_EQ(jet->GroupHeader().find("&lt;#GrName&gt;"), std::string::npos);
  jet->EndTable();
  EXPECT_NE(jet->GroupHeader().find("&lt;#GrName&gt;"), std::string::npos);  // restored by EndTable
  EXPECT_EQ(jet->Before().find("&lt;#Title&gt;"), std::string::npos);        // kept for the whole report
  // EndTable also sets the row counter back to 0.
  EXPECT_EQ(jet->RowNo(), 0);
}

}  // namespace
}  // namespace dz

#include <random>

namespace dz {
namespace {

// Broken templates (cut, with pieces removed or repeated) either render or fail with a library
// exception; they never crash or hang. Run under the sanitizers this checks every index.
class HTMLJetRobustness : public HTMLTestBase {
 protected:
  static void RenderAll(const std::string& text, bool colRepeat) {
    try {
      auto jet = FromText(text, colRepeat, 2);
      jet->SetParam("Title", "t");
      for (int group = 0; group < 2; ++group) {
        for (int row = 0; row < 3; ++row) {
          jet->SetNumParam("Liter", "%.2n", 1000.5 * row);
          jet->SetNumParam("Liter^1^^", "%.2n", 7.25);
          jet->SetListParam("Grade", {"a", "b"});
          jet->AddRow();
        }
        // SumColumns and ApplyTotals, then EndGroup and EndTable, run in every group whatever the
        // template's shape, so the protocol is also exercised out of order.
        jet->SumColumns();
        jet->ApplyTotals("%.2f");
        jet->EndGroup();
        jet->EndTable();
      }
      jet->Finish();
      (void)jet->GetResult();
    } catch (const Exception&) {
      // A structural fault reported: fine.
    }
  }
};

TEST_F(HTMLJetRobustness, MutatedTemplatesNeverCrash) {
  // A fixed seed repeats the same mutations on every run.
  std::mt19937 random(12345);
  for (const char* name : {"outside.html", "inside.html", "coupon.html", "columns.html", "editor.html", "page.html"}) {
    const std::string text = test::ReadNative(testing_html::FixturePath(name));
    for (int i = 0; i < 150; ++i) {
      std::string mutated = text;
      const std::size_t at = random() % mutated.size();
      const std::size_t length = 1 + random() % 40;
      // The mutations take turns: cut the text at a random point, erase up to 40 bytes there, or
      // insert a copy of up to 40 bytes at another random point; substr and erase clamp at the end
      // of the text.
      switch (i % 3) {
        case 0:
          mutated.resize(at);
          break;
        case 1:
          mutated.erase(at, length);
          break;
        default:
          mutated.insert(random() % mutated.size(), mutated.substr(at, length));
          break;
      }
      // Column repetition is on for every second mutation.
      RenderAll(mutated, i % 2 == 0);
    }
  }
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

class HTMLJetExtremes : public HTMLTestBase {};

// Values far outside what reports produce still give text (or a library exception).
TEST_F(HTMLJetExtremes, HugeAndInfiniteValuesAreHandled) {
  const double inf = std::numeric_limits<double>::infinity();
  // Each value goes into both a number and a date; a library exception from setting them is
  // accepted, but Finish must still give text.
  for (double value : {inf, -inf, 1e300, -1e-300, 0.0}) {
    auto jet = FromText("[&lt;#N&gt;|&lt;#N(%.3e)&gt;|&lt;#D&gt;|&lt;#D(yyyy)&gt;]");
    try {
      jet->SetNumParam("N", "%.2n", value);
      jet->SetDateParam("D", "dd.mm.yyyy", value);
      jet->ApplyTotals("%.2f");
    } catch (const Exception& e) {
      SUCCEED() << e.Message();
    }
    jet->Finish();
    EXPECT_FALSE(jet->GetResult().empty());
  }
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

class HTMLJetProtocol : public HTMLTestBase {};

// Rows still open when the report ends are closed into their table, not dropped.
TEST_F(HTMLJetProtocol, FinishClosesOpenRowsAndGroups) {
  {
    auto jet = FromFile("outside.html");
    jet->SetParam("Date", "d-open");
    // The row is left open: neither EndTable nor EndGroup is called before Finish.
    jet->AddRow();
    jet->Finish();
    const std::string html = jet->GetResult();
    EXPECT_EQ(Count(html, "d-open"), 1u);
    EXPECT_EQ(Count(html, "<table"), 1u);
  }
  {
    auto jet = FromFile("inside.html");
    jet->SetParam("Card", "c-open");
    jet->AddRow();
    jet->Finish();
    EXPECT_EQ(Count(jet->GetResult(), "c-open"), 1u);
  }
  {
    // An EndTable a builder calls although the groups are inside the table keeps the table.
    auto jet = FromFile("inside.html");
    jet->SetParam("Card", "c-closed");
    jet->AddRow();
    jet->EndGroup();
    jet->EndTable();
    jet->Finish();
    EXPECT_EQ(Count(jet->GetResult(), "c-closed"), 1u);
    EXPECT_EQ(Count(jet->GetResult(), "<table"), 1u);
  }
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

TEST_F(HTMLJetProtocol, RowsAfterTheLastMarkerRowStayWithEveryTable) {
  // The sign row after the EndRepeat marker belongs to each table's tail: every EndTable emits it
  // with the Sign set for that table, and no marker row reaches the output.
  auto jet = FromText(
      "&lt;#Group&gt;<table><tr><td>h</td></tr><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#V&gt;</td></tr>"
      "<tr><td>&lt;#EndRepeat&gt;</td></tr><tr><td>sign &lt;#Sign&gt;</td></tr></table>&lt;#EndGroup&gt;");
  for (const char* sign : {"A", "B"}) {
    jet->SetParam("Sign", sign);
    jet->SetParam("V", "v");
    jet->AddRow();
    jet->EndTable();
  }
  jet->Finish();
  EXPECT_EQ(jet->GetResult(),
            "<table><tr><td>h</td></tr><tr><td>v</td></tr><tr><td>sign A</td></tr></table>"
            "<table><tr><td>h</td></tr><tr><td>v</td></tr><tr><td>sign B</td></tr></table>");
}

}  // namespace
}  // namespace dz
