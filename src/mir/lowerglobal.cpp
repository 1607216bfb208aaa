// Static storage: the constant initial data of a variable that lives in a
// module global (numbers, fixed-length texts, addresses, pointer tables and
// byte images with pointers in them), and the one-time initialisation of a
// STATIC variable whose initialiser has to run: a guard word per variable
// and the guarded block at the place of the declaration.
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/fs.h"
#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/mir/lower.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerglobal.h"
#include "src/mir/lowerinit.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_fold.h"
#include "symbols/constants/const_value.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

// Bounds how many nested casts ScalarInitialData peels off an initialiser; any deeper cast is left
// for the constant evaluators.
constexpr int32_t kUnwrapSteps = 8;

// A symbol that records no scope has its initialiser evaluated in scope 1.
int32_t ScopeOfSymbol(const Symbol& s) { return s.scope ? s.scope : 1; }

// cptr(T, x) and cast(T, x) with two arguments: x; 0 for anything else.
int32_t CastOperand(Lowerer& l, int32_t node, bool& toFloat) {
  // `toFloat` is written only when the call matches, and tells whether the cast's result type is
  // floating. On a result of 0 it keeps what the caller put there.
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_CALL) return 0;
  const ListHeader h = ListOfNode(*l.tree, node);
  const int32_t callee = UnaliasNode(l, h.head);
  if (KindOf(l, callee) != N_IDENT || h.count != 2) return 0;
  const std::string& name = NameText(l, static_cast<int32_t>(IdentOfNode(*l.tree, callee).name));
  if (name != "cptr" && name != "cast") return 0;
  toFloat = IsFloatMirType(LowerMirType(l, StripByref(l, TypeOfNode(l, node))));
  return ChildAt(l, h.start + 1);
}


// Rounds half to even, as a conversion of a float constant to an integer does.
int64_t RoundHalfEven(double v) {
  // std::nearbyint follows the current rounding mode, which is to nearest, ties to even, unless
  // changed: 2.5 gives 2 and 3.5 gives 4. The cast needs a value in the 64-bit range, which the
  // caller checks first.
  const double r = std::nearbyint(v);
  return static_cast<int64_t>(r);
}

// @a(i) of a one-dimensional fixed array a from 0, in static storage, with
// i a constant: a's global in `target` and the element's byte offset.
bool StaticElementAddress(Lowerer& l, int32_t node, int32_t& target, int64_t& offset) {
  if (KindOf(l, node) != N_ADDROF) return false;
  const int32_t element = UnaliasNode(l, UnaryOfNode(*l.tree, node).operand);
  if (KindOf(l, element) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, element);
  const int32_t head = UnaliasNode(l, h.head);
  if (KindOf(l, head) != N_IDENT || h.count != 1) return false;
  const int32_t symbol = NodeSymbol(*l.info, head);
  const Symbol* a = SymbolOf(l, symbol);
  // Only shared and static variables have an address that is known before the program runs.
  if (!a || a->kind != kDeclVar || !(a->flags & (kSymShared | kSymStatic))) return false;
  const int32_t t = TypeUnqualified(*l.types, a->type);
  bool low = false, second = false;
  // Demands a lower bound that is known and 0. `low` is filled in by the ArrayDimBound call, so
  // the test of `!low` has to stay after it.
  if (TypeKindOf(*l.types, t) != kTkArray || TypeIsDynArray(*l.types, t) || ArrayDimBound(*l.types, t, 0, false, low) != 0 ||
      !low)
    return false;
  ArrayDimBound(*l.types, t, 1, false, second);
  const int64_t size = TypeSize(l, TypeUnqualified(*l.types, TypeBaseOf(*l.types, t)));
  const ConstValue i = EvalIntConstNode(ConstInputOf(l), ChildAt(l, h.start), ScopeOfSymbol(*a), 0);
  if (second || size < 1 || !i.ok) return false;
  target = GlobalOfSymbol(l, symbol);
  // The lower bound is 0, so no base has to be subtracted: index 3 of an array of 4-byte elements
  // gives offset 12.
  offset = static_cast<int64_t>(ConstToInt128(i).lo) * size;
  return target >= 0;
}

