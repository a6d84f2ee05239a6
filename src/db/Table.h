// TTable: the rows of one table of a database, read-only, in primary key order (row order
// when the table has no key), with an optional filter and key lookup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "db/SqlDataSet.h"

namespace dz {

class TTable : public TSqlDataSet {
 public:
  // A table of `database` (which must outlive it). `tableName` may carry a Paradox
  // extension ("Bonus.DB"); it is matched without regard to case when the table opens.
  TTable(std::string name, TDatabase& database, std::string tableName);
  ~TTable() override;

  const std::string& TableName() const { return tableName_; }
  // Changing the table name closes the table.
  void SetTableName(std::string_view tableName);

  // The primary key columns (empty when the table has none). The table must be open.
  const std::vector<std::string>& KeyFields() const { return keyFields_; }

  // Moves to the row whose primary key equals `values`; false (cursor unchanged) when no row
  // has it. EDatabaseError when the table has no primary key or the count of values differs.
  bool FindKey(const std::vector<DbValue>& values);

  std::string Describe() const override;

 protected:
  void BeforeOpen() override;
  std::vector<TFieldDef> DoOpen() override;
  std::string SelectText() override;
  std::string FilteredText(const std::string& select, const std::string& condition) override;
  void BindParameters(sqlite3_stmt*, int) override {}

 private:
  std::string OrderClause() const;

  std::string tableName_;
  std::string storedName_;
  std::vector<std::string> keyFields_;
};

}  // namespace dz
