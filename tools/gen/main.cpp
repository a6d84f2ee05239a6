// dezedaza-gen: writes consistent station, goods and office databases of any size.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "Generator.h"
#include "db/Schema.h"
#include "runtime/Exceptions.h"

namespace {

constexpr const char* kUsage = R"(Usage: dezedaza-gen [options]
Writes a station database (data.sqlite in its directory), the goods databases of the trade
departments with their list, and an office database over several stations. Paths are
station paths ("C:\ZORI\DB\"), mapped to this file system by DEZEDAZA_DRIVES.
With --format paradox every database is written as Paradox 7 tables instead (<Table>.DB,
and <Table>.MB for memos and blobs; code page 1251; no index files), as a station's host
keeps them, and no data.sqlite is left in its directory.

  --root DIR            map the drives under DIR (sets DEZEDAZA_DRIVES; C: is DIR/c)
  --seed N              random seed, 0..18446744073709551615 (default 1); the same options
                        give the same bytes
  --days N              days to generate (30)
  --start YYYY-MM-DD    first day (2026-01-01)
  --shifts N            shifts per day, 1..4 (2)
  --tanks N             tanks (4)
  --grades N            fuel grades, 1..8, at most the tanks (4)
  --dispensers N        dispensers (4)
  --nozzles N           nozzles per dispenser (2)
  --sales N             sales per shift, on average (80)
  --contractors N       statement contractors (5)
  --cars N              cars per contractor (3)
  --drivers N           drivers per contractor (2)
  --cards N             customer cards (40)
  --registers N         cash registers (2)
  --departments N       trade departments with goods databases (2)
  --stations N          stations of the office database (3; 0: no office database)
  --station DIR         station database directory (C:\ZORI\DB\)
  --goods DIR           directory of the department databases (C:\ZORI\Goods\)
  --office DIR          office database directory (C:\ZORI\OfficeDB\)
  --omit A,B,...        leave out optional parts: vdLimits, KA, TovarKKM, KKM2, Pereliv,
                        CarName, CarFact, BasePrice, VidOplat, CheckNum, SubVidOpl, UdVesBegEnd
  --omit-all            leave out every optional part
  --format F            sqlite (default) or paradox
  --paradox-block-kb N  data block size of the Paradox tables, 1..32 KB (2)
)";

int ToInt(const char* option, const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < -2000000000L || value > 2000000000L) {
    std::cerr << "dezedaza-gen: " << option << " needs a number, not \"" << text << "\"\n";
    std::exit(2);
  }
  return static_cast<int>(value);
}

// A seed is any unsigned 64-bit number written in decimal digits alone: strtoull would take
// "-1" as the largest seed and saturate numbers past 64 bits, so two texts would name one
// database.
std::uint64_t ToSeed(const char* text) {
  const std::string_view digits = text;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos || *end != '\0' ||
      errno == ERANGE) {
    std::cerr << "dezedaza-gen: --seed needs a number from 0 to 18446744073709551615, not \"" << text << "\"\n";
    std::exit(2);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  dz::gen::GenOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--omit-all") {
      for (std::string_view part : dz::OptionalParts()) o.omit.emplace(part);
      continue;
    }
    if (i + 1 >= argc) {
      std::cerr << "dezedaza-gen: unknown option or missing value: " << arg << "\n" << kUsage;
      return 2;
    }
    const char* value = argv[++i];
    if (arg == "--root")
      setenv("DEZEDAZA_DRIVES", value, 1);
    else if (arg == "--seed")
      o.seed = ToSeed(value);
    else if (arg == "--days")
      o.days = ToInt("--days", value);
    else if (arg == "--start") {
      if (std::strlen(value) != 10) {
        std::cerr << "dezedaza-gen: --start needs YYYY-MM-DD\n";
        return 2;
      }
      o.startYear = ToInt("--start", std::string(value, 4).c_str());
      o.startMonth = ToInt("--start", std::string(value + 5, 2).c_str());
      o.startDay = ToInt("--start", std::string(value + 8, 2).c_str());
    } else if (arg == "--shifts")
      o.shiftsPerDay = ToInt("--shifts", value);
    else if (arg == "--tanks")
      o.tanks = ToInt("--tanks", value);
    else if (arg == "--grades")
      o.grades = ToInt("--grades", value);
    else if (arg == "--dispensers")
      o.dispensers = ToInt("--dispensers", value);
    else if (arg == "--nozzles")
      o.nozzlesPerDispenser = ToInt("--nozzles", value);
    else if (arg == "--sales")
      o.salesPerShift = ToInt("--sales", value);
    else if (arg == "--contractors")
      o.contractors = ToInt("--contractors", value);
    else if (arg == "--cars")
      o.carsPerContractor = ToInt("--cars", value);
    else if (arg == "--drivers")
      o.driversPerContractor = ToInt("--drivers", value);
    else if (arg == "--cards")
      o.cards = ToInt("--cards", value);
    else if (arg == "--registers")
      o.registers = ToInt("--registers", value);
    else if (arg == "--departments")
      o.departments = ToInt("--departments", value);
    else if (arg == "--stations")
      o.stations = ToInt("--stations", value);
    else if (arg == "--station")
      o.stationDirectory = value;
    else if (arg == "--goods")
      o.goodsDirectory = value;
    else if (arg == "--office")
      o.officeDirectory = value;
    else if (arg == "--format") {
      if (std::string_view(value) == "sqlite")
        o.format = dz::gen::DatabaseFormat::Sqlite;
      else if (std::string_view(value) == "paradox")
        o.format = dz::gen::DatabaseFormat::Paradox;
      else {
        std::cerr << "dezedaza-gen: --format needs sqlite or paradox, not \"" << value << "\"\n";
        return 2;
      }
    } else if (arg == "--paradox-block-kb")
      o.paradoxBlockKb = ToInt("--paradox-block-kb", value);
    else if (arg == "--omit") {
      std::string_view rest = value;
      while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (comma != 0) o.omit.emplace(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
      }
    } else {
      std::cerr << "dezedaza-gen: unknown option " << arg << "\n" << kUsage;
      return 2;
    }
  }
  try {
    const dz::gen::GenSummary s = dz::gen::GenerateAll(o);
    std::cout << "shifts " << s.shifts << ", sales " << s.sales << ", refunds " << s.refunds << ", unperformed refunds "
              << s.backCards << ", receipts " << s.receipts << ", pump-outs " << s.pumpOuts << ", statement sales "
              << s.statementSales << ", coupon sales " << s.couponSales << ", card sales " << s.cardSales
              << ", goods documents " << s.goodsDocuments << "\n";
  } catch (const dz::Exception& e) {
    std::cerr << "dezedaza-gen: " << e.Message() << "\n";
    return 1;
  }
  return 0;
}
