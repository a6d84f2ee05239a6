#include "platform/Paths.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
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

  EXPECT_EQ(NativePath("C:\\ZORI\\DB\\"), root.path() + "/c/ZORI/DB/");
  EXPECT_EQ(NativePath("c:/zori/x.txt"), root.path() + "/c/zori/x.txt");
  EXPECT_EQ(NativePath("D:\\a"), root.path() + "/elsewhere/a");
  EXPECT_EQ(NativePath("E:"), root.path() + "/e");
  EXPECT_EQ(NativePath("/tmp/x\\y"), "/tmp/x/y");
  EXPECT_EQ(NativePath("C:\\" + std::string("Отчеты"_cp)), root.path() + "/c/Отчеты");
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
