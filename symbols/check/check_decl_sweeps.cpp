// The late sweeps over whole declarations, after the node walk: constant
// types, REDIM items, byref variables and their initialisers, dereferences
// of 'any ptr', var-len strings declared '= any', pointer depth, bounds that
// mix 'any' with written ranges, jumps inside each body, cycles among a
// module's constants, arrays sized by an initialiser that asks their own
// ubound, value lists that fill fields out of reach or fields that need
// constructing or carry defaults, and qualified definitions inside bodies.
// Each sweep goes over the whole unit before the next.
#include <string>
#include <unordered_set>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/check/check.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/resolve/resolve_checks.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

constexpr int32_t kMaxPointerLevels = 8;
constexpr int32_t kPointerCountCap = 64;
constexpr int32_t kParenLevels = 16;

bool IdentSpelledAny(Checker& k, int32_t node) { return KindOf(k, node) == N_IDENT && IdentIs(k, node, "any"); }

bool IsFixedTextElement(int b) { return b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr; }

// Constants hold numbers, strings and pointers: not records, arrays or 'any'.
void CheckConstantTypes(Checker& k, int32_t constNode) {
  const DeclRecord& d = NodeDeclRecord(k, constNode);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, NodeDeclRecord(k, constNode), i);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const DeclRecord& r = NodeDeclRecord(k, item);
    if (r.a == 0) continue;
    const int32_t t = Unqual(k, TypeOfNode(k, r.a));
    const uint8_t kind = TypeKindAt(k, t);
    if (kind == kTkUdt || kind == kTkArray || (kind == kTkBuiltin && BuiltinOf(k, t) == kTyAny))
      ReportWithName(k, kVXA0748, item, static_cast<int32_t>(r.name));
  }
}

void CheckRedimItems(Checker& k, int32_t varNode) {
  const DeclRecord& d = NodeDeclRecord(k, varNode);
  if (d.op != KW_REDIM) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, NodeDeclRecord(k, varNode), i);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const DeclRecord& r = NodeDeclRecord(k, item);
    const std::string name = NameText(k, static_cast<int32_t>(r.name));
    const int32_t s = SymOf(k, item);
    const int32_t type = StripByref(k, SymTypeOf(k, s));
    if (KindOf(k, r.c) != N_BLOCK) {
      if (!(type != 0 && TypeKindAt(k, type) != kTkArray)) ReportAt(k, kVXA0752, item, name);
      continue;
    }
    if (r.a != 0) continue;
    if (TypeKindAt(k, type) == kTkArray && TypeIsConst(*k.types, TypeBaseOf(*k.types, type))) {
      // A REDIM that declares its array has had this from the array rules.
      if (!ReportedAt(k, kVXA0692, item)) ReportAt(k, kVXA0692, item, name);
      continue;
    }
    const bool holdsTarget = r.declFlags == KW_REDIM;
    // A field's array is sized by this REDIM alone: without bounds there
    // is nothing for it to do, and nothing the build could give it.
    if ((FlagsOf(k, item) & NF_QUALIFIED) && ListCount(k, r.c) == 0) {
      ReportWithWrittenName(k, kVXA0752, item, static_cast<int32_t>(r.name));
      continue;
    }
    if ((FlagsOf(k, item) & NF_QUALIFIED) || holdsTarget || (s != 0 && ListCount(k, r.c) > 0)) continue;
    ReportAt(k, kVXA0751, item, name);
  }
}

// A type's array fields are declared with DIM: a REDIM line in a type is
// told once, at the line, when an item of it has no bounds. The parser
// tells a line that begins 'redim name()' itself.
void CheckRedimFields(Checker& k, int32_t typeNode) {
  const DeclRecord& t = NodeDeclRecord(k, typeNode);
  for (int32_t i = 0; i < t.count; ++i) {
    const int32_t line = DeclItem(k, NodeDeclRecord(k, typeNode), i);
    if (KindOf(k, line) != N_VAR || NodeDeclRecord(k, line).op != KW_REDIM) continue;
    const DeclRecord& d = NodeDeclRecord(k, line);
    for (int32_t j = 0; j < d.count; ++j) {
      const int32_t item = DeclItem(k, NodeDeclRecord(k, line), j);
      if (KindOf(k, item) != N_VAR_ITEM) continue;
      const int32_t bounds = NodeDeclRecord(k, item).c;
      if (KindOf(k, bounds) == N_BLOCK && ListCount(k, bounds) > 0) continue;
      if (!ReportedAt(k, kVXA0766, line)) ReportAt(k, kVXA0766, line);
      break;
    }
  }
}

