// The checking pass over small sources, in process: each case lists the
// diagnostics of the ids it is about, as "line:ID message", in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace check_test {

// Feeds small source programs to the front end and compares the diagnostics that come out, or in a
// few tests the tree, a symbol or a node's type, with what is expected. Most tests fill a table of
// cases, each with a name, a source, the ids to listen for and the expected text, and hand it to
// RunCases. The others build a FrontUnit, call Type() and only then read the results. Tests share
// no state, since each source is a whole program. Expected text is compared as one string, so
// wording, line numbers and sequence all count, and the sequence is not always that of the lines.
TEST(CheckPass, ConstantOverflow) {
  // The rows listen for this one id, so a source may draw other diagnostics without failing. An
  // empty expected text therefore says only that VXA0984 stays silent.
  const std::vector<std::string> ids{"VXA0984"};
  // The accepted range joins the signed and unsigned ranges of the target's width: -128 to 255 for
  // a byte or ubyte, -32768 to 65535 for a short, so 300, -129 and 70000 are refused. By that rule
  // a 64-bit target would take 18446744073709551615, so its row also shows that a long is
  // narrower. Parentheses, a named constant or a const target change nothing, while a variable's
  // value is not followed, even when it was set from a constant.
  const CheckCase cases[] = {
      {"300 into a byte", "dim b as byte = 300\n", ids,
       "1:VXA0984 overflow in constant conversion: 300 does not fit in a 'byte'\n"},
      {"-129 into a byte", "dim b as byte = -129\n", ids,
       "1:VXA0984 overflow in constant conversion: -129 does not fit in a 'byte'\n"},
      {"255 and -128 fit a byte", "dim b as byte = 255\ndim c as byte = -128\n", ids, ""},
      // Either range of the width will do: 200 is a ubyte's, -1 a byte's.
      {"a value of the other signedness fits", "Dim b As Byte = 200\nDim u As UByte = -1\n", ids, ""},
      {"written in capitals", "Dim b As Byte = 300\n", ids,
       "1:VXA0984 overflow in constant conversion: 300 does not fit in a 'byte'\n"},
      {"an assignment", "dim s as short\ns = 70000\n", ids,
       "2:VXA0984 overflow in constant conversion: 70000 does not fit in a 'short'\n"},
      {"a named constant", "const big = 1000\ndim u as ubyte = big\n", ids,
       "2:VXA0984 overflow in constant conversion: 1000 does not fit in a 'ubyte'\n"},
      {"the largest ulongint into a long", "dim l as long = cast(ulongint, -1)\n", ids,
       "1:VXA0984 overflow in constant conversion: 18446744073709551615 does not fit in a 'long'\n"},
      {"a double constant into an integer", "dim i as long = 1e300\n", ids,
       "1:VXA0984 overflow in constant conversion: 1e+300 does not fit in a 'long'\n"},
      {"a variable is no constant", "dim i as integer = 5\ndim b as byte = i\n", ids, ""},
      {"a return value", "function f() as byte\n  return 999\nend function\n", ids,
       "2:VXA0984 overflow in constant conversion: 999 does not fit in a 'byte'\n"},
      {"a parenthesised constant", "dim b as byte = (300)\n", ids,
       "1:VXA0984 overflow in constant conversion: 300 does not fit in a 'byte'\n"},
      {"a const target", "dim b as const byte = 300\n", ids,
       "1:VXA0984 overflow in constant conversion: 300 does not fit in a 'byte'\n"},
      {"a compound assignment is not range-checked", "dim b as byte\nb += 300\n", ids, ""},
      {"a string target takes no range", "dim s as string = \"300\"\n", ids, ""},
  };
  RunCases(cases);
}

// A match has to handle every value its subject can have, and each arm must still have something
// left to match. A gap is reported at the match line with one sample value, a dead arm at its own
// line, and a pattern of the wrong type or field count at the line of the pattern.
TEST(CheckPass, MatchCoverage) {
  const std::vector<std::string> ids{"VXA1250", "VXA1251", "VXA1252", "VXA1253", "VXA1257"};
  const std::string generic =
      "type Pair(of T)\n  a as T\n  b as T\nend type\ntype Segment\n  n as integer\nend type\n"
      "dim p as Pair(of boolean)\ndim x as integer\n";
  // The first arm takes every pair whose first field is TRUE. The second takes those with FALSE,
  // and its bare name y accepts any second field just as the wildcard does, so the two arms
  // together leave nothing.
  const std::string covered = generic + "match p\n case Pair(true, any)\n  x = 1\n case Pair(false, y)\n  x = 2\nend match\n";
  // With only the TRUE arm, what remains is a first field of FALSE with either second field. The
  // message gives one such pair, FALSE, FALSE, and not the whole list.
  const std::string missing = generic + "match p\n case Pair(true, any)\n  x = 1\nend match\n";
  // The else arm closes the match, so the only thing left to report is that a Segment pattern
  // cannot take a Pair subject.
  const std::string otherType = generic + "match p\n case Segment(a)\n  x = 1\n case else\nend match\n";
  // Pair has two fields and the pattern names three. The else arm again keeps the exhaustiveness
  // report out of the expected text.
  const std::string tooMany = generic + "match p\n case Pair(true, any, any)\n  x = 1\n case else\nend match\n";
  // The c_str() pointers stay good because the strings they come from are constants that live
  // until the end of the test. In the guarded row, 'case any if ok' may fail at run time, so it
  // covers nothing: 'case 2' below it stays reachable, and the match still lacks the other
  // integers. An integer subject needs a wildcard or an else, as no list of constants covers it
  // here.
  const CheckCase cases[] = {
      {"a boolean with only TRUE", "dim b as boolean\ndim a as integer\nmatch b\n case true\n  a = 1\nend match\n", ids,
       "3:VXA1250 'match' is not exhaustive: FALSE is not handled\n"},
      {"TRUE and FALSE cover a boolean",
       "dim b as boolean\ndim a as integer\nmatch b\n case true\n  a = 1\n case false\n  a = 2\nend match\n", ids, ""},
      {"an integer with constants only", "dim k as integer\ndim a as integer\nmatch k\n case 1\n  a = 1\nend match\n", ids,
       "3:VXA1250 'match' is not exhaustive: any other value is not handled\n"},
      {"an enum missing a constant",
       "enum Color\n  Red\n  Green\n  Blue\nend enum\ndim c as Color\ndim a as integer\n"
       "match c\n case Color.Red\n  a = 1\n case Color.Blue\n  a = 2\nend match\n",
       ids, "8:VXA1250 'match' is not exhaustive: Green is not handled\n"},
      {"an arm after a wildcard",
       "dim k as integer\ndim a as integer\nmatch k\n case any\n  a = 1\n case 2\n  a = 2\nend match\n", ids,
       "6:VXA1251 this 'match' arm can never run: the arms above it cover every value it matches\n"},
      {"a guarded wildcard covers nothing",
       "dim k as integer\ndim a as integer\ndim ok as boolean\nmatch k\n case any if ok\n  a = 1\n case 2\n  a = 2\nend "
       "match\n",
       ids, "4:VXA1250 'match' is not exhaustive: any other value is not handled\n"},
      {"a match expression with else", "dim k as integer\ndim x as integer\nx = match k\n 1 => 10\n else => 20\nend match\n",
       ids, ""},
      {"constructor patterns over an instance of a generic type", covered.c_str(), ids, ""},
      {"an instance of a generic type missing a value", missing.c_str(), ids,
       "10:VXA1250 'match' is not exhaustive: Pair( of boolean )( FALSE, FALSE ) is not handled\n"},
      {"another type's pattern over an instance", otherType.c_str(), ids,
       "11:VXA1252 the pattern 'segment( ... )' needs a subject of type 'segment', and it is 'Pair( of boolean )'\n"},
      {"too many fields for an instance", tooMany.c_str(), ids,
       "11:VXA1253 'Pair( of boolean )' has 2 fields, and the pattern names 3\n"},
  };
  RunCases(cases);
}

// Slice bounds that are constants are held against the limits known while compiling. For a zstring
// * 10 the highest index is 8, not 9, because the last of the ten places belongs to the
// terminator.
TEST(CheckPass, StringSliceBounds) {
  // Only VXA1051 appears in the expected texts. The other two ids are listed so that a row fails
  // if one of them turns up beside it or in its place.
  const std::vector<std::string> ids{"VXA1051", "VXA1050", "VXA1074"};
  // An empty slice is written with lo one above hi, so 5 to 4 passes and 5 to 3 does not. A
  // dynamic string has no known length, so 3 to i is left alone. A negative lo is wrong for any
  // length, so -2 to i is reported, and the message then prints the words hi and len - 1 where no
  // number is known.
  const CheckCase cases[] = {
      {"past a zstring buffer", "dim z as zstring * 10\nprint z[0 to 9]\n", ids,
       "2:VXA1051 slice 0 to 9 is outside 'z' (0 to 8)\n"},
      {"inside a zstring buffer", "dim z as zstring * 10\nprint z[0 to 8]\nprint z[5 to 4]\n", ids, ""},
      {"lo above hi + 1", "dim z as zstring * 10\nprint z[5 to 3]\n", ids,
       "2:VXA1051 slice 5 to 3 is outside 'z' (0 to 8)\n"},
      {"a negative lo", "dim z as zstring * 10\nprint z[-1 to 2]\n", ids,
       "2:VXA1051 slice -1 to 2 is outside 'z' (0 to 8)\n"},
      {"a dynamic string with a variable bound", "dim s as string\ndim i as integer\nprint s[3 to i]\nprint s[-2 to i]\n",
       ids, "4:VXA1051 slice -2 to hi is outside 's' (0 to len - 1)\n"},
  };
  RunCases(cases);
}

// Inside a const method the object itself is read-only, whichever way it is reached: by a bare
// field name, through this, or through a WITH block over this. The rule follows the object and not
// the type, so a field of a parameter of the same type may be written.
TEST(CheckPass, ConstMethods) {
  const std::vector<std::string> ids{"VXA0664", "VXA0665"};
  const CheckCase cases[] = {
      {"a field written by name, through this and inside WITH this",
       "type T\n  x as integer\n  declare const sub setx()\nend type\n"
       "sub T.setx()\n  x = 1\n  this.x = 2\n  with this\n    .x = 3\n  end with\nend sub\n",
       ids,
       "6:VXA0664 'x' cannot be written from a const method\n"
       "7:VXA0664 'x' cannot be written from a const method\n"
       "9:VXA0664 'x' cannot be written from a const method\n"},
      {"a field of another object", "type T\n  x as integer\n  declare const sub setx(o as T)\nend type\n"
                                    "sub T.setx(o as T)\n  o.x = 1\nend sub\n",
       ids, ""},
      {"a non-const method called from a const one",
       "type T\n  x as integer\n  declare const sub a()\n  declare sub b()\n  declare const sub c()\n  declare static sub d()\n"
       "end type\nsub T.a()\n  b()\n  this.b()\n  c()\n  d()\nend sub\nsub T.b()\nend sub\nsub T.c()\nend sub\n"
       "sub T.d()\nend sub\n",
       ids,
       "9:VXA0665 a const method cannot call the non-const method 'b'\n"
       "10:VXA0665 a const method cannot call the non-const method 'b'\n"},
  };
  RunCases(cases);
}

