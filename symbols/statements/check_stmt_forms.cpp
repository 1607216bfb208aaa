// What a statement written as 'target = value', 'name args' or a bare
// expression may be: a value alone is no statement, a literal is never
// assigned to, a property does not open a statement with empty
// parentheses, nothing writes to a constant, and a built-in written without
// parentheses takes its own number of arguments. Also constant subscripts
// outside a static array's declared bounds, when the unit asks for that
// check.
#include <string>
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr uint32_t kOptionConstSubscripts = 8;

bool IsVarParamOrField(uint8_t kind) { return kind == kDeclVar || kind == kDeclParam || kind == kDeclField; }

// The built-in functions that only give a value: written alone on a line
// they do nothing, where the user meant to print or store what they give.
constexpr std::string_view kValueOnlyBuiltins[] = {
    "abs", "asc", "atn", "bin", "cdbl", "chr", "cint", "clng", "cos", "dir", "exp", "fix", "hex", "iif",
    "instr", "instrrev", "int", "lbound", "lcase", "left", "len", "log", "ltrim", "mid", "oct", "peek",
    "point", "rgb", "right", "rtrim", "sgn", "sin", "sizeof", "space", "sqr", "str", "string", "strptr",
    "tan", "trim", "ubound", "ucase", "val", "valint", "vallng", "varptr", "wchr", "wstr",
    // a(1 To 2), a slice of an array, and s[0 To 1], one of a text, are
    // read as these calls.
    "__vxa_aslice", "__vxa_slice",
};

bool IsValueOnlyBuiltin(Checker& k, int32_t callee) {
  for (std::string_view name : kValueOnlyBuiltins)
    if (IdentIs(k, callee, name)) return true;
  return false;
}

bool IsFixedTextBuiltin(int b) { return b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr; }

// Assignments through an element, a dereference or an indexing call whose
// target is a constant; strptr and sadd of a string and mid of a constant
// name storage that cannot be written either.
void CheckConstTargetForm(Checker& k, int32_t target) {
  const uint16_t kind = KindOf(k, target);
  bool candidate = kind == N_INDEX || kind == N_DEREF;
  if (kind == N_CALL) {
    const int32_t callee = ListHead(k, target);
    const int32_t cs = SymOf(k, callee);
    if (KindOf(k, callee) != N_IDENT) return;
    if (cs == 0 && ListCount(k, target) >= 1) {
      const int32_t first = ListItem(k, target, 0);
      if (IdentIs(k, callee, "strptr") || IdentIs(k, callee, "sadd")) {
        const int b = BuiltinOf(k, StripByref(k, TypeOfNode(k, first)));
        if (b == kTyString || b == kTyUstring) {
          const std::string text = ExprText(k, target, 0);
          ReportAt(k, kVXA0617, target, text.empty() ? "this target" : text);
        }
        return;
      }
      if (IdentIs(k, callee, "mid")) {
        if (KindOf(k, first) == N_STRING_LIT || KindOf(k, first) == N_STRCAT) ReportAt(k, kVXA0652, first);
        else if (IsConstTarget(k, first)) ReportAt(k, kVXA0617, first, IdentText(k, first));
        return;
      }
    }
    const uint8_t ck = SymKindOf(k, cs);
    const bool conversion = cs == 0 && (IdentIs(k, callee, "cast") || IdentIs(k, callee, "cptr"));
    candidate = ck == kDeclVar || ck == kDeclParam || conversion;
  }
  if (!candidate || !IsConstTarget(k, target)) return;
  const std::string text = ExprText(k, target, 0);
  ReportAt(k, kVXA0617, target, text.empty() ? "this target" : text);
}

// A built-in procedure written without parentheses takes its own number of
// arguments.
void CheckBareBuiltinArgs(Checker& k, int32_t callee, int32_t count) {
  if (KindOf(k, callee) != N_IDENT || SymOf(k, callee) != 0) return;
  const std::string name = NameText(k, LowerIdOf(k, IdentNameId(k, callee)));
  int32_t min = 0, max = 0;
  const bool ranged = BuiltinProcArgCounts(name, min, max);
  if (ranged ? (count < min || count > max) : (count == 0 && NeedsArguments(name)))
    ReportAt(k, kVXA0801, callee, name);
}

}  // namespace

