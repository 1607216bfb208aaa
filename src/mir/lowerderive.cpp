// Derived equality and ordering of records that ask for them with a derive
// clause. A comparison calls an internal helper of the record type
// ("__vxa_derive_eq$..." or "__vxa_derive_ord$..."); the helper bodies are
// generated once per unit after the procedures. The fields compare in
// declaration order: numbers and pointers by value, strings by their text,
// nested records through their own helpers.
#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerderive.h"
#include "src/mir/lowerenum.h"
#include "src/mir/lowerer.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"
#include "symbols/udt_layout.h"

namespace vexa {

namespace {

constexpr uint32_t kRtlStrCompare = 7;
constexpr int32_t kKindEqual = 10, kKindOrder = 13, kKindEnumName = 14;
constexpr int32_t kDeriveEqualBit = 0x01, kDeriveOrderBit = 0x02;
constexpr int32_t kOpLess = 2, kOpGreater = 3, kOpLessEqual = 4, kOpGreaterEqual = 5;
constexpr int32_t kDeriveDepth = 32;

const UdtLayout* LayoutOf(Lowerer& l, int32_t type) {
  if (!l.udtLayouts) return nullptr;
  const int32_t index = UdtLayoutIndex(*l.udtLayouts, type);
  return index < 0 ? nullptr : &l.udtLayouts->layouts[static_cast<size_t>(index)];
}

int32_t DeriveBits(Lowerer& l, int32_t type) {
  type = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, type) != kTkUdt) return 0;
  const int32_t name = TypeNameOf(*l.types, type), scope = TypeScopeOf(*l.types, type);
  const Symbol* s = SymbolOf(l, LookupInScopeAs(*l.symbols, scope, name, true));
  if (!s || s->kind != kDeclType) return 0;
  const int32_t decl = static_cast<int32_t>(s->payload);
  if (decl <= 0 || decl > NodeCount(*l.tree) || KindOf(l, decl) != N_TYPE) return 0;
  int32_t unused = 0;
  return LookupDerive(*l.tree, decl, unused);
}

// Whether every field of the record has a comparison this file emits.
bool Comparable(Lowerer& l, int32_t type, int32_t bit, int32_t depth) {
  type = TypeUnqualified(*l.types, type);
  if (depth > kDeriveDepth) return false;
  if (IsStringType(l, type)) return !IsUStringType(l, type);
  const uint8_t k = TypeKindOf(*l.types, type);
  if (k == kTkUdt) {
    if (!(DeriveBits(l, type) & bit)) return false;
    const UdtLayout* u = LayoutOf(l, type);
    if (!u) return false;
    for (int32_t f = 0; f < u->fieldCount; ++f) {
      const UdtField& field = l.udtLayouts->fields[static_cast<size_t>(u->firstField + f)];
      if (field.bitWidth) return false;
      const int32_t ft = TypeUnqualified(*l.types, field.type);
      if (TypeKindOf(*l.types, ft) == kTkUdt) {
        if (!Comparable(l, ft, bit, depth + 1)) return false;
      } else if (!Comparable(l, ft, bit, depth + 1)) {
        return false;
      }
    }
    return true;
  }
  const MirType mt = MirTypeOf(type, *l.types);
  return mt != kMirVoid && mt != kMirAgg && mt != kMirI128;
}

std::string HelperName(Lowerer& l, int32_t type, int32_t kind) {
  const std::string name = RawNameText(l, TypeNameOf(*l.types, type));
  if (name.empty()) return name;
  return std::string(kind == kKindEqual ? "__vxa_derive_eq$" : "__vxa_derive_ord$") + std::to_string(name.size()) +
         name + "$" + std::to_string(type);
}

// The helper's declaration (made on first use) and its body requested.
int32_t HelperFunction(Lowerer& l, int32_t type, int32_t kind) {
  const std::string text = HelperName(l, type, kind);
  if (text.empty()) return -1;
  const int32_t name = Intern(l, text);
  bool known = false;
  for (size_t i = 0; i + 1 < l.deriveRequests.size(); i += 2)
    known = known || (l.deriveRequests[i] == type && l.deriveRequests[i + 1] == kind);
  if (!known) {
    l.deriveRequests.push_back(type);
    l.deriveRequests.push_back(kind);
  }
  const int32_t found = FindFirstMirFunction(*l.module, name);
  if (found >= 0) return found;
  MirFunction* fn = NewMirFunction(*l.module, name, kMirI32);
  AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  if (kind == kKindOrder) AddMirParam(*fn, kMirI32, 0, 0, 0, 0);
  return static_cast<int32_t>(l.module->functions.size()) - 1;
}

MirValue CallHelper(Lowerer& l, int32_t fn, MirValue a, MirValue b, MirValue op) {
  MirInst inst;
  inst.op = kMirOpCall;
  inst.type = kMirI32;
  inst.callee = fn;
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = op.kind == kMirValNone ? 2 : 3;
  for (const MirValue& v : {a, b, op}) {
    if (v.kind == kMirValNone) continue;
    l.module->argPool.push_back(v.kind);
    l.module->argPool.push_back(v.payload);
  }
  return EmitInst(l, inst);
}

MirValue FieldAddress(Lowerer& l, MirValue base, int64_t offset) {
  if (offset == 0) return base;
  MirInst i;
  i.op = kMirOpFieldAddr;
  i.type = kMirPtr;
  i.a = base;
  i.imm = offset;
  return EmitInst(l, i);
}

