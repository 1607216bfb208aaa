// ustring values: descriptors of UTF-16 text. A ustring variable is its
// own operand; everything else reaches a ustring operand as a runtime
// temporary (converted from narrow UTF-8 or wide text, a ustring result, a
// concatenation built in a statement temporary), which the runtime
// releases when it reads it. Narrow consumers get UTF-8 text back.
#include "src/mir/lowerustr.h"

#include <string>
#include <vector>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerderive.h"
#include "src/mir/lowerindex.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Tells only what the checker typed as ustring. A concatenation with a ustring operand may carry
// another type or none, which is why most callers ask ExprInvolvesUString instead.
bool IsUStringNode(Lowerer& l, int32_t node) { return IsUStringType(l, TypeOfNode(l, UnaliasNode(l, node))); }

// The fixed length (N - 1 characters) of a `ustring * N` type; -1 for any
// other type.
int32_t FixedUStringLength(Lowerer& l, int32_t type) {
  int32_t length = 0;
  // 0 is a valid length: `ustring * 1` holds no characters and yields 0. Callers must therefore
  // test for >= 0 and not for a nonzero value.
  return StringKindOfType(l, StripByref(l, type), length) == 4 ? length : -1;
}

bool IsFixedUStringNode(Lowerer& l, int32_t node) {
  return FixedUStringLength(l, TypeOfNode(l, UnaliasNode(l, node))) >= 0;
}

MirValue Call(Lowerer& l, uint32_t id, const RtlArgList& args) { return EmitRtlCall(l, id, args); }

// The chosen arm's text in a descriptor of the statement.
bool LowerUStringIif(Lowerer& l, int32_t call, MirValue& out) {
  // Each arm assigns into the same slot, so the code after the branches reads one descriptor
  // whichever arm ran. The slot is then registered so that it is released with the statement.
  const int32_t slot = NewStringTemp(l);
  const MirValue d = MirSlotValue(slot);
  if (!LowerIifArms(l, call, [&](int32_t arm) { return AssignUStringToAddress(l, d, arm, false); })) return false;
  RegisterStringTemp(l, slot, BuiltinType(kTyUstring));
  out = d;
  return true;
}

// A ustring function of ustring text; out a runtime temporary.
bool LowerUStringFunction(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  // Lowers the first argument to a descriptor, then picks the runtime procedure by name and
  // argument count. left and right return on their own; the other names only choose `id` and share
  // the call at the end. False on an argument count the function does not take.
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count < 1) return false;
  const MirType z = PointerIntType(l);
  // A count or position argument, converted to an integer of pointer width; the empty value when
  // the expression cannot be lowered.
  auto intArg = [&](int32_t i) {
    const int32_t a = ChildAt(l, h.start + i);
    MirValue v = LowerExpr(l, a);
    return v.kind == kMirValNone ? v : ConvertValueForTypes(l, v, z, TypeOfNode(l, a), 0);
  };
  MirValue s;
  if (!LowerUStringDesc(l, ChildAt(l, h.start), s)) return false;
  RtlArgList args;
  if (name == "left" || name == "right") {
    if (h.count != 2) return false;
    PushValueArg(args, s);
    PushValueArg(args, intArg(1));
    out = Call(l, name == "left" ? kRtlUStrLeft : kRtlUStrRight, args);
    return out.kind != kMirValNone;
  }
  PushArg(args, s);
  uint32_t id = 0;
  if (name == "ucase" || name == "lcase") {
    // The runtime's ustring case mapping takes no mode: a second argument
    // is not passed.
    if (h.count != 1 && h.count != 2) return false;
    id = name == "ucase" ? kRtlUStrUcase : kRtlUStrLcase;
  } else if (name == "trim" || name == "ltrim" || name == "rtrim") {
    // The index into the procedure tables below, which all keep the order trim, ltrim, rtrim. For
    // example `rtrim(u, any "xy")` gives which = 2 and any = true, hence kRtlUStrRTrimAny.
    const int which = name == "trim" ? 0 : name == "ltrim" ? 1 : 2;
    if (h.count == 1) {
      const uint32_t plain[3] = {kRtlUStrTrim, kRtlUStrLTrim, kRtlUStrRTrim};
      id = plain[which];
    } else {
      // The text to strip, or with `any` a set of characters.
      if (h.count != 2) return false;
      // Not const, because StripAnyMark takes the `any` mark off the node; it has to run before
      // the set is lowered as text.
      int32_t set = ChildAt(l, h.start + 1);
      const bool any = StripAnyMark(l, set);
      MirValue k;
      if (!LowerUStringDesc(l, set, k)) return false;
      PushArg(args, k);
      const uint32_t ex[3] = {kRtlUStrTrimEx, kRtlUStrLTrimEx, kRtlUStrRTrimEx};
      const uint32_t an[3] = {kRtlUStrTrimAny, kRtlUStrLTrimAny, kRtlUStrRTrimAny};
      id = any ? an[which] : ex[which];
    }
  } else {
    // Whatever name is left is taken for mid, so callers must have passed the call through
    // IsUStringFunctionCall first. Without a length, -1 asks for the rest of the text: `mid(u, 3)`
    // passes 3 and -1.
    if (h.count != 2 && h.count != 3) return false;
    PushValueArg(args, intArg(1));
    PushValueArg(args, h.count == 3 ? intArg(2) : EmitConst(l, -1, z));
    id = kRtlUStrMid;
  }
  out = Call(l, id, args);
  return out.kind != kMirValNone;
}

