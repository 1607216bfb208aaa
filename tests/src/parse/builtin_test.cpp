// Built-in call forms: type arguments, argument variants, constant iif.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace parse_builtin_test {

// The kind of argument `i` of the call assigned by the first statement.
uint16_t ArgKind(ParseRun& run, int32_t i) {
  // The source has to begin with an assignment: b of that statement is the assigned value, here
  // the call. The kind check is an EXPECT because an ASSERT cannot be used in a function that
  // returns a value, so a value of another kind is reported and the read below still runs.
  int32_t call = run.Decl(run.First()).b;
  EXPECT_EQ(run.Kind(call), N_CALL);
  // The callee is kept apart in the list's head, so i = 0 is the first argument: for cptr(t, v)
  // index 0 is t and index 1 is v. The index is not compared with the list's count, so a row must
  // name an argument that exists.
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
      // A parenthesised operand with a comma and a type word is a tuple type.
      {"x = sizeof((integer, double))", 0, N_TYPEREF}, {"x = len((a, b))", 0, N_TUPLE},
      {"x = sizeof((1 + 2) * 3)", 0, N_BINARY},
  };
  for (const Case& c : cases) {
    // A new run for each row keeps the messages and nodes of one source out of the checks of the
    // next.
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), "") << c.source;
    EXPECT_EQ(ArgKind(run, c.arg), c.kind) << c.source;
  }
  ParseRun refused;
  // A type word is accepted as an argument of the forms above but not as a callee, so integer(v)
  // gives exactly this one message.
  refused.Parse("x = integer(v)");
  EXPECT_EQ(refused.Messages(), "VXA0400 expected an expression");
}

TEST(ParseBuiltins, ConstantIifFolds) {
  ParseRun run;
  // A literal condition leaves only the chosen operand in the tree: 1 gives a and 0 gives b, with
  // no call around them. The condition c has no value at parse time, so the third line must stay a
  // call.
  run.Parse("x = iif(1, a, b)\ny = iif(0, a, b)\nz = iif(c, a, b)\n");
  auto s = run.Statements();
  EXPECT_EQ(run.Name(static_cast<int32_t>(IdentOfNode(run.tree, run.Decl(s[0]).b).name)), "a");
  EXPECT_EQ(run.Name(static_cast<int32_t>(IdentOfNode(run.tree, run.Decl(s[1]).b).name)), "b");
  EXPECT_EQ(run.Kind(run.Decl(s[2]).b), N_CALL);
}

TEST(ParseBuiltins, ThreadUseIsNoted) {
  ParseRun run;
  run.Parse("t = threadcreate(@f)\n");
  // The flag belongs to the parser and is set while parsing. Both spellings must set it, although
  // threadcreate is written as a call and threadcall becomes an intrinsic node, hence the separate
  // second run.
  EXPECT_EQ(run.parser.threadUseNoted, 1);
  ParseRun call;
  call.Parse("w = threadcall f(1)\n");
  EXPECT_EQ(call.Kind(call.Decl(call.First()).b), N_INTRINSIC);
  EXPECT_EQ(call.parser.threadUseNoted, 1);
}

// An INPUT statement is no INPUT( ) function, whatever its form: the
// function's bit is its own, apart from the statement's options.
TEST(ParseBuiltins, InputStatementsAreNoFunctions) {
  const struct {
    const char* source;
    uint32_t flags;
  } cases[] = {
      {"input \"Name\", s", kInputNoQuestion},  {"input; \"Name\"; s", kInputNoNewline},
      {"input s", 0},                           {"winput \"Name\", w", kInputNoQuestion},
      {"input \"A\", a, b", kInputNoQuestion},
  };
  for (const auto& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), "") << c.source;
    // Stops the test here on another kind, since the fields read next are meaningful only for an
    // intrinsic node.
    ASSERT_EQ(run.Kind(run.First()), N_INTRINSIC) << c.source;
    const DeclRecord d = run.Decl(run.First());
    EXPECT_EQ(d.declFlags, c.flags) << c.source;
    // Not implied by the equality above: if the function's bit shared its value with an option
    // bit, the rows with kInputNoQuestion would pass there and fail here.
    EXPECT_EQ(d.declFlags & kInputFunction, 0u) << c.source;
  }
}

