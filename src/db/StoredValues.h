// Whether the values stored in the station's tables can be read as the station schema types
// their columns. The row reader refuses a damaged value when it reads it, but SQL does not:
// SUM counts text as 0, a NULL or a number in a date column falls out of a period condition, an
// infinite amount spreads into every total. So before a statement runs, every column of a known
// table that it reads is checked once per connection, in SQL over the whole table (a Paradox
// table by its reader instead, once per version of the table: paradox/ParadoxValueCheck.h); the
// first damaged value stops the report with the table, the column and the row named. The same
// check refuses duplicate primary keys and a period that ends before it begins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/FieldTypes.h"

struct sqlite3;

namespace dz {

class TDataSet;
class TDatabase;
struct TableSchema;

// The largest magnitude of a stored amount or quantity: the range of Currency. Beyond it a
// value is damage (an overflow, an infinity), never a figure of a fuel station.
inline constexpr double kMaxStoredMagnitude = 922337203685477.0;

// Whether values of `type` are checked: numbers, Booleans and date-times (texts and blobs
// always read).
bool IsCheckedType(TFieldType type);

// Why `cell` cannot be read as a value of `type`, as a sentence; empty when it can. A null
// date-time is unreadable (a report would show 30.12.1899); other nulls read as 0 or "".
std::string UnreadableValue(const CellView& cell, TFieldType type);

// The declared type of a column of the station, goods or office schema (tables and columns
// compared without regard to case), ftUnknown for a column of no known table.
TFieldType SchemaColumnType(std::string_view table, std::string_view column);

// Raises EDatabaseError naming the first column of table `table` of the known schemas that
// `rows` lacks, of those no reader does without (the columns without an optional tag);
// nothing for a table of no known schema. For datasets that read every column of a table.
void RequireSchemaColumns(TDataSet& rows, std::string_view table);
// The same over the column names of a dataset being opened; `where` describes it.
void RequireSchemaColumns(const std::vector<std::string>& names, std::string_view table, const std::string& where);

// One column a statement reads, as SQLite names it (UTF-8).
struct TColumnRead {
  std::string table;
  std::string column;
};

// Makes the SQL function the checks use known to `connection`. Returns SQLite's result code.
int RegisterStoredValueFunctions(sqlite3* connection);

// Checks the columns of `reads` not yet checked on `database`'s connection, and, the first
// time a table is met, its primary key and its period. EDatabaseError naming the table, the
// column and the row on the first damage found.
void CheckStoredValues(TDatabase& database, const std::vector<TColumnRead>& reads);

}  // namespace dz
