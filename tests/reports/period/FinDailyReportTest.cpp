// The daily financial report of an office end to end: an office database with three hand-built
// stations, the reference host loading the shared library, and the figures worked out by hand.
// DZ_UPDATE_GOLDEN=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "Generator.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "support/Golden.h"
#include "support/TestOffice.h"
#include "support/TestStation.h"
#include "templates/HTMLEscape.h"

namespace dz {
namespace {

constexpr const char* kOffice = "C:\\ZORI\\OfficeDB\\";

// Station 1: a night shift that began the evening before the period, a night shift in the
// middle, a day without shifts (03.03), and shifts before and after the period. Payment kind 6
// is neither cash nor non-cash.
constexpr const char* kNorth = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime) VALUES
  (9,  '2024-02-29 08:00:00.000', '2024-02-29 20:00:00.000'),
  (10, '2024-02-29 20:00:00.000', '2024-03-01 08:00:00.000'),
  (11, '2024-03-01 08:00:00.000', '2024-03-01 20:00:00.000'),
  (12, '2024-03-01 20:00:00.000', '2024-03-02 08:00:00.000'),
  (13, '2024-03-02 08:00:00.000', '2024-03-02 20:00:00.000'),
  (14, '2024-03-04 09:00:00.000', '2024-03-04 21:00:00.000'),
  (15, '2024-03-04 21:00:00.000', '2024-03-05 05:00:00.000');
INSERT INTO SiloVO (SmNum, CheckType, Litre, Summa) VALUES
  (9, 0, 100, 5000),
  (10, 0, 10, 500), (10, 1, 5, 250),
  (11, 0, 20, 1000), (11, 0, 2.5, 125.25), (11, 3, 4, 200),
  (12, 0, 30, 1500), (12, 5, 1, 50), (12, 6, 7, 350),
  (13, 2, 8, 400),
  (14, 0, 12.34, 617.26), (14, 4, 3, 150),
  (15, 0, 50, 2500);
)";

// Station 2: one shift a day from midnight to midnight; the last day sold nothing.
constexpr const char* kSouth = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime) VALUES
  (1, '2024-03-01 00:00:00.000', '2024-03-01 23:59:59.000'),
  (2, '2024-03-02 00:00:00.000', '2024-03-03 00:00:00.000'),
  (3, '2024-03-03 00:00:00.000', '2024-03-04 00:00:00.000'),
  (4, '2024-03-04 00:00:00.000', '2024-03-05 00:00:00.000');
INSERT INTO SiloVO (SmNum, CheckType, Litre, Summa) VALUES
  (1, 0, 100, 5200), (1, 1, 50, 2600),
  (2, 0, 40, 2080),
  (3, 2, 10, 520);
)";

// Station 3, of the oldest kind (no optional table or column): one night shift, 02.03 to 03.03.
constexpr const char* kRiver = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime) VALUES (101, '2024-03-02 22:00:00.000', '2024-03-03 06:00:00.000');
INSERT INTO SiloVO (SmNum, CheckType, Litre, Summa) VALUES (101, 0, 25, 1300), (101, 1, 5, 260);
)";

constexpr const char* kPeriod = R"({"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-04T00:00:00"})";

std::string Args(const char* stations) { return std::string("[") + kPeriod + ", \"" + stations + "\"]"; }

// One day's (or the period's) figures: cash and non-cash volume and sum.
struct Figures {
  double nalVolume, nalSum, bnVolume, bnSum;
};

// The texts of a table row's six cells for `f`, in the template's order: volume, cash volume,
// non-cash volume, sum, cash sum, non-cash sum.
std::vector<std::string> Cells(const Figures& f) {
  std::vector<std::string> cells;
  for (const double v : {f.nalVolume + f.bnVolume, f.nalVolume, f.bnVolume, f.nalSum + f.bnSum, f.nalSum, f.bnSum})
    cells.push_back("<nobr>" + Format("%.2n", {v}) + "</nobr>");
  return cells;
}

// The numbers ("<nobr>" texts of digits, separators and signs) of the table row that holds
// `label`, after the label.
std::vector<std::string> RowNumbers(const std::string& html, std::string_view label) {
  const std::size_t at = html.find(label);
  if (at == std::string::npos) return {};
  const std::size_t end = html.find("</tr>", at);
  std::vector<std::string> numbers;
  for (std::size_t pos = html.find("<nobr>", at + label.size()); pos < end; pos = html.find("<nobr>", pos + 1)) {
    const std::size_t close = html.find("</nobr>", pos);
    const std::string text = html.substr(pos + 6, close - pos - 6);
    if (!text.empty() && text.find_first_not_of("0123456789,-\xA0") == std::string::npos)
      numbers.push_back("<nobr>" + text + "</nobr>");
  }
  return numbers;
}

