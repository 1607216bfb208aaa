// Expression and declaration rules of the checking pass over small
// sources: each table lists, for the ids it is about, the diagnostics a
// source must give ("line:ID message", in report order) and the sources
// that must give none of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace check_expr_rules_test {

// Runs small programs through the checking pass and compares the diagnostics of chosen ids with an
// expected text. Most tests fill a table of CheckCase rows for RunCases, and most tables set
// refused programs beside close relatives that must stay quiet. Programs built in loops go through
// FrontUnit instead: construct it, call Type( ), then read CheckedDiags. The ListBlockingField
// fixture skips the diagnostics and asks the field finders directly. Expectations count lines of
// the program, so a line added to a shared prefix moves the expected lines of the cases built on
// it.
TEST(CheckExprRules, CastOperatorsAgainstPointers) {
  const std::vector<std::string> ids{"VXA0660", "VXA0820", "VXA0720"};
  const char* twoCasts =
      "type P\n  x as integer\n  declare operator cast() as integer ptr\n  declare operator cast() as byte ptr\nend type\n";
  const std::string ambiguous = std::string(twoCasts) + "dim a as P\ndim q as any ptr\nprint a = q\n";
  const std::string exact = std::string(twoCasts) + "dim a as P\ndim q as integer ptr\nprint a = q\n";
  // The concatenation that cannot choose between string and ustring is expected to give VXA0820
  // and not VXA0660, though ids watches both: a failed choice there is told as an operator without
  // a match, the same message a record without a cast gets.
  const CheckCase cases[] = {
      {"two casts fit an any ptr equally", ambiguous.c_str(), ids,
       "8:VXA0660 the call to 'operator cast' matches more than one overload\n"},
      {"one cast is the pointer type", exact.c_str(), ids, ""},
      {"a concatenation that cannot choose a string cast",
       "type S\n  x as integer\n  declare operator cast() as string\n  declare operator cast() as ustring\nend type\n"
       "dim v as S\nprint \"a\" & v\n",
       ids, "7:VXA0820 no operator '&' takes these operand types\n"},
      {"a record without a cast joined to text",
       "type R\n  a as integer\nend type\ndim r as R\nprint \"a\" & r\ndim s as string = r & \"b\"\n", ids,
       "5:VXA0820 no operator '&' takes these operand types\n6:VXA0820 no operator '&' takes these operand types\n"},
      {"a record with a string cast joined to text",
       "type R\n  a as integer\n  declare operator cast() as string\nend type\ndim r as R\nprint \"a\" & r\n", ids, ""},
  };
  RunCases(cases);
}

