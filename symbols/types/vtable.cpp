/*
 * Lays out the virtual-method table of each type that descends from "object". BuildVtables repeats
 * its pass over the symbols until no table is added, since a type can be laid out only after its
 * base. BuildTypeVtable copies the base's slots and then places the type's own procedures, each
 * taking over a slot or opening a new one. The slots of all tables share one vector, in which a
 * record marks a contiguous run, and an abstract slot holds symbol 0. Along the way the overrides,
 * mismatches and uninstantiated procedures are collected for the later checks.
 */
#include "symbols/types/vtable.h"

#include <unordered_map>
#include <unordered_set>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Bounds the walk along a scope's list, so a list linked into a loop still ends.
constexpr int32_t kScopeSymbolLimit = 99999;
// Bounds the climbs through bases and enclosing types, which also ends a cycle of types that
// inherit from each other.
constexpr int32_t kBaseChainSteps = 64;
// Tables of up to this many slots are searched directly; larger ones get hash maps on their first
// lookup.
constexpr int32_t kSmallTable = 8;

bool IsKind(const SyntaxTree& tree, int32_t node, uint16_t kind) {
  return node > 0 && node <= NodeCount(tree) && NodeKindAt(tree, node) == kind;
}

DeclRecord DeclOf(const SyntaxTree& tree, int32_t node) {
  // Any node without a declaration record yields a default record, so callers can pass node 0 or a
  // list item without testing it first.
  if (node <= 0 || node > NodeCount(tree) || NodeKindStore(NodeKindAt(tree, node)) != 6) return DeclRecord{};
  return DeclOfNode(tree, node);
}

int32_t ProcNodeOf(const SyntaxTree& tree, const Symbol* s) {
  if (!s || s->kind != kDeclProc) return 0;
  int32_t n = static_cast<int32_t>(s->payload);
  return IsKind(tree, n, N_PROC) ? n : 0;
}

// The symbol of a named user-defined type, found where the type was declared.
int32_t TypeSymbol(SymbolTable& symbols, TypeTable& types, int32_t type) {
  int32_t ty = TypeUnqualified(types, type);
  if (TypeKindOf(types, ty) != kTkUdt) return 0;
  int32_t name = TypeNameOf(types, ty), scope = TypeScopeOf(types, ty);
  if (name == 0) return 0;
  // The declaring scope is asked first. If it gives no type symbol under that name, a second
  // lookup by name starts from the same scope.
  int32_t sym = LookupInScopeAs(symbols, scope, name, true);
  const Symbol* s = SymbolAt(symbols, sym);
  if (!s || s->kind != kDeclType) {
    sym = LookupNameAs(symbols, scope, name, true);
    s = SymbolAt(symbols, sym);
  }
  return s && s->kind == kDeclType ? sym : 0;
}

// The type of the member "base" of a type symbol; 0 when there is none.
int32_t BaseTypeOf(SymbolTable& symbols, int32_t typeSymbol, int32_t baseName) {
  // A member of that name which is not a field does not count as a base, and the type is then laid
  // out as a root.
  const Symbol* t = SymbolAt(symbols, typeSymbol);
  if (!t || t->memberScope == 0) return 0;
  const Symbol* b = SymbolAt(symbols, LookupInScope(symbols, t->memberScope, baseName));
  return b && b->kind == kDeclField ? b->type : 0;
}

// Every procedure declared in a scope: scope order, then along each same-name chain.
template <typename F>
void ForEachProc(SymbolTable& symbols, int32_t scope, F&& visit) {
  const Scope* sc = ScopeAt(symbols, scope);
  if (!sc) return;
  int32_t seen = 0;
  for (int32_t id = sc->first; id != 0 && seen < kScopeSymbolLimit;) {
    const Symbol* s = SymbolAt(symbols, id);
    if (!s) break;
    // Read before the visitor runs, so the walk does not depend on s after that call.
    int32_t next = s->nextInScope;
    // Every member of a same-name chain is also on the scope's list, so the
    // list alone visits each procedure once, in declaration order.
    if (s->kind == kDeclProc) visit(id);
    ++seen;
    id = next;
  }
}

// A name can stand for a type or variable and a procedure at once; the procedure is then reached
// through the twin of the symbol found.
bool DeclaresProcNamed(SymbolTable& symbols, int32_t scope, int32_t name) {
  if (scope == 0) return false;
  const Symbol* s = SymbolAt(symbols, LookupInScope(symbols, scope, name));
  if (s && s->kind != kDeclProc) s = SymbolAt(symbols, s->twin);
  return s && s->kind == kDeclProc;
}

