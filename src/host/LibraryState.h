// Library-wide state that lives from load to unload. Unsynchronised: the host calls the
// library one call at a time.
#pragma once

#include <memory>
#include <string>

namespace dz {

class TXMData;

// The station data module, created by the first report request.
extern std::unique_ptr<TXMData> XMData;

// The refund acts take the goods departments from the trade office list (host parameter 46 = 3).
extern bool TradeOfficeMode;

// The HTML rendering of the last report, handed out with report code 55.
extern std::string LastHTMLReport;

// LastHTMLReport as a buffer that the host's strings can share (code 55): the first call after
// a report moves the text out of LastHTMLReport, which is then empty, into the buffer; later
// calls give the same buffer while LastHTMLReport stays empty. A text stored in
// LastHTMLReport afterwards takes its place.
std::shared_ptr<const std::string> ShareLastHTMLReport();
// Drops the library's reference to the shared buffer (a new request starts); strings already
// handed to the host keep theirs.
void ForgetSharedLastHTMLReport() noexcept;

// Library load: creates the library's log (a failure leaves the library without one). Unload
// releases everything through the destructors of the library-wide objects.
void LoadLibraryState();

}  // namespace dz
