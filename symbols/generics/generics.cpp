// The silent pre-pass of units with types or generic procedures, and the
// entry points of generic instantiation. Instances are made by parsing a
// generic again with its type arguments bound, which needs the unit's saved
// token stream; without it no instance is made and a use of a generic stays
// unresolved (its written type arguments are still checked).
#include <algorithm>
#include <vector>

#include "src/base/diagnostics.h"
#include "src/base/text.h"
#include "src/parse/parser.h"
#include "symbols/collect/decl_collect.h"
#include "symbols/linkage/mangle.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"

namespace vexa {

using namespace resolve;


namespace {

void ReportInstanceCap(Resolver& r) {
  Report(r, kVXA0991, r.instanceCapOffset, "more than " + std::to_string(kMaxUnitInstances) + " generic instances");
}

}  // namespace

bool InstanceDepthOk(Resolver& r, int32_t node, const std::string& name) {
  // Nested instantiations recurse on the stack, so their depth is capped
  // whatever -maxinstdepth asks; queued instances only count levels.
  const int32_t limit = std::min(r.instDepthLimit, kMaxNestedInstances);
  const int32_t levels = std::max(256, r.instDepthLimit);
  int32_t offset = Offset(r, node);
  if (r.instanceCount >= kMaxUnitInstances) {
    if (r.instanceCapOffset == 0) {
      r.instanceCapOffset = std::max(offset, 1);
      ReportInstanceCap(r);
    }
    return false;
  }
  if (r.instLevel < levels && r.instDepth < limit) {
    ++r.instanceCount;
    return true;
  }
  if (r.instanceDepthOffsets.insert(offset).second)
    Report(r, kVXA0829, offset, name, std::to_string(r.instLevel >= levels ? levels : limit));
  return false;
}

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
  for (int32_t steps = 0; steps < 16; ++steps) {
    if (type == 0) return false;
    uint8_t k = TypeKindOf(*r.types, type);
    if (k != kTkPointer && k != kTkByref) return true;
    type = TypeBaseOf(*r.types, type);
  }
  return type != 0;
}

}  // namespace

namespace {

// The static data members of a generic TYPE, declared again in an
// instance's member scope: each instance has its own (its global is named
// from the instance's scope), of its own types, and its methods find them
// by their bare names as an ordinary type's do. They keep the flags the
// generic's declaration gave its own symbols.
void DeclareInstanceStatics(Resolver& r, const DeclRecord& gd, int32_t genericMembers, int32_t members) {
  SymbolTable& t = *r.symbols;
  for (int32_t i = 0; i < gd.count; ++i) {
    const int32_t stmt = Item(r, gd.start, i);
    if (Kind(r, stmt) != N_VAR) continue;
    const DeclRecord sd = Decl(r, stmt);
    for (int32_t j = 0; j < sd.count; ++j) {
      const int32_t item = Item(r, sd.start, j);
      if (Kind(r, item) != N_VAR_ITEM) continue;
      const DeclRecord id = Decl(r, item);
      if (id.name == 0 || id.a == 0) continue;
      const int32_t name = Lower(r, static_cast<int32_t>(id.name));
      const Symbol* own = SymbolAt(t, LookupInScopeAs(t, genericMembers, name, false));
      if (!own || own->kind != kDeclVar || !(own->flags & (kSymStatic | kSymShared))) continue;
      const uint32_t flags = own->flags;
      // Typed as a DIM item is: bounds make it an array of the instance's
      // element type.
      const size_t missesBefore = r.stats->unresolvedTypeRefs.size();
      int32_t type = ResolveTypeRef(r, id.a, members);
      KeepInstanceTypeMisses(r, missesBefore);
      if (Kind(r, id.c) == N_BLOCK) type = ArrayTypeFromBlock(r, type, id.c, id.b, members);
      const int32_t v = DeclareSymbol(t, members, name, kDeclVar, Offset(r, item)).symbol;
      if (Symbol* vs = SymbolAt(t, v)) {
        vs->flags |= flags;
        vs->type = type;
        vs->payload = item;
      }
    }
  }
}

void DeclareInstanceNestedTypes(Resolver& r, const DeclRecord& gd, int32_t members, int32_t context);

}  // namespace

int32_t InstantiateGeneric(Resolver& r, int32_t node, int32_t scope, int32_t generic) {
  const DeclRecord use = Decl(r, node);
  return InstantiateGenericWith(r, node, use.start, use.count, scope, generic);
}

