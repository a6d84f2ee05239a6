// The grade matrix of the statement and contract reports: one column block per fuel grade sold
// under the payment codes of the report, and a last block that totals them ("ИТОГО").
#pragma once

#include <string>
#include <vector>

namespace dz {

class TQuery;
class TReportFrame;
struct TReportPeriod;

// The grades sold under `codes` in the period (by name), then "ИТОГО"; only "ИТОГО" without
// codes. Runs on the data module's statement query.
std::vector<std::string> GradeColumns(TQuery& query, const TReportPeriod& period, const std::vector<int>& codes);

// The column headings: GSM1, GSM2, ... into the form, the list GSM into the template.
void SetGradeColumnNames(TReportFrame& frame, const std::vector<std::string>& columns);

}  // namespace dz
