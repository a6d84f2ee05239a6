// The column sums of THTML_Jet: the group total rows filled with the sums of the numbers the
// group's detail rows show in each column.
#include <algorithm>
#include <cstdint>
#include <optional>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/ShownNumber.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLJet.h"
#include "templates/HTMLJetFuncUnit.h"
#include "templates/HTMLRowLog.h"
#include "templates/RepFormatSettings.h"

namespace dz {
namespace {

// A variable of a total row: its full name, base name and copy index (-1 when not indexed).
struct IndexedName {
  std::string name;
  std::string base;
  int index = -1;
};

IndexedName ParseIndexedName(std::string_view name, std::string_view cell) {
  IndexedName parsed{std::string(name), std::string(name), -1};
  const std::size_t tail = name.find("^^");
  if (tail == std::string_view::npos) return parsed;
  const std::size_t caret = name.find('^');
  const auto fail = [cell]() {
    throw EHTMLError(std::string("Ошибка при разборе индексированной переменной в ячейке "_cp) + std::string(cell));
  };
  if (caret >= tail || caret == 0) fail();
  parsed.base = std::string(name.substr(0, caret));
  const std::string_view digits = name.substr(caret + 1, tail - caret - 1);
  int index = 0;
  if (digits.empty() || digits.size() > 6) fail();
  for (char c : digits) {
    if (c < '0' || c > '9') fail();
    index = index * 10 + (c - '0');
  }
  parsed.index = index;
  return parsed;
}

// The name of the first directive in a cell, or empty.
std::string FirstDirectiveName(std::string_view cell) {
  const std::size_t open = FindNoCase(cell, kDirectiveOpen);
  if (open == std::string_view::npos) return {};
  const std::size_t start = open + kDirectiveOpen.size();
  const std::size_t close = FindNoCase(cell, kDirectiveClose, start);
  if (close == std::string_view::npos) return {};
  return std::string(cell.substr(start, close - start));
}

std::string_view BaseOf(std::string_view name) { return name.substr(0, name.find('^')); }

bool ReadCellNumber(const THTML_Process& process, const TFormatSettings& settings, std::string_view cell, double& value,
                    int& precision);

// Detail rows of the current group split into rows, their cells parsed on first use.
class GroupRows {
 public:
  GroupRows(const THTML_Process& process, std::string_view rows) : process_(process), text_(rows) {
    spans_ = process_.Rows(rows);
    cells_.resize(spans_.size());
  }
  std::size_t Count() const { return spans_.size(); }
  std::string_view Row(std::size_t i) const { return text_.substr(spans_[i].begin, spans_[i].end - spans_[i].begin); }
  // A row without cells (a spacer row) has nothing to sum.
  const std::vector<TCellSpan>& Cells(std::size_t i) {
    if (!cells_[i])
      cells_[i] = THTML_Process::FindTag(Row(i), "td", 0) == std::string_view::npos ? std::vector<TCellSpan>()
                                                                                    : process_.Cells(Row(i));
    return *cells_[i];
  }
  // The cell covering column position `column` of row i, or empty.
  std::string_view CellAt(std::size_t i, long column) {
    long pos = 0;
    for (const TCellSpan& cell : Cells(i)) {
      if (column >= pos && column < pos + cell.colSpan) return Row(i).substr(cell.begin, cell.end - cell.begin);
      pos += cell.colSpan;
    }
    return {};
  }

 private:
  const THTML_Process& process_;
  std::string_view text_;
  std::vector<TTextSpan> spans_;
  std::vector<std::optional<std::vector<TCellSpan>>> cells_;
};

struct ColumnRef {
  std::size_t row;
  long column;
};

// Whether `text` is whole tags and blanks only: beside a value in a cell it shows no text of
// its own, so the cell shows what the value shows.
bool OnlyTagsAndBlanks(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      i = text.find('>', i);
      if (i == std::string_view::npos) return false;
    } else if (static_cast<unsigned char>(text[i]) > ' ') {
      return false;
    }
  }
  return true;
}