int32_t InstantiateGenericWith(Resolver& r, int32_t node, int32_t first, int32_t count, int32_t scope,
                               int32_t generic) {
  SymbolTable& t = *r.symbols;
  const Symbol* g = SymbolAt(t, generic);
  if (!g || g->kind != kDeclType) return 0;
  // Resolving the arguments may instantiate further types, which moves the
  // symbol records: what is needed of the generic's is taken now.
  const int32_t home = g->scope != 0 ? g->scope : 1;
  // A generic nested in a generic type's template is made only in the
  // instances' copies of it, where the outer type parameters are bound.
  if (IsInsideGenericTemplate(r, home)) return 0;
  const int32_t genericMembers = g->memberScope;
  const uint32_t visibility = g->flags & 0x3800000u;
  g = nullptr;
  const int32_t decl = SymDeclNode(r, generic);
  const uint16_t declKind = Kind(r, decl);
  if (declKind != N_TYPE && declKind != N_INTERFACE) return 0;
  const DeclRecord gd = Decl(r, decl);
  if (Kind(r, gd.b) != N_BLOCK) return 0;
  const ListHeader params = List(r, gd.b);
  if (count != params.count || count == 0) return 0;
  std::vector<int32_t> args;
  for (int32_t i = 0; i < count; ++i) {
    int32_t a = ResolveTypeRefAt(r, Item(r, first, i), scope);
    if (!EndsInType(r, a)) return 0;
    args.push_back(a);
  }
  const std::string genericName = Text(r, static_cast<int32_t>(gd.name));
  std::string instanceText = genericName + "<";
  for (size_t i = 0; i < args.size(); ++i) instanceText += (i ? "," : "") + std::to_string(args[i]);
  instanceText += ">";
  const int32_t instanceName = LowerOf(r, instanceText);
  if (const Symbol* cached = SymbolAt(t, LookupInScopeAs(t, home, instanceName, true)))
    return cached->kind == kDeclType ? cached->type : 0;
  if (!InstanceDepthOk(r, node, genericName)) return 0;
  int32_t inst = DeclareSymbol(t, home, instanceName, kDeclType, Offset(r, node)).symbol;
  if (SymbolAt(t, inst) == nullptr) return 0;
  const int32_t members = NewScope(t, kScopeType, home, inst);
  const int32_t type = InternType(*r.types, kTkUdt, instanceName, home, 0);
  if (declKind == N_INTERFACE) SetTypeFlagBit6(*r.types, type);
  RegisterTemplateInstance(*r.types, instanceName, gd.extra2 != 0 ? static_cast<int32_t>(gd.extra2) : static_cast<int32_t>(gd.name),
                  args);
  Symbol* s = Sym(r, inst);
  s->flags |= visibility | ((Flags(r, decl) & NF_UNION) ? kSymUnion : 0u);
  s->memberScope = members;
  s->type = type;
  s->payload = decl;
  const size_t boundBefore = BindTypeParams(r, gd.b, args);
  // The note names the generic as its declaration writes it.
  const int32_t context = InstantiationContext(
      r, node, gd.extra2 != 0 ? Text(r, static_cast<int32_t>(gd.extra2)) : genericName, args, r.instContext);
  DiagPushScope(*r.diags, context);
  ++r.instDepth;
  ++r.instLevel;
  // Initialisers are resolved with the parameters bound, so each instance
  // needs initialiser nodes of its own rather than the generic's.
  const int32_t firstNew = NodeCount(*r.tree) + 1;
  const int32_t copy = ReparseTypeWithInits(r, decl);
  if (copy != 0) {
    SetInstanceNumbers(r, firstNew, NodeCount(*r.tree), {}, context > 0 ? context : -1);
    TypeCopiedParams(r, Decl(r, copy).b, args);
  }
  DeclareInstanceNestedTypes(r, gd, members, context);
  std::vector<std::pair<int32_t, int32_t>> declared;  // field symbol, its declaration
  for (int32_t i = 0; i < gd.count; ++i) {
    int32_t field = Item(r, gd.start, i);
    if (Kind(r, field) != N_FIELD) continue;
    DeclRecord fd = Decl(r, field);
    if (fd.name == 0) continue;
    const size_t missesBefore = r.stats->unresolvedTypeRefs.size();
    int32_t ft = ResolveTypeRef(r, fd.a, members);
    KeepInstanceTypeMisses(r, missesBefore);
    ft = ArrayVarType(r, ft, field, members);
    int32_t f = DeclareSymbol(t, members, Lower(r, static_cast<int32_t>(fd.name)), kDeclField, Offset(r, field)).symbol;
    if (Symbol* fs = SymbolAt(t, f)) {
      fs->type = ft;
      if (fd.declFlags & kModPrivate) fs->flags |= kSymPrivateMember;
      if (fd.declFlags & kModProtected) fs->flags |= kSymProtectedMember;
      if (fd.b != 0) ApplyBitFieldWidth(r, f, fd.b, members);
      declared.emplace_back(f, field);
    }
  }
  // Bound once every field exists, as the fields of an ordinary type are.
  for (const auto& [f, field] : declared) BindInstanceFieldInit(r, f, field, members, copy);
  DeclareInstanceStatics(r, gd, genericMembers, members);
  --r.instLevel;
  --r.instDepth;
  DiagPopScope(*r.diags, context);
  if (SymbolAt(t, inst) != nullptr) {
    RecordConstraintUses(r, gd.b, home, args, node, Lower(r, static_cast<int32_t>(gd.name)));
    for (int32_t v : {decl, inst, generic, static_cast<int32_t>(r.typeInstanceArgs.size()),
                      static_cast<int32_t>(args.size()), r.instLevel + 1, context})
      r.typeInstanceQueue.push_back(v);
    r.typeInstanceArgs.insert(r.typeInstanceArgs.end(), args.begin(), args.end());
  }
  UnbindTypeParams(r, boundBefore);
  return type;
}

int32_t ProcPtrTypeOfName(Resolver& r, int32_t ident, int32_t scope) {
  if (Kind(r, ident) != N_IDENT) return 0;
  int32_t S = LookupName(*r.symbols, scope, Lower(r, IdentName(r, ident)));
  const Symbol* s = SymbolAt(*r.symbols, S);
  if (!s || s->kind != kDeclProc || s->nextSameName != 0) return 0;
  int32_t decl = SymDeclNode(r, S);
  if (Kind(r, decl) != N_PROC) return 0;
  DeclRecord d = Decl(r, decl);
  if (d.declFlags & kModGeneric) return 0;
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
    if (Flags(r, p) & NF_BYREF) pt = ByrefTo(*r.types, pt);
    params.push_back(pt);
  }
  return PointerTo(*r.types, InternProcType(*r.types, result, params, false, (d.declFlags & kModPascal) != 0, false));
}

namespace {

bool IsGenericProcDecl(Resolver& r, int32_t symbol) {
  int32_t decl = SymDeclNode(r, symbol);
  return Kind(r, decl) == N_PROC && (Decl(r, decl).declFlags & kModGeneric);
}

// The type-parameter names of a generic declaration's list.
std::vector<int32_t> TypeParamsOf(Resolver& r, int32_t list) {
  std::vector<int32_t> names;
  if (Kind(r, list) != N_BLOCK) return names;
  ListHeader h = List(r, list);
  for (int32_t i = 0; i < h.count; ++i) {
    int32_t item = Item(r, h.start, i);
    if (Kind(r, item) != N_IDENT) return {};
    names.push_back(Lower(r, IdentName(r, item)));
  }
  return names;
}

int32_t GenericDefinition(Resolver& r, int32_t symbol, int32_t decl) {
  if (Kind(r, decl) == N_PROC && Decl(r, decl).b != 0) return decl;
  const std::vector<int32_t>& spans = r.tree->declSpans;
  for (size_t i = 0; i + 2 < spans.size(); i += 3) {
    int32_t n = spans[i];
    if (Kind(r, n) == N_PROC && (Decl(r, n).declFlags & kModGeneric) && Decl(r, n).b != 0 && NodeSymbol(*r.info, n) == symbol)
      return n;
  }
  return 0;
}

int32_t ByrefFree(Resolver& r, int32_t type) {
  if (TypeKindOf(*r.types, type) == kTkByref) type = TypeBaseOf(*r.types, type);
  return TypeUnqualified(*r.types, type);
}

bool UnifyDeduced(Resolver& r, int32_t& slot, int32_t candidate) {
  candidate = ByrefFree(r, candidate);
  if (candidate == 0) return false;
  if (slot == 0) slot = candidate;
  return slot == candidate;
}

bool NamedParam(Resolver& r, int32_t typeRef, int32_t name) {
  if (Kind(r, typeRef) != N_TYPEREF) return false;
  DeclRecord d = Decl(r, typeRef);
  return d.qualifier == 0 && d.name != 0 && Lower(r, static_cast<int32_t>(d.name)) == name;
}

}  // namespace

