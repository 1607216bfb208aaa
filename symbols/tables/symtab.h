// The symbol table of one compile unit: every named entity as a Symbol in a
// Scope, looked up by (scope, lower-case name id) through one open-addressing
// hash. A spelling has a type-name space (types, typedefs) and a value space
// (everything else); the two symbols of one spelling are twins. Procedures of
// one name form a same-name chain. Visibility can be limited to a range of
// syntax-tree nodes, and 'using' entries widen lookups to other scopes.
//
// A table belongs to one unit and one thread: lookups write lazy maps, so a
// table is never shared. Every walk along a chain is bounded, so a malformed
// chain ends a walk instead of looping.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/base/stable_vector.h"

namespace vexa {

struct CompilerContext;
struct StringInterner;
struct TypeTable;

enum DeclKind : uint8_t {
  kDeclNone = 0, kDeclVar = 1, kDeclParam = 2, kDeclConst = 3, kDeclField = 4, kDeclProc = 5,
  kDeclType = 6, kDeclEnum = 7, kDeclEnumConst = 8, kDeclTypedef = 9, kDeclNamespace = 10,
  kDeclLabel = 11,
};

enum ScopeKind : int32_t {
  kScopeGlobal = 0, kScopeModule = 1, kScopeNamespace = 2, kScopeType = 3, kScopeProc = 4,
  kScopeBlock = 5,
};

// Symbol flag bits the table itself and the resolution passes interpret.
inline constexpr uint32_t kSymShared = 0x01;
inline constexpr uint32_t kSymStatic = 0x02;
inline constexpr uint32_t kSymConstant = 0x04;
inline constexpr uint32_t kSymExtern = 0x08;
inline constexpr uint32_t kSymChained = 0x40;
inline constexpr uint32_t kSymFieldInUnion = 0x100;
inline constexpr uint32_t kSymPredeclared = 0x200;    // TRUE and FALSE: the payload is the value
inline constexpr uint32_t kSymFunctionName = 0x400;   // the predeclared __function__
inline constexpr uint32_t kSymByref = 0x800;
inline constexpr uint32_t kSymBitField = 0x4000;
inline constexpr uint32_t kSymCommon = 0x8000;
inline constexpr uint32_t kSymRedim = 0x10000;
inline constexpr uint32_t kSymPrivateMember = 0x20000;
inline constexpr uint32_t kSymProtectedMember = 0x40000;
inline constexpr uint32_t kSymGenericInstance = 0x80000;
inline constexpr uint32_t kSymShadowed = 0x100000;
inline constexpr uint32_t kSymQualifiedDefinition = 0x400000;  // defined by a qualified name after EXTERN
inline constexpr uint32_t kSymModuleOwn = 0x800000;
inline constexpr uint32_t kSymModulePublic = 0x1000000;
inline constexpr uint32_t kSymModulePrivate = 0x2000000;
inline constexpr uint32_t kSymImported = 0x4000000;
// Set on a type symbol declared as a UNION.
inline constexpr uint32_t kSymUnion = 0x2000;

struct Scope {
  int32_t kind = 0;
  int32_t parent = 0;
  int32_t owner = 0;
  int32_t first = 0;
  int32_t last = 0;
  int32_t count = 0;
  // Bit (name id mod 64) is set for every name a slot key of this scope
  // has: a lookup of a name whose bit is clear needs no probe of the hash.
  // Read beside `parent` as lookups walk out, so it costs no extra miss.
  uint64_t nameBits = 0;
};

// Attributes written by declaration collection and read by layout and lowering.
struct DeclAttributes {
  uint8_t anonDepth = 0;     // nesting depth inside anonymous blocks (0: directly in the body)
  uint8_t anonOpens = 0;     // anonymous blocks that open at this member
  uint16_t unionMask = 0;    // bit k: the block at depth k+1 around the member is a UNION
  int32_t linkName = 0;      // interned
  uint8_t callConv = 0;      // 0 unset, 1 cdecl, 2 stdcall, 3 pascal
  uint8_t packing = 0;
  uint8_t packingDepth = 0;
};

struct Symbol {
  uint8_t kind = 0;
  uint32_t flags = 0;
  int32_t name = 0;
  int32_t scope = 0;
  int32_t type = 0;
  int32_t declOffset = 0;
  int32_t nextSameName = 0;
  int32_t twin = 0;
  int32_t nextInScope = 0;
  int32_t memberScope = 0;
  int64_t payload = 0;  // declaration node, enum constant value or bit-field width
  DeclAttributes attrs{};
  int32_t visibleFrom = 0;
  int32_t visibleTo = 0;  // 0: open
  int32_t shadowedPrev = 0;
  int32_t declaredAt = 0;
};

// One slot of the symbol hash; symbol 0 marks an empty slot.
struct SymbolSlot {
  int32_t symbol = 0;
  int32_t scope = 0;
  int32_t name = 0;
};

// Which scopes a name has keys in, for every key the hash ever held: the
// one scope (0: none yet, -1: more than one) and a mask of the scope ids
// modulo 32. A walk up the scope chain skips the probe of every scope the
// record rules out, which for a name declared once (a procedure, a global,
// a type) is every scope of the walk but the last.
struct NameKeys {
  int32_t soleScope = 0;
  uint32_t scopeBits = 0;
};

// A recent probe of the hash: what slot key (scope, name) held while the
// hash was at `generation`.
struct SymbolProbeMemo {
  int32_t scope = 0;
  int32_t name = 0;
  uint32_t generation = 0;  // 0: empty
  int32_t symbol = 0;
};
inline constexpr uint32_t kSymbolProbeMemoSlots = 4096;

// The keys of one scope with few of them (a procedure's parameters and
// locals), kept in one cache line: the lookups of a procedure's names read
// that one line instead of a random slot of the large hash each. Kept for a
// scope only while every key the hash holds for it sits in its own slot.
// A key new to its scope's line goes into the line alone (bit k of
// `lineOnly` for key k): the probe of the large hash for its slot is a
// cache miss, and nothing but the line is asked about the scope while the
// line answers for it. The keys go into the hash before anything reads the
// hash for that scope.
inline constexpr int32_t kScopeKeyLineKeys = 7;
struct alignas(64) ScopeKeyLine {
  int32_t count = 0;
  int32_t names[kScopeKeyLineKeys] = {};
  int32_t symbols[kScopeKeyLineKeys] = {};
  uint32_t lineOnly = 0;
};
static_assert(sizeof(ScopeKeyLine) == 64);

struct SymbolTable {
  // Module identity of the unit.
  int32_t moduleFileCount = 0;
  std::vector<int32_t> moduleFiles;
  std::vector<std::string> moduleNameParts;
  std::string moduleName;  // as the unit names it, for messages
  // A program unit's own source file (0 in a module unit, which keeps its
  // files above): what it declares there no other unit reads.
  int32_t unitFile = 0;
  // The unit's program links libraries of its own (#inclib, -l): a
  // procedure declared without a body may be one of theirs.
  bool linksLibraries = false;
  // Imported-module namespaces and their upper-cased names, in import order.
  std::vector<int32_t> importedModules;
  std::vector<std::string> importedModuleNames;
  // Names the imported modules keep private (lower-cased name id, the
  // module's namespace), as their interfaces list them.
  std::vector<std::pair<int32_t, int32_t>> importedPrivateNames;
  // Import aliases, one row per bound #import.
  std::vector<std::string> aliasPaths;
  std::vector<std::string> aliasNames;
  std::vector<int32_t> aliasOffsets;
  // Interface file ranges (start, end), sorted by start.
  std::vector<std::pair<int32_t, int32_t>> interfaceRanges;
  // Alias symbol and the 1-based unit file that bound it, per row.
  std::vector<int32_t> aliasSymbols;
  std::vector<int32_t> aliasFiles;
  // The 1-based unit file of every node; empty unless an alias exists.
  std::vector<int32_t> nodeFiles;
  std::unordered_map<int32_t, int32_t> aliasBySymbol;
  std::unordered_map<uint64_t, int32_t> aliasBySymbolFile;
  int32_t aliasRowsEntered = 0;
  std::unordered_map<int32_t, int32_t> importedModuleIndex;
  int32_t importedModulesEntered = 0;
  int32_t contextNode = 0;
  std::vector<int32_t> importedUses;
  bool allowNonPublic = false;
  // Records never move (see stable_vector.h): the passes keep Symbol* and
  // Scope* across calls that declare more.
  StableVector<Symbol> symbols;
  StableVector<Scope> scopes;
  // The hash: each slot keeps the key (scope, name) of the symbol it holds,
  // so a probe compares keys without reading the symbol records.
  std::vector<SymbolSlot> slots;
  uint32_t mask = 0;
  int32_t occupied = 0;
  // By lower-case name id; a name beyond the list has no key.
  std::vector<NameKeys> nameKeys;
  // One bit per name of nameKeys, set once a key of the name was in a scope
  // that is neither a procedure's nor a block's, or in a scope not made
  // yet. Scope kinds never change, so a new local's clash test can tell
  // from the bit alone that no outer scope has its name. Apart from
  // nameKeys, which every lookup reads, to keep those records small.
  std::vector<uint64_t> outsideNames;
  // A key was written for a scope not made yet: Scope::nameBits cannot be
  // trusted then.
  bool keysOutsideScopes = false;
  // The passes look the same few names up again and again within one
  // procedure, and each probe of the large hash is a cache miss; a small
  // table of recent probes answers the repeats. Any write of a slot starts
  // a new generation, which empties it at once.
  std::vector<SymbolProbeMemo> probeMemo;
  uint32_t slotGeneration = 1;
  // By scope id, where that scope's keys are answered from: 0 the scope has
  // no key, > 0 its line in `keyLines` (line 0 is never used), -1 the hash
  // (too many keys, or a key left its own slot). Ignored while
  // keysOutsideScopes holds.
  std::vector<int32_t> keyLineOf;
  // In blocks that never move, so growing copies no lines.
  StableVector<ScopeKeyLine, 10> keyLines;
  // How many keys the lines hold that the hash does not (lineOnly bits).
  int32_t lineOnlyKeys = 0;
  CompilerContext* unit = nullptr;  // not owned
  StringInterner* names = nullptr;  // the unit's interner, not owned
  int32_t useNode = -1;
  int32_t closedRanges = 0;
  int32_t declNodesSet = 0;
  // 'Using' entries: parallel lists, per-scope first and last entry.
  std::vector<int32_t> usingScope, usingTarget, usingFile, usingNext;
  std::vector<int32_t> usingFirst, usingLast;
  std::unordered_map<std::string, int32_t> usingKeys;
  // Joined copies (source, copy).
  std::vector<int32_t> joinedSources, joinedCopies;
  // Kept by generic instantiation: the synthetic N_TYPE node that carries
  // the instantiated implements lists of a type instance, by the instance's
  // type symbol; and the uses of type-parameter constraints, six values each
  // (see kConstraintUseStride).
  std::unordered_map<int32_t, int32_t> implementsNodes;
  std::vector<int32_t> constraintUses;
  std::vector<int32_t> chainTail;
};

struct DeclareResult {
  int32_t symbol = 0;
  bool duplicate = false;
};

inline constexpr int32_t kSymbolHashInitialSlots = 4096;
// A constraint use: the constraint's source offset, the type argument, the
// constraint type (without const), the use site's offset, the generic's name
// id and the type parameter's name id.
inline constexpr size_t kConstraintUseStride = 6;

void InitSymbolTable(SymbolTable& t);
void SetSymbolTableUnit(SymbolTable& t, CompilerContext* unit);
int32_t SymbolCount(const SymbolTable& t);
int32_t ScopeCount(const SymbolTable& t);
// Null for 0 and for ids beyond the array. Inline: the passes read a
// symbol's record for nearly every node.
inline Symbol* SymbolAt(SymbolTable& t, int32_t id) {
  return id > 0 && static_cast<size_t>(id) < t.symbols.size() ? &t.symbols[static_cast<size_t>(id)] : nullptr;
}
inline const Symbol* SymbolAt(const SymbolTable& t, int32_t id) {
  return id > 0 && static_cast<size_t>(id) < t.symbols.size() ? &t.symbols[static_cast<size_t>(id)] : nullptr;
}
inline Scope* ScopeAt(SymbolTable& t, int32_t id) {
  return id > 0 && static_cast<size_t>(id) < t.scopes.size() ? &t.scopes[static_cast<size_t>(id)] : nullptr;
}
inline const Scope* ScopeAt(const SymbolTable& t, int32_t id) {
  return id > 0 && static_cast<size_t>(id) < t.scopes.size() ? &t.scopes[static_cast<size_t>(id)] : nullptr;
}
int32_t SymbolListLength(const StableVector<Symbol>& symbols);
const Symbol* SymbolListItem(const StableVector<Symbol>& symbols, int32_t index);

int32_t NewScope(SymbolTable& t, int32_t kind, int32_t parent, int32_t owner);
DeclareResult DeclareSymbol(SymbolTable& t, int32_t scope, int32_t name, uint8_t kind, int32_t declOffset);
void RehashSymbols(SymbolTable& t, int32_t slotCount);
// Makes room for `records` more symbol records and `keys` more hash keys
// (overloads and twins share their first symbol's key) without growing
// the record list or the hash on the way.
void ReserveSymbols(SymbolTable& t, int32_t records, int32_t keys);
// Inline: the passes ask it of nearly every symbol they look up.
inline bool IsTypeSpaceKind(uint8_t kind) { return kind == kDeclType || kind == kDeclTypedef; }

// The 1-based unit file that holds the node; 0 when the unit has no
// import aliases (and so records no files) or the node is unknown.
int32_t NodeFileOf(const SymbolTable& t, int32_t node);
int32_t LookupInScope(SymbolTable& t, int32_t scope, int32_t name);
// Whether the hash holds a key (scope, name) at all, whatever the
// visibility of its symbols: without one, every lookup of the name in the
// scope answers 0 and a declaration of it takes a slot of its own.
bool ScopeHasKey(SymbolTable& t, int32_t scope, int32_t name);
int32_t LookupInScopeAs(SymbolTable& t, int32_t scope, int32_t name, bool wantType);
// False when the hash never held a key of the name in a scope other than a
// procedure's or a block's: every lookup of it in such a scope answers 0.
// Inline: each new local asks it.
inline bool NameMayBeOutsideLocals(const SymbolTable& t, int32_t name) {
  if (name < 0) return true;
  const size_t at = static_cast<size_t>(name);
  return at < t.nameKeys.size() && ((t.outsideNames[at >> 6] >> (at & 63)) & 1) != 0;
}
int32_t LookupName(SymbolTable& t, int32_t scope, int32_t name);
int32_t LookupNameAs(SymbolTable& t, int32_t scope, int32_t name, bool wantType);
int32_t LookupViaUsing(SymbolTable& t, int32_t scope, int32_t name, int32_t depth);
int32_t LookupViaUsingAs(SymbolTable& t, int32_t scope, int32_t name, bool wantType, int32_t depth);
int32_t LookupUsingChain(SymbolTable& t, int32_t scope, int32_t name);

// Hides (returns 0 for) a non-public symbol of an imported module and records the use.
int32_t NoteImportedUse(SymbolTable& t, int32_t symbol);
bool IsHiddenImport(SymbolTable& t, int32_t symbol);
int32_t ImportedModuleIndex(SymbolTable& t, int32_t symbol);
bool IsImportedModuleSymbol(SymbolTable& t, int32_t symbol);
// Whether `scope` lies inside the imported module that declares the
// namespace `ns`: code there is the module's own (a generic body its
// interface carries, instantiated here), which reaches the module's private
// names through its nested namespaces (Inner.Helper) as it reaches them
// unqualified.
bool InsideModuleOf(SymbolTable& t, int32_t ns, int32_t scope);
// Lower-cased name of the imported module that holds a recorded non-public use of the name; "" if none.
std::string ModuleProvidingName(SymbolTable& t, int32_t name);
// Lower-cased name of the imported module whose namespace (reached as `scope`,
// also through an import alias) keeps the name private; "" when none.
std::string ModuleKeepingPrivate(const SymbolTable& t, int32_t scope, int32_t name);
// The same for a module that a USING in effect in the node's file brings in.
std::string ModuleKeepingPrivateViaUsing(const SymbolTable& t, int32_t node, int32_t name);

void AddUsing(SymbolTable& t, int32_t scope, int32_t target, int32_t node);
std::string UsingKey(int32_t scope, int32_t target, int32_t file);
int32_t UsingTargetModule(SymbolTable& t, int32_t node, int32_t scope);
int32_t UsingHead(const SymbolTable& t, int32_t scope);
bool UsingEntryApplies(const SymbolTable& t, int32_t entry);
bool UsingFileMatches(const SymbolTable& t, int32_t file, int32_t node);
int32_t UsingEntryCount(const SymbolTable& t);
void TrimUsings(SymbolTable& t, int32_t from, int32_t to);

void SetSymbolDeclNode(SymbolTable& t, int32_t symbol, int32_t node);
void EndSymbolRange(SymbolTable& t, int32_t scope, int32_t name, int32_t node);
void RedirectSymbol(SymbolTable& t, int32_t scope, int32_t name, int32_t symbol);
void TruncateSymbolChain(SymbolTable& t, int32_t symbol);
int32_t CopySymbolInto(SymbolTable& t, int32_t target, int32_t symbol);
// Visible at the use node (unsigned range test; an open range holds every node).
bool SymbolVisibleAt(const Symbol& s, int32_t node);

int32_t TupleTypeSymbol(SymbolTable& t, TypeTable& types, StringInterner& interner,
                        const std::vector<int32_t>& elements, int32_t declOffset);
int32_t SpanTypeSymbol(SymbolTable& t, TypeTable& types, StringInterner& interner, int32_t element,
                       int32_t declOffset);

// The symbol a UDT's (or forward type's) name denotes from its declaring
// scope, type-name space first; 0 when none.
int32_t UdtSymbol(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type);

const char* DeclKindName(int32_t kind);
const char* ScopeKindName(int32_t kind);

}  // namespace vexa
