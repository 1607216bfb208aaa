// Call forms: an array named without a subscript where a value is needed,
// calls of values that cannot be called, and the argument count, argument
// conversion and default rules of calls through procedure pointers and of
// calls of named procedures.
#include <array>
#include <functional>
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

bool IsPlainProc(Checker& k, int32_t decl) {
  if (KindOf(k, decl) != N_PROC) return false;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  return (d.op == KW_SUB || d.op == KW_FUNCTION) && !(d.declFlags & kModGeneric);
}

int32_t FirstMissingRequiredArg(Checker& k, int32_t s, int32_t c) {
  if (SymKindOf(k, s) != kDeclProc) return 0;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (!IsPlainProc(k, decl)) return 0;
  for (int32_t i = 0;; ++i) {
    const int32_t p = NthValueParam(k, decl, i);
    if (p == 0) return 0;
    if (i + 1 > c && !(FlagsOf(k, p) & NF_VARIADIC) && NodeDeclRecord(k, p).b == 0) return i + 1;
  }
}

bool IsArrayNameNode(Checker& k, int32_t node) {
  // In parentheses, (a) is the same whole array; so is what a function
  // returning an array gives, mk( ), which only a subscript makes one value.
  node = UnwrapParens(k, node);
  if (KindOf(k, node) == N_CALL &&
      SymKindOf(k, SymOf(k, node) != 0 ? SymOf(k, node) : SymOf(k, ListHead(k, node))) == kDeclProc) {
    const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, node)));
    if (TypeKindAt(k, t) == kTkArray && FixedStringBase(*k.types, t) == 0) return true;
  }
  if (KindOf(k, node) == N_CALL && ListCount(k, node) == 0) node = ListHead(k, node);
  if (KindOf(k, node) != N_IDENT && KindOf(k, node) != N_MEMBER) return false;
  int32_t s = SymOf(k, node);
  if (s == 0 && KindOf(k, node) == N_MEMBER) s = SymOf(k, NodeBinaryRight(k, node));
  if (!IsArrayHolderKind(SymKindOf(k, s)) || SymTypeOf(k, s) == 0) return false;
  // An array a closure captured is held by reference.
  const int32_t t = Unqual(k, StripByref(k, SymTypeOf(k, s)));
  if (TypeKindAt(k, t) != kTkArray) return false;
  return !IsStringBuiltin(BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, t))));
}

bool IsSpanValue(Checker& k, int32_t node) {
  const int32_t t = TypeOfNode(k, node);
  if (t == 0 || !IsSpanType(*k.types, t)) return false;
  const uint8_t sk = SymKindOf(k, SymOf(k, node));
  return sk != kDeclProc && sk != kDeclType && sk != kDeclTypedef;
}

}  // namespace

int32_t NthValueParam(Checker& k, int32_t decl, int32_t n) {
  if (decl == 0) return 0;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  int32_t seen = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM || NodeDeclRecord(k, p).op == TK_ELLIPSIS) continue;
    if (seen++ == n) return p;
  }
  return 0;
}

namespace {

// VXA0649 once, at the start of a whole array.
void ReportWholeArray(Checker& k, int32_t node) {
  const int32_t at = ValueStartNode(k, node);
  if (!ReportedAt(k, kVXA0649, at)) ReportAt(k, kVXA0649, at);
}

}  // namespace

void CheckBinaryArrayOperands(Checker& k, int32_t node) {
  const int32_t left = NodeBinaryLeft(k, node), right = NodeBinaryRight(k, node);
  if (IsArrayNameNode(k, left)) ReportWholeArray(k, left);
  else if (IsArrayNameNode(k, right)) ReportWholeArray(k, right);
}

void CheckUnaryArrayOperand(Checker& k, int32_t node) {
  uint16_t op = 0;
  const int32_t operand = NodeUnaryOperand(k, node, &op);
  if ((op == TK_MINUS || op == TK_PLUS || op == KW_NOT) && IsArrayNameNode(k, operand))
    ReportWholeArray(k, operand);
}

void CheckPrintArrayArgs(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.op != KW_PRINT && d.op != KW_DRAW && d.op != KW_WRITE) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t arg = DeclItem(k, d, i);
    if (IsArrayNameNode(k, arg)) {
      ReportWholeArray(k, arg);
      return;
    }
  }
}

