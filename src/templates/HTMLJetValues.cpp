// The value operations of THTML_Jet: variables, numbers, dates, totals and column sums.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLJet.h"
#include "templates/HTMLJetFuncUnit.h"
#include "templates/HTMLRowLog.h"
#include "templates/RepFormatSettings.h"

namespace dz {
namespace {

// The name up to "&", "(" or "^", lowered. Found by hand: find_first_of searches its set
// once per character of the name.
std::string PartKey(std::string_view name) {
  const auto cut = std::find_if(name.begin(), name.end(), [](char c) { return c == '&' || c == '(' || c == '^'; });
  return LowerName(name.substr(0, static_cast<std::size_t>(cut - name.begin())));
}

using EditResult = THTMLPart::EditResult;

// Whether inserting `text` may bring a directive into a part.
bool MayHoldDirective(std::string_view text) {
  return HoldsChar(text, '&') && FindNoCase(text, kDirectiveOpen) != std::string_view::npos;
}

std::string FormatNumber(std::string_view format, double value) { return Format(format, {value}, RepFormatSettings()); }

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

bool ReadCellNumber(const THTML_Process& process, std::string_view cell, double& value, int& precision);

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
  bool open = false;
  for (const char c : value) {
    if (c == '<') open = true;
    if (c == '>') open = false;
  }
  return !open;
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
      std::vector<TCellSpan> cells;
      try {
        cells = process_.Cells(rowText);
      } catch (const Exception&) {
        return false;
      }
      long pos = 0;
      for (const TCellSpan& span : cells) {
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
      if (ReadCellNumber(process_, text, value, cellPrecision)) {
        sum += value;
        precision = cellPrecision;
      }
    }
    return true;
  }

