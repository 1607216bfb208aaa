// Dynamic arrays: the descriptor that generated code shares with the
// runtime, its empty state, REDIM and ERASE through the runtime's array
// procedures, element addresses read from the descriptor, and LBOUND and
// UBOUND.
//
// Descriptor words (each pointer-sized): 0 data (address of the element
// whose indexes are all zero), 1 ptr (the storage), 2 size, 3 element
// length, 4 dimensions, 5 flags, then per dimension elements, lbound and
// ubound from word 6.
#include <string>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerglobal.h"
#include "src/mir/lowerslice.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

constexpr int32_t kRedimFillUSpaces = -32;
constexpr int32_t kFlagRankFixed = 16;
constexpr int32_t kFlagFixedLength = 32;
constexpr int32_t kUndeclaredRoom = 8;

int32_t WordBytes(const Lowerer& l) { return PointerBits(l) / 8; }

MirValue WordAddress(Lowerer& l, MirValue descriptor, int32_t word) {
  if (word == 0) return descriptor;
  MirInst f;
  f.op = kMirOpFieldAddr;
  f.type = kMirPtr;
  f.a = descriptor;
  f.imm = static_cast<int64_t>(word) * WordBytes(l);
  return EmitInst(l, f);
}

MirValue LoadWord(Lowerer& l, MirValue descriptor, int32_t word, MirType type) {
  return EmitLoad(l, WordAddress(l, descriptor, word), type, 0);
}

void StoreWord(Lowerer& l, MirValue descriptor, int32_t word, MirValue value) {
  EmitStore(l, WordAddress(l, descriptor, word), value);
}

int32_t ElementType(const Lowerer& l, int32_t arrayType) {
  return TypeUnqualified(*l.types, TypeBaseOf(*l.types, arrayType));
}

// User-type elements that zero bytes do not make or end: the runtime builds
// and ends them through the element callbacks, when the object lowering can
// make them. A plain record counts when its fixed-length texts start as
// spaces or its strings must be released.
bool ElementNeedsObjectCode(Lowerer& l, int32_t element) {
  return TypeKindOf(*l.types, element) == kTkUdt &&
         (RecordNeedsObjectCode(l, element, 0) || TypeNeedsConstructor(l, element) || TypeNeedsDestructor(l, element));
}

bool ObjectElements(Lowerer& l, int32_t element) {
  return ElementNeedsObjectCode(l, element) && ObjectTypeSupported(l, element);
}

int32_t ArrayTypeOf(Lowerer& l, int32_t node) {
  return TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
}

// The symbol a REDIM item names: resolved, else looked up by its name.
int32_t RedimItemSymbol(Lowerer& l, int32_t stmt, int32_t item) {
  const int32_t known = NodeSymbol(*l.info, item);
  const Symbol* s = SymbolOf(l, known);
  if (s && (s->kind == kDeclVar || s->kind == kDeclParam || s->kind == kDeclField)) return known;
  const DeclRecord d = DeclOfNode(*l.tree, item);
  int32_t scope = NodeScope(*l.info, item);
  if (scope == 0) scope = NodeScope(*l.info, stmt);
  if (scope == 0) scope = l.procScope ? l.procScope : l.rootScope;
  const int32_t name = static_cast<int32_t>(d.name);
  if (int32_t here = LookupInScopeAs(*l.symbols, scope, name, false)) return here;
  const int32_t outer = LookupNameAs(*l.symbols, scope, name, false);
  const Symbol* o = SymbolOf(l, outer);
  return IsVariableSymbol(o) ? outer : 0;
}

}  // namespace

void PushCheckPlace(Lowerer& l, RtlArgList& args, int32_t node, int32_t base) {
  int32_t line = 0;
  std::string file;
  if (l.sources) {
    const SourceLocation loc = ResolveLocation(*l.sources, static_cast<int32_t>(NodeOffsetAt(*l.tree, node)));
    file = SourceFileName(*l.sources, loc.file);
    line = loc.line;
  }
  PushValueArg(args, EmitConst(l, line, kMirI32));
  PushValueArg(args, StringLiteralGlobal(l, file));
  PushValueArg(args, StringLiteralGlobal(l, VariableNameText(l, base)));
}

// A failed check returns where the runtime resumes: the code jumps there;
// a null answer goes on.
void EmitCheckJump(Lowerer& l, MirValue answer) { EmitErrorBranch(l, answer); }