int32_t FirstGenericOverload(Resolver& r, int32_t symbol) {
  int32_t found = 0;
  bool plain = false;
  int32_t o = symbol;
  for (int32_t steps = 0; o != 0 && steps < 4095; ++steps) {
    const Symbol* s = SymbolAt(*r.symbols, o);
    if (!s) break;
    if (IsGenericProcDecl(r, o)) {
      if (found == 0) found = o;
    } else if (!(s->flags & kSymGenericInstance)) {
      plain = true;
    }
    o = s->nextSameName;
  }
  if (found == symbol && plain) return 0;
  return found;
}

int32_t FirstPlainOverload(Resolver& r, int32_t symbol) {
  int32_t o = symbol;
  for (int32_t steps = 0; o != 0 && steps < 4095; ++steps) {
    const Symbol* s = SymbolAt(*r.symbols, o);
    if (!s) break;
    if (!IsGenericProcDecl(r, o) && !(s->flags & kSymGenericInstance)) return o;
    o = s->nextSameName;
  }
  return 0;
}

bool DeduceTypeArgs(Resolver& r, int32_t call, int32_t definition, int32_t scope, std::vector<int32_t>& out) {
  out.clear();
  DeclRecord d = Decl(r, definition);
  std::vector<int32_t> params = TypeParamsOf(r, d.c);
  if (params.empty()) return false;
  ListHeader args = List(r, call);
  for (int32_t T : params) {
    int32_t slot = 0;
    int32_t argIndex = 0;
    for (int32_t i = 0; i < d.count && argIndex < args.count; ++i) {
      int32_t p = Item(r, d.start, i);
      if (Kind(r, p) != N_PARAM) continue;
      int32_t arg = Item(r, args.start, argIndex++);
      int32_t ref = Decl(r, p).a;
      if (Kind(r, ref) != N_TYPEREF) continue;
      uint16_t f = Flags(r, ref);
      if (f & NF_PTR) {
        int32_t inner = Decl(r, ref).a;
        if (NamedParam(r, inner, T)) {
          int32_t e = ByrefFree(r, InferExprType(r, arg, scope));
          if (TypeKindOf(*r.types, e) == kTkPointer && !UnifyDeduced(r, slot, TypeBaseOf(*r.types, e))) return false;
        }
        continue;
      }
      if (f & (NF_ARRAY | NF_PROC_TYPE)) continue;
      if (NamedParam(r, ref, T)) {
        int32_t e = InferExprType(r, arg, scope);
        if (e != 0 && !UnifyDeduced(r, slot, e)) return false;
        continue;
      }
      DeclRecord rd = Decl(r, ref);
      for (int32_t j = 0; j < rd.count; ++j) {
        if (!NamedParam(r, Item(r, rd.start, j), T)) continue;
        // The argument is an instance of the written generic, or a type that
        // implements exactly one instance of that generic interface.
        const int32_t e = ByrefFree(r, InferExprType(r, arg, scope));
        const int32_t generic = Lower(r, static_cast<int32_t>(rd.name));
        std::vector<int32_t> listed;
        const bool found = InstanceBaseNameIs(r, e, generic) ? ParseInstanceArgs(r, e, listed)
                                                             : InterfaceInstanceArgs(r, e, generic, listed);
        if (!found || j >= static_cast<int32_t>(listed.size())) return false;
        if (listed[static_cast<size_t>(j)] != 0 && !UnifyDeduced(r, slot, listed[static_cast<size_t>(j)])) return false;
        break;
      }
    }
    if (slot == 0) return false;
    out.push_back(slot);
  }
  return true;
}

int32_t RequestProcInstance(Resolver& r, int32_t definition, int32_t generic, const std::string& name,
                            const std::vector<int32_t>& args, int32_t call) {
  std::string text = name + "<";
  for (size_t i = 0; i < args.size(); ++i) text += (i ? "," : "") + std::to_string(args[i]);
  text += ">";
  std::string key = AsciiLower(text) + "#" + std::to_string(generic);
  auto cached = r.procInstanceCache.find(key);
  if (cached != r.procInstanceCache.end()) return cached->second;
  if (!InstanceDepthOk(r, call != 0 ? call : definition, name)) return 0;
  // Declaring the instance may move the symbol records: the generic's
  // scope and visibility are taken first.
  const Symbol* g = SymbolAt(*r.symbols, generic);
  const int32_t home = g && g->scope != 0 ? g->scope : 1;
  const uint32_t visibility = g ? g->flags & 0x3800000u : 0u;
  int32_t spelled = InternName(*r.interner, text);
  int32_t inst = DeclareSymbol(*r.symbols, home, Lower(r, spelled), kDeclProc, Offset(r, definition)).symbol;
  Symbol* s = SymbolAt(*r.symbols, inst);
  if (!s) return 0;
  s->flags |= visibility | kSymGenericInstance;
  const uint32_t written = Decl(r, definition).extra2;
  RegisterTemplateInstance(*r.types, s->name, written != 0 ? static_cast<int32_t>(written) : InternName(*r.interner, name), args);
  r.procInstanceCache.emplace(key, inst);
  ProcInstanceEntry e;
  e.definition = definition;
  e.symbol = inst;
  e.name = spelled;
  e.scope = home;
  e.args = args;
  e.level = r.instLevel + 1;
  e.context = InstantiationContext(r, call, written != 0 ? Text(r, static_cast<int32_t>(written)) : name, args,
                                   r.instContext);
  r.procInstances.push_back(std::move(e));
  RecordConstraintUses(r, Decl(r, definition).c, home, args, call != 0 ? call : definition,
                       Lower(r, static_cast<int32_t>(Decl(r, definition).name)));
  return inst;
}

