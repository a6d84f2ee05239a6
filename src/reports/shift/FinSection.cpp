// Section 4 of the shift report, "Финансовый отчет": per fuel grade the litres, kilograms and
// money taken under each payment kind and payment group, split into cash and non-cash;
// optionally the goods sold through the cash registers' sections; then the totals and the
// money summary of the shift (received into and taken out of the cash registers, handed over).
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/HostParams.h"
#include "host/ReportSettings.h"
#include "reports/IndexedField.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/FinSectionFields.h"
#include "reports/shift/GoodsSectionSums.h"
#include "reports/shift/ModelRows.h"
#include "reports/shift/ShiftPayments.h"
#include "reports/shift/ShiftSections.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

// The text parameters of a payment group: litres, kilograms, money (none for group 5), and
// the names of its totals.
struct TGroupNames {
  // One group's parameter names. A null member means the group has no such field.
  const char *Liter, *Kg, *Summa, *ItogoRub, *ItogoL;
};

// The array index is the payment group number, so group 0 is the first entry and group 5 is the
// measure group.
constexpr TGroupNames kGroups[] = {
    {"NLiter", "NKg", "NSumma", "NItogoRub", "N_iL"},           {"TLiter", "TKg", "TSumma", "TItogoRub", "T_iL"},
    {"BLiter", "BKg", "BSumma", "BItogoRub", "B_iL"},           {"BNLiter", "BNKg", "BNSumma", "BNItogoRub", "BN_iL"},
    {"VLiter", "VKg", "VSumma", "VItogoRub", "V_iL"},           {"MLiter", "MKg", nullptr, nullptr, nullptr},
    {"LNRLiter", "LNRKg", "LNRSumma", "LNRItogoRub", "LNR_iL"}, {"ATLiter", "ATKg", "ATSumma", "ATItogoRub", "AT_iL"},
    {"BNExLit", "BNExKg", "BNExSum", "BNEItogoRub", "BNE_iL"},  {"TlL", "TlK", "TlS", "TlItogoRub", "TL_iL"},
};
// The measure group gets narrower text formats (width 8) and no money or total fields.
constexpr int kMeasureGroup = 5;

// Groups outside 0..9 yield nullptr. The caller then skips the group-named fields but still sets
// the code-indexed ones.
const TGroupNames* Group(int group) {
  return group >= 0 && group < static_cast<int>(std::size(kGroups)) ? &kGroups[group] : nullptr;
}

// Rounds x to `decimals` places through RoundN, with the count narrowed to int8.
long double R(int decimals, long double x) { return RoundN(static_cast<std::int8_t>(decimals), x); }

// Fuel and goods amounts of one payment code over the section.
struct TCodeTotals {
  // Kept per payment code in codes_ and summed over every grade and goods row. Totals shows them
  // as the IGSM*, ITov* and IAll* fields of that code.
  Currency FuelL, FuelK, FuelS, GoodsQ, GoodsS;
};

// Built from DecL and DecKg when the section starts. With DecL = 2, for example, litres print as
// "%9.2n" in text and "%.2n" in HTML.
struct TFormats {
  std::string TextL = "%9." + IntToStr(DecL) + "n", HtmlL = "%." + IntToStr(DecL) + "n";
  std::string TextK = "%9." + IntToStr(DecKg) + "n", HtmlK = "%." + IntToStr(DecKg) + "n";
  std::string TextML = "%8." + IntToStr(DecL) + "n", TextMK = "%8." + IntToStr(DecKg) + "n";
};

// Litres, kilograms and money of a sale group.
struct TAmounts {
  long double L = 0, K = 0;
  Currency S;
};

class TFinSection {
 public:
  // SummaVO names the payment code that feeds the report-wide running totals. It becomes -1 when
  // absent or not a number, and then no code matches. Unless ClearCounters is "1", the totals
  // carry over from earlier sections of the same run. The group vectors are sized so that index i
  // matches payments_[i].
  TFinSection(TCloseSmenaRep& report, TReportFrame& frame)
      : report_(report), frame_(frame), payments_(PaymentEntries()) {
    const THTMLParamList& options = frame_.Html().ParamRep();
    summaVO_ = StrToIntDef(Trim(options.Value("SummaVO")), -1);
    if (options.Value("ClearCounters") == "1")
      report.Output.TotalLitres = report.Output.TotalKg = report.Output.TotalSumma = Currency();
    groupMoney_.assign(payments_.size(), 0);
    groupLitres_.assign(payments_.size(), 0);
  }