namespace {

// Whether the value called is of a kind a call can take: a procedure's
// address, a span, or a record with an invoke method; true while its type
// is not known.
bool IsCallableValue(Checker& k, int32_t m) {
  const int32_t F = StripByref(k, TypeOfNode(k, m));
  if (F == 0) return true;
  const int32_t h = TypeKindAt(k, F) == kTkPointer ? Unqual(k, TypeBaseOf(*k.types, F)) : F;
  if (TypeKindAt(k, h) == kTkProc || IsSpanValue(k, m)) return true;
  return TypeKindAt(k, F) == kTkUdt && FindTypeMember(k, F, "__vxinvoke") != 0;
}

}  // namespace

void CheckCallableValue(Checker& k, int32_t node) {
  int32_t m = ListHead(k, node);
  if (m == 0) return;
  const uint16_t mk = KindOf(k, m);
  if (mk == N_PAREN) {
    int32_t inner = m;
    for (int32_t steps = 0; KindOf(k, inner) == N_PAREN && steps < kCheckNesting; ++steps) {
      if (ListCount(k, inner) == 0) return;
      inner = ListItem(k, inner, 0);
    }
    if (KindOf(k, inner) == N_IDENT && SymKindOf(k, SymOf(k, inner)) == kDeclProc) {
      ReportAt(k, kVXA0772, node);
      return;
    }
  } else if (mk == N_IDENT || mk == N_MEMBER) {
    const int32_t s = SymOf(k, m);
    const uint8_t sk = SymKindOf(k, s);
    // A constant (True, an enum's member) is called only when it holds a
    // procedure's address, as a variable is.
    if (sk == kDeclConst || sk == kDeclEnumConst) {
      if (!IsCallableValue(k, m)) ReportAt(k, kVXA0772, node);
      return;
    }
    if (sk != kDeclVar && sk != kDeclParam && sk != kDeclField) return;
    const int32_t lower = LowerIdOf(k, SymNameOf(k, s));
    // base( ... ) is a chain call, judged with the constructor's statements.
    // this( ... ) is a call of the object like any other: only a type with
    // a __vxinvoke method can take it (a constructor delegates through
    // constructor( ... )).
    if (lower == k.baseNameId) return;
    if (SymFlagsOf(k, s) & kSymRedim) return;
    int32_t scope = SymScopeOf(k, s);
    for (int32_t steps = 0; scope != 0 && steps < 256; ++steps) {
      const int32_t owner = ScopeOwnerAt(k, scope);
      if (owner != 0) {
        if (SymFlagsOf(k, owner) & kSymGenericInstance) break;
        if (SymKindOf(k, owner) == kDeclType &&
            InternedView(*k.interner, SymNameOf(k, owner)).find('<') != std::string_view::npos)
          break;
        const int32_t decl = SymDeclNodeOf(k, owner);
        if (KindOf(k, decl) == N_TYPE && NodeDeclRecord(k, decl).b != 0) return;
        if (KindOf(k, decl) == N_PROC && (NodeDeclRecord(k, decl).declFlags & kModGeneric)) return;
      }
      scope = ScopeParentAt(k, scope);
    }
    const uint8_t asType = SymKindOf(k, LookupNameAs(*k.symbols, SymScopeOf(k, s), LowerIdOf(k, SymNameOf(k, s)), true));
    if (asType == kDeclType || asType == kDeclTypedef) return;
    if (FlagsOf(k, SymDeclNodeOf(k, s)) & NF_ARRAY) return;
    for (int32_t t : {SymTypeOf(k, s), TypeOfNode(k, m)}) {
      const int32_t u = StripByref(k, t);
      if (u == 0) return;
      if (TypeKindAt(k, u) == kTkArray) {
        if (TypeIsDynArray(*k.types, u)) return;
        if (!IsStringElement(BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, u))))) return;
      }
    }
  } else if (mk != N_CALL && mk != N_TUPLE) {
    // A list of values in parentheses is called as any other value is.
    return;
  }
  if (!IsCallableValue(k, m)) ReportAt(k, kVXA0772, node);
}

