// Load of the shared library: the library's log exists from the moment the host loads it.
// Unload needs no code of its own: the library-wide state (data module and its connection,
// the log, payment kinds, the last HTML report) is held by static objects whose destructors
// release it when the host unloads the library.
#include "host/LibraryState.h"

namespace {

const bool loaded = (dz::LoadLibraryState(), true);

}  // namespace
