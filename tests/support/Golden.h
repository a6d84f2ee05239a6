// Golden files: reviewed renderings kept under tests/golden/, compared byte for byte.
// With DZ_UPDATE_GOLDEN=1 in the environment the file is rewritten from `actual` instead, to
// be reviewed by eye before it is committed.
#pragma once

#include <string>
#include <string_view>

namespace dz::test {

// The path of tests/golden/<relativePath>.
std::string GoldenPath(std::string_view relativePath);

// Expects `actual` (CP1251 bytes) to equal the golden file; a difference is shown in UTF-8.
void ExpectGolden(std::string_view relativePath, const std::string& actual);

}  // namespace dz::test
