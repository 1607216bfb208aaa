// Assignment targets: literals, constants and constant variables cannot be
// assigned, a union cannot be unpacked by let( ), the by-value result of a
// function call cannot be assigned to, and a single '=' inside the argument
// of a procedure with a byref overload is read as a comparison.
#include <string>
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr uint16_t kComparisonInArgument = 0x4;

bool ReturnsByref(Checker& k, int32_t proc) {
  const int32_t decl = SymDeclNodeOf(k, proc);
  return KindOf(k, decl) == N_PROC && (FlagsOf(k, decl) & NF_BYREF);
}

// A union type, or a type with fields inside a union.
bool HoldsUnion(Checker& k, int32_t type) {
  const int32_t u = Unqual(k, type);
  if (TypeKindAt(k, u) != kTkUdt) return false;
  const int32_t s = UdtTypeSymbol(k, u);
  const int32_t members = SymMemberScope(k, s);
  for (int32_t f : FieldsOfScope(k, members))
    if (SymFlagsOf(k, f) & kSymFieldInUnion) return true;
  return (SymFlagsOf(k, s) & kSymUnion) != 0;
}

}  // namespace

bool IsLiteralKind(uint16_t kind) {
  return kind == N_INT_LIT || kind == N_FLOAT_LIT || kind == N_STRING_LIT || kind == N_STRCAT;
}

int32_t ByvalFunctionOfCall(Checker& k, int32_t call) {
  if (KindOf(k, call) != N_CALL) return 0;
  int32_t p = SymOf(k, call);
  if (p == 0) p = SymOf(k, ListHead(k, call));
  const int32_t decl = SymDeclNodeOf(k, p);
  if (SymKindOf(k, p) != kDeclProc || KindOf(k, decl) != N_PROC || (FlagsOf(k, decl) & NF_BYREF)) return 0;
  return NodeDeclRecord(k, decl).op == KW_FUNCTION ? p : 0;
}

int32_t BuiltinValueCallHead(Checker& k, int32_t call) {
  if (KindOf(k, call) != N_CALL || SymOf(k, call) != 0 || TypeOfNode(k, call) == 0) return 0;
  const int32_t head = ListHead(k, call);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || IdentIs(k, head, "peek")) return 0;
  if (IsBuiltinNameId(k, LowerIdOf(k, IdentNameId(k, head)))) return head;
  // The built-ins of a type's derived facts give values as the others do.
  for (const char* name : {"hashvalue", "enumname", "enumcount", "enumvalue"})
    if (IdentIs(k, head, name)) return head;
  return 0;
}

namespace {

// The name of the procedure pointer a call goes through, when what it
// points to returns its result by value; 0 otherwise.
int32_t ByvalPointerCallHead(Checker& k, int32_t call) {
  if (KindOf(k, call) != N_CALL) return 0;
  int32_t head = ListHead(k, call);
  if (KindOf(k, head) == N_MEMBER) head = NodeBinaryRight(k, head);
  if (KindOf(k, head) != N_IDENT) return 0;
  const uint8_t sk = SymKindOf(k, SymOf(k, head));
  if (sk != kDeclVar && sk != kDeclParam && sk != kDeclField) return 0;
  int32_t F = StripByref(k, TypeOfNode(k, head));
  if (TypeKindAt(k, F) == kTkPointer) F = Unqual(k, TypeBaseOf(*k.types, F));
  if (TypeKindAt(k, F) != kTkProc) return 0;
  const int32_t result = TypeBaseOf(*k.types, F);
  return result != 0 && TypeKindAt(k, Unqual(k, result)) != kTkByref ? head : 0;
}

}  // namespace

