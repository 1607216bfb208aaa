// Linkage names: the mangled form of procedures, operators, properties,
// constructors and variables, with substitutions, and the encoding of types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/parse/ast.h"
#include "symbols/linkage/mangle.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "tests/symbols/typed_unit.h"

namespace vexa {
namespace mangle_test {

using testing::TypedUnit;

// Runs short source texts through a typed unit and compares the linkage names that come out with
// literal strings. MangledUnit gathers the tables of one such unit into a MangleContext, which the
// mangler's entry points take. Whole procedures go through ProcOn, which finds them by source
// line, while single types go straight to MangleType with a substitution list the test owns. That
// list is the state carried between calls: reusing one turns a repeated type into a back
// reference, so checks that must not affect each other start a new list.
struct MangledUnit : TypedUnit {
  explicit MangledUnit(const std::string& text, Target target = kTargetLinuxX64) : TypedUnit(text, target) {}
  // The context holds addresses of this unit's own tables, so it must not be used after the unit
  // is gone.
  MangleContext Context() {
    MangleContext m;
    m.tree = &run.tree;
    m.symbols = &syms;
    m.types = &types;
    m.names = &run.interner;
    m.info = &info;
    return m;
  }
  std::string ProcOn(int32_t line, int nth = 0) { return MangleProcName(Context(), NodeOn(line, N_PROC, nth)); }
  std::string Dump() { return DumpMangledNames(Context()); }
};

// Names are upper-cased and prefixed with their length, and N...E encloses a nested name. In
// _ZN5POINT4MOVEEf, POINT has 5 letters, MOVE has 4, E closes the name and f is the single
// parameter. Return types are left out, as the getter shows by ending in v for no parameters; the
// cast operator names its target type because that type is part of the operator's name. In
// _ZplR5POINTS0_ the first parameter records POINT as S_ and the reference to it as S0_, so the
// second parameter is just S0_.
TEST(Mangle, ProceduresOperatorsAndMembersTakeTheirLinkageNames) {
  struct Case {
    const char* name;
    const char* source;
    int32_t line;
    const char* wanted;
  } cases[] = {
      {"a plain sub", "sub Draw()\nend sub\n", 1, "DRAW"},
      {"a sub with an alias", "sub Draw alias \"draw_it\" ()\nend sub\n", 1, "draw_it"},
      {"an overload", "sub Draw overload (byval x as integer, byref s as string)\nend sub\n", 1,
       "_Z4DRAWu7INTEGERR8VXSTRING"},
      {"a member sub", "type Point\n x as single\n declare sub Move(byval dx as single)\nend type\n"
                       "sub Point.Move(byval dx as single)\nend sub\n", 5, "_ZN5POINT4MOVEEf"},
      {"a constructor", "type Point\n x as single\n declare constructor(byref p as Point)\nend type\n"
                        "constructor Point(byref p as Point)\nend constructor\n", 5, "_ZN5POINTC1ERS_"},
      {"a destructor", "type Point\n x as single\n declare destructor()\nend type\n"
                       "destructor Point()\nend destructor\n", 5, "_ZN5POINTD1Ev"},
      {"a member compound operator", "type Point\n x as single\n declare operator +=(byref p as Point)\nend type\n"
                                     "operator Point.+=(byref p as Point)\nend operator\n", 5, "_ZN5POINTpLERS_"},
      {"a global operator", "type Point\n x as single\nend type\n"
                            "operator +(byref a as Point, byref b as Point) as Point\n return a\nend operator\n", 4,
       "_ZplR5POINTS0_"},
      {"a cast operator", "type Point\n x as single\n declare operator cast() as integer\nend type\n"
                          "operator Point.cast() as integer\n return 1\nend operator\n", 5,
       "_ZN5POINTcvu7INTEGEREv"},
      {"a property getter", "type Point\n x as single\n declare property X() as single\nend type\n"
                            "property Point.X() as single\n return 1\nend property\n", 5, "_ZN5POINT8X__get__Ev"},
      {"a property setter", "type Point\n x as single\n declare property X(byval v as single)\nend type\n"
                            "property Point.X(byval v as single)\nend property\n", 5, "_ZN5POINT8X__set__Ef"},
      {"array parameters", "sub Copy overload (a() as integer, b() as integer)\nend sub\n", 1,
       "_Z4COPYR7VXARRAYIu7INTEGERES1_"},
      {"a vendor operator", "type Point\n x as single\nend type\n"
                            "operator \\ (byval a as Point, byval b as Point) as integer\n return 0\nend operator\n",
       4, "_Zv24idiv5POINTS_"},
      {"a procedure in a namespace", "namespace Geo\n sub Draw()\n end sub\nend namespace\n", 2, "_ZN3GEO4DRAWEv"},
      {"nested namespaces", "namespace A\n namespace B\n  sub F(byval x as double)\n  end sub\n end namespace\n"
                            "end namespace\n", 3, "_ZN1A1B1FEd"},
      {"a C procedure", "extern \"c\"\n declare function puts(byval s as zstring ptr) as long\nend extern\n"
                        "function puts(byval s as zstring ptr) as long\n return 0\nend function\n", 4, "puts"},
  };
  for (const Case& c : cases) {
    // Each case is compiled in a unit of its own, because many of them declare the same names,
    // such as Point and Draw.
    MangledUnit u(c.source);
    EXPECT_EQ(u.ProcOn(c.line), c.wanted) << c.name;
  }
}

TEST(Mangle, ADeclareAndItsDefinitionShareAName) {
  MangledUnit u("declare sub Draw alias \"draw_it\" (byval x as integer)\nsub Draw(byval x as integer)\nend sub\n"
                "declare sub Plot overload (byval x as integer)\nsub Plot(byval x as integer)\nend sub\n");
  EXPECT_EQ(u.ProcOn(1), "draw_it");
  EXPECT_EQ(u.ProcOn(2), "draw_it");
  EXPECT_EQ(u.ProcOn(4), u.ProcOn(5));
}

// The short path names a procedure exactly as MangleProcName does, or
// declines; it must never answer for one the general path names otherwise.
TEST(Mangle, ThePlainNameAgreesWithTheFullNameOrDeclines) {
  // The room is the number of bytes the short path may fill. DRAW takes four, so a room of 4
  // succeeds and 3 declines, which shows that no byte is set aside for a terminator.
  struct Case {
    const char* name;
    const char* source;
    int32_t line;
    int32_t room;
    bool plain;  // whether the short path answers
  } cases[] = {
      {"a plain sub", "sub Draw()\nend sub\n", 1, 64, true},
      {"a plain function of mixed case", "function getValue_2() as integer\n return 1\nend function\n", 1, 64, true},
      {"a name just fitting the room", "sub Draw()\nend sub\n", 1, 4, true},
      {"a name longer than the room", "sub Draw()\nend sub\n", 1, 3, false},
      {"a sub with an alias", "sub Draw alias \"draw_it\" ()\nend sub\n", 1, 64, false},
      {"an overload", "sub Draw overload (byval x as integer)\nend sub\n", 1, 64, false},
      {"a definition after its declare with an alias",
       "declare sub Draw alias \"draw_it\" ()\nsub Draw()\nend sub\n", 2, 64, false},
      {"a member sub", "type Point\n x as single\n declare sub Move(byval dx as single)\nend type\n"
                       "sub Point.Move(byval dx as single)\nend sub\n", 5, 64, false},
      {"a property getter", "type Point\n x as single\n declare property X() as single\nend type\n"
                            "property Point.X() as single\n return 1\nend property\n", 5, 64, false},
      {"a procedure in a namespace", "namespace Geo\n sub Draw()\n end sub\nend namespace\n", 2, 64, false},
      {"a C procedure", "extern \"c\"\n declare function puts(byval s as zstring ptr) as long\nend extern\n"
                        "function puts(byval s as zstring ptr) as long\n return 0\nend function\n", 4, 64, false},
  };
  for (const Case& c : cases) {
    MangledUnit u(c.source);
    // Must hold at least the largest room in the table, since the callee is told the room and not
    // the size of this array.
    char out[64];
    // A negative length means the short path declined. Otherwise the length alone bounds the text,
    // so the string below is built from it and not from a terminator.
    const int32_t length = PlainProcLinkName(u.Context(), u.NodeOn(c.line, N_PROC), out, c.room);
    EXPECT_EQ(length >= 0, c.plain) << c.name;
    if (length >= 0) {
      EXPECT_EQ(std::string(out, static_cast<size_t>(length)), u.ProcOn(c.line)) << c.name;
    }
  }
}

TEST(Mangle, TheModulePrefixComesFromTheModulesName) {
  MangledUnit u("public sub Area()\nend sub\n");
  // The source names no module, so the name parts and the ownership flag are both set by hand
  // before the name is asked for. With them even a sub without overload gets the full form with
  // its parameter list, where a plain sub is just its upper-cased name.
  u.syms.moduleNameParts = {"GEO", "SHAPES"};
  Symbol* s = SymbolAt(u.syms, u.ProcNamed("area"));
  ASSERT_NE(s, nullptr);
  s->flags |= kSymModuleOwn;
  EXPECT_EQ(u.ProcOn(1), "_ZN3GEO6SHAPES4AREAEv");
}

// Only is left out as a mere declare and Hidden as private, so Shown is the single line. Each name
// ends in a newline, and a unit with nothing to list gives an empty text.
TEST(Mangle, TheDumpListsDefinitionsThatAreNotPrivate) {
  MangledUnit u("declare sub Only()\nprivate sub Hidden()\nend sub\nsub Shown overload ()\nend sub\n");
  EXPECT_EQ(u.Dump(), "_Z5SHOWNv\n");
  MangledUnit none("declare sub Only()\nprivate sub Hidden()\nend sub\n");
  EXPECT_EQ(none.Dump(), "");
}

TEST(Mangle, TypesEncodeWithSubstitutions) {
  MangledUnit u("namespace Geo\n type Point\n  x as integer\n end type\nend namespace\ntype Vec\n x as double\nend type\n");
  MangleContext m = u.Context();
  // Shared by the next two calls on purpose: the first records INTEGER as entry 0, and the second
  // finds it there and gives S_.
  MangleSubstitutions s;
  EXPECT_EQ(MangleType(m, kTyInteger, s), "u7INTEGER");
  EXPECT_EQ(MangleType(m, kTyInteger, s), "S_");
  MangleSubstitutions r;
  EXPECT_EQ(MangleType(m, ByrefTo(u.types, kTyString), r), "R8VXSTRING");
  // The inner type is recorded before the reference built on it: entry 0 is the string, entry 1
  // the reference.
  ASSERT_EQ(r.texts.size(), 2u);
  EXPECT_EQ(r.texts[0], "8VXSTRING");
  MangleSubstitutions p;
  EXPECT_EQ(MangleType(m, PointerTo(u.types, PointerTo(u.types, kTyZstring)), p), "PPc");
  // The two entries are the two pointer levels. The one-letter code c is not recorded, as a
  // reference would be no shorter.
  EXPECT_EQ(p.texts.size(), 2u);
  MangleSubstitutions k;
  EXPECT_EQ(MangleType(m, PointerTo(u.types, TypeQualified(u.types, kTyDouble, kTfConst)), k), "PKd");
  // Point is declared inside the namespace, so it has to be looked up in the namespace's member
  // scope and not in the module scope.
  const int32_t geo = SymbolAt(u.syms, u.FindId(u.ModuleScopeId(), "geo"))->memberScope;
  MangleSubstitutions g;
  EXPECT_EQ(MangleType(m, SymbolAt(u.syms, u.FindId(geo, "point", true))->type, g), "N3GEO5POINTE");
  // The namespace prefix takes an entry of its own ahead of the whole nested type, so a later type
  // in GEO could refer back to it.
  ASSERT_EQ(g.texts.size(), 2u);
  EXPECT_EQ(g.texts[0], "3GEO");
  MangleSubstitutions v;
  EXPECT_EQ(MangleType(m, u.TypeNamed("vec"), v), "3VEC");
  // A procedure type is F, the return type, the parameters and E. A return type of 0 is written v,
  // and so is an empty parameter list: FvfE returns nothing and takes a single, while
  // FRu7INTEGERvE returns a reference and takes nothing.
  MangleSubstitutions f;
  EXPECT_EQ(MangleType(m, InternProcType(u.types, 0, {kTySingle}, false, false, false), f), "FvfE");
  MangleSubstitutions f2;
  EXPECT_EQ(MangleType(m, InternProcType(u.types, ByrefTo(u.types, kTyInteger), {}, false, false, false), f2),
            "FRu7INTEGERvE");
  MangleSubstitutions f3;
  EXPECT_EQ(MangleType(m, PointerTo(u.types, InternProcType(u.types, 0, {kTyInteger}, false, false, false)), f3),
            "PFvu7INTEGERE");
  // The first flag adds z after the parameters, and the v of the empty list stays in front of it.
  MangleSubstitutions f4;
  EXPECT_EQ(MangleType(m, InternProcType(u.types, 0, {}, true, false, false), f4), "FvvzE");
}

// Entry 0 is S_ and entry n is S followed by n - 1, so entry 11 gives S10_. The number is decimal,
// where the Itanium C++ ABI counts in base 36 and would write SA_.
TEST(Mangle, SubstitutionReferencesStayDecimal) {
  EXPECT_EQ(SubstRef(0), "S_");
  EXPECT_EQ(SubstRef(1), "S0_");
  EXPECT_EQ(SubstRef(11), "S10_");
  // The length counts bytes, not characters: these three letters take five bytes in UTF-8.
  EXPECT_EQ(SourceName("\xc3\xa9t\xc3\xa9"), "5\xc3\xa9t\xc3\xa9");
  // An entry is skipped if it is already there, by its text when the key is 0 and by its key
  // otherwise. The second 3GEO and the text under the repeated key 7 therefore add nothing,
  // leaving two entries, and key 7 stands at index 1, which is S0_.
  MangleSubstitutions s;
  SubstAdd(s, "3GEO", 0);
  SubstAdd(s, "3GEO", 0);
  SubstAdd(s, "5POINT", 7);
  SubstAdd(s, "other", 7);
  EXPECT_EQ(s.texts.size(), 2u);
  EXPECT_EQ(SubstRefOf(s, 7), "S0_");
  EXPECT_EQ(SubstRefOf(s, 9), "S_");
}

TEST(Mangle, VaListFollowsTheTarget) {
  struct Case {
    Target target;
    const char* once;
    const char* twice;
  } cases[] = {
      {kTargetLinuxX64, "P13__va_list_tag", "P13__va_list_tag"},
      {kTargetLinuxArm64, "St9__va_list", "St9__va_list"},
      {kTargetWindowsX64, "Pc", "S_"},
  };
  for (const Case& c : cases) {
    MangledUnit u("dim x as integer\n", c.target);
    MangleContext m = u.Context();
    // One list serves both calls, so the second shows whether the first was recorded. Only the
    // Windows form, a plain pointer to char, comes back as S_; the two Linux forms are spelled out
    // again.
    MangleSubstitutions s;
    EXPECT_EQ(MangleParamType(m, kTyCvaList, s), c.once) << TargetName(c.target);
    EXPECT_EQ(MangleParamType(m, kTyCvaList, s), c.twice) << TargetName(c.target);
  }
}

TEST(Mangle, TemplateInstancesAndTuples) {
  MangledUnit u("dim x as integer\n");
  MangleContext m = u.Context();
  // The interned key only identifies the type. The encoded name comes from what is registered for
  // that key.
  const int32_t key = InternName(u.run.interner, "$pair");
  const int32_t tuple = InternType(u.types, kTkUdt, key, 1, 0);
  RegisterTupleType(u.types, u.run.interner, tuple, {kTyInteger, kTyString});
  EXPECT_TRUE(IsTemplateInstanceName(u.types, key));
  MangleSubstitutions s;
  EXPECT_EQ(MangleType(m, tuple, s), "8VXTUPLE2Iu7INTEGER8VXSTRINGE");
  const int32_t spanKey = InternName(u.run.interner, "$span");
  const int32_t span = InternType(u.types, kTkUdt, spanKey, 1, 0);
  RegisterTemplateInstance(u.types, spanKey, InternName(u.run.interner, "VXASPAN"), {kTyDouble});
  // A second registration under the same key is ignored: the name below still has VXASPAN and its
  // double argument.
  RegisterTemplateInstance(u.types, spanKey, InternName(u.run.interner, "OTHER"), {kTyInteger});
  MangleSubstitutions t;
  EXPECT_EQ(MangleType(m, span, t), "7VXASPANIdE");
}

// The constructors are C1, assignment is aS and the destructor D1. The copying members take a
// const reference to their own type, which the prefix has already recorded, so it appears as RKS_
// for a type at module level.
TEST(Mangle, ImplicitMembersAreNamedAsDeclaredOnesWouldBe) {
  MangledUnit u("type Label\n s as string\nend type\nnamespace Geo\n type Point\n  x as integer\n end type\n"
                "end namespace\n");
  MangleContext m = u.Context();
  const int32_t label = SymbolAt(u.syms, u.FindId(u.ModuleScopeId(), "label", true))->type;
  const int32_t geo = SymbolAt(u.syms, u.FindId(u.ModuleScopeId(), "geo"))->memberScope;
  const int32_t point = SymbolAt(u.syms, u.FindId(geo, "point", true))->type;
  EXPECT_EQ(MangleImplicitMemberName(m, label, ImplicitMember::kDefaultCtor), "_ZN5LABELC1Ev");
  EXPECT_EQ(MangleImplicitMemberName(m, label, ImplicitMember::kCopyCtor), "_ZN5LABELC1ERKS_");
  EXPECT_EQ(MangleImplicitMemberName(m, label, ImplicitMember::kAssign), "_ZN5LABELaSERKS_");
  EXPECT_EQ(MangleImplicitMemberName(m, label, ImplicitMember::kDtor), "_ZN5LABELD1Ev");
  // The namespace is the first substitution, the type the second.
  EXPECT_EQ(MangleImplicitMemberName(m, point, ImplicitMember::kCopyCtor), "_ZN3GEO5POINTC1ERKS0_");
  EXPECT_EQ(MangleImplicitMemberName(m, point, ImplicitMember::kDtor), "_ZN3GEO5POINTD1Ev");
  // A type of 0 gives an empty name, not a malformed one.
  EXPECT_EQ(MangleImplicitMemberName(m, 0, ImplicitMember::kDtor), "");
}

TEST(Mangle, VariableAndDisplayNames) {
  MangledUnit u("namespace Geo\n dim shared count as integer\n type Point\n  x as integer\n"
                "  declare sub Move()\n end type\nend namespace\n");
  MangleContext m = u.Context();
  const int32_t geo = SymbolAt(u.syms, u.FindId(u.ModuleScopeId(), "geo"))->memberScope;
  // A namespace variable is upper-cased and gets a $ that counts towards its length, so COUNT
  // becomes 6COUNT$. At module scope the result is empty, which tells the caller there is no such
  // name to use.
  EXPECT_EQ(MangleGlobalName(m, geo, "count"), "_ZN3GEO6COUNT$E");
  EXPECT_EQ(MangleGlobalName(m, u.ModuleScopeId(), "count"), "");
  EXPECT_EQ(MangleModuleVarName(m, u.FindId(geo, "count")), "_ZN3GEO5COUNTE");
  // The C++ form keeps the spelling it is given and, unlike MangleGlobalName, also names a
  // variable at module scope, without the N...E around it.
  EXPECT_EQ(MangleCxxVarName(m, geo, "count"), "_ZN3GEO5countE");
  EXPECT_EQ(MangleCxxVarName(m, u.ModuleScopeId(), "count"), "_Z5count");
  const int32_t point = SymbolAt(u.syms, u.FindId(geo, "point", true))->memberScope;
  EXPECT_EQ(QualifiedDisplayName(m, u.FindId(point, "move")), "GEO.POINT.MOVE");
  // Code outside any procedure, given as symbol 0 or as the module scope, reports the name of the
  // main procedure.
  EXPECT_EQ(ProcedureNameText(m, 0), "__VX_MAINPROC__");
  EXPECT_EQ(EnclosingProcedureNameText(m, u.ModuleScopeId()), "__VX_MAINPROC__");
}

}  // namespace mangle_test
}  // namespace vexa
