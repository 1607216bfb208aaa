// Built-in functions the main road needs: len and sizeof, str, chr, and
// the decimal text of numbers that string operands and str() are made of.
#include <cstdint>
#include <string>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerindex.h"
#include "src/mir/lowerva.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/mir/lowernamed.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

std::string CalleeName(Lowerer& l, int32_t call) {
  const ListHeader h = ListOfNode(*l.tree, call);
  return KindOf(l, h.head) == N_IDENT ? NameText(l, IdentOfNode(*l.tree, h.head).name) : "";
}

// Descriptors of {data, length, capacity} in 64-bit words are the ones
// generated code reads in line.
bool WordStringDescriptors(Lowerer& l) { return PointerBits(l) == 64 && StringDescriptorSize(l) == 24; }

// A load of a string descriptor's field or of its text, with the alias
// class that tells the two apart unless the runtime turns faults into
// errors (the rule the in-line append keeps to as well).
MirValue StringPartLoad(Lowerer& l, MirValue address, MirType type, MirAlias alias) {
  const int32_t block = l.block;
  const size_t from = BlockInstCount(l, block);
  const MirValue v = EmitLoad(l, address, type, 0);
  if (!(l.options & kLowerInstallSignals)) SetAliasFrom(l, block, from, alias);
  return v;
}

// The length of the string variable whose descriptor is at `desc`, read in
// line as the runtime reads it: the length word without a temporary's
// mark (the all-zero descriptor, the empty string, has length 0).
MirValue InlineStringLength(Lowerer& l, MirValue desc) {
  const MirValue len = StringPartLoad(l, EmitFieldAddr(l, desc, 8), kMirI64, kMirAliasStringFields);
  return EmitBinary(l, kMirOpAnd, kMirI64, len, EmitConst(l, INT64_MAX, kMirI64));
}

// The character asc and a one-character mid read of the string variable
// whose descriptor is at `desc`: the text, and the 0-based index of the
// 1-based `position`, which the one bounds check has found inside the
// text when code goes on in `inside`; `join` follows either way.
struct CharAt {
  MirValue data, index;
  int32_t inside = 0, join = 0;
};

CharAt BranchOnCharAt(Lowerer& l, MirValue desc, MirValue position, std::string_view inside, std::string_view join) {
  CharAt c;
  const MirValue len = InlineStringLength(l, desc);
  c.data = StringPartLoad(l, desc, kMirPtr, kMirAliasStringFields);
  c.index = EmitBinary(l, kMirOpSub, kMirI64, position, EmitConst(l, 1, kMirI64));
  c.inside = NewBlock(l, inside);
  c.join = NewBlock(l, join);
  // 1 <= position <= length, as two signed comparisons of the position
  // itself rather than one unsigned one of position - 1: LLVM then proves
  // the check true in a FOR loop from 1 to len(s) (see LowerFor) and drops
  // it, which lets such a scan vectorise.
  const MirValue from = EmitBinary(l, kMirOpICmpSge, kMirI8, position, EmitConst(l, 1, kMirI64));
  const MirValue to = EmitBinary(l, kMirOpICmpSle, kMirI8, position, len);
  SetTerminator(l, kMirTermCondBr, c.inside, c.join, EmitBinary(l, kMirOpAnd, kMirI8, from, to));
  return c;
}

// asc(s, position) of the string variable whose descriptor is at `desc`,
// read in line with one bounds check: the byte at the 1-based position,
// and 0 for a position before the first character or past the last (so
// for every position of the empty string), as the runtime's asc gives.
// The byte is read from the text or, out of range, from the NUL of an
// empty text: the check picks an address, which LLVM makes a select
// rather than a branch around the load.
MirValue InlineStringCode(Lowerer& l, MirValue desc, MirValue position) {
  const int32_t slot = NewTempSlot(l, kMirPtr, 8);
  EmitStore(l, MirSlotValue(slot), StringLiteralGlobal(l, ""));
  const CharAt c = BranchOnCharAt(l, desc, position, "asc.inside", "asc.join");
  l.block = c.inside;
  EmitStore(l, MirSlotValue(slot), EmitBinary(l, kMirOpPtrAdd, kMirPtr, c.data, c.index));
  EmitBranch(l, c.join);
  l.block = c.join;
  const MirValue at = EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
  return ConvertValue(l, StringPartLoad(l, at, kMirI8, kMirAliasNotStringFields), kMirI32, true, false);
}

// The byte size that sizeof and len give for a type: a fixed-size array
// counts as its innermost element.
int32_t ElementByteSize(Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  for (int32_t level = 0; level < 16 && TypeKindOf(*l.types, type) == kTkArray && !TypeIsDynArray(*l.types, type);
       ++level) {
    const int32_t base = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    const int b = TypeKindOf(*l.types, base) == kTkBuiltin ? TypeBuiltinOf(*l.types, base) : 0;
    if (b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr) break;
    type = base;
  }
  return TypeSize(l, type);
}

