/*
 * Computes where the fields of record types lie in memory and how large and aligned each record
 * is, then answers lookups against the stored result. LayoutUdts orders the records so that one
 * held by value is laid out before its holder, reads their fields from the symbol table and hands
 * them to LayoutMemberList, which runs either the native or the C rules. Results go to the shared
 * UdtLayoutTable: layouts, one flat array of fields, and a map from type to layout. Lookups by
 * field name build an index on first use and follow the chain of base fields. CheckUdtSizes relies
 * on the finished table, because it takes a record without a layout as a candidate for a cycle.
 */
#include "symbols/tables/udt_layout.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Bounds the walk from an array type to its element type, so a chain of types that leads back to
// itself still ends.
constexpr int32_t kArrayLevels = 64;
// Bounds the walk from a record to its base, for the same reason: bases that form a loop stop
// after 32 steps.
constexpr int32_t kBaseSteps = 32;
// Up to this many fields a name is searched for by scanning; above it the hashed name index is
// built.
constexpr int32_t kLinearFields = 8;

// Clamps a wide intermediate result to 0..kUdtSizeCap. The helpers below compute in 128 bits
// first, so a product of two 64-bit values cannot wrap before it is clamped, and a huge record
// keeps a huge size instead of turning small or negative.
int64_t Cap(__int128 v) {
  if (v > kUdtSizeCap) return kUdtSizeCap;
  if (v < 0) return 0;
  return static_cast<int64_t>(v);
}
int64_t SatMul(int64_t a, int64_t b) { return Cap(static_cast<__int128>(a) * b); }
int64_t SatAdd(int64_t a, int64_t b) { return Cap(static_cast<__int128>(a) + b); }
// Works by division, so the alignment need not be a power of two: RoundUp(5, 4) is (5 + 3) / 4 * 4
// = 8. An alignment of 0 or 1 leaves the value alone, which also avoids dividing by zero.
int64_t RoundUp(int64_t x, int64_t a) {
  if (a <= 1) return x;
  return Cap((static_cast<__int128>(x) + a - 1) / a * a);
}
int64_t RoundDown(int64_t x, int64_t a) { return a <= 1 ? x : x / a * a; }
int64_t CeilDiv8(int64_t bits) { return (bits + 7) / 8; }

bool IsFixedArray(TypeTable& types, int32_t u) {
  return TypeKindOf(types, u) == kTkArray && !TypeIsDynArray(types, u);
}

// The layout functions run both to measure and to record. In a measuring run this does nothing, so
// a field enters the table once although its block is walked more than once.
void Record(UdtLayoutTable& table, bool record, const LayoutMember& m, int64_t offset, int32_t bit, int64_t unitOffset,
            int32_t unitSize) {
  if (!record) return;
  UdtField f;
  f.name = m.name;
  f.type = m.type;
  f.offset = offset;
  f.bitOffset = bit;
  f.bitWidth = m.bitWidth;
  // The unit is the span of bytes a bit-field belongs to; a plain field stores 0 for both its
  // offset and its size.
  f.unitOffset = m.bitWidth > 0 ? unitOffset : 0;
  f.unitSize = m.bitWidth > 0 ? unitSize : 0;
  table.fields.push_back(f);
}

// Where the group ends, and whether the member opens a nested block.
enum class Step { End, Nested, Direct };
Step Classify(const LayoutMember& m, bool first, int32_t level) {
  // The member lies outside this block. The position is not advanced, so the enclosing group picks
  // the same member up.
  if (m.depth < level) return Step::End;
  // A member that opens a block from below this level starts a sibling, not a continuation. At
  // level 1, a member with depth 1 and opens 1 gives 1 - 1 = 0 < 1 and ends the group; without
  // this, two adjacent anonymous blocks would merge. The first member is exempt because it is the
  // one that opened this block.
  if (!first && level >= 1 && m.opens > 0 && m.depth - m.opens < level) return Step::End;
  return m.depth > level ? Step::Nested : Step::Direct;
}

struct NestedBlock {
  int32_t level;
  bool isUnion;
  int32_t packing;
};
// Derives the rules for the block one level down from its first member. Bit `level` of the mask
// tells whether that block is a union, so a block entered from level 0 is described by bit 0; past
// bit 15 it counts as a plain struct. The member's packing applies only if it was set at exactly
// that depth, otherwise the enclosing packing is inherited.
NestedBlock NestedOf(const LayoutMember& m, int32_t level, int32_t packing) {
  NestedBlock b;
  b.level = level + 1;
  b.isUnion = level <= 15 && ((m.unionMask >> level) & 1) != 0;
  b.packing = m.packing != 0 && m.packingDepth == level + 1 ? m.packing : packing;
  return b;
}

using GroupFn = GroupSize (*)(UdtLayoutTable&, TypeTable&, const std::vector<LayoutMember>&, size_t&, int32_t, bool,
                              int32_t, int64_t, bool);

// Measures a nested block; when recording, the position is left for the recording run.
GroupSize MeasureNested(GroupFn fn, UdtLayoutTable& table, TypeTable& types, const std::vector<LayoutMember>& members,
                        size_t& pos, const NestedBlock& b, bool record) {
  if (!record) return fn(table, types, members, pos, b.level, b.isUnion, b.packing, 0, false);
  // The block's base offset depends on the alignment found here, so the fields can be recorded
  // only in a second run, which has to start at the same member.
  size_t probe = pos;
  return fn(table, types, members, probe, b.level, b.isUnion, b.packing, 0, false);
}

}  // namespace

// Multiplies the extents of all dimensions: bounds 0 to 3 and 1 to 5 give 4 * 5 = 20. If a bound
// is unknown or an extent is negative, the element count stored in the type is used instead, and 0
// is returned when that is not positive or the type is no array.
int64_t FixedArrayCount(TypeTable& types, int32_t type) {
  const TypeEntry& e = TypeEntryAt(types, type);
  if (e.kind != kTkArray) return 0;
  // Each dimension needs a lower and an upper bound, hence two stored values per dimension.
  if (e.extra > 0 && e.count >= 2 * e.extra) {
    __int128 product = 1;
    bool ok = true;
    for (int32_t d = 0; d < e.extra && ok; ++d) {
      bool okLo = false, okHi = false;
      int64_t lo = ArrayDimBound(types, type, d, false, okLo);
      int64_t hi = ArrayDimBound(types, type, d, true, okHi);
      __int128 extent = static_cast<__int128>(hi) - lo + 1;
      if (!okLo || !okHi || extent < 0) {
        ok = false;
        break;
      }
      product *= extent;
      // Clamping after every factor keeps the next multiplication within 128 bits, however many
      // dimensions there are.
      if (product > kUdtSizeCap) product = kUdtSizeCap;
    }
    if (ok) return static_cast<int64_t>(product);
  }
  return e.elementCount > 0 ? e.elementCount : 0;
}

