// The graphics statements and functions. Every statement becomes one call
// of a graphics procedure of the runtime; its arguments are read from the
// statement's item slots (an empty slot takes the statement's default) and
// its flag word (STEP, B, BF, F, SCREEN, GET, USING, the blit mode). The
// runtime learns which colours were left out from the top bits of its
// coordinate word: 0x80000000 the colour, 0x40000000 the border colour.
#include "src/mir/lowergfx.h"
#include "src/mir/lowermem.h"

#include <string>
#include <vector>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// The handler of each blit mode (0 trans ... 8 custom, 9 alpha with a value).
constexpr uint32_t kPutHandlers[10] = {235, 236, 237, 238, 239, 240, 241, 558, 243, 242};

// Both bits lie above the small coordinate words (0 to 5), so they can be OR-ed in without
// touching them. LINE with STEP on its first point and no colour passes 2 | 0x80000000 =
// 0x80000002.
constexpr uint32_t kNoColour = 0x80000000u, kNoBorder = 0x40000000u;

// One statement's item slots and the `ok` flag its readers share.
struct Slots {
  Lowerer& l;
  int32_t start = 0, count = 0;
  // Cleared by the first slot that fails to lower and never set again, so a statement can read
  // several slots in a row and test `ok` once. That test has to come before the call is emitted,
  // since a failed slot leaves a value of kind kMirValNone behind.
  bool ok = true;

  // An index outside the list, an empty child and an elided argument all give 0. Callers can
  // therefore ask for an optional slot without looking at `count` first.
  int32_t Node(int32_t i) const {
    if (i < 0 || i >= count) return 0;
    const int32_t n = ChildAt(l, start + i);
    return n != 0 && KindOf(l, n) != N_ELIDED ? n : 0;
  }
  bool Written(int32_t i) const { return Node(i) != 0; }

  // A slot left out is 0.0. A written one is converted to single precision from the type of its
  // own node, so an integer expression and a double both arrive as kMirF32.
  MirValue Coord(int32_t i) {
    const int32_t n = Node(i);
    if (!n) return EmitFloatConst(l, 0.0, kMirF32);
    MirValue v = LowerExpr(l, n);
    if (v.kind == kMirValNone) {
      ok = false;
      return v;
    }
    return ConvertValueForTypes(l, v, kMirF32, TypeOfNode(l, n), 0);
  }

  // `given` tells a written value from the fallback. A colour of 0 and a missing colour both yield
  // the constant 0, and only this flag lets the caller set the "left out" bit for the second.
  MirValue Int(int32_t i, int64_t fallback, bool* given = nullptr) {
    const int32_t n = Node(i);
    if (given) *given = n != 0;
    if (!n) return EmitConst(l, fallback, kMirI32);
    MirValue v = LowerExpr(l, n);
    if (v.kind == kMirValNone) {
      ok = false;
      return v;
    }
    return ConvertValueForTypes(l, v, kMirI32, TypeOfNode(l, n), 0);
  }

  // There is no default here, unlike Coord and Int, so the statement lowerings test Written before
  // they call it.
  MirValue Pointer(int32_t i) {
    const int32_t n = Node(i);
    MirValue v = LowerExpr(l, n);
    if (v.kind == kMirValNone) {
      ok = false;
      return v;
    }
    return ConvertValue(l, v, kMirPtr, false, false);
  }
};

Slots SlotsOf(Lowerer& l, const DeclRecord& d) {
  Slots s{l};
  s.start = d.start;
  s.count = d.count;
  return s;
}

// The element storage a dynamic array's descriptor keeps in its second
// pointer-sized word.
MirValue ArrayStorage(Lowerer& l, MirValue descriptor) {
  // The offset follows the target's pointer size: 8 bytes into the descriptor on a 64-bit target,
  // 4 on a 32-bit one.
  return EmitLoad(l, FieldAddress(l, descriptor, PointerBits(l) / 8), kMirPtr, 0);
}

// Takes off the byref and the qualifiers, so that the kind tests below see a const or byref
// pointer simply as a pointer.
int32_t PlainType(Lowerer& l, int32_t node) { return TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node))); }

