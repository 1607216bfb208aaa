// Variables: where a symbol's storage lives (a slot of the current function,
// or a module global), scopes with their cleanups, the release of statement
// temporaries, and the initialisation of declared variables (DIM, VAR ...).
#include <algorithm>
#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/mir/lowerglobal.h"
#include "src/mir/lowerinit.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/linkage/mangle.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/rtl/rtl_inventory.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

bool IsByrefSymbol(const Lowerer& l, const Symbol& s) {
  const int32_t type = TypeUnqualified(*l.types, s.type);
  if (s.kind == kDeclParam) {
    // An array parameter receives the address of the caller's descriptor.
    if (TypeIsDynArray(*l.types, type)) return true;
    // A string parameter passed by value receives the address of the
    // caller's copy.
    if (IsStringType(l, type)) return true;
  }
  return TypeKindOf(*l.types, type) == kTkByref || (s.flags & kSymByref) != 0;
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The member scope of a record type, 0 when it has none.
int32_t RecordMemberScope(Lowerer& l, int32_t type) {
  const int32_t name = TypeNameOf(*l.types, type), scope = TypeScopeOf(*l.types, type);
  const Symbol* s = SymbolOf(l, LookupInScopeAs(*l.symbols, scope, name, true));
  return s && s->kind == kDeclType ? s->memberScope : 0;
}

}  // namespace

// Whether a record holds dynamic strings, directly or in nested records.
bool RecordHoldsStrings(Lowerer& l, int32_t type, int32_t depth) {
  type = TypeUnqualified(*l.types, type);
  if (depth > kRecordNestingLimit || !l.udtLayouts || TypeKindOf(*l.types, type) != kTkUdt) return false;
  const int32_t layout = UdtLayoutIndex(*l.udtLayouts, type);
  if (layout < 0) return false;
  const UdtLayout u = l.udtLayouts->layouts[static_cast<size_t>(layout)];
  for (int32_t f = 0; f < u.fieldCount; ++f) {
    const int32_t ft = l.udtLayouts->fields[static_cast<size_t>(u.firstField + f)].type;
    if (IsStringType(l, ft) || RecordHoldsStrings(l, ft, depth + 1)) return true;
  }
  return false;
}

bool RecordNeedsObjectCode(Lowerer& l, int32_t type, int32_t depth) {
  type = TypeUnqualified(*l.types, type);
  if (depth > kRecordNestingLimit || !l.udtLayouts) return true;
  if (TypeKindOf(*l.types, type) == kTkArray && !TypeIsDynArray(*l.types, type)) {
    // The elements of an array are not destroyed one by one here: only
    // arrays of plain values (no strings anywhere in them) are lowered.
    const int32_t element = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    if (IsStringType(l, element) || RecordHoldsStrings(l, element, depth + 1)) return true;
    return RecordNeedsObjectCode(l, element, depth + 1);
  }
  if (TypeKindOf(*l.types, type) != kTkUdt) return TypeIsDynArray(*l.types, type);
  const int32_t layout = UdtLayoutIndex(*l.udtLayouts, type);
  if (layout < 0 || BaseFieldIndex(*l.udtLayouts, layout) >= 0) return true;
  const int32_t members = RecordMemberScope(l, type);
  for (const char* special : {"__ctor", "__dtor", "let"})
    if (members && LookupInScope(*l.symbols, members, InternedLowerId(*l.interner, Intern(l, special)))) return true;
  const UdtLayout& u = l.udtLayouts->layouts[static_cast<size_t>(layout)];
  for (int32_t f = 0; f < u.fieldCount; ++f) {
    const int32_t ft = l.udtLayouts->fields[static_cast<size_t>(u.firstField + f)].type;
    const uint8_t k = TypeKindOf(*l.types, TypeUnqualified(*l.types, ft));
    if ((k == kTkUdt || k == kTkArray) && RecordNeedsObjectCode(l, ft, depth + 1)) return true;
    if (k == kTkArray && !TypeIsDynArray(*l.types, TypeUnqualified(*l.types, ft)) &&
        IsStringType(l, TypeBaseOf(*l.types, TypeUnqualified(*l.types, ft))))
      return true;  // arrays of strings need their elements released
  }
  return false;
}

void ForEachRecordString(Lowerer& l, int32_t type, int32_t depth, int64_t offset,
                         const std::function<void(int64_t offset, bool ustring)>& visit) {
  type = TypeUnqualified(*l.types, type);
  if (depth > kRecordNestingLimit || !l.udtLayouts || TypeKindOf(*l.types, type) != kTkUdt) return;
  const int32_t layout = UdtLayoutIndex(*l.udtLayouts, type);
  if (layout < 0) return;
  const UdtLayout u = l.udtLayouts->layouts[static_cast<size_t>(layout)];
  for (int32_t f = 0; f < u.fieldCount; ++f) {
    const UdtField field = l.udtLayouts->fields[static_cast<size_t>(u.firstField + f)];
    if (TypeKindOf(*l.types, TypeUnqualified(*l.types, field.type)) == kTkUdt)
      ForEachRecordString(l, field.type, depth + 1, offset + field.offset, visit);
    else if (IsStringType(l, field.type))
      visit(offset + field.offset, IsUStringType(l, field.type));
  }
}

// Releases the dynamic strings a plain record holds, field by field.
void DestroyRecordFields(Lowerer& l, MirValue address, int32_t type, int32_t depth) {
  ForEachRecordString(l, type, depth, 0, [&](int64_t offset, bool ustring) {
    RtlArgList args;
    PushValueArg(args, offset != 0 ? EmitFieldAddr(l, address, offset) : address);
    EmitRtlCall(l, ustring ? kRtlUStrDelete : kRtlStrDelete, args);
  });
}

