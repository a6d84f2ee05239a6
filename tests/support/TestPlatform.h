// Test support: which side of the platform layer the tests were built for, so that a test of
// the POSIX side's own rules (drive mapping, lock files, fork) can step aside on Windows.
#pragma once

#include <gtest/gtest.h>

namespace dz::test {

// DZ_TEST_ON_WINDOWS is set by the build: 1 for the Windows test program, 0 otherwise.
inline constexpr bool kOnWindows = DZ_TEST_ON_WINDOWS != 0;

}  // namespace dz::test

// Skips the rest of the test on Windows, saying why.
#define DZ_SKIP_ON_WINDOWS(reason) \
  if (::dz::test::kOnWindows) GTEST_SKIP() << reason
