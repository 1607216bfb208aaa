// Derived equality, ordering and text of records that ask for them with a
// derive clause. A comparison or x.totext( ) calls an internal helper of the
// record type ("__vxa_derive_eq$...", "__vxa_derive_ord$..." or
// "__vxa_derive_text$..."); the helper bodies are generated once per unit
// after the procedures. The fields compare in declaration order: numbers and
// pointers by value, strings by their text, nested records through their own
// helpers. The text is TypeName(field=value, ...) with every field written
// in the letter case of its declaration.
#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerderive.h"
#include "src/mir/lowerenum.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// A request in l.deriveRequests is a pair of a type and one of these kinds. The kind picks the
// helper's name prefix, its parameters, its result type and the generator that LowerDerivedHelpers
// runs for it.
constexpr int32_t kKindEqual = 10, kKindHash = 11, kKindText = 12, kKindOrder = 13, kKindEnumName = 14;
// One bit for each derived ability of a record, tested against the result of DeriveBits. Equality
// and order are separate bits, so a record can have one without the other.
constexpr int32_t kDeriveEqualBit = 0x01, kDeriveOrderBit = 0x02, kDeriveHashBit = 0x04, kDeriveTextBit = 0x08;
// The operator codes an ordering helper takes as its third parameter. They are the helper's own
// numbering, which LowerDerivedCompare maps from the tokens and OpIs tests inside the body.
constexpr int32_t kOpLess = 2, kOpGreater = 3, kOpLessEqual = 4, kOpGreaterEqual = 5;
// Bounds both the nesting of fields that Comparable follows and the walk up a record's ancestors,
// so neither can run on without end.
constexpr int32_t kDeriveDepth = 32;

// Null when the unit has no layouts or the type has none, so callers test it before reading
// fields. The result points into the layout table itself and holds only as long as that table does
// not grow.
const UdtLayout* LayoutOf(Lowerer& l, int32_t type) {
  if (!l.udtLayouts) return nullptr;
  const int32_t index = UdtLayoutIndex(*l.udtLayouts, type);
  return index < 0 ? nullptr : &l.udtLayouts->layouts[static_cast<size_t>(index)];
}

// Finds the type's symbol by name in its scope and reads the derive clause from its declaration
// node. Anything that is no record, or whose symbol does not lead to a type node of this tree, has
// no bits and so counts as not derived.
int32_t DeriveBits(Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, type) != kTkUdt) return 0;
  const int32_t name = TypeNameOf(*l.types, type), scope = TypeScopeOf(*l.types, type);
  const Symbol* s = SymbolOf(l, LookupInScopeAs(*l.symbols, scope, name, true));
  if (!s || s->kind != kDeclType) return 0;
  const int32_t decl = static_cast<int32_t>(s->payload);
  // The payload is used as a node number, so it must lie between 1 and the node count before its
  // kind may be read.
  if (decl <= 0 || decl > NodeCount(*l.tree) || KindOf(l, decl) != N_TYPE) return 0;
  int32_t unused = 0;
  return LookupDerive(*l.tree, decl, unused);
}

// The inherited part of a type derived straight from object holds only the
// address of its class's table, no value: the derived members leave it out
// (a base of any other type is an ordinary field).
bool IsDerivedField(Lowerer& l, const UdtField& field) {
  // The test for a nonzero name keeps a field without a name from matching when baseName is 0 too.
  return !(field.name != 0 && field.name == l.udtLayouts->baseName && IsRootObjectType(l, field.type));
}

// A hand-written operator on two values of a record without the derive
// word, as the declaration checks accept it for a field; 0 when there is
// none.
int32_t OwnOperator(Lowerer& l, int32_t type, std::string_view spelling) {
  // A type without a scope of its own is looked up from the unit's root scope. The walk over the
  // overloads then ends after 256 steps at the latest.
  const int32_t scope = TypeScopeOf(*l.types, type);
  int32_t s = LookupName(*l.symbols, scope ? scope : l.rootScope, InternedLowerId(*l.interner, Intern(l, spelling)));
  for (int32_t steps = 0; s && steps < 256; ++steps, s = NextOverload(l, s)) {
    const Symbol* proc = SymbolOf(l, s);
    // Only a free procedure of exactly two parameters can be the operator; members, which take a
    // hidden object, are passed over.
    if (!proc || proc->kind != kDeclProc || ProcTakesThis(l, s) || ProcParamCount(l, s) != 2) continue;
    bool fits = true;
    for (int32_t i = 0; i < 2; ++i) {
      // Both parameters must be this very record type, apart from qualifiers and byref. A
      // parameter by value also needs a type whose objects can be copied, since OwnOperatorHolds
      // has to build that copy.
      const int32_t pt = ProcParamType(l, s, i);
      fits = fits && TypeUnqualified(*l.types, StripByref(l, pt)) == type &&
             (ParamTakesAddress(l, pt) || ObjectTypeSupported(l, type));
    }
    if (fits) return s;
  }
  return 0;
}

// The i8 truth of a hand-written operator on the two values at a and b:
// a parameter by reference gets the address, one by value a copy that
// the operator ends, as any call's argument.
MirValue OwnOperatorHolds(Lowerer& l, int32_t symbol, int32_t type, MirValue a, MirValue b) {
  // The array starts with the two addresses; an entry is replaced only when its parameter needs a
  // loaded copy.
  MirValue args[2] = {a, b};
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t pt = ProcParamType(l, symbol, i);
    // A nomove value: the operator makes its copy from the object itself.
    if (ParamTakesAddress(l, pt) || NomoveValueParam(l, pt, 0)) continue;
    const int32_t size = static_cast<int32_t>(TypeSize(l, type));
    // A type without a size gets no slot, and the none result then tells the caller that no
    // comparison could be made.
    const int32_t slot = size > 0 ? NewTempSlot(l, kMirAgg, size) : -1;
    if (slot < 0) return ZeroResult();
    // The slot is given its language type before the copy is constructed in it, so that it is
    // known as an object of that record and not just as bytes.
    l.fn->slots[static_cast<size_t>(slot)].langType = type;
    CopyConstructValue(l, MirSlotValue(slot), args[i], type);
    args[i] = EmitLoad(l, MirSlotValue(slot), kMirAgg, size);
  }
  const MirValue r = EmitMethodCall(l, symbol, ZeroResult(), args, 2);
  if (r.kind == kMirValNone) return r;
  // The operator may answer with any number type, and true may be 1 or -1. Comparing with zero
  // turns each of these into the plain 0 or 1 that a conditional branch takes.
  return EmitBinary(l, IsFloatMirType(r.type) ? kMirOpFCmpNe : kMirOpICmpNe, kMirI8, r, EmitZeroConst(l, r.type));
}

// Whether every field of the record has a comparison this file emits.
bool Comparable(Lowerer& l, int32_t type, int32_t bit, int32_t depth) {
  // Runs before any code is emitted, so that LowerDerivedCompare can turn a comparison down
  // without leaving half of it behind. CompareValues relies on this answer and must handle each
  // kind of type accepted here.
  type = TypeUnqualified(*l.types, StripByref(l, type));
  if (depth > kDeriveDepth) return false;
  if (IsStringType(l, type)) return true;
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  // A string buffer needs a known size, because the runtime comparison is handed that size.
  if (kind >= 1) return TypeSize(l, type) > 0;
  const uint8_t k = TypeKindOf(*l.types, type);
  if (k == kTkUdt) {
    // Without the derive bit only a nested record (depth above 0) can pass, through its own
    // operators. Equality needs "=" alone; ordering needs "<" as well, as "=" is asked first and
    // "<" then separates the two unequal cases. The outermost record must have the bit itself.
    if (!(DeriveBits(l, type) & bit))
      return depth > 0 && OwnOperator(l, type, "=") && (bit == kDeriveEqualBit || OwnOperator(l, type, "<"));
    const UdtLayout* u = LayoutOf(l, type);
    if (!u) return false;
    for (int32_t f = 0; f < u->fieldCount; ++f) {
      const UdtField& field = l.udtLayouts->fields[static_cast<size_t>(u->firstField + f)];
      if (!IsDerivedField(l, field)) continue;
      // Bit fields are turned down because the comparison works on field addresses, and a bit
      // field has none of its own.
      if (field.bitWidth || !Comparable(l, field.type, bit, depth + 1)) return false;
    }
    return true;
  }
  if (k == kTkArray) {
    // An element of size zero is turned down as well, since the element count is found by dividing
    // by that size.
    const int32_t element = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    return element != type && TypeSize(l, element) > 0 && Comparable(l, element, bit, depth + 1);
  }
  const MirType mt = LowerMirType(l, type);
  // What is left must be a scalar that one compare instruction can handle, so 128-bit integers and
  // aggregates are refused.
  return mt != kMirVoid && mt != kMirAgg && mt != kMirI128;
}

