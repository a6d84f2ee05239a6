#include "host/LibraryState.h"

#include "db/XMDataModule.h"
#include "util/LibraryLog.h"

namespace dz {

std::unique_ptr<TXMData> XMData;
bool TradeOfficeMode = false;
std::string LastHTMLReport;

namespace {
std::shared_ptr<const std::string> sharedLastHTMLReport;
}  // namespace

std::shared_ptr<const std::string> ShareLastHTMLReport() {
  if (!sharedLastHTMLReport || !LastHTMLReport.empty()) {
    sharedLastHTMLReport = std::make_shared<const std::string>(std::move(LastHTMLReport));
    LastHTMLReport.clear();
  }
  return sharedLastHTMLReport;
}

void ForgetSharedLastHTMLReport() noexcept { sharedLastHTMLReport.reset(); }

void LoadLibraryState() {
  try {
    CreateLibraryLog();
  } catch (const std::exception&) {
    // A library without its log still serves reports; nothing can be reported at load.
  }
}

}  // namespace dz
