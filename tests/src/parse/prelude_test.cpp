// The runtime prelude: its declarations, in order, parse into every unit
// without a diagnostic, and its procedure names feed the label-line rule.
#include <gtest/gtest.h>

#include "src/parse/prelude.h"
#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace prelude_test {

// An empty source leaves only prelude statements in the unit. The checks below go by fixed
// position, so adding, removing or moving a prelude declaration means updating the indexes here
// too.
TEST(Prelude, ParsesIntoEveryUnitInItsOrder) {
  ParseRun run;
  run.Parse("");
  EXPECT_EQ(run.Messages(), "");
  std::vector<int32_t> s = run.PreludeStatements();
  // The 21 are one type, one extern block, twelve typedefs, one constant, three types and three
  // typedefs. ASSERT, because s is indexed up to 20 below.
  ASSERT_EQ(s.size(), 21u);
  EXPECT_EQ(run.Kind(s[0]), N_TYPE);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(s[0]).name)), "object");
  ASSERT_EQ(run.Kind(s[1]), N_EXTERN_BLOCK);
  DeclRecord ext = run.Decl(s[1]);
  ASSERT_EQ(ext.count, 75);
  for (int32_t i = 0; i < ext.count; ++i) {
    int32_t proc = ItemAt(run.tree, ext.start + i);
    ASSERT_EQ(run.Kind(proc), N_PROC) << i;
    // C linkage and cdecl from the EXTERN "C" block, the link name kept.
    EXPECT_EQ(run.Decl(proc).declFlags & 0xA0, 0xA0u) << i;
    EXPECT_NE(run.Decl(proc).extra, 0) << i;
  }
  for (int i = 2; i < 14; ++i) EXPECT_EQ(run.Kind(s[static_cast<size_t>(i)]), N_TYPEDEF) << i;
  EXPECT_EQ(run.Kind(s[14]), N_CONST);
  for (int i = 15; i < 18; ++i) EXPECT_EQ(run.Kind(s[static_cast<size_t>(i)]), N_TYPE) << i;
  for (int i = 18; i < 21; ++i) EXPECT_EQ(run.Kind(s[static_cast<size_t>(i)]), N_TYPEDEF) << i;
  // The dump leaves the prelude out but counts its statements.
  EXPECT_EQ(DumpAst(run.tree, run.sources, run.interner, run.module), "N_MODULE (21) <1:1>\n");
}

TEST(Prelude, ProcedureNames) {
  std::string names = PreludeProcNames();
  // With a start position of 0, rfind can match only at the very front, so this tests a prefix.
  EXPECT_EQ(names.rfind("|kill|__vxa_assert|", 0), 0u);
  EXPECT_EQ(names.back(), '|');
  EXPECT_EQ(names.find("||"), std::string::npos);
  for (const char* once : {"pos", "sleep", "screeninfo", "getmouse", "screencontrol", "imageinfo"}) {
    // The bars on both sides keep a short name such as "pos" from matching inside a longer one.
    std::string framed = std::string("|") + once + "|";
    size_t at = names.find(framed);
    ASSERT_NE(at, std::string::npos) << once;
    // Neighbouring names share a bar, so the second search starts one character on: in "|pos|pos|"
    // it would still find the repeat at index 4.
    EXPECT_EQ(names.find(framed, at + 1), std::string::npos) << once;
  }
  EXPECT_NE(names.find("|vx_assert|"), std::string::npos);
  for (const char* absent : {"|object|", "|nullptr|", "|int32|", "|slice|"})
    EXPECT_EQ(names.find(absent), std::string::npos) << absent;
}

TEST(Prelude, AssertTakesA64BitLine) {
  std::string text = RuntimePrelude();
  size_t at = text.find("declare sub __vxa_assert ");
  ASSERT_NE(at, std::string::npos);
  std::string line = text.substr(at, text.find('\n', at) - at);
  EXPECT_NE(line.find("byval ln as longint"), std::string::npos) << line;
}

TEST(Prelude, PreludeProcedureFollowedByColonIsACall) {
  ParseRun run;
  // Both lines have the same shape. Only the first word is a prelude procedure, so only the second
  // becomes a label.
  run.Parse("kill:\nmylabel:\n");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(run.Kind(s[0]), N_AMBIGUOUS);
  EXPECT_EQ(run.Kind(s[1]), N_LABEL);
}

}  // namespace prelude_test
}  // namespace vexa::testing
