// Expression typing over units taken through the real front end: the
// user-defined operators it binds, smart-pointer and index operators,
// properties, procedure pointers, tuple expressions and tuple members,
// member lookup's fallbacks and literal types.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/linkage/mangle.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/typing/operators.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace expr_typing_test {

using testing::TypedUnit;

// The line of the text that carries the comment "' <-", else its last line.
int32_t CheckedLine(const std::string& text) {
  // The line number is one more than the count of line breaks before the chosen position. Without
  // a mark the last character is left out, so that the closing line break does not count: "a\nb\n"
  // has one break before it and gives 2. The text must not be empty and should end in a line
  // break.
  const size_t mark = text.find("' <-");
  const size_t end = mark == std::string::npos ? text.size() - 1 : mark;
  return static_cast<int32_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n')) + 1;
}

// A type with free operators around it (the numbers are its lines).
const char* kVectorUnit =
    "type V\n"                                           // 1
    "  x as integer\n"                                   // 2
    "  declare operator += (b as V)\n"                   // 3
    "end type\n"                                         // 4
    "declare operator + (a as V, b as V) as V\n"         // 5
    "operator + (a as V, b as V) as V\n"                 // 6
    "  return a\nend operator\n"                         // 7, 8
    "operator + (a as V, b as integer) as integer\n"     // 9
    "  return b\nend operator\n"                         // 10, 11
    "operator - (a as V) as long\n"                      // 12
    "  return 1\nend operator\n"                         // 13, 14
    "operator mod (a as V, b as V) as V\n"               // 15
    "  return a\nend operator\n"                         // 16, 17
    "dim p as V\n"                                       // 18
    "dim q as V\n";                                      // 19

// Line numbers count through the joined text, unit first. After the 19 lines of kVectorUnit the
// first added line is 20, while a row checked against no unit counts from 1.
struct OperatorCase {
  const char* name;
  const char* lines;  // appended to the unit
  uint16_t kind;      // the node checked on the last (or the marked) line
  int32_t symbolLine; // where its bound operator is declared, 0 for none
  // Type and symbol are independent: a builtin 1 + 2 has a type but binds no symbol, and p * q,
  // with no operator to use, has neither.
  const char* type;   // its type, "-" for none
};

// The table is taken by reference to an array so that its length is deduced and a new row needs no
// count. Each row gets its own TypedUnit, which keeps declarations and messages of one row out of
// the next.
template <size_t N>
void CheckOperatorCases(const char* unit, const OperatorCase (&cases)[N]) {
  for (const OperatorCase& c : cases) {
    const std::string text = std::string(unit) + c.lines;
    TypedUnit u(text);
    const int32_t node = u.NodeOn(CheckedLine(text), c.kind);
    // A missing node ends this helper at once, so later rows of the same table are not tried until
    // the row is mended.
    ASSERT_NE(node, 0) << c.name;
    EXPECT_EQ(u.SymbolLine(node), c.symbolLine) << c.name;
    EXPECT_EQ(u.TypeText(node), c.type) << c.name;
  }
}

TEST(UserOperators, OperatorNodesBindTheCheapestOperatorProcedure) {
  const OperatorCase cases[] = {
      {"two values of the type", "print p + q\n", N_BINARY, 5, "V"},
      {"an integer operand picks the integer overload", "print p + 1\n", N_BINARY, 9, "integer"},
      {"a narrower operand converts to the integer overload", "dim b as byte\nprint p + b\n", N_BINARY, 9, "integer"},
      {"a word operator", "print p mod q\n", N_BINARY, 15, "V"},
      {"no operator of that name", "print p * q\n", N_BINARY, 0, "-"},
      {"a unary operator", "print -p\n", N_UNARY, 12, "long"},
      {"a unary operator on a builtin stays builtin", "print -3\n", N_UNARY, 0, "integer"},
      {"builtin operands never look for operators", "print 1 + 2\n", N_BINARY, 0, "integer"},
  };
  CheckOperatorCases(kVectorUnit, cases);
}

