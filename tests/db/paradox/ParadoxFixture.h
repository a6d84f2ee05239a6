// Paradox tables for the reader's tests: a station directory "C:\ZORI\DB\" on a private drive
// tree, table files written there by pxlib, and the cells a query gives back, spelled out.
#pragma once

#include <string>
#include <vector>

#include "db/DbFixture.h"
#include "support/PxlibWriter.h"

namespace dz::testing {

class ParadoxFixture : public DbFixture {
 protected:
  void SetUp() override;

  // The native path of a file of the station directory.
  std::string StationFile(const std::string& name) const;
  void WriteTable(const std::string& file, const std::vector<test::PxField>& fields,
                  const std::vector<std::vector<test::PxValue>>& rows, const test::PxOptions& options = {}) const;

  // Every row of `sql` on the station database, each cell as "NULL", "i:<integer>",
  // "f:<double, 17 digits>", "t:<text as UTF-8>" or "b:<hex bytes>", cells joined by " | ".
  static std::vector<std::string> Rows(const std::string& sql) { return RowsIn("azs", sql); }
  // The same on the database of another directory (library path).
  static std::vector<std::string> RowsIn(const std::string& database, const std::string& sql);
  // The message of the error that running `sql` raises, or "no error".
  static std::string Error(const std::string& sql);
};

}  // namespace dz::testing
