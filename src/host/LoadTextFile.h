// Reading back the text rendering that a report wrote into its temporary file.
#pragma once

#include <string>
#include <string_view>

namespace dz {

// Replaces `text` with the lines of the file, each followed by "\r\n" (a line ends at CR LF,
// LF or CR). Swallows every failure: a file that cannot be opened leaves `text` unchanged.
void LoadTextFile(std::string_view fileName, std::string& text);

}  // namespace dz
