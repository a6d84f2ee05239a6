// Writing databases for the generator and the tests: creates "data.sqlite" in a library
// directory from a schema (optional parts left out on request) and inserts rows. Text values
// here are UTF-8, as the generator's literals are.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldTypes.h"
#include "db/Schema.h"

struct sqlite3;
struct sqlite3_stmt;

namespace dz::gen {

class TDbWriter;

// A prepared INSERT into one table. Columns are addressed by the index Column() gives;
// a column the table lacks (an omitted optional column) has index -1, and values set on it
// are dropped.
class TInserter {
 public:
  TInserter(TDbWriter& writer, const TableSchema& table, const std::set<std::string, std::less<>>& omit);
  ~TInserter();
  TInserter(const TInserter&) = delete;
  TInserter& operator=(const TInserter&) = delete;

  int Column(std::string_view name) const;
  bool Has(std::string_view name) const { return Column(name) >= 0; }
  void Set(int column, const DbValue& value);
  void Set(std::string_view name, const DbValue& value) { Set(Column(name), value); }
  // Inserts the row and clears the values.
  void Insert();
  bool Exists() const { return statement_ != nullptr; }

 private:
  TDbWriter& writer_;
  std::vector<std::string_view> columns_;
  sqlite3_stmt* statement_ = nullptr;
};

class TDbWriter {
 public:
  // Creates the directory (library path) when needed, replaces its "data.sqlite" and creates
  // the tables of `schema` without the parts in `omit`. Throws EDatabaseError on failure.
  TDbWriter(std::string_view directory, const std::vector<TableSchema>& schema,
            std::set<std::string, std::less<>> omit = {});
  ~TDbWriter();  // commits and closes
  TDbWriter(const TDbWriter&) = delete;
  TDbWriter& operator=(const TDbWriter&) = delete;

  // Runs SQL (UTF-8) directly.
  void Exec(std::string_view sql);
  // The inserter of table `name` (created on first use). A table left out has an inserter
  // whose Insert() does nothing.
  TInserter& Table(std::string_view name);
  // Commits what was written and closes the file.
  void Finish();

  sqlite3* Handle() { return db_; }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  std::string directory_;
  const std::vector<TableSchema>& schema_;
  std::set<std::string, std::less<>> omit_;
  sqlite3* db_ = nullptr;
  std::vector<std::pair<std::string, std::unique_ptr<TInserter>>> inserters_;
};

}  // namespace dz::gen