// A value that can be called: a procedure's address, or a procedure
// pointer reached through '*'.
bool IsProcedureValue(Checker& k, int32_t node) {
  int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, node)));
  if (TypeKindAt(k, t) == kTkPointer) t = Unqual(k, TypeBaseOf(*k.types, t));
  return t == 0 || TypeKindAt(k, t) == kTkProc;
}

// A span's or a slice's element read alone ('sp(2)'): a view is no
// procedure to call, as a callable object is, and the value goes nowhere.
static bool IsViewValue(Checker& k, int32_t callee) {
  return IsSpanOrSliceType(*k.types, StripByref(k, TypeOfNode(k, callee)));
}

bool IsArrayValue(Checker& k, int32_t symbol, int32_t node) {
  if (SymFlagsOf(k, symbol) & kSymRedim) return true;
  const int32_t decl = SymDeclNodeOf(k, symbol);
  if (decl != 0 && (FlagsOf(k, decl) & NF_ARRAY)) return true;
  const int32_t t = StripByref(k, SymTypeOf(k, symbol));
  if (TypeKindAt(k, t) == kTkArray) {
    if (TypeIsDynArray(*k.types, t)) return true;
    const int32_t e = Unqual(k, TypeBaseOf(*k.types, t));
    if (TypeKindAt(k, e) != kTkBuiltin || !IsFixedTextBuiltin(BuiltinOf(k, e))) return true;
  }
  const int32_t u = StripByref(k, TypeOfNode(k, node));
  if (u == 0) return false;
  if (TypeIsDynArray(*k.types, u)) return true;
  if (TypeKindAt(k, u) != kTkArray) return false;
  const int32_t e = Unqual(k, TypeBaseOf(*k.types, u));
  if (TypeKindAt(k, e) != kTkBuiltin) return true;
  return !IsFixedTextBuiltin(BuiltinOf(k, e));
}

