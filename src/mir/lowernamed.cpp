// Built-in functions called by name beyond the core ones: instr and
// instrrev, trim with a character set, string, hex, oct and bin, atan2, the
// conversions (cint, cdbl, cast ...), the byte-image
// functions (mkd, cvd ...), rgb and rgba, bit, bitset and bitreset,
// and the memory and console procedures the runtime provides under other
// names (allocate, deallocate, clear ...). Every recogniser declines with
// false when the call is not its construct or an operand does not lower.
#include <string>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerconsole.h"
#include "src/mir/lowerderive.h"
#include "src/mir/lowerenum.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowergfx.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowermem.h"
#include "src/mir/lowerquery.h"
#include "src/mir/lowernamed.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/rtl/rtl_inventory.h"
#include "src/mir/rtl_kinds.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Gives an empty string when the callee is not a plain identifier. LowerNamedRuntimeCall and
// LowerNamedBuiltinCall both test for that first and decline, so the name comparisons after it
// work on real text.
std::string CalleeName(Lowerer& l, int32_t callee) {
  return KindOf(l, callee) == N_IDENT ? NameText(l, IdentOfNode(*l.tree, callee).name) : std::string();
}

// An index at or past the written count gives node 0 instead of reading beyond the list. Callers
// can therefore ask for an optional argument directly and let Present decide whether it is there.
int32_t ArgAt(Lowerer& l, const ListHeader& h, int32_t i) { return i < h.count ? ChildAt(l, h.start + i) : 0; }

// Two cases count as absent: node 0, where the argument list ended earlier, and N_ELIDED, where a
// place was left empty in the list. Both lead to the default value or to a decline.
bool Present(Lowerer& l, int32_t node) { return node != 0 && KindOf(l, node) != N_ELIDED; }

// An operand's value converted to a MIR type from its own language type.
MirValue ValueAs(Lowerer& l, int32_t node, MirType t) {
  // An absent operand gives the empty value of kind kMirValNone. Call refuses such a value, so a
  // required argument that is missing declines the whole construct without a test of its own at
  // the call site.
  return Present(l, node) ? LowerScalarOperand(l, node, t) : ZeroResult();
}

// An operand that names a string as the runtime's string descriptor.
bool NarrowString(Lowerer& l, int32_t node, MirValue& out) {
  // Declines UTF-16 strings and the string kinds 2 and 4, which the narrow runtime procedures used
  // here do not take; callers that can accept such text test for it themselves. A node of unknown
  // type (0) passes the type checks and is left for LowerStringValue to accept or refuse.
  if (!Present(l, node)) return false;
  const int32_t type = TypeOfNode(l, UnaliasNode(l, node));
  if (IsUStringType(l, type)) return false;
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind == 2 || kind == 4) return false;
  // A string slice's characters are taken as a string of their own, a
  // user type's through its cast operator.
  if (type && kind < 0 && KindOf(l, UnaliasNode(l, node)) != N_STRING_LIT && !IsSliceValue(l, node) &&
      TypeKindOf(*l.types, TypeUnqualified(*l.types, StripByref(l, type))) != kTkUdt)
    return false;
  return LowerStringValue(l, node, out);
}

// The `any` marker of trim(s, any set) and instr(s, any set).
bool StripAny(Lowerer& l, int32_t& node) {
  // The marker is looked for behind any alias, and node is changed only when it is found. After a
  // true result the caller's variable names the operand under the marker; after false it still
  // names the argument as written, so both cases can go straight on to NarrowString.
  const int32_t n = UnaliasNode(l, node);
  if (KindOf(l, n) == N_UNARY && UnaryOfNode(*l.tree, n).op == KW_ANY) {
    node = UnaryOfNode(*l.tree, n).operand;
    return true;
  }
  return false;
}

// Emits a runtime call from plain values and gives the empty value if one of them failed to lower,
// which is why callers can put ValueAs results in the list unchecked. A braced list is evaluated
// left to right, so operand code is emitted in the order the values are listed.
MirValue Call(Lowerer& l, uint32_t id, std::initializer_list<MirValue> values) {
  RtlArgList args;
  for (const MirValue& v : values) {
    if (v.kind == kMirValNone) return ZeroResult();
    PushValueArg(args, v);
  }
  return EmitRtlCall(l, id, args);
}

// Turns an empty value into a decline and leaves out untouched in that case. It suits calls that
// yield a value; a procedure without a result has to set out and return true by hand, as
// deallocate does.
bool Done(MirValue v, MirValue& out) {
  if (v.kind == kMirValNone) return false;
  out = v;
  return true;
}

MirType CallType(Lowerer& l, int32_t call) { return LowerMirType(l, StripByref(l, TypeOfNode(l, call))); }

// ---------------------------------------------------------------------------
// String functions

