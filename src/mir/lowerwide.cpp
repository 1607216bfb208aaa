// Wide strings: recognising wide expressions, wide operands (constants,
// buffers, concatenations, conversions of narrow text and numbers), the
// stores into wide buffers and from wide text into narrow strings, wide
// PRINT items and the wide string functions. Every fresh wide buffer the
// runtime returns is kept in a pointer temporary on the statement's string
// temporaries, which releases it with vx_WstrDelete.
#include "src/mir/lowerwide.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerbuiltinstmt.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowernamed.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerslice.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Bounds recursion through named constants, nested concatenations and first arguments. Past it the
// predicates answer false and lowering fails, so a constant defined through itself ends there
// instead of exhausting the stack.
constexpr int32_t kWideDepth = 64;

// Kind 2 from StringKindOfType is the wide buffer kind throughout this code. The length it also
// reports is dropped here; type 0, a node without a type, is never wide.
bool IsWideType(const Lowerer& l, int32_t type) {
  int32_t length = 0;
  return type != 0 && StringKindOfType(l, type, length) == 2;
}

// Counts arguments from zero and answers 0 past the last one. Node 0 means no argument, so callers
// can ask for an optional argument without testing the count first.
int32_t ArgOf(Lowerer& l, int32_t call, int32_t i) {
  const ListHeader h = ListOfNode(*l.tree, call);
  return i < h.count ? ChildAt(l, h.start + i) : 0;
}

int32_t ArgCount(Lowerer& l, int32_t call) { return ListOfNode(*l.tree, call).count; }

// These names are wide whatever their arguments are, unlike the names of IsTextFunctionName, whose
// result is wide only when the first argument is. The comparison is with lower-case text.
bool IsWideBuiltinName(const std::string& n) {
  return n == "wstr" || n == "wchr" || n == "wspace" || n == "whex" || n == "woct" || n == "wbin" || n == "wstring";
}



// An escaped literal (written with "!") whose text holds a \u or \U
// escape, or a constant named for one.
bool IsWideEscapeLiteral(Lowerer& l, int32_t node, int32_t depth = 0) {
  node = UnaliasNode(l, node);
  if (depth > kWideDepth) return false;
  if (KindOf(l, node) == N_IDENT) {
    const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
    if (!s || s->kind != kDeclConst) return false;
    const int32_t decl = static_cast<int32_t>(s->payload);
    // The payload is used as a node index, so it must lie in 1 to NodeCount and name an N_VAR_ITEM
    // before DeclOfNode reads it as a declaration.
    if (decl <= 0 || decl > NodeCount(*l.tree) || KindOf(l, decl) != N_VAR_ITEM) return false;
    return IsWideEscapeLiteral(l, DeclOfNode(*l.tree, decl).b, depth + 1);
  }
  if (KindOf(l, node) != N_STRING_LIT) return false;
  const LiteralRecord r = LiteralOfNode(*l.tree, node);
  return r.stringKind == 1 && (r.byte2 & kLiteralWide);
}

// Declared ahead because the two tests call each other: a concatenation asks about its operands,
// and a text function asks whether its first argument is a concatenation. Both pass depth + 1, so
// the recursion stays bounded.
bool IsWideExpr(Lowerer& l, int32_t node, int32_t depth);

// One wide operand makes the whole concatenation wide. The operands are collected as a list, so in
// "a" + w + "b" the wide one is found wherever it stands in the chain.
bool IsWideConcat(Lowerer& l, int32_t node, int32_t depth) {
  node = UnaliasNode(l, node);
  // The unit's scanned text kinds give a cheap negative answer. Type names are exempt because the
  // scan does not collect kinds from them, so a missing wide bit says nothing about an N_TYPEREF.
  if (!(UnitTextKinds(l) & kUnitHasWide) && KindOf(l, node) != N_TYPEREF) return false;
  // A binary node that carries a symbol of its own is not treated as a built-in concatenation.
  if (depth > kWideDepth || KindOf(l, node) != N_BINARY || NodeSymbol(*l.info, node)) return false;
  if (!IsStringConcatExpr(l, node)) return false;
  OperandList operands;
  CollectConcatOperands(l, node, operands);
  for (int32_t op : operands)
    if (IsWideExpr(l, op, depth + 1)) return true;
  return false;
}

bool IsWideExpr(Lowerer& l, int32_t node, int32_t depth) {
  node = UnaliasNode(l, node);
  if (!(UnitTextKinds(l) & kUnitHasWide) && KindOf(l, node) != N_TYPEREF) return false;
  if (node == 0 || depth > kWideDepth) return false;
  // The type settles most of the wide cases; the tests below are for nodes whose type does not say
  // it, such as escaped literals and built-in calls.
  if (IsWideType(l, TypeOfNode(l, node))) return true;
  if (IsWideEscapeLiteral(l, node)) return true;
  const std::string name = BuiltinCalleeName(l, node);
  if (IsWideBuiltinName(name)) return true;
  // The result follows the first argument: left(w, 2) is wide when w is, while left("abc", 2)
  // stays narrow. The concatenation test is separate because IsWideExpr does not look into binary
  // nodes by itself.
  if (IsTextFunctionName(name) && ArgCount(l, node) >= 1) {
    const int32_t first = ArgOf(l, node, 0);
    return IsWideExpr(l, first, depth + 1) || IsWideConcat(l, first, depth + 1);
  }
  return false;
}

// The code units of decoded literal text on this target: code points where
// wchar_t holds 32 bits, UTF-16 units where it holds 16.
std::vector<int32_t> WideUnitsOf(const Lowerer& l, const std::string& text) {
  // Without type information the units are whole code points, as for a 32-bit wchar_t.
  const bool utf16 = l.types && l.types->layout.wcharBytes == 2;
  std::vector<int32_t> units;
  int64_t pos = 0;
  while (pos < static_cast<int64_t>(text.size())) {
    // DecodeUtf8At moves `pos` on; the loop has no other step.
    const uint32_t c = DecodeUtf8At(text, pos);
    if (utf16 && c > 0xFFFF) {
      // A surrogate pair. For U+1F600, 0x1F600 - 0x10000 is 0xF600, whose upper bits 0x3D give
      // 0xD83D; the low ten bits 0x200 give 0xDE00. The low half needs no subtraction, since
      // 0x10000 has its low ten bits clear.
      units.push_back(static_cast<int32_t>(0xD800 + ((c - 0x10000) >> 10)));
      units.push_back(static_cast<int32_t>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<int32_t>(c));
    }
  }
  return units;
}