namespace {

bool ModuleStorageNow(const Lowerer& l, const Symbol& s) {
  if (s.kind != kDeclVar) return false;
  if (s.flags & (kSymStatic | kSymShared | kSymExtern | kSymCommon)) return true;
  const Scope* sc = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s.scope);
  return !sc || sc->kind == kScopeGlobal || sc->kind == kScopeModule || sc->kind == kScopeNamespace;
}

// Where a symbol lives and whether it holds its object's address, asked at
// every use of a variable; the symbol table does not change while a unit
// is lowered, so the answers are kept by symbol.
uint8_t StorageFactsNow(Lowerer& l, int32_t symbol, const Symbol& s) {
  if (static_cast<size_t>(symbol) >= l.memo.storageMemo.size())
    l.memo.storageMemo.resize(l.symbols->symbols.size() + 64, 0);
  const uint8_t facts = static_cast<uint8_t>(kStorageKnown | (ModuleStorageNow(l, s) ? kStorageModule : 0) |
                                             (IsByrefSymbol(l, s) ? kStorageByref : 0));
  l.memo.storageMemo[static_cast<size_t>(symbol)] = facts;
  return facts;
}

inline uint8_t StorageFacts(Lowerer& l, int32_t symbol, const Symbol& s) {
  const size_t at = static_cast<size_t>(symbol);
  if (symbol > 0 && at < l.memo.storageMemo.size() && l.memo.storageMemo[at]) return l.memo.storageMemo[at];
  return StorageFactsNow(l, symbol, s);
}

}  // namespace

bool IsModuleStorageSlow(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  return s && (StorageFactsNow(l, symbol, *s) & kStorageModule) != 0;
}

// A STATIC member of a TYPE (not a STATIC variable of a procedure).
static bool IsStaticDataMember(Lowerer& l, const Symbol& s) {
  const Scope* scope = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s.scope);
  return (s.flags & kSymStatic) && !(s.flags & kSymShared) && scope && scope->kind == kScopeType;
}

// Whether the item that declares or defines the variable carries an ALIAS.
static bool ItemHasAlias(Lowerer& l, const Symbol& s) {
  const int32_t item = static_cast<int32_t>(s.payload);
  if (item <= 0 || item > NodeCount(*l.tree) || NodeKindAt(*l.tree, item) != N_VAR_ITEM) return false;
  return DeclOfNode(*l.tree, item).extra != 0;
}

int32_t GlobalOfSymbol(Lowerer& l, int32_t symbol) {
  if (symbol <= 0 || !IsModuleStorage(l, symbol)) return -1;
  if (static_cast<size_t>(symbol) < l.globalBySymbol.size() && l.globalBySymbol[static_cast<size_t>(symbol)] > 0)
    return l.globalBySymbol[static_cast<size_t>(symbol)] - 1;
  const Symbol& s = *SymbolOf(l, symbol);
  int32_t type = TypeUnqualified(*l.types, s.type);
  MirType mt = IsByrefSymbol(l, s) ? kMirPtr : LowerMirType(l, type);
  int32_t size = mt == kMirPtr && IsByrefSymbol(l, s) ? PointerBits(l) / 8 : TypeSize(l, type);
  if (mt == kMirVoid || size <= 0) return -1;
  // Module variables are named by their upper-cased name, which no mangled
  // procedure name and no runtime procedure spells; a STATIC variable of a
  // procedure by the procedure's name, "$" and its own.
  std::string text = UpperAscii(NameText(l, s.name));
  const Scope* scope = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s.scope);
  const bool ownStatic = (s.flags & kSymStatic) && !(s.flags & kSymShared) && scope &&
                         scope->kind != kScopeModule && scope->kind != kScopeGlobal && scope->kind != kScopeNamespace;
  // A static data member of a TYPE is one variable for the whole program:
  // every unit that uses it names it by its type (an instance of a generic
  // by the instance), and the units' copies link as one common global.
  const std::string member = IsStaticDataMember(l, s) ? MangleGlobalName(MangleContextOf(l), s.scope, text) : "";
  const bool typeStatic = !member.empty();
  if (typeStatic) text = member;
  else if (ownStatic) text = (l.fn ? RawNameText(l, l.fn->name) : std::string("?")) + "$" + text;
  // EXTERN variables link by the name their declaration gives them (a C
  // name as written); COMMON ones by the upper-cased name and "$". A
  // variable that a DIM defines after its EXTERN line (DIM ns.x, or a plain
  // DIM in the EXTERN's own scope) keeps that name: an importer, or C code
  // through an ALIAS, reaches it by the EXTERN line.
  const bool definedAfterExtern = (s.flags & kSymQualifiedDefinition) && s.payload > 0 &&
                                  s.payload <= NodeCount(*l.tree);
  const bool externName = (s.flags & (kSymCommon | kSymExtern)) || definedAfterExtern;
  if (externName && s.attrs.linkName) text = RawNameText(l, s.attrs.linkName);
  else if (s.flags & (kSymCommon | kSymExtern)) text += "$";
  // The plain "X$" of an EXTERN or COMMON variable declared in a namespace
  // takes the namespace's path, so that two namespaces' x are two variables
  // in every unit that links them; an ALIAS, a C name or a C++ name stays
  // as written.
  if (externName && !typeStatic && !ownStatic && scope && scope->kind == kScopeNamespace &&
      text == UpperAscii(NameText(l, s.name)) + "$" && !ItemHasAlias(l, s)) {
    const std::string scoped = MangleGlobalName(MangleContextOf(l), s.scope, NameText(l, s.name));
    if (!scoped.empty()) text = scoped;
  }
  // A variable of the module being compiled links by the name its interface
  // gives importers, which reach it as an EXTERN of that name; the module's
  // name in it keeps two modules' variables apart.
  const bool moduleOwn = !ownStatic && !externName && (s.flags & kSymModuleOwn);
  const bool modulePublic = moduleOwn && (s.flags & kSymModulePublic);
  if (moduleOwn) {
    const std::string link = ModuleVarLinkName(l, symbol);
    if (!link.empty()) text = link;
  }
  int32_t name = Intern(l, text);
  if (!(s.flags & (kSymExtern | kSymCommon)) && !typeStatic) {
    // Two variables never share a global: a name already taken by another
    // variable gets the first free "$n".
    for (int32_t n = 2; n <= 1000; ++n) {
      const int32_t taken = FindGlobalVar(*l.module, name);
      if (taken < 0 || MirGlobalAt(*l.module, taken).symbol == symbol) break;
      name = Intern(l, text + "$" + std::to_string(n));
    }
  }
  const int32_t g = GetGlobalVar(*l.module, name, mt, type, size);
  MirGlobal& rec = MirGlobalAt(*l.module, g);
  rec.symbol = symbol;
  if (s.flags & kSymExtern) rec.isExtern = 1;
  else if (!(s.flags & (kSymShared | kSymCommon)) && !modulePublic && !typeStatic) rec.isInternal = 1;
  if ((s.flags & kSymCommon) || typeStatic) rec.isCommon = 1;
  // An EXTERN array's descriptor is the defining unit's to set up: set up
  // here, where the global is first reached, it would empty that array.
  if (TypeIsDynArray(*l.types, type) && !rec.isExtern) InitArrayDescriptor(l, MirGlobalValue(g), type);
  if (!rec.isExtern && size > 0 && HoldsFixedText(l, type)) {
    // A fixed-length text, or an array of them, starts as spaces, as a
    // local one does.
    rec.bytesInit.assign(static_cast<size_t>(size), '\0');
    WriteBlankFixedText(l, rec.bytesInit, 0, type);
    rec.hasInit = 1;
  }
  // A static data member's starting image (an array's descriptor, blank
  // fixed-length text) is spelled alike by every unit that uses it: one of
  // the copies is kept, below a unit's own definition of the member.
  if (typeStatic && GlobalHasInitializer(l, g)) MirGlobalAt(*l.module, g).isLinkOnce = 1;
  if (typeStatic && !(s.flags & kSymExtern)) l.staticMembers.push_back(symbol);
  if (static_cast<size_t>(symbol) >= l.globalBySymbol.size()) l.globalBySymbol.resize(static_cast<size_t>(symbol) + 1, 0);
  l.globalBySymbol[static_cast<size_t>(symbol)] = g + 1;
  return g;
}

