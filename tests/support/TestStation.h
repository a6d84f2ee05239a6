// A station for report tests: a private drive tree whose station database is built row by row
// in the test, a host profile, and the reference host loading the real library to run a report.
//
//   test::TestStation station;
//   station.Exec("INSERT INTO LogTran (...) VALUES (...)");
//   const test::HostRun run = station.Run(11, R"(["01.03.2024 00:00:00", "02.03.2024 00:00:00"])");
//   test::ExpectGolden("vdperiod/day.txt", run.text);
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempDirectory.h"

namespace dz::test {

// What the reference host gave for one report: its exit status (0 handled, 3 unhandled),
// the text report and the HTML (code 55), both CP1251.
struct HostRun {
  int status = -1;
  std::string text;
  std::string html;
};

// One golden case of a report: the golden files <dir>/<name>.txt and <dir>/<name>.html.
struct ReportCase {
  const char* name;
  int code;
  const char* args;  // the argument array as the host's JSON
};

class TestStation {
 public:
  // A drive tree with an empty station database (every table of the station schema except
  // the optional parts in `omit`), the log directory, and the default host profile.
  explicit TestStation(const std::set<std::string, std::less<>>& omit = {});
  TestStation(const TestStation&) = delete;
  TestStation& operator=(const TestStation&) = delete;

  // The host directory of the tree (drives/ below it).
  const std::string& root() const { return root_.path(); }

  // Runs SQL (UTF-8) on the station database; fails the test on an error.
  void Exec(std::string_view sql) const;
  // Writes `contents` (UTF-8 path, bytes as given) to library path `path`, creating directories.
  void WriteFile(std::string_view libraryPath, std::string_view contents) const;

  // Rewrites every database of the drive tree (the station database and the office and goods
  // databases the test made beside it) as Paradox tables with blocks of `blockKb` KB, as a
  // station's host keeps them, and removes their SQLite files: the same rows, read the way a
  // real station's are. Call it once the rows are in; Exec cannot reach them afterwards.
  void UseParadox(int blockKb = 2) const;

  // Replaces the host profile (JSON, see the reference host); DefaultProfile() is the start.
  void SetProfile(std::string_view json);
  static std::string DefaultProfile();

  // The present moment of the runs ("YYYY-MM-DD HH:MM:SS"); kDefaultNow until set.
  static constexpr const char* kDefaultNow = "2024-03-02 21:30:00";
  void SetNow(std::string now) { now_ = std::move(now); }

  // Runs the reference host for `code` with `argsJson` and collects text and HTML.
  HostRun Run(int code, std::string_view argsJson) const;

  // Runs the case and compares both renderings with the golden files of `goldenDir`.
  void ExpectReport(std::string_view goldenDir, const ReportCase& report) const;

 private:
  TempDirectory root_;
  ScopedEnv drives_;
  std::string profile_;
  std::string now_ = kDefaultNow;
};

}  // namespace dz::test
