// The fuel receipt and pump-out acts: one column per operation, side by side, for a range of
// operation numbers or for the open shift, rendered through both template engines.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "db/Query.h"
#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "platform/UserFeedback.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/PrxExReportFields.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/RepFormatSettings.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

// The text form repeats its column block at most this many times (a byte).
constexpr int kMaxTextColumns = 255;

// Picks the receipt fields when prihod is true and the pump-out fields otherwise. Both renderings
// are sized from the operation count: the HTML count is one less than the operations, so 3
// operations give 2.
TReportLayout ActLayout(bool prihod, int operations) {
  const TReportFields& fields = prihod ? kPrxExFields : kRsxExFields;
  TReportLayout layout{
      .FormFile = TextFormPath(fields.Form), .TemplateFile = HtmlTemplatePath(fields.Template), .Fields = &fields};
  // Clamping before the byte cast keeps large counts from wrapping. For example, 300 operations
  // give 255 text columns instead of 300 mod 256 = 44.
  layout.TextColCount = static_cast<std::uint8_t>(std::min(operations, kMaxTextColumns));
  layout.HtmlColRepeat = true;
  layout.HtmlColCount = operations - 1;
  return layout;
}

// The rows of an act: the text field (numbered per operation) and the HTML list of each.
enum TActRow : std::size_t {
  // Each enumerator indexes both kActRows and the HTML lists of TActColumns, so this order must
  // match kActRows entry by entry.
  arOpNum,
  arSmNum,
  arCarVolTtn,
  arLvlBefore,
  arLvlAfter,
  arFact1,
  arFactPlotn,
  arFactKg,
  arVes,
  arDopusk,
  arTemper,
  arUdVes,
  arOperator,
  arGSMName,
  arDate,
  arSiloName,
  arDeltaPlus,
  arDeltaMinus,
  arCFVol,
  arCFDen,
  arCFTmp,
  arCFVKg,
  arBegTime,
  arEndTime,
  arAuto,
  arFIO,
  // Sizes kActRows and the per-row list array, so it must stay last.
  kActRowCount
};

// Text is the prefix of the numbered form field, and Html is the template list name. The two
// differ only for GSMName, whose list is GSM.
struct TActRowNames {
  std::string_view Text;
  std::string_view Html;
};

// One entry per TActRow in the same order. Adding a row means adding an enumerator and an entry
// here at the same position.
constexpr std::array<TActRowNames, kActRowCount> kActRows = {{
    {"OpNum", "OpNum"},
    {"SmNum", "SmNum"},
    {"CarVolTtn", "CarVolTtn"},
    {"LvlBefore", "LvlBefore"},
    {"LvlAfter", "LvlAfter"},
    {"Fact1", "Fact1"},
    {"FactPlotn", "FactPlotn"},
    {"FactKg", "FactKg"},
    {"Ves", "Ves"},
    {"Dopusk", "Dopusk"},
    {"Temper", "Temper"},
    {"UdVes", "UdVes"},
    {"Operator", "Operator"},
    {"GSMName", "GSM"},
    {"Date", "Date"},
    {"SiloName", "SiloName"},
    {"DeltaPlus", "DeltaPlus"},
    {"DeltaMinus", "DeltaMinus"},
    {"CFVol", "CFVol"},
    {"CFDen", "CFDen"},
    {"CFTmp", "CFTmp"},
    {"CFVKg", "CFVKg"},
    {"BegTime", "BegTime"},
    {"EndTime", "EndTime"},
    {"Auto", "Auto"},
    {"FIO", "FIO"},
}};

// The optional columns of the station's Prx.
struct TOptionalColumns {
  // Each pointer is null when the query's result has no such column. AddOperation then skips that
  // row's entry instead of reading it.
  TField* CarVolFact = nullptr;
  TField* CarUdVesFact = nullptr;
  TField* CarTemperFact = nullptr;
  TField* CarName = nullptr;
  TField* Prim = nullptr;
};

// Puts each operation's values into its numbered text fields and collects the HTML lists.
class TActColumns {
 public:
  // Keeps a reference to the frame, so the frame must outlive this object until SetLists has run.
  explicit TActColumns(TReportFrame& frame) : frame_(frame) {}

