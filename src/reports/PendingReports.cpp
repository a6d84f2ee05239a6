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

void DscCardsReport(int, const std::string&, const std::string&, std::string&) {
  NotAvailable("Отчет по дисконтным картам"_cp);
}
void FinDailyReport(std::string&, const std::string&, TDateTime, TDateTime, std::string&) {
  NotAvailable("Финансовый суточно-сменный отчет"_cp);
}

}  // namespace dz