int32_t DescriptorSize(const Lowerer& l, int32_t rank) {
  return WordBytes(l) * (rank >= 1 ? 3 * rank + 6 : 3 * kUndeclaredRoom + 6);
}

MirValue LoadDataPointer(Lowerer& l, MirValue descriptor) { return EmitLoad(l, descriptor, kMirPtr, 0); }

MirValue LoadDimField(Lowerer& l, MirValue descriptor, int32_t dim, int32_t field, MirType type) {
  return LoadWord(l, descriptor, 6 + 3 * dim + field, type);
}

MirValue LoadStoragePointer(Lowerer& l, MirValue descriptor) { return LoadWord(l, descriptor, 1, kMirPtr); }

MirValue LoadStorageSize(Lowerer& l, MirValue descriptor, MirType type) { return LoadWord(l, descriptor, 2, type); }

void InitArrayDescriptor(Lowerer& l, MirValue descriptor, int32_t type) {
  const int32_t rank = DynArrayDims(*l.types, type);
  const int64_t elementSize = TypeSize(l, TypeBaseOf(*l.types, type));
  const int64_t flags = rank > 0 ? rank + kFlagRankFixed : kUndeclaredRoom;
  if (descriptor.kind == kMirValGlobal) {
    MirGlobal& g = MirGlobalAt(*l.module, descriptor.payload);
    if (!g.isExtern) {
      // A module-defined global starts with the empty state as its bytes.
      const int32_t word = WordBytes(l);
      g.bytesInit.assign(static_cast<size_t>(DescriptorSize(l, rank)), '\0');
      const int64_t words[3] = {elementSize, rank, flags};
      for (int32_t w = 0; w < 3; ++w)
        for (int32_t b = 0; b < word && b < 8; ++b)
          g.bytesInit[static_cast<size_t>((3 + w) * word + b)] = static_cast<char>((words[w] >> (8 * b)) & 0xFF);
      g.hasInit = 1;
      return;
    }
  }
  const MirType wt = PointerIntType(l);
  StoreWord(l, descriptor, 0, EmitConst(l, 0, kMirPtr));
  StoreWord(l, descriptor, 1, EmitConst(l, 0, kMirPtr));
  StoreWord(l, descriptor, 2, EmitConst(l, 0, wt));
  StoreWord(l, descriptor, 3, EmitConst(l, elementSize, wt));
  StoreWord(l, descriptor, 4, EmitConst(l, rank, wt));
  StoreWord(l, descriptor, 5, EmitConst(l, flags, wt));
  const int32_t tableWords = 3 * (rank > 0 ? rank : kUndeclaredRoom);
  for (int32_t w = 0; w < tableWords; ++w) StoreWord(l, descriptor, 6 + w, EmitConst(l, 0, wt));
}

int64_t FixedArrayElementCount(const Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, type) != kTkArray || TypeIsDynArray(*l.types, type)) return 0;
  const int32_t rank = TypeEntryAt(*l.types, type).count / 2;
  if (rank < 1) return 0;
  int64_t count = 1;
  for (int32_t d = 0; d < rank; ++d) {
    bool okLow = false, okHigh = false;
    const int64_t low = ArrayDimBound(*l.types, type, d, false, okLow);
    const int64_t high = ArrayDimBound(*l.types, type, d, true, okHigh);
    if (!okLow || !okHigh || high < low) return 0;
    count *= high - low + 1;
  }
  return count;
}