// Whether every "<" of a value closes within it: its tags then end inside the value, and the
// cell's text is read from the value alone.
bool TagsClosedWithin(std::string_view value) {
  // The last of "<" and ">" tells.
  for (std::size_t i = value.size(); i-- > 0;) {
    if (value[i] == '>') return true;
    if (value[i] == '<') return false;
  }
  return true;
}

// The cells of the logged detail rows: the pristine detail part as AddRow emits it with every
// slot unset, and for a cell of it the stretches of literal text between the slots it holds, so
// that a logged row's cell is rebuilt from those stretches and the row's values.
class LoggedCells {
 public:
  LoggedCells(const THTML_Process& process, const THTMLPart& pristine) : process_(process) {
    std::vector<std::size_t> slotAt;
    for (std::size_t slot = 0; slot < pristine.SlotCount(); ++slot) {
      blanked_.append(pristine.Literal(slot));
      slotAt.push_back(blanked_.size());
      blanked_.append(pristine.EmittedValue(slot));
    }
    blanked_.append(pristine.Literal(pristine.SlotCount()));
    // A slot inside a tag, or a tag left open at the end of the part, would let the values or
    // the next row change the tag structure.
    bool inTag = false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < blanked_.size(); ++i) {
      if (next < slotAt.size() && slotAt[next] == i) {
        if (inTag) return;
        ++next;
      }
      if (blanked_[i] == '<') inTag = true;
      if (blanked_[i] == '>') inTag = false;
    }
    if (inTag) return;
    slotAt_ = std::move(slotAt);
    blankLength_ = pristine.SlotCount() == 0 ? 0 : pristine.EmittedValue(0).size();
    try {
      rows_ = process_.Rows(blanked_);
    } catch (const Exception&) {
      return;
    }
    usable_ = true;
  }

  bool Usable() const { return usable_; }

  // Sums the numbers shown by the cell at `column` of detail row `row` over the logged rows;
  // false when that row's cells cannot be read from the pristine part (the rendered rows then
  // tell what is wrong).
  bool Sum(const THTMLRowLog& log, std::size_t row, long column, double& sum, int& precision) {
    if (row >= rows_.size()) return false;
    const std::string_view rowText =
        std::string_view(blanked_).substr(rows_[row].begin, rows_[row].end - rows_[row].begin);
    std::string_view cell;
    if (THTML_Process::FindTag(rowText, "td", 0) != std::string_view::npos) {
      const std::vector<TCellSpan>* cells = RowCells(row, rowText);
      if (cells == nullptr) return false;
      long pos = 0;
      for (const TCellSpan& span : *cells) {
        if (column >= pos && column < pos + span.colSpan) {
          cell = rowText.substr(span.begin, span.end - span.begin);
          break;
        }
        pos += span.colSpan;
      }
    }
    const std::size_t cellBegin =
        cell.empty() ? 0 : rows_[row].begin + static_cast<std::size_t>(cell.data() - rowText.data());
    const std::size_t cellEnd = cellBegin + cell.size();
    if (SumSingleSlotCell(log, cellBegin, cellEnd, sum, precision)) return true;
    std::string text;
    const TFormatSettings& settings = RepFormatSettings();
    for (std::size_t r = 0; r < log.Rows(); ++r) {
      text.clear();
      std::size_t copied = cellBegin;
      for (std::size_t slot = 0; slot < slotAt_.size() && !cell.empty(); ++slot) {
        if (slotAt_[slot] < cellBegin || slotAt_[slot] >= cellEnd) continue;
        text.append(blanked_, copied, slotAt_[slot] - copied);
        text.append(log.Value(r, slot));
        copied = slotAt_[slot] + blankLength_;
      }
      if (!cell.empty()) text.append(blanked_, copied, cellEnd - copied);
      double value = 0;
      int cellPrecision = 0;
      if (ReadCellNumber(process_, settings, text, value, cellPrecision)) {
        sum += value;
        precision = cellPrecision;
      }
    }
    return true;
  }

 private:
  // The cells of row `row` of the blanked part, split once for all the columns summed; null
  // when they cannot be split.
  const std::vector<TCellSpan>* RowCells(std::size_t row, std::string_view rowText) {
    if (rowCells_.size() != rows_.size()) rowCells_.resize(rows_.size());
    std::optional<std::vector<TCellSpan>>& cells = rowCells_[row];
    if (!cells) {
      try {
        cells = process_.Cells(rowText);
      } catch (const Exception&) {
        return nullptr;
      }
    }
    return &*cells;
  }

  // The usual cell, one value between tags: each logged row's cell shows what its value shows,
  // read from the value alone unless a tag of it runs on into the cell. False when the cell is
  // of another kind.
  bool SumSingleSlotCell(const THTMLRowLog& log, std::size_t cellBegin, std::size_t cellEnd, double& sum,
                         int& precision) {
    if (cellBegin == cellEnd) return false;
    std::size_t only = slotAt_.size();
    for (std::size_t slot = 0; slot < slotAt_.size(); ++slot) {
      if (slotAt_[slot] < cellBegin || slotAt_[slot] >= cellEnd) continue;
      if (only != slotAt_.size()) return false;
      only = slot;
    }
    if (only == slotAt_.size()) return false;
    const std::string_view blanked(blanked_);
    if (!OnlyTagsAndBlanks(blanked.substr(cellBegin, slotAt_[only] - cellBegin)) ||
        !OnlyTagsAndBlanks(blanked.substr(slotAt_[only] + blankLength_, cellEnd - slotAt_[only] - blankLength_)))
      return false;
    values_.clear();
    for (std::size_t r = 0; r < log.Rows(); ++r) {
      values_.push_back(log.Value(r, only));
      if (!TagsClosedWithin(values_.back())) return false;
    }
    const TFormatSettings& settings = RepFormatSettings();
    for (const std::string_view shown : values_) {
      double value = 0;
      int cellPrecision = 0;
      if (ReadCellNumber(process_, settings, shown, value, cellPrecision)) {
        sum += value;
        precision = cellPrecision;
      }
    }
    return true;
  }

  const THTML_Process& process_;
  std::string blanked_;
  std::vector<std::size_t> slotAt_;
  std::size_t blankLength_ = 0;
  std::vector<TTextSpan> rows_;
  std::vector<std::optional<std::vector<TCellSpan>>> rowCells_;
  std::vector<std::string_view> values_;  // SumSingleSlotCell's, their storage kept from column to column
  bool usable_ = false;
};

