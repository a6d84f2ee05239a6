#include "util/SafeIniFiles.h"

#include <map>

#include "platform/NamedMutex.h"
#include "platform/Process.h"
#include "platform/ProfileFile.h"
#include "platform/SystemError.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

constexpr std::string_view kEncodedLineBreak = "<@\\n@>";
constexpr std::string_view kCountSuffix = "__$Count";
constexpr std::string_view kHashSuffix = "__$Hash";
constexpr std::string_view kLineSuffix = "__$Line";
constexpr int kWriteRetryMs = 20;
constexpr int kWriteRetryLimitMs = 1000;

TFormatSettings FixedSettings() {
  TFormatSettings settings = RussianFormatSettings();
  settings.ShortDateFormat = "dd.mm.yyyy";
  settings.LongTimeFormat = "hh:nn:ss.zzzz";
  settings.DateSeparator = '.';
  settings.TimeSeparator = ':';
  settings.DecimalSeparator = '.';
  return settings;
}

std::string EncodeLineBreaks(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    if (c == '\n') {
      out += kEncodedLineBreak;
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

std::string DecodeLineBreaks(std::string_view text) { return ReplaceAll(text, kEncodedLineBreak, "\r\n"); }

// Cuts the encoded text into chunks, moving a cut that would fall inside "<@\n@>" to its start.
std::vector<std::string> SplitChunks(const std::string& encoded, bool singleLine) {
  if (singleLine || encoded.size() <= TSafeIniFile::kChunkSize) return {encoded};
  std::vector<std::string> chunks;
  std::size_t pos = 0;
  while (pos < encoded.size()) {
    std::size_t end = std::min(pos + TSafeIniFile::kChunkSize, encoded.size());
    if (end < encoded.size()) {
      const std::size_t from = end - (kEncodedLineBreak.size() - 1);
      for (std::size_t s = from; s < end; ++s) {
        if (encoded.compare(s, kEncodedLineBreak.size(), kEncodedLineBreak) == 0) {
          end = s;
          break;
        }
      }
    }
    chunks.push_back(encoded.substr(pos, end - pos));
    pos = end;
  }
  return chunks;
}

bool Strippable(char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"'; }

// The chunk as written: quoted when the profile functions would strip its ends.
std::string Quote(const std::string& chunk) {
  if (chunk.empty()) return chunk;
  const bool singleQuoted = chunk.size() >= 2 && chunk.front() == '\'' && chunk.back() == '\'';
  if (Strippable(chunk.front()) || Strippable(chunk.back()) || singleQuoted) return "\"" + chunk + "\"";
  return chunk;
}

std::string Key(std::string_view ident, std::string_view suffix) { return std::string(ident) + std::string(suffix); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The entries of a section whose keys begin with `ident` (Ident itself and its continuation
// keys), by upper-case key; the first occurrence wins, as the profile functions read.
std::map<std::string, std::string> SectionMap(std::string_view section, std::string_view ident,
                                              const std::string& fileName) {
  std::map<std::string, std::string> entries;
  for (auto& [key, value] : GetPrivateProfileSection(section, fileName, ident))
    entries.emplace(AnsiUpperCase(key), std::move(value));
  return entries;
}

// The number of chunks recorded for `ident` (0 when none or unreadable).
int StoredCount(const std::map<std::string, std::string>& entries, std::string_view ident) {
  const auto found = entries.find(AnsiUpperCase(Key(ident, kCountSuffix)));
  return found == entries.end() ? 0 : StrToIntDef(found->second, 0);
}

}  // namespace

// Runs `body` holding the mutex; failures come out as "TSafeIniFile.<operation> -> <message>".
template <typename Body>
auto TSafeIniFile::Locked(const char* operation, Body body) {
  NamedMutexLock lock(mutex_.get());
  try {
    return body();
  } catch (const std::exception& error) {
    WrapException(std::string("TSafeIniFile.") + operation, error, false);
  }
}

std::uint32_t TSafeIniFile::CheckValue(std::string_view text) {
  std::uint32_t h = 0;
  for (const char c : text) {
    h += static_cast<unsigned char>(c);
    h -= (h << 13) | (h >> 19);
  }
  return h;
}

std::string TSafeIniFile::MutexNameOf(std::string_view fileName) {
  std::string name = ReplaceAll(AnsiLowerCase(fileName), "\\\\", "\\");
  for (char& c : name) {
    if (std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos) c = '_';
  }
  return "Global\\ini file lock mutex" + name;
}

TSafeIniFile::TSafeIniFile(std::string_view fileName) : TIniFile(std::string(fileName)), settings_(FixedSettings()) {
  const std::string name = MutexNameOf(fileName);
  int error = 0;
  std::string failure;
  mutex_ = NamedMutex::Open(name, error, &failure);
  if (!mutex_) mutex_ = NamedMutex::Open(std::string_view(name).substr(7), error, &failure);  // without "Global\"
  if (!mutex_) throw EOSError("Cannot create the mutex of the INI file \"" + std::string(fileName) + "\": " + failure);
}

TSafeIniFile::~TSafeIniFile() {
  try {
    mutex_->Wait();
    mutex_->Release();
  } catch (...) {
    // The system lock failed; nothing is left to protect.
  }
}

void TSafeIniFile::CheckSection(std::string_view section) const {
  if (section.empty()) throw EIniFileException("Не указано название секции. Имя файла: "_cp.data() + FileName());
}

void TSafeIniFile::CheckIdent(std::string_view ident) const {
  if (ident.empty()) throw EIniFileException("Не указано название переменной. Имя файла: "_cp.data() + FileName());
}

// ---- strings --------------------------------------------------------------------------------

std::string TSafeIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view defaultValue) {
  CheckSection(section);
  CheckIdent(ident);
  return Locked("ReadString", [&] {
    const std::map<std::string, std::string> entries = SectionMap(section, ident, FileName());
    const auto first = entries.find(AnsiUpperCase(ident));
    if (first == entries.end()) return std::string(defaultValue);
    std::string value = first->second;
    const int count = singleLine_ ? 0 : StoredCount(entries, ident);
    if (count > 1) {
      const auto hash = entries.find(AnsiUpperCase(Key(ident, kHashSuffix)));
      int stored = 0;
      if (hash != entries.end() && TryStrToInt(hash->second, stored) &&
          stored == static_cast<std::int32_t>(CheckValue(value))) {
        // Bounded by the keys present: a missing chunk ends the value.
        for (int n = 2; n <= count; ++n) {
          const auto line = entries.find(AnsiUpperCase(Key(ident, kLineSuffix) + std::to_string(n)));
          if (line == entries.end()) break;
          value += line->second;
        }
      }
    }
    return DecodeLineBreaks(value);
  });
}

void TSafeIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
  CheckSection(section);
  CheckIdent(ident);
  const std::vector<std::string> chunks = SplitChunks(EncodeLineBreaks(value), singleLine_);
  Locked("WriteString", [&] {
    if (!singleLine_) DeleteContinuationKeys(section, ident);
    WriteKey(section, std::string(ident), Quote(chunks[0]));
    if (!singleLine_ && chunks.size() >= 2) {
      WriteKey(section, Key(ident, kCountSuffix), std::to_string(chunks.size()));
      WriteKey(section, Key(ident, kHashSuffix), std::to_string(static_cast<std::int32_t>(CheckValue(chunks[0]))));
      for (std::size_t n = 2; n <= chunks.size(); ++n)
        WriteKey(section, Key(ident, kLineSuffix) + std::to_string(n), Quote(chunks[n - 1]));
    }
    if (flushAfterWrite_ && !WritePrivateProfileString(std::nullopt, std::nullopt, std::nullopt, FileName())) {
      throw EIniFileException("Не удалось записать изменения в файл "_cp.data() + FileName());
    }
  });
}

void TSafeIniFile::WriteKey(std::string_view section, const std::string& key, std::optional<std::string_view> value) {
  const std::int64_t started = MonotonicMs();
  for (;;) {
    try {
      if (value) {
        TIniFile::WriteString(section, key, *value);
      } else if (!WritePrivateProfileString(section, key, std::nullopt, FileName())) {
        // A continuation key left behind could be read back with a new first chunk.
        throw EIniFileException("Unable to write to " + FileName());
      }
      return;
    } catch (const Exception& error) {
      const int code = GetLastError();
      const bool final = code == kErrorPathNotFound || code == kErrorInvalidParameter || code == kErrorBufferOverflow ||
                         code == kErrorDiskFull || code == kErrorInvalidName;
      if (final || MonotonicMs() - started >= kWriteRetryLimitMs) {
        error.RaiseWithMessage(SysErrorMessage(code) + " -> " + error.Message());
      }
    }
    SleepMs(kWriteRetryMs);
  }
}

// Deletes Ident's "__$Count" and "__$Hash" keys and its "__$Line<n>" keys up to the stored
// count, leaving Ident itself; each with the retry rule of WriteKey.
void TSafeIniFile::DeleteContinuationKeys(std::string_view section, std::string_view ident) {
  // The old keys must be known: a file held by another program is waited for as a write is.
  std::map<std::string, std::string> entries;
  const std::int64_t started = MonotonicMs();
  for (;;) {
    entries = SectionMap(section, ident, FileName());
    if (GetLastError() != kErrorSharingViolation) break;
    if (MonotonicMs() - started >= kWriteRetryLimitMs) {
      throw EIniFileException(SysErrorMessage(kErrorSharingViolation) + " -> Unable to write to " + FileName());
    }
    SleepMs(kWriteRetryMs);
  }
  const int count = StoredCount(entries, ident);
  std::vector<std::string> keys = {Key(ident, kCountSuffix), Key(ident, kHashSuffix)};
  const std::string linePrefix = AnsiUpperCase(Key(ident, kLineSuffix));
  for (const auto& entry : entries) {
    // Only the keys present are visited, however large the stored count.
    if (entry.first.size() <= linePrefix.size() || entry.first.compare(0, linePrefix.size(), linePrefix) != 0) continue;
    int n = 0;
    if (TryStrToInt(std::string_view(entry.first).substr(linePrefix.size()), n) && n >= 2 && n <= count)
      keys.push_back(entry.first);
  }
  for (const std::string& key : keys) {
    if (entries.count(AnsiUpperCase(key)) != 0) WriteKey(section, key, std::nullopt);
  }
}

void TSafeIniFile::ReadQuotedString(std::string_view section, std::string_view ident, std::string& value, char quote,
                                    std::string_view defaultValue) {
  CheckSection(section);
  CheckIdent(ident);
  Locked("ReadQuotedString", [&] {
    value = ReadString(section, ident, defaultValue);
    const char q = quote == '\0' ? '"' : quote;
    if (value.size() >= 2 && value.front() == q && value.back() == q) value = value.substr(1, value.size() - 2);
  });
}

void TSafeIniFile::ReadHexString(std::string_view section, std::string_view ident, std::string& value,
                                 std::string_view defaultValue) {
  CheckSection(section);
  CheckIdent(ident);
  Locked("ReadHexString", [&] {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char c : defaultValue) {
      hex += kDigits[static_cast<unsigned char>(c) >> 4];
      hex += kDigits[static_cast<unsigned char>(c) & 15];
    }
    const std::string text = ReadString(section, ident, hex);
    value.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
      const int high = HexDigit(text[i]);
      const int low = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
      value += high < 0 || low < 0 ? '?' : static_cast<char>(high * 16 + low);
    }
  });
}