void BuildSlotMaps(VtableTable& table, int32_t index) {
  if (table.mapsBuilt.size() <= static_cast<size_t>(index)) table.mapsBuilt.resize(static_cast<size_t>(index) + 1, 0);
  // The maps are filled once per table and not refreshed, so a table's slots must be final before
  // its first lookup.
  if (table.mapsBuilt[static_cast<size_t>(index)]) return;
  const VtableRecord& r = table.tables[static_cast<size_t>(index)];
  // The table index fills the upper 32 bits and the symbol or node the lower 32, so all tables can
  // share two maps. Index 2 with symbol 5 gives 8589934592 + 5 = 8589934597. The unsigned casts
  // below keep a sign from spilling into the index.
  int64_t key = static_cast<int64_t>(index) << 32;
  for (int32_t i = 0; i < r.slotCount; ++i) {
    const VtableSlot& s = table.slots[static_cast<size_t>(r.firstSlot + i)];
    table.slotBySymbol[key | static_cast<uint32_t>(s.symbol)] = i;
    table.slotByNode[key | static_cast<uint32_t>(s.node)] = i;
  }
  table.mapsBuilt[static_cast<size_t>(index)] = 1;
}

bool IsStringBuiltin(int b) {
  return b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring || b == kTyFixstr || b == kTyFixustr;
}

bool IsFloatBuiltin(int b) { return b == kTySingle || b == kTyDouble; }

// Whether an override's return type may stand for the base's.
bool ReturnTypesAgree(TypeTable& types, int32_t baseType, int32_t overType) {
  if (baseType == overType) return true;
  if (baseType == 0 || overType == 0) return false;
  int32_t b = TypeUnqualified(types, baseType), o = TypeUnqualified(types, overType);
  if (TypeKindOf(types, b) == kTkPointer && TypeKindOf(types, o) == kTkPointer) {
    // Both pointer types are peeled in step. If one runs out of levels first, the loop ends with a
    // pointer against a non-pointer, and the final test answers false.
    for (int32_t depth = 0; depth < 64; ++depth) {
      bool bp = TypeKindOf(types, b) == kTkPointer, op = TypeKindOf(types, o) == kTkPointer;
      if (!bp || !op) break;
      int32_t bt = TypeBaseOf(types, b), ot = TypeBaseOf(types, o);
      // An override may drop const from what is pointed to but not add it, since callers through
      // the base expect to be able to write there.
      if (TypeIsConst(types, ot) && !TypeIsConst(types, bt)) return false;
      b = TypeUnqualified(types, bt);
      o = TypeUnqualified(types, ot);
    }
    if (b == o) return true;
    // Covariant results: if the base returns a pointer to Animal and the override a pointer to
    // Dog, one peel leaves Dog and Animal, which agree when Dog derives from Animal.
    return TypeKindOf(types, b) == kTkUdt && TypeKindOf(types, o) == kTkUdt && TypeDerivationDepth(types, o, b) > 0;
  }
  if (TypeKindOf(types, b) != kTkBuiltin || TypeKindOf(types, o) != kTkBuiltin) return false;
  int bb = TypeBuiltinOf(types, b), ob = TypeBuiltinOf(types, o);
  // Different built-in types agree when neither or both are strings and size and alignment are
  // equal. Floating types must be identical, so Single never stands for Double.
  if (IsFloatBuiltin(bb) != IsFloatBuiltin(ob) || IsStringBuiltin(bb) != IsStringBuiltin(ob)) return false;
  if (IsFloatBuiltin(bb) && bb != ob) return false;
  return TypeSizeAlign(types, b) == TypeSizeAlign(types, o);
}

void AddMismatch(VtableTable& table, int32_t node, int32_t reason) { table.mismatches.push_back({node, reason}); }

