#include "platform/IniFile.h"

#include "platform/ProfileFile.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

[[noreturn]] void RaiseWriteError(const std::string& fileName) {
  throw EIniFileException("Unable to write to " + fileName);
}

}  // namespace

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int defaultValue) {
  std::string text = ReadString(section, ident, "");
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.replace(0, 2, "$");
  return StrToIntDef(text, defaultValue);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
  WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool defaultValue) {
  return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
  WriteString(section, ident, value ? "1" : "0");
}

TDateTime TCustomIniFile::ReadDate(std::string_view section, std::string_view ident, TDateTime defaultValue) {
  return ReadConverted(section, ident, defaultValue, [](const std::string& t) { return StrToDate(t); });
}

TDateTime TCustomIniFile::ReadDateTime(std::string_view section, std::string_view ident, TDateTime defaultValue) {
  return ReadConverted(section, ident, defaultValue, [](const std::string& t) { return StrToDateTime(t); });
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double defaultValue) {
  return ReadConverted(section, ident, defaultValue,
                       [](const std::string& t) { return static_cast<double>(StrToFloat(t)); });
}

TDateTime TCustomIniFile::ReadTime(std::string_view section, std::string_view ident, TDateTime defaultValue) {
  return ReadConverted(section, ident, defaultValue, [](const std::string& t) { return StrToTime(t); });
}

void TCustomIniFile::WriteDate(std::string_view section, std::string_view ident, TDateTime value) {
  WriteString(section, ident, DateToStr(value));
}

void TCustomIniFile::WriteDateTime(std::string_view section, std::string_view ident, TDateTime value) {
  WriteString(section, ident, DateTimeToStr(value));
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  WriteString(section, ident, FloatToStr(value));
}

void TCustomIniFile::WriteTime(std::string_view section, std::string_view ident, TDateTime value) {
  WriteString(section, ident, TimeToStr(value));
}

std::vector<std::string> TCustomIniFile::ReadSectionValues(std::string_view section) {
  std::vector<std::string> values;
  for (const std::string& key : ReadSection(section)) values.push_back(key + "=" + ReadString(section, key, ""));
  return values;
}

bool TCustomIniFile::SectionExists(std::string_view section) { return !ReadSection(section).empty(); }

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view ident) {
  for (const std::string& key : ReadSection(section)) {
    if (AnsiSameText(key, ident)) return true;
  }
  return false;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) {
  return GetPrivateProfileString(section, ident, defaultValue, FileName());
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  if (!WritePrivateProfileString(section, ident, value, FileName())) RaiseWriteError(FileName());
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) {
  return GetPrivateProfileSectionKeys(section, FileName());
}

std::vector<std::string> TIniFile::ReadSections() { return GetPrivateProfileSectionNames(FileName()); }

void TIniFile::EraseSection(std::string_view section) {
  if (!WritePrivateProfileString(section, std::nullopt, std::nullopt, FileName())) RaiseWriteError(FileName());
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  WritePrivateProfileString(section, ident, std::nullopt, FileName());
}

void TIniFile::UpdateFile() { WritePrivateProfileString(std::nullopt, std::nullopt, std::nullopt, FileName()); }

}  // namespace dz
