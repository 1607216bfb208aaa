/*
 * Turns the finished virtual-method tables into diagnostics. CheckLayoutRules sweeps the symbols
 * once and the tree several times, asking IsAbstractType about the types being declared, passed or
 * constructed. The other two functions read lists that BuildVtables fills: the overriding
 * procedures, the procedures of templates without instances, and the recorded mismatches. All
 * three therefore need the tables to be built first. Node numbers start at 1, and 0 stands for no
 * node.
 */
#include "symbols/types/layout_rules.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/vtable.h"

namespace vexa {

namespace {

// Answers false for 0 and for numbers past the last node, so symbol payloads and list items can be
// passed in unchecked.
bool IsKind(const SyntaxTree& tree, int32_t node, uint16_t kind) {
  return node > 0 && node <= NodeCount(tree) && NodeKindAt(tree, node) == kind;
}

std::string NameText(const StringInterner& interner, int32_t id) {
  return id > 0 ? InternedText(interner, id) : std::string();
}

// A name as the source spells it at `offset`: names are interned in lower
// case, and messages name what the user wrote.
std::string Spelled(const DiagnosticSink& sink, const std::string& lower, int32_t offset) {
  return sink.sourceTable ? DeclaredSpelling(*sink.sourceTable, lower, offset) : lower;
}

// A declaration's name as written: its kept spelling, or, for a name that
// is also a keyword (which keeps none), the source at the declaration.
std::string DeclName(const SyntaxTree& tree, const StringInterner& interner, const DiagnosticSink& sink,
                     int32_t node) {
  if (node <= 0 || node > NodeCount(tree) || NodeKindStore(NodeKindAt(tree, node)) != 6) return "";
  const DeclRecord d = DeclOfNode(tree, node);
  const std::string name = NameText(interner, static_cast<int32_t>(d.name));
  const std::string written = NameText(interner, static_cast<int32_t>(d.extra2));
  // The kept spelling counts when it differs from the interned name in case alone: "Draw" is
  // accepted for "draw". Otherwise the name is looked up in the source text.
  if (!written.empty() && AsciiLower(written) == name) return written;
  return Spelled(sink, name, static_cast<int32_t>(NodeOffsetAt(tree, node)));
}

// The name of a type as the abstract-type message shows it; empty for arrays.
std::string TypeNameText(TypeTable& types, const StringInterner& interner, int32_t type) {
  int32_t t = TypeUnqualified(types, type);
  if (TypeKindOf(types, t) == kTkArray) return "";
  return NameText(interner, TypeNameOf(types, t));
}

void ReportAbstract(DiagnosticSink& sink, const std::string& name, int32_t offset) {
  ReportDiag(sink, kVXA0620, SpanAt(offset), name);
}

int32_t Offset(const SyntaxTree& tree, int32_t node) { return static_cast<int32_t>(NodeOffsetAt(tree, node)); }

}  // namespace

bool IsAbstractType(TypeTable& types, const VtableTable& vtables, int32_t type) {
  int32_t t = TypeUnqualified(types, type);
  // Sixteen array levels are peeled at most. With a seventeenth, t is still an array after the
  // loop and the answer is false.
  for (int32_t level = 0; level < 16 && TypeKindOf(types, t) == kTkArray; ++level)
    t = TypeUnqualified(types, TypeBaseOf(types, t));
  if (TypeKindOf(types, t) != kTkUdt) return false;
  int32_t index = VtableIndexOf(vtables, t);
  if (index < 0) return false;
  const VtableRecord& r = vtables.tables[static_cast<size_t>(index)];
  // Inherited slots are copied into each derived table, so a method left abstract several bases up
  // is found here without climbing the chain.
  for (int32_t i = 0; i < r.slotCount; ++i)
    if (vtables.slots[static_cast<size_t>(r.firstSlot + i)].symbol == 0) return true;
  return false;
}

void CheckLayoutRules(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                      const VtableTable& vtables, const StringInterner& interner, DiagnosticSink& sink) {
  if (vtables.tables.empty()) return;
  // Every rule here reports a use of an abstract type, which is one whose
  // table has a slot nobody fills: with no such slot in the unit, none of
  // its sweeps of the symbols and the whole tree could report anything.
  if (std::none_of(vtables.slots.begin(), vtables.slots.end(), [](const VtableSlot& s) { return s.symbol == 0; }))
    return;
  auto abstract = [&](int32_t type) { return type != 0 && IsAbstractType(types, vtables, type); };
  int32_t count = SymbolCount(symbols);
  // Symbol ids stop before the count, while the node loops below include it.
  for (int32_t id = 1; id < count; ++id) {
    const Symbol* s = SymbolAt(symbols, id);
    if (!s) continue;
    bool report = false;
    // The field that holds the base part is exempt: deriving from an abstract type is allowed,
    // while embedding one under another name is reported.
    if (s->kind == kDeclVar) report = abstract(s->type);
    else if (s->kind == kDeclField) report = s->name != vtables.baseName && abstract(s->type);
    else if (s->kind == kDeclProc) {
      // A procedure symbol's payload is its declaration node. One flagged NF_BYREF is left out,
      // because a result by reference makes no new value of the type.
      int32_t n = static_cast<int32_t>(s->payload);
      report = IsKind(tree, n, N_PROC) && !(NodeFlagsAt(tree, n) & NF_BYREF) && abstract(s->type);
    }
    if (report) ReportAbstract(sink, Spelled(sink, NameText(interner, s->name), s->declOffset), s->declOffset);
  }
  int32_t nodes = NodeCount(tree);
  for (int32_t n = 1; n <= nodes; ++n) {
    if (NodeKindAt(tree, n) != N_PARAM || !(NodeFlagsAt(tree, n) & NF_POST)) continue;
    if (abstract(NodeType(info, DeclOfNode(tree, n).a)))
      ReportAbstract(sink, DeclName(tree, interner, sink, n), Offset(tree, n));
  }
  for (int32_t n = 1; n <= nodes; ++n) {
    uint16_t k = NodeKindAt(tree, n);
    bool tuple = k == N_TUPLE && (NodeFlagsAt(tree, n) & NF_TYPE_FORM);
    if (!tuple && k != N_NEW) continue;
    int32_t head = ListOfNode(tree, n).head;
    if (k == N_NEW && head == 0) continue;
    // With a head, the type comes from the head and its spelling is read there; without one, a
    // tuple answers with its own type. The diagnostic is placed on the whole expression either
    // way.
    int32_t type = head != 0 ? NodeType(info, head) : NodeType(info, n);
    if (abstract(type))
      ReportAbstract(sink, Spelled(sink, TypeNameText(types, interner, type), Offset(tree, head != 0 ? head : n)),
                     Offset(tree, n));
  }
  for (int32_t n = 1; n <= nodes; ++n) {
    if (NodeKindAt(tree, n) != N_CALL) continue;
    ListHeader call = ListOfNode(tree, n);
    if (call.head == 0) continue;
    // The symbol recorded on the call itself takes precedence; the one on its head is the
    // fallback.
    int32_t sym = NodeSymbol(info, n);
    if (sym == 0) sym = NodeSymbol(info, call.head);
    const Symbol* ps = SymbolAt(symbols, sym);
    int32_t proc = ps && ps->kind == kDeclProc ? static_cast<int32_t>(ps->payload) : 0;
    if (!IsKind(tree, proc, N_PROC)) continue;
    DeclRecord d = DeclOfNode(tree, proc);
    // Counts arguments separately from the items of the declaration, as items that are not
    // parameters use up no argument. With items {other, p} and a single argument, p is paired with
    // argument 0.
    int32_t k = 0;
    for (int32_t i = 0; i < d.count && k < call.count; ++i) {
      int32_t param = ItemAt(tree, d.start + i);
      if (!IsKind(tree, param, N_PARAM)) continue;
      int32_t arg = ItemAt(tree, call.start + k++);
      if (!IsKind(tree, arg, N_TUPLE) || !(NodeFlagsAt(tree, arg) & NF_TYPE_FORM)) continue;
      // Left are the tuples that name no type and have none recorded, so the type must come from
      // the parameter. The sweep above saw type 0 for these and reported nothing, which rules out
      // a double report.
      if (ListOfNode(tree, arg).head != 0 || NodeType(info, arg) != 0) continue;
      int32_t type = NodeType(info, DeclOfNode(tree, param).a);
      // IsAbstractType looks through const and arrays but not through a reference, so that layer
      // is removed here.
      if (TypeKindOf(types, type) == kTkByref) type = TypeBaseOf(types, type);
      type = TypeUnqualified(types, type);
      if (abstract(type)) ReportAbstract(sink, TypeNameText(types, interner, type), Offset(tree, arg));
    }
  }
  for (int32_t n = 1; n <= nodes; ++n) {
    if (NodeKindAt(tree, n) != N_CALL) continue;
    int32_t head = ListOfNode(tree, n).head;
    if (head == 0) continue;
    const Symbol* s = SymbolAt(symbols, NodeSymbol(info, head));
    // A call whose head names a type or typedef constructs a value; the type tested is the one
    // recorded on the call.
    if (!s || (s->kind != kDeclType && s->kind != kDeclTypedef)) continue;
    int32_t type = NodeType(info, n);
    if (abstract(type))
      ReportAbstract(sink, Spelled(sink, TypeNameText(types, interner, type), Offset(tree, head)), Offset(tree, n));
  }
}

void CheckOverrideMarks(SyntaxTree& tree, const VtableTable& vtables, const StringInterner& interner,
                        DiagnosticSink& sink) {
  // Procedures of templates without instances are never placed in a table, so nothing can be said
  // about their marks and they count as known.
  std::unordered_set<int32_t> known(vtables.overrides.begin(), vtables.overrides.end());
  known.insert(vtables.uninstantiatedProcs.begin(), vtables.uninstantiatedProcs.end());
  int32_t nodes = NodeCount(tree);
  for (int32_t n = 1; n <= nodes; ++n) {
    if (NodeKindAt(tree, n) != N_PROC || !(DeclOfNode(tree, n).declFlags & kModOverride) || known.count(n)) continue;
    ReportDiag(sink, kVXA0621, SpanAt(Offset(tree, n)), DeclName(tree, interner, sink, n));
  }
}

void ReportOverrideMismatches(SyntaxTree& tree, const VtableTable& vtables, const StringInterner& interner,
                              DiagnosticSink& sink) {
  for (const VtableMismatch& m : vtables.mismatches) {
    // A destructor mismatch is recorded with node 0 when the type has no usable declaration; it is
    // dropped here.
    if (m.node <= 0 || m.node > NodeCount(tree)) continue;
    uint16_t kind = NodeKindAt(tree, m.node);
    int id = 0;
    // Destructor mismatches point at the type's declaration, the others at the overriding
    // procedure. A node of another kind leaves id at 0 and nothing is reported.
    if (m.reason == kMismatchDestructor) {
      if (kind == N_TYPE) id = kVXA0768;
    } else if (kind == N_PROC) {
      switch (m.reason) {
        case kMismatchConst: id = kVXA0623; break;
        case kMismatchPassing: id = kVXA0624; break;
        case kMismatchRank: id = kVXA0740; break;
        case kMismatchConvention: id = kVXA0767; break;
        default: id = kVXA0622; break;
      }
    }
    if (id) ReportDiag(sink, id, SpanAt(Offset(tree, m.node)), DeclName(tree, interner, sink, m.node));
  }
}

}  // namespace vexa
