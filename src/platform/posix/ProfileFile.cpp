#include "platform/ProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProfileNames.h"
#include "platform/SystemError.h"
#include "platform/posix/RegularFile.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

constexpr int kReadLockWaitMs = 200;
constexpr int kLockRetryMs = 10;
constexpr int kReplacedFileRetries = 100;

// ---- file access -------------------------------------------------------------------------

std::string NativeProfilePath(std::string_view fileName) {
  std::string name(fileName);
  if (ExtractFilePath(name).empty()) name = IncludeTrailingPathDelimiter(GetWindowsDirectory()) + name;
  std::string native = NativePath(name);
  // Replace the file a symbolic link points to, not the link.
  char resolved[PATH_MAX];
  if (::realpath(native.c_str(), resolved) != nullptr) native = resolved;
  return native;
}

// Takes an OFD lock on the whole file without waiting; errno tells a conflict (EAGAIN/EACCES).
bool TryLock(int fd, short type) {
  struct flock lock;
  std::memset(&lock, 0, sizeof lock);
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool IsLockConflict(int error) { return error == EAGAIN || error == EACCES; }

// The whole file, in a buffer of the calling thread that stays valid until its next ReadAll.
// The buffer keeps its size, so reading the same file again allocates nothing.
bool ReadAll(int fd, std::string_view& content) {
  thread_local std::string buffer;
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  // One byte more than the size to see the end; a file that grows meanwhile still reads whole.
  if (buffer.size() < static_cast<std::size_t>(info.st_size) + 1)
    buffer.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == buffer.size()) buffer.resize(buffer.size() * 2);
    const ssize_t got = ::read(fd, buffer.data() + used, buffer.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    used += static_cast<std::size_t>(got);
  }
  content = std::string_view(buffer.data(), used);
  return true;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t done = ::write(fd, data.data(), data.size());
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// The whole file under a shared lock. False with GetLastError() set when it cannot be read.
bool ReadProfile(std::string_view fileName, std::string_view& content) {
  const std::string path = NativeProfilePath(fileName);
  const std::int64_t deadline = MonotonicMs() + kReadLockWaitMs;
  for (;;) {
    Descriptor fd(OpenRegularFile(path, O_RDONLY));
    if (fd.get() < 0) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    if (TryLock(fd.get(), F_RDLCK)) {
      if (ReadAll(fd.get(), content)) return true;
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    if (!IsLockConflict(errno)) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    if (MonotonicMs() >= deadline) {
      SetLastError(kErrorSharingViolation);
      return false;
    }
    SleepMs(kLockRetryMs);
  }
}

// Writes `content` to a new file beside `path` and renames it over `path`. The data reaches the
// disk before the rename, so even a power cut leaves the old file or the new one, never an
// empty or partial one.
bool ReplaceFile(const std::string& path, std::string_view content, mode_t mode) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string temp =
      dir + "." + base + "." + std::to_string(CurrentProcessId()) + "." + std::to_string(CurrentThreadId()) + ".tmp";
  int error = 0;
  {
    Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    if (!WriteAll(fd.get(), content) || ::fchmod(fd.get(), mode) != 0 || ::fdatasync(fd.get()) != 0) error = errno;
  }
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    SetLastError(WinErrorFromErrno(error));
    return false;
  }
  return true;
}

// ---- parsing -----------------------------------------------------------------------------

enum class LineKind { Other, Section, Entry };

struct Line {
  std::size_t begin = 0;  // first byte
  std::size_t end = 0;    // end of the text, before CR LF / LF
  std::size_t next = 0;   // first byte of the next line
  LineKind kind = LineKind::Other;
  std::string_view name;   // section name or key, trimmed
  std::string_view value;  // entry value, raw (after "=")
};

