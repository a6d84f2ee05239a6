// dezedaza-host: a station host program in miniature. It loads the library the way the
// station application does, answers the library's questions from a JSON host profile,
// requests one report and prints it.
//
//   dezedaza-host [OPTION...] CODE [ARGS.json]
// The options are those of HostOptions.h; --help and man/dezedaza-host.1 describe them.
// With --check FILE it checks a form or template instead (TemplateCheckCommand.h).
// The host profile (--profile) is a JSON object:
//   "params": {"hpAZSName": "АЗС №1", "0": 12, "hpKKMNum": {"$indexed": {"0": "..."}}, ...}
//             parameters by name or id; an id the profile lacks makes the parameter callback
//             fail. Parameter 57 (hpVidOplList) is the payment kind list, [0, 1, 104, ...] or
//             [{"code": 0, "byte": 1}, ...], handed over as DZ_VT_PAYMENT_KINDS; a text (no
//             list) or {"$error": "..."}; any other value is refused at start
//   "vidOplList": the payment kind list when "params" has no 57
//   "datasets": {"1": [{"SmNum": 5, ...}, ...], ...}  open shift rows by kind
//   "reports": {"29": "text", ...}  host-built report sections by id
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostOptions.h"
#include "HostValues.h"
#include "LibraryExports.h"
#include "TemplateCheckCommand.h"
#include "common/OptionHelp.h"
#include "dezedaza/dezedaza.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "reports/FieldReference.h"
#include "runtime/Clock.h"

using nlohmann::json;

namespace {

struct Library : dzhost::LibraryExports {
  std::unique_ptr<dz::DynamicLibrary> module;

  dzhost::LibraryAllocator allocator() const { return {stringNew, arrayNew}; }
};

Library library;
json profile = json::object();
// The payment kind list that parameter 57 hands over, when the profile gives one.
std::vector<DzPaymentKind> paymentKinds;
DzPaymentKindList paymentKindList{};
bool hasPaymentKindList = false;

// A variant built for the library, released by the library's allocator on every path.
class LibraryVariant {
 public:
  LibraryVariant() = default;
  ~LibraryVariant() { library.variantClear(&value_); }
  LibraryVariant(const LibraryVariant&) = delete;
  LibraryVariant& operator=(const LibraryVariant&) = delete;
  DzVariant& get() { return value_; }

 private:
  DzVariant value_{};
};

void LoadLibrary(const std::string& path) {
  std::string error;
  library.module = dz::DynamicLibrary::LoadFile(dzhost::ToCp1251(path), error);
  if (library.module == nullptr) throw std::runtime_error("cannot load the library: " + dzhost::ToUtf8(error));
  const auto symbol = [](const char* name) { return library.module->Symbol(name); };
  if (const char* missing = dzhost::BindExports(symbol, library))
    throw std::runtime_error(std::string("the library does not export ") + missing);
}

// The library beside this program (or one or two directories up, in a build tree), or where
// an installation puts it relative to this program; else its bare name, for the loader's search.
std::string DefaultLibraryPath() {
  const std::string name = DZ_LIBRARY_FILE_NAME;
  const std::string directory = dz::ExecutableDirectory();
  for (const char* up : {"", "../", "../../", DZ_INSTALLED_LIBRARY_DIR}) {
    const std::string path = directory + up + name;
    if (dz::FileExists(path)) return dzhost::ToUtf8(path);
  }
  return name;
}

constexpr const char* kNotAMoment =
    "is not a moment: YYYY-MM-DD, YYYY-MM-DD HH:MM, YYYY-MM-DD HH:MM:SS or YYYY-MM-DD HH:MM:SS.mmm, of a day and a "
    "time that exist";

constexpr int kPaymentKindListParam = 57;

// Host parameter names and ids.
const std::map<std::string, int> kParamIds = {
    {"hpCurSmNum", 0},     {"hpCurSmBegTime", 1},    {"hpOperator", 2},      {"hpOperator2", 3},
    {"hpOperator3", 4},    {"hpFormsSourceDir", 5},  {"hpOfficeReports", 8}, {"hpDecimals2", 9},
    {"hpAZSName", 13},     {"hpKKMRegNum", 18},      {"hpVidOplNames", 23},  {"hpVidOplKinds", 27},
    {"hpOrgName", 35},     {"hpSubOrgName", 36},     {"hpAddress", 37},      {"hpINN", 38},
    {"hpHeadName", 39},    {"hpAccountantName", 40}, {"hpManagerName", 41},  {"hpOperatorName", 42},
    {"hpKKMModel", 43},    {"hpKKMNum", 44},         {"hpGoodsViaKKM", 45},  {"hpGoodsAccountKind", 46},
    {"hpReportsType", 56}, {"hpVidOplList", 57},     {"hpKPP", 60},          {"hpRSchet", 61},
    {"hpKSchet", 62},      {"hpBankName", 63},       {"hpBIK", 64},          {"hpOKPO", 65},
};

// The profile's parameters by id: values of `profile`, which stays unchanged once loaded.
std::map<int, const json*> profileParams;

void ReadProfileParams() {
  const auto params = profile.find("params");
  if (params == profile.end()) return;
  if (!params->is_object()) throw std::runtime_error("\"params\" must be an object");
  for (const auto& [key, value] : params->items()) {
    const auto named = kParamIds.find(key);
    if (named != kParamIds.end()) {
      profileParams[named->second] = &value;
      continue;
    }
    if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos)
      throw std::runtime_error("unknown host parameter " + key);
    profileParams[std::stoi(key)] = &value;
  }
}

