// The refund act (code 34) end to end on a hand-built station: one shift and a range of
// shifts, sums per payment type split into cash and non-cash by the host's classes, totals in
// words, the option bits, and the goods refunds of two trade departments.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "db/Schema.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "reports/period/RefundStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kShift3 = R"({"$date": "2024-03-02T08:00:00"}, {"$date": "2024-03-02T20:00:00"}, 3, "Сидоров")";

// [selection, options, client, shift 3's period, 3, operator] and what follows.
std::string Shift3Args(const char* selection, int options, const char* tail = "") {
  return std::string("[") + selection + ", " + std::to_string(options) + ", 1, " + kShift3 + tail + "]";
}

// A department's goods database: one category, one article, a cash and a card payment, a
// sale and a refund (document type 3) of the article.
void CreateGoodsDatabase(const std::string& directory, const char* category, const char* goods, int refundPayment,
                         double count, double price) {
  ASSERT_TRUE(ForceDirectories(directory));
  std::string sql;
  for (const TableSchema& table : GoodsSchema()) sql += CreateTableSql(table, {});
  sql += "INSERT INTO Category VALUES (1, '" + std::string(category) + "', 1);";
  sql += "INSERT INTO Goods VALUES (1, '" + std::string(goods) + "', 1);";
  sql += "INSERT INTO Batches VALUES (1, 1, '2024-01-10 00:00:00.000', 1);";
  sql += "INSERT INTO Payment VALUES (1, 'Наличные', 0, 0), (2, 'Платежная карта', 1, 1);";
  sql +=
      "INSERT INTO Documents VALUES (1, '2024-03-02 11:05:00.000', 2, 1, 0), (2, '2024-03-02 11:10:00.000', 3, 1, 0);";
  sql += "INSERT INTO SaleDoc VALUES (1, 1, ''), (2, " + std::to_string(refundPayment) + ", '');";
  sql += "INSERT INTO GoodsMotion VALUES (1, 1, 1, 2, 5, 1, " + std::to_string(price) + ", " + std::to_string(price) +
         "), (2, 2, 1, 3, " + std::to_string(count) + ", 1, " + std::to_string(price) + ", " + std::to_string(price) +
         ");";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(NativePath(directory + "\\data.sqlite").c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

class AktVozvrReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    station_.Exec(test::kRefundStationSql);
    station_.SetProfile(test::RefundProfile());
  }

  // Two departments: a shop refunding in cash, a cafe refunding to a card.
  void AddDepartments(bool inAct) {
    CreateGoodsDatabase("C:\\ZORI\\Goods\\Dep1", "Масла", "Масло моторное 1л", 1, 2, 690);
    CreateGoodsDatabase("C:\\ZORI\\Goods\\Dep2", "Напитки", "Вода 0.5л", 2, 3, 55);
    station_.WriteFile("C:\\ZORI\\Departments.txt",
                       "Магазин=C:\\ZORI\\Goods\\Dep1\r\nКафе=C:\\ZORI\\Goods\\Dep2\\\r\n"_cp);
    station_.WriteFile("C:\\WINDOWS\\cnf.INI", inAct ? "[REPORTS]\r\nPutTovarBackSalesToAkt=1\r\n"
                                                     : "[REPORTS]\r\nPutTovarBackSalesToAkt=0\r\n");
  }

  std::string Text(const std::string& args) {
    const test::HostRun run = station_.Run(34, args);
    EXPECT_EQ(run.status, 0);
    return Cp1251ToUtf8(run.text);
  }

  test::TestStation station_;
};

TEST_F(AktVozvrReportTest, OneShiftByPaymentTypeWithCashAndNonCashTotalsInWords) {
  station_.ExpectReport("aktvozvr", {"shift", 34, Shift3Args("[]", 0).c_str()});
}

TEST_F(AktVozvrReportTest, RangeOfShiftsOfAllRegistersCrossesAThousandAndAMillion) {
  station_.ExpectReport(
      "aktvozvr",
      {"range", 34,
       R"([[], 0, 1, {"$date": "2024-03-01T08:00:00"}, {"$date": "2024-03-02T20:00:00"}, 1, "Сидоров", 3, 2])"});
}

TEST_F(AktVozvrReportTest, OneSectionInDispenserOrderWithDispenserSubtotals) {
  station_.ExpectReport("aktvozvr", {"dispensers", 34, Shift3Args("[]", 2 + 4).c_str()});
}

TEST_F(AktVozvrReportTest, GoodsRefundsOfTwoDepartmentsJoinTheirPaymentTypes) {
  AddDepartments(true);
  station_.ExpectReport("aktvozvr", {"goods", 34, Shift3Args("[]", 0).c_str()});
}

TEST_F(AktVozvrReportTest, ReadsTheStationsAndDepartmentsParadoxTablesAsTheirSqliteDatabases) {
  AddDepartments(true);
  station_.UseParadox();
  station_.ExpectReport("aktvozvr", {"goods", 34, Shift3Args("[]", 0).c_str()});
}

// A goods price of four digits stays in its column: the sum keeps its own.
TEST_F(AktVozvrReportTest, AFourDigitGoodsPriceStaysInItsColumn) {
  CreateGoodsDatabase("C:\\ZORI\\Goods\\Dep1", "Шины", "Шина R15", 1, 1, 2450.71);
  station_.WriteFile("C:\\ZORI\\Departments.txt", "Магазин=C:\\ZORI\\Goods\\Dep1\r\n"_cp);
  station_.WriteFile("C:\\WINDOWS\\cnf.INI", "[REPORTS]\r\nPutTovarBackSalesToAkt=1\r\n");
  const std::string text = Text(Shift3Args("[]", 0));
  EXPECT_NE(text.find("|Товар|Товар     |    1,00| 2\u00a0450,71 |  2\u00a0450,71|"), std::string::npos) << text;
}

