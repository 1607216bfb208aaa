// Small helpers shared by the files of name resolution: record access that
// checks the node's store before reading it (a malformed or rewritten tree
// gives "nothing" instead of stopping the compiler), names, symbols and
// diagnostics. Internal to the resolver.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/constants/const_eval.h"
#include "symbols/tables/node_info.h"
#include "symbols/resolve/resolve.h"
#include "symbols/tables/symtab.h"

namespace vexa::resolve {

// Node 0 is the tree's placeholder, so a node is valid below the list's
// size (NodeCount without its test for an empty list). The tree's readers
// already answer 0 outside the list.
inline bool ValidNode(const Resolver& r, int32_t node) {
  return node > 0 && static_cast<size_t>(node) < r.tree->nodes.size();
}
inline uint16_t Kind(const Resolver& r, int32_t node) { return NodeKindAt(*r.tree, node); }
inline int32_t Offset(const Resolver& r, int32_t node) { return static_cast<int32_t>(NodeOffsetAt(*r.tree, node)); }
inline uint16_t Flags(const Resolver& r, int32_t node) { return NodeFlagsAt(*r.tree, node); }

inline bool StoreIs(const Resolver& r, int32_t node, uint8_t store) {
  return ValidNode(r, node) && NodeKindStore(NodeKindAt(*r.tree, node)) == store;
}
// The record of a node of `store` in that store's list; null when the node
// is out of range, of another store or its payload outside the list. The
// node is read once: these run for nearly every node of every walk.
template <typename List>
inline const typename List::value_type* RecordOf(const Resolver& r, int32_t node, uint8_t store, const List& list) {
  if (!ValidNode(r, node)) return nullptr;
  const AstNode& n = r.tree->nodes[static_cast<size_t>(node)];
  if (NodeKindStore(n.kind) != store || n.payload < 0 || n.payload >= static_cast<int32_t>(list.size())) return nullptr;
  return &list[static_cast<size_t>(n.payload)];
}
// What the constant evaluator reads during resolution, at `intWidth` bits
// for `integer`; the sources let it measure string literals (`Len("cm")`).
inline ConstEvalInput ConstInputOf(const Resolver& r, int32_t intWidth) {
  ConstEvalInput in;
  in.tree = r.tree;
  in.interner = r.interner;
  in.intWidth = intWidth;
  in.symbols = r.symbols;
  in.types = r.types;
  in.info = r.info;
  in.sources = r.sources;
  return in;
}
inline bool HasDecl(const Resolver& r, int32_t node) { return RecordOf(r, node, 6, r.tree->decls) != nullptr; }
// The declaration record, or an empty one.
inline DeclRecord Decl(const Resolver& r, int32_t node) {
  const DeclSlot* d = RecordOf(r, node, 6, r.tree->decls);
  return d ? DecodeDeclSlot(*r.tree, *d) : DeclRecord{};
}
// An editor of the declaration record; one of nothing when the node has none.
inline DeclEditor DeclRef(Resolver& r, int32_t node) {
  if (!HasDecl(r, node)) return DeclEditor();
  return DeclEditor(*r.tree, node);
}
inline bool HasList(const Resolver& r, int32_t node) { return RecordOf(r, node, 5, r.tree->lists) != nullptr; }
inline ListHeader List(const Resolver& r, int32_t node) {
  const ListHeader* h = RecordOf(r, node, 5, r.tree->lists);
  return h ? *h : ListHeader{0, 0, 0};
}
inline bool HasBinary(const Resolver& r, int32_t node) { return RecordOf(r, node, 2, r.tree->binaries) != nullptr; }
inline BinaryRecord Binary(const Resolver& r, int32_t node) {
  const BinaryRecord* b = RecordOf(r, node, 2, r.tree->binaries);
  return b ? *b : BinaryRecord{0, 0, 0};
}
inline bool HasUnary(const Resolver& r, int32_t node) {
  if (!StoreIs(r, node, 1)) return false;
  int32_t p = NodeAt(*r.tree, node).payload;
  return p >= 0 && p < static_cast<int32_t>(r.tree->unaries.size());
}
inline int32_t UnaryOperand(const Resolver& r, int32_t node) { return HasUnary(r, node) ? UnaryOfNode(*r.tree, node).operand : 0; }
// The name id of an identifier node as written; 0 for anything else.
inline int32_t IdentName(const Resolver& r, int32_t node) {
  const IdentRecord* id = Kind(r, node) == N_IDENT ? RecordOf(r, node, 4, r.tree->idents) : nullptr;
  return id ? static_cast<int32_t>(id->name) : 0;
}
// Item `i` of a run in the shared item list; 0 outside it.
inline int32_t Item(const Resolver& r, int32_t start, int32_t i) {
  int64_t pos = static_cast<int64_t>(start) + i;
  if (pos < 0 || pos >= static_cast<int64_t>(r.tree->items.size())) return 0;
  return r.tree->items[static_cast<size_t>(pos)];
}

inline int32_t Lower(Resolver& r, int32_t name) { return name > 0 ? InternedLowerId(*r.interner, name) : 0; }
inline int32_t LowerOf(Resolver& r, std::string_view text) { return InternedLowerId(*r.interner, InternName(*r.interner, text)); }
// The lower-case id of `this`, interned once per pass.
inline int32_t ThisName(Resolver& r) {
  if (r.thisName == 0) r.thisName = LowerOf(r, "this");
  return r.thisName;
}
inline std::string Text(const Resolver& r, int32_t name) { return InternedText(*r.interner, name); }
inline std::string LowerText(Resolver& r, int32_t name) { return InternedText(*r.interner, Lower(r, name)); }

// A lower-case name as the source spells it at `offset` (itself without sources).
inline std::string SpelledAt(const Resolver& r, const std::string& lower, int32_t offset) {
  return r.sources ? DeclaredSpelling(*r.sources, lower, offset) : lower;
}

// A procedure's name as its definition spells it; an instance of a generic
// (named as it with its type arguments, "pick<8>") is named as the generic.
inline std::string WrittenProcName(Resolver& r, int32_t procNode) {
  const std::string lower = LowerText(r, static_cast<int32_t>(Decl(r, procNode).name));
  return SpelledAt(r, lower.substr(0, lower.find('<')), Offset(r, procNode));
}

inline Symbol* Sym(Resolver& r, int32_t id) { return SymbolAt(*r.symbols, id); }
inline uint8_t SymKind(Resolver& r, int32_t id) {
  const Symbol* s = SymbolAt(*r.symbols, id);
  return s ? s->kind : 0;
}
inline std::string SymName(Resolver& r, int32_t id) {
  const Symbol* s = SymbolAt(*r.symbols, id);
  return s ? InternedText(*r.interner, s->name) : std::string();
}
// The declaration node a symbol's payload names, 0 when it is not a node.
inline int32_t SymDeclNode(Resolver& r, int32_t id) {
  const Symbol* s = SymbolAt(*r.symbols, id);
  if (!s || s->kind == kDeclEnumConst || s->payload <= 0 || s->payload > NodeCount(*r.tree)) return 0;
  return static_cast<int32_t>(s->payload);
}
inline int32_t ScopeParent(Resolver& r, int32_t scope) {
  const Scope* s = ScopeAt(*r.symbols, scope);
  return s ? s->parent : 0;
}
inline int32_t ScopeKindOf(Resolver& r, int32_t scope) {
  const Scope* s = ScopeAt(*r.symbols, scope);
  return s ? s->kind : -1;
}
inline int32_t ScopeOwner(Resolver& r, int32_t scope) {
  const Scope* s = ScopeAt(*r.symbols, scope);
  return s ? s->owner : 0;
}

inline void Report(Resolver& r, int id, int32_t offset, std::string_view a0 = {}, std::string_view a1 = {},
                   std::string_view a2 = {}) {
  ReportDiag(*r.diags, id, SpanAt(offset), a0, a1, a2);
}
inline void NoteDeclaredHere(Resolver& r, int32_t offset) { AddRelatedNote(*r.diags, kVXA0901, SpanAt(offset)); }

inline int32_t BuiltinTy(int n) { return BuiltinTypeId(n); }

}  // namespace vexa::resolve
