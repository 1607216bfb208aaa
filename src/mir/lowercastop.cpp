// Cast operators of user-defined types where lowering needs a scalar or a
// narrow string: the numeric arguments of built-ins, math operands, indexes
// and every conversion of a value of a user type to a number, boolean,
// pointer or character code; and text from a cast to string, to a zstring
// reference or to a zstring pointer. The operator is chosen by the typing
// pass's own rules (the same choice the checker accepted), called with the
// value's address as `this`, and its result converted on.
#include "src/mir/lowercastop.h"

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerslice.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/typing/typing.h"
#include "symbols/conversions/user_conversion_costs.h"

namespace vexa {

namespace {

int32_t Unqual(Lowerer& l, int32_t type) { return TypeUnqualified(*l.types, type); }

// The typing pass's cast choices run over the unit's tables.
struct CastChooser {
  Typer t;
  TypingCounters counters;
  explicit CastChooser(Lowerer& l) {
    TypingInput in;
    in.tree = l.tree;
    in.symbols = l.symbols;
    in.types = l.types;
    in.names = l.interner;
    in.diags = l.diags;
    in.info = l.info;
    in.interfaces = l.interfaces;
    InitTyper(t, in, counters);
  }
};

bool IsScalarMir(MirType t) { return t != kMirVoid && t != kMirAgg; }

// A user type (not an interface) whose values have a size.
int32_t UdtOf(Lowerer& l, int32_t type) {
  const int32_t t = Unqual(l, StripByref(l, type));
  if (!IsUdtType(l, t) || TypeFlagBit6(*l.types, t) || TypeSize(l, t) <= 0) return 0;
  return FindMemberProc(l, t, "cast") ? t : 0;
}

bool ReturnsReference(Lowerer& l, int32_t cast) {
  const Symbol* s = SymbolOf(l, cast);
  if (!s) return false;
  const int32_t node = static_cast<int32_t>(s->payload);
  return (NodeFlagsAt(*l.tree, node) & NF_BYREF) || (DeclOfNode(*l.tree, node).declFlags & kModByrefResult) ||
         TypeKindOf(*l.types, Unqual(l, s->type)) == kTkByref;
}

int32_t ResultType(Lowerer& l, int32_t cast) {
  const Symbol* s = SymbolOf(l, cast);
  return s ? Unqual(l, StripByref(l, s->type)) : 0;
}

// The operator's value: by value as it returns it, a reference read.
MirValue CallCast(Lowerer& l, int32_t cast, MirValue self) {
  MirValue v = EmitDispatchedCall(l, cast, self, nullptr, 0);
  if (v.kind == kMirValNone || !ReturnsReference(l, cast)) return v;
  const int32_t rt = ResultType(l, cast);
  const MirType mt = LowerMirType(l, rt);
  return IsScalarMir(mt) ? EmitLoad(l, v, mt, 0) : v;
}

bool NamesProc(Lowerer& l, int32_t node) {
  const uint16_t k = KindOf(l, node);
  if (k != N_IDENT && k != N_MEMBER) return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  return s && s->kind == kDeclProc;
}

MirValue SpillToTemp(Lowerer& l, MirValue v, int32_t type) {
  const int32_t slot = NewTempSlot(l, kMirAgg, TypeSize(l, type));
  if (slot < 0) return ZeroResult();
  EmitStore(l, MirSlotValue(slot), v);
  return MirSlotValue(slot);
}

// The wanted source type of a conversion to MIR type m when the target's
// language type is not known: double for floats, else integer.
int32_t DefaultTarget(MirType m) { return BuiltinType(IsFloatMirType(m) ? kTyDouble : kTyInteger); }

// The code of the first character of the text a cast returns by reference
// or pointer, for a type that has no scalar cast at all.
bool CharCodeOf(Lowerer& l, int32_t udt, MirValue self, MirValue& out) {
  CastChooser c(l);
  int32_t charType = 0;
  const int32_t cast = CastOperatorTarget(c.t, udt, &charType);
  if (!cast || !charType) return false;
  const MirValue p = EmitDispatchedCall(l, cast, self, nullptr, 0);
  if (p.kind == kMirValNone) return false;
  const MirType ct = LowerMirType(l, charType);
  out = ConvertValueForTypes(l, EmitLoad(l, p, ct, 0), kMirI32, charType, 0);
  return out.kind != kMirValNone;
}

// The operator's value converted to m (a boolean result becomes -1 for an
// integer target).
bool ConvertCall(Lowerer& l, int32_t udt, int32_t cast, MirValue self, MirType m, int32_t target, MirValue& out) {
  if (!cast) {
    if (!IsIntMirType(m) || !CharCodeOf(l, udt, self, out)) return false;
    out = ConvertValueForTypes(l, out, m, BuiltinType(kTyLong), target);
    return out.kind != kMirValNone;
  }
  const MirValue v = CallCast(l, cast, self);
  if (v.kind == kMirValNone) return false;
  out = ConvertValueForTypes(l, v, m, ResultType(l, cast), target);
  return out.kind != kMirValNone;
}

}  // namespace

int32_t FindScalarCastOperator(Lowerer& l, int32_t udt, int32_t target, bool exact) {
  udt = Unqual(l, StripByref(l, udt));
  if (!FindMemberProc(l, udt, "cast")) return 0;
  CastChooser c(l);
  const int32_t want = Unqual(l, StripByref(l, target));
  int32_t cast = 0;
  const int b = want ? BuiltinOf(l, want) : 0;
  if (exact && want && (TypeKindOf(*l.types, want) == kTkEnum || (b >= kTyByte && b <= kTyBoolean))) {
    int32_t count = 0;
    cast = BestScalarCast(c.t, udt, want, &count);
  }
  if (!cast) cast = HasCastTo(c.t, udt, want);
  return cast && IsScalarMir(LowerMirType(l, ResultType(l, cast))) ? cast : 0;
}

MirValue UdtOperandAddress(Lowerer& l, int32_t node) {
  if (!NamesProc(l, node)) {
    const MirValue at = LowerAddress(l, node);
    if (at.kind != kMirValNone) return at;
  }
  const int32_t type = Unqual(l, StripByref(l, TypeOfNode(l, node)));
  if (!IsUdtType(l, type) || TypeSize(l, type) <= 0) return ZeroResult();
  const MirValue v = LowerExpr(l, node);
  if (v.kind == kMirValNone || v.type == kMirPtr) return v;
  return SpillToTemp(l, v, type);
}

bool TryLowerUdtToScalar(Lowerer& l, int32_t node, int32_t target, MirType m, MirValue& out) {
  const int32_t udt = UdtOf(l, TypeOfNode(l, node));
  if (!udt || !IsScalarMir(m)) return false;
  const int32_t want = target ? target : DefaultTarget(m);
  int32_t cast = 0;
  if (m == kMirPtr && target && TypeKindOf(*l.types, Unqual(l, StripByref(l, target))) == kTkPointer) {
    CastChooser c(l);
    cast = ResolveUserConversion(c.t, udt, Unqual(l, StripByref(l, target)));
  }
  if (!cast) cast = FindScalarCastOperator(l, udt, want, target != 0);
  const MirValue self = UdtOperandAddress(l, node);
  return self.kind != kMirValNone && ConvertCall(l, udt, cast, self, m, target, out);
}

MirValue LowerScalarOperand(Lowerer& l, int32_t node, MirType m) {
  MirValue v;
  if (TryLowerUdtToScalar(l, node, 0, m, v)) return v;
  v = LowerExpr(l, node);
  if (v.kind == kMirValNone) return v;
  return ConvertValueForTypes(l, v, m, TypeOfNode(l, node), 0);
}

MirValue LowerIndexOperand(Lowerer& l, int32_t node, MirType m) {
  const int32_t udt = UdtOf(l, TypeOfNode(l, node));
  if (udt && IsScalarMir(m)) {
    MirValue out;
    const MirValue self = UdtOperandAddress(l, node);
    if (self.kind != kMirValNone && ConvertCall(l, udt, FindScalarCastOperator(l, udt, 0, false), self, m, 0, out))
      return out;
  }
  const MirValue v = LowerExpr(l, node);
  return v.kind == kMirValNone ? v : ConvertValueForTypes(l, v, m, TypeOfNode(l, node), 0);
}

int LowerUdtCastOperand(Lowerer& l, int32_t node, int32_t other, bool pointers, MirValue& out, int32_t& type) {
  const int32_t udt = UdtOf(l, TypeOfNode(l, node));
  if (!udt) return 0;
  int32_t cast = 0;
  // Compared with a pointer, the value is its conversion to that pointer.
  const int32_t o = Unqual(l, StripByref(l, other));
  if (pointers && TypeKindOf(*l.types, o) == kTkPointer) {
    CastChooser c(l);
    cast = ResolveUserConversion(c.t, udt, o);
  }
  if (!cast) cast = FindScalarCastOperator(l, udt, UdtOf(l, other) ? 0 : other, false);
  if (!cast) return 0;
  const MirValue self = UdtOperandAddress(l, node);
  out = self.kind == kMirValNone ? ZeroResult() : CallCast(l, cast, self);
  if (out.kind == kMirValNone) return -1;
  type = ResultType(l, cast);
  return 1;
}

bool ConvertUdtValue(Lowerer& l, MirValue v, MirType m, int32_t srcType, int32_t dstType, MirValue& out) {
  if (v.kind == kMirValNone || v.type != kMirAgg || !IsScalarMir(m)) return false;
  const int32_t udt = UdtOf(l, srcType);
  if (!udt || (dstType && UdtOf(l, dstType))) return false;
  int32_t cast = 0;
  if (m == kMirPtr && dstType && TypeKindOf(*l.types, Unqual(l, StripByref(l, dstType))) == kTkPointer) {
    CastChooser c(l);
    cast = ResolveUserConversion(c.t, udt, Unqual(l, StripByref(l, dstType)));
  }
  if (!cast) cast = FindScalarCastOperator(l, udt, dstType ? dstType : DefaultTarget(m), dstType != 0);
  // The value has no storage of its own here: the operator gets a copy.
  const MirValue self = SpillToTemp(l, v, udt);
  return self.kind != kMirValNone && ConvertCall(l, udt, cast, self, m, dstType, out);
}

bool LowerUdtStringCast(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t udt = UdtOf(l, TypeOfNode(l, node));
  if (!udt) return false;
  CastChooser c(l);
  int32_t status = 0, kind = 0;
  const int32_t cast = ChooseStringCast(c.t, udt, 1, &status, &kind);
  // A string result is a descriptor; the zstring forms point at characters;
  // a ustring result (when that is the type's only text) is made narrow.
  if (!cast || (kind != 1 && kind != 2 && kind != 3 && kind != 4)) return false;
  const MirValue self = UdtOperandAddress(l, node);
  if (self.kind == kMirValNone) return false;
  const MirValue v = EmitDispatchedCall(l, cast, self, nullptr, 0);
  if (v.kind == kMirValNone) return false;
  if (kind == 1) {
    out = v;
    return true;
  }
  RtlArgList args;
  if (kind == 2) {
    PushArg(args, v);
    out = EmitRtlCall(l, kRtlUStrToStr, args);
    return out.kind != kMirValNone;
  }
  PushValueArg(args, v);
  out = EmitRtlCall(l, kRtlStrAllocTempDescZ, args);
  return out.kind != kMirValNone;
}

bool LowerUdtAsWString(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t udt = UdtOf(l, TypeOfNode(l, node));
  if (!udt) return false;
  CastChooser c(l);
  int32_t status = 0, kind = 0;
  const int32_t cast = ChooseStringCast(c.t, udt, 3, &status, &kind);
  if (!cast || (kind != 5 && kind != 6)) return false;
  const MirValue self = UdtOperandAddress(l, node);
  if (self.kind == kMirValNone) return false;
  out = EmitDispatchedCall(l, cast, self, nullptr, 0);
  return out.kind != kMirValNone;
}

bool LowerUdtAsUString(Lowerer& l, int32_t node, MirValue& out) {
  node = UnaliasNode(l, node);
  // A concatenation of user values keeps the narrow casts of its operands.
  if (KindOf(l, node) == N_BINARY) return false;
  const int32_t udt = UdtOf(l, TypeOfNode(l, node));
  if (!udt) return false;
  CastChooser c(l);
  int32_t status = 0, kind = 0;
  const int32_t cast = ChooseStringCast(c.t, udt, 2, &status, &kind);
  if (!cast || kind != 2) return false;
  const MirValue self = UdtOperandAddress(l, node);
  if (self.kind == kMirValNone) return false;
  out = EmitDispatchedCall(l, cast, self, nullptr, 0);
  return out.kind != kMirValNone;
}

int32_t CastOperatorTo(Lowerer& l, int32_t udt, int32_t type) {
  const int32_t t = Unqual(l, StripByref(l, type));
  int32_t steps = 0;
  for (int32_t s = FindMemberProc(l, Unqual(l, udt), "cast"); s && steps < 4096; s = NextOverload(l, s), ++steps)
    if (ResultType(l, s) == t) return s;
  return 0;
}

bool ConstructFromUdtCast(Lowerer& l, MirValue dest, int32_t type, int32_t node) {
  const int32_t t = Unqual(l, StripByref(l, type));
  node = UnaliasNode(l, node);
  // cast(T, x) of an object names x's own operator for T.
  if (KindOf(l, node) == N_CALL) {
    const ListHeader h = ListOfNode(*l.tree, node);
    const int32_t callee = UnaliasNode(l, h.head);
    if (h.count == 2 && KindOf(l, callee) == N_IDENT && !NodeSymbol(*l.info, callee) &&
        NameText(l, IdentOfNode(*l.tree, callee).name) == "cast" && Unqual(l, StripByref(l, TypeOfNode(l, node))) == t)
      node = UnaliasNode(l, ChildAt(l, h.start + 1));
  }
  const int32_t udt = UdtOf(l, TypeOfNode(l, node));
  if (!udt || udt == t || !IsUdtType(l, t) || dest.kind == kMirValNone) return false;
  const int32_t cast = CastOperatorTo(l, udt, t);
  if (!cast) return false;
  const MirValue self = UdtOperandAddress(l, node);
  if (self.kind == kMirValNone) return false;
  const MirValue v = EmitDispatchedCall(l, cast, self, nullptr, 0);
  if (v.kind == kMirValNone) return false;
  // A reference is copied; a value returned is a new object that moves in.
  if (ReturnsReference(l, cast)) CopyConstructValue(l, dest, v, t);
  else EmitStore(l, dest, v);
  return true;
}

namespace {

// The operand of a built-in cast(T, x) or cptr(T, x) with its target T (the
// call's type, else the type written), byref removed; 0 for any other node.
int32_t BuiltinCastOperand(Lowerer& l, int32_t node, int32_t& target) {
  target = 0;
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_CALL) return 0;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  if (h.count != 2 || KindOf(l, callee) != N_IDENT || NodeSymbol(*l.info, callee)) return 0;
  const std::string& name = NameText(l, IdentOfNode(*l.tree, callee).name);
  if (name != "cast" && name != "cptr") return 0;
  target = TypeOfNode(l, node);
  const int32_t first = ChildAt(l, h.start);
  if (!target && KindOf(l, first) == N_TYPEREF) target = TypeOfNode(l, first);
  target = StripByref(l, target);
  return UnaliasNode(l, ChildAt(l, h.start + 1));
}

}  // namespace

