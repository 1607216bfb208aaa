/*
 * Folds integer constant expressions straight from the syntax tree into a ConstValue, whose ok
 * flag is off when something cannot be folded. Eval walks the expression and turns to
 * NamedConstant for names, which evaluates the initialiser of the constant through Eval again and
 * converts the result to the declared type. Names are looked up by scope in the symbol table on
 * each visit and no result is stored. Two counters end the recursion: depth grows with each step
 * through a constant's name, nesting with each level of any kind. The public functions differ in
 * the nesting they start from and in how they treat a 128-bit result.
 */
#include "symbols/constants/const_eval.h"

#include <optional>
#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/constants/const_fold.h"
#include "symbols/constants/literal_kinds.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Started at depth 0, a chain of 16 constants folds and a seventeenth name fails. This also ends
// constants that are defined in a circle, such as A from B and B from A.
constexpr int32_t kNameDepth = 16;

// Bounds-checked reads: a malformed tree gives "no node", never a stop.
const AstNode* NodeOf(const SyntaxTree& t, int32_t node) {
  // Node 0 stands for no node and is refused, whereas index 0 is a valid record in Rec and
  // DeclRec.
  if (node <= 0 || static_cast<size_t>(node) >= t.nodes.size()) return nullptr;
  return &t.nodes[static_cast<size_t>(node)];
}
template <typename List>
const typename List::value_type* Rec(const List& v, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < v.size() ? &v[static_cast<size_t>(index)] : nullptr;
}

std::optional<DeclRecord> DeclRec(const SyntaxTree& t, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= t.decls.size()) return std::nullopt;
  return DeclAt(t, index);
}
// A position outside the list gives 0, which NodeOf then refuses, so callers need no test of their
// own.
int32_t Item(const SyntaxTree& t, int32_t position) {
  const int32_t* p = Rec(t.items, position);
  return p ? *p : 0;
}

// Lookups go by the lower-case name id, which makes names match whatever their case. An absent
// name stays 0.
int32_t LowerName(StringInterner& in, uint32_t name) {
  return name == 0 ? 0 : InternedLowerId(in, static_cast<int32_t>(name));
}

// A result of 0 means that the type is not one of these integer types; ConvertConstToType then
// leaves the value as it is.
int32_t KeywordBuiltin(uint16_t op) {
  switch (op) {
    case KW_BOOLEAN: return kTyBoolean;
    case KW_BYTE: return kTyByte;
    case KW_UBYTE: return kTyUbyte;
    case KW_SHORT: return kTyShort;
    case KW_USHORT: return kTyUshort;
    case KW_LONG: return kTyLong;
    case KW_ULONG: return kTyUlong;
    case KW_INTEGER: return kTyInteger;
    case KW_UINTEGER: return kTyUinteger;
    case KW_LONGINT: return kTyLongint;
    case KW_ULONGINT: return kTyUlongint;
    default: return 0;
  }
}

ConstValue Eval(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth, int32_t nesting);

// The payload of a symbol has two meanings: the value itself for enumerators and predeclared
// constants, the declaration node for other constants. The flag must therefore be tested before
// the payload is used as a node, or a value would be taken for a node number.
ConstValue NamedConstant(const ConstEvalInput& in, int32_t symbol, int32_t depth, int32_t nesting) {
  const Symbol* s = SymbolAt(*in.symbols, symbol);
  if (!s) return ConstFailed();
  if (s->kind == kDeclEnumConst) return MakeConst64(static_cast<uint64_t>(s->payload), false);
  if (s->kind != kDeclConst) return ConstFailed();
  if (s->flags & kSymPredeclared) return MakeConst32(s->payload, false);
  int32_t decl = static_cast<int32_t>(s->payload);
  const AstNode* n = NodeOf(*in.tree, decl);
  if (!n || n->kind != N_VAR_ITEM) return ConstFailed();
  const std::optional<DeclRecord> d = DeclRec(*in.tree, n->payload);
  if (!d) return ConstFailed();
  int32_t typeNode = d->a;
  // The initialiser is evaluated in the scope that declares the constant, not in the one that uses
  // it, so a name in it keeps its meaning when the place of use has another symbol of that name.
  ConstValue v = Eval(in, d->b, s->scope, depth + 1, nesting + 1);
  return ConvertConstToType(*in.tree, typeNode, v, in.intWidth, *in.interner);
}

