#include "db/paradox/ParadoxTable.h"

#include <algorithm>
#include <atomic>

#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz::paradox {
namespace {

std::atomic<std::uint64_t> changedScans{0};

// The .MB file's blocks are counted in units of 4 KB; a sub-allocated block holds up to 64 small
// blobs behind a table of 5-byte entries that starts after a 12-byte block header.
constexpr long long kBlobChunk = 4096;
constexpr int kSingleBlobBlock = 2;
constexpr int kSubAllocatedBlock = 3;
constexpr std::uint32_t kSingleBlobIndex = 0xFF;
constexpr int kSubAllocatedEntries = 64;
constexpr int kSubAllocatedTableAt = 12;
constexpr int kSubAllocatedEntryBytes = 5;
constexpr int kSubAllocationUnit = 16;

std::string Describe(const std::string& path) { return "Paradox table \"" + path + "\""; }

[[noreturn]] void Damaged(const std::string& path, const std::string& reason) {
  throw EDatabaseError(Describe(path) + " cannot be read: " + reason);
}

std::string BlobFilePath(const std::string& tablePath) {
  const std::size_t dot = tablePath.rfind('.');
  const std::size_t slash = tablePath.find_last_of("\\/");
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? tablePath.substr(0, dot) : tablePath) + ".MB";
}

// The same fields and key: scans of a keyed table rely on its key order.
bool SameFields(const Header& a, const Header& b) {
  if (a.recordSize != b.recordSize || a.fields.size() != b.fields.size() || a.codePage != b.codePage ||
      a.fileType != b.fileType || a.keyFields != b.keyFields)
    return false;
  for (std::size_t i = 0; i < a.fields.size(); ++i)
    if (a.fields[i].name != b.fields[i].name || a.fields[i].code != b.fields[i].code ||
        a.fields[i].size != b.fields[i].size)
      return false;
  return true;
}

std::string ReadExactly(const TReadOnlyFile& file, long long offset, std::size_t count) {
  std::string bytes(count, '\0');
  bytes.resize(file.ReadAt(offset, bytes.data(), count));
  return bytes;
}

}  // namespace

std::uint64_t ChangedScans() { return changedScans.load(); }

TParadoxTable::TParadoxTable(std::string path) {
  try {
    file_ = TReadOnlyFile::Open(path);
  } catch (const std::exception& e) {
    throw EDatabaseError(Describe(path) + " cannot be opened: " + e.what());
  }
  header_ = ParseHeader(ReadHeaderBytes(), path);
}

TParadoxTable::~TParadoxTable() = default;

std::string TParadoxTable::ReadHeaderBytes() const {
  const std::string fixed = ReadExactly(*file_, 0, kHeaderStampBytes);
  if (fixed.size() < static_cast<std::size_t>(kHeaderStampBytes))
    Damaged(Path(), "the file is too short for a table header");
  const std::size_t headerSize = std::max<std::size_t>(ReadU16(fixed, 2), kHeaderStampBytes);
  return ReadExactly(*file_, 0, headerSize);
}

std::string TParadoxTable::Stamp() const {
  std::string stamp = ReadExactly(*file_, 0, kHeaderStampBytes);
  // A block appended without a header update yet still shows in the size.
  stamp += std::to_string(file_->Size());
  return stamp;
}

TReadOnlyFile& TParadoxTable::BlobFile() {
  if (!blobFile_) {
    const std::string path = BlobFilePath(Path());
    try {
      blobFile_ = TReadOnlyFile::Open(path);
    } catch (const std::exception& e) {
      Damaged(Path(), "its memo and blob file is missing or unreadable: " + std::string(e.what()));
    }
  }
  return *blobFile_;
}

