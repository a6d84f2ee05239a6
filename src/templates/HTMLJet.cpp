#include "templates/HTMLJet.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"
#include "templates/AlternativeForms.h"
#include "templates/HTMLIncludes.h"
#include "templates/HTMLJetFuncUnit.h"
#include "templates/HTMLTemplateSplit.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

// The file name under which Prepare splits the text given to SetTemplateText.
constexpr std::string_view kTextNotFromFile = "TempNotUse";
constexpr std::string_view kIncludeDirective = "&lt;#include";
constexpr std::string_view kParamRepDirective = "&lt;#paramrep";
// More include directives than this means a template that includes itself.
constexpr int kIncludeLimit = 30;

// The "&gt;" closing the directive whose body starts at `bodyStart`; npos when the directive is
// unterminated: no "&gt;" at all, or another directive opens first (pairing across it would
// swallow the markup and directives in between).
std::size_t DirectiveClose(std::string_view text, std::size_t bodyStart) {
  const std::size_t close = FindNoCase(text, kDirectiveClose, bodyStart);
  if (close == std::string_view::npos) return close;
  const std::size_t nextOpen = FindNoCase(text.substr(0, close), kDirectiveOpen, bodyStart);
  return nextOpen == std::string_view::npos ? close : std::string_view::npos;
}

}  // namespace

// ---- creation and preparation ----

THTML_Jet::THTML_Jet(std::string_view templateFileName, std::string_view /*outFileName*/, bool colRepeat, int colCount)
    : templateFileName_(
          AlternativeFormFileName(templateFileName, UseAlternativeForms && templateFileName != kTextNotFromFile)),
      colRepeat_(colCount >= 0 && colRepeat),
      colCount_(std::max(colCount, 0)),
      mainParts_{&before_,
                 &after_,
                 &headRows_.working,
                 &repeatRows_.working,
                 &groupHeader_.working,
                 &groupHeadRows_.working,
                 &groupFooter_.working,
                 &groupFootRows_.working,
                 &tableEnd_.working} {}

THTML_Jet::TVariable THTML_Jet::Variable(std::string_view name) {
  return TVariable(&variables_.emplace_back(TNamed{.pinned = &names_.Pin(name)}));
}

void THTML_Jet::Reset() {
  paramRep_.Clear();
  groupOutside_ = groupInside_ = false;
  for (THTMLPart* part : {&before_, &after_}) part->Assign({});
  for (THTMLWorkingPart* part : {&headRows_, &groupHeader_, &groupFooter_, &groupHeadRows_, &groupFootRows_,
                                 &repeatRows_, &itogRows_, &allItogRows_, &tableEnd_}) {
    part->working.Assign({});
    part->Fix();
  }
  tableTag_.clear();
  repeatRowCount_ = 0;
  block_ = {};
  rows_.Clear();
  rowNo_ = 0;
  sumsWanted_ = false;
  rowLog_.Clear(false);
  groups_.Clear();
  tables_.Clear();
  result_.clear();
  ClearSums();
  names_.Clear();
}

void THTML_Jet::Prepare() {
  Reset();
  const bool complete = ReadTemplate() && ExpandIncludes() && ReadOptions();
  readProblem_ = !complete;
  if (!complete) {
    // A reading problem: its message is the whole report.
    before_.Assign(templateText_);
    return;
  }
  templateText_ = ProtectLayoutTables(templateText_);
  SplitTemplate();
  if (colRepeat_) RepeatColumns();
  repeatRowCount_ = THTML_Process().RowCount(repeatRows_.working.Text());
  FixPristineParts();
}

bool THTML_Jet::ReadTemplate() {
  if (templateFileName_ == kTextNotFromFile) {
    templateText_ = CleanDirectives(templateText_);
    return true;
  }
  if (templateFileName_.empty()) {
    templateText_ = "Имя файла шаблона незадано"_cp;
    return false;
  }
  const auto openError = [this](std::string_view reason) {
    templateText_ = std::string("Ошибка при открытии файла шаблона отчета \""_cp) + templateFileName_ +
                    "\": " + std::string(reason);
  };
  // A pipe or a device in the template's place is refused by the reading, not waited on.
  if (!FileExists(templateFileName_) && !PathEntryExists(templateFileName_)) {
    openError("Файл не найден!"_cp);
    return false;
  }
  try {
    templateText_ = CleanDirectives(ReadFileBytes(templateFileName_, kMaxTemplateFileBytes));
  } catch (const Exception& e) {
    openError(e.Message());
    return false;
  }
  return true;
}

