#include "db/StoredValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/IsoDateTime.h"
#include "db/Schema.h"
#include "db/paradox/ParadoxAttached.h"
#include "db/paradox/ParadoxTable.h"
#include "db/paradox/ParadoxValueCheck.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

// The SQL function of the checks: dz_damaged(kinds, value...) is 1 when a value cannot be read
// as the kind at its place in `kinds` (ColumnKind), else 0. One call a row judges every checked
// column of the row: a whole-table scan costs a call per row, not an expression per column.
constexpr const char* kDamagedFunction = "dz_damaged";

// A table whose rows each stand for a period: its end may not come before its begin.
struct TPeriodColumns {
  std::string_view table, begin, end;
};
constexpr TPeriodColumns kPeriods[] = {{"SmLog", "BegTime", "EndTime"}};

// Date-times that may be missing: the end of an operation still under way. Every other
// date-time is a moment that a period condition or a heading needs.
struct TColumnName {
  std::string_view table, column;
};
constexpr TColumnName kNullableDates[] = {{"Prx", "EndTime"}};

bool NullableDate(std::string_view table, std::string_view column) {
  for (const TColumnName& date : kNullableDates)
    if (SameText(date.table, table) && SameText(date.column, column)) return true;
  return false;
}

bool IsNumberType(TFieldType type) {
  switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
      return true;
    default:
      return false;
  }
}

bool IsIntegerType(TFieldType type) {
  return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftLargeint;
}

std::string CellText(const CellView& cell) { return cell.utf8 ? Utf8ToCp1251(cell.text) : std::string(cell.text); }

std::string NumberText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  return FloatToStr(value);
}

// The values a column of `type` can hold: a Short or a Long column 16 or 32 bits, a large
// integer any, an amount the range of Currency.
struct TValueRange {
  double low, high;
  bool Holds(double value) const { return value >= low && value <= high; }
};

TValueRange ValueRange(TFieldType type) {
  switch (type) {
    case TFieldType::ftSmallint:
      return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    case TFieldType::ftInteger:
      return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    case TFieldType::ftLargeint:
      return {-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    default:
      return {-kMaxStoredMagnitude, kMaxStoredMagnitude};
  }
}

// Why a number, written as `text`, lies outside the values of a column of `type`.
std::string OutOfRange(const std::string& text, TFieldType type) {
  return "Value " + text +
         (IsIntegerType(type) ? " is out of the column's integer range" : " is out of the range of amounts");
}

std::string OutOfRange(double value, TFieldType type) {
  if (!std::isfinite(value)) return "Value " + NumberText(value) + " is not a finite number";
  return OutOfRange(NumberText(value), type);
}

bool ReadsAsNumber(std::string_view text, TFieldType type) {
  text = Trim(text);
  if (text.empty()) return false;
  if (IsIntegerType(type)) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && ValueRange(type).Holds(static_cast<double>(value));
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) && ValueRange(type).Holds(value);
}

std::string UnreadableNumber(const CellView& cell, TFieldType type) {
  switch (cell.kind) {
    case CellKind::Null:
      return {};
    case CellKind::Integer:
      if (ValueRange(type).Holds(static_cast<double>(cell.integer))) return {};
      return OutOfRange(std::to_string(cell.integer), type);
    case CellKind::Float:
    case CellKind::DateTime:
      if (std::isfinite(cell.real) && ValueRange(type).Holds(cell.real)) return {};
      return OutOfRange(cell.real, type);
    case CellKind::Text:
      if (ReadsAsNumber(cell.text, type)) return {};
      return "\"" + CellText(cell) + "\" is not a valid " + (IsIntegerType(type) ? "integer" : "floating point") +
             " value";
    case CellKind::Blob:
      break;
  }
  return "A blob value cannot be read as a number";
}

