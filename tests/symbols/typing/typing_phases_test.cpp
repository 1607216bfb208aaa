// The typing pass's stages around expression typing: constructor calls
// written as a type name, byref numeric arguments of overloaded procedures,
// the instantiation scope of diagnostics inside generic instances, closure
// capture fields, the interface tables built before typing, and the --check
// listing's diagnostics of undeclared names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "symbols/linkage/module_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/front_fixture.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace typing_phases_test {

using testing::FrontUnit;
using testing::TypedUnit;

// MessagesOf keeps just these ids, so other diagnostics a snippet causes do not change the
// comparison; they still show in the full list printed on failure.
const std::vector<std::string> kPhaseIds = {"VXA0632", "VXA0660", "VXA0698"};

// A snippet and the reports of the statement phases it gives, one a line.
struct ReportCase {
  const char* name;
  std::string source;
  // Each report is the id, a space, the message and a newline, in the order given. An empty string
  // demands that none of the filtered ids appears.
  std::string reports;
};

void ExpectPhaseReports(const std::vector<ReportCase>& cases) {
  for (const ReportCase& c : cases) {
    // A new unit for each case keeps the declarations of one snippet out of the next, so the
    // snippets can reuse names such as `P` and `av`.
    FrontUnit f(c.source);
    f.Type();
    EXPECT_EQ(f.MessagesOf(kPhaseIds), c.reports) << c.name << "\nall:\n" << f.Messages();
  }
}

// A numeric argument can only be meant for the integer overload, the other taking a string. What
// the cases then vary is whether the argument is a variable whose storage an integer reference can
// stand for.
constexpr const char* kOverloadedByref =
    "function g overload(byref x as integer) as integer\n  return 0\nend function\n"
    "function g overload(byref x as string) as integer\n  return 0\nend function\n";
// A single constructor, taking an integer. Cases that need a choice between constructors declare a
// type of their own.
constexpr const char* kTypeB =
    "type B\n  x as integer\n  declare constructor(v as integer)\nend type\n"
    "constructor B(v as integer)\n  x = v\nend constructor\n";

TEST(TypingPhases, ArgumentChecksByCase) {
  // In `K(1, 1)` the first constructor fits the first argument exactly and converts the second to
  // double, and the other does the reverse, so neither is better and the call is ambiguous. The
  // number of constructors also decides which report a misplaced whole array gets: `B2` has two
  // and reports that no overload matches, while `B` has one and reports the argument itself. The
  // literal 3 passes where the short variable fails because it is no variable whose size has to
  // agree with the byref parameter.
  const std::vector<ReportCase> cases = {
      {"a short variable to a byref integer of an overload set",
       std::string(kOverloadedByref) + "dim s as short\ndim r as integer = g(s)\n",
       "VXA0698 this argument does not convert to the parameter's type\n"},
      {"longint has integer's size and sign on a 64-bit target",
       std::string(kOverloadedByref) + "dim l as longint\ndim r as integer = g(l)\n", ""},
      {"a literal is no variable", std::string(kOverloadedByref) + "dim r as integer = g(3)\n", ""},
      {"a field is one",
       std::string(kOverloadedByref) + "type P\n  b as ubyte\nend type\ndim pv as P\ndim r as integer = g(pv.b)\n",
       "VXA0698 this argument does not convert to the parameter's type\n"},
      {"without overloads typing leaves the byref argument to the checking pass, which refuses a short",
       "function k(byref x as integer) as integer\n  return 0\nend function\ndim s as short\n"
       "dim r as integer = k(s)\n",
       "VXA0698 this argument does not convert to the parameter's type\n"},
      {"a constructor call with a user type that converts to nothing",
       std::string(kTypeB) + "type A\n  q as integer\nend type\ndim av as A\ndim bv as B = B(av)\n",
       "VXA0632 no overload of 'B' matches these arguments\n"},
      {"a constructor call that fits", std::string(kTypeB) + "dim bv as B = B(3)\n", ""},
      {"a type without constructors reports nothing",
       "type A\n  q as integer\nend type\ntype C\n  z as integer\nend type\ndim av as A\ndim cv as C = C(av)\n", ""},
      {"two constructors equally good",
       "type K\n  x as integer\n  declare constructor(a as integer, b as double)\n"
       "  declare constructor(a as double, b as integer)\nend type\n"
       "constructor K(a as integer, b as double)\nend constructor\n"
       "constructor K(a as double, b as integer)\nend constructor\ndim kv as K = K(1, 1)\n",
       "VXA0660 the call to 'K' matches more than one overload\n"},
      {"a whole array where several constructors take none",
       std::string(kTypeB) + "type B2\n  x as integer\n  declare constructor(v as integer)\n"
       "  declare constructor(v as string)\nend type\nconstructor B2(v as integer)\nend constructor\n"
       "constructor B2(v as string)\nend constructor\ndim arr(3) as integer\ndim bv as B2 = B2(arr())\n",
       "VXA0632 no overload of 'B2' matches these arguments\n"},
      {"an array parameter takes the whole array",
       "type C\n  x as integer\n  declare constructor(a() as integer)\nend type\n"
       "constructor C(a() as integer)\nend constructor\ndim arr(3) as integer\ndim cv as C = C(arr())\n",
       ""},
      {"a whole array to the single constructor, which takes no array",
       std::string(kTypeB) + "dim arr(3) as integer\ndim bv as B = B(arr())\n",
       "VXA0698 this argument does not convert to the parameter's type\n"},
  };
  ExpectPhaseReports(cases);
}

