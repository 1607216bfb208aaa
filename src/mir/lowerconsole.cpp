// COLOR (statement, call and bare name), the SCREEN character-cell
// function, NAME (statement and call) and LOCK and UNLOCK of a file's
// records: one runtime call each.
#include <cstdint>
#include <string>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerconsole.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

bool Present(const Lowerer& l, int32_t node) { return node != 0 && KindOf(l, node) != N_ELIDED; }

MirValue ValueAs(Lowerer& l, int32_t node, MirType t) {
  return Present(l, node) ? LowerScalarOperand(l, node, t) : ZeroResult();
}

// The characters of a string descriptor as a C name, or null when the text
// holds a NUL: the runtime sees only a character pointer, and would act on
// the shorter name before the NUL (rename a.txt for "a.txt" + chr(0) + "x").
// The length word after the pointer carries a temporary's mark in its top bit.
MirValue DescriptorName(Lowerer& l, MirValue descriptor) {
  const MirType word = PointerIntType(l);
  const MirValue data = EmitLoad(l, descriptor, kMirPtr, 0);
  const MirValue marked = EmitLoad(l, EmitFieldAddr(l, descriptor, PointerBits(l) / 8), word, 0);
  const int64_t mask = PointerBits(l) == 32 ? INT32_MAX : INT64_MAX;
  const MirValue length = EmitBinary(l, kMirOpAnd, word, marked, EmitConst(l, mask, word));
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), EmitZeroConst(l, kMirPtr));
  const int32_t measure = NewBlock(l, "name.measure");
  const int32_t whole = NewBlock(l, "name.whole");
  const int32_t join = NewBlock(l, "name.join");
  // The empty string has no buffer and stays null, which the runtime refuses.
  SetTerminator(l, kMirTermCondBr, measure, join, EmitBinary(l, kMirOpICmpNe, kMirI8, data, EmitZeroConst(l, kMirPtr)));
  l.block = measure;
  RtlArgList args;
  PushValueArg(args, data);
  PushConstArg(args, 0);
  const MirValue upToNul = EmitRtlCall(l, kRtlStrLen, args);
  if (upToNul.kind == kMirValNone) return ZeroResult();
  SetTerminator(l, kMirTermCondBr, whole, join, EmitBinary(l, kMirOpICmpEq, kMirI8, upToNul, length));
  l.block = whole;
  EmitStore(l, MirSlotValue(slot), data);
  EmitBranch(l, join);
  l.block = join;
  return EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
}

}  // namespace

// The narrow characters of a file name: a literal's constant, a string
// variable's characters (null for the empty string, which the runtime
// refuses) or a zstring buffer; any other text (wide text as UTF-8, a
// fixed-length string, an expression) those of a temporary string. A
// string's text holding a NUL gives null too.
MirValue LowerNameChars(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) == N_STRING_LIT && !IsWideValue(l, node)) return LowerStringLiteral(l, node);
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (!IsUStringType(l, type) && (kind == 0 || kind == 1)) {
    MirValue a = LowerAddress(l, node);
    if (a.kind != kMirValNone) return kind == 0 ? DescriptorName(l, a) : a;
  }
  MirValue text;
  if (!LowerStringValue(l, node, text)) return ZeroResult();
  return DescriptorName(l, text);
}

bool LowerColor(Lowerer& l, const std::vector<int32_t>& operands, MirValue& out) {
  if (operands.size() > 2) return false;
  RtlArgList args;
  int32_t omitted = 0;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t node = i < static_cast<int32_t>(operands.size()) ? operands[static_cast<size_t>(i)] : 0;
    if (Present(l, node)) {
      MirValue v = ValueAs(l, node, kMirI32);
      if (v.kind == kMirValNone) return false;
      PushValueArg(args, v);
    } else {
      PushConstArg(args, 0);
      omitted |= 1 << i;
    }
  }
  PushConstArg(args, omitted);
  out = EmitRtlCall(l, kRtlColor, args);
  return out.kind != kMirValNone;
}

bool LowerConsoleStatement(Lowerer& l, int32_t stmt, uint16_t keyword) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  std::vector<int32_t> items;
  for (int32_t i = 0; i < d.count; ++i) items.push_back(ChildAt(l, d.start + i));
  MirValue out;
  switch (keyword) {
    case kKeywordColor:
      // COLOR (a, b) passes the tuple's elements.
      if (items.size() == 1 && KindOf(l, items[0]) == N_TUPLE) {
        const ListHeader h = ListOfNode(*l.tree, items[0]);
        items.clear();
        for (int32_t i = 0; i < h.count; ++i) items.push_back(ChildAt(l, h.start + i));
      }
      return LowerColor(l, items, out);
    case kKeywordName: {
      if (!d.a || !d.b) return false;
      MirValue from = LowerNameChars(l, d.a), to = LowerNameChars(l, d.b);
      if (from.kind == kMirValNone || to.kind == kMirValNone) return false;
      RtlArgList args;
      PushValueArg(args, from);
      PushValueArg(args, to);
      // A rename that fails is an error for ON ERROR.
      return EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlPathRename, args));
    }
    case kKeywordLock:
    case kKeywordUnlock: {
      if (items.size() != 2 && items.size() != 3) return false;
      MirValue f = ValueAs(l, items[0], kMirI32);
      MirValue from = ValueAs(l, items[1], PointerIntType(l));
      MirValue to = items.size() == 3 ? ValueAs(l, items[2], PointerIntType(l)) : EmitConst(l, 0, PointerIntType(l));
      if (f.kind == kMirValNone || from.kind == kMirValNone || to.kind == kMirValNone) return false;
      RtlArgList args;
      PushValueArg(args, f);
      PushValueArg(args, from);
      PushValueArg(args, to);
      return EmitRtlCall(l, keyword == kKeywordLock ? kRtlFileLockLarge : kRtlFileUnlockLarge, args).kind != kMirValNone;
    }
    default:
      return false;
  }
}

bool LowerConsoleCall(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  std::vector<int32_t> args;
  for (int32_t i = 0; i < h.count; ++i) args.push_back(ChildAt(l, h.start + i));
  if (name == "color") return LowerColor(l, args, out);
  if (name == "screen") {
    if (h.count != 2 && h.count != 3) return false;
    MirValue row = ValueAs(l, args[0], kMirI32), column = ValueAs(l, args[1], kMirI32);
    MirValue flag = h.count == 3 ? ValueAs(l, args[2], kMirI32) : EmitConst(l, 0, kMirI32);
    if (row.kind == kMirValNone || column.kind == kMirValNone || flag.kind == kMirValNone) return false;
    RtlArgList list;
    PushValueArg(list, column);
    PushValueArg(list, row);
    PushValueArg(list, flag);
    out = EmitRtlCall(l, kRtlReadXY, list);
    return out.kind != kMirValNone;
  }
  if (name == "name") {
    if (h.count != 2) return false;
    MirValue from = LowerNameChars(l, args[0]), to = LowerNameChars(l, args[1]);
    if (from.kind == kMirValNone || to.kind == kMirValNone) return false;
    RtlArgList list;
    PushValueArg(list, from);
    PushValueArg(list, to);
    out = EmitRtlCall(l, kRtlPathRename, list);
    return out.kind != kMirValNone;
  }
  return false;
}

}  // namespace vexa
