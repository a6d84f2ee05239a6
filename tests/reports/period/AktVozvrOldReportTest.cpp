// The former refund act (codes 21, 22): the cash refunds of one cash register, text only; its
// HTML is the notice that names the reports to use instead.
#include <gtest/gtest.h>

#include <string>

#include "reports/period/RefundStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

class AktVozvrOldReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    station_.Exec(test::kRefundStationSql);
    station_.SetProfile(test::RefundProfile());
  }
  test::TestStation station_;
};

TEST_F(AktVozvrOldReportTest, ListsTheCashRefundsOfOneRegisterAndAnswersHtmlWithItsNotice) {
  station_.ExpectReport("aktvozvrold", {"shift", 21,
                                        R"([{"$date": "2024-03-02T08:00:00"}, {"$date": "2024-03-02T20:00:00"}, 3,
                                            "Сидоров"])"});
}

TEST_F(AktVozvrOldReportTest, ArgumentsChooseTheRegisterAndTheOpenShift) {
  struct Case {
    int code;
    const char* args;
    const char* expected;  // a line of the text
  };
  const Case cases[] = {
      // Register 2 has one cash refund in shift 3.
      {21, R"([{"$date": "2024-03-02T08:00:00"}, {"$date": "2024-03-02T20:00:00"}, 3, "Сидоров", 2])",
       "Итого возвращено покупателям по неиспользованным кассовым чекам     77,70 руб."},
      // Client mode 2: every register.
      {21, R"([{"$date": "2024-03-02T08:00:00"}, {"$date": "2024-03-02T20:00:00"}, 3, "Сидоров", 1, 2])",
       "Итого возвращено покупателям по неиспользованным кассовым чекам  1\u00a0492,74 руб."},
      // The current shift ends a day from now, which the act shows as not closed.
      {22, "[1]", "Дата и время закрытия смены Не закрыта (02.03.2024 21:30)"},
      {22, "[1]", "Итого возвращено покупателям по неиспользованным кассовым чекам     99,99 руб."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const test::HostRun run = station_.Run(c.code, c.args);
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(Cp1251ToUtf8(run.text).find(c.expected), std::string::npos) << Cp1251ToUtf8(run.text);
  }
}

}  // namespace
}  // namespace dz
