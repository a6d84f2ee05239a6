// SQLite on Windows: the station installs the official sqlite3.dll beside the report library,
// and the library loads it on the first database call, through the platform's library loading,
// rather than linking an import library. Each SQLite function the database layer calls is
// defined here and forwards to the DLL's own; when the DLL is missing, the call fails with an
// EDatabaseError that names it, and the report shows that message.
#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <string>

#include "platform/DynamicLibrary.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

constexpr const char* kSqliteDll = "sqlite3.dll";

// One line per function: the table is kept as written.
// clang-format off
#define DZ_SQLITE_FUNCTIONS(X) \
  X(sqlite3_bind_blob) \
  X(sqlite3_bind_double) \
  X(sqlite3_bind_int) \
  X(sqlite3_bind_int64) \
  X(sqlite3_bind_null) \
  X(sqlite3_bind_parameter_count) \
  X(sqlite3_bind_parameter_name) \
  X(sqlite3_bind_text) \
  X(sqlite3_busy_timeout) \
  X(sqlite3_close) \
  X(sqlite3_close_v2) \
  X(sqlite3_column_blob) \
  X(sqlite3_column_bytes) \
  X(sqlite3_column_count) \
  X(sqlite3_column_decltype) \
  X(sqlite3_column_double) \
  X(sqlite3_column_int) \
  X(sqlite3_column_int64) \
  X(sqlite3_column_name) \
  X(sqlite3_column_text) \
  X(sqlite3_column_type) \
  X(sqlite3_column_value) \
  X(sqlite3_create_function_v2) \
  X(sqlite3_create_module_v2) \
  X(sqlite3_db_handle) \
  X(sqlite3_declare_vtab) \
  X(sqlite3_errcode) \
  X(sqlite3_errmsg) \
  X(sqlite3_errstr) \
  X(sqlite3_exec) \
  X(sqlite3_expanded_sql) \
  X(sqlite3_finalize) \
  X(sqlite3_free) \
  X(sqlite3_malloc) \
  X(sqlite3_open_v2) \
  X(sqlite3_prepare_v2) \
  X(sqlite3_reset) \
  X(sqlite3_result_blob) \
  X(sqlite3_result_double) \
  X(sqlite3_result_error) \
  X(sqlite3_result_int) \
  X(sqlite3_result_int64) \
  X(sqlite3_result_null) \
  X(sqlite3_result_text) \
  X(sqlite3_set_authorizer) \
  X(sqlite3_sql) \
  X(sqlite3_step) \
  X(sqlite3_stmt_readonly) \
  X(sqlite3_value_blob) \
  X(sqlite3_value_bytes) \
  X(sqlite3_value_double) \
  X(sqlite3_value_int64) \
  X(sqlite3_value_text) \
  X(sqlite3_value_type) \
  X(sqlite3_vtab_collation)
// clang-format on

// The DLL and the addresses of its functions, resolved all at once.
struct SqliteImports {
  std::unique_ptr<DynamicLibrary> library;
#define DZ_DECLARE_IMPORT(name) decltype(&::name) name = nullptr;
  DZ_SQLITE_FUNCTIONS(DZ_DECLARE_IMPORT)
#undef DZ_DECLARE_IMPORT
};

