// Interface declarations: the look-ahead, hidden fields, inherits lines and
// the refused member lines.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace interface_test {

TEST(ParseInterfaces, EmptyInterfaceHasTheTwoHiddenFields) {
  ParseRun run;
  run.Parse("interface i\nend interface\n");
  EXPECT_EQ(run.Messages(), "");
  ASSERT_EQ(run.Kind(run.First()), N_INTERFACE);
  DeclRecord d = run.Decl(run.First());
  ASSERT_EQ(d.count, 2);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, d.start)).name)), "$obj");
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, d.start + 1)).name)), "$itab");
  int32_t type = run.Decl(ItemAt(run.tree, d.start)).a;
  EXPECT_EQ(run.Flags(type) & NF_PTR, NF_PTR);
  EXPECT_EQ(run.Decl(run.Decl(type).a).op, KW_ANY);
  int32_t first = 0, last = 0;
  EXPECT_FALSE(LookupTokenSpan(run.tree, run.First(), first, last));
}

TEST(ParseInterfaces, BodyLines) {
  struct Case {
    const char* body;
    const char* messages;
    int32_t members;
    int32_t inherits;
  } cases[] = {
      {"inherits a, b\n declare sub f()\n", "", 3, 2},
      {"declare sub f()\n inherits a\n", "VXA0435 'inherits' lines come first in the body, before any member", 3, 1},
      {"private sub f()\n", "VXA0429 'private' cannot be written on an interface member: every member is public and abstract", 2, 0},
      {"sub f() override\n", "VXA0429 'override' cannot be written on an interface member: every member is public and abstract", 3, 0},
      {"dim x as integer\n", "VXA0428 an interface holds only 'inherits' lines and member declarations; 'dim' cannot appear in one", 2, 0},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(std::string("interface i\n ") + c.body + "end interface\n");
    EXPECT_EQ(run.Messages(), c.messages) << c.body;
    ASSERT_EQ(run.Kind(run.First()), N_INTERFACE) << c.body;
    DeclRecord d = run.Decl(run.First());
    EXPECT_EQ(d.count, c.members) << c.body;
    EXPECT_EQ(d.c ? ListOfNode(run.tree, d.c).count : 0, c.inherits) << c.body;
  }
}

TEST(ParseInterfaces, LookAheadAndMissingEnd) {
  ParseRun name;
  name.Parse("interface = 3\n");
  EXPECT_EQ(name.Kind(name.First()), N_AMBIGUOUS);
  ParseRun statement;
  statement.Parse("interface i\n x = 1\nend interface\n");
  EXPECT_NE(statement.Kind(statement.First()), N_INTERFACE);
  ParseRun generic;
  generic.Parse("interface box(of t)\n declare function get() as t\nend interface\n");
  EXPECT_EQ(generic.Messages(), "");
  int32_t first = 0, last = 0;
  EXPECT_TRUE(LookupTokenSpan(generic.tree, generic.First(), first, last));
}

// An interface whose END INTERFACE was forgotten is still one: its body ends
// at the end of the file, at the first line no interface holds, or before
// the SUB a later END SUB closes, and the line after it is parsed as what it
// is. Without a line that declares a member the words stay a call of a
// procedure named interface.
TEST(ParseInterfaces, AMissingEndInterfaceEndsTheBodyWhereItCannotGoOn) {
  struct Case {
    const char* source;
    int32_t members;   // of the interface, -1 when the first statement is none
    uint16_t second;   // kind of the second statement, 0 when there is none
  } cases[] = {
      {"interface i\n declare sub f()\n", 3, 0},
      {"interface i\n declare sub f()\n declare function g() as integer\n\ntype t\n x as integer\nend type\n", 4,
       N_TYPE},
      {"interface i\n declare sub f()\nsub g()\nend sub\n", 3, N_PROC},
      {"interface i\n inherits j\nprint 1\n", 2, N_INTRINSIC},
      {"interface i\n dim n as integer\nprint n\n", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ParseRun run;
    run.Parse(c.source);
    const std::vector<int32_t> statements = run.Statements();
    ASSERT_FALSE(statements.empty());
    if (c.members < 0) {
      EXPECT_NE(run.Kind(statements[0]), N_INTERFACE);
      continue;
    }
    EXPECT_EQ(run.Messages(), "VXA0405 expected 'end INTERFACE'");
    ASSERT_EQ(run.Kind(statements[0]), N_INTERFACE);
    EXPECT_EQ(run.Decl(statements[0]).count, c.members);
    if (c.second != 0) {
      ASSERT_GE(statements.size(), 2u);
      EXPECT_EQ(run.Kind(statements[1]), c.second);
    }
  }
}

}  // namespace interface_test
}  // namespace vexa::testing
