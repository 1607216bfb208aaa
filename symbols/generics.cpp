// The silent pre-pass of units with types or generic procedures, and the
// entry points of generic instantiation. Instances are made by parsing a
// generic again with its type arguments bound, which needs the unit's saved
// token stream; until that is wired, no instance is made and a use of a
// generic stays unresolved (its written type arguments are still checked).
#include <algorithm>

#include "src/driver/diagnostics.h"
#include "symbols/resolve.h"
#include "symbols/resolve_util.h"

namespace vexa {

using namespace resolve;

// Calls of generic procedures are bound once their instances can be parsed.
int32_t ResolveGenericCall(Resolver&, int32_t, int32_t) { return 0; }

// Depth is held against the limit, level against the larger of 256 and the limit. With a limit of
// 50 and a level under 256, a depth of 50 is refused and the message says 50. A refusal returns
// false each time but is reported once per source offset.
bool InstanceDepthOk(Resolver& r, int32_t node, const std::string& name) {
  const int32_t limit = r.instDepthLimit;
  const int32_t levels = std::max(256, limit);
  if (r.instLevel < levels && r.instDepth < limit) return true;
  int32_t offset = Offset(r, node);
  if (r.instanceDepthOffsets.insert(offset).second)
    Report(r, "VXA0829", offset, name, std::to_string(r.instLevel >= levels ? levels : limit));
  return false;
}

// Opens a diagnostic scope under the current one, titled from the name and the argument spellings,
// such as "Pair( of A, B )". A zero node gives no position to attach it to, so the fallback is
// handed back.
int32_t InstantiationContext(Resolver& r, int32_t node, const std::string& name, const std::vector<int32_t>& args,
                             int32_t fallback) {
  if (node == 0) return fallback;
  std::string text = name + "( of ";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + TypeSpelling(*r.types, args[i]);
  text += " )";
  return OpenDiagScope(*r.diags, text, SpanAt(Offset(r, node)), CurrentDiagScope(*r.diags));
}

namespace {

// Whether pointer and byref layers of a type end in a type.
bool EndsInType(Resolver& r, int32_t type) {
  // At most 16 layers are peeled, so a cyclic chain still ends; after that a nonzero type is
  // accepted as it is.
  for (int32_t steps = 0; steps < 16; ++steps) {
    if (type == 0) return false;
    uint8_t k = TypeKindOf(*r.types, type);
    if (k != kTkPointer && k != kTkByref) return true;
    type = TypeBaseOf(*r.types, type);
  }
  return type != 0;
}

}  // namespace

// Returns the instance's type, or 0 when the symbol is no generic type, the argument count
// differs, an argument does not resolve or the depth check refuses. Those exits come before this
// instance is declared or its parameters are bound, so they leave nothing to undo.
int32_t InstantiateGeneric(Resolver& r, int32_t node, int32_t scope, int32_t generic) {
  SymbolTable& t = *r.symbols;
  const Symbol* g = SymbolAt(t, generic);
  if (!g || g->kind != kDeclType) return 0;
  const int32_t decl = SymDeclNode(r, generic);
  const uint16_t declKind = Kind(r, decl);
  if (declKind != N_TYPE && declKind != N_INTERFACE) return 0;
  const DeclRecord gd = Decl(r, decl);
  if (Kind(r, gd.b) != N_BLOCK) return 0;
  const ListHeader params = List(r, gd.b);
  const DeclRecord use = Decl(r, node);
  if (use.count != params.count || use.count == 0) return 0;
  std::vector<int32_t> args;
  for (int32_t i = 0; i < use.count; ++i) {
    int32_t a = ResolveTypeRefAt(r, Item(r, use.start, i), scope);
    if (!EndsInType(r, a)) return 0;
    args.push_back(a);
  }
  const std::string genericName = Text(r, static_cast<int32_t>(gd.name));
  // The key is made of type ids: arguments 12 and 7 give "Name<12,7>". ParseInstanceArgs reads the
  // ids back out of this text, so the two must change together.
  std::string instanceText = genericName + "<";
  for (size_t i = 0; i < args.size(); ++i) instanceText += (i ? "," : "") + std::to_string(args[i]);
  instanceText += ">";
  const int32_t instanceName = LowerOf(r, instanceText);
  const int32_t home = g->scope != 0 ? g->scope : 1;
  // A known instance is returned before the depth check, so reuse is not refused as nesting. This
  // also ends self-reference: a field naming its own instance finds the symbol declared below,
  // whose type is set before the fields are resolved.
  if (const Symbol* cached = SymbolAt(t, LookupInScopeAs(t, home, instanceName, true)))
    return cached->kind == kDeclType ? cached->type : 0;
  if (!InstanceDepthOk(r, node, genericName)) return 0;
  const uint32_t visibility = g->flags & 0x3800000u;
  int32_t inst = DeclareSymbol(t, home, instanceName, kDeclType, Offset(r, node)).symbol;
  if (SymbolAt(t, inst) == nullptr) return 0;
  // The scope hangs under the generic's home, so field types are looked up from where the generic
  // was declared, not from where it is used.
  const int32_t members = NewScope(t, kScopeType, home, inst);
  const int32_t type = InternType(*r.types, kTkUdt, instanceName, home, 0);
  if (declKind == N_INTERFACE) SetTypeFlagBit6(*r.types, type);
  Symbol* s = Sym(r, inst);
  s->flags |= visibility | ((gd.declFlags & 0x200) ? kSymUnion : 0u);
  s->memberScope = members;
  s->type = type;
  s->payload = decl;
  // boundNames and boundTypes are parallel stacks: both grow together below and are cut back to
  // this length at the end, which lets instantiations nest.
  const size_t boundBefore = r.boundNames.size();
  for (int32_t i = 0; i < params.count; ++i) {
    int32_t p = Item(r, params.start, i);
    if (Kind(r, p) != N_IDENT) continue;
    r.boundNames.push_back(Lower(r, IdentName(r, p)));
    r.boundTypes.push_back(args[static_cast<size_t>(i)]);
  }
  const int32_t context = InstantiationContext(r, node, genericName, args, r.instContext);
  DiagPushScope(*r.diags, context);
  ++r.instDepth;
  ++r.instLevel;
  for (int32_t i = 0; i < gd.count; ++i) {
    int32_t field = Item(r, gd.start, i);
    if (Kind(r, field) != N_FIELD) continue;
    DeclRecord fd = Decl(r, field);
    if (fd.name == 0) continue;
    int32_t ft = ResolveTypeRef(r, fd.a, members);
    ft = ArrayVarType(r, ft, field, members);
    int32_t f = DeclareSymbol(t, members, Lower(r, static_cast<int32_t>(fd.name)), kDeclField, Offset(r, field)).symbol;
    if (Symbol* fs = SymbolAt(t, f)) {
      fs->type = ft;
      if (fd.b == 0) fs->payload = field;
      if (fd.declFlags & 0x400) fs->flags |= kSymPrivateMember;
      if (fd.declFlags & 0x800) fs->flags |= kSymProtectedMember;
    }
  }
  --r.instLevel;
  --r.instDepth;
  DiagPopScope(*r.diags, context);
  if (SymbolAt(t, inst) != nullptr) {
    // Queue entries are groups of four: declaration, instance symbol, first argument index,
    // argument count. The index is the size of typeInstanceArgs before the append below, so with
    // five stored and two new arguments the entry ends in 5, 2.
    for (int32_t v : {decl, inst, static_cast<int32_t>(r.typeInstanceArgs.size()), static_cast<int32_t>(args.size())})
      r.typeInstanceQueue.push_back(v);
    r.typeInstanceArgs.insert(r.typeInstanceArgs.end(), args.begin(), args.end());
  }
  r.boundNames.resize(boundBefore);
  r.boundTypes.resize(boundBefore);
  return type;
}

// An overloaded or generic procedure gives 0, as does a result or parameter type that fails to
// resolve. A result type that is not written counts as void.
int32_t ProcPtrTypeOfName(Resolver& r, int32_t ident, int32_t scope) {
  if (Kind(r, ident) != N_IDENT) return 0;
  int32_t S = LookupName(*r.symbols, scope, Lower(r, IdentName(r, ident)));
  const Symbol* s = SymbolAt(*r.symbols, S);
  if (!s || s->kind != kDeclProc || s->nextSameName != 0) return 0;
  int32_t decl = SymDeclNode(r, S);
  if (Kind(r, decl) != N_PROC) return 0;
  DeclRecord d = Decl(r, decl);
  if (d.declFlags & 0x1000) return 0;
  int32_t own = NodeScope(*r.info, decl);
  int32_t at = own != 0 ? own : scope;
  int32_t result = d.a != 0 ? ResolveTypeRef(r, d.a, at) : BuiltinTy(kTyVoid);
  if (result == 0) return 0;
  std::vector<int32_t> params;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t p = Item(r, d.start, i);
    if (Kind(r, p) != N_PARAM) continue;
    int32_t pt = ResolveTypeRef(r, Decl(r, p).a, at);
    if (pt == 0) return 0;
    if (Flags(r, p) & 0x10) pt = ByrefTo(*r.types, pt);
    params.push_back(pt);
  }
  return PointerTo(*r.types, InternProcType(*r.types, result, params, false, (d.declFlags & 0x200) != 0, false));
}
void InstantiateTypeMembers(Resolver&) {}
void InstantiateQueuedProcs(Resolver&) {}