// Access depends on where the name is used. A type's own methods reach its private fields, a
// derived type's methods reach protected fields but not private ones, and code outside the type
// reaches neither kind.
TEST(CheckPass, MemberAccess) {
  const std::vector<std::string> ids{"VXA0625"};
  const CheckCase cases[] = {
      {"a private field outside its type",
       "type T\n  private:\n  x as integer\n  public:\n  declare sub f()\nend type\nsub T.f()\n  x = 1\nend sub\n"
       "dim t as T\nt.x = 2\n",
       ids, "11:VXA0625 'x' is not accessible here\n"},
      {"a protected field in a derived type's method",
       "type B extends object\n  protected:\n  p as integer\n  private:\n  q as integer\nend type\n"
       "type D extends B\n  declare sub f()\nend type\nsub D.f()\n  p = 1\n  q = 2\nend sub\n",
       ids, "12:VXA0625 'q' is not accessible here\n"},
  };
  RunCases(cases);
}

// Rules that can be judged from a single node and the types of its operands. Most rows put a
// correct use of the same construct beside the wrong one, so both a lost report and a needless one
// change the text.
TEST(CheckPass, NodeRules) {
  // The subscript rows cover reads, stores, strings, fixed-length strings and an array that has no
  // bounds until its REDIM: d( ) takes its one dimension from 'redim d(3)', so d(1, 1) is refused.
  // For an array of procedure pointers only the first list counts as subscripts: f(1)(3, 4) has
  // one subscript and two arguments, while f(1, 2)(3, 4) has one subscript too many. A string * 4
  // is a single value, so naming it for an array parameter fails differently from naming an array
  // of doubles.
  const CheckCase cases[] = {
      {"swap of a literal", "dim a as integer\nswap a, 3\n", {"VXA0642"},
       "2:VXA0642 'swap' needs two variables, not a literal or a constant\n"},
      {"two subscripts on a one-dimensional array", "dim a(1 to 5) as integer\nprint a(1, 2)\nprint a(3)\n", {"VXA0658"},
       "2:VXA0658 'a' is indexed with the wrong number of subscripts\n"},
      {"arrays of strings indexed with the wrong number of subscripts",
       "dim s(1 to 3) as string\nprint s(1, 2)\ns(2, 1) = \"x\"\ndim d() as string\nredim d(3)\nd(1, 1) = \"q\"\n"
       "dim m(1, 1) as ustring\nprint m(1)\nprint s(2); d(3); m(1, 0)\ndim f(2) as string * 4\nprint f(1, 1)\n",
       {"VXA0658"},
       "2:VXA0658 's' is indexed with the wrong number of subscripts\n"
       "3:VXA0658 's' is indexed with the wrong number of subscripts\n"
       "6:VXA0658 'd' is indexed with the wrong number of subscripts\n"
       "8:VXA0658 'm' is indexed with the wrong number of subscripts\n"
       "11:VXA0658 'f' is indexed with the wrong number of subscripts\n"},
      {"an element of an array of procedure pointers called with two arguments",
       "sub s(byval a as long, byval b as long)\nend sub\ndim f(1 to 2) as sub(byval a as long, byval b as long)\n"
       "f(1)(3, 4)\nf(1, 2)(3, 4)\n",
       {"VXA0658"}, "5:VXA0658 'f' is indexed with the wrong number of subscripts\n"},
      {"an array named without parentheses, of other elements or a fixed-length text",
       "sub w(a() as integer)\nend sub\ndim d(3) as double\ndim n(3) as integer\ndim s as string * 4\n"
       "w(d)\nw(n)\nw(s)\n",
       {"VXA0687", "VXA0641"},
       "6:VXA0687 a bydesc parameter takes an array of exactly its element type\n"
       "8:VXA0641 this parameter takes a whole array, not an element\n"},
      {"'&=' on an integer", "dim i as integer\ni &= 2\ndim s as string\ns &= \"x\"\n", {"VXA0635"},
       "2:VXA0635 '&=' concatenates, so its target must be a string\n"},
      {"delete of a non-pointer", "dim i as integer\ndelete i\n", {"VXA0629"}, "2:VXA0629 'delete' takes a pointer\n"},
      {"'.' on a pointer", "type T\n  x as integer\nend type\ndim p as T ptr\nprint p.x\nprint p->x\n", {"VXA0630"},
       "5:VXA0630 '.' reaches a member of a value; this is a pointer, so use '->'\n"},
      {"'->' on an integer pointer", "dim p as integer ptr\nprint p->x\n", {"VXA0631"},
       "2:VXA0631 '->' reaches a member through a pointer to a type; this is not one\n"},
  };
  RunCases(cases);
}

// What a pointer may be assigned from: losing a const on the pointee, an integer other than the
// constant 0, a floating-point value and a pointer to something else each have their own report.
TEST(CheckPass, PointerStores) {
  const CheckCase cases[] = {
      {"a const pointee dropped", "dim a as const integer ptr\ndim b as integer ptr\nb = a\n", {"VXA0747"},
       "3:VXA0747 this drops a pointee's 'const'\n"},
      {"an integer pointer from 1 but not from 0", "dim p as integer ptr = 0\np = 1\n", {"VXA0830"},
       "2:VXA0830 suspicious pointer assignment: a 'integer ptr' from a 'integer'\n"},
      {"a pointer and a double", "dim p as integer ptr\ndim d as double\np = d\n", {"VXA0670"},
       "3:VXA0670 a pointer and a floating-point value do not convert into each other\n"},
      {"the address of a procedure with '...' into its procedure type",
       "function vf cdecl (byval n as long, ...) as long\n  return n\nend function\n"
       "type vfp as function cdecl (byval as long, ...) as long\ndim p as vfp = @vf\ndim q as integer ptr\nq = @vf\n",
       {"VXA0830"}, "7:VXA0830 suspicious pointer assignment: a 'integer ptr' from a 'function( as long ) as long ptr'\n"},
  };
  RunCases(cases);
}

// A byref result hands the caller a reference, so what it refers to must have an address and must
// outlive the call. A literal fails the first condition and a local variable the second, while a
// shared variable meets both.
TEST(CheckPass, AssignmentTargetsAndByrefResults) {
  // A function may give its result with RETURN or by assigning to its own name, and the last two
  // rows put the same pair of rules to both ways. The function h returns the shared s in each
  // source and must stay silent.
  const CheckCase cases[] = {
      {"an enum constant target", "enum Color\n  Red\nend enum\nRed = 1\n", {"VXA0617"},
       "4:VXA0617 cannot modify 'Red': it is a constant\n"},
      {"a byref result from a literal and from a local",
       "function f() byref as integer\n  return 5\nend function\n"
       "function g() byref as integer\n  dim x as integer\n  return x\nend function\n"
       "dim shared s as integer\nfunction h() byref as integer\n  return s\nend function\n",
       {"VXA0711", "VXA0650"},
       "2:VXA0711 a byref result must be assigned something with an address\n"
       "6:VXA0650 a byref result cannot return a local\n"},
      {"a byref result assigned through the function's name from a literal and from a local",
       "function f() byref as integer\n  f = 5\nend function\n"
       "dim shared s as integer\nfunction h() byref as integer\n  h = s\nend function\n"
       "function g() byref as string\n  dim t as string\n  g = t\nend function\n",
       {"VXA0711", "VXA0650"},
       "2:VXA0711 a byref result must be assigned something with an address\n"
       "10:VXA0650 a byref result cannot return a local\n"},
  };
  RunCases(cases);
}

// How names are called and how they may stand as values: argument counts, defaults, subs and array
// names where a value is needed, built-in words without their lists, and objects that can be
// called because their type has an invoke method.
TEST(CheckPass, CallFormsAndBuiltinNames) {
  // With a single candidate the message can say what is wrong: o(1, 2) passes 2 and takes 1, and
  // o( ) leaves out argument 1. With several candidates no one count is the right one, so o(1, 2,
  // 3) and o( ) both become 'no overload matches'. There o(1) and o(1, 2) draw none of the three
  // ids. A pointer to such an object cannot be called, which is why q(1) is refused. The byref row
  // shows that a double variable cannot stand in for an integer reference, while the literal 2 is
  // accepted.
  const CheckCase cases[] = {
      {"too many arguments", "sub s(a as integer)\nend sub\ns(1, 2)\n", {"VXA0775"},
       "3:VXA0775 this call passes 2 argument(s), but 's' takes 1\n"},
      {"a missing argument without default", "function f(a as integer, b as integer) as integer\n  return a\nend function\n"
                                             "print f(1)\n",
       {"VXA0776"}, "4:VXA0776 argument 2 of 'f' is left out, and it has no default\n"},
      {"a bare call statement missing its argument, reported once", "sub f(a as integer)\nend sub\nf\n", {"VXA0776"},
       "3:VXA0776 argument 1 of 'f' is left out, and it has no default\n"},
      // An array of strings is refused too (it used to pass and stop the
      // build at an internal error); a fixed-length string is no array.
      {"an array named without a subscript",
       "dim a(1 to 3) as integer\nprint a\ndim s(1 to 2) as string\nprint s\ndim f as string * 4\nprint f\n",
       {"VXA0649"},
       "2:VXA0649 an array name without a subscript is not a value\n"
       "4:VXA0649 an array name without a subscript is not a value\n"},
      {"mid with one argument", "dim s as string\nprint mid(s)\nprint mid(s, 1)\n", {"VXA0801"},
       "2:VXA0801 'mid' does not take these arguments\n"},
      {"a sub used as a value", "sub s()\nend sub\ndim x as integer = s()\ns()\n", {"VXA0873"},
       "3:VXA0873 's' is a sub and has no value\n"},
      {"a bare built-in name", "dim x as integer = len\n", {"VXA0872"}, "1:VXA0872 'len' needs an argument list\n"},
      {"a byref integer given a double variable", "sub s(byref a as integer)\nend sub\ndim d as double\ns(d)\ns(2)\n",
       {"VXA0698"}, "4:VXA0698 this argument does not convert to the parameter's type\n"},
      {"an object called through its invoke method, with its arguments checked",
       "type C\n  n as long\n  declare sub __vxinvoke(by as long)\nend type\nsub C.__vxinvoke(by as long)\nend sub\n"
       "dim o as C\no(1)\no(1, 2)\no()\ndim q as C ptr\nq(1)\n",
       {"VXA0775", "VXA0776", "VXA0772"},
       "9:VXA0775 this call passes 2 argument(s), but 'o' takes 1\n"
       "10:VXA0776 argument 1 of 'o' is left out, and it has no default\n"
       "12:VXA0772 this expression is not a procedure pointer and cannot be called\n"},
      {"an object of several invoke overloads, called with a count none of them takes",
       "type C\n  n as long\n  declare sub __vxinvoke(by as long)\n  declare sub __vxinvoke(a as long, b as long = 2)\n"
       "end type\nsub C.__vxinvoke(by as long)\nend sub\nsub C.__vxinvoke(a as long, b as long = 2)\nend sub\n"
       "dim o as C\no(1)\no(1, 2)\no(1, 2, 3)\no()\n",
       {"VXA0632", "VXA0775", "VXA0776"},
       "13:VXA0632 no overload of 'o' matches these arguments\n"
       "14:VXA0632 no overload of 'o' matches these arguments\n"},
  };
  RunCases(cases);
}