// Declared ahead because the tests recurse into each other. In `"a" & left("b" & u, 1)` the outer
// concatenation asks about the call left, which asks about its argument, a concatenation again,
// where `u` settles it.
bool IsUStringText(Lowerer& l, int32_t node);

// Tells a member or name that stands for a procedure from one that stands for data; only the
// latter has an address to read the descriptor from.
bool NamesProc(Lowerer& l, int32_t node) {
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  return s && s->kind == kDeclProc;
}

bool IsUStringFunctionCall(Lowerer& l, int32_t node) {
  // In a unit without UTF-16 text only an argument that is a type name can
  // be such text (IsUStringText asks of one in full): that is told before
  // the callee's name is made.
  if (!(UnitTextKinds(l) & kUnitHasUString)) {
    if (KindOf(l, node) != N_CALL) return false;
    const ListHeader h = ListOfNode(*l.tree, node);
    if (h.count < 1 || KindOf(l, UnaliasNode(l, ChildAt(l, h.start))) != N_TYPEREF) return false;
  }
  const std::string name = BuiltinCalleeName(l, node);
  if (!IsTextFunctionName(name)) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  if (h.count < 1) return false;
  // A uslice's text is UTF-16 as a ustring's is.
  const int32_t arg = ChildAt(l, h.start);
  // Only the first argument decides. `trim(u, "x")` counts as a ustring function, while trimming
  // narrow text by a ustring set does not.
  return IsUStringText(l, arg);
}

// UTF-16 text: ustring values and uslices.
bool IsUStringText(Lowerer& l, int32_t node) {
  return ExprInvolvesUString(l, node) || SliceKindOfType(l, StripByref(l, TypeOfNode(l, UnaliasNode(l, node)))) == 2;
}

}  // namespace

// Looks at types and tree shape only and emits no code, so callers can ask freely before choosing
// a lowering.
bool ExprInvolvesUStringSlow(Lowerer& l, int32_t node) {
  if (LacksUnitText(l, node, kUnitHasUString)) return false;
  node = UnaliasNode(l, node);
  if (node == 0) return false;
  if (IsUStringNode(l, node) || IsFixedUStringNode(l, node)) return true;
  if (!IsStringConcatExpr(l, node)) return false;
  // The operands come as one flat list, and a single UTF-16 operand makes the whole text UTF-16:
  // `"x" & 5 & u` is true because of its third operand. A text function standing alone, not typed
  // ustring, is not found here; callers that want it ask IsUStringFunctionCall too.
  OperandList operands;
  CollectConcatOperands(l, node, operands);
  for (int32_t op : operands)
    if (IsUStringNode(l, op) || IsFixedUStringNode(l, op) || IsUStringFunctionCall(l, UnaliasNode(l, op))) return true;
  return false;
}