// An object given as an image or buffer: the pointer its cast operator to
// `any ptr` gives; false for any other value, or an object without one.
bool ImageViaCast(Lowerer& l, int32_t node, MirValue& out) {
  const int32_t u = PlainType(l, node);
  if (!u || TypeKindOf(*l.types, u) != kTkUdt) return false;
  // The cast can be found and still fail to lower. The second test turns that into false as well,
  // so on true `out` always holds a usable value.
  return TryLowerUdtToScalar(l, node, PointerTo(*l.types, BuiltinType(kTyAny)), kMirPtr, out) &&
         out.kind != kMirValNone;
}

// The image a statement draws on: null for the screen; a dynamic array's
// elements; a fixed array's or fixed-length string's storage; an element
// of an array; an object through its cast to a pointer; any other value
// converted to a pointer.
MirValue TargetArg(Lowerer& l, int32_t target, bool& ok) {
  // Callers pass their `Slots::ok` as `ok`, so a target that cannot be lowered is refused by the
  // same test that covers the coordinates. A missing target is not a failure: it is the null
  // pointer.
  if (!target) return EmitConst(l, 0, kMirPtr);
  const int32_t u = PlainType(l, target);
  const int kind = u ? TypeKindOf(*l.types, u) : 0;
  MirValue v;
  if (kind == kTkUdt) {
    // An object without a usable cast is refused here. Falling through to the branches below would
    // try to convert the object itself to a pointer.
    if (ImageViaCast(l, target, v)) return v;
    ok = false;
    return ZeroResult();
  }
  if (kind == kTkArray) {
    v = LowerAddress(l, target);
    // The address of a fixed array already is its first element, but that of a dynamic array is
    // its descriptor. Without this load the runtime would take the descriptor's words for image
    // data.
    if (v.kind != kMirValNone && TypeIsDynArray(*l.types, u)) v = ArrayStorage(l, v);
  } else if (kind != kTkPointer && IsArrayElementCall(l, target)) {
    // Only elements that are not pointers give their address. An array element that is itself a
    // pointer goes to the branch below, which passes the pointer stored in it.
    v = LowerAddress(l, target);
  } else {
    v = LowerExpr(l, target);
    if (v.kind != kMirValNone) v = ConvertValue(l, v, kMirPtr, false, false);
  }
  if (v.kind == kMirValNone) ok = false;
  return v;
}

// A GET destination or PUT source: a pointer's value, a dynamic array's
// elements, otherwise the variable's own storage.
MirValue BufferArg(Lowerer& l, int32_t node) {
  // Has no `ok` flag, unlike TargetArg: callers look for failure in the kind of the value they get
  // back.
  if (!node) return ZeroResult();
  // An array named with empty parentheses, img(), is the array named.
  if (KindOf(l, node) == N_CALL && ListOfNode(*l.tree, node).count == 0) {
    const int32_t head = ListOfNode(*l.tree, node).head;
    if (head != 0 && TypeKindOf(*l.types, PlainType(l, head)) == kTkArray) node = head;
  }
  const int32_t u = PlainType(l, node);
  const int kind = u ? TypeKindOf(*l.types, u) : 0;
  MirValue a;
  if (kind == kTkUdt) return ImageViaCast(l, node, a) ? a : ZeroResult();
  if (kind == kTkPointer) {
    a = LowerExpr(l, node);
  } else {
    a = LowerAddress(l, node);
    // An expression that has no address to give is lowered as a value instead, then converted to a
    // pointer at the end like the rest.
    if (a.kind == kMirValNone) a = LowerExpr(l, node);
    if (a.kind != kMirValNone && kind == kTkArray && TypeIsDynArray(*l.types, u)) a = ArrayStorage(l, a);
  }
  if (a.kind == kMirValNone) return a;
  return ConvertValue(l, a, kMirPtr, false, false);
}

// Coordinate words: one point 4 (5 with STEP); two points 2 when the
// first is relative (STEP or left out) plus 1 when the second is.
int32_t OnePointWord(uint32_t flags) { return (flags & kGfxStep) ? 5 : 4; }
// Traced for LINE: `(a,b)-(c,d)` gives 0, `(a,b)-STEP(c,d)` gives 1, `-(c,d)` gives 2, and STEP on
// both points gives 3.
int32_t TwoPointWord(uint32_t flags) {
  return ((flags & kGfxFromLast) || (flags & kGfxStep) ? 2 : 0) + ((flags & kGfxStep2) ? 1 : 0);
}

