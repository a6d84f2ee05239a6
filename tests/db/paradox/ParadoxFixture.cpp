#include "db/paradox/ParadoxFixture.h"

#include <cstdio>
#include <filesystem>

#include "db/Database.h"
#include "db/Query.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz::testing {
namespace {

std::string Spell(const CellView& cell) {
  char buffer[64];
  switch (cell.kind) {
    case CellKind::Null:
      return "NULL";
    case CellKind::Integer:
      return "i:" + std::to_string(cell.integer);
    case CellKind::Float:
      std::snprintf(buffer, sizeof buffer, "f:%.17g", cell.real);
      return buffer;
    case CellKind::Text:
      return "t:" + (cell.utf8 ? std::string(cell.text) : Cp1251ToUtf8(cell.text));
    case CellKind::Blob: {
      std::string hex = "b:";
      for (const char c : cell.text) {
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(c));
        hex += buffer;
      }
      return hex;
    }
    case CellKind::DateTime:
      std::snprintf(buffer, sizeof buffer, "d:%.17g", cell.real);
      return buffer;
  }
  return "?";
}

}  // namespace

void ParadoxFixture::SetUp() {
  DbFixture::SetUp();
  std::filesystem::create_directories(OnDriveC("ZORI/DB"));
}

std::string ParadoxFixture::StationFile(const std::string& name) const { return OnDriveC("ZORI/DB/" + name).string(); }

void ParadoxFixture::WriteTable(const std::string& file, const std::vector<test::PxField>& fields,
                                const std::vector<std::vector<test::PxValue>>& rows,
                                const test::PxOptions& options) const {
  test::WritePxTable(StationFile(file), fields, rows, options);
}

std::vector<std::string> ParadoxFixture::RowsIn(const std::string& database, const std::string& sql) {
  TDatabase db(database);
  TQuery query("q", db);
  query.SQL().Add(Utf8ToCp1251(sql));
  query.Open();
  std::vector<std::string> rows;
  for (query.First(); !query.Eof(); query.Next()) {
    std::string row;
    for (int i = 0; i < query.FieldCount(); ++i) row += (i ? " | " : "") + Spell(query.CellAt(i));
    rows.push_back(row);
  }
  return rows;
}

std::string ParadoxFixture::Error(const std::string& sql) {
  try {
    Rows(sql);
  } catch (const Exception& e) {
    return Cp1251ToUtf8(e.Message());
  }
  return "no error";
}

}  // namespace dz::testing
