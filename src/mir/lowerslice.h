// String slices: s[lo to hi] is a borrowed view (data, length, anchor) of
// code units of a string; slice, uslice and wslice values are records of
// those three words. The view's range is checked when it is made.
#pragma once

#include <cstdint>

#include "src/mir/lowerer.h"
#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// 1 narrow, 2 UTF-16, 3 wide for a string-slice type; 0 otherwise.
int32_t SliceKindOfType(Lowerer& l, int32_t type);
// A string-slice or span type: a record of (data, length, anchor).
bool IsViewTypeSlow(Lowerer& l, int32_t type);
// Asked of every declared variable: an answer kept by type is read in line.
inline bool IsViewType(Lowerer& l, int32_t type) {
  const size_t at = static_cast<size_t>(type);
  if (type > 0 && at < l.memo.viewTypeMemo.size() && l.memo.viewTypeMemo[at] != 0) return l.memo.viewTypeMemo[at] == 2;
  return IsViewTypeSlow(l, type);
}
// Whether the node's value is a string slice.
bool IsSliceValueSlow(Lowerer& l, int32_t node);
// A unit without slices answers at once, inline (nearly every unit).
inline bool IsSliceValue(Lowerer& l, int32_t node) {
  if (LacksUnitText(l, node, kUnitHasSlice)) return false;
  return IsSliceValueSlow(l, node);
}
// The address of a slot (or variable) holding the node's slice value, or
// of a new view of a whole string when the node is a string and
// `sliceType` is given; the empty value when neither applies.
MirValue LowerSliceAddress(Lowerer& l, int32_t node, int32_t sliceType);
// The slice's text as a string of its own kind: a narrow or ustring
// runtime temporary, or a wide buffer released with the statement.
bool LowerSliceAsString(Lowerer& l, int32_t node, MirValue& out);
// The slice's text as a narrow string (UTF-8 for the UTF-16 and wide
// kinds): a runtime temporary.
bool LowerSliceAsNarrow(Lowerer& l, int32_t node, MirValue& out);
// Stores a slice value (or a view of a whole string) into slice storage.
bool StoreSliceValue(Lowerer& l, MirValue dest, int32_t sliceType, int32_t value);
// len of a slice.
bool LowerSliceLength(Lowerer& l, int32_t node, MirValue& out);

// With array-bounds checking on: the view at `address` (of view type
// `type`) still lies inside the storage it was made from.
void EmitViewUseCheck(Lowerer& l, int32_t node, MirValue address, int32_t type);

// Spans: a(lo to hi) views elements of a one-dimensional array (or of a
// span) as (data, count, anchor), indexed from 0.
bool IsSpanValue(Lowerer& l, int32_t node);
// The address of a slot (or variable) holding the node's span value.
MirValue LowerSpanAddress(Lowerer& l, int32_t node);
// A temporary array descriptor of one dimension, 0 to count - 1, over the
// elements of the node's span, for a place that needs an array; false when
// the node is no span.
bool BuildSpanDescriptor(Lowerer& l, int32_t node, MirValue& out);
// sp(i): the element's address; the empty value for another call.
MirValue LowerSpanElementAddress(Lowerer& l, int32_t call);
// lbound(sp[, dimension]) and ubound(sp[, dimension]); false when the
// first argument is no span.
bool LowerSpanBound(Lowerer& l, int32_t call, bool upper, MirValue& out);

}  // namespace vexa
