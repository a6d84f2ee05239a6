#include "db/MemTable.h"

#include <gtest/gtest.h>

#include "DbFixture.h"
#include "SqliteWriter.h"
#include "db/Database.h"
#include "db/IsoDateTime.h"
#include "db/Schema.h"
#include "db/Table.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

class MemTable : public testing::DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema());
    auto& vo = writer.Table("SiloVO");
    const int rows[][4] = {{1, 0, 0, 0}, {1, 0, 1, 1}, {1, 1, 4, 4}, {2, 0, 0, 0}, {3, 1, 9, 6}};
    for (const auto& r : rows) {
      vo.Set("SmNum", std::int64_t{r[0]});
      vo.Set("SiloNum", std::int64_t{r[1]});
      vo.Set("VidOpl", std::int64_t{r[2]});
      vo.Set("CheckType", std::int64_t{r[3]});
      vo.Set("GsmName", std::string("АИ-92"));
      vo.Set("Litre", 10.0 * r[0] + r[2]);
      vo.Insert();
    }
    auto& log = writer.Table("SmLog");
    log.Set("SmNum", std::int64_t{1});
    log.Set("BegTime", DbDateTime{*IsoToDateTime("2026-05-01 08:00:00")});
    log.Set("EndTime", DbDateTime{*IsoToDateTime("2026-05-01 20:00:00")});
    log.Insert();
    auto& prx = writer.Table("Prx");  // an operation under way: no end yet
    prx.Set("OpNum", std::int64_t{1});
    prx.Set("BegTime", DbDateTime{*IsoToDateTime("2026-05-01 09:00:00")});
    prx.Insert();
  }
};

TEST_F(MemTable, CopiesStructureAndFilteredRows) {
  TDatabase db("azs");
  TTable source("SiloVOTable", db, "SiloVO");
  source.SetFilter("SmNum >= 1 and SmNum <= 2");
  source.SetFiltered(true);
  source.Open();
  TMemTable mem("SiloVOMem");
  mem.CopyStructure(source);
  EXPECT_EQ(mem.LoadFromDataSet(source), 4);
  EXPECT_EQ(mem.FieldNames(), source.FieldNames());
  EXPECT_EQ(mem.RecordCount(), 4);
  EXPECT_EQ(mem.FieldByName("GsmName").AsString(), "АИ-92"_cp);  // CP1251 inside
  db.Close();                                                    // the copy does not depend on the connection
  EXPECT_TRUE(
      mem.Locate("SmNum;SiloNum;VidOpl", std::vector<DbValue>{std::int64_t{1}, std::int64_t{1}, std::int64_t{4}}));
  EXPECT_EQ(mem.FieldByName("CheckType").AsInteger(), 4);
  EXPECT_FALSE(mem.Locate("SmNum;VidOpl", std::vector<DbValue>{std::int64_t{2}, std::int64_t{4}}));
}

TEST_F(MemTable, DateTimesBecomeDateTimes) {
  TDatabase db("azs");
  TTable log("SmLogTable", db, "SmLog");
  TMemTable mem("SmLogMem");
  mem.CopyStructure(log);
  mem.LoadFromDataSet(log);
  EXPECT_DOUBLE_EQ(mem.FieldByName("BegTime").AsDateTime(), *IsoToDateTime("2026-05-01 08:00:00"));
  EXPECT_DOUBLE_EQ(mem.FieldByName("EndTime").AsDateTime(), *IsoToDateTime("2026-05-01 20:00:00"));
  TTable prx("PrxTable", db, "Prx");
  TMemTable operations("PrxMem");
  operations.CopyStructure(prx);
  operations.LoadFromDataSet(prx);
  EXPECT_DOUBLE_EQ(operations.FieldByName("BegTime").AsDateTime(), *IsoToDateTime("2026-05-01 09:00:00"));
  EXPECT_TRUE(operations.FieldByName("EndTime").IsNull());
}

TEST_F(MemTable, InsertAppendEditAndTypedWrites) {
  TMemTable mem("SiloVOMem");
  mem.SetFieldDefs({{"SmNum", TFieldType::ftInteger},
                    {"VidOpl", TFieldType::ftInteger},
                    {"Litre", TFieldType::ftFloat},
                    {"When", TFieldType::ftDateTime},
                    {"Name", TFieldType::ftString}});
  mem.Open();
  EXPECT_TRUE(mem.IsEmpty());
  EXPECT_THROW(mem.FieldByName("SmNum").SetAsInteger(1), EDatabaseError);  // not in insert mode
  for (int n : {1, 3}) {
    mem.Append();
    mem.FieldByName("SmNum").SetAsInteger(n);
    mem.FieldByName("Litre").SetAsFloat(n * 1.5);
    mem.Post();
  }
  mem.SetRecNo(2);
  mem.Insert();  // before the current row, as the station model inserts zero rows
  mem.FieldByName("SmNum").SetAsInteger(2);
  mem.FieldByName("VidOpl").SetAsInteger(0);
  mem.FieldByName("When").SetAsString("2026-05-01 10:00:00");
  EXPECT_THROW(mem.FieldByName("SmNum").SetAsString("два"), EDatabaseError);
  EXPECT_THROW(mem.FieldByName("When").SetAsString("вчера"), EDatabaseError);
  mem.Post();
  EXPECT_EQ(mem.RecNo(), 2);
  std::vector<int> order;
  for (mem.First(); !mem.Eof(); mem.Next()) order.push_back(mem.FieldByName("SmNum").AsInteger());
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  mem.SetRecNo(2);
  EXPECT_DOUBLE_EQ(mem.FieldByName("When").AsDateTime(), *IsoToDateTime("2026-05-01 10:00:00"));
  mem.Edit();
  mem.FieldByName("Litre").SetAsFloat(7);
  mem.Post();
  EXPECT_EQ(mem.FieldByName("Litre").AsFloat(), 7.0);
  mem.Append();
  mem.FieldByName("SmNum").SetAsInteger(4);
  mem.Cancel();
  EXPECT_EQ(mem.RecordCount(), 3);
  mem.SetFilter("SmNum >= 2");
  mem.SetFiltered(true);
  EXPECT_EQ(mem.RecordCount(), 2);
  mem.EmptyTable();
  EXPECT_TRUE(mem.IsEmpty());
}

}  // namespace
}  // namespace dz
