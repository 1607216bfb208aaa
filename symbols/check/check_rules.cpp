// Node rules the walk applies itself: type names used as member values,
// '.' against '->', constructor and destructor calls by name, iif arms,
// swap operands, subscripts, whole-array arguments, parameter defaults,
// '&=', procedure pointers, pointer and floating-point mixes, delete.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/check/check.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

// A user type whose base chain reaches the builtin zstring or wstring.
bool ExtendsCharString(Checker& k, int32_t type) {
  int32_t t = Unqual(k, type);
  for (int32_t steps = 0; TypeKindAt(k, t) == kTkUdt && steps <= kCheckBaseSteps; ++steps) {
    t = BaseTypeOf(k, t);
    const int b = BuiltinOf(k, t);
    if (b == kTyZstring || b == kTyWstring) return true;
  }
  return false;
}

bool IsStringSlice(Checker& k, int32_t type) { return type != 0 && StrSliceUnitType(*k.types, type) != 0; }

bool IifStringCompatible(Checker& k, int32_t call, int32_t x, int32_t y) {
  if ((ExtendsCharString(k, x) && IsAnyStringType(k, y)) || (ExtendsCharString(k, y) && IsAnyStringType(k, x)))
    return true;
  if ((IsStringSlice(k, x) && IsAnyStringType(k, y)) || (IsStringSlice(k, y) && IsAnyStringType(k, x))) return true;
  if (KindOf(k, ListItem(k, call, 1)) == N_STRING_LIT && ExtendsCharString(k, y)) return true;
  if (KindOf(k, ListItem(k, call, 2)) == N_STRING_LIT && ExtendsCharString(k, x)) return true;
  return false;
}

// The array type of a variable, field or (through one byref) parameter.
int32_t ArrayTypeOfSymbol(Checker& k, int32_t s) {
  const uint8_t kind = SymKindOf(k, s);
  if (kind != kDeclVar && kind != kDeclField && kind != kDeclParam) return 0;
  int32_t t = Unqual(k, SymTypeOf(k, s));
  if (kind == kDeclParam && TypeKindAt(k, t) == kTkByref) t = Unqual(k, TypeBaseOf(*k.types, t));
  return TypeKindAt(k, t) == kTkArray ? t : 0;
}

bool IsWholeArrayArg(Checker& k, int32_t arg) {
  const uint16_t kind = KindOf(k, arg);
  if ((kind != N_CALL && kind != N_INDEX) || ListCount(k, arg) != 0) return false;
  const int32_t s = SymOf(k, ListHead(k, arg));
  return SymKindOf(k, s) == kDeclVar || ArrayTypeOfSymbol(k, s) != 0;
}

// A parameter default may not name a variable of automatic storage.
bool CheckDefaultStorage(Checker& k, int32_t node, int32_t depth) {
  if (node == 0) return false;
  if (depth > kCheckNesting) {
    ReportCheckNesting(k, node);
    return true;
  }
  switch (KindOf(k, node)) {
    case N_IDENT: {
      const int32_t s = SymOf(k, node);
      if (SymKindOf(k, s) == kDeclVar && !(SymFlagsOf(k, s) & (kSymShared | kSymStatic | kSymExtern | kSymCommon))) {
        ReportAt(k, kVXA0640, node, SymName(k, s));
        return true;
      }
      return false;
    }
    case N_UNARY:
    case N_DEREF:
    case N_ADDROF: return CheckDefaultStorage(k, NodeUnaryOperand(k, node), depth + 1);
    case N_BINARY:
      if (CheckDefaultStorage(k, NodeBinaryLeft(k, node), depth + 1)) return true;
      return CheckDefaultStorage(k, NodeBinaryRight(k, node), depth + 1);
    case N_CALL:
    case N_INDEX:
    case N_PAREN:
    case N_TUPLE:
    case N_INITIALIZER:
      if (CheckDefaultStorage(k, ListHead(k, node), depth + 1)) return true;
      for (int32_t i = 0; i < ListCount(k, node); ++i)
        if (CheckDefaultStorage(k, ListItem(k, node, i), depth + 1)) return true;
      return false;
    default: return false;
  }
}