void CheckStatementForm(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t e = d.a;
  if (e == 0) return;
  const uint8_t cls = NodeStmtClass(*k.nodeInfo, node);
  const bool bare = d.b == 0 && d.count == 0;
  const uint16_t kind = KindOf(k, e);
  const int32_t s = SymOf(k, e);
  const uint8_t sk = SymKindOf(k, s);
  if (cls == kStmtAssign) CheckConstTargetForm(k, e);
  // A value standing alone, or with something written after it that makes
  // no assignment of it.
  if (cls == kStmtUnclassified || cls == kStmtCall) {
    // A label named as a statement ('other' with its GOTO left out) is
    // no procedure to call; it reached the build untold.
    if (kind == N_IDENT && sk == kDeclLabel) {
      CheckPlaceAsValue(k, e);
      return;
    }
    if (bare) {
      // A list of values alone, (6, "x"), is a value as well; it stopped
      // the build at an internal compiler error. So did two texts a closing
      // quote left out joins, "a" "b".
      if (kind == N_INT_LIT || kind == N_FLOAT_LIT || kind == N_INDEX || kind == N_DEREF || kind == N_PAREN ||
          kind == N_STRCAT ||
          (kind == N_TUPLE && !(FlagsOf(k, e) & NF_TYPE_FORM))) {
        ReportAt(k, kVXA0874, node);
      } else if (kind == N_STRING_LIT) {
        ReportAt(k, kVXA0652, e);
      } else if ((kind == N_IDENT || kind == N_MEMBER) &&
                 (IsVarParamOrField(sk) || sk == kDeclConst || sk == kDeclEnumConst)) {
        ReportAt(k, kVXA0874, node);
      } else if (kind == N_CALL) {
        const int32_t callee = ListHead(k, e);
        const int32_t cs = SymOf(k, callee);
        if ((KindOf(k, callee) == N_IDENT || KindOf(k, callee) == N_MEMBER) && IsVarParamOrField(SymKindOf(k, cs)) &&
            (IsArrayValue(k, cs, callee) || IsViewValue(k, callee)))
          ReportAt(k, kVXA0874, node);
        // A built-in function's value on its own line ('Left( s, 1 )',
        // 'Mid( s, 1, 1 )' without the text it puts in).
        else if (KindOf(k, callee) == N_IDENT && cs == 0 && IsValueOnlyBuiltin(k, callee))
          ReportAt(k, kVXA0874, node);
      }
    } else if (d.op == 0) {
      if (kind == N_INT_LIT || kind == N_FLOAT_LIT) ReportAt(k, kVXA0874, node);
      // "a" "b": a closing quote left out joins two texts, alone.
      else if (kind == N_STRCAT) ReportAt(k, kVXA0874, node);
      // s[0] 65, *p 5, (i) 5: a character, a pointee or a value in
      // parentheses takes no arguments unless it is a procedure's address;
      // the '=' left out, they stopped the build at an internal compiler error.
      else if ((kind == N_INDEX || kind == N_DEREF || kind == N_PAREN) && !IsProcedureValue(k, e))
        ReportAt(k, kVXA0874, node);
      // a(2) "x", (5, 5) 9: an array's element or a list of values, as
      // alone; the element is called only when it holds a procedure's address.
      else if (kind == N_TUPLE && !(FlagsOf(k, e) & NF_TYPE_FORM))
        ReportAt(k, kVXA0874, node);
      else if (kind == N_CALL && (KindOf(k, ListHead(k, e)) == N_IDENT || KindOf(k, ListHead(k, e)) == N_MEMBER) &&
               IsVarParamOrField(SymKindOf(k, SymOf(k, ListHead(k, e)))) &&
               IsArrayValue(k, SymOf(k, ListHead(k, e)), ListHead(k, e)) && !IsProcedureValue(k, e))
        ReportAt(k, kVXA0874, node);
      else if (kind == N_IDENT && s == 0 && IsValueOnlyBuiltin(k, e)) ReportAt(k, kVXA0874, node);
      else if (kind == N_STRING_LIT) ReportAt(k, kVXA0652, e);
      else if ((kind == N_IDENT || kind == N_MEMBER) && IsVarParamOrField(sk)) ReportAt(k, kVXA0874, node);
      else if ((kind == N_IDENT || kind == N_MEMBER) && (sk == kDeclConst || sk == kDeclEnumConst))
        ReportNamingSymbol(k, kVXA0617, e, s);
    }
  }
  if ((cls == kStmtUnclassified || cls == kStmtCall) && d.b == 0) CheckBareBuiltinArgs(k, e, d.count);
  // 'it.Name, it.Count': a property given values as a SUB is, its first left
  // out, is called by no overload, as 'it.Name "x"' is not; untold, it
  // stopped the build at an internal compiler error.
  if (cls == kStmtCall && d.b == 0 && d.count > 0 && KindOf(k, DeclItem(k, d, 0)) == N_ELIDED &&
      (kind == N_IDENT || kind == N_MEMBER)) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (sk == kDeclProc && KindOf(k, decl) == N_PROC && NodeDeclRecord(k, decl).op == KW_PROPERTY &&
        !ReportedAt(k, kVXA0632, e))
      ReportAt(k, kVXA0632, e, SymName(k, s));
  }
  // A property opened with empty parentheses.
  if (cls != kStmtError && d.count == 0 && kind == N_CALL && ListCount(k, e) == 0) {
    const int32_t callee = ListHead(k, e);
    if (KindOf(k, callee) == N_IDENT || KindOf(k, callee) == N_MEMBER) {
      const int32_t p = s != 0 ? s : SymOf(k, callee);
      const int32_t decl = SymDeclNodeOf(k, p);
      if (SymKindOf(k, p) == kDeclProc && KindOf(k, decl) == N_PROC && NodeDeclRecord(k, decl).op == KW_PROPERTY)
        ReportNamingSymbol(k, kVXA0875, node, p);
    }
  }
}

void CheckConstSubscripts(Checker& k, int32_t call) {
  if (!(k.optionWord & kOptionConstSubscripts) || k.sourceTable == nullptr) return;
  const int32_t callee = ListHead(k, call);
  const int32_t t = StripByref(k, TypeOfNode(k, callee));
  if (TypeKindAt(k, t) != kTkArray || TypeIsDynArray(*k.types, t)) return;
  int32_t dims = 0;
  for (bool ok = true;; ++dims) {
    ArrayDimBound(*k.types, t, dims, false, ok);
    if (!ok) break;
  }
  if (dims < 1 || ListCount(k, call) != dims) return;
  for (int32_t i = 0; i < dims; ++i) {
    bool okLo = false, okHi = false;
    const int64_t lo = ArrayDimBound(*k.types, t, i, false, okLo);
    const int64_t hi = ArrayDimBound(*k.types, t, i, true, okHi);
    if (!okLo || !okHi) break;
    const int32_t arg = ListItem(k, call, i);
    int32_t scope = 0;
    const int32_t as = SymOf(k, arg);
    if (KindOf(k, arg) == N_IDENT && SymKindOf(k, as) == kDeclConst) scope = SymScopeOf(k, as);
    if (scope == 0) scope = NodeScope(*k.nodeInfo, arg);
    if (scope == 0) scope = NodeScope(*k.nodeInfo, call);
    if (scope == 0) scope = NodeScope(*k.nodeInfo, callee);
    if (scope == 0) scope = 1;
    const ConstValue v = EvalIntConst(ConstInputs(k), arg, scope, 0);
    if (!v.ok) continue;
    const int64_t x = static_cast<int64_t>(ConstToInt128(v).lo);
    if (x < lo || x > hi) {
      ReportAt(k, kVXA0960, call, std::to_string(x), std::to_string(lo), std::to_string(hi));
      return;
    }
  }
}

}  // namespace vexa

