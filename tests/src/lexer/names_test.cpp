#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/src/lexer/lex_fixture.h"

namespace vexa {
namespace names_test {

using testing::FrontEnd;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A name token's written text, lower-cased, without its type sigil.
std::string WrittenName(const FrontEnd& fe, const Token& t) {
  int32_t file = 0;
  const int32_t local = LocalOffset(fe.sources, static_cast<int32_t>(t.offset), file);
  const SourceFile* f = SourceFileAt(fe.sources, file);
  std::string s = f->text.substr(static_cast<size_t>(local), static_cast<size_t>(t.length));
  if (t.flags & TF_SIGIL) s.pop_back();
  return Lower(s);
}

// Names get their ids as they are first met, keywords their kinds, however
// far a name's id lookup lags behind its token: every name token carries
// the id of its own text, and the ids new to the run come in the order of
// the tokens that first name them.
TEST(LexerNames, EveryNameGetsItsOwnIdInFirstSeenOrder) {
  std::string many;
  for (int i = 0; i < 40; ++i) many += "n" + std::to_string(i) + " = n" + std::to_string(i / 2) + "\n";
  const std::string longName(40, 'q');
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"more new names than wait at once, and repeats among those waiting", many},
      {"a name waiting twice in a row", "aa aa aa bb aa bb cc\n"},
      {"names of nine to sixteen bytes", "abcdefghi abcdefghijklmnop abcdefghi x1 abcdefghijklmno\n"},
      {"a name over sixteen bytes after waiting ones", "w1 w2 w3 " + longName + " w4 " + longName + "x w1\n"},
      {"REM after waiting names ends the line", "r1 r2 r3 REM r4 r5\nr6 r1\n"},
      {"REM as a member name", "m1 m2.rem = m3\n"},
      {"keywords in any case among new names", "k1 DIM k2 As Integer k3 dim k2 AS PRINT\n"},
      {"an interpolated string's holes after waiting names", "s1 s2 s3 = $\"{h1} and {s2 + h2}\" + s4\n"},
      {"sigils", "t1$ t2% t1 t3& T2! t4#\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FrontEnd fe;
    const int32_t file = fe.Add(c.text);
    const int32_t before = InternedCount(fe.interner);
    TokenList list;
    LexFile(fe.sources, file, fe.interner, fe.keywords, fe.diags, list, false, true, -1);
    EXPECT_TRUE(fe.DiagIds().empty());
    int32_t nextNew = before + 1;
    // The names of texts the lexer adds to the source table (an
    // interpolated string's format) are no token's.
    auto skipSourceNames = [&] {
      while (nextNew <= InternedCount(fe.interner) && fe.Name(nextNew).front() == '<') ++nextNew;
    };
    for (const Token& t : list.tokens) {
      skipSourceNames();
      if (t.kind == TK_IDENT) {
        ASSERT_GT(t.payload, 0);
        // The interpolation's call of its formatter names no written text.
        if (t.length > 0) {
          EXPECT_EQ(fe.Name(t.payload), WrittenName(fe, t));
        }
        if (t.payload > before) {
          EXPECT_LE(t.payload, nextNew) << fe.Name(t.payload);
          if (t.payload == nextNew) ++nextNew;
        }
      } else if (IsKeywordKind(t.kind)) {
        EXPECT_EQ(t.payload, 0);
        EXPECT_EQ(Lower(kKeywordRows[t.kind - kFirstKeywordKind].text), WrittenName(fe, t));
      }
    }
    // Nothing was interned that no token names.
    skipSourceNames();
    EXPECT_EQ(nextNew, InternedCount(fe.interner) + 1);
  }
}

// REM's kind cannot wait for its id: it makes the rest of its line a
// comment, however many names before it are still waiting.
TEST(LexerNames, RemAfterWaitingNamesStillStartsAComment) {
  FrontEnd fe;
  const TokenList l = fe.Lex("r1 r2 r3 r4 r5 r6 r7 r8 r9 Rem r10 r11\nr12\n");
  std::vector<int> kinds(9, TK_IDENT);
  kinds.insert(kinds.end(), {TK_EOL, TK_IDENT, TK_EOL, TK_EOF});
  EXPECT_EQ(fe.Kinds(l), kinds);
  EXPECT_TRUE(l.tokens[9].flags & TF_REM);
  EXPECT_EQ(fe.Name(l.tokens[10].payload), "r12");
}

}  // namespace names_test
}  // namespace vexa