int32_t SlotOfLocal(Lowerer& l, int32_t symbol) {
  if (!l.fn || symbol <= 0) return -1;
  // The cache holds every slot of the function by symbol: a symbol
  // without a current entry has none yet (and one outside the table, which
  // has no entry, none at all).
  const std::pair<uint32_t, int32_t>* cached = SlotCacheEntry(l, symbol);
  if (cached && cached->first == l.memo.slotCacheSerial) return cached->second;
  const Symbol* s = SymbolOf(l, symbol);
  if (!IsVariableSymbol(s) || IsModuleStorage(l, symbol)) return -1;
  const int32_t type = TypeUnqualified(*l.types, s->type);
  const bool byref = (StorageFacts(l, symbol, *s) & kStorageByref) != 0;
  const MirType mt = byref ? kMirPtr : LowerMirType(l, type);
  const int32_t size = byref ? PointerBits(l) / 8 : TypeSize(l, type);
  if (mt == kMirVoid || size <= 0) return -1;
  const int32_t index = static_cast<int32_t>(l.fn->slots.size());
  // The slot is named by the lower-cased name (the interner keeps that id).
  int32_t name = s->name > 0 ? InternedLowerId(*l.interner, s->name) : Intern(l, "");
  UseSlotMaps(l);
  if (IntMapGet(l.memo.slotByName, name) >= 0) name = Intern(l, NameText(l, s->name) + "$" + std::to_string(index));
  MirSlot slot;
  slot.name = name;
  slot.type = mt;
  slot.langType = type;
  slot.size = size;
  slot.symbol = symbol;
  return AddSlot(l, slot);
}

// The storage of a global, or of a local met for the first time in the
// function; out of line, so that the memo reads of SymbolAddress save no
// registers for it.
[[gnu::noinline]] static MirValue SymbolAddressSlow(Lowerer& l, int32_t symbol, const Symbol* s) {
  MirValue storage;
  const int32_t g = GlobalOfSymbol(l, symbol);
  if (g >= 0) {
    storage = MirGlobalValue(g);
  } else {
    const int32_t slot = SlotOfLocal(l, symbol);
    if (slot < 0) return ZeroResult();
    storage = MirSlotValue(slot);
  }
  // A by-reference variable or parameter holds the address of its object.
  if (StorageFacts(l, symbol, *s) & kStorageByref) return EmitLoad(l, storage, kMirPtr, 0);
  return storage;
}

MirValue SymbolAddress(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s) return ZeroResult();
  // A local whose storage facts are known and whose slot is made already
  // (nearly every use of a variable): read from the memos alone.
  if (l.fn && static_cast<size_t>(symbol) < l.memo.storageMemo.size()) {
    const uint8_t facts = l.memo.storageMemo[static_cast<size_t>(symbol)];
    if (facts && !(facts & kStorageModule)) {
      const std::pair<uint32_t, int32_t>* cached = SlotCacheEntry(l, symbol);
      if (cached && cached->first == l.memo.slotCacheSerial) {
        const MirValue storage = MirSlotValue(cached->second);
        return (facts & kStorageByref) ? EmitLoad(l, storage, kMirPtr, 0) : storage;
      }
    }
  }
  return SymbolAddressSlow(l, symbol, s);
}

// ---------------------------------------------------------------------------
// Scopes and cleanups

