/*
 * Turns interface declarations and implements lists into flat tables addressed by index ranges,
 * and records conversion distances in the type table's pair cache. CollectInterfaces must run
 * first: it registers the interfaces and gives each one a contiguous run of members.
 * BuildInterfaceTables then stores the interface-to-interface distances and fills one run of slots
 * per type and interface, taking base types before the types built on them, because a type reads
 * its base's distances. CheckConstraintUses only consults those distances. The two
 * inherited-member lookups at the end work from syntax and symbols instead and need no
 * InterfaceTable.
 */
#include "symbols/types/itable.h"

#include <unordered_map>
#include <unordered_set>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/vtable.h"

namespace vexa {

namespace {

bool IsKind(const SyntaxTree& t, int32_t node, uint16_t kind) {
  return node > 0 && node <= NodeCount(t) && NodeKindAt(t, node) == kind;
}

// The items of a list node in source order; a node of 0 or of another kind counts as an empty
// list, so callers pass an absent clause without testing it.
std::vector<int32_t> ListItems(const SyntaxTree& t, int32_t list) {
  std::vector<int32_t> out;
  if (!IsKind(t, list, N_BLOCK)) return out;
  ListHeader h = ListOfNode(t, list);
  for (int32_t i = 0; i < h.count; ++i) out.push_back(ItemAt(t, h.start + i));
  return out;
}

int32_t Offset(const SyntaxTree& t, int32_t node) { return static_cast<int32_t>(NodeOffsetAt(t, node)); }

std::string Name(const StringInterner& in, int32_t id) { return id > 0 ? InternedText(in, id) : std::string(); }

bool IsInterfaceType(TypeTable& types, int32_t type) { return type != 0 && TypeFlagBit6(types, type); }

void Report(DiagnosticSink& sink, int id, int32_t offset, const std::string& a = "", const std::string& b = "",
            const std::string& c = "") {
  ReportDiag(sink, id, SpanAt(offset), a, b, c);
}

// Appends one interface's full member run to table.members: the parents' members first, in the
// order of the inherits list, then its own. The first parent's members therefore keep their slot
// numbers: a parent with 2 members and a child declaring 3 give the child slots 0-1 inherited and
// 2-4 its own.
bool FlattenInterface(SyntaxTree& tree, InterfaceTable& table, int32_t index) {
  InterfaceEntry e = table.interfaces[static_cast<size_t>(index)];
  for (int32_t i = 0; i < e.parentCount; ++i) {
    int32_t p = InterfaceIndex(table, table.parents[static_cast<size_t>(e.firstParent + i)]);
    // Gives up before anything is appended, so a failed attempt leaves no partial run behind and
    // can simply be repeated once the parents are done.
    if (p >= 0 && !table.interfaces[static_cast<size_t>(p)].flattened) return false;
  }
  int32_t first = static_cast<int32_t>(table.members.size());
  std::unordered_set<int32_t> nodes;
  for (int32_t i = 0; i < e.parentCount; ++i) {
    int32_t p = InterfaceIndex(table, table.parents[static_cast<size_t>(e.firstParent + i)]);
    if (p < 0) continue;
    InterfaceEntry pe = table.interfaces[static_cast<size_t>(p)];
    for (int32_t m = 0; m < pe.memberCount; ++m) {
      // Copied out because the push_back below may reallocate the vector this is read from.
      InterfaceMember member = table.members[static_cast<size_t>(pe.firstMember + m)];
      // A member reached through two parents takes one slot. If B and C both inherit A, an
      // interface inheriting B and C gets A's members once, at the place where B brought them in.
      if (nodes.insert(member.node).second) table.members.push_back(member);
    }
  }
  DeclRecord d = DeclOfNode(tree, e.node);
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t item = ItemAt(tree, d.start + i);
    if (IsKind(tree, item, N_PROC))
      table.members.push_back({static_cast<int32_t>(DeclOfNode(tree, item).name), item, e.type});
  }
  InterfaceEntry& out = table.interfaces[static_cast<size_t>(index)];
  out.firstMember = first;
  out.memberCount = static_cast<int32_t>(table.members.size()) - first;
  out.flattened = 1;
  return true;
}

// Compares two default-value nodes, where 0 stands for no default: two absent defaults agree, and
// a default on one side only is a difference.
bool SameDefault(const SyntaxTree& t, int32_t a, int32_t b) {
  if (a == 0 || b == 0) return a == b;
  uint16_t ka = NodeKindAt(t, a), kb = NodeKindAt(t, b);
  if (ka != kb) return true;  // defaults of other shapes are not compared
  if (ka == N_INT_LIT) return LiteralOfNode(t, a).intValue == LiteralOfNode(t, b).intValue &&
                              LiteralOfNode(t, a).word2 == LiteralOfNode(t, b).word2;
  if (ka == N_FLOAT_LIT) return LiteralOfNode(t, a).floatValue == LiteralOfNode(t, b).floatValue;
  if (ka == N_IDENT) return IdentOfNode(t, a).name == IdentOfNode(t, b).name;
  if (ka == N_STRING_LIT) {
    LiteralRecord x = LiteralOfNode(t, a), y = LiteralOfNode(t, b);
    return x.length == y.length && x.stringKind == y.stringKind;
  }
  return true;
}

// Pairs the parameters by position, skipping declaration items that are not parameters. Differing
// parameter counts give false here, since the signature itself is judged by CheckOverride before
// this is called.
bool DefaultsDiffer(const SyntaxTree& t, int32_t member, int32_t method) {
  DeclRecord a = DeclOfNode(t, member), b = DeclOfNode(t, method);
  std::vector<int32_t> pa, pb;
  for (int32_t i = 0; i < a.count; ++i)
    if (IsKind(t, ItemAt(t, a.start + i), N_PARAM)) pa.push_back(ItemAt(t, a.start + i));
  for (int32_t i = 0; i < b.count; ++i)
    if (IsKind(t, ItemAt(t, b.start + i), N_PARAM)) pb.push_back(ItemAt(t, b.start + i));
  if (pa.size() != pb.size()) return false;
  for (size_t i = 0; i < pa.size(); ++i)
    if (!SameDefault(t, DeclOfNode(t, pa[i]).b, DeclOfNode(t, pb[i]).b)) return true;
  return false;
}

// The references one BuildInterfaceTables run hands to its helpers. It owns nothing, so it must
// not outlive the objects it was made from.
struct TypeBuild {
  SyntaxTree& tree;
  SymbolTable& symbols;
  TypeTable& types;
  NodeInfo& info;
  const StringInterner& interner;
  DiagnosticSink& sink;
  InterfaceTable& table;
};

// Names in the messages below are spelt as their declarations write them
// (names are interned lower-cased): `spelling` with its last part taken
// from the source at `declOffset`; as it is where the sink has no sources.
std::string Written(const TypeBuild& b, const std::string& spelling, int32_t declOffset) {
  if (!b.sink.sourceTable || declOffset <= 0) return spelling;
  // Only the part after the last dot is respelt: for geo.shape the dot is at 3, from is 4, geo. is
  // kept and shape is looked up in the source. Without a dot from is 0 and the whole name is
  // respelt.
  const size_t dot = spelling.rfind('.');
  const size_t from = dot == std::string::npos ? 0 : dot + 1;
  return spelling.substr(0, from) + DeclaredSpelling(*b.sink.sourceTable, spelling.substr(from), declOffset);
}

// An interface type as its INTERFACE line spells it.
std::string WrittenInterface(const TypeBuild& b, int32_t type) {
  const int32_t index = InterfaceIndex(b.table, type);
  const std::string spelling = TypeSpelling(b.types, type);
  if (index < 0) return spelling;
  return Written(b, spelling, Offset(b.tree, b.table.interfaces[static_cast<size_t>(index)].node));
}

// A TYPE as its declaration spells it (a message about a base type; the
// symbols are searched only on that error's way).
std::string WrittenType(const TypeBuild& b, int32_t type) {
  const std::string spelling = TypeSpelling(b.types, type);
  for (int32_t id = 1; id <= SymbolCount(b.symbols); ++id) {
    const Symbol* s = SymbolAt(b.symbols, id);
    if (s && s->kind == kDeclType && TypeUnqualified(b.types, s->type) == type) return Written(b, spelling, s->declOffset);
  }
  return spelling;
}

// A stored distance of 0 or more means that the base already provides the interface. The answer is
// right only once the base's own tables are built, which the order in BuildInterfaceTables takes
// care of.
bool BaseConvertsTo(TypeBuild& b, int32_t base, int32_t iface) {
  return base != 0 && TypePairCacheFind(b.types, base, iface) >= 0;
}

// The declaration whose lists make a type's interface tables: a generic
// instance's stand-in with its instantiated lists, else its own.
int32_t ImplementingDecl(const SymbolTable& symbols, int32_t typeSymbol) {
  auto mapped = symbols.implementsNodes.find(typeSymbol);
  if (mapped != symbols.implementsNodes.end()) return mapped->second;
  const Symbol* s = SymbolAt(symbols, typeSymbol);
  return s ? static_cast<int32_t>(s->payload) : 0;
}

// Works in stages: check the implements list, match each method's clause to interface members,
// report the members nobody provides, then write the impls and slots and pass on the base's
// distances. Errors skip the item at hand but not the stages after it, so the rows are written
// even for a type with mistakes.
void BuildTypeInterfaceTables(TypeBuild& b, int32_t typeSymbol, int32_t base) {
  const Symbol* ts = SymbolAt(b.symbols, typeSymbol);
  int32_t T = TypeUnqualified(b.types, ts->type);
  int32_t node = ImplementingDecl(b.symbols, typeSymbol);
  std::string typeName = Written(b, TypeSpelling(b.types, T), ts->declOffset);
  std::vector<int32_t> listed, listedItems;
  std::unordered_map<int32_t, int32_t> implemented;  // interface type -> distance
  for (int32_t item : ListItems(b.tree, AstAttrLookup(b.tree, node))) {
    int32_t it = TypeUnqualified(b.types, NodeType(b.info, item));
    // An item without a type is passed over without a message.
    if (it == 0) continue;
    if (!IsInterfaceType(b.types, it)) {
      Report(b.sink, kVXA1002, Offset(b.tree, item), WrittenType(b, it));
      continue;
    }
    bool dup = false;
    for (int32_t l : listed) dup = dup || l == it;
    if (dup) {
      Report(b.sink, kVXA1006, Offset(b.tree, item), WrittenInterface(b, it));
      continue;
    }
    listed.push_back(it);
    listedItems.push_back(item);
    // A direct listing is distance 0 in either order. With J inheriting K, listing J gives K
    // distance 1, and listing K as well sets it to 0; with K listed first, the count test in the
    // loop below keeps the 0.
    implemented[it] = 0;
    int32_t from = InterfaceIndex(b.table, it);
    for (const InterfaceEntry& e : b.table.interfaces) {
      if (implemented.count(e.type) || from < 0) continue;
      int32_t d = InterfaceDistance(b.table, from, InterfaceIndex(b.table, e.type));
      if (d >= 1) implemented[e.type] = d;
    }
  }
  // member node -> (method symbol, method node)
  std::unordered_map<int32_t, InterfaceSlot> done;
  DeclRecord td = DeclOfNode(b.tree, node);
  for (int32_t i = 0; i < td.count; ++i) {
    int32_t method = ItemAt(b.tree, td.start + i);
    if (!IsKind(b.tree, method, N_PROC)) continue;
    int32_t clause = AstAttrLookup(b.tree, method);
    if (clause == 0) continue;
    DeclRecord md = DeclOfNode(b.tree, method);
    if (md.declFlags & kModStatic) {
      Report(b.sink, kVXA1014, Offset(b.tree, method));
      continue;
    }
    std::vector<int32_t> pairs = ListItems(b.tree, clause);
    // A clause is a flat list of pairs, the interface reference followed by the member reference,
    // hence the step of 2.
    for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
      int32_t ref = pairs[k], memberRef = pairs[k + 1];
      int32_t it = TypeUnqualified(b.types, NodeType(b.info, ref));
      if (it == 0) continue;
      if (!IsInterfaceType(b.types, it)) {
        Report(b.sink, kVXA1002, Offset(b.tree, ref), WrittenType(b, it));
        continue;
      }
      int32_t index = InterfaceIndex(b.table, it);
      if (index < 0) continue;
      int32_t name = static_cast<int32_t>(DeclOfNode(b.tree, memberRef).name);
      int32_t at = Offset(b.tree, memberRef);
      const InterfaceEntry& e = b.table.interfaces[static_cast<size_t>(index)];
      // Points into table.members, which must not grow while this function runs.
      const InterfaceMember* found = nullptr;
      std::string firstDifference;
      // An interface can hold several members of one name, so the search goes on until
      // CheckOverride returns an empty text for one of them. The first mismatch is kept for the
      // message: no difference recorded means that the name does not exist, otherwise the name
      // exists but no signature fits.
      for (int32_t m = 0; m < e.memberCount && !found; ++m) {
        const InterfaceMember& im = b.table.members[static_cast<size_t>(e.firstMember + m)];
        if (im.name != name) continue;
        std::string diff = CheckOverride(b.tree, b.info, b.types, im.node, method, b.types.layout.pointerBits);
        if (diff.empty()) found = &im;
        else if (firstDifference.empty()) firstDifference = diff;
      }
      std::string memberName = Written(b, Name(b.interner, name), at);
      std::string ifaceName = WrittenInterface(b, it);
      const std::string methodName = typeName + "." + Written(b, Name(b.interner, static_cast<int32_t>(md.name)),
                                                              Offset(b.tree, method));
      if (!found && firstDifference.empty()) {
        Report(b.sink, kVXA1003, at, ifaceName, memberName);
        continue;
      }
      if (!found) {
        Report(b.sink, kVXA1001, at, methodName, ifaceName + "." + memberName, firstDifference);
        continue;
      }
      std::string declarer = WrittenInterface(b, found->declaredBy);
      // The test uses the interface that declares the member, not the one the clause names. A
      // member inherited from an interface the base already converts to cannot be implemented
      // again here, even when it is named through a child interface.
      if (BaseConvertsTo(b, base, found->declaredBy)) {
        Report(b.sink, kVXA1011, at, WrittenType(b, base), declarer, memberName);
        continue;
      }
      // The interface in the clause must be listed by the type or be an ancestor of a listed one;
      // both kinds are in the map.
      if (!implemented.count(it)) {
        Report(b.sink, kVXA1004, at, typeName, ifaceName, memberName);
        continue;
      }
      auto prev = done.find(found->node);
      if (prev != done.end()) {
        Report(b.sink, kVXA1005, at, typeName, declarer, memberName);
        AddRelatedNote(b.sink, kVXA0901, SpanAt(Offset(b.tree, prev->second.node)));
        continue;
      }
      // The method's symbol is found by walking the type's member scope for the procedure whose
      // payload is this node. It stays 0 if none matches, so the slot's node, not its symbol,
      // tells whether the slot is filled.
      int32_t methodSym = 0;
      if (const Symbol* owner = ts; owner->memberScope != 0) {
        const Scope* sc = ScopeAt(b.symbols, owner->memberScope);
        for (int32_t id = sc ? sc->first : 0, steps = 0; id != 0 && steps < 99999; ++steps) {
          const Symbol* s = SymbolAt(b.symbols, id);
          if (!s) break;
          if (s->kind == kDeclProc && s->payload == method) methodSym = id;
          id = s->nextInScope;
        }
      }
      done[found->node] = {methodSym, method};
      // Checked after the slot is recorded: differing defaults are reported, but the method still
      // implements the member.
      if (DefaultsDiffer(b.tree, found->node, method))
        Report(b.sink, kVXA1018, at, methodName, declarer, memberName);
    }
  }
  // Members already reported as missing. One that is shared by two listed interfaces is reported
  // once, at the first of them in the list.
  std::unordered_set<int32_t> reported;
  for (size_t l = 0; l < listed.size(); ++l) {
    int32_t index = InterfaceIndex(b.table, listed[l]);
    if (index < 0) continue;
    const InterfaceEntry e = b.table.interfaces[static_cast<size_t>(index)];
    for (int32_t m = 0; m < e.memberCount; ++m) {
      const InterfaceMember im = b.table.members[static_cast<size_t>(e.firstMember + m)];
      // The insert must stay last: it marks the member as reported and may run only when neither
      // this type nor its base provides it.
      if (done.count(im.node) || BaseConvertsTo(b, base, im.declaredBy) || !reported.insert(im.node).second) continue;
      std::string declarer = WrittenInterface(b, im.declaredBy);
      std::string memberName = Written(b, Name(b.interner, im.name), Offset(b.tree, im.node));
      Report(b.sink, kVXA1000, Offset(b.tree, listedItems[l]), typeName, declarer, memberName);
      AddRelatedNote(b.sink, kVXA0902, SpanAt(Offset(b.tree, im.node)), memberName, declarer);
    }
  }
  // Goes through the interface table and not the hash map, so that the order of impls and slots
  // follows the order in which interfaces were collected and does not depend on hashing.
  for (const InterfaceEntry& e : b.table.interfaces) {
    auto d = implemented.find(e.type);
    if (d == implemented.end()) continue;
    int32_t implIndex = static_cast<int32_t>(b.table.impls.size());
    // The first slot index is the size of slots before this row's slots are added. Exactly
    // e.memberCount slots must follow, in member order, because readers find slot m of the row at
    // firstSlot + m.
    b.table.impls.push_back({T, e.type, static_cast<int32_t>(b.table.slots.size()), e.memberCount});
    // The type goes in the high half and the interface in the low half: type 5 and interface 9
    // give 5 * 2^32 + 9 = 21474836489. The casts through uint32_t keep a sign extension from
    // spreading into the high half.
    b.table.implOfPair[(static_cast<uint64_t>(static_cast<uint32_t>(T)) << 32) | static_cast<uint32_t>(e.type)] = implIndex;
    for (int32_t m = 0; m < e.memberCount; ++m) {
      auto it = done.find(b.table.members[static_cast<size_t>(e.firstMember + m)].node);
      // A member this type does not implement still gets an empty slot, which keeps the slots in
      // step with the members.
      b.table.slots.push_back(it == done.end() ? InterfaceSlot{} : it->second);
    }
    TypePairCacheStore(b.types, T, e.type, d->second);
  }
  if (base != 0)
    for (const InterfaceEntry& e : b.table.interfaces) {
      // What the base converts to, the type converts to one step further: an interface at distance
      // 0 from the base is stored at distance 1 here.
      int32_t c = TypePairCacheFind(b.types, base, e.type);
      if (c >= 0) TypePairCacheStore(b.types, T, e.type, c + 1);
    }
}

}  // namespace

