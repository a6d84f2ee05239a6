// The statements by period: one row per contractor, one column block per fuel grade sold on
// statement plus a total column, one section per selected statement payment type, with the
// contractors' limits.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/XMDataModule.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "reports/DataSetScope.h"
#include "reports/ItogReport.h"
#include "reports/PaymentSelection.h"
#include "reports/PeriodHeading.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/ReportPeriod.h"
#include "reports/period/GradeMatrix.h"
#include "reports/period/StatementQuery.h"
#include "reports/period/VdPeriodReportFields.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/RepFormatSettings.h"
#include "templates/TemplateDirectories.h"
#include "util/DecimalRounding.h"

namespace dz {
namespace {

// A limit of this many litres is no limit at all.
constexpr double kNoLimit = 999999999;

// The limit kinds in the order of their LimitType codes, with their fields in VDContractor.
struct TLimitKind {
  std::string_view Field;   // the report field
  std::string_view Column;  // the VDContractor column read without the limits table
};
constexpr std::array<TLimitKind, 4> kLimitKinds = {{
    {"DayLimit", "LimitDay"},
    {"WeekLimit", "LimitWeek"},
    {"MonthLimit", "LimitMonth"},
    {"AllLimit", "LimitVolume"},
}};

// The text and HTML formats of the figures of one cell, with the configured decimals.
struct TCellFormats {
  std::string TextLiter, TextKg, HtmlLiter, HtmlKg;

  static TCellFormats Configured() {
    const std::string litre = std::to_string(std::max(DecL2, 0));
    const std::string kg = std::to_string(std::max(DecKg2, 0));
    return {"%9." + litre + "n", "%9." + kg + "n", "%." + litre + "n", "%." + kg + "n"};
  }
};

// The figures of one matrix cell.
struct TCell {
  long double Liter = 0;
  long double Kg = 0;
  long double Summa = 0;

  // The average price; 0 for no litres.
  long double Price() const { return Liter == 0 ? 0 : RoundN(2, Summa / Liter); }
};

// A contractor's statement sales of one payment type: its name (its ID in words when the
// contractor table has no row of it), its VDContractor limits and its sales per grade.
struct TContractorSales {
  std::string Name;
  DbValue IDCnt;
  std::array<double, 4> Limits{};
  std::map<std::string, TCell, std::less<>> Grades;
};
// The contractors in the order of their names; two of one name stay apart.
using TSection = std::vector<TContractorSales>;

TReportLayout PeriodLayout(const std::string& formFile, const std::string& htmlFile, std::size_t columns) {
  TReportLayout layout;
  layout.FormFile = formFile.empty() ? TextFormPath(kVdPeriodFields.Form) : formFile;
  layout.TemplateFile = htmlFile.empty() ? HtmlTemplatePath(kVdPeriodFields.Template) : htmlFile;
  layout.Fields = &kVdPeriodFields;
  layout.TextColCount = static_cast<std::uint8_t>(std::min<std::size_t>(columns, 255));
  layout.HtmlColRepeat = true;
  layout.HtmlColCount = static_cast<int>(columns) - 1;
  return layout;
}

// The statement sales of payment type `code` by contractor and grade. A contractor is its ID:
// two contractors of one name are two rows, and sales of an ID the contractor table lacks are
// shown under that ID, after the named ones, rather than lost.
TSection ReadSection(TQuery& query, const TReportPeriod& period, int code) {
  SetStatementSql(query, {"select O.Name, O.LimitDay, O.LimitWeek, O.LimitMonth, O.LimitVolume, A.GSMName as GSM, "
                          "sum(liter) as Liter, SUM(Summa) as Summa, SUM(Liter*Plotn) as Kg, a.IDCnt",
                          "from LogTran a", "LEFT JOIN VDContractor O  ON (a.IDCnt = O.ID)", kStatementPeriod,
                          "and a.VidOpl=:pVidOpl", "",
                          "GROUP BY o.Name, O.LimitDay, O.LimitWeek, O.LimitMonth, O.LimitVolume, A.GSMName, a.IDCnt",
                          "ORDER BY o.Name IS NULL, o.Name, a.IDCnt, A.GSMName", ""});
  BindPeriod(query, period);
  query.ParamByName("pVidOpl").SetAsInteger(code);
  query.Open();
  TField& name = query.FieldByName("Name");
  TField& grade = query.FieldByName("GSM");
  TField& liter = query.FieldByName("Liter");
  TField& kg = query.FieldByName("Kg");
  TField& summa = query.FieldByName("Summa");
  TField& idCnt = query.FieldByName("IDCnt");
  TSection section;
  for (; !query.Eof(); query.Next()) {
    const DbValue id = idCnt.Value();
    if (section.empty() || section.back().IDCnt != id) {
      TContractorSales& sales = section.emplace_back();
      sales.IDCnt = id;
      sales.Name = !name.IsNull() ? name.AsString() : Format("Контрагент № %s"_cp, {idCnt.AsString()});
      for (std::size_t i = 0; i < kLimitKinds.size(); ++i)
        sales.Limits[i] = query.FieldByName(kLimitKinds[i].Column).AsFloat();
    }
    section.back().Grades.try_emplace(grade.AsString(), TCell{liter.AsFloat(), kg.AsFloat(), summa.AsFloat()});
  }
  query.Close();
  return section;
}

// The per-driver and per-car rules of vdLimits aside, a contractor's own limit of each kind.
class TLimitsQuery {
 public:
  TLimitsQuery() : query_("qrVdLimits", XMData->Database2) {
    query_.SQL().SetText(
        "SELECT Min(Liters) AS LimLiter\r\nFROM vdLimits\r\nWHERE LimitType = :pLimitType\r\n"
        "AND CID = :pCID AND CarID IS NULL AND DriverID IS NULL");
  }

