// Initialisers of records and arrays. A record is seen as its leaves (the
// scalars, strings and descriptors of its flattened layout); a list is
// paired with them either by its shape (nested parentheses for nested
// records, brace lists for arrays, only the first member of a union) or,
// when the shape does not fit, element after element. The same pairing
// gives the constant byte image of a static variable and the stores of a
// run-time initialisation.
#include "src/mir/lowerinit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerglobal.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_fold.h"
#include "symbols/constants/const_value.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// FlattenUdtLeaves fails at depth 9, so records may be nested in one another nine deep, counting
// the outermost at depth 0. ForEachFixedTextField stops its walk by the same limit.
constexpr int32_t kLeafDepth = 9;
// Nesting limit for the lists themselves. ListToFields and FlattenInitialiserList fail beyond it,
// while FlattenBraceLeaves stops opening braces there and keeps the inner list as one element.
constexpr int32_t kMatchDepth = 8;
// Deepest nesting of anonymous blocks that the matcher tracks. Its per-level arrays have one entry
// more, because level 0 is the record itself.
constexpr int32_t kUnionLevels = 16;
constexpr int32_t kMaxDims = 8;
// Bounds the total number of symbols one ListToFields call steps over while it looks for field
// symbols. When it runs out, the next field finds no symbol and the match fails.
constexpr int32_t kMemberWalk = 100000;
// Leaves of one object at most; a larger layout is initialised at run time
// rather than listed leaf by leaf.
constexpr int64_t kMaxLeaves = int64_t{1} << 20;

// The result points into the layout table and is null when there is no table or the type has no
// entry in it. Several callers copy the layout before a loop that calls other lowering code, so
// that they do not depend on the table's storage staying in place.
const UdtLayout* LayoutOf(Lowerer& l, int32_t type) {
  if (!l.udtLayouts) return nullptr;
  const int32_t index = UdtLayoutIndex(*l.udtLayouts, TypeUnqualified(*l.types, type));
  return index < 0 ? nullptr : &l.udtLayouts->layouts[static_cast<size_t>(index)];
}

// The fields of all layouts share one table; i counts from the record's firstField and is not
// checked against fieldCount, so callers keep it in range.
const UdtField& FieldOf(Lowerer& l, const UdtLayout& u, int32_t i) {
  return l.udtLayouts->fields[static_cast<size_t>(u.firstField + i)];
}

bool IsUdt(Lowerer& l, int32_t type) {
  return type && TypeKindOf(*l.types, TypeUnqualified(*l.types, type)) == kTkUdt;
}

// The symbol that declares a record type, 0 when none is found.
int32_t TypeDeclSymbol(Lowerer& l, int32_t type) {
  // The type knows its name and declaring scope but not its symbol, so the symbol is looked up
  // again. A match that is not a type declaration counts as not found, which makes HasMember,
  // IsUnionType and the matcher treat the record as having no known members.
  type = TypeUnqualified(*l.types, type);
  const int32_t name = TypeNameOf(*l.types, type), scope = TypeScopeOf(*l.types, type);
  const int32_t s = LookupInScopeAs(*l.symbols, scope, name, true);
  const Symbol* sym = SymbolOf(l, s);
  return sym && sym->kind == kDeclType ? s : 0;
}

// The name is interned and looked up by its lower-case id from the record's member scope. A record
// without a type symbol or member scope has no member as far as callers can tell.
bool HasMember(Lowerer& l, int32_t type, const char* name) {
  const Symbol* s = SymbolOf(l, TypeDeclSymbol(l, type));
  if (!s || !s->memberScope) return false;
  return LookupInScope(*l.symbols, s->memberScope, InternedLowerId(*l.interner, Intern(l, name))) != 0;
}

// A fixed-length text type: 1 zstring * N, 2 wstring * N, 3 string * N,
// 4 ustring * N, with N its declared length; 0 for anything else.
int32_t FixedTextKind(Lowerer& l, int32_t type, int32_t& n) {
  // These texts are themselves array types, so code that wants real arrays must rule them out, as
  // IsFixedArray does. The length n is meaningful only when the result is not 0.
  type = TypeUnqualified(*l.types, type);
  n = 0;
  if (TypeKindOf(*l.types, type) != kTkArray || TypeIsDynArray(*l.types, type)) return 0;
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind < 1 || kind > 4) return 0;
  n = TypeLengthOf(*l.types, type);
  return n > 0 ? kind : 0;
}

// Order of preference: the scope the caller passed, the scope recorded for the node, the current
// procedure, then the root. Constant names in an initialiser are resolved from the scope chosen
// here.
int32_t ScopeOf(Lowerer& l, int32_t node, int32_t scope) {
  if (scope) return scope;
  if (int32_t s = NodeScope(*l.info, node)) return s;
  return l.procScope ? l.procScope : l.rootScope;
}

// ---------------------------------------------------------------------------
// Array facts

struct ArrayShape {
  int32_t dims = 0;
  int64_t extent[kMaxDims] = {};
};

// The dimensions of a fixed array with known bounds; false otherwise.
bool ShapeOf(Lowerer& l, int32_t type, ArrayShape& s) {
  type = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, type) != kTkArray || TypeIsDynArray(*l.types, type)) return false;
  // Each dimension takes two entries, a low and a high bound, so a count of 4 means two
  // dimensions. For bounds 1 to 3 the extent below is 3 - 1 + 1 = 3. An unknown bound or an empty
  // range fails, after which the contents of s must not be used.
  s.dims = TypeEntryAt(*l.types, type).count / 2;
  if (s.dims < 1 || s.dims > kMaxDims) return false;
  for (int32_t d = 0; d < s.dims; ++d) {
    bool okLow = false, okHigh = false;
    const int64_t low = ArrayDimBound(*l.types, type, d, false, okLow);
    const int64_t high = ArrayDimBound(*l.types, type, d, true, okHigh);
    if (!okLow || !okHigh || high < low) return false;
    s.extent[d] = high - low + 1;
  }
  return true;
}

// Separates true arrays from fixed-length texts, which share the array kind. Bounds are not
// examined, so an array can pass here and still fail ShapeOf; FlattenArrayInitializer relies on
// that difference for its fallback.
bool IsFixedArray(Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  int32_t n = 0;
  return TypeKindOf(*l.types, type) == kTkArray && !TypeIsDynArray(*l.types, type) && FixedTextKind(l, type, n) == 0 &&
         TypeEntryAt(*l.types, type).count > 0;
}

int32_t ElementTypeOf(Lowerer& l, int32_t type) {
  return TypeUnqualified(*l.types, TypeBaseOf(*l.types, TypeUnqualified(*l.types, type)));
}

int64_t ElementCount(Lowerer& l, int32_t type) { return FixedArrayElementCount(l, TypeUnqualified(*l.types, type)); }

// ---------------------------------------------------------------------------
// Structured matching

struct Matcher {
  Lowerer& l;
  std::vector<int32_t>& elements;
  std::vector<int32_t>& leafIndexes;

  void Record(int32_t node, int32_t leaf) {
    elements.push_back(node);
    leafIndexes.push_back(leaf);
  }

  bool IsListNode(int32_t node) {
    const uint16_t k = KindOf(l, node);
    return k == N_TUPLE || k == N_INITIALIZER;
  }

  bool RecordField(int32_t udt, int32_t leafBase, int32_t node, int32_t& cursor, int32_t depth);

  // Fills one array element from the list at cursor, which must be below the list's count. A
  // record may take several entries, through RecordField; anything else takes one entry, and a
  // nested list in its place makes the shape not fit.
  bool Element(int32_t element, int32_t leafBase, int32_t node, int32_t& cursor, int32_t depth) {
    if (IsUdt(l, element) && !IsStringType(l, element)) return RecordField(element, leafBase, node, cursor, depth);
    const ListHeader h = ListOfNode(*l.tree, node);
    const int32_t child = ChildAt(l, h.start + cursor);
    if (IsListNode(child)) return false;
    Record(child, leafBase);
    ++cursor;
    return true;
  }

