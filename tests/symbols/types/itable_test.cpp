// Interface tables over resolved units: flattening, implementations and
// their slots, conversion distances, the diagnostics of implements clauses
// and lists, and the --dump-itable listing through the command.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "src/base/types.h"
#include "symbols/types/itable.h"
#include "symbols/resolve/resolve.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa {
namespace itable_test {

// Builds interface tables for small units and checks them through the dump text, the type-pair
// distances and the diagnostics. The constructor does all the work in a fixed order: it resolves
// the unit, remembers how many diagnostics are pending, then collects the interfaces and builds
// the tables into the shared table member. The tests only read the result afterwards. The final
// test checks the same listing through the command instead of in-process.
struct ItableUnit : testing::DeclaredUnit {
  InterfaceTable table;
  size_t afterResolve = 0;
  explicit ItableUnit(const std::string& text) : DeclaredUnit(text) {
    ResolveUnit();
    // Taken after resolving and before the two table steps, so TableMessages shows what those
    // steps report and nothing from earlier passes.
    afterResolve = run.diags.pending.size();
    // Collecting comes first: it and the build step work on the same table, and the build needs
    // the interfaces to be in it.
    CollectInterfaces(run.tree, syms, types, info, run.interner, run.diags, table);
    BuildInterfaceTables(run.tree, syms, types, info, run.interner, run.diags, table);
  }
  std::string TableMessages() { return MessagesFrom(afterResolve); }
  std::string Dump() { return DumpInterfaces(run.tree, table, types, run.interner); }
  // Gives 0 when the name is not found, so a misspelt name in a test turns up as type 0 and not as
  // a crash.
  int32_t TypeOf(const char* name) {
    const Symbol* s = Find(ModuleScopeId(), name, true);
    return s ? s->type : 0;
  }
};

// Put before most of the sources below. Its one member makes IA a single slot, ia.a at slot 0,
// which every inheriting interface in the diamond repeats first.
const char* kIa = "interface IA\n  declare sub a()\nend interface\n";

TEST(Itable, DiamondListsSharedMembersOnceAndDistancesFollowInherits) {
  ItableUnit u(std::string(kIa) +
               "interface IB\n  inherits IA\n  declare sub b()\nend interface\n"
               "interface IC\n  inherits IA\n  declare sub c()\nend interface\n"
               "interface ID\n  inherits IB, IC\n  declare sub d()\nend interface\n"
               "type T\n  implements IB\n  x as long\n  declare sub a() implements IA.a\n"
               "  declare sub b() implements IB.b\nend type\n"
               "type D extends T\n  y as long\nend type\n");
  EXPECT_EQ(u.TableMessages(), "");
  // ID takes the slots of IB, then what IC adds, then its own: a, b, c, d, with the shared ia.a
  // listed once. T names only IB but also gets a table for the inherited IA. D lists no interface,
  // so it has no entry, and the last line counts interfaces, not implementations.
  EXPECT_EQ(u.Dump(),
            "ia interface 1 slot(s)\n  slot 0 ia.a\n"
            "ib interface 2 slot(s) inherits ia\n  slot 0 ia.a\n  slot 1 ib.b\n"
            "ic interface 2 slot(s) inherits ia\n  slot 0 ia.a\n  slot 1 ic.c\n"
            "id interface 4 slot(s) inherits ib, ic\n  slot 0 ia.a\n  slot 1 ib.b\n  slot 2 ic.c\n  slot 3 id.d\n"
            "t implements ia\n  ia.a -> t.a\n"
            "t implements ib\n  ia.a -> t.a\n  ib.b -> t.b\n"
            "interfaces: 4\n");
  int32_t ia = u.TypeOf("ia"), ib = u.TypeOf("ib"), id = u.TypeOf("id"), t = u.TypeOf("t"), d = u.TypeOf("d");
  // Distances add up the steps: T lists IB itself, so 0; IB inherits IA, so 1 for IA; D extends T,
  // which adds one more to each, giving 1 and 2.
  EXPECT_EQ(TypePairCacheFind(u.types, t, ib), 0);
  EXPECT_EQ(TypePairCacheFind(u.types, t, ia), 1);
  EXPECT_EQ(TypePairCacheFind(u.types, d, ib), 1);
  EXPECT_EQ(TypePairCacheFind(u.types, d, ia), 2);
  EXPECT_EQ(TypePairCacheFind(u.types, id, ia), 2);
  // The distance runs from the inheriting interface to the inherited one only; asked the other
  // way, from IA to ID, it is -1.
  EXPECT_EQ(InterfaceDistance(u.table, InterfaceIndex(u.table, ia), InterfaceIndex(u.table, id)), -1);
  EXPECT_TRUE(InterfaceInheritsFrom(u.table, InterfaceIndex(u.table, id), InterfaceIndex(u.table, ia)));
}

// The source is appended to the shared IA declaration. The expected text holds all messages in the
// order they are reported, one a line, so an extra diagnostic fails the case too.
struct ItableCase {
  const char* source;
  const char* expected;
};

TEST(Itable, DiagnosticTable) {
  // A method that is rejected, by its parameters or for being static, fills no slot, so the
  // missing-implementation message VXA1000 follows its own. With differing default arguments the
  // slot is still filled and VXA1018 stands alone. In the inheritance cycle each interface of the
  // loop gets its own message.
  const ItableCase cases[] = {
      {"interface IX\n  inherits IY\n  declare sub x()\nend interface\n"
       "interface IY\n  inherits IX\n  declare sub y()\nend interface\n",
       "VXA1008 interface 'IX' inherits itself\nVXA1008 interface 'IY' inherits itself"},
      {"type T\n  implements IA\n  x as long\nend type\n",
       "VXA1000 'T' does not implement 'IA.a'; add 'implements IA.a' to one of its methods"},
      {"type T\n  implements IA\n  x as long\n  declare sub a(k as long) implements IA.a\nend type\n",
       "VXA1001 'T.a' cannot implement 'IA.a': the parameters differ\n"
       "VXA1000 'T' does not implement 'IA.a'; add 'implements IA.a' to one of its methods"},
      {"type T\n  implements IA\n  x as long\n  declare sub z() implements IA.zz\n  declare sub a() implements IA.a\n"
       "end type\n",
       "VXA1003 interface 'IA' has no member named 'zz'"},
      {"type T\n  x as long\n  declare sub a() implements IA.a\nend type\n",
       "VXA1004 'T' implements 'IA.a', but does not list 'IA' after 'implements'"},
      {"type T\n  implements IA\n  x as long\n  declare sub a() implements IA.a\n  declare sub a2() implements IA.a\n"
       "end type\n",
       "VXA1005 'IA.a' is implemented twice in 'T'"},
      {"type T\n  implements IA, IA\n  x as long\n  declare sub a() implements IA.a\nend type\n",
       "VXA1006 interface 'IA' is listed more than once"},
      {"type T\n  implements IA\n  x as long\n  declare static sub a() implements IA.a\nend type\n",
       "VXA1014 a static method cannot implement an interface member\n"
       "VXA1000 'T' does not implement 'IA.a'; add 'implements IA.a' to one of its methods"},
      {"type B\n  implements IA\n  x as long\n  declare sub a() implements IA.a\nend type\n"
       "type D extends B\n  implements IA\n  y as long\n  declare sub a() implements IA.a\nend type\n",
       "VXA1011 'IA.a' is already implemented by base type 'B'; override that method instead"},
      {"interface IP\n  declare sub p(k as long = 1)\nend interface\n"
       "type T\n  implements IP\n  x as long\n  declare sub p(k as long = 2) implements IP.p\nend type\n",
       "VXA1018 'T.p' implements 'IP.p' with different default arguments; calls through 'IP' use the interface's"},
  };
  for (const ItableCase& c : cases) {
    ItableUnit u(std::string(kIa) + c.source);
    // Keeps a slip in a test source from being mistaken for a table result: the text must parse
    // without messages before the table diagnostics are compared.
    EXPECT_EQ(u.ParseMessages(), "") << c.source;
    EXPECT_EQ(u.TableMessages(), c.expected) << c.source;
  }
}

TEST(Itable, DerivedTypeListingItsBasesInterfaceLeavesSlotsToTheBase) {
  ItableUnit u(std::string(kIa) +
               "type B\n  implements IA\n  x as long\n  declare sub a() implements IA.a\nend type\n"
               "type D extends B\n  implements IA\n  y as long\nend type\n");
  EXPECT_EQ(u.TableMessages(), "");
  // D lists IA but declares no a. That is no error, because B already fills the slot; D still gets
  // an entry of its own, with the slot marked as coming from the base.
  EXPECT_EQ(u.Dump(),
            "ia interface 1 slot(s)\n  slot 0 ia.a\n"
            "b implements ia\n  ia.a -> b.a\n"
            "d implements ia\n  ia.a -> <from base>\n"
            "interfaces: 1\n");
}

TEST(Itable, InheritedMemberLookup) {
  ItableUnit u(std::string(kIa) +
               "interface IB\n  inherits IA\n  declare sub b()\nend interface\n"
               "interface IC\n  declare sub a()\nend interface\n"
               "interface ID\n  inherits IB, IC\n  declare sub d()\nend interface\n");
  int32_t id = u.FindId(u.ModuleScopeId(), "id", true), ib = u.FindId(u.ModuleScopeId(), "ib", true);
  int32_t a = u.Name("a");
  // IB has no a of its own, so the symbol found must be the very one declared in IA. A name that
  // no inherited interface has gives 0.
  EXPECT_EQ(FindInheritedInterfaceMember(u.run.tree, u.syms, u.types, u.info, ib, a), u.FindId(u.MembersOf("ia"), "a"));
  EXPECT_EQ(FindInheritedInterfaceMember(u.run.tree, u.syms, u.types, u.info, ib, u.Name("zz")), 0);
  int32_t first = 0, second = 0;
  // ID reaches two different members named a, one through IB in IA and one in IC. The count tells
  // a caller that the name is ambiguous, and the two out parameters name the owners.
  EXPECT_EQ(CountInheritedInterfaceMembers(u.run.tree, u.syms, u.types, u.info, id, a, first, second), 2);
  // IC comes first although the clause lists IB before it: IC is one step away from ID, while IA
  // is two.
  EXPECT_EQ(first, u.TypeOf("ic"));
  EXPECT_EQ(second, u.TypeOf("ia"));
}

TEST(Itable, DumpThroughTheCommand) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"dim x as long\n", "interfaces: 0\n"},
      {"interface IA\n  declare sub a()\nend interface\ntype T\n  implements IA\n  x as long\n"
       "  declare sub a() implements IA.a\nend type\n",
       "ia interface 1 slot(s)\n  slot 0 ia.a\nt implements ia\n  ia.a -> t.a\ninterfaces: 1\n"},
      // Generic interfaces and types are listed by their instances only.
      {"interface IGet(of T)\n  declare function get() as T\nend interface\n"
       "type Box(of T)\n  implements IGet(of T)\n  v as T\n  declare function get() as T implements IGet(of T).get\n"
       "end type\nfunction Box.get() as T\n  return v\nend function\ndim a as Box(of long)\n",
       "iget( of long ) interface 1 slot(s)\n  slot 0 iget( of long ).get\n"
       "box( of long ) implements iget( of long )\n  iget( of long ).get -> box( of long ).get\ninterfaces: 1\n"},
  };
  int i = 0;
  for (const auto& c : cases) {
    // The counter gives each case its own file, so no case reads the source of another.
    std::string path = std::string(VX_BINARY_DIR) + "/itable_listing_" + std::to_string(i++) + ".vx";
    {
      // The inner scope closes the stream, which writes the buffered text to disk before the
      // command opens the file.
      std::ofstream f(path);
      f << c.source;
    }
    // Error output is dropped, so the comparison covers only what the listing prints on standard
    // output.
    FILE* p = popen((std::string(VEXA_EXE) + " --dump-itable " + path + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    EXPECT_EQ(out, c.expected) << c.source;
  }
}

}  // namespace itable_test
}  // namespace vexa
