#include "util/LDSLogger.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SharedFile.h"
#include "platform/SystemError.h"
#include "runtime/Clock.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/ReadFormattedDateTime.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

constexpr int kDefaultOpenTimeoutMs = 200;
constexpr int kOpenRetryMs = 10;
constexpr std::int64_t kTrimSlack = 255;
constexpr std::size_t kScanBlock = 4096;
constexpr double kAgeCheckInterval = 60.0 / 86400.0;  // one minute, in days
constexpr std::int64_t kAgeCheckMinSize = 32768;

constexpr char kLevelChars[TLDSLogger::kLevelCount] = {'-', '+', '?', '!', '#', '$', '%', '@'};

std::string_view LevelTag(std::uint8_t level) {
  static constexpr std::string_view tags[TLDSLogger::kLevelCount] = {
      "", " [инф]"_cp, " [ошиб]"_cp, " [сбой]"_cp, " [вним]"_cp, " [событ]"_cp, " [отлад]"_cp, " [другое]"_cp,
  };
  return tags[level];
}

TFormatSettings LoggerFormatSettings() {
  TFormatSettings settings = RussianFormatSettings();
  settings.DateSeparator = '.';
  settings.TimeSeparator = ':';
  settings.DecimalSeparator = '.';
  return settings;
}

// Holds the writer lock, then the named mutex; releases them in the reverse order.
class WriterGuard {
 public:
  WriterGuard(std::recursive_mutex& lock, NamedMutex* mutex) : lock_(lock), mutex_(mutex) {
    lock_.lock();
    try {
      if (mutex_) mutex_->Wait();
    } catch (...) {
      lock_.unlock();
      throw;
    }
  }
  ~WriterGuard() {
    if (mutex_) mutex_->Release();
    lock_.unlock();
  }
  WriterGuard(const WriterGuard&) = delete;
  WriterGuard& operator=(const WriterGuard&) = delete;

 private:
  std::recursive_mutex& lock_;
  NamedMutex* mutex_;
};

// Opens the log, retrying while another holder has it until `timeoutMs` have passed.
std::unique_ptr<SharedFile> OpenWithTimeout(const std::string& path, SharedFile::OpenMode mode, int timeoutMs) {
  if (timeoutMs < 0) timeoutMs = kDefaultOpenTimeoutMs;
  const std::int64_t deadline = MonotonicMs() + timeoutMs;
  for (;;) {
    int error = 0;
    if (auto file = SharedFile::Open(path, mode, error)) return file;
    const bool held = error == kErrorSharingViolation || error == kErrorLockViolation;
    if (held && timeoutMs > 0) {
      if (MonotonicMs() < deadline) {
        SleepMs(kOpenRetryMs);
        continue;
      }
      throw EFOpenError("Log file open timeout: " + std::to_string(timeoutMs) + " ms (" + SysErrorMessage(error) + ")");
    }
    if (mode == SharedFile::OpenMode::Create) {
      throw EFCreateError("Cannot create file \"" + path + "\". " + SysErrorMessage(error));
    }
    throw EFOpenError("Cannot open file \"" + path + "\". " + SysErrorMessage(error));
  }
}

// The first line start at or after `cut`: just past the first line break found scanning from
// cut - 1 onwards, or `cut` itself when none follows.
std::int64_t FirstLineStartFrom(const SharedFile& file, std::int64_t cut, std::int64_t size) {
  std::int64_t pos = cut - 1;
  while (pos < size) {
    const std::string block = file.ReadAt(pos, kScanBlock + 1);  // one extra byte to see CR LF
    if (block.empty()) break;
    const std::size_t limit = std::min<std::size_t>(block.size(), kScanBlock);
    for (std::size_t i = 0; i < limit; ++i) {
      // LF ends a line, and so does a CR that is not the first half of CR LF.
      const bool lineBreak = block[i] == '\n' || (block[i] == '\r' && i + 1 < block.size() && block[i + 1] != '\n');
      if (lineBreak) return pos + static_cast<std::int64_t>(i) + 1;
    }
    pos += static_cast<std::int64_t>(limit);
  }
  return cut;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string BackupName(const std::string& path, std::uint64_t number) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%03llu", static_cast<unsigned long long>(number));
  return path + digits;
}