// Tries the node's forms from the most specific to the most general, so the order of the tests
// matters; what no test takes is lowered as narrow text and converted. The result is either a
// variable's own descriptor or a temporary that its reader releases, so hand it to one reading
// call and lower the node again for another.
bool LowerUStringDesc(Lowerer& l, int32_t node, MirValue& out) {
  node = UnaliasNode(l, node);
  // A cast recognised here is replaced by its operand, so all tests below see the operand's type
  // and not the cast's.
  if (const int32_t operand = StringCastOperand(l, node)) node = operand;
  else if (const int32_t text = UStringCastOfText(l, node)) node = text;
  if (node == 0) return false;
  if (const int32_t length = FixedUStringLength(l, TypeOfNode(l, node)); length >= 0) {
    // The text of a fixed-length buffer, padding included, as a temporary.
    const MirValue buffer = LowerAddress(l, node);
    if (buffer.kind == kMirValNone) return false;
    const MirType z = PointerIntType(l);
    // A fixed buffer has no descriptor, so its address goes with a size word that carries the
    // length. Start 1 and length -1 take everything: a `ustring * 11` has length 10 and gives 10
    // characters.
    RtlArgList args;
    PushValueArg(args, buffer);
    PushIntArg(l, args, StringSizeWord(l, 4, length));
    PushValueArg(args, EmitConst(l, 1, z));
    PushValueArg(args, EmitConst(l, -1, z));
    out = Call(l, kRtlUStrMid, args);
    return out.kind != kMirValNone;
  }
  if (const int32_t init = IsUStringNode(l, node) ? ConstantInitializer(l, node) : 0) {
    // A constant typed ustring is the text of its initialiser, whose text
    // folds (so that following it ends).
    std::string text;
    // The folded text itself is dropped. The initialiser is lowered by recursion, so its own form,
    // such as a narrow literal, picks the branch. The folding test must stay on the left of the
    // `&&`.
    return ConstStringText(l, node, text, 0) && LowerUStringDesc(l, init, out);
  }
  if (KindOf(l, node) == N_MEMBER && LowerToText(l, node, 0, out)) return true;
  // A member node also spells a plain field; NamesProc separates the two, so a field goes on to
  // the storage test below.
  if (IsUStringNode(l, node) && KindOf(l, node) == N_MEMBER && NamesProc(l, node)) {
    // A property getter (or method) named without an argument list has no
    // storage: its result is the descriptor.
    return TryLowerDirectCall(l, node, kMirPtr, out) && out.kind != kMirValNone;
  }
  // The variable's own descriptor is passed by address: no text is copied and no temporary arises.
  if (IsUStringNode(l, node) && IsStorageExpr(l, node)) {
    out = LowerAddress(l, node);
    return out.kind != kMirValNone;
  }
  if (IsUStringNode(l, node) && KindOf(l, node) == N_INDEX) {
    // An element that a record's operator [] returns by reference is its
    // descriptor in place, as a typed list of ustrings gives it.
    out = LowerIndexAddress(l, node);
    // An empty address does not fail here but falls through. The node is still typed ustring, so
    // if no later branch takes it, the check before the narrow path refuses it.
    if (out.kind != kMirValNone) return true;
  }
  // Must come before the general call branch, which would otherwise take text functions typed
  // ustring as ordinary calls.
  if (IsUStringFunctionCall(l, node)) return LowerUStringFunction(l, node, BuiltinCalleeName(l, node), out);
  if (IsUStringNode(l, node) && KindOf(l, node) == N_CALL) {
    out = LowerCallValue(l, node, kMirPtr);
    return out.kind != kMirValNone;
  }
  if (IsUStringNode(l, node) && KindOf(l, node) == N_IDENT) {
    // A ustring function named without an argument list.
    return TryLowerDirectCall(l, node, kMirPtr, out) && out.kind != kMirValNone;
  }
  if (IsStringConcatExpr(l, node) && (ExprInvolvesUString(l, node) || WidensSourceBytes(l, node))) {
    // The first two operands are joined into the slot and the others appended one at a time: `"a"
    // & u & 5` gives one concat call for "a" and u, then one append for 5. The slot is not
    // registered as in LowerUStringIif, since the call that reads the result releases it.
    OperandList operands;
    CollectConcatOperands(l, node, operands);
    if (operands.size() < 2) return false;
    const int32_t slot = NewStringTemp(l);
    const MirValue t = MirSlotValue(slot);
    MirValue a, b;
    if (!LowerUStringDesc(l, operands[0], a) || !LowerUStringDesc(l, operands[1], b)) return false;
    RtlArgList args;
    PushValueArg(args, t);
    PushArg(args, a);
    PushArg(args, b);
    if (Call(l, kRtlUStrConcat, args).kind == kMirValNone) return false;
    for (size_t i = 2; i < operands.size(); ++i) {
      MirValue v;
      if (!LowerUStringDesc(l, operands[i], v)) return false;
      // The append takes its destination through PushArg and ends with a constant 0, while the
      // concat call above takes it through PushValueArg and has no such ending. The two lists are
      // not interchangeable.
      RtlArgList more;
      PushArg(more, t);
      PushArg(more, v);
      PushConstArg(more, 0);
      if (Call(l, kRtlUStrConcatAssign, more).kind == kMirValNone) return false;
    }
    out = t;
    return true;
  }
  // Stands after the concatenation branch, so wide text joined with a ustring is converted operand
  // by operand and not as one wide text.
  if (IsWideValue(l, node)) {
    MirValue w;
    if (!LowerWideOperand(l, node, w)) return false;
    RtlArgList args;
    PushValueArg(args, w);
    out = Call(l, kRtlWstrToUStr, args);
    return out.kind != kMirValNone;
  }
  // Without this stop a ustring descriptor would reach the narrow path below and its UTF-16 text
  // would be read as UTF-8.
  if (IsUStringNode(l, node)) return false;  // no other ustring form is lowered
  // Nodes typed ustring never get this far, so this is an iif of another type, whose arms are each
  // converted on their own.
  if (BuiltinCalleeName(l, node) == "iif" && WidensSourceBytes(l, node)) return LowerUStringIif(l, node, out);
  // Narrow text, literals and numbers, as UTF-8.
  RtlArgList args;
  {
    // The braces end the life of `widen` before the runtime call is emitted, so it covers the
    // lowering of this one argument only.
    const WidenSourceBytes widen(l, IsConstantStringText(l, node));
    if (!PushStringArg(l, args, node)) return false;
  }
  out = Call(l, kRtlStrToUStr, args);
  return out.kind != kMirValNone;
}

