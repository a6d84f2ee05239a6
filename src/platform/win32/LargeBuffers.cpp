#include "platform/LargeBuffers.h"

namespace dz {

// Windows gives large pages only to a process holding the lock-pages right, never on request
// for ordinary heap memory: the advice has nothing to ask for.
void AdviseLargeBuffer(void*, std::size_t) noexcept {}

// The process heap returns the memory of large freed blocks to the system by itself.
void ReleaseFreeMemory() noexcept {}

}  // namespace dz
