/*
 * Resolves a member name on a type to its symbol id, and sorts types and literals into the classes
 * the typing rules ask about. A lookup goes from the type to its UDT symbol and that symbol's
 * member scope, then along the chain of "base" members, and last to a fallback for interfaces and
 * generic instances. The fallback needs the syntax tree and node tables, so the Typer overloads
 * can find members for which the table-only overloads return 0. Throughout, 0 stands for no
 * symbol, scope or type.
 */
#include "symbols/members/member_lookup.h"

#include <string>

#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/constants/literal_kinds.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/itable.h"
#include "symbols/typer/typer.h"

namespace vexa {

namespace {

// Steps 0 to 31 are searched and step 32 returns 0, so a base chain that loops through several
// types still ends.
constexpr int32_t kBaseSteps = 32;

int32_t LowerId(StringInterner& in, std::string_view text) { return InternedLowerId(in, InternName(in, text)); }

}  // namespace

namespace {

// What the lookups need beyond the tables: the tree and the node tables let
// an interface search its parents and a generic instance its declaration.
struct MemberContext {
  SymbolTable& symbols;
  TypeTable& types;
  StringInterner& interner;
  // These two stay null when the context is built from the three tables alone, which turns the
  // fallback off.
  SyntaxTree* tree = nullptr;
  NodeInfo* info = nullptr;
};

// Members an interface inherits, or that a generic instance has only in its
// generic declaration; 0 when neither applies.
int32_t FindMemberFallback(MemberContext& c, int32_t typeSymbol, int32_t type, int32_t mapped) {
  if (!c.tree || !c.info) return 0;
  const Symbol* ts = SymbolAt(c.symbols, typeSymbol);
  if (!ts) return 0;
  // A type with this flag gets only the interface search; a result of 0 there does not go on to
  // the generic search.
  if (TypeFlagBit6(c.types, TypeUnqualified(c.types, type)))
    return FindInheritedInterfaceMember(*c.tree, c.symbols, c.types, *c.info, typeSymbol, mapped);
  // The symbol's payload is taken as a node index only within 1 to NodeCount; anything else
  // becomes 0 and ends the search.
  const int32_t decl = ts->payload > 0 && ts->payload <= NodeCount(*c.tree) ? static_cast<int32_t>(ts->payload) : 0;
  if (decl == 0 || (NodeKindAt(*c.tree, decl) != N_TYPE && NodeKindAt(*c.tree, decl) != N_INTERFACE)) return 0;
  const DeclRecord d = DeclOfNode(*c.tree, decl);
  if (d.b == 0 || d.name == 0) return 0;
  const int32_t declared = InternedLowerId(c.interner, static_cast<int32_t>(d.name));
  // An instance is told from its declaration by name. Equal lowered names mean there is no
  // separate declaration to search.
  if (declared == InternedLowerId(c.interner, TypeNameOf(c.types, TypeUnqualified(c.types, type)))) return 0;
  const Symbol* generic = SymbolAt(c.symbols, LookupNameAs(c.symbols, ts->scope != 0 ? ts->scope : 1, declared, true));
  if (!generic || generic->memberScope == 0) return 0;
  // Looks in the declaration's own scope only, without climbing its bases. The mapped name is
  // used, so "constructor" is sought as "__ctor".
  return LookupInScope(c.symbols, generic->memberScope, mapped);
}

// A type's own members hide those of its bases. Each level of the recursion runs its own fallback
// before returning, so a base's fallback result wins over the fallback of the type derived from
// it.
int32_t FindMember(MemberContext& c, int32_t type, int32_t name, int32_t steps) {
  if (steps >= kBaseSteps || name == 0) return 0;
  const int32_t typeSymbol = UdtSymbol(c.symbols, c.types, c.interner, type);
  const Symbol* ts = SymbolAt(c.symbols, typeSymbol);
  int32_t members = ts ? ts->memberScope : 0;
  if (members == 0) return 0;
  // Asked for every member typed: the name is compared as it is written,
  // lowered on the way, instead of through a lowered copy.
  const std::string_view spelling = InternedView(c.interner, name);
  const bool isConstructor = AsciiLowerEquals(spelling, "constructor");
  const bool isBase = AsciiLowerEquals(spelling, "base");
  int32_t mapped = name;
  bool special = isConstructor || AsciiLowerEquals(spelling, "destructor");
  if (special) {
    mapped = LowerId(c.interner, isConstructor ? "__ctor" : "__dtor");
    // A field really named "constructor" or "destructor" takes precedence over the special
    // procedure; a symbol of another kind under that name is passed over.
    int32_t exact = LookupInScope(c.symbols, members, name);
    const Symbol* s = SymbolAt(c.symbols, exact);
    if (s && s->kind == kDeclField) return exact;
  }
  int32_t found = LookupInScope(c.symbols, members, mapped);
  if (found != 0) return found;
  if (!isBase) {
    int32_t base = LookupInScope(c.symbols, members, LowerId(c.interner, "base"));
    const Symbol* b = SymbolAt(c.symbols, base);
    int32_t baseType = b ? TypeUnqualified(c.types, b->type) : 0;
    // Skips a "base" member of the type's own type, which would only repeat this search. The
    // recursion passes the unmapped name, so the field precedence above applies again at each
    // level.
    if (baseType != 0 && baseType != TypeUnqualified(c.types, type))
      found = FindMember(c, baseType, name, steps + 1);
    if (found != 0) return found;
  }
  return FindMemberFallback(c, typeSymbol, type, mapped);
}

// Reads the type as given, while UnqBuiltin strips qualifiers first. Predicates built on this one
// leave it to the caller to unqualify.
int Builtin(TypeTable& types, int32_t t) { return TypeBuiltinOf(types, t); }
int UnqBuiltin(TypeTable& types, int32_t t) { return TypeBuiltinOf(types, TypeUnqualified(types, t)); }

}  // namespace

int32_t UdtMemberScope(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type) {
  const Symbol* s = SymbolAt(symbols, UdtSymbol(symbols, types, interner, type));
  return s ? s->memberScope : 0;
}

int32_t FindMemberById(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type, int32_t name) {
  MemberContext c{symbols, types, interner};
  return FindMember(c, type, name, 0);
}

int32_t FindMemberById(Typer& t, int32_t type, int32_t name) {
  MemberContext c{*t.symbols, *t.types, *t.names, t.tree, t.info};
  return FindMember(c, type, name, 0);
}

int32_t FindMemberNamed(Typer& t, int32_t type, std::string_view name) {
  return FindMemberById(t, type, LowerId(*t.names, name));
}

int32_t FindMemberNamed(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                        std::string_view name) {
  return FindMemberById(symbols, types, interner, type, LowerId(interner, name));
}

// Signedness comes from a flag on the object's type, not from the field alone: a kTyShort field
// reads as kTyInteger when the flag is set and as kTyUinteger otherwise.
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

int32_t LiteralType(const SyntaxTree& tree, const TypeTable& types, int32_t node) {
  if (node <= 0 || node > NodeCount(tree)) return 0;
  const uint16_t kind = NodeKindAt(tree, node);
  if (kind == N_STRING_LIT || kind == N_STRCAT) return kTyString;
  if (kind != N_INT_LIT && kind != N_FLOAT_LIT) return 0;
  const int32_t p = NodeAt(tree, node).payload;
  LiteralRecord lit;
  // A numeric literal whose record cannot be read still gets a type, so 0 is left to mean that the
  // node is no literal.
  if (!LiteralAt(tree, p, lit)) return kTyInteger;
  // Nearly every literal is a decimal integer without a suffix that fits
  // in 31 bits, which is an INTEGER whatever the target: it is told so
  // without the general rules.
  if (kind == N_INT_LIT && lit.byte1 == 0 && (lit.radix == 0 || lit.radix == 10) && lit.word2 == 0 &&
      lit.intValue < (uint64_t{1} << 31))
    return kTyInteger;
  // 2147483647 was answered above, but 2147483648 equals 1 << 31 and comes here, as do suffixed
  // and float literals. The pointer width is passed because the target can matter from here on.
  return LiteralKindType(IntLiteralKind(lit.byte1, lit.radix, lit.intValue, kind == N_FLOAT_LIT,
                                        types.layout.pointerBits == 64, lit.word2));
}

int32_t LiteralKindType(uint8_t kind) {
  const int32_t builtin = LiteralKindBuiltin(kind);
  return builtin != 0 ? builtin : kTyInteger;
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
  // Relies on the order of the builtin ids: one inserted between kTyByte and kTyDouble becomes
  // numeric.
  return (b >= kTyByte && b <= kTyDouble) || b == kTyInt128 || b == kTyUint128;
}
bool IsStringOrZstring(TypeTable& types, int32_t t) {
  int b = Builtin(types, t);
  return b == kTyString || b == kTyZstring;
}
bool IsTextType(TypeTable& types, int32_t t) {
  int b = Builtin(types, t);
  if (b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring) return true;
  // A fixed array of string elements counts as text too, a dynamic one does not. The element type
  // is unqualified before the test, the array type is not.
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

// Only a UDT without a parent qualifies, so looking in its own scope is enough. The name b may be
// empty to test for a alone, and a UDT with no member scope gives true.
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
