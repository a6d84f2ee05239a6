#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "templates/HTMLJetFuncUnit.h"
#include "templates/HTMLText.h"

namespace dz {
namespace {

// A piece of `length` bytes that differs from its neighbours, so a piece lost, doubled or
// moved shows in the joined text.
std::string Piece(std::size_t n, std::size_t length) {
  std::string piece(length, static_cast<char>('a' + n % 26));
  if (length > 0) piece.back() = static_cast<char>('0' + n % 10);
  return piece;
}

// The document is built through every way of appending, with pieces from empty to several
// megabytes, alongside the same text built as a string.
TEST(HTMLText, EveryAppendLandsInOrderAcrossBlocks) {
  THTMLText document;
  std::string expected;
  for (std::size_t n = 0; n < 400; ++n) {
    // Four pieces, one for each way of appending, that need blocks of the large kind.
    const std::size_t length = n >= 100 && n < 104 ? (std::size_t{5} << 20) + n : n % 97 * 37;
    const std::string piece = Piece(n, length);
    switch (n % 4) {
      case 0:
        document.Append(piece);
        expected += piece;
        break;
      case 1: {
        const std::string part = piece + "&lt;#Name&gt;" + piece;
        document.AppendBlanked(part);
        expected += Blanked(part);
        break;
      }
      case 2:
        document.AppendSized(piece.size(), [&piece](char* out) { return CopyText(out, piece); });
        expected += piece;
        break;
      case 3: {
        // A group: small ones are copied, large ones handed over as blocks.
        THTMLText group;
        group.Append(piece);
        group.Append(piece);
        document.Append(std::move(group));
        EXPECT_TRUE(group.Empty());
        expected += piece + piece;
        break;
      }
    }
    ASSERT_EQ(document.Size(), expected.size()) << n;
  }
  EXPECT_EQ(document.Joined(), expected);
  std::string joined = "<head>";
  document.MoveInto(joined);
  EXPECT_TRUE(document.Empty());
  EXPECT_EQ(joined, "<head>" + expected);
  document.Append("again");
  EXPECT_EQ(document.Joined(), "again");
}

}  // namespace
}  // namespace dz
