// Expression lowering: one typed expression node becomes MIR instructions
// in the current block and the MirValue that holds its result, with the
// language's truth values (a comparison gives -1 for true, except as the
// direct condition of a branch, where it gives 1), its signedness rules and
// pointer arithmetic. A form that is not lowered yields the empty value.
#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerbuiltinstmt.h"
#include "src/mir/lowerindex.h"
#include "src/mir/lowerinterface.h"
#include "src/mir/lowermem.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerwide.h"
#include "src/mir/lowerderive.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowernamed.h"
#include "src/mir/lowernew.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_fold.h"
#include "symbols/constants/const_value.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

int32_t ScopeForNode(const Lowerer& l, int32_t node) {
  if (int32_t s = NodeScope(*l.info, node)) return s;
  if (l.defaultScope) return l.defaultScope;
  return l.procScope ? l.procScope : l.rootScope;
}

namespace {

MirValue LowerMemberAddress(Lowerer& l, int32_t node);
MirValue LowerArrayElementAddress(Lowerer& l, int32_t call);
constexpr int32_t kUnaliasSteps = 16;

// A 128-bit constant from its two words; EmitConst takes one word and
// extends its sign.
[[gnu::noinline]] MirValue EmitInt128Const(Lowerer& l, uint64_t lo, uint64_t hi) {
  MirInst i;
  i.op = kMirOpConst;
  i.type = kMirI128;
  i.imm = static_cast<int64_t>(lo);
  i.immHigh = static_cast<int64_t>(hi);
  return EmitInst(l, i);
}

// The stride of pointer arithmetic on a pointer of the type; 0 when the
// type is no pointer.
int32_t PointerStride(Lowerer& l, int32_t type) {
  type = StripByref(l, type);
  if (TypeKindOf(*l.types, type) != kTkPointer) return 0;
  const int32_t base = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
  if (base == 0) return 1;
  const int b = TypeKindOf(*l.types, base) == kTkBuiltin ? TypeBuiltinOf(*l.types, base) : 0;
  if (b == kTyVoid || b == kTyAny || b == kTyZstring) return 1;
  const int32_t size = TypeSize(l, base);
  return size < 1 ? 1 : size;
}

MirValue LowerNamedConstant(Lowerer& l, int32_t node, const Symbol& s) {
  const int32_t type = TypeOfNode(l, node) ? TypeOfNode(l, node) : s.type;
  MirType mt = LowerMirType(l, StripByref(l, type));
  if (s.kind == kDeclEnumConst) {
    if (mt == kMirVoid || mt == kMirAgg) mt = kMirI32;
    return EmitConst(l, s.payload, mt);
  }
  if (IsFloatMirType(mt)) {
    double v = 0;
    if (FoldFloatConst(*l.tree, node, v, 0, l.symbols, ScopeForNode(l, node), l.interner))
      return EmitFloatConst(l, v, mt);
    return ZeroResult();
  }
  if (mt == kMirVoid) mt = kMirI64;
  if (!IsIntMirType(mt) && mt != kMirPtr) return ZeroResult();
  const ConstValue v = EvalIntConstNode(ConstInputOf(l), node, ScopeForNode(l, node), 0);
  if (!v.ok) {
    // An integer constant the folder cannot reduce (a float narrowed by
    // CByte, or a float given to a byte constant) is computed where it is
    // used, from its initialiser, as a variable of its type would be.
    const int32_t init = ConstantInitializer(l, node);
    if (init == 0) return ZeroResult();
    const MirValue r = LowerExpr(l, init);
    if (r.kind == kMirValNone) return r;
    return ConvertValueForTypes(l, r, mt, TypeOfNode(l, init), type);
  }
  if (mt == kMirPtr) return ConvertValue(l, EmitConst(l, static_cast<int64_t>(v.lo), kMirI64), kMirPtr, false, false);
  const Int128 w = ConstToInt128(v);
  if (mt == kMirI128) return EmitInt128Const(l, w.lo, w.hi);
  if (mt == kMirI8 && IsBoolType(l, StripByref(l, type))) return EmitConst(l, BooleanByte(static_cast<int64_t>(w.lo)), mt);
  return EmitConst(l, static_cast<int64_t>(w.lo), mt);
}

MirValue LowerName(Lowerer& l, int32_t node, MirType t) {
  const int32_t symbol = NodeSymbol(*l.info, node);
  const Symbol* s = SymbolOf(l, symbol);
  if (s && (s->kind == kDeclConst || s->kind == kDeclEnumConst)) {
    if (IsStringType(l, s->type)) return ZeroResult();  // string constants are lowered as strings
    return LowerNamedConstant(l, node, *s);
  }
  MirValue argv;
  if (KindOf(l, node) == N_IDENT && LowerArgcArgvName(l, node, argv)) return argv;
  if (s && s->kind == kDeclProc) {
    MirValue out;
    if (TryLowerDirectCall(l, node, t, out)) return out;
    return ZeroResult();
  }
  // A runtime procedure named alone, as in x = getkey; a program's own
  // procedure of that name has its symbol and is called above.
  if (KindOf(l, node) == N_IDENT && !s) {
    MirValue out;
    if (LowerNamedRuntimeCall(l, node, 0, 0, out) && out.kind != kMirValNone) return out;
    return ZeroResult();
  }
  if (t == kMirVoid) return ZeroResult();
  MirValue address = LowerAddress(l, node);
  if (address.kind == kMirValNone) return ZeroResult();
  int32_t size = 0;
  if (t == kMirAgg) size = TypeSize(l, StripByref(l, TypeOfNode(l, node)));
  return EmitLoad(l, address, t, size);
}

MirValue LowerUnaryExpr(Lowerer& l, int32_t node, MirType t) {
  if (NodeSymbol(*l.info, node)) return LowerOperatorNode(l, node, t);  // a user operator procedure
  const UnaryRecord u = UnaryOfNode(*l.tree, node);
  int32_t operandType = TypeOfNode(l, u.operand);
  MirValue v;
  int32_t length = 0;
  const int32_t textKind = StringKindOfType(l, TypeUnqualified(*l.types, StripByref(l, operandType)), length);
  if ((u.op == TK_PLUS || u.op == TK_MINUS || u.op == KW_NOT) && (textKind == 1 || textKind == 2) &&
      CharPointerElementType(l, u.operand) == kMirVoid) {
    // A zstring or wstring operand stands for its first character, as one
    // read through a string pointer does.
    const MirValue at = LowerAddress(l, u.operand);
    if (at.kind == kMirValNone) return ZeroResult();
    const bool wide4 = l.types->layout.wcharBytes == 4;
    v = EmitLoad(l, at, textKind == 1 ? kMirI8 : wide4 ? kMirI32 : kMirI16, 0);
    operandType = BuiltinType(textKind == 1 ? kTyUbyte : wide4 ? kTyUlong : kTyUshort);
  } else {
    v = LowerExpr(l, u.operand);
  }
  if (v.kind == kMirValNone) return ZeroResult();
  const int32_t nodeType = TypeOfNode(l, node);
  if (u.op == KW_NOT && IsBoolType(l, operandType)) {
    MirValue zero = EmitZeroConst(l, v.type);
    MirValue c = EmitBinary(l, IsFloatMirType(v.type) ? kMirOpFCmpEq : kMirOpICmpEq, kMirI8, v, zero);
    return t == kMirVoid || t == kMirI8 ? c : ConvertValue(l, c, t, true, false);
  }
  if (t == kMirVoid || t == kMirAgg) return ZeroResult();
  v = ConvertValueForTypes(l, v, t, operandType, nodeType);
  switch (u.op) {
    case TK_PLUS: return v;
    case TK_MINUS: return EmitUnary(l, kMirOpNeg, t, v);
    case KW_NOT: return IsFloatMirType(t) ? ZeroResult() : EmitUnary(l, kMirOpNot, t, v);
    default: return ZeroResult();
  }
}

// A record standing for a truth value (a condition, an operand of ANDALSO
// or ORELSE) is what its cast operator gives: a number, else a pointer; one
// without either gives none.
MirValue LowerTruthOperand(Lowerer& l, int32_t node) {
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  if (!IsUdtType(l, type) || LowerMirType(l, type) != kMirAgg) return LowerExpr(l, node);
  MirValue v = LowerObjectCast(l, node, BuiltinType(kTyInteger));
  if (v.kind == kMirValNone) v = LowerObjectCast(l, node, PointerTo(*l.types, BuiltinType(kTyAny)));
  return v;
}

// ANDALSO and ORELSE: the right operand runs only when the left one does
// not decide; the result is -1 or 0 in a slot joined after both paths.
MirValue LowerShortCircuit(Lowerer& l, int32_t left, int32_t right, bool isAndAlso, MirType wanted) {
  const MirType t = wanted == kMirVoid || wanted == kMirAgg ? kMirI32 : wanted;
  const int32_t slot = NewTempSlot(l, t, MirTypeByteSize(t));
  MirValue a = LowerTruthOperand(l, left);
  if (a.kind == kMirValNone || a.type == kMirAgg) return ZeroResult();
  if (a.type == kMirPtr) a = ToBool(l, a);
  const int32_t rhs = NewBlock(l, "sc.rhs");
  const int32_t shortPath = NewBlock(l, "sc.short");
  const int32_t join = NewBlock(l, "sc.join");
  SetTerminator(l, kMirTermCondBr, isAndAlso ? rhs : shortPath, isAndAlso ? shortPath : rhs, a);
  l.block = rhs;
  const int32_t depth = static_cast<int32_t>(l.tempStrings.size());
  const int32_t objects = static_cast<int32_t>(l.tempObjects.size());
  MirValue b = LowerTruthOperand(l, right);
  const bool lowered = b.kind != kMirValNone && b.type != kMirAgg;
  if (lowered) {
    MirValue zero = IsFloatMirType(b.type) ? EmitFloatConst(l, 0, b.type) : EmitZeroConst(l, b.type);
    MirValue c = EmitBinary(l, IsFloatMirType(b.type) ? kMirOpFCmpNe : kMirOpICmpNe, kMirI32, b, zero);
    MirValue n = EmitUnary(l, kMirOpNeg, t, ConvertValue(l, c, t, true, false));
    EmitStore(l, MirSlotValue(slot), n);
  }
  // What the right operand made ends on its own path.
  ReleaseTempObjects(l, objects);
  ReleaseTempStrings(l, depth);
  EmitBranch(l, join);
  l.block = shortPath;
  EmitStore(l, MirSlotValue(slot), IsFloatMirType(t) ? EmitFloatConst(l, isAndAlso ? 0 : -1, t)
                                                     : EmitConst(l, isAndAlso ? 0 : -1, t));
  EmitBranch(l, join);
  l.block = join;
  return lowered ? EmitLoad(l, MirSlotValue(slot), t, 0) : ZeroResult();
}

MirValue LowerBinaryExpr(Lowerer& l, int32_t node, MirType t) {
  const BinaryRecord b = BinaryOfNode(*l.tree, node);
  if (NodeSymbol(*l.info, node)) return LowerOperatorNode(l, node, t);  // a user operator procedure
  if (b.op == KW_ANDALSO || b.op == KW_ORELSE) return LowerShortCircuit(l, b.left, b.right, b.op == KW_ANDALSO, t);
  if (b.op == KW_EQV || b.op == KW_IMP) return LowerEqvImp(l, node, t);
  if (b.op == KW_IS) return LowerIsTypeTest(l, node, t);
  int32_t lt = TypeOfNode(l, b.left), rt = TypeOfNode(l, b.right);
  const bool isCompare = b.op >= TK_EQ && b.op <= TK_GE;
  // Two builtin integers, the commonest operands, are no interface, user
  // value, text or pointer: the tests of those forms below are skipped for
  // them, all but the ones that look at the operand nodes themselves.
  const int leftBuiltin = BuiltinOf(l, lt), rightBuiltin = BuiltinOf(l, rt);
  const bool integers =
      leftBuiltin >= kTyByte && leftBuiltin <= kTyUlongint && rightBuiltin >= kTyByte && rightBuiltin <= kTyUlongint;
  if (MirValue v; isCompare && !integers && LowerInterfaceCompare(l, node, b.left, b.right, b.op, t, v)) return v;
  // String slices, fixed-length and zstring texts compare as text, whatever
  // the other side, except one character read through a string pointer
  // against a number: that compares its code.
  const bool charCode =
      isCompare && !integers &&
      ((CharPointerElementType(l, b.left) != kMirVoid && IsScalarValueExpr(l, b.right)) ||
       (CharPointerElementType(l, b.right) != kMirVoid && IsScalarValueExpr(l, b.left)));
  int32_t fixedLength = 0;
  const bool fixedText =
      isCompare && !charCode &&
      ((!integers && (StringKindOfType(l, lt, fixedLength) >= 0 || StringKindOfType(l, rt, fixedLength) >= 0)) ||
       IsSliceValue(l, b.left) || IsSliceValue(l, b.right));
  // Two values of one user type compare by its derived comparison, else
  // through its cast operator below, as a user value against a number does.
  if (isCompare && !fixedText && !integers) {
    const int32_t leftUdt = TypeUnqualified(*l.types, StripByref(l, lt));
    if (TypeKindOf(*l.types, leftUdt) == kTkUdt && leftUdt == TypeUnqualified(*l.types, StripByref(l, rt))) {
      const MirValue derived = LowerDerivedCompare(l, node, b.op, b.left, b.right, t);
      if (derived.kind != kMirValNone || !FindMemberProc(l, leftUdt, "cast")) return derived;
    }
  }
  if ((!integers && (IsStringType(l, lt) || IsStringType(l, rt))) || KindOf(l, b.left) == N_STRING_LIT ||
      KindOf(l, b.right) == N_STRING_LIT || fixedText ||
      (isCompare && (IsWideValue(l, b.left) || IsWideValue(l, b.right)))) {
    if (!isCompare) return ZeroResult();  // string values are built by the string lowering
    MirValue c = LowerStringCompare(l, node, b.op, b.left, b.right);
    if (c.kind == kMirValNone || t == kMirVoid || t == c.type || t == kMirAgg) return c;
    return ConvertValue(l, c, t, false, false);
  }
  // A user value meets the other side as the value its cast operator for
  // that side's type gives, of the operator's own result type: only then is
  // the operation type chosen, so that 2.5 from a cast to double plus 1 is
  // 3.5, not a sum of integers.
  MirValue a, c;
  const int byLeftCast = integers ? 0 : LowerUdtCastOperand(l, b.left, rt, isCompare, a, lt);
  if (byLeftCast < 0) return ZeroResult();
  if (!byLeftCast) a = LowerExpr(l, b.left);
  const int byRightCast = integers ? 0 : LowerUdtCastOperand(l, b.right, lt, isCompare, c, rt);
  if (byRightCast < 0) return ZeroResult();
  if (!byRightCast) c = LowerExpr(l, b.right);
  if (a.kind == kMirValNone || c.kind == kMirValNone) return ZeroResult();
  // Of two user values the left becomes the number its cast gives; a user
  // value right of a number is converted through its cast operator, as one
  // on the left is below.
  if (MirValue v; a.type == kMirAgg && c.type == kMirAgg && ConvertUdtValue(l, a, kMirI64, lt, 0, v)) {
    a = v;
    lt = BuiltinType(kTyLongint);
  }
  if (MirValue v; c.type == kMirAgg && a.type != kMirAgg && ConvertUdtValue(l, c, a.type, rt, lt, v)) {
    c = v;
    rt = lt;
  }
  if (b.op == TK_CARET) {
    RtlArgList args;
    PushValueArg(args, ConvertValueForTypes(l, a, kMirF64, lt, BuiltinType(kTyDouble)));
    PushValueArg(args, ConvertValueForTypes(l, c, kMirF64, rt, BuiltinType(kTyDouble)));
    MirValue r = EmitRtlCall(l, kRtlPow, args);
    return t == kMirVoid || t == kMirF64 ? r : ConvertValue(l, r, t, false, IsUnsignedType(l, TypeOfNode(l, node)));
  }
  // Pointer arithmetic: the integer side is scaled by the pointee's size.
  // Only + and - read the strides.
  const bool additive = b.op == TK_PLUS || b.op == TK_MINUS;
  const int32_t ls = additive && !integers ? PointerStride(l, lt) : 0, rs = additive && !integers ? PointerStride(l, rt) : 0;
  if (additive && ((ls > 0) != (rs > 0))) {
    const bool leftIsPointer = ls > 0;
    if (b.op == TK_MINUS && !leftIsPointer) return ZeroResult();
    return leftIsPointer ? EmitPointerStep(l, a, lt, c, rt, b.op == TK_MINUS) : EmitPointerStep(l, c, rt, a, lt, false);
  }
  // The operation type: the wider side, a float side over an integer one.
  const MirType tl = a.type, tr = c.type;
  MirType opType = tl;
  if (MirTypeBits(tl) < MirTypeBits(tr)) {
    if (!(IsFloatMirType(tl) && tr != kMirPtr && tr != kMirAgg)) opType = tr;
  }
  if (tr == kMirPtr || tr == kMirAgg) opType = tr;
  if (IsFloatMirType(tr) && !IsFloatMirType(tl)) opType = tr;
  const bool logical = b.op == KW_AND || b.op == KW_OR || b.op == KW_XOR || b.op == KW_SHL || b.op == KW_SHR;
  if (logical && IsFloatMirType(opType)) opType = t;
  if (b.op == TK_SLASH && !IsFloatMirType(opType)) opType = IsFloatMirType(t) ? t : kMirF64;
  bool isUnsigned = IsUnsignedType(l, lt);
  int32_t leftAs = lt, rightAs = rt;
  if (isCompare && IsIntMirType(tl) && IsIntMirType(tr) && IsUnsignedType(l, lt) != IsUnsignedType(l, rt) &&
      !(IsBoolType(l, lt) && IsBoolType(l, rt))) {
    // Mixed signedness compares in the type that + of the two would have:
    // the wider side decides; of two equal widths below 64 bits the
    // comparison widens so that both values keep their meaning.
    const int32_t bl = MirTypeBits(tl), br = MirTypeBits(tr);
    if (bl == br && bl >= 64) {
      isUnsigned = true;
    } else if (bl == br) {
      opType = bl >= 32 ? kMirI64 : kMirI32;
      isUnsigned = false;
    } else {
      opType = bl > br ? tl : tr;
      isUnsigned = IsUnsignedType(l, bl > br ? lt : rt);
    }
  }
  if (opType == kMirPtr && isCompare) opType = PointerIntType(l);
  if (opType == kMirVoid || opType == kMirAgg) return ZeroResult();
  a = ConvertValueForTypes(l, a, opType, leftAs, 0);
  c = ConvertValueForTypes(l, c, opType, rightAs, 0);
  if (a.kind == kMirValNone || c.kind == kMirValNone) return ZeroResult();
  MirOpcode op = MirBinaryOpcode(b.op, opType, isUnsigned);
  if (op == kMirOpNone) return ZeroResult();
  if (!IsCompareOpcode(op) && IsIntMirType(t)) op = MirBinaryOpcode(b.op, opType, IsUnsignedType(l, TypeOfNode(l, node)));
  if ((op == kMirOpSDiv || op == kMirOpSRem || op == kMirOpUDiv || op == kMirOpURem) && !NoIntConstValue(l, node)) {
    const ConstValue v = EvalIntConstNode(ConstInputOf(l), node, ScopeForNode(l, node), 0);
    if (v.ok && IsIntMirType(t)) {
      const Int128 w = ConstToInt128(v);
      return t == kMirI128 ? EmitInt128Const(l, w.lo, w.hi) : EmitConst(l, static_cast<int64_t>(w.lo), t);
    }
  }
  MirType instType = t == kMirVoid ? opType : t;
  if (IsCompareOpcode(op)) {
    instType = IsFloatMirType(instType) ? kMirI32 : instType == kMirPtr ? PointerIntType(l) : instType;
    if (instType == kMirAgg || instType == kMirVoid) instType = kMirI32;
    if (IsBoolType(l, lt) && IsBoolType(l, rt)) {
      a = ToBool(l, a);
      c = ToBool(l, c);
    }
    MirValue r = EmitBinary(l, op, instType, a, c);
    if (node == l.conditionNode) return r;
    r = EmitUnary(l, kMirOpNeg, instType, r);
    return t == kMirVoid || t == kMirAgg || t == instType ? r : ConvertValue(l, r, t, false, false);
  }
  if (instType != opType && instType != kMirAgg) {
    a = ConvertValue(l, a, instType, isUnsigned, false);
    c = ConvertValue(l, c, instType, isUnsigned, false);
  }
  MirValue r = EmitBinary(l, op, instType, a, c);
  if (b.op == KW_XOR && IsBoolType(l, lt) && IsBoolType(l, rt)) r = EmitBinary(l, kMirOpAnd, instType, r, EmitConst(l, 1, instType));
  // The distance between two pointers counts elements, not bytes.
  if (b.op == TK_MINUS && ls > 1 && rs > 0 && IsIntMirType(r.type))
    r = EmitBinary(l, kMirOpSDiv, r.type, r, EmitConst(l, ls, r.type));
  return r;
}

}  // namespace

