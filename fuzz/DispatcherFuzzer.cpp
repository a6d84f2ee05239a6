// The report entry point: the input is a report code and its argument array, given to
// GetReportsInStringEx as a host passes them, over a small generated station with the default
// forms and templates installed; the HTML of the report is then fetched with code 55.
//
// Input, one item a line: the code (decimal), then the elements of the argument array:
//   i<int>  l<int64>  f<double>  c<currency, scaled by 10000>  d<date as days>  s<text>
//   b<0|1>  n (null)  e (empty)  [ (an array starts)  ] (it ends)
// A line that is none of these is skipped; nesting stops at a few levels.
//
// Settings (after a NUL byte): one byte choosing a damage of the station database for this
// input (kDamages; 0 or past the end: none), made on the station database and undone after the
// input by writing back its sound bytes, so that the reports meet the damage they must refuse.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "FuzzSupport.h"
#include "Generator.h"
#include "dezedaza/dezedaza.h"
#include "host/HostParams.h"
#include "host/HostVariant.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Variant.h"

namespace {

namespace fs = std::filesystem;
using dz::operator""_cp;

constexpr int kDeepestArgument = 4;
constexpr int kMostElements = 64;

// Damaged station data, one kind each: a required column dropped, text, NULL and numbers in
// typed columns, an infinity and an overflow, a duplicate key, a shift missing from the log, a
// shift ending before it begins.
constexpr const char* kDamages[] = {
    "",
    "ALTER TABLE SmTrk DROP COLUMN TrkEnd",
    "ALTER TABLE SmLog DROP COLUMN OutKKM",
    "UPDATE LogTran SET Liter = 'abc' WHERE rowid = 1",
    "UPDATE Prx SET BegTime = NULL",
    "UPDATE LogTran SET Data = 45352.5",
    "UPDATE SmTrk SET TrkEnd = 9e999",
    "UPDATE SiloVO SET Summa = 1e308",
    "UPDATE BCheck SET Summa = 'x'",
    ("CREATE TABLE Copy AS SELECT * FROM SmLog; DROP TABLE SmLog; ALTER TABLE Copy RENAME TO SmLog; "
     "INSERT INTO SmLog SELECT * FROM SmLog"),
    "DELETE FROM SmLog WHERE SmNum = 1",
    "UPDATE SmLog SET BegTime = EndTime, EndTime = BegTime",
    "UPDATE SmLog SET BegTime = NULL",
    "DELETE FROM VDContractor",
};

std::string StationFile() { return dz::NativePath("C:\\ZORI\\DB\\data.sqlite"); }

std::string ReadWhole(const std::string& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
    std::fclose(file);
  }
  return bytes;
}

void WriteWhole(const std::string& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
}

// The sound station database, kept to undo a damage.
std::string& SoundStation() {
  static std::string bytes;
  return bytes;
}

// Makes damage `index` on the station database; false when there is none to make.
bool Damage(std::uint8_t index) {
  if (index == 0 || index >= std::size(kDamages)) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open(StationFile().c_str(), &db) != SQLITE_OK) std::abort();
  char* error = nullptr;
  if (sqlite3_exec(db, kDamages[index], nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "damage %d failed: %s\n", index, error != nullptr ? error : "");
    std::abort();
  }
  sqlite3_close(db);
  return true;
}

std::map<int, dz::Variant>& HostAnswers() {
  static std::map<int, dz::Variant> answers;
  return answers;
}

void DZ_CALL AnswerParam(DzVariant* value, int32_t id, int32_t) {
  const auto answer = HostAnswers().find(id);
  if (answer != HostAnswers().end()) {
    dz::ToHostVariant(answer->second, *value);
    return;
  }
  value->type = DZ_VT_ERROR;
  value->value.string = dz::ToHostString("no such parameter");
}

void DZ_CALL FillNothing(int32_t, DzDataSet*) {}

void DZ_CALL BuildSection(DzString* text, int32_t code, const DzVariant*) {
  dz::AssignHostString(*text, "section " + std::to_string(code) + "\r\n");
}

void SetHostAnswers() {
  std::map<int, dz::Variant>& answers = HostAnswers();
  answers[dz::hpCurSmNum] = 2;
  answers[dz::hpCurSmBegTime] = dz::Variant::FromDate(46023.5);
  answers[dz::hpOperator] = dz::Variant("Кузнецова"_cp);
  answers[dz::hpAZSName] = dz::Variant("АЗС №7"_cp);
  answers[dz::hpOrgName] = dz::Variant("ООО \"Топливо\""_cp);
  answers[dz::hpReportsType] = 1;
  answers[dz::hpDecimals2] = 2;
  answers[dz::hpGoodsAccountKind] = 0;
  answers[dz::hpOfficeReports] = false;
  answers[dz::hpFormsSourceDir] = dz::Variant("C:\\NONE\\");
  std::vector<dz::Variant> names;
  for (const char* name : {"&Наличные", "&Платеж. терминал", "&Товарные карты", "&Безналичные", "&Ведомость +"})
    names.emplace_back(dz::Utf8ToCp1251(name));
  answers[dz::hpVidOplNames] = dz::Variant::ArrayOf(std::move(names));
}

