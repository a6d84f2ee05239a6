#include "platform/Files.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "runtime/Exceptions.h"
#include "support/TempDirectory.h"
#include "support/TestPlatform.h"

namespace dz {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
  test::ScopedEnv tmp_{"TMPDIR", root_.path()};
};

TEST_F(FilesTest, CreatesCopiesAndDeletes) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  EXPECT_TRUE(ForceDirectories("C:\\ZORI\\FORMS\\WEBREP\\"));
  EXPECT_TRUE(DirectoryExists("c:\\zori\\forms\\webrep"));
  WriteFileBytes("C:\\ZORI\\a.txt", "one");
  EXPECT_TRUE(FileExists("C:\\ZORI\\A.TXT"));
  EXPECT_EQ(FileSize("C:\\ZORI\\a.txt"), 3);

  EXPECT_TRUE(CopyFile("C:\\ZORI\\a.txt", "C:\\ZORI\\b.txt", true));
  WriteFileBytes("C:\\ZORI\\a.txt", "two");
  EXPECT_FALSE(CopyFile("C:\\ZORI\\a.txt", "C:\\ZORI\\b.txt", true));  // target kept
  EXPECT_EQ(ReadFileBytes("C:\\ZORI\\b.txt"), "one");
  EXPECT_TRUE(CopyFile("C:\\ZORI\\a.txt", "C:\\ZORI\\b.txt", false));
  EXPECT_EQ(ReadFileBytes("C:\\ZORI\\b.txt"), "two");
  EXPECT_FALSE(CopyFile("C:\\ZORI\\missing.txt", "C:\\ZORI\\c.txt", false));

  EXPECT_EQ(ListDirectory("C:\\ZORI"), (std::vector<std::string>{"FORMS", "a.txt", "b.txt"}));
  EXPECT_TRUE(DeleteFile("C:\\ZORI\\b.txt"));
  EXPECT_FALSE(DeleteFile("C:\\ZORI\\b.txt"));
  EXPECT_FALSE(DeleteFile("C:\\ZORI\\FORMS"));  // not a file
  EXPECT_EQ(FileSize("C:\\ZORI\\b.txt"), -1);
}

TEST_F(FilesTest, ReadingAMissingFileNamesIt) {
  try {
    ReadFileBytes("C:\\ZORI\\none.frm");
    FAIL() << "no exception";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find("Cannot open file \"C:\\ZORI\\none.frm\"."), std::string::npos) << e.Message();
  }
  EXPECT_THROW(WriteFileBytes("C:\\NoDir\\x.txt", "x"), EFCreateError);
}

TEST_F(FilesTest, TempFilesAreUniqueReservedAndRemovedByTheirGuard) {
  DZ_SKIP_ON_WINDOWS(
      "Windows hands a freed name out again (GetTempFileNameA counts from the clock); the Windows "
      "test keeps its files reserved");
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) {
    TempFileGuard file(CreateTempFile("XMLONG"));
    EXPECT_TRUE(FileExists(file.path()));
    EXPECT_EQ(ExtractFileName(file.path()).substr(0, 3), "XML");
    EXPECT_EQ(ExtractFilePath(file.path()), GetTempPath());
    names.insert(file.path());
  }
  EXPECT_EQ(names.size(), 50u);
  for (const auto& name : names) EXPECT_FALSE(FileExists(name));
}

TEST_F(FilesTest, TempFileInAMissingDirectoryFails) {
  DZ_SKIP_ON_WINDOWS("the temporary directory of Windows comes from the system, not from TMPDIR");
  test::ScopedEnv tmp("TMPDIR", root_.path() + "/missing");
  EXPECT_THROW(CreateTempFile("XM"), EOSError);
}

}  // namespace
}  // namespace dz
