// Type-level facts about spans and string slices: recognising them by their
// reserved names, their element or code-unit types, read-only forms, the
// kinds of text that can be sliced and the cost of text to a slice type.
// Pure functions of the type table; text kinds 1 narrow, 2 UTF-16, 3 wide.
#pragma once

#include <cstdint>

namespace vexa {

struct TypeTable;

// Removes const, byref and typedef-alias layers (at most 64).
int32_t StripRefLayers(TypeTable& types, int32_t type);
bool IsConstThroughRef(TypeTable& types, int32_t type);
int32_t SpanElementOf(TypeTable& types, int32_t type);
bool IsSpanType(TypeTable& types, int32_t type);
int32_t SpanElementQualified(TypeTable& types, int32_t type);
int32_t ArrayDimensionCount(TypeTable& types, int32_t type);
int32_t StrSliceTextKind(TypeTable& types, int32_t type);
bool IsSpanOrSliceType(TypeTable& types, int32_t type);
int32_t StrSliceUnitType(TypeTable& types, int32_t type);
// Shapes: 1 dynamic string, 2 fixed string, 3 fixed zstring/wstring/ustring,
// 4 zstring or wstring pointer, 5 a string slice.
int32_t SliceableTextKind(TypeTable& types, int32_t type, int32_t& shape);
int32_t SliceMixResultType(TypeTable& types, int32_t a, int32_t b);
int32_t PublicSliceKind(TypeTable& types, int32_t type);
// -1 when the rule does not apply.
int32_t SliceConversionCost(TypeTable& types, int32_t source, int32_t target);
bool IsSliceToZstring(TypeTable& types, int32_t a, int32_t b);

}  // namespace vexa