bool IsAnyPointer(Checker& k, int32_t type) {
  const int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) != kTkPointer) return false;
  const int32_t base = Unqual(k, TypeBaseOf(*k.types, t));
  return TypeKindAt(k, base) == kTkBuiltin && BuiltinOf(k, base) == kTyAny;
}

// Only the first type reference with too many levels is reported.
bool CheckPointerDepth(Checker& k, int32_t typeRef) {
  int32_t t = Unqual(k, TypeOfNode(k, typeRef));
  int32_t levels = 0;
  while (t != 0 && TypeKindAt(k, t) == kTkPointer && levels < kPointerCountCap) {
    ++levels;
    t = Unqual(k, TypeBaseOf(*k.types, t));
  }
  if (levels <= kMaxPointerLevels) return false;
  ReportAt(k, kVXA0760, typeRef);
  return true;
}

void CheckAnyMixedBounds(Checker& k, int32_t item) {
  const int32_t block = NodeDeclRecord(k, item).c;
  if (KindOf(k, block) != N_BLOCK || ListCount(k, block) < 2) return;
  bool range = false, any = false;
  for (int32_t i = 0; i < ListCount(k, block); ++i) {
    const int32_t dim = ListItem(k, block, i);
    range = range || KindOf(k, dim) == N_CASE_RANGE;
    any = any || IdentSpelledAny(k, dim);
  }
  if (range && any) ReportWithName(k, kVXA0765, item, static_cast<int32_t>(NodeDeclRecord(k, item).name));
}

// The var-len string variables and fields declared '= any'.
void CheckStringsDeclaredAny(Checker& k, int32_t symbol) {
  // The record is read once for its kind, type and flags.
  const Symbol* sym = SymbolAt(*k.symbols, symbol);
  if (!sym || (sym->kind != kDeclVar && sym->kind != kDeclField)) return;
  int32_t t = StripByref(k, sym->type);
  if (TypeKindAt(k, t) == kTkArray) t = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, t) != kTkBuiltin || BuiltinOf(k, t) != kTyString) return;
  const int32_t decl = SymDeclNodeOf(k, symbol);
  int32_t value = 0;
  if (KindOf(k, decl) == N_FIELD && !(sym->flags & kSymBitField)) value = NodeDeclRecord(k, decl).c;
  else if (KindOf(k, decl) == N_VAR_ITEM) value = NodeDeclRecord(k, decl).b;
  if (IdentSpelledAny(k, value)) ReportNamingSymbol(k, kVXA0771, value, symbol);
}

bool IsConstantIndex(Checker& k, int32_t index) {
  if (KindOf(k, index) == N_UNARY) index = NodeUnaryOperand(k, index);
  if (KindOf(k, index) == N_INT_LIT) return true;
  if (KindOf(k, index) != N_IDENT) return false;
  const uint8_t kind = SymKindOf(k, SymOf(k, index));
  return kind == kDeclConst || kind == kDeclEnumConst;
}

// A shared or static reference must be bound to storage that exists as long
// as it does: a variable, or a constant element of a fixed array.
bool BindsLongLivedStorage(Checker& k, int32_t init) {
  int32_t j = init;
  for (int32_t i = 0; i < kParenLevels && KindOf(k, j) == N_PAREN && ListCount(k, j) == 1; ++i) j = ListItem(k, j, 0);
  switch (KindOf(k, j)) {
    case N_CALL: {
      const int32_t s = SymOf(k, ListHead(k, j));
      if (SymKindOf(k, s) == kDeclVar) {
        const int32_t t = SymTypeOf(k, s);
        if (t == 0 || TypeIsDynArray(*k.types, StripByref(k, t))) return false;
        for (int32_t i = 0; i < ListCount(k, j); ++i)
          if (!IsConstantIndex(k, ListItem(k, j, i))) return false;
        return true;
      }
      if (SymKindOf(k, s) == kDeclProc) {
        const int32_t proc = SymDeclNodeOf(k, s);
        const bool byrefResult = KindOf(k, proc) == N_PROC && ((FlagsOf(k, proc) & NF_BYREF) ||
                                                                (NodeDeclRecord(k, proc).declFlags & kModByrefResult));
        return !byrefResult;
      }
      return false;
    }
    case N_MEMBER: {
      const int32_t s = SymOf(k, j);
      return s != 0 && (SymKindOf(k, s) == kDeclVar || (SymFlagsOf(k, s) & kSymStatic));
    }
    case N_DEREF: return false;
    default: return true;
  }
}

