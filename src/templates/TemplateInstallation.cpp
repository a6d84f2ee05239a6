#include "templates/TemplateInstallation.h"

namespace dz {

// The default forms and the form library that installs them are not part of the library
// yet: a fresh station gets its forms from the station software's own installer.
void InstallDefaultTemplates() {}

}  // namespace dz