int32_t ResolveGenericCall(Resolver& r, int32_t call, int32_t scope) {
  if (!HasReparseTokens(r.reparse) || Kind(r, call) != N_CALL) return 0;
  int32_t head = List(r, call).head;
  int32_t first = 0, written = 0;
  CallTypeArgs(*r.tree, call, first, written);
  int32_t nameNode = head, sym = 0;
  if (Kind(r, head) == N_MEMBER) {
    BinaryRecord m = Binary(r, head);
    nameNode = m.right;
    sym = GenericMethodOfMember(r, head, scope);
    if (sym == 0) {
      const Symbol* ns = SymbolAt(*r.symbols, NodeSymbol(*r.info, m.left));
      if (Kind(r, m.left) != N_IDENT || !ns || ns->kind != kDeclNamespace || Kind(r, m.right) != N_IDENT) return 0;
      // A private generic of an imported module is instantiated for the
      // module's own generic bodies only; named by the importer, it is
      // refused as any private name is.
      SymbolTable& t = *r.symbols;
      const int32_t nsSymbol = NodeSymbol(*r.info, m.left);
      const bool saved = t.allowNonPublic;
      t.allowNonPublic = IsImportedModuleSymbol(t, nsSymbol) || InsideModuleOf(t, nsSymbol, scope);
      sym = NoteImportedUse(t, LookupInScope(t, ns->memberScope, Lower(r, IdentName(r, m.right))));
      t.allowNonPublic = saved;
    }
  } else if (Kind(r, head) == N_IDENT) {
    sym = LookupName(*r.symbols, scope, Lower(r, IdentName(r, head)));
  } else {
    return 0;
  }
  if (SymKind(r, sym) != kDeclProc) return 0;
  // A procedure of one declaration, neither generic nor an instance, is its
  // own plain overload and has no generic one: the overload chain is not
  // walked twice to tell so.
  if (const Symbol* only = SymbolAt(*r.symbols, sym);
      only->nextSameName == 0 && !(only->flags & kSymGenericInstance) && !IsGenericProcDecl(r, sym)) {
    if (written > 0) ReportTypeArgCount(r, call, SymName(r, sym), 0, written);
    return 0;
  }
  int32_t generic = FirstGenericOverload(r, sym);
  if (generic == 0) {
    int32_t plain = FirstPlainOverload(r, sym);
    if (plain != 0 && plain != sym) {
      SetNodeSymbol(*r.info, nameNode, plain);
      SetNodeSymbol(*r.info, head, plain);
    }
    // Type arguments written for a procedure that takes none.
    if (plain != 0 && written > 0) ReportTypeArgCount(r, call, SymName(r, plain), 0, written);
    return 0;
  }
  int32_t definition = GenericDefinition(r, generic, SymDeclNode(r, generic));
  if (definition == 0 || !(Decl(r, definition).declFlags & kModGeneric)) return 0;
  if (generic != sym) {
    SetNodeSymbol(*r.info, nameNode, generic);
    SetNodeSymbol(*r.info, head, generic);
  }
  const std::string name = Text(r, static_cast<int32_t>(Decl(r, definition).name));
  const size_t wanted = TypeParamsOf(r, Decl(r, definition).c).size();
  std::vector<int32_t> args;
  if (written == 0) {
    if (!DeduceTypeArgs(r, call, definition, scope, args)) return 0;
  } else if (static_cast<size_t>(written) == wanted) {
    for (int32_t i = 0; i < written; ++i) {
      int32_t a = ResolveTypeRef(r, Item(r, first, i), scope);
      if (a == 0) return 0;
      args.push_back(a);
    }
  } else {
    ReportTypeArgCount(r, call, SymName(r, generic), static_cast<int32_t>(wanted), written);
    return 0;
  }
  if (args.size() != wanted) return 0;
  return RequestProcInstance(r, definition, generic, name, args, call);
}

namespace {

// The unit's statement list lives in the shared item pool, where other lists
// follow it, so it can't grow in place. When it must move, it moves to the
// end of the pool with as much room again behind it, which later appends
// fill: appending many instances costs linear time, not a copy each.
void AppendToUnit(Resolver& r, int32_t node) {
  if (!HasList(r, r.root)) return;
  std::vector<int32_t>& items = r.tree->items;
  ListHeader h = List(r, r.root);
  const int64_t end = static_cast<int64_t>(h.start) + h.count;
  if (h.start == r.rootListStart && end < r.rootListRoomEnd) {
    items[static_cast<size_t>(end)] = node;
  } else {
    const int32_t start = static_cast<int32_t>(items.size());
    for (int32_t i = 0; i < h.count; ++i) items.push_back(Item(r, h.start, i));
    items.push_back(node);
    items.resize(items.size() + static_cast<size_t>(std::max(h.count, 16)), 0);
    r.rootListStart = start;
    r.rootListRoomEnd = static_cast<int64_t>(items.size());
    h.start = start;
  }
  r.tree->lists[static_cast<size_t>(NodeAt(*r.tree, r.root).payload)] = ListHeader{h.head, h.start, h.count + 1};
}

// Makes one node of an instance a statement of the unit, declared in `scope`.
void AddInstanceStatement(Resolver& r, int32_t node, int32_t scope) {
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  AppendToUnit(r, node);
  DeclareSubtree(*r.tree, node, scope, *r.symbols, *r.interner, *r.types, *r.diags, *r.info);
}

// The procedures the parser hoisted out of an instance's copy (lambdas and
// the like) become statements of the unit, declared before the copy as the
// unit's own are. They were parsed inside the generic and so carry its mark;
// with the parameters bound they are ordinary code of the instance.
void AddHoistedStatements(Resolver& r, const std::vector<int32_t>& hoisted, int32_t scope) {
  for (int32_t n : hoisted) {
    if (!ValidNode(r, n)) continue;
    if (Kind(r, n) == N_PROC)
      if (DeclEditor d = DeclRef(r, n)) d->declFlags &= ~kModGeneric;
    AddInstanceStatement(r, n, scope);
  }
}

// Numbers an instance's new nodes [firstNew, end] (end 0: up to the last
// node) and its hoisted ones with the context, then resolves the copy and
// after it the hoisted nodes inside that context.
void ResolveInstanceCode(Resolver& r, int32_t copy, const std::vector<int32_t>& hoisted, int32_t firstNew,
                         int32_t scope, int32_t context, int32_t end = 0) {
  SetInstanceNumbers(r, firstNew, end ? end : NodeCount(*r.tree), hoisted, context > 0 ? context : -1);
  DiagPushScope(*r.diags, context);
  const size_t visits = r.visitQueue.size();
  ResolveNode(r, copy, scope);
  for (int32_t n : hoisted)
    if (ValidNode(r, n)) ResolveNode(r, n, scope);
  ExpandQueuedVisits(r, visits);
  DiagPopScope(*r.diags, context);
}

// The types, enums and aliases declared in the body of a generic TYPE, made
// again for each instance in its member scope, with the type parameters
// bound: a nested type's fields and methods may name them, and the
// instance's own fields and methods name the nested types by their bare
// names. All are declared before any is resolved, so that one names another
// written after it. A nested type that is generic itself becomes a generic
// of the instance, whose own instances see these type parameters bound too.
void DeclareInstanceNestedTypes(Resolver& r, const DeclRecord& gd, int32_t members, int32_t context) {
  if (!HasReparseTokens(r.reparse)) return;
  struct NestedCopy {
    int32_t copy, firstNew, end;
    std::vector<int32_t> hoisted;
  };
  std::vector<NestedCopy> copies;
  for (int32_t i = 0; i < gd.count; ++i) {
    const int32_t item = Item(r, gd.start, i);
    const uint16_t kind = Kind(r, item);
    if ((kind != N_TYPE && kind != N_ENUM && kind != N_TYPEDEF) || Decl(r, item).name == 0) continue;
    const int32_t first = DeclFirstToken(r, item);
    if (first < 0 || first >= static_cast<int32_t>(ReparseTokens(r.reparse)->size())) continue;
    // The tokens were parsed once already and their faults reported then.
    const DiagMarkState mark = DiagMark(*r.diags);
    Parser p;
    const int32_t firstNew = NodeCount(*r.tree) + 1;
    const int32_t copy = ReparseStatementAt(r, first, p, kind);
    DiagRollback(*r.diags, mark);
    if (copy != 0) {
      if (kind == N_TYPE && Decl(r, copy).b != 0) r.nestedGenericOrigins[copy] = item;
      AddHoistedStatements(r, p.extraTopLevel, members);
      AddInstanceStatement(r, copy, members);
      copies.push_back({copy, firstNew, NodeCount(*r.tree), p.extraTopLevel});
    }
    EndReparse(r, p);
  }
  // The copies are resolved once, by whichever walk instantiates the type:
  // the names they leave undeclared are kept past the first walk, whose
  // findings are dropped, or they went untold to the build.
  const size_t missesBefore = r.stats->unresolvedNodes.size();
  for (const NestedCopy& c : copies) ResolveInstanceCode(r, c.copy, c.hoisted, c.firstNew, members, context, c.end);
  const std::vector<int32_t>& misses = r.stats->unresolvedNodes;
  if (missesBefore < misses.size())
    r.instanceNameMisses.insert(r.instanceNameMisses.end(), misses.begin() + static_cast<std::ptrdiff_t>(missesBefore),
                                misses.end());
}

}  // namespace