// Assigning to a member that is not a field: a sub cannot be assigned at all, and a property needs
// a setter that takes the value.
TEST(CheckPass, PropertiesAndMembersAssigned) {
  const char* kType =
      "type T\n  v as integer\n  declare sub run()\n  declare property p() as integer\n  declare property q(x as integer)\n"
      "end type\nsub T.run()\nend sub\nproperty T.p() as integer\n  return v\nend property\n"
      "property T.q(x as integer)\n  v = x\nend property\ndim t as T\n";
  {
    // A FrontUnit is built from one string, so kType is turned into a std::string first; two plain
    // character pointers could not be joined with a plus sign.
    FrontUnit f(std::string(kType) + "t.run = 1\n");
    f.Type();
    EXPECT_EQ(CheckedDiags(f, {"VXA0601"}),
              "16:VXA0601 'run' is a sub, not a property: call it as 'run( ... )' instead of assigning to it\n")
        << f.Messages();
  }
  {
    FrontUnit f(std::string(kType) + "t.p = 1\nt.q = 2\n");
    f.Type();
    EXPECT_EQ(CheckedDiags(f, {"VXA0680"}),
              "16:VXA0680 property 'p' has no setter taking a value, so it cannot be assigned this way\n")
        << f.Messages();
  }
}

// Rules that need only a row or two each: bit fields of 128 bits, initialisers of static var-len
// strings, and variables named in parameter defaults.
TEST(CheckPass, SmallRules) {
  const CheckCase cases[] = {
      {"a 128-bit bit field", "type B\n  f : 3 as int128\n  g as int128\nend type\n", {"VXA1100"},
       "2:VXA1100 a bit field does not support int128 or uint128 yet\n"},
      {"a static var-len string with an initialiser", "sub s()\n  static t as string = \"a\"\nend sub\n", {"VXA0628"},
       "2:VXA0628 var-len string 't' has static storage and cannot be initialized\n"},
      {"a module-level var-len string of no storage class with an initialiser", "dim t as string = \"a\"\n",
       {"VXA0628"}, ""},
      {"a later definition of an extern var-len string with an initialiser",
       "extern x as string\ndim x as string = \"a\"\n", {"VXA0628"},
       "2:VXA0628 var-len string 'x' has static storage and cannot be initialized\n"},
      {"a qualified definition of a static var-len string member with an initialiser",
       "type T\n  n as integer\n  static v as string\nend type\ndim T.v as string = \"a\"\n", {"VXA0628"},
       "5:VXA0628 var-len string 'v' has static storage and cannot be initialized\n"},
      {"a parameter default naming a variable of automatic storage",
       "dim n as integer\ndim shared m as integer\nsub s(a as integer = n, b as integer = m)\nend sub\n", {"VXA0640"},
       "3:VXA0640 a parameter default cannot name 'n', which has automatic storage\n"},
  };
  RunCases(cases);
}

// The subject of a SELECT CASE decides which case values make sense. A user type cannot be
// compared with them, AS CONST needs an integer, and a value outside the subject's type is
// reported at its own case line.
TEST(CheckPass, SelectAndWith) {
  // Each bound of a range is tested by itself: in 'case 1 to 1000' over a byte the 1 fits and the
  // 1000 is what the message names. For a ubyte, 255 is still inside and 300 is not. The string
  // subject accepts "a" and refuses 5, so the kinds are compared value by value and not once for
  // the whole block.
  const CheckCase cases[] = {
      {"select over a user type", "type P\n  x as integer\nend type\ndim p as P\nselect case p\ncase 1\nend select\n",
       {"VXA0964"}, "5:VXA0964 'select case' cannot take a 'p'; select on a field or a conversion of it\n"},
      {"select as const over a double", "dim d as double\nselect case as const d\ncase 1\nend select\n", {"VXA0978"},
       "2:VXA0978 'select case as const' needs an integer subject, and this is a 'double'\n"},
      {"a number case over a string", "dim s as string\nselect case s\ncase 5\ncase \"a\"\nend select\n", {"VXA0714"},
       "3:VXA0714 this case value is not the kind the select subject is\n"},
      {"a case value past a ubyte", "dim u as ubyte\nselect case as const u\ncase 300\ncase 255\nend select\n",
       {"VXA0979"}, "3:VXA0979 overflow in constant conversion: the case value 300 does not fit in a 'ubyte'\n"},
      {"a range bound past a byte", "dim b as byte\nselect case as const b\ncase 1 to 1000\nend select\n", {"VXA0979"},
       "3:VXA0979 overflow in constant conversion: the case value 1000 does not fit in a 'byte'\n"},
      {"with over an integer", "dim i as integer\nwith i\nend with\n", {"VXA0715"},
       "2:VXA0715 'with' takes a UDT value, not a number or a pointer\n"},
  };
  RunCases(cases);
}

// Places where a name means the wrong sort of thing: a type inside itself, a type or a sub where a
// value is expected, and an object's field where there is no object.
TEST(CheckPass, MemberUseAndNamesAsValues) {
  // A type's size is not known until its declaration ends, so a field of the type itself has no
  // size to take, while a pointer to it has. In the static procedure, x belongs to an object and
  // is refused, and y, a shared member, exists without one. Operator new runs before there is an
  // object, so it is treated as static although its declaration does not say so. The arithmetic
  // row puts the type name on the right of a longer expression, so a check of left operands alone
  // would miss it.
  const CheckCase cases[] = {
      {"a type holding itself", "type N\n  v as integer\n  nx as N\n  p as N ptr\nend type\n", {"VXA0878"},
       "3:VXA0878 'n' cannot hold itself: it is still being declared, and only a pointer to it may be a field\n"},
      {"an alias of a builtin type as a value", "type myint as integer\ndim x as integer\nx = myint\n", {"VXA0971"},
       "3:VXA0971 'myint' is a type, not a value\n"},
      {"a sub as an operand and as a printed item", "sub s()\nend sub\ndim x as integer\nx = s + 1\nprint s\n",
       {"VXA0873"}, "4:VXA0873 's' is a sub and has no value\n5:VXA0873 's' is a sub and has no value\n"},
      {"types as the right operand, alone and called, next to number operands",
       "type myint as integer\ndim x as integer\nx = x * 2 + myint\nx = x - myint(3)\n", {"VXA0971"},
       "3:VXA0971 'myint' is a type, not a value\n4:VXA0971 'myint' is a type, not a value\n"},
      {"this in a static member procedure",
       "type T\n  x as integer\n  shared y as integer\n  declare static sub f()\nend type\n"
       "sub T.f()\n  print x\n  print y\nend sub\n",
       {"VXA0937"}, "7:VXA0937 'x' needs an object, and 'f' has none: it is a static member\n"},
      {"this in a type's own operator new",
       "type T\n  x as integer\n  declare operator new(byval size as uinteger) as any ptr\nend type\n"
       "operator T.new(byval size as uinteger) as any ptr\n  print this.x\n  return callocate(size)\nend operator\n",
       {"VXA0937"}, "6:VXA0937 'this' needs an object, and 'new' has none: it is a static member\n"},
  };
  RunCases(cases);
}

// Operators as they are declared and as they are used. A declaration is judged by its place and
// its parameter count, a use by the types of the operands.
TEST(CheckPass, OperatorDeclarationsAndUse) {
  // For the prefix '*', string, zstring and wstring operands all read a first character and pass,
  // but a ustring and an array do not. Compound assignments are judged as the plain operator, so
  // the messages name '*' and '-' without the equals sign, and '+=' on strings is accepted because
  // it joins them. The NOT row listens for VXA0820 too, so that the general report may not appear
  // next to the specific one.
  const CheckCase cases[] = {
      {"a member-only operator outside a type",
       "type V\n  x as integer\nend type\noperator let(byref a as V, b as integer)\nend operator\n", {"VXA0697"},
       "4:VXA0697 operator 'let' must be a member of a type\n"},
      {"a binary operator with three parameters",
       "type V\n  x as integer\nend type\noperator +(a as V, b as V, c as V) as V\n  return a\nend operator\n",
       {"VXA0789"}, "4:VXA0789 operator '+' takes 1 or 2 parameter(s) here\n"},
      {"'*' over an integer and '@' over a literal", "dim i as integer\nprint *i\ndim p as integer ptr = @5\n",
       {"VXA0950", "VXA0951"},
       "2:VXA0950 '*' dereferences a pointer, and this is not one\n"
       "3:VXA0951 '@' takes the address of a variable, and a literal is not one\n"},
      {"'*' over an array, and over strings, whose first character it reads",
       "Dim a(3) As Integer\nPrint *a\nDim s As String\nDim z As ZString * 4\nDim w As WString * 4\n"
       "Dim u As UString\nPrint *s; *z; *w\nPrint *u\n",
       {"VXA0950"},
       "2:VXA0950 '*' dereferences a pointer, and this is not one\n"
       "8:VXA0950 '*' dereferences a pointer, and this is not one\n"},
      {"'[ ]' after an integer", "dim i as integer\nprint i[0]\ndim s as string\nprint s[0]\n", {"VXA0700"},
       "2:VXA0700 '[ ]' indexes a pointer, and this is not one\n"},
      {"'not' over a pointer", "dim p as integer ptr\nprint not p\n", {"VXA0707", "VXA0820"},
       "2:VXA0707 'not' over a pointer; compare it with 0 instead\n"},
      {"'*=' on a pointer and '-=' on strings", "dim p as integer ptr\np *= 2\ndim s as string\ns -= \"a\"\ns += \"b\"\n",
       {"VXA0820"},
       "2:VXA0820 no operator '*' takes these operand types\n"
       "4:VXA0820 no operator '-' takes these operand types\n"},
  };
  RunCases(cases);
}

// A comparison needs either an operator for the type or a cast that leads to something comparable.
TEST(CheckPass, BinaryOperands) {
  // Two values of P without a cast give VXA0720, which is about the type. Once P casts to integer
  // the same comparison is silent. A cast that yields only a string does not help against the
  // number 1, and the report becomes VXA0820, which is about the pair of operands. The last two
  // rows listen for both ids to pin down which one is used.
  const CheckCase cases[] = {
      {"two values of a plain type compared", "type P\n  x as integer\nend type\ndim a as P\ndim b as P\nprint a = b\n",
       {"VXA0720"}, "6:VXA0720 no operator = compares this type\n"},
      {"a type with a cast compares", "type P\n  x as integer\n  declare operator cast() as integer\nend type\n"
                                      "operator P.cast() as integer\n  return x\nend operator\n"
                                      "dim a as P\ndim b as P\nprint a = b\n",
       {"VXA0720", "VXA0820"}, ""},
      {"a string-only cast against a number",
       "type P\n  x as integer\n  declare operator cast() as string\nend type\n"
       "operator P.cast() as string\n  return \"p\"\nend operator\ndim a as P\nprint a = 1\n",
       {"VXA0720", "VXA0820"}, "9:VXA0820 no operator '=' takes these operand types\n"},
  };
  RunCases(cases);
}

