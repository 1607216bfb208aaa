// Helpers shared by the files of declaration collection; not an interface
// for other passes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/parse/ast.h"
#include "symbols/collect/decl_collect.h"
#include "symbols/tables/symtab.h"

namespace vexa::collect {

inline std::string Text(DeclCollector& c, int32_t id) { return id > 0 ? InternedText(*c.names, id) : std::string(); }
// A declared name as its declaration at `offset` spells it (names are
// interned lower-cased); the interned text where no sources are known.
inline std::string WrittenName(DeclCollector& c, int32_t id, int32_t offset) {
  const std::string text = Text(c, id);
  return c.sources ? DeclaredSpelling(*c.sources, text, offset) : text;
}

inline std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

// Symbols are keyed by the interned id of the lower-cased spelling.
inline int32_t LowerName(DeclCollector& c, uint32_t id) {
  return id == 0 ? 0 : InternedLowerId(*c.names, static_cast<int32_t>(id));
}

inline bool InPseudoFile(DeclCollector& c, int32_t offset) {
  if (!c.sources) return false;
  if (offset >= c.pseudoFrom && offset <= c.pseudoTo && c.sources->builtinRanges.size() == c.pseudoRanges)
    return c.pseudoInside;
  return InPseudoFileSlow(c, offset);
}

inline int32_t Offset(DeclCollector& c, int32_t node) { return static_cast<int32_t>(NodeOffsetAt(*c.tree, node)); }

inline bool NodeInPseudoFile(DeclCollector& c, int32_t node) { return node > 0 && InPseudoFile(c, Offset(c, node)); }

inline bool IsDeclStore(uint16_t kind) { return NodeKindStore(kind) == 6; }

inline bool IsNodeOf(DeclCollector& c, int32_t node, uint16_t kind) {
  return node > 0 && node <= NodeCount(*c.tree) && NodeKindAt(*c.tree, node) == kind;
}

// The node is read once: the declaration rules ask for records of nearly
// every procedure, parameter and type reference they compare.
inline DeclRecord Decl(DeclCollector& c, int32_t node) {
  if (node <= 0 || node > NodeCount(*c.tree)) return DeclRecord{};
  const AstNode& n = c.tree->nodes[static_cast<size_t>(node)];
  if (!IsDeclStore(n.kind)) return DeclRecord{};
  return DeclAt(*c.tree, n.payload);
}

inline int32_t ScopeKindOf(DeclCollector& c, int32_t scope) {
  const Scope* s = ScopeAt(*c.symbols, scope);
  return s ? s->kind : -1;
}

inline int32_t ScopeParent(DeclCollector& c, int32_t scope) {
  const Scope* s = ScopeAt(*c.symbols, scope);
  return s ? s->parent : 0;
}

// The lower-case ids a keyword can have are 1 .. kKeywordIds (see KeywordKind).
inline constexpr int32_t kKeywordIds = 247;

// False for a name that no keyword has (IsKeywordClash answers false).
inline bool MayNameKeyword(int32_t name) { return name >= 1 && name <= kKeywordIds; }

// Typedefs are declared under these names only (see DeclCollector::typedefNames).
inline void NoteTypedefName(DeclCollector& c, int32_t name) {
  const uint32_t bit = static_cast<uint32_t>(name) & 1023u;
  c.typedefNames[bit >> 6] |= uint64_t{1} << (bit & 63u);
  ++c.typedefEdits;
}

// False only when no typedef was declared under the name.
inline bool MayNameTypedef(const DeclCollector& c, int32_t name) {
  if (!c.typedefNamesKnown) return true;
  const uint32_t bit = static_cast<uint32_t>(name) & 1023u;
  return (c.typedefNames[bit >> 6] >> (bit & 63u)) & 1u;
}

inline void NoteAt(DeclCollector& c, int32_t offset) { AddRelatedNote(*c.diags, kVXA0901, SpanAt(offset)); }

}  // namespace vexa::collect
