#include "templates/RepGen.h"

#include <cerrno>
#include <typeinfo>

#include "platform/Files.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "templates/AlternativeForms.h"

namespace dz {
namespace {

std::size_t SectionSize(const std::array<std::vector<TFormLine>, kFormSectionCount>& sections, TFormSection section) {
  return sections[static_cast<std::size_t>(section)].size();
}

}  // namespace

TRepGen::TRepGen(std::string_view FormFileName, std::ostream& Output, std::uint8_t PageLength, std::uint8_t ColCount)
    : Output(Output), PageLength(PageLength), ColCount(ColCount) {
  TRepForm form = LoadRepForm(FormFileName, ColCount);
  for (std::size_t s = 0; s < kFormSectionCount; ++s) {
    Sections[s].reserve(form.Sections[s].size());
    for (std::string& line : form.Sections[s]) Sections[s].emplace_back(std::move(line), Params);
  }
  if (PageLength == 0) return;
  const std::size_t fixedLines =
      SectionSize(Sections, TFormSection::PageHeader) + SectionSize(Sections, TFormSection::PageFooter) +
      SectionSize(Sections, TFormSection::GroupHeader) + SectionSize(Sections, TFormSection::Detail);
  if (fixedLines >= PageLength) {
    throw Exception(std::string("Неверный файл с формой \""_cp) + std::string(FormFileName) +
                    std::string("\" - слишком большая длина страницы"_cp));
  }
}

void TRepGen::SetParam(std::string_view Name, std::string_view Value) { Params.Set(Name, Value); }

void TRepGen::ClearParams() { Params.Clear(); }

std::string TRepGen::GetValue(std::string_view Name) {
  if (TRepGenParams::IsPageName(Name)) return std::to_string(PageNo);
  const std::size_t slot = Params.FindSlot(Name);
  return slot == TRepGenParams::npos ? std::string() : Params.Value(slot);
}

// Objects of exactly TRepGen or TFileRepGen use the GetValue above, so their fields read the
// store through the slots resolved when the form was read; any derived class may override
// GetValue and gets every value through it.
bool TRepGen::UsesOwnGetValue() {
  if (valueSource_ == ValueSource::Unknown) {
    const bool own = typeid(*this) == typeid(TRepGen) || typeid(*this) == typeid(TFileRepGen);
    valueSource_ = own ? ValueSource::Store : ValueSource::GetValue;
  }
  return valueSource_ == ValueSource::Store;
}

const std::string& TRepGen::FieldValue(const TFormLine& line, const TFormField& field) {
  valueBuffer_ = GetValue(line.Name(field));
  return valueBuffer_;
}

void TRepGen::PrintSection(TFormSection section) {
  const bool fromStore = UsesOwnGetValue();
  for (const TFormLine& line : Sections[static_cast<std::size_t>(section)]) {
    // The page is started before the line is laid out; the values are the same either way,
    // and the line buffer is then free for the page header.
    if (PageBreakPending) NewPage();
    lineBuffer_.clear();
    line.Substitute(lineBuffer_, [&](const TFormField& field) -> const std::string& {
      // Stored values are read in place; the page number and values of derived classes come
      // from GetValue.
      if (fromStore && field.slot != TFormLine::kPageSlot) return Params.Value(field.slot);
      return FieldValue(line, field);
    });
    lineBuffer_.append("\r\n", 2);
    PutLine(lineBuffer_);
  }
}

void TRepGen::WriteLine(std::string_view Line) {
  if (PageBreakPending) NewPage();
  std::string bytes;
  bytes.reserve(Line.size() + 2);
  bytes.append(Line).append("\r\n", 2);
  PutLine(bytes);
}

void TRepGen::PutLine(std::string_view bytes) {
  Output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!Output) throw EStreamError(WriteFailureText(errno));
  ++LineNo;
  const auto footerLines = static_cast<std::int64_t>(SectionSize(Sections, TFormSection::PageFooter));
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
  if (!Output) throw EStreamError(WriteFailureText(errno));
}

std::string TRepGen::WriteFailureText(int) const { return "Stream write error"; }

std::string TFileRepGen::WriteFailureText(int errnoValue) const {
  const int error = WinErrorFromErrno(errnoValue != 0 ? errnoValue : EIO);
  return "Cannot write the report file \"" + OutFileName_ + "\" in directory \"" + ExtractFilePath(OutFileName_) +
         "\": " + (error == kErrorDiskFull ? std::string("the disk is full") : SysErrorMessage(error));
}

namespace repgen_detail {
namespace {

std::string ChooseFormFile(std::string_view formFileName) {
  return AlternativeFormFileName(formFileName, TFileRepGen::UseAlternativeForms);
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
