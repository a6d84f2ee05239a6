#include "support/SpecialFiles.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace dz::test {

void MakeSpecialEntry(SpecialEntry kind, const std::string& path, const std::string& danglingTarget) {
  switch (kind) {
    case SpecialEntry::NamedPipe:
#ifdef _WIN32
      // Windows keeps its named pipes in their own namespace ("\\.\pipe\"), never in a directory.
      throw std::runtime_error("no named pipe can stand in a directory on Windows: " + path);
#else
      if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed: " + path);
      return;
#endif
    case SpecialEntry::EndlessDevice:
      std::filesystem::create_symlink("/dev/zero", path);
      return;
    case SpecialEntry::DanglingLink:
      std::filesystem::create_symlink(danglingTarget, path);
      return;
    case SpecialEntry::Directory:
      std::filesystem::create_directory(path);
      return;
  }
}

PipeRescue::PipeRescue(std::string path, int ms) : path_(std::move(path)) {
  if (path_.empty()) return;
  watcher_ = std::thread([this, ms] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (done_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; })) return;
#ifdef _WIN32
    // No pipe stands in a directory on Windows (see MakeSpecialEntry): nothing can wait on one.
    done_.wait(lock, [this] { return stopping_; });
#else
    // Opening for writing without blocking succeeds only while a reader waits on the pipe.
    while (!stopping_) {
      const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) {
        ::close(fd);
        released_ = true;
      }
      done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; });
    }
#endif
  });
}

PipeRescue::~PipeRescue() {
  if (!watcher_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  done_.notify_all();
  watcher_.join();
}

}  // namespace dz::test