std::string TParadoxTable::ReadBlob(const Field& field, const Value& pointer, std::int64_t record) {
  TReadOnlyFile& mb = BlobFile();
  const auto fail = [&](const std::string& reason) {
    Damaged(Path(), "the data of field \"" + field.name + "\" in record " + std::to_string(record) + " " + reason +
                        " \"" + mb.Path() + "\"");
  };
  const long long size = mb.Size();
  const std::uint32_t index = pointer.blobOffset & 0xFF;
  const long long base = pointer.blobOffset & ~std::uint32_t{0xFF};
  if (index == kSingleBlobIndex) {
    const std::string head = ReadExactly(mb, base, 9);
    if (head.size() < 9 || head[0] != kSingleBlobBlock) fail("points to no blob block of");
    const std::uint32_t length = ReadU32(head, 3);
    if (length != pointer.blobLength) fail("has another length than its block in");
    if (base + 9 + static_cast<long long>(length) > size) fail("runs past the end of");
    std::string data = ReadExactly(mb, base + 9, length);
    if (data.size() != length) fail("runs past the end of");
    return data;
  }
  if (index >= kSubAllocatedEntries) fail("points to no blob entry of");
  // A writer may leave the file's last block short of its 4 KB: what it holds is bounds enough.
  const std::string block = ReadExactly(mb, base, kBlobChunk);
  const std::size_t tableEnd = kSubAllocatedTableAt + kSubAllocatedEntryBytes * kSubAllocatedEntries;
  if (block.size() < tableEnd || block[0] != kSubAllocatedBlock) fail("points to no blob block of");
  const std::size_t entry = kSubAllocatedTableAt + kSubAllocatedEntryBytes * static_cast<std::size_t>(index);
  const int start = static_cast<std::uint8_t>(block[entry]) * kSubAllocationUnit;
  const int chunks = static_cast<std::uint8_t>(block[entry + 1]);
  const int inLastChunk = static_cast<std::uint8_t>(block[entry + 4]);
  if (start == 0 || chunks == 0 || inLastChunk == 0 || inLastChunk > kSubAllocationUnit)
    fail("points to a deleted entry of");
  const int length = (chunks - 1) * kSubAllocationUnit + inLastChunk;
  if (static_cast<std::uint32_t>(length) != pointer.blobLength) fail("has another length than its entry in");
  if (static_cast<std::size_t>(start + length) > block.size()) fail("runs past its block in");
  return block.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

TParadoxTable::Scan::Scan(TParadoxTable& table) : table_(table) {
  stamp_ = table_.Stamp();
  header_ = ParseHeader(table_.ReadHeaderBytes(), table_.Path());
  if (!SameFields(header_, table_.header_))
    throw EDatabaseError(Describe(table_.Path()) + " was restructured while the report read it");
  // Never more blocks than the file holds: a chain that claims more, or loops, is damaged.
  const long long dataBytes = table_.file_->Size() - header_.headerSize;
  const long long blocks = std::max<long long>(0, dataBytes / header_.blockSize);
  visited_.assign(static_cast<std::size_t>(std::min<long long>(blocks, 0xFFFF)) + 1, false);
  nextBlock_ = header_.recordCount == 0 && header_.firstBlock == 0 ? 0 : header_.firstBlock;
}

void TParadoxTable::Scan::CheckUnchanged() {
  if (table_.Stamp() == stamp_) return;
  ++changedScans;
  throw EDatabaseError(Describe(table_.Path()) + " was changed by another program while the report read it");
}

void TParadoxTable::Scan::Fail(const std::string& reason) {
  // A writer in the middle of its work leaves the same traces as damage: only a header that
  // stayed the same makes it damage.
  CheckUnchanged();
  Damaged(table_.Path(), reason);
}

bool TParadoxTable::Scan::LoadBlock(int number) {
  if (number < 1 || static_cast<std::size_t>(number) >= visited_.size())
    Fail("block " + std::to_string(number) + " of the chain lies outside the file");
  if (visited_[static_cast<std::size_t>(number)])
    Fail("the chain of blocks returns to block " + std::to_string(number));
  visited_[static_cast<std::size_t>(number)] = true;
  const auto blockSize = static_cast<std::size_t>(header_.blockSize);
  if (number < chunkFirst_ || number >= chunkFirst_ + chunkBlocks_) {
    // The blocks from `number` to the end of the file, as many as the read-ahead holds.
    const std::size_t wanted = std::min<std::size_t>(std::max<std::size_t>(kReadAheadBytes / blockSize, 1),
                                                     visited_.size() - static_cast<std::size_t>(number));
    const long long offset = header_.headerSize + static_cast<long long>(number - 1) * header_.blockSize;
    chunk_.resize(wanted * blockSize);
    const std::size_t read = table_.file_->ReadAt(offset, chunk_.data(), chunk_.size());
    chunkFirst_ = number;
    chunkBlocks_ = static_cast<int>(read / blockSize);
    if (chunkBlocks_ == 0) Fail("block " + std::to_string(number) + " lies past the end of the file");
  }
  block_ = std::string_view(chunk_).substr(static_cast<std::size_t>(number - chunkFirst_) * blockSize, blockSize);
  recordsInBlock_ = RecordsInBlock(block_, header_.recordSize, header_.blockSize);
  if (recordsInBlock_ < 0) Fail("block " + std::to_string(number) + " holds a record count that does not fit it");
  nextBlock_ = ReadU16(block_, 0);
  indexInBlock_ = -1;
  return true;
}

bool TParadoxTable::Scan::Next() {
  if (done_) return false;
  while (indexInBlock_ + 1 >= recordsInBlock_) {
    if (nextBlock_ == 0) {
      done_ = true;
      if (position_ != static_cast<std::int64_t>(header_.recordCount))
        Fail("the header counts " + std::to_string(header_.recordCount) + " records, the blocks hold " +
             std::to_string(position_));
      CheckUnchanged();
      return false;
    }
    LoadBlock(nextBlock_);
  }
  ++indexInBlock_;
  ++position_;
  return true;
}

std::string_view TParadoxTable::Scan::Record() const { return RecordAt(indexInBlock_); }

std::string_view TParadoxTable::Scan::LastOfBlock() const { return RecordAt(recordsInBlock_ - 1); }

void TParadoxTable::Scan::SkipBlock() {
  position_ += recordsInBlock_ - 1 - indexInBlock_;
  indexInBlock_ = recordsInBlock_ - 1;
}

std::string_view TParadoxTable::Scan::RecordAt(int index) const {
  return block_.substr(
      kBlockHeaderBytes + static_cast<std::size_t>(index) * static_cast<std::size_t>(header_.recordSize),
      static_cast<std::size_t>(header_.recordSize));
}

}  // namespace dz::paradox