ConstValue IntLiteral(const ConstEvalInput& in, const AstNode& n) {
  LiteralRecord lit;
  if (!LiteralAt(*in.tree, n.payload, lit)) return ConstFailed();
  const LiteralRecord* r = &lit;
  // A decimal literal without a suffix that fits in 31 bits, as nearly all
  // are, is a signed INTEGER as wide as the unit's integers: the kind rules
  // below give the same without their tests.
  if (r->byte1 == 0 && (r->radix == 0 || r->radix == 10) && r->word2 == 0 && r->intValue < (uint64_t{1} << 31))
    return in.intWidth <= 32 ? MakeConst32(static_cast<int64_t>(r->intValue), false) : MakeConst64(r->intValue, false);
  uint8_t kind = IntLiteralKind(r->byte1, r->radix, r->intValue, false, in.intWidth > 63, r->word2);
  bool isUnsigned = IntKindUnsigned(kind);
  // word2 holds the upper 64 bits. This test has to come before the choice by width, since the
  // narrower forms below take intValue alone and would drop them.
  if (r->word2 != 0) return MakeConst128(MakeInt128(r->intValue, r->word2), isUnsigned);
  int32_t bits = IntKindBits(kind, in.intWidth);
  if (bits == 0) bits = in.intWidth;
  if (bits <= 32) return MakeConst32(static_cast<int64_t>(r->intValue), isUnsigned);
  return MakeConst64(r->intValue, isUnsigned);
}

ConstValue Eval(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth, int32_t nesting) {
  // The nesting limit keeps a deep expression from exhausting the stack. A missing symbol table is
  // not refused here but only where a name is met, so an expression of literals folds without one.
  if (nesting > kConstExprNesting || !in.tree) return ConstFailed();
  const AstNode* n = NodeOf(*in.tree, node);
  if (!n) return ConstFailed();
  switch (n->kind) {
    case N_INT_LIT: return IntLiteral(in, *n);
    case N_IDENT: {
      if (!in.symbols || depth > 15) return ConstFailed();
      const IdentRecord* r = Rec(in.tree->idents, n->payload);
      if (!r) return ConstFailed();
      int32_t sym = LookupName(*in.symbols, scope, LowerName(*in.interner, r->name));
      return sym ? NamedConstant(in, sym, depth, nesting) : ConstFailed();
    }
    case N_MEMBER: {
      if (!in.symbols || depth >= kNameDepth) return ConstFailed();
      const BinaryRecord* r = Rec(in.tree->binaries, n->payload);
      if (!r) return ConstFailed();
      const AstNode* member = NodeOf(*in.tree, r->right);
      if (!member || member->kind != N_IDENT) return ConstFailed();
      const IdentRecord* name = Rec(in.tree->idents, member->payload);
      // For a.b.C the left side a.b is resolved to the member scope of b, and C is looked up in
      // that scope rather than from the place of use.
      int32_t path = ScopeOfConstPath(in, scope, r->left, depth);
      if (!name || path == 0) return ConstFailed();
      int32_t sym = LookupInScope(*in.symbols, path, LowerName(*in.interner, name->name));
      return sym ? NamedConstant(in, sym, depth, nesting) : ConstFailed();
    }
    case N_UNARY: {
      const UnaryRecord* r = Rec(in.tree->unaries, n->payload);
      if (!r) return ConstFailed();
      return ConstUnaryOp(r->op, Eval(in, r->operand, scope, depth, nesting + 1), in.intWidth);
    }
    case N_BINARY: {
      const BinaryRecord* r = Rec(in.tree->binaries, n->payload);
      if (!r) return ConstFailed();
      ConstValue l = Eval(in, r->left, scope, depth, nesting + 1);
      // Once the left side has failed, the right side is not evaluated.
      if (!l.ok) return ConstFailed();
      ConstValue rv = Eval(in, r->right, scope, depth, nesting + 1);
      if (!rv.ok) return ConstFailed();
      return ConstBinaryOp(r->op, l, rv, in.intWidth);
    }
    case N_PAREN: {
      const ListHeader* h = Rec(in.tree->lists, n->payload);
      if (!h || h->count != 1) return ConstFailed();
      return Eval(in, Item(*in.tree, h->start), scope, depth, nesting + 1);
    }
    case N_TUPLE: {
      // A tuple folds only as a conversion: this flag set, a type reference as its head and
      // exactly one item, whose value is converted to that type.
      if (!(n->flags & 0x80)) return ConstFailed();
      const ListHeader* h = Rec(in.tree->lists, n->payload);
      if (!h || h->count != 1) return ConstFailed();
      const AstNode* head = NodeOf(*in.tree, h->head);
      if (!head || head->kind != N_TYPEREF) return ConstFailed();
      // A conversion also uses up a level of depth, so a name inside sixteen nested conversions is
      // already at the limit and fails.
      ConstValue v = Eval(in, Item(*in.tree, h->start), scope, depth + 1, nesting + 1);
      return ConvertConstToType(*in.tree, h->head, v, in.intWidth, *in.interner);
    }
    case N_CALL: return FoldIntConstExprNested(in, node, scope, depth, nesting + 1);
    default: return ConstFailed();
  }
}

}  // namespace

