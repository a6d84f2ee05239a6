// Sales paid by card over a range of shifts: per selected payment type, the sales by grade,
// discount and time, with the card number, the discount against the base price and subtotals
// per discount level and per grade.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "reports/DataSetScope.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/CardReportFields.h"
#include "reports/period/PaymentKindRows.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

// The lines of CardQuery the report changes.
constexpr int kDiscountColumnsLine = 1;
constexpr int kConditionLine = 3;
constexpr int kDiscountOrderLine = 6;
// Dsc is the percent off the base price: GSMPrice 45 and BasePrice 50 give 100 - 4500/50 = 10.
constexpr std::string_view kDiscountColumns = ", 100 - GSMPrice*100/BasePrice as Dsc, BasePrice";
// Appended to the ORDER BY line, so rows of one grade come out grouped by discount, as the
// subtotals in Section need.
constexpr std::string_view kDiscountOrder = ", Dsc";
// Replaces the whole condition line; the trailing AND joins it to the condition text that follows.
constexpr std::string_view kMaskedCondition = "WHERE VidOpl = :pVidOpl and Pokupatel LIKE :pCardMask AND";

TReportLayout CardLayout() {
  return {.FormFile = TextFormPath(kCardFields.Form),
          .TemplateFile = HtmlTemplatePath(kCardFields.Template),
          .Fields = &kCardFields};
}

// CardQuery's SQL as the data module defines it, put back when the report ends.
class TSavedSql {
 public:
  // Copies the lines when constructed, so it must exist before PrepareQuery edits them.
  explicit TSavedSql(TQuery& query) : query_(query), lines_(query.SQL().Lines()) {}
  // Closes the query first, then rebuilds the SQL line by line, so the next user of CardQuery gets
  // the module's text.
  ~TSavedSql() {
    query_.Close();
    TSqlLines& sql = query_.SQL();
    sql.Clear();
    for (const std::string& line : lines_) sql.Add(line);
  }
  // A copy would restore the same SQL a second time.
  TSavedSql(const TSavedSql&) = delete;
  TSavedSql& operator=(const TSavedSql&) = delete;

 private:
  TQuery& query_;
  std::vector<std::string> lines_;
};

// Stations before discount cards have no base price in LogTran.
bool LogTranHasBasePrice() {
  // Only the field list of the test query is needed; the scope closes it again.
  TQuery& test = XMData->CardQueryTst;
  TDataSetScope scope{};
  scope.Open(test);
  return test.FindField("BasePrice") != nullptr;
}

// The discount columns when the station has them, the card mask as a LIKE pattern.
void PrepareQuery(TQuery& query, bool discounts, const std::string& cardMask) {
  TSqlLines& sql = query.SQL();
  // Lines are set to empty text rather than removed, so the other line numbers stay valid.
  sql.Set(kDiscountColumnsLine, discounts ? kDiscountColumns : "");
  sql.Set(kDiscountOrderLine, discounts ? kDiscountOrder : "");
  if (!cardMask.empty()) {
    sql.Set(kConditionLine, kMaskedCondition);
    query.ParamByName("pCardMask").SetAsString(cardMask);
  }
}

// The discount in tenths of a percent, rounded; absurd discounts (a base price near zero) are
// held to a range an integer can carry.
std::int64_t DiscountLevel(double dsc) {
  // Rounds half up in tenths: 12.34 gives trunc(123.9) = 123, that is 12.3 %. A NaN fails the
  // comparison below and takes the lower bound.
  const double tenths = std::trunc(dsc * 10 + 0.5);
  if (!(tenths > -1e12)) return -1000000000000;
  return static_cast<std::int64_t>(std::min(tenths, 1e12));
}

// Card payment classes whose sales get subtotals per discount level.
bool HasDiscountLevels(int code) {
  // For example, code 306 gives 6. Negative codes give a negative remainder and never match.
  const int kind = code % 100;
  return kind == 6 || kind == 10 || kind == 12;
}

struct TSale {
  TDateTime Data = 0;
  std::string CardNum;
  std::string GSM;
  double Liter = 0;
  double Price = 0;
  double Summa = 0;
  double Dsc = 0;
  double BasePrice = 0;
  // Level and the discount fields are filled only when the station has discount columns.
  std::int64_t Level = 0;
};

// Reads the current row without moving the query.
TSale ReadSale(TQuery& query, bool discounts) {
  TSale sale;
  sale.Data = query.FieldByName("Data").AsDateTime();
  sale.CardNum = query.FieldByName("Pokupatel").AsString();
  sale.GSM = query.FieldByName("GSMName").AsString();
  sale.Liter = query.FieldByName("Liter").AsFloat();
  sale.Price = query.FieldByName("GSMPrice").AsFloat();
  sale.Summa = query.FieldByName("Summa").AsFloat();
  if (discounts) {
    sale.Dsc = query.FieldByName("Dsc").AsFloat();
    sale.BasePrice = query.FieldByName("BasePrice").AsFloat();
    sale.Level = DiscountLevel(sale.Dsc);
  }
  return sale;
}

