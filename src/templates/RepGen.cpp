#include "templates/RepGen.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

constexpr std::size_t kNameLength = 15;
// The closing tilde of a field is looked for at most this far after the opening one.
constexpr std::size_t kMaxFieldSpan = 255;

std::string ParamKey(std::string_view name) { return AnsiUpperCase(name.substr(0, kNameLength)); }

void PadRight(std::string& out, std::size_t written, std::size_t width) {
  if (written < width) out.append(width - written, ' ');
}

}  // namespace

TRepGen::TRepGen(std::string_view FormFileName, std::ostream& Output, std::uint8_t PageLength,
                 std::uint8_t ColCount)
    : Output(Output), Form(LoadRepForm(FormFileName, ColCount)), PageLength(PageLength), ColCount(ColCount) {
  if (PageLength == 0) return;
  const std::size_t fixedLines = Form[TFormSection::PageHeader].size() + Form[TFormSection::PageFooter].size() +
                                 Form[TFormSection::GroupHeader].size() + Form[TFormSection::Detail].size();
  if (fixedLines >= PageLength) {
    throw Exception(std::string("Неверный файл с формой \""_cp) + std::string(FormFileName) +
                    std::string("\" - слишком большая длина страницы"_cp));
  }
}

void TRepGen::SetParam(std::string_view Name, std::string_view Value) {
  Params.insert_or_assign(ParamKey(Name), std::string(Value));
}

void TRepGen::ClearParams() { Params.clear(); }

std::string TRepGen::GetValue(std::string_view Name) {
  const std::string key = ParamKey(Name);
  if (key == "PAGE") return std::to_string(PageNo);
  const auto found = Params.find(key);
  return found == Params.end() ? std::string() : found->second;
}

// One form line with its fields replaced. `line` is the remaining form text; every step
// consumes at least the field it handled, so the loop ends.
void TRepGen::SubstituteFields(std::string_view line, std::string& out) {
  for (;;) {
    const std::size_t open = line.find('~');
    if (open == std::string_view::npos) break;
    const std::size_t close = line.find('~', open + 1);
    if (close == std::string_view::npos || close - open > kMaxFieldSpan) break;

    const std::string_view name = line.substr(open + 1, close - open - 1);
    const std::size_t nameLength = name.size();
    out.append(line.substr(0, open));
    const std::string value = GetValue(name);
    out.append(value);

    std::size_t width = 0;
    std::size_t fieldEnd = close + 1;  // index after the field
    if (close + 1 < line.size() && line[close + 1] == '@') {
      width = nameLength + 3;
      fieldEnd = close + 2;
    } else if (name == "R" || name == "N") {
      // The following text moves with the value's length.
      PadRight(out, value.size(), name == "R" ? 1 : 2);
      line.remove_prefix(close + 1);
      continue;
    } else {
      width = std::max(value.size(), nameLength + 2);
      PadRight(out, value.size(), width);
    }

    // The form loses the field and as many following characters as the value took beyond
    // it, but never the next field's opening tilde nor the line's last character: those stay
    // and are pushed right. (The search starts right after the field, so a field touching
    // the next one, or one just before the closing border, keeps its neighbour.)
    const std::size_t nextTilde = line.find('~', fieldEnd);
    const std::size_t stop = nextTilde != std::string_view::npos ? nextTilde : std::max(line.size() - 1, fieldEnd);
    line.remove_prefix(std::min({stop, open + width, line.size()}));
  }
  out.append(line);
}

void TRepGen::PrintSection(TFormSection section) {
  std::string line;
  for (const std::string& formLine : Form[section]) {
    line.clear();
    SubstituteFields(formLine, line);
    WriteLine(line);
  }
}

void TRepGen::WriteLine(std::string_view Line) {
  if (PageBreakPending) NewPage();
  Output.write(Line.data(), static_cast<std::streamsize>(Line.size()));
  Output.write("\r\n", 2);
  if (!Output) throw EStreamError("Stream write error");
  ++LineNo;
  const auto footerLines = static_cast<std::int64_t>(Form[TFormSection::PageFooter].size());
  if (PageLength != 0 && !InPageFrame && PageLength - footerLines < LineNo) EndPage();
}

void TRepGen::NewPage() {
  LineNo = 1;
  PageBreakPending = false;
  // A page started by the last footer of the report keeps that footer inside the frame, so
  // the footer cannot break the page in the middle of itself.
  const bool outerFrame = InPageFrame;
  InPageFrame = true;
  if (TitlePending) {
    TitlePending = false;
    PrintSection(TFormSection::Title);
  }
  PrintSection(TFormSection::PageHeader);
  InPageFrame = outerFrame;
}

void TRepGen::EndPage() {
  InPageFrame = true;
  PrintSection(TFormSection::PageFooter);
  InPageFrame = false;
  PageBreakPending = true;
  ++PageNo;
}

void TRepGen::PrintRepeat() {
  if (TitlePending || PageBreakPending) NewPage();
  if (GroupHeaderPending) {
    GroupHeaderPending = false;
    PrintSection(TFormSection::GroupHeader);
  }
  PrintSection(TFormSection::Detail);
}

void TRepGen::EndGroup() {
  if (GroupHeaderPending) PrintSection(TFormSection::GroupHeader);
  PrintSection(TFormSection::GroupFooter);
  GroupHeaderPending = true;
}

void TRepGen::EndReport() {
  if (TitlePending) NewPage();
  if (!GroupHeaderPending) EndGroup();
  PrintSection(TFormSection::Summary);
  EndPage();
  Output.flush();
  if (!Output) throw EStreamError("Stream write error");
}

namespace repgen_detail {
namespace {

std::string ChooseFormFile(std::string_view formFileName) {
  std::string chosen(formFileName);
  if (!TFileRepGen::UseAlternativeForms) return chosen;
  const std::string directory = ExtractFilePath(formFileName);
  const std::string name = ExtractFileName(formFileName);
  // Cyrillic first, then Latin: the Latin one wins when both exist.
  for (const std::string_view prefix : {"а_"_cp, std::string_view("a_")}) {
    std::string alternative = directory + std::string(prefix) + name;
    if (FileExists(alternative)) chosen = std::move(alternative);
  }
  return chosen;
}

}  // namespace

TRepGenOutput::TRepGenOutput(std::string_view FormFileName, std::string_view OutFileName, bool Rewrite)
    : FormFileName_(ChooseFormFile(FormFileName)),
      OutFileName_(OutFileName),
      OutFile(OpenOutputFile(OutFileName, Rewrite)) {}

}  // namespace repgen_detail

TFileRepGen::TFileRepGen(std::string_view FormFileName, std::string_view OutFileName, bool Rewrite,
                         std::uint8_t PageLength, std::uint8_t ColCount)
    : TRepGenOutput(FormFileName, OutFileName, Rewrite), TRepGen(FormFileName_, *OutFile, PageLength, ColCount) {}

}  // namespace dz
