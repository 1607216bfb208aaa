// Calls of procedures: the callee's MIR declaration, the argument forms of
// each parameter position, the `call` instruction and its result, and call
// statements. A call that cannot be lowered leaves its refusal site in the
// Lowerer (callSkipLine), which the statement lowering records under the
// label "lowercall".
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerbyref.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerderive.h"
#include "src/mir/lowerindex.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerinterface.h"
#include "src/mir/lowernamed.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerparams.h"
#include "src/mir/lowerslice.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/linkage/mangle.h"
#include "symbols/resolve/resolve.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/typing/builtin_typing.h"

namespace vexa {

namespace {

int32_t Refuse(Lowerer& l, int32_t site, int32_t blame = 0) {
  l.callLowered = 0;
  l.callSkipLine = site;
  if (blame) l.skipNode = blame;
  return -1;
}

int32_t ProcNodeOf(const Lowerer& l, const Symbol& s) {
  const int32_t node = static_cast<int32_t>(s.payload);
  return KindOf(l, node) == N_PROC ? node : 0;
}

// The declared type of a parameter: the typing pass's type of its type
// node, by reference when the parameter says so.
int32_t DeclaredParamType(Lowerer& l, int32_t symbol, int32_t proc, int32_t param) {
  const DeclRecord pd = DeclOfNode(*l.tree, param);
  int32_t scope = NodeScope(*l.info, proc);
  if (scope && pd.name) {
    const Symbol* s = SymbolOf(l, ParamSymbolIn(l, symbol, scope, param, static_cast<int32_t>(pd.name)));
    if (s && s->kind == kDeclParam && s->type) return s->type;
  }
  int32_t type = NodeType(*l.info, pd.a);
  if (type && (NodeFlagsAt(*l.tree, param) & NF_BYREF)) type = ByrefTo(*l.types, type);
  return type;
}

// The parameters of a procedure declaration, in order: (node, type) pairs,
// worked out once per procedure symbol. The pairs are read through the
// Lowerer each time, since lowering an argument may add another
// procedure's list and move the storage.
struct ParamList {
  const Lowerer* l = nullptr;
  size_t at = 0;
  int32_t count = 0;
  int32_t Node(int32_t i) const { return l->memo.procParams[at + 1 + 2 * static_cast<size_t>(i)]; }
  int32_t Type(int32_t i) const { return l->memo.procParams[at + 2 + 2 * static_cast<size_t>(i)]; }
};

ParamList ParamsOf(Lowerer& l, int32_t symbol, int32_t proc) {
  if (static_cast<size_t>(symbol) >= l.memo.procParamsAt.size())
    l.memo.procParamsAt.resize(SymbolTableSpan(l, symbol), 0);
  if (l.memo.procParamsAt[static_cast<size_t>(symbol)] == 0) {
    const size_t at = l.memo.procParams.size();
    l.memo.procParams.push_back(0);
    const DeclRecord d = DeclOfNode(*l.tree, proc);
    int32_t count = 0;
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t p = ChildAt(l, d.start + i);
      if (KindOf(l, p) != N_PARAM) continue;
      l.memo.procParams.push_back(p);
      l.memo.procParams.push_back(DeclOfNode(*l.tree, p).op == TK_ELLIPSIS ? 0 : DeclaredParamType(l, symbol, proc, p));
      ++count;
    }
    l.memo.procParams[at] = count;
    l.memo.procParamsAt[static_cast<size_t>(symbol)] = static_cast<int32_t>(at) + 1;
  }
  const size_t at = static_cast<size_t>(l.memo.procParamsAt[static_cast<size_t>(symbol)] - 1);
  return ParamList{&l, at, l.memo.procParams[at]};
}

bool IsByrefType(const Lowerer& l, int32_t type) {
  return TypeKindOf(*l.types, TypeUnqualified(*l.types, type)) == kTkByref;
}

// ---------------------------------------------------------------------------
// By-value strings the callee only reads
//
// A by-value string parameter gets a copy of its argument, which the callee
// may change. A callee that never changes it can read the caller's own
// descriptor instead, as long as nothing changes that while the call runs:
// a local variable of the caller that the caller itself only reads or
// assigns by name. Both sides are judged by the names among a procedure's
// nodes, which the parser makes between a declaration and the procedure's
// own node: every identifier of the name must stand where it is only read.

// Marks in `safe` (indexed from `from`) the nodes among (from, to) that
// stand where they are only read: an operand of an operator, the argument
// of the built-in len, an assignment's value, an item of PRINT, an
// argument for a by-value string parameter of a procedure; with
// `targets`, an assignment's target too. False when the nodes hold a
// closure or inline assembly, which reach variables in ways these
// positions do not show.
bool MarkReadPositions(Lowerer& l, int32_t from, int32_t to, bool targets, std::vector<uint8_t>& safe) {
  // 1 read, 2 written (never made 1 again).
  safe.assign(static_cast<size_t>(to - from), 0);
  const auto mark = [&](int32_t n, uint8_t how = 1) {
    if (n > from && n < to && safe[static_cast<size_t>(n - from)] != 2) safe[static_cast<size_t>(n - from)] = how;
  };
  for (int32_t n = from + 1; n < to; ++n) {
    switch (KindOf(l, n)) {
      case N_CLOSURE: case N_ASM:
        return false;
      case N_BINARY: {
        const BinaryRecord b = BinaryOfNode(*l.tree, n);
        mark(b.left);
        mark(b.right);
        break;
      }
      case N_AMBIGUOUS: {
        const DeclRecord d = DeclOfNode(*l.tree, n);
        if (d.b) mark(d.b);
        if (d.b && targets) mark(d.a);
        break;
      }
      case N_INTRINSIC: {
        // PRINT only reads what it prints; another statement may write an
        // item, or either side of one written as an operator (LSET a = b).
        const DeclRecord d = DeclOfNode(*l.tree, n);
        for (int32_t i = 0; i < d.count; ++i) {
          const int32_t item = ItemAt(*l.tree, d.start + i);
          if (d.op == KW_PRINT) {
            mark(item);
          } else if (KindOf(l, item) == N_BINARY) {
            const BinaryRecord b = BinaryOfNode(*l.tree, item);
            mark(b.left, 2);
            mark(b.right, 2);
          }
        }
        break;
      }
      case N_CALL: {
        const ListHeader h = ListOfNode(*l.tree, n);
        if (KindOf(l, h.head) != N_IDENT) break;
        int32_t symbol = NodeSymbol(*l.info, n);
        if (!symbol) symbol = NodeSymbol(*l.info, h.head);
        const Symbol* callee = SymbolOf(l, symbol);
        if (!callee || callee->kind != kDeclProc) {
          if (h.count == 1 && NameText(l, IdentOfNode(*l.tree, h.head).name) == "len") mark(ChildAt(l, h.start));
          break;
        }
        const int32_t proc = ProcNodeOf(l, *callee);
        if (!proc || ProcTakesThis(l, symbol)) break;
        const ParamList params = ParamsOf(l, symbol, proc);
        for (int32_t i = 0; i < h.count && i < params.count; ++i) {
          const int32_t type = params.Type(i);
          if (type && !IsByrefType(l, type) && IsStringType(l, type) && !IsUStringType(l, type))
            mark(ChildAt(l, h.start + i));
        }
        break;
      }
      default:
        break;
    }
  }
  return true;
}

// Whether the name declared by node `decl` (a parameter or a local
// variable of the procedure whose node is `proc`) stands only where it is
// read among the nodes after it, or, with `targets`, where it is assigned;
// worked out once per declaration.
bool NameOnlyReadAfter(Lowerer& l, int32_t decl, int32_t proc, bool targets) {
  std::vector<uint8_t>& memo = l.memo.onlyReadMemo;
  if (static_cast<size_t>(decl) >= memo.size()) memo.resize(static_cast<size_t>(decl) + 1, 0);
  if (memo[static_cast<size_t>(decl)] == 0) {
    std::vector<uint8_t> safe;
    bool onlyRead = decl > 0 && decl < proc && MarkReadPositions(l, decl, proc, targets, safe);
    const int32_t name = InternedLowerId(*l.interner, static_cast<int32_t>(DeclOfNode(*l.tree, decl).name));
    for (int32_t n = decl + 1; onlyRead && n < proc; ++n)
      if (KindOf(l, n) == N_IDENT && safe[static_cast<size_t>(n - decl)] != 1 &&
          InternedLowerId(*l.interner, static_cast<int32_t>(IdentOfNode(*l.tree, n).name)) == name)
        onlyRead = false;
    memo[static_cast<size_t>(decl)] = onlyRead ? 1 : 2;
  }
  return memo[static_cast<size_t>(decl)] == 1;
}

// By parameter position, whether procedure `symbol` (declared by `proc`)
// only reads that by-value string parameter: a plain SUB or FUNCTION whose
// body is in this unit (not imported), neither a method, generic nor
// virtual. Empty when no parameter is such.
std::vector<uint8_t> StringParamsOnlyRead(Lowerer& l, int32_t symbol, int32_t proc, const ParamList& params) {
  std::vector<uint8_t> onlyRead;
  const DeclRecord d = DeclOfNode(*l.tree, proc);
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || (s->flags & kSymImported) || !d.b || (d.op != KW_SUB && d.op != KW_FUNCTION) ||
      (NodeFlagsAt(*l.tree, proc) & NF_QUALIFIED) || (d.declFlags & (kModGeneric | kModVirtual | kModAbstract)) ||
      ProcTakesThis(l, symbol))
    return onlyRead;
  for (int32_t i = 0; i < params.count; ++i) {
    const int32_t type = params.Type(i);
    if (!type || IsByrefType(l, type) || !IsStringType(l, type) || IsUStringType(l, type)) continue;
    if (!NameOnlyReadAfter(l, params.Node(i), proc, false)) continue;
    onlyRead.resize(static_cast<size_t>(params.count), 0);
    onlyRead[static_cast<size_t>(i)] = 1;
  }
  return onlyRead;
}