bool LowerStringFunction(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  const MirType z = PointerIntType(l);
  MirValue s;
  if (name == "trim" || name == "ltrim" || name == "rtrim") {
    // The index picks the entry of an[] below, so both must keep the order trim, ltrim, rtrim.
    const int which = name == "trim" ? 0 : name == "ltrim" ? 1 : 2;
    // The plain forms are the core string functions'; the set form here.
    int32_t set = ArgAt(l, h, 1);
    // The text is lowered only after the count and the marker have matched, so a plain trim(s) or
    // trim(s, t) declines before any code is emitted for it here.
    if (h.count != 2 || !StripAny(l, set) || !NarrowString(l, ArgAt(l, h, 0), s)) return false;
    MirValue k;
    if (!NarrowString(l, set, k)) return false;
    const uint32_t an[3] = {kRtlTrimAny, kRtlLTrimAny, kRtlRTrimAny};
    return Done(Call(l, an[which], {s, k}), out);
  }
  if (name == "instr") {
    if (h.count != 2 && h.count != 3) return false;
    // With three arguments the start position is written first and moves the others up by one.
    // instr(3, s, p) gives first = 1, so the text is argument 1 and the pattern argument 2;
    // instr(s, p) gives first = 0 and a start of 1.
    const int32_t first = h.count == 3 ? 1 : 0;
    MirValue start = h.count == 3 ? ValueAs(l, ArgAt(l, h, 0), z) : EmitConst(l, 1, z);
    int32_t pat = ArgAt(l, h, first + 1);
    const bool any = StripAny(l, pat);
    MirValue p;
    if (start.kind == kMirValNone || !NarrowString(l, ArgAt(l, h, first), s) || !NarrowString(l, pat, p)) return false;
    return Done(Call(l, any ? kRtlInstrAny : kRtlInstr, {start, s, p}), out);
  }
  if (name == "instrrev") {
    if (h.count != 2 && h.count != 3) return false;
    int32_t pat = ArgAt(l, h, 1);
    const bool any = StripAny(l, pat);
    MirValue p;
    if (!NarrowString(l, ArgAt(l, h, 0), s) || !NarrowString(l, pat, p)) return false;
    // Here the start position is written last, unlike instr, and it is also handed to the runtime
    // last. When it is absent or elided, -1 is passed in its place.
    MirValue start = Present(l, ArgAt(l, h, 2)) ? ValueAs(l, ArgAt(l, h, 2), z) : EmitConst(l, -1, z);
    return Done(Call(l, any ? kRtlInstrRevAny : kRtlInstrRev, {s, p, start}), out);
  }
  if (name == "string") {
    if (h.count != 2) return false;
    MirValue n = ValueAs(l, ArgAt(l, h, 0), z);
    const int32_t c = ArgAt(l, h, 1);
    const int32_t ct = TypeOfNode(l, UnaliasNode(l, c));
    int32_t length = 0;
    // The second argument chooses the procedure: text goes as a string descriptor to kRtlFill2,
    // and a number goes as a 32-bit character code to kRtlFill1. A literal is tested by node kind
    // as well as by type.
    if (KindOf(l, UnaliasNode(l, c)) == N_STRING_LIT || IsStringType(l, ct) || StringKindOfType(l, ct, length) >= 0) {
      if (!NarrowString(l, c, s)) return false;
      return Done(Call(l, kRtlFill2, {n, s}), out);
    }
    return Done(Call(l, kRtlFill1, {n, ValueAs(l, c, kMirI32)}), out);
  }
  if (name == "hex" || name == "oct" || name == "bin") {
    if (h.count < 1 || h.count > 2) return false;
    const int32_t arg = ArgAt(l, h, 0);
    MirValue v = LowerExpr(l, arg);
    if (v.kind == kMirValNone || v.type == kMirAgg) return false;
    // Row number into the id tables below, which all keep the order hex, oct, bin.
    const int32_t family = name == "hex" ? 0 : name == "oct" ? 1 : 2;
    const bool ex = h.count == 2;
    if (v.type == kMirI128) {
      // 128-bit values go as two halves and always take a digit count, 0 for none.
      const uint32_t wide[3] = {kRtlHex128, kRtlOct128, kRtlBin128};
      RtlArgList args;
      PushInt128Arg(l, args, v, true);
      PushValueArg(args, ex ? ValueAs(l, ArgAt(l, h, 1), kMirI32) : EmitConst(l, 0, kMirI32));
      return Done(EmitRtlCall(l, wide[family], args), out);
    }
    // RadixOperand may replace v, for example turning a float into an integer, so the call must
    // use v as it stands after this line. The returned form is the offset of the procedure for
    // that width.
    const int32_t form = RadixOperand(l, v);
    uint32_t id;
    if (form == 4) {
      // The pointer procedures are numbered in pairs, plain then with a digit count, for hex, oct
      // and bin in turn. oct(p, 4) has family 1 and a count, which gives kRtlHexPtr + 1 * 2 + 1,
      // the fourth id of the run.
      id = kRtlHexPtr + static_cast<uint32_t>(family * 2) + (ex ? 1 : 0);
    } else {
      const uint32_t base[3] = {kRtlHexB, kRtlOctB, kRtlBinB};
      const uint32_t baseEx[3] = {kRtlHexExB, kRtlOctExB, kRtlBinExB};
      // Relies on the ids of a family being consecutive from the 8-bit one up to the 64-bit one. A
      // 16-bit operand has form 1, so hex of it calls kRtlHexB + 1, or kRtlHexExB + 1 when a digit
      // count is written.
      id = (ex ? baseEx[family] : base[family]) + static_cast<uint32_t>(form);
    }
    if (!ex) return Done(Call(l, id, {v}), out);
    return Done(Call(l, id, {v, ValueAs(l, ArgAt(l, h, 1), kMirI32)}), out);
  }
  if (name == "mkd" || name == "mks" || name == "mkshort" || name == "mki" || name == "mkl" || name == "mklongint") {
    if (h.count != 1) return false;
    // Starts from the mkd case and lets the other names override both the id and the operand type.
    // The two must change together, since the operand is converted to t before the call. mki takes
    // an integer of pointer width, so its operand follows the target.
    uint32_t id = kRtlMkd;
    MirType t = kMirF64;
    if (name == "mks") id = kRtlMks, t = kMirF32;
    else if (name == "mkshort") id = kRtlMkShort, t = kMirI16;
    else if (name == "mki") id = kRtlMki, t = z;
    else if (name == "mkl") id = kRtlMkl, t = kMirI32;
    else if (name == "mklongint") id = kRtlMkLongint, t = kMirI64;
    return Done(Call(l, id, {ValueAs(l, ArgAt(l, h, 0), t)}), out);
  }
  if (name == "cvd" || name == "cvs" || name == "cvshort" || name == "cvi" || name == "cvl" || name == "cvlongint") {
    if (h.count != 1) return false;
    // The runtime reads the bytes of a narrow string: wide and UTF-16 text
    // is handed over as its narrow copy.
    const int32_t arg = ArgAt(l, h, 0);
    const int32_t at = TypeOfNode(l, UnaliasNode(l, arg));
    int32_t length = 0;
    const int32_t kind = StringKindOfType(l, at, length);
    const int32_t plain = TypeUnqualified(*l.types, StripByref(l, at));
    // Only a known type that is neither text nor a user type takes the numeric path. A user type
    // goes on to the string path, where NarrowString can use its cast operator, and an unknown
    // type (0) is tried as a string too.
    if (at != 0 && kind < 0 && !IsStringType(l, at) && !IsWideValue(l, arg) && TypeKindOf(*l.types, plain) != kTkUdt) {
      // A number: its bytes read as the other type of the same size.
      const bool cvi = name == "cvi";
      // cvi follows the target's integer width: on a 32-bit target it shares the single-to-32-bit
      // procedure with cvl, and otherwise the double-to-64-bit one with cvlongint.
      const bool narrowI = cvi && PointerBits(l) == 32;
      uint32_t numeric = 0;
      MirType from = kMirVoid;
      if (name == "cvd") numeric = kRtlCvdFromLongint, from = kMirI64;
      else if (name == "cvs") numeric = kRtlCvsFromL, from = kMirI32;
      else if (name == "cvl" || narrowI) numeric = kRtlCvlFromS, from = kMirF32;
      else if (name == "cvlongint" || cvi) numeric = kRtlCvLongintFromD, from = kMirF64;
      // cvshort has no numeric form in this list, so a number given to it declines.
      if (!numeric) return false;
      // The value is first converted to the source type that matches the result in size, and only
      // then are its bytes read. cvd(1) makes a 64-bit integer 1 and hands that over, so the
      // result is the double with that bit pattern and not 1.0.
      const MirValue v = ConvertValueForTypes(l, LowerExpr(l, arg), from, at, 0);
      if (v.kind == kMirValNone) return false;
      return Done(Call(l, numeric, {v}), out);
    }
    const bool wideText = IsUStringType(l, at) || kind == 2 || kind == 4 || IsWideValue(l, arg);
    // NarrowString refuses wide and UTF-16 text, so those go to LowerStringValue directly;
    // everything else keeps the stricter check.
    if (!(wideText ? LowerStringValue(l, arg, s) : NarrowString(l, arg, s))) return false;
    uint32_t id = kRtlCvd;
    if (name == "cvs") id = kRtlCvs;
    else if (name == "cvshort") id = kRtlCvShort;
    else if (name == "cvl") id = kRtlCvl;
    else if (name == "cvlongint") id = kRtlCvLongint;
    else if (name == "cvi") id = PointerBits(l) == 32 ? kRtlCvl : kRtlCvLongint;
    return Done(Call(l, id, {s}), out);
  }
  return false;
}

