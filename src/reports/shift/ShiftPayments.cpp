#include "reports/shift/ShiftPayments.h"

#include "host/PaymentTypes.h"
#include "runtime/Format.h"
#include "templates/TemplateDirectories.h"

namespace dz {

std::vector<TPaymentEntry> PaymentEntries() {
  std::vector<TPaymentEntry> entries;
  if (!VidOplTable.IsArray()) return entries;
  for (int row = VidOplTable.LowBound(); row <= VidOplTable.HighBound(); ++row) {
    const Variant& line = VidOplTable[row];
    entries.push_back({StrToInt(line[1].AsString()), StrToInt(line[2].AsString())});
  }
  return entries;
}

std::string SectionFormPath(const std::string& formName, const char* defaultForm) {
  if (formName.empty()) return TextFormPath(defaultForm);
  if (formName.find_first_of("\\/:") == std::string::npos) return TextFormPath(formName);
  return formName;
}

}  // namespace dz