std::string UnreadableBoolean(const CellView& cell) {
  switch (cell.kind) {
    case CellKind::Null:
      return {};
    case CellKind::Integer:
      if (cell.integer == 0 || cell.integer == 1) return {};
      return std::to_string(cell.integer) + " is not a valid Boolean value";
    case CellKind::Float:
      if (cell.real == 0 || cell.real == 1) return {};
      return NumberText(cell.real) + " is not a valid Boolean value";
    case CellKind::Text: {
      const std::string_view t = Trim(cell.text);
      if (SameText(t, "true") || SameText(t, "false") || t == "0" || t == "1") return {};
      return "\"" + CellText(cell) + "\" is not a valid Boolean value";
    }
    default:
      break;
  }
  return "Value cannot be read as a Boolean";
}

std::string UnreadableDateTime(const CellView& cell) {
  switch (cell.kind) {
    case CellKind::Null:
      return "The date and time is missing";
    case CellKind::DateTime:
      return {};
    case CellKind::Text:
      if (IsIsoDateTime(Trim(cell.text))) return {};
      return "\"" + CellText(cell) + "\" is not a valid date and time";
    case CellKind::Integer:
    case CellKind::Float:
      return "A number is not a valid date and time";
    case CellKind::Blob:
      break;
  }
  return "A blob value cannot be read as a date and time";
}

CellView ValueCell(sqlite3_value* value) {
  CellView cell;
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      cell.kind = CellKind::Integer;
      cell.integer = sqlite3_value_int64(value);
      break;
    case SQLITE_FLOAT:
      cell.kind = CellKind::Float;
      cell.real = sqlite3_value_double(value);
      break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const bool text = sqlite3_value_type(value) == SQLITE_TEXT;
      const auto* bytes = text ? reinterpret_cast<const char*>(sqlite3_value_text(value))
                               : static_cast<const char*>(sqlite3_value_blob(value));
      cell.kind = text ? CellKind::Text : CellKind::Blob;
      cell.text = std::string_view(bytes != nullptr ? bytes : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
      cell.utf8 = text;
      break;
    }
    default:
      break;
  }
  return cell;
}

// A column's kind in the check's first argument: a letter for its type, and for a date-time
// whether it may be missing. The letters are the library's own, never outside text.
struct TColumnKind {
  char letter;
  TFieldType type;
  bool nullable;
};
constexpr TColumnKind kColumnKinds[] = {
    {'s', TFieldType::ftSmallint, false}, {'i', TFieldType::ftInteger, false},  {'l', TFieldType::ftLargeint, false},
    {'f', TFieldType::ftFloat, false},    {'c', TFieldType::ftCurrency, false}, {'b', TFieldType::ftBoolean, false},
    {'d', TFieldType::ftDateTime, false}, {'D', TFieldType::ftDateTime, true},
};

char ColumnKind(TFieldType type, bool nullable) {
  for (const TColumnKind& kind : kColumnKinds)
    if (kind.type == type && kind.nullable == (nullable && type == TFieldType::ftDateTime)) return kind.letter;
  return 0;
}

const TColumnKind* KindOfLetter(char letter) {
  for (const TColumnKind& kind : kColumnKinds)
    if (kind.letter == letter) return &kind;
  return nullptr;
}

// Why a stored value of a column of `type` cannot be read, empty when it can: as the row reader
// decides, except that a missing date reads where the column may lack it.
std::string UnreadableStored(const CellView& cell, TFieldType type, bool nullable) {
  if (cell.kind == CellKind::Null && nullable) return {};
  return UnreadableValue(cell, type);
}

bool Damaged(sqlite3_value* value, const TColumnKind& kind) {
  // Most values of a sound table are numbers of number columns in range, dates written as the
  // database writes them, or nulls where a null reads: decided here at once; every other value
  // as the row reader decides it.
  const bool number = IsNumberType(kind.type);
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      if (number && ValueRange(kind.type).Holds(static_cast<double>(sqlite3_value_int64(value)))) return false;
      break;
    case SQLITE_FLOAT:
      if (number && ValueRange(kind.type).Holds(sqlite3_value_double(value))) return false;
      break;
    case SQLITE_NULL:
      if (number || kind.type == TFieldType::ftBoolean || kind.nullable) return false;
      break;
    case SQLITE_TEXT:
      if (kind.type == TFieldType::ftDateTime) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (text != nullptr &&
            IsIsoDateTime(Trim(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))))))
          return false;
      }
      break;
    default:
      break;
  }
  return !UnreadableStored(ValueCell(value), kind.type, kind.nullable).empty();
}

