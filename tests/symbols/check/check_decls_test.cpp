// The checking pass's declaration sweeps and statement rules over small
// sources, in process: each case lists the diagnostics of the ids it is
// about, as "line:ID message", in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/source.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace check_decls_test {

// An exit looks outwards for a loop of its kind, so 'exit do' passes through an inner FOR. Labels
// belong to one procedure: top-level code and other procedures do not share theirs, but a GOTO may
// name a label further down or inside a nested block.
TEST(CheckDecls, ExitContinueAndLabels) {
  // The first id is for a missing enclosing construct, the second for too few of them, the third
  // for an unknown label. 'exit for, for' within a single FOR finds the first loop but not the
  // second, so it gives VXA0948 and not VXA0947.
  const std::vector<std::string> ids{"VXA0947", "VXA0948", "VXA0949"};
  const CheckCase cases[] = {
      {"exit for inside for each and exit do inside for inside do",
       "dim a(2) as integer\nfor each x as integer in a\n  exit for\nnext\ndo\n  for i as integer = 1 to 2\n    exit do\n  "
       "next\nloop\n",
       ids, ""},
      {"exit for outside any for", "dim i as integer\nexit for\n", ids, "2:VXA0947 'exit for' is not inside a FOR loop\n"},
      {"exit for, for inside one for", "for i as integer = 1 to 2\n  exit for, for\nnext\n", ids,
       "2:VXA0948 there is no outer FOR loop for 'exit for' to leave\n"},
      {"exit sub inside a function",
       "function f() as integer\n  exit sub\n  exit function\n  return 1\nend function\n", ids,
       "2:VXA0947 'exit sub' is not inside a SUB\n"},
      {"exit sub in top-level code", "exit sub\n", ids, "1:VXA0947 'exit sub' is not inside a SUB\n"},
      {"continue while outside a while", "do\n  continue while\nloop\n", ids,
       "2:VXA0947 'continue while' is not inside a WHILE loop\n"},
      {"goto a label of another procedure",
       "sub a()\nhere:\nend sub\nsub b()\n  goto here\nend sub\n", ids,
       "5:VXA0949 there is no label 'here' in this procedure\n"},
      {"goto a top-level label from a procedure", "top:\nsub b()\n  goto top\nend sub\n", ids,
       "3:VXA0949 there is no label 'top' in this procedure\n"},
      {"goto a later label in a nested block",
       "sub b()\n  goto later\n  if 1 then\nlater:\n  end if\nend sub\n", ids, ""},
      // A handler label is checked as a GOTO's is, instead of stopping the build later.
      {"on error goto a missing label", "on error goto handler\nprint 1\n", ids,
       "1:VXA0949 there is no label 'handler' in this procedure\n"},
      {"on local error goto a label of another procedure",
       "sub a()\nh:\nend sub\nsub b()\n  on local error goto h\nend sub\n", ids,
       "5:VXA0949 there is no label 'h' in this procedure\n"},
      {"on error goto a label below, and goto 0", "on error goto h\non error goto 0\nend\nh:\n", ids, ""},
  };
  RunCases(cases);
}

// A forward jump may not pass a definition that needs constructing and is still in scope at the
// label, nor enter a block whose header keeps a temporary. Integers, statics, backward jumps and
// definitions in a block that ends before the label expect no report.
TEST(CheckDecls, GotoOverConstruction) {
  const std::vector<std::string> ids{"VXA0880", "VXA0881"};
  // The rows with a temporary turn on the header's operands. FOR 1 to 3 keeps none, while 1 to n
  // step 2 keeps both its end and its step and gives two reports for one jump. SELECT on left(s,
  // 1) keeps the result; on the variable s it does not.
  const CheckCase cases[] = {
      {"over a string", "sub f()\n  goto done\n  dim s as string\ndone:\nend sub\n", ids,
       "2:VXA0880 the jump to 'done' crosses the definition of 's', which needs constructing\n"},
      {"over an integer", "sub f()\n  goto done\n  dim i as integer\ndone:\nend sub\n", ids, ""},
      // Names are given as written, in capitals or mixed case.
      {"over a string, names in mixed case", "sub f()\n  GOTO Done\n  DIM Greeting AS STRING\nDONE:\nend sub\n", ids,
       "2:VXA0880 the jump to 'Done' crosses the definition of 'Greeting', which needs constructing\n"},
      {"into a FOR declaring its variable, names in capitals",
       "type Big\n  s as string\n  declare operator for()\n  declare operator step()\n  declare operator next(byref e as Big) as integer\nend type\n"
       "sub f(byref e as Big)\n  GOTO INSIDE\n  FOR Item AS Big = e TO e\nINSIDE:\n  NEXT\nend sub\n",
       ids,
       "8:VXA0880 the jump to 'INSIDE' crosses the definition of 'Item', which needs constructing\n"
       "8:VXA0881 the jump to 'INSIDE' crosses the temporary holding the FOR's end value, which needs constructing\n"},

      {"over a static string", "sub f()\n  goto done\n  static s as string\ndone:\nend sub\n", ids, ""},
      {"backwards", "sub f()\nagain:\n  dim s as string\n  goto again\nend sub\n", ids, ""},
      {"over a declaration of a block that ends first",
       "sub f()\n  goto done\n  if 1 then\n    dim s as string\n  end if\ndone:\nend sub\n", ids, ""},
      {"into a SELECT on a string call",
       "sub f()\n  dim s as string\n  goto inside\n  select case left(s, 1)\n  case \"a\"\ninside:\n  end select\nend sub\n",
       ids, "3:VXA0881 the jump to 'inside' crosses the temporary holding the SELECT CASE subject, which needs constructing\n"},
      {"into a SELECT on a string variable",
       "sub f()\n  dim s as string\n  goto inside\n  select case s\n  case \"a\"\ninside:\n  end select\nend sub\n", ids,
       ""},
      {"into a FOR with a constant end", "sub f()\n  goto inside\n  for i as long = 1 to 3\ninside:\n  next\nend sub\n", ids,
       ""},
      {"into a FOR with a variable end and a step",
       "sub f(byval n as long)\n  goto inside\n  for i as long = 1 to n step 2\ninside:\n  next\nend sub\n", ids,
       "2:VXA0881 the jump to 'inside' crosses the temporary holding the FOR's end value, which needs constructing\n"
       "2:VXA0881 the jump to 'inside' crosses the temporary holding the FOR's step value, which needs constructing\n"},
      {"into a FOR EACH", "sub f()\n  dim a(2) as long\n  goto inside\n  for each x as long in a\ninside:\n  next\nend sub\n",
       ids,
       "3:VXA0881 the jump to 'inside' crosses the temporary holding the FOR EACH's place in its collection, which needs "
       "constructing\n"},
      {"into a WITH", "type P\n  x as long\nend type\nsub f(byref v as P)\n  goto inside\n  with v\ninside:\n    .x = 1\n  end with\nend sub\n",
       ids, "5:VXA0881 the jump to 'inside' crosses the temporary holding the WITH object, which needs constructing\n"},
      {"within one FOR EACH body", "sub f()\n  dim a(2) as long\n  for each x as long in a\n    goto inside\ninside:\n  next\nend sub\n",
       ids, ""},
  };
  RunCases(cases);
}

TEST(CheckDecls, ConstantCycles) {
  const std::vector<std::string> ids{"VXA0867"};
  const CheckCase cases[] = {
      {"a ring of three", "#module \"front\"\nconst A = B + 1\nconst B = C\nconst C = A\n", ids,
       "2:VXA0867 constant definitions form a cycle: A -> B -> C -> A\n"},
      {"a constant from itself", "#module \"front\"\nconst A = A\n", ids,
       "2:VXA0867 constant definitions form a cycle: A -> A\n"},
      {"two rings", "#module \"front\"\nconst A = B\nconst B = A\nconst C = D\nconst D = C\n", ids,
       "2:VXA0867 constant definitions form a cycle: A -> B -> A\n"
       "4:VXA0867 constant definitions form a cycle: C -> D -> C\n"},
      {"a chain without a ring", "#module \"front\"\nconst A = B\nconst B = 2\n", ids, ""},
  };
  RunCases(cases);
}

