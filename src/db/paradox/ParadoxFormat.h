// The layout of a Paradox table file (.DB), levels 3.0 to 7.0: the header with its field
// descriptors, the data blocks and the encoding of each field type. Pure functions over bytes;
// reading files is ParadoxTable's job.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dz::paradox {

// Field type codes of the field descriptors.
enum class FieldCode : std::uint8_t {
  Alpha = 0x01,
  Date = 0x02,
  Short = 0x03,
  Long = 0x04,
  Currency = 0x05,
  Number = 0x06,
  Logical = 0x09,
  Memo = 0x0C,
  Blob = 0x0D,
  FormattedMemo = 0x0E,
  Ole = 0x0F,
  Graphic = 0x10,
  Time = 0x14,
  Timestamp = 0x15,
  AutoIncrement = 0x16,
  Bcd = 0x17,
  Bytes = 0x18,
};

// A BCD field takes this many bytes whatever its descriptor says; the descriptor's size is the
// count of digits after the decimal point.
inline constexpr int kBcdBytes = 17;
// A memo or blob field ends with this many bytes locating the data in the .MB file.
inline constexpr int kBlobPointerBytes = 10;
// Each data block starts with the next and previous block numbers and the last record's offset.
inline constexpr int kBlockHeaderBytes = 6;
// The fixed part of the header that a writer changes as it adds records and blocks; a reader
// compares it before and after a scan.
inline constexpr int kHeaderStampBytes = 0x78;

struct Field {
  std::string name;  // CP1251
  FieldCode code;
  int descriptorSize;  // as the descriptor gives it (digits after the point for BCD)
  int size;            // bytes in the record
  int offset;          // from the start of the record
};

struct Header {
  int recordSize = 0;
  int headerSize = 0;
  int fileType = 0;   // 0 keyed table, 2 table without key
  int blockSize = 0;  // bytes
  std::uint32_t recordCount = 0;
  int fileBlocks = 0;  // blocks the file holds
  int firstBlock = 0;  // first block of the chain, 0 when the table is empty
  int lastBlock = 0;
  int versionId = 0;  // 3 (3.0) ... 12 (7.x)
  int keyFields = 0;  // the first keyFields fields make up the primary key
  int codePage = 0;   // the DOS code page number (1251, 866, ...), 0 when not recorded
  int sortOrder = 0;
  std::vector<Field> fields;
};

// Reads the header from the first bytes of a table file (at least its headerSize, or the whole
// file when shorter). `fileName` is used in messages only. Throws EDatabaseError naming the file
// for a file that is not a Paradox table, an unknown version or field type, an encrypted
// table, or descriptors that do not fit the record.
Header ParseHeader(std::string_view bytes, std::string_view fileName);

// The version of a header as Paradox names it ("7.x"), for messages.
std::string VersionName(int versionId);

// The count of records in a data block from its header, or -1 when the last-record offset does
// not fit the block (a damaged or half-written block).
int RecordsInBlock(std::string_view block, int recordSize, int blockSize);

// Reading the blocks' little-endian numbers.
std::uint16_t ReadU16(std::string_view bytes, std::size_t at);
std::uint32_t ReadU32(std::string_view bytes, std::size_t at);

// A decoded field value. Text is CP1251; dates and times are TDateTime (days since 1899-12-30).
struct Value {
  enum class Kind { Null, Integer, Float, Boolean, Text, DateTime, Blob, BlobRef } kind = Kind::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;  // Text, Blob; for BlobRef the leader's bytes
  // BlobRef: the data lives in the .MB file.
  std::uint32_t blobOffset = 0;
  std::uint32_t blobLength = 0;
};

// Decodes one field of a record (`bytes` is the field's own bytes). Text fields are converted
// from `codePage` to CP1251. A blank field is Null.
Value DecodeField(const Field& field, std::string_view bytes, int codePage);

// The days between 0001-01-01 (day 1 of Paradox dates and timestamps) and 1899-12-30.
inline constexpr double kDaysToDelphiEpoch = 693594;

// Text of a table in `codePage` as CP1251 (866 is converted; 1251 and unknown pages are taken
// as they are).
std::string TextToCp1251(std::string_view text, int codePage);

}  // namespace dz::paradox