// The profile's answer to parameter `id` for cash register `index`, or null when it has none.
const json* ProfileAnswer(int id, int index) {
  const auto answer = profileParams.find(id);
  if (answer == profileParams.end()) return nullptr;
  const json& value = *answer->second;
  if (value.is_object() && value.contains("$indexed")) {
    const json& byIndex = value["$indexed"];
    const auto indexed = byIndex.find(std::to_string(index));
    return indexed == byIndex.end() ? nullptr : &*indexed;
  }
  return &value;
}

void DZ_CALL AnswerParam(DzVariant* value, int32_t id, int32_t index) {
  try {
    if (id == kPaymentKindListParam && hasPaymentKindList) {
      value->type = DZ_VT_PAYMENT_KINDS;
      value->value.paymentKinds = &paymentKindList;
    } else if (const json* answer = ProfileAnswer(id, index)) {
      dzhost::ToVariant(*answer, library.allocator(), *value);
    } else {
      dzhost::ToVariant(json{{"$error", "the host profile has no parameter " + std::to_string(id)}},
                        library.allocator(), *value);
    }
  } catch (const std::exception& e) {
    library.variantClear(value);
    dzhost::ToVariant(json{{"$error", e.what()}}, library.allocator(), *value);
  }
}

// The callbacks run inside the library's call: nothing may be thrown back into it.
void FillRows(int32_t kind, DzDataSet* dataSet) {
  const auto datasets = profile.find("datasets");
  if (datasets == profile.end()) return;
  const auto rows = datasets->find(std::to_string(kind));
  if (rows == datasets->end()) return;
  for (const json& row : *rows) {
    if (!row.is_object()) throw std::runtime_error("dataset rows must be JSON objects");
    library.append(dataSet);
    for (const auto& [name, cell] : row.items()) {
      LibraryVariant value;
      dzhost::ToVariant(cell, library.allocator(), value.get());
      if (library.setField(dataSet, dzhost::ToCp1251(name).c_str(), &value.get()) != 0)
        std::cerr << "dezedaza-host: dataset " << kind << " has no field " << name << " for that value\n";
    }
    library.post(dataSet);
  }
}

void DZ_CALL FillDataSet(int32_t kind, DzDataSet* dataSet) {
  try {
    FillRows(kind, dataSet);
  } catch (const std::exception& e) {
    std::cerr << "dezedaza-host: dataset " << kind << ": " << e.what() << "\n";
  }
}

void DZ_CALL BuildSection(DzString* text, int32_t code, const DzVariant*) {
  std::string content;
  try {
    const auto reports = profile.find("reports");
    if (reports != profile.end()) {
      const auto section = reports->find(std::to_string(code));
      if (section != reports->end()) content = dzhost::ToCp1251(section->get<std::string>());
    }
  } catch (const std::exception& e) {
    std::cerr << "dezedaza-host: report " << code << ": " << e.what() << "\n";
  }
  library.stringFree(text);
  *text = library.stringNew(content.data(), content.size());
}