TEST(CheckDecls, ConstantCycleOfAHundredThousand) {
  // The search keeps its own stack: a long chain neither overflows nor
  // reports more than its one ring.
  std::string src = "#module \"front\"\n";
  // Large enough that a search recursing once per constant could exhaust the call stack.
  const int n = 100000;
  // Each constant names the next, and the remainder closes the ring: for i = 99999, (i + 1) % n is
  // 0, so the last constant refers to C0.
  for (int i = 0; i < n; ++i) src += "const C" + std::to_string(i) + " = C" + std::to_string((i + 1) % n) + "\n";
  FrontUnit f(src);
  f.Type();
  const std::string got = f.MessagesOf({"VXA0867"});
  // rfind from position 0 tests whether the text starts this way. The message may name a great
  // many constants, so a failure prints just its first 200 characters.
  EXPECT_EQ(got.rfind("VXA0867 constant definitions form a cycle: C0 -> C1 -> C2 -> ", 0), 0u) << got.substr(0, 200);
  // Each message ends in a newline, so one newline means one report and not one for each constant
  // of the ring.
  EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 1);
}

// The callee must be a SUB, and its parameters must be of kinds that can be carried to another
// thread. A record with a string field is refused byval and accepted byref, because by reference
// the record itself is not copied. A fixed zstring buffer lies within the record and passes.
TEST(CheckDecls, ThreadCalls) {
  const std::vector<std::string> ids{"VXA0749", "VXA0750", "VXA0797"};
  // A procedure is named without its namespace, so geo.f is reported as 'f'. A method called
  // through an object is reported as 'this member call'. The byval boolean gets VXA0797 instead of
  // VXA0750: the program is told that the sub will not run and the handle is 0.
  const CheckCase cases[] = {
      {"a plain sub runs", "sub s(byval n as integer)\nend sub\ndim t as any ptr = threadcall s(1)\n", ids, ""},
      {"a function", "function f(byval n as integer) as integer\n  return n\nend function\n"
                     "dim t as any ptr = threadcall f(1)\n",
       ids, "4:VXA0749 'threadcall' runs a SUB; 'f' is not one\n"},
      {"a pascal sub", "sub s pascal(byval n as integer)\nend sub\ndim t as any ptr = threadcall s(1)\n", ids,
       "3:VXA0750 'threadcall' cannot run 's': the PASCAL calling convention is not supported\n"},
      {"a record with a string field by value",
       "type R\n  s as string\nend type\nsub s(byval r as R)\nend sub\ndim x as R\ndim t as any ptr = threadcall s(x)\n", ids,
       "7:VXA0750 'threadcall' cannot run 's': a string field cannot be passed byval to a thread\n"},
      {"the same record by reference",
       "type R\n  s as string\nend type\nsub s(byref r as R)\nend sub\ndim x as R\ndim t as any ptr = threadcall s(x)\n", ids,
       ""},
      {"an array field", "type R\n  a(3) as integer\nend type\nsub s(byval r as R)\nend sub\ndim x as R\n"
                         "dim t as any ptr = threadcall s(x)\n",
       ids, "7:VXA0750 'threadcall' cannot run 's': an array field cannot be passed to a thread\n"},
      {"a zstring buffer field", "type R\n  z as zstring * 20\nend type\nsub s(byval r as R)\nend sub\ndim x as R\n"
                                 "dim t as any ptr = threadcall s(x)\n",
       ids, ""},
      {"a sub named through its namespace",
       "namespace geo\n  sub s(byval n as integer)\n  end sub\nend namespace\ndim t as any ptr = threadcall geo.s(1)\n", ids,
       ""},
      {"a function named through its namespace",
       "namespace geo\n  function f() as integer\n    return 1\n  end function\nend namespace\n"
       "dim t as any ptr = threadcall geo.f()\n",
       ids, "6:VXA0749 'threadcall' runs a SUB; 'f' is not one\n"},
      {"a method called through an object",
       "type T\n  n as integer\n  declare sub m()\nend type\nsub T.m()\nend sub\ndim x as T\n"
       "dim t as any ptr = threadcall x.m()\n",
       ids, "8:VXA0749 'threadcall' runs a SUB; 'this member call' is not one\n"},
      {"a by-value boolean the runtime cannot copy",
       "sub s(byval b as boolean)\nend sub\ndim t as any ptr = threadcall s(true)\n", ids,
       "3:VXA0797 'threadcall' is not supported: 's' will not run, and the thread handle is 0\n"},
  };
  RunCases(cases);
}

// A false assertion gives one report on its own line, and a true one gives none. A condition that
// divides by zero has no value, so it counts as neither and expects no report.
TEST(CheckDecls, TypeAssertions) {
  const std::vector<std::string> ids{"VXA0604"};
  const CheckCase cases[] = {
      {"size of long is 4", "#assert sizeof(long) = 4\n", ids, ""},
      {"size of long is 8", "#assert sizeof(long) = 8\n", ids, "1:VXA0604 #assert condition failed\n"},
      {"typeof of one type", "type T\n  x as integer\nend type\ndim a as T\ndim b as T\n#assert typeof(a) = typeof(b)\n",
       ids, ""},
      {"typeof of two types",
       "type T\n  x as integer\nend type\ntype U\n  y as integer\nend type\ndim a as T\ndim b as U\n"
       "#assert typeof(a) = typeof(b)\n#assert typeof(a) <> typeof(b)\n",
       ids, "9:VXA0604 #assert condition failed\n"},
      {"a type's size", "type T\n  x as long\n  y as long\nend type\n#assert sizeof(T) = 8\n#assert len(T) = 9\n", ids,
       "6:VXA0604 #assert condition failed\n"},
      {"/ divides in floating point", "#assert sizeof(long) / 8 = 0.5\n#assert sizeof(long) \\ 8 = 0\n", ids, ""},
      {"/ is no integer division", "#assert sizeof(long) / 8 = 0\n", ids, "1:VXA0604 #assert condition failed\n"},
      {"/ of constants without a type query", "#assert 7 / 2 = 3\n#assert 7 / 2 = 3.5\n", ids,
       "1:VXA0604 #assert condition failed\n"},
      {"a division by zero is not evaluated", "#assert sizeof(long) \\ 0 = 1\n", ids, ""},
  };
  RunCases(cases);
}

TEST(CheckDecls, DeclarationSweeps) {
  // No row expects VXA0751, VXA0752 or VXA0643. Listing them makes each row also state that none
  // of these comes along with the report it wants.
  const std::vector<std::string> ids{"VXA0748", "VXA0751", "VXA0752", "VXA0933", "VXA0760", "VXA0765", "VXA0771",
                                     "VXA0643", "VXA0888"};
  // In the pointer row the second and third lines both write nine levels, yet only the first of
  // them is reported. In the last row a(2) is an address known when compiling, whereas a(i)
  // depends on a variable, and a shared reference cannot be bound to that.
  const CheckCase cases[] = {
      {"a constant of a TYPE", "type T\n  x as integer\nend type\nconst c as T = 1\n", ids,
       "4:VXA0748 a constant cannot have the type of 'c'\n"},
      {"dereferencing any ptr", "dim p as any ptr\ndim i as integer = *p\n", ids,
       "2:VXA0933 an 'any ptr' points at nothing with a type; cast it to a typed pointer before dereferencing it\n"},
      {"eight levels of ptr pass, nine do not",
       "dim a as integer ptr ptr ptr ptr ptr ptr ptr ptr\ndim b as integer ptr ptr ptr ptr ptr ptr ptr ptr ptr\n"
       "dim c as integer ptr ptr ptr ptr ptr ptr ptr ptr ptr\n",
       ids, "2:VXA0760 too many levels of pointer indirection (the limit is 8)\n"},
      {"any mixed with bounds", "dim a(any, 1 to 3) as integer\ndim b(any, any) as integer\n", ids,
       "1:VXA0765 'a' mixes 'any' with written bounds; use one or the other\n"},
      {"a string declared = any", "dim s as string = any\n", ids,
       "1:VXA0771 's' is a var-len string, which cannot be declared '= any'\n"},
      {"a shared reference to an element picked at run time",
       "dim a(5) as integer\ndim i as integer\ndim shared byref r as integer = a(i)\ndim shared byref q as integer = a(2)\n",
       ids,
       "3:VXA0888 'r' is a shared or static reference: it must be bound to a variable, or to a constant element of a fixed "
       "array\n"},
  };
  RunCases(cases);
}