// Whether `arg` is a whole array written arr( ): an empty call of an array
// variable, not of a function with an array result.
bool NamesWholeArray(Lowerer& l, int32_t arg) {
  if (KindOf(l, arg) != N_CALL || ListOfNode(*l.tree, arg).count != 0) return false;
  int32_t resultType = 0;
  if (IsArrayFunctionCall(l, arg, resultType)) return false;
  const int32_t head = UnaliasNode(l, ListOfNode(*l.tree, arg).head);
  return TypeKindOf(*l.types, TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, head)))) == kTkArray;
}

bool LowerSizeofLen(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 1) return false;
  const int32_t arg = UnaliasNode(l, ChildAt(l, h.start));
  const bool isLen = name == "len";
  int32_t type = TypeOfNode(l, arg);
  // this, a pointer, stands for the object it points to.
  if (KindOf(l, arg) == N_IDENT && NameText(l, IdentOfNode(*l.tree, arg).name) == "this" &&
      TypeKindOf(*l.types, TypeUnqualified(*l.types, StripByref(l, type))) == kTkPointer)
    type = TypeBaseOf(*l.types, TypeUnqualified(*l.types, StripByref(l, type)));
  // A whole array written arr( ) is typed by its element but holds no one
  // text: it measures as its element's storage, as sizeof measures it,
  // an array of strings too (a string's descriptor).
  const bool wholeArray = NamesWholeArray(l, arg);
  // A type named, string and ustring among them, is measured as its
  // storage: len(string) is the size of a string's descriptor.
  if (KindOf(l, arg) == N_TYPEREF || !isLen || wholeArray) {
    // Constant wide text measures as its code units and the one that ends
    // them.
    int64_t units = 0;
    if (!isLen && KindOf(l, arg) != N_TYPEREF && ExprIsWideString(l, arg) && WideConstUnitCount(l, arg, units)) {
      out = EmitConst(l, (units + 1) * l.types->layout.wcharBytes, kMirI64);
      return true;
    }
    if (!isLen && KindOf(l, arg) == N_STRING_LIT) {
      out = EmitConst(l, static_cast<int64_t>(StringLiteralText(l, arg, true).size()) + 1, kMirI64);
      return true;
    }
    // A named narrow text constant measures as its text and the NUL after
    // it, as the literal it stands for does.
    std::string text;
    if (!isLen && KindOf(l, arg) != N_TYPEREF && IsStringType(l, type) && !IsUStringType(l, type) &&
        !IsWideValue(l, arg) && !ExprIsWideString(l, arg) && ConstStringText(l, arg, text, 0)) {
      out = EmitConst(l, static_cast<int64_t>(text.size()) + 1, kMirI64);
      return true;
    }
    const int32_t size = ElementByteSize(l, type);
    if (size <= 0) return false;
    out = EmitConst(l, size, kMirI64);
    return true;
  }
  if (KindOf(l, arg) == N_STRING_LIT) {
    out = EmitConst(l, static_cast<int64_t>(StringLiteralText(l, arg, true).size()), kMirI64);
    return true;
  }
  int32_t bufferLength = 0;
  if (StringKindOfType(l, type, bufferLength) == 1) {
    // A zstring holds text up to its NUL, whatever its buffer's size.
    RtlArgList args;
    if (!PushStringArg(l, args, arg)) return false;
    out = ConvertValue(l, EmitRtlCall(l, kRtlStrLen, args), kMirI64, false, false);
    return out.kind != kMirValNone;
  }
  if (!IsStringType(l, type)) {
    const int b = BuiltinOf(l, type);
    if (b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr || type == 0) return false;
    // A fixed-size array named alone measures as its element, as sizeof
    // measures it and as arr( ) does.
    const int32_t size = ElementByteSize(l, StripByref(l, type));
    if (size <= 0) return false;
    out = EmitConst(l, size, kMirI64);
    return true;
  }
  if (IsUStringType(l, type)) return false;
  if (WordStringDescriptors(l) && IsPlainStringVariable(l, arg)) {
    const MirValue desc = LowerAddress(l, arg);
    if (desc.kind == kMirValNone) return false;
    out = InlineStringLength(l, desc);
    return out.kind != kMirValNone;
  }
  RtlArgList args;
  if (!PushStringArg(l, args, arg)) return false;
  out = ConvertValue(l, EmitRtlCall(l, kRtlStrLen, args), kMirI64, false, false);
  return out.kind != kMirValNone;
}