// CompareOverride with the target's pointer width.
void CompareOverrideFor(SyntaxTree& tree, NodeInfo& info, TypeTable& types, VtableTable& table, int32_t base,
                        int32_t over) {
  // Records one mismatch at most: the first difference found returns, in the order result, const,
  // calling convention, then each parameter's rank and passing mode.
  if (!IsKind(tree, base, N_PROC) || !IsKind(tree, over, N_PROC)) return;
  DeclRecord b = DeclOf(tree, base), o = DeclOf(tree, over);
  // Operators are left out of this comparison; SameParamTypes already requires two operators to
  // have identical result types.
  bool op = b.op == KW_OPERATOR || o.op == KW_OPERATOR;
  bool byrefB = (NodeFlagsAt(tree, base) & NF_BYREF) != 0, byrefO = (NodeFlagsAt(tree, over) & NF_BYREF) != 0;
  int32_t rb = b.a ? NodeType(info, b.a) : 0, ro = o.a ? NodeType(info, o.a) : 0;
  if (!op) {
    if (byrefB != byrefO) return AddMismatch(table, over, kMismatchReturn);
    // A reference result may lose const in the override but not gain it.
    if (byrefB && byrefO && TypeIsConst(types, ro) && !TypeIsConst(types, rb))
      return AddMismatch(table, over, kMismatchReturn);
    if (!(byrefB && byrefO) && rb != ro && !ReturnTypesAgree(types, rb, ro))
      return AddMismatch(table, over, kMismatchReturn);
  }
  if (op) return;
  if ((b.declFlags & kModConst) != (o.declFlags & kModConst)) return AddMismatch(table, over, kMismatchConst);
  if ((b.declFlags & kModPascal) != (o.declFlags & kModPascal)) return AddMismatch(table, over, kMismatchConvention);
  // Stdcall is compared at 32-bit pointer width alone, and just when neither side is Pascal; the
  // line above has already made sure that both agree on Pascal.
  if (!(b.declFlags & kModPascal) && table.pointerBits == 32 &&
      (b.declFlags & kModStdcall) != (o.declFlags & kModStdcall))
    return AddMismatch(table, over, kMismatchConvention);
  // The loop below pairs the items by position, so lists of different length are not compared.
  if (b.count != o.count) return;
  for (int32_t i = 0; i < b.count; ++i) {
    int32_t x = ItemAt(tree, b.start + i), y = ItemAt(tree, o.start + i);
    if (!IsKind(tree, x, N_PARAM) || !IsKind(tree, y, N_PARAM)) continue;
    uint16_t fx = NodeFlagsAt(tree, x), fy = NodeFlagsAt(tree, y);
    if ((fx & NF_ARRAY) && (fy & NF_ARRAY) && DeclOf(tree, x).declFlags != DeclOf(tree, y).declFlags)
      return AddMismatch(table, over, kMismatchRank);
    // Passing modes conflict only when both sides state one. NF_BYREF against NF_POST is a
    // mismatch, while a parameter with neither flag matches both.
    uint16_t mx = fx & (NF_BYREF | NF_POST), my = fy & (NF_BYREF | NF_POST);
    if (mx && my && mx != my) return AddMismatch(table, over, kMismatchPassing);
  }
}

// Whether an instance's copy may be the definition of a template's procedure:
// the same name and parameters, a template parameter written with the type
// parameters (left untyped in the template) agreeing with any type.
bool CopyFits(SyntaxTree& tree, NodeInfo& info, int32_t templateNode, int32_t copyNode) {
  auto params = [&](int32_t node) {
    std::vector<int32_t> out;
    DeclRecord r = DeclOf(tree, node);
    for (int32_t i = 0; i < r.count; ++i) {
      int32_t p = ItemAt(tree, r.start + i);
      if (IsKind(tree, p, N_PARAM)) out.push_back(NodeType(info, DeclOfNode(tree, p).a));
    }
    return out;
  };
  // Requires the same kind of procedure on both sides, so a constructor's copy is not taken for a
  // destructor or an operator.
  if (DeclOf(tree, templateNode).op != DeclOf(tree, copyNode).op) return false;
  std::vector<int32_t> t = params(templateNode), c = params(copyNode);
  if (t.size() != c.size()) return false;
  // Type 0 in the template matches anything. Template types {0, Integer} fit a copy with {String,
  // Integer} but not one with {String, Double}.
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i] != 0 && t[i] != c[i]) return false;
  return true;
}

// Whether a procedure is declared in a generic template, where its types are
// written with the type parameters unbound.
bool IsTemplateMember(SyntaxTree& tree, SymbolTable& symbols, NodeInfo& info, int32_t node) {
  // The node's scope is the procedure's own; its parent must be the member scope of a type, and
  // that type a generic template.
  const Scope* own = ScopeAt(symbols, NodeScope(info, node));
  const Scope* members = own ? ScopeAt(symbols, own->parent) : nullptr;
  return members && members->kind == kScopeType && IsGenericTemplate(tree, symbols, members->owner);
}

// The slot M fills, by the matching rules; -1 when none (position within the table).
// A slot that a template's declaration holds takes any type where that is unbound.
int32_t ChooseSlot(SyntaxTree& tree, SymbolTable& symbols, NodeInfo& info, VtableTable& table, int32_t first,
                   int32_t count, int32_t inherited, int32_t name, int32_t node) {
  // Remembers the first slot that fits by type but differs in array rank. A later slot that also
  // agrees in rank is preferred and returned at once.
  int32_t candidate = -1;
  DeclRecord m = DeclOf(tree, node);
  for (int32_t i = 0; i < count; ++i) {
    const VtableSlot& s = table.slots[static_cast<size_t>(first + i)];
    if (s.name != name) continue;
    const bool fits = IsTemplateMember(tree, symbols, info, s.node) ? CopyFits(tree, info, s.node, node)
                                                                    : SameParamTypes(tree, info, s.node, node);
    if (!fits) continue;
    if (candidate < 0) candidate = i;
    bool rankDiffers = false;
    if (s.node != 0) {
      DeclRecord q = DeclOf(tree, s.node);
      if (q.count == m.count) {
        for (int32_t k = 0; k < m.count && !rankDiffers; ++k) {
          int32_t x = ItemAt(tree, q.start + k), y = ItemAt(tree, m.start + k);
          if ((NodeFlagsAt(tree, x) & NF_ARRAY) && (NodeFlagsAt(tree, y) & NF_ARRAY) &&
              DeclOf(tree, x).declFlags != DeclOf(tree, y).declFlags)
            rankDiffers = true;
        }
      }
    }
    if (!rankDiffers) return i;
  }
  // A slot that differs in rank is taken only if it was inherited, so that the comparison can
  // report the rank. With inherited = 3, candidate 1 is returned, while candidate 4 gives -1 and
  // the method is treated as a separate overload.
  return candidate >= 0 && candidate < inherited ? candidate : -1;
}

