// The query scripts of bench/queries, which the benchmarks run in the sqlite3 shell as each
// report's own work, hold the statements the builders really run: every code runs on a small
// generated station and office, and the statements it ran, values written in, are compared
// one by one with its script filled with the values of the run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Generator.h"
#include "HostValues.h"
#include "db/StatementTrace.h"
#include "dezedaza/dezedaza.h"
#include "host/HostParams.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "support/FakeHost.h"
#include "support/QueryScript.h"
#include "support/TestStation.h"

namespace dz {
namespace {

const dzhost::LibraryAllocator kAllocator{&DzStringNew, &DzArrayNew};

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The native path of the SQLite file in library directory `directory`.
std::string DatabaseFile(const std::string& directory) { return NativePath(directory + "data.sqlite"); }

class ReportQueriesTest : public ::testing::Test {
 protected:
  // A week of three shifts a day (shifts 1 to 21, 2026-01-01 08:00 to 2026-01-08 07:59) with an
  // office of two such stations; the default templates installed by the reference host.
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
    gen::GenOptions options;
    options.seed = 7;
    options.days = 7;
    options.shiftsPerDay = 3;
    options.salesPerShift = 30;
    options.departments = 0;
    options.stations = 2;
    gen::GenerateAll(options);
    ASSERT_EQ(station_->Run(55, "[]").status, 0);
  }
  static void TearDownTestSuite() { station_.reset(); }

  void SetUp() override {
    for (const auto& [id, value] : std::vector<std::pair<int, Variant>>{
             {hpVidOplNames, Variant("")},
             {hpVidOplList, Variant("")},
             {hpDecimals2, Variant(2)},
             {hpReportsType, Variant(1)},
             {hpGoodsAccountKind, Variant(0)},
             {hpOfficeReports, Variant(false)},
             {hpGoodsViaKKM, Variant(false)},
             {hpFormsSourceDir, Variant("C:\\NONE\\")},
             {hpAZSName, Variant(Utf8ToCp1251("АЗС №1"))},
             {hpOperator, Variant(Utf8ToCp1251("Оператор"))},
             {hpCurSmNum, Variant(21)},
             {hpCurSmBegTime, Variant::FromDate(EncodeDate(2026, 1, 8))},
         })
      host_.Answer(id, value);
    SetFixedNow(EncodeDate(2026, 1, 8) + EncodeTime(6, 0, 0, 0));
    SetStatementObserver([this](std::string_view sql) { ran_.push_back(test::NormalizeSql(sql)); });
  }
  void TearDown() override {
    SetStatementObserver({});
    SetClock({});
  }

  // Runs `code` with `argsJson` in this process; the statements it ran, normalised.
  std::vector<std::string> Run(int code, const std::string& argsJson) {
    ran_.clear();
    DzVariant params{};
    dzhost::ToVariant(dzhost::ParseJson(argsJson, "arguments"), kAllocator, params);
    DzString report = DzStringNew("", 0);
    EXPECT_NE(::GetReportsInStringEx(static_cast<std::uint8_t>(code), &params, &report), 0);
    const std::string text = Cp1251ToUtf8(std::string(report.data, report.length));
    EXPECT_EQ(text.find("Ошибка"), std::string::npos) << text;
    DzStringFree(&report);
    DzVariantClear(&params);
    return std::move(ran_);
  }