bool LowerChr(Lowerer& l, int32_t call, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count < 1) return false;
  RtlArgList args;
  PushConstArg(args, h.count);
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t arg = ChildAt(l, h.start + i);
    // A character read through a text pointer (Chr(zp[1])) is its code,
    // whatever text type its pointee is spelt with.
    int32_t from = TypeOfNode(l, arg);
    if (const MirType c = CharPointerElementType(l, UnaliasNode(l, arg)); c != kMirVoid)
      from = BuiltinType(c == kMirI8 ? kTyUbyte : c == kMirI16 ? kTyUshort : kTyUlong);
    MirValue v = ConvertValueForTypes(l, LowerExpr(l, arg), kMirI64, from, BuiltinType(kTyLongint));
    if (v.kind == kMirValNone) return false;
    PushValueArg(args, v);
  }
  out = EmitRtlCall(l, kRtlChr, args);
  return out.kind != kMirValNone;
}

}  // namespace

int32_t OneChrArgument(Lowerer& l, int32_t value) {
  value = UnaliasNode(l, value);
  if (KindOf(l, value) != N_CALL || UnitTextKinds(l) != 0 || NodeFlag(*l.info, value)) return 0;
  const ListHeader h = ListOfNode(*l.tree, value);
  if (h.count != 1 || KindOf(l, h.head) != N_IDENT) return 0;
  // A procedure the program declares under the name is no built-in.
  int32_t symbol = NodeSymbol(*l.info, value);
  if (!symbol) symbol = NodeSymbol(*l.info, h.head);
  if (const Symbol* s = SymbolOf(l, symbol); s && s->kind == kDeclProc) return 0;
  if (CalleeName(l, value) != "chr") return 0;
  const int32_t arg = ChildAt(l, h.start);
  return IsStringType(l, TypeOfNode(l, arg)) ? 0 : arg;
}

