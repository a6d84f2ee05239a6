// The string helpers of the Delphi runtime that the library uses, on CP1251 text.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

// Case mapping of the Cyrillic code page: Latin, Russian and the other Cyrillic letters of
// CP1251 ("ё" <-> "Ё" included). Other bytes are unchanged.
char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
bool AnsiSameText(std::string_view a, std::string_view b);

// Case mapping of ASCII letters only, as Delphi's UpperCase/LowerCase/SameText.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// Delphi's Trim family: removes leading and/or trailing characters up to and including ' '
// (blanks and control characters).
std::string_view Trim(std::string_view text);
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);

// Every occurrence of `from` (not empty) replaced by `to`, scanning left to right.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The lines of a text as TStrings reads them: split at CR LF, LF or CR; a final line break
// does not start another line. The views point into `text`.
std::vector<std::string_view> SplitLines(std::string_view text);

// Calls visit(line) for each line of SplitLines(text), in order, without collecting them.
template <class Visit>
void ForEachLine(std::string_view text, Visit&& visit) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The line ends at its first CR or LF: the LF found first, then a CR before it, each with
    // the fast byte search, so that no byte is looked at more than twice.
    const std::size_t lf = std::min(text.find('\n', pos), text.size());
    std::size_t end = std::min(text.substr(0, lf).find('\r', pos), lf);
    visit(text.substr(pos, end - pos));
    if (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') ++end;
    pos = end;
  }
}

// The items of a TStrings comma text: separated by commas or blanks (characters up to ' '),
// an item in double quotes may hold both ("" stands for a quote); empty quoted items stay.
std::vector<std::string> SplitCommaText(std::string_view text);

}  // namespace dz