// Parameter 57 of the profile, or else its "vidOplList": a payment kind list, a text (the
// host has none) or an error answer. Anything else, a number above all, is refused: it is no
// list, whatever it might point to.
void ReadPaymentKindList() {
  const json* list = nullptr;
  if (const auto param = profileParams.find(kPaymentKindListParam); param != profileParams.end()) {
    const json& value = *param->second;
    const bool noList = value.is_string() || (value.is_object() && value.size() == 1 && value.contains("$error") &&
                                              value["$error"].is_string());
    if (!value.is_array() && !noList)
      throw std::runtime_error(
          "host parameter 57 (hpVidOplList) must be a payment kind list ([code, ...] or [{\"code\": code, \"byte\": "
          "0..255}, ...]), a text (no list) or {\"$error\": \"message\"}, not " +
          dzhost::Shown(value));
    if (value.is_array()) list = &value;
  } else if (const auto given = profile.find("vidOplList"); given != profile.end()) {
    list = &*given;
  }
  if (list == nullptr) return;
  try {
    paymentKinds = dzhost::ReadPaymentKinds(*list);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("host parameter 57 (hpVidOplList): ") + e.what());
  }
  paymentKindList = {static_cast<int32_t>(paymentKinds.size()), paymentKinds.data()};
  hasPaymentKindList = true;
}

void LoadProfile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the host profile " + path);
  profile = dzhost::ParseJson(in, "the host profile " + path);
  if (!profile.is_object()) throw std::runtime_error("the host profile must be a JSON object");
  ReadProfileParams();
  ReadPaymentKindList();
}

// Converts every parameter value of the profile once, so that a value the host cannot give
// stops it at start with a message naming the parameter, instead of failing a report later.
void CheckProfileParams() {
  const auto check = [](int id, const json& value) {
    try {
      LibraryVariant converted;
      dzhost::ToVariant(value, library.allocator(), converted.get());
    } catch (const std::exception& e) {
      throw std::runtime_error("host parameter " + std::to_string(id) + " of the profile: " + e.what());
    }
  };
  for (const auto& [id, value] : profileParams) {
    if (id == kPaymentKindListParam) continue;  // read by ReadPaymentKindList
    if (!value->is_object() || !value->contains("$indexed")) {
      check(id, *value);
      continue;
    }
    const json& byIndex = (*value)["$indexed"];
    if (!byIndex.is_object())
      throw std::runtime_error(
          "host parameter " + std::to_string(id) +
          " of the profile: \"$indexed\" must be an object of values by cash register: " + dzhost::Shown(byIndex));
    for (const auto& entry : byIndex.items()) check(id, entry.value());
  }
}

std::string Take(DzString& text) {
  std::string out = text.data == nullptr ? std::string() : std::string(text.data, text.length);
  library.stringFree(&text);
  return out;
}

// A string the library handed over, released with the library's allocator. Reports are read
// where they lie: an HTML rendering can be hundreds of megabytes.
class ReportText {
 public:
  ReportText() = default;
  ~ReportText() { library.stringFree(&text_); }
  ReportText(const ReportText&) = delete;
  ReportText& operator=(const ReportText&) = delete;

  DzString* get() { return &text_; }
  std::string_view view() const {
    return text_.data == nullptr ? std::string_view() : std::string_view(text_.data, text_.length);
  }

 private:
  DzString text_{};
};

// Writes CP1251 text as UTF-8 a piece at a time: a report can be tens of megabytes, and a
// single-byte code page can be cut anywhere. The pieces are small enough for the C allocator
// to serve them from memory it already holds, rather than map fresh memory for each.
void WriteUtf8(std::ostream& out, std::string_view cp1251) {
  constexpr std::size_t kPiece = std::size_t{32} << 10;
  for (std::size_t pos = 0; pos < cp1251.size(); pos += kPiece)
    out << dzhost::ToUtf8(std::string(cp1251.substr(pos, kPiece)));
}

// Requests report `code`; returns whether it was handled, with the text in `text`.
bool Request(int code, const json& arguments, ReportText& text) {
  LibraryVariant params;
  dzhost::ToVariant(arguments, library.allocator(), params.get());
  return library.getReports(static_cast<uint8_t>(code), &params.get(), text.get()) != 0;
}

