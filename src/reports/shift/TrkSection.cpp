// Section 2 of the shift report, "Информация о ТРК": one row per nozzle with its counters,
// the volume, mass and money dispensed, the permitted error and the counter discrepancies.
#include <string>

#include "host/ReportSettings.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/ShiftFields.h"
#include "reports/shift/ShiftSections.h"
#include "reports/shift/TrkSectionFields.h"
#include "runtime/Format.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

constexpr double kPermittedErrorPercent = 0.25;

double R(double x, int decimals) { return static_cast<double>(RoundN(static_cast<std::int8_t>(decimals), x)); }

struct TTrkFormats {
  std::string TextVolume, TextMass, HtmlVolume, HtmlMass, TextPL, HtmlPL;
};

TTrkFormats Formats() {
  const std::string l = IntToStr(DecL2), kg = IntToStr(DecKg2);
  return {"%8." + l + "n", "%8." + kg + "n", "%." + l + "n", "%." + kg + "n", "%5." + l + "f", "%." + l + "f"};
}

struct TTrkTotals {
  double M0 = 0, M1 = 0, M2 = 0, M3 = 0, V = 0, K = 0, CM = 0, P = 0;
};

void NozzleRow(TReportFrame& f, const TTRKInfo& n, const TTrkFormats& fmt, TTrkTotals& totals) {
  f.SetFormText("TrkN", IntToStr(n.TrkIndex));
  f.SetFormText("TN", IntToStr(n.TrkIndex));
  f.SetHtmlInt("TN", n.TrkIndex);
  f.SetFormText("RN", Format("%4.d", {n.SiloNum}));
  f.SetHtmlInt("RN", n.SiloNum);
  f.SetFormText("GN", Format("%4.d", {n.Pistolet}));
  f.SetHtmlInt("GN", n.Pistolet);
  f.SetNoBrText("Gsm", n.GsmName);
  f.SetNum("Price", "%8.2n", "%.2n", n.GsmPrice);
  f.SetNum("Den", "%5.4n", "%.4n", n.UdVes);
  const auto counter = [&](const char* name, const char* shortName, const char* width0, const char* width2,
                           double value) {
    f.SetNum(name, width0, "%.0n", value);
    f.SetFormNum(shortName, width2, value);
  };
  counter("TrkBeg", "TrkB", "%9.0n", "%9.2n", n.TrkBeg);
  counter("TrkEnd", "TrkE", "%9.0n", "%9.2n", n.TrkEnd);
  counter("TrkBegEl", "TrkBEl", "%10.0n", "%10.2n", n.BegElCounter);
  counter("TrkEndEl", "TrkEEl", "%10.0n", "%10.2n", n.EndElCounter);
  f.SetNum("TrkAll", "%8.2n", "%.2n", n.TrkEnd - n.TrkBeg);
  f.SetNum("TrkSm", fmt.TextVolume, fmt.HtmlVolume, R(n.SmenaL, DecL2));
  f.SetNum("TrkSmK", fmt.TextMass, fmt.HtmlMass, R(n.SmenaKg, DecKg2));
  f.SetNum("TrkSmM", fmt.TextVolume, fmt.HtmlVolume, R(n.SmenaM, DecL2));
  f.SetNum("TrkSmSum", fmt.TextVolume, fmt.HtmlVolume, R(n.SmenaL + n.SmenaM, DecL2));
  f.SetNum("PP", "%5.2f", "%.2n", kPermittedErrorPercent);
  f.SetNum("PL", fmt.TextPL, fmt.HtmlPL, R(n.SmenaL, DecL2) * kPermittedErrorPercent / 100);
  const double money = R(n.SmenaSum, 2);
  f.SetNum("TrkSmenaR", "%11.2n", "%.2n", money);
  f.SetNum("TrkEl", "%8.2n", "%.2n", n.OverPerelivL > 0 ? n.ElL : n.TrkEnd - n.TrkBeg);
  f.SetNum("BalEl", fmt.TextVolume, fmt.HtmlVolume, R(n.OverPerelivL, DecL2));
  f.SetNum("BalEp", fmt.TextVolume, fmt.HtmlVolume, R(n.OverL, DecL2));
  f.SetNum("Bal", fmt.TextVolume, fmt.HtmlVolume, R(n.ElMechL, DecL2));
  f.SetNum("TrkSmenaREL", "%11.2n", "%.2n", money + R(n.OverPerelivSum, 2));
  f.SetNum("TrkSmenaREP", "%11.2n", "%.2n", money + R(n.OverSum, 2));
  f.SetNum("Flow", "%8.2n", "%.2n", n.PerelivL);

  totals.M0 += money;
  totals.M1 += money + R(n.OverPerelivSum, 2);
  totals.M2 += money + R(n.OverSum, 2);
  totals.M3 += money + R(n.ElMechSum, 2);
  totals.V += n.SmenaL;
  totals.K += n.SmenaKg;
  totals.CM += n.SmenaM;
  totals.P += n.OverPerelivL;

  f.AddRowAndClearForm();
}

void TextTotals(TReportFrame& f, const TTrkTotals& t, const TTrkFormats& fmt) {
  f.SetFormNum("ItogoRub", "%14.2n", t.M0);
  f.SetFormNum("ItogoRubEl", "%14.2n", t.M1);
  f.SetFormNum("ItogoRubEp", "%14.2n", t.M2);
  f.SetFormNum("ItogoRubE", "%14.2n", t.M3);
  f.SetFormNum("ItogoBalEl", fmt.TextVolume, R(t.P, DecL2));
  f.SetFormNum("STrkSm", fmt.TextVolume, R(t.V, DecL2));
  f.SetFormNum("STrkSmM", fmt.TextVolume, R(t.CM, DecL2));
  f.SetFormNum("STrkSmSum", fmt.TextVolume, R(t.V + t.CM, DecL2));
  f.SetFormNum("STrkSmK", fmt.TextMass, R(t.K, DecKg2));
}

}  // namespace

void TrkSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                std::string& sectionText) {
  const TTrkFormats formats = Formats();
  TReportFrame frame(SectionLayout(formName, kTrkSectionFields, htmlName), report.TempFile());
  SetShiftFormFields(report, frame);
  TTrkTotals totals;
  for (const auto& [key, nozzle] : report.TrkList()) NozzleRow(frame, *nozzle, formats, totals);
  TextTotals(frame, totals, formats);
  frame.FillHtmlTotals();
  frame.EndHtmlTable();
  FinishSection(frame, report, sectionText);
}

}  // namespace dz