bool ScalarInitialData(Lowerer& l, const Symbol& s, MirGlobal& g, int32_t init) {
  int32_t node = UnaliasNode(l, init);
  bool toFloat = false;
  for (int32_t step = 0; step < kUnwrapSteps; ++step) {
    const int32_t inner = CastOperand(l, node, toFloat);
    if (!inner) break;
    node = UnaliasNode(l, inner);
  }
  // Resolving an address may add globals, which can move the vector and leave `g` dangling. The
  // index and the variable's type are therefore taken from `g` now, and each branch fetches its
  // record afresh before writing.
  const int32_t globalIndex = static_cast<int32_t>(&g - l.module->globals.data());
  const MirType varType = g.varType;
  int32_t kind = 0, target = 0;
  // Addresses are tried before numbers. Kind 2 is recorded as a symbol in symInit, any other kind
  // as a global in addrInit.
  if (varType == kMirPtr && ResolveStaticAddress(l, node, kind, target, false)) {
    MirGlobal& rec = MirGlobalAt(*l.module, globalIndex);  // the call may have added globals
    if (kind == 2) rec.symInit = target;
    else rec.addrInit = target;
    rec.addrOffset = 0;
    rec.hasInit = 1;
    return true;
  }
  int64_t offset = 0;
  if (varType == kMirPtr && StaticElementAddress(l, node, target, offset)) {
    MirGlobal& rec = MirGlobalAt(*l.module, globalIndex);
    rec.addrInit = target;
    rec.addrOffset = offset;
    rec.hasInit = 1;
    return true;
  }
  const int32_t scope = ScopeOfSymbol(s);
  ConstValue v = EvalIntConstNode(ConstInputOf(l), node, scope, 0);
  if (!v.ok) {
    // The loop above has dropped the casts. When the bare operand is not an integer constant, the
    // operand of the outermost cast is tried once more, unless that cast is to a floating type,
    // whose value must not be taken as an integer.
    const int32_t inner = CastOperand(l, init, toFloat);
    if (inner && !toFloat) v = EvalIntConstNode(ConstInputOf(l), inner, scope, 0);
  }
  int64_t value = 0;
  if (v.ok) {
    const Int128 w = ConstToInt128(v);
    value = static_cast<int64_t>(w.lo);
    // A value beyond 64 bits is left to run time: the global holds 64.
    const uint64_t sign = value < 0 ? ~uint64_t{0} : 0;
    // The high half must be the sign extension of the low half. -1 has all bits set in both and
    // passes; 2^63 has its top low bit set but a high half of 0, so it is refused.
    if (varType == kMirI128 && w.hi != sign) return false;
    // Drops whatever stands above the low 32 bits, so an unsigned 0xFFFFFFFF is stored as
    // 4294967295 and not as -1.
    if (v.isUnsigned && v.width == 32) value = static_cast<int64_t>(static_cast<uint32_t>(v.lo));
  } else {
    double d = 0;
    // The limit lies just below 2^63, about 9.22e18, so the conversion to a 64-bit integer cannot
    // overflow. Infinities and NaN are refused as well.
    if (!FoldFloatConst(*l.tree, node, d, 0, l.symbols, scope, l.interner) || !std::isfinite(d) ||
        std::fabs(d) >= 9.2e18)
      return false;
    value = RoundHalfEven(d);
  }
  if (IsBoolType(l, s.type)) value = BooleanByte(value);
  MirGlobal& rec = MirGlobalAt(*l.module, globalIndex);
  // A floating global is emitted from floatInit: an integer constant that
  // only the integer evaluator reads (an enum member, Len of a literal, an
  // integer division) gives it its value there, not a zero.
  if (IsFloatMirType(varType))
    rec.floatInit = v.ok && v.isUnsigned ? static_cast<double>(static_cast<uint64_t>(value)) : static_cast<double>(value);
  else
    rec.intInit = value;
  rec.hasInit = 1;
  return true;
}

