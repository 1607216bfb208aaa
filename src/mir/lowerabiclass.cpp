// The class word of an aggregate: how C passes a value of its layout, as
// the ABI pass reads it. On x86-64 targets the two eightbytes are classed
// integer or floating point (integer wins where they share one), and any
// value past 16 bytes or of a shape that cannot be classed goes to memory;
// on arm64 targets only a homogeneous aggregate of one to four singles or
// doubles is special.
#include <algorithm>

#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

constexpr uint32_t kClassMemory = 3;
constexpr uint32_t kClassOverAligned = 16;

bool IsFloatBuiltin(const Lowerer& l, int32_t t) {
  if (TypeKindOf(*l.types, t) != kTkBuiltin) return false;
  const int b = TypeBuiltinOf(*l.types, t);
  return b == kTySingle || b == kTyDouble;
}

const UdtLayout* LayoutOf(const Lowerer& l, int32_t t) {
  if (!l.udtLayouts) return nullptr;
  const int32_t li = UdtLayoutIndex(*l.udtLayouts, t);
  return li >= 0 ? &l.udtLayouts->layouts[static_cast<size_t>(li)] : nullptr;
}

// Calls `each(fieldType, byteOffset)` for the parts of an aggregate: the
// elements of a fixed array or the fields of a record. False when the type
// has no such parts that can be walked.
template <typename Each>
bool ForParts(const Lowerer& l, int32_t t, int64_t offset, Each each) {
  if (TypeKindOf(*l.types, t) == kTkArray && !TypeIsDynArray(*l.types, t)) {
    const int32_t element = TypeBaseOf(*l.types, t);
    const int32_t e = TypeSize(l, element);
    if (e <= 0) return false;
    const int32_t count = TypeSize(l, t) / e;
    for (int32_t i = 0; i < count; ++i)
      if (!each(element, offset + static_cast<int64_t>(i) * e)) return true;
    return true;
  }
  const UdtLayout* layout = LayoutOf(l, t);
  if (!layout) return false;
  for (int32_t i = 0; i < layout->fieldCount; ++i) {
    const UdtField& f = l.udtLayouts->fields[static_cast<size_t>(layout->firstField + i)];
    if (!each(f.type, offset + f.offset)) return true;
  }
  return true;
}

bool IsAggregateKind(const Lowerer& l, int32_t t) {
  const uint8_t k = TypeKindOf(*l.types, t);
  return k == kTkUdt || (k == kTkArray && !TypeIsDynArray(*l.types, t));
}

// Calls `leaf(type, offset)` for every part of `type` that is no array or
// record, element by element and field by field; `failed` is set where a
// part cannot be walked, and stops the walk.
template <typename Leaf>
void ForLeaves(const Lowerer& l, int32_t type, int64_t offset, bool& failed, Leaf& leaf) {
  if (failed) return;
  const int32_t t = TypeUnqualified(*l.types, type);
  if (!IsAggregateKind(l, t)) {
    leaf(t, offset);
    return;
  }
  if (!ForParts(l, t, offset, [&](int32_t part, int64_t at) {
        ForLeaves(l, part, at, failed, leaf);
        return !failed;
      }))
    failed = true;
}

struct Eightbytes {
  uint32_t cls[2] = {0, 0};
  bool failed = false;
};

void EightbyteClasses(const Lowerer& l, int32_t type, Eightbytes& st) {
  auto leaf = [&](int32_t t, int64_t offset) {
    const int32_t c = TypeSize(l, t);
    const int64_t first = offset / 8, last = (offset + c - 1) / 8;
    if (c <= 0 || offset < 0 || last >= 2) {
      st.failed = true;
    } else if (IsFloatBuiltin(l, t) && first == last) {
      if (st.cls[first] == 0) st.cls[first] = 2;
    } else {
      for (int64_t k = first; k <= last; ++k) st.cls[k] = 1;
    }
  };
  ForLeaves(l, type, 0, st.failed, leaf);
}

struct Homogeneous {
  int32_t memberSize = 0;
  uint32_t positions = 0;
  bool failed = false;
};

