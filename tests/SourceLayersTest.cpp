// The folders of src/ are layers, and an include may only point down the order below: a
// report may use the engines and the host services, an engine never a report. The test reads
// every #include of src/ so that the order stays true as the tree grows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace dz {
namespace {

namespace fs = std::filesystem;

// Layer ranks, lowest first. A folder may include its own layer and every lower one.
// "dezedaza" is the public C header under include/: plain types every layer may know.
const std::map<std::string, int> kLayers = {
    {"dezedaza", 0},  {"runtime", 1}, {"platform", 2}, {"util", 3}, {"db", 4},
    {"templates", 5}, {"host", 6},    {"reports", 7},  {"api", 8},
};

// System headers that only one layer may include: the operating system belongs to the
// platform layer, the database engine to the database layer.
const std::map<std::string, std::string> kOwnedSystemHeaders = {
    {"unistd.h", "platform"},  {"fcntl.h", "platform"}, {"dlfcn.h", "platform"}, {"windows.h", "platform"},
    {"pthread.h", "platform"}, {"sys/", "platform"},    {"sqlite3.h", "db"},
};

struct Include {
  std::string file;  // relative to src/
  int line;
  std::string target;
  bool system;
};

std::vector<Include> ReadIncludes(const fs::path& src) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      std::smatch match;
      if (std::regex_search(text, match, kInclude))
        includes.push_back({fs::relative(entry.path(), src).generic_string(), number, match[2], match[1] == "<"});
    }
  }
  return includes;
}

std::string FirstComponent(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(SourceLayers, EveryIncludePointsDownTheLayerOrder) {
  const std::vector<Include> includes = ReadIncludes(fs::path(DZ_TEST_DATA_DIR) / ".." / "src");
  ASSERT_GT(includes.size(), 100u) << "the sources were not found";
  for (const Include& include : includes) {
    if (include.system) continue;
    const std::string from = FirstComponent(include.file);
    const std::string to = FirstComponent(include.target);
    ASSERT_TRUE(kLayers.count(from)) << "src/" << from << " is in no layer: add it to kLayers";
    ASSERT_TRUE(kLayers.count(to)) << include.file << ":" << include.line << " includes \"" << include.target
                                   << "\", which is in no layer";
    EXPECT_LE(kLayers.at(to), kLayers.at(from)) << include.file << ":" << include.line << " includes \""
                                                << include.target << "\": " << from << " may not depend on " << to;
  }
}

TEST(SourceLayers, SystemInterfacesStayInTheirLayer) {
  for (const Include& include : ReadIncludes(fs::path(DZ_TEST_DATA_DIR) / ".." / "src")) {
    if (!include.system) continue;
    for (const auto& [header, owner] : kOwnedSystemHeaders) {
      const bool matches = header.back() == '/' ? include.target.rfind(header, 0) == 0 : include.target == header;
      if (!matches) continue;
      EXPECT_EQ(FirstComponent(include.file), owner) << include.file << ":" << include.line << " includes <"
                                                     << include.target << ">, which only src/" << owner << " may use";
    }
  }
}

}  // namespace
}  // namespace dz
