#include "db/Database.h"

#include <gtest/gtest.h>

#include <fstream>

#include "DbFixture.h"
#include "SqliteWriter.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/Table.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

using Database = testing::DbFixture;

std::string OpenError(TDatabase& db) {
  try {
    db.Open();
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return "no error";
}

TEST_F(Database, MissingDirectoryIsNamed) {
  TDatabase db("azs");
  EXPECT_EQ(OpenError(db), "Database directory \"C:\\ZORI\\DB\\\" does not exist");
  EXPECT_FALSE(db.Connected());
}

TEST_F(Database, DirectoryWithoutDatabaseFileIsNamed) {
  std::filesystem::create_directories(OnDriveC("ZORI/Office"));
  TDatabase db("C:\\ZORI\\Office");
  EXPECT_EQ(OpenError(db),
            "No database file \"data.sqlite\" nor Paradox tables (*.DB) in directory \"C:\\ZORI\\Office\\\"");
}

TEST_F(Database, FileThatIsNotADatabaseFailsOnOpen) {
  std::filesystem::create_directories(OnDriveC("ZORI/DB"));
  std::ofstream(OnDriveC("ZORI/DB/data.sqlite")) << "this is not a database, just some text padding it out......";
  TDatabase db("azs");
  const std::string message = OpenError(db);
  EXPECT_NE(message.find("Cannot open database \"C:\\ZORI\\DB\\\""), std::string::npos) << message;
}

TEST_F(Database, AliasFollowsTheEnvironment) {
  { gen::TDbWriter writer("C:\\Elsewhere\\Station", StationSchema()); }
  setenv("DEZEDAZA_ALIAS_AZS", "C:\\Elsewhere\\Station", 1);
  TDatabase db("AZS");
  EXPECT_EQ(db.Directory(), "C:\\Elsewhere\\Station\\");
  db.Open();
  EXPECT_TRUE(db.Connected());
}

TEST_F(Database, TableListAndOptionalTables) {
  { gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema(), {"vdLimits"}); }
  TDatabase db("azs");
  const auto names = db.GetTableNames();
  EXPECT_EQ(names.front(), "SmLog");
  EXPECT_TRUE(db.HasTable("Bonus.DB"));
  EXPECT_TRUE(db.HasTable("smlog"));
  EXPECT_EQ(db.FindTableName("SMLOG.db"), "SmLog");
  EXPECT_FALSE(db.HasTable("vdLimits"));
}

TEST_F(Database, CloseClosesDatasetsAndTheNextOpenReconnects) {
  {
    gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema());
    auto& log = writer.Table("SmLog");
    for (int n = 1; n <= 3; ++n) {
      log.Set("SmNum", std::int64_t{n});
      log.Set("BegTime", DbDateTime{45000.0 + n});
      log.Set("EndTime", DbDateTime{45000.5 + n});
      log.Insert();
    }
  }
  TDatabase db("azs");
  TQuery query("q", db);
  query.SQL().Add("SELECT SmNum FROM SmLog ORDER BY SmNum");
  TTable table("t", db, "SmLog");
  query.Open();
  table.Open();
  query.Next();
  EXPECT_EQ(query.FieldByName("SmNum").AsInteger(), 2);
  db.Close();
  EXPECT_FALSE(db.Connected());
  EXPECT_FALSE(query.Active());
  EXPECT_FALSE(table.Active());
  query.Open();  // a report after the dispatcher closed the connection
  EXPECT_TRUE(db.Connected());
  EXPECT_EQ(query.FieldByName("SmNum").AsInteger(), 1);
  EXPECT_EQ(query.RecordCount(), 3);
}

TEST_F(Database, DirectoryQueryOwnsItsConnection) {
  { gen::TDbWriter writer("C:\\ZORI\\Goods\\Dep1", GoodsSchema()); }
  TQuery query("goods", "C:\\ZORI\\Goods\\Dep1\\");
  query.SQL().Add("SELECT * FROM Payment WHERE ID = 0");
  query.Open();
  EXPECT_NE(query.FindField("GsmVO"), nullptr);
  EXPECT_TRUE(query.IsEmpty());
  EXPECT_TRUE(query.Bof());
  EXPECT_TRUE(query.Eof());
  query.Close();
  EXPECT_FALSE(query.Database()->Connected());
}

TEST_F(Database, TableFilesStandForTablesOfTheirDirectory) {
  { gen::TDbWriter writer("C:\\ZORI\\OfficeDB", OfficeSchema()); }
  EXPECT_EQ(SplitTableFile("C:\\ZORI\\OfficeDB\\Office.DB").directory, "C:\\ZORI\\OfficeDB\\");
  EXPECT_EQ(SplitTableFile("C:\\ZORI\\OfficeDB\\Office.DB").table, "Office");
  EXPECT_TRUE(TableFileExists("C:\\ZORI\\OfficeDB\\Office.DB"));
  EXPECT_TRUE(TableFileExists("C:\\zori\\officedb\\dsccards.db"));
  EXPECT_FALSE(TableFileExists("C:\\ZORI\\OfficeDB\\SmLog.db"));
  EXPECT_FALSE(TableFileExists("C:\\ZORI\\Nowhere\\SmLog.db"));
  EXPECT_FALSE(TableFileExists("C:\\ZORI\\OfficeDB\\"));
}

}  // namespace
}  // namespace dz
