// The bonus and discount report: litres sold, bonus litres and money of a shift range, grouped
// by payment type, payment sub-kind and grade, with effective prices and totals at each level,
// rendered through both template engines.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "db/MemTable.h"
#include "db/XMDataModule.h"
#include "host/HostDataSet.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/PaymentTypes.h"
#include "host/ReportSettings.h"
#include "platform/UserFeedback.h"
#include "reports/DataSetScope.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/ShiftLog.h"
#include "reports/period/BonusReportFields.h"
#include "reports/period/PaymentKindRows.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "templates/TemplateDirectories.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

// Rows of this many litres or fewer are noise.
constexpr double kMinLitres = 0.01;
constexpr std::string_view kDateTimeFormat = "dd.mm.yyyy hh:nn";

TReportLayout BonusLayout() {
  return {.FormFile = TextFormPath(kBonusFields.Form),
          .TemplateFile = HtmlTemplatePath(kBonusFields.Template),
          .Fields = &kBonusFields};
}

double Round2(double value) { return static_cast<double>(RoundN(2, value)); }

// Sums of one level of the report.
struct TBonusTotals {
  double Sold = 0;    // litres paid for
  double Bonus = 0;   // bonus litres
  double Litres = 0;  // all litres
  double Money = 0;
  double BonusMoney = 0;
  int Rows = 0;

  void Add(const TBonusTotals& row) {
    Sold += row.Sold;
    Bonus += row.Bonus;
    Litres += row.Litres;
    Money += row.Money;
    BonusMoney += row.BonusMoney;
    Rows += row.Rows;
  }
};

// One row of the bonus table with its derived values.
struct TBonusRow {
  int VidOpl = 0;
  std::string SubVidOpl;  // empty when the table has no sub-kinds
  std::string Gsm;
  double Porog = 0;
  std::string NameBonus;
  double Price = 0;
  double PriceB = 0;  // effective price: paid money spread over all litres
  TBonusTotals Values;

  // Rows of 0.01 l or less are left out of every group and total.
  bool Counts() const { return Values.Litres > kMinLitres; }
};

// The rows of the bonus table, read once.
std::vector<TBonusRow> ReadRows(TDataSet& bonus) {
  TField* subKind = bonus.FindField("SubVidOpl");
  TField* summa = bonus.FindField("Summa");
  std::vector<TBonusRow> rows;
  for (bonus.First(); !bonus.Eof(); bonus.Next()) {
    TBonusRow& row = rows.emplace_back();
    row.VidOpl = bonus.FieldByName("VidOpl").AsInteger();
    if (subKind) row.SubVidOpl = subKind->AsString();
    row.Gsm = bonus.FieldByName("GSM").AsString();
    row.Porog = bonus.FieldByName("Porog").AsFloat();
    row.NameBonus = bonus.FieldByName("NameBonus").AsString();
    row.Price = bonus.FieldByName("Price").AsFloat();
    const double litres = bonus.FieldByName("ProdanoL").AsFloat();
    const double bonusLitres = bonus.FieldByName("BonusL").AsFloat();
    const double sold = litres - bonusLitres;
    row.PriceB = Round2(sold * row.Price / litres);
    // The stored money when the row carries one, else the price of the litres paid for.
    const bool ownMoney = summa != nullptr && !summa->IsNull() && summa->AsFloat() != 0;
    row.Values = {sold,
                  bonusLitres,
                  litres,
                  ownMoney ? summa->AsFloat() : Round2(sold * row.Price),
                  Round2(row.Price * bonusLitres),
                  1};
  }
  return rows;
}

// The sorted distinct values of one text of the rows.
std::vector<std::string> DistinctValues(const std::vector<TBonusRow>& rows, std::string TBonusRow::*text) {
  std::vector<std::string> values;
  for (const TBonusRow& row : rows) values.push_back(row.*text);
  std::sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
    const std::string upperA = AnsiUpperCase(a), upperB = AnsiUpperCase(b);
    return upperA != upperB ? upperA < upperB : a < b;
  });
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

class TBonusReport {
 public:
  TBonusReport(TReportFrame& frame, bool printEmptyTypes, bool htmlGradeTotals, bool htmlSubTotals)
      : frame_(frame),
        printEmptyTypes_(printEmptyTypes),
        htmlGradeTotals_(htmlGradeTotals),
        htmlSubTotals_(htmlSubTotals) {}

  void Header(int first, int last);
  void PaymentTypes(const Variant& selection);
  void ReportTotals();