  // The statements of script bench/queries/<name>.sql filled with `values`, normalised.
  static std::vector<std::string> Script(const std::string& name, const test::ScriptValues& values,
                                         const std::string& databaseDirectory) {
    const std::string path = std::string(DZ_TEST_DATA_DIR) + "/../bench/queries/" + name + ".sql";
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(DatabaseFile(databaseDirectory).c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(raw, sqlite3_close);
    EXPECT_EQ(rc, SQLITE_OK) << databaseDirectory;
    std::vector<std::string> statements;
    for (const test::ScriptStatement& statement : test::ExpandQueryScript(ReadText(path), values, raw))
      statements.push_back(test::NormalizeSql(statement.sql));
    return statements;
  }

  static std::unique_ptr<test::TestStation> station_;
  test::FakeHost host_;
  std::vector<std::string> ran_;
};

std::unique_ptr<test::TestStation> ReportQueriesTest::station_;

struct Case {
  int code;
  const char* args;
  const char* script;
  test::ScriptValues values;
};

const char* const kBegin = "2026-01-02 00:00:00.000";
const char* const kEnd = "2026-01-06 00:00:00.000";
const char* const kShiftBegin = "2026-01-08 00:00:00.000";
const char* const kNow = "2026-01-08 06:00:00.000";

// Expects the statements of each case to be those of its script, in order.
void ExpectScripts(const std::vector<Case>& cases,
                   const std::function<std::vector<std::string>(int, const std::string&)>& run,
                   const std::function<std::vector<std::string>(const Case&)>& script) {
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.args);
    const std::vector<std::string> ran = run(c.code, c.args);
    const std::vector<std::string> expected = script(c);
    EXPECT_FALSE(ran.empty());
    EXPECT_EQ(ran.size(), expected.size());
    for (std::size_t i = 0; i < ran.size() && i < expected.size(); ++i)
      EXPECT_EQ(ran[i], expected[i]) << "statement " << i + 1 << " of " << c.script;
  }
}

