// Writing Paradox 7 tables, as the station's host keeps its database: a table file <Name>.DB
// and, when the table has memo or blob fields, their data in <Name>.MB. Code page 1251.
//
// What is written:
//   - the header (2048 bytes, more for a table of many fields) with the field descriptors,
//     the table and field names and the "ancyrr" (Pdox ANSI Cyrillic) sort order;
//   - the data blocks of 1 to 32 KB, linked in one chain in file order (block n follows n - 1);
//   - field values big-endian with the sign bit inverted, so that a blank (NULL) value is all
//     zero bytes and the bytes of the values sort as the values do;
//   - memo and blob data that fit in the record's inline part stay there; longer data go to
//     a block of their own in the .MB file, one block per value.
// No index files (.PX, .Xnn) are written: a keyed table holds its records sorted by the key,
// as Paradox keeps them, and a reader that wants the index builds it itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldTypes.h"
#include "db/paradox/ParadoxFormat.h"

namespace dz::gen {

// The field types, by the codes the library's reader knows them by (the writer writes Alpha,
// Date, Short, Long, Currency, Number, Logical, Memo, Blob, Timestamp and AutoIncrement).
using PxType = paradox::FieldCode;

// The bytes a memo or blob field keeps in the record beyond its inline data: the offset of
// the data in the .MB file, its length and a modification number.
inline constexpr int kPxBlobLeaderBytes = 10;

struct PxField {
  std::string name;  // UTF-8, 1..25 characters
  PxType type = PxType::Alpha;
  // Alpha: characters, 1..255. Memo and Blob: bytes in the record, 11..250, the last 10 of
  // them the leader and the others the first bytes of the data. Other types: 0 (their own
  // size).
  int size = 0;
};

// The bytes a field takes in the record.
int PxFieldBytes(const PxField& field);

struct PxTableOptions {
  int blockKb = 2;    // data block size, 1..32 KB
  int keyFields = 0;  // the first `keyFields` fields are the primary key (0: not keyed)
  // Records of each data block in chain order, for tests of readers: 0 leaves a block empty,
  // and a block never takes more than fit. Rows left after the list fill full blocks.
  std::vector<int> blockRecords;
};

// Values as the generator's writers take them (db/FieldTypes.h), text in UTF-8:
//   Alpha, Memo: text; Blob: DbBlob or text (bytes as they are);
//   Short, Long, AutoInc: an integer within the type's range (Short ±32767, Long
//   ±2147483647: the lowest value of each would read as blank);
//   Number, Currency: a finite double, or an integer a double holds exactly;
//   Logical: bool, or the integer 0 or 1;
//   Date: DbDateTime without a time of day; Timestamp: DbDateTime (kept to the millisecond);
//   any type: std::monostate for NULL, written blank.
using PxRow = std::vector<DbValue>;

// Writes `<directory><name>.DB` (library paths), and `<name>.MB` when a value needs it,
// replacing the files; a stale `<name>.MB` is removed. A keyed table's rows are written
// sorted by their key. Throws EConvertError naming the table, the column and the row
// (1-based, in the order given) for a value that does not fit its field, a duplicate key or a
// bad definition, before anything is written; file errors are what WriteFileBytes throws.
void WriteParadoxTable(std::string_view directory, std::string_view name, const std::vector<PxField>& fields,
                       const std::vector<PxRow>& rows, const PxTableOptions& options = {});

}  // namespace dz::gen
