// Prepared template parts: directives at the edges of the literal pieces, values set twice,
// values that bring a directive of their own, and unset variables must render exactly as the
// plain text operations render them.
#include "templates/HTMLPart.h"

#include <gtest/gtest.h>

#include "templates/HTMLTestSupport.h"
#include "templates/RepFormatSettings.h"

namespace dz {
namespace {

using testing_html::HTMLTestBase;

class HTMLPartEdges : public HTMLTestBase {};

TEST_F(HTMLPartEdges, DirectivesAtPieceEdgesRenderAsText) {
  // The page starts and ends with a directive; the detail part starts and ends with one and
  // holds two touching ones; the total row keeps a variable nobody sets.
  auto jet = FromText(
      "&lt;#Title&gt;&lt;#Group&gt;<table><tr><td>h</td></tr><tr><td>&lt;#Repeat&gt;</td></tr>"
      "&lt;#A&gt;<tr><td>&lt;#B&gt;&lt;#C&gt;</td><td>&lt;#N(%.1f)&gt;|&lt;#n&gt;</td></tr>&lt;#D&gt;"
      "<tr><td>&lt;#EndRepeat&gt;</td></tr><tr><td>&lt;#Itog&gt;</td></tr>"
      "<tr><td>&lt;#N&gt;</td><td>&lt;#Note&gt;</td></tr><tr><td>&lt;#EndItog&gt;</td></tr></table>"
      "&lt;#EndGroup&gt;&lt;#Tail&gt;");
  jet->SetParam("Title", "T");
  jet->SetParam("Tail", "E");

  jet->SetParam("A", "a1");
  jet->SetParam("B", "b1");
  jet->SetParam("b", "b2");  // the first value of a row stays
  jet->SetParam("C", "c1");
  jet->SetNumParam("N", "%.2f", 1.5);
  jet->AddRow();

  // A value holding a directive is filled in later like the template's own.
  jet->SetParam("A", "[&lt;#C&gt;]");
  jet->SetParam("C", "c2");
  jet->SetNumParam("N", "%.2f", 2);
  jet->SetParam("D", "d2");
  jet->AddRow();

  // Text that would spell a directive with its neighbour stays text.
  jet->SetParam("A", "&lt;");
  jet->SetParam("B", "#");
  jet->SetParam("C", "&");
  jet->AddRow();

  jet->ApplyTotals("%.2f");
  jet->EndTable();
  jet->Finish();
  EXPECT_EQ(jet->GetResult(),
            "T<table><tr><td>h</td></tr>"
            "a1<tr><td>b1c1</td><td><nobr>1,5</nobr>|<nobr>1,50</nobr></td></tr>&nbsp;"
            "[c2]<tr><td>&nbsp;c2</td><td><nobr>2,0</nobr>|<nobr>2,00</nobr></td></tr>d2"
            "&lt;<tr><td>#&</td><td>&nbsp;|&nbsp;</td></tr>&nbsp;"
            "<tr><td><nobr>3,50</nobr></td><td>&nbsp;</td></tr></table>E");
}

// A number prints the settings' separators and currency string too: when those spell a
// directive, the number takes the text operations' way, where a directive left in a part is
// blanked, rather than standing in a slot as text.
TEST_F(HTMLPartEdges, NumbersWhoseSettingsSpellADirectiveRenderAsTheTextOperationsDo) {
  RepFormatSettings().CurrencyString = "&lt;#C&gt;";
  RepFormatSettings().CurrencyFormat = 3;  // "1 c"
  RepFormatSettings().CurrencyDecimals = 0;
  auto jet = FromText("[&lt;#N&gt;]");
  jet->SetNumParam("N", "%m", 5);
  jet->SetParam("C", "rub");
  jet->Finish();
  EXPECT_EQ(jet->GetResult(), "[<nobr>5 &nbsp;</nobr>]");
}

TEST_F(HTMLPartEdges, RestoringAPartForgetsItsValues) {
  auto jet = FromText(
      "&lt;#Group&gt;<table><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#V&gt;&lt;#W&gt;</td></tr>"
      "<tr><td>&lt;#EndRepeat&gt;</td></tr></table>&lt;#EndGroup&gt;");
  jet->SetParam("V", "1");
  jet->SetParam("W", "&lt;#V&gt;");
  jet->AddRow();
  jet->SetParam("W", "2");
  jet->AddRow();
  jet->EndTable();
  jet->Finish();
  EXPECT_EQ(jet->GetResult(), "<table><tr><td>1&nbsp;</td></tr><tr><td>&nbsp;2</td></tr></table>");
}

// A list fills the detail part in place, which prepares it anew: the variables set after it,
// and in the rows after it, must still find their slots.
TEST_F(HTMLPartEdges, NamesAreFoundAgainAfterAPartIsPreparedAnew) {
  auto jet = FromText(
      "&lt;#Group&gt;<table><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#L&gt;</td><td>&lt;#V&gt;</td>"
      "<td>&lt;#N&gt;</td></tr><tr><td>&lt;#EndRepeat&gt;</td></tr></table>&lt;#EndGroup&gt;");
  jet->SetParam("V", "1");
  jet->SetListParam("L", {"x"});
  jet->SetNumParam("N", "%.0f", 3);
  jet->AddRow();
  jet->SetListParam("L", {"y"});
  jet->SetParam("v", "2");
  jet->SetNumParam("n", "%.0f", 4);
  jet->AddRow();
  jet->SetParam("V", "5");
  jet->AddRow();
  jet->EndTable();
  jet->Finish();
  EXPECT_EQ(jet->GetResult(),
            "<table><tr><td>x</td><td>1</td><td><nobr>3</nobr></td></tr>"
            "<tr><td>y</td><td>2</td><td><nobr>4</nobr></td></tr>"
            "<tr><td>&nbsp;</td><td>5</td><td>&nbsp;</td></tr></table>");
}

// Builders may spell names into one buffer: the same address then holds another name.
TEST_F(HTMLPartEdges, ANameBufferHoldingAnotherNameFindsThatName) {
  auto jet = FromText(
      "&lt;#Group&gt;<table><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#V1&gt;</td><td>&lt;#V2&gt;</td></tr>"
      "<tr><td>&lt;#EndRepeat&gt;</td></tr></table>&lt;#EndGroup&gt;");
  std::string name = "V1";
  for (int row = 0; row < 2; ++row) {
    name[1] = '1';
    jet->SetParam(name, row == 0 ? "a0" : "a1");
    name[1] = '2';
    jet->SetNumParam(name, "%.0f", row);
    jet->AddRow();
  }
  jet->EndTable();
  jet->Finish();
  EXPECT_EQ(jet->GetResult(),
            "<table><tr><td>a0</td><td><nobr>0</nobr></td></tr><tr><td>a1</td><td><nobr>1</nobr></td></tr></table>");
}

}  // namespace
}  // namespace dz