MirValue WideConstant(Lowerer& l, const std::string& text) {
  // The result is the address of a module global, so no string temporary is registered and nothing
  // is released for it. The units depend on the target's wchar_t, which is why they are passed
  // beside the text.
  const std::vector<int32_t> units = WideUnitsOf(l, text);
  return MirGlobalValue(AddWideStringLiteral(*l.module, text, units, *l.interner));
}

// The text of a string constant named by the node, or of a literal.
bool ConstantText(Lowerer& l, int32_t node, std::string& out, int32_t depth) {
  node = UnaliasNode(l, node);
  if (depth > kWideDepth) return false;
  if (KindOf(l, node) == N_STRING_LIT) {
    // The guard has to be alive while StringLiteralText runs, since it switches how the literal's
    // source bytes are read.
    const WidenSourceBytes widen(l, true);
    out = StringLiteralText(l, node, false);
    return true;
  }
  if (KindOf(l, node) != N_IDENT) return false;
  // Only names and literals are followed. A constant whose initialiser is a concatenation or a
  // call answers false here, and LowerWide then lowers that initialiser instead.
  const int32_t init = ConstantInitializer(l, node);
  return init && ConstantText(l, init, out, depth + 1);
}

// The text of wchr( codes ) whose codes are all constant code points.
bool ConstWchrText(Lowerer& l, int32_t call, std::string& text) {
  const int32_t n = ArgCount(l, call);
  if (n < 1) return false;
  // A call with no scope of its own has its codes evaluated in the root scope.
  const int32_t scope = NodeScope(*l.info, call) ? NodeScope(*l.info, call) : l.rootScope;
  for (int32_t i = 0; i < n; ++i) {
    const ConstValue c = EvalIntConstNode(ConstInputOf(l), ArgOf(l, call, i), scope, 0);
    const int64_t v = static_cast<int64_t>(c.lo);
    // One code that is not constant, or lies outside 0 to 0x10FFFF, gives up the whole text.
    // `text` may by then hold the earlier characters, so callers must not use it after false.
    if (!c.ok || v < 0 || v > 0x10FFFF) return false;
    AppendCodePoint(text, static_cast<uint32_t>(v));
  }
  return true;
}

// Calls a runtime procedure returning a fresh wide buffer, which is kept
// in a pointer temporary released with the statement.
bool WideTempCall(Lowerer& l, uint32_t id, const RtlArgList& args, MirValue& out) {
  const MirValue r = EmitRtlCall(l, id, args);
  if (r.kind == kMirValNone) return false;
  // The order matters: the buffer is stored in the slot, the slot is registered for release, and
  // the value handed back is a load from that slot. The caller borrows the pointer and must not
  // use it once the statement's string temporaries are released.
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  if (slot < 0) return false;
  EmitStore(l, MirSlotValue(slot), r);
  RegisterStringTemp(l, slot, BuiltinType(kTyWstring));
  out = EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
  return out.kind != kMirValNone;
}

}  // namespace

// Counts code units, not characters: wchr(128512) counts 2 where wchar_t has 16 bits and 1 where
// it has 32. Literals, named constants, wchr with constant codes and wstr of constant text are
// recognised; for anything else the answer is false and `count` is left alone.
bool WideConstUnitCount(Lowerer& l, int32_t node, int64_t& count) {
  node = UnaliasNode(l, node);
  std::string text;
  bool constant = false;
  if (KindOf(l, node) == N_CALL) {
    const std::string name = BuiltinCalleeName(l, node);
    if (name == "wchr") constant = ConstWchrText(l, node, text);
    if (name == "wstr" && ArgCount(l, node) == 1) constant = ConstantText(l, ArgOf(l, node, 0), text, 0);
  } else {
    constant = ConstantText(l, node, text, 0);
  }
  if (!constant) return false;
  count = static_cast<int64_t>(WideUnitsOf(l, text).size());
  return true;
}

// Passes a 128-bit value as two 64-bit arguments, low half first. 2^64 + 5 goes as 5, then 1. The
// logical shift suits signed values as well, because truncation keeps just the 64 bits that were
// moved down.
void PushInt128Arg(Lowerer& l, RtlArgList& list, MirValue v, bool isUnsigned) {
  v = ConvertValue(l, v, kMirI128, isUnsigned, isUnsigned);
  const MirValue high = EmitBinary(l, kMirOpLShr, kMirI128, v, EmitConst(l, 64, kMirI128));
  PushValueArg(list, EmitUnary(l, kMirOpTrunc, kMirI64, v));
  PushValueArg(list, EmitUnary(l, kMirOpTrunc, kMirI64, high));
}