namespace {

// The arguments `arg(0 .. c - 1)` of a call, at `node`, of the procedure
// pointer `m`, whose procedure type is T.
template <typename Arg>
void CheckProcPointerArgs(Checker& k, int32_t node, int32_t m, int32_t T, int32_t c, Arg argAt) {
  const int32_t n = TypeParamCount(*k.types, T);
  const bool lastVariadic = ProcTypeBit4(*k.types, T);
  int32_t v = -1, E = 0;
  if (n > 0 && lastVariadic) {
    E = TypeBaseOf(*k.types, StripByref(k, TypeParamAt(*k.types, T, n - 1)));
    v = n - 1;
    const int32_t last = c > 0 ? argAt(c - 1) : 0;
    if (c == n && KindOf(k, last) == N_CALL && ListCount(k, last) == 0 &&
        TypeKindAt(k, Unqual(k, TypeOfNode(k, ListHead(k, last)))) == kTkArray)
      v = -1;
  }
  if (v < 0 && c > n) {
    if (!ProcTypeBit2(*k.types, T)) ReportAt(k, kVXA0773, node, std::to_string(c), std::to_string(n));
    return;
  }
  for (int32_t i = 0; i < c; ++i) {
    const int32_t arg = argAt(i);
    if (v >= 0 && i >= v) {
      if (KindOf(k, arg) == N_ELIDED || ArgDoesNotConvert(k, E, arg)) {
        ReportAt(k, kVXA0698, arg);
        return;
      }
      continue;
    }
    if (KindOf(k, arg) == N_ELIDED || i >= n) continue;
    if (ArgDoesNotConvert(k, TypeParamAt(*k.types, T, i), arg)) {
      ReportAt(k, kVXA0698, arg);
      return;
    }
  }
  // Defaults come from the declaration that describes the pointer's type.
  int32_t decl = -1;
  for (int32_t j = 0; j < n; ++j) {
    if (lastVariadic && j == n - 1) return;
    if (j < c && KindOf(k, argAt(j)) != N_ELIDED) continue;
    if (decl < 0) decl = ProcDeclOfCallee(k, m, 0);
    const int32_t p = NthValueParam(k, decl, j);
    if (p == 0) return;
    if (NodeDeclRecord(k, p).b == 0) {
      ReportAt(k, kVXA0774, node, std::to_string(j + 1));
      return;
    }
  }
}

}  // namespace

void CheckProcPointerCall(Checker& k, int32_t node) {
  const int32_t m = ListHead(k, node);
  if (m == 0) return;
  if ((KindOf(k, m) == N_IDENT || KindOf(k, m) == N_MEMBER) &&
      (SymKindOf(k, SymOf(k, m)) == kDeclProc || SymKindOf(k, SymOf(k, node)) == kDeclProc))
    return;
  int32_t T = StripByref(k, TypeOfNode(k, m));
  if (TypeKindAt(k, T) == kTkPointer) T = Unqual(k, TypeBaseOf(*k.types, T));
  if (TypeKindAt(k, T) != kTkProc) return;
  CheckProcPointerArgs(k, node, m, T, ListCount(k, node), [&](int32_t i) { return ListItem(k, node, i); });
}

// The "__vxinvoke" method of the type of the object `callee` names (not a
// closure's, whose member stands for the closure's procedure); 0 if none.
static int32_t InvokeMethodOf(Checker& k, int32_t callee) {
  const int32_t F = StripByref(k, TypeOfNode(k, callee));
  if (F == 0 || TypeKindAt(k, F) != kTkUdt) return 0;
  const int32_t m = FindTypeMember(k, F, "__vxinvoke");
  const Symbol* ms = SymbolAt(*k.symbols, m);
  return ms && ms->kind == kDeclProc && ms->memberScope != 0 ? m : 0;
}

// The procedure a closure named by `callee` was made of: its invoke member
// stands for it (see InvokeMethodOf); 0 for anything else.
static int32_t ClosureProcOf(Checker& k, int32_t callee) {
  const int32_t F = StripByref(k, TypeOfNode(k, callee));
  if (F == 0 || TypeKindAt(k, F) != kTkUdt) return 0;
  const Symbol* ms = SymbolAt(*k.symbols, FindTypeMember(k, F, "__vxinvoke"));
  if (!ms || ms->kind != kDeclProc || ms->memberScope != 0) return 0;
  return SymKindOf(k, ms->payload) == kDeclProc ? ms->payload : 0;
}

