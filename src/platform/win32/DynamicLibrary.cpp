#include "platform/DynamicLibrary.h"

#include <cstdlib>
#include <vector>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SystemError.h"
#include "platform/win32/WindowsApi.h"

namespace dz {
namespace {

std::string ModulePath(HMODULE module) {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameA(module, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// The directory (with a trailing separator) of the module that contains this code: the DLL, or
// the program that links the library statically.
std::string OwnModuleDirectory() {
  static const int anchor = 0;
  HMODULE module = nullptr;
  if (!::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<const char*>(&anchor), &module))
    return {};
  return ExtractFilePath(ModulePath(module));
}

// The directories searched before the system's own search, in order.
std::vector<std::string> SearchDirectories() {
  std::vector<std::string> directories;
  if (const char* configured = std::getenv("DEZEDAZA_LIBRARY_DIR"); configured != nullptr && *configured != '\0')
    directories.push_back(IncludeTrailingPathDelimiter(configured));
  if (std::string own = OwnModuleDirectory(); !own.empty()) directories.push_back(std::move(own));
  return directories;
}

}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(std::string_view windowsName) {
  const std::string name(windowsName);
  for (const std::string& directory : SearchDirectories()) {
    const std::string path = directory + name;
    if (!FileExists(path)) continue;
    if (HMODULE module = ::LoadLibraryA(path.c_str()))
      return std::make_unique<DynamicLibrary>(LoadedToken{}, module, ModulePath(module));
  }
  if (HMODULE module = ::LoadLibraryA(name.c_str()))
    return std::make_unique<DynamicLibrary>(LoadedToken{}, module, ModulePath(module));
  return nullptr;
}

std::unique_ptr<DynamicLibrary> DynamicLibrary::LoadFile(std::string_view path, std::string& error) {
  const std::string name(path);
  HMODULE module = ::LoadLibraryA(name.c_str());
  if (module == nullptr) {
    error = name + ": " + SysErrorMessage(GetLastError());
    return nullptr;
  }
  return std::make_unique<DynamicLibrary>(LoadedToken{}, module, ModulePath(module));
}

DynamicLibrary::~DynamicLibrary() { ::FreeLibrary(static_cast<HMODULE>(handle_)); }

void* DynamicLibrary::Symbol(std::string_view name) const {
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), std::string(name).c_str()));
}

bool IsModuleLoaded(std::string_view windowsName) {
  return ::GetModuleHandleA(std::string(windowsName).c_str()) != nullptr;
}

}  // namespace dz
