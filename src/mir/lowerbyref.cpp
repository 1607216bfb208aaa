// Functions that return by reference: the function gives back the address
// of its result's storage, and a call stands for that storage. Read as a
// value, a scalar is loaded through the address; a string, a zstring or a
// wstring result is its descriptor or characters at that address.
#include "src/mir/lowerbyref.h"

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// The procedure symbol a call node calls, 0 when it names none.
int32_t CalledProc(Lowerer& l, int32_t call) {
  if (KindOf(l, call) != N_CALL) return 0;
  const ListHeader h = ListOfNode(*l.tree, call);
  int32_t symbol = NodeSymbol(*l.info, call);
  if (!symbol) symbol = NodeSymbol(*l.info, h.head);
  if (!symbol) symbol = NodeSymbol(*l.info, UnaliasNode(l, h.head));
  const Symbol* s = SymbolOf(l, symbol);
  return s && s->kind == kDeclProc ? symbol : 0;
}

bool IsWstrOfLiteral(Lowerer& l, int32_t node, int32_t& literal) {
  if (KindOf(l, node) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  if (h.count != 1 || KindOf(l, callee) != N_IDENT || NameText(l, IdentOfNode(*l.tree, callee).name) != "wstr")
    return false;
  literal = UnaliasNode(l, ChildAt(l, h.start));
  return KindOf(l, literal) == N_STRING_LIT;
}

}  // namespace

bool ProcReturnsByref(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) return false;
  const int32_t proc = static_cast<int32_t>(s->payload);
  return KindOf(l, proc) == N_PROC && (NodeFlagsAt(*l.tree, proc) & NF_BYREF) != 0;
}

// The procedure type of a call through a pointer to a function that
// returns by reference; 0 for any other call.
int32_t ByrefProcPointerType(Lowerer& l, int32_t call) {
  if (KindOf(l, call) != N_CALL) return 0;
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t callee = UnaliasNode(l, h.head);
  int32_t symbol = NodeSymbol(*l.info, call);
  if (!symbol) symbol = NodeSymbol(*l.info, h.head);
  if (!symbol) symbol = NodeSymbol(*l.info, callee);
  const int32_t procType = IndirectCallType(l, callee, symbol);
  if (!procType) return 0;
  const int32_t result = TypeBaseOf(*l.types, procType);
  return result && TypeKindOf(*l.types, TypeUnqualified(*l.types, result)) == kTkByref ? procType : 0;
}

bool CallReturnsByref(Lowerer& l, int32_t call) {
  return ProcReturnsByref(l, CalledProc(l, call)) || ByrefProcPointerType(l, call) != 0;
}

bool ByrefResultIsAddress(Lowerer& l, int32_t result) {
  const int32_t t = TypeUnqualified(*l.types, StripByref(l, result));
  int32_t length = 0;
  return IsStringType(l, t) || StringKindOfType(l, t, length) >= 0;
}

bool ByrefResultIsScalar(Lowerer& l, int32_t result) {
  const MirType m = LowerMirType(l, TypeUnqualified(*l.types, StripByref(l, result)));
  return !ByrefResultIsAddress(l, result) && m != kMirVoid && m != kMirAgg;
}

MirValue ByrefResultValue(Lowerer& l, MirValue address, int32_t result, MirType wanted) {
  if (address.kind == kMirValNone || ByrefResultIsAddress(l, result)) return address;
  if (!ByrefResultIsScalar(l, result)) return ZeroResult();
  const int32_t t = TypeUnqualified(*l.types, StripByref(l, result));
  const MirType m = LowerMirType(l, t);
  MirValue v = EmitLoad(l, address, m, 0);
  if (v.kind != kMirValNone && wanted != kMirVoid && wanted != kMirAgg && wanted != m)
    v = ConvertValue(l, v, wanted, IsUnsignedType(l, t), false);
  return v;
}

MirValue LowerByrefCallAddress(Lowerer& l, int32_t call) {
  if (KindOf(l, call) != N_CALL) return ZeroResult();
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t callee = UnaliasNode(l, h.head);
  if (const int32_t procType = ByrefProcPointerType(l, call))
    return LowerIndirectCall(l, callee, procType, h.start, h.count, kMirPtr, true);
  const int32_t symbol = CalledProc(l, call);
  if (!ProcReturnsByref(l, symbol)) return ZeroResult();
  return LowerCallToProc(l, callee, symbol, h.start, h.count, kMirPtr, true);
}

bool LowerByrefResult(Lowerer& l, int32_t value) {
  if (!l.returnsByref || l.resultSlot < 0 || value == 0) return false;
  const int32_t node = UnaliasNode(l, value);
  MirValue address;
  int32_t literal = 0;
  if (KindOf(l, node) == N_UNARY && UnaryOfNode(*l.tree, node).op == KW_BYVAL) {
    // BYVAL p: the pointer's value is the address returned.
    address = ConvertValue(l, LowerExpr(l, UnaryOfNode(*l.tree, node).operand), kMirPtr, false, false);
  } else if (KindOf(l, node) == N_STRING_LIT) {
    address = StringLiteralGlobal(l, StringLiteralText(l, node, false));
  } else if (IsWstrOfLiteral(l, node, literal)) {
    address = MirGlobalValue(AddWideStringFromText(*l.module, StringLiteralText(l, literal, false), *l.interner));
  } else if (KindOf(l, node) == N_IDENT && NodeSymbol(*l.info, node) && NodeSymbol(*l.info, node) == CurrentThisSymbol(l)) {
    // RETURN this: the object's address, which the hidden parameter holds.
    address = LoadThis(l);
  } else {
    address = LowerAddress(l, node);
  }
  if (address.kind == kMirValNone) return false;
  EmitStore(l, MirSlotValue(l.resultSlot), ConvertValue(l, address, kMirPtr, false, false));
  return true;
}

}  // namespace vexa
