// PRINT USING: the format goes to vx_PrintUsingInit, each item to the
// runtime procedure of its type with the file number and a mask, and
// vx_PrintUsingEnd closes the statement. The last item's mask asks for the
// format's trailing text and the line end unless a separator ends the
// statement.
#include <cstdint>
#include <vector>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerbuiltinstmt.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerusing.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kMaskLastItem = static_cast<int32_t>(0x80000001u);

bool IsSpcTab(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  if (KindOf(l, h.head) != N_IDENT || h.count != 1) return false;
  const std::string& name = NameText(l, IdentOfNode(*l.tree, h.head).name);
  return name == "spc" || name == "tab";
}

// The type of a print item; a concatenation untyped by the checker takes
// its left operand's.
int32_t ItemType(Lowerer& l, int32_t node) {
  int32_t t = TypeOfNode(l, node);
  if (t == 0 && KindOf(l, node) == N_BINARY) {
    const BinaryRecord b = BinaryOfNode(*l.tree, node);
    if (b.op == TK_AMP || b.op == TK_PLUS) t = TypeOfNode(l, b.left);
  }
  return t;
}

bool IsStringItem(Lowerer& l, int32_t node, int32_t type) {
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  return (IsStringType(l, type) && !IsUStringType(l, type)) || kind == 1 || kind == 3 ||
         KindOf(l, node) == N_STRING_LIT || KindOf(l, node) == N_STRCAT;
}

}  // namespace

uint32_t PrintUsingProcFor(Lowerer& l, int32_t type, bool& byAddress) {
  byAddress = false;
  type = StripByref(l, type);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind == 2) {
    byAddress = true;
    return kRtlPrintUsingWstr;
  }
  if (IsUStringType(l, type)) return kRtlPrintUsingUStr;
  // A fixed-length ustring item is printed as UTF-16 text before this is
  // asked; a cast operator's fixed-length ustring result is not.
  if (kind == 4) return 0;
  if (IsStringType(l, type) || kind == 1 || kind == 3) return kRtlPrintUsingStr;
  switch (TypeKindOf(*l.types, type)) {
    case kTkEnum: return kRtlPrintUsingDouble;
    case kTkBuiltin: break;
    default: return 0;
  }
  switch (TypeBuiltinOf(*l.types, type)) {
    case kTyByte: case kTyShort: case kTyLong: case kTyInteger: case kTyLongint: return kRtlPrintUsingLongint;
    case kTyUbyte: case kTyUshort: case kTyUlong: case kTyUinteger: case kTyUlongint: return kRtlPrintUsingULongint;
    case kTySingle: return kRtlPrintUsingSingle;
    case kTyDouble: return kRtlPrintUsingDouble;
    case kTyBoolean: return kRtlPrintUsingBoolean;
    case kTyInt128: return kRtlPrintUsingInt128;
    case kTyUint128: return kRtlPrintUsingUInt128;
    default: return 0;
  }
}

namespace {

// A user type prints as the value of its scalar cast operator: the
// procedure of that operator's result type (`result`); 0 without one.
uint32_t UdtUsingProc(Lowerer& l, int32_t type, int32_t& result) {
  type = TypeUnqualified(*l.types, StripByref(l, type));
  if (!IsUdtType(l, type)) return 0;
  const Symbol* cast = SymbolOf(l, FindScalarCastOperator(l, type, 0, false));
  if (!cast) return 0;
  result = TypeUnqualified(*l.types, StripByref(l, cast->type));
  bool byAddress = false;
  const uint32_t proc = PrintUsingProcFor(l, result, byAddress);
  return byAddress || proc == kRtlPrintUsingStr || proc == kRtlPrintUsingUStr ? 0 : proc;
}

// One value item; false when it cannot be lowered.
bool LowerUsingItem(Lowerer& l, int32_t stmt, int32_t n, int32_t mask, MirValue channel) {
  int32_t type = ItemType(l, n);
  RtlArgList args;
  PushValueArg(args, channel);
  if (ExprInvolvesUString(l, n)) {
    // A ustring, or a concatenation with one, is printed as UTF-16 text;
    // the runtime releases a temporary descriptor once it has read it.
    MirValue u;
    if (!LowerUStringDesc(l, n, u)) return false;
    PushValueArg(args, u);
    PushConstArg(args, mask);
    return EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlPrintUsingUStr, args));
  }
  if (IsWideValue(l, n)) {
    // Wide text by its characters: a buffer's own, or a temporary of the
    // statement for a call or a concatenation.
    MirValue w = IsStorageExpr(l, n) ? LowerAddress(l, n) : ZeroResult();
    if (w.kind == kMirValNone && !LowerWideOperand(l, n, w)) return false;
    PushValueArg(args, w);
    PushConstArg(args, mask);
    return EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlPrintUsingWstr, args));
  }
  if (IsStringItem(l, n, type) && !IsUStringType(l, type)) {
    MirValue v;
    if (!LowerStringValue(l, n, v)) return false;
    PushValueArg(args, v);
    PushConstArg(args, mask);
    return EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlPrintUsingStr, args));
  }
  bool byAddress = false;
  int32_t castResult = 0;
  uint32_t proc = PrintUsingProcFor(l, type, byAddress);
  if (proc == 0) proc = UdtUsingProc(l, type, castResult);
  if (proc == 0) return false;
  if (byAddress) {
    const MirValue a = LowerAddress(l, n);
    if (a.kind == kMirValNone) return false;
    PushValueArg(args, a);
  } else {
    MirType mt = kMirI64;
    if (proc == kRtlPrintUsingSingle) mt = kMirF32;
    else if (proc == kRtlPrintUsingDouble) mt = kMirF64;
    else if (proc == kRtlPrintUsingBoolean) mt = kMirI8;
    else if (proc == kRtlPrintUsingInt128 || proc == kRtlPrintUsingUInt128) mt = kMirI128;
    const int32_t target = proc == kRtlPrintUsingULongint  ? BuiltinType(kTyUlongint)
                           : proc == kRtlPrintUsingLongint ? BuiltinType(kTyLongint)
                                                           : 0;
    MirValue v;
    if (castResult) {
      // The cast operator's value stands for the record.
      if (!TryLowerUdtToScalar(l, n, castResult, LowerMirType(l, castResult), v)) return false;
      type = castResult;
    } else {
      v = LowerExpr(l, n);
    }
    if (v.kind == kMirValNone) return false;
    if (target) v = ConvertValueForTypes(l, v, mt, type, target);
    else if (TypeKindOf(*l.types, StripByref(l, type)) == kTkEnum) v = ConvertValue(l, v, mt, false, false);
    else if (v.type != mt) v = ConvertValueForTypes(l, v, mt, type, type);
    if (v.kind == kMirValNone) return false;
    if (mt == kMirI128) {
      // Two 64-bit halves, the low one first.
      const MirValue lo = EmitUnary(l, kMirOpTrunc, kMirI64, v);
      const MirValue hi = EmitUnary(l, kMirOpTrunc, kMirI64, EmitBinary(l, kMirOpLShr, kMirI128, v, EmitConst(l, 64, kMirI128)));
      if (lo.kind == kMirValNone || hi.kind == kMirValNone) return false;
      PushValueArg(args, lo);
      PushValueArg(args, hi);
    } else {
      PushValueArg(args, v);
    }
  }
  PushConstArg(args, mask);
  return EmitErrorCheck(l, stmt, EmitRtlCall(l, proc, args));
}

}  // namespace

