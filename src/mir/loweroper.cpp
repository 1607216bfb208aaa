// Operator and property procedures: an expression that the checker bound
// to an OPERATOR procedure becomes a call of it (a global operator gets
// both operands, a member operator the left one as its object), a
// compound assignment on an object goes through the type's own operator
// (such as "+=") or the binary operator and an assignment, and an
// assignment to a property calls its setter with the index arguments
// first and the value last.
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerinit.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerparams.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

int32_t Unqual(Lowerer& l, int32_t type) { return TypeUnqualified(*l.types, type); }

uint16_t DeclaringKeyword(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) return 0;
  const int32_t node = static_cast<int32_t>(s->payload);
  return KindOf(l, node) == N_PROC ? DeclOfNode(*l.tree, node).op : 0;
}

bool IsOperatorProc(Lowerer& l, int32_t symbol) { return DeclaringKeyword(l, symbol) == KW_OPERATOR; }

bool IsPropertyProc(Lowerer& l, int32_t symbol) { return DeclaringKeyword(l, symbol) == KW_PROPERTY; }

bool ReturnsByref(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  return s && (NodeFlagsAt(*l.tree, static_cast<int32_t>(s->payload)) & NF_BYREF) != 0;
}

// The value of a call converted to what the expression's context wants.
MirValue ConvertResult(Lowerer& l, MirValue v, int32_t symbol, int32_t node, MirType wanted) {
  const Symbol* s = SymbolOf(l, symbol);
  if (v.kind == kMirValNone || !s || wanted == kMirVoid || wanted == kMirAgg || v.type == kMirAgg) return v;
  if (IsStringType(l, s->type)) return v;
  return ConvertValueForTypes(l, v, wanted, s->type, TypeOfNode(l, node));
}

// A member operator's object: the operand's storage, or a temporary
// holding its value.
MirValue OperandObject(Lowerer& l, int32_t operand) {
  const int32_t type = StripByref(l, TypeOfNode(l, operand));
  MirValue at = LowerAddress(l, operand);
  if (at.kind == kMirValNone && IsUdtType(l, type)) at = ObjectOperandAddress(l, operand, type);
  return at;
}

// `address`: an operator that returns a reference gives the address of
// what it refers to, not its value.
MirValue CallOperator(Lowerer& l, int32_t symbol, int32_t left, int32_t right, int32_t node = 0,
                      bool address = false) {
  const int32_t params = ProcParamCount(l, symbol);
  std::vector<MirValue> args;
  MirValue object = ZeroResult();
  if (ProcTakesThis(l, symbol)) {
    object = OperandObject(l, left);
    if (object.kind == kMirValNone) return ZeroResult();
    left = right;
    right = 0;
  }
  for (int32_t operand : {left, right}) {
    if (!operand) continue;
    if (static_cast<int32_t>(args.size()) >= params) return ZeroResult();
    bool refused = false;
    MirValue v = LowerArgumentFor(l, operand, ProcParamType(l, symbol, static_cast<int32_t>(args.size())), refused);
    if (refused || v.kind == kMirValNone) return ZeroResult();
    args.push_back(v);
  }
  if (static_cast<int32_t>(args.size()) != params) return ZeroResult();
  // An operator of the object alone (a cast, say) is its class's own.
  MirValue v = args.empty() ? EmitDispatchedCall(l, symbol, object, nullptr, 0, node)
                            : EmitMethodCall(l, symbol, object, args.data(), static_cast<int32_t>(args.size()), node);
  // An operator that returns a reference yields the address of its value.
  const Symbol* s = SymbolOf(l, symbol);
  if (v.kind != kMirValNone && ReturnsByref(l, symbol) && s && !address) {
    const int32_t rt = StripByref(l, s->type);
    const MirType mt = LowerMirType(l, rt);
    if (mt != kMirVoid) v = EmitLoad(l, v, mt, mt == kMirAgg ? TypeSize(l, rt) : 0);
  }
  return v;
}

