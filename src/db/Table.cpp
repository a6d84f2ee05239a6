#include "db/Table.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "db/Database.h"
#include "db/StoredValues.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz {

TTable::TTable(std::string name, TDatabase& database, std::string tableName)
    : TSqlDataSet(std::move(name), &database), tableName_(std::move(tableName)) {}

TTable::~TTable() { Close(); }

void TTable::SetTableName(std::string_view tableName) {
  Close();
  tableName_ = std::string(tableName);
}

std::string TTable::Describe() const {
  return "table \"" + tableName_ + "\" of " +
         (Database() != nullptr ? Database()->Describe() : std::string("no database"));
}

void TTable::BeforeOpen() {
  storedName_ = Database()->FindTableName(tableName_);
  if (storedName_.empty()) Fail("Table does not exist");
  // Primary key columns in key order, from the table's declaration.
  keyFields_.clear();
  sqlite_detail::Statement info =
      Prepare("SELECT name, pk FROM pragma_table_info(" + QuoteIdentifier(storedName_) + ")");
  std::vector<std::pair<int, std::string>> keys;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
    const int pk = sqlite3_column_int(info.get(), 1);
    const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
    if (pk > 0 && column != nullptr) keys.emplace_back(pk, Utf8ToCp1251(column));
  }
  if (rc != SQLITE_DONE) Fail("SQL error: " + Database()->FailureText(rc));
  std::sort(keys.begin(), keys.end());
  for (auto& key : keys) keyFields_.push_back(std::move(key.second));
}

// A table of the station is read whole by its readers: a required column that is missing
// would read as 0 in every row.
std::vector<TFieldDef> TTable::DoOpen() {
  std::vector<TFieldDef> defs = TSqlDataSet::DoOpen();
  std::vector<std::string> names;
  for (const TFieldDef& def : defs) names.push_back(def.name);
  try {
    RequireSchemaColumns(names, storedName_, Describe());
  } catch (...) {
    TSqlDataSet::DoClose();
    throw;
  }
  return defs;
}

std::string TTable::OrderClause() const {
  if (keyFields_.empty()) return " ORDER BY rowid";
  std::string order = " ORDER BY ";
  for (std::size_t i = 0; i < keyFields_.size(); ++i) order += (i ? ", " : "") + QuoteIdentifier(keyFields_[i]);
  return order;
}

std::string TTable::SelectText() { return "SELECT * FROM " + QuoteIdentifier(storedName_) + OrderClause(); }

std::string TTable::FilteredText(const std::string&, const std::string& condition) {
  return "SELECT * FROM " + QuoteIdentifier(storedName_) + " WHERE " + condition + OrderClause();
}

bool TTable::FindKey(const std::vector<DbValue>& values) {
  RequireActive("search");
  if (keyFields_.empty()) Fail("Table has no primary key");
  if (values.size() != keyFields_.size())
    Fail("The key has " + std::to_string(keyFields_.size()) + " fields, " + std::to_string(values.size()) +
         " values given");
  std::string fields;
  for (const std::string& key : keyFields_) fields += (fields.empty() ? "" : ";") + key;
  return Locate(fields, values);
}

}  // namespace dz