namespace vexa {

namespace {

constexpr int32_t kMentionDepth = 32;
constexpr int32_t kBaseSteps = 65;
constexpr int32_t kScopeSteps = 256;

// 1 the written type mentions the name, 0 it does not, -1 cannot tell.
int32_t TypeRefMentions(Checker& k, int32_t t, int32_t name, int32_t depth) {
  if (t == 0) return 0;
  if (depth > kMentionDepth || KindOf(k, t) != N_TYPEREF || (FlagsOf(k, t) & NF_ARRAY)) return -1;
  const DeclRecord& d = NodeDeclRecord(k, t);
  if (LowerIdOf(k, static_cast<int32_t>(d.name)) == name) return 1;
  if (const int32_t r = TypeRefMentions(k, d.a, name, depth + 1)) return r;
  for (int32_t i = 0; i < d.count; ++i)
    if (const int32_t r = TypeRefMentions(k, DeclItem(k, NodeDeclRecord(k, t), i), name, depth + 1)) return r;
  return 0;
}

int32_t GenericProcOfCallee(Checker& k, int32_t call, int32_t callee) {
  int32_t name = callee;
  if (KindOf(k, callee) == N_MEMBER) name = NodeBinaryRight(k, callee);
  if (KindOf(k, name) != N_IDENT) return 0;
  int32_t s = SymOf(k, name);
  if (s == 0) s = SymOf(k, callee);
  if (s == 0 && call != 0) s = SymOf(k, call);
  const int32_t decl = SymDeclNodeOf(k, s);
  if (SymKindOf(k, s) != kDeclProc || KindOf(k, decl) != N_PROC) return 0;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  return (d.declFlags & kModGeneric) && d.c != 0 ? decl : 0;
}

std::string CalleeName(Checker& k, int32_t callee) {
  if (KindOf(k, callee) == N_MEMBER) return IdentText(k, NodeBinaryRight(k, callee));
  return IdentText(k, callee);
}

// An argument written inside a generic TYPE or procedure may carry a type
// parameter that instantiation fills in.
bool ArgumentFromGenericBody(Checker& k, int32_t arg) {
  int32_t n = arg;
  bool reached = false;
  for (int32_t steps = 0; steps < kBaseSteps; ++steps) {
    const uint16_t kind = KindOf(k, n);
    if (kind == N_IDENT) {
      reached = true;
      break;
    }
    if (kind == N_UNARY || kind == N_DEREF || kind == N_ADDROF) n = NodeUnaryOperand(k, n);
    else if (kind == N_BINARY || kind == N_MEMBER) n = NodeBinaryLeft(k, n);
    else if (kind == N_CALL || kind == N_INDEX) n = ListHead(k, n);
    else return false;
  }
  if (!reached) return false;
  int32_t scope = SymScopeOf(k, SymOf(k, n));
  for (int32_t steps = 0; scope != 0 && steps < kScopeSteps; ++steps, scope = ScopeParentAt(k, scope)) {
    const int32_t owner = ScopeOwnerAt(k, scope);
    const int32_t decl = SymDeclNodeOf(k, owner);
    if (decl == 0) continue;
    if (KindOf(k, decl) == N_TYPE && SymKindOf(k, owner) == kDeclType && NodeDeclRecord(k, decl).b != 0) return true;
    if (KindOf(k, decl) == N_PROC && SymKindOf(k, owner) == kDeclProc &&
        (NodeDeclRecord(k, decl).declFlags & kModGeneric))
      return true;
  }
  return false;
}

bool InstantiationTooDeepAt(Checker& k, int32_t offset) {
  for (const Diagnostic& d : k.sink->pending)
    if (d.row == kVXA0829 && d.range.start == offset) return true;
  return false;
}

}  // namespace

namespace {

// The report of a generic call whose type arguments cannot be inferred, out
// of line: the callee's name is then spelled in no frame of the rule, which
// runs for every call and statement.
[[gnu::noinline, gnu::cold]] void ReportUninferredTypeArgs(Checker& k, int32_t node, int32_t callee) {
  // A select's receive case is a call of the tasks module that the user
  // never wrote: what to point at is the target that does not take the
  // channel's values, as a Receive of the channel would.
  if (KindOf(k, node) == N_CALL && KindOf(k, callee) == N_MEMBER && ListCount(k, node) == 4 &&
      CalleeName(k, callee) == "selectaddrecv" && IdentText(k, NodeBinaryLeft(k, callee)) == "__vxa_mod_std_tasks") {
    ReportAt(k, kVXA0698, ListItem(k, node, 3));
    return;
  }
  // The name as the call writes it, not as it is interned.
  const std::string shown = WrittenIdent(k, KindOf(k, callee) == N_MEMBER ? NodeBinaryRight(k, callee) : callee);
  ReportAt(k, kVXA0809, node, shown, shown);
}

}  // namespace

void CheckTypeArgInference(Checker& k, int32_t node) {
  // Only a generic procedure is judged: a unit without one has nothing here.
  if (!(ProcFlagsUnion(k) & kModGeneric)) return;
  const int32_t callee = KindOf(k, node) == N_CALL ? ListHead(k, node) : NodeDeclRecord(k, node).a;
  if (KindOf(k, node) == N_AMBIGUOUS) {
    const DeclRecord& d = NodeDeclRecord(k, node);
    if (d.op != 0 || (KindOf(k, callee) != N_IDENT && KindOf(k, callee) != N_MEMBER)) return;
    if (GenericProcOfCallee(k, 0, callee) == 0) return;
    ReportUninferredTypeArgs(k, node, callee);
    return;
  }
  int32_t first = 0, count = 0;
  if (CallTypeArgs(*k.tree, node, first, count)) return;
  const int32_t proc = GenericProcOfCallee(k, node, callee);
  if (proc == 0) return;
  const DeclRecord& pd = NodeDeclRecord(k, proc);
  bool unmentioned = false, undecided = false;
  if (KindOf(k, pd.c) == N_BLOCK) {
    for (int32_t i = 0; i < ListCount(k, pd.c) && !unmentioned && !undecided; ++i) {
      const int32_t tp = ListItem(k, pd.c, i);
      if (KindOf(k, tp) != N_IDENT) {
        undecided = true;
        break;
      }
      const int32_t name = LowerIdOf(k, IdentNameId(k, tp));
      bool mentioned = false;
      for (int32_t j = 0; j < pd.count; ++j) {
        const int32_t p = DeclItem(k, NodeDeclRecord(k, proc), j);
        if (KindOf(k, p) != N_PARAM) continue;
        const int32_t m = TypeRefMentions(k, NodeDeclRecord(k, p).a, name, 0);
        if (m < 0) {
          undecided = true;
          break;
        }
        if (m > 0) {
          mentioned = true;
          break;
        }
      }
      if (!undecided && !mentioned) unmentioned = true;
    }
  }
  if (!unmentioned) {
    const int32_t s = SymOf(k, node);
    const int32_t decl = SymDeclNodeOf(k, s);
    if (SymKindOf(k, s) != kDeclProc || (SymFlagsOf(k, s) & kSymGenericInstance) || KindOf(k, decl) != N_PROC ||
        !(NodeDeclRecord(k, decl).declFlags & kModGeneric))
      return;
    // A call without arguments gives nothing to infer from: it is reported
    // like one whose arguments carry no types.
    const int32_t args = ListCount(k, node);
    for (int32_t i = 0; i < args; ++i) {
      const int32_t arg = ListItem(k, node, i);
      if (KindOf(k, arg) == N_ELIDED || ArgumentFromGenericBody(k, arg)) return;
      const int32_t t = TypeOfNode(k, arg);
      if (t == 0 || TypeKindAt(k, StripByref(k, t)) == kTkForward) return;
    }
  }
  if (InstantiationTooDeepAt(k, OffsetOf(k, node))) return;
  ReportUninferredTypeArgs(k, node, callee);
}

}  // namespace vexa
