// What the shift report's fuel movement section sets (text only).
#pragma once

#include "reports/ReportFields.h"

namespace dz {

// Every field lives in the text form; TankRow sets all of them per tank except ItogoRub, which is
// set once after all tank rows.
inline constexpr TFieldDecl kMovementFieldList[] = {
    {"BOK", TFieldIn::Form},   {"BOL", TFieldIn::Form},  {"EOK", TFieldIn::Form},      {"EOL", TFieldIn::Form},
    {"Gsm", TFieldIn::Form},   {"Itog", TFieldIn::Form}, {"ItogKg", TFieldIn::Form},   {"ItogoRub", TFieldIn::Form},
    {"ItogS", TFieldIn::Form}, {"PK", TFieldIn::Form},   {"PL", TFieldIn::Form},       {"RBKg", TFieldIn::Form},
    {"RBL", TFieldIn::Form},   {"RBR", TFieldIn::Form},  {"RNKg", TFieldIn::Form},     {"RNL", TFieldIn::Form},
    {"RNR", TFieldIn::Form},   {"S", TFieldIn::Form},    {"SiloName", TFieldIn::Form},
};

// Only a form is given and no template, which matches the text-only rendering that MovementSection
// forces.
inline constexpr TReportFields kMovementSectionFields{
    .Title = "Shift report: fuel movement", .Form = "Smena5.FRM", .Fields = kMovementFieldList};

}  // namespace dz
