// A form file cut short to nothing stops every report that prints through it with the error
// report naming the file, for the period reports as for the one (the coupons) that used to hand
// back a bare message.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "reports/period/StatementStation.h"
#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"

namespace dz {
namespace {

struct EmptyFormCase {
  int code;
  const char* args;
  const char* form;
};

class EmptyForm : public ::testing::TestWithParam<EmptyFormCase> {};

TEST_P(EmptyForm, IsAnErrorReportNamingTheForm) {
  const EmptyFormCase& c = GetParam();
  test::TestStation station;
  test::FillStatementStation(station);
  station.SetProfile(test::ShiftProfile());
  station.Exec(test::kShiftStationRows);
  station.WriteFile(std::string("C:\\ZORI\\FORMS\\REPORT\\") + c.form, "");
  const test::HostRun run = station.Run(c.code, c.args);
  ASSERT_EQ(run.status, 0);
  const std::string text = Cp1251ToUtf8(run.text);
  EXPECT_EQ(text.rfind("Ошибка при формировании отчета: ", 0), 0u) << text;
  // Forms are found without regard to case; the message spells the name as the report asks.
  std::string lower = text;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_NE(lower.find(std::string(c.form) + "\" is empty"), std::string::npos) << text;
  EXPECT_NE(run.html.find("is empty"), std::string::npos) << Cp1251ToUtf8(run.html);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, EmptyForm,
    ::testing::Values(EmptyFormCase{1, "[1, 1]", "smenaprx.frm"},
                      EmptyFormCase{11, R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00"])", "vdperiod.frm"},
                      EmptyFormCase{46, R"([{"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-03T00:00:00"}])",
                                    "couponrep.frm"}));

}  // namespace
}  // namespace dz
