#include "db/StatementTrace.h"

#include <sqlite3.h>

#include <memory>
#include <utility>

namespace dz {
namespace {

TStatementObserver& Observer() {
  static TStatementObserver observer;
  return observer;
}

struct SqliteFree {
  void operator()(char* text) const noexcept { sqlite3_free(text); }
};

}  // namespace

void SetStatementObserver(TStatementObserver observer) { Observer() = std::move(observer); }

void ObserveStatement(sqlite3_stmt* statement) {
  const TStatementObserver& observer = Observer();
  if (!observer) return;
  const std::unique_ptr<char, SqliteFree> sql(sqlite3_expanded_sql(statement));
  // A statement too long to expand (past SQLite's length limit) or out of memory is handed
  // over as it was prepared.
  observer(sql != nullptr ? std::string_view(sql.get()) : std::string_view(sqlite3_sql(statement)));
}

}  // namespace dz
