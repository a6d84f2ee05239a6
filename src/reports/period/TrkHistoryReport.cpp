// The dispenser sales history: the events one dispenser recorded, for a period, the current
// shift, or a page of the most recent ones, rendered through both template engines.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/PaymentTypes.h"
#include "host/ReportSettings.h"
#include "platform/UserFeedback.h"
#include "reports/DataSetScope.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/TrkHistoryReportFields.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/HTMLEscape.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

constexpr int kPageRows = 20;
constexpr int kNoPaymentKind = 999;
constexpr std::size_t kTextVidOplLength = 12;
constexpr int kDefaultHtmlVidOplLength = 20;

TReportLayout HistoryLayout() {
  return {.FormFile = TextFormPath(kHistoryFields.Form),
          .TemplateFile = HtmlTemplatePath(kHistoryFields.Template),
          .Fields = &kHistoryFields};
}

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

// The payment kind texts of the two renderings by code, each looked up once per report: a
// history lists many thousands of events over a handful of kinds, and the payment tables do
// not change while a report is built.
class TVidOplTexts {
 public:
  struct Texts {
    std::string html;  // the name cut to the template's limit, escaped for the template
    std::string text;  // the name cut to the form's 12 characters
  };

  explicit TVidOplTexts(int htmlLength) : htmlLength_(static_cast<std::size_t>(std::max(htmlLength, 0))) {}

  const Texts& For(int code) {
    auto found = byCode_.find(code);
    if (found == byCode_.end()) {
      const std::string name = PaymentKindName(code);
      found =
          byCode_.emplace(code, Texts{HtmlText(name.substr(0, htmlLength_)), name.substr(0, kTextVidOplLength)}).first;
    }
    return found->second;
  }

 private:
  std::size_t htmlLength_;
  std::unordered_map<int, Texts> byCode_;
};

// The template's "MaxVidOplLength" option, 20 when it is missing or not a number.
int HtmlVidOplLength(const THTML_Jet& html) {
  return StrToIntDef(html.ParamRep().Value("MaxVidOplLength"), kDefaultHtmlVidOplLength);
}

// A date-time field as Delphi's AsString gives it: empty when null.
std::string FieldDateTimeText(TField& field) {
  return field.IsNull() ? std::string() : DateTimeToStr(field.AsDateTime());
}

// The query positioned on the first row to list, and how many rows may be listed.
int ChooseRows(TQuery& query, int startRecNo) {
  if (startRecNo < 0) {
    query.Last();
    return query.RecordCount();
  }
  query.SetRecNo(startRecNo);
  return kPageRows;
}

void Header(TReportFrame& frame, TQuery& query, const std::string& trkName, int startRecNo, TDateTime dateFrom,
            TDateTime dateTo) {
  frame.SetCommonFields();
  frame.SetText("TrkN", trkName);
  if (startRecNo < 0) {
    frame.SetFormText("BegTime", DateTimeToStr(dateFrom));
    frame.SetHtmlDate("BegTime", "dd.mm.yyyy hh:nn:ss", dateFrom);
    frame.SetFormText("EndTime", DateTimeToStr(dateTo));
    frame.SetHtmlDate("EndTime", "dd.mm.yyyy hh:nn:ss", dateTo);
    frame.SetFormText("Data", DateTimeToStr(dateFrom));
  } else {
    TField& time = query.FieldByName("Time");
    frame.SetFormText("BegTime", FieldDateTimeText(time));
    frame.SetHtmlDate("BegTime", "hh:nn:ss", time.AsDateTime());
    frame.SetFormText("Data", FieldDateTimeText(time));
  }
}

// The columns of ReportHistoryTrk that a row shows, found once for all rows.
struct THistoryColumns {
  explicit THistoryColumns(TQuery& query)
      : Time(query.FieldByName("Time")),
        Client(query.FieldByName("Client")),
        Gsm(query.FieldByName("Gsm")),
        Operation(query.FieldByName("Operation")),
        Op1(query.FieldByName("Op1")),
        Op2(query.FieldByName("Op2")),
        Liters(query.FieldByName("Liters")),
        Summa(query.FieldByName("Summa")),
        AutoMobil(query.FieldByName("AutoMobil")) {}