// Creates the missing directory of a log that is about to be created: a station whose log
// directory was never made, or was removed, would otherwise lose every line.
void CreateLogDirectory(const std::string& path, std::string& progress) {
  const std::string directory = ExtractFilePath(path);
  if (directory.empty() || DirectoryExists(directory)) return;
  progress = "ForceDirectories";
  if (!ForceDirectories(directory))
    throw EFCreateError("Cannot create directory \"" + directory + "\". " + SysErrorMessage(GetLastError()));
}

}  // namespace

// ---- creation and settings ----------------------------------------------------------------

TLDSLogger::TLDSLogger(std::string_view fileName) : settings_(LoggerFormatSettings()) { SetFileName(fileName); }

TLDSLogger::~TLDSLogger() = default;

std::string TLDSLogger::MutexNameOf(std::string_view fileName) {
  std::string name = AnsiLowerCase(fileName);
  for (char& c : name) {
    if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '_';
  }
  return "Global\\" + name;
}

void TLDSLogger::OpenMutex() {
  mutex_.reset();
  if (fileName_.empty()) return;
  const std::string name = MutexNameOf(fileName_);
  int error = 0;
  std::string failure;
  mutex_ = NamedMutex::Open(name, error, &failure);
  if (!mutex_) mutex_ = NamedMutex::Open(std::string_view(name).substr(7), error, &failure);  // without "Global\"
  if (!mutex_) throw Exception(std::string("Ошибка при создании объекта \"мьютекс\": "_cp) + failure);
}

void TLDSLogger::SetFileName(std::string_view name) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (AnsiLowerCase(name) == AnsiLowerCase(fileName_) && (mutex_ || !useMutex_) && !fileName_.empty()) return;
  mutex_.reset();
  fileName_ = std::string(name);
  if (useMutex_) OpenMutex();
}

std::string TLDSLogger::FileName() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return fileName_;
}

void TLDSLogger::SetUseMutex(bool value) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (value == useMutex_) return;
  useMutex_ = value;
  if (value) {
    OpenMutex();
  } else {
    mutex_.reset();
  }
}

bool TLDSLogger::UseMutex() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return useMutex_;
}

void TLDSLogger::SetTag(std::string_view tag) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  tag_ = std::string(tag);
}

std::string TLDSLogger::Tag() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return tag_;
}

#define DZ_LOGGER_SETTER(Name, Type, field)             \
  void TLDSLogger::Name(Type value) {                   \
    std::lock_guard<std::recursive_mutex> guard(lock_); \
    field = value;                                      \
  }
DZ_LOGGER_SETTER(SetEnabled, bool, enabled_)
DZ_LOGGER_SETTER(SetLevelMask, std::uint8_t, levelMask_)
DZ_LOGGER_SETTER(SetShowLevelChar, bool, showLevelChar_)
DZ_LOGGER_SETTER(SetShowLevelTag, bool, showLevelTag_)
DZ_LOGGER_SETTER(SetShowProcessId, bool, showProcessId_)
DZ_LOGGER_SETTER(SetShowThreadId, bool, showThreadId_)
DZ_LOGGER_SETTER(SetMaxSize, std::int64_t, maxSize_)
DZ_LOGGER_SETTER(SetTrimOnOverflow, bool, trimOnOverflow_)
DZ_LOGGER_SETTER(SetMaxBackups, int, maxBackups_)
DZ_LOGGER_SETTER(SetOpenTimeout, int, openTimeout_)
DZ_LOGGER_SETTER(SetMaxAge, double, maxAge_)
#undef DZ_LOGGER_SETTER

void TLDSLogger::SetDateTimeFormat(std::string_view format) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  dateTimeFormat_ = std::string(format);
}

std::int64_t TLDSLogger::MaxSize() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return maxSize_;
}

int TLDSLogger::OpenTimeout() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return openTimeout_;
}

// ---- writing ------------------------------------------------------------------------------

std::string TLDSLogger::FormatLine(std::string_view message, std::uint8_t level) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  const std::string_view text = Trim(message);
  if (text.empty()) return "";
  std::string line;
  if (showLevelChar_ && level < kLevelCount) {
    line += kLevelChars[level];
    line += ' ';
  }
  line += FormatDateTime(dateTimeFormat_, StampNow(), settings_);
  if (showLevelTag_ && level < kLevelCount) line += LevelTag(level);
  if (!tag_.empty()) line += " " + tag_;
  if (showProcessId_ && showThreadId_) {
    line += " <P:" + std::to_string(CurrentProcessId()) + ";T:" + std::to_string(CurrentThreadId()) + ">";
  } else if (showProcessId_) {
    line += " <P:" + std::to_string(CurrentProcessId()) + ">";
  } else if (showThreadId_) {
    line += " <T:" + std::to_string(CurrentThreadId()) + ">";
  }
  line += ' ';
  line += text;
  return line;
}