  void SetText(TActRow row, int n, const std::string& value) { Set(row, n, value, value); }
  // The text form uses plain Format, while the HTML value is formatted with the report's
  // RepFormatSettings.
  void SetNumber(TActRow row, int n, std::string_view textFormat, std::string_view htmlFormat, double value) {
    Set(row, n, Format(textFormat, {value}), Format(htmlFormat, {value}, RepFormatSettings()));
  }
  // Right-aligned in the form, the field's own text in the template.
  void SetInteger(TActRow row, int n, TField& field) {
    Set(row, n, Format("%8.0d", {field.AsInteger()}), field.AsString());
  }
  // The same formatted time goes to both renderings.
  void SetTime(TActRow row, int n, std::string_view format, TDateTime value) {
    const std::string text = FormatDateTime(format, value);
    Set(row, n, text, text);
  }
  // A value the operation does not have: the text field stays unset, the list gets "".
  void Skip(TActRow row) { lists_[row].emplace_back(); }

  // Hands every list to the HTML engine.
  void SetLists() {
    // Must run after the last AddOperation, since each list is handed over whole.
    for (std::size_t row = 0; row < kActRowCount; ++row) frame_.SetHtmlTextList(kActRows[row].Html, lists_[row]);
  }

 private:
  // Writes the form field named by the row's text plus the operation number, so arOpNum with n = 3
  // sets OpNum3. It also appends the HTML value, so list entry n-1 belongs to operation n. This
  // holds only if every operation adds exactly one entry per row, through Set or Skip.
  void Set(TActRow row, int n, const std::string& text, std::string html) {
    frame_.SetFormText(std::string(kActRows[row].Text) + IntToStr(n), text);
    lists_[row].push_back(std::move(html));
  }

  TReportFrame& frame_;
  std::array<std::vector<std::string>, kActRowCount> lists_;
};

// The operations of the open shift, or of the operation numbers first..last, of one kind.
// Operations of a grade follow one another in operation order.
void SelectOperations(TQuery& query, int firstOp, int lastOp, bool prihod) {
  // Either bound being -1 selects the open shift and ignores the other bound, so (5, -1) reports
  // the current shift.
  const bool openShift = firstOp == -1 || lastOp == -1;
  query.SQL().Add("SELECT * FROM Prx");
  query.SQL().Add(openShift ? "WHERE SmNum = :pSmNum" : "WHERE OpNum >= :pFirstOp and OpNum <= :pLastOp");
  // The leading space keeps this condition apart from the preceding WHERE line.
  query.SQL().Add(" and Prihod = :pPrihod");
  query.SQL().Add("ORDER BY GsmName, OpNum");
  if (openShift) {
    // The shift number comes from the host at the time the report runs.
    query.ParamByName("pSmNum").SetAsInteger(ReadHostParam(hpCurSmNum).AsInteger());
  } else {
    query.ParamByName("pFirstOp").SetAsInteger(firstOp);
    query.ParamByName("pLastOp").SetAsInteger(lastOp);
  }
  query.ParamByName("pPrihod").SetAsBoolean(prihod);
}