static void EmitCleanup(Lowerer& l, size_t entry) {
  const int32_t action = l.cleanupAction[entry];
  const int32_t slot = l.cleanupSlot[entry];
  NoteFrameCleanupRun(l, action, slot);
  if (slot < 0) {
    // A DEFER entry: the deferred statement runs here.
    ++l.deferDepth;
    LowerStatementList(l, action);
    --l.deferDepth;
    return;
  }
  // The object a RETURN handed over is the caller's now.
  if (slot == l.movedFromSlot && (action == kCleanupDestroyRecord || action == kCleanupDestroyValue)) return;
  if (action == kCleanupReleaseString) {
    RtlArgList args;
    PushValueArg(args, MirSlotValue(slot));
    EmitRtlCall(l, kRtlStrDelete, args);
  } else if (action == kCleanupDestroyRecord) {
    DestroyRecordFields(l, MirSlotValue(slot), l.cleanupExtra[entry], 0);
  } else if (action == kCleanupEraseArray) {
    EraseLocalDynArray(l, slot);
  } else if (action == kCleanupDestroyValue) {
    EmitDestroyValue(l, MirSlotValue(slot), l.cleanupExtra[entry]);
  } else if (action == kCleanupDestroyGlobal) {
    EmitDestroyValue(l, MirGlobalValue(slot), l.cleanupExtra[entry]);
  } else if (action == kCleanupDtorEpilogue) {
    EmitDtorEpilogue(l, l.cleanupExtra[entry], EmitLoad(l, MirSlotValue(slot), kMirPtr, 0));
  } else if (action == kCleanupReleaseStringArray) {
    DestroyStringArray(l, MirSlotValue(slot), l.cleanupExtra[entry]);
  }
}

void EmitOneCleanup(Lowerer& l, int32_t action, int32_t slot, int32_t extra) {
  const size_t height = l.cleanupAction.size();
  l.cleanupAction.push_back(action);
  l.cleanupSlot.push_back(slot);
  l.cleanupExtra.push_back(extra);
  EmitCleanup(l, height);
  l.cleanupAction.resize(height);
  l.cleanupSlot.resize(height);
  l.cleanupExtra.resize(height);
}

void OpenScope(Lowerer& l, int32_t node) {
  l.scopeHeights.push_back(static_cast<int32_t>(l.cleanupAction.size()));
  l.scopeNodes.push_back(node);
}

void CloseScope(Lowerer& l) {
  if (l.scopeHeights.empty()) return;
  const size_t height = static_cast<size_t>(l.scopeHeights.back());
  for (size_t i = l.cleanupAction.size(); i-- > height;) EmitCleanup(l, i);
  l.cleanupAction.resize(height);
  l.cleanupSlot.resize(height);
  l.cleanupExtra.resize(height);
  l.scopeHeights.pop_back();
  l.scopeNodes.pop_back();
}

void EmitScopeCleanups(Lowerer& l, int32_t depth) {
  if (depth < 0) depth = 0;
  if (static_cast<size_t>(depth) >= l.scopeHeights.size()) return;
  const size_t height = static_cast<size_t>(l.scopeHeights[static_cast<size_t>(depth)]);
  for (size_t i = l.cleanupAction.size(); i-- > height;) EmitCleanup(l, i);
}

void EmitCleanupsAbove(Lowerer& l, int32_t height) {
  if (height < 0) height = 0;
  for (size_t i = l.cleanupAction.size(); i-- > static_cast<size_t>(height);) EmitCleanup(l, i);
}

void PushScopeCleanup(Lowerer& l, int32_t action, int32_t slot, int32_t extra) {
  ClearSlotAtEntry(l, slot);
  NoteFrameCleanup(l, action, slot, extra);
  l.cleanupAction.push_back(action);
  l.cleanupSlot.push_back(slot);
  l.cleanupExtra.push_back(extra);
}

void RegisterArrayCleanup(Lowerer& l, int32_t slot) { PushScopeCleanup(l, kCleanupEraseArray, slot, 0); }

void ZeroStringDescriptor(Lowerer& l, MirValue address) {
  const int32_t word = PointerBits(l) / 8;
  const MirType wt = PointerIntType(l);
  for (int32_t i = 0; i < 3; ++i) {
    const MirValue at = i > 0 ? EmitFieldAddr(l, address, i * word) : address;
    EmitStore(l, at, EmitZeroConst(l, wt));
  }
}

void ReleaseTempStringsSlow(Lowerer& l, int32_t depth) {
  while (TempsAbove(l.tempStrings, depth)) {
    const int32_t slot = l.tempStrings.back();
    l.tempStrings.pop_back();
    if (!l.fn) continue;
    const int32_t langType = l.fn->slots[static_cast<size_t>(slot)].langType;
    const bool wide = BuiltinOf(l, langType) == kTyWstring;
    NoteTempStringSlot(l, slot, wide ? 2 : IsUStringType(l, langType) ? 1 : 0);
    if (!BlockOpen(l)) continue;
    RtlArgList args;
    if (wide) {
      // A wide temporary holds the runtime's buffer.
      PushValueArg(args, EmitLoad(l, MirSlotValue(slot), kMirPtr, 0));
      EmitRtlCall(l, kRtlWstrDelete, args);
      NoteWideTempReleased(l, slot);
      continue;
    }
    PushValueArg(args, MirSlotValue(slot));
    EmitRtlCall(l, IsUStringType(l, l.fn->slots[static_cast<size_t>(slot)].langType) ? kRtlUStrDelete : kRtlStrDelete,
                args);
  }
}

