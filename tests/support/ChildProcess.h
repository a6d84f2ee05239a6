// Child processes and scratch directories for the tests that need real processes and files.
#pragma once

#include <sys/types.h>
#include <functional>
#include <string>

#include "support/NativeFile.h"
#include "support/TempDirectory.h"

namespace dz::test {

// A forked child running `body`; the child ends with _exit(body()), or 99 when body throws.
// The child must not use the test framework; report results through its exit code or files.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int()>& body);
  ~ChildProcess();  // kills a child that is still running and reaps it
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }

  // The exit code; -1 if the child did not end within `timeoutMs` (it is then killed) or died
  // of a signal.
  int Wait(int timeoutMs = 60000);

 private:
  pid_t pid_ = -1;
};

// A fresh directory under the system temporary directory, removed with its content at the end.
// It points DEZEDAZA_DRIVES at <dir>/drives, DEZEDAZA_RUNTIME_DIR at <dir>/run and TMPDIR at
// <dir>/tmp (all created) and restores the previous values at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();

  const std::string& Path() const { return directory_.path(); }
  // The native directory that drive C: maps to.
  std::string DriveC() const { return Path() + "/drives/c"; }

 private:
  TempDirectory directory_;
  ScopedEnv drives_{"DEZEDAZA_DRIVES", Path() + "/drives"};
  ScopedEnv runtime_{"DEZEDAZA_RUNTIME_DIR", Path() + "/run"};
  ScopedEnv tmp_{"TMPDIR", Path() + "/tmp"};
};

// A pipe for one-byte signals between a parent and its child.
class SignalPipe {
 public:
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;
  void Send(char byte = 'x');
  // The next byte; 0 when nothing came within timeoutMs.
  char Receive(int timeoutMs = 30000);

 private:
  int fds_[2] = {-1, -1};
};

// How long HoldFileLocked keeps its lock: `ms` milliseconds, then, with a `release` pipe, until a
// byte comes on it. With a `timesPath`, the child writes "<locked> <unlocked>" there, both
// MonotonicMs() readings.
struct FileHold {
  int ms = 0;
  SignalPipe* release = nullptr;
  std::string timesPath;
};

// A child that holds the native file `path` with an exclusive OFD lock, as a Windows program
// holds a file it opened without sharing, and sends on `locked` once it holds it. It exits with
// 0, 1 when it could not open or lock the file, 2 when the release did not come.
ChildProcess HoldFileLocked(const std::string& path, SignalPipe& locked, const FileHold& hold);

}  // namespace dz::test