TEST(UserOperators, ThisInAMethodIsTheObjectForOperators) {
  TypedUnit u(
      "type W\n x as integer\n declare function twice() as W\nend type\n"
      "operator + (a as W, b as W) as W\n return a\nend operator\n"
      "operator - (a as W) as W\n return a\nend operator\n"
      "function W.twice() as W\n return this + -this\nend function\n");
  EXPECT_EQ(u.SymbolLine(u.NodeOn(12, N_BINARY)), 5);
  EXPECT_EQ(u.SymbolLine(u.NodeOn(12, N_UNARY)), 8);
  EXPECT_EQ(u.TypeText(u.NodeOn(12, N_BINARY)), "W");
}

// Three lines follow the unit and one is reported. An operator + exists but takes no string, so
// the first is an error; no operator * is declared at all, so p * q passes without this message; p
// + q binds.
TEST(UserOperators, MismatchIsReportedOnceOnlyWhenOperatorsOfThatNameExist) {
  TypedUnit u(std::string(kVectorUnit) + "print p + \"s\"\nprint p * q\nprint p + q\n");
  EXPECT_EQ(u.TypingMessages(), "VXA0820 no operator '+' takes these operand types\n  VXA0900");
}

// Types whose values take part in builtin operators through their casts.
const char* kCastingUnit =
    "type N\n x as integer\n declare operator cast() as integer\nend type\n"
    "type T\n x as integer\n declare operator cast() as string\nend type\n"
    "type Z\n x as integer\n declare operator cast() byref as zstring\nend type\n"
    "dim n as N\ndim s as T\ndim z as Z\n";

// The expected symbol line is 0 throughout, because the operator stays builtin and the operand
// alone is converted. In n * 2.5 the cast gives an integer, and integer times double is a double.
// The text cast of s serves comparison and joining, but s * 2 gets no type.
TEST(UserOperators, OperandsWithoutAnOperatorConvertThroughTheirCasts) {
  const OperatorCase cases[] = {
      {"unary minus on the scalar cast", "print -n\n", N_UNARY, 0, "integer"},
      {"not on the scalar cast", "print not n\n", N_UNARY, 0, "integer"},
      {"arithmetic with a number", "print n * 2.5\n", N_BINARY, 0, "double"},
      {"the number on the left", "print 1 + n\n", N_BINARY, 0, "integer"},
      {"two values of the type", "print n = n\n", N_BINARY, 0, "integer"},
      {"compared with text, the text cast", "print s = \"a\"\n", N_BINARY, 0, "integer"},
      {"text cast joined to text", "print s + \"a\"\n", N_BINARY, 0, "string"},
      {"compared with itself, the text cast", "print s < s\n", N_BINARY, 0, "integer"},
      {"a by-reference character cast acts as its code", "print z + 1\n", N_BINARY, 0, "integer"},
      {"a text cast does not make a number", "print s * 2\n", N_BINARY, 0, "-"},
  };
  CheckOperatorCases(kCastingUnit, cases);
}

// An operand of the error type already comes from an earlier failure, so a second message about
// its operator would be noise.
TEST(UserOperators, MismatchIsNotReportedForTheErrorType) {
  TypedUnit u(std::string(kVectorUnit) + "print p + \"s\"\n");
  Typer t = u.MakeTyper();
  const int32_t node = u.NodeOn(20, N_BINARY);
  ASSERT_NE(node, 0);
  // Typing the unit has already queued a message for p + "s", so the test compares counts from
  // here on and does not expect an empty queue.
  const size_t before = u.run.diags.pending.size();
  const int32_t error = InternSimpleType(u.types, typer::kTkError, 0, 0, 0);
  ReportNoOperator(t, node, TK_PLUS, error, kTyInteger);
  // The error type now stands on the right, and the node id lies far beyond this small tree, so
  // neither the side nor a bad id may bring out a message.
  ReportNoOperator(t, node + 1000000, TK_PLUS, kTyInteger, error);
  EXPECT_EQ(u.run.diags.pending.size(), before);
}

// Both namespaces offer an operator * that takes two W values without conversion. Neither is
// cheaper, so the lookup must not settle on the one it happens to meet first.
TEST(UserOperators, EqualCostsInDifferentNamespacesAreAmbiguous) {
  TypedUnit u(
      "type W\n x as integer\nend type\n"
      "namespace na\n operator * (a as W, b as W) as W\n  return a\n end operator\nend namespace\n"
      "namespace nb\n operator * (a as W, b as W) as W\n  return b\n end operator\nend namespace\n"
      "dim p as W\nprint p * p\n");
  const int32_t node = u.NodeOn(15, N_BINARY);
  ASSERT_NE(node, 0);
  // A tie leaves the node with symbol 0, the same value as when no operator is found.
  EXPECT_EQ(NodeSymbol(u.info, node), 0);
  EXPECT_EQ(u.TypingMessages(), "");
}

