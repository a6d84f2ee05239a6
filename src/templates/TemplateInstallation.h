// Installation of the default text forms and HTML templates into the form directories.
#pragma once

namespace dz {

// Puts missing default forms and templates in place. Called by InitReports after both form
// directories exist. Reports its own failures to the log and swallows them.
void InstallDefaultTemplates();

}  // namespace dz
