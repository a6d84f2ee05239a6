// The per-request choice of alternative templates ("а_" / "a_" prefixed files).
#pragma once

#include <string>
#include <string_view>

namespace dz {

// The HTML engine's switch: when true, THTML_Jet prefers an alternative template file. Set by
// the dispatcher on every request; false until then. Not synchronised (one request at a time).
bool& UseAlternativeForms();

// The template file to read for `fileName` under the switch `useAlternative`: in the file's
// directory, the name prefixed "а_" (Cyrillic) if that file exists, then the name prefixed
// "a_" (Latin) if that exists, so the Latin one wins when both exist; otherwise `fileName`.
std::string AlternativeFormFileName(std::string_view fileName, bool useAlternative);

}  // namespace dz
