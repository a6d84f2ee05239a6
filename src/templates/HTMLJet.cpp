#include "templates/HTMLJet.h"

#include <algorithm>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"
#include "templates/AlternativeForms.h"
#include "templates/HTMLJetFuncUnit.h"
#include "templates/HTMLTemplateSplit.h"

namespace dz {
namespace {

// The file name under which Prepare splits the text given to SetTemplateText.
constexpr std::string_view kTextNotFromFile = "TempNotUse";
constexpr std::string_view kIncludeDirective = "&lt;#include";
constexpr std::string_view kParamRepDirective = "&lt;#paramrep";
// More include directives than this means a template that includes itself.
constexpr int kIncludeLimit = 30;

bool HasDirectory(std::string_view name) { return name.find_first_of("\\/:") != std::string_view::npos; }

std::string ReadIncludedFile(std::string_view path) {
  if (!FileExists(path)) return {};
  try {
    return CleanDirectives(ReadFileBytes(path));
  } catch (const Exception&) {
    return {};
  }
}

}  // namespace

// ---- creation and preparation ----

THTML_Jet::THTML_Jet(std::string_view templateFileName, std::string_view /*outFileName*/, bool colRepeat, int colCount)
    : templateFileName_(
          AlternativeFormFileName(templateFileName, UseAlternativeForms && templateFileName != kTextNotFromFile)),
      colRepeat_(colCount >= 0 && colRepeat),
      colCount_(std::max(colCount, 0)) {}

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
  groups_.Clear();
  tables_.Clear();
  result_.clear();
  sums_.clear();
}

void THTML_Jet::Prepare() {
  Reset();
  const bool complete = ReadTemplate() && ExpandIncludes() && ReadOptions();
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
  if (!FileExists(templateFileName_)) {
    openError("Файл не найден!"_cp);
    return false;
  }
  try {
    templateText_ = CleanDirectives(ReadFileBytes(templateFileName_));
  } catch (const Exception& e) {
    openError(e.Message());
    return false;
  }
  return true;
}

bool THTML_Jet::ExpandIncludes() {
  const std::string directory = ExtractFilePath(templateFileName_);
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
    const std::size_t close = FindNoCase(templateText_, kDirectiveClose, nameStart);
    if (close == std::string::npos) {
      templateText_ = "Не обнаружен завершающий тэг директивы &lt;include&gt;!"_cp;
      return false;
    }
    const std::string name(Trim(std::string_view(templateText_).substr(nameStart, close - nameStart)));
    const std::string path = HasDirectory(name) ? name : directory + name;
    templateText_.replace(pos, close + kDirectiveClose.size() - pos,
                          name.empty() ? std::string() : ReadIncludedFile(path));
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
    const std::size_t close = FindNoCase(templateText_, kDirectiveClose, contentStart);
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
  itogRows_.Restore();
  sums_.clear();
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
