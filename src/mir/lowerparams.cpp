// Parameter queries and procedure-pointer signatures.
#include "src/mir/lowerparams.h"

#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Ends chains that loop, such as a variable whose untyped declaration leads back to itself. A
// search begun at depth 0 looks at depths 0 to 24 and gives 0 at depth 25.
constexpr int32_t kSignatureDepth = 24;

// The payload is used as a node index only once the symbol is known to be a procedure. The range
// test must come before KindOf, which reads the node.
int32_t ProcNodeOf(Lowerer& l, int32_t procSymbol) {
  const Symbol* s = SymbolOf(l, procSymbol);
  if (!s || s->kind != kDeclProc) return 0;
  const int32_t node = static_cast<int32_t>(s->payload);
  return node > 0 && node < NodeCount(*l.tree) && KindOf(l, node) == N_PROC ? node : 0;
}

int32_t ParamOf(Lowerer& l, int32_t procSymbol, int32_t i) {
  const int32_t proc = ProcNodeOf(l, procSymbol);
  return proc ? ProcParamNodeAt(l, proc, i) : 0;
}

// A decision recorded for the node wins over its plain symbol. A member access with neither falls
// back to the symbol of its right-hand name.
int32_t ResolvedSymbol(Lowerer& l, int32_t node) {
  if (int32_t s = NodeDecision(*l.info, node)) return s;
  if (int32_t s = NodeSymbol(*l.info, node)) return s;
  if (KindOf(l, node) == N_MEMBER) return NodeSymbol(*l.info, BinaryOfNode(*l.tree, node).right);
  return 0;
}

// The N_PROC declaration of the procedure that owns a parameter scope.
int32_t ScopeOwnerProc(Lowerer& l, const Scope* scope) {
  if (!scope) return 0;
  return ProcNodeOf(l, scope->owner);
}

}  // namespace

int32_t ProcParamNodeAt(Lowerer& l, int32_t procNode, int32_t i) {
  if (i < 0 || procNode <= 0 || procNode >= NodeCount(*l.tree)) return 0;
  const DeclRecord d = DeclOfNode(*l.tree, procNode);
  // The key holds the child range as well as the node, so a declaration whose range has changed is
  // collected again. Asking for parameters 0, 1, 2 of one procedure walks its children once.
  if (l.memo.paramCacheProc != procNode || l.memo.paramCacheStart != d.start || l.memo.paramCacheCount != d.count) {
    l.memo.paramCacheProc = procNode;
    l.memo.paramCacheStart = d.start;
    l.memo.paramCacheCount = d.count;
    l.memo.paramCacheNodes.clear();
    for (int32_t k = 0; k < d.count; ++k) {
      const int32_t child = ChildAt(l, d.start + k);
      // Other children are skipped and take no index, but a "..." parameter is kept and does take
      // one.
      if (KindOf(l, child) == N_PARAM) l.memo.paramCacheNodes.push_back(child);
    }
  }
  return static_cast<size_t>(i) < l.memo.paramCacheNodes.size() ? l.memo.paramCacheNodes[static_cast<size_t>(i)] : 0;
}

// The result is 0 both for a parameter without a default and for an index outside the list.
int32_t ProcParamDefaultAt(Lowerer& l, int32_t procSymbol, int32_t i) {
  const int32_t p = ParamOf(l, procSymbol, i);
  return p ? DeclOfNode(*l.tree, p).b : 0;
}

int32_t ProcParamTypeAt(Lowerer& l, int32_t procSymbol, int32_t i) {
  const int32_t p = ParamOf(l, procSymbol, i);
  return p ? NodeType(*l.info, DeclOfNode(*l.tree, p).a) : 0;
}

bool ProcParamIsByref(Lowerer& l, int32_t procSymbol, int32_t i) {
  const int32_t p = ParamOf(l, procSymbol, i);
  if (!p) return false;
  const uint16_t flags = NodeFlagsAt(*l.tree, p);
  if (flags & NF_BYREF) return true;
  // An explicit BYREF has already won. An array parameter stops here, before its type is looked
  // at.
  if (flags & NF_ARRAY) return false;
  // A C va_list goes by reference even when the declaration does not say so. Qualifiers are
  // stripped first, so a const one counts too.
  const int32_t type = NodeType(*l.info, DeclOfNode(*l.tree, p).a);
  return type && TypeIsCVaList(*l.types, TypeUnqualified(*l.types, type));
}

bool ProcParamIsVariadic(Lowerer& l, int32_t procSymbol, int32_t i) {
  const int32_t p = i >= 0 ? ParamOf(l, procSymbol, i) : 0;
  // On a parameter node, NF_SINGLE_LINE is the variadic mark.
  return p && (NodeFlagsAt(*l.tree, p) & NF_SINGLE_LINE);
}

bool ProcParamIsArray(Lowerer& l, int32_t procSymbol, int32_t i) {
  const int32_t p = ParamOf(l, procSymbol, i);
  return p && (NodeFlagsAt(*l.tree, p) & NF_ARRAY);
}

int32_t SignatureParamNodeAt(Lowerer& l, int32_t signatureNode, int32_t n) {
  if (signatureNode <= 0 || n < 0) return 0;
  const uint16_t kind = KindOf(l, signatureNode);
  if (kind != N_PROC && kind != N_TYPEREF) return 0;
  // Both keep their parameters as the declaration's children.
  const DeclRecord d = DeclOfNode(*l.tree, signatureNode);
  int32_t seen = 0;
  for (int32_t k = 0; k < d.count; ++k) {
    const int32_t child = ChildAt(l, d.start + k);
    if (KindOf(l, child) != N_PARAM || DeclOfNode(*l.tree, child).op == TK_ELLIPSIS) continue;
    // The index is compared before it is raised: for (a, b, ...) n = 1 gives b, and n = 2 finds
    // nothing because "..." never reaches this line.
    if (seen++ == n) return child;
  }
  return 0;
}