void TypeCopiedParams(Resolver& r, int32_t list, const std::vector<int32_t>& args) {
  if (Kind(r, list) != N_BLOCK) return;
  const ListHeader h = List(r, list);
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  for (int32_t i = 0; i < h.count && static_cast<size_t>(i) < args.size(); ++i) {
    const int32_t p = Item(r, h.start, i);
    if (Kind(r, p) == N_IDENT) SetNodeType(*r.info, p, args[static_cast<size_t>(i)]);
  }
}

void InstantiateQueuedProcs(Resolver& r) {
  if (!HasReparseTokens(r.reparse)) return;
  for (; r.procInstanceCursor < r.procInstances.size(); ++r.procInstanceCursor) {
    const ProcInstanceEntry e = r.procInstances[r.procInstanceCursor];
    int32_t first = DeclFirstToken(r, e.definition);
    if (first < 0 || first >= static_cast<int32_t>(ReparseTokens(r.reparse)->size())) continue;
    const int32_t savedDepth = r.instDepth, savedLevel = r.instLevel, savedContext = r.instContext;
    r.instDepth = 1;
    r.instLevel = e.level;
    r.instContext = e.context;
    const size_t boundBefore = r.boundNames.size();
    std::vector<int32_t> params = TypeParamsOf(r, Decl(r, e.definition).c);
    for (size_t i = 0; i < params.size() && i < e.args.size(); ++i) {
      r.boundNames.push_back(params[i]);
      r.boundTypes.push_back(e.args[i]);
    }
    Parser p;
    const int32_t firstNew = NodeCount(*r.tree) + 1;
    int32_t node = ReparseStatementAt(r, first, p, N_PROC);
    if (node != 0) {
      if (DeclEditor d = DeclRef(r, node)) {
        d->name = static_cast<uint32_t>(e.name);
        d->extra2 = static_cast<uint32_t>(e.name);
        d->declFlags &= ~kModGeneric;
        TypeCopiedParams(r, d->c, e.args);
        d->c = 0;
      }
      AddHoistedStatements(r, p.extraTopLevel, e.scope);
      // The copy becomes a statement of the unit for every later pass.
      AddInstanceStatement(r, node, e.scope);
      if (Symbol* cs = SymbolAt(*r.symbols, NodeSymbol(*r.info, node)))
        if (const Symbol* inst = SymbolAt(*r.symbols, e.symbol)) cs->flags |= inst->flags & 0x3800000u;
      ResolveInstanceCode(r, node, p.extraTopLevel, firstNew, e.scope, e.context);
      int32_t copy = NodeSymbol(*r.info, node);
      Symbol* inst = SymbolAt(*r.symbols, e.symbol);
      Symbol* cs = SymbolAt(*r.symbols, copy);
      if (inst && cs && copy != e.symbol) {
        if (inst->payload == 0) inst->payload = cs->payload != 0 ? cs->payload : node;
        if (inst->type == 0) inst->type = cs->type;
        if (inst->memberScope == 0) inst->memberScope = cs->memberScope;
        cs->flags |= kSymGenericInstance;
      } else if (inst && inst->payload == 0) {
        inst->payload = node;
      }
      if (inst) inst->flags |= 0x80020u;
    }
    r.boundNames.resize(boundBefore);
    r.boundTypes.resize(boundBefore);
    r.instDepth = savedDepth;
    r.instLevel = savedLevel;
    r.instContext = savedContext;
    EndReparse(r, p);
  }
}

int32_t DeclFirstToken(Resolver& r, int32_t node) {
  int32_t first = -1, end = 0;
  return DeclTokenRange(r, node, first, end) ? first : -1;
}

void PrepareReparser(Resolver& r, Parser& p, int32_t first) {
  InitParser(p);
  p.tokens = ReparseTokens(r.reparse);
  p.payloads = r.reparse->payloads;
  p.tree = r.tree;
  p.sources = r.sources;
  p.interner = r.interner;
  p.sink = r.diags;
  p.keywords = r.reparse->keywords;
  p.defaultConvention = r.reparse->defaultConvention;
  p.generatedProcCounter = r.reparse->generatedProcCounter;
  p.maxExprHeight = r.reparse->maxExprHeight;
  p.cursor = first;
}

void EndReparse(Resolver& r, Parser& p) {
  if (r.reparse) r.reparse->generatedProcCounter = std::max(r.reparse->generatedProcCounter, p.generatedProcCounter);
  FreeParser(p);
}

