// Databases beside a test station: an office database and the stations' own databases, each a
// directory with its SQLite file, built from the schema like the station of TestStation.
//
//   test::TestStation tree;                       // the drive tree
//   test::CreateDatabase("C:\\ZORI\\OfficeDB\\", OfficeSchema());
//   test::ExecIn("C:\\ZORI\\OfficeDB\\", "INSERT INTO Office VALUES (1, 'Северная', '',
//   'C:\\ZORI\\OfficeDB\\AZS1\\')");
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/Schema.h"

namespace dz::test {

// Creates the database of library directory `directory` (made when missing) with every table
// of `schema` except the optional parts in `omit`; fails the test on an error.
void CreateDatabase(std::string_view directory, const std::vector<TableSchema>& schema,
                    const std::set<std::string, std::less<>>& omit = {});

// Runs SQL (UTF-8) on the database of library directory `directory`; fails the test on an error.
void ExecIn(std::string_view directory, std::string_view sql);

// Every optional part of the schema, for a database of the oldest kind.
std::set<std::string, std::less<>> AllOptionalParts();

}  // namespace dz::test
