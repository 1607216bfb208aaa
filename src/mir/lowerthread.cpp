// THREADCALL proc(arguments). The runtime cannot know the procedure's
// signature, so the call hands "vx_ThreadCall" a described argument list:
// the procedure's address, its convention, a stack size (0: the default),
// the argument count, and for each argument a type code and a pointer to
// its value. The runtime copies every value before it returns; a string
// passed by value is described with its own code, so that the runtime
// keeps a copy of its text for the thread instead of a pointer into the
// caller's statement temporaries.
#include <vector>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerer.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// Type codes of the described argument list.
constexpr int32_t kCodePointer = 13;
constexpr int32_t kCodeString = 14;
// A value a by-reference parameter is given with no variable behind it: its
// size follows, and the runtime keeps a copy for the thread.
constexpr int32_t kCodeCopy = 15;

// The code of a by-value parameter type; 0 when a thread cannot take it.
int32_t ThreadCallTypeCode(const Lowerer& l, int32_t type) {
  type = StripByref(l, type);
  const TypeTable& t = *l.types;
  const bool p32 = PointerBits(l) == 32;
  switch (TypeKindOf(t, type)) {
    case kTkPointer: case kTkProc: return kCodePointer;
    case kTkEnum: return p32 ? 6 : 8;
    case kTkBuiltin: break;
    default: return 0;  // records, buffers and arrays by value are not described here
  }
  switch (TypeBuiltinOf(t, type)) {
    case kTyByte: return 2;
    case kTyUbyte: return 3;
    case kTyShort: return 4;
    case kTyUshort: return 5;
    case kTyLong: return 6;
    case kTyUlong: return 7;
    case kTyInteger: return p32 ? 6 : 8;
    case kTyUinteger: return p32 ? 7 : 9;
    case kTyLongint: return 8;
    case kTyUlongint: return 9;
    case kTySingle: return 10;
    case kTyDouble: return 11;
    case kTyString: return kCodeString;
    default: return 0;  // boolean, ustring, 128-bit integers, any, the buffer types
  }
}

constexpr int32_t kCodeRecord = 12;
constexpr int32_t kDescDepth = 64;

int64_t SizeOfCode(int32_t code) {
  switch (code) {
    case 2: case 3: return 1;
    case 4: case 5: return 2;
    case 6: case 7: case 10: return 4;
    default: return 8;
  }
}

const UdtLayout* RecordLayout(const Lowerer& l, int32_t type) {
  if (!l.udtLayouts || TypeKindOf(*l.types, type) != kTkUdt || TypeAuxOf(*l.types, type) != 0) return nullptr;
  const int32_t index = UdtLayoutIndex(*l.udtLayouts, type);
  return index < 0 ? nullptr : &l.udtLayouts->layouts[static_cast<size_t>(index)];
}

// Appends the description of a record's fields at `base` and checks that
// the runtime, which lays described fields out by their natural
// alignment one after the other, finds each where the record has it; a
// packed record, a union, a bit field or a field of another type is
// refused. `offset` is the runtime's running offset.
bool PushRecordFields(const Lowerer& l, int32_t type, RtlArgList& args, int64_t base, int64_t& offset, int64_t& align,
                      int32_t depth) {
  const UdtLayout* u = depth <= kDescDepth ? RecordLayout(l, type) : nullptr;
  if (!u || u->fieldCount < 1) return false;
  PushConstArg(args, kCodeRecord);
  PushConstArg(args, u->fieldCount);
  for (int32_t f = 0; f < u->fieldCount; ++f) {
    const UdtField& field = l.udtLayouts->fields[static_cast<size_t>(u->firstField + f)];
    if (field.bitWidth) return false;
    const int32_t ft = TypeUnqualified(*l.types, field.type);
    if (TypeKindOf(*l.types, ft) == kTkUdt) {
      int64_t inner = 1;
      if (!PushRecordFields(l, ft, args, base + field.offset, offset, inner, depth + 1)) return false;
      offset = (offset + inner - 1) / inner * inner;
      if (inner > align) align = inner;
      continue;
    }
    const int32_t code = ThreadCallTypeCode(l, ft);
    if (code == 0 || code == kCodeString) return false;
    const int64_t size = SizeOfCode(code);
    offset = (offset + size - 1) / size * size;
    if (base + field.offset != offset) return false;
    offset += size;
    if (size > align) align = size;
    PushConstArg(args, code);
  }
  return true;
}

