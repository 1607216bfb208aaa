/*
 * Checks how string literals lex, from plain and escaped to block and interpolated ones. Every
 * test feeds short sources to a FrontEnd and compares token kinds, contents, payload flags or
 * diagnostics. Diagnostics gather in the FrontEnd across calls to Lex, so the table-driven tests
 * build a new one for every case. An interpolated literal with valid holes becomes the tokens of a
 * call, while one without holes or with a malformed hole remains a single string token.
 */
#include <gtest/gtest.h>

#include "tests/src/lexer/lex_fixture.h"

namespace vexa {
namespace lexer_strings_test {

using testing::FrontEnd;

// Valid for literal tokens, whose payload is an index into this list; an identifier's payload is a
// name id instead. The reference points into the list, so a temporary list must be used within the
// same expression.
const TokenPayload& PayloadOf(const TokenList& l, size_t i) { return l.payloads[static_cast<size_t>(l.tokens[i].payload)]; }

TEST(Strings, PlainAndEscapedLiterals) {
  FrontEnd fe;
  TokenList a = fe.Lex("\"a\"\"b\"\"c\"");
  ASSERT_EQ(fe.Kinds(a), (std::vector<int>{TK_STRING, TK_EOF}));
  EXPECT_EQ(fe.Content(a, a.tokens[0]), "a\"\"b\"\"c");
  TokenList e = fe.Lex("!\"x\\\"y\"");
  ASSERT_EQ(fe.Kinds(e), (std::vector<int>{TK_STRING, TK_EOF}));
  EXPECT_EQ(PayloadOf(e, 0).prefix, 1);
  // Without the ! prefix a backslash is ordinary: the literal ends after x\, y is an identifier,
  // and the last quote opens an unterminated string.
  TokenList p = fe.Lex("\"x\\\"y\"");
  EXPECT_EQ(fe.Kinds(p), (std::vector<int>{TK_STRING, TK_IDENT, TK_STRING, TK_EOF}));
  EXPECT_EQ(PayloadOf(fe.Lex("!\"\\u1234\""), 0).wide, 1);
  EXPECT_EQ(PayloadOf(fe.Lex("\"\\u1234\""), 0).wide, 0);
  EXPECT_TRUE(fe.DiagIds().size() == 1);  // the stray quote of the plain case
}

TEST(Strings, UnterminatedLiteralStopsAtTheLineEnd) {
  FrontEnd fe;
  TokenList l = fe.Lex("\"abc\r\nx");
  // The \r\n pair gives one TK_EOL, and neither character enters the content.
  EXPECT_EQ(fe.Kinds(l), (std::vector<int>{TK_STRING, TK_EOL, TK_IDENT, TK_EOF}));
  EXPECT_EQ(fe.Content(l, l.tokens[0]), "abc");
  EXPECT_EQ(fe.DiagIds(), std::vector<std::string>{"VXA0201"});
}

struct BlockCase {
  const char* source;
  const char* content;
  std::vector<std::string> diags;
};

TEST(Strings, BlockStrings) {
  // The closing quotes' indentation is taken off the lines, and the line end before them is not
  // content. A line indented by less, or by a tab where spaces are expected, gives VXA0208 but
  // still loses its own indentation. Inner quotes come out doubled.
  const BlockCase cases[] = {
      {"\"\"\"\n    a\n    b\n    \"\"\"", "a\nb", {}},
      {"\"\"\"\n  a\n    \"\"\"", "a", {"VXA0208"}},
      {"\"\"\"\n\ta\n    \"\"\"", "a", {"VXA0208"}},
      {"\"\"\"\na\n\n\"\"\"", "a\n", {}},
      {"\"\"\"\n\"\"\"", "", {}},
      {"\"\"\"\n\nx\n\"\"\"", "\nx", {}},
      {"\"\"\"\nsay \"hi\"\n\"\"\"", "say \"\"hi\"\"", {}},
      {"!\"\"\"\na\\\nb\n\"\"\"", "ab", {}},
      {"\"\"\"\nrest\nof file", "rest\nof file", {"VXA0207"}},
  };
  for (const BlockCase& c : cases) {
    FrontEnd fe;
    TokenList l = fe.Lex(c.source);
    ASSERT_GE(l.tokens.size(), 2u) << c.source;
    ASSERT_EQ(l.tokens[0].kind, TK_STRING) << c.source;
    EXPECT_EQ(PayloadOf(l, 0).block, 1) << c.source;
    EXPECT_EQ(fe.Content(l, l.tokens[0]), c.content) << c.source;
    EXPECT_EQ(fe.DiagIds(), c.diags) << c.source;
  }
  FrontEnd fe;
  TokenList after = fe.Lex("f(\"\"\"\nx\n\"\"\")");
  EXPECT_EQ(fe.Kinds(after), (std::vector<int>{TK_IDENT, TK_LPAREN, TK_STRING, TK_RPAREN, TK_EOF}));
  // Text right after the three quotes makes this an ordinary literal: an opening quote, a doubled
  // quote, then x.
  TokenList notBlock = fe.Lex("\"\"\"x\"");
  ASSERT_EQ(notBlock.tokens[0].kind, TK_STRING);
  EXPECT_EQ(PayloadOf(notBlock, 0).block, 0);
  EXPECT_EQ(fe.Content(notBlock, notBlock.tokens[0]), "\"\"x");
}

TEST(Interpolation, LiteralsWithoutHolesStayStrings) {
  FrontEnd fe;
  TokenList a = fe.Lex("$\"abc\"");
  ASSERT_EQ(fe.Kinds(a), (std::vector<int>{TK_STRING, TK_EOF}));
  EXPECT_EQ(PayloadOf(a, 0).prefix, 2);
  EXPECT_EQ(fe.Content(a, a.tokens[0]), "abc");
  TokenList b = fe.Lex("$\"a{{b}}c\"");
  ASSERT_EQ(fe.Kinds(b), (std::vector<int>{TK_STRING, TK_EOF}));
  // Once {{ and }} are reduced to single braces the prefix is cleared, unlike the literal above,
  // which keeps 2.
  EXPECT_EQ(PayloadOf(b, 0).prefix, 0);
  EXPECT_EQ(fe.Content(b, b.tokens[0]), "a{b}c");
  TokenList off = fe.Lex("$\"{x}\"", false, false);
  ASSERT_EQ(fe.Kinds(off), (std::vector<int>{TK_STRING, TK_EOF}));
  EXPECT_EQ(PayloadOf(off, 0).prefix, 2);
  EXPECT_TRUE(fe.DiagIds().empty());
}

// Joins the tokens before TK_EOF with single spaces, so source spacing has no effect on the
// comparison.
std::string Spell(FrontEnd& fe, const TokenList& l) {
  std::string s;
  for (const Token& t : l.tokens) {
    if (t.kind == TK_EOF) break;
    if (!s.empty()) s += ' ';
    if (t.kind == TK_IDENT) s += fe.Name(t.payload);
    else if (t.kind == TK_STRING) s += "<" + fe.Content(l, t) + ">";
    else if (t.kind == TK_INT) s += std::to_string(l.payloads[static_cast<size_t>(t.payload)].intLow);
    else s += std::string(TokenKindSpelling(t.kind));
  }
  return s;
}

TEST(Interpolation, HolesBecomeFormatCalls) {
  // Holes are numbered in order and a nested one takes its own number, so {x:{w}} gives {0:{1}}. A
  // width of 8 becomes >8 and -8 becomes <8; a sign from the spec goes between the two, as in
  // >+8.2f.
  struct Case {
    const char* source;
    const char* tokens;
  } cases[] = {
      {"$\"{x}\"", "__vxa_interp_format ( <{0}> , ( x ) )"},
      {"$\"{ x }\"", "__vxa_interp_format ( <{0}> , ( x ) )"},
      {"$\"a{x}b{y,8:.2f}\"", "__vxa_interp_format ( <a{0}b{1:>8.2f}> , ( x ) , ( y ) )"},
      {"$\"{f(a, b)}\"", "__vxa_interp_format ( <{0}> , ( f ( a , b ) ) )"},
      {"$\"{x:{w}}\"", "__vxa_interp_format ( <{0:{1}}> , ( x ) , ( w ) )"},
      {"$\"{x, -8}\"", "__vxa_interp_format ( <{0:<8}> , ( x ) )"},
      {"$\"{x,-8:X}\"", "__vxa_interp_format ( <{0:<8X}> , ( x ) )"},
      {"$\"{x,8:+.2f}\"", "__vxa_interp_format ( <{0:>+8.2f}> , ( x ) )"},
      {"!$\"\\{x}\"", "__vxa_interp_format ( <\\{0}> , ( x ) )"},
  };
  for (const Case& c : cases) {
    FrontEnd fe;
    TokenList l = fe.Lex(c.source);
    EXPECT_EQ(Spell(fe, l), c.tokens) << c.source;
    EXPECT_TRUE(fe.DiagIds().empty()) << c.source;
  }
}

TEST(Interpolation, MalformedHolesLeaveAPlainString) {
  struct Case {
    const char* source;
    const char* diag;
    // Replaces %0 in the diagnostic's template; unused when the template has no %0.
    const char* arg;
  } cases[] = {
      {"$\"{x,8:05}\"", "VXA1309", "and the spec both set the alignment, padding or width"},
      {"$\"{x,- 8}\"", "VXA1309", "must be an integer, as in ',8' or ',-8'"},
      {"$\"{x,+8}\"", "VXA1309", "must be an integer, as in ',8' or ',-8'"},
      {"$\"{3}\"", "VXA1308", ""},
      {"$\"{-1}\"", "VXA1308", ""},
      {"$\"{&HFF}\"", "VXA1308", ""},
      {"$\"}\"", "VXA1301", ""},
      {"$\"{x\"", "VXA1307", ""},
      {"$\"{}\"", "VXA1303", ""},
      {"$\"{\"\"a\"\"}\"", "VXA1302", "\""},
  };
  for (const Case& c : cases) {
    FrontEnd fe;
    TokenList l = fe.Lex(c.source);
    ASSERT_EQ(fe.Kinds(l), (std::vector<int>{TK_STRING, TK_EOF})) << c.source;
    EXPECT_EQ(PayloadOf(l, 0).prefix, 2) << c.source;
    // Must stop the test on a mismatch, since pending[0] is read below.
    ASSERT_EQ(fe.DiagIds(), std::vector<std::string>{c.diag}) << c.source;
    std::string expected = kDiagnosticRows[fe.diags.pending[0].row].templ;
    size_t at = expected.find("%0");
    if (at != std::string::npos) expected.replace(at, 2, c.arg);
    EXPECT_EQ(fe.diags.pending[0].message, expected) << c.source;
  }
}

TEST(Interpolation, BlockStringHolesPointAtTheSource) {
  FrontEnd fe;
  const std::string src = "$\"\"\"\n  v={ val }\n  \"\"\"";
  TokenList l = fe.Lex(src);
  EXPECT_EQ(Spell(fe, l), "__vxa_interp_format ( <v={0}> , ( val ) )");
  // Index 5 follows the name, parenthesis, format string, comma and second parenthesis.
  const Token& val = l.tokens[5];
  ASSERT_EQ(val.kind, TK_IDENT);
  int32_t file = 0;
  // The offset must be 11, counted in the source with its indentation, not in the stripped
  // content.
  EXPECT_EQ(LocalOffset(fe.sources, static_cast<int32_t>(val.offset), file), static_cast<int32_t>(src.find("val")));
  EXPECT_EQ(file, fe.lastFile);
}

}  // namespace lexer_strings_test
}  // namespace vexa