// Walks inward through array types, multiplying the counts, until it meets a record with a layout,
// a dynamic array or another type. An array of 10 records of 12 bytes gives 120. The result
// saturates at kUdtSizeCap.
int64_t UdtSizeOf(const UdtLayoutTable& table, TypeTable& types, int32_t type) {
  int64_t product = 1;
  int32_t ty = type;
  for (int32_t level = 0; level < kArrayLevels; ++level) {
    int32_t u = TypeUnqualified(types, ty);
    int32_t li = UdtLayoutIndex(table, u);
    if (li >= 0) return SatMul(table.layouts[static_cast<size_t>(li)].size, product);
    if (TypeKindOf(types, u) != kTkArray) break;
    if (TypeIsDynArray(types, u)) {
      int32_t d = DynArrayDims(types, u);
      // A dynamic array is sized in pointer-sized words, whatever its elements are. Two dimensions
      // take 3 * 2 + 6 = 12 words, or 96 bytes with 64-bit pointers; with no known dimension count
      // it takes 30 words, as many as for 8 dimensions.
      int64_t words = d > 0 ? 3 * static_cast<int64_t>(d) + 6 : 30;
      return SatMul(SatMul(product, types.layout.pointerBits / 8), words);
    }
    int64_t n = FixedArrayCount(types, u);
    // A count of 0 or 1 multiplies by 1, so an array whose count is not known still takes the room
    // of one element.
    product = SatMul(product, n < 2 ? 1 : n);
    ty = TypeBaseOf(types, u);
  }
  int64_t s = TypeSizeOf(types, ty);
  return SatMul(s < 0 ? 0 : s, product);
}

// An array is aligned as its innermost element, so counts play no part here. The type table's
// answer is raised to at least 1, because LayoutCGroup divides by a multiple of the alignment.
int32_t UdtAlignOf(const UdtLayoutTable& table, TypeTable& types, int32_t type) {
  int32_t ty = type;
  for (int32_t level = 0; level < kArrayLevels; ++level) {
    int32_t u = TypeUnqualified(types, ty);
    int32_t li = UdtLayoutIndex(table, u);
    if (li >= 0) return table.layouts[static_cast<size_t>(li)].align;
    if (TypeKindOf(types, u) != kTkArray) break;
    if (TypeIsDynArray(types, u)) return std::max(1, types.layout.pointerBits / 8);
    ty = TypeBaseOf(types, u);
  }
  return std::max(1, TypeAlignOf(types, ty));
}

// The native layout of one group of members (the whole type, or a nested
// anonymous block at `level`). `size` is the group's size in bytes so far,
// `byteEnd` the byte where the next plain field may start and `align` the
// group's alignment; a run of bit-fields fills a unit of `unitBytes` bytes
// (0: none open) starting at bit `unitBit`, and `bitCursor` is the next free
// bit. Offsets are recorded relative to `base`.
GroupSize LayoutNativeGroup(UdtLayoutTable& table, TypeTable& types, const std::vector<LayoutMember>& members,
                            size_t& pos, int32_t level, bool isUnion, int32_t packing, int64_t base, bool record) {
  int64_t size = 0, bitCursor = 0, byteEnd = 0, unitBit = 0, unitBytes = 0;
  int32_t align = 1;
  bool first = true;
  while (pos < members.size()) {
    const LayoutMember& m = members[pos];
    Step step = Classify(m, first, level);
    if (step == Step::End) break;
    first = false;
    if (step == Step::Nested) {
      NestedBlock b = NestedOf(m, level, packing);
      GroupSize g = MeasureNested(LayoutNativeGroup, table, types, members, pos, b, record);
      // Packing can lower the alignment used to place the block, but never raises it.
      int64_t packedAlign = packing == 0 ? g.align : std::min<int64_t>(g.align, packing);
      int64_t offset = 0;
      if (isUnion) {
        size = std::max(size, g.size);
      } else {
        int64_t start = byteEnd;
        // A block cannot start inside an open bit-field unit. With 5 bits used in a 4-byte unit at
        // bit 0, it starts at byte 4 at the earliest, not at byte 1.
        if (unitBytes > 0) {
          start = (unitBit + 8 * unitBytes) / 8;
          unitBytes = 0;
        }
        offset = RoundUp(start, packedAlign);
        size = SatAdd(offset, g.size);
        // The bit cursor follows the byte position, so that a bit-field after the block starts
        // where the block ends.
        bitCursor = 8 * size;
        byteEnd = size;
      }
      // The unpacked alignment is what the group passes on. Packing is applied when a field is
      // placed and when the size is rounded, here for blocks and in LayoutMemberList for the whole
      // record.
      align = std::max(align, g.align);
      // This run moves `pos` past the block. In a measuring run MeasureNested has already done so,
      // which is why both paths continue without stepping to the next member.
      if (record) LayoutNativeGroup(table, types, members, pos, b.level, b.isUnion, b.packing, base + offset, true);
      continue;
    }
    int64_t fieldAlign = UdtAlignOf(table, types, m.type);
    int64_t packedAlign = packing == 0 ? fieldAlign : std::min<int64_t>(fieldAlign, packing);
    int64_t fieldSize = UdtSizeOf(table, types, m.type);
    if (m.name != 0 && m.name == table.baseName) {
      int b = TypeBuiltinOf(types, TypeUnqualified(types, m.type));
      // A base field of one of these string types takes no room: with size 0 and alignment 1 it
      // leaves the next field where it would be without it.
      if (b == kTyZstring || b == kTyWstring) {
        fieldSize = 0;
        fieldAlign = packedAlign = 1;
      }
    }
    if (m.bitWidth > 0) {
      int64_t width = m.bitWidth;
      int64_t unitAlignBits = std::max<int64_t>(8, 8 * packedAlign);
      if (unitBytes == 0) {
        align = std::max<int32_t>(align, static_cast<int32_t>(fieldAlign));
        // The unit start is rounded down, so a bit-field can share bytes with the plain field
        // before it. After a 1-byte field, 3 bits of a 4-byte type open a unit at bit 0 and land
        // at byte 1, bit 0, because 3 + 8 - 0 = 11 bits fit into 32.
        unitBit = RoundDown(bitCursor, unitAlignBits);
        unitBytes = fieldSize;
      }
      // The open unit keeps the size of the type that opened it, even if later bit-fields have
      // another type. When the width no longer fits, the field moves to a new unit: with 30 of 32
      // bits used, 5 more make 35, so the field goes to bit 32, which is byte 4.
      if (width + bitCursor - unitBit > 8 * unitBytes) {
        int64_t next = RoundUp(unitBit + 8 * unitBytes, unitAlignBits);
        bitCursor = unitBit = next;
        unitBytes = fieldSize;
        align = std::max<int32_t>(align, static_cast<int32_t>(fieldAlign));
      }
      if (isUnion) {
        size = std::max(size, fieldSize);
        Record(table, record, m, base, 0, base, static_cast<int32_t>(fieldSize));
        // Union members all start at bit 0, so the unit is closed again and the next bit-field
        // opens its own.
        bitCursor = 0;
        unitBytes = 0;
      } else {
        Record(table, record, m, base + bitCursor / 8, static_cast<int32_t>(bitCursor % 8), base + unitBit / 8, static_cast<int32_t>(unitBytes));
        bitCursor += width;
        // The size so far covers only the bytes in use; the rest of the unit is added when a plain
        // field, a nested block or the end of the group closes it.
        byteEnd = CeilDiv8(bitCursor);
        size = std::max(size, byteEnd);
      }
    } else {
      align = std::max<int32_t>(align, static_cast<int32_t>(fieldAlign));
      if (unitBytes > 0) {
        // A plain field goes after the whole unit, not after the last used bit: following 3 bits
        // of a 4-byte type, a 1-byte field lands at byte 4.
        byteEnd = (unitBit + 8 * unitBytes) / 8;
        size = std::max(size, byteEnd);
        bitCursor = 0;
        unitBytes = 0;
      }
      if (isUnion) {
        size = std::max(size, fieldSize);
        Record(table, record, m, base, 0, 0, 0);
      } else {
        int64_t fieldOffset = RoundUp(byteEnd, packedAlign);
        Record(table, record, m, base + fieldOffset, 0, 0, 0);
        size = SatAdd(fieldOffset, fieldSize);
        bitCursor = 8 * size;
        byteEnd = size;
      }
    }
    ++pos;
  }
  // A unit still open at the end counts in full, so a group holding just 3 bits of a 4-byte type
  // is 4 bytes long.
  if (!isUnion && unitBytes > 0) size = std::max(size, (unitBit + 8 * unitBytes) / 8);
  // Only nested blocks are rounded here. At level 0 the size is returned as it is, and
  // LayoutMemberList rounds it.
  if (level >= 1) size = RoundUp(size, packing == 0 ? align : std::min(align, packing));
  return GroupSize{size, align};
}

