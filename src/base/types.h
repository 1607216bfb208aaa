// The type table of a run: every type is a 32-bit id into one hash-consed
// table, so two types are the same exactly when their ids are equal. Id 0 is
// "no type"; ids 1 to 24 are the builtin types in builtin-number order.
// Sizes, spellings and the --dump-types listing live here too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "src/base/stable_vector.h"
#include "src/base/target.h"

namespace vexa {

struct StringInterner;

inline constexpr int kBuiltinCount = 24;

enum BuiltinType : int {
  kTyVoid = 1, kTyByte, kTyUbyte, kTyShort, kTyUshort, kTyLong, kTyUlong, kTyInteger, kTyUinteger,
  kTyLongint, kTyUlongint, kTySingle, kTyDouble, kTyBoolean, kTyString, kTyZstring, kTyWstring,
  kTyUstring, kTyFixstr, kTyCvaList, kTyAny, kTyFixustr, kTyInt128, kTyUint128,
};

enum TypeKind : uint8_t {
  kTkNone = 0, kTkBuiltin = 1, kTkPointer = 2, kTkByref = 3, kTkArray = 4, kTkProc = 5,
  kTkUdt = 6, kTkEnum = 7, kTkTypedef = 8, kTkForward = 10,
};

inline constexpr uint16_t kTfConst = 1;
inline constexpr uint16_t kTfCreated = 2;
inline constexpr uint16_t kTfVariadic = 4;
inline constexpr uint16_t kTfPascal = 8;
inline constexpr uint16_t kTfRest = 16;

struct TypeEntry {
  uint8_t kind = 0;
  uint8_t builtin = 0;
  uint16_t flags = 0;
  int32_t base = 0;
  int32_t name = 0;
  int32_t origin = 0;
  int32_t first = 0;
  int32_t count = 0;
  int32_t extra = 0;
  int32_t aux = 0;
  int32_t elementCount = 0;
  int32_t scope = 0;
  int32_t parent = 0;
};

// A hash index over the entries one kind of lookup can find: chains of
// slots (from 1, in order of insertion) with each slot's type id and hash.
struct TypeIndex {
  std::vector<int32_t> heads;
  std::vector<int32_t> tails;
  std::vector<int32_t> next;
  std::vector<uint32_t> hashes;
  std::vector<int32_t> ids;
  int32_t mask = 0;
};

// A generic instance as the mangler records it: the generic's base name
// (interned as written) and the type arguments. The display spelling
// "name( of T1, T2 )" is read from it too.
struct TypeInstance {
  int32_t templateName = 0;
  std::vector<int32_t> args;
};

struct TypeTable {
  StableVector<TypeEntry> entries;  // never move: readers keep a TypeEntry& while types are made
  std::vector<int32_t> paramTypes;
  std::vector<int64_t> bounds;
  const StringInterner* interner = nullptr;  // names of named types
  TargetLayout layout{};
  TypeIndex structIndex, arrayIndex, builtinIndex, namedIndex, procIndex;
  std::unordered_map<int32_t, TypeInstance> instances;  // by lower-case instance name id
  // Tuple types as the mangler names them (VXTUPLE<n> and the element
  // types), by the tuple type's name id; kept apart from `instances` so a
  // tuple keeps its own display spelling.
  std::unordered_map<int32_t, TypeInstance> tupleInstances;
  bool spellAliases = false;
  std::unordered_map<uint64_t, int32_t> pairCache;
  // Names are interned lower-cased; a named type whose declaration writes
  // its name otherwise keeps that spelling here, by name id and scope (so
  // the const form shares it), and messages name the type as written.
  std::unordered_map<uint64_t, std::string> writtenNames;
};

void InitBuiltinTypes();
void InitTypeTable(TypeTable& t);
void SetTypeTableTarget(TypeTable& t, const StringInterner* interner, const TargetLayout& layout);
void FreeTypeTable(TypeTable& t);
int32_t TypeCount(const TypeTable& t);

std::string BuiltinTypeName(int n);
int BuiltinTypeClass(int n);
int BuiltinTypeId(int n);
int BuiltinAliasId(std::string_view text);

int32_t AddTypeEntry(TypeTable& t, const TypeEntry& e);
int32_t InternSimpleType(TypeTable& t, uint8_t kind, int32_t base, uint16_t flags, int32_t extra);
int32_t PointerTo(TypeTable& t, int32_t ty);
int32_t ByrefTo(TypeTable& t, int32_t ty);
int32_t InternArrayType(TypeTable& t, int32_t element, int32_t extra, int32_t elementCount,
                        const std::vector<int64_t>* bounds);
int32_t DynArrayType(TypeTable& t, int32_t element, int32_t dimensions);
int32_t InternType(TypeTable& t, uint8_t kind, int32_t name, int32_t scope, int32_t origin);
// Keeps how a named type's declaration writes its name; a spelling equal to
// the interned name adds nothing.
void NoteWrittenTypeName(TypeTable& t, int32_t ty, const std::string& written);
int32_t InternProcType(TypeTable& t, int32_t result, const std::vector<int32_t>& params, bool variadic, bool pascal,
                       bool rest);
// A procedure type of its own, shared with no other: for one whose result
// is settled later (SetProcReturnType), when its expression is typed.
int32_t NewProcType(TypeTable& t, int32_t result, const std::vector<int32_t>& params, bool variadic, bool pascal,
                    bool rest);
int32_t TypeQualified(TypeTable& t, int32_t ty, uint16_t q);
// Every pass asks the readers below of nearly every type it meets, so the
// common case is inline. A const type goes to the table for its plain twin;
// an id outside the table throws, as the table's at() does.
int32_t TypeUnqualifiedSlow(TypeTable& t, int32_t ty);
inline int32_t TypeUnqualified(TypeTable& t, int32_t ty) {
  if (ty > 0 && static_cast<size_t>(ty) < t.entries.size() && !(t.entries[static_cast<size_t>(ty)].flags & kTfConst))
    return ty;
  return ty == 0 ? 0 : TypeUnqualifiedSlow(t, ty);
}
// The entry of a type, or null for an id outside the table (0 included).
inline const TypeEntry* TypeEntryOrNull(const TypeTable& t, int32_t ty) {
  return ty > 0 && static_cast<size_t>(ty) < t.entries.size() ? &t.entries[static_cast<size_t>(ty)] : nullptr;
}
inline uint8_t TypeKindOf(const TypeTable& t, int32_t ty) {
  const TypeEntry* e = TypeEntryOrNull(t, ty);
  return e ? e->kind : 0;
}
inline int TypeBuiltinOf(const TypeTable& t, int32_t ty) {
  const TypeEntry* e = TypeEntryOrNull(t, ty);
  return e && e->kind == kTkBuiltin ? e->builtin : 0;
}
inline int32_t TypeBaseOf(const TypeTable& t, int32_t ty) {
  const TypeEntry* e = TypeEntryOrNull(t, ty);
  return e ? e->base : 0;
}
int32_t TypeNameOf(const TypeTable& t, int32_t ty);
int32_t TypeScopeOf(const TypeTable& t, int32_t ty);
int32_t TypeAuxOf(const TypeTable& t, int32_t ty);
int32_t TypeParentOf(const TypeTable& t, int32_t ty);
int32_t TypeLengthOf(const TypeTable& t, int32_t ty);
int32_t TypeParamCount(const TypeTable& t, int32_t ty);
int32_t TypeParamAt(const TypeTable& t, int32_t ty, int32_t i);
bool TypeIsConst(const TypeTable& t, int32_t ty);
bool ProcTypeBit2(const TypeTable& t, int32_t ty);
bool ProcTypeBit3(const TypeTable& t, int32_t ty);
bool ProcTypeBit4(const TypeTable& t, int32_t ty);
bool TypeFlagBit5(const TypeTable& t, int32_t ty);
bool TypeFlagBit6(TypeTable& t, int32_t ty);
bool TypeIsDynArray(const TypeTable& t, int32_t ty);
int32_t DynArrayDims(const TypeTable& t, int32_t ty);
int64_t ArrayDimBound(const TypeTable& t, int32_t ty, int32_t dimension, bool upper, bool& ok);
bool TypeIsCVaList(TypeTable& t, int32_t ty);
// The element (zstring, wstring, fixstr or fixustr) of a fixed-length text,
// unqualified, else 0.
int32_t FixedStringBase(TypeTable& t, int32_t ty);
const TypeEntry& TypeEntryAt(const TypeTable& t, int32_t ty);

void SetProcReturnType(TypeTable& t, int32_t ty, int32_t r);
void SetProcParamType(TypeTable& t, int32_t ty, int32_t i, int32_t p);
void SetTypeAux(TypeTable& t, int32_t ty, int32_t w);
void SetTypeParent(TypeTable& t, int32_t ty, int32_t p);
void SetTypeFlagBit5(TypeTable& t, int32_t ty);
void SetTypeFlagBit6(TypeTable& t, int32_t ty);

int32_t TypeDerivationDepth(TypeTable& t, int32_t a, int32_t b);
void TypePairCacheStore(TypeTable& t, int32_t a, int32_t b, int32_t v);
int32_t TypePairCacheFind(TypeTable& t, int32_t a, int32_t b);

// Size in the low half, alignment in the high half.
uint64_t TypeSizeAlign(const TypeTable& t, int32_t ty);
inline int32_t TypeSizeOf(const TypeTable& t, int32_t ty) { return static_cast<int32_t>(TypeSizeAlign(t, ty) & 0xFFFFFFFFu); }
inline int32_t TypeAlignOf(const TypeTable& t, int32_t ty) { return static_cast<int32_t>(TypeSizeAlign(t, ty) >> 32); }
std::string TypeSpelling(const TypeTable& t, int32_t ty);
// The same with every named type by its interned (lower-case) name: the
// form the compiler's listings (--dump-types, the layout, vtable and
// resolution listings) keep, whatever case the declarations write.
std::string TypeListingSpelling(const TypeTable& t, int32_t ty);
// A named type's own name, as its declaration writes it when that is known,
// else its interned name; a generic instance as TypeSpelling writes it; for
// messages that name the type alone.
std::string TypeNameAsWritten(const TypeTable& t, int32_t ty);
std::string DumpTypes(const TypeTable& t);

}  // namespace vexa
