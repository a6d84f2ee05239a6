// Files the library reads or writes by name must be regular files: a named pipe, a device, a
// dangling link or a directory in their place is refused at once, never waited on, read without
// end or written through.
#include "platform/posix/RegularFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "platform/ProfileFile.h"
#include "runtime/Exceptions.h"
#include "support/ChildProcess.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

class SpecialEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both directories must exist before any entry is made: ZORI holds the entries under test, and
    // a dangling link points into outside, so a write that followed the link would leave a file
    // there.
    std::filesystem::create_directories(root_.path() + "/c/ZORI");
    std::filesystem::create_directories(root_.path() + "/outside");
  }
  // Makes the entry "C:\ZORI\<name>"; a dangling link points outside the drives.
  std::string Make(test::SpecialEntry kind, const std::string& name) {
    // Make puts the entry at root/c/ZORI/<name> and hands back its drive form C:\ZORI\<name>,
    // which depends on DEZEDAZA_DRIVES naming root_.
    test::MakeSpecialEntry(kind, root_.path() + "/c/ZORI/" + name, Outside(name));
    return "C:\\ZORI\\" + name;
  }
  std::string Outside(const std::string& name) const { return root_.path() + "/outside/" + name; }
  // Empty for every kind but a named pipe, so the rescue has only a pipe to watch.
  std::string PipeOf(test::SpecialEntry kind, const std::string& name) const {
    return kind == test::SpecialEntry::NamedPipe ? root_.path() + "/c/ZORI/" + name : std::string();
  }

  test::TempDirectory root_;
  // Declared after root_ because members are built in declaration order; root_ must already exist
  // when its path is read here.
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
};

// Only dz::Exception is caught; any other exception escapes and fails the test, and an action that
// does not throw yields "no error".
template <typename Action>
std::string MessageOf(Action action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "no error";
}

TEST_F(SpecialEntries, ReadingRefusesAtOnce) {
  for (const auto& entry : test::kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    const std::string path = Make(entry.kind, "read.txt");
    const test::PipeRescue rescue(PipeOf(entry.kind, "read.txt"));
    // A dangling link has no target, so opening it reports a missing file; every other kind exists
    // but is refused as not regular.
    const std::string reason =
        entry.kind == test::SpecialEntry::DanglingLink ? "No such file or directory" : "Not a regular file";
    EXPECT_EQ(MessageOf([&] { ReadFileBytes(path); }), "Cannot open file \"" + path + "\". " + reason);
    // The same message with a limit of 100 shows that the entry is refused when it is opened,
    // before any size is checked.
    EXPECT_EQ(MessageOf([&] { ReadFileBytes(path, 100); }), "Cannot open file \"" + path + "\". " + reason);
    EXPECT_FALSE(CopyFile(path, "C:\\ZORI\\copy.txt", false));
    // A failed copy must leave no destination behind.
    EXPECT_FALSE(FileExists("C:\\ZORI\\copy.txt"));
    // The entry is still there after each refusal.
    EXPECT_TRUE(PathEntryExists(path));
    // By this message, a released rescue means the reader blocked on the pipe.
    EXPECT_FALSE(rescue.Released()) << "the reader waited on the pipe";
    // Removed before the next kind so that Make can use the same name again.
    std::filesystem::remove(root_.path() + "/c/ZORI/read.txt");
  }
}

TEST_F(SpecialEntries, WritingNeverGoesThroughOrIntoThem) {
  for (const auto& entry : test::kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    const std::string path = Make(entry.kind, "write.txt");
    const test::PipeRescue rescue(PipeOf(entry.kind, "write.txt"));
    // Only the start of the message is checked; the reason that follows can differ between kinds.
    EXPECT_NE(MessageOf([&] { WriteFileBytes(path, "text"); }).find("Cannot create file \"" + path + "\"."),
              std::string::npos);
    EXPECT_NE(MessageOf([&] { CreateNewFile(path, "text"); }).find("Cannot create file \"" + path + "\"."),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Outside("write.txt"))) << "written through the link";
    EXPECT_FALSE(rescue.Released()) << "the writer waited on the pipe";
    std::filesystem::remove(root_.path() + "/c/ZORI/write.txt");
  }
}

TEST_F(SpecialEntries, IniFilesAnswerTheirDefaultsAndAreNotCreatedThroughALink) {
  for (const auto& entry : test::kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    const std::string path = Make(entry.kind, "cnf.ini");
    const test::PipeRescue rescue(PipeOf(entry.kind, "cnf.ini"));
    EXPECT_EQ(GetPrivateProfileString("Reports", "DecL", "default", path), "default");
    // Its result is not checked: what matters is that nothing is created through the link and
    // nothing blocks.
    WritePrivateProfileString("Reports", "DecL", "3", path);
    EXPECT_FALSE(std::filesystem::exists(Outside("cnf.ini"))) << "created through the link";
    EXPECT_FALSE(rescue.Released()) << "the INI reader waited on the pipe";
    std::filesystem::remove(root_.path() + "/c/ZORI/cnf.ini");
  }
}

// The file is 10 bytes: a limit of 10 is met exactly and passes, 9 is one byte short and fails,
// and 0 fails for any file that is not empty.
TEST_F(SpecialEntries, ARegularFileIsReadUpToItsLimit) {
  WriteFileBytes("C:\\ZORI\\ten.txt", "0123456789");
  const struct {
    std::size_t limit;
    const char* expected;
  } cases[] = {
      {10, "0123456789"},
      {100, "0123456789"},
      {9, "Cannot read file \"C:\\ZORI\\ten.txt\". It is larger than the limit of 9 bytes"},
      {0, "Cannot read file \"C:\\ZORI\\ten.txt\". It is larger than the limit of 0 bytes"},
  };
  for (const auto& c : cases) {
    std::string got;
    const std::string message = MessageOf([&] { got = ReadFileBytes("C:\\ZORI\\ten.txt", c.limit); });
    // One column holds either the bytes read or the error message, so one comparison covers both
    // outcomes.
    EXPECT_EQ(message == "no error" ? got : message, c.expected) << c.limit;
  }
  // Written and created files are ordinary ones; an existing entry is never replaced by
  // CreateNewFile.
  CreateNewFile("C:\\ZORI\\new.txt", "new");
  EXPECT_EQ(ReadFileBytes("C:\\ZORI\\new.txt"), "new");
  EXPECT_NE(MessageOf([] { CreateNewFile("C:\\ZORI\\new.txt", "again"); }), "no error");
  // The failed second CreateNewFile left the first content in place.
  EXPECT_EQ(ReadFileBytes("C:\\ZORI\\new.txt"), "new");
}

}  // namespace
}  // namespace dz
