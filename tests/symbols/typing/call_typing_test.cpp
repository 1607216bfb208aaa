// Call typing and overload resolution over small programs: which overload
// each call binds to, and what a call that binds to none or to several
// reports.
#include <gtest/gtest.h>

#include <string>

#include "src/base/types.h"
#include "symbols/typing/call_typing.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace call_typing_test {

using testing::TypedUnit;

TEST(CallTyping, OverloadChoice) {
  struct Case {
    const char* name;
    const char* source;
    const char* choices;  // "call line:chosen declaration line"
  } cases[] = {
      {"argument type picks the overload",
       "sub f overload(x as integer)\nend sub\nsub f overload(x as double)\nend sub\nf(1)\nf(2.5)\n", "5:1 6:3"},
      {"a variadic overload loses to a fixed one that converts",
       "sub f overload(a as integer, b() as integer ...)\nend sub\nsub f overload(a as integer, b as double)\nend sub\n"
       "f(1, 2)\n",
       "5:3"},
      {"the variadic overload takes what the fixed one cannot",
       "sub f overload(a as integer, b() as integer ...)\nend sub\nsub f overload(a as integer, b as double)\nend sub\n"
       "f(1, 2, 3)\n",
       "5:1"},
      {"an omitted argument takes its default",
       "sub g overload(a as integer, b as integer = 2, c as integer)\nend sub\n"
       "sub g overload(a as double, b as string, c as integer)\nend sub\ng(1, , 3)\n",
       "5:1"},
      {"literal text to a zstring pointer costs as zstring",
       "sub h overload(p as zstring ptr)\nend sub\nsub h overload(p as wstring ptr)\nend sub\nh(\"abc\")\n", "5:1"},
      {"wide literal text to a wstring pointer costs as wstring",
       "sub h overload(p as zstring ptr)\nend sub\nsub h overload(p as wstring ptr)\nend sub\nh(!\"\\u00e9\")\n",
       "5:3"},
      {"a long zero constant goes to a pointer",
       "sub k overload(p as any ptr)\nend sub\nsub k overload(s as string)\nend sub\nconst z as long = 0\nk(z)\n",
       "6:1"},
      {"a const string variable prefers the by-value overload",
       "sub m overload(byref s as string)\nend sub\nsub m overload(byval s as string, n as integer = 0)\nend sub\n"
       "dim cs as const string = \"x\"\nm(cs)\n",
       "6:3"},
      {"a whole array needs an array parameter",
       "sub w overload(a() as integer)\nend sub\nsub w overload(a as integer)\nend sub\ndim arr(3) as integer\n"
       "w(arr())\nw(arr(1))\n",
       "6:1 7:3"},
      {"an array named without parentheses, or a field array, goes to the array parameter",
       "sub w overload(a() as integer)\nend sub\nsub w overload(a as integer)\nend sub\ndim arr(3) as integer\n"
       "type B\n  f(2) as integer\nend type\ndim b as B\nw(arr)\nw(b.f)\nw(arr(2))\n",
       "10:1 11:1 12:3"},
      {"a fixed-length text is a value, not a whole array",
       "sub w overload(a() as string)\nend sub\nsub w overload(a as string)\nend sub\ndim s as string * 4\nw(s)\n",
       "6:3"},
      {"an array a call returns goes to an array parameter",
       "function r() as integer()\n  return {1}\nend function\nsub w overload(a() as integer)\nend sub\n"
       "sub w overload(a as integer)\nend sub\nw(r())\n",
       "8:1 8:4"},
  };
  for (const Case& c : cases) {
    TypedUnit u(c.source);
    // The whole string is compared, so a binding too many fails as surely as a missing one. The
    // messages are printed on failure because a call that bound to nothing explains itself there.
    EXPECT_EQ(u.Choices(), c.choices) << c.name << "\n" << u.TypingMessages();
  }
}

