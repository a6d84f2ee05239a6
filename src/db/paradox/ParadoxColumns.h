// The columns of a Paradox table as SQL sees them: their declared types (the library's schemas
// where they know the table, the Paradox field types elsewhere) and each field's value as the
// virtual table hands it to SQL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldTypes.h"
#include "db/paradox/ParadoxFormat.h"

namespace dz::paradox {

class TParadoxTable;

// The SQL declarations of the fields of `header` for table `tableName`, in field order.
std::vector<std::string> ColumnDeclarations(const Header& header, std::string_view tableName);

// The value of `field` of `record` as SQL receives it in a column declared `type`: memo and blob
// data read from the .MB file (a memo as CP1251 text), a whole number of an integral column as
// an Integer, a number of a text column as its digits. Date-times stay DateTime (SQL receives
// their ISO text). `position` is the record's 1-based position, for messages. Throws
// EDatabaseError for memo or blob data that cannot be read.
Value SqlValue(TParadoxTable& table, const Field& field, TFieldType type, std::string_view record,
               std::int64_t position);

}  // namespace dz::paradox
