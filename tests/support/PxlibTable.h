// Reading a Paradox table back through pxlib, an implementation of the format independent of
// ours, to check the tables the generator writes.
//
// Two limits of the pxlib on the build machines shape what is read through it:
//   - opening a .MB file (PX_set_blob_file) aborts with a smashed stack, also on files pxlib
//     itself wrote; memo and blob data kept in the record come from pxlib, data in the .MB
//     file are read here from the record's leader, as the format lays them out;
//   - it takes a block's addDataSize as unsigned, so a table with an empty data block
//     (addDataSize = -recordSize) reads as thousands of records; such tables are checked
//     byte by byte instead (RawBlocks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dz::test {

struct PxlibField {
  std::string name;  // UTF-8
  int type = 0;      // the Paradox type code
  int bytes = 0;
};

// Where a record lies, as pxlib sees it.
struct PxlibBlock {
  int number = 0;  // 1-based
  int prev = 0, next = 0;
  int records = 0;
};

// Header values pxlib reads.
struct PxlibHeader {
  int fileType = -1;
  int keyFields = -1;
  int codePage = -1;
  int blockKb = -1;
  int autoInc = -1;
  int fileBlocks = -1, firstBlock = -1, lastBlock = -1;
  int recordSize = -1;
};

class PxlibTable {
 public:
  // Opens <nativeBase>.DB; fails the test (records() is 0) when pxlib cannot.
  explicit PxlibTable(const std::string& nativeBase);
  ~PxlibTable();
  PxlibTable(const PxlibTable&) = delete;
  PxlibTable& operator=(const PxlibTable&) = delete;

  bool ok() const { return doc_ != nullptr; }
  int records() const;
  const std::vector<PxlibField>& fields() const { return fields_; }
  PxlibHeader header() const;
  // The warnings and errors pxlib reported, one a line.
  const std::string& messages() const { return messages_; }

  // One value as text: "NULL" for a blank; text (UTF-8) as it is; integers in decimal;
  // numbers with 17 significant digits; Logical "true"/"false"; Date "YYYY-MM-DD";
  // Timestamp "YYYY-MM-DD HH:MM:SS.mmm"; memo and blob data as their bytes (memos in UTF-8).
  std::string Cell(int record, int field);
  PxlibBlock Block(int record);

 private:
  std::string Record(int record, PxlibBlock* block);
  std::string BlobFromFile(const std::string& leader) const;

  void* doc_ = nullptr;  // pxdoc_t
  std::string base_;
  std::vector<PxlibField> fields_;
  std::string messages_;
};

// The data blocks of <nativeBase>.DB read byte by byte in file order: next, previous and
// addDataSize of each.
struct RawBlock {
  int next = 0, prev = 0, addDataSize = 0;
};
std::vector<RawBlock> RawBlocks(const std::string& nativeBase);

}  // namespace dz::test