  // Walks the fields in declaration order and gives them entries from cursor onwards. Leaves are
  // flattened afresh from offset 0, so o and j index this record's own leaves, and leafBase turns
  // them into indexes of the outermost object. True does not mean the list is used up: callers
  // compare cursor with the count to detect surplus entries.
  bool ListToFields(int32_t udt, int32_t leafBase, int32_t node, int32_t& cursor, int32_t depth) {
    if (depth > kMatchDepth) return false;
    const UdtLayout* u = LayoutOf(l, udt);
    InitLeaves leaves;
    if (!u || !FlattenUdtLeaves(l, udt, 0, leaves, 0)) return false;
    const int32_t n = ListOfNode(*l.tree, node).count;
    const int32_t q = static_cast<int32_t>(leaves.offsets.size());
    const Symbol* ts = SymbolOf(l, TypeDeclSymbol(l, udt));
    if (!ts || !ts->memberScope) return false;
    const Scope* scope = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), ts->memberScope);
    if (!scope) return false;
    // Layout fields carry offsets but not the nesting of anonymous blocks, which is kept on the
    // symbols. Both sequences are therefore walked side by side, and the names must agree at every
    // step.
    int32_t h = scope->first;
    // For each open level: whether it is a union, and how many members of it have begun. Level 0
    // is the record itself, deeper levels are anonymous blocks.
    bool unionLevel[kUnionLevels + 1] = {};
    int32_t counter[kUnionLevels + 1] = {};
    unionLevel[0] = IsUnionType(l, udt);
    int32_t o = 0, walked = 0;
    const UdtLayout layout = *u;
    for (int32_t f = 0; f < layout.fieldCount; ++f) {
      const UdtField field = FieldOf(l, layout, f);
      const int32_t ft = TypeUnqualified(*l.types, field.type);
      const int64_t size = TypeSize(l, ft);
      // The field's symbol, in declaration order.
      const Symbol* fs = nullptr;
      while (h && walked++ < kMemberWalk) {
        const Symbol* s = SymbolOf(l, h);
        h = s ? s->nextInScope : 0;
        // Methods, constants and static members have no place in the instance layout, so they are
        // passed over to keep symbols and fields in step.
        if (s && s->kind == kDeclField && !(s->flags & kSymStatic)) {
          fs = s;
          break;
        }
      }
      if (!fs || fs->name != field.name) return false;
      const int32_t d = fs->attrs.anonDepth, opened = fs->attrs.anonOpens;
      if (d > kUnionLevels) return false;
      // The blocks that open at this field are the innermost `opened` levels. With d = 2 and
      // opened = 1 only level 2 is new; its union flag is bit 1 of the mask. The counter restarts,
      // since a block at the same depth may have been counted earlier.
      for (int32_t lv = d - opened + 1; lv <= d; ++lv) {
        if (lv < 1) continue;
        unionLevel[lv] = (fs->attrs.unionMask >> (lv - 1)) & 1;
        counter[lv] = 0;
      }
      bool skipped = false;
      // A union counts a field that lies directly in it, or a block that opens in it, as one
      // member. In a union of an anonymous record {x, y} followed by z, x raises counter[0] to 1,
      // y leaves it alone because it opens nothing, and z raises it to 2 and is skipped.
      for (int32_t j = 0; j <= d; ++j) {
        if (unionLevel[j] && (j == d || j >= d - opened)) ++counter[j];
      }
      for (int32_t j = 0; j <= d; ++j)
        if (unionLevel[j] && counter[j] >= 2) skipped = true;
      // A leaf that starts before the current field should have been used up by an earlier one.
      // Leaves and fields are out of step then, and going on would pair values with the wrong
      // places.
      if (!skipped && o < q && leaves.offsets[static_cast<size_t>(o)] < field.offset) return false;
      if (o >= q) continue;
      // The field owns the run of leaves from o that start before its end. Members of a union that
      // share its offset fall into the same run: for two 4-byte members at offset 0 the first
      // field takes both leaves, and the value goes to the first.
      int32_t j = o;
      while (j < q && leaves.offsets[static_cast<size_t>(j)] < field.offset + size) ++j;
      // A skipped union member, or a field without leaves such as an unsized text, moves past its
      // leaves but takes no entry from the list.
      if (skipped || j == o) {
        o = j;
        continue;
      }
      // A list shorter than the record is allowed. The fields left over get no pair, and the
      // callers give their bytes zeros or blanks.
      if (cursor >= n) return true;
      const int32_t first = leafBase + o;
      // A type can pass both the record test and the string test. Such a string is a single
      // descriptor leaf, so it must be handled here and not opened as a record.
      if (!IsUdt(l, ft) || IsStringType(l, ft)) {
        int32_t textLength = 0;
        const int32_t text = FixedTextKind(l, ft, textLength);
        // These types are one leaf and take one entry, even though the texts and dynamic arrays
        // are array kinds. A string * N field is not among them and ends the structured match,
        // which leaves the list to element-after-element pairing.
        const bool single = TypeKindOf(*l.types, ft) != kTkArray || TypeIsDynArray(*l.types, ft) ||
                            text == 1 || text == 2 || text == 4;
        if (single) {
          const int32_t child = ChildAt(l, ListOfNode(*l.tree, node).start + cursor);
          if (IsListNode(child)) return false;
          Record(child, first);
          ++cursor;
        } else if (text == 3) {
          return false;
        } else {
          const int32_t element = ElementTypeOf(l, ft);
          const int64_t k = ElementCount(l, ft);
          // The leaves must divide evenly among the elements. Three records of two scalars give 6
          // leaves and per = 2, so element 2 starts at leaf first + 4.
          if (k <= 0 || (j - o) % k != 0) return false;
          const int32_t per = static_cast<int32_t>((j - o) / k);
          const int32_t child = ChildAt(l, ListOfNode(*l.tree, node).start + cursor);
          // Without braces the array draws its elements from the surrounding list and shares its
          // cursor, stopping early if the list ends. A brace list instead counts as one entry of
          // the outer list and has its own cursor; it may be short, but surplus entries fail.
          if (KindOf(l, child) != N_INITIALIZER) {
            for (int64_t e = 0; e < k && cursor < n; ++e)
              if (!Element(element, first + static_cast<int32_t>(e) * per, node, cursor, depth + 1)) return false;
          } else {
            ++cursor;
            int32_t inner = 0;
            const int32_t count = ListOfNode(*l.tree, child).count;
            for (int64_t e = 0; e < k && inner < count; ++e)
              if (!Element(element, first + static_cast<int32_t>(e) * per, child, inner, depth + 1)) return false;
            if (inner < count) return false;
          }
        }
      } else if (!RecordField(ft, first, node, cursor, depth)) {
        return false;
      }
      o = j;
    }
    return true;
  }

  // Handles one dimension per brace level. Strides are counted in leaves, not bytes: for extents 2
  // by 3 with two leaves per element they are 6 and 2, so row 1, column 2 starts at leaf 6 + 4 =
  // 10.
  bool Array(int32_t element, int32_t dim, const ArrayShape& shape, const int64_t* stride, int32_t leafBase,
             int32_t node) {
    const ListHeader h = ListOfNode(*l.tree, node);
    if (h.count > shape.extent[dim]) return false;
    // In the innermost dimension a record without its own parentheses can use several entries, so
    // the cursor is moved by Element and the loop index counts array elements. Entries left at the
    // end mean the shape does not fit.
    if (dim == shape.dims - 1) {
      int32_t cursor = 0;
      for (int64_t i = 0; i < shape.extent[dim] && cursor < h.count; ++i)
        if (!Element(element, leafBase + static_cast<int32_t>(i * stride[dim]), node, cursor, 1)) return false;
      return cursor >= h.count;
    }
    for (int32_t i = 0; i < h.count; ++i) {
      const int32_t child = ChildAt(l, h.start + i);
      if (KindOf(l, child) != N_INITIALIZER) return false;
      if (!Array(element, dim + 1, shape, stride, leafBase + static_cast<int32_t>(i * stride[dim]), child))
        return false;
    }
    return true;
  }
};