namespace {

// The decimal text of a number, boolean, enumeration or pointer, wide.
bool NumberToWide(Lowerer& l, int32_t node, MirValue& out) {
  // The type is read through a reference, so a by-reference number picks the same procedure as a
  // plain one.
  const int32_t type = StripByref(l, TypeOfNode(l, node));
  uint32_t id = 0;
  MirType mt = kMirI32;
  const bool p32 = PointerBits(l) == 32;
  switch (TypeKindOf(*l.types, type)) {
    case kTkPointer: id = kRtlULongintToWstr; mt = kMirI64; break;
    // An enumeration is as wide as a pointer here: 32 bits on a 32-bit target, 64 bits otherwise.
    case kTkEnum: id = p32 ? kRtlIntToWstr : kRtlLongintToWstr; mt = p32 ? kMirI32 : kMirI64; break;
    case kTkBuiltin:
      switch (TypeBuiltinOf(*l.types, type)) {
        case kTyByte: case kTyShort: case kTyLong: id = kRtlIntToWstr; break;
        case kTyUbyte: case kTyUshort: case kTyUlong: id = kRtlUIntToWstr; break;
        // Integer takes the 64-bit procedure on every target, so no choice by pointer size is
        // needed; the value is converted to 64 bits below.
        case kTyInteger: case kTyLongint: id = kRtlLongintToWstr; mt = kMirI64; break;
        case kTyUinteger: case kTyUlongint: id = kRtlULongintToWstr; mt = kMirI64; break;
        case kTySingle: id = kRtlFloatToWstr; mt = kMirF32; break;
        case kTyDouble: id = kRtlDoubleToWstr; mt = kMirF64; break;
        case kTyBoolean: id = kRtlBoolToWstr; mt = kMirI8; break;
        case kTyInt128: id = kRtlInt128ToWstr; mt = kMirI128; break;
        case kTyUint128: id = kRtlUInt128ToWstr; mt = kMirI128; break;
        default: return false;
      }
      break;
    default:
      return false;
  }
  // The operand is lowered only after a procedure has been found, so a type with no case above
  // returns false without emitting any code.
  MirValue v = LowerExpr(l, node);
  if (v.kind == kMirValNone) return false;
  // Brings the value to the width the chosen procedure takes. Signedness is carried by the
  // procedure: a ubyte of 200 becomes a 32-bit 200 and goes to the unsigned one.
  v = ConvertValueForTypes(l, v, mt, TypeOfNode(l, node), 0);
  if (v.kind == kMirValNone) return false;
  RtlArgList args;
  if (mt == kMirI128) PushInt128Arg(l, args, v, id == kRtlUInt128ToWstr);
  else PushValueArg(args, v);
  return WideTempCall(l, id, args, out);
}

// Kinds 2 and 4 and ustrings are refused; other string kinds, literals and string concatenations
// pass. A concatenation with a wide operand can pass too, so callers that need purely narrow text
// test for wideness first.
bool IsNarrowStringNode(Lowerer& l, int32_t node) {
  const int32_t type = TypeOfNode(l, node);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (IsUStringType(l, type) || kind == 2 || kind == 4) return false;
  return kind >= 0 || KindOf(l, UnaliasNode(l, node)) == N_STRING_LIT || IsStringConcatExpr(l, node);
}

bool LowerWide(Lowerer& l, int32_t node, MirValue& out, int32_t depth);

// A concatenation with a wide operand, joined from the left into fresh
// wide buffers; narrow operands join without being widened first.
bool LowerWideConcat(Lowerer& l, int32_t node, MirValue& out, int32_t depth) {
  OperandList operands;
  CollectConcatOperands(l, node, operands);
  if (operands.size() < 2) return false;
  MirValue acc;
  // The first operand is made wide even if it is narrow, because the accumulator is the left
  // argument of both join procedures. For "a" + w + s, the constant "a" is joined with w by
  // kRtlWstrConcat, then that buffer with s by kRtlWstrConcatWA.
  if (!LowerWide(l, operands[0], acc, depth + 1)) return false;
  for (size_t i = 1; i < operands.size(); ++i) {
    const int32_t op = operands[i];
    RtlArgList args;
    PushValueArg(args, acc);
    uint32_t id = kRtlWstrConcat;
    if (!IsWideExpr(l, op, depth + 1) && IsNarrowStringNode(l, op)) {
      // The guard lives for this one operand and is switched on only if its text is constant; a
      // narrow string known at run time is passed as it is.
      const WidenSourceBytes widen(l, IsConstantStringText(l, op));
      if (!PushStringArg(l, args, op)) return false;
      id = kRtlWstrConcatWA;
    } else {
      MirValue w;
      if (!LowerWide(l, op, w, depth + 1)) return false;
      PushValueArg(args, w);
    }
    // Each join makes a new buffer with a temporary of its own, so a chain of four operands leaves
    // three buffers to release. The previous one must stay alive until this call has read it.
    if (!WideTempCall(l, id, args, acc)) return false;
  }
  out = acc;
  return true;
}

// The wide string functions; `out` a wide operand.
bool LowerWideCall(Lowerer& l, int32_t call, const std::string& name, MirValue& out, int32_t depth) {
  const int32_t n = ArgCount(l, call);
  // Counts, lengths and positions are passed as pointer-sized integers, while character codes,
  // digit counts and case modes are passed as 32-bit ones.
  const MirType z = PointerIntType(l);
  auto intArg = [&](int32_t i, MirType t) {
    const int32_t a = ArgOf(l, call, i);
    MirValue v = LowerExpr(l, a);
    return v.kind == kMirValNone ? v : ConvertValueForTypes(l, v, t, TypeOfNode(l, a), 0);
  };
  if (name == "wstr" || (name == "str" && n == 1 && IsWideType(l, TypeOfNode(l, call)))) {
    if (n != 1) return false;
    // Text arguments go back through LowerWide and everything else is formatted as a number:
    // wstr("ab") becomes a wide constant, wstr(n) with an integer n a runtime call.
    const int32_t a = ArgOf(l, call, 0);
    // A ustring widens as narrow text does.
    if (IsWideExpr(l, a, depth + 1) || IsWideConcat(l, a, depth + 1) || IsNarrowStringNode(l, a) ||
        IsUStringType(l, TypeOfNode(l, a)))
      return LowerWide(l, a, out, depth + 1);
    return NumberToWide(l, a, out);
  }
  if (name == "wchr") {
    if (n < 1) return false;
    // When every code is constant the result is a literal in the module and no runtime call is
    // made, so wchr(65, 66) costs nothing at run time.
    if (std::string text; ConstWchrText(l, call, text)) {
      out = WideConstant(l, text);
      return true;
    }
    RtlArgList args;
    // The number of codes goes first, since the codes follow as a variable list: wchr(x, 66)
    // passes 2, x, 66.
    PushConstArg(args, n);
    for (int32_t i = 0; i < n; ++i) {
      MirValue v = intArg(i, kMirI32);
      if (v.kind == kMirValNone) return false;
      PushValueArg(args, v);
    }
    return WideTempCall(l, kRtlWstrChr, args, out);
  }
  if (name == "whex" || name == "woct" || name == "wbin") {
    if (n < 1 || n > 2) return false;
    const int32_t a = ArgOf(l, call, 0);
    MirValue v = LowerExpr(l, a);
    if (v.kind == kMirValNone || v.type == kMirAgg) return false;
    // The family number is added to procedure ids below, so it must keep the order of those ids:
    // hex, oct, bin.
    const uint32_t family = name == "whex" ? 0 : name == "woct" ? 1 : 2;
    if (v.type == kMirI128) {
      // 128-bit values go as two halves, with 0 for no digit count.
      RtlArgList args;
      PushInt128Arg(l, args, v, true);
      PushValueArg(args, n == 2 ? intArg(1, kMirI32) : EmitConst(l, 0, kMirI32));
      return WideTempCall(l, kRtlWHex128 + family, args, out);
    }
    // Procedures by family (hex, oct, bin), each with and without a digit
    // count, by operand width (byte, short, long, longint, pointer).
    const uint32_t form = static_cast<uint32_t>(RadixOperand(l, v));
    RtlArgList args;
    PushValueArg(args, v);
    if (n == 2) PushValueArg(args, intArg(1, kMirI32));
    // Each family takes ten consecutive ids: five widths without a digit count, then five with
    // one. woct(x, 3) on a longint is 1 * 10 + 5 + 3, that is kRtlWstrHexB + 18. Reordering the
    // ids breaks this sum.
    return WideTempCall(l, kRtlWstrHexB + family * 10 + (n == 2 ? 5 : 0) + form, args, out);
  }
  if (name == "wstring") {
    if (n != 2) return false;
    const int32_t c = ArgOf(l, call, 1);
    RtlArgList args;
    PushValueArg(args, intArg(0, z));
    // The second argument decides the procedure. Text, as in wstring(3, "x"), is made wide and
    // passed as a pointer; a number, as in wstring(3, 120), is passed as a character code.
    const int32_t ct = TypeOfNode(l, UnaliasNode(l, c));
    int32_t length = 0;
    if (KindOf(l, UnaliasNode(l, c)) == N_STRING_LIT || IsStringType(l, ct) || StringKindOfType(l, ct, length) >= 0) {
      MirValue w;
      if (!LowerWide(l, c, w, depth + 1)) return false;
      PushValueArg(args, w);
      return WideTempCall(l, kRtlWstrFill2, args, out);
    }
    PushValueArg(args, intArg(1, kMirI32));
    return WideTempCall(l, kRtlWstrFill1, args, out);
  }
  if (name == "wspace") {
    if (n != 1) return false;
    RtlArgList args;
    PushValueArg(args, intArg(0, z));
    return WideTempCall(l, kRtlWstrSpace, args, out);
  }
  // From here the first argument is wide text and goes first in every call. The names are tested
  // in turn and what remains is taken to be mid, so a name added to IsTextFunctionName needs a
  // branch of its own before the end.
  if (!IsTextFunctionName(name) || n < 1) return false;
  MirValue w;
  if (!LowerWide(l, ArgOf(l, call, 0), w, depth + 1)) return false;
  RtlArgList args;
  PushValueArg(args, w);
  if (name == "ucase" || name == "lcase") {
    if (n > 2) return false;
    PushValueArg(args, n == 2 ? intArg(1, kMirI32) : EmitZeroConst(l, kMirI32));
    return WideTempCall(l, name == "ucase" ? kRtlWstrUcase : kRtlWstrLcase, args, out);
  }
  if (name == "trim" || name == "ltrim" || name == "rtrim") {
    if (n == 1)
      return WideTempCall(l, name == "trim" ? kRtlWstrTrim : name == "ltrim" ? kRtlWstrLTrim : kRtlWstrRTrim, args,
                          out);
    if (n != 2) return false;
    // A second argument names the text to strip; with `any`, a set of
    // characters.
    int32_t set = ArgOf(l, call, 1);
    // This must come before the set is lowered: it replaces `set` with the operand under the mark,
    // and LowerWide is to see that operand rather than the marked node.
    const bool any = StripAnyMark(l, set);
    MirValue k;
    if (!LowerWide(l, set, k, depth + 1)) return false;
    PushValueArg(args, k);
    const int which = name == "trim" ? 0 : name == "ltrim" ? 1 : 2;
    const uint32_t ex[3] = {kRtlWstrTrimEx, kRtlWstrLTrimEx, kRtlWstrRTrimEx};
    const uint32_t an[3] = {kRtlWstrTrimAny, kRtlWstrLTrimAny, kRtlWstrRTrimAny};
    return WideTempCall(l, any ? an[which] : ex[which], args, out);
  }
  if (name == "left" || name == "right") {
    if (n != 2) return false;
    PushValueArg(args, intArg(1, z));
    return WideTempCall(l, name == "left" ? kRtlWstrLeft : kRtlWstrRight, args, out);
  }
  // mid(w, start[, length]); without a length, the rest.
  if (n != 2 && n != 3) return false;
  PushValueArg(args, intArg(1, z));
  PushValueArg(args, n == 3 ? intArg(2, z) : EmitConst(l, -1, z));
  return WideTempCall(l, kRtlWstrMid, args, out);
}

// Gives a pointer to wide characters for any node that has a wide form. The tests run from the
// most specific to the most general: constants, concatenations, conditionals, built-ins, wide
// storage, narrow text, user types and last numbers. Several nodes satisfy more than one test, so
// moving a test changes which lowering they get.
bool LowerWide(Lowerer& l, int32_t node, MirValue& out, int32_t depth) {
  node = UnaliasNode(l, node);
  if (node == 0 || depth > kWideDepth) return false;
  std::string text;
  if (ConstantText(l, node, text, 0)) {
    out = WideConstant(l, text);
    return true;
  }
  if (IsWideConcat(l, node, depth)) return LowerWideConcat(l, node, out, depth);
  // A constant whose wide text is made at run time stands for its initialiser.
  if (const int32_t init = ConstantInitializer(l, node); init && init != node) return LowerWide(l, init, out, depth + 1);
  const int32_t type = TypeOfNode(l, node);
  const std::string name = BuiltinCalleeName(l, node);
  if (name == "iif" && (IsWideType(l, type) || WidensSourceBytes(l, node))) {
    // Each arm's copy in a buffer of its own, since the arm's temporaries
    // are gone at the join.
    const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
    // The function is run once for each arm, in that arm's block. Both arms store into the same
    // slot, so a single load after the join serves whichever arm ran.
    const bool lowered = LowerIifArms(l, node, [&](int32_t arm) {
      MirValue w;
      if (!LowerWide(l, arm, w, depth + 1)) return false;
      RtlArgList len;
      // The buffer is allocated from the length of this arm's text, and the text is copied before
      // LowerIifArms releases the arm's temporaries.
      PushValueArg(len, w);
      RtlArgList alloc;
      PushValueArg(alloc, EmitRtlCall(l, kRtlWstrLen, len));
      const MirValue buffer = EmitRtlCall(l, kRtlWstrAlloc, alloc);
      if (buffer.kind == kMirValNone) return false;
      EmitStore(l, MirSlotValue(slot), buffer);
      RtlArgList copy;
      PushValueArg(copy, buffer);
      PushConstArg(copy, 0);
      PushValueArg(copy, w);
      return EmitRtlCall(l, kRtlWstrAssign, copy).kind != kMirValNone;
    });
    if (!lowered) return false;
    // Registered only after both arms are done. LowerIifArms releases, at the end of each arm, the
    // temporaries registered during it, so registering the slot inside an arm would free the
    // buffer before the join could load it.
    RegisterStringTemp(l, slot, BuiltinType(kTyWstring));
    out = EmitLoad(l, MirSlotValue(slot), kMirPtr, 0);
    return out.kind != kMirValNone;
  }
  // False here does not end the attempt: a call not taken as a wide function may still be a
  // function returning wide text, a slice or a number below.
  if (!name.empty() && LowerWideCall(l, node, name, out, depth)) return true;
  // A wide built-in given what none of its forms takes (WHex(n, "2")) is
  // the program's mistake, told at the call as for the narrow built-ins.
  if (IsWideBuiltinName(name) && KindOf(l, node) == N_CALL && NodeSymbol(*l.info, node) == 0 &&
      std::find(l.failedBuiltinCalls.begin(), l.failedBuiltinCalls.end(), node) == l.failedBuiltinCalls.end() &&
      l.failedBuiltinCalls.size() < 4096)
    l.failedBuiltinCalls.push_back(node);
  if (MirValue count, fnum; LowerInputFunctionOperands(l, node, KW_WINPUT, count, fnum)) {
    RtlArgList args;
    PushValueArg(args, count);
    PushValueArg(args, fnum);
    return WideTempCall(l, kRtlFileWstrInput, args, out);
  }
  // A wide buffer a function returns: the characters of its temporary.
  if (IsWideType(l, type) && LowerFixedStringCallAddress(l, node, out)) return true;
  // Array elements are N_CALL nodes too, so calls that have an address are let in by name. The
  // result points at the storage itself: no copy is made and no temporary registered, so a later
  // write to the variable shows through this pointer.
  if (IsWideType(l, type) && (KindOf(l, node) != N_CALL || IsArrayElementCall(l, node) || CallReturnsByref(l, node))) {
    // A wide buffer's address is its characters (also one a function
    // returns by reference).
    out = LowerAddress(l, node);
    return out.kind != kMirValNone;
  }
  // Only slice kind 3 goes this way; the other slices are widened as narrow text below.
  if (IsSliceValue(l, node) && SliceKindOfType(l, StripByref(l, type)) == 3) return LowerSliceAsString(l, node, out);
  // All operands are narrow here, but some constant text among them reads differently when
  // widened. Joining the bytes first and widening the result would lose that difference, so the
  // join itself is done in wide text.
  if (IsStringConcatExpr(l, node) && WidensSourceBytes(l, node)) return LowerWideConcat(l, node, out, depth);
  if (IsNarrowStringNode(l, node) || IsUStringType(l, type) || IsSliceValue(l, node)) {
    // Narrow text (and UTF-16 text through UTF-8) widened by the runtime.
    MirValue v;
    const WidenSourceBytes widen(l, IsConstantStringText(l, node));
    if (!LowerStringValue(l, node, v)) return false;
    RtlArgList args;
    PushValueArg(args, v);
    return WideTempCall(l, kRtlStrToWstr, args, out);
  }
  if (IsStringType(l, type) && !IsUStringType(l, type)) {
    MirValue v;
    if (!LowerStringValue(l, node, v)) return false;
    RtlArgList args;
    PushValueArg(args, v);
    return WideTempCall(l, kRtlStrToWstr, args, out);
  }
  // A user type: its wide cast, else its narrow text widened.
  if (LowerUdtAsWString(l, node, out)) return true;
  if (MirValue v; LowerUdtStringCast(l, node, v)) {
    RtlArgList args;
    PushValueArg(args, v);
    return WideTempCall(l, kRtlStrToWstr, args, out);
  }
  // The last resort, so its failure is the failure of the whole lowering.
  return NumberToWide(l, node, out);
}

}  // namespace