int32_t FindSignatureNode(Lowerer& l, int32_t x, int32_t depth) {
  if (depth > kSignatureDepth || x <= 0 || x >= NodeCount(*l.tree)) return 0;
  // Each step goes through here, so the depth grows by one and the new node gets the range test at
  // the top.
  auto next = [&](int32_t y) { return FindSignatureNode(l, y, depth + 1); };
  switch (KindOf(l, x)) {
    case N_PROC:
      return x;
    case N_IDENT:
    case N_MEMBER: {
      const int32_t symbol = ResolvedSymbol(l, x);
      const Symbol* s = SymbolOf(l, symbol);
      if (!s) return 0;
      const int32_t decl = static_cast<int32_t>(s->payload);
      const bool validDecl = decl > 0 && decl < NodeCount(*l.tree);
      switch (s->kind) {
        case kDeclVar:
        case kDeclField: {
          if (!validDecl || (KindOf(l, decl) != N_FIELD && KindOf(l, decl) != N_VAR_ITEM)) return 0;
          const DeclRecord d = DeclOfNode(*l.tree, decl);
          // A declared type decides. Without one, a variable is followed through its `b`, but a
          // REDIM item ends the search.
          if (d.a) return next(d.a);
          if (KindOf(l, decl) == N_VAR_ITEM && d.declFlags != KW_REDIM) return next(d.b);
          return 0;
        }
        case kDeclParam: {
          const Scope* scope = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s->scope);
          const int32_t owner = ScopeOwnerProc(l, scope);
          if (!owner) return 0;
          // The parameter is found again by name in its owner's list, compared by lower-case id so
          // that spelling in another case still matches. The first index past the list gives 0 and
          // ends the loop.
          for (int32_t i = 0;; ++i) {
            const int32_t p = ProcParamNodeAt(l, owner, i);
            if (!p) return 0;
            const int32_t name = static_cast<int32_t>(DeclOfNode(*l.tree, p).name);
            if (name && InternedLowerId(*l.interner, name) == s->name) return next(DeclOfNode(*l.tree, p).a);
          }
        }
        case kDeclProc:
          return validDecl && KindOf(l, decl) == N_PROC ? decl : 0;
        default:
          return 0;
      }
    }
    case N_CALL: {
      const ListHeader h = ListOfNode(*l.tree, x);
      const int32_t c = h.head;
      if (!c) return 0;
      // procptr(f) has the signature of its argument, not of procptr itself.
      if (KindOf(l, c) == N_IDENT && NameText(l, static_cast<int32_t>(IdentOfNode(*l.tree, c).name)) == "procptr")
        return h.count > 0 ? next(ChildAt(l, h.start)) : 0;
      const Symbol* cs = SymbolOf(l, ResolvedSymbol(l, c));
      if (cs && cs->type) {
        const int32_t ct = TypeUnqualified(*l.types, cs->type);
        // An element access such as table(i) can have the form of a call. The array's own
        // declaration then describes the element, so no result type is taken.
        if (TypeKindOf(*l.types, ct) == kTkArray || TypeIsDynArray(*l.types, ct)) return next(c);
      }
      // The declared result type of what is called.
      const int32_t r = next(c);
      // For f(1), the search first finds the declaration of f, then follows its result type in
      // `a`. If that is a procedure type written in place, that type is the signature.
      return r ? next(DeclOfNode(*l.tree, r).a) : 0;
    }
    case N_INDEX:
      return next(ListOfNode(*l.tree, x).head);
    // Levels of indirection are not counted: the operand leads to the same declaration.
    case N_DEREF:
    case N_ADDROF:
      return next(UnaryOfNode(*l.tree, x).operand);
    case N_PAREN: {
      const ListHeader h = ListOfNode(*l.tree, x);
      return h.count > 0 ? next(ChildAt(l, h.start)) : 0;
    }
    case N_TYPEREF: {
      const uint16_t flags = NodeFlagsAt(*l.tree, x);
      // This test comes before the pointer test, so a procedure type is returned as it stands,
      // while other pointers are followed to what they point at.
      if (flags & NF_PROC_TYPE) return x;
      if (flags & NF_PTR) return next(DeclOfNode(*l.tree, x).a);
      const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, x));
      if (!s || s->kind != kDeclTypedef) return 0;
      return next(static_cast<int32_t>(s->payload));
    }
    default:
      return 0;
  }
}

int32_t ProcPointerSignature(Lowerer& l, bool isIndirect, int32_t calleeType, int32_t calleeNode,
                             int32_t& paramCount) {
  paramCount = 0;
  const int32_t t = TypeUnqualified(*l.types, calleeType);
  if (!isIndirect || TypeKindOf(*l.types, t) != 5) return 0;
  // The count comes from the type and the node from the expression, so paramCount can be above 0
  // while the returned node is 0.
  paramCount = TypeParamCount(*l.types, t);
  return FindSignatureNode(l, calleeNode, 0);
}

int32_t CalleeParamDefaultAt(Lowerer& l, int32_t procSymbol, int32_t signatureNode, bool isIndirect, int32_t i) {
  // Only one source is read: signatureNode for an indirect call, procSymbol for a direct one. A
  // "..." takes an index in the direct list but not in the indirect one.
  const int32_t p = isIndirect ? SignatureParamNodeAt(l, signatureNode, i) : ParamOf(l, procSymbol, i);
  return p ? DeclOfNode(*l.tree, p).b : 0;
}

}  // namespace vexa
