// TItogReport: the running totals of one column of a report that lays its figures out in one
// column block per fuel grade (and a last total column).
#pragma once

#include "runtime/Currency.h"

namespace dz {

class TItogReport {
 public:
  // Adds one cell. The sum is money: each addition is rounded to the fourth decimal, so the
  // column total is the total of the amounts as printed to that precision.
  void Add(long double liter, long double kg, long double summa) {
    Liter += liter;
    Kg += kg;
    Summa += Currency::FromExtended(summa);
  }
  void Clear() { *this = TItogReport(); }

  long double Liter = 0;
  long double Kg = 0;
  Currency Summa;
};

}  // namespace dz
