// Lambdas and closures hoisted to module level, and SELECT CHANNEL expanded
// into calls of the tasks module's select interface.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace lambda_test {

// The value of the first statement's assignment.
int32_t AssignedValue(ParseRun& run) { return run.Decl(run.First()).b; }

// Identifier nodes keep their name in the identifier record, while the other kinds passed here,
// such as parameters, keep it in the declaration record, so the kind decides which reader applies.
// Call it only with a node whose record has a name.
std::string NameOf(ParseRun& run, int32_t node) {
  uint16_t k = run.Kind(node);
  if (k == N_IDENT) return run.Name(static_cast<int32_t>(IdentOfNode(run.tree, node).name));
  return run.Name(static_cast<int32_t>(run.Decl(node).name));
}

// Both literals are hoisted behind the two assignments in source order, so s[2] belongs to f and
// s[3] to g. The second has an empty capture list and still yields one procedure that takes the
// next number.
TEST(ParseLambdas, PlainLambdaIsTheAddressOfAHoistedProcedure) {
  ParseRun run;
  run.Parse(
      "f = function(x as integer) as integer\n return x * 2\nend function\n"
      "g = sub [] (x as integer)\nend sub\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 4u);  // two assignments, then the two hoisted procedures
  int32_t value = AssignedValue(run);
  ASSERT_EQ(run.Kind(value), N_ADDROF);
  int32_t name = UnaryOfNode(run.tree, value).operand;
  std::string lambda = NameOf(run, name);
  // rfind with position 0 is a starts-with test. Only the prefix and the trailing number are
  // pinned; whatever stands between them is left open.
  EXPECT_EQ(lambda.rfind("__vxa_lambda_", 0), 0u);
  EXPECT_EQ(lambda.substr(lambda.size() - 2), "_0");
  ASSERT_EQ(run.Kind(s[2]), N_PROC);
  DeclRecord proc = run.Decl(s[2]);
  EXPECT_EQ(run.Name(static_cast<int32_t>(proc.name)), lambda);
  EXPECT_EQ(proc.op, KW_FUNCTION);
  EXPECT_EQ(proc.count, 1);
  EXPECT_NE(proc.a, 0);
  // Zero here is the plain case: a closure's procedure carries 0x4000, and one hoisted out of a
  // generic procedure carries 0x1000.
  EXPECT_EQ(proc.declFlags, 0u);
  std::string second = run.Name(static_cast<int32_t>(run.Decl(s[3]).name));
  EXPECT_EQ(second.substr(second.size() - 2), "_1");
}

// The N_CLOSURE record ties the parts together: its list holds the captures, its field a leads to
// the hoisted procedure, and its name is the type of the environment that the procedure receives.
TEST(ParseLambdas, ClosureGetsAnEnvironmentParameterAndCaptureLocals) {
  ParseRun run;
  run.Parse("h = sub [byref total, byval factor](n as integer)\n total += n * factor\nend sub\n");
  EXPECT_EQ(run.Messages(), "");
  int32_t value = AssignedValue(run);
  ASSERT_EQ(run.Kind(value), N_CLOSURE);
  DeclRecord closure = run.Decl(value);
  EXPECT_EQ(run.Name(static_cast<int32_t>(closure.name)).rfind("__vxa_closure_", 0), 0u);
  ASSERT_EQ(closure.count, 2);
  int32_t total = ItemAt(run.tree, closure.start);
  EXPECT_EQ(NameOf(run, total), "total");
  EXPECT_EQ(run.Flags(total) & NF_BYREF, NF_BYREF);
  EXPECT_EQ(run.Flags(ItemAt(run.tree, closure.start + 1)) & NF_BYREF, 0);
  DeclRecord proc = run.Decl(closure.a);
  EXPECT_EQ(proc.declFlags, 0x4000u);
  EXPECT_EQ(proc.extra2, proc.name);
  // The environment comes first and the written parameter n second, so the one parameter in the
  // source becomes two.
  ASSERT_EQ(proc.count, 2);
  int32_t env = ItemAt(run.tree, proc.start);
  EXPECT_EQ(NameOf(run, env), "__vxa_cl");
  EXPECT_EQ(run.Flags(env) & NF_BYREF, NF_BYREF);
  // The type of the environment parameter must bear the closure's own name; otherwise the
  // procedure would read its captures from an unrelated type.
  EXPECT_EQ(run.Decl(run.Decl(env).a).name, closure.name);
  // The body: var total = *__vxa_cl.__CAP_total, var factor = __vxa_cl.__CAP_factor, then the statement.
  ListHeader body = ListOfNode(run.tree, proc.b);
  ASSERT_EQ(body.count, 3);
  int32_t first = ItemAt(run.tree, body.start);
  ASSERT_EQ(run.Kind(first), N_VAR);
  EXPECT_EQ(run.Flags(first) & NF_BYREF, NF_BYREF);
  DeclRecord item = run.Decl(ItemAt(run.tree, run.Decl(first).start));
  EXPECT_EQ(run.Name(static_cast<int32_t>(item.name)), "total");
  // A byref capture is stored as an address, so its local is initialised through a dereference of
  // the environment's field. The byval capture checked below reads its field directly, without
  // that step.
  ASSERT_EQ(run.Kind(item.b), N_DEREF);
  int32_t member = UnaryOfNode(run.tree, item.b).operand;
  EXPECT_EQ(NameOf(run, BinaryOfNode(run.tree, member).right), "__cap_total");
  DeclRecord second = run.Decl(ItemAt(run.tree, run.Decl(ItemAt(run.tree, body.start + 1)).start));
  EXPECT_EQ(run.Kind(second.b), N_MEMBER);
}

TEST(ParseLambdas, NotALambdaAndCaptureErrors) {
  struct Case {
    const char* source;
    const char* messages;
  } cases[] = {
      {"h = sub [total](n as integer)\nend sub\n", "VXA0413 every lambda capture needs an explicit 'byval' or 'byref'"},
      {"h = sub [byval 3](n as integer)\nend sub\n", "VXA0406 expected an identifier"},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    // Only the start of the messages is compared, so a case pins the first report and tolerates
    // any that follow from it.
    EXPECT_EQ(run.Messages().substr(0, std::string(c.messages).size()), c.messages) << c.source;
  }
  // sub(...) followed by more on its line is not a lambda: sub is a name there.
  ParseRun name;
  name.Parse("x = sub(1) + 2\n");
  EXPECT_EQ(name.Messages(), "");
  // A single statement shows that nothing was hoisted; a lambda would have added its procedure as
  // a second one.
  EXPECT_EQ(name.Statements().size(), 1u);
}

// A hoisted body still mentions t after leaving outer, so the lambda must bring the type
// parameters along. Its field c equals outer's, which means both refer to the same list.
TEST(ParseLambdas, LambdaInAGenericProcedureCarriesItsParameterList) {
  ParseRun run;
  run.Parse(
      "sub outer(of t)(x as t)\n"
      " f = function(y as t) as t\n  return y\n end function\n"
      " g = sub [byval x]()\n end sub\n"
      "end sub\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  DeclRecord outer = run.Decl(s[0]);
  DeclRecord lambda = run.Decl(s[1]);
  DeclRecord closure = run.Decl(s[2]);
  EXPECT_EQ(lambda.declFlags, 0x1000u);
  EXPECT_EQ(lambda.c, outer.c);
  // Both marks combine here: 0x1000 for the generic parameter list and 0x4000 for the environment,
  // together 0x5000.
  EXPECT_EQ(closure.declFlags, 0x5000u);
}

// Numbers and module places are given out as literals are completed, not as they begin. The inner
// function ends first and gets _0 at s[1]; the enclosing one follows with _1 at s[2].
TEST(ParseLambdas, InnerLambdaIsHoistedFirst) {
  ParseRun run;
  run.Parse(
      "f = function() as integer\n"
      " g = function() as integer\n  return 1\n end function\n"
      " return 2\n"
      "end function\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  std::string inner = run.Name(static_cast<int32_t>(run.Decl(s[1]).name));
  std::string outer = run.Name(static_cast<int32_t>(run.Decl(s[2]).name));
  EXPECT_EQ(inner.substr(inner.size() - 2), "_0");
  EXPECT_EQ(outer.substr(outer.size() - 2), "_1");
}

// ---- SELECT CHANNEL ----

std::string CallName(ParseRun& run, int32_t statement) {
  // A call statement is an N_AMBIGUOUS node whose field a holds the call. The call's list keeps
  // the callee apart as its head, so the arguments start at index 0 of the items and the counts in
  // Outline leave the callee out.
  int32_t call = run.Decl(statement).a;
  if (run.Kind(call) != N_CALL) return "";
  int32_t head = ListOfNode(run.tree, call).head;
  if (run.Kind(head) != N_MEMBER) return NameOf(run, head);
  BinaryRecord b = BinaryOfNode(run.tree, head);
  return NameOf(run, b.left) + "." + NameOf(run, b.right);
}

// One line per statement of the expansion: V name, A call, I (branch count).
std::string Outline(ParseRun& run, int32_t scope) {
  std::string out;
  ListHeader h = ListOfNode(run.tree, run.Decl(scope).b);
  for (int32_t i = 0; i < h.count; ++i) {
    int32_t n = ItemAt(run.tree, h.start + i);
    switch (run.Kind(n)) {
      case N_VAR:
        out += "V " + run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, run.Decl(n).start)).name)) + "\n";
        break;
      case N_AMBIGUOUS:
        out += "A " + CallName(run, n) + " " + std::to_string(ListOfNode(run.tree, run.Decl(n).a).count) + "\n";
        break;
      case N_IF:
        out += "I " + std::to_string(ListOfNode(run.tree, run.Decl(n).b).count) + "\n";
        break;
      default:
        // An unforeseen kind still leaves a line, so a stray statement makes the comparison fail
        // instead of vanishing from the outline.
        out += "?\n";
    }
  }
  return out;
}

