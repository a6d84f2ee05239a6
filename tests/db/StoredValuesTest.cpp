// Damaged station data stops a report with an error naming the table, the column and the row,
// whether the report reads the rows itself or sums them in SQL: a small station is damaged one
// way per case and the report that reads the damage is run through the reference host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbFixture.h"
#include "SqliteWriter.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "reports/period/StatementStation.h"
#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

constexpr const char* kStatementArgs = R"(["01.03.2024 00:00:00", "03.03.2024 00:00:00"])";

// A table rebuilt without its primary key (as CREATE TABLE ... AS SELECT leaves it).
std::string WithoutKey(const std::string& table) {
  return "CREATE TABLE Copy AS SELECT * FROM " + table + "; DROP TABLE " + table + "; ALTER TABLE Copy RENAME TO " +
         table + ";";
}

struct DamageCase {
  const char* name;
  std::string damage;  // SQL run on the sound station
  int code;
  const char* args;
  std::vector<const char*> named;  // what the error text must name (UTF-8)
};

const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"RequiredColumnOfTheShiftTables",
       "ALTER TABLE SmTrk DROP COLUMN TrkEnd",
       2,
       "[1]",
       {"Column \"TrkEnd\" of table \"SmTrk\" is missing"}},
      {"RequiredColumnOfTheShiftLog", "ALTER TABLE SmLog DROP COLUMN OutKKM", 2, "[1]", {"\"OutKKM\"", "\"SmLog\""}},
      {"RequiredColumnOfTheTankSales", "ALTER TABLE SiloVO DROP COLUMN Litre", 2, "[1]", {"\"Litre\"", "\"SiloVO\""}},
      {"TextSummedBySql",
       "UPDATE LogTran SET Liter = 'abc' WHERE PListNum = 'П-3'",
       11,
       kStatementArgs,
       {"\"abc\" is not a valid floating point value", "column \"Liter\", row 4", "table \"LogTran\""}},
      {"NullDateInAPeriodCondition",
       "UPDATE Prx SET BegTime = NULL WHERE OpNum = 10",
       1,
       "[2, 2]",
       {"The date and time is missing", "column \"BegTime\", row 10", "table \"Prx\""}},
      {"NumberAsADate",
       "UPDATE LogTran SET Data = 45352.5 WHERE PListNum = 'П-1'",
       11,
       kStatementArgs,
       {"A number is not a valid date and time", "column \"Data\", row 2", "table \"LogTran\""}},
      {"InfinityInAShiftTable",
       "UPDATE SmTrk SET TrkEnd = 9e999 WHERE SmNum = 1 AND TrkIndex = 1",
       2,
       "[1]",
       {"Value INF is not a finite number", "column \"TrkEnd\", row 1", "table \"SmTrk\""}},
      {"AmountBeyondTheRange",
       "UPDATE SiloVO SET Summa = 1e308 WHERE rowid = 2",
       2,
       "[1]",
       {"is out of the range of amounts", "column \"Summa\", row 2", "table \"SiloVO\""}},
      {"IntegerBeyondItsColumn",
       "UPDATE SmTrk SET SiloNum = 9223372036854775807 WHERE SmNum = 1 AND TrkIndex = 1",
       2,
       "[1]",
       {"Value 9223372036854775807 is out of the column's integer range", "column \"SiloNum\"", "table \"SmTrk\""}},
      {"DuplicateKey",
       WithoutKey("SmLog") + " INSERT INTO SmLog SELECT * FROM SmLog WHERE SmNum = 1;",
       2,
       "[1]",
       {"The key SmNum = 1 is held by 2 rows", "table \"SmLog\""}},
      {"ShiftMissingFromTheLog", "DELETE FROM SmLog WHERE SmNum = 2", 2, "[2]", {"Смена 2", "SmLog"}},
      {"ShiftInsideARangeMissingFromTheLog", "DELETE FROM SmLog WHERE SmNum = 2", 4, "[1, 2]", {"Смена 2", "SmLog"}},
      {"ShiftMissingFromTheLogOfTheReceiptJournal", "DELETE FROM SmLog WHERE SmNum = 2", 1, "[2, 2]", {"Смена 2"}},
      {"ShiftMissingFromTheLogOfTheBonusReport", "DELETE FROM SmLog WHERE SmNum = 2", 9, "[2, [], false]", {"Смена 2"}},
      {"ShiftEndingBeforeItBegins",
       "UPDATE SmLog SET EndTime = '2024-03-01 07:00:00.000' WHERE SmNum = 1",
       1,
       "[1, 1]",
       {"The row SmNum = 1 ends before it begins", "BegTime 01.03.2024 8:00:00", "EndTime 01.03.2024 7:00:00",
        "table \"SmLog\""}},
  };
  return cases;
}