MirValue MemberObjectAddress(Lowerer& l, int32_t member, int32_t& type) {
  const BinaryRecord b = BinaryOfNode(*l.tree, member);
  const bool arrow = (NodeFlagsAt(*l.tree, member) & NF_ARROW) != 0;
  type = StripByref(l, TypeOfNode(l, b.left));
  MirValue base;
  if (int32_t target = 0; arrow && IsUdtType(l, TypeUnqualified(*l.types, type))) {
    // Through a smart pointer's operator ->, or to a member of its own.
    base = SmartPointerTarget(l, member, target);
    if (base.kind != kMirValNone) type = target;
    else base = LowerAddress(l, b.left);
  } else if (arrow || TypeKindOf(*l.types, type) == kTkPointer) {
    if (TypeKindOf(*l.types, type) != kTkPointer) return ZeroResult();
    base = ConvertValue(l, LowerExpr(l, b.left), kMirPtr, false, false);
    type = TypeBaseOf(*l.types, type);
    if (arrow && (l.options & kLowerCheckNullPtr) && base.kind != kMirValNone) EmitNullPointerCheck(l, member, base);
  } else {
    base = LowerAddress(l, b.left);
  }
  type = TypeUnqualified(*l.types, type);
  return base;
}

namespace {

// The address of a field of a record: the record's address (through a
// pointer for ->) plus the field's offset. Bit fields, properties and
// methods are not fields here.
MirValue LowerMemberAddress(Lowerer& l, int32_t node) {
  const BinaryRecord b = BinaryOfNode(*l.tree, node);
  if (KindOf(l, b.right) != N_IDENT) return ZeroResult();
  // A variable named through its namespace or module (geo.count) is the
  // variable itself.
  const int32_t named = NodeSymbol(*l.info, node) ? NodeSymbol(*l.info, node) : NodeSymbol(*l.info, b.right);
  if (const Symbol* var = SymbolOf(l, named); var && var->kind == kDeclVar) {
    // A '.' name outside every WITH block was bound to the module's own,
    // and a '..' name (..count, past a local of that name) to the global.
    if (b.left == 0 || KindOf(l, b.left) == N_GLOBALSCOPE) return SymbolAddress(l, named);
    const Symbol* owner = SymbolOf(l, NodeSymbol(*l.info, UnaliasNode(l, b.left)));
    if (owner && owner->kind == kDeclNamespace) return SymbolAddress(l, named);
    // A static data member, named through its type or an object of it.
    const Scope* sc = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), var->scope);
    if (sc && sc->kind == kScopeType) return SymbolAddress(l, named);
  }
  if (!l.udtLayouts) return ZeroResult();
  const Symbol* field = SymbolOf(l, NodeSymbol(*l.info, node));
  if (!field) field = SymbolOf(l, NodeSymbol(*l.info, b.right));
  if (!field || field->kind != kDeclField || (field->flags & (kSymBitField | kSymStatic))) return ZeroResult();
  int32_t baseType = 0;
  const MirValue base = MemberObjectAddress(l, node, baseType);
  if (base.kind == kMirValNone || TypeKindOf(*l.types, baseType) != kTkUdt) return ZeroResult();
  bool found = false;
  int32_t memberType = 0;
  const int64_t offset = FieldOffsetAndType(*l.udtLayouts, baseType, field->name, found, memberType);
  if (!found) return ZeroResult();
  if (offset == 0) return base;
  MirInst i;
  i.op = kMirOpFieldAddr;
  i.type = kMirPtr;
  i.a = base;
  i.imm = offset;
  const MirValue at = EmitInst(l, i);
  // A field of an array's element lies in that array's element storage.
  if (const int64_t key = ElementAddressKey(l, base)) NoteElementAddress(l, at, key);
  return at;
}