// Whether one of the overloads from `s` on takes `c` arguments: as many
// parameters, or more whose remaining ones all have defaults. This is the
// overload the call of an object through its invoke method runs.
static bool SomeOverloadTakes(Checker& k, int32_t s, int32_t c) {
  for (int32_t steps = 0; SymKindOf(k, s) == kDeclProc && steps < 256; s = SymNextOverload(k, s), ++steps) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_PROC) continue;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    int32_t n = 0;
    bool defaulted = true;
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t p = DeclItem(k, d, i);
      if (KindOf(k, p) != N_PARAM) continue;
      if (n++ >= c && NodeDeclRecord(k, p).b == 0) defaulted = false;
    }
    if (n == c || (n > c && defaulted)) return true;
  }
  return false;
}

// The procedure's name as the call spells it.
static std::string CalledName(Checker& k, int32_t nameNode) {
  if (KindOf(k, nameNode) == N_MEMBER) nameNode = NodeBinaryRight(k, nameNode);
  return WrittenIdent(k, nameNode);
}

// A report of the rule below naming the callee as written, after a count
// and before another when they are given (-1: none), out of line: nearly
// every call has its arguments right, and the strings are then set up in no
// frame of the rule.
[[gnu::noinline, gnu::cold]] static void ReportNamedCall(Checker& k, int32_t row, int32_t call, int32_t nameNode,
                                                         int32_t before = -1, int32_t after = -1) {
  const std::string name = CalledName(k, nameNode);
  if (before < 0) ReportAt(k, row, call, name);
  else if (after < 0) ReportAt(k, row, call, std::to_string(before), name);
  else ReportAt(k, row, call, std::to_string(before), name, std::to_string(after));
}

// What a call statement may not pass, beyond the rule of arguments: a
// number or a truth value for a text parameter taken by reference, which
// has no text to refer to ('Kill 5' deleted a file named "5"; by value the
// statement form has always passed the number's digits, 'Show 42', and a
// truth value's word, 'Show True'), and a record or a
// tuple with no cast at all for a text parameter, which the build stopped
// over at an internal compiler error (written with parentheses, the call
// has both refused by its typing). Otherwise the rule of arguments holds,
// as for the call with parentheses.
static bool StatementArgRefused(Checker& k, int32_t param, int32_t P, int32_t a) {
  const int32_t t = StripByref(k, TypeOfNode(k, a));
  if (ValueClassOf(k, StripByref(k, P)) != 1 || t == 0) return ArgDoesNotConvert(k, P, a);
  if (const int32_t ct = ValueClassOf(k, t); ct == 2 || ct == 3) return !(FlagsOf(k, param) & NF_BYVAL);
  if (TypeKindAt(k, t) == kTkUdt && !ChainDeclares(k, t, "cast")) return true;
  return ArgDoesNotConvert(k, P, a);
}

// The rule below once the callee's name node is known to be an identifier
// and the symbols of the call and the callee are read.
static void CheckBareCallOf(Checker& k, int32_t node, int32_t nameNode, int32_t s, int32_t count);

