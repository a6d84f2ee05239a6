// Alternative templates: "а_" / "a_" prefixed files that both engines prefer when their
// UseAlternativeForms switch is on.
#pragma once

#include <string>
#include <string_view>

namespace dz {

// The template file to read for `fileName` under the switch `useAlternative`: in the file's
// directory, the name prefixed "а_" (Cyrillic) if that file exists, then the name prefixed
// "a_" (Latin) if that exists, so the Latin one wins when both exist; otherwise `fileName`.
std::string AlternativeFormFileName(std::string_view fileName, bool useAlternative);

}  // namespace dz