// Accepts an array of pointers or a record made of nothing but pointers, with one initialiser per
// element. The checks all come before the first write to the record, so after false the caller can
// try another form of data on it.
bool PointerTable(Lowerer& l, int32_t g, int32_t type, int32_t init) {
  const uint16_t k = KindOf(l, init);
  if (k != N_PAREN && k != N_TUPLE && k != N_INITIALIZER) return false;
  type = TypeUnqualified(*l.types, type);
  int64_t count = 0;
  const int32_t word = PointerBits(l) / 8;
  if (TypeKindOf(*l.types, type) == kTkArray) {
    if (TypeIsDynArray(*l.types, type)) return false;
    const int32_t e = TypeUnqualified(*l.types, TypeBaseOf(*l.types, type));
    if (LowerMirType(l, e) != kMirPtr) return false;
    count = FixedArrayElementCount(l, type);
  } else {
    InitLeaves leaves;
    if (!FlattenUdtLeaves(l, type, 0, leaves, 0) || leaves.offsets.empty()) return false;
    // The fields must be pointers that follow each other without a gap: with 8-byte pointers the
    // offsets have to be 0, 8, 16 and so on. The size test after the loop rules out trailing
    // padding.
    for (size_t i = 0; i < leaves.offsets.size(); ++i)
      if (leaves.mirTypes[i] != kMirPtr || leaves.offsets[i] != static_cast<int64_t>(i) * word) return false;
    count = static_cast<int64_t>(leaves.offsets.size());
    if (count * word != TypeSize(l, type)) return false;
  }
  std::vector<int32_t> elements;
  if (count <= 0 || !FlattenInitialiserList(l, init, elements, 0) || static_cast<int64_t>(elements.size()) != count)
    return false;
  std::vector<int32_t> kinds, targets;
  for (int32_t e : elements) {
    int32_t kind = 0, target = 0;
    if (!ResolveStaticAddress(l, e, kind, target, false)) {
      // An element that is not a static address can only be a constant zero, checked in both
      // halves. It keeps kind 0 and becomes a null entry below.
      const ConstValue v = EvalIntConstNode(ConstInputOf(l), e, 0, 0);
      if (!v.ok || v.lo != 0 || v.hi != 0) return false;
    }
    kinds.push_back(kind);
    targets.push_back(target);
  }
  MirGlobal& rec = MirGlobalAt(*l.module, g);
  // The entries of all globals share the module's pointer arrays, and ptrStart marks where this
  // global's run begins. The entries have to be added in one go, with nothing for another global
  // in between.
  rec.ptrStart = static_cast<int32_t>(l.module->ptrKinds.size());
  rec.ptrCount = 0;
  rec.isImage = 1;
  rec.bytesInit.clear();
  for (size_t i = 0; i < kinds.size(); ++i) {
    const int32_t at = static_cast<int32_t>(i) * word;
    if (kinds[i] == 0) AddPtrNull(*l.module, g, at);
    else if (kinds[i] == 1) AddPtrGlobal(*l.module, g, targets[i], at);
    else AddPtrSymbol(*l.module, g, targets[i], at);
  }
  MirGlobalAt(*l.module, g).hasInit = 1;
  return true;
}

