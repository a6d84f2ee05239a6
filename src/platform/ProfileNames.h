// What the text of a profile (".ini") file can hold as a section name, a key and a value, the
// same on every system: names and values that would break the file are refused before writing.
#pragma once

#include <string_view>

namespace dz {

bool HasLineBreak(std::string_view text);
// A section name: not blank, on one line, without "]".
bool ValidSection(std::string_view section);
// A key: not blank, on one line, without "=", not starting a section ("[") or a comment (";").
bool ValidKey(std::string_view key);

}  // namespace dz
