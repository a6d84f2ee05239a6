// TLDSLogger: a text log shared by several threads and several processes.
//
// Every line is appended under the writer lock (threads of this process) and a named mutex
// derived from the file name (every process writing the file); the file itself is opened with
// an exclusive OFD lock (SharedFile.h), retried for OpenTimeout ms while another holder has it,
// so writers of other programs that lock the file are waited for, not raced with. A file that
// grows past MaxSize + MaxSize/3 bytes is cut back to its last MaxSize bytes from a whole line,
// or rotated to numbered backups. Write failures never reach the caller: they are recorded by
// the errors writer, a second logger on "LDSLoggerErrorsWriter.log" in the temporary directory.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/FormatSettings.h"

namespace dz {

class NamedMutex;

class TLDSLogger {
 public:
  static constexpr std::uint8_t kLevelCount = 8;

  // Sets the defaults and SetFileName(fileName). Throws Exception "Ошибка при создании объекта
  // "мьютекс": <system text>" when no mutex can be made for the file.
  explicit TLDSLogger(std::string_view fileName);
  ~TLDSLogger();
  TLDSLogger(const TLDSLogger&) = delete;
  TLDSLogger& operator=(const TLDSLogger&) = delete;

  // The log file (library path); a name without a directory is a file in the directory of the
  // running executable. An unchanged name (without regard to case) keeps the mutex; otherwise
  // the mutex of the new name replaces the old one (when UseMutex). Throws like the constructor.
  void SetFileName(std::string_view name);
  std::string FileName() const;

  // Switching off closes the mutex; switching on opens the mutex of the current file.
  void SetUseMutex(bool value);
  bool UseMutex() const;

  void SetTag(std::string_view tag);  // printed after the level tag; empty: none
  std::string Tag() const;

  // Appends one line: the trimmed message with the time, level and tags in front of it, or an
  // empty line for a blank message. Does nothing unless Enabled, the file name is set and the
  // level (0..7) is in LevelMask. Never throws.
  void Write(std::string_view message, std::uint8_t level);

  // Write(Format(format, args), level); a format that does not fit its arguments is recorded by
  // the errors writer instead.
  void WriteFmt(std::string_view format, std::initializer_list<FormatArg> args, std::uint8_t level);

  // The mutex name of a log file: the name in lower case with " * / : < > ? \ | made "_",
  // after "Global\".
  static std::string MutexNameOf(std::string_view fileName);

  // Settings; each is read and changed under the writer lock.
  void SetDateTimeFormat(std::string_view format);  // ["dd/mm/yyyy hh:nn:ss.zzz"], "." dates
  void SetEnabled(bool value);                      // [true]
  void SetLevelMask(std::uint8_t mask);             // bit n = level n [all]
  void SetShowLevelChar(bool value);                // [false] "-", "+", "?", ... before the time
  void SetShowLevelTag(bool value);                 // [true] " [инф]", " [ошиб]", ... after it
  void SetShowProcessId(bool value);                // [false] " <P:%d>"
  void SetShowThreadId(bool value);                 // [false] " <T:%d>"
  void SetMaxSize(std::int64_t bytes);              // [1,048,576]; 0: no size check
  void SetTrimOnOverflow(bool value);               // [true]; false: rotate to backups
  void SetMaxBackups(int count);                    // [10]
  void SetOpenTimeout(int milliseconds);            // [200]; negative: the default, 0: one try
  // [0: off] Days after which lines are removed from the start of the file; checked at most
  // once a minute, for files over 32,768 bytes, by reading each line's time with
  // DateTimeFormat.
  void SetMaxAge(double days);
  std::int64_t MaxSize() const;
  int OpenTimeout() const;

  // The line for `message` at `level` as Write would put it in the file (without CR LF).
  std::string FormatLine(std::string_view message, std::uint8_t level) const;

 private:
  void OpenMutex();
  void WriteLocked(const std::string& line, std::string& progress);
  void CheckAge(class SharedFile& file);
  void HandleOverflow(SharedFile& file, const std::string& path, std::int64_t size);
  void TrimFile(SharedFile& file, const std::string& path, std::int64_t size);
  void RotateFile(const std::string& path);
  std::string ResolvedPath() const;
  // Records a failed write with the errors writer (unless this is the errors writer).
  void ReportFailure(const std::string& progress, const std::string& line, const std::string& message,
                     const std::string& className);

  mutable std::recursive_mutex lock_;  // the writer lock
  std::unique_ptr<NamedMutex> mutex_;
  std::string fileName_;
  std::string tag_;
  std::string dateTimeFormat_ = "dd/mm/yyyy hh:nn:ss.zzz";
  TFormatSettings settings_;
  bool enabled_ = true;
  std::uint8_t levelMask_ = 0xFF;
  bool showLevelChar_ = false;
  bool showLevelTag_ = true;
  bool showProcessId_ = false;
  bool showThreadId_ = false;
  std::int64_t maxSize_ = 1048576;
  bool trimOnOverflow_ = true;
  int maxBackups_ = 10;
  bool useMutex_ = true;
  int openTimeout_ = 200;
  double maxAge_ = 0;
  double lastAgeCheck_ = 0;  // TDateTime of the last age check
  bool isErrorsWriter_ = false;

  friend TLDSLogger& LDSLoggerErrorsWriter();
};

inline void TLDSLogger::WriteFmt(std::string_view format, std::initializer_list<FormatArg> args, std::uint8_t level) {
  std::string text;
  try {
    text = Format(format, args);
  } catch (const std::exception& error) {
    ReportFailure("Format", std::string(format), ExceptionMessage(error), ExceptionClassName(error));
    return;
  }
  Write(text, level);
}

// The errors writer: a logger on GetTempPath() + "LDSLoggerErrorsWriter.log", created on first
// use (or by CreateLDSLoggerErrorsWriter) and kept until FreeLDSLoggerErrorsWriter. Its own
// failures are dropped. Create and Free belong to load and unload (or a test's set-up and
// tear-down): no other thread may be writing to any logger while they run.
TLDSLogger& LDSLoggerErrorsWriter();
void CreateLDSLoggerErrorsWriter();
void FreeLDSLoggerErrorsWriter();

}  // namespace dz