// The order of `values` is the order of the runtime procedure's parameters, and nothing here
// checks it. A changed list has to be matched against the procedure that `id` names.
MirValue Call(Lowerer& l, uint32_t id, const std::vector<MirValue>& values) {
  RtlArgList args;
  for (const MirValue& v : values) PushValueArg(args, v);
  return EmitRtlCall(l, id, args);
}

// A statement's call; its result is not used.
bool Emit(Lowerer& l, uint32_t id, const std::vector<MirValue>& values) {
  // Always true, so a statement must have refused its bad operands before it comes here.
  Call(l, id, values);
  return true;
}

// An immediate word of the call (flags, modes, coordinate words).
MirValue Word(Lowerer& l, uint32_t v) {
  (void)l;
  // The cast keeps the bits: 0x80000004 becomes the negative number -2147483644, whose 32 bits are
  // the same.
  return MirIntValue(static_cast<int32_t>(v), kMirI32);
}
MirValue NullImmediate() { return MirIntValue(0, kMirPtr); }

bool LowerLine(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  bool given = false;
  // Lowering emits code as it goes, so these reads run in the order in which the program evaluates
  // the operands: target, coordinates, colour, style. Reordering them would reorder side effects
  // of the operands.
  MirValue target = TargetArg(l, d.a, s.ok);
  MirValue x1 = s.Coord(0), y1 = s.Coord(1), x2 = s.Coord(2), y2 = s.Coord(3);
  MirValue colour = s.Int(4, 0, &given), style = s.Int(5, 0xFFFF);
  if (!s.ok) return false;
  // BF is tested before B, so it wins if both flags are set: 2 is a filled box, 1 an outline, 0 a
  // plain line.
  const int32_t type = (d.declFlags & kGfxBoxFill) ? 2 : (d.declFlags & kGfxBox) ? 1 : 0;
  const uint32_t word = static_cast<uint32_t>(TwoPointWord(d.declFlags)) | (given ? 0 : kNoColour);
  return Emit(l, kRtlLine, {target, x1, y1, x2, y2, colour, Word(l, type), style, Word(l, word)});
}

bool LowerPset(Lowerer& l, const DeclRecord& d, bool preset) {
  Slots s = SlotsOf(l, d);
  bool given = false;
  MirValue target = TargetArg(l, d.a, s.ok);
  MirValue x = s.Coord(0), y = s.Coord(1), colour = s.Int(2, 0, &given);
  if (!s.ok) return false;
  const uint32_t word = static_cast<uint32_t>(OnePointWord(d.declFlags)) | (given ? 0 : kNoColour);
  // PSET and PRESET share one procedure and differ only in this last word: all bits set for
  // PRESET, 0 for PSET.
  return Emit(l, kRtlPset, {target, x, y, colour, Word(l, word), Word(l, preset ? 0xFFFFFFFFu : 0)});
}

bool LowerCircle(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  bool given = false;
  MirValue target = TargetArg(l, d.a, s.ok);
  MirValue x = s.Coord(0), y = s.Coord(1), r = s.Coord(2), colour = s.Int(3, 0, &given), start = s.Coord(4);
  // One single-precision step above 2 pi, so the runtime knows a whole
  // ellipse from an arc ending at 2 pi.
  MirValue end = s.Written(5) ? s.Coord(5) : EmitFloatConst(l, 6.283185958862305, kMirF32);
  // The slots are read as start, end, aspect, but the procedure takes the aspect before the two
  // angles. The call below therefore does not list them in slot order.
  MirValue aspect = s.Coord(6);
  if (!s.ok) return false;
  const uint32_t word = static_cast<uint32_t>(OnePointWord(d.declFlags)) | (given ? 0 : kNoColour);
  return Emit(l, kRtlEllipse,
              {target, x, y, r, colour, aspect, start, end, Word(l, (d.declFlags & kGfxCircleFill) ? 0xFFFFFFFFu : 0),
               Word(l, word)});
}

