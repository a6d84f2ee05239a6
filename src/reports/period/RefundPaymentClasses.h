// Cash or non-cash: the refund reports split refunds by the class the host gives each
// payment-type row (host parameter hpVidOplKinds); class 0 is cash.
#pragma once

#include <vector>

namespace dz {

class TRefundPaymentClasses {
 public:
  // Reads hpVidOplKinds: one class per payment-type row. A host that answers with anything
  // but an array (a string, as old hosts do) stands for the built-in classes of rows 0 to
  // 14. Host failures propagate.
  static TRefundPaymentClasses Read();

  // Whether payment-type row `row` has class 0. A row the classes do not reach is not cash.
  bool IsCash(int row) const;

 private:
  explicit TRefundPaymentClasses(std::vector<int> classes) : classes_(std::move(classes)) {}
  std::vector<int> classes_;  // by row, from row 0
};

}  // namespace dz