int32_t ReparseStatementAt(Resolver& r, int32_t first, Parser& p, uint16_t kind, bool inTypeBody) {
  PrepareReparser(r, p, first);
  // A method written inside its type is parsed as a member again: the
  // marks only a member may carry (const, static, virtual) stay allowed.
  if (inTypeBody) p.bodyDepth = 1;
  const DiagMarkState mark = DiagMark(*r.diags);
  int32_t node = ParseStatement(p);
  const bool clean = r.diags->errorCount == mark.errors;
  // The tokens were parsed once already, and a fault in them told then:
  // told again for the copy, it stood at no line (an unclosed block's end).
  if (!clean && mark.errors > 0) DiagRollback(*r.diags, mark);
  return Kind(r, node) == kind && clean ? node : 0;
}

namespace {

// The marks a method's definition outside the type takes from the type's
// declarations of that name: abstract, virtual and static from the first of
// them, const when every one is const.
uint32_t MemberDeclFlags(Resolver& r, int32_t typeDecl, uint16_t op, int32_t name) {
  const bool special = op == KW_CONSTRUCTOR || op == KW_DESTRUCTOR;
  const DeclRecord type = Decl(r, typeDecl);
  uint32_t flags = 0;
  bool seen = false, allConst = true;
  for (int32_t i = 0; i < type.count; ++i) {
    const int32_t item = Item(r, type.start, i);
    if (Kind(r, item) != N_PROC) continue;
    const DeclRecord d = Decl(r, item);
    if (special ? d.op != op : (d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR ||
                                Lower(r, static_cast<int32_t>(d.name)) != name))
      continue;
    if (!seen) flags = d.declFlags & (kModStatic | kModAbstract | kModVirtual);
    seen = true;
    allConst = allConst && (d.declFlags & kModConst);
  }
  return seen && allConst ? flags | kModConst : flags;
}

// Whether `proc` is written with its body inside the body of `typeDecl`.
bool DefinedInTypeBody(Resolver& r, int32_t typeDecl, int32_t proc) {
  const DeclRecord type = Decl(r, typeDecl);
  for (int32_t i = 0; i < type.count; ++i)
    if (Item(r, type.start, i) == proc) return Decl(r, proc).b != 0;
  return false;
}

// Whether a procedure written outside the generic `genericName` is a member
// of a type nested in it (Function Pair(Of K, V).Entry.Show, Constructor
// Pair(Of K, V).Entry), one the instance with member scope `members` has a
// copy of; `owner` is then the path after the generic's name (".entry"), or
// empty for a constructor or destructor of a type nested one level down.
bool NestedTypeMember(Resolver& r, const DeclRecord& d, int32_t genericName, int32_t members, std::string& owner) {
  if (d.qualifier == 0) return false;
  const std::string generic = Text(r, genericName);
  const std::string qualifier = AsciiLower(Text(r, static_cast<int32_t>(d.qualifier)));
  const bool special = d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR;
  std::string type;
  if (qualifier.size() > generic.size() + 1 && qualifier.compare(0, generic.size() + 1, generic + ".") == 0) {
    owner = qualifier.substr(generic.size());
    type = owner.substr(1, owner.find('.', 1) == std::string::npos ? std::string::npos : owner.find('.', 1) - 1);
  } else if (special && qualifier == generic && Lower(r, static_cast<int32_t>(d.name)) != genericName) {
    owner.clear();
    type = Text(r, Lower(r, static_cast<int32_t>(d.name)));
  } else {
    return false;
  }
  const Symbol* t = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, members, LowerOf(r, type), true));
  return t && t->kind == kDeclType;
}

// A generic type nested in a generic one is instantiated inside an instance
// of the outer, whose type parameters its methods may name as well: those
// of every instance around `scope` are bound, the innermost last, so that it
// wins. Returns the binding length to come back to.
size_t BindEnclosingInstanceParams(Resolver& r, int32_t scope) {
  const size_t length = r.boundNames.size();
  std::vector<std::pair<int32_t, std::vector<int32_t>>> around;  // parameter list, arguments
  for (int32_t steps = 0; scope != 0 && ScopeKindOf(r, scope) == kScopeType && steps < 64; ++steps) {
    const int32_t owner = ScopeOwner(r, scope);
    const Symbol* o = SymbolAt(*r.symbols, owner);
    if (!o) break;
    const int32_t decl = SymDeclNode(r, owner);
    std::vector<int32_t> args;
    if (Kind(r, decl) == N_TYPE && Kind(r, Decl(r, decl).b) == N_BLOCK && ParseInstanceArgs(r, o->type, args))
      around.emplace_back(Decl(r, decl).b, std::move(args));
    scope = ScopeParent(r, scope);
  }
  for (size_t i = around.size(); i-- > 0;) BindTypeParams(r, around[i].first, around[i].second);
  return length;
}

// Whether `proc` is a member declaration of the body of `typeDecl`.
bool IsTypeBodyItem(Resolver& r, int32_t typeDecl, int32_t proc) {
  const DeclRecord type = Decl(r, typeDecl);
  for (int32_t i = 0; i < type.count; ++i)
    if (Item(r, type.start, i) == proc) return true;
  return false;
}

// An abstract method has no definition to copy for an instance: its
// declaration in the generic's body is made again as a member of the
// instance, with the type parameters bound, so that the instance's own
// methods call it by its bare name and every call passes the instance's
// parameter types, as a type that is not generic declares it.
void DeclareInstanceAbstract(Resolver& r, int32_t node, int32_t first, int32_t members, int32_t context) {
  if (first < 0 || first >= static_cast<int32_t>(ReparseTokens(r.reparse)->size())) return;
  Parser p;
  const int32_t firstNew = NodeCount(*r.tree) + 1;
  const int32_t copy = ReparseStatementAt(r, first, p, N_PROC, true);
  EndReparse(r, p);
  if (copy == 0) return;
  if (DeclEditor cd = DeclRef(r, copy)) {
    cd->declFlags &= ~kModGeneric;
    cd->declFlags |= Decl(r, node).declFlags & (kModPrivate | kModProtected);
  }
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  DeclareSubtree(*r.tree, copy, members, *r.symbols, *r.interner, *r.types, *r.diags, *r.info);
  if (Symbol* ms = SymbolAt(*r.symbols, NodeSymbol(*r.info, copy))) ms->flags |= 0x80020u;
  ResolveInstanceCode(r, copy, {}, firstNew, members, context);
}

bool EndsInScope(Resolver& r, int32_t scope, int32_t target) {
  for (int32_t steps = 0; scope != 0 && steps < 64; ++steps) {
    int32_t k = ScopeKindOf(r, scope);
    if (k != kScopeType && k != kScopeProc) break;
    scope = ScopeParent(r, scope);
  }
  return scope == 0 || scope == target;
}

}  // namespace