SqliteImports LoadImports() {
  SqliteImports imports;
  imports.library = DynamicLibrary::Load(kSqliteDll);
  if (imports.library == nullptr)
    throw EDatabaseError(std::string("Cannot load ") + kSqliteDll +
                         ": the SQLite library must be installed beside the report library");
#define DZ_RESOLVE_IMPORT(name)                                                       \
  imports.name = reinterpret_cast<decltype(&::name)>(imports.library->Symbol(#name)); \
  if (imports.name == nullptr)                                                        \
    throw EDatabaseError(std::string(kSqliteDll) + " (" + imports.library->path() + ") does not export " #name);
  DZ_SQLITE_FUNCTIONS(DZ_RESOLVE_IMPORT)
#undef DZ_RESOLVE_IMPORT
  return imports;
}

// The imports, loaded by the first call that needs them. A failed load is tried again by the
// next call, so a DLL installed while the host runs is found by the next report.
const SqliteImports& Sqlite() {
  static std::mutex mutex;
  static std::unique_ptr<SqliteImports> loaded;
  std::lock_guard<std::mutex> guard(mutex);
  if (loaded == nullptr) loaded = std::make_unique<SqliteImports>(LoadImports());
  return *loaded;
}

}  // namespace
}  // namespace dz

#define DZ_FORWARD(result, name, parameters, arguments) \
  result name parameters { return dz::Sqlite().name arguments; }

extern "C" {

DZ_FORWARD(int, sqlite3_bind_blob, (sqlite3_stmt * s, int i, const void* v, int n, void (*d)(void*)), (s, i, v, n, d))
DZ_FORWARD(int, sqlite3_bind_double, (sqlite3_stmt * s, int i, double v), (s, i, v))
DZ_FORWARD(int, sqlite3_bind_int, (sqlite3_stmt * s, int i, int v), (s, i, v))
DZ_FORWARD(int, sqlite3_bind_int64, (sqlite3_stmt * s, int i, sqlite3_int64 v), (s, i, v))
DZ_FORWARD(int, sqlite3_bind_null, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(int, sqlite3_bind_parameter_count, (sqlite3_stmt * s), (s))
DZ_FORWARD(const char*, sqlite3_bind_parameter_name, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(int, sqlite3_bind_text, (sqlite3_stmt * s, int i, const char* v, int n, void (*d)(void*)), (s, i, v, n, d))
DZ_FORWARD(int, sqlite3_busy_timeout, (sqlite3 * db, int ms), (db, ms))
DZ_FORWARD(int, sqlite3_close, (sqlite3 * db), (db))
DZ_FORWARD(int, sqlite3_close_v2, (sqlite3 * db), (db))
DZ_FORWARD(const void*, sqlite3_column_blob, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(int, sqlite3_column_bytes, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(int, sqlite3_column_count, (sqlite3_stmt * s), (s))
DZ_FORWARD(const char*, sqlite3_column_decltype, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(double, sqlite3_column_double, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(int, sqlite3_column_int, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(sqlite3_int64, sqlite3_column_int64, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(const char*, sqlite3_column_name, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(const unsigned char*, sqlite3_column_text, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(int, sqlite3_column_type, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(sqlite3_value*, sqlite3_column_value, (sqlite3_stmt * s, int i), (s, i))
DZ_FORWARD(int, sqlite3_create_function_v2,
           (sqlite3 * db, const char* name, int n, int encoding, void* data,
            void (*function)(sqlite3_context*, int, sqlite3_value**),
            void (*step)(sqlite3_context*, int, sqlite3_value**), void (*final)(sqlite3_context*),
            void (*destroy)(void*)),
           (db, name, n, encoding, data, function, step, final, destroy))
DZ_FORWARD(int, sqlite3_create_module_v2,
           (sqlite3 * db, const char* name, const sqlite3_module* module, void* data, void (*destroy)(void*)),
           (db, name, module, data, destroy))
DZ_FORWARD(sqlite3*, sqlite3_db_handle, (sqlite3_stmt * s), (s))
DZ_FORWARD(int, sqlite3_declare_vtab, (sqlite3 * db, const char* sql), (db, sql))
DZ_FORWARD(int, sqlite3_errcode, (sqlite3 * db), (db))
DZ_FORWARD(const char*, sqlite3_errmsg, (sqlite3 * db), (db))
DZ_FORWARD(const char*, sqlite3_errstr, (int rc), (rc))
DZ_FORWARD(int, sqlite3_exec,
           (sqlite3 * db, const char* sql, int (*callback)(void*, int, char**, char**), void* arg, char** error),
           (db, sql, callback, arg, error))
DZ_FORWARD(char*, sqlite3_expanded_sql, (sqlite3_stmt * s), (s))
DZ_FORWARD(int, sqlite3_finalize, (sqlite3_stmt * s), (s))
DZ_FORWARD(int, sqlite3_prepare_v2, (sqlite3 * db, const char* sql, int n, sqlite3_stmt** s, const char** tail),
           (db, sql, n, s, tail))
DZ_FORWARD(void*, sqlite3_malloc, (int n), (n))
DZ_FORWARD(int, sqlite3_reset, (sqlite3_stmt * s), (s))
DZ_FORWARD(void, sqlite3_result_blob, (sqlite3_context * c, const void* v, int n, void (*d)(void*)), (c, v, n, d))
DZ_FORWARD(void, sqlite3_result_double, (sqlite3_context * c, double v), (c, v))
DZ_FORWARD(void, sqlite3_result_error, (sqlite3_context * c, const char* v, int n), (c, v, n))
DZ_FORWARD(void, sqlite3_result_int, (sqlite3_context * c, int v), (c, v))
DZ_FORWARD(void, sqlite3_result_int64, (sqlite3_context * c, sqlite3_int64 v), (c, v))
DZ_FORWARD(void, sqlite3_result_null, (sqlite3_context * c), (c))
DZ_FORWARD(void, sqlite3_result_text, (sqlite3_context * c, const char* v, int n, void (*d)(void*)), (c, v, n, d))
DZ_FORWARD(int, sqlite3_set_authorizer,
           (sqlite3 * db, int (*authorizer)(void*, int, const char*, const char*, const char*, const char*),
            void* data),
           (db, authorizer, data))
DZ_FORWARD(const char*, sqlite3_sql, (sqlite3_stmt * s), (s))
DZ_FORWARD(int, sqlite3_step, (sqlite3_stmt * s), (s))
DZ_FORWARD(int, sqlite3_stmt_readonly, (sqlite3_stmt * s), (s))
DZ_FORWARD(const void*, sqlite3_value_blob, (sqlite3_value * v), (v))
DZ_FORWARD(int, sqlite3_value_bytes, (sqlite3_value * v), (v))
DZ_FORWARD(double, sqlite3_value_double, (sqlite3_value * v), (v))
DZ_FORWARD(sqlite3_int64, sqlite3_value_int64, (sqlite3_value * v), (v))
DZ_FORWARD(const unsigned char*, sqlite3_value_text, (sqlite3_value * v), (v))
DZ_FORWARD(int, sqlite3_value_type, (sqlite3_value * v), (v))
DZ_FORWARD(const char*, sqlite3_vtab_collation, (sqlite3_index_info * info, int i), (info, i))

// Freeing nothing needs no DLL (the error paths free what may never have been allocated).
void sqlite3_free(void* block) {
  if (block != nullptr) dz::Sqlite().sqlite3_free(block);
}

// The library's native paths are in the ANSI code page (CP1251); SQLite takes UTF-8 names.
int sqlite3_open_v2(const char* filename, sqlite3** db, int flags, const char* vfs) {
  const std::string utf8 = dz::Cp1251ToUtf8(filename != nullptr ? filename : "");
  return dz::Sqlite().sqlite3_open_v2(utf8.c_str(), db, flags, vfs);
}

}  // extern "C"
