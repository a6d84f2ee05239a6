// The files under src/templates/defaults that the build embeds: each catalogue list and its
// folder agree, the files are kept as installed (CP1251, CR LF), and the embedded patterns are
// those files in list order.
#include <gtest/gtest.h>
#include "support/TestPlatform.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/Cp1251.h"
#include "templates/FormPatterns.h"
#include "templates/WebFormPatterns.h"

namespace dz {
namespace {

const std::filesystem::path kDefaults = DZ_DEFAULT_PATTERNS_DIR;

struct Catalogue {
  const char* folder;  // the list is <folder>.list beside the folder
  const char* extension;
  const std::vector<CPattern>& (*patterns)();
};

const Catalogue kCatalogues[] = {
    {"forms", ".frm", &FormPatterns},
    {"webforms", ".html", &WebFormPatterns},
};

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file names of a list in order, as the build reads them: blank and '#' lines skipped.
std::vector<std::string> ListedFiles(const Catalogue& catalogue) {
  std::ifstream in(kDefaults / (std::string(catalogue.folder) + ".list"));
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

std::vector<std::string> FilesInFolder(const Catalogue& catalogue) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kDefaults / catalogue.folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The offset of the first byte that starts a well-formed multibyte UTF-8 sequence (a file
// saved as UTF-8 by mistake), or npos.
std::size_t FirstUtf8Sequence(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x80) continue;
    std::size_t pos = i;
    if (cp1251::DecodeUtf8(text, pos) != 0xFFFD) return i;
  }
  return std::string_view::npos;
}

// The offset of the first line end that is not CR LF, of the end when the last line has none,
// or npos.
std::size_t FirstBadLineEnd(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return i;
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return i;
  }
  return text.ends_with("\r\n") ? std::string_view::npos : text.size();
}

TEST(DefaultPatternFiles, EveryFileIsListedOnceAndEveryListedFileExists) {
  DZ_SKIP_ON_WINDOWS("the source tree's file names are UTF-8, which the ANSI functions of Windows do not read");
  for (const Catalogue& catalogue : kCatalogues) {
    SCOPED_TRACE(catalogue.folder);
    std::vector<std::string> listed = ListedFiles(catalogue);
    ASSERT_FALSE(listed.empty());
    for (const std::string& name : listed) EXPECT_TRUE(name.ends_with(catalogue.extension)) << name;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(std::adjacent_find(listed.begin(), listed.end()), listed.end()) << "listed twice";
    EXPECT_EQ(FilesInFolder(catalogue), listed);
  }
}

TEST(DefaultPatternFiles, FilesAreWindows1251WithCrLfLines) {
  DZ_SKIP_ON_WINDOWS("the source tree's file names are UTF-8, which the ANSI functions of Windows do not read");
  for (const Catalogue& catalogue : kCatalogues) {
    for (const std::string& name : FilesInFolder(catalogue)) {
      SCOPED_TRACE(name);
      const std::string text = ReadBytes(kDefaults / catalogue.folder / name);
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(FirstUtf8Sequence(text), std::string::npos) << "UTF-8 in a CP1251 file";
      EXPECT_EQ(FirstBadLineEnd(text), std::string::npos) << "a line not ended by CR LF";
    }
  }
}

TEST(DefaultPatternFiles, PatternsAreTheListedFilesInOrder) {
  DZ_SKIP_ON_WINDOWS("the source tree's file names are UTF-8, which the ANSI functions of Windows do not read");
  for (const Catalogue& catalogue : kCatalogues) {
    SCOPED_TRACE(catalogue.folder);
    const std::vector<std::string> listed = ListedFiles(catalogue);
    const std::vector<CPattern>& patterns = catalogue.patterns();
    ASSERT_EQ(patterns.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const std::string& file = listed[i];
      const std::string stem = file.substr(0, file.size() - std::string_view(catalogue.extension).size());
      EXPECT_EQ(patterns[i].Name, Utf8ToCp1251(stem)) << file;
      EXPECT_TRUE(patterns[i].Text == ReadBytes(kDefaults / catalogue.folder / file)) << file;
    }
  }
}

}  // namespace
}  // namespace dz
