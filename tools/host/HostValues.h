// The reference host's values: JSON (UTF-8) to the library's variants (CP1251) and back.
//
// JSON form of a value:
//   number (integral or not), string, true/false, null  -> Integer/Int64, Double, String, Boolean, Null
//                                                           (integral numbers within 64 bits)
//   [ ... ]                                              -> array indexed from 0
//   {"$array": [ ... ], "$low": n}                       -> array indexed from n (both bounds
//                                                           32-bit integers)
//   {"$date": "YYYY-MM-DDTHH:MM:SS"}                     -> Date (also "YYYY-MM-DD", a blank for
//                                                           the "T", and ".mmm" milliseconds; a
//                                                           day that exists, years 0001 to 9999)
//   {"$currency": 12.34}                                 -> Currency (rounded half to even to
//                                                           four decimals, within its range)
//   {"$empty": true}                                     -> Empty (unassigned)
//   {"$error": "message"}                                -> the host fails with this message
//
// Arrays nest at most DZ_MAX_VARIANT_DEPTH deep, as the library accepts them.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dezedaza/dezedaza.h"

namespace dzhost {

// JSON nested deeper than this is refused as it is read: a value nests at most
// DZ_MAX_VARIANT_DEPTH arrays, each of which may be a {"$array": ...} object, inside the few
// levels of a profile. Everything the host does with a document (copy, print, convert) then
// stays within a bounded depth.
inline constexpr int kMaxJsonDepth = 2 * DZ_MAX_VARIANT_DEPTH + 8;

// The JSON document of `text` (or of the stream). Throws std::runtime_error naming `what`
// for a document nested deeper than kMaxJsonDepth or an integral number outside 64 bits, and
// nlohmann's parse_error for text that is not JSON.
nlohmann::json ParseJson(const std::string& text, const std::string& what);
nlohmann::json ParseJson(std::istream& in, const std::string& what);

// A short description of a JSON value for messages: the value itself when it is a number,
// text, Boolean or null, otherwise what kind of object or array it is.
std::string Shown(const nlohmann::json& value);

// Fills `out` (Empty on entry) from `value`, allocating with the library's DzAlloc through
// the given exports. Throws std::runtime_error naming the value on a value it cannot read or
// that does not fit its variant, `out` then holding what was built so far (release it with
// DzVariantClear).
struct LibraryAllocator {
  decltype(&DzStringNew) stringNew;
  decltype(&DzArrayNew) arrayNew;
};
void ToVariant(const nlohmann::json& value, const LibraryAllocator& allocator, DzVariant& out);

// The host's payment kind list (host parameter 57) from its JSON form: an array whose items
// are payment codes (32-bit integers) or {"code": code, "byte": 0..255} objects ("byte" may be
// left out: 0). Throws std::runtime_error naming the value for anything else.
std::vector<DzPaymentKind> ReadPaymentKinds(const nlohmann::json& value);

// Days since 1899-12-30 of a "YYYY-MM-DD[THH:MM[:SS[.mmm]]]" text (a blank may stand for the
// "T"). Throws std::runtime_error naming the text for any other text, and for a day or time
// that does not exist ("2026-02-31").
double ParseDateTime(const std::string& text);

// UTF-8 <-> CP1251 for the console and the JSON files.
std::string ToCp1251(const std::string& utf8);
std::string ToUtf8(const std::string& cp1251);

}  // namespace dzhost
