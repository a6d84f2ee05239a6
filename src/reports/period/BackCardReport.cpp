// Refunds the payment terminal has not performed yet: the rows still in BackCard for a shift,
// a range of shifts or a period, with the terminal's transaction record of each in hex.
#include <algorithm>
#include <string>
#include <string_view>

#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "platform/UserFeedback.h"
#include "reports/DataSetScope.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/BackCardReportFields.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/FormatSettings.h"
#include "templates/HTMLJet.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

// The terminal writes a record of at most this many bytes; anything beyond is not its own.
constexpr std::size_t kTranRecordBytes = 79;
constexpr std::string_view kNotClosed = "Не закрыта"_cp;

// A form or template the caller names (the shift report passes its section's names): empty
// means the default, a bare file name lies in the default directory, a path is used as it is.
std::string ChosenFile(const std::string& name, const std::string& defaultPath, std::string_view directory) {
  if (name.empty()) return defaultPath;
  if (name.find_first_of("\\/:") == std::string::npos) return std::string(directory).append(name);
  return name;
}

TReportLayout BackCardLayout(const std::string& formFile, const std::string& htmlFile) {
  return {.FormFile = ChosenFile(formFile, TextFormPath(kBackCardFields.Form), kTextFormsDirectory),
          .TemplateFile = ChosenFile(htmlFile, HtmlTemplatePath(kBackCardFields.Template), kHtmlTemplatesDirectory),
          .Fields = &kBackCardFields};
}

// The first bytes of the terminal's record as upper-case hex digits, without separators.
std::string TranHex(std::string_view blob) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const std::size_t length = std::min(blob.size(), kTranRecordBytes);
  std::string hex;
  hex.reserve(2 * length);
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(blob[i]);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

void Header(TReportFrame& frame, const std::string& shiftText, const std::string& op, int closed, TDateTime begTime,
            TDateTime endTime) {
  frame.SetHeaderFields(false);
  const TDateTime now = Now();
  const TFormatSettings& system = SystemFormatSettings();
  frame.SetFormText("Date", FormatDateTime(system.ShortDateFormat, now));
  frame.SetFormText("CurTime", FormatDateTime(system.LongTimeFormat, now));
  frame.SetText("SmNum", shiftText);
  frame.SetText("Operator", op);
  frame.SetFormText("BegTime", DateTimeToStr(begTime));
  frame.SetHtmlDate("BegTime", "dd.mm.yyyy hh:nn:ss", begTime);
  if (closed == 0) {
    frame.SetLiteral("EndTime", kNotClosed);
  } else {
    frame.SetFormText("EndTime", DateTimeToStr(endTime));
    frame.SetHtmlDate("EndTime", "dd.mm.yyyy hh:nn:ss", endTime);
  }
}

struct TTotals {
  double liters = 0;
  double summa = 0;
};

void Row(TReportFrame& frame, TQuery& query, TTotals& totals) {
  const TDateTime when = query.FieldByName("Data").AsDateTime();
  frame.SetFormText("Date", FormatDateTime("dd.mm.yyyy", when));
  frame.SetFormText("Time", FormatDateTime("hh:nn:ss", when));
  frame.SetHtmlDate("Date", "dd.mm.yyyy", when);
  frame.SetHtmlDate("Time", "hh:nn", when);
  frame.SetText("TK", query.FieldByName("TipCard").AsString());
  frame.SetText("NumCard", query.FieldByName("NumberCard").AsString());
  frame.SetNoBrText("GSM", query.FieldByName("GSM").AsString());
  const double liters = query.FieldByName("Liters").AsFloat();
  const double summa = query.FieldByName("Summa").AsFloat();
  frame.SetNum("Liter", "%9.2n", "%.2n", liters);
  frame.SetNum("Summa", "%9.2n", "%.2n", summa);
  frame.SetText("Tran", TranHex(query.FieldByName("Tran").AsBlob()));
  totals.liters += liters;
  totals.summa += summa;
  frame.AddRow();
}

}  // namespace

void BackCardReport(int FirstShift, int Closed, const std::string& Operator, TDateTime BegTime, TDateTime EndTime,
                    int LastShift, const std::string& FormFile, const std::string& HtmlFile, std::string& Text) {
  const WaitCursor waitCursor;
  const std::string shiftText =
      FirstShift == LastShift ? IntToStr(FirstShift) : Format("%d - %d", {FirstShift, LastShift});
  if (BegTime == 0 && EndTime == 0) {  // the open shift, from its start to now
    BegTime = ReadHostParam(hpCurSmBegTime).AsDateTime();
    EndTime = Now();
    Closed = 0;
  }
  std::string op = Operator;
  if (ReadHostParam(hpCurSmNum) == FirstShift && op.empty()) op = ReadHostParam(hpOperator).AsString();

  TReportFrame frame(BackCardLayout(FormFile, HtmlFile));
  Header(frame, shiftText, op, Closed, BegTime, EndTime);

  TQuery& query = XMData->scBackCardRep;
  query.ParamByName("Data1").SetAsDateTime(BegTime);
  query.ParamByName("Data2").SetAsDateTime(EndTime);
  TDataSetScope scope{};
  scope.Open(query);
  TTotals totals;
  for (; !query.Eof(); query.Next()) Row(frame, query, totals);

  frame.SetFormText("LiterA", Format("%9.2n", {totals.liters}));
  frame.SetFormText("SummaA", Format("%9.2n", {totals.summa}));
  frame.FillHtmlTotals();
  frame.EndHtmlTable();
  frame.Finish(Text);
}

}  // namespace dz
