// Assignment: target = value through the store forms in their fixed order
// (string stores first, then the plain typed store), and the compound
// assignments (+=, -= ...) of numbers and strings.
#include <string>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerindex.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowermem.h"
#include "src/mir/lowernamed.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Whether `target` is a variable or parameter named bare, other than
// `this`: no MID, property, bit-field, tuple, character or `this` store
// takes it (each asks for a call, a property procedure, a field, a tuple,
// a dereference or index, or `this`), so their tests are not asked one by
// one of nearly every assignment.
bool IsPlainVariableTarget(Lowerer& l, int32_t target) {
  if (KindOf(l, target) != N_IDENT) return false;
  const int32_t symbol = NodeSymbol(*l.info, target);
  const Symbol* s = SymbolOf(l, symbol);
  return IsVariableSymbol(s) && symbol != CurrentThisSymbol(l);
}

}  // namespace

// The runtime's concatenating store: a dynamic string grows, a zstring or
// fixed-length buffer takes what fits.
bool ConcatAssignTo(Lowerer& l, MirValue dest, int64_t sizeWord, int32_t value) {
  if (dest.kind == kMirValNone) return false;
  // s &= chr(c), the commonest way a program builds its text.
  if (sizeWord == -1)
    if (const int32_t arg = OneChrArgument(l, value)) return AppendOneChr(l, dest, arg);
  RtlArgList args;
  PushValueArg(args, dest);
  PushIntArg(l, args, sizeWord);
  if (!PushStringArg(l, args, value)) return false;
  PushConstArg(args, sizeWord < -1 ? -1 : 0);
  return EmitRtlCall(l, kRtlStrConcatAssign, args).kind != kMirValNone;
}

namespace {

// n += w where the checker bound a global operator taking n's and w's types
// to the statement, as for a scalar n and a record w: n = operator(n, w),
// converted back to n's type.
bool LowerBoundOperatorAssign(Lowerer& l, int32_t target, int32_t value, MirType mt, int32_t base) {
  if (KindOf(l, l.stmtNode) != N_AMBIGUOUS || DeclOfNode(*l.tree, l.stmtNode).a != target) return false;
  const int32_t op = NodeSymbol(*l.info, l.stmtNode);
  const Symbol* s = SymbolOf(l, op);
  if (!s || s->kind != kDeclProc || ProcTakesThis(l, op) || ProcParamCount(l, op) != 2) return false;
  const int32_t decl = static_cast<int32_t>(s->payload);
  if (KindOf(l, decl) != N_PROC || DeclOfNode(*l.tree, decl).op != KW_OPERATOR || (NodeFlagsAt(*l.tree, decl) & NF_BYREF))
    return false;
  const MirType rt = LowerMirType(l, StripByref(l, s->type));
  if (!IsIntMirType(rt) && !IsFloatMirType(rt)) return false;
  const MirValue address = LowerAddress(l, target);
  if (address.kind == kMirValNone) return false;
  MirValue args[2];
  const int32_t operands[2] = {target, value};
  for (int32_t i = 0; i < 2; ++i) {
    bool refused = false;
    args[i] = LowerArgumentFor(l, operands[i], ProcParamType(l, op, i), refused);
    if (refused || args[i].kind == kMirValNone) return false;
  }
  const MirValue r = EmitMethodCall(l, op, ZeroResult(), args, 2);
  if (r.kind == kMirValNone) return false;
  EmitStore(l, address, ConvertValueForTypes(l, r, mt, s->type, base));
  return true;
}

// *p = 65 or p[i] = c through a zstring or wstring pointer stores one
// character, not the number's text. False when the target is no such
// character; a skip site when it is one that could not be stored.
bool LowerCharacterStore(Lowerer& l, int32_t target, int32_t value) {
  const uint16_t tk = KindOf(l, target);
  if (tk != N_DEREF && tk != N_INDEX) return false;
  const int32_t f = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, target)));
  const int builtin = TypeKindOf(*l.types, f) == kTkBuiltin ? TypeBuiltinOf(*l.types, f) : 0;
  const int32_t vt = TypeOfNode(l, value);
  if ((builtin != kTyZstring && builtin != kTyWstring) || !IsScalarValueExpr(l, value)) return false;
  const MirValue address = LowerAddress(l, target);
  MirValue v = address.kind != kMirValNone ? LowerExpr(l, value) : ZeroResult();
  if (v.kind == kMirValNone) {
    NoteSkipSite(l, "src\\mir\\lowerassign", 531);
    return true;
  }
  const MirType st = builtin == kTyZstring ? kMirI8 : l.types->layout.wcharBytes == 4 ? kMirI32 : kMirI16;
  int32_t from = vt;
  if (IsFloatMirType(v.type)) {
    from = BuiltinType(kTyLong);
    v = ConvertValueForTypes(l, v, kMirI32, vt, from);
    if (v.kind == kMirValNone) {
      NoteSkipSite(l, "src\\mir\\lowerassign", 544);
      return true;
    }
  }
  v = ConvertValueForTypes(l, v, st, from, 0);
  if (v.kind == kMirValNone) NoteSkipSite(l, "src\\mir\\lowerassign", 550);
  else EmitStore(l, address, v);
  return true;
}