// The name carries the length of the type's name, the name and the type's number: an equality
// helper for a type "vec" with number 57 is "__vxa_derive_eq$3vec$57". The number keeps apart
// types of the same name from different scopes. A type without a name gives empty text, which
// HelperFunction takes as failure.
std::string HelperName(Lowerer& l, int32_t type, int32_t kind) {
  const std::string name = RawNameText(l, TypeNameOf(*l.types, type));
  if (name.empty()) return name;
  const char* prefix = kind == kKindEqual  ? "__vxa_derive_eq$"
                       : kind == kKindText ? "__vxa_derive_text$"
                       : kind == kKindHash ? "__vxa_derive_hash$"
                                           : "__vxa_derive_ord$";
  return std::string(prefix) + std::to_string(name.size()) +
         name + "$" + std::to_string(type);
}

// Text helpers return a pointer to a string, hash helpers the 64-bit hash, and the comparing ones
// 0 or 1 as an i32.
MirType HelperResultType(int32_t kind) { return kind == kKindText ? kMirPtr : kind == kKindHash ? kMirI64 : kMirI32; }

// The helper's declaration (made on first use) and its body requested.
int32_t HelperFunction(Lowerer& l, int32_t type, int32_t kind) {
  // Callers get the index of a function that may still be a bare declaration. The body comes later
  // from the request list, which is what lets helpers call each other in any order.
  const std::string text = HelperName(l, type, kind);
  if (text.empty()) return -1;
  const int32_t name = Intern(l, text);
  bool known = false;
  // The list holds flat pairs, hence the step of two. A pair is added once, however many
  // comparisons ask for it.
  for (size_t i = 0; i + 1 < l.deriveRequests.size(); i += 2)
    known = known || (l.deriveRequests[i] == type && l.deriveRequests[i + 1] == kind);
  if (!known) {
    l.deriveRequests.push_back(type);
    l.deriveRequests.push_back(kind);
  }
  const int32_t found = FindFirstMirFunction(*l.module, name);
  if (found >= 0) return found;
  MirFunction* fn = NewMirFunction(*l.module, name, HelperResultType(kind));
  // These parameters must stay the same as those EnterHelperBody gives the definition: one record
  // address for text and hash, two for equality, and two plus the operator code for ordering.
  AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  if (kind == kKindEqual || kind == kKindOrder) AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  if (kind == kKindOrder) AddMirParam(*fn, kMirI32, 0, 0, 0, 0);
  return static_cast<int32_t>(l.module->functions.size()) - 1;
}

// Starts the body of a helper as a new internal definition with the
// kind's parameters and enters it; false when the body exists already.
bool EnterHelperBody(Lowerer& l, int32_t type, int32_t kind, OuterFunction& outer) {
  // Looks for a definition only, since a declaration of the same name normally exists already from
  // HelperFunction. When this returns false, `outer` has not been filled and the caller must not
  // leave a function it never entered.
  const int32_t name = Intern(l, HelperName(l, type, kind));
  for (const auto& f : l.module->functions)
    if (f && f->name == name && f->isDefinition) return false;
  MirFunction* fn = NewMirFunction(*l.module, name, HelperResultType(kind));
  fn->isDefinition = 1;
  fn->isInternal = 1;
  AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  if (kind == kKindEqual || kind == kKindOrder) AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  if (kind == kKindOrder) AddMirParam(*fn, kMirI32, 0, 0, 0, 0);
  // Saves the state of the function being lowered. Every generator that gets true here has to end
  // with LeaveGeneratedFunction on the same `outer`.
  outer = EnterGeneratedFunction(l, fn);
  return true;
}

// Arguments of kind none are left out, so one routine serves helpers of one, two and three
// parameters.
MirValue CallHelper(Lowerer& l, int32_t fn, MirValue a, MirValue b, MirValue op) {
  MirInst inst;
  inst.op = kMirOpCall;
  inst.type = fn >= 0 ? l.module->functions[static_cast<size_t>(fn)]->retType : kMirVoid;
  inst.callee = fn;
  // The pool takes two entries per argument, kind and payload, so positions are counted in pairs:
  // with 12 entries in the pool the call starts at argument 6. The count on the next line must
  // agree with what the loop pushes.
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = (b.kind == kMirValNone ? 1 : 2) + (op.kind == kMirValNone ? 0 : 1);
  for (const MirValue& v : {a, b, op}) {
    if (v.kind == kMirValNone) continue;
    l.module->argPool.push_back(v.kind);
    l.module->argPool.push_back(v.payload);
  }
  return EmitInst(l, inst);
}

// body(i) for i from 0 while i < n (i64), with i in a slot of its own.
template <class Body>
void EmitElementLoop(Lowerer& l, MirValue n, Body body) {
  // The counter lives in memory because the body may open blocks of its own. The body receives the
  // slot's address, not the count, and must load it, as ElementAt does.
  const MirValue i = MirSlotValue(NewTempSlot(l, kMirI64, 8));
  EmitStore(l, i, EmitConst(l, 0, kMirI64));
  const int32_t head = NewBlock(l, "derive.loop"), step = NewBlock(l, "derive.body"), done = NewBlock(l, "derive.done");
  SetTerminator(l, kMirTermBr, head, -1, ZeroResult());
  l.block = head;
  // The test comes before the first pass, so an n of 0 never runs the body and no element of an
  // empty array is read.
  SetTerminator(l, kMirTermCondBr, step, done,
                EmitBinary(l, kMirOpICmpSlt, kMirI8, EmitLoad(l, i, kMirI64, 0), n));
  l.block = step;
  body(i);
  // The step is emitted into whatever block the body ended in, which need not be the one it
  // started in. A body must therefore leave l.block at an open block.
  EmitStore(l, i, EmitBinary(l, kMirOpAdd, kMirI64, EmitLoad(l, i, kMirI64, 0), EmitConst(l, 1, kMirI64)));
  SetTerminator(l, kMirTermBr, head, -1, ZeroResult());
  l.block = done;
}

// `i` is the counter's slot. The offset is worked out in 64 bits and then brought to pointer
// width: with the counter at 3 and a stride of 8 it is 24 bytes past `first`.
MirValue ElementAt(Lowerer& l, MirValue first, MirValue i, int64_t stride) {
  MirValue offset = EmitBinary(l, kMirOpMul, kMirI64, EmitLoad(l, i, kMirI64, 0), EmitConst(l, stride, kMirI64));
  offset = ConvertValue(l, offset, PointerIntType(l), false, false);
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, first, offset);
}