// The description of a record passed by value; a record of one field is
// described as that field.
bool PushRecordDesc(const Lowerer& l, int32_t type, RtlArgList& args) {
  const UdtLayout* u = RecordLayout(l, type);
  if (!u) return false;
  if (u->fieldCount == 1) {
    const UdtField& field = l.udtLayouts->fields[static_cast<size_t>(u->firstField)];
    const int32_t ft = TypeUnqualified(*l.types, field.type);
    if (field.bitWidth || field.offset != 0) return false;
    if (TypeKindOf(*l.types, ft) == kTkUdt) return PushRecordDesc(l, ft, args);
    const int32_t code = ThreadCallTypeCode(l, ft);
    if (code == 0 || code == kCodeString) return false;
    PushConstArg(args, code);
    return true;
  }
  int64_t offset = 0, align = 1;
  if (!PushRecordFields(l, type, args, 0, offset, align, 0)) return false;
  // The runtime's size of the record must be the record's own.
  offset = (offset + align - 1) / align * align;
  return offset == u->size;
}

// The procedure a THREADCALL names, with its written arguments.
int32_t ResolveCalledProc(Lowerer& l, int32_t node, int32_t& first, int32_t& count) {
  first = 0;
  count = 0;
  node = UnaliasNode(l, node);
  int32_t callee = node;
  int32_t symbol = 0;
  if (KindOf(l, node) == N_CALL) {
    const ListHeader h = ListOfNode(*l.tree, node);
    first = h.start;
    count = h.count;
    callee = UnaliasNode(l, h.head);
    symbol = NodeSymbol(*l.info, node);
  }
  if (KindOf(l, callee) == N_MEMBER) {
    // Only a procedure named through its namespace or module; a method
    // called through an object is no SUB a thread runs.
    const BinaryRecord b = BinaryOfNode(*l.tree, callee);
    const Symbol* owner = b.left ? SymbolOf(l, NodeSymbol(*l.info, UnaliasNode(l, b.left))) : nullptr;
    if (!owner || owner->kind != kDeclNamespace) return 0;
    if (!symbol) symbol = NodeSymbol(*l.info, callee);
    if (!symbol) symbol = NodeSymbol(*l.info, b.right);
  } else if (KindOf(l, callee) != N_IDENT) {
    return 0;
  }
  if (!symbol) symbol = NodeSymbol(*l.info, callee);
  const Symbol* s = SymbolOf(l, symbol);
  return s && s->kind == kDeclProc ? symbol : 0;
}

// A pointer-sized temporary holding `value`; its address.
MirValue PointerTemp(Lowerer& l, MirValue value) {
  const int32_t slot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(slot), value);
  return MirSlotValue(slot);
}

}  // namespace

MirValue EmitProcAddress(Lowerer& l, int32_t symbol) {
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclProc) return ZeroResult();
  const int32_t fn = DeclareCallee(l, symbol);
  if (fn < 0) return ZeroResult();
  MirInst i;
  i.op = kMirOpFuncAddr;
  i.type = kMirPtr;
  i.callee = fn;
  return EmitInst(l, i);
}

