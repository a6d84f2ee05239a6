// The refund act of one shift and the periodic refund report over a range of shifts: the
// refund cheque lines of BCheck grouped by payment type, with cash and non-cash totals and the
// totals in words, and, when the station wants them, the goods refunds of its departments.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "db/XMDataModule.h"
#include "host/CurrentShift.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/PaymentTypes.h"
#include "host/ReportSettings.h"
#include "reports/DataSetScope.h"
#include "reports/PaymentSelection.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/AktVozvrReportFields.h"
#include "reports/period/PaymentKindRows.h"
#include "reports/period/RefundGoods.h"
#include "reports/period/RefundPaymentClasses.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/TemplateDirectories.h"
#include "util/AmountInWords.h"

namespace dz {
namespace {

// Option bits (Args[1]).
constexpr int kPrintEmptyTypes = 1;
constexpr int kOneSection = 2;
constexpr int kByDispenser = 4;

constexpr int kAllRegisters = 2;  // client mode
constexpr int kAllPaymentTypes = -1;
constexpr const char* kMoment = "dd.mm.yyyy hh:nn";

// The text form keeps its values between rows; these are the ones a row may leave behind.
constexpr std::array<std::string_view, 12> kRowFields = {"NN",    "NNC",   "Data", "Time",  "Trk",     "Kolvo",
                                                         "Price", "Summa", "GSM",  "Smena", "Payment", "Payment1"};

struct TActArgs {
  Variant Selection;
  int Options = 0;
  int Client = 0;
  bool Explicit = false;  // the host gave the period itself (more than 3 elements)
  TDateTime Begin = 0;
  TDateTime End = 0;  // 0 once the range is known to be the open shift
  int FirstShift = 0;
  int LastShift = 0;
  std::string Operator;
  int ClientMode = -1;
};

// Elements: 0 selection, 1 options, 2 cash register; with more than 4: 3 begin, 4 end, 5 first
// shift, 6 operator, [7 last shift], [8 client mode]; with 3 or 4 the current shift and
// [3 client mode].
TActArgs ReadArgs(const Variant& args) {
  TActArgs a;
  const int count = VarArrayHighBound(args, 1) + 1;
  a.Selection = args[0];
  a.Options = args[1].AsInteger();
  a.Client = args[2].AsInteger();
  a.Explicit = count > 3;
  if (count > 4) {
    a.Begin = args[3].AsDateTime();
    a.End = args[4].AsDateTime();
    a.FirstShift = args[5].AsInteger();
    a.Operator = args[6].AsString();
    a.LastShift = count > 7 ? args[7].AsInteger() : a.FirstShift;
    if (count > 8) a.ClientMode = args[8].AsInteger();
  } else {
    const TCurrentShift shift = ReadCurrentShift();
    a.Begin = shift.BegTime;
    a.End = Now();
    a.FirstShift = a.LastShift = shift.SmNum;
    a.Operator = shift.Operator;
    if (count > 3) a.ClientMode = args[3].AsInteger();
  }
  return a;
}

// The refund lines of the period, one cash register or all, in dispenser order when asked.
void PrepareQuery(TQuery& query, const TActArgs& a, bool oneRegister) {
  TSqlLines& sql = query.SQL();
  sql.Clear();
  if (a.Explicit) {
    sql.Add("SELECT bc.*");
    sql.Add("FROM BCheck bc");
    sql.Add("WHERE (bc.Data between :Data1 and :Data2)");
    sql.Add(" and (Summa < -0.001)");
    if (oneRegister) sql.Add(" and (Client = :Client)");
  } else {
    sql.Add("SELECT bc.*, :pSmNum as SmNum");
    sql.Add("FROM BCheck bc");
    sql.Add("WHERE (bc.Data between :Data1 and :Data2) and");
    sql.Add(oneRegister ? "      (Summa < -0.001)           and" : "      (Summa < -0.001)");
    if (oneRegister) sql.Add("      (Client = :Client)");
  }
  if (a.Options & kByDispenser) sql.Add("ORDER BY bc.TrkIndex");
  query.ParamByName("Data1").SetAsDateTime(a.Begin);
  query.ParamByName("Data2").SetAsDateTime(a.End);
  if (oneRegister) query.ParamByName("Client").SetAsInteger(a.Client);
  if (!a.Explicit) query.ParamByName("pSmNum").SetAsInteger(a.FirstShift);
}

TReportLayout ActLayout(bool oneShift) {
  const TReportFields& fields = oneShift ? kRefundActFields : kPeriodRefundFields;
  return {.FormFile = TextFormPath(fields.Form), .TemplateFile = HtmlTemplatePath(fields.Template), .Fields = &fields};
}

// Whether payment-type row `row` takes part: every row for an empty selection, otherwise the
// rows inside its bounds whose element is above 0.
bool RowSelected(const Variant& selection, int row) {
  if (IsEmptySelection(selection) || !selection.IsArray()) return true;
  return row >= selection.LowBound() && row <= selection.HighBound() && selection[row].AsInteger() > 0;
}

// One refund cheque line as the act prints it.
struct TRefundLine {
  TDateTime Data = 0;
  bool HasCheckNum = false;
  std::string CheckNum;
  int TrkIndex = 0;
  double Kolvo = 0;
  double Price = 0;
  double Refund = 0;  // the negated Summa
  std::string GSM;
  int VidOpl = 0;
};

TRefundLine ReadLine(TQuery& query) {
  TRefundLine line;
  line.Data = query.FieldByName("Data").AsDateTime();
  if (TField* checkNum = query.FindField("CheckNum")) {
    line.HasCheckNum = true;
    line.CheckNum = checkNum->AsString();
  }
  line.TrkIndex = query.FieldByName("TrkIndex").AsInteger();
  line.Kolvo = query.FieldByName("Kolvo").AsFloat();
  line.Price = query.FieldByName("Price").AsFloat();
  line.Refund = -query.FieldByName("Summa").AsFloat();
  line.GSM = query.FieldByName("GSM").AsString();
  line.VidOpl = query.FieldByName("VidOpl").AsInteger();
  return line;
}

class TRefundAct {
 public:
  TRefundAct(const TActArgs& args, TQuery& query)
      : a_(args),
        query_(query),
        frame_(ActLayout(args.FirstShift == args.LastShift)),
        classes_(TRefundPaymentClasses::Read()),
        trkPrefix_(frame_.Html().ParamRep().Value("TrkPrefix")) {}

