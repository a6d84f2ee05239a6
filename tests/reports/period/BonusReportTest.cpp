// The bonus and discount report end to end on small hand-built stations, through the reference
// host loading the shared library, compared with reviewed golden files (CP1251).
// DZ_UPDATE_GOLDEN=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kShifts = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator, Operator2, Operator3) VALUES
  (1, '2024-03-01 08:00:00.000', '2024-03-01 20:00:00.000', 'Иванова', 'Петров', ''),
  (2, '2024-03-01 20:00:00.000', '2024-03-02 08:00:00.000', 'Сидоров', '', ''),
  (3, '2024-03-02 08:00:00.000', '2024-03-02 20:00:00.000', 'Орлова', '', '');
)";

// Cash (code 0) without and with a sub-kind, discount cards (code 10) in two sub-kinds; rows
// that must stay out: a KA row, a row of 0.01 l, a row of shift 3.
constexpr const char* kBonusRows = R"(
INSERT INTO Bonus (SmenaNum, VidOpl, SubVidOpl, GSM, Porog, NameBonus, Price, ProdanoL, BonusL, Summa, KA) VALUES
  (1, 0, '', 'АИ-92', 0, 'Скидка 2%', 50, 100, 0, 4900, 0),
  (2, 0, '', 'АИ-92', 0, 'Скидка 2%', 50, 50, 0, 2450, 0),
  (1, 0, '', 'АИ-95', 0, 'Скидка 2%', 55, 40, 0, NULL, 0),
  (1, 0, 'Акция', 'АИ-95', 100, 'Бонус 5 л', 55, 105, 5, 0, 0),
  (1, 10, 'Золото', 'АИ-92', 20, 'Бонус 1 л', 50, 21, 1, 1000, 0),
  (2, 10, 'Серебро', 'ДТ', 0, 'Скидка 1%', 60, 30, 0, 1782, 0),
  (1, 10, 'Серебро', 'ДТ', 5, 'Скидка 1%', 60, 0.01, 0, 0.6, 0),
  (1, 0, '', 'АИ-92', 0, 'Скидка 2%', 50, 999, 0, 49950, 1),
  (3, 0, '', 'АИ-92', 0, 'Скидка 2%', 50, 77, 0, 3850, 0);
)";

// The same sales on a station whose Bonus has neither SubVidOpl nor KA.
constexpr const char* kPlainBonusRows = R"(
INSERT INTO Bonus (SmenaNum, VidOpl, GSM, Porog, NameBonus, Price, ProdanoL, BonusL, Summa) VALUES
  (1, 0, 'АИ-92', 0, 'Скидка 2%', 50, 100, 0, 4900),
  (1, 0, 'АИ-95', 100, 'Бонус 5 л', 55, 105, 5, NULL),
  (2, 10, 'ДТ', 0, 'Скидка 1%', 60, 30, 0, 1782);
)";

// The default profile with the parameters this report reads besides, and `extra` fields.
std::string Profile(const std::string& params, const std::string& extra = "") {
  std::string profile = test::TestStation::DefaultProfile();
  const std::string anchor = "\"params\": {";
  profile.insert(profile.find(anchor) + anchor.size(),
                 R"("hpOperator2": "Петров", "hpOperator3": "", "hpOfficeReports": false, )" + params);
  if (!extra.empty()) profile.insert(profile.rfind('}'), ", " + extra);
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

class BonusReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
    station_->Exec(kShifts);
    station_->Exec(kBonusRows);
    station_->SetProfile(Profile(""));
  }
  static void TearDownTestSuite() { station_.reset(); }

  static std::unique_ptr<test::TestStation> station_;
};

std::unique_ptr<test::TestStation> BonusReportTest::station_;

TEST_F(BonusReportTest, GroupsByPaymentTypeSubKindAndGrade) {
  station_->ExpectReport("bonus", {"shifts", 9, R"([1, {"$empty": true}, false, 2, true, true])"});
}

TEST_F(BonusReportTest, PrintsSelectedEmptyTypesWithoutHtmlSubtotals) {
  station_->ExpectReport("bonus",
                         {"selected-empty-types", 9, R"([1, {"$array": [1, 0, 0, 1]}, true, 1, false, false])"});
}

// Each payment type's total line stands under its own last sub-kind only, with its own sums.
TEST_F(BonusReportTest, PaymentTypeTotalsBelongToTheirOwnType) {
  const test::HostRun run = station_->Run(9, R"([1, {"$empty": true}, false, 2, true, true])");
  ASSERT_EQ(run.status, 0);
  std::vector<std::string> totals;
  for (const std::string& line : Lines(run.text))
    if (line.rfind("|Итого:  |      |                |       |        |"_cp, 0) == 0) totals.push_back(line);
  // Cash: 150 + 40 + 100 sold, 5 bonus; cards: 20 + 30 sold, 1 bonus.
  ASSERT_EQ(totals.size(), 2u) << run.text;
  EXPECT_NE(totals[0].find("290,00"), std::string::npos) << totals[0];
  EXPECT_NE(totals[1].find(" 50,00"), std::string::npos) << totals[1];
  EXPECT_EQ(totals[1].find("290,00"), std::string::npos) << totals[1];
}

TEST_F(BonusReportTest, TakesTheOpenShiftFromTheHost) {
  test::TestStation station;
  station.SetProfile(Profile("", R"("datasets": {
    "1": [{"SmNum": 4, "Operator": "Кузнецова"}],
    "5": [{"SmenaNum": 4, "VidOpl": 0, "SubVidOpl": "", "GSM": "АИ-95", "Porog": 0, "NameBonus": "Скидка",
           "Price": 55, "ProdanoL": 20, "BonusL": 0, "Summa": 1078}]})"));
  station.ExpectReport("bonus", {"open-shift", 9, R"([4, {"$empty": true}, false, 4])"});
}

TEST_F(BonusReportTest, ReadsAStationWithoutSubKindsOrKA) {
  test::TestStation station({"SubVidOpl", "KA"});
  station.Exec(kShifts);
  station.Exec(kPlainBonusRows);
  station.SetProfile(Profile(""));
  station.ExpectReport("bonus", {"no-subkinds", 9, R"([1, {"$empty": true}, false, 2, true, true])"});
}

// In office reports the rows marked KA count too.
TEST_F(BonusReportTest, OfficeReportsCountKARows) {
  test::TestStation station;
  station.Exec(kShifts);
  station.Exec(kBonusRows);
  std::string profile = Profile("");
  profile.replace(profile.find("\"hpOfficeReports\": false"), 24, "\"hpOfficeReports\": true ");
  station.SetProfile(profile);
  const test::HostRun run = station.Run(9, R"([1, {"$array": [1]}, false, 2, false, false])");
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(run.text.find("   1149,00|"), std::string::npos) << run.text;  // 150 + 999 l of АИ-92
}

}  // namespace
}  // namespace dz
