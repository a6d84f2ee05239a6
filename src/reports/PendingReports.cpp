// Builders whose reports the library does not produce yet. Each fails with a message that
// names the report, which the dispatcher turns into its error report.
#include <string>
#include <string_view>

#include "reports/ReportBuilders.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

[[noreturn]] void NotAvailable(std::string_view report) {
  throw Exception(std::string("Отчет \""_cp) + std::string(report) + std::string("\" пока недоступен в этой версии библиотеки"_cp));
}

}  // namespace

void PrxExReport(int, int, bool Prihod, std::string&) {
  NotAvailable(Prihod ? "Отчет по приходу топлива"_cp : "Отчет по откачке топлива"_cp);
}
void SmenaPrxReport(int, int, bool Prihod, std::string&) {
  NotAvailable(Prihod ? "Журнал прихода топлива за смену"_cp : "Журнал откачки топлива за смену"_cp);
}
void CloseSmenaReport(int, int, const Variant&, int, int, const std::string&, bool, const Variant&, int, std::string&) {
  NotAvailable("Сменный отчет"_cp);
}
void BonusReport(int, const Variant&, bool, int, bool, bool, std::string&) {
  NotAvailable("Отчет по бонусам и скидкам"_cp);
}
void VdPeriodReport(const std::string&, const std::string&, const std::string&, const std::string&, int,
                    const std::string&, const Variant&, const std::string&, const std::string&, std::string&) {
  NotAvailable("Отчет по ведомостям за период"_cp);
}
void VdAgentReport(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                   const Variant&, int, bool, bool, bool, const std::string&, std::string&) {
  NotAvailable("Ведомость по контрагенту"_cp);
}
void VdMobilReport(const std::string&, const std::string&, const std::string&, const std::string&, bool ByDriver,
                   const Variant&, std::string&) {
  NotAvailable(ByDriver ? "Ведомость по водителю"_cp : "Ведомость по автомобилю"_cp);
}
void BackCardReport(int, int, const std::string&, TDateTime, TDateTime, int, const std::string&, const std::string&,
                    std::string&) {
  NotAvailable("Непроизведенные возвраты на терминал"_cp);
}
void AktVozvrOldReport(int, const std::string&, int, TDateTime, TDateTime, int, std::string&) {
  NotAvailable("Акт возврата"_cp);
}
void AktVozvrReport(const Variant&, std::string&) { NotAvailable("Акт возврата"_cp); }
void BneReport(const std::string&, const std::string&, const std::string&, const std::string&, int, const Variant&,
               std::string&) {
  NotAvailable("Отчет по договорам"_cp);
}
void CouponReport(const Variant&, std::string&, TDateTime, TDateTime) { NotAvailable("Отчет по талонам"_cp); }
void CardReport(int, int, const Variant&, TDateTime, TDateTime, const std::string&, std::string&) {
  NotAvailable("Отчет по картам"_cp);
}

}  // namespace dz
