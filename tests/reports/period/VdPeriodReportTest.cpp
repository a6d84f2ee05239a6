// The statements by period end to end (codes 11, 14, 16) on the hand-built statement station:
// the grade matrix per statement payment type, the contractors' limits from VDContractor or
// vdLimits, the heading modes, the configured decimals.
#include <gtest/gtest.h>

#include <string>

#include "reports/period/StatementStation.h"
#include "runtime/Cp1251.h"

namespace dz {
namespace {

constexpr const char* kGolden = "vdperiod";
constexpr const char* kBegin = "01.03.2024 00:00:00";
constexpr const char* kEnd = "03.03.2024 00:00:00";

std::string Args(const std::string& tail) { return std::string("[\"") + kBegin + "\", \"" + kEnd + "\"" + tail + "]"; }

bool Contains(const std::string& cp1251, const char* utf8) {
  return cp1251.find(Utf8ToCp1251(utf8)) != std::string::npos;
}

// The text line that begins the row of `contractor` and the one after it (the limits).
std::string RowLines(const std::string& text, const char* contractor) {
  const std::size_t row = text.find("|" + Utf8ToCp1251(contractor));
  if (row == std::string::npos) return {};
  const std::size_t second = text.find('\n', text.find('\n', row) + 1);
  return Cp1251ToUtf8(text.substr(row, second - row));
}

class VdPeriodReportTest : public ::testing::Test {
 protected:
  test::TestStation station_{test::AllOptionalParts()};
  void SetUp() override { test::FillStatementStation(station_); }
};

TEST_F(VdPeriodReportTest, ShowsOneSectionPerStatementTypeWithContractorLimits) {
  // Cells hand-checked: АвтоТранс, code 4: АИ-95 30.75 l, 23.06 kg, 1538.03, price 50.02; ДТ
  // 20 l, 16.80 kg, 1200, 60; total 50.75 l, 39.86 kg, 2738.03, 53.95. O'Brien: АИ-95 8.33 l,
  // 6.25 kg, 416.65, 50.00; ДТ 30 l, 25.20 kg, 1800; total 38.33 l, 31.45 kg, 2216.65, 57.83.
  // Code 104: АвтоТранс ДТ only, 12 l, 10.08 kg, 720, 60.
  station_.ExpectReport(kGolden, {"both-types", 11, Args(", " + std::string(test::kBothStatements)).c_str()});
}

TEST_F(VdPeriodReportTest, ReadsTheStationsParadoxTablesAsItsSqliteDatabase) {
  station_.UseParadox();
  station_.ExpectReport(kGolden, {"both-types", 11, Args(", " + std::string(test::kBothStatements)).c_str()});
}

TEST_F(VdPeriodReportTest, LimitsOf999999999PrintNothingInVDContractor) {
  const test::HostRun run = station_.Run(11, Args(""));
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(RowLines(run.text, "АвтоТранс").find("|сут500,00     нед            |"), std::string::npos)
      << RowLines(run.text, "АвтоТранс");
  EXPECT_NE(RowLines(run.text, "O'Brien").find("|сут100,00     нед700,00      |"), std::string::npos)
      << RowLines(run.text, "O'Brien");
  const std::string rest = run.text.substr(run.text.find(Utf8ToCp1251("|O'Brien")));
  EXPECT_TRUE(Contains(rest, "|мес             общ          |")) << Cp1251ToUtf8(rest);
}

TEST_F(VdPeriodReportTest, AnEmptySelectionHasOnlyTheTotalColumnAndNoRows) {
  const test::HostRun run = station_.Run(11, Args(", [0, 0, 0, 0, 0]"));
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.text, "|ИТОГО"));
  EXPECT_FALSE(Contains(run.text, "АИ-95"));
  EXPECT_FALSE(Contains(run.text, "АвтоТранс"));
  EXPECT_FALSE(Contains(run.html, "АвтоТранс"));
}