// The C layout of one group of members, as the target's C compiler lays it
// out. `size` is the group's size in bytes so far and `align` its alignment.
// Microsoft bit-fields share a unit of `unitBytes` bytes (0: none open)
// starting at byte `unitStart`, with `bitsLeft` bits still free in it; the
// other ABIs pack bit-fields bit by bit, `tailBits` being the bits left
// unused in the last byte.
GroupSize LayoutCGroup(UdtLayoutTable& table, TypeTable& types, const std::vector<LayoutMember>& members, size_t& pos,
                       int32_t level, bool isUnion, int32_t packing, int64_t base, bool record) {
  // One flag picks between two bit-field schemes with separate state: `unitBytes`, `unitStart` and
  // `bitsLeft` serve the first, `tailBits` the second.
  const bool microsoft = types.layout.msvc || types.layout.isWindows;
  int64_t size = 0, unitBytes = 0, unitStart = 0, bitsLeft = 0, tailBits = 0;
  int32_t align = 1;
  bool first = true;
  while (pos < members.size()) {
    const LayoutMember& m = members[pos];
    Step step = Classify(m, first, level);
    if (step == Step::End) break;
    first = false;
    if (step == Step::Nested) {
      NestedBlock b = NestedOf(m, level, packing);
      GroupSize g = MeasureNested(LayoutCGroup, table, types, members, pos, b, record);
      int32_t packedAlign = packing == 0 ? g.align : std::min(g.align, packing);
      int64_t offset = 0;
      if (isUnion) {
        size = std::max(size, g.size);
      } else {
        offset = RoundUp(size, packedAlign);
        size = SatAdd(offset, g.size);
      }
      // Unlike the native rules, the packed alignment is passed on, so a packed C record also
      // reports the lower alignment to whatever holds it.
      align = std::max(align, packedAlign);
      // No later bit-field may join bits from before the block. Zeroing `unitBytes` is enough to
      // disable `bitsLeft`, which is read only while a unit is open.
      unitBytes = tailBits = 0;
      if (record) LayoutCGroup(table, types, members, pos, b.level, b.isUnion, b.packing, base + offset, true);
      continue;
    }
    int32_t fieldAlign = UdtAlignOf(table, types, m.type);
    int32_t packedAlign = packing == 0 ? fieldAlign : std::min(fieldAlign, packing);
    int64_t fieldSize = UdtSizeOf(table, types, m.type);
    if (m.bitWidth > 0) {
      int64_t width = m.bitWidth;
      if (microsoft) {
        // A unit is shared only between types of equal size, and only if the whole width still
        // fits; otherwise a new unit begins even if bits are free.
        if (!isUnion && unitBytes != 0 && unitBytes == fieldSize && bitsLeft >= width) {
          // `size` still marks the end of the open unit, since every other kind of member closes
          // it. With size 4 and 29 bits left, the next free bit is 32 - 29 = 3.
          int64_t bit = 8 * size - bitsLeft;
          Record(table, record, m, base + bit / 8, static_cast<int32_t>(bit % 8), base + unitStart, static_cast<int32_t>(unitBytes));
          bitsLeft -= width;
        } else if (isUnion) {
          size = std::max(size, fieldSize);
          align = std::max(align, packedAlign);
          Record(table, record, m, base, 0, base, static_cast<int32_t>(fieldSize));
          unitBytes = fieldSize;
          unitStart = 0;
        } else {
          // A new unit is charged to the size in full at once: 3 bits of a 4-byte type add 4 bytes
          // and leave 29 bits free.
          size = RoundUp(size, packedAlign);
          unitStart = size;
          Record(table, record, m, base + size, 0, base + unitStart, static_cast<int32_t>(fieldSize));
          align = std::max(align, packedAlign);
          bitsLeft = 8 * fieldSize - width;
          unitBytes = fieldSize;
          size = SatAdd(size, fieldSize);
        }
      } else {
        // The next free bit: after 3 bits, size is 1 and `tailBits` is 5, so the field continues
        // at bit 3.
        int64_t bitOffset = isUnion ? 0 : 8 * size - tailBits;
        // Without packing, a bit-field may not cross the storage of its type. At bit 30, 5 bits of
        // a 4-byte type aligned to 4 would need 35 of 32 bits, so the field moves to bit 32. With
        // packing it stays at bit 30 and crosses.
        if (packing == 0 && (bitOffset % (8 * packedAlign)) + width > 8 * fieldSize) bitOffset = RoundUp(bitOffset, 8 * static_cast<int64_t>(packedAlign));
        if (isUnion) {
          size = std::max(size, CeilDiv8(width));
        } else {
          size = CeilDiv8(bitOffset + width);
          // Bit 3 plus a width of 10 ends at bit 13, so size becomes 2 and 3 bits of the last byte
          // stay free.
          tailBits = 8 * size - bitOffset - width;
        }
        align = std::max(align, packedAlign);
        int64_t unitOffset, unitSize;
        // A packed field may cross its type's natural boundary, so its unit starts at its own
        // first byte and grows to the smallest power of two that covers it. At bit 30 with width 5
        // the unit starts at byte 3, needs (6 + 5) bits rounded up to 2 bytes, and gets size 2.
        if (packing != 0) {
          unitOffset = bitOffset / 8;
          int64_t need = CeilDiv8((bitOffset % 8) + width);
          unitSize = 1;
          while (unitSize < need) unitSize *= 2;
        } else {
          // Without packing the unit is the slot of the type's size that contains the first bit:
          // bit 35 of a 4-byte type is in byte 4, so the unit starts at 4.
          unitOffset = RoundDown(bitOffset / 8, fieldSize);
          unitSize = fieldSize;
        }
        Record(table, record, m, base + bitOffset / 8, static_cast<int32_t>(bitOffset % 8), base + unitOffset,
               static_cast<int32_t>(unitSize));
      }
    } else {
      align = std::max(align, packedAlign);
      if (isUnion) {
        size = std::max(size, fieldSize);
        Record(table, record, m, base, 0, 0, 0);
      } else {
        int64_t fieldOffset = RoundUp(size, packedAlign);
        Record(table, record, m, base + fieldOffset, 0, 0, 0);
        size = SatAdd(fieldOffset, fieldSize);
      }
      // Bits left free before a plain field are given up; a following bit-field starts at the next
      // whole byte.
      unitBytes = tailBits = 0;
    }
    ++pos;
  }
  // `align` already respects the packing here, so no further limit is needed. The outermost size
  // is left to LayoutMemberList.
  if (level >= 1) size = RoundUp(size, align);
  return GroupSize{size, align};
}