namespace {

// The text kinds a type stands for.
uint8_t TextKindsOfType(Lowerer& l, int32_t type) {
  // The bits are gathered independently, as one type can stand for several kinds: a slice of kind
  // 2 sets both the ustring and the slice bit.
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  uint8_t kinds = kind == 2 ? kUnitHasWide : 0;
  const int32_t slice = SliceKindOfType(l, StripByref(l, type));
  if (kind == 4 || IsUStringType(l, type) || slice == 2) kinds |= kUnitHasUString;
  if (slice != 0 || SliceKindOfType(l, type) != 0) kinds |= kUnitHasSlice;
  return kinds;
}

// The text kinds a call stands for by its name: a wide built-in, or the
// slicing call; the name's first letter rules out nearly every call
// before its lower-cased text is needed.
uint8_t TextKindsOfCall(Lowerer& l, int32_t call) {
  const int32_t callee = UnaliasNode(l, ListOfNode(*l.tree, call).head);
  if (KindOf(l, callee) != N_IDENT) return 0;
  const int32_t name = static_cast<int32_t>(IdentOfNode(*l.tree, callee).name);
  const std::string_view text = InternedView(*l.interner, name);
  if (text.empty()) return 0;
  // Setting bit 0x20 folds an ASCII capital to lower case, so 'W' (0x57) becomes 'w' (0x77) and
  // source written in either case is caught. Only then is the full name looked up.
  if ((text[0] | 0x20) == 'w') return IsWideBuiltinName(BuiltinCalleeName(l, call)) ? kUnitHasWide : 0;
  return text[0] == '_' && NameText(l, name) == "__vxa_slice" ? kUnitHasSlice : 0;
}

}  // namespace

