#include "runtime/Cp1251.h"

#include <array>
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

// The UTF-8 form of each byte 0x80..0xFF (two or three bytes for every character the code
// page has).
struct Utf8Sequence {
  char bytes[3];
  std::uint8_t length;
};

constexpr std::array<Utf8Sequence, 128> BuildHighHalfUtf8() {
  std::array<Utf8Sequence, 128> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const char32_t cp = cp1251::kHighHalf[i];
    if (cp < 0x80) {
      table[i] = {{static_cast<char>(cp), 0, 0}, 1};
    } else if (cp < 0x800) {
      table[i] = {{static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F)), 0}, 2};
    } else {
      table[i] = {{static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (cp & 0x3F))},
                  3};
    }
  }
  return table;
}

constexpr auto kHighHalfUtf8 = BuildHighHalfUtf8();

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  for (std::size_t pos = 0; pos < cp1251.size();) {
    // Runs of ASCII, most of a report, are the same bytes in both encodings.
    const std::size_t ascii = AsciiRunLength(cp1251, pos);
    out.append(cp1251, pos, ascii);
    pos += ascii;
    // The run of other bytes after it (a word of Cyrillic, say), encoded through a buffer.
    char encoded[256];
    std::size_t length = 0;
    while (pos < cp1251.size() && static_cast<unsigned char>(cp1251[pos]) >= 0x80 &&
           length + sizeof(Utf8Sequence::bytes) <= sizeof encoded) {
      const Utf8Sequence& sequence = kHighHalfUtf8[static_cast<unsigned char>(cp1251[pos++]) - 0x80];
      std::memcpy(encoded + length, sequence.bytes, sizeof sequence.bytes);
      length += sequence.length;
    }
    out.append(encoded, length);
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
