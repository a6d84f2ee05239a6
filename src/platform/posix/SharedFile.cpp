#include "platform/SharedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/posix/RegularFile.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

[[noreturn]] void RaiseLastError() { throw EInOutError(SysErrorMessage(WinErrorFromErrno(errno))); }

}  // namespace

std::unique_ptr<SharedFile> SharedFile::Open(std::string_view path, OpenMode mode, int& winError) {
  winError = 0;
  const std::string native = NativePath(path);
  // A pipe or a device in the file's place would take the writes, or block them, forever.
  const int fd = OpenRegularFile(native, O_RDWR | (mode == OpenMode::Create ? O_CREAT : 0));
  if (fd < 0) {
    winError = WinErrorFromErrno(errno);
    return nullptr;
  }
  auto file = std::make_unique<SharedFile>(fd);
  struct flock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    winError = (errno == EAGAIN || errno == EACCES) ? kErrorSharingViolation : WinErrorFromErrno(errno);
    return nullptr;
  }
  return file;
}

SharedFile::~SharedFile() { ::close(fd_); }

long long SharedFile::Size() const {
  struct stat info;
  if (::fstat(fd_, &info) != 0) RaiseLastError();
  return info.st_size;
}

void SharedFile::Append(std::string_view data) {
  if (::lseek(fd_, 0, SEEK_END) < 0) RaiseLastError();
  while (!data.empty()) {
    const ssize_t done = ::write(fd_, data.data(), data.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      RaiseLastError();
    }
    data.remove_prefix(static_cast<std::size_t>(done));
  }
}

std::string SharedFile::ReadAt(long long offset, std::size_t count) const {
  std::string out(count, '\0');
  std::size_t got = 0;
  while (got < count) {
    const ssize_t done = ::pread(fd_, out.data() + got, count - got, static_cast<off_t>(offset + got));
    if (done < 0) {
      if (errno == EINTR) continue;
      RaiseLastError();
    }
    if (done == 0) break;
    got += static_cast<std::size_t>(done);
  }
  out.resize(got);
  return out;
}

void SharedFile::WriteAt(long long offset, std::string_view data) {
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t done =
        ::pwrite(fd_, data.data() + written, data.size() - written, static_cast<off_t>(offset + written));
    if (done < 0) {
      if (errno == EINTR) continue;
      RaiseLastError();
    }
    written += static_cast<std::size_t>(done);
  }
}

void SharedFile::Truncate(long long length) {
  if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) RaiseLastError();
}

}  // namespace dz