// A definition such as dim T.v is checked against the type of the member it names. When two
// namespaces each have a T, the bare qualifier finds neither member, and no conversion is checked.
TEST(CheckDecls, QualifiedItemsAndRedimFields) {
  const std::vector<std::string> ids{"VXA0738", "VXA0766"};
  const CheckCase cases[] = {
      {"a static member defined from a value of another type",
       "type U\n  x as integer\nend type\ntype T\n  n as integer\n  static v as integer\nend type\n"
       "dim shared u as U\ndim T.v as integer = u\n",
       ids, "9:VXA0738 no conversion between these two types\n"},
      {"a static member defined from a value it takes",
       "type T\n  n as integer\n  static v as integer\nend type\ndim T.v as integer = 3\n", ids, ""},
      {"a qualifier that two types bear finds no member",
       "type U\n  x as integer\nend type\nnamespace A\n  type T\n    n as integer\n    static v as integer\n  end type\n"
       "end namespace\nnamespace B\n  type T\n    n as integer\n    static v as integer\n  end type\nend namespace\n"
       "dim shared u as U\ndim T.v as integer = u\n",
       ids, ""},
      {"REDIM lines in a type, each told once",
       "type T\n  n as integer\n  redim shared a() as integer\n"
       "  redim shared b(1 to 2) as integer, c as integer, d() as integer\n  redim e()\nend type\n",
       ids,
       "5:VXA0766 a type's array field is declared with 'dim', not 'redim'\n"
       "3:VXA0766 a type's array field is declared with 'dim', not 'redim'\n"
       "4:VXA0766 a type's array field is declared with 'dim', not 'redim'\n"},
      {"a REDIM line whose items all have bounds",
       "type T\n  n as integer\n  redim shared b(1 to 2) as integer\nend type\n", ids, ""},
  };
  RunCases(cases);
}

// The value stored into a variable must fit one of its type's constructors, wherever the variable
// is declared: DIM, EXTERN, an array element in braces or a static member. C takes only a string,
// so "a" passes and 5 does not.
TEST(CheckDecls, VariableInitializerStores) {
  const std::vector<std::string> ids{"VXA0738"};
  const std::string textType =
      "type C\n  v as integer\n  declare constructor(byval s as string)\nend type\n"
      "constructor C(byval s as string)\nend constructor\n";
  struct Tail {
    const char* name;
    const char* source;    // after the six lines of the TYPE
    const char* expected;  // "line:ID message" lines
  };
  // In {"a", 5} the first element converts and the second does not, which gives one report for the
  // array. The byref row binds to 5, which breaks a rule with another id, so nothing is expected
  // under this one.
  const Tail tails[] = {
      {"a scalar no constructor takes", "dim x as C = 5\n", "7:VXA0738 no conversion between these two types\n"},
      {"a scalar a constructor takes", "dim x as C = \"a\"\n", ""},
      {"an EXTERN variable's scalar", "extern e as C = 7\n", "7:VXA0738 no conversion between these two types\n"},
      {"brace elements of an EXTERN array", "extern ea(0 to 1) as C = {\"a\", 5}\n",
       "7:VXA0738 no conversion between these two types\n"},
      {"a byref variable is left to the byref rules", "dim x as C = \"a\"\ndim byref r as C = 5\n", ""},
      {"a static member defined by a qualified item",
       "type T\n  n as integer\n  static v as C\nend type\ndim T.v as C = 5\n",
       "11:VXA0738 no conversion between these two types\n"},
  };
  for (const Tail& t : tails) {
    FrontUnit f(textType + t.source);
    f.Type();
    EXPECT_EQ(CheckedDiags(f, ids), t.expected) << t.name << "\n" << f.Messages();
  }
}

// A list that fails for two reasons may be told both. A TYPE extending OBJECT is not filled field
// by field at all, and the field inside it that needs constructing or has a default is reported
// besides.
TEST(CheckDecls, ValueListsOfTypesWithoutConstructor) {
  const std::vector<std::string> ids{"VXA0757", "VXA0758", "VXA0912", "VXA0965", "VXA0985"};
  // In the third row the nested OBJECT type and the field d are both reasons for VXA0965 on H, and
  // it is expected once. In the fourth the reasons have different ids, so both appear: one names
  // the type 'H', the other the variable 'x'.
  const CheckCase cases[] = {
      {"an OBJECT type with a field that needs constructing",
       "type D\n  v as integer\n  declare constructor()\nend type\nconstructor D()\nend constructor\n"
       "type T extends object\n  a as integer\n  d as D\nend type\ndim x as T = (1, 2)\n",
       ids,
       "11:VXA0912 no constructor of 'T' takes these values: a type that extends OBJECT is not filled field by field\n"
       "11:VXA0965 'x' has a field with a constructor, which an initializer list cannot fill\n"},
      {"an OBJECT type with a field default",
       "type T extends object\n  a as integer = 1\n  b as integer\nend type\ndim x as T = (1, 2)\n", ids,
       "5:VXA0912 no constructor of 'T' takes these values: a type that extends OBJECT is not filled field by field\n"
       "5:VXA0985 'x' has a field with a default value, which an initializer list cannot fill\n"},
      {"a field of an OBJECT type and a field that needs constructing, told once",
       "type D\n  v as integer\n  declare constructor()\nend type\nconstructor D()\nend constructor\n"
       "type O extends object\n  a as integer\nend type\ntype H\n  o as O\n  d as D\nend type\n"
       "dim x as H = ((1), 2)\n",
       ids, "14:VXA0965 'H' has a field with a constructor, which an initializer list cannot fill\n"},
      {"a field of an OBJECT type and a field default",
       "type O extends object\n  a as integer\nend type\ntype H\n  o as O\n  n as integer = 4\nend type\n"
       "dim x as H = ((1), 2)\n",
       ids,
       "8:VXA0965 'H' has a field with a constructor, which an initializer list cannot fill\n"
       "8:VXA0985 'x' has a field with a default value, which an initializer list cannot fill\n"},
      {"a value of the variable's own TYPE in parentheses, for static storage with a bitfield",
       "type B\n  x : 3 as integer\n  y as integer\nend type\ndim shared b as B\ndim shared c as B = (b)\n", ids,
       "6:VXA0758 'c' has static storage and holds a bitfield, which its initializer cannot fill\n"},
  };
  RunCases(cases);
}

// A REDIM that itself declares the array gives one report, not one as a declaration and one as a
// resize. After an earlier DIM both lines are reported. For an EXTERN array the report comes at
// the REDIM alone.
TEST(CheckDecls, RedimOfConstElements) {
  // VXA0751 is expected in no row; it is listed so that a second diagnostic about the same array
  // would make a row fail.
  const std::vector<std::string> ids{"VXA0692", "VXA0751"};
  const CheckCase cases[] = {
      {"a REDIM that declares its array, told once", "redim as const integer q(1 to 3)\n", ids,
       "1:VXA0692 the array 'q' cannot have a const element type\n"},
      {"a REDIM of an array declared before",
       "dim a() as const integer\nredim a(1 to 3)\n", ids,
       "1:VXA0692 the array 'a' cannot have a const element type\n"
       "2:VXA0692 the array 'a' cannot have a const element type\n"},
      {"a REDIM of an EXTERN array", "extern e() as const integer\nredim e(1 to 3)\n", ids,
       "2:VXA0692 the array 'e' cannot have a const element type\n"},
  };
  RunCases(cases);
}