TEST_F(AktVozvrReportTest, GoodsRefundsStayOutWhenTheSettingIsOff) {
  AddDepartments(false);
  const std::string text = Text(Shift3Args("[]", 0));
  EXPECT_EQ(text.find("Товар"), std::string::npos) << text;
  EXPECT_NE(text.find("Всего возвращено за смену:  2\u00a0330,04 руб."), std::string::npos) << text;
}

TEST_F(AktVozvrReportTest, ABrokenDepartmentDatabaseIsAClearError) {
  struct Case {
    const char* name;
    const char* databaseFile;  // contents of data.sqlite, or nullptr for none
  };
  for (const Case c : {Case{"corrupt", "this is not a database, only text"}, Case{"missing", nullptr}}) {
    SCOPED_TRACE(c.name);
    ForceDirectories("C:\\ZORI\\Goods\\Broken");
    if (c.databaseFile != nullptr) station_.WriteFile("C:\\ZORI\\Goods\\Broken\\data.sqlite", c.databaseFile);
    station_.WriteFile("C:\\ZORI\\Departments.txt", "Склад=C:\\ZORI\\Goods\\Broken\r\n"_cp);
    station_.WriteFile("C:\\WINDOWS\\cnf.INI", "[REPORTS]\r\nPutTovarBackSalesToAkt=1\r\n");
    const std::string text = Text(Shift3Args("[]", 0));
    EXPECT_EQ(text.rfind(
                  "Ошибка при формировании отчета: Возвраты товаров отдела \"Склад\" (C:\\ZORI\\Goods\\Broken) -> ", 0),
              0u)
        << text;
    EXPECT_NE(text.find("EDatabaseError"), std::string::npos) << text;
  }
}

TEST_F(AktVozvrReportTest, APaymentTypeWithoutRefundsGetsASectionOnlyWithOptionBit1) {
  struct Case {
    int options;
    bool section;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.options);
    const std::string text = Text(Shift3Args("[1, 1, 1]", c.options));
    EXPECT_NE(text.find("Вид оплаты: Наличные"), std::string::npos) << text;
    EXPECT_EQ(text.find("Вид оплаты: Товарные карты") != std::string::npos, c.section) << text;
    EXPECT_EQ(text.find("Вид оплаты: ЛНР"), std::string::npos) << text;  // not selected
  }
}

TEST_F(AktVozvrReportTest, TheCashSplitFollowsTheHostClasses) {
  struct Case {
    const char* kinds;
    const char* lnrPayment;  // how the ЛНР refund (row 6) is paid
  };
  // A string stands for the built-in classes, where row 6 is cash too.
  for (const Case c :
       {Case{"[0, 2, 2, 2, 4, 6, 0, 5, 8, 9, 10, 11, 12, 2]", "наличные"},
        Case{"[0, 2, 2, 2, 4, 6, 6, 5, 8, 9, 10, 11, 12, 2]", "безналичные"}, Case{"\"builtin\"", "наличные"}}) {
    SCOPED_TRACE(c.kinds);
    station_.SetProfile(test::RefundProfile(c.kinds));
    const std::string text = Text(Shift3Args("[0, 0, 0, 0, 0, 0, 1]", 0));
    EXPECT_NE(text.find(std::string("| ") + c.lnrPayment), std::string::npos) << text;
    const bool cash = std::string(c.lnrPayment) == "наличные";
    EXPECT_NE(text.find(cash ? "Наличными:      1\u00a0234,56" : "Безналичными:   1\u00a0234,56"), std::string::npos)
        << text;
  }
}

TEST_F(AktVozvrReportTest, TheCurrentShiftRunsFromItsStartToNowAndIsNotClosed) {
  const std::string text = Text("[[], 0, 1]");
  EXPECT_NE(text.find("ЗА СМЕНУ N 4"), std::string::npos) << text;
  EXPECT_NE(text.find("закрыта Не закрыта (02.03.2024 21:30)"), std::string::npos) << text;
  EXPECT_NE(text.find("Всего возвращено за смену:     99,99 руб."), std::string::npos) << text;
  EXPECT_NE(text.find("(Девяносто девять рублей 99 копеек )"), std::string::npos) << text;
}

// Stations before cheque numbers: the act leaves the column empty.
TEST(AktVozvrReportWithoutCheckNum, LeavesTheChequeNumberOut) {
  test::TestStation station({"CheckNum"});
  station.SetProfile(test::RefundProfile());
  station.Exec(
      "INSERT INTO BCheck (Data, Summa, Kolvo, Price, Client, VidOpl, TrkIndex, SmNum, GSM) VALUES "
      "('2024-03-02 09:15:00.000', -130.25, -2.5, 52.10, 1, 0, 1, 3, 'АИ-92');");
  const test::HostRun run = station.Run(34, Shift3Args("[]", 0));
  ASSERT_EQ(run.status, 0);
  EXPECT_NE(Cp1251ToUtf8(run.text).find(
                "|   1 |        |02.03.2024|09:15:00|  2  |АИ-92     |   -2,50|   52,10  |    130,25|"),
            std::string::npos)
      << Cp1251ToUtf8(run.text);
}

}  // namespace
}  // namespace dz
