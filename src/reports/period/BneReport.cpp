// Sales on contracts (payment kind 8) over a period: a matrix of buyers by fuel grades, one
// section per contract payment type, litres and money in every cell and a total column.
#include <string>
#include <vector>

#include "db/XMDataModule.h"
#include "host/LibraryState.h"
#include "reports/DataSetScope.h"
#include "reports/ItogReport.h"
#include "reports/PaymentSelection.h"
#include "reports/PeriodHeading.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/ReportPeriod.h"
#include "reports/period/BneReportFields.h"
#include "reports/period/GradeMatrix.h"
#include "reports/period/PaymentKindRows.h"
#include "reports/period/StatementQuery.h"
#include "runtime/Cp1251.h"
#include "runtime/Currency.h"
#include "runtime/Format.h"
#include "templates/RepFormatSettings.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

constexpr int kContractKind = 8;

std::string HtmlNumber(double value) { return Format("%.2n", {value}, RepFormatSettings()); }

class TBneReport {
 public:
  TBneReport(TQuery& query, const TReportPeriod& period, std::vector<std::string> columns)
      : query_(query),
        period_(period),
        columns_(std::move(columns)),
        frame_({.FormFile = TextFormPath(kBneFields.Form),
                .TemplateFile = HtmlTemplatePath(kBneFields.Template),
                .TextColCount = static_cast<std::uint8_t>(columns_.size()),
                .HtmlColRepeat = true,
                .HtmlColCount = static_cast<int>(columns_.size()) - 1,
                .Fields = &kBneFields}) {}

  TReportFrame& Frame() { return frame_; }
  void ColumnNames();
  void Section(int row);
  void Finish(std::string& text) { frame_.Finish(text); }

 private:
  int ColumnOf(const std::string& grade) const;
  void Cell(std::size_t column, double liter, double summa);
  void EndBuyer();

  TQuery& query_;
  const TReportPeriod& period_;
  std::vector<std::string> columns_;
  TReportFrame frame_;
  std::vector<TItogReport> itog_;
  std::vector<std::string> liters_, sums_;  // the buyer's row for the template
  double buyerLiter_ = 0, buyerSumma_ = 0;
};

void TBneReport::ColumnNames() { SetGradeColumnNames(frame_, columns_); }

// 1-based position of a grade column (never the total column); 0 when the grade has none.
int TBneReport::ColumnOf(const std::string& grade) const {
  for (std::size_t k = 0; k + 1 < columns_.size(); ++k)
    if (columns_[k] == grade) return static_cast<int>(k + 1);
  return 0;
}

void TBneReport::Cell(std::size_t column, double liter, double summa) {
  frame_.SetFormText("Liter" + IntToStr(column), Format("%8.2n", {liter}));
  frame_.SetFormText("Summa" + IntToStr(column), Format("%10.2n", {summa}));
  liters_[column - 1] = HtmlNumber(liter);
  sums_[column - 1] = HtmlNumber(summa);
  itog_[column - 1].Add(liter, 0, summa);
}

void TBneReport::EndBuyer() {
  Cell(columns_.size(), buyerLiter_, buyerSumma_);
  frame_.AddFormRowAndClear();
  frame_.SetHtmlMarkupList("Liter", liters_);
  frame_.SetHtmlMarkupList("Summa", sums_);
  frame_.AddHtmlRow();
  buyerLiter_ = buyerSumma_ = 0;
}

void TBneReport::Section(int row) {
  itog_.assign(columns_.size(), TItogReport{});
  frame_.SetText("VidOplName", VidOplRowName(row));
  SetStatementSql(query_, {"select Pokupatel, GSMName, sum(liter) as Liter, SUM(Summa) as Summa", "from LogTran a", "",
                           "where (:pBegin < Data) and (Data < :pEnd) and (VidOpl = :pVidOpl)", "", "",
                           "GROUP BY Pokupatel, GSMName", "ORDER BY Pokupatel, GSMName", ""});
  BindPeriod(query_, period_);
  query_.ParamByName("pVidOpl").SetAsInteger(VidOplRowCode(row));
  TDataSetScope scope{};
  scope.Open(query_);
  while (!query_.Eof()) {
    const std::string buyer = query_.FieldByName("Pokupatel").AsString();
    frame_.SetFormText("Organization", buyer);
    frame_.SetHtmlNoBrText("Organization", buyer);
    liters_.assign(columns_.size(), HtmlNumber(0));
    sums_.assign(columns_.size(), HtmlNumber(0));
    for (; !query_.Eof() && query_.FieldByName("Pokupatel").AsString() == buyer; query_.Next()) {
      const int column = ColumnOf(query_.FieldByName("GSMName").AsString());
      if (column == 0) continue;  // a grade sold only under codes outside the selection
      const double liter = query_.FieldByName("Liter").AsFloat();
      const double summa = query_.FieldByName("Summa").AsFloat();
      Cell(column, liter, summa);
      buyerLiter_ += liter;
      buyerSumma_ += summa;
    }
    EndBuyer();
  }
  for (std::size_t k = 0; k < columns_.size(); ++k) {
    frame_.SetFormText("LitA" + IntToStr(k + 1), Format("%8.2n", {static_cast<double>(itog_[k].Liter)}));
    frame_.SetFormText("Itogo" + IntToStr(k + 1), Format("%10.2n", {itog_[k].Summa}));
  }
  frame_.FillHtmlTotals();
  frame_.EndHtmlGroup();
}

}  // namespace

void BneReport(const std::string& Begin, const std::string& End, const std::string& Shift, const std::string& Operator,
               int Mode, const Variant& Selection, std::string& Text) {
  const TReportPeriod period = ReadPeriod(Begin, End);
  const std::vector<int> rows = SelectedKindRows(Selection, kContractKind, kContractKind);
  std::vector<int> codes;
  for (const int row : rows) codes.push_back(VidOplRowCode(row));

  TQuery& query = XMData->VedQuery;
  TDataSetScope scope{&query};
  TBneReport report(query, period, GradeColumns(query, period, codes));
  TReportFrame& frame = report.Frame();
  frame.SetHeaderFields(true);
  // Only modes 0 to 2 head the report; a negative mode is not decided here.
  if (Mode >= 0) SetPeriodHeading(frame, PeriodHeading(Mode, Begin, End, Shift, Shift), "Date", "Date", Operator);
  report.ColumnNames();
  for (const int row : rows) report.Section(row);
  report.Finish(Text);
}

}  // namespace dz
