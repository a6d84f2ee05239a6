// Reading the rows of the range's in-memory tables by column name: the fields are looked up
// once per table, an absent optional column reads as "not there", a null number as 0.
#pragma once

#include <string>
#include <string_view>

#include "db/DataSet.h"
#include "runtime/Exceptions.h"

namespace dz {

class TColumn {
 public:
  TColumn(TDataSet& table, std::string_view name) : field_(table.FindField(name)) {}

  bool Exists() const { return field_ != nullptr; }
  bool IsNull() const { return field_ == nullptr || field_->IsNull(); }
  double Float() const { return IsNull() ? 0.0 : field_->AsFloat(); }
  int Int() const { return IsNull() ? 0 : field_->AsInteger(); }
  std::string Text() const { return field_ == nullptr ? std::string() : field_->AsString(); }

 private:
  TField* field_;
};

// Runs `each()` on every row of `table` from its first.
template <class Each>
void ForEachRow(TDataSet& table, Each&& each) {
  for (table.First(); !table.Eof(); table.Next()) each();
}

// Runs `step()`; a failure is raised again with `context` in front (" -> ") and the class tag.
template <class Step>
void InContext(std::string_view context, Step&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    WrapException(context, e, true);
  }
}

}  // namespace dz