// Goes through a descriptor whatever the node is, so narrow text would be converted to UTF-16 and
// back. Ask ExprInvolvesUString first where that matters.
bool LowerUStringAsNarrow(Lowerer& l, int32_t node, MirValue& out) {
  MirValue u;
  if (!LowerUStringDesc(l, node, u)) return false;
  RtlArgList args;
  PushArg(args, u);
  out = Call(l, kRtlUStrToStr, args);
  return out.kind != kMirValNone;
}

// `init` must match the state of the descriptor: assigning treats what is there as an old string
// to replace, so leftover bytes would be taken for one, while initialising ignores an old string
// and would lose it.
bool AssignUStringToAddress(Lowerer& l, MirValue dest, int32_t value, bool init) {
  if (dest.kind == kMirValNone) return false;
  MirValue v;
  if (!LowerUdtAsUString(l, value, v) && !LowerUStringDesc(l, value, v)) return false;
  RtlArgList args;
  PushArg(args, dest);
  PushArg(args, v);
  PushConstArg(args, 0);
  return Call(l, init ? kRtlUStrInit : kRtlUStrAssign, args).kind != kMirValNone;
}

bool AssignToFixedUString(Lowerer& l, MirValue dest, int32_t type, int32_t value, bool init) {
  const int32_t length = FixedUStringLength(l, type);
  if (dest.kind == kMirValNone || length < 0) return false;
  // No value pads the buffer with spaces, as the empty text does.
  MirValue v;
  // With value 0 neither lowering runs and `v` stays empty, so the argument below is chosen by
  // `value` again, with a null pointer standing for no text.
  if (value && !LowerUdtAsUString(l, value, v) && !LowerUStringDesc(l, value, v)) return false;
  RtlArgList args;
  PushValueArg(args, dest);
  // The size word gives the runtime the buffer's bounds. It is pushed separately from the address
  // here, where AssignUStringToAddress passes the destination of the same procedures with a single
  // PushArg.
  PushIntArg(l, args, StringSizeWord(l, 4, length));
  if (value) PushArg(args, v);
  else PushArg(args, EmitZeroConst(l, kMirPtr));
  PushConstArg(args, 0);
  return Call(l, init ? kRtlUStrInit : kRtlUStrAssign, args).kind != kMirValNone;
}