// The descriptor of `arg` when it is a narrow string variable of the
// procedure being lowered, in a slot of its own, which the procedure names
// only where it is read or assigned: nothing else can change it while a
// call runs. The empty value otherwise.
MirValue OwnUnsharedString(Lowerer& l, int32_t arg) {
  arg = UnaliasNode(l, arg);
  if (l.procSymbol == 0 || !IsPlainStringVariable(l, arg)) return ZeroResult();
  const Symbol* v = SymbolOf(l, NodeSymbol(*l.info, arg));
  const Symbol* p = SymbolOf(l, l.procSymbol);
  const int32_t decl = v && v->kind == kDeclVar ? static_cast<int32_t>(v->payload) : 0;
  const int32_t proc = p ? ProcNodeOf(l, *p) : 0;
  if (!proc || KindOf(l, decl) != N_VAR_ITEM || !NameOnlyReadAfter(l, decl, proc, true)) return ZeroResult();
  const MirValue address = LowerAddress(l, arg);
  return address.kind == kMirValSlot ? address : ZeroResult();
}

// Whether a list holds a write-back that must happen. A property missing
// its write-back keeps the value it had, as a value that is no variable
// does, so a caller without a place for write-backs may pass one.
bool NeedsWriteBack(const CallWriteBacks& w) {
  return std::any_of(w.slots.begin(), w.slots.end(), [](int32_t slot) { return (slot & kPropertyWriteBack) == 0; });
}

// A property handed to a parameter the callee may change gets what the
// callee left in the temporary `slot` through its setter after the call.
void NotePropertyWriteBack(Lowerer& l, CallWriteBacks& writeBacks, int32_t arg, int32_t paramType, int32_t slot) {
  if (TypeIsConst(*l.types, TypeBaseOf(*l.types, TypeUnqualified(*l.types, paramType)))) return;
  l.fn->slots[static_cast<size_t>(slot)].langType = StripByref(l, paramType);
  writeBacks.nodes.push_back(arg);
  writeBacks.slots.push_back(slot | kPropertyWriteBack);
}

// One argument position's value against its parameter; the empty value and
// a refusal site when no form applies.
// A value passed by value to a parameter of a scalar type: a user value
// through its cast operator, else the value lowered and converted.
MirValue LowerScalarArgument(Lowerer& l, int32_t arg, int32_t base, bool& refused) {
  MirValue v = LowerObjectCast(l, arg, base);
  if (v.kind != kMirValNone) return v;
  v = LowerExpr(l, arg);
  if (v.kind == kMirValNone) {
    refused = Refuse(l, 956, arg) < 0;
    return v;
  }
  const MirType mt = LowerMirType(l, base);
  if (mt != kMirVoid && mt != kMirAgg) v = ConvertValueForTypes(l, v, mt, TypeOfNode(l, arg), base);
  if (v.kind == kMirValNone) refused = Refuse(l, 956, arg) < 0;
  return v;
}

// For a BYREF parameter of the plain user type `base`, an argument of
// another type that converts to it (a text, a number or a pointer through
// a constructor, an object through its cast operator) is a new object in a
// temporary of the statement, built as a declaration initialised with it
// is: the argument's own storage is never handed over as the object.
// False when the argument is of the type (or one derived from it) or
// converts in no such way.
bool ConvertedObjectArgument(Lowerer& l, int32_t arg, int32_t base, MirValue& out) {
  const int32_t t = TypeUnqualified(*l.types, base);
  if (!IsUdtType(l, t) || !ObjectTypeSupported(l, t) || IsInterfaceValueType(l, t)) return false;
  const int32_t source = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, arg)));
  if (source == 0 || source == t) return false;
  const uint8_t k = TypeKindOf(*l.types, source);
  bool converts = false;
  if (k == kTkUdt) {
    converts = !IsInterfaceValueType(l, source) && TypeDerivationDepth(*l.types, source, t) < 0 &&
               CastOperatorTo(l, source, t) != 0;
  } else if (k == kTkBuiltin) {
    const int b = TypeBuiltinOf(*l.types, source);
    converts = b != kTyAny && b != kTyVoid;
  } else {
    // Fixed-length texts are among the arrays.
    converts = k == kTkEnum || k == kTkArray || k == kTkPointer || k == kTkProc;
  }
  if (!converts) return false;
  const int32_t slot = NewObjectTemp(l, t);
  if (slot < 0 || !ConstructFromExpr(l, MirSlotValue(slot), t, arg)) return false;
  RegisterTempObject(l, slot, t);
  out = MirSlotValue(slot);
  return true;
}

