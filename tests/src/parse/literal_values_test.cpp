// Literals at the edges of what their kind holds, lexed, preprocessed
// (pasted, stringised, tested by #if) and parsed: each literal node must
// read back exactly the value its kind keeps. A number's words, a float's
// value and a string's text place share one room in the token's payload,
// so a writer or reader that takes another kind's field shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace literal_values_test {

constexpr uint64_t kAll = ~0ULL;

struct LiteralCase {
  const char* source;  // the lines after the macros below; its one literal is the case's
  uint16_t node;
  uint64_t low;  // INT: the value's words; FLOAT: the radix number's low word
  uint64_t high;
  double value;      // FLOAT
  const char* text;  // STRING: the content as written
  uint8_t suffix;    // INT/FLOAT
  uint8_t radix;     // INT/FLOAT
  uint8_t stringKind;
  uint8_t stringBits;  // kLiteralWide, kLiteralBlock
};

constexpr const char* kMacros =
    "#define P(a, b) a##b\n"
    "#define S(x) #x\n"
    "#define XS(x) S(x)\n";

TEST(LiteralValues, EachKindReadsBackItsOwnFields) {
  const LiteralCase cases[] = {
      // The largest 128-bit values in every radix, and with integer suffixes.
      {"print 340282366920938463463374607431768211455\n", N_INT_LIT, kAll, kAll, 0, "", 0, 10, 0, 0},
      {"print &HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n", N_INT_LIT, kAll, kAll, 0, "", 0, 16, 0, 0},
      {"print &O3777777777777777777777777777777777777777777\n", N_INT_LIT, kAll, kAll, 0, "", 0, 8, 0, 0},
      {"print &H80000000000000000000000000000000\n", N_INT_LIT, 0, 1ULL << 63, 0, "", 0, 16, 0, 0},
      {"print 18446744073709551615ULL\n", N_INT_LIT, kAll, 0, 0, "", 6, 10, 0, 0},
      {"print 9223372036854775807LL\n", N_INT_LIT, kAll >> 1, 0, 0, "", 5, 10, 0, 0},
      {"print &HFFFFFFFFFFFFFFFF&\n", N_INT_LIT, kAll, 0, 0, "", 2, 16, 0, 0},
      // 5 * 2^64 + 1: words that read as a text place (file 1, offset 0,
      // five bytes) if taken for a string's.
      {"print 92233720368547758081\n", N_INT_LIT, 1, 5, 0, "", 0, 10, 0, 0},
      // Radix numbers with a float suffix keep their low word beside the value.
      {"print &HFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF#\n", N_FLOAT_LIT, kAll, 0, std::ldexp(1.0, 128), "", 8, 16, 0, 0},
      {"print &B101D\n", N_FLOAT_LIT, 5, 0, 5.0, "", 8, 2, 0, 0},
      {"print &H10!\n", N_FLOAT_LIT, 16, 0, 16.0, "", 7, 16, 0, 0},
      {"print 1.7976931348623157e308\n", N_FLOAT_LIT, 0, 0, 1.7976931348623157e308, "", 0, 10, 0, 0},
      {"print 4.9e-324\n", N_FLOAT_LIT, 0, 0, 4.9e-324, "", 0, 10, 0, 0},
      {"print 2.5F\n", N_FLOAT_LIT, 0, 0, 2.5, "", 7, 10, 0, 0},
      {"print 1D-3\n", N_FLOAT_LIT, 0, 0, 0.001, "", 0, 10, 0, 0},
      // Strings keep their content's place, in the source or a built text.
      {"print \"plain \"\"quoted\"\"\"\n", N_STRING_LIT, 0, 0, 0, "plain \"\"quoted\"\"", 0, 0, 0, 0},
      {"print !\"tab\\t\"\n", N_STRING_LIT, 0, 0, 0, "tab\\t", 0, 0, 1, 0},
      {"print !\"\\u00e9\"\n", N_STRING_LIT, 0, 0, 0, "\\u00e9", 0, 0, 1, kLiteralWide},
      {"print \"\"\"\n  line one\n  say \"hi\"\n  \"\"\"\n", N_STRING_LIT, 0, 0, 0, "line one\nsay \"\"hi\"\"", 0, 0, 0,
       kLiteralBlock},
      {"print $\"no fields\"\n", N_STRING_LIT, 0, 0, 0, "no fields", 0, 0, 2, 0},
      // Numbers made by pasting carry their value and, apart from it, where
      // their text is; stringising reads that text back.
      {"print P(1701411834604692317, 31687303715884105727)\n", N_INT_LIT, kAll, kAll >> 1, 0, "", 0, 10, 0, 0},
      {"print P(&B1, 0D)\n", N_FLOAT_LIT, 2, 0, 2.0, "", 8, 2, 0, 0},
      {"print XS(P(1, 5))\n", N_STRING_LIT, 0, 0, 0, "15", 0, 0, 2, 0},
      {"print XS(P(&H10, 0!))\n", N_STRING_LIT, 0, 0, 0, "&H100!", 0, 0, 2, 0},
      {"print XS(92233720368547758081)\n", N_STRING_LIT, 0, 0, 0, "92233720368547758081", 0, 0, 2, 0},
      // #if reads a pasted number through its text.
      {"#if P(&HF, F) = 255\nprint 7\n#else\nprint 8\n#endif\n", N_INT_LIT, 7, 0, 0, "", 0, 10, 0, 0},
      {"#if P(1, 0) = 10 andalso P(2.5, e1) = 25\nprint 7\n#else\nprint 8\n#endif\n", N_INT_LIT, 7, 0, 0, "", 0, 10,
       0, 0},
  };
  for (const LiteralCase& c : cases) {
    ParseRun run;
    run.Parse(std::string(kMacros) + c.source);
    EXPECT_EQ(run.Messages(), "") << c.source;
    int32_t node = 0;
    for (int32_t n = 1; n <= NodeCount(run.tree) && node == 0; ++n) {
      const uint16_t k = NodeKindAt(run.tree, n);
      if ((k == N_INT_LIT || k == N_FLOAT_LIT || k == N_STRING_LIT) &&
          !IsBuiltinOffset(run.sources, static_cast<int32_t>(NodeOffsetAt(run.tree, n))))
        node = n;
    }
    if (node == 0 || NodeKindAt(run.tree, node) != c.node) {
      ADD_FAILURE() << "no literal of the case's kind in " << c.source;
      continue;
    }
    const LiteralRecord r = LiteralOfNode(run.tree, node);
    if (c.node == N_STRING_LIT) {
      const SourceFile* f = SourceFileAt(run.sources, r.value32a);
      const std::string content =
          f ? f->text.substr(static_cast<size_t>(r.value32b), static_cast<size_t>(r.length)) : "(no file)";
      EXPECT_EQ(content, c.text) << c.source;
      EXPECT_EQ(r.stringKind, c.stringKind) << c.source;
      EXPECT_EQ(r.byte2, c.stringBits) << c.source;
      continue;
    }
    EXPECT_EQ(r.intValue, c.low) << c.source;
    EXPECT_EQ(r.byte1, c.suffix) << c.source;
    EXPECT_EQ(r.radix, c.radix) << c.source;
    if (c.node == N_INT_LIT) {
      EXPECT_EQ(r.word2, c.high) << c.source;
    } else {
      EXPECT_EQ(r.floatValue, c.value) << c.source;
    }
  }
}

}  // namespace literal_values_test
}  // namespace vexa::testing
