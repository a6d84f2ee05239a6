// The stored-value check of a Paradox table, made by its reader: the same first damaged value,
// named by table, column and row, and the same key held twice, as the SQL check finds on a
// SQLite copy of the rows; and a table changed since a sound check is checked again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "db/Database.h"
#include "db/Query.h"
#include "db/paradox/ParadoxFixture.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"
#include "support/TestOffice.h"

namespace dz {
namespace {

class ParadoxValueCheck : public testing::ParadoxFixture {
 protected:
  // The message of the error that `sql` raises on the database of `database`, or "no error".
  static std::string ErrorIn(const std::string& database, const std::string& sql) {
    try {
      RowsIn(database, sql);
    } catch (const Exception& e) {
      return e.Message();
    }
    return "no error";
  }
};
using test::PxField;
using test::PxValue;

constexpr double kMsPerDay = 86400000.0;
constexpr double kDay20240302 = 738947;
constexpr double kInf = std::numeric_limits<double>::infinity();
// The fixed part of a table header, and its change counter in it.
constexpr std::size_t kHeaderStamp = 0x78;
constexpr std::size_t kChangeCount = 0x2D;
constexpr const char* kQuery = "SELECT Data, Liter, VidOpl FROM LogTran";

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct CheckCase {
  const char* what;
  PxField liter;                           // a Number field, or Alpha for text
  std::vector<std::vector<PxValue>> rows;  // Data, Liter, VidOpl
  const char* copy;                        // the same rows as SQL values
  const char* found;                       // what the message names; empty for none
};

PxValue At(double day, double hours) { return (day + hours / 24) * kMsPerDay; }

const std::vector<CheckCase>& Cases() {
  static const PxField number{"Liter", 0x06, 8};
  static const std::vector<CheckCase> cases = {
      {"sound values",
       number,
       {{At(kDay20240302, 1), 10.5, 1LL}, {At(kDay20240302, 2), PxValue{}, PxValue{}}},
       "('2024-03-02 01:00:00.000', 10.5, 1), ('2024-03-02 02:00:00.000', NULL, NULL)",
       ""},
      {"a missing date",
       number,
       {{At(kDay20240302, 1), 1.0, 1LL}, {PxValue{}, 2.0, 1LL}, {PxValue{}, 3.0, 1LL}},
       "('2024-03-02 01:00:00.000', 1.0, 1), (NULL, 2.0, 1), (NULL, 3.0, 1)",
       "The date and time is missing (column \"Data\", row 2 of table \"LogTran\""},
      {"an infinite amount",
       number,
       {{At(kDay20240302, 1), 1.0, 1LL}, {At(kDay20240302, 2), 2.0, 1LL}, {At(kDay20240302, 3), -kInf, 1LL}},
       "('2024-03-02 01:00:00.000', 1.0, 1), ('2024-03-02 02:00:00.000', 2.0, 1), "
       "('2024-03-02 03:00:00.000', -9e999, 1)",
       "Value -INF is not a finite number (column \"Liter\", row 3 of table \"LogTran\""},
      {"the earliest row of any column",
       number,
       {{At(kDay20240302, 1), 1.0, 1LL}, {At(kDay20240302, 2), 1e300, 1LL}, {PxValue{}, 1.0, 1LL}},
       "('2024-03-02 01:00:00.000', 1.0, 1), ('2024-03-02 02:00:00.000', 1e300, 1), (NULL, 1.0, 1)",
       "is out of the range of amounts (column \"Liter\", row 2 of table \"LogTran\""},
      {"two columns of one row: the first read",
       number,
       {{At(kDay20240302, 1), 1.0, 1LL}, {PxValue{}, kInf, 1LL}},
       "('2024-03-02 01:00:00.000', 1.0, 1), (NULL, 9e999, 1)",
       "The date and time is missing (column \"Data\", row 2 of table \"LogTran\""},
      {"text where a number belongs",
       {"Liter", 0x01, 10},
       {{At(kDay20240302, 1), std::string("12.5"), 1LL}, {At(kDay20240302, 2), std::string("abc"), 1LL}},
       "('2024-03-02 01:00:00.000', '12.5', 1), ('2024-03-02 02:00:00.000', 'abc', 1)",
       "\"abc\" is not a valid floating point value (column \"Liter\", row 2 of table \"LogTran\""},
  };
  return cases;
}

TEST_F(ParadoxValueCheck, FindsWhatTheSqlCheckFindsOnACopy) {
  std::filesystem::create_directories(OnDriveC("ZORI/Copy"));
  for (const CheckCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    WriteTable("LogTran.DB", {{"Data", 0x15, 8}, c.liter, {"VidOpl", 0x04, 4}}, c.rows);
    const bool text = c.liter.type == 0x01;
    std::filesystem::remove(OnDriveC("ZORI/Copy/data.sqlite"));
    test::ExecIn("C:\\ZORI\\Copy\\", std::string("CREATE TABLE LogTran (Data DATETIME, Liter ") +
                                         (text ? "TEXT" : "REAL") + ", VidOpl INTEGER); INSERT INTO LogTran VALUES " +
                                         c.copy + ";");
    const std::string error = ErrorIn("azs", kQuery);
    EXPECT_EQ(ReplaceAll(error, "C:\\ZORI\\DB\\", "C:\\ZORI\\Copy\\"), ErrorIn("C:\\ZORI\\Copy\\", kQuery));
    if (*c.found == '\0')
      EXPECT_EQ(error, "no error");
    else
      EXPECT_NE(error.find(c.found), std::string::npos) << error;
  }
}

// A 32-bit field where the station keeps a 16-bit column: a value past 16 bits is refused, as
// the SQL check refuses it on a copy.
TEST_F(ParadoxValueCheck, AWholeNumberPastItsColumnIsRefusedAsOnACopy) {
  constexpr const char* kOperations = "SELECT Op1 FROM Trk";
  WriteTable("Trk.DB", {{"Op1", 0x04, 4}}, {{1LL}, {-32768LL}, {70000LL}});
  std::filesystem::create_directories(OnDriveC("ZORI/Copy"));
  std::filesystem::remove(OnDriveC("ZORI/Copy/data.sqlite"));
  test::ExecIn("C:\\ZORI\\Copy\\", "CREATE TABLE Trk (Op1 SMALLINT); INSERT INTO Trk VALUES (1), (-32768), (70000);");
  const std::string error = ErrorIn("azs", kOperations);
  EXPECT_NE(error.find("Value 70000 is out of the column's integer range (column \"Op1\", row 3 of table \"Trk\""),
            std::string::npos)
      << error;
  EXPECT_EQ(ReplaceAll(error, "C:\\ZORI\\DB\\", "C:\\ZORI\\Copy\\"), ErrorIn("C:\\ZORI\\Copy\\", kOperations));
}

struct KeyCase {
  const char* what;
  std::vector<std::vector<PxValue>> rows;  // SmNum, TrkIndex, Pistolet, TrkEnd, in chain order
  const char* copy;
  const char* found;
};

const std::vector<KeyCase>& KeyCases() {
  static const std::vector<KeyCase> cases = {
      {"every key once",
       {{1LL, 1LL, 1LL, 1.0}, {1LL, 1LL, 2LL, 1.0}, {2LL, 1LL, 1LL, 1.0}},
       "(1, 1, 1, 1.0), (1, 1, 2, 1.0), (2, 1, 1, 1.0)",
       ""},
      {"a key twice",
       {{1LL, 1LL, 1LL, 1.0}, {1LL, 1LL, 2LL, 1.0}, {1LL, 1LL, 2LL, 2.0}, {2LL, 1LL, 1LL, 1.0}},
       "(1, 1, 1, 1.0), (1, 1, 2, 1.0), (1, 1, 2, 2.0), (2, 1, 1, 1.0)",
       "The key SmNum = 1, TrkIndex = 1, Pistolet = 2 is held by 2 rows of table \"SmTrk\""},
      {"the smallest of two keys held more than once",
       {{1LL, 1LL, 1LL, 1.0},
        {1LL, 2LL, 1LL, 1.0},
        {1LL, 2LL, 1LL, 1.0},
        {1LL, 2LL, 1LL, 1.0},
        {2LL, 1LL, 1LL, 1.0},
        {2LL, 1LL, 1LL, 1.0}},
       "(1, 1, 1, 1.0), (1, 2, 1, 1.0), (1, 2, 1, 1.0), (1, 2, 1, 1.0), (2, 1, 1, 1.0), (2, 1, 1, 1.0)",
       "The key SmNum = 1, TrkIndex = 2, Pistolet = 1 is held by 3 rows of table \"SmTrk\""},
      {"blank keys are no keys",
       {{PxValue{}, 1LL, 1LL, 1.0}, {PxValue{}, 1LL, 1LL, 1.0}, {1LL, 1LL, 1LL, 1.0}},
       "(NULL, 1, 1, 1.0), (NULL, 1, 1, 1.0), (1, 1, 1, 1.0)",
       ""},
  };
  return cases;
}

// The key of a keyed table is checked from the order of its chain: the same key is named as
// the SQL check names on a copy.
TEST_F(ParadoxValueCheck, FindsTheKeyHeldTwiceThatTheSqlCheckFinds) {
  constexpr const char* kKeyQuery = "SELECT SmNum, TrkIndex, Pistolet, TrkEnd FROM SmTrk";
  std::filesystem::create_directories(OnDriveC("ZORI/Copy"));
  for (const KeyCase& c : KeyCases()) {
    SCOPED_TRACE(c.what);
    WriteTable("SmTrk.DB", {{"SmNum", 0x04, 4}, {"TrkIndex", 0x03, 2}, {"Pistolet", 0x04, 4}, {"TrkEnd", 0x06, 8}},
               c.rows, test::PxOptions().Key(3));
    std::filesystem::remove(OnDriveC("ZORI/Copy/data.sqlite"));
    test::ExecIn("C:\\ZORI\\Copy\\",
                 std::string("CREATE TABLE SmTrk (SmNum INTEGER, TrkIndex SMALLINT, Pistolet INTEGER, TrkEnd REAL); "
                             "INSERT INTO SmTrk VALUES ") +
                     c.copy + ";");
    const std::string error = ErrorIn("azs", kKeyQuery);
    EXPECT_EQ(ReplaceAll(error, "C:\\ZORI\\DB\\", "C:\\ZORI\\Copy\\"), ErrorIn("C:\\ZORI\\Copy\\", kKeyQuery));
    if (*c.found == '\0')
      EXPECT_EQ(error, "no error");
    else
      EXPECT_NE(error.find(c.found), std::string::npos) << error;
  }
}

// A keyed table whose records are not in key order is damaged: its key ranges and key order
// would read wrong. The first record out of order is named, duplicate keys or not.
TEST_F(ParadoxValueCheck, RecordsOutOfKeyOrderAreNamed) {
  const std::vector<std::pair<std::vector<std::vector<PxValue>>, const char*>> cases = {
      {{{2LL, 1LL, 1LL, 1.0}, {1LL, 1LL, 1LL, 1.0}, {2LL, 1LL, 1LL, 1.0}}, "Row 2 of table \"SmTrk\""},
      {{{1LL, 1LL, 5LL, 1.0}, {1LL, 1LL, 5LL, 1.0}, {1LL, 1LL, 2LL, 1.0}, {1LL, 1LL, 2LL, 1.0}},
       "Row 3 of table \"SmTrk\""},
  };
  for (const auto& [rows, row] : cases) {
    SCOPED_TRACE(row);
    WriteTable("SmTrk.DB", {{"SmNum", 0x04, 4}, {"TrkIndex", 0x03, 2}, {"Pistolet", 0x04, 4}, {"TrkEnd", 0x06, 8}},
               rows, test::PxOptions().Key(3));
    const std::string error = ErrorIn("azs", "SELECT TrkEnd FROM SmTrk WHERE SmNum = 1");
    EXPECT_NE(error.find(std::string(row) +
                         " of database \"C:\\ZORI\\DB\\\" comes after a row of a greater key SmNum, TrkIndex, "
                         "Pistolet; the table's key is damaged"),
              std::string::npos)
        << error;
  }
}

TEST_F(ParadoxValueCheck, AValueSqlCannotBeGivenIsNamedToo) {
  // A timestamp past the year 9999 has no ISO text for SQL.
  WriteTable("LogTran.DB", {{"Data", 0x15, 8}, {"Liter", 0x06, 8}, {"VidOpl", 0x04, 4}},
             {{At(kDay20240302, 1), 1.0, 1LL}, {At(4000000, 0), 1.0, 1LL}});
  const std::string error = ErrorIn("azs", kQuery);
  EXPECT_NE(error.find("(column \"Data\", row 2 of table \"LogTran\""), std::string::npos) << error;
}

// What the check found is kept while the connection lasts, and read again when the table changed.
TEST_F(ParadoxValueCheck, ATableChangedSinceASoundCheckIsCheckedAgain) {
  const std::vector<PxField> fields = {{"Data", 0x15, 8}, {"Liter", 0x06, 8}, {"VidOpl", 0x04, 4}};
  WriteTable("LogTran.DB", fields, {{At(kDay20240302, 1), 1.0, 1LL}});
  TDatabase db("azs");
  TQuery dates("dates", db);
  dates.SQL().Add("SELECT Data FROM LogTran");
  dates.Open();
  // The host rewrites the record in place: the table keeps its size, and its header counts the
  // change.
  const std::string before = ReadAll(StationFile("LogTran.DB"));
  WriteTable("LogTran.DB", fields, {{At(kDay20240302, 1), kInf, 1LL}});
  std::string after = ReadAll(StationFile("LogTran.DB"));
  ASSERT_EQ(after.size(), before.size());
  after.replace(0, kHeaderStamp, before.substr(0, kHeaderStamp));
  after[kChangeCount] = static_cast<char>(before[kChangeCount] + 1);
  std::ofstream(StationFile("LogTran.DB"), std::ios::binary | std::ios::trunc) << after;
  TQuery liters("liters", db);
  liters.SQL().Add("SELECT Liter FROM LogTran");
  try {
    liters.Open();
    FAIL() << "the changed table was not checked again";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("Value INF is not a finite number (column \"Liter\", row 1"), std::string::npos)
        << e.Message();
  }
}

}  // namespace
}  // namespace dz