// The argument array: JSON text as given, or the content of the file it names.
json ReadArguments(const std::string& given) {
  const std::size_t first = given.find_first_not_of(" \t\r\n");
  if (first != std::string::npos && (given[first] == '[' || given[first] == '{'))
    return dzhost::ParseJson(given, "ARGS");
  std::ifstream in(given);
  if (!in) throw std::runtime_error("ARGS must be a JSON array or a file holding one: " + given);
  return dzhost::ParseJson(in, "ARGS");
}

// Sets DEZEDAZA_NOW from --now; a fixed moment that names no moment (given or inherited) is
// refused before the library is loaded, so no report is dated by a clock nobody meant.
void FixTheClock(const std::optional<std::string>& given) {
  if (given) {
    if (!dz::ParseClockReading(*given)) throw std::runtime_error("--now \"" + *given + "\" " + kNotAMoment);
    dz::SetEnvironmentValue("DEZEDAZA_NOW", *given);
  }
  const char* inherited = getenv("DEZEDAZA_NOW");
  if (inherited != nullptr && !dz::ParseClockReading(inherited))
    throw std::runtime_error(std::string("DEZEDAZA_NOW \"") + inherited + "\" " + kNotAMoment);
}

constexpr int kExitReport = 0;
constexpr int kExitFailure = 1;
constexpr int kExitNotHandled = 3;

constexpr const char* kUsageLine = "usage: dezedaza-host [OPTION...] CODE [ARGS.json]";

// --help: the options of kHostOptions, each with its help, and the exit statuses.
std::string HostHelp() {
  constexpr std::size_t kHelpColumn = 22;
  std::ostringstream help;
  help << kUsageLine << "\n"
       << "Loads the report library as a station's host does, answers its questions from a host\n"
          "profile, asks it for report CODE and prints the text report.\n\n"
          "  CODE                the report code, 0..255\n"
          "  ARGS.json           the report's argument array: JSON text, or a file holding it;\n"
          "                      default []\n";
  for (const dzhost::HostOption& option : dzhost::kHostOptions)
    dztools::WriteOptionHelp(help, option.name, option.value, option.help, kHelpColumn);
  help << "\nExit status:\n"
       << "  " << kExitReport << "  the report was printed (with --init-only: the library initialised)\n"
       << "  " << kExitFailure
       << "  a failure: a bad command line, profile or ARGS, a library that does not load,\n"
          "     InitReports failing, an HTML file that cannot be written\n"
       << "  " << kExitNotHandled << "  the library does not handle CODE\n"
       << "With --check: " << kExitReport << " when nothing will go wrong, " << kExitFailure
       << " when something will (or the\n"
          "command line is wrong); notes alone leave "
       << kExitReport << ".\n"
       << "\nEnvironment: DEZEDAZA_DRIVES, DEZEDAZA_DRIVE_X, DEZEDAZA_ALIAS_AZS, DEZEDAZA_LIBRARY_DIR,\n"
          "DEZEDAZA_RUNTIME_DIR and DEZEDAZA_NOW, as the library reads them (see dezedaza-host(1)).\n";
  return help.str();
}

int UsageError(const std::string& problem) {
  std::cerr << "dezedaza-host: " << problem << "\n" << kUsageLine << "\n(dezedaza-host --help lists the options)\n";
  return kExitFailure;
}

// The options given, by name (a switch maps to an empty value), and the other words in order.
struct CommandLine {
  std::map<std::string_view, std::string> options;
  std::vector<std::string> positional;

  bool Has(std::string_view name) const { return options.count(Known(name)) != 0; }
  std::string Value(std::string_view name) const {
    const auto given = options.find(Known(name));
    return given == options.end() ? std::string() : given->second;
  }

 private:
  // A name the program reads must be one of kHostOptions.
  static std::string_view Known(std::string_view name) {
    for (const dzhost::HostOption& option : dzhost::kHostOptions)
      if (option.name == name) return name;
    throw std::logic_error("dezedaza-host reads an option it does not declare: " + std::string(name));
  }
};

