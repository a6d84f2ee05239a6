#include "runtime/StrUtils.h"

#include <algorithm>
#include <array>

namespace dz {
namespace {

// Upper-case partner of each byte; built once from the letter pairs of the code page.
constexpr std::array<unsigned char, 256> BuildUpperTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<unsigned char>(c - 32);
  for (int c = 0xE0; c <= 0xFF; ++c) table[c] = static_cast<unsigned char>(c - 32);  // а..я
  constexpr unsigned char pairs[][2] = {
      {0xB8, 0xA8}, {0xA2, 0xA1}, {0xB3, 0xB2}, {0xB4, 0xA5}, {0xBC, 0xA3}, {0xBE, 0xBD}, {0xBF, 0xAF}, {0xBA, 0xAA},
      {0x90, 0x80}, {0x83, 0x81}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F},
  };
  for (const auto& pair : pairs) table[pair[0]] = pair[1];
  return table;
}

constexpr std::array<unsigned char, 256> BuildLowerTable() {
  constexpr auto upper = BuildUpperTable();
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int i = 0; i < 256; ++i)
    if (upper[i] != i) table[upper[i]] = static_cast<unsigned char>(i);
  return table;
}

constexpr auto kUpper = BuildUpperTable();
constexpr auto kLower = BuildLowerTable();

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

template <class Map>
std::string MapChars(std::string_view text, Map map) {
  std::string out(text);
  for (char& c : out) c = map(c);
  return out;
}

template <class Map>
bool SameMapped(std::string_view a, std::string_view b, Map map) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (map(a[i]) != map(b[i])) return false;
  return true;
}

bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= ' '; }

// The mappings as lambdas rather than function pointers, so that the loops over the text
// inline the table lookup.
constexpr auto kToUpper = [](char c) { return static_cast<char>(kUpper[static_cast<unsigned char>(c)]); };
constexpr auto kToLower = [](char c) { return static_cast<char>(kLower[static_cast<unsigned char>(c)]); };

}  // namespace

char AnsiUpperChar(char c) { return kToUpper(c); }
char AnsiLowerChar(char c) { return kToLower(c); }
std::string AnsiUpperCase(std::string_view text) { return MapChars(text, kToUpper); }
std::string AnsiLowerCase(std::string_view text) { return MapChars(text, kToLower); }
bool AnsiSameText(std::string_view a, std::string_view b) { return SameMapped(a, b, kToUpper); }

std::string UpperCase(std::string_view text) { return MapChars(text, AsciiUpper); }
std::string LowerCase(std::string_view text) { return MapChars(text, AsciiLower); }
bool SameText(std::string_view a, std::string_view b) { return SameMapped(a, b, AsciiUpper); }

std::string_view TrimLeft(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size() && IsTrimmed(text[begin])) ++begin;
  return text.substr(begin);
}

std::string_view TrimRight(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (!from.empty()) {
    const std::size_t hit = text.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(text, pos, hit - pos).append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> items;
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t i = 0;
  while (i < text.size() && blank(text[i])) ++i;
  while (i < text.size()) {
    std::string item;
    if (text[i] == '"') {
      for (++i; i < text.size(); ++i) {
        if (text[i] != '"') {
          item += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
          item += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else {
      while (i < text.size() && text[i] != ',' && !blank(text[i])) item += text[i++];
    }
    items.push_back(std::move(item));
    while (i < text.size() && blank(text[i])) ++i;
    if (i < text.size() && text[i] == ',') {
      // A separating comma with nothing after it ends the list with an empty item.
      for (++i; i < text.size() && blank(text[i]);) ++i;
      if (i == text.size()) items.emplace_back();
    }
  }
  return items;
}

}  // namespace dz
