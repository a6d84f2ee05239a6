// Report sections the host builds itself (the goods reports of the shift report).
#pragma once

#include <string>

#include "runtime/Variant.h"

namespace dz {

// Asks the host to build report `code` with `args` and returns its text. Throws Exception
// when the host has handed over no report callback, and the conversion errors of the
// arguments.
std::string HostReport(int code, const Variant& args);

}  // namespace dz