// ---------------------------------------------------------------------------
// Numbers

bool LowerMathFunction(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  // The one-operand math functions are the core built-ins'.
  if (name != "atan2") return false;
  const ListHeader h = ListOfNode(*l.tree, call);
  MirType rt = CallType(l, call);
  if (name == "atan2") {
    if (h.count != 2) return false;
    // The single-precision procedure is used only when the call itself has a single result. A call
    // of another or unknown type computes in double, and both operands are converted to the chosen
    // type first.
    const MirType f = rt == kMirF32 ? kMirF32 : kMirF64;
    return Done(Call(l, f == kMirF32 ? kRtlAtan2F : kRtlAtan2, {ValueAs(l, ArgAt(l, h, 0), f), ValueAs(l, ArgAt(l, h, 1), f)}),
                out);
  }
  return false;
}

bool IsConversionName(const std::string& n) {
  static const char* const kNames[] = {"cbyte", "cubyte",  "cshort",   "cushort", "clng", "culng",
                                       "cint",  "cuint",   "clngint",  "culngint", "csng", "cdbl",
                                       "cbool", "csign",   "cunsg",    "cast",    "cptr"};
  for (const char* k : kNames)
    if (n == k) return true;
  return false;
}

// A conversion of text parses it as the value built-ins do: the name's
// runtime reader, narrow or wide, then the number converted to the result.
// cast(T, text) reads as the one-argument built-in of T.
bool LowerTextConversion(Lowerer& l, int32_t arg, std::string name, int32_t type, MirType t, MirValue& out) {
  // Text is recognised by string type, string kind or literal node. Other operands return false
  // without emitting code, which lets LowerConversion go on to its numeric route.
  const int32_t at = StripByref(l, TypeOfNode(l, UnaliasNode(l, arg)));
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, at, length);
  if (!IsStringType(l, at) && kind < 0 && KindOf(l, UnaliasNode(l, arg)) != N_STRING_LIT) return false;
  if (name == "cptr") return false;
  if (name == "cast") {
    static const char* const kByBuiltin[] = {"cbyte", "cubyte", "cshort",   "cushort", "clng", "culng", "cint",
                                             "cuint", "clngint", "culngint", "csng",    "cdbl", "cbool"};
    const int b = TypeKindOf(*l.types, type) == kTkBuiltin ? TypeBuiltinOf(*l.types, type) : 0;
    // Only the built-in types from kTyByte to kTyBoolean have an entry in kByBuiltin. The table is
    // indexed by the distance from kTyByte, so its order must match the numbering of those types;
    // a change to either one must be made in both.
    if (b < kTyByte || b > kTyBoolean) return false;
    name = kByBuiltin[b - kTyByte];
  }
  static constexpr struct {
    const char* names[5];
    uint32_t narrow, wide;
    MirType result;
    bool isUnsigned;
  } kReaders[] = {
      {{"cbool"}, kRtlValBool, kRtlWstrValBool, kMirI8, false},
      {{"csng", "cdbl"}, kRtlVal, kRtlWstrVal, kMirF64, false},
      {{"cint", "clngint"}, kRtlValLng, kRtlWstrValLng, kMirI64, false},
      {{"cuint", "culngint"}, kRtlValULng, kRtlWstrValULng, kMirI64, true},
      {{"cubyte", "cushort", "culng"}, kRtlValUInt, kRtlWstrValUInt, kMirI32, true},
      {{"cbyte", "cshort", "clng", "csign", "cunsg"}, kRtlValInt, kRtlWstrValInt, kMirI32, false},
  };
  for (const auto& row : kReaders) {
    bool match = false;
    // Rows with fewer than five names have null pointers in the remaining places, so the pointer
    // is tested before the comparison.
    for (const char* n : row.names) match = match || (n && name == n);
    if (!match) continue;
    // UTF-16 strings are sent down the narrow route, where LowerStringValue supplies the text; the
    // wide reader is kept for wide strings of kind 2 and other wide values. The operand form and
    // the procedure are chosen by the same flag and must stay in step.
    const bool wide = !IsUStringType(l, at) && (kind == 2 || IsWideValue(l, arg));
    MirValue text;
    if (!(wide ? LowerWideOperand(l, arg, text) : LowerStringValue(l, arg, text))) return false;
    MirValue v = Call(l, wide ? row.wide : row.narrow, {text});
    if (v.kind == kMirValNone) return false;
    // The readers return only a few widths, so the number is brought to the result type here.
    // cubyte, for instance, reads an unsigned 32-bit number and narrows it; csng reads a double
    // and converts that to a single. isUnsigned tells how the reader's result is to be extended.
    return Done(ConvertValue(l, v, t, row.isUnsigned, IsUnsignedType(l, type)), out);
  }
  return false;
}

