// Through the reference host and the shared library: an include directive reaches only files
// of the station's drives. ".." stops at a drive's root, and a native path is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kHistoryArgs =
    R"(["ТРК-1", -1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-02T00:00:00"}])";

std::string HistoryTemplate() { return std::string("C:\\ZORI\\FORMS\\WEBREP\\История продаж по ТРК.html"_cp); }

TEST(IncludePaths, DotDotStaysAtTheDrivesRoot) {
  test::TestStation station;
  // A file beside the drive tree, where "C:\..\.." would lead without the rule.
  std::ofstream(station.root() + "/secret.txt") << "SECRET-OUTSIDE-THE-DRIVES";
  station.WriteFile("C:\\secret.txt", "ON-THE-ROOT-OF-C");
  const struct {
    const char* include;
    const char* shows;
  } cases[] = {
      {"C:\\..\\..\\secret.txt", "ON-THE-ROOT-OF-C"},
      {"C:\\ZORI\\..\\..\\..\\..\\secret.txt", "ON-THE-ROOT-OF-C"},
      {"..\\..\\..\\..\\..\\..\\..\\secret.txt", "ON-THE-ROOT-OF-C"},  // relative to the template's directory
      {"C:\\..\\..\\..\\..\\..\\..\\..\\..\\etc\\hostname", ""},       // C:\etc\hostname: not there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.include);
    station.WriteFile(HistoryTemplate(), std::string("<p>[&lt;#include ") + c.include + "&gt;]</p>");
    const test::HostRun run = station.Run(10, kHistoryArgs);
    EXPECT_EQ(run.html, std::string("<p>[") + c.shows + "]</p>");
    EXPECT_EQ(run.html.find("SECRET"), std::string::npos);
  }
}

TEST(IncludePaths, ANativePathIsRefusedByName) {
  test::TestStation station;
  std::ifstream hostnameFile("/etc/hostname");
  std::string hostname;
  std::getline(hostnameFile, hostname);
  for (const char* include : {"/etc/hostname", "\\etc\\hostname", "//etc/hostname"}) {
    SCOPED_TRACE(include);
    station.WriteFile(HistoryTemplate(), std::string("<p>[&lt;#include ") + include + "&gt;]</p>");
    const test::HostRun run = station.Run(10, kHistoryArgs);
    EXPECT_EQ(run.html, std::string("Ошибка при открытии файла шаблона отчета \""_cp) + include + "\": \"" + include +
                            "\" is not a Windows path: a station path begins with a drive letter (\"C:\\...\")");
    if (hostname.size() >= 4) {
      EXPECT_EQ(run.html.find(hostname + "]"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace dz
