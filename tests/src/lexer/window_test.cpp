#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/lexer/lex_fixture.h"

namespace vexa {
namespace lexer_window_test {

using testing::FrontEnd;

// What a lexing run gives: every token with its fields, the payloads of the
// literals, the diagnostics in order and the list's own fields.
std::string Listing(const FrontEnd& fe, const std::vector<Token>& tokens, const TokenList& list) {
  std::string s;
  for (const Token& t : tokens)
    s += std::to_string(t.kind) + "," + std::to_string(t.flags) + "," + std::to_string(t.offset) + "," +
         std::to_string(t.length) + "," + std::to_string(t.payload) + "\n";
  for (const TokenPayload& p : list.payloads) {
    s += "payload " + std::to_string(p.kind) + "," + std::to_string(p.suffix) + "," + std::to_string(p.radix) + ": ";
    if (p.kind == TK_INT) s += std::to_string(p.intLow) + "," + std::to_string(p.intHigh);
    else if (p.kind == TK_FLOAT) s += std::to_string(p.floatValue);
    else s += std::to_string(p.textOffset) + "," + std::to_string(p.textLength);
    s += "\n";
  }
  for (const Diagnostic& d : fe.diags.pending)
    s += std::string(kDiagnosticRows[d.row].id) + " " + std::to_string(d.range.start) + "-" +
         std::to_string(d.range.end) + " " + d.message + "\n";
  s += "invalid " + std::to_string(list.invalidCount) + " lang " + list.langName + " meta " + list.metaCommand + "\n";
  return s;
}

std::string LexWhole(const std::string& text) {
  FrontEnd fe;
  const int32_t file = fe.Add(text);
  TokenList list;
  LexFile(fe.sources, file, fe.interner, fe.keywords, fe.diags, list, false, true, -1);
  return Listing(fe, list.tokens, list);
}

// Lexes by windows of at least `count` tokens, emptying the list between
// two as a reader that refills one array does.
std::string LexByWindows(const std::string& text, size_t count, int& windows) {
  FrontEnd fe;
  const int32_t file = fe.Add(text);
  TokenList list;
  LexerWindow window;
  EXPECT_TRUE(BeginLexWindows(fe.sources, file, fe.interner, fe.keywords, fe.diags, list, false, true, window));
  std::vector<Token> all;
  windows = 0;
  while (!window.done) {
    LexWindow(window, count);
    ++windows;
    // Every window but the last ends with a line end.
    if (!window.done && (list.tokens.empty() || list.tokens.back().kind != TK_EOL ||
                         (list.tokens.back().flags & TF_COLON)))
      ADD_FAILURE() << "a window ends inside a line";
    all.insert(all.end(), list.tokens.begin(), list.tokens.end());
    list.tokens.clear();
  }
  return Listing(fe, all, list);
}

TEST(LexWindows, GiveTheTokensOfTheWholeText) {
  // Each text is lexed by windows of one, two, three and five tokens, so
  // that every construct meets a window's edge.
  const std::vector<std::string> texts = {
      "",
      "x",
      "a = 1\n",
      "a = 1\nb = 2",
      "dim s as string = \"text\" : t = 2\nu = 3\n",
      "' a comment\nx = 1 ' trailing\nrem another\ny = 2\n",
      "a = 1 /' a block\ncomment over\nlines '/ + 2\nb = 3\n",
      "a = 1 + _\n    2 + _\n    3\nb = 4\n",
      "#define A 1\n#if A\nx = A\n#endif\n",
      "s = \"unterminated\nt = &hZZ\nu = 99999999999999999999999999999999999999999\n",
      "v = $\"hole {a + b} and {c}\"\nw = 2\n",
      "x = !\"esc\\n\"\r\ny = 1\r\n",
      "a = 1\n\n\n\nb = 2\n\n",
      "'$lang: \"qb\"\nx = 1\n'$include: 'f'\n",
      "c = @ ` \x01\nd = 1 /' open\n",
  };
  for (const std::string& text : texts) {
    const std::string whole = LexWhole(text);
    for (const size_t count : {1, 2, 3, 5}) {
      int windows = 0;
      EXPECT_EQ(LexByWindows(text, count, windows), whole) << count << ": " << text;
    }
  }
  // A long text takes many windows.
  std::string longText;
  for (int i = 0; i < 200; ++i) longText += "dim v" + std::to_string(i) + " = " + std::to_string(i) + " ' c\n";
  int windows = 0;
  EXPECT_EQ(LexByWindows(longText, 16, windows), LexWhole(longText));
  EXPECT_GE(windows, 40);
}

TEST(LexWindows, MetaCommentsAreFoundByTheirDollar) {
  struct Case {
    const char* text;
    bool lacks;
  };
  const Case cases[] = {
      {"x = 1\n", true},         {"s$ = \"$\" + \"$5\"\n", true}, {"'$lang: \"qb\"\n", false},
      {"'$INCLUDE: 'a'\n", false}, {"' $Dynamic\n", false},       {"rem $static\n", false},
      {"x = 1 ' $\n", true},     {"$", true},
  };
  for (const Case& c : cases) EXPECT_EQ(LacksMetaComments(c.text, std::string(c.text).size()), c.lacks) << c.text;
}

}  // namespace lexer_window_test
}  // namespace vexa
