/*
 * Derives the types that slicing calls produce and decides whether they may be written through.
 * The subject's type picks a span type or one of the string-slice records. Const is kept on the
 * view type, not on the element recorded inside it: it comes from the element or the subject's
 * type, or is added when the subject is not something that can be written. Types and symbols are
 * read from NodeInfo, so the subject has to be typed before the call; until then the result is 0.
 */
#include "symbols/slices/slice_calls.h"

#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/linkage/mangle.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Bounds the walk through alias layers, so that it ends even on a chain that refers back to
// itself.
constexpr int32_t kLayers = 64;
constexpr int32_t kParenLevels = 64;

// Node 0 means no node. It and any index outside the tree give null, so callers can pass links on
// unchecked.
const AstNode* NodeOf(const SyntaxTree& t, int32_t node) {
  if (node <= 0 || static_cast<size_t>(node) >= t.nodes.size()) return nullptr;
  return &t.nodes[static_cast<size_t>(node)];
}
// Accepts a null node, which lets callers chain it directly onto NodeOf.
const ListHeader* ListOf(const SyntaxTree& t, const AstNode* n) {
  if (!n || n->payload < 0 || static_cast<size_t>(n->payload) >= t.lists.size()) return nullptr;
  return &t.lists[static_cast<size_t>(n->payload)];
}
// The sum is made in 64 bits so that start plus i cannot overflow. i is not compared with the
// list's count; callers test the count first.
int32_t Arg(const SyntaxTree& t, const ListHeader& h, int32_t i) {
  int64_t at = static_cast<int64_t>(h.start) + i;
  return at >= 0 && static_cast<size_t>(at) < t.items.size() ? t.items[static_cast<size_t>(at)] : 0;
}

// The callee's name is lower-cased before the comparison, so name has to be given in lower case.
// The three arguments are the subject, lo and hi.
bool IsCallOf(const SyntaxTree& tree, StringInterner& interner, int32_t node, const char* name) {
  const AstNode* n = NodeOf(tree, node);
  if (!n || n->kind != N_CALL) return false;
  const ListHeader* h = ListOf(tree, n);
  if (!h || h->count != 3) return false;
  const AstNode* callee = NodeOf(tree, h->head);
  if (!callee || callee->kind != N_IDENT || callee->payload < 0 ||
      static_cast<size_t>(callee->payload) >= tree.idents.size())
    return false;
  int32_t id = static_cast<int32_t>(tree.idents[static_cast<size_t>(callee->payload)].name);
  return InternedText(interner, InternedLowerId(interner, id)) == name;
}

}  // namespace

// Moves const from the element to the span. For an alias of const T, the first round steps through
// the alias, the second notes the const and stops at T; the result is the span of T, qualified
// const. Spans of T and of const T thus share one record.
int32_t SpanTypeOf(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t element, int32_t offset) {
  bool isConst = false;
  int32_t e = element;
  for (int32_t i = 0; i < kLayers && e != 0; ++i) {
    if (TypeIsConst(types, e)) isConst = true;
    e = TypeUnqualified(types, e);
    if (TypeKindOf(types, e) != kTkTypedef) break;
    e = TypeBaseOf(types, e);
  }
  int32_t span = SpanTypeSymbol(symbols, types, interner, e, offset);
  if (span == 0) return 0;
  RegisterTemplateInstance(types, TypeNameOf(types, span), InternName(interner, "VXASPAN"), {e});
  return isConst ? TypeQualified(types, span, kTfConst) : span;
}

// A span has one dimension, so it never fits a parameter of two or more.
bool SpanMatchesArrayArg(TypeTable& types, int32_t span, int32_t element, int32_t dimensions, bool allowConst) {
  if (dimensions >= 2) return false;
  int32_t e = SpanElementOf(types, span);
  if (e == 0) return false;
  // Puts the span's const back on the element, undoing what SpanTypeOf did, so that the test below
  // sees it.
  if (IsConstThroughRef(types, span)) e = TypeQualified(types, e, kTfConst);
  // Without allowConst, a read-only span fits only an element type that is const itself. This
  // comes before the test for any, so any does not let a const span through.
  if (!allowConst && TypeIsConst(types, e) && !IsConstThroughRef(types, element)) return false;
  int32_t t = StripRefLayers(types, element);
  if (TypeBuiltinOf(types, t) == kTyAny) return true;
  return StripRefLayers(types, e) == t;
}

bool IsArraySliceCall(const SyntaxTree& tree, StringInterner& interner, int32_t node) {
  return IsCallOf(tree, interner, node, "__vxa_aslice");
}

bool IsStrSliceCall(const SyntaxTree& tree, StringInterner& interner, int32_t node) {
  return IsCallOf(tree, interner, node, "__vxa_slice");
}

// Tells a span value from a use of the span type's name. An identifier with a span type but no
// symbol is the type, and a procedure's symbol is not a value; an expression without a symbol,
// such as a slicing call, is one.
bool IsSpanValueNode(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, const NodeInfo& info,
                     int32_t node) {
  if (node == 0 || !IsSpanType(types, NodeType(info, node))) return false;
  int32_t sym = NodeSymbol(info, node);
  if (sym != 0) {
    const Symbol* s = SymbolAt(symbols, sym);
    return !s || s->kind != kDeclProc;
  }
  const AstNode* n = NodeOf(tree, node);
  return n && n->kind != N_IDENT;
}

