#include "api/Dispatcher.h"

#include <memory>

#include "db/XMDataModule.h"
#include "db/paradox/ParadoxTable.h"
#include "host/CurrentShift.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/PaymentTypes.h"
#include "host/ReportSettings.h"
#include "platform/LargeBuffers.h"
#include "reports/ReportBuilders.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "templates/HTMLEscape.h"
#include "templates/HTMLJet.h"
#include "templates/RepGen.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

constexpr std::uint8_t kLastHtmlCode = 55;

// The report arguments as the builders read them: element i converted to integer, Boolean,
// string or date-time by the variant rules; a missing element or a non-array fails.
class Args {
 public:
  explicit Args(const Variant& params) : params_(params) {}

  int H() const { return VarArrayHighBound(params_, 1); }
  const Variant& P(int i) const { return params_[i]; }
  int Int(int i) const { return params_[i].AsInteger(); }
  bool Bool(int i) const { return params_[i].AsBoolean(); }
  std::string Str(int i) const { return params_[i].AsString(); }
  TDateTime Date(int i) const { return params_[i].AsDateTime(); }
  // Element i when the array reaches it, the unassigned variant otherwise.
  Variant OptionalP(bool present, int i) const { return present ? params_[i] : Variant(); }

 private:
  const Variant& params_;
};

// Host parameter 56 = 0 selects the alternative templates; when 56 fails, parameter 8 as a
// Boolean; when that fails too, the normal ones.
void ChooseTemplateVariant() {
  bool alternative = false;
  try {
    alternative = ReadHostParam(hpReportsType) == 0;
  } catch (const std::exception&) {
    try {
      alternative = ReadHostParam(hpOfficeReports).AsBoolean();
    } catch (const std::exception&) {
      alternative = false;
    }
  }
  THTML_Jet::UseAlternativeForms = alternative;
}

void ShiftReport(const Args& a, std::string& text) {
  const int h = a.H();
  const int smBeg = a.Int(0);
  const int smEnd = a.Int(1);
  const Variant& selection = a.P(2);
  if (h == 2) return ReportBuilders().CloseSmenaReport(smBeg, smEnd, selection, -1, 0, "", false, Variant(), 0, text);
  if (h == 3)
    return ReportBuilders().CloseSmenaReport(smBeg, smEnd, selection, a.Int(3), 0, "", false, Variant(), 0, text);
  if (h == 4)
    return ReportBuilders().CloseSmenaReport(smBeg, smEnd, selection, a.Int(3), a.Int(4), "", false, Variant(), 0,
                                             text);
  if (h == 5 || h == 6)
    return ReportBuilders().CloseSmenaReport(smBeg, smEnd, selection, a.Int(3), a.Int(4), a.Str(5), a.Bool(6),
                                             Variant(), 0, text);
  if (h == 7)
    return ReportBuilders().CloseSmenaReport(smBeg, smEnd, selection, a.Int(3), a.Int(4), a.Str(5), a.Bool(6), a.P(7),
                                             0, text);
  ReportBuilders().CloseSmenaReport(smBeg, smEnd, selection, a.Int(3), a.Int(4), a.Str(5), a.Bool(6), a.P(7), a.Int(8),
                                    text);
}

void StatementsByShifts(const Args& a, std::string& text) {  // code 14
  const int h = a.H();
  if (h == 3)
    return ReportBuilders().VdPeriodReport(a.Str(0), a.Str(1), a.Str(2), a.Str(3), 1, a.Str(2), Variant(), "", "",
                                           text);
  if (h == 4)
    return ReportBuilders().VdPeriodReport(a.Str(0), a.Str(1), a.Str(2), a.Str(3), -1, a.Str(4), Variant(), "", "",
                                           text);
  ReportBuilders().VdPeriodReport(a.Str(0), a.Str(1), a.Str(2), a.Str(3), -1, a.Str(4), a.P(5), "", "", text);
}

