/*
 * Tests TSafeIniFile, a locked INI file layered over the profile functions, against a scratch
 * drive C. Each test writes through TSafeIniFile and checks the outcome two ways: through the
 * object's own readers, and through the raw profile functions or the file's exact bytes. The tests
 * cover values the profile functions would alter, values split into continuation keys, typed
 * values under a changed locale, the naming of the lock mutex, and retrying while another process
 * holds the file. The last test checks that eight processes writing at once lose no key.
 */
#include "util/SafeIniFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/Process.h"
#include "platform/ProfileFile.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/FormatSettings.h"
#include "support/ChildProcess.h"

namespace dz {
namespace {

using test::ChildProcess;
using test::ReadNative;

class SafeIniFileTest : public ::testing::Test {
 protected:
  // Creates the directory that file_ names, since TSafeIniFile writes no missing directories (see
  // UnwritablePathFailsAtOnceWithContext).
  void SetUp() override { std::filesystem::create_directories(scratch_.DriveC() + "/cfg"); }
  // Reads the key through the system's profile function, bypassing TSafeIniFile's decoding, so
  // tests see what is really stored; "<absent>" marks a missing key.
  std::string Raw(const std::string& key) { return GetPrivateProfileString("S", key, "<absent>", file_); }
  std::string Content() const { return ReadNative(native_); }

  // Declared before native_, which is built from it, so it is initialized first.
  test::ScratchDirectory scratch_;
  // The Windows-style path the code under test sees; native_ is the same file on the host file
  // system.
  const std::string file_ = "C:\\cfg\\cnf.ini";
  const std::string native_ = scratch_.DriveC() + "/cfg/cnf.ini";
};

// Each case rewrites the same key, and the whole file is compared, so a rewrite must replace the
// old line, not add one. Blanks at either end, quotes and tabs get wrapped in double quotes. A
// line break is stored as a marker and read back as CR LF, whether it was written as LF or as CR
// LF. Reading "K" checks that keys match regardless of case.
TEST_F(SafeIniFileTest, StoresValuesThatTheProfileFunctionsWouldAlter) {
  struct Case {
    std::string value, storedLine, readBack;
  } cases[] = {
      {"plain", "k=plain", "plain"},
      {"  two blanks  ", "k=\"  two blanks  \"", "  two blanks  "},
      {"\"quoted\"", "k=\"\"quoted\"\"", "\"quoted\""},
      {"'single'", "k=\"'single'\"", "'single'"},
      {"tab\t", "k=\"tab\t\"", "tab\t"},
      {"a\nb", "k=a<@\\n@>b", "a\r\nb"},
      {"a\r\nb\r\n", "k=a<@\\n@>b<@\\n@>", "a\r\nb\r\n"},
      {"", "k=", ""},
      {"Текст ё"_cp.data(), "k=" + std::string("Текст ё"_cp), "Текст ё"_cp.data()},
  };
  TSafeIniFile ini(file_);
  for (const Case& c : cases) {
    ini.WriteString("S", "k", c.value);
    EXPECT_EQ(Content(), "[S]\r\n" + c.storedLine + "\r\n") << c.value;
    EXPECT_EQ(ini.ReadString("S", "K", "default"), c.readBack) << c.value;
  }
  // A missing key returns the default as given, blanks included.
  EXPECT_EQ(ini.ReadString("S", "absent", "  default  "), "  default  ");
}

TEST_F(SafeIniFileTest, CheckValue) {
  EXPECT_EQ(TSafeIniFile::CheckValue(""), 0u);
  // Unsigned 32-bit wraparound: 97 << 13 is 794624, 97 - 794624 is -794527, and 4294967296 -
  // 794527 gives the expected value.
  EXPECT_EQ(TSafeIniFile::CheckValue("a"), 4294172769u);  // 97 - (97 << 13)
  // The check value depends on character order, not only on the set of characters.
  EXPECT_NE(TSafeIniFile::CheckValue("ab"), TSafeIniFile::CheckValue("ba"));
}

// A 70000-character value keeps its first 65532 characters under the key itself. The remaining
// 4468 go under Long__$Line2, with a count of 2 lines and the check value of the first chunk,
// stored as a signed 32-bit number.
TEST_F(SafeIniFileTest, LongValuesGoIntoContinuationKeys) {
  std::string value;
  for (int i = 0; value.size() < 70000; ++i) value += static_cast<char>('a' + i % 26);
  TSafeIniFile ini(file_);
  ini.WriteString("S", "Long", value);
  EXPECT_EQ(Raw("Long"), value.substr(0, 65532));
  EXPECT_EQ(Raw("Long__$Count"), "2");
  EXPECT_EQ(Raw("Long__$Hash"),
            std::to_string(static_cast<std::int32_t>(TSafeIniFile::CheckValue(value.substr(0, 65532)))));
  EXPECT_EQ(Raw("Long__$Line2"), value.substr(65532));
  // "long" finds "Long", and the read joins the chunks back together.
  EXPECT_EQ(ini.ReadString("S", "long", ""), value);

  // A shorter value removes the continuation keys.
  ini.WriteString("S", "Long", "short");
  // The whole file holds only the one key, so Count, Hash and Line2 are gone.
  EXPECT_EQ(Content(), "[S]\r\nLong=short\r\n");
}

// The encoded break is six characters, and 65530 + 6 exceeds the 65532 chunk limit, so the whole
// marker moves to the second chunk. That chunk ends with a blank and must be quoted to keep it;
// Raw still shows the blank.
TEST_F(SafeIniFileTest, EncodedLineBreakIsNeverSplitAndChunkEndsAreQuoted) {
  const std::string value = std::string(65530, 'x') + "\n " + std::string(10, 'y') + " ";
  TSafeIniFile ini(file_);
  ini.WriteString("S", "k", value);
  EXPECT_EQ(Raw("k"), std::string(65530, 'x'));
  EXPECT_EQ(Raw("k__$Line2"), "<@\\n@> " + std::string(10, 'y') + " ");
  EXPECT_EQ(ini.ReadString("S", "k", ""), std::string(65530, 'x') + "\r\n " + std::string(10, 'y') + " ");
}

// Another program replaces only the first chunk. The stored hash was taken over the old chunk, so
// the read must ignore the stale continuation keys.
TEST_F(SafeIniFileTest, FirstChunkRewrittenByAnotherProgramIsReadAlone) {
  TSafeIniFile ini(file_);
  ini.WriteString("S", "k", std::string(100000, 'z'));
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "rewritten", file_));
  EXPECT_EQ(ini.ReadString("S", "k", ""), "rewritten");
}