// Where a definition or a use asks for more than the declaration gave: extra modifiers, a method
// called without an object, and construction without arguments where no such constructor exists.
TEST(CheckPass, DefinitionsAndDefaultConstruction) {
  const CheckCase cases[] = {
      {"modifiers only on the definition",
       "type T\n  x as integer\n  declare sub m()\nend type\nstatic const sub T.m()\nend sub\n", {"VXA0696"},
       "5:VXA0696 STATIC is written on this definition but not on its declaration\n"
       "5:VXA0696 CONST is written on this definition but not on its declaration\n"},
      {"a non-static method through the type name",
       "type T\n  x as integer\n  declare sub m()\n  declare static sub n()\nend type\n"
       "sub T.m()\nend sub\nsub T.n()\nend sub\nT.m()\nT.n()\n",
       {"VXA0999"}, "10:VXA0999 'm' is not a static member; call it through an object of its type\n"},
      {"new of a type without a default constructor and of a bare zstring",
       "type T\n  x as integer\n  declare constructor(a as integer)\nend type\nconstructor T(a as integer)\n  x = a\n"
       "end constructor\ndim p as T ptr = new T\ndim q as T ptr = new T(1)\ndim z as zstring ptr = new zstring\n",
       {"VXA0657", "VXA0705"},
       "8:VXA0657 the type of 't' has no constructor that takes no argument\n"
       "10:VXA0705 'new' of a bare zstring or wstring allocates nothing\n"},
      {"a field of a type without a default constructor",
       "type A\n  x as integer\n  declare constructor(a as integer)\nend type\nconstructor A(a as integer)\n  x = a\n"
       "end constructor\ntype B\n  f as A\nend type\n",
       {"VXA0657"}, "9:VXA0657 the type of 'f' has no constructor that takes no argument\n"},
  };
  RunCases(cases);
}

// A definition is compared with its earlier declaration by parameter count, by each parameter's
// type and passing mode, and by result. For a plain procedure the message says what differs; for a
// method the parameters pick the declaration, so the report is that none matches.
TEST(CheckPass, DefinitionsAgainstDeclarations) {
  const CheckCase cases[] = {
      {"a sub declared with two parameters and defined with three",
       "declare sub s(a as integer, b as integer)\nsub s(a as integer, b as integer, c as integer)\nend sub\n",
       {"VXA0794"}, "2:VXA0794 's' was declared with 2 parameter(s)\n"},
      {"a parameter declared byref and defined byval",
       "declare sub s(a as integer, byref b as integer)\nsub s(a as integer, byval b as integer)\nend sub\n",
       {"VXA0795"}, "2:VXA0795 parameter 2 of 's' does not match its declaration\n"},
      {"a definition with an 'as any' parameter", "declare sub s(a as any)\nsub s(a as any)\nend sub\n", {"VXA0957"},
       "2:VXA0957 'as any' declares a parameter of any type; a definition must name the type\n"},
      {"a method no declaration matches",
       "type T\n  x as integer\n  declare sub m(a as integer)\nend type\nsub T.m(a as string)\nend sub\n", {"VXA0796"},
       "5:VXA0796 no declaration of 'm' matches this definition\n"},
      {"a matching definition", "declare function f(a as integer) as integer\nfunction f(a as integer) as integer\n"
                                "  return a\nend function\n",
       {"VXA0793", "VXA0794", "VXA0795", "VXA0796"}, ""},
      {"the eighteenth of eighteen parameters differs",
       "declare sub s(a1 as integer, a2 as integer, a3 as integer, a4 as integer, a5 as integer, a6 as integer, "
       "a7 as integer, a8 as integer, a9 as integer, a10 as integer, a11 as integer, a12 as integer, a13 as integer, "
       "a14 as integer, a15 as integer, a16 as integer, a17 as integer, a18 as integer)\n"
       "sub s(a1 as integer, a2 as integer, a3 as integer, a4 as integer, a5 as integer, a6 as integer, "
       "a7 as integer, a8 as integer, a9 as integer, a10 as integer, a11 as integer, a12 as integer, a13 as integer, "
       "a14 as integer, a15 as integer, a16 as integer, a17 as integer, byval a18 as string)\nend sub\n",
       {"VXA0795"}, "2:VXA0795 parameter 18 of 's' does not match its declaration\n"},
      {"a method of eighteen parameters no declaration matches",
       "type T\n  declare sub m(a1 as integer, a2 as integer, a3 as integer, a4 as integer, a5 as integer, "
       "a6 as integer, a7 as integer, a8 as integer, a9 as integer, a10 as integer, a11 as integer, a12 as integer, "
       "a13 as integer, a14 as integer, a15 as integer, a16 as integer, a17 as integer, a18 as integer)\nend type\n"
       "sub T.m(a1 as integer, a2 as integer, a3 as integer, a4 as integer, a5 as integer, a6 as integer, "
       "a7 as integer, a8 as integer, a9 as integer, a10 as integer, a11 as integer, a12 as integer, a13 as integer, "
       "a14 as integer, a15 as integer, a16 as integer, a17 as integer, a18 as string)\nend sub\n",
       {"VXA0796"}, "4:VXA0796 no declaration of 'm' matches this definition\n"},
  };
  RunCases(cases);
}

// A method definition among many declarations of its name: it is held
// against the first declaration, in their order, whose signature it matches,
// whatever lies before it.
TEST(CheckPass, DefinitionsAmongManyOverloads) {
  // All four mismatch reports are listened for, so each row states which one is given and also
  // that the other three are not.
  const std::vector<std::string> ids{"VXA0793", "VXA0794", "VXA0795", "VXA0796"};
  // The fields hold only what differs from row to row. The program around them and the line number
  // of the report are worked out in the loop below.
  struct Row {
    const char* name;
    const char* declarations;  // inside TYPE T, after the others of m
    const char* definition;    // after END TYPE
    const char* expected;      // "ID message" of the report at the definition, or ""
  };
  // The result type plays no part in finding the declaration: 'another result' finds its match by
  // the parameter and is then told that the result differs. A typedef counts as the type it stands
  // for, so Crate matches Box. The last two rows show the effect of order: when the parameter of
  // any type comes first it is taken, and then reported because it is not a string, and when the
  // exact one comes first nothing is reported.
  const Row rows[] = {
      {"its own declaration", "  declare sub m(byref a as Box)\n", "sub T.m(byref a as Box)\nend sub\n", ""},
      {"another result", "  declare function m(byref a as Box) as long\n",
       "function T.m(byref a as Box) as integer\n  return 1\nend function\n",
       "VXA0793 the result of 'm' does not match its declaration"},
      {"a typedef of the declared type", "  declare sub m(byref a as Box)\n", "sub T.m(byref a as Crate)\nend sub\n",
       ""},
      {"no declaration of its parameters", "  declare sub m(byref a as Box)\n", "sub T.m(byref a as string)\nend sub\n",
       "VXA0796 no declaration of 'm' matches this definition"},
      {"a declaration of any type first", "  declare sub m(a as any)\n  declare sub m(byref a as string)\n",
       "sub T.m(byref a as string)\nend sub\n", "VXA0795 parameter 1 of 'm' does not match its declaration"},
      {"a declaration of any type after its own", "  declare sub m(byref a as string)\n  declare sub m(a as any)\n",
       "sub T.m(byref a as string)\nend sub\n", ""},
  };
  for (const Row& row : rows) {
    std::string source = "type Box\n  x as integer\nend type\ntype Crate as Box\n";
    std::string others;
    // Thirty overloads of m, each over a type of its own, go ahead of the row's declarations. None
    // of them fits a definition in the table, so the search has to pass all thirty, and a match in
    // the wrong place would show up as a wrong or absent report.
    for (int i = 0; i < 30; ++i) {
      source += "type F" + std::to_string(i) + "\n  x as integer\nend type\n";
      others += "  declare sub m(byref a as F" + std::to_string(i) + ")\n";
    }
    source += "type T\n  x as integer\n" + others + row.declarations + "end type\n";
    const int line = static_cast<int>(std::count(source.begin(), source.end(), '\n')) + 1;
    source += row.definition;
    FrontUnit f(source);
    f.Type();
    // An empty text in the row stands for no report at all, so the line prefix and the closing
    // newline are added only when there is a message.
    const std::string expected = *row.expected ? std::to_string(line) + ":" + row.expected + "\n" : "";
    // EXPECT and not ASSERT, so one failing row does not hide the rest. The row's name and the
    // unit's messages are printed because the generated source is too long to recognise by its
    // line number.
    EXPECT_EQ(CheckedDiags(f, ids), expected) << row.name << "\n" << f.Messages();
  }
}

// Conversions that a built-in or an assignment cannot make, chiefly pointers into integers. The
// width of the target matters: an integer can hold a pointer and a long cannot.
TEST(CheckPass, ConversionBuiltinsAndPointerNarrowing) {
  // This is why cint(p) and 'dim i as integer = @x' pass while clng(p) and 'dim l as long = @x'
  // are refused. The last row adds that storing a pointer variable into an integer, though it
  // fits, still draws a notice asking for a cast.
  const CheckCase cases[] = {
      {"clng and cint of a pointer", "dim p as byte ptr\nprint clng(p)\nprint cint(p)\n", {"VXA0890"},
       "2:VXA0890 'clng' cannot convert a 'byte ptr'\n"},
      {"sqr of a string", "dim s as string\nprint sqr(s)\n", {"VXA0928"}, "2:VXA0928 'sqr' takes a number, not a 'string'\n"},
      {"the last word of the first list and a word of the second", "dim s as string\nprint frac(s)\nprint hex(s)\n",
       {"VXA0928"}, "2:VXA0928 'frac' takes a number, not a 'string'\n3:VXA0928 'hex' takes a number, not a 'string'\n"},
      {"lbound of an integer", "dim i as integer\ndim a(3) as integer\nprint lbound(i)\nprint lbound(a)\n", {"VXA1023"},
       "3:VXA1023 the argument of 'lbound' must be an array, not 'integer'\n"},
      {"a long initialised with an address", "dim x as integer\ndim l as long = @x\ndim i as integer = @x\n",
       {"VXA0910"}, "2:VXA0910 a pointer does not fit in a 'long'; only a pointer-sized integer takes one\n"},
      {"a pointer stored into an integer warns", "dim x as integer\ndim p as integer ptr\nx = p\n", {"VXA0968"},
       "3:VXA0968 implicit conversion: a 'integer' from a 'integer ptr'; cast( ) it if that is meant\n"},
  };
  RunCases(cases);
}

// The initialiser of a CONST must be computable while compiling. One variable anywhere in it is
// enough to spoil it, and so is a call such as left( ), even when its arguments are literals.
TEST(CheckPass, ConstantInitialisers) {
  // Each source ends with a constant that must be accepted, 2 + 3 or "x" + "y", to show that
  // arithmetic and joining of literals do fold. Naming a variable is not forbidden as such:
  // sizeof(v) needs only the type of v and not its value.
  const CheckCase cases[] = {
      {"a variable and a field of a variable",
       "type P\n  x as integer\nend type\ndim v as integer\ndim q as P\nconst a = v + 1\nconst b = q.x\nconst c = 2 + 3\n",
       {"VXA0605"}, "6:VXA0605 expected a constant expression\n7:VXA0605 expected a constant expression\n"},
      {"a string joined with a variable and left of a literal",
       "dim s as string\nconst t = \"a\" & s\nconst u = left(\"abc\", 1)\nconst w = \"x\" + \"y\"\n", {"VXA0605"},
       "2:VXA0605 expected a constant expression\n3:VXA0605 expected a constant expression\n"},
      {"sizeof of a variable is constant", "dim v as double\nconst n = sizeof(v)\n", {"VXA0605"}, ""},
  };
  RunCases(cases);
}