static void CheckNamedArgsOf(Checker& k, int32_t call, int32_t callee, int32_t nameNode, int32_t callSym,
                             int32_t calleeSym, int32_t first, int32_t c, bool countOnly, bool fromDecl) {
  int32_t s = callSym;
  if (s == 0) s = calleeSym;
  // An object called as a procedure passes its arguments to its type's
  // invoke method.
  int32_t invoke = SymKindOf(k, s) == kDeclProc ? 0 : InvokeMethodOf(k, callee);
  // A closure passes them to the procedure it was made of, after the
  // record of what it captured, its hidden first parameter; left out, one
  // with no default stopped the build at an internal compiler error.
  int32_t hidden = 0;
  if (invoke == 0 && calleeSym != 0 && SymKindOf(k, calleeSym) != kDeclProc) {
    invoke = ClosureProcOf(k, callee);
    hidden = invoke != 0 ? 1 : 0;
  }
  if (invoke) s = invoke;
  if (invoke && SymNextOverload(k, s) != 0) {
    if (!SomeOverloadTakes(k, s, c)) ReportNamedCall(k, kVXA0632, call, nameNode);
    return;
  }
  // A call of a generic procedure resolves to the instance made for it,
  // which is that one procedure whatever follows it in its chain (the copy
  // it was made from, other instances) and whose name may still name the
  // generic: the instance's parameters are the ones the arguments must fit.
  const bool instance = (SymFlagsOf(k, s) & kSymGenericInstance) != 0;
  // 'Twice( )' of an overloaded name: with no arguments no overload is
  // chosen to tell of, so the call is judged as 'Twice' alone is; it used
  // to reach the lowering with nothing to call.
  if (!invoke && !countOnly && c == 0 && SymKindOf(k, s) == kDeclProc && SymNextOverload(k, s) != 0 && !instance) {
    CheckBareCallOf(k, call, nameNode, s, 0);
    return;
  }
  if (SymKindOf(k, s) != kDeclProc || (SymNextOverload(k, s) != 0 && !instance)) return;
  if (!invoke && calleeSym != 0 && calleeSym != s && !instance) return;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (!IsPlainProc(k, decl)) return;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  // The value parameters in order, as NthValueParam finds them: the first
  // kHeld are kept from this one pass, so that each argument does not
  // search the list again.
  constexpr int32_t kHeld = 16;
  std::array<int32_t, kHeld> valueParams{};
  int32_t n = 0;
  bool open = false;
  int32_t skip = hidden;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    if (NodeDeclRecord(k, p).op == TK_ELLIPSIS) {
      open = true;
    } else {
      if (n < kHeld) valueParams[static_cast<size_t>(n)] = p;
      ++n;
    }
    if (FlagsOf(k, p) & NF_VARIADIC) open = true;
  }
  auto param = [&](int32_t i) {
    return i < kHeld ? valueParams[static_cast<size_t>(i)] : NthValueParam(k, decl, i + hidden);
  };
  const DeclRecord callDecl = fromDecl ? NodeDeclRecord(k, call) : DeclRecord{};
  auto arg = [&](int32_t i) { return fromDecl ? DeclItem(k, callDecl, i) : ListItem(k, call, first + i); };
  if (n < c && !open) {
    ReportNamedCall(k, kVXA0775, call, nameNode, c, n);
    return;
  }
  if (!countOnly) {
    for (int32_t i = 0; i < n && i < c; ++i) {
      const int32_t a = arg(i);
      if (KindOf(k, a) == N_ELIDED) continue;
      const int32_t p = param(i);
      if (p == 0) break;
      if (FlagsOf(k, p) & NF_ARRAY) continue;
      int32_t pt = TypeOfNode(k, NodeDeclRecord(k, p).a);
      if (pt == 0) continue;
      if (FlagsOf(k, p) & NF_BYREF) pt = ByrefTo(*k.types, pt);
      if (fromDecl ? StatementArgRefused(k, p, pt, a) : ArgDoesNotConvert(k, pt, a)) {
        // Typing may have told of the argument already.
        if (!ReportedAt(k, kVXA0698, a)) ReportAt(k, kVXA0698, a);
        return;
      }
    }
  }
  for (int32_t j = 0; j < n; ++j) {
    if (j < c && KindOf(k, arg(j)) != N_ELIDED) continue;
    const int32_t p = param(j);
    if (p == 0) return;
    if (FlagsOf(k, p) & NF_VARIADIC) {
      // A value the last "() ..." gathers has no default to stand in for it.
      if (j < c) ReportNamedCall(k, kVXA0776, call, nameNode, j + 1);
      return;
    }
    if (NodeDeclRecord(k, p).b != 0) continue;
    ReportNamedCall(k, kVXA0776, call, nameNode, j + 1);
    return;
  }
  // A value passed through '...' has no default to stand in for it.
  for (int32_t j = n; j < c; ++j) {
    if (KindOf(k, arg(j)) != N_ELIDED) continue;
    ReportNamedCall(k, kVXA0776, call, nameNode, j + 1);
    return;
  }
}

static void CheckNamedCallArgs(Checker& k, int32_t call, int32_t callee, int32_t first, int32_t c, bool countOnly,
                               bool fromDecl) {
  int32_t nameNode = callee;
  if (KindOf(k, callee) == N_MEMBER) nameNode = NodeBinaryRight(k, callee);
  if (KindOf(k, nameNode) != N_IDENT) return;
  // A member that names a method of its object's type (p.Move) is that
  // method, whatever built-in shares its name.
  const bool method = KindOf(k, callee) == N_MEMBER && SymKindOf(k, SymOf(k, callee)) == kDeclProc;
  if (!countOnly && !method && SymOf(k, call) == 0 && IsBuiltinNameId(k, LowerIdOf(k, IdentNameId(k, nameNode))))
    return;
  CheckNamedArgsOf(k, call, callee, nameNode, SymOf(k, call), SymOf(k, callee), first, c, countOnly, fromDecl);
}