void ContractorByShifts(const Args& a, std::string& text) {  // code 15
  if (a.H() == 4)
    return ReportBuilders().VdAgentReport(a.Str(0), a.Str(1), a.Str(2), a.Str(3), a.Str(4), Variant(), 1, false, false,
                                          true, "", text);
  ReportBuilders().VdAgentReport(a.Str(0), a.Str(1), a.Str(2), a.Str(3), a.Str(4), a.P(6), -1, a.Bool(7), a.Bool(8),
                                 a.Bool(9), a.Str(5), text);
}

void ContractorCurrentShift(const Args& a, std::string& text) {  // code 17
  const std::string contractor = a.Str(0);
  const bool full = a.H() >= 1;
  const Variant selection = a.OptionalP(full, 1);
  const bool byDriver = full && a.Bool(2);
  const bool byCar = full && a.Bool(3);
  const bool driverFirst = full ? a.Bool(4) : true;
  const TCurrentShift shift = ReadCurrentShift();
  ReportBuilders().VdAgentReport(SystemDateTimeText(shift.BegTime), SystemDateTimeText(Now()), contractor,
                                 IntToStr(shift.SmNum), shift.Operator, selection, 2, byDriver, byCar, driverFirst, "",
                                 text);
}

// Code 19. Returns false when the array's size selects no builder.
bool BackCardClosed(const Args& a, std::string& text) {
  const int h = a.H();
  if (h != 3 && h != 4) return false;
  const int last = h == 4 ? a.Int(4) : a.Int(0);
  ReportBuilders().BackCardReport(a.Int(0), 1, a.Str(3), a.Date(1), a.Date(2), last, "", "", text);
  return true;
}

void BackCardCurrentShift(std::string& text) {  // code 18
  const TCurrentShift shift = ReadCurrentShift();
  ReportBuilders().BackCardReport(shift.SmNum, 0, shift.Operator, shift.BegTime, Now(), shift.SmNum, "", "", text);
}

void OldRefundAct(const Args& a, std::string& text) {  // code 21
  const int h = a.H();
  const int client = h == 3 ? 1 : a.Int(4);
  const int clientMode = h == 3 || h == 4 ? -1 : a.Int(5);
  ReportBuilders().AktVozvrOldReport(a.Int(2), a.Str(3), client, a.Date(0), a.Date(1), clientMode, text);
}

void OldRefundActCurrentShift(const Args& a, std::string& text) {  // code 22
  const TCurrentShift shift = ReadCurrentShift();
  const int client = a.Int(0);
  const int clientMode = a.H() == 0 ? -1 : a.Int(1);
  ReportBuilders().AktVozvrOldReport(shift.SmNum, shift.Operator, client, shift.BegTime, Now() + 1, clientMode, text);
}

void ContractsCurrentShift(const Args& a, std::string& text) {  // code 26
  const Variant selection = a.OptionalP(a.H() >= 1, 1);
  const TCurrentShift shift = ReadCurrentShift();
  ReportBuilders().BneReport(SystemDateTimeText(shift.BegTime), SystemDateTimeText(Now()), IntToStr(shift.SmNum),
                             shift.Operator, 2, selection, text);
}

void BonusByShifts(const Args& a, std::string& text) {  // code 9
  const int h = a.H();
  const int first = a.Int(0);
  const Variant& selection = a.P(1);
  const bool printEmpty = a.Bool(2);
  if (h == 2) return ReportBuilders().BonusReport(first, selection, printEmpty, a.Int(0), true, true, text);
  if (h == 3) return ReportBuilders().BonusReport(first, selection, printEmpty, a.Int(3), true, true, text);
  ReportBuilders().BonusReport(first, selection, printEmpty, a.Int(3), a.Bool(4), a.Bool(5), text);
}

