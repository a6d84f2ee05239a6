#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "db/RowArena.h"

namespace dz {
namespace {

// Row r of the test rows: its number, a text from a few bytes to some 70 KB, and a null.
std::string TextOf(std::int64_t r) {
  const std::int64_t length = r % 9 == 0 ? 70000 + r : r % 300;
  return std::string(static_cast<std::size_t>(length), static_cast<char>('a' + r % 26));
}

void AppendRow(TRowArena& arena, std::int64_t r) {
  const std::string text = TextOf(r);
  arena.BeginRow();
  CellView number;
  number.kind = CellKind::Integer;
  number.integer = r;
  arena.AddCell(number);
  CellView cell;
  cell.kind = CellKind::Text;
  cell.text = text;
  cell.utf8 = r % 2 == 0;
  arena.AddCell(cell);
  arena.AddCell(CellView{});
}

void ExpectRow(const TRowArena& arena, std::int64_t r) {
  ASSERT_TRUE(arena.Holds(r)) << r;
  EXPECT_EQ(arena.Cell(r, 0).integer, r);
  const CellView text = arena.Cell(r, 1);
  EXPECT_EQ(text.kind, CellKind::Text);
  EXPECT_EQ(text.text, TextOf(r)) << r;
  EXPECT_EQ(text.utf8, r % 2 == 0);
  EXPECT_EQ(arena.Cell(r, 2).kind, CellKind::Null);
}

// Rows of every size read back whole: kept in full, and as a window that drops the oldest as
// the rows come.
TEST(RowArena, RowsReadBackKeptInFullOrAsAWindow) {
  TRowArena all;
  TRowArena window;
  for (std::int64_t r = 0; r < 3000; ++r) {
    AppendRow(all, r);
    AppendRow(window, r);
    if (window.End() - window.First() >= 64) window.DropBefore(window.End() - 32);
  }
  EXPECT_EQ(all.First(), 0);
  EXPECT_EQ(all.End(), 3000);
  for (std::int64_t r = 0; r < 3000; ++r) ExpectRow(all, r);
  EXPECT_FALSE(window.Holds(window.First() - 1));
  for (std::int64_t r = window.First(); r < window.End(); ++r) ExpectRow(window, r);
}

TEST(RowArena, DropAndClearRenumber) {
  TRowArena arena;
  for (std::int64_t r = 0; r < 10; ++r) AppendRow(arena, r);
  arena.DropBefore(4);
  EXPECT_EQ(arena.First(), 4);
  for (std::int64_t r = 4; r < 10; ++r) ExpectRow(arena, r);
  arena.DropBefore(20);  // past the end: nothing held, the next row is row 20
  EXPECT_EQ(arena.First(), 20);
  EXPECT_EQ(arena.End(), 20);
  AppendRow(arena, 20);
  ExpectRow(arena, 20);
  arena.Clear(5);
  EXPECT_EQ(arena.End(), 5);
  AppendRow(arena, 5);
  ExpectRow(arena, 5);
}

// A row's cells are read in any order and again after other rows, and a row number given again
// by Clear or DropBefore reads the new row, whatever the old one held.
TEST(RowArena, CellsReadInAnyOrderAndAfterTheRowsAreReplaced) {
  TRowArena arena;
  for (std::int64_t r = 0; r < 6; ++r) AppendRow(arena, r);
  for (const std::int64_t r : {3, 1, 3, 0, 5}) {
    EXPECT_EQ(arena.Cell(r, 2).kind, CellKind::Null) << r;
    EXPECT_EQ(arena.Cell(r, 1).text, TextOf(r)) << r;
    EXPECT_EQ(arena.Cell(r, 0).integer, r);
  }
  arena.Clear(3);
  AppendRow(arena, 12);  // row 3 now holds row 12's cells: a text of another length
  EXPECT_EQ(arena.Cell(3, 2).kind, CellKind::Null);
  EXPECT_EQ(arena.Cell(3, 1).text, TextOf(12));
  AppendRow(arena, 9);  // row 4 holds row 9's 70 KB text
  arena.Cell(4, 2);
  arena.DropBefore(4);
  EXPECT_EQ(arena.Cell(4, 0).integer, 9);
  EXPECT_EQ(arena.Cell(4, 1).text, TextOf(9));
  EXPECT_EQ(arena.Cell(4, 2).kind, CellKind::Null);
}

}  // namespace
}  // namespace dz