bool BuildFixedArrayDescriptor(Lowerer& l, MirValue address, int32_t type, MirValue& out) {
  type = TypeUnqualified(*l.types, type);
  if (address.kind == kMirValNone || FixedArrayElementCount(l, type) <= 0) return false;
  const int32_t rank = TypeEntryAt(*l.types, type).count / 2;
  const int64_t s = TypeSize(l, TypeBaseOf(*l.types, type));
  if (s <= 0) return false;
  std::vector<int64_t> low(static_cast<size_t>(rank)), high(static_cast<size_t>(rank));
  int64_t origin = 0;
  for (int32_t d = 0; d < rank; ++d) {
    bool ok = false;
    low[static_cast<size_t>(d)] = ArrayDimBound(*l.types, type, d, false, ok);
    high[static_cast<size_t>(d)] = ArrayDimBound(*l.types, type, d, true, ok);
    const int64_t extent = high[static_cast<size_t>(d)] - low[static_cast<size_t>(d)] + 1;
    origin = d == 0 ? low[0] : origin * extent + low[static_cast<size_t>(d)];
  }
  const int32_t slot = NewTempSlot(l, kMirAgg, DescriptorSize(l, rank));
  const MirValue desc = MirSlotValue(slot);
  const MirType wt = PointerIntType(l);
  MirValue data = address;
  if (origin != 0) data = EmitBinary(l, kMirOpPtrAdd, kMirPtr, address, EmitConst(l, -origin * s, wt));
  StoreWord(l, desc, 0, data);
  StoreWord(l, desc, 1, address);
  StoreWord(l, desc, 2, EmitConst(l, FixedArrayElementCount(l, type) * s, wt));
  StoreWord(l, desc, 3, EmitConst(l, s, wt));
  StoreWord(l, desc, 4, EmitConst(l, rank, wt));
  StoreWord(l, desc, 5, EmitConst(l, rank + kFlagRankFixed + kFlagFixedLength, wt));
  for (int32_t d = 0; d < rank; ++d) {
    const size_t k = static_cast<size_t>(d);
    StoreWord(l, desc, 6 + 3 * d, EmitConst(l, high[k] - low[k] + 1, wt));
    StoreWord(l, desc, 7 + 3 * d, EmitConst(l, low[k], wt));
    StoreWord(l, desc, 8 + 3 * d, EmitConst(l, high[k], wt));
  }
  out = desc;
  return true;
}

// ---------------------------------------------------------------------------
// REDIM and ERASE

bool EmitRedimCall(Lowerer& l, MirValue descriptor, int32_t element, int32_t n, const std::vector<MirValue>& bounds,
                   bool preserve) {
  element = TypeUnqualified(*l.types, element);
  const int32_t size = TypeSize(l, element);
  if (descriptor.kind == kMirValNone || size <= 0) return false;
  if (ObjectElements(l, element)) {
    RtlArgList args;
    PushValueArg(args, descriptor);
    PushConstArg(args, size);
    PushValueArg(args, ImplicitMemberAddress(l, element, kImplicitDefaultCtor));
    PushValueArg(args, ImplicitMemberAddress(l, element, kImplicitDtor));
    PushIntArg(l, args, n);
    for (const MirValue& b : bounds) PushValueArg(args, b);
    return EmitRtlCall(l, preserve ? kRtlArrayRedimPresvObj : kRtlArrayRedimObj, args).kind != kMirValNone;
  }
  if (ElementNeedsObjectCode(l, element)) return false;
  int32_t length = 0;
  // New elements of a fixed-length text start as spaces, as a declared one
  // does: bytes for string * N, UTF-16 units up to the NUL for ustring * N.
  const int32_t strKind = StringKindOfType(l, element, length);
  RtlArgList args;
  PushValueArg(args, descriptor);
  PushConstArg(args, size);
  PushConstArg(args, strKind == 3 ? 32 : strKind == 4 ? kRedimFillUSpaces : -1);
  PushConstArg(args, IsStringType(l, element) ? -1 : 0);
  PushIntArg(l, args, n);
  for (const MirValue& b : bounds) PushValueArg(args, b);
  return EmitErrorCheck(l, l.stmtNode, EmitRtlCall(l, preserve ? kRtlArrayRedimPreserve : kRtlArrayRedim, args));
}

bool LowerRedimBounds(Lowerer& l, MirValue descriptor, int32_t type, int32_t item, bool preserve) {
  const DeclRecord d = DeclOfNode(*l.tree, item);
  if (KindOf(l, d.c) != N_BLOCK) return false;
  const ListHeader h = ListOfNode(*l.tree, d.c);
  int32_t any = 0;
  for (int32_t i = 0; i < h.count; ++i) any += IsAnyInitialiser(l, ChildAt(l, h.start + i)) ? 1 : 0;
  if (any == h.count) return d.a != 0;
  const MirType wt = PointerIntType(l);
  auto bound = [&](int32_t node) {
    if (node == 0) return EmitConst(l, 0, wt);
    return LowerScalarOperand(l, node, wt);
  };
  std::vector<MirValue> values;
  for (int32_t i = 0; i < h.count; ++i) {
    const int32_t b = ChildAt(l, h.start + i);
    MirValue low, high;
    if (KindOf(l, b) == N_CASE_RANGE) {
      const DeclRecord r = DeclOfNode(*l.tree, b);
      low = bound(r.a);
      high = bound(r.b);
    } else {
      low = EmitConst(l, 0, wt);
      high = bound(b);
    }
    if (low.kind == kMirValNone || high.kind == kMirValNone) return false;
    values.push_back(low);
    values.push_back(high);
  }
  return EmitRedimCall(l, descriptor, TypeBaseOf(*l.types, type), h.count, values, preserve);
}