bool THTML_Jet::ExpandIncludes() {
  int met = 0;
  for (std::size_t pos = FindNoCase(templateText_, kIncludeDirective); pos != std::string::npos;
       pos = FindNoCase(templateText_, kIncludeDirective)) {
    if (++met >= kIncludeLimit) {
      constexpr std::string_view saved = "C:\\ZORI\\Forms\\Зацикливание Include.html"_cp;
      try {
        ForceDirectories(ExtractFilePath(saved));
        WriteFileBytes(saved, templateText_);
      } catch (const Exception&) {
        // The message below is the report either way; a failed save only loses the copy.
      }
      templateText_ = std::string(
          "Произошло зацикливание в связи с некорректным использованием директивы &lt;include&gt;! "
          "Полученный шаблон сохранен в файле C:\\ZORI\\Forms\\Зацикливание Include.html"_cp);
      return false;
    }
    const std::size_t nameStart = pos + kIncludeDirective.size();
    const std::size_t close = DirectiveClose(templateText_, nameStart);
    if (close == std::string::npos) {
      templateText_ = "Не обнаружен завершающий тэг директивы &lt;include&gt;!"_cp;
      return false;
    }
    const std::string name(Trim(std::string_view(templateText_).substr(nameStart, close - nameStart)));
    const std::string path = IncludedFilePath(templateFileName_, name);
    // Only files of the station's drives are included, never one of the system
    // ("/etc/hostname"); a missing file or anything but a regular file includes nothing.
    std::string included;
    try {
      if (!name.empty()) CheckWindowsPath(path);
      if (!name.empty() && FileExists(path)) included = CleanDirectives(ReadFileBytes(path, kMaxTemplateFileBytes));
      if (templateText_.size() - (close + kDirectiveClose.size() - pos) + included.size() > kMaxTemplateFileBytes)
        throw EFOpenError("The template with its includes is larger than the limit of " +
                          std::to_string(kMaxTemplateFileBytes) + " bytes");
    } catch (const Exception& e) {
      templateText_ = std::string("Ошибка при открытии файла шаблона отчета \""_cp) + path + "\": " + e.Message();
      return false;
    }
    templateText_.replace(pos, close + kDirectiveClose.size() - pos, included);
  }
  return true;
}

bool THTML_Jet::ReadOptions() {
  std::string out;
  out.reserve(templateText_.size());
  std::size_t copied = 0;
  for (std::size_t pos = FindNoCase(templateText_, kParamRepDirective); pos != std::string::npos;
       pos = FindNoCase(templateText_, kParamRepDirective, copied)) {
    const std::size_t contentStart = pos + kParamRepDirective.size();
    const std::size_t close = DirectiveClose(templateText_, contentStart);
    if (close == std::string::npos) {
      templateText_ = "Не обнаружен завершающий тэг директивы &lt;paramrep&gt;!"_cp;
      return false;
    }
    out.append(templateText_, copied, pos - copied);
    copied = close + kDirectiveClose.size();
    const std::string_view content = Trim(std::string_view(templateText_).substr(contentStart, close - contentStart));
    if (content.empty()) continue;
    const std::size_t eq = content.find('=');
    if (eq != std::string_view::npos) {
      const std::string_view name = Trim(content.substr(0, eq));
      if (!name.empty()) paramRep_.SetValue(name, Trim(content.substr(eq + 1)));
    } else if (paramRep_.IndexOf(content) < 0) {
      paramRep_.Add(std::string(content));
    }
  }
  out.append(templateText_, copied, std::string::npos);
  templateText_.swap(out);
  return true;
}

