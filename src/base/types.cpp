/*
 * Keeps the compiler's types in one table, where a type is an integer id and equal requests to the
 * Intern functions share an id. Those and the qualifier functions look a key up in one of five
 * hash indexes and add an entry when nothing matches; setters later fill in fields of an entry
 * already made. Array and procedure entries point into the flat bounds and paramTypes vectors.
 * Sizes and spellings are worked out from the entries on demand. InitTypeTable must run before
 * types are added, and names need the interner that SetTypeTableTarget supplies.
 */
#include "src/base/types.h"

#include <cstdint>

#include <cstring>

#include "src/base/interner.h"
#include "src/base/text.h"

namespace vexa {

namespace {

// A width of 0 bits marks a type whose size is not in this table: TypeSizeAlign takes it from the
// target layout or reports 0.
struct BuiltinRow {
  const char* name;
  int bits;
  int category;
  bool isSigned;
};

// Category: 0 void, 1 integer, 2 pointer-sized integer, 3 floating point,
// 4 boolean, 5 string, 6 zstring, 7 wstring, 8 ustring, 9 any, 10 cva_list.
constexpr BuiltinRow kBuiltins[kBuiltinCount + 1] = {
    {"?", 0, 0, false},        {"void", 0, 0, false},     {"byte", 8, 1, true},       {"ubyte", 8, 1, false},
    {"short", 16, 1, true},    {"ushort", 16, 1, false},  {"long", 32, 1, true},      {"ulong", 32, 1, false},
    {"integer", 0, 2, true},   {"uinteger", 0, 2, false}, {"longint", 64, 1, true},   {"ulongint", 64, 1, false},
    {"single", 32, 3, true},   {"double", 64, 3, true},   {"boolean", 8, 4, false},   {"string", 0, 5, false},
    {"zstring", 8, 6, false},  {"wstring", 0, 7, false},  {"ustring", 0, 8, false},   {"fixstr", 8, 6, false},
    {"cva_list", 0, 10, false}, {"any", 0, 9, false},     {"fixustr", 16, 8, false},  {"int128", 128, 1, true},
    {"uint128", 128, 1, false},
};

struct AliasRow {
  const char* alias;
  int id;
};
// The ids are row numbers of kBuiltins and must move with that table: int32 gives 6, the row of
// long.
constexpr AliasRow kAliases[] = {
    {"int8", 2},   {"uint8", 3},   {"int16", 4},  {"uint16", 5},   {"int32", 6},    {"uint32", 7},
    {"int64", 10}, {"uint64", 11}, {"int128", 23}, {"uint128", 24}, {"float32", 12}, {"float64", 13},
};

// A key of four fixed-size fields, mixed as two 64-bit words: every type
// lookup and every new type (five indexes each) hashes one, so it stays a
// handful of multiplies. Only bucket placement depends on it: entries with
// equal keys share a hash and keep their order of insertion in a bucket.
uint32_t KeyHash(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  uint64_t x = ((static_cast<uint64_t>(a) << 32) | b) * 0x9E3779B97F4A7C15ull;
  x ^= ((static_cast<uint64_t>(c) << 32) | d) * 0xC2B2AE3D27D4EB4Full;
  x ^= x >> 31;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  return static_cast<uint32_t>(x);
}

// Each of these hashes may take in just the fields its lookup compares. An extra field would put
// entries the lookup holds equal under different hashes, and they would be missed.
uint32_t StructHash(const TypeEntry& e) { return KeyHash(e.kind, e.base, e.flags, e.extra); }
uint32_t ArrayHash(const TypeEntry& e) { return KeyHash(e.kind, e.base, e.extra, e.elementCount); }
uint32_t BuiltinHash(const TypeEntry& e) { return KeyHash(e.kind, e.builtin, e.flags, 0); }
// Flags are left out, so a named type and its const form share a hash: InternType looks without
// flags, and WithFlags compares them itself.
uint32_t NamedHash(const TypeEntry& e) { return KeyHash(e.kind, e.name, e.scope, 0); }
// 28 is bits 2, 3 and 4, the ones InternProcType compares. The parameter types are not hashed,
// just their number.
uint32_t ProcHash(const TypeEntry& e) { return KeyHash(e.kind, e.base, e.count, e.flags & 28u); }

// Appends the slot to its bucket's chain, with 0 as the end mark. Going to the tail matters:
// IndexFind returns the oldest match, so InternType finds a named type ahead of const forms made
// from it.
void IndexLink(TypeIndex& x, int32_t slot) {
  uint32_t b = x.hashes[static_cast<size_t>(slot)] & static_cast<uint32_t>(x.mask);
  if (x.heads[b] == 0) x.heads[b] = slot;
  else x.next[static_cast<size_t>(x.tails[b])] = slot;
  x.tails[b] = slot;
}

// `buckets` must be a power of two, since the mask `buckets - 1` selects the low hash bits.
// Relinking in slot order keeps the insertion order within each chain.
void IndexRehash(TypeIndex& x, int32_t buckets) {
  x.heads.assign(static_cast<size_t>(buckets), 0);
  x.tails.assign(static_cast<size_t>(buckets), 0);
  x.mask = buckets - 1;
  for (size_t slot = 1; slot < x.next.size(); ++slot) {
    x.next[slot] = 0;
    IndexLink(x, static_cast<int32_t>(slot));
  }
}

void IndexInit(TypeIndex& x) {
  // Slot 0 is a dummy, so that 0 can mean no slot in heads, tails and next.
  x.next.assign(1, 0);
  x.hashes.assign(1, 0);
  x.ids.assign(1, 0);
  IndexRehash(x, 1024);
}

void IndexInsert(TypeIndex& x, int32_t id, uint32_t hash) {
  const int32_t slot = static_cast<int32_t>(x.next.size());
  x.next.push_back(0);
  x.hashes.push_back(hash);
  x.ids.push_back(id);
  IndexLink(x, slot);
  // Doubles once the slots outnumber the buckets: slot 1025 takes 1024 buckets to 2048. The rehash
  // relinks the slot just added as well.
  if (static_cast<int64_t>(slot) > static_cast<int64_t>(x.mask) + 1) IndexRehash(x, (x.mask + 1) * 2);
}

// Walks one chain and compares the stored hash before calling the costlier match. Returns 0 for no
// match, which cannot be confused with a type because entry 0 is a placeholder.
template <class Match>
int32_t IndexFind(const TypeIndex& x, uint32_t hash, Match match) {
  for (int32_t slot = x.heads[hash & static_cast<uint32_t>(x.mask)]; slot != 0; slot = x.next[static_cast<size_t>(slot)])
    if (x.hashes[static_cast<size_t>(slot)] == hash && match(x.ids[static_cast<size_t>(slot)]))
      return x.ids[static_cast<size_t>(slot)];
  return 0;
}

bool Valid(const TypeTable& t, int32_t ty) { return ty > 0 && ty < static_cast<int32_t>(t.entries.size()); }

// The pointer goes stale once a new entry makes the vector grow.
const TypeEntry* At(const TypeTable& t, int32_t ty) { return Valid(t, ty) ? &t.entries[static_cast<size_t>(ty)] : nullptr; }

}  // namespace

void InitBuiltinTypes() {}  // the builtin table is constant data

void InitTypeTable(TypeTable& t) {
  t = TypeTable{};
  // The indexes need their dummy slot and buckets before AddTypeEntry can insert the builtins.
  for (TypeIndex* x : {&t.structIndex, &t.arrayIndex, &t.builtinIndex, &t.namedIndex, &t.procIndex}) IndexInit(*x);
  t.layout = DefaultTargetLayout();
  // This placeholder takes id 0 and is not indexed, so the loop below gives builtin n the type id
  // n.
  t.entries.push_back(TypeEntry{});
  for (int n = 1; n <= kBuiltinCount; ++n) {
    TypeEntry e;
    e.kind = kTkBuiltin;
    e.builtin = static_cast<uint8_t>(n);
    e.flags = kTfCreated;
    AddTypeEntry(t, e);
  }
}

// Keeps just the interner's address, so the interner must outlive the table's use of it. A new
// layout needs no rebuild because TypeSizeAlign reads it at each call.
void SetTypeTableTarget(TypeTable& t, const StringInterner* interner, const TargetLayout& layout) {
  t.interner = interner;
  t.layout = layout;
}

void FreeTypeTable(TypeTable& t) { t = TypeTable{}; }

// Leaves out the placeholder at 0, so the count is also the highest id.
int32_t TypeCount(const TypeTable& t) { return static_cast<int32_t>(t.entries.size()) - 1; }

std::string BuiltinTypeName(int n) { return n >= 0 && n <= kBuiltinCount ? kBuiltins[n].name : "?"; }
int BuiltinTypeClass(int n) { return n >= 0 && n <= kBuiltinCount ? kBuiltins[n].category : 0; }
int BuiltinTypeId(int n) { return n >= 1 && n <= kBuiltinCount ? n : 0; }

int BuiltinAliasId(std::string_view text) {
  std::string lower = AsciiLower(text);
  for (const AliasRow& a : kAliases)
    if (lower == a.alias) return a.id;
  return 0;
}

// `e` must not refer into t.entries: the push_back may move the storage, and `e` is read again
// afterwards.
int32_t AddTypeEntry(TypeTable& t, const TypeEntry& e) {
  int32_t id = static_cast<int32_t>(t.entries.size());
  t.entries.push_back(e);
  // An entry goes only into the indexes whose lookups can match it, going by
  // its kind and name, which never change once it is made: a builtin, named
  // or enum type is qualified through the builtin or named index, never the
  // structural one; only arrays, builtins and procedures are looked up in
  // their own indexes; and a named lookup always asks for a name.
  const bool qualifiedByName = e.kind == kTkUdt || e.kind == kTkEnum || e.kind == kTkForward;
  if (e.kind != kTkBuiltin && !qualifiedByName) IndexInsert(t.structIndex, id, StructHash(e));
  if (e.kind == kTkArray) IndexInsert(t.arrayIndex, id, ArrayHash(e));
  if (e.kind == kTkBuiltin) IndexInsert(t.builtinIndex, id, BuiltinHash(e));
  if (e.name != 0 || qualifiedByName) IndexInsert(t.namedIndex, id, NamedHash(e));
  if (e.kind == kTkProc) IndexInsert(t.procIndex, id, ProcHash(e));
  return id;
}

// Kind, base, flags and extra make up the key, so a const pointer and a plain one get separate
// ids, while repeating a request gives the id made earlier.
int32_t InternSimpleType(TypeTable& t, uint8_t kind, int32_t base, uint16_t flags, int32_t extra) {
  TypeEntry k;
  k.kind = kind;
  k.base = base;
  k.flags = flags;
  k.extra = extra;
  int32_t found = IndexFind(t.structIndex, StructHash(k), [&](int32_t id) {
    const TypeEntry& e = t.entries[static_cast<size_t>(id)];
    return e.kind == kind && e.base == base && e.flags == flags && e.extra == extra;
  });
  return found ? found : AddTypeEntry(t, k);
}

int32_t PointerTo(TypeTable& t, int32_t ty) { return InternSimpleType(t, kTkPointer, ty, kTfCreated, 0); }
int32_t ByrefTo(TypeTable& t, int32_t ty) { return InternSimpleType(t, kTkByref, ty, kTfCreated, 0); }

// `bounds` holds a lower and an upper bound for each dimension in turn, the layout ArrayDimBound
// reads; null and empty count as the same. The bounds belong to the type's identity, so 0 to 9 and
// 1 to 10 get separate ids although both have 10 elements.
int32_t InternArrayType(TypeTable& t, int32_t element, int32_t extra, int32_t elementCount,
                        const std::vector<int64_t>* bounds) {
  TypeEntry k;
  k.kind = kTkArray;
  k.base = element;
  k.extra = extra;
  k.elementCount = elementCount;
  int32_t n = bounds ? static_cast<int32_t>(bounds->size()) : 0;
  int32_t found = IndexFind(t.arrayIndex, ArrayHash(k), [&](int32_t id) {
    const TypeEntry& e = t.entries[static_cast<size_t>(id)];
    if (e.kind != kTkArray || e.base != element || e.extra != extra || e.elementCount != elementCount || e.count != n)
      return false;
    for (int32_t i = 0; i < n; ++i)
      if (t.bounds[static_cast<size_t>(e.first + i)] != (*bounds)[static_cast<size_t>(i)]) return false;
    return true;
  });
  if (found) return found;
  k.flags = kTfCreated;
  k.first = static_cast<int32_t>(t.bounds.size());
  k.count = n;
  if (bounds) t.bounds.insert(t.bounds.end(), bounds->begin(), bounds->end());
  return AddTypeEntry(t, k);
}

// The complement makes `extra` negative, which marks a dynamic array: 2 dimensions store -3 and 0
// store -1. DynArrayDims turns -3 back into 2 and gives 0 for -1.
int32_t DynArrayType(TypeTable& t, int32_t element, int32_t dimensions) {
  return InternArrayType(t, element, ~dimensions, 0, nullptr);
}

// The name fills the high half and the scope the low one, so equal names in two scopes keep
// separate spellings.
static uint64_t WrittenNameKey(const TypeEntry& e) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(e.name)) << 32) | static_cast<uint32_t>(e.scope);
}

