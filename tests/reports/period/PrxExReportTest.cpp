// The fuel receipt and pump-out acts end to end on small hand-built stations, through the
// reference host loading the shared library, compared with reviewed golden files (CP1251).
// DZ_UPDATE_GOLDEN=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/period/PrxRows.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

// Receipts 1 to 4 in three grades (listed by grade, operations of a grade in their order): a
// shortage of 12.6 l, a surplus against a waybill of 0.5 l (no surplus shown), a surplus, and
// an even receipt; a pump-out; an operation of the open shift (4).
std::string Operations(bool truckColumns) {
  const std::vector<test::PrxRow> rows = {
      {1, 1, "2024-03-01 09:00:00.000", "2024-03-01 09:40:00.000", "1", "АИ-95", true, 10000, 0.755, 9987.4, 0.756,
       -12.6, 14, "В123ОР", "Смирнов"},
      {2, 1, "2024-03-01 10:00:00.000", "2024-03-01 10:35:00.000", "2", "АИ-92", true, 0.5, 0.745, 3.5, 0.745, 3, 12,
       "Е777КХ", "Попов"},
      {3, 2, "2024-03-01 21:00:00.000", "2024-03-01 21:50:00.000", "1", "АИ-95", true, 6000, 0.754, 6008, 0.755, 8, 11,
       "А001АА", "Смирнов"},
      {4, 2, "2024-03-01 22:00:00.000", "2024-03-01 22:30:00.000", "3", "ДТ", true, 8000, 0.835, 8000, 0.836, 0, 9,
       "К555МН", "Волков"},
      {5, 2, "2024-03-01 23:00:00.000", "2024-03-01 23:20:00.000", "3", "ДТ", false, 500, 0.835, 498, 0.835, -2, 9,
       "Т010ТТ", "Зайцев"},
      {6, 4, "2024-03-02 20:30:00.000", "2024-03-02 21:10:00.000", "2", "АИ-92", true, 5000, 0.745, 5000, 0.745, 0, 13,
       "О100ОО", "Лебедев"},
  };
  std::string sql;
  for (const test::PrxRow& row : rows) sql += test::PrxInsert(row, truckColumns);
  return sql;
}

// The first line of `text` that starts with `prefix`, as UTF-8.
std::string Line(const std::string& text, std::string_view prefix) {
  std::size_t start = text.find("\r\n" + std::string(prefix));
  if (start == std::string::npos) return {};
  start += 2;
  return Cp1251ToUtf8(text.substr(start, text.find("\r\n", start) - start));
}

class PrxExReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
    station_->Exec(Operations(true));
  }
  static void TearDownTestSuite() { station_.reset(); }

  static std::unique_ptr<test::TestStation> station_;
};

std::unique_ptr<test::TestStation> PrxExReportTest::station_;

TEST_F(PrxExReportTest, PrintsTheReceiptActsSideBySide) { station_->ExpectReport("prxex", {"receipts", 0, "[1, 5]"}); }

TEST_F(PrxExReportTest, PrintsThePumpOutActs) { station_->ExpectReport("prxex", {"pumpouts", 31, "[1, 6]"}); }

TEST_F(PrxExReportTest, PrintsTheOpenShiftsActs) { station_->ExpectReport("prxex", {"open-shift", 0, "[-1, -1]"}); }

TEST_F(PrxExReportTest, PrintsNoColumnForAnEmptyRange) { station_->ExpectReport("prxex", {"empty", 0, "[50, 60]"}); }

// Measured mass and the shortage: a shortage of 12.6 l is 13 l, right-aligned in the form and
// bare in HTML; the surplus against a 0.5 l waybill shows nowhere.
TEST_F(PrxExReportTest, RoundsTheShortageAndIgnoresASurplusWithoutWaybill) {
  const test::HostRun run = station_->Run(0, "[1, 2]");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Line(run.text, "|Недостача, л"_cp),
            "|Недостача, л                                      |             |      13     |");
  EXPECT_NE(run.html.find(">13<"), std::string::npos);
  EXPECT_EQ(Line(run.text, "|Излишек, л"_cp),
            "|Излишек, л                                        |             |             |");
}

TEST(PrxExReportWithoutOptionalColumns, PrintsEmptyTruckAndCarCells) {
  test::TestStation station({"CarName", "CarFact"});
  station.Exec(Operations(false));
  station.ExpectReport("prxex", {"no-truck", 0, "[1, 5]"});
}

}  // namespace
}  // namespace dz