// `onlyRead`: the parameter is a by-value string the callee only reads
// (StringParamsOnlyRead).
MirValue LowerArgument(Lowerer& l, int32_t arg, int32_t paramType, CallWriteBacks& writeBacks, bool& refused,
                       bool onlyRead = false) {
  refused = false;
  bool byvalWritten = false;
  if (KindOf(l, arg) == N_UNARY && UnaryOfNode(*l.tree, arg).op == KW_BYVAL) {
    byvalWritten = true;
    arg = UnaryOfNode(*l.tree, arg).operand;
  }
  const bool byref = IsByrefType(l, paramType);
  const int32_t base = StripByref(l, paramType);
  // A number by value, the commonest parameter, is no array, view, object,
  // character pointer or text, which the tests below look for first.
  if (const int b = BuiltinOf(l, paramType); !byref && b >= kTyByte && b <= kTyBoolean)
    return LowerScalarArgument(l, arg, base, refused);
  if (TypeIsDynArray(*l.types, TypeUnqualified(*l.types, base))) return LowerArrayArgument(l, arg, refused);
  if (byref && byvalWritten) {
    MirValue v = ConvertValue(l, LowerExpr(l, arg), kMirPtr, false, false);
    if (v.kind == kMirValNone) refused = Refuse(l, 532, arg) < 0;
    return v;
  }
  // A slice or span is a view passed as it is, never built as an object.
  if (IsViewType(l, base) && !byvalWritten) {
    MirValue v = LowerSliceArgument(l, arg, paramType);
    if (v.kind == kMirValNone) refused = Refuse(l, 916, arg) < 0;
    return v;
  }
  if (!byref && !l.foreignCallArgs && NomoveValueParam(l, base, 0)) {
    // A nomove object by value: the procedure builds its copy from the
    // object named here, where the copy then stays; a value that is no
    // object of the type yet is built in a temporary of the statement.
    MirValue at = ObjectOperandAddress(l, arg, base);
    const int32_t source = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, arg)));
    if (source != TypeUnqualified(*l.types, base) && !NamesThisObject(l, arg, base)) {
      const int32_t slot = NewObjectTemp(l, base);
      at = slot >= 0 && ConstructFromExpr(l, MirSlotValue(slot), base, arg) ? MirSlotValue(slot) : ZeroResult();
      if (at.kind != kMirValNone) RegisterTempObject(l, slot, base);
    }
    if (at.kind == kMirValNone) refused = Refuse(l, 916, arg) < 0;
    return at;
  }
  if (!byref && TypeKindOf(*l.types, TypeUnqualified(*l.types, base)) == kTkUdt &&
      ObjectTypeSupported(l, base)) {
    // An object passed by value: a new value built from the argument, whose
    // bytes the procedure receives and which the procedure ends.
    const int32_t t = TypeUnqualified(*l.types, base);
    const int32_t size = TypeSize(l, t);
    const int32_t slot = size > 0 ? NewTempSlot(l, kMirAgg, size) : -1;
    if (slot < 0) {
      refused = Refuse(l, 916, arg) < 0;
      return ZeroResult();
    }
    l.fn->slots[static_cast<size_t>(slot)].langType = t;
    const int32_t source = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, arg)));
    bool built = false;
    if (source == t || NamesThisObject(l, arg, t)) {
      const MirValue src = ObjectOperandAddress(l, arg, t);
      if (src.kind != kMirValNone) {
        CopyConstructValue(l, MirSlotValue(slot), src, t);
        built = true;
      }
    } else {
      built = ConstructFromExpr(l, MirSlotValue(slot), t, arg);
    }
    if (!built) {
      refused = Refuse(l, 916, arg) < 0;
      return ZeroResult();
    }
    NoteArgumentObject(l, slot, t);
    return EmitLoad(l, MirSlotValue(slot), kMirAgg, size);
  }
  if (!byref && !byvalWritten) {
    MirValue chars;
    if (LowerCharPtrArgument(l, arg, paramType, writeBacks, chars)) {
      if (chars.kind == kMirValNone) refused = Refuse(l, 956, arg) < 0;
      return chars;
    }
  }
  if (!byref && IsStringType(l, base)) {
    MirValue v = onlyRead && !byvalWritten ? OwnUnsharedString(l, arg) : ZeroResult();
    if (v.kind != kMirValNone) return v;
    if (!LowerStringValueArgument(l, arg, base, v)) refused = Refuse(l, 847, arg) < 0;
    return v;
  }
  if (!byref) {
    if (TypeKindOf(*l.types, base) == kTkUdt || TypeKindOf(*l.types, base) == kTkArray) {
      // By-value objects travel in temporaries, which the argument
      // services of this build do not make yet.
      refused = Refuse(l, 916, arg) < 0;
      return ZeroResult();
    }
    return LowerScalarArgument(l, arg, base, refused);
  }
  if (IsStringType(l, base)) {
    MirValue v;
    if (LowerStringRefArgument(l, arg, base, writeBacks, v)) return v;
    // A text property travels in a string temporary, written back through
    // its setter after the call.
    int32_t slot = -1;
    if (IsSettableProperty(l, arg) && CopyStringToNewTemp(l, arg, base, v, slot)) {
      RegisterStringTemp(l, slot, base);
      NotePropertyWriteBack(l, writeBacks, arg, paramType, slot);
      return v;
    }
    refused = Refuse(l, 659, arg) < 0;
    return ZeroResult();
  }
  MirValue chars;
  if (LowerCharPtrArgument(l, arg, paramType, writeBacks, chars)) {
    if (chars.kind == kMirValNone) refused = Refuse(l, 802, arg) < 0;
    return chars;
  }
  MirValue address = ThisObjectAddress(l, arg, base);
  if (address.kind == kMirValNone && ConvertedObjectArgument(l, arg, base, address)) return address;
  // The procedure may write through a reference that is not const, so *s
  // of a string is checked as a store into it is.
  if (address.kind == kMirValNone) {
    const bool readOnly = TypeIsConst(*l.types, TypeBaseOf(*l.types, TypeUnqualified(*l.types, paramType)));
    address = readOnly ? LowerAddress(l, arg) : LowerStoreAddress(l, arg);
  }
  if (address.kind != kMirValNone) return address;
  // An object that is no lvalue (a result, a construction) lives in a
  // temporary of the statement.
  if (IsUdtType(l, base) && ObjectTypeSupported(l, base)) {
    address = ObjectOperandAddress(l, arg, base);
    if (address.kind != kMirValNone) return address;
  }
  // Not an lvalue: the value lives in a temporary of the parameter's type.
  const MirType mt = LowerMirType(l, base);
  if (mt == kMirVoid || mt == kMirAgg) {
    refused = Refuse(l, 802) < 0;
    return ZeroResult();
  }
  MirValue v = LowerExpr(l, arg);
  v = ConvertValueForTypes(l, v, mt, TypeOfNode(l, arg), base);
  if (v.kind == kMirValNone) {
    refused = Refuse(l, 802) < 0;
    return ZeroResult();
  }
  const int32_t slot = NewTempSlot(l, mt, MirTypeByteSize(mt));
  EmitStore(l, MirSlotValue(slot), v);
  if (IsSettableProperty(l, arg)) NotePropertyWriteBack(l, writeBacks, arg, paramType, slot);
  return MirSlotValue(slot);
}

}  // namespace

// An argument of the "..." tail of a C-variadic procedure has no declared
// type: text passes its characters (as a zstring ptr or wstring ptr would),
// numbers take C's default promotions (bytes and shorts as 32-bit
// integers, extended by their own signedness, singles as doubles), and a
// record passes its bytes as C passes a struct there (`described` says
// what the call must tell the back end of it). An object whose copies or
// end run code passes the bytes of a copy, which the statement ends after
// the call, as the C callee never will. Arrays have no C form there: they
// are not compiled.
namespace {

MirValue LowerVariadicTailArgument(Lowerer& l, int32_t arg, CallWriteBacks& writeBacks, bool& refused,
                                   MirTailArg& described) {
  const int32_t node = UnaliasNode(l, arg);
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, node)));
  const int32_t charType = BuiltinType(IsWideValue(l, node) ? kTyWstring : kTyZstring);
  MirValue chars;
  if (LowerCharPtrArgument(l, arg, PointerTo(*l.types, charType), writeBacks, chars)) {
    if (chars.kind == kMirValNone) refused = Refuse(l, 812, arg) < 0;
    described = MirTailArg{kMirPtr, 0, 0, 0};
    return chars;
  }
  const uint8_t kind = TypeKindOf(*l.types, type);
  if (kind == kTkUdt) {
    const int32_t size = TypeSize(l, type);
    MirValue address = ObjectTypeSupported(l, type) && size > 0 ? ObjectOperandAddress(l, arg, type) : ZeroResult();
    if (address.kind != kMirValNone && (TypeNeedsDestructor(l, type) || TypeHasCustomCopy(l, type) ||
                                        TypeContainsDynArray(l, type) || HasVtable(l, type))) {
      const int32_t copy = NewObjectTemp(l, type);
      if (copy >= 0) CopyConstructValue(l, MirSlotValue(copy), address, type);
      RegisterTempObject(l, copy, type);
      address = copy >= 0 ? MirSlotValue(copy) : ZeroResult();
    }
    if (address.kind == kMirValNone) {
      refused = Refuse(l, 956, arg) < 0;
      return ZeroResult();
    }
    described = MirTailArg{kMirAgg, size, AbiClassOfType(l, type), 0};
    return EmitLoad(l, address, kMirAgg, size);
  }
  if (kind == kTkArray) {
    refused = Refuse(l, 956, arg) < 0;
    return ZeroResult();
  }
  MirValue v = LowerExpr(l, arg);
  if (v.kind == kMirValNone || v.type == kMirAgg || v.type == kMirVoid) {
    refused = Refuse(l, 956, arg) < 0;
    return ZeroResult();
  }
  const bool isUnsigned = IsUnsignedType(l, type);
  if (v.type == kMirI8 || v.type == kMirI16) v = ConvertValue(l, v, kMirI32, isUnsigned, isUnsigned);
  if (v.type == kMirF32) v = ConvertValue(l, v, kMirF64, false, false);
  described = MirTailArg{v.type, 0, 0, 0};
  return v;
}

// The parameter positions of one call, from the last to the first (from
// the first, for a PASCAL callee, `leftToRight`): the written argument or
// the parameter's default against its declared type (`typeAt`, `defaultAt`
// of a position below `fixed`), and past `fixed` the "..." tail of a
// C-variadic callee, described in `tail` (one entry per tail position) when
// it holds a record.
// Objects built for by-value parameters are the callee's once the last
// argument is lowered (nothing between it and the call can raise).
struct ArgumentObjectsSettle {
  Lowerer& l;
  size_t mark;
  ~ArgumentObjectsSettle() { SettleArgumentObjects(l, mark); }
};