void CheckSpanArgElement(Checker& k, int32_t param, int32_t arg, int32_t span) {
  const DeclRecord& pd = NodeDeclRecord(k, param);
  const int32_t p = TypeOfNode(k, pd.a);
  if (p == 0) return;
  const int32_t element = StripByref(k, SpanElementOf(*k.types, span));
  const int32_t want = StripByref(k, TypeBaseOf(*k.types, Unqual(k, p)) ? TypeBaseOf(*k.types, Unqual(k, p)) : p);
  if (pd.declFlags >= 2 || element == 0) return;
  if (BuiltinOf(k, want) == kTyAny) return;
  if (Unqual(k, element) != Unqual(k, want)) {
    ReportAt(k, kVXA0687, arg);
    return;
  }
  const int32_t qualified = SpanElementQualified(*k.types, span);
  if (TypeIsConst(*k.types, qualified) && !TypeIsConst(*k.types, TypeBaseOf(*k.types, Unqual(k, p))))
    ReportAt(k, kVXA1052, arg, TypeSpelling(*k.types, StripByref(k, TypeOfNode(k, arg))));
}

}  // namespace

void CheckTypeAsMemberValue(Checker& k, int32_t node) {
  const int32_t object = NodeBinaryLeft(k, node);
  const int32_t member = NodeBinaryRight(k, node);
  if (object == 0 || member == 0) return;
  const uint8_t ok = SymKindOf(k, SymOf(k, object));
  if (ok == kDeclType || ok == kDeclEnum || ok == kDeclTypedef || ok == kDeclNamespace) return;
  int32_t t = Unqual(k, TypeOfNode(k, object));
  if (TypeKindAt(k, t) == kTkPointer) t = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, t) != kTkUdt) return;
  const int32_t as = SymOf(k, node), ms = SymOf(k, member);
  if (MemberNamesType(k, as, ms)) ReportAt(k, kVXA0713, member, SymName(k, ms != 0 ? ms : as));
}

void CheckMemberOperator(Checker& k, int32_t node) {
  uint16_t op = 0;
  const int32_t object = NodeBinaryLeft(k, node, &op);
  if (object == 0) return;
  const int32_t t = Unqual(k, TypeOfNode(k, object));
  if (t == 0) return;
  const bool arrow = op == TK_ARROW || (FlagsOf(k, node) & NF_ARROW);
  if (!arrow) {
    if (TypeKindAt(k, t) == kTkPointer && !IsThisIdent(k, object)) ReportAt(k, kVXA0630, node);
    return;
  }
  if (TypeKindAt(k, t) == kTkBuiltin) {
    ReportAt(k, kVXA0631, node);
  } else if (TypeKindAt(k, t) == kTkPointer) {
    const int32_t pointee = Unqual(k, TypeBaseOf(*k.types, t));
    if (pointee != 0 && TypeKindAt(k, pointee) != kTkUdt) ReportAt(k, kVXA0631, node);
  }
}

uint8_t CtorDtorWord(Checker& k, int32_t member) {
  // One name read serves both words: every member access asks.
  const std::string_view name = InternedView(*k.interner, LowerIdOf(k, IdentNameId(k, member)));
  return name == "constructor" ? kCtorName : name == "destructor" ? kDtorName : kCtorDtorNone;
}

void CheckCtorDtorMemberCall(Checker& k, int32_t node) {
  const int32_t object = NodeBinaryLeft(k, node);
  const int32_t member = NodeBinaryRight(k, node);
  const uint8_t word = CtorDtorWord(k, member);
  if (word == kCtorDtorNone) return;
  const bool ctor = word == kCtorName;
  int32_t t = Unqual(k, TypeOfNode(k, object));
  for (int32_t steps = 0; TypeKindAt(k, t) == kTkPointer && steps < 16; ++steps) t = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, t) != kTkUdt) return;
  if (FindTypeMember(k, t, ctor ? "__ctor" : "__dtor") != 0) return;
  const std::string written = IdentText(k, member);
  // A field spelled like the name is what the member names.
  const int32_t members = SymMemberScope(k, UdtTypeSymbol(k, t));
  const int32_t field = members != 0 ? LookupInScope(*k.symbols, members, LowerIdOfText(k, written)) : 0;
  if (SymKindOf(k, field) == kDeclField) return;
  ReportAt(k, kVXA0666, member, written);
}

void CheckIifArms(Checker& k, int32_t node) {
  const int32_t head = ListHead(k, node);
  if (ListCount(k, node) != 3 || KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || !IdentIs(k, head, "iif")) return;
  const int32_t x = Unqual(k, TypeOfNode(k, ListItem(k, node, 1)));
  const int32_t y = Unqual(k, TypeOfNode(k, ListItem(k, node, 2)));
  if (x == 0 || y == 0 || x == y) return;
  if (IifStringCompatible(k, node, x, y)) return;
  const bool udt = TypeKindAt(k, x) == kTkUdt || TypeKindAt(k, y) == kTkUdt;
  const bool pointers = TypeKindAt(k, x) == kTkPointer && TypeKindAt(k, y) == kTkPointer;
  const bool oneString = IsAnyStringType(k, x) != IsAnyStringType(k, y);
  if (udt || pointers || oneString) ReportAt(k, kVXA0655, node);
}