bool AggregateInitialData(Lowerer& l, const Symbol& s, int32_t g, int32_t type, int32_t init) {
  // Goes from the most specific form to the most general: an embedded file, a table of pointers,
  // plain bytes, then bytes with addresses in them.
  if (LoadEmbedData(l, g, init)) return true;
  if (PointerTable(l, g, type, init)) return true;
  const int32_t size = MirGlobalAt(*l.module, g).size;
  std::string image;
  const int32_t scope = ScopeOfSymbol(s);
  if (BuildConstantImage(l, type, init, size, image, scope, nullptr)) {
    MirGlobal& rec = MirGlobalAt(*l.module, g);
    rec.bytesInit = image;
    rec.hasInit = 1;
    return true;
  }
  std::vector<ImageReloc> relocs;
  // The second try passes a list for the addresses, which the first did not. Each entry then says
  // at which offset of the image an address goes.
  if (!BuildConstantImage(l, type, init, size, image, scope, &relocs) || relocs.empty()) return false;
  MirGlobal& rec = MirGlobalAt(*l.module, g);
  rec.bytesInit = image;
  rec.isImage = 1;
  rec.hasInit = 1;
  rec.ptrStart = static_cast<int32_t>(l.module->ptrKinds.size());
  rec.ptrCount = 0;
  for (const ImageReloc& r : relocs) {
    if (r.kind == 2) AddPtrSymbol(*l.module, g, r.target, static_cast<int32_t>(r.offset));
    else AddPtrGlobal(*l.module, g, r.target, static_cast<int32_t>(r.offset));
  }
  return true;
}

// The runtime's one-time-initialisation pair, declared on first use.
MirValue CallGuardHelper(Lowerer& l, const char* name, MirType result, int32_t guard) {
  const int32_t id = Intern(l, name);
  // The helper is looked up by name first, so a module declares each one at most once. A new
  // function is appended at the end, hence the index of the last one.
  int32_t fn = FindFirstMirFunction(*l.module, id);
  if (fn < 0) {
    MirFunction* f = NewMirFunction(*l.module, id, result);
    AddMirParam(*f, kMirPtr, 0, 0, 0, 0);
    fn = static_cast<int32_t>(l.module->functions.size()) - 1;
  }
  MirInst inst;
  inst.op = kMirOpCall;
  inst.type = result;
  // The argument pool holds two numbers for each argument, kind and payload, so a position in it
  // is half the pool's length.
  inst.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  inst.argCount = 1;
  inst.callee = fn;
  const MirValue address = MirGlobalValue(guard);
  l.module->argPool.push_back(address.kind);
  l.module->argPool.push_back(address.payload);
  return EmitInst(l, inst);
}

}  // namespace

bool FixedTextImage(Lowerer& l, int32_t type, int32_t init, int32_t size, std::string& out) {
  type = TypeUnqualified(*l.types, type);
  if (TypeKindOf(*l.types, type) != kTkArray || TypeIsDynArray(*l.types, type) || size <= 0) return false;
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  const int32_t n = TypeLengthOf(*l.types, type);
  if (kind < 1 || kind > 4 || n < 1) return false;
  std::string text;
  if (!ConstStringText(l, init, text, 0)) return false;
  // Kind 3 uses all n characters; the other kinds keep one for the NUL. A longer text is cut: with
  // n = 5, "hello!" becomes "hell", or "hello" for kind 3.
  const size_t room = static_cast<size_t>(kind == 3 ? n : n - 1);
  if (text.size() > room) text.resize(room);
  const int32_t wide = TypeSizeOf(*l.types, BuiltinType(kTyWstring)) == 2 ? 2 : 4;
  const int32_t unit = kind == 2 ? wide : kind == 4 ? 2 : 1;
  std::string bytes;
  for (char c : text) {
    // Each character is widened by adding zero bytes, which is right only for ASCII. Any other
    // byte refuses the text.
    if (unit > 1 && static_cast<unsigned char>(c) >= 0x80) return false;
    bytes += c;
    for (int32_t z = 1; z < unit; ++z) bytes += '\0';
  }
  // A ustring * N holds N - 1 characters padded with spaces, as when it
  // is assigned at run time, then its NUL.
  if (kind == 4)
    while (bytes.size() + 2 <= static_cast<size_t>(n - 1) * 2) bytes += std::string(" \0", 2);
  bytes.resize(static_cast<size_t>(size), kind == 3 ? ' ' : '\0');
  if (static_cast<int32_t>(bytes.size()) != size) return false;
  out = bytes;
  return true;
}

