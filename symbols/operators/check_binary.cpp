// Operands of binary operators when no user operator was chosen: TYPE
// operands that take part only through their casts, comparisons of values
// that have no comparison, and arithmetic the typing pass left untyped.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

struct CastFlags {
  bool number = false, string = false, charRef = false;
};

bool HasPlainCastOperator(Checker& k, int32_t t) {
  t = Unqual(k, t);
  if (TypeKindAt(k, t) != kTkUdt || IsSyntheticUdt(k, t)) return false;
  if (InternedView(*k.interner, TypeNameOf(*k.types, t)).find('<') != std::string_view::npos) return false;
  if (TypeParentOf(*k.types, t) != 0) return false;
  return FindTypeMember(k, t, "cast") != 0;
}

CastFlags ClassifyCastOperators(Checker& k, int32_t t) {
  CastFlags f;
  int32_t c = FindTypeMember(k, t, "cast");
  for (int32_t steps = 0; c != 0 && steps < 256; ++steps, c = SymNextOverload(k, c)) {
    int32_t r = Unqual(k, SymTypeOf(k, c));
    const int32_t decl = SymDeclNodeOf(k, c);
    const bool refLike = TypeKindAt(k, r) == kTkByref || (KindOf(k, decl) == N_PROC && (FlagsOf(k, decl) & NF_BYREF)) ||
                         (NodeDeclRecord(k, decl).declFlags & kModByrefResult);
    r = StripByref(k, r);
    if (refLike && TypeKindAt(k, r) == kTkPointer) r = Unqual(k, TypeBaseOf(*k.types, r));
    const int b = BuiltinOf(k, r);
    if (b == kTyString || b == kTyUstring) {
      f.string = true;
    } else if (b == kTyZstring || b == kTyWstring) {
      if (refLike) f.string = f.charRef = true;
    } else if (b == kTyVoid || b == kTyAny) {
    } else if (b != 0 || TypeKindAt(k, r) == kTkEnum) {
      f.number = true;
    }
  }
  return f;
}

// How the casts of TYPE J meet a pointer type G: -1 J has no cast to a
// pointer, 0 exactly one converts best, 1 none converts, 2 several tie.
int32_t CastToPointerChoice(Checker& k, int32_t J, int32_t G) {
  int32_t c = FindTypeMember(k, J, "cast");
  bool any = false;
  int32_t best = kNoConversion, ties = 0;
  for (int32_t steps = 0; c != 0 && steps < 256; ++steps, c = SymNextOverload(k, c)) {
    const int32_t r = StripByref(k, SymTypeOf(k, c));
    if (TypeKindAt(k, r) != kTkPointer) continue;
    any = true;
    const int32_t cost = r == Unqual(k, G) ? 0 : ConversionCost(*k.types, r, G, false);
    if (cost >= kNoConversion) continue;
    if (cost < best) {
      best = cost;
      ties = 1;
    } else if (cost == best) {
      ++ties;
    }
  }
  if (!any) return -1;
  return ties == 0 ? 1 : ties == 1 ? 0 : 2;
}