// Branches to `less` on lt and to `greater` on gt, else continues in a new
// block; equality has only `greater`, its unequal target, and gt is the
// values' difference.
void BranchOnOrder(Lowerer& l, MirValue lt, MirValue gt, int32_t less, int32_t greater, bool ordering) {
  // A block has just one terminator, so the test for less needs a block of its own before the one
  // for greater. Equality skips it, which is why its callers may pass -1 as `less`.
  if (ordering) {
    const int32_t next = NewBlock(l, "derive.next");
    SetTerminator(l, kMirTermCondBr, less, next, lt);
    l.block = next;
  }
  const int32_t next = NewBlock(l, "derive.next");
  SetTerminator(l, kMirTermCondBr, greater, next, gt);
  l.block = next;
}

// Two loaded values of one scalar MirType.
void CompareScalars(Lowerer& l, MirValue x, MirValue y, MirType mt, bool u, int32_t less, int32_t greater,
                    bool ordering) {
  // Pointers are compared as unsigned integers of pointer width, so an address with its top bit
  // set ranks above the others and not below zero.
  if (mt == kMirPtr) {
    mt = PointerIntType(l);
    x = ConvertValue(l, x, mt, true, true);
    y = ConvertValue(l, y, mt, true, true);
    u = true;
  }
  const bool f = IsFloatMirType(mt);
  const MirValue lt = EmitBinary(l, f ? kMirOpFCmpLt : u ? kMirOpICmpUlt : kMirOpICmpSlt, kMirI8, x, y);
  const MirValue gt = EmitBinary(
      l, ordering ? (f ? kMirOpFCmpGt : u ? kMirOpICmpUgt : kMirOpICmpSgt) : (f ? kMirOpFCmpNe : kMirOpICmpNe), kMirI8,
      x, y);
  BranchOnOrder(l, lt, gt, less, greater, ordering);
  if (ordering && f) {
    // Neither less nor greater, yet unequal: a NaN, for which every
    // ordering comparison is false.
    const int32_t unordered = NewBlock(l, "derive.nan"), next = NewBlock(l, "derive.next");
    // The NaN case returns from the helper at once with 0, so a float field compared here must be
    // inside an ordering helper's body. For equality no such step is needed: the not-equal test is
    // already true for a NaN, even against itself.
    SetTerminator(l, kMirTermCondBr, unordered, next, EmitBinary(l, kMirOpFCmpNe, kMirI8, x, y));
    l.block = unordered;
    SetTerminator(l, kMirTermRet, -1, -1, EmitConst(l, 0, kMirI32));
    l.block = next;
  }
}

void CompareValues(Lowerer& l, MirValue a, MirValue b, int32_t type, int32_t less, int32_t greater, bool ordering);

// Two element lists of `n` elements each from `first` addresses.
void CompareElements(Lowerer& l, MirValue firstA, MirValue firstB, MirValue n, int32_t element, int32_t less,
                     int32_t greater, bool ordering) {
  // Both lists are read up to the same `n`, so the caller must have made sure that each holds that
  // many elements.
  const int64_t e = TypeSize(l, element);
  EmitElementLoop(l, n, [&](MirValue i) {
    CompareValues(l, ElementAt(l, firstA, i, e), ElementAt(l, firstB, i, e), element, less, greater, ordering);
  });
}

// Dynamic arrays: the bounds of a declared rank first, then the element
// counts, so that the element loop stays within both arrays whatever their
// shape (an array of open rank has no bounds known here).
void CompareDynArrays(Lowerer& l, MirValue a, MirValue b, int32_t type, int32_t element, int32_t less,
                      int32_t greater, bool ordering) {
  // Bounds are weighed before contents: an array (0 to 1) holding 9, 9 is less than an array (0 to
  // 2) holding 1, 1, 1, because the upper bounds 1 and 2 already decide it.
  const MirType wt = PointerIntType(l);
  const int32_t rank = DynArrayDims(*l.types, type);
  for (int32_t j = 0; j < rank; ++j) {
    for (bool upper : {false, true}) {
      const MirValue x = EmitDescriptorBound(l, a, j, upper);
      const MirValue y = EmitDescriptorBound(l, b, j, upper);
      CompareScalars(l, x, y, wt, false, less, greater, ordering);
    }
  }
  // The descriptor is read by words: word 1 holds the address of the first element and word 2 the
  // size of the data in bytes. On a 64-bit target those are offsets 8 and 16, and 80 bytes of
  // 8-byte elements make a count of 10.
  const int32_t word = PointerBits(l) / 8;
  const MirValue e = EmitConst(l, TypeSize(l, element), wt);
  const MirValue na = EmitBinary(l, kMirOpUDiv, wt, EmitLoad(l, FieldAddress(l, a, 2 * word), wt, 0), e);
  const MirValue nb = EmitBinary(l, kMirOpUDiv, wt, EmitLoad(l, FieldAddress(l, b, 2 * word), wt, 0), e);
  CompareScalars(l, na, nb, wt, true, less, greater, ordering);
  const MirValue firstA = EmitLoad(l, FieldAddress(l, a, word), kMirPtr, 0);
  const MirValue firstB = EmitLoad(l, FieldAddress(l, b, word), kMirPtr, 0);
  // Past the comparison of counts both are equal, so the count of the first array serves for the
  // two.
  CompareElements(l, firstA, firstB, ConvertValue(l, na, kMirI64, true, true), element, less, greater, ordering);
}

