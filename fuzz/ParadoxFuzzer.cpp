// Paradox tables: the input is a table file (.DB); the same bytes also stand as its memo and
// blob file (.MB), so that blob pointers land on something. Every record is read field by
// field through the reader itself and, when that succeeds, through SQL over the directory. Any
// damage
// must end in an EDatabaseError, never in a crash, a hang or an allocation past the file.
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

void ReadDirectly() {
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
}

void ReadThroughSql() {
  dz::TDatabase db{std::string(kDirectory)};
  dz::TQuery query("q", db);
  query.SQL().Add("SELECT * FROM T");
  query.Open();
  for (query.First(); !query.Eof(); query.Next())
    for (int i = 0; i < query.FieldCount(); ++i) (void)query.Fields(i).AsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dz::fuzz::Sandbox();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dz::fuzz::WriteSandboxFile(kTable, bytes);
  dz::fuzz::WriteSandboxFile(kBlobs, bytes);
  try {
    ReadDirectly();
  } catch (const dz::Exception&) {
    // Most inputs end here; the SQL over a table that cannot be read adds nothing but time.
    return 0;
  }
  try {
    ReadThroughSql();
  } catch (const dz::Exception&) {
  }
  return 0;
}
