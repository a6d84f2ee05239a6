// The shift report's financial section through the reference host, on one hand-built shift:
// sales under cash, a payment terminal, coupons, a statement and a payment kind the station
// does not know; the cash register summary with and without the optional shift log columns;
// the goods of two trade departments by cash register section; a department database that
// cannot be read.
//
// Shift 7, hand-worked (payment kind = class = group):
//   АИ-95  cash (0, check 0)      600 l  450 kg  30000      ДТ  statement (4, check 3) 150 l 126 kg 9000
//          terminal (1, check 1)  200 l  150 kg  10000          unknown kind 42          10 l  (left out)
//          coupons (9, check 2)   100 l   75 kg   5000
//   cash C = 30000, non-cash N = 10000 + 5000 + 9000 = 24000, all 54000 over 1050 l.
//   Nozzle 1 ran 1010 l on its counter against 1000 l electronic with 4 l spilt back at 50:
//   Ov1 = 6 x 50 = 300, Ov2 = 10 x 50 = 500.
//   Shift log: received 1500, taken out 30000, goods 2500 through the second register
//   (received 200, taken out 100 there): handed over 1500 + 30000 - 30000 = 1500, second
//   register 200 + 2500 - 100 = 2600. Without the optional columns the goods count for the
//   first register: 4000.
//   Goods (departments 1 and 2): section 1 cash 600 - 300 returned, terminal 300; section 2
//   ("[Объем]") cash 3 x 700, terminal 2 x 2400: goods non-cash G = 5100.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SqliteWriter.h"
#include "db/Schema.h"
#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kFinShiftRows = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator, InKKM, OutKKM, SummaTovary) VALUES
  (7, '2024-03-05 08:00:00.000', '2024-03-05 20:00:00.000', 'Орлова', 1500, 30000, 2500);
INSERT INTO SmTrk (SmNum, TrkIndex, Pistolet, GSMName, TrkNum, GSMPrice, TrkBeg, TrkEnd, TrkSmena, ElCounter,
                   Pereliv, SiloNum) VALUES
  (7, 1, 1, 'АИ-95', '1', 50, 1000, 2010, 1010, 1000, 4, 0),
  (7, 2, 1, 'ДТ', '2', 60, 500, 660, 160, 160, 0, 1);
INSERT INTO SmSilo (SmNum, SiloNum, SiloName, GsmName, GsmPrice, UdVes) VALUES
  (7, 0, 'Резервуар 1', 'АИ-95', 50, 0.75),
  (7, 1, 'Резервуар 2', 'ДТ', 60, 0.84);
INSERT INTO SiloVO (SmNum, SiloNum, VidOpl, CheckType, GsmName, GsmPrice, Litre, Kg, Summa) VALUES
  (7, 0, 0, 0, 'АИ-95', 50, 600, 450, 30000),
  (7, 0, 1, 1, 'АИ-95', 50, 200, 150, 10000),
  (7, 0, 9, 2, 'АИ-95', 50, 100, 75, 5000),
  (7, 1, 4, 3, 'ДТ', 60, 150, 126, 9000),
  (7, 1, 42, 0, 'ДТ', 60, 10, 8.4, 600);
)";

constexpr const char* kFinSection = R"([7, 7, [
  "Финансы", 4, "", "Финансы", 4, "C:\\ZORI\\FORMS\\WEBREP\\Финансовый отчет.html"]])";

// The financial section, then the tanks: a failing financial section leaves its line only.
constexpr const char* kFinThenTanks = R"([7, 7, [0, 0, 0, 2, 1]])";

constexpr const char* kGoodsSettings =
    "[REPORTS]\r\nPutTovarSalesToFinReport=1\r\nKKMSectionNames=1=Автохимия,\"2=Масла [Объем]\"\r\n";

void WriteDepartment(const char* directory, const char* rows) {
  gen::TDbWriter writer(directory, GoodsSchema());
  writer.Exec(R"(
INSERT INTO Payment (ID, Name, GsmVO, "Check") VALUES (1, 'Наличные', 0, 0), (2, 'Карта', 1, 1);
INSERT INTO Category (ID_Category, Name, KKMSection) VALUES (1, 'Автохимия', 1), (2, 'Масла', 2);
INSERT INTO Goods (ID_Goods, Name, ID_Category) VALUES (1, 'Омыватель', 1), (2, 'Масло', 2);
INSERT INTO Batches (ID_P, ID_Goods) VALUES (1, 1), (2, 2);
)");
  writer.Exec(rows);
}

