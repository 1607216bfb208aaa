// Bit fields of records. A bit field is never addressed itself: a read
// loads its whole storage unit, shifts and masks; a write is a
// read-modify-write of the unit. All arithmetic on the unit is in i64.
#include <cstdint>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerinit.h"
#include "src/parse/ast.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// A width of 64 or more gets its own case because shifting a 64-bit value by 64 is undefined in
// C++. A width of 3 gives 8 - 1 = 7, the low three bits set.
uint64_t Mask(int32_t width) { return width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1; }

MirValue Const64(Lowerer& l, uint64_t v) { return EmitConst(l, static_cast<int64_t>(v), kMirI64); }

bool IsBitFieldSymbol(const Symbol* s) { return s && s->kind == kDeclField && (s->flags & kSymBitField); }

// Whether a node may name a bit field: the tests BitFieldAddress starts
// with, which nearly every name read or assigned fails, asked inline
// before anything else.
inline bool MayNameBitField(const Lowerer& l, int32_t node) {
  // Only this function's copy of the node is unaliased, so BitFieldAddress has to unalias it again
  // before it reads the symbol.
  node = UnaliasNode(l, node);
  if (!l.udtLayouts) return false;
  const uint16_t kind = KindOf(l, node);
  if (kind != N_IDENT && kind != N_MEMBER) return false;
  const Symbol* field = SymbolOf(l, NodeSymbol(*l.info, node));
  // A member access may carry no symbol on its own node; the symbol is then taken from the name on
  // its right. BitFieldAddress falls back in the same way, and the two must agree or a field that
  // passes here is lost there.
  if (kind == N_MEMBER && !field) field = SymbolOf(l, NodeSymbol(*l.info, BinaryOfNode(*l.tree, node).right));
  return IsBitFieldSymbol(field);
}

// The unit address and access of a member expression that names a bit
// field, or of a bit field named bare inside a method; false for anything
// else.
bool BitFieldAddress(Lowerer& l, int32_t node, MirValue& address, BitFieldAccess& access, int32_t& fieldType) {
  if (!MayNameBitField(l, node)) return false;
  node = UnaliasNode(l, node);
  if (!l.udtLayouts) return false;
  const Symbol* field = SymbolOf(l, NodeSymbol(*l.info, node));
  int32_t baseType = 0;
  MirValue base;
  if (KindOf(l, node) == N_IDENT) {
    // Nearly every name is no bit field: that is told before `this` is looked for.
    if (!IsBitFieldSymbol(field)) return false;
    const Symbol* self = SymbolOf(l, CurrentThisSymbol(l));
    if (!self) return false;
    baseType = TypeUnqualified(*l.types, StripByref(l, self->type));
    // The record type is needed for the layout lookup below, so a `this` typed as a pointer is
    // followed to what it points at.
    if (TypeKindOf(*l.types, baseType) == kTkPointer) baseType = TypeUnqualified(*l.types, TypeBaseOf(*l.types, baseType));
    base = LoadThis(l);
  } else {
    if (KindOf(l, node) != N_MEMBER) return false;
    const BinaryRecord b = BinaryOfNode(*l.tree, node);
    if (!field) field = SymbolOf(l, NodeSymbol(*l.info, b.right));
    if (!IsBitFieldSymbol(field)) return false;
    base = MemberObjectAddress(l, node, baseType);
  }
  if (base.kind == kMirValNone) return false;
  const int32_t layout = UdtLayoutIndex(*l.udtLayouts, baseType);
  // The field is found by name within the layout of baseType, so baseType must be the record that
  // `base` addresses. The index leads to the offset and width, which the symbol is not asked for.
  const int32_t index = FieldIndexByName(*l.udtLayouts, layout, field->name);
  if (layout < 0 || index < 0) return false;
  fieldType = TypeUnqualified(*l.types, field->type);
  if (!BitFieldStorageInfo(l, index, fieldType, access)) return false;
  MirInst i;
  i.op = kMirOpFieldAddr;
  i.type = kMirPtr;
  i.a = base;
  i.imm = access.unitOffset;
  // A unit at the very start of the record shares the record's address, so no address instruction
  // is emitted for it.
  address = access.unitOffset == 0 ? base : EmitInst(l, i);
  return address.kind != kMirValNone;
}