TEST_F(SafeIniFileTest, DeleteKeyRemovesTheContinuationKeys) {
  TSafeIniFile ini(file_);
  ini.WriteString("S", "keep", "1");
  ini.WriteString("S", "k", std::string(140000, 'z'));
  // 140000 characters make three chunks (65532 + 65532 + 8936): the key, Line2 and Line3. Adding
  // Count, Hash and "keep" gives six keys.
  EXPECT_EQ(ini.ReadSection("S").size(), 6u);  // keep, k, count, hash, line2, line3
  // Deleting by "K" must also remove the continuation keys of "k".
  ini.DeleteKey("S", "K");
  EXPECT_EQ(Content(), "[S]\r\nkeep=1\r\n");
}

// Each call below must throw EIniFileException, whose message says which name is missing and ends
// with the file's path. A call that returns normally is recorded as a failure, and the loop goes
// on to the next case.
TEST_F(SafeIniFileTest, EmptyNamesFailNamingTheFile) {
  TSafeIniFile ini(file_);
  const std::string noSection = std::string("Не указано название секции. Имя файла: "_cp) + file_;
  const std::string noKey = std::string("Не указано название переменной. Имя файла: "_cp) + file_;
  std::string out;
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { ini.ReadString("", "k", ""); }, noSection}, {[&] { ini.WriteString("", "k", "v"); }, noSection},
      {[&] { ini.ReadInteger("", "k", 0); }, noSection}, {[&] { ini.ReadDate("", "k", 0); }, noSection},
      {[&] { ini.ReadSection(""); }, noSection},         {[&] { ini.EraseSection(""); }, noSection},
      {[&] { ini.ReadString("S", "", ""); }, noKey},     {[&] { ini.WriteFloat("S", "", 1); }, noKey},
      {[&] { ini.DeleteKey("S", ""); }, noKey},          {[&] { ini.ReadQuotedString("S", "", out, 0, ""); }, noKey},
  };
  for (const auto& [call, message] : cases) {
    try {
      call();
      ADD_FAILURE() << "no error for " << message;
    } catch (const EIniFileException& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
}

// The system settings are switched to month-first dates with '/' and a comma decimal separator.
// The file must still get dd.mm.yyyy dates, colon-separated times with milliseconds, and '.'
// decimals.
TEST_F(SafeIniFileTest, TypedValuesUseFixedSettingsWhateverTheLocale) {
  const TFormatSettings saved = SystemFormatSettings();
  SystemFormatSettings().DateSeparator = '/';
  SystemFormatSettings().ShortDateFormat = "mm/dd/yyyy";
  SystemFormatSettings().DecimalSeparator = ',';
  TSafeIniFile ini(file_);
  const TDateTime day = EncodeDate(2026, 12, 5);
  const TDateTime moment = day + EncodeTime(14, 5, 9, 123);
  ini.WriteDate("S", "date", day);
  ini.WriteDateTime("S", "moment", moment);
  ini.WriteTime("S", "time", EncodeTime(14, 5, 9, 123));
  ini.WriteFloat("S", "float", 1.5);
  ini.WriteInteger("S", "int", -12);
  ini.WriteBool("S", "bool", true);
  EXPECT_EQ(Raw("date"), "05.12.2026");
  EXPECT_EQ(Raw("moment"), "05.12.2026 14:05:09.123");
  EXPECT_EQ(Raw("time"), "14:05:09.123");
  EXPECT_EQ(Raw("float"), "1.5");
  EXPECT_EQ(ini.ReadDate("S", "date", 0), day);
  EXPECT_NEAR(ini.ReadDateTime("S", "moment", 0), moment, 1e-9);
  EXPECT_NEAR(ini.ReadTime("S", "time", 0), EncodeTime(14, 5, 9, 123), 1e-9);
  EXPECT_EQ(ini.ReadFloat("S", "float", 0), 1.5);
  EXPECT_EQ(ini.ReadInteger("S", "int", 0), -12);
  EXPECT_TRUE(ini.ReadBool("S", "bool", false));

  // 31 February does not exist, so ReadDate falls back to 7. The same text is not a number, so
  // ReadFloat falls back to 2.5.
  ini.WriteString("S", "bad", "31.02.2026");
  EXPECT_EQ(ini.ReadDate("S", "bad", 7), 7);
  EXPECT_EQ(ini.ReadFloat("S", "bad", 2.5), 2.5);
  EXPECT_EQ(ini.ReadDate("S", "missing", 8), 8);
  // Restores the process-wide settings so later tests see the originals; only EXPECT checks come
  // before it, so it is always reached.
  SystemFormatSettings() = saved;
}

// Each read overwrites "stale" in value. With '`', the read strips the backticks around "`  padded
// `" and keeps the blanks inside. With quote 0, "\"x\"" loses its double quotes. A lone "`" stays
// as it is. A missing key takes the default "`def`" with its backticks stripped.
TEST_F(SafeIniFileTest, QuotedAndHexStrings) {
  TSafeIniFile ini(file_);
  ini.WriteString("S", "back", "`  padded `");
  ini.WriteString("S", "dq", "\"x\"");
  ini.WriteString("S", "one", "`");
  ini.WriteString("S", "hex", "41420a43");
  ini.WriteString("S", "badhex", "41zz4");
  struct Case {
    const char* key;
    char quote;
    const char* expected;
  } quoted[] = {{"back", '`', "  padded "}, {"dq", 0, "x"}, {"one", '`', "`"}, {"missing", '`', "def"}};
  for (const Case& c : quoted) {
    std::string value = "stale";
    ini.ReadQuotedString("S", c.key, value, c.quote, "`def`");
    EXPECT_EQ(value, c.expected) << c.key;
  }
  std::string value;
  // Hex pairs decode to bytes: 41 42 0a 43 give "AB\nC".
  ini.ReadHexString("S", "hex", value, "");
  EXPECT_EQ(value, "AB\nC");
  // "41zz4" splits into 41, zz and a lone 4. The test expects '?' for the undecodable pair and for
  // the odd leftover digit.
  ini.ReadHexString("S", "badhex", value, "");
  EXPECT_EQ(value, "A??");
  // The default is returned as given, not decoded as hex.
  ini.ReadHexString("S", "missing", value, "d\xE9");
  EXPECT_EQ(value, "d\xE9");
}

// Section names match regardless of case ("b" finds "B"). ReadSectionValues gives the value
// unquoted, while Content shows it stored in quotes. EraseSection followed by UpdateFile must
// leave only section B on disk.
TEST_F(SafeIniFileTest, SectionOperationsWorkUnderTheLock) {
  TSafeIniFile ini(file_);
  ini.WriteString("A", "x", "1");
  ini.WriteString("B", "y", " 2 ");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(ini.ReadSectionValues("b"), (std::vector<std::string>{"y= 2 "}));
  EXPECT_TRUE(ini.ValueExists("A", "X"));
  ini.EraseSection("A");
  ini.UpdateFile();
  EXPECT_FALSE(ini.SectionExists("A"));
  EXPECT_EQ(Content(), "[B]\r\ny=\" 2 \"\r\n");
}

TEST_F(SafeIniFileTest, MutexNameComesFromTheFileName) {
  EXPECT_EQ(TSafeIniFile::MutexNameOf("C:\\\\WINDOWS\\Cnf.INI"), "Global\\ini file lock mutexc__windows_cnf.ini");
  TSafeIniFile ini(file_);
  // The mutex shows up as a lock file under the runtime directory "run". The "Global\" prefix
  // becomes a subdirectory, and the blanks in the name are percent-encoded.
  EXPECT_TRUE(std::filesystem::exists(scratch_.Path() + "/run/Global/ini%20file%20lock%20mutexc__cfg_cnf.ini.lock"));
}

// A plain file is put where the runtime directory should be, so creating the mutex directory
// fails. The constructor must throw EOSError, naming the INI file, the directory and the
// DEZEDAZA_RUNTIME_DIR variable.
TEST_F(SafeIniFileTest, AnUnusableRuntimeDirectoryIsNamedInTheError) {
  const std::string run = scratch_.Path() + "/run";
  std::filesystem::remove_all(run);
  std::ofstream(run) << "a file where the runtime directory should be";
  try {
    TSafeIniFile ini(file_);
    ADD_FAILURE() << "created without a mutex";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.Message(),
              "Cannot create the mutex of the INI file \"C:\\cfg\\cnf.ini\": cannot create the directory \"" + run +
                  "\" (runtime directory of named mutexes \"" + run +
                  "\", DEZEDAZA_RUNTIME_DIR): The system cannot find the path specified.");
  }
}