// Department 1: a cash sale of both sections, a terminal sale and a cash return of section 1,
// and a sale of the next day. Department 2: a terminal sale of section 2.
void WriteDepartments(test::TestStation& station) {
  WriteDepartment("C:\\ZORI\\Goods\\Dep1", R"(
INSERT INTO Documents (ID_Doc, Data, Type, ClientNum, Payment) VALUES
  (1, '2024-03-05 10:00:00.000', 2, 1, 0), (2, '2024-03-05 11:00:00.000', 2, 1, 1),
  (3, '2024-03-05 12:00:00.000', 3, 1, 0), (4, '2024-03-06 10:00:00.000', 2, 1, 0);
INSERT INTO SaleDoc (ID_Doc, Payment) VALUES (1, 1), (2, 2), (3, 1), (4, 1);
INSERT INTO GoodsMotion (ID, ID_Doc, ID_P, Type, "Count", RPrice) VALUES
  (1, 1, 1, 2, 2, 300), (2, 1, 2, 2, 3, 700), (3, 2, 1, 2, 1, 300), (4, 3, 1, 3, 1, 300), (5, 4, 1, 2, 10, 300);
)");
  WriteDepartment("C:\\ZORI\\Goods\\Dep2", R"(
INSERT INTO Documents (ID_Doc, Data, Type, ClientNum, Payment) VALUES (1, '2024-03-05 15:00:00.000', 2, 2, 1);
INSERT INTO SaleDoc (ID_Doc, Payment) VALUES (1, 2);
INSERT INTO GoodsMotion (ID, ID_Doc, ID_P, Type, "Count", RPrice) VALUES (1, 1, 2, 2, 2, 2400);
)");
  station.WriteFile("C:\\ZORI\\Departments.txt",
                    Utf8ToCp1251("Магазин=C:\\ZORI\\Goods\\Dep1\r\nКафе=C:\\ZORI\\Goods\\Dep2\r\n"));
}

std::string TwoRegistersProfile() { return test::ShiftProfile(true); }

class FinSectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
    station_->Exec(kFinShiftRows);
    station_->Exec("UPDATE SmLog SET InKKM2 = 200, OutKKM2 = 100, TovarKKM = 1 WHERE SmNum = 7;");
    station_->SetProfile(TwoRegistersProfile());
    WriteDepartments(*station_);
  }
  static void TearDownTestSuite() { station_.reset(); }

  static std::string Text(const char* args) {
    const test::HostRun run = station_->Run(45, args);
    EXPECT_EQ(run.status, 0);
    return test::Readable(run.text);
  }

  static std::unique_ptr<test::TestStation> station_;
};

std::unique_ptr<test::TestStation> FinSectionTest::station_;

TEST_F(FinSectionTest, GoldenReports) {
  station_->WriteFile("C:\\WINDOWS\\cnf.INI", "[REPORTS]\r\nPutTovarSalesToFinReport=0\r\n");
  station_->ExpectReport("shift-money", {"fin", 45, kFinSection});
  station_->WriteFile("C:\\WINDOWS\\cnf.INI", Utf8ToCp1251(kGoodsSettings));
  station_->ExpectReport("shift-money", {"fin-goods", 45, kFinSection});
}