// The element address of a fixed-size array written a(i, j ...): the
// array's address plus the row-major index, counted from each dimension's
// lower bound, times the element size; with -earray each index is checked
// against its dimension.
MirValue LowerArrayElementAddress(Lowerer& l, int32_t call) {
  if (MirValue element = LowerSpanElementAddress(l, call); element.kind != kMirValNone) return element;
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t callee = UnaliasNode(l, h.head);
  // Array variables and parameters by name, variables also through their
  // namespace or type (ns.list(i)); array fields by member access, or by
  // name inside a method.
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, callee));
  if (!NamesArrayStorage(s, KindOf(l, callee))) return ZeroResult();
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, s->type));
  if (TypeIsDynArray(*l.types, type)) return LowerDynArrayElementAddress(l, call, callee, type);
  if (TypeKindOf(*l.types, type) != kTkArray) return ZeroResult();
  int32_t length = 0;
  if (StringKindOfType(l, type, length) >= 0) return ZeroResult();
  const int32_t dims = TypeEntryAt(*l.types, type).count / 2;
  const int32_t elementSize = TypeSize(l, TypeBaseOf(*l.types, type));
  if (dims < 1 || dims != h.count || elementSize <= 0) return ZeroResult();
  const MirType w = PointerIntType(l);
  MirValue linear;
  for (int32_t d = 0; d < dims; ++d) {
    bool okLow = false, okHigh = false;
    const int64_t low = ArrayDimBound(*l.types, type, d, false, okLow);
    const int64_t high = ArrayDimBound(*l.types, type, d, true, okHigh);
    if (!okLow || !okHigh || high < low) return ZeroResult();
    const int32_t arg = ChildAt(l, h.start + d);
    MirValue i = LowerIndexOperand(l, arg, w);
    if (i.kind == kMirValNone) return ZeroResult();
    if (l.options & kLowerCheckArray) EmitFixedBoundCheck(l, call, callee, type, d, i);
    if (low != 0) i = EmitBinary(l, kMirOpSub, w, i, EmitConst(l, low, w));
    if (d == 0) {
      linear = i;
    } else {
      linear = EmitBinary(l, kMirOpMul, w, linear, EmitConst(l, high - low + 1, w));
      linear = EmitBinary(l, kMirOpAdd, w, linear, i);
    }
  }
  MirValue base = LowerAddress(l, callee);
  if (base.kind == kMirValNone) return ZeroResult();
  MirValue offset = elementSize == 1 ? linear : EmitBinary(l, kMirOpMul, w, linear, EmitConst(l, elementSize, w));
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, base, offset);
}

}  // namespace