uint32_t ArrayEraseRtl(Lowerer& l, int32_t type) {
  const int32_t e = ElementType(l, TypeUnqualified(*l.types, type));
  if (ObjectElements(l, e)) return kRtlArrayEraseObj;
  if (IsStringType(l, e)) return IsUStringType(l, e) ? kRtlArrayUStrErase : kRtlArrayStrErase;
  return kRtlArrayErase;
}

void EmitArrayErase(Lowerer& l, MirValue descriptor, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  // Past a jump nothing is emitted, and the element callbacks' addresses
  // would come out empty.
  if (!TypeIsDynArray(*l.types, type) || descriptor.kind == kMirValNone || !BlockOpen(l)) return;
  const int32_t e = ElementType(l, type);
  const uint32_t id = ArrayEraseRtl(l, type);
  RtlArgList args;
  PushValueArg(args, descriptor);
  if (id == kRtlArrayEraseObj) {
    PushValueArg(args, ImplicitMemberAddress(l, e, kImplicitDefaultCtor));
    PushValueArg(args, ImplicitMemberAddress(l, e, kImplicitDtor));
  }
  EmitRtlCall(l, id, args);
}

bool LowerDynArrayDecl(Lowerer& l, int32_t item, int32_t symbol, int32_t& cleanupSlot) {
  cleanupSlot = -1;
  const Symbol* s = SymbolOf(l, symbol);
  if (!s) return false;
  const int32_t type = TypeUnqualified(*l.types, s->type);
  if (ElementNeedsObjectCode(l, ElementType(l, type)) && !ObjectElements(l, ElementType(l, type))) return false;
  const MirValue address = SymbolAddress(l, symbol);
  if (address.kind == kMirValNone) return false;
  if (address.kind == kMirValSlot) {
    InitArrayDescriptor(l, address, type);
    cleanupSlot = address.payload;
  }
  const Scope* sc = ScopeAt(static_cast<const SymbolTable&>(*l.symbols), s->scope);
  const bool staticLocal = (s->flags & kSymStatic) && sc && sc->kind != kScopeModule &&
                           sc->kind != kScopeNamespace && sc->kind != kScopeGlobal;
  if (address.kind == kMirValGlobal) {
    InitArrayDescriptor(l, address, type);
    // A module's array of objects ends as its other objects do: their
    // destructors run however the array was sized meanwhile.
    if (ArrayEraseRtl(l, type) == kRtlArrayEraseObj) {
      if (staticLocal) {
        if (!EndStaticArrayAtExit(l, address.payload, type)) return false;
      } else if (l.fn && l.procSymbol == 0) {
        EndGlobalWithBody(l, address.payload, type);
      }
    }
  }
  const DeclRecord d = DeclOfNode(*l.tree, item);
  if (KindOf(l, d.c) != N_BLOCK || ListOfNode(*l.tree, d.c).count == 0) return true;
  // A STATIC local is dimensioned only the first time control reaches it;
  // dimensioning it on every call would lose its elements.
  if (staticLocal) {
    if (address.kind != kMirValGlobal) return false;
    // Bounds written "any" only fix the rank, which the descriptor has.
    const ListHeader bounds = ListOfNode(*l.tree, d.c);
    for (int32_t i = 0; i < bounds.count; ++i)
      if (IsAnyInitialiser(l, ChildAt(l, bounds.start + i))) return true;
    const int32_t done = BeginStaticGuard(l, address.payload, "$bounds", false);
    if (done < 0) return false;
    const bool dimensioned = LowerRedimBounds(l, address, type, item, false);
    EndStaticGuard(l, done);
    return dimensioned;
  }
  return LowerRedimBounds(l, address, type, item, false) || d.a != 0;
}