// Two symbols of one procedure (as a joined copy makes) are one candidate:
// the one whose declaration has a body is taken, and nothing is ambiguous.
TEST(UserOperators, TwoSymbolsOfOneSignatureAreNotAmbiguous) {
  TypedUnit u(
      "type W\n x as integer\nend type\n"
      "declare operator * (a as W, b as W) as W\n"
      "namespace na\n namespace nb\n  operator * (a as W, b as W) as W\n   return a\n  end operator\n end namespace\n"
      "end namespace\n"
      "dim p as W\n");
  // The test needs a state the program text does not produce, so it edits the symbol table by hand
  // and then asks a fresh Typer about it.
  Typer t = u.MakeTyper();
  const int32_t module = u.ModuleScopeId();
  const int32_t head = u.FindId(module, "*");
  const int32_t na = SymbolAt(u.syms, u.FindId(module, "na"))->memberScope;
  const int32_t inner =
      LookupInScope(u.syms, SymbolAt(u.syms, LookupInScope(u.syms, na, u.Name("nb")))->memberScope, u.Name("*"));
  ASSERT_NE(head, 0);
  ASSERT_NE(inner, 0);
  // Equal operand types are not enough: inner lives in na.nb and head in the module, so they are
  // two procedures.
  EXPECT_FALSE(SameOperatorSignature(t, head, inner));
  EXPECT_TRUE(SameOperatorSignature(t, head, head));
  // This is what tells a bare declaration from a definition with a body: false for head, true for
  // the operator written out in nb.
  EXPECT_FALSE(HasSecondDeclChild(t, head));
  EXPECT_TRUE(HasSecondDeclChild(t, inner));
  // A second symbol beside the declaration, for the namespace's definition.
  const int32_t beside = NewScope(u.syms, kScopeBlock, module, 0);
  const int32_t copy = DeclareSymbol(u.syms, beside, u.Name("*"), kDeclProc, 0).symbol;
  // With the payload and type of inner, the copy points to a definition that has a body, as head
  // does not.
  SymbolAt(u.syms, copy)->payload = SymbolAt(u.syms, inner)->payload;
  SymbolAt(u.syms, copy)->type = SymbolAt(u.syms, inner)->type;
  // Lookup reaches overloads by following this chain from the first symbol, so the link is what
  // makes the copy a candidate beside head.
  SymbolAt(u.syms, head)->nextSameName = copy;
  EXPECT_TRUE(SameOperatorSignature(t, head, copy));
  const int32_t w = u.Find(module, "w", true)->type;
  int32_t status = -1;
  // Head and copy cost the same for two W operands. Since they share a signature this is no tie,
  // and the copy wins because it has the body; the status must then say viable.
  EXPECT_EQ(ResolveBinaryOperator(t, TK_STAR, w, w, &status), copy);
  EXPECT_EQ(status, kOperatorViable);
}

// The operator is found from module level with neither a qualifier nor an import of na. It is the
// same setup as the ambiguous case above with one namespace fewer, so a single candidate remains
// and it binds.
TEST(UserOperators, OperatorsInANamespaceBesideTheTypeAreFound) {
  TypedUnit u(
      "type W\n x as integer\nend type\n"
      "namespace na\n operator * (a as W, b as W) as W\n  return a\n end operator\nend namespace\n"
      "dim p as W\nprint p * p\n");
  EXPECT_EQ(u.SymbolLine(u.NodeOn(10, N_BINARY)), 5);
  EXPECT_EQ(u.TypeText(u.NodeOn(10, N_BINARY)), "W");
}

// There is no type column, as these rows check just which operator procedure an assignment binds
// to.
struct CompoundCase {
  const char* name;
  const char* lines;   // appended to the unit; the assignment is the last line
  int32_t symbolLine;  // where the bound operator is declared, 0 for none
};