void NoteWrittenTypeName(TypeTable& t, int32_t ty, const std::string& written) {
  const TypeEntry* e = At(t, ty);
  // A spelling equal to the interned name is not stored, because TypeNameAsWritten falls back to
  // that name.
  if (!e || e->name == 0 || !t.interner || written.empty() || InternedView(*t.interner, e->name) == written) return;
  t.writtenNames[WrittenNameKey(*e)] = written;
}

// Kind, name and scope identify a named type. The origin is not part of that: a given origin fills
// an entry that has none, and one already set stays.
int32_t InternType(TypeTable& t, uint8_t kind, int32_t name, int32_t scope, int32_t origin) {
  if (name == 0) return 0;
  TypeEntry k;
  k.kind = kind;
  k.name = name;
  k.scope = scope;
  int32_t found = IndexFind(t.namedIndex, NamedHash(k), [&](int32_t id) {
    const TypeEntry& e = t.entries[static_cast<size_t>(id)];
    return e.kind == kind && e.name == name && e.scope == scope;
  });
  if (found) {
    TypeEntry& e = t.entries[static_cast<size_t>(found)];
    if (origin != 0 && e.origin == 0) e.origin = origin;
    return found;
  }
  k.flags = kTfCreated;
  k.origin = origin;
  return AddTypeEntry(t, k);
}