TEST_F(FinSectionTest, HandWorkedSums) {
  station_->WriteFile("C:\\WINDOWS\\cnf.INI", "[REPORTS]\r\nPutTovarSalesToFinReport=0\r\n");
  const std::string text = Text(kFinSection);
  for (const char* line :
       {"Наличные, руб.:                        30 000,00", "  с переливом    30 300,00, с превышением    30 500,00",
        "Безналичные, руб.:                     24 000,00", "Всего за ГСМ, руб.:                    54 000,00",
        "Всего отпущено, л:                   1 050,00   на сумму    54 000,00",
        "Передано по смене:                  1 500,00 р.    вторая касса 2 600,00 р.",
        "  с переливом 1 800,00 р., с превышением 2 000,00 р."})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The goods of shift 7 closed, and of shift 7 still open: the host's log row has no end, and the
// present moment, before the next day's sale, ends its period.
TEST_F(FinSectionTest, GoodsOfTheDepartmentsJoinTheTotals) {
  station_->WriteFile("C:\\WINDOWS\\cnf.INI", Utf8ToCp1251(kGoodsSettings));
  std::string openShift = TwoRegistersProfile();
  openShift.replace(openShift.find("\"hpCurSmNum\": 4"), 15, "\"hpCurSmNum\": 7");
  openShift.replace(openShift.rfind('}'), 1,
                    R"(, "datasets": {"1": [{"SmNum": 7, "BegTime": {"$date": "2024-03-05T08:00:00"}}]}})");
  const struct {
    const char* name;
    std::string profile;
    const char* args;
    const char* line;
  } cases[] = {
      {"closed", TwoRegistersProfile(), kFinSection,
       "Товары безналичные, руб.:               5 100,00   всего безналичные 29 100,00"},
      {"open", openShift, R"([-1, -1, ["Финансы", 4, "", "Финансы", 4, ""]])",
       "Товары безналичные, руб.:               5 100,00   всего безналичные 5 100,00"},
  };
  station_->SetNow("2024-03-05 20:00:00");
  for (const auto& c : cases) {
    station_->SetProfile(c.profile);
    const std::string text = Text(c.args);
    EXPECT_NE(text.find(c.line), std::string::npos) << c.name << "\n" << text;
  }
  station_->SetProfile(TwoRegistersProfile());
  station_->SetNow(test::TestStation::kDefaultNow);
}

TEST_F(FinSectionTest, AnUnreadableDepartmentLeavesTheErrorLineAndTheReportGoesOn) {
  station_->WriteFile("C:\\WINDOWS\\cnf.INI", Utf8ToCp1251(kGoodsSettings));
  // A corrupt database, and a department directory without its database.
  station_->WriteFile("C:\\ZORI\\Goods\\Broken\\data.sqlite", "not a database at all, just some bytes........");
  station_->WriteFile("C:\\ZORI\\Goods\\Empty\\readme.txt", "moved");
  for (const char* directory : {"C:\\ZORI\\Goods\\Broken", "C:\\ZORI\\Goods\\Empty"}) {
    station_->WriteFile("C:\\ZORI\\Departments.txt",
                        Utf8ToCp1251("Магазин=C:\\ZORI\\Goods\\Dep1\r\nСклад=") + directory + "\r\n");
    const std::string text = Text(kFinThenTanks);
    EXPECT_EQ(text.rfind("Ошибка при формировании финансового отчета: ПрочитатьСуммыДляТоваровПоСекциямККМ", 0), 0u)
        << directory << "\n"
        << text;
    EXPECT_NE(text.find("ИНФОРМАЦИЯ О РЕЗЕРВУАРАХ"), std::string::npos) << text;
  }
  WriteDepartments(*station_);
}

// The second cash register counts only when the station keeps the goods register flag, the host
// sells goods through the registers and the shift's goods went through the second one; otherwise
// all goods count for the first register and the second register shows nothing.
TEST(FinSectionRegistersTest, ASecondRegisterCountsOnlyWhenTheShiftsGoodsWentThroughIt) {
  constexpr const char* kFirstOnly = "Передано по смене:                  4 000,00 р.    вторая касса 0,00 р.";
  const struct {
    const char* name;
    std::set<std::string, std::less<>> omit;
    const char* tovarKKM;  // the shift's goods register flag
    bool goodsViaKKM;
    std::vector<const char*> lines;
  } cases[] = {
      {"fin-older-station", {"KKM2", "TovarKKM"}, nullptr, true, {kFirstOnly}},
      {"goods through the first register",
       {},
       "0",
       true,
       {"Принято в кассу:                    1 500,00 р.        вторая касса 0,00 р.",
        "Сдано из кассы:                     30 000,00 р.       вторая касса 0,00 р.", kFirstOnly}},
      {"goods not through the registers", {}, "1", false, {kFirstOnly}},
      {"goods through the second register",
       {},
       "1",
       true,
       {"Передано по смене:                  1 500,00 р.    вторая касса 2 600,00 р."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestStation station(c.omit);
    station.Exec(kFinShiftRows);
    if (c.tovarKKM != nullptr)
      station.Exec(std::string("UPDATE SmLog SET InKKM2 = 200, OutKKM2 = 100, TovarKKM = ") + c.tovarKKM + ";");
    station.SetProfile(test::ShiftProfile(c.goodsViaKKM));
    if (c.omit.count("TovarKKM") != 0) station.ExpectReport("shift-money", {c.name, 45, kFinSection});
    const std::string text = test::Readable(station.Run(45, kFinSection).text);
    for (const char* line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
}

}  // namespace
}  // namespace dz
