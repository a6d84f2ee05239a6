// Periods given as text. The host and the current-shift adapters pass period bounds as texts
// ("dd.mm.yyyy hh:nn:ss", a short date alone, or ISO "yyyy-mm-dd hh:nn:ss"); the reports read
// them into date-times and bind them to their queries, so that a bound never becomes SQL text
// and compares with the stored date-times as a date-time.
#pragma once

#include <string_view>

#include "runtime/DateTime.h"

namespace dz {

class TQuery;

struct TReportPeriod {
  TDateTime Begin = 0;
  TDateTime End = 0;
};

// A period bound in the system date and time formats, or ISO. Throws EConvertError
// "Неверная дата периода отчета: "<text>"" for anything else.
TDateTime ReadPeriodText(std::string_view text);

TReportPeriod ReadPeriod(std::string_view begin, std::string_view end);

// Binds the bounds to the date-time parameters :pBegin and :pEnd of `query`, whose SQL the
// caller has set (both bounds exclusive: "(:pBegin < Data) and (Data < :pEnd)").
void BindPeriod(TQuery& query, const TReportPeriod& period);

}  // namespace dz
