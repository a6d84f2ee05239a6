// Section 6 of the shift report, "Движение НП": per tank the balance at the start, the
// receipts, the sales split into cash and non-cash, and the balance at the end. Text only: the
// HTML report gets a notice that points to the tank template instead.
#include <string>

#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/MovementSectionFields.h"
#include "reports/shift/ShiftPayments.h"
#include "reports/shift/ShiftSections.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"

namespace dz {
namespace {

constexpr std::string_view kNotice =
    "Форма \"Движение НП\" из новой версии построителя отчетов исключена. "
    "Используйте вместо нее дополнительную копию шаблона Информации о резервуарах, "
    "присоединяемую к сменному отчету в окне Свойств."_cp;

// Prints the tank's row; returns its cash money.
Currency TankRow(TReportFrame& frame, const TSiloInfo& tank) {
  frame.SetFormText("S", IntToStr(tank.Num));
  frame.SetFormText("SiloName", tank.SiloName);
  frame.SetFormText("Gsm", tank.GsmName);
  frame.SetFormNum("BOL", "%7.0f", tank.BegL);
  frame.SetFormNum("BOK", "%7.0f", tank.BegKg);
  frame.SetFormNum("PL", "%7.0f", tank.PrxL);
  frame.SetFormNum("PK", "%7.0f", tank.PrxKg);
  frame.SetFormNum("EOL", "%7.0f", tank.EndL);
  frame.SetFormNum("EOK", "%7.0f", tank.EndKg);

  const TCashSplit split = SplitByCheckType(tank.Sales);
  const double cashL = split.CashL, cashKg = split.CashKg, cardL = split.CardL, cardKg = split.CardKg;
  const Currency cash = split.Cash, card = split.Card;
  frame.SetFormNum("RNL", "%8.2f", cashL);
  frame.SetFormNum("RNKg", "%8.2f", cashKg);
  frame.SetFormNum("RNR", "%8.2f", cash.ToDouble());
  frame.SetFormNum("RBL", "%8.2f", cardL);
  frame.SetFormNum("RBKg", "%8.2f", cardKg);
  frame.SetFormNum("RBR", "%8.2f", card.ToDouble());
  frame.SetFormNum("Itog", "%8.2f", cashL + cardL);
  frame.SetFormNum("ItogKg", "%8.2f", cashKg + cardKg);
  frame.SetFormNum("ItogS", "%8.2f", (cash + card).ToDouble());
  frame.AddFormRowAndClear();
  return cash;
}

}  // namespace

void MovementSection(TCloseSmenaRep& report, const std::string& formName, const std::string&,
                     std::string& sectionText) {
  TReportLayout layout = SectionLayout(formName, kMovementSectionFields, {});
  layout.Renderings = TRenderings::TextOnly;
  TReportFrame frame(layout, report.TempFile());
  Currency total;
  for (const auto& [key, tank] : report.SiloList()) total += TankRow(frame, *tank);
  frame.SetFormNum("ItogoRub", "%14.0n", total.ToDouble());
  frame.Finish(sectionText);
  report.Output.HtmlResult.append("\n\r").append(kNotice);
}

}  // namespace dz