bool LowerConversion(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  const bool typed = name == "cast" || name == "cptr";
  if (h.count != (typed ? 2 : 1)) return false;
  // cast and cptr carry the target type as argument 0 and the operand as argument 1. The target is
  // not read from argument 0 but from the type of the call node, the same way as for the
  // one-argument names.
  const int32_t arg = ArgAt(l, h, typed ? 1 : 0);
  const int32_t type = StripByref(l, TypeOfNode(l, call));
  const MirType t = LowerMirType(l, type);
  if (t == kMirVoid || t == kMirAgg) return false;
  if (IsStringType(l, type)) return false;
  // The order matters: text and user types need their own lowering, and both helpers return false
  // for operands that are not theirs. What is left is treated as a plain scalar and must not be an
  // aggregate.
  if (LowerTextConversion(l, arg, name, type, t, out)) return true;
  // A user type converts through its cast operator to the target.
  if (TryLowerUdtToScalar(l, arg, type, t, out)) return true;
  MirValue v = LowerExpr(l, arg);
  if (v.kind == kMirValNone || v.type == kMirAgg) return false;
  return Done(ConvertValueForTypes(l, v, t, TypeOfNode(l, arg), type), out);
}

// rgb(r, g, b) and rgba(r, g, b, a): the colour word &hAARRGGBB, alpha 255
// for rgb; each channel keeps its low eight bits.
bool LowerRgb(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  const bool alpha = name == "rgba";
  if (h.count != (alpha ? 4 : 3)) return false;
  // rgb starts from the opaque alpha bits, while rgba starts from the empty value so that its
  // first channel becomes the word. rgb(1, 2, 3) builds FF000000 or 00010000 or 00000200 or
  // 00000003, which is FF010203.
  MirValue word = alpha ? ZeroResult() : EmitConst(l, static_cast<int64_t>(0xFF000000u), kMirI32);
  // Bit position of each argument in written order: red, green, blue, then alpha. Blue needs no
  // shift, so its 0 skips that step.
  const int32_t shifts[4] = {16, 8, 0, 24};
  for (int32_t i = 0; i < h.count; ++i) {
    MirValue c = ValueAs(l, ArgAt(l, h, i), kMirI32);
    if (c.kind == kMirValNone) return false;
    c = EmitBinary(l, kMirOpAnd, kMirI32, c, EmitConst(l, 255, kMirI32));
    if (shifts[i]) c = EmitBinary(l, kMirOpShl, kMirI32, c, EmitConst(l, shifts[i], kMirI32));
    word = word.kind == kMirValNone ? c : EmitBinary(l, kMirOpOr, kMirI32, word, c);
  }
  const MirType rt = CallType(l, call);
  // The word is widened as unsigned. With alpha 255 the top bit is set, and a signed conversion to
  // 64 bits would fill the upper half with ones.
  if (rt != kMirVoid && rt != kMirAgg && rt != kMirI32) word = ConvertValue(l, word, rt, true, true);
  return Done(word, out);
}

// bit(v, n) is -1 when bit n of v is set; bitset and bitreset give v with
// the bit set or cleared. The bit number is taken modulo the width.
bool LowerBit(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 2) return false;
  MirValue v = LowerExpr(l, ArgAt(l, h, 0));
  if (v.kind == kMirValNone || !IsIntMirType(v.type) || v.type == kMirI128) return false;
  const MirType t = v.type;
  MirValue n = ValueAs(l, ArgAt(l, h, 1), t);
  if (n.kind == kMirValNone) return false;
  // Masking keeps the shift count below the operand width, where the shift is defined. For a
  // 32-bit value, bit 33 becomes 33 and 31 = 1, so the mask is 2; bit -1 becomes 31.
  n = EmitBinary(l, kMirOpAnd, t, n, EmitConst(l, MirTypeBits(t) - 1, t));
  MirValue mask = EmitBinary(l, kMirOpShl, t, EmitConst(l, 1, t), n);
  if (name == "bitset") return Done(EmitBinary(l, kMirOpOr, t, v, mask), out);
  if (name == "bitreset") return Done(EmitBinary(l, kMirOpAnd, t, v, EmitUnary(l, kMirOpNot, t, mask)), out);
  // The comparison gives 1 or 0, and the negation makes it -1 or 0. bit(5, 2) has the mask 4, 5
  // and 4 is nonzero, so the result is -1; bit(5, 1) has the mask 2 and gives 0.
  MirValue set = EmitBinary(l, kMirOpICmpNe, kMirI32, EmitBinary(l, kMirOpAnd, t, v, mask), EmitZeroConst(l, t));
  MirValue r = EmitUnary(l, kMirOpNeg, kMirI32, ConvertValue(l, set, kMirI32, true, false));
  const MirType rt = CallType(l, call);
  if (rt != kMirVoid && rt != kMirAgg && rt != kMirI32) r = ConvertValue(l, r, rt, false, false);
  return Done(r, out);
}