// Template procedure -> the instance's copy of it, each copy paired once,
// with the first template procedure of its name that it fits.
std::unordered_map<int32_t, int32_t> PairTemplateCopies(SyntaxTree& tree, SymbolTable& symbols, NodeInfo& info,
                                                        int32_t templateScope, int32_t ownScope) {
  std::unordered_map<int32_t, int32_t> pairs;
  if (templateScope == 0 || ownScope == 0) return pairs;
  // Gathered up front in declaration order, which decides the pairing when several fit. For F(T)
  // and F(U), both untyped, the first copy of F goes to the first and the second copy to the
  // second.
  std::vector<int32_t> templates;
  ForEachProc(symbols, templateScope, [&](int32_t m) {
    if (ProcNodeOf(tree, SymbolAt(symbols, m))) templates.push_back(m);
  });
  ForEachProc(symbols, ownScope, [&](int32_t c) {
    const Symbol* cs = SymbolAt(symbols, c);
    int32_t copyNode = ProcNodeOf(tree, cs);
    if (copyNode == 0) return;
    for (int32_t m : templates) {
      const Symbol* ms = SymbolAt(symbols, m);
      if (ms->name != cs->name || pairs.count(m) || !CopyFits(tree, info, ProcNodeOf(tree, ms), copyNode)) continue;
      pairs.emplace(m, c);
      return;
    }
  });
  return pairs;
}

}  // namespace

namespace {

// Whether a type is declared inside a generic template, at any depth: it is
// template code too, with its methods made only in each instance's copy.
bool NestedInGenericTemplate(SyntaxTree& tree, SymbolTable& symbols, int32_t typeSymbol) {
  // Starts at the scope around the type, so a generic template that is not itself inside another
  // one answers false.
  const Symbol* s = SymbolAt(symbols, typeSymbol);
  const Scope* sc = s ? ScopeAt(symbols, s->scope) : nullptr;
  for (int32_t steps = 0; sc && sc->kind == kScopeType && steps < kBaseChainSteps; ++steps) {
    if (IsGenericTemplate(tree, symbols, sc->owner)) return true;
    const Symbol* owner = SymbolAt(symbols, sc->owner);
    sc = owner ? ScopeAt(symbols, owner->scope) : nullptr;
  }
  return false;
}

}  // namespace

bool IsGenericTemplate(SyntaxTree& tree, SymbolTable& symbols, int32_t typeSymbol) {
  const Symbol* s = SymbolAt(symbols, typeSymbol);
  if (!s) return false;
  int32_t n = static_cast<int32_t>(s->payload);
  if (!IsKind(tree, n, N_TYPE)) return false;
  DeclRecord r = DeclOfNode(tree, n);
  // An instance's symbol points at the same declaration as its template but bears a name of its
  // own. Equal names therefore mean the template itself, and TemplateScopeOf uses the opposite
  // test to recognize an instance.
  return r.b != 0 && static_cast<int32_t>(r.name) == s->name;
}

int32_t TemplateScopeOf(SyntaxTree& tree, SymbolTable& symbols, int32_t typeSymbol) {
  const Symbol* s = SymbolAt(symbols, typeSymbol);
  if (!s) return 0;
  int32_t n = static_cast<int32_t>(s->payload);
  if (!IsKind(tree, n, N_TYPE)) return 0;
  DeclRecord r = DeclOfNode(tree, n);
  if (r.b == 0 || static_cast<int32_t>(r.name) == s->name) return 0;
  // The template is looked up in the scope that holds the instance, under the name its declaration
  // gives.
  const Symbol* t = SymbolAt(symbols, LookupInScopeAs(symbols, s->scope, static_cast<int32_t>(r.name), true));
  return t ? t->memberScope : 0;
}

int32_t FindDestructorNode(SyntaxTree& tree, SymbolTable& symbols, int32_t typeSymbol) {
  const Symbol* t = SymbolAt(symbols, typeSymbol);
  if (!t) return 0;
  // Looks at the type's own members and not at its bases; 0 means that the type declares no
  // destructor itself.
  int32_t found = 0;
  ForEachProc(symbols, t->memberScope, [&](int32_t id) {
    if (found) return;
    int32_t n = ProcNodeOf(tree, SymbolAt(symbols, id));
    if (n && DeclOf(tree, n).op == KW_DESTRUCTOR) found = n;
  });
  return found;
}