 private:
  bool ReadShiftRecords(int first, int last);
  void ReadOpenShift();
  void PaymentType(int row, int code);
  std::string LastSubKind(int code);
  TBonusTotals SubKind(const std::string& name, int code, const std::string& subKind);
  void DetailRow(const TBonusRow& row);
  void HtmlAmountsRow(const TBonusTotals& totals);
  void GradeTotals(double price, const TBonusTotals& grade);
  void SubKindTotals(const std::string& paymentName, const std::string& subKind, const TBonusTotals& sub);
  void PaymentTypeTotals(const TBonusTotals& payment, bool html);
  void ClearPaymentTypeTotals();

  TReportFrame& frame_;
  bool printEmptyTypes_;
  bool htmlGradeTotals_;
  bool htmlSubTotals_;
  TMemTable shifts_{"SmLog"};
  TMemTable bonuses_{"Bonus"};
  std::vector<TBonusRow> rows_;
  std::vector<std::string> grades_;
  std::vector<std::string> subKinds_;
  TBonusTotals report_;
};

void TBonusReport::Header(int first, int last) {
  if (first == last) {
    frame_.SetFormText("SmNum", Format("%3.0d", {first}));
    frame_.SetHtmlMarkup("SmNum", IntToStr(first));
  } else {
    frame_.SetText("SmNum", Format("%3.0d", {first}) + " - " + Format("%3.0d", {last}));
  }
  // A closed shift the log lacks would give an empty report as a success.
  if (!ReadShiftRecords(first, last)) {
    if (first != ReadHostParam(hpCurSmNum).AsInteger()) FailShiftNotInLog(first);
    ReadOpenShift();
  }
  rows_ = ReadRows(bonuses_);
  grades_ = DistinctValues(rows_, &TBonusRow::Gsm);
  // A table without sub-kinds has the one empty sub-kind.
  subKinds_ = bonuses_.FindField("SubVidOpl") ? DistinctValues(rows_, &TBonusRow::SubVidOpl)
                                              : std::vector<std::string>{std::string()};
}

// The closed shifts: the header from SmLog and the summed rows of qrBonus. False when the
// first shift is not in SmLog.
bool TBonusReport::ReadShiftRecords(int first, int last) {
  TDataSetScope scope{};
  TTable& smLog = scope.Open(XMData->SmLogTable);
  TTable& tbBonus = scope.Open(XMData->tbBonus);
  shifts_.CopyStructure(smLog);
  bonuses_.CopyStructure(tbBonus);
  shifts_.Open();
  bonuses_.Open();
  const TShiftRangeHeading heading = ReadShiftRangeHeading(smLog, first, last);
  if (!heading.Begin) return false;

  frame_.SetDate("BegTime", kDateTimeFormat, kDateTimeFormat, *heading.Begin);
  if (heading.End) frame_.SetDate("EndTime", kDateTimeFormat, kDateTimeFormat, *heading.End);
  if (first == last) {
    frame_.SetText("Operator", heading.Operators[0]);
    frame_.SetText("Operator2", heading.Operators[1]);
    frame_.SetText("Operator3", heading.Operators[2]);
  }
  {
    const TFilterScope range(smLog, "SmNum >= " + IntToStr(first) + " and SmNum <= " + IntToStr(last));
    shifts_.LoadFromDataSet(smLog);
  }

  // Stations differ: KA marks rows kept apart from the station's own figures (counted only in
  // office reports), and SubVidOpl may be missing, in which case the rows are not split by it.
  const bool hasSubKinds = tbBonus.FindField("SubVidOpl") != nullptr;
  const bool skipKA = tbBonus.FindField("KA") != nullptr && !ReadHostParam(hpOfficeReports).AsBoolean();
  TQuery& query = XMData->qrBonus;
  query.SQL().Set(0, std::string("SELECT Sum(SmenaNum) AS SmenaNum, VidOpl, ") + (hasSubKinds ? "SubVidOpl, " : "") +
                         "GSM, Porog, NameBonus, Price, Sum(ProdanoL) AS ProdanoL,");
  query.SQL().Set(3, skipKA ? "AND KA = 0" : "");
  query.SQL().Set(
      4, std::string("GROUP BY VidOpl, ") + (hasSubKinds ? "SubVidOpl, " : "") + "GSM, Porog, NameBonus, Price");
  query.ParamByName("pBegSm").SetAsInteger(first);
  query.ParamByName("pEndSm").SetAsInteger(last);
  bonuses_.LoadFromDataSet(scope.Open(query));
  return true;
}

// The open shift, not yet in SmLog: the header from the host, the rows from the host.
void TBonusReport::ReadOpenShift() {
  frame_.SetText("Operator", ReadHostParam(hpOperator).AsString());
  const TDateTime begin = ReadHostParam(hpCurSmBegTime).AsDateTime();
  frame_.SetDate("BegTime", kDateTimeFormat, kDateTimeFormat, begin);
  frame_.SetLiteral("EndTime", "не закрыта"_cp);
  frame_.SetText("Operator2", ReadHostParam(hpOperator2).AsString());
  frame_.SetText("Operator3", ReadHostParam(hpOperator3).AsString());
  FillFromHost(hdsSmLog, shifts_);
  FillFromHost(hdsBonus, bonuses_);
}

