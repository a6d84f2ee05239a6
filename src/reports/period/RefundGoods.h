// Goods refunds of the trade departments, which the refund act adds to its payment-type
// sections when cnf.ini says so ([REPORTS] PutTovarBackSalesToAkt=1).
#pragma once

#include <string>
#include <vector>

#include "runtime/DateTime.h"

namespace dz {

struct TGoodsDepartment {
  std::string Name;
  std::string Directory;  // the department's goods database
};

struct TGoodsRefund {
  TDateTime Data = 0;
  std::string CatName;
  std::string TovarName;
  double Count = 0;
  double RPrice = 0;  // retail price
};

// Whether the station's settings put goods refunds into the refund act. INI failures propagate.
bool PutTovarBackSalesToAkt();

// The departments FillTovarDepList gives in the library's trade-office mode.
std::vector<TGoodsDepartment> GoodsDepartments();

// The refund documents of `department` paid with payment code `code` from `begin` to `end`
// (both inclusive), in time order. A database that cannot be opened or read (missing,
// corrupt, without the goods tables) raises its error with the department named in front.
std::vector<TGoodsRefund> ReadGoodsRefunds(const TGoodsDepartment& department, TDateTime begin, TDateTime end,
                                           int code);

}  // namespace dz
