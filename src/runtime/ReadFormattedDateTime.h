// Reading back a moment that FormatDateTime wrote, as a log reads the time stamps of its lines.
#pragma once

#include <string_view>

#include "runtime/DateTime.h"
#include "runtime/FormatSettings.h"

namespace dz {

// Reads the moment at the start of `text` written with `format`: the numeric specifiers d dd
// m mm yy yyyy h hh n nn s ss z zzz ("m" after an hour is the minute), "/" and ":" as the
// settings' date and time separators, quoted and other characters literally; a two-digit year
// is of this century. False when the text does not match the format or names no valid moment.
bool TryReadFormattedDateTime(std::string_view text, std::string_view format, const TFormatSettings& settings,
                              TDateTime& result);

}  // namespace dz
