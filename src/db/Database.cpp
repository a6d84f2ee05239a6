#include "db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "db/DataSet.h"
#include "db/StoredValues.h"
#include "db/paradox/ParadoxModule.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

int busyTimeoutMs = kDefaultBusyTimeoutMs;
std::string stationDatabaseSetting;

// The directories of the databases found locked since the last ForgetLockedDatabases.
std::set<std::string>& LockedDatabases() {
  static std::set<std::string> directories;
  return directories;
}

bool IsLockFailure(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

void SetDatabaseBusyTimeout(int ms) { busyTimeoutMs = ms < 0 ? kDefaultBusyTimeoutMs : ms; }

int DatabaseBusyTimeout() { return busyTimeoutMs; }

void ForgetLockedDatabases() { LockedDatabases().clear(); }

std::string StationDatabaseDirectory() {
  const char* alias = std::getenv("DEZEDAZA_ALIAS_AZS");
  if (alias != nullptr && *alias != '\0') return IncludeTrailingPathDelimiter(alias);
  if (!stationDatabaseSetting.empty()) return IncludeTrailingPathDelimiter(stationDatabaseSetting);
  return "C:\\ZORI\\DB\\";
}

void SetStationDatabaseSetting(std::string directory) { stationDatabaseSetting = std::string(Trim(directory)); }

std::string QuoteIdentifier(std::string_view name) {
  std::string quoted(1, '"');
  quoted += ReplaceAll(name, "\"", "\"\"");
  quoted += '"';
  return quoted;
}

TableFileRef SplitTableFile(std::string_view path) {
  TableFileRef ref{IncludeTrailingPathDelimiter(ExtractFilePath(path)), ExtractFileName(path)};
  const std::size_t dot = ref.table.rfind('.');
  if (dot != std::string::npos) ref.table.resize(dot);
  return ref;
}

bool TableFileExists(std::string_view path) {
  const TableFileRef ref = SplitTableFile(path);
  if (ref.table.empty()) return false;
  try {
    TDatabase db(ref.directory);
    return db.HasTable(ref.table);
  } catch (const std::exception&) {
    return false;
  }
}

TDatabase::TDatabase(std::string aliasOrDirectory) : name_(std::move(aliasOrDirectory)) {
  directory_ = SameText(Trim(name_), "azs") ? StationDatabaseDirectory() : IncludeTrailingPathDelimiter(Trim(name_));
}

TDatabase::~TDatabase() { Close(); }

std::string TDatabase::Describe() const { return "database \"" + directory_ + "\""; }

std::string TDatabase::FailureText(int rc) const {
  if (IsLockFailure(rc)) {
    LockedDatabases().insert(directory_);
    if (busyTimeoutMs_ == 0 && busyTimeoutMs != 0)
      return "The " + Describe() +
             " is locked by another program; found locked before in this report, it is not "
             "waited for again";
    return "The " + Describe() + " is locked by another program; gave up after waiting " +
           std::to_string(busyTimeoutMs_) + " ms";
  }
  // A reader that must write: a hot journal left by a writer that crashed, or a WAL database
  // whose shared memory cannot be made in a directory the library may not write.
  if ((rc & 0xff) == SQLITE_READONLY)
    return "The " + Describe() +
           " needs recovery by the program that writes it (an interrupted write left it unfinished, or its "
           "directory does not let readers share its write-ahead log); this library only reads";
  if (connection_ == nullptr || sqlite3_errcode(connection_) != rc) return Utf8ToCp1251(sqlite3_errstr(rc));
  const std::string message = Utf8ToCp1251(sqlite3_errmsg(connection_));
  // A Paradox table left out for a damaged header is missing from the SQL: say why.
  constexpr std::string_view kNoTable = "no such table: ";
  if (message.starts_with(kNoTable))
    for (const paradox::UnreadableTable& table : unreadableTables_)
      if (AnsiSameText(std::string_view(message).substr(kNoTable.size()), table.table)) return table.reason;
  return message;
}

void TDatabase::Open() {
  if (connection_ != nullptr) return;
  // The alias is resolved again on every connection, so a changed DEZEDAZA_ALIAS_AZS applies
  // from the next report on.
  if (SameText(Trim(name_), "azs")) directory_ = StationDatabaseDirectory();
  if (Trim(name_).empty()) throw EDatabaseError("No database directory given");
  if (!DirectoryExists(directory_)) throw EDatabaseError("Database directory \"" + directory_ + "\" does not exist");
  const std::string file = directory_ + std::string(kDatabaseFileName);
  if (!FileExists(file)) {
    const std::vector<std::string> tables = paradox::TableFiles(directory_);
    if (tables.empty())
      throw EDatabaseError("No database file \"" + std::string(kDatabaseFileName) +
                           "\" nor Paradox tables (*.DB) in directory \"" + directory_ + "\"");
    OpenParadoxTables(tables);
    return;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(NativePath(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    throw EDatabaseError("Cannot open " + Describe() + ": " + Utf8ToCp1251(reason));
  }
  busyTimeoutMs_ = LockedDatabases().count(directory_) != 0 ? 0 : busyTimeoutMs;
  sqlite3_busy_timeout(db, busyTimeoutMs_);
  // Opening is lazy in SQLite: read the schema now so that a file that is not a database
  // fails here, with the directory in the message, rather than in the first query.
  char* error = nullptr;
  const int schemaRc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &error);
  if (schemaRc != SQLITE_OK) {
    const bool explained = IsLockFailure(schemaRc) || (schemaRc & 0xff) == SQLITE_READONLY;
    const std::string reason =
        explained ? FailureText(schemaRc)
                  : "Cannot open " + Describe() + ": " + Utf8ToCp1251(error != nullptr ? error : "unknown error");
    sqlite3_free(error);
    sqlite3_close(db);
    throw EDatabaseError(reason);
  }
  if (const int functionRc = RegisterStoredValueFunctions(db); functionRc != SQLITE_OK) {
    sqlite3_close(db);
    throw EDatabaseError("Cannot open " + Describe() + ": " + Utf8ToCp1251(sqlite3_errstr(functionRc)));
  }
  connection_ = db;
}

void TDatabase::OpenParadoxTables(const std::vector<std::string>& tables) {
  // The tables stay in their files: the connection holds nothing but their declarations.
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    throw EDatabaseError("Cannot open " + Describe() + ": " + Utf8ToCp1251(sqlite3_errstr(rc)));
  }
  try {
    unreadableTables_ = paradox::AttachTables(db, directory_, tables);
  } catch (const std::exception& e) {
    sqlite3_close(db);
    throw EDatabaseError("Cannot open " + Describe() + ": " + e.what());
  }
  if (const int functionRc = RegisterStoredValueFunctions(db); functionRc != SQLITE_OK) {
    sqlite3_close(db);
    throw EDatabaseError("Cannot open " + Describe() + ": " + Utf8ToCp1251(sqlite3_errstr(functionRc)));
  }
  connection_ = db;
}

void TDatabase::Close() noexcept {
  // Closing a dataset unregisters it, so work on a copy.
  const std::vector<TDataSet*> open = openDataSets_;
  for (TDataSet* dataSet : open) {
    try {
      dataSet->Close();
    } catch (...) {
    }
  }
  openDataSets_.clear();
  checked_.clear();
  if (connection_ != nullptr) {
    sqlite3_close_v2(connection_);
    connection_ = nullptr;
  }
  unreadableTables_.clear();
}

sqlite3* TDatabase::Handle() {
  Open();
  return connection_;
}

std::vector<std::string> TDatabase::GetTableNames() {
  sqlite3_stmt* raw = nullptr;
  const int prepared = sqlite3_prepare_v2(Handle(),
                                          "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                          "'sqlite_%' ORDER BY rowid",
                                          -1, &raw, nullptr);
  if (prepared != SQLITE_OK)
    throw EDatabaseError("Cannot list the tables of " + Describe() + ": " + FailureText(prepared));
  std::vector<std::string> names;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(raw, 0);
    if (text != nullptr) names.push_back(Utf8ToCp1251(reinterpret_cast<const char*>(text)));
  }
  sqlite3_finalize(raw);
  // A list cut short would make present tables look missing.
  if (rc != SQLITE_DONE) throw EDatabaseError("Cannot list the tables of " + Describe() + ": " + FailureText(rc));
  return names;
}

std::string TDatabase::FindTableName(std::string_view name) {
  std::string wanted(Trim(name));
  if (wanted.size() > 3 && SameText(std::string_view(wanted).substr(wanted.size() - 3), ".db"))
    wanted.resize(wanted.size() - 3);
  for (const std::string& table : GetTableNames())
    if (AnsiSameText(table, wanted)) return table;
  return {};
}

void TDatabase::RegisterDataSet(TDataSet* dataSet) {
  if (std::find(openDataSets_.begin(), openDataSets_.end(), dataSet) == openDataSets_.end())
    openDataSets_.push_back(dataSet);
}

void TDatabase::UnregisterDataSet(TDataSet* dataSet) noexcept {
  openDataSets_.erase(std::remove(openDataSets_.begin(), openDataSets_.end(), dataSet), openDataSets_.end());
}

}  // namespace dz
