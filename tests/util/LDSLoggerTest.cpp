#include "util/LDSLogger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/Process.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "support/ChildProcess.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

using test::ChildProcess;
using test::ReadNative;
using test::SignalPipe;

constexpr const char* kLog = "C:\\ZORI\\LogFiles\\Reports.log";

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < content.size()) {
    const std::size_t end = content.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(content.substr(pos) + "<no CR LF>");
      break;
    }
    lines.push_back(content.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

class LDSLoggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(logDir_);
    CreateLDSLoggerErrorsWriter();  // in this test's temporary directory
  }
  void TearDown() override {
    FreeLibraryLog();
    SetClock({});
  }
  std::string LogContent() const { return ReadNative(logDir_ + "/Reports.log"); }
  std::string ErrorsContent() const { return ReadNative(scratch_.Path() + "/tmp/LDSLoggerErrorsWriter.log"); }

  test::ScratchDirectory scratch_;
  const std::string logDir_ = scratch_.DriveC() + "/ZORI/LogFiles";
  const std::string logPath_ = logDir_ + "/Reports.log";
};

TEST_F(LDSLoggerTest, FormatsLinesInTheConfiguredParts) {
  SetFixedNow(EncodeDate(2026, 12, 5) + EncodeTime(6, 14, 1, 123));
  const std::string pid = std::to_string(CurrentProcessId()), tid = std::to_string(CurrentThreadId());
  struct Case {
    bool levelChar, levelTag, processId, threadId;
    const char* tag;
    std::uint8_t level;
    std::string message, expected;
  } cases[] = {
      {false, true, false, false, "[Dezedaza]", 2, std::string("Ошибка формирования отчета №7: boom"_cp),
       std::string("05.12.2026 06:14:01.123 [ошиб] [Dezedaza] Ошибка формирования отчета №7: boom"_cp)},
      {false, true, false, false, "", 0, "plain", "05.12.2026 06:14:01.123 plain"},
      {true, true, false, false, "", 4, "  trimmed\t ", std::string("# 05.12.2026 06:14:01.123 [вним] trimmed"_cp)},
      {true, false, false, false, "T", 7, "x", "@ 05.12.2026 06:14:01.123 T x"},
      {false, true, true, true, "", 1, "x",
       std::string("05.12.2026 06:14:01.123 [инф] <P:"_cp) + pid + ";T:" + tid + "> x"},
      {false, false, true, false, "", 5, "x", "05.12.2026 06:14:01.123 <P:" + pid + "> x"},
      {false, false, false, true, "", 6, "x", "05.12.2026 06:14:01.123 <T:" + tid + "> x"},
      {true, true, true, false, "[Dezedaza]", 2, "   ", ""},  // blank message: only CR LF
  };
  std::string expected;
  TLDSLogger log(kLog);
  for (const Case& c : cases) {
    log.SetShowLevelChar(c.levelChar);
    log.SetShowLevelTag(c.levelTag);
    log.SetShowProcessId(c.processId);
    log.SetShowThreadId(c.threadId);
    log.SetTag(c.tag);
    log.Write(c.message, c.level);
    expected += c.expected + "\r\n";
  }
  EXPECT_EQ(LogContent(), expected);
  EXPECT_EQ(ErrorsContent(), "");
}

TEST_F(LDSLoggerTest, WritesOnlyEnabledLevelsInTheMask) {
  TLDSLogger log(kLog);
  log.SetShowLevelTag(false);
  log.SetDateTimeFormat("'t'");
  log.Write("level 8", 8);
  log.Write("level 255", 255);
  log.SetLevelMask(0b00000100);
  log.Write("level 1", 1);
  log.Write("level 2", 2);
  log.SetEnabled(false);
  log.Write("disabled", 2);
  EXPECT_EQ(LogContent(), "t level 2\r\n");
}

TEST_F(LDSLoggerTest, WriteFmtFormatsAndReportsABadFormat) {
  TLDSLogger log(kLog);
  log.SetDateTimeFormat("'t'");
  log.SetShowLevelTag(false);
  log.WriteFmt("%s: %d", {"code", 7}, 2);
  log.WriteFmt("%d", {"not a number"}, 2);
  EXPECT_EQ(LogContent(), "t code: 7\r\n");
  EXPECT_NE(ErrorsContent().find("(Format)"), std::string::npos) << ErrorsContent();
}