MirValue NarrowReadTemp(Lowerer& l) {
  const int32_t slot = NewStringTemp(l);
  const MirValue t = MirSlotValue(slot);
  // Zeroed first, so that the statement filling it finds an empty string and not leftover stack
  // bytes. StoreNarrowInUString can then move the text on to the real target.
  ZeroStringDescriptor(l, t);
  RegisterStringTemp(l, slot, BuiltinType(kTyString));
  return t;
}

bool StoreNarrowInUString(Lowerer& l, MirValue dest, int32_t destType, MirValue text) {
  const int32_t length = FixedUStringLength(l, destType);
  // A negative length means the target is not a `ustring * N`; it must then be a ustring, and any
  // other type is refused before code is emitted.
  if (dest.kind == kMirValNone || text.kind == kMirValNone || (length < 0 && !IsUStringType(l, destType))) return false;
  RtlArgList args;
  PushValueArg(args, dest);
  // -1 marks a ustring descriptor, any other word a fixed buffer of the given length.
  PushIntArg(l, args, length >= 0 ? StringSizeWord(l, 4, length) : -1);
  PushArg(args, text);
  PushConstArg(args, 0);
  PushConstArg(args, 0);
  Call(l, kRtlUStrAssignFromA, args);
  return true;
}

bool StoreUStringValue(Lowerer& l, MirValue dest, int32_t destType, MirValue text) {
  if (dest.kind == kMirValNone || text.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, dest);
  // Both UTF-16 kinds need no conversion and share one procedure; the size word alone tells them
  // apart.
  if (IsUStringKindType(l, destType)) {
    const int32_t length = FixedUStringLength(l, destType);
    PushIntArg(l, args, length >= 0 ? StringSizeWord(l, 4, length) : -1);
    PushArg(args, text);
    PushConstArg(args, 0);
    return Call(l, kRtlUStrAssign, args).kind != kMirValNone;
  }
  int32_t length = 0;
  const bool wide = StringKindOfType(l, destType, length) == 2;
  int64_t sizeWord = 0;
  int32_t fill = 0;
  // Refuses a target that is neither wide nor narrow text, and otherwise fills in the size word
  // and `fill` for the narrow call.
  if (!wide && !NarrowStringDestination(l, destType, sizeWord, fill)) return false;
  // A wide target passes its plain length, a narrow one its size word. The wide procedure also
  // takes neither `fill` nor the final 0.
  PushIntArg(l, args, wide ? length : sizeWord);
  PushArg(args, text);
  if (!wide) {
    PushConstArg(args, fill);
    PushConstArg(args, 0);
  }
  return Call(l, wide ? kRtlUStrAssignToW : kRtlUStrAssignToA, args).kind != kMirValNone;
}

