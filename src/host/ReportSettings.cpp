#include "host/ReportSettings.h"

#include <array>
#include <string_view>

#include "db/Database.h"
#include "host/CommonFields.h"
#include "host/HostParams.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "templates/HTMLEscape.h"
#include "templates/HTMLJet.h"
#include "templates/RepFormatSettings.h"
#include "templates/RepGen.h"
#include "util/LibraryLog.h"
#include "util/SafeIniFiles.h"

namespace dz {

int DecL = 2;
int DecKg = 2;
int DecL2 = 2;
int DecKg2 = 2;
std::uint8_t RepSmType = 0;

namespace {

constexpr std::uint8_t kWarning = 4;
// More than any settings file holds: enough to learn that the file can be read.
constexpr std::size_t kMostSettingsBytes = 1 << 20;

// The text of a header field, read afresh from the host.
std::string CommonFieldText(const CommonField& field) {
  if (field.param >= 0) return ReadHostParam(field.param).AsString();
  // The variant sum of the two answers and "/", as text.
  const Variant inn = ReadHostParam(hpINN);
  const Variant kpp = ReadHostParam(hpKPP);
  return (inn + Variant("/") + kpp).AsString();
}

// A one-character setting; anything else gives `fallback`.
char SeparatorSetting(TSafeIniFile& ini, std::string_view key, char fallback) {
  const std::string value = ini.ReadString("Reports", key, std::string(1, fallback));
  return value.size() == 1 ? value[0] : fallback;
}

// A settings file that stands there but cannot be read gives every setting its default, and
// the reports then differ from what the station set: the log says which file and why.
void LogUnreadableSettings(const std::string& path) {
  if (!PathEntryExists(path)) return;
  try {
    if (!FileExists(path)) throw EFOpenError("\"" + path + "\" is not a regular file");
    ReadFileBytes(path, kMostSettingsBytes);
  } catch (const std::exception& e) {
    LogLibraryMessage("The settings of \"" + path + "\" cannot be read, the defaults apply: " + ExceptionMessage(e),
                      kWarning);
  }
}

}  // namespace

std::string GetCnfIniPath() { return GetWindowsDirectory() + "\\cnf.INI"; }

void ReadReportSettings() {
  LogUnreadableSettings(GetCnfIniPath());
  TSafeIniFile ini(GetCnfIniPath());
  DecL = ini.ReadInteger("Reports", "DecL", 2);
  DecKg = ini.ReadInteger("Reports", "DecKg", 2);
  DecL2 = ini.ReadInteger("Reports", "DecL2", ReadHostParam(hpDecimals2).AsInteger());
  DecKg2 = ini.ReadInteger("Reports", "DecKg2", ReadHostParam(hpDecimals2).AsInteger());
  RepSmType = static_cast<std::uint8_t>(ini.ReadInteger("Misc", "RepSmType", 0));
  SetStationDatabaseSetting(ini.ReadString("Reports", "AliasAZS", ""));
  const TFormatSettings& system = SystemFormatSettings();
  RepFormatSettings().DecimalSeparator = SeparatorSetting(ini, "DecimalSeparator", system.DecimalSeparator);
  RepFormatSettings().ThousandSeparator = SeparatorSetting(ini, "ThousandSeparator", system.ThousandSeparator);
}

void SetCommonFields(TRepGen* TextGen, THTML_Jet* HtmlGen, int KKMIndex) {
  if (TextGen != nullptr) {
    for (const CommonField& field : kCommonFields) TextGen->SetParam(field.name, CommonFieldText(field));
    for (const MomentField& field : kMomentFields) TextGen->SetParam(field.name, FormatDateTime(field.format, Now()));
  }
  if (HtmlGen != nullptr) {
    for (const CommonField& field : kCommonFields) HtmlGen->SetParam(field.name, HtmlText(CommonFieldText(field)));
    for (const MomentField& field : kMomentFields) HtmlGen->SetDateParam(field.name, field.format, Now());
  }
  if (KKMIndex < 0) return;
  if (TextGen != nullptr)
    for (const KKMField& field : kKKMFields)
      TextGen->SetParam(field.name, ReadHostParam(field.param, KKMIndex).AsString());
  if (HtmlGen != nullptr)
    for (const KKMField& field : kKKMFields)
      HtmlGen->SetParam(field.name, HtmlText(ReadHostParam(field.param, KKMIndex).AsString()));
}

}  // namespace dz