MirValue EmitPointerStep(Lowerer& l, MirValue pointer, int32_t pointerType, MirValue offset, int32_t offsetType,
                         bool subtract) {
  const int32_t stride = PointerStride(l, pointerType);
  if (stride <= 0 || pointer.kind == kMirValNone || offset.kind == kMirValNone) return ZeroResult();
  const MirType w = PointerIntType(l);
  offset = ConvertValueForTypes(l, offset, w, offsetType, 0);
  if (stride > 1) offset = EmitBinary(l, kMirOpMul, w, offset, EmitConst(l, stride, w));
  if (subtract) offset = EmitBinary(l, kMirOpSub, w, EmitZeroConst(l, w), offset);
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, ConvertValue(l, pointer, kMirPtr, false, false), offset);
}

namespace {

// Marks in constNames the names a constant or an enum member can be found
// by: its own, which is its key in the symbol hash from its making on.
void SweepConstNames(Lowerer& l) {
  const SymbolTable& t = *l.symbols;
  l.memo.constNames.assign(l.memo.constNames.size(), 0);
  const auto mark = [&](int32_t name) {
    if (name <= 0) return;
    if (static_cast<size_t>(name) >= l.memo.constNames.size())
      l.memo.constNames.resize(static_cast<size_t>(name) + 256, 0);
    l.memo.constNames[static_cast<size_t>(name)] = 1;
  };
  const auto isConstant = [](const Symbol& s) { return s.kind == kDeclConst || s.kind == kDeclEnumConst; };
  if (t.symbols.size() > 1)
    ForEachRecord(t.symbols, 1, t.symbols.size() - 1, [&](size_t, const Symbol& s) {
      if (isConstant(s)) mark(s.name);
    });
  l.memo.constNamesSwept = t.symbols.size();
}

}  // namespace

