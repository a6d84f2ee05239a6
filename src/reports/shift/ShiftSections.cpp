#include "reports/shift/ShiftSections.h"

#include <array>

#include "host/HostReports.h"
#include "host/LibraryState.h"
#include "platform/DynamicLibrary.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

constexpr std::array<TShiftSection, 16> kSections = {{
    {"Заголовок"_cp, "Ошибка при формировании заголовка сменного отчета: "_cp, &HeaderSection},
    {"Конец"_cp, "Ошибка при формировании подвала сменного отчета: "_cp, &FooterSection},
    {"Информация о ТРК"_cp, "Ошибка при формировании отчета по ТРК: "_cp, &TrkSection, false, true},
    {"Информация о резервуарах"_cp, "Ошибка при формировании отчета по резервуарам: "_cp, &SiloSection, false, false,
     true},
    {"Финансовый отчет"_cp, "Ошибка при формировании финансового отчета: "_cp, &FinSection, false, false, false, true},
    {"Поступление НП"_cp, "Ошибка при формировании отчета \"Поступление/Откачка НП\": "_cp, &ReceiptSection},
    {"Движение НП"_cp, "Ошибка при формировании отчета \"Движение НП\": "_cp, &MovementSection, false, false, true},
    {"Расшифровка реализации по б/н"_cp, "Ошибка при формировании отчета \"Расшифровка реализации по б/н\": "_cp,
     &NonCashSection, false, false, false, true, true},
    {"Отчет по складу"_cp, {}, &StockSection, true},
    {"Поступления товара"_cp, {}, &GoodsReceiptSection, true},
    {"Финансовый отчет нестандартный"_cp, "Ошибка при формировании нестандартного финансового отчета: "_cp,
     &NonStdFinSection, false, true, true},
    {"Финансовый отчет по товарам"_cp, {}, &GoodsFinSection, true},
    {"Откачка НП"_cp, "Ошибка при формировании отчета \"Поступление/Откачка НП\": "_cp, &PumpOutSection},
    {"Финансовый отчет по кассам"_cp, "Ошибка при формировании финансового отчета по кассам: "_cp, &KassaSection},
    {"Непроизведенные возвраты на терминал"_cp,
     "Ошибка при формировании сменного отчета по непроизведенным возвратам на терминал: "_cp, &BackCardSection},
    {"Отпуск по ведомостям"_cp, "Ошибка при формировании сменного отчета по ведомостям: "_cp, &StatementSection},
}};

constexpr int kStockReport = 29;
constexpr int kGoodsReceiptReport = 30;
constexpr int kGoodsFinReport = 89;
constexpr int kGoodsFinHtmlReport = 255;

// Hands the goods path to the goods report library when the host has it loaded already.
void SetReportsAlias(const std::string& goodsPath) {
  constexpr const char* kGoodsLibrary = "Dovavoz.dll";
  if (!IsModuleLoaded(kGoodsLibrary)) return;
  const std::unique_ptr<DynamicLibrary> library = DynamicLibrary::Load(kGoodsLibrary);
  if (!library) return;
  using SetReportsAliasFunc = void (*)(const char*);
  if (const auto set = reinterpret_cast<SetReportsAliasFunc>(library->Symbol("SetReportsAlias")))
    set(goodsPath.c_str());
}

}  // namespace

const TShiftSection& ShiftSection(int number) { return kSections.at(static_cast<std::size_t>(number)); }

std::string SectionFormPath(const std::string& formName, std::string_view defaultForm) {
  if (formName.empty()) return TextFormPath(defaultForm);
  if (formName.find_first_of("\\/:") == std::string::npos) return TextFormPath(formName);
  return formName;
}

TReportLayout SectionLayout(const std::string& formName, std::string_view defaultForm, const std::string& htmlName) {
  TReportLayout layout;
  layout.FormFile = SectionFormPath(formName, defaultForm);
  layout.TemplateFile = htmlName;
  return layout;
}

void FinishSection(TReportFrame& frame, TCloseSmenaRep& report, std::string& sectionText) {
  std::string html;
  frame.Finish(sectionText, html);
  report.HtmlResult += html;
}

void StockSection(TCloseSmenaRep& report, const std::string& formName, const std::string&, std::string& sectionText) {
  sectionText = HostReport(
      kStockReport, Variant::ArrayOf({Variant(report.SmBeg), Variant(report.SmEnd), Variant(0), Variant(formName)}));
}

void GoodsReceiptSection(TCloseSmenaRep& report, const std::string& formName, const std::string&,
                         std::string& sectionText) {
  sectionText = HostReport(kGoodsReceiptReport,
                           Variant::ArrayOf({Variant(report.SmBeg), Variant(report.SmEnd), Variant(formName)}));
}

void GoodsFinSection(TCloseSmenaRep& report, const std::string& formName, const std::string&,
                     std::string& sectionText) {
  SetReportsAlias(report.GoodsPath);
  sectionText = HostReport(kGoodsFinReport, Variant::ArrayOf({Variant(report.SmBeg), Variant(report.SmEnd),
                                                              Variant::FromDate(report.BegTime),
                                                              Variant::FromDate(report.EndTime), Variant(formName)}));
  report.HtmlResult += HostReport(kGoodsFinHtmlReport, Variant::Array(0, -1));
}

void BackCardSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                     std::string& sectionText) {
  // The open shift's refunds run to the present moment, and its end reads "Не закрыта".
  const int closed = report.IsCurrentShift ? 0 : 1;
  ReportBuilders().BackCardReport(report.SmBeg, closed, report.RangeOperator(), report.BegTime, report.EndTime,
                                  report.SmEnd, formName, htmlName, sectionText);
  report.HtmlResult += LastHTMLReport;
}

void StatementSection(TCloseSmenaRep& report, const std::string&, const std::string&, std::string& sectionText) {
  ReportBuilders().VdPeriodReport(DateTimeToStr(report.BegTime), DateTimeToStr(report.EndTime), IntToStr(report.SmBeg),
                                  report.RangeOperator(), -1, IntToStr(report.SmEnd), report.ExtraArgument, "", "",
                                  sectionText);
  report.HtmlResult += LastHTMLReport;
}

}  // namespace dz