// A nested record can be given in three ways, tested in this order: as its own list, as an
// expression that is already a record, or as loose values in the surrounding list. The first two
// use one entry, the last as many as its fields take.
bool Matcher::RecordField(int32_t udt, int32_t leafBase, int32_t node, int32_t& cursor, int32_t depth) {
  const ListHeader h = ListOfNode(*l.tree, node);
  if (cursor >= h.count) return false;
  const int32_t c = ChildAt(l, h.start + cursor);
  const uint16_t k = KindOf(l, c);
  if (k == N_PAREN || k == N_TUPLE || k == N_INITIALIZER) {
    ++cursor;
    int32_t inner = 0;
    if (!ListToFields(udt, leafBase, c, inner, depth + 1)) return false;
    // A nested list must be used up completely; a surplus entry would otherwise be dropped in
    // silence.
    return inner >= ListOfNode(*l.tree, c).count;
  }
  if (IsUdt(l, TypeOfNode(l, c))) {
    // The whole expression is paired with the record's first leaf. LowerAggregateInit recognises
    // it by its record type and moves past all leaves it covers.
    Record(c, leafBase);
    ++cursor;
    return true;
  }
  return ListToFields(udt, leafBase, node, cursor, depth + 1);
}

// Collects the items of a fully braced list with their row-major positions. For extents 3 by 4 the
// strides are 4 and 1, so item 1 of row 2 gets position 9. A missing brace level or a row that is
// too long fails, possibly after some output, which the caller clears.
bool FlattenNested(Lowerer& l, int32_t node, int32_t depth, const ArrayShape& shape, const int64_t* stride,
                   int64_t base, std::vector<int32_t>& elements, std::vector<int64_t>& positions) {
  if (KindOf(l, node) != N_INITIALIZER) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  if (h.count > shape.extent[depth]) return false;
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t child = ChildAt(l, h.start + i);
    if (depth < shape.dims - 1) {
      if (!FlattenNested(l, child, depth + 1, shape, stride, base + i * stride[depth], elements, positions))
        return false;
    } else {
      elements.push_back(child);
      positions.push_back(base + i);
    }
  }
  return true;
}

// Fallback when the braces do not match the dimensions: opens them and keeps the items in order.
// Parenthesised lists stay whole, because they stand for record elements.
void FlattenBraceLeaves(Lowerer& l, int32_t node, std::vector<int32_t>& elements, int32_t depth) {
  const ListHeader h = ListOfNode(*l.tree, node);
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t child = ChildAt(l, h.start + i);
    if (KindOf(l, child) == N_INITIALIZER && depth < kMatchDepth) FlattenBraceLeaves(l, child, elements, depth + 1);
    else elements.push_back(child);
  }
}

// ---------------------------------------------------------------------------
// Constant values

void WriteLittleEndian(std::string& image, int64_t offset, Int128 v, int32_t width) {
  for (int32_t j = 0; j < width; ++j) {
    const uint64_t word = j < 8 ? v.lo : v.hi;
    image[static_cast<size_t>(offset + j)] = static_cast<char>((word >> (8 * (j % 8))) & 0xFF);
  }
}

// The characters of a fixed-length text element, laid out at `offset`.
bool WriteFixedText(Lowerer& l, std::string& image, int64_t offset, int32_t type, int32_t node) {
  const int64_t b = TypeSize(l, type);
  if (offset < 0 || b <= 0 || offset + b > static_cast<int64_t>(image.size())) return false;
  std::string bytes;
  if (!FixedTextImage(l, type, node, static_cast<int32_t>(b), bytes)) return false;
  image.replace(static_cast<size_t>(offset), static_cast<size_t>(b), bytes);
  return true;
}

// Yields the bit pattern to be stored, not a numeric value. Floats are narrowed before their bits
// are taken, so 1.0 becomes 0x3F800000 for a 32-bit leaf and 0x3FF0000000000000 for a 64-bit one.
// False means the expression could not be folded.
bool EvalScalar(Lowerer& l, int32_t node, MirType m, int32_t scope, Int128& out) {
  if (IsFloatMirType(m)) {
    double v = 0;
    if (!FoldFloatConst(*l.tree, node, v, 0, l.symbols, scope, l.interner)) return false;
    if (m == kMirF32) {
      const float f = static_cast<float>(v);
      uint32_t bits = 0;
      std::memcpy(&bits, &f, 4);
      out = MakeInt128(bits, 0);
    } else {
      uint64_t bits = 0;
      std::memcpy(&bits, &v, 8);
      out = MakeInt128(bits, 0);
    }
    return true;
  }
  const ConstValue v = EvalIntConstNode(ConstInputOf(l), node, scope, 0);
  if (!v.ok) return false;
  out = ConstToInt128(v);
  return true;
}

// The element expression that stands for a leaf's value.
int32_t InitValueNode(Lowerer& l, int32_t node) { return UnaliasNode(l, node); }

// ---------------------------------------------------------------------------
// Run-time stores

bool StoreScalarAt(Lowerer& l, MirValue address, int32_t type, int32_t node) {
  const MirType mt = LowerMirType(l, type);
  if (mt == kMirVoid || mt == kMirAgg) return false;
  MirValue v = LowerExpr(l, node);
  if (v.kind == kMirValNone) return false;
  v = ConvertValueForTypes(l, v, mt, TypeOfNode(l, node), type);
  if (v.kind == kMirValNone) return false;
  EmitStore(l, address, v);
  return true;
}

bool StoreStringAt(Lowerer& l, MirValue address, int32_t type, int32_t node) {
  // The ustring test must come first: IsStringType can hold for a ustring as well, and the plain
  // string assignment would then be chosen for it.
  if (IsUStringType(l, type)) return AssignUStringToAddress(l, address, node, false);
  return AssignStringToAddress(l, address, 0, node);
}

}  // namespace

namespace {

bool HoldsFixedTextAt(Lowerer& l, int32_t type, int32_t depth);

// Whether field i of a record shares no byte with another field (a member
// of a union does), so that its blank state can be written alone.
bool FieldStandsAlone(Lowerer& l, const UdtLayout& u, int32_t i) {
  const UdtField& f = FieldOf(l, u, i);
  const int64_t size = TypeSize(l, f.type);
  for (int32_t j = 0; j < u.fieldCount; ++j) {
    const UdtField& g = FieldOf(l, u, j);
    if (j != i && g.offset < f.offset + size && f.offset < g.offset + std::max<int64_t>(TypeSize(l, g.type), 1))
      return false;
  }
  return true;
}

// The fields of a plain record (not a union) whose blank state is spaces.
template <typename Visit>
bool ForEachFixedTextField(Lowerer& l, int32_t type, int32_t depth, Visit visit) {
  const UdtLayout* u = IsUdt(l, type) && !IsUnionType(l, type) ? LayoutOf(l, type) : nullptr;
  if (!u || depth > kLeafDepth) return false;
  bool any = false;
  for (int32_t i = 0; i < u->fieldCount; ++i) {
    const UdtField& f = FieldOf(l, *u, i);
    if (f.bitWidth != 0 || !HoldsFixedTextAt(l, f.type, depth + 1) || !FieldStandsAlone(l, *u, i)) continue;
    any = true;
    if (!visit(f)) break;
  }
  return any;
}

// Only string * N and ustring * N count, since the blank state of zstring * N and wstring * N is
// zeros. Array layers are peeled off first, so an array of arrays of such texts is found too.
bool HoldsFixedTextAt(Lowerer& l, int32_t type, int32_t depth) {
  for (int32_t level = 0; level <= kMaxDims; ++level) {
    int32_t n = 0;
    const int32_t text = FixedTextKind(l, type, n);
    if (text == 3 || text == 4) return true;
    if (!IsFixedArray(l, type)) break;
    type = ElementTypeOf(l, type);
  }
  if (!IsUdt(l, type)) return false;
  // The answer for a record goes through a memo keyed by type, as the same records are asked about
  // again and again by nested layouts and by WriteBlankFixedText.
  return MemoizedTypeWalk(l.memo.fixedTextMemo, type, depth,
                          [&] { return ForEachFixedTextField(l, type, depth, [](const UdtField&) { return false; }); });
}

}  // namespace

// Outside entry to the recursive query; depth 0 gives the walk its full nesting allowance.
bool HoldsFixedText(Lowerer& l, int32_t type) { return HoldsFixedTextAt(l, type, 0); }

