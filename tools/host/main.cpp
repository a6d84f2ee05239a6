// dezedaza-host: a station host program in miniature. It loads libdezedaza the way the
// station application does, answers the library's questions from a JSON host profile,
// requests one report and prints it.
//
//   dezedaza-host [options] CODE [ARGUMENTS]
//     CODE             the report code (0..255)
//     ARGUMENTS        the report's argument array as JSON (see HostValues.h), default []
//   options:
//     --library PATH   the library to load (default: libdezedaza.so beside this program)
//     --profile FILE   the host profile (JSON): {"params": {"13": "АЗС №1", "18": {"indexed":
//                      {"0": "..."}}, ...}, "paymentKinds": [{"code": 0, "byte": 0}, ...],
//                      "datasets": {"1": [{"SmNum": 5, ...}, ...]}, "reports": {"29": "text"}}
//     --now TIME       fix the library's clock ("YYYY-MM-DD HH:MM:SS"), for reproducible reports
//     --html FILE      also fetch the HTML rendering (code 55) and write it to FILE
//     --raw            print the text report as the library's CP1251 bytes (default: UTF-8)
//     --init-only      only initialise the library
// Exit status: 0 report printed, 2 code not handled, 1 failure.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HostValues.h"
#include "dezedaza/dezedaza.h"

using nlohmann::json;

namespace {

struct Library {
  void* handle = nullptr;
  decltype(&InitReports) initReports = nullptr;
  decltype(&GetReportsInStringEx) getReports = nullptr;
  decltype(&DzStringNew) stringNew = nullptr;
  decltype(&DzStringFree) stringFree = nullptr;
  decltype(&DzArrayNew) arrayNew = nullptr;
  decltype(&DzVariantClear) variantClear = nullptr;
  decltype(&DzDataSetFieldCount) fieldCount = nullptr;
  decltype(&DzDataSetFieldName) fieldName = nullptr;
  decltype(&DzDataSetAppend) append = nullptr;
  decltype(&DzDataSetSetField) setField = nullptr;
  decltype(&DzDataSetPost) post = nullptr;

  dzhost::LibraryAllocator allocator() const { return {stringNew, arrayNew}; }
};

Library library;
json profile = json::object();
std::vector<DzPaymentKind> paymentKinds;
DzPaymentKindList paymentKindList{};

template <class Function>
void Bind(Function& target, const char* name) {
  target = reinterpret_cast<Function>(dlsym(library.handle, name));
  if (target == nullptr) throw std::runtime_error(std::string("the library does not export ") + name);
}

void LoadLibrary(const std::string& path) {
  library.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle == nullptr) throw std::runtime_error(std::string("cannot load the library: ") + dlerror());
  Bind(library.initReports, "InitReports");
  Bind(library.getReports, "GetReportsInStringEx");
  Bind(library.stringNew, "DzStringNew");
  Bind(library.stringFree, "DzStringFree");
  Bind(library.arrayNew, "DzArrayNew");
  Bind(library.variantClear, "DzVariantClear");
  Bind(library.fieldCount, "DzDataSetFieldCount");
  Bind(library.fieldName, "DzDataSetFieldName");
  Bind(library.append, "DzDataSetAppend");
  Bind(library.setField, "DzDataSetSetField");
  Bind(library.post, "DzDataSetPost");
}