// The entry of a procedure type, its parameters not yet in the table.
static TypeEntry ProcEntry(int32_t result, size_t params, uint16_t a) {
  TypeEntry k;
  k.kind = kTkProc;
  k.base = result;
  k.count = static_cast<int32_t>(params);
  k.flags = static_cast<uint16_t>(kTfCreated | a);
  return k;
}

static uint16_t ProcFlags(bool variadic, bool pascal, bool rest) {
  return static_cast<uint16_t>((variadic ? kTfVariadic : 0) | (pascal ? kTfPascal : 0) | (rest ? kTfRest : 0));
}

// Makes a fresh type on each call, even for a signature already in the table. A result or
// parameter passed as 0 can be settled later by SetProcReturnType or SetProcParamType.
int32_t NewProcType(TypeTable& t, int32_t result, const std::vector<int32_t>& params, bool variadic, bool pascal,
                    bool rest) {
  TypeEntry k = ProcEntry(result, params.size(), ProcFlags(variadic, pascal, rest));
  k.first = static_cast<int32_t>(t.paramTypes.size());
  t.paramTypes.insert(t.paramTypes.end(), params.begin(), params.end());
  // Kept out of the procedure index: no lookup finds it, so settling its
  // result changes no other type.
  const int32_t id = static_cast<int32_t>(t.entries.size());
  t.entries.push_back(k);
  IndexInsert(t.structIndex, id, StructHash(k));
  return id;
}

