// Section 3 of the shift report, "Информация о резервуарах": one row per tank with its
// balances at the start and the end of the range, receipts and outflow, density and
// temperature, the overage or shortage, and its sales split by cash and non-cash payment.
#include <algorithm>
#include <string>
#include <vector>

#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/Density20.h"
#include "reports/shift/ShiftSections.h"
#include "reports/shift/SiloSectionFields.h"
#include "runtime/Format.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

// A number format of the section: the form's, and the template's, the same without width.
struct TTankFormat {
  explicit TTankFormat(std::string text) : Text(std::move(text)), Html("%") { Html.append(Text, Text.find('.')); }
  std::string Text, Html;
};

// The five number formats of the section; bit 0 of TankPrecisionFlags asks for two decimals.
struct TTankFormats {
  TTankFormat A, B, C, D, E;
};

TTankFormats Formats(int tankPrecisionFlags) {
  if (tankPrecisionFlags & 1)
    return {TTankFormat("%9.2f"), TTankFormat("%8.2f"), TTankFormat("%7.2f"), TTankFormat("%5.2f"),
            TTankFormat("%16.2f")};
  return {TTankFormat("%7.0f"), TTankFormat("%6.0f"), TTankFormat("%5.0f"), TTankFormat("%3.0f"),
          TTankFormat("%14.0f")};
}

double R2(double x) { return static_cast<double>(RoundN(2, x)); }

// The sales block: text sums over every item but check type 6, HTML split into cash (check
// type 0) and non-cash (1 to 5). Returns the money of the text sums.
Currency SalesBlock(TReportFrame& frame, const TSiloInfo& tank, const TTankFormats& fmt) {
  double litres = 0, kg = 0;
  Currency money;
  for (const auto& [key, sale] : tank.Sales) {
    if (sale->CheckType != 6) {
      litres += sale->Litres;
      kg += sale->Kg;
      money += sale->Summa;
    }
  }
  const TCashSplit split = SplitByCheckType(tank.Sales);
  const double cashL = split.CashL, cashKg = split.CashKg, cardL = split.CardL, cardKg = split.CardKg;
  const Currency cash = split.Cash, card = split.Card;
  frame.SetFormNum("SRsx", fmt.B.Text, R2(litres));
  frame.SetFormNum("SRsk", fmt.B.Text, kg);
  frame.SetFormNum("Summa", "%11.2n", money.ToDouble());
  frame.SetFormNum("SR20", fmt.B.Text, tank.Debit20);
  frame.SetHtmlNum("RNL", fmt.B.Html, R2(cashL));
  frame.SetHtmlNum("RNK", fmt.B.Html, cashKg);
  frame.SetHtmlNum("RNR", fmt.B.Html, cash.ToDouble());
  frame.SetHtmlNum("RBL", fmt.B.Html, R2(cardL));
  frame.SetHtmlNum("RBK", fmt.B.Html, cardKg);
  frame.SetHtmlNum("RBR", fmt.B.Html, card.ToDouble());
  frame.SetHtmlNum("IRL", fmt.B.Html, R2(cashL) + R2(cardL));
  frame.SetHtmlNum("IRK", fmt.B.Html, cashKg + cardKg);
  frame.SetHtmlNum("IRR", fmt.B.Html, (cash + card).ToDouble());
  frame.SetHtmlNum("SR20", fmt.B.Html, tank.Debit20);
  return money;
}

