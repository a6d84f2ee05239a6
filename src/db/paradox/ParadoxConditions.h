// Conditions of a query that a scan of a Paradox table tests on each record before SQLite sees
// it: most records of a large table fail the query's equality or range condition, and skipping
// them in the scan saves making their values. The test only ever skips records the condition
// excludes; SQLite still checks every record it is given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/paradox/ParadoxFormat.h"

struct sqlite3_value;

namespace dz::paradox {

enum class Comparison { Equal, Less, LessOrEqual, Greater, GreaterOrEqual };

struct Condition {
  int field = 0;
  Comparison comparison = Comparison::Equal;
  double number = 0;  // numbers, and date-times as TDateTime
  std::string text;   // Alpha fields, CP1251
};

// The comparison of an SQLite index constraint operator that a field of this type can test,
// or nullopt.
std::optional<Comparison> TestableComparison(FieldCode code, unsigned char sqliteOperator);

// The condition "field <comparison> value", or nullopt when the value's type could make SQLite
// compare otherwise than the scan would (the scan then tests nothing for it).
std::optional<Condition> MakeCondition(const Field& field, int index, Comparison comparison, sqlite3_value* value);

// False only when the record cannot satisfy every condition.
bool MayMatch(const std::vector<Condition>& conditions, const Header& header, std::string_view record);

// Where a record stands against the conditions on the table's first field, in a table whose
// records come in the order of that field's values: Below when it and every record before it
// fail a condition, Above when it and every record after it do, else Within.
enum class KeyPlace { Below, Within, Above };
KeyPlace PlaceOfKey(const std::vector<Condition>& conditions, const Header& header, std::string_view record);

}  // namespace dz::paradox
