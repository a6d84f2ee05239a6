/*
 * Builds the grade column list of the statement and contract reports and writes it into the
 * report. GradeColumns runs on the caller's query: it selects the distinct GSMName values of
 * LogTran that match the period and payment codes, and appends the total column.
 * SetGradeColumnNames then takes that list, so GradeColumns must run first.
 */
#include "reports/period/GradeMatrix.h"

#include "db/Query.h"
#include "reports/IndexedField.h"
#include "reports/PaymentSelection.h"
#include "reports/ReportFrame.h"
#include "reports/ReportPeriod.h"
#include "reports/period/StatementQuery.h"
#include "runtime/Cp1251.h"

namespace dz {

std::vector<std::string> GradeColumns(TQuery& query, const TReportPeriod& period, const std::vector<int>& codes) {
  std::vector<std::string> columns;
  if (!codes.empty()) {
    const std::string condition = PaymentCondition("a.VidOpl", codes);
    SetStatementSql(query, {"select GSMName", "from LogTran a", "", kStatementPeriod, condition, "",
                            "GROUP BY A.GSMName", "ORDER BY a.GSMName", ""});
    BindPeriod(query, period);
    BindPaymentCodes(query, codes);
    query.Open();
    // The grade field is looked up once before the loop, and the reference is used on every row
    // while the query stays open.
    for (TField& grade = query.FieldByName("GSMName"); !query.Eof(); query.Next()) columns.push_back(grade.AsString());
    // Closing the query leaves the shared statement query closed for whichever caller uses it
    // next.
    query.Close();
  }
  // The total column is always last, so with n grades it has index n.
  columns.emplace_back("ИТОГО"_cp);
  return columns;
}

void SetGradeColumnNames(TReportFrame& frame, const std::vector<std::string>& columns) {
  // Form field names are numbered from 1. With two grades they are GSM1 and GSM2, and GSM3 holds
  // "ИТОГО".
  for (std::size_t k = 0; k < columns.size(); ++k) frame.SetFormText(IndexedField("GSM", k + 1), columns[k]);
  frame.SetHtmlTextList("GSM", columns);
}

}  // namespace dz