// dir(pattern[, mask[, out attributes]]) starts a listing (mask 33:
// files); dir, dir() and dir(out attributes) give the next name of the
// listing. An out attribute of 8 bytes or more takes the 64-bit forms.
bool LowerDir(Lowerer& l, int32_t call, MirValue& out) {
  // A null pointer stands for the attributes when the caller gave nowhere to put them.
  const MirValue none = ConvertValue(l, EmitConst(l, 0, PointerIntType(l)), kMirPtr, false, false);
  // A bare name has no argument list, so this case must be settled before ListOfNode reads the
  // node as a call.
  if (KindOf(l, call) == N_IDENT) return Done(Call(l, kRtlDirNext, {none}), out);
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count > 3) return false;
  auto given = [&](int32_t node) { return Present(l, node) && KindOf(l, node) != N_ERROR; };
  const int32_t first = ArgAt(l, h, 0);
  bool pattern = false;
  if (given(first)) {
    const int32_t type = StripByref(l, TypeOfNode(l, UnaliasNode(l, first)));
    int32_t length = 0;
    pattern = IsStringType(l, type) || StringKindOfType(l, type, length) >= 0 ||
              KindOf(l, UnaliasNode(l, first)) == N_STRING_LIT || IsWideValue(l, first);
    // Without a pattern the single argument can only be the out attribute, so further arguments
    // make the call something else.
    if (!pattern && h.count > 1) return false;
  }
  // The out attribute is the third argument after a pattern and the first one without it. For
  // dir(a) with a 64-bit variable a, its address goes to kRtlDirNext64.
  const int32_t attributes = pattern ? ArgAt(l, h, 2) : first;
  MirValue result = none;
  bool wide = false;
  if (given(attributes)) {
    const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, attributes)));
    if (TypeKindOf(*l.types, type) == kTkPointer) {
      // A pointer names where the attributes go; one to nothing known is
      // taken as narrow.
      const int32_t target = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
      wide = target != 0 && TypeSize(l, target) >= 8;
      result = ConvertValue(l, LowerExpr(l, attributes), kMirPtr, false, false);
    } else {
      wide = TypeSize(l, type) >= 8;
      result = LowerAddress(l, attributes);
    }
    if (result.kind == kMirValNone) return false;
  }
  if (!pattern) return Done(Call(l, wide ? kRtlDirNext64 : kRtlDirNext, {result}), out);
  MirValue spec;
  // The runtime takes a narrow pattern, so wide and UTF-16 text are each converted by their own
  // helper before the call.
  const bool converted = IsWideValue(l, first)                     ? LowerWideAsNarrow(l, first, spec)
                         : IsUStringType(l, TypeOfNode(l, first)) ? LowerUStringAsNarrow(l, first, spec)
                                                                   : LowerStringValue(l, first, spec);
  if (!converted || spec.kind == kMirValNone) return false;
  const int32_t maskArg = ArgAt(l, h, 1);
  const MirValue mask = given(maskArg) ? ValueAs(l, maskArg, kMirI32) : EmitConst(l, 33, kMirI32);
  return Done(Call(l, wide ? kRtlDir64 : kRtlDir, {spec, mask, result}), out);
}

// hashvalue(x): the hash input of one value: integers zero-extended to 64
// bits, booleans 0 or 1, floats, pointers and strings through the
// runtime's hash procedures.
bool LowerHashValue(Lowerer& l, int32_t call, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 1) return false;
  const int32_t arg = ArgAt(l, h, 0);
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, arg)));
  if (!type) return false;
  const uint8_t k = TypeKindOf(*l.types, type);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  // String types are handled before the kind test below, which then sees the fixed buffers. The
  // order matters because the later check on kind refuses text that neither branch has taken.
  if (IsStringType(l, type)) {
    MirValue s;
    if (IsUStringType(l, type)) {
      if (!LowerUStringDesc(l, arg, s)) return false;
      return Done(Call(l, kRtlHashUStr, {s, EmitConst(l, -1, PointerIntType(l))}), out);
    }
    if (!LowerStringValue(l, arg, s)) return false;
    return Done(Call(l, kRtlHashStr, {s, EmitConst(l, -1, PointerIntType(l))}), out);
  }
  // Text buffers and records hash from where they are.
  if (((kind == 1 || kind == 2) && k == kTkArray) || k == kTkUdt) {
    MirValue a = LowerAddress(l, arg);
    if (a.kind == kMirValNone) return false;
    return Done(HashInputAt(l, a, type), out);
  }
  if (kind >= 0) return false;
  if (k == kTkPointer || k == kTkProc) {
    MirValue p = LowerExpr(l, arg);
    if (p.kind == kMirValNone) return false;
    const int32_t base = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    // Pointers to zstring and wstring hash the characters they point to; other pointers and
    // procedure pointers hash the address. Two zstring pointers to equal text at different
    // addresses therefore go through the same content procedure.
    if (k == kTkPointer && BuiltinOf(l, base) == kTyZstring) return Done(Call(l, kRtlHashZ, {ConvertValue(l, p, kMirPtr, false, false)}), out);
    if (k == kTkPointer && BuiltinOf(l, base) == kTyWstring) return Done(Call(l, kRtlHashW, {ConvertValue(l, p, kMirPtr, false, false)}), out);
    return Done(Call(l, kRtlHashInt, {ConvertValue(l, p, kMirI64, true, true)}), out);
  }
  if (k != kTkBuiltin && k != kTkEnum) return false;
  MirValue v = LowerExpr(l, arg);
  if (v.kind == kMirValNone || v.type == kMirAgg || v.type == kMirI128) return false;
  // Passing through ToBool first makes every true value hash as 1, whatever nonzero bits are
  // stored.
  if (k == kTkBuiltin && TypeBuiltinOf(*l.types, type) == kTyBoolean)
    return Done(ConvertValue(l, ToBool(l, v), kMirI64, true, true), out);
  if (v.type == kMirF32) return Done(Call(l, kRtlHashF32, {v}), out);
  if (v.type == kMirF64) return Done(Call(l, kRtlHashF64, {v}), out);
  if (!IsIntMirType(v.type)) return false;
  // Signed types and enums are zero-extended as well, so a signed byte of -1 gives 255 and not the
  // 64-bit -1. Code that computes the same hash input elsewhere has to agree with this.
  return Done(ConvertValue(l, v, kMirI64, true, true), out);
}

// The runtime procedures called by a built-in name whose arguments are
// plain values or strings, with the values that stand for omitted ones.
struct SimpleRuntimeName {
  const char* name;
  uint32_t id;
  int32_t minArgs;      // fewer written arguments take `fill` for the rest
  int32_t fill;         // the value of an omitted or elided argument
  uint32_t stringArgs;  // bit i: argument i is a string
  bool noResult;        // lowered although the procedure returns nothing
};
constexpr SimpleRuntimeName kSimpleRuntimeNames[] = {
    {"width", 380, 0, -1, 0, false},     {"pcopy", 443, 0, -1, 0, false},  {"seek", 399, 1, 0, 0, false},
    {"getkey", 426, 0, 0, 0, false},     {"stop", 2, 0, 0, 0, true},       {"system", 2, 0, 0, 0, true},
    {"out", 431, 2, 0, 0, false},        {"wait", 434, 2, 0, 0, false},    {"screenlist", 446, 0, 0, 0, false},
    {"chain", 436, 1, 0, 1, false},      {"setdate", 432, 1, 0, 1, false}, {"settime", 433, 1, 0, 1, false},
    {"dylibload", 437, 1, 0, 1, false},  {"dylibsymbol", 438, 2, 0, 2, false}, {"dylibfree", 439, 1, 0, 0, true},
    {"pmap", 444, 2, 0, 0, false},       {"pointcoord", 445, 1, 0, 0, false}, {"bsave", 442, 2, 0, 1, false},
    {"bload", 441, 1, 0, 1, false},
};

