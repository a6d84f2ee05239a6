// What the shift report's fuel receipt and pump-out sections set.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

inline constexpr TFieldDecl kReceiptFieldList[] = {
    {"CarName"},
    {"CFDen"},
    {"CFTmp"},
    {"CFVKg"},
    {"CFVol"},
    {"Delta"},
    {"Den"},
    {"DenF"},
    {"Gsm"},
    {"iCFVKg"},
    {"iCFVol"},
    {"iMass"},
    {"iMassF"},
    {"iVol"},
    {"iVolF"},
    {"Mass"},
    {"MassF"},
    {"NDoc"},
    {"PrD"},
    {"PrDT"},
    {"PrName"},
    {"PrT"},
    {"S", TFieldIn::Template},
    {"SiloName", TFieldIn::Form},
    {"T"},
    {"Vol"},
    {"VolF"},
};

inline constexpr TReportFields kReceiptSectionFields{.Title = "Shift report: fuel receipts",
                                                     .Form = "Smena4.FRM",
                                                     .Template = "Расшифровка поступления топлива.html"_cp,
                                                     .Fields = kReceiptFieldList};
inline constexpr TReportFields kPumpOutSectionFields{.Title = "Shift report: pump-outs",
                                                     .Form = "Smena4.FRM",
                                                     .Template = "Расшифровка откачки топлива.html"_cp,
                                                     .Fields = kReceiptFieldList};

}  // namespace dz
