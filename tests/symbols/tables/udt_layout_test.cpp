// Layout of user-defined types through the symbol table, on both target
// families and with 32- and 64-bit pointers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/target.h"
#include "src/base/types.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {
namespace udt_layout_test {

// Builds record types straight into a symbol table and a type table, lays them out, and compares
// sizes, offsets, dumps and diagnostics with fixed numbers. A Member describes one field; Udt
// turns a list of them into a declared type and returns its type id, Run computes the layouts into
// table_, and Layout and Field read the results by that id. So types are declared first, Run comes
// next, and lookups follow. The tables belong to the fixture, and Start sets them up afresh, which
// lets a test repeat its work for several targets. SizeCheckTest adds a diagnostic sink and reads
// the messages of the size check that follows a layout run.
struct Member {
  const char* name;
  int32_t type;
  int32_t bits = 0;
  int32_t depth = 0;
  int32_t opens = 0;
  uint16_t unionMask = 0;
  int32_t packing = 0;
  int32_t packingDepth = 0;
};

// The layout is taken by value, so only the returned copy has 32-bit pointers and the rest of the
// target's rules stay as they were.
TargetLayout Pointers32(TargetLayout l) {
  l.pointerBits = 32;
  return l;
}

class UdtLayoutTest : public ::testing::Test {
 protected:
  // Sets up the tables for one target. The interner comes first because the type table is given
  // its address. A test that wants another target calls TearDown and then Start, so each interner
  // is freed once; the framework's own TearDown frees the last one. Type ids taken before a Start
  // belong to the old tables and must not be used after it.
  void Start(const TargetLayout& layout) {
    InitStringInterner(in_);
    InitTypeTable(types_);
    SetTypeTableTarget(types_, &in_, layout);
    InitSymbolTable(syms_);
    table_ = UdtLayoutTable{};
  }
  void SetUp() override { Start(TargetLayoutFor(kTargetLinuxX64)); }
  void TearDown() override { FreeStringInterner(in_); }

  int32_t Name(const char* text) { return InternedLowerId(in_, InternName(in_, text)); }

  // Declares a type in scope 1 with its fields in a member scope of its own, in list order.
  // InternType is called with the same arguments that tests use to name a type early, so both get
  // the same id and a field can refer to a type declared later. A name may be declared once per
  // test, which the duplicate check enforces.
  int32_t Udt(const char* name, const std::vector<Member>& members, int32_t packing = 0, bool cLayout = false,
              bool isUnion = false, int32_t offset = 0) {
    DeclareResult d = DeclareSymbol(syms_, 1, Name(name), kDeclType, offset);
    EXPECT_FALSE(d.duplicate);
    int32_t scope = NewScope(syms_, kScopeType, 1, d.symbol);
    int32_t ty = InternType(types_, kTkUdt, Name(name), 1, 0);
    SymbolAt(syms_, d.symbol)->type = ty;
    SymbolAt(syms_, d.symbol)->memberScope = scope;
    if (isUnion) SymbolAt(syms_, d.symbol)->flags |= kSymUnion;
    if (packing) SetTypeAux(types_, ty, packing);
    if (cLayout) SetTypeFlagBit5(types_, ty);
    for (const Member& m : members) {
      DeclareResult f = DeclareSymbol(syms_, scope, Name(m.name), kDeclField, 0);
      Symbol& s = *SymbolAt(syms_, f.symbol);
      s.type = m.type;
      // Zero bits means an ordinary field, so a bit-field of width zero cannot be described
      // through Member.
      if (m.bits) {
        s.flags |= kSymBitField;
        s.payload = m.bits;
      }
      // The nesting attributes are narrowed to eight bits, so depth and opens must stay at or
      // below 255; the deepest test uses 200.
      s.attrs.anonDepth = static_cast<uint8_t>(m.depth);
      s.attrs.anonOpens = static_cast<uint8_t>(m.opens);
      s.attrs.unionMask = m.unionMask;
      s.attrs.packing = static_cast<uint8_t>(m.packing);
      s.attrs.packingDepth = static_cast<uint8_t>(m.packingDepth);
    }
    return ty;
  }

