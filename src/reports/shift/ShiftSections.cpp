#include "reports/shift/ShiftSections.h"

#include <array>

#include "host/GoodsLibrary.h"
#include "host/HostReports.h"
#include "host/LibraryState.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

constexpr std::array<TShiftSection, 16> kSections = {{
    {.Name = "Заголовок"_cp,
     .ErrorPrefix = "Ошибка при формировании заголовка сменного отчета: "_cp,
     .Build = &HeaderSection},
    {.Name = "Конец"_cp,
     .ErrorPrefix = "Ошибка при формировании подвала сменного отчета: "_cp,
     .Build = &FooterSection},
    {.Name = "Информация о ТРК"_cp,
     .ErrorPrefix = "Ошибка при формировании отчета по ТРК: "_cp,
     .Build = &TrkSection,
     .NeedsTrkList = true},
    {.Name = "Информация о резервуарах"_cp,
     .ErrorPrefix = "Ошибка при формировании отчета по резервуарам: "_cp,
     .Build = &SiloSection,
     .NeedsSiloList = true},
    {.Name = "Финансовый отчет"_cp,
     .ErrorPrefix = "Ошибка при формировании финансового отчета: "_cp,
     .Build = &FinSection,
     .NeedsGsmList = true},
    {.Name = "Поступление НП"_cp,
     .ErrorPrefix = "Ошибка при формировании отчета \"Поступление/Откачка НП\": "_cp,
     .Build = &ReceiptSection},
    {.Name = "Движение НП"_cp,
     .ErrorPrefix = "Ошибка при формировании отчета \"Движение НП\": "_cp,
     .Build = &MovementSection,
     .NeedsSiloList = true},
    {.Name = "Расшифровка реализации по б/н"_cp,
     .ErrorPrefix = "Ошибка при формировании отчета \"Расшифровка реализации по б/н\": "_cp,
     .Build = &NonCashSection,
     .NeedsGsmList = true,
     .NeedsGsmList2 = true},
    {.Name = "Отчет по складу"_cp, .Build = &StockSection, .HostBuilt = true},
    {.Name = "Поступления товара"_cp, .Build = &GoodsReceiptSection, .HostBuilt = true},
    {.Name = "Финансовый отчет нестандартный"_cp,
     .ErrorPrefix = "Ошибка при формировании нестандартного финансового отчета: "_cp,
     .Build = &NonStdFinSection,
     .NeedsTrkList = true,
     .NeedsSiloList = true},
    {.Name = "Финансовый отчет по товарам"_cp, .Build = &GoodsFinSection, .HostBuilt = true},
    {.Name = "Откачка НП"_cp,
     .ErrorPrefix = "Ошибка при формировании отчета \"Поступление/Откачка НП\": "_cp,
     .Build = &PumpOutSection},
    {.Name = "Финансовый отчет по кассам"_cp,
     .ErrorPrefix = "Ошибка при формировании финансового отчета по кассам: "_cp,
     .Build = &KassaSection},
    {.Name = "Непроизведенные возвраты на терминал"_cp,
     .ErrorPrefix = "Ошибка при формировании сменного отчета по непроизведенным возвратам на терминал: "_cp,
     .Build = &BackCardSection},
    {.Name = "Отпуск по ведомостям"_cp,
     .ErrorPrefix = "Ошибка при формировании сменного отчета по ведомостям: "_cp,
     .Build = &StatementSection},
}};

constexpr int kStockReport = 29;
constexpr int kGoodsReceiptReport = 30;
constexpr int kGoodsFinReport = 89;
constexpr int kGoodsFinHtmlReport = 255;

}  // namespace

const TShiftSection& ShiftSection(int number) { return kSections.at(static_cast<std::size_t>(number)); }

std::string SectionFormPath(const std::string& formName, std::string_view defaultForm) {
  if (formName.empty()) return TextFormPath(defaultForm);
  if (formName.find_first_of("\\/:") == std::string::npos) return TextFormPath(formName);
  return formName;
}

TReportLayout SectionLayout(const std::string& formName, const TReportFields& fields, const std::string& htmlName) {
  TReportLayout layout;
  layout.FormFile = SectionFormPath(formName, fields.Form);
  layout.TemplateFile = htmlName;
  layout.Fields = &fields;
  return layout;
}

void FinishSection(TReportFrame& frame, TCloseSmenaRep& report, std::string& sectionText) {
  std::string html;
  frame.Finish(sectionText, html);
  report.Output.HtmlResult += html;
}

void StockSection(TCloseSmenaRep& report, const std::string& formName, const std::string&, std::string& sectionText) {
  sectionText = HostReport(kStockReport, Variant::ArrayOf({Variant(report.Data.SmBeg), Variant(report.Data.SmEnd),
                                                           Variant(0), Variant(formName)}));
}

void GoodsReceiptSection(TCloseSmenaRep& report, const std::string& formName, const std::string&,
                         std::string& sectionText) {
  sectionText =
      HostReport(kGoodsReceiptReport,
                 Variant::ArrayOf({Variant(report.Data.SmBeg), Variant(report.Data.SmEnd), Variant(formName)}));
}

void GoodsFinSection(TCloseSmenaRep& report, const std::string& formName, const std::string&,
                     std::string& sectionText) {
  SetReportsAlias(report.Request.GoodsPath);
  sectionText = HostReport(
      kGoodsFinReport,
      Variant::ArrayOf({Variant(report.Data.SmBeg), Variant(report.Data.SmEnd), Variant::FromDate(report.Data.BegTime),
                        Variant::FromDate(report.Data.EndTime), Variant(formName)}));
  report.Output.HtmlResult += HostReport(kGoodsFinHtmlReport, Variant::Array(0, -1));
}

void BackCardSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                     std::string& sectionText) {
  // The open shift's refunds run to the present moment, and its end reads "Не закрыта".
  const int closed = report.Data.IsCurrentShift ? 0 : 1;
  ReportBuilders().BackCardReport(report.Data.SmBeg, closed, report.RangeOperator(), report.Data.BegTime,
                                  report.Data.EndTime, report.Data.SmEnd, formName, htmlName, sectionText);
  report.Output.HtmlResult += LastHTMLReport;
}

void StatementSection(TCloseSmenaRep& report, const std::string&, const std::string&, std::string& sectionText) {
  ReportBuilders().VdPeriodReport(DateTimeToStr(report.Data.BegTime), DateTimeToStr(report.Data.EndTime),
                                  IntToStr(report.Data.SmBeg), report.RangeOperator(), -1, IntToStr(report.Data.SmEnd),
                                  report.Request.ExtraArgument, "", "", sectionText);
  report.Output.HtmlResult += LastHTMLReport;
}

}  // namespace dz