// Generated names are numbered by the position of the case: in the first row the receive owns c0,
// and the send owns c1 plus v1 for its value. The timeout needs no channel variable but does get a
// branch, hence I 3. A receive without a target calls the discarding variant with three arguments
// instead of four.
TEST(ParseSelectChannel, Expansions) {
  struct Case {
    const char* cases;
    const char* outline;
  } table[] = {
      {" case receive x from a\n  y = 1\n case send v to b\n case timeout 5\n",
       "V __vxasel_sc\nV __vxasel_c0\nA vexa.selectaddrecv 4\nV __vxasel_c1\nV __vxasel_v1\nA vexa.selectaddsend 4\n"
       "A __vxasel_sc.settimeout 1\nV __vxasel_f\nI 3\nA vexa.selectreleasesend 3\nA vexa.selectreleaserecv 3\n"},
      {" case else\n", "V __vxasel_sc\nA __vxasel_sc.setelse 0\nV __vxasel_f\nI 1\n"},
      {" case receive from a\n", "V __vxasel_sc\nV __vxasel_c0\nA vexa.selectaddrecvdiscard 3\nV __vxasel_f\nI 1\n"
                                 "A vexa.selectreleaserecv 3\n"},
  };
  for (const Case& c : table) {
    ParseRun run;
    run.Parse(std::string("select channel\n") + c.cases + "end select\n");
    EXPECT_EQ(run.Messages(), "") << c.cases;
    ASSERT_EQ(run.Kind(run.First()), N_SCOPE) << c.cases;
    EXPECT_EQ(Outline(run, run.First()), c.outline) << c.cases;
  }
}

