// The query scripts' expander, which the benchmarks use to fill a report's queries: what a
// script means beyond its statements, and the mistakes that must stop a benchmark instead of
// timing other SQL.
#include "support/QueryScript.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace dz::test {
namespace {

class QueryScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
    database_.reset(raw);
    ASSERT_EQ(sqlite3_exec(raw, "CREATE TABLE C (ID INTEGER, Name TEXT); INSERT INTO C VALUES (2, 'b'), (1, NULL);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }

  // The statements as "[rows] sql" lines.
  std::vector<std::string> Expand(const std::string& script, const ScriptValues& values = {}) {
    std::vector<std::string> out;
    for (const ScriptStatement& statement : ExpandQueryScript(script, values, database_.get()))
      out.push_back((statement.rows >= 0 ? "[" + std::to_string(statement.rows) + "] " : "") + statement.sql);
    return out;
  }

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
};

TEST_F(QueryScriptTest, ValuesRowsAndRepeatedBlocks) {
  const struct Case {
    const char* name;
    const char* script;
    ScriptValues values;
    std::vector<std::string> expected;
  } cases[] = {
      {"placeholders and comments",
       "-- the first\nSELECT @A@\nFROM T;\n-- between\nSELECT '@B@';\n",
       {{"A", "1"}, {"B", "x y"}},
       {"SELECT 1\nFROM T", "SELECT 'x y'"}},
      {"rows of a statement, counted by a value",
       "-- @rows @N@\nSELECT 1;\nSELECT 2;\n",
       {{"N", "20"}},
       {"[20] SELECT 1", "SELECT 2"}},
      {"a block per row, in the query's order, NULL spelled out",
       "-- @each ID NAME: SELECT ID, Name FROM C ORDER BY ID DESC\nSELECT @ID@, @NAME@;\n-- @end\nSELECT 0;\n",
       {},
       {"SELECT 2, b", "SELECT 1, NULL", "SELECT 0"}},
      {"nested blocks see the outer row",
       "-- @each I: VALUES (1), (2)\n-- @each J: SELECT ID FROM C WHERE ID <= @I@ ORDER BY ID\nSELECT @I@@J@;\n"
       "-- @end\n-- @end\n",
       {},
       {"SELECT 11", "SELECT 21", "SELECT 22"}},
      {"a block without rows adds nothing", "-- @each X: SELECT 1 WHERE @ON@\nSELECT 1;\n-- @end\n", {{"ON", "0"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Expand(c.script, c.values), c.expected);
  }
}

TEST_F(QueryScriptTest, MistakesStopTheExpansion) {
  const struct Case {
    const char* name;
    const char* script;
    const char* message;
  } cases[] = {
      {"a placeholder without a value", "SELECT @A@;\n", "no value for @A@"},
      {"a block without its end", "-- @each X: VALUES (1)\nSELECT 1;\n", "has no \"-- @end\""},
      {"an end without a block", "SELECT 1;\n-- @end\n", "without \"-- @each\""},
      {"a failing block query", "-- @each X: SELECT * FROM Missing\nSELECT 1;\n-- @end\n", "no such table"},
      {"a row count that is no count", "-- @rows many\nSELECT 1;\n", "needs a count"},
      {"a statement without its end", "SELECT 1;\nSELECT 2\n", "without its final"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Expand(c.script);
      ADD_FAILURE() << "expanded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(NormalizeSqlTest, LayoutOutsideQuotesIsNoDifference) {
  const struct Case {
    const char* sql;
    const char* expected;
  } cases[] = {
      {"  SELECT *\r\nFROM  T\n\tWHERE a = 1 ;\n", "SELECT * FROM T WHERE a = 1"},
      {"SELECT 1;;", "SELECT 1"},
      {"SELECT 'x  y', \"a  b\"  FROM T", "SELECT 'x  y', \"a  b\" FROM T"},
      {"SELECT 'it''s  so'  AS v", "SELECT 'it''s  so' AS v"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeSql(c.sql), c.expected) << c.sql;
}

}  // namespace
}  // namespace dz::test
