#include "platform/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/PathChars.h"
#include "platform/Process.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace fs = std::filesystem;

namespace dz {

using path_chars::HasDrive;
using path_chars::IsSeparator;

namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The entry of `directory` whose name equals `name` without regard to case (CP1251 rules),
// or `name` itself when there is none. Among several candidates the smallest name wins, so
// the choice does not depend on the order the directory lists them in.
std::string MatchComponent(const fs::path& directory, const std::string& name) {
  std::error_code error;
  if (fs::exists(directory / name, error)) return name;
  if (!fs::is_directory(directory, error)) return name;
  const std::string wanted = AnsiUpperCase(Utf8ToCp1251(name));
  std::string best;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (AnsiUpperCase(Utf8ToCp1251(entry)) == wanted && (best.empty() || entry < best)) best = entry;
  }
  return best.empty() ? name : best;
}

// The native temporary directory, without a trailing separator.
std::string NativeTemporaryDirectory() {
  std::string dir = EnvOrEmpty("TMPDIR");
  if (dir.empty()) dir = "/tmp";
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Whether the normalised native path `normal` is `root` or lies below it.
bool IsWithin(const std::string& normal, std::string root) {
  root = fs::path(root).lexically_normal().generic_string();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return normal == root || (normal.size() > root.size() && normal.compare(0, root.size(), root) == 0 &&
                            (root.back() == '/' || normal[root.size()] == '/'));
}

// Whether the native absolute path `utf8` lies in a directory where the library keeps files of
// its own under native names: the temporary directory and the executable's directory (a log
// named without a directory). ".." and "." are taken into account.
bool InsideOwnDirectory(std::string_view utf8) {
  std::string native(utf8);
  std::replace(native.begin(), native.end(), '\\', '/');
  std::string normal = fs::path(native).lexically_normal().generic_string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  return IsWithin(normal, NativeTemporaryDirectory()) || IsWithin(normal, Cp1251ToUtf8(ExecutableDirectory()));
}

}  // namespace

std::string DriveDirectory(char letter) {
  const char lower = AnsiLowerChar(letter);
  const char upper = AnsiUpperChar(letter);
  const std::string own = EnvOrEmpty((std::string("DEZEDAZA_DRIVE_") + upper).c_str());
  if (!own.empty()) return own;
  std::string root = EnvOrEmpty("DEZEDAZA_DRIVES");
  if (root.empty()) {
    const std::string home = EnvOrEmpty("HOME");
    root = home.empty() ? "/var/lib/dezedaza/drives" : home + "/.local/share/dezedaza/drives";
  }
  return (fs::path(root) / std::string(1, lower)).string();
}

std::string NativePath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) CheckWindowsPath(path);
  const std::string utf8 = Cp1251ToUtf8(path);
  std::string_view rest = utf8;
  fs::path resolved;
  if (HasDrive(rest)) {
    resolved = DriveDirectory(rest[0]);
    rest.remove_prefix(2);
  } else if (!rest.empty() && IsSeparator(rest[0])) {
    // The library's own temporary files and logs are the only native absolute paths it makes.
    if (!InsideOwnDirectory(rest)) CheckWindowsPath(path);
    resolved = "/";
  }
  const bool trailingSeparator = !rest.empty() && IsSeparator(rest.back());
  // ".." never climbs above where the path starts: a drive's root stays that root, as on
  // Windows, and a relative path stays below the working directory.
  std::vector<fs::path> stack;

  std::size_t pos = 0;
  while (pos < rest.size()) {
    std::size_t end = pos;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    const std::string component(rest.substr(pos, end - pos));
    pos = end + 1;
    if (component.empty() || component == ".") continue;
    if (component == "..") {
      if (!stack.empty()) {
        resolved = stack.back();
        stack.pop_back();
      }
      continue;
    }
    stack.push_back(resolved);
    resolved /= MatchComponent(resolved.empty() ? fs::path(".") : resolved, component);
  }
  std::string out = resolved.string();
  if (trailingSeparator && (out.empty() || out.back() != '/')) out += '/';
  return out;
}

std::string LibraryPath(std::string_view nativePath) { return Utf8ToCp1251(nativePath); }

std::string GetWindowsDirectory() { return "C:\\WINDOWS"; }

std::string GetTempPath() {
  std::string dir = NativeTemporaryDirectory();
  if (dir.back() != '/') dir += '/';
  return LibraryPath(dir);
}

}  // namespace dz
