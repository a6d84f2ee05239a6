// Libraries of the station software named by their Windows file names ("Ravuzuve.dll").
//
// A Windows name "Base.dll" stands for the shared object "libBase.so" or "Base.so" on POSIX
// systems, and for itself on Windows. It is looked for, without regard to case, first in the
// directory $DEZEDAZA_LIBRARY_DIR when that is set, then in the directory of the module that
// holds this code (the directory of libdezedaza.so or dezedaza.dll, or of the program that
// links the library statically), then by the system loader's own search (LD_LIBRARY_PATH and
// the system directories; on Windows the LoadLibraryA search order).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace dz {

class DynamicLibrary {
 public:
  // Loads the library (LoadLibraryA); nullptr when it cannot be found or loaded.
  static std::unique_ptr<DynamicLibrary> Load(std::string_view windowsName);

  // Loads the library file at `path` (library path) without any search; nullptr and the
  // system's reason in `error` when it cannot be loaded.
  static std::unique_ptr<DynamicLibrary> LoadFile(std::string_view path, std::string& error);

  ~DynamicLibrary();  // FreeLibrary
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // The address of an exported symbol (GetProcAddress), nullptr when absent.
  void* Symbol(std::string_view name) const;

  // The file the library was loaded from.
  const std::string& path() const { return path_; }

 private:
  struct LoadedToken {};  // only Load() can make one

 public:
  DynamicLibrary(LoadedToken, void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

 private:
  void* handle_;
  std::string path_;
};

// Whether the library is already loaded into this process (GetModuleHandleA).
bool IsModuleLoaded(std::string_view windowsName);

}  // namespace dz