  // The order matters. Totals and CashRegisters read the cash, non-cash and goods amounts that
  // GradeRow and GoodsRows accumulate, and the HTML table is ended last.
  void Build() {
    PaymentNames();
    CounterOverrun();
    for (const auto& [name, grade] : report_.GsmList()) GradeRow(name, *grade);
    if (report_.Data.PutTovarSalesToFinReport) GoodsRows();
    frame_.FillHtmlTotals();
    Totals();
    CashRegisters();
    frame_.EndHtmlTable();
  }

 private:
  // VidOplName<code>: the host's name of each payment kind, for the captions of a form or template
  // that shows kinds by code.
  void PaymentNames() {
    for (const TPaymentEntry& payment : payments_)
      frame_.SetText(IndexedField("VidOplName", payment.Code), payment.Name);
  }

  // Ov1 and Ov2: the money of the counters' overrun, without and with the spill-back.
  void CounterOverrun() {
    TMemTable& trk = report_.Data.SmTrkMem;
    // Without track rows, ov1_ and ov2_ stay 0.
    if (!trk.Active()) return;
    const TColumn trkBeg(trk, "TrkBeg"), trkEnd(trk, "TrkEnd"), el(trk, "ElCounter"), pereliv(trk, "Pereliv"),
        price(trk, "GSMPrice");
    ForEachRow(trk, [&] {
      // Example: TrkBeg 1000, TrkEnd 1105, ElCounter 100, Pereliv 3 and price 50 give an overrun
      // of 5. ov1_ gains 50*2 = 100 and ov2_ gains 50*5 = 250. A negative overrun adds nothing.
      const long double over = (trkEnd.Float() - trkBeg.Float()) - el.Float();
      ov1_ += price.Float() * std::max(0.0L, over - pereliv.Float());
      ov2_ += price.Float() * std::max(0.0L, over);
    });
  }

  void GradeRow(const std::string& name, const TGSMInfo_2& grade) {
    frame_.SetFormText("GsmName", name);
    frame_.SetFormText("Price", Format("%8.2n", {grade.Price}));
    frame_.SetHtmlNoBrText("GSM", name);
    frame_.SetHtmlNum("Price", "%.2n", grade.Price);
    // These sums run over every payment code of this grade.
    TAmounts cash, card, all;
    for (std::size_t i = 0; i < payments_.size(); ++i) {
      const TPaymentEntry& payment = payments_[i];
      TAmounts code;
      // Each payment code scans all of the grade's sales. A sale whose VidOpl matches no payment
      // code is counted nowhere.
      for (const auto& [key, sale] : grade.Sales) {
        if (sale->VidOpl != payment.Code) continue;
        code.L += sale->Litres;
        code.K += sale->Kg;
        code.S += sale->Summa;
        // CheckType 6 sales count in the per-code fields and group totals, but are left out of
        // cash, card, all and the grand totals.
        if (sale->CheckType == 6) continue;
        all.L += sale->Litres;
        all.K += sale->Kg;
        all.S += sale->Summa;
        grandLitres_ += sale->Litres;
        grandMoney_ += sale->Summa;
        if (sale->CheckType == 0) {
          cash.L += sale->Litres;
          cash.K += sale->Kg;
          cash.S += sale->Summa;
        } else if (sale->CheckType >= 1 && sale->CheckType <= 5) {
          card.L += sale->Litres;
          if (sale->CheckType != 2) card.K += sale->Kg;
          card.S += sale->Summa;
        }
      }
      // operator[] creates the code's totals on first use.
      TCodeTotals& totals = codes_[payment.Code];
      totals.FuelL += Currency::FromExtended(code.L);
      totals.FuelK += Currency::FromExtended(code.K);
      totals.FuelS += code.S;
      // The fields show rounded values, while codes_ and groupLitres_ keep the unrounded amounts.
      const long double l = R(DecL, code.L), k = R(DecKg, code.K);
      if (const TGroupNames* group = Group(payment.Group)) {
        const bool measure = payment.Group == kMeasureGroup;
        frame_.SetFormText(group->Liter, Format(measure ? fmt_.TextML : fmt_.TextL, {l}));
        frame_.SetFormText(group->Kg, Format(measure ? fmt_.TextMK : fmt_.TextK, {k}));
        if (group->Summa) frame_.SetFormText(group->Summa, Format("%10.2n", {code.S.ToDouble()}));
      }
      CodeValues(payment.Code, l, k, code.S);
      groupMoney_[i] += code.S.ToExtended();
      groupLitres_[i] += code.L;
      // Only the SummaVO code feeds the running totals, using the rounded litres and kilograms.
      if (payment.Code == summaVO_) AddToRunningTotals(l, k, code.S);
    }
    SaleBlock("N", cash);
    SaleBlock("B", card);
    SaleBlock("A", all);
    cash_ += cash.S;
    nonCash_ += card.S;
    // The grade's form values are written as one row and cleared before the next grade.
    frame_.AddRowAndClearForm();
  }