int32_t InternProcType(TypeTable& t, int32_t result, const std::vector<int32_t>& params, bool variadic, bool pascal,
                       bool rest) {
  const uint16_t a = ProcFlags(variadic, pascal, rest);
  TypeEntry k = ProcEntry(result, params.size(), a);
  int32_t found = IndexFind(t.procIndex, ProcHash(k), [&](int32_t id) {
    const TypeEntry& e = t.entries[static_cast<size_t>(id)];
    // The count is compared before the loop, which keeps its index within `params`. Signatures
    // with the same result, flags and count share a hash and are told apart by the loop.
    if (e.kind != kTkProc || e.base != result || e.count != k.count || (e.flags & 28u) != a) return false;
    for (int32_t i = 0; i < k.count; ++i)
      if (t.paramTypes[static_cast<size_t>(e.first + i)] != params[static_cast<size_t>(i)]) return false;
    return true;
  });
  if (found) return found;
  k.first = static_cast<int32_t>(t.paramTypes.size());
  t.paramTypes.insert(t.paramTypes.end(), params.begin(), params.end());
  return AddTypeEntry(t, k);
}

// The entry like `ty` but with flags `f`, found or made.
static int32_t WithFlags(TypeTable& t, int32_t ty, uint16_t f) {
  // A copy, not a reference, because AddTypeEntry below may move the entries.
  const TypeEntry src = t.entries.at(static_cast<size_t>(ty));
  if (src.kind == kTkBuiltin) {
    TypeEntry k = src;
    k.flags = f;
    int32_t found = IndexFind(t.builtinIndex, BuiltinHash(k), [&](int32_t id) {
      const TypeEntry& e = t.entries[static_cast<size_t>(id)];
      return e.kind == kTkBuiltin && e.builtin == src.builtin && e.flags == f;
    });
    return found ? found : AddTypeEntry(t, k);
  }
  if (src.kind == kTkUdt || src.kind == kTkEnum || src.kind == kTkForward) {
    // The copy takes over aux, parent and origin as they stand now. The setters change a single
    // entry, so a value set on the plain type afterwards does not reach this one.
    TypeEntry k = src;
    k.flags = f;
    int32_t found = IndexFind(t.namedIndex, NamedHash(k), [&](int32_t id) {
      const TypeEntry& e = t.entries[static_cast<size_t>(id)];
      return e.kind == src.kind && e.name == src.name && e.scope == src.scope && e.flags == f;
    });
    return found ? found : AddTypeEntry(t, k);
  }
  return InternSimpleType(t, src.kind, src.base, f, src.extra);
}

