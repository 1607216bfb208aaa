// What a program unit keeps of its tokens for the re-parses of name
// resolution: every kind of re-parse gives what it gave from the whole
// stream, and what is not kept can never be read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/resolve/resolve.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa {
namespace reparse_ranges_test {

using testing::DeclaredUnit;
using testing::ResolveOptions;

struct Resolution {
  std::string report;
  std::string messages;
  int32_t nodesBefore = 0;
  int32_t nodesAfter = 0;
  size_t tokens = 0;  // the tokens the unit re-parsed from
  int32_t givenBack = 0;  // tokens given back as the unit was parsed
};

// With `releaseStep`, the unit's stream is given back as it is parsed.
Resolution ResolveFrom(const std::string& source, bool keptRanges, int32_t releaseStep = 0, int32_t releaseMargin = 0) {
  DeclaredUnit unit(source, kTargetLinuxX64, true, false, releaseStep, releaseMargin);
  Resolution out;
  out.nodesBefore = NodeCount(unit.run.tree);
  out.tokens = unit.run.out.tokens.size();
  out.givenBack = unit.released.released;
  ResolveOptions options;
  options.reparse = true;
  options.keptRanges = keptRanges;
  options.instDepthLimit = 64;
  const ResolveStats stats = unit.ResolveUnit(options);
  if (keptRanges) out.tokens = unit.kept.count;
  out.nodesAfter = NodeCount(unit.run.tree);
  out.report = ResolveReport(unit.run.tree, unit.syms, unit.types, unit.run.interner, unit.info, stats);
  out.messages = unit.MessagesFrom(unit.afterDeclare);
  return out;
}

// A line of plain code that no re-parse reads, so that what a unit keeps
// is seen to be less than all of it.
const std::string kPlain = "dim filler as long\nfiller = filler + 1\n";

TEST(ReparseRanges, EveryKindOfReparseGivesWhatTheWholeStreamGave) {
  struct Case {
    const char* name;
    std::string source;
  };
  const std::vector<Case> cases = {
      {"a generic procedure's instances",
       "function maxof(of T)(byval a as T, byval b as T) as T\n  dim m as T = a\n  return m\nend function\n" + kPlain +
           "dim x as long\nx = maxof(1, 2)\ndim d as double\nd = maxof(1.5, 2.5)\n"},
      {"a keyword statement naming a procedure",
       "sub print(byval n as long)\nend sub\n" + kPlain + "print 3\nif filler then print 4 else print 5\n"},
      {"a generic type's field initialisers",
       "type Box(of T)\n  x as T = 2\n  y as T = x + 1\nend type\n" + kPlain + "dim b as Box(of long)\n"},
      {"methods defined outside a generic type, with the type's defaults",
       "type Box(of T)\n  v as T\n  declare sub put(byval x as T = 7)\n  declare function get() as T\n"
       "  declare constructor()\nend type\n" + kPlain +
           "sub Box.put(byval x as T)\n  v = x\nend sub\nfunction Box.get() as T\n  return v\nend function\n"
           "constructor Box()\n  v = 0\nend constructor\ndim b as Box(of long)\nb.put()\n"},
      {"a generic interface",
       "interface IGet(of T)\n  declare function get() as T\nend interface\n" + kPlain +
           "type Box(of T)\n  implements IGet(of T)\n  v as T\n  declare function get() as T implements IGet(of T).get\n"
           "end type\nfunction Box.get() as T\n  return v\nend function\ndim b as Box(of long)\n"},
      {"a generic operator",
       "type Box(of T)\n  v as T\nend type\n" + kPlain +
           "operator + (of T)(byref a as Box(of T), byref b as Box(of T)) as Box(of T)\n"
           "  dim r as Box(of T)\n  r.v = a.v + b.v\n  return r\nend operator\n"
           "dim a as Box(of long)\ndim b as Box(of long)\ndim c as Box(of long)\nc = a + b\n"},
  };
  for (const Case& c : cases) {
    const Resolution whole = ResolveFrom(c.source, false);
    const Resolution kept = ResolveFrom(c.source, true);
    // The case parses something again at all.
    EXPECT_GT(whole.nodesAfter, whole.nodesBefore) << c.name;
    EXPECT_EQ(kept.nodesAfter, whole.nodesAfter) << c.name;
    EXPECT_EQ(kept.report, whole.report) << c.name;
    EXPECT_EQ(kept.messages, whole.messages) << c.name;
    EXPECT_LT(kept.tokens, whole.tokens) << c.name;
    // Given back after every top-level line as it is parsed, the stream
    // keeps the same ranges: each was saved before its tokens went.
    const Resolution released = ResolveFrom(c.source, true, 1);
    EXPECT_EQ(released.nodesAfter, whole.nodesAfter) << c.name;
    EXPECT_EQ(released.report, whole.report) << c.name;
    EXPECT_EQ(released.messages, whole.messages) << c.name;
    EXPECT_EQ(released.tokens, kept.tokens) << c.name;
  }
}

TEST(ReparseRanges, ALargeUnitGivenBackAsParsedReparsesAsFromTheWholeStream) {
  // Every kind of re-parse with thousands of lines between a declaration
  // and its use, so that the pages of the stream in between are given back
  // for real. The methods outside the generic type come before a keyword
  // statement's sub and after the type, each far from the others.
  std::string filler;
  for (int i = 0; i < 6000; ++i) filler += "filler = filler + " + std::to_string(i) + " * 3\n";
  const std::string source =
      "dim filler as long\n"
      "function maxof(of T)(byval a as T, byval b as T) as T\n  dim m as T = a\n  if b > m then m = b\n  return m\n"
      "end function\n"
      "type Box(of T)\n  v as T = 2\n  declare sub put(byval x as T = 7)\n  declare function get() as T\nend type\n" +
      filler + "sub Box.put(byval x as T)\n  v = x\nend sub\n" + filler +
      "function Box.get() as T\n  return v\nend function\nsub print(byval n as long)\nend sub\n" + filler +
      "dim x as long\nx = maxof(1, 2)\ndim d as double\nd = maxof(1.5, 2.5)\ndim b as Box(of long)\nb.put()\n"
      "x = b.get()\nprint 3\nif filler then print 4 else print 5\n";
  const Resolution whole = ResolveFrom(source, false);
  const Resolution kept = ResolveFrom(source, true);
  const ReleasedTokens defaults;
  const Resolution released = ResolveFrom(source, true, defaults.step, defaults.margin);
  ASSERT_GT(whole.nodesAfter, whole.nodesBefore);
  EXPECT_GT(released.givenBack, 2 * defaults.step);
  EXPECT_EQ(kept.report, whole.report);
  EXPECT_EQ(released.nodesAfter, whole.nodesAfter);
  EXPECT_EQ(released.report, whole.report);
  EXPECT_EQ(released.messages, whole.messages);
  EXPECT_EQ(released.tokens, kept.tokens);
}

TEST(ReparseRanges, TokensOutsideTheKeptRangesCannotBeRead) {
  // Nothing here can be parsed again: nothing is kept, and every recorded
  // span reads as having no tokens.
  DeclaredUnit plain("type P\n  x as long = 1\nend type\nsub s(byval n as long)\n  n = n + 1\nend sub\n" + kPlain,
                     kTargetLinuxX64, true);
  ASSERT_FALSE(plain.run.tree.declSpans.empty());
  PackedTokens none;
  KeepReparsedTokens(plain.run.tree, plain.run.interner, plain.run.out.tokens, none);
  EXPECT_EQ(none.count, 0u);
  EXPECT_TRUE(plain.run.out.tokens.empty());
  for (size_t k = 0; k + 2 < plain.run.tree.declSpans.size(); k += 3)
    EXPECT_EQ(plain.run.tree.declSpans[k + 1], -1);
  // A kept keyword statement is its line and an end of input: a parse that
  // runs off it stops there instead of reading the next kept range.
  DeclaredUnit two("sub s(byval n as long)\n  print n\nend sub\n" + kPlain + "print 1, 2\n", kTargetLinuxX64, true);
  PackedTokens packed;
  KeepReparsedTokens(two.run.tree, two.run.interner, two.run.out.tokens, packed);
  std::vector<Token> tokens;
  UnpackTokens(packed, tokens);
  std::vector<uint16_t> kinds;
  for (const Token& t : tokens) kinds.push_back(t.kind);
  EXPECT_EQ(kinds, (std::vector<uint16_t>{KW_PRINT, TK_IDENT, TK_EOL, TK_EOF, KW_PRINT, TK_INT, TK_COMMA, TK_INT,
                                          TK_EOL, TK_EOF}));
  // The spans point into the kept stream; the declarations' spans point
  // nowhere.
  const std::vector<int32_t>& spans = two.run.tree.tokenSpans;
  std::vector<int32_t> firsts;
  for (size_t k = 0; k + 2 < spans.size(); k += 3)
    if (NodeKindAt(two.run.tree, spans[k]) == N_INTRINSIC) firsts.push_back(spans[k + 1]);
  EXPECT_EQ(firsts, (std::vector<int32_t>{0, 4}));
  for (size_t k = 0; k + 2 < two.run.tree.declSpans.size(); k += 3)
    EXPECT_EQ(two.run.tree.declSpans[k + 1], -1);
}

}  // namespace reparse_ranges_test
}  // namespace vexa