TEST_F(LDSLoggerTest, MutexNameComesFromTheFileName) {
  EXPECT_EQ(TLDSLogger::MutexNameOf(kLog), "Global\\c__zori_logfiles_reports.log");
  EXPECT_EQ(TLDSLogger::MutexNameOf("a\"b*c/d:e<f>g?h\\i|J"), "Global\\a_b_c_d_e_f_g_h_i_j");
  TLDSLogger log(kLog);
  EXPECT_TRUE(std::filesystem::exists(scratch_.Path() + "/run/Global/c__zori_logfiles_reports.log.lock"));
}

TEST_F(LDSLoggerTest, FallsBackToTheLocalNamespaceThenFails) {
  std::filesystem::remove_all(scratch_.Path() + "/run/Global");  // made by the errors writer
  std::ofstream(scratch_.Path() + "/run/Global") << "blocks the global namespace";
  {
    TLDSLogger log(kLog);
    log.Write("still written", 1);
  }
  EXPECT_TRUE(std::filesystem::exists(scratch_.Path() + "/run/Local/c__zori_logfiles_reports.log.lock"));
  EXPECT_NE(LogContent().find("still written"), std::string::npos);

  std::filesystem::remove_all(scratch_.Path() + "/run/Local");
  std::ofstream(scratch_.Path() + "/run/Local") << "blocks the local namespace";
  try {
    TLDSLogger log("C:\\other.log");
    ADD_FAILURE() << "created without a mutex";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message().rfind("Ошибка при создании объекта \"мьютекс\": "_cp, 0), 0u) << e.Message();
  }
}

TEST_F(LDSLoggerTest, NameWithoutDirectoryIsBesideTheExecutable) {
  const std::string name = "dz-logger-test-" + std::to_string(CurrentProcessId()) + ".log";
  {
    TLDSLogger log(name);
    log.Write("beside", 1);
  }
  const std::string path = ExecutableDirectory() + name;
  EXPECT_NE(ReadNative(path).find("beside"), std::string::npos);
  std::filesystem::remove(path);
}

TEST_F(LDSLoggerTest, AMissingDirectoryIsCreatedWithItsParents) {
  struct Case {
    const char* file;
    const char* native;  // below drive C:
  } cases[] = {
      {"C:\\NoSuchDir\\x.log", "/NoSuchDir/x.log"},
      {"C:\\A\\B\\C\\deep.log", "/A/B/C/deep.log"},
      {kLog, "/ZORI/LogFiles/Reports.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::filesystem::remove_all(scratch_.DriveC());
    {
      TLDSLogger log(c.file);
      log.Write("kept", 2);
      log.Write("and kept", 1);
    }
    const std::vector<std::string> lines = SplitLines(ReadNative(scratch_.DriveC() + c.native));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(" kept"), std::string::npos);
    EXPECT_NE(lines[1].find(" and kept"), std::string::npos);
  }
  EXPECT_EQ(ErrorsContent(), "");
}

TEST_F(LDSLoggerTest, ADirectoryThatCannotBeMadeIsRecordedByTheErrorsWriter) {
  std::ofstream(scratch_.DriveC() + "/Blocked") << "a file where a directory should be";
  TLDSLogger log("C:\\Blocked\\Logs\\x.log");
  log.Write("lost", 2);
  const std::string errors = ErrorsContent();
  EXPECT_NE(errors.find("Ошибка при попытке записи (ForceDirectories) в лог \"C:\\Blocked\\Logs\\x.log\" строки ["_cp),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("lost]: Cannot create directory \"C:\\Blocked\\Logs\\\". "), std::string::npos) << errors;
  EXPECT_NE(errors.find(". <EFCreateError>"), std::string::npos) << errors;
}

// ---- a file held by another program ----------------------------------------------------------

TEST_F(LDSLoggerTest, ShortForeignLockDelaysTheWrite) {
  TLDSLogger log(kLog);
  log.Write("first", 1);
  const std::string times = scratch_.Path() + "/times";
  // The parent must start writing well inside the 200 ms window for the scenario to hold; on a
  // starved machine it may not, and the scenario is run again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    SignalPipe locked;
    ChildProcess holder = test::HoldFileLocked(logPath_, locked, {.ms = 150, .timesPath = times});
    ASSERT_EQ(locked.Receive(), 'x');
    const std::int64_t started = MonotonicMs();
    log.Write("delayed " + std::to_string(attempt), 1);
    const std::int64_t finished = MonotonicMs();
    ASSERT_EQ(holder.Wait(), 0);
    std::int64_t lockedAt = 0, unlockedAt = 0;
    std::ifstream(times) >> lockedAt >> unlockedAt;
    if (started - lockedAt > 40) continue;
    EXPECT_GE(finished, unlockedAt) << "written while the file was held";
    EXPECT_GE(finished - started, 100);
    EXPECT_NE(LogContent().find("delayed " + std::to_string(attempt)), std::string::npos);
    EXPECT_EQ(ErrorsContent(), "");
    return;
  }
  GTEST_SKIP() << "the machine was too busy to start the write inside the lock window";
}

