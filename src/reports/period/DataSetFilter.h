// A filter on one of the data module's shared datasets for the length of a report: the next
// report finds the dataset closed and unfiltered, also when this one failed.
#pragma once

#include "db/DataSet.h"

namespace dz {

class TDataSetFilter {
 public:
  explicit TDataSetFilter(TDataSet& dataSet) : dataSet_(dataSet) {}
  // Closes the dataset first, so that removing the filter does not run its query again.
  ~TDataSetFilter() {
    dataSet_.Close();
    try {
      dataSet_.SetFiltered(false);
      dataSet_.SetFilter("");
    } catch (...) {  // a closed dataset has nothing to reopen; nothing else can fail here
    }
  }
  TDataSetFilter(const TDataSetFilter&) = delete;
  TDataSetFilter& operator=(const TDataSetFilter&) = delete;

  // Filters the dataset (reopening it on its first row when it is open).
  void Apply(std::string_view text) {
    dataSet_.SetFilter(text);
    dataSet_.SetFiltered(true);
  }

 private:
  TDataSet& dataSet_;
};

}  // namespace dz
