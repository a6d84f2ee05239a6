// TRowArena: rows of a query's result kept in memory compactly, all their cells encoded one
// after another in one growing byte buffer (a kind byte, then 8 bytes of number or a length
// and the text). Rows are numbered from 0 in the order they were appended; the oldest can be
// dropped, so the same store serves as a window behind a forward cursor and as a full cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "db/FieldTypes.h"
#include "platform/MemoryBlock.h"

namespace dz {

class TRowArena {
 public:
  // Starts a row; its cells follow with AddCell, in column order.
  void BeginRow();
  void AddCell(const CellView& cell);

  // Number of the first row still held, and one past the last.
  std::int64_t First() const { return first_; }
  std::int64_t End() const { return first_ + static_cast<std::int64_t>(rowCount_); }
  bool Holds(std::int64_t row) const { return row >= first_ && row < End(); }

  // Cell `column` of row `row` (which must be held); text views stay valid until the next
  // AddCell, DropBefore or Clear. The cells of the row last read are found without walking
  // the row again: a reader reads one row's columns, then moves.
  CellView Cell(std::int64_t row, int column) const;

  // Drops the rows before `row`.
  void DropBefore(std::int64_t row);
  // Drops every row; the next row appended is row `next`.
  void Clear(std::int64_t next = 0);
  // Drops every row and gives the memory they took back.
  void Release() noexcept;

 private:
  // Where row `index` (counted from the first held) starts in bytes_.
  std::size_t StartOf(std::size_t index) const;

  TMemoryBlock bytes_;
  std::size_t used_ = 0;
  TMemoryBlock rowStarts_;  // a std::size_t per row held
  std::size_t rowCount_ = 0;
  std::int64_t first_ = 0;
  // The row last read and where its cells found so far start, from the row's start.
  mutable std::int64_t readRow_ = -1;
  mutable std::vector<std::size_t> readCells_;
};

}  // namespace dz
