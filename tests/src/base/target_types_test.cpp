/*
 * Pins the target descriptions and the type table that is built on them. The target tests look up
 * names, triples and layouts, and check both ways a fatal stop can end: process exit or a thrown
 * CompilerStop. The table tests share a fixture that gives each test a new interner and a table
 * set for Windows x64. Types are plain int32_t ids there, so identity is checked by asking a maker
 * twice and comparing ids. Some tests set another target on the same table, which changes the
 * sizes and va_list answers of ids already made.
 */
#include <gtest/gtest.h>

#include <functional>

#include "src/base/fatal.h"
#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/base/types.h"

namespace vexa {
namespace target_types_test {

// Letter case is ignored, but a leading blank or a full triple is refused. A refused name still
// returns a value, kTargetWindowsX64, so callers have to look at ok, not at the result.
TEST(TargetTest, ParseTargetName) {
  struct Case {
    const char* text;
    Target target;
    bool ok;
  };
  const Case cases[] = {
      {"windows-x86_64", kTargetWindowsX64, true}, {"Windows-X86_64", kTargetWindowsX64, true},
      {"WIN64", kTargetWin64, true},               {"LINUX-ARM64", kTargetLinuxArm64, true},
      {"android-x86_64", kTargetAndroidX64, true}, {" linux-x86_64", kTargetWindowsX64, false},
      {"x86_64-pc-linux-gnu", kTargetWindowsX64, false}, {"", kTargetWindowsX64, false},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected answer, so a parse that does not write ok fails the
    // check.
    bool ok = !c.ok;
    EXPECT_EQ(ParseTargetName(c.text, ok), c.target) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(TargetTest, InfoAndLayouts) {
  EXPECT_EQ(DefaultTarget(), kTargetLinuxX64);
  EXPECT_EQ(DefaultTargetLayout(), TargetLayoutFor(kTargetLinuxX64));
  TargetInfo gnu = TargetFor(kTargetWin64), msvc = TargetFor(kTargetWindowsX64);
  EXPECT_EQ(gnu.dataLayout, msvc.dataLayout);
  EXPECT_NE(gnu.triple, msvc.triple);
  EXPECT_EQ(gnu.objectFormat, 0);
  EXPECT_EQ(msvc.abiKind, 0);
  EXPECT_FALSE(gnu.layout.msvc);
  EXPECT_TRUE(msvc.layout.msvc);
  // A va_list on Linux arm64 is a 32-byte structure, neither pointer nor array, so both flags are
  // false; macOS arm64 uses a plain pointer.
  TargetLayout arm = TargetLayoutFor(kTargetLinuxArm64);
  EXPECT_EQ(arm.vaListBytes, 32);
  EXPECT_FALSE(arm.vaListIsPointer);
  EXPECT_FALSE(arm.vaListIsArray);
  EXPECT_TRUE(TargetLayoutFor(kTargetMacosArm64).vaListIsPointer);
  EXPECT_EQ(TargetFor(kTargetLinuxX64).triple, "x86_64-pc-linux-gnu");
  EXPECT_EQ(TargetFor(kTargetMacosArm64).objectFormat, 2);
  // The x86 address spaces have no place in an arm64 layout.
  for (Target t : {kTargetMacosArm64, kTargetLinuxArm64, kTargetAndroidArm64})
    EXPECT_EQ(TargetFor(t).dataLayout.find("p27"), std::string::npos) << TargetName(t);
  EXPECT_EQ(TargetFor(kTargetLinuxArm64).dataLayout, "e-m:e-i8:8:32-i16:16:32-i64:64-i128:128-n32:64-S128-Fn32");
  EXPECT_NE(TargetFor(kTargetLinuxX64).dataLayout.find("p270:32:32"), std::string::npos);
}

// EXPECT_EXIT runs the call in a child process, so the exit with status 4 does not end the test
// run.
TEST(TargetDeathTest, UnknownTargetEndsTheCommandWithStatus4) {
  EXPECT_EXIT(TargetName(static_cast<Target>(7)), ::testing::ExitedWithCode(4),
              "vexa: internal compiler error: TargetName: no case for target 7");
  // The message names TargetOs, not the function called: the stop comes from the inner lookup that
  // TargetIsWindows relies on.
  EXPECT_EXIT(TargetIsWindows(static_cast<Target>(9)), ::testing::ExitedWithCode(4), "TargetOs: no case for target 9");
}

TEST(TargetTest, UnknownTargetInAHostedRunUnwinds) {
  // This switch outlives the call, so it is turned off again at the end; left on, a later fatal
  // stop in this process would throw instead of exiting.
  SetFatalStopsUnwind(true);
  try {
    TargetLayoutFor(static_cast<Target>(8));
    ADD_FAILURE() << "no stop";
  } catch (const CompilerStop& stop) {
    EXPECT_EQ(stop.status, 4);
    EXPECT_EQ(stop.message, "vexa: internal compiler error: TargetLayoutFor: no case for target 8\n");
  }
  SetFatalStopsUnwind(false);
}

class TypeTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitStringInterner(in_);
    InitTypeTable(t_);
    // The table is given the interner's address, so names for its types must be interned through
    // in_.
    SetTypeTableTarget(t_, &in_, TargetLayoutFor(kTargetWindowsX64));
  }
  void TearDown() override { FreeStringInterner(in_); }
  StringInterner in_;
  TypeTable t_;
};

// One structure has one id. A new table holds 24 built-in types, so the first derived one, the
// pointer to double, gets 25, and asking again returns 25.
TEST_F(TypeTableTest, HashConsing) {
  EXPECT_EQ(TypeCount(t_), 24);
  int32_t p = PointerTo(t_, kTyDouble);
  EXPECT_EQ(p, 25);
  EXPECT_EQ(PointerTo(t_, kTyDouble), 25);
  int32_t name = InternName(in_, "Point");
  int32_t udt = InternType(t_, kTkUdt, name, 1, 0);
  for (int32_t t : {static_cast<int32_t>(kTyInteger), p, ByrefTo(t_, kTyString), udt}) {
    int32_t c = TypeQualified(t_, t, kTfConst);
    EXPECT_EQ(TypeQualified(t_, t, kTfConst), c);
    EXPECT_NE(c, t);
    EXPECT_EQ(TypeUnqualified(t_, c), t);
    EXPECT_EQ(TypeQualified(t_, t, 0), t);
    EXPECT_EQ(TypeUnqualified(t_, t), t);
  }
  // A record needs a name: name id 0 returns type 0, the id that stands for no type.
  EXPECT_EQ(InternType(t_, kTkUdt, 0, 1, 0), 0);
  // The last argument, origin, is not part of the identity and is filled in once: udt was made
  // with 0, then takes 7, and the later 9 finds the same id without replacing the 7.
  EXPECT_EQ(InternType(t_, kTkUdt, name, 1, 7), udt);
  EXPECT_EQ(TypeEntryAt(t_, udt).origin, 7);
  EXPECT_EQ(InternType(t_, kTkUdt, name, 1, 9), udt);
  EXPECT_EQ(TypeEntryAt(t_, udt).origin, 7);
  EXPECT_NE(InternType(t_, kTkEnum, name, 1, 0), udt);
  EXPECT_NE(InternType(t_, kTkUdt, name, 2, 0), udt);
  int32_t f1 = InternProcType(t_, kTyLong, {kTyInteger}, false, false, false);
  EXPECT_NE(InternProcType(t_, kTyLong, {kTyInteger}, false, true, false), f1);
  EXPECT_NE(InternProcType(t_, kTyLong, {kTyInteger}, false, false, true), f1);
  EXPECT_EQ(InternProcType(t_, kTyLong, {kTyInteger}, false, false, false), f1);
  // Two dimensions are kept as -3 in extra, and DynArrayDims turns that back into 2. Zero
  // dimensions is valid too, so a count of 0 does not mean the type is no dynamic array.
  int32_t dyn2 = DynArrayType(t_, kTyInteger, 2);
  EXPECT_EQ(TypeEntryAt(t_, dyn2).extra, -3);
  EXPECT_TRUE(TypeIsDynArray(t_, dyn2));
  EXPECT_EQ(DynArrayDims(t_, dyn2), 2);
  EXPECT_TRUE(TypeIsDynArray(t_, DynArrayType(t_, kTyInteger, 0)));
  EXPECT_EQ(DynArrayDims(t_, DynArrayType(t_, kTyInteger, 0)), 0);
  // Both arrays have 10 elements, but given bounds are part of the identity, so 0 to 9 differs
  // from an array without bounds.
  std::vector<int64_t> b09 = {0, 9};
  EXPECT_NE(InternArrayType(t_, kTyByte, 1, 10, nullptr), InternArrayType(t_, kTyByte, 1, 10, &b09));
  // Bounds are lower and upper pairs in one flat list: 0 to 9 and 1 to 5 give 10 * 5 = 50
  // elements. ArrayDimBound counts dimensions from 0, so dimension 1 has upper bound 5, and
  // dimension 2 is past the end, which gives 0 with ok false.
  std::vector<int64_t> b = {0, 9, 1, 5};
  int32_t arr = InternArrayType(t_, kTyByte, 2, 50, &b);
  bool ok = false;
  EXPECT_EQ(ArrayDimBound(t_, arr, 1, true, ok), 5);
  EXPECT_TRUE(ok);
  EXPECT_EQ(ArrayDimBound(t_, arr, 2, false, ok), 0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TypeSizeOf(t_, InternArrayType(t_, kTyDouble, 1, 1000, nullptr)), 8000);
  // 2^30 doubles would wrap to 0 bytes in 32 bits; the size saturates instead.
  EXPECT_EQ(TypeSizeOf(t_, InternArrayType(t_, kTyDouble, 1, 1 << 30, nullptr)), INT32_MAX);
  EXPECT_EQ(TypeKindOf(t_, 0), 0);
  EXPECT_EQ(TypeNameOf(t_, 99999), 0);
}

// Each kind of type is kept only in the indexes that can find it; every
// maker must still find its own type again, also after the indexes have
// grown past their first buckets, and qualifying must come back to it.
TEST_F(TypeTableTest, EveryKindIsFoundAgainAcrossIndexGrowth) {
  const int32_t point = InternName(in_, "Point");
  const std::vector<int64_t> bounds = {0, 3};
  struct MakerCase {
    const char* label;
    std::function<int32_t()> make;
  };
  const std::vector<MakerCase> cases = {
      {"builtin const", [&] { return TypeQualified(t_, kTyShort, kTfConst); }},
      {"pointer", [&] { return PointerTo(t_, kTyDouble); }},
      {"byref", [&] { return ByrefTo(t_, kTyString); }},
      {"fixed array", [&] { return InternArrayType(t_, kTyByte, 1, 4, &bounds); }},
      {"dynamic array", [&] { return DynArrayType(t_, kTyLong, 2); }},
      {"procedure", [&] { return InternProcType(t_, kTyLong, {kTyInteger, kTyDouble}, false, false, false); }},
      {"udt", [&] { return InternType(t_, kTkUdt, point, 1, 0); }},
      {"enum", [&] { return InternType(t_, kTkEnum, point, 1, 0); }},
      {"forward", [&] { return InternType(t_, kTkForward, point, 3, 0); }},
      {"typedef", [&] { return InternType(t_, kTkTypedef, point, 1, 0); }},
  };
  std::vector<int32_t> first;
  for (const MakerCase& c : cases) first.push_back(c.make());
  // Each round adds at least the new T type, so the id kTyInteger + i stays inside the table as it
  // walks. The procedures come to at most 20 signatures, since the parity of i follows from i %
  // 20.
  for (int32_t i = 0; i < 3000; ++i) {
    PointerTo(t_, PointerTo(t_, static_cast<int32_t>(kTyInteger) + i));
    DynArrayType(t_, kTyByte, i + 3);
    InternProcType(t_, kTyLong, {static_cast<int32_t>(kTyByte) + i % 20}, i % 2 == 0, false, false);
    InternType(t_, kTkUdt, InternName(in_, "T" + std::to_string(i)), 1, 0);
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    EXPECT_EQ(cases[i].make(), first[i]);
    // The first case is const already; qualifying it directly would return the same id and break
    // the check for a new one, so each type is first taken back to its plain form.
    const int32_t plain = TypeUnqualified(t_, first[i]);
    const int32_t qualified = TypeQualified(t_, plain, kTfConst);
    EXPECT_NE(qualified, plain);
    EXPECT_EQ(TypeQualified(t_, plain, kTfConst), qualified);
    EXPECT_EQ(TypeUnqualified(t_, qualified), plain);
  }
}

TEST_F(TypeTableTest, DerivationAndPairCache) {
  std::vector<int32_t> chain;
  for (int i = 0; i < 41; ++i) chain.push_back(InternType(t_, kTkUdt, InternName(in_, "C" + std::to_string(i)), 1, 0));
  // Links each type to the next as its parent, so chain[0] is the most derived and chain[40] the
  // root.
  for (int i = 1; i < 41; ++i) SetTypeParent(t_, chain[static_cast<size_t>(i - 1)], chain[static_cast<size_t>(i)]);
  EXPECT_EQ(TypeDerivationDepth(t_, chain[0], chain[0]), 0);
  EXPECT_EQ(TypeDerivationDepth(t_, chain[0], chain[31]), 31);
  // The walk up is bounded: 31 steps are still found, but 40 give -1 although the links exist.
  EXPECT_EQ(TypeDerivationDepth(t_, chain[0], chain[40]), -1);
  // A pair keeps its smaller value here: 5 does not replace 3, but 1 does. Order matters in the
  // key, so (4, 3) is a miss, reported as -1.
  TypePairCacheStore(t_, 3, 4, 3);
  TypePairCacheStore(t_, 3, 4, 5);
  EXPECT_EQ(TypePairCacheFind(t_, 3, 4), 3);
  TypePairCacheStore(t_, 3, 4, 1);
  EXPECT_EQ(TypePairCacheFind(t_, 3, 4), 1);
  EXPECT_EQ(TypePairCacheFind(t_, 4, 3), -1);
}

// The answer comes from the table's current target, not from the type alone: the same id is no on
// Windows x64, yes on Linux x64 and no on Linux arm64.
TEST_F(TypeTableTest, CVaListFollowsTheTarget) {
  EXPECT_FALSE(TypeIsCVaList(t_, kTyCvaList));
  SetTypeTableTarget(t_, &in_, TargetLayoutFor(kTargetLinuxX64));
  EXPECT_TRUE(TypeIsCVaList(t_, kTyCvaList));
  EXPECT_TRUE(TypeIsCVaList(t_, TypeQualified(t_, kTyCvaList, kTfConst)));
  SetTypeTableTarget(t_, &in_, TargetLayoutFor(kTargetLinuxArm64));
  EXPECT_FALSE(TypeIsCVaList(t_, kTyCvaList));
}

TEST_F(TypeTableTest, SizesAndAlignments) {
  auto sa = [&](int32_t t) { return std::make_pair(TypeSizeOf(t_, t), TypeAlignOf(t_, t)); };
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(sa(InternArrayType(t_, kTyDouble, 1, 10, nullptr)), P(80, 8));
  EXPECT_EQ(sa(InternArrayType(t_, kTyZstring, 1, 10, nullptr)), P(10, 1));
  // The count is in characters, not bytes: 10 wide characters take 10 * 2 = 20 bytes here, and 40
  // once the target's wide character has 4 bytes.
  EXPECT_EQ(sa(InternArrayType(t_, kTyWstring, 1, 10, nullptr)), P(20, 2));
  EXPECT_EQ(sa(InternArrayType(t_, kTyFixustr, 1, 5, nullptr)), P(10, 2));
  EXPECT_EQ(sa(DynArrayType(t_, kTyInteger, 0)), P(8, 8));
  EXPECT_EQ(sa(InternType(t_, kTkEnum, InternName(in_, "E"), 1, 0)), P(8, 8));
  EXPECT_EQ(sa(InternType(t_, kTkUdt, InternName(in_, "U"), 1, 0)), P(0, 1));
  EXPECT_EQ(sa(0), P(0, 1));
  EXPECT_EQ(sa(kTyCvaList), P(8, 8));
  SetTypeTableTarget(t_, &in_, TargetLayoutFor(kTargetLinuxX64));
  EXPECT_EQ(sa(InternArrayType(t_, kTyWstring, 1, 10, nullptr)), P(40, 4));
  EXPECT_EQ(sa(kTyCvaList), P(24, 8));
  EXPECT_EQ(sa(kTyInt128), P(16, 16));
  EXPECT_EQ(sa(kTyString), P(24, 8));
}

TEST_F(TypeTableTest, Spellings) {
  int32_t constInt = TypeQualified(t_, kTyInteger, kTfConst);
  // A pointer to const integer and a const pointer to integer are different types with the same
  // text, so spellings cannot decide whether types match.
  EXPECT_EQ(TypeSpelling(t_, PointerTo(t_, constInt)), "const integer ptr");
  EXPECT_EQ(TypeSpelling(t_, TypeQualified(t_, PointerTo(t_, kTyInteger), kTfConst)), "const integer ptr");
  EXPECT_EQ(TypeSpelling(t_, ByrefTo(t_, kTyString)), "byref string");
  EXPECT_EQ(TypeSpelling(t_, InternProcType(t_, kTyVoid, {}, false, false, false)), "sub(  )");
  EXPECT_EQ(TypeSpelling(t_, InternProcType(t_, kTyLong, {kTyInteger, kTyDouble}, false, false, false)),
            "function( as integer, as double ) as long");
  EXPECT_EQ(TypeSpelling(t_, InternProcType(t_, 0, {}, false, false, false)), "function(  ) as <none>");
  // Three pairs of 0 to 1 give 2 * 2 * 2 = 8 elements, spelled with one comma fewer than
  // dimensions. A dynamic array shows empty parentheses even with two.
  std::vector<int64_t> b = {0, 1, 0, 1, 0, 1};
  EXPECT_EQ(TypeSpelling(t_, InternArrayType(t_, kTyInteger, 3, 8, &b)), "integer(,,)");
  EXPECT_EQ(TypeSpelling(t_, DynArrayType(t_, kTyInteger, 2)), "integer()");
  EXPECT_EQ(TypeSpelling(t_, InternArrayType(t_, kTyFixstr, 1, 10, nullptr)), "string * 10");
  EXPECT_EQ(TypeSpelling(t_, InternArrayType(t_, kTyZstring, 1, 10, nullptr)), "zstring * 10");
  auto named = [&](const char* n) { return TypeSpelling(t_, InternType(t_, kTkUdt, InternName(in_, n), 1, 0)); };
  // Generic instances are spelled from the instance record the mangler keeps.
  auto instance = [&](const char* n, std::vector<int32_t> args) {
    t_.instances[InternName(in_, n)] = TypeInstance{InternName(in_, "Base"), std::move(args)};
    return named(n);
  };
  EXPECT_EQ(instance("__vxa_span<5>", {5}), "span( of ushort )");
  EXPECT_EQ(instance("my#lib#Pair<2,13>", {2, 13}), "my.lib.Pair( of byte, double )");
  // An instance nested in its own arguments stops at a depth.
  const int32_t self = InternType(t_, kTkUdt, InternName(in_, "loop<1>"), 1, 0);
  t_.instances[InternName(in_, "loop<1>")] = TypeInstance{InternName(in_, "loop"), {self}};
  EXPECT_NE(TypeSpelling(t_, self).find("loop( of loop( of "), std::string::npos);
  // Without a record, or with an argument that is no type, the name as it is.
  EXPECT_EQ(named("Box<8>"), "Box<8>");
  EXPECT_EQ(instance("Box<0>", {0}), "Box<0>");
  EXPECT_EQ(instance("Box<999>", {999}), "Box<999>");
  EXPECT_EQ(instance("Box<>", {}), "Box<>");
  EXPECT_EQ(named("__VXA_USTRSLICE"), "uslice");
  EXPECT_EQ(named("__vxa_strslice"), "slice");
  t_.spellAliases = true;
  EXPECT_EQ(TypeSpelling(t_, kTyLongint), "int64");
  EXPECT_EQ(TypeSpelling(t_, kTyInteger), "integer");
  EXPECT_EQ(TypeSpelling(t_, kTyInt128), "int128");
  EXPECT_EQ(TypeSpelling(t_, 0), "<none>");
  EXPECT_EQ(TypeSpelling(t_, 12345), "<error-type>");
  // Kind 9 has no spelling, yet its const flag is still read, so the prefix stands before the
  // error text.
  TypeEntry odd;
  odd.kind = 9;
  odd.flags = kTfCreated | kTfConst;
  EXPECT_EQ(TypeSpelling(t_, AddTypeEntry(t_, odd)), "const <error-type>");
}

TEST_F(TypeTableTest, DumpTypesListing) {
  std::string dump = DumpTypes(t_);
  // Cutting at the row for type 2 leaves the header and first row, so their exact spacing is
  // compared without listing 24 rows.
  EXPECT_EQ(dump.substr(0, dump.find("   2 ")),
            "target: pointer=64 bits, wchar=2 bytes, string=24 bytes align 8\n"
            "types: 24\n"
            "   1 void                   size=  0 align= 1\n");
  EXPECT_NE(dump.find("  20 cva_list               size=  8 align= 8\n"), std::string::npos);
}

}  // namespace target_types_test
}  // namespace vexa