// The first overload, in the symbol's own scope, of an operator name.
int32_t GlobalOperatorNamed(Lowerer& l, std::string_view name) {
  const int32_t id = InternedLowerId(*l.interner, Intern(l, name));
  const int32_t s = LookupName(*l.symbols, l.procScope ? l.procScope : l.rootScope, id);
  return IsOperatorProc(l, s) ? s : 0;
}

// The overload of `first` taking (a, b), qualifiers and references ignored;
// without one, a number b goes to the only overload taking a and a number,
// as the checker converts it.
int32_t SelectBinaryOverload(Lowerer& l, int32_t first, int32_t a, int32_t b) {
  a = Unqual(l, StripByref(l, a));
  std::vector<int32_t> candidates;
  int32_t steps = 0;
  for (int32_t s = first; s && steps < 4096; s = NextOverload(l, s), ++steps)
    if (ProcParamCount(l, s) == 2 && !ProcTakesThis(l, s) && Unqual(l, StripByref(l, ProcParamType(l, s, 0))) == a)
      candidates.push_back(s);
  return PickOverloadForArg(l, candidates, 1, b);
}

const char* OperatorText(uint16_t op) {
  switch (op) {
    case TK_PLUSEQ: return "+";
    case TK_MINUSEQ: return "-";
    case TK_STAREQ: return "*";
    case TK_SLASHEQ: return "/";
    case TK_BSLASHEQ: return "\\";
    case TK_AMPEQ: return "&";
    default: return nullptr;
  }
}

}  // namespace

MirValue LowerOperatorNode(Lowerer& l, int32_t node, MirType wanted) {
  const int32_t symbol = NodeSymbol(*l.info, node);
  if (!IsOperatorProc(l, symbol)) return ZeroResult();
  MirValue v;
  if (KindOf(l, node) == N_BINARY) {
    const BinaryRecord b = BinaryOfNode(*l.tree, node);
    v = CallOperator(l, symbol, b.left, b.right, node);
  } else if (KindOf(l, node) == N_UNARY || KindOf(l, node) == N_DEREF) {
    v = CallOperator(l, symbol, UnaryOfNode(*l.tree, node).operand, 0, node);
  } else {
    return ZeroResult();
  }
  return ConvertResult(l, v, symbol, node, wanted);
}

MirValue LowerByrefOperatorAddress(Lowerer& l, int32_t node) {
  const int32_t symbol = NodeSymbol(*l.info, node);
  if (!IsOperatorProc(l, symbol) || !ReturnsByref(l, symbol)) return ZeroResult();
  if (KindOf(l, node) == N_BINARY) {
    const BinaryRecord b = BinaryOfNode(*l.tree, node);
    return CallOperator(l, symbol, b.left, b.right, node, true);
  }
  if (KindOf(l, node) == N_UNARY || KindOf(l, node) == N_DEREF)
    return CallOperator(l, symbol, UnaryOfNode(*l.tree, node).operand, 0, node, true);
  return ZeroResult();
}

bool IsOperatorCallNode(Lowerer& l, int32_t node) {
  const uint16_t k = KindOf(l, node);
  return (k == N_BINARY || k == N_UNARY || k == N_DEREF) && IsOperatorProc(l, NodeSymbol(*l.info, node));
}

static int32_t FindCastOperator(Lowerer& l, int32_t type, int32_t target);

// The binary operator of a compound assignment that a number can take.
static uint16_t NumericOperatorOf(uint16_t op) {
  switch (op) {
    case TK_AMPEQ: return 0;
    case TK_CARETEQ: return TK_CARET;
    case KW_AND: case KW_OR: case KW_XOR: case KW_MOD: case KW_SHL: case KW_SHR: return op;
    default: return BinaryOperatorOf(op);
  }
}

