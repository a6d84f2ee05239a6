// The tables and columns of the databases the library reads, in one place: the station
// database, a trade department's goods database and the office database. The generator
// creates databases from these definitions; tests build their fixtures from them.
//
// Some tables and columns are optional (older stations lack them) and are read only where
// present. Each optional part carries a tag; a database can be created without any of them.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

struct ColumnSchema {
  std::string_view name;
  std::string_view type;      // declared SQLite type; the layer maps it to a field type
  std::string_view optional;  // tag of the optional part it belongs to, or empty
};

struct TableSchema {
  std::string_view name;
  std::vector<ColumnSchema> columns;
  std::vector<std::string_view> primaryKey;  // empty: rows in insertion order
  std::string_view optional;                 // tag when the whole table is optional
  std::vector<std::vector<std::string_view>> indexes;
};

// Tags of the optional parts: "vdLimits", "KA", "TovarKKM", "KKM2" (InKKM2, OutKKM2),
// "Pereliv", "CarName", "CarFact" (CarVolFact, CarUdVesFact, CarTemperFact), "BasePrice",
// "VidOplat", "CheckNum", "SubVidOpl", "UdVesBegEnd" (UdVesBeg, UdVesEnd).
// A few more columns carry tags because their readers do without them, though every station
// writes them: "SiloName", "MaxVolume", "SiloCalcKg" (SiloBegCalcKg, BegCalcRevKg,
// SiloEndCalcKg, SiloEndCalcRevKg), "CheckType", "SiloVOKg" (SiloVO's Kg), "Prim". Every
// other column of a table is required: a reader that finds it missing fails (StoredValues.h).
const std::vector<std::string_view>& OptionalParts();

const std::vector<TableSchema>& StationSchema();
const std::vector<TableSchema>& GoodsSchema();
const std::vector<TableSchema>& OfficeSchema();

// The table of that name (without regard to case), or nullptr.
const TableSchema* FindTableSchema(const std::vector<TableSchema>& schema, std::string_view name);

// The table of that name among the station, goods and office schemas, or nullptr.
const TableSchema* KnownTableSchema(std::string_view name);

// Whether a table or column with optional tag `tag` is kept when `omit` is left out.
inline bool IsIncluded(std::string_view tag, const std::set<std::string, std::less<>>& omit) {
  return tag.empty() || omit.find(tag) == omit.end();
}

// The SQL (UTF-8) creating the table and its indexes without the parts tagged in `omit`;
// empty when the whole table is left out.
std::string CreateTableSql(const TableSchema& table, const std::set<std::string, std::less<>>& omit);

// The columns of the table kept when the parts in `omit` are left out.
std::vector<ColumnSchema> IncludedColumns(const TableSchema& table, const std::set<std::string, std::less<>>& omit);

}  // namespace dz