template <typename TypeAt, typename DefaultAt>
bool LowerArgumentSlots(Lowerer& l, size_t fixed, bool variadic, int32_t firstArg, int32_t argCount, TypeAt typeAt,
                        DefaultAt defaultAt, std::vector<MirValue>& values, CallWriteBacks& pending,
                        std::vector<MirTailArg>* tail, bool leftToRight = false,
                        const std::vector<uint8_t>* onlyRead = nullptr) {
  const ArgumentObjectsSettle settle{l, l.err.argObjects.size()};
  const int32_t slots = std::max<int32_t>(argCount, static_cast<int32_t>(fixed));
  values.assign(static_cast<size_t>(slots), ZeroResult());
  if (tail) tail->assign(static_cast<size_t>(slots) - fixed, MirTailArg{});
  for (int32_t i = 0; i < slots; ++i) {
    const int32_t p = leftToRight ? i : slots - 1 - i;
    int32_t arg = p < argCount ? ChildAt(l, firstArg + p) : 0;
    if (arg == 0 || KindOf(l, arg) == N_ELIDED) {
      arg = static_cast<size_t>(p) < fixed ? defaultAt(p) : 0;
      if (arg == 0) return Refuse(l, 510), false;
    }
    bool refused = false;
    if (static_cast<size_t>(p) >= fixed) {
      if (!variadic) return Refuse(l, 956), false;
      MirTailArg described;
      values[static_cast<size_t>(p)] = LowerVariadicTailArgument(l, arg, pending, refused, described);
      if (refused) return false;
      if (tail) (*tail)[static_cast<size_t>(p) - fixed] = described;
      continue;
    }
    const bool read = onlyRead && static_cast<size_t>(p) < onlyRead->size() && (*onlyRead)[static_cast<size_t>(p)];
    // A default's names belong to the scope it was written in, not the caller's.
    const bool isDefault = p >= argCount || ChildAt(l, firstArg + p) != arg;
    const int32_t outerDefaultScope = l.defaultScope;
    if (isDefault && NodeScope(*l.info, arg) != 0) l.defaultScope = NodeScope(*l.info, arg);
    values[static_cast<size_t>(p)] = LowerArgument(l, arg, typeAt(p), pending, refused, read);
    l.defaultScope = outerDefaultScope;
    if (refused) return false;
  }
  return true;
}

// A tail that passes a record is described on the call; scalars alone need
// nothing beyond C's promotions.
void DescribeTail(Lowerer& l, MirInst& inst, const std::vector<MirTailArg>& tail) {
  for (const MirTailArg& a : tail)
    if (a.type == kMirAgg) {
      inst.tailStart = AddMirTailArgs(*l.module, tail);
      return;
    }
}

// Appends the call's arguments to the module's pool.
void SetCallArguments(Lowerer& l, MirInst& inst, const std::vector<MirValue>& values) {
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = static_cast<int32_t>(values.size());
  for (const MirValue& v : values) {
    l.module->argPool.push_back(v.kind);
    l.module->argPool.push_back(v.payload);
  }
}

}  // namespace

MirValue LowerArgumentFor(Lowerer& l, int32_t arg, int32_t paramType, bool& refused, CallWriteBacks* writeBacks) {
  CallWriteBacks own;
  // Operators, properties and constructors are the program's own.
  const uint8_t outerForeign = std::exchange(l.foreignCallArgs, uint8_t{0});
  const ArgumentObjectsSettle settle{l, l.err.argObjects.size()};
  MirValue v = LowerArgument(l, arg, paramType, writeBacks ? *writeBacks : own, refused);
  l.foreignCallArgs = outerForeign;
  // A caller without a list of its own has no place after its call for a
  // write-back: an argument that needs one is not compiled rather than
  // left without it.
  if (!refused && NeedsWriteBack(own)) {
    refused = Refuse(l, 958, arg) < 0;
    return ZeroResult();
  }
  return v;
}

std::string ProcLinkName(Lowerer& l, int32_t procNode, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (procNode) {
    const DeclRecord d = DeclOfNode(*l.tree, procNode);
    // A declaration with ALIAS is linked under the alias as written.
    if (d.extra > 0) return RawNameText(l, d.extra);
    return MangleProcName(*l.tree, procNode, *l.symbols, *l.types, *l.interner, *l.info, s ? s->scope : 0);
  }
  return s ? RawNameText(l, s->name) : std::string();
}

int32_t ParamSymbolIn(Lowerer& l, int32_t proc, int32_t scope, int32_t param, int32_t name) {
  if (proc > 0 && static_cast<size_t>(proc) < l.memo.paramSymbolsAt.size() &&
      l.memo.paramSymbolsAt[static_cast<size_t>(proc)]) {
    const size_t at = static_cast<size_t>(l.memo.paramSymbolsAt[static_cast<size_t>(proc)] - 1);
    for (int32_t i = 0; i < l.memo.paramSymbolPool[at]; ++i) {
      const size_t e = at + 1 + 3 * static_cast<size_t>(i);
      if (l.memo.paramSymbolPool[e] == param && l.memo.paramSymbolPool[e + 1] == scope)
        return l.memo.paramSymbolPool[e + 2];
    }
  }
  return LookupInScopeAs(*l.symbols, scope, name, false);
}

void NoteParamSymbols(Lowerer& l, int32_t proc, int32_t scope, const std::vector<std::pair<int32_t, int32_t>>& found) {
  if (proc <= 0 || found.empty()) return;
  if (static_cast<size_t>(proc) >= l.memo.paramSymbolsAt.size())
    l.memo.paramSymbolsAt.resize(SymbolTableSpan(l, proc), 0);
  // A procedure lowered again keeps what its first lowering found.
  if (l.memo.paramSymbolsAt[static_cast<size_t>(proc)]) return;
  l.memo.paramSymbolsAt[static_cast<size_t>(proc)] = static_cast<int32_t>(l.memo.paramSymbolPool.size()) + 1;
  l.memo.paramSymbolPool.push_back(static_cast<int32_t>(found.size()));
  for (const auto& [node, symbol] : found) {
    l.memo.paramSymbolPool.push_back(node);
    l.memo.paramSymbolPool.push_back(scope);
    l.memo.paramSymbolPool.push_back(symbol);
  }
}

namespace {

// The tables ProcLinkName hands the mangler, the scope the procedure's
// symbol is declared in standing for its node's.
MangleContext PlainNameContext(const Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  MangleContext m = MangleContextOf(l);
  m.procScope = s ? s->scope : 0;
  return m;
}

}  // namespace

int32_t ProcLinkNameId(Lowerer& l, int32_t procNode, int32_t symbol) {
  const bool memo = symbol > 0;
  if (memo && static_cast<size_t>(symbol) < l.memo.linkNameBySymbol.size()) {
    const std::pair<int32_t, int32_t> known = l.memo.linkNameBySymbol[static_cast<size_t>(symbol)];
    if (known.second != 0 && known.first == procNode) return known.second;
  }
  int32_t name = 0;
  // Most procedures are linked under their upper-cased name: written on the
  // stack and interned from there, without the general name's strings.
  char plain[128];
  const int32_t plainLength = procNode ? PlainProcLinkName(PlainNameContext(l, symbol), procNode, plain, sizeof plain) : -1;
  if (plainLength > 0) {
    name = Intern(l, std::string_view(plain, static_cast<size_t>(plainLength)));
  } else {
    const std::string link = ProcLinkName(l, procNode, symbol);
    if (link.empty()) return 0;
    name = Intern(l, link);
  }
  if (memo) {
    if (static_cast<size_t>(symbol) >= l.memo.linkNameBySymbol.size())
      l.memo.linkNameBySymbol.resize(SymbolTableSpan(l, symbol), {0, 0});
    l.memo.linkNameBySymbol[static_cast<size_t>(symbol)] = {procNode, name};
  }
  return name;
}

int32_t DeclareCallee(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) return -1;
  if (static_cast<size_t>(symbol) < l.calleeBySymbol.size() && l.calleeBySymbol[static_cast<size_t>(symbol)] > 0)
    return l.calleeBySymbol[static_cast<size_t>(symbol)] - 1;
  const int32_t proc = ProcNodeOf(l, *s);
  const int32_t name = ProcLinkNameId(l, proc, symbol);
  if (name == 0) return -1;
  int32_t index = FindMirFunction(*l.module, name);
  if (index < 0) index = DeclareProcFunction(l, symbol, proc, name);
  if (static_cast<size_t>(symbol) >= l.calleeBySymbol.size()) l.calleeBySymbol.resize(SymbolTableSpan(l, symbol), 0);
  l.calleeBySymbol[static_cast<size_t>(symbol)] = index + 1;
  return index;
}