Currency TankRow(TReportFrame& frame, const TSiloInfo& t, const TTankFormats& fmt) {
  frame.SetFormText("S", IntToStr(t.Num));
  frame.SetHtmlInt("S", t.Num);
  frame.SetText("SiloName", t.SiloName);
  if (t.MaxVolume != 0) {
    frame.SetFormText("Volume", FloatToStr(t.MaxVolume));
    frame.SetHtmlNum("Volume", "%.2n", t.MaxVolume);
  }
  frame.SetFormText("Gsm", t.GsmName);
  frame.SetFormText("GsmName", t.GsmName);
  frame.SetHtmlNoBrText("Gsm", t.GsmName);
  frame.SetNum("Price", "%8.2n", "%.2n", t.GsmPrice);
  frame.SetFormNum("SBegM", fmt.A.Text, t.BegLevel);
  frame.SetNum("SBM", fmt.C.Text, fmt.C.Html, t.BegLevel);
  frame.SetNum("BOL", fmt.B.Text, fmt.B.Html, t.BegL);
  frame.SetFormNum("SBegL", fmt.A.Text, t.BegL);
  frame.SetFormNum("SBL20", fmt.A.Text, t.Beg20L);
  frame.SetHtmlNum("BOL20", fmt.A.Html, t.Beg20L);
  frame.SetNum("BOK", fmt.B.Text, fmt.B.Html, t.BegKg);
  frame.SetFormNum("CBegL", fmt.A.Text, t.BegCalcL);
  frame.SetHtmlNum("BOR", fmt.A.Html, t.BegCalcL);
  frame.SetFormNum("CBL20", fmt.A.Text, t.BegCalc20L);
  frame.SetHtmlNum("BOR20", fmt.A.Html, t.BegCalc20L);
  frame.SetNum("BOKc", fmt.B.Text, fmt.B.Html, t.BegCalcKg);
  frame.SetNum("BOKcuv", fmt.B.Text, fmt.B.Html, t.BegCalcKg);
  frame.SetFormNum("SEndM", fmt.A.Text, t.EndLevel);
  frame.SetNum("SEM", fmt.C.Text, fmt.C.Html, t.EndLevel);
  frame.SetNum("EOL", fmt.B.Text, fmt.B.Html, t.EndL);
  frame.SetFormNum("SEndL", fmt.A.Text, t.EndL);
  frame.SetNum("EOK", fmt.B.Text, fmt.B.Html, t.EndKg);
  frame.SetFormNum("SE20L", fmt.A.Text, t.End20L);
  frame.SetHtmlNum("EOL20", fmt.A.Html, t.End20L);
  frame.SetFormNum("CE20L", fmt.A.Text, t.EndCalc20L);
  frame.SetHtmlNum("EOR20", fmt.A.Html, t.EndCalc20L);
  frame.SetNum("EOR", fmt.B.Text, fmt.B.Html, t.EndCalcL);
  frame.SetFormNum("CEndL", fmt.A.Text, t.EndCalcL);
  frame.SetNum("EOKc", fmt.B.Text, fmt.B.Html, t.EndCalcKg);
  frame.SetNum("EOKcuv", fmt.B.Text, fmt.B.Html, t.EndCalcKg);
  frame.SetNum("LV", fmt.B.Text, fmt.B.Html, t.EndLevel);
  frame.SetNum("VOL", fmt.B.Text, fmt.B.Html, t.EndL);
  frame.SetNum("Wt", fmt.B.Text, fmt.B.Html, t.Wasser);
  frame.SetNum("W", fmt.D.Text, fmt.D.Html, t.Wasser);
  frame.SetNum("T", "%5.1f", "%.1f", t.Temper);
  for (const char* name : {"Plt", "Plot"}) frame.SetNum(name, "%6.4f", "%.4f", t.UdVes);
  frame.SetNum("PltB", "%6.4f", "%.4f", t.UdVesBeg);
  frame.SetNum("PltE", "%6.4f", "%.4f", t.UdVesEnd);
  frame.SetNum("Pl20", "%6.4f", "%.4f", Density20(t.UdVes, t.Temper));
  frame.SetNum("P20B", "%6.4f", "%.4f", Density20(t.UdVesBeg, t.Temper));
  frame.SetNum("P20E", "%6.4f", "%.4f", Density20(t.UdVesEnd, t.Temper));
  frame.SetNum("FreeV", fmt.A.Text, fmt.A.Html, t.MaxVolume - t.EndL);
  for (const char* name : {"SPrx", "PL"}) frame.SetNum(name, fmt.B.Text, fmt.B.Html, t.PrxL);
  frame.SetNum("SP20", fmt.B.Text, fmt.B.Html, t.Prx20L);
  for (const char* name : {"SPrk", "PK"}) frame.SetNum(name, fmt.B.Text, fmt.B.Html, t.PrxKg);
  frame.SetNum("SPrxF", fmt.B.Text, fmt.B.Html, t.PrxFactL);
  frame.SetNum("SPrkF", fmt.B.Text, fmt.B.Html, t.PrxFactKg);
  frame.SetFormNum("Rash", fmt.B.Text, t.RashL);
  frame.SetHtmlNum("SRsx", fmt.B.Html, t.RashL);
  frame.SetFormNum("Ra20", fmt.B.Text, t.Rash20L);
  frame.SetHtmlNum("SR20", fmt.B.Html, t.Rash20L);
  frame.SetFormNum("Rask", fmt.B.Text, t.RashKg);
  frame.SetHtmlNum("SRsk", fmt.B.Html, t.RashKg);
  frame.SetFormNum("RashF", fmt.B.Text, t.RashFactL);
  frame.SetHtmlNum("SRsxF", fmt.B.Html, t.RashFactL);
  frame.SetFormNum("RaskF", fmt.B.Text, t.RashFactKg);
  frame.SetHtmlNum("SRskF", fmt.B.Html, t.RashFactKg);
  const Currency money = SalesBlock(frame, t, fmt);
  frame.SetNum("REndM", fmt.A.Text, fmt.A.Html, t.EndLevel - t.EndCalcLevel);
  frame.SetNum("BL", fmt.A.Text, fmt.A.Html, t.EndL - t.EndCalcL);
  frame.SetNum("BL20", fmt.A.Text, fmt.A.Html, t.End20L - t.EndCalc20L);
  frame.SetNum("BLK", fmt.B.Text, fmt.B.Html, t.EndKg - t.EndCalcKg);
  frame.SetNum("BLKuv", fmt.B.Text, fmt.B.Html, t.EndKg - t.EndCalcKg);
  frame.SetNum("REndL", fmt.A.Text, fmt.A.Html, t.OverL);
  frame.SetNum("REL", fmt.C.Text, fmt.C.Html, t.Over20L);
  frame.SetNum("REndK", fmt.C.Text, fmt.C.Html, t.OverKg);
  frame.AddRowAndClearForm();
  return money;
}