void NoteTextKindsOfNodeSlow(Lowerer& l, int32_t node, uint16_t kind, int32_t type, int32_t& lastType) {
  // The place and the bits are the Lowerer's throughout: a scan asked for
  // inside may move the place on. Type names (in declarations, the
  // prelude's among them) are no text; the predicates ask about a type name
  // itself in full.
  l.memo.textScanNodes = node;
  if (TextScanReadsType(kind, type, lastType)) {
    // The memo is indexed by type and holds the kinds plus one, so 0 can mean "not asked yet": a
    // type without any text kind is stored as 1. The 64 spare entries save a resize for every new
    // type.
    const size_t at = static_cast<size_t>(type);
    if (at >= l.memo.textTypeMemo.size()) l.memo.textTypeMemo.resize(at + 64, 0);
    if (l.memo.textTypeMemo[at] == 0) {
      // Held in a local because working it out may start another scan, which can grow the memo;
      // the element is looked up again afterwards.
      const uint8_t found = static_cast<uint8_t>(TextKindsOfType(l, type) + 1);
      l.memo.textTypeMemo[at] = found;
    }
    l.memo.textKinds |= static_cast<uint8_t>(l.memo.textTypeMemo[at] - 1);
    lastType = type;
  }
  if (kind == N_STRING_LIT) {
    const LiteralRecord r = LiteralOfNode(*l.tree, node);
    if (r.stringKind == 1 && (r.byte2 & kLiteralWide)) l.memo.textKinds |= kUnitHasWide;
  } else if (kind == N_CALL) {
    // Taken before the bits are merged, so those a nested scan adds meanwhile are kept.
    const uint8_t found = TextKindsOfCall(l, node);
    l.memo.textKinds |= found;
  }
}

