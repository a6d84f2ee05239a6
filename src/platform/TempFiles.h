// Unique temporary files, as GetTempFileNameA reserves them.
#pragma once

#include <string>
#include <string_view>

namespace dz {

// Creates a new empty file "<temp dir><prefix>XXXXXX.tmp" (at most three characters of the
// prefix, as Windows uses) and returns its library path. The file exists on return, so no
// other caller can be given the same name. Throws EOSError when no file can be created.
std::string CreateTempFile(std::string_view prefix);

// Owns a temporary file and deletes it when it goes out of scope, on every path.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string path) : path_(std::move(path)) {}
  ~TempFileGuard();
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace dz
