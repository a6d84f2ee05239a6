// Paradox tables: the input is a table file (.DB); the same bytes also stand as its memo and
// blob file (.MB), so that blob pointers land on something. Every record is read field by
// field through the reader itself and, when that succeeds, through SQL over the directory: the
// whole table, a range of its first field (the bounded scan of a keyed table) and, with the
// same bytes standing as the shift log, its shift numbers and times (the reader's own check of
// stored values). Any damage must end in an EDatabaseError, never in a crash, a hang or an
// allocation past the file.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/paradox/ParadoxTable.h"
#include "runtime/Exceptions.h"

namespace {

constexpr std::string_view kDirectory = "C:\\PX\\";
constexpr std::string_view kTable = "C:\\PX\\T.DB";
constexpr std::string_view kBlobs = "C:\\PX\\T.MB";
constexpr std::string_view kShiftLog = "C:\\PX\\SmLog.DB";

// Returns the name of the table's first field.
std::string ReadDirectly() {
  dz::paradox::TParadoxTable table{std::string(kTable)};
  dz::paradox::TParadoxTable::Scan scan(table);
  const dz::paradox::Header& header = table.header();
  while (scan.Next()) {
    const std::string_view record = scan.Record();
    for (const dz::paradox::Field& field : header.fields) {
      const dz::paradox::Value value = dz::paradox::DecodeField(
          field, record.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.size)),
          header.codePage);
      if (value.kind == dz::paradox::Value::Kind::BlobRef) (void)table.ReadBlob(field, value, scan.Position());
    }
  }
  return header.fields.empty() ? std::string() : header.fields.front().name;
}

void ReadAll(dz::TQuery& query) {
  query.Open();
  for (query.First(); !query.Eof(); query.Next())
    for (int i = 0; i < query.FieldCount(); ++i) (void)query.Fields(i).AsString();
  query.Close();
}

// Each statement on its own: one that fails (a column the table lacks) leaves the next to run.
void ReadThroughSql(const std::string& firstField) {
  dz::TDatabase db{std::string(kDirectory)};
  const std::string statements[] = {
      "SELECT * FROM T",
      firstField.empty() ? std::string()
                         : "SELECT * FROM T WHERE " + dz::QuoteIdentifier(firstField) + " BETWEEN 2 AND 40",
      "SELECT SmNum, BegTime, EndTime FROM SmLog WHERE SmNum >= 3",
  };
  for (const std::string& statement : statements) {
    if (statement.empty()) continue;
    try {
      dz::TQuery query("q", db);
      query.SQL().Add(statement);
      ReadAll(query);
    } catch (const dz::Exception&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dz::fuzz::Sandbox();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dz::fuzz::WriteSandboxFile(kTable, bytes);
  dz::fuzz::WriteSandboxFile(kBlobs, bytes);
  dz::fuzz::WriteSandboxFile(kShiftLog, bytes);
  std::string firstField;
  try {
    firstField = ReadDirectly();
  } catch (const dz::Exception&) {
    // Most inputs end here; the SQL over a table that cannot be read adds nothing but time.
    return 0;
  }
  try {
    ReadThroughSql(firstField);
  } catch (const dz::Exception&) {
  }
  return 0;
}
