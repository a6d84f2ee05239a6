#include "platform/ProfileFile.h"

#include <unordered_set>

#include "platform/Paths.h"
#include "platform/ProfileNames.h"
#include "platform/SystemError.h"
#include "platform/win32/WindowsApi.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

constexpr DWORD kFirstBufferSize = 4096;
// The profile functions hold values of up to 64K characters; a list may be longer.
constexpr DWORD kLargestBufferSize = 64u << 20;

// A name without any directory is a file of the Windows directory, which may stand elsewhere
// for a test ($DEZEDAZA_WINDOWS_DIR), so it is made explicit here.
std::string ProfilePath(std::string_view fileName) {
  std::string name(fileName);
  if (ExtractFilePath(name).empty()) name = IncludeTrailingPathDelimiter(GetWindowsDirectory()) + name;
  return name;
}

// Calls `read(buffer, size)` (a profile function returning the characters copied) with a buffer
// that grows until the answer fits: the functions return size - 1 (size - 2 for lists) when
// they had to cut it.
template <typename Read>
std::string ReadWhole(Read read, DWORD listSlack) {
  std::string buffer;
  for (DWORD size = kFirstBufferSize;; size *= 2) {
    buffer.assign(size, '\0');
    const DWORD copied = read(buffer.data(), size);
    if (copied + listSlack < size - 1 || size >= kLargestBufferSize) {
      buffer.resize(copied);
      return buffer;
    }
  }
}

// The names of a NUL-separated list, each once (first spelling kept).
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  std::size_t pos = 0;
  while (pos < list.size()) {
    std::size_t end = list.find('\0', pos);
    if (end == std::string::npos) end = list.size();
    std::string name = list.substr(pos, end - pos);
    if (!name.empty() && seen.insert(AnsiUpperCase(name)).second) names.push_back(std::move(name));
    pos = end + 1;
  }
  return names;
}

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                    std::string_view fileName) {
  const std::string path = ProfilePath(fileName);
  const std::string sectionText(section), keyText(key), fallback(defaultValue);
  return ReadWhole(
      [&](char* buffer, DWORD size) {
        return ::GetPrivateProfileStringA(sectionText.c_str(), keyText.c_str(), fallback.c_str(), buffer, size,
                                          path.c_str());
      },
      0);
}

std::vector<std::string> GetPrivateProfileSectionNames(std::string_view fileName) {
  const std::string path = ProfilePath(fileName);
  return SplitList(ReadWhole(
      [&](char* buffer, DWORD size) { return ::GetPrivateProfileSectionNamesA(buffer, size, path.c_str()); }, 1));
}

std::vector<std::string> GetPrivateProfileSectionKeys(std::string_view section, std::string_view fileName) {
  const std::string path = ProfilePath(fileName);
  const std::string sectionText(section);
  return SplitList(ReadWhole(
      [&](char* buffer, DWORD size) {
        return ::GetPrivateProfileStringA(sectionText.c_str(), nullptr, "", buffer, size, path.c_str());
      },
      1));
}

std::vector<std::pair<std::string, std::string>> GetPrivateProfileSection(std::string_view section,
                                                                          std::string_view fileName,
                                                                          std::string_view keyPrefix) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (std::string& key : GetPrivateProfileSectionKeys(section, fileName)) {
    if (key.size() < keyPrefix.size() || !AnsiSameText(std::string_view(key).substr(0, keyPrefix.size()), keyPrefix))
      continue;
    std::string value = GetPrivateProfileString(section, key, "", fileName);
    entries.emplace_back(std::move(key), std::move(value));
  }
  return entries;
}

bool WritePrivateProfileString(std::optional<std::string_view> section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view fileName) {
  const std::string path = ProfilePath(fileName);
  if (section && (!ValidSection(*section) || (key && !ValidKey(*key)) || (value && HasLineBreak(*value)))) {
    SetLastError(kErrorInvalidParameter);
    return false;
  }
  const std::string sectionText(section.value_or("")), keyText(key.value_or("")), valueText(value.value_or(""));
  return ::WritePrivateProfileStringA(section ? sectionText.c_str() : nullptr, key ? keyText.c_str() : nullptr,
                                      value ? valueText.c_str() : nullptr, path.c_str()) != 0;
}

}  // namespace dz
