// A SQLite database written as Paradox tables, as a station's host keeps them: every table of
// a directory's "data.sqlite" becomes <Table>.DB (and <Table>.MB for memos and blobs) in the
// same directory, typed by the column's declared type. The library's reader maps the Paradox
// types back to the same declarations.
#pragma once

#include <string_view>

#include "ParadoxWriter.h"

namespace dz::gen {

// The field a column of declared SQLite type `declaredType` becomes (case does not matter):
//   INTEGER, INT -> Long; SMALLINT -> Short; REAL, FLOAT, DOUBLE, NUMERIC, DECIMAL, BIGINT ->
//   Number; CURRENCY, MONEY -> Currency; BOOLEAN -> Logical; DATETIME, TIMESTAMP -> Timestamp;
//   DATE -> Date; VARCHAR(n), CHAR(n) -> Alpha(n) for n <= 255, Memo beyond; TEXT (any text
//   without a size) -> Memo; BLOB -> Blob.
// Throws EConvertError naming the column for an empty or unknown declaration.
PxField ParadoxFieldOf(std::string_view column, std::string_view declaredType);

// The record bytes of the memo and blob fields of converted tables: the leader and 40 bytes
// of inline data, so that short texts stay in the record.
inline constexpr int kConvertedBlobFieldBytes = kPxBlobLeaderBytes + 40;

// Writes every table of the SQLite database of library directory `directory` as Paradox
// tables there (blocks of `blockKb` KB), then deletes "data.sqlite". A table with a primary
// key is written keyed, its key fields first, its records sorted by the key; the others in
// the order `SELECT *` gives. Paradox tables already in the directory (*.DB, *.MB) are
// replaced or removed first, so none is left that the database lacks. Throws EDatabaseError
// when the database cannot be read and EConvertError naming table, column and row for a
// value that does not fit its field; "data.sqlite" stays then.
void ConvertToParadox(std::string_view directory, int blockKb = 2);

}  // namespace dz::gen