// Adds the bits of `q` to the flags. If they are all present the id comes back unchanged;
// otherwise the variant is found or made, so the call may add an entry. A nonzero id outside the
// table throws from at().
int32_t TypeQualified(TypeTable& t, int32_t ty, uint16_t q) {
  if (ty == 0) return 0;
  uint16_t old = t.entries.at(static_cast<size_t>(ty)).flags;
  uint16_t f = static_cast<uint16_t>(old | q);
  if (f == old) return ty;
  return WithFlags(t, ty, f);
}

// Clears the const bit alone and keeps the other flags. It takes the table as mutable since the
// plain form may have to be made.
int32_t TypeUnqualifiedSlow(TypeTable& t, int32_t ty) {
  if (ty == 0) return 0;
  uint16_t old = t.entries.at(static_cast<size_t>(ty)).flags;
  if (!(old & kTfConst)) return ty;
  return WithFlags(t, ty, static_cast<uint16_t>(old & ~kTfConst));
}

// The one-line readers from here on answer 0 or false for an id outside the table, 0 included, so
// a chain of lookups needs no test between steps.
int32_t TypeNameOf(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e ? e->name : 0; }
int32_t TypeScopeOf(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e ? e->scope : 0; }
int32_t TypeAuxOf(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e ? e->aux : 0; }
int32_t TypeParentOf(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e ? e->parent : 0; }
int32_t TypeLengthOf(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e ? e->elementCount : 0; }
// The kind is checked because arrays use `count` for their number of stored bounds.
int32_t TypeParamCount(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e && e->kind == kTkProc ? e->count : 0; }
int32_t TypeParamAt(const TypeTable& t, int32_t ty, int32_t i) {
  auto e = At(t, ty);
  if (!e || e->kind != kTkProc || i < 0 || i >= e->count) return 0;
  return t.paramTypes.at(static_cast<size_t>(e->first + i));
}
bool TypeIsConst(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e && (e->flags & 1); }
bool ProcTypeBit2(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e && (e->flags & 4); }
bool ProcTypeBit3(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e && (e->flags & 8); }
bool ProcTypeBit4(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e && (e->flags & 16); }
bool TypeFlagBit5(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e && (e->flags & 32); }
bool TypeFlagBit6(TypeTable& t, int32_t ty) {
  if (!Valid(t, ty)) return false;
  // Read from the unqualified entry, so a flag set on the plain type also shows for its const
  // form.
  return t.entries[static_cast<size_t>(TypeUnqualified(t, ty))].flags & 64;
}
bool TypeIsDynArray(const TypeTable& t, int32_t ty) { auto e = At(t, ty); return e && e->kind == kTkArray && e->extra < 0; }
int32_t DynArrayDims(const TypeTable& t, int32_t ty) {
  auto e = At(t, ty);
  return e && e->kind == kTkArray && e->extra < -1 ? ~e->extra : 0;
}

// `ok` separates a real bound of 0 from no bound at all.
int64_t ArrayDimBound(const TypeTable& t, int32_t ty, int32_t dimension, bool upper, bool& ok) {
  ok = false;
  if (ty == 0) return 0;
  const TypeEntry& e = t.entries.at(static_cast<size_t>(ty));
  if (e.kind != kTkArray || (dimension & (1 << 30)) || dimension < 0) return 0;
  // Bounds lie in pairs and `dimension` counts from 0: the upper bound of dimension 1 is at 2 * 1
  // + 1 = 3.
  int64_t at = 2 * static_cast<int64_t>(dimension) + (upper ? 1 : 0);
  if (at >= e.count) return 0;
  ok = true;
  return t.bounds.at(static_cast<size_t>(e.first + at));
}

bool TypeIsCVaList(TypeTable& t, int32_t ty) {
  // Where the layout's va_list is no array the answer is false, even for cva_list itself.
  if (!t.layout.vaListIsArray || ty == 0) return false;
  int32_t u = TypeUnqualified(t, ty);
  const TypeEntry& e = t.entries.at(static_cast<size_t>(u));
  return e.kind == kTkBuiltin && e.builtin == kTyCvaList;
}