TEST(UserOperators, CompoundAssignmentsBindTheOperatorProcedure) {
  const CompoundCase cases[] = {
      {"the type declares its own +=", "p += q\n", 0},
      {"mod= binds operator mod", "p mod= q\n", 15},
      {"a plain assignment binds nothing", "p = q\n", 0},
      {"-= without a binary operator -", "p -= q\n", 0},
      {"the result must be the target's type", "p += 1\n", 0},
      {"a builtin target takes a builtin result", "dim n as integer\nn += p\n", 0},
  };
  for (const CompoundCase& c : cases) {
    const std::string text = std::string(kVectorUnit) + c.lines;
    TypedUnit u(text);
    // Assignment statements are found under the N_AMBIGUOUS kind, the plain p = q as well as the
    // compound ones.
    const int32_t node = u.NodeOn(CheckedLine(text), N_AMBIGUOUS);
    ASSERT_NE(node, 0) << c.name;
    EXPECT_EQ(u.SymbolLine(node), c.symbolLine) << c.name;
  }
  // Here both routes exist, the type's own mod= and a free operator mod with a fitting result. The
  // type's own one takes precedence, so no free operator is recorded on the node.
  TypedUnit own(
      "type W\n x as integer\n declare operator mod= (b as W)\nend type\n"
      "operator mod (a as W, b as W) as W\n return a\nend operator\n"
      "dim w as W\nw mod= w\n");
  EXPECT_EQ(own.SymbolLine(own.NodeOn(9, N_AMBIGUOUS)), 0);
  TypedUnit builtin(
      "type W\n x as integer\nend type\n"
      "operator + (a as integer, b as W) as integer\n return a\nend operator\n"
      "dim w as W\ndim n as integer\nn += w\n");
  EXPECT_EQ(builtin.SymbolLine(builtin.NodeOn(9, N_AMBIGUOUS)), 4);
  // The type's own compound operator defined outside it is a method: its
  // body sees `this` and the members.
  TypedUnit defined(std::string(kVectorUnit) + "operator V.+= (b as V)\n  this.x += b.x\nend operator\np += q\n");
  EXPECT_EQ(defined.Messages(), "");
  EXPECT_EQ(defined.TypeText(defined.NodeOn(21, N_MEMBER)), "integer");
}

// A type with a property, index and address-of operators and a method, and
// a smart pointer to it.
const char* kMembersUnit =
    "type T\n"                                              // 1
    "  x as integer\n"                                      // 2
    "  declare property P(v as integer)\n"                  // 3
    "  declare property P() as integer\n"                   // 4
    "  declare operator [] (i as integer) as double\n"      // 5
    "  declare operator [] (s as string) as string\n"       // 6
    "  declare operator @ () as integer ptr\n"              // 7
    "  declare function m(a as integer) as double\n"        // 8
    "end type\n"                                            // 9
    "type SP\n  q as T ptr\nend type\n"                     // 10-12
    "operator -> (byref s as SP) as T ptr\n"                // 13
    "  return s.q\nend operator\n"                          // 14, 15
    "operator * (byref s as SP) byref as T\n"               // 16
    "  return *s.q\nend operator\n"                         // 17, 18
    "function f(a as integer, byref b as double) as long\n" // 19
    "  return 1\nend function\n"                            // 20, 21
    "dim tv as T\n"                                         // 22
    "dim sp as SP\n";                                       // 23

TEST(MemberOperators, IndexArrowDerefPropertiesAndAddresses) {
  const OperatorCase cases[] = {
      {"a property reads through its getter", "print tv.P\n", N_MEMBER, 4, "integer"},
      {"the index operator for an integer", "print tv[1]\n", N_INDEX, 5, "double"},
      {"the index operator for a string", "print tv[\"k\"]\n", N_INDEX, 6, "string"},
      {"-> reaches the member behind operator ->", "print sp->x\n", N_MEMBER, 2, "integer"},
      {"-> on a member of the smart pointer itself", "print sp->q\n", N_MEMBER, 11, "T ptr"},
      {"a property inside a method", "function T.m(a as integer) as double\n return P ' <-\nend function\n", N_IDENT, 4,
       "integer"},
      {"* through operator *", "print (*sp).x\n", N_DEREF, 16, "T"},
      {"@ on a procedure is a procedure pointer", "print @f\n", N_ADDROF, 0,
       "function( as integer, as byref double ) as long ptr"},
      {"@ on a method takes the object first", "print @tv.m\n", N_ADDROF, 0,
       "function( as byref T, as integer ) as double ptr"},
      {"a user-defined @", "print @tv\n", N_ADDROF, 0, "integer ptr"},
      {"@ on a plain value", "print @tv.x\n", N_ADDROF, 0, "integer ptr"},
  };
  CheckOperatorCases(kMembersUnit, cases);
}