// Branches to `less` when a < b, to `greater` when a > b, else continues in
// a new block; equality uses only `greater` as the unequal target.
void CompareField(Lowerer& l, MirValue a, MirValue b, int32_t type, int32_t less, int32_t greater, bool ordering) {
  type = TypeUnqualified(*l.types, type);
  MirValue lt, gt;
  if (IsStringType(l, type)) {
    RtlArgList args;
    PushArg(args, a);
    PushArg(args, b);
    MirValue c = EmitRtlCall(l, kRtlStrCompare, args);
    lt = EmitBinary(l, kMirOpICmpSlt, kMirI8, c, EmitZeroConst(l, kMirI32));
    gt = EmitBinary(l, ordering ? kMirOpICmpSgt : kMirOpICmpNe, kMirI8, c, EmitZeroConst(l, kMirI32));
  } else if (TypeKindOf(*l.types, type) == kTkUdt) {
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
  } else {
    MirType mt = MirTypeOf(type, *l.types);
    MirValue x = EmitLoad(l, a, mt, 0), y = EmitLoad(l, b, mt, 0);
    if (mt == kMirPtr) {
      mt = PointerIntType(l);
      x = ConvertValue(l, x, mt, true, true);
      y = ConvertValue(l, y, mt, true, true);
    }
    const bool f = IsFloatMirType(mt);
    const bool u = IsUnsignedType(l, type) || TypeKindOf(*l.types, type) == kTkPointer;
    lt = EmitBinary(l, f ? kMirOpFCmpLt : u ? kMirOpICmpUlt : kMirOpICmpSlt, kMirI8, x, y);
    gt = EmitBinary(l, ordering ? (f ? kMirOpFCmpGt : u ? kMirOpICmpUgt : kMirOpICmpSgt) : (f ? kMirOpFCmpNe : kMirOpICmpNe),
                    kMirI8, x, y);
  }
  if (ordering) {
    const int32_t next = NewBlock(l, "derive.next");
    SetTerminator(l, kMirTermCondBr, less, next, lt);
    l.block = next;
  }
  const int32_t next = NewBlock(l, "derive.next");
  SetTerminator(l, kMirTermCondBr, greater, next, gt);
  l.block = next;
}

MirValue OpIs(Lowerer& l, int32_t x, int32_t y) {
  MirValue op = MirParamValue(2, kMirI32);
  MirValue a = ConvertValue(l, EmitBinary(l, kMirOpICmpEq, kMirI8, op, EmitConst(l, x, kMirI32)), kMirI32, true, false);
  MirValue b = ConvertValue(l, EmitBinary(l, kMirOpICmpEq, kMirI8, op, EmitConst(l, y, kMirI32)), kMirI32, true, false);
  return EmitBinary(l, kMirOpOr, kMirI32, a, b);
}

void GenerateHelper(Lowerer& l, int32_t type, int32_t kind) {
  const std::string text = HelperName(l, type, kind);
  const int32_t name = Intern(l, text);
  for (const auto& f : l.module->functions)
    if (f && f->name == name && f->isDefinition) return;
  const bool ordering = kind == kKindOrder;
  MirFunction* fn = NewMirFunction(*l.module, name, kMirI32);
  fn->isDefinition = 1;
  fn->isInternal = 1;
  AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  if (ordering) AddMirParam(*fn, kMirI32, 0, 0, 0, 0);
  const OuterFunction outer = EnterGeneratedFunction(l, fn);
  const int32_t less = ordering ? NewBlock(l, "derive.lt") : -1;
  const int32_t greater = NewBlock(l, ordering ? "derive.gt" : "derive.ne");
  const UdtLayout* u = LayoutOf(l, type);
  const MirValue a = MirParamValue(0, kMirPtr), b = MirParamValue(1, kMirPtr);
  for (int32_t f = 0; u && f < u->fieldCount; ++f) {
    const UdtField field = l.udtLayouts->fields[static_cast<size_t>(u->firstField + f)];
    CompareField(l, FieldAddress(l, a, field.offset), FieldAddress(l, b, field.offset), field.type, less, greater,
                 ordering);
  }
  // All fields equal: only <= and >= hold.
  SetTerminator(l, kMirTermRet, -1, -1,
                ordering ? OpIs(l, kOpLessEqual, kOpGreaterEqual) : EmitConst(l, 1, kMirI32));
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

}  // namespace

MirValue LowerDerivedCompare(Lowerer& l, int32_t node, uint16_t op, int32_t left, int32_t right, MirType t) {
  const int32_t lt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, left)));
  const int32_t rt = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, right)));
  if (lt == 0 || lt != rt || TypeKindOf(*l.types, lt) != kTkUdt) return ZeroResult();
  const bool equality = op == TK_EQ || op == TK_NE;
  const int32_t bit = equality ? kDeriveEqualBit : kDeriveOrderBit;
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
  MirValue r = CallHelper(l, fn, a, b, equality ? ZeroResult() : EmitConst(l, code, kMirI32));
  MirValue truth = EmitBinary(l, op == TK_NE ? kMirOpICmpEq : kMirOpICmpNe, kMirI8, r, EmitZeroConst(l, kMirI32));
  (void)node;
  if (t == kMirVoid || t == kMirI8 || t == kMirAgg) return truth;
  // An integer context takes the language's -1 for true.
  return EmitUnary(l, kMirOpNeg, t, ConvertValue(l, truth, t, true, false));
}

void LowerDerivedHelpers(Lowerer& l) {
  // A body may request the helpers of nested records; those join the list.
  for (size_t i = 0; i + 1 < l.deriveRequests.size() && i < 200000; i += 2)
    if (l.deriveRequests[i + 1] == kKindEnumName) GenerateEnumNameHelper(l, l.deriveRequests[i]);
    else GenerateHelper(l, l.deriveRequests[i], l.deriveRequests[i + 1]);
}

}  // namespace vexa
