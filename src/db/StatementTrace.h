// The statements the datasets run, for a test that compares them with the SQL it expects: an
// observer receives each statement as it starts, with its bound values written in. Nothing
// observes by default, and then a statement costs one test of an empty function.
#pragma once

#include <functional>
#include <string_view>

struct sqlite3_stmt;

namespace dz {

// Receives the statement's SQL (UTF-8) with every parameter replaced by its bound value, as
// SQLite's sqlite3_expanded_sql writes it.
using TStatementObserver = std::function<void(std::string_view sql)>;

// Installs `observer` for every statement run from now on; an empty one removes it. Not
// synchronised: install it before the reports run, on their thread.
void SetStatementObserver(TStatementObserver observer);

// Hands `statement`, bound and about to run, to the observer when one is installed.
void ObserveStatement(sqlite3_stmt* statement);

}  // namespace dz
