/*
 * Splits HTML table templates into rows and cells by finding tags without regard to case, reads
 * colspan and rowspan, and repeats a block of columns. Rows pairs each "<tr" with its "</tr...>",
 * and Cells pairs "<td" with "</td...>" inside one row, giving each cell a span of at least 1.
 * RepeatHeadColumns lays the header rows onto column positions, allowing for cells that span rows
 * from above. It takes the last cell of the first row as the block, fills in the TColumnBlock it
 * is given and adds colCount more copies of the block to each row. RepeatBodyColumns uses that
 * block to repeat body cells, passing each copy through IndexDirectives. Malformed structure
 * throws EHTMLError.
 */
#include "templates/HTMLProcess.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLJetFuncUnit.h"

namespace dz {
namespace {

// Spans beyond this are treated as this: a table wider or taller is not a real template, and
// the cap keeps position arithmetic far from overflow.
constexpr int kMaxSpan = 1000;

// A tag name followed by one of these is part of a longer name, so "tr" does not match "<track"
// and "td" does not match "<td-x".
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

// Spans are read only from the cell's own attributes: for "<td colspan=2>x<b>" this is "<td
// colspan=2>", and when there is no ">" it is the whole cell.
std::string_view OpeningTag(std::string_view cell) {
  const std::size_t gt = cell.find('>');
  return gt == std::string_view::npos ? cell : cell.substr(0, gt + 1);
}

// Reads "attribute", then "=", then the first run of digits, in the cell's opening tag.
int ReadSpan(std::string_view cell, std::string_view attribute, std::string_view noEquals, std::string_view noDigits) {
  const std::string_view tag = OpeningTag(cell);
  const std::size_t at = FindNoCase(tag, attribute, 0);
  // An absent attribute gives 0, which the callers raise to 1.
  if (at == std::string_view::npos) return 0;
  const std::size_t eq = tag.find('=', at + attribute.size());
  if (eq == std::string_view::npos) throw EHTMLError(std::string(noEquals));
  // Skips whatever lies between "=" and the digits, such as quotes: colspan="3" reads 3.
  std::size_t digit = eq + 1;
  while (digit < tag.size() && !std::isdigit(static_cast<unsigned char>(tag[digit]))) ++digit;
  if (digit >= tag.size()) throw EHTMLError(std::string(noDigits));
  long value = 0;
  while (digit < tag.size() && std::isdigit(static_cast<unsigned char>(tag[digit]))) {
    // The value is capped at each digit, so "99999" goes 9, 99, 999, then 1000 and stays there;
    // long never overflows.
    value = std::min<long>(value * 10 + (tag[digit] - '0'), kMaxSpan);
    ++digit;
  }
  return static_cast<int>(value);
}

[[noreturn]] void ThrowUnpairedRows() { throw EHTMLError(std::string("Непарные теги <TR>"_cp)); }

[[noreturn]] void ThrowCellEnd(std::string_view row) {
  throw EHTMLError(std::string(" Не найден завершающий тег ячейки в строке "_cp) + std::string(row));
}

// One column position on a header row: pos is its first column, width its colspan.
struct HeadEntry {
  int cell;  // index into the row's cells, -1 for a placeholder under a cell spanning rows
  long pos;
  long width;
};

// A cell with rowspan > 1 that holds columns pos to pos+width-1 on every later row up to lastRow,
// inclusive.
struct PendingSpan {
  long pos;
  long width;
  std::size_t lastRow;
};

}  // namespace

std::size_t THTML_Process::FindTag(std::string_view text, std::string_view name, std::size_t from) {
  // Rows and cells are split by this for every group of a report: each "<" is found by memchr,
  // and most are told apart by the byte after them (a letter of either case is that letter
  // with bit 5 set) before the name is compared.
  const char first = name.empty() ? '\0' : static_cast<char>(name[0] | 0x20);
  while (from < text.size()) {
    const void* const hit = std::memchr(text.data() + from, '<', text.size() - from);
    if (hit == nullptr) break;
    const auto pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    // This is only a prefilter on one byte; TagAt makes the full comparison.
    const bool mayMatch = name.empty() || (pos + 1 < text.size() && static_cast<char>(text[pos + 1] | 0x20) == first);
    if (mayMatch && TagAt(text, pos, name)) return pos;
    from = pos + 1;
  }
  return std::string_view::npos;
}

bool THTML_Process::TagAt(std::string_view text, std::size_t pos, std::string_view name) {
  // Needs "<" at pos, then the name without regard to case, then the end of the text or a byte
  // that is not a name character: "<TD>" matches "td", "<tdx" does not.
  if (pos >= text.size() || text[pos] != '<' || !MatchesAtNoCase(text, pos + 1, name)) return false;
  const std::size_t after = pos + 1 + name.size();
  return after >= text.size() || !IsNameChar(text[after]);
}

std::size_t THTML_Process::CountTags(std::string_view text, std::string_view name) {
  std::size_t count = 0;
  for (std::size_t pos = FindTag(text, name, 0); pos != std::string_view::npos; pos = FindTag(text, name, pos + 1))
    ++count;
  return count;
}

std::vector<TTextSpan> THTML_Process::Rows(std::string_view text) const {
  std::vector<TTextSpan> rows;
  std::size_t open = FindTag(text, "tr", 0);
  while (open != std::string_view::npos) {
    // Searching from open+3 skips the "<tr" the row opens with. A second "<tr" before this row's
    // "</tr" throws, so rows never nest.
    const std::size_t close = FindTag(text, "/tr", open + 3);
    const std::size_t nextOpen = FindTag(text, "tr", open + 3);
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
      ThrowUnpairedRows();
    const std::size_t gt = text.find('>', close);
    if (gt == std::string_view::npos) ThrowUnpairedRows();
    rows.push_back({open, gt + 1});
    // A "<tr" found before the row's closing ">" is skipped by searching again after that ">".
    open = nextOpen == std::string_view::npos || nextOpen > gt ? nextOpen : FindTag(text, "tr", gt + 1);
  }
  // A "</tr" that no "<tr" opened.
  if (CountTags(text, "/tr") != rows.size()) ThrowUnpairedRows();
  return rows;
}

int THTML_Process::RowCount(std::string_view text) const { return static_cast<int>(Rows(text).size()); }

std::vector<TCellSpan> THTML_Process::Cells(std::string_view row) const {
  // Every "<" of the row is looked at once, for where cells open and close (the column sums
  // split rows for every group); each search below is then a look-up among those.
  std::vector<std::size_t> opens;
  std::vector<std::size_t> closes;
  for (std::size_t pos = row.find('<'); pos != std::string_view::npos; pos = row.find('<', pos + 1)) {
    // After "<", a letter's case is dropped, while "/" stays "/".
    const char next = pos + 1 < row.size() ? static_cast<char>(row[pos + 1] | 0x20) : '\0';
    if (next == 't' && TagAt(row, pos, "td"))
      opens.push_back(pos);
    else if (next == '/' && TagAt(row, pos, "/td"))
      closes.push_back(pos);
  }
  // Unequal counts throw before any pairing is tried.
  if (opens.size() != closes.size()) ThrowCellEnd(row);
  // The first of `positions` at or after `from`.
  const auto firstFrom = [](const std::vector<std::size_t>& positions, std::size_t from) {
    const auto found = std::lower_bound(positions.begin(), positions.end(), from);
    return found == positions.end() ? std::string_view::npos : *found;
  };
  std::vector<TCellSpan> cells;
  std::size_t open = firstFrom(opens, 0);
  while (open != std::string_view::npos) {
    const std::size_t close = firstFrom(closes, open + 3);
    if (close == std::string_view::npos) ThrowCellEnd(row);
    // The cell ends at the first ">" after its "</td", so the next cell is looked for only after
    // that.
    const std::size_t gt = row.find('>', close);
    if (gt == std::string_view::npos) ThrowCellEnd(row);
    const std::string_view cell = row.substr(open, gt + 1 - open);
    // A missing or zero span counts as one column or row.
    TCellSpan span{open, gt + 1, std::max(1, ReadColSpan(cell)), std::max(1, ReadRowSpan(cell))};
    cells.push_back(span);
    open = firstFrom(opens, gt + 1);
  }
  if (cells.empty()) throw EHTMLError(std::string("Ряд не содержит ни одной ячейки"_cp));
  return cells;
}

std::string_view THTML_Process::FirstCell(std::string_view row) const {
  // Unlike Cells it never throws: without "</td" or its ">" the cell runs to the end of the row,
  // and a row with no "<td" gives an empty view.
  const std::size_t open = FindTag(row, "td", 0);
  if (open == std::string_view::npos) return {};
  const std::size_t close = FindTag(row, "/td", open + 3);
  if (close == std::string_view::npos) return row.substr(open);
  const std::size_t gt = row.find('>', close);
  return gt == std::string_view::npos ? row.substr(open) : row.substr(open, gt + 1 - open);
}

// Both spans are read by ReadSpan. A present attribute with no "=" or no digits after it throws
// the message passed here.
int THTML_Process::ReadRowSpan(std::string_view cell) const {
  return ReadSpan(cell, "rowspan", "Некорректная структура span описания"_cp, "Пустое значение параметра ColSpan"_cp);
}

int THTML_Process::ReadColSpan(std::string_view cell) const {
  return ReadSpan(cell, "colspan", "Некорректное Span в таблице"_cp, "пустой номер вм теге ColSpan"_cp);
}

std::string THTML_Process::RepeatHeadColumns(std::string_view head, int colCount, TColumnBlock& block) const {
  const std::vector<TTextSpan> rows = Rows(head);
  if (rows.empty()) throw EHTMLError(std::string("Шаблон не содержит ни  одного ряда в таблице"_cp));

  std::vector<std::vector<TCellSpan>> cells;
  cells.reserve(rows.size());
  for (const TTextSpan& row : rows) cells.push_back(Cells(head.substr(row.begin, row.end - row.begin)));

  // Positions of every row, with placeholders under the cells that span rows from above.
  std::vector<std::vector<HeadEntry>> entries(rows.size());
  std::vector<PendingSpan> pending;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::vector<PendingSpan> active;
    for (const PendingSpan& p : pending)
      if (p.lastRow >= r) active.push_back(p);
    std::sort(active.begin(), active.end(), [](const PendingSpan& a, const PendingSpan& b) { return a.pos < b.pos; });
    // Spans whose lastRow is above r are dropped for good.
    pending = active;
    std::size_t next = 0;
    long pos = 0;
    for (std::size_t c = 0; c < cells[r].size(); ++c) {
      // A span starting at or before the current position is placed before the next cell.
      while (next < active.size() && active[next].pos <= pos) {
        entries[r].push_back({-1, pos, active[next].width});
        pos += active[next].width;
        ++next;
      }
      entries[r].push_back({static_cast<int>(c), pos, cells[r][c].colSpan});
      pos += cells[r][c].colSpan;
    }
    // Spans to the right of the row's last cell are placed after it.
    for (; next < active.size(); ++next) {
      entries[r].push_back({-1, pos, active[next].width});
      pos += active[next].width;
    }
    // Added only once the row is laid out, so a span holds columns from row r+1 through
    // r+rowSpan-1.
    for (const HeadEntry& e : entries[r])
      if (e.cell >= 0 && cells[r][e.cell].rowSpan > 1)
        pending.push_back({e.pos, e.width, r + static_cast<std::size_t>(cells[r][e.cell].rowSpan) - 1});
  }

