// The shift report end to end through the reference host and the real library, on the
// hand-built station: section order, header fields, the open shift from the host's rows,
// host-built sections, and a failing section that leaves its line while the rest is built.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

// The default sections with their templates, as a station's host asks for them.
constexpr const char* kWithTemplates = R"([1, 2, [
  "Заголовок", 0, "", "Заголовок", 0, "C:\\ZORI\\FORMS\\WEBREP\\Шапка сменного отчета.html",
  "ТРК", 2, "", "ТРК", 2, "C:\\ZORI\\FORMS\\WEBREP\\Информация о ТРК.html",
  "Резервуары", 3, "", "Резервуары", 3, "C:\\ZORI\\FORMS\\WEBREP\\Информация о резервуарах.html",
  "Конец", 1, "", "Конец", 1, "C:\\ZORI\\FORMS\\WEBREP\\Подвал сменного отчета.html"]])";

// The open shift 5 as the host holds it: one nozzle and one tank.
constexpr const char* kOpenShiftProfile = R"(,
  "datasets": {
    "1": [{"SmNum": 5, "BegTime": {"$date": "2024-03-02T08:00:00"}, "Operator": "Кузнецова"}],
    "2": [{"SmNum": 5, "TrkIndex": 1, "Pistolet": 1, "GSMName": "АИ-95", "GSMPrice": 52, "TrkBeg": 11500.5,
           "TrkEnd": 11600.5, "TrkSmena": 100, "BegElCounter": 11490, "EndElCounter": 11590, "ElCounter": 100,
           "SiloNum": 0}],
    "3": [{"SmNum": 5, "SiloNum": 0, "SiloName": "Резервуар 1", "GsmName": "АИ-95", "MaxVolume": 20000,
           "GsmPrice": 52, "SiloBegL": 18500, "SiloEndL": 18400, "SiloBegCalcL": 18500, "SiloEndCalcL": 18400,
           "SiloRashL": 100, "SiloTemper": 15, "UdVes": 0.75}],
    "6": [{"SmNum": 5, "SiloNum": 0, "VidOpl": 0, "CheckType": 0, "Litre": 100, "Summa": 5200}]
  },
  "reports": {"29": "Склад: остатки на конец смены\r\n", "30": "Поступления товара: нет\r\n",
              "89": "Товары: 3 позиции\r\n", "255": "<p>Товары</p>"}
})";

// What happened in the open shift outside its log rows: checks of register 1, a refund the
// terminal did not perform and a statement fuelling; the open shift's log row has no end.
constexpr const char* kOpenShiftRows = R"(
INSERT INTO BCheck (Data, Summa, Client, VidOpl) VALUES ('2024-03-02 09:00:00.000', 5200, 1, 0);
INSERT INTO BackCard (Data, TipCard, NumberCard, GSM, Liters, Summa, Trk) VALUES
  ('2024-03-02 10:00:00.000', 'VISA', '4000001234567899', 'АИ-95', 2, 104, 1);
INSERT INTO VDContractor VALUES (1, 'АвтоТранс', 999999999, 999999999, 999999999, 999999999);
INSERT INTO LogTran (Data, GSMName, Pokupatel, GSMPrice, Liter, Summa, Plotn, VidOpl, IDCnt) VALUES
  ('2024-03-02 11:00:00.000', 'АИ-95', 'А001АА', 52, 20, 1040, 0.75, 4, 1);
)";

// The sections that read the open shift's period: registers, refunds, statements.
constexpr const char* kOpenShiftPeriods = R"([-1, -1, [
  "Кассы", 13, "", "Кассы", 13, "C:\\ZORI\\FORMS\\WEBREP\\Финансовый отчет по кассам.html",
  "Возвраты", 14, "", "Возвраты", 14, "",
  "Ведомости", 15, "", "Ведомости", 15, ""]])";

class CloseSmenaRepTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
    station_->Exec(test::kShiftStationRows);
    station_->Exec(kOpenShiftRows);
    std::string profile = test::TestStation::DefaultProfile();
    profile.replace(profile.find("\"hpGoodsAccountKind\""), 0,
                    "\"hpOfficeReports\": false, \"hpGoodsViaKKM\": false, ");
    profile.replace(profile.rfind('}'), 1, kOpenShiftProfile);
    profile.replace(profile.find("\"hpCurSmNum\": 4"), 15, "\"hpCurSmNum\": 5");
    station_->SetProfile(profile);
  }
  static void TearDownTestSuite() { station_.reset(); }

  static std::string Text(int code, const char* args) {
    const test::HostRun run = station_->Run(code, args);
    EXPECT_EQ(run.status, 0);
    return Cp1251ToUtf8(run.text);
  }

  static std::unique_ptr<test::TestStation> station_;
};

