#include "reports/FormFieldCheck.h"

#include <algorithm>
#include <string>

#include "host/CommonFields.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

// The default file name of `report` for the file's kind.
std::string_view DefaultName(const TReportFields& report, bool html) { return html ? report.Template : report.Form; }

// The file's name without an alternative-form prefix.
std::string_view PlainName(std::string_view fileName) {
  std::string_view name =
      fileName.substr(fileName.find_last_of("\\/") == std::string_view::npos ? 0 : fileName.find_last_of("\\/") + 1);
  for (const std::string_view prefix : {"а_"_cp, std::string_view("a_")})
    if (name.size() > prefix.size() && AnsiSameText(name.substr(0, prefix.size()), prefix))
      return name.substr(prefix.size());
  return name;
}

// The reports `fileName` is compared with, and the one it is (null when it is none of them).
struct TScope {
  std::vector<const TReportFields*> Reports;
  const TReportFields* Own = nullptr;
};

TScope ScopeOf(std::string_view fileName, bool html, const TReportCode* code) {
  TScope scope;
  if (code == nullptr) {
    for (const TReportCode& entry : ReportCodes())
      for (const TReportFields* report : entry.Reports)
        if (std::find(scope.Reports.begin(), scope.Reports.end(), report) == scope.Reports.end())
          scope.Reports.push_back(report);
    return scope;
  }
  for (const TReportFields* report : code->Reports)
    if (!DefaultName(*report, html).empty()) scope.Reports.push_back(report);
  for (const TReportFields* report : scope.Reports)
    if (AnsiSameText(PlainName(fileName), DefaultName(*report, html))) scope.Own = report;
  if (scope.Own == nullptr && scope.Reports.size() == 1) scope.Own = scope.Reports.front();
  return scope;
}

// The variable a template option names, when the template gives the option.
std::string OptionValue(const TTemplateCheck& check, std::string_view option) {
  for (const auto& [name, value] : check.Options)
    if (SameText(name, option)) return value;
  return {};
}

bool SetByEveryReport(std::string_view name, bool html) {
  if (!html && SameText(name, "PAGE")) return true;
  const std::vector<std::string_view> common = CommonFieldNames();
  return std::any_of(common.begin(), common.end(), [&](std::string_view c) { return SameText(c, name); });
}

bool SetBy(const TReportFields& report, const TTemplateCheck& check, std::string_view name, TFieldIn in) {
  if (Declares(report, name, in)) return true;
  for (const TFieldDecl& field : report.Fields)
    if (field.ByOption && SameText(OptionValue(check, field.Name), name)) return true;
  return false;
}

bool Shown(const TTemplateCheck& check, const TFieldDecl& field) {
  return std::any_of(check.Fields.begin(), check.Fields.end(),
                     [&](const TTemplateFieldUse& use) { return Matches(field, use.Name); });
}

std::string Quoted(std::string_view name) {
  std::string quoted = "\"";
  return quoted.append(name).append("\"");
}

}  // namespace

std::vector<TTemplateFinding> CheckFormFields(const TTemplateCheck& check, std::string_view fileName,
                                              const TReportCode* code) {
  std::vector<TTemplateFinding> findings;
  if (!check.Read) return findings;  // a file not read has no fields to compare
  const TFieldIn in = check.Html ? TFieldIn::Template : TFieldIn::Form;
  const TScope scope = ScopeOf(fileName, check.Html, code);
  const std::string file(fileName);
  const std::string who = code == nullptr ? std::string("no report") : "report " + IntToStr(code->Code);
  if (code != nullptr && scope.Reports.empty()) {
    findings.push_back({file, 0, who + " has no " + (check.Html ? "HTML template" : "text form")});
    return findings;
  }

  std::vector<std::string> reported;
  for (const TTemplateFieldUse& use : check.Fields) {
    if (SetByEveryReport(use.Name, check.Html)) continue;
    const bool known = std::any_of(scope.Reports.begin(), scope.Reports.end(),
                                   [&](const TReportFields* report) { return SetBy(*report, check, use.Name, in); });
    if (known) continue;
    const std::string key = LowerCase(use.Name);
    if (std::find(reported.begin(), reported.end(), key) != reported.end()) continue;
    reported.push_back(key);
    findings.push_back({use.File, use.Line,
                        (code == nullptr ? "no report sets the field " + Quoted(use.Name)
                                         : who + " never sets the field " + Quoted(use.Name)) +
                            (check.Html ? ": it shows as a blank" : ": it prints as blanks")});
  }
  if (code == nullptr) return findings;

  if (scope.Own == nullptr) {
    std::string names;
    for (const TReportFields* report : scope.Reports)
      names += (names.empty() ? "" : ", ") + Quoted(DefaultName(*report, check.Html));
    findings.push_back({file, 0,
                        "the file is none of " + who + "'s default files (" + names +
                            "): its fields were compared with all of them, and what it leaves out is not listed",
                        true});
    return findings;
  }
  for (const TFieldDecl& field : scope.Own->Fields) {
    if (!SetInto(field, in)) continue;
    if (field.ByOption) {
      if (OptionValue(check, field.Name).empty())
        findings.push_back({file, 0,
                            who + " sets the variable that the option " + Quoted(field.Name) +
                                " names, and the template gives no such option",
                            true});
      continue;
    }
    if (!Shown(check, field))
      findings.push_back({file, 0,
                          who + " sets the field " + Quoted(std::string(field.Name) + (field.Numbered ? "<n>" : "")) +
                              ", which the file never shows",
                          true});
  }
  return findings;
}

}  // namespace dz