void CopyDefaultTemplates() {
  const fs::path defaults(DZ_DEFAULT_PATTERNS_DIR);
  const fs::path forms = fs::path(dz::fuzz::Sandbox()) / "drives/c/ZORI/FORMS/REPORT";
  const fs::path webForms = fs::path(dz::fuzz::Sandbox()) / "drives/c/ZORI/FORMS/WEBREP";
  fs::create_directories(forms);
  fs::create_directories(webForms);
  fs::copy(defaults / "forms", forms, fs::copy_options::overwrite_existing);
  fs::copy(defaults / "webforms", webForms, fs::copy_options::overwrite_existing);
}

void PrepareStation() {
  dz::fuzz::Sandbox();
  fs::create_directories(fs::path(dz::fuzz::Sandbox()) / "drives/c/ZORI/LogFiles");
  dz::gen::GenOptions options;
  options.days = 1;
  options.shiftsPerDay = 2;
  options.tanks = 2;
  options.grades = 2;
  options.dispensers = 2;
  options.nozzlesPerDispenser = 1;
  options.salesPerShift = 6;
  options.contractors = 2;
  options.carsPerContractor = 1;
  options.driversPerContractor = 1;
  options.cards = 3;
  options.registers = 1;
  options.departments = 0;
  options.stations = 0;
  options.startYear = 2026;
  dz::gen::GenerateStation(options, options.stationDirectory);
  CopyDefaultTemplates();
  dz::fuzz::WriteSandboxFile("C:\\WINDOWS\\cnf.ini", "[Reports]\r\nDecL=2\r\n[Misc]\r\nOfficeReportsType=0\r\n");
  SetHostAnswers();
  DzString error{};
  if (InitReports(&FillNothing, &AnswerParam, &BuildSection, &error) != 0) {
    std::fprintf(stderr, "InitReports failed: %.*s\n", static_cast<int>(error.length), error.data);
    std::abort();
  }
  DzStringFree(&error);
  SoundStation() = ReadWhole(StationFile());
}

// Builds the argument array from the lines of `text`.
class ArgumentReader {
 public:
  explicit ArgumentReader(std::string_view text) : rest_(text) {}

  std::string_view NextLine() {
    const std::size_t end = rest_.find('\n');
    const std::string_view line = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return line;
  }

  // Elements up to the end of the input or the "]" that closes this level.
  dz::Variant ReadArray(int depth) {
    std::vector<dz::Variant> elements;
    while (!rest_.empty() && count_ < kMostElements) {
      const std::string_view line = NextLine();
      if (line.empty()) continue;
      if (line[0] == ']') {
        if (depth > 0) break;
        continue;
      }
      ++count_;
      if (line[0] == '[') {
        if (depth + 1 < kDeepestArgument) elements.push_back(ReadArray(depth + 1));
        continue;
      }
      elements.push_back(Element(line));
    }
    return dz::Variant::ArrayOf(std::move(elements));
  }

 private:
  static dz::Variant Element(std::string_view line) {
    const std::string value(line.substr(1));
    switch (line[0]) {
      case 'i':
        return static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
      case 'l':
        return static_cast<std::int64_t>(std::strtoll(value.c_str(), nullptr, 10));
      case 'f':
        return std::strtod(value.c_str(), nullptr);
      case 'c':
        return dz::Currency::FromScaled(std::strtoll(value.c_str(), nullptr, 10));
      case 'd':
        return dz::Variant::FromDate(std::strtod(value.c_str(), nullptr));
      case 'b':
        return value == "1";
      case 'n':
        return dz::Variant::Null();
      case 'e':
        return {};
      default:
        return dz::Variant(value);
    }
  }

  std::string_view rest_;
  int count_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = [] {
    PrepareStation();
    return true;
  }();
  (void)prepared;

  const dz::fuzz::FuzzInput input = dz::fuzz::SplitInput(data, size);
  dz::fuzz::SettingsReader settings(input.settings);
  ArgumentReader reader(input.text);
  const long code = std::strtol(std::string(reader.NextLine()).c_str(), nullptr, 10);
  if (code < 0 || code > 255) return -1;
  const bool damaged = Damage(settings.Byte());

  dz::HostVariantHolder params;
  dz::ToHostVariant(reader.ReadArray(0), *params.get());
  DzString report{};
  GetReportsInStringEx(static_cast<std::uint8_t>(code), params.get(), &report);
  DzStringFree(&report);
  GetReportsInStringEx(55, params.get(), &report);
  DzStringFree(&report);
  if (damaged) WriteWhole(StationFile(), SoundStation());
  return 0;
}