// Whether every field of T supports the operator on its own type.
bool FieldsHaveOperator(Checker& k, int32_t t, const std::string& name, int32_t depth) {
  t = Unqual(k, t);
  if (depth >= 17 || TypeKindAt(k, t) != kTkUdt || TypeNameOf(*k.types, t) == 0) return true;
  const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, UdtTypeSymbol(k, t)));
  int32_t m = sc ? sc->first : 0;
  for (int32_t steps = 0; m != 0 && steps < 10000; ++steps) {
    const Symbol* ms = SymbolAt(*k.symbols, m);
    if (!ms) break;
    const int32_t next = ms->nextInScope;
    const int32_t h = Unqual(k, ms->type);
    if (ms->kind == kDeclField) {
      if (IsSyntheticUdt(k, h)) {
        if (!FieldsHaveOperator(k, h, name, depth + 1)) return false;
      } else if (TypeKindAt(k, h) == kTkUdt) {
        bool fine = false;
        int32_t o = LookupName(*k.symbols, TypeScopeOf(*k.types, h), LowerIdOfText(k, name));
        for (int32_t i = 0; o != 0 && i < 256 && !fine; ++i, o = SymNextOverload(k, o)) {
          const int32_t decl = SymDeclNodeOf(k, o);
          if (SymKindOf(k, o) != kDeclProc || KindOf(k, decl) != N_PROC || NodeDeclRecord(k, decl).op != KW_OPERATOR)
            continue;
          const DeclRecord& d = NodeDeclRecord(k, decl);
          int32_t params = 0;
          bool same = true;
          for (int32_t j = 0; j < d.count; ++j) {
            const int32_t p = DeclItem(k, d, j);
            if (KindOf(k, p) != N_PARAM) continue;
            ++params;
            same = same && Unqual(k, TypeOfNode(k, NodeDeclRecord(k, p).a)) == h;
          }
          fine = params == 2 && same;
        }
        if (!fine && !ClassifyCastOperators(k, h).number) return false;
      }
    }
    m = next;
  }
  return true;
}

bool TypeOrAncestorIs(Checker& k, int32_t a, int32_t p) {
  for (int32_t steps = 0; a != 0 && steps < 64; ++steps, a = Unqual(k, TypeParentOf(*k.types, a)))
    if (a == p) return true;
  return false;
}

// False only when no operator procedure of the name can take operands of
// the TYPEs A and B.
bool FreeOperatorMayApply(Checker& k, const std::string& name, int32_t a, int32_t b) {
  int32_t e = ProcsByName(k, LowerIdOfText(k, name));
  if (e < 0) return false;
  for (int32_t steps = 0; e >= 0 && steps < 100000; ++steps) {
    const int32_t s = k.index.procChainSymbol[static_cast<size_t>(e)];
    const int32_t decl = SymDeclNodeOf(k, s);
    if (decl == 0 || KindOf(k, decl) != N_PROC) return true;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    if ((d.declFlags & kModGeneric) || d.count == 0) return true;
    int32_t count = 0;
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t p = DeclItem(k, d, i);
      if (KindOf(k, p) != N_PARAM) continue;
      const int32_t pt = StripByref(k, TypeOfNode(k, NodeDeclRecord(k, p).a));
      if (TypeKindAt(k, pt) != kTkUdt) return true;
      if (a != 0 && TypeOrAncestorIs(k, a, pt)) return true;
      ++count;
      if (b != 0 && TypeOrAncestorIs(k, b, pt)) return true;
    }
    if (count != 2) return true;
    e = k.index.procChainNext[static_cast<size_t>(e)];
  }
  return false;
}

bool IsComparison(uint16_t op) {
  return op == TK_EQ || op == TK_NE || op == TK_LT || op == TK_LE || op == TK_GT || op == TK_GE;
}
bool IsArithmetic(uint16_t op) { return op == TK_PLUS || op == TK_MINUS || op == TK_STAR || op == TK_SLASH; }
bool IsOtherComputing(uint16_t op) {
  return op == TK_BACKSLASH || op == TK_CARET || op == KW_AND || op == KW_EQV || op == KW_IMP || op == KW_MOD ||
         op == KW_OR || op == KW_SHL || op == KW_SHR || op == KW_XOR;
}

