// Generic instantiation where it meets interfaces: the constraints a type
// argument has to satisfy, the generic-interface instances a type implements
// (type-argument deduction reads their arguments), the members of interface
// instances, the implements lists of type instances, and the generic
// operators of a type instance.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "src/base/text.h"
#include "src/parse/parser.h"
#include "symbols/collect/decl_collect.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"

namespace vexa {

using namespace resolve;

namespace {

// Implements lists, base lists and inherits lists are walked at most this
// deep, and overload chains and scopes this long.
constexpr int32_t kImplementsDepth = 16;
constexpr int32_t kChainSteps = 4095;
constexpr int32_t kScopeSymbols = 99999;

// The ids are copied out, so callers can resolve types and append nodes to the tree while they
// loop over the result.
std::vector<int32_t> ItemsOf(Resolver& r, int32_t list) {
  std::vector<int32_t> items;
  const ListHeader h = List(r, list);
  for (int32_t i = 0; i < h.count; ++i) items.push_back(Item(r, h.start, i));
  return items;
}

// Entries of other kinds in the parameter list are not counted, so this can be less than the
// record's own count.
int32_t ParamCount(Resolver& r, int32_t proc) {
  const DeclRecord d = Decl(r, proc);
  int32_t n = 0;
  for (int32_t i = 0; i < d.count; ++i) n += Kind(r, Item(r, d.start, i)) == N_PARAM ? 1 : 0;
  return n;
}

// The name of a user type as the type table keeps it.
std::string UdtName(Resolver& r, int32_t type) {
  type = TypeUnqualified(*r.types, type);
  if (TypeKindOf(*r.types, type) != kTkUdt) return {};
  return Text(r, TypeNameOf(*r.types, type));
}

// Cuts at the last dot: "a.b.List" becomes "List", and a name without a dot is returned whole.
std::string WithoutQualifier(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(dot + 1);
}

// `depths` remembers how shallow each type was walked, so that a type met
// again along another path is not walked again unless that path is shorter.
void CollectImplemented(Resolver& r, int32_t type, int32_t name, std::vector<int32_t>& out, int32_t depth,
                        std::unordered_map<int32_t, int32_t>& depths) {
  if (depth > kImplementsDepth) return;
  type = TypeUnqualified(*r.types, type);
  if (TypeKindOf(*r.types, type) != kTkUdt) return;
  auto seen = depths.find(type);
  // A type first met at depth 5 and again at depth 2 is walked twice, because from depth 2 the
  // walk can reach three levels further before the cap stops it.
  if (seen != depths.end() && seen->second <= depth) return;
  depths[type] = depth;
  // A match ends this path, so what the matching interface itself inherits is not searched. The
  // list is checked for duplicates because a type can be walked again from a shallower depth.
  if (TypeFlagBit6(*r.types, type) && InstanceBaseNameIs(r, type, name)) {
    if (std::find(out.begin(), out.end(), type) == out.end()) out.push_back(type);
    return;
  }
  const int32_t symbol = TypeSymbolOfType(r, type);
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  if (!s) return;
  const int32_t home = s->scope, members = s->memberScope;
  int32_t decl = SymDeclNode(r, symbol);
  auto mapped = r.symbols->implementsNodes.find(symbol);
  if (mapped != r.symbols->implementsNodes.end()) decl = mapped->second;
  std::vector<int32_t> listed;
  // A TYPE that still has a parameter block contributes no list, since its items may name
  // parameters that are not bound here. An interface keeps its inherited list in field c instead.
  if (Kind(r, decl) == N_TYPE && Decl(r, decl).b == 0) listed = ItemsOf(r, AstAttrLookup(*r.tree, decl));
  else if (Kind(r, decl) == N_INTERFACE) listed = ItemsOf(r, Decl(r, decl).c);
  for (int32_t item : listed) {
    // Items made by TypedRef already have their type; others are resolved from the scope in which
    // the type was declared.
    int32_t t = NodeType(*r.info, item);
    if (t == 0) t = ResolveTypeRefAt(r, item, home);
    if (t != 0) CollectImplemented(r, t, name, out, depth + 1, depths);
  }
  // Inheritance is followed through the member named "base", one level deeper for each step.
  const Symbol* base = SymbolAt(*r.symbols, LookupInScope(*r.symbols, members, LowerOf(r, "base")));
  if (base && base->kind == kDeclField && base->type != 0)
    CollectImplemented(r, base->type, name, out, depth + 1, depths);
}

// A new N_TYPEREF standing for `item`, its type preset.
int32_t TypedRef(Resolver& r, int32_t item, int32_t type) {
  // The declaration record is copied first, as the new node refers to it by its index, the last in
  // decls. The info table must be enlarged before the type can be stored for the new node.
  AstPushDecl(*r.tree, Decl(r, item));
  NoteKindStore(*r.tree, N_TYPEREF, 6);
  const int32_t node = NewNode(r, N_TYPEREF, static_cast<uint32_t>(Offset(r, item)),
                               static_cast<int32_t>(r.tree->decls.size()) - 1);
  OrNodeFlags(*r.tree, node, Flags(r, item));
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  SetNodeType(*r.info, node, type);
  return node;
}

// Every procedure declaration reachable from a scope's symbols, along
// their overload chains, once each.
std::vector<int32_t> ProcsOfScope(Resolver& r, int32_t scope) {
  std::vector<int32_t> procs;
  // Overloads are symbols of the same scope and are also linked to one another, so one procedure
  // can be reached several times; the set of declaration nodes keeps the first visit only.
  std::unordered_set<int32_t> seen;
  const Scope* sc = ScopeAt(*r.symbols, scope);
  int32_t id = sc ? sc->first : 0;
  for (int32_t steps = 0; id != 0 && steps < kScopeSymbols; ++steps) {
    const Symbol* s = SymbolAt(*r.symbols, id);
    if (!s) break;
    int32_t o = id;
    for (int32_t links = 0; o != 0 && links < kChainSteps; ++links) {
      const Symbol* os = SymbolAt(*r.symbols, o);
      if (!os) break;
      const int32_t decl = SymDeclNode(r, o);
      if (os->kind == kDeclProc && Kind(r, decl) == N_PROC && seen.insert(decl).second) procs.push_back(decl);
      o = os->nextSameName;
    }
    id = s->nextInScope;
  }
  return procs;
}

}  // namespace

// Pairs parameters with arguments by position and returns the stack length from before, which the
// caller must hand to UnbindTypeParams. Parameters beyond the last argument stay unbound, and a
// list that is no block binds nothing.
size_t BindTypeParams(Resolver& r, int32_t list, const std::vector<int32_t>& args) {
  const size_t length = r.boundNames.size();
  const ListHeader h = Kind(r, list) == N_BLOCK ? List(r, list) : ListHeader{0, 0, 0};
  for (int32_t i = 0; i < h.count && static_cast<size_t>(i) < args.size(); ++i) {
    const int32_t p = Item(r, h.start, i);
    if (Kind(r, p) != N_IDENT) continue;
    r.boundNames.push_back(Lower(r, IdentName(r, p)));
    r.boundTypes.push_back(args[static_cast<size_t>(i)]);
  }
  return length;
}

// Bindings are released in reverse order of binding, since everything above the given length goes.
// A length beyond the current size changes nothing.
void UnbindTypeParams(Resolver& r, size_t length) {
  if (length > r.boundNames.size()) return;
  r.boundNames.resize(length);
  r.boundTypes.resize(length);
}

// Copies the misses added since the caller noted the count. ResolveStatements restores the
// statistics after its silent walk, so without this copy the misses found in that walk would be
// gone.
void KeepInstanceTypeMisses(Resolver& r, size_t missesBefore) {
  const std::vector<int32_t>& misses = r.stats->unresolvedTypeRefs;
  if (missesBefore < misses.size())
    r.instanceTypeMisses.insert(r.instanceTypeMisses.end(), misses.begin() + static_cast<std::ptrdiff_t>(missesBefore),
                                misses.end());
}

// Constraints are only resolved and noted here, not judged. A list without any constraint returns
// early, before names are bound.
void RecordConstraintUses(Resolver& r, int32_t list, int32_t scope, const std::vector<int32_t>& args, int32_t use,
                          int32_t genericName) {
  if (Kind(r, list) != N_BLOCK) return;
  const std::vector<int32_t> params = ItemsOf(r, list);
  bool constrained = false;
  for (int32_t p : params) constrained = constrained || (Kind(r, p) == N_IDENT && AstAttrLookup(*r.tree, p) != 0);
  if (!constrained) return;
  // A constraint may name the parameters themselves ("T as IComparable(of T)").
  const size_t bound = BindTypeParams(r, list, args);
  for (size_t i = 0; i < params.size() && i < args.size(); ++i) {
    if (Kind(r, params[i]) != N_IDENT) continue;
    for (int32_t item : ItemsOf(r, AstAttrLookup(*r.tree, params[i]))) {
      // Must be read before the resolve on the next line, so that only the misses of this
      // constraint are kept.
      const size_t missesBefore = r.stats->unresolvedTypeRefs.size();
      const int32_t constraint = TypeUnqualified(*r.types, ResolveTypeRefAt(r, item, scope));
      KeepInstanceTypeMisses(r, missesBefore);
      if (constraint == 0) continue;
      // Each use takes six consecutive entries: constraint offset, argument type, constraint type,
      // offset of the use, generic's name and parameter's name. A reader of constraintUses depends
      // on this order.
      for (int32_t v : {Offset(r, item), args[i], constraint, Offset(r, use), genericName,
                        Lower(r, IdentName(r, params[i]))})
        r.symbols->constraintUses.push_back(v);
    }
  }
  UnbindTypeParams(r, bound);
}

// Reverses the key built by InstantiateGeneric: "Pair<12,7>" gives 12 and 7. On failure the output
// is empty, including for a name without brackets and for "Pair<>".
bool ParseInstanceArgs(Resolver& r, int32_t type, std::vector<int32_t>& out) {
  out.clear();
  const std::string name = UdtName(r, type);
  const size_t lt = name.find('<');
  if (lt == std::string::npos || name.back() != '>') return false;
  const std::string inner = name.substr(lt + 1, name.size() - lt - 2);
  size_t from = 0;
  for (;;) {
    const size_t comma = inner.find(',', from);
    std::string digits = inner.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    const size_t a = digits.find_first_not_of(' '), b = digits.find_last_not_of(' ');
    digits = a == std::string::npos ? std::string() : digits.substr(a, b - a + 1);
    // Nine digits at most keep the value under 1000000000, which fits a 32-bit integer, so the
    // conversion cannot overflow; the digit test keeps it from throwing on other text.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
      out.clear();
      return false;
    }
    out.push_back(std::stoi(digits));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return !out.empty();
}

// Compares without regard to case, qualifier or arguments: "ns.List<12>" matches "list".
// Interfaces of the same name in different namespaces therefore match alike. A type that is no
// user type has an empty name and never matches.
bool InstanceBaseNameIs(Resolver& r, int32_t type, int32_t name) {
  const std::string typeName = UdtName(r, type);
  const std::string base = WithoutQualifier(AsciiLower(typeName.substr(0, typeName.find('<'))));
  const std::string wanted = WithoutQualifier(AsciiLower(Text(r, name)));
  return !base.empty() && !wanted.empty() && base == wanted;
}

void CollectImplementedInterfaces(Resolver& r, int32_t type, int32_t name, std::vector<int32_t>& out, int32_t depth) {
  std::unordered_map<int32_t, int32_t> depths;
  CollectImplemented(r, type, name, out, depth, depths);
}

// Looks through one byref layer and then one pointer layer. Exactly one matching instance must be
// found: with two, the arguments would be ambiguous, so the result is false and the output stays
// empty.
bool InterfaceInstanceArgs(Resolver& r, int32_t type, int32_t name, std::vector<int32_t>& out) {
  out.clear();
  if (TypeKindOf(*r.types, type) == kTkByref) type = TypeBaseOf(*r.types, type);
  if (TypeKindOf(*r.types, type) == kTkPointer) type = TypeBaseOf(*r.types, type);
  std::vector<int32_t> found;
  CollectImplementedInterfaces(r, type, name, found, 0);
  return found.size() == 1 && ParseInstanceArgs(r, found.front(), out);
}

// Parses the interface again from its saved tokens, so that the instance owns separate nodes whose
// types and symbols can differ from those of other instances. Without saved tokens, or with a
// first token out of range, nothing is done.
void InstantiateInterface(Resolver& r, int32_t decl, int32_t members, const std::vector<int32_t>& args) {
  if (!HasReparseTokens(r.reparse)) return;
  const int32_t first = DeclFirstToken(r, decl);
  if (first < 0 || first >= static_cast<int32_t>(ReparseTokens(r.reparse)->size())) return;
  const size_t bound = BindTypeParams(r, Decl(r, decl).b, args);
  Parser p;
  // Nodes from this number up to the count after parsing belong to the copy; SetInstanceNumbers
  // relies on that range.
  const int32_t firstNew = NodeCount(*r.tree) + 1;
  const int32_t copy = ReparseStatementAt(r, first, p, N_INTERFACE);
  if (DeclEditor cd = DeclRef(r, copy)) {
    // The parameters are typed while the list is still attached; clearing it afterwards makes the
    // copy read as an ordinary interface. The edits reach the tree through Store.
    TypeCopiedParams(r, cd->b, args);
    cd->b = 0;
    cd.Store();
    NodeInfoReserve(*r.info, NodeCount(*r.tree));
    const int32_t instance = ScopeOwner(r, members);
    if (Symbol* s = Sym(r, instance)) s->payload = copy;
    SetNodeScope(*r.info, copy, members);
    SetNodeSymbol(*r.info, copy, instance);
    const int32_t context = r.instContext;
    SetInstanceNumbers(r, firstNew, NodeCount(*r.tree), p.extraTopLevel, context > 0 ? context : -1);
    const DeclRecord d = Decl(r, copy);
    std::vector<int32_t> procs;
    for (int32_t i = 0; i < d.count; ++i)
      if (Kind(r, Item(r, d.start, i)) == N_PROC) procs.push_back(Item(r, d.start, i));
    // All procedures are declared before the first is resolved, so each can refer to members
    // written after it.
    for (int32_t proc : procs)
      DeclareSubtree(*r.tree, proc, members, *r.symbols, *r.interner, *r.types, *r.diags, *r.info);
    DiagPushScope(*r.diags, context);
    ResolveNode(r, d.c, members);
    for (int32_t proc : procs) ResolveNode(r, proc, members);
    DiagPopScope(*r.diags, context);
  }
  UnbindTypeParams(r, bound);
  EndReparse(r, p);
}

// Builds a new block and leaves the generic's list as it was. The stride picks what is resolved: 1
// takes every item, 2 takes items 0, 2, 4 and copies those between unchanged, and 0 takes none.
int32_t MakeTypedList(Resolver& r, int32_t list, int32_t stride, int32_t scope) {
  std::vector<int32_t> items = ItemsOf(r, list);
  for (size_t i = 0; i < items.size(); ++i)
    if (stride > 0 && i % static_cast<size_t>(stride) == 0)
      items[i] = TypedRef(r, items[i], ResolveTypeRefAt(r, items[i], scope));
  // Taken after the loop, because resolving types may itself append items; the new block's entries
  // must be contiguous from here.
  const int32_t start = static_cast<int32_t>(r.tree->items.size());
  r.tree->items.insert(r.tree->items.end(), items.begin(), items.end());
  AstPushRecord(*r.tree, ListHeader{0, start, static_cast<int32_t>(items.size())});
  NoteKindStore(*r.tree, N_BLOCK, 5);
  const int32_t block = NewNode(r, N_BLOCK, static_cast<uint32_t>(Offset(r, list)),
                                static_cast<int32_t>(r.tree->lists.size()) - 1);
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  return block;
}

// Carries the implements lists of the generic's procedures over to those of the instance, with
// types resolved in the instance's member scope. The type parameters must still be bound when this
// runs.
void InstantiateImplementsLists(Resolver& r, int32_t decl, int32_t members) {
  if (Kind(r, decl) != N_TYPE) return;
  struct Claim {
    int32_t name, params, list;
  };
  std::vector<Claim> claims;
  const DeclRecord gd = Decl(r, decl);
  for (int32_t i = 0; i < gd.count; ++i) {
    const int32_t m = Item(r, gd.start, i);
    const int32_t list = Kind(r, m) == N_PROC ? AstAttrLookup(*r.tree, m) : 0;
    if (list != 0) claims.push_back({Lower(r, static_cast<int32_t>(Decl(r, m).name)), ParamCount(r, m), list});
  }
  const std::vector<int32_t> procs = ProcsOfScope(r, members);
  bool copied = false;
  for (int32_t proc : procs) {
    // A procedure that already has a list keeps it. The others take the first claim with the same
    // name and parameter count.
    if (AstAttrLookup(*r.tree, proc) != 0) continue;
    const int32_t name = Lower(r, static_cast<int32_t>(Decl(r, proc).name));
    const int32_t params = ParamCount(r, proc);
    for (const Claim& c : claims) {
      if (c.name != name || c.params != params) continue;
      RecordImplementsList(*r.tree, proc, MakeTypedList(r, c.list, 2, members));
      copied = true;
      break;
    }
  }
  const int32_t own = AstAttrLookup(*r.tree, decl);
  if (own == 0 && !copied) return;
  const int32_t typed = own != 0 ? MakeTypedList(r, own, 1, members) : 0;
  // The instance's stand-in declaration for the interface tables: its
  // implements list and its procedures, as a plain type would have them.
  DeclRecord synthetic;
  synthetic.name = gd.name;
  // MakeTypedList also appends to items, so the start is read only after the lists above are
  // built.
  synthetic.start = static_cast<int32_t>(r.tree->items.size());
  synthetic.count = static_cast<int32_t>(procs.size());
  r.tree->items.insert(r.tree->items.end(), procs.begin(), procs.end());
  AstPushDecl(*r.tree, synthetic);
  NoteKindStore(*r.tree, N_TYPE, 6);
  const int32_t node = NewNode(r, N_TYPE, static_cast<uint32_t>(Offset(r, decl)),
                               static_cast<int32_t>(r.tree->decls.size()) - 1);
  if (typed != 0) RecordImplementsList(*r.tree, node, typed);
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  const int32_t instance = ScopeOwner(r, members);
  SetNodeScope(*r.info, node, members);
  SetNodeSymbol(*r.info, node, instance);
  SetNodeInstance(*r.info, node, r.instContext > 0 ? r.instContext : -1);
  // CollectImplemented looks here before it uses the symbol's own declaration.
  r.symbols->implementsNodes[instance] = node;
}

void InstantiateGenericOperators(Resolver& r, int32_t genericName, int32_t scope, const std::vector<int32_t>& args) {
  // The size is fixed before the loop, so spans added while instances are requested are not
  // visited. Entries come in threes with the node first.
  const size_t spans = r.tree->declSpans.size();
  for (size_t i = 0; i + 2 < spans; i += 3) {
    const int32_t node = r.tree->declSpans[i];
    if (Kind(r, node) != N_PROC) continue;
    const DeclRecord d = Decl(r, node);
    // Only a definition can be instantiated: a declaration has no body to copy.
    if (d.op != KW_OPERATOR || !(d.declFlags & kModGeneric) || d.qualifier != 0 || d.b == 0) continue;
    if (Kind(r, d.c) != N_BLOCK || List(r, d.c).count != static_cast<int32_t>(args.size())) continue;
    // Only the first parameter decides: its written type must be the generic's unqualified name,
    // so an operator that takes the generic in a later position alone is passed over.
    int32_t firstParam = 0;
    for (int32_t k = 0; k < d.count && firstParam == 0; ++k)
      if (Kind(r, Item(r, d.start, k)) == N_PARAM) firstParam = Item(r, d.start, k);
    const DeclRecord pt = Decl(r, Decl(r, firstParam).a);
    if (Kind(r, Decl(r, firstParam).a) != N_TYPEREF || pt.qualifier != 0 || pt.name == 0 ||
        Lower(r, static_cast<int32_t>(pt.name)) != genericName)
      continue;
    const int32_t name = Lower(r, static_cast<int32_t>(d.name));
    int32_t generic = 0;
    int32_t o = LookupName(*r.symbols, scope, name);
    // The name may have several overloads, so the chain is followed to the symbol declared by
    // exactly this node. If it cannot be reached from the scope, the operator is skipped.
    for (int32_t links = 0; o != 0 && generic == 0 && links < kChainSteps; ++links) {
      const Symbol* s = SymbolAt(*r.symbols, o);
      if (!s) break;
      if (SymDeclNode(r, o) == node) generic = o;
      o = s->nextSameName;
    }
    if (generic == 0) continue;
    const int32_t home = SymbolAt(*r.symbols, generic)->scope;
    const int32_t instance = RequestProcInstance(r, node, generic, Text(r, static_cast<int32_t>(d.name)), args, 0);
    // Lookups of the operator's name in its home scope are pointed at the new instance; a failed
    // request leaves the name as it was.
    if (instance != 0) RedirectSymbol(*r.symbols, home, name, instance);
  }
}

}  // namespace vexa
