// The refund act in its former form: the cash refunds of one shift, text only, for stations
// that still print the old form. Its HTML rendering is a notice naming the reports to use.
#include <string>
#include <vector>

#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/LoadTextFile.h"
#include "host/ReportSettings.h"
#include "platform/TempFiles.h"
#include "reports/DataSetScope.h"
#include "reports/ReportBuilders.h"
#include "reports/period/PaymentKindRows.h"
#include "reports/period/RefundPaymentClasses.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/FormatSettings.h"
#include "templates/RepGen.h"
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

std::string CashCodeParam(std::size_t index) { return "pCash" + std::to_string(index); }

// " and (VidOpl = :pCash0 or VidOpl = :pCash1 ...)", empty without cash codes.
std::string CashCondition(const std::vector<int>& codes) {
  if (codes.empty()) return {};
  std::string condition = " and (";
  for (std::size_t i = 0; i < codes.size(); ++i)
    condition.append(i ? " or " : "").append("VidOpl = :").append(CashCodeParam(i));
  return condition.append(")");
}

void PrepareQuery(TQuery& query, int client, bool oneRegister, TDateTime begTime, TDateTime endTime) {
  const std::vector<int> cashCodes = CashCodes();
  TSqlLines& sql = query.SQL();
  sql.Clear();
  sql.Add("SELECT *");
  sql.Add("FROM BCheck bc");
  sql.Add("WHERE (bc.Data > :Data1) and (bc.Data < :Data2) and (Summa < -0.004)  ");
  sql.Add(oneRegister ? "and (Client = :Client)" : "");
  sql.Add(CashCondition(cashCodes));
  query.ParamByName("Data1").SetAsDateTime(begTime);
  query.ParamByName("Data2").SetAsDateTime(endTime);
  if (oneRegister) query.ParamByName("Client").SetAsInteger(client);
  for (std::size_t i = 0; i < cashCodes.size(); ++i) query.ParamByName(CashCodeParam(i)).SetAsInteger(cashCodes[i]);
}

void Header(TRepGen& text, int shift, const std::string& op, int client, TDateTime begTime, TDateTime endTime) {
  SetCommonFields(&text, nullptr, -1);
  text.SetParam("AZS", ReadHostParam(hpAZSName).AsString());
  text.SetParam("Data", FormatDateTime(SystemFormatSettings().ShortDateFormat, Now()));
  text.SetParam("SmNum", IntToStr(shift));
  text.SetParam("BegTime", FormatDateTime(kMoment, begTime));
  // The callers pass now + 1 day as the end of the open shift.
  if (Now() < endTime)
    text.SetParam("EndTime", std::string("Не закрыта ("_cp) + FormatDateTime(kMoment, endTime - 1) + ")");
  else
    text.SetParam("EndTime", FormatDateTime(kMoment, endTime));
  text.SetParam("Operator", op);
  text.SetParam("NKKM", ReadHostParam(hpKKMRegNum, client).AsString());
}

}  // namespace

void AktVozvrOldReport(int Shift, const std::string& Operator, int Client, TDateTime BegTime, TDateTime EndTime,
                       int ClientMode, std::string& Text) {
  TQuery& query = XMData->BCheckRep;
  const bool oneRegister = ClientMode != kAllRegisters && ReadHostParam(hpCurSmNum).AsInteger() >= 0;
  PrepareQuery(query, Client, oneRegister, BegTime, EndTime);
  TDataSetScope scope{};
  scope.Open(query);

  const TempFileGuard outFile(CreateTempFile("XM"));
  {
    TFileRepGen text(TextFormPath("AktVozvr.frm"), outFile.path(), true, 0, 1);
    Header(text, Shift, Operator, Client, BegTime, EndTime);
    double total = 0;
    for (int counter = 1; !query.Eof(); query.Next(), ++counter) {
      const TDateTime when = query.FieldByName("Data").AsDateTime();
      const double refund = -query.FieldByName("Summa").AsFloat();
      text.SetParam("NN", Format("%3d", {counter}));
      text.SetParam("NNC", Format("%3d", {query.RecNo()}));
      text.SetParam("Date", FormatDateTime("dd.mm.yyyy", when));
      text.SetParam("Time", FormatDateTime("hh:nn", when));
      text.SetParam("Trk", Format("%3d", {query.FieldByName("TrkIndex").AsInteger() + 1}));
      text.SetParam("Kolvo", Format("%7.2n", {query.FieldByName("Kolvo").AsFloat()}));
      text.SetParam("Price", Format("%7.2n", {query.FieldByName("Price").AsFloat()}));
      text.SetParam("Summa", Format("%9.2n", {refund}));
      total += refund;
      text.PrintRepeat();
    }
    text.SetParam("SummaAll", Format("%9.2n", {total}));
    text.SetParam("SummaText", AmountInWords(total));
    text.EndReport();
  }
  LastHTMLReport = std::string(
      "Данный отчет устарел (он сформирован только для старой формы отчета). Ипользуйте взамен \"Отчеты по возвратам\""_cp);
  LoadTextFile(outFile.path(), Text);
}

}  // namespace dz
