// The INI file classes of the Delphi runtime: TCustomIniFile, whose typed reads and writes pass
// through ReadString and WriteString, and TIniFile, which works through the profile functions
// (ProfileFile.h). Sections and keys are matched without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"

namespace dz {

class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
  virtual ~TCustomIniFile() = default;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const std::string& FileName() const { return fileName_; }

  virtual std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) = 0;
  // Throws EIniFileException "Unable to write to <file>" when the value cannot be written.
  virtual void WriteString(std::string_view section, std::string_view ident, std::string_view value) = 0;

  // Decimal (or "0x"/"$" hexadecimal) text; Default when absent or not a number.
  virtual int ReadInteger(std::string_view section, std::string_view ident, int defaultValue);
  virtual void WriteInteger(std::string_view section, std::string_view ident, int value);
  // ReadInteger(..., 0 or 1) != 0; written as "1" or "0".
  virtual bool ReadBool(std::string_view section, std::string_view ident, bool defaultValue);
  virtual void WriteBool(std::string_view section, std::string_view ident, bool value);

  // Texts in the system format settings; an empty or unreadable text gives Default. Errors other
  // than conversion errors pass through.
  virtual TDateTime ReadDate(std::string_view section, std::string_view ident, TDateTime defaultValue);
  virtual TDateTime ReadDateTime(std::string_view section, std::string_view ident, TDateTime defaultValue);
  virtual double ReadFloat(std::string_view section, std::string_view ident, double defaultValue);
  virtual TDateTime ReadTime(std::string_view section, std::string_view ident, TDateTime defaultValue);
  virtual void WriteDate(std::string_view section, std::string_view ident, TDateTime value);
  virtual void WriteDateTime(std::string_view section, std::string_view ident, TDateTime value);
  virtual void WriteFloat(std::string_view section, std::string_view ident, double value);
  virtual void WriteTime(std::string_view section, std::string_view ident, TDateTime value);

  // The keys of a section, in file order.
  virtual std::vector<std::string> ReadSection(std::string_view section) = 0;
  virtual std::vector<std::string> ReadSections() = 0;
  // "key=value" for each key of ReadSection, values from ReadString.
  virtual std::vector<std::string> ReadSectionValues(std::string_view section);
  // Throws EIniFileException "Unable to write to <file>" on failure.
  virtual void EraseSection(std::string_view section) = 0;
  virtual void DeleteKey(std::string_view section, std::string_view ident) = 0;
  virtual void UpdateFile() = 0;

  bool SectionExists(std::string_view section);
  virtual bool ValueExists(std::string_view section, std::string_view ident);

 protected:
  // ReadString's text converted by `convert`; `defaultValue` for an empty text or one that
  // `convert` rejects with EConvertError.
  template <typename T, typename Convert>
  T ReadConverted(std::string_view section, std::string_view ident, T defaultValue, Convert convert) {
    const std::string text = ReadString(section, ident, "");
    if (text.empty()) return defaultValue;
    try {
      return convert(text);
    } catch (const EConvertError&) {
      return defaultValue;
    }
  }

 private:
  std::string fileName_;
};

class TIniFile : public TCustomIniFile {
 public:
  using TCustomIniFile::TCustomIniFile;

  std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) override;
  void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
  std::vector<std::string> ReadSection(std::string_view section) override;
  std::vector<std::string> ReadSections() override;
  void EraseSection(std::string_view section) override;
  void DeleteKey(std::string_view section, std::string_view ident) override;
  void UpdateFile() override;
};

}  // namespace dz