namespace {

// A scalar argument's value, converted to the parameter's type, in a new
// temporary whose address is `at`; false for a type with no scalar value.
bool ValueInTemp(Lowerer& l, int32_t arg, int32_t type, MirValue& at) {
  const MirType mt = LowerMirType(l, type);
  if (mt == kMirVoid || mt == kMirAgg) return false;
  MirValue v = LowerExpr(l, arg);
  v = ConvertValueForTypes(l, v, mt, TypeOfNode(l, arg), type);
  if (v.kind == kMirValNone) return false;
  const int32_t slot = NewTempSlot(l, mt, MirTypeByteSize(mt));
  EmitStore(l, MirSlotValue(slot), v);
  at = MirSlotValue(slot);
  return true;
}

// Whether the runtime can start the procedure with these parameters: its
// convention, and each parameter's type described to it. The checks warn
// of a call it cannot start, which then does not run and gives the
// handle 0.
bool ThreadCanTake(Lowerer& l, int32_t symbol, const std::vector<int32_t>& paramNodes,
                   const std::vector<int32_t>& paramTypes, int32_t written, bool windows, const std::string& conv) {
  if (conv == "pascal" || (conv == "stdcall" && !windows)) return false;
  const int32_t n = static_cast<int32_t>(paramNodes.size());
  if (written > n) return false;
  for (int32_t i = 0; i < n; ++i) {
    if (DeclOfNode(*l.tree, paramNodes[static_cast<size_t>(i)]).op == TK_ELLIPSIS) return false;
    const int32_t type = paramTypes[static_cast<size_t>(i)];
    if (type == 0) continue;  // left to the lowering, which refuses it
    const int32_t base = StripByref(l, type);
    if (TypeIsDynArray(*l.types, TypeUnqualified(*l.types, base))) continue;
    if (TypeKindOf(*l.types, TypeUnqualified(*l.types, type)) == kTkByref) continue;
    if (TypeKindOf(*l.types, base) == kTkUdt) {
      // The runtime passes a record of up to 16 bytes in registers by the
      // classes of its eightbytes, as C does; a parameter the procedure
      // takes in memory instead cannot be reached that way.
      const int32_t fn = DeclareCallee(l, symbol);
      if (fn < 0) return false;
      const MirFunction& f = *l.module->functions[static_cast<size_t>(fn)];
      if (static_cast<size_t>(i) >= f.params.size() ||
          (TypeSize(l, base) <= 16 && (f.params[static_cast<size_t>(i)].cls & 3) == 0))
        return false;
      RtlArgList scratch;
      if (!PushRecordDesc(l, base, scratch)) return false;
      continue;
    }
    if (ThreadCallTypeCode(l, base) == 0) return false;
  }
  return true;
}

}  // namespace