void DamagedFunction(sqlite3_context* context, int count, sqlite3_value** arguments) {
  const auto* letters = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  const int letterCount = sqlite3_value_bytes(arguments[0]);
  if (letters == nullptr || letterCount != count - 1) {
    sqlite3_result_error(context, "dz_damaged: one kind is needed for each value", -1);
    return;
  }
  for (int i = 1; i < count; ++i) {
    const TColumnKind* kind = KindOfLetter(letters[i - 1]);
    if (kind == nullptr) {
      sqlite3_result_error(context, "dz_damaged: unknown kind", -1);
      return;
    }
    if (Damaged(arguments[i], *kind)) {
      sqlite3_result_int(context, 1);
      return;
    }
  }
  sqlite3_result_int(context, 0);
}

struct TStatementCloser {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using TStatement = std::unique_ptr<sqlite3_stmt, TStatementCloser>;

TStatement PrepareCheck(TDatabase& database, const std::string& utf8) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(database.Handle(), utf8.c_str(), static_cast<int>(utf8.size()), &raw, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(raw);
    return nullptr;
  }
  return TStatement(raw);
}

[[noreturn]] void CheckFailed(TDatabase& database, const std::string& table, int rc) {
  throw EDatabaseError("Cannot check table \"" + Utf8ToCp1251(table) + "\" of " + database.Describe() + ": " +
                       database.FailureText(rc));
}

// Steps a check; true when it found a row. A failure (a lock past the wait) is raised.
bool StepCheck(TDatabase& database, sqlite3_stmt* statement, const std::string& table) {
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  CheckFailed(database, table, rc);
}

CellView StatementCell(sqlite3_stmt* statement, int index) { return ValueCell(sqlite3_column_value(statement, index)); }

std::string TableText(const TDatabase& database, const std::string& table) {
  return "table \"" + Utf8ToCp1251(table) + "\" of " + database.Describe();
}

// "SmNum = 12, TrkIndex = 1" from the row's key columns at `first` in `statement`.
std::string KeyText(sqlite3_stmt* statement, int first, const std::vector<std::string_view>& key) {
  std::string text;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const CellView cell = StatementCell(statement, first + static_cast<int>(i));
    text += (i ? ", " : "") + std::string(key[i]) + " = ";
    switch (cell.kind) {
      case CellKind::Null:
        text += "NULL";
        break;
      case CellKind::Integer:
        text += std::to_string(cell.integer);
        break;
      case CellKind::Float:
        text += NumberText(cell.real);
        break;
      default:
        text += '"';
        text += CellText(cell);
        text += '"';
        break;
    }
  }
  return text;
}

[[noreturn]] void Unreadable(const TDatabase& database, const std::string& table, const ColumnSchema& column,
                             const std::string& why, std::optional<std::int64_t> row) {
  std::string where = "column \"" + std::string(column.name) + "\"";
  if (row) where += ", row " + std::to_string(*row);
  throw EDatabaseError(why + " (" + where + " of " + TableText(database, table) + ")");
}

// A table of the connection read as Paradox, and the length of its known key when that key is
// its first fields (0 otherwise): the reader's verdicts serve the checks of such a table.
struct TParadoxSource {
  paradox::AttachedTable table;
  int keyLength = 0;
};

