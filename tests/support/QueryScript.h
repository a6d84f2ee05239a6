// A report's queries kept as a script that both the benchmarks and the tests read: the
// statements in the order the report runs them, with the values it binds as placeholders.
//
//   -- a comment
//   SELECT * FROM Prx WHERE OpNum >= @FIRST@ and OpNum <= @LAST@;
//   -- @each CID: SELECT ID FROM VDContractor ORDER BY ID
//   SELECT Min(Liters) FROM vdLimits WHERE CID = @CID@;
//   -- @end
//   -- @rows 1
//   SELECT * FROM "SmLog" ORDER BY "SmNum";
//
// A statement ends with a line ending in ";". "@NAME@" is replaced by the value given for
// NAME (texts carry their own quotes in the script). "-- @each A B: SQL" repeats the lines up
// to its "-- @end" once per row of SQL (run on the station database, placeholders filled),
// with A, B the row's columns; blocks nest. "-- @rows N" marks the next statement as one the
// report reads no further than its first N rows (N may be a placeholder). "-- @database PATH"
// sends the statements and "@each" queries after it, to the end of the enclosing block, to
// the SQLite file PATH: a report that reads several databases.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace dz::test {

struct ScriptStatement {
  std::string sql;       // without the final ";"
  long rows = -1;        // the rows the report reads, -1 for all
  std::string database;  // the file it runs on; empty for the station
};

using ScriptValues = std::map<std::string, std::string, std::less<>>;

// The statements of `script` with `values` filled in; `station` answers the "@each" queries.
// std::runtime_error for a placeholder without a value, an unbalanced block, a failing query,
// a bad row count, a database that does not open or text after the last statement.
std::vector<ScriptStatement> ExpandQueryScript(std::string_view script, const ScriptValues& values, sqlite3* station);

// `sql` with every run of white space outside quotes made one blank, none at either end and no
// final ";": statements that differ only in layout compare equal.
std::string NormalizeSql(std::string_view sql);

}  // namespace dz::test