class DamagedStation : public ::testing::TestWithParam<DamageCase> {
 protected:
  void SetUp() override {
    test::FillStatementStation(station_);
    std::string profile = test::StatementProfile();
    profile.replace(profile.find("\"hpGoodsAccountKind\""), 0,
                    "\"hpOfficeReports\": false, \"hpGoodsViaKKM\": false, ");
    station_.SetProfile(profile);
    station_.Exec(test::kShiftStationRows);
    station_.Exec(test::kShiftStationDeliveries);
  }
  test::TestStation station_;
};

TEST_P(DamagedStation, StopsTheReportNamingTheDamage) {
  const DamageCase& damage = GetParam();
  const test::HostRun sound = station_.Run(damage.code, damage.args);
  ASSERT_EQ(sound.status, 0);
  ASSERT_EQ(sound.text.find(Utf8ToCp1251("Ошибка")), std::string::npos) << Cp1251ToUtf8(sound.text);

  station_.Exec(damage.damage);
  const test::HostRun run = station_.Run(damage.code, damage.args);
  ASSERT_EQ(run.status, 0);
  const std::string text = Cp1251ToUtf8(run.text);
  EXPECT_EQ(text.rfind("Ошибка при формировании отчета: ", 0), 0u) << text;
  for (const char* part : damage.named) EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(OneDamageEach, DamagedStation, ::testing::ValuesIn(DamageCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The check's verdict on single stored values, as a query that sums or filters them meets them:
// what the row reader reads is taken, what it refuses is refused.
struct StoredValueCase {
  const char* column;
  const char* value;  // SQL literal
  bool refused;
};

// Row 2 of `table` holds the case's value: `sql` opens when the value is read, and is refused
// naming the column, the row and the table when it is not.
void ExpectVerdict(const StoredValueCase& c, const char* table, const char* sql) {
  TDatabase db("azs");
  TQuery query("q", db);
  query.SQL().Add(sql);
  if (!c.refused) {
    EXPECT_NO_THROW(query.Open());
    return;
  }
  try {
    query.Open();
    ADD_FAILURE() << c.value << " was not refused";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find(std::string("column \"") + c.column + "\", row 2 of table \"" + table + "\""),
              std::string::npos)
        << e.Message();
  }
}

class StoredValue : public testing::DbFixture, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(StoredValue, IsRefusedExactlyWhenTheRowReaderRefusesIt) {
  const StoredValueCase& c = GetParam();
  {
    gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema());
    writer.Exec("INSERT INTO LogTran (Data, Liter, VidOpl) VALUES ('2026-03-01 10:00:00.000', 1, 4)");
    writer.Exec(std::string("INSERT INTO LogTran (Data, Liter, VidOpl) VALUES ('2026-03-01 11:00:00.000', 2, 4)"));
    writer.Exec(std::string("UPDATE LogTran SET ") + c.column + " = " + c.value + " WHERE rowid = 2");
  }
  ExpectVerdict(c, "LogTran", "SELECT Sum(Liter) AS Liter FROM LogTran WHERE Data > '2026' AND VidOpl = 4");
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredValue,
    ::testing::Values(
        StoredValueCase{"Liter", "'12.5'", false}, StoredValueCase{"Liter", "' 7 '", false},
        StoredValueCase{"Liter", "-922337203685477", false}, StoredValueCase{"Liter", "'12,5'", true},
        StoredValueCase{"Liter", "''", true}, StoredValueCase{"Liter", "-9e999", true},
        StoredValueCase{"Liter", "-1e16", true}, StoredValueCase{"Liter", "x'00'", true},
        StoredValueCase{"Liter", "922337203685477", false}, StoredValueCase{"Liter", "9223372036854775807", true},
        StoredValueCase{"VidOpl", "'4x'", true}, StoredValueCase{"VidOpl", "4.0", false},
        StoredValueCase{"VidOpl", "2147483647", false}, StoredValueCase{"VidOpl", "-2147483648", false},
        StoredValueCase{"VidOpl", "2147483648", true}, StoredValueCase{"VidOpl", "'9223372036854775807'", true},
        StoredValueCase{"VidOpl", "9223372036854775807", true}, StoredValueCase{"Data", "'2026-03-01'", false},
        StoredValueCase{"Data", "'2026-03-31 10:00'", false}, StoredValueCase{"Data", "' 2026-03-01 10:00 '", false},
        StoredValueCase{"Data", "'2026-02-31 10:00:00'", true}, StoredValueCase{"Data", "'2026-13-01 10:00:00'", true},
        StoredValueCase{"Data", "'now'", true}, StoredValueCase{"Data", "'2461100.5'", true},
        StoredValueCase{"Data", "'01.03.2026'", true}, StoredValueCase{"Data", "NULL", true},
        StoredValueCase{"Data", "46082", true}));

// The same over a fuel receipt: a Boolean, a whole number, and a date-time that may be missing
// (the end of a receipt still under way) beside one that may not.
class ReceiptValue : public testing::DbFixture, public ::testing::WithParamInterface<StoredValueCase> {};

TEST_P(ReceiptValue, IsRefusedExactlyWhenTheRowReaderRefusesIt) {
  const StoredValueCase& c = GetParam();
  {
    gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema());
    writer.Exec(
        "INSERT INTO Prx (OpNum, SmNum, BegTime, EndTime, Prihod, CarVolTtn) VALUES "
        "(1, 1, '2026-03-01 10:00:00.000', '2026-03-01 10:30:00.000', 1, 1000), "
        "(2, 1, '2026-03-01 11:00:00.000', '2026-03-01 11:30:00.000', 1, 1000)");
    writer.Exec(std::string("UPDATE Prx SET ") + c.column + " = " + c.value + " WHERE rowid = 2");
  }
  ExpectVerdict(c, "Prx",
                "SELECT Sum(CarVolTtn) FROM Prx WHERE BegTime > '2026' AND Prihod AND SmNum > 0 AND EndTime IS NULL");
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReceiptValue,
    ::testing::Values(StoredValueCase{"EndTime", "NULL", false}, StoredValueCase{"EndTime", "'2026-03-01 25:00'", true},
                      StoredValueCase{"EndTime", "0", true}, StoredValueCase{"BegTime", "NULL", true},
                      StoredValueCase{"Prihod", "0", false}, StoredValueCase{"Prihod", "NULL", false},
                      StoredValueCase{"Prihod", "'true'", false}, StoredValueCase{"Prihod", "2", true},
                      StoredValueCase{"Prihod", "'yes'", true}, StoredValueCase{"Prihod", "0.5", true},
                      StoredValueCase{"SmNum", "3.0", false}, StoredValueCase{"SmNum", "'4x'", true},
                      StoredValueCase{"SmNum", "x'01'", true}, StoredValueCase{"CarVolTtn", "'1e400'", true}));

