// The generator on a year of a busy station, a full scan of LogTran through the database
// layer, and the dispenser history's two ways of reading (a page of 20 rows walked back from
// a start record; a whole period walked back from its last row), each against the same query
// in the sqlite3 shell.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Generator.h"
#include "db/Database.h"
#include "db/Query.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"

namespace {

using dz::operator""_cp;

// One year, three shifts a day, 8 dispensers with 2 nozzles each: about a million sales.
dz::gen::GenOptions YearOptions() {
  dz::gen::GenOptions o;
  o.seed = 2026;
  o.days = 365;
  o.shiftsPerDay = 3;
  o.tanks = 6;
  o.grades = 5;
  o.dispensers = 8;
  o.nozzlesPerDispenser = 2;
  o.salesPerShift = 913;
  o.contractors = 30;
  o.cards = 500;
  o.departments = 0;
  o.stations = 0;
  return o;
}

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    auto path = std::filesystem::temp_directory_path() / "dz_db_bench";
    std::filesystem::create_directories(path);
    setenv("DEZEDAZA_DRIVES", path.c_str(), 1);
    return path;
  }();
  return root;
}

// The year database, generated once for the scans.
const std::string& YearDatabase() {
  static const std::string directory = [] {
    Root();
    const std::string dir = "C:\\Bench\\Year\\";
    if (!std::filesystem::exists(dz::NativePath(dir + "data.sqlite"))) dz::gen::GenerateStation(YearOptions(), dir);
    return dir;
  }();
  return directory;
}

void BM_GenerateYear(benchmark::State& state) {
  Root();
  for (auto _ : state) {
    const dz::gen::GenSummary s = dz::gen::GenerateStation(YearOptions(), "C:\\Bench\\Generated\\");
    state.counters["sales"] = static_cast<double>(s.sales);
  }
}
BENCHMARK(BM_GenerateYear)->Unit(benchmark::kSecond)->Iterations(1);

constexpr const char* kScanSql = "SELECT * FROM LogTran";

