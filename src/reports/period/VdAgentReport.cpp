// The statement of one contractor: its fuellings on the selected statement payment types, with
// optional subtotals by driver and by car number, and totals per grade.
#include <string>
#include <string_view>
#include <vector>

#include "db/XMDataModule.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "platform/UserFeedback.h"
#include "reports/DataSetScope.h"
#include "reports/PaymentSelection.h"
#include "reports/PeriodHeading.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/ReportPeriod.h"
#include "reports/period/StatementQuery.h"
#include "reports/period/VdAgentReportFields.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "templates/RepFormatSettings.h"
#include "templates/TemplateDirectories.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

constexpr std::string_view kDash = "--";

TReportLayout AgentLayout() {
  return {.FormFile = TextFormPath(kVdAgentFields.Form),
          .TemplateFile = HtmlTemplatePath(kVdAgentFields.Template),
          .Fields = &kVdAgentFields};
}

// The ORDER BY line: the group keys in the order of the groups, outer first.
std::string OrderBy(bool byDriver, bool byCar, bool driverFirst) {
  std::string keys = "ORDER BY ";
  if (driverFirst && byDriver) keys += "DriverName,";
  if (byCar) keys += "Number,";
  if (!driverFirst && byDriver) keys += "DriverName,";
  return keys;
}

void OpenSales(TQuery& query, const TReportPeriod& period, const std::string& contractor, const std::vector<int>& codes,
               const std::string& orderBy) {
  const std::string condition = PaymentCondition("a.VidOpl", codes);
  // Sales of one day and grade keep their time order.
  SetStatementSql(query,
                  {"select A.GSMName as GSM, a.Gsmprice as price, a.Data, date(a.Data) AS DDate, "
                   "A.Pokupatel as Number,D.Name as DriverName, A.PListNum as ListNumber, A.Liter, "
                   "A.Summa, A.GSMPrice as Price, a.VidOpl",
                   "from LogTran a",
                   "LEFT JOIN VDContractor O ON a.IDCnt = O.ID LEFT JOIN VDDriver D ON  a.IDDrv=D.ID and "
                   "a.IDCnt=D.CID",
                   kStatementPeriod, "  and (o.Name = :pContractor)", condition, "", orderBy, "DDate, GSM, a.Data"});
  BindPeriod(query, period);
  query.ParamByName("pContractor").SetAsString(contractor);
  BindPaymentCodes(query, codes);
  query.Open();
}

// Litres and sum of a grade, of a group, or of the report.
struct TAmount {
  double Liter = 0;
  double Summa = 0;
  void Add(const TAmount& amount) {
    Liter += amount.Liter;
    Summa += amount.Summa;
  }
};

// The amounts of one sale under the summa calculation mode: the stored sum, or the price
// times the litres.
TAmount SaleAmount(TQuery& query) {
  const double liter =
      static_cast<double>(RoundN(static_cast<std::int8_t>(DecL2), query.FieldByName("Liter").AsFloat()));
  const double summa =
      RepSmType == 1 ? query.FieldByName("Price").AsFloat() * liter : query.FieldByName("Summa").AsFloat();
  return {liter, static_cast<double>(RoundN(2, summa))};
}

// Totals per grade in order of first appearance; grade names differing only in letter case
// are one grade (the first spelling shows).
class TGradeTotals {
 public:
  void Add(const std::string& grade, const TAmount& amount) {
    for (Entry& entry : entries_) {
      if (AnsiSameText(entry.Grade, grade)) return entry.Amount.Add(amount);
    }
    entries_.push_back({grade, amount});
  }

  // The three grand total cells of the template, one line per grade.
  void SetInto(TReportFrame& frame) const {
    std::string grades, liters, summas;
    for (const Entry& entry : entries_) {
      const bool first = &entry == &entries_.front();
      if (!first) {
        for (std::string* text : {&grades, &liters, &summas}) text->append("<br>");
      }
      grades.append("Итого по "_cp).append(HtmlText(entry.Grade)).append(": ");
      liters.append(THTML_Jet::NoBr(Format("%.2n", {entry.Amount.Liter}, RepFormatSettings())));
      summas.append(THTML_Jet::NoBr(Format("%.2n", {entry.Amount.Summa}, RepFormatSettings())));
    }
    frame.SetHtmlAllItog("GSMItog", grades);
    frame.SetHtmlAllItog("GSMLiter", liters);
    frame.SetHtmlAllItog("GSMSumma", summas);
  }

 private:
  struct Entry {
    std::string Grade;
    TAmount Amount;
  };
  std::vector<Entry> entries_;
};

// The fuellings and the subtotal lines of the driver and car groups.
class TAgentWriter {
 public:
  explicit TAgentWriter(TReportFrame& frame) : frame_(frame) {}

  // A group of one key (the driver name or the car number): a subtotal line when the key
  // changes after the first fuelling.
  struct TGroup {
    bool Active = false;
    bool IsDriver = false;
    std::string Name;
    TAmount Amount;
  };

  void Break(TGroup& group, const std::string& key) {
    if (!group.Active || key == group.Name) return;
    if (count_ > 0) Subtotal(group);
    group.Name = key;
    group.Amount = {};
  }

