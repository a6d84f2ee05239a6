// A file read in place while other programs may be writing it: the station's host keeps
// appending to and rewriting its tables while a report reads them. The file is never locked,
// written or created.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dz {

class TReadOnlyFile {
 public:
  // Opens the regular file at library path `path` for reading, sharing reading, writing and
  // deletion with every other program. Throws EFOpenError "Cannot open file "<path>". <reason>"
  // when it is missing, not a regular file, or held by a program that shares it with nobody.
  static std::unique_ptr<TReadOnlyFile> Open(std::string_view path);

  ~TReadOnlyFile();
  TReadOnlyFile(const TReadOnlyFile&) = delete;
  TReadOnlyFile& operator=(const TReadOnlyFile&) = delete;

  // The library path it was opened by.
  const std::string& Path() const { return path_; }

  // The current size in bytes. Throws EInOutError with the system's text.
  long long Size() const;

  // Reads up to `count` bytes at `offset` into `dest` and returns how many were read: fewer
  // only at the end of the file. Throws EInOutError with the system's text.
  std::size_t ReadAt(long long offset, char* dest, std::size_t count) const;

  // For Open only.
  TReadOnlyFile(std::string path, std::intptr_t handle) : path_(std::move(path)), handle_(handle) {}

 private:
  std::string path_;
  std::intptr_t handle_;  // the descriptor, or the HANDLE on Windows
};

}  // namespace dz