// The type `target bop value` is worked out in for + - * when that is a
// floating-point type other than the target's own (an integer or single
// target with a double value); 0 otherwise, where working in the target's
// own type gives the same bits.
int32_t WiderOperationType(Lowerer& l, uint16_t bop, int32_t base, int32_t vt) {
  if (bop != TK_PLUS && bop != TK_MINUS && bop != TK_STAR) return 0;
  const int32_t ot = LowerBinaryResultType(l, bop, base, StripByref(l, vt));
  const MirType om = ot ? LowerMirType(l, ot) : kMirVoid;
  return IsFloatMirType(om) && om != LowerMirType(l, base) ? ot : 0;
}

// target op= value for a number or a pointer of type `base`: stored at
// `at` when given, else at the target's address (lowered where it was
// always lowered, after the checks).
bool OpAssignNumber(Lowerer& l, int32_t target, const MirValue* at, int32_t base, int32_t value, uint16_t bop) {
  const MirType mt = LowerMirType(l, base);
  if (mt == kMirPtr && (bop == TK_PLUS || bop == TK_MINUS)) {
    // p += n steps by n elements of what p points at.
    const MirValue address = at ? *at : LowerAddress(l, target);
    if (address.kind == kMirValNone) return false;
    const MirValue current = EmitLoad(l, address, kMirPtr, 0);
    const MirValue moved = EmitPointerStep(l, current, base, LowerExpr(l, value), TypeOfNode(l, value), bop == TK_MINUS);
    if (moved.kind == kMirValNone) return false;
    EmitStore(l, address, moved);
    return true;
  }
  if (!IsIntMirType(mt) && !IsFloatMirType(mt)) return false;
  const MirValue address = at ? *at : LowerStoreAddress(l, target);
  if (address.kind == kMirValNone) return false;
  MirValue current = EmitLoad(l, address, mt, 0);
  MirValue v = LowerExpr(l, value);
  if (v.kind == kMirValNone) return false;
  const int32_t vt = TypeOfNode(l, value);
  const bool isUnsigned = IsUnsignedType(l, base);
  MirValue r;
  if (bop == TK_SLASH) {
    // `/` divides as floating point; the quotient is converted back.
    const MirType ft = IsFloatMirType(mt) ? mt : kMirF64;
    MirValue a = ConvertValue(l, current, ft, isUnsigned, false);
    MirValue b = ConvertValueForTypes(l, v, ft, vt, 0);
    r = ConvertValue(l, EmitBinary(l, kMirOpFDiv, ft, a, b), mt, false, isUnsigned);
  } else if ((bop == TK_BACKSLASH || bop == KW_MOD) && IsFloatMirType(mt)) {
    // `\` and MOD work on integers, whatever the target; the result is
    // converted back.
    const int32_t it = BuiltinType(kTyInteger);
    const MirType im = LowerMirType(l, it);
    MirValue a = ConvertValueForTypes(l, current, im, base, it);
    MirValue b = ConvertValueForTypes(l, v, im, vt, it);
    r = ConvertValueForTypes(l, EmitBinary(l, bop == KW_MOD ? kMirOpSRem : kMirOpSDiv, im, a, b), mt, it, base);
  } else if (const int32_t ot = WiderOperationType(l, bop, base, vt)) {
    // n *= 2.6 on an integer multiplies as n * 2.6 would, in the operands'
    // common type, and only the result is converted back.
    const MirType om = LowerMirType(l, ot);
    const MirValue a = ConvertValueForTypes(l, current, om, base, ot);
    const MirValue b = ConvertValueForTypes(l, v, om, vt, ot);
    const MirOpcode opcode = MirBinaryOpcode(bop, om, IsUnsignedType(l, ot));
    if (opcode == kMirOpNone) return false;
    r = ConvertValueForTypes(l, EmitBinary(l, opcode, om, a, b), mt, ot, base);
  } else {
    MirValue b = ConvertValueForTypes(l, v, mt, vt, base);
    MirOpcode opcode = MirBinaryOpcode(bop, mt, isUnsigned);
    if (opcode == kMirOpNone) return false;
    r = EmitBinary(l, opcode, mt, current, b);
  }
  if (r.kind == kMirValNone) return false;
  EmitStore(l, address, r);
  return true;
}

}  // namespace