  // The goods of each cash register section named in KKMSectionNames, one HTML row each.
  void GoodsRows() {
    // Sums of the trade departments over the shift period BegTime..EndTime.
    const TGoodsSectionSums sums =
        ReadGoodsSectionSums(report_.Data.DepartmentList, report_.Data.BegTime, report_.Data.EndTime);
    for (const std::string& entry : report_.Data.KKMSectionNameList) {
      // Entries read "section=caption". An entry without '=', with a section that is negative or
      // not a number, or with an empty caption is skipped.
      const std::size_t eq = entry.find('=');
      if (eq == std::string::npos) continue;
      const int section = StrToIntDef(entry.substr(0, eq), -1);
      std::string caption(Trim(entry.substr(eq + 1)));
      if (section < 0 || caption.empty()) continue;
      const bool volume = Contains(caption, "[Объем]"_cp) || Contains(caption, "[Объём]"_cp);
      const bool mass = Contains(caption, "[Масса]"_cp);
      // The bracketed tag is cut off only when it starts at index 2 or later. "3=Oil [Масса]"
      // gives section 3, caption "Oil" and mass. A caption that is only the tag, like "[Масса]",
      // stays whole.
      if (const std::size_t bracket = caption.find('['); bracket != std::string::npos && bracket >= 2)
        caption = std::string(Trim(caption.substr(0, bracket)));
      frame_.SetHtmlNoBrText("GSM", caption);
      const std::string prefix = IntToStr(section) + "_";
      for (const TPaymentEntry& payment : payments_) {
        // For section 3 and code 1, the money key is "3_1" and the quantity key is the same key
        // with a suffix.
        const std::string key = prefix + IntToStr(payment.Code);
        const Currency money = sums.Get(key), quantity = sums.Get(std::string(key).append("К"_cp));
        TCodeTotals& totals = codes_[payment.Code];
        totals.GoodsS += money;
        frame_.SetNum(IndexedField("S", payment.Code), "%10.2n", "%.2n", money.ToExtended());
        // A quantity is shown as litres or kilograms by the caption's tag. Only volume goods add
        // to GoodsQ.
        if (volume) {
          frame_.SetNum(IndexedField("L", payment.Code), fmt_.TextL, fmt_.HtmlL, quantity.ToExtended());
          totals.GoodsQ += quantity;
        } else if (mass) {
          frame_.SetNum(IndexedField("K", payment.Code), fmt_.TextK, fmt_.HtmlK, quantity.ToExtended());
        }
        if (payment.Code == summaVO_) {
          report_.Output.TotalSumma += money;
          if (volume) report_.Output.TotalLitres += quantity;
          if (mass) report_.Output.TotalKg += quantity;
        }
      }
      // Cash and card read the section-wide keys. A quantity is 0 unless the caption tags it.
      const TAmounts cash{QuantityIf(volume, sums.Get(std::string(prefix).append("НК"_cp))),
                          QuantityIf(mass, sums.Get(std::string(prefix).append("НК"_cp))),
                          sums.Get(std::string(prefix).append("Н"_cp))};
      const TAmounts card{QuantityIf(volume, sums.Get(std::string(prefix).append("БК"_cp))),
                          QuantityIf(mass, sums.Get(std::string(prefix).append("БК"_cp))),
                          sums.Get(std::string(prefix).append("Б"_cp))};
      GoodsBlock("N", cash, volume, mass);
      GoodsBlock("B", card, volume, mass);
      GoodsBlock("A", {cash.L + card.L, cash.K + card.K, cash.S + card.S}, volume, mass);
      // Only the goods' non-cash money is kept for the totals.
      goodsNonCash_ += card.S;
      // The form is cleared because goods rows go to the HTML only.
      frame_.ClearFormValues();
      frame_.AddHtmlRow();
    }
  }