// A byref variable needs something with an address: a variable, an element or a call whose result
// is itself byref. Literals, sums, @x and a by-value call have none, and parentheses around a sum
// do not change that.
TEST(CheckDecls, ByrefInitializers) {
  const std::vector<std::string> ids{"VXA0643", "VXA0644", "VXA0888"};
  const char* decls =
      "dim shared x as integer\ndim shared a(3) as integer\nfunction byv() as integer\n  return 1\nend function\n"
      "function byr() byref as integer\n  return x\nend function\n";
  struct Line {
    const char* declaration;
    const char* expected;  // without the line number, "" when accepted
  };
  // cast(integer, x) appears twice on purpose. A local reference may be bound to it, while a
  // shared one is held to the stricter rule of a variable or a constant element and gets VXA0888.
  const Line lines[] = {
      {"dim byref r as integer = x + 1", "VXA0643 'r' is byref, so its initializer needs an address"},
      {"dim byref r as integer = (x + 1)", "VXA0643 'r' is byref, so its initializer needs an address"},
      {"dim byref r as integer = 5", "VXA0643 'r' is byref, so its initializer needs an address"},
      {"dim byref r as double = 1.5", "VXA0643 'r' is byref, so its initializer needs an address"},
      {"dim byref r as any ptr = @x", "VXA0643 'r' is byref, so its initializer needs an address"},
      {"dim byref r as integer = byv()", "VXA0643 'r' is byref, so its initializer needs an address"},
      {"dim shared byref r as integer = x * 2", "VXA0643 'r' is byref, so its initializer needs an address"},
      {"dim shared byref r as integer = cast(integer, x)",
       "VXA0888 'r' is a shared or static reference: it must be bound to a variable, or to a constant element of a "
       "fixed array"},
      {"dim byref r as integer", "VXA0644 'r' is byref and must be bound where it is declared"},
      {"dim byref r as integer = byr()", ""},
      {"dim byref r as integer = x", ""},
      {"dim byref r as integer = a(2)", ""},
      {"dim byref r as integer = cast(integer, x)", ""},
  };
  for (const Line& l : lines) {
    FrontUnit f(std::string(decls) + l.declaration + "\n");
    f.Type();
    // Builds the full expected line from the bare message, or leaves it empty for an accepted
    // declaration, since a prefix alone would match nothing.
    const std::string want = *l.expected ? std::string("9:") + l.expected + "\n" : "";
    EXPECT_EQ(CheckedDiags(f, ids), want) << l.declaration << "\n" << f.Messages();
  }
}

// The target and its value must both be strings or both not. The test is on the type of the whole
// expression: 1 & 2 joins two numbers into a string, parentheses change nothing, and p[0] of a
// zstring pointer is one character, which an integer takes.
TEST(CheckDecls, InitializersAgreeingAboutStrings) {
  const std::vector<std::string> ids{"VXA0653"};
  // The typeof row needs the type of a method call's result while it declares q; b.f() gives an
  // integer, so "x" disagrees. A record with a cast to string is left out of this rule, because
  // its conversion decides.
  const CheckCase cases[] = {
      {"a concatenation into an integer", "dim ve as integer = 1 & 2\n", ids,
       "1:VXA0653 've' and its initializer disagree about being a string\n"},
      {"a number into a string", "dim s as string = 5\n", ids,
       "1:VXA0653 's' and its initializer disagree about being a string\n"},
      {"a string in parentheses into a constant", "dim s as string\nconst c as integer = ((s))\n", ids,
       "2:VXA0653 'c' and its initializer disagree about being a string\n"},
      {"a type written as the type of a method's result",
       "type Box\n  n as integer\n  declare function f() as integer\nend type\n"
       "function Box.f() as integer\n  return 1\nend function\ndim b as Box\ndim q as typeof(b.f()) = \"x\"\n", ids,
       "9:VXA0653 'q' and its initializer disagree about being a string\n"},
      {"one character read through a zstring pointer", "dim p as zstring ptr\ndim c as integer = p[0]\n", ids, ""},
      {"two string kinds", "dim w as wstring * 8\ndim s as string = w\n", ids, ""},
      {"a record is left to its conversions",
       "type Num\n  x as integer\n  declare operator cast() as string\nend type\ndim nm as Num\ndim s as string = nm\n", ids,
       ""},
  };
  RunCases(cases);
}

// A byref function has to set its result somewhere, and a SUB must not return a value.
TEST(CheckDecls, ProcedureResults) {
  const std::vector<std::string> ids{"VXA0710", "VXA0952", "VXA0676"};
  // The first row has a second function that does return, so only f may be reported. A SUB with
  // two wrong RETURN lines is told once, at the first, and a RETURN without a value is accepted.
  // The search goes into IF, WHILE and SCOPE blocks and into member procedures.
  const CheckCase cases[] = {
      {"a byref function that never sets its result",
       "dim shared g as integer\nfunction f() byref as integer\nend function\n"
       "function h() byref as integer\n  return g\nend function\n",
       ids, "2:VXA0710 the byref function 'f' never sets its result\n"},
      {"a sub returning a value", "sub s()\n  return\n  return 1\n  return 2\nend sub\n", ids,
       "3:VXA0952 this procedure has no result, so its 'return' takes no value\n"},
      {"a sub returning a value from nested blocks, beside a function that returns one",
       "function f() as integer\n  return 1\nend function\nsub s()\n  if 1 then\n    while 1\n      return 2\n    wend\n"
       "  end if\nend sub\n",
       ids, "7:VXA0952 this procedure has no result, so its 'return' takes no value\n"},
      {"a member sub returning a value", "type T\n  declare sub m()\nend type\nsub T.m()\n  scope\n    return 3\n  end scope\nend sub\n",
       ids, "6:VXA0952 this procedure has no result, so its 'return' takes no value\n"},
      {"only functions return values", "function f() as integer\n  return 1\nend function\nsub s()\n  return\nend sub\n", ids, ""},
  };
  RunCases(cases);
}

// REDIM needs an array, and a var-len one. A scalar is told that it is no array, a fixed array
// that it cannot change its size, and an array that has two dimensions cannot be given three.
TEST(CheckDecls, ArraysAndBitfields) {
  const std::vector<std::string> ids{"VXA0685", "VXA0695", "VXA0723", "VXA0658"};
  // The length in 'string * 4' is not an array bound, so redimensioning such a text gives VXA0695,
  // while a fixed array of texts gives VXA0723. For the bitfields, a ubyte has 8 bits: a width of
  // 8 fits exactly and 9 is refused.
  const CheckCase cases[] = {
      {"a bitfield wider than its type", "type T\n  a : 9 as ubyte\n  b : 8 as ubyte\nend type\n", ids,
       "2:VXA0685 the bitfield 'a' is wider than its type\n"},
      {"redim of a scalar", "dim i as integer\nredim i(5)\n", ids,
       "2:VXA0695 'i' is not an array and cannot be redimensioned\n"},
      {"redim of a fixed array", "dim a(5) as integer\nredim a(7)\n", ids,
       "2:VXA0723 only a var-len array can be redimensioned\n"},
      {"redim of fixed arrays of texts, dynamic ustrings among them",
       "dim u(2) as ustring\nredim preserve u(4)\ndim z(2) as zstring * 4\nredim z(3)\n", ids,
       "2:VXA0723 only a var-len array can be redimensioned\n4:VXA0723 only a var-len array can be redimensioned\n"},
      {"redim of fixed-length texts, which are no arrays",
       "dim f as string * 4\nredim f(2)\ndim w as ustring * 4\nredim preserve w(3)\n"
       "type R\n  t as zstring * 8\nend type\ndim r as R\nredim r.t(2)\n",
       ids,
       "2:VXA0695 'f' is not an array and cannot be redimensioned\n"
       "4:VXA0695 'w' is not an array and cannot be redimensioned\n"
       "9:VXA0695 't' is not an array and cannot be redimensioned\n"},
      {"redim of dynamic arrays of texts", "dim a() as string * 4\nredim a(3)\ndim u() as ustring\nredim u(3)\n",
       ids, ""},
      {"redim with another rank", "redim a(2, 2) as integer\nredim a(1, 2, 3)\n", ids,
       "2:VXA0658 'a' is indexed with the wrong number of subscripts\n"},
  };
  RunCases(cases);
}