void CheckSwapOperands(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (!IsSwapStatement(d)) return;
  for (int32_t x : {d.a, d.b}) {
    const uint16_t kind = KindOf(k, x);
    // An enum's member named through its enum (Colr.Red) as well.
    const uint8_t sk = kind == N_IDENT || kind == N_MEMBER ? SymKindOf(k, SymOf(k, x)) : 0;
    if (kind == N_INT_LIT || kind == N_FLOAT_LIT || kind == N_STRING_LIT || kind == N_STRCAT || sk == kDeclConst ||
        sk == kDeclEnumConst) {
      ReportAt(k, kVXA0642, x);
      return;
    }
    // An operator's result has no place to swap into; it used to stop the
    // build at an internal compiler error.
    if (RefuseValueTarget(k, x, "swap")) return;
  }
}

void CheckArraySubscripts(Checker& k, int32_t node) {
  const int32_t s = SymOf(k, ListHead(k, node));
  if (!IsArrayHolderKind(SymKindOf(k, s)) || TypeKindAt(k, Unqual(k, StripByref(k, SymTypeOf(k, s)))) != kTkArray) return;
  // a(i)( x, y ) on an array of procedure pointers passes x and y to the
  // element: only a name's own parentheses hold subscripts.
  const uint16_t headKind = KindOf(k, ListHead(k, node));
  const bool subscripts = headKind == N_IDENT || headKind == N_MEMBER;
  for (int32_t i = 0; i < ListCount(k, node); ++i) {
    const int32_t arg = ListItem(k, node, i);
    const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, arg)));
    if (TypeKindAt(k, Unqual(k, TypeOfNode(k, arg))) == kTkArray) {
      ReportAt(k, kVXA0637, ValueStartNode(k, arg));
    } else if (!subscripts) {
      continue;
    } else if (IsAnyStringType(k, t)) {
      // a( s ): a text converts to no position.
      ReportAt(k, kVXA0702, arg);
    } else if (TypeKindAt(k, t) == kTkUdt && !TypeHasCastOfKind(k, t, false)) {
      // a( p ) of a record that has no conversion to a number.
      ReportAt(k, kVXA0738, arg);
    }
  }
}

namespace {

// The variable a closure captured, for the copy of it that the closure's
// body names: the body opens with `Var nums = env.__CAP_nums` (its
// dereference for a by-reference capture), so the copy has no REDIM of
// its own. 0 for any other symbol.
int32_t CapturedVariableOf(Checker& k, int32_t s) {
  const int32_t item = SymDeclNodeOf(k, s);
  if (KindOf(k, item) != N_VAR_ITEM) return 0;
  int32_t access = NodeDeclRecord(k, item).b;
  if (KindOf(k, access) == N_DEREF) access = NodeUnaryOperand(k, access);
  if (KindOf(k, access) != N_MEMBER) return 0;
  const int32_t field = SymOf(k, access);
  if (SymKindOf(k, field) != kDeclField) return 0;
  const int32_t members = SymScopeOf(k, field);
  for (int32_t c : NodesOfKind(k, N_CLOSURE)) {
    if (SymMemberScope(k, UdtTypeSymbol(k, TypeOfNode(k, c))) != members) continue;
    const DeclRecord d = NodeDeclRecord(k, c);
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t capture = DeclItem(k, d, i);
      if (KindOf(k, capture) == N_IDENT && LowerIdOf(k, IdentNameId(k, capture)) == SymNameOf(k, s))
        return SymOf(k, capture);
    }
    return 0;
  }
  return 0;
}

}  // namespace

