// The shift report's fuel movement sections through the reference host: receipts and pump-outs
// grouped by truck (and plain on a station that does not record trucks), the fuel movement
// per tank and the non-cash breakdown per grade with their fixed HTML notices.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

// Receipts (5) and pump-outs (12) with their templates.
constexpr const char* kReceipts = R"([1, 2, [
  "Поступление", 5, "", "Поступление", 5, "C:\\ZORI\\FORMS\\WEBREP\\Расшифровка поступления топлива.html",
  "Откачка", 12, "", "Откачка", 12, "C:\\ZORI\\FORMS\\WEBREP\\Расшифровка откачки топлива.html"]])";

// Fuel movement (6) and non-cash breakdown (7), whatever template is named.
constexpr const char* kMovement = R"([1, 2, [
  "Движение", 6, "", "Движение", 6, "C:\\ZORI\\FORMS\\WEBREP\\Информация о резервуарах.html",
  "Б/н", 7, "", "Б/н", 7, ""]])";

class MovementSectionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
    station_->SetProfile(test::ShiftProfile());
    station_->Exec(test::kShiftStationRows);
    station_->Exec(test::kShiftStationDeliveries);
  }
  static void TearDownTestSuite() { station_.reset(); }

  static std::unique_ptr<test::TestStation> station_;
};

std::unique_ptr<test::TestStation> MovementSectionsTest::station_;

TEST_F(MovementSectionsTest, GoldenReports) {
  const test::ReportCase cases[] = {
      {"receipts", 45, kReceipts},
      {"movement", 45, kMovement},
      // A range without deliveries (shift 1 only pumped out): the totals alone, all zero.
      {"no-receipts", 45, "[1, 1, [0, 0, 0, 0, 0, 1]]"},
  };
  for (const test::ReportCase& report : cases) station_->ExpectReport("shift-money", report);
}

TEST_F(MovementSectionsTest, TwoTrucksOfOneGradeGiveTwoSubtotalsAddingUpToTheTotals) {
  const test::HostRun run = station_->Run(45, "[1, 2, [0, 0, 0, 0, 0, 1]]");
  ASSERT_EQ(run.status, 0);
  const std::string text = Cp1251ToUtf8(run.text);
  const std::size_t first = text.find("Итого:");
  ASSERT_NE(first, std::string::npos) << text;
  const std::size_t second = text.find("Итого:", first + 1);
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_EQ(text.find("Итого:", second + 1), std::string::npos);
  // The second truck's row lies between the two subtotals; shift 3's delivery is left out.
  const std::size_t secondTruck = text.find("В456ОР");
  EXPECT_LT(first, secondTruck);
  EXPECT_LT(secondTruck, second);
  EXPECT_EQ(text.find("1000,00"), std::string::npos) << text;
  EXPECT_NE(text.find("5000,00"), std::string::npos) << text;  // iVol = 3000 + 2000
}

TEST_F(MovementSectionsTest, NoticesStandInForTheHtmlOfMovementAndNonCash) {
  const test::HostRun run = station_->Run(45, kMovement);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(Cp1251ToUtf8(run.html),
            "\n\rФорма \"Движение НП\" из новой версии построителя отчетов исключена. Используйте вместо нее "
            "дополнительную копию шаблона Информации о резервуарах, присоединяемую к сменному отчету в окне "
            "Свойств.\r\nФорма \"Расшифровка реализации по б/н\" из новой версии построителя отчетов исключена. "
            "Используйте вместо нее дополнительную копию шаблона Финансового отчета, присоединяемую к сменному "
            "отчету в окне Свойств.");
}

// Without the truck columns the records are read in table order, with no subtotals, and the
// rows still reach the totals.
TEST(MovementSectionsPlainTest, AStationWithoutTrucksListsRecordsWithoutSubtotals) {
  test::TestStation station({"CarName", "CarFact"});
  station.SetProfile(test::ShiftProfile());
  station.Exec(test::kShiftStationRows);
  station.Exec(R"(
INSERT INTO Prx (OpNum, SmNum, BegTime, SiloName, GSMName, Prim, Prihod, CarVolTtn, Fact1, FactPlotn, UdVes,
                 Temper, Delta) VALUES
  (10, 2, '2024-03-01 21:05:30.000', 'Резервуар 1', 'АИ-95', 'Нефтебаза №1', 1, 3000, 3005, 0.75, 0.752, 10, 0.5),
  (11, 2, '2024-03-01 22:15:00.000', 'Резервуар 1', 'АИ-95', 'Нефтебаза №2', 1, 2000, 2005, 0.7505, 0.75, 9, -0.2);
)");
  station.ExpectReport("shift-money", {"receipts-plain", 45, kReceipts});
}

}  // namespace
}  // namespace dz