// Expects the target bytes to be zero already. For a ustring it writes only the low byte of each
// unit and leaves the high bytes and the final NUL as they are: N = 4 sets bytes 0, 2 and 4 to a
// space. A range outside the image, or a type with no blank state of its own, changes nothing.
void WriteBlankFixedText(Lowerer& l, std::string& image, int64_t offset, int32_t type) {
  int32_t n = 0;
  const int32_t text = FixedTextKind(l, type, n);
  const int64_t b = TypeSize(l, type);
  if (offset < 0 || b <= 0 || offset + b > static_cast<int64_t>(image.size())) return;
  if (IsUdt(l, type)) {
    // A record's fixed-length texts start blank, each in its place.
    ForEachFixedTextField(l, type, 0, [&](const UdtField& f) {
      WriteBlankFixedText(l, image, offset + f.offset, f.type);
      return true;
    });
    return;
  }
  if (text != 3 && text != 4) {
    // An array of fixed-length texts: every element starts blank.
    if (!IsFixedArray(l, type) || !HoldsFixedText(l, type)) return;
    const int32_t e = ElementTypeOf(l, type);
    const int64_t es = TypeSize(l, e), count = ElementCount(l, type);
    for (int64_t k = 0; es > 0 && k < count; ++k) WriteBlankFixedText(l, image, offset + k * es, e);
    return;
  }
  if (text == 3) {
    image.replace(static_cast<size_t>(offset), static_cast<size_t>(b), static_cast<size_t>(b), ' ');
    return;
  }
  // A ustring * N holds N - 1 UTF-16 spaces before its NUL.
  for (int64_t j = 0; j + 1 < n && (j + 1) * 2 <= b; ++j) image[static_cast<size_t>(offset + j * 2)] = ' ';
}

// ---------------------------------------------------------------------------
// Leaves