// a op b on two numbers already converted to `m`, the MIR type of the
// operation's language type `r`; ^ goes through the runtime's pow.
static MirValue ApplyNumberOperator(Lowerer& l, uint16_t bop, MirValue a, MirValue b, MirType m, int32_t r) {
  if (bop == TK_CARET) {
    RtlArgList args;
    PushValueArg(args, ConvertValue(l, a, kMirF64, IsUnsignedType(l, r), false));
    PushValueArg(args, ConvertValue(l, b, kMirF64, IsUnsignedType(l, r), false));
    return ConvertValueForTypes(l, EmitRtlCall(l, kRtlPow, args), m, BuiltinType(kTyDouble), r);
  }
  const MirOpcode opcode = MirBinaryOpcode(bop, m, IsUnsignedType(l, r));
  if (opcode == kMirOpNone) return ZeroResult();
  return EmitBinary(l, opcode, m, a, b);
}

// target op= value on an object without an operator for it: its value read
// through its cast operator, the number operator applied, and the result
// handed to its "let".
static bool LowerCompoundViaCastAndLet(Lowerer& l, int32_t target, int32_t value, uint16_t op, int32_t t) {
  const uint16_t bop = NumericOperatorOf(op);
  int32_t e = Unqual(l, StripByref(l, TypeOfNode(l, value)));
  // A record value takes part through its own cast to a number.
  const int32_t valueCast = IsUdtType(l, e) ? FindCastOperator(l, e, BuiltinType(kTyLongint)) : 0;
  if (valueCast) e = Unqual(l, StripByref(l, SymbolOf(l, valueCast)->type));
  if (bop == 0 || e == 0 || IsUdtType(l, e) || IsStringType(l, e)) return false;
  const int32_t cast = FindCastOperator(l, t, e);
  const Symbol* cs = SymbolOf(l, cast);
  if (!cs) return false;
  const int32_t g = Unqual(l, StripByref(l, cs->type));
  const MirType gm = LowerMirType(l, g);
  if (gm == kMirVoid || gm == kMirAgg || IsStringType(l, g)) return false;
  const int32_t r = LowerBinaryResultType(l, bop, g, e);
  const MirType m = r ? LowerMirType(l, r) : kMirVoid;
  if (m == kMirVoid || m == kMirPtr || m == kMirAgg) return false;
  const int32_t let = SelectOverloadForType(l, FindMemberProc(l, t, "let"), r);
  if (!let || ProcParamCount(l, let) != 1 || ProcParamIsByref(l, let, 0)) return false;
  const int32_t pt = ProcParamType(l, let, 0);
  const MirType pm = LowerMirType(l, Unqual(l, StripByref(l, pt)));
  if (pm == kMirVoid || pm == kMirAgg) return false;
  const MirValue object = LowerAddress(l, target);
  if (object.kind == kMirValNone) return false;
  const MirValue current = ConvertValueForTypes(l, EmitDispatchedCall(l, cast, object, nullptr, 0), m, g, r);
  MirValue operand;
  if (valueCast) {
    const MirValue from = OperandObject(l, value);
    if (from.kind == kMirValNone) return false;
    operand = EmitDispatchedCall(l, valueCast, from, nullptr, 0);
  } else {
    operand = LowerExpr(l, value);
  }
  operand = ConvertValueForTypes(l, operand, m, e, r);
  if (current.kind == kMirValNone || operand.kind == kMirValNone) return false;
  const MirValue result = ApplyNumberOperator(l, bop, current, operand, m, r);
  if (result.kind == kMirValNone) return false;
  const MirValue arg = ConvertValueForTypes(l, result, pm, r, pt);
  if (arg.kind == kMirValNone) return false;
  EmitMethodCall(l, let, object, &arg, 1);
  return true;
}

