// Advice to the system about large buffers of the library's own (documents of hundreds of
// megabytes), which are otherwise faulted in one small page at a time on first touch.
#pragma once

#include <cstddef>
#include <string>

namespace dz {

// Buffers smaller than this gain nothing from the advice.
inline constexpr std::size_t kLargeBufferSize = std::size_t{4} << 20;

// Asks for the pages of [data, data + size) to be backed by huge pages where the system offers
// them on request (the hint may reach the rest of a page the buffer shares). Without the
// facility, or for a small range, nothing happens. Never fails.
void AdviseLargeBuffer(void* data, std::size_t size) noexcept;

// Makes room in `text` for `size` bytes in all, at least doubling its capacity when it grows,
// and gives the advice above for the new buffer: a text that grows to a large size by appends
// is otherwise faulted in a small page at a time, once for every copy it grows through.
void ReserveLarge(std::string& text, std::size_t size);

// Hands the memory the C allocator holds free in its heap back to the system: after a large
// report the freed blocks would otherwise stay resident while the next request runs.
void ReleaseFreeMemory() noexcept;

}  // namespace dz