// Reads argv against kHostOptions; an option the table lacks, or one without its value, is
// refused with std::invalid_argument.
CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.size() < 2 || arg.substr(0, 2) != "--") {
      line.positional.emplace_back(arg);
      continue;
    }
    const dzhost::HostOption* option = nullptr;
    for (const dzhost::HostOption& known : dzhost::kHostOptions)
      if (known.name == arg) option = &known;
    if (option == nullptr) throw std::invalid_argument("unknown option " + std::string(arg));
    std::string value;
    if (!option->value.empty()) {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
      value = argv[++i];
    }
    line.options[option->name] = value;
  }
  return line;
}

int Run(int argc, char** argv) {
  CommandLine line;
  try {
    line = ParseCommandLine(argc, argv);
  } catch (const std::invalid_argument& e) {
    return UsageError(e.what());
  }
  if (line.Has("--help")) {
    std::cout << HostHelp();
    return kExitReport;
  }
  if (line.Has("--field-reference")) {
    std::cout << dz::FieldReferenceMarkdown();
    return kExitReport;
  }
  if (line.Has("--code") && !line.Has("--check")) return UsageError("--code goes with --check");
  if (line.Has("--check")) {
    if (!line.positional.empty()) return UsageError("--check takes no CODE");
    std::optional<int> code;
    if (line.Has("--code")) {
      const std::string given = line.Value("--code");
      if (given.empty() || given.size() > 3 || given.find_first_not_of("0123456789") != std::string::npos)
        return UsageError("--code needs a report code, not \"" + given + "\"");
      code = std::stoi(given);
    }
    try {
      return dzhost::CheckTemplate(line.Value("--check"), code, std::cout);
    } catch (const std::invalid_argument& e) {
      return UsageError(e.what());
    }
  }
  const bool initOnly = line.Has("--init-only"), cp1251 = line.Has("--cp1251");
  const std::string libraryPath = line.Value("--lib"), profilePath = line.Value("--profile"),
                    htmlPath = line.Value("--html");
  std::optional<std::string> fixedNow;
  if (line.Has("--now")) fixedNow = line.Value("--now");
  const std::vector<std::string>& positional = line.positional;
  if (positional.empty() && !initOnly) return UsageError("CODE is missing");
  if (positional.size() > 2) return UsageError("one CODE and one ARGS.json at most, not also " + positional[2]);
  FixTheClock(fixedNow);

  if (!profilePath.empty()) LoadProfile(profilePath);
  LoadLibrary(libraryPath.empty() ? DefaultLibraryPath() : libraryPath);
  CheckProfileParams();

  DzString error{};
  if (library.initReports(&FillDataSet, &AnswerParam, &BuildSection, &error) != 0) {
    std::cerr << "dezedaza-host: InitReports failed: " << dzhost::ToUtf8(Take(error)) << "\n";
    return kExitFailure;
  }
  if (initOnly) return kExitReport;

  const std::string& codeText = positional[0];
  if (codeText.empty() || codeText.size() > 3 || codeText.find_first_not_of("0123456789") != std::string::npos ||
      std::stoi(codeText) > 255)
    throw std::runtime_error("the report code must be a number from 0 to 255");
  const int code = std::stoi(codeText);
  const json arguments = positional.size() > 1 ? ReadArguments(positional[1]) : json::array();
  if (!arguments.is_array() && !(arguments.is_object() && arguments.contains("$array")))
    throw std::runtime_error("ARGS must be a JSON array");

  {
    ReportText text;
    if (!Request(code, arguments, text)) {
      std::cerr << "dezedaza-host: report code " << code << " is not handled\n";
      return kExitNotHandled;
    }
    if (cp1251)
      std::cout << text.view();
    else
      WriteUtf8(std::cout, text.view());
    std::cout.flush();
  }
  if (!htmlPath.empty()) {
    ReportText html;
    Request(55, json::array(), html);
    std::ofstream out(htmlPath, std::ios::binary);
    out << html.view();
    if (!out) throw std::runtime_error("cannot write " + htmlPath);
  }
  return kExitReport;
}

}  // namespace

int main(int argc, char** argv) {
  dz::UseBinaryStandardOutput();
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "dezedaza-host: " << e.what() << "\n";
    return kExitFailure;
  }
}
