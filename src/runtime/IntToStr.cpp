// IntToStr and IntToHex.
#include <charconv>
#include <cstdint>

#include "runtime/Format.h"

namespace dz {

std::string IntToStr(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

std::string IntToHex(std::int64_t value, int digits) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, static_cast<std::uint64_t>(value), 16);
  const auto n = static_cast<int>(result.ptr - text);
  std::string out;
  if (digits > n) out.append(static_cast<std::size_t>(digits - n), '0');
  for (const char* p = text; p < result.ptr; ++p) out += (*p >= 'a' && *p <= 'f') ? static_cast<char>(*p - 32) : *p;
  return out;
}

}  // namespace dz
