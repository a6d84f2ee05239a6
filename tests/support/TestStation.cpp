#include "support/TestStation.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ParadoxDatabase.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "support/Golden.h"
#include "support/TestOffice.h"

namespace dz::test {
namespace {

std::string ReadBinary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Single quotes for a shell word.
std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

TestStation::TestStation(const std::set<std::string, std::less<>>& omit)
    : drives_("DEZEDAZA_DRIVES", root_.path() + "/drives"), profile_(DefaultProfile()) {
  ForceDirectories("C:\\ZORI\\DB");
  ForceDirectories("C:\\ZORI\\LogFiles");
  std::string schema;
  for (const TableSchema& table : StationSchema()) schema += CreateTableSql(table, omit);
  Exec(schema);
}

void TestStation::Exec(std::string_view sql) const { ExecIn("C:\\ZORI\\DB\\", sql); }

void TestStation::WriteFile(std::string_view libraryPath, std::string_view contents) const {
  const std::string path = std::string(libraryPath);
  const std::size_t slash = path.rfind('\\');
  if (slash != std::string::npos) ForceDirectories(path.substr(0, slash));
  WriteFileBytes(path, std::string(contents));
}

void TestStation::UseParadox(int blockKb) const {
  std::vector<std::string> directories;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root() + "/drives"))
    if (entry.is_regular_file() && entry.path().filename() == kDatabaseFileName)
      directories.push_back(LibraryPath(entry.path().parent_path().string()));
  for (const std::string& directory : directories) gen::ConvertToParadox(directory, blockKb);
}

void TestStation::SetProfile(std::string_view json) { profile_ = json; }

std::string TestStation::DefaultProfile() {
  return R"({
  "params": {
    "hpAZSName": "АЗС №7 \"Северная\"", "hpOrgName": "ООО \"Топливо\"", "hpSubOrgName": "Филиал",
    "hpAddress": "г. Тверь", "hpINN": "6901000001", "hpKPP": "690101001", "hpRSchet": "40702810",
    "hpKSchet": "30101810", "hpBankName": "Банк", "hpBIK": "042809679", "hpOKPO": "12345678",
    "hpHeadName": "Петров", "hpAccountantName": "Сидорова", "hpManagerName": "Иванов",
    "hpOperatorName": "Кузнецова", "hpCurSmNum": 4, "hpOperator": "Кузнецова",
    "hpCurSmBegTime": {"$date": "2024-03-02T20:00:00"}, "hpReportsType": 1, "hpDecimals2": 2,
    "hpGoodsAccountKind": 0, "hpFormsSourceDir": "C:\\NONE\\",
    "hpVidOplNames": ["&Наличные", "&Платеж. терминал", "&Товарные карты", "&Безналичные", "&Ведомость +",
                      "&Мерник", "&ЛНР", "&Самообслуживание", "&Договорной", "&Талоны",
                      "&Дисконтные карты", "&Переливы", "ЛБР", "Топливная карта"]
  },
  "vidOplList": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]
})";
}

HostRun TestStation::Run(int code, std::string_view argsJson) const {
  const std::string profile = root() + "/profile.json";
  const std::string args = root() + "/args.json";
  const std::string html = root() + "/report.html";
  std::ofstream(profile, std::ios::binary) << profile_;
  std::ofstream(args, std::ios::binary) << argsJson;
  std::filesystem::remove(html);
  const std::string command = "DEZEDAZA_LIBRARY_DIR=" + ShellQuoted(DZ_FORM_LIBRARY_DIR) + " " +
                              ShellQuoted(DZ_HOST_PROGRAM) + " --profile " + ShellQuoted(profile) + " --now " +
                              ShellQuoted(now_) + " --cp1251 --html " + ShellQuoted(html) + " " + std::to_string(code) +
                              " " + ShellQuoted(args);
  HostRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return run;
  }
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.text.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.html = ReadBinary(html);
  return run;
}

void TestStation::ExpectReport(std::string_view goldenDir, const ReportCase& report) const {
  SCOPED_TRACE(report.name);
  const HostRun run = Run(report.code, report.args);
  ASSERT_EQ(run.status, 0) << "code " << report.code << " " << report.args;
  const std::string base = std::string(goldenDir) + "/" + report.name;
  ExpectGolden(base + ".txt", run.text);
  ExpectGolden(base + ".html", run.html);
}

}  // namespace dz::test
