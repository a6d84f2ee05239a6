#include "reports/period/RefundPaymentClasses.h"

#include "host/HostParams.h"
#include "runtime/Variant.h"

namespace dz {
namespace {

// The classes of rows 0 to 14 that the station software assumed before hosts sent their own.
const std::vector<int> kBuiltInClasses = {0, 2, 2, 2, 2, 6, 0, 5, 2, 2, 0, 6, 2, 6, 2};

}  // namespace

TRefundPaymentClasses TRefundPaymentClasses::Read() {
  const Variant kinds = ReadHostParam(hpVidOplKinds);
  if (!kinds.IsArray()) return TRefundPaymentClasses(kBuiltInClasses);
  std::vector<int> classes;
  // Element i is the class of row i; an array that does not start at 0 reaches fewer rows.
  for (int row = 0; row <= kinds.HighBound(); ++row)
    classes.push_back(row >= kinds.LowBound() ? kinds[row].AsInteger() : -1);
  return TRefundPaymentClasses(std::move(classes));
}

bool TRefundPaymentClasses::IsCash(int row) const {
  return row >= 0 && row < static_cast<int>(classes_.size()) && classes_[row] == 0;
}

}  // namespace dz
