/*
 * Checks macro definition, expansion and the built-in macros, mostly through tables of source,
 * spelled output and messages that run each row in a fresh preprocessor. In the output each ";" is
 * a line end, and a directive leaves one behind, so a row that defines one macro and uses it
 * starts with ";". Tests that need more than the spelled text keep their own PpRun and look at
 * token flags, expansion records or the feed between two requests.
 */
#include <gtest/gtest.h>

#include "tests/src/pp/pp_fixture.h"

namespace vexa {
namespace macros_test {

using testing::PpRun;

// Taking a vector of PpCase lets the tests below pass bare brace lists.
void RunCases(const std::vector<testing::PpCase>& cases) { testing::RunPpCases(cases); }

// Macro names ignore case, and messages give them in lower case. Repeating an equal definition is
// silent; a different one is reported but still takes effect, so A yields 2 after "#define A 1"
// and "#define A 2".
TEST(PpMacros, Definitions) {
  // A blank before the parenthesis makes a #define parameterless, with "(x)" as part of its body,
  // while #macro accepts the blank and still takes parameters. In the nested #macro row, N comes
  // into being only when M is expanded: M gives "a ;", the line end of N's definition, "c ;" and
  // then the line end after M itself, and only then does N give "b ;".
  RunCases({
      {"#define F(x) [x]\nF(1)\n", "; [ 1 ] ;", ""},
      {"#define F (x) [x]\nF\n", "; ( x ) [ x ] ;", ""},
      {"#macro F (x)\n[x]\n#endmacro\nF(2)\n", "; [ 2 ] ;", ""},
      {"#define A 1\n#define A 1\nA\n", "; ; 1 ;", ""},
      {"#define A 1\n#define A 2\nA\n", "; ; 2 ;", "VXA0305 macro 'a' is already defined"},
      {"#define F(x) x\n#define F(x) x\n", "; ;", "VXA0305 macro 'f' is already defined"},
      // Numbers are the same literal when their values are: a float written
      // as a radix number also compares the number, a 128-bit one both words.
      {"#define A &H10!\n#define A &O20!\nA\n", "; ; &O20! ;", ""},
      {"#define A 16!\n#define A &H10!\nA\n", "; ; &H10! ;", "VXA0305 macro 'a' is already defined"},
      {"#define A 92233720368547758081\n#define A 92233720368547758081\n", "; ;", ""},
      {"#define A 92233720368547758081\n#define A 1\n", "; ;", "VXA0305 macro 'a' is already defined"},
      {"#define A 1\n#define a 1\n", "; ;", ""},
      {"#define print 1\n", ";", "VXA0371 'print' cannot be defined as a macro: it is a reserved word"},
      {"#undef print\n#define print 1\nprint\n", "; ; 1 ;", ""},
      {"#define\n", ";", "VXA0316 expected an identifier after '#define'"},
      {"#define 3 x\n", ";", "VXA0316 expected an identifier after '#define'"},
      {"#macro M\na\n#macro N\nb\n#endmacro\nc\n#endmacro\nM\nN\n", "; a ; ; c ; ; b ; ;", ""},
      {"#macro M\nx\n", "", "VXA0311 '#macro' without '#endmacro'"},
  });
}

TEST(PpMacros, DeclaredNamesCannotBecomeMacros) {
  PpRun r;
  const int32_t file = LoadSourceOverlay(r.sources, "/src/decl.vx", "x\n#define x 1\n#undef x\n#define x 2\n");
  PpFeed feed;
  InitPreprocessor(r.out);
  PpBegin(feed, r.sources, file, r.interner, r.keywords, r.diags, r.config, r.out);
  // Only x may be requested here. The declaration below has to be in place before the #define on
  // the next line is read, or that definition would be accepted.
  ASSERT_TRUE(PpNextToken(feed, 0));
  PpDeclareGlobal(feed.pp, r.out.tokens[0].payload, static_cast<int32_t>(r.out.tokens[0].offset), 2, true, "");
  for (int32_t i = 1; PpNextToken(feed, i); ++i) {
  }
  // feed.pp is null after PpEnd, so PpDeclareGlobal has to be called before this point.
  PpEnd(feed);
  // One message for two definitions: the first is refused, then #undef lifts the ban and "#define
  // x 2" passes silently.
  EXPECT_EQ(r.Messages(), "VXA0371 'x' cannot be defined as a macro: it is already declared");
}

// Commas inside nested parentheses do not split arguments, so F(a, (b, c)) passes two. A wrong
// count or an unterminated list is reported and the call yields no tokens, whereas a name with no
// parenthesis after it stays in the output as written.
TEST(PpMacros, Expansion) {
  // Blanks matter around the operators: "a##b" with x and 1 gives the single token x1, but "a ##
  // b" gives x and 1 apart. Stringizing with #x trims the ends of the argument, keeps the blanks
  // inside it and doubles its quotes. A "?" after the name allows calls without parentheses.
  RunCases({
      {"#define F(x) x\nF\n", "; F ;", ""},
      {"#define G?(a, b) a + b\nG 1, 2\nG(1, 2)\n", "; 1 + 2 ; 1 + 2 ;", ""},
      {"#define F(a, b) a\nF(1)\n", "; ;", "VXA0306 macro 'f' takes 2 argument(s)"},
      {"#define V(a, b...) [b]\nV(1)\nV(1, 2, 3)\n", "; [ ] ; [ 2 , 3 ] ;", ""},
      {"#define N() 5\nN()\n", "; 5 ;", ""},
      {"#define M(x) [x]\nM()\n", "; [ ] ;", ""},
      {"#define F(a, b) b\nF(a, (b, c))\n", "; ( b , c ) ;", ""},
      {"#define F(x) x\nF(1\n", ";", "VXA0307 unterminated argument list for macro 'f'"},
      {"#define S(x) #x\nS(  a   +  b  )\n", "; $\"a   +  b\" ;", ""},
      {"#define S(x) #x\nS(say \"hi\")\n", "; $\"say \"\"hi\"\"\" ;", ""},
      {"#define P(a, b) a##b\nP(x, 1)\n", "; x1 ;", ""},
      {"#define Q(a, b) a ## b\nQ(x, 1)\n", "; x 1 ;", ""},
      {"#define R R + 1\nR\n", "; ;", "VXA0924 recursive #define: 'r' names itself in its own body"},
      {"#define D(x) defined(x)\n#define FOO\n#if D(FOO)\nyes\n#endif\n", "; ; ;", ""},
      {"#define J(x) [x]\nJ(1) J(2)\n", "; [ 1 ] [ 2 ] ;", ""},
      {"#define I(x) x##_\nI(a)\n", "; a_ ;", ""},
      {"#define X 10\n#define Y X + X\nY\n", "; ; 10 + 10 ;", ""},
      // Each use substitutes the parameters of the definition in force.
      {"#define F(a, b) a b\nF(1, 2)\n#undef F\n#define F(b, a) a b\nF(1, 2)\n", "; 1 2 ; ; ; 2 1 ;", ""},
      {"#define F(a, b) a\n#pragma push_macro(\"F\")\n#undef F\n#define F(a, b) b\nF(1, 2)\n"
       "#pragma pop_macro(\"F\")\nF(1, 2)\n",
       "; ; ; ; 2 ; ; 1 ;", ""},
      {"#define K(print) [print]\nK(1)\n", "; [ 1 ] ;", ""},
  });
  PpRun r;
  r.Run("#define F(x) x\nF\n");
  // Token 0 is the line end of the #define, so the uncalled F is token 1.
  EXPECT_TRUE(r.out.tokens[1].flags & TF_UNCALLED);
  PpRun u;
  u.Run("#define F(x) x\nF(1\n");
  EXPECT_EQ(u.Messages(), "VXA0307 unterminated argument list for macro 'f'");
}

// Each expansion records the span of its macro's body and where it was
// used, for the "in expansion of" notes: always the definition in force at
// the use, through redefinition, #macro and #pragma push_macro/pop_macro.
TEST(PpMacros, ExpansionsRecordTheBodyInForce) {
  struct Case {
    const char* source;
    const char* records;  // name first-last @use, line:column each
  };
  // In the first case "#define " fills columns 1 to 8 and A is at 9, so the body runs from x at
  // column 11 to y at column 15. The end is where the last token begins, not its last character:
  // "zz" gives 4:11-4:11. A #macro body also counts its line end as a token, hence 2:8, one past
  // the "1". An empty body leaves no record.
  const Case cases[] = {
      {"#define A x + y\nA\n#undef A\n#define A zz\nA\n", "a 1:11-1:15 @2:1 | a 4:11-4:11 @5:1"},
      {"#define F(p) [p]\nF(1)\n#undef F\n#define F(p) p\nF(2)\n", "f 1:14-1:16 @2:1 | f 4:14-4:14 @5:1"},
      {"#define A 1\n#pragma push_macro(\"A\")\n#undef A\n#define A 22\nA\n#pragma pop_macro(\"A\")\nA\n",
       "a 4:11-4:11 @5:1 | a 1:11-1:11 @7:1"},
      {"#macro M(p)\n  p + 1\n#endmacro\nM(2)\n", "m 2:3-2:8 @4:1"},
      {"#define E\nE\n", ""},
  };
  for (const Case& c : cases) {
    PpRun r;
    r.Run(c.source);
    std::string got;
    // Offsets run across all loaded sources, so they are resolved to a line and column to be
    // readable in the table.
    auto at = [&](uint32_t offset) {
      const SourceLocation l = ResolveLocation(r.sources, static_cast<int32_t>(offset));
      return std::to_string(l.physicalLine) + ":" + std::to_string(l.column);
    };
    const DiagnosticSink& d = r.diags;
    for (size_t k = 0; k < ExpansionCount(d); ++k) {
      const ExpansionRecord& e = ExpansionAt(d, k);
      if (!got.empty()) got += " | ";
      got += std::string(ExpansionName(d, e)) + " " + at(e.start) + "-" + at(e.end) + " @" +
             at(static_cast<uint32_t>(e.site));
    }
    EXPECT_EQ(got, c.records) << c.source;
  }
}

// A list or argument record that grew large is not kept for later
// expansions, and those read only their own tokens.
TEST(PpMacros, LargeExpansionThenSmallOnes) {
  // The expected text grows in step with the body: after the definition's line end come the
  // argument 1 and 5000 x tokens, then two small expansions that must show nothing left from the
  // large one.
  std::string body, expected = "; 1";
  for (int i = 0; i < 5000; ++i) {
    body += " x";
    expected += " x";
  }
  PpRun r;
  EXPECT_EQ(r.Run("#define T(a) a" + body + "\nT(1)\n#define S(b) [b]\nS(2) S(3)\n"),
            expected + " ; ; [ 2 ] [ 3 ] ;");
  EXPECT_EQ(r.Messages(), "");
}

TEST(PpMacros, ArgumentCommentsAreDropped) {
  PpRun r;
  // The argument goes on past the line end that closes the comment; neither reaches the output, so
  // the whole call leaves one final ";".
  EXPECT_EQ(r.Run("#define L(x) x\nL(A ' note\n)\n"), "; A ;");
}

// Positions count from 0, so extracting 1 from a, b, c gives b; a position past the end gives
// nothing, and a negative one is an error. True is -1, as the version check shows.
TEST(PpBuiltins, Functions) {
  // The number given to __VX_ARG_LISTEXPAND__ shapes the calls: 1 passes one argument at a time, 0
  // passes them together, and -1 drops the first argument before each further call, so a, b gives
  // m(a, b) and then m(b). Unique ids form a stack for each name: two pushes make id 2 current, a
  // pop brings back id 1, and the third pop finds no push to match.
  RunCases({
      {"__VX_ARG_COUNT__()\n__VX_ARG_COUNT__(a)\n__VX_ARG_COUNT__(a, (b, c))\n", "0 ; 1 ; 2 ;", ""},
      {"#define L x, y\n__VX_ARG_COUNT__(L)\n", "; 2 ;", ""},
      {"__VX_ARG_EXTRACT__(1, a, b, c)\n__VX_ARG_EXTRACT__(5, a, b)\n", "b ; ;", ""},
      {"__VX_ARG_EXTRACT__(-1, a)\n", ";", "VXA0324 argument 1 of '__vx_arg_extract__' must be an integer constant"},
      {"__VX_IIF__(1 > 0, yes, no)\n__VX_IIF__(\"s\", yes, no)\n", "yes ; no ;", ""},
      {"__VX_IIF__(, yes, no)\n", ";", "VXA0324 argument 1 of '__vx_iif__' must be an integer constant"},
      {"__VX_ARG_LEFTOF__(a + b, +)\n__VX_ARG_RIGHTOF__(a + b, +)\n__VX_ARG_LEFTOF__(a b, +, dflt)\n",
       "a ; b ; dflt ;", ""},
      {"__VX_ARG_LISTEXPAND__(M, 1, a, b)\n", "m ( a ) ; m ( b ) ;", ""},
      {"__VX_ARG_LISTEXPAND__(M, 0, a, b)\n__VX_ARG_LISTEXPAND__(M, -1, a, b)\n", "m ( a , b ) ; m ( a , b ) ; m ( b ) ;", ""},
      {"__VX_UNIQUEID_PUSH__(s)\n__VX_UNIQUEID_PUSH__(s)\n__VX_UNIQUEID__(s)\n__VX_UNIQUEID_POP__(s)\n"
       "__VX_UNIQUEID__(s)\n__VX_UNIQUEID_POP__(s)\n__VX_UNIQUEID_POP__(s)\n",
       "; ; __vxa_uid_2 ; ; __vxa_uid_1 ; ; ;", "VXA0319 __VX_UNIQUEID_POP__( s ) has no matching push"},
      {"__VX_MIN_VERSION__(1, 20, 0)\n__VX_MIN_VERSION__(1, 20, 1)\n", "- 1 ; 0 ;", ""},
      {"__VX_MIN_VERSION__(1, 20)\n", ";", "VXA0306 macro '__vx_min_version__' takes 3 argument(s)"},
      {"__VX_UNQUOTE__(\"x + 1\")\n__VX_UNQUOTE__(x)\n__VX_UNQUOTE__(!\"a\")\n", "x + 1 ; x ; a ;", ""},
      {"__VX_EVAL__(1 + 2)\n__VX_EVAL__(\"a\" + \"b\")\n", "3 ; $\"ab\" ;", ""},
      {"__VX_EVAL__(1, 2)\n", ";", "VXA0325 argument of '__vx_eval__' must be a constant expression"},
      {"__VX_QUOTE__\n__VX_QUOTE__(a b)\n", "; $\"a b\" ;", ""},
      {"__VX_JOIN__(a, b, 1)\n", "ab1 ;", ""},
  });
}

TEST(PpBuiltins, FileAndLine) {
  PpRun r;
  r.File("/src/inc/h.vx", "__FILE__ __PATH__\n");
  // Inside the include the file macros name the included file, and afterwards the main file again.
  // __FILE_NQ__ yields the path as ordinary tokens, hence the blanks between its parts.
  EXPECT_EQ(r.Run("__LINE__\n#include \"inc/h.vx\"\n__FILE_NQ__\n", "/src/main.vx"),
            "1 ; \"/src/inc/h.vx\" \"/src/inc\" ; ; / src / main . vx ;");
  PpRun m;
  EXPECT_EQ(m.Run("#define F(x) __LINE__\nF(\n\n)\n"), "; 4 ;");
}

}  // namespace macros_test
}  // namespace vexa