// Lays out one complete record and returns the index of its new layout. Its fields are appended to
// the shared array, so they form the run from `firstField` with `fieldCount` entries. The records
// held by the members must have their layouts first, because field sizes and alignments are looked
// up in the table.
int32_t LayoutMemberList(UdtLayoutTable& table, TypeTable& types, int32_t type,
                         const std::vector<LayoutMember>& members, bool isUnion, int32_t packing, bool cLayout) {
  UdtLayout layout;
  layout.type = type;
  layout.firstField = static_cast<int32_t>(table.fields.size());
  size_t pos = 0;
  GroupSize g = cLayout ? LayoutCGroup(table, types, members, pos, 0, isUnion, packing, 0, true)
                        : LayoutNativeGroup(table, types, members, pos, 0, isUnion, packing, 0, true);
  layout.fieldCount = static_cast<int32_t>(table.fields.size()) - layout.firstField;
  layout.align = std::max(1, g.align);
  if (cLayout) {
    // The minimum of 1 gives a record without fields a size of one byte.
    layout.size = std::max<int64_t>(1, RoundUp(g.size, layout.align));
    for (int32_t i = 0; i < layout.fieldCount; ++i) {
      UdtField& f = table.fields[static_cast<size_t>(layout.firstField + i)];
      // A unit widened to a power of two can stick out past the record. Under packing 1, a 1-byte
      // field followed by 17 bits gives a 4-byte record, but a 4-byte unit at byte 1 would end at
      // 5, so the unit is moved back to byte 0. The field's own offset does not change.
      if (f.bitWidth > 0 && f.unitOffset + f.unitSize > layout.size)
        f.unitOffset = std::max<int64_t>(0, layout.size - f.unitSize);
    }
  } else {
    // Packing limits the rounding of the size but not the recorded alignment. An 8-byte field
    // aligned to 8 and then a 1-byte field under packing 4 fill 9 bytes, giving size 12 and
    // alignment 8.
    int64_t round = packing == 0 ? layout.align : std::min(layout.align, packing);
    layout.size = std::max<int64_t>(1, RoundUp(g.size, round));
  }
  AddUdtLayout(table, layout);
  return static_cast<int32_t>(table.layouts.size()) - 1;
}

// Keeps three containers in step: the layout, its entry in the type map and its name index state,
// where 0 means not built yet. Adding a second layout for a type makes the map point to the newer
// one.
void AddUdtLayout(UdtLayoutTable& table, const UdtLayout& layout) {
  table.layouts.push_back(layout);
  table.byType[layout.type] = static_cast<int32_t>(table.layouts.size()) - 1;
  table.nameIndexState.push_back(0);
}

// Returns -1 for a type without a layout; a negative entry in the map counts as none too.
int32_t UdtLayoutIndex(const UdtLayoutTable& table, int32_t type) {
  auto it = table.byType.find(type);
  return it == table.byType.end() || it->second < 0 ? -1 : it->second;
}