// Both results of an IIF have to end up as one value of one type, and for a user type that value
// has to be built from one of them.
TEST(CheckPass, IifResults) {
  const CheckCase cases[] = {
      {"strings of two kinds under a variable condition",
       "dim c as integer\ndim s as string\ndim w as wstring * 4\nprint iif(c, s, w)\nprint iif(1, s, w)\n", {"VXA0946"},
       "4:VXA0946 iif cannot choose between a narrow string and a wstring: both results must be the same kind of "
       "string\n"},
      {"a type iif cannot copy",
       "type P\n  x as integer\n  declare constructor(a as integer, b as integer)\nend type\n"
       "constructor P(a as integer, b as integer)\n  x = a\nend constructor\ndim p as P = P(1, 2)\ndim q as P = P(3, 4)\n"
       "dim c as integer\ndim r as P = iif(c, p, q)\n",
       {"VXA0882"}, "11:VXA0882 iif cannot build a 'p': it has constructors, but neither a default nor a copy one\n"},
  };
  RunCases(cases);
}

// An EXTERN array and the DIM that defines it must describe the same array: the same number of
// dimensions and the same bounds. The report stands at the definition, since that is where the
// disagreement becomes visible.
TEST(CheckPass, ExternRedeclarations) {
  // Bounds are compared at both ends: 0 to 10 disagrees with 1 to 10 although the upper bound is
  // the same. A second dimension gives VXA0728 alone, without a bounds report beside it.
  const CheckCase cases[] = {
      {"bounds that disagree and agree",
       "extern a(1 to 10) as integer\ndim a(0 to 10) as integer\nextern b(1 to 10) as integer\ndim b(1 to 10) as integer\n",
       {"VXA0727", "VXA0728"}, "2:VXA0727 the bounds of 'a' disagree with its EXTERN declaration\n"},
      {"another number of dimensions", "extern a(1 to 10) as integer\ndim a(1 to 10, 1 to 2) as integer\n",
       {"VXA0727", "VXA0728"}, "2:VXA0728 'a' is declared EXTERN with a different number of dimensions\n"},
  };
  RunCases(cases);
}

// Statements with their own demands on an operand, as opposed to the general assignment rules:
// LINE INPUT writes a string, LSET does not read a ustring, and a call written without parentheses
// still checks its byref argument.
TEST(CheckPass, StatementTargets) {
  const CheckCase cases[] = {
      {"line input into an integer", "dim i as integer\nline input i\ndim s as string\nline input s\n", {"VXA0967"},
       "2:VXA0967 'line input' reads into a string, and this is a 'integer'\n"},
      {"lset from a ustring", "dim s as string * 8\ndim u as ustring\nlset s, u\n", {"VXA0980"},
       "3:VXA0980 'lset' cannot take a ustring source; convert it with str( ) first\n"},
      {"a constant passed byref", "sub s(byref a as integer)\nend sub\ndim c as const integer = 1\ns c\n", {"VXA0699"},
       "4:VXA0699 a const value cannot be passed to a non-const byref parameter\n"},
  };
  RunCases(cases);
}

// The type written on a FOR EACH variable has to accept what the loop yields: an array's elements,
// an iterator's values or a string's characters. Each program is built from the strings below, and
// those that use records start with the same four lines.
TEST(CheckPass, ForEachRecordElements) {
  const char* records = "type R\n  a as integer\nend type\ndim arr(2) as R\n";
  const std::string intoLong = std::string(records) + "for each x as long in arr\nnext\n";
  const std::string intoRecord = std::string(records) + "dim n(2) as long\nfor each y as R in n\nnext\n";
  // The second loop gives no type for w, so w takes the type of the elements and there is nothing
  // to convert.
  const std::string same = std::string(records) + "for each z as R in arr\nnext\nfor each w in arr\nnext\n";
  const std::string numbers = "dim n(2) as long\nfor each d as double in n\nnext\n";
  // A byref variable refers to the element itself and so must have its exact type. The double in
  // the first loop is refused here, although the by-value loop in numbers accepts the same pair of
  // types.
  const std::string byref = "dim n(2) as long\nfor each byref d as double in n\nnext\nfor each byref e as long in n\nnext\n";
  const std::string iterated = std::string(records) +
                               "type It\n  n as long\n  declare function isvalid() as boolean\n  declare function value() as R\n"
                               "  declare sub movenext()\nend type\ntype Coll\n  n as long\n  declare function getiterator() as It\n"
                               "end type\ndim bag as Coll\nfor each r as R in bag\nnext\nfor each x as long in bag\nnext\n";
  // Text and numbers do not convert into each other in either direction, and a string element
  // fills a string or a ustring but not a fixed-length text. Walking through a string, or through
  // a slice of one, yields numbers and not one-letter strings, so a long or a ubyte variable is
  // accepted and a by-value string variable is refused.
  const CheckCase cases[] = {
      {"fixed-length texts fill a string, not other texts or numbers",
       "dim a(1) as string * 5\nfor each x as string in a\nnext\nfor each y as zstring * 3 in a\nnext\n"
       "for each n as long in a\nnext\n",
       {"VXA0738"}, "4:VXA0738 no conversion between these two types\n6:VXA0738 no conversion between these two types\n"},
      {"a byref variable of another type", byref.c_str(), {"VXA0738"}, "2:VXA0738 no conversion between these two types\n"},
      {"an iterator's record values", iterated.c_str(), {"VXA0738"}, "18:VXA0738 no conversion between these two types\n"},
      {"a record element into a number", intoLong.c_str(), {"VXA0738"}, "5:VXA0738 no conversion between these two types\n"},
      {"a number element into a record", intoRecord.c_str(), {"VXA0738"}, "6:VXA0738 no conversion between these two types\n"},
      {"records into their own type", same.c_str(), {"VXA0738"}, ""},
      {"numbers convert", numbers.c_str(), {"VXA0738"}, ""},
      {"numbers fill no text variable",
       "dim n(1) as long\nfor each s as string in n\nnext\nfor each u as ustring in n\nnext\n"
       "for each f as string * 4 in n\nnext\nfor each p as zstring ptr in n\nnext\n",
       {"VXA0738"},
       "2:VXA0738 no conversion between these two types\n4:VXA0738 no conversion between these two types\n"
       "6:VXA0738 no conversion between these two types\n"},
      {"strings fill only string variables",
       "dim w(1) as string\nfor each n as long in w\nnext\nfor each f as string * 4 in w\nnext\n"
       "for each s as string in w\nnext\nfor each u as ustring in w\nnext\n",
       {"VXA0738"},
       "2:VXA0738 no conversion between these two types\n4:VXA0738 no conversion between these two types\n"},
      {"the characters of a string and of a slice are numbers",
       "dim t as string = \"ab\"\nfor each c as string in t\nnext\nfor each d as string in t[0 to 1]\nnext\n"
       "for each n as long in t\nnext\nfor each b as ubyte in t[0 to 1]\nnext\nfor each byref r as string in t\nnext\n",
       {"VXA0738"},
       "2:VXA0738 no conversion between these two types\n4:VXA0738 no conversion between these two types\n"},
  };
  RunCases(cases);
}

// The rule judges the lambda as written in its generic, once, however many
// instances of the generic the program makes.
TEST(CheckPass, CapturingLambdaTypeParameters) {
  // The lambda captures k and also takes a parameter of the type T, which together are what the
  // rule forbids. Nothing in this part calls keep, so the report cannot depend on an instance
  // being made.
  const std::string generic =
      "function keep(of T)(byval a as T) as T\n  dim k as long = 1\n"
      "  var f = function [byval k](byval q as T) as T\n    return q\n  end function\n"
      "  return f(a)\nend function\n";
  const std::string message = "1:VXA0921 the capturing lambda's parameter 'q' cannot be of the generic's type parameter 't'\n";
  // The same shape with a parameter of type T ptr is allowed, even though the generic is used and
  // an instance is made.
  const std::string pointer = "function keep(of T)(byval a as T) as long\n  dim k as long = 1\n"
                              "  var f = function [byval k](byval q as T ptr) as long\n    return k\n  end function\n"
                              "  return f(@a)\nend function\nprint keep(1)\n";
  // An integer, a double and a string give three instances. If the lambda were judged once per
  // instance the message would repeat, and the comparison with a single message would fail.
  const std::string used = generic + "print keep(1)\nprint keep(2.5)\nprint keep(\"s\")\n";
  const CheckCase cases[] = {
      {"a generic never used", generic.c_str(), {"VXA0921"}, message.c_str()},
      {"a generic used with three types", used.c_str(), {"VXA0921"}, message.c_str()},
      {"a pointer to the type parameter", pointer.c_str(), {"VXA0921"}, ""},
  };
  RunCases(cases);
}

// A FOR counter has to be a plain variable that can be stepped and compared. Numbers, enums and
// pointers can; text cannot; a record can when its own operators fit the form of the loop.
TEST(CheckPass, ForCounters) {
  const CheckCase cases[] = {
      {"a constant counter", "const n = 3\nfor n = 1 to 2\nnext\n", {"VXA0617"},
       "2:VXA0617 cannot modify 'n': it is a constant\n"},
      {"a byref parameter counter", "sub s(byref i as integer)\n  for i = 1 to 2\n  next\nend sub\n", {"VXA0953"},
       "2:VXA0953 a FOR counter must be a scalar variable, not a field, element, dereference or byref parameter\n"},
      {"a local counter", "dim i as integer\nfor i = 1 to 2\nnext\nfor j as integer = 1 to 2\nnext\n",
       {"VXA0617", "VXA0953"}, ""},
      {"text counters do not count",
       "dim s as string\nfor s = \"a\" to \"c\"\nnext\nfor z as zstring * 4 = \"a\" to \"b\"\nnext\n",
       {"VXA0953"},
       "2:VXA0953 a FOR counter must be a scalar variable, not a field, element, dereference or byref parameter\n"
       "4:VXA0953 a FOR counter must be a scalar variable, not a field, element, dereference or byref parameter\n"},
      {"pointer, floating and enum counters count",
       "enum E\n  a\n  b\nend enum\ndim p as byte ptr\nfor p = 0 to 0\nnext\nfor d as double = 0 to 1 step 0.5\nnext\n"
       "for e as E = E.a to E.b\nnext\n",
       {"VXA0953", "VXA0820"}, ""},
      {"a record counter needs for, step and next for its form",
       "type R\n  x as integer\nend type\ndim a as R\nfor a = a to a\nnext\n"
       "type S\n  x as integer\n  declare operator for()\n  declare operator step()\n"
       "  declare operator next(byref e as S) as integer\nend type\n"
       "dim b as S\nfor b = b to b\nnext\nfor b = b to b step b\nnext\n",
       {"VXA0953", "VXA0820"},
       "5:VXA0820 no operator 'for' takes these operand types\n"
       "16:VXA0820 no operator 'for' takes these operand types\n"},
      {"a next that answers with a record",
       "type S\n  x as integer\n  declare operator for()\n  declare operator step()\n"
       "  declare operator next(byref e as S) as S\nend type\ndim b as S\nfor b = b to b\nnext\n",
       {"VXA0820"}, "8:VXA0820 no operator 'next' takes these operand types\n"},
  };
  RunCases(cases);
}

