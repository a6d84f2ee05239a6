#include "reports/FieldReference.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "host/CommonFields.h"
#include "reports/ReportForms.h"
#include "reports/shift/ShiftFields.h"
#include "runtime/Cp1251.h"

namespace dz {
namespace {

std::string FieldName(const TFieldDecl& field) {
  std::string name = "`";
  return name.append(field.Name).append(field.Numbered ? "<n>`" : "`");
}

std::string Note(const TFieldDecl& field) {
  std::string note;
  if (field.ByOption)
    note.append("the variable that the template's option names: `&lt;#paramrep ")
        .append(field.Name)
        .append("=Name&gt;` makes it `&lt;#Name&gt;`");
  else if (field.Numbered)
    note.append("one field per column block or kind: `")
        .append(field.Name)
        .append("1`, `")
        .append(field.Name)
        .append("2`, …");
  return note;
}

void WriteTable(std::ostringstream& out, std::span<const TFieldDecl> fields) {
  out << "| Field | Text form | HTML template | Note |\n|---|---|---|---|\n";
  for (const TFieldDecl& field : fields)
    out << "| " << FieldName(field) << " | " << (SetInto(field, TFieldIn::Form) ? "yes" : "") << " | "
        << (SetInto(field, TFieldIn::Template) ? "yes" : "") << " | " << Note(field) << " |\n";
}

std::string Codes(const TReportFields* report) {
  std::string codes;
  for (const TReportCode& code : ReportCodes())
    if (std::find(code.Reports.begin(), code.Reports.end(), report) != code.Reports.end())
      codes += (codes.empty() ? "" : ", ") + std::to_string(code.Code);
  return codes;
}

}  // namespace

std::string FieldReferenceMarkdown() {
  std::ostringstream out;
  out << "### Fields every report offers\n\n"
         "Every report and section sets these in its form and its template (the cash register's\n"
         "`KKM…` fields when the report is about one register):";
  for (const std::string_view name : CommonFieldNames()) out << " `" << name << "`";
  out << ". A text form also has `PAGE`, the number of the page being printed.\n\n"
         "### The header of the period reports\n\n"
         "The reports marked \"period header\" below also set:\n\n";
  WriteTable(out, kPeriodHeader);
  out << "\n### The header of the shift report's sections\n\n"
         "The sections marked \"shift header\" below also set:\n\n";
  WriteTable(out, kShiftHeader);

  std::vector<const TReportFields*> done;
  for (const TReportCode& code : ReportCodes()) {
    for (const TReportFields* report : code.Reports) {
      if (std::find(done.begin(), done.end(), report) != done.end()) continue;
      done.push_back(report);
      const std::string codes = Codes(report);
      out << "\n### " << report->Title << "\n\n"
          << (codes.find(',') == std::string::npos ? "Code " : "Codes ") << codes << ".";
      if (!report->Form.empty()) out << " Text form `" << Cp1251ToUtf8(report->Form) << "`.";
      if (!report->Template.empty()) out << " HTML template `" << Cp1251ToUtf8(report->Template) << "`.";
      if (report->Header.data() == std::span<const TFieldDecl>(kPeriodHeader).data()) out << " Period header.";
      if (report->Header.data() == std::span<const TFieldDecl>(kShiftHeader).data()) out << " Shift header.";
      out << "\n\n";
      if (report->Fields.empty())
        out << "No fields of its own.\n";
      else
        WriteTable(out, report->Fields);
    }
  }
  return out.str();
}

}  // namespace dz