int32_t DeclareProcFunction(Lowerer& l, int32_t symbol, int32_t proc, int32_t name) {
  const Symbol* s = SymbolOf(l, symbol);
  const int32_t result = s->type;
  MirType ret = LowerMirType(l, StripByref(l, result));
  const bool byrefResult = proc && (NodeFlagsAt(*l.tree, proc) & NF_BYREF);
  const bool callerMemory = ResultInCallerMemory(l, result, byrefResult, proc);
  if (result && (IsStringType(l, result) || byrefResult || callerMemory)) ret = kMirPtr;
  MirFunction* fn = NewMirFunction(*l.module, name, ret);
  if (ret == kMirAgg) {
    fn->retSize = TypeSize(l, result);
    fn->retClass = AbiClassOfType(l, result);
  }
  // No extension mark on the result: a caller that extends a small
  // result itself is right whatever compiled the callee, and not every C
  // compiler extends the results it returns.
  if (callerMemory) {
    AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
    fn->hasSret = 1;
  }
  if (ProcTakesThis(l, symbol)) AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
  if (proc) {
    const ParamList params = ParamsOf(l, symbol, proc);
    for (int32_t i = 0; i < params.count; ++i) {
      if (DeclOfNode(*l.tree, params.Node(i)).op == TK_ELLIPSIS) {
        fn->isVariadic = 1;
        continue;
      }
      const int32_t pt = params.Type(i);
      // An array parameter takes the address of the caller's descriptor, as
      // the procedure's own definition declares it; a procedure of another
      // module is known only by this declaration.
      const bool array = (NodeFlagsAt(*l.tree, params.Node(i)) & NF_ARRAY) != 0;
      const bool inPlace = !array && NomoveValueParam(l, pt, proc) &&
                           !(NodeFlagsAt(*l.tree, params.Node(i)) & NF_BYREF);
      const MirType mt = array || inPlace || ParamTakesAddress(l, pt) ? kMirPtr : LowerMirType(l, pt);
      const bool agg = mt == kMirAgg;
      AddMirParam(*fn, mt, agg ? TypeSize(l, pt) : 0, agg ? AbiClassOfType(l, pt) : 0, 0, ParamExtension(l, pt, mt));
    }
  }
  return static_cast<int32_t>(l.module->functions.size()) - 1;
}

namespace {

// A PASCAL callee takes its arguments, and before them its object, from
// the left.
bool IsPascalProc(Lowerer& l, int32_t proc) {
  return CallingConventionOfFlags(DeclOfNode(*l.tree, proc).declFlags) == 3;
}

// The position of the last of `n` parameters when it is declared "() ..."
// (`rest`) and gathers the trailing arguments, or -1; an array written in
// its place on its own is passed as it is.
int32_t RestPosition(Lowerer& l, bool rest, int32_t n, int32_t firstArg, int32_t argCount) {
  if (n < 1 || !rest) return -1;
  if (argCount == n) {
    const int32_t last = UnaliasNode(l, ChildAt(l, firstArg + n - 1));
    if (KindOf(l, last) == N_CALL && ListOfNode(*l.tree, last).count == 0) {
      const int32_t callee = UnaliasNode(l, ListOfNode(*l.tree, last).head);
      if (TypeKindOf(*l.types, TypeUnqualified(*l.types, StripByref(l, TypeOfNode(l, callee)))) == kTkArray)
        return -1;
    }
  }
  return n - 1;
}

// `LowerArgumentSlots` where the parameter at `rest` (none for -1) gathers
// the trailing arguments into one array, which stands last: lowered first
// from right to left, after the others from left to right.
template <typename TypeAt, typename DefaultAt>
bool LowerArgumentSlotsWithRest(Lowerer& l, int32_t rest, size_t fixed, bool variadic, int32_t firstArg,
                                int32_t argCount, TypeAt typeAt, DefaultAt defaultAt, std::vector<MirValue>& values,
                                CallWriteBacks& pending, std::vector<MirTailArg>* tail, bool leftToRight = false,
                                const std::vector<uint8_t>* onlyRead = nullptr) {
  if (rest < 0)
    return LowerArgumentSlots(l, fixed, variadic, firstArg, argCount, typeAt, defaultAt, values, pending, tail,
                              leftToRight, onlyRead);
  MirValue gathered = ZeroResult();
  const auto gather = [&] {
    gathered = GatherRestArguments(l, typeAt(rest), firstArg + rest, std::max(argCount - rest, 0));
    return gathered.kind != kMirValNone || Refuse(l, 481) >= 0;
  };
  if (!leftToRight && !gather()) return false;
  if (!LowerArgumentSlots(l, static_cast<size_t>(rest), false, firstArg, std::min(argCount, rest), typeAt, defaultAt,
                          values, pending, tail, leftToRight, onlyRead))
    return false;
  if (leftToRight && !gather()) return false;
  values.push_back(gathered);
  return true;
}

// `implicit` leading parameters take arguments the caller adds itself (the
// record of a closure); the written arguments fill the parameters after them.
bool LowerArgumentsWithTail(Lowerer& l, int32_t symbol, int32_t firstArg, int32_t argCount,
                            std::vector<MirValue>& values, CallWriteBacks* writeBacks, std::vector<MirTailArg>* tail,
                            int32_t implicit = 0) {
  CallWriteBacks own;
  CallWriteBacks& pending = writeBacks ? *writeBacks : own;
  const Symbol* s = SymbolOf(l, symbol);
  const int32_t proc = s ? ProcNodeOf(l, *s) : 0;
  if (!proc) return Refuse(l, 288), false;
  const ParamList params = ParamsOf(l, symbol, proc);
  if (params.count < implicit) return Refuse(l, 288), false;
  size_t fixed = static_cast<size_t>(params.count - implicit);
  bool variadic = false;
  for (int32_t i = implicit; i < params.count; ++i) {
    if (DeclOfNode(*l.tree, params.Node(i)).op != TK_ELLIPSIS) continue;
    // Only a last "..." takes a tail; the parameters before it are fixed.
    if (i != params.count - 1) return Refuse(l, 956), false;
    fixed = static_cast<size_t>(i - implicit);
    variadic = true;
  }
  const bool pascal = IsPascalProc(l, proc);
  const int32_t rest =
      RestPosition(l, params.count > implicit && (NodeFlagsAt(*l.tree, params.Node(params.count - 1)) & NF_SINGLE_LINE),
                   params.count - implicit, firstArg, argCount);
  const std::vector<uint8_t> onlyRead =
      implicit == 0 ? StringParamsOnlyRead(l, symbol, proc, params) : std::vector<uint8_t>{};
  const uint8_t outerForeign = l.foreignCallArgs;
  l.foreignCallArgs = ProcHasForeignAbi(l, proc) ? 1 : 0;
  struct Restore {
    Lowerer& l;
    uint8_t value;
    ~Restore() { l.foreignCallArgs = value; }
  } restore{l, outerForeign};
  // The list is read through the Lowerer at each position: lowering an
  // argument may move it.
  if (!LowerArgumentSlotsWithRest(
          l, rest, fixed, variadic, firstArg, argCount, [&](int32_t p) { return params.Type(p + implicit); },
          [&](int32_t p) { return DeclOfNode(*l.tree, params.Node(p + implicit)).b; }, values, pending, tail,
          pascal, onlyRead.empty() ? nullptr : &onlyRead))
    return false;
  // A caller without a list of its own has no place for write-backs.
  if (!writeBacks && NeedsWriteBack(own)) return Refuse(l, 958), false;
  return true;
}

}  // namespace

bool LowerArgumentsFor(Lowerer& l, int32_t symbol, int32_t firstArg, int32_t argCount, std::vector<MirValue>& values,
                       CallWriteBacks* writeBacks) {
  return LowerArgumentsWithTail(l, symbol, firstArg, argCount, values, writeBacks, nullptr);
}

namespace {

// The argument list of a call, the Lowerer's list for the call's depth
// for the time of the call, so that its room serves the next call at that
// depth instead of an allocation for each.
struct CallValueList {
  explicit CallValueList(Lowerer& l) : lowerer(l) {
    if (l.callValueDepth == l.callValueLists.size())
      l.callValueLists.push_back(std::make_unique<std::vector<MirValue>>());
    values = l.callValueLists[l.callValueDepth++].get();
    values->clear();
  }
  ~CallValueList() { --lowerer.callValueDepth; }
  CallValueList(const CallValueList&) = delete;
  CallValueList& operator=(const CallValueList&) = delete;

