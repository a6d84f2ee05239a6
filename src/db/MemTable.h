// TMemTable: an in-memory dataset. It takes its structure from another dataset (or from
// field definitions), is filled by copying rows or by appending them (the library, or the
// host through the ABI), is searched with Locate and filtered like the other datasets, and
// accepts rows inserted by the library.
//
// Writing follows Delphi: Append or Insert start a new record, the fields are set, Post
// stores it (Cancel drops it); Edit changes the current record the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/DataSet.h"

namespace dz {

class TMemTable : public TDataSet {
 public:
  explicit TMemTable(std::string name);
  ~TMemTable() override;

  // Replaces the structure (the table must be closed; it is emptied).
  void SetFieldDefs(std::vector<TFieldDef> defs);
  // Takes the structure of `source`, which must be open.
  void CopyStructure(TDataSet& source);

  // Appends every row of `source` (open; moved from its first row to its end), copying fields
  // by name; fields the source lacks stay null. Date-time text becomes date-times, database
  // text becomes CP1251. The table opens when closed. Returns the number of rows copied.
  int LoadFromDataSet(TDataSet& source);

  void Append();  // a new record, to be added at the end by Post
  void Insert();  // a new record, to be added before the current row by Post
  void Edit();    // changes to the current record, stored by Post
  void Post();    // stores the record being written and makes it current
  void Cancel();  // drops the record being written
  bool Modified() const { return state_ != State::Browse; }

  // Removes every row (the structure stays).
  void EmptyTable();

  std::string Describe() const override;
  void WriteCell(int index, const DbValue& value) override;

 protected:
  std::vector<TFieldDef> DoOpen() override;
  void DoClose() noexcept override;
  bool DoSeek(std::int64_t index) override;
  std::int64_t DoCount() override;
  CellView DoCell(int index) override;

 private:
  enum class State { Browse, Append, Insert, Edit };
  StoredCell Convert(int index, const DbValue& value) const;
  void RebuildVisible();

  std::vector<TFieldDef> defs_;
  std::vector<std::vector<StoredCell>> rows_;
  std::vector<std::size_t> visible_;  // indexes into rows_ of the rows that pass the filter
  State state_ = State::Browse;
  std::vector<StoredCell> buffer_;
  std::int64_t insertAt_ = 0;
};

}  // namespace dz