 private:
  // The usual cell, one value between tags: each logged row's cell shows what its value shows,
  // read from the value alone unless a tag of it runs on into the cell. False when the cell is
  // of another kind.
  bool SumSingleSlotCell(const THTMLRowLog& log, std::size_t cellBegin, std::size_t cellEnd, double& sum,
                         int& precision) const {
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
    for (std::size_t r = 0; r < log.Rows(); ++r) {
      const std::string_view value = log.Value(r, only);
      if (!TagsClosedWithin(value)) return false;
    }
    for (std::size_t r = 0; r < log.Rows(); ++r) {
      double value = 0;
      int cellPrecision = 0;
      if (ReadCellNumber(process_, log.Value(r, only), value, cellPrecision)) {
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

// Reads "-ddd" or "-ddd,ddd" (sign optional, at most 19 digits, the separator `separator`)
// as TryStrToFloat does, only faster: the digits as an integer divided by a power of ten, both
// exact in long double, give the one correctly rounded quotient that parsing the text gives.
// `decimals` is the count of digits after the separator. False for any other text, and for a
// text holding `refused` (unless '\0'), which are left to TryStrToFloat.
bool ReadPlainDecimal(std::string_view text, char separator, char refused, long double& value, int& decimals) {
  // A refused character other than a digit, the sign or the separator fails the reading below.
  if (refused != '\0' && ((refused >= '0' && refused <= '9') || refused == '-' || refused == separator) &&
      HoldsChar(text, refused))
    return false;
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  std::uint64_t digits = 0;
  const auto readDigits = [&] {
    const char* const first = p;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    return static_cast<int>(p - first);
  };
  const int whole = readDigits();
  if (whole == 0) return false;
  int fraction = 0;
  if (p != end) {
    if (*p != separator) return false;
    ++p;
    fraction = readDigits();
    if (fraction == 0 || p != end) return false;
  }
  if (whole + fraction > 19) return false;
  long double scale = 1;
  for (int k = 0; k < fraction; ++k) scale *= 10;
  const long double magnitude = static_cast<long double>(digits) / scale;
  value = negative ? -magnitude : magnitude;
  decimals = fraction;
  return true;
}

// The digits after the decimal separator of a number's text.
int DecimalsShown(std::string_view number, char separator) {
  const std::size_t at = number.find(separator);
  return at == std::string_view::npos ? 0 : static_cast<int>(number.size() - at - 1);
}

// Reads the number a cell's text shows: blanks and thousands separators dropped, then the
// leading run of digits, minus signs and decimal separators; false when it shows none.
bool ReadShownNumber(std::string_view text, double& value, int& precision) {
  if (text.find('#') != std::string_view::npos) return false;
  const TFormatSettings& settings = RepFormatSettings();
  std::string normal(Trim(text));
  if (settings.ThousandSeparator != '\0') std::erase(normal, settings.ThousandSeparator);
  const std::string_view trimmed = Trim(normal);
  std::size_t run = 0;
  while (run < trimmed.size() && ((trimmed[run] >= '0' && trimmed[run] <= '9') || trimmed[run] == '-' ||
                                  trimmed[run] == settings.DecimalSeparator))
    ++run;
  const std::string_view number = trimmed.substr(0, run);
  long double parsed = 0;
  int decimals = 0;
  if (number.empty() || !(ReadPlainDecimal(number, settings.DecimalSeparator, '\0', parsed, decimals) ||
                          TryStrToFloat(number, parsed, settings)))
    return false;
  value = static_cast<double>(parsed);
  precision = DecimalsShown(number, settings.DecimalSeparator);
  return true;
}

// Reads the number shown in a cell; false when the cell shows none.
bool ReadCellNumber(const THTML_Process& process, std::string_view cell, double& value, int& precision) {
  // The usual cell, a plain number alone, shows itself: it is read as it stands.
  const TFormatSettings& settings = RepFormatSettings();
  long double parsed = 0;
  if (ReadPlainDecimal(cell, settings.DecimalSeparator, settings.ThousandSeparator, parsed, precision)) {
    value = static_cast<double>(parsed);
    return true;
  }
  return ReadShownNumber(process.CellText(cell), value, precision);
}

}  // namespace

std::array<THTMLPart*, 9> THTML_Jet::MainParts() {
  return {&before_,
          &after_,
          &headRows_.working,
          &repeatRows_.working,
          &groupHeader_.working,
          &groupHeadRows_.working,
          &groupFooter_.working,
          &groupFootRows_.working,
          &tableEnd_.working};
}

std::string THTML_Jet::NoBr(std::string_view text) { return dz::NoBr(text); }

void THTML_Jet::SetParam(std::string_view name, std::string_view value) {
  const std::string_view text = value.empty() ? std::string_view("&nbsp;") : value;
  const bool plain = THTMLPart::LacksDirectiveCharacters(text);
  const bool directives = !plain && MayHoldDirective(text);
  const EditResult changed = directives ? EditResult::ChangedWithDirectives : EditResult::Changed;
  const bool inert = plain || (!directives && THTMLPart::IsInertValue(text));
  const std::array<THTMLPart*, 9> parts = MainParts();
  const THTMLNameIndex::Entry* entry = inert && THTMLNameIndex::Indexable(name) ? &names_.Lookup(name, parts) : nullptr;
  std::string key;
  std::size_t bit = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (entry != nullptr && entry->serial[i] != 0) {
      if (entry->Holds(i)) parts[i]->FillNamedSlots(entry->slots[i].plain, text);
      continue;
    }
    if (key.empty()) {
      key = PartKey(name);
      bit = THTMLPart::KeyBit(key);
    }
    if (parts[i]->MayHold(key, bit)) parts[i]->ReplaceVariable(key, name, text, inert, changed);
  }
}

template <class Render, class Substitute>
void THTML_Jet::SetIndexed(std::string_view name, bool formatMayHoldDirective, bool renderedInert, const Render& render,
                           const Substitute& substitute) {
  const std::array<THTMLPart*, 9> parts = MainParts();
  if (!THTMLNameIndex::Indexable(name)) {
    for (THTMLPart* part : parts) substitute(*part);
    return;
  }
  const THTMLNameIndex::Entry& entry = names_.Lookup(name, parts);
  // The rendering, once made: in the first part filled when it is known to be inert, so that
  // it is written once into that part and copied only into further ones.
  std::optional<std::string_view> rendered;
  bool inert = false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const THTMLPart::NamedSlots& slots = entry.slots[i];
    if (entry.serial[i] != 0 && !entry.Holds(i)) continue;
    if (entry.serial[i] == 0 || slots.function || formatMayHoldDirective) {
      substitute(*parts[i]);
      continue;
    }
    if (!parts[i]->AnyUnset(slots.plain)) continue;
    if (!rendered && renderedInert) {
      rendered = parts[i]->FillNamedSlotsWith(slots.plain, render);
      inert = true;
      continue;
    }
    if (!rendered) {
      rendered_.clear();
      render(rendered_);
      rendered = rendered_;
      inert = THTMLPart::IsInertValue(rendered_);
    }
    if (inert)
      parts[i]->FillNamedSlots(slots.plain, *rendered);
    else
      substitute(*parts[i]);
  }
}

// The renderings are built once per call, not per part: most parts do not hold the variable.
void THTML_Jet::SubstituteNumber(std::span<THTMLPart* const> parts, std::string_view name, std::string_view format,
                                 double value) {
  const bool isNaN = std::isnan(value);
  const std::string key = PartKey(name);
  // A format may carry literal text, so only what it prints can bring in a directive.
  const EditResult plainResult = MayHoldDirective(format) ? EditResult::ChangedWithDirectives : EditResult::Changed;
  const std::function<std::string()> plain = [&] {
    return isNaN ? std::string(format) : NoBr(FormatNumber(format, value));
  };
  const std::function<std::string(std::string_view)> own = [&](std::string_view ownFormat) {
    if (isNaN) return std::string(format);
    try {
      return NoBr(FormatNumber(ownFormat, value));
    } catch (const EConvertError&) {
      return NoBr(FormatNumber(format, value));
    }
  };
  const std::size_t bit = THTMLPart::KeyBit(key);
  for (THTMLPart* part : parts) {
    if (!part->MayHold(key, bit)) continue;
    part->ReplaceVariable(key, name, plain, plainResult);
    part->ReplaceFunctionTokens(key, name, own);
  }
}

void THTML_Jet::SubstituteDate(std::span<THTMLPart* const> parts, std::string_view name, std::string_view format,
                               TDateTime value) {
  const bool printsFormat = !(value >= 0);  // negative, or NaN
  const std::string key = PartKey(name);
  const EditResult plainResult = MayHoldDirective(format) ? EditResult::ChangedWithDirectives : EditResult::Changed;
  const std::function<std::string()> plain = [&] {
    if (format.empty()) return std::string();
    return printsFormat ? std::string(format) : FormatDateTime(format, value);
  };
  const std::function<std::string(std::string_view)> own = [&](std::string_view ownFormat) {
    if (value == -1 || format.empty() || std::isnan(value)) return std::string(format);
    try {
      return FormatDateTime(ownFormat, value);
    } catch (const Exception&) {
      return FormatDateTime(format, value) + "?";
    }
  };
  const std::size_t bit = THTMLPart::KeyBit(key);
  for (THTMLPart* part : parts) {
    if (!part->MayHold(key, bit)) continue;
    part->ReplaceVariable(key, name, plain, plainResult);
    part->ReplaceFunctionTokens(key, name, own);
  }
}

void THTML_Jet::AddToSum(std::string_view name, std::string_view format, double value) {
  // Names differing only in case share one sum, so at most one sum matches: the exact
  // spelling, which builders repeat, is looked for before comparing without case, and first
  // in the sum after the last one added to, as builders set a row's numbers in one order.
  auto sum = nextSum_ < sums_.size() && EqualBytes(sums_[nextSum_].name, name)
                 ? sums_.begin() + static_cast<std::ptrdiff_t>(nextSum_)
                 : sums_.end();
  if (sum == sums_.end())
    sum = std::find_if(sums_.begin(), sums_.end(), [name](const RunningSum& s) { return s.name == name; });
  if (sum == sums_.end())
    sum = std::find_if(sums_.begin(), sums_.end(), [name](const RunningSum& s) { return AnsiSameText(s.name, name); });
  if (sum == sums_.end()) {
    sums_.push_back({std::string(name), value, std::string(format)});
    nextSum_ = 0;
    return;
  }
  sum->sum += value;
  if (!EqualBytes(sum->format, format)) sum->format.assign(format);
  nextSum_ = static_cast<std::size_t>(sum - sums_.begin()) + 1;
}

void THTML_Jet::SetNumParam(std::string_view name, std::string_view format, double value) {
  // A number prints digits, signs, exponent letters, the separators, the currency string and
  // the format's own text: without "&" or "#" among those, its text holds no piece of a
  // directive.
  const TFormatSettings& settings = RepFormatSettings();
  const char separators[] = {settings.ThousandSeparator, settings.DecimalSeparator};
  const bool renderedInert = THTMLPart::LacksDirectiveCharacters(format) &&
                             THTMLPart::LacksDirectiveCharacters(std::string_view(separators, 2)) &&
                             THTMLPart::LacksDirectiveCharacters(settings.CurrencyString);
  SetIndexed(
      name, MayHoldDirective(format), renderedInert,
      [&](std::string& text) {
        if (std::isnan(value)) {
          text.append(format);
          return;
        }
        text.append("<nobr>");
        AppendFormat(text, format, {value}, settings);
        text.append("</nobr>");
      },
      [&](THTMLPart& part) {
        THTMLPart* const one = &part;
        SubstituteNumber({&one, 1}, name, format, value);
      });
  if (!std::isnan(value)) AddToSum(name, format, value);
}

void THTML_Jet::SetIntParam(std::string_view name, double value) { SetNumParam(name, "%.0f", value); }

void THTML_Jet::SetDateParam(std::string_view name, std::string_view format, TDateTime value) {
  SetIndexed(
      name, MayHoldDirective(format), false,
      [&](std::string& text) {
        if (!format.empty()) text.append(value >= 0 ? FormatDateTime(format, value) : std::string(format));
      },
      [&](THTMLPart& part) {
        THTMLPart* const one = &part;
        SubstituteDate({&one, 1}, name, format, value);
      });
}

void THTML_Jet::SetAllItogNumParam(std::string_view name, std::string_view format, double value) {
  THTMLPart* const part = &allItogRows_.working;
  SubstituteNumber({&part, 1}, name, format, value);
}

void THTML_Jet::SetTotalParam(THTMLPart& part, std::string_view name, std::string_view value) {
  const std::string& text = part.Text();
  std::string needle = "#";
  needle.append(name);
  const std::size_t hit = FindNoCase(text, needle);
  if (hit == std::string::npos || hit < 4) return;
  const std::size_t open = hit - 4;  // the "&lt;" before "#"
  const std::size_t after = hit + needle.size();
  if (!MatchesAtNoCase(text, open, kDirectiveOpen) || !MatchesAtNoCase(text, after, kDirectiveClose)) return;
  std::string changed = text.substr(0, open);
  changed.append(value);
  changed.append(text, after + kDirectiveClose.size(), std::string::npos);
  part.Assign(std::move(changed));
}

void THTML_Jet::SetItogParam(std::string_view name, std::string_view value) {
  SetTotalParam(itogRows_.working, name, value);
}

void THTML_Jet::SetAllItogParam(std::string_view name, std::string_view value) {
  SetTotalParam(allItogRows_.working, name, value);
}

void THTML_Jet::ApplyTotals(std::string_view defaultFormat) {
  THTMLPart* const itog = &itogRows_.working;
  for (const RunningSum& sum : sums_)
    SubstituteNumber({&itog, 1}, sum.name, sum.format.empty() ? defaultFormat : std::string_view(sum.format), sum.sum);
}

void THTML_Jet::SetListParam(std::string_view name, const std::vector<std::string>& values) {
  const std::string head = std::string(kDirectiveOpen) + std::string(name);
  // Item i replaces the first "&lt;#Name&gt;" or "&lt;#Name^k^^&gt;" left after items 0..i-1,
  // in one pass over the part: the next token is searched for after the last replacement. That
  // is where a search from the beginning finds it, unless the item could form a token itself
  // (it is not inert) or the text before the replaced token ends in a token's beginning; then
  // the pass ends there and the next one starts from the beginning of the changed text.
  const auto fill = [&](THTMLPart& part) {
    std::size_t item = 0;
    bool again = true;
    while (again && item < values.size()) {
      again = false;
      const std::string& text = part.Text();
      std::string changed;
      std::size_t copied = 0;
      std::size_t from = 0;
      while (item < values.size()) {
        std::size_t hit = FindNoCase(text, head, from);
        for (; hit != std::string::npos; hit = FindNoCase(text, head, hit + 1)) {
          const std::size_t after = hit + head.size();
          if (after < text.size() && (text[after] == '&' || text[after] == '^')) break;
        }
        if (hit == std::string::npos) break;
        const std::size_t close = FindNoCase(text, kDirectiveClose, hit + head.size());
        if (close == std::string::npos) break;
        const std::string& value = values[item++];
        changed.append(text, copied, hit - copied);
        changed.append(value);
        copied = close + kDirectiveClose.size();
        from = copied;
        const std::size_t lookBack = hit + 1 > head.size() ? hit + 1 - head.size() : 0;
        const bool openBefore =
            FindNoCase(std::string_view(text).substr(0, hit), kDirectiveOpen, lookBack) != std::string_view::npos;
        if (!THTMLPart::IsInertValue(value) || openBefore) {
          again = true;
          break;
        }
      }
      if (copied == 0) break;
      changed.append(text, copied, std::string::npos);
      part.Assign(std::move(changed));
    }
  };
  fill(repeatRows_.working);
  fill(headRows_.working);
}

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
            if (ReadCellNumber(process, data->CellAt(r, column->column), value, cellPrecision)) {
              sum += value;
              precision = cellPrecision;
            }
          }
        }
        out.append(itog, copied, cellStart + open - copied);
        std::string format = "%.";
        format.append(std::to_string(precision)).append("n");
        out.append(FormatNumber(format, sum));
        copied = cellStart + close + kDirectiveClose.size();
      }
    }
  }
  if (copied == 0) return;
  out.append(itog, copied, std::string::npos);
  itogRows_.working.Assign(std::move(out));
}

}  // namespace dz