  void Totals() {
    for (std::size_t i = 0; i < payments_.size(); ++i) {
      const TPaymentEntry& payment = payments_[i];
      const std::string code = IntToStr(payment.Code);
      // ItogoL and iL carry the same litres under two names.
      frame_.SetTotal("ItogoRub" + code, "%12.2n", "%.2n", groupMoney_[i]);
      frame_.SetTotal("ItogoL" + code, "%9.2n", "%.2n", groupLitres_[i]);
      frame_.SetTotal("iL" + code, "%9.2n", "%.2n", groupLitres_[i]);
      if (const TGroupNames* group = Group(payment.Group); group && group->ItogoRub) {
        frame_.SetTotal(group->ItogoRub, "%12.2n", "%.2n", groupMoney_[i]);
        frame_.SetTotal(group->ItogoL, "%9.2n", "%.2n", groupLitres_[i]);
      }
      // Group 0's money also gets variants with the counter overrun added, without and with the
      // spill-back.
      if (payment.Group == 0) {
        frame_.SetTotal("NItogoRubEl", "%12.2n", "%.2n", groupMoney_[i] + ov1_);
        frame_.SetTotal("NItogoRubEp", "%12.2n", "%.2n", groupMoney_[i] + ov2_);
      }
      const TCodeTotals& totals = codes_[payment.Code];
      frame_.SetHtmlTotal("IGSMSVO" + code, "%.2n", totals.FuelS.ToExtended());
      frame_.SetHtmlTotal("IGSMLVO" + code, "%.2n", totals.FuelL.ToExtended());
      frame_.SetHtmlTotal("IGSMKVO" + code, "%.2n", totals.FuelK.ToExtended());
      frame_.SetHtmlTotal("ITovSVO" + code, "%.2n", totals.GoodsS.ToExtended());
      frame_.SetHtmlTotal("ITovKVO" + code, "%.2n", totals.GoodsQ.ToExtended());
      frame_.SetHtmlTotal("IAllSVO" + code, "%.2n", (totals.FuelS + totals.GoodsS).ToExtended());
    }
    // The grand totals leave out CheckType 6 sales.
    frame_.SetTotal("Itog_L", "%9.2n", "%.2n", R(DecL, grandLitres_));
    frame_.SetTotal("Itog_S", "%12.2n", "%.2n", grandMoney_.ToExtended());
    const long double c = cash_.ToExtended(), n = nonCash_.ToExtended(), g = goodsNonCash_.ToExtended();
    frame_.SetTotal("NalItog", "%12.2n", "%.2n", c);
    frame_.SetTotal("NalItogEl", "%12.2n", "%.2n", c + ov1_);
    frame_.SetTotal("NalItogEp", "%12.2n", "%.2n", c + ov2_);
    frame_.SetTotal("BNalItog", "%12.2n", "%.2n", n);
    frame_.SetTotal("AllItog", "%12.2n", "%.2n", c + n);
    frame_.SetTotal("BNalTovar", "%12.2n", "%.2n", g);
    frame_.SetTotal("BNalAllSum", "%.2n", "%.2n", g + n);
  }