bool SameParamTypes(SyntaxTree& tree, NodeInfo& info, int32_t a, int32_t b) {
  if (!IsKind(tree, a, N_PROC) || !IsKind(tree, b, N_PROC)) return false;
  DeclRecord ra = DeclOf(tree, a), rb = DeclOf(tree, b);
  auto types = [&](const DeclRecord& r) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < r.count; ++i) {
      int32_t p = ItemAt(tree, r.start + i);
      if (IsKind(tree, p, N_PARAM)) out.push_back(NodeType(info, DeclOfNode(tree, p).a));
    }
    return out;
  };
  // Compares type ids in order and nothing else: parameter names, passing modes and array ranks
  // may differ here and are left to CompareOverrideFor.
  if (types(ra) != types(rb)) return false;
  if (ra.op == KW_OPERATOR && rb.op == KW_OPERATOR) return NodeType(info, ra.a) == NodeType(info, rb.a);
  return true;
}

void CompareOverride(SyntaxTree& tree, NodeInfo& info, TypeTable& types, VtableTable& table, int32_t base,
                     int32_t over) {
  CompareOverrideFor(tree, info, types, table, base, over);
}

std::string CheckOverride(SyntaxTree& tree, NodeInfo& info, TypeTable& types, int32_t base, int32_t over,
                          int32_t pointerBits) {
  if (!SameParamTypes(tree, info, base, over)) return "the parameters";
  // A scratch table receives the mismatch, so asking the question adds nothing to the unit's own
  // list. It needs the real pointer width, on which the stdcall comparison depends.
  VtableTable scratch;
  scratch.pointerBits = pointerBits;
  CompareOverrideFor(tree, info, types, scratch, base, over);
  if (scratch.mismatches.empty()) {
    // Stricter than the comparison above: result types that merely agree, such as a pointer to a
    // derived type, are still named as a difference. An empty string means none was found.
    int32_t rb = NodeType(info, DeclOf(tree, base).a), ro = NodeType(info, DeclOf(tree, over).a);
    return rb != ro ? "the return types" : "";
  }
  switch (scratch.mismatches.front().reason) {
    case kMismatchReturn: return "the return types";
    case kMismatchConst: return "the const-ness";
    case kMismatchPassing: return "the passing modes";
    case kMismatchRank: return "the array ranks";
    case kMismatchConvention: return "the calling conventions";
    default: return "the signatures";
  }
}

// The record only points at its slots, so these must already lie in the vector as one run. If the
// type is already registered, its earlier index stays in the map.
int32_t RegisterTable(VtableTable& table, const VtableRecord& record) {
  int32_t index = static_cast<int32_t>(table.tables.size());
  table.tableOfType.emplace(record.type, index);
  table.tables.push_back(record);
  return index;
}

void AppendSlot(VtableTable& table, const VtableSlot& slot) { table.slots.push_back(slot); }

// Types are registered without const, so a caller must strip qualifiers first or get -1.
int32_t VtableIndexOf(const VtableTable& table, int32_t type) {
  auto it = table.tableOfType.find(type);
  return it == table.tableOfType.end() ? -1 : it->second;
}

// Returns the position within the type's table, not in the shared vector, or -1. The symbol is
// tried before the node, and the node is what finds an abstract slot.
int32_t VtableSlotOf(VtableTable& table, int32_t type, int32_t symbol, int32_t node) {
  int32_t index = VtableIndexOf(table, type);
  if (index < 0) return -1;
  const VtableRecord& r = table.tables[static_cast<size_t>(index)];
  // Symbol 0 asks by node alone: abstract slots hold no symbol and must not answer it.
  if (r.slotCount <= kSmallTable) {
    for (int32_t i = 0; i < r.slotCount && symbol != 0; ++i)
      if (table.slots[static_cast<size_t>(r.firstSlot + i)].symbol == symbol) return i;
    if (node != 0)
      for (int32_t i = 0; i < r.slotCount; ++i)
        if (table.slots[static_cast<size_t>(r.firstSlot + i)].node == node) return i;
    return -1;
  }
  BuildSlotMaps(table, index);
  int64_t key = static_cast<int64_t>(index) << 32;
  // Abstract slots are entered in this map under symbol 0, so that lookup is skipped; otherwise a
  // search by node alone could return the wrong slot.
  auto s = symbol != 0 ? table.slotBySymbol.find(key | static_cast<uint32_t>(symbol)) : table.slotBySymbol.end();
  if (s != table.slotBySymbol.end()) return s->second;
  if (node != 0) {
    auto n = table.slotByNode.find(key | static_cast<uint32_t>(node));
    if (n != table.slotByNode.end()) return n->second;
  }
  return -1;
}