bool FlattenUdtLeaves(Lowerer& l, int32_t type, int64_t base, InitLeaves& out, int32_t depth) {
  if (depth >= kLeafDepth) return false;
  const UdtLayout* u = LayoutOf(l, type);
  if (!u || u->fieldCount <= 0) return false;
  const UdtLayout layout = *u;
  for (int32_t i = 0; i < layout.fieldCount; ++i) {
    const UdtField f = FieldOf(l, layout, i);
    const int32_t ft = TypeUnqualified(*l.types, f.type);
    // Leaves are addressed by whole bytes, which a bit-field does not have. LowerAggregateInit
    // answers this failure by trying LowerBitFieldUdtInit.
    if (f.bitWidth != 0) return false;
    const MirType m = LowerMirType(l, ft);
    const int64_t at = base + f.offset;
    auto leaf = [&](int64_t o, MirType mt, int32_t t) {
      out.offsets.push_back(o);
      out.mirTypes.push_back(mt);
      out.types.push_back(t);
    };
    if (m == kMirVoid) {
      const int b = TypeKindOf(*l.types, ft) == kTkBuiltin ? TypeBuiltinOf(*l.types, ft) : 0;
      // A text without a length has no storage to fill, so it adds no leaf and the record can
      // still be flattened.
      if (b == kTyZstring || b == kTyWstring) continue;
      return false;
    }
    if (m != kMirAgg) {
      leaf(at, m, ft);
      continue;
    }
    int32_t n = 0;
    if (TypeKindOf(*l.types, ft) == kTkArray) {
      // Both are one unit for an initialiser: the text as its characters, the dynamic array as its
      // descriptor. Neither is split into elements.
      if (FixedTextKind(l, ft, n) || TypeIsDynArray(*l.types, ft)) {
        leaf(at, kMirAgg, ft);
        continue;
      }
      const int32_t e = ElementTypeOf(l, ft);
      if (!IsUdt(l, e)) {
        // An array of fixed-length texts is one text leaf per element.
        int32_t length = 0;
        const MirType em = FixedTextKind(l, e, length) ? kMirAgg : LowerMirType(l, e);
        // An aggregate element is accepted only if it is a fixed-length text, which is what a
        // non-zero length tells. Arrays of string descriptors are refused and leave the record to
        // other lowering.
        if (em == kMirVoid || (em == kMirAgg && length == 0)) return false;
        // Dividing the sizes counts the elements over all dimensions at once: 2 by 3 four-byte
        // integers give 24 / 4 = 6 leaves.
        const int64_t es = TypeSize(l, e), k = es > 0 ? TypeSize(l, ft) / es : 0;
        if (es <= 0 || k <= 0 || static_cast<int64_t>(out.offsets.size()) + k > kMaxLeaves) return false;
        for (int64_t j = 0; j < k; ++j) leaf(at + j * es, em, e);
        continue;
      }
      const int64_t es = TypeSize(l, e), k = ElementCount(l, ft);
      if (IsStringType(l, e) || es <= 0 || k <= 0 || k > kMaxLeaves) return false;
      // The total is tested before every element as well, since each record can add many leaves
      // and a check on k alone would not bound the result.
      for (int64_t j = 0; j < k; ++j)
        if (static_cast<int64_t>(out.offsets.size()) > kMaxLeaves || !FlattenUdtLeaves(l, e, at + j * es, out, depth + 1))
          return false;
      continue;
    }
    // This test must precede the record test. A string type that also passes as a record would
    // otherwise be broken up into its members and lose its meaning as one string.
    if (IsStringType(l, ft)) {
      leaf(at, kMirAgg, ft);
      continue;
    }
    if (IsUdt(l, ft)) {
      if (!FlattenUdtLeaves(l, ft, at, out, depth + 1)) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool IsUnionType(Lowerer& l, int32_t type) {
  const Symbol* s = SymbolOf(l, TypeDeclSymbol(l, type));
  return s && (s->flags & kSymUnion) != 0;
}

// Appends pairs to the two vectors and does not clear them. Arrays need a brace list and records a
// parenthesised one. A list that yields no pair at all counts as a failure, as do surplus entries.
bool MatchInitialiserList(Lowerer& l, int32_t type, int32_t node, std::vector<int32_t>& elements,
                          std::vector<int32_t>& leafIndexes) {
  if (type == 0) return false;
  const int32_t t = TypeUnqualified(*l.types, type);
  Matcher m{l, elements, leafIndexes};
  if (TypeKindOf(*l.types, t) == kTkArray) {
    ArrayShape shape;
    if (TypeIsDynArray(*l.types, t) || KindOf(l, node) != N_INITIALIZER || !ShapeOf(l, t, shape)) return false;
    const int32_t e = ElementTypeOf(l, t);
    int64_t f = 1;
    if (!IsUdt(l, e) || IsStringType(l, e)) {
      // Arrays of texts and strings are not matched by shape here. Their callers place items by
      // array position, or pair them leaf by leaf.
      if (LowerMirType(l, e) == kMirAgg) return false;
    } else {
      InitLeaves leaves;
      if (!FlattenUdtLeaves(l, e, 0, leaves, 0)) return false;
      f = static_cast<int64_t>(leaves.offsets.size());
    }
    int64_t stride[kMaxDims] = {};
    // Strides are built from the last dimension outwards. With f = 2 leaves per element and
    // extents 2 by 3, stride[1] is 2 and stride[0] is 2 * 3 = 6.
    stride[shape.dims - 1] = f;
    for (int32_t d = shape.dims - 2; d >= 0; --d) stride[d] = stride[d + 1] * shape.extent[d + 1];
    if (!m.Array(e, 0, shape, stride, 0, node)) return false;
  } else if (IsUdt(l, t) && (KindOf(l, node) == N_PAREN || KindOf(l, node) == N_TUPLE)) {
    int32_t cursor = 0;
    if (!m.ListToFields(t, 0, node, cursor, 0)) return false;
    if (cursor < ListOfNode(*l.tree, node).count) return false;
  } else {
    return false;
  }
  return !elements.empty();
}

// Unlike FlattenBraceLeaves this opens parenthesised lists as well, since its results are paired
// with leaves and not with array elements. A plain parenthesised expression remains one element.
bool FlattenInitialiserList(Lowerer& l, int32_t node, std::vector<int32_t>& elements, int32_t depth) {
  if (depth > kMatchDepth) return false;
  const ListHeader h = ListOfNode(*l.tree, node);
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t child = ChildAt(l, h.start + i);
    const uint16_t k = KindOf(l, child);
    if (k == N_TUPLE || k == N_INITIALIZER) {
      if (!FlattenInitialiserList(l, child, elements, depth + 1)) return false;
    } else {
      elements.push_back(child);
    }
  }
  return true;
}

// Gives items and their element positions as parallel vectors, with positions in rising order. For
// extents 2 by 3, {{1}, {4, 5}} gives positions 0, 3 and 4. In the fallback, items simply count up
// from 0 and can run past the array's end, so callers must compare positions with its length.
void FlattenArrayInitializer(Lowerer& l, int32_t type, int32_t node, std::vector<int32_t>& elements,
                             std::vector<int64_t>& positions) {
  elements.clear();
  positions.clear();
  ArrayShape shape;
  if (ShapeOf(l, type, shape) && shape.dims >= 2) {
    int64_t stride[kMaxDims] = {};
    stride[shape.dims - 1] = 1;
    for (int32_t d = shape.dims - 2; d >= 0; --d) stride[d] = stride[d + 1] * shape.extent[d + 1];
    if (FlattenNested(l, node, 0, shape, stride, 0, elements, positions)) return;
    elements.clear();
    positions.clear();
  }
  // ShapeOf also fails when a bound is unknown, so the number of dimensions is read again without
  // the bounds. With one dimension a nested brace list is kept as a single item and not opened.
  const int32_t dims = IsFixedArray(l, type) ? TypeEntryAt(*l.types, TypeUnqualified(*l.types, type)).count / 2 : 0;
  if (dims < 2) {
    const ListHeader h = ListOfNode(*l.tree, node);
    for (int32_t i = 0; i < h.count; ++i) elements.push_back(ChildAt(l, h.start + i));
  } else {
    FlattenBraceLeaves(l, node, elements, 0);
  }
  for (size_t i = 0; i < elements.size(); ++i) positions.push_back(static_cast<int64_t>(i));
}

// A result of 0 covers an empty list, a nested one and a node that is no brace list; callers
// cannot tell these apart.
int32_t FlatInitializerCount(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_INITIALIZER) return 0;
  const ListHeader h = ListOfNode(*l.tree, node);
  for (int32_t i = 0; i < h.count; ++i)
    if (KindOf(l, ChildAt(l, h.start + i)) == N_INITIALIZER) return 0;
  return h.count;
}

// ---------------------------------------------------------------------------
// Constant addresses

bool ResolveStaticAddress(Lowerer& l, int32_t node, int32_t& kind, int32_t& target, bool strict) {
  node = UnaliasNode(l, node);
  // Peels at most eight nested conversions. The second argument holds the address, the first one
  // the type.
  for (int32_t step = 0; step < 8 && KindOf(l, node) == N_CALL; ++step) {
    // cptr(T, x) and cast(T, x) keep the address.
    const ListHeader h = ListOfNode(*l.tree, node);
    const int32_t callee = UnaliasNode(l, h.head);
    if (KindOf(l, callee) != N_IDENT) break;
    const std::string& name = NameText(l, static_cast<int32_t>(IdentOfNode(*l.tree, callee).name));
    if ((name == "cptr" || name == "cast") && h.count == 2) {
      node = UnaliasNode(l, ChildAt(l, h.start + 1));
      continue;
    }
    break;
  }
  int32_t examined = 0;
  switch (KindOf(l, node)) {
    case N_CALL: {
      const ListHeader h = ListOfNode(*l.tree, node);
      const int32_t callee = UnaliasNode(l, h.head);
      if (KindOf(l, callee) != N_IDENT || h.count != 1) return false;
      if (NameText(l, static_cast<int32_t>(IdentOfNode(*l.tree, callee).name)) != "procptr") return false;
      examined = UnaliasNode(l, ChildAt(l, h.start));
      // A literal names no procedure, and without this test it would be accepted further down as
      // the address of a text.
      if (KindOf(l, examined) == N_STRING_LIT) return false;
      break;
    }
    case N_ADDROF:
      examined = UnaliasNode(l, UnaryOfNode(*l.tree, node).operand);
      break;
    default:
      return false;
  }
  std::string text;
  // The text becomes a literal of the module, and its global serves as the target. This is tried
  // before symbols, so a named string constant resolves in the same way as a literal.
  if (ConstStringText(l, examined, text, 0)) {
    kind = 1;
    target = AddStringLiteral(*l.module, text, *l.interner);
    return true;
  }
  const uint16_t k = KindOf(l, examined);
  if (k != N_IDENT && k != N_MEMBER) return false;
  // The decision recorded for the node has priority over its plain symbol, so that the address
  // belongs to the declaration that was actually chosen.
  int32_t symbol = NodeDecision(*l.info, examined);
  if (!symbol) symbol = NodeSymbol(*l.info, examined);
  const Symbol* s = SymbolOf(l, symbol);
  if (!s) return false;
  if (s->kind == kDeclProc) {
    const int32_t fn = DeclareCallee(l, symbol);
    // The callee is declared in the module first, because the relocation refers to it by name and
    // the name is taken from the module's function entry.
    if (fn < 0 || !l.module->functions[static_cast<size_t>(fn)]) return false;
    kind = 2;
    target = l.module->functions[static_cast<size_t>(fn)]->name;
    return true;
  }
  // A member expression can stand only for a procedure here. Variables must be plain names; in
  // strict mode they must also be shared or static.
  if (k != N_IDENT || s->kind != kDeclVar) return false;
  if (strict && !(s->flags & (kSymShared | kSymStatic))) return false;
  const int32_t g = GlobalOfSymbol(l, symbol);
  if (g < 0) return false;
  kind = 1;
  target = g;
  return true;
}

// ---------------------------------------------------------------------------
// Constant images

bool BuildConstantImage(Lowerer& l, int32_t type, int32_t init, int32_t byteSize, std::string& image, int32_t scope,
                        std::vector<ImageReloc>* relocs) {
  const uint16_t nk = KindOf(l, init);
  if (byteSize <= 0 || (nk != N_PAREN && nk != N_TUPLE && nk != N_INITIALIZER)) return false;
  const int32_t t = TypeUnqualified(*l.types, type);
  InitLeaves leaves;
  if (TypeKindOf(*l.types, t) != kTkArray) {
    if (!FlattenUdtLeaves(l, t, 0, leaves, 0)) return false;
  } else {
    if (TypeIsDynArray(*l.types, t)) return false;
    const int32_t r = ElementTypeOf(l, t);
    int32_t n = 0;
    const int32_t text = FixedTextKind(l, r, n);
    const int32_t u = TypeSize(l, r);
    // Texts are placed by array position here. If an item does not fit or is not constant, control
    // falls through to the general path below instead of failing.
    if (text && u > 0 && byteSize >= u && byteSize / u <= kMaxLeaves) {
      // An array of fixed-length texts: one text per element.
      const int64_t k = byteSize / u;
      std::vector<int32_t> elements;
      std::vector<int64_t> positions;
      FlattenArrayInitializer(l, t, init, elements, positions);
      // Node 0 marks an element without an item. Listed items are entered by position, so gaps
      // left by short rows in a nested list are found in the loop below.
      std::vector<int32_t> byPosition(static_cast<size_t>(k), 0);
      bool fits = !elements.empty();
      for (size_t i = 0; fits && i < elements.size(); ++i) {
        if (positions[i] >= k) fits = false;
        else byPosition[static_cast<size_t>(positions[i])] = elements[i];
      }
      if (fits) {
        std::string bytes(static_cast<size_t>(k * u), '\0');
        for (int64_t p = 0; fits && p < k; ++p) {
          if (byPosition[static_cast<size_t>(p)] == 0) {
            // An unlisted text holds the spaces an empty text assigned to
            // it would.
            WriteBlankFixedText(l, bytes, p * u, r);
            continue;
          }
          fits = WriteFixedText(l, bytes, p * u, r, byPosition[static_cast<size_t>(p)]);
        }
        // The elements must fill the image exactly. A byteSize of 10 with texts of 4 bytes gives k
        // = 2 and 8 bytes, which is rejected.
        if (fits && static_cast<int64_t>(bytes.size()) == byteSize) {
          image = bytes;
          return true;
        }
      }
    }
    const MirType rm = LowerMirType(l, r);
    if (rm == kMirVoid) return false;
    if (rm == kMirAgg) {
      const int64_t k = u > 0 ? byteSize / u : 0;
      if (u <= 0 || k <= 0 || k > kMaxLeaves) return false;
      // The records are flattened one after another into the same leaf list, each with its own
      // byte base, so the leaf indexes run on from element to element. The matcher's strides
      // assume just this order.
      for (int64_t j = 0; j < k; ++j)
        if (static_cast<int64_t>(leaves.offsets.size()) > kMaxLeaves || !FlattenUdtLeaves(l, r, j * u, leaves, 0))
          return false;
    } else {
      const int64_t es = TypeSizeOf(*l.types, r), k = es > 0 ? byteSize / es : 0;
      if (k <= 0 || k > kMaxLeaves) return false;
      for (int64_t j = 0; j < k; ++j) {
        leaves.offsets.push_back(j * es);
        leaves.mirTypes.push_back(rm);
        leaves.types.push_back(r);
      }
    }
  }
  std::vector<int32_t> elements, leafIndexes;
  const bool structured = MatchInitialiserList(l, t, init, elements, leafIndexes);
  // A failed match may have left pairs behind, so both vectors are emptied before the list is
  // flattened and paired in plain order.
  if (!structured) {
    elements.clear();
    leafIndexes.clear();
    if (!FlattenInitialiserList(l, init, elements, 0)) return false;
  }
  const size_t q = leaves.offsets.size();
  // Too few elements are fine, as the rest keeps its zeros or blanks; more elements than leaves
  // cannot be placed.
  if (elements.empty() || elements.size() > q) return false;
  std::string bytes(static_cast<size_t>(byteSize), '\0');
  // Fixed-length texts that no element reaches start as spaces, as
  // declared ones do.
  for (size_t i = 0; i < q; ++i)
    if (leaves.mirTypes[i] == kMirAgg && leaves.types[i]) WriteBlankFixedText(l, bytes, leaves.offsets[i], leaves.types[i]);
  const int32_t pointerBytes = PointerBits(l) / 8;
  for (size_t e = 0; e < elements.size(); ++e) {
    // With a structured match the pair names its leaf; otherwise element e belongs to leaf e.
    const size_t i = structured ? static_cast<size_t>(leafIndexes[e]) : e;
    if (i >= q) return false;
    const int64_t off = leaves.offsets[i];
    const MirType m = leaves.mirTypes[i];
    const int32_t node = InitValueNode(l, elements[e]);
    if (m == kMirAgg) {
      if (!leaves.types[i] || !WriteFixedText(l, bytes, off, leaves.types[i], node)) return false;
      continue;
    }
    int32_t width = 0;
    switch (m) {
      case kMirI8: width = 1; break;
      case kMirI16: width = 2; break;
      case kMirI32: case kMirF32: width = 4; break;
      case kMirI64: case kMirF64: width = 8; break;
      case kMirI128: width = 16; break;
      case kMirPtr: width = pointerBytes; break;
      default: return false;
    }
    if (off < 0 || off + width > byteSize) return false;
    // The address is not known yet, so the bytes stay zero and a relocation records where it
    // belongs. Pointers that do not resolve, such as a constant number, go on to the integer path
    // and are evaluated as 64-bit values, then cut to the pointer width.
    if (m == kMirPtr && relocs) {
      int32_t kind = 0, target = 0;
      if (ResolveStaticAddress(l, node, kind, target, false)) {
        relocs->push_back(ImageReloc{off, kind, target});
        continue;
      }
    }
    Int128 v;
    if (!EvalScalar(l, node, m == kMirPtr ? kMirI64 : m, ScopeOf(l, node, scope), v)) return false;
    // A boolean is brought to its one-byte stored form from whatever integer the expression gave,
    // so the image agrees with the representation of booleans elsewhere.
    if (m == kMirI8 && leaves.types[i] && IsBoolType(l, leaves.types[i]))
      v = MakeInt128(static_cast<uint64_t>(BooleanByte(static_cast<int64_t>(v.lo))), 0);
    WriteLittleEndian(bytes, off, v, width);
  }
  image = bytes;
  return true;
}

// ---------------------------------------------------------------------------
// Records at run time

bool LowerAggregateInit(Lowerer& l, int32_t slot, int32_t destType, int32_t init, MirValue address) {
  MirValue dest = slot >= 0 ? MirSlotValue(slot) : address;
  if (dest.kind == kMirValNone || destType == 0) return false;
  const int32_t t = TypeUnqualified(*l.types, destType);
  init = KindOf(l, init) == N_PAREN || KindOf(l, init) == N_TUPLE ? init : 0;
  if (!init || !IsUdt(l, t) || !LayoutOf(l, t)) return false;
  // Records with constructors, destructors or copy procedures are built by
  // the object lowering, not field by field.
  if (HasMember(l, t, "__ctor") || HasMember(l, t, "let") || HasMember(l, t, "__dtor")) return false;
  const int32_t size = TypeSize(l, t);
  const ListHeader h = ListOfNode(*l.tree, init);
  const bool typeForm = KindOf(l, init) == N_TUPLE && (NodeFlagsAt(*l.tree, init) & NF_TYPE_FORM);
  if (h.count == 0) return false;
  if (h.count == 1) {
    const int32_t x = ChildAt(l, h.start);
    const int32_t xt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, x)));
    // A single entry of the record's own type is a copy, not a field value. It is copied here only
    // in the explicit type form and if no strings are held, because a plain byte copy would make
    // two records share one string.
    if (xt == t) {
      if (!typeForm || RecordHoldsStrings(l, t, 0)) return false;
      MirValue from = LowerAddress(l, x);
      MirValue v = from.kind != kMirValNone ? EmitLoad(l, from, kMirAgg, size) : LowerExpr(l, x);
      if (v.kind == kMirValNone) return false;
      EmitStore(l, dest, v);
      return true;
    }
  }
  InitLeaves leaves;
  if (!FlattenUdtLeaves(l, t, 0, leaves, 0)) return LowerBitFieldUdtInit(l, dest, t, init);
  const int32_t q = static_cast<int32_t>(leaves.offsets.size());
  if (q == 0) return false;
  std::vector<int32_t> elements, starts;
  const bool structured = MatchInitialiserList(l, t, init, elements, starts);
  if (!structured) {
    elements.clear();
    starts.clear();
    if (!FlattenInitialiserList(l, init, elements, 0)) return false;
  }
  const int32_t v = static_cast<int32_t>(elements.size());
  // Each element needs a leaf of its own, so a list longer than the leaves cannot be placed, and
  // an empty one gives nothing to store.
  if (v == 0 || v > q) return false;
  struct Gap {
    int64_t offset, length;
  };
  struct Store {
    int64_t offset;
    MirValue value;
  };
  struct Deferred {
    int32_t node;
    int64_t offset;
    int32_t type;
  };
  // Scalars are lowered during the pairing loop and stored afterwards, so an element's value is
  // computed before the destination is touched. Strings and owning records are written by their
  // own routines and keep only the node until then.
  std::vector<Gap> gaps;
  std::vector<Store> stores;
  std::vector<Deferred> strings, objects;
  // End of the bytes that the elements have claimed so far. It is kept as a maximum because
  // overlapping union leaves can end before an earlier one does.
  int64_t covered = 0;
  int32_t leaf = 0;
  auto leafEnd = [&](int32_t i) {
    const int32_t lt = leaves.types[static_cast<size_t>(i)];
    const int64_t s = lt ? TypeSize(l, lt) : MirTypeByteSize(leaves.mirTypes[static_cast<size_t>(i)]);
    return leaves.offsets[static_cast<size_t>(i)] + s;
  };
  for (int32_t k = 0; k < v; ++k) {
    if (structured) {
      const int32_t target = starts[static_cast<size_t>(k)];
      // Pairs must come in rising leaf order, since gaps are found by comparing each target with
      // the next free leaf.
      if (target < leaf) return false;
      // Leaves jumped over form a gap to be cleared. For ((1), 2) on a record with leaves at 0, 4
      // and 8, the second element targets leaf 2 while leaf 1 is next, which gives a gap at offset
      // 4 of length 4.
      if (leaf < target && target <= q) {
        const int64_t g0 = std::max(leaves.offsets[static_cast<size_t>(leaf)], covered);
        const int64_t g1 = target == q ? size : leaves.offsets[static_cast<size_t>(target)];
        if (g0 < g1) gaps.push_back(Gap{g0, g1 - g0});
        leaf = target;
      }
    }
    if (leaf >= q) return false;
    const int32_t e = elements[static_cast<size_t>(k)];
    const int32_t et = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, e)));
    const int64_t at = leaves.offsets[static_cast<size_t>(leaf)];
    const int32_t lt = leaves.types[static_cast<size_t>(leaf)];
    // Uses up the current leaf and those after it that start before `end`. Scalars pass at + 1,
    // which also drops union members at the same offset; a whole record passes its end, which
    // drops all leaves inside it.
    auto consume = [&](int64_t end) {
      do {
        covered = std::max(covered, leafEnd(leaf));
        ++leaf;
      } while (leaf < q && leaves.offsets[static_cast<size_t>(leaf)] < end);
    };
    if (IsStringType(l, lt) && !IsUdt(l, et)) {
      strings.push_back(Deferred{e, at, lt});
      consume(at + 1);
      continue;
    }
    if (IsUdt(l, et)) {
      // A whole record element initialises the nested record at this leaf.
      const int32_t s = TypeSize(l, et);
      if (s <= 0) return false;
      if (RecordNeedsObjectCode(l, et, 0) || RecordHoldsStrings(l, et, 0) || TypeHasCustomCopy(l, et) ||
          TypeNeedsDestructor(l, et)) {
        // A record that owns strings or has its own copying is copied into
        // place, so that the list and its source each hold their own.
        objects.push_back(Deferred{e, at, et});
        consume(at + s);
        continue;
      }
      MirValue value = LowerExpr(l, e);
      if (value.kind == kMirValNone || value.type != kMirAgg) return false;
      stores.push_back(Store{at, value});
      consume(at + s);
      continue;
    }
    int32_t n = 0;
    if (lt && FixedTextKind(l, lt, n)) {
      strings.push_back(Deferred{e, at, lt});
      consume(at + 1);
      continue;
    }
    const MirType m = leaves.mirTypes[static_cast<size_t>(leaf)];
    if (m == kMirAgg || m == kMirVoid) return false;
    MirValue value = LowerExpr(l, e);
    if (value.kind == kMirValNone) return false;
    value = ConvertValueForTypes(l, value, m, TypeOfNode(l, e), lt);
    if (value.kind == kMirValNone) return false;
    stores.push_back(Store{at, value});
    consume(at + 1);
  }
  // The order matters: gaps are cleared before the values are stored, so a clear cannot wipe a
  // stored value.
  for (const Gap& g : gaps) EmitMemset(l, FieldAddress(l, dest, g.offset), 0, g.length);
  for (const Store& s : stores) EmitStore(l, FieldAddress(l, dest, s.offset), s.value);
  for (const Deferred& d : strings) {
    MirValue at = FieldAddress(l, dest, d.offset);
    int32_t n = 0;
    const int32_t text = FixedTextKind(l, d.type, n);
    if (text) {
      int32_t length = 0;
      const int32_t kind = StringKindOfType(l, d.type, length);
      bool stored = false;
      if (kind == 1 || kind == 3) stored = StoreStringToBuffer(l, at, StringSizeWord(l, kind, length), d.node);
      else if (kind == 2) stored = AssignWideToAddress(l, at, length, d.node);
      else if (kind == 4) stored = AssignToFixedUString(l, at, d.type, d.node, true);
      if (!stored) return false;
    } else if (!StoreStringAt(l, at, d.type, d.node)) {
      return false;
    }
  }
  for (const Deferred& d : objects) {
    const MirValue from = LowerAddress(l, d.node);
    if (from.kind == kMirValNone) return false;
    CopyConstructValue(l, FieldAddress(l, dest, d.offset), from, d.type);
  }
  // Covers leaves after the last element, together with the tail padding. It starts at or after
  // `covered`, so it may come after the stores. With leaves at 0, 4 and 8, size 12 and two
  // elements, it clears 4 bytes from offset 8. The range joins the gaps so that the loop below
  // sees its texts.
  if (leaf < q) {
    const int64_t from = std::max(leaves.offsets[static_cast<size_t>(leaf)], covered);
    if (from < size) {
      EmitMemset(l, FieldAddress(l, dest, from), 0, size - from);
      gaps.push_back(Gap{from, size - from});
    }
  }
  // A fixed-length text that the list leaves out starts as spaces, as a
  // declared one does, not as the zeros around it.
  for (int32_t i = 0; i < q; ++i) {
    const int32_t lt = leaves.types[static_cast<size_t>(i)];
    const int64_t at = leaves.offsets[static_cast<size_t>(i)];
    int32_t length = 0;
    const int32_t kind = lt ? StringKindOfType(l, lt, length) : -1;
    // Only texts that start inside a cleared range are blanked; a listed one already has its
    // value.
    if (kind != 3 && kind != 4) continue;
    bool leftOut = false;
    for (const Gap& g : gaps) leftOut = leftOut || (at >= g.offset && at < g.offset + g.length);
    if (!leftOut) continue;
    if (kind == 3) EmitMemset(l, FieldAddress(l, dest, at), 32, TypeLengthOf(*l.types, lt));
    else if (!AssignToFixedUString(l, FieldAddress(l, dest, at), lt, 0, true)) return false;
  }
  return true;
}

