// Scoped use of the data module's shared datasets: whatever a report opens is closed again on
// every path, so the next report finds the shared queries and tables closed.
#pragma once

#include <initializer_list>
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

}  // namespace dz