std::string OperatorText(uint16_t op) {
  switch (op) {
    case TK_EQ: return "=";
    case TK_NE: return "<>";
    case TK_LT: return "<";
    case TK_LE: return "<=";
    case TK_GT: return ">";
    case TK_GE: return ">=";
    default: break;
  }
  std::string s(TokenKindSpelling(op));
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

void CheckBinaryOperands(Checker& k, int32_t node) {
  uint16_t op = 0;
  const int32_t left = NodeBinaryLeft(k, node, &op), right = NodeBinaryRight(k, node);
  if (left == 0 || right == 0) return;
  // The '=' of an LSET or RSET places text, it compares nothing: once the
  // statement has refused its text, no comparison is to be reported.
  if (op == TK_EQ && (ReportedAt(k, kVXA0626, left) || ReportedAt(k, kVXA0626, right))) return;
  const bool comparison = IsComparison(op), arithmetic = IsArithmetic(op);
  if (!comparison && !arithmetic && op != TK_AMP && !IsOtherComputing(op)) return;
  const int32_t L = StripByref(k, TypeOfNode(k, left)), R = StripByref(k, TypeOfNode(k, right));
  const bool chosen = SymOf(k, node) != 0;
  // A truth value is not ordered: '<', '<=', '>' and '>=' with one leave
  // the node without a type, and without this report the comparison built
  // as some ordering of -1 and 0 in a condition and stopped the build at an
  // internal compiler error in a PRINT.
  if (comparison && op != TK_EQ && op != TK_NE && !chosen && TypeOfNode(k, node) == 0 &&
      (BuiltinOf(k, Unqual(k, L)) == kTyBoolean || BuiltinOf(k, Unqual(k, R)) == kTyBoolean)) {
    ReportNoOperator(k, node, OperatorText(op), op, L, R);
    return;
  }
  // Two numbers: only an arithmetic the typing left without a type has
  // anything below to answer to.
  if (IsPlainNumberType(k, L) && IsPlainNumberType(k, R) && (comparison || chosen || TypeOfNode(k, node) != 0)) return;
  // A text compared with a number has no comparison: the typing leaves the
  // node without a type, and without this report it would build as some
  // comparison that is neither ('s = 1' and 's <> 1' both held).
  if (comparison && !chosen && TypeOfNode(k, node) == 0 && L != 0 && R != 0) {
    const int32_t cl = OperandClassOf(k, L), cr = OperandClassOf(k, R);
    if ((cl == 1 && cr == 2) || (cl == 2 && cr == 1)) {
      ReportNoOperator(k, node, OperatorText(op), op, L, R);
      return;
    }
  }
  // Two builtins (strings, or a string and a number): no cast, TYPE, tuple
  // or derived rule below looks at them, so a comparison of two that are no
  // interface, or a result typed or chosen, has nothing to answer to. The
  // operator's text is not spelled out for them.
  if (TypeKindAt(k, L) == kTkBuiltin && TypeKindAt(k, R) == kTkBuiltin &&
      (comparison ? !IsInterfaceType(k, L) && !IsInterfaceType(k, R) : chosen || TypeOfNode(k, node) != 0))
    return;
  const std::string text = OperatorText(op);
  if (!chosen && L != 0 && R != 0) {
    const bool lc = HasPlainCastOperator(k, L), rc = HasPlainCastOperator(k, R);
    if (lc || rc) {
      const CastFlags lf = lc ? ClassifyCastOperators(k, L) : CastFlags{};
      const CastFlags rf = rc ? ClassifyCastOperators(k, R) : CastFlags{};
      bool r = false;
      if (comparison || arithmetic) {
        if (lc && rc) {
          r = (!lf.number && !lf.charRef) || (!rf.number && !rf.charRef);
        } else {
          const CastFlags& cf = lc ? lf : rf;
          const int32_t plain = lc ? R : L;
          if (comparison || op == TK_PLUS) r = OperandClassOf(k, plain) == 2 && !cf.string;
          if (arithmetic && OperandClassOf(k, plain) == 1 && !cf.number && !cf.charRef) r = true;
        }
      } else if (op == TK_AMP) {
        r = (lc && StringCastChoice(k, L, true) > 0) || (lc && !lf.string) || (rc && !rf.string) ||
            (rc && StringCastChoice(k, R, true) > 0);
      }
      if (r) ReportNoOperator(k, node, text, op, L, R);
    }
    // Concatenation turns each operand into text, which a TYPE gives only
    // through an operator cast, and a tuple not at all.
    if (op == TK_AMP)
      for (const int32_t t : {Unqual(k, L), Unqual(k, R)})
        if (TypeKindAt(k, t) == kTkUdt &&
            (IsTupleRecord(k, t) || (!IsTupleType(k, t) && FindTypeMember(k, t, "cast") == 0))) {
          ReportNoOperator(k, node, text, op, L, R);
          break;
        }
  }
  if (comparison) {
    if (L == 0 || R == 0) return;
    if (CheckInterfaceCompare(k, node, text, L, R)) return;
    if (CheckDerivedComparison(k, node, text, L, R)) return;
    if (TypeKindAt(k, L) == 9 || TypeKindAt(k, R) == 9 || IsSyntheticUdt(k, L) || IsSyntheticUdt(k, R)) {
      if ((text == "=" || text == "<>") && L == R && FieldsHaveOperator(k, L, text, 0)) return;
      ReportAt(k, kVXA0720, node, text);
      return;
    }
    const bool lu = TypeKindAt(k, L) == kTkUdt, ru = TypeKindAt(k, R) == kTkUdt;
    if (!lu && !ru) return;
    if (chosen || FreeOperatorMayApply(k, text, lu ? L : 0, ru ? R : 0)) return;
    if (lu != ru) {
      const int32_t J = lu ? L : R, G = lu ? R : L;
      const uint8_t gk = TypeKindAt(k, G);
      if ((gk == kTkBuiltin || gk == kTkEnum) && OperandClassOf(k, G) == 1 && HasPlainCastOperator(k, J)) {
        const CastFlags f = ClassifyCastOperators(k, J);
        if (!f.charRef && !f.number) {
          ReportNoOperator(k, node, text, op, L, R);
          return;
        }
      }
      if (gk == kTkPointer && HasPlainCastOperator(k, J)) {
        const int32_t choice = CastToPointerChoice(k, J, G);
        const CastFlags f = ClassifyCastOperators(k, J);
        if ((choice == -1 && !f.charRef && !f.number) || choice == 1) {
          ReportNoOperator(k, node, text, op, L, R);
          return;
        }
        if (choice == 2) {
          ReportAt(k, kVXA0660, node, "operator cast");
          return;
        }
      }
    }
    if ((lu && FindTypeMember(k, L, "cast") != 0) || (ru && FindTypeMember(k, R, "cast") != 0)) return;
    ReportAt(k, kVXA0720, node, text);
    return;
  }
  if (chosen || TypeOfNode(k, node) != 0 || L == 0 || R == 0) return;
  // A tuple is no number: no operator computes with one, and the build
  // would find nothing to compile for it.
  if (IsTupleRecord(k, L) || IsTupleRecord(k, R)) {
    ReportNoOperator(k, node, text, op, L, R);
    return;
  }
  if (TypeKindAt(k, L) == 9 || TypeKindAt(k, R) == 9 || IsSyntheticUdt(k, L) || IsSyntheticUdt(k, R)) return;
  // A TYPE computes as the value its cast gives; when even that leaves the
  // operation without a type (a cast to boolean, which no arithmetic
  // takes), there is no operator for it, as for the boolean itself.
  if (TypeKindAt(k, L) == kTkUdt || TypeKindAt(k, R) == kTkUdt) {
    ReportNoOperator(k, node, text, op, L, R);
    return;
  }
  const int32_t cl = OperandClassOf(k, L), cr = OperandClassOf(k, R);
  bool m = false;
  if (cl == 2 && cr == 2) {
    if (op == TK_PLUS || op == TK_AMP) return;
    m = InGenericOperatorBody(k);
  }
  if (cl == 0 || cr == 0 || m) return;
  ReportNoOperator(k, node, text, op, L, R);
}

bool CheckInterfaceCompare(Checker& k, int32_t node, const std::string& op, int32_t L, int32_t R) {
  const bool li = IsInterfaceType(k, L), ri = IsInterfaceType(k, R);
  if (!li && !ri) return false;
  if (op == "=" || op == "<>") {
    if (li && ri) {
      if (L == R || TypePairCacheFind(*k.types, L, R) >= 0 || TypePairCacheFind(*k.types, R, L) >= 0) return true;
    } else {
      const int32_t other = ri ? NodeBinaryLeft(k, node) : NodeBinaryRight(k, node);
      if (IsNullptrConst(k, other)) return true;
    }
  }
  ReportAt(k, kVXA0720, node, op);
  return true;
}

}  // namespace vexa