TEST(MemberOperators, SpanCallsBitFieldsAndEnumValues) {
  const OperatorCase cases[] = {
      {"a call on a span value gives its element", "dim arr(5) as integer\nvar sp = arr(1 to 3)\nprint sp(1)\n",
       N_CALL, 2, "integer"},
      {"a signed bit field reads unsigned", "type B\n f : 3 as long\nend type\ndim x as B\nprint x.f\n", N_MEMBER, 2,
       "uinteger"},
      {"a boolean bit field reads as byte", "type B\n g : 1 as boolean\nend type\ndim x as B\nprint x.g\n", N_MEMBER, 2,
       "byte"},
      {"a member of an enum value has no type", "enum E\n a\nend enum\ndim v as E\nprint v.a\n", N_MEMBER, 0, "-"},
      {"a method that returns an array is called, not indexed",
       "type B\n declare function f() as long()\nend type\ndim x as B\nvar r = x.f()\n", N_CALL, 2, "long()"},
      {"a function that returns a fixed-length string is called, not indexed",
       "declare function f(n as long) as wstring * 8\nprint f(1)\n", N_CALL, 1, "wstring * 8"},
      {"an object whose type has an invoke method is called through it",
       "type C\n k as long\n declare function __vxinvoke(a as long) as double\nend type\ndim c as C\nprint c(1)\n",
       N_CALL, 5, "double"},
  };
  CheckOperatorCases("", cases);
}

// A member of an enum value is reported, and then neither typed nor
// counted as untyped, however often it is asked for.
TEST(MemberOperators, AMemberOfAnEnumValueIsNotCountedUntyped) {
  // Building the unit already types it, so the one message is there before the test asks anything.
  TypedUnit u("enum E\n a\nend enum\ndim v as E\nprint v.a\n");
  EXPECT_EQ(u.TypingMessages(), "VXA0835 'v' is a value of an enum type, not the enum, so it has no members");
  Typer t = u.MakeTyper();
  const int32_t member = u.NodeOn(5, N_MEMBER);
  ASSERT_NE(member, 0);
  // The count is taken after the first pass; what matters is that asking again does not raise it.
  const int32_t untyped = u.counters.untyped;
  // A fresh Typer is asked for the same node. The answer is still 0, no type, and the checks below
  // show that it adds neither an untyped node nor a second copy of the message.
  EXPECT_EQ(TypeExpression(t, member), 0);
  EXPECT_EQ(u.counters.untyped, untyped);
  EXPECT_EQ(u.TypingMessages(), "VXA0835 'v' is a value of an enum type, not the enum, so it has no members");
}

// procptr( ) and @ spell one procedure-pointer type for a procedure, calling
// convention and array parameters included.
TEST(MemberOperators, ProcptrAndAddressOfGiveOneProcedureType) {
  TypedUnit u(
      "sub pz pascal(a() as integer, byref b as long)\nend sub\n"
      "print procptr(pz)\nprint @pz\n");
  const int32_t viaProcptr = NodeType(u.info, u.NodeOn(3, N_CALL));
  // Without this check two untyped nodes would compare equal as 0 and 0, and the test would pass
  // while proving nothing.
  ASSERT_NE(viaProcptr, 0);
  // Type ids are compared and not their text, because types are interned: a difference in calling
  // convention or in the array parameter would give another id.
  EXPECT_EQ(viaProcptr, NodeType(u.info, u.NodeOn(4, N_ADDROF)));
}

