#include "templates/FormPatterns.h"

#include <array>
#include <string>
#include <utility>

#include "templates/formpatterns/FormTexts.h"

namespace dz {
namespace {

using namespace formpatterns;

// The forms in catalogue order: file name without extension, text with LF line ends.
const std::array kCatalogue = {
    std::pair{std::string_view("AktVozvr"), &kAktVozvr},
    std::pair{std::string_view("AktVozvr2"), &kAktVozvr2},
    std::pair{std::string_view("BackCard"), &kBackCard},
    std::pair{std::string_view("bneRep"), &kBneRep},
    std::pair{std::string_view("bonus"), &kBonus},
    std::pair{std::string_view("CouponRep"), &kCouponRep},
    std::pair{std::string_view("history"), &kHistory},
    std::pair{std::string_view("ReportInventory"), &kReportInventory},
    std::pair{std::string_view("ReportTovarIn"), &kReportTovarIn},
    std::pair{std::string_view("Smena1"), &kSmena1},
    std::pair{std::string_view("Smena2"), &kSmena2},
    std::pair{std::string_view("SMENA2_1"), &kSmena2_1},
    std::pair{std::string_view("Smena3"), &kSmena3},
    std::pair{std::string_view("Smena4"), &kSmena4},
    std::pair{std::string_view("SmenaSink"), &kSmenaSink},
    std::pair{std::string_view("Smena5"), &kSmena5},
    std::pair{std::string_view("Smena6"), &kSmena6},
    std::pair{std::string_view("SmenaBeg"), &kSmenaBeg},
    std::pair{std::string_view("SmenaEnd"), &kSmenaEnd},
    std::pair{std::string_view("SMENAPRX"), &kSmenaPrx},
    std::pair{std::string_view("SmenaRsx"), &kSmenaRsx},
    std::pair{std::string_view("vdAgent"), &kVdAgent},
    std::pair{std::string_view("vdMobil"), &kVdMobil},
    std::pair{std::string_view("vdPeriod"), &kVdPeriod},
    std::pair{std::string_view("CardRep"), &kCardRep},
    std::pair{std::string_view("AktVozvrPr2"), &kAktVozvrPr2},
    std::pair{std::string_view("PrxEx"), &kPrxEx},
    std::pair{std::string_view("RsxEx"), &kRsxEx},
    std::pair{std::string_view("SmenaKassaFinRep"), &kSmenaKassaFinRep},
    std::pair{std::string_view("EmptyReport"), &kEmptyReport},
};

// The stored texts use LF; a form file ends its lines with CR LF.
std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

}  // namespace

const std::vector<CPattern>& FormPatterns() {
  // Built once; the views point into `texts`, which lives as long as the program.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> converted;
    converted.reserve(kCatalogue.size());
    for (const auto& [name, text] : kCatalogue) converted.push_back(WithCrLf(*text));
    return converted;
  }();
  static const std::vector<CPattern> patterns = [] {
    std::vector<CPattern> list;
    list.reserve(kCatalogue.size());
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) list.push_back({kCatalogue[i].first, texts[i]});
    return list;
  }();
  return patterns;
}

}  // namespace dz