TEST_F(LDSLoggerTest, LongForeignLockMakesTheWriteFailIntoTheErrorsLog) {
  TLDSLogger log(kLog);
  log.SetTag("[Dezedaza]");
  log.Write("first", 1);
  SignalPipe locked, release;
  ChildProcess holder =
      test::HoldFileLocked(logPath_, locked, {.ms = 250, .release = &release, .timesPath = scratch_.Path() + "/times"});
  ASSERT_EQ(locked.Receive(), 'x');
  const std::int64_t started = MonotonicMs();
  log.Write("too late", 2);
  const std::int64_t elapsed = MonotonicMs() - started;
  release.Send();
  ASSERT_EQ(holder.Wait(), 0);

  EXPECT_GE(elapsed, 200);
  EXPECT_EQ(LogContent().find("too late"), std::string::npos);
  const std::string errors = ErrorsContent();
  EXPECT_NE(
      errors.find("Ошибка при попытке записи (fmOpenReadWrite) в лог \"C:\\ZORI\\LogFiles\\Reports.log\" строки ["_cp),
      std::string::npos)
      << errors;
  EXPECT_NE(errors.find(" [ошиб] [Dezedaza] too late]: Log file open timeout: 200 ms (The process cannot access the "
                        "file because it is being used by another process.) <EFOpenError>"_cp),
            std::string::npos)
      << errors;
}

// ---- overflow ---------------------------------------------------------------------------------

std::string NumberedLine(int n) {
  std::string line = "line " + std::to_string(n) + " ";
  line.append(static_cast<std::size_t>(40 + n % 50), static_cast<char>('a' + n % 26));
  return line + "\r\n";
}

TEST_F(LDSLoggerTest, OverflowCutsToTheLastMaxSizeBytesFromAWholeLine) {
  std::string content;
  int count = 0;
  while (content.size() < 1398101 - 200) content += NumberedLine(count++);
  std::ofstream(logPath_, std::ios::binary) << content;
  TLDSLogger log(kLog);
  log.SetDateTimeFormat("'t'");
  log.SetShowLevelTag(false);
  log.Write("below the limit", 1);
  ASSERT_EQ(static_cast<long long>(LogContent().size()), static_cast<long long>(content.size()) + 19);
  std::string padding(200, 'p');
  log.Write(padding, 1);  // reaches 1,398,101 bytes

  const std::string after = LogContent();
  EXPECT_LE(after.size(), 1048576u);
  EXPECT_GT(after.size(), 1048576u - 200);
  const std::string full = content + "t below the limit\r\nt " + padding + "\r\n";
  EXPECT_EQ(after, full.substr(full.size() - after.size())) << "not the end of the old file";
  EXPECT_EQ(full[full.size() - after.size() - 1], '\n') << "does not start at a whole line";
  for (const auto& entry : std::filesystem::directory_iterator(logDir_))
    EXPECT_EQ(entry.path().filename(), "Reports.log") << "left behind";
}

TEST_F(LDSLoggerTest, RotationShiftsNumberedBackups) {
  std::ofstream(logDir_ + "/Reports.log000") << "A";
  std::ofstream(logDir_ + "/Reports.log001") << "B";
  std::ofstream(logDir_ + "/Reports.log7") << "C";
  std::ofstream(logDir_ + "/Reports.logx1") << "not a backup";
  TLDSLogger log(kLog);
  log.SetTrimOnOverflow(false);
  log.SetMaxBackups(2);
  log.SetMaxSize(30);
  log.SetDateTimeFormat("'t'");
  log.SetShowLevelTag(false);
  log.Write("a line of forty-six bytes, over the limit", 1);  // 46 bytes >= 30 + 10: rotated

  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(logDir_))
    files[entry.path().filename().string()] = ReadNative(entry.path().string());
  const std::map<std::string, std::string> expected = {
      {"Reports.log000", "t a line of forty-six bytes, over the limit\r\n"},
      {"Reports.log001", "A"},
      {"Reports.log002", "B"},
      {"Reports.logx1", "not a backup"},
  };
  EXPECT_EQ(files, expected);
  log.Write("next", 1);
  EXPECT_EQ(LogContent(), "t next\r\n");
}

