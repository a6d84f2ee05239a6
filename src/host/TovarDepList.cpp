#include "host/TovarDepList.h"

#include <algorithm>
#include <string_view>

#include "host/HostParams.h"
#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"
#include "util/LibraryLog.h"
#include "util/SafeIniFiles.h"

namespace dz {
namespace {

constexpr std::string_view kStationDatabaseName = "БД АЗС"_cp;
constexpr std::string_view kGeneralDatabaseLine = "Общий учёт=C:\\ZORI\\GENERALDB"_cp;

std::string_view NameOf(std::string_view line) { return line.substr(0, std::min(line.find('='), line.size())); }

std::string_view ValueOf(std::string_view line) {
  const std::size_t equals = line.find('=');
  return equals == std::string_view::npos ? std::string_view() : line.substr(equals + 1);
}

void ReadTradeOfficeList(std::vector<std::string>& list) {
  const std::string station(Trim(ReadHostParam(hpAZSName).AsString()));
  if (station.empty()) return;
  {
    TSafeIniFile ini(kTradeOfficeDepartmentsFile);
    list = ini.ReadSectionValues(station);
  }
  const auto stationDatabase = std::find_if(list.begin(), list.end(), [](const std::string& line) {
    return AnsiSameText(NameOf(line), kStationDatabaseName);
  });
  if (stationDatabase != list.end()) list.erase(stationDatabase);
  for (std::string& line : list) {
    const std::size_t tab = line.rfind('\t');
    if (tab != std::string::npos) line.resize(tab);
  }
}

void ReadDepartmentsFile(std::vector<std::string>& list) {
  const std::string content = ReadFileBytes(kDepartmentsFile);
  for (const std::string_view line : SplitLines(content)) list.emplace_back(line);
}

bool IsUsable(const std::string& line) {
  return line.find("###") == std::string::npos && DirectoryExists(ValueOf(line));
}

// The most lines of the departments file whose dropping is logged one by one; a file of
// garbage must not flood the log.
constexpr std::size_t kMostDroppedLogged = 5;

// A line of the departments file that names no department is left out, and said so: a blank
// line and a line marked "###" are left out by intent.
void LogDroppedLines(const std::vector<std::string>& lines) {
  std::size_t dropped = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (Trim(line).empty() || line.find("###") != std::string::npos || IsUsable(line)) continue;
    if (++dropped > kMostDroppedLogged) continue;
    const std::string why =
        line.find('=') == std::string::npos ? "holds no \"name=directory\"" : "names no existing directory";
    std::string shown = line.substr(0, 80);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < ' '; }, '?');
    LogLibraryMessage("\"" + std::string(kDepartmentsFile) + "\", line " + std::to_string(i + 1) + " \"" + shown +
                          "\" " + why + "; the line is left out",
                      2);
  }
  if (dropped > kMostDroppedLogged)
    LogLibraryMessage("\"" + std::string(kDepartmentsFile) + "\": " + std::to_string(dropped) +
                          " lines name no department in all; the file may be damaged",
                      2);
}

}  // namespace

void FillTovarDepList(std::vector<std::string>& List, bool TradeOffice) {
  try {
    List.clear();
    if (TradeOffice)
      ReadTradeOfficeList(List);
    else if (FileExists(kDepartmentsFile)) {
      ReadDepartmentsFile(List);
      LogDroppedLines(List);
    } else if (PathEntryExists(kDepartmentsFile))
      throw EFOpenError("\"" + std::string(kDepartmentsFile) + "\" is not a regular file; no department is read");

    for (std::size_t i = List.size(); i-- > 0;)
      if (!IsUsable(List[i])) List.erase(List.begin() + static_cast<std::ptrdiff_t>(i));
    for (std::string& line : List)
      if (!line.empty() && (line.back() == '\\' || line.back() == '/')) line.pop_back();
    const auto general = std::find_if(List.begin(), List.end(),
                                      [](const std::string& line) { return AnsiSameText(line, kGeneralDatabaseLine); });
    if (general != List.end()) List.erase(general);
  } catch (const std::exception& e) {
    LogLibraryMessage("FillTovarDepList -> " + ExceptionMessage(e), 2);
  }
}

}  // namespace dz