// Arrays as whole values: they can be returned from a function declared to return one, but cannot
// be assigned or swapped without an index.
TEST(CheckPass, ArrayResults) {
  // The row with g returns the array of another call, and f inside it returns a brace list; both
  // are accepted, so three ids are listened for and none is expected.
  const CheckCase cases[] = {
      {"a whole array assigned and swapped",
       "dim a(1 to 3) as integer\ndim b(1 to 3) as integer\na = b\nswap a, b\n", {"VXA0930"},
       "3:VXA0930 a whole array cannot be assigned or swapped: index it, as in 'a( i )'\n"
       "4:VXA0930 a whole array cannot be assigned or swapped: index it, as in 'a( i )'\n"},
      // A result written 'as long( )' is an array, not a long.
      {"a number returned for an array", "function f() as long()\n  return 5\nend function\n",
       {"VXA0838", "VXA0842"},
       "2:VXA0838 this function returns an array: 'return' takes a brace list, a local array, or a call that "
       "returns an array of the same element type\n"},
      {"another call's array returned",
       "function f() as long()\n  return {1}\nend function\nfunction g() as long()\n  return f()\nend function\n",
       {"VXA0838", "VXA0842", "VXA0702"}, ""},
  };
  RunCases(cases);
}

// An argument is converted to its parameter much as in an assignment, but the reports are partly
// different: a pointer for a double gives VXA0970 here, where an assignment gives VXA0670.
TEST(CheckPass, CallArgumentConversions) {
  const CheckCase cases[] = {
      {"a const pointee passed for a plain pointer",
       "sub s(p as integer ptr)\nend sub\ndim q as const integer ptr\ns(q)\n", {"VXA0747"},
       "4:VXA0747 this drops a pointee's 'const'\n"},
      {"a pointer for a double parameter", "sub s(d as double)\nend sub\ndim p as integer ptr\ns(p)\n", {"VXA0970"},
       "4:VXA0970 passing a 'integer ptr' for a 'double' parameter; cast( ) it if that is meant\n"},
      {"a number for a string parameter", "sub s(t as string)\nend sub\ns(5)\ns(\"a\")\n", {"VXA0698"},
       "3:VXA0698 this argument does not convert to the parameter's type\n"},
      {"a const variable passed by reference",
       "sub s(byref a as integer)\nend sub\nsub t(byval a as integer)\nend sub\ndim c as const integer = 1\ns(c)\nt(c)\n",
       {"VXA0699"}, "6:VXA0699 a const value cannot be passed to a non-const byref parameter\n"},
  };
  RunCases(cases);
}

// A variable or field needs a type with a known size. ANY has none, and a zstring or wstring has
// one only with a positive constant length; a pointer to each of them is accepted.
TEST(CheckPass, VariableDeclarations) {
  // The length may be an expression as long as it folds: Len("ab") + 1 gives 3 and is accepted.
  // The variable n does not fold, even though it was set to 3, and 0 leaves no room, so both are
  // reported with the same words as a zstring without a length.
  const CheckCase cases[] = {
      {"a bare zstring", "dim z as zstring\ndim y as zstring * 4\ndim p as zstring ptr\n", {"VXA0996"},
       "1:VXA0996 'z' is a bare zstring, which has no length; write 'zstring * N' or 'zstring ptr'\n"},
      {"a variable of type any", "dim a as any\ndim p as any ptr\n", {"VXA0898"},
       "1:VXA0898 'a' cannot be of type ANY: only a pointer to it can\n"},
      {"a bare wstring field", "type T\n  w as wstring\nend type\n", {"VXA0996"},
       "2:VXA0996 'w' is a bare wstring, which has no length; write 'wstring * N' or 'wstring ptr'\n"},
      // A length that is no positive constant gives no storage either.
      {"zstring lengths that do not fold",
       "dim n as integer = 3\nDim a As ZString * n\ndim b as zstring * 0\ndim c as zstring * Len(\"ab\") + 1\n",
       {"VXA0996"},
       "2:VXA0996 'a' is a bare zstring, which has no length; write 'zstring * N' or 'zstring ptr'\n"
       "3:VXA0996 'b' is a bare zstring, which has no length; write 'zstring * N' or 'zstring ptr'\n"},
      {"a wstring field of length 0", "type T\n  w as wstring * 0\n  k as wstring * 2\nend type\n", {"VXA0996"},
       "2:VXA0996 'w' is a bare wstring, which has no length; write 'wstring * N' or 'wstring ptr'\n"},
  };
  RunCases(cases);
}

// A derived object contains its base, so each way of constructing the derived type must be able to
// construct the base as well. Unions have the opposite trouble, since a member that needs
// construction cannot share its storage.
TEST(CheckPass, BaseConstructorsAndUnionMembers) {
  // D has no constructor, so one would have to be made for it, and that one has no argument to
  // give B. Dog supplies its own and calls Base(1), which settles plain construction but not
  // copying, so the second report asks for a copy constructor. Dog is spelled in the message as
  // the source declares it, capital letter included.
  const CheckCase cases[] = {
      {"a derived type without constructors over a base that needs an argument",
       "type B extends object\n  x as integer\n  declare constructor(a as integer)\nend type\n"
       "constructor B(a as integer)\n  x = a\nend constructor\ntype D extends B\n  y as integer\nend type\n",
       {"VXA0654"}, "8:VXA0654 the base of 'D' has no constructor that takes no argument\n"},
      {"a derived type that cannot be given a copy constructor, named as declared",
       "type B extends object\n  x as integer\n  declare constructor(a as integer)\nend type\n"
       "constructor B(a as integer)\n  x = a\nend constructor\nType Dog Extends B\n  Declare Constructor()\nEnd Type\n"
       "Constructor Dog()\n  Base(1)\nEnd Constructor\n",
       {"VXA0926"},
       "8:VXA0926 'Dog' needs a copy constructor: its base has no constructor that takes no argument, so none can be "
       "made for it\n"},
      {"a string member of a union", "union U\n  s as string\n  i as integer\nend union\n", {"VXA0998"},
       "2:VXA0998 's' cannot be a member of a union: a variable-length string has to be constructed and destroyed\n"},
  };
  RunCases(cases);
}

// The whole-unit sweeps visit every node up to the last one. A generic
// instance is parsed after the unit, so its constructor is the tree's last
// node; the other constructs stand last in the source.
TEST(CheckPass, SweepsReachTheLastNode) {
  // Seven lines that give the base type a single constructor with an argument. Constructors of
  // types derived from it then have to call base( ... ) themselves.
  const std::string base =
      "type B extends object\n  x as integer\n  declare constructor(a as integer)\nend type\n"
      "constructor B(a as integer)\n  x = a\nend constructor\n";
  const std::string instance = base +
                               "type Box(of T) extends B\n  v as T\n  declare constructor(a as T)\nend type\n"
                               "constructor Box(a as T)\n  v = a\nend constructor\ndim bx as Box(of long) = Box(of long)(3)\n";
  {
    FrontUnit f(instance);
    f.Type();
    const int32_t last = NodeCount(f.u.tree);
    // Checks the premise before the result. Node numbers run from 1 up to and including the count,
    // so if some other node came last, the test would still pass without testing the end of the
    // sweep.
    ASSERT_EQ(NodeKindAt(f.u.tree, last), N_PROC);
    EXPECT_EQ(DeclOfNode(f.u.tree, last).op, KW_CONSTRUCTOR);
    EXPECT_EQ(CheckedDiags(f, {"VXA0927"}),
              "12:VXA0927 this constructor of 'Box' must call base( ... ): its base has no constructor that takes no "
              "argument\n"
              "12:VXA0927 this constructor of 'box<6>' must call base( ... ): its base has no constructor that takes no "
              "argument\n");
  }
  // This opening leaves the type unfinished, so each source below adds its own member declaration
  // and the closing line.
  const char* type = "type P\n  x as integer\n";
  const std::string constCall = std::string(type) +
                                "  declare function get() as integer\nend type\nfunction P.get() as integer\n"
                                "  return x\nend function\ndim c as const P\nprint c.get()\n";
  // The property v can only be set, and the last line reads it.
  const std::string setterOnly = std::string(type) +
                                 "  declare property v(byval a as integer)\nend type\nproperty P.v(byval a as integer)\n"
                                 "  x = a\nend property\ndim q as P\nprint q.v\n";
  // The overloads take a P and an integer, so the parameter cannot settle what type(1) should
  // build. With a single candidate it could.
  const std::string typeBuild = std::string(type) +
                                "end type\nsub f overload(byval a as P)\nend sub\nsub f overload(byval a as integer)\n"
                                "end sub\nf(type(1))\n";
  // Both namespaces declare g and both are in use, so the bare call on the last line has two equal
  // candidates.
  const std::string usings =
      "namespace A\n  sub g()\n  end sub\nend namespace\nnamespace C\n  sub g()\n  end sub\nend namespace\n"
      "using A\nusing C\ng()\n";
  const CheckCase cases[] = {
      {"a const object's call", constCall.c_str(), {"VXA0935"},
       "9:VXA0935 'get' is not a const method, so a const object cannot call it\n"},
      {"a read of a setter-only property", setterOnly.c_str(), {"VXA0934"},
       "9:VXA0934 'v' is a property with only a setter: it can be assigned, not read\n"},
      {"a type build for an overloaded sub", typeBuild.c_str(), {"VXA0925"},
       "8:VXA0925 type( ... ) has no type to build here: write type<T>( ... )\n"},
      {"a name two usings declare", usings.c_str(), {"VXA0919"},
       "11:VXA0919 'g' is ambiguous: more than one USING in effect declares it; qualify it\n"},
  };
  RunCases(cases);
}

// A chain of typedefs that comes back to itself names no real type. The report is made where such
// a type is needed, at the field and at the variable, not at the two typedef lines.
TEST(CheckPass, TypedefCycles) {
  // The second typedef is written with a small a and still closes the circle, since names do not
  // depend on case. The message spells the name in small letters too.
  const CheckCase cases[] = {
      {"a field and a variable of a cycle written in two cases",
       "type A as B\ntype B as a\ntype T\n  f as A\nend type\ndim v as A\n", {"VXA0899"},
       "4:VXA0899 'a' is a typedef defined in terms of itself\n6:VXA0899 'a' is a typedef defined in terms of itself\n"},
      {"typedefs without a cycle", "type C as long\ntype T\n  g as C\n  h as long\nend type\ndim v as c\n", {"VXA0899"}, ""},
  };
  RunCases(cases);
}

