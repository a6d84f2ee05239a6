// The fields a text form or HTML template names, against the fields the reports declare.
#pragma once

#include <string_view>
#include <vector>

#include "reports/ReportForms.h"
#include "templates/TemplateCheck.h"

namespace dz {

// Without a code (null): each field of `check` that no report sets. With one: each field that
// none of the code's reports sets, and, when the file is one of them (by its default file name,
// also with an alternative "а_"/"a_" prefix, or the code's only one), each field that report
// sets and the file never shows. Fields every report sets (the station's details, the moment,
// the cash register, "PAGE" in a form) are always known and never missed.
std::vector<TTemplateFinding> CheckFormFields(const TTemplateCheck& check, std::string_view fileName,
                                              const TReportCode* code);

}  // namespace dz
