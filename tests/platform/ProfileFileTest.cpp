#include "platform/ProfileFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/SystemError.h"
#include "support/ChildProcess.h"

namespace dz {
namespace {

using test::ReadNative;

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(scratch_.DriveC() + "/cfg"); }
  void Put(const std::string& content) { std::ofstream(native_, std::ios::binary) << content; }
  std::string Content() const { return ReadNative(native_); }

  test::ScratchDirectory scratch_;
  const std::string file_ = "C:\\cfg\\test.ini";
  const std::string native_ = scratch_.DriveC() + "/cfg/test.ini";
};

TEST_F(ProfileFileTest, ReadsValuesAsTheWindowsFunction) {
  Put("; comment=1\r\n"
      "[Main]\r\n"
      "Plain=value\r\n"
      "  Spaced  =   two words  \r\n"
      "Quoted=\"  kept  \"\r\n"
      "Single=' x '\r\n"
      "Unpaired=\"abc\r\n"
      "Mixed=\"abc'\r\n"
      "Empty=\r\n"
      "Equals=a=b\r\n"
      "Plain=second\r\n"
      "no equals sign\r\n"
      "[ other ]\n"
      "Key=lf line\n"
      "[main]\r\n"
      "Later=hidden\r\n");
  struct Case {
    const char *section, *key, *fallback, *expected;
  } cases[] = {
      {"Main", "Plain", "", "value"},
      {"MAIN", "plain", "", "value"},  // case-insensitive; the first of equal keys wins
      {"Main", "Spaced", "", "two words"},
      {"Main", "Quoted", "", "  kept  "},
      {"Main", "Single", "", " x "},
      {"Main", "Unpaired", "", "\"abc"},
      {"Main", "Mixed", "", "\"abc'"},
      {"Main", "Empty", "def", ""},
      {"Main", "Equals", "", "a=b"},
      {"Main", "Missing", "def  ", "def"},  // trailing blanks of the default are dropped
      {"Main", "; comment", "none", "none"},
      {"other", "key", "", "lf line"},
      {"main", "Later", "first section only", "first section only"},
      {"Absent", "Plain", "d", "d"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.fallback, file_), c.expected) << c.section << "/" << c.key;
  }
  EXPECT_EQ(GetPrivateProfileSectionNames(file_), (std::vector<std::string>{"Main", "other"}));
  EXPECT_EQ(GetPrivateProfileSectionKeys("main", file_),
            (std::vector<std::string>{"Plain", "Spaced", "Quoted", "Single", "Unpaired", "Mixed", "Empty", "Equals"}));
}

TEST_F(ProfileFileTest, MissingFileGivesDefaultAndNoLists) {
  EXPECT_EQ(GetPrivateProfileString("S", "K", "d", "C:\\cfg\\none.ini"), "d");
  EXPECT_EQ(GetLastError(), kErrorFileNotFound);
  EXPECT_TRUE(GetPrivateProfileSectionNames("C:\\cfg\\none.ini").empty());
}

TEST_F(ProfileFileTest, WritesKeepEveryOtherLine) {
  Put("; head\r\n[A]\r\nx=1\r\n; about y\r\ny = 2\r\n\r\n[B]\r\nz=3\r\n");
  struct Step {
    const char* section;
    const char* key;    // nullptr erases the section
    const char* value;  // nullptr deletes the key
    const char* expected;
  } steps[] = {
      {"a", "Y", "new", "; head\r\n[A]\r\nx=1\r\n; about y\r\ny =new\r\n\r\n[B]\r\nz=3\r\n"},
      {"A", "w", "4", "; head\r\n[A]\r\nx=1\r\n; about y\r\ny =new\r\nw=4\r\n\r\n[B]\r\nz=3\r\n"},
      {"C", "k", " v ", "; head\r\n[A]\r\nx=1\r\n; about y\r\ny =new\r\nw=4\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v \r\n"},
      {"A", "x", nullptr, "; head\r\n[A]\r\n; about y\r\ny =new\r\nw=4\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v \r\n"},
      {"A", "absent", nullptr, "; head\r\n[A]\r\n; about y\r\ny =new\r\nw=4\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v \r\n"},
      {"b", nullptr, nullptr, "; head\r\n[A]\r\n; about y\r\ny =new\r\nw=4\r\n\r\n[C]\r\nk=v \r\n"},
  };
  for (const Step& s : steps) {
    const std::optional<std::string_view> key = s.key ? std::optional<std::string_view>(s.key) : std::nullopt;
    const std::optional<std::string_view> value = s.value ? std::optional<std::string_view>(s.value) : std::nullopt;
    EXPECT_TRUE(WritePrivateProfileString(s.section, key, value, file_));
    EXPECT_EQ(Content(), s.expected) << s.section << "/" << (s.key ? s.key : "(section)");
  }
}