void CheckAddressOfCallValue(Checker& k, int32_t node) {
  const int32_t operand = NodeUnaryOperand(k, node);
  const int32_t x = UnwrapParens(k, operand);
  // '@' of a generic function without its type arguments names no
  // instance whose address there could be.
  if (KindOf(k, x) == N_IDENT || KindOf(k, x) == N_MEMBER) {
    const int32_t s = SymOf(k, x);
    const int32_t decl = SymKindOf(k, s) == kDeclProc ? SymDeclNodeOf(k, s) : 0;
    if (KindOf(k, decl) == N_PROC && (NodeDeclRecord(k, decl).declFlags & kModGeneric) &&
        !(SymFlagsOf(k, s) & kSymGenericInstance)) {
      const std::string shown = WrittenIdent(k, KindOf(k, x) == N_MEMBER ? NodeBinaryRight(k, x) : x);
      // A lambda in a generic's method is made generic with it, and its
      // address is taken by the compiler for the instance it is made in.
      if (shown.rfind("__vxa_", 0) == 0) return;
      const int32_t at = ValueStartNode(k, x);
      if (!ReportedAt(k, kVXA0809, at)) ReportAt(k, kVXA0809, at, shown, shown);
    }
    return;
  }
  if (KindOf(k, x) != N_CALL) return;
  const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, x)));
  // The wide text a built-in gives (WStr, WChr, WString) is held nowhere
  // either, constant or not: the pool keeps narrow characters only, and
  // '@' of it read as wide text was garbage, where it did not stop the
  // build at an internal compiler error.
  if (FixedStringBase(*k.types, t) != 0 && BuiltinValueCallHead(k, x) != 0) {
    ReportAt(k, kVXA1282, KindOf(k, operand) == N_CALL ? ListHead(k, operand) : operand, "@");
    return;
  }
  if (IsConstStringExpr(k, x)) return;
  // A TYPE's or an array's result lives in a temporary of the statement,
  // whose address the statement may use; a number, a pointer or a text a
  // call hands back by value does not.
  const uint8_t tk = TypeKindAt(k, t);
  if (tk != kTkPointer && tk != kTkEnum && tk != kTkBuiltin) return;
  // A procedure named with empty parentheses stands for its code address.
  const bool value = ByvalFunctionOfCall(k, x) != 0 ? ListCount(k, x) > 0
                                                     : BuiltinValueCallHead(k, x) != 0 || ByvalPointerCallHead(k, x) != 0;
  // The call is told at its name, where it starts.
  if (value) ReportAt(k, kVXA1282, KindOf(k, operand) == N_CALL ? ListHead(k, operand) : operand, "@");
}

