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

// Pieces are copied by loads and stores of several widths, chosen by length: every length up to
// past the widest lands whole, and nothing after it is written.
TEST(HTMLText, CopyTextWritesExactlyThePiece) {
  for (std::size_t length = 0; length <= 80; ++length) {
    // Distinct bytes: a byte stored at the wrong place shows.
    std::string piece;
    for (std::size_t i = 0; i < length; ++i) piece += static_cast<char>('0' + i % 64);
    std::string buffer(length + 40, '#');
    char* const end = CopyText(buffer.data() + 3, piece);
    ASSERT_EQ(end, buffer.data() + 3 + length) << length;
    EXPECT_EQ(buffer, "###" + piece + std::string(37, '#')) << length;
  }
}

}  // namespace
}  // namespace dz
