// Advice to the system about large buffers of the library's own (documents of hundreds of
// megabytes), which are otherwise faulted in one small page at a time on first touch.
#pragma once

#include <cstddef>

namespace dz {

// Buffers smaller than this gain nothing from the advice.
inline constexpr std::size_t kLargeBufferSize = std::size_t{4} << 20;

// Asks for [data, data + size) to be backed by huge pages where the system offers them on
// request. Only whole huge pages inside the range are affected; without the facility, or for
// a small range, nothing happens. Never fails.
void AdviseLargeBuffer(void* data, std::size_t size) noexcept;

// Hands the memory the C allocator holds free in its heap back to the system: after a large
// report the freed blocks would otherwise stay resident while the next request runs.
void ReleaseFreeMemory() noexcept;

}  // namespace dz
