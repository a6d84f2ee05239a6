// Scoped use of the data module's shared datasets: whatever a report opens is closed again on
// every path, so the next report finds the shared queries and tables closed.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "db/DataSet.h"

namespace dz {

class TDataSetScope {
 public:
  // Closes `dataSets` when the scope ends (each may be open or not by then).
  TDataSetScope(std::initializer_list<TDataSet*> dataSets) : dataSets_(dataSets) {}
  ~TDataSetScope() {
    for (TDataSet* dataSet : dataSets_) dataSet->Close();
  }
  TDataSetScope(const TDataSetScope&) = delete;
  TDataSetScope& operator=(const TDataSetScope&) = delete;

  // Opens `dataSet` and closes it with the scope.
  template <class DataSet>
  DataSet& Open(DataSet& dataSet) {
    dataSets_.push_back(&dataSet);
    dataSet.Open();
    return dataSet;
  }

 private:
  std::vector<TDataSet*> dataSets_;
};

// A filter on a shared dataset for the length of a scope, removed again on every path: the
// dataset is closed first, so that removing the filter does not read it again, and the next
// report finds it closed and unfiltered, also when this one failed.
class TFilterScope {
 public:
  explicit TFilterScope(TDataSet& dataSet) : dataSet_(dataSet) {}
  TFilterScope(TDataSet& dataSet, std::string_view filter) : dataSet_(dataSet) { Apply(filter); }
  ~TFilterScope() {
    dataSet_.Close();
    try {
      dataSet_.SetFiltered(false);
      dataSet_.SetFilter("");
    } catch (...) {  // a closed dataset has nothing to reopen; nothing else can fail here
    }
  }
  TFilterScope(const TFilterScope&) = delete;
  TFilterScope& operator=(const TFilterScope&) = delete;

  // Filters the dataset (reopening it on its first row when it is open).
  void Apply(std::string_view filter) {
    dataSet_.SetFilter(filter);
    dataSet_.SetFiltered(true);
  }

 private:
  TDataSet& dataSet_;
};

}  // namespace dz