  // Row 0 has no placeholders, so its last entry is its last cell. In the example above the block
  // starts at 1 and is 2 wide.
  const HeadEntry& last = entries[0].back();
  block.start = static_cast<int>(std::min<long>(last.pos, std::numeric_limits<int>::max() / 2));
  block.width = static_cast<int>(last.width);

  std::string out;
  out.reserve(head.size() * 2);
  std::size_t copied = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::string_view row = head.substr(rows[r].begin, rows[r].end - rows[r].begin);
    const std::vector<TCellSpan>& rowCells = cells[r];
    out.append(head.substr(copied, rows[r].begin - copied));
    const std::size_t lastEnd = rowCells.back().end;
    // Each row is copied up to the end of its last cell, then gets colCount copies of its block,
    // then the rest of the row such as "</tr>".
    out.append(row.substr(0, lastEnd));
    std::string blockText;
    if (r == 0) {
      blockText = row.substr(rowCells.back().begin, lastEnd - rowCells.back().begin);
    } else {
      // On later rows the block holds the cells that start within the block's columns, C and D in
      // the example. They are appended in order after the row's last cell.
      for (const HeadEntry& e : entries[r])
        if (e.cell >= 0 && e.pos >= block.start && e.pos < static_cast<long>(block.start) + block.width) {
          const TCellSpan& cell = rowCells[e.cell];
          blockText.append(row.substr(cell.begin, cell.end - cell.begin));
        }
    }
    for (int i = 0; i < colCount; ++i) out.append(blockText);
    out.append(row.substr(lastEnd));
    copied = rows[r].end;
  }
  out.append(head.substr(copied));
  return out;
}