TEST(ParseSelectChannel, CasesAreRegisteredInOrderAndReleasedInReverse) {
  ParseRun run;
  run.Parse("select channel\n case receive from a\n case receive from b\n case receive from c\nend select\n");
  ListHeader h = ListOfNode(run.tree, run.Decl(run.First()).b);
  std::vector<uint64_t> released;
  // With three channel cases, the last three statements of the scope are the releases that follow
  // the IF.
  for (int32_t i = h.count - 3; i < h.count; ++i) {
    int32_t call = run.Decl(ItemAt(run.tree, h.start + i)).a;
    // The second argument of a release is the case's index, which tells the otherwise identical
    // calls apart.
    int32_t index = ItemAt(run.tree, ListOfNode(run.tree, call).start + 1);
    released.push_back(LiteralOfNode(run.tree, index).intValue);
  }
  EXPECT_EQ(released, (std::vector<uint64_t>{2, 1, 0}));
  // Every generated qualifier is noted for the missing-module check.
  EXPECT_EQ(run.tree.stmtPairs.size(), 2u * (1 + 3 + 1 + 3 + 3));
  // The notes are stored flat, two entries each, so 11 qualifiers give 22 entries and an even
  // index begins a note.
  EXPECT_EQ(run.Kind(run.tree.stmtPairs[0]), N_TYPEREF);
  ParseRun tasks;
  // Inside the module named std.tasks nothing is noted, although this select also generates its
  // variables and a call.
  tasks.moduleNames = {"std.tasks"};
  tasks.Parse("select channel\n case else\nend select\n");
  EXPECT_TRUE(tasks.tree.stmtPairs.empty());
}

TEST(ParseSelectChannel, Errors) {
  struct Case {
    const char* body;
    const char* messages;
  } cases[] = {
      {"", "VXA0414 'select channel' needs at least one case"},
      {" case receive 5 from a\n", "VXA0406 expected an identifier"},
      {" case send x a\n", "VXA0416 expected 'to' in this 'select channel' case"},
      {" case receive x a\n", "VXA0416 expected 'from' in this 'select channel' case"},
      {" case wait a\n", "VXA0415 expected receive, send, timeout or else after 'case'"},
      {" case else\n case else\n", "VXA0417 only one 'case timeout' and one 'case else' are allowed"},
      {" case timeout 1\n case else\n",
       "VXA0942 'case timeout' and 'case else' cannot both appear in one 'select channel': 'else' fires first, so the "
       "timeout is never reached"},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(std::string("select channel\n") + c.body + "end select\n");
    EXPECT_EQ(run.Messages().substr(0, std::string(c.messages).size()), c.messages) << c.body;
    // A rejected select leaves an empty N_BLOCK in its place rather than a partial N_SCOPE, so the
    // statement list keeps a valid node and no half-built registration calls.
    ASSERT_EQ(run.Kind(run.First()), N_BLOCK) << c.body;
    EXPECT_EQ(ListOfNode(run.tree, run.First()).count, 0) << c.body;
  }
}

}  // namespace lambda_test
}  // namespace vexa::testing