uint8_t ScanUnitTextKinds(Lowerer& l) {
  const int32_t count = NodeCount(*l.tree);
  const auto& types = l.info->type;
  // Nodes beyond the shorter of the two tables count as untyped and are passed with type 0.
  const size_t typed = std::min(types.size(), l.info->symbol.size());
  // The step passes over the nodes a scan asked for inside has reached.
  int32_t lastType = 0;
  // The scan resumes after the last node reached, so nodes added since the previous call are the
  // only ones read. It stops early once every kind has been seen.
  if (!TextScanPassed(l, count))
    ForEachRecord(l.tree->nodes, static_cast<size_t>(l.memo.textScanNodes) + 1, static_cast<size_t>(count),
                  [&](size_t id, const AstNode& a) {
                    NoteTextKindsOfNode(l, static_cast<int32_t>(id), a.kind, id < typed ? types[id] : 0, lastType);
                    return l.memo.textKinds != kUnitTextKindsAll;
                  });
  // After an early stop the rest is marked as passed too, since no later node could add a bit.
  if (!TextScanPassed(l, count)) l.memo.textScanNodes = count;
  return l.memo.textKinds;
}

// An empty name means "not a built-in call". A program's own procedure called left is therefore
// not mistaken for the built-in: if the callee or the call resolves to a procedure, the name is
// withheld. Other symbols, such as an array's, still give their name, so callers must compare it
// with the names they handle.
std::string BuiltinCalleeName(Lowerer& l, int32_t call) {
  if (KindOf(l, call) != N_CALL) return "";
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t callee = UnaliasNode(l, h.head);
  if (KindOf(l, callee) != N_IDENT) return "";
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, callee));
  if (s && s->kind == kDeclProc) return "";
  const Symbol* cs = SymbolOf(l, NodeSymbol(*l.info, call));
  if (cs && cs->kind == kDeclProc) return "";
  return NameText(l, IdentOfNode(*l.tree, callee).name);
}

bool IsTextFunctionName(const std::string& n) {
  return n == "ucase" || n == "lcase" || n == "trim" || n == "ltrim" || n == "rtrim" || n == "left" ||
         n == "right" || n == "mid";
}

// On true, `node` is replaced by the operand under the mark; on false it is left exactly as it
// was, not even unaliased.
bool StripAnyMark(Lowerer& l, int32_t& node) {
  const int32_t n = UnaliasNode(l, node);
  if (KindOf(l, n) == N_UNARY && UnaryOfNode(*l.tree, n).op == KW_ANY) {
    node = UnaryOfNode(*l.tree, n).operand;
    return true;
  }
  return false;
}

// Describes a narrow destination to the runtime: -1 as size for a variable-length string,
// otherwise the size word of its kind, with `fill` -1 for kind 3 alone. Ustrings are refused
// first. On false neither output is written.
bool NarrowStringDestination(Lowerer& l, int32_t type, int64_t& sizeWord, int32_t& fill) {
  if (IsUStringType(l, type)) return false;
  if (IsStringType(l, type)) {
    sizeWord = -1;
    fill = 0;
    return true;
  }
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind != 1 && kind != 3) return false;
  sizeWord = StringSizeWord(l, kind, length);
  fill = kind == 3 ? -1 : 0;
  return true;
}

namespace {

// The node's constant text differs as widened text (see widenSourceBytes).
bool ConstTextWidens(Lowerer& l, int32_t node) {
  // The mode is shared state of the Lowerer, so it is saved and put back whatever the outcome.
  // Nothing may return between the two.
  const uint8_t saved = l.widenSourceBytes;
  std::string bytes, widened;
  l.widenSourceBytes = 0;
  // Starts as "has constant text at all"; a node without it therefore answers false and is not
  // read a second time.
  bool differs = ConstStringText(l, node, bytes, 0);
  l.widenSourceBytes = 1;
  differs = differs && ConstStringText(l, node, widened, 0) && widened != bytes;
  l.widenSourceBytes = saved;
  return differs;
}

}  // namespace

// Looks inside concatenations and the two result arms of iif, at any nesting. A lone literal has
// no parts and answers false, even if its own text would widen differently.
bool WidensSourceBytes(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  std::vector<int32_t> parts;
  if (IsStringConcatExpr(l, node)) {
    OperandList operands;
    CollectConcatOperands(l, node, operands);
    parts.assign(operands.begin(), operands.end());
  } else if (BuiltinCalleeName(l, node) == "iif" && ArgCount(l, node) == 3) {
    // Argument 0 is the condition; its text never becomes part of the result.
    parts = {ArgOf(l, node, 1), ArgOf(l, node, 2)};
  }
  for (const int32_t part : parts)
    if (ConstTextWidens(l, part) || WidensSourceBytes(l, part)) return true;
  return false;
}