bool AppendOneChr(Lowerer& l, MirValue dest, int32_t arg) {
  const MirValue code =
      ConvertValueForTypes(l, LowerExpr(l, arg), kMirI64, TypeOfNode(l, arg), BuiltinType(kTyLongint));
  if (code.kind == kMirValNone) return false;
  const MirValue byte = ConvertValue(l, code, kMirI8, false, false);
  const MirValue zero = EmitConst(l, 0, kMirI8);
  const int32_t join = NewBlock(l, "chr.join");
  // Emits with an alias class: every instruction `emit` puts in the block.
  auto tagged = [&](MirAlias alias, auto&& emit) {
    const int32_t block = l.block;
    const size_t from = BlockInstCount(l, block);
    const MirValue v = emit();
    SetAliasFrom(l, block, from, alias);
    return v;
  };
  // The runtime appends to a copy of the descriptor, written back after the
  // call, when alias classes may be given: the call then touches no
  // string's fields, so in a loop of appends LLVM keeps the fields in
  // registers and stores them once the loop ends. That holds only while no
  // error can leave the loop between two of its instructions, which is so
  // unless the runtime turns faults into errors (its signal handlers, with
  // error checks): every other error is raised by a call, which LLVM takes
  // to read the string, so the fields are in memory by then.
  MirValue target = dest;
  MirValue data, len, cap, lenAt, capAt;
  const bool wordLayout = PointerBits(l) == 64 && StringDescriptorSize(l) == 24;
  const bool copy = wordLayout && !(l.options & kLowerInstallSignals);
  const MirAlias fields = copy ? kMirAliasStringFields : kMirAliasAny;
  const MirAlias elsewhere = copy ? kMirAliasNotStringFields : kMirAliasAny;
  // Where the string's own buffer has room for the byte and the NUL after
  // it (a buffer the string owns: a borrowed text has no capacity, a
  // released temporary a negative one), both go in here and the length
  // grows by one; the length's top bit, a temporary's mark, stays as it
  // was, as in the runtime's own path. The capacity alone decides: a
  // descriptor without a buffer has none (the empty string is all zero,
  // and every path that drops a buffer clears its capacity with it), so
  // the loop of appends tests one bound, not the pointer as well.
  // Descriptors of {data, length, capacity} in 64-bit words are the only
  // ones this knows.
  if (wordLayout) {
    lenAt = EmitFieldAddr(l, dest, 8);
    capAt = EmitFieldAddr(l, dest, 16);
    data = tagged(fields, [&] { return EmitLoad(l, dest, kMirPtr, 0); });
    len = tagged(fields, [&] { return EmitLoad(l, lenAt, kMirI64, 0); });
    cap = tagged(fields, [&] { return EmitLoad(l, capAt, kMirI64, 0); });
    const MirValue old = EmitBinary(l, kMirOpAnd, kMirI64, len, EmitConst(l, INT64_MAX, kMirI64));
    const int32_t inLine = NewBlock(l, "chr.inline");
    const int32_t call = NewBlock(l, "chr.call");
    const MirValue one = EmitConst(l, 1, kMirI64);
    const MirValue next = EmitBinary(l, kMirOpAdd, kMirI64, old, one);
    SetTerminator(l, kMirTermCondBr, inLine, call, EmitBinary(l, kMirOpICmpSlt, kMirI64, next, cap));
    l.block = inLine;
    // The byte and the NUL as one 16-bit store: every target is
    // little-endian, so the byte lands first.
    const MirValue low = EmitBinary(l, kMirOpAnd, kMirI64, code, EmitConst(l, 0xFF, kMirI64));
    const MirValue at = EmitBinary(l, kMirOpPtrAdd, kMirPtr, data, old);
    const MirValue pair = ConvertValue(l, low, kMirI16, true, true);
    tagged(elsewhere, [&] { return EmitStore(l, at, pair); });
    const MirValue grown = EmitBinary(l, kMirOpAdd, kMirI64, len, one);
    tagged(fields, [&] { return EmitStore(l, lenAt, grown); });
    EmitBranch(l, join);
    l.block = call;
    if (copy) {
      const int32_t slot = NewTempSlot(l, kMirAgg, 24);
      target = MirSlotValue(slot);
      EmitStore(l, target, data);
      EmitStore(l, EmitFieldAddr(l, target, 8), len);
      EmitStore(l, EmitFieldAddr(l, target, 16), cap);
    }
  }
  // The copy goes back into the string once the runtime appended to it.
  const int32_t back = copy ? NewBlock(l, "chr.back") : join;
  // vx_StrConcatAssign(target, -1, text, size word, 0), then on.
  auto append = [&](MirValue text, int64_t sizeWord) {
    RtlArgList args;
    PushValueArg(args, target);
    PushIntArg(l, args, -1);
    PushValueArg(args, text);
    PushIntArg(l, args, sizeWord);
    PushConstArg(args, 0);
    const bool emitted = text.kind != kMirValNone &&
                         tagged(elsewhere, [&] { return EmitRtlCall(l, kRtlStrConcatAssign, args); }).kind != kMirValNone;
    EmitBranch(l, back);
    return emitted;
  };
  const int32_t shortBlock = NewBlock(l, "chr.short");
  const int32_t tempBlock = NewBlock(l, "chr.temp");
  SetTerminator(l, kMirTermCondBr, shortBlock, tempBlock, EmitBinary(l, kMirOpICmpNe, kMirI8, byte, zero));
  // The byte and a NUL in a buffer of two: the runtime appends such a short
  // text in line, with no temporary string made and released for it.
  l.block = shortBlock;
  const int32_t buffer = NewTempSlot(l, kMirAgg, 2);
  EmitStore(l, MirSlotValue(buffer), byte);
  EmitStore(l, EmitFieldAddr(l, MirSlotValue(buffer), 1), zero);
  const bool appended = append(MirSlotValue(buffer), 2);
  // A NUL would end that buffer: chr(0) is the one-character temporary it
  // always was, which the append takes over and ends.
  l.block = tempBlock;
  RtlArgList chrArgs;
  PushConstArg(chrArgs, 1);
  PushValueArg(chrArgs, code);
  const bool taken = append(tagged(elsewhere, [&] { return EmitRtlCall(l, kRtlChr, chrArgs); }), -1);
  if (copy) {
    l.block = back;
    const MirValue newData = EmitLoad(l, target, kMirPtr, 0);
    const MirValue newLen = EmitLoad(l, EmitFieldAddr(l, target, 8), kMirI64, 0);
    const MirValue newCap = EmitLoad(l, EmitFieldAddr(l, target, 16), kMirI64, 0);
    // The length last, as the in-line path stores it: the two stores then
    // merge into one after the join, which keeps its alias class.
    tagged(fields, [&] { return EmitStore(l, dest, newData); });
    tagged(fields, [&] { return EmitStore(l, capAt, newCap); });
    tagged(fields, [&] { return EmitStore(l, lenAt, newLen); });
    EmitBranch(l, join);
  }
  l.block = join;
  return appended && taken;
}

