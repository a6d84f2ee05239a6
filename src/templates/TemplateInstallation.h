// Installation of the default text forms and HTML templates into the form directories.
#pragma once

#include <functional>
#include <string>

namespace dz {

// The station's form library, loaded by name.
inline constexpr const char* kFormLibraryName = "Ravuzuve.dll";

// Puts missing default forms in place (InitReports calls it once both form directories
// exist): copies missing text forms from the host's forms directory, which
// `formsSourceDirectory` reads afresh for every missing form (it may throw), then
// hands the text and HTML patterns to the form library's "Check" and "CheckEx". Writes its
// messages to the library's log and swallows every failure.
void InstallDefaultTemplates(const std::function<std::string()>& formsSourceDirectory);

}  // namespace dz