// Widens the unit to i64 by the signedness of the field's type. The copies of the sign bit this
// may put above the unit do no harm: the readers mask or shift them out, and StoreBitField narrows
// back to the unit's type.
MirValue LoadUnit(Lowerer& l, MirValue address, const BitFieldAccess& a) {
  MirValue v = EmitLoad(l, address, a.unitType, 0);
  return ConvertValue(l, v, kMirI64, a.isUnsigned, false);
}

// The field's bits as i64: sign-extended for `integer`, else non-negative;
// a set boolean bit reads as -1.
MirValue LoadBitField(Lowerer& l, int32_t nodeType, int32_t fieldType, MirValue address, const BitFieldAccess& a) {
  MirValue v = LoadUnit(l, address, a);
  if (v.kind == kMirValNone) return v;
  if (BuiltinOf(l, nodeType) == kTyInteger) {
    // The left shift brings the field's top bit to bit 63, and the arithmetic right shift then
    // copies it downwards. With bitOffset 3 and width 5 the shifts are 56 and 59, so field bits
    // 11111 read as -1. A field that ends at bit 63 needs no left shift, and one 64 bits wide
    // needs neither.
    const int32_t left = 64 - a.bitOffset - a.width;
    if (left > 0) v = EmitBinary(l, kMirOpShl, kMirI64, v, Const64(l, static_cast<uint64_t>(left)));
    if (a.width < 64) v = EmitBinary(l, kMirOpAShr, kMirI64, v, Const64(l, static_cast<uint64_t>(64 - a.width)));
    return v;
  }
  if (a.bitOffset > 0) v = EmitBinary(l, kMirOpAShr, kMirI64, v, Const64(l, static_cast<uint64_t>(a.bitOffset)));
  // The mask must follow the shift, since the arithmetic shift can bring sign bits in from above.
  // A signed byte unit 10101000 with offset 3 and width 5 shifts to ...110101, and masking with 31
  // leaves 21.
  v = EmitBinary(l, kMirOpAnd, kMirI64, v, Const64(l, Mask(a.width)));
  if (BuiltinOf(l, fieldType) == kTyBoolean) v = EmitUnary(l, kMirOpNeg, kMirI64, v);
  return v;
}

// Brings the i64 working value to the type the expression has. A node type with no scalar form
// falls back to the type of the storage unit.
MirValue ToNodeType(Lowerer& l, MirValue v, int32_t nodeType, const BitFieldAccess& a) {
  MirType t = LowerMirType(l, StripByref(l, nodeType));
  if (t == kMirVoid || t == kMirAgg) t = a.unitType;
  return ConvertValue(l, v, t, false, IsUnsignedType(l, nodeType));
}

MirValue ValueAsI64(Lowerer& l, int32_t node) {
  return ConvertValueForTypes(l, LowerExpr(l, node), kMirI64, TypeOfNode(l, node), 0);
}

}  // namespace

// Turns a field's layout record into the unit to load and the bit position inside it. `out` is
// written only on success, and a field without a positive bit width is refused.
bool BitFieldStorageInfo(Lowerer& l, int32_t fieldIndex, int32_t fieldType, BitFieldAccess& out) {
  if (!l.udtLayouts || fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= l.udtLayouts->fields.size()) return false;
  const UdtField& f = l.udtLayouts->fields[static_cast<size_t>(fieldIndex)];
  if (f.bitWidth <= 0) return false;
  MirType unit = LowerMirType(l, fieldType);
  if (unit == kMirVoid || unit == kMirAgg) return false;
  int64_t byte = f.offset;
  int32_t bit = f.bitOffset;
  switch (f.unitSize) {
    case 1: case 2: case 4: case 8:
      // The bit position is rebased from the field's byte to the unit's start, and must be
      // computed before `byte` is overwritten. A field at byte 6, bit 2, in a 4-byte unit at byte
      // 4 becomes bit 2 + 2 * 8 = 18 of an i32 at byte 4.
      bit += static_cast<int32_t>((byte - f.unitOffset) * 8);
      byte = f.unitOffset;
      unit = f.unitSize == 1 ? kMirI8 : f.unitSize == 2 ? kMirI16 : f.unitSize == 4 ? kMirI32 : kMirI64;
      break;
    default: {
      // With no usable unit size recorded, the unit is one value of the field's own type, at the
      // byte offset rounded down to a multiple of that type's size. For size 4, byte 6 and bit 2
      // become byte 4 and bit 18.
      const int32_t z = TypeSizeOf(*l.types, fieldType);
      if (z > 0) {
        bit += static_cast<int32_t>((byte % z) * 8);
        byte -= byte % z;
      }
    }
  }
  out.unitOffset = static_cast<int32_t>(byte);
  out.bitOffset = bit;
  out.width = f.bitWidth;
  out.unitType = unit;
  out.isUnsigned = IsUnsignedType(l, fieldType);
  return true;
}

