// The dispenser sales history: the events one dispenser recorded, for a period, the current
// shift, or a page of the most recent ones, rendered through both template engines.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/LoadTextFile.h"
#include "host/PaymentTypes.h"
#include "host/ReportSettings.h"
#include "db/XMDataModule.h"
#include "platform/TempFiles.h"
#include "platform/UserFeedback.h"
#include "reports/ReportBuilders.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/HTMLJet.h"
#include "templates/RepGen.h"

namespace dz {
namespace {

constexpr std::string_view kFormFile = "C:\\ZORI\\FORMS\\REPORT\\history.frm";
constexpr std::string_view kTemplateFile = "C:\\ZORI\\FORMS\\WEBREP\\История продаж по ТРК.html"_cp;
constexpr int kPageRows = 20;
constexpr int kNoPaymentKind = 999;
constexpr std::size_t kTextVidOplLength = 12;
constexpr int kDefaultHtmlVidOplLength = 20;

// What an event did (Operation, low 7 bits); each text is 12 characters wide.
constexpr std::array<std::string_view, 8> kOperations = {
    "  Заказано  "_cp, "Прод.отлива "_cp, "Остановлена "_cp, "   Отлито   "_cp,
    "  Недолито  "_cp, "   Сдача    "_cp, "Авар.останов"_cp, "   Перелив  "_cp,
};

std::string_view OperationText(int operation) {
  const int code = operation & 127;
  return code < static_cast<int>(kOperations.size()) ? kOperations[code] : std::string_view(" ");
}

// How the fuelling was ordered (Op2, low byte); each text is 5 characters wide.
std::string_view FuellingKindText(int op2) {
  switch (op2 & 0xFF) {
    case 0:
      return "Литры"_cp;
    case 1:
      return "Сумма"_cp;
    case 2:
      return "Бак  "_cp;
    case 4:
      return "---  ";
    default:
      return " ";
  }
}

// The name of payment kind `code`: empty for 999, "Оплата <code>" for a code no kind has.
std::string PaymentKindName(int code) {
  if (code == kNoPaymentKind) return {};
  const int row = FindVidOplRow(code, VidOplTable, -1);
  if (row >= 0) return VarToStr(VidOplNames[row]);
  return std::string("Оплата "_cp) + IntToStr(code);
}

// The template's "MaxVidOplLength" option, 20 when it is missing or not a number.
int HtmlVidOplLength(const THTML_Jet& html) {
  return StrToIntDef(html.ParamRep().Value("MaxVidOplLength"), kDefaultHtmlVidOplLength);
}

// A date-time field as Delphi's AsString gives it: empty when null.
std::string FieldDateTimeText(TField& field) { return field.IsNull() ? std::string() : DateTimeToStr(field.AsDateTime()); }

// The query positioned on the first row to list, and how many rows may be listed.
int ChooseRows(TQuery& query, int startRecNo) {
  if (startRecNo < 0) {
    query.Last();
    return query.RecordCount();
  }
  query.SetRecNo(startRecNo);
  return kPageRows;
}

class TrkHistoryRenderer {
 public:
  TrkHistoryRenderer(const std::string& outFile, TQuery& query)
      : text_(kFormFile, outFile, true, 0, 1), html_(kTemplateFile, outFile, false, 0), query_(query) {
    html_.Prepare();
  }

  void Header(const std::string& trkName, int startRecNo, TDateTime dateFrom, TDateTime dateTo) {
    SetCommonFields(&text_, &html_, -1);
    text_.SetParam("TrkN", trkName);
    html_.SetParam("TrkN", trkName);
    if (startRecNo < 0) {
      text_.SetParam("BegTime", DateTimeToStr(dateFrom));
      html_.SetDateParam("BegTime", "dd.mm.yyyy hh:nn:ss", dateFrom);
      text_.SetParam("EndTime", DateTimeToStr(dateTo));
      html_.SetDateParam("EndTime", "dd.mm.yyyy hh:nn:ss", dateTo);
      text_.SetParam("Data", DateTimeToStr(dateFrom));
    } else {
      TField& time = query_.FieldByName("Time");
      text_.SetParam("BegTime", FieldDateTimeText(time));
      html_.SetDateParam("BegTime", "hh:nn:ss", time.AsDateTime());
      text_.SetParam("Data", FieldDateTimeText(time));
    }
  }