void TBonusReport::PaymentTypes(const Variant& selection) {
  // Names without a row of the table (the host's payment list gave them no code) are left out.
  const auto takes = [](int, const Variant& element) { return element.AsDouble() > 0; };
  for (const int row : SelectedRows(selection, takes)) PaymentType(row, VidOplRowCode(row));
}

void TBonusReport::PaymentType(int row, int code) {
  const std::string name = VarToStr(VidOplNames[row]);
  const std::string lastSubKind = LastSubKind(code);
  // The payment type's total line stands in every sub-kind footer of the form; it shows the
  // totals of this payment type, and only under its last sub-kind.
  ClearPaymentTypeTotals();
  TBonusTotals payment;
  for (const std::string& subKind : subKinds_) {
    const TBonusTotals sub = SubKind(name, code, subKind);
    payment.Add(sub);
    SubKindTotals(name, subKind, sub);
    const bool shown = sub.Rows > 0 || printEmptyTypes_;
    if (subKind == lastSubKind) PaymentTypeTotals(payment, shown);
    if (shown) frame_.EndFormGroup();
    if (subKind == lastSubKind) ClearPaymentTypeTotals();
  }
}

// The last sub-kind, in list order, with rows of the payment type; empty when none has any.
std::string TBonusReport::LastSubKind(int code) {
  for (auto subKind = subKinds_.rbegin(); subKind != subKinds_.rend(); ++subKind)
    for (const TBonusRow& row : rows_)
      if (row.VidOpl == code && row.SubVidOpl == *subKind && row.Counts()) return *subKind;
  return {};
}

TBonusTotals TBonusReport::SubKind(const std::string& name, int code, const std::string& subKind) {
  frame_.SetFormText("Opl", name);
  frame_.SetFormText("SubOpl", subKind);
  TBonusTotals sub;
  for (const std::string& gsm : grades_) {
    TBonusTotals grade;
    double price = 0;
    for (const TBonusRow& row : rows_) {
      if (row.VidOpl != code || row.SubVidOpl != subKind || row.Gsm != gsm || !row.Counts()) continue;
      DetailRow(row);
      grade.Add(row.Values);
      price = row.Price;
    }
    if (grade.Rows > 0) GradeTotals(price, grade);
    sub.Add(grade);
  }
  report_.Add(sub);
  return sub;
}

void TBonusReport::DetailRow(const TBonusRow& row) {
  frame_.SetNoBrText("GSM", row.Gsm);
  frame_.SetNum("por", "%6.2f", "%.2n", row.Porog);
  frame_.SetText("prc", row.NameBonus);
  frame_.SetNum("Price", "%7.2n", "%.2n", row.Price);
  frame_.SetNum("PriceB", "%8.2n", "%.2n", row.PriceB);
  frame_.SetNum("Prodano", "%10.2f", "%.2n", Round2(row.Values.Sold));
  frame_.SetNum("BonusL", "%9.2f", "%.2n", row.Values.Bonus);
  frame_.SetNum("AllL", "%10.2f", "%.2n", row.Values.Litres);
  frame_.SetNum("Money", "%10.2n", "%.2n", row.Values.Money);
  frame_.SetNum("BMoney", "%9.2n", "%.2n", row.Values.BonusMoney);
  frame_.AddRow();
}

// A total row of the template: the amounts of a grade or a sub-kind.
void TBonusReport::HtmlAmountsRow(const TBonusTotals& totals) {
  frame_.SetHtmlNum("Prodano", "%.2n", totals.Sold);
  frame_.SetHtmlNum("BonusL", "%.2n", totals.Bonus);
  frame_.SetHtmlNum("AllL", "%.2n", totals.Litres);
  frame_.SetHtmlNum("Money", "%.2n", totals.Money);
  frame_.SetHtmlNum("BMoney", "%.2n", totals.BonusMoney);
  frame_.AddHtmlRow();
}

