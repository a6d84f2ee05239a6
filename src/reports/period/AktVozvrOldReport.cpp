// The refund act in its former form: the cash refunds of one shift, text only, for stations
// that still print the old form. Its HTML rendering is a notice naming the reports to use.
#include <string>
#include <vector>

#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "reports/DataSetScope.h"
#include "reports/PaymentSelection.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/AktVozvrOldReportFields.h"
#include "reports/period/PaymentKindRows.h"
#include "reports/period/RefundPaymentClasses.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/TemplateDirectories.h"
#include "util/AmountInWords.h"

namespace dz {
namespace {

constexpr int kAllRegisters = 2;
constexpr const char* kMoment = "dd.mm.yyyy hh:nn";

// The codes of the payment types whose class is cash, in table order.
std::vector<int> CashCodes() {
  const TRefundPaymentClasses classes = TRefundPaymentClasses::Read();
  std::vector<int> codes;
  for (int row = 0; row < VidOplRowCount(); ++row)
    if (classes.IsCash(row)) codes.push_back(VidOplRowCode(row));
  return codes;
}

void PrepareQuery(TQuery& query, int client, bool oneRegister, TDateTime begTime, TDateTime endTime) {
  const std::vector<int> cashCodes = CashCodes();
  TSqlLines& sql = query.SQL();
  sql.Clear();
  sql.Add("SELECT *");
  sql.Add("FROM BCheck bc");
  sql.Add("WHERE (bc.Data > :Data1) and (bc.Data < :Data2) and (Summa < -0.004)  ");
  sql.Add(oneRegister ? "and (Client = :Client)" : "");
  // Without a cash class every refund is listed.
  sql.Add(cashCodes.empty() ? std::string() : PaymentCondition("VidOpl", cashCodes));
  query.ParamByName("Data1").SetAsDateTime(begTime);
  query.ParamByName("Data2").SetAsDateTime(endTime);
  if (oneRegister) query.ParamByName("Client").SetAsInteger(client);
  BindPaymentCodes(query, cashCodes);
}

void Header(TReportFrame& frame, int shift, const std::string& op, int client, TDateTime begTime, TDateTime endTime) {
  frame.SetHeaderFields(false);
  frame.SetFormText("SmNum", IntToStr(shift));
  frame.SetFormText("BegTime", FormatDateTime(kMoment, begTime));
  // The callers pass now + 1 day as the end of the open shift.
  if (Now() < endTime)
    frame.SetFormText("EndTime", std::string("Не закрыта ("_cp) + FormatDateTime(kMoment, endTime - 1) + ")");
  else
    frame.SetFormText("EndTime", FormatDateTime(kMoment, endTime));
  frame.SetFormText("Operator", op);
  frame.SetFormText("NKKM", ReadHostParam(hpKKMRegNum, client).AsString());
}

}  // namespace

void AktVozvrOldReport(int Shift, const std::string& Operator, int Client, TDateTime BegTime, TDateTime EndTime,
                       int ClientMode, std::string& Text) {
  TQuery& query = XMData->BCheckRep;
  const bool oneRegister = ClientMode != kAllRegisters && ReadHostParam(hpCurSmNum).AsInteger() >= 0;
  PrepareQuery(query, Client, oneRegister, BegTime, EndTime);
  TDataSetScope scope{};
  scope.Open(query);

  TReportLayout layout;
  layout.FormFile = TextFormPath(kOldRefundActFields.Form);
  layout.Fields = &kOldRefundActFields;
  layout.Renderings = TRenderings::TextOnly;
  TReportFrame frame(layout);
  Header(frame, Shift, Operator, Client, BegTime, EndTime);
  double total = 0;
  for (int counter = 1; !query.Eof(); query.Next(), ++counter) {
    const TDateTime when = query.FieldByName("Data").AsDateTime();
    const double refund = -query.FieldByName("Summa").AsFloat();
    frame.SetFormText("NN", Format("%3d", {counter}));
    frame.SetFormText("NNC", Format("%3d", {query.RecNo()}));
    frame.SetFormText("Date", FormatDateTime("dd.mm.yyyy", when));
    frame.SetFormText("Time", FormatDateTime("hh:nn", when));
    frame.SetFormText("Trk", Format("%3d", {query.FieldByName("TrkIndex").AsInteger() + 1}));
    frame.SetFormText("Kolvo", Format("%7.2n", {query.FieldByName("Kolvo").AsFloat()}));
    frame.SetFormText("Price", Format("%7.2n", {query.FieldByName("Price").AsFloat()}));
    frame.SetFormText("Summa", Format("%9.2n", {refund}));
    total += refund;
    frame.AddFormRow();
  }
  frame.SetFormText("SummaAll", Format("%9.2n", {total}));
  frame.SetFormText("SummaText", AmountInWords(total));
  frame.Finish(Text);
  LastHTMLReport = std::string(
      "Данный отчет устарел (он сформирован только для старой формы отчета). Ипользуйте взамен \"Отчеты по возвратам\""_cp);
}

}  // namespace dz