// Reads the query's current record as column n. Each of the kActRowCount rows receives exactly one
// entry here, either set or skipped, which keeps the HTML lists aligned.
void AddOperation(TActColumns& acts, TQuery& query, const TOptionalColumns& optional, int n) {
  const double carVolTtn = query.FieldByName("CarVolTtn").AsFloat();
  const double udVes = query.FieldByName("UdVes").AsFloat();
  const double fact1 = query.FieldByName("Fact1").AsFloat();
  const double factPlotn = query.FieldByName("FactPlotn").AsFloat();
  const double delta = query.FieldByName("Delta").AsFloat();

  acts.SetInteger(arOpNum, n, query.FieldByName("OpNum"));
  acts.SetInteger(arSmNum, n, query.FieldByName("SmNum"));
  acts.SetNumber(arCarVolTtn, n, "%8.0f", "%.2n", carVolTtn);
  acts.SetNumber(arLvlBefore, n, "%8.0f", "%.0f", query.FieldByName("SiloLevelBefore").AsFloat());
  acts.SetNumber(arLvlAfter, n, "%8.0f", "%.0f", query.FieldByName("SiloLevelAfter").AsFloat());
  acts.SetNumber(arFact1, n, "%8.0f", "%.2n", fact1);
  acts.SetNumber(arFactPlotn, n, "%8.4f", "%0.4f", factPlotn);
  // Mass from measured volume times density, for example 1000 × 0.75 = 750.
  acts.SetNumber(arFactKg, n, "%8.0f", "%.2n", fact1 * factPlotn);
  // Waybill volume times specific weight, for example 1000 × 0.8 = 800.
  acts.SetNumber(arVes, n, "%8.3f", "%.2n", carVolTtn * udVes);
  acts.SetNumber(arDopusk, n, "%8.2f", "%.2n", query.FieldByName("Dopusk").AsFloat());
  acts.SetNumber(arTemper, n, "%8.0f", "%.1f", query.FieldByName("Temper").AsFloat());
  acts.SetNumber(arUdVes, n, "%8.4f", "%0.4f", udVes);
  acts.SetText(arOperator, n, query.FieldByName("Operator").AsString());
  acts.SetText(arGSMName, n, query.FieldByName("GSMName").AsString());
  // The act date is the operation's end time.
  acts.SetTime(arDate, n, "dd.mm.yyyy", query.FieldByName("EndTime").AsDateTime());
  acts.SetText(arSiloName, n, query.FieldByName("SiloName").AsString());
  // A surplus counts only against a real waybill volume.
  if (delta > 0 && carVolTtn > 0.9)
    acts.SetNumber(arDeltaPlus, n, "%8.0f", "%.0f", delta);
  else
    acts.Skip(arDeltaPlus);
  // A shortage shows as a positive number: -12 prints as 12. A delta of exactly 0 skips both delta
  // rows.
  if (delta < 0)
    acts.SetNumber(arDeltaMinus, n, "%8.0f", "%.0f", -delta);
  else
    acts.Skip(arDeltaMinus);

  TField* volume = optional.CarVolFact;
  TField* density = optional.CarUdVesFact;
  if (volume)
    acts.SetNumber(arCFVol, n, "%8.4f", "%.2n", volume->AsFloat());
  else
    acts.Skip(arCFVol);
  if (density)
    acts.SetNumber(arCFDen, n, "%8.4f", "%.4f", density->AsFloat());
  else
    acts.Skip(arCFDen);
  if (optional.CarTemperFact)
    acts.SetNumber(arCFTmp, n, "%8.4f", "%.1f", optional.CarTemperFact->AsFloat());
  else
    acts.Skip(arCFTmp);
  // The truck mass needs both volume and density; if either column is absent, the entry is
  // skipped.
  if (volume && density)
    acts.SetNumber(arCFVKg, n, "%8.4f", "%.2n", volume->AsFloat() * density->AsFloat());
  else
    acts.Skip(arCFVKg);

  // Three spaces pad the five-character time to the form's eight-character cells.
  acts.SetTime(arBegTime, n, "   hh:nn", query.FieldByName("BegTime").AsDateTime());
  acts.SetTime(arEndTime, n, "   hh:nn", query.FieldByName("EndTime").AsDateTime());
  if (optional.CarName)
    acts.SetText(arAuto, n, optional.CarName->AsString());
  else
    acts.Skip(arAuto);
  if (optional.Prim)
    acts.SetText(arFIO, n, optional.Prim->AsString());
  else
    acts.Skip(arFIO);
}

}  // namespace

// Clears the previous HTML result, selects the operations, and sizes the frame from their count.
// It then adds one numbered column per record, starting at 1.
void PrxExReport(int FirstOp, int LastOp, bool Prihod, std::string& Text) {
  LastHTMLReport.clear();
  TQuery query("PrxExQuery", XMData->Database2);
  SelectOperations(query, FirstOp, LastOp, Prihod);
  query.Open();
  // The count is taken before the loop because the layout needs the column count when the frame is
  // built.
  const int operations = query.RecordCount();

  const WaitCursor waitCursor;
  TReportFrame frame(ActLayout(Prihod, operations));
  frame.SetHeaderFields(false);

  // The columns are looked up once. The same field objects then give each record's values as the
  // loop moves the query.
  const TOptionalColumns optional{query.FindField("CarVolFact"), query.FindField("CarUdVesFact"),
                                  query.FindField("CarTemperFact"), query.FindField("CarName"),
                                  query.FindField("Prim")};
  TActColumns acts(frame);
  int n = 0;
  // Pre-increment makes the first operation number 1, matching the numbered field suffixes.
  for (query.First(); !query.Eof(); query.Next()) AddOperation(acts, query, optional, ++n);

  // The lists go to the HTML engine before the row is added, the table is ended, and the document
  // is finished.
  acts.SetLists();
  frame.AddHtmlRow();
  frame.EndHtmlTable();
  frame.Finish(Text);
}

}  // namespace dz