// Three rules about where a thing may live: no fixed-length string as a parameter, no static
// member in a TYPE declared inside a procedure, and no local variable in the initialiser of a
// shared one.
TEST(CheckDecls, StorageRules) {
  const std::vector<std::string> ids{"VXA0636", "VXA0638", "VXA0668", "VXA0725"};
  // The shared initialiser a + b refers to two variables that are not shared. It is reported for
  // each of them, so the same line appears twice with different names.
  const CheckCase cases[] = {
      {"a fixed-length string parameter", "sub s(byref z as zstring * 10)\nend sub\n", ids,
       "1:VXA0636 parameter 'z' cannot be a fixed-length string\n"},
      {"a static member of a type inside a sub",
       "sub s()\n  type T\n    static n as integer\n  end type\nend sub\n", ids,
       "3:VXA0638 static member 'n' is only allowed in a top-level type\n"},
      {"a shared variable from a local one",
       "dim a as integer = 1\ndim b as integer = 2\ndim shared c as integer = a + b\n", ids,
       "3:VXA0668 a shared initialiser cannot reference 'a', which is not shared\n"
       "3:VXA0668 a shared initialiser cannot reference 'b', which is not shared\n"},
  };
  RunCases(cases);
}

// A lone expression is read as the left side of an assignment without its '='. A literal could not
// be assigned to anyway and gets that message; a variable gets the one that expects '='.
TEST(CheckDecls, StatementForms) {
  const std::vector<std::string> ids{"VXA0874", "VXA0652", "VXA0875"};
  const CheckCase cases[] = {
      {"a string literal alone", "\"abc\"\n", ids, "1:VXA0652 a literal cannot be assigned to\n"},
      {"a variable alone", "dim x as integer\nx\n", ids, "2:VXA0874 a value alone is not a statement; expected '='\n"},
  };
  RunCases(cases);
}

// What is derived must rest on what the fields can do: equal needs '=' on each field, order needs
// the four comparisons, and both order and hash need equal beside them. The reports stand at the
// DERIVE line and not at the field.
TEST(CheckDecls, DeriveClauses) {
  const std::vector<std::string> ids{"VXA1261", "VXA1263", "VXA1264", "VXA1267", "VXA1268", "VXA1269", "VXA0992"};
  // The boolean field passes 'equal' and fails 'order', so one report is expected though both are
  // asked for. A field of TYPE U is accepted once U itself derives equal. With two bitfields the
  // report names the first, a.
  const CheckCase cases[] = {
      {"order without equal", "type T\n  derive order\n  x as integer\nend type\n", ids,
       "2:VXA1268 'derive order' on 'T' needs 'derive equal' too: a field decides only where its '=' is false\n"},
      {"hash without equal", "type T\n  derive hash\n  x as integer\nend type\n", ids,
       "2:VXA1264 'derive hash' on 'T' needs 'derive equal' too: a hash must cover exactly the fields '=' compares\n"},
      {"a boolean field cannot be ordered", "type T\n  derive equal, order\n  b as boolean\nend type\n", ids,
       "2:VXA1267 'derive order' on 'T' needs '<', '>', '<=' and '>=' on every field, and field 'b' is 'boolean', "
       "which has none\n"},
      {"a field of a type without '='",
       "type U\n  x as integer\nend type\ntype T\n  derive equal\n  u as U\nend type\n", ids,
       "5:VXA1261 'derive equal' on 'T' needs '=' on every field, and field 'u' is 'U', which has none\n"},
      {"a field of a type with derive equal",
       "type U\n  derive equal\n  x as integer\nend type\ntype T\n  derive equal\n  u as U\nend type\n", ids, ""},
      {"fields alone over two bitfields", "type T\n  derive fields\n  a : 1 as integer\n  b : 2 as integer\nend type\n",
       ids, "2:VXA0992 not implemented in this build: derive over the bitfield 'a'\n"},
  };
  RunCases(cases);
}

// Fwd stands for Fwd_, which nothing declares, so its size is unknown. Pointers, byref parameters
// and byref results need just an address and pass; a variable or a byval parameter needs the size
// and is refused, even in a DECLARE without a body.
TEST(CheckDecls, IncompleteTypes) {
  const std::vector<std::string> ids{"VXA0810"};
  // The message names the missing type Fwd_ and not the alias Fwd, and gives it in lower case.
  const CheckCase cases[] = {
      {"pointers and references of a forward type pass",
       "type Fwd as Fwd_\ndim p as Fwd ptr\ndeclare sub s(byref f as Fwd)\ndeclare function g() byref as Fwd\n", ids, ""},
      {"a variable of a forward type", "type Fwd as Fwd_\ndim v as Fwd\n", ids,
       "2:VXA0810 'fwd_' is an incomplete type: nothing declares it, so only a pointer to it may be used here\n"},
      {"a byval parameter of a declaration", "type Fwd as Fwd_\ndeclare sub s(byval f as Fwd)\n", ids,
       "2:VXA0810 'fwd_' is an incomplete type: nothing declares it, so only a pointer to it may be used here\n"},
  };
  RunCases(cases);
}

// Some statements build an object without arguments, and a TYPE whose one constructor takes an
// argument cannot supply that.
TEST(CheckDecls, DefaultConstructorsAndDefinitions) {
  const std::vector<std::string> ids{"VXA0737", "VXA0733", "VXA0732", "VXA0736"};
  const CheckCase cases[] = {
      {"erase over a TYPE whose constructor needs an argument",
       "type T\n  x as integer\n  declare constructor(byval n as integer)\nend type\n"
       "constructor T(byval n as integer)\n  x = n\nend constructor\ndim a(3) as T = any\nerase a\n",
       ids, "9:VXA0737 'erase' over this array needs a default constructor\n"},
      {"a function returning any", "function f() as any\nend function\n", ids,
       "1:VXA0732 'f' returns 'any', which is not a value\n"},
      {"a result that must be default-constructed",
       "type T\n  x as integer\n  declare constructor(byval n as integer)\nend type\n"
       "constructor T(byval n as integer)\n  x = n\nend constructor\n"
       "function f() as T\n  function = T(1)\nend function\nfunction g() as T\n  return T(2)\nend function\n",
       ids, "8:VXA0736 the result type of 'f' has no default constructor\n"},
  };
  RunCases(cases);
}

// A cast between a pointer and a number must not lose part of the address. A long has 4 bytes and
// a short fewer, so both are refused, as is a double. An integer is pointer-sized here and goes
// both ways, as the last row shows.
TEST(CheckDecls, PointerCasts) {
  const std::vector<std::string> ids{"VXA0804", "VXA0805"};
  // The message names the word that was written, 'cast' or 'cptr', and the kind of the offending
  // operand, so both spellings have a row.
  const CheckCase cases[] = {
      {"a long to a pointer", "dim l as long\ndim p as integer ptr = cast(integer ptr, l)\n", ids,
       "2:VXA0804 'cast' to a pointer needs a pointer or a pointer-sized integer, and this is a narrower integer\n"},
      {"a double to a pointer", "dim d as double\ndim p as byte ptr = cptr(byte ptr, d)\n", ids,
       "2:VXA0804 'cptr' to a pointer needs a pointer or a pointer-sized integer, and this is a floating-point value\n"},
      {"a pointer to a short", "dim p as any ptr\ndim s as short = cast(short, p)\n", ids,
       "2:VXA0805 'cast' of a pointer needs a pointer or a pointer-sized integer type, and this names a narrower "
       "integer\n"},
      {"what converts", "dim p as any ptr\ndim i as integer = cast(integer, p)\ndim q as byte ptr = cast(byte ptr, p)\n"
                        "dim r as byte ptr = cast(byte ptr, i)\n",
       ids, ""},
  };
  RunCases(cases);
}

