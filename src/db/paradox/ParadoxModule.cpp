#include "db/paradox/ParadoxModule.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "db/Database.h"
#include "db/FieldTypes.h"
#include "db/IsoDateTime.h"
#include "db/paradox/ParadoxAttached.h"
#include "db/paradox/ParadoxColumns.h"
#include "db/paradox/ParadoxConditions.h"
#include "db/paradox/ParadoxTable.h"
#include "db/paradox/ParadoxValueCheck.h"
#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz::paradox {
namespace {

constexpr const char* kModuleName = "paradox";

// Keys that compare as their stored bytes do (numbers, dates, times, Booleans): the chain of a
// keyed table is in that order. Text keys follow the table's sort order, not SQLite's.
bool SortsAsStored(FieldCode code) {
  switch (code) {
    case FieldCode::Date:
    case FieldCode::Short:
    case FieldCode::Long:
    case FieldCode::Currency:
    case FieldCode::Number:
    case FieldCode::Logical:
    case FieldCode::Time:
    case FieldCode::Timestamp:
    case FieldCode::AutoIncrement:
      return true;
    default:
      return false;
  }
}

struct Vtab : sqlite3_vtab {
  std::unique_ptr<TParadoxTable> table;
  std::vector<TFieldType> types;
  KeptVerdicts verdicts;
};

struct Cursor : sqlite3_vtab_cursor {
  std::optional<TParadoxTable::Scan> scan;
  std::vector<Condition> conditions;
  // The records come in the order of the first field, which a condition bounds: the scan passes
  // over whole blocks below the bound and stops above it.
  bool keyOrdered = false;
  bool eof = true;