std::optional<TParadoxSource> ParadoxSource(TDatabase& database, const std::string& table) {
  const auto attached = paradox::FindAttachedTable(database.Handle(), Utf8ToCp1251(table));
  if (!attached) return std::nullopt;
  TParadoxSource source{*attached, 0};
  const std::vector<paradox::Field>& fields = attached->table->header().fields;
  if (const TableSchema* schema = KnownTableSchema(table); schema != nullptr && !schema->primaryKey.empty()) {
    const std::size_t length = schema->primaryKey.size();
    bool leading = length <= fields.size();
    for (std::size_t i = 0; leading && i < length; ++i) leading = AnsiSameText(fields[i].name, schema->primaryKey[i]);
    if (leading) source.keyLength = static_cast<int>(length);
  }
  return source;
}

const paradox::TableVerdicts& ParadoxVerdicts(const TParadoxSource& source) {
  return paradox::Verdicts(*source.table.table, *source.table.types, source.keyLength, *source.table.verdicts);
}

// The check of a table read as Paradox, from the verdicts its reader keeps: the same first
// damaged row and column as the SQL check finds. False when `table` is no Paradox table of the
// connection or lacks one of the columns (the SQL check then decides).
bool CheckParadoxColumns(TDatabase& database, const std::string& table,
                         const std::vector<const ColumnSchema*>& columns) {
  const std::optional<TParadoxSource> source = ParadoxSource(database, table);
  if (!source) return false;
  const std::vector<paradox::Field>& fields = source->table.table->header().fields;
  std::vector<std::size_t> indexes;
  for (const ColumnSchema* column : columns) {
    const auto field = std::find_if(fields.begin(), fields.end(),
                                    [&](const paradox::Field& f) { return AnsiSameText(f.name, column->name); });
    if (field == fields.end()) return false;
    indexes.push_back(static_cast<std::size_t>(field - fields.begin()));
  }
  const paradox::TableVerdicts& verdicts = ParadoxVerdicts(*source);
  // Each column's first damaged row; the check names the earliest, and its first column.
  const std::string missing = UnreadableValue(CellView{}, TFieldType::ftDateTime);
  std::int64_t first = 0;
  std::size_t named = 0;
  std::string why;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const paradox::ColumnVerdict& verdict = verdicts.columns[indexes[i]];
    std::int64_t row = verdict.firstUnreadable;
    std::string reason = verdict.reason;
    const bool nullDamages =
        FieldTypeOfDeclaration(columns[i]->type) == TFieldType::ftDateTime && !NullableDate(table, columns[i]->name);
    if (nullDamages && verdict.firstMissing != 0 && (row == 0 || verdict.firstMissing < row)) {
      row = verdict.firstMissing;
      reason = missing;
    }
    if (row != 0 && (first == 0 || row < first)) {
      first = row;
      named = i;
      why = std::move(reason);
    }
  }
  if (first != 0) Unreadable(database, table, *columns[named], why, first);
  return true;
}

void CheckColumns(TDatabase& database, const std::string& table, const std::vector<const ColumnSchema*>& columns) {
  if (CheckParadoxColumns(database, table, columns)) return;
  std::string names, kinds;
  for (const ColumnSchema* column : columns) {
    names += ", " + QuoteIdentifier(column->name);
    kinds += ColumnKind(FieldTypeOfDeclaration(column->type), NullableDate(table, column->name));
  }
  // The kinds go in as the statement's one parameter.
  const std::string rest =
      names + " FROM " + QuoteIdentifier(table) + " WHERE " + kDamagedFunction + "(?1" + names + ") LIMIT 1";
  TStatement check = PrepareCheck(database, std::string("SELECT rowid").append(rest));
  // A table without a rowid (or a source that has none) is checked without naming the row.
  if (check == nullptr) check = PrepareCheck(database, std::string("SELECT NULL").append(rest));
  if (check == nullptr) return;  // a column the statement reads is missing: its own prepare says so
  if (const int rc = sqlite3_bind_text(check.get(), 1, kinds.data(), static_cast<int>(kinds.size()), SQLITE_TRANSIENT);
      rc != SQLITE_OK)
    CheckFailed(database, table, rc);
  if (!StepCheck(database, check.get(), table)) return;
  const CellView row = StatementCell(check.get(), 0);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const CellView cell = StatementCell(check.get(), static_cast<int>(i) + 1);
    const std::string why =
        UnreadableStored(cell, FieldTypeOfDeclaration(columns[i]->type), NullableDate(table, columns[i]->name));
    if (why.empty()) continue;
    Unreadable(database, table, *columns[i], why,
               row.kind == CellKind::Integer ? std::optional<std::int64_t>(row.integer) : std::nullopt);
  }
}