TEST_F(VdPeriodReportTest, MissingGradesAreEmptyInTextAndZeroWithTheConfiguredDecimalsInHtml) {
  station_.WriteFile("C:\\WINDOWS\\cnf.INI", "[Reports]\r\nDecL2=3\r\nDecKg2=1\r\n");
  const std::string args = Args(", " + std::string(test::kBothStatements));
  station_.ExpectReport(kGolden, {"decimals", 11, args.c_str()});
  const test::HostRun run = station_.Run(11, args);
  // АвтоТранс took no АИ-95 on code 104: its АИ-95 cells are empty in the text and zeros in the
  // HTML; the ДТ and total columns carry the 12 litres, 10.08 kg.
  const std::string second = run.html.substr(run.html.find(Utf8ToCp1251("Ведомость-2")));
  std::string cells;
  std::size_t at = 0;
  for (int n = 0; n < 30 && (at = second.find("<font size=2>", at)) != std::string::npos; ++n) {
    at += 13;
    cells += Cp1251ToUtf8(second.substr(at, second.find('<', at) - at)) + ";";
  }
  EXPECT_NE(cells.find(";0,000;0,0;0,00;0,00;12,000;10,1;720,00;60,00;12,000;10,1;720,00;60,00;"), std::string::npos)
      << cells;
  EXPECT_TRUE(
      Contains(run.text, "|АвтоТранс                    |         |            |   12,000|      720,00|   12,000|"))
      << Cp1251ToUtf8(run.text);
}

struct HeadingCase {
  int code;
  const char* args;
  const char* heading;       // UTF-8
  const char* operatorName;  // empty: no operator shown
};

TEST_F(VdPeriodReportTest, HeadingModes) {
  const HeadingCase cases[] = {
      {11, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00"])", "Период с 01.03.2024 00:00:00 по 03.03.2024 00:00:00",
       ""},
      {11, R"(["2024-03-01", "2024-03-03"])", "Период с 2024-03-01 по 2024-03-03", ""},
      {14, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "5", "Сидоров"])",
       "Смена №5 c 01.03.2024 00:00:00 по 03.03.2024 00:00:00", "Сидоров"},
      {14, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "5", "Сидоров", "5"])",
       "Смена №5 c 01.03.2024 00:00:00 по 03.03.2024 00:00:00", "Сидоров"},
      {14, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "5", "Сидоров", "7"])",
       "Период с 01.03.2024 00:00:00 по 03.03.2024 00:00:00", ""},
      {14, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "5", "Сидоров", "7", [0, 0, 0, 0, 1]])",
       "Период с 01.03.2024 00:00:00 по 03.03.2024 00:00:00", ""},
      {16, R"([])", "Смена №4 c 02.03.2024 20:00:00 - текущая", "Кузнецова"},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(c.args);
    const test::HostRun run = station_.Run(c.code, c.args);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(Contains(run.text, c.heading)) << Cp1251ToUtf8(run.text);
    EXPECT_TRUE(Contains(run.html, c.heading));
    EXPECT_TRUE(Contains(run.text, (std::string("Оператор: ") + c.operatorName + "\r\n").c_str()));
    EXPECT_TRUE(
        Contains(run.html, (std::string("Оператор: ") + (*c.operatorName ? c.operatorName : "&nbsp;")).c_str()));
  }
}

TEST_F(VdPeriodReportTest, ABadPeriodTextIsAnErrorReport) {
  const test::HostRun run = station_.Run(11, R"(["01.03.2024' OR '1'='1", "03.03.2024"])");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(Contains(run.text, "Ошибка при формировании отчета: Неверная дата периода отчета"));
}

class VdPeriodLimitsTableTest : public ::testing::Test {
 protected:
  test::TestStation station_;
  void SetUp() override {
    test::FillStatementStation(station_);
    test::FillStatementLimits(station_);
  }
};