void THTML_Jet::SplitTemplate() {
  THTMLTemplateParts parts = SplitHTMLTemplate(templateText_);
  groupOutside_ = parts.groupOutside;
  groupInside_ = parts.groupInside;
  before_.Assign(std::move(parts.before));
  after_.Assign(std::move(parts.after));
  tableTag_ = std::move(parts.tableTag);
  tableEnd_.working.Assign(std::move(parts.tableEnd));
  headRows_.working.Assign(std::move(parts.headRows));
  groupHeader_.working.Assign(std::move(parts.groupHeader));
  groupFooter_.working.Assign(std::move(parts.groupFooter));
  groupHeadRows_.working.Assign(std::move(parts.groupHeadRows));
  groupFootRows_.working.Assign(std::move(parts.groupFootRows));
  repeatRows_.working.Assign(std::move(parts.repeatRows));
  itogRows_.working.Assign(std::move(parts.itogRows));
  allItogRows_.working.Assign(std::move(parts.allItogRows));
}

void THTML_Jet::RepeatColumns() {
  const THTML_Process process;
  headRows_.working.Assign(process.RepeatHeadColumns(headRows_.working.Text(), colCount_, block_));
  for (THTMLWorkingPart* part : {&repeatRows_, &itogRows_, &allItogRows_})
    part->working.Assign(process.RepeatBodyColumns(part->working.Text(), block_, colCount_));
}

void THTML_Jet::FixPristineParts() {
  for (THTMLWorkingPart* part : {&headRows_, &groupHeader_, &groupFooter_, &groupHeadRows_, &groupFootRows_,
                                 &repeatRows_, &itogRows_, &allItogRows_, &tableEnd_})
    part->Fix();
}

// ---- rows, groups, tables ----

void THTML_Jet::AddRow() {
  rowLog_.Add(repeatRows_.working, repeatRows_.pristine);
  repeatRows_.working.AppendBlankedTo(rows_);
  repeatRows_.Restore();
  rowNo_ += repeatRowCount_;
}

void THTML_Jet::EndGroup() {
  if (groupInside_) {
    groupHeadRows_.working.AppendBlankedTo(groups_);
    groups_.Append(std::move(rows_));
    itogRows_.working.AppendBlankedTo(groups_);
    groupFootRows_.working.AppendBlankedTo(groups_);
    groupHeadRows_.Restore();
    groupFootRows_.Restore();
  }
  rows_.Clear();
  rowNo_ = 0;
  rowLog_.Clear(sumsWanted_);
  itogRows_.Restore();
  ClearSums();
}

void THTML_Jet::EndTable() {
  groupHeader_.working.AppendBlankedTo(tables_);
  tables_.Append(tableTag_);
  headRows_.working.AppendBlankedTo(tables_);
  if (groupInside_) {
    tables_.Append(std::move(groups_));
  } else {
    tables_.Append(std::move(rows_));
    itogRows_.working.AppendBlankedTo(tables_);
  }
  allItogRows_.working.AppendBlankedTo(tables_);
  tableEnd_.working.AppendBlankedTo(tables_);
  groupFooter_.working.AppendBlankedTo(tables_);
  groupHeader_.Restore();
  groupFooter_.Restore();
  allItogRows_.Restore();
  headRows_.Restore();
  tableEnd_.Restore();
  rows_.Clear();
  rowNo_ = 0;
  rowLog_.Clear(sumsWanted_);
}

void THTML_Jet::Finish() {
  // Rows or groups still open when the report ends are closed rather than lost.
  if (groupInside_ && !rows_.Empty()) EndGroup();
  if (groupOutside_ && (!rows_.Empty() || !groups_.Empty())) EndTable();

  THTMLText page;
  before_.AppendBlankedTo(page);
  if (groupOutside_) {
    page.Append(std::move(tables_));
  } else if (groupInside_) {
    // An EndTable called anyway already holds the table.
    const bool tableOpen = tables_.Empty() || !groups_.Empty();
    page.Append(std::move(tables_));
    if (tableOpen) {
      page.Append(tableTag_);
      headRows_.working.AppendBlankedTo(page);
      page.Append(std::move(groups_));
      allItogRows_.working.AppendBlankedTo(page);
      tableEnd_.working.AppendBlankedTo(page);
    }
  }
  if (groupOutside_ || groupInside_) after_.AppendBlankedTo(page);
  result_.clear();
  page.MoveInto(result_);
  UnprotectLayoutTablesInPlace(result_);
}

void THTML_Jet::GetResult(std::string& html) const { html = result_; }

std::string THTML_Jet::GetResult() const { return result_; }

std::string THTML_Jet::TakeResult() { return std::move(result_); }

}  // namespace dz