  // The money summary of the cash registers from the shift log.
  void CashRegisters() {
    TMemTable& log = report_.Data.SmLogMem;
    if (!log.Active()) log.Open();
    const TColumn in(log, "InKKM"), out(log, "OutKKM"), in2(log, "InKKM2"), out2(log, "OutKKM2"),
        goods(log, "SummaTovary"), goodsKKM(log, "TovarKKM");
    // Goods go through the second register only when the log has the TovarKKM column and the host
    // parameter is set.
    const bool goodsViaKKM = goodsKKM.Exists() && ReadHostParam(hpGoodsViaKKM).AsBoolean();
    Currency In, Out, In2, Out2, G1, G2;
    ForEachRow(log, [&] {
      In += Currency::FromExtended(in.Float());
      Out += Currency::FromExtended(out.Float());
      const Currency tovary = Currency::FromExtended(goods.Float());
      // A shift has a second register of its own only when its goods went through that register;
      // otherwise its goods and the second register's columns belong to no one but the first.
      if (goodsViaKKM && goodsKKM.Int() != 0) {
        In2 += Currency::FromExtended(in2.Float());
        Out2 += Currency::FromExtended(out2.Float());
        G2 += tovary;
      } else {
        G1 += tovary;
      }
    });
    const long double c = cash_.ToExtended(), n = nonCash_.ToExtended(), g = goodsNonCash_.ToExtended();
    const long double g1 = G1.ToExtended(), g2 = G2.ToExtended();
    frame_.SetTotal("Tovary", "%12.2n", "%.2n", g1 + g2);
    frame_.SetTotal("TovaryAllSum", "%.2n", "%.2n", g1 + g2 + g);
    frame_.SetTotal("AllSum", "%12.2n", "%.2n", c + g1 + g2);
    frame_.SetTotal("Prin", "%m", "%m", In.ToExtended());
    frame_.SetTotal("Sdano", "%m", "%m", Out.ToExtended());
    frame_.SetTotal("Prin2", "%m", "%m", In2.ToExtended());
    frame_.SetTotal("Sdano2", "%m", "%m", Out2.ToExtended());
    // Example: In 1000, g1 500, fuel cash 20000 and Out 15000 give 6500 handed over.
    const long double handedOver = In.ToExtended() + g1 + c - Out.ToExtended();
    frame_.SetTotal("Peredano", "%m", "%m", handedOver);
    frame_.SetTotal("PeredanoEl", "%m", "%m", handedOver + ov1_);
    frame_.SetTotal("PeredanoEp", "%m", "%m", handedOver + ov2_);
    // The same balance for the second register, without fuel cash.
    frame_.SetTotal("Peredano2", "%m", "%m", In2.ToExtended() + g2 - Out2.ToExtended());
    frame_.SetTotal("AllItog2", "%12.2n", "%.2n", c + n + g1 + g2 + g);
  }

  void CodeValues(int code, long double l, long double k, Currency s) {
    frame_.SetNum(IndexedField("L", code), fmt_.TextL, fmt_.HtmlL, l);
    frame_.SetNum(IndexedField("K", code), fmt_.TextK, fmt_.HtmlK, k);
    frame_.SetNum(IndexedField("S", code), "%10.2n", "%.2n", s.ToExtended());
  }

  void SaleBlock(const std::string& prefix, const TAmounts& a) {
    frame_.SetNum(prefix + "L", fmt_.TextL, fmt_.HtmlL, R(DecL, a.L));
    frame_.SetNum(prefix + "K", fmt_.TextK, fmt_.HtmlK, R(DecKg, a.K));
    frame_.SetNum(prefix + "S", "%10.2n", "%.2n", a.S.ToExtended());
  }

  void GoodsBlock(const std::string& prefix, const TAmounts& a, bool volume, bool mass) {
    frame_.SetNum(prefix + "S", "%10.2n", "%.2n", a.S.ToExtended());
    if (volume) frame_.SetNum(prefix + "L", fmt_.TextL, fmt_.HtmlL, a.L);
    if (mass) frame_.SetNum(prefix + "K", fmt_.TextK, fmt_.HtmlK, a.K);
  }

  static long double QuantityIf(bool used, Currency quantity) { return used ? quantity.ToExtended() : 0; }
  static bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

  // The rounded litres and kilograms are converted to Currency before they are added.
  void AddToRunningTotals(long double l, long double k, Currency s) {
    report_.Output.TotalLitres += Currency::FromExtended(l);
    report_.Output.TotalKg += Currency::FromExtended(k);
    report_.Output.TotalSumma += s;
  }

  TCloseSmenaRep& report_;
  TReportFrame& frame_;
  const std::vector<TPaymentEntry> payments_;
  const TFormats fmt_;
  int summaVO_ = -1;
  // Set by CounterOverrun and added to the group 0, cash and handed-over totals.
  long double ov1_ = 0, ov2_ = 0;
  long double grandLitres_ = 0;
  Currency grandMoney_, cash_, nonCash_, goodsNonCash_;
  // Indexed like payments_, and summed over all grades.
  std::vector<long double> groupMoney_, groupLitres_;
  std::map<int, TCodeTotals> codes_;
};

}  // namespace

void FinSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                std::string& sectionText) {
  // The section renders into the report's temporary file, so it must run within Build.
  // FinishSection then hands back its text.
  TReportFrame frame(SectionLayout(formName, kFinSectionFields, htmlName), report.TempFile());
  TFinSection(report, frame).Build();
  FinishSection(frame, report, sectionText);
}

}  // namespace dz
