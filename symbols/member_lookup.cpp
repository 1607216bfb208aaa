/*
 * Finds members of record types by name, climbing through base types, and answers small questions
 * about builtin types. Both public finders end in FindMember, which gets each level's scope from
 * UdtMemberScope and moves on through the member called "base". A result of 0 means nothing was
 * found. Lookups by text add the name to the interner.
 */
#include "symbols/member_lookup.h"

#include <string>

#include "src/driver/interner.h"
#include "src/driver/types.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

// Limits the climb to 32 levels, the starting type included, which also ends a cycle of several
// base types.
constexpr int32_t kBaseSteps = 32;

int32_t LowerId(StringInterner& in, std::string_view text) { return InternedLowerId(in, InternName(in, text)); }

std::string LowerText(const StringInterner& in, int32_t id) {
  std::string s = InternedText(in, id);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

int32_t FindMember(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type, int32_t name,
                   int32_t steps) {
  if (steps >= kBaseSteps || name == 0) return 0;
  int32_t members = UdtMemberScope(symbols, types, interner, type);
  if (members == 0) return 0;
  std::string spelling = LowerText(interner, name);
  int32_t mapped = name;
  bool special = spelling == "constructor" || spelling == "destructor";
  // Constructors and destructors are looked up as __ctor and __dtor, but a field that is literally
  // named "constructor" or "destructor" takes precedence.
  if (special) {
    mapped = LowerId(interner, spelling == "constructor" ? "__ctor" : "__dtor");
    int32_t exact = LookupInScope(symbols, members, name);
    const Symbol* s = SymbolAt(symbols, exact);
    if (s && s->kind == kDeclField) return exact;
  }
  int32_t found = LookupInScope(symbols, members, mapped);
  if (found != 0) return found;
  // "base" refers to this level's own base, so a type without one must not pick up a member of
  // that name from further up.
  if (spelling == "base") return 0;
  int32_t base = LookupInScope(symbols, members, LowerId(interner, "base"));
  const Symbol* b = SymbolAt(symbols, base);
  if (!b) return 0;
  int32_t baseType = TypeUnqualified(types, b->type);
  if (baseType == 0 || baseType == TypeUnqualified(types, type)) return 0;
  // Passes the original name, not the mapped one, so the next level can again prefer a field.
  // Since the own scope was searched first, a derived member hides one of the same name in the
  // base.
  return FindMember(symbols, types, interner, baseType, name, steps + 1);
}

// Builtin asks about the type exactly as given, while UnqBuiltin strips qualifiers first. The
// predicates below differ in which one they use, so exchanging them can change the answer for a
// qualified type.
int Builtin(TypeTable& types, int32_t t) { return TypeBuiltinOf(types, t); }
int UnqBuiltin(TypeTable& types, int32_t t) { return TypeBuiltinOf(types, TypeUnqualified(types, t)); }

}  // namespace

int32_t UdtMemberScope(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type) {
  int32_t u = TypeUnqualified(types, type);
  uint8_t kind = TypeKindOf(types, u);
  if (kind != kTkUdt && kind != kTkForward) return 0;
  int32_t name = TypeNameOf(types, u);
  if (name == 0) return 0;
  int32_t lower = InternedLowerId(interner, name);
  int32_t scope = TypeScopeOf(types, u);
  // Goes by name, so a kTkForward type yields the members of the symbol found under that name.
  // Types without a scope are looked up from scope 1.
  int32_t sym = LookupNameAs(symbols, scope != 0 ? scope : 1, lower, true);
  const Symbol* s = SymbolAt(symbols, sym);
  return s ? s->memberScope : 0;
}

int32_t FindMemberById(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type, int32_t name) {
  return FindMember(symbols, types, interner, type, name, 0);
}

int32_t FindMemberNamed(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                        std::string_view name) {
  return FindMemberById(symbols, types, interner, type, LowerId(interner, name));
}

// For the five integer types listed, the flag on the object's type, not the field's, chooses
// kTyInteger over kTyUinteger. Booleans read as kTyByte and the remaining types as kTyUinteger.
int32_t BitFieldReadType(TypeTable& types, int32_t fieldType, int32_t objectType) {
  switch (UnqBuiltin(types, fieldType)) {
    case kTyByte:
    case kTyShort:
    case kTyLong:
    case kTyInteger:
    case kTyLongint:
      return TypeFlagBit5(types, TypeUnqualified(types, objectType)) ? kTyInteger : kTyUinteger;
    case kTyBoolean: return kTyByte;
    default: return kTyUinteger;
  }
}

int32_t LiteralKindType(uint8_t kind) {
  switch (kind) {
    case 2: return kTyUinteger;
    case 3: return kTyLong;
    case 4: return kTyUlong;
    case 5: return kTyLongint;
    case 6: return kTyUlongint;
    case 7: return kTySingle;
    case 8: return kTyDouble;
    case 9: return kTyInt128;
    case 10: return kTyUint128;
    // Kinds 0 and 1 and those above 10 end up here.
    default: return kTyInteger;
  }
}

bool IsDescriptorString(TypeTable& types, int32_t t) {
  int b = UnqBuiltin(types, t);
  return b == kTyString || b == kTyUstring;
}
bool IsCharStringType(TypeTable& types, int32_t t) {
  int b = UnqBuiltin(types, t);
  return b == kTyZstring || b == kTyWstring;
}
bool IsNumericType(TypeTable& types, int32_t t) {
  int b = Builtin(types, t);
  // Relies on the order of the kTy constants: a new one placed between kTyByte and kTyDouble
  // becomes numeric here.
  return (b >= kTyByte && b <= kTyDouble) || b == kTyInt128 || b == kTyUint128;
}
bool IsStringOrZstring(TypeTable& types, int32_t t) {
  int b = Builtin(types, t);
  return b == kTyString || b == kTyZstring;
}
bool IsTextType(TypeTable& types, int32_t t) {
  int b = Builtin(types, t);
  if (b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring) return true;
  // A fixed array also counts as text when its elements are one of the four character types below;
  // a dynamic array does not.
  if (TypeKindOf(types, t) != kTkArray || TypeIsDynArray(types, t)) return false;
  int e = UnqBuiltin(types, TypeBaseOf(types, t));
  return e == kTyZstring || e == kTyWstring || e == kTyFixstr || e == kTyFixustr;
}
bool IsIntegerLike(TypeTable& types, int32_t t) {
  if (TypeKindOf(types, t) == kTkEnum) return true;
  int b = Builtin(types, t);
  return (b >= kTyByte && b <= kTyUlongint) || b == kTyBoolean;
}
bool IsUdtType(TypeTable& types, int32_t t) { return TypeKindOf(types, TypeUnqualified(types, t)) == kTkUdt; }

// An empty b means that just a is looked for. A type whose member scope cannot be found passes,
// and one with a parent type fails before the names are tried.
bool IsPlainUdtWithout(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                       std::string_view a, std::string_view b) {
  int32_t u = TypeUnqualified(types, type);
  if (TypeKindOf(types, u) != kTkUdt || TypeParentOf(types, u) != 0) return false;
  int32_t members = UdtMemberScope(symbols, types, interner, u);
  if (members != 0) {
    if (LookupInScope(symbols, members, LowerId(interner, a)) != 0) return false;
    if (!b.empty() && LookupInScope(symbols, members, LowerId(interner, b)) != 0) return false;
  }
  return true;
}

}  // namespace vexa
