// Load and unload of the shared library: the library-wide state lives exactly as long as
// the library is loaded into the host.
#include "api/LibraryState.h"

namespace {

struct LibraryLifetime {
  LibraryLifetime() { dz::LoadLibraryState(); }
  ~LibraryLifetime() { dz::UnloadLibraryState(); }
  LibraryLifetime(const LibraryLifetime&) = delete;
  LibraryLifetime& operator=(const LibraryLifetime&) = delete;
};

const LibraryLifetime lifetime;

}  // namespace
