#include "platform/LargeBuffers.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace dz {

void AdviseLargeBuffer(void* data, std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (data == nullptr || size < kLargeBufferSize) return;
  // The advice covers the pages the buffer lies on: a huge page is used wherever an aligned
  // 2 MB range of the mapping carries it, so that a buffer the allocator mapped on its own is
  // covered from the start of its mapping rather than from the first whole huge page in it.
  const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(pageSize - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size + pageSize - 1) & ~(pageSize - 1);
  // The advice is only a hint: a kernel without transparent huge pages refuses it, harmlessly.
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

void ReleaseFreeMemory() noexcept {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace dz