uint16_t BinaryOperatorOf(uint16_t op) {
  switch (op) {
    case TK_PLUSEQ: return TK_PLUS;
    case TK_MINUSEQ: return TK_MINUS;
    case TK_STAREQ: return TK_STAR;
    case TK_SLASHEQ: return TK_SLASH;
    case TK_BSLASHEQ: return TK_BACKSLASH;
    case TK_AMPEQ: return TK_AMP;
    default: return 0;
  }
}

void LowerAssignment(Lowerer& l, int32_t target, int32_t value) {
  if (!IsPlainVariableTarget(l, target)) {
    if (LowerMidAssign(l, target, value)) return;
    if (LowerPropertyAssign(l, target, value)) return;
    if (LowerBitFieldAssign(l, target, value)) return;
    if (KindOf(l, target) == N_TUPLE) {
      if (!TryLowerTupleAssign(l, target, value)) NoteSkipSite(l, "src\\mir\\lowerassign", 601);
      return;
    }
    if (LowerCharacterStore(l, target, value)) return;
    if (LowerThisAssign(l, target, value)) return;
  }
  const int32_t f = TypeOfNode(l, target);
  if (TypeIsDynArray(*l.types, TypeUnqualified(*l.types, StripByref(l, f)))) {
    if (!AssignArrayCallResult(l, target, value)) NoteSkipSite(l, "src\\mir\\lowerassign", 563);
    return;
  }
  if (IsViewType(l, f)) {
    if (!StoreSliceValue(l, LowerAddress(l, target), f, value)) NoteSkipSite(l, "src\\mir\\lowerassign", 563);
    return;
  }
  if (int32_t fixed = 0; StringKindOfType(l, StripByref(l, f), fixed) == 4) {
    if (!AssignToFixedUString(l, LowerAddress(l, target), f, value, false)) NoteSkipSite(l, "src\\mir\\lowerassign", 563);
    return;
  }
  if (IsUStringType(l, f) || ExprInvolvesUString(l, value)) {
    if (!LowerUStringAssignment(l, target, value)) NoteSkipSite(l, "src\\mir\\lowerassign", 463);
    return;
  }
  int32_t wideLength = 0;
  if (StringKindOfType(l, f, wideLength) == 2 || IsWideValue(l, value)) {
    if (LowerWideAssignment(l, target, value)) return;
    if (StringKindOfType(l, f, wideLength) == 2) {
      NoteSkipSite(l, "src\\mir\\lowerassign", 563);
      return;
    }
  }
  if (IsStringType(l, f)) {
    if (IsUStringType(l, f)) {
      NoteSkipSite(l, "src\\mir\\lowerassign", 463);
      return;
    }
    MirValue dest = LowerAddress(l, target);
    if (!AssignStringToAddress(l, dest, target, value)) NoteSkipSite(l, "src\\mir\\lowerassign", 463);
    return;
  }
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, f, length);
  if (kind == 1 || kind == 3) {
    if (!StoreStringToBuffer(l, LowerAddress(l, target), StringSizeWord(l, kind, length), value))
      NoteSkipSite(l, "src\\mir\\lowerassign", 563);
    return;
  }
  const int32_t base = StripByref(l, f);
  const MirType mt = LowerMirType(l, base);
  if (mt == kMirVoid) {
    NoteSkipSite(l, "src\\mir\\lowerassign", 911);
    return;
  }
  if (mt == kMirAgg && LowerObjectAssign(l, target, value)) return;
  const uint16_t vk = KindOf(l, value);
  if (mt == kMirAgg && (vk == N_PAREN || vk == N_TUPLE) &&
      LowerAggregateInit(l, -1, base, value, LowerAddress(l, target)))
    return;
  if (mt == kMirAgg) {
    // Records, arrays and fixed-length strings: their store forms belong to
    // the object and string services not in this build.
    NoteSkipSite(l, "src\\mir\\lowerassign", KindOf(l, target) == N_TUPLE ? 601 : 563);
    return;
  }
  MirValue address = LowerStoreAddress(l, target);
  MirValue v = address.kind != kMirValNone ? LowerObjectCast(l, value, base) : ZeroResult();
  if (v.kind == kMirValNone) {
    v = address.kind != kMirValNone ? LowerExpr(l, value) : ZeroResult();
    v = ConvertValueForTypes(l, v, mt, TypeOfNode(l, value), base);
  }
  if (address.kind == kMirValNone || v.kind == kMirValNone) {
    NoteSkipSite(l, "src\\mir\\lowerassign", 900);
    return;
  }
  EmitStore(l, address, v);
}