namespace {

// iif(condition, a, b): the condition once, then exactly one arm, whose
// value lands in a slot joined after both. Scalars give the slot loaded,
// strings the address of a string temporary released with the statement.
bool LowerIif(Lowerer& l, int32_t call, MirType wanted, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 3) return false;
  const int32_t cond = ChildAt(l, h.start), a = ChildAt(l, h.start + 1), b = ChildAt(l, h.start + 2);
  int32_t type = TypeOfNode(l, call);
  if (!type) type = TypeOfNode(l, a);
  if (!type) type = TypeOfNode(l, b);
  const bool isString = IsStringType(l, type);
  if (isString && IsUStringType(l, type)) return false;
  if (wanted == kMirVoid && type) wanted = LowerMirType(l, StripByref(l, type));
  if (!isString && (wanted == kMirVoid || wanted == kMirAgg)) return false;
  MirValue c = LowerCondition(l, cond);
  if (c.kind == kMirValNone) return false;
  if (c.type == kMirPtr || c.type == kMirAgg) c = ToBool(l, c);
  const int32_t slot = isString ? NewTempSlot(l, kMirAgg, StringDescriptorSize(l))
                                : NewTempSlot(l, wanted, MirTypeByteSize(wanted));
  if (isString) ZeroStringDescriptor(l, MirSlotValue(slot));
  const int32_t thenBlock = NewBlock(l, "iif.then");
  const int32_t elseBlock = NewBlock(l, "iif.else");
  const int32_t join = NewBlock(l, "iif.join");
  SetTerminator(l, kMirTermCondBr, thenBlock, elseBlock, c);
  bool lowered = true;
  for (int32_t arm : {a, b}) {
    l.block = arm == a ? thenBlock : elseBlock;
    const int32_t depth = static_cast<int32_t>(l.tempStrings.size());
    const int32_t objects = static_cast<int32_t>(l.tempObjects.size());
    if (isString) {
      lowered = InitStringDescriptor(l, MirSlotValue(slot), arm) && lowered;
    } else {
      MirValue v = ConvertValueForTypes(l, LowerExpr(l, arm), wanted, TypeOfNode(l, arm), type);
      if (v.kind == kMirValNone) lowered = false;
      else EmitStore(l, MirSlotValue(slot), v);
    }
    // Each arm ends what it made on its own path.
    ReleaseTempObjects(l, objects);
    ReleaseTempStrings(l, depth);
    EmitBranch(l, join);
  }
  l.block = join;
  if (!lowered) return false;
  if (isString) {
    l.tempStrings.push_back(slot);
    out = MirSlotValue(slot);
  } else {
    out = EmitLoad(l, MirSlotValue(slot), wanted, 0);
  }
  return out.kind != kMirValNone;
}

// An integer argument of a string function, converted to the MirType of
// its parameter.
MirValue IntegerArgument(Lowerer& l, int32_t node, MirType type) { return LowerScalarOperand(l, node, type); }

// The texts of the 256 one-character strings, each with its NUL: what a
// one-character piece of a string borrows, for as long as the program runs.
std::string OneCharTexts() {
  std::string text(511, '\0');
  for (int c = 0; c < 256; ++c) text[static_cast<size_t>(2 * c)] = static_cast<char>(c);
  return text;
}

// mid(s, start, 1) of a string variable, read in line with one bounds
// check, as the runtime gives it: the character at the 1-based start, or
// the empty string for a start before the first character or past the
// last. The result is a string of the statement that borrows its text
// from a table of the 256 one-character texts, so nothing is allocated
// and nothing needs releasing. False, with nothing emitted, for any other
// form.
bool LowerOneCharMid(Lowerer& l, int32_t text, int32_t start, int32_t count, MirValue& out) {
  text = UnaliasNode(l, text);
  if (!WordStringDescriptors(l) || !IsPlainStringVariable(l, text) || NoIntConstValue(l, count)) return false;
  const ConstValue n = EvalIntConstNode(ConstInputOf(l), count, ScopeForNode(l, count), 0);
  if (!n.ok || n.lo != 1 || n.hi != 0) return false;
  const MirValue at = IntegerArgument(l, start, kMirI64);
  if (at.kind == kMirValNone) return false;
  const MirValue desc = LowerAddress(l, text);
  if (desc.kind == kMirValNone) return false;
  const int32_t slot = NewTempSlot(l, kMirAgg, 24);
  ZeroStringDescriptor(l, MirSlotValue(slot));
  const CharAt c = BranchOnCharAt(l, desc, at, "mid.inside", "mid.join");
  l.block = c.inside;
  const MirValue byte =
      StringPartLoad(l, EmitBinary(l, kMirOpPtrAdd, kMirPtr, c.data, c.index), kMirI8, kMirAliasNotStringFields);
  const MirValue offset =
      EmitBinary(l, kMirOpMul, kMirI64, ConvertValue(l, byte, kMirI64, true, false), EmitConst(l, 2, kMirI64));
  // Borrowed: a capacity of 0 over the table's bytes, which no store frees.
  const MirValue texts = StringLiteralGlobal(l, OneCharTexts());
  EmitStore(l, MirSlotValue(slot), EmitBinary(l, kMirOpPtrAdd, kMirPtr, texts, offset));
  EmitStore(l, EmitFieldAddr(l, MirSlotValue(slot), 8), EmitConst(l, 1, kMirI64));
  EmitBranch(l, c.join);
  l.block = c.join;
  out = MirSlotValue(slot);
  return true;
}

struct StringFunctionRow {
  const char* name;
  int32_t minArgs, maxArgs;
  uint32_t proc;
};

