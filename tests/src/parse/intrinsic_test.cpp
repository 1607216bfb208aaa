// Built-in statements whose keyword a program also declares as a procedure,
// and the '?' short form of PRINT, which no declaration shadows.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace intrinsic_test {

struct ShadowCase {
  const char* source;
  const char* dump;
  const char* messages;
};

const ShadowCase kShadowCases[] = {
    // '?' alone is a PRINT without children.
    {"?", "N_MODULE (22) <1:1>\n  N_INTRINSIC [PRINT] <1:1>\n", ""},
    // Without a procedure of that name the built-in statement reports.
    {"color += 1", "N_MODULE (22) <1:1>\n  N_INTRINSIC [COLOR] <1:1>\n    N_ERROR <1:7>\n",
     "VXA0400 expected an expression"},
    // A statement the built-in grammar accepts stays built in.
    {"sub color(a as integer, b as integer)\nend sub\ncolor 1, 2",
     "N_MODULE (23) <1:1>\n  N_PROC 'color' [SUB] <1:1>\n    N_BLOCK (0) <2:1>\n    N_PARAM 'a' <1:11>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:16>\n    N_PARAM 'b' <1:25>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:30>\n  N_INTRINSIC [COLOR] <3:1>\n    N_INT_LIT 1 radix=10 <3:7>\n"
     "    N_INT_LIT 2 radix=10 <3:10>\n",
     ""},
    // One it rejects is a use of the procedure, and the messages of the
    // built-in attempt are withdrawn.
    {"sub color(a as integer)\nend sub\ncolor += 1",
     "N_MODULE (23) <1:1>\n  N_PROC 'color' [SUB] <1:1>\n    N_BLOCK (0) <2:1>\n    N_PARAM 'a' <1:11>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:16>\n  N_AMBIGUOUS [+=] <3:1>\n    N_IDENT 'color' <3:1>\n"
     "    N_INT_LIT 1 radix=10 <3:10>\n",
     ""},
    // Tokens left over count as a rejection; the call keeps its own report.
    {"sub width(a as integer)\nend sub\nwidth 1 2",
     "N_MODULE (23) <1:1>\n  N_PROC 'width' [SUB] <1:1>\n    N_BLOCK (0) <2:1>\n    N_PARAM 'a' <1:11>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:16>\n  N_AMBIGUOUS <3:1>\n    N_IDENT 'width' <3:1>\n"
     "    N_INT_LIT 1 radix=10 <3:7>\n",
     "VXA0420 expected the end of the statement"},
    // '?' is never a use of a procedure named print.
    {"sub print(a as integer)\nend sub\nprint += 1\n? += 1",
     "N_MODULE (24) <1:1>\n  N_PROC 'print' [SUB] <1:1>\n    N_BLOCK (0) <2:1>\n    N_PARAM 'a' <1:11>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:16>\n  N_AMBIGUOUS [+=] <3:1>\n    N_IDENT 'print' <3:1>\n"
     "    N_INT_LIT 1 radix=10 <3:10>\n  N_INTRINSIC [PRINT] <4:1>\n    N_ERROR <4:3>\n",
     "VXA0400 expected an expression"},
};

TEST(ParseKeywordStatements, ShadowedKeywordsAndTheQuestionMark) {
  for (const ShadowCase& k : kShadowCases) {
    ParseRun run;
    EXPECT_EQ(run.Dump(k.source), k.dump) << k.source;
    EXPECT_EQ(run.Messages(), k.messages) << k.source;
  }
}

TEST(ParseKeywordStatements, ReparsedCallHeadIsMarkedAsWrittenAsKeyword) {
  ParseRun run;
  run.Parse("sub color(a as integer)\nend sub\ncolor += 1\ncolor 1, 2");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  ASSERT_EQ(run.Kind(s[1]), N_AMBIGUOUS);
  int32_t target = run.Decl(s[1]).a;
  ASSERT_EQ(run.Kind(target), N_IDENT);
  EXPECT_EQ(run.Flags(target) & 0x0001, 0x0001);
  EXPECT_EQ(run.Name(static_cast<int32_t>(IdentOfNode(run.tree, target).name)), "color");
  ASSERT_EQ(run.Kind(s[2]), N_INTRINSIC);
  EXPECT_EQ(run.Decl(s[2]).op, 85);  // COLOR
  EXPECT_EQ(run.Decl(s[2]).count, 2);
}

}  // namespace intrinsic_test
}  // namespace vexa::testing