TEST(TypingPhases, DiagnosticsInsideAGenericInstanceNameTheInstance) {
  // `gen(qv)` makes an instance with `T` as `Q`. Inside it `h(v)` passes a `Q`, which converts to
  // neither integer nor double, so the failure arises in the instance's body and not at the call
  // written in the module.
  FrontUnit f(
      "function h overload(x as integer) as integer\n  return 0\nend function\n"
      "function h overload(x as double) as integer\n  return 0\nend function\n"
      "function gen(of T)(byval v as T) as integer\n  return h(v)\nend function\n"
      "type Q\n  z as integer\nend type\ndim qv as Q\nprint gen(qv)\n");
  f.Type();
  // The scope check sits inside a filtered loop and would pass unnoticed if nothing matched; the
  // count makes sure that exactly one such report was seen.
  int found = 0;
  for (const Diagnostic& d : f.c.diagnostics.pending) {
    // A diagnostic stores a row index, and the id is looked up through the table. The quoted name
    // in the message narrows the match to the call of `h`.
    if (std::string(kDiagnosticRows[d.row].id) != "VXA0632" || d.message.find("'h'") == std::string::npos) continue;
    ++found;
    // A scope above 0 is what ties the report to the instance.
    EXPECT_GT(d.scope, 0) << d.message;
  }
  EXPECT_EQ(found, 1) << f.Messages();
}

// A captured variable whose type is known only after resolution gives the
// capture field its type: a pointer to it when captured by reference.
TEST(TypingPhases, ClosureCaptureFieldsTakeTheVariablesTypes) {
  FrontUnit f(
      "var n = 3\nvar m = 4\n"
      "dim fp as any ptr = function [byref n, byval m](byval x as integer) as integer\n"
      "  return x\nend function\n");
  SymbolTable& s = f.u.symbols;
  // Symbols are found by the id of the lower-case spelling, so `__CAP_n` below can be written with
  // capitals.
  auto name = [&](const char* text) { return InternedLowerId(f.c.interner, InternName(f.c.interner, text)); };
  Symbol* n = SymbolAt(s, LookupNameAs(s, ModuleScope(s), name("n"), false));
  Symbol* m = SymbolAt(s, LookupNameAs(s, ModuleScope(s), name("m"), false));
  ASSERT_TRUE(n && m) << f.Messages();
  // The types are set by hand after the unit is built and before Type() runs. They differ from
  // each other, so a field that took the other variable's type would fail the checks at the end.
  n->type = kTyLong;
  m->type = kTyDouble;
  int32_t record = 0;
  // Symbol ids start at 1 and run up to and including SymbolCount; 0 stands for no symbol.
  for (int32_t id = 1; id <= SymbolCount(s); ++id) {
    const Symbol* sym = SymbolAt(s, id);
    if (sym && sym->kind == kDeclType &&
        InternedText(f.c.interner, sym->name).rfind("__vxa_closure_", 0) == 0)
      record = id;
  }
  ASSERT_NE(record, 0) << f.Messages();
  const int32_t members = SymbolAt(s, record)->memberScope;
  // The field symbols are fetched before Type() and read after it, so these pointers rely on the
  // pass leaving existing symbols where they are in memory.
  const Symbol* byRef = SymbolAt(s, LookupInScopeAs(s, members, name("__CAP_n"), false));
  const Symbol* byVal = SymbolAt(s, LookupInScopeAs(s, members, name("__CAP_m"), false));
  ASSERT_TRUE(byRef && byVal);
  f.Type();
  // `n` is captured by reference, so its field holds a pointer to long; `m` is captured by value
  // and its field is a plain double.
  EXPECT_EQ(byRef->type, PointerTo(f.u.types, kTyLong));
  EXPECT_EQ(byVal->type, kTyDouble);
}

