// Reading the numbers a report shows: the figures of a rendered table, as a sum over a column
// reads them back.
#pragma once

#include <string_view>

#include "runtime/FormatSettings.h"

namespace dz {

// Reads "-ddd" or "-ddd,ddd" (sign optional, at most 19 digits, the decimal separator
// `separator`) as TryStrToFloat does, only faster; `decimals` is the count of digits after the
// separator. False for any other text, and for a text holding `refused` (unless '\0'), which
// are left to TryStrToFloat.
bool ReadPlainDecimal(std::string_view text, char separator, char refused, long double& value, int& decimals);
// The same value rounded to double, as a sum over many cells wants it: handed over in a register
// rather than through an extended value in memory.
bool ReadPlainDecimal(std::string_view text, char separator, char refused, double& value, int& decimals);

// Reads the number a shown text holds: trimmed, the thousands separators dropped, then the
// leading run of digits, minus signs and decimal separators, read with `settings`; `precision`
// is the count of digits after its decimal separator. False when it shows no number, and for a
// text holding "#" (a variable not yet set).
bool ReadShownNumber(std::string_view text, const TFormatSettings& settings, double& value, int& precision);

}  // namespace dz