namespace {

// A global OPERATOR of the program named like a built-in (Operator Sgn,
// Operator Int) takes an operand: the name written with none, or alone,
// still calls the built-in, which the built-ins' own rules no longer
// judged once the name had the operator's symbol.
bool IsBuiltinNamedOperator(Checker& k, int32_t s, int32_t lowerName) {
  const int32_t decl = SymDeclNodeOf(k, s);
  return SymKindOf(k, s) == kDeclProc && KindOf(k, decl) == N_PROC && NodeDeclRecord(k, decl).op == KW_OPERATOR &&
         IsBuiltinNameId(k, lowerName);
}

}  // namespace

namespace {

// A SUB, a namespace or a label handed to a procedure of the program as
// an argument ('RunIt G', its '@' left out): no value to pass, where the
// call reached the lowering with nothing for it. Built-ins that take a
// procedure's name (procptr) are not the program's procedures.
bool ArgumentNamesNoValue(Checker& k, int32_t calleeSym, int32_t count, const std::function<int32_t(int32_t)>& item) {
  if (SymKindOf(k, calleeSym) != kDeclProc) return false;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t a = item(i);
    if (MayNameNonValue(k, a) && CheckSubAsValue(k, a)) return true;
  }
  return false;
}

}  // namespace

void CheckCallNodeArgs(Checker& k, int32_t node) {
  // A callee identifier's name and symbols are the call's facts, which the
  // call-argument rule before this one has read already.
  const CallFacts f = CallFactsOf(k, node);
  if (ArgumentNamesNoValue(k, f.sym != 0 ? f.sym : f.headSym, f.argc, [&](int32_t i) { return ListItem(k, node, i); }))
    return;
  if (f.headKind == N_IDENT) {
    if (f.sym == 0 && IsBuiltinNameId(k, f.lowerName)) return;
    // Such an operator takes one operand: any other count is the built-in's
    // call, which takes its one argument too.
    if ((f.argc != 1 || KindOf(k, ListItem(k, node, 0)) == N_ELIDED) &&
        IsBuiltinNamedOperator(k, f.sym != 0 ? f.sym : f.headSym, f.lowerName)) {
      ReportAt(k, kVXA0801, node, InternedView(*k.interner, f.lowerName));
      return;
    }
    CheckNamedArgsOf(k, node, f.head, f.head, f.sym, f.headSym, 0, f.argc, false, false);
    return;
  }
  CheckNamedCallArgs(k, node, ListHead(k, node), 0, ListCount(k, node), false, false);
}

namespace {

// 'Sleep (1, 2), 1': the values in parentheses, followed by more, stand
// for the first argument, one list of values, which no parameter of a
// built-in takes; and what a procedure returns is called with the rest
// only when it is a procedure's address.
bool ParenthesisedListFirst(Checker& k, const DeclRecord& d) {
  if (KindOf(k, d.a) != N_CALL || ListCount(k, d.a) < 2 || d.count < 1 || KindOf(k, DeclItem(k, d, 0)) != N_ELIDED)
    return false;
  const int32_t head = ListHead(k, d.a);
  if (KindOf(k, head) != N_IDENT) return false;
  int32_t p = SymOf(k, d.a);
  if (p == 0) p = SymOf(k, head);
  if (p == 0) return IsBuiltinNameId(k, LowerIdOf(k, IdentNameId(k, head)));
  if (SymKindOf(k, p) != kDeclProc) return false;
  const int32_t R = StripByref(k, TypeOfNode(k, d.a));
  const int32_t h = TypeKindAt(k, R) == kTkPointer ? Unqual(k, TypeBaseOf(*k.types, R)) : R;
  return TypeKindAt(k, h) != kTkProc;
}

}  // namespace

