/*
 * Pins the exact text DumpTokens makes from a token list: a header with file name and token count,
 * then a row per token with its index, line:column, kind and details. Dump lexes a string through
 * the FrontEnd fixture and lists the result. The second test does both steps itself so that it can
 * lengthen the list in between.
 */
#include <gtest/gtest.h>

#include "tests/src/lexer/lex_fixture.h"

namespace vexa {
namespace lexer_dump_test {

using testing::FrontEnd;

// Lex has to run in its own statement first, because it sets the fe.lastFile that DumpTokens is
// then given.
std::string Dump(FrontEnd& fe, const std::string& text) {
  TokenList l = fe.Lex(text);
  return DumpTokens(fe.sources, fe.lastFile, fe.interner, l);
}

TEST(DumpTokens, ExactListings) {
  FrontEnd fe;
  EXPECT_EQ(Dump(fe, "print\n"),
            "file t.vx, 3 tokens\n"
            "    0    1:1    KW_PRINT            'PRINT'\n"
            "    1    1:6    EOL\n"
            "    2    2:1    EOF\n");
  EXPECT_EQ(Dump(fe, "x$ = &HFF"),
            "file t.vx, 4 tokens\n"
            "    0    1:1    IDENT               'x' [suffix]\n"
            "    1    1:4    TK_EQ               '='\n"
            "    2    1:6    INT                 255 radix=16 suffix=0\n"
            "    3    1:10   EOF\n");
  EXPECT_EQ(Dump(fe, "1.5# 2.0"),
            "file t.vx, 3 tokens\n"
            "    0    1:1    FLOAT               1.5 suffix=8\n"
            "    1    1:6    FLOAT               2 suffix=0\n"
            "    2    1:9    EOF\n");
  // A block string stays on one row: its inner newline is shown as LF in angle brackets, and the
  // newlines next to the triple quotes are not content.
  EXPECT_NE(Dump(fe, "\"\"\"\na\nb\n\"\"\"").find("STRING              kind=0 block <a<LF>b>\n"), std::string::npos);
  EXPECT_NE(Dump(fe, "!\"\\u0041\"").find("kind=1 <\\u0041>\n"), std::string::npos);
  EXPECT_NE(Dump(fe, "!\"\"\"\n\\u0041\n\"\"\"").find("kind=1 block wide <\\u0041>\n"), std::string::npos);
  TokenList empty;
  EXPECT_EQ(DumpTokens(fe.sources, fe.lastFile, fe.interner, empty), "file t.vx, 0 tokens\n");
}

TEST(DumpTokens, WideNumbersWidenTheirFieldInsteadOfLosingDigits) {
  FrontEnd fe;
  std::string text;
  for (int i = 0; i < 12344; ++i) text += "\n";
  text += "x";
  TokenList l = fe.Lex(text);
  // The 12344 newlines take indexes 0 to 12343, x is 12344 and EOF 12345. The pushed copies of EOF
  // extend the list to index 123805, so row 123456 exists.
  for (int i = 0; i < 123460; ++i) TokenListPush(l, l.tokens.back());
  const std::string dump = DumpTokens(fe.sources, fe.lastFile, fe.interner, l);
  EXPECT_NE(dump.find("\n12344 12345:1    IDENT               'x'\n"), std::string::npos);
  EXPECT_NE(dump.find("\n123456 12345:2    EOF\n"), std::string::npos);
}

}  // namespace lexer_dump_test
}  // namespace vexa
