// Refunds the terminal has not performed (codes 18, 19): the rows of a shift or of the open
// shift with the terminal's record in hex, the arguments the array's size selects, and the
// form and template a caller names (the shift report's section).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "reports/ReportBuilders.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"
#include "support/TestStation.h"

namespace dz {
namespace {

// A 100-byte record (bytes 0 to 99), a short one, none, a refund on the shift's first moment
// (outside: the bounds are exclusive) and one in the open shift.
std::string Hex(int bytes) {
  std::string hex;
  for (int i = 0; i < bytes; ++i) hex += "0123456789ABCDEF"[i >> 4], hex += "0123456789ABCDEF"[i & 15];
  return hex;
}

const std::string kBackCards = R"(
INSERT INTO BackCard (Data, TipCard, NumberCard, GSM, Liters, Summa, Tran, Trk) VALUES
  ('2024-03-02 09:10:00.000', 'VISA', '4276000011112222', 'АИ-95', 12.5, 765.0, x')" +
                               Hex(100) + R"(', 2),
  ('2024-03-02 14:30:00.000', 'MC', '5100222233334444', 'ДТ', 3.75, 221.25, x'0A1BFF', 1),
  ('2024-03-02 19:59:00.000', 'MIR', '2200333344445555', 'АИ-92', 1234.56, 62345.67, NULL, 3),
  ('2024-03-02 08:00:00.000', 'VISA', '4276999988887777', 'АИ-92', 1, 50, x'00', 1),
  ('2024-03-02 20:45:00.000', 'VISA', '4276555566667777', 'АИ-92', 4.2, 210.0, x'C0FFEE', 4);
)";

constexpr const char* kShift3 = R"({"$date": "2024-03-02T08:00:00"}, {"$date": "2024-03-02T20:00:00"})";

class BackCardReportTest : public ::testing::Test {
 protected:
  void SetUp() override { station_.Exec(kBackCards); }
  test::TestStation station_;
};

TEST_F(BackCardReportTest, ListsAClosedShiftWithTheTerminalRecordInHex) {
  station_.ExpectReport("backcard", {"shift", 19, (std::string("[3, ") + kShift3 + R"(, "Сидоров"])").c_str()});
}

TEST_F(BackCardReportTest, TheOpenShiftRunsFromItsStartToNowAndIsNotClosed) {
  station_.ExpectReport("backcard", {"current-shift", 18, "[]"});
}

TEST_F(BackCardReportTest, AHundredByteRecordPrintsItsFirst79BytesOnly) {
  const test::HostRun run = station_.Run(19, std::string("[3, ") + kShift3 + R"(, "Сидоров"])");
  const std::string hex = Hex(79);
  EXPECT_NE(run.text.find(std::string("| Транзакция: "_cp) + hex + "\r\n"), std::string::npos)
      << Cp1251ToUtf8(run.text);
  EXPECT_EQ(run.text.find(hex + "4F"), std::string::npos);
}

TEST_F(BackCardReportTest, TheArraySizeChoosesTheLastShiftOrNoReportAtAll) {
  // The expected text, or nothing: the report stays as the host passed it.
  const std::string period = kShift3;
  const std::string cases[][2] = {
      {"[3, " + period + "]", ""},
      {"[3, " + period + R"(, "Сидоров"])", "Смена N 3      \r\n"},
      {"[3, " + period + R"(, "Сидоров", 5])", "Смена N 3 - 5  \r\n"},
      {"[4, " + period + R"(, ""])", "Оператор Кузнецова\r\n"},  // the current shift's operator
      {"[3, " + period + R"(, "Сидоров", 5, 0])", ""},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(args);
    const test::HostRun run = station_.Run(19, args);
    ASSERT_EQ(run.status, 0);
    if (expected.empty()) {
      EXPECT_EQ(run.text, "");
      EXPECT_EQ(Cp1251ToUtf8(run.html), "HTML-отчет не сформирован!");
    } else {
      EXPECT_NE(Cp1251ToUtf8(run.text).find(expected), std::string::npos) << Cp1251ToUtf8(run.text);
    }
  }
}

// The shift report's section passes its own form and template, by path or by bare name.
TEST(BackCardReportFiles, UsesTheFormAndTemplateTheCallerNames) {
  test::TestStation station;
  station.Exec(kBackCards);
  station.WriteFile("C:\\ZORI\\FORMS\\REPORT\\Section14.frm",
                    "@Page\r\nSection ~SmNum~@ ~Operator~@\r\n@Group\r\n@Repeat\r\n~NumCard~@ ~Tran~@\r\n@EndRepeat\r\n"
                    "@EndGroup\r\nTotal ~SummaA~@\r\n@EndPage\r\n");
  station.WriteFile("C:\\ZORI\\FORMS\\WEBREP\\Секция 14.html"_cp, "<html>&lt;#SmNum&gt; &lt;#Operator&gt;</html>");
  test::FakeHost host;
  host.Answer(hpCurSmNum, Variant(4));
  XMData = std::make_unique<TXMData>();
  for (const char* form : {"C:\\ZORI\\FORMS\\REPORT\\Section14.frm", "Section14.frm"}) {
    SCOPED_TRACE(form);
    std::string text;
    BackCardReport(3, 1, std::string("Сидоров"_cp), EncodeDate(2024, 3, 2) + EncodeTime(8, 0, 0, 0),
                   EncodeDate(2024, 3, 2) + EncodeTime(20, 0, 0, 0), 3, form, std::string("Секция 14.html"_cp), text);
    EXPECT_EQ(text.rfind(std::string("Section 3 Сидоров\r\n4276000011112222 "_cp) + Hex(79) + "\r\n", 0), 0u)
        << Cp1251ToUtf8(text);
    EXPECT_NE(text.find("\r\n5100222233334444 0A1BFF\r\n2200333344445555 \r\nTotal "), std::string::npos)
        << Cp1251ToUtf8(text);
    EXPECT_EQ(LastHTMLReport, "<html>3 Сидоров</html>"_cp);
  }
  XMData.reset();
}

// Both times 0: the open shift from its start to now, not closed, with its operator.
TEST(BackCardReportFiles, BothTimesZeroMeanTheOpenShift) {
  test::TestStation station;
  station.Exec(kBackCards);
  station.WriteFile(
      "C:\\ZORI\\FORMS\\REPORT\\Open.frm",
      "@Page\r\n~SmNum~@ ~Operator~@ ~EndTime~@\r\n@Group\r\n@Repeat\r\n~Tran~@\r\n@EndRepeat\r\n@EndGroup\r\n"
      "@EndPage\r\n");
  test::FakeHost host;
  host.Answer(hpCurSmNum, Variant(4));
  host.Answer(hpOperator, Variant(std::string("Кузнецова"_cp)));
  host.Answer(hpCurSmBegTime, Variant::FromDate(EncodeDate(2024, 3, 2) + EncodeTime(20, 0, 0, 0)));
  XMData = std::make_unique<TXMData>();
  std::string text;
  BackCardReport(4, 1, "", 0, 0, 4, "Open.frm", "", text);
  EXPECT_EQ(text, "4 Кузнецова Не закрыта\r\nC0FFEE\r\n"_cp);
  XMData.reset();
}

}  // namespace
}  // namespace dz
