// What the fuel receipt and pump-out journals set (text only).
#pragma once

#include "reports/ReportFields.h"

namespace dz {

// Form fields only and none numbered, since the journal rewrites the same line fields for each
// block of columns. The list holds both the header fields (shift, operators, times, Postuplen) and
// the block line fields.
inline constexpr TFieldDecl kJournalFieldList[] = {
    {"BegTim", TFieldIn::Form},    {"BegTime", TFieldIn::Form},   {"CarMsL", TFieldIn::Form},
    {"CarMsT", TFieldIn::Form},    {"CFDen", TFieldIn::Form},     {"CFTmp", TFieldIn::Form},
    {"CFVKg", TFieldIn::Form},     {"CFVol", TFieldIn::Form},     {"Delta", TFieldIn::Form},
    {"DeltaM", TFieldIn::Form},    {"DeltaP", TFieldIn::Form},    {"Dopusk", TFieldIn::Form},
    {"Empthy", TFieldIn::Form},    {"EndTim", TFieldIn::Form},    {"EndTime", TFieldIn::Form},
    {"Fact1", TFieldIn::Form},     {"FIO", TFieldIn::Form},       {"GSMNam", TFieldIn::Form},
    {"Itogo", TFieldIn::Form},     {"Line", TFieldIn::Form},      {"LvlAft", TFieldIn::Form},
    {"LvlBef", TFieldIn::Form},    {"Number", TFieldIn::Form},    {"Operator", TFieldIn::Form},
    {"Operator2", TFieldIn::Form}, {"Operator3", TFieldIn::Form}, {"Postuplen", TFieldIn::Form},
    {"SmNum", TFieldIn::Form},     {"Temper", TFieldIn::Form},    {"UdVes", TFieldIn::Form},
    {"Ves", TFieldIn::Form},
};

// No template is given, which matches the journal's text-only rendering.
inline constexpr TReportFields kSmenaPrxFields{
    .Title = "Fuel receipt journal of a shift range", .Form = "SmenaPrx.Frm", .Fields = kJournalFieldList};
// Shares the field list with the receipt journal; only the title and form file differ.
inline constexpr TReportFields kSmenaRsxFields{
    .Title = "Pump-out journal of a shift range", .Form = "SmenaRsx.Frm", .Fields = kJournalFieldList};

}  // namespace dz