  // The smallest limit of that kind; a "no limit" rule, like no rule, reads as 0.
  double Value(int limitType, const DbValue& contractorId) {
    query_.ParamByName("pLimitType").SetAsInteger(limitType);
    query_.ParamByName("pCID").SetValue(contractorId);
    TDataSetScope scope{};
    const double liters = scope.Open(query_).FieldByName("LimLiter").AsFloat();
    return liters == kNoLimit ? 0 : liters;
  }

 private:
  TQuery query_;
};

// Writes one payment type's rows into both renderings, adding the cells to `totals`.
class TSectionWriter {
 public:
  TSectionWriter(TReportFrame& frame, const std::vector<std::string>& columns, std::vector<TItogReport>& totals,
                 TLimitsQuery* limits)
      : frame_(frame), columns_(columns), totals_(totals), limits_(limits), formats_(TCellFormats::Configured()) {}

  void Contractor(const std::string& name, const TContractorSales& sales) {
    for (std::vector<std::string>* list : {&liters_, &kgs_, &summas_, &prices_}) list->clear();
    frame_.SetNoBrText("Organization", name);
    Limits(sales);
    TCell row;
    const std::size_t gradeCount = columns_.size() - 1;
    for (std::size_t k = 0; k < gradeCount; ++k) {
      const auto cell = sales.Grades.find(columns_[k]);
      if (cell == sales.Grades.end()) {
        EmptyCell();
        continue;
      }
      Cell(k, cell->second);
      row.Liter += cell->second.Liter;
      row.Kg += cell->second.Kg;
      row.Summa += cell->second.Summa;
    }
    Cell(gradeCount, row);

    frame_.AddFormRowAndClear();
    frame_.SetHtmlMarkupList("Liter", liters_);
    frame_.SetHtmlMarkupList("Kg", kgs_);
    frame_.SetHtmlMarkupList("Summa", summas_);
    frame_.SetHtmlMarkupList("Price", prices_);
    frame_.AddHtmlRow();
  }

  // The column totals into the form's footer fields.
  void Totals() {
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      const std::string n = std::to_string(k + 1);
      const TItogReport& total = totals_[k];
      frame_.SetFormText("LiterA" + n, Format(formats_.TextLiter, {total.Liter}));
      frame_.SetFormText("KgA" + n, Format(formats_.TextKg, {total.Kg}));
      frame_.SetFormText("Itogo" + n, Format("%12.2n", {total.Summa.ToExtended()}));
    }
  }

