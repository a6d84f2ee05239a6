// The generator on a year of a busy station, and a full scan of LogTran through the
// database layer against the same query in the sqlite3 shell.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Generator.h"
#include "db/Database.h"
#include "db/Query.h"
#include "platform/Paths.h"

namespace {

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

}  // namespace
