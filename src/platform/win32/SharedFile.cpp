#include "platform/SharedFile.h"

#include <algorithm>

#include "platform/SystemError.h"
#include "platform/win32/WindowsApi.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(SysErrorMessage(GetLastError())); }

HANDLE AsHandle(std::intptr_t fd) { return reinterpret_cast<HANDLE>(fd); }

void Seek(HANDLE file, long long offset, DWORD from) {
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  if (!::SetFilePointerEx(file, distance, nullptr, from)) RaiseLastError();
}

void WriteAll(HANDLE file, std::string_view data) {
  while (!data.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    DWORD done = 0;
    if (!::WriteFile(file, data.data(), chunk, &done, nullptr)) RaiseLastError();
    data.remove_prefix(done);
  }
}

}  // namespace

// Opened as the log writers of the station open their log: reading and writing shared with
// everybody else. Writers of the same file keep out of each other's way with the named mutex;
// a program that holds the file without sharing makes this open fail with error 32.
std::unique_ptr<SharedFile> SharedFile::Open(std::string_view path, OpenMode mode, int& winError) {
  winError = 0;
  const std::string name(path);
  const HANDLE file =
      ::CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    mode == OpenMode::Create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    winError = GetLastError();
    return nullptr;
  }
  return std::make_unique<SharedFile>(reinterpret_cast<std::intptr_t>(file));
}

SharedFile::~SharedFile() { ::CloseHandle(AsHandle(fd_)); }

long long SharedFile::Size() const {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(AsHandle(fd_), &size)) RaiseLastError();
  return size.QuadPart;
}

void SharedFile::Append(std::string_view data) {
  Seek(AsHandle(fd_), 0, FILE_END);
  WriteAll(AsHandle(fd_), data);
}

std::string SharedFile::ReadAt(long long offset, std::size_t count) const {
  Seek(AsHandle(fd_), offset, FILE_BEGIN);
  std::string out(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - got, 1u << 30));
    DWORD done = 0;
    if (!::ReadFile(AsHandle(fd_), out.data() + got, chunk, &done, nullptr)) RaiseLastError();
    if (done == 0) break;
    got += done;
  }
  out.resize(got);
  return out;
}

void SharedFile::WriteAt(long long offset, std::string_view data) {
  Seek(AsHandle(fd_), offset, FILE_BEGIN);
  WriteAll(AsHandle(fd_), data);
}

void SharedFile::Truncate(long long length) {
  Seek(AsHandle(fd_), length, FILE_BEGIN);
  if (!::SetEndOfFile(AsHandle(fd_))) RaiseLastError();
}

}  // namespace dz