namespace {

// The largest value, so that taking the minimum prefers any real pass over it.
constexpr int32_t kNeverReady = INT32_MAX;

// The record a field holds by value, directly or in fixed arrays; 0 for none.
int32_t HeldRecord(TypeTable& types, int32_t fieldType) {
  int32_t inner = TypeUnqualified(types, fieldType);
  for (int32_t level = 0; level < kArrayLevels && IsFixedArray(types, inner); ++level)
    inner = TypeUnqualified(types, TypeBaseOf(types, inner));
  // A dynamic array ends the loop with kind array and yields 0, so a record may hold a dynamic
  // array of its own type without waiting for itself.
  return TypeKindOf(types, inner) == kTkUdt ? inner : 0;
}

// The fields of a record in declaration order, and the records they hold by
// value (directly or in fixed arrays) that have no layout yet. False when a
// field has no type.
bool ReadLayoutMembers(const SymbolTable& symbols, TypeTable& types, const UdtLayoutTable& table, const Scope& scope,
                       std::vector<LayoutMember>& members, std::vector<int32_t>& held) {
  members.clear();
  held.clear();
  int32_t steps = 0;
  // The step limit ends the walk even if the links between symbols form a loop.
  for (int32_t m = scope.first; m != 0 && steps <= SymbolCount(symbols); ++steps) {
    const Symbol* ms = SymbolAt(symbols, m);
    if (!ms) break;
    // Moves on before any `continue`, so that skipped symbols do not stall the loop.
    m = ms->nextInScope;
    if (ms->kind != kDeclField) continue;
    // Both output lists are left partly filled in this case.
    if (ms->type == 0) return false;
    const int32_t inner = HeldRecord(types, ms->type);
    // A record held by several fields is listed once for each of them; the users of the list
    // tolerate duplicates.
    if (inner != 0 && UdtLayoutIndex(table, inner) < 0) held.push_back(inner);
    LayoutMember lm;
    lm.name = ms->name;
    lm.type = ms->type;
    // A width outside 1 to 64 is dropped, and the member is then laid out as a plain field of its
    // type.
    lm.bitWidth = (ms->flags & kSymBitField) && ms->payload >= 1 && ms->payload <= 64
                      ? static_cast<int32_t>(ms->payload) : 0;
    lm.depth = ms->attrs.anonDepth;
    lm.opens = ms->attrs.anonOpens;
    lm.unionMask = ms->attrs.unionMask;
    lm.packing = ms->attrs.packing;
    lm.packingDepth = ms->attrs.packingDepth;
    members.push_back(lm);
  }
  return true;
}

// The pass in which a record is laid out when every pass visits the type
// symbols in order and lays out those whose held records have layouts: one
// held record laid out by a later symbol, or in an earlier pass, delays it
// a pass. Worked out depth first, once per symbol, so that a chain of
// records each holding the next declared after it costs no pass per link;
// records on a cycle, or holding one, are never ready.
struct LayoutRounds {
  SymbolTable& symbols;
  TypeTable& types;
  const UdtLayoutTable& table;
  std::unordered_map<int32_t, std::vector<int32_t>> symbolsOfType;  // records without a layout
  // Finished symbols hold their pass, from 1 up, or kNeverReady.
  std::vector<int32_t> round;  // by symbol: 0 not worked out, -1 being worked out
  std::vector<LayoutMember> members;

  // The pass and symbol that lay out `type`, given the rounds worked out.
  std::pair<int32_t, int32_t> LaidOutBy(int32_t type) const {
    // Pass 0 and symbol 0 come before every real symbol, so a record that already has a layout
    // delays nobody.
    if (UdtLayoutIndex(table, type) >= 0) return {0, 0};
    std::pair<int32_t, int32_t> best{kNeverReady, 0};
    auto it = symbolsOfType.find(type);
    if (it == symbolsOfType.end()) return best;
    // Several symbols can declare the same type; the earliest pass wins, then the lowest symbol.
    // Symbols still being worked out are skipped, so on a cycle no candidate is left and the
    // result is kNeverReady.
    for (int32_t s : it->second) {
      const int32_t r = round[static_cast<size_t>(s)];
      if (r > 0) best = std::min(best, {r, s});
    }
    return best;
  }

  // Uses its own stack rather than recursion, so a long chain of records does not use up the call
  // stack.
  void Work(int32_t first) {
    struct Frame {
      int32_t id;
      std::vector<int32_t> held;
      // Next held record to look at; SIZE_MAX marks a record that cannot be laid out because it
      // has no scope or a field has no type.
      size_t next;
    };
    std::vector<Frame> stack;
    auto open = [&](int32_t id) {
      // Marked before its held records are visited, so a cycle that leads back here does not open
      // the symbol again.
      round[static_cast<size_t>(id)] = -1;
      Frame f{id, {}, 0};
      const Symbol& sym = *SymbolAt(symbols, id);
      // A type with this flag gets a fixed size in LayoutUdts, so its members are not read and it
      // is ready in pass 1.
      const Scope* scope = TypeFlagBit6(types, sym.type) ? nullptr : ScopeAt(symbols, sym.memberScope);
      if (!TypeFlagBit6(types, sym.type) &&
          (!scope || !ReadLayoutMembers(symbols, types, table, *scope, members, f.held)))
        f.next = SIZE_MAX;
      stack.push_back(std::move(f));
    };
    open(first);
    while (!stack.empty()) {
      Frame& f = stack.back();
      if (f.next != SIZE_MAX) {
        // Every symbol of a held record is worked out before this one.
        bool descended = false;
        for (; f.next < f.held.size() && !descended; ++f.next) {
          auto it = symbolsOfType.find(f.held[f.next]);
          if (it == symbolsOfType.end()) continue;
          for (int32_t s : it->second)
            if (round[static_cast<size_t>(s)] == 0) {
              open(s);
              descended = true;
              break;
            }
          // open() has pushed onto `stack` and may have moved the frames, so `f` must not be used
          // any more. Leaving before the increment also means the same held record is checked
          // again on return, in case another symbol of that type is still to be worked out.
          if (descended) break;
        }
        if (descended) continue;
      }
      Frame& done = stack.back();
      int32_t r = done.next == SIZE_MAX ? kNeverReady : 1;
      for (size_t i = 0; r != kNeverReady && i < done.held.size(); ++i) {
        const auto [pass, by] = LaidOutBy(done.held[i]);
        // If symbol 1 holds a record declared by symbol 2 in pass 1, then 2 is not below 1 and
        // symbol 1 has to wait for pass 2. With the declarations swapped, both fit into pass 1.
        // One held record that is never ready makes the holder never ready.
        r = pass == kNeverReady ? kNeverReady : std::max(r, by < done.id ? pass : pass + 1);
      }
      round[static_cast<size_t>(done.id)] = r;
      stack.pop_back();
    }
  }
};

}  // namespace

