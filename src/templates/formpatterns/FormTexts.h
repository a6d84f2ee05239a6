// The texts of the default text forms, grouped by the reports that use them.
//
// Each text is CP1251 with LF line ends, as written in the sources; FormPatterns() turns
// the line ends into CR LF. Constant-initialised, so usable at any time.
#pragma once

#include <string_view>

namespace dz::formpatterns {

// Refund reports.
extern const std::string_view kAktVozvr;
extern const std::string_view kAktVozvr2;
extern const std::string_view kBackCard;
extern const std::string_view kAktVozvrPr2;

// Card, coupon, contract and bonus reports.
extern const std::string_view kBneRep;
extern const std::string_view kBonus;
extern const std::string_view kCouponRep;
extern const std::string_view kCardRep;

// Statements.
extern const std::string_view kVdAgent;
extern const std::string_view kVdMobil;
extern const std::string_view kVdPeriod;

// Sections of the shift report.
extern const std::string_view kSmena1;
extern const std::string_view kSmena2;
extern const std::string_view kSmena2_1;
extern const std::string_view kSmena3;
extern const std::string_view kSmena4;
extern const std::string_view kSmenaSink;
extern const std::string_view kSmena5;
extern const std::string_view kSmena6;
extern const std::string_view kSmenaBeg;
extern const std::string_view kSmenaEnd;
extern const std::string_view kSmenaKassaFinRep;

// Fuel receipt and pump-out journals and acts.
extern const std::string_view kSmenaPrx;
extern const std::string_view kSmenaRsx;
extern const std::string_view kPrxEx;
extern const std::string_view kRsxEx;

// Dispenser history, goods forms and the empty form.
extern const std::string_view kHistory;
extern const std::string_view kReportInventory;
extern const std::string_view kReportTovarIn;
extern const std::string_view kEmptyReport;

}  // namespace dz::formpatterns
