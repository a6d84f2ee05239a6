// Navigation, typed reads, filters, parameters and Locate over a small station database.
#include "db/DataSet.h"

#include <gtest/gtest.h>

#include "DbFixture.h"
#include "SqliteWriter.h"
#include "db/Database.h"
#include "db/IsoDateTime.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/Table.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Variant.h"

namespace dz {
namespace {

double When(const char* iso) { return *IsoToDateTime(iso); }

class DataSet : public testing::DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema(), {"KA"});
    auto& log = writer.Table("SmLog");
    for (int n = 1; n <= 10; ++n) {
      log.Set("SmNum", std::int64_t{n});
      log.Set("BegTime", DbDateTime{When("2026-03-01 08:00:00") + (n - 1) * 0.5});
      log.Set("EndTime", DbDateTime{When("2026-03-01 19:59:00") + (n - 1) * 0.5});
      log.Set("Operator", std::string(n % 2 ? "Иванова" : "Петров"));
      log.Set("InKKM", 1000.5 * n);
      log.Set("TovarKKM", n % 2 == 0);
      log.Insert();
    }
    auto& prx = writer.Table("Prx");
    for (int n = 1; n <= 6; ++n) {
      prx.Set("OpNum", std::int64_t{n});
      prx.Set("SmNum", std::int64_t{n + 3});
      prx.Set("Prihod", n != 4);
      prx.Set("SiloName", std::string("Р") + std::to_string(n));
      prx.Set("BegTime", DbDateTime{When("2026-03-01 09:00:00") + n});
      prx.Insert();
    }
    // Wrongly typed values, as a damaged station database might hold them, in a table of
    // BCheck's columns that no schema knows: the row reader meets them, not the check of the
    // station's tables before a statement runs (StoredValuesTest).
    std::string damaged = CreateTableSql(*FindTableSchema(StationSchema(), "BCheck"), {});
    for (std::size_t at; (at = damaged.find("BCheck")) != std::string::npos;) damaged.replace(at, 6, "Damaged");
    writer.Exec(damaged);
    writer.Exec(
        "INSERT INTO Damaged (Data, Summa, Client, VidOpl, TrkIndex, SmNum, GSM) VALUES "
        "('2026-03-01 09:00:00.000', 'много', 1, 2, 0, 1, 'АИ-92'),"
        "('01.03.2026 10:00', 12.5, 99999999999, 'x', 2.5, 1, 7),"
        "(NULL, NULL, NULL, 1, NULL, NULL, NULL)");
  }
};

