// SPAWN expansion and the DEFER statement's contextual word.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace spawn_test {

TEST(ParseSpawn, PlainCallExpandsIntoFrameProcedureAndSpawnSite) {
  ParseRun run;
  run.Parse("spawn work(a, b)\nspawn idle\nspawn obj.m(1)\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 5u);  // three spawn statements, two generated procedures
  DeclRecord first = run.Decl(s[0]);
  EXPECT_EQ(run.Kind(s[0]), N_SPAWN);
  EXPECT_EQ(first.declFlags, 2u);
  EXPECT_EQ(run.Name(static_cast<int32_t>(first.extra)), "work");
  std::string frame = run.Name(static_cast<int32_t>(first.name));
  std::string proc = run.Name(static_cast<int32_t>(first.extra2));
  EXPECT_EQ(frame.rfind("__vxa_spawnframe_", 0), 0u);
  EXPECT_EQ(frame.substr(frame.size() - 2), "_0");
  EXPECT_EQ(proc.rfind("__vxa_spawnfn_", 0), 0u);
  EXPECT_EQ(run.Kind(first.b), N_SCOPE);
  // The site declares the frame, fills two fields and calls spawn.
  EXPECT_EQ(ListOfNode(run.tree, run.Decl(first.b).b).count, 4);
  DeclRecord second = run.Decl(s[1]);
  EXPECT_EQ(second.declFlags, 0u);
  std::string frame2 = run.Name(static_cast<int32_t>(second.name));
  EXPECT_EQ(frame2.substr(frame2.size() - 2), "_1");
  // Not a plain call: the expression is kept and nothing is generated.
  DeclRecord third = run.Decl(s[2]);
  EXPECT_NE(third.a, 0);
  EXPECT_EQ(third.name, 0u);
  EXPECT_EQ(run.Kind(s[3]), N_PROC);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(s[3]).name)), proc);
  // Without std.tasks the qualifier is marked for the typing passes.
  EXPECT_EQ(run.tree.stmtPairs.size(), 4u);
}

TEST(ParseSpawn, StdTasksQualifiesTheStartCall) {
  ParseRun run;
  run.moduleNames = {"std.tasks"};
  run.Parse("spawn work\n");
  EXPECT_TRUE(run.tree.stmtPairs.empty());
}

TEST(ParseDefer, ContextualWord) {
  struct Case {
    const char* source;
    uint16_t kind;
    const char* messages;
  } cases[] = {
      {"defer close #1", N_DEFER, ""},
      {"defer x = 1", N_DEFER, ""},
      {"defer = 1", N_AMBIGUOUS, ""},
      {"defer mod= 3", N_AMBIGUOUS, ""},
      {"defer:\n", N_LABEL, ""},
      {"defer\n", N_DEFER, "VXA0828 'defer' needs a statement on the same line"},
      {"spawn = 5", N_AMBIGUOUS, ""},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
    EXPECT_EQ(run.Kind(run.First()), c.kind) << c.source;
  }
}

}  // namespace spawn_test
}  // namespace vexa::testing