// Moving means taking over an object's contents, so a plain number, which has nothing to hand
// over, is refused.
TEST(CheckPass, MoveCalls) {
  const CheckCase cases[] = {
      {"move of a number", "dim i as integer\ndim j as integer = move(i)\n", {"VXA1274"},
       "2:VXA1274 'move( )' moves an object of a TYPE, and 'integer' is not one\n"},
  };
  RunCases(cases);
}

// The walk keeps its own stack: an expression of 100,000 terms is checked
// without exhausting the thread's stack.
TEST(CheckPass, DeepExpressionDoesNotOverflowTheStack) {
  // The sum is made of a variable, so it cannot be folded into one number and the tree stays as
  // deep as it is long.
  std::string source = "dim a as integer\ndim b as integer\nb = a";
  for (int i = 0; i < 100000; ++i) source += " + a";
  source += "\n";
  // The second sum is all literals and initialises a constant, so working out its value has to
  // cope with the same depth.
  source += "const c = 1";
  for (int i = 0; i < 100000; ++i) source += " + 1";
  source += "\n";
  FrontUnit f(source);
  f.Type();
  // There is no result to compare: reaching this line is the test, since exhausting the stack
  // would end the whole process.
  SUCCEED();
}

// An implicit conversion of an object to an interface becomes a "cast" call
// whose arguments exist before the call node reads them.
TEST(CheckPass, InterfaceUpcastBecomesACast) {
  FrontUnit f(
      "interface IShape\n  declare function area() as double\nend interface\n"
      "type Circle extends object\n  implements IShape\n  r as double\n  declare function area() as double\nend type\n"
      "function Circle.area() as double\n  return r * r\nend function\n"
      "dim c as Circle\ndim s as IShape = c\n");
  // The count is taken between parsing and typing. Nodes numbered up to it come from the source,
  // and higher numbers were added by Type(), which is how the loop below tells them apart.
  const int32_t before = NodeCount(f.u.tree);
  f.Type();
  EXPECT_EQ(f.MessagesOf({"VXA1009", "VXA1012"}), "");
  const SyntaxTree& t = f.u.tree;
  int32_t casts = 0;
  // Only source nodes are visited, because the conversion turns an existing node, the c in the
  // initialiser, into the call. The upper end is the old count, though the tree has grown since.
  for (int32_t n = 1; n <= before; ++n) {
    if (NodeKindAt(t, n) != N_CALL) continue;
    const ListHeader h = ListOfNode(t, n);
    // A call written in the source would have its head among the source nodes. A head above the
    // old count can only have been added while typing, so this leaves the inserted casts.
    if (h.head <= before) continue;
    ++casts;
    // Two arguments, the target type and the value converted. This is an ASSERT because the next
    // lines index the item list by this count and starting place.
    ASSERT_EQ(h.count, 2);
    // Each argument must already be a node of the tree. A number above the count would mean that
    // the call was written before its arguments were.
    for (int32_t i = 0; i < h.count; ++i) EXPECT_LE(t.items[static_cast<size_t>(h.start + i)], NodeCount(t));
    EXPECT_EQ(NodeKindAt(t, t.items[static_cast<size_t>(h.start)]), N_TYPEREF);
  }
  // The source has one place where a Circle becomes an IShape, so exactly one cast is expected;
  // zero would mean the conversion was left unmarked, and two that it was made twice.
  EXPECT_EQ(casts, 1) << f.Messages();
}

// A qualified DIM defines the EXTERN variable of its namespace: the
// variable stops being extern, becomes shared and takes the definition as
// its declaration, which is what lowering gives storage to.
TEST(CheckPass, QualifiedDefinitionBindsTheExternVariable) {
  FrontUnit f("namespace N\n  extern x as integer\nend namespace\ndim N.x as integer = 5\nprint N.x\n");
  f.Type();
  int32_t x = 0;
  // Symbol numbers start at 1, which leaves 0 free to mean that nothing was found. The search does
  // not stop at a match, so the last variable named x would be the one examined.
  for (int32_t s = 1; s <= SymbolCount(f.u.symbols); ++s) {
    const Symbol* sym = SymbolAt(f.u.symbols, s);
    if (sym->kind == kDeclVar && InternedText(f.c.interner, sym->name) == "x") x = s;
  }
  // Stops the test here when no such variable exists, as looking up symbol 0 below would make no
  // sense.
  ASSERT_NE(x, 0) << f.Messages();
  const Symbol* sym = SymbolAt(f.u.symbols, x);
  EXPECT_EQ(sym->flags & kSymExtern, 0u) << f.Messages();
  EXPECT_NE(sym->flags & kSymShared, 0u);
  EXPECT_NE(sym->flags & 0x400000u, 0u);
  // The payload of the symbol is read as a node number, and the node there must be a variable item
  // of a DIM.
  EXPECT_EQ(NodeKindAt(f.u.tree, static_cast<int32_t>(sym->payload)), N_VAR_ITEM);
}

// An untyped type( ... ) build returned from a function takes the result
// TYPE when that TYPE has a destructor, so lowering constructs it.
TEST(CheckPass, ConstructionAndHandOver) {
  const CheckCase cases[] = {
      {"bare strings by value",
       "sub s(byval z as zstring)\nend sub\nsub t(byref z as zstring)\nend sub\nsub u(byval p as zstring ptr)\nend sub\n"
       "function f() as wstring\nend function\ndeclare function g() as zstring\n",
       {"VXA0963"},
       "1:VXA0963 a bare zstring or wstring is not passed or returned by value; use a pointer or byref\n"
       "7:VXA0963 a bare zstring or wstring is not passed or returned by value; use a pointer or byref\n"},
      {"chain calls open the constructor",
       "type B extends object\n  x as integer\n  declare constructor(a as integer)\nend type\n"
       "constructor B(a as integer)\n  x = a\nend constructor\n"
       "type D extends B\n  declare constructor()\n  declare constructor(a as integer)\nend type\n"
       "constructor D()\n  base(1)\nend constructor\n"
       "constructor D(a as integer)\n  dim i as integer = a\n  base(i)\n  if a then\n    constructor()\n  end if\n"
       "end constructor\n",
       {"VXA0982", "VXA0908"},
       "19:VXA0908 a constructor( ) chain call must be the first statement of the constructor\n"
       "17:VXA0982 'base( )' must be the first statement of the constructor\n"},
      {"empty builds and value lists of TYPEs without constructors",
       "type P\n  x as integer\nend type\ntype Q\n  x as integer = 3\nend type\ntype O extends object\n  x as integer\n"
       "end type\ndim vp as P = type<P>()\ndim vq as Q = type<Q>()\ndim vo as O = type<O>(1)\n",
       {"VXA0911", "VXA0912"},
       "10:VXA0911 type<P>( ) needs values: the type has no constructor to call\n"
       "12:VXA0912 no constructor of 'O' takes these values: a type that extends OBJECT is not filled field by field\n"},
      {"a TYPE name called like a procedure",
       "type P\n  x as integer\nend type\ntype C\n  x as integer\n  declare constructor(a as integer)\nend type\n"
       "constructor C(a as integer)\n  x = a\nend constructor\n"
       "dim vp as P = P(1)\ndim vc as C = C(1)\ndim a(3) as integer\ndim i as integer = a(1)\n",
       {"VXA0917"}, "11:VXA0917 'P' has no constructor, so 'P( ... )' is no call\n"},
      {"a store through the address of a temporary",
       "type P\n  x as integer\nend type\ndim q as P\n*@type<P>(1) = q\n*@q = q\n", {"VXA0918"},
       "5:VXA0918 a store through the address of a temporary: the value is gone at the end of the statement\n"},
      {"string literals for pointers in brace lists",
       "dim ps(0 to 1) as zstring ptr = {@\"a\", \"b\"}\ndim ns(0 to 1) as integer = {1, 2}\n"
       "type R\n  s as zstring * 4\n  p as zstring ptr\nend type\ndim rs(0 to 1) as R = {(\"a\", 0), (\"b\", \"c\")}\n",
       {"VXA0653"},
       "1:VXA0653 'ps' and its initializer disagree about being a string\n"
       "7:VXA0653 'rs' and its initializer disagree about being a string\n"},
  };
  RunCases(cases);
}

// A constructor call is counted like any other call, with defaults making some arguments optional
// and '...' lifting the upper limit. The report names the type and the word constructor, as a
// constructor has no name of its own.
TEST(CheckPass, ConstructorCallCounts) {
  // One id is for a type with a single constructor, where the allowed count can be stated, and the
  // other for a type with several, where it cannot.
  const std::vector<std::string> ids{"VXA0775", "VXA0632"};
  // The same count applies to P(1, 2, 3) and to 'new P(1, 2, 3)', which both break the limit of 1
  // to 2. P(p2) passes as a copy of another P. For V, four arguments are fine and none is too few;
  // the message gives only the lower limit, 1.
  const CheckCase cases[] = {
      {"one constructor with a default",
       "type P\n  x as integer\n  declare constructor(a as integer, b as integer = 0)\nend type\n"
       "constructor P(a as integer, b as integer = 0)\n  x = a\nend constructor\n"
       "dim p1 as P = P(1, 2, 3)\ndim p2 as P = P(1)\ndim pp as P ptr = new P(1, 2, 3)\ndim p3 as P = P(p2)\n",
       ids,
       "8:VXA0775 this call passes 3 argument(s), but 'P.constructor' takes 1 to 2\n"
       "10:VXA0775 this call passes 3 argument(s), but 'P.constructor' takes 1 to 2\n"},
      {"two constructors, neither fits",
       "type Q\n  x as integer\n  declare constructor(a as integer)\n  declare constructor(a as string, b as integer)\n"
       "end type\nconstructor Q(a as integer)\nend constructor\nconstructor Q(a as string, b as integer)\n"
       "end constructor\ndim q1 as Q = Q(1, 2, 3)\ndim q2 as Q = Q(\"a\", 2)\n",
       ids, "10:VXA0632 no overload of 'Q.constructor' matches these arguments\n"},
      {"an open-ended constructor",
       "type V\n  x as integer\n  declare constructor(a as integer, ...)\nend type\n"
       "constructor V(a as integer, ...)\nend constructor\ndim v1 as V = V(1, 2, 3, 4)\ndim v2 as V = V()\n",
       ids, "8:VXA0775 this call passes 0 argument(s), but 'V.constructor' takes 1\n"},
  };
  RunCases(cases);
}

// Once the count is right, each argument still has to convert to the constructor's parameter, just
// as for a procedure.
TEST(CheckPass, ConstructorArgumentConversions) {
  const CheckCase cases[] = {
      {"a string parameter and a pointer parameter",
       "enum Colour\n  red\n  green\nend enum\ntype S\n  t as string\n  declare constructor(a as string)\nend type\n"
       "constructor S(a as string)\n  t = a\nend constructor\ndim c as Colour = red\n"
       "dim s1 as S = S(true)\ndim s2 as S = S(c)\ndim s3 as S = S(\"ok\")\ndim s4 as S = S(byval c)\n"
       "type R\n  p as any ptr\n  declare constructor(a as any ptr)\nend type\n"
       "constructor R(a as any ptr)\n  p = a\nend constructor\n"
       "dim d as double = 1\ndim n as integer = 2\ndim r1 as R = R(d)\ndim r2 as R = R(n)\n",
       {"VXA0698"},
       "13:VXA0698 this argument does not convert to the parameter's type\n"
       "14:VXA0698 this argument does not convert to the parameter's type\n"
       "26:VXA0698 this argument does not convert to the parameter's type\n"},
  };
  RunCases(cases);
}

