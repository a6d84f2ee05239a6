// Text forms: the input is a form (".frm"); every field it names gets a value, detail rows are
// printed in groups and the report is ended. Settings after a NUL byte: page length, column
// count, rows, rows per group, then "Name=Value" lines.
//
// Beyond "no crash, no leak, no undefined behaviour", the output must be whole CR LF lines:
// no value or form line may leave a bare CR or LF in it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "runtime/Exceptions.h"
#include "templates/RepGen.h"

namespace {

using dz::fuzz::SettingsReader;

constexpr std::string_view kFormPath = "C:\\ZORI\\FORMS\\REPORT\\Fuzz.frm";
constexpr std::string_view kOutputPath = "C:\\TEMP\\FuzzOutput.txt";

// The names between tildes on each line of the form, as the engine would see its fields.
std::vector<std::string> FieldNames(std::string_view form) {
  std::vector<std::string> names;
  for (std::size_t open = form.find('~'); open != std::string_view::npos && names.size() < 64;) {
    const std::size_t close = form.find_first_of("~\r\n", open + 1);
    if (close == std::string_view::npos) break;
    if (form[close] != '~') {
      open = form.find('~', close);
      continue;
    }
    names.emplace_back(form.substr(open + 1, close - open - 1));
    open = form.find('~', close + 1);
  }
  return names;
}

std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

std::string ReadOutput() {
  const std::string native = dz::fuzz::Sandbox() + "/drives/c/TEMP/FuzzOutput.txt";
  std::ifstream in(native, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CheckWholeLines(const std::string& output) {
  for (std::size_t i = 0; i < output.size(); ++i) {
    const bool crWithoutLf = output[i] == '\r' && (i + 1 == output.size() || output[i + 1] != '\n');
    const bool lfWithoutCr = output[i] == '\n' && (i == 0 || output[i - 1] != '\r');
    if (crWithoutLf || lfWithoutCr) {
      std::fprintf(stderr, "text form output has a broken line end at byte %zu\n", i);
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = [] {
    dz::fuzz::WriteSandboxFile(kOutputPath, "");
    return true;
  }();
  (void)prepared;

  const dz::fuzz::FuzzInput input = dz::fuzz::SplitInput(data, size);
  SettingsReader settings(input.settings);
  const std::uint8_t pageLength = settings.Byte();
  const std::uint8_t colCount = input.settings.empty() ? 1 : settings.Byte() % 9;
  const int rows = input.settings.empty() ? 3 : settings.Byte() % 24;
  const int rowsPerGroup = settings.Byte() % 5 + 1;
  std::vector<std::pair<std::string, std::string>> given;
  while (!settings.AtEnd() && given.size() < 32) {
    const std::string_view piece = settings.Piece();
    const std::size_t eq = piece.find('=');
    if (eq != std::string_view::npos) given.emplace_back(piece.substr(0, eq), OneLine(piece.substr(eq + 1)));
  }
  const std::vector<std::string> fields = FieldNames(input.text);

  dz::fuzz::WriteSandboxFile(kFormPath, input.text);
  try {
    dz::TFileRepGen engine(kFormPath, kOutputPath, true, pageLength, colCount);
    for (const auto& [name, value] : given) engine.SetParam(name, value);
    for (int row = 0; row < rows; ++row) {
      // Values that change length from row to row, some wider than their fields.
      for (std::size_t i = 0; i < fields.size(); ++i)
        engine.SetParam(fields[i],
                        std::string((row * 7 + i * 3) % 20, static_cast<char>('a' + i % 26)) + std::to_string(row));
      engine.PrintRepeat();
      if ((row + 1) % rowsPerGroup == 0) engine.EndGroup();
    }
    engine.SetParam("Total", std::string(300, '9'));
    engine.EndReport();
  } catch (const dz::Exception&) {
    // Broken forms fail with the engine's messages; that is their sound behaviour.
    return 0;
  }
  CheckWholeLines(ReadOutput());
  return 0;
}