int32_t InterfaceIndex(const InterfaceTable& table, int32_t type) {
  auto it = table.indexOfType.find(type);
  return it == table.indexOfType.end() ? -1 : it->second;
}

// Breadth-first search, one level of parents per round, so the first hit is the shortest way up.
// With A inheriting B and B inheriting C, the distance from A to C is 2: round 1 reaches B, round
// 2 finds C. Indexes out of range give -1, so a failed InterfaceIndex can be passed straight in.
int32_t InterfaceDistance(const InterfaceTable& table, int32_t a, int32_t b) {
  int32_t n = static_cast<int32_t>(table.interfaces.size());
  if (a < 0 || a >= n || b < 0 || b >= n) return -1;
  std::vector<uint8_t> seen(static_cast<size_t>(n), 0);
  // The start is not marked as seen, so asking for the distance from an interface to itself gives
  // -1 unless a cycle leads back to it.
  std::vector<int32_t> level{a};
  for (int32_t depth = 1; depth <= n && !level.empty(); ++depth) {
    std::vector<int32_t> next;
    for (int32_t i : level) {
      const InterfaceEntry& e = table.interfaces[static_cast<size_t>(i)];
      for (int32_t k = 0; k < e.parentCount; ++k) {
        int32_t p = InterfaceIndex(table, table.parents[static_cast<size_t>(e.firstParent + k)]);
        if (p < 0 || seen[static_cast<size_t>(p)]) continue;
        if (p == b) return depth;
        seen[static_cast<size_t>(p)] = 1;
        next.push_back(p);
      }
    }
    level.swap(next);
  }
  return -1;
}