// Runs `store` once for each arm and leaves the current block at the join. The value must travel
// through memory that outlives the arm, such as a slot made before the call, since the arm's
// temporaries are released before its branch.
bool LowerIifArms(Lowerer& l, int32_t call, const std::function<bool(int32_t arm)>& store) {
  if (BuiltinCalleeName(l, call) != "iif" || ArgCount(l, call) != 3) return false;
  MirValue c = LowerCondition(l, ArgOf(l, call, 0));
  if (c.kind == kMirValNone) return false;
  if (c.type == kMirPtr || c.type == kMirAgg) c = ToBool(l, c);
  const int32_t thenBlock = NewBlock(l, "iif.then");
  const int32_t elseBlock = NewBlock(l, "iif.else");
  const int32_t join = NewBlock(l, "iif.join");
  SetTerminator(l, kMirTermCondBr, thenBlock, elseBlock, c);
  bool lowered = true;
  for (int32_t i = 1; i <= 2; ++i) {
    l.block = i == 1 ? thenBlock : elseBlock;
    // The list sizes on entry mark where this arm's temporaries begin, so what the enclosing
    // statement had already registered is left for its own release.
    const int32_t depth = static_cast<int32_t>(l.tempStrings.size());
    const int32_t objects = static_cast<int32_t>(l.tempObjects.size());
    // `store` stands first so that the second arm is lowered even when the first failed; both
    // blocks then get their branch to the join.
    lowered = store(ArgOf(l, call, i)) && lowered;
    // What an arm made ends on its own path: the other never made it.
    ReleaseTempObjects(l, objects);
    ReleaseTempStrings(l, depth);
    EmitBranch(l, join);
  }
  l.block = join;
  return lowered;
}

bool ExprIsWideString(Lowerer& l, int32_t node) { return IsWideExpr(l, node, 0); }

bool IsWideConcatExpr(Lowerer& l, int32_t node) { return IsWideConcat(l, node, 0); }

bool IsWideValueSlow(Lowerer& l, int32_t node) {
  // A unit without wide text answers at once (both tests start so).
  if (LacksUnitText(l, node, kUnitHasWide)) return false;
  return IsWideExpr(l, node, 0) || IsWideConcat(l, node, 0);
}

// The pointer may be a module constant, a temporary or a variable's own storage, so the caller
// must neither free it nor write through it.
bool LowerWideOperand(Lowerer& l, int32_t node, MirValue& out) { return LowerWide(l, node, out, 0); }

bool LowerWideAsNarrow(Lowerer& l, int32_t node, MirValue& out) {
  // A node whose wide lowering comes back here for the same node (an
  // operator the checker refused between wide text and a record, say,
  // whose node reads as wide and as narrow text alike) would recurse until
  // the stack ends; it is left unlowered instead.
  if (std::find(l.wideAsNarrow.begin(), l.wideAsNarrow.end(), node) != l.wideAsNarrow.end()) return false;
  // The node is on the list only while LowerWide runs, and comes off before the result is tested,
  // so a failed attempt does not block a later one.
  l.wideAsNarrow.push_back(node);
  MirValue w;
  const bool lowered = LowerWide(l, node, w, 0);
  l.wideAsNarrow.pop_back();
  if (!lowered) return false;
  RtlArgList args;
  PushValueArg(args, w);
  // The narrow result is handed over as the runtime returned it; this function registers no
  // temporary for it, unlike WideTempCall for wide buffers.
  out = EmitRtlCall(l, kRtlWstrToStr, args);
  return out.kind != kMirValNone;
}

bool NarrowTextAsWide(Lowerer& l, MirValue text, MirValue& out) {
  RtlArgList args;
  PushValueArg(args, text);
  return WideTempCall(l, kRtlStrToWstr, args, out);
}

bool AssignWideToAddress(Lowerer& l, MirValue dest, int64_t size, int32_t value) {
  if (dest.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, dest);
  // Both procedures take destination, size and source in that order, so the first two arguments
  // are pushed once for either path.
  PushIntArg(l, args, size);
  // The direct path saves a temporary buffer. It is closed to text whose source bytes change on
  // widening, which LowerWide has to join as wide text, and to numbers, which need formatting
  // first.
  if (!IsWideValue(l, value) && IsNarrowStringNode(l, value) && !WidensSourceBytes(l, value)) {
    // Narrow text is widened straight into the buffer.
    const WidenSourceBytes widen(l, IsConstantStringText(l, value));
    if (!PushStringArg(l, args, value)) return false;
    return EmitRtlCall(l, kRtlWstrAssignFromA, args).kind != kMirValNone;
  }
  MirValue w;
  if (!LowerWide(l, value, w, 0)) return false;
  PushValueArg(args, w);
  return EmitRtlCall(l, kRtlWstrAssign, args).kind != kMirValNone;
}

bool LowerWideAssignment(Lowerer& l, int32_t target, int32_t value) {
  const int32_t type = TypeOfNode(l, target);
  int32_t length = 0;
  // A wide target accepts any value with a wide form. Otherwise the value must be wide and the
  // target a narrow string; plain narrow assignments answer false before any code is emitted.
  if (StringKindOfType(l, type, length) == 2) return AssignWideToAddress(l, LowerAddress(l, target), length, value);
  if (!IsWideValue(l, value)) return false;
  int64_t sizeWord = 0;
  int32_t fill = 0;
  if (!NarrowStringDestination(l, type, sizeWord, fill)) return false;
  MirValue w;
  // The value is lowered before the target's address here, the reverse of the wide target above,
  // where the address comes first.
  if (!LowerWide(l, value, w, 0)) return false;
  const MirValue dest = LowerAddress(l, target);
  if (dest.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, dest);
  PushIntArg(l, args, sizeWord);
  PushValueArg(args, w);
  PushConstArg(args, fill);
  return EmitRtlCall(l, kRtlWstrAssignToA, args).kind != kMirValNone;
}

