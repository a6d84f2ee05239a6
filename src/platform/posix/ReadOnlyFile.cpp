#include "platform/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/posix/RegularFile.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(SysErrorMessage(WinErrorFromErrno(errno))); }

}  // namespace

std::unique_ptr<TReadOnlyFile> TReadOnlyFile::Open(std::string_view path) {
  const std::string name(path);
  // No lock is taken: POSIX locks are advisory, and the host's writes must never wait on a report.
  const int fd = OpenRegularFile(NativePath(name), O_RDONLY);
  if (fd < 0) throw EFOpenError("Cannot open file \"" + name + "\". " + FileErrorText(errno));
  return std::make_unique<TReadOnlyFile>(name, fd);
}

TReadOnlyFile::~TReadOnlyFile() { ::close(static_cast<int>(handle_)); }

long long TReadOnlyFile::Size() const {
  struct stat info;
  if (::fstat(static_cast<int>(handle_), &info) != 0) RaiseLastError();
  return static_cast<long long>(info.st_size);
}

std::size_t TReadOnlyFile::ReadAt(long long offset, char* dest, std::size_t count) const {
  std::size_t got = 0;
  while (got < count) {
    const std::size_t chunk = std::min<std::size_t>(count - got, 1u << 30);
    const ssize_t done = ::pread(static_cast<int>(handle_), dest + got, chunk, static_cast<off_t>(offset + got));
    if (done < 0) {
      if (errno == EINTR) continue;
      RaiseLastError();
    }
    if (done == 0) break;
    got += static_cast<std::size_t>(done);
  }
  return got;
}

}  // namespace dz