void DispenserHistory(const Args& a, std::string& text) {  // code 10
  const int h = a.H();
  const std::string trk = a.Str(0);
  const int start = a.Int(1);
  if (h == 1) return ReportBuilders().TrkHistoryReport(trk, start, false, 0, 0, text);
  if (h == 3) return ReportBuilders().TrkHistoryReport(trk, start, false, a.Date(2), a.Date(3), text);
  ReportBuilders().TrkHistoryReport(trk, start, a.Bool(4), a.Date(2), a.Date(3), text);
}

// Runs the builder of `code`. Returns false for an unhandled code.
bool Dispatch(std::uint8_t code, const Variant& params, std::string& report) {
  const Args a(params);
  std::string text;
  switch (code) {
    case 0:
      ReportBuilders().PrxExReport(a.Int(0), a.Int(1), true, text);
      break;
    case 31:
      ReportBuilders().PrxExReport(a.Int(0), a.Int(1), false, text);
      break;
    case 1:
      ReportBuilders().SmenaPrxReport(a.Int(0), a.Int(1), true, text);
      break;
    case 32:
      ReportBuilders().SmenaPrxReport(a.Int(0), a.Int(1), false, text);
      break;
    case 2: {
      const int shift = a.Int(0);
      ReportBuilders().CloseSmenaReport(shift, shift, Variant::Array(0, -1), -1, 0, "", false, Variant(), 0, text);
      break;
    }
    case 4:
      ReportBuilders().CloseSmenaReport(a.Int(0), a.Int(1), Variant::Array(0, -1), -1, 0, "", false, Variant(), 0,
                                        text);
      break;
    case 3:
      ReportBuilders().CloseSmenaReport(-1, -1, Variant::Array(0, -1), -1, 0, "", false, Variant(), 0, text);
      break;
    case 45:
      ShiftReport(a, text);
      break;
    case 9:
      BonusByShifts(a, text);
      break;
    case 10:
      DispenserHistory(a, text);
      break;
    case 11:
      ReportBuilders().VdPeriodReport(a.Str(0), a.Str(1), "", "", 0, "", a.OptionalP(a.H() >= 2, 2), "", "", text);
      break;
    case 14:
      StatementsByShifts(a, text);
      break;
    case 16: {
      const Variant selection = a.OptionalP(a.H() == 0, 0);
      const TCurrentShift shift = ReadCurrentShift();
      ReportBuilders().VdPeriodReport(SystemDateTimeText(shift.BegTime), SystemDateTimeText(Now()),
                                      IntToStr(shift.SmNum), shift.Operator, 2, "", selection, "", "", text);
      break;
    }
    case 12:
      ReportBuilders().VdAgentReport(a.Str(0), a.Str(1), a.Str(2), "", "", a.OptionalP(a.H() >= 6, 6), 0, a.Bool(3),
                                     a.Bool(4), a.Bool(5), "", text);
      break;
    case 15:
      ContractorByShifts(a, text);
      break;
    case 17:
      ContractorCurrentShift(a, text);
      break;
    case 13:
    case 53:
      ReportBuilders().VdMobilReport(a.Str(0), a.Str(1), a.Str(2), a.Str(3), code == 53, a.OptionalP(a.H() >= 4, 4),
                                     text);
      break;
    case 19:
      if (!BackCardClosed(a, text)) return true;  // the report stays as the host passed it
      break;
    case 18:
      BackCardCurrentShift(text);
      break;
    case 21:
      OldRefundAct(a, text);
      break;
    case 22:
      OldRefundActCurrentShift(a, text);
      break;
    case 34:
      ReportBuilders().AktVozvrReport(params, text);
      break;
    case 25:
      ReportBuilders().BneReport(a.Str(0), a.Str(1), a.Str(2), a.Str(3), 1, a.OptionalP(a.H() != 3, 4), text);
      break;
    case 26:
      ContractsCurrentShift(a, text);
      break;
    case 46:
      ReportBuilders().CouponReport(a.OptionalP(a.H() >= 2, 2), text, a.Date(0), a.Date(1));
      break;
    case 47:
      ReportBuilders().CouponReport(Variant(), text, ReadHostParam(hpCurSmBegTime).AsDateTime(), Now());
      break;
    case 52:
      ReportBuilders().CardReport(a.Int(0), a.Int(1), a.P(4), a.Date(2), a.Date(3), a.H() > 4 ? a.Str(5) : "", text);
      break;
    case 35:
      ReportBuilders().DscCardsReport(a.Int(0), a.Str(1), a.Str(2), text);
      break;
    case 36:
      ReportBuilders().FinDailyReport(LastHTMLReport, a.Str(2), a.Date(0), a.Date(1), text);
      break;
    case kLastHtmlCode:
      text = *ShareLastHTMLReport();
      break;
    default:
      return false;
  }
  report = std::move(text);
  return true;
}