bool LowerPaint(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  MirValue target = TargetArg(l, d.a, s.ok);
  MirValue x = s.Coord(0), y = s.Coord(1);
  const int32_t third = s.Node(2);
  // The third slot holds either a fill colour or a string with a pattern, and only its node or
  // type tells which. The choice also decides the call's next to last word, 1 for a pattern.
  const bool pattern =
      third && (KindOf(l, UnaliasNode(l, third)) == N_STRING_LIT || IsStringType(l, StripByref(l, TypeOfNode(l, third))));
  // `fillGiven` starts out true because the pattern branch never sets it: a pattern must not be
  // reported as a missing colour. The other branch overwrites it through s.Int.
  bool fillGiven = true, borderGiven = false;
  MirValue fill, tile;
  if (pattern) {
    fill = EmitConst(l, -65536, kMirI32);
    // LowerStringValue reports failure by its result and not through s.ok, so it needs a return of
    // its own.
    if (!LowerStringValue(l, third, tile)) return false;
  } else {
    fill = s.Int(2, 0, &fillGiven);
    // The procedure takes a string argument in either case, so a plain colour fill passes a
    // temporary descriptor in the pattern's place.
    RtlArgList empty;
    PushValueArg(empty, StringLiteralGlobal(l, ""));
    PushIntArg(l, empty, 0);
    tile = EmitRtlCall(l, kRtlStrAllocTempDescZEx, empty);
    if (tile.kind == kMirValNone) return false;
  }
  MirValue border = s.Int(3, 0, &borderGiven);
  if (!s.ok) return false;
  // The two bits are independent. PAINT with neither STEP, colour nor border passes 4 | 0x80000000
  // | 0x40000000 = 0xC0000004.
  const uint32_t word =
      static_cast<uint32_t>(OnePointWord(d.declFlags)) | (fillGiven ? 0 : kNoColour) | (borderGiven ? 0 : kNoBorder);
  return Emit(l, kRtlPaint, {target, x, y, fill, border, tile, Word(l, pattern ? 1 : 0), Word(l, word)});
}

bool LowerView(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  // VIEW PRINT uses slots 0 and 1 for its top and bottom rows and calls a console procedure. It
  // has to branch off before the same slots are read as a corner of the viewport.
  if (d.declFlags & kGfxViewPrint) {
    MirValue top = s.Int(0, 0), bottom = s.Int(1, 0);
    if (!s.ok) return false;
    return Emit(l, kRtlConsoleView, {top, bottom});
  }
  bool fillGiven = false, borderGiven = false;
  // Each corner value left out becomes -32768, but no bit of the word reports it. For fill and
  // border the bits do: VIEW SCREEN with a fill and no border passes 0x40000001.
  MirValue x1 = s.Int(0, -32768), y1 = s.Int(1, -32768), x2 = s.Int(2, -32768), y2 = s.Int(3, -32768);
  MirValue fill = s.Int(4, 0, &fillGiven), border = s.Int(5, 0, &borderGiven);
  if (!s.ok) return false;
  const uint32_t word =
      ((d.declFlags & kGfxScreen) ? 1u : 0u) | (fillGiven ? 0 : kNoColour) | (borderGiven ? 0 : kNoBorder);
  return Emit(l, kRtlView, {x1, y1, x2, y2, fill, border, Word(l, word)});
}

bool LowerWindow(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  MirValue x1 = s.Coord(0), y1 = s.Coord(1), x2 = s.Coord(2), y2 = s.Coord(3);
  if (!s.ok) return false;
  return Emit(l, kRtlWindow, {x1, y1, x2, y2, Word(l, (d.declFlags & kGfxScreen) ? 1 : 0)});
}

bool LowerScreen(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  // Defaults by slot, used for whichever are left out: SCREEN 13 alone passes 13, 8, 0, 0, 0.
  static constexpr int64_t kDefaults[5] = {0, 8, 0, 0, 0};
  std::vector<MirValue> values;
  for (int32_t i = 0; i < 5; ++i) {
    values.push_back(s.Int(i, kDefaults[i]));
    if (!s.ok) return false;
  }
  return Emit(l, kRtlScreen, values);
}

// The size of a palette array's elements: 8 picks the 64-bit procedures.
int32_t PaletteElementSize(Lowerer& l, int32_t type) {
  // A pointer or array is judged by its element type. Elements of 4 or 8 bytes give their own size
  // and any other size gives the pointer size, so 2-byte elements count as 8 on a 64-bit target
  // and as 4 on a 32-bit one.
  const int32_t pointerSize = PointerBits(l) / 8;
  if (!type) return 4;
  type = TypeUnqualified(*l.types, StripByref(l, type));
  const int kind = TypeKindOf(*l.types, type);
  if (kind == kTkPointer || kind == kTkArray) {
    type = TypeBaseOf(*l.types, type);
    if (!type) return pointerSize;
  }
  const int32_t size = TypeSize(l, type);
  return size == 4 || size == 8 ? size : pointerSize;
}