  // Null means the type got no layout. The pointer leads into table_, so take it after Run and
  // drop it before the next Start.
  const UdtLayout* Layout(int32_t ty) {
    int32_t li = UdtLayoutIndex(table_, ty);
    return li < 0 ? nullptr : &table_.layouts[static_cast<size_t>(li)];
  }
  // Looks among the type's own fields. An unknown name gives one shared default UdtField, so the
  // reference stays valid and the caller compares against default values.
  const UdtField& Field(int32_t ty, const char* name) {
    int32_t fi = FieldIndexByName(table_, UdtLayoutIndex(table_, ty), Name(name));
    static UdtField none;
    return fi < 0 ? none : table_.fields[static_cast<size_t>(fi)];
  }
  // Returns how many types were laid out, not how many were declared: records in a cycle are left
  // out of the count.
  int32_t Run() { return LayoutUdts(syms_, types_, table_, &in_); }

  // One dimension with both bounds included, so 0 to 2 is three elements. A count above 0x7FFFFFFF
  // does not fit the 32-bit argument and is passed as 0, leaving the bounds to carry the true
  // extent: 0 to 2^31 - 1 passes 0, while 1 to 2^31 - 1 passes 2147483647.
  int32_t Array(int32_t element, int64_t lo, int64_t hi) {
    std::vector<int64_t> bounds{lo, hi};
    int64_t n = hi - lo + 1;
    return InternArrayType(types_, element, 1, n > 0x7FFFFFFF ? 0 : static_cast<int32_t>(n), &bounds);
  }

