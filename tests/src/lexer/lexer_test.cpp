/*
 * Checks the lexer by feeding it short source texts and comparing token kinds, flags, payloads and
 * diagnostic ids. Most tests go through FrontEnd::Lex, which lexes a whole text at once; one
 * drives BeginLexWindows and LexWindow directly to alter the list between windows. A token's
 * payload is read in two ways here: for names it is an interned id, for numbers and strings an
 * index into the list's payloads. Diagnostics build up in a FrontEnd, so a test that reuses one
 * must account for those of its earlier texts.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/src/lexer/lex_fixture.h"

namespace vexa {
namespace lexer_test {

using testing::FrontEnd;

TEST(Lexer, ColonIsAnEolAndTheNextStatementIsNotAtLineStart) {
  FrontEnd fe;
  TokenList l = fe.Lex("x = 1: y = 2");
  EXPECT_EQ(fe.Kinds(l), (std::vector<int>{TK_IDENT, TK_EQ, TK_INT, TK_EOL, TK_IDENT, TK_EQ, TK_INT, TK_EOF}));
  // Token 3 is the colon and token 4 is y; the flag is what tells a colon's EOL from a real line
  // end.
  EXPECT_TRUE(l.tokens[3].flags & TF_COLON);
  EXPECT_FALSE(l.tokens[4].flags & TF_LINE_START);
  EXPECT_TRUE(l.tokens[0].flags & TF_LINE_START);
}

TEST(Lexer, CommentsAndRem) {
  FrontEnd fe;
  TokenList l = fe.Lex("print 1 ' note\n");
  EXPECT_EQ(fe.Kinds(l), (std::vector<int>{KW_PRINT, TK_INT, TK_EOL, TK_EOF}));
  // An apostrophe comment leaves the EOL's payload 0, whereas the REM below stores the global
  // offset where it starts.
  EXPECT_EQ(l.tokens[2].payload, 0);

  TokenList r = fe.Lex("rem note\n");
  EXPECT_EQ(fe.Kinds(r), (std::vector<int>{TK_EOL, TK_EOF}));
  EXPECT_TRUE(r.tokens[0].flags & TF_REM);
  EXPECT_EQ(static_cast<uint32_t>(r.tokens[0].payload), static_cast<uint32_t>(GlobalOffset(fe.sources, fe.lastFile, 0)));

  // After a dot, rem is an ordinary member name and must not swallow the rest of the line.
  TokenList m = fe.Lex("a.rem = 1");
  EXPECT_EQ(fe.Kinds(m), (std::vector<int>{TK_IDENT, TK_DOT, TK_IDENT, TK_EQ, TK_INT, TK_EOF}));
  EXPECT_EQ(fe.Name(m.tokens[2].payload), "rem");

  // Block comments nest: the first '/ closes only the inner one, so c is still comment text and x
  // is the sole name. The spaces inside the comment do not count as space before x.
  TokenList b = fe.Lex("/' a /' b '/ c '/x");
  EXPECT_EQ(fe.Kinds(b), (std::vector<int>{TK_IDENT, TK_EOF}));
  EXPECT_FALSE(b.tokens[0].flags & TF_SPACE_BEFORE);
  EXPECT_TRUE(fe.DiagIds().empty());

  fe.Lex("/' open\n");
  // One id is enough here because the texts lexed earlier with this fixture reported nothing.
  EXPECT_EQ(fe.DiagIds(), std::vector<std::string>{"VXA0202"});
}

TEST(Lexer, LineContinuation) {
  FrontEnd fe;
  // The underscore removes the comment and the newline after it, so no EOL parts a from b; b's
  // flags still record the join.
  TokenList l = fe.Lex("a _ ' comment\nb");
  EXPECT_EQ(fe.Kinds(l), (std::vector<int>{TK_IDENT, TK_IDENT, TK_EOF}));
  EXPECT_TRUE(l.tokens[1].flags & TF_SPACE_BEFORE);
  EXPECT_TRUE(l.tokens[1].flags & TF_CONTINUED);
  // Both underscores here come out as identifiers, giving a, #, #, _, _, #, #, b before the EOF.
  TokenList p = fe.Lex("a##_ _##b");
  EXPECT_EQ(fe.Kinds(p), (std::vector<int>{TK_IDENT, TK_HASH, TK_HASH, TK_IDENT, TK_IDENT, TK_HASH, TK_HASH,
                                           TK_IDENT, TK_EOF}));
}

TEST(Lexer, NamesAndSigils) {
  FrontEnd fe;
  TokenList s = fe.Lex("s$");
  ASSERT_EQ(s.tokens.size(), 2u);
  // The token's length covers the sigil, and three bits of its flags starting at bit 8 hold a code
  // for it: 1 for $ and, further down, 3 for &.
  EXPECT_EQ(s.tokens[0].length, 2);
  EXPECT_TRUE(s.tokens[0].flags & TF_SIGIL);
  EXPECT_EQ((s.tokens[0].flags >> 8) & 7, 1);
  // The first # of a ## pair is not taken as x's sigil, so both hashes survive as tokens.
  EXPECT_EQ(fe.Kinds(fe.Lex("x##y")), (std::vector<int>{TK_IDENT, TK_HASH, TK_HASH, TK_IDENT, TK_EOF}));
  // Directly after a name, & is its sigil, so this is a& followed by =, not the &= operator that
  // the Punctuators test gets from a free-standing pair.
  TokenList a = fe.Lex("a&=1");
  EXPECT_EQ(fe.Kinds(a), (std::vector<int>{TK_IDENT, TK_EQ, TK_INT, TK_EOF}));
  EXPECT_EQ((a.tokens[0].flags >> 8) & 7, 3);
  TokenList k = fe.Lex("STR$ Print");
  EXPECT_EQ(k.tokens[0].kind, KW_STR);
  EXPECT_TRUE(k.tokens[0].flags & TF_SIGIL);
  EXPECT_EQ(k.tokens[1].kind, KW_PRINT);
  // "!" right after a name is its sigil, so the string after it is a plain one.
  TokenList bang = fe.Lex("a!\"x\" a !\"y\"");
  EXPECT_EQ(fe.Kinds(bang), (std::vector<int>{TK_IDENT, TK_STRING, TK_IDENT, TK_STRING, TK_EOF}));
  EXPECT_EQ(bang.payloads[static_cast<size_t>(bang.tokens[1].payload)].prefix, 0);
  // With a space after the name, the ! belongs to the string instead and shows up as prefix 1.
  EXPECT_EQ(bang.payloads[static_cast<size_t>(bang.tokens[3].payload)].prefix, 1);
  std::string longName(200, 'q');
  TokenList ln = fe.Lex(longName);
  // The token still spans all 200 characters although the interned name is cut to 128, so two
  // longer names with the same first 128 characters would share an id.
  EXPECT_EQ(ln.tokens[0].length, 200);
  EXPECT_EQ(fe.Name(ln.tokens[0].payload), std::string(128, 'q'));
  TokenList c = fe.Lex("MyName");
  EXPECT_EQ(fe.Name(c.tokens[0].payload), "myname");
}

// One literal and what its payload must hold. high is compared for integers and value for floats,
// while low is compared for both; an empty diag means no diagnostic is expected.
struct NumberCase {
  const char* text;
  int kind;
  uint64_t low;
  uint64_t high;
  double value;
  int suffix;
  int radix;
  const char* diag;
};

TEST(Lexer, NumberLiterals) {
  // Some rows traced: &B101D reads binary 101 as 5, and the D makes it a float of 5.0 while the
  // integer 5 stays in intLow. 18446744073709551616 is 2^64, so low is 0 and high is 1; with a %
  // it no longer fits, so low becomes all ones and VXA0205 is reported. The row ending in 455 is
  // 2^128 - 1, the largest value that fits; the one ending in 449 is six less, hence ~0ULL - 6,
  // and 456 is the first to overflow.
  const NumberCase cases[] = {
      {"&HFF", TK_INT, 255, 0, 0, 0, 16, ""},
      {"&17", TK_INT, 15, 0, 0, 0, 8, ""},
      {"&o17", TK_INT, 15, 0, 0, 0, 8, ""},
      {"&B101D", TK_FLOAT, 5, 0, 5.0, 8, 2, ""},
      {"&HFFFFFFFFFFFFFFFFF%", TK_INT, ~0ULL, 0, 0, 1, 16, "VXA0205"},
      {"1.5F", TK_FLOAT, 0, 0, 1.5, 7, 10, ""},
      {"2D3", TK_FLOAT, 0, 0, 2000, 0, 10, ""},
      {"7#", TK_FLOAT, 0, 0, 7, 8, 10, ""},
      {"7%", TK_INT, 7, 0, 0, 1, 10, ""},
      {"3ULL", TK_INT, 3, 0, 0, 6, 10, ""},
      {"3UL", TK_INT, 3, 0, 0, 4, 10, ""},
      {"3LL", TK_INT, 3, 0, 0, 5, 10, ""},
      {"3L", TK_INT, 3, 0, 0, 2, 10, ""},
      {"18446744073709551616%", TK_INT, ~0ULL, 0, 0, 1, 10, "VXA0205"},
      {"18446744073709551616", TK_INT, 0, 1, 0, 0, 10, ""},
      {"1e", TK_FLOAT, 0, 0, 1.0, 0, 10, ""},
      {".5", TK_FLOAT, 0, 0, 0.5, 0, 10, ""},
      // Beyond a double's range: infinity and 0, as the runtime reads the
      // text, but the largest double as 16 digits write it is that double.
      {"1e309", TK_FLOAT, 0, 0, std::numeric_limits<double>::infinity(), 0, 10, ""},
      {"1D400", TK_FLOAT, 0, 0, std::numeric_limits<double>::infinity(), 0, 10, ""},
      {"1.797693134862316e308", TK_FLOAT, 0, 0, std::numeric_limits<double>::max(), 0, 10, ""},
      {"17976931348623160e292#", TK_FLOAT, 0, 0, std::numeric_limits<double>::max(), 8, 10, ""},
      {"1.7976931348623161e308", TK_FLOAT, 0, 0, std::numeric_limits<double>::infinity(), 0, 10, ""},
      {"1e-400", TK_FLOAT, 0, 0, 0, 0, 10, ""},
      {"0.000e999", TK_FLOAT, 0, 0, 0, 0, 10, ""},
      {"999999999999999999999999999999999999999999", TK_INT, ~0ULL, ~0ULL, 0, 0, 10, "VXA0205"},
      // The largest value and its neighbours: the overflow test is exact at the edge.
      {"340282366920938463463374607431768211449", TK_INT, ~0ULL - 6, ~0ULL, 0, 0, 10, ""},
      {"340282366920938463463374607431768211455", TK_INT, ~0ULL, ~0ULL, 0, 0, 10, ""},
      {"340282366920938463463374607431768211456", TK_INT, ~0ULL, ~0ULL, 0, 0, 10, "VXA0205"},
      {"340282366920938463463374607431768211460", TK_INT, ~0ULL, ~0ULL, 0, 0, 10, "VXA0205"},
  };
  for (const NumberCase& c : cases) {
    // A new fixture for each row keeps one row's diagnostics out of the next row's DiagIds.
    FrontEnd fe;
    TokenList l = fe.Lex(c.text);
    // Two tokens mean the literal and EOF: the whole text, suffix included, was taken as one
    // number.
    ASSERT_EQ(l.tokens.size(), 2u) << c.text;
    EXPECT_EQ(l.tokens[0].kind, c.kind) << c.text;
    EXPECT_EQ(l.tokens[0].length, static_cast<int32_t>(std::string(c.text).size())) << c.text;
    const TokenPayload& p = l.payloads[static_cast<size_t>(l.tokens[0].payload)];
    EXPECT_EQ(p.suffix, c.suffix) << c.text;
    EXPECT_EQ(p.radix, c.radix) << c.text;
    if (c.kind == TK_INT) {
      EXPECT_EQ(p.intLow, c.low) << c.text;
      EXPECT_EQ(p.intHigh, c.high) << c.text;
    } else {
      EXPECT_DOUBLE_EQ(p.floatValue, c.value) << c.text;
      EXPECT_EQ(p.intLow, c.low) << c.text;
    }
    std::vector<std::string> expected;
    if (*c.diag) expected.push_back(c.diag);
    EXPECT_EQ(fe.DiagIds(), expected) << c.text;
  }
}

TEST(Lexer, RepeatedSmallIntegersShareOnePayloadEachReadingItsValue) {
  // A large file writes the same small numbers on every line: each value
  // below 256 written plainly has one payload; any other form, or a larger
  // value, has its own.
  FrontEnd fe;
  TokenList l = fe.Lex("x = 3 + 7 * 3\ny = 7 + 255 + 256 + 256 + 3& + &H3 + 3.0 + 0 + 0\nz = 3\n");
  const SourceFile* file = SourceFileAt(fe.sources, fe.lastFile);
  // Token offsets are global across the source table, so the file's base is subtracted before
  // indexing its text.
  const uint32_t base = static_cast<uint32_t>(GlobalOffset(fe.sources, fe.lastFile, 0));
  std::vector<std::string> values;
  std::vector<int32_t> threes;
  for (const Token& t : l.tokens) {
    if (t.kind != TK_INT && t.kind != TK_FLOAT) continue;
    const TokenPayload& p = l.payloads[static_cast<size_t>(t.payload)];
    const std::string written = file->text.substr(t.offset - base, static_cast<size_t>(t.length));
    // Each entry pairs the written text with the value its payload gives, so a token sharing the
    // wrong record would show up as, say, 7=3.
    std::string v = written + "=" +
                    (t.kind == TK_INT ? std::to_string(p.intLow) : std::to_string(static_cast<int>(p.floatValue)));
    if (p.suffix) v += " suffixed";
    if (p.radix != 10) v += " radix " + std::to_string(p.radix);
    values.push_back(v);
    if (written == "3") threes.push_back(t.payload);
  }
  EXPECT_EQ(values, (std::vector<std::string>{"3=3", "7=7", "3=3", "7=7", "255=255", "256=256", "256=256",
                                              "3&=3 suffixed", "&H3=3 radix 16", "3.0=3", "0=0", "0=0", "3=3"}));
  EXPECT_EQ(threes, (std::vector<int32_t>{threes[0], threes[0], threes[0]}));
  // 3, 7, 255, 0 once each; 256 twice; 3&, &H3 and 3.0 once each.
  EXPECT_EQ(l.payloads.size(), 9u);
}

TEST(Lexer, ASharedIntegerPayloadIsTakenOnlyWhileItStillReadsAsMade) {
  // A reader that cut the payloads back between two windows and made other
  // records in their place: the next 3 is not given the record that now
  // reads 9.
  FrontEnd fe;
  const int32_t file = fe.Add("a = 3\nb = 5\nc = 3\n");
  TokenList list;
  LexerWindow window;
  ASSERT_TRUE(BeginLexWindows(fe.sources, file, fe.interner, fe.keywords, fe.diags, list, false, true, window));
  // The first window covers a = 3, which makes the record for 3 at index 0.
  LexWindow(window, 1);
  ASSERT_EQ(list.payloads.size(), 1u);
  list.payloads.clear();
  // The replacement sits at the same index with the same kind and radix, so the value alone tells
  // it from the old record. Reusing index 0 unchecked would make c read 9.
  TokenPayload nine;
  nine.kind = TK_INT;
  nine.radix = 10;
  nine.intLow = 9;
  list.payloads.push_back(nine);
  // Dropping the first window's tokens leaves just 5 and 3 to be collected from the later lines.
  list.tokens.clear();
  while (!window.done) LexWindow(window, 1);
  std::vector<uint64_t> values;
  for (const Token& t : list.tokens)
    if (t.kind == TK_INT) values.push_back(list.payloads[static_cast<size_t>(t.payload)].intLow);
  EXPECT_EQ(values, (std::vector<uint64_t>{5, 3}));
  // The lexer must also leave the foreign record as it was, not overwrite it with 3.
  EXPECT_EQ(list.payloads[0].intLow, 9u);
}

TEST(Lexer, NumberEdges) {
  FrontEnd fe;
  TokenList h = fe.Lex("&H");
  EXPECT_EQ(fe.Kinds(h), (std::vector<int>{TK_INVALID, TK_EOF}));
  EXPECT_EQ(h.tokens[0].length, 2);
  // Read before the next Lex, since later texts add their diagnostics to the same list.
  EXPECT_EQ(fe.DiagIds(), std::vector<std::string>{"VXA0203"});
  // 8 is not an octal digit, so the & alone is invalid and 8 follows as a decimal integer; in &H
  // above, both characters form one invalid token.
  TokenList e = fe.Lex("&8");
  EXPECT_EQ(fe.Kinds(e), (std::vector<int>{TK_INVALID, TK_INT, TK_EOF}));
  EXPECT_EQ(e.tokens[0].length, 1);
  // The number stops at the first digit outside its radix: binary 10, then a separate 2. Likewise
  // % is no suffix for 1.5, and 1..5 splits into 1. and .5.
  EXPECT_EQ(fe.Kinds(fe.Lex("&B102")), (std::vector<int>{TK_INT, TK_INT, TK_EOF}));
  EXPECT_EQ(fe.Kinds(fe.Lex("1.5%")), (std::vector<int>{TK_FLOAT, TK_PERCENT, TK_EOF}));
  EXPECT_EQ(fe.Kinds(fe.Lex("1..5")), (std::vector<int>{TK_FLOAT, TK_FLOAT, TK_EOF}));
}

TEST(Lexer, Punctuators) {
  FrontEnd fe;
  EXPECT_EQ(fe.Kinds(fe.Lex("a...b")), (std::vector<int>{TK_IDENT, TK_ELLIPSIS, TK_IDENT, TK_EOF}));
  // Two dots have no token of their own; three make an ellipsis.
  EXPECT_EQ(fe.Kinds(fe.Lex("a..b")), (std::vector<int>{TK_IDENT, TK_DOT, TK_DOT, TK_IDENT, TK_EOF}));
  EXPECT_EQ(fe.Kinds(fe.Lex("&= *= += -= -> /= <= <> => >= \\= ^=")),
            (std::vector<int>{TK_AMPEQ, TK_STAREQ, TK_PLUSEQ, TK_MINUSEQ, TK_ARROW, TK_SLASHEQ, TK_LE, TK_NE,
                              TK_FATARROW, TK_GE, TK_BSLASHEQ, TK_CARETEQ, TK_EOF}));
  // These pairs are not operators to the lexer, so each character becomes its own token.
  EXPECT_EQ(fe.Kinds(fe.Lex("=< == != << >>")),
            (std::vector<int>{TK_EQ, TK_LT, TK_EQ, TK_EQ, TK_BANG, TK_EQ, TK_LT, TK_LT, TK_GT, TK_GT, TK_EOF}));
  // With apostropheInvalid set, the apostrophe is one invalid token and b is still lexed instead
  // of being dropped as a comment.
  EXPECT_EQ(fe.Kinds(fe.Lex("a ' b", true)), (std::vector<int>{TK_IDENT, TK_INVALID, TK_IDENT, TK_EOF}));
  // Each of the three bytes gives one invalid token, and none of them raises a diagnostic.
  TokenList inv = fe.Lex("\xC3|`");
  EXPECT_EQ(fe.Kinds(inv), (std::vector<int>{TK_INVALID, TK_INVALID, TK_INVALID, TK_EOF}));
  EXPECT_EQ(inv.invalidCount, 3);
  EXPECT_TRUE(fe.DiagIds().empty());
}

// The file's count of invalid tokens is kept as they are made: it must
// match the tokens themselves wherever one is made, inside interpolation
// holes and across lines too.
TEST(Lexer, InvalidCountMatchesTheTokens) {
  struct Case {
    const char* text;
    bool apostropheInvalid;
    int32_t invalid;
  };
  // &h and &b without digits are one invalid token each, so that row has two. A backtick inside a
  // comment counts for nothing, and the interpolated row has one in s and two in t, from the | and
  // the backtick.
  const Case cases[] = {
      {"a = 1\n", false, 0},
      {"\xC3|`", false, 3},
      {"x = &h\ny = &b\n", false, 2},
      {"a ' b\nc ' d\n", true, 2},
      {"a ' b `\n", false, 0},
      {"s = $\"{`}\"\nt = $\"{a | b}{`}\"\n", false, 3},
      {"x = 1 ` 2 ` 3\n`\n", false, 3},
  };
  for (const Case& c : cases) {
    FrontEnd fe;
    TokenList list = fe.Lex(c.text, c.apostropheInvalid);
    int32_t seen = 0;
    // Recounting from the tokens checks both the expected number and the total the lexer kept.
    for (const Token& t : list.tokens) seen += t.kind == TK_INVALID ? 1 : 0;
    EXPECT_EQ(seen, c.invalid) << c.text;
    EXPECT_EQ(list.invalidCount, seen) << c.text;
  }
}

TEST(Lexer, LanguageAndMetacommandComments) {
  FrontEnd fe;
  TokenList l = fe.Lex("' $lang: \"vexa\"\n' $lang: \"qb\"\n");
  // The first $lang comment wins; the later "qb" does not replace it.
  EXPECT_EQ(l.langName, "vexa");
  TokenList m = fe.Lex("'$INCLUDE: 'x.bi'\n");
  EXPECT_EQ(m.metaCommand, "$INCLUDE");
  // The command must be a whole word: a trailing S or underscore makes it a different one, and
  // nothing is recorded.
  TokenList n = fe.Lex("'$INCLUDES\n'$DYNAMIC_\n");
  EXPECT_EQ(n.metaCommand, "");
}

TEST(Lexer, Limit) {
  FrontEnd fe;
  // A limit of 0 reads no text but still ends the list with an EOF, placed at the start of the
  // file.
  TokenList z = fe.Lex("print 1", false, true, 0);
  ASSERT_EQ(z.tokens.size(), 1u);
  EXPECT_EQ(z.tokens[0].kind, TK_EOF);
  EXPECT_EQ(static_cast<int32_t>(z.tokens[0].offset), GlobalOffset(fe.sources, fe.lastFile, 0));
  // Seven characters reach just past the b, so the string is cut before its closing quote: it
  // still yields a string token, along with the diagnostic.
  TokenList s = fe.Lex("x = \"abcdef\"", false, true, 7);
  EXPECT_EQ(fe.Kinds(s), (std::vector<int>{TK_IDENT, TK_EQ, TK_STRING, TK_EOF}));
  EXPECT_EQ(fe.DiagIds(), std::vector<std::string>{"VXA0201"});
}

}  // namespace lexer_test
}  // namespace vexa