TEST(ParseBuiltins, FileFunctionsInsideExpressions) {
  struct Case {
    const char* source;
    uint16_t statement;  // 0: not a file function, an ordinary call
    uint32_t flags;
    // Counts only the node's item list. For input(5, #1) it is 0 because both operands sit in
    // fields a and b, and get(#1, , buf) lists 2 although three positions are written.
    int32_t children;
  } cases[] = {
      {"x = input(5, #1)", KW_INPUT, kInputFunction, 0}, {"x = winput(5)", KW_WINPUT, kInputFunction, 0},
      {"x = close(#2)", KW_CLOSE, 0, 1},          {"x = close()", KW_CLOSE, 0, 0},
      {"x = get(#1, , buf)", KW_GET, 1, 2},       {"x = put(f, pos, buf)", KW_PUT, 1, 2},
      {"x = get(v)", 0, 0, 0},
      {"x = open(\"f.txt\" for input as #1)", KW_OPEN, 2, 0},
      {"x = open cons(\"\" for output as #2)", KW_OPEN, 3, 1},
  };
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), "") << c.source;
    int32_t value = run.Decl(run.First()).b;
    // With one argument and no file number, get(v) is an ordinary call, so the checks on intrinsic
    // fields do not apply to it.
    if (c.statement == 0) {
      EXPECT_EQ(run.Kind(value), N_CALL) << c.source;
      continue;
    }
    ASSERT_EQ(run.Kind(value), N_INTRINSIC) << c.source;
    DeclRecord d = run.Decl(value);
    EXPECT_EQ(d.op, c.statement) << c.source;
    EXPECT_EQ(d.declFlags, c.flags) << c.source;
    EXPECT_EQ(d.count, c.children) << c.source;
    // Masked, so other flags may be set as well. The bit has to be there because the form stands
    // inside an expression.
    EXPECT_EQ(run.Flags(value) & NF_USED, NF_USED) << c.source;
    int32_t first = 0, last = 0;
    EXPECT_TRUE(LookupTokenSpan(run.tree, value, first, last)) << c.source;
  }
  ParseRun input;
  input.Parse("x = input(5, #1)");
  DeclRecord d = input.Decl(input.Decl(input.First()).b);
  EXPECT_EQ(LiteralOfNode(input.tree, d.a).intValue, 5u);
  EXPECT_EQ(LiteralOfNode(input.tree, d.b).intValue, 1u);
  // The program's own get is called as written, unless a file number is given.
  ParseRun own;
  // The function is statement 0, so the two assignments are s[1] and s[2].
  own.Parse("function get(a as integer, b as integer) as integer\nend function\nx = get(1, 2)\ny = get(#1, 2)\n");
  auto s = own.Statements();
  EXPECT_EQ(own.Kind(own.Decl(s[1]).b), N_CALL);
  EXPECT_EQ(own.Kind(own.Decl(s[2]).b), N_INTRINSIC);
  ParseRun missing;
  missing.Parse("x = input");
  EXPECT_EQ(missing.Messages(), "VXA0401 expected '('");
  ParseRun two;
  // The form takes one file number at most, so the parser wants the closing parenthesis where the
  // comma stands.
  two.Parse("x = close(1, 2)");
  EXPECT_EQ(two.Messages(), "VXA0401 expected ')'");
}

TEST(ParseBuiltins, WidthSelectedConversionNames) {
  struct Case {
    const char* source;
    const char* name;  // the callee, or "" when the keyword stays a name before a comparison
  } cases[] = {
      {"x = cvi<16>(s)", "cvshort"}, {"x = cvi<32>(s)", "cvl"},      {"x = cvi<64>(s)", "cvlongint"},
      {"x = mki<16>(v)", "mkshort"}, {"x = cint<8>(v)", "cbyte"},    {"x = cuint<64>(v)", "culngint"},
      {"x = cvi<8>(s)", ""},         {"x = cint<12>(v)", ""},
  };
  // The accepted widths depend on the keyword: 8 selects cbyte for cint but nothing for cvi.
  // Without a match the '<' is a comparison, so cvi<8>(s) comes out as a binary node, and its
  // messages are not checked.
  for (const Case& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    int32_t value = run.Decl(run.First()).b;
    if (*c.name == 0) {
      EXPECT_EQ(run.Kind(value), N_BINARY) << c.source;
      continue;
    }
    EXPECT_EQ(run.Messages(), "") << c.source;
    ASSERT_EQ(run.Kind(value), N_CALL) << c.source;
    // The selected function replaces the keyword as the callee: cvi<16>(s) is a call whose head is
    // named cvshort.
    int32_t head = ListOfNode(run.tree, value).head;
    EXPECT_EQ(run.Name(static_cast<int32_t>(IdentOfNode(run.tree, head).name)), c.name) << c.source;
  }
}

}  // namespace parse_builtin_test
}  // namespace vexa::testing
