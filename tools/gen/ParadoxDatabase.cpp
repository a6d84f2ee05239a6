#include "ParadoxDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/IsoDateTime.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz::gen {
namespace {

struct TableData {
  std::string name;  // UTF-8
  std::vector<PxField> fields;
  std::vector<PxRow> rows;
  int keyFields = 0;
};

// The size in "CHAR(n)" and the like, or -1 without one.
int DeclaredSize(std::string_view declared) {
  const std::size_t open = declared.find('(');
  const std::size_t close = declared.find(')', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return -1;
  const std::string_view digits = Trim(declared.substr(open + 1, close - open - 1));
  if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return -1;
  return std::stoi(std::string(digits));
}

std::string QuotedIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// A read-only connection to a directory's data.sqlite.
class SourceDatabase {
 public:
  explicit SourceDatabase(std::string_view directory) : directory_(IncludeTrailingPathDelimiter(directory)) {
    const std::string file = directory_ + std::string(kDatabaseFileName);
    if (!FileExists(file)) Fail("there is no " + std::string(kDatabaseFileName));
    if (sqlite3_open_v2(NativePath(file).c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      Fail(reason);
    }
  }
  ~SourceDatabase() { sqlite3_close(db_); }
  SourceDatabase(const SourceDatabase&) = delete;
  SourceDatabase& operator=(const SourceDatabase&) = delete;

  [[noreturn]] void Fail(std::string_view what) const {
    throw EDatabaseError("Cannot read database \"" + directory_ + "\": " + std::string(what));
  }

  // A statement finalized when it goes out of scope.
  class Statement {
   public:
    Statement(const SourceDatabase& db, const std::string& sql) : db_(db) {
      if (sqlite3_prepare_v2(db.db_, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
        db.Fail(sqlite3_errmsg(db.db_));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    bool Step() const {
      const int rc = sqlite3_step(statement_);
      if (rc != SQLITE_ROW && rc != SQLITE_DONE) db_.Fail(sqlite3_errmsg(db_.db_));
      return rc == SQLITE_ROW;
    }
    std::string Text(int column) const {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
      return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                             : std::string();
    }

   private:
    const SourceDatabase& db_;
    sqlite3_stmt* statement_ = nullptr;
  };

  std::vector<std::string> TableNames() const {
    Statement list(*this,
                   "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                   "ORDER BY name");
    std::vector<std::string> names;
    while (list.Step()) names.push_back(list.Text(0));
    return names;
  }

  TableData Read(const std::string& table) const {
    TableData data;
    data.name = table;
    // Paradox keeps the key fields first: they lead, in key order, the others follow.
    struct Column {
      std::string name, type;
      int key;
    };
    std::vector<Column> columns;
    Statement info(*this, "SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid");
    sqlite3_bind_text(info.get(), 1, table.data(), static_cast<int>(table.size()), SQLITE_TRANSIENT);
    while (info.Step()) columns.push_back({info.Text(0), info.Text(1), sqlite3_column_int(info.get(), 2)});
    std::stable_sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) {
      return (a.key > 0 && b.key > 0) ? a.key < b.key : a.key > b.key;
    });
    std::string select;
    for (const Column& column : columns) {
      try {
        data.fields.push_back(ParadoxFieldOf(column.name, column.type));
      } catch (const EConvertError& e) {
        throw EConvertError("Paradox table \"" + table + "\": " + e.Message());
      }
      if (column.key > 0) ++data.keyFields;
      select += (select.empty() ? "SELECT " : ", ") + QuotedIdentifier(column.name);
    }
    Statement rows(*this, select + " FROM " + QuotedIdentifier(table));
    while (rows.Step()) {
      PxRow row;
      for (std::size_t i = 0; i < data.fields.size(); ++i) row.push_back(Cell(rows, static_cast<int>(i), data, i));
      data.rows.push_back(std::move(row));
    }
    return data;
  }

 private:
  // The value of one cell for its field; text stays UTF-8, date-times become DbDateTime.
  static DbValue Cell(const Statement& rows, int column, const TableData& data, std::size_t field) {
    sqlite3_stmt* st = rows.get();
    const int kind = sqlite3_column_type(st, column);
    if (kind == SQLITE_NULL) return std::monostate{};
    const auto fail = [&](const std::string& what) -> DbValue {
      throw EConvertError("Paradox table \"" + data.name + "\", column \"" + data.fields[field].name + "\", row " +
                          std::to_string(data.rows.size() + 1) + ": " + what);
    };
    switch (data.fields[field].type) {
      case PxType::Alpha:
      case PxType::Memo:
        return rows.Text(column);
      case PxType::Blob: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, column));
        return DbBlob{std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(st, column)))};
      }
      case PxType::Date:
      case PxType::Timestamp: {
        if (kind != SQLITE_TEXT) return fail("\"" + rows.Text(column) + "\" is not a date-time text");
        const std::string text = rows.Text(column);
        const std::optional<double> value = IsoToDateTime(text);
        if (!value) return fail("\"" + text + "\" is not a date-time");
        return DbDateTime{*value};
      }
      case PxType::Number:
      case PxType::Currency:
        if (kind == SQLITE_INTEGER) return sqlite3_column_int64(st, column);
        if (kind == SQLITE_FLOAT) return sqlite3_column_double(st, column);
        return fail("\"" + rows.Text(column) + "\" is not a number");
      case PxType::Short:
      case PxType::Long:
      case PxType::AutoIncrement:
      case PxType::Logical: {
        if (kind == SQLITE_INTEGER) return sqlite3_column_int64(st, column);
        const double real = sqlite3_column_double(st, column);
        if (kind == SQLITE_FLOAT && real == std::trunc(real) && std::fabs(real) < 9e15)
          return static_cast<std::int64_t>(real);
        return fail("\"" + rows.Text(column) + "\" is not an integer");
      }
      default:
        return fail("a field type the writer does not write");
    }
    return std::monostate{};
  }

