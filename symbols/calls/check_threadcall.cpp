// THREADCALL starts a SUB on a new thread with copies of its arguments. The
// target must be one a thread can run: a plain SUB (no function, no method),
// not PASCAL, and by-value parameters whose records the runtime can copy
// field by field. A call that passes these rules but still cannot be
// described to the runtime (a variadic SUB, STDCALL off Windows, a
// by-value parameter of a kind the runtime has no copy for, or more
// arguments than parameters) would start nothing and give a handle of 0:
// that gets the warning.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kThreadArgDepth = 9;

bool ThreadArgProblem(Checker& k, int32_t type, std::string& reason, int32_t depth) {
  const int32_t t = Unqual(k, type);
  if (depth >= kThreadArgDepth || TypeKindAt(k, t) != kTkUdt) return false;
  const int32_t sym = UdtTypeSymbol(k, t);
  if (sym == 0) return false;
  if (SymFlagsOf(k, sym) & kSymUnion) {
    reason = "a union cannot be passed to a thread";
    return true;
  }
  if (SymMemberScope(k, sym) == 0) return false;
  bool found = false;
  ForEachField(k, t, [&](int32_t field) {
    const Symbol* fs = SymbolAt(*k.symbols, field);
    if (fs && fs->attrs.unionMask != 0) {
      reason = "a union field cannot be passed to a thread";
      return found = true;
    }
    if (SymFlagsOf(k, field) & kSymBitField) {
      reason = "a bitfield cannot be passed to a thread";
      return found = true;
    }
    const int32_t ft = Unqual(k, SymTypeOf(k, field));
    if (ft == 0) return false;
    if (TypeKindAt(k, ft) == kTkBuiltin && BuiltinOf(k, ft) == kTyString) {
      reason = "a string field cannot be passed byval to a thread";
      return found = true;
    }
    if (TypeKindAt(k, ft) == kTkArray) {
      const int32_t e = Unqual(k, TypeBaseOf(*k.types, ft));
      const int b = TypeKindAt(k, e) == kTkBuiltin ? BuiltinOf(k, e) : -1;
      if (!(b == kTyZstring || b == kTyWstring || b == kTyUstring || b == kTyFixstr || b == kTyFixustr)) {
        reason = "an array field cannot be passed to a thread";
        return found = true;
      }
      return false;
    }
    if (TypeKindAt(k, ft) == kTkUdt) return found = ThreadArgProblem(k, ft, reason, depth + 1);
    return false;
  });
  return found;
}

// Whether the runtime has a copy for a by-value parameter of this type.
bool RuntimeCopiesByValue(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  switch (TypeKindAt(k, t)) {
    case kTkPointer:
    case kTkProc:
    case kTkEnum:
    case kTkUdt: return true;
    case kTkBuiltin: break;
    default: return false;
  }
  switch (BuiltinOf(k, t)) {
    case kTyByte: case kTyUbyte: case kTyShort: case kTyUshort: case kTyLong: case kTyUlong: case kTyInteger:
    case kTyUinteger: case kTyLongint: case kTyUlongint: case kTySingle: case kTyDouble: case kTyString: return true;
    default: return false;
  }
}

bool IsSubDeclaration(const Checker& k, int32_t symbol, int32_t& proc) {
  proc = SymDeclNodeOf(k, symbol);
  return SymKindOf(k, symbol) == kDeclProc && KindOf(k, proc) == N_PROC;
}

}  // namespace

void CheckThreadCall(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.op != KW_THREADCALL || d.count < 1) return;
  const int32_t x = DeclItem(k, d, 0);
  if (x == 0) return;
  int32_t proc = 0;
  if (KindOf(k, x) != N_CALL) {
    const int32_t s = SymOf(k, x);
    // 'flag threadcall(false)': what follows is a value, no SUB to start,
    // and nothing the build could start a thread with.
    const uint16_t xk = KindOf(k, x);
    if ((xk != N_IDENT && xk != N_MEMBER) || (s != 0 && SymKindOf(k, s) != kDeclProc)) {
      ReportAt(k, kVXA0749, x, xk == N_IDENT ? NameText(k, IdentNameId(k, x)) : std::string("this value"));
      return;
    }
    if (IsSubDeclaration(k, s, proc) && NodeDeclRecord(k, proc).op != KW_FUNCTION && ParamCount(k, proc) > 0)
      ReportNamingSymbol(k, kVXA0797, x, s);
    return;
  }
  const int32_t callee = ListHead(k, x);
  if (callee == 0) return;
  int32_t s = SymOf(k, x);
  if (KindOf(k, callee) == N_MEMBER) {
    // A SUB named through its namespace or module (geo.draw) is an ordinary
    // one; a method called through an object is not a SUB a thread runs.
    const int32_t base = NodeBinaryLeft(k, callee);
    if (base == 0 || SymKindOf(k, SymOf(k, base)) != kDeclNamespace) {
      ReportAt(k, kVXA0749, x, "this member call");
      return;
    }
    if (s == 0) s = SymOf(k, callee);
    if (s == 0) s = SymOf(k, NodeBinaryRight(k, callee));
  }
  if (s == 0) s = SymOf(k, callee);
  if (!IsSubDeclaration(k, s, proc)) return;
  const std::string name = SymName(k, s);
  const DeclRecord& pd = NodeDeclRecord(k, proc);
  if (pd.op == KW_FUNCTION) {
    ReportAt(k, kVXA0749, x, name);
    return;
  }
  const std::string convention = CallingConventionName(CallingConventionOfFlags(pd.declFlags));
  if (convention == "pascal") {
    ReportAt(k, kVXA0750, x, name, "the PASCAL calling convention is not supported");
    return;
  }
  bool describable = !(convention == "stdcall" && k.types->layout.os != 0);
  const int32_t paramCount = pd.count;
  int32_t firstArg = 0, argCount = 0;
  CallArgRange(k, x, firstArg, argCount);
  for (int32_t i = 0; i < paramCount; ++i) {
    const int32_t param = DeclItem(k, NodeDeclRecord(k, proc), i);
    if (KindOf(k, param) != N_PARAM) continue;
    const DeclRecord& prm = NodeDeclRecord(k, param);
    if (prm.op == TK_ELLIPSIS) describable = false;
    // A ustring the thread reaches by reference is one the caller keeps:
    // a value would be a temporary gone before the thread reads it.
    if ((FlagsOf(k, param) & NF_BYREF) && !(FlagsOf(k, param) & NF_ARRAY) && prm.a != 0 && i < argCount) {
      const int32_t type = Unqual(k, StripByref(k, TypeOfNode(k, prm.a)));
      const int32_t arg = ListItem(k, x, firstArg + i);
      if (TypeKindAt(k, type) == kTkBuiltin && BuiltinOf(k, type) == kTyUstring && KindOf(k, arg) != N_ELIDED &&
          !IsStorageNode(k, arg)) {
        ReportAt(k, kVXA0750, x, name, "a byref ustring parameter needs a variable, not a value");
        return;
      }
    }
    if ((FlagsOf(k, param) & (NF_BYREF | NF_ARRAY)) || prm.a == 0) continue;
    const int32_t type = TypeOfNode(k, prm.a);
    std::string reason;
    if (ThreadArgProblem(k, type, reason, 0)) {
      ReportAt(k, kVXA0750, x, name, reason);
      return;
    }
    if (!RuntimeCopiesByValue(k, type)) describable = false;
  }
  if (argCount > paramCount) describable = false;
  if (!describable) ReportAt(k, kVXA0797, x, name);
}

}  // namespace vexa
