// The payment kinds as the shift report's money sections walk them: in the host's display
// order, each with its name, its code and its report group (the code's class, 0 to 9 for the
// groups the sections print).
#pragma once

#include <string>
#include <vector>

namespace dz {

struct TPaymentEntry {
  int Code = 0;
  int Group = 0;
  std::string Name;
};

// The rows of the payment kind table; empty when the host knows none.
std::vector<TPaymentEntry> PaymentEntries();

}  // namespace dz