bool InterfaceInheritsFrom(const InterfaceTable& table, int32_t a, int32_t b) { return InterfaceDistance(table, a, b) > 0; }

// Registers the interfaces in symbol order, then flattens them parents first, and finally breaks
// up what a cycle left over. Returns the number of entries in the table.
int32_t CollectInterfaces(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                          const StringInterner& interner, DiagnosticSink& sink, InterfaceTable& table) {
  (void)interner;
  int32_t count = SymbolCount(symbols);
  for (int32_t id = 1; id <= count; ++id) {
    const Symbol* s = SymbolAt(symbols, id);
    if (!s || s->kind != kDeclType || s->type == 0) continue;
    int32_t type = TypeUnqualified(types, s->type);
    int32_t node = static_cast<int32_t>(s->payload);
    if (!IsInterfaceType(types, type) || InterfaceIndex(table, type) >= 0 || !IsKind(tree, node, N_INTERFACE)) continue;
    // A generic interface is a template; its instances are collected instead.
    if (DeclOfNode(tree, node).b != 0) continue;
    InterfaceEntry e;
    e.type = type;
    e.symbol = id;
    e.node = node;
    // The parents of one interface form a contiguous run that starts here. They are stored as
    // types, not as table indexes, because a parent declared later has no index yet.
    e.firstParent = static_cast<int32_t>(table.parents.size());
    for (int32_t item : ListItems(tree, DeclOfNode(tree, node).c)) {
      int32_t pt = TypeUnqualified(types, NodeType(info, item));
      if (pt == 0) continue;
      if (!IsInterfaceType(types, pt)) {
        Report(sink, kVXA1002, Offset(tree, item), TypeSpelling(types, pt));
        continue;
      }
      bool dup = false;
      // Looks only at this interface's own run, so other interfaces may inherit the same parent.
      for (size_t k = static_cast<size_t>(e.firstParent); k < table.parents.size(); ++k) dup = dup || table.parents[k] == pt;
      if (dup) {
        Report(sink, kVXA1006, Offset(tree, item), TypeSpelling(types, pt));
        continue;
      }
      table.parents.push_back(pt);
    }
    e.parentCount = static_cast<int32_t>(table.parents.size()) - e.firstParent;
    table.indexOfType[type] = static_cast<int32_t>(table.interfaces.size());
    table.interfaces.push_back(e);
  }
  // Repeats until a pass flattens nothing, since an interface may be declared before its parents.
  // For C inheriting B inheriting A, collected in that order, the first pass finishes A, the
  // second B and the third C; a fourth finds nothing left and ends the loop.
  for (bool progress = true; progress;) {
    progress = false;
    for (size_t i = 0; i < table.interfaces.size(); ++i)
      if (!table.interfaces[i].flattened && FlattenInterface(tree, table, static_cast<int32_t>(i))) progress = true;
  }
  for (size_t i = 0; i < table.interfaces.size(); ++i) {
    // Still unflattened here are the interfaces on an inheritance cycle and those that inherit
    // from one.
    if (table.interfaces[i].flattened) continue;
    Report(sink, kVXA1008, Offset(tree, table.interfaces[i].node), TypeSpelling(types, table.interfaces[i].type));
    // Without parents FlattenInterface cannot refuse, so the entry ends up with just its own
    // members. This also cuts the cycle for the later InterfaceDistance calls.
    table.interfaces[i].parentCount = 0;
    FlattenInterface(tree, table, static_cast<int32_t>(i));
  }
  return static_cast<int32_t>(table.interfaces.size());
}