std::string THTML_Process::RepeatBodyColumns(std::string_view rows, const TColumnBlock& block, int colCount) const {
  const std::vector<TTextSpan> spans = Rows(rows);
  std::string out;
  // Room for about colCount+1 copies of the text; the string grows if that is short.
  out.reserve(rows.size() * (static_cast<std::size_t>(colCount) + 1));
  std::size_t copied = 0;
  const long blockEnd = static_cast<long>(block.start) + block.width;
  for (const TTextSpan& span : spans) {
    const std::string_view row = rows.substr(span.begin, span.end - span.begin);
    const std::vector<TCellSpan> cells = Cells(row);
    std::size_t first = cells.size();
    std::size_t last = 0;
    long pos = 0;
    // Positions come from colspans alone, with no placeholders for cells spanning rows from above.
    // Cells starting in [start, blockEnd) form the range first to last.
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (pos >= block.start && pos < blockEnd) {
        first = std::min(first, c);
        last = c;
      }
      pos += cells[c].colSpan;
    }
    out.append(rows.substr(copied, span.begin - copied));
    // A row with no cell in the block is copied as it is.
    if (first == cells.size()) {
      out.append(row);
    } else {
      const std::size_t from = cells[first].begin;
      const std::size_t to = cells[last].end;
      out.append(row.substr(0, from));
      // The original range is rewritten too, as copy 0, so the row ends up with colCount+1 indexed
      // copies.
      for (int i = 0; i <= colCount; ++i) out.append(IndexDirectives(row.substr(from, to - from), i));
      out.append(row.substr(to));
    }
    copied = span.end;
  }
  out.append(rows.substr(copied));
  return out;
}

std::string THTML_Process::CellText(std::string_view cell) const {
  std::size_t i = 0;
  while (i < cell.size()) {
    // Tags are skipped whole, and a "<" with no ">" after it throws.
    if (cell[i] == '<') {
      const std::size_t gt = cell.find('>', i);
      if (gt == std::string_view::npos)
        throw EHTMLError(std::string("Структура теговых скобок < > неверная в строке: "_cp) + std::string(cell));
      i = gt + 1;
      continue;
    }
    std::size_t lt = cell.find('<', i);
    if (lt == std::string_view::npos) lt = cell.size();
    const std::string_view text = Trim(cell.substr(i, lt - i));
    // Trim only decides whether a run between tags is blank. The first run that is not blank is
    // returned trimmed at its end only, and a cell with none gives an empty string.
    if (!text.empty()) return std::string(TrimRight(cell.substr(i, lt - i)));
    i = lt;
  }
  return {};
}

}  // namespace dz