// Among the one-parameter overloads of a compound-operator member, the one
// the value converts to at the lowest cost; 0 when none takes it or two
// take it equally well (the call would be ambiguous).
static int32_t CheapestCompoundMember(Lowerer& l, int32_t first, int32_t valueType) {
  const int32_t v = Unqual(l, StripByref(l, valueType));
  if (!v) return 0;
  CheapestCandidate cheapest;
  int32_t steps = 0;
  for (int32_t s = first; s && steps < 1000; s = NextOverload(l, s), ++steps) {
    if (ProcParamCount(l, s) != 1) continue;
    const int32_t p = Unqual(l, StripByref(l, ProcParamType(l, s, 0)));
    if (p) cheapest.Offer(s, p == v ? 0 : ConversionCost(*l.types, v, p, false));
  }
  return cheapest.Unique();
}

bool LowerOperatorAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op) {
  const int32_t t = Unqual(l, StripByref(l, TypeOfNode(l, target)));
  if (!IsUdtType(l, t) || !ObjectTypeSupported(l, t)) return false;
  const char* text = OperatorText(op);
  if (!text) return LowerCompoundViaCastAndLet(l, target, value, op, t);
  // The type's own compound operator works on the object in place.
  const int32_t members = FindMemberProc(l, t, std::string(text) + "=");
  int32_t member = SelectOverloadForType(l, members, TypeOfNode(l, value));
  if (!member) member = CheapestCompoundMember(l, members, TypeOfNode(l, value));
  if (member) {
    const MirValue object = LowerAddress(l, target);
    if (object.kind == kMirValNone) return false;
    bool refused = false;
    const MirValue arg = LowerArgumentFor(l, value, ProcParamType(l, member, 0), refused);
    if (refused || arg.kind == kMirValNone) return false;
    EmitMethodCall(l, member, object, &arg, 1);
    return true;
  }
  // Else target = target op value through the binary operator.
  const int32_t binary = SelectBinaryOverload(l, GlobalOperatorNamed(l, text), t, TypeOfNode(l, value));
  if (!binary) return LowerCompoundViaCastAndLet(l, target, value, op, t);
  if (!IsUdtType(l, SymbolOf(l, binary)->type)) return false;
  const MirValue dest = LowerAddress(l, target);
  if (dest.kind == kMirValNone) return false;
  const MirValue result = CallOperator(l, binary, target, value);
  if (result.kind == kMirValNone || result.type != kMirAgg) return false;
  const int32_t rt = Unqual(l, StripByref(l, SymbolOf(l, binary)->type));
  const int32_t slot = NewTempSlot(l, kMirAgg, TypeSize(l, rt));
  EmitStore(l, MirSlotValue(slot), result);
  if (rt == t) LowerImplicitCopy(l, dest, MirSlotValue(slot), t);
  EmitDestroyValue(l, MirSlotValue(slot), rt);
  return rt == t;
}

// The setter (`setter` true: a property without a result taking `count`
// index arguments and the value) or the getter (a property with a result
// taking the `count` index arguments) of the property `named`; 0 when
// there is none.
static int32_t PropertyAccessor(Lowerer& l, int32_t named, int32_t count, bool setter) {
  const Symbol* s = SymbolOf(l, named);
  int32_t head = LookupInScope(*l.symbols, s->scope, s->name);
  if (!IsPropertyProc(l, head)) head = named;
  int32_t steps = 0;
  for (int32_t p = head; p && steps < 4096; p = NextOverload(l, p), ++steps) {
    const Symbol* ps = SymbolOf(l, p);
    if (IsPropertyProc(l, p) && (ps->type == 0) == setter && ProcParamCount(l, p) == count + (setter ? 1 : 0)) return p;
  }
  return 0;
}