// Lays out every record that can be laid out and returns the total number of layouts in the table,
// including those that were there before. Records on a cycle, or holding one, stay without a
// layout.
int32_t LayoutUdts(SymbolTable& symbols, TypeTable& types, UdtLayoutTable& table, StringInterner* interner) {
  if (!interner) interner = symbols.names;
  // Has to be set before the first layout, because LayoutNativeGroup and the base lookups compare
  // field names with it.
  if (interner) table.baseName = InternedLowerId(*interner, InternName(*interner, "base"));
  const int32_t count = SymbolCount(symbols);
  if (count <= 0) return static_cast<int32_t>(table.layouts.size());
  // Symbol ids start at 1, so the vector indexed by id needs one entry more than there are
  // symbols.
  LayoutRounds rounds{symbols, types, table, {}, std::vector<int32_t>(static_cast<size_t>(count) + 1, 0), {}};
  // The map must be complete before the first call of Work, since a record may hold one that is
  // declared by a later symbol.
  for (int32_t id = 1; id <= count; ++id) {
    const Symbol& sym = *SymbolAt(symbols, id);
    if (sym.kind == kDeclType && sym.type != 0 && UdtLayoutIndex(table, sym.type) < 0)
      rounds.symbolsOfType[sym.type].push_back(id);
  }
  std::vector<std::pair<int32_t, int32_t>> order;  // pass, symbol
  for (int32_t id = 1; id <= count; ++id) {
    const Symbol& sym = *SymbolAt(symbols, id);
    if (sym.kind != kDeclType || sym.type == 0 || UdtLayoutIndex(table, sym.type) >= 0) continue;
    if (rounds.round[static_cast<size_t>(id)] == 0) rounds.Work(id);
    const int32_t pass = rounds.round[static_cast<size_t>(id)];
    if (pass != kNeverReady) order.emplace_back(pass, id);
  }
  // Sorting by pass and then by symbol puts held records before their holders and makes the
  // numbering of layouts and fields repeatable.
  std::sort(order.begin(), order.end());
  std::vector<LayoutMember> members;
  std::vector<int32_t> held;
  for (const auto& [pass, id] : order) {
    const Symbol& sym = *SymbolAt(symbols, id);
    // Another symbol of the same type may have been laid out earlier in this loop.
    if (UdtLayoutIndex(table, sym.type) >= 0) continue;
    // A value of an interface type is the object's address and the
    // address of its class's table for the interface: two words.
    if (TypeFlagBit6(types, sym.type)) {
      UdtLayout pair;
      pair.type = sym.type;
      pair.firstField = static_cast<int32_t>(table.fields.size());
      pair.align = std::max(1, types.layout.pointerBits / 8);
      // With 64-bit pointers this gives alignment 8 and size 16.
      pair.size = 2 * static_cast<int64_t>(pair.align);
      AddUdtLayout(table, pair);
      continue;
    }
    const Scope* scope = ScopeAt(symbols, sym.memberScope);
    // The sort order should leave no held record without a layout; if one remains, its size is
    // unknown and the holder is skipped.
    if (!scope || !ReadLayoutMembers(symbols, types, table, *scope, members, held) || !held.empty()) continue;
    // Only the low byte of this value is the packing; 0 means natural alignment.
    int32_t packing = TypeAuxOf(types, sym.type) & 0xFF;
    // The symbol array may have grown since `sym` was taken; read flags again.
    bool isUnion = (SymbolAt(symbols, id)->flags & kSymUnion) != 0;
    LayoutMemberList(table, types, SymbolAt(symbols, id)->type, members, isUnion, packing,
                     TypeFlagBit5(types, SymbolAt(symbols, id)->type));
  }
  return static_cast<int32_t>(table.layouts.size());
}

// Enters the fields of one layout in the shared name index, on first demand only. The state then
// holds the base field's index plus 2: 0 is not built, 1 is built without a base field, and 9
// means field 7 is the base.
void BuildFieldNameIndex(UdtLayoutTable& table, int32_t layout) {
  if (layout < 0 || static_cast<size_t>(layout) >= table.layouts.size()) return;
  if (table.nameIndexState.size() < table.layouts.size()) table.nameIndexState.resize(table.layouts.size(), 0);
  if (table.nameIndexState[static_cast<size_t>(layout)] != 0) return;
  const UdtLayout& l = table.layouts[static_cast<size_t>(layout)];
  int32_t baseField = -1;
  for (int32_t i = 0; i < l.fieldCount; ++i) {
    int32_t fi = l.firstField + i;
    int32_t name = table.fields[static_cast<size_t>(fi)].name;
    // The layout number fills the upper 32 bits of the key and the name the lower 32, so one map
    // serves all layouts. emplace keeps the first of two fields with the same name, as the linear
    // scan in FieldIndexByName does.
    table.nameIndex.emplace((static_cast<uint64_t>(static_cast<uint32_t>(layout)) << 32) | static_cast<uint32_t>(name),
                            fi);
    // The last match wins, in agreement with the scan in BaseFieldIndex.
    if (name != 0 && name == table.baseName) baseField = fi;
  }
  table.nameIndexState[static_cast<size_t>(layout)] = baseField + 2;
}

// Returns an index into the table's shared field array, not a position within the record, or -1 if
// the layout or the name does not exist.
int32_t FieldIndexByName(UdtLayoutTable& table, int32_t layout, int32_t name) {
  if (layout < 0 || static_cast<size_t>(layout) >= table.layouts.size()) return -1;
  const UdtLayout& l = table.layouts[static_cast<size_t>(layout)];
  if (l.fieldCount <= kLinearFields) {
    for (int32_t i = 0; i < l.fieldCount; ++i)
      if (table.fields[static_cast<size_t>(l.firstField + i)].name == name) return l.firstField + i;
    return -1;
  }
  BuildFieldNameIndex(table, layout);
  auto it = table.nameIndex.find((static_cast<uint64_t>(static_cast<uint32_t>(layout)) << 32) |
                                 static_cast<uint32_t>(name));
  return it == table.nameIndex.end() ? -1 : it->second;
}

// Finds the field that holds the record's base, as an index into the shared field array, or -1.
// Until the base name is set, nothing counts as a base.
int32_t BaseFieldIndex(UdtLayoutTable& table, int32_t layout) {
  if (layout < 0 || static_cast<size_t>(layout) >= table.layouts.size() || table.baseName == 0) return -1;
  const UdtLayout& l = table.layouts[static_cast<size_t>(layout)];
  if (l.fieldCount <= kLinearFields) {
    int32_t found = -1;
    for (int32_t i = 0; i < l.fieldCount; ++i)
      if (table.fields[static_cast<size_t>(l.firstField + i)].name == table.baseName) found = l.firstField + i;
    return found;
  }
  BuildFieldNameIndex(table, layout);
  return table.nameIndexState[static_cast<size_t>(layout)] - 2;
}

// Searches the record itself and then its bases, so a field hides one of the same name further up.
// With a base at offset 8 that has the field at 4, the result is 12. A failed search returns 0,
// which is also a valid offset, so callers must test `found`.
int64_t FieldOffsetAndType(UdtLayoutTable& table, int32_t type, int32_t name, bool& found, int32_t& memberType) {
  found = false;
  memberType = 0;
  int64_t acc = 0;
  int32_t cur = type;
  for (int32_t step = 0; step < kBaseSteps; ++step) {
    int32_t li = UdtLayoutIndex(table, cur);
    if (li < 0) return 0;
    int32_t fi = FieldIndexByName(table, li, name);
    if (fi >= 0) {
      const UdtField& f = table.fields[static_cast<size_t>(fi)];
      found = true;
      memberType = f.type;
      return acc + f.offset;
    }
    int32_t bi = BaseFieldIndex(table, li);
    // The base name is not searched for in the bases, so it can only mean the base of the starting
    // type.
    if (bi < 0 || name == table.baseName) return 0;
    const UdtField& b = table.fields[static_cast<size_t>(bi)];
    // A record that is its own base would repeat the same failed search; longer loops end at the
    // step limit.
    if (b.type == 0 || b.type == cur) return 0;
    acc += b.offset;
    cur = b.type;
  }
  return 0;
}

