// The forms, templates and fields of every report and shift report section (each declared in a
// header beside its builder, see ReportFields.h) and the reports each code builds.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "reports/ReportFields.h"
#include "reports/period/AktVozvrOldReportFields.h"
#include "reports/period/AktVozvrReportFields.h"
#include "reports/period/BackCardReportFields.h"
#include "reports/period/BneReportFields.h"
#include "reports/period/BonusReportFields.h"
#include "reports/period/CardReportFields.h"
#include "reports/period/CouponReportFields.h"
#include "reports/period/DscCardsReportFields.h"
#include "reports/period/FinDailyReportFields.h"
#include "reports/period/PrxExReportFields.h"
#include "reports/period/SmenaPrxReportFields.h"
#include "reports/period/TrkHistoryReportFields.h"
#include "reports/period/VdAgentReportFields.h"
#include "reports/period/VdMobilReportFields.h"
#include "reports/period/VdPeriodReportFields.h"
#include "reports/shift/FinSectionFields.h"
#include "reports/shift/HeaderSectionsFields.h"
#include "reports/shift/KassaSectionFields.h"
#include "reports/shift/MovementSectionFields.h"
#include "reports/shift/NonCashSectionFields.h"
#include "reports/shift/NonStdFinSectionFields.h"
#include "reports/shift/ReceiptSectionFields.h"
#include "reports/shift/SiloSectionFields.h"
#include "reports/shift/TrkSectionFields.h"

namespace dz {

// A report code the library builds, with the reports (or sections) it may render.
struct TReportCode {
  std::uint8_t Code = 0;
  std::string_view Title;
  std::span<const TReportFields* const> Reports;
};

// Every code that builds a report, in code order (code 55, the last HTML, builds none).
std::span<const TReportCode> ReportCodes();
// The entry of `code`; null when it builds no report.
const TReportCode* FindReportCode(int code);

}  // namespace dz
