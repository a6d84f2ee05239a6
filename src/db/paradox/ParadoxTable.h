// One Paradox table file read in place: its header, its records in the order of the block
// chain, and the memo and blob data of its .MB file.
//
// The station's host writes the table while reports read it, so a scan reads each block in one
// piece and compares the header before and after: a table that changed under a scan, or whose
// blocks do not add up, fails with EDatabaseError naming the file, never with a torn record.
// A scan reads a run of adjacent blocks at a time (a chain mostly runs through the file in order),
// so it holds at most kReadAheadBytes of the table, whatever the table's size.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/paradox/ParadoxFormat.h"
#include "platform/ReadOnlyFile.h"

namespace dz::paradox {

// The most a scan reads in one piece: adjacent blocks of the chain come from one read.
inline constexpr std::size_t kReadAheadBytes = 64 * 1024;

// How many scans found a table changed by another program since the process started. A caller
// that compares it before and after a piece of work knows whether the work read a table that
// was being written, and may do it again.
std::uint64_t ChangedScans();

class TParadoxTable {
 public:
  // Opens the table file `path` (library path, "....DB") and reads its header. The .MB file
  // beside it is opened when a memo or blob needs it. Throws EDatabaseError naming the file.
  explicit TParadoxTable(std::string path);
  ~TParadoxTable();
  TParadoxTable(const TParadoxTable&) = delete;
  TParadoxTable& operator=(const TParadoxTable&) = delete;

  const Header& header() const { return header_; }
  // The file's library path, for messages.
  const std::string& Path() const { return file_->Path(); }
  // What a writer changes whenever it changes the table: the fixed part of the header and the
  // file's size. Equal stamps taken before and after a read mean the read saw one version.
  std::string Stamp() const;

  // The data of a memo or blob field whose value points into the .MB file. `record` is the
  // record's 1-based position, for messages. Throws EDatabaseError naming the file.
  std::string ReadBlob(const Field& field, const Value& pointer, std::int64_t record);

  // A cursor over the records in chain order. The table must outlive it.
  class Scan {
   public:
    // Starts a scan: reads the header again, and fails when the fields differ from those the
    // table was opened with (the table was restructured).
    explicit Scan(TParadoxTable& table);
    // Moves to the next record; false at the end, after checking that the table did not
    // change during the scan.
    bool Next();
    // The current record's bytes (valid until Next) and its 1-based position.
    std::string_view Record() const;
    std::int64_t Position() const { return position_; }
    // The table's stamp when the scan started; once Next has returned false, the scan read
    // the table as that stamp describes it.
    const std::string& StartStamp() const { return stamp_; }
    // Checks that the header is as it was when the scan started.
    void CheckUnchanged();

    // Whether the current record is the first of its block; the block's last record; and
    // moving to that last record, past the others (for a caller that knows from the last one
    // that it needs none of them).
    bool FirstOfBlock() const { return indexInBlock_ == 0; }
    std::string_view LastOfBlock() const;
    void SkipBlock();

   private:
    bool LoadBlock(int number);
    std::string_view RecordAt(int index) const;
    [[noreturn]] void Fail(const std::string& reason);

    TParadoxTable& table_;
    std::string stamp_;
    Header header_;
    std::vector<bool> visited_;
    // Blocks chunkFirst_ .. chunkFirst_ + chunkBlocks_ - 1 as read in one piece; block_ is the
    // current block within it.
    std::string chunk_;
    int chunkFirst_ = 0;
    int chunkBlocks_ = 0;
    std::string_view block_;
    int nextBlock_ = 0;
    int recordsInBlock_ = 0;
    int indexInBlock_ = -1;
    std::int64_t position_ = 0;
    bool done_ = false;
  };

 private:
  std::string ReadHeaderBytes() const;
  TReadOnlyFile& BlobFile();

  std::unique_ptr<TReadOnlyFile> file_;
  std::unique_ptr<TReadOnlyFile> blobFile_;
  Header header_;
};

}  // namespace dz::paradox
