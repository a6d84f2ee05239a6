// Where a template's "&lt;#include File&gt;" directive reads from.
#pragma once

#include <string>
#include <string_view>

namespace dz {

// The library path of the file `name` included by the template at `templateFileName`: a name
// with a drive as it is, any other Windows path from the template's own directory (never the
// working directory). A name that is not a Windows path ("/etc/hostname") is returned as it is,
// for CheckWindowsPath to refuse.
std::string IncludedFilePath(std::string_view templateFileName, std::string_view name);

}  // namespace dz