// Gives the result as folded, including one of 128 bits.
ConstValue EvalIntConstNode(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth) {
  return Eval(in, node, scope, depth, 0);
}

// For a caller that is itself part way through an expression: its nesting is carried on, so that
// the limit holds for the whole recursion and does not start afresh.
ConstValue EvalIntConstNested(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth, int32_t nesting) {
  return Eval(in, node, scope, depth, nesting);
}

// Only the final result passes through RefuseWide128; the steps on the way may be 128 bits wide.
ConstValue EvalIntConst(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth) {
  return RefuseWide128(Eval(in, node, scope, depth, 0));
}

// Resolves a dotted path from the left: the first name is looked up from scope, each further one
// in the member scope of the name before it. The result is 0 when a step fails, which callers take
// as no path. Each dot adds one to depth.
int32_t ScopeOfConstPath(const ConstEvalInput& in, int32_t scope, int32_t node, int32_t depth) {
  if (depth > kNameDepth || !in.symbols || !in.tree) return 0;
  const AstNode* n = NodeOf(*in.tree, node);
  if (!n) return 0;
  int32_t sym = 0;
  if (n->kind == N_IDENT) {
    const IdentRecord* r = Rec(in.tree->idents, n->payload);
    if (!r) return 0;
    sym = LookupName(*in.symbols, scope, LowerName(*in.interner, r->name));
  } else if (n->kind == N_MEMBER) {
    const BinaryRecord* r = Rec(in.tree->binaries, n->payload);
    if (!r) return 0;
    const AstNode* member = NodeOf(*in.tree, r->right);
    if (!member || member->kind != N_IDENT) return 0;
    const IdentRecord* name = Rec(in.tree->idents, member->payload);
    int32_t outer = ScopeOfConstPath(in, scope, r->left, depth + 1);
    if (!name || outer == 0) return 0;
    sym = LookupInScope(*in.symbols, outer, LowerName(*in.interner, name->name));
  } else {
    return 0;
  }
  const Symbol* s = SymbolAt(*in.symbols, sym);
  return s ? s->memberScope : 0;
}

// Returns 1 for the signed 128-bit type, 2 for the unsigned one and 0 for other types. A type
// already recorded for the node decides alone, even when the answer is 0; without one, the
// spelling of the name is compared.
int32_t Int128KindOfTypeNode(const SyntaxTree& tree, int32_t node, StringInterner& interner, TypeTable* types,
                             const NodeInfo* info) {
  if (node == 0) return 0;
  if (types && info && NodeType(*info, node) != 0) {
    int b = TypeBuiltinOf(*types, TypeUnqualified(*types, NodeType(*info, node)));
    return b == kTyInt128 ? 1 : b == kTyUint128 ? 2 : 0;
  }
  const AstNode* n = NodeOf(tree, node);
  // A pointer to a 128-bit integer or a procedure type is not itself such an integer.
  if (!n || n->kind != N_TYPEREF || (n->flags & (NF_PTR | NF_PROC_TYPE))) return 0;
  const std::optional<DeclRecord> d = DeclRec(tree, n->payload);
  if (!d || d->op != TK_IDENT || d->name == 0) return 0;
  std::string text = InternedText(interner, LowerName(interner, d->name));
  if (text == "int128" || text == "__vxa_int128") return 1;
  if (text == "uint128" || text == "__vxa_uint128") return 2;
  return 0;
}

ConstValue ConvertConstToType(const SyntaxTree& tree, int32_t typeNode, const ConstValue& v, int32_t intWidth,
                              StringInterner& interner) {
  if (!v.ok || typeNode == 0) return v;
  // The 128-bit types are written as identifiers, which KeywordBuiltin does not know, so they must
  // be tested first. With no type tables passed, the spelling alone decides here.
  int32_t wide = Int128KindOfTypeNode(tree, typeNode, interner, nullptr, nullptr);
  if (wide == 1) return WidenConstTo128(v, false);
  if (wide == 2) return WidenConstTo128(v, true);
  const AstNode* n = NodeOf(tree, typeNode);
  // For a pointer type the record names the type pointed at; without this test, a value declared
  // as BYTE PTR would be cut down to a byte.
  if (!n || n->kind != N_TYPEREF || (n->flags & (NF_PTR | NF_PROC_TYPE))) return v;
  const std::optional<DeclRecord> d = DeclRec(tree, n->payload);
  if (!d) return v;
  int32_t builtin = KeywordBuiltin(d->op);
  return builtin ? ConvertConstToNamedType(v, builtin, intWidth) : v;
}

}  // namespace vexa