void BuildInterfaceTables(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                          const StringInterner& interner, DiagnosticSink& sink, InterfaceTable& table) {
  int32_t n = static_cast<int32_t>(table.interfaces.size());
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = 0; j < n; ++j) {
      if (i == j) continue;
      int32_t d = InterfaceDistance(table, i, j);
      // Only proper ancestors are stored. An interface has no entry for itself, which is why
      // CheckConstraintUses tests for equal types separately.
      if (d > 0) TypePairCacheStore(types, table.interfaces[static_cast<size_t>(i)].type, table.interfaces[static_cast<size_t>(j)].type, d);
    }
  if (n == 0) return;
  int32_t baseName = InternedLowerId(const_cast<StringInterner&>(interner),
                                     InternName(const_cast<StringInterner&>(interner), "base"));
  // From a type to its symbol, to tell whether a base is itself still waiting to be built.
  std::unordered_map<int32_t, int32_t> candidateOfType;
  std::vector<int32_t> candidates;
  int32_t count = SymbolCount(symbols);
  for (int32_t id = 1; id <= count; ++id) {
    const Symbol* s = SymbolAt(symbols, id);
    if (!s || s->kind != kDeclType || s->type == 0 || IsInterfaceType(types, s->type)) continue;
    // A generic type is a template, and its instances take part only with
    // the implements lists instantiation gave them.
    int32_t node = static_cast<int32_t>(s->payload);
    const bool plain = IsKind(tree, node, N_TYPE) && DeclOfNode(tree, node).b == 0 && !(s->flags & kSymGenericInstance);
    if (!plain && !symbols.implementsNodes.count(id)) continue;
    candidateOfType[TypeUnqualified(types, s->type)] = id;
    candidates.push_back(id);
  }
  TypeBuild b{tree, symbols, types, info, interner, sink, table};
  std::unordered_set<int32_t> processed;
  // Each pass builds the types whose base is ready, so a derived type may be declared before its
  // base. A base that is no candidate holds nothing up. Types whose bases form a loop never become
  // ready; the pass without progress then ends the search, and they get no tables.
  for (bool progress = true; progress;) {
    progress = false;
    for (int32_t id : candidates) {
      if (processed.count(id)) continue;
      const Symbol* s = SymbolAt(symbols, id);
      int32_t base = 0;
      // The base type is the type of the member field named base; base stays 0 when there is no
      // such field.
      if (const Symbol* f = SymbolAt(symbols, LookupInScope(symbols, s->memberScope, baseName)); f && f->kind == kDeclField)
        base = TypeUnqualified(types, f->type);
      auto waiting = candidateOfType.find(base);
      if (base != 0 && waiting != candidateOfType.end() && waiting->second != id && !processed.count(waiting->second))
        continue;
      BuildTypeInterfaceTables(b, id, base);
      processed.insert(id);
      progress = true;
    }
  }
}