void InstantiateTypeMembers(Resolver& r) {
  if (!HasReparseTokens(r.reparse)) return;
  constexpr size_t kStride = 7;
  for (; r.typeInstanceCursor + kStride <= r.typeInstanceQueue.size(); r.typeInstanceCursor += kStride) {
    const int32_t* q = &r.typeInstanceQueue[r.typeInstanceCursor];
    const int32_t decl = q[0], inst = q[1], generic = q[2], argStart = q[3], argCount = q[4], level = q[5],
                  context = q[6];
    const uint16_t declKind = Kind(r, decl);
    if (declKind != N_TYPE && declKind != N_INTERFACE) continue;
    const Symbol* is = SymbolAt(*r.symbols, inst);
    const Symbol* gs = SymbolAt(*r.symbols, generic);
    if (!is || !gs || argStart < 0 || argCount < 0 ||
        static_cast<size_t>(argStart) + static_cast<size_t>(argCount) > r.typeInstanceArgs.size())
      continue;
    const int32_t members = is->memberScope;
    const int32_t outOfLine = gs->scope != 0 ? gs->scope : 1;
    const int32_t genericName = Lower(r, static_cast<int32_t>(Decl(r, decl).name));
    const int32_t instanceName = is->name;
    const int32_t savedDepth = r.instDepth, savedLevel = r.instLevel, savedContext = r.instContext;
    r.instDepth = 1;
    r.instLevel = level;
    r.instContext = context;
    const auto restore = [&] {
      r.instDepth = savedDepth;
      r.instLevel = savedLevel;
      r.instContext = savedContext;
    };
    const std::vector<int32_t> args(r.typeInstanceArgs.begin() + argStart,
                                    r.typeInstanceArgs.begin() + argStart + argCount);
    if (declKind == N_INTERFACE) {
      InstantiateInterface(r, decl, members, args);
      restore();
      continue;
    }
    const size_t boundBefore = BindEnclosingInstanceParams(r, is->scope);
    BindTypeParams(r, Decl(r, decl).b, args);
    const auto origin = r.nestedGenericOrigins.find(decl);
    const int32_t written = origin != r.nestedGenericOrigins.end() ? origin->second : decl;
    // Every method of the instance is declared before any body is
    // resolved, so that a body calls a method defined after it by its bare
    // name, as in a type that is not generic.
    struct MemberCopy {
      int32_t copy, firstNew, end;
      std::vector<int32_t> hoisted;
    };
    std::vector<MemberCopy> copies;
    const size_t spans = r.tree->declSpans.size();
    for (size_t i = 0; i + 2 < spans; i += 3) {
      const int32_t node = r.tree->declSpans[i], first = r.tree->declSpans[i + 1];
      if (Kind(r, node) != N_PROC || NodeInstance(*r.info, node) != 0) continue;
      const DeclRecord d = Decl(r, node);
      const bool special = d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR;
      // A method written inside the type's body is made for each instance
      // as one written outside it: the copy is named as that one would be.
      const bool inBody = DefinedInTypeBody(r, written, node);
      std::string nestedOwner;
      const bool nested = !inBody && NestedTypeMember(r, d, genericName, members, nestedOwner);
      if (d.b == 0 && (d.declFlags & kModAbstract) && IsTypeBodyItem(r, written, node)) {
        DeclareInstanceAbstract(r, node, first, members, context);
        continue;
      }
      const bool owned = inBody || nested ||
                         (d.qualifier != 0 && Lower(r, static_cast<int32_t>(d.qualifier)) == genericName) ||
                         (special && Lower(r, static_cast<int32_t>(d.name)) == genericName);
      if (!owned || d.b == 0 || (!inBody && !EndsInScope(r, NodeScope(*r.info, node), outOfLine))) continue;
      if (first < 0 || first >= static_cast<int32_t>(ReparseTokens(r.reparse)->size())) continue;
      Parser p;
      const int32_t firstNew = NodeCount(*r.tree) + 1;
      int32_t copy = ReparseStatementAt(r, first, p, N_PROC, inBody);
      if (copy == 0) {
          EndReparse(r, p);
        continue;
      }
      DeclEditor cd = DeclRef(r, copy);
      if (nested) {
        // A member of the instance's copy of the nested type, declared
        // there already: the copy's definition is bound to it as that of
        // a type nested in a plain one is.
        cd->qualifier = static_cast<uint32_t>(InternName(*r.interner, Text(r, instanceName) + nestedOwner));
        cd->declFlags &= ~kModGeneric;
        cd->c = 0;
        cd.Store();
        AddHoistedStatements(r, p.extraTopLevel, outOfLine);
        AddInstanceStatement(r, copy, outOfLine);
        copies.push_back({copy, firstNew, NodeCount(*r.tree), p.extraTopLevel});
        EndReparse(r, p);
        continue;
      }
      if (special) {
        cd->name = static_cast<uint32_t>(instanceName);
        cd->qualifier = 0;
      } else {
        cd->qualifier = static_cast<uint32_t>(instanceName);
        if (inBody) OrNodeFlags(*r.tree, copy, NF_QUALIFIED);
      }
      cd->declFlags &= ~kModGeneric;
      cd->declFlags |= MemberDeclFlags(r, decl, d.op, Lower(r, static_cast<int32_t>(d.name)));
      cd.Store();
      CopyDeclDefaults(r, decl, copy, Lower(r, static_cast<int32_t>(d.name)));
      const char* memberText = d.op == KW_CONSTRUCTOR ? "__ctor" : d.op == KW_DESTRUCTOR ? "__dtor" : nullptr;
      const int32_t memberName = memberText ? LowerOf(r, memberText) : Lower(r, static_cast<int32_t>(d.name));
      // Every definition is a member of its own: overloads chain behind the first.
      int32_t m = DeclareSymbol(*r.symbols, members, memberName, kDeclProc, Offset(r, copy)).symbol;
      if (Symbol* ms = SymbolAt(*r.symbols, m)) {
        ms->payload = copy;
        ms->flags |= 0x80020u;
      }
      AddHoistedStatements(r, p.extraTopLevel, outOfLine);
      AddInstanceStatement(r, copy, outOfLine);
      copies.push_back({copy, firstNew, NodeCount(*r.tree), p.extraTopLevel});
      EndReparse(r, p);
    }
    for (const MemberCopy& c : copies) ResolveInstanceCode(r, c.copy, c.hoisted, c.firstNew, outOfLine, context, c.end);
    InstantiateImplementsLists(r, decl, members);
    UnbindTypeParams(r, boundBefore);
    InstantiateGenericOperators(r, genericName, outOfLine, args);
    restore();
  }
}