  void Header();
  void Sections();
  void Finish(std::string& text);

 private:
  void Section(int code);
  void Line(const TRefundLine& line);
  void DispenserSubtotal(const TRefundLine& last);
  void GoodsLines(int code);
  void SectionTotals();
  void ClearTextRow();
  void SetTotal(std::string_view name, double value);
  std::string ShiftOf(TDateTime moment);

  const TActArgs& a_;
  TQuery& query_;
  TReportFrame frame_;
  TRefundPaymentClasses classes_;
  std::string trkPrefix_;
  bool goods_ = false;
  std::vector<TGoodsDepartment> departments_;
  int nn_ = 0;  // runs on across the sections
  double section_ = 0;
  double cash_ = 0;
  double nonCash_ = 0;
  double dispenser_ = 0;
  double grand_ = 0;
};

void TRefundAct::Header() {
  frame_.SetCommonFields(a_.Client);
  const std::string shiftText = a_.FirstShift == a_.LastShift
                                    ? IntToStr(a_.FirstShift)
                                    : IntToStr(a_.FirstShift) + " - " + IntToStr(a_.LastShift);
  const TDateTime now = Now();
  frame_.SetText("SmNum", shiftText);
  frame_.SetDate("BegTime", kMoment, kMoment, a_.Begin);
  frame_.SetText("Operator", a_.Operator);
  frame_.SetDate("Date", kMoment, kMoment, now);
  frame_.SetText("NKKM", ReadHostParam(hpKKMRegNum, a_.Client).AsString());
  if (a_.End == 0)
    frame_.SetLiteral("EndTime", std::string("Не закрыта ("_cp) + FormatDateTime(kMoment, now) + ")");
  else
    frame_.SetDate("EndTime", kMoment, kMoment, a_.End);
}

void TRefundAct::Sections() {
  if (a_.Options & kOneSection) {
    query_.Open();
    Section(kAllPaymentTypes);
    frame_.EndHtmlTable();
    return;
  }
  goods_ = PutTovarBackSalesToAkt();
  if (goods_) departments_ = GoodsDepartments();
  TFilterScope filter(query_);
  for (int row = 0; row < VidOplRowCount(); ++row) {
    if (!RowSelected(a_.Selection, row)) continue;
    const int code = VidOplRowCode(row);
    filter.Apply("VidOpl = " + IntToStr(code));
    query_.Open();  // a no-op once the filter has reopened it
    if (query_.IsEmpty() && !(a_.Options & kPrintEmptyTypes)) continue;
    const std::string name = VidOplRowName(row);
    frame_.SetFormText("TypeName", name);
    frame_.SetHtmlText("VidOpl", name);
    Section(code);
    frame_.EndFormGroup();
    frame_.EndHtmlTable();
  }
}

void TRefundAct::Section(int code) {
  section_ = cash_ = nonCash_ = dispenser_ = 0;
  for (query_.First(); !query_.Eof();) {
    const TRefundLine line = ReadLine(query_);
    Line(line);
    query_.Next();
    if ((a_.Options & kByDispenser) && (query_.Eof() || query_.FieldByName("TrkIndex").AsInteger() != line.TrkIndex))
      DispenserSubtotal(line);
  }
  if (goods_ && code != kAllPaymentTypes) GoodsLines(code);
  SectionTotals();
}

void TRefundAct::Line(const TRefundLine& line) {
  ++nn_;
  frame_.SetFormText("NN", Format("%3d", {nn_}));
  frame_.SetHtmlInt("NN", nn_);
  if (line.HasCheckNum) frame_.SetText("NNC", line.CheckNum);
  frame_.SetDate("Data", "dd.mm.yyyy", "dd.mm.yyyy", line.Data);
  frame_.SetDate("Time", "hh:nn:ss", "hh:nn:ss", line.Data);
  const std::string trk = Format("%3d", {line.TrkIndex + 1});
  frame_.SetFormText("Trk", trk);
  // The prefix is the template's own option.
  frame_.SetHtmlMarkup("Trk", trkPrefix_ + trk);
  frame_.SetNum("Kolvo", "%7.2n", "%.2n", line.Kolvo);
  frame_.SetNum("Price", "%7.2n", "%.2n", line.Price);
  frame_.SetNum("Summa", "%9.2n", "%.2n", line.Refund);
  frame_.SetNoBrText("GSM", line.GSM);
  frame_.SetText("Smena", ShiftOf(line.Data));

  const int row = FindVidOplRow(line.VidOpl, VidOplTable, -1);
  const bool cash = classes_.IsCash(row);
  frame_.SetText("Payment", cash ? "наличные"_cp : "безналичные"_cp);
  frame_.SetText("Payment1", row >= 0 ? VidOplRowName(row) : PaymentTypeName(line.VidOpl));

  section_ += line.Refund;
  (cash ? cash_ : nonCash_) += line.Refund;
  dispenser_ += line.Refund;
  frame_.AddRow();
}

// The subtotal of the dispenser whose last line was `last`. Only the row fields of the text
// form are blanked: its header and footer values must survive to the end of the report.
void TRefundAct::DispenserSubtotal(const TRefundLine& last) {
  const int dispenser = last.TrkIndex + 1;
  ClearTextRow();
  frame_.SetFormText("Trk", Format("%3d", {dispenser}));
  frame_.SetFormText("Summa", Format("%9.2n", {dispenser_}));
  frame_.SetHtmlMarkup("NN", "Итого по ТРК"_cp);
  frame_.SetHtmlInt("Trk", dispenser);
  frame_.SetHtmlNoBrText("GSM", last.GSM);
  frame_.SetHtmlNum("Summa", "%.2n", dispenser_);
  frame_.AddRow();
  dispenser_ = 0;
}

void TRefundAct::GoodsLines(int code) {
  const TDateTime end = a_.End == 0 ? Now() : a_.End;
  for (const TGoodsDepartment& department : departments_) {
    for (const TGoodsRefund& refund : ReadGoodsRefunds(department, a_.Begin, end, code)) {
      ++nn_;
      const double summa = refund.Count * refund.RPrice;
      ClearTextRow();
      frame_.SetFormText("NN", Format("%3d", {nn_}));
      frame_.SetHtmlInt("NN", nn_);
      frame_.SetDate("Data", "dd.mm.yyyy", "dd.mm.yyyy", refund.Data);
      frame_.SetDate("Time", "hh:nn:ss", "hh:nn:ss", refund.Data);
      frame_.SetFormText("Trk", "Товар"_cp);
      frame_.SetFormText("GSM", "Товар"_cp);
      // The template decides where the category, the goods and the department go.
      frame_.SetHtmlTextAtOption("PrintCategory", refund.CatName);
      frame_.SetHtmlTextAtOption("PrintTovar", refund.TovarName);
      frame_.SetHtmlTextAtOption("PrintDepName", department.Name);
      frame_.SetNum("Kolvo", "%7.2n", "%.2n", refund.Count);
      frame_.SetNum("Price", "%7.2n", "%.2n", refund.RPrice);
      frame_.SetNum("Summa", "%9.2n", "%.2n", summa);
      section_ += summa;
      frame_.AddRow();
    }
  }
}

void TRefundAct::SectionTotals() {
  SetTotal("NSumma", cash_);
  SetTotal("BSumma", nonCash_);
  SetTotal("SummaAll", section_);
  frame_.SetText("SummaText", AmountInWords(section_));
  grand_ += section_;
}

void TRefundAct::Finish(std::string& text) {
  frame_.SetFormText("SmRes", Format("%9.2n", {grand_}));
  frame_.SetHtmlNum("SmRes", "%.2n", grand_);
  frame_.SetText("SmResTxt", AmountInWords(grand_));
  frame_.Finish(text);
}

void TRefundAct::ClearTextRow() {
  for (std::string_view field : kRowFields) frame_.SetFormText(field, "");
}

void TRefundAct::SetTotal(std::string_view name, double value) {
  frame_.SetFormText(name, Format("%9.2n", {value}));
  frame_.SetHtmlNum(name, "%.2n", value);
  frame_.SetHtmlAllItogNum(name, "%.2n", value);
}

// The number of the shift the moment lies in; empty when it lies in none.
std::string TRefundAct::ShiftOf(TDateTime moment) {
  TQuery& query = XMData->qrGetSmNum;
  query.Close();
  query.ParamByName("pDate1").SetAsDateTime(moment);
  query.ParamByName("pDate2").SetAsDateTime(moment);
  query.Open();
  return query.IsEmpty() ? std::string() : query.FieldByName("SmNum").AsString();
}

}  // namespace

void AktVozvrReport(const Variant& Args, std::string& Text) {
  TActArgs args = ReadArgs(Args);
  const int currentShift = ReadHostParam(hpCurSmNum).AsInteger();
  const bool oneRegister = args.ClientMode != kAllRegisters && currentShift >= 0;

  TQuery& query = XMData->BackRep;
  TDataSetScope scope{&query, &XMData->qrGetSmNum};
  query.Close();
  PrepareQuery(query, args, oneRegister);
  if (args.FirstShift == currentShift) args.End = 0;  // the shift is still open

  TRefundAct act(args, query);
  act.Header();
  act.Sections();
  act.Finish(Text);
}

}  // namespace dz