// Where the detail rows hold the variable: by full name anywhere, else by base name in the
// first copy of the column block, moved to the variable's copy.
std::optional<ColumnRef> FindColumn(GroupRows& repeat, const IndexedName& variable, const TColumnBlock& block) {
  for (std::size_t r = 0; r < repeat.Count(); ++r) {
    long pos = 0;
    for (const TCellSpan& cell : repeat.Cells(r)) {
      if (AnsiSameText(FirstDirectiveName(repeat.Row(r).substr(cell.begin, cell.end - cell.begin)), variable.name))
        return ColumnRef{r, pos};
      pos += cell.colSpan;
    }
  }
  if (variable.index < 0 || block.width <= 0) return std::nullopt;
  for (std::size_t r = 0; r < repeat.Count(); ++r) {
    long pos = 0;
    for (const TCellSpan& cell : repeat.Cells(r)) {
      if (pos >= block.start && pos < static_cast<long>(block.start) + block.width &&
          AnsiSameText(BaseOf(FirstDirectiveName(repeat.Row(r).substr(cell.begin, cell.end - cell.begin))),
                       variable.base))
        return ColumnRef{r, pos + static_cast<long>(variable.index) * block.width};
      pos += cell.colSpan;
    }
  }
  return std::nullopt;
}

// Reads the number shown in a cell; false when the cell shows none.
bool ReadCellNumber(const THTML_Process& process, const TFormatSettings& settings, std::string_view cell, double& value,
                    int& precision) {
  // The usual cell, a plain number alone, shows itself: it is read as it stands.
  if (ReadPlainDecimal(cell, settings.DecimalSeparator, settings.ThousandSeparator, value, precision)) return true;
  return ReadShownNumber(process.CellText(cell), settings, value, precision);
}

}  // namespace