int32_t TextElementType(Checker& k, int32_t type) {
  const int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) == kTkArray) {
    const int32_t e = Unqual(k, TypeBaseOf(*k.types, t));
    if (TypeKindAt(k, e) == kTkBuiltin && (IsFixedTextElement(BuiltinOf(k, e)) || BuiltinOf(k, e) == kTyUstring))
      return e;
  }
  return t;
}

void CheckByrefVariable(Checker& k, int32_t symbol) {
  const Symbol* sym = SymbolAt(*k.symbols, symbol);
  if (!sym || sym->kind != kDeclVar || !(sym->flags & kSymByref)) return;
  const int32_t item = SymDeclNodeOf(k, symbol);
  if (KindOf(k, item) != N_VAR_ITEM) return;
  const DeclRecord& r = NodeDeclRecord(k, item);
  const int32_t init = r.b;
  if (init == 0) return;
  const std::string name = SymName(k, symbol);
  const uint16_t kind = KindOf(k, init);
  if (kind == N_STRING_LIT && r.a != 0) {
    const int32_t t = StripByref(k, SymTypeOf(k, symbol));
    if (TypeKindAt(k, t) == kTkBuiltin && BuiltinOf(k, t) == kTyString) ReportAt(k, kVXA0729, init, name);
    return;
  }
  if (kind == N_CALL && SymKindOf(k, SymOf(k, ListHead(k, init))) == kDeclType) {
    ReportAt(k, kVXA0643, init, name);
    return;
  }
  if (kind == N_MEMBER && (SymFlagsOf(k, SymOf(k, init)) & kSymBitField) && SymKindOf(k, SymOf(k, init)) == kDeclField) {
    ReportNamingSymbol(k, kVXA0753, init, SymOf(k, init));
    return;
  }
  if (kind == N_TUPLE && ListCount(k, init) == 0) {
    ReportAt(k, kVXA0643, init, name);
    return;
  }
  // Bound to no storage at all: told with the other byref initialisers.
  if (IsComputedValue(k, init)) return;
  const uint32_t flags = SymFlagsOf(k, symbol);
  if ((flags & (kSymShared | kSymStatic)) && !BindsLongLivedStorage(k, init)) {
    ReportAt(k, kVXA0888, init, name);
    return;
  }
  if (kind == N_IDENT && (flags & kSymStatic)) {
    const int32_t target = SymOf(k, init);
    if (SymKindOf(k, target) == kDeclVar &&
        !(SymFlagsOf(k, target) & (kSymShared | kSymStatic | kSymExtern | kSymCommon))) {
      ReportAt(k, kVXA0730, init, name);
      return;
    }
  }
  if ((kind == N_IDENT || kind == N_MEMBER) && r.a != 0) {
    const int32_t t = StripByref(k, SymTypeOf(k, symbol));
    const int32_t u = TextElementType(k, TypeOfNode(k, init));
    if (TypeKindAt(k, t) == kTkBuiltin && TypeKindAt(k, u) == kTkBuiltin && BuiltinOf(k, t) != kTyAny &&
        BuiltinOf(k, t) != BuiltinOf(k, u))
      ReportAt(k, kVXA0729, init, name);
  }
}