// The tanks in the order the section prints them: sorted by grade (bytes) and number when
// TankOrderMode is 1. The list itself keeps its order for the sections that follow.
std::vector<const TSiloInfo*> PrintOrder(const TSiloList& list, int tankOrderMode) {
  std::vector<const TSiloInfo*> tanks;
  for (const auto& [key, tank] : list) tanks.push_back(tank.get());
  if (tankOrderMode == 1)
    std::stable_sort(tanks.begin(), tanks.end(), [](const TSiloInfo* a, const TSiloInfo* b) {
      return a->GsmName != b->GsmName ? a->GsmName < b->GsmName : a->Num < b->Num;
    });
  return tanks;
}

}  // namespace

void SiloSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                 std::string& sectionText) {
  const TTankFormats formats = Formats(report.Request.TankPrecisionFlags);
  TReportFrame frame(SectionLayout(formName, kSiloSectionFields, htmlName), report.TempFile());
  Currency total;
  for (const TSiloInfo* tank : PrintOrder(report.SiloList(), report.Request.TankOrderMode))
    total += TankRow(frame, *tank, formats);
  frame.SetFormNum("ItogoRub", formats.E.Text, total.ToDouble());
  frame.FillHtmlTotals();
  frame.EndHtmlTable();
  FinishSection(frame, report, sectionText);
}

}  // namespace dz
