// Interfaces in MIR: the words of interface descriptors, interface tables and
// class descriptors, the slots (procedures, thunks of virtual procedures,
// procedures inherited from a base class), the virtual-table record's class
// descriptor, and the code of calls, conversions, casts and tests.
#include <gtest/gtest.h>

#include <string>

#include "src/base/interner.h"
#include "src/mir/lower.h"
#include "src/mir/mir.h"
#include "symbols/vtable.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace {

// A unit lowered as the driver lowers it, with its virtual tables.
struct ClassUnit {
  testing::FrontUnit front;
  UdtLayoutTable layouts;
  VtableTable vtables;
  MirModule module;
  LoweringStats stats;

  explicit ClassUnit(const std::string& text, int32_t options = 0) : front(text) {
    front.Type();
    InitMirModule(module);
    LayoutUdts(front.u.symbols, front.u.types, layouts, &front.c.interner);
    BuildVtables(front.u.tree, front.u.symbols, front.u.types, front.u.info, vtables, front.c.interner);
    LowerInput in = LowerInputOfUnit(front.c, front.u);
    in.udtLayouts = &layouts;
    in.vtables = &vtables;
    in.options = options;
    LowerUnit(in, module, stats);
  }
  ~ClassUnit() { FreeMirModule(module); }
  ClassUnit(const ClassUnit&) = delete;
  ClassUnit& operator=(const ClassUnit&) = delete;

  std::string Name(int32_t id) const { return InternedText(front.c.interner, id); }
  int32_t Global(const char* name) const { return FindPtrTable(module, InternName(front.c.interner, name)); }
  // The words of a pointer table: "0" null, "@g" a global, "@g+n" a global
  // and a byte offset, "&f" a function.
  std::string Words(const char* name) const {
    const int32_t g = Global(name);
    if (g < 0) return "(none)";
    const MirGlobal& t = module.globals[static_cast<size_t>(g)];
    std::string s;
    for (int32_t i = 0; i < t.ptrCount; ++i) {
      const size_t w = static_cast<size_t>(t.ptrStart + i);
      if (!s.empty()) s += " ";
      const int32_t kind = module.ptrKinds[w], value = module.ptrValues[w], offset = module.ptrOffsets[w];
      if (kind == kMirPtrNull) s += "0";
      else if (kind == kMirPtrSymbol) s += "&" + Name(value);
      else {
        const MirGlobal& target = module.globals[static_cast<size_t>(value)];
        s += "@" + (target.isString ? "\"" + target.text + "\"" : Name(target.name));
        if (kind == kMirPtrGlobalOffset && offset) s += "+" + std::to_string(offset);
      }
    }
    return s;
  }
  bool Internal(const char* name) const {
    const int32_t g = Global(name);
    return g >= 0 && module.globals[static_cast<size_t>(g)].isInternal;
  }
  std::string Text() const { return PrintMir(module, front.c.interner); }
  std::string Faults() const {
    MirVerifyResult r = VerifyMir(module, front.c.interner, false);
    return r.faultCount ? r.report : "";
  }
  // The MIR text of one function, "" when there is none.
  std::string FunctionText(const std::string& name) const {
    const std::string all = Text();
    const size_t at = all.find("@" + name + "(");
    if (at == std::string::npos) return "";
    const size_t end = all.find("\n}", at);
    return all.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }
};

const char* kThreeBases =
    "interface IA\n  declare sub a()\nend interface\n"
    "interface IB\n  declare sub b()\nend interface\n"
    "interface IC\n  declare sub c()\nend interface\n"
    "interface ID\n  inherits IA, IB, IC\n  declare sub d()\nend interface\n"
    "type T\n  implements ID\n  x as long\n"
    "  declare sub a() implements IA.a\n  declare sub b() implements IB.b\n"
    "  declare sub c() implements IC.c\n  declare sub d() implements ID.d\nend type\n"
    "sub T.a()\nend sub\nsub T.b()\nend sub\nsub T.c()\nend sub\nsub T.d()\nend sub\n"
    "dim t as T\ndim i as ID = t\n";