  // Moves to the next record that may satisfy the conditions.
  void Advance(const Header& header) {
    while (true) {
      eof = !scan->Next();
      if (eof) return;
      if (keyOrdered) {
        if (scan->FirstOfBlock() && PlaceOfKey(conditions, header, scan->LastOfBlock()) == KeyPlace::Below) {
          scan->SkipBlock();
          continue;
        }
        if (PlaceOfKey(conditions, header, scan->Record()) == KeyPlace::Above) {
          // What the scan read must still be of one version of the table.
          scan->CheckUnchanged();
          eof = true;
          return;
        }
      }
      if (MayMatch(conditions, header, scan->Record())) return;
    }
  }
};

Vtab& TableOf(sqlite3_vtab_cursor* cursor) { return *static_cast<Vtab*>(cursor->pVtab); }

// An error message for SQLite, which frees it.
char* ErrorText(std::string_view cp1251) {
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  auto* text = static_cast<char*>(sqlite3_malloc(static_cast<int>(utf8.size() + 1)));
  if (text != nullptr) std::memcpy(text, utf8.c_str(), utf8.size() + 1);
  return text;
}

int Fail(sqlite3_vtab* vtab, const std::exception& e) {
  sqlite3_free(vtab->zErrMsg);
  vtab->zErrMsg = ErrorText(e.what());
  return SQLITE_ERROR;
}

void ResultText(sqlite3_context* context, std::string_view cp1251) {
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  sqlite3_result_text(context, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// argv: module name, database name, table name, the table file's path.
int Connect(sqlite3* db, void*, int argc, const char* const* argv, sqlite3_vtab** out, char** error) {
  *out = nullptr;
  if (argc < 4) {
    *error = ErrorText("The Paradox module needs the table file");
    return SQLITE_ERROR;
  }
  auto vtab = std::make_unique<Vtab>();
  std::memset(static_cast<sqlite3_vtab*>(vtab.get()), 0, sizeof(sqlite3_vtab));
  try {
    std::string path = Utf8ToCp1251(argv[3]);
    if (path.size() >= 2 && path.front() == '\'' && path.back() == '\'')
      path = ReplaceAll(path.substr(1, path.size() - 2), "''", "'");
    vtab->table = std::make_unique<TParadoxTable>(path);
  } catch (const std::exception& e) {
    *error = ErrorText(e.what());
    return SQLITE_ERROR;
  }
  const Header& header = vtab->table->header();
  const std::string name = Utf8ToCp1251(argv[2]);
  const std::vector<std::string> declarations = ColumnDeclarations(header, name);
  std::string create = "CREATE TABLE x(";
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    vtab->types.push_back(FieldTypeOfDeclaration(declarations[i]));
    if (i > 0) create += ", ";
    create += QuoteIdentifier(header.fields[i].name);
    create += ' ';
    create += declarations[i];
  }
  if (header.fileType == 0 && header.keyFields > 0) {
    create += ", PRIMARY KEY(";
    for (int i = 0; i < header.keyFields; ++i)
      create += (i ? ", " : "") + QuoteIdentifier(header.fields[static_cast<std::size_t>(i)].name);
    create += ")";
  }
  create += ")";
  const int rc = sqlite3_declare_vtab(db, Cp1251ToUtf8(create).c_str());
  if (rc != SQLITE_OK) {
    *error = ErrorText("Cannot declare the columns of Paradox table \"" + vtab->table->Path() + "\"");
    return rc;
  }
  RegisterAttachedTable(db, name, *vtab->table, vtab->types, vtab->verdicts);
  *out = vtab.release();
  return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* base) {
  auto* vtab = static_cast<Vtab*>(base);
  UnregisterAttachedTable(*vtab->table);
  delete vtab;
  return SQLITE_OK;
}

// Whether the scan may test column `index` itself: the column must reach SQL as the field's
// own kind of value (numbers as numbers, Alpha text as text).
bool ScanTestsColumn(const Vtab& vtab, int index) {
  const FieldCode code = vtab.table->header().fields[static_cast<std::size_t>(index)].code;
  const bool text = vtab.types[static_cast<std::size_t>(index)] == TFieldType::ftString;
  return code == FieldCode::Alpha ? text : !text;
}

// The plan handed from BestIndex to Filter: for each argument, "<field> <comparison>;".
std::string PlanText(const std::vector<std::pair<int, Comparison>>& plan) {
  std::string text;
  for (const auto& [field, comparison] : plan)
    text += std::to_string(field) + " " + std::to_string(static_cast<int>(comparison)) + ";";
  return text;
}

std::vector<std::pair<int, Comparison>> ParsePlan(const char* text) {
  std::vector<std::pair<int, Comparison>> plan;
  for (const char* p = text; p != nullptr && *p != '\0';) {
    char* end = nullptr;
    const long field = std::strtol(p, &end, 10);
    const long comparison = std::strtol(end, &end, 10);
    plan.emplace_back(static_cast<int>(field), static_cast<Comparison>(comparison));
    p = *end == ';' ? end + 1 : end;
  }
  return plan;
}

int BestIndex(sqlite3_vtab* base, sqlite3_index_info* info) {
  const Vtab& vtab = *static_cast<Vtab*>(base);
  const Header& header = vtab.table->header();
  // Conditions the scan tests itself; SQLite still checks them (omit stays 0).
  std::vector<std::pair<int, Comparison>> plan;
  for (int i = 0; i < info->nConstraint; ++i) {
    const auto& constraint = info->aConstraint[i];
    if (!constraint.usable || constraint.iColumn < 0 || !ScanTestsColumn(vtab, constraint.iColumn)) continue;
    // Text is tested byte for byte: a comparison under another collation is SQLite's alone.
    const char* collation = sqlite3_vtab_collation(info, i);
    if (collation != nullptr && !SameText(collation, "BINARY")) continue;
    const std::optional<Comparison> comparison =
        TestableComparison(header.fields[static_cast<std::size_t>(constraint.iColumn)].code, constraint.op);
    if (!comparison) continue;
    plan.emplace_back(constraint.iColumn, *comparison);
    info->aConstraintUsage[i].argvIndex = static_cast<int>(plan.size());
  }
  const double rows = static_cast<double>(header.recordCount) + 1;
  info->estimatedCost = plan.empty() ? rows : rows / 2;
  info->estimatedRows = static_cast<sqlite3_int64>(plan.empty() ? rows : rows / 10 + 1);
  if (!plan.empty()) {
    const std::string text = PlanText(plan);
    auto* copy = static_cast<char*>(sqlite3_malloc(static_cast<int>(text.size() + 1)));
    if (copy == nullptr) return SQLITE_NOMEM;
    std::memcpy(copy, text.c_str(), text.size() + 1);
    info->idxStr = copy;
    info->needToFreeIdxStr = 1;
  }
  // A keyed table's chain is in key order: an ascending ORDER BY on a prefix of a key that
  // sorts as stored needs no sorting.
  if (header.fileType == 0 && info->nOrderBy > 0 && info->nOrderBy <= header.keyFields) {
    bool consumed = true;
    for (int i = 0; i < info->nOrderBy && consumed; ++i) {
      const auto& term = info->aOrderBy[i];
      consumed = term.iColumn == i && !term.desc && SortsAsStored(header.fields[static_cast<std::size_t>(i)].code);
    }
    info->orderByConsumed = consumed ? 1 : 0;
  }
  return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
  *out = new Cursor();
  return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cursor) {
  delete static_cast<Cursor*>(cursor);
  return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* base, int, const char* plan, int argc, sqlite3_value** argv) {
  auto& cursor = *static_cast<Cursor*>(base);
  try {
    const Header& header = TableOf(base).table->header();
    cursor.conditions.clear();
    const auto steps = ParsePlan(plan);
    for (std::size_t i = 0; i < steps.size() && static_cast<int>(i) < argc; ++i) {
      const auto& [field, comparison] = steps[i];
      if (auto condition = MakeCondition(header.fields[static_cast<std::size_t>(field)], field, comparison, argv[i]))
        cursor.conditions.push_back(std::move(*condition));
    }
    cursor.keyOrdered = header.fileType == 0 && header.keyFields > 0 && SortsAsStored(header.fields.front().code) &&
                        std::any_of(cursor.conditions.begin(), cursor.conditions.end(),
                                    [](const Condition& condition) { return condition.field == 0; });
    cursor.scan.reset();
    cursor.scan.emplace(*TableOf(base).table);
    cursor.Advance(header);
    return SQLITE_OK;
  } catch (const std::exception& e) {
    cursor.eof = true;
    return Fail(base->pVtab, e);
  }
}

int Next(sqlite3_vtab_cursor* base) {
  auto& cursor = *static_cast<Cursor*>(base);
  try {
    cursor.Advance(TableOf(base).table->header());
    return SQLITE_OK;
  } catch (const std::exception& e) {
    cursor.eof = true;
    return Fail(base->pVtab, e);
  }
}

int Eof(sqlite3_vtab_cursor* base) { return static_cast<Cursor*>(base)->eof ? 1 : 0; }

int Column(sqlite3_vtab_cursor* base, sqlite3_context* context, int index) {
  auto& cursor = *static_cast<Cursor*>(base);
  Vtab& vtab = TableOf(base);
  const Field& field = vtab.table->header().fields[static_cast<std::size_t>(index)];
  try {
    const Value value = SqlValue(*vtab.table, field, vtab.types[static_cast<std::size_t>(index)], cursor.scan->Record(),
                                 cursor.scan->Position());
    switch (value.kind) {
      case Value::Kind::Null:
      case Value::Kind::BlobRef:
        sqlite3_result_null(context);
        break;
      case Value::Kind::Integer:
      case Value::Kind::Boolean:
        sqlite3_result_int64(context, value.integer);
        break;
      case Value::Kind::Float:
        sqlite3_result_double(context, value.real);
        break;
      case Value::Kind::Text:
        ResultText(context, value.text);
        break;
      case Value::Kind::DateTime: {
        const std::string iso = DateTimeToIso(value.real);
        sqlite3_result_text(context, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
        break;
      }
      case Value::Kind::Blob:
        sqlite3_result_blob(context, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
        break;
    }
    return SQLITE_OK;
  } catch (const std::exception& e) {
    const std::string message = "Paradox table \"" + vtab.table->Path() + "\", field \"" + field.name + "\", record " +
                                std::to_string(cursor.scan->Position()) + ": " + e.what();
    const std::string utf8 = Cp1251ToUtf8(message);
    sqlite3_result_error(context, utf8.c_str(), static_cast<int>(utf8.size()));
    return SQLITE_ERROR;
  }
}

int Rowid(sqlite3_vtab_cursor* base, sqlite3_int64* rowid) {
  *rowid = static_cast<Cursor*>(base)->scan->Position();
  return SQLITE_OK;
}

sqlite3_module MakeModule() {
  sqlite3_module module;
  std::memset(&module, 0, sizeof module);
  module.iVersion = 1;
  module.xCreate = Connect;
  module.xConnect = Connect;
  module.xBestIndex = BestIndex;
  module.xDisconnect = Disconnect;
  module.xDestroy = Disconnect;
  module.xOpen = Open;
  module.xClose = Close;
  module.xFilter = Filter;
  module.xNext = Next;
  module.xEof = Eof;
  module.xColumn = Column;
  module.xRowid = Rowid;
  return module;
}

const sqlite3_module kModule = MakeModule();

bool IsTableFile(std::string_view name) { return name.size() > 3 && SameText(name.substr(name.size() - 3), ".db"); }

std::string QuoteLiteral(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += ReplaceAll(text, "'", "''");
  quoted += '\'';
  return quoted;
}

}  // namespace

std::vector<std::string> TableFiles(std::string_view directory) {
  std::vector<std::string> files;
  for (std::string& name : ListDirectory(directory))
    if (IsTableFile(name) && FileExists(std::string(directory) + name)) files.push_back(std::move(name));
  return files;
}

std::vector<UnreadableTable> AttachTables(sqlite3* db, const std::string& directory,
                                          const std::vector<std::string>& files) {
  if (const int rc = sqlite3_create_module_v2(db, kModuleName, &kModule, nullptr, nullptr); rc != SQLITE_OK)
    throw EDatabaseError(std::string("Cannot register the Paradox reader: ") + sqlite3_errstr(rc));
  std::vector<std::string> attached;
  std::vector<UnreadableTable> unreadable;
  for (const std::string& file : files) {
    const std::string table = file.substr(0, file.size() - 3);
    // Two files differing only in letter case are one table on the station's system.
    bool seen = false;
    for (const std::string& other : attached) seen = seen || AnsiSameText(other, table);
    if (seen) continue;
    std::string sql = "CREATE VIRTUAL TABLE ";
    sql += QuoteIdentifier(table);
    sql += " USING ";
    sql += kModuleName;
    sql += '(';
    sql += QuoteLiteral(directory + file);
    sql += ')';
    char* error = nullptr;
    const int rc = sqlite3_exec(db, Cp1251ToUtf8(sql).c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
      unreadable.push_back({table, error != nullptr ? Utf8ToCp1251(error) : Utf8ToCp1251(sqlite3_errstr(rc))});
    sqlite3_free(error);
    attached.push_back(table);
  }
  return unreadable;
}

}  // namespace dz::paradox