// Expects `value` as i64 and loads the unit afresh, so neighbouring fields keep whatever they hold
// at the time of the store, not at the time the address was taken.
bool StoreBitField(Lowerer& l, MirValue unitAddress, const BitFieldAccess& a, MirValue value) {
  MirValue c = LoadUnit(l, unitAddress, a);
  if (c.kind == kMirValNone || value.kind == kMirValNone) return false;
  // Ones everywhere except over the field. Width 3 at offset 2 clears bits 2 to 4, which is ~0x1C.
  const uint64_t keep = ~(Mask(a.width) << (a.bitOffset % 64));
  MirValue k = EmitBinary(l, kMirOpAnd, kMirI64, c, Const64(l, keep));
  // Masking comes before the shift so that excess high bits cannot spill into the next field.
  // Storing 13 in three bits keeps 13 & 7 = 5, and a boolean's -1 becomes a single 1 bit.
  MirValue m = EmitBinary(l, kMirOpAnd, kMirI64, value, Const64(l, Mask(a.width)));
  if (a.bitOffset > 0) m = EmitBinary(l, kMirOpShl, kMirI64, m, Const64(l, static_cast<uint64_t>(a.bitOffset)));
  MirValue r = EmitBinary(l, kMirOpOr, kMirI64, k, m);
  if (r.kind == kMirValNone) return false;
  EmitStore(l, unitAddress, ConvertValue(l, r, a.unitType, false, false));
  return true;
}

// Takes the address of the whole record, not of the unit, and finds the field's type in the
// layout, so a caller needs only the field's index.
bool StoreBitFieldAt(Lowerer& l, MirValue object, int32_t fieldIndex, MirValue value) {
  if (!l.udtLayouts || fieldIndex < 0 || static_cast<size_t>(fieldIndex) >= l.udtLayouts->fields.size()) return false;
  BitFieldAccess a;
  const int32_t type = TypeUnqualified(*l.types, l.udtLayouts->fields[static_cast<size_t>(fieldIndex)].type);
  if (!BitFieldStorageInfo(l, fieldIndex, type, a)) return false;
  MirValue at = object;
  if (a.unitOffset != 0) {
    MirInst i;
    i.op = kMirOpFieldAddr;
    i.type = kMirPtr;
    i.a = object;
    i.imm = a.unitOffset;
    at = EmitInst(l, i);
  }
  return StoreBitField(l, at, a, value);
}

// `out` holds a usable value only when this returns true. False means either that the node is no
// bit field or that its read could not be lowered.
bool LowerBitFieldRead(Lowerer& l, int32_t node, MirValue& out) {
  if (!MayNameBitField(l, node)) return false;
  MirValue address;
  BitFieldAccess a;
  int32_t fieldType = 0;
  if (!BitFieldAddress(l, node, address, a, fieldType)) return false;
  const int32_t nodeType = TypeOfNode(l, node);
  MirValue v = LoadBitField(l, nodeType, fieldType, address, a);
  if (v.kind == kMirValNone) return false;
  out = ToNodeType(l, v, nodeType, a);
  return out.kind != kMirValNone;
}

bool LowerBitFieldAssign(Lowerer& l, int32_t target, int32_t value) {
  if (!MayNameBitField(l, target)) return false;
  MirValue address;
  BitFieldAccess a;
  int32_t fieldType = 0;
  if (!BitFieldAddress(l, target, address, a, fieldType)) return false;
  // The value is lowered before StoreBitField loads the unit, so a call in it that changes another
  // field of the same unit is not undone by the write.
  return StoreBitField(l, address, a, ValueAsI64(l, value));
}

// For a value that is already lowered; `isUnsigned` describes that value, not the field, and
// decides how it is widened. A missing value is refused before any address code is emitted.
bool StoreBitFieldValue(Lowerer& l, int32_t target, MirValue value, bool isUnsigned) {
  MirValue address;
  BitFieldAccess a;
  int32_t fieldType = 0;
  if (value.kind == kMirValNone || !BitFieldAddress(l, target, address, a, fieldType)) return false;
  return StoreBitField(l, address, a, ConvertValue(l, value, kMirI64, isUnsigned, false));
}

