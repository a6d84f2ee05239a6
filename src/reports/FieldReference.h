// The fields each report offers, as the template editors' reference shows them (Markdown,
// UTF-8), made from the reports' own declarations.
#pragma once

#include <string>

namespace dz {

std::string FieldReferenceMarkdown();

}  // namespace dz
