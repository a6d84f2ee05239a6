#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "support/TempDirectory.h"
#include "support/TestPlatform.h"

namespace dz {
namespace {

TEST(NativePath, MapsDrivesSeparatorsAndEncoding) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  test::TempDirectory root;
  test::ScopedEnv drives("DEZEDAZA_DRIVES", root.path());
  test::ScopedEnv ownD("DEZEDAZA_DRIVE_D", root.path() + "/elsewhere");
  test::ScopedEnv noE("DEZEDAZA_DRIVE_E", nullptr);
  test::ScopedEnv temp("TMPDIR", root.path() + "/tmp");
  const std::string c = root.path() + "/c";
  const std::string tmp = root.path() + "/tmp";

  const struct {
    std::string path;
    std::string native;
  } cases[] = {
      {"C:\\ZORI\\DB\\", c + "/ZORI/DB/"},
      {"c:/zori/x.txt", c + "/zori/x.txt"},
      {"D:\\a", root.path() + "/elsewhere/a"},
      {"E:", root.path() + "/e"},
      {"C:\\" + std::string("Отчеты"_cp), c + "/Отчеты"},
      // ".." stays at a drive's root, as on Windows.
      {"C:\\..\\..\\..\\etc\\hostname", c + "/etc/hostname"},
      {"C:\\ZORI\\FORMS\\WEBREP\\..\\..\\..\\..\\..\\etc\\hostname", c + "/etc/hostname"},
      {"C:\\ZORI\\FORMS\\..\\DB\\.\\data.sqlite", c + "/ZORI/DB/data.sqlite"},
      {"C:..\\..\\tmp\\x\\", c + "/tmp/x/"},
      {"C:\\..\\..\\tmp\\x\\", c + "/tmp/x/"},
      {"D:\\..\\..", root.path() + "/elsewhere"},
      // A relative path stays below the working directory.
      {"..\\..\\etc\\hostname", "etc/hostname"},
      {"a\\..\\..\\b", "b"},
      // The library's own temporary files are native paths in the temporary directory.
      {tmp + "/XM1.tmp", tmp + "/XM1.tmp"},
      {tmp + "/x\\y", tmp + "/x/y"},
      {tmp + "/a/../XM2.tmp", tmp + "/XM2.tmp"},
  };
  for (const auto& row : cases) EXPECT_EQ(NativePath(row.path), row.native) << row.path;
}

TEST(NativePath, RefusesWhatIsNotAWindowsPath) {
  test::TempDirectory root;
  test::ScopedEnv drives("DEZEDAZA_DRIVES", root.path());
  test::ScopedEnv temp("TMPDIR", root.path() + "/tmp");
  const std::string tmp = root.path() + "/tmp";
  std::vector<std::string> paths = {"/etc/hostname", "\\etc\\hostname", "\\\\server\\share\\x", "//etc/hostname"};
  // Native absolute paths on POSIX; on Windows the test directory has a drive letter.
  if (!test::kOnWindows) paths.insert(paths.end(), {tmp + "/../etc/hostname", tmp + "x/y", root.path() + "/c/ZORI"});
  for (const std::string& path : paths) {
    EXPECT_FALSE(IsWindowsPath(path)) << path;
    try {
      NativePath(path);
      ADD_FAILURE() << "accepted " << path;
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(),
                "\"" + path + "\" is not a Windows path: a station path begins with a drive letter (\"C:\\...\")");
    }
    // The queries answer "no" instead of throwing.
    EXPECT_FALSE(FileExists(path)) << path;
    EXPECT_FALSE(DirectoryExists(path)) << path;
    EXPECT_EQ(FileSize(path), -1) << path;
  }
  if (!test::kOnWindows) {
    // Only the temporary directory's own files pass, and not as Windows paths.
    EXPECT_FALSE(IsWindowsPath(tmp + "/XM1.tmp"));
    EXPECT_THROW(CheckWindowsPath(tmp + "/XM1.tmp"), EInOutError);
  }
  for (const char* path : {"C:\\x", "c:", "x\\y", "x.html", ""}) EXPECT_TRUE(IsWindowsPath(path)) << path;
}

// A NUL would end the path for the system, which would then open another file: the path is
// refused, and the message shows the whole path, the NUL as "\0".
TEST(NativePath, RefusesAPathHoldingANul) {
  test::TempDirectory root;
  test::ScopedEnv drives("DEZEDAZA_DRIVES", root.path());
  constexpr char kRaw[] = "C:\\ZORI\\DB\0\\..\\cnf.ini";
  const std::string path(kRaw, sizeof kRaw - 1);
  EXPECT_FALSE(IsWindowsPath(path));
  EXPECT_FALSE(FileExists(path));
  try {
    NativePath(path);
    ADD_FAILURE() << "accepted a path holding a NUL";
  } catch (const EInOutError& e) {
    EXPECT_EQ(ExceptionMessage(e), "\"C:\\ZORI\\DB\\0\\..\\cnf.ini\" holds a NUL character and names no file");
  }
}

TEST(NativePath, FindsExistingComponentsWithoutRegardToCase) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  test::TempDirectory root;
  test::ScopedEnv drives("DEZEDAZA_DRIVES", root.path());
  const std::string reports("Отчеты"_cp);  // library paths are CP1251
  ASSERT_TRUE(ForceDirectories(root.path() + "/c/Zori/Forms/" + reports));
  WriteFileBytes(root.path() + "/c/Zori/Forms/" + reports + "/Smena.FRM", "x");

  const std::string path = "C:\\ZORI\\FORMS\\" + std::string("ОТЧЕТЫ"_cp) + "\\smena.frm";
  EXPECT_EQ(NativePath(path), root.path() + "/c/Zori/Forms/Отчеты/Smena.FRM");
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(ReadFileBytes(path), "x");
  // A missing tail keeps the given spelling, so it can be created.
  EXPECT_EQ(NativePath("C:\\zori\\NEW\\a.txt"), root.path() + "/c/Zori/NEW/a.txt");
}

TEST(PathHelpers, SplitLikeTheirWindowsNamesakes) {
  EXPECT_EQ(ExtractFilePath("C:\\ZORI\\a.frm"), "C:\\ZORI\\");
  EXPECT_EQ(ExtractFileName("C:\\ZORI\\a.frm"), "a.frm");
  EXPECT_EQ(ExtractFilePath("C:a.frm"), "C:");
  EXPECT_EQ(ExtractFileName("a.frm"), "a.frm");
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\ZORI"), "C:\\ZORI\\");
  EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\ZORI\\"), "C:\\ZORI\\");
  if (!test::kOnWindows) {
    EXPECT_EQ(GetWindowsDirectory(), "C:\\WINDOWS");  // Windows has its own
  }
}

}  // namespace
}  // namespace dz
