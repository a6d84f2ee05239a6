#include "platform/NamedMutex.h"

#include <cstdlib>

#include "platform/SystemError.h"
#include "platform/win32/WindowsApi.h"
#include "runtime/Exceptions.h"

namespace dz {

// A kernel mutex: the system gives it the Windows ownership rules (one owning thread, counted
// re-entry, released when the owner ends) and its "Global\" and "Local\" namespaces.
class NamedMutexState {
 public:
  NamedMutexState(HANDLE handle, std::string name) : handle_(handle), name_(std::move(name)) {}

  void Wait() {
    const DWORD result = ::WaitForSingleObject(handle_.get(), INFINITE);
    // WAIT_ABANDONED: the previous owner ended without releasing; the mutex is ours now.
    if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED)
      throw EOSError("WaitForSingleObject(" + name_ + "): " + SysErrorMessage(GetLastError()));
  }

  bool Release() { return ::ReleaseMutex(handle_.get()) != 0; }

  const std::string& Name() const { return name_; }

 private:
  win32::Handle handle_;
  std::string name_;
};

std::string NamedMutexRuntimeDirectory() { return {}; }

std::unique_ptr<NamedMutex> NamedMutex::Open(std::string_view name, int& winError, std::string* failure) {
  winError = 0;
  const std::string text(name);
  HANDLE handle = ::CreateMutexA(nullptr, FALSE, text.c_str());
  if (handle == nullptr) {
    winError = GetLastError();
    if (failure != nullptr) *failure = "The mutex \"" + text + "\" cannot be created: " + SysErrorMessage(winError);
    return nullptr;
  }
  return std::make_unique<NamedMutex>(text, std::make_shared<NamedMutexState>(handle, text));
}

NamedMutex::NamedMutex(std::string name, std::shared_ptr<NamedMutexState> state)
    : name_(std::move(name)), state_(std::move(state)) {}

NamedMutex::~NamedMutex() = default;

void NamedMutex::Wait() { state_->Wait(); }

bool NamedMutex::Release() { return state_->Release(); }

// There is no lock file: the kernel object is the mutex.
const std::string& NamedMutex::LockFilePath() const { return state_->Name(); }

}  // namespace dz