bool LowerPrintUsing(Lowerer& l, int32_t stmt, int32_t firstItem, int32_t format) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (format == 0) format = d.c;
  if (format == 0) return false;
  format = UnaliasNode(l, format);
  MirValue channel = MirIntValue(0, kMirI32);
  if (d.a) {
    const MirValue f = LowerExpr(l, d.a);
    if (f.kind == kMirValNone) return false;
    channel = ConvertValueForTypes(l, f, kMirI32, TypeOfNode(l, d.a), BuiltinType(kTyLong));
    if (channel.kind == kMirValNone) return false;
  }
  // Every item must be printable before anything is printed.
  std::vector<int32_t> items;
  for (int32_t i = firstItem; i < d.count; ++i) {
    const int32_t item = ChildAt(l, d.start + i);
    if (KindOf(l, item) == N_PRINT_SEP) continue;
    const int32_t n = UnaliasNode(l, item);
    bool byAddress = false;
    int32_t castResult = 0;
    if (!IsSpcTab(l, n) && !IsStringItem(l, n, ItemType(l, n)) && !ExprInvolvesUString(l, n) &&
        !IsWideValue(l, n) && PrintUsingProcFor(l, ItemType(l, n), byAddress) == 0 &&
        UdtUsingProc(l, ItemType(l, n), castResult) == 0)
      return false;
    items.push_back(n);
  }
  const int32_t formatType = StripByref(l, TypeOfNode(l, format));
  int32_t length = 0;
  const int32_t formatKind = StringKindOfType(l, formatType, length);
  // Wide and ustring formats are converted to narrow text first.
  if (KindOf(l, format) != N_STRING_LIT && formatKind < 0 && !IsWideValue(l, format) && !ExprInvolvesUString(l, format))
    return false;
  MirValue fmt;
  if (!LowerStringValue(l, format, fmt)) return false;
  RtlArgList init;
  PushValueArg(init, fmt);
  if (!EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlPrintUsingInit, init))) return false;
  const bool endsLine = d.count > 0 && KindOf(l, ChildAt(l, d.start + d.count - 1)) != N_PRINT_SEP;
  for (size_t k = 0; k < items.size(); ++k) {
    const int32_t n = items[k];
    const bool last = k + 1 == items.size();
    const int32_t depth = static_cast<int32_t>(l.tempStrings.size());
    bool ok;
    if (IsSpcTab(l, n)) {
      // As the last item, spc and tab end the line as any other item would.
      ok = LowerPrintPosition(l, n, last && endsLine ? 1 : 0, channel);
    } else {
      ok = LowerUsingItem(l, stmt, n, last && endsLine ? kMaskLastItem : 0, channel);
    }
    ReleaseTempStrings(l, depth);
    if (!ok) {
      NoteSkipSite(l, "src/mir/lowerusing", 274);
      break;
    }
  }
  RtlArgList end;
  PushValueArg(end, channel);
  EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlPrintUsingEnd, end));
  return true;
}

}  // namespace vexa
