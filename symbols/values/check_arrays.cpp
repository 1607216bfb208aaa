// Array results and whole arrays: what a function returning a var-len
// array may return, where an array-returning call may be used, and whole
// arrays assigned or swapped.
#include <string>
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

bool IsVarLenArray(Checker& k, int32_t t) {
  t = Unqual(k, t);
  return TypeKindAt(k, t) == kTkArray && TypeIsDynArray(*k.types, t);
}

int32_t ElementOf(Checker& k, int32_t t) { return Unqual(k, TypeBaseOf(*k.types, Unqual(k, t))); }

int32_t CalleeOf(Checker& k, int32_t call) {
  const int32_t s = SymOf(k, call);
  return s ? s : SymOf(k, ListHead(k, call));
}

bool WholeArrayOf(Checker& k, int32_t n, int32_t& out) {
  out = 0;
  if (n == 0) return false;
  if (KindOf(k, n) == N_CALL) {
    if (ListCount(k, n) != 0) return false;
    n = ListHead(k, n);
    if (n == 0) return false;
  }
  const int32_t t = StripByref(k, TypeOfNode(k, n));
  if (IsVarLenArray(k, t) || (TypeKindAt(k, t) == kTkArray && FixedStringBase(*k.types, t) == 0)) {
    out = t;
    return true;
  }
  return false;
}

}  // namespace

// A whole array named as a value (a variable, parameter or field, never a
// call of a procedure that returns one): 'x = a' with x no array.
bool IsWholeArrayValue(Checker& k, int32_t v) {
  v = UnwrapParens(k, v);
  int32_t name = v;
  if (KindOf(k, v) == N_CALL) {
    if (ListCount(k, v) != 0) return false;
    name = ListHead(k, v);
  }
  const uint16_t kind = KindOf(k, name);
  if (kind != N_IDENT && kind != N_MEMBER) return false;
  int32_t s = SymOf(k, name);
  if (s == 0 && kind == N_MEMBER) s = SymOf(k, NodeBinaryRight(k, name));
  const uint8_t sk = SymKindOf(k, s);
  if (sk != kDeclVar && sk != kDeclParam && sk != kDeclField) return false;
  int32_t A = 0;
  return WholeArrayOf(k, v, A);
}

namespace {

void CheckReturnedArrayName(Checker& k, int32_t x, int32_t R, int32_t v) {
  const int32_t s = SymOf(k, v);
  if (s == 0) {
    ReportAt(k, kVXA0838, x);
    return;
  }
  const int32_t d = StripByref(k, SymTypeOf(k, s));
  if (!IsVarLenArray(k, d) || ElementOf(k, d) != ElementOf(k, R)) {
    ReportAt(k, kVXA0838, x);
    return;
  }
  if (SymKindOf(k, s) == kDeclVar && !(SymFlagsOf(k, s) & (kSymShared | kSymStatic | kSymExtern))) return;
  ReportAt(k, kVXA0840, x, IdentText(k, v));
}

void CheckArrayReturnValue(Checker& k, int32_t x, int32_t R, int32_t v) {
  v = UnwrapParens(k, v);
  if (v == 0) return;
  switch (KindOf(k, v)) {
    case N_IDENT: CheckReturnedArrayName(k, x, R, v); return;
    case N_CALL: {
      const int32_t callee = CalleeOf(k, v);
      if (SymKindOf(k, callee) == kDeclProc) {
        const int32_t r = Unqual(k, SymTypeOf(k, callee));
        if (!(IsVarLenArray(k, r) && ElementOf(k, r) == ElementOf(k, R))) ReportAt(k, kVXA0838, x);
        return;
      }
      if (ListCount(k, v) == 0 && KindOf(k, ListHead(k, v)) == N_IDENT) CheckReturnedArrayName(k, x, R, ListHead(k, v));
      else ReportAt(k, kVXA0838, x);
      return;
    }
    case N_INITIALIZER:
      for (int32_t i = 0; i < ListCount(k, v); ++i) {
        const int32_t item = ListItem(k, v, i);
        if (KindOf(k, item) == N_INITIALIZER) {
          ReportAt(k, kVXA0839, item);
          return;
        }
      }
      return;
    default: ReportAt(k, kVXA0838, x); return;
  }
}

}  // namespace

bool IsArrayReturningCall(Checker& k, int32_t n) {
  n = UnwrapParens(k, n);
  if (KindOf(k, n) != N_CALL || !IsVarLenArray(k, TypeOfNode(k, n))) return false;
  return SymKindOf(k, CalleeOf(k, n)) == kDeclProc;
}

void CheckReturnArray(Checker& k, int32_t n, int32_t R) {
  const int32_t v = NodeDeclRecord(k, n).a;
  if (IsVarLenArray(k, R)) {
    if (v != 0) CheckArrayReturnValue(k, n, R, v);
  } else if (IsArrayReturningCall(k, v)) {
    ReportAt(k, kVXA0842, n);
  } else if (v != 0 && IsWholeArrayValue(k, v)) {
    // RETURN a where no array is returned.
    ReportAt(k, kVXA0649, v);
  }
}