TEST_F(LDSLoggerTest, AgeCheckRemovesOldLinesAtMostOnceAMinute) {
  const TDateTime today = EncodeDate(2026, 12, 5) + EncodeTime(12, 0, 0, 0);
  std::string old, recent;
  for (int i = 0; old.size() < 150000; ++i) {                                             // read in several blocks
    if (i == 100) old += "02.12.2026 10:00:00.000 " + std::string(100000, 'L') + "\r\n";  // longer than a block
    old += "# 0" + std::to_string(1 + i % 3) + std::string(".12.2026 10:00:00.000 [вним] old line "_cp) +
           std::to_string(i) + "\r\n";
    old += "\r\n";  // a blank line goes with the line before it
  }
  recent = "04.12.2026 12:30:00.000 recent\r\n";
  std::ofstream(logPath_, std::ios::binary) << old << recent;
  TLDSLogger log(kLog);
  log.SetMaxAge(1);
  SetFixedNow(today);
  log.Write("now", 1);
  const std::string kept = recent + std::string("05.12.2026 12:00:00.000 [инф] now\r\n"_cp);
  EXPECT_EQ(LogContent(), kept);

  // Within the minute nothing is checked; after it the same rule applies again.
  std::ofstream(logPath_, std::ios::binary) << old << kept;
  SetFixedNow(today + 30.0 / 86400);
  log.Write("again", 1);
  EXPECT_EQ(LogContent().substr(0, old.size()), old);
  SetFixedNow(today + 2.0 / 1440);
  log.Write("later", 1);
  EXPECT_EQ(LogContent().rfind(recent, 0), 0u);
}

// ---- concurrency ------------------------------------------------------------------------------

// Lines "P<p> L<i> <filler>" from every writer, checked whole: returns per writer the line
// numbers in file order; a line that does not parse is counted in `torn`.
std::map<int, std::vector<int>> CollectLines(const std::string& content, int& torn, int& other) {
  static const std::regex pattern(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\.\d{3} \S+ P(\d+) L(\d+) ([a-z]+))");
  std::map<int, std::vector<int>> seen;
  torn = other = 0;
  for (const std::string& line : SplitLines(content)) {
    std::smatch match;
    if (!std::regex_match(line, match, pattern)) {
      if (line.rfind("prefill ", 0) == 0) {
        ++other;
      } else {
        ++torn;
      }
      continue;
    }
    const int p = std::stoi(match[1]), i = std::stoi(match[2]);
    if (match[3].str() !=
        std::string(static_cast<std::size_t>(10 + (i * 7 + p) % 90), static_cast<char>('a' + (i + p) % 26))) {
      ++torn;
      continue;
    }
    seen[p].push_back(i);
  }
  return seen;
}

int WriteNumberedLines(int process, int count, std::int64_t maxSize) {
  TLDSLogger log(kLog);
  log.SetMaxSize(maxSize);
  for (int i = 0; i < count; ++i) {
    log.Write("P" + std::to_string(process) + " L" + std::to_string(i) + " " +
                  std::string(static_cast<std::size_t>(10 + (i * 7 + process) % 90),
                              static_cast<char>('a' + (i + process) % 26)),
              1);
  }
  return 0;
}

// Runs `processes` children that each write `count` numbered lines once all of them exist.
void RunWriters(int processes, int count, std::int64_t maxSize) {
  SignalPipe start;
  std::vector<ChildProcess> children;
  for (int p = 0; p < processes; ++p) {
    children.emplace_back([&start, p, count, maxSize] {
      if (start.Receive() != 'x') return 3;
      return WriteNumberedLines(p, count, maxSize);
    });
  }
  for (int p = 0; p < processes; ++p) start.Send();
  for (ChildProcess& child : children) ASSERT_EQ(child.Wait(120000), 0);
}

TEST_F(LDSLoggerTest, ProcessesWritingAtOnceLoseAndTearNoLine) {
  constexpr int kProcesses = 8, kLines = 2000;
  RunWriters(kProcesses, kLines, 0);

  int torn = 0, other = 0;
  const auto seen = CollectLines(LogContent(), torn, other);
  EXPECT_EQ(torn, 0);
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kProcesses));
  for (const auto& [p, numbers] : seen) {
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kLines)) << "process " << p;
    for (int i = 0; i < kLines; ++i) ASSERT_EQ(numbers[i], i) << "process " << p;
  }
  EXPECT_EQ(ErrorsContent(), "");
}