TEST(TypingPhases, InterfaceDistancesAreKnownToTyping) {
  FrontUnit f(
      "interface IA\n  declare sub a()\nend interface\n"
      "type T\n  implements IA\n  x as long\n  declare sub a() implements IA.a\nend type\n"
      "sub T.a()\nend sub\n");
  const Symbol* t = nullptr;
  const Symbol* ia = nullptr;
  auto name = [&](const char* text) { return InternedLowerId(f.c.interner, InternName(f.c.interner, text)); };
  // The last argument is true here, where a type is looked up, and false in the lookups of
  // variables and fields above.
  t = SymbolAt(f.u.symbols, LookupNameAs(f.u.symbols, ModuleScope(f.u.symbols), name("t"), true));
  ia = SymbolAt(f.u.symbols, LookupNameAs(f.u.symbols, ModuleScope(f.u.symbols), name("ia"), true));
  ASSERT_TRUE(t && ia) << f.Messages();
  // -1 means that the pair has no entry yet. Checking it before Type() shows that the 0 found
  // afterwards was entered by that call.
  EXPECT_EQ(TypePairCacheFind(f.u.types, t->type, ia->type), -1);
  f.Type();
  // The distance is 0 because `T` implements `IA` itself.
  EXPECT_EQ(TypePairCacheFind(f.u.types, t->type, ia->type), 0) << f.Messages();
}