std::vector<Line> ParseLines(std::string_view content) {
  std::size_t count = 1;
  for (const char *p = content.data(), *last = content.data() + content.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(last - p)))) != nullptr; ++p)
    ++count;
  std::vector<Line> lines;
  lines.reserve(count);
  std::size_t pos = 0;
  while (pos < content.size()) {
    Line line;
    line.begin = pos;
    const void* found = std::memchr(content.data() + pos, '\n', content.size() - pos);
    const std::size_t newline = found ? static_cast<const char*>(found) - content.data() : content.size();
    line.next = found ? newline + 1 : content.size();
    line.end = newline;
    if (line.end > line.begin && content[line.end - 1] == '\r') --line.end;
    pos = line.next;

    const std::string_view text = content.substr(line.begin, line.end - line.begin);
    const std::string_view trimmed = TrimLeft(text);
    if (!trimmed.empty() && trimmed[0] == '[') {
      const std::size_t close = trimmed.find(']');
      line.kind = LineKind::Section;
      line.name = Trim(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    } else if (!trimmed.empty() && trimmed[0] != ';') {
      const std::size_t equals = trimmed.find('=');
      if (equals != std::string_view::npos) {
        line.name = Trim(trimmed.substr(0, equals));
        line.value = trimmed.substr(equals + 1);
        if (!line.name.empty()) line.kind = LineKind::Entry;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

std::string ReadValue(std::string_view raw) {
  std::string_view value = Trim(raw);
  if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0]) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// The first section called `section` as [header, end) line indexes; header == lines.size()
// when there is none.
std::pair<std::size_t, std::size_t> FindSection(const std::vector<Line>& lines, std::string_view section,
                                                std::size_t from = 0) {
  std::size_t header = from;
  while (header < lines.size() &&
         !(lines[header].kind == LineKind::Section && AnsiSameText(lines[header].name, section)))
    ++header;
  std::size_t end = header < lines.size() ? header + 1 : header;
  while (end < lines.size() && lines[end].kind != LineKind::Section) ++end;
  return {header, end};
}

std::string_view LineBreakOf(std::string_view content) {
  const std::size_t newline = content.find('\n');
  if (newline != std::string_view::npos && (newline == 0 || content[newline - 1] != '\r')) return "\n";
  return "\r\n";
}

// ---- editing -----------------------------------------------------------------------------
// Each edit writes the whole new text to `out` (a buffer kept by the caller, so its capacity
// is reused from one write to the next).

void EraseSections(std::string_view content, std::string_view section, std::string& out) {
  out.assign(content);
  std::string rest;
  for (;;) {
    const std::vector<Line> lines = ParseLines(out);
    const auto [header, end] = FindSection(lines, Trim(section));
    if (header == lines.size()) return;
    const std::size_t begin = lines[header].begin;
    const std::size_t after = end < lines.size() ? lines[end].begin : out.size();
    rest.assign(out, after);
    out.resize(begin);
    out += rest;
  }
}

void DeleteKeys(std::string_view content, std::string_view section, std::string_view key, std::string& out) {
  const std::vector<Line> lines = ParseLines(content);
  const auto [header, end] = FindSection(lines, Trim(section));
  out.clear();
  std::size_t copied = 0;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == LineKind::Entry && AnsiSameText(lines[i].name, Trim(key))) {
      out.append(content.substr(copied, lines[i].begin - copied));
      copied = lines[i].next;
    }
  }
  out.append(content.substr(copied));
}

void SetKey(std::string_view content, std::string_view section, std::string_view key, std::string_view value,
            std::string& out) {
  const std::vector<Line> lines = ParseLines(content);
  const std::string_view lineBreak = LineBreakOf(content);
  const auto [header, end] = FindSection(lines, Trim(section));
  out.clear();
  if (header == lines.size()) {
    out.append(content);
    if (!out.empty() && out.back() != '\n') out += lineBreak;
    out += '[';
    out += Trim(section);
    out += ']';
    out += lineBreak;
    out += Trim(key);
    out += '=';
    out += value;
    out += lineBreak;
    return;
  }
  std::size_t lastEntry = header;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind != LineKind::Entry) continue;
    if (AnsiSameText(lines[i].name, Trim(key))) {
      // Keep the line's own spelling of the key and its indentation.
      const Line& line = lines[i];
      out.append(content.substr(0, line.value.data() - content.data()));
      out.append(value);
      out.append(content.substr(line.end));
      return;
    }
    lastEntry = i;
  }
  const Line& after = lines[lastEntry];
  out.append(content.substr(0, after.next));
  // The last line had no line break: a carriage return alone is not one for the reader.
  if (after.next == 0 || content[after.next - 1] != '\n') out += lineBreak;
  out += Trim(key);
  out += '=';
  out += value;
  out += lineBreak;
  out.append(content.substr(after.next));
}