void HfaMembers(const Lowerer& l, int32_t type, Homogeneous& st) {
  auto leaf = [&](int32_t t, int64_t offset) {
    const int32_t m = IsFloatBuiltin(l, t) ? TypeSize(l, t) : 0;
    if (m <= 0 || (st.memberSize != 0 && st.memberSize != m) || offset < 0 || offset % m != 0 || offset / m >= 4) {
      st.failed = true;
      return;
    }
    st.memberSize = m;
    st.positions |= 1u << (offset / m);
  };
  ForLeaves(l, type, 0, st.failed, leaf);
}

// The alignment a value of `t` has where it is a field: a record's own,
// lowered to its `field =` packing.
int32_t FieldAlignOf(const Lowerer& l, int32_t t) {
  int32_t align = UdtAlignOf(*l.udtLayouts, *l.types, t);
  int32_t inner = TypeUnqualified(*l.types, t);
  while (TypeKindOf(*l.types, inner) == kTkArray && !TypeIsDynArray(*l.types, inner))
    inner = TypeUnqualified(*l.types, TypeBaseOf(*l.types, inner));
  if (TypeKindOf(*l.types, inner) == kTkUdt) {
    const int32_t packing = TypeAuxOf(*l.types, inner) & 0xFF;
    if (packing >= 1 && packing < align) align = packing;
  }
  return std::max(1, align);
}

// Whether a field of the record `t` (or of a record inside it), placed at
// `offset` from the start of the value, does not sit at a multiple of its
// own alignment, as fields of a record packed with `field =` may. C passes
// and returns such a record in memory on x86-64 System V, whatever its
// size; bit fields do not count.
bool HasMisplacedField(const Lowerer& l, int32_t type, int64_t offset) {
  const int32_t t = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, t) == kTkArray && !TypeIsDynArray(*l.types, t)) {
    const int32_t element = TypeBaseOf(*l.types, t);
    const int32_t e = TypeSize(l, element);
    if (e <= 0 || !IsAggregateKind(l, TypeUnqualified(*l.types, element))) return false;
    for (int32_t i = 0; i < TypeSize(l, t) / e; ++i)
      if (HasMisplacedField(l, element, offset + static_cast<int64_t>(i) * e)) return true;
    return false;
  }
  const UdtLayout* layout = LayoutOf(l, t);
  if (!layout) return false;
  for (int32_t i = 0; i < layout->fieldCount; ++i) {
    const UdtField& f = l.udtLayouts->fields[static_cast<size_t>(layout->firstField + i)];
    if (f.bitWidth > 0) continue;
    const int64_t at = offset + f.offset;
    if (at % FieldAlignOf(l, f.type) != 0 || HasMisplacedField(l, f.type, at)) return true;
  }
  return false;
}

bool IsOverAligned(const Lowerer& l, int32_t t) {
  if (!l.udtLayouts) return false;
  if (TypeKindOf(*l.types, t) == kTkUdt && !LayoutOf(l, t)) return false;
  return UdtAlignOf(*l.udtLayouts, *l.types, t) >= 16;
}

}  // namespace

MirAggClass AbiClassOfType(const Lowerer& l, int32_t type) {
  const int32_t t = TypeUnqualified(*l.types, type);
  const int32_t size = t ? TypeSize(l, t) : 0;
  if (size <= 0) return 0;
  if (l.types->layout.arch == 1) {
    Homogeneous h;
    HfaMembers(l, t, h);
    if (!h.failed && h.memberSize > 0) {
      uint32_t k = 0;
      while (k < 4 && (h.positions & (1u << k))) ++k;
      if (h.positions == (1u << k) - 1 && size == h.memberSize * static_cast<int32_t>(k))
        return kMirAggArm64 + k + (h.memberSize == 8 ? 8 : 0);
    }
    return kMirAggArm64 + (IsOverAligned(l, t) ? kClassOverAligned : 0);
  }
  const uint32_t v = IsOverAligned(l, t) ? kClassOverAligned : 0;
  if (size <= 16 && !HasMisplacedField(l, t, 0)) {
    Eightbytes e;
    EightbyteClasses(l, t, e);
    if (!e.failed) {
      const uint32_t first = e.cls[0] == 0 ? 1 : e.cls[0];
      const uint32_t second = e.cls[1] == 0 && size > 8 ? 1 : e.cls[1];
      return v + first + 4 * second;
    }
  }
  return v + kClassMemory;
}

}  // namespace vexa
