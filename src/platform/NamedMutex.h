// Named mutexes shared between processes, with the ownership rules of a Windows mutex.
//
// A name maps to a lock file in the runtime directory:
//   - the runtime directory is $DEZEDAZA_RUNTIME_DIR when set, otherwise
//     $XDG_RUNTIME_DIR/dezedaza, otherwise /tmp/dezedaza-<uid>; it is created (mode 0700)
//     when missing;
//   - a name "Global\<rest>" is the file <dir>/Global/<rest>, any other name ("Local\<rest>"
//     or a plain name) the file <dir>/Local/<rest>; so "Global\x" and "x" are two mutexes,
//     as the two namespaces of Windows are;
//   - bytes other than printable ASCII, and "/" and "%", are written as %XX; a name too long
//     for a file name is shortened and made unique with a hash of the whole name.
// Between processes the lock is flock() on the lock file, so the system releases it when the
// owning process dies. Within a process one state per name is shared by every handle: a
// mutex is owned by one thread, which may wait on it again (re-entrant, counted); other
// threads wait until it has released it as many times.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace dz {

class NamedMutexState;

class NamedMutex {
 public:
  // Opens the mutex `name` (CP1251), creating it when it does not exist. Returns nullptr and
  // sets `winError` (Windows numbering, see SystemError.h) when the lock file cannot be
  // created or opened, e.g. when the namespace directory is not accessible; `failure`, when
  // given, then receives what could not be created and where, with the system's text (CP1251),
  // for a message that tells the user which directory to mend.
  static std::unique_ptr<NamedMutex> Open(std::string_view name, int& winError, std::string* failure = nullptr);

  ~NamedMutex();
  NamedMutex(const NamedMutex&) = delete;
  NamedMutex& operator=(const NamedMutex&) = delete;

  // Waits without time limit until the calling thread owns the mutex (at once when it already
  // does; each Wait then needs its own Release). Throws EOSError if the system lock fails.
  void Wait();

  // Releases one Wait of the calling thread. False (nothing changes) when the calling thread
  // does not own the mutex.
  bool Release();

  const std::string& Name() const { return name_; }
  // The lock file that stands for the mutex (native path).
  const std::string& LockFilePath() const;

  // For Open only (the state type is private to the implementation).
  NamedMutex(std::string name, std::shared_ptr<NamedMutexState> state);

 private:
  std::string name_;
  std::shared_ptr<NamedMutexState> state_;
};

// Holds one Wait of a mutex for a scope; a null mutex is a no-op.
class NamedMutexLock {
 public:
  explicit NamedMutexLock(NamedMutex* mutex) : mutex_(mutex) {
    if (mutex_) mutex_->Wait();
  }
  ~NamedMutexLock() {
    if (mutex_) mutex_->Release();
  }
  NamedMutexLock(const NamedMutexLock&) = delete;
  NamedMutexLock& operator=(const NamedMutexLock&) = delete;

 private:
  NamedMutex* mutex_;
};

// The runtime directory of the lock files (native path), as described above.
std::string NamedMutexRuntimeDirectory();

}  // namespace dz
