#include "platform/Files.h"

#include <algorithm>
#include <string>

#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/win32/WindowsApi.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

// The queries answer "no" for a path that is not a Windows path: it names nothing.
DWORD Attributes(std::string_view path) {
  return IsWindowsPath(path) ? ::GetFileAttributesA(std::string(path).c_str()) : kNoAttributes;
}

bool IsDirectory(DWORD attributes) {
  return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

win32::Handle OpenForReading(const std::string& path) {
  return win32::Handle(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// The reason given for a pipe, a device or a directory where a file is expected.
constexpr const char* kNotRegularFile = "Not a regular file";

bool IsDiskFile(const win32::Handle& file) { return ::GetFileType(file.get()) == FILE_TYPE_DISK; }

// Writes `content` to the file `name` opened with `disposition` (CREATE_ALWAYS replaces,
// CREATE_NEW creates only where nothing stands). Never into a pipe or a device.
void WriteNewContent(const std::string& name, std::string_view content, DWORD disposition) {
  const win32::Handle file(::CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) throw EFCreateError("Cannot create file \"" + name + "\". " + SysErrorMessage(GetLastError()));
  if (!IsDiskFile(file)) throw EFCreateError("Cannot create file \"" + name + "\". " + kNotRegularFile);
  while (!content.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size(), 1u << 30));
    DWORD done = 0;
    if (!::WriteFile(file.get(), content.data(), chunk, &done, nullptr))
      throw EInOutError("Cannot write file \"" + name + "\". " + SysErrorMessage(GetLastError()));
    content.remove_prefix(done);
  }
}

}  // namespace

bool FileExists(std::string_view path) {
  const DWORD attributes = Attributes(path);
  return attributes != kNoAttributes && !IsDirectory(attributes);
}

bool DirectoryExists(std::string_view path) { return IsDirectory(Attributes(path)); }

bool ForceDirectories(std::string_view path) {
  if (!IsWindowsPath(path)) return false;
  std::string directory(path);
  while (directory.size() > 3 && (directory.back() == '\\' || directory.back() == '/')) directory.pop_back();
  if (directory.empty() || DirectoryExists(directory)) return !directory.empty();
  const std::size_t parent = directory.find_last_of("\\/");
  if (parent != std::string::npos && parent > 0 && !(parent == 2 && directory[1] == ':'))
    ForceDirectories(directory.substr(0, parent));
  ::CreateDirectoryA(directory.c_str(), nullptr);
  return DirectoryExists(directory);
}

bool CopyFile(std::string_view from, std::string_view to, bool failIfExists) {
  if (!IsWindowsPath(from) || !IsWindowsPath(to)) return false;
  return ::CopyFileA(std::string(from).c_str(), std::string(to).c_str(), failIfExists ? TRUE : FALSE) != 0;
}

bool DeleteFile(std::string_view path) { return IsWindowsPath(path) && ::DeleteFileA(std::string(path).c_str()) != 0; }

bool RenameFile(std::string_view from, std::string_view to) {
  if (!IsWindowsPath(from) || !IsWindowsPath(to)) return false;
  return ::MoveFileExA(std::string(from).c_str(), std::string(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

std::string ReadFileBytes(std::string_view path, std::size_t maxBytes) {
  const std::string name = NativePath(path);
  const win32::Handle file = OpenForReading(name);
  if (!file.valid()) {
    const DWORD error = ::GetLastError();
    // A directory cannot be opened as a file; say why as for a pipe or a device.
    const std::string reason = IsDirectory(Attributes(name)) ? std::string(kNotRegularFile) : SysErrorMessage(error);
    throw EFOpenError("Cannot open file \"" + name + "\". " + reason);
  }
  if (!IsDiskFile(file)) throw EFOpenError("Cannot open file \"" + name + "\". " + kNotRegularFile);
  const auto tooLarge = [&] {
    return EFOpenError("Cannot read file \"" + name + "\". It is larger than the limit of " + std::to_string(maxBytes) +
                       " bytes");
  };
  LARGE_INTEGER size{};
  if (::GetFileSizeEx(file.get(), &size) && static_cast<unsigned long long>(size.QuadPart) > maxBytes) throw tooLarge();
  // Read in steps rather than trusting the size: the file may grow while it is read.
  std::string content;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
      throw EInOutError("Cannot read file \"" + name + "\". " + SysErrorMessage(GetLastError()));
    if (got == 0) break;
    if (got > maxBytes - content.size()) throw tooLarge();
    content.append(buffer, got);
  }
  return content;
}

std::string ReadFileBytes(std::string_view path) { return ReadFileBytes(path, std::string::npos); }

void WriteFileBytes(std::string_view path, std::string_view content) {
  WriteNewContent(NativePath(path), content, CREATE_ALWAYS);
}

void CreateNewFile(std::string_view path, std::string_view content) {
  WriteNewContent(NativePath(path), content, CREATE_NEW);
}

bool PathEntryExists(std::string_view path) { return Attributes(path) != kNoAttributes; }

std::vector<std::string> ListDirectory(std::string_view path) {
  std::vector<std::string> names;
  if (!IsWindowsPath(path)) return names;
  std::string pattern(path);
  if (pattern.empty() || (pattern.back() != '\\' && pattern.back() != '/')) pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAA entry;
  const HANDLE search = ::FindFirstFileA(pattern.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = entry.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (::FindNextFileA(search, &entry));
  ::FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

long long FileSize(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!IsWindowsPath(path) || !::GetFileAttributesExA(std::string(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return -1;
  return (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace dz
