// The reference host's values: JSON (UTF-8) to the library's variants (CP1251) and back.
//
// JSON form of a value:
//   number (integral or not), string, true/false, null  -> Integer/Int64, Double, String, Boolean, Null
//   [ ... ]                                              -> array indexed from 0
//   {"$array": [ ... ], "$low": n}                       -> array indexed from n
//   {"$date": "YYYY-MM-DDTHH:MM:SS"}                     -> Date (also "YYYY-MM-DD", a blank for
//                                                           the "T", and ".mmm" milliseconds)
//   {"$currency": 12.34}                                 -> Currency
//   {"$empty": true}                                     -> Empty (unassigned)
//   {"$error": "message"}                                -> the host fails with this message
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "dezedaza/dezedaza.h"

namespace dzhost {

// Fills `out` (Empty on entry) from `value`, allocating with the library's DzAlloc through
// the given exports. Throws std::runtime_error on a value it cannot read.
struct LibraryAllocator {
  decltype(&DzStringNew) stringNew;
  decltype(&DzArrayNew) arrayNew;
};
void ToVariant(const nlohmann::json& value, const LibraryAllocator& allocator, DzVariant& out);

// Days since 1899-12-30 of a "YYYY-MM-DD[THH:MM[:SS[.mmm]]]" text (a blank may stand for the
// "T"). Throws std::runtime_error.
double ParseDateTime(const std::string& text);

// UTF-8 <-> CP1251 for the console and the JSON files.
std::string ToCp1251(const std::string& utf8);
std::string ToUtf8(const std::string& cp1251);

}  // namespace dzhost
