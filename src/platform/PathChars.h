// The characters of a Windows path, for the platform layer's path code on every system.
#pragma once

#include <string_view>

namespace dz::path_chars {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Whether `path` begins with a drive letter and its colon ("C:").
inline bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace dz::path_chars