bool BuildTypeVtable(int32_t type, SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                     VtableTable& table) {
  if (VtableIndexOf(table, type) >= 0) return true;
  int32_t sym = TypeSymbol(symbols, types, type);
  if (sym == 0) return false;
  int32_t base = BaseTypeOf(symbols, sym, table.baseName);
  bool root = base == 0;
  int32_t first = static_cast<int32_t>(table.slots.size());
  int32_t inherited = 0;
  int32_t baseUnq = root ? 0 : TypeUnqualified(types, base);
  if (!root && baseUnq != type) {
    int32_t bi = VtableIndexOf(table, baseUnq);
    // The base has no table yet. No slot has been added so far, so BuildVtables can simply try
    // this type again in its next pass.
    if (bi < 0) return false;
    VtableRecord br = table.tables[static_cast<size_t>(bi)];
    // Base slots come first and in the same order, so a method's position in the base's table
    // stays valid in the derived one. The new table starts at first, which means no other table
    // may add slots until this one is registered.
    for (int32_t i = 0; i < br.slotCount; ++i) table.slots.push_back(table.slots[static_cast<size_t>(br.firstSlot + i)]);
    inherited = br.slotCount;
  }
  int32_t count = inherited;
  int32_t baseSym = root ? 0 : TypeSymbol(symbols, types, baseUnq);

  // A generic instance holds copies of its template's out-of-type definitions
  // only; the template's declarations that have no copy (abstract ones, say)
  // stand in for the rest. Written with the type parameters unbound, their
  // signatures are not the instance's, so they are never compared: a method
  // that takes over a stand-in's slot is compared with what the slot held
  // before the stand-in came.
  bool fromTemplate = false;
  std::unordered_map<int32_t, int32_t> beforeTemplate;  // slot position -> its node before the template's
  auto overrideSlot = [&](int32_t pos, int32_t m, int32_t node, uint32_t flags) {
    VtableSlot& s = table.slots[static_cast<size_t>(first + pos)];
    // Noted before the signatures are compared, so a faulty override gets its mismatch but is not
    // also reported as overriding nothing.
    table.overrides.push_back(node);
    int32_t prevNode = s.node;
    // A slot this type has already made virtual stays so when a second procedure of the same type
    // takes it over.
    bool ownVirtual = s.owner == type && s.isVirtual;
    // A destructor that takes over a virtual destructor's slot stays
    // virtual: deleting through a base pointer must still reach the
    // destructors of types further down.
    if (s.isVirtual && IsKind(tree, node, N_PROC) && DeclOfNode(tree, node).op == KW_DESTRUCTOR) ownVirtual = true;
    if (fromTemplate) {
      beforeTemplate.emplace(pos, prevNode);
    } else {
      auto stood = beforeTemplate.find(pos);
      if (stood != beforeTemplate.end()) prevNode = stood->second;
      if (prevNode != 0 && !IsTemplateMember(tree, symbols, info, prevNode))
        CompareOverrideFor(tree, info, types, table, prevNode, node);
    }
    VtableSlot& t = table.slots[static_cast<size_t>(first + pos)];
    // An abstract override empties the slot again, which makes this type abstract even if its base
    // had an implementation.
    t.symbol = (flags & kModAbstract) ? 0 : m;
    t.node = node;
    // A method written with 'override' stays virtual, so a type further down
    // can override it again; only an unmarked plain method seals the slot.
    t.isVirtual = (flags & (kModVirtual | kModAbstract | kModOverride)) ? 1 : (ownVirtual ? 1 : 0);
    t.owner = type;
  };
  auto appendSlot = [&](int32_t m, int32_t name, int32_t node, uint32_t flags) {
    // A procedure that is neither virtual nor abstract gets no slot. If it is marked 'override' it
    // also stays out of the overrides list, which is how CheckOverrideMarks finds it.
    if (!(flags & (kModVirtual | kModAbstract))) return;
    table.slots.push_back({(flags & kModAbstract) ? 0 : m, name, node, type, 1});
    if (fromTemplate) beforeTemplate.emplace(count, 0);
    ++count;
  };
  // Whether a type between the direct base and the slot's owner hides the name.
  auto hiddenOnTheWay = [&](int32_t owner, int32_t name) {
    // Suppose A owns the slot, B derives from A and declares another procedure of that name, and C
    // derives from B. Placing C's method meets B before A, so the name is hidden and A's slot is
    // not taken over.
    int32_t t = baseUnq;
    for (int32_t steps = 0; t != 0 && t != owner && steps < kBaseChainSteps; ++steps) {
      int32_t ts = TypeSymbol(symbols, types, t);
      const Symbol* s = SymbolAt(symbols, ts);
      if (!s) return false;
      if (DeclaresProcNamed(symbols, s->memberScope, name) ||
          DeclaresProcNamed(symbols, TemplateScopeOf(tree, symbols, ts), name))
        return true;
      int32_t next = BaseTypeOf(symbols, ts, table.baseName);
      next = next ? TypeUnqualified(types, next) : 0;
      if (next == t) break;
      t = next;
    }
    return false;
  };

  auto place = [&](int32_t m) {
    const Symbol* ms = SymbolAt(symbols, m);
    int32_t node = ProcNodeOf(tree, ms);
    if (node == 0) return;
    int32_t name = ms->name;
    DeclRecord d = DeclOfNode(tree, node);
    int32_t pos = ChooseSlot(tree, symbols, info, table, first, count, inherited, name, node);
    if (pos < 0) return appendSlot(m, name, node, d.declFlags);
    const VtableSlot& s = table.slots[static_cast<size_t>(first + pos)];
    if (s.owner == type || s.owner == 0) return overrideSlot(pos, m, node, d.declFlags);
    // Stays false for a sealed slot, so a matching method leaves that slot alone and gets a new
    // one if it is itself virtual or abstract.
    bool allowed = false;
    if (s.isVirtual) {
      // A base between that declares no destructor of its own does not
      // hide the one further up.
      if (d.op == KW_DESTRUCTOR) allowed = s.owner == baseUnq || !hiddenOnTheWay(s.owner, name);
      else allowed = root || !hiddenOnTheWay(s.owner, name);
    }
    if (allowed) overrideSlot(pos, m, node, d.declFlags);
    else appendSlot(m, name, node, d.declFlags);
  };
  const int32_t templateScope = TemplateScopeOf(tree, symbols, sym);
  const int32_t ownScope = SymbolAt(symbols, sym)->memberScope;
  // Each of the template's procedures that the instance has a copy of is
  // placed as that copy, in the template's order; the rest stand in.
  std::unordered_map<int32_t, int32_t> copyOf = PairTemplateCopies(tree, symbols, info, templateScope, ownScope);
  std::unordered_set<int32_t> placed;
  if (templateScope != 0) {
    ForEachProc(symbols, templateScope, [&](int32_t m) {
      auto copy = copyOf.find(m);
      // Read by overrideSlot and appendSlot, so it must be set before each place call and cleared
      // before the type's remaining procedures are placed.
      fromTemplate = copy == copyOf.end();
      if (fromTemplate) return place(m);
      // Keeps the last loop, which walks the same scope as the copies, from placing this one a
      // second time.
      placed.insert(copy->second);
      // Growth of the list shows that the copy took over a slot; only then is the template's own
      // declaration counted as an override too.
      const size_t before = table.overrides.size();
      place(copy->second);
      // The template's declaration carries the 'override' mark of its copies.
      if (table.overrides.size() > before) table.overrides.push_back(ProcNodeOf(tree, SymbolAt(symbols, m)));
    });
  }
  fromTemplate = false;
  ForEachProc(symbols, ownScope, [&](int32_t m) {
    if (!placed.count(m)) place(m);
  });

  // A type that declares no destructor while its base has a virtual one is reported if that one
  // uses Pascal, or stdcall at 32-bit pointer width.
  if (!root && FindDestructorNode(tree, symbols, sym) == 0 && baseSym != 0) {
    int32_t dtor = FindDestructorNode(tree, symbols, baseSym);
    uint32_t f = dtor ? DeclOfNode(tree, dtor).declFlags : 0;
    if ((f & kModVirtual) && ((f & kModPascal) || ((f & kModStdcall) && table.pointerBits == 32))) {
      int32_t decl = static_cast<int32_t>(SymbolAt(symbols, sym)->payload);
      AddMismatch(table, IsKind(tree, decl, N_TYPE) ? decl : 0, kMismatchDestructor);
    }
  }
  // Registered last, once the count is final; from here on derived types can copy these slots.
  RegisterTable(table, {type, first, count});
  return true;
}