// Gives the unqualified element type of a fixed-length string, or 0 for other types. Const is
// stripped from both the array and its element, so it does not hide a match.
int32_t FixedStringBase(TypeTable& t, int32_t ty) {
  const int32_t u = TypeUnqualified(t, ty);
  if (TypeKindOf(t, u) != kTkArray || TypeIsDynArray(t, u)) return 0;
  const int32_t base = TypeUnqualified(t, TypeBaseOf(t, u));
  const int b = TypeBuiltinOf(t, base);
  return b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr ? base : 0;
}

const TypeEntry& TypeEntryAt(const TypeTable& t, int32_t ty) { return t.entries.at(static_cast<size_t>(ty)); }

// Fills a result that is still 0 and leaves a set one alone, so the first nonzero value wins.
void SetProcReturnType(TypeTable& t, int32_t ty, int32_t r) {
  if (!Valid(t, ty)) return;
  TypeEntry& e = t.entries[static_cast<size_t>(ty)];
  if (e.kind == kTkProc && r != 0 && e.base == 0) e.base = r;
}
void SetProcParamType(TypeTable& t, int32_t ty, int32_t i, int32_t p) {
  if (!Valid(t, ty)) return;
  TypeEntry& e = t.entries[static_cast<size_t>(ty)];
  if (e.kind != kTkProc || p == 0 || i < 0 || i >= e.count) return;
  // The slot lies in the shared paramTypes vector and is written once, like the result above.
  int32_t& slot = t.paramTypes.at(static_cast<size_t>(e.first + i));
  if (slot == 0) slot = p;
}
void SetTypeAux(TypeTable& t, int32_t ty, int32_t w) { if (Valid(t, ty)) t.entries[static_cast<size_t>(ty)].aux = w; }
void SetTypeParent(TypeTable& t, int32_t ty, int32_t p) { if (Valid(t, ty)) t.entries[static_cast<size_t>(ty)].parent = p; }
void SetTypeFlagBit5(TypeTable& t, int32_t ty) { if (Valid(t, ty)) t.entries[static_cast<size_t>(ty)].flags |= 32; }
void SetTypeFlagBit6(TypeTable& t, int32_t ty) { if (Valid(t, ty)) t.entries[static_cast<size_t>(ty)].flags |= 64; }

// Counts the parent steps from `a` up to `b`, or gives -1 when `b` is not reached. With C derived
// from B and B from a parentless A, C to A gives 2 and A to C gives -1.
int32_t TypeDerivationDepth(TypeTable& t, int32_t a, int32_t b) {
  if (a == 0 || b == 0) return -1;
  int32_t x = TypeUnqualified(t, a), y = TypeUnqualified(t, b);
  if (x == y) return 0;
  // The limit of 31 steps also ends the walk if the parent links form a cycle.
  for (int32_t step = 1; step <= 31; ++step) {
    int32_t p = t.entries.at(static_cast<size_t>(x)).parent;
    if (p == 0) return -1;
    x = TypeUnqualified(t, p);
    if (x == y) return step;
  }
  return -1;
}

// The order counts, so (a, b) and (b, a) are separate entries, while const on either type makes no
// difference.
static uint64_t PairKey(TypeTable& t, int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(TypeUnqualified(t, a))) << 32) |
         static_cast<uint32_t>(TypeUnqualified(t, b));
}

void TypePairCacheStore(TypeTable& t, int32_t a, int32_t b, int32_t v) {
  // Keeps the smallest value stored for a pair: 3 then 1 leaves 1, and a later 2 changes nothing.
  auto [it, inserted] = t.pairCache.emplace(PairKey(t, a, b), v);
  if (!inserted && it->second > v) it->second = v;
}

int32_t TypePairCacheFind(TypeTable& t, int32_t a, int32_t b) {
  auto it = t.pairCache.find(PairKey(t, a, b));
  return it == t.pairCache.end() ? -1 : it->second;
}

// The size goes in the low 32 bits and the alignment in the high: 24 and 8 pack to 0x800000018.
// The casts through uint32_t stop a sign bit from spreading.
static uint64_t Pack(int32_t size, int32_t align) {
  return static_cast<uint32_t>(size) | (static_cast<uint64_t>(static_cast<uint32_t>(align)) << 32);
}

