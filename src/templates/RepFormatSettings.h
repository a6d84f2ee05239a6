// The library's own number and date formatting settings.
#pragma once

#include "runtime/FormatSettings.h"

namespace dz {

// The settings record that the HTML engine and the builders formatting numbers for HTML use.
// Created on first use as a copy of SystemFormatSettings(); the report settings loader
// overwrites its decimal and thousand separators before every report. The reference stays
// valid for the life of the program. Not synchronised: the library has no threads of its own.
TFormatSettings& RepFormatSettings();

}  // namespace dz