namespace {

// Whether asking the lower-case name of every identifier record enters
// nothing into the interner and gives an id of a text interned already: a
// name without a capital is its own lower-case form, and one with a capital
// whose lower-case id is kept has it. The lexer interns names lower-cased,
// so a name with a capital is rare.
bool IdentsLowerWithoutInterning(const SyntaxTree& tree, const StringInterner& in) {
  if (tree.idents.size() == 0) return true;
  const size_t entries = in.entries.size();
  const uint64_t* capitals = in.capitals.data();
  return ForEachRecord(tree.idents, 0, tree.idents.size() - 1, [&](size_t, const IdentRecord& i) {
    // Name 0 wraps round past the table, where it is told apart: it asks
    // nothing. A name really past the table is left to the sweep that asks it.
    const size_t k = static_cast<size_t>(static_cast<uint32_t>(i.name - 1));
    if (k >= entries) return i.name == 0;
    return ((capitals[k >> 6] >> (k & 63)) & 1) == 0 || in.entries[k].lowerId != 0;
  });
}

}  // namespace

bool UnitNeedsPrepass(Resolver& r) {
  // One sweep looks for all three: a mention of visitfields or visitvalue,
  // a type of the unit's own and a generic procedure. It goes on past a
  // type or generic to the end or to a visit name, since reading every
  // identifier's lower-case name on the way is part of what the search
  // always did (it enters those names into the interner in node order).
  const int32_t namesBefore = InternedCount(*r.interner);
  const int32_t visitFields = LowerOf(r, "visitfields"), visitValue = LowerOf(r, "visitvalue");
  const int32_t count = NodeCount(*r.tree);
  const SyntaxTree& tree = *r.tree;
  const bool identsInStore = NodeKindStore(N_IDENT) == 4;
  bool needs = false;
  const size_t last = count > 0 ? static_cast<size_t>(count) : 0;
  // The type or generic procedure test of an N_TYPE or N_PROC node.
  auto marks = [&](size_t id, uint16_t k) {
    const int32_t node = static_cast<int32_t>(id);
    // A procedure that is not generic marks nothing wherever it stands, so
    // it is not asked where, once the builtin test's first call, which
    // interns the builtin file name, has been made.
    if (k == N_PROC && (!r.sources || r.sources->builtinNameId != 0) && !(Decl(r, node).declFlags & kModGeneric))
      return false;
    // The prelude's own types do not make every unit need the pre-pass.
    if (r.sources && IsBuiltinOffset(*r.sources, Offset(r, node))) return false;
    return k == N_TYPE || (Decl(r, node).declFlags & kModGeneric) != 0;
  };
  // Both visit names entered just now are no identifier's name, nor the
  // lower-case form of any text interned before them: when asking the
  // identifiers' lower-case names would enter nothing, none of them can be a
  // visit name and the asking changes nothing, so only the declarations are
  // looked at, up to the first that answers.
  if (visitFields > namesBefore && visitValue > namesBefore && IdentsLowerWithoutInterning(tree, *r.interner)) {
    // The two kinds lie a few apart: one unsigned comparison turns away
    // every kind but those between them.
    static_assert(N_TYPE < N_PROC, "the range test needs N_TYPE below N_PROC");
    ForEachRecord(tree.nodes, 1, last, [&](size_t id, const AstNode& a) {
      const uint16_t k = a.kind;
      if (static_cast<uint16_t>(k - N_TYPE) > N_PROC - N_TYPE || (k != N_TYPE && k != N_PROC)) return true;
      needs = marks(id, k);
      return !needs;
    });
    return needs;
  }
  const bool sweptAll = ForEachRecord(tree.nodes, 1, last, [&](size_t id, const AstNode& a) {
    // The node is read once; an identifier's name as IdentName gives it.
    const uint16_t k = a.kind;
    if (k == N_IDENT) {
      const bool named = identsInStore && a.payload >= 0 && static_cast<size_t>(a.payload) < tree.idents.size();
      const int32_t n = Lower(r, named ? static_cast<int32_t>(tree.idents[static_cast<size_t>(a.payload)].name) : 0);
      return n != visitFields && n != visitValue;
    }
    if (needs || (k != N_TYPE && k != N_PROC)) return true;
    if (marks(id, k)) needs = true;
    return true;
  });
  // A visitor's name met on the way stops the sweep: the pre-pass is needed.
  return !sweptAll || needs;
}

void ResolveStatements(Resolver& r, int32_t root) {
  if (!UnitNeedsPrepass(r)) return;
  const DiagMarkState mark = DiagMark(*r.diags);
  const int32_t usingsBefore = UsingEntryCount(*r.symbols);
  // The listing's figures describe the main walk only.
  const ResolveStats statsBefore = *r.stats;
  ResolveNode(r, root, 1);
  std::vector<Diagnostic> depthReports;
  const int depthRow = kVXA0829;
  for (size_t i = static_cast<size_t>(mark.pending); i < r.diags->pending.size(); ++i)
    if (r.diags->pending[i].row == depthRow) depthReports.push_back(r.diags->pending[i]);
  DiagRollback(*r.diags, mark);
  // The expansion reports for good, and the main walk resolves its calls.
  DeriveVisitors(r);
  // Every once-only set is emptied, so that the main walk reports again what
  // the silent walk found; leaving one filled would silence it for good.
  r.runtimeClashOffsets.clear();
  r.typeArgOffsets.clear();
  r.procNotTypeNodes.clear();
  r.instanceDepthOffsets.clear();
  ResetJumpTracking(r);
  for (Diagnostic& d : depthReports) {
    r.instanceDepthOffsets.insert(static_cast<int32_t>(d.range.start));
    PushDiagnostic(*r.diags, std::move(d));
    ++r.diags->errorCount;
  }
  // The instances stay, so the main walk would not meet the cap again.
  if (r.instanceCapOffset != 0) ReportInstanceCap(r);
  *r.stats = statsBefore;
  std::vector<int32_t>& misses = r.stats->unresolvedTypeRefs;
  misses.insert(misses.end(), r.instanceTypeMisses.begin(), r.instanceTypeMisses.end());
  std::vector<int32_t>& names = r.stats->unresolvedNodes;
  names.insert(names.end(), r.instanceNameMisses.begin(), r.instanceNameMisses.end());
  r.nestingReported = false;
  InstantiateTypeMembers(r);
  InstantiateQueuedProcs(r);
  TrimUsings(*r.symbols, usingsBefore, UsingEntryCount(*r.symbols));
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
}

}  // namespace vexa
