// Date-times at the database boundary: ISO-8601 text "YYYY-MM-DD HH:MM:SS.SSS" in the
// database, TDateTime (days since 1899-12-30) in the library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dz {

// "YYYY-MM-DD HH:MM:SS.SSS" of a TDateTime, rounded to the millisecond. Years 1..9999.
// Throws EConvertError for a value outside that range or not finite.
std::string DateTimeToIso(double value);

// Parses "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS" or with ".S" to ".SSS"
// (a "T" may stand for the blank). nullopt for anything else or an impossible date or time.
std::optional<double> IsoToDateTime(std::string_view text);
// Whether IsoToDateTime reads `text`, without computing the value.
bool IsIsoDateTime(std::string_view text);

}  // namespace dz
