// Where an office that runs several stations keeps its database: the station list (each
// station with the directory of its own database) and the discount card sales.
#pragma once

namespace dz {

inline constexpr const char* kOfficeDirectory = "C:\\ZORI\\OfficeDB\\";
inline constexpr const char* kOfficeStationTable = "C:\\ZORI\\OfficeDB\\Office.DB";

}  // namespace dz