bool LoadEmbedData(Lowerer& l, int32_t g, int32_t init) {
  const LowerInput* in = l.input;
  if (!in || !in->embedOffsets || !in->embedPaths || !in->embedSizes || g < 0 || KindOf(l, init) != N_INITIALIZER)
    return false;
  // The initialiser's source offset is the key to its embedded file. Offsets, paths and sizes are
  // parallel lists, so the index found in the first must also exist in the other two.
  const int32_t offset = static_cast<int32_t>(NodeOffsetAt(*l.tree, init));
  size_t site = in->embedOffsets->size();
  for (size_t i = 0; i < in->embedOffsets->size(); ++i)
    if ((*in->embedOffsets)[i] == offset) {
      site = i;
      break;
    }
  if (site >= in->embedOffsets->size() || site >= in->embedPaths->size() || site >= in->embedSizes->size())
    return false;
  const std::string& path = (*in->embedPaths)[site];
  const int64_t recorded = (*in->embedSizes)[site];
  // The file was a regular one when it was named; what stands there now is
  // read only if it still is one (a FIFO or a device would never end).
  auto bytes = vx::ReadRegularFile(path, INT32_MAX);
  if (!bytes) {
    if (l.diags) ReportDiag(*l.diags, kVXA0341, SpanAt(offset), path);
    return false;
  }
  const std::string& data = bytes.Value();
  // The size was recorded earlier, and a file that has changed its length since then is reported
  // and not used.
  if (static_cast<int64_t>(data.size()) != recorded) {
    if (l.diags)
      ReportDiag(*l.diags, kVXA0346, SpanAt(offset), path, std::to_string(data.size()), std::to_string(recorded));
    return false;
  }
  // The file's bytes and one zero byte after them.
  MirGlobal& rec = MirGlobalAt(*l.module, g);
  // The global's size is set from the data: a file of 10 bytes gives 11, with the zero byte at
  // index 10.
  rec.bytesInit.assign(static_cast<size_t>(recorded) + 1, '\0');
  rec.bytesInit.replace(0, data.size(), data);
  rec.size = static_cast<int32_t>(rec.bytesInit.size());
  rec.hasInit = 1;
  return true;
}

// True means the global needs nothing more: its data is stored, or there is no initialiser, or the
// initialiser is `any`. On false no constant data was found for it.
bool LowerGlobalStorage(Lowerer& l, int32_t symbol, int32_t init) {
  const Symbol* s = SymbolOf(l, symbol);
  const int32_t g = GlobalOfSymbol(l, symbol);
  if (!s || g < 0) return false;
  if (!init) return true;
  if (KindOf(l, init) == N_IDENT && NameText(l, IdentOfNode(*l.tree, init).name) == "any") return true;
  MirGlobal& rec = MirGlobalAt(*l.module, g);
  if (rec.isExtern) return false;
  const int32_t type = TypeUnqualified(*l.types, StripByref(l, s->type));
  // Floating variables try the floating evaluator first, so that 1.5 keeps its fraction.
  // ScalarInitialData would round it to 2, and is reached only when this fails.
  if (IsFloatMirType(rec.varType)) {
    double d = 0;
    if (FoldFloatConst(*l.tree, init, d, 0, l.symbols, ScopeOfSymbol(*s), l.interner)) {
      rec.floatInit = d;
      rec.hasInit = 1;
      return true;
    }
  }
  std::string bytes;
  if (FixedTextImage(l, type, init, rec.size, bytes)) {
    rec.bytesInit = bytes;
    rec.hasInit = 1;
    return true;
  }
  if (rec.varType != kMirAgg) {
    // A fixed-length text was already handled above. A string type that gets this far has no
    // constant data of its own.
    if (IsStringType(l, type)) return false;
    return ScalarInitialData(l, *s, rec, init);
  }
  if (IsStringType(l, type)) return false;
  return AggregateInitialData(l, *s, g, type, init);
}