// Values that read, a missing end among them, are passed over: the damage of a later row is
// still found.
class StoredValues : public testing::DbFixture {};

TEST_F(StoredValues, ValuesThatReadDoNotHideALaterRowsDamage) {
  {
    gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema());
    writer.Exec(
        "INSERT INTO Prx (OpNum, SmNum, BegTime, EndTime, Prihod, CarVolTtn) VALUES "
        "(1, 1, '2026-03-01 10:00:00.000', '2026-03-01 10:30:00.000', 1, 1000), "
        "(2, NULL, '2026-03-01 11:00:00.000', NULL, NULL, NULL), "
        "(3, 1, '2026-03-01 12:00:00.000', '2026-03-01 12:30:00.000', 1, 1000)");
    writer.Exec("UPDATE Prx SET CarVolTtn = 'x' WHERE rowid = 3");
  }
  TDatabase db("azs");
  TQuery query("q", db);
  query.SQL().Add("SELECT Sum(CarVolTtn) FROM Prx WHERE BegTime > '2026' AND Prihod AND SmNum > 0 AND EndTime IS NULL");
  try {
    query.Open();
    ADD_FAILURE() << "the damage of row 3 was not found";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("column \"CarVolTtn\", row 3 of table \"Prx\""), std::string::npos) << e.Message();
  }
}

// A table rebuilt by CREATE TABLE ... AS SELECT declares its money columns NUM and its dates
// NUM or TEXT: the values are the same, and so is the report.
TEST(RebuiltStation, ReadsNumbersByTheirStoredValueWhateverTheDeclaredType) {
  test::TestStation station;
  station.SetProfile(test::ShiftProfile());
  station.Exec(test::kShiftStationRows);
  station.Exec("UPDATE SmLog SET InKKM = 24841.92 WHERE SmNum = 1");
  const test::HostRun sound = station.Run(2, "[1]");
  ASSERT_EQ(sound.text.find(Utf8ToCp1251("Ошибка")), std::string::npos) << Cp1251ToUtf8(sound.text);
  station.Exec(WithoutKey("SmTrk") + WithoutKey("SmSilo") + WithoutKey("SiloVO") + R"(
    CREATE TABLE Typed (SmNum INTEGER, BegTime DATETIME, EndTime DATETIME, Operator VARCHAR(30),
                        Operator2 VARCHAR(30), Operator3 VARCHAR(30), InKKM NUMBER(15,2), OutKKM NUMBER(15,2),
                        SummaTovary NUM, InKKM2 NUMBER(15,2), OutKKM2 NUMBER(15,2), TovarKKM BOOLEAN);
    INSERT INTO Typed SELECT SmNum, BegTime, EndTime, Operator, Operator2, Operator3, InKKM, OutKKM, SummaTovary,
                             InKKM2, OutKKM2, TovarKKM FROM SmLog;
    DROP TABLE SmLog;
    ALTER TABLE Typed RENAME TO SmLog;)");
  const test::HostRun rebuilt = station.Run(2, "[1]");
  EXPECT_EQ(Cp1251ToUtf8(rebuilt.text), Cp1251ToUtf8(sound.text));
}

}  // namespace
}  // namespace dz
