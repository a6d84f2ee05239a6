#include "host/HostReports.h"

#include "host/HostParams.h"
#include "host/HostVariant.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"

namespace dz {
namespace {

// Owns a string the host handed back and releases it on every path.
class HostStringHolder {
 public:
  HostStringHolder() = default;
  ~HostStringHolder() { DzStringFree(&text_); }
  HostStringHolder(const HostStringHolder&) = delete;
  HostStringHolder& operator=(const HostStringHolder&) = delete;

  DzString* get() { return &text_; }
  std::string Take() const { return text_.data == nullptr ? std::string() : std::string(text_.data, text_.length); }

 private:
  DzString text_{};
};

}  // namespace

std::string HostReport(int code, const Variant& args) {
  const HostReportFunc report = StoredCallbacks().report;
  if (report == nullptr) throw Exception(Format("Приложение не передало функцию формирования отчета №%d"_cp, {code}));
  HostVariantHolder hostArgs;
  ToHostVariant(args, *hostArgs.get());
  HostStringHolder text;
  report(text.get(), code, hostArgs.get());
  return text.Take();
}

}  // namespace dz