bool RefuseValueTarget(Checker& k, int32_t x, std::string_view statement) {
  const int32_t inner = UnwrapParens(k, x);
  if (IsValueOnlyNode(k, inner)) {
    ReportAt(k, kVXA1282, x, statement);
    return true;
  }
  // A function returning by value hands back a copy: what is stored into
  // it would be lost.
  if (const int32_t p = ByvalFunctionOfCall(k, inner)) {
    ReportNamingSymbol(k, kVXA0932, ListHead(k, inner), p);
    return true;
  }
  if (const int32_t head = BuiltinValueCallHead(k, inner)) {
    ReportAt(k, kVXA0932, head, WrittenIdent(k, head));
    return true;
  }
  // So does a function called through a procedure pointer.
  if (const int32_t head = ByvalPointerCallHead(k, inner)) {
    ReportAt(k, kVXA0932, head, WrittenIdent(k, head));
    return true;
  }
  // A procedure named without parentheses: a function's result is written
  // only inside it, and a SUB has none (a property is stored through its
  // setter).
  if (KindOf(k, inner) == N_IDENT) {
    const int32_t p = SymOf(k, inner);
    const int32_t decl = SymDeclNodeOf(k, p);
    if (SymKindOf(k, p) != kDeclProc || KindOf(k, decl) != N_PROC) return false;
    const uint16_t keyword = NodeDeclRecord(k, decl).op;
    if (keyword == KW_SUB) {
      ReportAt(k, kVXA1282, x, statement);
      return true;
    }
    if (keyword != KW_FUNCTION) return false;
    // A method defined outside its TYPE is declared by the DECLARE line, so
    // the body is told by the symbol it was resolved to as well.
    const int32_t own = SymOf(k, k.currentProc);
    for (int32_t o = p, steps = 0; o != 0 && steps < 256 && SymbolAt(*k.symbols, o); ++steps, o = SymNextOverload(k, o))
      if (SymDeclNodeOf(k, o) == k.currentProc || (own != 0 && o == own)) return false;
    ReportAt(k, kVXA0939, inner, WrittenIdent(k, inner));
    return true;
  }
  // A method named through its object has no storage either: it is called,
  // as `obj.Run = 1` is refused (a property is stored through its setter,
  // a function by reference gives its storage).
  if (KindOf(k, inner) == N_MEMBER) {
    const int32_t member = NodeBinaryRight(k, inner);
    int32_t p = SymOf(k, inner);
    if (p == 0) p = SymOf(k, member);
    if (SymKindOf(k, p) != kDeclProc || KindOf(k, SymDeclNodeOf(k, p)) != N_PROC) return false;
    const uint16_t keyword = NodeDeclRecord(k, SymDeclNodeOf(k, p)).op;
    const char* word = keyword == KW_FUNCTION ? "function" : keyword == KW_SUB ? "sub" : nullptr;
    if (!word) return false;
    for (int32_t o = p, steps = 0; o != 0 && steps < 256 && SymbolAt(*k.symbols, o); ++steps, o = SymNextOverload(k, o))
      if (ReturnsByref(k, o)) return false;
    ReportAt(k, kVXA0601, member ? member : inner, SymName(k, p), word);
    return true;
  }
  return false;
}

void CheckAssignTarget(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t t = d.a;
  if (d.op == 0 || t == 0) return;
  const uint16_t kind = KindOf(k, t);
  if (IsLiteralKind(kind)) {
    ReportAt(k, kVXA0652, t);
    return;
  }
  if (kind == N_IDENT) {
    const int32_t p = SymOf(k, t);
    const uint8_t pk = SymKindOf(k, p);
    if (pk == kDeclVar || pk == kDeclParam) {
      if (NodeStmtClass(*k.nodeInfo, node) == kStmtError || SymTypeOf(k, p) == 0) return;
      int32_t ty = SymTypeOf(k, p);
      if (TypeKindAt(k, Unqual(k, ty)) == kTkByref) ty = TypeBaseOf(*k.types, Unqual(k, ty));
      if (!TypeIsConst(*k.types, ty) || IsSpanOrSliceType(*k.types, ty)) return;
      ReportNamingSymbol(k, kVXA0617, t, p);
    } else if (pk == kDeclEnumConst) {
      ReportNamingSymbol(k, kVXA0617, t, p);
    }
    return;
  }
  if (kind == N_CALL) {
    const int32_t head = ListHead(k, t);
    if (KindOf(k, head) == N_IDENT && SymOf(k, head) == 0 && IdentIs(k, head, "iif")) ReportAt(k, kVXA0652, t);
    return;
  }
  if (kind == N_MEMBER) {
    const int32_t s = SymOf(k, t);
    const uint8_t sk = SymKindOf(k, s);
    if (sk == kDeclConst || sk == kDeclEnumConst) ReportNamingSymbol(k, kVXA0617, t, s);
    return;
  }
  // ( n + 1 ) = 3: one value in parentheses, which is no tuple to unpack
  // and has no place to store into.
  if (kind == N_PAREN && ListCount(k, t) == 1 && RefuseValueTarget(k, t, "let")) return;
  if (kind == N_PAREN || kind == N_TUPLE) {
    if (d.b != 0 && HoldsUnion(k, TypeOfNode(k, d.b))) {
      ReportAt(k, kVXA0718, d.b);
      return;
    }
    for (int32_t i = 0; i < ListCount(k, t); ++i) {
      const int32_t item = ListItem(k, t, i);
      if (item == 0) continue;
      if (IsLiteralKind(KindOf(k, item))) {
        ReportAt(k, kVXA0652, item);
        continue;
      }
      if (KindOf(k, item) != N_IDENT) continue;
      const int32_t s = SymOf(k, item);
      const uint8_t sk = SymKindOf(k, s);
      if ((sk == kDeclVar && SymTypeOf(k, s) != 0 && TypeIsConst(*k.types, SymTypeOf(k, s))) || sk == kDeclConst ||
          sk == kDeclEnumConst)
        ReportNamingSymbol(k, kVXA0617, item, s);
    }
  }
}