// A property named by `target`: its name (`access`), the index arguments
// of an indexed one (`first`, `count` in the child list) and the symbol
// the name resolved to; false when `target` names no property.
struct PropertyTarget {
  int32_t access = 0, first = 0, count = 0, named = 0;
};
static bool ReadPropertyTarget(Lowerer& l, int32_t target, PropertyTarget& t) {
  t.access = UnaliasNode(l, target);
  if (KindOf(l, t.access) == N_CALL) {
    const ListHeader h = ListOfNode(*l.tree, t.access);
    t.access = UnaliasNode(l, h.head);
    t.first = h.start;
    t.count = h.count;
  }
  if (KindOf(l, t.access) != N_MEMBER && KindOf(l, t.access) != N_IDENT) return false;
  t.named = NodeSymbol(*l.info, t.access) ? NodeSymbol(*l.info, t.access) : NodeSymbol(*l.info, target);
  return IsPropertyProc(l, t.named);
}

static bool IsNarrowDynamicString(Lowerer& l, int32_t type) { return Unqual(l, type) == BuiltinType(kTyString); }
static bool IsUString(Lowerer& l, int32_t type) { return Unqual(l, type) == BuiltinType(kTyUstring); }

// A setter's value parameter that takes characters (a zstring ptr or
// wstring ptr by value, a zstring or wstring by reference): kTyZstring or
// kTyWstring; 0 for any other parameter.
static int CharsTakenBy(Lowerer& l, int32_t paramType) {
  const int32_t t = Unqual(l, paramType);
  const int32_t target = TypeKindOf(*l.types, t) == kTkByref    ? Unqual(l, StripByref(l, t))
                         : TypeKindOf(*l.types, t) == kTkPointer ? Unqual(l, TypeBaseOf(*l.types, t))
                                                                 : 0;
  if (target != 0 && target == BuiltinType(kTyZstring)) return kTyZstring;
  if (target != 0 && target == BuiltinType(kTyWstring)) return kTyWstring;
  return 0;
}

// A setter's value parameter that joined text can be handed to.
static bool SetterTakesText(Lowerer& l, int32_t paramType) {
  const int32_t t = StripByref(l, paramType);
  return IsNarrowDynamicString(l, t) || IsUString(l, t) || CharsTakenBy(l, paramType) != 0;
}

// A cleared string descriptor of `type` (string or ustring), released at
// the end of the statement.
static bool StatementStringTemp(Lowerer& l, int32_t type, MirValue& out) {
  const int32_t slot = NewStringTemp(l);
  if (slot < 0) return false;
  RegisterStringTemp(l, slot, type);
  out = MirSlotValue(slot);
  return true;
}

// The string or ustring descriptor `text` (of type `textType`) in the form
// the setter's value parameter `param` takes: the descriptor itself when
// the kinds agree, else a converted copy in a temporary of the statement,
// or the characters of a narrow (or widened) copy. False for a parameter
// that takes no text.
static bool TextForSetter(Lowerer& l, MirValue text, int32_t textType, int32_t param, MirValue& out) {
  const bool fromU = IsUString(l, textType);
  const int32_t want = StripByref(l, param);
  if (IsUString(l, want) && !fromU) {
    return StatementStringTemp(l, want, out) && StoreNarrowInUString(l, out, want, text);
  }
  if (IsUString(l, want) || (IsNarrowDynamicString(l, want) && !fromU)) {
    out = text;
    return true;
  }
  const int chars = CharsTakenBy(l, param);
  if (!chars && !IsNarrowDynamicString(l, want)) return false;
  MirValue narrow = text;
  if (fromU) {
    if (!StatementStringTemp(l, BuiltinType(kTyString), narrow) ||
        !StoreUStringValue(l, narrow, BuiltinType(kTyString), text))
      return false;
  }
  if (!chars) {
    out = narrow;
    return true;
  }
  if (chars == kTyWstring) return NarrowTextAsWide(l, narrow, out);
  out = DescriptorChars(l, narrow);
  return out.kind != kMirValNone;
}