TEST_F(DataSet, NavigationFollowsDelphi) {
  TDatabase db("azs");
  TTable table("SmLogTable", db, "SmLog");
  table.Open();
  EXPECT_TRUE(table.Bof());
  EXPECT_FALSE(table.Eof());
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_EQ(table.RecordCount(), 10);
  int seen = 0;
  for (; !table.Eof(); table.Next()) ++seen;
  EXPECT_EQ(seen, 10);
  EXPECT_EQ(table.FieldByName("SmNum").AsInteger(), 10);  // Eof stays on the last row
  table.Prior();
  EXPECT_FALSE(table.Eof());
  EXPECT_EQ(table.FieldByName("SmNum").AsInteger(), 9);
  table.Last();
  EXPECT_TRUE(table.Eof());
  EXPECT_EQ(table.RecNo(), 10);
  std::vector<int> backwards;
  for (; !table.Bof(); table.Prior()) backwards.push_back(table.FieldByName("SmNum").AsInteger());
  EXPECT_EQ(backwards, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(table.MoveBy(4), 4);
  EXPECT_EQ(table.RecNo(), 5);
  EXPECT_EQ(table.MoveBy(-10), -4);
  EXPECT_TRUE(table.Bof());
  EXPECT_EQ(table.MoveBy(100), 9);
  EXPECT_TRUE(table.Eof());
  table.SetRecNo(3);
  EXPECT_EQ(table.FieldByName("SmNum").AsInteger(), 3);
  table.SetRecNo(99);
  EXPECT_EQ(table.RecNo(), 10);
}

TEST_F(DataSet, TypedReads) {
  TDatabase db("azs");
  TTable table("SmLogTable", db, "SmLog");
  table.Open();
  table.SetRecNo(2);
  EXPECT_EQ(table.FieldByName("SmNum").DataType(), TFieldType::ftInteger);
  EXPECT_EQ(table.FieldByName("BegTime").DataType(), TFieldType::ftDateTime);
  EXPECT_EQ(table.FieldByName("TovarKKM").DataType(), TFieldType::ftBoolean);
  EXPECT_EQ(table.FieldByName("InKKM").DataType(), TFieldType::ftCurrency);
  EXPECT_DOUBLE_EQ(table.FieldByName("BegTime").AsDateTime(), When("2026-03-01 20:00:00"));
  EXPECT_EQ(table.FieldByName("Operator").AsString(), "Петров"_cp);
  EXPECT_EQ(table.FieldByName("InKKM").AsCurrency(), Currency::FromScaled(20010000));
  EXPECT_TRUE(table.FieldByName("TovarKKM").AsBoolean());
  EXPECT_EQ(table.FieldByName("TovarKKM").AsString(), "True");
  EXPECT_EQ(table.FieldByName("InKKM").AsString(), "2001");
  EXPECT_EQ(table.FieldByName("BegTime").AsString(), "01.03.2026 20:00:00");
  table.SetRecNo(1);
  EXPECT_EQ(table.FieldByName("InKKM").AsString(), "1000,5");
  table.SetRecNo(2);
  EXPECT_TRUE(table.FieldByName("Operator2").IsNull());
  EXPECT_EQ(table.FieldByName("Operator2").AsString(), "");
  EXPECT_EQ(table.FieldByName("OutKKM").AsFloat(), 0.0);
  EXPECT_NE(table.FindField("InKKM2"), nullptr);
}

TEST_F(DataSet, WronglyTypedValuesRaiseNamedErrors) {
  TDatabase db("azs");
  TTable table("DamagedTable", db, "Damaged");
  table.Open();
  struct Case {
    int row;
    const char* field;
    std::function<void(TField&)> read;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1, "Summa", [](TField& f) { f.AsFloat(); },
       "\"" + std::string("много"_cp) + "\" is not a valid floating point value"},
      {2, "Data", [](TField& f) { f.AsDateTime(); }, "\"01.03.2026 10:00\" is not a valid date and time"},
      {2, "Client", [](TField& f) { f.AsInteger(); }, "Value 99999999999 out of integer range"},
      {2, "VidOpl", [](TField& f) { f.AsInteger(); }, "\"x\" is not a valid integer value"},
      {2, "Summa", [](TField& f) { f.AsDateTime(); }, "A number is not a valid date and time"},
      {1, "VidOpl", [](TField& f) { f.AsBoolean(); }, "2 is not a valid Boolean value"},
  };
  for (const Case& c : cases) {
    table.SetRecNo(c.row);
    try {
      c.read(table.FieldByName(c.field));
      ADD_FAILURE() << c.field << " read without error";
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(),
                c.expected + " (field \"" + c.field + "\" of table \"Damaged\" of database \"C:\\ZORI\\DB\\\")");
    }
  }
  table.SetRecNo(3);  // nulls read as zero values
  EXPECT_EQ(table.FieldByName("Data").AsDateTime(), 0.0);
  EXPECT_EQ(table.FieldByName("Client").AsInteger(), 0);
  EXPECT_EQ(table.FieldByName("GSM").AsString(), "");
  table.SetRecNo(2);
  EXPECT_EQ(table.FieldByName("GSM").AsString(), "7");  // a number read as text
}

TEST_F(DataSet, MissingTablesAndFieldsAreNamed) {
  TDatabase db("azs");
  TTable missing("vdLimitsTable", db, "vdLimitsX");
  try {
    missing.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Table does not exist (table \"vdLimitsX\" of database \"C:\\ZORI\\DB\\\")");
  }
  TTable bonus("tbBonus", db, "Bonus.DB");
  bonus.Open();
  EXPECT_EQ(bonus.FindField("KA"), nullptr);  // the optional column of this station is absent
  try {
    bonus.FieldByName("KA");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field \"KA\" not found (table \"Bonus.DB\" of database \"C:\\ZORI\\DB\\\")");
  }
  for (const char* sql :
       {"SELECT 1; SELECT 2", "DELETE FROM SmLog", "PRAGMA user_version = 3", "SELECT @x", "SELECT ?"}) {
    TQuery statement("qr", db);
    statement.SQL().Add(sql);
    EXPECT_THROW(statement.Open(), EDatabaseError) << sql;
  }
  TQuery query("VedQuery", db);
  query.SQL().Add("SELECT Nobody FROM SmLog");
  try {
    query.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "SQL error: no such column: Nobody (query \"VedQuery\" of database \"C:\\ZORI\\DB\\\")");
  }
}