// ---- typed values ---------------------------------------------------------------------------

TDateTime TSafeIniFile::ReadDate(std::string_view section, std::string_view ident, TDateTime defaultValue) {
  CheckSection(section);
  CheckIdent(ident);
  return Locked("ReadDate", [&] {
    return ReadConverted(section, ident, defaultValue, [&](const std::string& t) { return StrToDate(t, settings_); });
  });
}

TDateTime TSafeIniFile::ReadDateTime(std::string_view section, std::string_view ident, TDateTime defaultValue) {
  CheckSection(section);
  CheckIdent(ident);
  return Locked("ReadDateTime", [&] {
    return ReadConverted(section, ident, defaultValue,
                         [&](const std::string& t) { return StrToDateTime(t, settings_); });
  });
}

double TSafeIniFile::ReadFloat(std::string_view section, std::string_view ident, double defaultValue) {
  CheckSection(section);
  CheckIdent(ident);
  return Locked("ReadFloat", [&] {
    return ReadConverted(section, ident, defaultValue,
                         [&](const std::string& t) { return static_cast<double>(StrToFloat(t, settings_)); });
  });
}

TDateTime TSafeIniFile::ReadTime(std::string_view section, std::string_view ident, TDateTime defaultValue) {
  CheckSection(section);
  CheckIdent(ident);
  return Locked("ReadTime", [&] {
    return ReadConverted(section, ident, defaultValue, [&](const std::string& t) { return StrToTime(t, settings_); });
  });
}