void TBonusReport::GradeTotals(double price, const TBonusTotals& grade) {
  const double priceB = grade.Litres == 0 ? 0 : Round2(grade.Sold * price / grade.Litres);
  frame_.SetFormText("GSM", "Итого:"_cp);
  // The threshold and the bonus name belong to single rows, not to the grade's total.
  frame_.SetFormText("por", "");
  frame_.SetFormText("prc", "");
  frame_.SetFormText("Price", Format("%7.2n", {price}));
  frame_.SetFormText("PriceB", grade.Litres == 0 ? Format("%8.d", {0}) : Format("%8.2n", {priceB}));
  frame_.SetFormText("Prodano", Format("%10.2f", {grade.Sold}));
  frame_.SetFormText("BonusL", Format("%9.2f", {grade.Bonus}));
  frame_.SetFormText("AllL", Format("%10.2f", {grade.Litres}));
  frame_.SetFormText("Money", Format("%10.2n", {grade.Money}));
  frame_.SetFormText("BMoney", Format("%9.2n", {grade.BonusMoney}));
  frame_.AddFormRow();
  if (!htmlGradeTotals_) return;
  frame_.SetHtmlMarkup("GSM", "Итого:"_cp);
  frame_.SetHtmlNum("Price", "%.2n", price);
  frame_.SetHtmlNum("PriceB", "%.2n", priceB);
  HtmlAmountsRow(grade);
}

void TBonusReport::SubKindTotals(const std::string& paymentName, const std::string& subKind, const TBonusTotals& sub) {
  frame_.SetFormText("ProdAL2", Format("%10f", {sub.Sold}));
  frame_.SetFormText("BonAL2", Format("%9f", {sub.Bonus}));
  frame_.SetFormText("AllAL2", Format("%10f", {sub.Litres}));
  frame_.SetFormText("MoneyA2", Format("%10n", {sub.Money}));
  frame_.SetFormText("BMonA2", Format("%9n", {sub.BonusMoney}));
  if (sub.Rows == 0) return;
  frame_.SetHtmlText("VidOpl", paymentName);
  if (htmlSubTotals_) {
    frame_.SetHtmlMarkup("GSM", "Итого:"_cp);
    HtmlAmountsRow(sub);
  }
  frame_.SetHtmlText("SubOpl", subKind);
  frame_.EndHtmlGroup();
}

void TBonusReport::PaymentTypeTotals(const TBonusTotals& payment, bool html) {
  frame_.SetFormText("Opl2", "Итого:"_cp);
  frame_.SetFormText("ProdAL", Format("%10f", {payment.Sold}));
  frame_.SetFormText("BonusAL", Format("%9f", {payment.Bonus}));
  frame_.SetFormText("AllAL", Format("%10f", {payment.Litres}));
  frame_.SetFormText("MoneyA", Format("%10n", {payment.Money}));
  frame_.SetFormText("BMoneyA", Format("%9n", {payment.BonusMoney}));
  if (!html) return;
  frame_.SetHtmlAllItogNum("ProdAL", "%.2n", payment.Sold);
  frame_.SetHtmlAllItogNum("BonusAL", "%.2n", payment.Bonus);
  frame_.SetHtmlAllItogNum("AllAL", "%.2n", payment.Litres);
  frame_.SetHtmlAllItogNum("MoneyA", "%.2n", payment.Money);
  frame_.SetHtmlAllItogNum("BMoneyA", "%.2n", payment.BonusMoney);
  frame_.EndHtmlTable();
}

void TBonusReport::ClearPaymentTypeTotals() {
  for (const char* name : {"Opl2", "ProdAL", "BonusAL", "AllAL", "MoneyA", "BMoneyA"}) frame_.SetFormText(name, "");
}

void TBonusReport::ReportTotals() {
  if (report_.Rows == 0) return;
  frame_.SetNum("Summa", "%10n", "%.2n", report_.Money);
  frame_.SetNum("BSumma", "%9n", "%.2n", report_.BonusMoney);
  frame_.SetNum("Litre", "%10n", "%.2n", report_.Sold);
  frame_.SetNum("BLitre", "%9n", "%.2n", report_.Bonus);
  frame_.SetNum("ALitre", "%10n", "%.2n", report_.Sold + report_.Bonus);
}

// Every row of the payment-kind name list when the host selected nothing (unassigned or Null).
Variant CompleteSelection(const Variant& selection) {
  if (!selection.IsEmpty() && !selection.IsNull()) return selection;
  Variant all = Variant::Array(0, VidOplCount - 1);
  for (int i = 0; i < VidOplCount; ++i) all[i] = Variant(1);
  return all;
}

}  // namespace

void BonusReport(int FirstShift, const Variant& Selection, bool PrintEmptyTypes, int LastShift, bool HtmlGradeTotals,
                 bool HtmlSubTotals, std::string& Text) {
  const Variant selection = CompleteSelection(Selection);
  const WaitCursor waitCursor;
  TReportFrame frame(BonusLayout());
  frame.ClearFormValues();
  frame.SetCommonFields();

  TBonusReport report(frame, PrintEmptyTypes, HtmlGradeTotals, HtmlSubTotals);
  report.Header(FirstShift, LastShift);
  report.PaymentTypes(selection);
  report.ReportTotals();
  frame.Finish(Text);
}

}  // namespace dz
