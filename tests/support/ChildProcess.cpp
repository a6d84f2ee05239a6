#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "platform/Process.h"

namespace dz::test {

ChildProcess::ChildProcess(const std::function<int()>& body) {
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
      code = 99;
    }
    ::_exit(code);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

int ChildProcess::Wait(int timeoutMs) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

ScratchDirectory::ScratchDirectory() {
  for (const char* sub : {"/drives/c", "/run", "/tmp"}) std::filesystem::create_directories(Path() + sub);
}

SignalPipe::SignalPipe() {
  if (::pipe(fds_) != 0) throw std::runtime_error("pipe failed");
}

SignalPipe::~SignalPipe() {
  for (const int fd : fds_)
    if (fd >= 0) ::close(fd);
}

void SignalPipe::Send(char byte) {
  while (::write(fds_[1], &byte, 1) < 0) {
  }
}

char SignalPipe::Receive(int timeoutMs) {
  pollfd poller{fds_[0], POLLIN, 0};
  if (::poll(&poller, 1, timeoutMs) <= 0) return 0;
  char byte = 0;
  return ::read(fds_[0], &byte, 1) == 1 ? byte : 0;
}

ChildProcess HoldFileLocked(const std::string& path, SignalPipe& locked, const FileHold& hold) {
  return ChildProcess([&] {
    const int fd = ::open(path.c_str(), O_RDWR);
    struct flock lock;
    std::memset(&lock, 0, sizeof lock);
    lock.l_type = F_WRLCK;
    if (fd < 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0) return 1;
    const std::int64_t lockedAt = MonotonicMs();
    locked.Send();
    if (hold.ms > 0) SleepMs(hold.ms);
    if (hold.release != nullptr && hold.release->Receive() != 'x') return 2;
    const std::int64_t unlockedAt = MonotonicMs();
    ::close(fd);
    if (!hold.timesPath.empty()) std::ofstream(hold.timesPath) << lockedAt << " " << unlockedAt;
    return 0;
  });
}

}  // namespace dz::test
