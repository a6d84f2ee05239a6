// The library's entry points as the host calls them. No exception crosses this boundary:
// failures come back as results and messages.
#include <string>

#include "api/Dispatcher.h"
#include "host/HostVariant.h"
#include "api/InitReports.h"
#include "host/PaymentTypes.h"
#include "dezedaza/dezedaza.h"
#include "runtime/Exceptions.h"

extern "C" {

DZ_API int32_t DZ_CALL InitReports(HostFillDataSetFunc fillFunc, HostParamFunc paramFunc, HostReportFunc reportFunc,
                                   DzString* error) {
  try {
    dz::InitReportsImpl(fillFunc, paramFunc, reportFunc);
    return 0;
  } catch (const std::exception& e) {
    if (error != nullptr) {
      try {
        dz::AssignHostString(*error, dz::ExceptionMessage(e));
      } catch (const std::exception&) {
      }
    }
    return -1;
  }
}

DZ_API int32_t DZ_CALL GetReportsInStringEx(uint8_t code, const DzVariant* params, DzString* report) {
  if (report == nullptr) return 0;
  try {
    std::string text = report->data == nullptr ? std::string() : std::string(report->data, report->length);
    const std::string original = text;
    bool handled = true;
    try {
      const dz::Variant arguments = params == nullptr ? dz::Variant() : dz::FromHostVariant(*params);
      handled = dz::GetReportsInStringEx(code, arguments, text);
    } catch (const std::exception& e) {
      // Arguments the library cannot read fail the report like arguments of a wrong type.
      handled = dz::ReportFailure(code, e, text);
    }
    if (text != original) dz::AssignHostString(*report, text);
    return handled ? 1 : 0;
  } catch (const std::exception&) {
    return 1;  // out of memory while handing the text over: the report variable stays as it was
  }
}

DZ_API void DZ_CALL UpdateVidOpl(void) { dz::UpdateVidOpl(); }

}  // extern "C"