bool LowerPalette(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  const bool get = (d.declFlags & kGfxPaletteGet) != 0;
  if (d.declFlags & kGfxPaletteUsing) {
    const int32_t n = s.Node(0);
    if (!n) return false;
    const int32_t type = TypeOfNode(l, n);
    const int32_t u = type ? TypeUnqualified(*l.types, StripByref(l, type)) : 0;
    // An object passes what its cast to a pointer gives (BufferArg).
    MirValue p = u && TypeKindOf(*l.types, u) == kTkPointer ? LowerExpr(l, n) : BufferArg(l, n);
    if (p.kind == kMirValNone) return false;
    p = ConvertValue(l, p, kMirPtr, false, false);
    // Measured on the operand's declared type and not on `p`, which by now is a plain kMirPtr with
    // no element type left.
    const bool wide = PaletteElementSize(l, type) == 8;
    return Emit(l, get ? (wide ? kRtlPaletteGetUsing64 : kRtlPaletteGetUsing) : (wide ? kRtlPaletteUsing64 : kRtlPaletteUsing),
                {p});
  }
  if (get) {
    std::vector<MirValue> values{s.Int(0, 0)};
    if (!s.ok) return false;
    // Slots 1 to 3 are destinations, so their addresses are passed and not their values. One left
    // out becomes a null pointer, which keeps the later ones in their places.
    for (int32_t i = 1; i <= 3; ++i) {
      const int32_t n = s.Node(i);
      if (!n) {
        values.push_back(NullImmediate());
        continue;
      }
      // An array name gives its elements, not its descriptor.
      const int32_t u = PlainType(l, n);
      MirValue a = u && TypeKindOf(*l.types, u) == kTkArray ? BufferArg(l, n) : LowerAddress(l, n);
      if (a.kind == kMirValNone) return false;
      values.push_back(a);
    }
    // The first destination picks between the 32-bit and the 64-bit procedure. When it is left out
    // or has no type, the 32-bit one is called.
    const int32_t n1 = s.Node(1);
    bool wide = false;
    if (n1 && TypeOfNode(l, n1)) {
      int32_t t = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, n1)));
      const int kind = TypeKindOf(*l.types, t);
      if (kind == kTkPointer || kind == kTkArray) t = TypeBaseOf(*l.types, t);
      wide = t != 0 && TypeSize(l, t) == 8;
    }
    return Emit(l, wide ? kRtlPaletteGet64 : kRtlPaletteGet, values);
  }
  std::vector<MirValue> values;
  // PALETTE without arguments passes -1 four times. A value of 0 stays distinct from a missing one
  // this way, without a flag word.
  for (int32_t i = 0; i < 4; ++i) {
    values.push_back(s.Int(i, -1));
    if (!s.ok) return false;
  }
  return Emit(l, kRtlPalette, values);
}

bool LowerGfxGet(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  MirValue target = TargetArg(l, d.a, s.ok);
  MirValue x1 = s.Coord(0), y1 = s.Coord(1), x2 = s.Coord(2), y2 = s.Coord(3);
  if (!s.ok || d.count <= 4 || !s.Written(4)) return false;
  MirValue buffer = BufferArg(l, s.Node(4));
  if (buffer.kind == kMirValNone) return false;
  return Emit(l, kRtlGet, {target, x1, y1, x2, y2, buffer, Word(l, static_cast<uint32_t>(TwoPointWord(d.declFlags))),
                           NullImmediate()});
}