bool LowerRedimStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord sd = DeclOfNode(*l.tree, stmt);
  const bool preserve = (NodeFlagsAt(*l.tree, stmt) & NF_PRESERVE) != 0;
  for (int32_t i = 0; i < sd.count; ++i) {
    const int32_t item = ChildAt(l, sd.start + i);
    if (KindOf(l, item) != N_VAR_ITEM) return false;
    const DeclRecord d = DeclOfNode(*l.tree, item);
    MirValue address;
    int32_t type = 0;
    if (d.declFlags == KW_REDIM && d.b) {
      type = ArrayTypeOf(l, d.b);
      if (!TypeIsDynArray(*l.types, type)) return false;
      address = LowerAddress(l, d.b);
    } else {
      const int32_t symbol = RedimItemSymbol(l, stmt, item);
      const Symbol* s = SymbolOf(l, symbol);
      if (!s) return false;
      type = TypeUnqualified(*l.types, StripByref(l, s->type));
      if (!TypeIsDynArray(*l.types, type)) return false;
      if (s->kind == kDeclField) {
        // A field a method names bare: the array of this object.
        address = ThisFieldAddress(l, symbol);
        if (address.kind == kMirValNone || !LowerRedimBounds(l, address, type, item, preserve)) return false;
        continue;
      }
      if (d.a && (s->flags & kSymStatic) && !IsModuleStorage(l, symbol)) return false;
      if (d.a && (s->payload == item || s->payload == 0) && !(s->flags & kSymStatic)) {
        // The statement declares the array: empty it, dimension it below,
        // free it when its scope ends.
        int32_t slot = -1;
        if (!LowerDynArrayDecl(l, item, symbol, slot)) return false;
        if (slot >= 0) RegisterArrayCleanup(l, slot);
        continue;
      }
      address = SymbolAddress(l, symbol);
    }
    if (address.kind == kMirValNone || !LowerRedimBounds(l, address, type, item, preserve)) return false;
  }
  return true;
}

void EraseLocalDynArray(Lowerer& l, int32_t slot) {
  if (!l.fn || slot < 0 || static_cast<size_t>(slot) >= l.fn->slots.size()) return;
  EmitArrayErase(l, MirSlotValue(slot), l.fn->slots[static_cast<size_t>(slot)].langType);
}

bool LowerEraseStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t arg = ChildAt(l, d.start + i);
    const int32_t type = ArrayTypeOf(l, arg);
    if (TypeKindOf(*l.types, type) != kTkArray) return false;
    const MirValue address = LowerAddress(l, arg);
    if (address.kind == kMirValNone) return false;
    if (TypeIsDynArray(*l.types, type)) {
      EmitArrayErase(l, address, type);
      continue;
    }
    MirValue desc;
    if (!BuildFixedArrayDescriptor(l, address, type, desc)) return false;
    const int32_t e = ElementType(l, type);
    if (ElementNeedsObjectCode(l, e) && !ObjectElements(l, e)) return false;
    int32_t length = 0;
    RtlArgList args;
    PushValueArg(args, desc);
    uint32_t id = kRtlArrayClear;
    if (ObjectElements(l, e)) {
      // Each element is ended and built again, as a declared one is built.
      PushValueArg(args, ImplicitMemberAddress(l, e, kImplicitDefaultCtor));
      PushValueArg(args, ImplicitMemberAddress(l, e, kImplicitDtor));
      id = kRtlArrayClearObj;
    } else if (IsStringType(l, e)) {
      id = IsUStringType(l, e) ? kRtlArrayDestructUStr : kRtlArrayDestructStr;
    } else if (const int32_t strKind = StringKindOfType(l, e, length); strKind == 3 || strKind == 4) {
      // Erased fixed-length texts hold spaces again, as new REDIM elements do.
      PushConstArg(args, strKind == 3 ? 32 : kRedimFillUSpaces);
      id = kRtlArrayFill;
    }
    EmitRtlCall(l, id, args);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Elements and bounds

bool NamesArrayStorage(const Symbol* s, uint16_t calleeKind) {
  if (!s || (calleeKind != N_IDENT && calleeKind != N_MEMBER)) return false;
  return s->kind == kDeclField || s->kind == kDeclVar || (s->kind == kDeclParam && calleeKind == N_IDENT);
}