// The narrow string functions: the string, then what follows it.
constexpr StringFunctionRow kStringFunctions[] = {
    {"trim", 1, 1, 96},    {"ltrim", 1, 1, 99},   {"rtrim", 1, 1, 102},  {"trim", 2, 2, 97},
    {"ltrim", 2, 2, 100},  {"rtrim", 2, 2, 103},  {"left", 2, 2, 94},    {"right", 2, 2, 95},
    {"mid", 2, 3, 93},     {"ucase", 1, 2, 105},  {"lcase", 1, 2, 106},
};

bool LowerStringFunction(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  const StringFunctionRow* row = nullptr;
  for (const StringFunctionRow& r : kStringFunctions)
    if (name == r.name && h.count >= r.minArgs && h.count <= r.maxArgs) row = &r;
  if (!row) return false;
  const int32_t first = ChildAt(l, h.start);
  if (IsUStringType(l, TypeOfNode(l, first))) return false;
  int32_t length = 0;
  if (StringKindOfType(l, TypeOfNode(l, first), length) == 2) return false;
  for (int32_t i = 1; i < h.count; ++i) {
    const int32_t arg = ChildAt(l, h.start + i);
    if (KindOf(l, arg) == N_UNARY && UnaryOfNode(*l.tree, arg).op == KW_ANY) return false;
  }
  if (row->proc == 93 && h.count == 3 &&
      LowerOneCharMid(l, first, ChildAt(l, h.start + 1), ChildAt(l, h.start + 2), out))
    return out.kind != kMirValNone;
  // The further arguments are lowered from the last to the second, then
  // the string.
  MirValue extra[2];
  for (int32_t i = h.count - 1; i >= 1; --i) {
    const int32_t arg = ChildAt(l, h.start + i);
    if (row->proc == 97 || row->proc == 100 || row->proc == 103) {
      if (!LowerStringValue(l, arg, extra[i - 1])) return false;
    } else {
      extra[i - 1] = IntegerArgument(l, arg, row->proc == 105 || row->proc == 106 ? kMirI32 : kMirI64);
      if (extra[i - 1].kind == kMirValNone) return false;
    }
  }
  MirValue text;
  if (!LowerStringValue(l, first, text)) return false;
  RtlArgList args;
  PushValueArg(args, text);
  for (int32_t i = 1; i < h.count; ++i) PushValueArg(args, extra[i - 1]);
  if (row->proc == 93 && h.count == 2) PushConstArg(args, -1);
  if ((row->proc == 105 || row->proc == 106) && h.count == 1) PushConstArg(args, 0);
  out = EmitRtlCall(l, row->proc, args);
  return out.kind != kMirValNone;
}

struct MathRow {
  const char* name;
  MirOpcode op;        // the instruction, or 0 for a runtime procedure
  uint32_t procF32, procF64, procInt;  // runtime procedures by operand
};

constexpr MathRow kMathFunctions[] = {
    {"sqr", kMirOpSqrt, 0, 0, 0},   {"sin", kMirOpSin, 0, 0, 0},     {"cos", kMirOpCos, 0, 0, 0},
    {"tan", kMirOpTan, 0, 0, 0},    {"asin", kMirOpASin, 0, 0, 0},   {"acos", kMirOpACos, 0, 0, 0},
    {"atn", kMirOpATan, 0, 0, 0},   {"log", kMirOpLog, 0, 0, 0},     {"exp", kMirOpExp, 0, 0, 0},
    {"int", kMirOpFloor, 0, 0, 0},  {"abs", kMirOpFAbs, 0, 0, 0},    {"sgn", kMirOpNone, 211, 210, 209},
    {"fix", kMirOpNone, 206, 205, 0}, {"frac", kMirOpNone, 208, 207, 0},
};