// Appends in place, passing the target's declared length. Unlike plain assignment there is no
// direct path for narrow text: w += s first widens s into a temporary.
bool LowerWideConcatAssign(Lowerer& l, int32_t target, int32_t value) {
  int32_t length = 0;
  if (StringKindOfType(l, TypeOfNode(l, target), length) != 2) return false;
  const MirValue dest = LowerAddress(l, target);
  if (dest.kind == kMirValNone) return false;
  MirValue w;
  if (!LowerWide(l, value, w, 0)) return false;
  RtlArgList args;
  PushValueArg(args, dest);
  PushIntArg(l, args, length);
  PushValueArg(args, w);
  return EmitRtlCall(l, kRtlWstrConcatAssign, args).kind != kMirValNone;
}

bool LowerWidePrintItem(Lowerer& l, int32_t node, int32_t mask, MirValue channel) {
  // Tested before anything is emitted, so a false answer here leaves the item free for another
  // lowering.
  if (!IsWideValue(l, node)) return false;
  MirValue w;
  if (!LowerWide(l, node, w, 0)) return false;
  RtlArgList args;
  PushValueArg(args, channel);
  PushValueArg(args, w);
  PushConstArg(args, mask);
  EmitChannelOutput(l, kRtlPrintWstr, args, channel);
  return true;
}

// Handles built-ins that read wide text or return it; `name` is compared in lower case. False
// means the call was not lowered here.
bool LowerWideBuiltinCall(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  if (name.empty()) return false;
  const int32_t n = ArgCount(l, call);
  if (name == "len" && n == 1) {
    const int32_t a = UnaliasNode(l, ArgOf(l, call, 0));
    // len of a type name is left alone, since there is no text to measure.
    if (KindOf(l, a) == N_TYPEREF || !IsWideValue(l, a)) return false;
    MirValue w;
    if (!LowerWide(l, a, w, 0)) return false;
    RtlArgList args;
    PushValueArg(args, w);
    out = ConvertValue(l, EmitRtlCall(l, kRtlWstrLen, args), kMirI64, false, false);
    return out.kind != kMirValNone;
  }
  if (name == "asc" && (n == 1 || n == 2) && IsWideValue(l, ArgOf(l, call, 0))) {
    MirValue w;
    if (!LowerWide(l, ArgOf(l, call, 0), w, 0)) return false;
    // Without a second argument asc reads the first character; positions count from 1.
    MirValue pos = EmitConst(l, 1, PointerIntType(l));
    if (n == 2) {
      const int32_t a = ArgOf(l, call, 1);
      pos = ConvertValueForTypes(l, LowerExpr(l, a), PointerIntType(l), TypeOfNode(l, a), 0);
    }
    RtlArgList args;
    PushValueArg(args, w);
    PushValueArg(args, pos);
    out = EmitRtlCall(l, kRtlWstrAsc, args);
    return out.kind != kMirValNone;
  }
  if ((name == "instr" || name == "instrrev") && (n == 2 || n == 3)) {
    // Positions count wide characters, so wide text is searched as such.
    const bool rev = name == "instrrev";
    // Only instr takes its optional start in front: instr(s, text, pat) has the text at 1, while
    // instr(text, pat) and instrrev(text, pat, s) have it at 0.
    const int32_t first = !rev && n == 3 ? 1 : 0;
    int32_t text = ArgOf(l, call, first), pat = ArgOf(l, call, first + 1);
    // Done before the wideness tests, which are to judge the pattern itself and not the marked
    // node. One wide side is enough; the other is then widened to match.
    const bool any = StripAnyMark(l, pat);
    if (!IsWideValue(l, text) && !IsWideValue(l, pat)) return false;
    const MirType z = PointerIntType(l);
    auto startArg = [&](int32_t i, int64_t missing) {
      const int32_t a = ArgOf(l, call, i);
      // An argument left empty between commas counts as missing and gets the default.
      if (a == 0 || KindOf(l, a) == N_ELIDED) return EmitConst(l, missing, z);
      return ConvertValueForTypes(l, LowerExpr(l, a), z, TypeOfNode(l, a), 0);
    };
    // For instr the start is lowered before the two texts, for instrrev after them, which follows
    // the order the arguments are written in. The ZeroResult is a filler that is never pushed.
    MirValue start = rev ? ZeroResult() : (n == 3 ? startArg(0, 1) : EmitConst(l, 1, z));
    MirValue tw, pw;
    if (!LowerWide(l, text, tw, 0) || !LowerWide(l, pat, pw, 0)) return false;
    RtlArgList args;
    if (!rev) PushValueArg(args, start);
    PushValueArg(args, tw);
    PushValueArg(args, pw);
    if (rev) PushValueArg(args, n == 3 ? startArg(2, -1) : EmitConst(l, -1, z));
    out = EmitRtlCall(l, rev ? (any ? kRtlWstrInstrRevAny : kRtlWstrInstrRev) : (any ? kRtlWstrInstrAny : kRtlWstrInstr),
                      args);
    out = ConvertValue(l, out, kMirI64, false, false);
    return out.kind != kMirValNone;
  }
  if (n == 1 && IsWideValue(l, ArgOf(l, call, 0))) {
    static constexpr struct {
      const char* name;
      uint32_t proc;
    } kVal[] = {{"val", kRtlWstrVal}, {"valint", kRtlWstrValInt}, {"valuint", kRtlWstrValUInt},
                {"vallng", kRtlWstrValLng}, {"valulng", kRtlWstrValULng}};
    // Only the name selects the row; a call with one wide argument and another name falls through
    // to the general case below.
    for (const auto& row : kVal) {
      if (name != row.name) continue;
      MirValue w;
      if (!LowerWide(l, ArgOf(l, call, 0), w, 0)) return false;
      RtlArgList args;
      PushValueArg(args, w);
      out = EmitRtlCall(l, row.proc, args);
      return out.kind != kMirValNone;
    }
  }
  if (!IsWideExpr(l, call, 0)) return false;
  MirValue w;
  if (!LowerWide(l, call, w, 0)) return false;
  // An untyped call is handed over as wide text as well; only a call typed as something else is
  // converted.
  if (IsWideType(l, TypeOfNode(l, call)) || TypeOfNode(l, call) == 0) {
    out = w;
    return true;
  }
  // The call is typed as a narrow string: hand over narrow text.
  RtlArgList args;
  PushValueArg(args, w);
  out = EmitRtlCall(l, kRtlWstrToStr, args);
  return out.kind != kMirValNone;
}

}  // namespace vexa