bool LowerOpAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op) {
  if (LowerOperatorAssign(l, target, value, op)) return true;
  // A variable named bare is no property and no bit field.
  const bool plain = IsPlainVariableTarget(l, target);
  if (!plain && LowerPropertyOpAssign(l, target, value, op)) return true;
  if (!plain && LowerBitFieldCompoundAssign(l, target, value, op)) return true;
  const uint16_t bop = BinaryOperatorOf(op);
  if (bop == 0) return LowerCompoundAssign(l, target, value, op);
  const int32_t f = TypeOfNode(l, target);
  if (IsUStringType(l, f)) return (bop == TK_AMP || bop == TK_PLUS) && LowerUStringConcatAssign(l, target, value);
  int32_t wideLength = 0;
  if (StringKindOfType(l, f, wideLength) == 2)
    return (bop == TK_AMP || bop == TK_PLUS) && LowerWideConcatAssign(l, target, value);
  if (IsStringType(l, f)) {
    if (IsUStringType(l, f) || (bop != TK_AMP && bop != TK_PLUS)) return false;
    const MirValue dest = LowerAddress(l, target);
    if (plain)
      if (const int32_t pieces = AppendOperandsTo(l, dest, target, value); pieces >= 0) return pieces == 1;
    return ConcatAssignTo(l, dest, -1, value);
  }
  int32_t length = 0;
  if (const int32_t kind = StringKindOfType(l, f, length); kind == 1 || kind == 3)
    return (bop == TK_AMP || bop == TK_PLUS) &&
           ConcatAssignTo(l, LowerAddress(l, target), StringSizeWord(l, kind, length), value);
  const int32_t base = StripByref(l, f);
  const MirType mt = LowerMirType(l, base);
  if (LowerBoundOperatorAssign(l, target, value, mt, base)) return true;
  return OpAssignNumber(l, target, nullptr, base, value, bop);
}

bool LowerResultOpAssign(Lowerer& l, int32_t value, uint16_t op) {
  uint16_t bop = BinaryOperatorOf(op);
  // The bit and remainder operators work on integer results as they do on
  // integer variables.
  const bool integerOp = op == KW_MOD || op == KW_SHL || op == KW_SHR || op == KW_AND || op == KW_OR || op == KW_XOR;
  if (bop == 0 && integerOp && IsIntMirType(l.resultType) && l.resultType != kMirI128) bop = op;
  if (bop == 0 && op == KW_MOD && IsFloatMirType(l.resultType)) bop = op;
  if (bop == 0 || l.resultSlot < 0 || l.returnsByref || ResultIsObject(l)) return false;
  const MirValue at = MirSlotValue(l.resultSlot);
  if (IsStringType(l, l.resultLangType))
    return !IsUStringType(l, l.resultLangType) && (bop == TK_AMP || bop == TK_PLUS) && ConcatAssignTo(l, at, -1, value);
  if (l.resultType == kMirAgg || l.resultType == kMirVoid) return false;
  return OpAssignNumber(l, 0, &at, StripByref(l, l.resultLangType), value, bop);
}

}  // namespace vexa