// The two lookups go beyond a type's own members: IB has to reach a() through the interface it
// inherits, and Box(of long) has to reach get() through the declaration of Box.
TEST(MemberLookup, InterfacesSearchTheirParentsAndInstancesTheirGenericDeclaration) {
  TypedUnit u(
      "interface IA\n  declare function a() as long\nend interface\n"
      "interface IB\n  inherits IA\n  declare sub b()\nend interface\n"
      "type Box(of T)\n  v as T\n  declare function get() as T\nend type\n"
      "dim bx as Box(of long)\n");
  Typer t = u.MakeTyper();
  const int32_t module = u.ModuleScopeId();
  const int32_t ib = u.Find(module, "ib", true)->type;
  EXPECT_EQ(u.DeclLine(FindMemberNamed(t, ib, "a")), 2);
  EXPECT_EQ(FindMemberNamed(t, ib, "c"), 0);
  const int32_t box = u.Find(module, "bx")->type;
  EXPECT_NE(TypeNameOf(u.types, box), u.Find(module, "box", true)->name);
  EXPECT_EQ(u.DeclLine(FindMemberNamed(t, box, "get")), 10);
  EXPECT_NE(FindMemberNamed(t, box, "v"), 0);
  // Without the tree the lookup sees only the type and its bases.
  EXPECT_EQ(FindMemberNamed(u.syms, u.types, u.run.interner, ib, "a"), 0);
}

struct TupleCase {
  const char* name;
  const char* source;
  int32_t line;
  const char* type;    // of the member node
  const char* member;  // the member node's name afterwards
};

// Typing a tuple member rewrites its name in the tree to the field's own: t.y on (x, y) becomes
// _2. A position such as __vxa_pos2 counts fields from 1 and leaves out the base, so in U a is 1
// and b is 2. A name that matches nothing stays as written.
TEST(TupleMembers, NamedAndPositionalMembersNameTheirFields) {
  const TupleCase cases[] = {
      {"a named element", "dim t as (x as integer, y as string)\nprint t.y\n", 2, "string", "_2"},
      {"the first element", "dim t as (x as integer, y as string)\nprint t.x\n", 2, "integer", "_1"},
      {"through a function's result", "function f() as (a as integer, b as double)\n return (1, 2.0)\nend function\n"
       "print f().b\n", 4, "double", "_2"},
      {"through a typedef", "type P as (a as integer, b as string)\ndim v as P\nprint v.b\n", 3, "string", "_2"},
      {"through an array element", "dim t(3) as (x as integer, y as string)\nprint t(1).y\n", 2, "string", "_2"},
      {"an element that is a tuple", "dim t as (x as integer, y as (u as double, w as long))\nprint t.y.w\n", 2,
       "long", "_2"},
      {"an unknown element name", "dim t as (x as integer, y as string)\nprint t.z\n", 2, "-", "z"},
      {"a position skips the base", "type B\n k as long\nend type\ntype U\n base as B\n a as integer\n b as double\n"
       "end type\ndim w as U\nprint w.__vxa_pos2\n", 10, "double", "b"},
      {"a position beyond the fields", "type U\n a as integer\nend type\ndim w as U\nprint w.__vxa_pos2\n", 5, "-",
       "__vxa_pos2"},
  };
  for (const TupleCase& c : cases) {
    TypedUnit u(c.source);
    // The outermost member access of the line.
    int32_t node = 0;
    // Each hit replaces the one before, so the last member node of the line is kept. In t.y.w
    // there are two, and the one wanted is the outer .w with type long, not the inner t.y.
    for (int nth = 0; u.NodeOn(c.line, N_MEMBER, nth) != 0; ++nth) node = u.NodeOn(c.line, N_MEMBER, nth);
    ASSERT_NE(node, 0) << c.name;
    EXPECT_EQ(u.TypeText(node), c.type) << c.name;
    // The name is read from the right operand of the member node after typing, so it shows the
    // rewritten name and not the source text.
    const int32_t member = BinaryOfNode(u.run.tree, node).right;
    EXPECT_EQ(InternedText(u.run.interner, static_cast<int32_t>(IdentOfNode(u.run.tree, member).name)), c.member)
        << c.name;
  }
}

// A tuple has a type only if its elements do: zz is not declared, so (zz, 2) has none. Two tuples
// declared apart with the same elements can be compared, and like other comparisons this gives an
// integer.
TEST(TupleMembers, TupleExpressionsTakeTheTupleTypeOfTheirElements) {
  TypedUnit u("dim a as long\nprint (a, 2.5, \"s\")\n");
  const int32_t node = u.NodeOn(2, N_TUPLE);
  ASSERT_NE(node, 0);
  EXPECT_EQ(u.TypeText(node), "$tup:6:13:15");
  TypedUnit untyped("print (zz, 2)\n");
  EXPECT_EQ(untyped.TypeText(untyped.NodeOn(1, N_TUPLE)), "-");
  TypedUnit compared("dim a as (x as integer, y as string)\ndim b as (x as integer, y as string)\nprint a = b\n");
  EXPECT_EQ(compared.TypeText(compared.NodeOn(3, N_BINARY)), "integer");
  EXPECT_EQ(compared.TypingMessages(), "");
}