bool LowerUStringAssignment(Lowerer& l, int32_t target, int32_t value) {
  const int32_t type = TypeOfNode(l, target);
  if (IsUStringType(l, type)) return AssignUStringToAddress(l, LowerAddress(l, target), value, false);
  // With neither side a ustring this declines without having emitted anything.
  if (!ExprInvolvesUString(l, value)) return false;
  int32_t length = 0;
  int64_t sizeWord = 0;
  int32_t fill = 0;
  // Asked only to check the target's kind before the value is lowered; StoreUStringValue works out
  // the size word and fill again for itself.
  if (StringKindOfType(l, type, length) != 2 && !NarrowStringDestination(l, type, sizeWord, fill)) return false;
  MirValue u;
  if (!LowerUStringDesc(l, value, u)) return false;
  // Here the value's code comes before that of the target's address, while for a ustring target
  // above the address comes first.
  return StoreUStringValue(l, LowerAddress(l, target), StripByref(l, type), u);
}

bool LowerUStringConcatAssign(Lowerer& l, int32_t target, int32_t value) {
  // The `&&` keeps the target's address from being lowered when the target is not a ustring.
  return IsUStringNode(l, target) && ConcatUStringAt(l, LowerAddress(l, target), value);
}

// The value is complete before the append: `u &= a & b` first joins a and b in a temporary and
// then appends once.
bool ConcatUStringAt(Lowerer& l, MirValue dest, int32_t value) {
  MirValue v;
  if (dest.kind == kMirValNone || !LowerUStringDesc(l, value, v)) return false;
  RtlArgList args;
  PushArg(args, dest);
  PushArg(args, v);
  PushConstArg(args, 0);
  return Call(l, kRtlUStrConcatAssign, args).kind != kMirValNone;
}

bool LowerUStringPrintItem(Lowerer& l, int32_t node, int32_t mask, MirValue channel) {
  // The second test catches text functions of UTF-16 text that the checker did not type as
  // ustring. When both fail nothing has been emitted.
  if (!ExprInvolvesUString(l, node) && !IsUStringFunctionCall(l, UnaliasNode(l, node))) return false;
  MirValue u;
  if (!LowerUStringDesc(l, node, u)) return false;
  RtlArgList args;
  PushValueArg(args, channel);
  PushValueArg(args, u);
  PushConstArg(args, mask);
  EmitChannelOutput(l, kRtlPrintUStr, args, channel);
  return true;
}

bool IsUStringKindType(Lowerer& l, int32_t type) { return IsUStringType(l, type) || FixedUStringLength(l, type) >= 0; }

// The runtime returns a number whose relation to 0 is that of the two texts, so `op` is applied to
// it and 0. With "a" at `desc` and the value "b", `<` compares a negative number with 0 and gives
// 1. A failure gives the empty value.
MirValue CompareUStringWith(Lowerer& l, MirValue desc, uint16_t op, int32_t value) {
  MirValue v;
  if (desc.kind == kMirValNone || !LowerUStringDesc(l, value, v)) return ZeroResult();
  RtlArgList args;
  PushArg(args, desc);
  PushArg(args, v);
  const MirValue r = Call(l, kRtlUStrCompare, args);
  return EmitBinary(l, MirBinaryOpcode(op, kMirI32, false), kMirI8, r, EmitZeroConst(l, kMirI32));
}

MirValue LowerUStringCompare(Lowerer& l, int32_t node, uint16_t op, int32_t left, int32_t right) {
  if (!ExprInvolvesUString(l, left) && !ExprInvolvesUString(l, right)) return ZeroResult();
  MirValue a, b;
  if (!LowerUStringDesc(l, left, a) || !LowerUStringDesc(l, right, b)) return ZeroResult();
  RtlArgList args;
  PushArg(args, a);
  PushArg(args, b);
  MirValue r = Call(l, kRtlUStrCompare, args);
  MirValue c = EmitBinary(l, MirBinaryOpcode(op, kMirI32, false), kMirI8, r, EmitZeroConst(l, kMirI32));
  // The comparison yields 1 or 0. Used as a value it is negated, so 1 becomes -1; as the
  // statement's condition it stays as it is.
  if (node != l.conditionNode) c = EmitUnary(l, kMirOpNeg, kMirI8, c);
  return c;
}

