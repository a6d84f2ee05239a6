#include "db/RowArena.h"

#include <algorithm>
#include <cstring>

namespace dz {
namespace {

char* Put(char* at, const void* data, std::size_t size) {
  std::memcpy(at, data, size);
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

}  // namespace

char* TRowArena::Room(std::size_t size) {
  if (bytes_.Size() - used_ < size) {
    TMemoryBlock grown(std::max({used_ + size, 2 * bytes_.Size(), kFirstBuffer}));
    if (used_ > 0) std::memcpy(grown.Data(), bytes_.Data(), used_);
    bytes_ = std::move(grown);
  }
  return bytes_.Data() + used_;
}

void TRowArena::BeginRow() { rowStarts_.push_back(used_); }

void TRowArena::AddCell(const CellView& cell) {
  const auto kind = static_cast<unsigned char>(static_cast<unsigned char>(cell.kind) | (cell.utf8 ? kUtf8Flag : 0));
  char* at = Room(1 + sizeof(std::uint64_t) + cell.text.size());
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
  const char* at = bytes_.Data() + rowStarts_[static_cast<std::size_t>(row - first_)];
  for (int i = 0; i < column; ++i) SkipCell(at);
  return ReadCell(at);
}

void TRowArena::DropBefore(std::int64_t row) {
  if (row <= first_) return;
  if (row >= End()) {
    Clear(row);
    return;
  }
  const std::size_t dropped = static_cast<std::size_t>(row - first_);
  const std::size_t cut = rowStarts_[dropped];
  std::memmove(bytes_.Data(), bytes_.Data() + cut, used_ - cut);
  used_ -= cut;
  rowStarts_.erase(rowStarts_.begin(), rowStarts_.begin() + static_cast<std::ptrdiff_t>(dropped));
  for (std::size_t& start : rowStarts_) start -= cut;
  first_ = row;
}

void TRowArena::Clear(std::int64_t next) {
  used_ = 0;
  rowStarts_.clear();
  first_ = next;
}

void TRowArena::Release() noexcept {
  bytes_ = TMemoryBlock();
  used_ = 0;
  // Swapped with an empty one: clearing keeps the buffer.
  std::vector<std::size_t>().swap(rowStarts_);
  first_ = 0;
}

}  // namespace dz