bool LowerSimpleRuntimeCall(Lowerer& l, const std::string& name, const ListHeader& h, MirValue& out) {
  const bool target32 = PointerBits(l) == 32;
  if (name == "reset") {
    if (h.count > 1) return false;
    RtlArgList args;
    if (h.count == 1) {
      MirValue n = ValueAs(l, ArgAt(l, h, 0), kMirI32);
      if (n.kind == kMirValNone) return false;
      PushValueArg(args, n);
    }
    // The result of the call is not examined because the procedure is used for its effect; out is
    // left empty and the call reported as lowered.
    EmitRtlCall(l, h.count == 1 ? 401 : 400, args);
    out = ZeroResult();
    return true;
  }
  if (name == "run") {
    // The program and its argument text, an empty one when none is written.
    if (h.count < 1 || h.count > 2) return false;
    MirValue program, rest;
    if (!NarrowString(l, ArgAt(l, h, 0), program)) return false;
    if (Present(l, ArgAt(l, h, 1))) {
      if (!NarrowString(l, ArgAt(l, h, 1), rest)) return false;
    } else {
      rest = Call(l, kRtlStrAllocTempDescZEx, {StringLiteralGlobal(l, ""), EmitConst(l, 0, PointerIntType(l))});
    }
    return Done(Call(l, kRtlRun, {program, rest}), out);
  }
  const SimpleRuntimeName* row = nullptr;
  for (const SimpleRuntimeName& r : kSimpleRuntimeNames)
    if (name == r.name) row = &r;
  if (!row) return false;
  // The procedure's own parameter count is the upper limit, and the row gives the lower one.
  // Parameters between the written arguments and that limit are filled by the loop below, so the
  // emitted call has its full argument list.
  const int32_t n = RtlParamCount(row->id);
  if (h.count > n || h.count < row->minArgs) return false;
  RtlArgList args;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t arg = ArgAt(l, h, i);
    if (!Present(l, arg)) {
      // An argument below minArgs may not be elided even when the count is high enough, because
      // the fill value has no meaning for a required one. Later places take fill: width with no
      // arguments passes -1 for each parameter.
      if (i < row->minArgs) return false;
      PushConstArg(args, row->fill);
      continue;
    }
    MirValue v;
    // Bit i belongs to argument i. dylibsymbol has the mask 2, so argument 0 is converted as a
    // plain value and argument 1 is lowered as a string.
    if (row->stringArgs & (1u << i)) {
      if (!NarrowString(l, arg, v)) return false;
    } else {
      // The parameter kind depends on the target because pointer-sized parameters differ between
      // 32 and 64 bits.
      v = ValueAs(l, arg, RtlParamKind(row->id, i, target32));
    }
    if (v.kind == kMirValNone) return false;
    PushValueArg(args, v);
  }
  out = EmitRtlCall(l, row->id, args);
  // An empty result is normal for these rows and would otherwise be taken as a decline by the last
  // line.
  if (row->noResult) {
    out = ZeroResult();
    return true;
  }
  return out.kind != kMirValNone;
}

}  // namespace

// ---------------------------------------------------------------------------
// EQV and IMP

MirValue LowerEqvImp(Lowerer& l, int32_t node, MirType t) {
  const BinaryRecord b = BinaryOfNode(*l.tree, node);
  MirValue x = LowerExpr(l, b.left);
  MirValue y = LowerExpr(l, b.right);
  if (x.kind == kMirValNone || y.kind == kMirValNone) return ZeroResult();
  const bool boolean = IsBoolType(l, TypeOfNode(l, b.left)) && IsBoolType(l, TypeOfNode(l, b.right));
  MirType w = t;
  // The operators work on bits, so a missing, aggregate, float or pointer result type is replaced
  // by a 64-bit integer, and the result is converted back at the end where t is a usable type.
  if (w == kMirVoid || w == kMirAgg || IsFloatMirType(w) || w == kMirPtr) w = kMirI64;
  if (boolean) {
    x = ToBool(l, x);
    y = ToBool(l, y);
    w = kMirI8;
  } else {
    x = ConvertValueForTypes(l, x, w, TypeOfNode(l, b.left), 0);
    y = ConvertValueForTypes(l, y, w, TypeOfNode(l, b.right), 0);
  }
  MirValue r = b.op == KW_EQV ? EmitUnary(l, kMirOpNot, w, EmitBinary(l, kMirOpXor, w, x, y))
                              : EmitBinary(l, kMirOpOr, w, EmitUnary(l, kMirOpNot, w, x), y);
  // Complementing an 8-bit boolean also sets its upper seven bits. true eqv true gives 1 xor 1 =
  // 0, then not 0 = FF, and this mask reduces it to 1.
  if (boolean) r = EmitBinary(l, kMirOpAnd, w, r, EmitConst(l, 1, w));
  if (t != kMirVoid && t != kMirAgg && t != w) r = ConvertValue(l, r, t, boolean, false);
  return r;
}

// ---------------------------------------------------------------------------
// Compound assignment with a word operator (mod=, shl=, and=, eqv= ...)
// and ^=: the target's address is taken once.