// Reads every column of every row with the typed read a report would use.
void BM_ScanLogTranLayer(benchmark::State& state) {
  dz::TDatabase db(YearDatabase());
  std::int64_t rows = 0;
  for (auto _ : state) {
    dz::TQuery query("LogTran", db);
    query.SQL().Add(kScanSql);
    query.Open();
    dz::TField& data = query.FieldByName("Data");
    dz::TField& grade = query.FieldByName("GSMName");
    dz::TField& buyer = query.FieldByName("Pokupatel");
    dz::TField& waybill = query.FieldByName("PListNum");
    dz::TField& price = query.FieldByName("GSMPrice");
    dz::TField& basePrice = query.FieldByName("BasePrice");
    dz::TField& litres = query.FieldByName("Liter");
    dz::TField& summa = query.FieldByName("Summa");
    dz::TField& density = query.FieldByName("Plotn");
    dz::TField& kind = query.FieldByName("VidOpl");
    dz::TField& contractor = query.FieldByName("IDCnt");
    dz::TField& car = query.FieldByName("IDCar");
    dz::TField& driver = query.FieldByName("IDDrv");
    double sum = 0;
    std::size_t text = 0;
    rows = 0;
    for (; !query.Eof(); query.Next()) {
      sum += data.AsDateTime() + price.AsFloat() + basePrice.AsFloat() + litres.AsFloat() + summa.AsFloat() +
             density.AsFloat() + kind.AsInteger() + contractor.AsInteger() + car.AsInteger() + driver.AsInteger();
      text += grade.AsString().size() + buyer.AsString().size() + waybill.AsString().size();
      ++rows;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(text);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ScanLogTranLayer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same query in the sqlite3 shell, its output thrown away.
void BM_ScanLogTranSqliteShell(benchmark::State& state) {
  const std::string file = dz::NativePath(YearDatabase() + "data.sqlite");
  const std::string command = "sqlite3 '" + file + "' '" + kScanSql + "' > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 shell failed");
  }
}
BENCHMARK(BM_ScanLogTranSqliteShell)->Unit(benchmark::kMillisecond)->Iterations(3);

// The dispenser history's query, as the data module words it.
constexpr const char* kHistorySql =
    "SELECT Trk.\"Time\", Client, Gsm, Operation, Op1, Op2, Liters, Summa, AutoMobil FROM Trk "
    "WHERE (Trk.\"Trk\" = :pTrkName) AND (Trk.\"Time\" between :pBegDate and :pEndDate) ORDER BY Trk.\"Time\" DESC";

// The same with the values spelled out, for the shell.
std::string ShellHistorySql(int days, const std::string& tail) {
  const std::string end =
      days == 0 ? "2100-01-01" : dz::FormatDateTime("yyyy-mm-dd", dz::EncodeDate(2026, 1, 1) + days);
  // Unquoted names: the text goes inside double quotes on the shell's command line.
  return "SELECT Trk.Time, Client, Gsm, Operation, Op1, Op2, Liters, Summa, AutoMobil FROM Trk "
         "WHERE (Trk.Trk = 'ТРК-1') AND (Trk.Time between '" +
         std::string(days == 0 ? "2000-01-01" : "2026-01-01") + "' and '" + end + "') ORDER BY Trk.Time DESC" + tail;
}

// Opens the history of dispenser 1 over `days` days from the year's start (0: since 2000).
void OpenHistory(dz::TQuery& query, int days) {
  query.SQL().Add(kHistorySql);
  query.ParamByName("pTrkName").SetAsString("ТРК-1"_cp);
  query.ParamByName("pBegDate").SetAsDateTime(days == 0 ? dz::EncodeDate(2000, 1, 1) : dz::EncodeDate(2026, 1, 1));
  query.ParamByName("pEndDate")
      .SetAsDateTime(days == 0 ? dz::EncodeDate(2100, 1, 1) : dz::EncodeDate(2026, 1, 1) + days);
  query.Open();
}

// Reads the row as the history report does.
double ReadHistoryRow(dz::TQuery& query) {
  return query.FieldByName("Time").AsDateTime() + query.FieldByName("Liters").AsFloat() +
         query.FieldByName("Summa").AsFloat() + query.FieldByName("Operation").AsInteger() +
         static_cast<double>(query.FieldByName("Gsm").AsString().size());
}

// A page: from record 20 back to the newest, everything since 2000.
void BM_HistoryPageLayer(benchmark::State& state) {
  dz::TDatabase db(YearDatabase());
  for (auto _ : state) {
    dz::TQuery query("ReportHistoryTrk", db);
    OpenHistory(query, 0);
    query.SetRecNo(20);
    double sum = 0;
    for (int budget = 20; !query.Bof() && budget > 0; --budget) {
      sum += ReadHistoryRow(query);
      query.Prior();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_HistoryPageLayer)->Unit(benchmark::kMillisecond);

void BM_HistoryPageSqliteShell(benchmark::State& state) {
  const std::string file = dz::NativePath(YearDatabase() + "data.sqlite");
  const std::string command = "sqlite3 '" + file + "' \"" + ShellHistorySql(0, " LIMIT 20 OFFSET 0") + "\" > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 shell failed");
  }
}
BENCHMARK(BM_HistoryPageSqliteShell)->Unit(benchmark::kMillisecond)->Iterations(10);

// A period: Last, RecordCount, then every row walked back to the first. 36 and 360 days
// show whether the cost stays linear in the rows.
void BM_HistoryPeriodLayer(benchmark::State& state) {
  dz::TDatabase db(YearDatabase());
  std::int64_t rows = 0;
  for (auto _ : state) {
    dz::TQuery query("ReportHistoryTrk", db);
    OpenHistory(query, static_cast<int>(state.range(0)));
    query.Last();
    rows = query.RecordCount();
    double sum = 0;
    for (; !query.Bof(); query.Prior()) sum += ReadHistoryRow(query);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_HistoryPeriodLayer)->Arg(36)->Arg(360)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistoryPeriodSqliteShell(benchmark::State& state) {
  const std::string file = dz::NativePath(YearDatabase() + "data.sqlite");
  const std::string command =
      "sqlite3 '" + file + "' \"" + ShellHistorySql(static_cast<int>(state.range(0)), "") + "\" > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sqlite3 shell failed");
  }
}
BENCHMARK(BM_HistoryPeriodSqliteShell)->Arg(36)->Arg(360)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