void CheckConstraintUses(SymbolTable& symbols, TypeTable& types, const StringInterner& interner,
                         DiagnosticSink& sink) {
  std::unordered_set<int32_t> notInterfaces;
  const std::vector<int32_t>& uses = symbols.constraintUses;
  // The uses are flat records of kConstraintUseStride numbers: the constraint's offset, the
  // argument type, the constraint type, the offset of the use, and the names of the generic and
  // its parameter. An incomplete record at the end is not read.
  for (size_t i = 0; i + kConstraintUseStride <= uses.size(); i += kConstraintUseStride) {
    const int32_t at = uses[i], argument = uses[i + 1], constraint = uses[i + 2], use = uses[i + 3];
    const std::string generic = Name(interner, uses[i + 4]), param = Name(interner, uses[i + 5]);
    if (!IsInterfaceType(types, constraint)) {
      // Keyed by the constraint's offset, so a wrong constraint is reported once however many uses
      // it has.
      if (notInterfaces.insert(at).second) Report(sink, kVXA1002, at, TypeSpelling(types, constraint));
      continue;
    }
    const int32_t a = TypeUnqualified(types, argument);
    if (a == constraint || TypePairCacheFind(types, a, constraint) >= 0) continue;
    // What the instance's own code reported follows from the wrong argument.
    SilenceDiagScopes(sink, generic + "( of ", use);
    Report(sink, kVXA1022, use, TypeSpelling(types, argument), TypeSpelling(types, constraint),
           generic + "( of " + param + " )");
  }
}