// A procedure reference takes the overload whose signature the context's
// procedure type names: in an assignment, an initialiser, a call's argument
// and a call statement's, with `@` and with procptr of one argument.
TEST(TypingPhases, ProcedureReferencesBindToTheTargetType) {
  const std::string decls =
      "sub cb overload(byval a as long)\nend sub\n"                                      // 1
      "sub cb overload(byval a as double)\nend sub\n"                                    // 3
      "sub takes(byval f as sub(byval a as double))\nend sub\n"                          // 5
      "function wants(byval f as sub(byval a as long)) as integer\n  return 0\nend function\n";  // 7
  struct Case {
    const char* name;
    const char* source;  // line 10 onwards
    int32_t line;
    uint16_t holder;  // N_ADDROF, or the N_CALL of procptr
    int32_t bound;    // declaration line of the chosen overload, 0 for none
  } cases[] = {
      {"assignment", "dim p as sub(byval a as double)\np = @cb\n", 11, N_ADDROF, 3},
      {"initialiser", "dim p as sub(byval a as long) = @cb\n", 10, N_ADDROF, 1},
      {"initialiser of the second item", "dim i as integer = 1, p as sub(byval a as double) = @cb\n", 10, N_ADDROF, 3},
      {"argument of a call", "print wants(@cb)\n", 10, N_ADDROF, 1},
      {"argument of a call statement", "takes(@cb)\n", 10, N_ADDROF, 3},
      {"argument of a call statement without parentheses", "takes @cb\n", 10, N_ADDROF, 3},
      {"procptr of one argument", "dim p as sub(byval a as double)\np = procptr(cb)\n", 11, N_CALL, 3},
      {"a pointer to the procedure type", "dim p as sub(byval a as long) ptr\n*p = @cb\n", 11, N_ADDROF, 1},
      {"no overload has the parameter type", "dim p as sub(byval a as string) = @cb\n", 10, N_ADDROF, 0},
      {"a result where the overloads have none",
       "dim p as function(byval a as double) as integer = @cb\n", 10, N_ADDROF, 0},
      {"byref where the overloads take byval", "dim p as sub(byref a as double) = @cb\n", 10, N_ADDROF, 0},
      {"the wrong parameter count", "dim p as sub() = @cb\n", 10, N_ADDROF, 0},
      // The item's name is qualified: looking it up plainly would find the
      // module's own p, whose type names the other overload.
      {"the item of a static member is left alone",
       "type T\n  n as integer\n  static p as sub(byval a as double)\nend type\n"
       "dim p as sub(byval a as long)\ndim T.p as sub(byval a as double) = @cb\n",
       15, N_ADDROF, 0},
  };
  for (const Case& c : cases) {
    TypedUnit u(decls + c.source);
    // The search goes by node kind and line, so each case's line must hold the wanted `@` or
    // procptr call.
    const int32_t holder = u.NodeOnLine(c.holder, c.line);
    ASSERT_NE(holder, 0) << c.name;
    // The decision is recorded on the name itself, not on the node around it: the operand of `@`,
    // or the first item in procptr's argument list.
    const int32_t ref = c.holder == N_ADDROF ? UnaryOfNode(u.run.tree, holder).operand
                                             : ItemAt(u.run.tree, ListOfNode(u.run.tree, holder).start);
    EXPECT_EQ(u.DeclLine(NodeDecision(u.info, ref)), c.bound) << c.name << "\n" << u.TypingMessages();
  }
}

// `@name` bound to an overload takes that overload's pointer type.
TEST(TypingPhases, AnAddressOfABoundReferenceTakesTheOverloadsType) {
  TypedUnit u(
      "sub cb overload(byval a as long)\nend sub\nsub cb overload(byval a as double)\nend sub\n"
      "dim p as sub(byval a as double) = @cb\n");
  EXPECT_EQ(u.TypeText(u.NodeOnLine(N_ADDROF, 5)), "sub( as double ) ptr") << u.TypingMessages();
}

// A pointer 'operator cast' chosen for an argument must be the only best one.
TEST(TypingPhases, AmbiguousPointerCastsOfArguments) {
  // Both casts give typed pointers. Either converts equally well to `any ptr`, whereas `integer
  // ptr` matches the first exactly.
  const std::string w =
      "type W\n  x as integer\n  declare operator cast() as integer ptr\n"
      "  declare operator cast() as double ptr\nend type\ndim wv as W\n";
  // The ambiguity is looked for per argument, so it is also found at the second parameter, and
  // `usep(1)` reports nothing because the defaulted pointer parameter has no argument to check.
  // With an overloaded `usep` the same value gives the report that no overload matches, not the
  // one about the cast. The last case declares its own `W` with one cast, which leaves nothing to
  // choose between.
  const std::vector<ReportCase> cases = {
      {"two casts equally good for any ptr",
       w + "function usep(byval p as any ptr) as integer\n  return 0\nend function\nprint usep(wv)\n",
       "VXA0660 the call to 'operator cast' matches more than one overload\n"},
      {"the second parameter",
       w + "function usep(byval n as integer, byval p as any ptr) as integer\n  return 0\nend function\n"
           "print usep(1, wv)\n",
       "VXA0660 the call to 'operator cast' matches more than one overload\n"},
      {"one cast fits the pointee exactly",
       w + "function usep(byval p as integer ptr) as integer\n  return 0\nend function\nprint usep(wv)\n", ""},
      {"the arguments run out before the parameter",
       w + "function usep(byval n as integer, byval p as any ptr = 0) as integer\n  return 0\nend function\n"
           "print usep(1)\n",
       ""},
      {"an overloaded procedure is left to overload resolution",
       w + "function usep overload(byval p as any ptr) as integer\n  return 0\nend function\n"
           "function usep overload(byval s as string) as integer\n  return 0\nend function\nprint usep(wv)\n",
       "VXA0632 no overload of 'usep' matches these arguments\n"},
      {"a single pointer cast",
       "type W\n  x as integer\n  declare operator cast() as integer ptr\nend type\ndim wv as W\n"
       "function usep(byval p as any ptr) as integer\n  return 0\nend function\nprint usep(wv)\n",
       ""},
  };
  ExpectPhaseReports(cases);
}

