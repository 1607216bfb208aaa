#include <gtest/gtest.h>

#include "tests/src/lexer/lex_fixture.h"

namespace vexa {
namespace tokens_test {

TEST(TokenKinds, NamesSpellingsAndClasses) {
  EXPECT_EQ(TokenKindName(297), "?");
  EXPECT_EQ(TokenKindName(298), "?");
  EXPECT_EQ(TokenKindName(7), "?");
  EXPECT_EQ(TokenKindName(22), "TK_QUESTION");
  EXPECT_EQ(TokenKindSpelling(22), "?");
  EXPECT_EQ(TokenKindSpelling(3), "");
  EXPECT_EQ(TokenKindSpelling(1000), "");
  EXPECT_EQ(TokenKindClass(3), 0);
  EXPECT_EQ(TokenKindClass(298), 1);
  EXPECT_FALSE(IsKeywordKind(49));
  EXPECT_FALSE(IsKeywordKind(297));
  EXPECT_TRUE(IsKeywordKind(50));
  EXPECT_TRUE(IsKeywordKind(296));
  EXPECT_EQ(TokenKindName(50), "KW_ABS");
  EXPECT_EQ(TokenKindName(296), "KW___THISCALL");
  EXPECT_EQ(TokenKindName(228), "KW_REM");
  EXPECT_EQ(TokenKindSpelling(216), "PRINT");
  EXPECT_EQ(TokenKindName(34), "TK_BACKSLASH");
  EXPECT_EQ(TokenKindSpelling(41), "\\=");
}

TEST(TokenKinds, ClassCountsMatchTheVocabulary) {
  int counts[3] = {0, 0, 0};
  for (int k = 50; k <= 296; ++k) counts[TokenKindClass(static_cast<uint64_t>(k))]++;
  EXPECT_EQ(counts[0], 13);
  EXPECT_EQ(counts[1], 120);
  EXPECT_EQ(counts[2], 114);
  EXPECT_EQ(TokenKindClass(KW_ACCESS), 2);
  EXPECT_EQ(TokenKindClass(KW_NOT), 0);
}

TEST(TokenKinds, Predicates) {
  int wordOps = 0, callConv = 0, types = 0;
  for (int k = 0; k < 300; ++k) {
    wordOps += IsWordOperatorKind(static_cast<uint64_t>(k));
    callConv += IsCallingConventionKind(static_cast<uint64_t>(k));
    types += StartsTypeKind(static_cast<uint64_t>(k));
  }
  EXPECT_EQ(wordOps, 10);
  EXPECT_EQ(callConv, 5);
  EXPECT_EQ(types, 22);
  EXPECT_FALSE(IsWordOperatorKind(KW_NOT));
  EXPECT_FALSE(IsCallingConventionKind(KW_THREADCALL));
  EXPECT_EQ(TypeSuffixText(0x0508), "#");
  EXPECT_EQ(TypeSuffixText(0x0600), "");
  EXPECT_EQ(TypeSuffixText(0x0108), "$");
}

TEST(TokenKinds, ArrayGrowth) {
  TokenList list;
  TokenListPush(list, Token{});
  EXPECT_EQ(list.tokens.capacity(), 8u);
  for (int i = 0; i < 8; ++i) TokenListPush(list, Token{});
  EXPECT_EQ(list.tokens.capacity(), 16u);
  std::vector<TokenPayload> payloads;
  TokenPayloadPush(payloads, TokenPayload{});
  EXPECT_EQ(payloads.capacity(), 8u);
}

// Packing keeps every field of every token exactly, at the edges of each
// field's range too: offsets that go back (expanded tokens), lengths of 0
// and of more than a varint byte, negative and extreme payloads.
TEST(PackedTokens, UnpackingGivesTheStreamBackExactly) {
  const std::vector<Token> cases = {
      {TK_IDENT, TF_LINE_START, 0, 3, 4711},
      {TK_EQ, TF_SPACE_BEFORE, 4, 1, 0},
      {TK_INT, TF_SPACE_BEFORE, 6, 2, 12},
      {TK_EOL, 0, 8, 0, 0},
      {KW___THISCALL, 0xffff, 9, 12, -1},
      {TK_STRING, TF_EXPANDED, 2, 300000, INT32_MIN},  // an expansion points back
      {TK_IDENT, TF_EXPANDED | TF_JOIN, 0, INT32_MAX, INT32_MAX},
      // Tokens that are mostly packed as their head alone, and their near
      // misses: a payload, another length, flags not the likely ones.
      {TK_LPAREN, 0, 0, 1, 0},
      {TK_LPAREN, 0, 1, 1, 7},
      {KW_STR, TF_SPACE_BEFORE | TF_SIGIL, 3, 4, 0},  // "str$"
      {KW_STR, TF_SPACE_BEFORE, 9, 3, 0},
      {TK_EOL, 0, 12, 1, 0},
      {TK_IDENT, TF_LINE_START | TF_SPACE_BEFORE, 17, 1, 9},  // indented
      {TK_EOL, 0, 18, 2, 0},                                  // "\r\n"
      {TK_IDENT, TF_LINE_START, 20, 1, 9},
      {TK_EOL, TF_COLON, 21, 1, 0},
      {TK_IDENT, 0, 22, 1, 9},  // not the line's first after a ':'
      {TK_COMMA, 0, 25, 1, 0},  // a gap of two without a space flag
      {TK_COMMA, TF_SPACE_BEFORE, 26, 1, 0},
      {TK_EQ, TF_SPACE_BEFORE, 30, 1, 0},
      {TK_EOF, 0, UINT32_MAX, 0, 0},
      {0xffff, 0, 0, 0, 0},
  };
  PackedTokens packed;
  PackTokens(cases, packed);
  EXPECT_EQ(packed.count, cases.size());
  std::vector<Token> back = {{TK_IDENT, 0, 1, 1, 1}};  // replaced, not appended to
  UnpackTokens(packed, back);
  ASSERT_EQ(back.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].kind, cases[i].kind);
    EXPECT_EQ(back[i].flags, cases[i].flags);
    EXPECT_EQ(back[i].offset, cases[i].offset);
    EXPECT_EQ(back[i].length, cases[i].length);
    EXPECT_EQ(back[i].payload, cases[i].payload);
  }
  PackTokens({}, packed);
  UnpackTokens(packed, back);
  EXPECT_TRUE(back.empty());
}

