// Checked access to the syntax tree and the tables from the typing context:
// every accessor tests that the node exists and that its payload is the
// record asked for, and answers an empty record otherwise, so typing a
// malformed or rewritten tree gives "nothing" instead of stopping the
// compiler (the tree's own accessors stop it on a bad index). The readers
// that take the tree and tables alone serve the queries lowering shares.
// Internal to the typing modules.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/inline_words.h"
#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer.h"

namespace vexa {

// A short list of node ids kept in place: parameter and argument lists are
// asked for on nearly every call the pass types, and nearly all are short.
using NodeList = InlineWords<8>;

}  // namespace vexa

namespace vexa::typer {

// The kind of the error type, which stands for an expression already reported.
inline constexpr uint8_t kTkError = 9;

// Node 0 is the tree's placeholder, so a node is valid below the list's
// size (NodeCount without its test for an empty list). The tree's readers
// already answer 0 outside the list.
inline bool ValidNode(const SyntaxTree& tree, int32_t node) {
  return node > 0 && static_cast<size_t>(node) < tree.nodes.size();
}
inline bool IsKind(const SyntaxTree& tree, int32_t node, uint16_t kind) {
  return ValidNode(tree, node) && NodeKindAt(tree, node) == kind;
}
// The record of a node of `store` in that store's list; null when the node
// is out of range, of another store or its payload outside the list. The
// node is read once: the readers below run for nearly every node typed.
template <typename List>
inline const typename List::value_type* StoreRecord(const SyntaxTree& tree, int32_t node, uint8_t store,
                                                     const List& list) {
  if (!ValidNode(tree, node)) return nullptr;
  const AstNode& n = tree.nodes[static_cast<size_t>(node)];
  if (NodeKindStore(n.kind) != store || n.payload < 0 || static_cast<size_t>(n.payload) >= list.size()) return nullptr;
  return &list[static_cast<size_t>(n.payload)];
}
inline bool HasDeclRecord(const SyntaxTree& tree, int32_t node) { return StoreRecord(tree, node, 6, tree.decls) != nullptr; }

inline bool Valid(const Typer& t, int32_t node) { return ValidNode(*t.tree, node); }
inline uint16_t Kind(const Typer& t, int32_t node) { return NodeKindAt(*t.tree, node); }
inline uint16_t Flags(const Typer& t, int32_t node) { return NodeFlagsAt(*t.tree, node); }
inline int32_t Offset(const Typer& t, int32_t node) { return static_cast<int32_t>(NodeOffsetAt(*t.tree, node)); }

inline bool PayloadIn(const Typer& t, int32_t node, uint8_t store, size_t size) {
  if (!Valid(t, node) || NodeKindStore(NodeKindAt(*t.tree, node)) != store) return false;
  const int32_t p = NodeAt(*t.tree, node).payload;
  return p >= 0 && static_cast<size_t>(p) < size;
}
inline bool HasDecl(const Typer& t, int32_t node) { return HasDeclRecord(*t.tree, node); }
inline DeclRecord Decl(const Typer& t, int32_t node) {
  const DeclSlot* d = StoreRecord(*t.tree, node, 6, t.tree->decls);
  return d ? DecodeDeclSlot(*t.tree, *d) : DeclRecord{};
}
inline ListHeader List(const Typer& t, int32_t node) {
  const ListHeader* h = StoreRecord(*t.tree, node, 5, t.tree->lists);
  return h ? *h : ListHeader{0, 0, 0};
}
inline BinaryRecord Binary(const Typer& t, int32_t node) {
  const BinaryRecord* b = StoreRecord(*t.tree, node, 2, t.tree->binaries);
  return b ? *b : BinaryRecord{0, 0, 0};
}
inline UnaryRecord Unary(const Typer& t, int32_t node) {
  const UnaryRecord* u = StoreRecord(*t.tree, node, 1, t.tree->unaries);
  return u ? *u : UnaryRecord{0, 0};
}
// The name id of an identifier node as written; 0 for anything else.
inline int32_t IdentName(const Typer& t, int32_t node) {
  if (Kind(t, node) != N_IDENT) return 0;
  const IdentRecord* r = StoreRecord(*t.tree, node, 4, t.tree->idents);
  return r ? static_cast<int32_t>(r->name) : 0;
}
// Item `i` of a run in the shared item list; 0 outside it.
inline int32_t Item(const Typer& t, int32_t start, int32_t i) {
  const int64_t pos = static_cast<int64_t>(start) + i;
  if (pos < 0 || pos >= static_cast<int64_t>(t.tree->items.size())) return 0;
  return t.tree->items[static_cast<size_t>(pos)];
}

inline int32_t StripByref(const TypeTable& types, int32_t type) {
  return TypeKindOf(types, type) == kTkByref ? TypeBaseOf(types, type) : type;
}
// Unqualified, with one byref level looked through.
inline int32_t Plain(TypeTable& types, int32_t type) { return TypeUnqualified(types, StripByref(types, type)); }

// The builtin number of a builtin type, 0 for any other type.
inline int BuiltinNumber(const TypeTable& types, int32_t type) {
  return TypeKindOf(types, type) == kTkBuiltin ? TypeBuiltinOf(types, type) : 0;
}
inline bool IsPointerKind(const TypeTable& types, int32_t type) { return TypeKindOf(types, type) == kTkPointer; }
inline bool IsUdtKind(const TypeTable& types, int32_t type) { return TypeKindOf(types, type) == kTkUdt; }

// Calls `f` with each overload of the chain from `first`, at most `limit`,
// until it answers false.
template <typename F>
void ForEachOverload(const Typer& t, int32_t first, int32_t limit, F&& f) {
  int32_t s = first;
  for (int32_t steps = 0; s != 0 && steps < limit; ++steps) {
    const Symbol* o = SymbolAt(*t.symbols, s);
    if (!o) return;
    const int32_t next = o->nextSameName;
    if (!f(s)) return;
    s = next;
  }
}

inline std::string LowerText(const Typer& t, int32_t name) {
  std::string s = InternedText(*t.names, name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}
// LowerText(t, name) == word for a word given in lower case, without
// building the lower-case copy.
inline bool LowerTextIs(const Typer& t, int32_t name, std::string_view word) {
  return AsciiLowerEquals(InternedView(*t.names, name), word);
}
inline int32_t LowerId(Typer& t, std::string_view text) { return InternedLowerId(*t.names, InternName(*t.names, text)); }

inline const Symbol* Sym(const Typer& t, int32_t id) { return SymbolAt(*t.symbols, id); }
inline uint8_t SymKind(const Typer& t, int32_t id) {
  const Symbol* s = Sym(t, id);
  return s ? s->kind : 0;
}
// The declaration node a symbol's payload names, 0 when it is not a node.
inline int32_t SymDeclNode(const SyntaxTree& tree, const SymbolTable& symbols, int32_t id) {
  const Symbol* s = SymbolAt(symbols, id);
  if (!s || s->kind == kDeclEnumConst || s->payload <= 0 || s->payload > NodeCount(tree)) return 0;
  return static_cast<int32_t>(s->payload);
}
inline int32_t SymDeclNode(const Typer& t, int32_t id) { return SymDeclNode(*t.tree, *t.symbols, id); }
// The N_PROC node that declares a procedure symbol, 0 when there is none.
inline int32_t ProcDeclNode(const SyntaxTree& tree, const SymbolTable& symbols, int32_t symbol) {
  const Symbol* s = SymbolAt(symbols, symbol);
  if (!s || s->kind != kDeclProc) return 0;
  const int32_t d = SymDeclNode(tree, symbols, symbol);
  return IsKind(tree, d, N_PROC) && HasDeclRecord(tree, d) ? d : 0;
}
inline int32_t ProcDeclNode(const Typer& t, int32_t symbol) { return ProcDeclNode(*t.tree, *t.symbols, symbol); }
// The keyword of the procedure's declaration (KW_SUB, KW_OPERATOR ...), 0 when none.
inline uint16_t ProcKeyword(const SyntaxTree& tree, const SymbolTable& symbols, int32_t symbol) {
  const int32_t node = ProcDeclNode(tree, symbols, symbol);
  return node ? DeclOfNode(tree, node).op : 0;
}
// The N_PARAM items of a procedure declaration node, in order.
inline NodeList ParamNodesOf(const SyntaxTree& tree, int32_t procNode) {
  NodeList out;
  const DeclSlot* record = StoreRecord(tree, procNode, 6, tree.decls);
  if (!record) return out;
  const DeclRecord d = DecodeDeclSlot(tree, *record);
  for (int32_t i = 0; i < d.count; ++i) {
    const int64_t pos = static_cast<int64_t>(d.start) + i;
    if (pos < 0 || pos >= static_cast<int64_t>(tree.items.size())) break;
    const int32_t p = tree.items[static_cast<size_t>(pos)];
    if (IsKind(tree, p, N_PARAM)) out.push_back(p);
  }
  return out;
}
inline NodeList ParamNodesOf(const Typer& t, int32_t procNode) { return ParamNodesOf(*t.tree, procNode); }
// The N_PARAM nodes of a procedure symbol's declaration, in order.
inline NodeList ProcParams(const SyntaxTree& tree, const SymbolTable& symbols, int32_t symbol) {
  return ParamNodesOf(tree, ProcDeclNode(tree, symbols, symbol));
}
inline int32_t ScopeKindOf(const SymbolTable& symbols, int32_t scope) {
  const Scope* s = ScopeAt(symbols, scope);
  return s ? s->kind : -1;
}
// A parameter's type as resolved on its type node (0 when untyped).
inline int32_t ParamNodeType(const Typer& t, int32_t param) { return NodeType(*t.info, Decl(t, param).a); }
inline bool ParamHasDefault(const Typer& t, int32_t param) { return Decl(t, param).b != 0; }
inline bool IsEllipsisParam(const Typer& t, int32_t param) { return Decl(t, param).op == TK_ELLIPSIS; }

// The name of a type (its interned spelling), "" when it has none.
inline std::string_view TypeNameView(const Typer& t, int32_t type) {
  return InternedView(*t.names, TypeNameOf(*t.types, TypeUnqualified(*t.types, type)));
}
// Synthetic types (tuples, generated records) have names starting so.
inline bool IsSyntheticName(std::string_view name) {
  return !name.empty() && (name[0] == '(' || name[0] == '$' || name[0] == '~');
}
// The record of a tuple value: it has no casts, so it converts to nothing.
inline bool IsTupleName(std::string_view name) { return name.substr(0, 5) == "$tup:"; }

}  // namespace vexa::typer
