#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/StrUtils.h"

namespace fs = std::filesystem;

namespace dz {
namespace {

// "Ravuzuve.dll" -> {"libRavuzuve.so", "Ravuzuve.so"} (UTF-8).
std::vector<std::string> SharedObjectNames(std::string_view windowsName) {
  std::string base = Cp1251ToUtf8(windowsName);
  if (base.size() > 4 && SameText(std::string_view(base).substr(base.size() - 4), ".dll")) base.resize(base.size() - 4);
  return {"lib" + base + ".so", base + ".so"};
}

// The directory of the module (shared object or program) that contains this code.
fs::path OwnModuleDirectory() {
  Dl_info info{};
  static const int anchor = 0;
  if (dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code error;
  const fs::path module = fs::canonical(info.dli_fname, error);
  return error ? fs::path() : module.parent_path();
}

// The directories searched before the loader's own search, in order.
std::vector<fs::path> SearchDirectories() {
  std::vector<fs::path> directories;
  if (const char* configured = std::getenv("DEZEDAZA_LIBRARY_DIR"); configured != nullptr && *configured != '\0')
    directories.emplace_back(configured);
  directories.push_back(OwnModuleDirectory());
  return directories;
}

// The entry of `directory` named `name` without regard to case, or an empty path.
fs::path FindInDirectory(const fs::path& directory, const std::string& name) {
  std::error_code error;
  if (directory.empty()) return {};
  if (fs::is_regular_file(directory / name, error)) return directory / name;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
    if (SameText(it->path().filename().string(), name)) return it->path();
  return {};
}

}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(std::string_view windowsName) {
  const auto names = SharedObjectNames(windowsName);
  for (const fs::path& directory : SearchDirectories()) {
    for (const auto& name : names) {
      const fs::path found = FindInDirectory(directory, name);
      if (found.empty()) continue;
      if (void* handle = dlopen(found.c_str(), RTLD_NOW | RTLD_LOCAL))
        return std::make_unique<DynamicLibrary>(LoadedToken{}, handle, found.string());
    }
  }
  for (const auto& name : names)
    if (void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
      return std::make_unique<DynamicLibrary>(LoadedToken{}, handle, name);
  return nullptr;
}

std::unique_ptr<DynamicLibrary> DynamicLibrary::LoadFile(std::string_view path, std::string& error) {
  const std::string native = NativePath(path);
  void* handle = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = Utf8ToCp1251(reason != nullptr ? reason : native);
    return nullptr;
  }
  return std::make_unique<DynamicLibrary>(LoadedToken{}, handle, native);
}

DynamicLibrary::~DynamicLibrary() { dlclose(handle_); }

void* DynamicLibrary::Symbol(std::string_view name) const { return dlsym(handle_, std::string(name).c_str()); }

bool IsModuleLoaded(std::string_view windowsName) {
  const auto names = SharedObjectNames(windowsName);
  std::vector<std::string> candidates;
  for (const fs::path& directory : SearchDirectories())
    for (const auto& name : names)
      if (const fs::path found = FindInDirectory(directory, name); !found.empty()) candidates.push_back(found.string());
  candidates.insert(candidates.end(), names.begin(), names.end());
  for (const std::string& candidate : candidates) {
    if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
      dlclose(handle);  // RTLD_NOLOAD took a reference of its own
      return true;
    }
  }
  return false;
}

}  // namespace dz