  StringInterner in_;
  TypeTable types_;
  SymbolTable syms_;
  UdtLayoutTable table_;
};

TEST_F(UdtLayoutTest, EmptyTypeIsOneByte) {
  int32_t t = Udt("empty", {});
  Run();
  ASSERT_NE(Layout(t), nullptr);
  EXPECT_EQ(Layout(t)->size, 1);
  EXPECT_EQ(Layout(t)->align, 1);
}

TEST_F(UdtLayoutTest, DynamicArrayMembersTakeDescriptorWords) {
  struct Case {
    bool pointers32;
    int32_t dims;
    int64_t size;
    // Two dimensions take 12 pointer-sized words and a dimension count of 0 takes 30: 12 * 8 = 96
    // and 30 * 8 = 240, or 48 and 120 with 4-byte pointers.
    int32_t align;
  } cases[] = {{false, 2, 96, 8}, {false, 0, 240, 8}, {true, 2, 48, 4}, {true, 0, 120, 4}};
  for (const Case& c : cases) {
    // SetUp has already started a default target, so it is torn down before this round's own.
    TearDown();
    Start(c.pointers32 ? Pointers32(TargetLayoutFor(kTargetLinuxX64)) : TargetLayoutFor(kTargetLinuxX64));
    int32_t t = Udt("d", {{"a", DynArrayType(types_, kTyLong, c.dims)}});
    Run();
    ASSERT_NE(Layout(t), nullptr);
    EXPECT_EQ(Layout(t)->size, c.size) << c.dims << " " << c.pointers32;
    EXPECT_EQ(Layout(t)->align, c.align);
  }
}

TEST_F(UdtLayoutTest, PointerMembersFollowThePointerWidth) {
  for (bool p32 : {false, true}) {
    TearDown();
    Start(p32 ? Pointers32(TargetLayoutFor(kTargetWindowsX64)) : TargetLayoutFor(kTargetWindowsX64));
    int32_t t = Udt("p", {{"b", kTyByte}, {"q", PointerTo(types_, kTyLong)}, {"i", kTyInteger}});
    Run();
    // The pointer skips past the leading byte to its own width. With 8-byte pointers the record's
    // end is also padded, up to 24, so that q stays aligned in an array of these.
    EXPECT_EQ(Field(t, "q").offset, p32 ? 4 : 8);
    EXPECT_EQ(Field(t, "i").offset, p32 ? 8 : 16);
    EXPECT_EQ(Layout(t)->size, p32 ? 12 : 24);
  }
}

TEST_F(UdtLayoutTest, PackingLimitsPlacementNotRecordedAlignment) {
  int32_t n = Udt("n", {{"b", kTyByte}, {"l", kTyLong}}, 1);
  int32_t c = Udt("c", {{"b", kTyByte}, {"l", kTyLong}}, 1, true);
  Run();
  // Packing 1 puts the long right after the byte, and the size is 1 + 4 = 5 in both forms. The
  // native type still records the long's alignment of 4, though its size is not a multiple of it;
  // the C layout records 1.
  EXPECT_EQ(Field(n, "l").offset, 1);
  EXPECT_EQ(Layout(n)->size, 5);
  EXPECT_EQ(Layout(n)->align, 4);
  EXPECT_EQ(Field(c, "l").offset, 1);
  EXPECT_EQ(Layout(c)->size, 5);
  EXPECT_EQ(Layout(c)->align, 1);
}

TEST_F(UdtLayoutTest, NativeBitFieldsShareAndOpenUnits) {
  int32_t a = Udt("a", {{"x", kTyLong, 3}, {"y", kTyLong, 5}, {"b", kTyByte}});
  int32_t b = Udt("b", {{"x", kTyByte, 3}, {"y", kTyLong, 10}});
  Run();
  EXPECT_EQ(Field(a, "x").offset, 0);
  EXPECT_EQ(Field(a, "x").bitOffset, 0);
  // x takes bits 0 to 2 and y bits 3 to 7 of the same 4-byte unit. The plain byte after them
  // starts past the whole unit, at 4, although only one byte of it is in use, and the end at 5 is
  // padded to 8.
  EXPECT_EQ(Field(a, "y").offset, 0);
  EXPECT_EQ(Field(a, "y").bitOffset, 3);
  EXPECT_EQ(Field(a, "y").unitSize, 4);
  EXPECT_EQ(Field(a, "y").bitWidth, 5);
  EXPECT_EQ(Field(a, "b").offset, 4);
  EXPECT_EQ(Layout(a)->size, 8);
  EXPECT_EQ(Layout(a)->align, 4);
  // A long cannot continue the byte-sized unit x opened, so y starts a new unit at the next
  // multiple of 4.
  EXPECT_EQ(Field(b, "y").offset, 4);
  EXPECT_EQ(Field(b, "y").unitOffset, 4);
  EXPECT_EQ(Layout(b)->size, 8);
}

TEST_F(UdtLayoutTest, CBitFieldsFollowTheTargetFamily) {
  struct Case {
    Target target;
    // On Windows a change of declared size opens a new unit: the short goes to offset 4, ends at
    // 6, and the record is padded to 8. On the other two targets y continues at bit 3 of the same
    // storage, seen through a 2-byte unit at 0, and the record stays at 4 bytes.
    int64_t yOffset, yBit, yUnit, yUnitSize, size;
  } cases[] = {{kTargetWindowsX64, 4, 0, 4, 2, 8}, {kTargetLinuxX64, 0, 3, 0, 2, 4}, {kTargetMacosArm64, 0, 3, 0, 2, 4}};
  for (const Case& c : cases) {
    TearDown();
    Start(TargetLayoutFor(c.target));
    int32_t t = Udt("c", {{"x", kTyLong, 3}, {"y", kTyShort, 3}}, 0, true);
    Run();
    SCOPED_TRACE(TargetName(c.target));
    EXPECT_EQ(Field(t, "y").offset, c.yOffset);
    EXPECT_EQ(Field(t, "y").bitOffset, c.yBit);
    EXPECT_EQ(Field(t, "y").unitOffset, c.yUnit);
    EXPECT_EQ(Field(t, "y").unitSize, c.yUnitSize);
    EXPECT_EQ(Layout(t)->size, c.size);
  }
}

TEST_F(UdtLayoutTest, MicrosoftBitFieldsContinueAUnitOfTheSameSize) {
  TearDown();
  Start(TargetLayoutFor(kTargetWindowsX64));
  int32_t t = Udt("m", {{"x", kTyLong, 30}, {"y", kTyLong, 2}, {"z", kTyLong, 1}}, 0, true);
  Run();
  // offset is the byte holding the field's first bit, while unitOffset is where its unit starts. y
  // begins at bit 30, which is byte 3, bit 6, and fills the unit exactly. z would need a 33rd bit,
  // so it opens a second unit at 4.
  EXPECT_EQ(Field(t, "y").offset, 3);
  EXPECT_EQ(Field(t, "y").bitOffset, 6);
  EXPECT_EQ(Field(t, "y").unitOffset, 0);
  EXPECT_EQ(Field(t, "z").offset, 4);
  EXPECT_EQ(Layout(t)->size, 8);
}

TEST_F(UdtLayoutTest, UnionsPutEveryMemberAtTheBlockStart) {
  // A union as a whole is flagged on the type, while an anonymous one is described by its members:
  // the last three values given for d are depth 1, one block opened, and a union mask with the bit
  // for that level set. l repeats the depth but opens nothing, so it joins d's block.
  int32_t u = Udt("u", {{"b", kTyByte}, {"d", kTyDouble}, {"s", kTyShort}}, 0, false, true);
  // An anonymous union after a leading byte: both union members at offset 8.
  int32_t a = Udt("a", {{"lead", kTyByte},
                        {"d", kTyDouble, 0, 1, 1, 1},
                        {"l", kTyLong, 0, 1, 0, 1},
                        {"tail", kTyByte}});
  Run();
  EXPECT_EQ(Field(u, "d").offset, 0);
  EXPECT_EQ(Field(u, "s").offset, 0);
  EXPECT_EQ(Layout(u)->size, 8);
  EXPECT_EQ(Field(a, "d").offset, 8);
  EXPECT_EQ(Field(a, "l").offset, 8);
  // The block is as long as its largest member, 8 to 16, so tail lands at 16 and the end at 17 is
  // padded to 24.
  EXPECT_EQ(Field(a, "tail").offset, 16);
  EXPECT_EQ(Layout(a)->size, 24);
}

TEST_F(UdtLayoutTest, SiblingAnonymousBlocksAreLaidOutInTurn) {
  // Two anonymous unions one after the other, each of a long and a byte.
  int32_t t = Udt("t", {{"a", kTyLong, 0, 1, 1, 1},
                        {"b", kTyByte, 0, 1, 0, 1},
                        {"c", kTyLong, 0, 1, 1, 1},
                        {"d", kTyByte, 0, 1, 0, 1}});
  Run();
  EXPECT_EQ(Field(t, "b").offset, 0);
  // c has the same depth as b, and only its opens count of 1 tells that a new union starts here.
  // Without it c would join the first union at offset 0.
  EXPECT_EQ(Field(t, "c").offset, 4);
  EXPECT_EQ(Field(t, "d").offset, 4);
  EXPECT_EQ(Layout(t)->size, 8);
}

TEST_F(UdtLayoutTest, DeepAnonymousNestingStaysLinear) {
  // 200 nested anonymous structs opening at the first member: a walk that
  // measured each level twice would never finish.
  std::vector<Member> members{{"x", kTyLong, 0, 200, 200}, {"y", kTyByte, 0, 200, 0}};
  // y opens nothing at depth 200, so it sits beside x in the innermost struct. Measuring each
  // level twice would double the work per level, about 2^200 steps in all.
  int32_t t = Udt("deep", members);
  Run();
  EXPECT_EQ(Field(t, "y").offset, 4);
  EXPECT_EQ(Layout(t)->size, 8);
}

TEST_F(UdtLayoutTest, BaseMembersAndInheritedLookup) {
  int32_t s = Udt("s", {{"base", kTyZstring}, {"n", kTyLong}});
  int32_t a = Udt("a", {{"x", kTyLong}});
  int32_t b = Udt("b", {{"base", a}, {"y", kTyDouble}});
  int32_t c = Udt("c", {{"base", b}, {"z", kTyByte}});
  Run();
  // A base of type kTyZstring takes no storage, so n starts at 0. A base that is a record, as in b
  // and c, is laid out as a leading field.
  EXPECT_EQ(Field(s, "n").offset, 0);
  EXPECT_EQ(Layout(s)->size, 4);
  bool found = false;
  int32_t ty = 0;
  EXPECT_EQ(FieldOffsetAndType(table_, c, Name("x"), found, ty), 0);
  EXPECT_TRUE(found);
  EXPECT_EQ(ty, static_cast<int32_t>(kTyLong));
  // Inherited offsets add up through the bases: b sits at 0 in c and y at 8 in b. z follows all 16
  // bytes of b.
  EXPECT_EQ(FieldOffsetOf(table_, c, Name("y"), found), 8);
  EXPECT_TRUE(found);
  EXPECT_EQ(FieldOffsetOf(table_, c, Name("z"), found), 16);
  // found is still true from the lookup before, so this also checks that a miss resets it.
  FieldOffsetOf(table_, c, Name("missing"), found);
  EXPECT_FALSE(found);
  EXPECT_EQ(FieldOffsetOf(table_, c, Name("base"), found), 0);  // its own base only
  EXPECT_TRUE(found);
  // The dump gives c's own fields first, then the inherited ones from the nearest base outward.
  // The base field inside b is not listed as inherited.
  EXPECT_EQ(DumpUdtLayout(table_, in_, UdtLayoutIndex(table_, c), "c"),
            "c size 24 align 8\n"
            "  c off base 0\n"
            "  c off z 16\n"
            "  c inherited y 8\n"
            "  c inherited x 0\n");
}

TEST_F(UdtLayoutTest, ContainersWaitForLaterTypesAndCyclesGetNoLayout) {
  // Interning the type before its declaration lets holder name it while it has no fields yet.
  int32_t later = InternType(types_, kTkUdt, Name("later"), 1, 0);
  int32_t holder = Udt("holder", {{"items", Array(later, 0, 2)}, {"b", kTyByte}});
  Udt("later", {{"d", kTyDouble}});
  int32_t p = InternType(types_, kTkUdt, Name("p"), 1, 0);
  int32_t q = Udt("q", {{"inner", p}});
  Udt("p", {{"inner", q}});
  // Only holder and later are counted. p and q each need the other's size first, so neither ever
  // becomes ready.
  EXPECT_EQ(Run(), 2);
  ASSERT_NE(Layout(holder), nullptr);
  // Three elements of 8 bytes fill 0 to 24, and the byte after them brings the padded size to 32.
  EXPECT_EQ(Field(holder, "b").offset, 24);
  EXPECT_EQ(Layout(holder)->size, 32);
  EXPECT_EQ(UdtLayoutIndex(table_, p), -1);
  EXPECT_EQ(UdtLayoutIndex(table_, q), -1);
}

// Layouts come in the order of passes over the declarations, each laying
// out what has become ready, whatever order the work is done in: listings
// and size reports follow it. A long chain of records each holding the next
// one declared after it is laid out whole.
TEST_F(UdtLayoutTest, LayoutOrderFollowsPassesOverTheDeclarations) {
  int32_t c = InternType(types_, kTkUdt, Name("c"), 1, 0);
  int32_t a = Udt("a", {{"x", c}});
  int32_t b = Udt("b", {{"x", kTyLong}});
  Udt("c", {{"x", kTyShort}});
  int32_t d = Udt("d", {{"x", b}, {"y", Array(b, 1, 2)}});
  std::vector<int32_t> chain;
  // The whole chain is interned up front because each record names the next one before that one is
  // declared.
  for (int i = 0; i < 1000; ++i) chain.push_back(InternType(types_, kTkUdt, Name(("t" + std::to_string(i)).c_str()), 1, 0));
  for (int i = 0; i < 1000; ++i) {
    if (i + 1 < 1000)
      Udt(("t" + std::to_string(i)).c_str(), {{"x", kTyByte}, {"next", chain[static_cast<size_t>(i) + 1]}});
    else
      Udt(("t" + std::to_string(i)).c_str(), {{"x", kTyByte}});
  }
  EXPECT_EQ(Run(), 1004);
  std::vector<int32_t> order;
  for (const UdtLayout& l : table_.layouts) order.push_back(l.type);
  // In the first pass a waits for c, while b, c and d are ready in turn; d can use b because b was
  // laid out earlier in the same pass. Of the chain only the last record is ready. The second pass
  // starts over at the top and gives a, then chain[998].
  EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 5), (std::vector<int32_t>{b, c, d, chain[999], a}));
  EXPECT_EQ(order[5], chain[998]);
  // Each pass frees just one more chain record, as its holder stands earlier in the declarations
  // and has already been passed over. The first record therefore comes last.
  EXPECT_EQ(order.back(), chain[0]);
  ASSERT_NE(Layout(chain[0]), nullptr);
  // Each record adds one byte and has alignment 1, so a thousand of them nest without padding.
  EXPECT_EQ(Layout(chain[0])->size, 1000);
  EXPECT_EQ(Field(d, "y").offset, 4);
}

