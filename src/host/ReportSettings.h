// The settings every report shares: the number settings read from cnf.ini before each report,
// and the common header fields (station and organisation requisites, responsible persons,
// the present moment, the cash register) that reports put into both template engines.
#pragma once

#include <cstdint>
#include <string>

namespace dz {

class TRepGen;
class THTML_Jet;

// Number settings as the last ReadReportSettings left them (2, 2, 2, 2, 0 before the first).
extern int DecL;                // litre decimals
extern int DecKg;               // kilogram decimals
extern int DecL2;               // second litre decimals
extern int DecKg2;              // second kilogram decimals
extern std::uint8_t RepSmType;  // sum calculation mode

// The path of cnf.ini: the Windows directory + "\cnf.INI".
std::string GetCnfIniPath();

// Reloads the number settings from cnf.ini ([Reports] DecL, DecKg, DecL2, DecKg2 with host
// parameter 9 as their default, DecimalSeparator, ThousandSeparator, AliasAZS; [Misc] RepSmType)
// and puts the separators into RepFormatSettings() and the station database directory into the
// database layer. Host and INI failures propagate.
void ReadReportSettings();

// Sets the common header fields into each engine that is given (either may be null); with
// KKMIndex >= 0 also the fields of that cash register. Every host failure propagates.
void SetCommonFields(TRepGen* TextGen, THTML_Jet* HtmlGen, int KKMIndex);

}  // namespace dz