// Closes the station database after a request; a failure there must not hide the report. The
// next report waits again for a database this one found locked.
void CloseStationDatabase() noexcept {
  if (XMData && XMData->Database2.Connected()) XMData->Database2.Close();
  ForgetLockedDatabases();
}

}  // namespace

namespace {

// How often a report is built when the Paradox tables it reads keep changing under it.
constexpr int kReadAttempts = 3;

// The frame of every request around `run`, which renders into `Report`.
template <class Run>
bool RunRequest(std::uint8_t Code, std::string& Report, Run&& run) {
  if (!XMData) XMData = std::make_unique<TXMData>();
  bool handled = true;
  try {
    if (Code != kLastHtmlCode) {
      UpdateVidOpl();
      LastHTMLReport = std::string(kNoHtmlReport);
      ForgetSharedLastHTMLReport();
    }
    ChooseTemplateVariant();
    if (Code != kLastHtmlCode) ReadReportSettings();
    TFileRepGen::UseAlternativeForms = THTML_Jet::UseAlternativeForms;
    handled = run();
  } catch (const std::exception& e) {
    handled = ReportFailure(Code, e, Report);
  }
  CloseStationDatabase();
  ReleaseFreeMemory();
  return handled;
}

}  // namespace

bool GetReportsInStringEx(std::uint8_t Code, const Variant& Params, std::string& Report) {
  const Variant params = Params;  // the request's own reference to the arguments
  const std::string given = Report;
  // A report that read a Paradox table while the station's host was writing it may mix the
  // table before and after the change: it is built again from the start, and the last attempt
  // reports the table that kept changing.
  for (int attempt = 1;; ++attempt) {
    const std::uint64_t changes = paradox::ChangedScans();
    const bool handled = RunRequest(Code, Report, [&] { return Dispatch(Code, params, Report); });
    if (paradox::ChangedScans() == changes || attempt == kReadAttempts) return handled;
    Report = given;
  }
}

bool GetReportsInStringEx(std::uint8_t Code, const Variant& Params, std::string_view Given,
                          const std::function<void(std::shared_ptr<const std::string> report)>& deliver) {
  std::string text(Given);
  if (Code != kLastHtmlCode) {
    const bool handled = GetReportsInStringEx(Code, Params, text);
    if (text != Given) deliver(std::make_shared<const std::string>(std::move(text)));
    return handled;
  }
  bool stored = false;
  const bool handled = RunRequest(Code, text, [&] { return stored = true; });
  std::shared_ptr<const std::string> report =
      stored ? ShareLastHTMLReport() : std::make_shared<const std::string>(std::move(text));
  if (*report != Given) deliver(std::move(report));
  return handled;
}

bool ReportFailure(std::uint8_t Code, const std::exception& e, std::string& Report) {
  const std::string message = ExceptionMessage(e);
  LogLibraryMessage(Format("Ошибка формирования отчета №%d: %s"_cp, {static_cast<int>(Code), message}), 2);
  Report = std::string("Ошибка при формировании отчета: "_cp) + message;
  // The message names outside things (files, values): as HTML it is shown as text.
  LastHTMLReport = HtmlText(Report);
  return true;
}

}  // namespace dz