bool GlobalHasInitializer(Lowerer& l, int32_t g) {
  if (g < 0) return false;
  const MirGlobal& rec = MirGlobalAt(*l.module, g);
  // The fields use different marks for "unset": addrInit is an index, for which 0 is a valid
  // global, while symInit is unset at 0.
  return rec.hasInit || !rec.bytesInit.empty() || rec.addrInit >= 0 || rec.symInit != 0 || rec.ptrCount > 0;
}

// Opens the guarded region: on success the current block is the one for the initialiser, and the
// result is the block that follows it. The caller must hand that block to EndStaticGuard, which
// also takes the guard off the stack. With -1 nothing was opened and nothing may be closed.
int32_t BeginStaticGuard(Lowerer& l, int32_t g, const char* suffix, bool shared) {
  if (g < 0 || !BlockOpen(l)) return -1;
  // A copy and not a reference, because GetGlobalVar may add the guard to the same vector and move
  // it. The guard takes over the variable's linkage and thread-local setting, so a thread-local
  // variable gets one guard per thread.
  const MirGlobal variable = MirGlobalAt(*l.module, g);
  const int32_t name = Intern(l, RawNameText(l, variable.name) + suffix);
  const int32_t guard = GetGlobalVar(*l.module, name, kMirI64, 0, 8);
  MirGlobal& rec = MirGlobalAt(*l.module, guard);
  rec.isInternal = variable.isInternal;
  rec.isThreadLocal = variable.isThreadLocal;
  rec.isCommon = shared ? 1 : 0;
  // The runtime tests and sets the guard: in the thread-safe runtime a
  // second thread waits while the first runs the initialiser, and a
  // recursive call from inside the initialiser skips it.
  MirValue start = CallGuardHelper(l, "vx_StaticInitBegin", kMirI32, guard);
  if (start.kind == kMirValNone) return -1;
  MirValue run = EmitBinary(l, kMirOpICmpNe, kMirI32, start, EmitConst(l, 0, kMirI32));
  if (run.kind == kMirValNone) return -1;
  const int32_t init = NewBlock(l, "static.init");
  const int32_t done = NewBlock(l, "static.done");
  SetTerminator(l, kMirTermCondBr, init, done, run);
  l.block = init;
  // A stack, since an initialiser can open another guarded region inside this one. The innermost
  // guard is then the first to be closed.
  l.staticGuards.push_back(guard);
  return done;
}

void EndStaticGuard(Lowerer& l, int32_t block) {
  if (block < 0) return;
  if (!l.staticGuards.empty()) {
    // The initialiser is over: the guard is finished where it was opened.
    const int32_t guard = l.staticGuards.back();
    // The guard comes off the stack even when the initialiser has ended its block with a
    // terminator of its own. Otherwise the next region to close would finish the wrong guard.
    l.staticGuards.pop_back();
    if (BlockOpen(l)) CallGuardHelper(l, "vx_StaticInitEnd", kMirVoid, guard);
  }
  if (BlockOpen(l)) EmitBranch(l, block);
  l.block = block;
}

bool LowerStaticInit(Lowerer& l, int32_t symbol, int32_t init, bool shared) {
  const Symbol* s = SymbolOf(l, symbol);
  const int32_t g = GlobalOfSymbol(l, symbol);
  if (!s || g < 0 || !init) return false;
  const int32_t done = BeginStaticGuard(l, g, "$init", shared);
  if (done < 0) return false;
  const int32_t strings = static_cast<int32_t>(l.tempStrings.size());
  const bool stored =
      StoreVariableInitialiser(l, MirGlobalValue(g), TypeUnqualified(*l.types, StripByref(l, s->type)), init);
  // The temporary strings were made inside the guarded block, so they have to be released there.
  // After EndStaticGuard the release would also run on the path that skipped the initialiser and
  // never made them.
  ReleaseTempStrings(l, strings);
  // Runs even when the store failed, so the guard is off the stack and the current block is `done`
  // in both cases.
  EndStaticGuard(l, done);
  return stored;
}

}  // namespace vexa
