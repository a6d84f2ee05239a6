#include "reports/ReportPeriod.h"

#include <optional>
#include <string>

#include "db/IsoDateTime.h"
#include "db/Query.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/FormatSettings.h"
#include "runtime/StrUtils.h"

namespace dz {

TDateTime ReadPeriodText(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  TDateTime moment = 0;
  if (!trimmed.empty() && TryStrToDateTime(trimmed, moment, SystemFormatSettings())) return moment;
  if (const std::optional<double> iso = IsoToDateTime(trimmed)) return *iso;
  throw EConvertError(std::string("Неверная дата периода отчета: \""_cp).append(text).append("\""));
}

TReportPeriod ReadPeriod(std::string_view begin, std::string_view end) {
  return {ReadPeriodText(begin), ReadPeriodText(end)};
}

void BindPeriod(TQuery& query, const TReportPeriod& period) {
  query.ParamByName("pBegin").SetAsDateTime(period.Begin);
  query.ParamByName("pEnd").SetAsDateTime(period.End);
}

}  // namespace dz
