// GetReportsInStringEx: one report request, by code, with a variant array of arguments.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/Cp1251.h"
#include "runtime/Variant.h"

namespace dz {

// The text of LastHTMLReport before a report has rendered HTML.
inline constexpr std::string_view kNoHtmlReport = "HTML-отчет не сформирован!"_cp;

// Prepares the request (data module, payment kinds, template variant, number settings),
// calls the builder of `Code` with its arguments from `Params` and the host, and assigns its
// text to `Report`. Returns false, leaving `Report` untouched, for an unhandled code. A
// failing builder gives the error report "Ошибка при формировании отчета: <message>" (also in
// LastHTMLReport) and a log line. The station database is closed after every request.
bool GetReportsInStringEx(std::uint8_t Code, const Variant& Params, std::string& Report);

// The same request for the host interface: `Given` is the text the host's report variable
// holds, and `deliver` is called once with the new text when it differs from it. The text is
// handed over in a buffer the host may share rather than copy: the report text moved there,
// and for code 55 the stored HTML itself (ShareLastHTMLReport), so that no copy is made.
bool GetReportsInStringEx(std::uint8_t Code, const Variant& Params, std::string_view Given,
                          const std::function<void(std::shared_ptr<const std::string> report)>& deliver);

// The error report of a failed request: logs "Ошибка формирования отчета №<code>: <message>"
// at level 2 and sets `Report` and LastHTMLReport to "Ошибка при формировании отчета: <message>".
// Returns true (the code counts as handled).
bool ReportFailure(std::uint8_t Code, const std::exception& e, std::string& Report);

}  // namespace dz
