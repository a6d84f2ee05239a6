// Table structure of HTML templates: rows, cells, span attributes and the repetition of a
// column block. Rows and cells are found by counting tags: a row runs from a "<tr" to the end
// of the next "</tr" tag, a cell from a "<td" to the end of the next "</td" tag, so tables
// nested inside the scanned text are not supported. Tag names are matched without regard to
// case and must end there ("<tr>", "<tr class=..."; not "<track").
// Structural faults raise EHTMLError with the engine's messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

struct TTextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the last byte
};

struct TCellSpan {
  std::size_t begin = 0;  // the "<td"
  std::size_t end = 0;    // one past the ">" of its "</td" tag
  int colSpan = 1;        // at least 1
  int rowSpan = 1;        // at least 1
};

// The column block of a column-repeated table: `width` positions starting at position `start`.
struct TColumnBlock {
  int start = 0;
  int width = 0;
};

// Stateless helper; every operation only reads its arguments.
class THTML_Process {
 public:
  // Position of the next tag "<name" (name may start with "/", e.g. "/tr") at or after `from`.
  static std::size_t FindTag(std::string_view text, std::string_view name, std::size_t from);
  // True when the tag "<name" begins at `pos`.
  static bool TagAt(std::string_view text, std::size_t pos, std::string_view name);
  static std::size_t CountTags(std::string_view text, std::string_view name);

  // The rows of `text`, in order. Throws "Непарные теги <TR>" unless every "<tr" is closed by
  // a "</tr" tag before the next "<tr".
  std::vector<TTextSpan> Rows(std::string_view text) const;
  int RowCount(std::string_view text) const;

  // The cells of one row, with their spans. Throws " Не найден завершающий тег ячейки в строке "
  // + row when "<td" and "</td" do not pair, "Ряд не содержит ни одной ячейки" without cells,
  // and the span messages for a malformed rowspan or colspan.
  std::vector<TCellSpan> Cells(std::string_view row) const;

  // The first cell of a row (from its "<td" to the end of its "</td" tag, or to the end of the
  // row); empty when the row has no "<td". Never throws.
  std::string_view FirstCell(std::string_view row) const;

  // The span given by the cell's opening tag: 0 when it has no such attribute.
  int ReadRowSpan(std::string_view cell) const;
  int ReadColSpan(std::string_view cell) const;

  // Column repetition of the head rows: the block is the last cell of the first row; that cell
  // is copied `colCount` times after itself, and in every further row the cells standing in the
  // block's positions (cells spanning rows from above counted) are copied `colCount` times after
  // the row's last cell. Sets `block`. Throws "Шаблон не содержит ни  одного ряда в таблице"
  // when `head` has no row.
  std::string RepeatHeadColumns(std::string_view head, int colCount, TColumnBlock& block) const;

  // Column repetition of detail and total rows: in every row the cells in the block's positions
  // are replaced by colCount + 1 copies, copy i with its directives indexed "^i^^". A row that
  // does not reach the block is left as it is.
  std::string RepeatBodyColumns(std::string_view rows, const TColumnBlock& block, int colCount) const;

  // The visible text of a cell: the first non-blank text between a ">" and the next "<", with
  // trailing blanks removed. Throws "Структура теговых скобок < > неверная в строке: " + cell
  // for a "<" without its ">".
  std::string CellText(std::string_view cell) const;
};

}  // namespace dz