bool LowerThreadCall(Lowerer& l, int32_t node, MirValue& out) {
  const DeclRecord d = DeclOfNode(*l.tree, node);
  if (d.op != KW_THREADCALL || d.count != 1) return false;
  int32_t first = 0, written = 0;
  const int32_t symbol = ResolveCalledProc(l, ChildAt(l, d.start), first, written);
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->type != 0) return false;  // only a SUB runs as a thread
  const int32_t proc = static_cast<int32_t>(s->payload);
  if (KindOf(l, proc) != N_PROC) return false;
  const std::string conv = CallingConventionName(CallingConventionOfFlags(DeclOfNode(*l.tree, proc).declFlags));
  const bool windows = l.types->layout.os == 0;
  std::vector<int32_t> paramNodes, paramTypes;
  if (!ProcParameters(l, symbol, paramNodes, paramTypes)) return false;
  const int32_t n = static_cast<int32_t>(paramNodes.size());
  if (!ThreadCanTake(l, symbol, paramNodes, paramTypes, written, windows, conv)) {
    // Not started: the handle is 0, as the checks' warning says.
    out = EmitZeroConst(l, kMirPtr);
    return true;
  }

  RtlArgList args;
  const MirValue address = EmitProcAddress(l, symbol);
  if (address.kind == kMirValNone) return false;
  PushValueArg(args, address);
  PushConstArg(args, conv == "cdecl" || !windows ? 1 : 0);
  PushValueArg(args, EmitZeroConst(l, PointerIntType(l)));
  PushConstArg(args, n);
  for (int32_t i = 0; i < n; ++i) {
    int32_t arg = i < written ? ChildAt(l, first + i) : 0;
    if (arg == 0 || KindOf(l, arg) == N_ELIDED) arg = DeclOfNode(*l.tree, paramNodes[static_cast<size_t>(i)]).b;
    if (arg == 0) return false;
    bool byvalWritten = false;
    if (KindOf(l, arg) == N_UNARY && UnaryOfNode(*l.tree, arg).op == KW_BYVAL) {
      byvalWritten = true;
      arg = UnaryOfNode(*l.tree, arg).operand;
    }
    const int32_t type = paramTypes[static_cast<size_t>(i)];
    if (type == 0) return false;
    const int32_t base = StripByref(l, type);
    const bool byref = TypeKindOf(*l.types, TypeUnqualified(*l.types, type)) == kTkByref;
    MirValue pointer;
    int32_t code = 0;
    if (TypeIsDynArray(*l.types, TypeUnqualified(*l.types, base))) {
      bool refused = false;
      const MirValue descriptor = LowerArrayArgument(l, arg, refused);
      if (refused || descriptor.kind == kMirValNone) return false;
      code = kCodePointer;
      pointer = PointerTemp(l, descriptor);
    } else if (byref) {
      // The thread shares the caller's variable, as a by-reference
      // parameter does.
      MirValue a = byvalWritten ? ConvertValue(l, LowerExpr(l, arg), kMirPtr, false, false) : LowerAddress(l, arg);
      if (a.kind != kMirValNone) {
        code = kCodePointer;
        pointer = PointerTemp(l, a);
      } else if (byvalWritten) {
        return false;
      } else if (ThreadCallTypeCode(l, base) == kCodeString) {
        // A text with no variable behind it (a literal, a joined text): the
        // runtime's own copy, which the thread's procedure receives by its
        // address and which lives until the thread is waited for.
        code = kCodeString;
        if (!LowerStringValueArgument(l, arg, base, pointer)) return false;
      } else {
        // Any other value with no place of its own (a literal, a sum): the
        // runtime's own copy, as for a text. The statement's temporary
        // would be the next statement's (the same slot serves each turn of
        // a loop) or gone with the caller's frame when the thread reads it.
        MirValue held;
        if (!ValueInTemp(l, arg, base, held)) return false;
        PushConstArg(args, kCodeCopy);
        PushConstArg(args, MirTypeByteSize(LowerMirType(l, base)));
        PushValueArg(args, held);
        continue;
      }
    } else if (TypeKindOf(*l.types, base) == kTkUdt) {
      // A record by value: its fields described, the record's address
      // (ThreadCanTake has seen that the runtime can pass it).
      if (!PushRecordDesc(l, base, args)) return false;
      pointer = LowerAddress(l, arg);
      if (pointer.kind == kMirValNone) {
        const MirValue v = LowerExpr(l, arg);
        if (v.kind == kMirValNone || v.type != kMirAgg) return false;
        const int32_t slot = NewTempSlot(l, kMirAgg, TypeSize(l, base));
        EmitStore(l, MirSlotValue(slot), v);
        pointer = MirSlotValue(slot);
      }
      PushValueArg(args, pointer);
      continue;
    } else {
      code = ThreadCallTypeCode(l, base);
      if (code == kCodeString) {
        // The runtime copies the text before vx_ThreadCall returns; the
        // statement's temporary is released as usual.
        if (!LowerStringValueArgument(l, arg, base, pointer)) return false;
      } else {
        if (!ValueInTemp(l, arg, base, pointer)) return false;
      }
    }
    PushConstArg(args, code);
    PushValueArg(args, pointer);
  }
  out = EmitRtlCall(l, kRtlThreadCall, args);
  return out.kind != kMirValNone;
}

}  // namespace vexa