  TField& Time;
  TField& Client;
  TField& Gsm;
  TField& Operation;
  TField& Op1;
  TField& Op2;
  TField& Liters;
  TField& Summa;
  TField& AutoMobil;
};

// The fields of a row of the history, named once for all rows.
struct THistoryFields {
  explicit THistoryFields(TReportFrame& frame)
      : Time(frame.Field("Time")),
        Date(frame.Field("Date")),
        Op(frame.Field("Op")),
        Gsm(frame.Field("Gsm")),
        Oper(frame.Field("Oper")),
        VidOpl(frame.Field("VidOpl")),
        TipOtl(frame.Field("TipOtl")),
        Liter(frame.Field("Liter")),
        Summa(frame.Field("Summa")),
        AutoMobil(frame.Field("AutoMobil")) {}

  TReportField Time, Date, Op, Gsm, Oper, VidOpl, TipOtl, Liter, Summa, AutoMobil;
};

void Row(TReportFrame& frame, const THistoryFields& fields, const THistoryColumns& columns, TVidOplTexts& vidOplTexts) {
  const std::string gsm = columns.Gsm.AsString();
  const bool fuel = !gsm.empty();
  if (fuel) {
    const TDateTime time = columns.Time.AsDateTime();
    frame.SetDate(fields.Time, "hh:nn:ss", "hh:nn:ss", time);
    frame.SetDate(fields.Date, "dd:mm", "dd:mm", time);
    frame.SetText(fields.Op, columns.Client.AsString());
    frame.SetNoBrText(fields.Gsm, gsm);
  } else {
    // An event without fuel has no time, grade or amounts to show. The HTML row starts
    // blank; the text form keeps its values between rows, so they are blanked here rather
    // than repeating the previous event's.
    for (const TReportField* field :
         {&fields.Time, &fields.Date, &fields.Op, &fields.Gsm, &fields.TipOtl, &fields.Liter, &fields.Summa})
      frame.SetFormText(*field, "");
  }
  frame.SetText(fields.Oper, OperationText(columns.Operation.AsInteger()));

  const TVidOplTexts::Texts& vidOpl = vidOplTexts.For(columns.Op1.AsInteger());
  frame.SetHtmlMarkup(fields.VidOpl, vidOpl.html);
  frame.SetFormText(fields.VidOpl, vidOpl.text);

  if (fuel) {
    frame.SetText(fields.TipOtl, FuellingKindText(columns.Op2.AsInteger()));
    frame.SetNum(fields.Liter, "%7.2n", "%.2n", columns.Liters.AsFloat());
    frame.SetNum(fields.Summa, "%8.2n", "%.2n", columns.Summa.AsFloat());
  }
  frame.SetText(fields.AutoMobil, columns.AutoMobil.AsString());
  frame.AddRow();
}

}  // namespace

void TrkHistoryReport(const std::string& TrkName, int StartRecNo, bool CurShift, TDateTime DateFrom, TDateTime DateTo,
                      std::string& Text) {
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
  TDataSetScope scope{};
  scope.Open(query);
  int budget = ChooseRows(query, StartRecNo);

  const WaitCursor waitCursor;
  TReportFrame frame(HistoryLayout());
  Header(frame, query, TrkName, StartRecNo, DateFrom, DateTo);
  // From the current row towards the newest while the budget lasts.
  TVidOplTexts vidOplTexts(HtmlVidOplLength(frame.Html()));
  const THistoryColumns columns(query);
  const THistoryFields fields(frame);
  for (; !query.Bof() && budget > 0; --budget) {
    Row(frame, fields, columns, vidOplTexts);
    query.Prior();
  }
  frame.EndHtmlTable();
  // The rows read are no longer needed: their memory is free again before the document is joined.
  query.Close();
  frame.Finish(Text);
}

}  // namespace dz