// Serves flat records of scalars in which at least one field is a bit-field. Elements go to fields
// strictly by index, so nested lists have no effect beyond their order. All checks on the layout
// and the element count come before the first emitted instruction.
bool LowerBitFieldUdtInit(Lowerer& l, MirValue address, int32_t type, int32_t init) {
  const UdtLayout* u = LayoutOf(l, type);
  if (!u || u->fieldCount <= 0) return false;
  const UdtLayout layout = *u;
  bool anyBits = false;
  for (int32_t i = 0; i < layout.fieldCount; ++i) {
    const UdtField& f = FieldOf(l, layout, i);
    if (f.bitWidth) {
      anyBits = true;
      continue;
    }
    const MirType m = LowerMirType(l, TypeUnqualified(*l.types, f.type));
    if (m == kMirVoid || m == kMirAgg) return false;
  }
  if (!anyBits) return false;
  std::vector<int32_t> elements;
  if (!FlattenInitialiserList(l, init, elements, 0) || elements.empty() ||
      static_cast<int32_t>(elements.size()) > layout.fieldCount || layout.size < 1)
    return false;
  // Clearing the whole record first gives fields without an element, and bits that belong to no
  // field, a defined zero. The bit-field stores then set their part of a shared unit.
  EmitMemset(l, address, 0, layout.size);
  for (size_t j = 0; j < elements.size(); ++j) {
    const UdtField f = FieldOf(l, layout, static_cast<int32_t>(j));
    const int32_t ft = TypeUnqualified(*l.types, f.type);
    if (f.bitWidth) {
      MirValue x = ConvertValueForTypes(l, LowerExpr(l, elements[j]), kMirI64, TypeOfNode(l, elements[j]), 0);
      if (x.kind == kMirValNone || !StoreBitFieldAt(l, address, layout.firstField + static_cast<int32_t>(j), x))
        return false;
      continue;
    }
    if (!StoreScalarAt(l, FieldAddress(l, address, f.offset), ft, elements[j])) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Arrays at run time

bool InitObjectFromExpression(Lowerer& l, MirValue address, int32_t type, int32_t node) {
  const int32_t t = TypeUnqualified(*l.types, type);
  const uint16_t k = KindOf(l, node);
  if (k == N_PAREN || k == N_TUPLE) {
    if (LowerAggregateInit(l, -1, t, node, address)) return true;
    if (k == N_TUPLE) return false;
  }
  const int32_t nt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  // Such records cannot be copied as raw bytes, so the caller has to build them through object
  // code.
  if (RecordNeedsObjectCode(l, t, 0) || RecordHoldsStrings(l, t, 0)) return false;
  MirValue v;
  if (nt != t) {
    // A derived record gives its base part.
    if (!LoadBasePart(l, node, t, v)) return false;
    EmitStore(l, address, v);
    return true;
  }
  v = LowerExpr(l, node);
  if (v.kind == kMirValNone) return false;
  EmitStore(l, address, v);
  return true;
}

namespace {

// Above this many elements a ustring * N array is not stored element by
// element: its blank first element is copied over the rest.
constexpr int64_t kListedTextElements = 4096;

// Computes a byte offset from the array's start; index is the row-major position over all
// dimensions.
MirValue ElementAddress(Lowerer& l, MirValue array, int64_t index, int64_t size) {
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, array, EmitConst(l, index * size, PointerIntType(l)));
}

// A long array of ustring * N from a list: the first element is made blank
// and copied over the others in runs that double each time (a few copies
// whatever the length), then the listed items are stored into theirs.
bool FillFixedUStringArray(Lowerer& l, MirValue dest, int32_t e, int64_t es, int64_t length,
                           const std::vector<int32_t>& elements, const std::vector<int64_t>& positions) {
  auto elementAt = [&](int64_t p) { return ElementAddress(l, dest, p, es); };
  // The first element must be blank while it is copied, so listed items, even the one for position
  // 0, are stored only after the loop.
  if (!AssignToFixedUString(l, dest, e, 0, true)) return false;
  // The source is the part already filled, so the ranges do not overlap. For length 5 the copies
  // are of 1, 2 and finally min(4, 1) = 1 elements.
  for (int64_t filled = 1; filled < length; filled *= 2) {
    RtlArgList args;
    PushValueArg(args, elementAt(filled));
    PushValueArg(args, dest);
    PushIntArg(l, args, std::min(filled, length - filled) * es);
    EmitRtlCall(l, kRtlMemcpy, args);
  }
  for (size_t i = 0; i < elements.size(); ++i)
    if (positions[i] < length && !AssignToFixedUString(l, elementAt(positions[i]), e, elements[i], true)) return false;
  return true;
}

}  // namespace

// Here an address has priority over a slot, the reverse of LowerAggregateInit. Items are placed by
// position, and the element type decides how they are stored and what elements without an item
// receive. Surplus items are mostly ignored.
bool LowerArrayInitializer(Lowerer& l, int32_t slot, int32_t type, int32_t init, MirValue address) {
  MirValue dest = address.kind != kMirValNone ? address : slot >= 0 ? MirSlotValue(slot) : ZeroResult();
  const int32_t t = TypeUnqualified(*l.types, type);
  if (dest.kind == kMirValNone || KindOf(l, init) != N_INITIALIZER || !IsFixedArray(l, t)) return false;
  const int32_t e = ElementTypeOf(l, t);
  const int64_t es = TypeSize(l, e), length = ElementCount(l, t);
  if (e == 0 || es <= 0) return false;
  std::vector<int32_t> elements;
  std::vector<int64_t> positions;
  FlattenArrayInitializer(l, t, init, elements, positions);
  // Set when short rows of a nested list leave holes. Holes can lie between items, so a sparse
  // array is cleared in advance, while a dense one needs only its tail cleared afterwards.
  bool sparse = false;
  for (size_t i = 0; i < positions.size(); ++i)
    if (positions[i] != static_cast<int64_t>(i)) sparse = true;
  auto elementAt = [&](int64_t p) { return ElementAddress(l, dest, p, es); };
  int32_t n = 0;
  const int32_t text = FixedTextKind(l, e, n);
  const MirType em = LowerMirType(l, e);
  if (IsStringType(l, e)) {
    const bool wide = IsUStringType(l, e);
    for (size_t i = 0; i < elements.size(); ++i) {
      // Positions rise, so the first one past the end also ends the useful items. No code is
      // emitted for string elements that the list does not reach.
      if (length > 0 && positions[i] >= length) return true;
      const MirValue at = elementAt(positions[i]);
      if (!(wide ? AssignUStringToAddress(l, at, elements[i], false) : InitStringDescriptor(l, at, elements[i])))
        return false;
    }
    return true;
  }
  const bool udt = IsUdt(l, e);
  if (text == 0 && em == kMirAgg && !udt) return false;
  if (em == kMirVoid) return false;
  if (udt) {
    // Zero bytes are a valid start only for records without a constructor or other object code;
    // for the rest the array is not cleared here.
    const bool clear = !RecordNeedsObjectCode(l, e, 0) && !HasMember(l, e, "__ctor");
    if (sparse && clear && length > 0) EmitMemset(l, dest, 0, length * es);
    for (size_t i = 0; i < elements.size(); ++i) {
      if (length > 0 && positions[i] >= length) {
        if (sparse) return false;
        return true;
      }
      if (!InitObjectFromExpression(l, elementAt(positions[i]), e, elements[i])) return false;
    }
  } else {
    int32_t strLength = 0;
    const int32_t kind = text ? StringKindOfType(l, e, strLength) : -1;
    if (kind == 4) {
      // Each element holds its item, or spaces as an empty text does.
      if (length <= 0) return false;
      if (length > kListedTextElements) return FillFixedUStringArray(l, dest, e, es, length, elements, positions);
      // Node 0 stands for an empty text, which the assignment turns into spaces. One store per
      // element fills items and holes alike, so no clearing is needed first.
      std::vector<int32_t> items(static_cast<size_t>(length), 0);
      for (size_t i = 0; i < elements.size(); ++i)
        if (positions[i] < length) items[static_cast<size_t>(positions[i])] = elements[i];
      for (int64_t p = 0; p < length; ++p)
        if (!AssignToFixedUString(l, elementAt(p), e, items[static_cast<size_t>(p)], true)) return false;
      return true;
    }
    if (text && kind != 1 && kind != 2 && kind != 3) return false;
    // The whole array gets its blank state before the items go in: spaces for string * N, zeros
    // for numbers and the other texts.
    if (sparse && length > 0) {
      if (kind == 3) {
        EmitMemset(l, dest, ' ', length * es);
      } else {
        EmitMemset(l, dest, 0, length * es);
      }
    }
    for (size_t i = 0; i < elements.size(); ++i) {
      if (length > 0 && positions[i] >= length) break;
      MirValue at = elementAt(positions[i]);
      if (kind == 2) {
        if (!AssignWideToAddress(l, at, strLength, elements[i])) return false;
      } else if (text) {
        if (!StoreStringToBuffer(l, at, StringSizeWord(l, kind, strLength), elements[i])) return false;
      } else if (!StoreScalarAt(l, at, e, elements[i])) {
        return false;
      }
    }
    // Clears the elements behind the last item. With length 10, 3 items and 4-byte elements that
    // is 28 bytes from element 3 on. The stores above stay untouched.
    if (!sparse && length > static_cast<int64_t>(elements.size())) {
      const int64_t from = static_cast<int64_t>(elements.size());
      EmitMemset(l, elementAt(from), kind == 3 ? ' ' : 0, (length - from) * es);
    }
    return true;
  }
  // The tail of a dense record array is zeroed under the same condition as the sparse case above,
  // so records that need object code are left alone.
  if (!sparse && length > static_cast<int64_t>(elements.size()) && !RecordNeedsObjectCode(l, e, 0) &&
      !HasMember(l, e, "__ctor")) {
    const int64_t from = static_cast<int64_t>(elements.size());
    EmitMemset(l, elementAt(from), 0, (length - from) * es);
  }
  return true;
}

// The runtime routine takes an array descriptor, so one is built around the fixed array first. If
// none can be built, nothing is emitted.
void DestroyStringArray(Lowerer& l, MirValue address, int32_t type) {
  MirValue descriptor;
  if (!BuildFixedArrayDescriptor(l, address, TypeUnqualified(*l.types, type), descriptor)) return;
  RtlArgList args;
  PushValueArg(args, descriptor);
  EmitRtlCall(l, kRtlArrayDestructStr, args);
}

// The order of tests decides the storage form. The ustring test precedes the general string test,
// and fixed-length texts come before arrays because they share the array kind. What passes all
// tests is treated as a scalar.
bool StoreVariableInitialiser(Lowerer& l, MirValue address, int32_t type, int32_t init) {
  type = TypeUnqualified(*l.types, type);
  if (IsUStringType(l, type)) return AssignUStringToAddress(l, address, init, false);
  if (IsStringType(l, type)) return AssignStringToAddress(l, address, 0, init);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind == 1 || kind == 3) return StoreStringToBuffer(l, address, StringSizeWord(l, kind, length), init);
  if (kind == 2) return AssignWideToAddress(l, address, length, init);
  // A negative kind means the type is no text at all. Any text kind not handled above, ustring * N
  // among them, is refused here so that it does not reach the array or scalar code.
  if (kind >= 0) return false;
  if (IsViewType(l, type)) return StoreSliceValue(l, address, type, init);
  if (IsUdt(l, type)) return InitObjectFromExpression(l, address, type, init);
  if (IsFixedArray(l, type)) return LowerArrayInitializer(l, -1, type, init, address);
  // A number or pointer from an object, through the object's cast operator.
  const MirValue cast = LowerObjectCast(l, init, type);
  if (cast.kind != kMirValNone) {
    EmitStore(l, address, cast);
    return true;
  }
  return StoreScalarAt(l, address, type, init);
}

}  // namespace vexa