TEST_F(ReportQueriesTest, EveryStationCodeRunsTheStatementsOfItsScript) {
  const test::ScriptValues period{{"BEGIN", kBegin}, {"END", kEnd}};
  const test::ScriptValues shift{{"BEGIN", kShiftBegin}, {"END", kNow}};
  const auto with = [](test::ScriptValues values, const test::ScriptValues& more) {
    values.insert(more.begin(), more.end());
    return values;
  };
  const std::vector<Case> cases = {
      {0, "[1, 3]", "PrxExReport", {{"FIRST", "1"}, {"LAST", "3"}, {"PRIHOD", "1"}}},
      {31, "[1, 3]", "PrxExReport", {{"FIRST", "1"}, {"LAST", "3"}, {"PRIHOD", "0"}}},
      {1, "[4, 19]", "SmenaPrxReport", {{"FIRST", "4"}, {"LAST", "19"}, {"PRIHOD", "1"}}},
      {32, "[4, 19]", "SmenaPrxReport", {{"FIRST", "4"}, {"LAST", "19"}, {"PRIHOD", "0"}}},
      {2, "[20]", "CloseSmenaRep", {{"FIRST", "20"}, {"LAST", "20"}, {"KASSA", "0"}}},
      {4, "[4, 12]", "CloseSmenaRep", {{"FIRST", "4"}, {"LAST", "12"}, {"KASSA", "0"}}},
      {45,
       "[4, 6, [1, 0, 2, 3, 4, 0, 0, 0, 0, 0, 5, 0, 0, 6]]",
       "CloseSmenaRep",
       {{"FIRST", "4"}, {"LAST", "6"}, {"KASSA", "1"}}},
      {3, "[]", "CloseSmenaRepOpenShift", {}},
      {9, R"([4, {"$empty": true}, false, 12, true, true])", "BonusReport", {{"FIRST", "4"}, {"LAST", "12"}}},
      {10,
       R"(["ТРК-2", 20])",
       "TrkHistoryReport",
       {{"TRK", "ТРК-2"}, {"BEGIN", "2000-01-01 00:00:00.000"}, {"END", kNow}, {"ROWS", "20"}}},
      {11, R"(["02.01.2026", "06.01.2026"])", "VdPeriodReport", with(period, {{"CODE", "4"}})},
      {14, R"(["02.01.2026", "06.01.2026", "4", "Оператор", "12"])", "VdPeriodReport", with(period, {{"CODE", "4"}})},
      {16, "[]", "VdPeriodReport", with(shift, {{"CODE", "4"}})},
      {12, R"(["02.01.2026", "06.01.2026", "ООО Альфа-Транс", true, true, true])", "VdAgentReport",
       with(period, {{"CODE", "4"}, {"CONTRACTOR", "ООО Альфа-Транс"}, {"GROUPS", "DriverName,Number,"}})},
      {15, R"(["02.01.2026", "06.01.2026", "ЗАО Вектор", "4", "Оператор"])", "VdAgentReport",
       with(period, {{"CODE", "4"}, {"CONTRACTOR", "ЗАО Вектор"}, {"GROUPS", ""}})},
      {17, R"(["ООО Альфа-Транс"])", "VdAgentReport",
       with(shift, {{"CODE", "4"}, {"CONTRACTOR", "ООО Альфа-Транс"}, {"GROUPS", ""}})},
      {13, R"(["02.01.2026", "06.01.2026", "ООО Альфа-Транс", "О602ОА50"])", "VdMobilReport",
       with(period, {{"CODE", "4"}, {"CONTRACTOR", "ООО Альфа-Транс"}, {"TABLE", "C"}, {"SUBJECT", "О602ОА50"}})},
      {53, R"(["02.01.2026", "06.01.2026", "ООО Альфа-Транс", "Григорьев М.П."])", "VdMobilReport",
       with(period, {{"CODE", "4"}, {"CONTRACTOR", "ООО Альфа-Транс"}, {"TABLE", "D"}, {"SUBJECT", "Григорьев М.П."}})},
      {19, R"([4, {"$date": "2026-01-02T00:00:00"}, {"$date": "2026-01-06T00:00:00"}, "Оператор", 12])",
       "BackCardReport", period},
      {18, "[]", "BackCardReport", shift},
      {21, R"([{"$date": "2026-01-02T00:00:00"}, {"$date": "2026-01-06T00:00:00"}, 4, "Оператор", 1, -1])",
       "AktVozvrOldReport", with(period, {{"CLIENT", "1"}, {"CODES", "0, 6, 10"}})},
      {22,
       "[2]",
       "AktVozvrOldReport",
       {{"BEGIN", kShiftBegin}, {"END", "2026-01-09 06:00:00.000"}, {"CLIENT", "2"}, {"CODES", "0, 6, 10"}}},
      {34, R"([[], 0, 1, {"$date": "2026-01-02T00:00:00"}, {"$date": "2026-01-06T00:00:00"}, 4, "Оператор", 12, 2])",
       "AktVozvrReport", with(period, {{"CODES", "0,1,2,3,4,5,6,7,8,9,10,11,12"}})},
      {25, R"(["02.01.2026", "06.01.2026", "4", "Оператор"])", "BneReport", with(period, {{"CODE", "8"}})},
      {26, "[]", "BneReport", with(shift, {{"CODE", "8"}})},
      {46, R"([{"$date": "2026-01-02T00:00:00"}, {"$date": "2026-01-06T00:00:00"}])", "CouponReport",
       with(period, {{"CODE", "9"}})},
      {47, "[]", "CouponReport", with(shift, {{"CODE", "9"}})},
      {52,
       R"([4, 12, {"$date": "2026-01-02T00:00:00"}, {"$date": "2026-01-06T00:00:00"},
           [0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1]])",
       "CardReport", with(period, {{"CODES", "6,10,12"}})},
  };
  ExpectScripts(
      cases, [this](int code, const std::string& args) { return Run(code, args); },
      [](const Case& c) { return Script(c.script, c.values, "C:\\ZORI\\DB\\"); });
}

TEST_F(ReportQueriesTest, TheOfficeCodesRunTheStatementsOfTheirScripts) {
  const std::string root = NativePath("C:\\");
  const std::vector<Case> cases = {
      {35, R"([0, "*", ""])", "DscCardsReport", {{"CARDS", "%"}, {"STATIONS", "%"}}},
      {36,
       R"([{"$date": "2026-01-02T00:00:00"}, {"$date": "2026-01-05T00:00:00"}, "1\r\n2"])",
       "FinDailyReport",
       {{"FROM", "2026-01-02"}, {"TO", "2026-01-05"}, {"STATIONS", "1, 2"}, {"ROOT", root}}},
  };
  ExpectScripts(
      cases, [this](int code, const std::string& args) { return Run(code, args); },
      [](const Case& c) { return Script(c.script, c.values, "C:\\ZORI\\OfficeDB\\"); });
}

}  // namespace
}  // namespace dz