// Writes the interfaces with their numbered slots first, then each implementation with the method
// behind each member, and a closing count. An empty slot prints as <from base>.
std::string DumpInterfaces(SyntaxTree& tree, const InterfaceTable& table, TypeTable& types,
                           const StringInterner& interner) {
  std::string out;
  for (const InterfaceEntry& e : table.interfaces) {
    out += TypeListingSpelling(types, e.type) + " interface " + std::to_string(e.memberCount) + " slot(s)";
    for (int32_t i = 0; i < e.parentCount; ++i)
      out += (i == 0 ? " inherits " : ", ") + TypeListingSpelling(types, table.parents[static_cast<size_t>(e.firstParent + i)]);
    out += "\n";
    for (int32_t i = 0; i < e.memberCount; ++i) {
      const InterfaceMember& m = table.members[static_cast<size_t>(e.firstMember + i)];
      out += "  slot " + std::to_string(i) + " " + TypeListingSpelling(types, m.declaredBy) + "." + Name(interner, m.name) + "\n";
    }
  }
  for (const InterfaceImpl& impl : table.impls) {
    out += TypeListingSpelling(types, impl.type) + " implements " + TypeListingSpelling(types, impl.interfaceType) + "\n";
    int32_t index = InterfaceIndex(table, impl.interfaceType);
    // The index needs no test: impls are added only for interfaces taken from this table. Member i
    // of the interface and slot i of the row belong together.
    const InterfaceEntry& e = table.interfaces[static_cast<size_t>(index)];
    for (int32_t i = 0; i < impl.slotCount; ++i) {
      const InterfaceMember& m = table.members[static_cast<size_t>(e.firstMember + i)];
      const InterfaceSlot& s = table.slots[static_cast<size_t>(impl.firstSlot + i)];
      out += "  " + TypeListingSpelling(types, m.declaredBy) + "." + Name(interner, m.name) + " -> ";
      out += s.node != 0 ? TypeListingSpelling(types, impl.type) + "." + Name(interner, static_cast<int32_t>(DeclOfNode(tree, s.node).name))
                         : std::string("<from base>");
      out += "\n";
    }
  }
  out += "interfaces: " + std::to_string(table.interfaces.size()) + "\n";
  return out;
}