bool LowerCompoundAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op) {
  const int32_t f = StripByref(l, TypeOfNode(l, target));
  const MirType mt = LowerMirType(l, f);
  if (!IsIntMirType(mt) && !IsFloatMirType(mt)) return false;
  if (mt == kMirI128) return false;
  MirValue address = LowerAddress(l, target);
  if (address.kind == kMirValNone) return false;
  // The old value is loaded before the right-hand side is lowered, so the right-hand side cannot
  // change the left operand of the operation.
  MirValue current = EmitLoad(l, address, mt, 0);
  const bool isUnsigned = IsUnsignedType(l, f);
  const int32_t vt = TypeOfNode(l, value);
  MirValue r;
  if (op == TK_CARETEQ) {
    // Powers are computed in double whatever the target is. An integer 3 raised by 2 goes in as
    // 3.0 and 2.0, and the 9.0 is converted back to the target's type before the store.
    MirValue a = ConvertValue(l, current, kMirF64, isUnsigned, false);
    MirValue b = ValueAs(l, value, kMirF64);
    if (b.kind == kMirValNone) return false;
    r = ConvertValue(l, Call(l, 214, {a, b}), mt, false, isUnsigned);
  } else if (op == KW_ANDALSO || op == KW_ORELSE) {
    // The value runs only when the target does not decide.
    const int32_t rhs = NewBlock(l, "sc.rhs");
    const int32_t join = NewBlock(l, "sc.join");
    MirValue decided = ToBool(l, current);
    const MirValue shortValue = IsFloatMirType(mt) ? EmitFloatConst(l, op == KW_ANDALSO ? 0 : -1, mt)
                                                   : EmitConst(l, op == KW_ANDALSO ? 0 : -1, mt);
    EmitStore(l, address, shortValue);
    // andalso goes on to the value when the target is nonzero and orelse when it is zero;
    // otherwise control goes straight to the join block.
    SetTerminator(l, kMirTermCondBr, op == KW_ANDALSO ? rhs : join, op == KW_ANDALSO ? join : rhs, decided);
    l.block = rhs;
    MirValue v = LowerExpr(l, value);
    if (v.kind == kMirValNone) return false;
    MirValue nz = ToBool(l, v);
    // The boolean 1 is negated so that true is stored as -1. A float target does this in 32-bit
    // integers, because the negation is an integer operation, and the -1 is then converted to
    // -1.0.
    MirValue n = EmitUnary(l, kMirOpNeg, IsFloatMirType(mt) ? kMirI32 : mt,
                           ConvertValue(l, nz, IsFloatMirType(mt) ? kMirI32 : mt, true, false));
    EmitStore(l, address, ConvertValue(l, n, mt, false, isUnsigned));
    EmitBranch(l, join);
    l.block = join;
    return true;
  } else {
    if (IsFloatMirType(mt) && op != KW_MOD) {
      // Bit operators work on the integer value of a float target.
      if (op != KW_AND && op != KW_OR && op != KW_XOR && op != KW_EQV && op != KW_IMP && op != KW_SHL &&
          op != KW_SHR)
        return false;
    }
    // Float targets compute in 64-bit integers for mod as well as for the bit operators: 7.0 mod=
    // 4 becomes 7 rem 4 = 3 and is stored as 3.0. Integer targets keep their own width.
    const MirType w = IsFloatMirType(mt) ? kMirI64 : mt;
    MirValue a = ConvertValue(l, current, w, isUnsigned, false);
    MirValue b = ValueAs(l, value, w);
    if (b.kind == kMirValNone) return false;
    (void)vt;
    switch (op) {
      // The target's signedness selects the operation, not the value's. A signed -7 mod= 3 gives
      // -1, since the signed remainder takes the sign of the dividend; the right shift likewise
      // copies the sign bit only for signed targets.
      case KW_MOD: r = EmitBinary(l, isUnsigned ? kMirOpURem : kMirOpSRem, w, a, b); break;
      case KW_SHL: r = EmitBinary(l, kMirOpShl, w, a, b); break;
      case KW_SHR: r = EmitBinary(l, isUnsigned ? kMirOpLShr : kMirOpAShr, w, a, b); break;
      case KW_AND: r = EmitBinary(l, kMirOpAnd, w, a, b); break;
      case KW_OR: r = EmitBinary(l, kMirOpOr, w, a, b); break;
      case KW_XOR: r = EmitBinary(l, kMirOpXor, w, a, b); break;
      // Bits that are equal on both sides become 1: for 12 and 10, xor gives 6 and its complement
      // is -7 in a signed target.
      case KW_EQV: r = EmitUnary(l, kMirOpNot, w, EmitBinary(l, kMirOpXor, w, a, b)); break;
      case KW_IMP: r = EmitBinary(l, kMirOpOr, w, EmitUnary(l, kMirOpNot, w, a), b); break;
      default: return false;
    }
    r = ConvertValue(l, r, mt, isUnsigned, isUnsigned);
  }
  if (r.kind == kMirValNone) return false;
  EmitStore(l, address, r);
  return true;
}

// ---------------------------------------------------------------------------
// Procedures the runtime provides under other names

bool LowerNamedRuntimeCall(Lowerer& l, int32_t callee, int32_t firstArg, int32_t argCount, MirValue& out) {
  const std::string name = CalleeName(l, callee);
  if (name.empty()) return false;
  // A list header is put together from the loose pieces so that ArgAt works the same for a
  // statement, a bare name and a call expression.
  ListHeader h;
  h.head = callee;
  h.start = firstArg;
  h.count = argCount;
  const MirType z = PointerIntType(l);
  // Finds the memory a block operation works on. A byval operand already holds the pointer, so its
  // value is used; otherwise the address of the argument is taken, and an expression without an
  // address is used as the pointer itself.
  auto addressOf = [&](int32_t node) -> MirValue {
    const int32_t n = UnaliasNode(l, node);
    if (KindOf(l, n) == N_UNARY && UnaryOfNode(*l.tree, n).op == KW_BYVAL)
      return ValueAs(l, UnaryOfNode(*l.tree, n).operand, kMirPtr);
    MirValue a = LowerAddress(l, node);
    if (a.kind != kMirValNone) return a;
    return ValueAs(l, node, kMirPtr);
  };
  if (name == "dir" && argCount == 0) return LowerDir(l, callee, out);
  if (name == "color" && argCount == 0) return LowerColor(l, {}, out);
  if (name == "assert" || name == "assertwarn") {
    // Nothing is emitted, and the arguments are not lowered either, so side effects written in the
    // condition do not take place.
    out = ZeroResult();
    return true;
  }
  if (name == "allocate") {
    if (argCount != 1) return false;
    return Done(Call(l, kRtlMalloc, {ValueAs(l, ArgAt(l, h, 0), z)}), out);
  }
  if (name == "callocate") {
    if (argCount != 1 && argCount != 2) return false;
    // With one argument the count is in bytes: callocate(10) asks for 10 elements of size 1, and
    // callocate(10, 4) for 10 of size 4.
    MirValue size = argCount == 2 ? ValueAs(l, ArgAt(l, h, 1), z) : EmitConst(l, 1, z);
    return Done(Call(l, kRtlCalloc, {ValueAs(l, ArgAt(l, h, 0), z), size}), out);
  }
  if (name == "reallocate") {
    if (argCount != 2) return false;
    return Done(Call(l, kRtlRealloc, {ValueAs(l, ArgAt(l, h, 0), kMirPtr), ValueAs(l, ArgAt(l, h, 1), z)}), out);
  }
  if (name == "deallocate") {
    if (argCount != 1) return false;
    MirValue p = ValueAs(l, ArgAt(l, h, 0), kMirPtr);
    // The operand is checked here because the result of the free call is not used to tell success
    // from failure.
    if (p.kind == kMirValNone) return false;
    Call(l, kRtlFree, {p});
    out = ZeroResult();
    return true;
  }
  if (name == "clear") {
    if (argCount != 3) return false;
    MirValue dst = addressOf(ArgAt(l, h, 0));
    MirValue fill = Present(l, ArgAt(l, h, 1)) ? ValueAs(l, ArgAt(l, h, 1), kMirI32) : EmitConst(l, 0, kMirI32);
    MirValue n = ValueAs(l, ArgAt(l, h, 2), z);
    // memset returns its destination, so an empty result here means the fill value or the length
    // did not lower. The fill may be elided and is then 0, but its place in the list must still be
    // written.
    if (dst.kind == kMirValNone || Call(l, kRtlMemset, {dst, fill, n}).kind == kMirValNone) return false;
    out = ZeroResult();
    return true;
  }
  if (name == "vx_memcopy" || name == "vx_memmove") {
    if (argCount != 3) return false;
    MirValue dst = addressOf(ArgAt(l, h, 0));
    MirValue src = addressOf(ArgAt(l, h, 1));
    // The two names keep their C meaning: memcpy needs regions that do not overlap, while memmove
    // allows overlap, so one must not replace the other. The returned destination pointer becomes
    // the value of the call.
    return Done(Call(l, name == "vx_memcopy" ? kRtlMemcpy : kRtlMemmove, {dst, src, ValueAs(l, ArgAt(l, h, 2), z)}),
                out);
  }
  return LowerSimpleRuntimeCall(l, name, h, out);
}