// 'Sleep() , 2' of an overloaded procedure: the first argument is left
// out, and the build had nothing to pass for it. Told when no overload
// that takes that many arguments has a default for each one left out;
// their types are the overload choice's to judge.
[[gnu::cold]] static void ReportLeftOutOfOverloads(Checker& k, int32_t node, int32_t nameNode, int32_t s,
                                                   const DeclRecord& call) {
  const int32_t c = call.count;
  int32_t fits = 0, missing = 0;
  for (int32_t steps = 0; SymKindOf(k, s) == kDeclProc && steps < 256; s = SymNextOverload(k, s), ++steps) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (!IsPlainProc(k, decl)) return;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    int32_t n = 0, leftOut = 0;
    bool open = false, shortOf = false;
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t p = DeclItem(k, d, i);
      if (KindOf(k, p) != N_PARAM) continue;
      if (NodeDeclRecord(k, p).op == TK_ELLIPSIS || (FlagsOf(k, p) & NF_VARIADIC)) {
        open = true;
        break;
      }
      if (NodeDeclRecord(k, p).b == 0) {
        if (n >= c) shortOf = true;
        else if (leftOut == 0 && KindOf(k, DeclItem(k, call, n)) == N_ELIDED) leftOut = n + 1;
      }
      ++n;
    }
    // An overload for another number of arguments is not the one meant.
    if ((c > n && !open) || shortOf) continue;
    if (leftOut == 0) return;
    ++fits;
    missing = leftOut;
  }
  if (fits == 1) ReportNamedCall(k, kVXA0776, node, nameNode, missing);
  else ReportNamedCall(k, kVXA0632, node, nameNode);
}

void CheckStatementCallArgs(Checker& k, int32_t node) {
  if (NodeStmtClass(*k.nodeInfo, node) != kStmtCall) return;
  const DeclRecord& d = NodeDeclRecord(k, node);
  if ((KindOf(k, d.a) == N_IDENT || KindOf(k, d.a) == N_MEMBER) &&
      ArgumentNamesNoValue(k, SymOf(k, d.a), d.count, [&](int32_t i) { return DeclItem(k, d, i); }))
    return;
  if (ParenthesisedListFirst(k, d)) {
    ReportAt(k, kVXA0698, d.a);
    return;
  }
  // 'Show() , 5': the empty parentheses stand for a first argument left
  // out, and the rest follow it, as in 'Show , 5'. A first parameter that
  // must be given is told at Show( ) already.
  if (KindOf(k, d.a) == N_CALL && ListCount(k, d.a) == 0 && d.count > 0 && KindOf(k, DeclItem(k, d, 0)) == N_ELIDED) {
    int32_t p = SymOf(k, d.a);
    if (p == 0) p = SymOf(k, ListHead(k, d.a));
    // The whole chain of an overloaded name, from its first overload.
    if (const int32_t head = ListHead(k, d.a); KindOf(k, head) == N_IDENT) {
      const int32_t chain = LookupName(*k.symbols, ScopeForNode(k, node), LowerIdOf(k, IdentNameId(k, head)));
      if (SymKindOf(k, chain) == kDeclProc && SymNextOverload(k, chain) != 0) {
        ReportLeftOutOfOverloads(k, node, head, chain, d);
        return;
      }
    }
    const int32_t first = NthValueParam(k, SymDeclNodeOf(k, p), 0);
    if (first == 0 || NodeDeclRecord(k, first).b != 0) CheckNamedCallArgs(k, node, ListHead(k, d.a), 0, d.count, false, true);
    return;
  }
  // 'Show(1) 5': what a procedure's call gives is called with the rest
  // only when it is a procedure's address. A SUB gives nothing, and the
  // rest went to Show in place of the (1) written for it.
  if (KindOf(k, d.a) == N_CALL && d.count > 0 && KindOf(k, DeclItem(k, d, 0)) != N_ELIDED) {
    int32_t p = SymOf(k, d.a);
    if (p == 0) p = SymOf(k, ListHead(k, d.a));
    const auto procOf = [&](int32_t type) {
      const int32_t R = StripByref(k, type);
      return TypeKindAt(k, R) == kTkPointer ? Unqual(k, TypeBaseOf(*k.types, R)) : R;
    };
    // A call through a procedure pointer ('fc(1) 10') gives its result as
    // a procedure's call does.
    const uint8_t pk = SymKindOf(k, p);
    const bool throughPointer = (pk == kDeclVar || pk == kDeclParam || pk == kDeclField) &&
                                TypeKindAt(k, procOf(SymTypeOf(k, p))) == kTkProc;
    if (SymKindOf(k, p) == kDeclProc || throughPointer) {
      const int32_t h = procOf(TypeOfNode(k, d.a));
      if (TypeKindAt(k, h) != kTkProc) {
        ReportAt(k, kVXA0772, d.a);
        return;
      }
      // 'mk() 5': the address it gives is called with the rest, which
      // must suit the procedure it points to as a call written with
      // parentheses must; too many stopped the build at an internal error.
      CheckProcPointerArgs(k, node, d.a, h, d.count, [&](int32_t i) { return DeclItem(k, d, i); });
      return;
    }
  }
  // 'Show "x"' is 'Show("x")' written without the parentheses: its
  // arguments convert by the same rules, or a text would reach a number
  // parameter as its address, and a Short variable a ByRef Long parameter
  // as storage two bytes short.
  CheckNamedCallArgs(k, node, d.a, 0, d.count, false, true);
}