// Calls that are accepted stand beside the refused ones to show they add nothing. In the rank case
// g(d()) and g(d) pass one dimension where two are declared and report once each, while g(m()) and
// g(m) are silent, which leaves two lines.
TEST(CallTyping, CallDiagnostics) {
  struct Case {
    const char* name;
    const char* source;
    // Messages are joined by line breaks in the order they are reported; an indented line, such as
    // the VXA0969 one, follows the message it goes with.
    const char* messages;
  } cases[] = {
      {"nullptr to two pointer overloads",
       "sub p overload(x as integer ptr)\nend sub\nsub p overload(x as double ptr)\nend sub\np(nullptr)\n",
       "VXA0660 the call to 'p' matches more than one overload\n  VXA0969"},
      {"a long variable converts to no pointer overload",
       "sub k overload(p as any ptr)\nend sub\nsub k overload(s as string)\nend sub\ndim v as long\nk(v)\n",
       "VXA0632 no overload of 'k' matches these arguments"},
      {"a lone overload refuses an integer variable for a pointer",
       "sub q(p as integer ptr)\nend sub\ndim v as long\nq(v)\n",
       "VXA0698 this argument does not convert to the parameter's type"},
      {"a tuple of values with more or fewer elements than the tuple parameter",
       "function f(byval v as (long, long)) as long\n  return v._1\nend function\ndim r as long\n"
       "r = f((1, 2, 3))\nprint f((1, 2, 3, 4))\nr = f((1, 2))\n",
       "VXA0698 this argument does not convert to the parameter's type\n"
       "VXA0698 this argument does not convert to the parameter's type"},
      {"a lone overload refuses a whole array of another rank, with or without its parentheses",
       "sub g(a(any, any) as double)\nend sub\ndim d(3) as double\ndim m(2, 2) as double\ng(d())\ng(d)\ng(m())\ng(m)\n",
       "VXA0698 this argument does not convert to the parameter's type\n"
       "VXA0698 this argument does not convert to the parameter's type"},
  };
  for (const Case& c : cases) {
    TypedUnit u(c.source);
    EXPECT_EQ(u.TypingMessages(), c.messages) << c.name;
  }
}

}  // namespace call_typing_test
}  // namespace vexa

