// TXMData: the station data module. It holds the connection to the station database (alias
// "azs") and the fixed datasets that the reports share, by their component names. Nothing is
// open when the module is created; opening any dataset opens the connection, and
// Database2.Close() (after every report) closes the connection and every dataset on it.
#pragma once

#include <string_view>

#include "db/Database.h"
#include "db/Query.h"
#include "db/Table.h"

namespace dz {

class TXMData {
 public:
  TXMData();
  TXMData(const TXMData&) = delete;
  TXMData& operator=(const TXMData&) = delete;

  // The connection of every dataset below except qrPrx; its database name is "azsDB".
  TDatabase Database2{"azs"};

  TTable PrxTable{"PrxTable", Database2, "Prx"};
  TTable SmLogTable{"SmLogTable", Database2, "SmLog"};
  TTable SmTrkTable{"SmTrkTable", Database2, "SmTrk"};
  TTable SmSiloTable{"SmSiloTable", Database2, "SmSilo"};
  TTable tbBonus{"tbBonus", Database2, "Bonus.DB"};
  TQuery SiloVOTable{"SiloVOTable", Database2};
  TQuery SmenaPrxQuery{"SmenaPrxQuery", Database2};
  TQuery ReportHistoryTrk{"ReportHistoryTrk", Database2};
  TQuery VedQuery{"VedQuery", Database2};
  TQuery qrVedOrg{"qrVedOrg", Database2};
  TQuery scBackCardRep{"scBackCardRep", Database2};
  TQuery BCheckRep{"BCheckRep", Database2};
  TQuery BackRep{"BackRep", Database2};
  TQuery qrGetSmNum{"qrGetSmNum", Database2};
  TQuery CouponQuery{"CouponQuery", Database2};
  TQuery CardQuery{"CardQuery", Database2};
  TQuery CardQueryTst{"CardQueryTst", Database2};
  TQuery qrBonus{"qrBonus", Database2};
  // Names the alias directly and so has a connection of its own, opened and closed with it.
  TQuery qrPrx{"qrPrx", "azs"};

  // The database name the builders' run-time queries give for Database2.
  static constexpr std::string_view kDatabaseName = "azsDB";

  // The dataset of that component name (without regard to case), or nullptr.
  TDataSet* FindDataSet(std::string_view componentName);
};

}  // namespace dz