std::string DefaultLibraryPath() {
  char self[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string directory = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
  directory = directory.substr(0, directory.rfind('/') + 1);
  for (const char* candidate : {"libdezedaza.so", "../libdezedaza.so", "../../libdezedaza.so"}) {
    const std::string path = directory + candidate;
    if (access(path.c_str(), R_OK) == 0) return path;
  }
  return "libdezedaza.so";
}

// The profile's answer to parameter `id` for cash register `index`, or null when it has none.
const json* ProfileAnswer(int id, int index) {
  const auto params = profile.find("params");
  if (params == profile.end()) return nullptr;
  const auto answer = params->find(std::to_string(id));
  if (answer == params->end()) return nullptr;
  if (answer->is_object() && answer->contains("indexed")) {
    const json& byIndex = (*answer)["indexed"];
    const auto indexed = byIndex.find(std::to_string(index));
    return indexed == byIndex.end() ? nullptr : &*indexed;
  }
  return &*answer;
}

void DZ_CALL AnswerParam(DzVariant* value, int32_t id, int32_t index) {
  try {
    if (const json* answer = ProfileAnswer(id, index)) {
      dzhost::ToVariant(*answer, library.allocator(), *value);
    } else if (id == 57 && !paymentKinds.empty()) {
      value->type = DZ_VT_INT64;
      value->value.int64 = static_cast<int64_t>(reinterpret_cast<intptr_t>(&paymentKindList));
    } else {
      dzhost::ToVariant(json{{"error", "the host profile has no parameter " + std::to_string(id)}},
                        library.allocator(), *value);
    }
  } catch (const std::exception& e) {
    library.variantClear(value);
    dzhost::ToVariant(json{{"error", e.what()}}, library.allocator(), *value);
  }
}

void DZ_CALL FillDataSet(int32_t kind, DzDataSet* dataSet) {
  const auto datasets = profile.find("datasets");
  if (datasets == profile.end()) return;
  const auto rows = datasets->find(std::to_string(kind));
  if (rows == datasets->end()) return;
  for (const json& row : *rows) {
    library.append(dataSet);
    for (const auto& [name, cell] : row.items()) {
      DzVariant value{};
      dzhost::ToVariant(cell, library.allocator(), value);
      if (library.setField(dataSet, dzhost::ToCp1251(name).c_str(), &value) != 0)
        std::cerr << "dezedaza-host: dataset " << kind << " has no field " << name << " for that value\n";
      library.variantClear(&value);
    }
    library.post(dataSet);
  }
}

void DZ_CALL BuildSection(DzString* text, int32_t code, const DzVariant*) {
  std::string content;
  const auto reports = profile.find("reports");
  if (reports != profile.end()) {
    const auto section = reports->find(std::to_string(code));
    if (section != reports->end()) content = dzhost::ToCp1251(section->get<std::string>());
  }
  library.stringFree(text);
  *text = library.stringNew(content.data(), content.size());
}

void LoadProfile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the host profile " + path);
  profile = json::parse(in);
  for (const json& kind : profile.value("paymentKinds", json::array()))
    paymentKinds.push_back({kind.value("code", 0), static_cast<uint8_t>(kind.value("byte", 0))});
  paymentKindList = {static_cast<int32_t>(paymentKinds.size()), paymentKinds.data()};
}

std::string Take(DzString& text) {
  std::string out = text.data == nullptr ? std::string() : std::string(text.data, text.length);
  library.stringFree(&text);
  return out;
}

// Requests report `code`; returns whether it was handled, with the text in `text`.
bool Request(int code, const json& arguments, std::string& text) {
  DzVariant params{};
  dzhost::ToVariant(arguments, library.allocator(), params);
  DzString report{};
  const bool handled = library.getReports(static_cast<uint8_t>(code), &params, &report) != 0;
  library.variantClear(&params);
  text = Take(report);
  return handled;
}

int Usage() {
  std::cerr << "usage: dezedaza-host [--library PATH] [--profile FILE] [--now TIME] [--html FILE] [--raw] "
               "[--init-only] CODE [ARGUMENTS]\n";
  return 1;
}

int Run(int argc, char** argv) {
  std::string libraryPath, profilePath, htmlPath;
  bool raw = false, initOnly = false;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--library") libraryPath = next();
    else if (arg == "--profile") profilePath = next();
    else if (arg == "--now") setenv("DEZEDAZA_NOW", next().c_str(), 1);
    else if (arg == "--html") htmlPath = next();
    else if (arg == "--raw") raw = true;
    else if (arg == "--init-only") initOnly = true;
    else if (arg.rfind("--", 0) == 0) return Usage();
    else positional.push_back(arg);
  }
  if (positional.empty() && !initOnly) return Usage();

  if (!profilePath.empty()) LoadProfile(profilePath);
  LoadLibrary(libraryPath.empty() ? DefaultLibraryPath() : libraryPath);

  DzString error{};
  if (library.initReports(&FillDataSet, &AnswerParam, &BuildSection, &error) != 0) {
    std::cerr << "dezedaza-host: InitReports failed: " << dzhost::ToUtf8(Take(error)) << "\n";
    return 1;
  }
  if (initOnly) return 0;

  const int code = std::stoi(positional[0]);
  if (code < 0 || code > 255) throw std::runtime_error("the report code must be 0..255");
  const json arguments = positional.size() > 1 ? json::parse(positional[1]) : json::array();
  if (!arguments.is_array() && !arguments.contains("array")) throw std::runtime_error("ARGUMENTS must be an array");

  std::string text;
  if (!Request(code, arguments, text)) {
    std::cerr << "dezedaza-host: report code " << code << " is not handled\n";
    return 2;
  }
  std::cout << (raw ? text : dzhost::ToUtf8(text));
  if (!htmlPath.empty()) {
    std::string html;
    Request(55, json::array(), html);
    std::ofstream out(htmlPath, std::ios::binary);
    out << html;
    if (!out) throw std::runtime_error("cannot write " + htmlPath);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "dezedaza-host: " << e.what() << "\n";
    return 1;
  }
}