bool NoIntConstValue(Lowerer& l, int32_t node) {
  // A name is looked up by its lower-cased spelling, and what is found is
  // a value only when it is a constant or an enum member. Through a
  // 'using' the lookup also notes the import it used, and an alias is found
  // by a name of its own: the evaluator is then asked.
  const SymbolTable& t = *l.symbols;
  if (!t.usingScope.empty() || !t.aliasSymbols.empty()) return false;
  for (int32_t depth = 0; depth < 8; ++depth) {
    const uint16_t kind = KindOf(l, node);
    if (kind == N_BINARY) {
      // Either operand without a value leaves the operator without one; a
      // right operand that is neither a name nor an operator (a literal,
      // mostly) is not asked about.
      const BinaryRecord b = BinaryOfNode(*l.tree, node);
      const uint16_t right = KindOf(l, b.right);
      if ((right == N_IDENT || right == N_BINARY) && NoIntConstValue(l, b.right)) return true;
      node = b.left;
      continue;
    }
    if (kind != N_IDENT) return false;
    if (l.memo.constNamesSwept != t.symbols.size()) SweepConstNames(l);
    // The lower-cased id as the interner knows it already (the evaluator
    // would work it out, which may intern a new text; that is not done here).
    const int32_t id = static_cast<int32_t>(IdentOfNode(*l.tree, node).name);
    const StringInterner& in = *l.interner;
    if (id <= 0 || static_cast<size_t>(id - 1) >= in.entries.size()) return false;
    const size_t k = static_cast<size_t>(id - 1);
    const int32_t name = ((in.capitals[k >> 6] >> (k & 63)) & 1) == 0 ? id : in.entries[k].lowerId;
    return name > 0 && (static_cast<size_t>(name) >= l.memo.constNames.size() ||
                        l.memo.constNames[static_cast<size_t>(name)] == 0);
  }
  return false;
}

ConstEvalInput ConstInputOf(const Lowerer& l) {
  ConstEvalInput in;
  in.tree = l.tree;
  in.interner = l.interner;
  in.intWidth = PointerBits(l);
  in.symbols = l.symbols;
  in.types = l.types;
  in.info = l.info;
  in.sources = l.sources;
  return in;
}

int32_t UnaliasParens(const Lowerer& l, int32_t node) {
  for (int32_t step = 0; step < kUnaliasSteps; ++step) {
    const uint16_t k = KindOf(l, node);
    if (k != N_PAREN) return node;
    const ListHeader h = ListOfNode(*l.tree, node);
    if (h.count != 1) return node;
    node = ChildAt(l, h.start);
    if (node == 0) return 0;
  }
  return node;
}

bool LowerArgcArgvName(Lowerer& l, int32_t node, MirValue& out) {
  if (KindOf(l, node) != N_IDENT) return false;
  // Asked of every name read: the name itself rules nearly all out first.
  const int32_t name = static_cast<int32_t>(IdentOfNode(*l.tree, node).name);
  int32_t index = -1;
  if (name == l.argcName) index = 0;
  else if (name == l.argvName) index = 1;
  if (index < 0) return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  if (!s || s->kind != kDeclVar) return false;
  const Scope* sc = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s->scope);
  if (!sc || sc->kind != kScopeModule) return false;
  const MirType type = index == 0 ? kMirI32 : kMirPtr;
  if (l.fn && !l.fn->isCtor && l.procSymbol == 0) {
    out = MirParamValue(index, type);
    return true;
  }
  // Elsewhere (a procedure, a module constructor) the program's arguments
  // are the runtime's copy, which vx_Init stores before any of them runs.
  const int32_t g = GetGlobalVar(*l.module, Intern(l, index == 0 ? "vxh_argc" : "vxh_argv"), type, 0,
                                 index == 0 ? 4 : PointerBits(l) / 8);
  MirGlobalAt(*l.module, g).isExtern = 1;
  out = EmitLoad(l, MirGlobalValue(g), type, 0);
  return true;
}

