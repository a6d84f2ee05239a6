// A directory of Paradox tables under SQL: each table file ("SmLog.DB", any letter case) becomes
// a read-only SQLite virtual table named by the file without its extension, so the reports'
// queries run on the station's own files unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace dz::paradox {

// The Paradox table files (names as listed) of a directory (library path ending with "\").
// Empty when there are none or the directory is missing.
std::vector<std::string> TableFiles(std::string_view directory);

// A table file that could not be attached, and why (CP1251).
struct UnreadableTable {
  std::string table;
  std::string reason;
};

// Creates a virtual table on `db` for each of the table `files` of `directory`, typed as the known
// schemas of the library declare their columns (the Paradox field types elsewhere), with the
// table's key as its primary key. A file whose header cannot be read is left out and returned,
// so that the other tables still serve the reports that do not need it.
std::vector<UnreadableTable> AttachTables(sqlite3* db, const std::string& directory,
                                          const std::vector<std::string>& files);

}  // namespace dz::paradox