void TLDSLogger::Write(std::string_view message, std::uint8_t level) {
  std::string line, progress, failure, failureClass;
  try {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!enabled_ || fileName_.empty() || level >= kLevelCount || !(levelMask_ & (1u << level))) return;
    WriterGuard writer(lock_, mutex_.get());
    try {
      line = FormatLine(message, level);
      WriteLocked(line, progress);
      return;
    } catch (const std::exception& error) {
      failure = ExceptionMessage(error);
      failureClass = ExceptionClassName(error);
    }
  } catch (...) {
    return;  // nothing escapes a log write
  }
  // Reported once the file, the mutex and the writer lock are released.
  ReportFailure(progress, line, failure, failureClass);
}

std::string TLDSLogger::ResolvedPath() const {
  if (ExtractFilePath(fileName_).empty()) return ExecutableDirectory() + fileName_;
  return fileName_;
}

void TLDSLogger::WriteLocked(const std::string& line, std::string& progress) {
  const std::string path = ResolvedPath();
  const SharedFile::OpenMode mode =
      FileExists(path) ? SharedFile::OpenMode::OpenReadWrite : SharedFile::OpenMode::Create;
  if (mode == SharedFile::OpenMode::Create) CreateLogDirectory(path, progress);
  progress = mode == SharedFile::OpenMode::Create ? "fmCreate" : "fmOpenReadWrite";
  std::unique_ptr<SharedFile> file = OpenWithTimeout(path, mode, openTimeout_);
  progress += "-OK";
  file->Append(line + "\r\n");
  progress += ";ProcessFile...";
  if (maxAge_ > 0) CheckAge(*file);
  const std::int64_t size = file->Size();
  if (maxSize_ > 0 && size >= maxSize_ + maxSize_ / 3) HandleOverflow(*file, path, size);
}

// Removes the lines older than MaxAge days from the start of the file: at most once a minute,
// and only for a file over 32,768 bytes. Lines without a readable time (blank lines, lines of
// other writers' formats) go with the line before them; the first line with a recent enough
// time, and everything after it, stays.
void TLDSLogger::CheckAge(SharedFile& file) {
  const TDateTime now = StampNow();
  if (lastAgeCheck_ != 0 && now - lastAgeCheck_ < kAgeCheckInterval && now >= lastAgeCheck_) return;
  lastAgeCheck_ = now;
  const std::int64_t size = file.Size();
  if (size <= kAgeCheckMinSize) return;
  const TDateTime oldest = now - maxAge_;
  std::int64_t keepFrom = size;  // every line old unless a recent one is found
  std::int64_t lineStart = 0, blockStart = 0;
  std::string block;  // bytes [blockStart, blockStart + block.size()) of the file
  std::size_t readSize = kScanBlock * 16;
  while (lineStart < size) {
    std::size_t offset = static_cast<std::size_t>(lineStart - blockStart);
    std::size_t newline = offset <= block.size() ? block.find('\n', offset) : std::string::npos;
    const bool blockReachesEnd = blockStart + static_cast<std::int64_t>(block.size()) >= size;
    if (newline == std::string::npos && !(blockReachesEnd && offset <= block.size())) {
      // Read on from this line; a line longer than a block doubles the next read.
      if (offset == 0 && !block.empty()) readSize *= 2;
      blockStart = lineStart;
      block = file.ReadAt(blockStart, readSize);
      if (block.empty()) break;
      continue;
    }
    const std::size_t end = newline == std::string::npos ? block.size() : newline;
    std::string_view line(block.data() + offset, end - offset);
    if (line.size() >= 2 && line[1] == ' ' &&
        std::string_view(kLevelChars, kLevelCount).find(line[0]) != std::string_view::npos)
      line.remove_prefix(2);
    TDateTime stamp = 0;
    if (TryReadFormattedDateTime(line, dateTimeFormat_, settings_, stamp) && stamp >= oldest) {
      keepFrom = lineStart;
      break;
    }
    lineStart = blockStart + static_cast<std::int64_t>(end) + 1;
  }
  if (keepFrom == 0) return;
  const std::string tail = file.ReadAt(keepFrom, static_cast<std::size_t>(size - keepFrom));
  file.WriteAt(0, tail);
  file.Truncate(static_cast<std::int64_t>(tail.size()));
}

