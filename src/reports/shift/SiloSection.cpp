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
#include "runtime/Format.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

// The five number formats of the section; bit 0 of TankPrecisionFlags asks for two decimals.
struct TTankFormats {
  std::string A, B, C, D, E;
};

TTankFormats Formats(int tankPrecisionFlags) {
  if (tankPrecisionFlags & 1) return {"%9.2f", "%8.2f", "%7.2f", "%5.2f", "%16.2f"};
  return {"%7.0f", "%6.0f", "%5.0f", "%3.0f", "%14.0f"};
}

// Text and HTML through one call: the HTML takes the text's number format without its width.
class TTankRow {
 public:
  TTankRow(TReportFrame& frame) : text_(frame.Text()), html_(frame.Html()) {}

  void Both(std::string_view textName, std::string_view htmlName, const std::string& format, double value) {
    Text(textName, format, value);
    Html(htmlName, format, value);
  }
  void Both(std::string_view name, const std::string& format, double value) { Both(name, name, format, value); }
  void Text(std::string_view name, const std::string& format, double value) {
    text_.SetParam(name, Format(format, {value}));
  }
  void Html(std::string_view name, const std::string& format, double value) {
    html_.SetNumParam(name, WithoutWidth(format), value);
  }

 private:
  // "%9.2f" -> "%.2f"
  static std::string WithoutWidth(const std::string& format) {
    std::string html = "%";
    html.append(format, format.find('.'));
    return html;
  }

  TRepGen& text_;
  THTML_Jet& html_;
};

double R2(double x) { return static_cast<double>(RoundN(2, x)); }

// The sales block: text sums over every item but check type 6, HTML split into cash (check
// type 0) and non-cash (1 to 5). Returns the money of the text sums.
Currency SalesBlock(TReportFrame& frame, TTankRow& row, const TSiloInfo& tank, const TTankFormats& fmt) {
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
  row.Text("SRsx", fmt.B, R2(litres));
  row.Text("SRsk", fmt.B, kg);
  frame.Text().SetParam("Summa", Format("%11.2n", {money.ToDouble()}));
  row.Text("SR20", fmt.B, tank.Debit20);
  row.Html("RNL", fmt.B, R2(cashL));
  row.Html("RNK", fmt.B, cashKg);
  row.Html("RNR", fmt.B, cash.ToDouble());
  row.Html("RBL", fmt.B, R2(cardL));
  row.Html("RBK", fmt.B, cardKg);
  row.Html("RBR", fmt.B, card.ToDouble());
  row.Html("IRL", fmt.B, R2(cashL) + R2(cardL));
  row.Html("IRK", fmt.B, cashKg + cardKg);
  row.Html("IRR", fmt.B, (cash + card).ToDouble());
  row.Html("SR20", fmt.B, tank.Debit20);
  return money;
}

