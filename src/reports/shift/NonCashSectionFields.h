// What the shift report's non-cash sales section sets (text only).
#pragma once

#include "reports/ReportFields.h"

namespace dz {

inline constexpr TFieldDecl kNonCashFieldList[] = {
    {"ATK", TFieldIn::Form},
    {"ATL", TFieldIn::Form},
    {"BEK", TFieldIn::Form},
    {"BEL", TFieldIn::Form},
    {"BK", TFieldIn::Form},
    {"BL", TFieldIn::Form},
    {"BNK", TFieldIn::Form},
    {"BNL", TFieldIn::Form},
    {"Gsm", TFieldIn::Form},
    {"GsmName", TFieldIn::Form},
    {.Name = "K", .In = TFieldIn::Form, .Numbered = true},
    {.Name = "L", .In = TFieldIn::Form, .Numbered = true},
    {"Price", TFieldIn::Form},
    {"TK", TFieldIn::Form},
    {"TL", TFieldIn::Form},
    {"TLK", TFieldIn::Form},
    {"TLL", TFieldIn::Form},
    {"VK", TFieldIn::Form},
    {"VL", TFieldIn::Form},
};

inline constexpr TReportFields kNonCashSectionFields{
    .Title = "Shift report: non-cash sales by payment kind", .Form = "Smena6.FRM", .Fields = kNonCashFieldList};

}  // namespace dz