// False covers both a call that is not for ustring text and one that could not be lowered.
bool LowerUStringBuiltinCall(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  if (name.empty()) return false;
  const ListHeader h = ListOfNode(*l.tree, call);
  if ((name == "len" || name == "asc") && h.count >= 1) {
    const int32_t a = UnaliasNode(l, ChildAt(l, h.start));
    // A type name is no text to measure or read, so it is left alone even when the type is
    // ustring.
    if (KindOf(l, a) == N_TYPEREF || !ExprInvolvesUString(l, a)) return false;
    if (name == "len" && h.count != 1) return false;
    if (name == "asc" && h.count > 2) return false;
    MirValue u;
    if (!LowerUStringDesc(l, a, u)) return false;
    RtlArgList args;
    PushArg(args, u);
    if (name == "len") {
      out = ConvertValue(l, Call(l, kRtlUStrLen, args), kMirI64, false, false);
    } else {
      // Without a second argument asc reads the first character.
      MirValue pos = EmitConst(l, 1, PointerIntType(l));
      if (h.count == 2) {
        const int32_t p = ChildAt(l, h.start + 1);
        pos = ConvertValueForTypes(l, LowerExpr(l, p), PointerIntType(l), TypeOfNode(l, p), 0);
      }
      PushValueArg(args, pos);
      out = Call(l, kRtlUStrAsc, args);
    }
    return out.kind != kMirValNone;
  }
  if (name == "iif" && IsUStringType(l, TypeOfNode(l, call))) return LowerUStringIif(l, call, out);
  if ((name == "instr" || name == "instrrev") && (h.count == 2 || h.count == 3)) {
    // Positions count UTF-16 units, so ustring text is searched as such.
    const bool rev = name == "instrrev";
    // instr takes its optional start first, instrrev last. So `instr(3, u, "b")` has first = 1,
    // with the text at child 1 and the pattern at child 2, while `instrrev(u, "b", 3)` keeps them
    // at 0 and 1.
    const int32_t first = !rev && h.count == 3 ? 1 : 0;
    const int32_t text = ChildAt(l, h.start + first);
    int32_t pat = ChildAt(l, h.start + first + 1);
    const bool any = StripAnyMark(l, pat);
    // One UTF-16 side is enough; LowerUStringDesc converts the other.
    if (!IsUStringText(l, text) && !IsUStringText(l, pat)) return false;
    const MirType z = PointerIntType(l);
    auto startArg = [&](int32_t i) {
      const int32_t a = ChildAt(l, h.start + i);
      return ConvertValueForTypes(l, LowerExpr(l, a), z, TypeOfNode(l, a), 0);
    };
    MirValue start = rev ? (h.count == 3 ? startArg(2) : EmitConst(l, -1, z))
                         : (h.count == 3 ? startArg(0) : EmitConst(l, 1, z));
    MirValue s, p;
    if (start.kind == kMirValNone || !LowerUStringDesc(l, text, s) || !LowerUStringDesc(l, pat, p)) return false;
    RtlArgList args;
    // The runtime procedures differ as well: the forward search takes the start before the two
    // texts, the reverse search after them.
    if (!rev) PushValueArg(args, start);
    PushArg(args, s);
    PushArg(args, p);
    if (rev) PushValueArg(args, start);
    out = ConvertValue(l, Call(l, rev ? (any ? kRtlUStrInstrRevAny : kRtlUStrInstrRev)
                                      : (any ? kRtlUStrInstrAny : kRtlUStrInstr), args),
                       kMirI64, false, false);
    return out.kind != kMirValNone;
  }
  if (!IsUStringFunctionCall(l, call)) return false;
  MirValue u;
  if (!LowerUStringFunction(l, call, name, u)) return false;
  // Type 0, a call the checker left untyped, is handed on as UTF-16 like one typed ustring.
  if (IsUStringType(l, TypeOfNode(l, call)) || TypeOfNode(l, call) == 0) {
    out = u;
    return true;
  }
  // Typed as a narrow string: UTF-8 text.
  RtlArgList args;
  PushArg(args, u);
  out = Call(l, kRtlUStrToStr, args);
  return out.kind != kMirValNone;
}

}  // namespace vexa
