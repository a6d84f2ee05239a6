#include "platform/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "platform/SystemError.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

constexpr std::size_t kMaxEncodedName = 200;

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// mkdir -p with mode 0700 for what it creates. errno is left set on failure.
bool MakeDirectories(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !MakeDirectories(path.substr(0, slash))) return false;
  if (::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return true;
  return false;
}

std::string EncodeComponent(std::string_view text) {
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte > 0x20 && byte < 0x7F && byte != '/' && byte != '%') {
      out += ch;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      out += hex;
    }
  }
  if (out == "." || out == "..") out = "%2E" + out.substr(1);
  if (out.size() > kMaxEncodedName) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the whole name
    for (const char ch : text) {
      hash ^= static_cast<unsigned char>(ch);
      hash *= 1099511628211ull;
    }
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "~%016llx", static_cast<unsigned long long>(hash));
    out = out.substr(0, kMaxEncodedName) + suffix;
  }
  return out;
}

// The namespace directory name and the lock file name of a mutex name.
std::pair<std::string, std::string> SplitName(std::string_view name) {
  for (const std::string_view space : {std::string_view("Global"), std::string_view("Local")}) {
    if (name.size() > space.size() && name.substr(0, space.size()) == space && name[space.size()] == '\\') {
      return {std::string(space), EncodeComponent(name.substr(space.size() + 1)) + ".lock"};
    }
  }
  return {"Local", EncodeComponent(name) + ".lock"};
}

}  // namespace

// The state of one mutex inside this process, shared by every handle of the same name.
class NamedMutexState {
 public:
  explicit NamedMutexState(std::string path) : path_(std::move(path)) {}
  ~NamedMutexState() {
    if (fd_ >= 0) ::close(fd_);
  }
  NamedMutexState(const NamedMutexState&) = delete;
  NamedMutexState& operator=(const NamedMutexState&) = delete;

  // Opens the lock file; errno is set on failure.
  bool OpenFile() {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    pid_ = ::getpid();
    return fd_ >= 0;
  }

  void Wait() {
    std::unique_lock<std::mutex> guard(mutex_);
    ForgetParentProcess();
    const std::thread::id self = std::this_thread::get_id();
    if (owner_ == self) {
      ++count_;
      return;
    }
    released_.wait(guard, [this] { return owner_ == std::thread::id(); });
    owner_ = self;  // reserved: other threads of this process wait on released_, not on flock
    const int fd = fd_;
    guard.unlock();
    int rc;
    do {
      rc = ::flock(fd, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    const int error = errno;
    guard.lock();
    if (rc != 0) {
      owner_ = std::thread::id();
      released_.notify_one();
      throw EOSError("flock(" + path_ + "): " + SysErrorMessage(WinErrorFromErrno(error)));
    }
    count_ = 1;
  }

  bool Release() {
    std::lock_guard<std::mutex> guard(mutex_);
    ForgetParentProcess();
    if (owner_ != std::this_thread::get_id() || count_ == 0) return false;
    if (--count_ > 0) return true;
    ::flock(fd_, LOCK_UN);
    owner_ = std::thread::id();
    released_.notify_one();
    return true;
  }

  const std::string& Path() const { return path_; }

 private:
  // In a child made by fork() the inherited descriptor shares the parent's lock, and the
  // parent's ownership does not pass to the child: open the file anew and start unowned.
  // (A fork while another thread is inside Wait or Release is not supported.)
  void ForgetParentProcess() {
    if (pid_ == ::getpid()) return;
    if (fd_ >= 0) ::close(fd_);
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    pid_ = ::getpid();
    owner_ = std::thread::id();
    count_ = 0;
  }

  std::string path_;
  int fd_ = -1;
  pid_t pid_ = 0;
  std::mutex mutex_;
  std::condition_variable released_;
  std::thread::id owner_;
  unsigned count_ = 0;
};

namespace {

std::mutex registryMutex;
std::map<std::string, std::weak_ptr<NamedMutexState>>& Registry() {
  static std::map<std::string, std::weak_ptr<NamedMutexState>> registry;
  return registry;
}

}  // namespace

std::string NamedMutexRuntimeDirectory() {
  std::string dir = Env("DEZEDAZA_RUNTIME_DIR");
  if (!dir.empty()) return dir;
  dir = Env("XDG_RUNTIME_DIR");
  if (!dir.empty()) return dir + "/dezedaza";
  return "/tmp/dezedaza-" + std::to_string(::getuid());
}

std::unique_ptr<NamedMutex> NamedMutex::Open(std::string_view name, int& winError, std::string* failure) {
  winError = 0;
  const std::string root = NamedMutexRuntimeDirectory();
  const auto [space, file] = SplitName(name);
  const std::string dir = root + "/" + space;
  const std::string path = dir + "/" + file;
  // A station sees only "cannot create a mutex": name the file or directory, and the setting.
  const auto fail = [&](int error, const std::string& what) -> std::unique_ptr<NamedMutex> {
    winError = error;
    if (failure != nullptr) {
      *failure = what + " (runtime directory of named mutexes \"" + Utf8ToCp1251(root) +
                 "\", DEZEDAZA_RUNTIME_DIR): " + SysErrorMessage(error);
    }
    return nullptr;
  };
  // Appended rather than added to a literal: GCC 12 warns of an impossible overlap otherwise.
  const auto quoted = [](const std::string& native) {
    std::string text = "\"";
    text.append(Utf8ToCp1251(native)).append("\"");
    return text;
  };

  std::lock_guard<std::mutex> guard(registryMutex);
  auto& registry = Registry();
  if (auto found = registry.find(path); found != registry.end()) {
    if (std::shared_ptr<NamedMutexState> state = found->second.lock()) {
      return std::make_unique<NamedMutex>(std::string(name), std::move(state));
    }
  }
  if (!MakeDirectories(root)) return fail(WinErrorFromErrno(errno), "cannot create the directory " + quoted(root));
  struct stat info;
  // A shared /tmp could hold a directory planted by another user: only our own will do.
  const bool chosenByUser = !Env("DEZEDAZA_RUNTIME_DIR").empty() || !Env("XDG_RUNTIME_DIR").empty();
  if (!chosenByUser && (::lstat(root.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()))
    return fail(kErrorAccessDenied, "the directory " + quoted(root) + " belongs to another user");
  if (!MakeDirectories(dir)) return fail(WinErrorFromErrno(errno), "cannot create the directory " + quoted(dir));
  auto state = std::make_shared<NamedMutexState>(path);
  if (!state->OpenFile()) return fail(WinErrorFromErrno(errno), "cannot create the lock file " + quoted(path));
  registry[path] = state;
  return std::make_unique<NamedMutex>(std::string(name), std::move(state));
}

NamedMutex::NamedMutex(std::string name, std::shared_ptr<NamedMutexState> state)
    : name_(std::move(name)), state_(std::move(state)) {}

NamedMutex::~NamedMutex() = default;

void NamedMutex::Wait() { state_->Wait(); }

bool NamedMutex::Release() { return state_->Release(); }

const std::string& NamedMutex::LockFilePath() const { return state_->Path(); }

}  // namespace dz