[[noreturn]] void DuplicateKey(const TDatabase& database, const std::string& table, const std::string& key,
                               std::int64_t holders) {
  throw EDatabaseError("The key " + key + " is held by " + std::to_string(holders) + " rows of " +
                       TableText(database, table) + "; it must name one row");
}

// The key check of a table read as Paradox, from its reader's verdict; false when the reader
// cannot decide it (the SQL check then does).
bool CheckParadoxKey(TDatabase& database, const std::string& table, const TableSchema& schema) {
  const std::optional<TParadoxSource> source = ParadoxSource(database, table);
  if (!source || source->keyLength == 0) return false;
  const paradox::KeyVerdict& verdict = ParadoxVerdicts(*source).key;
  if (!verdict.decided) return false;
  std::string key;
  for (std::size_t i = 0; i < schema.primaryKey.size(); ++i) key += (i ? ", " : "") + std::string(schema.primaryKey[i]);
  // A keyed table keeps its records in key order, and SQL takes them in that order.
  if (verdict.outOfOrder != 0)
    throw EDatabaseError("Row " + std::to_string(verdict.outOfOrder) + " of " + TableText(database, table) +
                         " comes after a row of a greater key " + key + "; the table's key is damaged");
  if (verdict.duplicate.empty()) return true;
  key.clear();
  for (std::size_t i = 0; i < verdict.duplicate.size(); ++i)
    key += (i ? ", " : "") + std::string(schema.primaryKey[i]) + " = " + std::to_string(verdict.duplicate[i]);
  DuplicateKey(database, table, key, verdict.holders);
}

void CheckPrimaryKey(TDatabase& database, const std::string& table, const TableSchema& schema) {
  if (CheckParadoxKey(database, table, schema)) return;
  // Rows with a null in the key are left out, as a unique index leaves them.
  std::string key, known;
  for (const std::string_view column : schema.primaryKey) {
    key += (key.empty() ? "" : ", ") + QuoteIdentifier(column);
    known += (known.empty() ? "" : " AND ") + QuoteIdentifier(column) + " IS NOT NULL";
  }
  TStatement check = PrepareCheck(database, "SELECT " + key + ", count(*) FROM " + QuoteIdentifier(table) + " WHERE " +
                                                known + " GROUP BY " + key + " HAVING count(*) > 1 LIMIT 1");
  if (check == nullptr || !StepCheck(database, check.get(), table)) return;
  const std::int64_t count = sqlite3_column_int64(check.get(), static_cast<int>(schema.primaryKey.size()));
  DuplicateKey(database, table, KeyText(check.get(), 0, schema.primaryKey), count);
}

void CheckPeriod(TDatabase& database, const std::string& table, const TableSchema& schema,
                 const TPeriodColumns& period) {
  std::string key;
  for (const std::string_view column : schema.primaryKey) key += ", " + QuoteIdentifier(column);
  const std::string begin = QuoteIdentifier(period.begin), end = QuoteIdentifier(period.end);
  TStatement check =
      PrepareCheck(database, "SELECT " + begin + ", " + end + key + " FROM " + QuoteIdentifier(table) +
                                 " WHERE typeof(" + begin + ") = 'text' AND typeof(" + end +
                                 ") = 'text' AND julianday(" + end + ") < julianday(" + begin + ") LIMIT 1");
  if (check == nullptr || !StepCheck(database, check.get(), table)) return;
  const auto when = [&](int index) {
    const auto value = IsoToDateTime(Trim(StatementCell(check.get(), index).text));
    return value ? DateTimeToStr(*value) : CellText(StatementCell(check.get(), index));
  };
  const std::string row = schema.primaryKey.empty() ? std::string() : " " + KeyText(check.get(), 2, schema.primaryKey);
  throw EDatabaseError("The row" + row + " ends before it begins: " + std::string(period.begin) + " " + when(0) + ", " +
                       std::string(period.end) + " " + when(1) + " (" + TableText(database, table) + ")");
}