uint64_t TypeSizeAlign(const TypeTable& t, int32_t ty) {
  const TypeEntry* e = At(t, ty);
  if (!e) return Pack(0, 1);
  const TargetLayout& L = t.layout;
  int32_t P = L.pointerBits / 8;
  switch (e->kind) {
    case kTkBuiltin: {
      int n = e->builtin;
      // These are settled before the class switch, which would answer otherwise: fixustr has the
      // class of ustring and would get the string size, and the 128-bit integers would have their
      // alignment capped at maxAlign, 8 in the layouts of target.cpp.
      if (n == kTyFixustr) return Pack(2, 2);
      if (n == kTyInt128 || n == kTyUint128) return Pack(16, 16);
      switch (BuiltinTypeClass(n)) {
        case 1: case 3: case 4: {
          int32_t size = kBuiltins[n].bits / 8;
          int32_t align = size > L.maxAlign ? L.maxAlign : size;
          return Pack(size, align < 1 ? 1 : align);
        }
        case 2: return Pack(P, P);
        case 5: case 8: return Pack(L.stringBytes, L.stringAlign);
        case 6: return Pack(1, 1);
        case 7: return Pack(L.wcharBytes, L.wcharBytes);
        case 10: return Pack(L.vaListBytes, L.vaListAlign);
        default: return Pack(0, 1);
      }
    }
    case kTkPointer: case kTkByref: case kTkProc: return Pack(P, P);
    case kTkArray: {
      // An array with no element count, such as a dynamic one, reports the element's size. With a
      // count, 10 elements of 4 bytes give 40. The alignment is the element's in both cases.
      uint64_t el = TypeSizeAlign(t, e->base);
      int32_t size = static_cast<int32_t>(el & 0xFFFFFFFFu);
      int32_t align = static_cast<int32_t>(el >> 32);
      // The product saturates rather than wrapping, so an oversized array
      // reads as too large to the size checks instead of as a small one.
      if (e->elementCount >= 1) {
        int64_t bytes = static_cast<int64_t>(e->elementCount) * size;
        size = bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
      }
      return Pack(size, align);
    }
    case kTkEnum: return Pack(P, P > L.maxAlign ? L.maxAlign : P);
    // Other kinds, kTkUdt among them, report size 0 and alignment 1 here.
    default: return Pack(0, 1);
  }
}

// `p` must already be in lower case, since `s` alone is lowered.
static bool StartsWithNoCase(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && AsciiLower(s.substr(0, p.size())) == p;
}
static bool EndsWithNoCase(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && AsciiLower(s.substr(s.size() - p.size())) == p;
}

// Instances nested deeper than this are shown by their plain names.
static constexpr int kSpellingDepth = 64;

static std::string Spelling(const TypeTable& t, int32_t ty, int depth, bool written);

static std::string NamedSpelling(const TypeTable& t, int32_t nameId, int depth, bool written) {
  std::string_view name = InternedView(*t.interner, nameId);
  // The prefix has 6 characters and the suffix 8, hence 14: __vxa_zstrslice has 15, leaves z and
  // reads zslice.
  if (StartsWithNoCase(name, "__vxa_") && EndsWithNoCase(name, "strslice") && name.size() >= 14)
    return AsciiLower(name.substr(6, name.size() - 14)) + "slice";
  auto record = t.instances.find(nameId);
  // The depth limit ends the recursion for instances nested very deep or within themselves; they
  // fall back to the plain name, as does a name with no recorded arguments.
  if (record == t.instances.end() || record->second.args.empty() || depth >= kSpellingDepth) return std::string(name);
  std::string args;
  for (int32_t id : record->second.args) {
    if (id < 1 || id > TypeCount(t)) return std::string(name);
    if (!args.empty()) args += ", ";
    args += Spelling(t, id, depth + 1, written);
  }
  // Shown under the generic's own name; the recorded base name is the one
  // the mangler uses. Messages name it as its declaration writes it, which
  // the template's recorded name keeps; listings keep the interned one.
  std::string base(name.substr(0, name.find('<')));
  if (written && record->second.templateName != 0) {
    const std::string_view declared = InternedView(*t.interner, record->second.templateName);
    // The declared name replaces the base when they differ in ASCII letter case at most.
    if (AsciiLower(declared) == AsciiLower(base)) base = std::string(declared);
  }
  if (AsciiLower(base) == "__vxa_span") base = "span";
  for (char& c : base)
    if (c == '#') c = '.';
  return base + "( of " + args + " )";
}

std::string TypeSpelling(const TypeTable& t, int32_t ty) { return Spelling(t, ty, 0, true); }
std::string TypeListingSpelling(const TypeTable& t, int32_t ty) { return Spelling(t, ty, 0, false); }

std::string TypeNameAsWritten(const TypeTable& t, int32_t ty) {
  const TypeEntry* e = At(t, ty);
  if (!e || e->name == 0 || !t.interner) return "";
  // An instance's own name is its template's with the argument ids
  // ("stack<8>"), which no one wrote: it is named as a declaration would
  // write it, Stack( of integer ).
  if (const auto instance = t.instances.find(e->name); instance != t.instances.end() && !instance->second.args.empty())
    return NamedSpelling(t, e->name, 0, true);
  const auto as = t.writtenNames.find(WrittenNameKey(*e));
  return as != t.writtenNames.end() ? as->second : std::string(InternedView(*t.interner, e->name));
}

