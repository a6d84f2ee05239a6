#include "host/LoadTextFile.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

TEST(LoadTextFile, EndsEveryLineWithCrLf) {
  test::TempDirectory dir;
  const struct {
    const char* content;
    const char* text;
  } cases[] = {
      {"", ""},
      {"a", "a\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\nb", "a\r\nb\r\n"},
      {"a\r\n\r\nb\rc", "a\r\n\r\nb\r\nc\r\n"},
      {"\xC0\xE1\xE2", "\xC0\xE1\xE2\r\n"},
      {"ab\rcd\nef\r\r\ng", "ab\r\ncd\r\nef\r\n\r\ng\r\n"},  // a CR before the next LF ends its own line
      {"\n\nx\r", "\r\n\r\nx\r\n"},
      // Nearly every line ended with CR LF already: the one that is not is still mended.
      {"a\r\n\r\n", "a\r\n\r\n"},
      {"a\r\nb", "a\r\nb\r\n"},
      {"a\r\n\n", "a\r\n\r\n"},
      {"a\r\r\n", "a\r\n\r\n"},
      {"a\nb\r\n", "a\r\nb\r\n"},
      {"\r\n", "\r\n"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(dir.path() + "/f.txt", c.content);
    std::string text = "old";
    LoadTextFile(dir.path() + "/f.txt", text);
    EXPECT_EQ(text, c.text) << c.content;
  }
}

TEST(LoadTextFile, AMissingFileLeavesTheTextAlone) {
  test::TempDirectory dir;
  std::string text = "kept";
  LoadTextFile(dir.path() + "/none.txt", text);
  EXPECT_EQ(text, "kept");
}

}  // namespace
}  // namespace dz
