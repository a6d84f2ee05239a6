/*
 * Text helpers for the template engine: byte-wise case-insensitive search built on a 256-entry
 * lower-case table, rewriting of directive tokens delimited by kDirectiveOpen and kDirectiveClose,
 * and trimming of tags left around markers. FindNoCase is the scan that the counting, replacing,
 * indexing and blanking functions all build on. Each rewriter copies the untouched stretches and
 * their replacements into a fresh string rather than editing in place. TrimPairedTags pairs the
 * opening tags that end one piece with the closing tags that start the next, innermost first, and
 * cuts the matching run from both.
 */
#include "templates/HTMLJetFuncUnit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "runtime/StrUtils.h"

namespace dz {
namespace {

// The table is built once, on the first call, so each later comparison is a single lookup rather
// than a call to AnsiLowerChar.
const std::array<unsigned char, 256>& LowerTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(AnsiLowerChar(static_cast<char>(i)));
    return t;
  }();
  return table;
}

inline unsigned char Lower(const std::array<unsigned char, 256>& table, char c) {
  return table[static_cast<unsigned char>(c)];
}

// Every byte at or below space counts as blank, control characters included; bytes above 127 are
// never blank because the comparison is unsigned.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Name of a tag given its text "<name ...>" or "</name ...>", lower-cased.
std::string TagName(std::string_view tag) {
  // Index 0 is taken to be '<'. A '/' right after it is skipped, so a closing tag yields the same
  // name as its opening tag.
  std::size_t i = 1;
  if (i < tag.size() && tag[i] == '/') ++i;
  std::size_t start = i;
  while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '>' && tag[i] != '/') ++i;
  return LowerName(tag.substr(start, i - start));
}

struct TagRef {
  std::size_t begin;
  std::size_t end;
  std::string name;
};

// Opening tags at the end of `text`, innermost (last) first, with only blanks between them.
std::vector<TagRef> TrailingOpeningTags(std::string_view text) {
  std::vector<TagRef> tags;
  std::size_t end = text.size();
  // Walks backwards: each pass skips trailing blanks, takes the tag ending at the last '>', and
  // stops at anything that is not a plain opening tag. For example, "x<td><b> " yields b, then td.
  while (true) {
    std::size_t pos = end;
    while (pos > 0 && IsBlank(text[pos - 1])) --pos;
    if (pos == 0 || text[pos - 1] != '>') break;
    const std::size_t open = text.rfind('<', pos - 1);
    if (open == std::string_view::npos) break;
    const std::string_view tag = text.substr(open, pos - open);
    // Rejects "<>", closing tags, "<!" constructs and self-closing tags. It also rejects spans
    // holding an earlier '>', which means the nearest '<' does not open this tag.
    if (tag.size() < 3 || tag[1] == '/' || tag[1] == '!' || tag[tag.size() - 2] == '/' ||
        tag.find('>') != tag.size() - 1)
      break;
    tags.push_back({open, pos, TagName(tag)});
    end = open;
  }
  return tags;
}

// End of an empty element "<x ...></x>" starting at `pos` (as editors leave "<o:p></o:p>"
// after a marker), or npos.
std::size_t EmptyElementEnd(std::string_view text, std::size_t pos) {
  // An empty element needs an opening tag, not a closing tag or "<!", at pos. Its closing tag must
  // follow immediately, with no content between, and must carry the same name.
  if (pos + 1 >= text.size() || text[pos] != '<' || text[pos + 1] == '/' || text[pos + 1] == '!')
    return std::string_view::npos;
  const std::size_t openEnd = text.find('>', pos);
  if (openEnd == std::string_view::npos) return std::string_view::npos;
  const std::string name = TagName(text.substr(pos, openEnd + 1 - pos));
  const std::size_t closeStart = openEnd + 1;
  // The check closeStart + 2 >= size requires room for "</" plus at least one more character.
  if (name.empty() || closeStart + 2 >= text.size() || text[closeStart] != '<' || text[closeStart + 1] != '/')
    return std::string_view::npos;
  const std::size_t closeEnd = text.find('>', closeStart);
  if (closeEnd == std::string_view::npos || TagName(text.substr(closeStart, closeEnd + 1 - closeStart)) != name)
    return std::string_view::npos;
  return closeEnd + 1;
}

// Closing tags at the beginning of `text`, innermost (first) first, with only blanks and empty
// elements between.
std::vector<TagRef> LeadingClosingTags(std::string_view text) {
  std::vector<TagRef> tags;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    const std::size_t empty = EmptyElementEnd(text, pos);
    if (empty != std::string_view::npos) {
      pos = empty;
      continue;
    }
    if (pos + 2 >= text.size() || text[pos] != '<' || text[pos + 1] != '/') break;
    const std::size_t close = text.find('>', pos);
    if (close == std::string_view::npos) break;
    tags.push_back({pos, close + 1, TagName(text.substr(pos, close + 1 - pos))});
    pos = close + 1;
  }
  return tags;
}

}  // namespace