TEST_F(LDSLoggerTest, ThreadsSharingOneWriterLoseNoLine) {
  constexpr int kThreads = 4, kLines = 500;
  TLDSLogger log(kLog);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&log, t] {
      for (int i = 0; i < kLines; ++i)
        log.Write(
            "P" + std::to_string(t) + " L" + std::to_string(i) + " " +
                std::string(static_cast<std::size_t>(10 + (i * 7 + t) % 90), static_cast<char>('a' + (i + t) % 26)),
            1);
    });
  }
  for (std::thread& thread : threads) thread.join();
  int torn = 0, other = 0;
  const auto seen = CollectLines(LogContent(), torn, other);
  EXPECT_EQ(torn, 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen.at(t).size(), static_cast<std::size_t>(kLines));
}

// Writers keep appending while others cut the file: what remains of each writer is an unbroken
// run of its lines ending with its last one (a writer that finished well before the others may
// be cut away whole), and the file starts at a whole line.
TEST_F(LDSLoggerTest, CutsWhileOthersWriteKeepEveryRecentLine) {
  {
    std::ofstream prefill(logPath_, std::ios::binary);
    for (int i = 0; prefill.tellp() < 60000; ++i) prefill << "prefill " << i << "\r\n";
  }
  constexpr int kProcesses = 4, kLines = 1500;
  constexpr std::int64_t kMaxSize = 65536;  // cut whenever the file reaches 87,381 bytes
  RunWriters(kProcesses, kLines, kMaxSize);

  const std::string content = LogContent();
  EXPECT_LT(content.size(), static_cast<std::size_t>(kMaxSize + kMaxSize / 3));
  int torn = 0, other = 0;
  const auto seen = CollectLines(content, torn, other);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(other, 0) << "the prefill should have been cut away";
  ASSERT_GE(seen.size(), 1u);
  for (const auto& [p, numbers] : seen) {
    EXPECT_EQ(numbers.back(), kLines - 1) << "process " << p;
    for (std::size_t k = 1; k < numbers.size(); ++k) ASSERT_EQ(numbers[k], numbers[k - 1] + 1) << "process " << p;
  }
  EXPECT_EQ(ErrorsContent(), "");
}

// The default limits: a single cut while four writers append, and every line they wrote is kept.
TEST_F(LDSLoggerTest, CutAtTheDefaultLimitKeepsEveryConcurrentLine) {
  {
    std::ofstream prefill(logPath_, std::ios::binary);
    for (int i = 0; prefill.tellp() < 1398101 - 20000; ++i) prefill << "prefill " << i << "\r\n";
  }
  constexpr int kProcesses = 4, kLines = 500;
  RunWriters(kProcesses, kLines, 1048576);

  const std::string content = LogContent();
  // 20,000 bytes below the limit, and the writers add far more: without a cut it would be over.
  EXPECT_LT(content.size(), 1398101u) << "not cut";
  EXPECT_EQ(content.rfind("prefill ", 0), 0u) << "does not start at a whole line";
  int torn = 0, other = 0;
  const auto seen = CollectLines(content, torn, other);
  EXPECT_EQ(torn, 0);
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kProcesses));
  for (const auto& [p, numbers] : seen) {
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(kLines)) << "process " << p;
    for (int i = 0; i < kLines; ++i) ASSERT_EQ(numbers[i], i) << "process " << p;
  }
}

// ---- the library's log ------------------------------------------------------------------------

TEST_F(LDSLoggerTest, LibraryLogLivesBetweenCreateAndFree) {
  EXPECT_EQ(LibraryLog(), nullptr);
  LogLibraryMessage("dropped", 2);
  CreateLibraryLog();
  ASSERT_NE(LibraryLog(), nullptr);
  EXPECT_EQ(LibraryLog()->FileName(), kLog);
  EXPECT_EQ(LibraryLog()->Tag(), "[Dezedaza]");
  LogLibraryMessage("kept", 2);
  FreeLibraryLog();
  EXPECT_EQ(LibraryLog(), nullptr);
  const std::string content = LogContent();
  EXPECT_EQ(content.find("dropped"), std::string::npos);
  EXPECT_NE(content.find(" [ошиб] [Dezedaza] kept\r\n"_cp), std::string::npos) << content;
}

}  // namespace
}  // namespace dz
