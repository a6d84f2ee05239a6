#include "platform/ReadOnlyFile.h"

#include <algorithm>

#include "platform/SystemError.h"
#include "platform/win32/WindowsApi.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(SysErrorMessage(GetLastError())); }

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

// Every kind of sharing is granted, so the host's own opens and writes never fail because a
// report is reading; a host that opened the table sharing nothing makes this open fail with
// error 32, which the message names.
std::unique_ptr<TReadOnlyFile> TReadOnlyFile::Open(std::string_view path) {
  const std::string name(path);
  const HANDLE file = ::CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    throw EFOpenError("Cannot open file \"" + name + "\". " + SysErrorMessage(GetLastError()));
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    throw EFOpenError("Cannot open file \"" + name + "\". Not a regular file");
  }
  return std::make_unique<TReadOnlyFile>(name, reinterpret_cast<std::intptr_t>(file));
}

TReadOnlyFile::~TReadOnlyFile() { ::CloseHandle(AsHandle(handle_)); }

long long TReadOnlyFile::Size() const {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(AsHandle(handle_), &size)) RaiseLastError();
  return size.QuadPart;
}

std::size_t TReadOnlyFile::ReadAt(long long offset, char* dest, std::size_t count) const {
  std::size_t got = 0;
  while (got < count) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - got, 1u << 30));
    OVERLAPPED at{};
    const unsigned long long position = static_cast<unsigned long long>(offset) + got;
    at.Offset = static_cast<DWORD>(position & 0xffffffffu);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    DWORD done = 0;
    if (!::ReadFile(AsHandle(handle_), dest + got, chunk, &done, &at)) {
      if (::GetLastError() == ERROR_HANDLE_EOF) break;
      RaiseLastError();
    }
    if (done == 0) break;
    got += done;
  }
  return got;
}

}  // namespace dz