TEST_F(UdtLayoutTest, LargeLayoutsLookUpByHash) {
  std::vector<std::string> names;
  // Member keeps only a char pointer, so names must be complete before the pointers are taken: a
  // growing vector could move the strings.
  for (int i = 0; i < 12; ++i) names.push_back("f" + std::to_string(i));
  std::vector<Member> members;
  for (auto& n : names) members.push_back({n.c_str(), kTyShort});
  members.push_back({"base", kTyZstring});
  int32_t t = Udt("wide", members);
  Run();
  int32_t li = UdtLayoutIndex(table_, t);
  EXPECT_EQ(Field(t, "f11").offset, 22);
  EXPECT_EQ(FieldIndexByName(table_, li, Name("nope")), -1);
  // Field indexes count through the whole table, not within one layout. base is the thirteenth
  // member, hence firstField + 12.
  EXPECT_EQ(BaseFieldIndex(table_, li), table_.layouts[static_cast<size_t>(li)].firstField + 12);
}

TEST_F(UdtLayoutTest, DumpListsTypedefsAndCountsLayouts) {
  int32_t t = Udt("pt", {{"x", kTyLong}});
  DeclareResult d = DeclareSymbol(syms_, 1, Name("alias"), kDeclTypedef, 0);
  SymbolAt(syms_, d.symbol)->type = t;
  Run();
  // A typedef is listed under its own name with the fields of its target, but it adds no layout,
  // so the total stays at 1.
  EXPECT_EQ(DumpUdts(table_, types_, in_, syms_),
            "pt size 4 align 4\n"
            "  pt off x 0\n"
            "alias size 4 align 4\n"
            "  alias off x 0\n"
            "udts: 1\n");
}