void ScopeTempStrings(Lowerer& l, int32_t depth) {
  if (!TempsAbove(l.tempStrings, depth) || !l.fn) return;
  std::vector<int32_t> kept;
  for (size_t i = static_cast<size_t>(depth < 0 ? 0 : depth); i < l.tempStrings.size(); ++i) {
    const int32_t slot = l.tempStrings[i];
    const int32_t langType = l.fn->slots[static_cast<size_t>(slot)].langType;
    if (BuiltinOf(l, langType) == kTyWstring) kept.push_back(slot);
    else if (IsUStringType(l, langType)) PushScopeCleanup(l, kCleanupDestroyValue, slot, langType);
    else PushScopeCleanup(l, kCleanupReleaseString, slot, 0);
  }
  l.tempStrings.resize(static_cast<size_t>(depth < 0 ? 0 : depth));
  l.tempStrings.insert(l.tempStrings.end(), kept.begin(), kept.end());
}

// ---------------------------------------------------------------------------
// Declarations

static int32_t ItemSymbol(Lowerer& l, int32_t decl, int32_t item) {
  if (int32_t s = NodeSymbol(*l.info, item)) return s;
  const DeclRecord d = DeclOfNode(*l.tree, item);
  int32_t scope = NodeScope(*l.info, item);
  if (scope == 0) scope = NodeScope(*l.info, decl);
  if (scope == 0) scope = l.procScope ? l.procScope : l.rootScope;
  if (d.qualifier != 0) {
    // DIM T.member: the definition of a static data member of type T.
    const Symbol* owner = SymbolOf(l, LookupInScopeAs(*l.symbols, scope, static_cast<int32_t>(d.qualifier), true));
    if (!owner || owner->kind != kDeclType || !owner->memberScope) return 0;
    return LookupInScopeAs(*l.symbols, owner->memberScope, static_cast<int32_t>(d.name), false);
  }
  return DeclaredSymbol(l, item, scope, static_cast<int32_t>(d.name), kDeclVar);
}

// A fixed array of narrow dynamic strings.
static bool FixedStringArray(Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, type) != kTkArray || TypeIsDynArray(*l.types, type)) return false;
  const int32_t element = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
  // string and ustring elements share the descriptor and its release.
  return IsStringType(l, element);
}

static void MemsetSlot(Lowerer& l, MirValue address, int32_t byte, int32_t size) {
  RtlArgList args;
  PushValueArg(args, address);
  PushConstArg(args, byte);
  PushIntArg(l, args, size);
  EmitRtlCall(l, kRtlMemset, args);
}

int32_t StoreFixedString(Lowerer& l, MirValue address, int32_t type, int32_t value, bool init) {
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind == 1 || kind == 3) {
    // A fixed-length string starts as spaces, a zstring buffer as zeros.
    if (init) MemsetSlot(l, address, kind == 3 ? 32 : 0, kind == 3 ? TypeLengthOf(*l.types, type) : TypeSize(l, type));
    return !value || StoreStringToBuffer(l, address, StringSizeWord(l, kind, length), value) ? 1 : 0;
  }
  if (kind == 4) {
    // A ustring * N buffer starts as spaces, as a string * N does.
    if (init) MemsetSlot(l, address, 0, TypeSize(l, type));
    return (init || value) && !AssignToFixedUString(l, address, type, value, init) ? 0 : 1;
  }
  if (kind == 2) {
    // A wstring buffer starts empty.
    if (init) MemsetSlot(l, address, 0, TypeSize(l, type));
    return !value || AssignWideToAddress(l, address, length, value) ? 1 : 0;
  }
  return -1;
}

// The storage a reference variable refers to. A conversion that keeps
// the bits (the same class of value at the same size) refers to its
// operand; iif(c, a, b) of two storages of its own scalar type refers to
// the one the condition picks, so that writes through the reference reach
// it. Anything else has the address LowerAddress gives it.
static MirValue ReferentAddress(Lowerer& l, int32_t init) {
  const int32_t node = UnaliasNode(l, init);
  if (KindOf(l, node) != N_CALL) return LowerAddress(l, node);
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  if (KindOf(l, callee) != N_IDENT || NodeSymbol(*l.info, callee)) return LowerAddress(l, node);
  const std::string& name = NameText(l, IdentOfNode(*l.tree, callee).name);
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  const MirType mt = type ? LowerMirType(l, type) : kMirVoid;
  const bool scalar = IsIntMirType(mt) || IsFloatMirType(mt);
  auto sameValue = [&](int32_t operand) {
    const int32_t t = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, operand)));
    return t == type || (scalar && t && LowerMirType(l, t) == mt);
  };
  if ((name == "cast" || name == "cptr") && h.count == 2 && type) {
    const int32_t operand = ChildAt(l, h.start + 1);
    if (sameValue(operand)) return ReferentAddress(l, operand);
    return LowerAddress(l, node);
  }
  if (name != "iif" || h.count != 3 || !scalar) return LowerAddress(l, node);
  const int32_t a = ChildAt(l, h.start + 1), b = ChildAt(l, h.start + 2);
  if (TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, a))) != type ||
      TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, b))) != type)
    return LowerAddress(l, node);
  const int32_t slot = NewTempSlot(l, kMirPtr, MirTypeByteSize(kMirPtr));
  const bool bound = LowerIifArms(l, node, [&](int32_t arm) {
    const MirValue at = ReferentAddress(l, arm);
    if (at.kind == kMirValNone) return false;
    EmitStore(l, MirSlotValue(slot), ConvertValue(l, at, kMirPtr, false, false));
    return true;
  });
  return bound ? EmitLoad(l, MirSlotValue(slot), kMirPtr, 0) : ZeroResult();
}