// target = value through the property's setter: the value node, or a
// value already lowered (`given`, of language type `givenType`) for a
// setter that takes a number; the object and the index arguments too
// when they are already lowered (`receiver`, `indexes`).
static bool PropertyStore(Lowerer& l, int32_t target, int32_t value, const MirValue* given, int32_t givenType,
                          const MirValue* receiver = nullptr, const MirValue* indexes = nullptr) {
  PropertyTarget t;
  if (!ReadPropertyTarget(l, target, t)) return false;
  const int32_t access = t.access, first = t.first, count = t.count, named = t.named;
  const int32_t setter = PropertyAccessor(l, named, count, true);
  if (!setter) return false;
  std::vector<MirValue> args;
  for (int32_t i = 0; i <= count; ++i) {
    if (i < count && indexes) {
      args.push_back(indexes[i]);
      continue;
    }
    const int32_t param = ProcParamType(l, setter, i);
    if (i == count && given && (IsNarrowDynamicString(l, givenType) || IsUString(l, givenType))) {
      // Text already built in a string temporary of the statement is
      // handed over as the setter takes it, by value or by reference alike.
      MirValue v;
      if (!TextForSetter(l, *given, givenType, param, v)) return false;
      args.push_back(v);
      break;
    }
    if (i == count && given) {
      // A setter taking the number by reference is handed a temporary.
      const int32_t pt = ProcParamType(l, setter, i);
      const bool byref = TypeKindOf(*l.types, Unqual(l, pt)) == kTkByref;
      const int32_t vt = byref ? Unqual(l, StripByref(l, pt)) : pt;
      const MirType m = LowerMirType(l, vt);
      if (m == kMirVoid || m == kMirAgg || m == kMirPtr) return false;
      MirValue v = ConvertValueForTypes(l, *given, m, givenType, vt);
      if (byref) {
        const int32_t slot = NewTempSlot(l, m, MirTypeByteSize(m));
        EmitStore(l, MirSlotValue(slot), v);
        v = MirSlotValue(slot);
      }
      args.push_back(v);
      break;
    }
    const int32_t arg = i < count ? ChildAt(l, first + i) : value;
    bool refused = false;
    MirValue v = LowerArgumentFor(l, arg, ProcParamType(l, setter, i), refused);
    if (refused || v.kind == kMirValNone) {
      NoteSkipSite(l, "src/mir/loweroper", 214);
      return true;
    }
    args.push_back(v);
  }
  MirValue object = ZeroResult();
  if (ProcTakesThis(l, setter)) {
    object = receiver ? *receiver : MethodReceiver(l, access);
    if (object.kind == kMirValNone) {
      NoteSkipSite(l, "src/mir/loweroper", 223);
      return true;
    }
    // A virtual setter is called through the object's table.
    const int32_t slot = VirtualCallSlot(l, access, setter);
    if (slot >= 0) {
      EmitSlotCall(l, setter, slot, object, args.data(), static_cast<int32_t>(args.size()));
      return true;
    }
  }
  EmitMethodCall(l, setter, object, args.data(), static_cast<int32_t>(args.size()));
  return true;
}

// The index arguments of an indexed property, lowered once as the
// accessor's parameters take them.
static bool LowerPropertyIndexes(Lowerer& l, int32_t accessor, int32_t first, int32_t count,
                                 std::vector<MirValue>& out) {
  for (int32_t i = 0; i < count; ++i) {
    bool refused = false;
    const MirValue v = LowerArgumentFor(l, ChildAt(l, first + i), ProcParamType(l, accessor, i), refused);
    if (refused || v.kind == kMirValNone) return false;
    out.push_back(v);
  }
  return true;
}