struct TSums {
  double summa = 0;
  double liter = 0;
  void Add(double s, double l) {
    summa += s;
    liter += l;
  }
};

class TCardReport {
 public:
  TCardReport(TQuery& query, bool discounts) : query_(query), discounts_(discounts), frame_(CardLayout()) {}

  void Header(const std::string& shiftText, TDateTime begTime, TDateTime endTime);
  void Section(int row);
  void Finish(std::string& text);

 private:
  void Sale(const TSale& sale, const std::string& typeName);
  void DiscountSubtotal(const std::string& grade, std::int64_t level);
  void GradeSubtotal(const std::string& grade);
  void Dashes(std::string_view nn);

  TQuery& query_;
  bool discounts_;
  TReportFrame frame_;
  int counter_ = 0;
  // The section sums cover one payment type, and the grade and discount sums cover the open
  // subtotals. The report sums cover all sections.
  TSums section_, grade_, discount_, report_;
};

void TCardReport::Header(const std::string& shiftText, TDateTime begTime, TDateTime endTime) {
  frame_.SetHeaderFields(false);
  frame_.SetText("SmNum", shiftText);
  // The form shows a two-digit year, the template a four-digit one.
  frame_.SetDate("BegDate", "dd.mm.yy hh:nn", "dd.mm.yyyy hh:nn", begTime);
  frame_.SetDate("EndDate", "dd.mm.yy hh:nn", "dd.mm.yyyy hh:nn", endTime);
  frame_.SetDate("CurDate", "dd.mm.yyyy", "dd.mm.yyyy", Now());
}

// The sales of payment-type row `row`; nothing when it has none.
void TCardReport::Section(int row) {
  const int code = VidOplRowCode(row);
  // The query is closed before the parameter changes, so Open runs it again for this code.
  query_.Close();
  query_.ParamByName("pVidOpl").SetAsInteger(code);
  query_.Open();
  // An empty type adds no table, no totals and nothing to the report sums.
  if (query_.IsEmpty()) return;
  section_ = grade_ = discount_ = {};
  counter_ = 0;
  std::optional<std::int64_t> level;  // the discount level of the open discount subtotal
  const std::string typeName = VidOplRowName(row);
  frame_.SetHtmlText("VidOpl", typeName);
  // Discount subtotals apply only to card classes 6, 10 and 12 and need the discount columns.
  const bool byLevel = discounts_ && HasDiscountLevels(code);
  while (!query_.Eof()) {
    const TSale sale = ReadSale(query_, discounts_);
    Sale(sale, typeName);
    grade_.Add(sale.Summa, sale.Liter);
    if (byLevel) {
      level = sale.Level;
      discount_.Add(sale.Summa, sale.Liter);
    }
    section_.Add(sale.Summa, sale.Liter);
    frame_.AddHtmlRow();
    frame_.AddFormRowAndClear();

    // Reads one row ahead to see whether the grade or level changes there. Subtotals group only
    // adjacent rows. For example, rows A/10, A/10, A/5, B/5 give a level subtotal after row 2.
    // After row 3 they give a level subtotal and then a grade subtotal.
    query_.Next();
    const bool end = query_.Eof();
    // At the end the empty sale has Level 0, so level becomes 0, but nothing is printed after
    // that.
    const TSale next = end ? TSale{} : ReadSale(query_, discounts_);
    const bool gradeEnds = end || next.GSM != sale.GSM;
    // The discount subtotal comes before the grade subtotal, so it prints above the grade's line.
    if (level && (gradeEnds || next.Level != *level)) {
      DiscountSubtotal(sale.GSM, *level);
      level = next.Level;
      discount_ = {};
    }
    if (gradeEnds) {
      GradeSubtotal(sale.GSM);
      grade_ = {};
    }
  }
  // report_ gets only sections that had sales.
  report_.Add(section_.summa, section_.liter);
  frame_.SetFormText("SummaAll", Format("%9.2n", {section_.summa}));
  frame_.SetFormText("Vol", Format("%9.2n", {section_.liter}));
  frame_.SetHtmlAllItogNum("SummaAll", "%.2n", section_.summa);
  frame_.SetHtmlAllItogNum("Vol", "%.2n", section_.liter);
  frame_.EndFormGroup();
  frame_.EndHtmlTable();
}

