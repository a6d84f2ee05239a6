// TSafeIniFile: an INI file that any number of processes and threads may read and write at
// once, and that keeps values the profile functions cannot hold on their own.
//
// Every operation holds a named mutex derived from the file name (re-entrant, so the typed
// operations that call ReadString/WriteString nest). A value is stored as:
//   - each LF as the six characters "<@\n@>", CR dropped (read back as CR LF);
//   - cut into chunks of at most 65,532 characters, never inside an encoded line break;
//   - each chunk between double quotes when it begins or ends with a blank, a control
//     character or a double quote (or begins and ends with a single quote), which the profile
//     functions would strip;
//   - the first chunk under Ident; with two or more chunks Ident + "__$Count" (the number of
//     chunks), Ident + "__$Hash" (CheckValue of the first chunk, signed decimal) and the others
//     under Ident + "__$Line2" ... Ident + "__$Line<N>". A first chunk whose check value no
//     longer matches (rewritten by a program that knows nothing of chunks) is read alone.
// Dates, times and numbers are written and read with fixed settings: "dd.mm.yyyy",
// "hh:nn:ss.zzzz", decimal separator ".", whatever the user's locale.
// Errors: an empty section name raises EIniFileException "Не указано название секции. Имя
// файла: <file>", an empty key "Не указано название переменной. Имя файла: <file>"; any other
// failure inside an operation is raised again, of the same class, as
// "TSafeIniFile.<operation> -> <message>".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IniFile.h"
#include "runtime/FormatSettings.h"

namespace dz {

class NamedMutex;

class TSafeIniFile : public TIniFile {
 public:
  static constexpr std::size_t kChunkSize = 65532;

  // Opens the file's mutex ("Global\" name, then the name without it). Throws EOSError with
  // the system's text when neither can be made.
  explicit TSafeIniFile(std::string_view fileName);
  // Waits for the mutex, so an operation of another thread on this object ends first.
  ~TSafeIniFile() override;

  // After each WriteString, flush the file (fails with "Не удалось записать изменения в файл %s").
  void SetFlushAfterWrite(bool value) { flushAfterWrite_ = value; }
  // Store every value under Ident alone, without continuation keys (line breaks are still
  // encoded, as a raw line break would break the file).
  void SetSingleLine(bool value) { singleLine_ = value; }

  std::string ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) override;
  // Writes each key with the retry rule: a failure is raised at once for the system errors
  // 3, 87, 111, 112 and 123, or after a second of retries every 20 ms, as
  // "<system text> -> <failure>".
  void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;

  TDateTime ReadDate(std::string_view section, std::string_view ident, TDateTime defaultValue) override;
  TDateTime ReadDateTime(std::string_view section, std::string_view ident, TDateTime defaultValue) override;
  double ReadFloat(std::string_view section, std::string_view ident, double defaultValue) override;
  TDateTime ReadTime(std::string_view section, std::string_view ident, TDateTime defaultValue) override;
  void WriteDate(std::string_view section, std::string_view ident, TDateTime value) override;
  void WriteDateTime(std::string_view section, std::string_view ident, TDateTime value) override;
  void WriteFloat(std::string_view section, std::string_view ident, double value) override;
  void WriteTime(std::string_view section, std::string_view ident, TDateTime value) override;

  std::vector<std::string> ReadSection(std::string_view section) override;
  std::vector<std::string> ReadSections() override;
  std::vector<std::string> ReadSectionValues(std::string_view section) override;
  void EraseSection(std::string_view section) override;
  // Deletes Ident and its continuation keys.
  void DeleteKey(std::string_view section, std::string_view ident) override;
  void UpdateFile() override;

  // ReadString; a value that begins and ends with `quote` (0: the double quote) loses those two.
  void ReadQuotedString(std::string_view section, std::string_view ident, std::string& value, char quote,
                        std::string_view defaultValue);
  // ReadString of hexadecimal text (default passed hex-encoded), decoded two digits per byte;
  // a pair (or a last lone digit) that is not hexadecimal gives "?".
  void ReadHexString(std::string_view section, std::string_view ident, std::string& value,
                     std::string_view defaultValue);

  // The check value of a text: h += byte; h -= rotl(h, 13) per byte, modulo 2^32.
  static std::uint32_t CheckValue(std::string_view text);
  // "Global\ini file lock mutex" + the file name in lower case, "\\" made "\", and
  // " * / : < > ? \ | made "_".
  static std::string MutexNameOf(std::string_view fileName);

 private:
  void CheckSection(std::string_view section) const;
  void CheckIdent(std::string_view ident) const;
  // Writes (or, without a value, deletes) one key with the retry rule of WriteString.
  void WriteKey(std::string_view section, const std::string& key, std::optional<std::string_view> value);
  void DeleteContinuationKeys(std::string_view section, std::string_view ident);
  template <typename Body>
  auto Locked(const char* operation, Body body);

  std::unique_ptr<NamedMutex> mutex_;
  bool flushAfterWrite_ = false;
  bool singleLine_ = false;
  TFormatSettings settings_;
};

}  // namespace dz