namespace {

MirValue ValueAsF64(Lowerer& l, int32_t node) {
  return ConvertValueForTypes(l, LowerExpr(l, node), kMirF64, TypeOfNode(l, node), 0);
}

// ANDALSO= and ORELSE= on a bit field: the value runs only when the field
// does not decide, and the field gets -1 or 0 on both paths. Temporaries
// the value makes end on its own path.
bool ShortCircuitBitField(Lowerer& l, MirValue unit, const BitFieldAccess& a, MirValue current, int32_t value,
                          bool isAndAlso) {
  const int32_t rhs = NewBlock(l, "sc.rhs");
  const int32_t shortPath = NewBlock(l, "sc.short");
  const int32_t join = NewBlock(l, "sc.join");
  // ANDALSO runs the value when the field is true, ORELSE when it is false; the other outcome goes
  // to the short path, where the result is already known.
  SetTerminator(l, kMirTermCondBr, isAndAlso ? rhs : shortPath, isAndAlso ? shortPath : rhs, ToBool(l, current));
  l.block = rhs;
  // These counts mark which temporaries existed before the value. Those added after them are
  // released before the branch to the join, because on the short path they were never made.
  const int32_t strings = static_cast<int32_t>(l.tempStrings.size());
  const int32_t objects = static_cast<int32_t>(l.tempObjects.size());
  const MirValue v = LowerExpr(l, value);
  const bool lowered = v.kind != kMirValNone && v.type != kMirAgg;
  if (lowered) {
    // The truth value is widened as unsigned so that true arrives as 1 and the negation makes it
    // -1. StoreBitField then cuts that to the field's width, all ones.
    const MirValue set = ConvertValue(l, ToBool(l, v), kMirI64, true, false);
    StoreBitField(l, unit, a, EmitUnary(l, kMirOpNeg, kMirI64, set));
  }
  ReleaseTempObjects(l, objects);
  ReleaseTempStrings(l, strings);
  // The branch is emitted even if the value could not be lowered, so the block is still ended; the
  // failure is reported through the return value.
  EmitBranch(l, join);
  l.block = shortPath;
  StoreBitField(l, unit, a, Const64(l, isAndAlso ? 0 : ~uint64_t{0}));
  EmitBranch(l, join);
  l.block = join;
  return lowered;
}

}  // namespace

// The unit's address is taken once; the field is read, combined with the
// value and inserted back into the unit.
bool LowerBitFieldCompoundAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op) {
  MirValue address;
  BitFieldAccess a;
  int32_t fieldType = 0;
  if (!BitFieldAddress(l, target, address, a, fieldType)) return false;
  const int32_t nodeType = TypeOfNode(l, target);
  MirValue c = LoadBitField(l, nodeType, fieldType, address, a);
  if (c.kind == kMirValNone) return false;
  const bool u = IsUnsignedType(l, nodeType);
  // This has to come before the value is lowered, since here the value must run only on one of the
  // two paths.
  if (op == KW_ANDALSO || op == KW_ORELSE) return ShortCircuitBitField(l, address, a, c, value, op == KW_ANDALSO);
  if (op == TK_SLASHEQ || op == TK_CARETEQ) {
    // `/` and `^` work in double, the value unrounded; the result is
    // converted back to the field's integer.
    const MirValue x = ConvertValue(l, c, kMirF64, u, false), y = ValueAsF64(l, value);
    if (y.kind == kMirValNone) return false;
    MirValue r;
    if (op == TK_SLASHEQ) {
      r = EmitBinary(l, kMirOpFDiv, kMirF64, x, y);
    } else {
      RtlArgList args;
      PushValueArg(args, x);
      PushValueArg(args, y);
      r = EmitRtlCall(l, kRtlPow, args);
    }
    if (r.kind == kMirValNone) return false;
    return StoreBitField(l, address, a, ConvertValue(l, r, kMirI64, false, false));
  }
  MirValue y = ValueAsI64(l, value);
  if (y.kind == kMirValNone) return false;
  MirValue r;
  uint16_t bop = 0;
  switch (op) {
    case TK_PLUSEQ: bop = TK_PLUS; break;
    case TK_MINUSEQ: bop = TK_MINUS; break;
    case TK_STAREQ: bop = TK_STAR; break;
    case TK_BSLASHEQ: bop = TK_BACKSLASH; break;
    case KW_MOD: case KW_SHL: case KW_SHR: case KW_AND: case KW_OR: case KW_XOR: bop = op; break;
    // EQV and IMP are built from simpler operations: NOT (c XOR y), and (NOT c) OR y. The ones
    // this sets above the field are masked off by the store.
    case KW_EQV: r = EmitUnary(l, kMirOpNot, kMirI64, EmitBinary(l, kMirOpXor, kMirI64, c, y)); break;
    case KW_IMP: r = EmitBinary(l, kMirOpOr, kMirI64, EmitUnary(l, kMirOpNot, kMirI64, c), y); break;
    default: return false;
  }
  if (bop) {
    const MirOpcode opcode = MirBinaryOpcode(bop, kMirI64, u);
    if (opcode == kMirOpNone) return false;
    r = EmitBinary(l, opcode, kMirI64, c, y);
  }
  // The result wraps to the field's width: an unsigned three-bit field holding 7, with += 2, gets
  // 9 & 7 = 1.
  return StoreBitField(l, address, a, r);
}