// Bounds written '...' take their size from the initialiser, so the
// initialiser cannot ask the array's own ubound. A name declared EXTERN
// anywhere in the unit is sized by its definition elsewhere.
void CheckUboundInOwnInit(Checker& k, int32_t s, const std::unordered_set<int32_t>& externNames) {
  if (SymKindOf(k, s) != kDeclVar || (SymFlagsOf(k, s) & (kSymExtern | kSymCommon))) return;
  const int32_t item = SymDeclNodeOf(k, s);
  if (KindOf(k, item) != N_VAR_ITEM) return;
  const DeclRecord& d = NodeDeclRecord(k, item);
  if (d.b == 0 || KindOf(k, d.c) != N_BLOCK) return;
  bool sizedByInit = false;
  for (int32_t i = 0; i < ListCount(k, d.c) && !sizedByInit; ++i) {
    const int32_t dim = ListItem(k, d.c, i);
    if (KindOf(k, dim) != N_CASE_RANGE) continue;
    const DeclRecord& r = NodeDeclRecord(k, dim);
    sizedByInit = KindOf(k, r.a) == N_ELLIPSIS || KindOf(k, r.b) == N_ELLIPSIS;
  }
  if (!sizedByInit || externNames.count(LowerIdOf(k, static_cast<int32_t>(d.name)))) return;
  if (MentionsUbound(k, d.b, s, 0)) ReportNamingSymbol(k, kVXA0744, d.b, s);
}

std::unordered_set<int32_t> ExternItemNames(Checker& k) {
  std::unordered_set<int32_t> names;
  if (!AnyVarLineOp(k, KW_EXTERN)) return names;
  for (int32_t n : NodesOfKind(k, N_VAR)) {
    if (NodeDeclRecord(k, n).op != KW_EXTERN) continue;
    const DeclRecord& d = NodeDeclRecord(k, n);
    for (int32_t i = 0; i < d.count; ++i)
      names.insert(LowerIdOf(k, static_cast<int32_t>(NodeDeclRecord(k, DeclItem(k, d, i)).name)));
  }
  return names;
}

// A value list for a TYPE without constructor fills every field, so each
// must be reachable from where the variable is declared.
void CheckTupleInitFields(Checker& k, int32_t s) {
  const Symbol* sym = SymbolAt(*k.symbols, s);
  if (!sym || sym->kind != kDeclVar || sym->type == 0) return;
  // A type that is no TYPE has no fields: its nodes need not be read.
  if (PlainlyNoUdt(k, sym->type)) return;
  const int32_t item = SymDeclNodeOf(k, s);
  if (KindOf(k, item) != N_VAR_ITEM) return;
  const int32_t init = NodeDeclRecord(k, item).b;
  if (KindOf(k, init) != N_PAREN && KindOf(k, init) != N_TUPLE) return;
  const int32_t type = StripByref(k, SymTypeOf(k, s));
  if (ChainDeclares(k, type, "__ctor")) return;
  const int32_t field = FindUnreachableField(k, type, EnclosingTypeOfScope(k, SymScopeOf(k, s)));
  if (field != 0) ReportUnreachableField(k, field, type, init);
}

// Whether a sweep whose rule reads only pointer types for which `matches`
// holds may find one: some type of the table matches, or some type is
// const, whose Unqual in the sweep may make its plain twin. The entries are
// read as they are: Unqual only drops the const flag and keeps kind and
// base, so a type the sweep reaches behind its const layers is one of them.
template <typename Matches>
bool PointerSweepMayFind(const Checker& k, Matches matches) {
  const StableVector<TypeEntry>& entries = k.types->entries;
  if (entries.size() < 2) return false;
  return !ForEachRecord(entries, 1, entries.size() - 1, [&](size_t id, const TypeEntry& e) {
    return !(e.flags & kTfConst) && (e.kind != kTkPointer || !matches(id, e));
  });
}

bool IsPointerToAnyEntry(const Checker& k, const TypeEntry& e) {
  const TypeEntry* base = TypeEntryOrNull(*k.types, e.base);
  return base && base->kind == kTkBuiltin && base->builtin == kTyAny;
}

// More than kMaxPointerLevels pointers deep, counted as CheckPointerDepth
// counts them.
bool IsDeepPointerEntry(const Checker& k, size_t id) {
  int32_t levels = 0;
  for (const TypeEntry* t = TypeEntryOrNull(*k.types, static_cast<int32_t>(id));
       t && t->kind == kTkPointer && levels <= kMaxPointerLevels; t = TypeEntryOrNull(*k.types, t->base))
    ++levels;
  return levels > kMaxPointerLevels;
}

}  // namespace

