// Paradox fixture tables written by pxlib, an implementation of the format independent of the
// library's reader, so that a test states what a table holds and checks what the reader gives.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace dz::test {

// A field: its Paradox type code (0x01 Alpha ... 0x18 Bytes, as in the format notes) and size;
// for BCD the size is the count of decimals, for memos and blobs it includes the 10-byte pointer.
struct PxField {
  std::string name;
  int type;
  int size;
};

// A cell: blank, a whole number (Short, Long, Autoincrement, Logical 0/1, Date as Paradox's day
// number, Time as milliseconds), a double (Number, Currency, Timestamp as milliseconds) or text
// (CP1251 for Alpha and Memo, bytes for blobs, a decimal for BCD).
using PxValue = std::variant<std::monostate, long long, double, std::string>;

// pxlib chooses the block size itself, from the record size.
struct PxOptions {
  int keyFields = 0;               // > 0: a keyed table whose first keyFields fields are the key
  int codePage = 1251;             // the table's code page; Alpha and Memo text is given in CP1251
  std::string password;            // non-empty: an encrypted table
  std::vector<int> deleteRecords;  // 0-based positions removed after writing

  PxOptions& Key(int fields) { return keyFields = fields, *this; }
  PxOptions& CodePage(int page) { return codePage = page, *this; }
  PxOptions& Password(std::string text) { return password = std::move(text), *this; }
  PxOptions& Delete(std::vector<int> positions) { return deleteRecords = std::move(positions), *this; }
};

// Writes the table file `nativePath` ("....DB"), and the .MB file beside it when a field is a
// memo or blob. Fails the calling test (an assertion) when pxlib refuses.
void WritePxTable(const std::string& nativePath, const std::vector<PxField>& fields,
                  const std::vector<std::vector<PxValue>>& rows, const PxOptions& options = {});

}  // namespace dz::test