int32_t BuildVtables(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info, VtableTable& table,
                     StringInterner& interner) {
  if (!symbols.unit) return 0;
  // Must be set before any table is built, since each search for a base type goes by this name.
  table.baseName = InternedLowerId(interner, InternName(interner, "base"));
  int32_t objectName = InternedLowerId(interner, InternName(interner, "object"));
  // Declaration order need not follow inheritance. If Cat is symbol 5 and its base Animal symbol
  // 9, the first pass builds Animal and the second Cat. The loop ends with the first pass that
  // adds no table.
  for (bool productive = true; productive;) {
    productive = false;
    int32_t count = SymbolCount(symbols);
    for (int32_t id = 1; id < count; ++id) {
      const Symbol* s = SymbolAt(symbols, id);
      if (!s || s->kind != kDeclType || s->type == 0) continue;
      int32_t type = TypeUnqualified(types, s->type);
      if (VtableIndexOf(table, type) >= 0 || IsGenericTemplate(tree, symbols, id) ||
          NestedInGenericTemplate(tree, symbols, id))
        continue;
      // Climbs from the type itself through its bases. A table is built only if a type named
      // "object" is met, so types outside that hierarchy get none.
      int32_t cur = type;
      for (int32_t steps = 0; cur != 0 && steps < kBaseChainSteps; ++steps) {
        if (TypeNameOf(types, cur) == objectName) {
          if (BuildTypeVtable(type, tree, symbols, types, info, table)) productive = true;
          break;
        }
        if (TypeKindOf(types, cur) != kTkUdt) break;
        int32_t cs = TypeSymbol(symbols, types, cur);
        if (cs == 0) break;
        int32_t next = BaseTypeOf(symbols, cs, table.baseName);
        next = next ? TypeUnqualified(types, next) : 0;
        if (next == 0 || next == cur) break;
        cur = next;
      }
    }
  }
  std::unordered_set<int32_t> instantiated;
  bool gathered = false;
  int32_t count = SymbolCount(symbols);
  for (int32_t id = 1; id < count; ++id) {
    const Symbol* s = SymbolAt(symbols, id);
    if (!s || s->kind != kDeclType || s->memberScope == 0) continue;
    // These procedures are never placed, so CheckOverrideMarks needs their nodes to leave their
    // marks alone.
    const auto uninstantiated = [&] {
      ForEachProc(symbols, s->memberScope, [&](int32_t m) {
        int32_t node = static_cast<int32_t>(SymbolAt(symbols, m)->payload);
        if (node) table.uninstantiatedProcs.push_back(node);
      });
    };
    // A type nested in a template has no table of its own; its instances'
    // copies have theirs.
    if (NestedInGenericTemplate(tree, symbols, id)) {
      uninstantiated();
      continue;
    }
    if (!IsGenericTemplate(tree, symbols, id)) continue;
    // Collected once, when the first generic template turns up; a unit without templates skips
    // this sweep. Templates are identified by their member scope.
    if (!gathered) {
      for (int32_t t = 1; t < count; ++t) {
        const Symbol* ts = SymbolAt(symbols, t);
        if (ts && ts->kind == kDeclType)
          if (int32_t sc = TemplateScopeOf(tree, symbols, t)) instantiated.insert(sc);
      }
      gathered = true;
    }
    // A template with at least one instance is left out, because placing the instance's copies has
    // already recorded which of its declarations override.
    if (!instantiated.count(s->memberScope)) uninstantiated();
  }
  return static_cast<int32_t>(table.tables.size());
}

