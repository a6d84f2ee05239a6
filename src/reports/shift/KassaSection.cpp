// Section 13 of the shift report, "Финансовый отчет по кассам" (HTML only): for every cash
// register that printed checks, the money of the range in seven check-type columns, first for
// fuel, then, as the template's RepType asks, for the goods of the trade departments.
#include <array>
#include <string>

#include "db/Query.h"
#include "db/XMDataModule.h"
#include "host/LibraryState.h"
#include "reports/IndexedField.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/KassaSectionFields.h"
#include "reports/shift/ModelRows.h"
#include "reports/shift/ShiftSections.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLEscape.h"

namespace dz {
namespace {

using TColumns = std::array<long double, 7>;

// How the goods are listed under each register.
enum class TGoodsMode {
  None,            // "1", or no goods path: fuel only
  AllTogether,     // "2a": one row of every department's goods
  GoodsPathOnly,   // "2b": the department of the goods path, as "Товарный отдел"
  GoodsPathNamed,  // "2c": the department of the goods path, by its name
  Numbered,        // "2d": one row per department, numbered
  Named,           // any other: one row per department, by its name
};

// The option is compared in lower case, so "2A" matches "2a"; an empty goods path forces fuel
// only, whatever the option says.
TGoodsMode GoodsMode(const std::string& goodsPath, std::string option) {
  option = LowerCase(option);
  if (goodsPath.empty() || option == "1") return TGoodsMode::None;
  if (option == "2a") return TGoodsMode::AllTogether;
  if (option == "2b") return TGoodsMode::GoodsPathOnly;
  if (option == "2c") return TGoodsMode::GoodsPathNamed;
  if (option == "2d") return TGoodsMode::Numbered;
  return TGoodsMode::Named;
}

// Goods check types 1..5 fill columns 0..4, any other column 5.
int GoodsColumn(int checkType) { return checkType >= 1 && checkType <= 5 ? checkType - 1 : 5; }

// Sales (type 2) and returns (type 3) of one register, grouped by the payment's Check value.
// Returns are negated in the second half, so the UNION ALL rows net out when added. Both halves
// share the :BegTime, :EndTime and :Client parameters.
constexpr const char* kGoodsSql[] = {
    "SELECT d.ClientNum, p.\"Check\" AS CheckType, Sum(gm.RPrice * gm.\"Count\") AS Summa",
    "FROM Documents d",
    "LEFT JOIN SaleDoc sd ON sd.ID_Doc=d.ID_Doc",
    "LEFT JOIN GoodsMotion gm ON gm.ID_Doc = d.ID_Doc",
    "LEFT JOIN Payment p ON sd.Payment = p.ID",
    "WHERE d.Data BETWEEN :BegTime",
    "  AND :EndTime AND d.Type = 2 AND d.ClientNum = :Client",
    "GROUP BY d.ClientNum, p.\"Check\"",
    "UNION ALL",
    "SELECT d.ClientNum, p.\"Check\" AS CheckType, -Sum(gm.RPrice * gm.\"Count\") AS Summa",
    "FROM Documents d",
    "LEFT JOIN SaleDoc sd ON sd.ID_Doc=d.ID_Doc",
    "LEFT JOIN GoodsMotion gm ON gm.ID_Doc = d.ID_Doc",
    "LEFT JOIN Payment p ON sd.Payment = p.ID",
    "WHERE d.Data BETWEEN :BegTime",
    "  AND :EndTime AND d.Type = 3 AND d.ClientNum = :Client",
    "GROUP BY d.ClientNum, p.\"Check\"",
};

// Builds the section through one frame. Build lists the registers found in BCheck, and Register
// writes each register's fuel row and, per mode, its goods rows into one HTML group. Add keeps the
// row and grand columns in step.
class TKassaSection {
 public:
  TKassaSection(TCloseSmenaRep& report, TReportFrame& frame)
      : report_(report),
        frame_(frame),
        mode_(GoodsMode(report.Request.GoodsPath, frame.Html().ParamRep().Value("RepType"))) {
    // Looks up the seven numbered Type fields once, so Emit can set them by column index.
    for (std::size_t i = 0; i < types_.size(); ++i) types_[i] = frame.Field(IndexedField("Type", i));
  }

