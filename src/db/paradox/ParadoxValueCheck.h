// The stored-value check (db/StoredValues.h) of a Paradox table, made in one reading of the
// table instead of SQL scans per statement: for each column of a number, Boolean or date-time
// type, the first record whose value SQL could not read as that type; and the key held by more
// than one record. The verdicts are kept with the table's stamp for as long as the connection
// keeps the table: a statement reading other columns of an unchanged table reads it no more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/FieldTypes.h"

namespace dz::paradox {

class TParadoxTable;

struct ColumnVerdict {
  std::int64_t firstMissing = 0;     // the first record (1-based) holding NULL, 0 for none
  std::int64_t firstUnreadable = 0;  // the first record holding another unreadable value, 0 for none
  std::string reason;                // why that value is unreadable, as UnreadableValue words it
};

// Whether the first keyLength fields hold a key more than one record holds, decided from the
// order of a keyed table's chain: its records come in key order, so equal keys are neighbours.
struct KeyVerdict {
  // False when the chain cannot decide it: the fields are not whole numbers of a keyed table's
  // key (the SQL check then decides).
  bool decided = false;
  std::int64_t outOfOrder = 0;          // the first record whose key is smaller than the one before, 0 for none
  std::vector<std::int64_t> duplicate;  // the smallest key held more than once; empty for none
  std::int64_t holders = 0;             // how many records hold it
};

struct TableVerdicts {
  std::vector<ColumnVerdict> columns;  // one per field
  KeyVerdict key;
};

// Verdicts as made at a stamp of the table.
struct KeptVerdicts {
  std::string stamp;
  int keyLength = -1;
  TableVerdicts verdicts;
};

// The verdicts of `table`, whose columns SQL declares `types` (one per field; a column of
// another type than number, Boolean or date-time gets an empty verdict), with the key check
// over its first `keyLength` fields (0 for none). Reads the table unless `kept` holds verdicts
// made at its current stamp, and keeps what it read there. Throws EDatabaseError as a scan of
// the table does.
const TableVerdicts& Verdicts(TParadoxTable& table, const std::vector<TFieldType>& types, int keyLength,
                              KeptVerdicts& kept);

}  // namespace dz::paradox
