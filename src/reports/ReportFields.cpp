/*
 * Answers whether a report's declaration names a field. Declares scans the report's own fields,
 * then its shared header, ignoring option fields and any field not set into every wanted
 * rendering. Matches compares names without regard to case, a numbered field taking any digits
 * after its name. DeclaresOption looks only at option fields, by option name.
 */
#include "reports/ReportFields.h"

#include "runtime/StrUtils.h"

namespace dz {
namespace {

bool Covers(TFieldIn declared, TFieldIn wanted) {
  // Every wanted bit must be present: a Form-only field covers Form but not Both.
  return (static_cast<std::uint8_t>(declared) & static_cast<std::uint8_t>(wanted)) == static_cast<std::uint8_t>(wanted);
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

bool Matches(const TFieldDecl& declared, std::string_view name) {
  if (!declared.Numbered) return SameText(declared.Name, name);
  return name.size() > declared.Name.size() && SameText(declared.Name, name.substr(0, declared.Name.size())) &&
         IsDigits(name.substr(declared.Name.size()));
}

bool Declares(const TReportFields& report, std::string_view name, TFieldIn in) {
  for (const std::span<const TFieldDecl> list : {report.Fields, report.Header})
    for (const TFieldDecl& field : list)
      if (!field.ByOption && Covers(field.In, in) && Matches(field, name)) return true;
  return false;
}

bool DeclaresOption(const TReportFields& report, std::string_view option) {
  for (const TFieldDecl& field : report.Fields)
    if (field.ByOption && SameText(field.Name, option)) return true;
  return false;
}

}  // namespace dz