void CheckDeclarations(Checker& k) {
  // The symbol sweeps read only the kinds their rules judge, up to the
  // symbols there were at the start.
  const int32_t symbolCount = SymbolCount(*k.symbols);
  const auto upToStart = [&](int32_t s) { return s <= symbolCount; };
  CheckVarInitConversions(k);
  CheckFieldInitializers(k);
  // Only a byref variable is judged: told by its flags before the call.
  for (int32_t s : SymbolsOfKind(k, kDeclVar))
    if (upToStart(s) && (SymFlagsOf(k, s) & kSymByref)) CheckByrefVariable(k, s);
  CheckUsingAmbiguity(k);
  CheckTypeBuildTarget(k);
  CheckExternVariables(k);
  // Only bounds written with '...' are sized by their initialiser: in a unit
  // without one the rule has nothing to read.
  if (NodesOfKind(k, N_ELLIPSIS).size() > 0) {
    const std::unordered_set<int32_t> externNames = ExternItemNames(k);
    for (int32_t s : SymbolsOfKind(k, kDeclVar))
      if (upToStart(s)) CheckUboundInOwnInit(k, s, externNames);
  }
  for (int32_t s : SymbolsOfKind(k, kDeclVar))
    if (upToStart(s)) CheckTupleInitFields(k, s);
  for (int32_t n : NodesOfKind(k, N_CONST)) CheckConstantTypes(k, n);
  for (int32_t n : RedimLines(k)) CheckRedimItems(k, n);
  CheckForeignInterfaces(k);
  CheckInitListFields(k);
  CheckTypeBuildVarLenFields(k);
  // The type table is small beside the unit's indexes and dereferences.
  if ((NodesOfKind(k, N_INDEX).size() > 0 || NodesOfKind(k, N_DEREF).size() > 0) &&
      PointerSweepMayFind(k, [&](size_t, const TypeEntry& e) { return IsPointerToAnyEntry(k, e); }))
    for (int32_t n : NodesOfKinds(k, {N_INDEX, N_DEREF})) {
      const int32_t operand = KindOf(k, n) == N_INDEX ? ListHead(k, n) : NodeUnaryOperand(k, n);
      if (operand != 0 && IsAnyPointer(k, TypeOfNode(k, operand))) ReportAt(k, kVXA0933, n);
    }
  CheckUnitJumps(k);
  CheckSetterOnlyProperties(k);
  CheckMethodAssignedLikeField(k);
  CheckIndexerProperty(k);
  CheckConstObjectCalls(k);
  CheckStaticMemberUses(k);
  CheckBraceInitializers(k);
  for (int32_t s : SymbolsOfKinds(k, {kDeclVar, kDeclField}))
    if (upToStart(s)) CheckStringsDeclaredAny(k, s);
  CheckStaticInitializers(k);
  CheckLaterDeclaredInits(k);
  CheckConstCycles(k);
  if (PointerSweepMayFind(k, [&](size_t id, const TypeEntry&) { return IsDeepPointerEntry(k, id); }))
    for (int32_t n : NodesOfKind(k, N_TYPEREF))
      if ((FlagsOf(k, n) & NF_PTR) && CheckPointerDepth(k, n)) break;
  CheckQualifiedDefinitions(k, k.rootNode);
  // Mixed bounds need a written range among them.
  if (NodesOfKind(k, N_CASE_RANGE).size() > 0)
    for (int32_t n : NodesOfKind(k, N_VAR_ITEM)) CheckAnyMixedBounds(k, n);
  // A REDIM line in a type is one of the unit's REDIM lines.
  if (RedimLines(k).size() > 0)
    for (int32_t n : NodesOfKind(k, N_TYPE)) CheckRedimFields(k, n);
  // A call TYPEOF asks about stands in a type, where the walk of the
  // statements does not go: held to its procedure's parameters here, it
  // gave its variable no type and the build stopped at it.
  for (int32_t n : NodesOfKind(k, N_TYPEREF)) {
    const DeclRecord& d = NodeDeclRecord(k, n);
    if (d.op != KW_TYPEOF || KindOf(k, d.b) != N_CALL) continue;
    const int32_t e = ErrorsSoFar(k);
    CheckCallArguments(k, d.b);
    if (ErrorsSoFar(k) == e) CheckCallNodeArgs(k, d.b);
  }
  CheckUstringInitializers(k);
  CheckIncompleteTypes(k);
  CheckIncompleteByrefResults(k);
  CheckLeftOutListValues(k);
}

}  // namespace vexa