// A lexed program packs small: keywords, punctuation and line ends as one
// or two bytes, names and numbers with their lengths and payloads.
TEST(PackedTokens, LexedLinesPackInAFewBytesAToken) {
  testing::FrontEnd fe;
  std::string text;
  for (int i = 0; i < 50; ++i)
    text += "function f(byval a as integer) as integer\n  dim x as integer = a * 2 + (a - 1)\n"
            "  if x > 10 andalso a < 4 then\n    x = x shr 1\n  end if\n  return x\nend function\n";
  const TokenList list = fe.Lex(text);
  PackedTokens packed;
  PackTokens(list.tokens, packed);
  std::vector<Token> back;
  UnpackTokens(packed, back);
  ASSERT_EQ(back.size(), list.tokens.size());
  for (size_t i = 0; i < back.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back[i].kind, list.tokens[i].kind);
    EXPECT_EQ(back[i].flags, list.tokens[i].flags);
    EXPECT_EQ(back[i].offset, list.tokens[i].offset);
    EXPECT_EQ(back[i].length, list.tokens[i].length);
    EXPECT_EQ(back[i].payload, list.tokens[i].payload);
  }
  EXPECT_LT(static_cast<double>(packed.bytes.size()) / static_cast<double>(list.tokens.size()), 3.0);
}

// Packing that gives the list's pages back as it goes packs in runs; the
// stream is the one packed whole, across the runs' edges too, and the list
// is left empty.
TEST(PackedTokens, PackingWhileReleasingGivesTheSameStream) {
  std::vector<Token> tokens;
  for (uint32_t i = 0; i < 400000; ++i)
    tokens.push_back(Token{static_cast<uint16_t>(i % 300), static_cast<uint16_t>(i % 7), i * 3 - (i % 5),
                           static_cast<int32_t>(i % 4), static_cast<int32_t>(i % 1000) - 500});
  PackedTokens whole, released;
  PackTokens(tokens, whole);
  std::vector<Token> list = tokens;
  PackTokensReleasing(list, released);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(released.count, tokens.size());
  EXPECT_TRUE(released.bytes == whole.bytes);
  std::vector<Token> back;
  UnpackTokens(released, back);
  ASSERT_EQ(back.size(), tokens.size());
  for (size_t i = 0; i < tokens.size(); i += 997) EXPECT_EQ(back[i].offset, tokens[i].offset) << i;
}

TEST(KeywordTable, KeywordsTakeTheFirstNameIds) {
  testing::FrontEnd fe;
  EXPECT_EQ(fe.keywords.highestId, 247);
  EXPECT_EQ(fe.keywords.kinds.size(), 248u);
  EXPECT_EQ(InternName(fe.interner, "abs"), 1);
  EXPECT_EQ(InternName(fe.interner, "__thiscall"), 247);
  for (int n = 1; n <= 247; ++n) EXPECT_EQ(KeywordKindOf(fe.keywords, n), 49 + n);
  EXPECT_EQ(KeywordKindOf(fe.keywords, 0), TK_IDENT);
  EXPECT_EQ(KeywordKindOf(fe.keywords, InternName(fe.interner, "notakeyword")), TK_IDENT);
  struct Case {
    const char* word;
    int kind;
  } cases[] = {{"abs", 50},        {"print", 216},      {"endif", 138},      {"atan2", 63},
               {"cva_start", 104}, {"va_first", 280},   {"__fastcall", 295}, {"__thiscall", 296},
               {"_fastcall", 3},   {"fastcall", 3},     {"va_first2", 3},    {"atan", 3},
               {"rem", 228}};
  for (const Case& c : cases)
    EXPECT_EQ(KeywordKindOf(fe.keywords, InternName(fe.interner, c.word)), c.kind) << c.word;
}

}  // namespace tokens_test
}  // namespace vexa