bool IsArrayElementCall(Lowerer& l, int32_t call) {
  if (KindOf(l, call) != N_CALL) return false;
  const int32_t callee = UnaliasNode(l, ListOfNode(*l.tree, call).head);
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, callee));
  // An element of an array field (by member access, or by name inside a
  // method), or of an array variable or parameter.
  if (!NamesArrayStorage(s, KindOf(l, callee))) return false;
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, s->type));
  int32_t length = 0;
  if (s->kind == kDeclField && StringKindOfType(l, type, length) >= 0) return false;
  // An element of a span is reached as an array's is.
  return TypeKindOf(*l.types, type) == kTkArray || IsSpanType(*l.types, StripRefLayers(*l.types, type));
}

MirValue LowerArrayArgument(Lowerer& l, int32_t arg, bool& refused) {
  refused = false;
  // (a) is the array a names, as parentheses round any value leave it be.
  arg = UnaliasNode(l, arg);
  // a() names the whole array; f() with an array result is its temporary.
  int32_t resultType = 0;
  if (KindOf(l, arg) == N_CALL && ListOfNode(*l.tree, arg).count == 0 && !IsArrayFunctionCall(l, arg, resultType))
    arg = UnaliasNode(l, ListOfNode(*l.tree, arg).head);
  const int32_t type = ArrayTypeOf(l, arg);
  MirValue out;
  if (TypeIsDynArray(*l.types, type)) {
    out = LowerAddress(l, arg);
  } else if (TypeKindOf(*l.types, type) == kTkArray) {
    if (!BuildFixedArrayDescriptor(l, LowerAddress(l, arg), type, out)) out = ZeroResult();
  } else if (IsSpanValue(l, arg)) {
    if (!BuildSpanDescriptor(l, arg, out)) out = ZeroResult();
  }
  if (out.kind == kMirValNone) NoteSkipSite(l, "src/mir/lowerdesc", 1);
  refused = out.kind == kMirValNone;
  return out;
}

namespace {

// Whether a value of the type is plain: a number, an enum or a pointer, or
// a record of such fields alone (nested records and fixed-size arrays of
// them too) with no object code of its own, so that its bytes never hold
// a descriptor.
bool PlainValueType(Lowerer& l, int32_t type, int32_t depth) {
  const int32_t t = TypeUnqualified(*l.types, type);
  const int kind = TypeKindOf(*l.types, t);
  if (kind == kTkPointer || kind == kTkEnum) return true;
  if (kind == kTkBuiltin) {
    int32_t length = 0;
    return !IsStringType(l, t) && StringKindOfType(l, t, length) < 0;
  }
  if (depth > kRecordNestingLimit) return false;
  if (kind == kTkArray)
    return !TypeIsDynArray(*l.types, t) && PlainValueType(l, TypeBaseOf(*l.types, t), depth + 1);
  if (kind != kTkUdt || !l.udtLayouts || RecordNeedsObjectCode(l, t, 0)) return false;
  const int32_t layout = UdtLayoutIndex(*l.udtLayouts, t);
  if (layout < 0) return false;
  const UdtLayout& u = l.udtLayouts->layouts[static_cast<size_t>(layout)];
  for (int32_t f = 0; f < u.fieldCount; ++f)
    if (!PlainValueType(l, l.udtLayouts->fields[static_cast<size_t>(u.firstField + f)].type, depth + 1)) return false;
  return true;
}

// Whether elements of the array type hold plain values, never a
// descriptor, and the alias classes of array descriptors may be given:
// not when the runtime turns faults into errors, the rule the string
// classes keep to as well.
bool PlainElementClasses(Lowerer& l, int32_t type) {
  if (PointerBits(l) != 64 || (l.options & kLowerInstallSignals)) return false;
  return PlainValueType(l, ElementType(l, type), 0);
}

// A load of one of an array descriptor's fields, with their alias class
// when `classes`.
MirValue ArrayFieldLoad(Lowerer& l, bool classes, auto&& load) {
  const int32_t block = l.block;
  const size_t from = BlockInstCount(l, block);
  const MirValue v = load();
  if (classes) SetAliasFrom(l, block, from, kMirAliasArrayFields);
  return v;
}

}  // namespace