// Operators and statements that constrain the kinds of their operands. No row expects VXA0799, so
// its presence in the list states that it does not come along.
TEST(CheckDecls, OperandRules) {
  const std::vector<std::string> ids{"VXA0742", "VXA0759", "VXA0798", "VXA0799", "VXA0800", "VXA0755"};
  // SWAP stores into both operands, so a conversion one way is not enough: a record with a cast to
  // string still cannot be swapped with a string, in either order. Two numbers of different types
  // may be swapped, as may two texts of the same width; a pointer and an integer may not.
  const CheckCase cases[] = {
      {"on a string goto", "dim s as string\non s goto a1, a2\na1:\na2:\n", ids,
       "2:VXA0742 'on ... goto' needs a numeric selector, not a string\n"},
      {"on an integer goto", "dim n as integer\non n goto a1, a2\na1:\na2:\n", ids, ""},
      {"swap of an integer and a double", "dim i as integer\ndim d as double\nswap i, d\n", ids, ""},
      {"swap of a string and a ustring", "dim s as string\ndim u as ustring\nswap s, u\n", ids,
       "3:VXA0759 'swap' needs two operands of the same kind\n"},
      {"swap of a pointer and an integer", "dim p as integer ptr\ndim i as integer\nswap p, i\n", ids,
       "3:VXA0759 'swap' needs two operands of the same kind\n"},
      {"swap of a wide and a narrow text, either way round",
       "dim w as wstring * 4\ndim s as string\ndim z as zstring * 4\nswap w, s\nswap z, w\n", ids,
       "4:VXA0759 'swap' needs two operands of the same kind\n5:VXA0759 'swap' needs two operands of the same kind\n"},
      {"swap of two wide texts, and of two narrow ones",
       "dim w as wstring * 4\ndim v as wstring * 8\ndim s as string\ndim z as zstring * 4\nswap w, v\nswap s, z\n",
       ids, ""},
      {"swap of a record with a cast operator and a string",
       "type Rec\n  n as integer\n  declare operator cast() as string\nend type\noperator Rec.cast() as string\n"
       "  return str(n)\nend operator\ndim rv as Rec\ndim s as string\nswap rv, s\nswap s, rv\n",
       ids,
       "10:VXA0759 'swap' needs two operands of the same kind\n"
       "11:VXA0759 'swap' needs two operands of the same kind\n"},
      {"swap of two record types, one with a cast operator",
       "type Rec\n  n as integer\n  declare operator cast() as string\nend type\noperator Rec.cast() as string\n"
       "  return str(n)\nend operator\ntype Other\n  m as integer\nend type\ndim rv as Rec\ndim q as Other\n"
       "swap rv, q\n",
       ids, "13:VXA0759 'swap' needs two operands of the same kind\n"},
      {"is within one hierarchy",
       "type Animal extends object\n  x as integer\nend type\ntype Dog extends Animal\n  y as integer\nend type\n"
       "type Rock extends object\n  z as integer\nend type\ndim a as Animal\ndim n as integer\n"
       "print a is Dog\nprint a is Rock\nprint n is Dog\n",
       ids,
       "13:VXA0798 'is Rock' needs a type derived from 'Animal', and 'Rock' is not one\n"
       "14:VXA0800 'is' needs an object and a type that extends 'object', not 'integer'\n"},
      {"a byref parameter with a default of type any", "sub s(byref p as any = 0)\nend sub\nsub t(byref q as integer = 0)\nend sub\n",
       ids, "1:VXA0755 'p' is byref with a default, which needs a complete type\n"},
  };
  RunCases(cases);
}

// A virtual method needs a type that extends 'object'. A derived type also needs a default
// constructor of its base that it can reach, even when it declares no constructor itself.
TEST(CheckDecls, VirtualAndInheritedSpecialMembers) {
  const std::vector<std::string> ids{"VXA0645", "VXA0647", "VXA0662", "VXA0663"};
  const CheckCase cases[] = {
      {"a virtual method of a type without object",
       "type T\n  x as integer\n  declare virtual sub m()\nend type\nsub T.m()\nend sub\n", ids,
       "3:VXA0645 'm' is virtual, but its type does not extend 'object'\n"},
      {"a virtual method of an object type",
       "type T extends object\n  x as integer\n  declare virtual sub m()\nend type\nsub T.m()\nend sub\n", ids, ""},
      {"a private default constructor of the base",
       "type B\n  private:\n  declare constructor()\n  public:\n  x as integer\nend type\nconstructor B()\nend constructor\n"
       "type D extends B\n  y as integer\nend type\n",
       ids, "9:VXA0662 'D' cannot reach its base type's private default constructor\n"},
  };
  RunCases(cases);
}

// Places that take one plain value: PRINT and STR need a printable form, conditions a number or a
// pointer, TAB and SPC a number. A TYPE qualifies through a cast operator to what is needed.
TEST(CheckDecls, PrintableValuesAndConditions) {
  const std::vector<std::string> ids{"VXA0871", "VXA0928", "VXA0964", "VXA0966"};
  // In 'print 1; t' the items are judged one by one, so the 1 passes and t is reported. A tuple as
  // a condition gives VXA0966, but as a SELECT subject VXA0964. TAB is checked in PRINT USING as
  // well as in a plain PRINT.
  const CheckCase cases[] = {
      {"print of a TYPE without a string cast", "type T\n  x as integer\nend type\ndim t as T\nprint 1; t\n", ids,
       "5:VXA0871 a 'T' has no printable form; 'print' cannot take it\n"},
      {"str of a TYPE without a string cast", "type T\n  x as integer\nend type\ndim t as T\ndim s as string = str(t)\n", ids,
       "5:VXA0871 a 'T' has no printable form; 'str' cannot take it\n"},
      {"a TYPE with a string cast prints",
       "type T\n  x as integer\n  declare operator cast() as string\nend type\noperator T.cast() as string\n  return \"t\"\n"
       "end operator\ndim t as T\nprint t\n",
       ids, ""},
      {"an IF on a string", "dim s as string\nif s then print 1\n", ids,
       "2:VXA0966 a condition needs a number or a pointer, and this is a 'string'\n"},
      {"a WHILE on a TYPE", "type T\n  x as integer\nend type\ndim t as T\nwhile t\nwend\n", ids,
       "5:VXA0966 a condition needs a number or a pointer, and this is a 'T'\n"},
      {"an IF, a DO and a SELECT on a tuple",
       "dim t as (integer, string)\nif t then print 1\ndo\nloop until t\nselect case t\ncase 1\nend select\n", ids,
       "2:VXA0966 a condition needs a number or a pointer, and this is a '(integer, string)'\n"
       "4:VXA0966 a condition needs a number or a pointer, and this is a '(integer, string)'\n"
       "5:VXA0964 'select case' cannot take a '(integer, string)'; select on a field or a conversion of it\n"},
      {"tab and spc of a text, a TYPE and a tuple",
       "type T\n  x as integer\nend type\ndim t as T\ndim u as (integer, integer)\nprint tab(\"5\"); 1\n"
       "print 1; spc(t)\nprint using \"#\"; 1; tab(u)\n",
       ids,
       "6:VXA0928 'tab' takes a number, not a 'string'\n7:VXA0928 'spc' takes a number, not a 'T'\n"
       "8:VXA0928 'tab' takes a number, not a '(integer, integer)'\n"},
      {"tab and spc of numbers and of a TYPE with a cast to one",
       "type T\n  x as integer\n  declare operator cast() as integer\nend type\noperator T.cast() as integer\n"
       "  return x\nend operator\ndim t as T\nprint tab(t); spc(2); tab(t.x + 1.5)\n",
       ids, ""},
      {"numbers, pointers and characters decide",
       "dim i as integer\ndim p as zstring ptr\nif i then print 1\nif p then print 2\nif p[0] then print 3\n", ids, ""},
  };
  RunCases(cases);
}

// A cast to zstring without a length has no size to convert into. A wide string does not pass
// through cast(string, ...), which takes a narrow one; the message points to str for the
// conversion.
TEST(CheckDecls, CastsToStringTypes) {
  const std::vector<std::string> ids{"VXA0756", "VXA0802"};
  const CheckCase cases[] = {
      {"an unsized zstring", "dim s as string\ndim t as string = cast(zstring, s)\n", ids,
       "2:VXA0756 a cast needs a SIZED string type, as in 'zstring * n'\n"},
      {"a wide string to string", "dim w as wstring * 8\ndim s as string = cast(string, w)\n", ids,
       "2:VXA0802 'cast( string, ... )' cannot take a wide string; 'str( ... )' converts one\n"},
      {"a string to string", "dim t as string\ndim s as string = cast(string, t)\n", ids, ""},
  };
  RunCases(cases);
}

