// What the shift report's dispenser section sets.
#pragma once

#include "reports/ReportFields.h"
#include "reports/shift/ShiftFields.h"
#include "runtime/Cp1251.h"

namespace dz {

inline constexpr TFieldDecl kTrkFieldList[] = {
    {"Bal"},
    {"BalEl"},
    {"BalEp"},
    {"Den"},
    {"Flow"},
    {"GN"},
    {"Gsm"},
    {"ItogoBalEl", TFieldIn::Form},
    {"ItogoRub", TFieldIn::Form},
    {"ItogoRubE", TFieldIn::Form},
    {"ItogoRubEl", TFieldIn::Form},
    {"ItogoRubEp", TFieldIn::Form},
    {"PL"},
    {"PP"},
    {"Price"},
    {"RN"},
    {"STrkSm", TFieldIn::Form},
    {"STrkSmK", TFieldIn::Form},
    {"STrkSmM", TFieldIn::Form},
    {"STrkSmSum", TFieldIn::Form},
    {"TN"},
    {"TrkAll"},
    {"TrkB", TFieldIn::Form},
    {"TrkBeg"},
    {"TrkBegEl"},
    {"TrkBEl", TFieldIn::Form},
    {"TrkE", TFieldIn::Form},
    {"TrkEEl", TFieldIn::Form},
    {"TrkEl"},
    {"TrkEnd"},
    {"TrkEndEl"},
    {"TrkN", TFieldIn::Form},
    {"TrkSm"},
    {"TrkSmenaR"},
    {"TrkSmenaREL"},
    {"TrkSmenaREP"},
    {"TrkSmK"},
    {"TrkSmM"},
    {"TrkSmSum"},
};

inline constexpr TReportFields kTrkSectionFields{.Title = "Shift report: dispensers",
                                                 .Form = "Smena1.FRM",
                                                 .Template = "Информация о ТРК.html"_cp,
                                                 .Fields = kTrkFieldList,
                                                 .Header = kShiftHeader};

}  // namespace dz