namespace vexa {
namespace call_typing_test {

TEST(CallTyping, MoreOverloadChoices) {
  struct Case {
    const char* name;
    const char* source;
    const char* choices;
  } cases[] = {
      {"an array of two dimensions does not fit a parameter declared with one",
       "sub w overload(a(any) as integer)\nend sub\nsub w overload(a(any, any) as integer)\nend sub\n"
       "dim m(2, 3) as integer\ndim v(4) as integer\nw(m())\nw(v())\n",
       "7:3 8:1"},
      {"a span fits a one-dimensional array parameter",
       "sub w overload(a() as integer)\nend sub\nsub w overload(a as double)\nend sub\n"
       "dim m(5) as integer\nw(m(1 to 3))\n",
       "6:1"},
      {"a constructor argument converts a value to the parameter's type",
       "type L\n  x as long\n  declare constructor(v as long)\nend type\n"
       "sub u overload(a as L)\nend sub\nsub u overload(a as string)\nend sub\nu(3)\n",
       "9:5"},
      {"a cast operator passes a user type for a number",
       "type C\n  x as long\n  declare operator cast() as long\nend type\n"
       "sub u overload(a as long)\nend sub\nsub u overload(a as string)\nend sub\ndim c as C\nu(c)\n",
       "10:5"},
  };
  for (const Case& c : cases) {
    TypedUnit u(c.source);
    EXPECT_EQ(u.Choices(), c.choices) << c.name << "\n" << u.TypingMessages();
  }
}

// The helpers are handed ids outside the tree and then each node of a small program, whatever its
// kind. Apart from the two checks on bad ids no result is compared; getting to the end is the
// test.
TEST(CallTyping, MalformedNodesAreAnsweredNotFatal) {
  TypedUnit u(
      "type C\n  x as long\n  declare operator cast() as long\nend type\n"
      "sub u overload(a as long)\nend sub\nsub u overload(a as string)\nend sub\ndim c as C\nu(c)\n"
      "dim p as sub(as long)\np = procptr(u)\nprint @c, (1 + 2) & \"x\"\n");
  Typer& t = u.typer;
  // A real pointer to a procedure taking one long, so that BindProcToTargetType is not turned away
  // by its target and has to cope with the node itself.
  const int32_t procType = PointerTo(u.types, InternProcType(u.types, kTyVoid, {kTyLong}, false, false, false));
  const int32_t count = NodeCount(u.run.tree);
  // Valid ids run from 1 to count. These four are the "no node" id, a negative one, the first past
  // the end and one far past it.
  for (int32_t n : {0, -5, count + 1, count + 1000}) {
    // A bad node must give type 0 even with a negative number among the other arguments.
    EXPECT_EQ(TypeCall(t, n, 0, -3, 2), 0);
    EXPECT_EQ(TypeOfTypeArgument(t, n), 0);
  }
  // The unit is shared by all these calls, so decisions and messages left by one node are present
  // when the next is tried; nothing below reads them.
  for (int32_t n = 1; n <= count; ++n) {
    BindProcToTargetType(t, n, procType);
    ProcptrTarget(t, n, n);
    TypeOfTypeArgument(t, n);
    SecondArgumentTextKind(t, n);
    IsThisParameter(t, n);
    IsVirtualName(t, n);
    CheckUdtArgumentConversion(t, n, u.TypeNamed("c"));
  }
  SUCCEED();
}

}  // namespace call_typing_test
}  // namespace vexa

namespace vexa {
namespace call_typing_test {

// Four calls take four different ways out: p(1) has one best overload, k(1, 1) ties because each
// overload takes one argument exactly and converts the other, and the last two have arguments that
// cannot be typed.
TEST(CallTyping, FlagsAndCounters) {
  TypedUnit u(
      "sub p overload(x as integer)\nend sub\nsub p overload(x as double)\nend sub\n"
      "sub k overload(x as integer, y as double)\nend sub\nsub k overload(x as double, y as integer)\nend sub\n"
      "p(1)\n"        // 9
      "k(1, 1)\n"     // 10
      "p(1 + -zz)\n"  // 11
      "p(q.r)\n");    // 12
  // The flag on a call node marks the tie, so it stays clear for p(1) and is set for k(1, 1).
  EXPECT_FALSE(NodeFlag(u.info, u.NodeOnLine(N_CALL, 9)));
  EXPECT_TRUE(NodeFlag(u.info, u.NodeOnLine(N_CALL, 10)));
  // A tied call counts as ambiguous and not as resolved, and the two calls with untyped arguments
  // add to neither counter, so both stand at 1.
  EXPECT_EQ(u.counters.callsResolved, 1);
  EXPECT_EQ(u.counters.ambiguous, 1);
  // Untyped arguments are counted by their innermost untyped name.
  ASSERT_EQ(u.counters.untypedArgNames.size(), 2u);
  // The name comes from walking down the argument: from 1 + -zz to -zz and then to zz, which is
  // declared nowhere.
  EXPECT_EQ(InternedText(u.run.interner, u.counters.untypedArgNames[0]), "zz");
  EXPECT_EQ(u.counters.untypedArgKinds.size() > N_MEMBER ? u.counters.untypedArgKinds[N_IDENT] : 0, 1);
  // The vector is indexed by node kind. If it is too short to hold this kind the value becomes 0,
  // so the check fails instead of reading past the end.
  EXPECT_EQ(u.counters.untypedArgKinds.size() > N_MEMBER ? u.counters.untypedArgKinds[N_MEMBER] : 0, 1);
}

}  // namespace call_typing_test
}  // namespace vexa