void CheckTableOnce(TDatabase& database, const std::string& table, const TableSchema& schema) {
  if (database.Checked(table)) return;
  if (!schema.primaryKey.empty()) CheckPrimaryKey(database, table, schema);
  for (const TPeriodColumns& period : kPeriods)
    if (SameText(period.table, schema.name)) CheckPeriod(database, table, schema, period);
  database.MarkChecked(table);
}

}  // namespace

bool IsCheckedType(TFieldType type) {
  return IsNumberType(type) || type == TFieldType::ftBoolean || type == TFieldType::ftDateTime;
}

std::string UnreadableValue(const CellView& cell, TFieldType type) {
  if (IsNumberType(type)) return UnreadableNumber(cell, type);
  if (type == TFieldType::ftBoolean) return UnreadableBoolean(cell);
  if (type == TFieldType::ftDateTime) return UnreadableDateTime(cell);
  return {};
}

TFieldType SchemaColumnType(std::string_view table, std::string_view column) {
  if (const TableSchema* schema = KnownTableSchema(table))
    for (const ColumnSchema& known : schema->columns)
      if (SameText(known.name, column)) return FieldTypeOfDeclaration(known.type);
  return TFieldType::ftUnknown;
}

void RequireSchemaColumns(const std::vector<std::string>& names, std::string_view table, const std::string& where) {
  const TableSchema* schema = KnownTableSchema(table);
  if (schema == nullptr) return;
  for (const ColumnSchema& column : schema->columns) {
    if (!column.optional.empty()) continue;
    if (std::none_of(names.begin(), names.end(), [&](const std::string& name) { return SameText(name, column.name); }))
      throw EDatabaseError("Column \"" + std::string(column.name) + "\" of table \"" + std::string(schema->name) +
                           "\" is missing (" + where + ")");
  }
}

void RequireSchemaColumns(TDataSet& rows, std::string_view table) {
  RequireSchemaColumns(rows.FieldNames(), table, rows.Describe());
}

int RegisterStoredValueFunctions(sqlite3* connection) {
  return sqlite3_create_function_v2(connection, kDamagedFunction, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                    DamagedFunction, nullptr, nullptr, nullptr);
}

void CheckStoredValues(TDatabase& database, const std::vector<TColumnRead>& reads) {
  // The columns to check, by table, in the order the statement reads them.
  std::vector<std::pair<std::string, std::vector<const ColumnSchema*>>> tables;
  for (const TColumnRead& read : reads) {
    const TableSchema* schema = KnownTableSchema(read.table);
    if (schema == nullptr) continue;
    const ColumnSchema* column = nullptr;
    for (const ColumnSchema& known : schema->columns)
      if (SameText(known.name, read.column)) column = &known;
    if (column == nullptr) continue;
    const TFieldType type = FieldTypeOfDeclaration(column->type);
    if (!IsCheckedType(type)) continue;
    if (database.Checked(read.table + "." + std::string(column->name))) continue;
    auto found = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == read.table; });
    if (found == tables.end()) found = tables.insert(tables.end(), {read.table, {}});
    if (std::find(found->second.begin(), found->second.end(), column) == found->second.end())
      found->second.push_back(column);
  }
  // A check that failed is made again by the next statement that reads the column: a section
  // of the shift report that goes on after another failed must not read the damage silently.
  for (const auto& [table, columns] : tables) {
    CheckColumns(database, table, columns);
    for (const ColumnSchema* column : columns) database.MarkChecked(table + "." + std::string(column->name));
  }
  for (const TColumnRead& read : reads)
    if (const TableSchema* schema = KnownTableSchema(read.table)) CheckTableOnce(database, read.table, *schema);
}

}  // namespace dz
