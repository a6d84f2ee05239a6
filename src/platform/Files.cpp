#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace fs = std::filesystem;

namespace dz {
namespace {

std::string Reason(int error) { return Utf8ToCp1251(std::strerror(error)); }

}  // namespace

bool FileExists(std::string_view path) {
  std::error_code error;
  return fs::is_regular_file(NativePath(path), error);
}

bool DirectoryExists(std::string_view path) {
  std::error_code error;
  return fs::is_directory(NativePath(path), error);
}

// A failure leaves its reason in GetLastError(), as the Windows call does.
bool ForceDirectories(std::string_view path) {
  const std::string native = NativePath(path);
  std::error_code error;
  fs::create_directories(native, error);
  std::error_code probe;
  if (fs::is_directory(native, probe)) return true;
  SetLastError(WinErrorFromErrno(error ? error.value() : ENOTDIR));
  return false;
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  const auto options = failIfExists ? fs::copy_options::none : fs::copy_options::overwrite_existing;
  std::error_code error;
  return fs::copy_file(NativePath(from), NativePath(to), options, error) && !error;
}

bool DeleteFile(std::string_view path) {
  std::error_code error;
  const std::string native = NativePath(path);
  return fs::is_regular_file(native, error) && fs::remove(native, error);
}

bool RenameFile(std::string_view from, std::string_view to) {
  std::error_code error;
  fs::rename(NativePath(from), NativePath(to), error);
  return !error;
}

std::string ReadFileBytes(std::string_view path) {
  std::ifstream in(NativePath(path), std::ios::binary);
  if (!in) {
    const int error = errno;
    throw EFOpenError("Cannot open file \"" + std::string(path) + "\". " + Reason(error));
  }
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EInOutError("Cannot read file \"" + std::string(path) + "\"");
  return content;
}

void WriteFileBytes(std::string_view path, std::string_view content) {
  std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
  if (!out) {
    const int error = errno;
    throw EFCreateError("Cannot create file \"" + std::string(path) + "\". " + Reason(error));
  }
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  out.flush();
  if (!out) throw EInOutError("Cannot write file \"" + std::string(path) + "\"");
}

std::vector<std::string> ListDirectory(std::string_view path) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(NativePath(path), error), end; !error && it != end; it.increment(error))
    names.push_back(LibraryPath(it->path().filename().string()));
  std::sort(names.begin(), names.end());
  return names;
}

long long FileSize(std::string_view path) {
  std::error_code error;
  const auto size = fs::file_size(NativePath(path), error);
  return error ? -1 : static_cast<long long>(size);
}

}  // namespace dz