MirValue LowerDynArrayElementAddress(Lowerer& l, int32_t call, int32_t base, int32_t type) {
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t rank = DynArrayDims(*l.types, type);
  if ((rank > 0 && rank != h.count) || h.count == 0) return ZeroResult();
  const int32_t s = TypeSize(l, TypeBaseOf(*l.types, type));
  if (s <= 0) return ZeroResult();
  const bool classes = PlainElementClasses(l, type);
  const MirValue d = LowerAddress(l, base);
  if (d.kind == kMirValNone) return ZeroResult();
  const MirType wt = PointerIntType(l);
  if (l.options & kLowerCheckArrayDims) {
    RtlArgList args;
    PushValueArg(args, EmitConst(l, h.count, wt));
    PushValueArg(args, d);
    PushCheckPlace(l, args, call, base);
    EmitCheckJump(l, EmitRtlCall(l, kRtlArrayDimensionChk, args));
  }
  // The element lies at data + (outer + last) * size, where outer gathers
  // every index but the last (times the extents after it): written as two
  // steps from the data pointer, first by outer * size, then by last *
  // size, so that in a loop over the last index the first step is a row's
  // address that LLVM computes once, outside the loop (the same address
  // as one sum, in wrapping arithmetic).
  MirValue acc, last;
  for (int32_t j = 0; j < h.count; ++j) {
    const int32_t arg = ChildAt(l, h.start + j);
    const MirValue v = LowerIndexOperand(l, arg, wt);
    if (v.kind == kMirValNone) return ZeroResult();
    if (l.options & kLowerCheckArray) {
      // An array that holds no storage keeps zeros in its dimension
      // table, which would let index 0 through to a null data pointer:
      // the first index is checked against the bounds lbound and ubound
      // answer, 0 to -1 for such an array, so every index fails there.
      RtlArgList args;
      PushValueArg(args, v);
      PushValueArg(args, j == 0 ? EmitDescriptorBound(l, d, 0, false) : LoadDimField(l, d, j, 1, wt));
      PushValueArg(args, j == 0 ? EmitDescriptorBound(l, d, 0, true) : LoadDimField(l, d, j, 2, wt));
      PushCheckPlace(l, args, call, base);
      EmitCheckJump(l, EmitRtlCall(l, kRtlArrayBoundChk, args));
    }
    if (j == 0) {
      last = v;
    } else {
      const MirValue e = ArrayFieldLoad(l, classes, [&] { return LoadDimField(l, d, j, 0, wt); });
      const MirValue before = acc.kind == kMirValNone ? last : EmitBinary(l, kMirOpAdd, wt, acc, last);
      acc = EmitBinary(l, kMirOpMul, wt, before, e);
      last = v;
    }
  }
  auto bytes = [&](MirValue n) { return s == 1 ? n : EmitBinary(l, kMirOpMul, wt, n, EmitConst(l, s, wt)); };
  if (acc.kind != kMirValNone) acc = bytes(acc);
  last = bytes(last);
  const MirValue p = ArrayFieldLoad(l, classes, [&] { return LoadDataPointer(l, d); });
  if (p.kind == kMirValNone) return ZeroResult();
  const MirValue row = acc.kind == kMirValNone ? p : EmitBinary(l, kMirOpPtrAdd, kMirPtr, p, acc);
  const MirValue element = EmitBinary(l, kMirOpPtrAdd, kMirPtr, row, last);
  // A descriptor in a global or in the frame is a variable's own (a
  // parameter's or a field's is reached through an address).
  const int64_t key = d.kind == kMirValGlobal ? MirArrayKeyOfGlobal(d.payload)
                      : d.kind == kMirValSlot ? MirArrayKeyOfSlot(d.payload)
                                              : kElementOfAnyArray;
  if (classes) NoteElementAddress(l, element, key);
  return element;
}