// Branches to `less` when a < b, to `greater` when a > b, else continues in
// a new block; equality uses only `greater` as the unequal target.
void CompareValues(Lowerer& l, MirValue a, MirValue b, int32_t type, int32_t less, int32_t greater, bool ordering) {
  type = TypeUnqualified(*l.types, StripByref(l, type));
  int32_t length = 0;
  // A kind of 0 or more is some string and is settled by one runtime call; -1 sends the value on
  // to the tests below. Strings must be caught first, as buffers of fixed length would otherwise
  // be taken for arrays.
  const int32_t kind = IsStringType(l, type) ? 0 : StringKindOfType(l, type, length);
  if (kind >= 0) {
    // Strings by their text: dynamic ones as descriptors, buffers by their
    // size (string * N and ustring * N marked as fixed-length), wide buffers
    // to their NUL.
    RtlArgList args;
    uint32_t proc = kRtlStrCompare;
    if (kind == 0) {
      if (IsUStringType(l, type)) proc = kRtlUStrCompare;
      PushArg(args, a);
      PushArg(args, b);
    } else if (kind == 2) {
      proc = kRtlWstrCompare;
      PushValueArg(args, a);
      PushValueArg(args, b);
    } else if (kind == 4) {
      proc = kRtlUStrCompare;
      const int64_t size = StringSizeWord(l, kind, length);
      PushValueArg(args, a);
      PushIntArg(l, args, size);
      PushValueArg(args, b);
      PushIntArg(l, args, size);
    } else {
      const int64_t size = kind == 3 ? FixedLengthSize(l, TypeSize(l, type)) : TypeSize(l, type);
      PushValueArg(args, a);
      PushIntArg(l, args, size);
      PushValueArg(args, b);
      PushIntArg(l, args, size);
    }
    // The runtime answers with a number whose sign gives the order and whose zero means equal.
    // Equality thus asks only whether it is nonzero.
    const MirValue c = EmitRtlCall(l, proc, args);
    const MirValue lt = EmitBinary(l, kMirOpICmpSlt, kMirI8, c, EmitZeroConst(l, kMirI32));
    const MirValue gt = EmitBinary(l, ordering ? kMirOpICmpSgt : kMirOpICmpNe, kMirI8, c, EmitZeroConst(l, kMirI32));
    BranchOnOrder(l, lt, gt, less, greater, ordering);
    return;
  }
  const uint8_t k = TypeKindOf(*l.types, type);
  // The bit tested follows the kind of comparison, so a record that derives equality but not order
  // is still ordered by its own operators here.
  if (k == kTkUdt && !(DeriveBits(l, type) & (ordering ? kDeriveOrderBit : kDeriveEqualBit))) {
    // The record's own operators: "=" first, then "<" decides between
    // the two unequal answers.
    const int32_t eq = OwnOperator(l, type, "=");
    const MirValue same = eq ? OwnOperatorHolds(l, eq, type, a, b) : ZeroResult();
    if (same.kind == kMirValNone) return;
    // Here `next` is where equal values go on to the following field. Equality needs just this one
    // branch, with the unequal ones going to `greater`.
    const int32_t next = NewBlock(l, "derive.eq");
    if (!ordering) {
      SetTerminator(l, kMirTermCondBr, next, greater, same);
      l.block = next;
      return;
    }
    const int32_t decide = NewBlock(l, "derive.decide");
    SetTerminator(l, kMirTermCondBr, next, decide, same);
    // Reached by unequal values alone, so when "<" does not hold the first value counts as
    // greater.
    l.block = decide;
    const int32_t lt = OwnOperator(l, type, "<");
    const MirValue below = lt ? OwnOperatorHolds(l, lt, type, a, b) : ZeroResult();
    if (below.kind == kMirValNone) SetTerminator(l, kMirTermBr, greater, -1, ZeroResult());
    else SetTerminator(l, kMirTermCondBr, less, greater, below);
    l.block = next;
    return;
  }
  if (k == kTkUdt) {
    MirValue lt, gt;
    // An ordering helper answers yes or no for one operator code, so the nested helper is called
    // twice, for less and for greater. If both say no, the next field decides. An equality helper
    // is called once, and its 0 means unequal.
    if (ordering) {
      const int32_t fn = HelperFunction(l, type, kKindOrder);
      lt = EmitBinary(l, kMirOpICmpNe, kMirI8, CallHelper(l, fn, a, b, EmitConst(l, kOpLess, kMirI32)),
                      EmitZeroConst(l, kMirI32));
      gt = EmitBinary(l, kMirOpICmpNe, kMirI8, CallHelper(l, fn, a, b, EmitConst(l, kOpGreater, kMirI32)),
                      EmitZeroConst(l, kMirI32));
    } else {
      const int32_t fn = HelperFunction(l, type, kKindEqual);
      gt = EmitBinary(l, kMirOpICmpEq, kMirI8, CallHelper(l, fn, a, b, ZeroResult()), EmitZeroConst(l, kMirI32));
    }
    BranchOnOrder(l, lt, gt, less, greater, ordering);
    return;
  }
  if (k == kTkArray) {
    const int32_t element = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    if (TypeIsDynArray(*l.types, type)) {
      CompareDynArrays(l, a, b, type, element, less, greater, ordering);
    } else {
      // All dimensions are compared as one run in memory order: a 2 by 3 array of 4-byte elements
      // has 24 / 4 = 6 elements.
      const int64_t n = TypeSize(l, type) / TypeSize(l, element);
      CompareElements(l, a, b, EmitConst(l, n, kMirI64), element, less, greater, ordering);
    }
    return;
  }
  const MirType mt = LowerMirType(l, type);
  // Signedness matters only for the order: a ubyte of 200 must stay above 100, where a signed
  // compare of the same bits would put it below.
  CompareScalars(l, EmitLoad(l, a, mt, 0), EmitLoad(l, b, mt, 0), mt,
                 IsUnsignedType(l, type) || k == kTkPointer || k == kTkProc, less, greater, ordering);
}

// Builds an i32 of 1 when the operator code, the helper's third parameter, is `x` or `y`, else 0.
// It works only inside an ordering helper, as the other helpers have no such parameter.
MirValue OpIs(Lowerer& l, int32_t x, int32_t y) {
  MirValue op = MirParamValue(2, kMirI32);
  MirValue a = ConvertValue(l, EmitBinary(l, kMirOpICmpEq, kMirI8, op, EmitConst(l, x, kMirI32)), kMirI32, true, false);
  MirValue b = ConvertValue(l, EmitBinary(l, kMirOpICmpEq, kMirI8, op, EmitConst(l, y, kMirI32)), kMirI32, true, false);
  return EmitBinary(l, kMirOpOr, kMirI32, a, b);
}

// The first field that differs decides. For (1, 5) and (1, 7) the first field passes, the second
// goes to the less block, and OpIs there gives 1 for codes 2 and 4 (< and <=) and 0 for 3 and 5.
void GenerateHelper(Lowerer& l, int32_t type, int32_t kind) {
  OuterFunction outer;
  if (!EnterHelperBody(l, type, kind, outer)) return;
  const bool ordering = kind == kKindOrder;
  const int32_t less = ordering ? NewBlock(l, "derive.lt") : -1;
  const int32_t greater = NewBlock(l, ordering ? "derive.gt" : "derive.ne");
  const UdtLayout* u = LayoutOf(l, type);
  const MirValue a = MirParamValue(0, kMirPtr), b = MirParamValue(1, kMirPtr);
  for (int32_t f = 0; u && f < u->fieldCount; ++f) {
    // The fields are taken in layout order, and each comparison leaves l.block at the block in
    // which the next one continues.
    const UdtField field = l.udtLayouts->fields[static_cast<size_t>(u->firstField + f)];
    if (!IsDerivedField(l, field)) continue;
    CompareValues(l, FieldAddress(l, a, field.offset), FieldAddress(l, b, field.offset), field.type, less, greater,
                  ordering);
  }
  // All fields equal: only <= and >= hold.
  SetTerminator(l, kMirTermRet, -1, -1,
                ordering ? OpIs(l, kOpLessEqual, kOpGreaterEqual) : EmitConst(l, 1, kMirI32));
  // The target blocks are filled last, once every field has had the chance to branch to them. Each
  // needs its return, or the function would hold a block without an end.
  if (ordering) {
    l.block = less;
    SetTerminator(l, kMirTermRet, -1, -1, OpIs(l, kOpLess, kOpLessEqual));
    l.block = greater;
    SetTerminator(l, kMirTermRet, -1, -1, OpIs(l, kOpGreater, kOpGreaterEqual));
  } else {
    l.block = greater;
    SetTerminator(l, kMirTermRet, -1, -1, EmitConst(l, 0, kMirI32));
  }
  LeaveGeneratedFunction(l, outer);
}

// ---------------------------------------------------------------------------
// Hashing: every value reduced to a 64-bit input; a record's helper folds
// the inputs of its fields, in order, as h = vxa_HashInt(h) xor input.

MirValue RtlCall(Lowerer& l, uint32_t id, std::initializer_list<MirValue> values) {
  RtlArgList args;
  for (const MirValue& v : values) PushValueArg(args, v);
  return EmitRtlCall(l, id, args);
}

// The value is widened as unsigned, so a byte of -1 enters the hash as 255, the same input as a
// ubyte of 255.
MirValue ZeroExtended(Lowerer& l, MirValue v) { return ConvertValue(l, v, kMirI64, true, true); }

// The element type behind a pointer, through one fixed-length layer, when
// it is zstring or wstring: the pointer hashes as that text.
int32_t PointedTextBuiltin(Lowerer& l, int32_t pointer) {
  // For a pointer to zstring * 20 the first base is the fixed-length array, and its base in turn
  // is zstring. A dynamic array is not looked through.
  int32_t base = TypeUnqualified(*l.types, TypeBaseOf(*l.types, pointer));
  if (TypeKindOf(*l.types, base) == kTkArray && !TypeIsDynArray(*l.types, base))
    base = TypeUnqualified(*l.types, TypeBaseOf(*l.types, base));
  return TypeKindOf(*l.types, base) == kTkBuiltin ? TypeBuiltinOf(*l.types, base) : 0;
}

}  // namespace

