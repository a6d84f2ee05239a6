// The payment-type selection as every report code over payment types receives it, through the
// reference host on the statement station: a Null selection is the report's default selection,
// as an unassigned one is, and a host whose payment list is shorter than its payment names (so
// that the payment table is not built) still gets every report built, without the kinds that
// have no code.
#include <gtest/gtest.h>

#include <string>

#include "reports/period/RefundStation.h"
#include "reports/period/StatementStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kUnassigned = R"({"$empty": true})";

struct SelectionCase {
  int code;
  const char* args;  // "SEL" stands for the selection
};

// Each code with the selection in the place its argument array gives it.
constexpr SelectionCase kCases[] = {
    {11, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", SEL])"},
    {14, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "5", "Сидоров", "5", SEL])"},
    {16, R"([SEL])"},
    {12, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "АвтоТранс", true, true, true, SEL])"},
    {15, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "АвтоТранс", "5", "Сидоров", "5", SEL, true, true,
             true])"},
    {17, R"(["АвтоТранс", SEL, true, true, true])"},
    {13, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "АвтоТранс", "А001АА", SEL])"},
    {53, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "АвтоТранс", "Иванов", SEL])"},
    {9, R"([1, SEL, true, 2, true, true])"},
    {25, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "5", "Сидоров", SEL])"},
    {26, R"([0, SEL])"},
    {46, R"([{"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-03T00:00:00"}, SEL])"},
    {52, R"([1, 2, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-03T00:00:00"}, SEL])"},
    {34, R"([SEL, 1, 1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-03T00:00:00"}, 5, "Сидоров", 5,
             2])"},
};

std::string WithSelection(const char* args, const char* selection) {
  std::string text = args;
  text.replace(text.find("SEL"), 3, selection);
  return text;
}

bool Failed(const test::HostRun& run) {
  return run.status != 0 || Cp1251ToUtf8(run.text).find("Ошибка при формировании отчета") != std::string::npos;
}

// The statement station's payment names and list in the profile of the refund station, which
// gives the cash registers and the payment classes the refund act reads.
std::string Profile() {
  std::string profile = test::RefundProfile("[0, 2, 2, 2, 4, 6, 0, 5, 8, 9, 10, 11, 12, 4]");
  const std::string statement = test::StatementProfile();
  const auto names = [](const std::string& p) { return p.substr(p.find("\"hpVidOplNames\"")); };
  profile.replace(profile.find("\"hpVidOplNames\""), std::string::npos, names(statement));
  // The bonus report of a station whose table has the office column asks this.
  profile.replace(profile.find("\"params\": {") + 11, 0, "\"hpOfficeReports\": false, ");
  return profile;
}

class PaymentSelectionCodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::FillStatementStation(station_);
    // The shifts the bonus report (code 9) is asked for stand in the shift log.
    station_.Exec(
        "INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator) VALUES "
        "(1, '2024-03-01 08:00:00.000', '2024-03-01 20:00:00.000', 'Оператор'), "
        "(2, '2024-03-01 20:00:00.000', '2024-03-02 08:00:00.000', 'Оператор')");
    station_.SetProfile(Profile());
  }
  test::TestStation station_;
};

TEST_F(PaymentSelectionCodesTest, ANullSelectionIsTheDefaultSelectionInEveryCode) {
  for (const SelectionCase& c : kCases) {
    SCOPED_TRACE(c.code);
    const test::HostRun unassigned = station_.Run(c.code, WithSelection(c.args, kUnassigned));
    const test::HostRun null = station_.Run(c.code, WithSelection(c.args, "null"));
    ASSERT_FALSE(Failed(unassigned)) << Cp1251ToUtf8(unassigned.text);
    EXPECT_FALSE(Failed(null)) << Cp1251ToUtf8(null.text);
    EXPECT_EQ(Cp1251ToUtf8(null.text), Cp1251ToUtf8(unassigned.text));
    EXPECT_EQ(Cp1251ToUtf8(null.html), Cp1251ToUtf8(unassigned.html));
  }
}

// 14 payment names and a list of 3 codes: the host's list fails past its third item, so the
// reports have names but no payment table.
TEST_F(PaymentSelectionCodesTest, APaymentListShorterThanTheNamesBuildsEveryReport) {
  std::string profile = Profile();
  const std::string list = "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 104]";
  profile.replace(profile.find(list), list.size(), "[0, 1, 2]");
  station_.SetProfile(profile);
  for (const SelectionCase& c : kCases) {
    for (const char* selection : {kUnassigned, "[1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1]"}) {
      SCOPED_TRACE(std::to_string(c.code) + " " + selection);
      const test::HostRun run = station_.Run(c.code, WithSelection(c.args, selection));
      EXPECT_FALSE(Failed(run)) << Cp1251ToUtf8(run.text);
      EXPECT_FALSE(run.text.empty());
      // The statement kinds have no code: no fuelling of the station is listed.
      EXPECT_EQ(Cp1251ToUtf8(run.text).find("П-1"), std::string::npos) << Cp1251ToUtf8(run.text);
    }
  }
}

}  // namespace
}  // namespace dz
