#include "templates/HTMLTemplateSplit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <vector>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "templates/HTMLJetFuncUnit.h"
#include "templates/HTMLProcess.h"

namespace dz {
namespace {

constexpr std::string_view kGroupMarker = "&lt;#group";
constexpr std::string_view kEndGroupMarker = "&lt;#endgroup";

constexpr std::array<std::string_view, 6> kTableTags = {"table", "/table", "td", "/td", "tr", "/tr"};
constexpr std::string_view kRenamedTableEnd = "<_/table";

// The last "<_/table" of `text`. A document is mostly rows and holds a "_" rarely, so the
// search visits the "_" bytes only, found forwards: the forward byte search is the library's
// fast one (memchr), while a backward one steps through the whole document byte by byte.
std::size_t FindLastRenamedTableEnd(std::string_view text) {
  std::size_t last = std::string_view::npos;
  for (std::size_t underscore = text.find('_', 1); underscore != std::string_view::npos;
       underscore = text.find('_', underscore + 1))
    if (text.substr(underscore - 1, kRenamedTableEnd.size()) == kRenamedTableEnd) last = underscore - 1;
  return last;
}

enum class RowKind { Content, Group, EndGroup, Repeat, EndRepeat, Itog, EndItog, AllItog, EndAllItog };

// A marker row of the main table, or a group marker standing between its rows.
struct MarkerItem {
  RowKind kind;
  std::size_t begin;
  std::size_t end;
};

struct MainTable {
  std::size_t start = 0;        // "<table"
  std::size_t tagEnd = 0;       // after the ">" of the opening tag
  std::size_t closeStart = 0;   // "</table", or the end of the text
  std::size_t closeEnd = 0;     // after its ">"
  std::vector<TTextSpan> rows;  // absolute positions
};

[[noreturn]] void Fail(std::string_view message) { throw EHTMLError(std::string(message)); }

[[noreturn]] void FailUnpairedGroup() {
  Fail("Ошибка в структуре файла - шаблона, найдена непарная завершаемая секция группы"_cp);
}

std::string Slice(std::string_view text, std::size_t begin, std::size_t end) {
  if (begin >= end || begin >= text.size()) return {};
  return std::string(text.substr(begin, std::min(end, text.size()) - begin));
}

MainTable LocateMainTable(std::string_view text, std::size_t start) {
  const THTML_Process process;
  MainTable table;
  table.start = start;
  const std::size_t gt = text.find('>', start);
  if (gt == std::string_view::npos) Fail("В шаблоне не найден тег TABLE основной таблицы"_cp);
  table.tagEnd = gt + 1;
  table.closeStart = THTML_Process::FindTag(text, "/table", table.tagEnd);
  if (table.closeStart == std::string_view::npos) {
    table.closeStart = table.closeEnd = text.size();
  } else {
    const std::size_t closeGt = text.find('>', table.closeStart);
    table.closeEnd = closeGt == std::string_view::npos ? text.size() : closeGt + 1;
  }
  // A table inside the main table would make the row counting pair the wrong tags.
  if (THTML_Process::FindTag(text, "table", table.tagEnd) < table.closeStart) Fail("Непарные теги <TR> в табице"_cp);
  const std::string_view body = text.substr(table.tagEnd, table.closeStart - table.tagEnd);
  table.rows = process.Rows(body);
  if (table.rows.empty()) Fail("Непарные теги <TR> в табице"_cp);
  for (TTextSpan& row : table.rows) {
    row.begin += table.tagEnd;
    row.end += table.tagEnd;
  }
  return table;
}

RowKind ClassifyRow(std::string_view row, bool withGroups) {
  const THTML_Process process;
  if (withGroups) {
    if (FindNoCase(row, kGroupMarker) != std::string_view::npos) return RowKind::Group;
    if (FindNoCase(row, kEndGroupMarker) != std::string_view::npos) return RowKind::EndGroup;
  }
  const std::string_view first = process.FirstCell(row);
  if (FindNoCase(first, "#repeat") != std::string_view::npos) return RowKind::Repeat;
  if (FindNoCase(first, "#endre") != std::string_view::npos) return RowKind::EndRepeat;
  if (FindNoCase(row, "#endallitog") != std::string_view::npos) return RowKind::EndAllItog;
  if (FindNoCase(row, "#allitog") != std::string_view::npos) return RowKind::AllItog;
  if (FindNoCase(row, "&lt;#enditog&gt;") != std::string_view::npos) return RowKind::EndItog;
  if (FindNoCase(row, "&lt;#itog&gt;") != std::string_view::npos) return RowKind::Itog;
  return RowKind::Content;
}

std::vector<MarkerItem> MarkerRows(std::string_view text, const MainTable& table, bool withGroups) {
  std::vector<MarkerItem> items;
  for (const TTextSpan& row : table.rows) {
    const RowKind kind = ClassifyRow(text.substr(row.begin, row.end - row.begin), withGroups);
    if (kind != RowKind::Content) items.push_back({kind, row.begin, row.end});
  }
  return items;
}

// Group markers inside the table body but outside every row act as marker rows of no width.
void AddLooseGroupMarkers(std::string_view text, const MainTable& table, std::vector<MarkerItem>& items) {
  for (const auto& [marker, kind] :
       {std::pair{kGroupMarker, RowKind::Group}, std::pair{kEndGroupMarker, RowKind::EndGroup}}) {
    for (std::size_t pos = FindNoCase(text, marker, table.tagEnd);
         pos != std::string_view::npos && pos < table.closeStart; pos = FindNoCase(text, marker, pos + 1)) {
      // Rows are in order and disjoint: only the last row starting at or before pos can hold it.
      const auto after = std::upper_bound(table.rows.begin(), table.rows.end(), pos,
                                          [](std::size_t p, const TTextSpan& row) { return p < row.begin; });
      const bool inRow = after != table.rows.begin() && pos < std::prev(after)->end;
      if (!inRow) items.push_back({kind, pos, DirectiveEnd(text, pos, marker.size())});
    }
  }
  std::sort(items.begin(), items.end(), [](const MarkerItem& a, const MarkerItem& b) { return a.begin < b.begin; });
}

int FindItem(const std::vector<MarkerItem>& items, RowKind kind, std::size_t from = 0) {
  for (std::size_t i = from; i < items.size(); ++i)
    if (items[i].kind == kind) return static_cast<int>(i);
  return -1;
}

// The rows between an opening marker row and the marker row that must follow it.
std::string Section(std::string_view text, const std::vector<MarkerItem>& items, RowKind open, RowKind close) {
  const int at = FindItem(items, open);
  const bool isTotal = open != RowKind::Repeat;
  const int end = FindItem(items, close);
  if (end >= 0 && (at < 0 || end < at)) {
    // An end marker row without its start: the rows it was meant to close would be lost.
    if (isTotal) Fail("Не найдена начальная строка итогов при найденной завершающей"_cp);
    Fail("Не найдена начальная строка детальной части при найденной завершающей"_cp);
  }
  if (at < 0) return {};
  const std::size_t next = static_cast<std::size_t>(at) + 1;
  if (next >= items.size() || items[next].kind != close) {
    if (isTotal) Fail("Не найдена завершающая строка итогов при найденной начальной"_cp);
    Fail("Не найдена завершающая строка детальной части при найденной начальной"_cp);
  }
  std::string rows = Slice(text, items[at].end, items[next].begin);
  if (isTotal && THTML_Process::FindTag(rows, "tr", 0) == std::string::npos) Fail("Содержимое части итогов пустое"_cp);
  return rows;
}

void ExtractRowSections(std::string_view text, const std::vector<MarkerItem>& items, THTMLTemplateParts& parts) {
  parts.repeatRows = Section(text, items, RowKind::Repeat, RowKind::EndRepeat);
  parts.itogRows = Section(text, items, RowKind::Itog, RowKind::EndItog);
  parts.allItogRows = Section(text, items, RowKind::AllItog, RowKind::EndAllItog);
}

bool HasSectionMarkers(std::string_view text) {
  for (std::string_view marker : {"#repeat", "#endre", "&lt;#itog&gt;", "&lt;#enditog&gt;", "#allitog", "#endallitog"})
    if (FindNoCase(text, marker) != std::string_view::npos) return true;
  return false;
}

// The main table: the first table (starting before `limit`) whose body holds a marker row, so
// that an information table standing before it is not taken for it; when no table holds
// markers, the first table. npos when the text has no table.
std::size_t FindMainTable(std::string_view text, std::size_t limit) {
  const std::size_t first = THTML_Process::FindTag(text, "table", 0);
  for (std::size_t start = first; start != std::string_view::npos && start < limit;) {
    const std::size_t gt = text.find('>', start);
    if (gt == std::string_view::npos) break;
    const std::size_t close = THTML_Process::FindTag(text, "/table", gt + 1);
    const std::string_view body = text.substr(gt + 1, (close == std::string_view::npos ? text.size() : close) - gt - 1);
    if (HasSectionMarkers(body) || FindNoCase(body, kGroupMarker) != std::string_view::npos ||
        FindNoCase(body, kEndGroupMarker) != std::string_view::npos)
      return start;
    if (close == std::string_view::npos) break;
    start = THTML_Process::FindTag(text, "table", close + 1);
  }
  return first;
}

// Template without groups: the whole text is one page; detail and total rows, if marked, are
// still taken from the first table so that their structure is checked.
THTMLTemplateParts SplitPage(std::string_view text) {
  THTMLTemplateParts parts;
  parts.before = std::string(text);
  const std::size_t start = FindMainTable(text, text.size());
  if (start == std::string_view::npos) return parts;
  const std::size_t row = THTML_Process::FindTag(text, "tr", start);
  if (row == std::string_view::npos || THTML_Process::FindTag(text, "/tr", row) == std::string_view::npos)
    Fail("Непарные теги <TR> в табице"_cp);
  if (!HasSectionMarkers(text)) return parts;
  const MainTable table = LocateMainTable(text, start);
  ExtractRowSections(text, MarkerRows(text, table, false), parts);
  return parts;
}

std::vector<std::size_t> FindAll(std::string_view text, std::string_view marker) {
  std::vector<std::size_t> found;
  for (std::size_t pos = FindNoCase(text, marker); pos != std::string_view::npos;
       pos = FindNoCase(text, marker, pos + 1))
    found.push_back(pos);
  return found;
}

}  // namespace

std::string ProtectLayoutTables(std::string_view text) {
  const std::size_t marker = FindNoCase(text, kGroupMarker);
  if (marker == std::string_view::npos) return std::string(text);
  const std::size_t lastClose = FindLastNoCase(text, "</table", marker);
  if (lastClose == std::string_view::npos) return std::string(text);
  const std::size_t gt = text.find('>', lastClose);
  const std::size_t end = gt == std::string_view::npos ? text.size() : gt + 1;
  std::string out;
  out.reserve(text.size() + 64);
  std::size_t copied = 0;
  for (std::size_t pos = text.find('<'); pos != std::string_view::npos && pos < end; pos = text.find('<', pos + 1)) {
    for (std::string_view name : kTableTags) {
      if (THTML_Process::TagAt(text, pos, name)) {
        out.append(text.substr(copied, pos - copied));
        out.append("<_").append(name);
        copied = pos + 1 + name.size();
        break;
      }
    }
  }
  out.append(text.substr(copied));
  return out;
}

std::string UnprotectLayoutTables(std::string_view text) {
  std::string out(text);
  UnprotectLayoutTablesInPlace(out);
  return out;
}

void UnprotectLayoutTablesInPlace(std::string& text) {
  const std::size_t last = FindLastRenamedTableEnd(text);
  if (last == std::string::npos) return;
  const std::size_t end = last + kRenamedTableEnd.size();
  // Each renamed tag loses its "_", so the text only shrinks and can be rewritten in place.
  // The "<_" are found by their "_": a document holds far fewer of them than of "<".
  const auto findRenamed = [&text](std::size_t from) {
    for (std::size_t underscore = text.find('_', from + 1); underscore != std::string::npos;
         underscore = text.find('_', underscore + 1))
      if (text[underscore - 1] == '<') return underscore - 1;
    return std::string::npos;
  };
  std::size_t kept = findRenamed(0);
  if (kept == std::string::npos || kept >= end) return;
  std::size_t copied = kept;
  for (std::size_t pos = kept; pos != std::string::npos && pos < end; pos = findRenamed(pos + 1)) {
    for (std::string_view name : kTableTags) {
      if (std::string_view(text).substr(pos + 2, name.size()) == name) {
        std::memmove(text.data() + kept, text.data() + copied, pos + 1 - copied);
        kept += pos + 1 - copied;
        copied = pos + 2;
        break;
      }
    }
  }
  std::memmove(text.data() + kept, text.data() + copied, text.size() - copied);
  text.resize(kept + (text.size() - copied));
}

THTMLTemplateParts SplitHTMLTemplate(std::string_view text) {
  if (FindNoCase(text, kEndGroupMarker) == std::string_view::npos) return SplitPage(text);

  const std::size_t start = FindMainTable(text, FindNoCase(text, kEndGroupMarker));
  if (start == std::string_view::npos) Fail("В шаблоне не найден тег TABLE основной таблицы"_cp);
  const MainTable table = LocateMainTable(text, start);

  // Group markers outside the table; the end marker is not a group marker ("&lt;#endgroup"
  // does not contain "&lt;#group").
  std::vector<std::size_t> outerGroups;
  std::vector<std::size_t> outerEnds;
  for (std::size_t pos : FindAll(text, kGroupMarker)) {
    if (pos < start)
      outerGroups.push_back(pos);
    else if (pos >= table.closeEnd)
      FailUnpairedGroup();
  }
  for (std::size_t pos : FindAll(text, kEndGroupMarker)) {
    if (pos >= table.closeEnd)
      outerEnds.push_back(pos);
    else if (pos < start)
      FailUnpairedGroup();
  }

  std::vector<MarkerItem> items = MarkerRows(text, table, true);
  AddLooseGroupMarkers(text, table, items);
  const int innerGroup = FindItem(items, RowKind::Group);
  const int innerEnd = innerGroup < 0 ? FindItem(items, RowKind::EndGroup)
                                      : FindItem(items, RowKind::EndGroup, static_cast<std::size_t>(innerGroup));

  THTMLTemplateParts parts;
  parts.groupOutside = !outerGroups.empty();
  parts.groupInside = innerGroup >= 0;
  if (parts.groupOutside != !outerEnds.empty()) FailUnpairedGroup();
  if (parts.groupInside != (innerEnd >= 0)) FailUnpairedGroup();
  if (!parts.groupInside && FindItem(items, RowKind::EndGroup) >= 0) FailUnpairedGroup();

  parts.tableTag = Slice(text, table.start, table.tagEnd);
  // Rows after the last marker row stay with the table end rather than being dropped.
  parts.tableEnd = Slice(text, items.empty() ? table.rows.back().end : items.back().end, table.closeEnd);
  parts.headRows = Slice(text, table.tagEnd, items.empty() ? table.rows.back().end : items.front().begin);
  ExtractRowSections(text, items, parts);

  if (parts.groupInside) {
    const auto group = static_cast<std::size_t>(innerGroup);
    const auto end = static_cast<std::size_t>(innerEnd);
    parts.groupHeadRows = Slice(text, items[group].end, items[group + 1].begin);
    const MarkerItem& previous = items[end - 1];
    if (end - 1 > group && (previous.kind == RowKind::EndRepeat || previous.kind == RowKind::EndItog))
      parts.groupFootRows = Slice(text, previous.end, items[end].begin);
  }

  if (parts.groupOutside) {
    const std::size_t group = outerGroups.front();
    parts.before = Slice(text, 0, group);
    parts.groupHeader = BlankMarkers(Slice(text, DirectiveEnd(text, group, kGroupMarker.size()), start), kGroupMarker);
    TrimPairedTags(parts.before, parts.groupHeader);
    const std::size_t end = outerEnds.back();
    parts.groupFooter = BlankMarkers(Slice(text, table.closeEnd, end), kEndGroupMarker);
    parts.after = Slice(text, DirectiveEnd(text, end, kEndGroupMarker.size()), text.size());
    TrimPairedTags(parts.groupFooter, parts.after);
  } else {
    parts.before = Slice(text, 0, start);
    parts.after = Slice(text, table.closeEnd, text.size());
  }
  return parts;
}

}  // namespace dz
