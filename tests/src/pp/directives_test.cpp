/*
 * Feeds short sources through the preprocessor and compares what comes out with expected text: the
 * token stream spelled with blanks between tokens, and the diagnostics joined by line breaks.
 * Table rows hold source, tokens and messages in that order and go through one shared helper.
 * Where spelling can't show the result, a test builds its own PpRun, sets the config before
 * calling Run, and then reads the output lists, token kinds or resolved locations. In the spelled
 * stream ';' stands for a line end, so a directive that is fully consumed still leaves one behind.
 */
#include <gtest/gtest.h>

#include "tests/src/pp/pp_fixture.h"

namespace vexa {
namespace directives_test {

using testing::PpRun;

void RunCases(const std::vector<testing::PpCase>& cases) { testing::RunPpCases(cases); }

TEST(PpConditionals, Branches) {
  // Skipped lines leave no ';', and that includes the directive that ends a taken branch. In the
  // first row '#IF 1' gives ';', the body gives 'a ;', the '#Else' line and 'b' give nothing, and
  // '#endif' gives the last ';'. Conditions that can't matter are not evaluated: '#elseif )('
  // after a taken branch and '#if (' inside a skipped one report nothing. A condition with
  // trailing junk is reported, yet its value still selects the branch.
  RunCases({
      {"#IF 1\na\n#Else\nb\n#endif\n", "; a ; ;", ""},
      {"#if 0\na\n#elseif 1\nb\n#else\nc\n#endif\n", "; b ; ;", ""},
      {"#ifdef print\na\n#endif\n", "; a ; ;", ""},
      {"#ifdef\na\n#endif\n", ";", ""},
      {"#ifndef\na\n#endif\n", "; a ; ;", ""},
      {"#if 0\n#else\na\n#else\nb\n#endif\n", "; a ; ;", "VXA0302 '#else' without a matching '#if'"},
      {"#if 1\na\n#elseif )(\n#endif\n", "; a ; ;", ""},
      {"#if 0\n#if (\n#unknown\n#else\n#endif\nb\n#else\nc\n#endif\n", "; c ; ;", ""},
      {"#unknown x\n", ";", "VXA0300 unknown directive '#unknown'"},
      {"#else\n", ";", "VXA0302 '#else' without a matching '#if'"},
      {"#endif\n", ";", "VXA0302 '#endif' without a matching '#if'"},
      {"#if 1\nx\n", "; x ;", "VXA0303 '#if' has no matching '#endif'"},
      {"#if\n#endif\n", ";", "VXA0308 invalid expression in '#if'"},
      {"#define E\n#if E\n#endif\n", "; ;", "VXA0308 invalid expression in '#if'"},
      {"#if 1 junk\na\n#endif\n", "; a ; ;", "VXA0308 invalid expression in '#if'"},
      {"#if 0.5\na\n#endif\n#if 0.0\nb\n#endif\n", "; a ; ; ;", ""},
      {"#if $\"{x}\"\n#endif\n", ";", "VXA1304 an interpolated string is not allowed in '#if'"},
      {"#endmacro\n", ";", "VXA0311 '#macro' without '#endmacro'"},
      {"#\n# 3\n", "; ;", ""},
  });
}

// The limit is inclusive: 128 open blocks pass without a message and the 129th is reported. The
// second source never closes its blocks, so other messages may come with the one sought, and the
// test searches for it instead of comparing the whole list.
TEST(PpConditionals, NestingLimit) {
  std::string ok, over;
  for (int i = 0; i < 128; ++i) ok += "#if 1\n";
  for (int i = 0; i < 128; ++i) ok += "#endif\n";
  PpRun a;
  a.Run(ok);
  EXPECT_EQ(a.Messages(), "");
  for (int i = 0; i < 129; ++i) over += "#if 1\n";
  PpRun b;
  b.Run(over);
  EXPECT_NE(b.Messages().find("VXA0304 preprocessor nesting exceeded 128 levels"), std::string::npos);
}

TEST(PpDirectives, ErrorPrintLangAndLibraries) {
  // The text of '#error' and '#print' is rebuilt from tokens after macro replacement, so 'size is
  // LEVEL' becomes 'size is 3', and a trailing comment is dropped. '#lang' ignores case and
  // accepts its name with or without quotes.
  RunCases({
      {"#define LEVEL 3\n#error size is LEVEL\n", "; ;", "VXA0309 #error: size is 3"},
      {"#print \"hi\"\n", ";", "VXA0315 #print \"hi\""},
      {"#error a : b ' note\n", ";", "VXA0309 #error: a : b"},
      {"#define A A\n#print A __FILE__\n", "; ;", "VXA0315 #print A __FILE__"},
      // Accented words and CJK characters come through as written, not
      // with a blank between their bytes; the other tokens keep theirs.
      {"#error caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97:ok\n", ";",
       "VXA0309 #error: caf\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 : ok"},
      {"#define W \xC3\xA9t\xC3\xA9_2\n#print W (\xC3\xA9)\n", "; ;", "VXA0315 #print \xC3\xA9t\xC3\xA9_2 ( \xC3\xA9 )"},
      {"#lang \"QB\"\n", ";", "VXA0317 unsupported language mode 'QB'; vexa-lang implements \"vexa\" only"},
      {"#lang \"VEXA\"\n#lang qb\n", "; ;", ""},
      {"#inclib \"m\"\n#inclib \"\"\n", "; ;", ""},
      {"#inclib m\n", ";", "VXA0326 '#inclib' takes a library name in quotes"},
      {"#inclib\n", ";", "VXA0326 '#inclib' takes a library name in quotes"},
      {"#inclib \"-Wl,--evil\"\n#libpath \"-L/tmp\"\n", "; ;",
       "VXA0326 '#inclib' takes a library name in quotes\nVXA0326 '#libpath' takes a library name in quotes"},
      {"#line\n", ";", "VXA0331 #line takes a line number, then an optional quoted file name"},
      {"#line x\n", ";", "VXA0331 #line takes a line number, then an optional quoted file name"},
      {"#line 5 \"a\" b\n", ";", "VXA0332 unexpected token after #line"},
      {"#cmdline\n", ";", "VXA0333 #cmdline takes one quoted argument string"},
      {"#cmdline \"-x\" y\n", ";", "VXA0333 #cmdline takes one quoted argument string"},
  });
  // A macro standing for itself twice would double the text at every one
  // of its 32 levels; the message stops replacing after a bounded count.
  PpRun twice;
  // Doubling through all 32 levels would give 2^32 copies, over four billion, so the size bound
  // below fails long before that. The exact point where replacement stops is left open.
  twice.Run("#define F F F\n#print F\n");
  // With position 0, rfind can match only at the start, which makes this a prefix check.
  EXPECT_EQ(twice.Messages().rfind("VXA0315 #print F F F F", 0), 0u);
  EXPECT_LT(twice.Messages().size(), 200000u);
  PpRun r;
  // The name starting with a dash is refused, so 'm' must be the sole entry in the link list. The
  // path goes to a list of its own.
  r.Run("#inclib \"m\"\n#libpath \"/opt/lib\"\n#inclib \"-lx\"\n");
  EXPECT_EQ(r.out.linkLibraries, std::vector<std::string>{"m"});
  EXPECT_EQ(r.out.libraryPaths, std::vector<std::string>{"/opt/lib"});
}

TEST(PpDirectives, UndefAndAssertPassToTheParser) {
  // '#undef' of a macro is used up here, while any other name is passed on as tokens for the
  // parser to handle. '#assert' is passed on too, with macros replaced except for the operand of
  // 'defined': 'FOO = 1' arrives as '1 = 1', but 'defined(FOO)' keeps its name.
  RunCases({
      {"#undef x\n", "# undef x ;", ""},
      {"#undef a.b\n", "# undef a . b ;", ""},
      {"#define x 1\n#undef x\nx\n", "; ; x ;", ""},
      {"#undef\n", ";", "VXA0316 expected an identifier after '#undef'"},
      {"#undef 3\n", ";", ""},
      {"#undef print\nprint\n", "; print ;", ""},
      {"#define FOO 1\n#assert defined(FOO)\n", "; # assert defined ( FOO ) ;", ""},
      {"#define FOO 1\n#assert FOO = 1\n", "; # assert 1 = 1 ;", ""},
  });
  PpRun r;
  r.Run("#undef print\nprint\n");
  // A keyword and an identifier spell the same, so the table can't tell whether '#undef print'
  // worked; the kind can. Token 0 is the line end of the directive.
  EXPECT_EQ(r.out.tokens[1].kind, TK_IDENT);
}

TEST(PpDirectives, Cmdline) {
  PpRun r;
  // After doubled quotes are undone the argument reads -d X="a b" -x "my file". Blanks inside
  // quotes don't split. Quotes around a whole argument are removed, while those in the middle of
  // one, as in X="a b", stay.
  r.Run("#cmdline \"-d X=\"\"a b\"\" -x \"\"my file\"\"\"\n");
  EXPECT_EQ(r.out.cmdlineArgs, (std::vector<std::string>{"-d", "X=\"a b\"", "-x", "my file"}));
  PpRun later;
  later.config.notFirstFile = 1;
  later.Run("#cmdline \"-x\"\n");
  EXPECT_TRUE(later.out.cmdlineArgs.empty());
  EXPECT_EQ(later.Messages(), "VXA0334 #cmdline is ignored outside the first source file");
  PpRun off;
  off.config.noCmdline = 1;
  off.Run("#cmdline \"-x\"\n");
  EXPECT_EQ(off.Messages(), "VXA0373 #cmdline is ignored under -z nocmdline");
}

TEST(PpDirectives, LineMappings) {
  PpRun r;
  std::string text;
  for (int i = 1; i < 10; ++i) text += "\n";
  text += "#line 100 \"gen.src\"\nx\n";
  for (int i = 12; i < 20; ++i) text += "\n";
  text += "#line 5\n\ny\n";
  r.Run(text);
  Token x{}, y{};
  // A zero offset means x is not filled yet, which works because text comes before x in the
  // source. The first identifier goes to x and the next to y, so the source must hold exactly
  // these two.
  for (const Token& t : r.out.tokens)
    if (t.kind == TK_IDENT) (x.offset ? y : x) = t;
  const SourceLocation lx = ResolveLocation(r.sources, static_cast<int32_t>(x.offset));
  EXPECT_EQ(lx.line, 101);
  EXPECT_EQ(LocationFileName(r.sources, lx), "gen.src");
  const SourceLocation ly = ResolveLocation(r.sources, static_cast<int32_t>(y.offset));
  EXPECT_EQ(ly.line, 7);
  // A '#line' without a file name keeps the name set by the one before it.
  EXPECT_EQ(LocationFileName(r.sources, ly), "gen.src");
}

TEST(PpDirectives, SuffixWarnings) {
  RunCases({
      {"x$ = 1\n", "x = 1 ;", "VXA0206 suffix ignored in 'x$'"},
      {"X$ = 1\n", "x = 1 ;", "VXA0206 suffix ignored in 'X$'"},
      {"y = left$(s, 1)\n", "y = left ( s , 1 ) ;", ""},
      {"as string s$\n", "as string s ;", ""},
  });
}

TEST(PpPragmas, OptionsMacrosAndReservations) {
  // Pushing a macro that isn't defined is remembered as such: popping Y removes the definition
  // made in between, so Y comes out unreplaced.
  RunCases({
      {"#pragma private\n#if __VX_OPTION_PRIVATE__\na\n#endif\n", "; ; a ; ;", ""},
      {"#pragma push(private, false)\n#pragma pop(private)\n#pragma pop(private)\n", "; ; ;",
       "VXA0318 cannot pop '#pragma private': the stack is empty"},
      {"#define X 1\n#pragma push_macro(\"X\")\n#undef X\n#pragma pop_macro(X)\nX\n", "; ; ; ; 1 ;", ""},
      {"#pragma push_macro(Y)\n#define Y 2\n#pragma pop_macro(Y)\nY\n", "; ; ; Y ;", ""},
      {"#pragma pop_macro(Z)\n", ";", "VXA0318 cannot pop '#pragma pop_macro( \"z\" )': the stack is empty"},
      {"#pragma push_macro\n", ";", "VXA0316 expected an identifier after '#pragma push_macro'"},
      {"#pragma reserve(asm, extern) foo\n#pragma reserve(asm, extern) foo\n", "; ;",
       "VXA0764 'foo' is already reserved for that use"},
      {"#pragma reserve(static) foo\n", ";", "VXA0763 '#pragma reserve' takes 'asm' or 'extern', not 'static'"},
      {"#pragma push(msbitfields)\n#pragma msg anything here\n#pragma\n", "; ; ;", ""},
      {"#pragma push(foo)\n", ";", "VXA0312 unknown '#pragma push( foo )'"},
      {"#pragma bogus\n", ";", "VXA0312 unknown '#pragma bogus'"},
  });
  PpRun r;
  r.Run("#pragma private\n");
  EXPECT_EQ(r.out.privateStates, (std::vector<int32_t>{0, 1}));
  PpRun s;
  s.Run("#pragma reserve(asm, extern) foo\n#pragma reserve bar\n");
  EXPECT_EQ(s.out.asmReservations.size(), 1u);
  EXPECT_EQ(s.out.reservedNames.size(), 1u);
}

TEST(PpPredefined, TargetsAndOptions) {
  // The same run is used for many names, so this relies on Spell showing just the latest Run. If
  // output piled up, an earlier 'yes' would make the checks for undefined names fail.
  auto defined = [](PpRun& r, const char* name) {
    r.Run(std::string("#ifdef ") + name + "\nyes\n#endif\n");
    return r.Spell().find("yes") != std::string::npos;
  };
  {
    PpRun w;
    w.config.targetOs = 0;
    w.config.msvcLayout = 1;
    for (const char* n : {"__VX_WIN32__", "__VX_PCOS__", "VEXA_OS_WINDOWS", "__VX_X86__", "__VX_ASM__",
                          "VEXA_ARCH_X86_64", "__VX_64BIT__", "__VX_MSVC__"})
      EXPECT_TRUE(defined(w, n)) << n;
    EXPECT_FALSE(defined(w, "assert"));
    // A true option has the value -1, which spells as the two tokens '- 1'; the three zeros belong
    // to the other three macros.
    EXPECT_EQ(w.Run("__VX_OUT_EXE__ __VX_MT__ __VX_DEBUG__ __VX_ERR__\n"), "- 1 0 0 0 ;");
  }
  {
    PpRun g;
    g.config.errorChecks = 0xE0;
    // 0xE0 is 224, and the value is passed through unchanged. Having checks enabled also turns on
    // the debug macro and defines 'assert', which the run above lacks.
    EXPECT_EQ(g.Run("__VX_DEBUG__ __VX_ERR__\n"), "- 1 224 ;");
    EXPECT_TRUE(defined(g, "assert"));
  }
  {
    PpRun a;
    a.config.targetOs = 3;
    a.config.targetArch = 1;
    for (const char* n : {"__VX_UNIX__", "__VX_ANDROID__", "VEXA_OS_ANDROID", "__VX_ARM__", "VEXA_ARCH_ARM64"})
      EXPECT_TRUE(defined(a, n)) << n;
    // Android counts as Unix but not as Linux.
    for (const char* n : {"__VX_X86__", "__VX_ASM__", "__VX_LINUX__"}) EXPECT_FALSE(defined(a, n)) << n;
  }
  {
    PpRun d;
    // A define without a value becomes -1, and the split is at the first '=', so 'A=B=C' gives A
    // the text 'B = C'.
    d.config.defines = {"DEBUG", "LEVEL=3", "A=B=C", "__VX_GUI__=7"};
    EXPECT_EQ(d.Run("DEBUG LEVEL A __VX_GUI__\n"), "- 1 3 B = C 7 ;");
  }
}

}  // namespace directives_test
}  // namespace vexa