// A missing directory cannot come to exist by waiting, so the write must fail within 900 ms. A
// sharing violation is retried for a second (below), and this error must not be.
TEST_F(SafeIniFileTest, UnwritablePathFailsAtOnceWithContext) {
  TSafeIniFile ini("C:\\nodir\\x.ini");
  const std::int64_t started = MonotonicMs();
  try {
    ini.WriteString("S", "k", "v");
    ADD_FAILURE() << "written";
  } catch (const EIniFileException& e) {
    EXPECT_EQ(e.Message(),
              "TSafeIniFile.WriteString -> The system cannot find the path specified. -> Unable to write to "
              "C:\\nodir\\x.ini");
  }
  EXPECT_LT(MonotonicMs() - started, 900) << "retried an error that cannot pass";
}

// A program holding the file locked: the write is retried until it lets go, or fails after a
// second with the sharing violation.
TEST_F(SafeIniFileTest, FileHeldByAnotherProgramIsRetriedForASecond) {
  // Creates the file with its section so the holder can open it.
  std::ofstream(native_) << "[S]\r\n";
  const std::string times = scratch_.Path() + "/times";
  // Runs twice: first with a holder that lets go after 200 ms, then with one that holds until told
  // to.
  for (const bool letGo : {true, false}) {
    test::SignalPipe locked, release;
    // Holds the file 200 ms (letGo) or until released, and records when it let go.
    ChildProcess holder = letGo ? test::HoldFileLocked(native_, locked, {.ms = 200, .timesPath = times})
                                : test::HoldFileLocked(native_, locked, {.release = &release, .timesPath = times});
    // Waits until the child really holds the file before the write starts.
    ASSERT_EQ(locked.Receive(), 'x');
    TSafeIniFile ini(file_);
    const std::int64_t started = MonotonicMs();
    if (letGo) {
      ini.WriteString("S", "k", "after the hold");
      const std::int64_t finished = MonotonicMs();
      ASSERT_EQ(holder.Wait(), 0);
      std::int64_t lockedAt = 0, unlockedAt = 0;
      // The holder wrote the times at which it locked and unlocked the file.
      std::ifstream(times) >> lockedAt >> unlockedAt;
      // If the hold was already over when the write started, there is no ordering to check.
      if (started < unlockedAt) {
        EXPECT_GE(finished, unlockedAt) << "written while the file was held";
      }
      EXPECT_EQ(Raw("k"), "after the hold");
    } else {
      try {
        ini.WriteString("S", "k", "never");
        ADD_FAILURE() << "written through the lock";
      } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(),
                  "TSafeIniFile.WriteString -> The process cannot access the file because it is being used by another "
                  "process. -> Unable to write to C:\\cfg\\cnf.ini");
      }
      // The failing write must have kept retrying for at least a second.
      EXPECT_GE(MonotonicMs() - started, 1000);
      release.Send();
      EXPECT_EQ(holder.Wait(), 0);
      // The second write failed, so the key still holds the first pass's value.
      EXPECT_EQ(Raw("k"), "after the hold");
    }
  }
}

