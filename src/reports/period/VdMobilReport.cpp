// The statement of one car or one driver of a contractor: its fuellings on the selected
// statement payment types, by grade and time.
#include <cmath>
#include <string>
#include <vector>

#include "db/XMDataModule.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "reports/DataSetScope.h"
#include "reports/PaymentSelection.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/ReportPeriod.h"
#include "reports/period/StatementQuery.h"
#include "reports/period/VdMobilReportFields.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Format.h"
#include "runtime/FormatSettings.h"
#include "runtime/StrUtils.h"
#include "templates/TemplateDirectories.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

// A driver statement and a car statement use the same text form and field list and differ only in
// title and HTML template.
TReportLayout MobilLayout(bool byDriver) {
  const TReportFields& fields = byDriver ? kVdDriverFields : kVdCarFields;
  return {.FormFile = TextFormPath(fields.Form), .TemplateFile = HtmlTemplatePath(fields.Template), .Fields = &fields};
}

void Header(TReportFrame& frame, const std::string& begin, const std::string& end, const std::string& contractor,
            const std::string& subject, bool byDriver) {
  frame.SetHeaderFields(false);
  const TFormatSettings& system = SystemFormatSettings();
  // The time of printing, in the system's short date and long time formats, goes into the text
  // form only.
  frame.SetFormText("Data", FormatDateTime(system.ShortDateFormat + " " + system.LongTimeFormat, Now()));
  frame.SetNoBrText("Organization", contractor);
  // A driver statement shows the subject in DriverName, while a car statement shows it in
  // AutoMobil in the text form and in Auto in the HTML, following the Form and Template marks of
  // those fields.
  if (byDriver) {
    frame.SetText("DriverName", subject);
  } else {
    frame.SetFormText("AutoMobil", subject);
    frame.SetHtmlText("Auto", subject);
  }
  frame.SetText("Date1", begin);
  frame.SetText("Date2", end);
}

// The subject matches either the driver name or the car name, depending on byDriver. The period
// bounds are strict, so a sale stamped exactly at either bound is left out. Rows come by grade and
// then by time, so the numbering runs grade by grade.
void OpenSales(TQuery& query, const TReportPeriod& period, const std::string& contractor, const std::string& subject,
               bool byDriver, const std::vector<int>& codes) {
  const std::string condition = PaymentCondition("a.VidOpl", codes);
  SetStatementSql(query, {"select A.GSMName as GSM, a.Data, C.Name as Number,d.Name as Driver, A.Liter, A.Summa, "
                          "A.PListNum as ListNumber, A.GSMPrice as Price, a.VidOpl",
                          "from LogTran a",
                          "LEFT JOIN VDContractor O ON a.IDCnt = O.ID Left join VDCar C on a.IDCar=C.ID and "
                          "a.IDCnt=C.CID Left join VDDriver D on a.IDDrv=D.ID and a.IDCnt=D.CID",
                          "where (:pBegin < A.Data) and (A.Data < :pEnd)", condition,
                          byDriver ? "and (D.Name = :pSubject)" : "and (C.Name = :pSubject)",
                          "and (o.Name = :pContractor)", "ORDER BY GSM, a.Data", ""});
  // The parameters are bound after SetStatementSql has set the text that declares them, and the
  // query opens only once all of them are bound.
  BindPeriod(query, period);
  BindPaymentCodes(query, codes);
  query.ParamByName("pSubject").SetAsString(subject);
  query.ParamByName("pContractor").SetAsString(contractor);
  query.Open();
}

// The litres and sum of one sale or of the whole statement.
struct TAmount {
  double Liter = 0;
  double Summa = 0;
};

// The amounts of one sale under the summa calculation mode: the stored sum, or the price
// times the litres in whole kopecks, half to even.
TAmount SaleAmount(TQuery& query) {
  // The litres are rounded to DecL2 decimals first, so a price times litres sum uses the litres
  // the row shows. For example, 10.456 with two decimals becomes 10.46.
  const double liter =
      static_cast<double>(RoundN(static_cast<std::int8_t>(DecL2), query.FieldByName("Liter").AsFloat()));
  // The product is scaled to kopecks and rounded to an integer in the current rounding mode, which
  // is half to even by default. For example, 45.50 × 10.46 = 475.93 gives 47593 and so 475.93.
  if (RepSmType == 1) return {liter, std::nearbyint(query.FieldByName("Price").AsFloat() * liter * 100) / 100};
  // In any other mode the stored sum is used, rounded to two decimals.
  return {liter, static_cast<double>(RoundN(2, query.FieldByName("Summa").AsFloat()))};
}

}  // namespace

// Subject is a driver name when ByDriver is true and a car name otherwise. The finished report is
// written into Text.
void VdMobilReport(const std::string& Begin, const std::string& End, const std::string& Contractor,
                   const std::string& Subject, bool ByDriver, const Variant& Selection, std::string& Text) {
  const std::vector<int> codes = SelectedStatementCodes(Selection);
  const TReportPeriod period = ReadPeriod(Begin, End);
  TReportFrame frame(MobilLayout(ByDriver));
  Header(frame, Begin, End, Contractor, Subject, ByDriver);

  TQuery& query = XMData->VedQuery;
  TDataSetScope scope{&query};
  OpenSales(query, period, Contractor, Subject, ByDriver, codes);
  TAmount total;
  // Count starts at 1 and grows with each row, so Num is the 1-based position across all grades. A
  // query with no rows gives no rows and zero totals.
  for (int count = 1; !query.Eof(); query.Next(), ++count) {
    const TDateTime data = query.FieldByName("Data").AsDateTime();
    const std::string payment = PaymentTypeName(query.FieldByName("VidOpl").AsInteger());
    frame.SetFormText("Num", Format("%5d", {count}));
    frame.SetHtmlInt("Num", count);
    frame.SetNoBrText("GSM", query.FieldByName("GSM").AsString());
    // As in SetNum, the first format goes to the text form and the second to the HTML, so the text
    // shows the time to the minute and the HTML to the second.
    frame.SetDate("Date", "dd.mm.yyyy", "dd.mm.yyyy", data);
    frame.SetDate("Time", "hh:nn", "hh:nn:ss", data);
    frame.SetText("Number", query.FieldByName("Number").AsString());
    frame.SetText("Driver", query.FieldByName("Driver").AsString());
    frame.SetText("List", query.FieldByName("ListNumber").AsString());
    frame.SetFormText("VidOpl", payment);
    // The name is escaped before spaces become &nbsp;, so the entities themselves are not escaped.
    // The non-breaking spaces keep the payment type on one line.
    frame.SetHtmlMarkup("VidOpl", ReplaceAll(HtmlText(payment), " ", "&nbsp;"));
    const TAmount amount = SaleAmount(query);
    frame.SetNum("Liter", "%9.2n", "%.2n", amount.Liter);
    frame.SetNum("Summa", "%12.2n", "%.2n", amount.Summa);
    // The totals add up the rounded amounts, so they equal the sum of the rows as shown.
    total.Liter += amount.Liter;
    total.Summa += amount.Summa;
    frame.AddRow();
  }

  // LiterA and Itogo are form-only fields, so the text footer gets its totals here, and the HTML
  // totals come from FillHtmlTotals.
  frame.SetFormText("LiterA", Format("%9.2n", {total.Liter}));
  frame.SetFormText("Itogo", Format("%12.2n", {total.Summa}));
  frame.FillHtmlTotals();
  frame.EndHtmlTable();
  frame.Finish(Text);
}

}  // namespace dz