Currency TankRow(TReportFrame& frame, const TSiloInfo& t, const TTankFormats& fmt) {
  TRepGen& text = frame.Text();
  THTML_Jet& html = frame.Html();
  TTankRow row(frame);
  text.SetParam("S", IntToStr(t.Num));
  html.SetIntParam("S", t.Num);
  frame.SetText("SiloName", t.SiloName);
  if (t.MaxVolume != 0) {
    text.SetParam("Volume", FloatToStr(t.MaxVolume));
    html.SetNumParam("Volume", "%.2n", t.MaxVolume);
  }
  text.SetParam("Gsm", t.GsmName);
  text.SetParam("GsmName", t.GsmName);
  frame.SetHtmlNoBrText("Gsm", t.GsmName);
  frame.SetNum("Price", "%8.2n", "%.2n", t.GsmPrice);
  row.Text("SBegM", fmt.A, t.BegLevel);
  row.Both("SBM", fmt.C, t.BegLevel);
  row.Both("BOL", fmt.B, t.BegL);
  row.Text("SBegL", fmt.A, t.BegL);
  row.Both("SBL20", "BOL20", fmt.A, t.Beg20L);
  row.Both("BOK", fmt.B, t.BegKg);
  row.Both("CBegL", "BOR", fmt.A, t.BegCalcL);
  row.Both("CBL20", "BOR20", fmt.A, t.BegCalc20L);
  row.Both("BOKc", fmt.B, t.BegCalcKg);
  row.Both("BOKcuv", fmt.B, t.BegCalcKg);
  row.Text("SEndM", fmt.A, t.EndLevel);
  row.Both("SEM", fmt.C, t.EndLevel);
  row.Both("EOL", fmt.B, t.EndL);
  row.Text("SEndL", fmt.A, t.EndL);
  row.Both("EOK", fmt.B, t.EndKg);
  row.Both("SE20L", "EOL20", fmt.A, t.End20L);
  row.Both("CE20L", "EOR20", fmt.A, t.EndCalc20L);
  row.Both("EOR", fmt.B, t.EndCalcL);
  row.Text("CEndL", fmt.A, t.EndCalcL);
  row.Both("EOKc", fmt.B, t.EndCalcKg);
  row.Both("EOKcuv", fmt.B, t.EndCalcKg);
  row.Both("LV", fmt.B, t.EndLevel);
  row.Both("VOL", fmt.B, t.EndL);
  row.Both("Wt", fmt.B, t.Wasser);
  row.Both("W", fmt.D, t.Wasser);
  frame.SetNum("T", "%5.1f", "%.1f", t.Temper);
  for (const char* name : {"Plt", "Plot"}) frame.SetNum(name, "%6.4f", "%.4f", t.UdVes);
  frame.SetNum("PltB", "%6.4f", "%.4f", t.UdVesBeg);
  frame.SetNum("PltE", "%6.4f", "%.4f", t.UdVesEnd);
  frame.SetNum("Pl20", "%6.4f", "%.4f", Density20(t.UdVes, t.Temper));
  frame.SetNum("P20B", "%6.4f", "%.4f", Density20(t.UdVesBeg, t.Temper));
  frame.SetNum("P20E", "%6.4f", "%.4f", Density20(t.UdVesEnd, t.Temper));
  row.Both("FreeV", fmt.A, t.MaxVolume - t.EndL);
  for (const char* name : {"SPrx", "PL"}) row.Both(name, fmt.B, t.PrxL);
  row.Both("SP20", fmt.B, t.Prx20L);
  for (const char* name : {"SPrk", "PK"}) row.Both(name, fmt.B, t.PrxKg);
  row.Both("SPrxF", fmt.B, t.PrxFactL);
  row.Both("SPrkF", fmt.B, t.PrxFactKg);
  row.Both("Rash", "SRsx", fmt.B, t.RashL);
  row.Both("Ra20", "SR20", fmt.B, t.Rash20L);
  row.Both("Rask", "SRsk", fmt.B, t.RashKg);
  row.Both("RashF", "SRsxF", fmt.B, t.RashFactL);
  row.Both("RaskF", "SRskF", fmt.B, t.RashFactKg);
  const Currency money = SalesBlock(frame, row, t, fmt);
  row.Both("REndM", fmt.A, t.EndLevel - t.EndCalcLevel);
  row.Both("BL", fmt.A, t.EndL - t.EndCalcL);
  row.Both("BL20", fmt.A, t.End20L - t.EndCalc20L);
  row.Both("BLK", fmt.B, t.EndKg - t.EndCalcKg);
  row.Both("BLKuv", fmt.B, t.EndKg - t.EndCalcKg);
  row.Both("REndL", fmt.A, t.OverL);
  row.Both("REL", fmt.C, t.Over20L);
  row.Both("REndK", fmt.C, t.OverKg);
  text.PrintRepeat();
  text.ClearParams();
  html.AddRow();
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
  const TTankFormats formats = Formats(report.TankPrecisionFlags);
  TReportFrame frame(SectionLayout(formName, "Smena2.FRM", htmlName), report.TempFile());
  Currency total;
  for (const TSiloInfo* tank : PrintOrder(report.SiloList(), report.TankOrderMode))
    total += TankRow(frame, *tank, formats);
  frame.Text().SetParam("ItogoRub", Format(formats.E, {total.ToDouble()}));
  frame.Html().ApplyTotals("%.2n");
  frame.Html().SumColumns();
  frame.Html().EndTable();
  FinishSection(frame, report, sectionText);
}

}  // namespace dz