std::size_t FindNoCase(std::string_view text, std::string_view pattern, std::size_t from) {
  // A start past the end finds nothing, and an empty pattern matches at `from` itself.
  if (from > text.size()) return std::string_view::npos;
  if (pattern.empty()) return from;
  if (pattern.size() > text.size() - from) return std::string_view::npos;
  const auto& table = LowerTable();
  const unsigned char first = Lower(table, pattern[0]);
  const unsigned char firstUpper = static_cast<unsigned char>(AnsiUpperChar(static_cast<char>(first)));
  const std::size_t last = text.size() - pattern.size();
  std::size_t pos = from;
  while (pos <= last) {
    // When the lower-cased first byte has no distinct upper form (digits, punctuation), memchr
    // jumps straight to the next candidate. Otherwise bytes are tested one at a time through the
    // table.
    if (first == firstUpper) {
      const void* hit = std::memchr(text.data() + pos, first, last - pos + 1);
      if (hit == nullptr) return std::string_view::npos;
      pos = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
    } else if (Lower(table, text[pos]) != first) {
      ++pos;
      continue;
    }
    std::size_t i = 1;
    while (i < pattern.size() && Lower(table, text[pos + i]) == Lower(table, pattern[i])) ++i;
    if (i == pattern.size()) return pos;
    ++pos;
  }
  return std::string_view::npos;
}

std::size_t FindLastNoCase(std::string_view text, std::string_view pattern, std::size_t before) {
  // Scans forward from 0 and keeps the last match that starts before `before`, so each call costs
  // a full forward search.
  std::size_t found = std::string_view::npos;
  for (std::size_t pos = FindNoCase(text, pattern, 0); pos != std::string_view::npos && pos < before;
       pos = FindNoCase(text, pattern, pos + 1))
    found = pos;
  return found;
}

bool MatchesAtNoCase(std::string_view text, std::size_t pos, std::string_view pattern) {
  // Returns false when pos is past the end or too few bytes remain; an empty pattern at a valid
  // pos matches.
  if (pos > text.size() || text.size() - pos < pattern.size()) return false;
  const auto& table = LowerTable();
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (Lower(table, text[pos + i]) != Lower(table, pattern[i])) return false;
  return true;
}

std::size_t CountNoCase(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return 0;
  std::size_t count = 0;
  // Matches do not overlap because the search resumes after each match: "aaa" holds one "aa".
  for (std::size_t pos = FindNoCase(text, pattern, 0); pos != std::string_view::npos;
       pos = FindNoCase(text, pattern, pos + pattern.size()))
    ++count;
  return count;
}

std::string LowerName(std::string_view name) { return AnsiLowerCase(name); }

std::string BaseNameKey(std::string_view name) {
  // Only the text before the first '(' or '^' is kept, so "Sum(0.00)" and "Sum^2^^" both key as
  // "sum".
  const std::size_t cut = name.find_first_of("(^");
  return LowerName(name.substr(0, cut));
}

std::string CleanDirectives(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  // Text up to each body start is copied as it is. The body is then copied without any complete
  // "<...>" tag inside it, so "Na<span>me" becomes "Name". A '<' with no '>' before the closer is
  // kept. Setting pos to close makes the closer go out with the next stretch.
  ForEachDirective(text, [&](std::size_t open, std::size_t close) {
    const std::size_t bodyStart = open + kDirectiveOpen.size();
    out.append(text.substr(pos, bodyStart - pos));
    for (std::size_t i = bodyStart; i < close;) {
      if (text[i] == '<') {
        const std::size_t tagEnd = text.find('>', i);
        if (tagEnd != std::string_view::npos && tagEnd < close) {
          i = tagEnd + 1;
          continue;
        }
      }
      out.push_back(text[i]);
      ++i;
    }
    pos = close;
  });
  if (pos < text.size()) out.append(text.substr(pos));
  return out;
}

std::size_t DirectiveEnd(std::string_view text, std::size_t pos, std::size_t prefixLength) {
  const std::size_t bodyStart = pos + prefixLength;
  const std::size_t close = FindNoCase(text, kDirectiveClose, bodyStart);
  // With no closer, or with another opener before the closer, the directive counts as unterminated
  // and only its prefix is consumed, so a following directive survives; min keeps the result
  // within the text.
  const std::size_t nextOpen = FindNoCase(text, kDirectiveOpen, pos + kDirectiveOpen.size());
  if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close))
    return std::min(bodyStart, text.size());
  return close + kDirectiveClose.size();
}

void AppendBlanked(std::string& out, std::string_view part) {
  ForEachBlankedPiece(part, [&out](std::string_view piece) { out.append(piece); });
}

