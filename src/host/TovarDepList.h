// The goods departments of the station: name and database directory of each.
#pragma once

#include <string>
#include <vector>

namespace dz {

inline constexpr const char* kTradeOfficeDepartmentsFile = "C:\\ZORI\\TradeOfficeDepartments.ini";
inline constexpr const char* kDepartmentsFile = "C:\\ZORI\\Departments.txt";

// Fills `List` with lines "name=directory": from the trade office list (the section named by
// the trimmed station name, host parameter 13) when `TradeOffice`, otherwise from the
// departments file. Keeps only lines without "###" whose directory exists, without a final
// path delimiter, and never the general accounting database. Logs and swallows every failure;
// `List` then keeps what it held at that moment.
void FillTovarDepList(std::vector<std::string>& List, bool TradeOffice);

}  // namespace dz
