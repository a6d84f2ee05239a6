// The Windows side of the platform layer against the system itself: kernel mutexes, files held
// without sharing (errors 32 and the log writer's timed open), the temporary files, the
// directories and the loading of libraries, SQLite's DLL.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "db/Database.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/ProfileFile.h"
#include "platform/SharedFile.h"
#include "platform/SystemError.h"
#include "platform/TempFiles.h"
#include "runtime/Exceptions.h"
#include "support/TempDirectory.h"
#include "util/LDSLogger.h"
#include "util/SafeIniFiles.h"

// After the library's headers, whose functions the system's macros would otherwise rename.
#include <windows.h>
#undef DeleteFile
#undef CopyFile
#undef GetTempPath
#undef GetWindowsDirectory
#undef GetPrivateProfileString

namespace dz {
namespace {

// Holds a file open without sharing, as another program of the station may, until released.
class ExclusiveHolder {
 public:
  // A share mode of 0 makes every other open fail while the handle lives. OPEN_ALWAYS creates the
  // file if it is missing. On failure the handle is INVALID_HANDLE_VALUE and Holds() is false.
  explicit ExclusiveHolder(const std::string& path)
      : handle_(::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~ExclusiveHolder() { Release(); }
  ExclusiveHolder(const ExclusiveHolder&) = delete;
  ExclusiveHolder& operator=(const ExclusiveHolder&) = delete;

  bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Can be called more than once. The first call closes the handle, and resetting it makes later
  // calls and the destructor do nothing.
  void Release() {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

// Joins with a backslash, the system's separator.
std::string Child(const test::TempDirectory& dir, std::string_view name) {
  return dir.path() + "\\" + std::string(name);
}

// The process id in the name keeps concurrent test runs apart. Release returns false when the
// caller does not own the mutex. An owner's second Wait re-enters it, and the mutex is freed only
// after as many Releases as Waits.
TEST(Win32NamedMutex, IsOwnedByOneThreadAndReentered) {
  int error = -1;
  auto mutex = NamedMutex::Open("Local\\dz-test-mutex-" + std::to_string(CurrentProcessId()), error);
  ASSERT_NE(mutex, nullptr) << SysErrorMessage(error);
  EXPECT_EQ(error, 0);
  EXPECT_FALSE(mutex->Release()) << "released without owning it";

  mutex->Wait();
  mutex->Wait();  // re-entered by its owner
  std::atomic<bool> acquired{false};
  std::thread other([&] {
    int otherError = 0;
    auto same = NamedMutex::Open(mutex->Name(), otherError);
    // The second thread does not own the mutex yet, so its Release must fail.
    EXPECT_FALSE(same->Release());
    same->Wait();
    acquired = true;
    EXPECT_TRUE(same->Release());
  });
  EXPECT_TRUE(mutex->Release());
  // Gives the other thread 100 ms to get in wrongly while one of the two acquisitions is still
  // held.
  SleepMs(100);
  EXPECT_FALSE(acquired) << "one release of two let another thread in";
  EXPECT_TRUE(mutex->Release());
  other.join();
  EXPECT_TRUE(acquired);
}

TEST(Win32NamedMutex, LogFileMutexLivesInTheGlobalNamespace) {
  int error = -1;
  // The log's mutex name is lowercased, with the separators turned into underscores, under the
  // "Global\" prefix.
  auto mutex = NamedMutex::Open(TLDSLogger::MutexNameOf("C:\\ZORI\\LogFiles\\Reports.log"), error);
  ASSERT_NE(mutex, nullptr) << SysErrorMessage(error);
  EXPECT_EQ(mutex->Name(), "Global\\c__zori_logfiles_reports.log");
  // Locking it checks that a Global-namespace mutex can be waited on, not only opened.
  NamedMutexLock lock(mutex.get());
}

// Two handles on one file both append, and the data lands in the order written. A truncation
// through one handle shows in the other's Size. Both handles are closed before the exclusive
// holder opens the file, or its unshared open would fail.
TEST(Win32SharedFile, SharesWithWritersAndFailsWhileHeldWithoutSharing) {
  test::TempDirectory dir;
  const std::string path = Child(dir, "shared.log");
  int error = -1;
  auto first = SharedFile::Open(path, SharedFile::OpenMode::Create, error);
  ASSERT_NE(first, nullptr) << SysErrorMessage(error);
  auto second = SharedFile::Open(path, SharedFile::OpenMode::OpenReadWrite, error);
  ASSERT_NE(second, nullptr) << SysErrorMessage(error);
  first->Append("one\r\n");
  second->Append("two\r\n");
  EXPECT_EQ(first->ReadAt(0, 100), "one\r\ntwo\r\n");
  first->Truncate(5);
  EXPECT_EQ(second->Size(), 5);
  first.reset();
  second.reset();

  ExclusiveHolder holder(path);
  ASSERT_TRUE(holder.Holds());
  EXPECT_EQ(SharedFile::Open(path, SharedFile::OpenMode::OpenReadWrite, error), nullptr);
  EXPECT_EQ(error, kErrorSharingViolation);
  // A missing file reports file-not-found, not a sharing error.
  EXPECT_EQ(SharedFile::Open(Child(dir, "missing.log"), SharedFile::OpenMode::OpenReadWrite, error), nullptr);
  EXPECT_EQ(error, kErrorFileNotFound);
}

// The log writer waits up to OpenTimeout (200 ms) for a file another program holds without
// sharing; beyond that the errors writer records the timeout with the system's text.
TEST(Win32LogWriter, WaitsForAShortHoldAndReportsALongOne) {
  // In the 50 ms case the hold ends within the 200 ms open timeout, so the line is written. In the
  // 3000 ms case it is not, and the timeout goes to LDSLoggerErrorsWriter.log in the temporary
  // directory, with the system's text for the sharing violation and the open mode.
  test::TempDirectory dir;
  const std::string path = Child(dir, "timed.log");
  WriteFileBytes(path, "");
  TLDSLogger log(path);
  struct Case {
    int holdMs;
    bool written;
  } cases[] = {{50, true}, {3000, false}};
  for (const Case& c : cases) {
    auto holder = std::make_unique<ExclusiveHolder>(path);
    ASSERT_TRUE(holder->Holds());
    std::thread release([&] {
      SleepMs(c.holdMs);
      holder->Release();
    });
    const std::string message = "held for " + std::to_string(c.holdMs);
    log.Write(message, 1);
    // Joined before the file is read, so the holder has closed its handle.
    release.join();
    EXPECT_EQ(ReadFileBytes(path).find(message) != std::string::npos, c.written) << c.holdMs;
  }
  const std::string errors = ReadFileBytes(GetTempPath() + "LDSLoggerErrorsWriter.log");
  const std::string expected = "Log file open timeout: 200 ms (" + SysErrorMessage(kErrorSharingViolation) + ")";
  EXPECT_NE(errors.find(expected), std::string::npos) << errors;
  EXPECT_NE(errors.find("(fmOpenReadWrite)"), std::string::npos) << errors;
}

// The locked INI file over the system's profile functions keeps what they would strip.
TEST(Win32SafeIniFile, KeepsBlanksAndLineBreaks) {
  // The stored column is what the system's own profile reader returns. Blanks and quotes survive
  // it, and the line break appears as the marker.
  test::TempDirectory dir;
  const std::string path = Child(dir, "safe.ini");
  TSafeIniFile ini(path);
  struct Case {
    const char* key;
    std::string written, read, stored;  // stored: the system's own reading of the key
  } cases[] = {
      {"Blanks", "  two  ", "  two  ", "  two  "},
      {"Lines", "a\nb", "a\r\nb", "a<@\\n@>b"},
      {"Quoted", "\"q\"", "\"q\"", "\"q\""},
  };
  for (const Case& c : cases) {
    ini.WriteString("Main", c.key, c.written);
    EXPECT_EQ(ini.ReadString("Main", c.key, "none"), c.read) << c.key;
    EXPECT_EQ(GetPrivateProfileString("Main", c.key, "none", path), c.stored) << c.key;
  }
  // The section name matches regardless of case, and keys come back in the order written.
  EXPECT_EQ(ini.ReadSection("main").front(), "Blanks");
}

// ForceDirectories accepts a trailing separator. A directory counts as neither a file nor
// something with a size (-1). With the last argument true, CopyFile refuses an existing target and
// leaves it untouched. RenameFile replaces an existing target. Deleting a file that is already
// gone returns false.
TEST(Win32Files, WorkOnSystemPaths) {
  test::TempDirectory dir;
  const std::string nested = Child(dir, "a\\b\\c\\");
  EXPECT_TRUE(ForceDirectories(nested));
  EXPECT_TRUE(DirectoryExists(Child(dir, "A\\B")));  // the file system ignores case
  WriteFileBytes(nested + "x.txt", "one");
  EXPECT_TRUE(FileExists(nested + "X.TXT"));
  EXPECT_FALSE(FileExists(Child(dir, "a")));  // a directory is not a file
  EXPECT_EQ(FileSize(nested + "x.txt"), 3);
  EXPECT_EQ(FileSize(Child(dir, "a")), -1);

  EXPECT_TRUE(CopyFile(nested + "x.txt", nested + "y.txt", true));
  WriteFileBytes(nested + "x.txt", "two");
  EXPECT_FALSE(CopyFile(nested + "x.txt", nested + "y.txt", true));
  EXPECT_EQ(ReadFileBytes(nested + "y.txt"), "one");
  EXPECT_TRUE(RenameFile(nested + "x.txt", nested + "y.txt"));
  EXPECT_EQ(ReadFileBytes(nested + "y.txt"), "two");
  EXPECT_EQ(ListDirectory(nested), (std::vector<std::string>{"y.txt"}));
  EXPECT_TRUE(DeleteFile(nested + "y.txt"));
  EXPECT_FALSE(DeleteFile(nested + "y.txt"));
  // Reading a missing file throws EFOpenError; writing into a missing directory throws
  // EFCreateError.
  EXPECT_THROW(ReadFileBytes(nested + "y.txt"), EFOpenError);
  EXPECT_THROW(WriteFileBytes(Child(dir, "none\\z.txt"), "x"), EFCreateError);
}

// The message of what `action` throws as E, or "" when it throws nothing.
template <typename E, typename F>
std::string ThrownMessage(F action) {
  try {
    action();
  } catch (const E& e) {
    return e.Message();
  }
  return "";
}

// The second argument is a byte limit. Five bytes fit a limit of 5, while a limit of 4 is refused
// with a message naming the file and the limit.
TEST(Win32Files, ReadOnlyDiskFilesWithinTheirLimit) {
  test::TempDirectory dir;
  const std::string file = Child(dir, "x.txt");
  WriteFileBytes(file, "three");
  EXPECT_EQ(ReadFileBytes(file, 5), "three");
  EXPECT_EQ(ThrownMessage<EFOpenError>([&] { ReadFileBytes(file, 4); }),
            "Cannot read file \"" + file + "\". It is larger than the limit of 4 bytes");
  // A directory and a device ("NUL" never ends) are refused at once.
  for (const std::string& entry : {dir.path(), std::string("NUL")}) {
    SCOPED_TRACE(entry);
    EXPECT_EQ(ThrownMessage<EFOpenError>([&] { ReadFileBytes(entry); }),
              "Cannot open file \"" + entry + "\". Not a regular file");
  }
  EXPECT_EQ(ThrownMessage<EFCreateError>([] { WriteFileBytes("NUL", "x"); }),
            "Cannot create file \"NUL\". Not a regular file");
}

// CreateNewFile fails on an existing file and on a directory, and leaves both unchanged. CopyFile
// onto a directory fails too.
TEST(Win32Files, CreateOnlyWhereNothingStands) {
  test::TempDirectory dir;
  const std::string file = Child(dir, "new.txt");
  EXPECT_FALSE(PathEntryExists(file));
  CreateNewFile(file, "first");
  EXPECT_TRUE(PathEntryExists(file));
  EXPECT_EQ(ReadFileBytes(file), "first");
  EXPECT_THROW(CreateNewFile(file, "second"), EFCreateError);
  EXPECT_EQ(ReadFileBytes(file), "first");  // left alone

  const std::string sub = Child(dir, "sub");
  ASSERT_TRUE(ForceDirectories(sub));
  EXPECT_TRUE(PathEntryExists(sub));
  EXPECT_THROW(CreateNewFile(sub, "x"), EFCreateError);
  EXPECT_TRUE(DirectoryExists(sub));
  EXPECT_FALSE(CopyFile(file, sub, true));
  EXPECT_TRUE(CopyFile(file, Child(dir, "copy.txt"), true));
  EXPECT_EQ(ReadFileBytes(Child(dir, "copy.txt")), "first");
}

// Network paths, paths rooted without a drive and forward-slash paths are rejected. A drive path,
// a bare drive, a relative path and the empty string are accepted.
TEST(Win32Paths, ARootedOrNetworkPathIsNotAStationPath) {
  for (const char* path : {"\\\\server\\share\\x.frm", "\\ZORI\\x.frm", "/tmp/x"}) {
    EXPECT_FALSE(IsWindowsPath(path)) << path;
    EXPECT_THROW(CheckWindowsPath(path), EInOutError) << path;
  }
  for (const char* path : {"C:\\ZORI\\x.frm", "d:", "FORMS\\x.frm", ""}) {
    EXPECT_TRUE(IsWindowsPath(path)) << path;
    EXPECT_NO_THROW(CheckWindowsPath(path)) << path;
  }
}

TEST(Win32Paths, AreTheSystemsOwn) {
  EXPECT_EQ(NativePath("C:\\ZORI\\FORMS\\REPORT\\"), "C:\\ZORI\\FORMS\\REPORT\\");
  EXPECT_EQ(DriveDirectory('D'), "D:\\");
  const std::string temp = GetTempPath();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_TRUE(DirectoryExists(temp));
  EXPECT_TRUE(DirectoryExists(GetWindowsDirectory()));
  // DEZEDAZA_WINDOWS_DIR overrides the Windows directory that GetWindowsDirectory reports.
  test::ScopedEnv windows("DEZEDAZA_WINDOWS_DIR", "D:\\STATION\\WINDOWS");
  EXPECT_EQ(GetWindowsDirectory(), "D:\\STATION\\WINDOWS");
}

// All 20 files are held at once, so their names must be distinct. Only the first three characters
// of the prefix are expected in a name. The guards are destroyed at the end of the inner block,
// and their files must be gone after it.
TEST(Win32TempFiles, AreReservedWithTheirPrefixAndRemovedByTheGuard) {
  // Names are unique among the files that hold them: a deleted file's name may come again.
  std::set<std::string> names;
  {
    std::vector<std::unique_ptr<TempFileGuard>> files;
    for (int i = 0; i < 20; ++i) {
      files.push_back(std::make_unique<TempFileGuard>(CreateTempFile("XMLONG")));
      const std::string& path = files.back()->path();
      EXPECT_TRUE(FileExists(path));
      EXPECT_EQ(ExtractFileName(path).substr(0, 3), "XML");
      EXPECT_EQ(ExtractFilePath(path), GetTempPath());
      names.insert(path);
    }
  }
  EXPECT_EQ(names.size(), 20u);
  for (const std::string& name : names) EXPECT_FALSE(FileExists(name));
}

// The wrappers read and write the same last-error value as the system call. Each message text must
// be non-empty and carry no trailing line break.
TEST(Win32SystemError, UsesTheSystemsCodesAndTexts) {
  SetLastError(kErrorLockViolation);
  EXPECT_EQ(GetLastError(), kErrorLockViolation);
  EXPECT_EQ(static_cast<int>(::GetLastError()), kErrorLockViolation);
  for (const int code : {kErrorFileNotFound, kErrorSharingViolation, kErrorLockViolation, kErrorDiskFull}) {
    const std::string text = SysErrorMessage(code);
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_NE(text.back(), '\n') << code;
  }
}

// The failure message must contain the path that could not be loaded.
TEST(Win32DynamicLibrary, LoadsByPathAndNamesTheFailure) {
  std::string error;
  auto library = DynamicLibrary::LoadFile(ExecutableDirectory() + "SamplePlugin.dll", error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_NE(library->Symbol("SampleAnswer"), nullptr);
  EXPECT_EQ(DynamicLibrary::LoadFile("C:\\nowhere\\none.dll", error), nullptr);
  EXPECT_NE(error.find("C:\\nowhere\\none.dll"), std::string::npos) << error;
}

// Skipped when the system can load sqlite3.dll by name. Otherwise opening a database must fail
// with an error that begins by naming the DLL.
TEST(Win32Sqlite, AMissingDllIsNamedInTheError) {
  if (auto present = DynamicLibrary::Load("sqlite3.dll"))
    GTEST_SKIP() << "sqlite3.dll is installed: " << present->path();
  test::TempDirectory dir;
  WriteFileBytes(Child(dir, "data.sqlite"), "");
  TDatabase db(dir.path());
  try {
    db.Open();
    FAIL() << "opened without sqlite3.dll";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message().rfind("Cannot load sqlite3.dll", 0), 0u) << e.Message();
  }
}

}  // namespace
}  // namespace dz
