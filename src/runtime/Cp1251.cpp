#include "runtime/Cp1251.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace dz {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The number of ASCII bytes from `from` on, looked at eight at a time while none has its high bit.
std::size_t AsciiRunLength(std::string_view text, std::size_t from) {
  std::size_t end = from;
  for (std::uint64_t word = 0; text.size() - end >= sizeof word; end += sizeof word) {
    std::memcpy(&word, text.data() + end, sizeof word);
    if ((word & kHighBits) != 0) break;
  }
  while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
  return end - from;
}

// The UTF-8 form of every byte, one to three bytes and their count in four: a character is
// stored as a whole sequence and the output moves on by its length.
struct Utf8Sequence {
  char bytes[3];
  std::uint8_t length;
};
static_assert(sizeof(Utf8Sequence) == 4);

constexpr std::array<Utf8Sequence, 256> BuildUtf8() {
  std::array<Utf8Sequence, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    const char32_t cp = i < 0x80 ? static_cast<char32_t>(i) : cp1251::kHighHalf[i - 0x80];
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

constexpr auto kUtf8 = BuildUtf8();

const Utf8Sequence& Utf8Of(char c) { return kUtf8[static_cast<unsigned char>(c)]; }

std::uint64_t WordAt(std::string_view text, std::size_t pos) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + pos, sizeof word);
  return word;
}

// The length of the UTF-8 form, eight bytes at a time where they are ASCII or letters
// (0xC0..0xFF, two bytes each).
std::size_t Utf8Size(std::string_view cp1251) {
  std::size_t size = 0;
  std::size_t pos = 0;
  for (; cp1251.size() - pos >= sizeof(std::uint64_t); pos += sizeof(std::uint64_t)) {
    const std::uint64_t word = WordAt(cp1251, pos);
    const std::uint64_t high = word & kHighBits;
    // A byte with its high bit and without the next one below it is 0x80..0xBF.
    if ((high & ~(word << 1)) == 0) {
      // The high bits counted by a multiplication that sums the bytes into the top one.
      size += sizeof word + static_cast<std::size_t>(((high >> 7) * 0x0101010101010101ull) >> 56);
      continue;
    }
    for (std::size_t i = 0; i < sizeof word; ++i) size += Utf8Of(cp1251[pos + i]).length;
  }
  for (; pos < cp1251.size(); ++pos) size += Utf8Of(cp1251[pos]).length;
  return size;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
  // Measured first, then written in place eight bytes at a time where they are ASCII (most of a
  // report); the three bytes to spare take the whole sequence of the last character.
  const std::size_t size = Utf8Size(cp1251);
  std::string out(size + 3, '\0');
  char* to = out.data();
  const auto put = [&to](char c) {
    const Utf8Sequence& sequence = Utf8Of(c);
    std::memcpy(to, &sequence, sizeof sequence);
    to += sequence.length;
  };
  std::size_t pos = 0;
  for (; cp1251.size() - pos >= sizeof(std::uint64_t); pos += sizeof(std::uint64_t)) {
    const std::uint64_t word = WordAt(cp1251, pos);
    if ((word & kHighBits) == 0) {
      std::memcpy(to, &word, sizeof word);
      to += sizeof word;
      continue;
    }
    for (std::size_t i = 0; i < sizeof word; ++i) put(cp1251[pos + i]);
  }
  for (; pos < cp1251.size(); ++pos) put(cp1251[pos]);
  out.resize(size);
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