std::string Blanked(std::string_view part) {
  std::string out;
  out.reserve(part.size());
  AppendBlanked(out, part);
  return out;
}

std::string IndexDirectives(std::string_view text, int index) {
  // A mark "^k^^" is put before each closer, so index 3 turns a token's name into "Name^3^^".
  // Scanning stops at the first opener without a closer, and the rest is copied unchanged.
  std::string mark = "^";
  mark.append(std::to_string(index)).append("^^");
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = FindNoCase(text, kDirectiveOpen, pos);
    if (open == std::string_view::npos) break;
    const std::size_t close = FindNoCase(text, kDirectiveClose, open + kDirectiveOpen.size());
    if (close == std::string_view::npos) break;
    out.append(text.substr(pos, close - pos));
    out.append(mark);
    out.append(text.substr(close, kDirectiveClose.size()));
    pos = close + kDirectiveClose.size();
  }
  if (pos < text.size()) out.append(text.substr(pos));
  return out;
}

bool ReplaceVariable(std::string& part, std::string_view name, const std::function<std::string()>& value) {
  std::string token;
  token.reserve(kDirectiveOpen.size() + name.size() + kDirectiveClose.size());
  token.append(kDirectiveOpen).append(name).append(kDirectiveClose);
  // value() runs only if the token occurs, and just once; its text is reused for every occurrence.
  std::size_t hit = FindNoCase(part, token, 0);
  if (hit == std::string::npos) return false;
  const std::string replacement = value();
  std::string out;
  out.reserve(part.size() + replacement.size());
  std::size_t pos = 0;
  while (hit != std::string::npos) {
    out.append(part, pos, hit - pos);
    out.append(replacement);
    pos = hit + token.size();
    // The search continues in the original part after the matched token, so replacement text is
    // never scanned again.
    hit = FindNoCase(part, token, pos);
  }
  out.append(part, pos, std::string::npos);
  part.swap(out);
  return true;
}

bool ReplaceFunctionTokens(std::string& part, std::string_view name,
                           const std::function<std::string(std::string_view ownFormat)>& render) {
  std::string head;
  head.append(kDirectiveOpen).append(name).append("(");
  std::size_t hit = FindNoCase(part, head, 0);
  if (hit == std::string::npos) return false;
  // Each format runs to the first ")&gt;" after the '(', so a format cannot contain that sequence.
  // A head with no closer ends the loop, and it is copied with the rest.
  constexpr std::string_view kFunctionClose = ")&gt;";
  std::string out;
  out.reserve(part.size());
  std::size_t pos = 0;
  bool changed = false;
  while (hit != std::string::npos) {
    const std::size_t formatStart = hit + head.size();
    const std::size_t close = FindNoCase(part, kFunctionClose, formatStart);
    if (close == std::string::npos) break;
    out.append(part, pos, hit - pos);
    out.append(render(std::string_view(part).substr(formatStart, close - formatStart)));
    pos = close + kFunctionClose.size();
    changed = true;
    hit = FindNoCase(part, head, pos);
  }
  // With no closed token, part is left unchanged and false is returned.
  if (!changed) return false;
  out.append(part, pos, std::string::npos);
  part.swap(out);
  return true;
}

std::string NoBr(std::string_view text) {
  std::string out;
  // 13 is the combined length of "<nobr>" and "</nobr>".
  out.reserve(text.size() + 13);
  out.append("<nobr>").append(text).append("</nobr>");
  return out;
}

void TrimPairedTags(std::string& before, std::string& after) {
  const std::vector<TagRef> opening = TrailingOpeningTags(before);
  const std::vector<TagRef> closing = LeadingClosingTags(after);
  std::size_t pairs = 0;
  // Pairs are counted from the innermost outward and stop at the first name mismatch. For example,
  // before "...<td><b>" and after "</b></td>" give two pairs.
  while (pairs < opening.size() && pairs < closing.size() && opening[pairs].name == closing[pairs].name &&
         !opening[pairs].name.empty())
    ++pairs;
  if (pairs == 0) return;
  // The cut removes everything from the outermost matched opening tag to the end of `before`. In
  // `after`, it removes everything up to the outermost matched closing tag, including blanks and
  // empty elements between.
  before.erase(opening[pairs - 1].begin);
  after.erase(0, closing[pairs - 1].end);
}

std::string BlankMarkers(std::string_view text, std::string_view prefix) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Each occurrence of the prefix, with the directive it starts, becomes "&nbsp;". For an
    // unterminated one, DirectiveEnd drops only the prefix.
    const std::size_t hit = FindNoCase(text, prefix, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append("&nbsp;");
    pos = DirectiveEnd(text, hit, prefix.size());
  }
  if (pos < text.size()) out.append(text.substr(pos));
  return out;
}

}  // namespace dz
