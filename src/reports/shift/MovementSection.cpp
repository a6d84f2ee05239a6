// Section 6 of the shift report, "Движение НП": per tank the balance at the start, the
// receipts, the sales split into cash and non-cash, and the balance at the end. Text only: the
// HTML report gets a notice that points to the tank template instead.
#include <string>

#include "host/LoadTextFile.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/ShiftPayments.h"
#include "reports/shift/ShiftSections.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/RepGen.h"

namespace dz {
namespace {

constexpr std::string_view kNotice =
    "Форма \"Движение НП\" из новой версии построителя отчетов исключена. "
    "Используйте вместо нее дополнительную копию шаблона Информации о резервуарах, "
    "присоединяемую к сменному отчету в окне Свойств."_cp;

// Prints the tank's row; returns its cash money.
Currency TankRow(TRepGen& text, const TSiloInfo& tank) {
  const auto num = [&](std::string_view name, std::string_view format, double value) {
    text.SetParam(name, Format(format, {value}));
  };
  text.SetParam("S", IntToStr(tank.Num));
  text.SetParam("SiloName", tank.SiloName);
  text.SetParam("Gsm", tank.GsmName);
  num("BOL", "%7.0f", tank.BegL);
  num("BOK", "%7.0f", tank.BegKg);
  num("PL", "%7.0f", tank.PrxL);
  num("PK", "%7.0f", tank.PrxKg);
  num("EOL", "%7.0f", tank.EndL);
  num("EOK", "%7.0f", tank.EndKg);

  const TCashSplit split = SplitByCheckType(tank.Sales);
  const double cashL = split.CashL, cashKg = split.CashKg, cardL = split.CardL, cardKg = split.CardKg;
  const Currency cash = split.Cash, card = split.Card;
  num("RNL", "%8.2f", cashL);
  num("RNKg", "%8.2f", cashKg);
  num("RNR", "%8.2f", cash.ToDouble());
  num("RBL", "%8.2f", cardL);
  num("RBKg", "%8.2f", cardKg);
  num("RBR", "%8.2f", card.ToDouble());
  num("Itog", "%8.2f", cashL + cardL);
  num("ItogKg", "%8.2f", cashKg + cardKg);
  num("ItogS", "%8.2f", (cash + card).ToDouble());
  text.PrintRepeat();
  text.ClearParams();
  return cash;
}

}  // namespace

void MovementSection(TCloseSmenaRep& report, const std::string& formName, const std::string&,
                     std::string& sectionText) {
  {
    TFileRepGen text(SectionFormPath(formName, "Smena5.FRM"), report.TempFile(), true, 0, 1);
    Currency total;
    for (const auto& [key, tank] : report.SiloList()) total += TankRow(text, *tank);
    text.SetParam("ItogoRub", Format("%14.0n", {total.ToDouble()}));
    text.EndReport();
  }
  LoadTextFile(report.TempFile(), sectionText);
  report.HtmlResult.append("\n\r").append(kNotice);
}

}  // namespace dz
