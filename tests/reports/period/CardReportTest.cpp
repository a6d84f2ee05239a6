// The card report (code 52): sales by card with the discount against the base price,
// subtotals per discount level for the discount card classes and per grade, the card mask as
// a bound LIKE pattern, and stations without base prices.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

// Sales of shift 3 under codes 106 (class 6: discount levels) and 107 (class 7: none), a cash
// sale, and a card sale of the day before.
constexpr const char* kSales = R"(
INSERT INTO LogTran (Data, GSMName, Pokupatel, GSMPrice, Liter, Summa, VidOpl) VALUES
  ('2024-03-02 09:00:00.000', 'АИ-92', '7800000000000011', 49.00, 20, 980.00, 106),
  ('2024-03-02 10:00:00.000', 'АИ-92', '7800000000000012', 49.00, 10, 490.00, 106),
  ('2024-03-02 11:00:00.000', 'АИ-92', '7811000000000013', 47.50, 30, 1425.00, 106),
  ('2024-03-02 12:00:00.000', 'АИ-95', '7800000000000011', 58.80, 15, 882.00, 106),
  ('2024-03-02 13:00:00.000', 'ДТ', '7800000000000014', 62.00, 40, 2480.00, 106),
  ('2024-03-02 14:00:00.000', 'АИ-95', '7811000000000015', 57.00, 25, 1425.00, 107),
  ('2024-03-02 15:00:00.000', 'АИ-95', '7800000000000016', 57.00, 1234.5, 70366.50, 107),
  ('2024-03-02 16:00:00.000', 'АИ-92', '', 50.00, 10, 500.00, 0),
  ('2024-03-01 09:00:00.000', 'АИ-92', '7800000000000011', 49.00, 10, 490.00, 106);
)";
constexpr const char* kBasePrices = R"(
UPDATE LogTran SET BasePrice = 50.00 WHERE GSMName = 'АИ-92';
UPDATE LogTran SET BasePrice = 60.00 WHERE GSMName = 'АИ-95';
UPDATE LogTran SET BasePrice = 62.00 WHERE GSMName = 'ДТ';
)";

// Rows 6 and 7 carry the codes 106 and 107.
std::string CardProfile() {
  std::string profile = test::TestStation::DefaultProfile();
  const std::string list = "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]";
  profile.replace(profile.find(list), list.size(), "[0, 1, 2, 3, 4, 5, 106, 107, 8, 9, 10, 11, 12, 13]");
  return profile;
}

std::string Args(const char* mask) {
  std::string args = R"([3, 3, {"$date": "2024-03-02T08:00:00"}, {"$date": "2024-03-02T20:00:00"},
                         [0, 0, 0, 0, 0, 0, 1, 1])";
  return mask != nullptr ? args + ", \"" + mask + "\"]" : args + "]";
}

class CardReportTest : public ::testing::Test {
 protected:
  explicit CardReportTest(const std::set<std::string, std::less<>>& omit = {}) : station_(omit) {
    station_.Exec(kSales);
    if (omit.empty()) station_.Exec(kBasePrices);
    station_.SetProfile(CardProfile());
  }
  test::TestStation station_;
};

class CardReportWithoutBasePriceTest : public CardReportTest {
 protected:
  CardReportWithoutBasePriceTest() : CardReportTest({"BasePrice"}) {}
};

TEST_F(CardReportTest, DiscountLevelSubtotalsOnlyForTheDiscountCardClasses) {
  station_.ExpectReport("cardrep", {"discounts", 52, Args(nullptr).c_str()});
}

TEST_F(CardReportWithoutBasePriceTest, LeavesOutTheDiscountColumnsAndSubtotals) {
  station_.ExpectReport("cardrep", {"no-base-price", 52, Args(nullptr).c_str()});
}

TEST_F(CardReportTest, TheCardMaskIsABoundLikePattern) {
  struct Case {
    const char* mask;
    int cards;  // sales listed
  };
  for (const Case c : {Case{"7811%", 2}, Case{"78000000000000%", 5}, Case{"7800000000000011", 2},
                       Case{"x' OR '1'='1", 0}, Case{"%\\\" OR 1=1 --", 0}}) {
    SCOPED_TRACE(c.mask);
    const test::HostRun run = station_.Run(52, Args(c.mask));
    ASSERT_EQ(run.status, 0);
    const std::string text = Cp1251ToUtf8(run.text);
    int listed = 0;
    for (std::size_t at = 0; (at = text.find("|78", at)) != std::string::npos; ++at) ++listed;
    EXPECT_EQ(listed, c.cards) << text;
  }
}

TEST_F(CardReportTest, AFailureNamesTheReportAndTheClassOfTheFailure) {
  station_.Exec("DROP TABLE LogTran;");
  const test::HostRun run = station_.Run(52, Args(nullptr));
  ASSERT_EQ(run.status, 0);
  const std::string text = Cp1251ToUtf8(run.text);
  EXPECT_EQ(text.rfind("Ошибка при формировании отчета: Отчет по картам -> ", 0), 0u) << text;
  EXPECT_NE(text.find(" <# EDatabaseError #>"), std::string::npos) << text;
}

}  // namespace
}  // namespace dz
