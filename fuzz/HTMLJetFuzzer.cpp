// HTML templates: the input is a template; it is prepared (includes, options, splitting, column
// repetition) and rendered with values for every variable it names - texts, numbers, dates,
// lists and totals - over detail rows, groups and tables, as the report builders drive it.
// Settings after a NUL byte: column repetition and count, rows, rows per group, then a number
// format and a date format to use beside the builders' own.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "runtime/Exceptions.h"
#include "templates/HTMLJet.h"

namespace {

using dz::fuzz::SettingsReader;

constexpr std::string_view kOpen = "&lt;#";
constexpr std::string_view kClose = "&gt;";

// The variable names of the template ("&lt;#Name&gt;", "&lt;#Name(format)&gt;").
std::vector<std::string> VariableNames(std::string_view text) {
  std::vector<std::string> names;
  for (std::size_t open = text.find(kOpen); open != std::string_view::npos && names.size() < 48;
       open = text.find(kOpen, open + kOpen.size())) {
    const std::size_t start = open + kOpen.size();
    const std::size_t close = text.find(kClose, start);
    if (close == std::string_view::npos) break;
    std::string_view name = text.substr(start, close - start);
    name = name.substr(0, name.find('('));
    if (!name.empty() && name.size() < 40) names.emplace_back(name);
  }
  return names;
}

constexpr std::string_view kTemplatePath = "C:\\ZORI\\FORMS\\WEBREP\\Fuzz.html";

// A fixture of files the templates may include beside them: a row, and a file that includes
// itself.
void WriteIncludeFiles() {
  dz::fuzz::WriteSandboxFile("C:\\ZORI\\FORMS\\WEBREP\\Part.html",
                             "<tr><td>&lt;#Inc&gt;</td><td>&lt;#Inc2(%.1f)&gt;</td></tr>");
  dz::fuzz::WriteSandboxFile("C:\\ZORI\\FORMS\\WEBREP\\Self.html", "<b>&lt;#include Self.html&gt;</b>");
  dz::fuzz::WriteSandboxFile("C:\\ZORI\\FORMS\\WEBREP\\Head.html", "<h1>&lt;#AZS&gt; &lt;#paramrep RepType=1&gt;</h1>");
}

void Render(dz::THTML_Jet& engine, const std::vector<std::string>& names, int rows, int rowsPerGroup,
            std::string_view numberFormat, std::string_view dateFormat) {
  for (int row = 0; row < rows; ++row) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string& name = names[i];
      switch ((row + i) % 6) {
        case 0:
          engine.SetParam(name, row % 2 ? std::string() : "<b>" + name + std::to_string(row) + "</b>");
          break;
        case 1:
          engine.SetNumParam(name, "%.2n", row * 1234.5678 - 7);
          break;
        case 2:
          engine.SetNumParam(name, numberFormat, -row / 3.0);
          break;
        case 3:
          engine.SetDateParam(name, row % 2 ? std::string_view("dd.mm.yyyy hh:nn") : dateFormat, 46000.25 + row);
          break;
        case 4:
          engine.SetIntParam(name, row * 10);
          break;
        default:
          engine.SetListParam(name, {"a", std::to_string(row), "&amp;", ""});
          break;
      }
    }
    engine.AddRow();
    if ((row + 1) % rowsPerGroup == 0) {
      engine.SumColumns();
      engine.ApplyTotals("%.3f");
      if (!names.empty()) {
        engine.SetItogParam(names.front(), "itog");
        engine.SetAllItogParam(names.back(), "allitog");
        engine.SetAllItogNumParam(names.back(), "%.0n", row * 1e6);
      }
      engine.EndGroup();
      if (row % 2 == 1 && engine.GroupOutside()) engine.EndTable();
    }
  }
  if (engine.GroupOutside() || !engine.GroupInside()) engine.EndTable();
  engine.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = [] {
    WriteIncludeFiles();
    return true;
  }();
  (void)prepared;

  const dz::fuzz::FuzzInput input = dz::fuzz::SplitInput(data, size);
  SettingsReader settings(input.settings);
  const std::uint8_t columns = settings.Byte();
  const bool colRepeat = (columns & 0x80) != 0;
  const int colCount = static_cast<int>(columns & 0x7) - 1;
  const int rows = input.settings.empty() ? 4 : settings.Byte() % 12;
  const int rowsPerGroup = settings.Byte() % 4 + 1;
  // Formats are the builders' own constants. One holding directives would bring them in as
  // values, to be filled in later like the template's own, so that each value set multiplies
  // them: the engine's rule, never met by the library's formats. The formats here hold no "#".
  const auto builderFormat = [](std::string_view piece, std::string_view fallback) {
    std::string format(piece.empty() ? fallback : piece);
    std::replace(format.begin(), format.end(), '#', '?');
    return format;
  };
  const std::string numberFormat = builderFormat(settings.Piece(), "%12.3n");
  const std::string dateFormat = builderFormat(settings.Piece(), "dd mmmm yyyy");

  dz::fuzz::WriteSandboxFile(kTemplatePath, input.text);
  dz::THTML_Jet engine(kTemplatePath, "", colRepeat, colCount);
  try {
    engine.Prepare();
    Render(engine, VariableNames(engine.TemplateText()), rows, rowsPerGroup, numberFormat, dateFormat);
    const std::string html = engine.GetResult();
    (void)html;
  } catch (const dz::Exception&) {
    // Structural faults raise EHTMLError and bad formats EConvertError: sound behaviour.
  }
  return 0;
}