TEST_F(DataSet, FieldsAreFoundByTrimmedNameWithoutRegardToCase) {
  TDatabase db("azs");
  TQuery query("qrFields", db);
  query.SQL().Add("SELECT SmNum, Operator AS \"Оператор\", 1 AS Dup, 2 AS DUP, 3 AS \" Padded\" FROM SmLog"_cp);
  EXPECT_EQ(query.FindField("SmNum"), nullptr);  // no fields before the first Open
  struct Case {
    std::string_view name;
    int field;  // -1: not found
  };
  const auto expectFields = [&query](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      TField* field = query.FindField(c.name);
      if (c.field < 0) {
        EXPECT_EQ(field, nullptr) << c.name;
        EXPECT_THROW(query.FieldByName(c.name), EDatabaseError) << c.name;
      } else {
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field, &query.Fields(c.field)) << c.name;
        EXPECT_EQ(&query.FieldByName(c.name), field) << c.name;
      }
    }
  };
  query.Open();
  expectFields({
      {"SmNum", 0},
      {"smnum", 0},
      {" \tSMNUM  ", 0},
      {"оператор"_cp, 1},
      {"ОПЕРАТОР"_cp, 1},
      {"Оператор "_cp, 1},
      {"dup", 2},  // the first of two fields of one name
      {"DUP", 2},
      {"Padded", -1},  // the lookup is trimmed, the field's own name is not
      {" Padded", -1},
      {"SmNu", -1},
      {"Операто"_cp, -1},
      {"", -1},
  });

  // Other fields after reopening on another statement: none of the old ones is found.
  query.Close();
  EXPECT_EQ(query.FindField("SmNum"), nullptr);
  query.SQL().Clear();
  query.SQL().Add("SELECT Operator AS dup, SmNum AS \"Смена\" FROM SmLog"_cp);
  query.Open();
  expectFields({
      {"DUP", 0},
      {"смена"_cp, 1},
      {"SmNum", -1},
      {"Оператор"_cp, -1},
  });
  EXPECT_EQ(query.FieldByName("Dup").AsString(), "Иванова"_cp);
  try {
    query.FieldByName("SmNum");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field \"SmNum\" not found (query \"qrFields\" of database \"C:\\ZORI\\DB\\\")");
  }
}

TEST_F(DataSet, TableFilters) {
  struct Case {
    const char* table;
    const char* filter;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"SmLog", "SmNum >= 5 and SmNum <= 7", {5, 6, 7}},
      {"SmLog", "smnum = 2 or (SmNum > 8 AND NOT SmNum = 10)", {2, 9}},
      {"SmLog", "SmNum <> 1 and SmNum != 2 and SmNum < 5", {3, 4}},
      {"SmLog", "TovarKKM = True and SmNum >= 7", {8, 10}},
      {"Prx", "Prihod = True and SmNum >= 5 and SmNum <= 7", {2, 3}},
      {"Prx", "Prihod = False", {4}},
      {"SmLog", "   ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  TDatabase db("azs");
  for (const Case& c : cases) {
    TTable table("t", db, c.table);
    table.SetFilter(c.filter);
    table.SetFiltered(true);
    table.Open();
    std::vector<int> keys;
    for (; !table.Eof(); table.Next()) keys.push_back(table.Fields(0).AsInteger());
    EXPECT_EQ(keys, c.keys) << c.filter;
    EXPECT_EQ(table.RecordCount(), static_cast<int>(c.keys.size())) << c.filter;
    table.SetFiltered(false);  // reopens unfiltered
    EXPECT_GE(table.RecordCount(), 6);
  }
}

TEST_F(DataSet, FiltersOutsideTheGrammarAreRejected) {
  const std::vector<std::string> bad = {
      "SmNum = 1; DROP TABLE SmLog",
      "SmNum = '1'",
      "Operator = Иванова",
      "Nope = 1",
      "SmNum = 1 or",
      "(SmNum = 1",
      "SmNum 1",
      "SmNum = 1.5",
      "SmNum = 99999999999999999999",
      "SmNum = 1 -- comment",
      std::string(200, '(') + "SmNum = 1" + std::string(200, ')'),
  };
  TDatabase db("azs");
  for (const std::string& filter : bad) {
    TTable table("SmLogTable", db, "SmLog");
    table.SetFilter(filter);
    table.SetFiltered(true);
    try {
      table.Open();
      ADD_FAILURE() << filter;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message().rfind("Invalid filter \"" + filter + "\" on table \"SmLog\"", 0), 0u) << e.Message();
    }
  }
  TTable table("SmLogTable", db, "SmLog");
  table.Open();
  EXPECT_EQ(table.RecordCount(), 10);
}