void CheckAssignToByvalResult(Checker& k, int32_t node) {
  if (NodeStmtClass(*k.nodeInfo, node) != kStmtAssign) return;
  const int32_t t = NodeDeclRecord(k, node).a;
  if (t == 0) return;
  if (KindOf(k, t) == N_INDEX) {
    const int32_t p = SymOf(k, t);
    const int32_t decl = SymDeclNodeOf(k, p);
    if (SymKindOf(k, p) == kDeclProc && KindOf(k, decl) == N_PROC && !(FlagsOf(k, decl) & NF_BYREF))
      ReportAt(k, kVXA0932, t, "operator []");
    return;
  }
  if (KindOf(k, t) != N_CALL || NodeStmtClass(*k.nodeInfo, t) == kStmtPropertyAssign) return;
  if (const int32_t p = ByvalFunctionOfCall(k, t)) {
    ReportNamingSymbol(k, kVXA0932, t, p);
    return;
  }
  if (const int32_t pointer = ByvalPointerCallHead(k, t)) {
    ReportAt(k, kVXA0932, pointer, WrittenIdent(k, pointer));
    return;
  }
  // Len( s ) = 3: a built-in function's result is a value as well. mid( )
  // is a statement of its own here, and iif( ), strptr( ) and sadd( ) have
  // their own reports.
  const int32_t head = BuiltinValueCallHead(k, t);
  if (head == 0) return;
  for (std::string_view name : {"mid", "iif", "strptr", "sadd"})
    if (IdentIs(k, head, name)) return;
  ReportAt(k, kVXA0932, head, WrittenIdent(k, head));
}

void WarnByrefCallComparison(Checker& k, int32_t node) {
  if (NodeStmtClass(*k.nodeInfo, node) != kStmtCall) return;
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t e = d.a;
  if (e == 0) return;
  int32_t h = 0;
  if (KindOf(k, e) == N_CALL && ListCount(k, e) == 1 && KindOf(k, ListItem(k, e, 0)) == N_BINARY &&
      (FlagsOf(k, ListItem(k, e, 0)) & kComparisonInArgument)) {
    h = ListHead(k, e);
  } else if ((KindOf(k, e) == N_IDENT || KindOf(k, e) == N_MEMBER) && d.count == 1) {
    const int32_t item = DeclItem(k, d, 0);
    uint16_t op = 0;
    NodeBinaryLeft(k, item, &op);
    if (KindOf(k, item) != N_BINARY || op != TK_EQ) return;
    h = e;
  } else {
    return;
  }
  int32_t p = SymOf(k, e);
  if (p == 0 && h != 0) p = SymOf(k, h);
  if (SymKindOf(k, p) != kDeclProc) return;
  int32_t o = LookupInScope(*k.symbols, SymScopeOf(k, p), LowerIdOf(k, SymNameOf(k, p)));
  if (o == 0) o = p;
  for (int32_t steps = 0; o != 0 && steps < 256 && SymbolAt(*k.symbols, o); ++steps, o = SymNextOverload(k, o)) {
    if (SymKindOf(k, o) == kDeclProc && ReturnsByref(k, o)) {
      ReportNamingSymbol(k, kVXA0931, node, p);
      return;
    }
  }
}

}  // namespace vexa