// The getter's text of a string property (`type`: string or ustring) with
// `value` appended, in a string temporary of the statement; false when
// either is not text.
static bool JoinedPropertyText(Lowerer& l, int32_t getter, int32_t type, int32_t access, MirValue object,
                               const std::vector<MirValue>& indexes, int32_t value, MirValue& out) {
  if (!StatementStringTemp(l, type, out)) return false;
  const int32_t count = static_cast<int32_t>(indexes.size());
  const int32_t vslot = VirtualCallSlot(l, access, getter);
  const MirValue read = vslot >= 0 ? EmitSlotCall(l, getter, vslot, object, indexes.data(), count)
                                   : EmitMethodCall(l, getter, object, indexes.data(), count);
  if (read.kind == kMirValNone) return false;
  // The getter's result is a temporary, which the store takes over.
  if (type == BuiltinType(kTyUstring)) return StoreUStringValue(l, out, type, read) && ConcatUStringAt(l, out, value);
  RtlArgList args;
  PushArg(args, out);
  PushArg(args, read);
  PushConstArg(args, 0);
  if (EmitRtlCall(l, kRtlStrAssign, args).kind == kMirValNone) return false;
  return ConcatAssignTo(l, out, -1, value);
}

bool LowerPropertyOpAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op) {
  PropertyTarget t;
  if (!ReadPropertyTarget(l, target, t)) return false;
  const int32_t access = t.access, first = t.first, count = t.count, named = t.named;
  const int32_t getter = PropertyAccessor(l, named, count, false);
  const int32_t setter = PropertyAccessor(l, named, count, true);
  if (!getter || !setter) return false;
  // The index arguments are worked out once, so both must take them alike.
  for (int32_t i = 0; i < count; ++i)
    if (ProcParamType(l, getter, i) != ProcParamType(l, setter, i)) return false;
  const uint16_t bop = NumericOperatorOf(op);
  const int32_t g = Unqual(l, StripByref(l, SymbolOf(l, getter)->type));
  const int32_t e = Unqual(l, StripByref(l, TypeOfNode(l, value)));
  const MirType d = LowerMirType(l, g);
  // Text joins in the getter's own kind and goes to the setter in the kind
  // it takes.
  const bool text = IsNarrowDynamicString(l, g) || IsUString(l, g);
  const bool joins = (op == TK_AMPEQ || op == TK_PLUSEQ) && text && SetterTakesText(l, ProcParamType(l, setter, count)) &&
                     !ProcReturnsByref(l, getter);
  if (joins) {
    // The object and the indexes are reached once, for the getter and the
    // setter both.
    const MirValue object = ProcTakesThis(l, getter) ? MethodReceiver(l, access) : ZeroResult();
    if (ProcTakesThis(l, getter) && object.kind == kMirValNone) return false;
    std::vector<MirValue> indexes;
    if (!LowerPropertyIndexes(l, getter, first, count, indexes)) return false;
    MirValue text;
    if (!JoinedPropertyText(l, getter, g, access, object, indexes, value, text)) return false;
    return PropertyStore(l, target, 0, &text, g, &object, indexes.data());
  }
  if (bop == 0 || e == 0 || (!IsIntMirType(d) && !IsFloatMirType(d)) || d == kMirI128) return false;
  int32_t r = LowerBinaryResultType(l, bop, g, e);
  MirType m = r ? LowerMirType(l, r) : kMirVoid;
  if (!IsIntMirType(m) && !IsFloatMirType(m)) {
    r = g;
    m = bop == TK_CARET ? kMirF64 : bop == TK_SLASH ? (d == kMirF32 ? kMirF32 : kMirF64) : d;
  }
  // A setter taking a number, or the assignment is left to others.
  const MirType pm = LowerMirType(l, Unqual(l, StripByref(l, ProcParamType(l, setter, count))));
  if (!IsIntMirType(pm) && !IsFloatMirType(pm)) return false;
  // The object is reached once, for the getter and the setter both.
  const MirValue object = ProcTakesThis(l, getter) ? MethodReceiver(l, access) : ZeroResult();
  if (ProcTakesThis(l, getter) && object.kind == kMirValNone) return false;
  std::vector<MirValue> indexes;
  if (!LowerPropertyIndexes(l, getter, first, count, indexes)) return false;
  const int32_t slot = VirtualCallSlot(l, access, getter);
  MirValue read = slot >= 0 ? EmitSlotCall(l, getter, slot, object, indexes.data(), count)
                            : EmitMethodCall(l, getter, object, indexes.data(), count);
  if (ProcReturnsByref(l, getter) && read.kind != kMirValNone) read = EmitLoad(l, read, d, 0);
  const MirValue current = ConvertValueForTypes(l, read, m, g, r);
  const MirValue operand = ConvertValueForTypes(l, LowerExpr(l, value), m, e, r);
  if (current.kind == kMirValNone || operand.kind == kMirValNone) return false;
  MirValue result = ApplyNumberOperator(l, bop, current, operand, m, r);
  if (result.kind == kMirValNone) return false;
  if (r != BuiltinType(kTyBoolean)) result = ConvertValueForTypes(l, result, d, r, g);
  return PropertyStore(l, target, 0, &result, g, &object, indexes.data());
}

