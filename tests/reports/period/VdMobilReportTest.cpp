// The statement of one car or one driver end to end (codes 13, 53) on the hand-built statement
// station, hostile names included.
#include <gtest/gtest.h>

#include <string>

#include "reports/period/StatementStation.h"
#include "runtime/Cp1251.h"

namespace dz {
namespace {

constexpr const char* kGolden = "vdmobil";

std::string Args(const std::string& contractor, const std::string& subject, const std::string& selection = "") {
  return R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", ")" + contractor + "\", \"" + subject + "\"" +
         (selection.empty() ? "" : ", " + selection) + "]";
}

bool Contains(const std::string& cp1251, const char* utf8) {
  return cp1251.find(Utf8ToCp1251(utf8)) != std::string::npos;
}

class VdMobilReportTest : public ::testing::Test {
 protected:
  test::TestStation station_{test::AllOptionalParts()};
  void SetUp() override { test::FillStatementStation(station_); }
};

TEST_F(VdMobilReportTest, ListsOneCarsFuellingsByGradeAndTime) {
  // А001АА of АвтоТранс on code 4: АИ-95 10 l 500 (Иванов), 15.5 l 775 (Петров): 25.5 l, 1275.
  station_.ExpectReport(kGolden, {"by-car", 13, Args("АвтоТранс", "А001АА").c_str()});
}

TEST_F(VdMobilReportTest, ListsOneDriversFuellingsWithTheDriverTemplate) {
  // Иванов of АвтоТранс on both types: АИ-95 10 l 500 (А001АА), 5.25 l 263.03 (В002ВВ); ДТ 12 l
  // 720 (В002ВВ, "Ведомость-2"): 27.25 l, 1483.03.
  station_.ExpectReport(kGolden, {"by-driver", 53, Args("АвтоТранс", "Иванов", test::kBothStatements).c_str()});
}

TEST_F(VdMobilReportTest, HostileNamesAreValues) {
  // O'Brien's car and driver: ДТ 30 l 1800, АИ-95 8.333 l 416.65: 38.33 l, 2216.65.
  station_.ExpectReport(kGolden, {"hostile-car", 13, Args(test::kHostileContractor, test::kHostileCar).c_str()});
  const test::HostRun driver = station_.Run(53, Args(test::kHostileContractor, test::kHostileDriver));
  ASSERT_EQ(driver.status, 0);
  EXPECT_TRUE(Contains(driver.text, "|    1|02.03.2024|18:00 |АИ-95")) << Cp1251ToUtf8(driver.text);
  EXPECT_TRUE(Contains(driver.text, "|    2|02.03.2024|10:00 |ДТ"));
  EXPECT_TRUE(Contains(driver.html, "Водитель: O'Neil &quot;Тёма&quot; 50%"));

  for (const auto& [contractor, subject] :
       {std::pair{"АвтоТранс') OR ('1'='1", "А001АА"}, std::pair{"АвтоТранс", "%"}, std::pair{"%", "А001АА"}}) {
    const test::HostRun run = station_.Run(13, Args(contractor, subject));
    ASSERT_EQ(run.status, 0);
    EXPECT_FALSE(Contains(run.text, "|    1|")) << contractor << " / " << subject;
  }
}

}  // namespace
}  // namespace dz
