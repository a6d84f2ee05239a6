// The contract report (codes 25, 26): buyers by grades for the contract payment types, one
// section per type, with the column totals.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

// Contract sales under code 8 (row 8) and code 108 (row 13, also of the contract class).
constexpr const char* kSales = R"(
INSERT INTO LogTran (Data, GSMName, Pokupatel, GSMPrice, Liter, Summa, VidOpl) VALUES
  ('2024-03-02 09:00:00.000', 'АИ-92', 'ООО "Ромашка"', 50.00, 100, 5000.00, 8),
  ('2024-03-02 10:00:00.000', 'ДТ', 'ООО "Ромашка"', 62.00, 200, 12400.00, 8),
  ('2024-03-02 11:00:00.000', 'АИ-92', 'ИП Петров', 50.00, 40, 2000.00, 8),
  ('2024-03-02 12:00:00.000', 'АИ-92', 'ИП Петров', 50.00, 10.5, 525.00, 8),
  ('2024-03-02 13:00:00.000', 'АИ-95', 'ИП Петров', 60.00, 20, 1200.00, 108),
  ('2024-03-02 14:00:00.000', 'АИ-92', 'ЗАО "Длинное название покупателя по договору"', 50.00, 1000, 50000.00, 108),
  ('2024-03-02 15:00:00.000', 'АИ-92', '', 50.00, 5, 250.00, 0),
  ('2024-03-01 15:00:00.000', 'АИ-92', 'ИП Петров', 50.00, 5, 250.00, 8);
)";

class BneReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    station_.Exec(kSales);
    std::string profile = test::TestStation::DefaultProfile();
    const std::string list = "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]";
    profile.replace(profile.find(list), list.size(), "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 108]");
    station_.SetProfile(profile);
  }
  test::TestStation station_;
};

constexpr const char* kShift3 = R"("02.03.2024 08:00:00", "02.03.2024 20:00:00", "3", "Сидоров")";

TEST_F(BneReportTest, TheDefaultSelectionIsTheContractRow) {
  station_.ExpectReport("bnerep", {"default", 25, (std::string("[") + kShift3 + "]").c_str()});
}

TEST_F(BneReportTest, OneSectionPerSelectedContractType) {
  station_.ExpectReport(
      "bnerep",
      {"two-types", 25, (std::string("[") + kShift3 + ", [0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]]").c_str()});
}

TEST_F(BneReportTest, TheCurrentShiftIsHeadedAsCurrent) {
  station_.Exec(
      "INSERT INTO LogTran (Data, GSMName, Pokupatel, GSMPrice, Liter, Summa, VidOpl) VALUES "
      "('2024-03-02 21:00:00.000', 'ДТ', 'ИП Петров', 62.00, 30, 1860.00, 8);");
  const test::HostRun run = station_.Run(26, "[0]");
  ASSERT_EQ(run.status, 0);
  const std::string text = Cp1251ToUtf8(run.text);
  EXPECT_NE(text.find("Смена №4 c 02.03.2024 20:00:00 - текущая"), std::string::npos) << text;
  EXPECT_NE(text.find("Оператор: Кузнецова"), std::string::npos) << text;
  EXPECT_NE(text.find("|ИП Петров                    |   30,00|  1\u00a0860,00|   30,00|  1\u00a0860,00|"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace dz
