// Windows-1251 text: conversion to and from UTF-8, and the compile-time helper that
// turns the UTF-8 literals of our sources into CP1251 bytes.
//
// Inside the library every string is CP1251 bytes in a std::string; UTF-8 appears only
// at the boundaries (source literals, the database, file names on disk).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dz {

namespace cp1251 {

// Unicode code point of each byte 0x80..0xFF. Byte 0x98 has no character in the code page;
// like Windows we map it to U+0098 so that every byte survives a round trip.
inline constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

inline constexpr char kUnmappable = '?';

// The CP1251 byte of a code point, or kUnmappable when the code page has none.
constexpr char FromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  if (cp >= 0x0410 && cp <= 0x044F) return static_cast<char>(0xC0 + (cp - 0x0410));
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == cp) return static_cast<char>(0x80 + i);
  return kUnmappable;
}

constexpr char32_t ToCodePoint(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

// Decodes one UTF-8 sequence starting at text[pos]; advances pos past it. A malformed,
// truncated or overlong sequence yields U+FFFD and consumes one byte.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + length > text.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += length;
  return cp;
}

// A UTF-8 string literal usable as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  constexpr Utf8Literal(const char (&source)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = source[i];
  }
  constexpr std::string_view view() const { return {text, N - 1}; }
};

template <Utf8Literal S>
constexpr std::size_t EncodedLength() {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < S.view().size(); ++count) DecodeUtf8(S.view(), pos);
  return count;
}

template <Utf8Literal S>
struct EncodedLiteral {
  static constexpr auto bytes = [] {
    std::array<char, EncodedLength<S>() + 1> out{};
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < S.view().size();) {
      const char32_t cp = DecodeUtf8(S.view(), pos);
      const char c = FromCodePoint(cp);
      // A literal with a character that CP1251 cannot hold is a mistake in our source:
      // make it a compile error rather than a silent "?".
      if (c == kUnmappable && cp != U'?') throw "character not representable in CP1251";
      out[n++] = c;
    }
    return out;
  }();
};

}  // namespace cp1251

// "Текст"_cp: the CP1251 bytes of a UTF-8 source literal, converted at compile time.
// The view refers to static storage and stays valid for the life of the program.
template <cp1251::Utf8Literal S>
constexpr std::string_view operator""_cp() {
  constexpr auto& bytes = cp1251::EncodedLiteral<S>::bytes;
  return {bytes.data(), bytes.size() - 1};
}

// CP1251 -> UTF-8. Every byte has a character, so nothing is lost.
std::string Cp1251ToUtf8(std::string_view cp1251);

// UTF-8 -> CP1251. Characters the code page lacks, and malformed UTF-8, become "?".
std::string Utf8ToCp1251(std::string_view utf8);

}  // namespace dz
