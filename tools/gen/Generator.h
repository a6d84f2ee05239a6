// The station database generator: from a seed and a size, consistent databases of a fuel
// station (the station database), of its trade departments (goods databases) and of an
// office over several stations. The same options give the same bytes.
//
// What holds in every generated station database:
//   - shifts follow each other without gaps; every sale, cheque line, dispenser event,
//     receipt and coupon lies inside its shift;
//   - per shift and nozzle, TrkEnd = TrkBeg + TrkSmena + Pereliv and EndElCounter =
//     BegElCounter + TrkSmena; the next shift begins where this one ended;
//   - per shift, the litres of LogTran, of SiloVO and of SmTrk agree, and per dispenser the
//     BCheck quantities (refunds negative) agree with SmTrk;
//   - every sale has Summa = round(Liter x GSMPrice, 2); card sales have GSMPrice <=
//     BasePrice; per shift, BCheck money = LogTran money + unperformed terminal refunds
//     (BackCard);
//   - per tank and shift, SiloEndCalcL = SiloBegCalcL + SiloPrx - SiloRashL, SiloPrx is the
//     receipts of Prx and SiloRashL the nozzles' TrkSmena plus the pump-outs of Prx, and the
//     next shift begins at the measured SiloEndL;
//   - statement sales respect the contractors' daily and monthly limits and their cars' limits;
//   - SmLog.SummaTovary is the net goods money of the departments' documents in the shift.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace dz::gen {

// How the databases are written: SQLite ("data.sqlite" in each directory) or Paradox tables
// (<Table>.DB and <Table>.MB, as a station's host keeps them; no "data.sqlite").
enum class DatabaseFormat { Sqlite, Paradox };

struct GenOptions {
  std::uint64_t seed = 1;
  int days = 30;
  int shiftsPerDay = 2;
  int tanks = 4;
  int grades = 4;  // at most 8 and at most `tanks`
  int dispensers = 4;
  int nozzlesPerDispenser = 2;
  int salesPerShift = 80;
  int contractors = 5;
  int carsPerContractor = 3;
  int driversPerContractor = 2;
  int cards = 40;
  int registers = 2;
  int departments = 2;  // trade departments with goods databases (0: none)
  int stations = 3;     // stations of the office database (0: no office database)
  int startYear = 2026, startMonth = 1, startDay = 1;
  // Optional tables and columns to leave out (tags of OptionalParts() in db/Schema.h).
  std::set<std::string, std::less<>> omit;
  // Library directories (CP1251).
  std::string stationDirectory = "C:\\ZORI\\DB\\";
  std::string goodsDirectory = "C:\\ZORI\\Goods\\";          // departments in Dep1\, Dep2\, ...
  std::string officeDirectory = "C:\\ZORI\\OfficeDB\\";      // stations in AZS1\, AZS2\, ...
  std::string departmentList = "C:\\ZORI\\Departments.txt";  // "name=directory" lines
  DatabaseFormat format = DatabaseFormat::Sqlite;
  int paradoxBlockKb = 2;  // data block size of Paradox tables, 1..32 KB
};

struct GenSummary {
  std::int64_t shifts = 0;
  std::int64_t sales = 0;
  std::int64_t refunds = 0;
  std::int64_t backCards = 0;
  std::int64_t receipts = 0;
  std::int64_t pumpOuts = 0;
  std::int64_t statementSales = 0;
  std::int64_t couponSales = 0;
  std::int64_t cardSales = 0;
  std::int64_t goodsDocuments = 0;
};

// Checks the options; throws EConvertError naming the first bad one.
void ValidateOptions(const GenOptions& options);

// Writes the station database, the department databases and their list, and the office
// database with its stations. Returns the figures of the main station.
GenSummary GenerateAll(const GenOptions& options);

// Writes only the station database in `directory` (no departments, no office).
GenSummary GenerateStation(const GenOptions& options, const std::string& directory);

}  // namespace dz::gen