bool LowerGfxPut(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  MirValue target = TargetArg(l, d.a, s.ok);
  MirValue x = s.Coord(0), y = s.Coord(1);
  if (!s.ok || d.count <= 2 || !s.Written(2)) return false;
  MirValue source = BufferArg(l, s.Node(2));
  if (source.kind == kMirValNone) return false;
  const uint32_t modeBits = FieldOf(d.declFlags, kGfxPutMode);
  // The flag field holds the mode plus one, so that 0 can mean "none written": a field of 1 is
  // mode 0, trans, and an empty field gives mode 5.
  int32_t mode = modeBits ? static_cast<int32_t>(modeBits) - 1 : 5;
  MirValue alpha = EmitConst(l, -1, kMirI32), blender = EmitConst(l, 0, kMirPtr), param = NullImmediate();
  // What slot 3 means depends on the mode: for mode 8 it is a pointer to the blender, for the
  // others an integer alpha. Mode 6 with a value becomes mode 9, which selects another handler and
  // is also the mode number passed on.
  if (s.Written(3)) {
    if (mode == 8) {
      blender = s.Pointer(3);
    } else {
      alpha = s.Int(3, -1);
      if (mode == 6) mode = 9;
    }
    if (!s.ok) return false;
  }
  if (s.Written(4)) {
    param = s.Pointer(4);
    if (!s.ok) return false;
  }
  std::vector<MirValue> rect;
  // Slot 5 decides for the whole source rectangle: when it is missing, all four values are the
  // filler. -65536 and 0xFFFF0000 are the same 32 bits, so a single missing value looks the same
  // to the runtime.
  for (int32_t i = 5; i <= 8; ++i) rect.push_back(s.Written(5) ? s.Int(i, -65536) : Word(l, 0xFFFF0000u));
  if (!s.ok) return false;
  // `mode` indexes kPutHandlers next, which has ten entries, so the range has to be tested first.
  if (mode < 0 || mode > 9) return false;
  MirValue handler = EmitRtlProcAddress(l, kPutHandlers[mode]);
  if (handler.kind == kMirValNone) return false;
  return Emit(l, kRtlPut,
              {target, x, y, source, rect[0], rect[1], rect[2], rect[3],
               Word(l, static_cast<uint32_t>(TwoPointWord(d.declFlags))), Word(l, static_cast<uint32_t>(mode)),
               handler, alpha, blender, param});
}

bool LowerDraw(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  MirValue target = TargetArg(l, d.a, s.ok);
  if (!s.ok || !s.Written(0)) return false;
  MirValue text;
  // The string expression is lowered after the target, and its failure comes back as the result,
  // not through s.ok.
  if (!LowerStringValue(l, s.Node(0), text)) return false;
  return Emit(l, kRtlDraw, {target, text});
}

bool LowerDrawString(Lowerer& l, const DeclRecord& d) {
  Slots s = SlotsOf(l, d);
  MirValue target = TargetArg(l, d.a, s.ok);
  MirValue x = s.Coord(0), y = s.Coord(1);
  if (!s.ok || !s.Written(2)) return false;
  MirValue text;
  if (!LowerStringValue(l, s.Node(2), text)) return false;
  bool given = false;
  MirValue colour = s.Int(3, 0, &given);
  if (!s.ok) return false;
  MirValue font;
  const bool hasFont = s.Written(4);
  if (hasFont) {
    font = s.Pointer(4);
    if (!s.ok) return false;
  }
  const uint32_t modeBits = FieldOf(d.declFlags, kGfxDrawMode);
  // Coded as in PUT, the mode plus one, but with no mode written the text is drawn with mode 0 and
  // not 5.
  int32_t mode = modeBits ? static_cast<int32_t>(modeBits) - 1 : 0;
  MirValue blender = NullImmediate(), param = NullImmediate();
  // Slots 5 and 6 are read by mode. Mode 8 takes them as blender and its parameter, modes 6 and 7
  // take slot 5 as a value, and in the other modes a written slot 5 or 6 refuses the statement.
  if (mode == 8) {
    if (s.Written(5)) blender = s.Pointer(5);
    if (s.Written(6)) param = s.Pointer(6);
    if (!s.ok) return false;
  } else {
    if (s.Written(6)) return false;
    if (mode == 6 || mode == 7) {
      if (s.Written(5)) {
        // The value in slot 5 takes the place of the colour read from slot 3. With it, mode 6
        // turns into 9 as in PUT; mode 7 without it uses 255.
        colour = s.Int(5, 0);
        if (!s.ok) return false;
        if (mode == 6) mode = 9;
      } else if (mode == 7) {
        colour = EmitConst(l, 255, kMirI32);
      }
    } else if (s.Written(5)) {
      return false;
    }
  }
  const uint32_t word = static_cast<uint32_t>(OnePointWord(d.declFlags)) | (given ? 0 : kNoColour);
  // A blit handler goes along only with a font image. Without one, font and handler are both null.
  MirValue handler = hasFont ? EmitRtlProcAddress(l, kPutHandlers[mode]) : NullImmediate();
  return Emit(l, kRtlDrawString,
              {target, x, y, Word(l, word), text, colour, hasFont ? font : NullImmediate(),
               Word(l, static_cast<uint32_t>(mode)), handler, blender, param});
}

}  // namespace

