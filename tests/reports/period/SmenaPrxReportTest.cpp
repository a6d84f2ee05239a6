// The shift receipt and pump-out journals end to end on small hand-built stations, through the
// reference host loading the shared library, compared with reviewed golden files (CP1251).
// DZ_UPDATE_GOLDEN=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "reports/period/PrxRows.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kShifts = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator, Operator2, Operator3) VALUES
  (1, '2024-03-01 08:00:00.000', '2024-03-01 20:00:00.000', 'Иванова', 'Петров', 'Орлова'),
  (2, '2024-03-01 20:00:00.000', '2024-03-02 08:00:00.000', 'Сидоров', '', '');
)";

// Shift 1: five receipts into tank 1, three into tank 2, two into tank 3 (three blocks of
// columns, the second one across the page break), and two pump-outs. The open shift (4): one
// receipt.
std::string Operations(bool truckColumns) {
  const std::vector<test::PrxRow> rows = {
      {1, 1, "2024-03-01 09:00:00.000", "2024-03-01 09:40:00.000", "1", "АИ-92", true, 10000, 0.745, 9980, 0.746, -20},
      {2, 1, "2024-03-01 10:00:00.000", "2024-03-01 10:40:00.000", "1", "АИ-92", true, 8000, 0.744, 8010, 0.744, 10},
      {3, 1, "2024-03-01 11:00:00.000", "2024-03-01 11:40:00.000", "1", "АИ-92", true, 6000, 0.745, 6000, 0.745, 0},
      {4, 1, "2024-03-01 12:00:00.000", "2024-03-01 12:40:00.000", "1", "АИ-92", true, 5000, 0.746, 4990, 0.746, -10},
      {5, 1, "2024-03-01 13:00:00.000", "2024-03-01 13:40:00.000", "1", "АИ-92", true, 4000, 0.745, 4005, 0.745, 5},
      {6, 1, "2024-03-01 14:00:00.000", "2024-03-01 14:40:00.000", "2", "АИ-95", true, 9000, 0.755, 8990, 0.756, -10},
      {7, 1, "2024-03-01 15:00:00.000", "2024-03-01 15:40:00.000", "2", "АИ-95", true, 7000, 0.754, 7000, 0.754, 0},
      {8, 1, "2024-03-01 16:00:00.000", "2024-03-01 16:40:00.000", "2", "АИ-95", true, 3000, 0.755, 3012, 0.755, 12},
      {9, 1, "2024-03-01 17:00:00.000", "2024-03-01 17:40:00.000", "3", "ДТ", true, 12000, 0.835, 11970, 0.836, -30},
      {10, 1, "2024-03-01 18:00:00.000", "2024-03-01 18:40:00.000", "3", "ДТ", true, 2000, 0.834, 2000, 0.834, 0},
      {11, 1, "2024-03-01 19:00:00.000", "2024-03-01 19:40:00.000", "2", "АИ-95", false, 500, 0.755, 500, 0.755, 0},
      {12, 1, "2024-03-01 19:10:00.000", "2024-03-01 19:50:00.000", "1", "АИ-92", false, 300, 0.745, 296, 0.745, -4},
      {13, 4, "2024-03-02 20:30:00.000", "2024-03-02 21:10:00.000", "1", "АИ-92", true, 5000, 0.745, 5000, 0.745, 0},
  };
  std::string sql;
  for (const test::PrxRow& row : rows) sql += test::PrxInsert(row, truckColumns);
  return sql;
}

std::string Profile() {
  std::string profile = test::TestStation::DefaultProfile();
  const std::string anchor = "\"params\": {";
  profile.insert(profile.find(anchor) + anchor.size(), R"("hpOperator2": "Петров", "hpOperator3": "", )");
  return profile;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

class SmenaPrxReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
    station_->Exec(kShifts);
    station_->Exec(Operations(true));
    station_->SetProfile(Profile());
  }
  static void TearDownTestSuite() { station_.reset(); }

  static std::unique_ptr<test::TestStation> station_;
};

std::unique_ptr<test::TestStation> SmenaPrxReportTest::station_;

TEST_F(SmenaPrxReportTest, PrintsReceiptsInBlocksOfFourColumnsPerTank) {
  station_->ExpectReport("smenaprx", {"receipts", 1, "[1, 2]"});
}

TEST_F(SmenaPrxReportTest, PrintsPumpOuts) { station_->ExpectReport("smenaprx", {"pumpouts", 32, "[1, 1]"}); }

TEST_F(SmenaPrxReportTest, PrintsTheOpenShift) { station_->ExpectReport("smenaprx", {"open-shift", 1, "[-1, 0]"}); }

// Page 1 holds 60 lines: 58 of header and table, then the 2-line page footer; the block that
// crosses line 58 goes on after the page header of page 2.
TEST_F(SmenaPrxReportTest, BreaksThePageAtLineSixty) {
  const test::HostRun run = station_->Run(1, "[1, 1]");
  ASSERT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.text);
  ASSERT_GT(lines.size(), 66u);
  EXPECT_EQ(lines[58], "");  // the footer: the (empty) message line, then the signature
  EXPECT_EQ(lines[59].rfind("Оператор ____"_cp, 0), 0u) << lines[59];
  EXPECT_EQ(lines[60], lines[0]);  // page 2 starts with the page header
  EXPECT_EQ(lines[62], lines[2]);
  EXPECT_EQ(lines[57].rfind("+----------------------------+--------+"_cp, 0), 0u) << lines[57];
}

TEST_F(SmenaPrxReportTest, SaysSoWhenAShiftHadNoOperations) {
  const test::HostRun receipts = station_->Run(1, "[2, 2]");
  EXPECT_NE(receipts.text.find("Поступлений топлива не было."_cp), std::string::npos) << receipts.text;
  const test::HostRun pumpOuts = station_->Run(32, "[2, 2]");
  EXPECT_NE(pumpOuts.text.find("Откачек топлива не было."_cp), std::string::npos) << pumpOuts.text;
}

// An empty journal would pass for a shift without deliveries.
TEST_F(SmenaPrxReportTest, FailsNamingAShiftNotInTheLog) {
  const test::HostRun run = station_->Run(1, "[7, 8]");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.text, "Ошибка при формировании отчета: Смена 7 отсутствует в журнале смен (таблица SmLog)"_cp);
}

// A text-only report: the HTML of the request is the dispatcher's "not built" text.
TEST_F(SmenaPrxReportTest, LeavesTheHtmlUnbuilt) {
  const test::HostRun run = station_->Run(32, "[1, 1]");
  EXPECT_EQ(run.html, "HTML-отчет не сформирован!"_cp);
}

TEST(SmenaPrxReportWithoutTruckColumns, PrintsTheTruckLinesEmpty) {
  test::TestStation station({"CarName", "CarFact"});
  station.Exec(kShifts);
  station.Exec(Operations(false));
  station.SetProfile(Profile());
  station.ExpectReport("smenaprx", {"pumpouts-no-truck", 32, "[1, 1]"});
}

}  // namespace
}  // namespace dz
