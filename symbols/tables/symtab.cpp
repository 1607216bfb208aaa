#include "symbols/tables/symtab.h"

#include <algorithm>

#include "platform/host.h"
#include "src/base/interner.h"
#include "src/base/types.h"

namespace vexa {

namespace {

constexpr int32_t kShadowWalk = 4096;
constexpr int32_t kChainWalk = 4097;
constexpr int32_t kScopeWalk = 1024;
constexpr int32_t kLongScopeWalk = 65536;
constexpr int32_t kUsingDepth = 7;

// Scopes and names are both small consecutive ids, so the pair is mixed by
// one multiplication whose high half (every bit of the key reaches it) is
// folded into the low one that the mask keeps.
uint32_t SlotHash(int32_t scope, int32_t name) {
  uint64_t k = (static_cast<uint64_t>(static_cast<uint32_t>(scope)) << 32) | static_cast<uint32_t>(name);
  k *= 0x9E3779B97F4A7C15ull;
  return static_cast<uint32_t>(k >> 32) ^ static_cast<uint32_t>(k);
}

bool Valid(const SymbolTable& t, int32_t id) {
  return id > 0 && static_cast<size_t>(id) < t.symbols.size();
}

// The slot of (scope, name): either empty or holding that key.
uint32_t ProbeSlotHashed(const SymbolTable& t, uint32_t hash, int32_t scope, int32_t name) {
  const SymbolSlot* slots = t.slots.data();
  uint32_t i = hash & t.mask;
  for (;;) {
    const SymbolSlot& s = slots[i];
    if (s.symbol == 0 || (s.scope == scope && s.name == name)) return i;
    i = (i + 1) & t.mask;
  }
}

// In line: every declaration probes once, and a call would cost about as
// much as the probe of an empty slot.
[[gnu::always_inline]] inline uint32_t ProbeSlot(const SymbolTable& t, int32_t scope, int32_t name) {
  return ProbeSlotHashed(t, SlotHash(scope, name), scope, name);
}

constexpr int32_t kKeysInHash = -1;

void NewSlotGeneration(SymbolTable& t);

// Puts into the hash the keys of the scope's line that only the line held,
// each into the empty slot its probe ends at; the hash then holds every
// key of the scope, as a scope without a line's does.
void LineKeysToHash(SymbolTable& t, int32_t scope) {
  if (t.lineOnlyKeys == 0 || scope <= 0 || static_cast<size_t>(scope) >= t.keyLineOf.size()) return;
  const int32_t line = t.keyLineOf[static_cast<size_t>(scope)];
  if (line <= 0) return;
  ScopeKeyLine& l = t.keyLines[static_cast<size_t>(line)];
  if (l.lineOnly == 0) return;
  for (int32_t k = 0; k < l.count && l.lineOnly != 0; ++k) {
    if (!((l.lineOnly >> k) & 1u)) continue;
    l.lineOnly &= ~(1u << k);
    --t.lineOnlyKeys;
    const uint32_t i = ProbeSlot(t, scope, l.names[k]);
    if (t.slots[i].symbol == 0) t.slots[i] = SymbolSlot{l.symbols[k], scope, l.names[k]};
  }
  NewSlotGeneration(t);
}

// The same for every scope: once the lines are no longer trusted, the hash
// answers for every scope.
void AllLineKeysToHash(SymbolTable& t) {
  for (size_t scope = 1; scope < t.keyLineOf.size() && t.lineOnlyKeys != 0; ++scope)
    LineKeysToHash(t, static_cast<int32_t>(scope));
}

// The symbol whose slot key is (scope, name), 0 when none: from the scope's
// key line when it has one, else through the memo of recent probes.
[[gnu::always_inline]] inline int32_t ProbedSymbol(SymbolTable& t, int32_t scope, int32_t name) {
  if (!t.keysOutsideScopes) {
    // Every key was noted for a scope that existed then (see NoteKey), so a
    // scope beyond the list or without a line has no key at all.
    const size_t at = static_cast<size_t>(scope);
    const int32_t line = at < t.keyLineOf.size() ? t.keyLineOf[at] : 0;
    if (line == 0) return 0;
    if (line > 0) {
      const ScopeKeyLine& l = t.keyLines[static_cast<size_t>(line)];
      for (int32_t k = 0; k < l.count; ++k)
        if (l.names[k] == name) return l.symbols[k];
      return 0;
    }
  } else if (t.lineOnlyKeys != 0) [[unlikely]] {
    // The lines are not trusted: the hash answers for every scope, so it
    // takes the keys only they held.
    AllLineKeysToHash(t);
  }
  const uint32_t hash = SlotHash(scope, name);
  // The memo is sized wherever the hash is (InitSymbolTable, RehashSymbols),
  // and lookups probe only a table with a hash.
  SymbolProbeMemo& m = t.probeMemo[hash & (kSymbolProbeMemoSlots - 1)];
  if (m.generation == t.slotGeneration && m.scope == scope && m.name == name) return m.symbol;
  const int32_t s = t.slots[ProbeSlotHashed(t, hash, scope, name)].symbol;
  m = SymbolProbeMemo{scope, name, t.slotGeneration, s};
  return s;
}

// Forgets every remembered probe: a slot was written.
void NewSlotGeneration(SymbolTable& t) {
  if (++t.slotGeneration == 0) {
    // After 2^32 writes the numbers start again; an old memo could carry
    // one of them, so every memo is forgotten.
    for (SymbolProbeMemo& m : t.probeMemo) m.generation = 0;
    t.slotGeneration = 1;
  }
}

uint64_t NameBit(int32_t name) { return uint64_t{1} << (static_cast<uint32_t>(name) & 63u); }

// Whether the scope's filter lets the name through (see Scope::nameBits).
[[gnu::always_inline]] inline bool ScopeMayHold(const SymbolTable& t, int32_t scope, int32_t name) {
  if (t.keysOutsideScopes || scope <= 0 || static_cast<size_t>(scope) >= t.scopes.size()) return true;
  return (t.scopes[static_cast<size_t>(scope)].nameBits & NameBit(name)) != 0;
}

// Records that the hash holds a key (scope, name). Records only widen, so
// a key that later leaves a slot still counts as held.
void GrowNameKeys(SymbolTable& t, size_t at) {
  t.nameKeys.resize(std::max(at + 1, t.nameKeys.size() * 2 + 64));
  t.outsideNames.resize((t.nameKeys.size() + 63) / 64, 0);
}

inline void NoteKey(SymbolTable& t, int32_t scope, int32_t name) {
  bool outside = true;
  if (scope > 0 && static_cast<size_t>(scope) < t.scopes.size()) {
    Scope& sc = t.scopes[static_cast<size_t>(scope)];
    sc.nameBits |= NameBit(name);
    outside = sc.kind != kScopeProc && sc.kind != kScopeBlock;
  } else if (!t.keysOutsideScopes) {
    t.keysOutsideScopes = true;
    AllLineKeysToHash(t);
  }
  if (name < 0) return;
  const size_t at = static_cast<size_t>(name);
  if (at >= t.nameKeys.size()) GrowNameKeys(t, at);
  NameKeys& k = t.nameKeys[at];
  k.soleScope = k.soleScope == 0 || k.soleScope == scope ? scope : -1;
  k.scopeBits |= 1u << (static_cast<uint32_t>(scope) & 31u);
  if (outside) t.outsideNames[at >> 6] |= uint64_t{1} << (at & 63);
}

// The record of a name; a negative id (never recorded) is never ruled out.
NameKeys KeysOf(const SymbolTable& t, int32_t name) {
  if (name < 0) return NameKeys{-1, ~0u};
  const size_t at = static_cast<size_t>(name);
  return at < t.nameKeys.size() ? t.nameKeys[at] : NameKeys{};
}

// False when the hash never held the key (scope, name) of the name whose
// record is `k`, so that a probe would find the slot empty.
bool KeysAllow(const NameKeys& k, int32_t scope) {
  if (k.soleScope >= 0) return k.soleScope == scope && scope != 0;
  return (k.scopeBits >> (static_cast<uint32_t>(scope) & 31u)) & 1u;
}

// The entry of a scope in keyLineOf, or null (and no line is trusted any
// more) for a scope not made: its keys are not mirrored. NewScope makes
// each scope's entry, so the list is grown here only as a fallback.
int32_t* KeyLineEntry(SymbolTable& t, int32_t scope) {
  if (scope > 0 && static_cast<size_t>(scope) < t.keyLineOf.size()) return &t.keyLineOf[static_cast<size_t>(scope)];
  if (scope <= 0 || static_cast<size_t>(scope) >= t.scopes.size()) {
    if (!t.keysOutsideScopes) {
      t.keysOutsideScopes = true;
      AllLineKeysToHash(t);
    }
    return nullptr;
  }
  t.keyLineOf.resize(t.scopes.size(), 0);
  return &t.keyLineOf[static_cast<size_t>(scope)];
}

// The scope's keys are answered by the hash from now on (until the hash is
// rebuilt, which puts every key back into its own slot).
void KeysToHash(SymbolTable& t, int32_t scope) {
  LineKeysToHash(t, scope);
  if (int32_t* entry = KeyLineEntry(t, scope)) *entry = kKeysInHash;
}

// PutLineKey for a scope's first key, a key held before, a full line and a
// scope without an entry.
[[gnu::noinline]] void PutLineKeySlow(SymbolTable& t, int32_t scope, int32_t name, int32_t id, bool held) {
  int32_t* entry = KeyLineEntry(t, scope);
  if (!entry || *entry == kKeysInHash) return;
  if (*entry == 0) {
    if (held) {
      // A held key of a scope without a line cannot be: trust the hash.
      *entry = kKeysInHash;
      return;
    }
    if (t.keyLines.empty()) t.keyLines.emplace_back();
    *entry = static_cast<int32_t>(t.keyLines.size());
    t.keyLines.emplace_back();
  }
  ScopeKeyLine& l = t.keyLines[static_cast<size_t>(*entry)];
  if (held) {
    for (int32_t k = 0; k < l.count; ++k)
      if (l.names[k] == name) {
        l.symbols[k] = id;
        return;
      }
    LineKeysToHash(t, scope);
    *entry = kKeysInHash;
    return;
  }
  if (l.count == kScopeKeyLineKeys) {
    LineKeysToHash(t, scope);
    *entry = kKeysInHash;
    return;
  }
  l.names[l.count] = name;
  l.symbols[l.count] = id;
  ++l.count;
}

// Mirrors into the scope's line that the key (scope, name), which sits in
// its own slot, now holds `id`; `held` tells whether the key was there
// before.
inline void PutLineKey(SymbolTable& t, int32_t scope, int32_t name, int32_t id, bool held) {
  if (!held && scope > 0 && static_cast<size_t>(scope) < t.keyLineOf.size()) {
    const int32_t line = t.keyLineOf[static_cast<size_t>(scope)];
    if (line == kKeysInHash) return;
    if (line > 0) {
      ScopeKeyLine& l = t.keyLines[static_cast<size_t>(line)];
      if (l.count < kScopeKeyLineKeys) {
        l.names[l.count] = name;
        l.symbols[l.count] = id;
        ++l.count;
        return;
      }
    } else if (line == 0 && !t.keyLines.empty()) {
      // The scope's first key: nearly every scope with keys starts here.
      t.keyLineOf[static_cast<size_t>(scope)] = static_cast<int32_t>(t.keyLines.size());
      ScopeKeyLine& l = t.keyLines.emplace_back();
      l.count = 1;
      l.names[0] = name;
      l.symbols[0] = id;
      return;
    }
  }
  PutLineKeySlow(t, scope, name, id, held);
}

// Puts `id` into slot `i`, which ProbeSlot found for the key (probeScope,
// probeName), with the key the symbol carries now. A symbol that carries
// another key leaves it outside its own slot: both scopes go to the hash.
// The slot is written before the lines are: keys a line alone held that go
// into the hash meanwhile cannot take it.
inline void FillSlot(SymbolTable& t, uint32_t i, int32_t id, int32_t probeScope, int32_t probeName) {
  const Symbol& s = t.symbols[static_cast<size_t>(id)];
  if (s.scope == probeScope && s.name == probeName) {
    const bool held = t.slots[i].symbol != 0;
    t.slots[i] = SymbolSlot{id, s.scope, s.name};
    PutLineKey(t, probeScope, probeName, id, held);
  } else {
    KeysToHash(t, probeScope);
    KeysToHash(t, s.scope);
    // The keys the two lines alone held are in the hash now; one of them
    // may have taken slot i, which the probe found empty.
    const SymbolSlot& at = t.slots[i];
    if (at.symbol != 0 && !(at.scope == probeScope && at.name == probeName)) i = ProbeSlot(t, probeScope, probeName);
    t.slots[i] = SymbolSlot{id, s.scope, s.name};
  }
  NoteKey(t, s.scope, s.name);
  NewSlotGeneration(t);
}

int32_t SlotSymbol(const SymbolTable& t, uint32_t i) { return t.slots[i].symbol; }

bool IsOpen(const Symbol& s) { return s.visibleTo == 0; }

// Some member of the shadow chain starting at `id` is open.
int32_t OpenInShadowChain(const SymbolTable& t, int32_t id) {
  for (int32_t steps = 0; Valid(t, id) && steps < kShadowWalk; ++steps) {
    if (IsOpen(t.symbols[static_cast<size_t>(id)])) return id;
    id = t.symbols[static_cast<size_t>(id)].shadowedPrev;
  }
  return 0;
}

int32_t VisibleInShadowChain(const SymbolTable& t, int32_t id, int32_t node) {
  for (int32_t steps = 0; Valid(t, id) && steps < kShadowWalk; ++steps) {
    if (SymbolVisibleAt(t.symbols[static_cast<size_t>(id)], node)) return id;
    id = t.symbols[static_cast<size_t>(id)].shadowedPrev;
  }
  return 0;
}

void AppendToChain(SymbolTable& t, int32_t head, int32_t added) {
  int32_t cur = head;
  if (static_cast<size_t>(head) < t.chainTail.size() && Valid(t, t.chainTail[static_cast<size_t>(head)]))
    cur = t.chainTail[static_cast<size_t>(head)];
  for (int32_t steps = 0; steps < kChainWalk; ++steps) {
    int32_t next = t.symbols[static_cast<size_t>(cur)].nextSameName;
    if (!Valid(t, next) || next == added) break;
    cur = next;
  }
  if (cur != added) t.symbols[static_cast<size_t>(cur)].nextSameName = added;
  t.symbols[static_cast<size_t>(added)].flags |= kSymChained;
  if (t.chainTail.size() <= static_cast<size_t>(head)) t.chainTail.resize(static_cast<size_t>(head) + 1, 0);
  t.chainTail[static_cast<size_t>(head)] = added;
}

}  // namespace

int32_t NodeFileOf(const SymbolTable& t, int32_t node) {
  if (node <= 0 || static_cast<size_t>(node) >= t.nodeFiles.size()) return 0;
  return t.nodeFiles[static_cast<size_t>(node)];
}

namespace {

int32_t CurrentNode(const SymbolTable& t) { return t.useNode == -1 ? t.contextNode : t.useNode; }

uint64_t PairKey(int32_t a, int32_t b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

void UpdateAliasMaps(SymbolTable& t) {
  size_t rows = std::min(t.aliasSymbols.size(), t.aliasFiles.size());
  for (size_t i = static_cast<size_t>(t.aliasRowsEntered); i < rows; ++i) {
    t.aliasBySymbol.emplace(t.aliasSymbols[i], static_cast<int32_t>(i));
    t.aliasBySymbolFile.emplace(PairKey(t.aliasSymbols[i], t.aliasFiles[i]), static_cast<int32_t>(i));
  }
  t.aliasRowsEntered = static_cast<int32_t>(rows);
}

void LinkUsingEntry(SymbolTable& t, int32_t entry) {
  int32_t scope = t.usingScope[static_cast<size_t>(entry)];
  if (t.usingFirst.size() <= static_cast<size_t>(scope)) {
    t.usingFirst.resize(static_cast<size_t>(scope) + 1, -1);
    t.usingLast.resize(static_cast<size_t>(scope) + 1, -1);
  }
  t.usingNext[static_cast<size_t>(entry)] = -1;
  int32_t last = t.usingLast[static_cast<size_t>(scope)];
  if (last < 0)
    t.usingFirst[static_cast<size_t>(scope)] = entry;
  else
    t.usingNext[static_cast<size_t>(last)] = entry;
  t.usingLast[static_cast<size_t>(scope)] = entry;
}

int32_t ParentOf(const SymbolTable& t, int32_t scope) {
  const Scope* s = ScopeAt(t, scope);
  return s ? s->parent : 0;
}

// Symbol declared after the use node (so a 'using' may bring in a better match).
bool DeclaredAfterUse(const SymbolTable& t, int32_t id) {
  const Symbol& s = t.symbols[static_cast<size_t>(id)];
  return s.declaredAt != 0 && static_cast<uint32_t>(s.declaredAt) > static_cast<uint32_t>(t.useNode);
}

}  // namespace

bool SymbolVisibleAt(const Symbol& s, int32_t node) {
  uint32_t n = static_cast<uint32_t>(node);
  return static_cast<uint32_t>(s.visibleFrom) <= n && n <= static_cast<uint32_t>(s.visibleTo) - 1u;
}

void InitSymbolTable(SymbolTable& t) {
  t = SymbolTable{};
  t.symbols.emplace_back();
  t.scopes.emplace_back();
  Scope global;
  global.kind = kScopeGlobal;
  t.scopes.push_back(global);
  t.keyLineOf.assign(2, 0);
  t.useNode = -1;
  t.slots.assign(kSymbolHashInitialSlots, SymbolSlot{});
  t.mask = kSymbolHashInitialSlots - 1;
  t.probeMemo.assign(kSymbolProbeMemoSlots, SymbolProbeMemo{});
}

void SetSymbolTableUnit(SymbolTable& t, CompilerContext* unit) { t.unit = unit; }

int32_t SymbolCount(const SymbolTable& t) { return t.symbols.empty() ? 0 : static_cast<int32_t>(t.symbols.size() - 1); }
int32_t ScopeCount(const SymbolTable& t) { return t.scopes.empty() ? 0 : static_cast<int32_t>(t.scopes.size() - 1); }

int32_t SymbolListLength(const StableVector<Symbol>& symbols) { return static_cast<int32_t>(symbols.size()); }
const Symbol* SymbolListItem(const StableVector<Symbol>& symbols, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < symbols.size() ? &symbols[static_cast<size_t>(index)] : nullptr;
}

int32_t NewScope(SymbolTable& t, int32_t kind, int32_t parent, int32_t owner) {
  Scope& s = t.scopes.emplace_back();
  s.kind = kind;
  s.parent = parent;
  s.owner = owner;
  t.keyLineOf.push_back(0);
  return static_cast<int32_t>(t.scopes.size() - 1);
}

void RehashSymbols(SymbolTable& t, int32_t slotCount) {
  if (slotCount < 1) return;
  // Probes land on random slots: a large table is laid out on huge pages
  // before it is first written, for fewer page faults and TLB misses.
  std::vector<SymbolSlot> fresh;
  fresh.reserve(static_cast<size_t>(slotCount));
  vx::AdviseHugePages(fresh.data(), fresh.capacity() * sizeof(SymbolSlot));
  fresh.resize(static_cast<size_t>(slotCount));
  t.slots.swap(fresh);
  if (t.probeMemo.size() != kSymbolProbeMemoSlots) t.probeMemo.assign(kSymbolProbeMemoSlots, SymbolProbeMemo{});
  NewSlotGeneration(t);  // the keys that are not put back must not be remembered
  t.mask = static_cast<uint32_t>(slotCount - 1);
  // Every key put back was recorded when it first went into a slot (keys
  // change only through FillSlot), so the name records stay as they are.
  // Each key now sits in its own slot, so every scope's line is made again
  // from the keys put back.
  std::fill(t.keyLineOf.begin(), t.keyLineOf.end(), 0);
  t.keyLines.clear();
  // Every key, those the lines alone held too, goes into the hash below.
  t.lineOnlyKeys = 0;
  for (size_t id = 1; id < t.symbols.size(); ++id) {
    const Symbol& s = t.symbols[id];
    if (s.flags & (kSymChained | kSymShadowed)) continue;
    uint32_t i = ProbeSlot(t, s.scope, s.name);
    if (SlotSymbol(t, i) == 0) {
      t.slots[i] = SymbolSlot{static_cast<int32_t>(id), s.scope, s.name};
      PutLineKey(t, s.scope, s.name, static_cast<int32_t>(id), false);
    }
  }
}

// The hash grows once occupied slots pass 70% (see DeclareSymbol); the
// reserve doubles it until the expected keys stay below that. Room for
// records that never come costs no memory, so records get it generously.
void ReserveSymbols(SymbolTable& t, int32_t records, int32_t keys) {
  if (records > 0) {
    const size_t want = t.symbols.size() + static_cast<size_t>(records);
    t.symbols.reserve(want);
  }
  if (keys <= 0 || t.slots.empty()) return;
  const int64_t occupied = static_cast<int64_t>(t.occupied) + keys;
  int64_t slots = static_cast<int64_t>(t.mask) + 1;
  while (occupied * 10 > (slots - 1) * 7 + 7 && slots < (int64_t{1} << 30)) slots *= 2;
  if (slots > static_cast<int64_t>(t.mask) + 1) RehashSymbols(t, static_cast<int32_t>(slots));
}

namespace {

// Whether the scope's line answers for it and holds no key of the name,
// with room for one more: the key is then new to the scope, and can go
// into the line alone.
bool KeyNewToLine(const SymbolTable& t, int32_t scope, int32_t name) {
  if (t.keysOutsideScopes || scope <= 0 || static_cast<size_t>(scope) >= t.keyLineOf.size() ||
      static_cast<size_t>(scope) >= t.scopes.size())
    return false;
  const int32_t line = t.keyLineOf[static_cast<size_t>(scope)];
  if (line == 0) return true;
  if (line < 0) return false;
  const ScopeKeyLine& l = t.keyLines[static_cast<size_t>(line)];
  if (l.count >= kScopeKeyLineKeys) return false;
  for (int32_t k = 0; k < l.count; ++k)
    if (l.names[k] == name) return false;
  return true;
}

// Marks the key just put last into the scope's line as one the hash does
// not hold; false (nothing marked) where the line did not take it.
bool MarkLineOnly(SymbolTable& t, int32_t scope, int32_t name, int32_t id) {
  const int32_t line = t.keyLineOf[static_cast<size_t>(scope)];
  if (line <= 0) return false;
  ScopeKeyLine& l = t.keyLines[static_cast<size_t>(line)];
  const int32_t k = l.count - 1;
  if (k < 0 || l.names[k] != name || l.symbols[k] != id) return false;
  l.lineOnly |= 1u << k;
  ++t.lineOnlyKeys;
  return true;
}

}  // namespace

DeclareResult DeclareSymbol(SymbolTable& t, int32_t scope, int32_t name, uint8_t kind, int32_t declOffset) {
  DeclareResult r;
  if (scope == 0 || t.slots.empty()) return r;
  // A key new to a scope its line answers for, as nearly every local and
  // parameter is, takes the place the probe below would find empty
  // (Link::Slot), in the line alone.
  const bool lineOnly = KeyNewToLine(t, scope, name);
  if (!lineOnly) LineKeysToHash(t, scope);
  uint32_t slot = lineOnly ? 0 : ProbeSlot(t, scope, name);
  bool newSpaceType = IsTypeSpaceKind(kind);

  enum class Link { Slot, SlotShadow, SlotReplace, Twin, TwinClosed, Chain } link = Link::Slot;
  int32_t target = 0;  // E for shadowing, C otherwise
  int32_t closedTwin = 0;
  bool emptySlot = lineOnly || SlotSymbol(t, slot) == 0;

  if (!emptySlot) {
    int32_t e = SlotSymbol(t, slot);
    const Symbol& es = t.symbols[static_cast<size_t>(e)];
    int32_t c = 0;
    bool decided = false;
    if (t.closedRanges > 0) {
      if (OpenInShadowChain(t, e) == 0) {
        link = Link::SlotShadow;
        target = e;
        decided = true;
      } else if (Valid(t, es.twin) && OpenInShadowChain(t, es.twin) == 0) {
        closedTwin = es.twin;
        c = e;
      }
    }
    if (!decided) {
      if (c == 0) {
        c = e;
        if (Valid(t, es.twin) && IsTypeSpaceKind(es.kind) != newSpaceType &&
            IsTypeSpaceKind(t.symbols[static_cast<size_t>(es.twin)].kind) == newSpaceType)
          c = es.twin;
      }
      const Symbol& cs = t.symbols[static_cast<size_t>(c)];
      target = c;
      if (cs.kind == kDeclEnumConst && kind != kDeclEnumConst) {
        link = Link::SlotReplace;
      } else if (IsTypeSpaceKind(cs.kind) != newSpaceType) {
        if (cs.twin == 0 || closedTwin != 0) {
          link = closedTwin != 0 ? Link::TwinClosed : Link::Twin;
        } else {
          r.duplicate = true;
          r.symbol = c;
          return r;
        }
      } else if (cs.kind == kDeclProc && kind == kDeclProc) {
        link = Link::Chain;
      } else {
        r.duplicate = true;
        r.symbol = c;
        return r;
      }
    }
  }

  Symbol& ns = t.symbols.emplace_back();
  ns.kind = kind;
  ns.name = name;
  ns.scope = scope;
  ns.declOffset = declOffset;
  int32_t id = static_cast<int32_t>(t.symbols.size() - 1);

  switch (link) {
    case Link::Slot:
      // FillSlot for the common case, written out: the slot is empty and
      // the new symbol carries the probed key. A key new to its line stays
      // in the line alone; else the slot is written before the line is, as
      // in FillSlot.
      if (lineOnly) {
        PutLineKey(t, scope, name, id, false);
        if (!MarkLineOnly(t, scope, name, id)) t.slots[ProbeSlot(t, scope, name)] = SymbolSlot{id, scope, name};
      } else {
        t.slots[slot] = SymbolSlot{id, scope, name};
        PutLineKey(t, scope, name, id, false);
      }
      NoteKey(t, scope, name);
      NewSlotGeneration(t);
      ++t.occupied;
      break;
    case Link::SlotShadow: {
      Symbol& es = t.symbols[static_cast<size_t>(target)];
      es.flags |= kSymShadowed;
      ns.shadowedPrev = target;
      int32_t from = es.visibleTo;
      if (Valid(t, es.twin)) {
        int32_t tw = t.symbols[static_cast<size_t>(es.twin)].visibleTo;
        if (static_cast<uint32_t>(tw) > static_cast<uint32_t>(from)) from = tw;
      }
      ns.visibleFrom = from;
      FillSlot(t, slot, id, scope, name);
      break;
    }
    case Link::SlotReplace:
      t.symbols[static_cast<size_t>(target)].flags |= kSymShadowed;
      FillSlot(t, slot, id, scope, name);
      break;
    case Link::Twin:
      ns.twin = target;
      t.symbols[static_cast<size_t>(target)].twin = id;
      AppendToChain(t, target, id);
      break;
    case Link::TwinClosed: {
      ns.twin = target;
      t.symbols[static_cast<size_t>(target)].twin = id;
      ns.flags |= kSymChained;
      ns.shadowedPrev = closedTwin;
      ns.visibleFrom = t.symbols[static_cast<size_t>(closedTwin)].visibleTo;
      break;
    }
    case Link::Chain:
      AppendToChain(t, target, id);
      break;
  }

  Scope& sc = t.scopes[static_cast<size_t>(scope)];
  if (sc.last != 0)
    t.symbols[static_cast<size_t>(sc.last)].nextInScope = id;
  else
    sc.first = id;
  sc.last = id;
  ++sc.count;

  if (static_cast<int64_t>(t.occupied) * 10 > static_cast<int64_t>(t.mask) * 7 + 7)
    RehashSymbols(t, static_cast<int32_t>((t.mask + 1) * 2));
  r.symbol = id;
  return r;
}

namespace {

// The bodies of LookupInScope and LookupInScopeAs, written out in the scope
// walks below: a walk makes a lookup at nearly every step, and a call each
// would cost about as much as the lookup's own work when the memo answers.
[[gnu::always_inline]] inline int32_t FindInScope(SymbolTable& t, int32_t scope, int32_t name) {
  if (scope == 0 || t.slots.empty() || !ScopeMayHold(t, scope, name)) return 0;
  int32_t s = ProbedSymbol(t, scope, name);
  if (s == 0) return 0;
  if (!t.aliasSymbols.empty() && IsHiddenImport(t, s)) return 0;
  if (t.closedRanges == 0 && t.declNodesSet == 0) return s;
  return VisibleInShadowChain(t, s, t.useNode);
}

[[gnu::always_inline]] inline int32_t FindInScopeAs(SymbolTable& t, int32_t scope, int32_t name, bool wantType) {
  int32_t s = FindInScope(t, scope, name);
  if (s == 0) return 0;
  if (IsTypeSpaceKind(t.symbols[static_cast<size_t>(s)].kind) == wantType) return s;
  int32_t tw = t.symbols[static_cast<size_t>(s)].twin;
  if (!Valid(t, tw)) return s;
  if (t.closedRanges != 0 || t.declNodesSet != 0) {
    int32_t v = VisibleInShadowChain(t, tw, t.useNode);
    return v != 0 ? v : s;
  }
  return tw;
}

}  // namespace

int32_t LookupInScope(SymbolTable& t, int32_t scope, int32_t name) { return FindInScope(t, scope, name); }

bool ScopeHasKey(SymbolTable& t, int32_t scope, int32_t name) {
  if (scope == 0 || t.slots.empty() || !ScopeMayHold(t, scope, name)) return false;
  // A scope full of names (the global one) passes its filter nearly always,
  // and a declaration empties the memo of probes: a name new to the scope,
  // as nearly every procedure's is when it is declared, is told by its own
  // record of scopes instead of a probe of the hash.
  if (!KeysAllow(KeysOf(t, name), scope)) return false;
  return ProbedSymbol(t, scope, name) != 0;
}

int32_t LookupInScopeAs(SymbolTable& t, int32_t scope, int32_t name, bool wantType) {
  return FindInScopeAs(t, scope, name, wantType);
}

bool IsHiddenImport(SymbolTable& t, int32_t symbol) {
  int32_t node = CurrentNode(t);
  int32_t file = NodeFileOf(t, node);
  if (file == 0) return false;
  UpdateAliasMaps(t);
  if (t.aliasBySymbol.find(symbol) == t.aliasBySymbol.end()) return false;
  return t.aliasBySymbolFile.find(PairKey(symbol, file)) == t.aliasBySymbolFile.end();
}

int32_t NoteImportedUse(SymbolTable& t, int32_t symbol) {
  if (symbol == 0) return 0;
  if (t.allowNonPublic) return symbol;
  const Symbol* s = SymbolAt(t, symbol);
  if (s && (s->flags & kSymImported) && !(s->flags & kSymModulePublic) && s->kind != kDeclNamespace) {
    t.importedUses.push_back(symbol);
    return 0;
  }
  return symbol;
}

int32_t ImportedModuleIndex(SymbolTable& t, int32_t symbol) {
  for (size_t i = static_cast<size_t>(t.importedModulesEntered); i < t.importedModules.size(); ++i)
    t.importedModuleIndex.emplace(t.importedModules[i], static_cast<int32_t>(i));
  t.importedModulesEntered = static_cast<int32_t>(t.importedModules.size());
  auto it = t.importedModuleIndex.find(symbol);
  return it == t.importedModuleIndex.end() ? -1 : it->second;
}

bool IsImportedModuleSymbol(SymbolTable& t, int32_t symbol) { return symbol != 0 && ImportedModuleIndex(t, symbol) >= 0; }

bool InsideModuleOf(SymbolTable& t, int32_t ns, int32_t scope) {
  constexpr int kScopeSteps = 64;
  int32_t module = 0;
  const Symbol* n = SymbolAt(t, ns);
  for (int32_t sc = n ? n->scope : 0, steps = 0; sc != 0 && module == 0 && steps < kScopeSteps; ++steps) {
    const Scope* x = ScopeAt(t, sc);
    if (!x) break;
    if (x->owner != 0 && IsImportedModuleSymbol(t, x->owner)) module = x->owner;
    sc = x->parent;
  }
  const Symbol* m = SymbolAt(t, module);
  if (!m || m->memberScope == 0) return false;
  for (int32_t sc = scope, steps = 0; sc != 0 && steps < kScopeSteps; ++steps) {
    if (sc == m->memberScope) return true;
    const Scope* x = ScopeAt(t, sc);
    if (!x) break;
    sc = x->parent;
  }
  return false;
}

std::string ModuleProvidingName(SymbolTable& t, int32_t name) {
  for (int32_t use : t.importedUses) {
    const Symbol* s = SymbolAt(t, use);
    if (!s || s->name != name) continue;
    int32_t scope = s->scope;
    for (int32_t steps = 0; scope != 0 && steps < kLongScopeWalk; ++steps) {
      const Scope* sc = ScopeAt(t, scope);
      if (!sc) break;
      int32_t index = sc->owner != 0 ? ImportedModuleIndex(t, sc->owner) : -1;
      if (index >= 0) {
        std::string text = static_cast<size_t>(index) < t.importedModuleNames.size()
                               ? t.importedModuleNames[static_cast<size_t>(index)]
                               : std::string();
        for (char& ch : text)
          if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        return text;
      }
      scope = sc->parent;
    }
  }
  return "";
}

std::string ModuleKeepingPrivate(const SymbolTable& t, int32_t scope, int32_t name) {
  for (const auto& [privateName, ns] : t.importedPrivateNames) {
    const Symbol* s = privateName == name ? SymbolAt(t, ns) : nullptr;
    if (!s || s->memberScope != scope) continue;
    for (size_t i = 0; i < t.importedModules.size() && i < t.importedModuleNames.size(); ++i) {
      if (t.importedModules[i] != ns) continue;
      std::string text = t.importedModuleNames[i];
      for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return text;
    }
  }
  return "";
}

std::string ModuleKeepingPrivateViaUsing(const SymbolTable& t, int32_t node, int32_t name) {
  if (t.importedPrivateNames.empty()) return "";
  for (size_t e = 0; e < t.usingTarget.size() && e < t.usingFile.size(); ++e) {
    if (!UsingFileMatches(t, t.usingFile[e], node)) continue;
    std::string module = ModuleKeepingPrivate(t, t.usingTarget[e], name);
    if (!module.empty()) return module;
  }
  return "";
}

int32_t LookupViaUsing(SymbolTable& t, int32_t scope, int32_t name, int32_t depth) {
  if (scope == 0) return 0;
  int32_t s = LookupInScope(t, scope, name);
  if (s != 0) return NoteImportedUse(t, s);
  if (depth > kUsingDepth) return 0;
  for (int32_t e = UsingHead(t, scope); e >= 0; e = t.usingNext[static_cast<size_t>(e)]) {
    if (!UsingEntryApplies(t, e)) continue;
    int32_t r = LookupViaUsing(t, t.usingTarget[static_cast<size_t>(e)], name, depth + 1);
    if (r != 0) return r;
  }
  return 0;
}

int32_t LookupViaUsingAs(SymbolTable& t, int32_t scope, int32_t name, bool wantType, int32_t depth) {
  if (scope == 0) return 0;
  int32_t s = LookupInScopeAs(t, scope, name, wantType);
  if (s != 0 && IsTypeSpaceKind(t.symbols[static_cast<size_t>(s)].kind) == wantType) return NoteImportedUse(t, s);
  if (depth > kUsingDepth) return 0;
  for (int32_t e = UsingHead(t, scope); e >= 0; e = t.usingNext[static_cast<size_t>(e)]) {
    if (!UsingEntryApplies(t, e)) continue;
    int32_t r = LookupViaUsingAs(t, t.usingTarget[static_cast<size_t>(e)], name, wantType, depth + 1);
    if (r != 0) return r;
  }
  return 0;
}

int32_t LookupUsingChain(SymbolTable& t, int32_t scope, int32_t name) {
  for (int32_t steps = 0; scope != 0 && steps < kScopeWalk; ++steps) {
    for (int32_t e = UsingHead(t, scope); e >= 0; e = t.usingNext[static_cast<size_t>(e)]) {
      if (!UsingEntryApplies(t, e)) continue;
      int32_t r = LookupViaUsing(t, t.usingTarget[static_cast<size_t>(e)], name, 0);
      if (r != 0) return r;
    }
    scope = ParentOf(t, scope);
  }
  return 0;
}

int32_t LookupName(SymbolTable& t, int32_t scope, int32_t name) {
  int32_t fallback = 0;
  int32_t s = scope;
  const NameKeys keys = KeysOf(t, name);
  if (keys.soleScope == 0 && t.usingScope.empty()) return 0;
  for (int32_t steps = 0; s != 0 && steps < kScopeWalk; ++steps) {
    int32_t hit = KeysAllow(keys, s) ? FindInScope(t, s, name) : 0;
    if (hit != 0) {
      if (t.usingScope.empty() || t.useNode == -1 || t.moduleFileCount > 0) return hit;
      if (!DeclaredAfterUse(t, hit)) return hit;
      fallback = hit;
      break;
    }
    s = ParentOf(t, s);
  }
  if (t.usingScope.empty()) return fallback;
  s = scope;
  for (int32_t steps = 0; s != 0 && steps < kScopeWalk; ++steps) {
    for (int32_t e = UsingHead(t, s); e >= 0; e = t.usingNext[static_cast<size_t>(e)]) {
      if (!UsingEntryApplies(t, e)) continue;
      int32_t r = NoteImportedUse(t, LookupInScope(t, t.usingTarget[static_cast<size_t>(e)], name));
      if (r != 0) return r;
    }
    s = ParentOf(t, s);
  }
  return fallback;
}

int32_t LookupNameAs(SymbolTable& t, int32_t scope, int32_t name, bool wantType) {
  int32_t fallback = 0;
  int32_t s = scope;
  const NameKeys keys = KeysOf(t, name);
  if (keys.soleScope == 0 && t.usingScope.empty()) return 0;
  for (int32_t steps = 0; s != 0 && steps < kLongScopeWalk; ++steps) {
    int32_t hit = KeysAllow(keys, s) ? FindInScopeAs(t, s, name, wantType) : 0;
    if (hit != 0 && IsTypeSpaceKind(t.symbols[static_cast<size_t>(hit)].kind) == wantType) {
      if (t.usingScope.empty() || t.useNode == -1 || t.moduleFileCount > 0) return hit;
      if (!DeclaredAfterUse(t, hit)) return hit;
      fallback = hit;
      break;
    }
    s = ParentOf(t, s);
  }
  if (!t.usingScope.empty()) {
    s = scope;
    for (int32_t steps = 0; s != 0 && steps < kLongScopeWalk; ++steps) {
      for (int32_t e = UsingHead(t, s); e >= 0; e = t.usingNext[static_cast<size_t>(e)]) {
        if (!UsingEntryApplies(t, e)) continue;
        int32_t r = LookupViaUsingAs(t, t.usingTarget[static_cast<size_t>(e)], name, wantType, 0);
        if (r != 0) return r;
      }
      s = ParentOf(t, s);
    }
  }
  if (fallback != 0) return fallback;
  return LookupName(t, scope, name);
}

std::string UsingKey(int32_t scope, int32_t target, int32_t file) {
  return std::to_string(static_cast<uint32_t>(scope)) + ":" + std::to_string(static_cast<uint32_t>(target)) + ":" +
         std::to_string(static_cast<uint32_t>(file));
}

int32_t UsingTargetModule(SymbolTable& t, int32_t node, int32_t scope) {
  if (node == 0 || scope == 0 || node < 0 || static_cast<size_t>(node) >= t.nodeFiles.size()) return 0;
  for (int32_t steps = 0; scope != 0 && steps < kLongScopeWalk; ++steps) {
    const Scope* sc = ScopeAt(t, scope);
    if (!sc) break;
    if (sc->owner != 0 && IsImportedModuleSymbol(t, sc->owner)) return NodeFileOf(t, node);
    scope = sc->parent;
  }
  return 0;
}

void AddUsing(SymbolTable& t, int32_t scope, int32_t target, int32_t node) {
  if (scope == 0 || target == 0) return;
  int32_t tag = UsingTargetModule(t, node, target);
  std::string key = UsingKey(scope, target, tag);
  if (t.usingKeys.count(key)) return;
  int32_t entry = static_cast<int32_t>(t.usingScope.size());
  t.usingKeys.emplace(std::move(key), entry);
  t.usingScope.push_back(scope);
  t.usingTarget.push_back(target);
  t.usingFile.push_back(tag);
  t.usingNext.push_back(-1);
  LinkUsingEntry(t, entry);
}

int32_t UsingHead(const SymbolTable& t, int32_t scope) {
  if (scope < 0 || static_cast<size_t>(scope) >= t.usingFirst.size()) return -1;
  return t.usingFirst[static_cast<size_t>(scope)];
}

bool UsingFileMatches(const SymbolTable& t, int32_t file, int32_t node) {
  if (file == 0 || node == 0) return true;
  if (node < 0 || static_cast<size_t>(node) >= t.nodeFiles.size()) return true;
  int32_t f = t.nodeFiles[static_cast<size_t>(node)];
  return f == 0 || f == file;
}

bool UsingEntryApplies(const SymbolTable& t, int32_t entry) {
  if (entry < 0 || static_cast<size_t>(entry) >= t.usingFile.size()) return false;
  return UsingFileMatches(t, t.usingFile[static_cast<size_t>(entry)], CurrentNode(t));
}

int32_t UsingEntryCount(const SymbolTable& t) { return static_cast<int32_t>(t.usingScope.size()); }

void TrimUsings(SymbolTable& t, int32_t from, int32_t to) {
  int32_t n = UsingEntryCount(t);
  from = std::max(from, 0);
  to = std::min(to, n);
  if (from >= to) return;
  auto cut = [&](std::vector<int32_t>& v) { v.erase(v.begin() + from, v.begin() + to); };
  cut(t.usingScope);
  cut(t.usingTarget);
  cut(t.usingFile);
  cut(t.usingNext);
  t.usingFirst.clear();
  t.usingLast.clear();
  t.usingKeys.clear();
  for (int32_t e = 0; e < UsingEntryCount(t); ++e) {
    size_t i = static_cast<size_t>(e);
    t.usingKeys.emplace(UsingKey(t.usingScope[i], t.usingTarget[i], t.usingFile[i]), e);
    LinkUsingEntry(t, e);
  }
}

void SetSymbolDeclNode(SymbolTable& t, int32_t symbol, int32_t node) {
  Symbol* s = SymbolAt(t, symbol);
  if (!s || node == 0 || s->visibleFrom != 0) return;
  s->visibleFrom = node;
  ++t.declNodesSet;
}

void EndSymbolRange(SymbolTable& t, int32_t scope, int32_t name, int32_t node) {
  if (name == 0) return;
  int32_t saved = t.useNode;
  t.useNode = -1;
  int32_t hit = 0, hitScope = 0;
  for (int32_t s = scope, steps = 0; s != 0 && steps < kScopeWalk; ++steps) {
    hit = LookupInScope(t, s, name);
    if (hit != 0) {
      hitScope = s;
      break;
    }
    s = ParentOf(t, s);
  }
  if (hit == 0) {
    t.useNode = saved;
    return;
  }
  int32_t u = OpenInShadowChain(t, t.symbols[static_cast<size_t>(hit)].twin);
  t.useNode = saved;
  ++t.closedRanges;
  if (u != 0 && u > hit) {
    t.symbols[static_cast<size_t>(u)].visibleTo = node;
    return;
  }
  Symbol& sh = t.symbols[static_cast<size_t>(hit)];
  sh.visibleTo = node;
  bool space = IsTypeSpaceKind(sh.kind);
  int32_t r = 0;
  int32_t cur = sh.nextSameName;
  for (int32_t steps = 0; Valid(t, cur) && steps < kShadowWalk; ++steps) {
    const Symbol& c = t.symbols[static_cast<size_t>(cur)];
    if (IsTypeSpaceKind(c.kind) == space && IsOpen(c)) {
      r = cur;
      break;
    }
    cur = c.nextSameName;
  }
  if (r == 0) r = u;
  if (r == 0) return;
  Symbol& rs = t.symbols[static_cast<size_t>(r)];
  rs.flags &= ~kSymChained;
  rs.shadowedPrev = hit;
  rs.visibleFrom = node;
  if (r != u) {
    rs.twin = u;
    if (u != 0) t.symbols[static_cast<size_t>(u)].twin = r;
  }
  t.symbols[static_cast<size_t>(hit)].flags |= kSymShadowed;
  LineKeysToHash(t, hitScope);
  uint32_t slot = ProbeSlot(t, hitScope, name);
  if (SlotSymbol(t, slot) == 0) ++t.occupied;
  FillSlot(t, slot, r, hitScope, name);
}

void RedirectSymbol(SymbolTable& t, int32_t scope, int32_t name, int32_t symbol) {
  if (!Valid(t, symbol)) return;
  int32_t d = LookupInScope(t, scope, name);
  if (d == 0 || d == symbol) return;
  int32_t cur = d;
  for (int32_t steps = 0; steps < kChainWalk; ++steps) {
    int32_t next = t.symbols[static_cast<size_t>(cur)].nextSameName;
    if (next == symbol) return;
    if (!Valid(t, next)) break;
    cur = next;
  }
  t.symbols[static_cast<size_t>(cur)].nextSameName = symbol;
  t.symbols[static_cast<size_t>(symbol)].flags |= kSymChained;
}

void TruncateSymbolChain(SymbolTable& t, int32_t symbol) {
  if (!Valid(t, symbol)) return;
  t.symbols[static_cast<size_t>(symbol)].nextSameName = 0;
  t.chainTail.clear();
}

int32_t CopySymbolInto(SymbolTable& t, int32_t target, int32_t symbol) {
  if (!Valid(t, symbol)) return 0;
  int32_t saved = t.useNode;
  t.useNode = -1;
  Symbol src = t.symbols[static_cast<size_t>(symbol)];
  DeclareResult d = DeclareSymbol(t, target, src.name, kDeclProc, src.declOffset);
  t.useNode = saved;
  if (d.duplicate || d.symbol == 0 || d.symbol == symbol) return 0;
  // The copy keeps the source's scope; a slot that holds it follows.
  LineKeysToHash(t, target);
  const uint32_t slot = ProbeSlot(t, target, src.name);
  Symbol& c = t.symbols[static_cast<size_t>(d.symbol)];
  c.kind = src.kind;
  c.name = src.name;
  c.scope = src.scope;
  c.type = src.type;
  c.declOffset = src.declOffset;
  c.memberScope = src.memberScope;
  c.payload = src.payload;
  c.attrs = src.attrs;
  c.visibleTo = src.visibleTo;
  c.declaredAt = src.declaredAt;
  c.flags = src.flags | (c.flags & kSymChained);
  if (SlotSymbol(t, slot) == d.symbol) FillSlot(t, slot, d.symbol, target, src.name);
  t.joinedSources.push_back(symbol);
  t.joinedCopies.push_back(d.symbol);
  return d.symbol;
}

namespace {

int32_t DeclareNamedUdt(SymbolTable& t, TypeTable& types, StringInterner& interner, const std::string& text,
                        int32_t declOffset, int32_t& memberScope) {
  int32_t id = InternName(interner, text);
  int32_t lower = InternedLowerId(interner, id);
  int32_t found = LookupNameAs(t, 1, lower, true);
  memberScope = 0;
  if (found != 0 && t.symbols[static_cast<size_t>(found)].kind == kDeclType)
    return -t.symbols[static_cast<size_t>(found)].type - 1;  // already declared
  DeclareResult d = DeclareSymbol(t, 1, lower, kDeclType, declOffset);
  if (d.duplicate || d.symbol == 0) return 0;
  memberScope = NewScope(t, kScopeType, 1, d.symbol);
  int32_t ty = InternType(types, kTkUdt, lower, 1, 0);
  Symbol& s = t.symbols[static_cast<size_t>(d.symbol)];
  s.memberScope = memberScope;
  s.type = ty;
  return ty;
}

void DeclareField(SymbolTable& t, StringInterner& interner, int32_t scope, std::string_view name, int32_t type,
                  int32_t declOffset) {
  int32_t lower = InternedLowerId(interner, InternName(interner, name));
  DeclareResult d = DeclareSymbol(t, scope, lower, kDeclField, declOffset);
  if (!d.duplicate && d.symbol != 0) t.symbols[static_cast<size_t>(d.symbol)].type = type;
}

}  // namespace

int32_t TupleTypeSymbol(SymbolTable& t, TypeTable& types, StringInterner& interner,
                        const std::vector<int32_t>& elements, int32_t declOffset) {
  if (elements.empty()) return 0;
  std::string text = "$tup";
  for (int32_t e : elements) {
    if (e == 0) return 0;
    text += ":" + std::to_string(e);
  }
  int32_t members = 0;
  int32_t ty = DeclareNamedUdt(t, types, interner, text, declOffset, members);
  if (ty < 0) return -ty - 1;
  if (ty == 0) return 0;
  for (size_t i = 0; i < elements.size(); ++i)
    DeclareField(t, interner, members, "_" + std::to_string(i + 1), elements[i], declOffset);
  return ty;
}

int32_t SpanTypeSymbol(SymbolTable& t, TypeTable& types, StringInterner& interner, int32_t element,
                       int32_t declOffset) {
  if (element == 0) return 0;
  int32_t members = 0;
  int32_t ty = DeclareNamedUdt(t, types, interner, "__vxa_span<" + std::to_string(element) + ">", declOffset, members);
  if (ty < 0) return -ty - 1;
  if (ty == 0) return 0;
  DeclareField(t, interner, members, "__data", PointerTo(types, element), declOffset);
  DeclareField(t, interner, members, "__len", BuiltinTypeId(kTyInteger), declOffset);
  DeclareField(t, interner, members, "__anchor", PointerTo(types, BuiltinTypeId(kTyAny)), declOffset);
  return ty;
}

const char* DeclKindName(int32_t kind) {
  static constexpr const char* kNames[] = {"?",    "var",  "param",     "const",   "field",     "proc",
                                           "type", "enum", "enumconst", "typedef", "namespace", "label"};
  return kind >= 0 && kind <= 11 ? kNames[kind] : "?";
}

const char* ScopeKindName(int32_t kind) {
  switch (kind) {
    case kScopeGlobal: return "global";
    case kScopeModule: return "module";
    case kScopeNamespace: return "namespace";
    case kScopeType: return "type";
    case kScopeProc: return "proc";
    default: return "block";
  }
}

int32_t UdtSymbol(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type) {
  int32_t u = TypeUnqualified(types, type);
  uint8_t kind = TypeKindOf(types, u);
  if (kind != kTkUdt && kind != kTkForward) return 0;
  int32_t name = TypeNameOf(types, u);
  if (name == 0) return 0;
  int32_t lower = InternedLowerId(interner, name);
  int32_t scope = TypeScopeOf(types, u);
  return LookupNameAs(symbols, scope != 0 ? scope : 1, lower, true);
}

}  // namespace vexa
