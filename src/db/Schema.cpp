#include "db/Schema.h"

#include "runtime/StrUtils.h"

namespace dz {

const std::vector<std::string_view>& OptionalParts() {
  static const std::vector<std::string_view> parts = {"vdLimits", "KA",       "TovarKKM",  "KKM2",
                                                      "Pereliv",  "CarName",  "CarFact",   "BasePrice",
                                                      "VidOplat", "CheckNum", "SubVidOpl", "UdVesBegEnd"};
  return parts;
}

const std::vector<TableSchema>& StationSchema() {
  static const std::vector<TableSchema> schema = {
      {"SmLog",
       {{"SmNum", "INTEGER", ""},
        {"BegTime", "DATETIME", ""},
        {"EndTime", "DATETIME", ""},
        {"Operator", "VARCHAR(30)", ""},
        {"Operator2", "VARCHAR(30)", ""},
        {"Operator3", "VARCHAR(30)", ""},
        {"InKKM", "CURRENCY", ""},
        {"OutKKM", "CURRENCY", ""},
        {"SummaTovary", "CURRENCY", ""},
        {"InKKM2", "REAL", "KKM2"},
        {"OutKKM2", "REAL", "KKM2"},
        {"TovarKKM", "BOOLEAN", "TovarKKM"}},
       {"SmNum"},
       "",
       {{"BegTime"}}},
      {"SmTrk",
       {{"SmNum", "INTEGER", ""},
        {"TrkIndex", "SMALLINT", ""},
        {"Pistolet", "INTEGER", ""},
        {"GSMName", "VARCHAR(20)", ""},
        {"TrkNum", "VARCHAR(4)", ""},
        {"GSMPrice", "CURRENCY", ""},
        {"TrkBeg", "REAL", ""},
        {"TrkEnd", "REAL", ""},
        {"TrkSmena", "REAL", ""},
        {"TrkSmenaM", "REAL", ""},
        {"TrkSmenaCor", "REAL", ""},
        {"BegElCounter", "REAL", ""},
        {"EndElCounter", "REAL", ""},
        {"ElCounter", "REAL", ""},
        {"Pereliv", "REAL", "Pereliv"},
        {"SiloNum", "INTEGER", ""},
        {"UdVes", "REAL", ""}},
       {"SmNum", "TrkIndex", "Pistolet"},
       "",
       {}},
      {"SmSilo",
       {{"SmNum", "INTEGER", ""},
        {"SiloNum", "INTEGER", ""},
        {"SiloName", "VARCHAR(15)", "SiloName"},
        {"GsmName", "VARCHAR(20)", ""},
        {"MaxVolume", "REAL", "MaxVolume"},
        {"GsmPrice", "REAL", ""},
        {"SiloBeg", "REAL", ""},
        {"SiloBegL", "REAL", ""},
        {"SiloBeg20L", "REAL", ""},
        {"SiloBegCalcL", "REAL", ""},
        {"SiloBegCalcKg", "REAL", "SiloCalcKg"},
        {"SiloBegCalc20L", "REAL", ""},
        {"SiloBegCalcRev", "REAL", ""},
        {"BegCalcRevKg", "REAL", "SiloCalcKg"},
        {"SiloEnd", "REAL", ""},
        {"SiloEndL", "REAL", ""},
        {"SiloEndCalc", "REAL", ""},
        {"SiloEndCalcL", "REAL", ""},
        {"SiloEndCalcKg", "REAL", "SiloCalcKg"},
        {"SiloEndCalc20L", "REAL", ""},
        {"SiloEndCalcRev", "REAL", ""},
        {"SiloEndCalcRevL", "REAL", ""},
        {"SiloEndCalcRevKg", "REAL", "SiloCalcKg"},
        {"SiloPrx", "REAL", ""},
        {"SiloPrx20", "REAL", ""},
        {"SiloPrxRev", "REAL", ""},
        {"SiloPrKg", "REAL", ""},
        {"PrxFact", "REAL", ""},
        {"PrxFactKg", "REAL", ""},
        {"SiloRashL", "REAL", ""},
        {"SiloRashKg", "REAL", ""},
        {"SiloRash20L", "REAL", ""},
        {"SiloRashFact", "REAL", ""},
        {"SiloRashFactKg", "REAL", ""},
        {"SiloDebit20", "REAL", ""},
        {"SiloTemper", "REAL", ""},
        {"SiloWasser", "REAL", ""},
        {"UdVes", "REAL", ""},
        {"UdVesBeg", "REAL", "UdVesBegEnd"},
        {"UdVesEnd", "REAL", "UdVesBegEnd"},
        {"SiloRsxRev", "REAL", ""},
        {"SiloRsxRevR", "REAL", ""}},
       {"SmNum", "SiloNum"},
       "",
       {}},
      {"SiloVO",
       {{"SmNum", "INTEGER", ""},
        {"SiloNum", "INTEGER", ""},
        {"VidOpl", "INTEGER", ""},
        {"CheckType", "INTEGER", "CheckType"},
        {"GsmName", "VARCHAR(20)", ""},
        {"GsmPrice", "REAL", ""},
        {"Litre", "REAL", ""},
        {"Kg", "REAL", "SiloVOKg"},
        {"Summa", "REAL", ""},
        {"SiloRsxRev", "REAL", ""},
        {"SiloRsxRevR", "REAL", ""},
        {"UdVes", "REAL", ""}},
       {"SmNum", "SiloNum", "VidOpl"},
       "",
       {}},
      {"Prx",
       {{"OpNum", "INTEGER", ""},
        {"SmNum", "INTEGER", ""},
        {"BegTime", "DATETIME", ""},
        {"EndTime", "DATETIME", ""},
        {"Operator", "VARCHAR(30)", ""},
        {"SiloName", "VARCHAR(15)", ""},
        {"GSMName", "VARCHAR(20)", ""},
        {"CarName", "VARCHAR(20)", "CarName"},
        {"Prim", "VARCHAR(60)", "Prim"},
        {"Prihod", "BOOLEAN", ""},
        {"CarVolTtn", "REAL", ""},
        {"CarVolFact", "REAL", "CarFact"},
        {"CarUdVesFact", "REAL", "CarFact"},
        {"CarTemperFact", "REAL", "CarFact"},
        {"Fact1", "REAL", ""},
        {"FactPlotn", "REAL", ""},
        {"UdVes", "REAL", ""},
        {"Temper", "REAL", ""},
        {"Delta", "REAL", ""},
        {"Dopusk", "REAL", ""},
        {"SiloLevelBefore", "REAL", ""},
        {"SiloLevelAfter", "REAL", ""}},
       {"OpNum"},
       "",
       {{"BegTime"}}},
      {"Trk",
       {{"Time", "DATETIME", ""},
        {"Trk", "VARCHAR(10)", ""},
        {"Client", "SMALLINT", ""},
        {"Gsm", "VARCHAR(10)", ""},
        {"Operation", "SMALLINT", ""},
        {"Op1", "SMALLINT", ""},
        {"Op2", "SMALLINT", ""},
        {"Liters", "REAL", ""},
        {"Summa", "REAL", ""},
        {"AutoMobil", "VARCHAR(15)", ""}},
       {},
       "",
       {{"Trk", "Time"}}},
      {"LogTran",
       {{"Data", "DATETIME", ""},
        {"GSMName", "VARCHAR(20)", ""},
        {"Pokupatel", "VARCHAR(30)", ""},
        {"PListNum", "VARCHAR(20)", ""},
        {"GSMPrice", "REAL", ""},
        {"BasePrice", "REAL", "BasePrice"},
        {"Liter", "REAL", ""},
        {"Summa", "REAL", ""},
        {"Plotn", "REAL", ""},
        {"VidOpl", "INTEGER", ""},
        {"IDCnt", "INTEGER", ""},
        {"IDCar", "INTEGER", ""},
        {"IDDrv", "INTEGER", ""}},
       {},
       "",
       {{"Data"}, {"VidOpl", "Data"}}},
      {"VDContractor",
       {{"ID", "INTEGER", ""},
        {"Name", "VARCHAR(60)", ""},
        {"LimitDay", "REAL", ""},
        {"LimitWeek", "REAL", ""},
        {"LimitMonth", "REAL", ""},
        {"LimitVolume", "REAL", ""}},
       {"ID"},
       "",
       {}},
      {"VDCar", {{"ID", "INTEGER", ""}, {"CID", "INTEGER", ""}, {"Name", "VARCHAR(20)", ""}}, {"ID"}, "", {}},
      {"VDDriver", {{"ID", "INTEGER", ""}, {"CID", "INTEGER", ""}, {"Name", "VARCHAR(40)", ""}}, {"ID"}, "", {}},
      {"vdLimits",
       {{"LimitType", "INTEGER", ""},
        {"CID", "INTEGER", ""},
        {"CarID", "INTEGER", ""},
        {"DriverID", "INTEGER", ""},
        {"Liters", "REAL", ""}},
       {},
       "vdLimits",
       {}},
      {"BCheck",
       {{"Data", "DATETIME", ""},
        {"Summa", "REAL", ""},
        {"Kolvo", "REAL", ""},
        {"Price", "REAL", ""},
        {"Client", "INTEGER", ""},
        {"VidOpl", "INTEGER", ""},
        {"TrkIndex", "INTEGER", ""},
        {"CheckNum", "INTEGER", "CheckNum"},
        {"SmNum", "INTEGER", ""},
        {"GSM", "VARCHAR(10)", ""}},
       {},
       "",
       {{"Data"}}},
      {"BackCard",
       {{"Data", "DATETIME", ""},
        {"TipCard", "VARCHAR(4)", ""},
        {"NumberCard", "VARCHAR(16)", ""},
        {"GSM", "VARCHAR(10)", ""},
        {"Liters", "REAL", ""},
        {"Summa", "CURRENCY", ""},
        {"Tran", "BLOB", ""},
        {"Trk", "INTEGER", ""}},
       {},
       "",
       {}},
      {"CouponList",
       {{"CDate", "DATETIME", ""},
        {"GSM", "VARCHAR(10)", ""},
        {"ID", "VARCHAR(20)", ""},
        {"Litre", "REAL", ""},
        {"UseLitre", "REAL", ""},
        {"VidOplat", "INTEGER", "VidOplat"}},
       {},
       "",
       {}},
      {"Bonus",
       {{"SmenaNum", "INTEGER", ""},
        {"VidOpl", "INTEGER", ""},
        {"SubVidOpl", "VARCHAR(20)", "SubVidOpl"},
        {"GSM", "VARCHAR(10)", ""},
        {"Porog", "REAL", ""},
        {"NameBonus", "VARCHAR(30)", ""},
        {"Price", "REAL", ""},
        {"ProdanoL", "REAL", ""},
        {"BonusL", "REAL", ""},
        {"Summa", "REAL", ""},
        {"KA", "INTEGER", "KA"}},
       {},
       "",
       {}},
  };
  return schema;
}

const std::vector<TableSchema>& GoodsSchema() {
  static const std::vector<TableSchema> schema = {
      {"Category",
       {{"ID_Category", "INTEGER", ""}, {"Name", "VARCHAR(40)", ""}, {"KKMSection", "INTEGER", ""}},
       {"ID_Category"},
       "",
       {}},
      {"Goods",
       {{"ID_Goods", "INTEGER", ""}, {"Name", "VARCHAR(60)", ""}, {"ID_Category", "INTEGER", ""}},
       {"ID_Goods"},
       "",
       {}},
      {"Batches",
       {{"ID_P", "INTEGER", ""}, {"ID_Goods", "INTEGER", ""}, {"Data", "DATETIME", ""}, {"ZPrice", "REAL", ""}},
       {"ID_P"},
       "",
       {}},
      {"Payment",
       {{"ID", "INTEGER", ""}, {"Name", "VARCHAR(30)", ""}, {"GsmVO", "INTEGER", ""}, {"Check", "INTEGER", ""}},
       {"ID"},
       "",
       {}},
      {"Documents",
       {{"ID_Doc", "INTEGER", ""},
        {"Data", "DATETIME", ""},
        {"Type", "INTEGER", ""},
        {"ClientNum", "INTEGER", ""},
        {"Payment", "INTEGER", ""}},
       {"ID_Doc"},
       "",
       {{"Data"}}},
      {"SaleDoc",
       {{"ID_Doc", "INTEGER", ""}, {"Payment", "INTEGER", ""}, {"LNR_CardNum", "VARCHAR(20)", ""}},
       {"ID_Doc"},
       "",
       {}},
      {"GoodsMotion",
       {{"ID", "INTEGER", ""},
        {"ID_Doc", "INTEGER", ""},
        {"ID_P", "INTEGER", ""},
        {"Type", "INTEGER", ""},
        {"Count", "REAL", ""},
        {"ZPrice", "REAL", ""},
        {"RPrice", "REAL", ""},
        {"PPrice", "REAL", ""}},
       {"ID"},
       "",
       {{"ID_Doc"}}},
  };
  return schema;
}

const std::vector<TableSchema>& OfficeSchema() {
  static const std::vector<TableSchema> schema = {
      {"Office",
       {{"AZSNumber", "INTEGER", ""},
        {"AZSName", "VARCHAR(40)", ""},
        {"AZSPhone", "VARCHAR(20)", ""},
        {"DBPath", "VARCHAR(255)", ""}},
       {"AZSNumber"},
       "",
       {}},
      {"DscCards",
       {{"CardNum", "VARCHAR(20)", ""},
        {"AZSName", "VARCHAR(40)", ""},
        {"GSM", "VARCHAR(10)", ""},
        {"dat", "DATETIME", ""},
        {"VidOpl", "INTEGER", ""},
        {"SumLiter", "REAL", ""},
        {"sumRubl", "REAL", ""}},
       {},
       "",
       {{"CardNum"}}},
  };
  return schema;
}

const TableSchema* FindTableSchema(const std::vector<TableSchema>& schema, std::string_view name) {
  for (const TableSchema& table : schema)
    if (SameText(table.name, name)) return &table;
  return nullptr;
}

const TableSchema* KnownTableSchema(std::string_view name) {
  for (const auto* schema : {&StationSchema(), &GoodsSchema(), &OfficeSchema()})
    if (const TableSchema* found = FindTableSchema(*schema, name)) return found;
  return nullptr;
}

std::vector<ColumnSchema> IncludedColumns(const TableSchema& table, const std::set<std::string, std::less<>>& omit) {
  std::vector<ColumnSchema> columns;
  for (const ColumnSchema& column : table.columns)
    if (IsIncluded(column.optional, omit)) columns.push_back(column);
  return columns;
}

std::string CreateTableSql(const TableSchema& table, const std::set<std::string, std::less<>>& omit) {
  if (!IsIncluded(table.optional, omit)) return {};
  const auto quote = [](std::string_view name) {
    std::string quoted(1, '"');
    quoted += name;
    quoted += '"';
    return quoted;
  };
  std::string sql = "CREATE TABLE " + quote(table.name) + " (";
  bool first = true;
  for (const ColumnSchema& column : IncludedColumns(table, omit)) {
    sql += (first ? "" : ", ") + quote(column.name) + " " + std::string(column.type);
    first = false;
  }
  if (!table.primaryKey.empty()) {
    sql += ", PRIMARY KEY (";
    for (std::size_t i = 0; i < table.primaryKey.size(); ++i) sql += (i ? ", " : "") + quote(table.primaryKey[i]);
    sql += ")";
  }
  sql += ");\n";
  int number = 0;
  for (const auto& index : table.indexes) {
    sql += "CREATE INDEX " + quote(std::string(table.name) + "_" + std::to_string(++number)) + " ON " +
           quote(table.name) + " (";
    for (std::size_t i = 0; i < index.size(); ++i) sql += (i ? ", " : "") + quote(index[i]);
    sql += ");\n";
  }
  return sql;
}

}  // namespace dz