// Type arguments are inferred from the arguments of the call. In f(of T)(byval n as integer) no
// parameter mentions T, so f(1) cannot settle it and the type must be written. In g the parameter
// v is of type T, and the argument 1 gives it.
TEST(CheckDecls, UninferableTypeArguments) {
  const std::vector<std::string> ids{"VXA0809"};
  const CheckCase cases[] = {
      {"a type parameter no parameter mentions",
       "function f(of T)(byval n as integer) as integer\n  return n\nend function\nprint f(1)\n", ids,
       "4:VXA0809 cannot infer the type arguments of 'f'; write them, as 'f( of ... )( ... )'\n"},
      {"written type arguments", "function f(of T)(byval n as integer) as integer\n  return n\nend function\n"
                                 "print f(of long)(1)\n",
       ids, ""},
      {"a type parameter the argument gives",
       "function g(of T)(byval v as T) as T\n  return v\nend function\nprint g(1)\n", ids, ""},
  };
  RunCases(cases);
}

// A qualified name is looked up in the namespace and also in the namespaces it uses, so B.a finds
// the variable of A. The failing row has a valid N.x before N.Y, and only the second is reported.
TEST(CheckDecls, NamespaceMembers) {
  const std::vector<std::string> ids{"VXA0745"};
  const CheckCase cases[] = {
      {"a member nothing declares", "namespace N\n  dim shared x as integer\nend namespace\nprint N.x\nprint N.Y\n", ids,
       "5:VXA0745 the namespace 'N' has no member named 'Y'\n"},
      {"a member of a namespace it uses",
       "namespace A\n  dim shared a as integer\nend namespace\nnamespace B\n  using A\nend namespace\nprint B.a\n", ids, ""},
  };
  RunCases(cases);
}

// hashvalue accepts built-in types and TYPEs that can hash themselves, and the enum functions need
// a real enum.
TEST(CheckDecls, DerivedUsesAndEnumBuiltins) {
  const std::vector<std::string> ids{"VXA1266", "VXA1271", "VXA1272", "VXA1273"};
  // Positions in enumvalue count from 0: Color has two constants, so 1 is the last valid position
  // and 2 is reported. An integer variable is refused by enumname and enumcount although enum
  // constants are numbers, since it has no names to list.
  const CheckCase cases[] = {
      {"hashvalue of a TYPE without a hash", "type T\n  x as integer\nend type\ndim t as T\nprint hashvalue(t)\n", ids,
       "5:VXA1266 hashvalue( ) cannot hash 'T': it is not a built-in type, has no 'derive hash' and no HashOf( ) method\n"},
      {"hashvalue of a TYPE with derive hash and of a number",
       "type T\n  derive equal, hash\n  x as integer\nend type\ndim t as T\ndim i as integer\nprint hashvalue(t)\n"
       "print hashvalue(i)\n",
       ids, ""},
      {"enum built-ins",
       "enum Color\n  Red\n  Green\nend enum\ndim c as Color\ndim i as integer\nprint enumname(c)\nprint enumname(i)\n"
       "print enumcount(Color)\nprint enumcount(i)\nprint enumvalue(Color, 1)\nprint enumvalue(Color, 2)\n",
       ids,
       "8:VXA1271 enumname( ) needs a value of a named enum, and this is 'integer'\n"
       "10:VXA1272 enumcount( ) needs an enum type as its first argument\n"
       "12:VXA1273 enumvalue( Color, 2 ) is out of range: 'Color' has 2 constants\n"},
  };
  RunCases(cases);
}

// trycast of a class without a table is decided when compiling: a pointer
// to the object's own class or to a base of it gives the object (its base
// part), any other class never.
TEST(CheckDecls, TrycastOfAClassWithoutTableIsDecided) {
  const std::vector<std::string> ids{"VXA1016"};
  const char* types = "type Animal\n  x as long\nend type\ntype Dog extends Animal\n  y as long\nend type\n"
                      "type Other\n  z as long\nend type\ndim d as Dog\n";
  // The three sources are named locals because the rows take c_str() pointers into them; those
  // pointers are valid only while the strings live, which here is until the cases have run.
  const std::string own = std::string(types) + "dim p as Dog ptr = trycast(Dog ptr, @d)\n";
  const std::string base = std::string(types) + "dim p as Animal ptr = trycast(Animal ptr, @d)\n";
  const std::string other = std::string(types) + "dim p as Other ptr = trycast(Other ptr, @d)\n";
  const CheckCase cases[] = {
      {"its own class", own.c_str(), ids,
       "11:VXA1016 'trycast( Dog ptr, ... )' is decided at compile time: it is always the object itself\n"},
      {"a base class", base.c_str(), ids,
       "11:VXA1016 'trycast( Animal ptr, ... )' is decided at compile time: it is always the object itself\n"},
      {"an unrelated class", other.c_str(), ids,
       "11:VXA1016 'trycast( Other ptr, ... )' is decided at compile time: it is always null\n"},
  };
  RunCases(cases);
}

// What a list of the checker hands out, in order.
std::vector<int32_t> IdsOf(KindIds list) {
  // A copy in a vector can be compared with EXPECT_EQ and is not affected when the tree, and with
  // it the checker's list, grows later.
  std::vector<int32_t> ids;
  for (int32_t n : list) ids.push_back(n);
  return ids;
}

// The nodes of one kind that `keep` takes, in node order: what a sweep over
// every node of the kind visits.
template <typename Keep>
std::vector<int32_t> SweptNodes(Checker& k, uint16_t kind, Keep keep) {
  std::vector<int32_t> ids;
  // Relies on NodesOfKind being complete. That is tested on its own further down, against a walk
  // over the whole tree that does not go through the checker.
  for (int32_t n : NodesOfKind(k, kind))
    if (keep(n)) ids.push_back(n);
  return ids;
}