  Lowerer& lowerer;
  std::vector<MirValue>* values;
};

// A call the ASSERT macro wrote: the report procedure it calls, given
// __FUNCTION__ for the place. That name is the compiler's where the source
// shows another (a constructor's, a lambda's, __VX_MAINPROC__ in the main
// code), so the report takes the name the runtime's error reports give.
bool IsAssertReport(Lowerer& l, const Symbol& callee, int32_t firstArg, int32_t argCount) {
  if (argCount != 4) return false;
  const std::string& name = NameText(l, callee.name);
  if (name != "__vxa_assert" && name != "__vxa_assertwarn") return false;
  const Symbol* place = SymbolOf(l, NodeSymbol(*l.info, UnaliasNode(l, ChildAt(l, firstArg + 2))));
  return place && (place->flags & kSymFunctionName);
}

// A call of procedure `symbol`; `closure`, when not empty, is the address
// of an object called as a procedure: a closure's record, passed before the
// written arguments, or (`closureIsThis`) the receiver of its type's method.
MirValue LowerCallWith(Lowerer& l, int32_t callee, int32_t symbol, int32_t firstArg, int32_t argCount, MirType wanted,
                       bool raw, MirValue closure, bool closureIsThis = false) {
  const bool invoked = closure.kind != kMirValNone && !closureIsThis;
  const Symbol* s = SymbolOf(l, symbol);
  if (symbol == 0) return Refuse(l, 286), ZeroResult();
  if (!s) return Refuse(l, 288), ZeroResult();
  if (s->kind != kDeclProc) return Refuse(l, 286), ZeroResult();
  const int32_t proc = ProcNodeOf(l, *s);
  if (!proc) return Refuse(l, 288), ZeroResult();
  // A by-reference result is an address: `raw` asks for it as it is,
  // otherwise it is read as the result's value.
  const bool byref = (NodeFlagsAt(*l.tree, proc) & NF_BYREF) != 0;
  const int32_t result = s->type;
  if (byref && !raw && !ByrefResultIsAddress(l, result) && !ByrefResultIsScalar(l, result))
    return Refuse(l, 288), ZeroResult();
  // A closure's procedure builds a nomove result where its caller wants
  // it, as any procedure does; its place goes before the closure's record.
  const bool objectAtCaller = ObjectResultInCallerMemory(l, result, byref, proc);
  const bool callerMemory = objectAtCaller || (!invoked && ResultInCallerMemory(l, result, byref, proc));
  if (result && !byref && !IsStringType(l, result) && !callerMemory) {
    const uint8_t rk = TypeKindOf(*l.types, StripByref(l, result));
    const bool object = rk == kTkUdt && ObjectTypeSupported(l, StripByref(l, result));
    // A fixed-length string comes back as its buffer's bytes.
    if ((rk == kTkUdt && !object) || (rk == kTkArray && !IsFixedStringType(l, result))) return Refuse(l, 410), ZeroResult();
  }
  const bool method = !invoked && ProcTakesThis(l, symbol);
  const bool objectFirst = method && IsPascalProc(l, proc);
  MirValue object = closureIsThis ? closure : ZeroResult();
  if (objectFirst && !closureIsThis) {
    object = MethodReceiver(l, callee);
    if (object.kind == kMirValNone) return Refuse(l, 290), ZeroResult();
  }
  const CallValueList list(l);
  std::vector<MirValue>& values = *list.values;
  std::vector<MirTailArg> tail;
  CallWriteBacks writeBacks;
  if (!LowerArgumentsWithTail(l, symbol, firstArg, argCount, values, &writeBacks, &tail, invoked ? 1 : 0))
    return ZeroResult();
  if (values.size() == 4 && IsAssertReport(l, *s, firstArg, argCount))
    values[2] = StringLiteralGlobal(l, ReportPlaceName(l));
  // The callee fills the caller's descriptor, a temporary of the statement,
  // or builds its object where the caller wants it.
  const MirValue resultTemp = objectAtCaller ? NewObjectResultPlace(l, result, callee)
                              : callerMemory ? NewArrayResultTemp(l, result)
                                             : ZeroResult();
  if (callerMemory && resultTemp.kind == kMirValNone) return Refuse(l, 410), ZeroResult();
  if (invoked) {
    values.insert(values.begin(), closure);
  } else if (method) {
    // A method: its object goes first; a virtual one is called through
    // the object's table.
    if (!objectFirst && !closureIsThis) object = MethodReceiver(l, callee);
    if (object.kind == kMirValNone) return Refuse(l, 290), ZeroResult();
    const int32_t slot = closureIsThis ? ObjectVirtualSlot(l, callee, symbol) : VirtualCallSlot(l, callee, symbol);
    if (slot >= 0) {
      MirValue out =
          EmitSlotCall(l, symbol, slot, object, values.data(), static_cast<int32_t>(values.size()), resultTemp);
      l.callLowered = out.kind != kMirValNone || !result;
      if (objectAtCaller) return TakeObjectResult(l, out, resultTemp, result);
      if (callerMemory) return TakeArrayResult(l, out, resultTemp, result);
      if (byref) return raw ? out : ByrefResultValue(l, out, result, wanted);
      if (result && wanted != kMirVoid && wanted != kMirAgg && out.type != kMirAgg && out.kind != kMirValNone &&
          wanted != out.type)
        out = ConvertValue(l, out, wanted, IsUnsignedType(l, result), false);
      return out;
    }
    values.insert(values.begin(), object);
  }
  const int32_t fnIndex = DeclareCallee(l, symbol);
  if (fnIndex < 0) return Refuse(l, 288), ZeroResult();
  if (callerMemory) values.insert(values.begin(), resultTemp);
  MirType r = wanted;
  if (result == 0) r = kMirVoid;
  else {
    const MirType declared = l.module->functions[static_cast<size_t>(fnIndex)]->retType;
    r = declared;
  }
  MirInst inst;
  inst.op = kMirOpCall;
  inst.type = r;
  inst.callee = fnIndex;
  SetCallArguments(l, inst, values);
  DescribeTail(l, inst, tail);
  MirValue out = EmitInst(l, inst);
  EmitStringWriteBacks(l, writeBacks);
  l.callLowered = 1;
  if (objectAtCaller) return TakeObjectResult(l, out, resultTemp, result);
  if (callerMemory) return TakeArrayResult(l, out, resultTemp, result);
  if (r == kMirVoid) return out;
  if (byref) return raw ? out : ByrefResultValue(l, out, result, wanted);
  // The caller asked for another form of the result.
  if (wanted != kMirVoid && wanted != r && wanted != kMirAgg && r != kMirAgg && out.kind != kMirValNone)
    out = ConvertValue(l, out, wanted, IsUnsignedType(l, result), false);
  return out;
}

// Calling an object of a closure type runs the closure's procedure on the
// object's record; calling an object whose type has a "__vxinvoke" method
// runs that method (the overload taking the written arguments) on it.
MirValue LowerClosureCall(Lowerer& l, int32_t callee, int32_t target, int32_t firstArg, int32_t argCount,
                          MirType wanted, bool asMethod) {
  if (asMethod) {
    // The call was typed by the first overload: another result type would
    // be read wrongly.
    const int32_t first = target;
    target = SelectOverloadByArity(l, first, argCount);
    if (!target || SymbolOf(l, target)->type != SymbolOf(l, first)->type) return Refuse(l, 340), ZeroResult();
  }
  const MirValue record = LowerAddress(l, callee);
  if (record.kind == kMirValNone) return Refuse(l, 329), ZeroResult();
  return LowerCallWith(l, callee, target, firstArg, argCount, wanted, false, record, asMethod);
}

}  // namespace

MirValue LowerCallToProc(Lowerer& l, int32_t callee, int32_t symbol, int32_t firstArg, int32_t argCount,
                         MirType wanted, bool raw) {
  bool asMethod = false;
  if (const int32_t target = ClosureInvokeTarget(l, callee, symbol, &asMethod))
    return LowerClosureCall(l, callee, target, firstArg, argCount, wanted, asMethod);
  return LowerCallWith(l, callee, symbol, firstArg, argCount, wanted, raw, ZeroResult());
}

