// The goods sold through the cash registers' sections, read from the trade departments'
// goods databases for the financial section: money and quantity per section and payment code,
// and per section cash and non-cash.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Currency.h"
#include "runtime/DateTime.h"

namespace dz {

// Sums by key: "<section>_<code>" money, "<section>_<code>К" quantity, "<section>_Н" /
// "<section>_Б" cash / non-cash money, "<section>_НК" / "<section>_БК" their quantities.
class TGoodsSectionSums {
 public:
  void Add(const std::string& key, Currency amount) { sums_[key] += amount; }
  // 0 when nothing was added under `key`.
  Currency Get(std::string_view key) const;

 private:
  std::map<std::string, Currency, std::less<>> sums_;
};

// Reads the sales and returns of [begin, end] from each department ("name=directory") whose
// directory exists and whose payment table maps goods payments to fuel payment codes
// ("ПрочитатьСуммыДляТоваровПоСекциямККМ"). A database that cannot be read raises.
TGoodsSectionSums ReadGoodsSectionSums(const std::vector<std::string>& departments, TDateTime begin, TDateTime end);

}  // namespace dz