void CheckArrayAssignment(Checker& k, int32_t n, int32_t R) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  const int32_t t = d.a, v = d.b;
  if (t == 0 || v == 0) return;
  int32_t X = 0;
  const bool result = KindOf(k, t) == N_FUNCRESULT;
  if (result) {
    if (d.op != TK_EQ) return;
    X = R;
  } else {
    int32_t A = 0;
    if (NodeStmtClass(*k.nodeInfo, n) == kStmtAssign && WholeArrayOf(k, t, A)) {
      if (!(d.op == TK_EQ && IsVarLenArray(k, A) && IsArrayReturningCall(k, v))) ReportAt(k, kVXA0930, t);
      return;
    }
    if (d.op != TK_EQ) return;
    X = TypeOfNode(k, t);
  }
  X = Unqual(k, X);
  if (IsVarLenArray(k, X)) {
    if (result) CheckArrayReturnValue(k, n, R, v);
    return;
  }
  if (X != 0 && IsArrayReturningCall(k, v)) ReportAt(k, kVXA0842, n);
}

void CheckWholeArrayValue(Checker& k, int32_t n, int32_t R) {
  const uint8_t cls = NodeStmtClass(*k.nodeInfo, n);
  if (cls != kStmtAssign && cls != kStmtFunctionResult) return;
  const DeclRecord& d = NodeDeclRecord(k, n);
  int32_t A = 0;
  if (d.a == 0 || d.b == 0 || WholeArrayOf(k, d.a, A)) return;
  // F = a sets the result of a function, which takes an array only when
  // it returns one.
  if ((KindOf(k, d.a) == N_FUNCRESULT || cls == kStmtFunctionResult) &&
      (d.op != TK_EQ || R == 0 || IsVarLenArray(k, Unqual(k, StripByref(k, R)))))
    return;
  if (IsWholeArrayValue(k, d.b)) ReportAt(k, kVXA0649, d.b);
}

namespace {

// Whether the procedure's parameters end in a C-style "...".
bool TakesCVarArgs(Checker& k, int32_t decl) {
  const DeclRecord& d = NodeDeclRecord(k, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) == N_PARAM && NodeDeclRecord(k, p).op == TK_ELLIPSIS) return true;
  }
  return false;
}

// The arguments of a call of procedure `proc` (`count` of them, `arg(i)`
// the i-th): a whole array passed for a parameter that is no array has no
// value the parameter could take, nor has one passed among the values of a
// C-style "...", which the build used to stop over at an internal compiler
// error.
template <typename Arg>
void CheckArrayArgumentsOf(Checker& k, int32_t proc, int32_t count, Arg arg) {
  const int32_t decl = SymDeclNodeOf(k, proc);
  if (SymKindOf(k, proc) != kDeclProc || KindOf(k, decl) != N_PROC) return;
  bool cVarArgs = false;  // asked once the arguments pass the parameters
  for (int32_t i = 0; i < count && i < 256; ++i) {
    const int32_t p = cVarArgs ? 0 : NthValueParam(k, decl, i);
    if (p == 0 && !cVarArgs && !(cVarArgs = TakesCVarArgs(k, decl))) return;
    if (p != 0 && ((FlagsOf(k, p) & NF_ARRAY) ||
                   TypeKindAt(k, StripByref(k, TypeOfNode(k, NodeDeclRecord(k, p).a))) == kTkArray))
      continue;
    const int32_t a = arg(i);
    if (a != 0 && KindOf(k, a) != N_ELIDED && IsWholeArrayValue(k, a)) {
      ReportAt(k, kVXA0649, a);
      return;
    }
  }
}

}  // namespace

namespace {

// The built-in functions of numbers and texts, none of which takes an
// array.
constexpr std::string_view kScalarBuiltins[] = {
    "abs",     "acos",    "asc",     "asin",   "atan2",  "atn",    "bin",      "cbool",   "cbyte", "cdbl",
    "chr",     "cint",    "clng",    "clngint", "cos",   "cshort", "csng",     "cubyte",  "cuint", "culng",
    "culngint", "cushort", "exp",    "fix",    "frac",   "hex",    "instr",    "instrrev", "int",  "lcase",
    "left",    "log",     "ltrim",   "mid",    "oct",    "right",  "rtrim",    "sgn",     "sin",   "space",
    "spc",     "sqr",     "str",     "string", "tab",    "tan",    "trim",     "ucase",   "val",   "valint",
    "vallng",  "valuint", "valulng", "wbin",   "wchr",   "whex",   "woct",     "wspace",  "wstr",  "wstring",
};

bool IsScalarBuiltinCall(Checker& k, int32_t call) {
  const int32_t head = ListHead(k, call);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || SymOf(k, call) != 0) return false;
  for (std::string_view name : kScalarBuiltins)
    if (IdentIs(k, head, name)) return true;
  return false;
}

}  // namespace

