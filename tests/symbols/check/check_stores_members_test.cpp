// The checking pass over stores across user types, the reach of operators
// a construct runs without naming them, member accesses left unresolved,
// string kinds, ustring arguments of constructors and static initialisers.
// Each case lists the diagnostics of the ids it is about, as
// "line:ID message", in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/check_cases.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {
namespace check_stores_members_test {

// Animal and Kid extends it; Other is unrelated to both.
#define BASE_KID                                                                                           \
  "type Animal\n  x as integer\nend type\ntype Kid extends Animal\n  y as integer\nend type\ntype Other\n" \
  "  z as integer\nend type\n"

TEST(CheckStores, UserConversions) {
  // The ids separate three outcomes of a store: VXA0738 when no conversion is found, VXA0660 when
  // two casts fit equally well, and VXA0747 when one is found but loses a 'const'. An empty
  // expectation means that none of the three appears; it says nothing of other ids.
  const std::vector<std::string> ids{"VXA0738", "VXA0660", "VXA0747"};
  const CheckCase cases[] = {
      {"the same type, and a derived type into its base",
       BASE_KID "dim kd as Kid\ndim bs as Animal = kd\ndim bt as Animal = bs\nbs = kd\n", ids, ""},
      {"a base assigned to a derived variable without let", BASE_KID "dim bs as Animal\ndim kd as Kid\nkd = bs\n", ids,
       "12:VXA0738 no conversion between these two types\n"},
      {"two unrelated types", BASE_KID "dim ot as Other\ndim bs as Animal = ot\n", ids,
       "11:VXA0738 no conversion between these two types\n"},
      {"a constructor only in the base",
       "type Animal\n  x as integer\n  declare constructor(v as integer)\n  declare constructor()\nend type\n"
       "type Kid extends Animal\n  y as integer\nend type\ntype Other\n  z as integer\nend type\ndim ot as Other\n"
       "dim kd as Kid = ot\n",
       ids, "13:VXA0738 no conversion between these two types\n"},
      {"an initialisation and an assignment served by let",
       "type Other\n  z as integer\nend type\ntype Dest\n  x as integer\n  declare operator let(byref v as Other)\nend type\n"
       "dim ot as Other\ndim ds as Dest = ot\nds = ot\n",
       ids, ""},
      {"a constructor serves an initialisation, not an assignment",
       "type Other\n  z as integer\nend type\ntype Dest\n  x as integer\n  declare constructor(byref v as Other)\n"
       "  declare constructor()\nend type\ndim ot as Other\ndim ds as Dest = ot\nds = ot\n",
       ids, "11:VXA0738 no conversion between these two types\n"},
      {"two pointer casts equally good",
       "type Handle\n  x as integer\n  declare operator cast() as integer ptr\n  declare operator cast() as long ptr\nend type\n"
       "dim hd as Handle\ndim pa as any ptr\npa = hd\n",
       ids, "8:VXA0660 the call to 'operator cast' matches more than one overload\n"},
      {"a cast to a pointer to const byte: assigned, then initialised",
       "type Handle\n  x as integer\n  declare operator cast() as const byte ptr\nend type\ndim hd as Handle\n"
       "dim pb as byte ptr = hd\npb = hd\n",
       ids, "7:VXA0747 this drops a pointee's 'const'\n"},
      {"casts to no string kind assigned to a string",
       "type Num\n  x as integer\n  declare operator cast() as integer\nend type\ndim nm as Num\ndim st as string\nst = nm\n",
       ids, "7:VXA0738 no conversion between these two types\n"},
      {"a cast to string serves a string",
       "type Text\n  x as integer\n  declare operator cast() as string\nend type\ndim tx as Text\ndim st as string = tx\nst = tx\n",
       ids, ""},
      {"a fixed-length text takes a type without a cast to text no more than a string does",
       "type Num\n  x as integer\nend type\ndim nm as Num\ndim fs as string * 8\nfs = nm\ndim zs as zstring * 8 = nm\n",
       ids, "6:VXA0738 no conversion between these two types\n7:VXA0738 no conversion between these two types\n"},
      {"a cast to string serves fixed-length texts",
       "type Text\n  x as integer\n  declare operator cast() as string\nend type\ndim tx as Text\ndim fs as string * 8\n"
       "fs = tx\ndim zs as zstring * 8 = tx\ndim ws as wstring * 8\nws = tx\n",
       ids, ""},
      {"two builtins and two pointers", "dim i as integer\ndim d as double = i\ndim p as integer ptr\ndim q as any ptr = p\n",
       ids, ""},
      {"a number into a type without constructors", "type Num\n  x as integer\nend type\ndim nm as Num\nnm = 5\n", ids,
       "5:VXA0738 no conversion between these two types\n"},
      {"a number into a type whose let takes a number",
       "type Num\n  x as integer\n  declare operator let(v as integer)\nend type\ndim nm as Num\nnm = 5\n", ids, ""},
      {"a capturing closure returned for a procedure pointer",
       "function adder(a as integer) as function(as integer) as integer\n"
       "  return function [byval a] (b as integer) as integer\n    return a + b\n  end function\nend function\n",
       ids, "2:VXA0738 no conversion between these two types\n"},
      {"a record returned for a string it has no cast to",
       "type Num\n  x as integer\nend type\nfunction f() as string\n  dim nm as Num\n  return nm\nend function\n", ids,
       "6:VXA0738 no conversion between these two types\n"},
      {"a record returned through its cast", "type Text\n  x as integer\n  declare operator cast() as string\nend type\n"
       "function f() as string\n  dim tx as Text\n  return tx\nend function\n", ids, ""},
  };
  // The function results at the end of the table go through the same rule as stores: a returned
  // record needs a cast to the result type, and a capturing closure does not pass for a plain
  // procedure pointer.
  RunCases(cases);
}

// T declares its string cast private; D extends a type with a protected cast.
#define PRIVATE_CAST                                                                                     \
  "type T\n  x as integer\nprivate:\n  declare operator cast() as string\npublic:\n  declare sub show()\n" \
  "end type\noperator T.cast() as string\n  return \"t\"\nend operator\n"
#define PROTECTED_CAST                                                                               \
  "type P\n  x as integer\nprotected:\n  declare operator cast() as string\nend type\n"               \
  "operator P.cast() as string\n  return \"p\"\nend operator\ntype D extends P\n  declare sub show()\n" \
  "end type\ntype U\n  y as integer\n  declare sub show()\nend type\n"

TEST(CheckStores, OperatorReach) {
  const std::vector<std::string> ids{"VXA0746"};
  const CheckCase cases[] = {
      {"str of a private cast outside the type", PRIVATE_CAST "dim tv as T\nprint str(tv)\n", ids,
       "12:VXA0746 the operator cast of 'T' is private or protected and cannot be reached from here\n"},
      {"str of a private cast inside the type",
       PRIVATE_CAST "sub T.show()\n  print str(this)\nend sub\n", ids, ""},
      {"a protected cast from a derived type and from an unrelated one",
       PROTECTED_CAST "sub D.show()\n  dim pv as P\n  print str(pv)\nend sub\nsub U.show()\n  dim pv as P\n  print str(pv)\nend sub\n", ids,
       "22:VXA0746 the operator cast of 'P' is private or protected and cannot be reached from here\n"},
      {"an operator the type does not declare", "type Num\n  x as integer\nend type\ndim nm as Num\ndim np as Num ptr = @nm\n", ids, ""},
      {"a builtin and a pointer", "dim i as integer\nprint str(i)\ndim p as integer ptr = @i\n", ids, ""},
      {"an assignment through a private let",
       "type L\n  x as integer\nprivate:\n  declare operator let(byref o as L)\nend type\ndim la as L\ndim lb as L\nla = lb\n", ids,
       "8:VXA0746 the operator let of 'L' is private or protected and cannot be reached from here\n"},
      {"generic types judged by their declarations",
       "type Box(of T)\n  v as T\nprivate:\n  declare operator cast() as string\nend type\n"
       "operator Box.cast() as string\n  return \"b\"\nend operator\n"
       "type Pair(of T)\n  v as T\n  declare operator cast() as string\nprivate:\n  declare operator cast() as integer\n"
       "end type\noperator Pair.cast() as string\n  return \"p\"\nend operator\noperator Pair.cast() as integer\n"
       "  return 1\nend operator\ndim bx as Box(of integer)\nprint str(bx)\ndim pr as Pair(of integer)\nprint str(pr)\n",
       ids, "22:VXA0746 the operator cast of 'Box( of integer )' is private or protected and cannot be reached from here\n"},
      {"an initialiser through a private cast", PRIVATE_CAST "dim tv as T\ndim st as string = tv\n", ids,
       "12:VXA0746 the operator cast of 'T' is private or protected and cannot be reached from here\n"},
  };
  RunCases(cases);
}

// Two ids split the work: VXA0972 is for a value whose type has no members whatever, such as an
// integer or a double, and VXA0739 for a type that has members but lacks this one.
TEST(CheckStores, UnresolvedMembers) {
  const std::vector<std::string> ids{"VXA0972", "VXA0739", "VXA0865"};
  const CheckCase cases[] = {
      {"a member of an integer", "dim i as integer\nprint i.size\n", ids,
       "2:VXA0972 'i' has no member named 'size': a 'integer' has no members\n"},
      {"a member of a call's double", "function f() as double\n  return 1\nend function\nprint f().x\n", ids,
       "4:VXA0972 'f' has no member named 'x': a 'double' has no members\n"},
      {"an arrow through a pointer to an integer", "dim i as integer\ndim p as integer ptr = @i\nprint p->x\n", ids, ""},
      {"an enum named directly", "enum Colour\n  red\nend enum\nprint Colour.Blue\n", ids,
       "4:VXA0739 'Colour' has no member named 'blue'\n"},
      {"a member a type lacks, written with capitals", "type T\n  x as integer\nend type\ndim tv as T\nprint tv.Missing\n", ids,
       "5:VXA0739 't' has no member named 'missing'\n"},
      {"a member of the base and of an anonymous union",
       "type B\n  x as integer\nend type\ntype D extends B\n  union\n    a as integer\n    b as single\n  end union\nend type\n"
       "dim dv as D\nprint dv.x\nprint dv.a\n",
       ids, ""},
      {"constructor, destructor and positional names",
       "type T\n  x as integer\nend type\ndim tv as T\ntv.constructor()\nprint tv.__vxa_pos1\n", ids, ""},
      {"a tuple's positional members", "dim t as (integer, string) = (1, \"a\")\nprint t._1\nprint t._3\n", ids,
       "3:VXA0739 '(integer, string)' has no member named '_3'\n"},
  };
  RunCases(cases);
}

// Only a constructor sets an init-only property, only its initialiser a
// static one; a settable property takes any store.
TEST(CheckStores, InitOnlyProperties) {
  const std::vector<std::string> ids{"VXA0590", "VXA0596"};
  const CheckCase cases[] = {
      {"init-only properties set in the constructor and outside it",
       "type P\n  declare property n as integer get, init\n  declare static property m as integer get, init\n"
       "  declare constructor()\nend type\nconstructor P()\n  n = 1\n  m = 2\nend constructor\ndim pv as P\n"
       "pv.n = 2\nprint pv.n\n",
       ids,
       "8:VXA0590 static property 'm' is init-only: only its initialiser sets it\n"
       "11:VXA0596 property 'n' is init-only: only a constructor of 'P' may assign it\n"},
      {"a settable property", "type Q\n  declare property n as integer get, set\nend type\ndim qv as Q\nqv.n = 2\n", ids,
       ""},
  };
  RunCases(cases);
}

// A store through a property converts its value to the value parameter of
// the setter it uses, as a store into a variable of that type would, and a
// setter is never taken for a value that no setter can take.
TEST(CheckStores, PropertyStoresConvertToTheSetterType) {
  // The four ids tell the possible refusals apart: a string against a number, no conversion at
  // all, a pointer of another type, and VXA0689, which none of the expectations below contains and
  // which must therefore stay absent.
  const std::vector<std::string> ids{"VXA0702", "VXA0738", "VXA0830", "VXA0689"};
#define SETTERS                                                                                               \
  "type U\n  z as long\nend type\ntype T\n  declare property Curv( byval v as long )\n"                     \
  "  declare property Curv( ) as long\n  declare property Auto( byval v as boolean )\n"                      \
  "  declare property Name( byval v as string )\n  declare property Item( byval i as long, byval v as long )\n" \
  "  declare property Both( byval v as long )\n  declare property Both( byval v as string )\n"                 \
  "  declare property P( byval v as long ptr )\n  declare property Tag( byval v as zstring ptr )\n"           \
  "  declare property n as integer get, set\nend type\ndim x as T\ndim u as U\n"
  const CheckCase cases[] = {
      {"a string for a number, a boolean and an indexed number; a number for a string",
       SETTERS "x.Curv = \"round\"\nx.Auto = \"yes\"\nx.Item( 1 ) = \"a\"\nx.Name = 5\nx.n = \"q\"\n", ids,
       "18:VXA0702 a string and a number do not convert into each other\n"
       "19:VXA0702 a string and a number do not convert into each other\n"
       "20:VXA0702 a string and a number do not convert into each other\n"
       "21:VXA0702 a string and a number do not convert into each other\n"
       "22:VXA0702 a string and a number do not convert into each other\n"},
      {"values the setters take", SETTERS
       "x.Curv = 3\nx.Auto = true\nx.Auto = 1\nx.Item( 2 ) = 7\nx.Name = \"ok\"\nx.Both = 1\nx.Both = \"a\"\n"
       "x.Tag = \"hi\"\nx.n = 4\n",
       ids, ""},
      {"a TYPE no setter takes, and a pointer of another type", SETTERS "dim sp as single ptr\nx.Both = u\nx.P = sp\n",
       ids,
       "19:VXA0738 no conversion between these two types\n"
       "20:VXA0830 suspicious pointer assignment: a 'long ptr' from a 'single ptr'\n"},
      {"a string into a boolean variable, but not a character of it",
       "dim b as boolean\ndim s as string = \"a\"\ndim zp as zstring ptr = strptr( s )\nb = \"false\"\nb = s\n"
       "b = zp[0]\nb = s[0]\n",
       ids,
       "4:VXA0702 a string and a number do not convert into each other\n"
       "5:VXA0702 a string and a number do not convert into each other\n"},
  };
#undef SETTERS
  RunCases(cases);
}

// A procedure pointer passed or stored for one of another signature is
// refused with both signatures: a call through it would pass what the
// procedure does not take.
TEST(CheckStores, ProcedurePointersOfAnotherSignature) {
  const std::vector<std::string> ids{"VXA1310", "VXA0833", "VXA0830"};
#define HANDLERS                                                                                          \
  "type CB as sub( byval id as long )\nsub Take( byval f as CB )\nend sub\n"                           \
  "sub S1( byref s as string )\nend sub\nsub S0( )\nend sub\nfunction F1( byval id as long ) as long\n" \
  "  return id\nend function\nsub R1( byref id as long )\nend sub\nsub P1 pascal( byval id as long )\n" \
  "end sub\nsub Good( byval id as long )\nend sub\n"
  // The tail ends the line of each diagnostic, so the pieces below join into one newline-separated
  // list without further separators.
  const std::string tail = "; their parameters, passing modes, results and calling conventions must match\n";
  const std::string passed = "17:VXA1310 procedure pointer types differ: a 'sub( byref as string ) ptr' cannot be "
                             "used as a 'sub( as long ) ptr'" + tail +
                             "18:VXA1310 procedure pointer types differ: a 'sub( ) ptr' cannot be used as a "
                             "'sub( as long ) ptr'" + tail +
                             "19:VXA1310 procedure pointer types differ: a 'function( as long ) as long ptr' cannot "
                             "be used as a 'sub( as long ) ptr'" + tail +
                             "20:VXA1310 procedure pointer types differ: a 'sub( byref as long ) ptr' cannot be "
                             "used as a 'sub( as long ) ptr'" + tail +
                             "21:VXA1310 procedure pointer types differ: a 'sub pascal( as long ) ptr' cannot be "
                             "used as a 'sub( as long ) ptr'" + tail;
  const std::string stored = "17:VXA1310 procedure pointer types differ: a 'sub( byref as string ) ptr' cannot be "
                             "used as a 'sub( as long ) ptr'" + tail +
                             "18:VXA1310 procedure pointer types differ: a 'sub( ) ptr' cannot be used as a "
                             "'sub( as long ) ptr'" + tail +
                             "20:VXA1310 procedure pointer types differ: a 'sub( byref as long ) ptr' cannot be "
                             "used as a 'sub( as long ) ptr'" + tail +
                             "28:VXA1310 procedure pointer types differ: a 'function( as long ) as long ptr' cannot "
                             "be used as a 'sub( as long ) ptr'" + tail;
  // The accepted case marks the limits of the rule. Once @S1 sits in an 'any ptr' its signature is
  // no longer part of the type, so passing 'a' is not reported, and neither is 0. A variable or
  // array element of type CB is accepted on its declared type.
  const CheckCase cases[] = {
      {"passed for a parameter", HANDLERS "Take( @S1 )\nTake( @S0 )\nTake( @F1 )\nTake( @R1 )\nTake( @P1 )\n", ids,
       passed.c_str()},
      {"stored by an initialiser, an assignment, a RETURN and a property", HANDLERS
       "dim as CB p = @S1\np = @S0\np = @Good\np = procptr( R1 )\nfunction Back( ) as CB\n  return @Good\nend function\n"
       "type H\n  declare property On( byval f as CB )\nend type\ndim hv as H\nhv.On = @F1\n",
       ids, stored.c_str()},
      {"the same signature, a pointer already held, an any ptr and 0", HANDLERS
       "dim as CB q = @Good\nTake( @Good )\nTake( procptr( Good ) )\nTake( q )\ndim as any ptr a = @S1\nTake( a )\n"
       "Take( 0 )\ndim as CB arr( 2 )\narr( 0 ) = @Good\nTake( arr( 0 ) )\n",
       ids, ""},
  };
#undef HANDLERS
  RunCases(cases);
}

TEST(CheckStores, ProcedureHidingANamespace) {
  // Inside 'app' the name 'tools' finds the function before the outer namespace. 'tools.q' is thus
  // read as a member of the function's integer result, which has no members, although the
  // namespace does hold a q.
  FrontUnit f(
      "namespace tools\n  dim q as integer\nend namespace\nnamespace app\n  function tools() as integer\n    return 1\n"
      "  end function\n  sub run()\n    print tools.q\n  end sub\nend namespace\n");
  f.Type();
  // Only VXA0972 is asked for, yet the VXA0865 note is expected with it. The note names both the
  // procedure and the namespace it hides; without it the message would speak only of an integer
  // that the source line does not show.
  EXPECT_EQ(f.MessagesOf({"VXA0972"}),
            "VXA0972 'tools' has no member named 'q': a 'integer' has no members\n"
            "  note VXA0865 'tools' here is the procedure 'tools', which hides the namespace 'tools'; to reach it, rename "
            "the procedure\n");
}

TEST(CheckStores, CastsToVarLenString) {
  const std::vector<std::string> ids{"VXA0802", "VXA0803"};
  const CheckCase cases[] = {
      {"a zstring, a fixed-length string and a var-len string",
       "dim zp as zstring ptr\ndim fz as zstring * 4\ndim st as string\nprint cast(string, *zp)\nprint cast(string, fz)\n"
       "print cast(string, st)\n",
       ids,
       "4:VXA0803 'cast( string, ... )' needs a var-len STRING, and this is a zstring\n"
       "5:VXA0803 'cast( string, ... )' needs a var-len STRING, and this is a fixed-length string\n"},
      {"a string concatenation with a wstring part", "dim w as wstring * 4\ndim st as string\nprint cast(string, st & w)\n",
       ids, "3:VXA0802 'cast( string, ... )' cannot take a wide string; 'str( ... )' converts one\n"},
  };
  RunCases(cases);
}

TEST(CheckStores, StringFill) {
  const std::vector<std::string> ids{"VXA0832"};
  const CheckCase cases[] = {
      {"string of a ustring and of a ustring concatenation",
       "dim u as ustring\nprint string(3, u)\nprint string(3, \"a\" & u)\n", ids,
       "2:VXA0832 'string( n, x )' takes a character code or a narrow string as x, not a ustring\n"
       "3:VXA0832 'string( n, x )' takes a character code or a narrow string as x, not a ustring\n"},
      {"string of a wstring, a code and a narrow string",
       "dim w as wstring * 8\ndim s as string\nprint string(3, w)\nprint string(3, 65)\nprint string(3, s)\n", ids,
       "3:VXA0832 'string( n, x )' takes a character code or a narrow string as x, not a wide string\n"},
      {"wstring of literals, a zstring, a wstring and a code",
       "dim z as zstring * 8\ndim w as wstring * 8\nprint wstring(3, \"a\")\nprint wstring(3, !\"a\")\nprint wstring(3, z)\n"
       "print wstring(3, w)\nprint wstring(3, 65)\n",
       ids,
       "3:VXA0832 'wstring( n, x )' takes a character code or a wide string as x, not a narrow string\n"
       "5:VXA0832 'wstring( n, x )' takes a character code or a wide string as x, not a narrow string\n"},
      {"a user type is left alone", "type T\n  x as integer\nend type\ndim tv as T\nprint string(3, tv)\n", ids, ""},
  };
  RunCases(cases);
}

// Z is built only from a 'zstring ptr'; E takes one more parameter with a default.
#define ZSTRING_CTOR "type Z\n  x as integer\n  declare constructor(p as zstring ptr)\nend type\n"

TEST(CheckStores, UstringConstructorArguments) {
  const std::vector<std::string> ids{"VXA0632", "VXA0806"};
  // '"x" & u' is refused like u itself, since one ustring part makes the concatenation a ustring,
  // while a plain string is taken for the 'zstring ptr'. The last two cases expect neither id: a
  // constructor with a further defaulted parameter, and one whose parameter is a user type.
  const CheckCase cases[] = {
      {"a ustring built into a zstring ptr constructor", ZSTRING_CTOR "dim u as ustring\ndim a as Z = Z(u)\ndim b as Z = u\n",
       ids,
       "6:VXA0632 no overload of 'Z.constructor' matches these arguments\n"
       "7:VXA0806 'b' cannot be initialized from a ustring: no constructor of 'Z' takes one, and a ustring does not convert "
       "to 'zstring ptr' here\n"},
      {"a string with a ustring part and a plain string",
       ZSTRING_CTOR "dim u as ustring\ndim s as string\ndim a as Z = Z(\"x\" & u)\ndim b as Z = Z(s)\n", ids,
       "7:VXA0632 no overload of 'Z.constructor' matches these arguments\n"},
      {"an extra parameter with a default",
       "type E\n  x as integer\n  declare constructor(p as zstring ptr, n as integer = 0)\nend type\ndim u as ustring\n"
       "dim a as E = E(u)\n",
       ids, ""},
      {"a constructor taking a user type", "type V\n  x as integer\nend type\ntype W\n  x as integer\n"
       "  declare constructor(byref v as V)\nend type\ndim u as ustring\ndim a as W = W(u)\n", ids, ""},
  };
  RunCases(cases);
}

// What may initialise a variable depends on its storage. A static or namespace variable needs a
// value known before the program runs; the ids tell apart a non-constant expression, a copy of
// another variable, a use before the declaration, and lists that fill a var-len string or a
// bitfield.
TEST(CheckStores, StaticInitializers) {
  const std::vector<std::string> ids{"VXA0725", "VXA0778", "VXA0869", "VXA0757", "VXA0758"};
  const CheckCase cases[] = {
      {"static storage from a variable and from a call",
       "function f() as integer\n  return 1\nend function\nsub s()\n  dim n as integer\n  static a as integer ptr = cast(integer ptr, n)\n"
       "  static b as integer = f()\n  static c as integer = sizeof(n)\nend sub\n",
       ids,
       "6:VXA0778 'a' has static storage and must be initialised from a constant expression\n"
       "7:VXA0778 'b' has static storage and must be initialised from a constant expression\n"},
      {"a namespace pointer from the address of a module variable",
       "dim m as integer\nnamespace N\n  dim p as integer ptr = @m\nend namespace\n", ids,
       "3:VXA0778 'p' has static storage and must be initialised from a constant expression\n"},
      {"a shared scalar from a shared variable", "dim shared a as integer = 1\ndim shared b as integer = a\n", ids, ""},
      {"a namespace record from a variable",
       "type R\n  x as integer\nend type\ndim shared r0 as R\nnamespace N\n  dim rv as R = r0\nend namespace\n", ids,
       "6:VXA0725 'rv' has static storage and must be initialised from a constant, not a variable\n"},
      {"a shared variable from a later one", "#module \"front\"\ndim shared a as integer = b\ndim shared b as integer = 2\n",
       ids, "2:VXA0869 'a' is initialised from 'b', which is declared later\n"},
      {"initialiser lists of a record with a string or a bitfield",
       "type S\n  s as string\nend type\ntype F\n  flags : 3 as integer\nend type\ndim a as S = (\"x\")\n"
       "dim shared b as F = (1)\ndim c as F = (1)\n",
       ids,
       "7:VXA0757 'a' holds a var-len string, which an initializer list cannot fill\n"
       "8:VXA0758 'b' has static storage and holds a bitfield, which its initializer cannot fill\n"},
  };
  RunCases(cases);
}

// A typed and checked unit with a Checker over its tables, for the
// queries the declaration checks ask; variables are found by name.
struct QueryUnit {
  // Declared before the checker, so it is built first and destroyed last; the checker works on
  // tables held here.
  FrontUnit f;
  Checker k;
  explicit QueryUnit(const char* source) : f(source) {
    // The order of these steps matters: the unit is typed first, then the checker is pointed at
    // it, and only then can the id of "base" be looked up, since that lookup goes through the
    // checker.
    f.Type();
    PointChecker(k, f);
    k.baseNameId = LowerIdOfText(k, "base");
  }
  // Node numbers start at 1, which leaves 0 free to mean that no such variable was found. The
  // first match wins, so a test source should not declare the same name twice.
  int32_t Item(const std::string& name) {
    for (int32_t n = 1; n <= NodeCount(f.u.tree); ++n)
      if (NodeKindAt(f.u.tree, n) == N_VAR_ITEM && NameText(k, static_cast<int32_t>(NodeDeclRecord(k, n).name)) == name)
        return n;
    return 0;
  }
  // A result of 0 from Item is passed on unchecked. The name must therefore be a variable that the
  // source declares, spelled as NameText gives it.
  int32_t Init(const std::string& name) { return NodeDeclRecord(k, Item(name)).b; }
  // Only variable symbols are compared, so a type or constant of the same name is skipped. As in
  // Item, 0 means not found.
  int32_t TypeOf(const std::string& name) {
    for (int32_t s = 1; s <= SymbolCount(f.u.symbols); ++s)
      if (SymKindOf(k, s) == kDeclVar && SymName(k, s) == name) return SymTypeOf(k, s);
    return 0;
  }
};

TEST(CheckStores, StringKindQueries) {
  // Each variable exists for the sake of its initialiser, which the queries below take apart by
  // name. K is 3; the declarations from 'u' to 'fz' supply one operand of each string kind.
  QueryUnit q(
      "const K = 3\ndim u as ustring\ndim zp as zstring ptr\ndim wp as wstring ptr\ndim fz as zstring * 4\n"
      "dim va as string = \"x\" & 5\ndim vb as string = str(12)\ndim vc as integer = len(\"ab\") + 1\n"
      "dim vd as string = \"a\" & u\ndim ve as integer = 1 & 2\ndim vf as string = iif(K, \"a\", chr(65))\n"
      "dim vg as string = *zp\ndim vh as string = *wp\ndim vi as integer = -K\ndim vj as string = fz\n");
  Checker& k = q.k;
  const char* kFolded = "a constant, which the classic compiler folds to a literal";
  // The number 5 in '"x" & 5' does not spoil the result: joining it to a literal still gives a
  // constant string.
  EXPECT_TRUE(IsConstStringExpr(k, q.Init("va")));
  EXPECT_EQ(DescribeNonVarLenString(k, q.Init("va")), kFolded);
  EXPECT_EQ(DescribeNonVarLenString(k, q.Init("vb")), kFolded);
  // 'len("ab") + 1' can be worked out from the source alone, as 2 + 1 = 3, so the call to len does
  // not make it non-constant.
  EXPECT_TRUE(IsConstantExpr(k, q.Init("vc")));
  // '&' joins its operands as text even when both are numbers, so '1 & 2' is a string and not a
  // numeric constant, although the variable is an integer.
  EXPECT_FALSE(IsConstantExpr(k, q.Init("ve")));
  EXPECT_TRUE(IsConstantExpr(k, q.Init("vi")));
  // All three parts of the iif are constant here: the condition K, the literal, and chr(65).
  EXPECT_TRUE(IsConstStringExpr(k, q.Init("vf")));
  // The last argument decides whether a ustring part counts as wide. '"a" & u' has no other wide
  // part, so the answer turns from true to false with the flag.
  EXPECT_TRUE(IsWideStringExpr(k, q.Init("vd"), false));
  EXPECT_FALSE(IsWideStringExpr(k, q.Init("vd"), true));
  EXPECT_FALSE(IsConstStringExpr(k, q.Init("vd")));
  EXPECT_EQ(DescribeNonVarLenString(k, q.Init("vd")), "a USTRING concatenation");
  EXPECT_EQ(DescribeNonVarLenString(k, q.Init("vg")), "a zstring");
  // A dereferenced wstring pointer falls outside the narrow kinds that the description knows, so
  // it gets the general answer and not a name of its own.
  EXPECT_EQ(DescribeNonVarLenString(k, q.Init("vh")), "not a string");
  EXPECT_EQ(DescribeNonVarLenString(k, q.Init("vj")), "a fixed-length string");
}

TEST(CheckStores, StaticDataQueries) {
  // The first four variables cover what may lie in static data: a number, a pointer, a fixed
  // array, and a record made only of these. The other six each bring one obstacle or more: a
  // var-len string, a ustring, a dynamic array, a constructor, a default field value, or a nested
  // record that holds a string.
  QueryUnit q(
      "type Plain\n  a as integer\n  p as any ptr\n  v(3) as double\nend type\n"
      "type WithCtor\n  a as integer\n  declare constructor()\nend type\n"
      "type WithDefault\n  a as integer = 4\nend type\n"
      "type Inner\n  s as string\nend type\ntype Outer\n  i as Inner\n  flags : 3 as integer\nend type\n"
      "dim vi as integer\ndim vp as integer ptr\ndim vv(3) as double\ndim vpl as Plain\ndim vs as string\n"
      "dim vu as ustring\ndim vdyn() as integer\ndim vwc as WithCtor\ndim vwd as WithDefault\ndim vo as Outer\n");
  Checker& k = q.k;
  for (const char* name : {"vi", "vp", "vv", "vpl"}) EXPECT_TRUE(IsStaticData(k, q.TypeOf(name), 0)) << name;
  for (const char* name : {"vs", "vu", "vdyn", "vwc", "vwd", "vo"}) EXPECT_FALSE(IsStaticData(k, q.TypeOf(name), 0)) << name;
  // The flag selects what is searched for: false finds a var-len string field, true a bitfield.
  // The string is not in Outer itself but in its field i of type Inner, so the search must go down
  // into nested records and return the inner field 's'.
  EXPECT_EQ(SymName(k, FindFieldOfKind(k, q.TypeOf("vo"), false, 0)), "s");
  EXPECT_EQ(SymName(k, FindFieldOfKind(k, q.TypeOf("vo"), true, 0)), "flags");
  // Plain has numbers, a pointer and a fixed array but no string, so the search runs to its end
  // and answers 0.
  EXPECT_EQ(FindFieldOfKind(k, q.TypeOf("vpl"), false, 0), 0);
}

// Seven levels of records, each with eight fields of the next: a search
// per path would visit 8^7 fields.
TEST(CheckStores, StaticDataOfWideNests) {
  std::string source = "type L7\n  x as integer\nend type\n";
  // The loop counts down so that each type is declared before the one that uses it: L6 refers to
  // L7, and L0, written last, refers to L1.
  for (int level = 6; level >= 0; --level) {
    source += "type L" + std::to_string(level) + "\n";
    for (int f = 0; f < 8; ++f) source += "  f" + std::to_string(f) + " as L" + std::to_string(level + 1) + "\n";
    source += "end type\n";
  }
  source += "dim top as L0\n";
  QueryUnit q(source.c_str());
  // None of the types holds an obstacle, so all three queries have to go through the whole nest
  // before they can answer. An early hit would hide the cost of visiting the same type again on
  // each path; 8^7 is 2,097,152.
  EXPECT_TRUE(IsStaticData(q.k, q.TypeOf("top"), 0));
  EXPECT_EQ(FindFieldOfKind(q.k, q.TypeOf("top"), false, 0), 0);
  EXPECT_EQ(FindFieldOfKind(q.k, q.TypeOf("top"), true, 0), 0);
}

TEST(CheckStores, FirstNonConstantQueries) {
  QueryUnit q(
      "const K = 1\nsub pr()\nend sub\ndim x as integer\ndim s as string\ndim arr(3) as integer\n"
      "dim va as integer = sizeof(x)\ndim vb as integer = ubound(arr)\ndim vc as string = hex(5)\n"
      "dim vd as integer = len(s)\ndim ve as integer = len(x)\ndim vh as integer = iif(x, 1, 2)\n"
      "dim vj as any ptr = @pr\ndim vl as integer = x + 1\n");
  Checker& k = q.k;
  // The result is a node number and not a yes or no: 0 means that the whole expression is
  // constant, otherwise it is the first part that is not. The tests compare it with the exact
  // node, so reporting the enclosing expression instead would fail.
  const auto at = [&](const char* name) { return FirstNonConstant(k, q.Init(name), false, 0); };
  EXPECT_EQ(at("va"), 0);
  // The bounds of a fixed array are part of its type, so ubound needs nothing from the run of the
  // program.
  EXPECT_EQ(at("vb"), 0);
  // The argument 5 is constant, but the call to hex is not treated as such, so the call itself is
  // the answer and not its argument.
  EXPECT_EQ(at("vc"), q.Init("vc"));
  // For a string, len depends on the content at run time, so the argument is blamed. For the
  // integer x in 've' it is the size of the type, and the expression counts as constant.
  EXPECT_EQ(at("vd"), ListItem(k, q.Init("vd"), 0));
  EXPECT_EQ(at("ve"), 0);
  // Both branches are literals; the condition x alone is what varies, and it is item 0 of the
  // call.
  EXPECT_EQ(at("vh"), ListItem(k, q.Init("vh"), 0));
  // The left operand x is reported, and the constant 1 beside it plays no part.
  EXPECT_EQ(at("vl"), NodeBinaryLeft(k, q.Init("vl")));
  // A procedure's address is constant, its value is not.
  const int32_t proc = NodeUnaryOperand(k, q.Init("vj"));
  // The third argument tells the query that the address of the expression is wanted. The same node
  // 'pr' thus gives 0 here and itself on the next line, where its value is asked for.
  EXPECT_EQ(FirstNonConstant(k, proc, true, 0), 0);
  EXPECT_EQ(FirstNonConstant(k, proc, false, 0), proc);
}

}  // namespace check_stores_members_test
}  // namespace vexa::testing