void TLDSLogger::HandleOverflow(SharedFile& file, const std::string& path, std::int64_t size) {
  if (trimOnOverflow_) {
    if (size > maxSize_ + kTrimSlack) TrimFile(file, path, size);
  } else {
    RotateFile(path);
  }
}

// Keeps the last MaxSize bytes from the first whole line on. The tail is first saved beside
// the log, so a failure while the log is rewritten leaves a copy of it.
void TLDSLogger::TrimFile(SharedFile& file, const std::string& path, std::int64_t size) {
  const std::int64_t start = FirstLineStartFrom(file, size - maxSize_, size);
  const std::string tail = file.ReadAt(start, static_cast<std::size_t>(size - start));
  const std::string saved = path + "_" + std::to_string(CurrentProcessId()) + "_" + std::to_string(CurrentThreadId());
  WriteFileBytes(saved, tail);
  file.WriteAt(0, tail);
  file.Truncate(static_cast<std::int64_t>(tail.size()));
  DeleteFile(saved);
}

// Renames the log to <name>000 after shifting the numbered backups up by one, dropping the
// highest numbers while there are more than MaxBackups.
void TLDSLogger::RotateFile(const std::string& path) {
  const std::string dir = ExtractFilePath(path);
  const std::string base = ExtractFileName(path);
  std::vector<std::pair<std::uint64_t, std::string>> backups;
  for (const std::string& entry : ListDirectory(dir.empty() ? std::string(".") : dir)) {
    if (entry.size() <= base.size() || !AnsiSameText(std::string_view(entry).substr(0, base.size()), base)) continue;
    const std::string suffix = entry.substr(base.size());
    if (!AllDigits(suffix) || suffix.size() > 18) continue;
    backups.emplace_back(std::stoull(suffix), dir + entry);
  }
  std::sort(backups.begin(), backups.end());
  while (backups.size() > static_cast<std::size_t>(std::max(maxBackups_, 0))) {
    DeleteFile(backups.back().second);
    backups.pop_back();
  }
  for (auto it = backups.rbegin(); it != backups.rend(); ++it) RenameFile(it->second, BackupName(path, it->first + 1));
  if (!RenameFile(path, BackupName(path, 0))) {
    throw EInOutError("Cannot rename \"" + path + "\" to \"" + BackupName(path, 0) + "\"");
  }
}

void TLDSLogger::ReportFailure(const std::string& progress, const std::string& line, const std::string& message,
                               const std::string& className) {
  if (isErrorsWriter_) return;
  try {
    // Appended rather than initialised from the literal: clang 14 crashes on the latter.
    std::string text;
    text += "Ошибка при попытке записи ("_cp;
    text += progress;
    text += ") в лог \""_cp;
    text += FileName();
    text += "\" строки ["_cp;
    text += line + "]: " + message + " <" + className + ">";
    LDSLoggerErrorsWriter().Write(text, 2);
  } catch (...) {
    // The errors writer could not be made: the failure is dropped.
  }
}

// ---- the errors writer ----------------------------------------------------------------------

namespace {

std::mutex errorsWriterLock;
std::unique_ptr<TLDSLogger>& ErrorsWriterSlot() {
  static std::unique_ptr<TLDSLogger> writer;
  return writer;
}

}  // namespace

TLDSLogger& LDSLoggerErrorsWriter() {
  std::lock_guard<std::mutex> guard(errorsWriterLock);
  std::unique_ptr<TLDSLogger>& writer = ErrorsWriterSlot();
  if (!writer) {
    writer = std::make_unique<TLDSLogger>(GetTempPath() + "LDSLoggerErrorsWriter.log");
    writer->isErrorsWriter_ = true;
  }
  return *writer;
}

void CreateLDSLoggerErrorsWriter() {
  FreeLDSLoggerErrorsWriter();
  LDSLoggerErrorsWriter();
}

void FreeLDSLoggerErrorsWriter() {
  std::lock_guard<std::mutex> guard(errorsWriterLock);
  ErrorsWriterSlot().reset();
}

}  // namespace dz