TEST(LowerInterfaces, TablesOfAnInterfaceWithThreeBases) {
  ClassUnit u(kThreeBases);
  EXPECT_EQ(u.stats.skipSites, 0);
  EXPECT_EQ(u.Faults(), "");
  // Base 0 shares the address point; bases 2 and 1 come first, then the
  // descriptor and the class descriptor: the address point is 4 words in.
  EXPECT_EQ(u.Words("__vxa_itab_1T_2ID"),
            "@__vxa_itab_1T_2IC+16 @__vxa_itab_1T_2IB+16 @__vxa_idesc_2ID @__vxa_cdesc_1T "
            "&_ZN1T1aEv &_ZN1T1bEv &_ZN1T1cEv &_ZN1T1dEv");
  EXPECT_EQ(u.Words("__vxa_itab_1T_2IB"), "@__vxa_idesc_2IB @__vxa_cdesc_1T &_ZN1T1bEv");
  EXPECT_EQ(u.Words("__vxa_idesc_2ID"), "@\"2ID\"");
  EXPECT_EQ(u.Words("__vxa_cdesc_1T"),
            "@_ZTS1T 0 @__vxa_idesc_2IA @__vxa_itab_1T_2IA+16 @__vxa_idesc_2IB @__vxa_itab_1T_2IB+16 "
            "@__vxa_idesc_2IC @__vxa_itab_1T_2IC+16 @__vxa_idesc_2ID @__vxa_itab_1T_2ID+32 0 0");
  for (const char* g : {"__vxa_itab_1T_2ID", "__vxa_idesc_2ID", "__vxa_cdesc_1T"}) EXPECT_TRUE(u.Internal(g)) << g;
  // The conversion carries the address point.
  EXPECT_NE(u.Text().find("field.addr @__vxa_itab_1T_2ID, 32"), std::string::npos) << u.Text();
}

TEST(LowerInterfaces, VirtualProceduresAreReachedThroughThunks) {
  ClassUnit u(
      "interface IS\n  declare function speak() as long\nend interface\n"
      "interface IT\n  declare function speak() as long\nend interface\n"
      "interface IQ\n  declare function quiet() as long\n  declare function loud() as long\nend interface\n"
      "type A extends object\n  implements IS\n  implements IT\n  implements IQ\n"
      "  declare virtual function speak() as long implements IS.speak\n"
      "  declare function other() as long implements IT.speak\n"
      "  declare function quiet() as long implements IQ.quiet\n"
      "  declare function loud() as long implements IQ.loud\nend type\n"
      "function A.speak() as long\n  return 1\nend function\n"
      "function A.other() as long\n  return 2\nend function\n"
      "function A.quiet() as long\n  return 3\nend function\n"
      "function A.loud() as long\n  return 4\nend function\n"
      "type B extends A\n  declare function speak() as long override\nend type\n"
      "function B.speak() as long\n  return 5\nend function\n"
      "type P\n  x as long\nend type\n"
      "dim b as B\ndim s as IS = b\ndim q as IQ = b\nprint s.speak(), q.loud()\ndim p as P\n");
  EXPECT_EQ(u.stats.skipSites, 0);
  EXPECT_EQ(u.Faults(), "");
  EXPECT_EQ(u.Words("__vxa_itab_1A_2IS"), "@__vxa_idesc_2IS @__vxa_cdesc_1A &__vxa_ithunk__ZN1A5speakEv");
  EXPECT_EQ(u.Words("__vxa_itab_1A_2IT"), "@__vxa_idesc_2IT @__vxa_cdesc_1A &_ZN1A5otherEv");
  // B declares nothing for the interfaces: its slots come from A, and its
  // override is reached through the same thunk.
  EXPECT_EQ(u.Words("__vxa_itab_1B_2IS"), "@__vxa_idesc_2IS @__vxa_cdesc_1B &__vxa_ithunk__ZN1A5speakEv");
  EXPECT_EQ(u.Words("__vxa_itab_1B_2IQ"), "@__vxa_idesc_2IQ @__vxa_cdesc_1B &_ZN1A5quietEv &_ZN1A4loudEv");
  // A class with a virtual table names its record twice; the virtual-table
  // record starts with the class descriptor.
  EXPECT_EQ(u.Words("__vxa_cdesc_1B").substr(0, 17), "@_ZTS1B @_ZTS1B @");
  EXPECT_EQ(u.Words("_ZTV1B").substr(0, 24), "@__vxa_cdesc_1B @_ZTS1B ");
  EXPECT_EQ(u.Words("__vxa_cdesc_1P"), "(none)");
  // The thunk calls slot 0 of the object's own table, passing `this` on.
  const std::string thunk = u.FunctionText("__vxa_ithunk__ZN1A5speakEv");
  EXPECT_NE(thunk.find("call.ind"), std::string::npos) << thunk;
  EXPECT_NE(thunk.find("%p0"), std::string::npos) << thunk;
  // Calls through an interface read the interface table at the slot's
  // offset (slot 1 of IQ: one word in).
  const std::string main = u.FunctionText("main");
  EXPECT_NE(main.find("field.addr"), std::string::npos) << main;
}