bool IsGraphicsStatement(uint16_t keyword, uint32_t flags) {
  switch (keyword) {
    // These three keywords also have forms that are not graphics, so the keyword alone does not
    // settle it: the graphics flag must be set and the file flag clear.
    case KW_LINE: case KW_GET: case KW_PUT: return (flags & kStmtGraphicsForm) != 0 && (flags & kStmtFileForm) == 0;
    case KW_CIRCLE: case KW_DRAW: case KW_PAINT: case KW_PALETTE: case KW_PRESET: case KW_PSET:
    case KW_SCREEN: case KW_VIEW: case KW_WINDOW:
      return true;
    default:
      return false;
  }
}

bool LowerGraphicsStatement(Lowerer& l, int32_t stmt) {
  // The record's `op` is the keyword, and its flag word carries the options. DRAW has to look at a
  // flag here, because DRAW and DRAW STRING lay out their slots differently.
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  switch (d.op) {
    case KW_CIRCLE: return LowerCircle(l, d);
    case KW_DRAW: return (d.declFlags & kGfxDrawString) ? LowerDrawString(l, d) : LowerDraw(l, d);
    case KW_GET: return LowerGfxGet(l, d);
    case KW_LINE: return LowerLine(l, d);
    case KW_PAINT: return LowerPaint(l, d);
    case KW_PALETTE: return LowerPalette(l, d);
    case KW_PRESET: return LowerPset(l, d, true);
    case KW_PSET: return LowerPset(l, d, false);
    case KW_PUT: return LowerGfxPut(l, d);
    case KW_SCREEN: return LowerScreen(l, d);
    case KW_VIEW: return LowerView(l, d);
    case KW_WINDOW: return LowerWindow(l, d);
    default: return false;
  }
}

// The name is compared exactly, so it has to arrive in lower case. False is also the result when a
// matching call has an argument that cannot be lowered.
bool TryLowerGraphicsFunction(Lowerer& l, int32_t call, const std::string& name, MirValue& out) {
  if (KindOf(l, call) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, call);
  Slots s{l};
  s.start = h.start;
  s.count = h.count;
  if (name == "imagecreate" && h.count >= 2 && h.count <= 4) {
    bool given = false;
    std::vector<MirValue> values;
    values.push_back(s.Int(0, 0));
    if (!s.ok) return false;
    values.push_back(s.Int(1, 0));
    if (!s.ok) return false;
    values.push_back(s.Int(2, 0, &given));
    if (!s.ok) return false;
    values.push_back(s.Int(3, 0));
    if (!s.ok) return false;
    // There are no coordinates here, so the word is either 0 or the colour bit alone.
    values.push_back(Word(l, given ? 0 : kNoColour));
    out = Call(l, kRtlImageCreate, values);
    return out.kind != kMirValNone;
  }
  if (name == "point" && h.count >= 1 && h.count <= 3) {
    MirValue buffer = EmitConst(l, 0, kMirPtr);
    // With three arguments the image is lowered first, before the coordinates, although it is
    // written last.
    if (h.count == 3) {
      // An object image reads through its cast to a pointer.
      if (!ImageViaCast(l, s.Node(2), buffer)) buffer = s.Pointer(2);
      if (!s.ok) return false;
    }
    MirValue x = s.Coord(0);
    if (!s.ok) return false;
    // With one argument there is no y to read, so a fixed value is passed in its place and the
    // same procedure serves both forms.
    MirValue y = h.count == 1 ? EmitFloatConst(l, -8388607.0, kMirF32) : s.Coord(1);
    if (!s.ok) return false;
    out = Call(l, kRtlPoint, {buffer, x, y});
    return out.kind != kMirValNone;
  }
  return false;
}

}  // namespace vexa