namespace {

// The record's HashOf( ) that takes nothing and gives a ulongint, its own
// or an ancestor's, with the type that declares it; 0 when none.
int32_t FindHashOf(Lowerer& l, int32_t type, int32_t& owner) {
  // The type itself is tried first and then its parents, so the nearest HashOf wins. `owner` is
  // written only on success, and the walk over the overloads of one type ends after 64.
  for (int32_t depth = 0; type && depth < kDeriveDepth;
       ++depth, type = TypeUnqualified(*l.types, TypeParentOf(*l.types, type))) {
    int32_t steps = 0;
    for (int32_t s = FindMemberProc(l, type, "hashof"); s && steps < 64; s = NextOverload(l, s), ++steps) {
      const Symbol* m = SymbolOf(l, s);
      if (ProcParamCount(l, s) != 0 || !m || BuiltinOf(l, m->type) != kTyUlongint) continue;
      owner = type;
      return s;
    }
  }
  return 0;
}

}  // namespace

// Gives a none value for a type without a single input, and callers must test for that. Small
// integers are returned as they are; the mixing is left to FoldHashInput.
MirValue HashInputAt(Lowerer& l, MirValue address, int32_t type) {
  type = TypeUnqualified(*l.types, StripByref(l, type));
  // A dynamic string is passed with -1 where a buffer would have its size.
  const MirValue noSize = EmitConst(l, -1, PointerIntType(l));
  switch (TypeKindOf(*l.types, type)) {
    case kTkEnum: return ZeroExtended(l, EmitLoad(l, address, kMirI32, 0));
    case kTkPointer: case kTkProc: {
      const MirValue p = EmitLoad(l, address, kMirPtr, 0);
      const int32_t text = TypeKindOf(*l.types, type) == kTkPointer ? PointedTextBuiltin(l, type) : 0;
      // Two pointers to equal text give the same input even when the addresses differ; any other
      // pointer is hashed by its address.
      if (text == kTyZstring) return RtlCall(l, kRtlHashZ, {p});
      if (text == kTyWstring) return RtlCall(l, kRtlHashW, {p});
      return RtlCall(l, kRtlHashInt, {ConvertValue(l, p, kMirI64, true, true)});
    }
    case kTkBuiltin:
      switch (TypeBuiltinOf(*l.types, type)) {
        case kTyByte: case kTyUbyte: return ZeroExtended(l, EmitLoad(l, address, kMirI8, 0));
        case kTyShort: case kTyUshort: return ZeroExtended(l, EmitLoad(l, address, kMirI16, 0));
        case kTyLong: case kTyUlong: return ZeroExtended(l, EmitLoad(l, address, kMirI32, 0));
        case kTyLongint: case kTyUlongint: return EmitLoad(l, address, kMirI64, 0);
        case kTyInteger: case kTyUinteger: return ZeroExtended(l, EmitLoad(l, address, PointerIntType(l), 0));
        // The stored byte is first reduced to a truth value, so that every nonzero byte hashes as
        // the same true.
        case kTyBoolean: return ZeroExtended(l, ToBool(l, EmitLoad(l, address, kMirI8, 0)));
        case kTySingle: return RtlCall(l, kRtlHashF32, {EmitLoad(l, address, kMirF32, 0)});
        case kTyDouble: return RtlCall(l, kRtlHashF64, {EmitLoad(l, address, kMirF64, 0)});
        case kTyString: return RtlCall(l, kRtlHashStr, {address, noSize});
        case kTyUstring: return RtlCall(l, kRtlHashUStr, {address, noSize});
        default: return ZeroResult();
      }
    case kTkArray: {
      if (TypeIsDynArray(*l.types, type)) return ZeroResult();
      const int32_t e = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
      const int32_t b = TypeKindOf(*l.types, e) == kTkBuiltin ? TypeBuiltinOf(*l.types, e) : 0;
      // A text buffer is hashed as one value. An array of numbers has no single input and is
      // walked element by element in EmitHashOfValue.
      if (b == kTyZstring) return RtlCall(l, kRtlHashZ, {address});
      if (b == kTyWstring) return RtlCall(l, kRtlHashW, {address});
      return ZeroResult();
    }
    case kTkUdt: {
      // A derived hash goes before a hand-written HashOf. The call also requests the nested
      // record's helper, so its body is made in the same sweep.
      if (DeriveBits(l, type) & kDeriveHashBit) return CallHelper(l, HelperFunction(l, type, kKindHash), address, ZeroResult(), ZeroResult());
      int32_t owner = type;
      const int32_t own = FindHashOf(l, type, owner);
      if (!own) return ZeroResult();
      // An ancestor's member is called on the ancestor's part.
      const int64_t offset = owner == type ? 0 : BasePartOffset(l, type, owner);
      // A negative offset means that no ancestor part was found to call the member on.
      if (offset < 0) return ZeroResult();
      const MirValue receiver = FieldAddress(l, address, offset);
      return ConvertValue(l, EmitMethodCall(l, own, receiver, nullptr, 0), kMirI64, true, true);
    }
    default: return ZeroResult();
  }
}

