// What the coupon report sets.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// aLit and aUse are the per-grade totals that CouponReport sets with SetFormText, so they are
// marked Form. AllLitre and AllUse are grand totals set with SetHtmlAllItogNum, so they are marked
// Template. The other fields keep the default placement.
inline constexpr TFieldDecl kCouponFieldList[] = {
    {"aLit", TFieldIn::Form},
    {"AllLitre", TFieldIn::Template},
    {"AllUse", TFieldIn::Template},
    {"aUse", TFieldIn::Form},
    {"BDate"},
    {"CDate"},
    {"EDate"},
    {"GSM"},
    {"Litre"},
    {"Num"},
    {"Otliv"},
    {"Use"},
    {"VidOplName"},
};

// A report with both a text form (CouponRep.frm) and an HTML template. CouponLayout resolves each
// name through its own directory helper.
inline constexpr TReportFields kCouponFields{.Title = "Pour-outs by coupons",
                                             .Form = "CouponRep.frm",
                                             .Template = "Отчет по талонам.html"_cp,
                                             .Fields = kCouponFieldList,
                                             .Header = kPeriodHeader};

}  // namespace dz
