// A file held by one writer at a time, across processes.
//
// On Windows the file is opened sharing reading and writing, as the station's log writers open
// their logs (they keep out of each other's way with a named mutex), and the open fails with
// error 32 while a program holds the file without sharing.
//
// Windows lets a writer open a file "without sharing" so that nobody else can open it; on POSIX
// systems the same exclusion is an exclusive OFD lock (fcntl F_OFD_SETLK, whole file) held while
// the file is open. SharedFile takes that lock when it opens, so it conflicts with another
// SharedFile and with any other program holding an OFD or POSIX record lock on the file (not
// with flock(), which the system keeps apart). The lock goes with the file when it is closed
// or the process ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace dz {

class SharedFile {
 public:
  enum class OpenMode {
    Create,         // create the file when missing (existing content is kept)
    OpenReadWrite,  // the file must exist
  };

  // Opens the file (library path) for reading and writing and takes the lock without waiting.
  // Returns nullptr and sets `winError` on failure: 32 (sharing violation) when another holder
  // has the lock, the mapped system error otherwise (SystemError.h).
  static std::unique_ptr<SharedFile> Open(std::string_view path, OpenMode mode, int& winError);

  ~SharedFile();
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // The operations below throw EInOutError with the system's text when the system call fails.
  long long Size() const;
  // Writes `data` at the end of the file.
  void Append(std::string_view data);
  // Up to `count` bytes from `offset` (fewer at the end of the file).
  std::string ReadAt(long long offset, std::size_t count) const;
  void WriteAt(long long offset, std::string_view data);
  void Truncate(long long length);

  // For Open only.
  explicit SharedFile(std::intptr_t fd) : fd_(fd) {}

 private:
  std::intptr_t fd_;  // the descriptor, or the HANDLE on Windows
};

}  // namespace dz
