// The statement of one contractor end to end (codes 12, 15, 17) on the hand-built statement
// station: the fuellings with the driver and car subtotals in both orders, the totals per
// grade, the summa calculation mode, hostile names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/period/StatementStation.h"
#include "runtime/Cp1251.h"

namespace dz {
namespace {

constexpr const char* kGolden = "vdagent";

std::string Args(const std::string& contractor, const char* flags, const char* selection) {
  return std::string(R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", ")") + contractor + "\", " + flags + ", " +
         selection + "]";
}

bool Contains(const std::string& cp1251, const char* utf8) {
  return cp1251.find(Utf8ToCp1251(utf8)) != std::string::npos;
}

// Expects the texts (UTF-8) in `text` in this order.
void ExpectInOrder(const std::string& text, const std::vector<const char*>& parts) {
  std::size_t at = 0;
  for (const char* part : parts) {
    const std::size_t found = text.find(Utf8ToCp1251(part), at);
    ASSERT_NE(found, std::string::npos) << part << "\n" << Cp1251ToUtf8(text.substr(at));
    at = found + 1;
  }
}

class VdAgentReportTest : public ::testing::Test {
 protected:
  test::TestStation station_{test::AllOptionalParts()};
  void SetUp() override { test::FillStatementStation(station_); }
};

TEST_F(VdAgentReportTest, DriverFirstPutsTheCarSubtotalBeforeTheDriverSubtotal) {
  // Hand-checked: Иванов/А001АА 10 l 500; Иванов/В002ВВ 5.25 l 263.03 and 12 l 720 (code 104);
  // Петров/А001АА 15.5 l 775; Петров/В002ВВ 20 l 1200. Subtotals: car А001АА 10 / 500; car
  // В002ВВ 17.25 / 983.03; driver Иванов 27.25 / 1483.03; car А001АА 15.5 / 775; car
  // "В002ВВ " 20 / 1200; driver "Петров " 35.5 / 1975. Total 62.75 l, 3458.03; per grade АИ-95
  // 30.75 / 1538.03, ДТ 32 / 1920.
  station_.ExpectReport(kGolden,
                        {"driver-first", 12, Args("АвтоТранс", "true, true, true", test::kBothStatements).c_str()});
}

TEST_F(VdAgentReportTest, WithoutGroupsThereAreNoSubtotalsAndTheOrderIsDayAndGrade) {
  station_.ExpectReport(kGolden,
                        {"plain", 12, Args("АвтоТранс", "false, false, false", test::kBothStatements).c_str()});
  const test::HostRun run = station_.Run(12, Args("АвтоТранс", "false, false, false", test::kBothStatements));
  EXPECT_FALSE(Contains(run.text, "Итого:"));
  ExpectInOrder(run.text,
                {"|    1|01.03.2024|08:00  |АИ-95", "|    2|01.03.2024|12:15  |АИ-95", "|    3|01.03.2024|09:30  |ДТ",
                 "|    4|02.03.2024|07:45  |АИ-95", "|    5|02.03.2024|11:00  |ДТ", "|Итого|"});
}

TEST_F(VdAgentReportTest, CarFirstPutsTheDriverSubtotalBeforeTheCarSubtotal) {
  const test::HostRun run = station_.Run(12, Args("АвтоТранс", "true, true, false", test::kBothStatements));
  ASSERT_EQ(run.status, 0);
  // Cars outer: А001АА (Иванов 10, Петров 15.5), В002ВВ (Иванов 5.25 + 12, Петров 20).
  const char* subtotal = "|     |Итого:    |--     |--      |--     |";
  const auto line = [subtotal](const char* liters, const char* names) {
    return std::string(subtotal) + liters + "|" + std::string(names);
  };
  const std::vector<std::string> expected = {
      line("    10,00", "      500,00"),      line("    15,50", "      775,00"),
      line("    25,50", "    1\u00A0275,00"), line("    17,25", "      983,03"),
      line("    20,00", "    1\u00A0200,00"), line("    37,25", "    2\u00A0183,03")};
  std::vector<const char*> parts;
  for (const std::string& part : expected) parts.push_back(part.c_str());
  ExpectInOrder(run.text, parts);
  ExpectInOrder(run.text, {"|     |--           Иванов", "|     |--           Петров", "|     |А001АА       --",
                           "|     |--           Иванов", "|     |--           Петров", "|     |В002ВВ       --"});
  // The groups still open after the last fuelling close under their names with a blank added.
  ExpectInOrder(run.html, {">Петров </font>", ">В002ВВ </font>"});
}

TEST_F(VdAgentReportTest, GradeTotalsTreatNamesDifferingInCaseAsOneGradeInOrderOfFirstAppearance) {
  station_.Exec(
      R"(INSERT INTO LogTran (Data, GSMName, Pokupatel, GSMPrice, Liter, Summa, Plotn, VidOpl, IDCnt, IDCar, IDDrv)
                   VALUES ('2024-03-02 09:00:00.000', 'аи-95', 'А001АА', 50, 1.5, 75, 0.75, 4, 1, 1, 1);)");
  const test::HostRun run = station_.Run(12, Args("АвтоТранс", "false, false, false", test::kFirstStatement));
  ASSERT_EQ(run.status, 0);
  // АИ-95 first (01.03 08:00): 10 + 15.5 + 5.25 + 1.5 = 32.25 l, 1613.03; then ДТ 20 l, 1200.
  EXPECT_TRUE(Contains(run.html, "Итого по АИ-95: <br>Итого по ДТ: ")) << Cp1251ToUtf8(run.html);
  EXPECT_TRUE(Contains(run.html, "<nobr>32,25</nobr><br><nobr>20,00</nobr>"));
  EXPECT_TRUE(Contains(run.html, "<nobr>1\u00A0613,03</nobr><br><nobr>1\u00A0200,00</nobr>"));
  EXPECT_FALSE(Contains(run.html, "Итого по аи-95"));
}

TEST_F(VdAgentReportTest, HostileContractorNameIsAValue) {
  // O'Brien: ДТ 30 l 1800 (02.03 10:00), АИ-95 8.333 l 416.65 (02.03 18:00): 38.33 l, 2216.65.
  station_.ExpectReport(
      kGolden, {"hostile", 12, Args(test::kHostileContractor, "true, true, true", test::kFirstStatement).c_str()});
  for (const char* name : {R"(O'Brien \"Груз\" 100)", "%", "АвтоТранс') OR ('1'='1", "O''Brien \\\"Груз\\\" 100%"}) {
    const test::HostRun run = station_.Run(12, Args(name, "false, false, false", test::kFirstStatement));
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(Contains(run.text, "|    1|")) << name;
  }
}

struct SummaModeCase {
  int repSmType;
  int code;
  const char* args;
  const char* sum;  // the sale's sum as the text shows it
};

TEST_F(VdAgentReportTest, SummaModeRecomputesTheSumFromPriceAndLitres) {
  // 10.25 x 0.5 = 5.125 exactly: the contractor statement rounds half up, the car statement half
  // to even; the stored sum is 4.00.
  station_.Exec(R"(INSERT INTO VDContractor (ID, Name) VALUES (9, 'Скидка');
                   INSERT INTO VDCar VALUES (9, 9, 'Е999ЕЕ');
                   INSERT INTO LogTran (Data, GSMName, Pokupatel, GSMPrice, Liter, Summa, Plotn, VidOpl, IDCnt, IDCar)
                   VALUES ('2024-03-02 09:00:00.000', 'АИ-95', 'Е999ЕЕ', 10.25, 0.5, 4, 0.75, 4, 9, 9);)");
  const std::string agent = Args("Скидка", "false, false, false", test::kFirstStatement);
  const char* mobil = R"(["01.03.2024", "03.03.2024", "Скидка", "Е999ЕЕ"])";
  const SummaModeCase cases[] = {
      {0, 12, agent.c_str(), "        4,00|"},
      {1, 12, agent.c_str(), "        5,13|"},
      {0, 13, mobil, "        4,00|"},
      {1, 13, mobil, "        5,12|"},
  };
  for (const SummaModeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " mode " + std::to_string(c.repSmType));
    station_.WriteFile("C:\\WINDOWS\\cnf.INI", "[Misc]\r\nRepSmType=" + std::to_string(c.repSmType) + "\r\n");
    const test::HostRun run = station_.Run(c.code, c.args);
    ASSERT_EQ(run.status, 0);
    EXPECT_TRUE(Contains(run.text, (std::string("|     0,50  |") + c.sum).c_str()) ||
                Contains(run.text, (std::string("|     0,50|") + c.sum).c_str()))
        << Cp1251ToUtf8(run.text);
  }
}

TEST_F(VdAgentReportTest, ShiftCodesHeadTheReportWithTheShift) {
  const test::HostRun byShifts = station_.Run(
      15,
      R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00", "АвтоТранс", "5", "Сидоров", "5", [0,0,0,0,1], true, false, true])");
  ASSERT_EQ(byShifts.status, 0);
  EXPECT_TRUE(Contains(byShifts.text, "Смена №5 c 01.03.2024 00:00:00 по 03.03.2024 00:00:00"));
  EXPECT_TRUE(Contains(byShifts.html, "Смена №5 c 01.03.2024 00:00:00 по 03.03.2024 00:00:00"));
  EXPECT_TRUE(Contains(byShifts.text, "Оператор: Сидоров"));
  EXPECT_TRUE(Contains(byShifts.text, "|Итого:    |"));

  const test::HostRun current = station_.Run(17, R"(["АвтоТранс"])");
  ASSERT_EQ(current.status, 0);
  EXPECT_TRUE(Contains(current.text, "Смена №4 c 02.03.2024 20:00:00 - текущая"));
  EXPECT_TRUE(Contains(current.html, "Оператор: Кузнецова"));
}

}  // namespace
}  // namespace dz
