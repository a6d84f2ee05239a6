// Text operations of the HTML template engine: case-insensitive search, the escaped directive
// tokens ("&lt;#Name&gt;", "&lt;#Name(Format)&gt;", "&lt;#Name^i^^&gt;"), their cleaning,
// substitution and blanking, and the tag trimming around group markers.
// All text is CP1251; "without regard to case" means the code page's letter case.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace dz {

inline constexpr std::string_view kDirectiveOpen = "&lt;#";
inline constexpr std::string_view kDirectiveClose = "&gt;";

// Whether `text` holds `c`. For the short names and values set per record: a byte loop, where
// a library search costs a call and its setup per value.
inline bool HoldsChar(std::string_view text, char c) {
  for (const char t : text)
    if (t == c) return true;
  return false;
}

// Whether `a` and `b` hold the same bytes; a byte loop for the same reason.
inline bool EqualBytes(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Position of the first occurrence of `pattern` in `text` at or after `from`, ignoring case;
// npos when there is none. An empty pattern is found at `from` (when from <= text.size()).
std::size_t FindNoCase(std::string_view text, std::string_view pattern, std::size_t from = 0);

// Position of the last occurrence of `pattern` that begins before `before`; npos when none.
std::size_t FindLastNoCase(std::string_view text, std::string_view pattern, std::size_t before);

// True when `text` holds `pattern` at `pos`, ignoring case.
bool MatchesAtNoCase(std::string_view text, std::size_t pos, std::string_view pattern);

// Number of non-overlapping occurrences of `pattern` (not empty), ignoring case.
std::size_t CountNoCase(std::string_view text, std::string_view pattern);

// The lower-case form used to compare variable names.
std::string LowerName(std::string_view name);

// The base name of a variable name: up to its first "(" or "^", lower-cased.
std::string BaseNameKey(std::string_view name);

// Removes the HTML tags an editor inserted between "&lt;#" and the following "&gt;" of every
// directive ("&lt;#<b>Sum</b>&gt;" -> "&lt;#Sum&gt;"). A "&lt;#" whose "&gt;" is missing, or
// comes only after another "&lt;#", is left as it is.
std::string CleanDirectives(std::string_view text);

// Calls visit(open, close) for each directive of `text` in order: "&lt;#" at `open`, its
// "&gt;" at `close`. A "&lt;#" left unterminated, or terminated only after another "&lt;#",
// is not a directive: taking it up to a later "&gt;" would take markup with it.
template <class Visit>
void ForEachDirective(std::string_view text, Visit&& visit) {
  std::size_t close = std::string_view::npos;  // reused while it lies ahead: keeps the scan linear
  std::size_t open = FindNoCase(text, kDirectiveOpen, 0);
  while (open != std::string_view::npos) {
    const std::size_t bodyStart = open + kDirectiveOpen.size();
    if (close == std::string_view::npos || close < bodyStart) close = FindNoCase(text, kDirectiveClose, bodyStart);
    if (close == std::string_view::npos) return;
    const std::size_t nextOpen = FindNoCase(text, kDirectiveOpen, bodyStart);
    if (nextOpen == std::string_view::npos || nextOpen > close) visit(open, close);
    open = nextOpen;
  }
}

// Calls append(piece) for the pieces of `part` in order, every directive given as "&nbsp;".
template <class Append>
void ForEachBlankedPiece(std::string_view part, Append&& append) {
  std::size_t pos = 0;
  ForEachDirective(part, [&](std::size_t open, std::size_t close) {
    append(part.substr(pos, open - pos));
    append(std::string_view("&nbsp;"));
    pos = close + kDirectiveClose.size();
  });
  if (pos < part.size()) append(part.substr(pos));
}

// Appends `part` to `out` with every remaining directive "&lt;#...&gt;" replaced by "&nbsp;".
void AppendBlanked(std::string& out, std::string_view part);
std::string Blanked(std::string_view part);

// Inserts "^index^^" before the "&gt;" that closes each directive of `text`
// ("&lt;#Liter&gt;" -> "&lt;#Liter^0^^&gt;").
std::string IndexDirectives(std::string_view text, int index);

// Replaces every token "&lt;#name&gt;" of `part` (name compared without regard to case) by
// `value()`, which is called once, only when a token is present. True when something changed.
bool ReplaceVariable(std::string& part, std::string_view name, const std::function<std::string()>& value);

// Replaces every function token "&lt;#name(format)&gt;" of `part`, in order of position, by
// `render(format)`. A token without its ")&gt;" ends the processing. True when something changed.
bool ReplaceFunctionTokens(std::string& part, std::string_view name,
                           const std::function<std::string(std::string_view ownFormat)>& render);

// "<nobr>" + text + "</nobr>".
std::string NoBr(std::string_view text);

// Opening tags ending `before` and closing tags beginning `after` (only blanks between them)
// are removed in pairs of the same tag name, innermost first, stopping at the first pair
// that does not match: "<p><b>" | "</b></p>" lose both pairs, "<body><p>" | "</p>" only <p>.
void TrimPairedTags(std::string& before, std::string& after);

// Every directive whose text starts with `prefix` (e.g. "&lt;#group") replaced by "&nbsp;".
std::string BlankMarkers(std::string_view text, std::string_view prefix);

// End of the directive beginning at `pos` (just after its "&gt;"), or pos + prefixLength when
// the directive has no "&gt;" before the next "&lt;#".
std::size_t DirectiveEnd(std::string_view text, std::size_t pos, std::size_t prefixLength);

}  // namespace dz
