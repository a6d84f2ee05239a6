#include "host/LibraryState.h"

#include "db/XMDataModule.h"
#include "util/LibraryLog.h"

namespace dz {

std::unique_ptr<TXMData> XMData;
bool TradeOfficeMode = false;
std::string LastHTMLReport;

void LoadLibraryState() {
  try {
    CreateLibraryLog();
  } catch (const std::exception&) {
    // A library without its log still serves reports; nothing can be reported at load.
  }
}

}  // namespace dz