class SizeCheckTest : public UdtLayoutTest {
 protected:
  void SetUp() override {
    UdtLayoutTest::SetUp();
    InitSourceTable(src_);
    SetSourceTableInterner(src_, &in_);
    InitDiagnosticSink(sink_);
    SetDiagSourceTable(sink_, &src_);
    // Held diagnostics stay in pending, where Check reads them.
    sink_.holdOutput = true;
  }
  void TearDown() override {
    // The source table was given the interner's address, so it is freed while the interner still
    // exists.
    FreeSourceTable(src_);
    UdtLayoutTest::TearDown();
  }
  // Call this after Run, since the check works from the finished layouts. It copies the messages
  // in order without emptying pending.
  std::vector<std::string> Check() {
    CheckUdtSizes(syms_, types_, table_, in_, sink_);
    std::vector<std::string> out;
    for (const Diagnostic& d : sink_.pending) out.push_back(d.message);
    return out;
  }
  SourceTable src_;
  DiagnosticSink sink_;
};

TEST_F(SizeCheckTest, ArrayOfTwoGigabytesOfUdtIsTooBig) {
  int32_t one = Udt("one", {{"b", kTyByte}});
  int32_t v1 = DeclareSymbol(syms_, 1, Name("big"), kDeclVar, 0).symbol;
  // The limit falls between these two: 2^31 one-byte elements are reported, and 2^31 - 1 are
  // accepted.
  SymbolAt(syms_, v1)->type = Array(one, 0, (int64_t{1} << 31) - 1);
  int32_t v2 = DeclareSymbol(syms_, 1, Name("fits"), kDeclVar, 0).symbol;
  SymbolAt(syms_, v2)->type = Array(one, 1, (int64_t{1} << 31) - 1);
  int32_t v3 = DeclareSymbol(syms_, 1, Name("huge"), kDeclVar, 0).symbol;
  SymbolAt(syms_, v3)->type = Array(one, 0, int64_t{1} << 62);  // the product must not wrap
  Run();
  EXPECT_EQ(Check(), (std::vector<std::string>{"array 'big' is too big", "array 'huge' is too big"}));
}