void CheckSubscriptCount(Checker& k, int32_t node) {
  const int32_t args = ListCount(k, node);
  if (args < 1) return;
  // Only a name is indexed here: a call of an element, as in a(i)(x, y)
  // on an array of procedure pointers, passes arguments to the element.
  const uint16_t headKind = KindOf(k, ListHead(k, node));
  if (headKind != N_IDENT && headKind != N_MEMBER) return;
  const int32_t s = SymOf(k, ListHead(k, node));
  const uint8_t sk = SymKindOf(k, s);
  if (sk != kDeclVar && sk != kDeclParam && sk != kDeclField) return;
  const int32_t t = Unqual(k, StripByref(k, SymTypeOf(k, s)));
  if (TypeKindAt(k, t) != kTkArray) return;
  // A fixed-length string is indexed by character; an array of strings
  // is indexed by its dimensions as any array (a wrong count used to get
  // through to the lowering and stop the build there).
  if (FixedStringBase(*k.types, t) != 0) return;
  const int32_t word = TypeEntryAt(*k.types, t).extra;
  int32_t n = word < 0 ? -word - 1 : word;
  // A closure's copy of an array is REDIMmed as the variable it captured
  // (and that one, captured in turn, as its own); a wrong count inside the
  // closure used to build and read element 0.
  for (int32_t v = s, depth = 0; n == 0 && v != 0 && SymKindOf(k, v) != kDeclParam && depth < 64; ++depth) {
    auto it = k.index.redimBySymbol.find(v);
    if (it != k.index.redimBySymbol.end()) {
      if (k.index.redimItems[static_cast<size_t>(it->second)] < node)
        n = k.index.redimDims[static_cast<size_t>(it->second)];
      break;
    }
    v = CapturedVariableOf(k, v);
  }
  if (n >= 1 && args != n) {
    ReportAt(k, kVXA0658, node, SymName(k, s));
    return;
  }
  // a(, j): each dimension needs its subscript, also of an array whose
  // dimensions are known only when it runs (a parameter m( )); a left-out
  // one chose no element and stopped the build at an internal compiler
  // error.
  for (int32_t i = 0; i < args; ++i) {
    const int32_t arg = ListItem(k, node, i);
    if (KindOf(k, arg) == N_ELIDED) {
      ReportAt(k, kVXA0876, arg, "subscript");
      return;
    }
  }
}

namespace {

// The rule for the arguments at [start, start + count) of the pool, which a
// call `node` with the callee `head` passes.
void CheckArrayArgsOf(Checker& k, int32_t node, int32_t head, int32_t start, int32_t count, int32_t ownerType) {
  const int32_t headSym = SymOf(k, head);
  int32_t proc = SymOf(k, node);
  if (proc == 0) proc = headSym;
  if (SymKindOf(k, proc) != kDeclProc) return;
  const int32_t decl = SymDeclNodeOf(k, proc);
  if (KindOf(k, decl) != N_PROC) return;
  // Only a whole array passed asks whether the callee has overloads.
  auto overloaded = [&] { return SymNextOverload(k, proc) != 0 || SymNextOverload(k, headSym) != 0; };
  const DeclRecord& d = NodeDeclRecord(k, decl);
  const int32_t args = count > 0 ? count : 0;
  int32_t j = 0;
  for (int32_t i = 0; i < d.count && j < args; ++i) {
    const int32_t param = DeclItem(k, d, i);
    if (KindOf(k, param) != N_PARAM) continue;
    const int32_t arg = PoolItem(k, start, count, j++);
    const uint16_t pf = FlagsOf(k, param);
    int32_t at = Unqual(k, TypeOfNode(k, arg));
    // A TYPE passed by value is copied into the parameter, unless the
    // argument is a temporary the callee can take over.
    if ((pf & NF_BYVAL) && TypeKindAt(k, at) == kTkUdt && !IsTemporaryValue(k, arg, false))
      CheckCopyCtorAccess(k, at, ownerType, OffsetOf(k, arg), 0);
    if (!(pf & NF_ARRAY)) continue;
    // (a) passes the array a names, and is held to the parameter as a is.
    const int32_t value = UnwrapParens(k, arg);
    if (value != arg) at = Unqual(k, TypeOfNode(k, value));
    if (pf & NF_SINGLE_LINE) {
      if (j != args) return;
      // A fixed-length text is one value of the list, not an array of them.
      if (!IsWholeArrayArg(k, value) && (TypeKindAt(k, at) != kTkArray || FixedStringBase(*k.types, at) != 0)) return;
    }
    // An array named without parentheses is passed whole, as `a()` is, and
    // its elements are held to the parameter's the same way; a fixed-length
    // text is no such array.
    const uint16_t argKind = KindOf(k, value);
    const bool named = (argKind == N_IDENT || argKind == N_MEMBER) && TypeKindAt(k, at) == kTkArray;
    if (named && FixedStringBase(*k.types, at) != 0) {
      ReportAt(k, kVXA0641, arg);
    } else if (named || IsWholeArrayArg(k, value)) {
      const int32_t a = named ? at : ArrayTypeOfSymbol(k, SymOf(k, ListHead(k, value)));
      const int32_t p = Unqual(k, TypeOfNode(k, NodeDeclRecord(k, param).a));
      if (a == 0 || p == 0) continue;
      const int32_t e = Unqual(k, TypeBaseOf(*k.types, a));
      const bool eu = TypeKindAt(k, e) == kTkUdt, pu = TypeKindAt(k, p) == kTkUdt;
      if (eu && pu) {
        if (e != p) ReportAt(k, kVXA0687, arg);
      } else if (e == p || BuiltinOf(k, p) == kTyAny) {
      } else if (TypeKindAt(k, e) == kTkBuiltin && TypeKindAt(k, p) == kTkBuiltin) {
        ReportAt(k, kVXA0687, arg);
      } else if (((eu && TypeKindAt(k, p) == kTkBuiltin) || (pu && TypeKindAt(k, e) == kTkBuiltin)) && !overloaded()) {
        ReportAt(k, kVXA0687, arg);
      }
    } else if (TypeKindAt(k, at) == kTkArray) {
    } else if (at != 0 && IsSpanType(*k.types, at)) {
      CheckSpanArgElement(k, param, arg, at);
    } else if (at != 0) {
      ReportAt(k, kVXA0641, arg);
    }
  }
}

}  // namespace