void THTML_Jet::SumColumns() {
  // From the next group on the detail rows are logged, so that their cells are read from their
  // values; this group's are logged when an earlier group asked for its sums.
  const bool logged = rowLog_.Usable() && rowLog_.Rows() * static_cast<std::size_t>(std::max(repeatRowCount_, 0)) ==
                                              static_cast<std::size_t>(std::max(rowNo_, 0));
  sumsWanted_ = true;
  const THTML_Process process;
  const std::string& itog = itogRows_.working.Text();
  if (itog.empty() || repeatRowCount_ <= 0) return;
  GroupRows repeat(process, repeatRows_.pristine.Text());
  std::optional<LoggedCells> loggedCells;
  if (logged) loggedCells.emplace(process, repeatRows_.pristine);
  // The rendered rows, split only when a sum cannot be read from the log.
  std::string rows;
  std::optional<GroupRows> data;
  const auto splitRows = [&] {
    rows = rows_.Joined();
    data.emplace(process, rows);
  };
  if (!loggedCells || !loggedCells->Usable()) splitRows();

  std::string out;
  out.reserve(itog.size() + 64);
  std::size_t copied = 0;
  for (const TTextSpan& rowSpan : process.Rows(itog)) {
    const std::string_view row = std::string_view(itog).substr(rowSpan.begin, rowSpan.end - rowSpan.begin);
    if (THTML_Process::FindTag(row, "td", 0) == std::string_view::npos) continue;
    for (const TCellSpan& cellSpan : process.Cells(row)) {
      const std::string_view cell = row.substr(cellSpan.begin, cellSpan.end - cellSpan.begin);
      const std::size_t cellStart = rowSpan.begin + cellSpan.begin;
      for (std::size_t open = FindNoCase(cell, kDirectiveOpen); open != std::string_view::npos;
           open = FindNoCase(cell, kDirectiveOpen, open + 1)) {
        const std::size_t nameStart = open + kDirectiveOpen.size();
        const std::size_t close = FindNoCase(cell, kDirectiveClose, nameStart);
        if (close == std::string_view::npos) break;
        const IndexedName variable = ParseIndexedName(cell.substr(nameStart, close - nameStart), cell);
        if (variable.base.empty())
          throw EHTMLError(std::string("Ошибка при разборе индексированной переменной в ячейке "_cp) +
                           std::string(cell));
        const std::optional<ColumnRef> column = FindColumn(repeat, variable, block_);
        if (!column) continue;
        double sum = 0;
        int precision = 0;
        if (!loggedCells || !loggedCells->Usable() ||
            !loggedCells->Sum(rowLog_, column->row, column->column, sum, precision)) {
          if (!data) splitRows();
          const std::size_t dataRows =
              std::min<std::size_t>(data->Count(), static_cast<std::size_t>(std::max(rowNo_, 0)));
          for (std::size_t r = column->row; r < dataRows; r += static_cast<std::size_t>(repeatRowCount_)) {
            double value = 0;
            int cellPrecision = 0;
            if (ReadCellNumber(process, RepFormatSettings(), data->CellAt(r, column->column), value, cellPrecision)) {
              sum += value;
              precision = cellPrecision;
            }
          }
        }
        out.append(itog, copied, cellStart + open - copied);
        std::string format = "%.";
        format.append(std::to_string(precision)).append("n");
        out.append(Format(format, {sum}, RepFormatSettings()));
        copied = cellStart + close + kDirectiveClose.size();
      }
    }
  }
  if (copied == 0) return;
  out.append(itog, copied, std::string::npos);
  itogRows_.working.Assign(std::move(out));
}

}  // namespace dz
