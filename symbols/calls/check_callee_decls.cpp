// Declarations behind the values a call goes through: the procedure or
// procedure type that a pointer, a variable, a parameter or a typedef
// stands for (its parameter defaults are the call's), and the method calls
// an initialiser list of a shared variable became.
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Counts loop steps and nested calls alike: a walk from depth 0 takes at most 25 steps, so
// declarations that refer to each other in a circle end in 0 instead of looping.
constexpr int32_t kCalleeDepth = 24;

// The type node of the parameter of that name in a procedure's declaration.
int32_t ParamTypeNodeNamed(Checker& k, int32_t proc, int32_t lowerName) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, NodeDeclRecord(k, proc), i);
    if (KindOf(k, p) == N_PARAM && LowerIdOf(k, static_cast<int32_t>(NodeDeclRecord(k, p).name)) == lowerName)
      return NodeDeclRecord(k, p).a;
  }
  return 0;
}

// Gives the node to walk on from, or 0 to give up. When it sets done, the result is the final
// answer, even if that is 0.
int32_t NextOfSymbol(Checker& k, int32_t x, bool* done) {
  int32_t s = SymOf(k, x);
  if (s == 0 && KindOf(k, x) == N_MEMBER) s = SymOf(k, NodeBinaryRight(k, x));
  const int32_t decl = SymDeclNodeOf(k, s);
  switch (SymKindOf(k, s)) {
    case kDeclVar:
    case kDeclField: {
      const uint16_t dk = KindOf(k, decl);
      if (dk != N_FIELD && dk != N_VAR_ITEM) return 0;
      const DeclRecord& d = NodeDeclRecord(k, decl);
      // A field stops here even with 0; only a variable goes on to the fallback below.
      if (d.a != 0 || dk == N_FIELD) return d.a;
      return d.declFlags == KW_REDIM ? 0 : d.b;
    }
    case kDeclParam: {
      // A parameter is found through the procedure owning its scope, then matched there by
      // lower-cased name.
      const int32_t owner = ScopeOwnerAt(k, SymScopeOf(k, s));
      const int32_t proc = SymDeclNodeOf(k, owner);
      if (KindOf(k, proc) != N_PROC) return 0;
      return ParamTypeNodeNamed(k, proc, LowerIdOf(k, SymNameOf(k, s)));
    }
    case kDeclProc:
      *done = true;
      return KindOf(k, decl) == N_PROC ? decl : 0;
    default: return 0;
  }
}

}  // namespace

// Each pass swaps x for a node closer to the declaration, until a procedure or procedure type is
// reached or x becomes 0.
int32_t ProcDeclOfCallee(Checker& k, int32_t x, int32_t depth) {
  for (; x != 0 && depth <= kCalleeDepth; ++depth) {
    switch (KindOf(k, x)) {
      case N_IDENT:
      case N_MEMBER: {
        bool done = false;
        const int32_t next = NextOfSymbol(k, x, &done);
        if (done) return next;
        x = next;
        break;
      }
      case N_CALL: {
        const int32_t c = ListHead(k, x);
        if (c == 0) return 0;
        if (KindOf(k, c) == N_IDENT && IdentIs(k, c, "procptr")) {
          if (ListCount(k, x) == 0) return 0;
          x = ListItem(k, x, 0);
          break;
        }
        const int32_t ct = Unqual(k, SymTypeOf(k, SymOf(k, c)));
        // An indexed array parses as a call too. For a(0)(5) the walk goes on from a itself, since
        // looking for a procedure behind a and taking its result would go one level too far.
        if (ct != 0 && TypeKindAt(k, ct) == kTkArray) {
          x = c;
          break;
        }
        const int32_t inner = ProcDeclOfCallee(k, c, depth + 1);
        if (inner == 0) return 0;
        x = NodeDeclRecord(k, inner).a;
        break;
      }
      case N_INDEX: x = ListHead(k, x); break;
      // Pointer levels are not counted: a procedure, its address and a dereferenced pointer to it
      // lead to the same declaration.
      case N_DEREF:
      case N_ADDROF: x = NodeUnaryOperand(k, x); break;
      case N_PAREN: x = ListCount(k, x) > 0 ? ListItem(k, x, 0) : 0; break;
      case N_TYPEREF: {
        // Tested before NF_PTR, so a reference with both flags is itself the answer.
        if (FlagsOf(k, x) & NF_PROC_TYPE) return x;
        if (FlagsOf(k, x) & NF_PTR) {
          x = NodeDeclRecord(k, x).a;
          break;
        }
        const int32_t s = SymOf(k, x);
        x = SymKindOf(k, s) == kDeclTypedef ? SymDeclNodeOf(k, s) : 0;
        break;
      }
      case N_PROC: return x;
      default: return 0;
    }
  }
  return 0;
}

}  // namespace vexa