std::vector<std::string> Row(std::initializer_list<Figures> days) {
  std::vector<std::string> row;
  for (const Figures& day : days)
    for (const std::string& cell : Cells(day)) row.push_back(cell);
  return row;
}

class FinDailyReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree_ = std::make_unique<test::TestStation>();
    test::CreateDatabase(kOffice, OfficeSchema());
    test::ExecIn(kOffice, R"(INSERT INTO Office VALUES
      (1, 'Северная', '(4822) 11-11-11', 'C:\ZORI\OfficeDB\AZS1'),
      (2, 'Южная', '(4822) 22-22-22', 'C:\ZORI\OfficeDB\AZS2\'),
      (3, 'Заречная', '', 'C:\ZORI\OfficeDB\AZS3\'),
      (4, 'Лесная', '', 'C:\ZORI\OfficeDB\AZS4\'),
      (5, 'Полевая', '', 'C:\ZORI\OfficeDB\AZS5\'),
      (6, 'Озерная', '', 'C:\ZORI\OfficeDB\AZS6\'),
      (7, 'Старая', '', 'C:\ZORI\OfficeDB\AZS7\'),
      (8, 'Пустая', '', 'C:\ZORI\OfficeDB\AZS8\');)");
    Station("C:\\ZORI\\OfficeDB\\AZS1\\", kNorth);
    Station("C:\\ZORI\\OfficeDB\\AZS2\\", kSouth);
    Station("C:\\ZORI\\OfficeDB\\AZS3\\", kRiver, test::AllOptionalParts());
    // 4: no directory. 5: a file that is no database.
    ForceDirectories("C:\\ZORI\\OfficeDB\\AZS5");
    WriteFileBytes("C:\\ZORI\\OfficeDB\\AZS5\\data.sqlite", std::string(4096, 'x'));
    // 6: locked while a report runs (below). 7: tank sales without their payment kind column.
    Station("C:\\ZORI\\OfficeDB\\AZS6\\", kRiver);
    ForceDirectories("C:\\ZORI\\OfficeDB\\AZS7");
    test::ExecIn("C:\\ZORI\\OfficeDB\\AZS7\\",
                 "CREATE TABLE SmLog (SmNum INTEGER, BegTime DATETIME, EndTime DATETIME);"
                 "CREATE TABLE SiloVO (SmNum INTEGER, Litre REAL, Summa REAL);"
                 "INSERT INTO SmLog VALUES (1, '2024-03-01 08:00:00.000', '2024-03-01 20:00:00.000');");
    // 8: a database without a shift log.
    ForceDirectories("C:\\ZORI\\OfficeDB\\AZS8");
    test::ExecIn("C:\\ZORI\\OfficeDB\\AZS8\\", "CREATE TABLE Other (A INTEGER);");
  }
  static void TearDownTestSuite() { tree_.reset(); }

  static void Station(const char* directory, const char* rows, const std::set<std::string, std::less<>>& omit = {}) {
    test::CreateDatabase(directory, StationSchema(), omit);
    test::ExecIn(directory, rows);
  }

  static test::HostRun Run(const std::string& args) { return tree_->Run(36, args); }

  static std::unique_ptr<test::TestStation> tree_;
};

std::unique_ptr<test::TestStation> FinDailyReportTest::tree_;

const Figures kZero{0, 0, 0, 0};

TEST_F(FinDailyReportTest, SumsCashAndNonCashPerDayStationAndTotal) {
  const test::HostRun run = Run(Args("1\\r\\n2\\r\\n3"));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.text, "Переключитесь на новую форму отчета!"_cp);
  // Worked out by hand from the rows above. Days 01.03 to 04.03, then the period.
  EXPECT_EQ(
      RowNumbers(run.html, "1. Северная"_cp),
      Row({{32.5, 1625.25, 9, 450}, {30, 1500, 9, 450}, kZero, {12.34, 617.26, 3, 150}, {74.84, 3742.51, 21, 1050}}));
  EXPECT_EQ(RowNumbers(run.html, "2. Южная"_cp),
            Row({{100, 5200, 50, 2600}, {40, 2080, 0, 0}, {0, 0, 10, 520}, kZero, {140, 7280, 60, 3120}}));
  EXPECT_EQ(RowNumbers(run.html, "3. Заречная"_cp), Row({kZero, kZero, {25, 1300, 5, 260}, kZero, {25, 1300, 5, 260}}));
  EXPECT_EQ(RowNumbers(run.html, "<b>ИТОГО</b>"_cp), Row({{132.5, 6825.25, 59, 3050},
                                                          {70, 3580, 9, 450},
                                                          {25, 1300, 15, 780},
                                                          {12.34, 617.26, 3, 150},
                                                          {239.84, 12322.51, 86, 4430}}));
  test::ExpectGolden("findaily/three-stations.html", run.html);
}

TEST_F(FinDailyReportTest, OneStationHeadsItsDaysWithItsShifts) {
  // Over midnight: "с 29/02, Чт по 01/03"; within a day or without shifts: the date.
  tree_->ExpectReport("findaily", {"one-station", 36, Args("1").c_str()});
}

// The office database and every station's database as the Paradox tables their hosts write.
class FinDailyFromParadox : public FinDailyReportTest {
 protected:
  static void SetUpTestSuite() {
    FinDailyReportTest::SetUpTestSuite();
    // A keyed Paradox table holds every key once: the tank numbers, which the report does not
    // read, tell the rows of a shift and payment kind apart.
    for (const char* station : {"C:\\ZORI\\OfficeDB\\AZS1\\", "C:\\ZORI\\OfficeDB\\AZS2\\",
                                "C:\\ZORI\\OfficeDB\\AZS3\\", "C:\\ZORI\\OfficeDB\\AZS6\\"})
      test::ExecIn(station, "UPDATE SiloVO SET SiloNum = rowid");
    // Station 5's damaged database is a damaged table file now.
    DeleteFile("C:\\ZORI\\OfficeDB\\AZS5\\data.sqlite");
    WriteFileBytes("C:\\ZORI\\OfficeDB\\AZS5\\SmLog.DB", std::string(4096, 'x'));
    tree_->UseParadox();
  }
};

TEST_F(FinDailyFromParadox, GivesTheReportsOfTheSqliteDatabases) {
  const test::HostRun run = Run(Args("1\\r\\n2\\r\\n3"));
  ASSERT_EQ(run.status, 0);
  test::ExpectGolden("findaily/three-stations.html", run.html);
  tree_->ExpectReport("findaily", {"one-station", 36, Args("1").c_str()});
}

TEST_F(FinDailyReportTest, OneDayHasTheDayAndTheTotal) {
  const test::HostRun run = Run(R"([{"$date": "2024-03-02T13:00:00"}, {"$date": "2024-03-02T09:00:00"}, "2"])");
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(RowNumbers(run.html, "2. Южная"_cp), Row({{40, 2080, 0, 0}, {40, 2080, 0, 0}}));
  EXPECT_NE(run.html.find("02.03.2024"), std::string::npos);
}

// Holds an exclusive lock on a database while it lives, as a station program writing to it does.
class DatabaseLock {
 public:
  explicit DatabaseLock(const char* directory) {
    const std::string file = std::string(directory) + "data.sqlite";
    EXPECT_EQ(sqlite3_open(NativePath(file).c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  ~DatabaseLock() {
    sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
  }
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

TEST_F(FinDailyReportTest, NamesEveryStationItCouldNotReadAndReportsTheOthers) {
  test::HostRun run;
  {
    const DatabaseLock lock("C:\\ZORI\\OfficeDB\\AZS6\\");
    run = Run(Args("4\\r\\n5\\r\\n1\\r\\n6\\r\\n7\\r\\n8\\r\\n9"));
  }
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(
      RowNumbers(run.html, "1. Северная"_cp),
      Row({{32.5, 1625.25, 9, 450}, {30, 1500, 9, 450}, kZero, {12.34, 617.26, 3, 150}, {74.84, 3742.51, 21, 1050}}));
  // The one station read is the whole total, and it heads the days with its shifts.
  EXPECT_EQ(RowNumbers(run.html, "<b>ИТОГО</b>"_cp), RowNumbers(run.html, "1. Северная"_cp));
  EXPECT_NE(run.html.find("(10,11)"), std::string::npos);
  const std::vector<std::pair<const char*, const char*>> problems = {
      {"АЗС 4. Лесная", "does not exist"}, {"АЗС 5. Полевая", "not a database"}, {"АЗС 6. Озерная", "locked"},
      {"АЗС 7. Старая", "CheckType"},      {"АЗС 8. Пустая", "SmLog"},
  };
  const std::string log = ReadFileBytes("C:\\ZORI\\LogFiles\\Reports.log");
  for (const auto& [station, reason] : problems) {
    SCOPED_TRACE(station);
    const std::string line = std::string("<br>Не удалось прочитать данные "_cp) + Utf8ToCp1251(station);
    const std::size_t at = run.html.find(line);
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(at, run.html.find("</body>"));
    EXPECT_NE(run.html.substr(at, run.html.find("<br>", at + 4) - at).find(reason), std::string::npos);
    EXPECT_NE(log.find(Utf8ToCp1251(station)), std::string::npos);
  }
  EXPECT_NE(run.html.find("<br><br>АЗС 9 нет в списке АЗС офиса<br>"_cp), std::string::npos);
  test::ExpectGolden("findaily/broken-stations.html", run.html);
}

TEST_F(FinDailyReportTest, WithoutAnyStationReadTheReportFailsNamingThem) {
  const test::HostRun run = Run(Args("4\\r\\n8"));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.text.rfind("Ошибка при формировании отчета: Не удалось собрать данные ни по одной АЗС!"_cp, 0), 0u)
      << Cp1251ToUtf8(run.text);
  EXPECT_NE(run.text.find("АЗС 4. Лесная"_cp), std::string::npos);
  EXPECT_NE(run.text.find("АЗС 8. Пустая"_cp), std::string::npos);
  EXPECT_EQ(run.html, HtmlText(run.text));
}

// A day is a column block: ten years is the longest period, and a date far off (a number the
// host passed as a date) fails the report instead of exhausting the memory.
TEST_F(FinDailyReportTest, PeriodsLongerThanTenYearsAreRefused) {
  const std::string refused("Ошибка при формировании отчета: Период отчета длиннее 3660 дней"_cp);
  const struct {
    const char* args;
    bool built;
  } cases[] = {
      {R"([{"$date": "2024-01-01T00:00:00"}, {"$date": "2034-01-07T23:00:00"}, "1"])", true},
      {R"([{"$date": "2024-01-01T00:00:00"}, {"$date": "2034-01-08T00:00:00"}, "1"])", false},
      {R"([{"$date": "2024-01-01T00:00:00"}, 46000046, "1"])", false},
      {R"([-1e300, 1e300, "1"])", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const test::HostRun run = Run(c.args);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.text.rfind(refused, 0) == 0, !c.built) << Cp1251ToUtf8(run.text.substr(0, 200));
    if (c.built) {
      EXPECT_NE(run.html.find("07.01.2034"), std::string::npos);
    }
  }
}

TEST_F(FinDailyReportTest, AStationNumberThatIsNoNumberFailsTheReport) {
  const test::HostRun run = Run(Args("1\\r\\n1 OR 1=1"));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.text.rfind("Ошибка при формировании отчета: "_cp, 0), 0u) << Cp1251ToUtf8(run.text);
}

// A generated office: two stations whose night shifts run over midnight. The period's totals
// are the sales of the shifts whose midpoint falls on one of its days, summed here in SQL.
TEST(FinDailyReportGenerated, TotalsAreTheSalesOfTheShiftsWhoseMidpointFallsInThePeriod) {
  const test::TestStation tree;
  gen::GenOptions options;
  options.seed = 11;
  options.days = 4;
  options.shiftsPerDay = 2;
  options.salesPerShift = 20;
  options.departments = 0;
  options.stations = 2;
  options.startYear = 2024, options.startMonth = 3, options.startDay = 1;
  gen::GenerateAll(options);

  Figures expected{0, 0, 0, 0};
  for (const char* station : {"C:\\ZORI\\OfficeDB\\AZS1\\", "C:\\ZORI\\OfficeDB\\AZS2\\"}) {
    TQuery q("expected", station);
    q.SQL().SetText(
        "SELECT coalesce(sum(CASE WHEN CheckType = 0 THEN Litre END), 0), "
        "coalesce(sum(CASE WHEN CheckType = 0 THEN Summa END), 0), "
        "coalesce(sum(CASE WHEN CheckType BETWEEN 1 AND 5 THEN Litre END), 0), "
        "coalesce(sum(CASE WHEN CheckType BETWEEN 1 AND 5 THEN Summa END), 0) FROM SiloVO WHERE SmNum IN "
        "(SELECT SmNum FROM SmLog WHERE date((julianday(BegTime) + julianday(EndTime)) / 2) "
        "BETWEEN '2024-03-02' AND '2024-03-03')");
    q.Open();
    expected.nalVolume += q.Fields(0).AsFloat();
    expected.nalSum += q.Fields(1).AsFloat();
    expected.bnVolume += q.Fields(2).AsFloat();
    expected.bnSum += q.Fields(3).AsFloat();
  }
  EXPECT_GT(expected.nalSum, 0);
  EXPECT_GT(expected.bnSum, 0);

  const test::HostRun run =
      tree.Run(36, R"([{"$date": "2024-03-02T00:00:00"}, {"$date": "2024-03-03T00:00:00"}, "1\r\n2"])");
  ASSERT_EQ(run.status, 0) << Cp1251ToUtf8(run.text);
  const std::vector<std::string> totals = RowNumbers(run.html, "<b>ИТОГО</b>"_cp);
  ASSERT_EQ(totals.size(), 18u) << Cp1251ToUtf8(run.html);
  EXPECT_EQ(std::vector<std::string>(totals.begin() + 12, totals.end()), Cells(expected));
}

}  // namespace
}  // namespace dz