// A reference variable holds its referent's address, stored from the
// initialiser (a string literal refers to its constant).
static bool BindReferenceVariable(Lowerer& l, int32_t symbol, int32_t init) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || !init || !IsByrefSymbol(l, *s)) return false;
  MirValue storage;
  if (IsModuleStorage(l, symbol)) {
    const int32_t g = GlobalOfSymbol(l, symbol);
    if (g < 0) return false;
    storage = MirGlobalValue(g);
  } else {
    const int32_t slot = SlotOfLocal(l, symbol);
    if (slot < 0) return false;
    storage = MirSlotValue(slot);
  }
  MirValue referent = ReferentAddress(l, init);
  if (referent.kind == kMirValNone && KindOf(l, UnaliasNode(l, init)) == N_STRING_LIT)
    referent = LowerStringLiteral(l, UnaliasNode(l, init));
  if (referent.kind == kMirValNone) return false;
  EmitStore(l, storage, ConvertValue(l, referent, kMirPtr, false, false));
  return true;
}

// A module variable of an object type declared in the program's body: it
// is built where it is declared and ended when the body's scope closes.
// The body of a module unit is its start-up procedure: what it builds is
// ended by the unit's termination procedure at program exit.
static bool LowerGlobalObject(Lowerer& l, int32_t symbol, int32_t type, int32_t init, bool construct) {
  if (!l.fn || l.procSymbol != 0 || !ObjectTypeSupported(l, type)) return false;
  const int32_t g = GlobalOfSymbol(l, symbol);
  if (g < 0 || (construct && !LowerObjectDecl(l, MirGlobalValue(g), type, init))) return false;
  if (TypeNeedsDestructor(l, type)) EndGlobalWithBody(l, g, type);
  return true;
}

void EndGlobalWithBody(Lowerer& l, int32_t g, int32_t type) {
  if (l.fn->isCtor) {
    l.termGlobals.push_back(g);
    l.termTypes.push_back(type);
  } else {
    PushScopeCleanup(l, kCleanupDestroyGlobal, g, type);
  }
}

bool IsAnyInitialiser(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_IDENT) return false;
  // "any" in any case, read in place: most initialisers named are variables.
  const std::string_view text = InternedView(*l.interner, static_cast<int32_t>(IdentOfNode(*l.tree, node).name));
  return text.size() == 3 && (text[0] | 0x20) == 'a' && (text[1] | 0x20) == 'n' && (text[2] | 0x20) == 'y';
}

// Whether a variable of module storage is an object that code builds and
// ends (a STATIC one under its guard), not data a store or an image gives.
static bool BuiltAsObject(Lowerer& l, int32_t type) {
  const uint8_t kind = TypeKindOf(*l.types, type);
  int32_t length = 0;
  return !IsViewType(l, type) && (kind == kTkUdt || kind == kTkArray) && StringKindOfType(l, type, length) < 0 &&
         RecordNeedsObjectCode(l, type, 0) && !FixedStringArray(l, type);
}

// The word, common to every unit, that is 1 when some unit defines the
// static data member of global g with a DIM.
static int32_t HasDefFlag(Lowerer& l, int32_t g) {
  const int32_t name = Intern(l, RawNameText(l, MirGlobalAt(*l.module, g).name) + "$hasdef");
  const int32_t flag = GetGlobalVar(*l.module, name, kMirI64, 0, 8);
  MirGlobalAt(*l.module, flag).isCommon = 1;
  return flag;
}

