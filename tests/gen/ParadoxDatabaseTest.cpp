// A SQLite database rewritten as Paradox tables, read back through pxlib.
#include "ParadoxDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/Exceptions.h"
#include "support/PxlibTable.h"
#include "support/TempDirectory.h"
#include "support/TestOffice.h"

namespace dz {
namespace {

using gen::PxType;

struct DeclarationCase {
  const char* declared;
  PxType type;
  int size;
};

TEST(ParadoxFieldOf, DeclaredTypesMapToParadoxFields) {
  const int memo = gen::kConvertedBlobFieldBytes;
  const std::vector<DeclarationCase> cases = {
      {"INTEGER", PxType::Long, 0},         {"int", PxType::Long, 0},
      {"SMALLINT", PxType::Short, 0},       {"REAL", PxType::Number, 0},
      {"FLOAT", PxType::Number, 0},         {"DOUBLE PRECISION", PxType::Number, 0},
      {"NUMERIC(10,2)", PxType::Number, 0}, {"BIGINT", PxType::Number, 0},
      {"CURRENCY", PxType::Currency, 0},    {"MONEY", PxType::Currency, 0},
      {"BOOLEAN", PxType::Logical, 0},      {"DATETIME", PxType::Timestamp, 0},
      {"TIMESTAMP", PxType::Timestamp, 0},  {"DATE", PxType::Date, 0},
      {"VARCHAR(30)", PxType::Alpha, 30},   {"char(4)", PxType::Alpha, 4},
      {"VARCHAR(255)", PxType::Alpha, 255}, {"VARCHAR(256)", PxType::Memo, memo},
      {"VARCHAR", PxType::Memo, memo},      {"TEXT", PxType::Memo, memo},
      {"BLOB", PxType::Blob, memo},
  };
  for (const DeclarationCase& c : cases) {
    SCOPED_TRACE(c.declared);
    const gen::PxField field = gen::ParadoxFieldOf("C", c.declared);
    EXPECT_EQ(field.type, c.type);
    EXPECT_EQ(field.size, c.size);
    EXPECT_EQ(field.name, "C");
  }
  for (const char* declared : {"", "  ", "JSON"}) {
    SCOPED_TRACE(declared);
    EXPECT_THROW(gen::ParadoxFieldOf("C", declared), EConvertError);
  }
}

class ParadoxDatabase : public ::testing::Test {
 protected:
  std::string Base(const std::string& name) const { return dir_.path() + "/" + name; }
  bool Exists(const std::string& file) const { return std::filesystem::exists(dir_.path() + "/" + file); }
  void Exec(const std::string& sql) const { test::ExecIn(dir_.path(), sql); }