  void Build() {
    frame_.SetHtmlDate("DataTime", "dd.mm.yyyy hh:nn:ss", Now());
    frame_.SetHtmlDate("BDate", "dd.mm.yyyy hh:nn:ss", report_.Data.BegTime);
    frame_.SetHtmlDate("EDate", "dd.mm.yyyy hh:nn:ss", report_.Data.EndTime);
    TQuery clients("KKMClients", XMData->Database2);
    // The registers come from every check in BCheck, not only from the range, so a register with
    // no checks in the range still gets a row of zeros.
    clients.SQL().SetText("SELECT DISTINCT Client FROM BCheck\r\nWHERE Client IS NOT NULL ORDER BY Client");
    clients.Open();
    const TColumn client(clients, "Client");
    // Each register runs in its own context, so a failure names this step; it still stops the
    // whole section.
    ForEachRow(clients, [&] { InContext("ОбработкаДанныхККМ"_cp, [&] { Register(client.Int()); }); });
    clients.Close();
    // Grand totals are set only after every register, since Add sums them across all rows.
    for (std::size_t i = 0; i < grand_.size(); ++i)
      frame_.SetHtmlAllItogNum(IndexedField("IType", i), "%.2n", static_cast<double>(grand_[i]));
  }

 private:
  void Register(int kkm) {
    FuelRow(kkm);
    if (mode_ != TGoodsMode::None) GoodsRows(kkm);
    // Closing the group after the register's rows makes each register one HTML group with its own
    // totals.
    frame_.FillHtmlTotals();
    frame_.EndHtmlGroup();
  }

  void FuelRow(int kkm) {
    TColumns row{};
    TMemTable& log = report_.Data.SmLogMem;
    TMemTable& silovo = report_.Data.SiloVOMem;
    // Each table is opened only when it is not already active, so an open table is used as it
    // stands.
    if (!log.Active()) log.Open();
    if (!silovo.Active()) silovo.Open();
    TQuery checks("KKMChecks", XMData->Database2);
    checks.SQL().SetText(
        "SELECT b.Client, b.VidOpl, Sum(b.Summa) AS Summa\r\nFROM BCheck b WHERE b.Data BETWEEN :BegTime AND "
        ":EndTime\r\n AND b.Client = :Client\r\nGROUP BY b.Client, b.VidOpl\r\nORDER BY b.Client");
    const TColumn smNum(log, "SmNum"), begTime(log, "BegTime"), endTime(log, "EndTime");
    // One checks query per logged shift, because the check type of a payment kind is looked up per
    // shift in SiloVOMem.
    ForEachRow(log, [&] {
      checks.Close();
      checks.ParamByName("BegTime").SetAsDateTime(begTime.Float());
      // For the current shift, the range end bounds the checks instead of the log's end time.
      checks.ParamByName("EndTime").SetAsDateTime(report_.Data.IsCurrentShift ? report_.Data.EndTime : endTime.Float());
      checks.ParamByName("Client").SetAsInteger(kkm);
      checks.Open();
      const TColumn vidOpl(checks, "VidOpl"), summa(checks, "Summa");
      ForEachRow(checks, [&] {
        // A payment kind with no mapping in that shift is skipped. So is a type outside 0..6
        // below, which keeps Add inside the seven columns.
        if (!silovo.Locate("SmNum;VidOpl", std::vector<DbValue>{std::int64_t{smNum.Int()}, std::int64_t{vidOpl.Int()}}))
          return;
        const TColumn checkType(silovo, "CheckType");
        if (checkType.Int() < 0 || checkType.Int() >= 7) return;
        Add(row, checkType.Int(), summa.Float());
      });
    });
    frame_.SetHtmlInt("KKM", kkm);
    frame_.SetHtmlMarkup("DepName", "ГСМ"_cp);
    Emit(row);
  }

