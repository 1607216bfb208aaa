// Member lookup through embedded bases, constructor names, bit-field read
// types and the operand predicates.
#include <gtest/gtest.h>

#include "src/base/interner.h"
#include "src/base/target.h"
#include "src/base/types.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/symtab.h"

namespace vexa {
namespace member_lookup_test {

// Checks member lookup and the type predicates on symbol and type tables filled by hand. Udt
// creates a type with an empty member scope, Member fills that scope, and FindMemberNamed is then
// asked by type id, so it has to get from the type to its symbol and on to the scope. Inheritance
// is a field named base whose type is the parent.
class MemberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitStringInterner(in_);
    InitTypeTable(types_);
    SetTypeTableTarget(types_, &in_, TargetLayoutFor(kTargetLinuxX64));
    InitSymbolTable(syms_);
  }
  void TearDown() override { FreeStringInterner(in_); }
  int32_t N(const char* s) { return InternedLowerId(in_, InternName(in_, s)); }
  // The type id and the member scope are both stored on the symbol, which ties them together for
  // lookup. The scope also goes to the caller, who needs it to add members.
  int32_t Udt(const char* name, int32_t& scope) {
    int32_t sym = DeclareSymbol(syms_, 1, N(name), kDeclType, 0).symbol;
    scope = NewScope(syms_, kScopeType, 1, sym);
    int32_t ty = InternType(types_, kTkUdt, N(name), 1, 0);
    SymbolAt(syms_, sym)->type = ty;
    SymbolAt(syms_, sym)->memberScope = scope;
    return ty;
  }
  int32_t Member(int32_t scope, const char* name, uint8_t kind, int32_t type) {
    int32_t s = DeclareSymbol(syms_, scope, N(name), kind, 0).symbol;
    SymbolAt(syms_, s)->type = type;
    return s;
  }
  StringInterner in_;
  TypeTable types_;
  SymbolTable syms_;
};

TEST_F(MemberTest, MembersAreFoundThroughBases) {
  int32_t sa = 0, sb = 0, sc = 0;
  int32_t a = Udt("Animal", sa);
  int32_t legs = Member(sa, "legs", kDeclField, kTyLong);
  int32_t b = Udt("Dog", sb);
  Member(sb, "base", kDeclField, a);
  int32_t ctor = Member(sb, "__ctor", kDeclProc, 0);
  int32_t c = Udt("Puppy", sc);
  // The base is const-qualified, so the search must look through the qualifier to get from Puppy
  // to Dog and then to Animal, where legs is declared.
  Member(sc, "base", kDeclField, TypeQualified(types_, b, kTfConst));
  EXPECT_EQ(FindMemberNamed(syms_, types_, in_, c, "LEGS"), legs);
  EXPECT_EQ(FindMemberNamed(syms_, types_, in_, TypeQualified(types_, c, kTfConst), "legs"), legs);
  // Constructors are stored as __ctor, and the source word constructor is translated to that.
  EXPECT_EQ(FindMemberNamed(syms_, types_, in_, b, "constructor"), ctor);
  EXPECT_EQ(FindMemberNamed(syms_, types_, in_, a, "tail"), 0);
  // A type without members gives 0, just like a name that is not found.
  EXPECT_EQ(FindMemberNamed(syms_, types_, in_, kTyLong, "legs"), 0);
  // One of the two names being present is enough to fail; the next line passes because the type
  // has neither.
  EXPECT_FALSE(IsPlainUdtWithout(syms_, types_, in_, a, "legs", ""));
  EXPECT_TRUE(IsPlainUdtWithout(syms_, types_, in_, a, "tail", "head"));
}

TEST_F(MemberTest, ConstructorNamesAFieldOfThatSpellingFirst) {
  int32_t s = 0;
  int32_t t = Udt("rec", s);
  int32_t ctor = Member(s, "__ctor", kDeclProc, 0);
  EXPECT_EQ(FindMemberNamed(syms_, types_, in_, t, "Constructor"), ctor);
  // Once a real field has that spelling it wins over the translation to __ctor.
  int32_t field = Member(s, "constructor", kDeclField, kTyLong);
  EXPECT_EQ(FindMemberNamed(syms_, types_, in_, t, "constructor"), field);
}

// The type is its own base, so a search that followed bases without a limit would never return.
TEST_F(MemberTest, SelfBaseDoesNotLoop) {
  int32_t s = 0;
  int32_t t = Udt("loop", s);
  Member(s, "base", kDeclField, t);
  EXPECT_EQ(FindMemberNamed(syms_, types_, in_, t, "x"), 0);
}

TEST_F(MemberTest, BitFieldsAndLiteralKinds) {
  int32_t s = 0;
  int32_t plain = Udt("plain", s);
  int32_t c = Udt("cstyle", s);
  // With this flag a long bit-field reads as signed integer instead of uinteger, and a boolean as
  // byte. An unsigned field stays unsigned.
  SetTypeFlagBit5(types_, c);
  EXPECT_EQ(BitFieldReadType(types_, kTyLong, plain), static_cast<int32_t>(kTyUinteger));
  EXPECT_EQ(BitFieldReadType(types_, kTyLong, c), static_cast<int32_t>(kTyInteger));
  EXPECT_EQ(BitFieldReadType(types_, kTyBoolean, c), static_cast<int32_t>(kTyByte));
  EXPECT_EQ(BitFieldReadType(types_, kTyUlong, c), static_cast<int32_t>(kTyUinteger));
  EXPECT_EQ(LiteralKindType(4), static_cast<int32_t>(kTyUlong));
  EXPECT_EQ(LiteralKindType(0), static_cast<int32_t>(kTyInteger));
  EXPECT_EQ(LiteralKindType(10), static_cast<int32_t>(kTyUint128));
}

TEST_F(MemberTest, OperandPredicates) {
  int32_t e = InternType(types_, kTkEnum, N("colour"), 1, 0);
  // A fixed-length string is an array of kTyFixstr and counts as text; an array of long with the
  // same bounds does not.
  int32_t fixed = InternArrayType(types_, kTyFixstr, 1, 8, nullptr);
  EXPECT_TRUE(IsDescriptorString(types_, TypeQualified(types_, kTyUstring, kTfConst)));
  EXPECT_TRUE(IsCharStringType(types_, kTyWstring));
  EXPECT_TRUE(IsNumericType(types_, kTyInt128));
  EXPECT_FALSE(IsNumericType(types_, kTyBoolean));
  EXPECT_TRUE(IsStringOrZstring(types_, kTyZstring));
  EXPECT_TRUE(IsTextType(types_, fixed));
  EXPECT_FALSE(IsTextType(types_, InternArrayType(types_, kTyLong, 1, 8, nullptr)));
  EXPECT_TRUE(IsIntegerLike(types_, e));
  // Boolean is integer-like although it is not numeric, so the two predicates cannot stand in for
  // each other.
  EXPECT_TRUE(IsIntegerLike(types_, kTyBoolean));
  EXPECT_FALSE(IsIntegerLike(types_, kTyDouble));
}

}  // namespace member_lookup_test
}  // namespace vexa