// Applies `edit` to the file under an exclusive lock and replaces it when the text changed.
template <typename Edit>
bool EditProfile(std::string_view fileName, bool createIfMissing, Edit edit) {
  const std::string path = NativeProfilePath(fileName);
  for (int attempt = 0; attempt < kReplacedFileRetries; ++attempt) {
    // A missing file is created only where nothing stands: never through a dangling link.
    int raw = OpenRegularFile(path, O_RDWR);
    if (raw < 0 && errno == ENOENT && createIfMissing) {
      raw = OpenRegularFile(path, O_RDWR | O_CREAT | O_EXCL, 0644);
      if (raw < 0 && errno == EEXIST) continue;  // created meanwhile by another writer, or a dangling link
    }
    Descriptor fd(raw);
    if (fd.get() < 0) {
      if (errno == ENOENT && !createIfMissing) return true;
      // The file would have been created: what is missing is a directory of its path.
      SetLastError(errno == ENOENT ? kErrorPathNotFound : WinErrorFromErrno(errno));
      return false;
    }
    if (!TryLock(fd.get(), F_WRLCK)) {
      SetLastError(IsLockConflict(errno) ? kErrorSharingViolation : WinErrorFromErrno(errno));
      return false;
    }
    // Another writer may have renamed a new file over the one we locked: lock that one instead.
    struct stat opened, current;
    if (::fstat(fd.get(), &opened) != 0) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    if (::stat(path.c_str(), &current) != 0 || current.st_ino != opened.st_ino || current.st_dev != opened.st_dev)
      continue;
    std::string_view content;
    if (!ReadAll(fd.get(), content)) {
      SetLastError(WinErrorFromErrno(errno));
      return false;
    }
    thread_local std::string changed;
    edit(content, changed);
    if (changed == content) return true;
    return ReplaceFile(path, changed, opened.st_mode & 07777);
  }
  SetLastError(kErrorSharingViolation);
  return false;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::string_view fileName) {
  SetLastError(0);
  std::string fallback(defaultValue);
  while (!fallback.empty() && fallback.back() == ' ') fallback.pop_back();
  std::string_view content;
  if (!ReadProfile(fileName, content)) return fallback;
  const std::vector<Line> lines = ParseLines(content);
  const auto [header, end] = FindSection(lines, Trim(section));
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind == LineKind::Entry && AnsiSameText(lines[i].name, Trim(key))) return ReadValue(lines[i].value);
  }
  SetLastError(kErrorFileNotFound);
  return fallback;
}

std::vector<std::string> GetPrivateProfileSectionNames(std::string_view fileName) {
  SetLastError(0);
  std::vector<std::string> names;
  std::string_view content;
  if (!ReadProfile(fileName, content)) return names;
  std::unordered_set<std::string> seen;
  for (const Line& line : ParseLines(content)) {
    if (line.kind == LineKind::Section && seen.insert(AnsiUpperCase(line.name)).second) names.emplace_back(line.name);
  }
  return names;
}

std::vector<std::string> GetPrivateProfileSectionKeys(std::string_view section, std::string_view fileName) {
  std::vector<std::string> keys;
  for (auto& entry : GetPrivateProfileSection(section, fileName)) keys.push_back(std::move(entry.first));
  return keys;
}

std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(std::string_view section,
                                                                          std::string_view fileName,
                                                                          std::string_view keyPrefix) {
  SetLastError(0);
  std::vector<std::pair<std::string, std::string>> entries;
  std::string_view content;
  if (!ReadProfile(fileName, content)) return entries;
  const std::vector<Line> lines = ParseLines(content);
  const auto [header, end] = FindSection(lines, Trim(section));
  std::unordered_set<std::string> seen;
  for (std::size_t i = header + 1; i < end; ++i) {
    if (lines[i].kind != LineKind::Entry) continue;
    if (lines[i].name.size() < keyPrefix.size() || !AnsiSameText(lines[i].name.substr(0, keyPrefix.size()), keyPrefix))
      continue;
    if (seen.insert(AnsiUpperCase(lines[i].name)).second)
      entries.emplace_back(std::string(lines[i].name), ReadValue(lines[i].value));
  }
  return entries;
}

bool WritePrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view fileName) {
  SetLastError(0);
  if (!section) return true;  // flush: every write already reached the file
  if (!ValidSection(*section) || (key && !ValidKey(*key)) || (value && HasLineBreak(*value))) {
    SetLastError(kErrorInvalidParameter);
    return false;
  }
  if (!key) {
    return EditProfile(fileName, false,
                       [&](std::string_view content, std::string& out) { EraseSections(content, *section, out); });
  }
  if (!value) {
    return EditProfile(fileName, false,
                       [&](std::string_view content, std::string& out) { DeleteKeys(content, *section, *key, out); });
  }
  // The Windows functions do not write the leading blanks of a value (reading drops them anyway).
  return EditProfile(fileName, true, [&](std::string_view content, std::string& out) {
    SetKey(content, *section, *key, TrimLeft(*value), out);
  });
}

}  // namespace dz