int64_t FieldOffsetOf(UdtLayoutTable& table, int32_t type, int32_t name, bool& found) {
  int32_t memberType = 0;
  return FieldOffsetAndType(table, type, name, found, memberType);
}

// Lists the size and alignment, then the record's own fields, then those of each base in turn.
// Offsets of inherited fields are counted from the start of the outer record. An index out of
// range gives an empty string.
std::string DumpUdtLayout(UdtLayoutTable& table, const StringInterner& interner, int32_t layout,
                          const std::string& title) {
  if (layout < 0 || static_cast<size_t>(layout) >= table.layouts.size()) return "";
  const UdtLayout l = table.layouts[static_cast<size_t>(layout)];
  std::string out = title + " size " + std::to_string(l.size) + " align " + std::to_string(l.align) + "\n";
  for (int32_t i = 0; i < l.fieldCount; ++i) {
    const UdtField& f = table.fields[static_cast<size_t>(l.firstField + i)];
    out += "  " + title + " off " + InternedText(interner, f.name) + " " + std::to_string(f.offset) + "\n";
  }
  int32_t bi = BaseFieldIndex(table, layout);
  if (bi < 0) return out;
  int32_t baseType = table.fields[static_cast<size_t>(bi)].type;
  int64_t baseOffset = table.fields[static_cast<size_t>(bi)].offset;
  int32_t previous = table.layouts[static_cast<size_t>(layout)].type;
  for (int32_t step = 0; step < kBaseSteps; ++step) {
    if (baseType == previous) break;
    int32_t li = UdtLayoutIndex(table, baseType);
    if (li < 0) break;
    const UdtLayout bl = table.layouts[static_cast<size_t>(li)];
    for (int32_t i = 0; i < bl.fieldCount; ++i) {
      const UdtField& f = table.fields[static_cast<size_t>(bl.firstField + i)];
      // The base field itself is left out, because the next round lists what it contains.
      if (f.name == table.baseName) continue;
      out += "  " + title + " inherited " + InternedText(interner, f.name) + " " + std::to_string(baseOffset + f.offset) +
             "\n";
    }
    int32_t next = BaseFieldIndex(table, li);
    if (next < 0) break;
    previous = baseType;
    // Each base lies inside the one before it, so its offset is added to the sum.
    baseOffset += table.fields[static_cast<size_t>(next)].offset;
    baseType = table.fields[static_cast<size_t>(next)].type;
  }
  return out;
}

std::string DumpUdts(UdtLayoutTable& table, TypeTable& types, const StringInterner& interner,
                     const SymbolTable& symbols) {
  std::string out;
  for (size_t i = 0; i < table.layouts.size(); ++i)
    out += DumpUdtLayout(table, interner, static_cast<int32_t>(i), TypeListingSpelling(types, table.layouts[i].type));
  // An alias of a record gets a listing of its own under the alias name. It does not add to the
  // final count, which covers layouts only.
  for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
    const Symbol& s = *SymbolAt(symbols, id);
    if (s.kind != kDeclTypedef) continue;
    int32_t li = UdtLayoutIndex(table, s.type);
    if (li >= 0) out += DumpUdtLayout(table, interner, li, InternedText(interner, s.name));
  }
  out += "udts: " + std::to_string(table.layouts.size()) + "\n";
  return out;
}

namespace {

// Element count of a fixed array with dimensions and bounds; -1 when it has
// none or an extent is negative. Saturates far above the limit.
int64_t BoundsProduct(TypeTable& types, int32_t u) {
  const TypeEntry& e = TypeEntryAt(types, u);
  // Unlike FixedArrayCount, this does not fall back to the stored element count, so size messages
  // rest on real bounds only.
  if (e.kind != kTkArray || e.extra <= 0 || e.count < 2 * e.extra) return -1;
  __int128 product = 1;
  for (int32_t d = 0; d < e.extra; ++d) {
    bool okLo = false, okHi = false;
    int64_t lo = ArrayDimBound(types, u, d, false, okLo);
    int64_t hi = ArrayDimBound(types, u, d, true, okHi);
    __int128 extent = static_cast<__int128>(hi) - lo + 1;
    if (!okLo || !okHi || extent < 0) return -1;
    product *= extent;
    if (product > kUdtSizeCap) product = kUdtSizeCap;
  }
  return static_cast<int64_t>(product);
}

}  // namespace