// The report of the rule below, out of line: the strings are then set up
// in no frame of the rule, which runs for every name of a procedure.
[[gnu::noinline, gnu::cold]] static void ReportMissingArgument(Checker& k, int32_t node, int32_t position,
                                                               int32_t nameNode) {
  ReportAt(k, kVXA0776, node, std::to_string(position), CalledName(k, nameNode));
}

// The arguments of a bare call of a procedure, out of line: the rule runs
// for every name, and the names of no procedure then set up no frame for
// the count.
[[gnu::noinline]] static void CheckBareCallOf(Checker& k, int32_t node, int32_t nameNode, int32_t s, int32_t count) {
  if (SymNextOverload(k, s) != 0) {
    if (count > 0) return;
    int32_t o = s;
    for (int32_t steps = 0; o != 0 && steps < 256; ++steps, o = SymNextOverload(k, o))
      if (FirstMissingRequiredArg(k, o, 0) == 0) return;
  }
  const int32_t missing = FirstMissingRequiredArg(k, s, count);
  // A bare call statement has its arguments counted by the statement's own
  // rule as well; one report of the same argument is enough.
  if (missing != 0 && !ReportedAt(k, kVXA0776, node)) ReportMissingArgument(k, node, missing, nameNode);
}

void CheckBareCallArgs(Checker& k, int32_t node, uint16_t kind) {
  int32_t nameNode = node, count = 0;
  if (kind == N_AMBIGUOUS) {
    const DeclRecord& d = NodeDeclRecord(k, node);
    if (!HasNoAssignOp(d) || (KindOf(k, d.a) != N_IDENT && KindOf(k, d.a) != N_MEMBER)) return;
    nameNode = d.a;
    count = d.count;
  } else if (FlagsOf(k, node) & NF_USED) {
    return;
  }
  const int32_t s = SymOf(k, nameNode);
  if (SymKindOf(k, s) != kDeclProc) return;
  if (kind == N_IDENT && IsBuiltinNamedOperator(k, s, LowerIdOf(k, IdentNameId(k, nameNode)))) {
    ReportAt(k, kVXA0872, node, InternedView(*k.interner, LowerIdOf(k, IdentNameId(k, nameNode))));
    return;
  }
  // A generic function named alone as a value ('Print Largest') is a call
  // with nothing to infer its types from, as 'Largest( )' is; the statement
  // form is judged by the inference rule. It used to reach the lowering
  // with no instance to call.
  const int32_t decl = SymDeclNodeOf(k, s);
  if (kind != N_AMBIGUOUS && KindOf(k, decl) == N_PROC && (NodeDeclRecord(k, decl).declFlags & kModGeneric) &&
      !(SymFlagsOf(k, s) & kSymGenericInstance)) {
    const std::string shown = WrittenIdent(k, KindOf(k, nameNode) == N_MEMBER ? NodeBinaryRight(k, nameNode) : nameNode);
    const int32_t at = ValueStartNode(k, node);
    if (!ReportedAt(k, kVXA0809, at)) ReportAt(k, kVXA0809, at, shown, shown);
    return;
  }
  CheckBareCallOf(k, node, nameNode, s, count);
}

}  // namespace vexa