int32_t StringCastOperand(Lowerer& l, int32_t node) {
  int32_t target = 0;
  const int32_t operand = BuiltinCastOperand(l, node, target);
  if (!operand || !IsStringType(l, target)) return 0;
  const int32_t from = StripByref(l, TypeOfNode(l, operand));
  if (IsStringType(l, from)) return operand;
  // A user type's narrow cast gives the text of a cast to string.
  if (!IsUStringType(l, target) && UdtOf(l, from)) {
    CastChooser c(l);
    int32_t status = 0, kind = 0;
    const int32_t cast = ChooseStringCast(c.t, UdtOf(l, from), 1, &status, &kind);
    if (cast && (kind == 1 || kind == 3 || kind == 4)) return operand;
  }
  return 0;
}

int32_t BufferCastOperand(Lowerer& l, int32_t node, int32_t& type) {
  const int32_t operand = BuiltinCastOperand(l, node, type);
  type = TypeUnqualified(*l.types, type);
  if (operand && IsFixedStringType(l, type)) return operand;
  type = 0;
  return 0;
}

int32_t UStringCastOfText(Lowerer& l, int32_t node) {
  int32_t target = 0;
  const int32_t operand = BuiltinCastOperand(l, node, target);
  if (!operand || !IsUStringType(l, target)) return 0;
  const int32_t from = StripByref(l, TypeOfNode(l, operand));
  int32_t length = 0;
  return StringKindOfType(l, from, length) >= 0 || SliceKindOfType(l, from) != 0 ? operand : 0;
}

}  // namespace vexa
