/*
 * Checks the expression evaluator behind '#if', seen only through which branch survives and which
 * messages appear. Constant expressions go through Eval, which wraps them in a complete
 * conditional. The last two tests pull tokens one at a time instead, since they must hand facts
 * about declared names to the preprocessor between the declaration and the '#if' that asks for
 * them.
 */
#include <gtest/gtest.h>

#include "tests/src/pp/pp_fixture.h"

namespace vexa {
namespace expr_test {

using testing::PpRun;

// Evaluates `expr` through #if and reports "T", "F" or "bad".
std::string Eval(const std::string& expr, PpRun* run = nullptr) {
  PpRun local;
  PpRun& r = run ? *run : local;
  const std::string out = r.Run("#if " + expr + "\nyes\n#else\nno\n#endif\n");
  // This must come before the branch is looked at: a condition that fails may still select either
  // branch, so 'bad' would otherwise pass for 'T' or 'F'.
  if (r.Messages().find("VXA0308") != std::string::npos) return "bad";
  return out.find("yes") != std::string::npos ? "T" : "F";
}

TEST(PpExpressions, OperatorsAndValues) {
  // Some rows depend on grouping or wrapping. '2 ^ 3 ^ 2' groups from the left, 8 ^ 2 = 64. '1 < 2
  // < 3' compares -1 with 3. A shift by 64 acts as a shift by 0, and CBYTE(200) is 200 - 256 =
  // -56. ANDALSO still reports an error on its right side when the left is 0.
  struct Case {
    const char* expr;
    const char* result;
  } cases[] = {
      {"7 \\ 0", "bad"}, {"7 MOD 0", "bad"}, {"7 / 0", "T"}, {"-7 \\ 2 = -3", "T"}, {"-7 MOD 2 = -1", "T"},
      {"(1 SHL 64) = 1", "T"}, {"(-8 SHR 1) = -4", "T"}, {"(CULNGINT(-8) SHR 1) = 9223372036854775804", "T"},
      {"2 ^ 3 = 8", "T"}, {"-2 ^ 2 = -4", "T"}, {"2 ^ 3 ^ 2 = 64", "T"}, {"1 / 2 = 0.5", "T"},
      {"\"a\" + \"b\" = \"ab\"", "T"}, {"\"a\" & \"b\" = \"ab\"", "T"}, {"\"a\" + 1", "bad"}, {"\"a\" - \"b\"", "bad"},
      {"\"10\" = 10", "T"}, {"1.5 = \"2\"", "T"}, {"FOO", "F"}, {"FOO = 0", "T"}, {"FOO = \"FOO\"", "T"},
      {"FOO = \"foo\"", "F"}, {"FOO = BAR", "F"}, {"NOT 0", "T"}, {"NOT 1 = 1", "F"}, {"1 + NOT 0 = 0", "T"},
      {"1 < 2 < 3", "T"}, {"0 ANDALSO 1 \\ 0", "bad"}, {"1 ORELSE 0", "T"}, {"\"x\" ORELSE 0", "F"},
      {"(&HF0 AND &H3C) = 48", "T"}, {"3000000000 > -1", "F"}, {"&HFFFFFFFFFFFFFFFF = -1", "T"},
      {"&HFFFFFFFFFFFFFFFFU > 0", "T"}, {"18446744073709551615", "T"}, {"18446744073709551616", "bad"},
      {"18446744073709551616ULL = 18446744073709551615ULL", "T"}, {"&H10000000000000000", "bad"},
      {"&17 = 15 ANDALSO &O17 = 15", "T"}, {"\"\"\"\" = \"\"\"\"", "T"}, {"defined(FOO)", "F"},
      {"defined(INTEGER)", "T"}, {"defined(__function__)", "T"}, {"defined(FOO", "bad"}, {"true = -1", "T"},
      {"false", "F"}, {"IIF(0, \"a\", \"b\") = \"b\"", "T"}, {"IIF(\"x\", 1, 2) = 2", "T"},
      {"LCASE(\"AbC\")", "bad"}, {"LCASE(\"AbC\", 0) = \"abc\"", "T"}, {"SIZEOF(STRING) = 24", "T"},
      {"SIZEOF(WSTRING) = 4", "T"}, {"SIZEOF(ANY)", "bad"}, {"SIZEOF(INTEGER PTR) = 8", "T"},
      {"TYPEOF(INTEGER) = \"INTEGER\"", "T"}, {"CBYTE(200) = -56", "T"}, {"CUBYTE(-1) = 255", "T"},
      {"CINT(2.5) = 2", "T"}, {"CLNG(1e30) = 0", "T"}, {"ASC(\"A\")", "bad"}, {"INTEGER = TYPEOF(INTEGER)", "T"},
      {"ABS -1 + 2 = 1", "T"}, {"LEN(\"abc\") = 3", "T"}, {"SGN(-3.5) = -1", "T"}, {"FRAC(2.5) = 0.5", "T"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.expr), c.result) << c.expr;
}

TEST(PpExpressions, DeeplyNestedInputFailsInsteadOfOverflowing) {
  // The parentheses balance, so only the depth can make this fail.
  EXPECT_EQ(Eval(std::string(100000, '(') + "1" + std::string(100000, ')')), "bad");
  EXPECT_EQ(Eval(std::string(50000, '-') + "1"), "bad");
}

TEST(PpExpressions, DeclaredNamesAndConstants) {
  PpRun r;
  const int32_t file = LoadSourceOverlay(r.sources, "/src/c.vx", "n\nv\n#if n = 5 andalso defined(v)\nyes\n#endif\n#if v\n#endif\n");
  PpFeed feed;
  InitPreprocessor(r.out);
  PpBegin(feed, r.sources, file, r.interner, r.keywords, r.diags, r.config, r.out);
  // Stops once tokens 0 to 2 (n, line end, v) exist, before the '#if' is evaluated; otherwise n
  // would still be unknown there.
  ASSERT_TRUE(PpNextToken(feed, 2));
  PpSetConstValue(feed.pp, r.out.tokens[0].payload, 5, 0, false);
  // v is declared but has no constant value, so 'defined(v)' holds while '#if v' is an error.
  PpDeclareGlobal(feed.pp, r.out.tokens[2].payload, 0, 2, true, "");
  for (int32_t i = 3; PpNextToken(feed, i); ++i) {
  }
  PpEnd(feed);
  EXPECT_NE(r.Spell().find("yes"), std::string::npos);
  EXPECT_EQ(r.Messages(), "VXA0308 invalid expression in '#if'");
}

TEST(PpExpressions, TypeofOfDeclaredNames) {
  PpRun r;
  const int32_t file = LoadSourceOverlay(r.sources, "/src/t.vx",
                                         "p widget\n#if typeof(p) = \"WIDGET PTR\" andalso typeof(int32) = \"LONG\"\nyes\n#endif\n");
  PpFeed feed;
  InitPreprocessor(r.out);
  PpBegin(feed, r.sources, file, r.interner, r.keywords, r.diags, r.config, r.out);
  ASSERT_TRUE(PpNextToken(feed, 1));
  const int32_t widget = r.out.tokens[1].payload;
  PpSetTypeText(feed.pp, widget, "", 2, 0);
  // The type text refers to widget by its token payload after an 'N', and typeof turns that back
  // into the name in capitals.
  PpSetTypeText(feed.pp, r.out.tokens[0].payload, "N" + std::to_string(widget) + " ptr", 0, 0);
  for (int32_t i = 2; PpNextToken(feed, i); ++i) {
  }
  PpEnd(feed);
  EXPECT_NE(r.Spell().find("yes"), std::string::npos) << r.Messages();
}

}  // namespace expr_test
}  // namespace vexa