  // Lists rows from the current one towards the newest while the budget lasts.
  void Rows(int budget) {
    const int htmlVidOplLength = HtmlVidOplLength(html_);
    while (!query_.Bof() && budget > 0) {
      --budget;
      Row(htmlVidOplLength);
      query_.Prior();
    }
  }

  std::string Finish() {
    text_.EndReport();
    html_.EndTable();
    html_.Finish();
    return html_.TakeResult();
  }

 private:
  void Both(std::string_view name, const std::string& value) {
    text_.SetParam(name, value);
    html_.SetParam(name, value);
  }

  void Row(int htmlVidOplLength) {
    const std::string gsm = query_.FieldByName("Gsm").AsString();
    const bool fuel = !gsm.empty();
    if (fuel) {
      const TDateTime time = query_.FieldByName("Time").AsDateTime();
      text_.SetParam("Time", FormatDateTime("hh:nn:ss", time));
      html_.SetDateParam("Time", "hh:nn:ss", time);
      text_.SetParam("Date", FormatDateTime("dd:mm", time));
      html_.SetDateParam("Date", "dd:mm", time);
      Both("Op", query_.FieldByName("Client").AsString());
      text_.SetParam("Gsm", gsm);
      html_.SetParam("Gsm", THTML_Jet::NoBr(gsm));
    } else {
      // An event without fuel has no time, grade or amounts to show. The HTML row starts
      // blank; the text form keeps its values between rows, so they are blanked here rather
      // than repeating the previous event's.
      for (const char* name : {"Time", "Date", "Op", "Gsm", "TipOtl", "Liter", "Summa"}) text_.SetParam(name, "");
    }
    Both("Oper", std::string(OperationText(query_.FieldByName("Operation").AsInteger())));

    const std::string vidOpl = PaymentKindName(query_.FieldByName("Op1").AsInteger());
    html_.SetParam("VidOpl", vidOpl.substr(0, static_cast<std::size_t>(std::max(htmlVidOplLength, 0))));
    text_.SetParam("VidOpl", vidOpl.substr(0, kTextVidOplLength));

    if (fuel) {
      Both("TipOtl", std::string(FuellingKindText(query_.FieldByName("Op2").AsInteger())));
      const double liters = query_.FieldByName("Liters").AsFloat();
      const double summa = query_.FieldByName("Summa").AsFloat();
      text_.SetParam("Liter", Format("%7.2n", {liters}));
      html_.SetNumParam("Liter", "%.2n", liters);
      text_.SetParam("Summa", Format("%8.2n", {summa}));
      html_.SetNumParam("Summa", "%.2n", summa);
    }
    Both("AutoMobil", query_.FieldByName("AutoMobil").AsString());
    text_.PrintRepeat();
    html_.AddRow();
  }

  TFileRepGen text_;
  THTML_Jet html_;
  TQuery& query_;
};

// Closes the shared query on every path.
class QueryCloser {
 public:
  explicit QueryCloser(TQuery& query) : query_(query) {}
  ~QueryCloser() { query_.Close(); }
  QueryCloser(const QueryCloser&) = delete;
  QueryCloser& operator=(const QueryCloser&) = delete;

 private:
  TQuery& query_;
};

}  // namespace

void TrkHistoryReport(const std::string& TrkName, int StartRecNo, bool CurShift, TDateTime DateFrom,
                      TDateTime DateTo, std::string& Text) {
  if (CurShift) {
    DateFrom = ReadHostParam(hpCurSmBegTime).AsDateTime();
    DateTo = Now();
  }
  if (DateFrom == 0 && DateTo == 0) {
    DateFrom = StrToDate("01.01.2000");
    DateTo = Now();
  }

  TQuery& query = XMData->ReportHistoryTrk;
  query.ParamByName("pBegDate").SetAsDateTime(DateFrom);
  query.ParamByName("pEndDate").SetAsDateTime(DateTo);
  query.ParamByName("pTrkName").SetAsString(TrkName);
  const QueryCloser closer(query);
  query.Open();
  const int budget = ChooseRows(query, StartRecNo);

  const TempFileGuard outFile(CreateTempFile("XM"));
  {
    const WaitCursor waitCursor;
    TrkHistoryRenderer renderer(outFile.path(), query);
    renderer.Header(TrkName, StartRecNo, DateFrom, DateTo);
    renderer.Rows(budget);
    LastHTMLReport = renderer.Finish();
  }
  LoadTextFile(outFile.path(), Text);
}

}  // namespace dz
