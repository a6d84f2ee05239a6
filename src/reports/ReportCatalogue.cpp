#include <algorithm>
#include <array>

#include "reports/ReportForms.h"

namespace dz {
namespace {

// The sections the shift report builds itself, in section order.
constexpr const TReportFields* kShiftSections[] = {
    &kShiftHeadFields,        &kShiftFootFields,      &kTrkSectionFields,      &kSiloSectionFields,
    &kFinSectionFields,       &kReceiptSectionFields, &kMovementSectionFields, &kNonCashSectionFields,
    &kNonStdFinSectionFields, &kPumpOutSectionFields, &kKassaSectionFields,    &kBackCardFields,
    &kVdPeriodFields,
};

constexpr const TReportFields* kPrxEx[] = {&kPrxExFields};
constexpr const TReportFields* kRsxEx[] = {&kRsxExFields};
constexpr const TReportFields* kSmenaPrx[] = {&kSmenaPrxFields};
constexpr const TReportFields* kSmenaRsx[] = {&kSmenaRsxFields};
constexpr const TReportFields* kBonus[] = {&kBonusFields};
constexpr const TReportFields* kHistory[] = {&kHistoryFields};
constexpr const TReportFields* kVdPeriod[] = {&kVdPeriodFields};
constexpr const TReportFields* kVdAgent[] = {&kVdAgentFields};
constexpr const TReportFields* kVdCar[] = {&kVdCarFields};
constexpr const TReportFields* kVdDriver[] = {&kVdDriverFields};
constexpr const TReportFields* kBackCard[] = {&kBackCardFields};
constexpr const TReportFields* kOldRefundAct[] = {&kOldRefundActFields};
constexpr const TReportFields* kRefundAct[] = {&kRefundActFields, &kPeriodRefundFields};
constexpr const TReportFields* kBne[] = {&kBneFields};
constexpr const TReportFields* kCoupon[] = {&kCouponFields};
constexpr const TReportFields* kCard[] = {&kCardFields};
constexpr const TReportFields* kDscCards[] = {&kDscCardsFields};
constexpr const TReportFields* kFinDaily[] = {&kFinDailyFields};

constexpr TReportCode kCodes[] = {
    {0, "Fuel delivery acts of operations", kPrxEx},
    {1, "Fuel receipt journal of shifts", kSmenaPrx},
    {2, "Shift report of one shift", kShiftSections},
    {3, "Shift report of the open shift", kShiftSections},
    {4, "Shift report of a shift range", kShiftSections},
    {9, "Bonuses and discounts of shifts", kBonus},
    {10, "Dispenser sales history", kHistory},
    {11, "Statement sales of a period", kVdPeriod},
    {12, "Statement of one contractor over a period", kVdAgent},
    {13, "Statement of one car", kVdCar},
    {14, "Statement sales of shifts", kVdPeriod},
    {15, "Statement of one contractor over shifts", kVdAgent},
    {16, "Statement sales of the open shift", kVdPeriod},
    {17, "Statement of one contractor in the open shift", kVdAgent},
    {18, "Terminal refunds not carried out, open shift", kBackCard},
    {19, "Terminal refunds not carried out, closed shifts", kBackCard},
    {21, "Refund act of one cash register", kOldRefundAct},
    {22, "Refund act of one cash register, open shift", kOldRefundAct},
    {25, "Sales at contract prices", kBne},
    {26, "Sales at contract prices, open shift", kBne},
    {31, "Pump-out waybills of operations", kRsxEx},
    {32, "Pump-out journal of shifts", kSmenaRsx},
    {34, "Refund act of a shift, or periodic refund report", kRefundAct},
    {35, "Discount cards over the office's stations", kDscCards},
    {36, "Daily financial report over the office's stations", kFinDaily},
    {45, "Shift report with chosen sections", kShiftSections},
    {46, "Coupons of a period", kCoupon},
    {47, "Coupons of the open shift", kCoupon},
    {52, "Pour-outs by cards", kCard},
    {53, "Statement of one driver", kVdDriver},
};

}  // namespace

std::span<const TReportCode> ReportCodes() { return kCodes; }

const TReportCode* FindReportCode(int code) {
  const auto found = std::find_if(std::begin(kCodes), std::end(kCodes),
                                  [code](const TReportCode& entry) { return entry.Code == code; });
  return found == std::end(kCodes) ? nullptr : found;
}

}  // namespace dz
