// dezedaza-host --check: a text form or HTML template checked as the engines will read it.
#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace dzhost {

// Checks `file` (a path of this machine, UTF-8, or a station path such as
// "C:\ZORI\FORMS\REPORT\bonus.frm") and, with `code`, its fields against that report's. Prints
// one line per finding ("FILE:LINE: text", "note:" before what is worth knowing but not
// wrong) to `out`, UTF-8. Returns 0 when nothing is wrong, 1 otherwise.
int CheckTemplate(const std::string& file, std::optional<int> code, std::ostream& out);

}  // namespace dzhost