namespace {

// `hash` is the address of the running value. Starting from 0, fields x and y give h1 = H(0) xor x
// and then h2 = H(h1) xor y. Mixing before each xor makes the order of the fields count; a bare
// xor would give (1, 2) and (2, 1) the same hash.
void FoldHashInput(Lowerer& l, MirValue hash, MirValue input) {
  // An input of kind none leaves the running hash as it was, without even the mixing step.
  if (input.kind == kMirValNone) return;
  const MirValue mixed = RtlCall(l, kRtlHashInt, {EmitLoad(l, hash, kMirI64, 0)});
  EmitStore(l, hash, EmitBinary(l, kMirOpXor, kMirI64, mixed, ConvertValue(l, input, kMirI64, true, true)));
}

// One value folded into the running hash: arrays by their bounds (dynamic
// ones) and then every element.
void EmitHashOfValue(Lowerer& l, MirValue hash, MirValue address, int32_t type) {
  type = TypeUnqualified(*l.types, StripByref(l, type));
  int32_t length = 0;
  // Whatever is no array, and every string, goes in as one input; only real arrays go on to the
  // loops below.
  if (TypeKindOf(*l.types, type) != kTkArray || StringKindOfType(l, type, length) >= 0) {
    FoldHashInput(l, hash, HashInputAt(l, address, type));
    return;
  }
  const int32_t element = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
  const int64_t e = TypeSize(l, element);
  // Keeps the divisions by the element size further down from dividing by zero.
  if (e <= 0 || element == type) return;
  if (TypeIsDynArray(*l.types, type)) {
    // The bounds go in first, lower before upper in each dimension, so arrays with the same
    // elements but other bounds feed the hash differently.
    for (int32_t j = 0; j < DynArrayDims(*l.types, type); ++j)
      for (bool upper : {false, true}) FoldHashInput(l, hash, EmitDescriptorBound(l, address, j, upper));
    const MirType wt = PointerIntType(l);
    const int32_t word = PointerBits(l) / 8;
    const MirValue first = EmitLoad(l, FieldAddress(l, address, word), kMirPtr, 0);
    const MirValue n = EmitBinary(l, kMirOpUDiv, wt, EmitLoad(l, FieldAddress(l, address, 2 * word), wt, 0), EmitConst(l, e, wt));
    // The element routine calls itself while code is being generated, so an array of arrays
    // becomes loops nested in the emitted helper.
    EmitElementLoop(l, ConvertValue(l, n, kMirI64, true, true),
                    [&](MirValue i) { EmitHashOfValue(l, hash, ElementAt(l, first, i, e), element); });
    return;
  }
  EmitElementLoop(l, EmitConst(l, TypeSize(l, type) / e, kMirI64),
                  [&](MirValue i) { EmitHashOfValue(l, hash, ElementAt(l, address, i, e), element); });
}

void GenerateHashHelper(Lowerer& l, int32_t type) {
  OuterFunction outer;
  if (!EnterHelperBody(l, type, kKindHash, outer)) return;
  const MirValue a = MirParamValue(0, kMirPtr);
  const MirValue hash = MirSlotValue(NewTempSlot(l, kMirI64, 8));
  // The slot must be set before the first fold reads it. A record with no field to hash returns
  // this 0.
  EmitStore(l, hash, EmitConst(l, 0, kMirI64));
  const UdtLayout* u = LayoutOf(l, type);
  for (int32_t f = 0; u && f < u->fieldCount; ++f) {
    const UdtField field = l.udtLayouts->fields[static_cast<size_t>(u->firstField + f)];
    if (!IsDerivedField(l, field)) continue;
    EmitHashOfValue(l, hash, FieldAddress(l, a, field.offset), field.type);
  }
  SetTerminator(l, kMirTermRet, -1, -1, EmitLoad(l, hash, kMirI64, 0));
  LeaveGeneratedFunction(l, outer);
}

// ---------------------------------------------------------------------------
// Text: TypeName(field=value, ...), accumulated in a ustring of the helper.

const Symbol* UdtSymbol(Lowerer& l, int32_t type) {
  const Symbol* s = SymbolOf(l, LookupInScopeAs(*l.symbols, TypeScopeOf(*l.types, type), TypeNameOf(*l.types, type), true));
  return s && s->kind == kDeclType ? s : nullptr;
}

// The text grows in place in the slot at `text`. A none value appends nothing, so callers can pass
// on a failed conversion without a test.
void AppendUStringValue(Lowerer& l, MirValue text, MirValue value) {
  if (value.kind == kMirValNone) return;
  RtlArgList args;
  PushValueArg(args, text);
  PushIntArg(l, args, -1);
  PushArg(args, value);
  PushConstArg(args, 0);
  EmitRtlCall(l, kRtlUStrConcatAssign, args);
}

void AppendTextLiteral(Lowerer& l, MirValue text, const std::string& literal) {
  // An empty literal emits no call at all, such as the missing separator before a first field.
  if (literal.empty()) return;
  // The fixed-length form: the top bit of the length marks a counted buffer.
  RtlArgList args;
  PushValueArg(args, text);
  PushIntArg(l, args, -1);
  PushValueArg(args, MirGlobalValue(AddWideStringFromText(*l.module, literal, *l.interner)));
  PushIntArg(l, args, FixedLengthSize(l, static_cast<int64_t>(literal.size())));
  PushConstArg(args, 0);
  EmitRtlCall(l, kRtlUStrConcatAssign, args);
}

// `size` is -1 for a dynamic string and the buffer's size for one in a buffer. A none value is
// handed through, so that AppendUStringValue can drop it.
MirValue NarrowToUString(Lowerer& l, MirValue value, int64_t size) {
  if (value.kind == kMirValNone) return value;
  RtlArgList args;
  PushValueArg(args, value);
  PushIntArg(l, args, size);
  return EmitRtlCall(l, kRtlStrToUStr, args);
}

void AppendNarrowString(Lowerer& l, MirValue text, MirValue value) {
  AppendUStringValue(l, text, NarrowToUString(l, value, -1));
}

MirValue Quoted(Lowerer& l, MirValue ustring) {
  if (ustring.kind == kMirValNone) return ustring;
  RtlArgList args;
  PushArg(args, ustring);
  return EmitRtlCall(l, kRtlUStrQuote, args);
}

// The runtime procedure that renders a number or boolean, with the MirType
// it takes; 0 for builtins without a text.
uint32_t NumberTextProc(Lowerer& l, int32_t builtin, MirType& arg) {
  // Integers narrower than 32 bits share the 32-bit procedures, signed or unsigned, and the
  // pointer-sized types follow the target. `arg` is set only together with a nonzero result, so
  // the result has to be tested first.
  const bool p64 = PointerBits(l) == 64;
  switch (builtin) {
    case kTyByte: case kTyShort: case kTyLong: arg = kMirI32; return kRtlIntToStr;
    case kTyUbyte: case kTyUshort: case kTyUlong: arg = kMirI32; return kRtlUIntToStr;
    case kTyInteger: arg = p64 ? kMirI64 : kMirI32; return p64 ? kRtlLongintToStr : kRtlIntToStr;
    case kTyUinteger: arg = p64 ? kMirI64 : kMirI32; return p64 ? kRtlULongintToStr : kRtlUIntToStr;
    case kTyLongint: arg = kMirI64; return kRtlLongintToStr;
    case kTyUlongint: arg = kMirI64; return kRtlULongintToStr;
    case kTySingle: arg = kMirF32; return kRtlFloatToStr;
    case kTyDouble: arg = kMirF64; return kRtlDoubleToStr;
    case kTyBoolean: arg = kMirI8; return kRtlBoolToStr;
    default: return 0;
  }
}

MirValue TextHelperCall(Lowerer& l, int32_t type, MirValue address);
void EmitValueText(Lowerer& l, MirValue text, MirValue address, int32_t type);

// ", " before every element but the first.
void EmitElementSeparator(Lowerer& l, MirValue text, MirValue i) {
  const int32_t sep = NewBlock(l, "derive.sep"), elem = NewBlock(l, "derive.elem");
  // The test is made when the program runs, because one emitted loop body serves all elements:
  // three of them come out as "a, b, c".
  SetTerminator(l, kMirTermCondBr, sep, elem,
                EmitBinary(l, kMirOpICmpNe, kMirI8, EmitLoad(l, i, kMirI64, 0), EmitConst(l, 0, kMirI64)));
  l.block = sep;
  AppendTextLiteral(l, text, ", ");
  SetTerminator(l, kMirTermBr, elem, -1, ZeroResult());
  l.block = elem;
}

// The number of elements in one dimension, so 1 to 3 gives 3. It is 0 when a bound is unknown or
// the upper one lies below the lower.
int64_t DimExtent(Lowerer& l, int32_t type, int32_t dim) {
  bool okLow = false, okHigh = false;
  const int64_t low = ArrayDimBound(*l.types, type, dim, false, okLow);
  const int64_t high = ArrayDimBound(*l.types, type, dim, true, okHigh);
  return okLow && okHigh && high >= low ? high - low + 1 : 0;
}

// One dimension of a fixed-size array: nested brackets, row by row.
void EmitFixedArrayText(Lowerer& l, MirValue text, MirValue address, int32_t type, int32_t element, int32_t dim) {
  // The type entry counts two bounds per dimension, hence the half. For an array (0 to 1, 0 to 2)
  // of 4-byte elements, dimension 0 has a stride of 4 * 3 = 12 bytes and 2 rows, and the text has
  // the form [[a, b, c], [d, e, f]].
  const int32_t dims = TypeEntryAt(*l.types, type).count / 2;
  const int64_t e = TypeSize(l, element);
  if (e <= 0 || dims < 1) return;
  int64_t stride = e;
  for (int32_t d = dim + 1; d < dims; ++d) stride *= DimExtent(l, type, d);
  // With one dimension the count comes from the sizes in bytes and needs no bounds.
  const int64_t n = dims > 1 ? DimExtent(l, type, dim) : TypeSize(l, type) / e;
  AppendTextLiteral(l, text, "[");
  // An extent of 0 leaves just the brackets and emits no loop.
  if (n > 0) {
    EmitElementLoop(l, EmitConst(l, n, kMirI64), [&](MirValue i) {
      EmitElementSeparator(l, text, i);
      const MirValue at = ElementAt(l, address, i, stride);
      // The recursion runs while generating, one level per dimension; the innermost one writes the
      // elements themselves.
      if (dim + 1 < dims) EmitFixedArrayText(l, text, at, type, element, dim + 1);
      else EmitValueText(l, text, at, element);
    });
  }
  AppendTextLiteral(l, text, "]");
}

// A dynamic array as one flat list of its elements, without its bounds.
void EmitDynArrayText(Lowerer& l, MirValue text, MirValue descriptor, int32_t element) {
  const int64_t e = TypeSize(l, element);
  AppendTextLiteral(l, text, "[");
  if (e > 0) {
    const MirType wt = PointerIntType(l);
    const int32_t word = PointerBits(l) / 8;
    // Words 1 and 2 of the descriptor are read as in CompareDynArrays: first element, then size in
    // bytes. When the size is 0 the loop body does not run and the text is "[]".
    const MirValue first = EmitLoad(l, FieldAddress(l, descriptor, word), kMirPtr, 0);
    const MirValue bytes = EmitLoad(l, FieldAddress(l, descriptor, 2 * word), wt, 0);
    const MirValue n = ConvertValue(l, EmitBinary(l, kMirOpUDiv, wt, bytes, EmitConst(l, e, wt)), kMirI64, true, true);
    EmitElementLoop(l, n, [&](MirValue i) {
      EmitElementSeparator(l, text, i);
      EmitValueText(l, text, ElementAt(l, first, i, e), element);
    });
  }
  AppendTextLiteral(l, text, "]");
}

void EmitEnumText(Lowerer& l, MirValue text, MirValue address, int32_t type) {
  const MirType mt = LowerMirType(l, type);
  const MirValue value = EmitLoad(l, address, mt, 0);
  // Every matching member jumps here, and so does the number written when none matches.
  const int32_t done = NewBlock(l, "derive.enumdone");
  if (const Symbol* e = EnumSymbolOfType(l, type)) {
    for (const Symbol* m : EnumMembers(l, *e)) {
      const int32_t hit = NewBlock(l, "derive.enumhit"), next = NewBlock(l, "derive.enumnext");
      // The members are tested one after another in a chain of blocks, so of two members with the
      // same value the earlier in the list gives the name.
      SetTerminator(l, kMirTermCondBr, hit, next, EmitBinary(l, kMirOpICmpEq, kMirI8, value, EmitConst(l, m->payload, mt)));
      l.block = hit;
      AppendTextLiteral(l, text, DeclaredName(l, *m));
      SetTerminator(l, kMirTermBr, done, -1, ZeroResult());
      l.block = next;
    }
  }
  // A value no member has is written as its number.
  RtlArgList args;
  PushValueArg(args, ConvertValue(l, value, kMirI32, false, false));
  AppendNarrowString(l, text, EmitRtlCall(l, kRtlIntToStr, args));
  SetTerminator(l, kMirTermBr, done, -1, ZeroResult());
  l.block = done;
}

// The record's own totext member (its or an ancestor's), or 0.
int32_t FindToText(Lowerer& l, int32_t type) {
  const int32_t name = Intern(l, "totext");
  // The nearest type that has the member wins. A member procedure without a result type is not
  // accepted, as there would be no text to append.
  for (int32_t depth = 0; type && depth < kDeriveDepth; ++depth, type = TypeUnqualified(*l.types, TypeParentOf(*l.types, type))) {
    const Symbol* u = UdtSymbol(l, type);
    if (!u || !u->memberScope) continue;
    const int32_t found = LookupInScopeAs(*l.symbols, u->memberScope, name, false);
    const Symbol* m = SymbolOf(l, found);
    if (m && m->kind == kDeclProc && m->type) return found;
  }
  return 0;
}

// A field's record holds exactly its own type, so the member is called
// directly, with the field as its object.
void EmitOwnToText(Lowerer& l, MirValue text, MirValue address, int32_t type) {
  const int32_t symbol = FindToText(l, type);
  // Without such a member nothing is written for the value.
  if (!symbol) return;
  const int32_t fn = DeclareCallee(l, symbol);
  if (fn < 0) return;
  MirInst inst;
  inst.op = kMirOpCall;
  inst.type = l.module->functions[static_cast<size_t>(fn)]->retType;
  inst.callee = fn;
  // The argument is pushed in the layout CallHelper uses: the position counts pairs, and the one
  // argument is the object's address.
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = 1;
  l.module->argPool.push_back(address.kind);
  l.module->argPool.push_back(address.payload);
  const MirValue result = EmitInst(l, inst);
  const int32_t rt = TypeUnqualified(*l.types, SymbolOf(l, symbol)->type);
  // A wide result is appended as it is, any other is converted from narrow text first.
  if (IsUStringType(l, rt) || TypeBuiltinOf(*l.types, rt) == kTyFixustr) AppendUStringValue(l, text, result);
  else AppendNarrowString(l, text, result);
}

// Writes one value at `address` to the end of `text`. Strings are quoted, while numbers, enum
// names and nested records are not. A type that has no text here adds nothing.
void EmitValueText(Lowerer& l, MirValue text, MirValue address, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  switch (TypeKindOf(*l.types, type)) {
    case kTkBuiltin: {
      const int32_t b = TypeBuiltinOf(*l.types, type);
      if (b == kTyString) {
        // A narrow string becomes wide before it is quoted, since the quoting procedure is a
        // ustring one.
        AppendUStringValue(l, text, Quoted(l, NarrowToUString(l, address, -1)));
        return;
      }
      if (b == kTyUstring) {
        AppendUStringValue(l, text, Quoted(l, address));
        return;
      }
      MirType arg = kMirVoid;
      const uint32_t proc = NumberTextProc(l, b, arg);
      if (!proc) return;
      const bool u = IsUnsignedType(l, type);
      RtlArgList args;
      // The value is loaded in its own width and then widened by its own signedness to what the
      // procedure takes, so a ubyte of 200 is written as 200.
      PushValueArg(args, ConvertValue(l, EmitLoad(l, address, LowerMirType(l, type), 0), arg, u, u));
      AppendNarrowString(l, text, EmitRtlCall(l, proc, args));
      return;
    }
    case kTkPointer: case kTkProc: {
      AppendTextLiteral(l, text, "&h");
      RtlArgList args;
      PushValueArg(args, EmitLoad(l, address, kMirPtr, 0));
      AppendNarrowString(l, text, EmitRtlCall(l, kRtlHexPtr, args));
      return;
    }
    case kTkEnum: EmitEnumText(l, text, address, type); return;
    case kTkArray: {
      const int32_t element = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
      const int32_t letter = TypeBuiltinOf(*l.types, TypeUnqualified(*l.types, StripByref(l, element)));
      // Strings of fixed length are arrays of a character type, so they must be sorted out here;
      // the array branches below would write them as a bracketed list.
      if (!TypeIsDynArray(*l.types, type) && (letter == kTyZstring || letter == kTyWstring || letter == kTyFixstr)) {
        // A fixed-length string: its text, quoted.
        RtlArgList args;
        PushValueArg(args, address);
        if (letter != kTyWstring) {
          const int64_t size = TypeSize(l, type);
          // A fixed-length string passes its size with the fixed-length mark and a zstring buffer
          // its plain size. A wstring takes no size argument at all.
          PushIntArg(l, args, letter == kTyFixstr ? FixedLengthSize(l, size) : size);
        }
        AppendUStringValue(l, text, Quoted(l, EmitRtlCall(l, letter == kTyWstring ? kRtlWstrToUStr : kRtlStrToUStr, args)));
      } else if (TypeIsDynArray(*l.types, type)) {
        EmitDynArrayText(l, text, address, element);
      } else {
        EmitFixedArrayText(l, text, address, type, element, 0);
      }
      return;
    }
    case kTkUdt:
      // A derived text goes first, through the nested record's helper; any other record is asked
      // for its own totext.
      if (DeriveBits(l, type) & kDeriveTextBit) AppendUStringValue(l, text, TextHelperCall(l, type, address));
      else EmitOwnToText(l, text, address, type);
      return;
    default: return;
  }
}

}  // namespace

