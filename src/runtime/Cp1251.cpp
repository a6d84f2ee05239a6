#include "runtime/Cp1251.h"

#include <cstdint>
#include <cstring>

namespace dz {
namespace {

// The number of ASCII bytes from `from` on, looked at eight at a time while none has its high bit.
std::size_t AsciiRunLength(std::string_view text, std::size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t end = from;
  for (std::uint64_t word = 0; text.size() - end >= sizeof word; end += sizeof word) {
    std::memcpy(&word, text.data() + end, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  return end - from;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (std::size_t pos = 0; pos < cp1251.size();) {
    // Runs of ASCII, most of a report, are the same bytes in both encodings.
    const std::size_t ascii = AsciiRunLength(cp1251, pos);
    out.append(cp1251, pos, ascii);
    pos += ascii;
    if (pos == cp1251.size()) break;
    const char32_t cp = cp1251::ToCodePoint(static_cast<unsigned char>(cp1251[pos++]));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::string Utf8ToCp1251(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t ascii = AsciiRunLength(utf8, pos);
    out.append(utf8, pos, ascii);
    pos += ascii;
    if (pos < utf8.size()) out += cp1251::FromCodePoint(cp1251::DecodeUtf8(utf8, pos));
  }
  return out;
}

}  // namespace dz