bool UnitNeedsPrepass(Resolver& r) {
  const int32_t count = NodeCount(*r.tree);
  const int32_t visitFields = LowerOf(r, "visitfields"), visitValue = LowerOf(r, "visitvalue");
  for (int32_t node = 1; node <= count; ++node) {
    uint16_t k = NodeKindAt(*r.tree, node);
    if (k == N_IDENT) {
      int32_t n = Lower(r, IdentName(r, node));
      if (n == visitFields || n == visitValue) return true;
      continue;
    }
    if (k != N_TYPE && k != N_PROC) continue;
    // The prelude's own types do not make every unit need the pre-pass.
    if (r.sources && IsBuiltinOffset(*r.sources, Offset(r, node))) continue;
    if (k == N_TYPE || (Decl(r, node).declFlags & 0x1000)) return true;
  }
  return false;
}

void ResolveStatements(Resolver& r, int32_t root) {
  if (!UnitNeedsPrepass(r)) return;
  const DiagMarkState mark = DiagMark(*r.diags);
  const int32_t usingsBefore = UsingEntryCount(*r.symbols);
  // The listing's figures describe the main walk only.
  const ResolveStats statsBefore = *r.stats;
  ResolveNode(r, root, 1);
  // Depth reports are copied out before the rollback drops them. The main walk finds the outer
  // instances cached and may never reach the refused one again, so the report could otherwise be
  // lost.
  std::vector<Diagnostic> depthReports;
  const int depthRow = Row("VXA0829");
  for (size_t i = static_cast<size_t>(mark.pending); i < r.diags->pending.size(); ++i)
    if (r.diags->pending[i].row == depthRow) depthReports.push_back(r.diags->pending[i]);
  DiagRollback(*r.diags, mark);
  // Every once-only set is emptied, so that the main walk reports again what
  // the silent walk found; leaving one filled would silence it for good.
  r.runtimeClashOffsets.clear();
  r.typeArgOffsets.clear();
  r.procNotTypeNodes.clear();
  r.instanceDepthOffsets.clear();
  ResetJumpTracking(r);
  for (Diagnostic& d : depthReports) {
    // Marking the offset keeps the main walk from reporting the same place a second time.
    r.instanceDepthOffsets.insert(static_cast<int32_t>(d.range.start));
    PushDiagnostic(*r.diags, std::move(d));
    ++r.diags->errorCount;
  }
  *r.stats = statsBefore;
  r.nestingReported = false;
  InstantiateTypeMembers(r);
  InstantiateQueuedProcs(r);
  TrimUsings(*r.symbols, usingsBefore, UsingEntryCount(*r.symbols));
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
}

}  // namespace vexa