// A declaration and its definition outside the type spell alike; overloads
// and procedures of other scopes do not.
TEST(LinkNames, DeclarationAndDefinitionSpellAlike) {
  TypedUnit u(
      "type T\n x as integer\n declare sub m(a as integer, byref b as double)\n declare sub m(a as string)\n"
      " declare const function k() as long\nend type\n"
      "sub T.m(a as integer, byref b as double)\nend sub\n"
      "namespace ns\n sub f(v() as long, ...)\n end sub\nend namespace\n");
  const int32_t members = u.MembersOf("t");
  auto name = [&](int32_t line, int32_t scope) {
    return MangleProcName(u.run.tree, u.NodeOn(line, N_PROC), u.syms, u.types, u.run.interner, u.info, scope);
  };
  // Names are put in upper case and preceded by their length, so T.m becomes 1T1M between N and E.
  // The parameters follow: u7INTEGER for the integer and Rd for the double taken by reference.
  EXPECT_EQ(name(3, members), "_ZN1T1MEu7INTEGERRd");
  EXPECT_EQ(name(7, members), name(3, members));
  EXPECT_EQ(name(4, members), "_ZN1T1MER8VXSTRING");
  // The const method gets a K after the N, which keeps it apart from a plain method of that name,
  // and v stands for its empty parameter list.
  EXPECT_EQ(name(5, members), "_ZNK1T1KEv");
  const int32_t ns = SymbolAt(u.syms, u.FindId(u.ModuleScopeId(), "ns"))->memberScope;
  EXPECT_EQ(name(10, ns), "_ZN2NS1FER7VXARRAYIiEv");
  EXPECT_EQ(MangleProcName(u.run.tree, u.NodeOn(1, N_TYPE), u.syms, u.types, u.run.interner, u.info, 1), "");
}

// The first number is 2 to the power 64, one more than the largest unsigned 64-bit value, so the
// literal widens to int128. The suffixes decide the other two numbers: ull makes 5 a ulongint and
// the exclamation mark makes 2.5 a single.
TEST(LiteralTypes, LiteralsTypeByTheirKind) {
  TypedUnit u("print 18446744073709551616\nprint \"a\" \"b\"\nprint 5ull\nprint 2.5!\n");
  EXPECT_EQ(u.TypeText(u.NodeOn(1, N_INT_LIT)), "int128");
  EXPECT_EQ(u.TypeText(u.NodeOn(2, N_STRCAT)), "string");
  EXPECT_EQ(u.TypeText(u.NodeOn(3, N_INT_LIT)), "ulongint");
  EXPECT_EQ(u.TypeText(u.NodeOn(4, N_FLOAT_LIT)), "single");
}

// File statements written as functions give their status; print separators
// stand between the printed values and are never typed, so a print list
// counts no more untyped nodes than its values printed one by one.
TEST(Intrinsics, FileStatementsTypeAndPrintSeparatorsAreNotTyped) {
  // The comma and both semicolons in the print list are nodes of their own, so typing them by
  // mistake would raise the untyped count.
  TypedUnit u("dim r as long = open(\"d.txt\" for input as #1)\nclose #1\nprint r, 1; 2;\n");
  const int32_t open = u.NodeOn(1, N_INTRINSIC);
  ASSERT_NE(open, 0);
  EXPECT_EQ(u.TypeText(open), "long");
  EXPECT_EQ(u.TypeText(u.NodeOn(2, N_INTRINSIC)), "long");
  TypedUnit apart("dim r as long = open(\"d.txt\" for input as #1)\nclose #1\nprint r\nprint 1\nprint 2\n");
  // The second unit prints the same three values without separators. Comparing the two counts
  // avoids fixing a number that other untyped nodes could change.
  EXPECT_EQ(u.counters.untyped, apart.counters.untyped);
  EXPECT_EQ(u.TypeText(u.NodeOn(3, N_PRINT_SEP)), "-");
}

}  // namespace expr_typing_test
}  // namespace vexa
