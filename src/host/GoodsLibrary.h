// The goods report library of the station ("Dovavoz.dll"), which the host loads beside this one.
#pragma once

#include <string>

namespace dz {

// Hands the goods database path to the goods report library's SetReportsAlias when the host
// has the library loaded already; nothing otherwise (the library is never loaded here).
void SetReportsAlias(const std::string& goodsPath);

}  // namespace dz