// A built-in called with arguments none of its forms takes ('Varptr(5)',
// 'Peek()', 'Screen("x")') is the program's mistake: said at the call, as
// the checks say it of a wrong count, instead of stopping the build at an
// internal error for the statement that could not be lowered. Its calls
// are a call typing left without a type (typing types every form it
// knows) and a call whose lowering failed (a form may be tried and given
// up for another, so only a statement that failed tells). A statement's
// nodes come before it in the tree and start at or after its own offset;
// the first such call in the source is the one told of. A built-in that
// takes arguments, named alone without any (x = seek, print seek), is such
// a call too; a name that heads a call or names a member is not one. Names
// of the compiler's own making are no user's mistake.
void ReportBuiltinMisuseIn(Lowerer& l, int32_t stmt) {
  if (!l.diags || stmt <= 0 || stmt > NodeCount(*l.tree)) return;
  const uint32_t from = NodeOffsetAt(*l.tree, stmt);
  const std::vector<int32_t>& failed = l.failedBuiltinCalls;
  int32_t first = 0;
  std::string firstName;
  // A node's parts come before it: the calls and members seen so far name
  // the identifiers below them that are no bare name.
  std::vector<int32_t> parts;
  // The built-ins typing knows and the runtime's statements such as RESET.
  const auto builtin = [](const std::string& name) {
    bool redeclarable = false;
    return (IsBuiltinCallName(name) || IsBuiltinProcName(name, redeclarable)) && name.rfind("__", 0) != 0;
  };
  for (int32_t n = stmt - 1, steps = 0; n >= 1 && steps < 100000 && NodeOffsetAt(*l.tree, n) >= from; --n, ++steps) {
    const uint16_t kind = KindOf(l, n);
    if (kind == N_MEMBER) parts.push_back(BinaryOfNode(*l.tree, n).right);
    if (kind == N_CALL) parts.push_back(ListOfNode(*l.tree, n).head);
    const bool bareName = kind == N_IDENT && std::find(parts.begin(), parts.end(), n) == parts.end();
    if ((kind != N_CALL && !bareName) || NodeSymbol(*l.info, n) != 0) continue;
    const int32_t head = bareName ? n : ListOfNode(*l.tree, n).head;
    if (KindOf(l, head) != N_IDENT || NodeSymbol(*l.info, head) != 0) continue;
    const bool untyped = NodeType(*l.info, n) == 0 && NodeType(*l.info, head) == 0;
    if (!untyped && std::find(failed.begin(), failed.end(), n) == failed.end()) continue;
    std::string name = AsciiLower(NameText(l, IdentOfNode(*l.tree, head).name));
    if (!builtin(name)) continue;
    first = n;
    firstName = std::move(name);
  }
  // A call statement written without parentheses ('Reset s') is its own
  // call, and it stands first in the source.
  if (std::find(failed.begin(), failed.end(), stmt) != failed.end()) {
    const int32_t head = DeclOfNode(*l.tree, stmt).a;
    if (head > 0 && KindOf(l, head) == N_IDENT && NodeSymbol(*l.info, head) == 0) {
      std::string name = AsciiLower(NameText(l, IdentOfNode(*l.tree, head).name));
      if (builtin(name)) {
        first = stmt;
        firstName = std::move(name);
      }
    }
  }
  if (!first) return;
  std::vector<int32_t>& told = l.misusedBuiltinCalls;
  if (std::find(told.begin(), told.end(), first) != told.end()) return;
  told.push_back(first);
  ReportDiag(*l.diags, kVXA0801, SpanAt(static_cast<int32_t>(NodeOffsetAt(*l.tree, first))), firstName);
}

MirValue LowerCallValue(Lowerer& l, int32_t call, MirType wanted) {
  if (NodeFlag(*l.info, call)) return ZeroResult();
  const ListHeader h = ListOfNode(*l.tree, call);
  const int32_t callee = UnaliasNode(l, h.head);
  int32_t symbol = NodeSymbol(*l.info, call);
  if (!symbol) symbol = NodeSymbol(*l.info, h.head);
  if (!symbol) symbol = NodeSymbol(*l.info, callee);
  if (MirValue text; !symbol && LowerToText(l, callee, h.count, text)) return text;
  if (const int32_t procType = IndirectCallType(l, callee, symbol))
    return LowerIndirectCall(l, callee, procType, h.start, h.count, wanted);
  // A procedure the program declares under a built-in's name is called as
  // a procedure; only other calls are offered to the built-ins.
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) {
    MirValue out;
    if (LowerInterfaceBuiltinCall(l, call, out)) {
      l.callLowered = 1;
      if (wanted != kMirVoid && wanted != kMirAgg && wanted != out.type && out.type != kMirPtr && out.type != kMirAgg)
        out = ConvertValue(l, out, wanted, false, false);
      return out;
    }
    if (LowerBuiltinCall(l, call, wanted, out)) {
      l.callLowered = 1;
      if (wanted != kMirVoid && wanted != kMirAgg && wanted != out.type && out.type != kMirPtr)
        out = ConvertValue(l, out, wanted, false, false);
      return out;
    }
    if (!symbol && l.failedBuiltinCalls.size() < 4096) l.failedBuiltinCalls.push_back(call);
  }
  return LowerCallToProc(l, callee, symbol, h.start, h.count, wanted, false);
}

bool TryLowerDirectCall(Lowerer& l, int32_t node, MirType wanted, MirValue& out) {
  const uint16_t k = KindOf(l, node);
  if (k != N_IDENT && k != N_MEMBER) return false;
  const int32_t symbol = NodeSymbol(*l.info, node);
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc || s->type == 0) return false;
  const int32_t proc = ProcNodeOf(l, *s);
  if (!proc) return false;
  const ParamList params = ParamsOf(l, symbol, proc);
  for (int32_t i = 0; i < params.count; ++i) {
    // A last "() ..." gathers what is written after the others: named alone,
    // it is given an empty array.
    if (i == params.count - 1 && (NodeFlagsAt(*l.tree, params.Node(i)) & NF_SINGLE_LINE)) break;
    const DeclRecord pd = DeclOfNode(*l.tree, params.Node(i));
    if (pd.op == TK_ELLIPSIS || pd.b == 0) return false;
  }
  out = LowerCallToProc(l, node, symbol, 0, 0, wanted, false);
  return out.kind != kMirValNone;
}

int32_t IndirectCallType(Lowerer& l, int32_t callee, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (s && s->kind == kDeclProc && KindOf(l, callee) != N_CALL) return 0;
  int32_t type = TypeOfNode(l, callee);
  if (!type && s && (s->kind == kDeclVar || s->kind == kDeclParam || s->kind == kDeclField)) type = s->type;
  type = TypeUnqualified(*l.types, StripByref(l, type));
  if (TypeKindOf(*l.types, type) == kTkPointer) type = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
  return TypeKindOf(*l.types, type) == kTkProc ? type : 0;
}

namespace {

// The result type of a procedure type; 0 for a SUB.
int32_t ProcTypeResult(const Lowerer& l, int32_t procType) {
  const int32_t r = TypeBaseOf(*l.types, procType);
  if (r == 0 || (TypeKindOf(*l.types, r) == kTkBuiltin && TypeBuiltinOf(*l.types, r) == kTyVoid)) return 0;
  return r;
}

}  // namespace

int32_t IndirectCallResult(Lowerer& l, int32_t call) {
  call = UnaliasNode(l, call);
  if (KindOf(l, call) != N_CALL) return 0;
  const int32_t callee = UnaliasNode(l, ListOfNode(*l.tree, call).head);
  int32_t symbol = NodeSymbol(*l.info, call);
  if (!symbol) symbol = NodeSymbol(*l.info, callee);
  const int32_t procType = IndirectCallType(l, callee, symbol);
  return procType ? ProcTypeResult(l, procType) : 0;
}

int32_t ProcSignatureFunction(Lowerer& l, int32_t procType) {
  if (TypeKindOf(*l.types, procType) != kTkProc) return -1;
  if (const int32_t known = NameMapGet(l.module->procSigFns, procType)) return known - 1;
  // The signature a procedure of this type is defined with, so that a call
  // through a pointer passes what a direct call of it would.
  const int32_t result = ProcTypeResult(l, procType);
  MirType ret = result ? LowerMirType(l, StripByref(l, result)) : kMirVoid;
  const bool objectAtCaller = ObjectResultInCallerMemory(l, result, false, 0);
  if (result && (IsStringType(l, result) || objectAtCaller ||
                 TypeKindOf(*l.types, TypeUnqualified(*l.types, result)) == kTkByref))
    ret = kMirPtr;
  MirFunction* fn = NewMirFunction(*l.module, Intern(l, "$vxa.procsig." + std::to_string(procType)), ret);
  if (objectAtCaller) {
    AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
    fn->hasSret = 1;
  }
  if (ret == kMirAgg) {
    fn->retSize = TypeSize(l, result);
    fn->retClass = AbiClassOfType(l, result);
  }
  fn->retExt = ReturnExtension(l, result, ret);
  fn->isVariadic = ProcTypeBit2(*l.types, procType) ? 1 : 0;
  fn->callConv = ProcTypeBit3(*l.types, procType) ? 2 : 0;
  const int32_t count = TypeParamCount(*l.types, procType);
  for (int32_t i = 0; i < count; ++i) {
    const int32_t pt = TypeParamAt(*l.types, procType, i);
    const MirType mt = ParamTakesAddress(l, pt) || NomoveValueParam(l, pt, 0) ? kMirPtr : LowerMirType(l, pt);
    const bool agg = mt == kMirAgg;
    AddMirParam(*fn, mt, agg ? TypeSize(l, pt) : 0, agg ? AbiClassOfType(l, pt) : 0, 0,
                ParamExtension(l, pt, mt));
  }
  const int32_t index = static_cast<int32_t>(l.module->functions.size()) - 1;
  NameMapPut(l.module->procSigFns, procType, index);
  return index;
}