static void LowerVarItem(Lowerer& l, int32_t decl, int32_t item, bool byref) {
  if (KindOf(l, item) != N_VAR_ITEM) return;
  const DeclRecord d = DeclOfNode(*l.tree, item);
  int32_t init = d.b;
  if (KindOf(l, init) == N_IDENT) {
    const Symbol* is = SymbolOf(l, NodeSymbol(*l.info, init));
    if (is && is->kind == kDeclType) init = 0;
  }
  const int32_t symbol = ItemSymbol(l, decl, item);
  const Symbol* s = SymbolOf(l, symbol);
  if (!s) {
    NoteSkipSite(l, "src/mir/lowervarinit", 71);
    return;
  }
  // An EXTERN declaration names storage that another unit defines and gives
  // its initial value (an imported module's variable, an embedded file's
  // bytes): clearing it here would wipe what that unit put there.
  if (s->flags & kSymExtern) return;
  // Nor does it once a later line (DIM x, DIM ns.x) defined the variable:
  // that line gives the storage and its first value, which this line,
  // run before it, must not clear.
  if ((s->flags & kSymQualifiedDefinition) && s->payload != item) return;
  // A DIM of a type's static data member defines it: this unit's copy is
  // the one the program keeps over the others' starting images.
  // It also tells the other units, which would give it its declared start,
  // that it has one ("$hasdef" is 1 in this unit alone).
  if (IsStaticDataMember(l, *s)) {
    if (const int32_t g = GlobalOfSymbol(l, symbol); g >= 0) {
      MirGlobalAt(*l.module, g).isLinkOnce = 0;
      const int32_t flag = HasDefFlag(l, g);
      MirGlobalAt(*l.module, flag).isCommon = 0;
      MirGlobalAt(*l.module, flag).intInit = 1;
      MirGlobalAt(*l.module, flag).hasInit = 1;
      l.definedStaticMembers.push_back(symbol);
    }
  }
  const int32_t type = TypeUnqualified(*l.types, s->type);
  // `= any` on a record or an array is a declaration without initialiser,
  // except that a record with a constructor is not constructed; its bytes
  // start as zeros, so that its destruction never meets garbage.
  bool construct = true;
  if (IsAnyInitialiser(l, init) && (TypeKindOf(*l.types, type) == kTkUdt || TypeKindOf(*l.types, type) == kTkArray)) {
    construct = !(IsUdtType(l, type) && FindMemberProc(l, type, "__ctor"));
    init = 0;
  }
  if (s->kind == kDeclField && (s->flags & kSymStatic)) {
    // The member's storage is the global every use of it reaches; a
    // definition only gives it its initial value.
    const int32_t g = GlobalOfSymbol(l, symbol);
    if (g < 0) NoteSkipSite(l, "src/mir/lowervarinit", 71);
    else if (init && !LowerGlobalStorage(l, symbol, init) && !StoreVariableInitialiser(l, MirGlobalValue(g), type, init))
      NoteSkipSite(l, "src/mir/lowervarinit", 708);
    return;
  }
  const bool fixedArray = TypeKindOf(*l.types, type) == kTkArray && !TypeIsDynArray(*l.types, type);
  if (!byref && TypeIsDynArray(*l.types, type)) {
    int32_t slot = -1;
    if (!LowerDynArrayDecl(l, item, symbol, slot)) NoteSkipSite(l, "src/mir/lowervarinit", 240);
    if (slot >= 0) RegisterArrayCleanup(l, slot);
    // var a = f( ): the array f returns becomes a's.
    if (init && !RelocateArrayCallResult(l, SymbolAddress(l, symbol), type, init))
      NoteSkipSite(l, "src/mir/lowervarinit", 240);
    return;
  }
  if (byref && !(NodeFlagsAt(*l.tree, item) & NF_ARRAY) && BindReferenceVariable(l, symbol, init))
    return;
  if (byref || ((NodeFlagsAt(*l.tree, item) & NF_ARRAY) && !fixedArray) || TypeIsDynArray(*l.types, type)) {
    // BYREF arrays and references without a referent, and other arrays,
    // are lowered by the array and reference services not in this build.
    if (byref) ++l.stats->byrefVarsNotLowered;
    NoteSkipSite(l, "src/mir/lowervarinit", byref ? 130 : 240);
    return;
  }
  int32_t length0 = 0;
  if (IsModuleStorage(l, symbol)) {
    const Scope* sc = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s->scope);
    // A definition of a namespace's EXTERN variable written in a procedure
    // gives the one variable its first value once, as a STATIC one does,
    // not again at every call.
    const bool staticLocal = ((s->flags & kSymStatic) && sc && sc->kind != kScopeModule &&
                              sc->kind != kScopeNamespace && sc->kind != kScopeGlobal) ||
                             ((s->flags & kSymQualifiedDefinition) && s->payload == item && l.procSymbol != 0);
    const uint8_t gk = TypeKindOf(*l.types, type);
    // Slices and spans are plain views, stored as their initialiser says.
    const bool view = IsViewType(l, type);
    if (!view && (gk == kTkUdt || gk == kTkArray) && StringKindOfType(l, type, length0) < 0 &&
        !(s->flags & kSymStatic) && LowerGlobalObject(l, symbol, type, init, construct))
      return;
    if (BuiltAsObject(l, type)) {
      if (!(s->flags & kSymStatic) || !LowerStaticObject(l, symbol, type, init))
        NoteSkipSite(l, "src/mir/lowervarinit", 708);
      return;
    }
    const int32_t g = GlobalOfSymbol(l, symbol);
    if (g < 0) {
      NoteSkipSite(l, "src/mir/lowervarinit", 71);
      return;
    }
    // A constant initialiser becomes the global's initial data; any other
    // runs where the declaration stands, once for a STATIC variable.
    if (!init && StringKindOfType(l, type, length0) == 4 && !(s->flags & kSymStatic)) {
      // Padded where it is declared, as a local one is.
      if (!AssignToFixedUString(l, MirGlobalValue(g), type, 0, true)) NoteSkipSite(l, "src/mir/lowervarinit", 646);
      return;
    }
    if (!init || LowerGlobalStorage(l, symbol, init)) return;
    if (StringKindOfType(l, type, length0) == 4 && !staticLocal) {
      if (!AssignToFixedUString(l, MirGlobalValue(g), type, init, true)) NoteSkipSite(l, "src/mir/lowervarinit", 646);
      return;
    }
    const bool stored = staticLocal ? LowerStaticInit(l, symbol, init)
                                    : StoreVariableInitialiser(l, MirGlobalValue(g), type, init);
    if (!stored) NoteSkipSite(l, "src/mir/lowervarinit", 708);
    return;
  }
  const int32_t slot = SlotOfLocal(l, symbol);
  if (slot < 0) {
    NoteSkipSite(l, "src/mir/lowervarinit", 71);
    return;
  }
  const MirValue address = MirSlotValue(slot);
  const uint8_t kind = TypeKindOf(*l.types, type);
  if (IsStringType(l, type)) {
    if (IsUStringType(l, type)) {
      EmptyDeclaredString(l, slot);
      PushScopeCleanup(l, kCleanupReleaseString, slot, 0);
      if (init && !AssignUStringToAddress(l, address, init, true)) NoteSkipSite(l, "src/mir/lowervarinit", 557);
      return;
    }
    const bool stored = InitStringSlot(l, slot, init);
    PushScopeCleanup(l, kCleanupReleaseString, slot, 0);
    if (!stored) NoteSkipSite(l, "src/mir/lowervarinit", 557);
    return;
  }
  if (const int32_t stored = StoreFixedString(l, address, type, init, true); stored >= 0) {
    if (!stored) NoteSkipSite(l, "src/mir/lowervarinit", 646);
    return;
  }
  if (IsViewType(l, type)) {
    // A slice or span starts as an empty view.
    MemsetSlot(l, address, 0, TypeSize(l, type));
    if (init && !StoreSliceValue(l, address, type, init)) NoteSkipSite(l, "src/mir/lowervarinit", 708);
    return;
  }
  if (!construct) {
    MemsetSlot(l, address, 0, TypeSize(l, type));
    if (TypeNeedsDestructor(l, type)) PushScopeCleanup(l, kCleanupDestroyValue, slot, type);
    return;
  }
  if ((kind == kTkUdt || kind == kTkArray) && LowerObjectDecl(l, address, type, init)) {
    if (TypeNeedsDestructor(l, type)) PushScopeCleanup(l, kCleanupDestroyValue, slot, type);
    return;
  }
  if (kind == kTkArray && FixedStringArray(l, type)) {
    // A fixed array of strings starts empty and releases its elements when
    // its scope closes.
    MemsetSlot(l, address, 0, TypeSize(l, type));
    PushScopeCleanup(l, kCleanupReleaseStringArray, slot, type);
    if (init && !StoreVariableInitialiser(l, address, type, init)) NoteSkipSite(l, "src/mir/lowervarinit", 708);
    return;
  }
  if (kind == kTkUdt || kind == kTkArray) {
    // Plain records and fixed-size arrays of scalars start zero-filled, and
    // a record's strings are released when its scope closes. Construction,
    // destructors and initialiser forms are not part of this build yet.
    if (RecordNeedsObjectCode(l, type, 0)) {
      NoteSkipSite(l, "src/mir/lowervarinit", 708);
      return;
    }
    MemsetSlot(l, address, 0, TypeSize(l, type));
    if (kind == kTkUdt) PushScopeCleanup(l, kCleanupDestroyRecord, slot, type);
    if (init && !StoreVariableInitialiser(l, address, type, init)) NoteSkipSite(l, "src/mir/lowervarinit", 708);
    return;
  }
  if (!init || IsAnyInitialiser(l, init)) {
    if (!init) MemsetSlot(l, address, 0, TypeSize(l, type));
    return;
  }
  if (!StoreVariableInitialiser(l, address, type, init)) NoteSkipSite(l, "src/mir/lowervarinit", 708);
}