std::string EmittedProcName(SymbolTable& symbols, const StringInterner& interner, int32_t symbol) {
  // Itanium-style nested name of the procedure and its owners; deterministic,
  // and what the listing shows until module interfaces provide the mangler.
  const Symbol* s = SymbolAt(symbols, symbol);
  if (!s) return "<unknown>";
  std::vector<std::string> parts{InternedText(interner, s->name)};
  // Climbs outward and puts each owner's name in front, stopping at scope 1, which adds no name.
  // Owners without a name are skipped.
  for (int32_t scope = s->scope, steps = 0; scope > 1 && steps < 64; ++steps) {
    const Scope* sc = ScopeAt(symbols, scope);
    if (!sc) break;
    if (const Symbol* o = SymbolAt(symbols, sc->owner); o && o->name)
      parts.insert(parts.begin(), InternedText(interner, o->name));
    scope = sc->parent;
  }
  std::string out = parts.size() > 1 ? "_ZN" : "_Z";
  // Each part is preceded by its length: draw inside shape becomes _ZN5shape4drawE, and draw
  // without an owner becomes _Z4draw.
  for (const std::string& p : parts) out += std::to_string(p.size()) + p;
  if (parts.size() > 1) out += "E";
  return out;
}

std::string DumpVtables(SyntaxTree& /*tree*/, VtableTable& table, TypeTable& types, SymbolTable& symbols,
                        const StringInterner& interner) {
  std::string out;
  out.reserve(65536);
  for (const VtableRecord& r : table.tables) {
    out += TypeListingSpelling(types, r.type) + " vtable " + std::to_string(r.slotCount) + " slot(s)\n";
    for (int32_t i = 0; i < r.slotCount; ++i) {
      const VtableSlot& s = table.slots[static_cast<size_t>(r.firstSlot + i)];
      out += "  slot " + std::to_string(i) + " ";
      // A slot needs both a symbol and a node to be listed by name, so an abstract method appears
      // as a placeholder although its node is known.
      out += s.symbol != 0 && s.node != 0 ? EmittedProcName(symbols, interner, s.symbol) : "<abstract>";
      out += "\n";
    }
  }
  out += "vtables: " + std::to_string(table.tables.size()) + "\n";
  return out;
}

}  // namespace vexa