TEST_F(ProfileFileTest, CreatesTheFileAndFollowsItsLineBreaks) {
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", file_));
  EXPECT_EQ(Content(), "[S]\r\nk=v\r\n");

  Put("[S]\nk=v");  // LF lines, no final line break
  EXPECT_TRUE(WritePrivateProfileString("S", "n", "w", file_));
  EXPECT_EQ(Content(), "[S]\nk=v\nn=w\n");

  // Deleting from a missing file does not create it.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", std::nullopt, "C:\\cfg\\other.ini"));
  EXPECT_TRUE(WritePrivateProfileString("S", std::nullopt, std::nullopt, "C:\\cfg\\other.ini"));
  EXPECT_FALSE(std::filesystem::exists(scratch_.DriveC() + "/cfg/other.ini"));
}

// A carriage return alone does not end a line for the reader, so a file whose last line ends
// with one has no final line break: a key added after that line must start a line of its own.
TEST_F(ProfileFileTest, KeyAddedAfterALastLineWithoutLineFeed) {
  struct Case {
    const char* content;
    const char* expected;
  } cases[] = {
      {"[S]\r\nk=v\r", "[S]\r\nk=v\r\r\nn=w\r\n"},
      {"[S]\r\nk=v", "[S]\r\nk=v\r\nn=w\r\n"},
      {"[S]\r", "[S]\r\r\nn=w\r\n"},
      {"[S]\nk=v\r", "[S]\nk=v\r\nn=w\n"},
  };
  for (const Case& c : cases) {
    Put(c.content);
    EXPECT_TRUE(WritePrivateProfileString("S", "n", "w", file_));
    EXPECT_EQ(Content(), c.expected) << c.content;
    EXPECT_EQ(GetPrivateProfileString("S", "n", "absent", file_), "w") << c.content;
    if (std::string_view(c.content).find("k=") != std::string_view::npos) {
      EXPECT_EQ(GetPrivateProfileString("S", "k", "absent", file_), "v") << c.content;
    }
  }
}

TEST_F(ProfileFileTest, BareNameIsAFileOfTheWindowsDirectory) {
  std::filesystem::create_directories(scratch_.DriveC() + "/WINDOWS");
  EXPECT_TRUE(WritePrivateProfileString("Misc", "k", "1", "cnf.INI"));
  EXPECT_EQ(ReadNative(scratch_.DriveC() + "/WINDOWS/cnf.INI"), "[Misc]\r\nk=1\r\n");
  EXPECT_EQ(GetPrivateProfileString("misc", "K", "", "CNF.ini"), "1");
}

TEST_F(ProfileFileTest, RejectsWhatTheFormatCannotHold) {
  Put("[S]\r\nk=v\r\n");
  struct Case {
    const char *section, *key, *value;
  } cases[] = {
      {"", "k", "v"},   {"a]b", "k", "v"},  {"S", "", "v"},     {"S", "a=b", "v"},    {"S", "[k", "v"},
      {"S", ";k", "v"}, {"S", "k", "a\nb"}, {"S", "k", "a\rb"}, {"S\r\nX", "k", "v"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, file_)) << c.section << "/" << c.key;
    EXPECT_EQ(GetLastError(), kErrorInvalidParameter);
  }
  EXPECT_EQ(Content(), "[S]\r\nk=v\r\n");
}

TEST_F(ProfileFileTest, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  Put("[S]\r\nk=v\r\n");
  struct stat before, after;
  ASSERT_EQ(::stat(native_.c_str(), &before), 0);
  ::chmod(native_.c_str(), 0640);
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "w", file_));
  ASSERT_EQ(::stat(native_.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino) << "written in place instead of replaced";
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch_.DriveC() + "/cfg")) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST_F(ProfileFileTest, FileLockedByAnotherProcessIsASharingViolation) {
  Put("[S]\r\nk=v\r\n");
  test::SignalPipe locked, done;
  test::ChildProcess holder = test::HoldFileLocked(native_, locked, {.release = &done, .timesPath = {}});
  ASSERT_EQ(locked.Receive(), 'x');
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "w", file_));
  EXPECT_EQ(GetLastError(), kErrorSharingViolation);
  EXPECT_EQ(GetPrivateProfileString("S", "k", "default", file_), "default");
  EXPECT_EQ(GetLastError(), kErrorSharingViolation);
  done.Send();
  EXPECT_EQ(holder.Wait(), 0);
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "w", file_));
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", file_), "w");
}

}  // namespace
}  // namespace dz
