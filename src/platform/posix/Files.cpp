#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/LargeBuffers.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/posix/RegularFile.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace fs = std::filesystem;

namespace dz {
namespace {

// The native path for the queries that answer "no" rather than throw: a path that is not a
// Windows path names nothing (empty result).
std::string QueryPath(std::string_view path) {
  try {
    return NativePath(path);
  } catch (const Exception&) {
    return {};
  }
}

void WriteNewContent(std::string_view path, std::string_view content, int flags) {
  const Descriptor fd(OpenRegularFile(NativePath(path), flags, 0666));
  if (fd.get() < 0) {
    const int error = errno;
    throw EFCreateError("Cannot create file \"" + std::string(path) + "\". " + FileErrorText(error));
  }
  while (!content.empty()) {
    const ssize_t done = ::write(fd.get(), content.data(), content.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      throw EInOutError("Cannot write file \"" + std::string(path) + "\"");
    }
    content.remove_prefix(static_cast<std::size_t>(done));
  }
}

}  // namespace

bool FileExists(std::string_view path) {
  std::error_code error;
  return fs::is_regular_file(QueryPath(path), error);
}

bool DirectoryExists(std::string_view path) {
  std::error_code error;
  return fs::is_directory(QueryPath(path), error);
}

// A failure leaves its reason in GetLastError(), as the Windows call does.
bool ForceDirectories(std::string_view path) {
  const std::string native = QueryPath(path);
  std::error_code error;
  fs::create_directories(native, error);
  std::error_code probe;
  if (fs::is_directory(native, probe)) return true;
  SetLastError(WinErrorFromErrno(error ? error.value() : ENOTDIR));
  return false;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  try {
    const std::string content = ReadFileBytes(from);
    if (failIfExists)
      CreateNewFile(to, content);
    else
      WriteFileBytes(to, content);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

bool DeleteFile(std::string_view path) {
  std::error_code error;
  const std::string native = QueryPath(path);
  return fs::is_regular_file(native, error) && fs::remove(native, error);
}

bool RenameFile(std::string_view from, std::string_view to) {
  std::error_code error;
  fs::rename(QueryPath(from), QueryPath(to), error);
  return !error;
}

std::string ReadFileBytes(std::string_view path, std::size_t maxBytes) {
  const Descriptor fd(OpenRegularFile(NativePath(path), O_RDONLY));
  if (fd.get() < 0) {
    const int error = errno;
    throw EFOpenError("Cannot open file \"" + std::string(path) + "\". " + FileErrorText(error));
  }
  // Read in steps rather than trusting the size: the file may grow while it is read. The size
  // at the start is room reserved, so that a large file is not copied as the text grows.
  std::string content;
  struct stat status {};
  if (::fstat(fd.get(), &status) == 0 && status.st_size > 0)
    ReserveLarge(content, std::min(static_cast<std::size_t>(status.st_size), maxBytes));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EInOutError("Cannot read file \"" + std::string(path) + "\"");
    }
    if (got == 0) break;
    if (static_cast<std::size_t>(got) > maxBytes - content.size())
      throw EFOpenError("Cannot read file \"" + std::string(path) + "\". It is larger than the limit of " +
                        std::to_string(maxBytes) + " bytes");
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

std::string ReadFileBytes(std::string_view path) { return ReadFileBytes(path, std::string::npos); }

void WriteFileBytes(std::string_view path, std::string_view content) {
  // Never through a symbolic link, nor into a pipe or a device.
  WriteNewContent(path, content, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW);
}

void CreateNewFile(std::string_view path, std::string_view content) {
  WriteNewContent(path, content, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
}

bool PathEntryExists(std::string_view path) {
  std::error_code error;
  const std::string native = QueryPath(path);
  return !native.empty() && fs::exists(fs::symlink_status(native, error));
}

std::vector<std::string> ListDirectory(std::string_view path) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(QueryPath(path), error), end; !error && it != end; it.increment(error))
    names.push_back(LibraryPath(it->path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

long long FileSize(std::string_view path) {
  std::error_code error;
  const auto size = fs::file_size(QueryPath(path), error);
  return error ? -1 : static_cast<long long>(size);
}

}  // namespace dz
