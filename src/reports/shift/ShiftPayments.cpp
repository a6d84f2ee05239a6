#include "reports/shift/ShiftPayments.h"

#include "host/PaymentTypes.h"
#include "runtime/Format.h"

namespace dz {

std::vector<TPaymentEntry> PaymentEntries() {
  std::vector<TPaymentEntry> entries;
  if (!VidOplTable.IsArray()) return entries;
  for (int row = VidOplTable.LowBound(); row <= VidOplTable.HighBound(); ++row) {
    const Variant& line = VidOplTable[row];
    entries.push_back({StrToInt(line[1].AsString()), StrToInt(line[2].AsString()), line[0].AsString()});
  }
  return entries;
}

}  // namespace dz
