#include "templates/HTMLJet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "templates/HTMLTestSupport.h"

namespace dz {
namespace {

using testing_html::HTMLTestBase;

class HTMLJetShapes : public HTMLTestBase {};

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
    EXPECT_EQ(jet->RowNo(), counts[g]);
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
    jet->SetAllItogNumParam("KindTotal", "%.0f", kindTotal);
    jet->EndTable();
  }
  jet->Finish();
  const std::string html = jet->GetResult();
  ExpectGolden(html, "coupon.html");
  EXPECT_EQ(Count(html, "<table"), 2u);
  EXPECT_EQ(Count(html, "Итого по марке"_cp), 4u);
  EXPECT_EQ(Count(html, "<nobr>60</nobr>"), 2u);
}

TEST_F(HTMLJetShapes, EditorTemplateKeepsItsLayoutTableAndReadsItsOptions) {
  auto jet = FromFile("editor.html");
  EXPECT_TRUE(jet->GroupOutside());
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
  EXPECT_EQ(html.find("paramrep"), std::string::npos);
  EXPECT_EQ(html.find("&lt;"), std::string::npos);
  EXPECT_EQ(html.find("<_"), std::string::npos);
}

}  // namespace
}  // namespace dz
