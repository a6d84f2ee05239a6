// The generator program's command line, run as a user runs it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/Command.h"
#include "support/PxlibTable.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

using test::RunCommand;
using test::ShellQuoted;

class GeneratorOptions : public ::testing::Test {
 protected:
  // dezedaza-gen with a one-day station and nothing else, under a private root.
  test::CommandResult Generate(const std::string& seed) const {
    return RunCommand(ShellQuoted(DZ_GEN_PROGRAM) + " --root " + ShellQuoted(root_.path()) +
                      " --days 1 --stations 0 --departments 0 --seed " + ShellQuoted(seed));
  }
  bool StationWritten() const { return std::filesystem::exists(root_.path() + "/c/ZORI/DB/data.sqlite"); }

  test::TempDirectory root_;
};

TEST_F(GeneratorOptions, ASeedOutsideSixtyFourBitsIsRefused) {
  for (const char* seed :
       {"-1", "-0", "18446744073709551616", "99999999999999999999999", "+5", "0x10", "", " 5", "5 ", "1e3", "seven"}) {
    SCOPED_TRACE(std::string("seed \"") + seed + "\"");
    const test::CommandResult run = Generate(seed);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(
        run.output.find(std::string("--seed needs a number from 0 to 18446744073709551615, not \"") + seed + "\""),
        std::string::npos)
        << run.output;
    EXPECT_FALSE(StationWritten());
  }
}

TEST_F(GeneratorOptions, EverySixtyFourBitSeedIsAccepted) {
  for (const char* seed : {"0", "7", "18446744073709551615"}) {
    SCOPED_TRACE(seed);
    const test::CommandResult run = Generate(seed);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(StationWritten());
    std::filesystem::remove_all(root_.path() + "/c");
  }
}

// The tables of a SQLite file with their row counts.
std::vector<std::pair<std::string, int>> TableCounts(const std::string& file) {
  std::vector<std::pair<std::string, int>> counts;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "cannot open " << file;
    sqlite3_close(db);
    return counts;
  }
  sqlite3_stmt* list = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
  while (sqlite3_step(list) == SQLITE_ROW)
    counts.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)), 0);
  sqlite3_finalize(list);
  for (auto& [table, count] : counts) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM \"" + table + "\"").c_str(), -1, &select, nullptr);
    if (sqlite3_step(select) == SQLITE_ROW) count = sqlite3_column_int(select, 0);
    sqlite3_finalize(select);
  }
  sqlite3_close(db);
  return counts;
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST_F(GeneratorOptions, ParadoxFormatWritesEveryDatabaseAsParadoxTables) {
  const auto generate = [&](const std::string& root, const std::string& format) {
    const test::CommandResult run =
        RunCommand(ShellQuoted(DZ_GEN_PROGRAM) + " --root " + ShellQuoted(root) +
                   " --days 2 --stations 1 --departments 1 --seed 5 --paradox-block-kb 4 --format " + format);
    EXPECT_EQ(run.status, 0) << run.output;
  };
  const std::string sqlite = root_.path() + "/sqlite", paradox = root_.path() + "/paradox";
  generate(sqlite, "sqlite");
  generate(paradox, "paradox");
  int databases = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sqlite)) {
    if (entry.path().filename() != "data.sqlite") continue;
    ++databases;
    const std::string relative = std::filesystem::relative(entry.path().parent_path(), sqlite).string();
    const std::string directory = paradox + "/" + relative;
    SCOPED_TRACE(relative);
    EXPECT_FALSE(std::filesystem::exists(directory + "/data.sqlite"));
    for (const auto& [table, count] : TableCounts(entry.path().string())) {
      SCOPED_TRACE(table);
      test::PxlibTable px(directory + "/" + table);
      EXPECT_EQ(px.records(), count);
      EXPECT_EQ(px.header().blockKb, 4);
    }
  }
  EXPECT_EQ(databases, 4);  // the station, a department, the office and its station

  // The same options give the same bytes.
  const std::string again = root_.path() + "/again";
  generate(again, "paradox");
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(paradox)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const auto twin = std::filesystem::path(again) / std::filesystem::relative(entry.path(), paradox);
    EXPECT_TRUE(FileBytes(entry.path()) == FileBytes(twin)) << entry.path();
  }
  EXPECT_GT(files, 20);

  const test::CommandResult bad =
      RunCommand(ShellQuoted(DZ_GEN_PROGRAM) + " --root " + ShellQuoted(root_.path()) + " --days 1 --format dbase");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--format needs sqlite or paradox, not \"dbase\""), std::string::npos) << bad.output;
  const test::CommandResult big = RunCommand(ShellQuoted(DZ_GEN_PROGRAM) + " --root " + ShellQuoted(root_.path()) +
                                             " --days 1 --format paradox --paradox-block-kb 64");
  EXPECT_EQ(big.status, 1);
  EXPECT_NE(big.output.find("Paradox block size must be 1..32 KB"), std::string::npos) << big.output;
}

}  // namespace
}  // namespace dz
