#include "SqliteWriter.h"

#include <sqlite3.h>

#include "db/Database.h"
#include "db/IsoDateTime.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz::gen {

TInserter::TInserter(TDbWriter& writer, const TableSchema& table, const std::set<std::string, std::less<>>& omit)
    : writer_(writer) {
  if (!IsIncluded(table.optional, omit)) return;
  std::string sql = "INSERT INTO \"" + std::string(table.name) + "\" (";
  std::string values;
  for (const ColumnSchema& column : IncludedColumns(table, omit)) {
    sql += (columns_.empty() ? "\"" : ", \"") + std::string(column.name) + "\"";
    values += columns_.empty() ? "?" : ", ?";
    columns_.push_back(column.name);
  }
  sql += ") VALUES (" + values + ")";
  if (sqlite3_prepare_v2(writer.Handle(), sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK)
    writer.Fail(sqlite3_errmsg(writer.Handle()));
}

TInserter::~TInserter() { sqlite3_finalize(statement_); }

int TInserter::Column(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (SameText(columns_[i], name)) return static_cast<int>(i);
  return -1;
}

void TInserter::Set(int column, const DbValue& value) {
  if (statement_ == nullptr || column < 0) return;
  const int index = column + 1;
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(value))
    rc = sqlite3_bind_null(statement_, index);
  else if (const auto* i = std::get_if<std::int64_t>(&value))
    rc = sqlite3_bind_int64(statement_, index, *i);
  else if (const auto* d = std::get_if<double>(&value))
    rc = sqlite3_bind_double(statement_, index, *d);
  else if (const auto* b = std::get_if<bool>(&value))
    rc = sqlite3_bind_int(statement_, index, *b ? 1 : 0);
  else if (const auto* s = std::get_if<std::string>(&value))
    rc = sqlite3_bind_text(statement_, index, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  else if (const auto* t = std::get_if<DbDateTime>(&value)) {
    const std::string iso = DateTimeToIso(t->value);
    rc = sqlite3_bind_text(statement_, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
  } else if (const auto* blob = std::get_if<DbBlob>(&value))
    rc = sqlite3_bind_blob(statement_, index, blob->bytes.data(), static_cast<int>(blob->bytes.size()),
                           SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) writer_.Fail(sqlite3_errstr(rc));
}

void TInserter::Insert() {
  if (statement_ == nullptr) return;
  if (sqlite3_step(statement_) != SQLITE_DONE) writer_.Fail(sqlite3_errmsg(writer_.Handle()));
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

TDbWriter::TDbWriter(std::string_view directory, const std::vector<TableSchema>& schema,
                     std::set<std::string, std::less<>> omit)
    : directory_(IncludeTrailingPathDelimiter(directory)), schema_(schema), omit_(std::move(omit)) {
  if (!ForceDirectories(directory_)) Fail("cannot create the directory");
  const std::string file = directory_ + std::string(kDatabaseFileName);
  DeleteFile(file);
  if (sqlite3_open_v2(NativePath(file).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    Fail(reason);
  }
  // No journal: the file is written once, from scratch, in one transaction, and the same
  // operations must give the same bytes.
  Exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; BEGIN");
  for (const TableSchema& table : schema_) {
    const std::string sql = CreateTableSql(table, omit_);
    if (!sql.empty()) Exec(sql);
  }
}

TDbWriter::~TDbWriter() {
  try {
    Finish();
  } catch (...) {
  }
}

void TDbWriter::Fail(std::string_view what) const {
  throw EDatabaseError("Cannot write database \"" + directory_ + "\": " + std::string(what));
}

void TDbWriter::Exec(std::string_view sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string reason = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    Fail(reason);
  }
}

TInserter& TDbWriter::Table(std::string_view name) {
  for (auto& entry : inserters_)
    if (SameText(entry.first, name)) return *entry.second;
  const TableSchema* table = FindTableSchema(schema_, name);
  if (table == nullptr) Fail("no table " + std::string(name) + " in the schema");
  inserters_.emplace_back(std::string(name), std::make_unique<TInserter>(*this, *table, omit_));
  return *inserters_.back().second;
}

void TDbWriter::Finish() {
  if (db_ == nullptr) return;
  inserters_.clear();
  Exec("COMMIT");
  sqlite3_close(db_);
  db_ = nullptr;
}

}  // namespace dz::gen