void TCardReport::Sale(const TSale& sale, const std::string& typeName) {
  // Rows are numbered from 1 within each payment type, since Section resets the counter.
  ++counter_;
  frame_.SetFormText("NN", Format("%3d", {counter_}));
  frame_.SetHtmlInt("NN", counter_);
  frame_.SetDate("Date", "dd.mm.yyyy", "dd.mm.yyyy", sale.Data);
  frame_.SetDate("Time", "hh:nn", "hh:nn", sale.Data);
  frame_.SetText("CardNum", sale.CardNum);
  frame_.SetFormText("VidOpl", typeName);
  frame_.SetText("GSM", sale.GSM);
  frame_.SetNum("Kolvo", "%7.2n", "%.2n", sale.Liter);
  frame_.SetNum("Price", "%7.2n", "%.2n", sale.Price);
  frame_.SetNum("Summa", "%9.2n", "%.2n", sale.Summa);
  // Without discount columns, the discount, base-price and base-sum cells are not set.
  if (!discounts_) return;
  // "%2.1n%": the lone percent sign ends the format, so the level prints without it.
  if (sale.Dsc != 0) frame_.SetNum("Dsc", "%2.1n%", "%.1n%", static_cast<double>(sale.Level) / 10);
  // For example, 20 l at a base price of 50 gives 1000, and a Summa of 900 shows a DSum of 100.
  const double baseSum = sale.Liter * sale.BasePrice;
  frame_.SetNum("DSum", "%7.2n", "%.2n", baseSum - sale.Summa);
  frame_.SetNum("BPr", "%7.2n", "%.2n", sale.BasePrice);
  frame_.SetNum("BSum", "%7.2n", "%.2n", baseSum);
}

void TCardReport::DiscountSubtotal(const std::string& grade, std::int64_t level) {
  frame_.SetText("GSM", grade);
  // The level is in tenths: 123 prints as 12.3.
  frame_.SetNum("Dsc", "%2.1n%%", "%.1n%%", static_cast<double>(level) / 10);
  frame_.SetNum("Summa", "%9.2n", "%.2n", discount_.summa);
  frame_.SetNum("Kolvo", "%7.2n", "%.2n", discount_.liter);
  Dashes("Итого:"_cp);
}

void TCardReport::GradeSubtotal(const std::string& grade) {
  frame_.SetText("GSM", grade);
  frame_.SetNum("Summa", "%9.2n", "%.2n", grade_.summa);
  // The grade line shows dashes where a discount level line shows the level.
  frame_.SetText("Dsc", "-----");
  frame_.SetNum("Kolvo", "%7.2n", "%.2n", grade_.liter);
  Dashes("Итого по ГСМ:"_cp);
}

// The rest of a subtotal line: dashes in place of number, card and time, the caption `nn` in
// the template's number cell; then the line in both renderings.
void TCardReport::Dashes(std::string_view nn) {
  // Both renderings get the row, and then the form values are cleared for the next sale.
  frame_.SetFormText("NN", "----");
  frame_.SetHtmlMarkup("NN", nn);
  frame_.SetText("CardNum", "---------");
  frame_.SetLiteral("Date", "----------");
  frame_.SetLiteral("Time", "-----");
  frame_.AddRowAndClearForm();
}

void TCardReport::Finish(std::string& text) {
  // Sums over every section that had sales.
  frame_.SetFormText("VidOplSum", Format("%9.2n", {report_.summa}));
  frame_.SetFormText("VidOplVol", Format("%9.2n", {report_.liter}));
  frame_.SetHtmlNum("VidOplSum", "%.2n", report_.summa);
  frame_.SetHtmlNum("VidOplVol", "%.2n", report_.liter);
  frame_.Finish(text);
}

void BuildCardReport(const std::string& shiftText, const Variant& selection, TDateTime begTime, TDateTime endTime,
                     const std::string& cardMask, std::string& text) {
  TQuery& query = XMData->CardQuery;
  // Must come before PrepareQuery so the destructor undoes its edits, even when an exception
  // leaves this function.
  const TSavedSql savedSql(query);
  const bool discounts = LogTranHasBasePrice();
  PrepareQuery(query, discounts, cardMask);
  query.ParamByName("BDate").SetAsDateTime(begTime);
  query.ParamByName("EDate").SetAsDateTime(endTime);

  TCardReport report(query, discounts);
  report.Header(shiftText, begTime, endTime);
  // Only array elements equal to 1 within the payment-type rows get a section; a non-array
  // selection still yields a report with headers and zero totals.
  if (selection.IsArray())
    for (int i = selection.LowBound(); i <= selection.HighBound(); ++i)
      if (i >= 0 && i < VidOplRowCount() && selection[i] == 1) report.Section(i);
  report.Finish(text);
}

}  // namespace

void CardReport(int FirstShift, int LastShift, const Variant& Selection, TDateTime BegTime, TDateTime EndTime,
                const std::string& CardMask, std::string& Text) {
  try {
    // Zero for both shifts means the open shift: its number and start come from the host, and it
    // ends now.
    if (FirstShift == 0 && LastShift == 0) {  // the open shift
      FirstShift = LastShift = ReadHostParam(hpCurSmNum).AsInteger();
      BegTime = ReadHostParam(hpCurSmBegTime).AsDateTime();
      EndTime = Now();
    }
    // For example, shifts 5 to 7 show "5 - 7", while a single shift shows just its number.
    const std::string shiftText =
        FirstShift == LastShift ? IntToStr(FirstShift) : IntToStr(FirstShift) + " - " + IntToStr(LastShift);
    BuildCardReport(shiftText, Selection, BegTime, EndTime, CardMask, Text);
  } catch (const std::exception& e) {
    // Any std::exception from building the report is passed to WrapException under the report's
    // title.
    WrapException("Отчет по картам"_cp, e, true);
  }
}

}  // namespace dz
