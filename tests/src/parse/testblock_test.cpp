// Test blocks: dropped from normal builds, registered procedures in test
// builds, refused in the wrong places.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace testblock_test {

TEST(ParseTestBlocks, NormalBuildParsesAndDropsTheBlock) {
  ParseRun run;
  run.Parse("test \"adds\"\n  x = 1 +\nend test\ny = 2\n");
  // The message comes from the unfinished "x = 1 +" inside the block, which shows that a dropped
  // body is still checked. Only "y = 2" stays in the tree.
  EXPECT_EQ(run.Messages(), "VXA0400 expected an expression");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(run.Kind(s[0]), N_AMBIGUOUS);
}

TEST(ParseTestBlocks, TestBuildRegistersAGeneratedProcedure) {
  ParseRun build;
  // The build mode and the module list have to be set before Parse, which reads them while it
  // handles the blocks.
  build.testsBuilt = 1;
  build.moduleNames = {"std.testing"};
  build.Parse("test \"a\"\nend test\ntest \"b\"\nend test\n");
  EXPECT_EQ(build.Messages(), "");
  auto s = build.Statements();
  // Two registration calls, then the two generated procedures.
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(build.Kind(s[0]), N_AMBIGUOUS);
  // The ambiguous statement keeps its expression in a, and that is where the registration call is
  // found.
  int32_t call = build.Decl(s[0]).a;
  ASSERT_EQ(build.Kind(call), N_CALL);
  ListHeader h = ListOfNode(build.tree, call);
  EXPECT_EQ(h.count, 4);
  EXPECT_EQ(build.Kind(h.head), N_MEMBER);
  EXPECT_EQ(build.Kind(ItemAt(build.tree, h.start + 1)), N_ADDROF);
  EXPECT_EQ(LiteralOfNode(build.tree, ItemAt(build.tree, h.start + 3)).intValue, 1u);
  ASSERT_EQ(build.Kind(s[2]), N_PROC);
  std::string first = build.Name(static_cast<int32_t>(build.Decl(s[2]).name));
  std::string second = build.Name(static_cast<int32_t>(build.Decl(s[3]).name));
  EXPECT_EQ(first.rfind("__vxa_test_", 0), 0u);
  EXPECT_EQ(first.substr(first.size() - 2), "_0");
  EXPECT_EQ(second.substr(second.size() - 2), "_1");
  // Both names share one stem and differ in the number at the end. Cutting two characters is
  // enough only while that number has one digit.
  EXPECT_EQ(first.substr(0, first.size() - 2), second.substr(0, second.size() - 2));
  EXPECT_EQ(build.Decl(s[2]).declFlags, 0x40u);
}

TEST(ParseTestBlocks, TestBuildWithoutStdTestingReports) {
  ParseRun run;
  run.testsBuilt = 1;
  run.Parse("test \"a\"\nend test\n");
  EXPECT_EQ(run.Messages(), "VXA1201 a 'test' block in a test build needs '#import \"std/testing\"' above it");
  // After the error the block leaves nothing behind: neither a registration call nor a generated
  // procedure.
  EXPECT_EQ(run.Statements().size(), 0u);
}

TEST(ParseTestBlocks, MisplacedOrUnnamedBlocks) {
  struct Case {
    const char* source;
    const char* messages;
  } cases[] = {
      {"sub f\ntest \"x\"\nend test\nend sub", "VXA1200 a 'test' block belongs at the top level of a file, not inside a procedure"},
      {"test \"a\"\ntest \"b\"\nend test\nend test",
       "VXA1200 a 'test' block belongs at the top level of a file, not inside another test"},
      {"namespace n\ntest \"x\"\nend test\nend namespace",
       "VXA1200 a 'test' block belongs at the top level of a file, not inside a namespace"},
      {"test \"\"\nend test", "VXA1202 a 'test' block needs a name: test \"what it checks\""},
      {"test \"x\"\n", "VXA0405 expected 'end test'"},
      {"sub test(s as string)\nend sub\ntest \"x\"\n", ""},
  };
  // Each misplaced block gives one message, and its own "end test" causes no second one. In the
  // last case a procedure named test is declared first, so the later line is a call to it and no
  // "end test" is expected.
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
}

}  // namespace testblock_test
}  // namespace vexa::testing
