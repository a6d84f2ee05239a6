/*
 * Overwrites a query's SQL lines in place with the given lines, blanking the rest, so the line
 * count stays unchanged.
 */
#include "reports/period/StatementQuery.h"

#include "db/Query.h"

namespace dz {

void SetStatementSql(TQuery& query, std::initializer_list<std::string_view> lines) {
  TSqlLines& sql = query.SQL();
  auto line = lines.begin();
  for (int i = 0; i < sql.Count(); ++i) sql.Set(i, line != lines.end() ? *line++ : std::string_view());
}

}  // namespace dz