// ---- several processes at once ------------------------------------------------------------------

std::string ValueFor(int process, int key) {
  // Keys 190 - process, i.e. keys 183 to 190, exceed one chunk. Keys with key % 7 == 3 carry line
  // breaks, quotes and edge blanks. All other keys are short, padded with key % 40 dots.
  std::string value;
  // Every write rewrites the whole file, so the long values come late to keep the run short.
  if (key == 190 - process) {  // longer than one chunk
    for (int i = 0; value.size() < 65532 + 5000 + static_cast<std::size_t>(key); ++i)
      value += static_cast<char>('a' + (i + process) % 26);
  } else if (key % 7 == 3) {
    value = " line one " + std::to_string(process) + "\r\nline two\nline three \"" + std::to_string(key) + "\" ";
  } else {
    value = "p" + std::to_string(process) + "k" + std::to_string(key) +
            std::string(static_cast<std::size_t>(key % 40), '.');
  }
  return value;
}

// Models the read-back of a stored value: every CR is dropped and every LF becomes CR LF, so
// "a\r\nb" and "a\nb" both read as "a\r\nb".
std::string ExpectedRead(const std::string& value) {
  std::string out;
  for (const char c : value) {
    if (c == '\n') {
      out += "\r\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

// Eight child processes each write 200 keys, alternating between sections "Even" and "Odd".
// Afterwards every key must read back with its expected value, so no process may overwrite
// another's edits.
TEST_F(SafeIniFileTest, ProcessesWritingAtOnceKeepEveryKey) {
  constexpr int kProcesses = 8, kKeys = 200;
  test::SignalPipe start;  // all writers begin together
  std::vector<ChildProcess> children;
  for (int p = 0; p < kProcesses; ++p) {
    children.emplace_back([this, p, &start] {
      // A child that gets anything but 'x' exits with 3, which fails the Wait check below.
      if (start.Receive() != 'x') return 3;
      TSafeIniFile ini(file_);
      for (int k = 0; k < kKeys; ++k) {
        // Two sections shared by all writers, so every write edits text others have written.
        ini.WriteString(k % 2 ? "Odd" : "Even", "P" + std::to_string(p) + "K" + std::to_string(k), ValueFor(p, k));
      }
      return 0;
    });
  }
  // One byte per child, so all eight start together.
  for (int p = 0; p < kProcesses; ++p) start.Send();
  // Allows up to 240 s per child, since every write rewrites the whole growing file.
  for (ChildProcess& child : children) ASSERT_EQ(child.Wait(240000), 0);
  TSafeIniFile ini(file_);
  int checked = 0;
  for (int p = 0; p < kProcesses; ++p) {
    for (int k = 0; k < kKeys; ++k) {
      const std::string key = "P" + std::to_string(p) + "K" + std::to_string(k);
      ASSERT_EQ(ini.ReadString(k % 2 ? "Odd" : "Even", key, "<absent>"), ExpectedRead(ValueFor(p, k))) << key;
      ++checked;
    }
  }
  // Confirms that the loops checked all 1600 keys.
  EXPECT_EQ(checked, kProcesses * kKeys);
}

}  // namespace
}  // namespace dz