// A property or method named without parentheses where an address is
// wanted: a result by reference is the storage it returns; a record by
// value lives in a temporary of the statement, as a call's does.
static MirValue NamedProcAddress(Lowerer& l, int32_t node, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  // Inside a function its own name is where its result is kept, so READ,
  // INPUT and SWAP write the result as FUNCTION = does. A result handed
  // back by reference, or in the caller's descriptor, keeps the call's
  // meaning.
  if (s && s->kind == kDeclProc && l.resultSlot >= 0 && l.resultVarSlot < 0 && !l.returnsByref &&
      l.procSymbol != 0) {
    for (int32_t o = symbol, steps = 0; o != 0 && steps < 255; ++steps) {
      if (o == l.procSymbol) return ObjectResultAddress(l);
      const Symbol* next = SymbolOf(l, o);
      o = next ? next->nextSameName : 0;
    }
  }
  if (s && s->kind == kDeclProc && ProcReturnsByref(l, symbol)) return LowerCallToProc(l, node, symbol, 0, 0, kMirPtr, true);
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  if (!IsUdtType(l, type) || !ObjectTypeSupported(l, type)) return ZeroResult();
  return ObjectTemporaryAddress(l, node, type);
}

// cast(T, x) of an object x of a user type T or of one derived from T:
// x itself, base and derived objects sharing one address; none for any
// other node.
static MirValue BaseCastAddress(Lowerer& l, int32_t node) {
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  if (h.count != 2 || KindOf(l, callee) != N_IDENT || NodeSymbol(*l.info, callee) ||
      NameText(l, IdentOfNode(*l.tree, callee).name) != "cast")
    return ZeroResult();
  const int32_t written = ChildAt(l, h.start);
  if (KindOf(l, written) != N_TYPEREF) return ZeroResult();
  const int32_t target = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, written)));
  const int32_t x = UnaliasNode(l, ChildAt(l, h.start + 1));
  int32_t from = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, x)));
  // `this` stands for the object it points to.
  const int32_t self = CurrentThisSymbol(l);
  const bool isThis = self && KindOf(l, x) == N_IDENT && NodeSymbol(*l.info, x) == self;
  if (isThis && TypeKindOf(*l.types, from) == kTkPointer) from = TypeUnqualified(*l.types, TypeBaseOf(*l.types, from));
  if (!IsUdtType(l, target) || !IsUdtType(l, from) || IsInterfaceValueType(l, target) ||
      TypeDerivationDepth(*l.types, from, target) < 0)
    return ZeroResult();
  return isThis ? LoadThis(l) : ObjectOperandAddress(l, x, from);
}

MirValue LowerAddressSlow(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  // The object of an enclosing WITH block, addressed once at its top.
  for (size_t i = l.withNodes.size(); i-- > 0;)
    if (l.withNodes[i] == node) return EmitLoad(l, MirSlotValue(l.withSlots[i]), kMirPtr, 0);
  switch (KindOf(l, node)) {
    case N_IDENT: {
      const int32_t symbol = NodeSymbol(*l.info, node);
      const Symbol* s = SymbolOf(l, symbol);
      // A field named alone inside a method is a field of `this`.
      if (s && s->kind == kDeclField && !(s->flags & (kSymBitField | kSymStatic))) return ThisFieldAddress(l, symbol);
      MirValue temp;
      if (s && s->kind == kDeclType && LowerTypeNameValue(l, node, temp)) return temp;
      if (s && s->kind == kDeclProc) return NamedProcAddress(l, node, symbol);
      if (!IsVariableSymbol(s)) return ZeroResult();
      return SymbolAddress(l, symbol);
    }
    case N_TUPLE: {
      MirValue temp;
      return LowerTypeExprAddress(l, node, temp) ? temp : ZeroResult();
    }
    case N_DEREF: {
      const UnaryRecord u = UnaryOfNode(*l.tree, node);
      // *sp through a user operator *: what it refers to, or the object it
      // returns in a temporary of the statement.
      if (IsOperatorCallNode(l, node)) {
        if (const MirValue at = LowerByrefOperatorAddress(l, node); at.kind != kMirValNone) return at;
        const int32_t type = StripByref(l, TypeOfNode(l, node));
        return IsUdtType(l, type) && ObjectTypeSupported(l, type) ? ObjectTemporaryAddress(l, node, type) : ZeroResult();
      }
      // *s of a string (no pointer) is its first character.
      const int32_t operandType = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, u.operand)));
      if (!NodeSymbol(*l.info, node) && TypeKindOf(*l.types, operandType) != kTkPointer) {
        if (MirValue c = LowerFirstCharAddress(l, u.operand); c.kind != kMirValNone) return c;
      }
      MirValue p = ConvertValue(l, LowerExpr(l, u.operand), kMirPtr, false, false);
      if (l.options & kLowerCheckNullPtr) EmitNullPointerCheck(l, node, p);
      return p;
    }
    case N_MEMBER: {
      // A property that returns an array: the temporary holding it.
      MirValue result;
      if (TypeIsDynArray(*l.types, TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)))) &&
          TryLowerDirectCall(l, node, kMirPtr, result))
        return result;
      const MirValue field = LowerMemberAddress(l, node);
      if (field.kind != kMirValNone) return field;
      const int32_t named = NodeSymbol(*l.info, node);
      return NamedProcAddress(l, node, named ? named : NodeSymbol(*l.info, BinaryOfNode(*l.tree, node).right));
    }
    case N_INDEX:
      return LowerIndexAddress(l, node);
    case N_CALL: {
      // A function that returns by reference gives the storage itself.
      if (CallReturnsByref(l, node)) return LowerByrefCallAddress(l, node);
      if (const MirValue at = BaseCastAddress(l, node); at.kind != kMirValNone) return at;
      // peek([type,] p) names the memory at p, so it can be assigned to.
      if (MirValue at; LowerPeek(l, node, true, at)) return at;
      // An array a function returns lives in the call's temporary descriptor.
      if (MirValue result; LowerArrayCallAddress(l, node, result)) return result;
      if (MirValue result; LowerFixedStringCallAddress(l, node, result)) return result;
      MirValue element = LowerArrayElementAddress(l, node);
      // An object made by a call lives in a temporary of the statement.
      const int32_t type = StripByref(l, TypeOfNode(l, node));
      if (element.kind == kMirValNone && IsUdtType(l, type) && ObjectTypeSupported(l, type))
        element = ObjectTemporaryAddress(l, node, type);
      return element;
    }
    case N_BINARY:
    case N_UNARY: {
      // An object made by an operator lives in a temporary of the statement.
      const int32_t type = StripByref(l, TypeOfNode(l, node));
      if (IsUdtType(l, type) && ObjectTypeSupported(l, type)) return ObjectTemporaryAddress(l, node, type);
      // An array an operator returns: the temporary holding it, unconverted.
      if (TypeIsDynArray(*l.types, TypeUnqualified(*l.types, type))) return LowerOperatorNode(l, node, kMirVoid);
      return ZeroResult();
    }
    default:
      return ZeroResult();
  }
}