void CheckArrayArguments(Checker& k, int32_t n) {
  if (KindOf(k, n) == N_CALL) {
    if (IsScalarBuiltinCall(k, n)) {
      for (int32_t i = 0; i < ListCount(k, n) && i < 64; ++i) {
        const int32_t a = ListItem(k, n, i);
        if (a != 0 && IsWholeArrayValue(k, a)) {
          ReportAt(k, kVXA0649, a);
          return;
        }
      }
      return;
    }
    CheckArrayArgumentsOf(k, CalleeOf(k, n), ListCount(k, n), [&](int32_t i) { return ListItem(k, n, i); });
    return;
  }
  if (NodeStmtClass(*k.nodeInfo, n) != kStmtCall) return;
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (KindOf(k, d.a) == N_CALL) return;  // P( a ): the call node itself is checked
  const int32_t s = SymOf(k, n) ? SymOf(k, n) : SymOf(k, d.a);
  CheckArrayArgumentsOf(k, s, d.count, [&](int32_t i) { return DeclItem(k, d, i); });
}

void CheckTextArrayOperands(Checker& k, int32_t n) {
  // Arrays of numbers are the operator checks'; an array of texts named
  // as an operand ('s & "x"') has no text to join or compare either.
  for (int32_t x : {NodeBinaryLeft(k, n), NodeBinaryRight(k, n)}) {
    if (x != 0 && IsWholeArrayValue(k, x) && IsAnyStringType(k, StripByref(k, TypeOfNode(k, x)))) {
      ReportAt(k, kVXA0649, x);
      return;
    }
  }
}

void CheckVarLineArrayInit(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (IsVarLineInit(d) && !IsArrayReturningCall(k, d.b))
    ReportWithName(k, kVXA0612, n, static_cast<int32_t>(d.name));
}

void CheckVarArrayInit(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  // 'var b = a' and 'dim x as long = a' copy no whole array; a var-len
  // array takes no initialiser at all, which is reported where it is
  // declared.
  // A qualified REDIM keeps its target there, and a closure binds each
  // capture by reference to the closure's field, which may be an array.
  const int32_t s = SymOf(k, n);
  const bool capture = KindOf(k, d.b) == N_MEMBER && KindOf(k, NodeBinaryLeft(k, d.b)) == N_IDENT &&
                       IdentText(k, NodeBinaryLeft(k, d.b)).rfind("__vxa_", 0) == 0;
  const bool initialised = d.declFlags != KW_REDIM && !capture;
  if (initialised && d.b != 0 && IsWholeArrayValue(k, d.b) && !IsVarLenArray(k, TypeOfNode(k, n)) &&
      !IsVarLenArray(k, SymTypeOf(k, s))) {
    ReportAt(k, kVXA0649, d.b);
    return;
  }
  if (d.declFlags == KW_VAR && d.b != 0) return;
  if (d.a == 0 || d.b == 0 || !IsArrayReturningCall(k, d.b)) return;
  if ((FlagsOf(k, n) & NF_ARRAY) || TypeOfNode(k, d.a) == 0) return;
  ReportAt(k, kVXA0842, d.b);
}

void CheckSwapArrays(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (!IsSwapStatement(d)) return;
  int32_t a = 0;
  if (WholeArrayOf(k, d.a, a)) ReportAt(k, kVXA0930, d.a);
  else if (WholeArrayOf(k, d.b, a)) ReportAt(k, kVXA0930, d.b);
}

void CheckArrayFunctionName(Checker& k, int32_t n) {
  if (FlagsOf(k, n) & NF_USED) return;
  const int32_t s = SymOf(k, n);
  if (SymKindOf(k, s) != kDeclProc || !IsVarLenArray(k, SymTypeOf(k, s))) return;
  // The callee of a call is called with parentheses, whichever node keeps
  // the procedure's symbol. The marks are made only for a name that may
  // need them.
  BuildCallMarks(k);
  if (CallMarkOf(k, n) & 2) return;
  ReportNamingSymbol(k, kVXA0841, n, s);
}

void CheckArrayCallArguments(Checker& k, int32_t n) {
  const int32_t argc = ListCount(k, n);
  if (argc < 1) return;
  const int32_t callee = CalleeOf(k, n);
  if (SymKindOf(k, callee) != kDeclProc) return;
  for (int32_t i = 0; i < argc; ++i) {
    const int32_t a = ListItem(k, n, i);
    if (!IsArrayReturningCall(k, a)) continue;
    bool accepted = false;
    int32_t o = callee;
    for (int32_t steps = 0; o != 0 && steps < 255 && !accepted; ++steps, o = SymNextOverload(k, o)) {
      const int32_t decl = SymDeclNodeOf(k, o);
      if (KindOf(k, decl) != N_PROC) continue;
      const DeclRecord& pd = NodeDeclRecord(k, decl);
      int32_t seen = 0;
      for (int32_t j = 0; j < pd.count; ++j) {
        const int32_t p = DeclItem(k, pd, j);
        if (KindOf(k, p) != N_PARAM) continue;
        if (seen++ == i) {
          accepted = (FlagsOf(k, p) & NF_ARRAY) != 0;
          break;
        }
      }
    }
    if (!accepted) ReportAt(k, kVXA0842, a);
  }
}

}  // namespace vexa