TEST_F(SizeCheckTest, TypeSizesDoNotWrapAtFourGigabytes) {
  int32_t one = Udt("one", {{"b", kTyByte}});
  // Bounds 1 to 2^30 make exactly 1 GiB, so no single member of the record below is over the
  // limit.
  int32_t quarter = Array(one, 1, int64_t{1} << 30);
  // Four arrays of 1 GiB: 4 GiB in all, which a 32-bit size would wrap to 0.
  int32_t t = Udt("whole", {{"a", quarter}, {"b", quarter}, {"c", quarter}, {"d", quarter}});
  int32_t byteArray = Array(kTyByte, 0, int64_t{1} << 31);
  int32_t explained = Udt("explained", {{"a", byteArray}});
  Run();
  EXPECT_EQ(Layout(t)->size, int64_t{1} << 32);
  EXPECT_GE(Layout(explained)->size, int64_t{1} << 31);
  // Only 'whole' is named, whose excess comes from the sum of its members. 'explained' passes 2
  // GiB through one array of 2^31 + 1 bytes, and gets a layout but no message here.
  EXPECT_EQ(Check(), (std::vector<std::string>{"the type 'whole' is too big"}));
}

// Records holding each other by value have no size; each cycle is reported
// once, at its first record, and neither a record that only holds one of
// them nor one holding itself directly (the checking pass reports that) is.
TEST_F(SizeCheckTest, RecordsHoldingThemselvesThroughOthersAreReportedOncePerCycle) {
  int32_t q = InternType(types_, kTkUdt, Name("q"), 1, 0);
  int32_t r = InternType(types_, kTkUdt, Name("r"), 1, 0);
  int32_t self = InternType(types_, kTkUdt, Name("self"), 1, 0);
  // The cycle runs from p through an array of q to r and back to p, so holding by way of an array
  // counts as well. r holds p twice, yet that must not give a second message.
  int32_t p = Udt("p", {{"n", kTyLong}, {"inner", Array(q, 0, 1)}});
  Udt("q", {{"back", r}});
  Udt("r", {{"start", p}, {"twice", p}});
  Udt("outside", {{"p", p}});
  Udt("self", {{"me", self}});
  int32_t u = InternType(types_, kTkUdt, Name("u"), 1, 0);
  Udt("t", {{"u", u}});
  Udt("u", {{"t", InternType(types_, kTkUdt, Name("t"), 1, 0)}});
  Run();
  EXPECT_EQ(Layout(p), nullptr);
  const std::string tail = " cannot hold itself: it is still being declared, and only a pointer to it may be a field";
  // p and t are the first declared records of their cycles. outside merely holds p, and self holds
  // itself directly, so neither name appears.
  EXPECT_EQ(Check(), (std::vector<std::string>{"'p'" + tail, "'t'" + tail}));
}

}  // namespace udt_layout_test
}  // namespace vexa