// A single value assigned to a user type must find a constructor that takes it. The check covers
// variables, array elements and field defaults alike.
TEST(CheckPass, ScalarsIntoTypes) {
  const CheckCase cases[] = {
      {"an enum constructor, a string constructor and a copy constructor",
       "enum Colour\n  red\n  green\nend enum\ntype E\n  c as Colour\n  declare constructor(a as Colour)\nend type\n"
       "constructor E(a as Colour)\n  c = a\nend constructor\ndim e1 as E = 5\ndim e2 as E = green\n"
       "type N\n  x as integer\nend type\ndim n1 as N\n"
       "type T\n  s as string\n  declare constructor(a as string)\nend type\n"
       "constructor T(a as string)\n  s = a\nend constructor\n"
       "type H\n  t as T = 5\n  u as T = \"ok\"\nend type\ndim ts(0 to 1) as T = {\"a\", 5}\n"
       "type K\n  x as integer\n  declare constructor(a as integer)\n  declare constructor(byref o as K)\nend type\n"
       "constructor K(a as integer)\n  x = a\nend constructor\nconstructor K(byref o as K)\n  x = o.x\n"
       "end constructor\ndim k1 as K = 3\ndim k2 as K = \"no\"\n",
       {"VXA0738"},
       "12:VXA0738 no conversion between these two types\n"
       "29:VXA0738 no conversion between these two types\n"
       "42:VXA0738 no conversion between these two types\n"
       "26:VXA0738 no conversion between these two types\n"},
  };
  RunCases(cases);
}

// A slice looks into the storage of its owner, so changing the owner is refused while the slice
// will still be used. What counts is a later use of the slice, not whether it is still in scope.
TEST(CheckPass, ChangesWhileASliceBorrows) {
  const std::vector<std::string> ids{"VXA1062"};
  const CheckCase cases[] = {
      {"a change before a later use, and a use before the change",
       "dim s as string = \"hello\"\ndim t as string = \"world\"\nvar sl = s[0 to 3]\ns = \"x\"\nprint sl\n"
       "var s2 = t[0 to 1]\nprint s2\nt = \"y\"\n",
       ids, "4:VXA1062 's' cannot be changed while slice 'sl' borrows from it (last used at line 5)\n"},
      {"the view reassigned between the change and the use",
       "dim u as string = \"abc\"\ndim t as string = \"de\"\nvar s3 = u[0 to 1]\nu = \"z\"\ns3 = t[0 to 1]\nprint s3\n",
       ids, ""},
      {"a loop uses the view before changing its owner",
       "dim w as string = \"loop\"\nvar s4 = w[0 to 1]\nfor i as integer = 1 to 3\n  print s4\n  w &= \"x\"\nnext\n", ids,
       "5:VXA1062 'w' cannot be changed while slice 's4' borrows from it (last used at line 4)\n"},
      {"a slice of a slice",
       "dim a as string = \"abcd\"\nvar b1 = a[0 to 3]\nvar b2 = b1[1 to 2]\na = \"q\"\nprint b2\n", ids,
       "4:VXA1062 'a' cannot be changed while slice 'b2' borrows from it (last used at line 5)\n"},
      {"byref parameters, const or not",
       "sub grow(byref x as string)\n  x &= \"!\"\nend sub\nsub look(byref x as const string)\nend sub\n"
       "dim s as string = \"abc\"\nvar v = s[0 to 1]\nlook(s)\nprint v\ngrow(s)\nprint v\n",
       ids, "10:VXA1062 's' cannot be changed while slice 'v' borrows from it (last used at line 11)\n"},
      {"fields, REDIM and SWAP",
       "type R\n  n as integer\n  s as string\nend type\ndim r as R\nvar v = r.s[0 to 1]\nr.n = 3\nprint v\n"
       "r.s = \"new\"\nprint v\ndim a() as integer\nredim a(0 to 3)\nvar sp = a(0 to 1)\nredim a(0 to 5)\nprint sp(0)\n"
       "dim t as string = \"ab\"\ndim o as string = \"cd\"\nvar w = t[0 to 1]\nswap t, o\nprint w\n",
       ids,
       "9:VXA1062 'r' cannot be changed while slice 'v' borrows from it (last used at line 10)\n"
       "14:VXA1062 'a' cannot be changed while slice 'sp' borrows from it (last used at line 15)\n"
       "19:VXA1062 't' cannot be changed while slice 'w' borrows from it (last used at line 20)\n"},
  };
  RunCases(cases);
}

// A brace list belongs to an array, with one level of braces for each dimension and no more items
// than the dimension holds. Fewer items are allowed.
TEST(CheckPass, BraceListInitialisers) {
  const std::vector<std::string> ids{"VXA0618", "VXA0845", "VXA0846"};
  // VXA0845 names the variable or parameter that is not an array, and VXA0846 is used where there
  // is no such name to give, as in an argument, an assignment or a value list. The third level of
  // braces in n has no dimension left to fill, so it falls under the second. Whether RETURN may
  // take a list depends on the function's result being an array.
  const CheckCase cases[] = {
      {"more items than a dimension holds", "dim a(0 to 2) as integer = {1, 2, 3, 4}\ndim b(0 to 2) as integer = {1, 2}\n",
       ids, "1:VXA0618 too many expressions in the initializer for 'a'\n"},
      {"one nesting level per dimension",
       "dim m(0 to 1, 0 to 1) as integer = {{1, 2}, {3, 4}}\ndim n(0 to 1, 0 to 1) as integer = {{{1}, 2}, {3, 4}}\n",
       ids, "2:VXA0846 a '{ ... }' list can only initialize an array, and nothing here is one\n"},
      {"a scalar and a VAR declaration", "dim i as integer = {1, 2}\nvar v = {1, 2}\n", ids,
       "1:VXA0845 'i' is not an array, so it cannot take a '{ ... }' initializer\n"
       "2:VXA0845 'v' is not an array, so it cannot take a '{ ... }' initializer\n"},
      {"a call argument and an assignment",
       "sub s(x as integer)\nend sub\ns({1})\ndim i as integer\ni = {1}\n", ids,
       "3:VXA0846 a '{ ... }' list can only initialize an array, and nothing here is one\n"
       "5:VXA0846 a '{ ... }' list can only initialize an array, and nothing here is one\n"},
      {"a function returning an array takes one, another function does not",
       "function f() as integer()\n  return {1, 2}\nend function\n"
       "function g() as integer\n  return {1, 2}\nend function\n",
       ids, "5:VXA0846 a '{ ... }' list can only initialize an array, and nothing here is one\n"},
      {"a parameter's default", "sub s(x as integer = {1})\nend sub\n", ids,
       "1:VXA0845 'x' is not an array, so it cannot take a '{ ... }' initializer\n"},
      {"a dynamic array is judged elsewhere", "dim d() as integer = {1, 2, 3}\n", ids, ""},
      {"a brace list inside a value list for a TYPE without arrays",
       "type P\n  x as integer\n  y as integer\nend type\ndim p as P = (1, {2})\n", ids,
       "5:VXA0846 a '{ ... }' list can only initialize an array, and nothing here is one\n"},
  };
  RunCases(cases);
}

// When type( ... ) names no type, the place it stands in must supply one. When the type is known,
// its fields must also be ones that a list of values can fill.
TEST(CheckPass, TypeBuildsAndValueLists) {
  const CheckCase cases[] = {
      {"a type( ) build before a member access or as a condition",
       "type P\n  x as integer\nend type\ndim i as integer = type(1).x\nif type(1) then\nend if\n", {"VXA0925"},
       "4:VXA0925 type( ... ) has no type to build here: write type<T>( ... )\n"
       "5:VXA0925 type( ... ) has no type to build here: write type<T>( ... )\n"},
      {"a type( ) build passed to an overloaded procedure, and to one without overloads",
       "type P\n  x as integer\nend type\ntype Q\n  y as double\nend type\n"
       "sub f overload (p as P)\nend sub\nsub f overload (q as Q)\nend sub\nsub g(p as P)\nend sub\n"
       "f(type(1))\ng(type(1))\n",
       {"VXA0925"}, "13:VXA0925 type( ... ) has no type to build here: write type<T>( ... )\n"},
      {"var-len string fields only a constructor fills",
       "type S\n  name as ustring\nend type\ntype T\n  name as string\nend type\n"
       "type W\n  name as string\n  declare destructor()\nend type\ndestructor W()\nend destructor\n"
       "dim vs as S = type<S>(\"a\")\ndim vt as T = type<T>(\"a\")\ndim vu as T\nvu = type<T>(\"b\")\n"
       "dim vw as W\nvw = type(\"c\")\n",
       {"VXA0929"},
       "18:VXA0929 type( ... ) cannot build a 'W': its field 'name' is a var-len string, which only a constructor can "
       "fill\n"
       "13:VXA0929 type( ... ) cannot build a 'S': its field 'name' is a var-len string, which only a constructor can "
       "fill\n"
       "16:VXA0929 type( ... ) cannot build a 'T': its field 'name' is a var-len string, which only a constructor can "
       "fill\n"},
      {"value lists for elements and fields of OBJECT types",
       "type Thing extends object\n  a as integer\n  b as integer\nend type\n"
       "type Holder\n  t as Thing\n  n as integer\nend type\n"
       "dim arr(0 to 1) as Thing = {(1, 2)}\ndim hs(0 to 0) as Holder = {((1, 2), 3)}\n"
       "dim ok(0 to 0) as Thing = {type<Thing>(1, 2)}\n",
       {"VXA0912", "VXA0965"},
       "11:VXA0912 no constructor of 'Thing' takes these values: a type that extends OBJECT is not filled field by "
       "field\n"
       "9:VXA0912 no constructor of 'Thing' takes these values: a type that extends OBJECT is not filled field by "
       "field\n"
       "10:VXA0965 'Holder' has a field with a constructor, which an initializer list cannot fill\n"},
  };
  RunCases(cases);
}

// The build in the RETURN names no type, so it has to take P from the function's result. The test
// reads the type recorded for the node, as a diagnostic would not show which type was chosen.
TEST(CheckPass, TypeBuildTakesItsTarget) {
  FrontUnit f(
      "type P\n  a as integer\n  b as integer\n  declare destructor()\nend type\ndestructor P()\nend destructor\n"
      "function f() as P\n  return type(1, 2)\nend function\n");
  f.Type();
  // Zero stands for not found. The source contains one such build, so keeping the last match is
  // the same as keeping the only one.
  int32_t build = 0;
  for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n)
    if (NodeKindAt(f.u.tree, n) == N_TUPLE) build = n;
  ASSERT_NE(build, 0);
  const int32_t t = NodeType(f.u.info, build);
  // Comparing the spelling avoids relying on the number the type table gave to P, which would
  // change whenever types are added ahead of it.
  EXPECT_EQ(TypeSpelling(f.u.types, t), "P") << f.Messages();
}

}  // namespace check_test
}  // namespace vexa::testing
