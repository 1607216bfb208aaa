/*
 * Answers what a type id means for slicing: whether it is a span, a string slice, an array or
 * text, and of which text kind. Spans and string slices are user-defined types recognised by name,
 * and a span's name carries its element's type id. Most questions first strip alias, byref and
 * const layers, so const has to be asked for separately, before stripping. Text kinds are 1, 2 and
 * 3 throughout, and 0 means that the type is not of the sort asked about.
 */
#include "symbols/slices/slices.h"

#include <string>
#include <string_view>

#include "src/base/interner.h"
#include "src/base/types.h"

namespace vexa {

namespace {

// Limits the layer walks below, so a chain of types that loops back cannot hang them.
constexpr int32_t kLayers = 64;

// The name of a UDT as interned; empty for any other type. The span and
// slice records are asked about for nearly every value typing and the
// checks meet, so the name is compared in place, not copied.
std::string_view UdtName(TypeTable& types, int32_t t) {
  // Without an interner no name can be read, so no type is then taken for a span or a string
  // slice.
  if (TypeKindOf(types, t) != kTkUdt || !types.interner) return {};
  return InternedView(*types.interner, TypeNameOf(types, t));
}

// The name begins with `lower` (lower-case) when ASCII letters are compared
// without case.
bool StartsWithLower(std::string_view name, std::string_view lower) {
  // Only name is folded, so a capital letter in lower would never match.
  if (name.size() < lower.size()) return false;
  for (size_t i = 0; i < lower.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

bool EqualsLower(std::string_view name, std::string_view lower) {
  return name.size() == lower.size() && StartsWithLower(name, lower);
}

// Fixed-length text element kind: 1 narrow, 2 UTF-16, 3 wide; 0 otherwise.
int32_t FixedTextKind(TypeTable& types, int32_t t, int32_t* shape) {
  // The shape also tells whether the length counts a terminator: with 3 CheckSliceNode takes one
  // off the length, with 2 it uses the full length. On a result of 0 shape is left untouched.
  if (TypeKindOf(types, t) != kTkArray || TypeIsDynArray(types, t)) return 0;
  switch (TypeBuiltinOf(types, TypeUnqualified(types, TypeBaseOf(types, t)))) {
    case kTyZstring: if (shape) *shape = 3; return 1;
    case kTyWstring: if (shape) *shape = 3; return 3;
    case kTyFixstr: if (shape) *shape = 2; return 1;
    case kTyFixustr: if (shape) *shape = 3; return 2;
    default: return 0;
  }
}

}  // namespace

// Each round drops qualifiers and then one alias or byref layer. Pointers and arrays are not
// entered, so a byref alias of a T pointer ends at the T pointer.
int32_t StripRefLayers(TypeTable& types, int32_t t) {
  for (int32_t i = 0; i < kLayers && t != 0; ++i) {
    t = TypeUnqualified(types, t);
    uint8_t k = TypeKindOf(types, t);
    if (k != kTkByref && k != kTkTypedef) return t;
    t = TypeBaseOf(types, t);
  }
  return t;
}

// Const is tested before the qualifiers are dropped, at each layer in turn. The walk stops at a
// pointer, so a const pointee does not make the pointer const.
bool IsConstThroughRef(TypeTable& types, int32_t t) {
  for (int32_t i = 0; i < kLayers && t != 0; ++i) {
    if (TypeIsConst(types, t)) return true;
    int32_t u = TypeUnqualified(types, t);
    uint8_t k = TypeKindOf(types, u);
    if (k != kTkByref && k != kTkTypedef) return false;
    t = TypeBaseOf(types, u);
  }
  return false;
}

// The name "__vxa_span<12>" gives 12: the prefix is 11 characters long and the closing bracket is
// cut off. A result of 0 means no span.
int32_t SpanElementOf(TypeTable& types, int32_t t) {
  const std::string_view name = UdtName(types, StripRefLayers(types, t));
  constexpr std::string_view prefix = "__vxa_span<";
  if (name.size() <= prefix.size() + 1 || !StartsWithLower(name, prefix) || name.back() != '>') return 0;
  const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 1);
  // Ten digits are enough for a 32-bit type id and cannot overflow the 64-bit sum.
  if (digits.empty() || digits.size() > 10) return 0;
  int64_t d = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    d = d * 10 + (c - '0');
  }
  // The number must be an existing type id; checking the range first also keeps the narrowing cast
  // exact.
  return d >= 1 && d <= TypeCount(types) ? static_cast<int32_t>(d) : 0;
}

bool IsSpanType(TypeTable& types, int32_t t) { return SpanElementOf(types, t) != 0; }

// Reads a span's const as a const on its element, since the name records only the bare element.
int32_t SpanElementQualified(TypeTable& types, int32_t t) {
  int32_t e = SpanElementOf(types, t);
  if (e == 0) return 0;
  return IsConstThroughRef(types, t) ? TypeQualified(types, e, kTfConst) : e;
}

// Fixed-length text is stored as an array but counts as text here, giving 0. A dynamic array whose
// number of dimensions is not known counts as one-dimensional.
int32_t ArrayDimensionCount(TypeTable& types, int32_t t) {
  int32_t s = StripRefLayers(types, t);
  if (TypeKindOf(types, s) != kTkArray || FixedTextKind(types, s, nullptr) != 0) return 0;
  if (TypeIsDynArray(types, s)) {
    int32_t d = DynArrayDims(types, s);
    return d > 0 ? d : 1;
  }
  int32_t d = TypeEntryAt(types, s).extra;
  return d > 1 ? d : 1;
}

int32_t StrSliceTextKind(TypeTable& types, int32_t t) {
  const std::string_view name = UdtName(types, StripRefLayers(types, t));
  if (EqualsLower(name, "__vxa_strslice")) return 1;
  if (EqualsLower(name, "__vxa_ustrslice")) return 2;
  if (EqualsLower(name, "__vxa_wstrslice")) return 3;
  return 0;
}

bool IsSpanOrSliceType(TypeTable& types, int32_t t) { return StrSliceTextKind(types, t) != 0 || IsSpanType(types, t); }

int32_t StrSliceUnitType(TypeTable& types, int32_t t) {
  int32_t unit = 0;
  switch (StrSliceTextKind(types, t)) {
    case 1: unit = kTyUbyte; break;
    case 2: unit = kTyUshort; break;
    // A wide unit follows the target's layout: four bytes make it ulong, otherwise ushort.
    case 3: unit = types.layout.wcharBytes == 4 ? kTyUlong : kTyUshort; break;
    default: return 0;
  }
  return IsConstThroughRef(types, t) ? TypeQualified(types, unit, kTfConst) : unit;
}

// Sets shape to 1 for string and ustring, 2 or 3 for fixed-length text, 4 for a pointer to zstring
// or wstring and 5 for a string slice. It stays 0 when the result is 0.
int32_t SliceableTextKind(TypeTable& types, int32_t t, int32_t& shape) {
  shape = 0;
  if (int32_t k = StrSliceTextKind(types, t)) {
    shape = 5;
    return k;
  }
  int32_t s = StripRefLayers(types, t);
  if (int32_t k = FixedTextKind(types, s, &shape)) return k;
  if (TypeKindOf(types, s) == kTkPointer) {
    int b = TypeBuiltinOf(types, TypeUnqualified(types, TypeBaseOf(types, s)));
    if (b == kTyZstring || b == kTyWstring) {
      shape = 4;
      return b == kTyZstring ? 1 : 3;
    }
    return 0;
  }
  int b = TypeBuiltinOf(types, s);
  if (b == kTyString || b == kTyUstring) {
    shape = 1;
    return b == kTyString ? 1 : 2;
  }
  return 0;
}

int32_t SliceMixResultType(TypeTable& types, int32_t a, int32_t b) {
  int32_t ka = StrSliceTextKind(types, a), kb = StrSliceTextKind(types, b);
  // Exactly one side has to be a slice; two slices or none give 0.
  if ((ka != 0) == (kb != 0)) return 0;
  int32_t k = ka != 0 ? ka : kb;
  if (k == 1) return kTyString;
  if (k == 2) return kTyUstring;
  // For a wide slice the other operand's type is the result, whatever it is.
  return ka != 0 ? b : a;
}

// Goes by the spelling of the type, where StrSliceTextKind goes by its interned record name.
int32_t PublicSliceKind(TypeTable& types, int32_t t) {
  int32_t s = StripRefLayers(types, t);
  if (TypeKindOf(types, s) != kTkUdt) return 0;
  const std::string spelling = TypeSpelling(types, s);
  if (EqualsLower(spelling, "slice")) return 1;
  if (EqualsLower(spelling, "uslice")) return 2;
  if (EqualsLower(spelling, "wslice")) return 3;
  return 0;
}

// Returns -1 for no conversion, 152 when the text kinds agree and 159 when they differ. A ustring
// has kind 2, so it costs 152 to a uslice and 159 to a slice.
int32_t SliceConversionCost(TypeTable& types, int32_t source, int32_t target) {
  int32_t c = PublicSliceKind(types, target);
  // A source that is itself a slice is not converted here, whatever its kind.
  if (c == 0 || source == 0 || PublicSliceKind(types, source) != 0) return -1;
  int32_t s = StripRefLayers(types, source);
  if (int32_t k = FixedTextKind(types, s, nullptr)) return k == c ? 152 : 159;
  if (TypeKindOf(types, s) == kTkPointer) {
    int b = TypeBuiltinOf(types, StripRefLayers(types, TypeBaseOf(types, s)));
    // Pointers must agree in kind: a wstring pointer converts to a wslice but not, at a higher
    // cost, to a slice.
    return (b == kTyWstring && c == 3) || (b == kTyZstring && c == 1) ? 152 : -1;
  }
  int32_t k = 0;
  switch (TypeBuiltinOf(types, s)) {
    case kTyString:
    case kTyZstring: k = 1; break;
    case kTyWstring: k = 3; break;
    case kTyUstring: k = 2; break;
    default: return -1;
  }
  return k == c ? 152 : 159;
}

// a is the source and b the target; the order matters.
bool IsSliceToZstring(TypeTable& types, int32_t a, int32_t b) {
  return PublicSliceKind(types, a) != 0 && TypeBuiltinOf(types, StripRefLayers(types, b)) == kTyZstring;
}

}  // namespace vexa