namespace {

// Records that hold themselves by value through others get no layout; each
// such cycle is reported once, at the first field of its first record that
// leads into it. A record holding itself directly is reported by the
// checking pass. The cycles are the strongly connected components of the
// records without a layout, found on an explicit stack.
int32_t ReportRecordCycles(const SymbolTable& symbols, TypeTable& types, const UdtLayoutTable& table,
                           DiagnosticSink& sink) {
  const int32_t count = SymbolCount(symbols);
  std::unordered_map<int32_t, std::vector<int32_t>> symbolsOfType;
  std::vector<int32_t> roots;
  for (int32_t id = 1; id <= count; ++id) {
    const Symbol& sym = *SymbolAt(symbols, id);
    // Every record kept here has a scope and a type other than 0; the code below relies on both,
    // by using the scope unchecked and by looking up 0 for fields that hold no record.
    if (sym.kind != kDeclType || sym.type == 0 || TypeFlagBit6(types, sym.type) ||
        UdtLayoutIndex(table, sym.type) >= 0 || !ScopeAt(symbols, sym.memberScope))
      continue;
    symbolsOfType[sym.type].push_back(id);
    roots.push_back(id);
  }
  std::vector<LayoutMember> members;
  std::vector<int32_t> held;
  auto heldSymbols = [&](int32_t id) {
    std::vector<int32_t> out;
    ReadLayoutMembers(symbols, types, table, *ScopeAt(symbols, SymbolAt(symbols, id)->memberScope), members, held);
    for (int32_t type : held) {
      auto it = symbolsOfType.find(type);
      if (it == symbolsOfType.end()) continue;
      for (int32_t s : it->second)
        if (s != id) out.push_back(s);
    }
    return out;
  };
  struct Frame {
    int32_t id;
    std::vector<int32_t> next;
    size_t at;
  };
  // `index` is the order of the first visit, with 0 for not visited, and `low` the smallest index
  // known to be reachable. `onStack` is 1 while a symbol waits for its component and 2 while its
  // cycle is being reported.
  std::vector<int32_t> index(static_cast<size_t>(count) + 1, 0), low(index.size(), 0), onStack(index.size(), 0);
  std::vector<int32_t> stack;
  std::vector<Frame> frames;
  int32_t visited = 0, reported = 0;
  auto open = [&](int32_t id) {
    index[static_cast<size_t>(id)] = low[static_cast<size_t>(id)] = ++visited;
    stack.push_back(id);
    onStack[static_cast<size_t>(id)] = 1;
    frames.push_back({id, heldSymbols(id), 0});
  };
  for (int32_t root : roots) {
    if (index[static_cast<size_t>(root)] != 0) continue;
    open(root);
    while (!frames.empty()) {
      Frame& f = frames.back();
      if (f.at < f.next.size()) {
        // The position is advanced before open() runs, because open() adds a frame and may move
        // the one `f` refers to.
        const int32_t w = f.next[f.at++];
        if (index[static_cast<size_t>(w)] == 0) {
          open(w);
        } else if (onStack[static_cast<size_t>(w)]) {
          low[static_cast<size_t>(f.id)] = std::min(low[static_cast<size_t>(f.id)], index[static_cast<size_t>(w)]);
        }
        continue;
      }
      const int32_t id = f.id;
      frames.pop_back();
      if (!frames.empty()) {
        int32_t& up = low[static_cast<size_t>(frames.back().id)];
        up = std::min(up, low[static_cast<size_t>(id)]);
      }
      // Only the first visited member of a component has equal values. For 1 holding 2 and 2
      // holding 1, the indices are 1 and 2 and `low` of 2 drops to 1, so both are taken off
      // together when 1 is finished.
      if (low[static_cast<size_t>(id)] != index[static_cast<size_t>(id)]) continue;
      std::vector<int32_t> cycle;
      for (int32_t w = 0; w != id;) {
        w = stack.back();
        stack.pop_back();
        onStack[static_cast<size_t>(w)] = 2;  // in `cycle`, until it is reported
        cycle.push_back(w);
      }
      // A component of one record is no cycle through others.
      if (cycle.size() > 1) {
        // The lowest symbol id stands for the cycle, so the place of the message does not depend
        // on where the search started.
        const int32_t first = *std::min_element(cycle.begin(), cycle.end());
        const Symbol& rec = *SymbolAt(symbols, first);
        // Used only if no field leading into the cycle is found.
        int32_t offset = rec.declOffset;
        int32_t steps = 0;
        for (int32_t m = ScopeAt(symbols, rec.memberScope)->first; m != 0 && steps <= count; ++steps) {
          const Symbol* ms = SymbolAt(symbols, m);
          if (!ms) break;
          m = ms->nextInScope;
          auto it = ms->kind == kDeclField ? symbolsOfType.find(HeldRecord(types, ms->type)) : symbolsOfType.end();
          if (it == symbolsOfType.end()) continue;
          if (std::any_of(it->second.begin(), it->second.end(),
                          [&](int32_t s) { return s != first && onStack[static_cast<size_t>(s)] == 2; })) {
            offset = ms->declOffset;
            break;
          }
        }
        ReportDiag(sink, kVXA0878, SpanAt(offset), TypeSpelling(types, rec.type));
        ++reported;
      }
      // The marks must be cleared, or finished records would pass for waiting ones and later
      // cycles would be mixed with this one.
      for (int32_t w : cycle) onStack[static_cast<size_t>(w)] = 0;
    }
  }
  return reported;
}

}  // namespace

// Reports record cycles, records that reach the size limit and arrays of records that reach it,
// and returns the number of messages. It needs the layouts to be complete.
int32_t CheckUdtSizes(const SymbolTable& symbols, TypeTable& types, UdtLayoutTable& table,
                      const StringInterner& interner, DiagnosticSink& sink) {
  int32_t reported = ReportRecordCycles(symbols, types, table, sink);
  const int rowType = kVXA0754;
  const int rowArray = kVXA0613;
  for (const UdtLayout& l : table.layouts) {
    if (l.size < kUdtSizeLimit) continue;
    // An array field that reaches the limit on its own accounts for the record's size, so the
    // record gets no message of its own.
    bool explained = false;
    for (int32_t i = 0; i < l.fieldCount && !explained; ++i) {
      const UdtField& f = table.fields[static_cast<size_t>(l.firstField + i)];
      int32_t u = TypeUnqualified(types, f.type);
      if (!IsFixedArray(types, u)) continue;
      int32_t element = TypeUnqualified(types, TypeBaseOf(types, u));
      int32_t li = UdtLayoutIndex(table, element);
      int64_t elementSize = li >= 0 ? table.layouts[static_cast<size_t>(li)].size : TypeSizeOf(types, element);
      if (elementSize <= 0) continue;
      int64_t product = BoundsProduct(types, u);
      // The product saturates instead of wrapping, so even an enormous array still compares as too
      // large. Unknown bounds give -1 and explain nothing.
      if (product > 0 && SatMul(product, elementSize) >= kUdtSizeLimit) explained = true;
    }
    if (explained) continue;
    // Stays 0 if no symbol declares the type; otherwise the first declaration supplies the
    // position.
    int32_t offset = 0;
    for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
      const Symbol& s = *SymbolAt(symbols, id);
      if (s.kind == kDeclType && s.type == l.type) {
        offset = s.declOffset;
        break;
      }
    }
    ReportDiag(sink, rowType, SpanAt(offset), TypeSpelling(types, l.type));
    ++reported;
  }
  // Covers variables and fields alike, including the record-array fields that kept their holder
  // from being reported above.
  for (int32_t id = 1; id <= SymbolCount(symbols); ++id) {
    const Symbol& s = *SymbolAt(symbols, id);
    if (s.kind != kDeclVar && s.kind != kDeclField) continue;
    int32_t u = TypeUnqualified(types, s.type);
    if (!IsFixedArray(types, u)) continue;
    int32_t li = UdtLayoutIndex(table, TypeUnqualified(types, TypeBaseOf(types, u)));
    // Only arrays whose direct element is a record with a layout are measured here.
    if (li < 0 || table.layouts[static_cast<size_t>(li)].size < 1) continue;
    int64_t product = BoundsProduct(types, u);
    if (product > 0 && SatMul(product, table.layouts[static_cast<size_t>(li)].size) >= kUdtSizeLimit) {
      ReportDiag(sink, rowArray, SpanAt(s.declOffset), InternedText(interner, s.name));
      ++reported;
    }
  }
  return reported;
}

}  // namespace vexa
