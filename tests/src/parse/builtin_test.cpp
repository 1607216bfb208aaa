// Built-in call forms: type arguments, argument variants, constant iif.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace {

// The kind of argument `i` of the call assigned by the first statement.
uint16_t ArgKind(ParseRun& run, int32_t i) {
  int32_t call = run.Decl(run.First()).b;
  EXPECT_EQ(run.Kind(call), N_CALL);
  ListHeader h = ListOfNode(run.tree, call);
  return run.Kind(ItemAt(run.tree, h.start + i));
}

TEST(ParseBuiltins, TypeOrExpressionFirstArguments) {
  struct Case {
    const char* source;
    int32_t arg;
    uint16_t kind;
  } cases[] = {
      {"x = sizeof(integer)", 0, N_TYPEREF},   {"x = sizeof(v)", 0, N_IDENT},
      {"x = len(t ptr)", 0, N_TYPEREF},        {"x = cast(t, v)", 0, N_TYPEREF},
      {"x = cptr(t, v)", 1, N_IDENT},          {"x = trycast(t, v)", 0, N_TYPEREF},
      {"x = sizeof(list(of integer))", 0, N_TYPEREF}, {"x = len(string(3, c))", 0, N_CALL},
      {"x = instr(s, any \"ab\")", 1, N_UNARY}, {"x = procptr(f, sub(n as integer))", 1, N_TYPEREF},
      {"x = cva_arg(ap, integer)", 1, N_TYPEREF},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), "") << c.source;
    EXPECT_EQ(ArgKind(run, c.arg), c.kind) << c.source;
  }
  ParseRun refused;
  refused.Parse("x = integer(v)");
  EXPECT_EQ(refused.Messages(), "VXA0400 expected an expression");
}

TEST(ParseBuiltins, ConstantIifFolds) {
  ParseRun run;
  run.Parse("x = iif(1, a, b)\ny = iif(0, a, b)\nz = iif(c, a, b)\n");
  auto s = run.Statements();
  EXPECT_EQ(run.Name(static_cast<int32_t>(IdentOfNode(run.tree, run.Decl(s[0]).b).name)), "a");
  EXPECT_EQ(run.Name(static_cast<int32_t>(IdentOfNode(run.tree, run.Decl(s[1]).b).name)), "b");
  EXPECT_EQ(run.Kind(run.Decl(s[2]).b), N_CALL);
}

TEST(ParseBuiltins, ThreadUseIsNoted) {
  ParseRun run;
  run.Parse("t = threadcreate(@f)\n");
  EXPECT_EQ(run.parser.threadUseNoted, 1);
  ParseRun call;
  call.Parse("w = threadcall f(1)\n");
  EXPECT_EQ(call.Kind(call.Decl(call.First()).b), N_INTRINSIC);
  EXPECT_EQ(call.parser.threadUseNoted, 1);
}

}  // namespace
}  // namespace vexa::testing