void CheckArrayArgs(Checker& k, int32_t node, int32_t ownerType) {
  // The call's list is read once for its head, its count and its items.
  const ListHeader call = NodeListRecord(k, node);
  CheckArrayArgsOf(k, node, call.head, call.start, call.count, ownerType);
}

void CheckStatementArrayArgs(Checker& k, int32_t node, int32_t ownerType) {
  // 'Tally n' is 'Tally(n)' written without the parentheses: a value that
  // is no array reaches a whole-array parameter no more than it does there.
  if (NodeStmtClass(*k.nodeInfo, node) != kStmtCall) return;
  const DeclRecord& d = NodeDeclRecord(k, node);
  CheckArrayArgsOf(k, node, d.a, d.start, d.count, ownerType);
}

namespace {

// A name of the module that its interface does not carry: a module-level
// declaration written PRIVATE. (A type's private members travel with the
// type, which is copied whole.)
bool IsKeptFromImporters(const Checker& k, int32_t symbol) {
  const uint32_t f = SymFlagsOf(k, symbol);
  return (f & kSymModuleOwn) && (f & kSymModulePrivate);
}

// Whether a parameter is one of those of the procedure's recorded
// declaration: a procedure declared apart from its body (a method inside
// its type, a DECLARE) has its parameters written twice, and the
// declaration is the one the interface carries.
bool IsParamOfRecordedDecl(const Checker& k, int32_t proc, int32_t param) {
  const int32_t decl = SymDeclNodeOf(k, proc);
  if (KindOf(k, decl) != N_PROC) return true;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  for (int32_t i = 0; i < d.count; ++i)
    if (DeclItem(k, d, i) == param) return true;
  return false;
}

// The procedure that owns a parameter, when the module's interface writes
// its declaration for importers (and with it the defaults, which are read
// again where the call stands); its name as diagnostics show it, else "".
// Only the parameters of that declaration count.
std::string ExportedProcOfParam(const Checker& k, int32_t param) {
  if (k.symbols->moduleFileCount <= 0) return "";
  const int32_t scope = IsNode(k, param) ? NodeScope(*k.nodeInfo, param) : 0;
  const int32_t proc = scope ? ScopeOwnerAt(k, scope) : 0;
  if (proc == 0 || SymKindOf(k, proc) != kDeclProc || (SymFlagsOf(k, proc) & kSymGenericInstance)) return "";
  if (!IsParamOfRecordedDecl(k, proc, param)) return "";
  if ((SymFlagsOf(k, proc) & kSymModuleOwn) && !(SymFlagsOf(k, proc) & kSymModulePrivate)) return SymName(k, proc);
  const int32_t outer = SymScopeOf(k, proc);
  if (ScopeKindAt(k, outer) != kScopeType || (SymFlagsOf(k, proc) & (kSymPrivateMember | kSymProtectedMember)))
    return "";
  const int32_t type = ScopeOwnerAt(k, outer);
  if (!(SymFlagsOf(k, type) & kSymModuleOwn) || (SymFlagsOf(k, type) & kSymModulePrivate)) return "";
  return SymName(k, type) + "." + SymName(k, proc);
}

bool CheckDefaultReach(Checker& k, int32_t node, const std::string& proc, int32_t depth) {
  if (node == 0 || depth > kCheckNesting) return false;
  switch (KindOf(k, node)) {
    case N_IDENT:
    case N_MEMBER:
      if (IsKeptFromImporters(k, SymOf(k, node))) {
        ReportAt(k, kVXA0868, node, SymName(k, SymOf(k, node)), proc);
        return true;
      }
      return false;
    case N_UNARY:
    case N_DEREF:
    case N_ADDROF: return CheckDefaultReach(k, NodeUnaryOperand(k, node), proc, depth + 1);
    case N_BINARY:
      if (CheckDefaultReach(k, NodeBinaryLeft(k, node), proc, depth + 1)) return true;
      return CheckDefaultReach(k, NodeBinaryRight(k, node), proc, depth + 1);
    case N_CALL:
    case N_INDEX:
    case N_PAREN:
    case N_TUPLE:
    case N_INITIALIZER:
      if (CheckDefaultReach(k, ListHead(k, node), proc, depth + 1)) return true;
      for (int32_t i = 0; i < ListCount(k, node); ++i)
        if (CheckDefaultReach(k, ListItem(k, node, i), proc, depth + 1)) return true;
      return false;
    default: return false;
  }
}

}  // namespace