bool LowerPropertyAssign(Lowerer& l, int32_t target, int32_t value) {
  return PropertyStore(l, target, value, nullptr, 0);
}

bool StorePropertyValue(Lowerer& l, int32_t target, MirValue value, int32_t valueType) {
  return value.kind != kMirValNone && PropertyStore(l, target, 0, &value, valueType);
}

bool IsSettableProperty(Lowerer& l, int32_t node) {
  PropertyTarget t;
  if (!ReadPropertyTarget(l, node, t)) return false;
  const int32_t setter = PropertyAccessor(l, t.named, t.count, true);
  const Symbol* s = SymbolOf(l, setter);
  if (!s) return false;
  // A setter the code at hand may not call is not called for it either.
  const int32_t owner = OwnerTypeOf(l, setter), here = OwnerTypeOf(l, l.procSymbol);
  if (s->flags & kSymPrivateMember) return here == owner;
  if (s->flags & kSymProtectedMember) return here == owner || (here && IsProperBaseOf(l, owner, here));
  return true;
}

// The type's cast operator to `target`: an exact result type first, else
// the first one whose result is a number or pointer like the target.
static int32_t FindCastOperator(Lowerer& l, int32_t type, int32_t target) {
  const int32_t first = FindMemberProc(l, type, "cast");
  const int32_t want = Unqual(l, StripByref(l, target));
  const MirType wantMt = LowerMirType(l, want);
  int32_t fallback = 0, steps = 0;
  for (int32_t s = first; s && steps < 4096; s = NextOverload(l, s), ++steps) {
    const Symbol* sym = SymbolOf(l, s);
    if (!sym || ProcParamCount(l, s) != 0) continue;
    const int32_t rt = Unqual(l, StripByref(l, sym->type));
    if (rt == want) return s;
    const MirType mt = LowerMirType(l, rt);
    const bool numeric = mt != kMirVoid && mt != kMirAgg && !IsStringType(l, rt);
    if (!fallback && numeric && wantMt != kMirVoid && wantMt != kMirAgg && (mt == kMirPtr) == (wantMt == kMirPtr))
      fallback = s;
  }
  return fallback;
}

MirValue LowerObjectCast(Lowerer& l, int32_t node, int32_t target) {
  // Nearly every value asked about is no record: that is told first.
  const int32_t source = Unqual(l, StripByref(l, TypeOfNode(l, node)));
  if (!IsUdtType(l, source)) return ZeroResult();
  const int32_t want = Unqual(l, StripByref(l, target));
  if (want == 0 || IsUdtType(l, want) || IsStringType(l, want)) return ZeroResult();
  const MirType mt = LowerMirType(l, want);
  if (mt == kMirVoid || mt == kMirAgg) return ZeroResult();
  const int32_t cast = FindCastOperator(l, source, want);
  if (!cast) return ZeroResult();
  const MirValue object = OperandObject(l, node);
  if (object.kind == kMirValNone) return ZeroResult();
  const MirValue v = EmitDispatchedCall(l, cast, object, nullptr, 0);
  if (v.kind == kMirValNone) return v;
  return ConvertValueForTypes(l, v, mt, SymbolOf(l, cast)->type, want);
}

}  // namespace vexa
