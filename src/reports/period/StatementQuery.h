// The statement reports' queries on the data module's VedQuery: a builder writes the first
// nine of its lines and leaves the others empty; the period bounds, names and statement codes
// are parameters of those lines.
#pragma once

#include <initializer_list>
#include <string_view>

namespace dz {

class TQuery;

// The period condition of every statement query: both bounds exclusive, bound by BindPeriod.
inline constexpr std::string_view kStatementPeriod = "where (:pBegin < Data) and (Data < :pEnd)";

// Replaces the SQL of `query` by `lines` (at most its line count), every other line empty.
void SetStatementSql(TQuery& query, std::initializer_list<std::string_view> lines);

}  // namespace dz