void CheckParamDefault(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (!HasParamDefault(d)) return;
  const int32_t def = d.b;
  if (CheckDefaultStorage(k, def, 0)) return;
  // An importer's call evaluates the default from the interface's text, in
  // the module's namespace, where the module's private names are absent.
  const std::string proc = ExportedProcOfParam(k, node);
  if (!proc.empty() && CheckDefaultReach(k, def, proc, 0)) return;
  if (KindOf(k, def) == N_IDENT && SymOf(k, def) == 0 && TypeOfNode(k, def) == 0 && !IdentIs(k, def, "any"))
    ReportAt(k, kVXA0675, def, IdentText(k, def));
}

void CheckConcatAssign(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.op != TK_AMPEQ || d.a == 0) return;
  int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, d.a)));
  for (int32_t steps = 0; TypeKindAt(k, t) == kTkArray && steps < 16; ++steps) t = Unqual(k, TypeBaseOf(*k.types, t));
  // A pointer, an enum and a procedure pointer hold no text either; only a
  // user type's own operator may make '&=' mean something else.
  const uint8_t kind = TypeKindAt(k, t);
  if ((kind == kTkBuiltin && !IsStringBuiltin(BuiltinOf(k, t))) || kind == kTkPointer || kind == kTkEnum ||
      kind == kTkProc)
    ReportAt(k, kVXA0635, node);
}

void CheckProcPtrArithmetic(Checker& k, int32_t node) {
  uint16_t op = 0;
  const int32_t left = NodeBinaryLeft(k, node, &op);
  if (op != TK_PLUS && op != TK_MINUS && op != TK_STAR && op != TK_SLASH && op != TK_BACKSLASH) return;
  if (IsProcPointerType(k, TypeOfNode(k, left)) || IsProcPointerType(k, TypeOfNode(k, NodeBinaryRight(k, node))))
    ReportAt(k, kVXA0634, node);
}

void CheckProcPtrDeref(Checker& k, int32_t node) {
  if (IsProcPointerType(k, TypeOfNode(k, NodeUnaryOperand(k, node)))) ReportAt(k, kVXA0634, node);
}

void CheckDelete(Checker& k, int32_t node, int32_t ownerType) {
  const int32_t operand = NodeDeclRecord(k, node).a;
  // An array of pointers written whole with its parentheses has no type
  // of its own, yet is no pointer either: 'Delete ps( )'.
  if (NamesWholeArray(k, operand, true)) {
    ReportAt(k, kVXA0629, ListHead(k, UnwrapParens(k, operand)));
    return;
  }
  const int32_t t = Unqual(k, TypeOfNode(k, operand));
  if (t == 0) return;
  if (CheckInterfaceDelete(k, operand, t)) return;
  if (TypeKindAt(k, t) != kTkPointer) {
    ReportAt(k, kVXA0629, operand);
    return;
  }
  const int32_t pointee = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, pointee) == kTkUdt) CheckSpecialMemberAccess(k, pointee, "__dtor", ownerType, OffsetOf(k, node), 0);
}

}  // namespace vexa
