// The SQLite cursor under TQuery and TTable. Rows are read forward from the statement; the
// rows read are kept compactly (TRowArena), the last few hundred of them while the cursor only
// moves forward, so that a short move back (Prior over a page) reads nothing again. A move
// further back runs the statement again from its first row and from then on keeps every row;
// so does Last, which reads to the end once and knows the count from there. RecordCount
// before that asks SQLite for the count.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/DataSet.h"
#include "db/RowArena.h"

struct sqlite3_stmt;

namespace dz {

class TDatabase;

namespace sqlite_detail {
struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const noexcept;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
}  // namespace sqlite_detail

class TSqlDataSet : public TDataSet {
 public:
  ~TSqlDataSet() override;

  // The database the rows come from (may be null for a query without one).
  TDatabase* Database() const { return database_; }

 protected:
  TSqlDataSet(std::string name, TDatabase* database);
  void SetDatabase(TDatabase* database) { database_ = database; }

  // The SELECT text (CP1251) of the unfiltered rows.
  virtual std::string SelectText() = 0;
  // The SELECT text (CP1251) with the filter condition `condition` (UTF-8 SQL) applied.
  virtual std::string FilteredText(const std::string& select, const std::string& condition) = 0;
  // Binds the dataset's own parameters, the first `count` of `statement` (named ":Name");
  // the filter's placeholders follow them.
  virtual void BindParameters(sqlite3_stmt* statement, int count) = 0;
  // Called after the connection is open, before the statement is prepared.
  virtual void BeforeOpen() {}
  virtual void AfterClose() noexcept {}

  std::vector<TFieldDef> DoOpen() override;
  void DoClose() noexcept override;
  bool DoSeek(std::int64_t index) override;
  std::int64_t DoSeekLast() override;
  std::int64_t DoCount() override;
  CellView DoCell(int index) override;

  // Prepares `sql` (CP1251) on the database; EDatabaseError naming the dataset on failure.
  sqlite_detail::Statement Prepare(const std::string& sql);

 private:
  void Bind(sqlite3_stmt* statement);
  bool Step();
  void Rewind();
  CellView StatementCell(int index);

  TDatabase* database_;
  sqlite_detail::Statement statement_;
  std::string finalSql_;
  std::vector<std::int64_t> filterValues_;
  int filterFirstParameter_ = 0;
  std::int64_t statementRow_ = -1;  // row the statement is on; -1 before the first step
  bool statementDone_ = false;
  // The rows read, up to the statement's row: a window behind it, or all of them once
  // `keepAll_` is set.
  TRowArena rows_;
  bool keepAll_ = false;
  std::optional<std::int64_t> count_;
  int columnCount_ = 0;
};

// Binds one value to a statement parameter: texts as UTF-8, date-times as ISO text,
// Booleans as 0/1.
void BindDbValue(sqlite3_stmt* statement, int index, const DbValue& value);

}  // namespace dz