bool LowerMathCall(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  const MathRow* row = nullptr;
  for (const MathRow& r : kMathFunctions)
    if (name == r.name) row = &r;
  if (!row || h.count != 1) return false;
  const int32_t arg = ChildAt(l, h.start);
  int32_t argType = StripByref(l, TypeOfNode(l, arg));
  if (argType == 0) return false;
  MirValue v;
  if (TypeKindOf(*l.types, TypeUnqualified(*l.types, argType)) == kTkUdt) {
    // A user type takes part through its cast to double (or integer).
    argType = BuiltinType(kTyDouble);
    if (!TryLowerUdtToScalar(l, arg, argType, kMirF64, v)) {
      argType = BuiltinType(kTyInteger);
      if (!TryLowerUdtToScalar(l, arg, argType, kMirI64, v)) return false;
    }
  }
  const MirType t = LowerMirType(l, argType);
  const bool isFloat = IsFloatMirType(t);
  const bool argUnsigned = IsUnsignedType(l, argType);
  const int32_t callType = TypeOfNode(l, call);
  if (!isFloat && (name == "int" || name == "fix" || name == "frac")) {
    const MirType rt = callType ? LowerMirType(l, StripByref(l, callType)) : t;
    if (name == "frac") {
      out = EmitConst(l, 0, rt);
      return out.kind != kMirValNone;
    }
    out = ConvertValue(l, v.kind != kMirValNone ? v : LowerExpr(l, arg), rt, argUnsigned, IsUnsignedType(l, callType));
    return out.kind != kMirValNone;
  }
  if (v.kind == kMirValNone) v = LowerExpr(l, arg);
  if (v.kind == kMirValNone) return false;
  if (row->op != kMirOpNone) {
    MirOpcode op = row->op;
    MirType rt = isFloat ? t : kMirF64;
    if (op == kMirOpFAbs && !isFloat) {
      op = kMirOpIAbs;
      rt = kMirI64;
    }
    out = EmitUnary(l, op, rt, ConvertValue(l, v, rt, argUnsigned, false));
    return out.kind != kMirValNone;
  }
  const uint32_t proc = t == kMirF32 ? row->procF32 : t == kMirF64 ? row->procF64 : row->procInt;
  if (proc == 0) return false;
  const MirType pt = t == kMirF32 ? kMirF32 : t == kMirF64 ? kMirF64 : kMirI64;
  RtlArgList args;
  PushValueArg(args, ConvertValue(l, v, pt, argUnsigned, false));
  out = EmitRtlCall(l, proc, args);
  if (proc == 209) out = ConvertValue(l, out, kMirI64, false, false);
  return out.kind != kMirValNone;
}

// val, valint, vallng, valuint, valulng of a narrow string, and asc.
bool LowerValAsc(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  static constexpr struct {
    const char* name;
    uint32_t proc;
  } kVal[] = {{"val", 201}, {"valint", 273}, {"vallng", 202}, {"valuint", 204}, {"valulng", 203}};
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count < 1) return false;
  const int32_t s = ChildAt(l, h.start);
  const int32_t type = TypeOfNode(l, s);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  // Wide and UTF-16 text reaches the narrow readers as UTF-8: digits read
  // the same.
  const bool otherKind = IsUStringType(l, type) || kind == 2 || kind == 4;
  if (type && kind < 0 && TypeKindOf(*l.types, StripByref(l, type)) != kTkUdt) return false;
  for (const auto& row : kVal) {
    if (name != row.name) continue;
    if (h.count != 1) return false;
    MirValue v;
    if (!LowerStringValue(l, s, v)) return false;
    RtlArgList args;
    PushValueArg(args, v);
    out = EmitRtlCall(l, row.proc, args);
    return out.kind != kMirValNone;
  }
  if (name != "asc" || h.count > 2 || otherKind) return false;
  const int32_t position = h.count == 2 ? ChildAt(l, h.start + 1) : 0;
  if (KindOf(l, UnaliasNode(l, s)) == N_STRING_LIT && !position) {
    // The code of a literal's first character is known now.
    const std::string text = StringLiteralText(l, UnaliasNode(l, s), true);
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
      out = EmitConst(l, text.empty() ? 0 : static_cast<unsigned char>(text[0]), kMirI32);
      return out.kind != kMirValNone;
    }
  }
  MirValue v;
  if (!LowerStringValue(l, s, v)) return false;
  MirValue at = position ? IntegerArgument(l, position, PointerIntType(l)) : MirIntValue(1, PointerIntType(l));
  if (at.kind == kMirValNone) return false;
  // A string variable's character is read in line; the fields are loaded
  // after the position, which may change the string, is worked out.
  if (WordStringDescriptors(l) && IsPlainStringVariable(l, UnaliasNode(l, s))) {
    out = InlineStringCode(l, v, at);
    return out.kind != kMirValNone;
  }
  RtlArgList args;
  PushValueArg(args, v);
  PushValueArg(args, at);
  out = EmitRtlCall(l, kRtlAsc, args);
  return out.kind != kMirValNone;
}

}  // namespace

