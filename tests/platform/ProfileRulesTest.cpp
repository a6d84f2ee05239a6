// The rules of the profile functions that the library depends on, as one table that runs on
// both sides of the platform layer: against our own implementation on POSIX systems and against
// the system's GetPrivateProfileStringA / WritePrivateProfileStringA on Windows. A row that
// passes on one side only is a difference between the two; the few differences we keep on
// purpose carry the Windows answer in a column of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/ProfileFile.h"
#include "runtime/Cp1251.h"
#include "support/TempDirectory.h"
#include "support/TestPlatform.h"

namespace dz {
namespace {

class ProfileRulesTest : public ::testing::Test {
 protected:
  void Put(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
  std::string Content() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  test::TempDirectory root_;
  // A full path: a bare name would be a file of the Windows directory.
  const std::string path_ = root_.path() + "/rules.ini";
};

TEST_F(ProfileRulesTest, ReadsQuotedTrimmedAndCaseInsensitive) {
  struct Case {
    const char* content;  // the whole file
    const char *section, *key, *fallback, *expected;
    const char* onWindows = nullptr;  // the system's answer where ours differs on purpose
  } cases[] = {
      {"[S]\r\nk=value\r\n", "S", "k", "", "value"},
      {"[S]\r\nk=   two words   \r\n", "S", "k", "", "two words"},
      {"[S]\r\nk=\tv\t\r\n", "S", "k", "", "v"},
      {"[S]\r\nk=\"  kept  \"\r\n", "S", "k", "", "  kept  "},
      {"[S]\r\nk=' x '\r\n", "S", "k", "", " x "},
      {"[S]\r\nk=  \" x \"  \r\n", "S", "k", "", " x "},
      {"[S]\r\nk=\"abc\r\n", "S", "k", "", "\"abc"},
      {"[S]\r\nk=abc\"\r\n", "S", "k", "", "abc\""},
      {"[S]\r\nk=\"abc'\r\n", "S", "k", "", "\"abc'"},
      {"[S]\r\nk=\"a\"b\"\r\n", "S", "k", "", "a\"b"},
      {"[S]\r\nk=\"\"\r\n", "S", "k", "d", ""},
      {"[S]\r\nk=\"\r\n", "S", "k", "d", "\""},
      {"[S]\r\nk=\r\n", "S", "k", "d", ""},
      {"[S]\r\nk=a=b\r\n", "S", "k", "", "a=b"},
      {"[S]\r\nk=v ;not a comment\r\n", "S", "k", "", "v ;not a comment"},
      {"[S]\r\n  k  =v\r\n", "S", "k", "", "v"},
      {"[S]\r\nKey=v\r\n", "s", "KEY", "", "v"},
      {"[ S ]\r\nk=v\r\n", "S", "k", "", "v"},
      {"[S]\r\nk=first\r\nk=second\r\n", "S", "k", "", "first"},
      {"[S]\r\nk=v\r\n[S]\r\nlater=w\r\n", "S", "later", "none", "none"},
      // Our files treat a line starting with ";" as a comment; the system's functions know no
      // comments and read it as the key ";k". The library never writes such a key.
      {"[S]\r\n;k=v\r\n", "S", ";k", "none", "none", "v"},
      {"[S]\r\nk\r\n", "S", "k", "none", "none"},
      {"[S]\nk=lf line\n", "S", "k", "", "lf line"},
      {"[S]\r\nk=v\r\n", "S", "missing", "def  ", "def"},
      {"[S]\r\nk=v\r\n", "T", "k", "  d", "  d"},
  };
  for (const Case& c : cases) {
    Put(c.content);
    const char* expected = test::kOnWindows && c.onWindows != nullptr ? c.onWindows : c.expected;
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.fallback, path_), expected)
        << "file \"" << c.content << "\", [" << c.section << "] " << c.key;
  }
}

TEST_F(ProfileRulesTest, MatchesCyrillicNamesWithoutRegardToCase) {
  DZ_SKIP_ON_WINDOWS("the system compares names in its ANSI code page, which is 1251 on a Russian Windows only");
  Put("[" + std::string("Отчеты"_cp) + "]\r\n" + std::string("Ключ"_cp) + "=1\r\n");
  EXPECT_EQ(GetPrivateProfileString("ОТЧЕТЫ"_cp, "ключ"_cp, "", path_), "1");
}

TEST_F(ProfileRulesTest, WritesValuesAsGivenAndKeepsOtherLines) {
  struct Step {
    const char* before;  // nullptr: the file does not exist
    const char *section, *key, *value, *after;
    const char* onWindows = nullptr;  // the system's file where ours differs on purpose
  } steps[] = {
      {nullptr, "S", "k", "v", "[S]\r\nk=v\r\n"},
      // Leading blanks of a value are not written (reading would drop them anyway).
      {"[S]\r\nk=v\r\n", "S", "k", "  padded  ", "[S]\r\nk=padded  \r\n"},
      {"[S]\r\nk=v\r\n", "s", "K", "w", "[S]\r\nk=w\r\n"},
      {"[S]\r\nk=v\r\n", "S", "n", "w", "[S]\r\nk=v\r\nn=w\r\n"},
      // Wine writes the file anew from what it read and loses its blank lines; we keep every line.
      {"; head\r\n[S]\r\nk=v\r\n\r\n[T]\r\nx=1\r\n", "S", "n", "w", "; head\r\n[S]\r\nk=v\r\nn=w\r\n\r\n[T]\r\nx=1\r\n",
       "; head\r\n[S]\r\nk=v\r\nn=w\r\n[T]\r\nx=1\r\n"},
      {"[S]\r\nk=v\r\n", "S", "k", "\"q\"", "[S]\r\nk=\"q\"\r\n"},
  };
  for (const Step& s : steps) {
    std::remove(path_.c_str());
    if (s.before != nullptr) Put(s.before);
    EXPECT_TRUE(WritePrivateProfileString(s.section, s.key, s.value, path_));
    const char* expected = test::kOnWindows && s.onWindows != nullptr ? s.onWindows : s.after;
    EXPECT_EQ(Content(), expected) << "before \"" << (s.before ? s.before : "(none)") << "\", [" << s.section << "] "
                                   << s.key;
  }
}

TEST_F(ProfileRulesTest, DeletesKeysAndSections) {
  Put("[S]\r\nk=v\r\nn=w\r\n[T]\r\nx=1\r\n");
  EXPECT_TRUE(WritePrivateProfileString("S", "k", std::nullopt, path_));
  EXPECT_EQ(Content(), "[S]\r\nn=w\r\n[T]\r\nx=1\r\n");
  EXPECT_TRUE(WritePrivateProfileString("t", std::nullopt, std::nullopt, path_));
  EXPECT_EQ(Content(), "[S]\r\nn=w\r\n");
}

TEST_F(ProfileRulesTest, ListsSectionsAndKeysOnce) {
  Put("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  EXPECT_EQ(GetPrivateProfileSectionNames(path_), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(GetPrivateProfileSectionKeys("a", path_), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(GetPrivateProfileSection("A", path_, "Y"), (std::vector<std::pair<std::string, std::string>>{{"y", "2"}}));
}

}  // namespace
}  // namespace dz