// A generic instance is written as Name(of T1, T2), its arguments as deep
// as 8 instances in; deeper ones by their plain spelling.
std::string TypeDisplayName(Lowerer& l, int32_t type, int32_t depth) {
  type = TypeUnqualified(*l.types, type);
  if (depth > 8 || TypeKindOf(*l.types, type) != kTkUdt) return TypeSpelling(*l.types, type);
  // Instances are found by the type's name. Each argument is written by the same routine one level
  // deeper, so an instance used as an argument also gets its (of ...) form.
  if (const auto it = l.types->instances.find(TypeNameOf(*l.types, type)); it != l.types->instances.end()) {
    std::string out = RawNameText(l, it->second.templateName) + "(of ";
    for (size_t i = 0; i < it->second.args.size(); ++i)
      out += (i ? ", " : "") + TypeDisplayName(l, it->second.args[i], depth + 1);
    return out + ")";
  }
  if (const Symbol* s = UdtSymbol(l, type)) return DeclaredName(l, *s);
  return TypeSpelling(*l.types, type);
}

namespace {

std::string FieldDisplayName(Lowerer& l, int32_t type, int32_t name) {
  const Symbol* u = UdtSymbol(l, type);
  const Symbol* f = u && u->memberScope ? SymbolOf(l, LookupInScopeAs(*l.symbols, u->memberScope, name, false)) : nullptr;
  // When the record has no symbol for the field, the name text kept by the interner is used.
  return f ? DeclaredName(l, *f) : NameText(l, name);
}

// A record Point with fields x = 1 and y = 2 gives "Point(x=1, y=2)". The names and punctuation
// are fixed when the helper is generated; only the values are read when it runs.
void GenerateTextHelper(Lowerer& l, int32_t type) {
  OuterFunction outer;
  if (!EnterHelperBody(l, type, kKindText, outer)) return;
  const MirValue a = MirParamValue(0, kMirPtr);
  const MirValue text = MirSlotValue(NewStringTemp(l));
  AppendTextLiteral(l, text, TypeDisplayName(l, type, 0) + "(");
  const UdtLayout* u = LayoutOf(l, type);
  bool first = true;
  for (int32_t f = 0; u && f < u->fieldCount; ++f) {
    const UdtField field = l.udtLayouts->fields[static_cast<size_t>(u->firstField + f)];
    if (!IsDerivedField(l, field)) continue;
    AppendTextLiteral(l, text, (first ? "" : ", ") + FieldDisplayName(l, type, field.name) + "=");
    first = false;
    EmitValueText(l, text, FieldAddress(l, a, field.offset), field.type);
  }
  AppendTextLiteral(l, text, ")");
  RtlArgList args;
  PushValueArg(args, text);
  // The accumulated text sits in a slot of this helper, which is gone after the return, so it is
  // handed to the runtime for a temporary result that the caller can use.
  SetTerminator(l, kMirTermRet, -1, -1, EmitRtlCall(l, kRtlUStrAllocTempResult, args));
  LeaveGeneratedFunction(l, outer);
}

MirValue TextHelperCall(Lowerer& l, int32_t type, MirValue address) {
  const int32_t fn = HelperFunction(l, type, kKindText);
  // None tells LowerToText that the call could not be made; within a larger text the part is then
  // left out.
  if (fn < 0) return ZeroResult();
  return CallHelper(l, fn, address, ZeroResult(), ZeroResult());
}

}  // namespace

