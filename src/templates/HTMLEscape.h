// Text from outside the library (the database, the host, the settings) as it must stand in an
// HTML report.
#pragma once

#include <string>
#include <string_view>

namespace dz {

// `text` with "&", "<", ">" and '"' written as "&amp;", "&lt;", "&gt;" and "&quot;", so that it
// shows as the text it is: never as markup, and never as a template directive (a value holding
// "&lt;#Name&gt;" becomes "&amp;lt;#Name&amp;gt;", which the engine does not read as one).
// CP1251 bytes pass unchanged.
std::string HtmlText(std::string_view text);

}  // namespace dz
