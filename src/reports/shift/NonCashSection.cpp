// Section 7 of the shift report, "Расшифровка реализации по б/н": per fuel grade the litres
// and kilograms sold under each non-cash payment group. Text only: the HTML report gets a
// notice that points to the financial template instead.
#include <string>

#include "host/ReportSettings.h"
#include "reports/IndexedField.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/NonCashSectionFields.h"
#include "reports/shift/ShiftPayments.h"
#include "reports/shift/ShiftSections.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

// Appended to the HTML result after the text section is finished, since this section has no HTML
// rendering.
constexpr std::string_view kNotice =
    "Форма \"Расшифровка реализации по б/н\" из новой версии построителя отчетов исключена. "
    "Используйте вместо нее дополнительную копию шаблона Финансового отчета, "
    "присоединяемую к сменному отчету в окне Свойств."_cp;

// The litre and kilogram fields of a payment group; groups 0, 5 and 6 have none.
struct TGroupFields {
  const char* Litres;
  const char* Kg;
};

// E.g. group 1 maps to TL/TK and group 9 to TLL/TLK; an unlisted group gets null names, and only
// the per-code fields are set for it.
TGroupFields GroupFields(int group) {
  switch (group) {
    case 1:
      return {"TL", "TK"};
    case 2:
      return {"BL", "BK"};
    case 3:
      return {"BNL", "BNK"};
    case 4:
      return {"VL", "VK"};
    case 7:
      return {"ATL", "ATK"};
    case 8:
      return {"BEL", "BEK"};
    case 9:
      return {"TLL", "TLK"};
    default:
      return {nullptr, nullptr};
  }
}

void GradeRow(TReportFrame& frame, const std::string& name, const TGSMInfo_2& grade,
              const std::vector<TPaymentEntry>& payments) {
  // The decimal places come from DecL2 and DecKg2; e.g. DecL2 of 2 gives the format "%6.2n".
  const std::string litreFormat = "%6." + IntToStr(DecL2) + "n", kgFormat = "%6." + IntToStr(DecKg2) + "n";
  frame.SetFormText("Gsm", name);
  frame.SetFormText("GsmName", name);
  frame.SetFormNum("Price", "%8.2n", grade.Price);
  for (const TPaymentEntry& payment : payments) {
    // Sales are keyed by the payment code as text; a code with no sale prints 0.
    const TSaleItem* sale = grade.Sales.Find(IntToStr(payment.Code));
    // Rounded to the configured decimals before formatting, so the printed value matches that
    // rounding.
    const double litres = sale ? static_cast<double>(RoundN(static_cast<std::int8_t>(DecL2), sale->Litres)) : 0;
    const double kg = sale ? static_cast<double>(RoundN(static_cast<std::int8_t>(DecKg2), sale->Kg)) : 0;
    const std::string l = Format(litreFormat, {litres}), k = Format(kgFormat, {kg});
    // When two payments share a group, the later one overwrites the group fields; the per-code L
    // and K fields below keep each payment apart.
    const TGroupFields fields = GroupFields(payment.Group);
    if (fields.Litres != nullptr) {
      frame.SetFormText(fields.Litres, l);
      frame.SetFormText(fields.Kg, k);
    }
    frame.SetFormText(IndexedField("L", payment.Code), l);
    frame.SetFormText(IndexedField("K", payment.Code), k);
  }
  frame.AddFormRowAndClear();
}

}  // namespace

// Builds one text row per grade of GsmList2, each row covering every payment entry.
void NonCashSection(TCloseSmenaRep& report, const std::string& formName, const std::string&, std::string& sectionText) {
  TReportLayout layout = SectionLayout(formName, kNonCashSectionFields, {});
  layout.Renderings = TRenderings::TextOnly;
  TReportFrame frame(layout, report.TempFile());
  const std::vector<TPaymentEntry> payments = PaymentEntries();
  // The payment entries are read once and reused for every grade row.
  for (const auto& [name, grade] : report.GsmList2()) GradeRow(frame, name, *grade, payments);
  frame.Finish(sectionText);
  report.Output.HtmlResult.append("\r\n").append(kNotice);
}

}  // namespace dz
