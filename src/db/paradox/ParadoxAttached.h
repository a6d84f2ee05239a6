// The Paradox tables attached to the SQLite connections of the process, by connection and name,
// for the work that reads a table beside SQL (the stored-value check). The module registers
// each virtual table while SQLite keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldTypes.h"

struct sqlite3;

namespace dz::paradox {

class TParadoxTable;
struct KeptVerdicts;

struct AttachedTable {
  TParadoxTable* table;
  const std::vector<TFieldType>* types;  // the declared type of each field's column
  KeptVerdicts* verdicts;                // what the stored-value check found in it
};

// The table that SQL names `name` (without regard to case) on `connection`, or nullopt. Valid
// while the connection keeps the table; for the thread that uses the connection.
std::optional<AttachedTable> FindAttachedTable(sqlite3* connection, std::string_view name);

// For the module: `table` serves SQL's table `name` on `connection` until it is unregistered.
void RegisterAttachedTable(sqlite3* connection, std::string name, TParadoxTable& table,
                           const std::vector<TFieldType>& types, KeptVerdicts& verdicts);
void UnregisterAttachedTable(const TParadoxTable& table);

}  // namespace dz::paradox