MirValue EmitDescriptorBound(Lowerer& l, MirValue d, int64_t a, bool upper) {
  const MirType wt = PointerIntType(l);
  if (a < -1) return EmitConst(l, upper ? -1 : 0, wt);
  if (a == -1 && !upper) return EmitConst(l, 1, wt);
  if (a <= 0) {
    MirValue ok = EmitBinary(l, kMirOpICmpNe, kMirI8, LoadDataPointer(l, d), EmitConst(l, 0, kMirPtr));
    const MirValue n = LoadWord(l, d, 4, wt);
    if (a == 0) ok = EmitBinary(l, kMirOpAnd, kMirI8, ok, EmitBinary(l, kMirOpICmpUlt, kMirI8, EmitConst(l, 0, wt), n));
    const MirValue m = EmitBinary(l, kMirOpSub, wt, EmitConst(l, 0, wt), EmitUnary(l, kMirOpZExt, wt, ok));
    if (a == -1) return EmitBinary(l, kMirOpAnd, wt, n, m);
    if (!upper) return EmitBinary(l, kMirOpAnd, wt, LoadDimField(l, d, 0, 1, wt), m);
    const MirValue x = EmitBinary(l, kMirOpAdd, wt, LoadDimField(l, d, 0, 2, wt), EmitConst(l, 1, wt));
    return EmitBinary(l, kMirOpSub, wt, EmitBinary(l, kMirOpAnd, wt, x, m), EmitConst(l, 1, wt));
  }
  if (!BlockOpen(l)) return ZeroResult();
  const int32_t slot = NewTempSlot(l, wt, WordBytes(l));
  const MirValue p = LoadDataPointer(l, d);
  const int32_t dim = NewBlock(l, "bound.dim");
  const int32_t hit = NewBlock(l, "bound.hit");
  const int32_t miss = NewBlock(l, "bound.miss");
  const int32_t join = NewBlock(l, "bound.join");
  SetTerminator(l, kMirTermCondBr, dim, miss, EmitBinary(l, kMirOpICmpNe, kMirI8, p, EmitConst(l, 0, kMirPtr)));
  l.block = dim;
  const MirValue n = LoadWord(l, d, 4, wt);
  SetTerminator(l, kMirTermCondBr, hit, miss, EmitBinary(l, kMirOpICmpUlt, kMirI8, EmitConst(l, a, wt), n));
  l.block = hit;
  EmitStore(l, MirSlotValue(slot), LoadDimField(l, d, static_cast<int32_t>(a), upper ? 2 : 1, wt));
  EmitBranch(l, join);
  l.block = miss;
  EmitStore(l, MirSlotValue(slot), EmitConst(l, upper ? -1 : 0, wt));
  EmitBranch(l, join);
  l.block = join;
  return EmitLoad(l, MirSlotValue(slot), wt, 0);
}

bool LowerBoundBuiltin(Lowerer& l, int32_t call, bool upper, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count < 1 || h.count > 2) return false;
  const int32_t arg = ChildAt(l, h.start);
  const int32_t dimArg = h.count == 2 ? ChildAt(l, h.start + 1) : 0;
  const int32_t type = ArrayTypeOf(l, arg);
  if (TypeKindOf(*l.types, type) != kTkArray) return false;
  int64_t k = 1;
  bool folded = dimArg == 0;
  if (dimArg) {
    int32_t scope = NodeScope(*l.info, dimArg);
    if (scope == 0) scope = l.procScope ? l.procScope : l.rootScope;
    const ConstValue cv = EvalIntConst(ConstInputOf(l), dimArg, scope, 0);
    folded = cv.ok != 0;
    if (folded) k = static_cast<int64_t>(cv.lo);
  }
  MirValue desc;
  if (!TypeIsDynArray(*l.types, type)) {
    const int32_t rank = TypeEntryAt(*l.types, type).count / 2;
    if (rank < 1) return false;
    if (folded) {
      int64_t v = upper ? -1 : 0;
      if (k == 0) {
        v = upper ? rank : 1;
      } else if (k > 0 && k - 1 < rank) {
        bool ok = false;
        v = ArrayDimBound(*l.types, type, static_cast<int32_t>(k - 1), upper, ok);
        if (!ok) return false;
      }
      out = EmitConst(l, v, kMirI64);
      return out.kind != kMirValNone;
    }
    if (!BuildFixedArrayDescriptor(l, LowerAddress(l, arg), type, desc)) return false;
  } else {
    desc = LowerAddress(l, arg);
    if (desc.kind == kMirValNone) return false;
    if (folded) {
      out = EmitDescriptorBound(l, desc, k - 1, upper);
      return out.kind != kMirValNone;
    }
  }
  const MirType wt = PointerIntType(l);
  const MirValue dim = ConvertValueForTypes(l, LowerExpr(l, dimArg), wt, TypeOfNode(l, dimArg), 0);
  if (dim.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, desc);
  PushValueArg(args, dim);
  out = EmitRtlCall(l, upper ? kRtlArrayUBound : kRtlArrayLBound, args);
  return out.kind != kMirValNone;
}

}  // namespace vexa