TEST(LowerInterfaces, CallsThroughInterfacesCheckTheObjectWhenAsked) {
  const char* source =
      "interface IS\n  declare function speak() as long\nend interface\n"
      "type A\n  implements IS\n  x as long\n  declare function speak() as long implements IS.speak\nend type\n"
      "function A.speak() as long\n  return 1\nend function\n"
      "sub use(s as IS)\n  print s.speak()\nend sub\n";
  ClassUnit plain(source);
  ClassUnit checked(source, kLowerCheckNullPtr);
  EXPECT_EQ(plain.Faults(), "");
  EXPECT_EQ(checked.Faults(), "");
  const std::string a = plain.FunctionText("_Z3useR2IS"), b = checked.FunctionText("_Z3useR2IS");
  EXPECT_EQ(a.find("vx_NullPtrChk"), std::string::npos) << a;
  EXPECT_NE(b.find("vx_NullPtrChk"), std::string::npos) << b;
  EXPECT_NE(a.find("call.ind"), std::string::npos) << a;
}

TEST(LowerInterfaces, CastsAndTestsCallTheRuntimeOnlyForClassesWithTables) {
  ClassUnit u(
      "interface IS\n  declare function speak() as long\nend interface\n"
      "interface IW\n  declare function walk() as long\nend interface\n"
      "type A extends object\n  implements IS\n  declare virtual function speak() as long implements IS.speak\n"
      "end type\nfunction A.speak() as long\n  return 1\nend function\n"
      "type P\n  implements IW\n  x as long\n  declare function walk() as long implements IW.walk\nend type\n"
      "function P.walk() as long\n  return 2\nend function\n"
      "sub withTable(a as A ptr, s as IS)\n"
      "  dim w as IW = trycast(IW, a)\n  dim d as A ptr = trycast(A ptr, a)\n"
      "  dim v as IW = trycast(IW, s)\n  dim e as A ptr = trycast(A ptr, s)\n"
      "  print *a is IW, s is IW, s is A\nend sub\n"
      "sub withoutTable(p as P ptr)\n  dim w as IW = trycast(IW, p)\n  dim q as P ptr = trycast(P ptr, p)\n"
      "  print *p is IW\nend sub\n");
  EXPECT_EQ(u.stats.skipSites, 0);
  EXPECT_EQ(u.Faults(), "");
  const std::string a = u.FunctionText("_Z9withTableP1AR2IS");
  for (const char* rtl : {"vxart_ObjIfaceTryCast", "vxart_ObjTypeCast", "vxart_IfaceTryCast", "vxart_IfaceTypeCast",
                          "vxart_ObjIfaceFind", "vxart_IfaceFind"})
    EXPECT_NE(a.find(rtl), std::string::npos) << rtl << "\n" << a;
  const std::string p = u.FunctionText("_Z12withoutTableP1P");
  ASSERT_NE(p, "");
  EXPECT_EQ(p.find("vxart_"), std::string::npos) << p;
  EXPECT_NE(p.find("__vxa_itab_1P_2IW"), std::string::npos) << p;
}

}  // namespace
}  // namespace vexa