TEST_F(DataSet, QueryParametersLinesAndFilter) {
  TDatabase db("azs");
  TQuery query("qrGetSmNum", db);
  query.SQL().Add("SELECT SmNum, Operator");
  query.SQL().Add("FROM SmLog");
  query.SQL().Add("WHERE BegTime <= :pDate1 and EndTime >=:pDate2 -- :NotAParam");
  query.SQL().Add("ORDER BY SmNum");
  ASSERT_EQ(query.ParamCount(), 2);
  try {
    query.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find("No value for parameter \"pDate1\""), std::string::npos);
  }
  query.ParamByName("PDATE1").SetAsDateTime(When("2026-03-02 09:30:00"));
  query.ParamByName("pDate2").SetAsDateTime(When("2026-03-02 09:30:00"));
  query.Open();
  EXPECT_EQ(query.RecordCount(), 1);
  EXPECT_EQ(query.FieldByName("SmNum").AsInteger(), 3);

  // Replacing one line closes the query and keeps the parameter values.
  query.SQL().Set(2, "WHERE BegTime >= :pDate1 or Operator = :Name");
  EXPECT_FALSE(query.Active());
  query.ParamByName("Name").SetAsString("Петров"_cp);
  query.Open();
  std::vector<int> rows;
  for (; !query.Eof(); query.Next()) rows.push_back(query.Fields(0).AsInteger());
  EXPECT_EQ(rows, (std::vector<int>{2, 4, 5, 6, 7, 8, 9, 10}));

  query.SQL().Add(";");  // a closing semicolon does not disturb counting or filtering
  query.ParamByName("pDate1").SetAsDateTime(When("2026-03-02 09:30:00"));
  query.SetFilter("SmNum >= 5 and SmNum <= 7");
  query.SetFiltered(true);
  query.Open();
  EXPECT_EQ(query.RecordCount(), 3);
  EXPECT_EQ(query.FieldByName("SmNum").AsInteger(), 5);
  query.Last();
  EXPECT_EQ(query.FieldByName("SmNum").AsInteger(), 7);
  EXPECT_THROW(query.SQL().Get(5), EListError);
  EXPECT_THROW(query.SQL().Set(-1, ""), EListError);
}

TEST_F(DataSet, LocateOnOneAndSeveralFields) {
  TDatabase db("azs");
  TTable table("SmLogTable", db, "SmLog");
  table.Open();
  table.SetRecNo(4);
  EXPECT_TRUE(table.Locate("SmNum", std::vector<DbValue>{std::int64_t{7}}));
  EXPECT_EQ(table.RecNo(), 7);
  EXPECT_TRUE(table.Locate("Operator;TovarKKM", std::vector<DbValue>{std::string("Петров"_cp), true}));
  EXPECT_EQ(table.RecNo(), 2);
  EXPECT_FALSE(table.Locate("Operator;SmNum", std::vector<DbValue>{std::string("Петров"_cp), std::int64_t{3}}));
  EXPECT_EQ(table.RecNo(), 2);  // a miss leaves the cursor where it was
  EXPECT_TRUE(table.Locate("operator", std::vector<DbValue>{std::string("ИВАН"_cp)}, {true, true}));
  EXPECT_EQ(table.RecNo(), 1);
  EXPECT_TRUE(table.Locate("BegTime", std::vector<DbValue>{DbDateTime{When("2026-03-03 20:00:00")}}));
  EXPECT_EQ(table.RecNo(), 6);
  EXPECT_TRUE(table.Locate("SmNum", std::vector<DbValue>{std::string("9")}));
  EXPECT_EQ(table.RecNo(), 9);
  EXPECT_TRUE(table.Locate("Operator;SmNum", Variant::ArrayOf({Variant("Петров"_cp), Variant(8)})));
  EXPECT_EQ(table.RecNo(), 8);
  EXPECT_TRUE(table.Locate("SmNum", Variant(5)));
  EXPECT_EQ(table.FieldByName("InKKM").AsVariant().Type(), VarType::Currency);
  EXPECT_EQ(table.FieldByName("BegTime").AsVariant().Type(), VarType::Date);
  EXPECT_TRUE(table.FieldByName("Operator2").AsVariant().IsNull());
  EXPECT_TRUE(table.FindKey({std::int64_t{4}}));
  EXPECT_EQ(table.FieldByName("SmNum").AsInteger(), 4);
  EXPECT_FALSE(table.FindKey({std::int64_t{40}}));
  EXPECT_THROW(table.Locate("SmNum;Operator", std::vector<DbValue>{std::int64_t{1}}), EDatabaseError);
}

}  // namespace
}  // namespace dz
