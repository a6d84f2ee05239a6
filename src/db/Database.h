// A station database: a directory holding one SQLite file "data.sqlite", or, without it, the
// station's own Paradox tables (*.DB) read in place; reached by the alias "azs" or by its
// directory. Opened on first use, closed on request; closing also closes every dataset that
// reads through it. The library only reads: the file is opened read-only, and the Paradox tables
// are neither written, locked nor created.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "db/paradox/ParadoxModule.h"

struct sqlite3;

namespace dz {

class TDataSet;

inline constexpr std::string_view kDatabaseFileName = "data.sqlite";

// How long a statement waits for a lock that another program holds on a database before it
// fails. The station software writes continuously, so a report waits through its short write
// transactions instead of failing at once.
inline constexpr int kDefaultBusyTimeoutMs = 5000;
// The wait of connections opened from now on, in milliseconds; a negative value restores
// kDefaultBusyTimeoutMs. For tests, which need a short wait; not synchronised.
void SetDatabaseBusyTimeout(int ms);
int DatabaseBusyTimeout();

// A database found locked past the wait is not waited for again by the connections opened
// until this is called (by the dispatcher, after every report): a report that reads it from
// several sections waits once, not once per section.
void ForgetLockedDatabases();

// The directory (library form, with a trailing "\") of the station database alias "azs":
// $DEZEDAZA_ALIAS_AZS when set, else the station's setting (cnf.ini [Reports] AliasAZS) when
// given, else "C:\ZORI\DB\".
std::string StationDatabaseDirectory();
// The station's setting of the alias directory; empty for none. Not synchronised.
void SetStationDatabaseSetting(std::string directory);

// `name` as a quoted SQL identifier ("Name", with any quote doubled).
std::string QuoteIdentifier(std::string_view name);

// A table file path of the station software ("C:\ZORI\OfficeDB\Office.DB", "...\SmLog.db")
// stands for a table of the database in its directory.
struct TableFileRef {
  std::string directory;  // with a trailing "\"
  std::string table;      // without the extension
};
TableFileRef SplitTableFile(std::string_view path);

// Whether the table a table file path stands for exists in its directory's database. False,
// never an exception, when the directory, the database or the table is missing or unreadable.
bool TableFileExists(std::string_view path);

class TDatabase {
 public:
  // `aliasOrDirectory` is "azs" (any letter case) or a library directory path. Nothing is
  // opened yet.
  explicit TDatabase(std::string aliasOrDirectory);
  ~TDatabase();
  TDatabase(const TDatabase&) = delete;
  TDatabase& operator=(const TDatabase&) = delete;

  // Opens the database when it is not open: "data.sqlite" where it exists, else the Paradox
  // tables of the directory. Throws EDatabaseError naming the directory when the directory is
  // missing or holds neither, or the database file is not a database.
  void Open();
  // Closes every dataset opened through this database, then the connection. Never throws.
  void Close() noexcept;
  bool Connected() const { return connection_ != nullptr; }

  // The alias or directory given at construction.
  const std::string& DatabaseName() const { return name_; }
  // The database directory in library form, ending with "\" (for the alias, as of the last
  // connection).
  const std::string& Directory() const { return directory_; }

  // Names of the tables (CP1251), in creation order. Opens the database.
  std::vector<std::string> GetTableNames();
  // The stored name of table `name`, compared without regard to case and with a Paradox
  // extension (".db") ignored; empty when the database has no such table. Opens the database.
  std::string FindTableName(std::string_view name);
  bool HasTable(std::string_view name) { return !FindTableName(name).empty(); }

  // The open connection (opening it when needed). For the datasets of this layer.
  sqlite3* Handle();

  // "database "C:\ZORI\DB\"", for messages.
  std::string Describe() const;
  // The message of a failed SQLite call on this database: for a lock held by another program
  // past the busy timeout, a sentence naming the database and the wait (and the database is
  // remembered as locked, see ForgetLockedDatabases); otherwise SQLite's text.
  std::string FailureText(int rc) const;

  // What the stored-value check (StoredValues.h) has found sound on this connection, by key
  // ("Table" or "Table.Column"); forgotten when the connection closes.
  bool Checked(const std::string& key) const { return checked_.count(key) != 0; }
  void MarkChecked(const std::string& key) { checked_.insert(key); }

  // Datasets register while they are open so that Close() can close them first.
  void RegisterDataSet(TDataSet* dataSet);
  void UnregisterDataSet(TDataSet* dataSet) noexcept;

 private:
  void OpenParadoxTables(const std::vector<std::string>& tables);

  std::string name_;
  std::string directory_;
  sqlite3* connection_ = nullptr;
  std::vector<paradox::UnreadableTable> unreadableTables_;
  int busyTimeoutMs_ = 0;  // the wait of the open connection
  std::vector<TDataSet*> openDataSets_;
  std::set<std::string> checked_;
};

}  // namespace dz