bool LowerBitFieldStore(Lowerer& l, MirValue object, int32_t type, int32_t fieldSymbol, int32_t init) {
  const Symbol* f = SymbolOf(l, fieldSymbol);
  if (!f || !(f->flags & kSymBitField) || !l.udtLayouts) return false;
  const int32_t layout = UdtLayoutIndex(*l.udtLayouts, TypeUnqualified(*l.types, type));
  const int32_t index = FieldIndexByName(*l.udtLayouts, layout, f->name);
  if (layout < 0 || index < 0) return false;
  // Without an initializer the field is set to zero explicitly; only its own bits of the unit
  // change.
  MirValue x = init ? ValueAsI64(l, init) : EmitConst(l, 0, kMirI64);
  if (x.kind == kMirValNone) return false;
  // A store that cannot be made is noted as a skip site and still returns true, because the field
  // was recognised as a bit field. False is kept for other fields and for an initializer that
  // cannot be lowered.
  if (!StoreBitFieldAt(l, object, index, x)) NoteSkipSite(l, "src/mir/lowerbits", 387);
  return true;
}

bool LowerBitFieldSwap(Lowerer& l, int32_t first, int32_t second) {
  MirValue addressA, addressB;
  BitFieldAccess a, b;
  int32_t typeA = 0, typeB = 0;
  const bool bitsA = BitFieldAddress(l, first, addressA, a, typeA);
  const bool bitsB = BitFieldAddress(l, second, addressB, b, typeB);
  if (!bitsA && !bitsB) return false;
  if (bitsA && bitsB) {
    MirValue va = LoadBitField(l, TypeOfNode(l, first), typeA, addressA, a);
    MirValue vb = LoadBitField(l, TypeOfNode(l, second), typeB, addressB, b);
    // Both values were read above, so the first store cannot spoil the second. Two fields sharing
    // a unit also work, as the second store reloads the unit with the first already in it. Unequal
    // widths cut the value: 21 from a five-bit field becomes 5 in a three-bit one.
    return StoreBitField(l, addressA, a, vb) && StoreBitField(l, addressB, b, va);
  }
  // One bit field and one ordinary place: both values are read first.
  const int32_t bitsNode = bitsA ? first : second, plainNode = bitsA ? second : first;
  const MirValue unit = bitsA ? addressA : addressB;
  const BitFieldAccess& access = bitsA ? a : b;
  // A place without storage (a property) is left to the caller's swap
  // through values.
  MirValue plainAddress = LowerAddress(l, plainNode);
  const int32_t plainType = StripByref(l, TypeOfNode(l, plainNode));
  const MirType pt = LowerMirType(l, plainType);
  // Only an integer place is swapped directly here; for any other type the function returns false
  // before it has stored anything.
  if (plainAddress.kind == kMirValNone || !IsIntMirType(pt)) return false;
  MirValue bits = LoadBitField(l, TypeOfNode(l, bitsNode), bitsA ? typeA : typeB, unit, access);
  if (bits.kind == kMirValNone) return false;
  MirValue plain = EmitLoad(l, plainAddress, pt, 0);
  // The plain value is widened by its own type's signedness and then cut to the field's width. The
  // plain place is written only once this store has succeeded.
  if (!StoreBitField(l, unit, access, ConvertValue(l, plain, kMirI64, IsUnsignedType(l, plainType), false)))
    return false;
  EmitStore(l, plainAddress, ConvertValue(l, bits, pt, false, false));
  return true;
}

}  // namespace vexa
