// INI files: the input is an INI file; it is read through the profile functions and through
// TSafeIniFile (sections, keys, values, continuation keys, typed, quoted and hexadecimal
// reads). Then a value from the settings after a NUL byte is written into the file with
// TSafeIniFile and read back: it must come back as it was written (line breaks as CR LF).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/ProfileFile.h"
#include "runtime/Exceptions.h"
#include "util/SafeIniFiles.h"

namespace {

constexpr std::string_view kIniPath = "C:\\WINDOWS\\Fuzz.ini";
constexpr std::size_t kMostSections = 6;
constexpr std::size_t kMostKeys = 8;

void ReadWithProfileFunctions() {
  const std::vector<std::string> sections = dz::GetPrivateProfileSectionNames(kIniPath);
  for (std::size_t s = 0; s < sections.size() && s < kMostSections; ++s) {
    const std::vector<std::string> keys = dz::GetPrivateProfileSectionKeys(sections[s], kIniPath);
    if (!keys.empty()) (void)dz::GetPrivateProfileString(sections[s], keys.back(), " default ", kIniPath);
    (void)dz::GetPrivateProfileSection(sections[s], kIniPath, s % 2 ? "item" : "");
  }
  (void)dz::GetPrivateProfileString("Reports", "DecL", "", kIniPath);
}

void ReadWithSafeIniFile(dz::TSafeIniFile& ini) {
  const std::vector<std::string> sections = ini.ReadSections();
  for (std::size_t s = 0; s < sections.size() && s < kMostSections; ++s) {
    const std::string& section = sections[s];
    if (section.empty()) continue;
    (void)ini.ReadSectionValues(section);
    const std::vector<std::string> keys = ini.ReadSection(section);
    for (std::size_t k = 0; k < keys.size() && k < kMostKeys; ++k) {
      const std::string& key = keys[k];
      if (key.empty()) continue;
      // One typed read a key, in turn: every read opens the file afresh.
      std::string value;
      switch ((s + k) % 8) {
        case 0:
          (void)ini.ReadInteger(section, key, -1);
          break;
        case 1:
          (void)ini.ReadBool(section, key, true);
          break;
        case 2:
          (void)ini.ReadFloat(section, key, 0.5);
          break;
        case 3:
          (void)ini.ReadDate(section, key, 1);
          break;
        case 4:
          (void)ini.ReadDateTime(section, key, 2);
          break;
        case 5:
          (void)ini.ReadTime(section, key, 0.25);
          break;
        case 6:
          ini.ReadQuotedString(section, key, value, '`', "");
          break;
        default:
          ini.ReadHexString(section, key, value, "default");
          break;
      }
    }
  }
}

// What ReadString gives back for a written value: CR dropped, every LF read as CR LF.
std::string AsReadBack(std::string_view written) {
  std::string expected;
  for (const char c : written) {
    if (c == '\r') continue;
    if (c == '\n') expected += '\r';
    expected += c;
  }
  return expected;
}

// Values the stored form cannot carry by design: a NUL byte, the text of an encoded line break,
// and a pair of single quotes around the value, which the profile functions strip.
bool RoundTrips(std::string_view value) {
  if (value.find('\0') != std::string_view::npos) return false;
  if (value.find("<@\\n@>") != std::string_view::npos) return false;
  const std::string_view stored = value;
  return !(stored.size() >= 2 && stored.front() == '\'' && stored.back() == '\'');
}

void CheckWriteAndReadBack(dz::TSafeIniFile& ini, std::string_view value) {
  if (!RoundTrips(value)) return;
  try {
    ini.WriteString("Fuzz", "Value", value);
  } catch (const dz::Exception&) {
    return;
  }
  const std::string read = ini.ReadString("Fuzz", "Value", "absent");
  if (read != AsReadBack(value)) {
    std::fprintf(stderr, "INI value written as [%.*s] read back as [%s]\n", static_cast<int>(value.size()),
                 value.data(), read.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const dz::fuzz::FuzzInput input = dz::fuzz::SplitInput(data, size);
  dz::fuzz::WriteSandboxFile(kIniPath, input.text);
  ReadWithProfileFunctions();
  try {
    dz::TSafeIniFile ini(kIniPath);
    ReadWithSafeIniFile(ini);
    CheckWriteAndReadBack(ini, input.settings);
  } catch (const dz::Exception&) {
    // Unreadable files and refused names are errors of the INI classes: sound behaviour.
  }
  return 0;
}