  test::TempDirectory dir_;
};

TEST_F(ParadoxDatabase, EveryTableIsWrittenWithItsTypesAndKeyOrder) {
  Exec(
      "CREATE TABLE Sale (Note TEXT, Id INTEGER, Grade VARCHAR(10), Nozzle SMALLINT, Litres REAL, Price CURRENCY, "
      "Paid BOOLEAN, At DATETIME, Day DATE, Tran BLOB, PRIMARY KEY (Id));"
      "CREATE TABLE Log (Line VARCHAR(20), Kind INTEGER);"
      "CREATE TABLE Empty (A INTEGER);"
      "INSERT INTO Sale VALUES ('длинное примечание, которое не помещается в запись целиком', 30, 'АИ-95', 2, "
      "40.25, 52.1, 1, '2024-03-02 10:20:30.007', '1850-01-01', x'00FF10');"
      "INSERT INTO Sale VALUES (NULL, -4, NULL, -32767, -0.5, 0, 0, '1899-12-29 06:00:00.000', NULL, NULL);"
      "INSERT INTO Sale VALUES ('кратко', 7, 'ДТ', NULL, 12, NULL, NULL, NULL, '2026-01-31', NULL);"
      "INSERT INTO Log VALUES ('третья', 3); INSERT INTO Log VALUES ('первая', 1); INSERT INTO Log VALUES (NULL, "
      "NULL);");
  // A table left from an earlier conversion that the database no longer has.
  std::filesystem::create_directories(dir_.path());
  { std::ofstream(Base("Old.DB")) << "stale"; }

  gen::ConvertToParadox(dir_.path(), 1);

  EXPECT_FALSE(Exists("data.sqlite"));
  EXPECT_FALSE(Exists("Old.DB"));
  EXPECT_TRUE(Exists("Sale.MB"));
  EXPECT_FALSE(Exists("Log.MB"));

  test::PxlibTable sale(Base("Sale"));
  ASSERT_EQ(sale.records(), 3);
  EXPECT_EQ(sale.header().fileType, 0);
  EXPECT_EQ(sale.header().keyFields, 1);
  EXPECT_EQ(sale.header().blockKb, 1);
  std::vector<std::string> names;
  std::vector<int> types;
  for (const test::PxlibField& f : sale.fields()) {
    names.push_back(f.name);
    types.push_back(f.type);
  }
  // The key leads; the other columns keep their order.
  EXPECT_EQ(names, (std::vector<std::string>{"Id", "Note", "Grade", "Nozzle", "Litres", "Price", "Paid", "At", "Day",
                                             "Tran"}));
  EXPECT_EQ(types, (std::vector<int>{0x04, 0x0C, 0x01, 0x03, 0x06, 0x05, 0x09, 0x15, 0x02, 0x0D}));
  const std::vector<std::vector<std::string>> expected = {
      {"-4", "NULL", "NULL", "-32767", "-0.5", "0", "false", "1899-12-29 06:00:00.000", "NULL", "NULL"},
      {"7", "кратко", "ДТ", "NULL", "12", "NULL", "NULL", "NULL", "2026-01-31", "NULL"},
      {"30", "длинное примечание, которое не помещается в запись целиком", "АИ-95", "2", "40.25", "52.100000000000001",
       "true", "2024-03-02 10:20:30.007", "1850-01-01", std::string("\x00\xFF\x10", 3)},
  };
  for (int r = 0; r < 3; ++r)
    for (int f = 0; f < 10; ++f) EXPECT_EQ(sale.Cell(r, f), expected[r][f]) << r << " " << names[f];

  test::PxlibTable log(Base("Log"));
  EXPECT_EQ(log.header().fileType, 2);
  ASSERT_EQ(log.records(), 3);
  EXPECT_EQ(log.Cell(0, 0), "третья");
  EXPECT_EQ(log.Cell(1, 0), "первая");
  EXPECT_EQ(log.Cell(2, 1), "NULL");

  test::PxlibTable empty(Base("Empty"));
  EXPECT_EQ(empty.records(), 0);
}

TEST_F(ParadoxDatabase, AValueThatDoesNotFitLeavesTheDatabaseAsItWas) {
  Exec(
      "CREATE TABLE A (X INTEGER); INSERT INTO A VALUES (1);"
      "CREATE TABLE B (Code VARCHAR(3), N SMALLINT); INSERT INTO B VALUES ('abc', 1); INSERT INTO B VALUES ('abc', "
      "40000);");
  try {
    gen::ConvertToParadox(dir_.path());
    ADD_FAILURE() << "converted";
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("Paradox table \"B\", column \"N\", row 2: 40000 is outside the range of a Short field"),
              std::string::npos)
        << e.Message();
  }
  EXPECT_TRUE(Exists("data.sqlite"));
  EXPECT_FALSE(Exists("A.DB"));
  EXPECT_FALSE(Exists("B.DB"));

  Exec("UPDATE B SET N = 1; INSERT INTO B VALUES ('abcd', 1)");
  EXPECT_THROW(gen::ConvertToParadox(dir_.path()), EConvertError);
  Exec("DELETE FROM B WHERE Code = 'abcd'; INSERT INTO B VALUES ('abc', '1,5')");
  try {
    gen::ConvertToParadox(dir_.path());
    ADD_FAILURE() << "converted";
  } catch (const EConvertError& e) {
    EXPECT_NE(e.Message().find("column \"N\", row 3: \"1,5\" is not an integer"), std::string::npos) << e.Message();
  }
  EXPECT_TRUE(Exists("data.sqlite"));
}

TEST_F(ParadoxDatabase, ADirectoryWithoutADatabaseIsAnError) {
  EXPECT_THROW(gen::ConvertToParadox(dir_.path()), EDatabaseError);
}

}  // namespace
}  // namespace dz