// The unit's "_GLOBAL__I", which a module constructor of the unit may
// have declared to call before this unit knew what it builds.
static MirFunction* StaticMembersProc(Lowerer& l) {
  const int32_t name = Intern(l, "_GLOBAL__I");
  const int32_t known = FindMirFunction(*l.module, name);
  MirFunction* fn = known >= 0 ? l.module->functions[static_cast<size_t>(known)].get()
                               : NewMirFunction(*l.module, name, kMirVoid);
  fn->isInternal = 1;
  return fn;
}

void CallStaticMembersFirst(Lowerer& l) {
  (void)EmitInst(l, DirectCallInst(l, kMirVoid, FindMirFunction(*l.module, StaticMembersProc(l)->name), 0));
}

int32_t LowerStaticMembers(Lowerer& l) {
  MirFunction* fn = nullptr;
  OuterFunction outer{};
  // Building one member may use another, which joins the list.
  for (size_t i = 0; i < l.staticMembers.size(); ++i) {
    const int32_t symbol = l.staticMembers[i];
    const auto& defined = l.definedStaticMembers;
    if (std::find(defined.begin(), defined.end(), symbol) != defined.end()) continue;
    const Symbol* s = SymbolOf(l, symbol);
    const int32_t g = GlobalOfSymbol(l, symbol);
    if (!s || g < 0) continue;
    const int32_t item = static_cast<int32_t>(s->payload);
    int32_t init = KindOf(l, item) == N_VAR_ITEM ? DeclOfNode(*l.tree, item).b : 0;
    if (IsAnyInitialiser(l, init)) init = 0;
    const int32_t type = TypeUnqualified(*l.types, s->type);
    const bool object = BuiltAsObject(l, type);
    if (!object && (!init || LowerGlobalStorage(l, symbol, init))) {
      if (GlobalHasInitializer(l, g)) MirGlobalAt(*l.module, g).isLinkOnce = 1;
      continue;
    }
    if (!fn) {
      fn = StaticMembersProc(l);
      fn->isDefinition = 1;
      fn->isCtor = 1;
      outer = EnterGeneratedFunction(l, fn);
    }
    const int32_t flag = HasDefFlag(l, g);
    const MirValue given = EmitLoad(l, MirGlobalValue(flag), kMirI64, 0);
    const MirValue elsewhere = EmitBinary(l, kMirOpICmpNe, kMirI64, given, EmitConst(l, 0, kMirI64));
    if (elsewhere.kind == kMirValNone) continue;
    const int32_t implicit = NewBlock(l, "static.implicit");
    const int32_t written = NewBlock(l, "static.written");
    SetTerminator(l, kMirTermCondBr, written, implicit, elsewhere);
    l.block = implicit;
    const bool built = object ? LowerStaticObject(l, symbol, type, init, true) : LowerStaticInit(l, symbol, init, true);
    if (!built) NoteSkipSite(l, "src/mir/lowervarinit", 708);
    if (BlockOpen(l) && !CurrentBlockTerminated(l)) EmitBranch(l, written);
    l.block = written;
  }
  if (!fn) {
    // Module constructors call it all the same: it builds nothing.
    if (FindMirFunction(*l.module, Intern(l, "_GLOBAL__I")) < 0) return -1;
    fn = StaticMembersProc(l);
    fn->isDefinition = 1;
    outer = EnterGeneratedFunction(l, fn);
  }
  if (BlockOpen(l) && !CurrentBlockTerminated(l)) SetTerminator(l, kMirTermRet, -1, -1, ZeroResult());
  RepairBlocks(l);
  LeaveGeneratedFunction(l, outer);
  return FindMirFunction(*l.module, fn->name);
}

void LowerVarInit(Lowerer& l, int32_t decl) {
  const DeclRecord d = DeclOfNode(*l.tree, decl);
  if (d.op == KW_REDIM) {
    if (!LowerRedimStatement(l, decl)) NoteSkipSite(l, "src/mir/lowervarinit", 15);
    return;
  }
  const bool byref = (NodeFlagsAt(*l.tree, decl) & NF_BYREF) != 0;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = ChildAt(l, d.start + i);
    LowerVarItem(l, decl, item, byref || (NodeFlagsAt(*l.tree, item) & NF_BYREF));
  }
}

}  // namespace vexa