MirType CharPointerElementType(Lowerer& l, int32_t node) {
  const uint16_t k = KindOf(l, node);
  if (k != N_DEREF && k != N_INDEX) return kMirVoid;
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  const int builtin = TypeKindOf(*l.types, type) == kTkBuiltin ? TypeBuiltinOf(*l.types, type) : 0;
  if (builtin != kTyZstring && builtin != kTyWstring) return kMirVoid;
  const int32_t through = k == N_DEREF ? UnaryOfNode(*l.tree, node).operand : ListOfNode(*l.tree, node).head;
  if (TypeKindOf(*l.types, TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, through)))) != kTkPointer)
    return kMirVoid;
  if (builtin == kTyZstring) return kMirI8;
  return l.types->layout.wcharBytes == 4 ? kMirI32 : kMirI16;
}

bool IsScalarValueExpr(Lowerer& l, int32_t node) {
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  if (type == 0) return false;
  const uint8_t kind = TypeKindOf(*l.types, type);
  if (kind == kTkEnum) return true;
  if (kind != kTkBuiltin) return false;
  const int builtin = TypeBuiltinOf(*l.types, type);
  return builtin != kTyVoid && builtin != kTyString && builtin != kTyZstring && builtin != kTyWstring &&
         builtin != kTyUstring;
}

namespace {

// The value of an integer literal whose type lowers to `t`: its constant,
// a float one for a float type (128-bit ones out of line, so that the
// commonest literals pay for no instruction record on the stack).
inline MirValue IntLiteralConst(Lowerer& l, int32_t node, MirType t) {
  const LiteralRecord r = LiteralOfNode(*l.tree, node);
  if (t == kMirI128) return EmitInt128Const(l, r.intValue, r.word2);
  if (IsFloatMirType(t)) return EmitFloatConst(l, static_cast<double>(static_cast<int64_t>(r.intValue)), t);
  return EmitConst(l, static_cast<int64_t>(r.intValue), t == kMirVoid || !IsIntMirType(t) ? kMirI64 : t);
}

// Kept out of LowerExpr, so that the literals and names it lowers itself
// do not pay for the saved registers and stack frame of the full switch.
[[gnu::noinline]] MirValue LowerExprSlow(Lowerer& l, int32_t node) {
  if (node == 0) return ZeroResult();
  const int32_t type = TypeOfNode(l, node);
  const MirType t = LowerMirType(l, StripByref(l, type));
  const uint16_t kind = KindOf(l, node);
  if (IsFloatMirType(t) && (kind == N_UNARY || kind == N_BINARY) && !NodeSymbol(*l.info, node)) {
    double v = 0;
    if (FoldFloatConst(*l.tree, node, v, 0, l.symbols, ScopeForNode(l, node), l.interner))
      return EmitFloatConst(l, v, t);
  }
  switch (kind) {
    case N_INT_LIT:
      return IntLiteralConst(l, node, t);
    case N_FLOAT_LIT: {
      const LiteralRecord r = LiteralOfNode(*l.tree, node);
      if (IsIntMirType(t)) return EmitConst(l, static_cast<int64_t>(r.floatValue), t);
      return EmitFloatConst(l, r.floatValue, IsFloatMirType(t) ? t : kMirF64);
    }
    case N_STRING_LIT:
      return LowerStringLiteral(l, node);
    case N_IDENT:
    case N_MEMBER: {
      MirValue bits;
      if (LowerBitFieldRead(l, node, bits)) return bits;
      return LowerName(l, node, t);
    }
    case N_UNARY:
      return LowerUnaryExpr(l, node, t);
    case N_BINARY: {
      MirValue tuple;
      // Only = and <> compare tuples, which the operator tells at once.
      const uint16_t op = BinaryOfNode(*l.tree, node).op;
      if ((op == TK_EQ || op == TK_NE) && TryLowerTupleEquality(l, node, tuple)) return tuple;
      if (IsFloatMirType(t) && TryFoldFloatArithmetic(l, node, t, tuple)) return tuple;
      return LowerBinaryExpr(l, node, t);
    }
    case N_CALL: {
      // A call of an array variable reads an element.
      const int32_t callee = UnaliasNode(l, ListOfNode(*l.tree, node).head);
      const uint16_t ck = KindOf(l, callee);
      const int32_t calleeSymbol = ck == N_IDENT || ck == N_MEMBER ? NodeSymbol(*l.info, callee) : 0;
      const Symbol* s = SymbolOf(l, calleeSymbol);
      // A variable that holds a procedure pointer is called through it.
      if (s && IndirectCallType(l, callee, calleeSymbol)) s = nullptr;
      // So is one that holds a closure.
      if (s && ClosureInvokeTarget(l, callee, calleeSymbol)) s = nullptr;
      if (s && s->kind == kDeclField && t != kMirVoid && IsArrayElementCall(l, node)) {
        // An element of an array field, also one a method names bare.
        MirValue address = LowerArrayElementAddress(l, node);
        return EmitLoad(l, address, t, t == kMirAgg ? TypeSize(l, type) : 0);
      }
      if (s && ((ck == N_IDENT && IsVariableSymbol(s)) || (ck == N_MEMBER && s->kind == kDeclVar) ||
                (ck == N_MEMBER && s->kind == kDeclField && TypeIsDynArray(*l.types, TypeUnqualified(*l.types, s->type))))) {
        if (t == kMirVoid) return ZeroResult();
        MirValue address = LowerArrayElementAddress(l, node);
        return EmitLoad(l, address, t, t == kMirAgg ? TypeSize(l, type) : 0);
      }
      return LowerCallValue(l, node, t);
    }
    case N_NEW:
      return LowerNewExpr(l, node);
    case N_CLOSURE: {
      MirValue v;
      return LowerClosure(l, node, v) ? v : ZeroResult();
    }
    case N_INDEX:
    case N_DEREF: {
      if (const MirType c = t == kMirVoid ? CharPointerElementType(l, node) : kMirVoid; c != kMirVoid)
        return EmitLoad(l, LowerAddress(l, node), c, 0);
      if (t == kMirVoid) return ZeroResult();
      if (MirValue v; LowerIndexOperatorValue(l, node, v) || LowerFirstCharOfValue(l, node, t, v) ||
                         LowerCharOfStringValue(l, node, t, v))
        return v;
      MirValue address = LowerAddress(l, node);
      return EmitLoad(l, address, t, t == kMirAgg ? TypeSize(l, type) : 0);
    }
    case N_ADDROF: {
      const UnaryRecord u = UnaryOfNode(*l.tree, node);
      const int32_t target = UnaliasNode(l, u.operand);
      // @proc is the procedure's code address.
      if (KindOf(l, target) == N_IDENT) {
        const int32_t symbol = NodeSymbol(*l.info, target);
        const Symbol* s = SymbolOf(l, symbol);
        if (s && s->kind == kDeclProc) return EmitProcAddress(l, symbol);
        // @this is the object's address, which the hidden parameter holds.
        if (symbol && symbol == CurrentThisSymbol(l)) return LoadThis(l);
      }
      // @proc( ) with nothing between the parentheses names the procedure
      // as @proc does: its code address, unless it returns by reference,
      // when the storage it gives is meant.
      if (KindOf(l, target) == N_CALL && ListOfNode(*l.tree, target).count == 0) {
        const int32_t head = UnaliasNode(l, ListOfNode(*l.tree, target).head);
        const int32_t symbol = KindOf(l, head) == N_IDENT ? NodeSymbol(*l.info, head) : 0;
        const Symbol* s = SymbolOf(l, symbol);
        if (s && s->kind == kDeclProc && !ProcReturnsByref(l, symbol)) return EmitProcAddress(l, symbol);
      }
      // @Type.method (a static method, say, handed on as a callback) is the
      // method's code address too.
      if (KindOf(l, target) == N_MEMBER) {
        int32_t symbol = NodeDecision(*l.info, target);
        if (!symbol) symbol = NodeSymbol(*l.info, target);
        if (!symbol) symbol = NodeSymbol(*l.info, BinaryOfNode(*l.tree, target).right);
        const Symbol* s = SymbolOf(l, symbol);
        if (s && s->kind == kDeclProc && !ProcReturnsByref(l, symbol)) return EmitProcAddress(l, symbol);
      }
      // @"text" is the address of the literal's characters in the pool.
      if (KindOf(l, target) == N_STRING_LIT) return LowerStringLiteral(l, target);
      // So is @ of a text made of constants only (Chr(65), "a" & "b"), as
      // it is in a DIM's initialiser.
      if (std::string text; ConstStringText(l, target, text, 0)) return StringLiteralGlobal(l, text);
      // What is written through the address of *s writes into s, so an
      // empty string, which has no character to give, is checked as a store.
      return LowerStoreAddress(l, u.operand);
    }
    case N_INTRINSIC: {
      MirValue v;
      if (DeclOfNode(*l.tree, node).op == KW_THREADCALL && LowerThreadCall(l, node, v)) return v;
      if (DeclOfNode(*l.tree, node).op == KW_OPEN) return LowerOpenFunction(l, node);
      if (DeclOfNode(*l.tree, node).op == KW_CLOSE) return LowerCloseFunction(l, node);
      if (DeclOfNode(*l.tree, node).op == KW_GET || DeclOfNode(*l.tree, node).op == KW_PUT)
        return LowerGetPutFunction(l, node);
      if (DeclOfNode(*l.tree, node).op == KW_INPUT) return LowerInputFunction(l, node);
      return ZeroResult();
    }
    case N_PAREN: {
      const ListHeader h = ListOfNode(*l.tree, node);
      if (h.count != 1) return ZeroResult();
      return LowerExpr(l, ChildAt(l, h.start));
    }
    case N_TUPLE: {
      MirValue value;
      return LowerTypeExprValue(l, node, value) ? value : ZeroResult();
    }
    default:
      return ZeroResult();
  }
}

}  // namespace

