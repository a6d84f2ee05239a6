// The Windows profile (INI file) functions. On Windows they are the system's own
// (GetPrivateProfileStringA, WritePrivateProfileStringA, ...), after the checks of
// WritePrivateProfileString below; on POSIX systems they are emulated over files of this
// system, as this comment describes.
//
// File format: lines ending in CR LF or LF; "[Name]" starts a section; "Key=Value" is an entry;
// a line whose first non-blank character is ";" is a comment; other lines are kept and ignored.
// Section and key names are matched without regard to case (CP1251); the first of several
// equal sections or keys wins. A value read has its leading and trailing blanks and control
// characters removed, then one pair of equal surrounding quotes (" or ') is stripped.
//
// File names are library paths (Paths.h); a name without any directory is a file of the
// Windows directory, as with the Windows functions.
//
// Sharing: a write holds an exclusive OFD lock (fcntl F_OFD_SETLK) on the file while it reads,
// changes and replaces it; the new content goes to a temporary file in the same directory that
// is then renamed over the old one, so the file is always either wholly old or wholly new.
// A read holds a shared OFD lock while it reads. A file locked by another process (exclusively
// for a read, at all for a write) fails with the sharing violation error (32); reads retry
// that for up to 200 ms before they give up.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dz {

// The value of `key` in `section`, or `defaultValue` without its trailing blanks when the file,
// the section or the key is absent or the file cannot be read (GetLastError() then tells why).
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::string_view fileName);

// The names of the sections, in file order, each once. Empty when the file cannot be read.
std::vector<std::string> GetPrivateProfileSectionNames(std::string_view fileName);

// The keys of `section` in file order, each once (first spelling kept).
std::vector<std::string> GetPrivateProfileSectionKeys(std::string_view section, std::string_view fileName);

// The entries of `section` in file order as (key, value), values read as above; with a
// `keyPrefix`, only the keys that begin with it (without regard to case).
std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(std::string_view section,
                                                                          std::string_view fileName,
                                                                          std::string_view keyPrefix = {});

// Writes `value` (without its leading blanks, as Windows writes it) under `key` in `section`,
// creating the file, the section or the key; the key
// line is replaced in place, a new key goes after the section's last entry, a new section at the
// end of the file; every other line keeps its text and place.
// A missing value deletes the key; a missing key erases the section (its header and every line
// up to the next section); a missing section only flushes (there is no cache: always true).
// Returns false and sets GetLastError() on failure: 87 for a name or value that the format
// cannot hold (empty or bracketed section, empty key or one with "=", a line break anywhere),
// 32 when another process holds a lock on the file, the mapped system error otherwise.
bool WritePrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view fileName);

}  // namespace dz