TEST_F(VdPeriodLimitsTableTest, ContractorRulesOfVdLimitsWin999999999AndNoRuleReadAsZero) {
  station_.ExpectReport(kGolden, {"limits-table", 11, Args("").c_str()});
  const test::HostRun run = station_.Run(11, Args(""));
  EXPECT_NE(RowLines(run.text, "АвтоТранс").find("|сут450,00     нед0,00        |"), std::string::npos)
      << RowLines(run.text, "АвтоТранс");
  EXPECT_NE(RowLines(run.text, "O'Brien").find("|сут0,00       нед0,00        |"), std::string::npos)
      << RowLines(run.text, "O'Brien");
}

// A contractor and a grade named like markup and like a template directive show as those
// texts in the HTML: no live script, no directive filled in.
TEST_F(VdPeriodReportTest, NamesLikeMarkupShowAsText) {
  station_.Exec(R"(
    INSERT INTO VDContractor VALUES (4, '<script>alert(1)</script>', 999999999, 999999999, 999999999, 999999999);
    INSERT INTO LogTran (Data, GSMName, Pokupatel, PListNum, GSMPrice, Liter, Summa, Plotn, VidOpl, IDCnt, IDCar, IDDrv)
    VALUES ('2024-03-02 09:00:00.000', '&lt;#CurDateTime&gt;', '<i>', 'П-10', 10, 1, 10, 0.8, 4, 4, 1, 1);)");
  station_.ExpectReport(kGolden, {"markup-names", 11, Args(", " + std::string(test::kFirstStatement)).c_str()});
  const test::HostRun run = station_.Run(11, Args(", " + std::string(test::kFirstStatement)));
  EXPECT_EQ(run.html.find("<script>"), std::string::npos);
  EXPECT_TRUE(Contains(run.html, "<nobr>&lt;script&gt;alert(1)&lt;/script&gt;</nobr>"));
  EXPECT_TRUE(Contains(run.html, "&amp;lt;#CurDateTime&amp;gt;"));
  EXPECT_TRUE(Contains(run.html, "АЗС №7 &quot;Северная&quot;"));
  EXPECT_TRUE(Contains(run.text, "<script>alert(1)</script>"));
}

// A contractor is its ID: two of one name are two rows, sales of an ID the contractor table
// lacks are shown under that ID, and the rows come in the order of the names.
TEST_F(VdPeriodReportTest, ContractorsAreKeptApartByIdAndListedByName) {
  station_.Exec(R"(
    INSERT INTO VDContractor VALUES (5, 'АвтоТранс', 999999999, 999999999, 999999999, 999999999);
    INSERT INTO LogTran (Data, GSMName, Pokupatel, PListNum, GSMPrice, Liter, Summa, Plotn, VidOpl, IDCnt, IDCar, IDDrv)
    VALUES ('2024-03-02 09:00:00.000', 'ДТ', 'Х', 'П-10', 60, 3, 180, 0.84, 4, 5, 0, 0),
           ('2024-03-02 09:10:00.000', 'ДТ', 'Х', 'П-11', 60, 7, 420, 0.84, 4, 77, 0, 0);)");
  const test::HostRun run = station_.Run(11, Args(", " + std::string(test::kFirstStatement)));
  ASSERT_EQ(run.status, 0);
  const std::string text = Cp1251ToUtf8(run.text);
  const std::size_t brien = text.find("|O'Brien"), first = text.find("|АвтоТранс"),
                    second = text.find("|АвтоТранс", first + 1), unknown = text.find("|Контрагент № 77");
  ASSERT_NE(second, std::string::npos) << text;
  ASSERT_NE(unknown, std::string::npos) << text;
  EXPECT_LT(brien, first);
  EXPECT_LT(second, unknown);
  // 2738,03 + 2216,65 of the two known contractors, 180 of the second АвтоТранс, 420 of ID 77.
  EXPECT_NE(text.find("5\u00A0554,68"), std::string::npos) << text;
}

}  // namespace
}  // namespace dz