// An argument of one user type passed to a parameter of another, which
// converts to it by no cast of its own, needs one best constructor of the
// parameter's type.
TEST(TypingPhases, UserTypeArgumentsNeedOneBestConstructor) {
  // `A` reaches both constructors of `P` equally well, through its casts.
  const std::string types =
      "type A\n  z as integer\n  declare operator cast() as integer\n  declare operator cast() as double\nend type\n"
      "type P\n  q as integer\n  declare constructor(byval v as integer)\n  declare constructor(byval v as double)\n"
      "end type\ndim av as A\n";
  // This has to follow the declaration of `P`, so the cases append it to the types. The case with
  // a cast to `P` writes its own types, with `P` ahead of `A` because that cast names it.
  const std::string usep = "function usep(byval pp as P) as integer\n  return 0\nend function\n";
  // `A` casts to integer for the integer constructor and to double for the double one. Both routes
  // fit equally well, and the message names the parameter's type, not `usep`.
  const char* tie = "VXA0660 the call to 'P' matches more than one overload\n";
  // Constructors matter only when the argument has to become a new `P`. A `P`, a type derived from
  // it, or an `A` with its own cast to `P` needs none, so the tie between the constructors goes
  // unreported. For the variadic parameter each `av` is converted separately, so two arguments
  // give the message twice, while `arr()` is passed as a whole array of `P` and converts nothing.
  // In the generic case `T` comes from the literal 1, and the tie concerns the parameter `pp`,
  // whose type does not depend on `T`.
  const std::vector<ReportCase> cases = {
      {"two constructors equally good", types + usep + "print usep(av)\n", tie},
      {"through a byref parameter",
       types + "function usep(byref pp as P) as integer\n  return 0\nend function\nprint usep(av)\n", tie},
      {"the second parameter",
       types + "function usep(byval n as integer, byval pp as P) as integer\n  return 0\nend function\n"
               "print usep(1, av)\n",
       tie},
      {"an argument of the parameter's own type", types + usep + "dim pv as P\nprint usep(pv)\n", ""},
      {"an argument of a type derived from the parameter's",
       types + usep + "type D extends P\n  w as integer\nend type\ndim dv as D\nprint usep(dv)\n", ""},
      {"a cast of the argument's type gives the parameter's type",
       "type P\n  q as integer\n  declare constructor(byval v as integer)\n  declare constructor(byval v as double)\n"
       "end type\ntype A\n  z as integer\n  declare operator cast() as integer\n  declare operator cast() as double\n"
       "  declare operator cast() as P\nend type\ndim av as A\n" + usep + "print usep(av)\n",
       ""},
      {"every argument a variadic parameter takes",
       types + "function usev(byval n as integer, pp() as P ...) as integer\n  return 0\nend function\n"
               "print usev(1, av, av)\n",
       std::string(tie) + tie},
      {"a whole array to the variadic parameter",
       types + "dim arr(2) as P\nfunction usev(byval n as integer, pp() as P ...) as integer\n  return 0\n"
               "end function\nprint usev(1, arr())\n",
       ""},
      {"the instance of a generic procedure is checked as any other",
       types + "function useg(of T)(byval pp as P, byval v as T) as integer\n  return 0\nend function\n"
               "print useg(av, 1)\n",
       tie},
  };
  ExpectPhaseReports(cases);
}

}  // namespace typing_phases_test
}  // namespace vexa
