#include "db/StatementTrace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/Query.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "support/TestStation.h"

namespace dz {
namespace {

class StatementTraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStatementObserver([this](std::string_view sql) { seen_.emplace_back(sql); });
  }
  void TearDown() override { SetStatementObserver({}); }

  test::TestStation station_;
  std::vector<std::string> seen_;
};

// Each kind of bound value is written into the statement (UTF-8, lines as the query holds them)
// the way SQLite reads it.
TEST_F(StatementTraceTest, BoundValuesAreWrittenIntoTheStatement) {
  struct Case {
    const char* name;
    void (*bind)(TParam&);
    const char* expected;
  } cases[] = {
      {"integer", [](TParam& p) { p.SetAsInteger(-42); }, "SELECT -42 AS v\r\n"},
      {"float", [](TParam& p) { p.SetAsFloat(2.5); }, "SELECT 2.5 AS v\r\n"},
      {"text", [](TParam& p) { p.SetAsString(Utf8ToCp1251("О'Брайен")); }, "SELECT 'О''Брайен' AS v\r\n"},
      {"date-time", [](TParam& p) { p.SetAsDateTime(EncodeDate(2025, 6, 1) + EncodeTime(8, 30, 0, 0)); },
       "SELECT '2025-06-01 08:30:00.000' AS v\r\n"},
      {"null", [](TParam& p) { p.Clear(); }, "SELECT NULL AS v\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    TQuery query("q", "azs");
    query.SQL().Add("SELECT :p AS v");
    c.bind(query.ParamByName("p"));
    query.Open();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0], c.expected);
  }
}

// The statement a filter adds and the one a count runs are seen as they run, each once.
TEST_F(StatementTraceTest, FilteredAndCountingStatementsAreSeenOnceEach) {
  station_.Exec("INSERT INTO SmLog (SmNum) VALUES (1), (2), (3);");
  TQuery query("q", "azs");
  query.SQL().Add("SELECT SmNum FROM SmLog WHERE SmNum >= :first");
  query.ParamByName("first").SetAsInteger(2);
  query.Open();
  EXPECT_EQ(query.RecordCount(), 2);
  EXPECT_EQ(query.RecordCount(), 2);
  query.Close();
  EXPECT_EQ(seen_,
            (std::vector<std::string>{"SELECT SmNum FROM SmLog WHERE SmNum >= 2\r\n",
                                      "SELECT count(*) FROM (\r\nSELECT SmNum FROM SmLog WHERE SmNum >= 2\r\n)"}));
}

TEST_F(StatementTraceTest, NothingIsSeenOnceTheObserverIsRemoved) {
  SetStatementObserver({});
  TQuery query("q", "azs");
  query.SQL().Add("SELECT 1 AS v");
  query.Open();
  EXPECT_TRUE(seen_.empty());
}

}  // namespace
}  // namespace dz
