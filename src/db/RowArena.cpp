#include "db/RowArena.h"

#include <algorithm>
#include <cstring>

namespace dz {
namespace {

char* Put(char* at, const void* data, std::size_t size) {
  if (size != 0) std::memcpy(at, data, size);  // an empty text may have no data at all
  return at + size;
}

template <class T>
T Get(const char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// A cell's kind byte carries the UTF-8 flag of text in its high bit.
constexpr unsigned char kUtf8Flag = 0x80;

// Decodes the cell at `at` and moves `at` past it.
CellView ReadCell(const char*& at) {
  const auto kind = static_cast<unsigned char>(*at++);
  CellView cell;
  cell.kind = static_cast<CellKind>(kind & ~kUtf8Flag);
  cell.utf8 = (kind & kUtf8Flag) != 0;
  switch (cell.kind) {
    case CellKind::Null:
      break;
    case CellKind::Integer:
      cell.integer = Get<std::int64_t>(at);
      at += sizeof(std::int64_t);
      break;
    case CellKind::Float:
    case CellKind::DateTime:
      cell.real = Get<double>(at);
      at += sizeof(double);
      break;
    case CellKind::Text:
    case CellKind::Blob: {
      const auto length = static_cast<std::size_t>(Get<std::uint64_t>(at));
      at += sizeof(std::uint64_t);
      cell.text = std::string_view(at, length);
      at += length;
      break;
    }
  }
  return cell;
}

// Moves `at` past the cell there without decoding it.
void SkipCell(const char*& at) {
  switch (static_cast<CellKind>(static_cast<unsigned char>(*at++) & ~kUtf8Flag)) {
    case CellKind::Null:
      break;
    case CellKind::Integer:
      at += sizeof(std::int64_t);
      break;
    case CellKind::Float:
    case CellKind::DateTime:
      at += sizeof(double);
      break;
    case CellKind::Text:
    case CellKind::Blob:
      at += sizeof(std::uint64_t) + static_cast<std::size_t>(Get<std::uint64_t>(at));
      break;
  }
}

constexpr std::size_t kFirstBuffer = 4096;

// Room for `size` more bytes after the `used` bytes of `block`, which at least doubles when it
// grows.
char* Room(TMemoryBlock& block, std::size_t used, std::size_t size) {
  if (block.Size() - used < size) {
    TMemoryBlock grown(std::max({used + size, 2 * block.Size(), kFirstBuffer}));
    if (used > 0) std::memcpy(grown.Data(), block.Data(), used);
    block = std::move(grown);
  }
  return block.Data() + used;
}

}  // namespace

std::size_t TRowArena::StartOf(std::size_t index) const {
  return Get<std::size_t>(rowStarts_.Data() + index * sizeof(std::size_t));
}

void TRowArena::BeginRow() {
  Put(Room(rowStarts_, rowCount_ * sizeof used_, sizeof used_), &used_, sizeof used_);
  ++rowCount_;
}

void TRowArena::AddCell(const CellView& cell) {
  const auto kind = static_cast<unsigned char>(static_cast<unsigned char>(cell.kind) | (cell.utf8 ? kUtf8Flag : 0));
  char* at = Room(bytes_, used_, 1 + sizeof(std::uint64_t) + cell.text.size());
  *at++ = static_cast<char>(kind);
  switch (cell.kind) {
    case CellKind::Null:
      break;
    case CellKind::Integer:
      at = Put(at, &cell.integer, sizeof cell.integer);
      break;
    case CellKind::Float:
    case CellKind::DateTime:
      at = Put(at, &cell.real, sizeof cell.real);
      break;
    case CellKind::Text:
    case CellKind::Blob: {
      const std::uint64_t size = cell.text.size();
      at = Put(at, &size, sizeof size);
      at = Put(at, cell.text.data(), cell.text.size());
      break;
    }
  }
  used_ = static_cast<std::size_t>(at - bytes_.Data());
}

CellView TRowArena::Cell(std::int64_t row, int column) const {
  const char* start = bytes_.Data() + StartOf(static_cast<std::size_t>(row - first_));
  if (row != readRow_) {
    readRow_ = row;
    readCells_.assign(1, 0);
  }
  const auto index = static_cast<std::size_t>(column);
  while (readCells_.size() <= index) {
    const char* at = start + readCells_.back();
    SkipCell(at);
    readCells_.push_back(static_cast<std::size_t>(at - start));
  }
  const char* at = start + readCells_[index];
  return ReadCell(at);
}

void TRowArena::DropBefore(std::int64_t row) {
  if (row <= first_) return;
  if (row >= End()) {
    Clear(row);
    return;
  }
  const std::size_t dropped = static_cast<std::size_t>(row - first_);
  const std::size_t cut = StartOf(dropped);
  std::memmove(bytes_.Data(), bytes_.Data() + cut, used_ - cut);
  used_ -= cut;
  rowCount_ -= dropped;
  for (std::size_t i = 0; i < rowCount_; ++i) {
    const std::size_t start = StartOf(dropped + i) - cut;
    Put(rowStarts_.Data() + i * sizeof start, &start, sizeof start);
  }
  first_ = row;
  readRow_ = -1;
}

void TRowArena::Clear(std::int64_t next) {
  readRow_ = -1;
  used_ = 0;
  rowCount_ = 0;
  first_ = next;
}

void TRowArena::Release() noexcept {
  readRow_ = -1;
  readCells_ = {};
  bytes_ = TMemoryBlock();
  used_ = 0;
  rowStarts_ = TMemoryBlock();
  rowCount_ = 0;
  first_ = 0;
}

}  // namespace dz
