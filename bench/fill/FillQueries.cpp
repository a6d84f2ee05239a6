// fill-queries: a report's query script (bench/queries) with the values of one run filled in,
// as a script for the sqlite3 shell. A statement the report reads only in part is limited to
// the rows the report reads, so the shell does the same work.
//   fill-queries DATABASE SCRIPT [NAME=VALUE...]
#include <sqlite3.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "support/QueryScript.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: fill-queries DATABASE SCRIPT [NAME=VALUE...]\n";
    return 2;
  }
  dz::test::ScriptValues values;
  for (int i = 3; i < argc; ++i) {
    const std::string pair = argv[i];
    const std::size_t equals = pair.find('=');
    if (equals == std::string::npos) {
      std::cerr << "fill-queries: not NAME=VALUE: " << pair << "\n";
      return 2;
    }
    values[pair.substr(0, equals)] = pair.substr(equals + 1);
  }
  std::ifstream file(argv[2], std::ios::binary);
  if (!file) {
    std::cerr << "fill-queries: cannot read " << argv[2] << "\n";
    return 1;
  }
  std::ostringstream script;
  script << file.rdbuf();
  sqlite3* station = nullptr;
  if (sqlite3_open_v2(argv[1], &station, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::cerr << "fill-queries: cannot open " << argv[1] << ": " << sqlite3_errmsg(station) << "\n";
    sqlite3_close(station);
    return 1;
  }
  int status = 0;
  try {
    std::string database;
    for (const dz::test::ScriptStatement& statement : dz::test::ExpandQueryScript(script.str(), values, station)) {
      if (statement.database != database) {
        database = statement.database;
        std::cout << ".open '" << (database.empty() ? std::string(argv[1]) : database) << "'\n";
      }
      if (statement.rows >= 0)
        std::cout << "SELECT * FROM (\n" << statement.sql << "\n) LIMIT " << statement.rows << ";\n";
      else
        std::cout << statement.sql << ";\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "fill-queries: " << argv[2] << ": " << e.what() << "\n";
    status = 1;
  }
  sqlite3_close(station);
  return status;
}