namespace {

// Breadth-first over the inherits lists from an interface's declaration; a
// parent that declares the name is not searched further up.
int32_t WalkInheritedMembers(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                             int32_t interfaceSymbol, int32_t name, bool all, int32_t& firstType, int32_t& secondType) {
  // Serves two callers. With all unset it returns the first member found, which is the nearest one
  // because the search goes level by level; with all set it returns how many distinct members
  // there are and the interface types of the first two.
  firstType = secondType = 0;
  const Symbol* start = SymbolAt(symbols, interfaceSymbol);
  if (!start) return 0;
  std::vector<int32_t> queue{static_cast<int32_t>(start->payload)};
  std::unordered_set<int32_t> seenTypes, seenMembers;
  int32_t found = 0, count = 0;
  // The queue holds declaration nodes and grows while it is read; at most 4096 of them are looked
  // at.
  for (size_t head = 0; head < queue.size() && head < 4096; ++head) {
    int32_t decl = queue[head];
    if (!IsKind(tree, decl, N_INTERFACE)) continue;
    for (int32_t item : ListItems(tree, DeclOfNode(tree, decl).c)) {
      int32_t pt = TypeUnqualified(types, NodeType(info, item));
      // Each parent type is entered once, which drops the second path of a diamond and also ends
      // the walk on an inheritance cycle.
      if (!IsInterfaceType(types, pt) || !seenTypes.insert(pt).second) continue;
      const Symbol* ps = SymbolAt(symbols, LookupInScopeAs(symbols, TypeScopeOf(types, pt), TypeNameOf(types, pt), true));
      if (!ps || ps->memberScope == 0) continue;
      int32_t m = LookupInScope(symbols, ps->memberScope, name);
      if (m == 0) {
        // Only a parent that lacks the name passes the search on to its own parents.
        queue.push_back(static_cast<int32_t>(ps->payload));
        continue;
      }
      if (!all) return m;
      if (!seenMembers.insert(m).second) continue;
      // For two parents that each declare the name, firstType and secondType are those parents and
      // the result is 2. A third raises the count to 3 and leaves both types as they are.
      if (count == 0) firstType = pt;
      else if (count == 1) secondType = pt;
      if (found == 0) found = m;
      ++count;
    }
  }
  return all ? count : found;
}

}  // namespace

int32_t FindInheritedInterfaceMember(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                                     int32_t interfaceSymbol, int32_t name) {
  // The walk needs somewhere to put the two types; this caller has no use for them.
  int32_t a = 0, b = 0;
  return WalkInheritedMembers(tree, symbols, types, info, interfaceSymbol, name, false, a, b);
}

int32_t CountInheritedInterfaceMembers(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                                       int32_t interfaceSymbol, int32_t name, int32_t& firstType,
                                       int32_t& secondType) {
  return WalkInheritedMembers(tree, symbols, types, info, interfaceSymbol, name, true, firstType, secondType);
}

}  // namespace vexa
