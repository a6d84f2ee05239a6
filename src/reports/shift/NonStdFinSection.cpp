// Section 10 of the shift report, "Финансовый отчет нестандартный": tank by tank the balances
// and receipts, the book balance against the measured one (overage or shortage), the sales by
// payment, and under each tank the nozzles that draw from it; then the station totals.
#include <string>

#include "host/ReportSettings.h"
#include "reports/ReportFrame.h"
#include "reports/ShiftLog.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/NonStdFinSectionFields.h"
#include "reports/shift/ShiftSections.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

constexpr int kMeasureClass = 5;

// The last word of a grade name: after the last tab, line feed, form feed, carriage return,
// space or hyphen.
std::string LastWord(const std::string& name) {
  const std::size_t cut = name.find_last_of("\t\n\f\r -");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

struct TStationTotals {
  long double Prx = 0, Beg = 0, End = 0, EndCalc = 0;
  long double Sold = 0, Measure = 0, NonCash = 0, Class1247 = 0, Class3Money = 0;
  long double CashL = 0, CashMoney = 0;
  long double Pog = 0, PogPlus = 0, PogMinus = 0;
};

class TNonStdFinSection {
 public:
  TNonStdFinSection(TCloseSmenaRep& report, TReportFrame& frame) : report_(report), frame_(frame) {}

  void Build() {
    Header();
    for (const auto& [key, tank] : report_.SiloList()) Tank(*tank);
    frame_.FillHtmlTotals();
    Totals();
    frame_.EndHtmlTable();
  }

 private:
  double R(long double x) const { return static_cast<double>(RoundN(static_cast<std::int8_t>(DecL2), x)); }
  std::string D() const { return IntToStr(DecL2); }

  void Header() {
    const int smBeg = report_.Data.SmBeg, smEnd = report_.Data.SmEnd;
    frame_.SetText("SmNum", smBeg == smEnd ? IntToStr(smBeg) : IntToStr(smBeg) + " - " + IntToStr(smEnd));
    TMemTable& log = report_.Data.SmLogMem;
    if (!log.Active()) log.Open();
    const TShiftRangeHeading heading = ReadShiftRangeHeading(log, smBeg, smEnd);
    if (heading.Begin) {
      frame_.SetDate("BegTime", "dd.mm.yyyy hh:nn", "dd.mm.yyyy hh:nn", *heading.Begin);
      if (smBeg == smEnd) frame_.SetText("Operator", heading.Operators[0]);
    }
    if (report_.Data.IsCurrentShift)
      frame_.SetLiteral("EndTime", "не закрыта"_cp);
    else if (heading.End)
      frame_.SetDate("EndTime", "dd.mm.yyyy hh:nn", "dd.mm.yyyy hh:nn", *heading.End);
  }

  void Tank(const TSiloInfo& t) {
    frame_.SetFormText("R", IntToStr(t.Num));
    frame_.SetHtmlInt("R", t.Num);
    frame_.SetNoBrText("Gsm", t.GsmName);
    frame_.SetFormText("G", LastWord(t.GsmName));

    frame_.SetFormNum("SPr", "%5.0f", t.PrxL);
    frame_.SetFormNum("SPrx", "%6.0f", t.PrxL);
    frame_.SetHtmlInt("SPrx", t.PrxL);
    for (const auto& [name, value] : {std::pair{"SPrk", t.PrxKg}, {"SPrxF", t.PrxFactL}, {"SPrkF", t.PrxFactKg}}) {
      frame_.SetFormNum(name, "%6.0f", value);
      frame_.SetHtmlInt(name, value);
    }

    const std::string volume = "%7." + D() + "f";
    frame_.SetFormNum("SBegM", "%7.0f", t.BegLevel);
    frame_.SetFormNum("SBegL", volume, R(t.BegL));
    frame_.SetFormNum("BL", volume, R(t.BegL));
    frame_.SetFormNum("SBegK", volume, R(t.BegKg));
    frame_.SetNum("BSm", "%5.1f", "%.1f", t.BegLevel / 10);
    frame_.SetFormNum("CBl", "%6.0f", t.BegCalcL);
    frame_.SetFormNum("CB0", "%5.0f", t.BegCalcL);
    frame_.SetHtmlInt("CBL", t.BegCalcL);

    frame_.SetNum("Plt", "%6.4f", "%.4f", t.UdVes);
    frame_.SetNum("PltB", "%6.4f", "%.4f", t.UdVesBeg);
    frame_.SetNum("PltE", "%6.4f", "%.4f", t.UdVesEnd);

    frame_.SetNum("SEndM", "%5.0f", "%.0f", t.EndLevel);
    frame_.SetFormNum("SEndK", "%5.0f", t.EndKg);
    frame_.SetFormNum("SEndL", "%5.0f", t.EndL);
    frame_.SetNum("Ol", "%5.0f", "%.0f", t.EndL);
    frame_.SetNum("OSm", "%5.1f", "%.1f", t.EndLevel / 10);
    frame_.SetNum("Wt", "%.0f", "%.0f", t.Wasser);
    frame_.SetNum("CEL", "%5.0f", "%.0f", t.EndCalcL);
    frame_.SetFormNum("CEK", "%5.0f", t.EndCalcKg);
    frame_.SetNum("REndL", "%7.0f", "%.0f", t.EndL - t.EndCalcL);

    Sales(t);
    Nozzles(t);
    frame_.EndFormGroup();

    totals_.Prx += t.PrxL;
    totals_.Beg += t.BegL;
    totals_.End += t.EndL;
    totals_.EndCalc += t.EndCalcL;
  }

  void Sales(const TSiloInfo& t) {
    long double sold = 0, soldKg = 0, cashL = 0, cardL = 0, classL = 0;
    Currency cash;
    for (const auto& [key, sale] : t.Sales) {
      const int payClass = sale->VidOpl % 100;
      if (payClass != kMeasureClass) {
        sold += sale->Litres;
        soldKg += sale->Kg;
      }
      if (sale->CheckType == 0) {
        cashL += sale->Litres;
        cash += sale->Summa;
        totals_.CashL += sale->Litres;
        totals_.CashMoney += sale->Summa.ToExtended();
      } else if (sale->CheckType >= 1 && sale->CheckType <= 5) {
        cardL += sale->Litres;
        totals_.NonCash += sale->Litres;
      }
      switch (payClass) {
        case 1:
          totals_.Class1247 += sale->Litres;
          break;
        case 2:
        case 4:
        case 7:
          classL += sale->Litres;
          totals_.Class1247 += sale->Litres;
          break;
        case 3:
          frame_.SetFormNum("SK", "%4.0f", sale->Litres);
          frame_.SetFormNum("BNSum", "%7.2f", sale->Summa.ToDouble());
          totals_.Class3Money += sale->Summa.ToExtended();
          break;
        case kMeasureClass:
          frame_.SetNum("SmM", "%5.1f", "%.2n", sale->Litres);
          frame_.SetFormNum("Mr", "%4.0f", sale->Litres);
          totals_.Measure += sale->Litres;
          break;
        default:
          break;
      }
    }
    const long double bookEnd = t.BegL + t.PrxL - sold;
    const long double pog = t.EndL - bookEnd;
    frame_.SetNum("SiloSm", "%8.2f", "%.2n", static_cast<double>(sold));
    frame_.SetNum("SiloSmK", "%8.2f", "%.2n", static_cast<double>(soldKg));
    frame_.SetFormNum("SSm", "%5.0f", static_cast<double>(sold));
    frame_.SetFormNum("Pog", "%5.0f", static_cast<double>(pog));
    if (pog > 0) {
      frame_.SetFormNum("Pog+", "%5.0f", static_cast<double>(pog));
      totals_.PogPlus += pog;
    } else {
      frame_.SetFormNum("Pog-", "%5.0f", static_cast<double>(-pog));
      totals_.PogMinus += -pog;
    }
    totals_.Pog += pog;
    frame_.SetHtmlNum("CEL2", "%.2n", static_cast<double>(bookEnd));
    frame_.SetHtmlNum("CEK2", "%.2n", static_cast<double>(t.BegKg + t.PrxKg - soldKg));

    frame_.SetNum("NalL", "%8.2f", "%.2n", static_cast<double>(cashL));
    frame_.SetFormNum("NL0", "%5.0f", static_cast<double>(cashL));
    frame_.SetNum("Summa", "%9.2n", "%.2n", cash.ToDouble());
    frame_.SetFormNum("Card", "%6.2f", static_cast<double>(cardL));
    frame_.SetHtmlNum("BNalL", "%.2n", static_cast<double>(cardL));
    frame_.SetFormNum("Cd", "%4.0f", static_cast<double>(classL));
    frame_.SetNum("Pri", "%5.2n", "%.2n", t.GsmPrice);
    totals_.Sold += sold;
  }

  // The nozzles of the tank, the first row carrying the tank's values too; a tank without
  // nozzles prints its values in one text row.
  void Nozzles(const TSiloInfo& t) {
    bool any = false;
    for (const auto& [key, nozzle] : report_.TrkList()) {
      if (nozzle->SiloNum != t.Num) continue;
      any = true;
      const TTRKInfo& n = *nozzle;
      frame_.SetFormText("N", Format("%2.0d", {n.TrkIndex}));
      frame_.SetHtmlInt("N", n.TrkIndex);
      frame_.SetNum("Trk", "%5." + D() + "f", "%." + D() + "f", R(n.SmenaL));
      for (const auto& [name, value] : {std::pair{"TrkBeg", n.TrkBeg}, {"TrkEnd", n.TrkEnd}}) {
        frame_.SetFormNum(name, "%11.0n", value);
        frame_.SetHtmlInt(name, value);
      }
      for (const auto& [name, value] : {std::pair{"TrkBegEl", n.BegElCounter}, {"TrkEndEl", n.EndElCounter}}) {
        frame_.SetFormNum(name, "%10.0n", value);
        frame_.SetHtmlInt(name, value);
      }
      frame_.SetNum("TrkRsx", "%8." + D() + "n", "%." + D() + "n", R(n.SmenaL) + R(n.SmenaM));
      frame_.SetNum("TrkSmM", "%8." + D() + "n", "%." + D() + "n", R(n.SmenaM));
      frame_.SetFormNum("PL", "%5." + D() + "f", R(n.SmenaL) * 0.0025);
      frame_.AddRowAndClearForm();
    }
    if (!any) {
      frame_.AddFormRowAndClear();
    }
  }

  void Totals() {
    const TStationTotals& s = totals_;
    frame_.SetTotal("InL", "%6.0n", "%.0n", s.Prx);
    frame_.SetTotal("OstL", "%7.0n", "%.0n", s.End);
    frame_.SetTotal("OstLC", "%7.0n", "%.0n", s.EndCalc);
    frame_.SetTotal("BOsL", "%7.0n", "%.0n", s.Beg);
    frame_.SetTotal("TrkL", "%8.2n", "%.2n", s.Sold);
    frame_.SetTotal("TrkLN", "%9.0n", "%.0n", s.Sold);
    frame_.SetTotal("Mer", "%5.0n", "%.0n", s.Measure);
    frame_.SetTotal("AM", "%4.0n", "%.0n", s.Measure);
    frame_.SetTotal("Bezn", "%6.1n", "%.1n", s.NonCash);
    frame_.SetTotal("AC", "%4.0f", "%.0f", s.Class1247);
    frame_.SetTotal("AS", "%4.0f", "%.0f", s.NonCash - s.Class1247);
    frame_.SetTotal("ABN", "%7.2f", "%.2f", s.Class3Money);
    frame_.SetTotal("NAL", "%8.2f", "%.2n", s.CashL);
    frame_.SetTotal("ItogoRub", "%10.2n", "%.2n", s.CashMoney);
    frame_.SetTotal("iPog", "%5.0f", "%.0f", s.Pog);
    frame_.SetTotal("iPog+", "%5.0f", "%.0f", s.PogPlus);
    frame_.SetTotal("iPog-", "%5.0f", "%.0f", s.PogMinus);
  }

  TCloseSmenaRep& report_;
  TReportFrame& frame_;
  TStationTotals totals_;
};

}  // namespace

void NonStdFinSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                      std::string& sectionText) {
  TReportFrame frame(SectionLayout(formName, kNonStdFinSectionFields, htmlName), report.TempFile());
  TNonStdFinSection(report, frame).Build();
  FinishSection(frame, report, sectionText);
}

}  // namespace dz
