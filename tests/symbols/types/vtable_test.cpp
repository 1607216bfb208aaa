// Virtual-method tables built over units that run through declaration
// collection and name resolution, the override checks, the layout rules that
// read the tables, and the --dump-vtable listing through the command.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "src/run/context.h"
#include "symbols/types/layout_rules.h"
#include "symbols/resolve/resolve.h"
#include "symbols/types/vtable.h"
#include "tests/src/vexa_run.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa {
namespace vtable_test {

// Builds one source text into virtual-method tables and lets the tests look at the result. The
// base takes the text through declaration collection; the constructor then resolves names, fills
// the table and runs three checks that read it. The order matters: tables need resolved types, and
// the checks need finished tables. Tests then query the table directly, compare the listing as a
// whole, or read the messages the checks added.
struct VtableUnit : testing::DeclaredUnit {
  CompilerContext context;
  VtableTable table;
  // The count BuildVtables returns. The root type is included, so a unit with no type of its own
  // in the family still gives 1.
  int32_t tables = 0;
  // Number of diagnostics pending when resolution ended. RuleMessages starts here, so messages
  // from earlier stages never mix with those of the checks.
  size_t afterResolve = 0;

  explicit VtableUnit(const std::string& text, int32_t pointerBits = 64) : DeclaredUnit(text) {
    ResolveUnit({&context});
    // Must stay between resolution and the checks: taken earlier it would let resolution messages
    // into RuleMessages, taken later it would hide what the checks report.
    afterResolve = run.diags.pending.size();
    // Set before the build, because BuildVtables receives the pointer width only as part of the
    // table.
    table.pointerBits = pointerBits;
    // The build is not handed the diagnostics; the three calls after it are, and each appends to
    // the same list. A unit that breaks several rules therefore lists layout messages first, then
    // override marks, then mismatches.
    tables = BuildVtables(run.tree, syms, types, info, table, run.interner);
    CheckLayoutRules(run.tree, syms, types, info, table, run.interner, run.diags);
    CheckOverrideMarks(run.tree, table, run.interner, run.diags);
    ReportOverrideMismatches(run.tree, table, run.interner, run.diags);
  }
  std::string Dump() { return DumpVtables(run.tree, table, types, syms, run.interner); }
  // What the layout rules reported.
  std::string RuleMessages() { return MessagesFrom(afterResolve); }
};

// The prelude declares the root type "object" with no virtual methods.
const char* kObject = "";

// T declares a virtual method but does not extend object, so the method earns it no table. The
// lookup answers -1 for such a type, which callers must test before using it as an index.
TEST(Vtable, TypesOutsideTheObjectFamilyHaveNoTable) {
  VtableUnit u("type T\n  x as long\n  declare virtual sub m()\nend type\n");
  EXPECT_EQ(u.tables, 1);
  EXPECT_EQ(u.Dump(), "object vtable 0 slot(s)\nvtables: 1\n");
  EXPECT_EQ(VtableIndexOf(u.table, u.TypeNamed("t")), -1);
}

// Box starts with a copy of Shape's three slots in their order. Its draw has the same signature as
// Shape's and replaces slot 1, while move(double) does not match move(long) and is appended as
// slot 3. Slot 2 stays with Shape, so calls through a Shape pointer keep their slot numbers.
TEST(Vtable, InheritedSlotsAndOverrides) {
  VtableUnit u(std::string(kObject) +
               "type Shape extends object\n"
               "  declare virtual function area() as double\n"
               "  declare abstract sub draw()\n"
               "  declare virtual sub move(dx as long)\n"
               "end type\n"
               "type Box extends Shape\n"
               "  declare sub draw()\n"
               "  declare virtual sub move(dx as double)\n"
               "end type\n");
  EXPECT_EQ(u.ParseMessages(), "");
  ASSERT_EQ(u.tables, 3);
  int32_t shape = u.TypeNamed("shape"), box = u.TypeNamed("box");
  // The listing shows names without parameters, so the two move slots of box differ only by the
  // type that owns them.
  EXPECT_EQ(u.Dump(),
            "object vtable 0 slot(s)\n"
            "shape vtable 3 slot(s)\n"
            "  slot 0 _ZN5shape4areaE\n"
            "  slot 1 <abstract>\n"
            "  slot 2 _ZN5shape4moveE\n"
            "box vtable 4 slot(s)\n"
            "  slot 0 _ZN5shape4areaE\n"
            "  slot 1 _ZN3box4drawE\n"
            "  slot 2 _ZN5shape4moveE\n"
            "  slot 3 _ZN3box4moveE\n"
            "vtables: 3\n");
  // A plain method that takes over a virtual slot leaves it non-virtual.
  int32_t bi = VtableIndexOf(u.table, box);
  // Stops the test here when there is no table: -1 cast to size_t would index far outside the
  // array.
  ASSERT_GE(bi, 0);
  const VtableRecord& r = u.table.tables[static_cast<size_t>(bi)];
  // The slots of all types share one array, and firstSlot is where this type's run begins. Slot
  // numbers are relative to that, so firstSlot + 1 is Box's draw.
  EXPECT_EQ(u.table.slots[static_cast<size_t>(r.firstSlot + 1)].isVirtual, 0);
  EXPECT_EQ(u.table.slots[static_cast<size_t>(r.firstSlot + 1)].owner, box);
  const Symbol* draw = u.Find(u.MembersOf("box"), "draw");
  // The payload of this symbol, its declaration node, is read below, so a failed lookup has to end
  // the test first.
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(VtableSlotOf(u.table, box, u.FindId(u.MembersOf("box"), "draw"), 0), 1);
  // No symbol asks by node only; an abstract slot's missing symbol is no match.
  EXPECT_EQ(VtableSlotOf(u.table, shape, 0, static_cast<int32_t>(draw->payload)), -1);
  // The same node that Shape's table does not know is found in slot 1 of Box, since Box's draw
  // took that slot over.
  EXPECT_EQ(VtableSlotOf(u.table, box, 0, static_cast<int32_t>(draw->payload)), 1);
  // Shape keeps an abstract slot: a variable of it is refused, a pointer is not.
  EXPECT_TRUE(IsAbstractType(u.types, u.table, shape));
  // Shape's only abstract slot was filled by draw, so Box has none left and may be instantiated.
  EXPECT_FALSE(IsAbstractType(u.types, u.table, box));
  EXPECT_EQ(u.RuleMessages(), "");
}

// An override marked 'override' keeps its slot virtual: a third level that
// overrides it again takes the slot instead of being told it overrides nothing.
TEST(Vtable, MarkedOverridesStayOverridable) {
  // Two chains hang from Shape. In Square and Cube every override is marked, so slot 0 passes down
  // to Cube. Plain overrides without a mark, which ends the chain: Below finds no virtual area to
  // override and its table keeps Plain's entry.
  VtableUnit u(std::string(kObject) +
               "type Shape extends object\n"
               "  declare virtual function area() as double\n"
               "end type\n"
               "type Square extends Shape\n"
               "  declare function area() as double override\n"
               "end type\n"
               "type Cube extends Square\n"
               "  declare function area() as double override\n"
               "end type\n"
               "type Plain extends Shape\n"
               "  declare function area() as double\n"
               "end type\n"
               "type Below extends Plain\n"
               "  declare function area() as double override\n"
               "end type\n");
  EXPECT_EQ(u.ParseMessages(), "");
  const std::string dump = u.Dump();
  EXPECT_NE(dump.find("cube vtable 1 slot(s)\n  slot 0 _ZN4cube4areaE\n"), std::string::npos) << dump;
  // An unmarked plain method still seals the slot for the types below it.
  EXPECT_NE(dump.find("below vtable 1 slot(s)\n  slot 0 _ZN5plain4areaE\n"), std::string::npos) << dump;
  // The single message belongs to Below; the marked overrides in Square, and in Cube two levels
  // down, must add nothing.
  EXPECT_EQ(u.RuleMessages(), "VXA0621 'area' is marked 'override' but overrides no virtual method");
}

// A destructor takes over the inherited virtual destructor's slot also past
// a type between that declares none, and keeps it virtual when written
// without VIRTUAL, so deleting through a base pointer reaches every level.
TEST(Vtable, DestructorsTakeTheVirtualDestructorSlot) {
  // Leaf tests the gap, since Mid declares no destructor. Below tests the other rule: Plain's
  // unmarked destructor does not seal the slot, unlike an unmarked plain method.
  VtableUnit u(std::string(kObject) +
               "type Root extends object\n  declare virtual destructor()\nend type\n"
               "type Mid extends Root\n  n as long\nend type\n"
               "type Leaf extends Mid\n  declare destructor()\nend type\n"
               "type Plain extends Root\n  declare destructor()\nend type\n"
               "type Below extends Plain\n  declare destructor()\nend type\n");
  EXPECT_EQ(u.ParseMessages(), "");
  for (const char* name : {"leaf", "below"}) {
    const int32_t type = u.TypeNamed(name);
    const int32_t index = VtableIndexOf(u.table, type);
    ASSERT_GE(index, 0) << name;
    const VtableRecord& r = u.table.tables[static_cast<size_t>(index)];
    // One slot shows that the destructor replaced the inherited entry; an appended one would make
    // the count 2.
    ASSERT_EQ(r.slotCount, 1) << name;
    const VtableSlot& slot = u.table.slots[static_cast<size_t>(r.firstSlot)];
    EXPECT_EQ(slot.owner, type) << name;
    EXPECT_EQ(slot.isVirtual, 1) << name;
  }
  EXPECT_EQ(u.RuleMessages(), "");
}

// The type inherits no slots, so the twelve methods are numbered as declared and m7 must be found
// in slot 7, by symbol as well as by node.
TEST(Vtable, SlotLookupThroughMapsForLargeTables) {
  std::string src = std::string(kObject) + "type Big extends object\n";
  for (int i = 0; i < 12; ++i) src += "  declare virtual sub m" + std::to_string(i) + "()\n";
  src += "end type\n";
  VtableUnit u(src);
  int32_t big = u.TypeNamed("big");
  int32_t members = u.MembersOf("big");
  for (int i = 0; i < 12; ++i) {
    std::string name = "m" + std::to_string(i);
    int32_t sym = u.FindId(members, name.c_str());
    EXPECT_EQ(VtableSlotOf(u.table, big, sym, 0), i) << name;
    // The id -5 belongs to no symbol here, so the answer has to come from the declaration node
    // alone.
    EXPECT_EQ(VtableSlotOf(u.table, big, -5, static_cast<int32_t>(SymbolAt(u.syms, sym)->payload)), i) << name;
  }
  // With neither a known symbol nor a node the lookup must give -1 and not fall back to some slot.
  EXPECT_EQ(VtableSlotOf(u.table, big, -5, 0), -1);
}

// One source text and the complete text the checks must report for it; an empty expectation means
// they stay silent.
struct RuleCase {
  const char* source;  // after the object type
  const char* expected;
};

// The abstract rows separate holding a value from referring to one: a variable, an array, a field,
// a byval parameter and New are refused, while a pointer and a byref parameter pass. Among return
// types, long for ulong is accepted but single for long is not.
TEST(Vtable, LayoutRuleTable) {
  const RuleCase cases[] = {
      {"type A extends object\n  declare abstract sub f()\nend type\ndim a as A\n",
       "VXA0620 'a' has an abstract type, which cannot be instantiated"},
      {"type A extends object\n  declare abstract sub f()\nend type\ndim a(3) as A\n",
       "VXA0620 'a' has an abstract type, which cannot be instantiated"},
      {"type A extends object\n  declare abstract sub f()\nend type\ndim p as A ptr\n", ""},
      {"type A extends object\n  declare abstract sub f()\nend type\ntype H\n  inner as A\nend type\n",
       "VXA0620 'inner' has an abstract type, which cannot be instantiated"},
      {"type A extends object\n  declare abstract sub f()\nend type\ntype B extends A\n  declare sub f()\nend type\n"
       "dim b as B\n",
       ""},
      {"type A extends object\n  declare abstract sub f()\nend type\nsub g(byval v as A)\nend sub\n",
       "VXA0620 'v' has an abstract type, which cannot be instantiated"},
      {"type A extends object\n  declare abstract sub f()\nend type\nsub g(byref v as A)\nend sub\n", ""},
      {"type A extends object\n  declare sub f() override\nend type\n",
       "VXA0621 'f' is marked 'override' but overrides no virtual method"},
      {"type A extends object\n  declare virtual sub f()\nend type\ntype B extends A\n  declare sub f() override\n"
       "end type\n",
       ""},
      {"type A extends object\n  declare virtual function f() as long\nend type\n"
       "type B extends A\n  declare function f() as single\nend type\n",
       "VXA0622 'f' overrides a virtual method with a different return type"},
      {"type A extends object\n  declare virtual function f() as ulong\nend type\n"
       "type B extends A\n  declare function f() as long\nend type\n",
       ""},
      {"type A extends object\n  declare const virtual sub f()\nend type\ntype B extends A\n  declare sub f()\nend type\n",
       "VXA0623 'f' and the virtual method it overrides disagree about 'const'"},
      {"type A extends object\n  declare virtual sub f(byref x as long)\nend type\n"
       "type B extends A\n  declare sub f(byval x as long)\nend type\n",
       "VXA0624 'f' overrides a virtual method with a different parameter mode"},
      {"type A extends object\n  declare virtual sub f pascal ()\nend type\n"
       "type B extends A\n  declare sub f()\nend type\n",
       "VXA0767 'f' overrides a virtual method with a different calling convention"},
      // The messages name what the user wrote, in the letter case written.
      {"Type Shape Extends Object\n  Declare Abstract Sub Draw()\nEnd Type\nDim MyShape As Shape\n",
       "VXA0620 'MyShape' has an abstract type, which cannot be instantiated"},
      {"Type Shape Extends Object\n  Declare Abstract Sub Draw()\nEnd Type\n"
       "Sub Render(ByVal TheShape As Shape)\nEnd Sub\n",
       "VXA0620 'TheShape' has an abstract type, which cannot be instantiated"},
      {"Type Shape Extends Object\n  Declare Abstract Sub Draw()\nEnd Type\nDim P As Shape Ptr = New Shape\n",
       "VXA0620 'Shape' has an abstract type, which cannot be instantiated"},

      {"Type A Extends Object\n  Declare Sub Resize() Override\nEnd Type\n",
       "VXA0621 'Resize' is marked 'override' but overrides no virtual method"},
      // PAINT is also a statement's keyword, so the name keeps no spelling
      // of its own; the message still shows it as written.
      {"Type A Extends Object\n  Declare Sub Paint() Override\nEnd Type\n",
       "VXA0621 'Paint' is marked 'override' but overrides no virtual method"},
      {"Type A Extends Object\n  Declare Virtual Function Area() As Long\nEnd Type\n"
       "Type B Extends A\n  Declare Function Area() As Single\nEnd Type\n",
       "VXA0622 'Area' overrides a virtual method with a different return type"},
      {"Type A Extends Object\n  Declare Const Virtual Sub Show()\nEnd Type\n"
       "Type B Extends A\n  Declare Sub Show()\nEnd Type\n",
       "VXA0623 'Show' and the virtual method it overrides disagree about 'const'"},
  };
  // A fresh unit for each row keeps types and messages apart, so many rows can declare their own
  // A.
  for (const RuleCase& rc : cases) {
    VtableUnit u(std::string(kObject) + rc.source);
    // Guards the row itself: a source that fails to parse could otherwise look like one that
    // breaks no layout rule.
    EXPECT_EQ(u.ParseMessages(), "") << rc.source;
    EXPECT_EQ(u.RuleMessages(), rc.expected) << rc.source;
  }
}

// T writes no destructor, so the message is about the implicit one and names the type, there being
// no method name to show.
TEST(Vtable, ImplicitDestructorAgainstAPascalVirtualOne) {
  VtableUnit u(
      "type Root extends object\n  declare virtual destructor Root pascal ()\nend type\n"
      "type T extends Root\n  x as long\nend type\n");
  EXPECT_EQ(u.RuleMessages(),
            "VXA0768 'T' inherits a virtual destructor whose calling convention an implicit one cannot match");
}

// Asks about pairs of methods directly, without going through slots. An empty phrase means the
// override fits. Through the tables the f pair would not meet, because differing parameters give
// separate slots, as with move in Shape and Box.
TEST(Vtable, CheckOverridePhrases) {
  VtableUnit u(std::string(kObject) +
               "type A extends object\n  declare virtual sub f(x as long)\n  declare virtual sub g()\n"
               "  declare const virtual sub h()\nend type\n"
               "type B extends A\n  declare sub f(x as double)\n  declare sub g()\n  declare sub h()\nend type\n");
  // Turns a type and a method name into the declaration node that CheckOverride takes; the
  // overridden method goes first, the overriding one second.
  auto node = [&](const char* type, const char* name) {
    return static_cast<int32_t>(u.Find(u.MembersOf(type), name)->payload);
  };
  EXPECT_EQ(CheckOverride(u.run.tree, u.info, u.types, node("a", "f"), node("b", "f")), "the parameters");
  EXPECT_EQ(CheckOverride(u.run.tree, u.info, u.types, node("a", "g"), node("b", "g")), "");
  EXPECT_EQ(CheckOverride(u.run.tree, u.info, u.types, node("a", "h"), node("b", "h")), "the const-ness");
}

TEST(Vtable, DumpThroughTheCommand) {
  std::string path = std::string(VX_BINARY_DIR) + "/vtable_listing.vx";
  {
    // The inner block closes the stream, so the text is on disk before the command opens the file.
    std::ofstream f(path);
    f << kObject << "type Animal extends object\n  declare abstract sub speak()\nend type\n";
  }
  // Error output is merged into the same pipe, so a stray diagnostic also breaks the exact
  // comparison below.
  std::string cmd = std::string(VEXA_EXE) + " --dump-vtable " + path + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  // The count is 2 because the root type's empty table is listed too, and the abstract method
  // still takes up slot 0.
  EXPECT_EQ(out,
            "object vtable 0 slot(s)\n"
            "animal vtable 1 slot(s)\n"
            "  slot 0 <abstract>\n"
            "vtables: 2\n");
}

// A constructing call is typed only by a whole compile, so this one goes
// through the command.
class VtableBuildTest : public vexatest::VexaFolderTest {};

// A byref parameter of an abstract type is allowed, so the error can only come from the Shape()
// value built for the call.
TEST_F(VtableBuildTest, AnAbstractTypeConstructedInACallIsNamedAsWritten) {
  Write("t.vx",
        "Type Shape Extends Object\n  Declare Abstract Sub Draw()\nEnd Type\n"
        "Sub Use(ByRef S As Shape)\nEnd Sub\nUse(Shape())\n");
  const vexatest::Outcome r = Vexa({"--dump-ir", "t.vx"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("t.vx(6,"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("error VXA0620: 'Shape' has an abstract type, which cannot be instantiated"), std::string::npos)
      << r.err;
}

}  // namespace vtable_test
}  // namespace vexa