// Answers true whenever the source cannot be shown to be writable, so an unresolved name or an
// unexpected node gives a read-only view.
bool IsReadOnlySliceSource(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, const NodeInfo& info,
                           int32_t node, int32_t type) {
  if (IsConstThroughRef(types, type)) return true;
  int32_t cur = node;
  for (int32_t level = 0; level < kParenLevels; ++level) {
    const AstNode* n = NodeOf(tree, cur);
    if (!n) return true;
    switch (n->kind) {
      case N_PAREN: {
        const ListHeader* h = ListOf(tree, n);
        if (!h || h->count != 1) return true;
        // Parentheses do not change what is sliced. The level limit ends the walk, and running out
        // of levels counts as read-only.
        cur = Arg(tree, *h, 0);
        continue;
      }
      // These reach storage; a const element or member was already caught through the type above.
      case N_INDEX:
      case N_MEMBER:
      case N_DEREF: return false;
      case N_CALL: {
        const ListHeader* h = ListOf(tree, n);
        if (!h || h->head == 0) return true;
        // The callee becomes the current node, so the identifier case below judges its symbol:
        // a(i) on an array variable is writable, the result of a procedure is not.
        cur = h->head;
        const AstNode* callee = NodeOf(tree, cur);
        if (!callee) return true;
        if (callee->kind != N_IDENT) return true;
        [[fallthrough]];
      }
      case N_IDENT: {
        const Symbol* s = SymbolAt(symbols, NodeSymbol(info, cur));
        if (!s) return true;
        return !(s->kind == kDeclVar || s->kind == kDeclParam || s->kind == kDeclField);
      }
      default: return true;
    }
  }
  return true;
}

bool IsViewMarkedType(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                      int32_t type) {
  const int32_t u = StripRefLayers(types, type);
  if (TypeKindOf(types, u) != kTkUdt) return false;
  const Symbol* s = SymbolAt(symbols, UdtSymbol(symbols, types, interner, u));
  if (!s || s->kind != kDeclType) return false;
  // The payload is used as the declaration's node index, which is why the symbol's kind is tested
  // first.
  const int32_t decl = static_cast<int32_t>(s->payload);
  const AstNode* n = NodeOf(tree, decl);
  return n && n->kind == N_TYPE && (DeclOfNode(tree, decl).declFlags & kDeclViewType) != 0;
}

// Scope 0 falls back to scope 1 for the lookup. The result is 0 when the record is not declared
// there.
int32_t StrSliceTypeOfKind(SymbolTable& symbols, StringInterner& interner, int32_t moduleScope, int32_t kind) {
  static constexpr const char* kNames[] = {"__vxa_strslice", "__vxa_ustrslice", "__vxa_wstrslice"};
  if (kind < 1 || kind > 3) return 0;
  int32_t name = InternedLowerId(interner, InternName(interner, kNames[kind - 1]));
  const Symbol* s = SymbolAt(symbols, LookupName(symbols, moduleScope != 0 ? moduleScope : 1, name));
  return s ? s->type : 0;
}

// Checks the argument count but not the callee's name, so callers tell the two slicing calls apart
// with IsArraySliceCall and IsStrSliceCall.
int32_t ArraySliceType(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                       const NodeInfo& info, int32_t call) {
  const ListHeader* h = ListOf(tree, NodeOf(tree, call));
  if (!h || h->count != 3) return 0;
  int32_t first = Arg(tree, *h, 0);
  int32_t a = NodeType(info, first);
  if (a == 0) return 0;
  // Slicing a span gives the same type again, its const included.
  if (IsSpanType(types, a)) return a;
  if (ArrayDimensionCount(types, a) != 1) return 0;
  int32_t array = StripRefLayers(types, a);
  const AstNode* n = NodeOf(tree, first);
  int32_t r = SpanTypeOf(symbols, types, interner, TypeBaseOf(types, array), n ? static_cast<int32_t>(n->offset) : 0);
  // A const element has already made the span const; otherwise the source expression decides.
  if (r == 0 || TypeIsConst(types, r)) return r;
  return IsReadOnlySliceSource(tree, symbols, types, info, first, a) ? TypeQualified(types, r, kTfConst) : r;
}

int32_t StrSliceCallType(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                         const NodeInfo& info, int32_t moduleScope, int32_t call) {
  const ListHeader* h = ListOf(tree, NodeOf(tree, call));
  if (!h || h->count != 3) return 0;
  int32_t first = Arg(tree, *h, 0);
  int32_t a = NodeType(info, first);
  if (a == 0) return 0;
  int32_t shape = 0;
  int32_t k = SliceableTextKind(types, a, shape);
  if (k == 0) return 0;
  int32_t r = StrSliceTypeOfKind(symbols, interner, moduleScope, k);
  if (r == 0) return 0;
  // A slice is already a view, so even a temporary one leads to text that may be written, and only
  // its type's const counts. For other text the expression matters too: a string variable gives a
  // mutable slice, a procedure's string result a const one.
  bool readOnly = shape == 5 ? IsConstThroughRef(types, a) : IsReadOnlySliceSource(tree, symbols, types, info, first, a);
  return readOnly ? TypeQualified(types, r, kTfConst) : r;
}

}  // namespace vexa
