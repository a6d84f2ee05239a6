#include "platform/MemoryBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace dz {
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

std::uintptr_t RoundUp(std::uintptr_t value, std::uintptr_t unit) { return (value + unit - 1) & ~(unit - 1); }

}  // namespace

char* TMemoryBlock::MapLarge(std::size_t& size) {
  if (size > SIZE_MAX - 2 * kHugePage) throw std::bad_alloc();
  const std::uintptr_t length = RoundUp(size, kHugePage);
  // Mapped with a huge page to spare, then cut to the range that starts on a huge page.
  void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto base = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t start = RoundUp(base, kHugePage);
  if (start > base) munmap(mapped, start - base);
  const std::uintptr_t end = base + length + kHugePage;
  if (end > start + length) munmap(reinterpret_cast<void*>(start + length), end - (start + length));
#if defined(MADV_HUGEPAGE)
  // Only a hint: without transparent huge pages the system refuses it, harmlessly.
  madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
#endif
  size = length;
  return reinterpret_cast<char*>(start);
}

void TMemoryBlock::UnmapLarge(char* data, std::size_t size) noexcept { munmap(data, size); }

}  // namespace dz