  // AllTogether sums every department into one row emitted once at the end. Numbered and Named
  // emit one row per department. The two path modes keep only departments whose directory matches
  // the goods path.
  void GoodsRows(int kkm) {
    TColumns row{};
    int count = 0;
    std::string matched;
    for (const std::string& entry : report_.Data.DepartmentList) {
      const std::size_t eq = entry.find('=');
      // An entry without '=' keeps its whole text as the name and gets an empty directory.
      const std::string name = entry.substr(0, eq), directory = eq == std::string::npos ? "" : entry.substr(eq + 1);
      const bool pathOnly = mode_ == TGoodsMode::GoodsPathOnly || mode_ == TGoodsMode::GoodsPathNamed;
      // The directory is matched against the goods path ignoring case.
      if (pathOnly && AnsiLowerCase(directory) != AnsiLowerCase(report_.Request.GoodsPath)) continue;
      if (pathOnly) matched = name;
      ++count;
      // Clearing the row per department keeps each department's row separate; in AllTogether the
      // row keeps accumulating.
      if (mode_ != TGoodsMode::AllTogether) row = {};
      Department(directory, kkm, row);
      // The count covers only departments that passed the filter; e.g. the third one shows as
      // "Отдел №3" in Numbered mode.
      if (mode_ == TGoodsMode::Numbered || mode_ == TGoodsMode::Named) {
        frame_.SetHtmlMarkup("DepName", mode_ == TGoodsMode::Numbered
                                            ? std::string("Отдел №"_cp).append(IntToStr(count))
                                            : HtmlText(name));
        Emit(row);
      }
    }
    switch (mode_) {
      case TGoodsMode::AllTogether:
        frame_.SetHtmlMarkup("DepName", "Товары"_cp);
        break;
      case TGoodsMode::GoodsPathOnly:
        frame_.SetHtmlMarkup("DepName", "Товарный отдел"_cp);
        break;
      case TGoodsMode::GoodsPathNamed:
        frame_.SetHtmlMarkup("DepName",
                             matched.empty() ? std::string("Указанный отдел не найден!"_cp) : HtmlText(matched));
        break;
      // Numbered and Named already emitted their rows inside the loop, so nothing more is emitted
      // for them.
      default:
        return;
    }
    // In GoodsPathNamed with no match, the not-found label is shown with an all-zero row.
    Emit(row);
  }

  // Runs kGoodsSql against the department's own database for the whole report range, not per shift
  // as the fuel row does.
  void Department(const std::string& directory, int kkm, TColumns& row) {
    TQuery goods("KKMGoods", directory);
    for (const char* line : kGoodsSql) goods.SQL().Add(line);
    goods.ParamByName("BegTime").SetAsDateTime(report_.Data.BegTime);
    goods.ParamByName("EndTime").SetAsDateTime(report_.Data.EndTime);
    goods.ParamByName("Client").SetAsInteger(kkm);
    goods.Open();
    const TColumn checkType(goods, "CheckType"), summa(goods, "Summa");
    // E.g. CheckType 3 adds to column 2, while CheckType 0 or a null (read as 0) goes to column 5,
    // so goods never reach column 6.
    ForEachRow(goods, [&] { Add(row, GoodsColumn(checkType.Int()), summa.Float()); });
    goods.Close();
  }

  // Every amount goes both to the current row and to the grand total that the IType fields print.
  void Add(TColumns& row, int column, long double amount) {
    row[column] += amount;
    grand_[column] += amount;
  }

  void Emit(const TColumns& row) {
    // Each of the seven columns is narrowed to double and printed with two decimals.
    for (std::size_t i = 0; i < row.size(); ++i) frame_.SetHtmlNum(types_[i], "%.2n", static_cast<double>(row[i]));
    frame_.AddHtmlRow();
  }

  TCloseSmenaRep& report_;
  TReportFrame& frame_;
  TGoodsMode mode_;
  std::array<TReportField, 7> types_;
  // Summed over all registers and rows, fuel and goods alike.
  TColumns grand_{};
};

}  // namespace

// The form name is unused, because the section renders HTML only, from its template.
void KassaSection(TCloseSmenaRep& report, const std::string&, const std::string& htmlName, std::string& sectionText) {
  TReportLayout layout;
  layout.TemplateFile = htmlName;
  layout.Renderings = TRenderings::HtmlOnly;
  layout.Fields = &kKassaSectionFields;
  TReportFrame frame(layout, report.TempFile());
  TKassaSection(report, frame).Build();
  FinishSection(frame, report, sectionText);
}

}  // namespace dz
