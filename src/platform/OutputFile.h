// Output files that reports are written to.
#pragma once

#include <fstream>
#include <memory>
#include <string_view>

namespace dz {

// Opens the file at library path `path` for writing bytes. When `rewrite` is set or the file
// does not exist, it is created empty (an existing file is truncated); otherwise the existing
// file is opened and every write goes to its end. The stream is binary (no line-end mapping)
// and closes with its owner.
// Throws EFCreateError "Cannot create file "<path>". <reason>" when it cannot be created, or
// EFOpenError "Cannot open file "<path>". <reason>" when the existing file cannot be opened.
std::unique_ptr<std::ofstream> OpenOutputFile(std::string_view path, bool rewrite);

}  // namespace dz