// A TYPE computes as the value of its cast: one whose cast gives a boolean,
// with which no arithmetic computes, has no operator either, and is told so
// rather than left for the build to find nothing to compile.
TEST(CheckExprRules, ArithmeticThroughACast) {
  const std::vector<std::string> ids{"VXA0820"};
  const std::string flag =
      "Type Flag\n  b As Boolean\n  Declare Operator Cast() As Boolean\nEnd Type\nDim f As Flag\n";
  // The TYPE stands left of '+', right of '*' and inside an initialiser, so the rule has to look
  // at either operand and at expressions outside PRINT. Comparison and And do compute with a
  // boolean, so they must pass.
  const std::string plus = flag + "Print f + 1\n", times = flag + "Print 2 * f\nDim k As Integer = f - 1\n",
                    logic = flag + "Print f = 1, f And 1\n";
  // The plain Boolean row is the yardstick: a TYPE that casts to boolean is refused with the same
  // message as a boolean itself, while one that casts to double computes like a double.
  const CheckCase cases[] = {
      {"a cast to boolean plus a number", plus.c_str(), ids, "6:VXA0820 no operator '+' takes these operand types\n"},
      {"a number times it, and it assigned", times.c_str(), ids,
       "6:VXA0820 no operator '*' takes these operand types\n7:VXA0820 no operator '-' takes these operand types\n"},
      {"the boolean itself", "Dim b As Boolean\nPrint b + 1\n", ids,
       "2:VXA0820 no operator '+' takes these operand types\n"},
      {"compared and combined with and", logic.c_str(), ids, ""},
      {"a cast to double computes",
       "Type Num\n  v As Double\n  Declare Operator Cast() As Double\nEnd Type\nDim m As Num\n"
       "Print m + 1, 2 * m, m / 4\n",
       ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, StaticMemberDefinitions) {
  // VXA1290 is about a second initial value, VXA0889 about a definition that differs in type or in
  // its byref mark, and VXA0644 about a byref member left unbound.
  const std::vector<std::string> ids{"VXA1290", "VXA0889", "VXA0644"};
  const CheckCase cases[] = {
      {"initialised in the type and defined again",
       "type T\n  static n as integer = 3\nend type\ndim T.n as integer = 4\n", ids,
       "4:VXA1290 't.n' is initialised in its type, so it cannot also be defined outside it\n"},
      {"defined with another type", "type T\n  static n as integer\nend type\ndim T.n as double\n", ids,
       "4:VXA0889 the definition of 't.n' does not match its declaration in the type\n"},
      {"defined without the byref mark", "type T\n  static byref r as integer\nend type\ndim T.r as integer = 1\n", ids,
       "4:VXA0889 the definition of 't.r' does not match its declaration in the type\n"},
      {"defined byref without a value", "type T\n  static byref r as integer\nend type\ndim byref T.r as integer\n", ids,
       "4:VXA0644 'r' is byref and must be bound where it is declared\n"},
      {"defined as declared", "type T\n  static n as integer\nend type\ndim T.n as integer = 4\n", ids, ""},
      {"a member that is not static is left to resolution", "type T\n  n as integer\nend type\ndim T.n as integer\n",
       ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, ByrefResultsOfTypesDeclaredBelow) {
  // No row expects VXA0810, so listing it makes each row check that it stays away as well.
  const std::vector<std::string> ids{"VXA0810", "VXA0811"};
  const CheckCase cases[] = {
      {"a typedef of a TYPE declared after the call",
       "type LaterAlias as Later\ndeclare function f() byref as LaterAlias\nsub g()\n  f()\nend sub\n"
       "type Later\n  x as integer\nend type\n",
       ids, "4:VXA0811 'Later' is still incomplete here: it is declared below this use, and only a pointer to it may be used above that\n"},
      {"the result names the TYPE itself",
       "declare function f() byref as Later\nsub g()\n  f()\nend sub\ntype Later\n  x as integer\nend type\n", ids, ""},
      {"the address of the call is taken",
       "type LaterAlias as Later\ndeclare function f() byref as LaterAlias\nsub g()\n  dim p as any ptr = @f()\nend sub\n"
       "type Later\n  x as integer\nend type\n",
       ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, Interfaces) {
  const std::vector<std::string> ids{"VXA1010", "VXA1015", "VXA1009"};
  // Six lines, with the same member in two interfaces that do not know each other; the cases add
  // what makes that a conflict.
  const char* bases =
      "interface IA\n  declare function size() as long\nend interface\n"
      "interface IB\n  declare function size() as long\nend interface\n";
  const std::string twice = std::string(bases) +
                            "interface IC\n  inherits IA, IB\nend interface\nsub f(byref c as IC)\n  print c.size()\nend sub\n";
  // IC declares size itself, which hides both inherited ones, so the call has one candidate.
  // Without that line the program is the ambiguous one above.
  const std::string own = std::string(bases) +
                          "interface IC\n  inherits IA, IB\n  declare function size() as long\nend interface\n"
                          "sub f(byref c as IC)\n  print c.size()\nend sub\n";
  const std::string foreign = std::string(bases) + "extern \"c\"\n  declare sub take(byval p as IA)\nend extern\n";
  const std::string list = std::string(bases) + "dim a as IA = (1, 2)\n";
  const CheckCase cases[] = {
      {"a member two bases declare", twice.c_str(), ids,
       "11:VXA1010 'size' is ambiguous: both 'IA' and 'IB' declare it; cast to one of them\n"},
      {"declared again by the interface itself", own.c_str(), ids, ""},
      {"an interface in a foreign declaration", foreign.c_str(), ids,
       "8:VXA1015 interface type 'IA' cannot appear in a foreign declaration\n"},
      {"a value list for an interface", list.c_str(), ids, "7:VXA1009 '( ... )' does not convert to 'IA'\n"},
  };
  RunCases(cases);
}

TEST(CheckExprRules, NomoveTypes) {
  const std::vector<std::string> ids{"VXA1277", "VXA1278", "VXA1279"};
  // Holder carries no nomove mark of its own; it gets the property from its field p. The redim
  // case depends on that, as its message calls Holder nomove and not Pinned.
  const char* pinned = "type Pinned nomove\n  a as long\nend type\ntype Holder\n  p as Pinned\nend type\n";
  const std::string moved = std::string(pinned) + "dim x as Pinned\ndim y as Pinned = move(x)\n";
  const std::string swapped = std::string(pinned) + "dim x as Pinned\ndim y as Pinned\nswap x, y\n";
  const std::string redim = std::string(pinned) + "dim h() as Holder\nredim preserve h(4)\n";
  // Without preserve no old element has to be carried over to a new place, so the rule on
  // relocation has nothing to refuse. It differs from the refused program by that one word.
  const std::string plainRedim = std::string(pinned) + "dim h() as Holder\nredim h(4)\n";
  const CheckCase cases[] = {
      {"move of a nomove variable", moved.c_str(), ids,
       "8:VXA1277 'Pinned' is nomove, so 'move( )' cannot relocate it; pass it byref or by pointer\n"},
      {"swap of two nomove objects", swapped.c_str(), ids, "9:VXA1278 'swap' relocates both objects, and 'Pinned' is nomove\n"},
      {"redim preserve of a type holding a nomove field", redim.c_str(), ids,
       "8:VXA1279 'redim preserve' relocates every element, and 'Holder' is nomove\n"},
      {"redim without preserve", plainRedim.c_str(), ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, NamesFromTwoUsings) {
  const std::vector<std::string> ids{"VXA0919", "VXA0866"};
  const char* spaces =
      "namespace A\n  sub f()\n  end sub\nend namespace\nnamespace B\n  sub f()\n  end sub\nend namespace\n";
  const std::string both = std::string(spaces) + "using A\nusing B\nf()\n";
  // A using counts from where it stands: at the call A alone is in effect, and the later using B
  // must not reach back and make it ambiguous.
  const std::string one = std::string(spaces) + "using A\nf()\nusing B\n";
  const std::string qualified = std::string(spaces) + "using A\nusing B\nA.f()\n";
  // The unit's own f comes first in the search, so names brought in by usings are not weighed
  // against it. A search that pooled the three would report here.
  const std::string local = std::string(spaces) + "using A\nusing B\nsub f()\nend sub\nf()\n";
  const CheckCase cases[] = {
      {"two usings declare the name", both.c_str(), ids,
       "11:VXA0919 'f' is ambiguous: more than one USING in effect declares it; qualify it\n"},
      {"the second using comes after the use", one.c_str(), ids, ""},
      {"a qualified name", qualified.c_str(), ids, ""},
      {"a declaration of the unit hides the usings", local.c_str(), ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, ViewConversions) {
  // VXA1052 is about losing const, VXA1073 about the pointer and count a span is made from,
  // VXA1053 about what may back a mutable slice, and VXA0698 about the opposite direction, a slice
  // given for a zstring.
  const std::vector<std::string> ids{"VXA1052", "VXA1053", "VXA1073", "VXA0698"};
  // Close pairs fix the borders between the rules. A byte ptr does not make a span( of long ), but
  // an any ptr does, as it states no element type. A zstring ptr makes a mutable slice, while a
  // pointer to const zstring is told about const (VXA1052) and not about needing a variable
  // (VXA1053). The last row shows that const is also checked between two spans, at an assignment
  // and not just at a conversion.
  const CheckCase cases[] = {
      {"a span from a pointer to const", "dim p as const long ptr\ndim s as span(of long) = span(of long)(p, 3)\n", ids,
       "2:VXA1052 a const span( of long ) cannot convert to a mutable span( of long )\n"},
      {"a span from a byte pointer", "dim p as byte ptr\ndim s as span(of long) = span(of long)(p, 3)\n", ids,
       "2:VXA1073 span( of long )( p, n ) needs a pointer to long and a count\n"},
      {"a span from an any pointer", "dim p as any ptr\ndim s as span(of long) = span(of long)(p, 3)\n", ids, ""},
      {"a span with three arguments", "dim p as long ptr\ndim s as span(of long) = span(of long)(p, 3, 4)\n", ids,
       "2:VXA1073 span( of long )( p, n ) needs a pointer to long and a count\n"},
      {"a literal for a mutable slice parameter", "sub f(byval s as slice)\nend sub\nf(\"abc\")\n", ids,
       "3:VXA1053 a mutable slice parameter needs a string variable, not 'string'\n"},
      {"a wstring buffer for a narrow slice", "sub f(byval s as slice)\nend sub\ndim w as wstring * 20\nf(w)\n", ids,
       "4:VXA1053 a mutable slice parameter needs a string variable, not 'wstring * 20'\n"},
      {"a zstring pointer variable", "sub f(byval s as slice)\nend sub\ndim z as zstring ptr\nf(z)\n", ids, ""},
      {"a pointer to const zstring", "sub f(byval s as slice)\nend sub\ndim z as const zstring ptr\nf(z)\n", ids,
       "4:VXA1052 a const slice cannot convert to a mutable slice\n"},
      {"a slice for a byref zstring", "sub g(byref z as zstring)\nend sub\ndim sl as slice\ng(sl)\n", ids,
       "4:VXA0698 this argument does not convert to the parameter's type\n"},
      {"a read-only span stored into a mutable one", "dim a as span(of long)\ndim b as span(of const long)\na = b\n", ids,
       "3:VXA1052 a const span( of long ) cannot convert to a mutable span( of long )\n"},
  };
  RunCases(cases);
}

TEST(CheckExprRules, StringsMeetingNumbersAndPointers) {
  const std::vector<std::string> ids{"VXA0702", "VXA0689"};
  // Indexing a zstring gives a character, which takes a number, so z[0] = 65 passes although z
  // itself is text. A return is checked like a store, with the function's result type as the
  // target. The boolean row pins that VXA0702 keeps to numbers and does not also fire for a
  // boolean.
  const CheckCase cases[] = {
      {"a number into a string", "dim s as string\ns = 5\n", ids,
       "2:VXA0702 a string and a number do not convert into each other\n"},
      {"a character of a zstring", "dim z as zstring * 8\nz[0] = 65\n", ids, ""},
      {"a string into a zstring pointer", "dim s as string\ndim p as zstring ptr\np = s\n", ids,
       "3:VXA0689 a string does not convert to a pointer\n"},
      {"a string returned for a number", "function f() as integer\n  dim s as string\n  return s\nend function\n", ids,
       "3:VXA0702 a string and a number do not convert into each other\n"},
      {"a boolean into a string is another rule's", "dim s as string\ndim b as boolean\ns = b\n", ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, ConstantFields) {
  const std::vector<std::string> ids{"VXA0617"};
  const CheckCase cases[] = {
      {"a const field", "type T\n  n as const integer\nend type\ndim t as T\nt.n = 2\n", ids,
       "5:VXA0617 cannot modify 'n': it is a constant\n"},
      {"a field of a const variable", "type T\n  n as integer\nend type\ndim u as T\ndim t as const T = u\nt.n = 2\n", ids,
       "6:VXA0617 cannot modify 't': it is a constant\n"},
      {"a field of a variable", "type T\n  n as integer\nend type\ndim t as T\nt.n = 2\n", ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, TupleValuesAndBase) {
  const std::vector<std::string> ids{"VXA0738", "VXA0831", "VXA0891", "VXA0892", "VXA0693"};
  const char* base1 =
      "type B extends object\n  x as integer\n  declare constructor(a as integer)\nend type\n"
      "constructor B(a as integer)\n  x = a\nend constructor\n";
  const std::string tooMany = std::string(base1) +
                              "type D extends B\n  declare constructor()\nend type\nconstructor D()\n  base(1, 2)\nend constructor\n";
  // C has no constructor, so the values of base( ) fill its fields. One field and two values give
  // VXA0693; no value at all gives VXA0892. The same base( 1, 2 ) thus draws a different id
  // depending on what the base declares.
  const char* fieldBase = "type C\n  x as integer\nend type\n";
  const std::string overFields = std::string(fieldBase) +
                                 "type E extends C\n  declare constructor()\nend type\nconstructor E()\n  base(1, 2)\nend constructor\n";
  const std::string noValue = std::string(fieldBase) +
                              "type E extends C\n  declare constructor()\nend type\nconstructor E()\n  base()\nend constructor\n";
  // The tuple rows separate two levels: a list is checked element by element and the failing
  // element is named (VXA0831), while a value that already is a tuple is converted as a whole or
  // not at all (VXA0738).
  const CheckCase cases[] = {
      {"a string for an integer element", "dim t as (a as integer, b as integer)\nt = (1, \"x\")\n", ids,
       "2:VXA0831 a 'string' does not convert to the tuple element 'integer'\n"},
      {"a list of the right shape", "dim t as (a as integer, b as string)\nt = (1, \"x\")\n", ids, ""},
      {"a tuple of another tuple type", "dim t as (a as integer, b as integer)\ndim u as (a as string, b as string)\nt = u\n",
       ids, "3:VXA0738 no conversion between these two types\n"},
      {"base( ) with more values than a constructor takes", tooMany.c_str(), ids,
       "12:VXA0891 no constructor of the base takes 2 argument(s)\n"},
      {"base( ) with more values than fields", overFields.c_str(), ids,
       "8:VXA0693 base( ) is given more values than the base type has fields\n"},
      {"base( ) without a value", noValue.c_str(), ids,
       "8:VXA0892 base( ) needs a value: the base type has no constructor\n"},
  };
  RunCases(cases);
}

TEST(CheckExprRules, ProcedurePointerDefaults) {
  const std::vector<std::string> ids{"VXA0773", "VXA0774"};
  // Nothing is ever assigned to p, so the answer can come from its declared type alone. One
  // argument is passed for two parameters, and argument 2 is then either an error or filled by the
  // default of 2.
  const CheckCase cases[] = {
      {"a left-out argument without a default",
       "dim p as sub(byval a as integer, byval b as integer)\np(1)\n", ids,
       "2:VXA0774 argument 2 is left out, and the procedure pointer's declaration gives it no default\n"},
      {"a left-out argument with a default",
       "dim p as sub(byval a as integer, byval b as integer = 2)\np(1)\n", ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, StringCastsOfBuiltinArguments) {
  const std::vector<std::string> ids{"VXA0938", "VXA0660"};
  const CheckCase cases[] = {
      {"left of a TYPE with two equally good string casts",
       "type S\n  x as integer\n  declare operator cast() as string\n  declare operator cast() as ustring\nend type\n"
       "dim v as S\nprint left(v, 1)\nprint valint(v)\n",
       ids, "7:VXA0660 the call to 'left' matches more than one overload\n"},
      {"left of a TYPE with one string cast",
       "type S\n  x as integer\n  declare operator cast() as string\nend type\ndim v as S\nprint left(v, 1)\n", ids, ""},
      {"wstr of a TYPE with a string cast",
       "type S\n  x as integer\n  declare operator cast() as string\nend type\ndim v as S\nprint wstr(v)\n", ids,
       "6:VXA0938 'wstr' cannot take a 'S': convert it explicitly first\n"},
  };
  RunCases(cases);
}

TEST(CheckExprRules, SharedInitialiserLists) {
  const std::vector<std::string> ids{"VXA0668"};
  const char* bag =
      "type Bag\n  s as string\n  declare sub add(byval v as integer)\nend type\nsub Bag.add(byval v as integer)\nend sub\n";
  const std::string shared = std::string(bag) + "dim m as integer = 4\ndim shared c as Bag = {m, 2}\n";
  // The same shape of list inside a procedure may name n, a plain local. The rule has to depend on
  // the variable being initialised as shared, not on what the list holds.
  const std::string local = std::string(bag) + "sub f()\n  dim n as integer = 3\n  dim b as Bag = {n, 2}\nend sub\n";
  const CheckCase cases[] = {
      {"a shared variable's list names a variable that is not shared", shared.c_str(), ids,
       "8:VXA0668 a shared initialiser cannot reference 'm', which is not shared\n"},
      {"a local variable's list", local.c_str(), ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, ScalarsIntoTypes) {
  const std::vector<std::string> ids{"VXA0738"};
  const CheckCase cases[] = {
      {"an integer returned for a TYPE without constructors",
       "type P\n  x as integer\nend type\nfunction f() as P\n  return 5\nend function\n", ids,
       "5:VXA0738 no conversion between these two types\n"},
      {"an integer returned for a TYPE with a let operator taking it",
       "type P\n  x as integer\n  declare operator let(byval v as integer)\nend type\n"
       "function f() as P\n  return 5\nend function\n",
       ids, ""},
  };
  RunCases(cases);
}

TEST(CheckExprRules, TypeArguments) {
  const std::vector<std::string> ids{"VXA0698", "VXA0831"};
  // A and B have the same shape, one integer each, but that does not make them convertible: for a
  // byref parameter the TYPEs themselves have to be related.
  const char* types = "type A\n  x as integer\nend type\ntype B\n  y as integer\nend type\n";
  const std::string unrelated = std::string(types) + "sub f(byref b as B)\nend sub\ndim a as A\nf(a)\n";
  // The parameter is byref and the argument an A, yet the call passes because a constructor of C
  // takes an A. The check on arguments must try constructors before it refuses.
  const std::string byCtor = std::string(types) +
                             "type C\n  z as integer\n  declare constructor(byref a as A)\nend type\n"
                             "constructor C(byref a as A)\nend constructor\nsub f(byref c as C)\nend sub\ndim a as A\nf(a)\n";
  // The double parentheses in the last row make one argument out of a list; the fault lies in its
  // second element, so the element's id is expected and not VXA0698 for the argument.
  const CheckCase cases[] = {
      {"a TYPE for an unrelated byref TYPE", unrelated.c_str(), ids,
       "10:VXA0698 this argument does not convert to the parameter's type\n"},
      {"a TYPE a constructor of the parameter's TYPE takes", byCtor.c_str(), ids, ""},
      {"a value list element that does not convert",
       "sub f(byval t as (a as integer, b as integer))\nend sub\nf((1, \"x\"))\n", ids,
       "3:VXA0831 a 'string' does not convert to the tuple element 'integer'\n"},
  };
  RunCases(cases);
}

TEST(CheckExprRules, IifConditions) {
  // The same id covers the operands of ANDALSO and ORELSE, which a later test checks.
  const std::vector<std::string> ids{"VXA0966"};
  const CheckCase cases[] = {
      {"a string condition", "dim s as string\nprint iif(s, 1, 2)\n", ids,
       "2:VXA0966 a condition needs a number or a pointer, and this is a 'string'\n"},
      {"a number condition", "dim n as integer\nprint iif(n, 1, 2)\n", ids, ""},
  };
  RunCases(cases);
}

// The field that keeps a value list from filling a TYPE, asked of a typed
// unit directly: the checks of initialiser lists report by it.
class ListBlockingField : public ::testing::Test {
 protected:
  // The name of the field the finder gives for the TYPE named `type` (lower
  // case, as the symbol table keeps it), or "".
  static std::string Find(const std::string& source, const char* type, bool withDefault) {
    FrontUnit f(source);
    // The unit is typed first, because the loop below picks the TYPE by the type stored in its
    // symbol.
    f.Type();
    Checker k;
    PointChecker(k, f);
    // The checker is set up by hand here, so the id of the word "base" is filled in before a
    // finder is called.
    k.baseNameId = LowerIdOfText(k, "base");
    int32_t t = 0;
    // Ids start at 1, and 0 stands for no symbol and no type, which is why t == 0 means "still
    // looking". The first TYPE with the name wins, so a source should not declare the name twice.
    for (int32_t i = 1; i <= SymbolCount(f.u.symbols) && t == 0; ++i) {
      const Symbol* s = SymbolAt(f.u.symbols, i);
      if (s && s->kind == kDeclType && SymName(k, i) == type) t = s->type;
    }
    // An EXPECT and not an ASSERT: the fatal form returns from the function without a value, which
    // does not compile in one that returns a string. The finder therefore still runs after a
    // failure, with t as 0.
    EXPECT_NE(t, 0) << type;
    // One flag picks between the two finders, so both share the setup and the same reading of the
    // answer: a symbol id, or 0 when no field stands in the way.
    const int32_t field = withDefault ? FieldWithDefault(k, t, 0) : FieldWithConstructor(k, t, 0);
    return field != 0 ? SymName(k, field) : "";
  }
};

TEST_F(ListBlockingField, FieldsWhoseTypeHasAConstructor) {
  const char* withCtor = "type C\n  v as integer\n  declare constructor()\nend type\nconstructor C()\nend constructor\n";
  const std::string direct = std::string(withCtor) + "type P\n  a as integer\n  c as C\nend type\n";
  // D declares no constructor; it has one through its base C. The finder must look up the chain of
  // bases, or d would pass as a field a list can fill.
  const std::string viaBase = std::string(withCtor) + "type D extends C\n  w as integer\nend type\n"
                                                      "type P\n  a as integer\n  d as D\nend type\n";
  // The constructor sits two levels down, behind an array of C in Q. The expected answer is q, the
  // field of P that leads there, and not c: the finder names a field of the TYPE it was asked
  // about.
  const std::string nested = std::string(withCtor) + "type Q\n  c(3) as C\nend type\n"
                                                     "type P\n  q as Q\n  z as integer\nend type\n";
  EXPECT_EQ(Find(direct, "p", false), "c");
  EXPECT_EQ(Find(viaBase, "p", false), "d");
  EXPECT_EQ(Find(nested, "p", false), "q");
  EXPECT_EQ(Find("type P\n  a as integer\n  b as double\nend type\n", "p", false), "");
}

// Rules that read the fields of one TYPE or the procedures of one name and
// scope, where other TYPEs and scopes hold fields and procedures too.
TEST(CheckExprRules, RulesOverTheMembersOfOneOwner) {
  // Each row places a second owner next to the one the rule is about, so a rule that gathers
  // members too widely gives an extra report or a wrong name.
  const std::vector<std::string> ids{"VXA0693", "VXA0718", "VXA0746", "VXA0830"};
  const CheckCase cases[] = {
      {"base( ) counts the fields of its own base, not static ones",
       "type C\n  x as integer\n  y as integer\nend type\ntype F\n  x as integer\n  static n as integer\nend type\n"
       "type E extends C\n  declare constructor()\nend type\nconstructor E()\n  base(1, 2)\nend constructor\n"
       "type G extends F\n  declare constructor()\nend type\nconstructor G()\n  base(1, 2)\nend constructor\n",
       ids, "19:VXA0693 base( ) is given more values than the base type has fields\n"},
      {"a union field stops unpacking its TYPE only",
       "type T\n  kind as long\n  union\n    n as long\n    f as single\n  end union\nend type\n"
       "type P\n  a as long\n  b as long\nend type\ndim shared x as long, y as long\ndim shared t as T\n"
       "dim shared p as P\n(x, y) = t\n(x, y) = p\n",
       ids, "15:VXA0718 a union cannot be unpacked by let( )\n"},
      {"the first field out of reach is named, another TYPE's private field is not",
       "type A\n  private:\n  a as integer\nend type\ntype P\n  x as integer\n  private:\n  b as integer\n"
       "  protected:\n  c as integer\nend type\ndim shared x as integer, y as integer\ndim shared v as P\n"
       "(x, y) = v\ndim w as P = (1, 2)\n",
       ids,
       "14:VXA0746 the field b of 'P' is private or protected and cannot be reached from here\n"
       "15:VXA0746 the field b of 'P' is private or protected and cannot be reached from here\n"},
      {"the address of a procedure that has no other of its name in its scope",
       "sub f()\nend sub\nsub g overload(a as integer)\nend sub\nsub g overload(a as string)\nend sub\n"
       "namespace N\n  sub f()\n  end sub\nend namespace\ndim shared q as integer ptr = @f\n"
       "dim shared r as integer ptr = @g\ndim shared s as integer ptr = @N.f\n",
       ids,
       "11:VXA0830 suspicious pointer assignment: a 'integer ptr' from a 'sub( ) ptr'\n"
       "13:VXA0830 suspicious pointer assignment: a 'integer ptr' from a 'sub( ) ptr'\n"},
  };
  RunCases(cases);
}

TEST_F(ListBlockingField, FieldsWithADefaultValue) {
  const char* inner = "type I\n  n as integer = 4\nend type\n";
  EXPECT_EQ(Find("type P\n  a as integer\n  b as integer = 2\nend type\n", "p", true), "b");
  EXPECT_EQ(Find(std::string(inner) + "type P\n  a as integer\n  i as I\nend type\n", "p", true), "i");
  // A TYPE with a constructor builds its own fields; a value list never fills them.
  EXPECT_EQ(Find("type I\n  n as integer = 4\n  declare constructor()\nend type\nconstructor I()\nend constructor\n"
                 "type P\n  a as integer\n  i as I\nend type\n",
                 "p", true),
            "");
  // A TYPE with nothing in the way gives the empty name, which is how Find reports a field id of
  // 0.
  EXPECT_EQ(Find("type P\n  a as integer\nend type\n", "p", true), "");
}

// The walk does not call a rule on a node its gate turns away (a callee
// spelled as no builtin word, an assignment that is not compound, a name of
// no procedure ...): each rule so gated still reports where it applies.
TEST(CheckExprRules, GatedRulesReportWhereTheyApply) {
  // Nearly each refused row has an id of its own, so a gate that closes too far shows up as one
  // row without its report. VXA0872 appears twice on purpose of place: in an initialiser and in a
  // parameter's default.
  const std::vector<std::string> ids{"VXA0642", "VXA0755", "VXA1023", "VXA0871", "VXA1274", "VXA0635",
                                     "VXA0634", "VXA0872", "VXA0790", "VXA0930", "VXA0776"};
  const CheckCase cases[] = {
      {"swap with a constant", "const c = 1\ndim a as integer\nswap a, c\n", ids,
       "3:VXA0642 'swap' needs two variables, not a literal or a constant\n"},
      {"swap of a whole array", "type T\n  x as integer\nend type\ndim a(3) as T\ndim b as integer\nswap a, b\n",
       ids, "6:VXA0930 a whole array cannot be assigned or swapped: index it, as in 'a( i )'\n"},
      {"swap of two variables", "dim a as integer\ndim b as integer\nswap a, b\n", ids, ""},
      {"a byref default of no complete type", "sub f(byref x as any = 0)\nend sub\n", ids,
       "1:VXA0755 'x' is byref with a default, which needs a complete type\n"},
      {"lbound of a scalar", "dim x as integer\nprint lbound(x)\n", ids,
       "2:VXA1023 the argument of 'lbound' must be an array, not 'integer'\n"},
      {"lbound of an array", "dim x(3) as integer\nprint lbound(x)\n", ids, ""},
      {"str of a TYPE without a text form", "type U\n  x as integer\nend type\ndim u as U\nprint str(u)\n", ids,
       "5:VXA0871 a 'U' has no printable form; 'str' cannot take it\n"},
      {"move of a number", "dim x as integer\ndim y as integer = move(x)\n", ids,
       "2:VXA1274 'move( )' moves an object of a TYPE, and 'integer' is not one\n"},
      {"concatenating into a number", "dim n as integer\nn &= 1\n", ids,
       "2:VXA0635 '&=' concatenates, so its target must be a string\n"},
      {"arithmetic on a procedure pointer", "dim p as sub()\np += 1\n", ids,
       "2:VXA0634 a procedure pointer cannot be dereferenced or used in arithmetic\n"},
      {"a plain assignment to a number", "dim n as integer\nn = 1\n", ids, ""},
      {"a builtin named without its arguments", "dim n as integer = len\n", ids,
       "1:VXA0872 'len' needs an argument list\n"},
      {"a member operator that may not be one",
       "type T\n  x as integer\n  declare operator + (a as T, b as T) as T\nend type\n", ids,
       "3:VXA0790 operator '+' cannot be a member of a type\n"},
      {"a builtin named without its arguments as a parameter's default",
       "sub f(n as integer = len)\nend sub\n", ids, "1:VXA0872 'len' needs an argument list\n"},
      {"a call statement short of an argument, next to assignments",
       "sub g(a as integer, b as integer)\nend sub\ndim n as integer\nn = 1\ng n\nn += 2\n", ids,
       "5:VXA0776 argument 2 of 'g' is left out, and it has no default\n"},
  };
  RunCases(cases);
}

// The walk does not call the string, pointer, array, type-build and
// operator rules of an assignment on a number stored into a number variable,
// nor those of a RETURN on a number returned as a number; next to such
// stores they still report.
TEST(CheckExprRules, NumberStoreGateLeavesOtherStoresChecked) {
  // VXA0932 is expected by no row; it is listed so that its appearance would fail the row.
  const std::vector<std::string> ids{"VXA0702", "VXA0910", "VXA0930", "VXA0932"};
  // The gate has to look at both sides of a store. One number side is not enough: n = s and s = n
  // each have a number on one side and must be reported, and l = @x has a numeric target but a
  // pointer as its value. The first row holds the stores that are skipped, among them a compound
  // one, a narrowing one and a negated value.
  const CheckCase cases[] = {
      {"numbers into number variables", "dim n as integer\ndim m as short\nn = m\nn += m * 2\nm = -n\n", ids, ""},
      {"a string into a number variable", "dim n as integer\ndim s as string\nn = s\n", ids,
       "3:VXA0702 a string and a number do not convert into each other\n"},
      {"a number into a string variable", "dim n as integer\ndim s as string\ns = n\n", ids,
       "3:VXA0702 a string and a number do not convert into each other\n"},
      {"a pointer into a long variable", "dim x as integer\ndim l as long\nl = @x\n", ids,
       "3:VXA0910 a pointer does not fit in a 'long'; only a pointer-sized integer takes one\n"},
      {"a whole array into a whole array", "dim a(1 to 3) as integer\ndim b(1 to 3) as integer\na = b\n", ids,
       "3:VXA0930 a whole array cannot be assigned or swapped: index it, as in 'a( i )'\n"},
      {"a number in parentheses into a number variable", "dim n as integer\nn = (n + 1)\n", ids, ""},
      {"a number returned as a number", "function f(a as short) as integer\n  return a * 2\nend function\n", ids, ""},
      {"a string returned as a number", "function f(s as string) as integer\n  return s\nend function\n", ids,
       "2:VXA0702 a string and a number do not convert into each other\n"},
      {"a number returned as a string", "function f(a as integer) as string\n  return a\nend function\n", ids,
       "2:VXA0702 a string and a number do not convert into each other\n"},
  };
  RunCases(cases);
}

// The walk does not call the rules of called TYPEs, arrays, namespaces and
// values on a call of a procedure's name or of a name without a symbol,
// nor the builtin, iif and procedure-pointer rules on a call of a
// procedure's name; on the calls they are for they still report.
TEST(CheckExprRules, NamedCallGatesLeaveOtherCallsChecked) {
  // VXA0632 has no row that expects it; the other six are each given by one row.
  const std::vector<std::string> ids{"VXA0775", "VXA0632", "VXA0658", "VXA0772", "VXA0801", "VXA0602", "VXA0655"};
  const CheckCase cases[] = {
      {"calls of a procedure and a builtin",
       "function F(a as integer) as integer\n  return a\nend function\nprint F(1) + len(\"ab\")\n", ids, ""},
      {"a TYPE called with too many arguments",
       "type T\n  x as integer\n  declare constructor(a as integer)\nend type\n"
       "constructor T(a as integer)\n  x = a\nend constructor\ndim v as T = T(1, 2)\n",
       ids, "8:VXA0775 this call passes 2 argument(s), but 'T.constructor' takes 1\n"},
      {"an array indexed with too many subscripts", "dim a(3) as integer\nprint a(1, 2)\n", ids,
       "2:VXA0658 'a' is indexed with the wrong number of subscripts\n"},
      {"a number called", "dim n as integer\nprint n(1)\n", ids,
       "2:VXA0772 this expression is not a procedure pointer and cannot be called\n"},
      {"a builtin called with too many arguments", "dim p as any ptr = allocate(1, 2)\n", ids,
       "1:VXA0801 'allocate' does not take these arguments\n"},
      {"a namespace called", "namespace N\n  dim x as integer\nend namespace\nprint N(1)\n", ids,
       "4:VXA0602 'N' is a namespace, not a procedure\n"},
      {"iif of a string and a number", "dim s as string\ndim n as integer\ns = iif(n, s, n)\n", ids,
       "3:VXA0655 the two arms of 'iif' have incompatible types\n"},
      {"iif of two numbers", "dim n as integer\ndim d as double\nd = iif(n, d, n)\n", ids, ""},
  };
  RunCases(cases);
}

// SPC and TAB move the cursor of the PRINT they are items of: anywhere
// else they have no value and are refused by name, as the user spelt them,
// instead of stopping the build in lowering; a wrong count or a bare name
// gets the built-ins' own messages.
TEST(CheckExprRules, SpcAndTabStandOnlyAsPrintItems) {
  const std::vector<std::string> ids{"VXA1321", "VXA0801", "VXA0872"};
  // Builds the full message for one refused name. The name is put in twice, at the start and in
  // the suggested PRINT, both times as the program spells it, so "TAB" must come back as "TAB".
  const auto refused = [](int line, const char* name) {
    return std::to_string(line) + ":VXA1321 '" + name +
           "' is a PRINT item, not a function: it moves the cursor of the PRINT it stands in and has no value; "
           "write it between ';' as an item of its own (Print \"a\"; " + name + "(2); \"b\"), or use Space(n) "
           "for text\n";
  };
  // These are named variables so that the pointers taken from them in the table stay valid while
  // the cases run. joined and written hold the same text, as both programs use Spc on their first
  // line.
  const std::string joined = refused(1, "Spc"), inPrint = refused(1, "TAB"), written = refused(1, "Spc"),
                    argument = refused(2, "Tab");
  // Parentheses around an item do not stop it from being one, but '&' does, even inside a PRINT:
  // the item is then the concatenation. WRITE is not PRINT and is refused as well. The last two
  // rows are items in the right place with a wrong argument list, so they get the built-ins'
  // messages, which give the name in lower case, and not VXA1321.
  const CheckCase cases[] = {
      {"items of PRINT", "Print \"a\"; Spc(2); \"b\"; Tab(10); \"c\"\n", ids, ""},
      {"an item in parentheses", "Print (Spc(2)); \"x\"\n", ids, ""},
      {"PRINT # and PRINT USING", "Print #1, \"a\"; Tab(3); \"b\"\nPrint Using \"##\"; Spc(1); 5\n", ids, ""},
      {"in a concatenation", "Dim s As String = \"a\" & Spc(2) & \"b\"\n", ids, joined.c_str()},
      {"inside an item of PRINT", "Print \"a\" & TAB(3)\n", ids, inPrint.c_str()},
      {"an item of WRITE", "Write Spc(2), 1\n", ids, written.c_str()},
      {"an argument", "Dim n As Integer\nn = Len(Str(Tab(2)))\n", ids, argument.c_str()},
      {"two arguments", "Print Spc(1, 2); \"x\"\n", ids, "1:VXA0801 'spc' does not take these arguments\n"},
      {"no argument list", "Print Tab; \"x\"\n", ids, "1:VXA0872 'tab' needs an argument list\n"},
  };
  RunCases(cases);
}

// Which PRINT a SPC or TAB stands in and which call a bare built-in name is
// an argument of are found among every PRINT and call of the unit, each
// name's answer its own: in a unit of many such names, those in PRINT or
// under procptr pass and those elsewhere are refused, wherever they stand
// among the others.
TEST(CheckExprRules, PrintItemsAndCalleeArgumentsAmongMany) {
  const std::vector<std::string> ids{"VXA1321", "VXA0872"};
  // Five accepted lines: two PRINT items, one of them in parentheses, two bare built-in names
  // under procptr in different spellings, and a normal call. It declares nothing, so it can be
  // repeated freely.
  const char* const round =
      "Print \"a\"; Spc(2); \"b\"\nPrint (Tab(3)); \"x\"\np = procptr(hex)\np = ProcPtr(Val)\nv = Len(\"ab\")\n";
  std::string source = "Dim p As Any Ptr\nDim v As Integer\n";
  std::string expected;
  // Counts the lines already in source, two of them from the head above. It has to grow with each
  // piece appended, or the later expectations point at the wrong line.
  int line = 2;
  // Forty rounds put 160 accepted names into one unit, so an answer mixed up between names has
  // many chances to show.
  for (int r = 0; r < 40; ++r) {
    source += round;
    line += 5;
    // A refused name now and then, between rounds of accepted ones.
    if (r % 10 == 4) {
      // The round number goes into the variable's name, which keeps the four declarations
      // distinct. The two added lines hold one refused name each, in the order the expectation
      // lists them.
      source += "Dim s" + std::to_string(r) + " As String = \"a\" & Spc(2)\nv = hex\n";
      expected += std::to_string(line + 1) +
                  ":VXA1321 'Spc' is a PRINT item, not a function: it moves the cursor of the PRINT it stands in "
                  "and has no value; write it between ';' as an item of its own (Print \"a\"; Spc(2); \"b\"), or "
                  "use Space(n) for text\n" +
                  std::to_string(line + 2) + ":VXA0872 'hex' needs an argument list\n";
      line += 2;
    }
  }
  FrontUnit f(source);
  f.Type();
  // One comparison covers the whole unit, so a report too many fails as surely as one too few. On
  // failure the full list of messages is printed, including ids outside the filter.
  EXPECT_EQ(CheckedDiags(f, ids), expected) << f.Messages();
}

// A field named through its type's name is what SIZEOF, LEN and TYPEOF may
// ask, also in parentheses; anywhere else it is refused. Each access finds
// what holds it among every call, parenthesis and type reference of the
// unit, so in a unit of many the refused ones stand out wherever they are.
TEST(CheckExprRules, FieldThroughTypeAskedAmongMany) {
  const std::vector<std::string> ids{"VXA0999"};
  // This is a format string: %d takes the round number, so each round declares its own variable. A
  // literal percent sign added here would have to be doubled.
  const char* const round =
      "v = SizeOf(Pt.X)\nv = sizeof((Pt.X))\nv = Len(Pt.X)\nDim w%d As TypeOf(Pt.X)\n";
  std::string source = "Type Pt\n  X As Integer\nEnd Type\nDim v As Integer\n";
  std::string expected;
  // The head takes four lines and so does each round.
  int line = 4;
  for (int r = 0; r < 30; ++r) {
    // A filled-in round is at most 74 characters (72 and two digits), well within the buffer. If
    // the text outgrew it, snprintf would cut the round short without an error and the lines after
    // it would no longer match.
    char text[128];
    std::snprintf(text, sizeof text, round, r);
    source += text;
    line += 4;
    if (r % 10 == 7) {
      source += "v = Pt.X + 1\n";
      // The increment both counts the line just added and gives its place in the message, so it
      // must happen once and before the number is turned into text.
      expected += std::to_string(++line) + ":VXA0999 'X' is not a static member; call it through an object of its type\n";
    }
  }
  FrontUnit f(source);
  f.Type();
  EXPECT_EQ(CheckedDiags(f, ids), expected) << f.Messages();
}

// The walk makes the list of rules for each pattern of a kind's gates once
// and keeps the last few patterns met: calls and names of many patterns,
// met in turn and again in one unit, each still report, and a plain name
// between them (which the walk does not visit) changes nothing.
TEST(CheckExprRules, GatePatternsMetInTurnInOneUnitReport) {
  const std::vector<std::string> ids{"VXA0658", "VXA0772", "VXA0801", "VXA0602", "VXA0655", "VXA0872"};
  // Seven lines, each a different kind of call or name. The first is accepted, and v and s also
  // occur as plain names between the calls. It declares nothing, so it can stand in the unit
  // twice.
  const char* const round =
      "print F(1) + v\nprint a(1, 2)\nprint v(1)\np = allocate(1, 2)\nprint N(1)\ns = iif(v, s, v)\nv = len\n";
  const std::string source =
      std::string("function F(a as integer) as integer\n  return a\nend function\nnamespace N\n  dim x as integer\n"
                  "end namespace\ndim a(3) as integer\ndim v as integer\ndim s as string\ndim p as any ptr\n") +
      round + round;
  // Lines are given relative to the round. The list starts at 2 because the first line of the
  // round must report nothing.
  const std::string once[] = {"2:VXA0658 'a' is indexed with the wrong number of subscripts\n",
                              "3:VXA0772 this expression is not a procedure pointer and cannot be called\n",
                              "4:VXA0801 'allocate' does not take these arguments\n",
                              "5:VXA0602 'N' is a namespace, not a procedure\n",
                              "6:VXA0655 the two arms of 'iif' have incompatible types\n",
                              "7:VXA0872 'len' needs an argument list\n"};
  std::string expected;
  // The rounds are the outer loop because diagnostics are expected in source order: the six of the
  // first round, then the same six again.
  for (int r = 0; r < 2; ++r)
    for (const std::string& line : once) {
      const size_t colon = line.find(':');
      // Moves a relative line to its place in the unit and keeps the rest from the colon on. For
      // the array, 2 becomes 2 + 10 = 12 in the first round and 2 + 10 + 7 = 19 in the second.
      expected += std::to_string(std::stoi(line.substr(0, colon)) + 10 + 7 * r) + line.substr(colon);
    }
  FrontUnit f(source);
  f.Type();
  EXPECT_EQ(CheckedDiags(f, ids), expected) << f.Messages();
}

// The walk does not call the rules that explain a member access finding
// nothing on one that found its member (through an object other than
// `this`), nor the rule on TYPE names used as members on a member that
// names none; where a member is not found they still report.
TEST(CheckExprRules, MemberGatesLeaveUnresolvedMembersChecked) {
  // VXA0713 is listed without a row that expects it, so it must stay silent in each of the four
  // programs.
  const std::vector<std::string> ids{"VXA0745", "VXA0972", "VXA0739", "VXA0713"};
  // The namespace row has a found member, N.x, right before one that is not, so the gate must
  // decide for each access and not once per object. The last row goes through this, which the gate
  // does not skip. There the owner is named in lower case as 't', while the namespace row keeps
  // 'Y' as written.
  const CheckCase cases[] = {
      {"members found", "type T\n  x as integer\nend type\ndim t as T\nprint t.x\n", ids, ""},
      {"a member of an integer", "dim i as integer\nprint i.size\n", ids,
       "2:VXA0972 'i' has no member named 'size': a 'integer' has no members\n"},
      {"a member nothing declares", "namespace N\n  dim shared x as integer\nend namespace\nprint N.x\nprint N.Y\n",
       ids, "5:VXA0745 the namespace 'N' has no member named 'Y'\n"},
      {"a member of this nothing declares",
       "type T\n  x as integer\n  declare sub s()\nend type\nsub T.s()\n  print this.y\nend sub\n", ids,
       "6:VXA0739 't' has no member named 'y'\n"},
  };
  RunCases(cases);
}

// The walk does not call the GET, PUT, ON, THREADCALL and cva rules on a
// PRINT statement; on their own statements they still report.
TEST(CheckExprRules, PrintGateLeavesOtherStatementsChecked) {
  const std::vector<std::string> ids{"VXA0742"};
  const CheckCase cases[] = {
      {"a string printed", "dim s as string\nprint s\n", ids, ""},
      {"on a string goto after a print", "dim s as string\nprint s\non s goto a1, a2\na1:\na2:\n", ids,
       "3:VXA0742 'on ... goto' needs a numeric selector, not a string\n"},
  };
  RunCases(cases);
}

// The rules on array names without a subscript run only in a unit where
// some variable is an array, wherever it is declared.
TEST(CheckExprRules, ArrayNameRulesFollowTheUnitsArrays) {
  const std::vector<std::string> ids{"VXA0649"};
  const CheckCase cases[] = {
      {"no array in the unit", "dim n as integer\nprint n + 1\n", ids, ""},
      {"an array in an operation", "dim a(1 to 3) as integer\ndim n as integer\nn = a + 1\n", ids,
       "3:VXA0649 an array name without a subscript is not a value\n"},
      {"an array of a procedure printed", "sub s()\n  dim a(1 to 3) as integer\n  print a\nend sub\n", ids,
       "3:VXA0649 an array name without a subscript is not a value\n"},
      {"a dynamic array in an operation", "dim a() as integer\ndim n as integer\nn = 2 * a\n", ids,
       "3:VXA0649 an array name without a subscript is not a value\n"},
  };
  RunCases(cases);
}

// The operands of ANDALSO and ORELSE are checked as conditions; the walk
// calls that rule on no other operator.
TEST(CheckExprRules, LogicOperandsAreConditions) {
  const std::vector<std::string> ids{"VXA0966"};
  // The string is the right operand in the first row and the left one in the second, so both sides
  // have to be checked. In the last row a comparison serves as the condition and is accepted like
  // a number.
  const CheckCase cases[] = {
      {"a string under andalso", "dim s as string\ndim n as integer\nprint n andalso s\n", ids,
       "3:VXA0966 a condition needs a number or a pointer, and this is a 'string'\n"},
      {"a string under orelse", "dim s as string\ndim n as integer\nprint s orelse n\n", ids,
       "3:VXA0966 a condition needs a number or a pointer, and this is a 'string'\n"},
      {"numbers under andalso", "dim n as integer\nprint n andalso n > 1\n", ids, ""},
  };
  RunCases(cases);
}

}  // namespace check_expr_rules_test
}  // namespace vexa::testing