 private:
  void Limits(const TContractorSales& sales) {
    for (std::size_t i = 0; i < kLimitKinds.size(); ++i) {
      const double limit = limits_ != nullptr ? limits_->Value(static_cast<int>(i), sales.IDCnt) : sales.Limits[i];
      if (limit == kNoLimit) continue;
      frame_.SetFormText(kLimitKinds[i].Field, Format("%.2f", {limit}));
      frame_.SetHtmlNum(kLimitKinds[i].Field, "%.2n", limit);
    }
  }

  // Column k (from 0) of the row.
  void Cell(std::size_t k, const TCell& cell) {
    const std::string n = std::to_string(k + 1);
    const long double price = cell.Price();
    frame_.SetFormText("Liter" + n, Format(formats_.TextLiter, {cell.Liter}));
    frame_.SetFormText("Kg" + n, Format(formats_.TextKg, {cell.Kg}));
    frame_.SetFormText("Summa" + n, Format("%12.2n", {cell.Summa}));
    frame_.SetFormText("Price" + n, Format("%7.2n", {price}));
    liters_.push_back(HtmlNumber(formats_.HtmlLiter, cell.Liter));
    kgs_.push_back(HtmlNumber(formats_.HtmlKg, cell.Kg));
    summas_.push_back(HtmlNumber("%.2n", cell.Summa));
    prices_.push_back(HtmlNumber("%.2n", price));
    totals_[k].Add(cell.Liter, cell.Kg, cell.Summa);
  }

  // A grade the contractor took none of: no text, zeros in the HTML.
  void EmptyCell() {
    liters_.push_back(HtmlNumber(formats_.HtmlLiter, 0));
    kgs_.push_back(HtmlNumber(formats_.HtmlKg, 0));
    summas_.push_back(HtmlNumber("%.2n", 0));
    prices_.push_back(HtmlNumber("%.2n", 0));
  }

  static std::string HtmlNumber(std::string_view format, long double value) {
    return Format(format, {value}, RepFormatSettings());
  }

  TReportFrame& frame_;
  const std::vector<std::string>& columns_;
  std::vector<TItogReport>& totals_;
  TLimitsQuery* limits_;
  const TCellFormats formats_;
  std::vector<std::string> liters_, kgs_, summas_, prices_;
};

}  // namespace

void VdPeriodReport(const std::string& Begin, const std::string& End, const std::string& Shift,
                    const std::string& Operator, int Mode, const std::string& LastShift, const Variant& Selection,
                    const std::string& FormFile, const std::string& HtmlFile, std::string& Text) {
  const std::vector<int> codes = SelectedStatementCodes(Selection);
  const TReportPeriod period = ReadPeriod(Begin, End);
  TQuery& query = XMData->VedQuery;
  TDataSetScope scope{&query};

  const std::vector<std::string> columns = GradeColumns(query, period, codes);
  std::optional<TLimitsQuery> limits;
  if (XMData->Database2.HasTable("vdLimits")) limits.emplace();

  TReportFrame frame(PeriodLayout(FormFile, HtmlFile, columns.size()));
  frame.SetHeaderFields(true);
  SetPeriodHeading(frame, PeriodHeading(Mode, Begin, End, Shift, LastShift), "Date", "Date", Operator);
  SetGradeColumnNames(frame, columns);

  std::vector<TItogReport> totals(columns.size());
  TSectionWriter writer(frame, columns, totals, limits ? &*limits : nullptr);
  for (const int code : codes) {
    for (TItogReport& total : totals) total.Clear();
    frame.SetText("VidOplName", PaymentTypeName(code));
    for (const TContractorSales& sales : ReadSection(query, period, code)) writer.Contractor(sales.Name, sales);
    writer.Totals();
    frame.FillHtmlTotals();
    frame.EndHtmlGroup();
  }
  frame.Finish(Text);
}

}  // namespace dz