bool LowerNumberToString(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  if (type == 0 || IsStringType(l, type)) return false;
  const bool p32 = PointerBits(l) == 32;
  uint32_t proc = 0;
  MirType mt = kMirVoid;
  switch (TypeKindOf(*l.types, type)) {
    case kTkEnum: proc = kRtlIntToStr; mt = kMirI32; break;
    case kTkPointer: proc = kRtlULongintToStr; mt = kMirI64; break;
    case kTkBuiltin:
      switch (TypeBuiltinOf(*l.types, type)) {
        case kTyByte: case kTyShort: case kTyLong: proc = kRtlIntToStr; mt = kMirI32; break;
        case kTyUbyte: case kTyUshort: case kTyUlong: proc = kRtlUIntToStr; mt = kMirI32; break;
        case kTyInteger: proc = p32 ? kRtlIntToStr : kRtlLongintToStr; mt = p32 ? kMirI32 : kMirI64; break;
        case kTyUinteger: proc = p32 ? kRtlUIntToStr : kRtlULongintToStr; mt = p32 ? kMirI32 : kMirI64; break;
        case kTyLongint: proc = kRtlLongintToStr; mt = kMirI64; break;
        case kTyUlongint: proc = kRtlULongintToStr; mt = kMirI64; break;
        case kTySingle: proc = kRtlFloatToStr; mt = kMirF32; break;
        case kTyDouble: proc = kRtlDoubleToStr; mt = kMirF64; break;
        case kTyBoolean: proc = kRtlBoolToStr; mt = kMirI8; break;
        case kTyInt128: proc = kRtlInt128ToStr; mt = kMirI128; break;
        case kTyUint128: proc = kRtlUInt128ToStr; mt = kMirI128; break;
        default: return false;
      }
      break;
    default:
      return false;
  }
  MirValue v = LowerExpr(l, node);
  v = ConvertValue(l, v, mt, IsUnsignedType(l, type), IsUnsignedType(l, type));
  if (v.kind == kMirValNone) return false;
  RtlArgList args;
  if (mt == kMirI128) PushInt128Arg(l, args, v, IsUnsignedType(l, type));
  else PushValueArg(args, v);
  out = EmitRtlCall(l, proc, args);
  return out.kind != kMirValNone;
}

bool LowerBuiltinCall(Lowerer& l, int32_t call, MirType wanted, MirValue& out) {
  // len of one value other than a type name, in a unit with no wide,
  // UTF-16 or slice text, goes straight to its measuring: of the forms tried
  // first below only a span can take it, and the callee's name is read in
  // place instead of copied for them.
  if (const ListHeader h = ListOfNode(*l.tree, call);
      h.count == 1 && KindOf(l, h.head) == N_IDENT && UnitTextKinds(l) == 0 &&
      NameText(l, IdentOfNode(*l.tree, h.head).name) == "len") {
    static const std::string kLen = "len";
    const int32_t arg = ChildAt(l, h.start);
    const uint16_t k = KindOf(l, UnaliasNode(l, arg));
    if (k != N_TYPEREF && k != N_PAREN && KindOf(l, UnaliasNode(l, call)) != N_TYPEREF && !IsSpanValue(l, arg))
      return LowerSizeofLen(l, call, kLen, out);
  }
  const std::string name = CalleeName(l, call);
  if (name == "len" && ListOfNode(*l.tree, call).count == 1 &&
      (IsSliceValue(l, ChildAt(l, ListOfNode(*l.tree, call).start)) ||
       IsSpanValue(l, ChildAt(l, ListOfNode(*l.tree, call).start))))
    return LowerSliceLength(l, ChildAt(l, ListOfNode(*l.tree, call).start), out);
  // Both text kinds' built-ins read the callee's name, made once for them.
  const std::string builtinName = BuiltinCalleeName(l, call);
  if (LowerUStringBuiltinCall(l, call, builtinName, out)) return true;
  if (LowerWideBuiltinCall(l, call, builtinName, out)) return true;
  if (name == "iif") return LowerIif(l, call, wanted, out);
  if (name == "cva_arg") return LowerCvaArg(l, call, out);
  if (name == "len" || name == "sizeof") return LowerSizeofLen(l, call, name, out);
  if (name == "offsetof") return LowerOffsetof(l, call, out);
  if (name == "chr") return LowerChr(l, call, out);
  if ((name == "lbound" || name == "ubound") && LowerSpanBound(l, call, name == "ubound", out)) return true;
  if (name == "lbound" || name == "ubound") return LowerBoundBuiltin(l, call, name == "ubound", out);
  if (name == "space") {
    const ListHeader h = ListOfNode(*l.tree, call);
    if (h.count != 1) return false;
    RtlArgList args;
    MirValue n = IntegerArgument(l, ChildAt(l, h.start), kMirI64);
    if (n.kind == kMirValNone) return false;
    PushValueArg(args, n);
    out = EmitRtlCall(l, kRtlSpace, args);
    return out.kind != kMirValNone;
  }
  if (LowerStringFunction(l, call, name, out)) return true;
  if (LowerMathCall(l, call, name, out)) return true;
  if (LowerValAsc(l, call, name, out)) return true;
  if (name == "str") {
    const ListHeader h = ListOfNode(*l.tree, call);
    if (h.count != 1) return false;
    const int32_t arg = ChildAt(l, h.start);
    if (IsStringType(l, TypeOfNode(l, arg)) || IsWideValue(l, arg) || IsSliceValue(l, arg))
      return LowerStringValue(l, arg, out);
    // A user type's text through its narrow cast, before any numeric one.
    if (IsUdtType(l, StripByref(l, TypeOfNode(l, arg))) && LowerUdtStringCast(l, arg, out)) return true;
    return LowerNumberToString(l, arg, out);
  }
  return LowerNamedBuiltinCall(l, call, wanted, out);
}

}  // namespace vexa