  std::string directory_;
  sqlite3* db_ = nullptr;
};

bool IsParadoxFile(std::string_view name) {
  const std::string upper = UpperCase(name);
  return upper.size() > 3 && (upper.ends_with(".DB") || upper.ends_with(".MB"));
}

}  // namespace

PxField ParadoxFieldOf(std::string_view column, std::string_view declaredType) {
  const std::string d = UpperCase(Trim(declaredType));
  const auto has = [&](std::string_view part) { return d.find(part) != std::string::npos; };
  PxField field{std::string(column), PxType::Memo, kConvertedBlobFieldBytes};
  const auto typed = [&](PxType type) {
    field.type = type;
    field.size = 0;
    return field;
  };
  if (d.empty()) throw EConvertError("the column \"" + std::string(column) + "\" has no declared type");
  if (has("SMALLINT")) return typed(PxType::Short);
  if (has("BIGINT")) return typed(PxType::Number);
  if (has("BOOL")) return typed(PxType::Logical);
  if (has("CURRENCY") || has("MONEY")) return typed(PxType::Currency);
  if (has("TIME")) return typed(PxType::Timestamp);
  if (has("DATE")) return typed(PxType::Date);
  if (has("INT")) return typed(PxType::Long);
  if (has("CHAR") || has("TEXT") || has("CLOB")) {
    const int size = DeclaredSize(d);
    if (size >= 1 && size <= 255) {
      field.type = PxType::Alpha;
      field.size = size;
    }
    return field;  // a text without a size, or longer than an Alpha field holds: a memo
  }
  if (has("BLOB")) {
    field.type = PxType::Blob;
    return field;
  }
  if (has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL") || has("NUMBER"))
    return typed(PxType::Number);
  throw EConvertError("the column \"" + std::string(column) + "\" has the type \"" + std::string(declaredType) +
                      "\", which no Paradox field type stands for");
}

void ConvertToParadox(std::string_view directory, int blockKb) {
  const std::string folder = IncludeTrailingPathDelimiter(directory);
  // Everything is read first, so that a database that cannot be read leaves the directory as
  // it was.
  std::vector<TableData> tables;
  {
    const SourceDatabase source(folder);
    for (const std::string& name : source.TableNames()) tables.push_back(source.Read(name));
  }
  for (const std::string& name : ListDirectory(folder))
    if (IsParadoxFile(name)) DeleteFile(folder + name);
  try {
    for (const TableData& table : tables) {
      PxTableOptions options;
      options.blockKb = blockKb;
      options.keyFields = table.keyFields;
      WriteParadoxTable(folder, table.name, table.fields, table.rows, options);
    }
  } catch (...) {
    // No half set of tables: the database stays as it was, without Paradox tables beside it.
    for (const std::string& name : ListDirectory(folder))
      if (IsParadoxFile(name)) DeleteFile(folder + name);
    throw;
  }
  DeleteFile(folder + std::string(kDatabaseFileName));
}

}  // namespace dz::gen