namespace {

// An integer literal needs none of the full switch's work before its case.
[[gnu::noinline]] MirValue LowerIntLiteralExpr(Lowerer& l, int32_t node) {
  return IntLiteralConst(l, node, LowerMirType(l, StripByref(l, TypeOfNode(l, node))));
}

// A variable or parameter read by its bare name (outside WITH blocks), the
// commonest expression, goes straight to its storage: no bit field, no
// constant, no procedure and no argc or argv, as LowerName would find.
[[gnu::noinline]] MirValue LowerIdentExpr(Lowerer& l, int32_t node) {
  const int32_t symbol = NodeSymbol(*l.info, node);
  const Symbol* s = SymbolOf(l, symbol);
  if (IsVariableSymbol(s)) {
    const int32_t name = static_cast<int32_t>(IdentOfNode(*l.tree, node).name);
    if (name != l.argcName && name != l.argvName) {
      const int32_t type = StripByref(l, TypeOfNode(l, node));
      const MirType t = LowerMirType(l, type);
      if (t == kMirVoid) return ZeroResult();
      const MirValue address = SymbolAddress(l, symbol);
      if (address.kind == kMirValNone) return ZeroResult();
      return EmitLoad(l, address, t, t == kMirAgg ? TypeSize(l, type) : 0);
    }
  }
  return LowerExprSlow(l, node);
}

}  // namespace

MirValue LowerExpr(Lowerer& l, int32_t node) {
  // Only a dispatch by kind, so that it saves no registers: each path
  // that does work sets up its own frame.
  const uint16_t kind = KindOf(l, node);
  if (kind == N_INT_LIT) return LowerIntLiteralExpr(l, node);
  if (kind == N_IDENT && l.withNodes.empty()) return LowerIdentExpr(l, node);
  return LowerExprSlow(l, node);
}

MirValue LowerCondition(Lowerer& l, int32_t node) {
  const int32_t saved = l.conditionNode;
  l.conditionNode = UnaliasNode(l, node);
  // Objects and strings the condition made end before the branch: a
  // loop's condition runs once per pass, and a body that leaves by RETURN,
  // EXIT or GOTO never reaches the statement's end, where they would
  // otherwise go. The truth value is a number by now; a whole aggregate
  // (no truth value, a skip) keeps its strings to the statement's end.
  const int32_t objects = static_cast<int32_t>(l.tempObjects.size());
  const int32_t strings = static_cast<int32_t>(l.tempStrings.size());
  MirValue v = LowerTruthOperand(l, node);
  ReleaseTempObjects(l, objects);
  if (v.type != kMirAgg) ReleaseTempStrings(l, strings);
  l.conditionNode = saved;
  return v;
}

}  // namespace vexa
