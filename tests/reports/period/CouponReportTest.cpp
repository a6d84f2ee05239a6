// The coupon report (codes 46, 47): coupons of the coupon payment kinds grouped by grade, the
// notice of a period without coupons, and stations whose coupon list has no payment code.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kCoupons = R"(
INSERT INTO CouponList (CDate, GSM, ID, Litre, UseLitre) VALUES
  ('2024-03-02 09:30:00.000', 'АИ-92', '00000101', 20, 20),
  ('2024-03-02 10:30:00.000', 'АИ-92', '00000102', 10, 8.5),
  ('2024-03-02 11:30:00.000', 'АИ-95', '00000103', 50, 50),
  ('2024-03-02 12:30:00.000', 'ДТ', '00000104', 1000, 999.99),
  ('2024-03-01 12:00:00.000', 'АИ-92', '00000099', 10, 10);
)";

constexpr const char* kShift3 = R"([{"$date": "2024-03-02T08:00:00"}, {"$date": "2024-03-02T20:00:00"}])";

class CouponReportTest : public ::testing::Test {
 protected:
  explicit CouponReportTest(const std::set<std::string, std::less<>>& omit = {}) : station_(omit) {
    station_.Exec(kCoupons);
    // A coupon of payment code 5, which is not a coupon kind, stays out of the kinds' lists.
    if (omit.empty())
      station_.Exec("UPDATE CouponList SET VidOplat = 9; UPDATE CouponList SET VidOplat = 5 WHERE GSM = 'ДТ';");
  }
  test::TestStation station_;
};

class CouponReportWithoutVidOplatTest : public CouponReportTest {
 protected:
  CouponReportWithoutVidOplatTest() : CouponReportTest({"VidOplat"}) {}
};

TEST_F(CouponReportTest, GroupsTheCouponsOfEachCouponKindByGrade) {
  station_.ExpectReport("couponrep", {"period", 46, kShift3});
}

TEST_F(CouponReportWithoutVidOplatTest, ListsEveryCouponOnce) {
  station_.ExpectReport("couponrep", {"no-vidoplat", 46, kShift3});
}

TEST_F(CouponReportTest, APeriodWithoutCouponsSaysSo) {
  for (const int code : {46, 47}) {
    SCOPED_TRACE(code);
    const test::HostRun run = station_.Run(
        code, code == 46 ? R"([{"$date": "2024-02-01T00:00:00"}, {"$date": "2024-02-02T00:00:00"}])" : "[]");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(Cp1251ToUtf8(run.text).find("Отпуска по талонам не производилось"), std::string::npos)
        << Cp1251ToUtf8(run.text);
    EXPECT_EQ(Cp1251ToUtf8(run.text).find("ГСМ:"), std::string::npos);
    EXPECT_NE(Cp1251ToUtf8(run.html).find("Отпуска по талонам не производилось"), std::string::npos);
  }
}

// The coupon report answers a failure with the failure's message alone, as its report text.
// The host tells a failure from a report by the error report's opening words.
TEST_F(CouponReportTest, AFailureIsTheErrorReport) {
  station_.Exec("DROP TABLE CouponList;");
  const test::HostRun run = station_.Run(46, kShift3);
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.text.rfind("Ошибка при формировании отчета: "_cp, 0), 0u) << Cp1251ToUtf8(run.text);
  EXPECT_EQ(run.html.rfind("Ошибка при формировании отчета: "_cp, 0), 0u) << Cp1251ToUtf8(run.html);
  EXPECT_NE(run.text.find("CouponList"), std::string::npos) << Cp1251ToUtf8(run.text);
}

}  // namespace
}  // namespace dz