MirValue LowerIndirectCall(Lowerer& l, int32_t callee, int32_t procType, int32_t firstArg, int32_t argCount,
                           MirType wanted, bool raw) {
  const int32_t result = ProcTypeResult(l, procType);
  // A by-reference result is an address: `raw` asks for it as it is,
  // otherwise it is read as the result's value.
  const bool byref = result && TypeKindOf(*l.types, TypeUnqualified(*l.types, result)) == kTkByref;
  if (byref && !raw && !ByrefResultIsAddress(l, result) && !ByrefResultIsScalar(l, result))
    return Refuse(l, 288), ZeroResult();
  if (result && !byref && !IsStringType(l, result)) {
    const uint8_t rk = TypeKindOf(*l.types, TypeUnqualified(*l.types, result));
    const bool object = rk == kTkUdt && ObjectTypeSupported(l, result);
    // A fixed-length string comes back as its buffer's bytes.
    if ((rk == kTkUdt && !object) || (rk == kTkArray && !IsFixedStringType(l, result))) return Refuse(l, 410), ZeroResult();
  }
  const int32_t sig = ProcSignatureFunction(l, procType);
  if (sig < 0) return Refuse(l, 288), ZeroResult();
  // Defaults of omitted arguments come from the declaration the pointer's
  // type was written in.
  int32_t count = 0;
  const int32_t signatureNode = ProcPointerSignature(l, true, procType, callee, count);
  std::vector<MirValue> values;
  std::vector<MirTailArg> tail;
  CallWriteBacks writeBacks;
  const int32_t rest = RestPosition(l, ProcTypeBit4(*l.types, procType), count, firstArg, argCount);
  // A procedure pointer's type names no foreign convention.
  const uint8_t outerForeign = std::exchange(l.foreignCallArgs, uint8_t{0});
  const bool lowered = LowerArgumentSlotsWithRest(
          l, rest, static_cast<size_t>(count), ProcTypeBit2(*l.types, procType), firstArg, argCount,
          [&](int32_t p) { return TypeParamAt(*l.types, procType, p); },
          [&](int32_t p) { return signatureNode ? CalleeParamDefaultAt(l, 0, signatureNode, true, p) : 0; }, values,
          writeBacks, &tail);
  l.foreignCallArgs = outerForeign;
  if (!lowered) return ZeroResult();
  const MirValue target = ConvertValue(l, LowerExpr(l, callee), kMirPtr, false, false);
  if (target.kind == kMirValNone) return Refuse(l, 1217, callee), ZeroResult();
  const bool objectAtCaller = l.module->functions[static_cast<size_t>(sig)]->hasSret != 0;
  const MirValue resultPlace = objectAtCaller ? NewObjectResultPlace(l, result, callee) : ZeroResult();
  if (objectAtCaller && resultPlace.kind == kMirValNone) return Refuse(l, 410), ZeroResult();
  if (objectAtCaller) values.insert(values.begin(), resultPlace);
  MirInst inst = IndirectCallInst(l, target, sig);
  SetCallArguments(l, inst, values);
  DescribeTail(l, inst, tail);
  MirValue out = EmitInst(l, inst);
  EmitStringWriteBacks(l, writeBacks);
  l.callLowered = 1;
  if (objectAtCaller) return TakeObjectResult(l, out, resultPlace, result);
  if (inst.type == kMirVoid) return out;
  if (byref) return raw ? out : ByrefResultValue(l, out, result, wanted);
  if (wanted != kMirVoid && wanted != inst.type && wanted != kMirAgg && inst.type != kMirAgg &&
      out.kind != kMirValNone)
    out = ConvertValue(l, out, wanted, IsUnsignedType(l, result), false);
  return out;
}

void LowerCallStatement(Lowerer& l, int32_t stmt) {
  if (LowerConstructorChainStatement(l, stmt)) return;
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const int32_t blockBefore = l.block;
  const size_t countBefore = BlockOpen(l) ? BlockInstCount(l, l.block) : 0;
  l.callLowered = 1;
  l.callSkipLine = 0;
  int32_t callee = d.a;
  int32_t symbol = 0;
  int32_t firstArg = d.start, argCount = d.count;
  if (KindOf(l, callee) == N_CALL && argCount == 0) {
    // A call written with parentheses as a statement.
    const ListHeader h = ListOfNode(*l.tree, callee);
    symbol = NodeSymbol(*l.info, callee);
    if (!symbol) symbol = NodeSymbol(*l.info, h.head);
    firstArg = h.start;
    argCount = h.count;
    callee = UnaliasNode(l, h.head);
    if (NodeFlag(*l.info, d.a)) {
      l.callLowered = 0;
      l.callSkipLine = 0;
    }
  }
  if (!symbol) symbol = NodeSymbol(*l.info, stmt);
  if (!symbol) symbol = NodeSymbol(*l.info, callee);
  const std::string name = KindOf(l, callee) == N_IDENT ? NameText(l, IdentOfNode(*l.tree, callee).name) : "";
  MirValue v;
  // The text a derived ToText makes, its result unused, is made (its
  // fields' own text members may print) and released at once.
  if (!symbol && l.callLowered && LowerToText(l, callee, argCount, v)) {
    RtlArgList args;
    PushValueArg(args, v);
    EmitRtlCall(l, kRtlHStrDelTemp, args);
    return;
  }
  // Built-in procedures without a declaration of the program's own.
  const Symbol* own = SymbolOf(l, symbol);
  if (l.callLowered && (!own || own->kind != kDeclProc)) {
    if (LowerNamedRuntimeCall(l, callee, firstArg, argCount, v)) return;
    // Told as the built-in's misuse if nothing else takes the call.
    if (!symbol && l.failedBuiltinCalls.size() < 4096)
      l.failedBuiltinCalls.push_back(KindOf(l, d.a) == N_CALL ? d.a : stmt);
  }
  const int32_t procType = IndirectCallType(l, callee, symbol);
  // The result type of what is called: the procedure's, or the pointer's.
  int32_t resultType = 0;
  if (procType) {
    if (l.callLowered) v = LowerIndirectCall(l, callee, procType, firstArg, argCount, kMirVoid);
    resultType = ProcTypeResult(l, procType);
  } else {
    // A result by reference is the address of storage the call does not
    // own: taken as it is and left alone, whatever its type (a method
    // returning its own object for chained calls, say).
    const bool byrefResult = ProcReturnsByref(l, symbol);
    if (l.callLowered) v = LowerCallToProc(l, callee, symbol, firstArg, argCount, kMirVoid, byrefResult);
    if (const Symbol* proc = SymbolOf(l, symbol); proc && !byrefResult) resultType = proc->type;
  }
  // A discarded temporary string result is released at once, and so is a
  // discarded object.
  const Symbol* s = SymbolOf(l, symbol);
  if (const MirValue at = v.kind != kMirValNone ? CallerResultSlot(l, v) : ZeroResult(); at.kind != kMirValNone) {
    // Ended where the callee built it.
    if (TypeNeedsDestructor(l, resultType)) EmitDestroyValue(l, at, resultType);
  } else if (v.kind != kMirValNone && v.type == kMirAgg && IsUdtType(l, resultType) &&
             TypeNeedsDestructor(l, resultType)) {
    const int32_t slot = NewTempSlot(l, kMirAgg, TypeSize(l, StripByref(l, resultType)));
    EmitStore(l, MirSlotValue(slot), v);
    EmitDestroyValue(l, MirSlotValue(slot), resultType);
  }
  if (v.kind != kMirValNone && resultType && IsStringType(l, resultType)) {
    RtlArgList args;
    PushValueArg(args, v);
    EmitRtlCall(l, kRtlHStrDelTemp, args);
  }
  if (name == "assert" || name == "assertwarn") return;
  const bool nothing = l.block == blockBefore && (!BlockOpen(l) || BlockInstCount(l, l.block) == countBefore);
  bool skipped = false;
  if (l.callLowered) {
    if (nothing) {
      NoteSkipSite(l, "src/mir/lower", 507);
      skipped = true;
    }
  } else if (l.callSkipLine < 1) {
    NoteSkipSite(l, "src/mir/lower", 502);
    skipped = true;
  } else {
    NoteSkipSite(l, "lowercall", l.callSkipLine);
    skipped = true;
  }
  if (skipped) {
    if (procType || (symbol && s && s->kind == kDeclProc)) {
      ++l.stats->callNoCode;
    } else {
      ++l.stats->callUnbound;
      CountByCode(l.stats->unboundByKind, KindOf(l, callee));
      if (KindOf(l, callee) == N_IDENT && l.stats->unboundNames.size() < kStatsNameLimit)
        l.stats->unboundNames.push_back(static_cast<int32_t>(IdentOfNode(*l.tree, callee).name));
    }
  }
}

}  // namespace vexa

namespace vexa {

bool ProcParameters(Lowerer& l, int32_t symbol, std::vector<int32_t>& nodes, std::vector<int32_t>& types) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) return false;
  const int32_t proc = ProcNodeOf(l, *s);
  if (!proc) return false;
  const ParamList params = ParamsOf(l, symbol, proc);
  for (int32_t i = 0; i < params.count; ++i) {
    nodes.push_back(params.Node(i));
    types.push_back(params.Type(i));
  }
  return true;
}

}  // namespace vexa