MirValue LowerDerivedCompare(Lowerer& l, int32_t node, uint16_t op, int32_t left, int32_t right, MirType t) {
  const int32_t lt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, left)));
  const int32_t rt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, right)));
  // A none value means that this is no derived comparison. Both sides must be the same record
  // type, apart from qualifiers and byref.
  if (lt == 0 || lt != rt || TypeKindOf(*l.types, lt) != kTkUdt) return ZeroResult();
  const bool equality = op == TK_EQ || op == TK_NE;
  const int32_t bit = equality ? kDeriveEqualBit : kDeriveOrderBit;
  // Asked before the operands are lowered, so that turning the comparison down emits no code for
  // them.
  if (!Comparable(l, lt, bit, 0)) return ZeroResult();
  MirValue a = LowerAddress(l, left), b = LowerAddress(l, right);
  if (a.kind == kMirValNone || b.kind == kMirValNone) return ZeroResult();
  const int32_t fn = HelperFunction(l, lt, equality ? kKindEqual : kKindOrder);
  if (fn < 0) return ZeroResult();
  int32_t code = 0;
  switch (op) {
    case TK_LT: code = kOpLess; break;
    case TK_GT: code = kOpGreater; break;
    case TK_LE: code = kOpLessEqual; break;
    case TK_GE: code = kOpGreaterEqual; break;
    default: break;
  }
  // Equality passes no operator code, since its helper has only the two addresses as parameters.
  MirValue r = CallHelper(l, fn, a, b, equality ? ZeroResult() : EmitConst(l, code, kMirI32));
  // <> shares the equality helper and turns its answer round: for unequal records the helper
  // returns 0, and 0 = 0 makes the truth 1.
  MirValue truth = EmitBinary(l, op == TK_NE ? kMirOpICmpEq : kMirOpICmpNe, kMirI8, r, EmitZeroConst(l, kMirI32));
  (void)node;
  // Where a plain truth value is wanted the i8 of 0 or 1 is kept; other types go on to the
  // negation below.
  if (t == kMirVoid || t == kMirI8 || t == kMirAgg) return truth;
  // An integer context takes the language's -1 for true.
  return EmitUnary(l, kMirOpNeg, t, ConvertValue(l, truth, t, true, false));
}

bool LowerToText(Lowerer& l, int32_t member, int32_t argCount, MirValue& out) {
  member = UnaliasNode(l, member);
  // A member node that already has a symbol is a member the record declares, so it is left to the
  // ordinary call and goes before the derived text.
  if (argCount != 0 || KindOf(l, member) != N_MEMBER || NodeSymbol(*l.info, member)) return false;
  const BinaryRecord m = BinaryOfNode(*l.tree, member);
  if (KindOf(l, m.right) != N_IDENT || NameText(l, IdentOfNode(*l.tree, m.right).name) != "totext") return false;
  int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, m.left)));
  const bool arrow = (NodeFlagsAt(*l.tree, member) & NF_ARROW) && TypeKindOf(*l.types, type) == kTkPointer;
  if (arrow) type = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
  if (TypeKindOf(*l.types, type) != kTkUdt || !(DeriveBits(l, type) & kDeriveTextBit)) return false;
  // With an arrow the left side is itself a pointer, so its value is the record's address;
  // otherwise the address of the left side is taken. This is the first step that emits code, after
  // all the tests on names and types.
  const MirValue address = arrow ? LowerExpr(l, m.left) : LowerAddress(l, m.left);
  if (address.kind == kMirValNone) return false;
  out = TextHelperCall(l, type, address);
  return out.kind != kMirValNone;
}

// Must run after the code that compares, hashes or prints records has been lowered, as that is
// what fills the list. The loop goes by index and reads the size anew on each pass, because
// generating a body can append to the vector and move its storage.
void LowerDerivedHelpers(Lowerer& l) {
  // A body may request the helpers of nested records; those join the list.
  for (size_t i = 0; i + 1 < l.deriveRequests.size() && i < 200000; i += 2)
    if (l.deriveRequests[i + 1] == kKindEnumName) GenerateEnumNameHelper(l, l.deriveRequests[i]);
    else if (l.deriveRequests[i + 1] == kKindText) GenerateTextHelper(l, l.deriveRequests[i]);
    else if (l.deriveRequests[i + 1] == kKindHash) GenerateHashHelper(l, l.deriveRequests[i]);
    else GenerateHelper(l, l.deriveRequests[i], l.deriveRequests[i + 1]);
}

}  // namespace vexa
