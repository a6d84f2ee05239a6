#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#include "platform/MemoryBlock.h"

namespace dz {
namespace {

// Blocks on both sides of the large-block threshold hold at least what was asked, every byte
// of it writable and kept.
TEST(MemoryBlock, HoldsWhatWasAskedOnBothSidesOfTheLargeSize) {
  for (const std::size_t size :
       {std::size_t{1}, std::size_t{4095}, TMemoryBlock::kLargeSize - 1, TMemoryBlock::kLargeSize,
        TMemoryBlock::kLargeSize + 1, (std::size_t{33} << 20) + 17}) {
    const TMemoryBlock block(size);
    ASSERT_NE(block.Data(), nullptr) << size;
    ASSERT_GE(block.Size(), size);
    // A byte on every page and the last byte, each marked with where it lies.
    const auto mark = [](std::size_t at) { return static_cast<char>(at >> 12 ^ at); };
    for (std::size_t at = 0; at < block.Size(); at += 4096) block.Data()[at] = mark(at);
    block.Data()[block.Size() - 1] = mark(block.Size() - 1);
    for (std::size_t at = 0; at < block.Size(); at += 4096)
      ASSERT_EQ(block.Data()[at], mark(at)) << size << " at " << at;
    EXPECT_EQ(block.Data()[block.Size() - 1], mark(block.Size() - 1));
#if defined(__linux__)
    // Large blocks start on a huge page, so that huge pages can back the whole of them.
    if (size >= TMemoryBlock::kLargeSize) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Data()) % (2 << 20), 0U);
    }
#endif
  }
}

TEST(MemoryBlock, MovingHandsTheMemoryOver) {
  TMemoryBlock first(TMemoryBlock::kLargeSize);
  char* const data = first.Data();
  data[0] = 'x';
  TMemoryBlock second(std::move(first));
  EXPECT_EQ(first.Data(), nullptr);
  EXPECT_EQ(first.Size(), 0U);
  EXPECT_EQ(second.Data(), data);
  TMemoryBlock third(16);
  third = std::move(second);
  EXPECT_EQ(third.Data(), data);
  EXPECT_EQ(third.Data()[0], 'x');
  EXPECT_EQ(TMemoryBlock(0).Data(), nullptr);
}

}  // namespace
}  // namespace dz
