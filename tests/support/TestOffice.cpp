#include "support/TestOffice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/Database.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace dz::test {

void CreateDatabase(std::string_view directory, const std::vector<TableSchema>& schema,
                    const std::set<std::string, std::less<>>& omit) {
  ASSERT_TRUE(ForceDirectories(directory)) << directory;
  std::string sql;
  for (const TableSchema& table : schema) sql += CreateTableSql(table, omit);
  ExecIn(directory, sql);
}

void ExecIn(std::string_view directory, std::string_view sql) {
  const std::string file = IncludeTrailingPathDelimiter(directory) + std::string(kDatabaseFileName);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(NativePath(file).c_str(), &db), SQLITE_OK) << file;
  char* error = nullptr;
  const int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error);
  const std::string message = error != nullptr ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

std::set<std::string, std::less<>> AllOptionalParts() {
  std::set<std::string, std::less<>> omit;
  for (const std::string_view tag : OptionalParts()) omit.emplace(tag);
  return omit;
}

}  // namespace dz::test
