#include <gtest/gtest.h>

#include "tests/src/pp/pp_fixture.h"

namespace vexa {
namespace feed_test {

using testing::PpRun;

TEST(PpFeed, EmptyFileAndTheFinalEof) {
  PpRun r;
  EXPECT_EQ(r.Run(""), "");
  ASSERT_EQ(r.out.tokens.size(), 2u);
  EXPECT_EQ(r.out.tokens[0].kind, TK_EOF);
  EXPECT_EQ(r.out.tokens[1].kind, TK_EOF);
  EXPECT_EQ(r.out.tokens[1].flags, TF_LINE_START);
}

TEST(PpFeed, PullsOnlyWhatIsAskedFor) {
  PpRun r;
  const int32_t file = LoadSourceOverlay(r.sources, "/src/pull.vx", "#define A 1\nx = A\ny = 2\n");
  PpFeed feed;
  InitPreprocessor(r.out);
  PpBegin(feed, r.sources, file, r.interner, r.keywords, r.diags, r.config, r.out);
  ASSERT_TRUE(PpNextToken(feed, 1));
  EXPECT_EQ(r.out.tokens.size(), 2u);  // the directive's EOL, then x
  EXPECT_TRUE(PpNextToken(feed, 3));
  EXPECT_EQ(r.out.tokens[3].flags & TF_EXPANDED, TF_EXPANDED);
  int32_t i = 4;
  while (PpNextToken(feed, i)) ++i;
  EXPECT_FALSE(PpNextToken(feed, i + 5));
  PpEnd(feed);
  EXPECT_EQ(feed.pp, nullptr);
  EXPECT_FALSE(PpNextToken(feed, 0));
}

// Plain tokens are read ahead of the requests; a macro the parser enables
// in between must still apply to every token it has not asked for yet, and
// the bookkeeping of the tokens given back (here: the procedure a local
// macro belongs to) must come out as if they had never been read.
TEST(PpFeed, AMacroEnabledBetweenRequestsAppliesToTheTokensAfterThem) {
  struct Case {
    const char* text;
    int32_t asked;
    const char* spelled;
  };
  const Case cases[] = {
      {"a __VX_MT__ b\n", 0, "a - 1 b ;"},
      {"a b c d __VX_MT__\n__VX_MT__\n", 2, "a b c d - 1 ; - 1 ;"},
      {"a __VX_MT__ b\n", 1, "a 0 b ;"},
      {"#undef __VX_MT__\na b __VX_MT__\n", 2, "; a b - 1 ;"},
      {"sub f\n#define L 1\nx y z __VX_MT__ L\nend sub\nL __VX_MT__\n", 4, "sub f ; ; x y z - 1 1 ; end sub ; L - 1 ;"},
      // A procedure word read ahead, given back with the tokens after it:
      // G is defined outside every procedure, and the stray END leaves it.
      {"x\nsub f\n__VX_MT__\nend sub\n#define G 1\nend sub\nG\n", 2,
       "x ; sub f ; - 1 ; end sub ; ; end sub ; 1 ;"},
      {"x\nsub f\ny\nend sub\nsub g\n__VX_MT__\nend sub\n#define G 1\nend sub\nG\n", 6,
       "x ; sub f ; y ; end sub ; sub g ; - 1 ; end sub ; ; end sub ; 1 ;"},
  };
  for (const Case& c : cases) {
    PpRun r;
    const int32_t file = LoadSourceOverlay(r.sources, "/src/mt.vx", c.text);
    PpFeed feed;
    InitPreprocessor(r.out);
    PpBegin(feed, r.sources, file, r.interner, r.keywords, r.diags, r.config, r.out);
    for (int32_t i = 0; i <= c.asked; ++i) ASSERT_TRUE(PpNextToken(feed, i)) << c.text;
    EnableMultithreadMacro(feed);
    for (int32_t i = c.asked + 1; PpNextToken(feed, i); ++i) {
    }
    PpEnd(feed);
    EXPECT_EQ(r.Spell(), c.spelled) << c.text;
    EXPECT_EQ(r.Messages(), "") << c.text;
  }
}

TEST(PpFeed, DirectivesLeaveTheirLineEnds) {
  PpRun r;
  EXPECT_EQ(r.Run("#define A\n#define B\n"), "; ;");
  EXPECT_EQ(r.Run("a # b\n"), "a # b ;");
}

TEST(PpFeed, ContinuedHashStartsADirectiveOnlyInsideInactiveBlocks) {
  PpRun r;
  EXPECT_EQ(r.Run("#if 0\nx _\n#endif\ny\n#endif\n"), "; y ; ;");
  EXPECT_EQ(r.Messages(), "VXA0302 '#endif' without a matching '#if'");
  PpRun a;
  EXPECT_EQ(a.Run("x _\n#define Q\nQ\n"), "x # define Q ; Q ;");
}

TEST(PpFeed, LocalMacrosEndWithTheirBody) {
  PpRun r;
  EXPECT_EQ(r.Run("#define G 1\nsub f\n#define L 2\nL G\nend sub\nL G\n"),
            "; sub f ; ; 2 1 ; end sub ; L 1 ;");
  PpRun d;
  EXPECT_EQ(d.Run("declare sub f\n#define L 2\nend sub\nL\n"), "declare sub f ; ; end sub ; 2 ;");
}

// Plain tokens are read ahead in runs of up to 64; the procedure depth that
// local macros belong to must come out of a run as it would token by token:
// a run ending in END, in PRIVATE, in a statement's first word or in a line
// end, and runs that split a long line.
TEST(PpFeed, ProcedureDepthAfterTokensReadAhead) {
  std::string longLine;
  for (int i = 0; i < 70; ++i) longLine += "a ";
  std::string longSpelled;
  for (int i = 0; i < 70; ++i) longSpelled += "a ";
  struct Case {
    std::string text;
    std::string spelled;
  };
  const Case cases[] = {
      {"x = 1\nprivate sub f\n#define L 2\nL\nend sub\nL\n", "x = 1 ; private sub f ; ; 2 ; end sub ; L ;"},
      {"x = 1\ndeclare sub f\n#define L 2\nend sub\nL\n", "x = 1 ; declare sub f ; ; end sub ; 2 ;"},
      {"x = 1\nsub f\n#define L 2\n" + longLine + "L\nend sub\nL\n",
       "x = 1 ; sub f ; ; " + longSpelled + "2 ; end sub ; L ;"},
      {"x = 1\nsub f\n#define L 2\ny = L\n" + longLine + "\nend sub\nL\n",
       "x = 1 ; sub f ; ; y = 2 ; " + longSpelled + "; end sub ; L ;"},
      {"x = 1\nprivate\nsub f\n#define L 2\nend sub\nL\n", "x = 1 ; private ; sub f ; ; end sub ; L ;"},
  };
  for (const Case& c : cases) {
    PpRun r;
    EXPECT_EQ(r.Run(c.text), c.spelled) << c.text;
    EXPECT_EQ(r.Messages(), "") << c.text;
  }
}

TEST(PpFeed, ImplicitPasteJoinsAnExpansionWithWhatFollows) {
  PpRun r;
  EXPECT_EQ(r.Run("#define M() FOO\nM()BAR\nM() BAR\n"), "; foobar ; FOO BAR ;");
  // A bracket or separator written against an expansion's number or name
  // stays a token of its own, as does one that ends an expansion; a number
  // still joins the digits after it.
  struct Case {
    const char* text;
    const char* spelled;
  };
  const Case cases[] = {
      {"#define N 12\nx = f(N)\n", "; x = f ( 12 ) ;"},
      {"#define F g\nF(1)\n", "; g ( 1 ) ;"},
      {"#define N 1.5\nx = a(N, N)\n", "; x = a ( 1.5 , 1.5 ) ;"},
      {"#define O() (\nx = O()1)\n", "; x = ( 1 ) ;"},
      {"#define N() 1\nx = N()2\n", "; x = 12 ;"},
  };
  for (const Case& c : cases) {
    PpRun p;
    EXPECT_EQ(p.Run(c.text), c.spelled) << c.text;
    EXPECT_EQ(p.Messages(), "") << c.text;
  }
}

TEST(PpFeed, NestingLimitStopsTheRun) {
  PpRun r;
  EXPECT_EQ(r.Run("#define A B\n#define B A\nA\n").find("VXA"), std::string::npos);
  EXPECT_NE(r.Messages().find("VXA0304 preprocessor nesting exceeded 256 levels"), std::string::npos);
}

TEST(PpFeed, TokenLimit) {
  PpRun r;
  r.config.maxTokens = 5;
  r.Run("a b c d e f g h\n");
  EXPECT_EQ(r.out.tokens.size(), 6u);  // five, then the final end of file
  EXPECT_EQ(r.Messages(), "VXA0372 the preprocessed program exceeded 5 tokens; a macro is expanding without bound");
  EXPECT_EQ(ParsePpMaxTokens("  &H10"), 16);
  EXPECT_EQ(ParsePpMaxTokens("12x"), 12);
  EXPECT_EQ(ParsePpMaxTokens("x"), 0);
  EXPECT_EQ(ParsePpMaxTokens(nullptr), 0);
}

TEST(PpFeed, HeaderModeStopsAtTheFirstCode) {
  PpRun r;
  r.config.headerMode = 1;
  r.Run("#define A 1\nprint A\n");
  EXPECT_TRUE(r.out.stoppedAtCode);
  EXPECT_EQ(r.out.tokens.back().kind, TK_EOF);
}

TEST(PpFeed, LanguageModeComments) {
  PpRun r;
  r.Run("' $lang: \"qb\"\nx\n");
  EXPECT_EQ(r.Messages(), "VXA0317 unsupported language mode 'qb'; vexa-lang implements \"vexa\" only");
  EXPECT_TRUE(r.out.langError);
}

TEST(PpStats, Listing) {
  PpRun r;
  r.Run("#define A 1\nx = A\n");
  EXPECT_EQ(PpStatsReport(r.sources, r.interner, r.out),
            "preprocessed: 7 tokens, 0 includes, 1 expansions, depth 2\n"
            "    0    1:12   EOL\n"
            "    1    2:1    IDENT               'x'\n"
            "    2    2:3    TK_EQ               '='\n"
            "    3    1:11   INT                  [macro]\n"
            "    4    2:6    EOL\n"
            "    5    3:1    EOF\n"
            "    6    1:1    EOF\n");
}

}  // namespace feed_test
}  // namespace vexa
