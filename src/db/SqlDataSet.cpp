#include "db/SqlDataSet.h"

#include <sqlite3.h>

#include "db/Database.h"
#include "db/IsoDateTime.h"
#include "db/StatementTrace.h"
#include "db/StoredValues.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

// Rows kept behind a forward cursor: more than a page of any report moves back over.
constexpr std::int64_t kWindowRows = 256;

int CollectColumnRead(void* reads, int action, const char* table, const char* column, const char*, const char*) {
  if (action == SQLITE_READ && table != nullptr && column != nullptr && *column != '\0')
    static_cast<std::vector<TColumnRead>*>(reads)->push_back({table, column});
  return SQLITE_OK;
}

}  // namespace

void sqlite_detail::StatementDeleter::operator()(sqlite3_stmt* statement) const noexcept {
  sqlite3_finalize(statement);
}

void BindDbValue(sqlite3_stmt* statement, int index, const DbValue& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<std::monostate>(value)) {
    rc = sqlite3_bind_null(statement, index);
  } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
    rc = sqlite3_bind_int64(statement, index, *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    rc = sqlite3_bind_double(statement, index, *d);
  } else if (const auto* b = std::get_if<bool>(&value)) {
    rc = sqlite3_bind_int(statement, index, *b ? 1 : 0);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    const std::string utf8 = Cp1251ToUtf8(*s);
    rc = sqlite3_bind_text(statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
  } else if (const auto* t = std::get_if<DbDateTime>(&value)) {
    const std::string iso = DateTimeToIso(t->value);
    rc = sqlite3_bind_text(statement, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
  } else if (const auto* blob = std::get_if<DbBlob>(&value)) {
    rc =
        sqlite3_bind_blob(statement, index, blob->bytes.data(), static_cast<int>(blob->bytes.size()), SQLITE_TRANSIENT);
  }
  if (rc != SQLITE_OK) throw EDatabaseError(std::string("Cannot bind a parameter: ") + sqlite3_errstr(rc));
}

TSqlDataSet::TSqlDataSet(std::string name, TDatabase* database) : TDataSet(std::move(name)), database_(database) {}

// Subclasses close in their own destructors, while their hooks still exist; this closes what
// remains.
TSqlDataSet::~TSqlDataSet() { Close(); }

sqlite_detail::Statement TSqlDataSet::Prepare(const std::string& sql) {
  if (database_ == nullptr) Fail("No database given");
  sqlite3* db = database_->Handle();
  const std::string utf8 = Cp1251ToUtf8(sql);
  sqlite3_stmt* raw = nullptr;
  const char* tail = nullptr;
  // SQLite tells the authorizer every column the statement reads while it compiles it.
  std::vector<TColumnRead> reads;
  sqlite3_set_authorizer(db, CollectColumnRead, &reads);
  const int rc = sqlite3_prepare_v2(db, utf8.c_str(), static_cast<int>(utf8.size()), &raw, &tail);
  sqlite3_set_authorizer(db, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = database_->FailureText(rc);
    sqlite3_finalize(raw);
    Fail("SQL error: " + reason);
  }
  if (raw == nullptr) Fail("Empty SQL text");
  // SQLite compiles only the first statement; a second one would be dropped unseen.
  for (const char* p = tail; p != nullptr && *p != '\0'; ++p) {
    if (*p != ';' && static_cast<unsigned char>(*p) > ' ') {
      sqlite3_finalize(raw);
      Fail("Only one SQL statement is allowed");
    }
  }
  if (sqlite3_stmt_readonly(raw) == 0 || sqlite3_column_count(raw) == 0) {
    sqlite3_finalize(raw);
    Fail("Only SELECT statements are allowed");
  }
  sqlite_detail::Statement statement(raw);
  CheckStoredValues(*database_, reads);
  return statement;
}

void TSqlDataSet::Bind(sqlite3_stmt* statement) {
  BindParameters(statement,
                 filterValues_.empty() ? sqlite3_bind_parameter_count(statement) : filterFirstParameter_ - 1);
  for (std::size_t i = 0; i < filterValues_.size(); ++i)
    BindDbValue(statement, filterFirstParameter_ + static_cast<int>(i), filterValues_[i]);
}

std::vector<TFieldDef> TSqlDataSet::DoOpen() {
  if (database_ == nullptr) Fail("No database given");
  database_->Open();
  BeforeOpen();
  const std::string select = SelectText();
  sqlite_detail::Statement statement = Prepare(select);
  std::vector<TFieldDef> defs;
  std::vector<std::string> names;
  const int columns = sqlite3_column_count(statement.get());
  for (int i = 0; i < columns; ++i) {
    const char* name = sqlite3_column_name(statement.get(), i);
    const char* declared = sqlite3_column_decltype(statement.get(), i);
    TFieldDef def{Utf8ToCp1251(name != nullptr ? name : ""),
                  FieldTypeOfDeclaration(declared != nullptr ? declared : "")};
    names.push_back(def.name);
    defs.push_back(std::move(def));
  }
  CompileFilter(names);
  filterValues_.clear();
  if (!ActiveFilter().Empty()) {
    filterFirstParameter_ = sqlite3_bind_parameter_count(statement.get()) + 1;
    const std::string condition = ActiveFilter().ToSql(filterFirstParameter_, filterValues_);
    finalSql_ = FilteredText(select, Utf8ToCp1251(condition));
    statement = Prepare(finalSql_);
  } else {
    finalSql_ = select;
  }
  Bind(statement.get());
  ObserveStatement(statement.get());
  statement_ = std::move(statement);
  columnCount_ = columns;
  statementRow_ = -1;
  statementDone_ = false;
  rows_.Release();
  keepAll_ = false;
  count_.reset();
  database_->RegisterDataSet(this);
  return defs;
}

void TSqlDataSet::DoClose() noexcept {
  statement_.reset();
  rows_.Release();
  keepAll_ = false;
  count_.reset();
  if (database_ != nullptr) database_->UnregisterDataSet(this);
  AfterClose();
}

bool TSqlDataSet::Step() {
  const int rc = sqlite3_step(statement_.get());
  if (rc == SQLITE_ROW) {
    ++statementRow_;
    rows_.BeginRow();
    for (int i = 0; i < columnCount_; ++i) rows_.AddCell(StatementCell(i));
    if (!keepAll_ && rows_.End() - rows_.First() >= 2 * kWindowRows) rows_.DropBefore(rows_.End() - kWindowRows);
    return true;
  }
  statementDone_ = true;
  if (rc != SQLITE_DONE) Fail("SQL error: " + database_->FailureText(rc));
  count_ = statementRow_ + 1;
  return false;
}

void TSqlDataSet::Rewind() {
  sqlite3_reset(statement_.get());
  statementRow_ = -1;
  statementDone_ = false;
  rows_.Clear();
}

bool TSqlDataSet::DoSeek(std::int64_t index) {
  if (index < 0) return false;
  if (rows_.Holds(index)) return true;
  if (count_ && index >= *count_) return false;
  if (index < rows_.First()) {
    // Further back than the window: read again from the start, and keep every row, since a
    // cursor that went back this far is likely to go on.
    Rewind();
    keepAll_ = true;
  }
  while (statementRow_ < index)
    if (statementDone_ || !Step()) return false;
  return true;
}

std::int64_t TSqlDataSet::DoSeekLast() {
  // A cursor sent to the end is walked back from: every row read on the way is kept.
  if (!count_ || !rows_.Holds(*count_ - 1)) {
    keepAll_ = true;
    if (rows_.First() > 0) Rewind();
    while (!statementDone_ && Step()) {
    }
  }
  return *count_ > 0 ? *count_ - 1 : -1;
}

std::int64_t TSqlDataSet::DoCount() {
  if (count_) return *count_;
  std::string inner(finalSql_);
  while (!inner.empty() && (inner.back() == ';' || static_cast<unsigned char>(inner.back()) <= ' ')) inner.pop_back();
  sqlite_detail::Statement counter = Prepare("SELECT count(*) FROM (\r\n" + inner + "\r\n)");
  Bind(counter.get());
  ObserveStatement(counter.get());
  if (const int rc = sqlite3_step(counter.get()); rc != SQLITE_ROW) Fail("SQL error: " + database_->FailureText(rc));
  count_ = sqlite3_column_int64(counter.get(), 0);
  return *count_;
}

CellView TSqlDataSet::DoCell(int index) {
  const std::int64_t row = CurrentIndex();
  // The row a forward scan is on is read from the statement itself, column by column.
  if (row == statementRow_ && !statementDone_) return StatementCell(index);
  if (!rows_.Holds(row) && !DoSeek(row)) return {};
  if (row == statementRow_ && !statementDone_) return StatementCell(index);
  return rows_.Cell(row, index);
}

CellView TSqlDataSet::StatementCell(int index) {
  sqlite3_stmt* s = statement_.get();
  CellView cell;
  switch (sqlite3_column_type(s, index)) {
    case SQLITE_INTEGER:
      cell.kind = CellKind::Integer;
      cell.integer = sqlite3_column_int64(s, index);
      break;
    case SQLITE_FLOAT:
      cell.kind = CellKind::Float;
      cell.real = sqlite3_column_double(s, index);
      break;
    case SQLITE_TEXT: {
      cell.kind = CellKind::Text;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
      cell.text =
          std::string_view(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, index)));
      cell.utf8 = true;
      break;
    }
    case SQLITE_BLOB: {
      cell.kind = CellKind::Blob;
      const auto* blob = static_cast<const char*>(sqlite3_column_blob(s, index));
      cell.text =
          std::string_view(blob != nullptr ? blob : "", static_cast<std::size_t>(sqlite3_column_bytes(s, index)));
      break;
    }
    default:
      break;
  }
  return cell;
}

}  // namespace dz