std::unique_ptr<test::TestStation> CloseSmenaRepTest::station_;

TEST_F(CloseSmenaRepTest, GoldenReports) {
  const test::ReportCase cases[] = {
      {"range", 4, "[1, 2]"},
      {"one-shift", 2, "[1]"},
      {"with-templates", 45, kWithTemplates},
      {"open-shift", 3, "[]"},
      {"open-shift-periods", 45, kOpenShiftPeriods},
      // Tanks with two decimals, sorted by grade and number; the dispensers as before.
      {"precise-sorted", 45, "[1, 2, [0, 0, 2, 1], -1, 1, \"\", false, null, 1]"},
  };
  for (const test::ReportCase& report : cases) station_->ExpectReport("shift", report);
}

// The same station as the Paradox tables its host writes.
class CloseSmenaRepFromParadox : public CloseSmenaRepTest {
 protected:
  static void SetUpTestSuite() {
    CloseSmenaRepTest::SetUpTestSuite();
    station_->UseParadox();
  }
};

TEST_F(CloseSmenaRepFromParadox, GivesTheReportsOfTheSqliteDatabase) {
  const test::ReportCase cases[] = {{"range", 4, "[1, 2]"}, {"with-templates", 45, kWithTemplates}};
  for (const test::ReportCase& report : cases) station_->ExpectReport("shift", report);
}

TEST_F(CloseSmenaRepTest, SectionsFollowTheirOrderNumbers) {
  const std::string text = Text(45, "[1, 2, [2, 1, 0, 3]]");
  const std::size_t footer = text.find("Смену сдал");
  const std::size_t header = text.find("СМЕННЫЙ ОТЧЕТ N 1 - 2");
  const std::size_t tanks = text.find("ИНФОРМАЦИЯ О РЕЗЕРВУАРАХ");
  ASSERT_NE(footer, std::string::npos) << text;
  EXPECT_LT(footer, header);
  EXPECT_LT(header, tanks);
  EXPECT_EQ(text.find("ИНФОРМАЦИЯ О ТРК"), std::string::npos);
}

TEST_F(CloseSmenaRepTest, AFailingSectionLeavesItsLineAndTheNextIsBuilt) {
  const test::HostRun run = station_->Run(45, R"([1, 1, ["Резервуары", 3, "missing.frm", "ТРК", 2, "Smena1.FRM",
                                                          "?", 42, "Smena1.FRM"]])");
  ASSERT_EQ(run.status, 0);
  const std::string text = Cp1251ToUtf8(run.text);
  EXPECT_EQ(text.rfind("Ошибка при формировании отчета по резервуарам: ", 0), 0u) << text;
  EXPECT_NE(text.find("missing.frm"), std::string::npos);
  EXPECT_NE(text.find("ИНФОРМАЦИЯ О ТРК"), std::string::npos) << text;
  const std::string html = Cp1251ToUtf8(run.html);
  EXPECT_EQ(html.rfind("<br><br>Ошибка при формировании отчета по резервуарам: ", 0), 0u) << html;
}

TEST_F(CloseSmenaRepTest, TheHostBuildsItsOwnSections) {
  const std::string text = Text(45, "[1, 1, [0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 3]]");
  EXPECT_EQ(text, "Склад: остатки на конец смены\r\nПоступления товара: нет\r\nТовары: 3 позиции\r\n");
  EXPECT_EQ(Cp1251ToUtf8(station_->Run(45, "[1, 1, [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1]]").html), "<p>Товары</p>");
}

// Sections 0 to 13: the library's own and the host's (14 and 15 belong to the statement and refund
// reports).
TEST_F(CloseSmenaRepTest, EverySectionRendersItsOwnOutput) {
  const test::HostRun run = station_->Run(45, "[1, 2, [1, 14, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]]");
  ASSERT_EQ(run.status, 0);
  const std::string text = Cp1251ToUtf8(run.text);
  EXPECT_EQ(text.find("Ошибка"), std::string::npos) << text;
  EXPECT_EQ(text.find("пока недоступен"), std::string::npos) << text;
  for (const char* heading : {"ФИНАНСОВЫЙ ОТЧЕТ", "ПОСТУПЛЕНИЕ НЕФТЕПРОДУКТОВ", "ДВИЖЕНИЕ НЕФТЕПРОДУКТОВ",
                              "РАСШИФРОВКА РЕАЛИЗАЦИИ", "ФИНАНСОВЫЙ ОТЧЕТ (НЕСТАНДАРТНЫЙ)"})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
}

}  // namespace
}  // namespace dz
