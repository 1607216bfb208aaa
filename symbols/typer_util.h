// Small bounds-checked readers the typing routines share: the tree's
// accessors stop the compiler on a bad index, so every read of a node's
// record goes through a kind test first.
#pragma once

#include <cstdint>
#include <vector>

#include "src/driver/types.h"
#include "src/parse/ast.h"
#include "symbols/symtab.h"

namespace vexa::typer {

// The kind of the error type, which stands for an expression already reported.
inline constexpr uint8_t kTkError = 9;

inline bool ValidNode(const SyntaxTree& tree, int32_t node) { return node > 0 && node <= NodeCount(tree); }
inline bool IsKind(const SyntaxTree& tree, int32_t node, uint16_t kind) {
  return ValidNode(tree, node) && NodeKindAt(tree, node) == kind;
}
inline int32_t StripByref(const TypeTable& types, int32_t type) {
  return TypeKindOf(types, type) == kTkByref ? TypeBaseOf(types, type) : type;
}
// Unqualified, with one byref level stripped.
inline int32_t Plain(TypeTable& types, int32_t type) { return TypeUnqualified(types, StripByref(types, type)); }

// The N_PROC node that declares a procedure symbol, 0 for anything else.
inline int32_t ProcDeclNode(const SyntaxTree& tree, const SymbolTable& symbols, int32_t symbol) {
  const Symbol* s = SymbolAt(symbols, symbol);
  if (!s || s->kind != kDeclProc || s->payload <= 0 || s->payload > NodeCount(tree)) return 0;
  const int32_t node = static_cast<int32_t>(s->payload);
  return NodeKindAt(tree, node) == N_PROC ? node : 0;
}
// The keyword of the procedure's declaration (KW_SUB, KW_OPERATOR ...), 0 when none.
inline uint16_t ProcKeyword(const SyntaxTree& tree, const SymbolTable& symbols, int32_t symbol) {
  const int32_t node = ProcDeclNode(tree, symbols, symbol);
  return node ? DeclOfNode(tree, node).op : 0;
}
// The N_PARAM nodes of a procedure's declaration, in order.
inline std::vector<int32_t> ProcParams(const SyntaxTree& tree, const SymbolTable& symbols, int32_t symbol) {
  std::vector<int32_t> out;
  const int32_t decl = ProcDeclNode(tree, symbols, symbol);
  if (decl == 0) return out;
  const DeclRecord d = DeclOfNode(tree, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = ItemAt(tree, d.start + i);
    if (IsKind(tree, p, N_PARAM)) out.push_back(p);
  }
  return out;
}
inline int32_t ScopeKindOf(const SymbolTable& symbols, int32_t scope) {
  const Scope* s = ScopeAt(symbols, scope);
  return s ? s->kind : -1;
}

}  // namespace vexa::typer