void TSafeIniFile::WriteDate(std::string_view section, std::string_view ident, TDateTime value) {
  CheckSection(section);
  CheckIdent(ident);
  Locked("WriteDate", [&] { WriteString(section, ident, DateToStr(value, settings_)); });
}

void TSafeIniFile::WriteDateTime(std::string_view section, std::string_view ident, TDateTime value) {
  CheckSection(section);
  CheckIdent(ident);
  Locked("WriteDateTime", [&] { WriteString(section, ident, DateTimeToStr(value, settings_)); });
}

void TSafeIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
  CheckSection(section);
  CheckIdent(ident);
  Locked("WriteFloat", [&] { WriteString(section, ident, FloatToStr(value, settings_)); });
}

void TSafeIniFile::WriteTime(std::string_view section, std::string_view ident, TDateTime value) {
  CheckSection(section);
  CheckIdent(ident);
  Locked("WriteTime", [&] { WriteString(section, ident, TimeToStr(value, settings_)); });
}

// ---- sections -------------------------------------------------------------------------------

std::vector<std::string> TSafeIniFile::ReadSection(std::string_view section) {
  CheckSection(section);
  return Locked("ReadSection", [&] { return TIniFile::ReadSection(section); });
}

std::vector<std::string> TSafeIniFile::ReadSections() {
  return Locked("ReadSections", [&] { return TIniFile::ReadSections(); });
}

std::vector<std::string> TSafeIniFile::ReadSectionValues(std::string_view section) {
  CheckSection(section);
  return Locked("ReadSectionValues", [&] { return TIniFile::ReadSectionValues(section); });
}

void TSafeIniFile::EraseSection(std::string_view section) {
  CheckSection(section);
  Locked("EraseSection", [&] { TIniFile::EraseSection(section); });
}

void TSafeIniFile::DeleteKey(std::string_view section, std::string_view ident) {
  CheckSection(section);
  CheckIdent(ident);
  Locked("DeleteKey", [&] {
    if (!singleLine_) DeleteContinuationKeys(section, ident);
    TIniFile::DeleteKey(section, ident);
  });
}

void TSafeIniFile::UpdateFile() {
  Locked("UpdateFile", [&] { TIniFile::UpdateFile(); });
}

}  // namespace dz
