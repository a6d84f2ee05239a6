#include "GeneratorCommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "common/OptionHelp.h"
#include "db/Schema.h"

namespace dz::gen {
namespace {

int ToInt(std::string_view option, const char* text) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < -2000000000L || value > 2000000000L)
    throw UsageError(std::string(option) + " needs a number, not \"" + text + "\"");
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
      errno == ERANGE)
    throw UsageError(std::string("--seed needs a number from 0 to 18446744073709551615, not \"") + text + "\"");
  return value;
}

void ReadStart(GenOptions& o, const char* value) {
  if (std::strlen(value) != 10) throw UsageError("--start needs YYYY-MM-DD");
  o.startYear = ToInt("--start", std::string(value, 4).c_str());
  o.startMonth = ToInt("--start", std::string(value + 5, 2).c_str());
  o.startDay = ToInt("--start", std::string(value + 8, 2).c_str());
}

void ReadFormat(GenOptions& o, const char* value) {
  if (std::string_view(value) == "sqlite")
    o.format = DatabaseFormat::Sqlite;
  else if (std::string_view(value) == "paradox")
    o.format = DatabaseFormat::Paradox;
  else
    throw UsageError(std::string("--format needs sqlite or paradox, not \"") + value + "\"");
}

void ReadOmit(GenOptions& o, const char* value) {
  std::string_view rest = value;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    if (comma != 0) o.omit.emplace(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
}

// An option that sets one whole number of GenOptions.
#define DZ_NUMBER_OPTION(name, value, help, member)                                          \
  {                                                                                          \
    name, value, help, [](GenOptions& o, const char* text) { o.member = ToInt(name, text); } \
  }

}  // namespace

const std::vector<CommandOption>& CommandOptions() {
  static const std::vector<CommandOption> options = {
      {"--root", "DIR", "map the drives under DIR (sets DEZEDAZA_DRIVES; C: is DIR/c)",
       [](GenOptions&, const char* value) { setenv("DEZEDAZA_DRIVES", value, 1); }},
      {"--seed", "N", "random seed, 0..18446744073709551615 (default 1); the same options\ngive the same bytes",
       [](GenOptions& o, const char* value) { o.seed = ToSeed(value); }},
      DZ_NUMBER_OPTION("--days", "N", "days to generate (30)", days),
      {"--start", "YYYY-MM-DD", "first day (2026-01-01)", ReadStart},
      DZ_NUMBER_OPTION("--shifts", "N", "shifts per day, 1..4 (2)", shiftsPerDay),
      DZ_NUMBER_OPTION("--tanks", "N", "tanks (4)", tanks),
      DZ_NUMBER_OPTION("--grades", "N", "fuel grades, 1..8, at most the tanks (4)", grades),
      DZ_NUMBER_OPTION("--dispensers", "N", "dispensers (4)", dispensers),
      DZ_NUMBER_OPTION("--nozzles", "N", "nozzles per dispenser (2)", nozzlesPerDispenser),
      DZ_NUMBER_OPTION("--sales", "N", "sales per shift, on average (80)", salesPerShift),
      DZ_NUMBER_OPTION("--contractors", "N", "statement contractors (5)", contractors),
      DZ_NUMBER_OPTION("--cars", "N", "cars per contractor (3)", carsPerContractor),
      DZ_NUMBER_OPTION("--drivers", "N", "drivers per contractor (2)", driversPerContractor),
      DZ_NUMBER_OPTION("--cards", "N", "customer cards (40)", cards),
      DZ_NUMBER_OPTION("--registers", "N", "cash registers (2)", registers),
      DZ_NUMBER_OPTION("--departments", "N", "trade departments with goods databases (2)", departments),
      DZ_NUMBER_OPTION("--stations", "N", "stations of the office database (3; 0: no office database)", stations),
      {"--station", "DIR", "station database directory (C:\\ZORI\\DB\\)",
       [](GenOptions& o, const char* value) { o.stationDirectory = value; }},
      {"--goods", "DIR", "directory of the department databases (C:\\ZORI\\Goods\\)",
       [](GenOptions& o, const char* value) { o.goodsDirectory = value; }},
      {"--office", "DIR", "office database directory (C:\\ZORI\\OfficeDB\\)",
       [](GenOptions& o, const char* value) { o.officeDirectory = value; }},
      {"--omit", "A,B,...",
       "leave out optional parts: vdLimits, KA, TovarKKM, KKM2, Pereliv,\nCarName, CarFact, BasePrice, VidOplat, "
       "CheckNum, SubVidOpl, UdVesBegEnd",
       ReadOmit},
      {"--omit-all", "", "leave out every optional part",
       [](GenOptions& o, const char*) {
         for (std::string_view part : OptionalParts()) o.omit.emplace(part);
       }},
      {"--format", "F", "sqlite (default) or paradox", ReadFormat},
      DZ_NUMBER_OPTION("--paradox-block-kb", "N", "data block size of the Paradox tables, 1..32 KB (2)",
                       paradoxBlockKb),
      {"--help", "", "print this help and exit (also -h)", nullptr},
  };
  return options;
}

#undef DZ_NUMBER_OPTION

CommandLine ReadCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
      continue;
    }
    const CommandOption* option = nullptr;
    for (const CommandOption& known : CommandOptions())
      if (known.name == arg) option = &known;
    if (option == nullptr) throw UsageError("unknown option " + std::string(arg));
    if (option->value.empty()) {
      option->apply(line.options, nullptr);
      continue;
    }
    if (i + 1 >= argc) throw UsageError(std::string(arg) + " needs a value");
    option->apply(line.options, argv[++i]);
  }
  return line;
}

std::string Help() {
  constexpr std::size_t kHelpColumn = 24;
  std::ostringstream help;
  help << R"(Usage: dezedaza-gen [options]
Writes a station database (data.sqlite in its directory), the goods databases of the trade
departments with their list, and an office database over several stations. Paths are
station paths ("C:\ZORI\DB\"), mapped to this file system by DEZEDAZA_DRIVES.
With --format paradox every database is written as Paradox 7 tables instead (<Table>.DB,
and <Table>.MB for memos and blobs; code page 1251; no index files), as a station's host
keeps them, and no data.sqlite is left in its directory.

)";
  for (const CommandOption& option : CommandOptions())
    dztools::WriteOptionHelp(help, option.name, option.value, option.help, kHelpColumn);
  help << R"(
Exit status:
  0  the databases were written (or --help)
  1  the databases could not be written (a size out of range, a directory that cannot
     be created, a database that cannot be written)
  2  a bad command line: an unknown option, a missing or malformed value
)";
  return help.str();
}

}  // namespace dz::gen