// Builds the text from the outside in, recursing through base types. `depth` grows just through
// instance arguments, in NamedSpelling, and `written` picks the spelling for messages over the one
// for listings.
static std::string Spelling(const TypeTable& t, int32_t ty, int depth, bool written) {
  if (ty == 0) return "<none>";
  const TypeEntry* e = At(t, ty);
  if (!e) return "<error-type>";
  std::string out = (e->flags & kTfConst) ? "const " : "";
  switch (e->kind) {
    case kTkBuiltin: {
      // Indexed by builtin id. integer and uinteger have no alias, as their width follows the
      // target, and entries past the last initializer are null.
      static constexpr const char* kAliasNames[kBuiltinCount + 1] = {
          nullptr, nullptr, "int8", "uint8", "int16", "uint16", "int32", "uint32", nullptr, nullptr, "int64",
          "uint64", "float32", "float64"};
      int n = e->builtin;
      if (t.spellAliases && n <= 13 && kAliasNames[n]) return out + kAliasNames[n];
      return out + BuiltinTypeName(n);
    }
    case kTkPointer: return out + Spelling(t, e->base, depth, written) + " ptr";
    case kTkByref: return out + "byref " + Spelling(t, e->base, depth, written);
    case kTkArray: {
      // Arrays of these string elements are fixed-length strings and read as zstring * 20, without
      // parentheses.
      int b = TypeBuiltinOf(t, e->base);
      std::string count = std::to_string(e->elementCount);
      if (b == kTyZstring || b == kTyWstring || b == kTyUstring) return out + BuiltinTypeName(b) + " * " + count;
      if (b == kTyFixstr) return out + "string * " + count;
      if (b == kTyFixustr) return out + "ustring * " + count;
      std::string s = out + Spelling(t, e->base, depth, written) + "(";
      // Puts one comma between dimensions, so an `extra` of 3 gives (,,). One dimension and
      // dynamic arrays show empty parentheses.
      if (e->extra >= 2) s.append(static_cast<size_t>(e->extra - 1), ',');
      return s + ")";
    }
    case kTkProc: {
      std::string params;
      for (int32_t i = 0; i < e->count; ++i) {
        if (i) params += ", ";
        params += "as " + Spelling(t, t.paramTypes.at(static_cast<size_t>(e->first + i)), depth, written);
      }
      if (TypeBuiltinOf(t, e->base) == kTyVoid) return out + "sub( " + params + " )";
      return out + "function( " + params + " ) as " + Spelling(t, e->base, depth, written);
    }
    case kTkUdt: case kTkEnum: case kTkTypedef: case kTkForward: {
      if (!t.interner || e->name == 0) return out + "<udt>";
      // Listings start from the end iterator, so the test below fails for them and they keep the
      // interned name.
      const auto as = written ? t.writtenNames.find(WrittenNameKey(*e)) : t.writtenNames.end();
      if (as != t.writtenNames.end()) return out + as->second;
      return out + NamedSpelling(t, e->name, depth, written);
    }
    default: return out + "<error-type>";
  }
}

// Right-aligned in `width`, keeping only the last digits of a longer number.
static std::string RightLast(int64_t v, size_t width) {
  // With width 4, 7 becomes three spaces and a 7, while 12345 becomes 2345. The spaces put in
  // front ensure there are enough characters to cut from.
  std::string s = std::string(width, ' ') + std::to_string(v);
  return s.substr(s.size() - width);
}

std::string DumpTypes(const TypeTable& t) {
  std::string out;
  out.reserve(64 * 1024);
  const TargetLayout& L = t.layout;
  out += "target: pointer=" + std::to_string(L.pointerBits) + " bits, wchar=" + std::to_string(L.wcharBytes) +
         " bytes, string=" + std::to_string(L.stringBytes) + " bytes align " + std::to_string(L.stringAlign) + "\n";
  out += "types: " + std::to_string(TypeCount(t)) + "\n";
  for (int32_t i = 1; i <= TypeCount(t); ++i) {
    std::string sp = TypeListingSpelling(t, i);
    // A longer spelling is kept whole and pushes the columns after it to the right.
    if (sp.size() < 22) sp.append(22 - sp.size(), ' ');
    out += RightLast(i, 4) + " " + sp + " size=" + RightLast(TypeSizeOf(t, i), 3) + " align=" +
           RightLast(TypeAlignOf(t, i), 2) + "\n";
  }
  return out;
}

}  // namespace vexa
