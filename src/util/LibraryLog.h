// The library's own log: "C:\ZORI\LogFiles\Reports.log" with the tag "[Dezedaza]".
//
// The library's load code calls CreateLibraryLog() and its unload code FreeLibraryLog(); the
// pair also creates and frees the errors writer (LDSLogger.h). Anything still alive when the
// program ends is freed with the other static objects.
#pragma once

#include <cstdint>
#include <string_view>

#include "util/LDSLogger.h"

namespace dz {

inline constexpr std::string_view kLibraryLogFileName = "C:\\ZORI\\LogFiles\\Reports.log";
inline constexpr std::string_view kLibraryLogTag = "[Dezedaza]";

// Creates (or re-creates) the library's log and the errors writer. Throws like TLDSLogger's
// constructor when the log's mutex cannot be made.
void CreateLibraryLog();

// Frees the library's log and the errors writer. Safe to call when they do not exist.
void FreeLibraryLog();

// The library's log; nullptr before CreateLibraryLog and after FreeLibraryLog.
TLDSLogger* LibraryLog();

// Writes to the library's log when it exists (levels as TLDSLogger: 2 error, 4 warning).
void LogLibraryMessage(std::string_view message, std::uint8_t level);

}  // namespace dz