bool LowerBareRuntimeName(Lowerer& l, int32_t ident, MirValue& out) {
  // A name bound to a symbol belongs to the program, so a user's variable or procedure takes
  // precedence over the runtime name.
  if (KindOf(l, ident) != N_IDENT || NodeSymbol(*l.info, ident) != 0) return false;
  MirValue v;
  return LowerNamedRuntimeCall(l, ident, 0, 0, v) && Done(v, out);
}

namespace {

// The 64 bits a double's digits show: its whole value as an unsigned
// longint from 2^63 up (1e19 is 8AC7230489E80000), and below that as a
// signed one, so a negative value shows its two's complement as a
// negative longint does. Each conversion runs only in its own range,
// where it is defined, so every optimisation level shows the same bits.
MirValue DoubleRadixBits(Lowerer& l, MirValue v) {
  // With no open block there is no place for the branch, so a plain conversion is used instead of
  // building new blocks.
  if (!BlockOpen(l)) return ConvertValue(l, v, kMirI64, false, false);
  // Rounding comes before the comparison so that the branch and the conversion see the same whole
  // value.
  const MirValue whole = EmitUnary(l, kMirOpNearbyInt, kMirF64, v);
  // The two branches pass their result through this slot, and the join block loads it. Each branch
  // must store before it goes to join.
  const int32_t slot = NewTempSlot(l, kMirI64, 8);
  const int32_t high = NewBlock(l, "radix.high");
  const int32_t low = NewBlock(l, "radix.low");
  const int32_t join = NewBlock(l, "radix.join");
  const MirValue big = EmitBinary(l, kMirOpFCmpGe, kMirI8, whole, EmitFloatConst(l, 9223372036854775808.0, kMirF64));
  SetTerminator(l, kMirTermCondBr, high, low, big);
  l.block = high;
  EmitStore(l, MirSlotValue(slot), EmitUnary(l, kMirOpFPToUI, kMirI64, whole));
  EmitBranch(l, join);
  l.block = low;
  EmitStore(l, MirSlotValue(slot), EmitUnary(l, kMirOpFPToSI, kMirI64, whole));
  EmitBranch(l, join);
  l.block = join;
  return EmitLoad(l, MirSlotValue(slot), kMirI64, 0);
}

}  // namespace

int32_t RadixOperand(Lowerer& l, MirValue& v) {
  // A single prints in the integer form, as its whole value taken through a
  // longint; a double in the long form.
  if (v.type == kMirF32) v = ConvertValue(l, ConvertValue(l, v, kMirI64, false, false), kMirI32, false, false);
  else if (v.type == kMirF64) v = DoubleRadixBits(l, v);
  // The numbers are offsets that LowerStringFunction adds to its procedure ids, with 4 marking the
  // separate pointer procedures. Types not listed share form 3 with 64-bit integers, so 128-bit
  // values have to be taken out before this is called.
  switch (v.type) {
    case kMirI8: return 0;
    case kMirI16: return 1;
    case kMirI32: return 2;
    case kMirPtr: return 4;
    default: return 3;
  }
}

bool LowerNamedBuiltinCall(Lowerer& l, int32_t call, MirType wanted, MirValue& out) {
  (void)wanted;
  const ListHeader h = ListOfNode(*l.tree, call);
  const std::string name = CalleeName(l, h.head);
  if (name.empty()) return false;
  if (name == "enumname" || name == "enumcount" || name == "enumvalue") return LowerEnumBuiltinCall(l, call, out);
  if (IsConversionName(name)) return LowerConversion(l, call, name, out);
  if (name == "rgb" || name == "rgba") return LowerRgb(l, call, name, out);
  if (name == "bit" || name == "bitset" || name == "bitreset") return LowerBit(l, call, name, out);
  if (name == "peek" || name == "varptr" || name == "strptr" || name == "sadd" || name == "procptr")
    return LowerPointerBuiltin(l, call, out);
  // These two are tried without a name test and return false for names they do not handle, so
  // control falls through to the tests below. The names tested above return at once, and a decline
  // there ends the search.
  if (LowerMathFunction(l, call, name, out)) return true;
  if (LowerStringFunction(l, call, name, out)) return true;
  if (name == "dir") return LowerDir(l, call, out);
  if (name == "hashvalue") return LowerHashValue(l, call, out);
  if (name == "color" || name == "screen" || name == "name") return LowerConsoleCall(l, call, name, out);
  if (name == "imagecreate" || name == "point") return TryLowerGraphicsFunction(l, call, name, out);
  if (name == "__vx_query_symbol__") return TryLowerSymbolQuery(l, call, out);
  // LowerNamedRuntimeCall may return true with an empty out for a procedure that has no result. A
  // value is needed here, so that case is reported as a decline.
  return LowerNamedRuntimeCall(l, h.head, h.start, h.count, out) && out.kind != kMirValNone;
}

}  // namespace vexa
