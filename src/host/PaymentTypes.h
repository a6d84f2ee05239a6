// Payment kinds: the names and codes of the ways a sale can be paid, as the host knows them.
// Rebuilt from the host before every report; builders only read them.
#pragma once

#include "runtime/Variant.h"

namespace dz {

// Names of the payment kinds, a string array indexed from 0 (Empty when none are known).
extern Variant VidOplNames;
// Rows 0..VidOplCount-1 of [name, code text, class text (code remainder 100), -1 or the
// host's byte value]: an array of 4-element string arrays (Empty when not built).
extern Variant VidOplTable;
// Number of payment kinds; 0 when no names are known.
extern int VidOplCount;

// The built-in names (index = code) used when the host has no names of its own.
inline constexpr int kBuiltInVidOplCount = 13;

// Re-reads the payment kinds from the host. Never throws: a host failure leaves the values
// as far as they were built (names without table, say).
void UpdateVidOpl();

// The first row of `table` whose code (column 1) equals `code`; `fallback` when none does,
// with a short beep when fallback >= 0.
int FindVidOplRow(int code, const Variant& table, int fallback);

}  // namespace dz
