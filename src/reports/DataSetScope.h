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

// A filter on a shared dataset for the length of a scope: set and applied at construction,
// removed again on every path, so the next report reads the dataset unfiltered.
class TFilterScope {
 public:
  TFilterScope(TDataSet& dataSet, std::string_view filter) : dataSet_(dataSet) {
    dataSet_.SetFilter(filter);
    dataSet_.SetFiltered(true);
  }
  ~TFilterScope() {
    try {
      dataSet_.SetFiltered(false);
      dataSet_.SetFilter("");
    } catch (...) {
      // Reopening an open dataset unfiltered failed: it is closed with its own scope anyway.
    }
  }
  TFilterScope(const TFilterScope&) = delete;
  TFilterScope& operator=(const TFilterScope&) = delete;

 private:
  TDataSet& dataSet_;
};

}  // namespace dz