  // Closes an open group after the last fuelling. Its subtotal line shows the name with a
  // trailing blank: the group is closed by a break against its name so extended.
  void Close(TGroup& group) {
    if (!group.Active || count_ == 0) return;
    group.Name += ' ';
    Subtotal(group);
  }

  void Sale(TQuery& query, const TAmount& amount, TGroup& drivers, TGroup& cars) {
    ++count_;
    const std::string driver = query.FieldByName("DriverName").AsString();
    const TDateTime data = query.FieldByName("Data").AsDateTime();
    const std::string payment = PaymentTypeName(query.FieldByName("VidOpl").AsInteger());
    frame_.SetFormText("Num", Format("%5d", {count_}));
    frame_.SetHtmlInt("Num", count_);
    frame_.SetNoBrText("GSM", query.FieldByName("GSM").AsString());
    frame_.SetFormText("Price", query.FieldByName("Price").AsString());
    frame_.SetHtmlNum("Price", "%.2n", query.FieldByName("Price").AsFloat());
    frame_.SetFormText("Date1", FormatDateTime("dd.mm.yyyy", data));
    frame_.SetHtmlDate("Date", "dd.mm.yyyy", data);
    frame_.SetFormText("Time1", FormatDateTime("hh:nn", data));
    frame_.SetHtmlDate("Time", "hh:nn:ss", data);
    frame_.SetText("Number", query.FieldByName("Number").AsString());
    frame_.SetText("Driver", driver);
    frame_.SetFormText("DriverName", driver);
    frame_.SetText("List", query.FieldByName("ListNumber").AsString());
    frame_.SetNum("Liter", "%9.2n", "%.2n", amount.Liter);
    frame_.SetNum("Summa", "%12.2n", "%.2n", amount.Summa);
    frame_.SetFormText("VidOpl", payment);
    frame_.SetHtmlNoBrText("VidOpl", payment);
    for (TAmount* total : {&total_, &drivers.Amount, &cars.Amount}) total->Add(amount);
    frame_.AddRow();
  }

  const TAmount& Total() const { return total_; }

 private:
  void Subtotal(const TGroup& group) {
    frame_.SetFormText("Num", "");
    for (const char* name : {"GSM", "Price", "Time1", "Number", "DriverName", "List"}) frame_.SetFormText(name, kDash);
    frame_.SetFormText("Date1", "Итого:"_cp);
    frame_.SetHtmlMarkup("Num", "Итого:"_cp);
    if (group.IsDriver) {
      frame_.SetText("Driver", group.Name);
    } else {
      frame_.SetText("Number", group.Name);
      frame_.SetText("Driver", kDash);
    }
    frame_.SetNum("Liter", "%9.2n", "%.2n", group.Amount.Liter);
    frame_.SetNum("Summa", "%12.2n", "%.2n", group.Amount.Summa);
    frame_.AddRow();
  }

  TReportFrame& frame_;
  int count_ = 0;
  TAmount total_;
};

}  // namespace

void VdAgentReport(const std::string& Begin, const std::string& End, const std::string& Contractor,
                   const std::string& Shift, const std::string& Operator, const Variant& Selection, int Mode,
                   bool ByDriver, bool ByCar, bool DriverFirst, const std::string& LastShift, std::string& Text) {
  const std::vector<int> codes = SelectedStatementCodes(Selection);
  const TReportPeriod period = ReadPeriod(Begin, End);
  const WaitCursor waitCursor;
  TReportFrame frame(AgentLayout());
  frame.SetHeaderFields(true);
  frame.SetNoBrText("Organization", Contractor);
  SetPeriodHeading(frame, PeriodHeading(Mode, Begin, End, Shift, LastShift), "Date", "Period", Operator);

  TQuery& query = XMData->VedQuery;
  TDataSetScope scope{&query};
  OpenSales(query, period, Contractor, codes, OrderBy(ByDriver, ByCar, DriverFirst));

  TAgentWriter writer(frame);
  TAgentWriter::TGroup drivers{ByDriver, true, {}, {}};
  TAgentWriter::TGroup cars{ByCar, false, {}, {}};
  // The inner group breaks first, so its subtotal precedes the outer one's.
  TAgentWriter::TGroup& inner = DriverFirst ? cars : drivers;
  TAgentWriter::TGroup& outer = DriverFirst ? drivers : cars;
  TField& driverName = query.FieldByName("DriverName");
  TField& number = query.FieldByName("Number");
  auto key = [&](const TAgentWriter::TGroup& group) { return (group.IsDriver ? driverName : number).AsString(); };
  TGradeTotals grades;
  for (; !query.Eof(); query.Next()) {
    writer.Break(inner, key(inner));
    writer.Break(outer, key(outer));
    const TAmount amount = SaleAmount(query);
    grades.Add(query.FieldByName("GSM").AsString(), amount);
    writer.Sale(query, amount, drivers, cars);
  }
  writer.Close(inner);
  writer.Close(outer);

  const TAmount& total = writer.Total();
  frame.SetFormText("LiterA", Format("%9.2n", {total.Liter}));
  frame.SetFormText("Itogo", Format("%12.2n", {total.Summa}));
  grades.SetInto(frame);
  frame.SetHtmlAllItogNum("LiterA", "%.2n", total.Liter);
  frame.SetHtmlAllItogNum("Itogo", "%.2n", total.Summa);
  frame.EndHtmlTable();
  frame.Finish(Text);
}

}  // namespace dz
