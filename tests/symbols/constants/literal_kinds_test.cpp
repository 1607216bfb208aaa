// Literal kinds by suffix, radix, value and the width of integer; values
// attached to tree nodes.
#include <gtest/gtest.h>

#include "symbols/constants/literal_kinds.h"

#include "src/parse/ast.h"

namespace vexa {
namespace literal_kinds_test {

// Checks the literal classifier and the attachment list of a tree without parsing any source. The
// first two tests compare kinds, widths and signedness for plain numbers. The last one follows a
// single list through appends, a cut and a new append, so its steps depend on their order.
TEST(LiteralKindTest, KindsBySuffixRadixAndValue) {
  struct Case {
    const char* what;
    // Suffix 0 means none. The radix matters for equal values: with only the top bit of 128 set,
    // decimal gives kLitUint128 but hexadecimal gives kLitInt128.
    int32_t suffix, radix;
    uint64_t low, high;
    bool floating, integer64;
    uint8_t kind;
  } cases[] = {
      {"2147483647", 0, 10, 2147483647u, 0, false, false, kLitInteger},
      {"2147483648", 0, 10, 2147483648u, 0, false, false, kLitUinteger},
      {"4294967296, 32-bit integer", 0, 10, 4294967296u, 0, false, false, kLitLongint},
      {"4294967296, 64-bit integer", 0, 10, 4294967296u, 0, false, true, kLitInteger},
      {"2^63, 32-bit integer", 0, 10, uint64_t{1} << 63, 0, false, false, kLitUlongint},
      {"2^63, 64-bit integer", 0, 10, uint64_t{1} << 63, 0, false, true, kLitUinteger},
      {"&HFFFFFFFF", 0, 16, 0xFFFFFFFFu, 0, false, false, kLitInteger},
      {"&H100000000", 0, 16, 0x100000000u, 0, false, false, kLitLongint},
      {"&H100000000, 64-bit integer", 0, 16, 0x100000000u, 0, false, true, kLitInteger},
      {"128-bit decimal, top bit set", 0, 10, 0, uint64_t{1} << 63, false, true, kLitUint128},
      {"128-bit decimal", 0, 10, 0, 1, false, true, kLitInt128},
      {"128-bit hexadecimal, top bit set", 0, 16, 0, uint64_t{1} << 63, false, true, kLitInt128},
      {"U suffix", 3, 10, 5, 0, false, false, kLitUinteger},
      {"! on an integer", 7, 10, 5, 0, false, false, kLitSingle},
      {"# suffix", 8, 10, 5, 0, false, false, kLitDouble},
      {"floating literal", 0, 10, 0, 0, true, false, kLitDouble},
      {"L suffix", 2, 10, 5, 0, false, false, kLitLong},
      {"ULL suffix", 6, 10, 5, 0, false, false, kLitUlongint},
  };
  // The call takes the high half last, although the table holds it beside the low half.
  for (const Case& c : cases)
    EXPECT_EQ(IntLiteralKind(c.suffix, c.radix, c.low, c.floating, c.integer64, c.high), c.kind) << c.what;
}

TEST(LiteralKindTest, BitsAndSignedness) {
  EXPECT_EQ(IntKindBits(kLitInteger, 64), 64);
  EXPECT_EQ(IntKindBits(kLitUinteger, 32), 32);
  EXPECT_EQ(IntKindBits(kLitUlong, 64), 32);
  EXPECT_EQ(IntKindBits(kLitInt128, 64), 128);
  EXPECT_EQ(IntKindBits(kLitSingle, 64), 0);
  // A number outside the kinds gives width 0, the same answer as a floating kind.
  EXPECT_EQ(IntKindBits(99, 64), 0);
  EXPECT_FALSE(IntKindUnsigned(kLitSingle));
  EXPECT_TRUE(IntKindUnsigned(kLitUint128));
  EXPECT_FALSE(IntKindUnsigned(kLitLongint));
}

// The latest attachment of a node answers, also after the list shrank
// (as when a re-parse cuts it back) and grew again.
TEST(NodeAttachmentTest, LatestAttachmentAnswers) {
  SyntaxTree tree;
  InitSyntaxTree(tree);
  EXPECT_EQ(NodeAttachment(tree, 7), 0);
  AttachToNode(tree, 7, 70, 71);
  AttachToNode(tree, 8, 80, 81);
  EXPECT_EQ(NodeAttachment(tree, 7), 71);
  EXPECT_EQ(NodeAttachment(tree, 8), 81);
  AttachToNode(tree, 7, 72, 73);
  EXPECT_EQ(NodeAttachment(tree, 7), 73);
  AttachToNode(tree, 0, 1, 2);
  EXPECT_EQ(NodeAttachment(tree, 0), 0);
  // Three attachments of three entries each make 9, so the call for node 0 added nothing.
  EXPECT_EQ(tree.attachments.size(), 9u);
  // Keeps just the first triple (7, 70, 71): node 7 falls back from 73 to 71, and node 8 has no
  // attachment left.
  tree.attachments.resize(3);
  EXPECT_EQ(NodeAttachment(tree, 7), 71);
  EXPECT_EQ(NodeAttachment(tree, 8), 0);
  AttachToNode(tree, 8, 82, 83);
  EXPECT_EQ(NodeAttachment(tree, 8), 83);
}

}  // namespace literal_kinds_test
}  // namespace vexa