// The qualified items are listed once and extended when the tree grows:
// the list must stay what a sweep over every N_VAR_ITEM testing the flag
// would visit, before and after items are added.
TEST(CheckDecls, QualifiedItemsList) {
  struct Case {
    const char* name;
    const char* source;
    // How many qualified items the source has. It is checked besides the comparison of the two
    // lists, which would also succeed if both were wrongly empty.
    size_t qualified;
  };
  const Case cases[] = {
      {"no qualified item", "dim a as integer = 1\nsub s()\n  dim b as string\nend sub\n", 0},
      {"a static member defined",
       "type T\n  n as integer\n  static v as integer\nend type\ndim T.v as integer = 3\ndim w as integer\n", 1},
      {"two static members defined",
       "type T\n  static v as integer\n  static w as long\nend type\ndim T.v as integer = 3\ndim T.w as long\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontUnit f(c.source);
    // The checker is pointed at the unit only after typing.
    f.Type();
    Checker k;
    PointChecker(k, f);
    const auto flagged = [&] {
      return SweptNodes(k, N_VAR_ITEM, [&](int32_t n) { return (FlagsOf(k, n) & NF_QUALIFIED) != 0; });
    };
    // Asks the checker again at each call and does not keep an earlier answer, so the same lambda
    // serves before and after the tree grows.
    const auto listed = [&] { return IdsOf(QualifiedVarItems(k)); };
    // This first ask is needed for what follows: it makes the checker build its list, so the nodes
    // added below have to reach a list that already exists.
    EXPECT_EQ(listed(), flagged());
    EXPECT_EQ(listed().size(), c.qualified);
    // Items made after the first ask: one qualified, one not.
    const AstNode plain{N_VAR_ITEM, 0, 0, -1};
    const AstNode qualified{N_VAR_ITEM, NF_QUALIFIED, 0, -1};
    // The qualified item goes in first and the plain one after it, so a list that just took the
    // newest node would be wrong.
    AstPushNode(f.u.tree, qualified);
    AstPushNode(f.u.tree, plain);
    EXPECT_EQ(listed(), flagged());
    EXPECT_EQ(listed().size(), c.qualified + 1);
    // Ids start at 1, so the newest node's id equals NodeCount. That is the plain item; the
    // qualified one was pushed just before it, hence the minus one.
    EXPECT_EQ(listed().back(), NodeCount(f.u.tree) - 1);
  }
}

// The REDIM lines likewise: listed once, extended when the tree grows.
TEST(CheckDecls, RedimLinesList) {
  struct Case {
    const char* name;
    const char* source;
    // The number of REDIM lines in the source, which also tells whether AnyVarLineOp must find
    // one.
    size_t redims;
  };
  const Case cases[] = {
      {"no REDIM", "dim a(3) as integer\ndim b as string\n", 0},
      {"one REDIM among DIMs", "dim a() as integer\nredim a(4)\ndim b as long\n", 1},
      {"REDIMs in a procedure", "sub s()\n  dim a() as integer\n  redim a(2)\n  redim a(5)\nend sub\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrontUnit f(c.source);
    f.Type();
    Checker k;
    PointChecker(k, f);
    const auto swept = [&] {
      // An N_VAR node stands for DIM, REDIM and EXTERN lines alike; the op in its declaration
      // record tells them apart, so the sweep has to look there and not at the node's flags.
      return SweptNodes(k, N_VAR, [&](int32_t n) { return NodeDeclRecord(k, n).op == KW_REDIM; });
    };
    const auto listed = [&] { return IdsOf(RedimLines(k)); };
    EXPECT_EQ(listed(), swept());
    EXPECT_EQ(listed().size(), c.redims);
    EXPECT_EQ(AnyVarLineOp(k, KW_REDIM), c.redims > 0);
    // None of the sources has an EXTERN line. Asking now makes the later check stronger: an answer
    // of false that was remembered must not survive the growth of the tree.
    EXPECT_FALSE(AnyVarLineOp(k, KW_EXTERN));
    // Lines made after the first ask: a REDIM and an EXTERN.
    const int32_t redimPayload = static_cast<int32_t>(f.u.tree.decls.size());
    DeclRecord redim{};
    // The other fields of the record stay zero; the sweep looks at the op alone.
    redim.op = KW_REDIM;
    AstPushDecl(f.u.tree, redim);
    AstPushNode(f.u.tree, AstNode{N_VAR, 0, 0, redimPayload});
    // The index is read before the record is pushed, so it is the place the record is about to
    // take. Read afterwards, it would be one too high, and the node would point past its own
    // record.
    const int32_t externPayload = static_cast<int32_t>(f.u.tree.decls.size());
    DeclRecord externLine{};
    externLine.op = KW_EXTERN;
    AstPushDecl(f.u.tree, externLine);
    AstPushNode(f.u.tree, AstNode{N_VAR, 0, 0, externPayload});
    EXPECT_EQ(listed(), swept());
    EXPECT_EQ(listed().size(), c.redims + 1);
    // The EXTERN line was pushed last, so the REDIM line is the node before it. The list must end
    // there and leave the EXTERN line out.
    EXPECT_EQ(listed().back(), NodeCount(f.u.tree) - 1);
    EXPECT_TRUE(AnyVarLineOp(k, KW_REDIM));
    // Was false before the push, so the checker must have noticed the new line.
    EXPECT_TRUE(AnyVarLineOp(k, KW_EXTERN));
  }
}

// Every kind's list holds each node of the kind in node order, whether the
// index kept the kind from its first sweep or lists it only at the first
// ask (names, operators, literals, blocks), and again once the tree grew.
TEST(CheckDecls, NodeKindListsHoldEveryNodeOfTheirKind) {
  // Written to hold at least one node of each kind in the table below: the bracketed sum gives the
  // N_PAREN, 2.5 the N_FLOAT_LIT and "x" the N_STRING_LIT.
  const char* source =
      "dim a as integer = 1 + 2\nsub s(byval n as long)\n  a = n * (a + 3)\n  print \"x\"; 2.5\nend sub\n";
  const uint16_t kinds[] = {N_VAR,   N_IDENT, N_BINARY, N_INT_LIT, N_FLOAT_LIT,
                            N_STRING_LIT, N_PAREN, N_BLOCK,  N_PROC};
  // Asked first for a kind kept from the start, then for one left out.
  for (const uint16_t first : {N_VAR, N_IDENT}) {
    SCOPED_TRACE(NodeKindName(first));
    // A new unit and checker for each starting kind, because the first ask decides what the index
    // has already built when the other kinds are asked for.
    FrontUnit f(source);
    f.Type();
    Checker k;
    PointChecker(k, f);
    // Walks all node ids without the checker, so the expected list does not depend on the index
    // under test.
    const auto swept = [&](uint16_t kind) {
      std::vector<int32_t> ids;
      for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n)
        if (NodeKindAt(f.u.tree, n) == kind) ids.push_back(n);
      return ids;
    };
    EXPECT_EQ(IdsOf(NodesOfKind(k, first)), swept(first));
    for (const uint16_t kind : kinds) {
      // Guards the comparison after it: two empty lists would be equal and prove nothing.
      EXPECT_FALSE(swept(kind).empty()) << NodeKindName(kind);
      EXPECT_EQ(IdsOf(NodesOfKind(k, kind)), swept(kind)) << NodeKindName(kind);
    }
    // Adds one name, one variable line and one operator, thus kinds from both groups, after each
    // list has been asked for once.
    AstPushNode(f.u.tree, AstNode{N_IDENT, 0, 0, 0});
    AstPushNode(f.u.tree, AstNode{N_VAR, 0, 0, -1});
    AstPushNode(f.u.tree, AstNode{N_BINARY, 0, 0, 0});
    // Asks for the kinds that gained no node as well; their lists must come out unchanged, without
    // nodes of another kind.
    for (const uint16_t kind : kinds) EXPECT_EQ(IdsOf(NodesOfKind(k, kind)), swept(kind)) << NodeKindName(kind);
  }
}

// The call marks of neighbouring nodes stay apart (four nodes share a byte
// of them): each callee has mark 2, each call standing as a statement mark
// 1, every other node none.
TEST(CheckDecls, CallMarksBelongToTheirOwnNodes) {
  FrontUnit f(
      "sub s(byval n as long)\nend sub\nfunction g(byval n as long) as long\n  return n\nend function\n"
      "s 1\ns g(2)\ndim x as long = g(g(3))\ns(g(4))\ng(5)\n");
  f.Type();
  Checker k;
  PointChecker(k, f);
  // The marks are built in one pass over the finished tree and have to exist before CallMarkOf is
  // asked.
  BuildCallMarks(k);
  // One entry more than there are nodes, so that an id can be the index directly; entry 0 stays
  // unused.
  std::vector<uint8_t> expected(static_cast<size_t>(NodeCount(f.u.tree)) + 1, 0);
  for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n) {
    // The callee is the head of the call's list. The bit is or-ed in, so a node that earns both
    // marks keeps both.
    if (NodeKindAt(f.u.tree, n) == N_CALL) expected[static_cast<size_t>(ListOfNode(f.u.tree, n).head)] |= 2;
    if (NodeKindAt(f.u.tree, n) != N_AMBIGUOUS) continue;
    const DeclRecord d = DeclOfNode(f.u.tree, n);
    // A call that stands as a statement hangs under an N_AMBIGUOUS node whose op is 0. The mark
    // goes on the call node and not on the node around it.
    if (d.op == 0 && d.a > 0 && NodeKindAt(f.u.tree, d.a) == N_CALL) expected[static_cast<size_t>(d.a)] |= 1;
  }
  size_t marked = 0;
  for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n) {
    // Compares the unmarked nodes too. A mark that spilled into a neighbour's bits of the shared
    // byte would show up there as a value other than 0.
    EXPECT_EQ(CallMarkOf(k, n), expected[static_cast<size_t>(n)]) << "node " << n;
    marked += expected[static_cast<size_t>(n)] != 0;
  }
  // Keeps the test from passing on a tree without calls. The six calls written with parentheses
  // mark six callees, and s(g(4)) and g(5), standing as statements, add two marked nodes, which
  // makes eight.
  EXPECT_GE(marked, 8u);
  // An id beyond the last node, or a negative one, has no mark: the answer must be 0 and not a
  // read outside the table.
  EXPECT_EQ(CallMarkOf(k, NodeCount(f.u.tree) + 5), 0);
  EXPECT_EQ(CallMarkOf(k, -1), 0);
}

}  // namespace check_decls_test
}  // namespace vexa::testing
