// Entries that stand where a regular file is expected (a named pipe, a link to an endless
// device, a dangling link, a directory), and a guard that turns a reader hanging on a pipe
// into a failing test instead of a hung one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace dz::test {

enum class SpecialEntry { NamedPipe, EndlessDevice, DanglingLink, Directory };

struct SpecialEntryCase {
  const char* what;
  SpecialEntry kind;
};

inline constexpr SpecialEntryCase kSpecialEntries[] = {
    {"a named pipe", SpecialEntry::NamedPipe},
    {"a link to /dev/zero", SpecialEntry::EndlessDevice},
    {"a dangling link", SpecialEntry::DanglingLink},
    {"a directory", SpecialEntry::Directory},
};

// Creates the entry at native path `path` (its directory must exist); a dangling link points
// to `danglingTarget`, which must not exist.
void MakeSpecialEntry(SpecialEntry kind, const std::string& path, const std::string& danglingTarget);

// While alive, watches the named pipe `path` (nothing for an empty path): if a reader is still
// blocked on it after `ms` milliseconds, opens it for writing and closes it, so the reader
// sees the end of the file, and Released() turns true.
class PipeRescue {
 public:
  explicit PipeRescue(std::string path, int ms = 10000);
  ~PipeRescue();
  PipeRescue(const PipeRescue&) = delete;
  PipeRescue& operator=(const PipeRescue&) = delete;
  bool Released() const { return released_; }

 private:
  std::string path_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool stopping_ = false;
  std::atomic<bool> released_{false};
  std::thread watcher_;
};

}  // namespace dz::test
