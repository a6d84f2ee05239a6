// The library's entry points as the host calls them. No exception crosses this boundary:
// failures come back as results and messages.
#include <memory>
#include <string>

#include "api/Dispatcher.h"
#include "api/InitReports.h"
#include "api/SharedHostStrings.h"
#include "dezedaza/dezedaza.h"
#include "host/HostVariant.h"
#include "host/PaymentTypes.h"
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
    const std::string_view given =
        report->data == nullptr ? std::string_view() : std::string_view(report->data, report->length);
    bool delivering = false;
    // The host's string shares the text where the library keeps it: reports can be hundreds
    // of megabytes, and the host releases them with DzStringFree.
    const auto deliver = [report, &delivering](std::shared_ptr<const std::string> text) {
      delivering = true;
      const DzString shared = dz::ShareWithHost(std::move(text));
      DzStringFree(report);
      *report = shared;
    };
    try {
      const dz::Variant arguments = params == nullptr ? dz::Variant() : dz::FromHostVariant(*params);
      return dz::GetReportsInStringEx(code, arguments, given, deliver) ? 1 : 0;
    } catch (const std::exception& e) {
      if (delivering) throw;
      // Arguments the library cannot read fail the report like arguments of a wrong type.
      std::string text(given);
      const bool handled = dz::ReportFailure(code, e, text);
      if (text != given) deliver(std::make_shared<const std::string>(std::move(text)));
      return handled ? 1 : 0;
    }
  } catch (const std::exception&) {
    return 1;  // out of memory while handing the text over: the report variable stays as it was
  }
}

DZ_API void DZ_CALL UpdateVidOpl(void) { dz::UpdateVidOpl(); }

}  // extern "C"
