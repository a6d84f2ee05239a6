// Paradox tables as a station directory: the chain of blocks, deleted records, keys, code pages,
// and the directory seen as one database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "SqliteWriter.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "db/Table.h"
#include "db/paradox/ParadoxFixture.h"
#include "runtime/Cp1251.h"
#include "support/TestOffice.h"

namespace dz {
namespace {

using ParadoxTables = testing::ParadoxFixture;
using test::PxOptions;
using test::PxValue;

std::vector<std::vector<PxValue>> Numbered(int count) {
  std::vector<std::vector<PxValue>> rows;
  for (int i = 1; i <= count; ++i)
    rows.push_back({static_cast<long long>(i), Utf8ToCp1251("Запись ") + std::to_string(i), i * 1.25});
  return rows;
}

std::vector<std::string> Expected(const std::vector<int>& numbers) {
  std::vector<std::string> rows;
  for (const int i : numbers) {
    char real[32];
    std::snprintf(real, sizeof real, "%.17g", i * 1.25);
    rows.push_back("i:" + std::to_string(i) + " | t:Запись " + std::to_string(i) + " | f:" + real);
  }
  return rows;
}

std::vector<int> Range(int from, int to) {
  std::vector<int> numbers;
  for (int i = from; i <= to; ++i) numbers.push_back(i);
  return numbers;
}

std::vector<test::PxField> Fields(int nameBytes) {
  return {{"Num", 0x04, 4}, {"Name", 0x01, nameBytes}, {"Amount", 0x06, 8}};
}

const std::vector<test::PxField> kFields = Fields(120);

int BlockKb(const std::string& nativePath) {
  std::ifstream in(nativePath, std::ios::binary);
  char header[6] = {};
  in.read(header, sizeof header);
  return static_cast<unsigned char>(header[5]);
}

// pxlib picks the block size from the record size: 2 KB for short records, 3 KB, then 16 KB.
TEST_F(ParadoxTables, RecordsComeInChainOrderForEveryBlockSize) {
  for (const auto& [nameBytes, blockKb] : {std::pair{48, 2}, std::pair{88, 3}, std::pair{243, 16}}) {
    SCOPED_TRACE("block of " + std::to_string(blockKb) + " KB");
    WriteTable("many.db", Fields(nameBytes), Numbered(700));
    ASSERT_EQ(BlockKb(StationFile("many.db")), blockKb);
    EXPECT_EQ(Rows("SELECT * FROM many"), Expected(Range(1, 700)));
  }
}

TEST_F(ParadoxTables, DeletedRecordsAreGone) {
  WriteTable("many.db", kFields, Numbered(40), PxOptions().Delete({0, 6, 7, 8, 20, 39}));
  std::vector<int> kept;
  for (const int i : Range(1, 40))
    if (i != 1 && i != 7 && i != 8 && i != 9 && i != 21 && i != 40) kept.push_back(i);
  EXPECT_EQ(Rows("SELECT * FROM many"), Expected(kept));
}

TEST_F(ParadoxTables, AnEmptyTableHasNoRows) {
  WriteTable("empty.db", kFields, {});
  EXPECT_EQ(Rows("SELECT count(*) FROM empty"), std::vector<std::string>{"i:0"});
}

TEST_F(ParadoxTables, TheKeyOfAKeyedTableServesKeyLookups) {
  WriteTable("Nozzles.db", {{"SmNum", 0x04, 4}, {"TrkIndex", 0x03, 2}, {"Pistolet", 0x04, 4}, {"TrkEnd", 0x06, 8}},
             {{1LL, 1LL, 1LL, 10.5}, {1LL, 1LL, 2LL, 20.5}, {2LL, 1LL, 1LL, 30.5}}, PxOptions().Key(3));
  TDatabase db("azs");
  TTable table("t", db, "NOZZLES.DB");
  table.Open();
  EXPECT_EQ(table.KeyFields(), (std::vector<std::string>{"SmNum", "TrkIndex", "Pistolet"}));
  ASSERT_TRUE(table.FindKey({std::int64_t{1}, std::int64_t{1}, std::int64_t{2}}));
  EXPECT_EQ(table.FieldByName("TrkEnd").AsFloat(), 20.5);
  EXPECT_FALSE(table.FindKey({std::int64_t{3}, std::int64_t{1}, std::int64_t{1}}));
}

// The scan skips the records a query's condition excludes: every condition selects exactly the
// rows it selects on a SQLite table of the same rows, which the reports read before.
TEST_F(ParadoxTables, ConditionsTestedInTheScanSelectWhatSqliteSelects) {
  constexpr double kMsPerDay = 86400000.0;
  constexpr double kDay20240302 = 738947;
  WriteTable("events.db",
             {{"Num", 0x04, 4}, {"Trk", 0x01, 10}, {"Time", 0x15, 8}, {"Liters", 0x06, 8}, {"Paid", 0x09, 1}},
             {{1LL, Utf8ToCp1251("ТРК-1"), kDay20240302 * kMsPerDay, 10.5, 1LL},
              {2LL, Utf8ToCp1251("ТРК-2"), kDay20240302 * kMsPerDay + 1, -3.0, 0LL},
              {3LL, Utf8ToCp1251("ТРК-1"), kDay20240302 * kMsPerDay + 43200000, PxValue{}, PxValue{}},
              {4LL, PxValue{}, PxValue{}, 0.0, 1LL},
              {5LL, Utf8ToCp1251("трк-1"), 692866 * kMsPerDay + 21600000, 7.0, 0LL},
              {PxValue{}, Utf8ToCp1251("ТРК-1"), (kDay20240302 + 1) * kMsPerDay, 1e9, 1LL}});
  std::filesystem::create_directories(OnDriveC("ZORI/Copy"));
  test::ExecIn("C:\\ZORI\\Copy\\", R"(
    CREATE TABLE events (Num INTEGER, Trk VARCHAR(10), Time DATETIME, Liters REAL, Paid BOOLEAN);
    INSERT INTO events VALUES
      (1, 'ТРК-1', '2024-03-02 00:00:00.000', 10.5, 1),
      (2, 'ТРК-2', '2024-03-02 00:00:00.001', -3.0, 0),
      (3, 'ТРК-1', '2024-03-02 12:00:00.000', NULL, NULL),
      (4, NULL, NULL, 0.0, 1),
      (5, 'трк-1', '1898-01-01 06:00:00.000', 7.0, 0),
      (NULL, 'ТРК-1', '2024-03-03 00:00:00.000', 1e9, 1);)");
  const char* conditions[] = {
      "Num = 3",
      "Num >= 2 AND Num < 5",
      "Num > 2.5",
      "Num = '3'",
      "Num IS NULL",
      "Trk = 'ТРК-1'",
      "Trk = 'трк-1'",
      "Trk = 'ТРК-1 '",
      "Trk = 5",
      "Time = '2024-03-02 00:00:00.000'",
      "Time = '2024-03-02 00:00:00.001'",
      "Time BETWEEN '2024-03-02 00:00:00.000' AND '2024-03-02 12:00:00.000'",
      "Time > '2024-03-02 00:00:00.000'",
      "Time < '1900-01-01'",
      "Time >= '1898-01-01 06:00:00.000'",
      "Time > 45000",
      "Liters <= 0",
      "Liters > 7",
      "Paid = 1",
      "Paid = 0 AND Trk = 'ТРК-2'",
      "Trk = 'ТРК-1' AND Time BETWEEN '2024-03-01' AND '2024-03-03' ORDER BY Time DESC",
  };
  for (const char* condition : conditions) {
    SCOPED_TRACE(condition);
    const std::string sql = std::string("SELECT Num FROM events WHERE ") + condition;
    EXPECT_EQ(Rows(sql), RowsIn("C:\\ZORI\\Copy\\", sql));
  }
  EXPECT_EQ(Rows("SELECT Num FROM events WHERE Trk = 'ТРК-1' ORDER BY Num"),
            (std::vector<std::string>{"NULL", "i:1", "i:3"}));
}

// A keyed table's records come in key order: a scan bounded by the first key field passes over
// the blocks below the bound and stops above it, and still selects exactly what SQLite selects.
// Shifts of four records each span block boundaries; a few records are deleted and a few
// shifts missing.
TEST_F(ParadoxTables, AScanBoundedByTheFirstKeyFieldSelectsWhatSqliteSelects) {
  std::vector<std::vector<PxValue>> rows;
  std::string copy;
  for (int shift = 1; shift <= 300; ++shift) {
    if (shift % 97 == 0) continue;
    for (int nozzle = 1; nozzle <= 4; ++nozzle) {
      rows.push_back(
          {static_cast<long long>(shift), static_cast<long long>(nozzle), shift + nozzle / 8.0, std::string(60, 'x')});
      copy += std::string(copy.empty() ? "" : ", ") + "(" + std::to_string(shift) + ", " + std::to_string(nozzle) +
              ", " + std::to_string(shift + nozzle / 8.0) + ")";
    }
  }
  WriteTable("Nozzles.db", {{"SmNum", 0x04, 4}, {"TrkIndex", 0x03, 2}, {"TrkEnd", 0x06, 8}, {"Pad", 0x01, 60}}, rows,
             PxOptions().Key(2).Delete({0, 1, 2, 3, 500, 1187}));
  std::filesystem::create_directories(OnDriveC("ZORI/Copy"));
  test::ExecIn("C:\\ZORI\\Copy\\",
               "CREATE TABLE Nozzles (SmNum INTEGER, TrkIndex SMALLINT, TrkEnd REAL); "
               "INSERT INTO Nozzles VALUES " +
                   copy + "; DELETE FROM Nozzles WHERE rowid IN (1, 2, 3, 4, 501, 1188);");
  const char* conditions[] = {
      "SmNum = 150",
      "SmNum = 1",
      "SmNum = 2",
      "SmNum = 97",
      "SmNum = 300",
      "SmNum = 301",
      "SmNum = 0",
      "SmNum BETWEEN 100 AND 120",
      "SmNum >= 100 AND SmNum < 120",
      "SmNum > 100 AND SmNum <= 120",
      "SmNum < 3",
      "SmNum <= 2.5",
      "SmNum > 298",
      "SmNum >= 299.5",
      "SmNum > 500",
      "SmNum = 7 AND TrkIndex = 2",
      "SmNum IN (5, 250, 5)",
      "SmNum = 150 OR SmNum = 10",
      "SmNum > 120 AND SmNum < 100",
      "SmNum = '150'",
      "TrkIndex = 3 AND SmNum BETWEEN 280 AND 290",
  };
  for (const char* condition : conditions) {
    SCOPED_TRACE(condition);
    const std::string sql =
        std::string("SELECT SmNum, TrkIndex, TrkEnd FROM Nozzles WHERE ") + condition + " ORDER BY SmNum, TrkIndex";
    EXPECT_EQ(Rows(sql), RowsIn("C:\\ZORI\\Copy\\", sql));
  }
  EXPECT_EQ(Rows("SELECT count(*) FROM Nozzles WHERE SmNum BETWEEN 96 AND 98"), std::vector<std::string>{"i:8"});
}

TEST_F(ParadoxTables, TextOfACp866TableReadsAsTheLibrarysText) {
  WriteTable("dos.db", {{"Name", 0x01, 40}}, {{Utf8ToCp1251("Дизельное топливо ЁЖ")}}, PxOptions().CodePage(866));
  EXPECT_EQ(Rows("SELECT Name FROM dos"), std::vector<std::string>{"t:Дизельное топливо ЁЖ"});
}

TEST_F(ParadoxTables, ThePasswordProtectedTableIsNamed) {
  WriteTable("secret.db", kFields, Numbered(3), PxOptions().Password("azs"));
  EXPECT_NE(Error("SELECT * FROM secret").find("secret.db\" is password-protected"), std::string::npos)
      << Error("SELECT * FROM secret");
}

TEST_F(ParadoxTables, TheDirectoryIsOneDatabaseWhoseNamesIgnoreLetterCase) {
  WriteTable("SMLOG.DB", {{"SmNum", 0x04, 4}}, {{5LL}});
  WriteTable("Prx.db", {{"OpNum", 0x04, 4}}, {{9LL}});
  std::filesystem::create_directories(OnDriveC("ZORI/DB/sub.db"));  // a directory, not a table
  TDatabase db("azs");
  EXPECT_EQ(db.GetTableNames(), (std::vector<std::string>{"Prx", "SMLOG"}));
  EXPECT_TRUE(db.HasTable("SmLog.db"));
  EXPECT_TRUE(TableFileExists("C:\\ZORI\\DB\\prx.DB"));
  EXPECT_EQ(Rows("SELECT s.SmNum, p.OpNum FROM smlog s, PRX p"), std::vector<std::string>{"i:5 | i:9"});
}

TEST_F(ParadoxTables, ASqliteFileTakesPrecedence) {
  WriteTable("SmLog.db", {{"SmNum", 0x04, 4}}, {{5LL}});
  {
    gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema());
    writer.Table("SmLog").Set("SmNum", std::int64_t{6});
    writer.Table("SmLog").Insert();
  }
  EXPECT_EQ(Rows("SELECT SmNum FROM SmLog"), std::vector<std::string>{"i:6"});
}

TEST_F(ParadoxTables, NothingIsWrittenToTheDirectory) {
  WriteTable("SmLog.db", {{"SmNum", 0x04, 4}}, {{5LL}});
  const auto before = std::filesystem::last_write_time(StationFile("SmLog.db"));
  Rows("SELECT * FROM SmLog");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(OnDriveC("ZORI/DB")))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"SmLog.db"});
  EXPECT_EQ(std::filesystem::last_write_time(StationFile("SmLog.db")), before);
}

}  // namespace
}  // namespace dz
