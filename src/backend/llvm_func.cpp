// Function bodies of the IR writer. MIR temps become %tN, slots %sN (one
// alloca each in a separate entry block, so that block 0 may be a branch
// target), parameters %pN and blocks %bN. An `agg` value is the address of a
// private copy of its bytes (%mN), so aggregate loads, stores, arguments and
// results are memory copies of a known size. IR that goes to code
// generation has those names numbered once each function is written
// (local_numbers.h); IR written for its reader keeps them.
//
// Unoptimised code is what clang spends most of a build on, so the writer
// leaves out what would only cost it work: the widened value of a compare
// only branches test, arithmetic on constants, blocks of a jump alone, and
// (without -g, whose information describes every slot and block) slots
// that only hold a parameter or that nothing reads.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "src/backend/abi.h"
#include "src/backend/debug_info.h"
#include "src/backend/emit_state.h"
#include "src/backend/ir_text.h"
#include "src/base/interner.h"

namespace vexa {

std::string_view EmitState::Name(int32_t id) const { return InternedView(*interner, id); }

namespace {

// The attributes of one passed value: the extension of a small integer, and
// how an aggregate's memory is handed over.
void AppendValueAttrs(std::string& out, MirType t, uint8_t ext, uint8_t flag, int32_t size, MirAggClass cls) {
  if (MirIsInt(t) && MirIntBits(t) < 32) {
    if (ext == 1) Put(out, " signext");
    if (ext == 2) Put(out, " zeroext");
  }
  size = std::max(size, 1);
  bool wide = (cls & 16) != 0;  // alignment of 16 bytes or more, in both class layouts
  if (flag & kParamAlignStack) Put(out, " alignstack(8)");
  if (flag & kParamByval) {
    Put(out, " byval([");
    AppendInt(out, size);
    out += wide ? " x i8]) align 16" : " x i8]) align 8";
  } else if (flag & kParamSret) {
    Put(out, " sret([");
    AppendInt(out, size);
    Put(out, " x i8]) align 8");
  }
}

}  // namespace

void AppendParamAttrs(std::string& out, const MirFunction& fn, int32_t index) {
  size_t i = static_cast<size_t>(index);
  if (i >= fn.params.size()) {
    AppendValueAttrs(out, kMirVoid, 0, 0, 1, 0);
    return;
  }
  const MirParam& p = fn.params[i];
  AppendValueAttrs(out, p.type, p.ext, p.flags, p.size, p.cls);
}

MirType SignatureParamType(EmitState& st, const MirFunction& fn, int32_t j) {
  MirType t = j >= 0 && j < fn.paramCount ? fn.params[static_cast<size_t>(j)].type : kMirVoid;
  if (t == kMirAgg) return kMirPtr;
  if (t == kMirVoid || t >= kMirTypeCount) {
    st.Fault("a parameter of no type");
    return kMirPtr;
  }
  return t;
}

void AppendReturnType(std::string& out, const MirFunction& fn) {
  if (fn.retType2 != kMirVoid && fn.retType != kMirVoid) {
    out += '{';
    AppendType(out, fn.retType);
    Put(out, ", ");
    AppendType(out, fn.retType2);
    out += '}';
    return;
  }
  AppendType(out, fn.retType);
}

namespace {

// What a temp stands for.
enum TempForm : uint8_t {
  kFormUndefined = 0,  // not (yet) defined: written as undef
  kFormNamed,          // %tN
  kFormInt,            // an integer constant (imm, immHigh)
  kFormFloat,          // a float constant (fimm)
  kFormSlot,           // the address of slot `ref` (%sN)
  kFormFunc,           // the address of function `ref`
  kFormAgg,            // an aggregate: the address of its copy %mN
  kFormParam,          // the value of parameter `ref` (%pN), read from a slot that only holds it
};

struct TempInfo {
  TempForm form = kFormUndefined;
  MirType type = kMirVoid;
  int32_t ref = 0;
  int32_t aggSize = 0;
  int64_t imm = 0;
  int64_t immHigh = 0;
  double fimm = 0;
  int64_t bit = 0;  // > 0: a compare's widened result, whose i1 is the local %cN
  // Reads of the temp anywhere in the function, and how many of them are
  // conditional branches, which can test a compare's own bit instead.
  int32_t uses = 0;
  int32_t branchUses = 0;
  // An integer constant the writer computed (arithmetic or a conversion of
  // constants): read as a float it keeps its bits, as the instruction's
  // value would, where a constant of the source converts its number.
  bool folded = false;
};

// `v` as an integer of `bits` bits, sign-extended to 64 (`isSigned`) or
// zero-extended.
int64_t FitInt(uint64_t v, int32_t bits, bool isSigned) {
  if (bits >= 64) return static_cast<int64_t>(v);
  const uint64_t mask = (uint64_t{1} << bits) - 1;
  v &= mask;
  if (isSigned && (v & (uint64_t{1} << (bits - 1)))) v |= ~mask;
  return static_cast<int64_t>(v);
}

// Line fragments of the commonest instructions, made once per type, so a
// line is a few appends instead of a dozen; `ordered` gives the volatile
// form.
const std::string& LoadText(MirType t, bool ordered) {
  static const auto table = [] {
    std::vector<std::string> v(2 * kMirTypeCount);
    for (uint32_t k = 0; k < 2 * kMirTypeCount; ++k)
      v[k] = std::string(k < kMirTypeCount ? "load " : "load volatile ") +
             LlvmTypeText(static_cast<MirType>(k % kMirTypeCount)) + ", ptr ";
    return v;
  }();
  return table[(t < kMirTypeCount ? t : kMirI64) + (ordered ? kMirTypeCount : 0)];
}

const std::string& StoreText(MirType t, bool ordered) {
  static const auto table = [] {
    std::vector<std::string> v(2 * kMirTypeCount);
    for (uint32_t k = 0; k < 2 * kMirTypeCount; ++k)
      v[k] = std::string(k < kMirTypeCount ? "store " : "store volatile ") +
             LlvmTypeText(static_cast<MirType>(k % kMirTypeCount)) + " ";
    return v;
  }();
  return table[(t < kMirTypeCount ? t : kMirI64) + (ordered ? kMirTypeCount : 0)];
}

// The instruction name of a binary opcode on integers or floats.
std::string_view BinaryOpName(MirOpcode op, bool isFloat) {
  switch (op) {
    case kMirOpAdd: return isFloat ? "fadd" : "add";
    case kMirOpSub: return isFloat ? "fsub" : "sub";
    case kMirOpMul: return isFloat ? "fmul" : "mul";
    case kMirOpSDiv: return isFloat ? "fdiv" : "sdiv";
    case kMirOpUDiv: return isFloat ? "fdiv" : "udiv";
    case kMirOpFDiv: return isFloat ? "fdiv" : "sdiv";
    case kMirOpSRem: return isFloat ? "frem" : "srem";
    case kMirOpURem: return isFloat ? "frem" : "urem";
    case kMirOpAnd: return "and";
    case kMirOpOr: return "or";
    case kMirOpXor: return "xor";
    case kMirOpShl: return "shl";
    case kMirOpLShr: return "lshr";
    case kMirOpAShr: return "ashr";
    default: return "add";
  }
}

// "<op> <type> " of a binary opcode and an integer or float type.
const std::string& BinaryText(MirOpcode op, MirType t) {
  static const auto table = [] {
    std::vector<std::string> v(static_cast<size_t>(kMirOpcodeCount) * kMirTypeCount);
    for (uint32_t o = 0; o < kMirOpcodeCount; ++o)
      for (uint32_t k = 0; k < kMirTypeCount; ++k)
        v[o * kMirTypeCount + k] = std::string(BinaryOpName(static_cast<MirOpcode>(o), MirIsFloat(static_cast<MirType>(k)))) +
                                   " " + LlvmTypeText(static_cast<MirType>(k)) + " ";
    return v;
  }();
  return table[static_cast<size_t>(op < kMirOpcodeCount ? op : 0) * kMirTypeCount + (t < kMirTypeCount ? t : kMirI64)];
}

int32_t RoundAgg(int32_t size) { return std::max(16, (size + 15) / 16 * 16); }

class FunctionWriter {
 public:
  FunctionWriter(EmitState& st, std::string& out, const MirFunction& fn, int32_t index)
      : st_(st),
        module_(*st.module),
        out_(out),
        fn_(fn),
        index_(index),
        entry_(out),
        body_(out),
        lb_(st.fnLine),
        args_(st.fnArgs) {}

  void Write() {
    temps_.assign(static_cast<size_t>(std::max(fn_.tempCount, 1)) + 1, TempInfo{});
    FindFieldsApart();
    NameArrayScopes();
    CountUses();
    ForwardEmptyBlocks();
    FindSlotsWithoutMemory();
    WriteHeader();
    Put(entry_, "entry:\n");
    for (size_t k = 0; k < fn_.slots.size(); ++k) {
      if (SlotStandIn(MirSlotValue(static_cast<int32_t>(k))) != -1) continue;
      const MirSlot& s = fn_.slots[k];
      int32_t size = std::max({s.size, MirTypeBytes(s.type), 1});
      Put(entry_, "  %s");
      AppendInt(entry_, static_cast<int64_t>(k));
      Put(entry_, " = alloca [");
      AppendInt(entry_, size);
      entry_ += size >= 16 ? " x i8], align 16\n" : " x i8], align 8\n";
    }
    // Every aggregate temp gets its memory in the entry block, before the
    // body is written, so the whole function goes out in one pass.
    for (const MirBlock& block : fn_.blocks)
      for (const MirInst& in : block.insts)
        if (in.result > 0 && in.type == kMirAgg &&
            (in.op == kMirOpLoad || in.op == kMirOpCall || in.op == kMirOpCallRtl || in.op == kMirOpCallInd)) {
          Put(entry_, "  %m");
          AppendInt(entry_, in.result);
          Put(entry_, " = alloca [");
          AppendInt(entry_, RoundAgg(AggResultSize(in)));
          Put(entry_, " x i8], align 16\n");
        }
    WriteThreadLocalAddresses();
    if (st_.debug) DebugFunctionStart(*st_.debug, entry_, fn_, index_);
    Put(out_, "  br label %b0");
    if (st_.debug) DebugAppendLocation(*st_.debug, out_, fn_.dbgLine);
    out_ += '\n';
    for (size_t b = 0; b < fn_.blocks.size(); ++b)
      if (forward_.empty() || forward_[b] == static_cast<int32_t>(b)) WriteBlock(static_cast<int32_t>(b));
    if (needUnreachable_) Put(body_, "bad.target:\n  unreachable\n");
    Put(out_, "}\n\n");
  }

 private:
  // ---- values ----

  MirType ParamType(int32_t j) const {
    if (j < 0 || j >= fn_.paramCount) return kMirVoid;
    MirType t = fn_.params[static_cast<size_t>(j)].type;
    return t == kMirVoid || t >= kMirTypeCount ? kMirPtr : t;
  }

  // The type a value has by itself; void for constants that take any type.
  MirType OwnType(const MirValue& v) const {
    switch (v.kind) {
      case kMirValTemp:
        if (v.payload > 0 && static_cast<size_t>(v.payload) < temps_.size()) {
          const TempInfo& t = temps_[static_cast<size_t>(v.payload)];
          if (t.form != kFormUndefined) return t.type;
        }
        return v.type;
      case kMirValParam: return ParamType(v.payload) != kMirVoid ? ParamType(v.payload) : v.type;
      case kMirValSlot:
      case kMirValGlobal:
      case kMirValBlock: return kMirPtr;
      default: return v.type;
    }
  }

  bool IsAdaptable(const MirValue& v) const {
    if (v.kind == kMirValInt || v.kind == kMirValUndef) return true;
    if (v.kind == kMirValTemp && v.payload > 0 && static_cast<size_t>(v.payload) < temps_.size()) {
      TempForm f = temps_[static_cast<size_t>(v.payload)].form;
      return f == kFormInt || f == kFormFloat || f == kFormUndefined;
    }
    return false;
  }

  void AppendIntLiteral(std::string& s, MirType want, int64_t lo, int64_t hi) {
    if (want == kMirPtr || want == kMirAgg) {
      if (lo == 0 && hi == 0) {
        Put(s, "null");
      } else {
        Put(s, "inttoptr (i64 ");
        AppendInt(s, lo);
        Put(s, " to ptr)");
      }
    } else if (MirIsFloat(want)) {
      AppendFloatConst(s, static_cast<double>(lo), want == kMirF32);
    } else if (want == kMirI128) {
      s += Int128ToDecimal(static_cast<uint64_t>(hi), static_cast<uint64_t>(lo), true);
    } else if (MirIsInt(want)) {
      int32_t bits = MirIntBits(want);
      int64_t v = lo;
      if (bits < 64) {
        uint64_t mask = (uint64_t{1} << bits) - 1;
        uint64_t u = static_cast<uint64_t>(lo) & mask;
        if (u & (uint64_t{1} << (bits - 1))) u |= ~mask;
        v = static_cast<int64_t>(u);
      }
      AppendInt(s, v);
    } else {
      Put(s, "zeroinitializer");
    }
  }

  // Appends the value's text as type `want`, converting it first (into
  // `body_`) when its own type differs.
  void Operand(std::string& s, const MirValue& v, MirType want) {
    if (IsAdaptable(v)) {
      if (v.kind == kMirValInt) {
        AppendIntLiteral(s, want, v.payload, v.payload < 0 ? -1 : 0);
      } else if (v.kind == kMirValTemp) {
        const TempInfo& t = temps_[static_cast<size_t>(v.payload)];
        if (t.form == kFormInt && t.folded && MirIsFloat(want) && MirIsInt(t.type)) {
          std::string own;
          AppendIntLiteral(own, t.type, t.imm, t.immHigh);
          s += Convert(own, t.type, want, true);
        } else if (t.form == kFormInt) {
          if (MirIsFloat(want) && MirIsFloat(t.type)) AppendFloatConst(s, static_cast<double>(t.imm), want == kMirF32);
          else AppendIntLiteral(s, want, t.imm, t.immHigh);
        } else if (t.form == kFormFloat) {
          if (MirIsFloat(want)) AppendFloatConst(s, t.fimm, want == kMirF32);
          else if (MirIsInt(want)) AppendIntLiteral(s, want, static_cast<int64_t>(t.fimm), 0);
          else s += want == kMirPtr ? "null" : "zeroinitializer";
        } else {
          Put(s, "undef");
        }
      } else {
        Put(s, "undef");
      }
      return;
    }
    MirType own = OwnType(v);
    if (own == want || (own == kMirAgg && want == kMirPtr) || (own == kMirPtr && want == kMirAgg)) {
      RawOperand(s, v);
      return;
    }
    std::string raw;
    RawOperand(raw, v);
    s += Convert(raw, own, want, true);
  }

  void RawOperand(std::string& s, const MirValue& v) {
    switch (v.kind) {
      case kMirValTemp: {
        if (v.payload <= 0 || static_cast<size_t>(v.payload) >= temps_.size()) {
          st_.Fault("a temp outside the function's temps");
          Put(s, "undef");
          return;
        }
        const TempInfo& t = temps_[static_cast<size_t>(v.payload)];
        switch (t.form) {
          case kFormNamed: AppendLocal(s, 't', v.payload); return;
          case kFormSlot: AppendLocal(s, 's', t.ref); return;
          case kFormAgg: AppendLocal(s, 'm', v.payload); return;
          case kFormParam: AppendLocal(s, 'p', t.ref); return;
          case kFormFunc: AppendFunctionRef(s, t.ref); return;
          default: Put(s, "undef"); return;
        }
      }
      case kMirValParam:
        if (v.payload < 0 || v.payload >= fn_.paramCount) {
          st_.Fault("a parameter outside the function's parameters");
          Put(s, "undef");
          return;
        }
        AppendLocal(s, 'p', v.payload);
        return;
      case kMirValSlot:
        if (v.payload < 0 || static_cast<size_t>(v.payload) >= fn_.slots.size()) {
          st_.Fault("a slot outside the function's slots");
          Put(s, "null");
          return;
        }
        AppendLocal(s, 's', v.payload);
        return;
      case kMirValGlobal:
        if (v.payload < 0 || static_cast<size_t>(v.payload) >= module_.globals.size()) {
          st_.Fault("a global outside the module's globals");
          Put(s, "null");
          return;
        }
        if (ReachedThroughHelper(v)) {
          AppendLocal(s, 'g', module_.globals[static_cast<size_t>(v.payload)].name);
          return;
        }
        AppendGlobalRef(st_, s, v.payload);
        return;
      case kMirValBlock:
        if (v.payload <= 0 || static_cast<size_t>(v.payload) >= fn_.blocks.size()) {
          // The entry block cannot have its address taken; neither can a
          // block that does not exist.
          st_.Fault("the address of a block that cannot be branched to");
          Put(s, "null");
          return;
        }
        Put(s, "blockaddress(");
        AppendFunctionRef(s, index_);
        Put(s, ", %b");
        AppendInt(s, v.payload);
        s += ')';
        return;
      case kMirValInt: AppendInt(s, v.payload); return;
      case kMirValUndef: Put(s, "undef"); return;
      default:
        st_.Fault("an operand with no kind");
        Put(s, "undef");
        return;
    }
  }

  void AppendFunctionRef(std::string& s, int32_t fnIndex) {
    const MirFunction* f = fnIndex >= 0 && static_cast<size_t>(fnIndex) < module_.functions.size()
                               ? module_.functions[static_cast<size_t>(fnIndex)].get()
                               : nullptr;
    if (!f || f->name == 0) {
      st_.Fault("a reference to a function that does not exist");
      Put(s, "null");
      return;
    }
    st_.NameFunction(f->name);
    AppendGlobalName(s, st_.Name(f->name));
  }

  std::string NewLocal() {
    std::string n = "%c";
    AppendInt(n, ++locals_);
    return n;
  }

  void Line(std::string_view text) {
    Put(body_, "  ");
    body_ += text;
    if (st_.debug) DebugAppendLocation(*st_.debug, body_, line_);
    body_ += '\n';
  }

  // The hot paths build their line in `lb_` (conversions that an operand
  // needs go to the body first) and commit it with Commit().
  std::string& Begin() {
    lb_.assign("  ", 2);
    return lb_;
  }
  void Commit() {
    if (st_.debug) DebugAppendLocation(*st_.debug, lb_, line_);
    lb_ += '\n';
    body_ += lb_;
    // The result counts as defined only once its line is out, so an operand
    // that names the instruction's own result reads as undefined.
    if (pendingDef_ > 0) {
      TempInfo& t = temps_[static_cast<size_t>(pendingDef_)];
      t.form = kFormNamed;
      t.type = pendingType_;
      pendingDef_ = 0;
    }
  }
  // Appends "%tN = " for the instruction's result (a fresh local when it
  // has no result temp); Commit records the temp as named with `type`
  // (the instruction's own type when void).
  void AppendResult(std::string& s, const MirInst& in, MirType type = kMirVoid) {
    if (!Def(in)) {
      Put(s, "%c");
      AppendInt(s, ++locals_);
      Put(s, " = ");
      return;
    }
    pendingDef_ = in.result;
    pendingType_ = type == kMirVoid ? in.type : type;
    AppendLocal(s, 't', in.result);
    Put(s, " = ");
  }

  // Emits the conversion of `raw` (of type `from`) to `to`; returns the new
  // value's name. `isSigned` picks sext and the signed float conversions.
  std::string Convert(const std::string& raw, MirType from, MirType to, bool isSigned) {
    if (from == to) return raw;
    const char* op = nullptr;
    std::string src = raw;
    MirType srcType = from;
    if (MirIsInt(from) && MirIsInt(to)) {
      op = MirIntBits(from) < MirIntBits(to) ? (isSigned ? "sext" : "zext") : "trunc";
    } else if ((from == kMirPtr || from == kMirAgg) && MirIsInt(to)) {
      op = "ptrtoint";
      srcType = kMirPtr;
    } else if (MirIsInt(from) && (to == kMirPtr || to == kMirAgg)) {
      op = "inttoptr";
      to = kMirPtr;
    } else if ((from == kMirPtr || from == kMirAgg) && (to == kMirPtr || to == kMirAgg)) {
      return raw;
    } else if (MirIsFloat(from) && MirIsFloat(to)) {
      op = from == kMirF32 ? "fpext" : "fptrunc";
    } else if (MirIsInt(from) && MirIsFloat(to)) {
      if (MirIntBits(from) == MirTypeBytes(to) * 8) {
        op = "bitcast";
      } else {
        src = Convert(raw, from, to == kMirF32 ? kMirI32 : kMirI64, isSigned);
        srcType = to == kMirF32 ? kMirI32 : kMirI64;
        op = "bitcast";
      }
    } else if (MirIsFloat(from) && MirIsInt(to)) {
      MirType same = from == kMirF32 ? kMirI32 : kMirI64;
      std::string bits = NewLocal();
      Line(bits + " = bitcast " + LlvmTypeText(from) + " " + raw + " to " + LlvmTypeText(same));
      return Convert(bits, same, to, isSigned);
    } else if (MirIsFloat(from) && (to == kMirPtr || to == kMirAgg)) {
      std::string asInt = Convert(raw, from, kMirI64, isSigned);
      return Convert(asInt, kMirI64, kMirPtr, isSigned);
    } else if ((from == kMirPtr || from == kMirAgg) && MirIsFloat(to)) {
      std::string asInt = Convert(raw, kMirPtr, kMirI64, isSigned);
      return Convert(asInt, kMirI64, to, isSigned);
    } else {
      st_.Fault(std::string("a value of type ") + MirTypeName(from) + " used as " + MirTypeName(to));
      return to == kMirPtr ? "null" : "undef";
    }
    std::string name = NewLocal();
    Line(name + " = " + op + " " + LlvmTypeText(srcType) + " " + src + " to " + LlvmTypeText(to));
    return name;
  }

  std::string ValueAs(const MirValue& v, MirType want) {
    std::string s;
    Operand(s, v, want);
    return s;
  }

  // ---- constants ----

  // Makes the instruction's result the integer constant `v` of its type.
  void DefineFolded(const MirInst& in, int64_t v) {
    TempInfo* t = Def(in);
    if (!t) return;
    t->form = kFormInt;
    t->type = in.type;
    t->imm = FitInt(static_cast<uint64_t>(v), MirIntBits(in.type), true);
    t->immHigh = t->imm < 0 ? -1 : 0;
    t->folded = true;
  }

  // Integer arithmetic on two constants is done here, so that neither
  // the result nor its uses cost the code generator an instruction. Only
  // what wraps the same at every width: no division, and no shift of its
  // width or more.
  bool FoldBinary(const MirInst& in) {
    int64_t a = 0, b = 0;
    if (!MirIsInt(in.type) || in.type == kMirI128 || in.result <= 0 || !ConstantInt(in.a, a) ||
        !ConstantInt(in.b, b))
      return false;
    const uint64_t x = static_cast<uint64_t>(a), y = static_cast<uint64_t>(b);
    uint64_t r = 0;
    switch (in.op) {
      case kMirOpAdd: r = x + y; break;
      case kMirOpSub: r = x - y; break;
      case kMirOpMul: r = x * y; break;
      case kMirOpAnd: r = x & y; break;
      case kMirOpOr: r = x | y; break;
      case kMirOpXor: r = x ^ y; break;
      case kMirOpShl:
        if (b < 0 || b >= MirIntBits(in.type)) return false;
        r = x << b;
        break;
      default: return false;
    }
    DefineFolded(in, static_cast<int64_t>(r));
    return true;
  }

  // An index multiplied by 2, 4 or 8 only to be added to an address by the
  // next instruction is left to it: one getelementptr of the element type
  // does both, as unoptimised code would spend two instructions on.
  bool DeferScaledIndex(const MirInst& in) {
    if (st_.debug || in.op != kMirOpMul || in.type != kMirI64 || in.result <= 0 ||
        static_cast<size_t>(in.result) >= temps_.size() || temps_[static_cast<size_t>(in.result)].uses != 1 || !next_ ||
        next_->op != kMirOpPtrAdd || next_->b.kind != kMirValTemp || next_->b.payload != in.result ||
        (next_->a.kind == kMirValTemp && next_->a.payload == in.result))
      return false;
    int64_t bytes = 0;
    MirValue index;
    if (ConstantInt(in.b, bytes) && !IsAdaptable(in.a)) index = in.a;
    else if (ConstantInt(in.a, bytes) && !IsAdaptable(in.b)) index = in.b;
    else return false;
    if ((bytes != 2 && bytes != 4 && bytes != 8) || OwnType(index) != kMirI64) return false;
    scaled_.temp = in.result;
    scaled_.index = index;
    scaled_.bytes = static_cast<int32_t>(bytes);
    return true;
  }

  // A conversion of an integer constant to another integer type.
  bool FoldCast(const MirInst& in, MirType from) {
    int64_t a = 0;
    if (!MirIsInt(from) || !MirIsInt(in.type) || from == kMirI128 || in.type == kMirI128 || in.result <= 0 ||
        !ConstantInt(in.a, a))
      return false;
    if (in.op != kMirOpTrunc && in.op != kMirOpSExt && in.op != kMirOpZExt && in.op != kMirOpBitcast) return false;
    const int32_t fromBits = MirIntBits(from);
    // Widening extends the source's bits; narrowing keeps the low ones.
    int64_t v = MirIntBits(in.type) > fromBits ? FitInt(static_cast<uint64_t>(a), fromBits, in.op != kMirOpZExt) : a;
    DefineFolded(in, v);
    return true;
  }

  // ---- alias scopes of array variables ----

  // An array variable whose elements the function's accesses name: its
  // key and the nodes its accesses give as their scope and as what they
  // do not alias.
  struct ArrayScope {
    int64_t key = 0;
    int64_t scope = 0, scopeList = 0, noaliasList = 0;
  };

  // Whether some access of the function is told apart from the string or
  // array descriptors' fields. Only then do the fields' own accesses say
  // their scope: LLVM compares scopes within a function, and the inliner
  // gives an inlined body's scopes copies of their own, so in a function
  // with nothing told apart they would only be metadata for the inliner to
  // copy at every call it inlines.
  void FindFieldsApart() {
    stringFieldsApart_ = arrayFieldsApart_ = false;
    for (const MirBlock& block : fn_.blocks)
      for (const MirInst& in : block.insts) {
        stringFieldsApart_ = stringFieldsApart_ || in.alias == kMirAliasNotStringFields;
        arrayFieldsApart_ = arrayFieldsApart_ || in.alias == kMirAliasNotArrayFields ||
                            in.alias == kMirAliasArrayVariableElements;
      }
  }

  // Past this many array variables in one function the lists would grow
  // with the square of the count; their accesses keep the plain class.
  static constexpr size_t kMostArrayScopes = 16;

  // Gives each array variable whose elements the function reaches a scope
  // of its own, when it reaches two to kMostArrayScopes of them: each
  // access of one is then known not to alias the others' elements nor any
  // descriptor's fields. A global's scope serves every function of the
  // partition; a local's is the function's own (another function's local
  // of the same slot is another array).
  void NameArrayScopes() {
    arrayScopes_.clear();
    for (const MirBlock& block : fn_.blocks)
      for (const MirInst& in : block.insts) {
        if (in.alias != kMirAliasArrayVariableElements) continue;
        bool seen = false;
        for (const ArrayScope& a : arrayScopes_) seen = seen || a.key == in.immHigh;
        if (seen) continue;
        if (arrayScopes_.size() == kMostArrayScopes) {
          arrayScopes_.clear();
          return;
        }
        arrayScopes_.push_back(ArrayScope{in.immHigh});
      }
    if (arrayScopes_.size() < 2) {
      arrayScopes_.clear();
      return;
    }
    std::string& text = st_.aliasNodes;
    for (ArrayScope& a : arrayScopes_) {
      if (a.key > 0) {
        auto it = st_.globalArrayScopes.find(a.key);
        if (it != st_.globalArrayScopes.end()) {
          a.scope = it->second;
          a.scopeList = it->second + 1;
          continue;
        }
      }
      a.scope = st_.nextAliasNode++;
      a.scopeList = st_.nextAliasNode++;
      if (a.key > 0) st_.globalArrayScopes.emplace(a.key, a.scope);
      Put(text, "!");
      AppendInt(text, a.scope);
      Put(text, " = distinct !{!");
      AppendInt(text, a.scope);
      text += ", ";
      text += kStringAliasDomain;
      Put(text, ", !\"array elements\"}\n!");
      AppendInt(text, a.scopeList);
      Put(text, " = !{!");
      AppendInt(text, a.scope);
      Put(text, "}\n");
    }
    for (ArrayScope& a : arrayScopes_) {
      a.noaliasList = st_.nextAliasNode++;
      Put(text, "!");
      AppendInt(text, a.noaliasList);
      Put(text, " = !{");
      text += kArrayAliasScope;
      for (const ArrayScope& other : arrayScopes_) {
        if (other.key == a.key) continue;
        Put(text, ", !");
        AppendInt(text, other.scope);
      }
      Put(text, "}\n");
    }
  }

  // ---- uses ----

  void CountUse(const MirValue& v, bool branch = false) {
    if (v.kind != kMirValTemp || v.payload <= 0 || static_cast<size_t>(v.payload) >= temps_.size()) return;
    TempInfo& t = temps_[static_cast<size_t>(v.payload)];
    t.uses++;
    if (branch) t.branchUses++;
  }

  // Calls `visit(value, tested)` for every operand of the function: the
  // instructions' own, call arguments and terminator values; `tested` for
  // the value a conditional branch tests.
  template <class Visit>
  void ForEachOperand(Visit&& visit) const {
    for (const MirBlock& block : fn_.blocks) {
      for (const MirInst& in : block.insts) {
        visit(in.a, false);
        visit(in.b, false);
        if (in.op != kMirOpCall && in.op != kMirOpCallInd && in.op != kMirOpCallRtl) continue;
        for (int32_t i = 0; i < in.argCount; ++i) {
          size_t w = static_cast<size_t>(2 * (in.argStart + i));
          if (in.argStart < 0 || w + 1 >= module_.argPool.size()) break;
          visit(MirValue{static_cast<uint8_t>(module_.argPool[w]), kMirVoid, module_.argPool[w + 1]}, false);
        }
      }
      visit(block.termValue, block.termKind == kMirTermCondBr);
      visit(block.termValue2, false);
    }
  }

  // Counts every read of every temp, so that a value nothing reads (a
  // compare's widened result that only branches test, the identity that
  // names a result nobody uses) is not written at all.
  bool ReachedThroughHelper(const MirValue& v) const {
    return st_.threadLocalHelpers && v.kind == kMirValGlobal && v.payload >= 0 &&
           static_cast<size_t>(v.payload) < module_.globals.size() &&
           module_.globals[static_cast<size_t>(v.payload)].isThreadLocal && module_.globals[static_cast<size_t>(v.payload)].name != 0;
  }

  // Each thread-local the body names, its address read once at entry
  // (%g and the name's number); a function does not change threads.
  void WriteThreadLocalAddresses() {
    if (!st_.threadLocalHelpers) return;
    std::vector<int32_t> names;
    ForEachOperand([&](const MirValue& v, bool) {
      if (!ReachedThroughHelper(v)) return;
      const int32_t name = module_.globals[static_cast<size_t>(v.payload)].name;
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    });
    for (int32_t name : names) {
      Put(entry_, "  ");
      AppendLocal(entry_, 'g', name);
      Put(entry_, " = call ptr ");
      entry_ += ThreadLocalHelperName(st_.Name(name));
      Put(entry_, "()\n");
      std::vector<int32_t>& reached = st_.threadLocalsReached;
      if (std::find(reached.begin(), reached.end(), name) == reached.end()) reached.push_back(name);
    }
  }

  void CountUses() {
    ForEachOperand([this](const MirValue& v, bool tested) { CountUse(v, tested); });
  }

  // A block of a jump alone (the empty arm of an IF, the step between
  // loop levels) is left out without debug information: whatever branched
  // to it branches to where its jumps lead. Not the first block (the
  // entry's branch names it), not one whose address is taken, and not a
  // loop of empty blocks, which stays as the endless loop it is.
  void ForwardEmptyBlocks() {
    forward_.clear();
    if (st_.debug) return;
    const int32_t count = static_cast<int32_t>(fn_.blocks.size());
    std::vector<uint8_t> pinned(static_cast<size_t>(count), 0);
    ForEachOperand([&](const MirValue& v, bool) {
      if (v.kind == kMirValBlock && v.payload >= 0 && v.payload < count) pinned[static_cast<size_t>(v.payload)] = 1;
    });
    for (const MirBlock& block : fn_.blocks) {
      if (block.termKind == kMirTermIndirectBr)
        for (size_t i = 0; i < block.caseTargets.size(); ++i)
          if (block.caseTargets[i] >= 0 && block.caseTargets[i] < count) pinned[static_cast<size_t>(block.caseTargets[i])] = 1;
    }
    auto passes = [&](int32_t b) {
      const MirBlock& block = fn_.blocks[static_cast<size_t>(b)];
      return b > 0 && !pinned[static_cast<size_t>(b)] && block.insts.empty() && block.termKind == kMirTermBr &&
             block.target >= 0 && block.target < count;
    };
    forward_.resize(static_cast<size_t>(count));
    for (int32_t b = 0; b < count; ++b) {
      int32_t to = b;
      for (int32_t steps = 0; steps <= count && passes(to); ++steps) to = fn_.blocks[static_cast<size_t>(to)].target;
      forward_[static_cast<size_t>(b)] = passes(to) ? b : to;
    }
  }

  // Two kinds of slot are no memory at all without debug information,
  // which describes every slot. One that only ever holds a parameter's
  // value (stored once, read whole in the parameter's type, its address
  // going nowhere else): its reads are the parameter itself; a read before
  // the one store would have found the slot's memory unset, which no
  // program can rely on. And one that is only stored to (the result
  // variable of a function that returns its values directly): its stores
  // go.
  void FindSlotsWithoutMemory() {
    slotParam_.clear();
    if (st_.debug || fn_.slots.empty()) return;
    const size_t count = fn_.slots.size();
    auto slotOf = [&](const MirValue& v) {
      return v.kind == kMirValSlot && v.payload >= 0 && static_cast<size_t>(v.payload) < count
                 ? static_cast<int32_t>(v.payload)
                 : -1;
    };
    // How often each slot is named, and how often as what a load reads or
    // a store writes; the slot a temp defined once is loaded from.
    std::vector<int32_t> seen(count, 0), accesses(count, 0), reads(count, 0);
    std::vector<int32_t> loadedFrom(temps_.size(), -1), defs(temps_.size(), 0);
    ForEachOperand([&](const MirValue& v, bool) {
      if (int32_t k = slotOf(v); k >= 0) seen[static_cast<size_t>(k)]++;
    });
    for (const MirBlock& block : fn_.blocks) {
      for (const MirInst& in : block.insts) {
        const bool def = in.result > 0 && static_cast<size_t>(in.result) < temps_.size();
        if (def) defs[static_cast<size_t>(in.result)]++;
        // Every slot has its alloca; a temp of it that is read takes the
        // slot's address where it is not followed.
        if (in.op == kMirOpAlloca && in.imm >= 0 && static_cast<size_t>(in.imm) < count && def &&
            temps_[static_cast<size_t>(in.result)].uses > 0)
          seen[static_cast<size_t>(in.imm)]++;
        const int32_t k = slotOf(in.a);
        if (k < 0 || (in.op != kMirOpLoad && in.op != kMirOpStore)) continue;
        accesses[static_cast<size_t>(k)]++;
        if (in.op == kMirOpLoad) {
          reads[static_cast<size_t>(k)]++;
          if (def) loadedFrom[static_cast<size_t>(in.result)] = k;
        }
      }
    }
    // The parameter each slot holds, found again while that finds more: a
    // slot may hold what was read from another that holds a parameter (a
    // FOR loop's bound taken from one).
    std::vector<int32_t> held(count, -1);
    for (int round = 0; round < 4; ++round) {
      auto paramOf = [&](const MirValue& v) -> int32_t {
        if (v.kind == kMirValParam && v.payload >= 0 && v.payload < fn_.paramCount &&
            fn_.params[static_cast<size_t>(v.payload)].type != kMirAgg)
          return v.payload;
        if (v.kind == kMirValTemp && v.payload > 0 && static_cast<size_t>(v.payload) < temps_.size() &&
            defs[static_cast<size_t>(v.payload)] == 1 && loadedFrom[static_cast<size_t>(v.payload)] >= 0)
          return held[static_cast<size_t>(loadedFrom[static_cast<size_t>(v.payload)])];
        return -1;
      };
      std::vector<int32_t> param(count, -1);
      std::vector<uint8_t> refused(count, 0);
      for (const MirBlock& block : fn_.blocks)
        for (const MirInst& in : block.insts) {
          const int32_t k = slotOf(in.a);
          if (k < 0 || in.op != kMirOpStore) continue;
          const int32_t p = paramOf(in.b);
          if (p < 0 || param[static_cast<size_t>(k)] >= 0) refused[static_cast<size_t>(k)] = 1;
          else param[static_cast<size_t>(k)] = p;
        }
      // Every read has the parameter's type.
      for (const MirBlock& block : fn_.blocks)
        for (const MirInst& in : block.insts) {
          const int32_t k = slotOf(in.a);
          if (k >= 0 && in.op == kMirOpLoad && param[static_cast<size_t>(k)] >= 0 &&
              in.type != ParamType(param[static_cast<size_t>(k)]))
            refused[static_cast<size_t>(k)] = 1;
        }
      bool changed = false;
      for (size_t k = 0; k < count; ++k) {
        const int32_t now = refused[k] || seen[k] != accesses[k] ? -1 : param[k];
        changed = changed || now != held[k];
        held[k] = now;
      }
      if (!changed) break;
    }
    slotParam_.assign(count, -1);
    for (size_t k = 0; k < count; ++k)
      slotParam_[k] = seen[k] != accesses[k] ? -1 : reads[k] == 0 ? kUnreadSlot : held[k];
  }

  static constexpr int32_t kUnreadSlot = -2;

  // What `v`, when it is a slot, became: the parameter it only holds,
  // kUnreadSlot, or -1 for memory of its own.
  int32_t SlotStandIn(const MirValue& v) const {
    if (slotParam_.empty() || v.kind != kMirValSlot || v.payload < 0 || static_cast<size_t>(v.payload) >= slotParam_.size())
      return -1;
    return slotParam_[static_cast<size_t>(v.payload)];
  }
  int32_t ParameterSlot(const MirValue& v) const { return std::max(SlotStandIn(v), -1); }

  // Whether nothing but conditional branches reads the instruction's result.
  bool OnlyBranchesRead(const MirInst& in) const {
    if (in.result <= 0 || static_cast<size_t>(in.result) >= temps_.size()) return true;
    const TempInfo& t = temps_[static_cast<size_t>(in.result)];
    return t.uses == t.branchUses;
  }

  // ---- header ----

  bool CallsReturnsTwice() const {
    for (const MirBlock& b : fn_.blocks)
      for (const MirInst& in : b.insts)
        if ((in.op == kMirOpCall || in.op == kMirOpCallRtl) && in.callee >= 0 &&
            static_cast<size_t>(in.callee) < module_.functions.size() && module_.functions[static_cast<size_t>(in.callee)] &&
            ReturnsTwice(st_.Name(module_.functions[static_cast<size_t>(in.callee)]->name)))
          return true;
    return false;
  }

  void WriteHeader() {
    bool linkOnce = fn_.isLinkOnce && !fn_.isInternal;
    Put(out_, "define ");
    if (st_.Local(fn_.isInternal)) Put(out_, "internal ");
    else if (linkOnce) Put(out_, "linkonce_odr ");
    if ((fn_.isHidden && !fn_.isInternal) || (fn_.isInternal && st_.promoteLocals)) Put(out_, "hidden ");
    if (fn_.isDllExport && st_.isCoff && !fn_.isInternal) Put(out_, "dllexport ");
    if (fn_.retExt == 1 && MirIsInt(fn_.retType) && MirIntBits(fn_.retType) < 32) Put(out_, "signext ");
    if (fn_.retExt == 2 && MirIsInt(fn_.retType) && MirIntBits(fn_.retType) < 32) Put(out_, "zeroext ");
    AppendReturnType(out_, fn_);
    out_ += ' ';
    AppendGlobalName(out_, st_.Name(fn_.name));
    out_ += '(';
    for (int32_t j = 0; j < fn_.paramCount; ++j) {
      if (j) Put(out_, ", ");
      AppendType(out_, SignatureParamType(st_, fn_, j));
      AppendParamAttrs(out_, fn_, j);
      Put(out_, " %p");
      AppendInt(out_, j);
    }
    if (fn_.isVariadic) out_ += fn_.paramCount ? ", ..." : "...";
    // A function that calls setjmp without its slots kept in memory is left
    // unoptimised (attributes #2).
    const bool unoptimised = CallsReturnsTwice() && !fn_.setjmpSafe;
    Put(out_, unoptimised ? ") #2" : ") #0");
    if (unoptimised) st_.unoptimisedGroup = true;
    if (linkOnce && st_.hasComdats) Put(out_, " comdat");
    if (st_.debug) DebugAppendSubprogram(*st_.debug, out_, fn_, index_);
    Put(out_, " {\n");
  }

  // ---- instructions ----

  TempInfo* Def(const MirInst& in) {
    if (in.result <= 0) return nullptr;
    if (static_cast<size_t>(in.result) >= temps_.size()) {
      st_.Fault("a temp outside the function's temps");
      return nullptr;
    }
    return &temps_[static_cast<size_t>(in.result)];
  }

  // Starts "%tN = " for the instruction's result; with no result temp the
  // value is computed into a local nobody reads.
  std::string ResultName(const MirInst& in) {
    TempInfo* t = Def(in);
    if (!t) return NewLocal();
    t->form = kFormNamed;
    t->type = in.type;
    std::string n = "%t";
    AppendInt(n, in.result);
    return n;
  }

  int32_t AggSizeOf(const MirValue& v) const {
    if (v.kind == kMirValTemp && v.payload > 0 && static_cast<size_t>(v.payload) < temps_.size())
      return temps_[static_cast<size_t>(v.payload)].aggSize;
    if (v.kind == kMirValParam && v.payload >= 0 && v.payload < fn_.paramCount)
      return fn_.params[static_cast<size_t>(v.payload)].size;
    return 0;
  }

  // The bytes an aggregate result needs: a load's size, a call's result.
  int32_t AggResultSize(const MirInst& in) const {
    if (in.op == kMirOpLoad) return static_cast<int32_t>(std::clamp<int64_t>(in.imm, 0, INT32_MAX));
    const MirFunction* sig = in.op == kMirOpCallInd ? (in.callee > 0 ? FunctionAt(in.callee - 1) : nullptr)
                                                    : FunctionAt(in.callee);
    if (!sig) return 0;
    return sig->retSize > 0 ? sig->retSize : MirTypeBytes(sig->retType) + MirTypeBytes(sig->retType2);
  }

  // The aggregate temp `temp` lives in its entry-block copy %mN of `size`
  // bytes (made before the body by Write).
  void DefineAggMemory(int32_t temp, int32_t size) {
    if (temp > 0 && static_cast<size_t>(temp) < temps_.size()) {
      TempInfo& t = temps_[static_cast<size_t>(temp)];
      t.form = kFormAgg;
      t.type = kMirAgg;
      t.aggSize = size;
    }
  }

  // The last argument of the memory intrinsics: volatile where the
  // function keeps its accesses to memory in order.
  const char* VolatileFlag() const { return fn_.ordersMemory ? ", i1 true)" : ", i1 false)"; }

  // `in`, a load or store of a whole record, copies through a temporary of
  // its own: an element's copy is said to touch no array descriptor's
  // fields, and no more. A scope of its own array would be wrong for it,
  // as the temporary is then taken for that array's storage: the copy into
  // another array's element would seem not to read what this one wrote.
  void Memcpy(const std::string& dst, const std::string& src, int64_t size, const MirInst* in = nullptr) {
    st_.helpers[kHelpMemcpy] = true;
    std::string s = "call void @llvm.memcpy.p0.p0.i64(ptr align 1 " + dst + ", ptr align 1 " + src + ", i64 ";
    AppendInt(s, size);
    s += VolatileFlag();
    if (in && (in->alias == kMirAliasNotArrayFields || in->alias == kMirAliasArrayVariableElements)) {
      st_.arrayAliasScope = true;
      s += ", !noalias ";
      s += kArrayAliasScopeList;
    }
    Line(s);
  }

  void WriteBlock(int32_t b) {
    const MirBlock& block = fn_.blocks[static_cast<size_t>(b)];
    body_ += 'b';
    AppendInt(body_, b);
    Put(body_, ":\n");
    // A block of a jump alone (the empty arm of an IF) belongs to no line:
    // counted to the procedure's first one, a step would go back up there.
    line_ = block.insts.empty() ? kMirNoLine : 0;
    for (size_t k = 0; k < block.insts.size(); ++k) {
      const MirInst& in = block.insts[k];
      next_ = k + 1 < block.insts.size() ? &block.insts[k + 1] : nullptr;
      // An alloca is written with the procedure's entry, not here: its
      // line (that of whatever made the slot, often the last statement)
      // is not the line of the jump that may end this block.
      if (in.op != kMirOpAlloca) line_ = in.line;
      WriteInst(in);
    }
    next_ = nullptr;
    WriteTerminator(block);
  }

  void WriteInst(const MirInst& in) {
    // Whatever defines the temp again, it is no longer that compare's result.
    if (in.result > 0 && static_cast<size_t>(in.result) < temps_.size()) temps_[static_cast<size_t>(in.result)].bit = 0;
    if (in.type >= kMirTypeCount) {
      st_.Fault("an instruction of no known type");
      if (TempInfo* t = Def(in)) t->form = kFormUndefined;
      return;
    }
    switch (in.op) {
      case kMirOpNone: return;
      case kMirOpConst: {
        TempInfo* t = Def(in);
        if (!t) return;
        t->type = in.type;
        if (MirIsFloat(in.type)) {
          t->form = kFormFloat;
          t->fimm = in.fimm;
        } else if (MirIsInt(in.type) || in.type == kMirPtr) {
          t->form = kFormInt;
          t->imm = in.imm;
          t->immHigh = in.type == kMirI128 ? in.immHigh : (in.imm < 0 ? -1 : 0);
        } else {
          st_.Fault(std::string("a constant of type ") + MirTypeName(in.type));
          t->form = kFormUndefined;
        }
        return;
      }
      case kMirOpAlloca: {
        TempInfo* t = Def(in);
        if (!t) return;
        if (in.imm < 0 || static_cast<size_t>(in.imm) >= fn_.slots.size()) {
          st_.Fault("an alloca of a slot that does not exist");
          t->form = kFormUndefined;
          t->type = kMirPtr;
          return;
        }
        t->form = kFormSlot;
        t->type = kMirPtr;
        t->ref = static_cast<int32_t>(in.imm);
        return;
      }
      case kMirOpLoad: return WriteLoad(in);
      case kMirOpStore: return WriteStore(in);
      case kMirOpFieldAddr: {
        std::string& s = Begin();
        AppendResult(s, in, kMirPtr);
        Put(s, "getelementptr i8, ptr ");
        Operand(s, in.a, kMirPtr);
        Put(s, ", i64 ");
        AppendInt(s, in.imm);
        Commit();
        return;
      }
      case kMirOpPtrAdd: {
        if (scaled_.temp > 0 && in.b.kind == kMirValTemp && in.b.payload == scaled_.temp) {
          // The index times its element's size, as the element's address.
          std::string& s = Begin();
          AppendResult(s, in, kMirPtr);
          Put(s, "getelementptr i");
          AppendInt(s, scaled_.bytes * 8);
          Put(s, ", ptr ");
          Operand(s, in.a, kMirPtr);
          Put(s, ", i64 ");
          Operand(s, scaled_.index, kMirI64);
          scaled_ = {};
          Commit();
          return;
        }
        MirType it = OwnType(in.b);
        if (!MirIsInt(it)) it = kMirI64;
        std::string& s = Begin();
        AppendResult(s, in, kMirPtr);
        Put(s, "getelementptr i8, ptr ");
        Operand(s, in.a, kMirPtr);
        Put(s, ", ");
        AppendType(s, it);
        s += ' ';
        Operand(s, in.b, it);
        Commit();
        return;
      }
      case kMirOpAdd: case kMirOpSub: case kMirOpMul: case kMirOpSDiv: case kMirOpUDiv: case kMirOpFDiv:
      case kMirOpSRem: case kMirOpURem: case kMirOpAnd: case kMirOpOr: case kMirOpXor: case kMirOpShl:
      case kMirOpLShr: case kMirOpAShr:
        return WriteBinary(in);
      case kMirOpNeg: case kMirOpNot: return WriteUnary(in);
      case kMirOpICmpEq: case kMirOpICmpNe: case kMirOpICmpSlt: case kMirOpICmpSgt: case kMirOpICmpSle:
      case kMirOpICmpSge: case kMirOpICmpUlt: case kMirOpICmpUgt: case kMirOpICmpUle: case kMirOpICmpUge:
      case kMirOpFCmpEq: case kMirOpFCmpNe: case kMirOpFCmpLt: case kMirOpFCmpGt: case kMirOpFCmpLe:
      case kMirOpFCmpGe:
        return WriteCompare(in);
      case kMirOpTrunc: case kMirOpSExt: case kMirOpZExt: case kMirOpFPTrunc: case kMirOpFPExt:
      case kMirOpFPToSI: case kMirOpFPToUI: case kMirOpSIToFP: case kMirOpUIToFP: case kMirOpBitcast:
        return WriteCast(in);
      case kMirOpNearbyInt: case kMirOpFloor: case kMirOpSqrt: case kMirOpSin: case kMirOpCos: case kMirOpTan:
      case kMirOpASin: case kMirOpACos: case kMirOpATan: case kMirOpLog: case kMirOpExp: case kMirOpFAbs:
        return WriteMath(in);
      case kMirOpIAbs: {
        MirType t = MirIsInt(in.type) ? in.type : kMirI64;
        std::string a = ValueAs(in.a, t);
        std::string name = std::string("llvm.abs.") + LlvmTypeText(t);
        DeclareLib(name, std::string("declare ") + LlvmTypeText(t) + " @" + name + "(" + LlvmTypeText(t) + ", i1)");
        std::string r = ResultOrLocal(in, t);
        Line(r + " = call " + LlvmTypeText(t) + " @" + name + "(" + LlvmTypeText(t) + " " + a + ", i1 false)");
        if (in.type != t) FinishAs(in, r, t);
        return;
      }
      case kMirOpCall: case kMirOpCallInd: case kMirOpCallRtl: return WriteCall(in);
      case kMirOpFuncAddr: {
        TempInfo* t = Def(in);
        if (!t) return;
        if (in.callee < 0 || static_cast<size_t>(in.callee) >= module_.functions.size() ||
            !module_.functions[static_cast<size_t>(in.callee)]) {
          st_.Fault("the address of a function that does not exist");
          t->form = kFormUndefined;
          t->type = kMirPtr;
          return;
        }
        t->form = kFormFunc;
        t->type = kMirPtr;
        t->ref = in.callee;
        return;
      }
      case kMirOpVaStart:
      case kMirOpVaEnd: {
        if (in.op == kMirOpVaStart && !fn_.isVariadic) {
          st_.Fault("va.start in a procedure that takes no variable arguments");
          return;
        }
        IrHelper h = in.op == kMirOpVaStart ? kHelpVaStart : kHelpVaEnd;
        st_.helpers[h] = true;
        std::string a = ValueAs(in.a, kMirPtr);
        Line(std::string("call void @llvm.") + (in.op == kMirOpVaStart ? "va_start" : "va_end") + ".p0(ptr " + a + ")");
        return;
      }
      case kMirOpVaCopy: {
        st_.helpers[kHelpVaCopy] = true;
        std::string a = ValueAs(in.a, kMirPtr);
        std::string b = ValueAs(in.b, kMirPtr);
        Line("call void @llvm.va_copy.p0(ptr " + a + ", ptr " + b + ")");
        return;
      }
      case kMirOpVaArg: {
        MirType t = in.type == kMirVoid || in.type == kMirAgg ? kMirPtr : in.type;
        if (t == kMirI128 && st_.target && st_.target->abiKind == 1) {
          WriteSysVInt128VaArg(in);
          return;
        }
        if (t == kMirI128 && st_.target && st_.target->abiKind == 3) {
          WriteAapcsInt128VaArg(in);
          return;
        }
        // Apple's arm64 list is a plain pointer into the stack, which the
        // code generator steps over a 16-byte-aligned 128-bit value itself.
        const bool listReadsInt128 = st_.target && st_.target->abiKind == 2;
        if (!(MirIsInt(t) && (t != kMirI128 || listReadsInt128)) && !MirIsFloat(t) && t != kMirPtr) {
          // The code generators take only scalars of at most 64 bits here.
          st_.Fault(std::string("a variable argument of type ") + MirTypeName(t));
          if (TempInfo* info = Def(in)) info->form = kFormUndefined;
          return;
        }
        std::string a = ValueAs(in.a, kMirPtr);
        std::string r = ResultOrLocal(in, t);
        Line(r + " = va_arg ptr " + a + ", " + LlvmTypeText(t));
        if (in.type != t) FinishAs(in, r, t);
        return;
      }
      default:
        st_.Fault("an instruction with an unknown opcode");
        if (TempInfo* t = Def(in)) t->form = kFormUndefined;
        return;
    }
  }

  // The read both 128-bit list walks end in: the value from `regAddr`
  // when `inReg`, else from the stack pointer kept at `stackAt`, rounded
  // up to 16 and then stepped past the value.
  void ReadInt128FromList(const MirInst& in, const std::string& inReg, const std::string& regAddr,
                          const std::string& stackAt) {
    const std::string stack = NewLocal(), stackInt = NewLocal(), pad = NewLocal(), padMask = NewLocal();
    const std::string memAddr = NewLocal(), addr = NewLocal(), memNext = NewLocal(), stackNew = NewLocal();
    Line(stack + " = load ptr, ptr " + stackAt + ", align 8");
    Line(stackInt + " = ptrtoint ptr " + stack + " to i64");
    Line(pad + " = sub i64 0, " + stackInt);
    Line(padMask + " = and i64 " + pad + ", 15");
    Line(memAddr + " = getelementptr i8, ptr " + stack + ", i64 " + padMask);
    Line(addr + " = select i1 " + inReg + ", ptr " + regAddr + ", ptr " + memAddr);
    const std::string r = in.result > 0 ? ResultName(in) : NewLocal();
    Line(r + " = load i128, ptr " + addr + ", align 8");
    Line(memNext + " = getelementptr i8, ptr " + memAddr + ", i64 16");
    Line(stackNew + " = select i1 " + inReg + ", ptr " + stack + ", ptr " + memNext);
    Line("store ptr " + stackNew + ", ptr " + stackAt + ", align 8");
  }

  // A 128-bit integer read from a System V AMD64 argument list. LLVM's own
  // va_arg reads no such value correctly, so the list is walked here as the
  // ABI lays it out: both halves in the register save area while two of
  // the six integer registers are left (gp_offset <= 32), else 16 bytes
  // from the overflow area aligned to 16. Selects instead of branches keep
  // the read inside the current block.
  void WriteSysVInt128VaArg(const MirInst& in) {
    const std::string ap = ValueAs(in.a, kMirPtr);
    const std::string gp = NewLocal(), inReg = NewLocal(), saveAt = NewLocal(), save = NewLocal();
    const std::string gp64 = NewLocal(), regAddr = NewLocal(), overAt = NewLocal(), gpNext = NewLocal();
    const std::string gpNew = NewLocal();
    Line(gp + " = load i32, ptr " + ap + ", align 4");
    Line(inReg + " = icmp ule i32 " + gp + ", 32");
    Line(saveAt + " = getelementptr i8, ptr " + ap + ", i64 16");
    Line(save + " = load ptr, ptr " + saveAt + ", align 8");
    Line(gp64 + " = zext i32 " + gp + " to i64");
    Line(regAddr + " = getelementptr i8, ptr " + save + ", i64 " + gp64);
    Line(gpNext + " = add i32 " + gp + ", 16");
    Line(gpNew + " = select i1 " + inReg + ", i32 " + gpNext + ", i32 " + gp);
    Line("store i32 " + gpNew + ", ptr " + ap + ", align 4");
    Line(overAt + " = getelementptr i8, ptr " + ap + ", i64 8");
    ReadInt128FromList(in, inReg, regAddr, overAt);
  }

  // A 128-bit integer read from an AAPCS64 argument list (Linux and
  // Android arm64): an even pair of the general registers while the saved
  // ones last (gr_offs, negative, rounded up to 16, at offset 24 below
  // gr_top at offset 8), else 16 bytes from the stack pointer at offset 0
  // rounded up to 16.
  void WriteAapcsInt128VaArg(const MirInst& in) {
    const std::string ap = ValueAs(in.a, kMirPtr);
    const std::string offsAt = NewLocal(), offs = NewLocal(), wasReg = NewLocal(), up = NewLocal();
    const std::string aligned = NewLocal(), next = NewLocal(), storedOffs = NewLocal(), fits = NewLocal();
    const std::string inReg = NewLocal(), topAt = NewLocal(), top = NewLocal(), aligned64 = NewLocal();
    const std::string regAddr = NewLocal();
    Line(offsAt + " = getelementptr i8, ptr " + ap + ", i64 24");
    Line(offs + " = load i32, ptr " + offsAt + ", align 4");
    Line(wasReg + " = icmp slt i32 " + offs + ", 0");
    Line(up + " = add i32 " + offs + ", 15");
    Line(aligned + " = and i32 " + up + ", -16");
    Line(next + " = add i32 " + aligned + ", 16");
    Line(storedOffs + " = select i1 " + wasReg + ", i32 " + next + ", i32 " + offs);
    Line("store i32 " + storedOffs + ", ptr " + offsAt + ", align 4");
    Line(fits + " = icmp slt i32 " + next + ", 1");
    Line(inReg + " = and i1 " + wasReg + ", " + fits);
    Line(topAt + " = getelementptr i8, ptr " + ap + ", i64 8");
    Line(top + " = load ptr, ptr " + topAt + ", align 8");
    Line(aligned64 + " = sext i32 " + aligned + " to i64");
    Line(regAddr + " = getelementptr i8, ptr " + top + ", i64 " + aligned64);
    ReadInt128FromList(in, inReg, regAddr, ap);
  }

  void SetType(const MirInst& in, MirType t) {
    if (TempInfo* info = Def(in)) info->type = t;
  }

  // Defines the instruction's result temp as `text` of type `type` through
  // an identity operation, so the temp keeps its own %tN name.
  void BindResult(int32_t temp, const std::string& text, MirType type) {
    if (temp <= 0 || static_cast<size_t>(temp) >= temps_.size()) return;
    TempInfo& t = temps_[static_cast<size_t>(temp)];
    if (t.uses == 0) {
      // Nothing reads it: no line to name it.
      t.form = kFormUndefined;
      return;
    }
    std::string n = "%t";
    AppendInt(n, temp);
    if (type == kMirPtr || type == kMirAgg) Line(n + " = getelementptr i8, ptr " + text + ", i64 0");
    else if (MirIsFloat(type)) Line(n + " = fadd " + LlvmTypeText(type) + " " + text + ", -0.0");
    else if (MirIsInt(type)) Line(n + " = add " + LlvmTypeText(type) + " " + text + ", 0");
    else {
      t.form = kFormUndefined;
      return;
    }
    t.form = kFormNamed;
    t.type = type == kMirAgg ? kMirPtr : type;
  }

  // A value `r` of type `have` computed for the instruction becomes its
  // result in the instruction's own type.
  void FinishAs(const MirInst& in, const std::string& r, MirType have) {
    if (in.result <= 0) return;
    MirType want = in.type == kMirVoid || in.type == kMirAgg ? have : in.type;
    BindResult(in.result, Convert(r, have, want, true), want);
  }

  // The result name when the computed type is the instruction's type, else
  // a local that FinishAs converts.
  std::string ResultOrLocal(const MirInst& in, MirType have) {
    return in.type == have && in.result > 0 ? ResultName(in) : NewLocal();
  }

  // A load's, store's or call's alias class as scoped alias metadata; a
  // call that touches no descriptor field returns and throws nothing (the
  // runtime ends the program on exhausted memory, as an allocator does),
  // which is what lets LLVM keep the fields in registers across it.
  void AppendAliasClass(std::string& s, const MirInst& in, bool call) {
    if (in.alias == kMirAliasAny || in.alias == kMirAliasFrameChain) return;
    if (in.alias == kMirAliasArrayVariableElements) {
      st_.arrayAliasScope = true;
      for (const ArrayScope& a : arrayScopes_) {
        if (a.key != in.immHigh) continue;
        Put(s, ", !alias.scope !");
        AppendInt(s, a.scopeList);
        Put(s, ", !noalias !");
        AppendInt(s, a.noaliasList);
        return;
      }
      s += ", !noalias ";
      s += kArrayAliasScopeList;
      return;
    }
    const bool array = in.alias == kMirAliasArrayFields || in.alias == kMirAliasNotArrayFields;
    const bool fields = in.alias == kMirAliasStringFields || in.alias == kMirAliasArrayFields;
    if (fields && !(array ? arrayFieldsApart_ : stringFieldsApart_)) return;
    (array ? st_.arrayAliasScope : st_.stringAliasScope) = true;
    if (call && in.alias == kMirAliasNotStringFields) Put(s, " nounwind willreturn");
    s += fields ? ", !alias.scope " : ", !noalias ";
    s += array ? kArrayAliasScopeList : kStringAliasScopeList;
  }

  // Whether a load or store is written volatile: every access when the
  // function keeps its accesses in order, else those of the frame chain in
  // optimised code.
  bool Ordered(const MirInst& in) const {
    return fn_.ordersMemory || (in.alias == kMirAliasFrameChain && st_.volatileFrameChain);
  }

  void WriteLoad(const MirInst& in) {
    if (const int32_t param = ParameterSlot(in.a); param >= 0) {
      if (TempInfo* t = Def(in)) {
        t->form = kFormParam;
        t->type = in.type;
        t->ref = param;
      }
      return;
    }
    if (in.type != kMirAgg && in.type != kMirVoid) {
      std::string& s = Begin();
      AppendResult(s, in);
      s += LoadText(in.type, Ordered(in));
      Operand(s, in.a, kMirPtr);
      Put(s, ", align 1");
      AppendAliasClass(s, in, false);
      Commit();
      return;
    }
    std::string addr = ValueAs(in.a, kMirPtr);
    if (in.type == kMirAgg) {
      int32_t size = AggResultSize(in);
      if (in.result <= 0) return;
      DefineAggMemory(in.result, size);
      std::string mem = "%m";
      AppendInt(mem, in.result);
      if (size > 0) Memcpy(mem, addr, size, &in);
      return;
    }
    if (in.type == kMirVoid) {
      st_.Fault("a load of no type");
      return;
    }
    Line(ResultName(in) + " = " + LoadText(in.type, fn_.ordersMemory) + addr + ", align 1");
  }

  void WriteStore(const MirInst& in) {
    if (SlotStandIn(in.a) != -1) return;  // nothing reads the slot, or its reads are the parameter
    MirType vt = OwnType(in.b);
    if (in.b.kind == kMirValNone) {
      st_.Fault("a store of no value");
      return;
    }
    if (vt == kMirAgg) {
      if (in.b.kind == kMirValUndef) return;
      int32_t size = AggSizeOf(in.b);
      std::string addr = ValueAs(in.a, kMirPtr);
      std::string src = ValueAs(in.b, kMirPtr);
      if (size > 0) Memcpy(addr, src, size, &in);
      return;
    }
    if (vt == kMirVoid) {
      if (in.b.kind == kMirValUndef) return;
      vt = in.b.type == kMirVoid ? kMirI32 : in.b.type;
    }
    std::string& s = Begin();
    s += StoreText(vt, Ordered(in));
    Operand(s, in.b, vt);
    Put(s, ", ptr ");
    Operand(s, in.a, kMirPtr);
    Put(s, ", align 1");
    AppendAliasClass(s, in, false);
    Commit();
  }

  void WriteBinary(const MirInst& in) {
    MirType t = in.type;
    bool viaInt = t == kMirPtr;  // pointer arithmetic is done on the address as an integer
    MirType ot = viaInt ? kMirI64 : t;
    if (!MirIsInt(ot) && !MirIsFloat(ot)) {
      st_.Fault(std::string("arithmetic on type ") + MirTypeName(t));
      if (TempInfo* info = Def(in)) info->form = kFormUndefined;
      return;
    }
    bool isFloat = MirIsFloat(ot);
    std::string_view op = BinaryOpName(in.op, isFloat);
    if (isFloat && (in.op == kMirOpAnd || in.op == kMirOpOr || in.op == kMirOpXor || in.op == kMirOpShl ||
                    in.op == kMirOpLShr || in.op == kMirOpAShr)) {
      st_.Fault("a bitwise operation on a float");
      if (TempInfo* info = Def(in)) info->form = kFormUndefined;
      return;
    }
    if (!viaInt && !isFloat && IsDivision(in.op)) return WriteCheckedDivision(in, ot);
    if (!viaInt && (FoldBinary(in) || DeferScaledIndex(in))) return;
    if (!viaInt && IsShift(in.op) && WriteWrappedShift(in, ot)) return;
    if (viaInt) {
      std::string a = ValueAs(in.a, ot);
      std::string b = ValueAs(in.b, ot);
      std::string r = NewLocal();
      Line(r + " = " + std::string(op) + " i64 " + a + ", " + b);
      Line(ResultName(in) + " = inttoptr i64 " + r + " to ptr");
      return;
    }
    std::string& s = Begin();
    AppendResult(s, in);
    if (in.op == kMirOpAdd && !isFloat && in.imm != 0) {
      s += "add ";
      if (in.imm & kMirAddNoUnsignedWrap) s += "nuw ";
      if (in.imm & kMirAddNoSignedWrap) s += "nsw ";
      s += LlvmTypeText(ot);
      s += ' ';
    } else {
      s += BinaryText(in.op, ot);
    }
    Operand(s, in.a, ot);
    Put(s, ", ");
    Operand(s, in.b, ot);
    Commit();
  }

  static bool IsShift(MirOpcode op) { return op == kMirOpShl || op == kMirOpLShr || op == kMirOpAShr; }

  // A shift by the operation's width or more, or by a negative count, is
  // undefined to the optimiser, which folds it into anything. The
  // language takes the count modulo the width, as constant folding does
  // and as the processor shifts unoptimised code, so such a count (or one
  // not known) is masked first. False when the count is a constant in
  // range and the shift needs nothing.
  bool WriteWrappedShift(const MirInst& in, MirType t) {
    const int32_t bits = MirIntBits(t);
    int64_t count = 0;
    const bool known = ConstantInt(in.b, count);
    if (known && count >= 0 && count < bits) return false;
    const std::string a = ValueAs(in.a, t);
    std::string b;
    if (known) {
      AppendInt(b, count & (bits - 1));
    } else {
      b = NewLocal();
      std::string mask = b + " = and " + LlvmTypeText(t) + " " + ValueAs(in.b, t) + ", ";
      AppendInt(mask, bits - 1);
      Line(mask);
    }
    Line(ResultName(in) + " = " + BinaryText(in.op, t) + a + ", " + b);
    return true;
  }

  static bool IsDivision(MirOpcode op) {
    return op == kMirOpSDiv || op == kMirOpUDiv || op == kMirOpFDiv || op == kMirOpSRem || op == kMirOpURem;
  }

  // An integer division or remainder by zero faults on the processor; to
  // the optimiser it is undefined, so one it can see would be folded into
  // anything (or nothing). The divisor is tested first, and such a division
  // goes to the runtime, which raises the fault's signal: the program ends,
  // or with -e the error comes, as where the processor faults. A signed
  // type's least value divided by -1 has no quotient of its type: it gives
  // what constant folding gives (0 up to 64 bits; a 128-bit one wraps to
  // the least value itself), and its remainder is 0 like any by -1,
  // instead of the processor's fault, so a constant and a variable holding
  // the same value divide alike. A divisor known not to fault or overflow
  // costs nothing.
  void WriteCheckedDivision(const MirInst& in, MirType t) {
    const bool isSigned = in.op != kMirOpUDiv && in.op != kMirOpURem;
    int64_t divisor = 0;
    const bool known = ConstantInt(in.b, divisor) && divisor != 0;
    const std::string a = ValueAs(in.a, t), b = ValueAs(in.b, t);
    const std::string ty = LlvmTypeText(t);
    if (!known) {
      const std::string zero = NewLocal();
      Line(zero + " = icmp eq " + ty + " " + b + ", 0");
      std::string label = "div";
      AppendInt(label, ++locals_);
      Line("br i1 " + zero + ", label %" + label + ".fault, label %" + label + ".ok");
      body_ += label + ".fault:\n";
      DeclareLib(kDivideFault, std::string("declare void @") + kDivideFault + "() noreturn nounwind cold");
      Line(std::string("call void @") + kDivideFault + "()");
      Line("unreachable");
      body_ += label + ".ok:\n";
    }
    if (!isSigned || (known && divisor != -1)) {
      Line(ResultName(in) + " = " + BinaryText(in.op, t) + a + ", " + b);
      return;
    }
    // The overflowing pair divides by 1 instead (the least value, remainder
    // 0), and the quotient is then replaced by 0 below 128 bits.
    const std::string least = NewLocal(), isLeast = NewLocal(), safe = NewLocal();
    std::string shift = least + " = shl " + ty + " 1, ";
    AppendInt(shift, MirIntBits(t) - 1);
    Line(shift);
    Line(isLeast + " = icmp eq " + ty + " " + a + ", " + least);
    std::string overflows = isLeast;
    if (!known) {
      const std::string minusOne = NewLocal();
      overflows = NewLocal();
      Line(minusOne + " = icmp eq " + ty + " " + b + ", -1");
      Line(overflows + " = and i1 " + minusOne + ", " + isLeast);
    }
    Line(safe + " = select i1 " + overflows + ", " + ty + " 1, " + ty + " " + b);
    if (in.op == kMirOpSRem || MirIntBits(t) > 64) {
      Line(ResultName(in) + " = " + BinaryText(in.op, t) + a + ", " + safe);
      return;
    }
    const std::string quotient = NewLocal();
    Line(quotient + " = " + BinaryText(in.op, t) + a + ", " + safe);
    Line(ResultName(in) + " = select i1 " + overflows + ", " + ty + " 0, " + ty + " " + quotient);
  }
  static constexpr const char* kDivideFault = "vx_ErrorDivideFault";

  void WriteUnary(const MirInst& in) {
    MirType t = in.type;
    if (MirIsFloat(t) && in.op == kMirOpNeg) {
      std::string a = ValueAs(in.a, t);
      Line(ResultName(in) + " = fneg " + LlvmTypeText(t) + " " + a);
      return;
    }
    MirType ot = t == kMirPtr ? kMirI64 : t;
    if (!MirIsInt(ot)) {
      st_.Fault(std::string("a unary operation on type ") + MirTypeName(t));
      if (TempInfo* info = Def(in)) info->form = kFormUndefined;
      return;
    }
    std::string a = ValueAs(in.a, ot);
    std::string expr = in.op == kMirOpNeg ? std::string("sub ") + LlvmTypeText(ot) + " 0, " + a
                                          : std::string("xor ") + LlvmTypeText(ot) + " " + a + ", -1";
    if (t == kMirPtr) {
      std::string r = NewLocal();
      Line(r + " = " + expr);
      Line(ResultName(in) + " = inttoptr i64 " + r + " to ptr");
      return;
    }
    Line(ResultName(in) + " = " + expr);
  }

  void WriteCompare(const MirInst& in) {
    bool isFloatOp = in.op >= kMirOpFCmpEq;
    MirType ot = kMirVoid;
    if (!IsAdaptable(in.a)) ot = OwnType(in.a);
    else if (!IsAdaptable(in.b)) ot = OwnType(in.b);
    else ot = in.a.type != kMirVoid ? in.a.type : in.b.type;
    if (ot == kMirAgg) ot = kMirPtr;
    if (isFloatOp && !MirIsFloat(ot)) ot = kMirF64;
    if (!isFloatOp && MirIsFloat(ot)) {
      // An integer compare of floats compares their values as the float
      // compare would.
      isFloatOp = true;
    }
    if (ot == kMirVoid || (!MirIsInt(ot) && !MirIsFloat(ot) && ot != kMirPtr)) ot = kMirI64;
    static const char* const kPred[] = {"eq", "ne", "slt", "sgt", "sle", "sge", "ult", "ugt", "ule", "uge"};
    static const char* const kFPred[] = {"oeq", "une", "olt", "ogt", "ole", "oge"};
    const char* pred;
    if (in.op >= kMirOpFCmpEq) {
      pred = kFPred[in.op - kMirOpFCmpEq];
    } else if (isFloatOp) {
      static const char* const kFromInt[] = {"oeq", "une", "olt", "ogt", "ole", "oge", "olt", "ogt", "ole", "oge"};
      pred = kFromInt[in.op - kMirOpICmpEq];
    } else {
      pred = kPred[in.op - kMirOpICmpEq];
    }
    std::string c = NewLocal();
    const int64_t bitLocal = locals_;
    std::string& s = Begin();
    s += c;
    s += isFloatOp ? " = fcmp " : " = icmp ";
    s += pred;
    s += ' ';
    AppendType(s, ot);
    s += ' ';
    Operand(s, in.a, ot);
    Put(s, ", ");
    Operand(s, in.b, ot);
    Commit();
    // A branch on the result tests the compare's own bit instead of
    // comparing the widened value with zero again; when only branches read
    // it, the widened value is not made at all.
    if (MirIsInt(in.type) && in.result > 0 && static_cast<size_t>(in.result) < temps_.size()) {
      TempInfo& t = temps_[static_cast<size_t>(in.result)];
      if (OnlyBranchesRead(in)) {
        t.form = kFormNamed;
        t.type = in.type;
      } else {
        WriteBoolResult(in, c);
      }
      t.bit = bitLocal;
      return;
    }
    if (in.result > 0) WriteBoolResult(in, c);
  }

  // Widens an i1 into the instruction's result type (1 or 0).
  void WriteBoolResult(const MirInst& in, const std::string& bit) {
    MirType rt = in.type;
    if (MirIsInt(rt)) {
      Line(ResultName(in) + " = zext i1 " + bit + " to " + LlvmTypeText(rt));
    } else if (MirIsFloat(rt)) {
      Line(ResultName(in) + " = uitofp i1 " + bit + " to " + LlvmTypeText(rt));
    } else {
      std::string w = NewLocal();
      Line(w + " = zext i1 " + bit + " to i64");
      Line(ResultName(in) + " = inttoptr i64 " + w + " to ptr");
      SetType(in, kMirPtr);
    }
  }

  void WriteCast(const MirInst& in) {
    MirType to = in.type;
    MirType from = IsAdaptable(in.a) ? (in.a.type != kMirVoid ? in.a.type : to) : OwnType(in.a);
    if (to == kMirVoid || to == kMirAgg || from == kMirVoid) {
      st_.Fault(std::string("a conversion between ") + MirTypeName(from) + " and " + MirTypeName(to));
      if (TempInfo* info = Def(in)) info->form = kFormUndefined;
      return;
    }
    if (from == kMirAgg) from = kMirPtr;
    if (FoldCast(in, from)) return;
    std::string a = ValueAs(in.a, from);
    const char* op = nullptr;
    bool isSigned = in.op != kMirOpZExt && in.op != kMirOpFPToUI && in.op != kMirOpUIToFP;
    if (MirIsFloat(from) && MirIsInt(to) && (in.op == kMirOpFPToSI || in.op == kMirOpFPToUI))
      op = in.op == kMirOpFPToSI ? "fptosi" : "fptoui";
    else if (MirIsInt(from) && MirIsFloat(to) && (in.op == kMirOpSIToFP || in.op == kMirOpUIToFP))
      op = in.op == kMirOpSIToFP ? "sitofp" : "uitofp";
    else if (MirIsFloat(from) && MirIsInt(to) && in.op != kMirOpBitcast)
      op = "fptosi";
    else if (MirIsInt(from) && MirIsFloat(to) && in.op != kMirOpBitcast)
      op = "sitofp";
    if (op && MirIsFloat(from) && MirIsInt(to)) {
      WriteFloatToInt(in, from, to, a, in.op == kMirOpFPToUI);
      return;
    }
    if (op) {
      Line(ResultName(in) + " = " + op + " " + LlvmTypeText(from) + " " + a + " to " + LlvmTypeText(to));
      return;
    }
    if (from == to) {
      // Same type: keep one instruction so that the temp has its own name.
      if (to == kMirPtr) Line(ResultName(in) + " = getelementptr i8, ptr " + a + ", i64 0");
      else if (MirIsInt(to)) Line(ResultName(in) + " = add " + LlvmTypeText(to) + " " + a + ", 0");
      else if (MirIsFloat(to)) Line(ResultName(in) + " = bitcast " + LlvmTypeText(to) + " " + a + " to " + LlvmTypeText(to));
      else {
        st_.Fault(std::string("a conversion of type ") + MirTypeName(to));
        if (TempInfo* info = Def(in)) info->form = kFormUndefined;
      }
      return;
    }
    std::string c = Convert(a, from, to, isSigned);
    if (to == kMirPtr) Line(ResultName(in) + " = getelementptr i8, ptr " + c + ", i64 0");
    else if (MirIsInt(to)) Line(ResultName(in) + " = add " + LlvmTypeText(to) + " " + c + ", 0");
    else if (MirIsFloat(to)) Line(ResultName(in) + " = bitcast " + LlvmTypeText(to) + " " + c + " to " + LlvmTypeText(to));
    else {
      st_.Fault(std::string("a conversion to type ") + MirTypeName(to));
      if (TempInfo* info = Def(in)) info->form = kFormUndefined;
    }
  }

  // A float that does not fit the integer it is converted to (or a NaN)
  // makes LLVM's fptosi and fptoui poison, and an optimised program would
  // then print whatever the optimiser chose. The conversion keeps the
  // hardware's answer for values that fit and pins the rest to what the
  // constant folder gives: the lowest value of the width for a signed
  // conversion; for an unsigned one, 0 at or above 2^n and for a NaN, and
  // the signed answer (negative values wrap) below 2^(n-1).
  void WriteFloatToInt(const MirInst& in, MirType from, MirType to, const std::string& a, bool toUnsigned) {
    const int32_t n = MirIntBits(to);
    const char* lowest = n == 8    ? "-128"
                         : n == 16  ? "-32768"
                         : n == 32  ? "-2147483648"
                         : n == 64  ? "-9223372036854775808"
                         : n == 128 ? "-170141183460469231731687303715884105728"
                                    : nullptr;
    const std::string ft = LlvmTypeText(from), it = LlvmTypeText(to);
    if (!lowest) {
      Line(ResultName(in) + (toUnsigned ? " = fptoui " : " = fptosi ") + ft + " " + a + " to " + it);
      return;
    }
    const bool single = from == kMirF32;
    // Powers of two, exact in both float types; 2^128 is past the largest
    // single, so every finite single lies below it, as below infinity.
    auto power = [&](int32_t exponent, bool negative) {
      double v = std::ldexp(negative ? -1.0 : 1.0, exponent);
      if (single && exponent > 127) v = std::numeric_limits<double>::infinity();
      std::string text;
      AppendFloatConst(text, v, single);
      return text;
    };
    const std::string conv = NewLocal(), low = NewLocal(), high = NewLocal(), fits = NewLocal();
    Line(conv + " = fptosi " + ft + " " + a + " to " + it);
    Line(low + " = fcmp oge " + ft + " " + a + ", " + power(n - 1, true));
    Line(high + " = fcmp olt " + ft + " " + a + ", " + power(n - 1, false));
    Line(fits + " = and i1 " + low + ", " + high);
    if (!toUnsigned) {
      Line(ResultName(in) + " = select i1 " + fits + ", " + it + " " + conv + ", " + it + " " + lowest);
      return;
    }
    const std::string asSigned = NewLocal(), whole = NewLocal(), top = NewLocal(), inTop = NewLocal(),
                      fromTop = NewLocal();
    Line(asSigned + " = select i1 " + fits + ", " + it + " " + conv + ", " + it + " " + lowest);
    Line(whole + " = fptoui " + ft + " " + a + " to " + it);
    Line(top + " = fcmp uge " + ft + " " + a + ", " + power(n - 1, false));
    Line(inTop + " = fcmp olt " + ft + " " + a + ", " + power(n, false));
    Line(fromTop + " = select i1 " + inTop + ", " + it + " " + whole + ", " + it + " 0");
    Line(ResultName(in) + " = select i1 " + top + ", " + it + " " + fromTop + ", " + it + " " + asSigned);
  }

  void DeclareLib(const std::string& name, const std::string& decl) {
    if (st_.libDecls.count(name)) return;
    st_.libDecls.emplace(name, decl);
  }

  void WriteMath(const MirInst& in) {
    MirType t = MirIsFloat(in.type) ? in.type : kMirF64;
    bool single = t == kMirF32;
    const char* intrinsic = nullptr;
    const char* libName = nullptr;
    switch (in.op) {
      case kMirOpNearbyInt: intrinsic = "nearbyint"; break;
      case kMirOpFloor: intrinsic = "floor"; break;
      case kMirOpSqrt: intrinsic = "sqrt"; break;
      case kMirOpSin: intrinsic = "sin"; break;
      case kMirOpCos: intrinsic = "cos"; break;
      case kMirOpLog: intrinsic = "log"; break;
      case kMirOpExp: intrinsic = "exp"; break;
      case kMirOpFAbs: intrinsic = "fabs"; break;
      case kMirOpTan: libName = single ? "tanf" : "tan"; break;
      case kMirOpASin: libName = single ? "asinf" : "asin"; break;
      case kMirOpACos: libName = single ? "acosf" : "acos"; break;
      case kMirOpATan: libName = single ? "atanf" : "atan"; break;
      default: break;
    }
    std::string name = intrinsic ? std::string("llvm.") + intrinsic + (single ? ".f32" : ".f64") : libName;
    const char* tt = LlvmTypeText(t);
    DeclareLib(name, std::string("declare ") + tt + " @" + name + "(" + tt + ")");
    std::string a = ValueAs(in.a, t);
    std::string r = ResultOrLocal(in, t);
    Line(r + " = call " + tt + " @" + name + "(" + tt + " " + a + ")");
    if (in.type != t) FinishAs(in, r, t);
  }

  // ---- calls ----

  const MirFunction* FunctionAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= module_.functions.size()) return nullptr;
    return module_.functions[static_cast<size_t>(index)].get();
  }

  // The integer a value stands for when it is a constant.
  bool ConstantInt(const MirValue& v, int64_t& out) const {
    if (v.kind == kMirValInt) {
      out = v.payload;
      return true;
    }
    if (v.kind == kMirValTemp && v.payload > 0 && static_cast<size_t>(v.payload) < temps_.size()) {
      const TempInfo& t = temps_[static_cast<size_t>(v.payload)];
      if (t.form == kFormInt && t.type != kMirI128) {
        out = t.imm;
        return true;
      }
    }
    return false;
  }

  // Fills of at most this many bytes of a constant are written as stores.
  static constexpr int64_t kStoredFill = 16;

  // The runtime's fills and copies of memory (locals zeroed at their
  // declaration, fixed-length strings blanked, CLEAR, the error frame's saved
  // jump buffer) call the C library's memset and memcpy. They are written as
  // LLVM's intrinsics instead: clang's fast instruction selection at -O0
  // gives up on the whole block at a call of either library function and
  // takes the slow selector, and the optimiser knows the intrinsics' effect.
  // The intrinsics return nothing; a use of the call's result (its
  // destination) gets the destination.
  bool WriteMemoryIntrinsic(const MirInst& in) {
    if (in.op != kMirOpCallRtl || in.argCount != 3 || in.argStart < 0) return false;
    const MirFunction* sig = FunctionAt(in.callee);
    if (!sig || sig->name == 0) return false;
    std::string_view name = st_.Name(sig->name);
    bool fill = name == "memset";
    if (!fill && name != "memcpy" && name != "memmove") return false;
    size_t w = static_cast<size_t>(2 * in.argStart);
    if (w + 5 >= module_.argPool.size()) return false;
    MirValue v[3];
    for (int i = 0; i < 3; ++i) {
      v[i].kind = static_cast<uint8_t>(module_.argPool[w + 2 * i]);
      v[i].payload = module_.argPool[w + 2 * i + 1];
      if (v[i].kind == kMirValInt) v[i].type = i == 0 ? kMirPtr : i == 2 ? kMirI64 : fill ? kMirI32 : kMirPtr;
    }
    std::string dest = ValueAs(v[0], kMirPtr);
    std::string size = ValueAs(v[2], kMirI64);
    int64_t bytes = 0, fillByte = 0;
    if (fill && ConstantInt(v[2], bytes) && ConstantInt(v[1], fillByte) && bytes > 0 && bytes <= kStoredFill) {
      // A scalar's or a small record's fill is a store or two: the
      // unoptimised code generator makes a C library call of the intrinsic.
      int64_t off = 0;
      while (off < bytes) {
        const int64_t left = bytes - off;
        const int piece = left >= 8 ? 8 : left >= 4 ? 4 : left >= 2 ? 2 : 1;
        uint64_t pattern = 0;
        for (int k = 0; k < piece; ++k) pattern = pattern << 8 | (static_cast<uint64_t>(fillByte) & 0xff);
        std::string at = dest;
        if (off) {
          at = NewLocal();
          std::string gep = at + " = getelementptr i8, ptr " + dest + ", i64 ";
          AppendInt(gep, off);
          Line(gep);
        }
        std::string store = fn_.ordersMemory ? "store volatile i" : "store i";
        AppendInt(store, piece * 8);
        store += ' ';
        AppendIntLiteral(store, piece == 8 ? kMirI64 : piece == 4 ? kMirI32 : piece == 2 ? kMirI16 : kMirI8,
                         static_cast<int64_t>(pattern), 0);
        Put(store, ", ptr ");
        store += at;
        Put(store, ", align 1");
        Line(store);
        off += piece;
      }
    } else if (fill) {
      std::string byte = ValueAs(v[1], kMirI8);
      DeclareLib("llvm.memset.p0.i64", "declare void @llvm.memset.p0.i64(ptr, i8, i64, i1)");
      Line("call void @llvm.memset.p0.i64(ptr " + dest + ", i8 " + byte + ", i64 " + size + VolatileFlag());
    } else {
      std::string source = ValueAs(v[1], kMirPtr);
      std::string intrinsic = std::string("llvm.") + std::string(name) + ".p0.p0.i64";
      // The copy intrinsic is also the writer's own helper, declared once.
      if (name == "memcpy") st_.helpers[kHelpMemcpy] = true;
      else DeclareLib(intrinsic, "declare void @" + intrinsic + "(ptr, ptr, i64, i1)");
      Line("call void @" + intrinsic + "(ptr " + dest + ", ptr " + source + ", i64 " + size + VolatileFlag());
    }
    if (in.result <= 0 || in.type == kMirVoid) return true;
    TempInfo* info = Def(in);
    if (info && v[0].kind == kMirValSlot) {
      // The destination is a slot, as for locals: the result names it too,
      // with no instruction of its own.
      info->form = kFormSlot;
      info->ref = static_cast<int32_t>(v[0].payload);
      info->type = kMirPtr;
    } else {
      BindResult(in.result, dest, kMirPtr);
    }
    return true;
  }

  void WriteCall(const MirInst& in) {
    if (WriteMemoryIntrinsic(in)) return;
    const MirFunction* sig = nullptr;
    std::string callee;
    if (in.op == kMirOpCallInd) {
      sig = in.callee > 0 ? FunctionAt(in.callee - 1) : nullptr;
      callee = ValueAs(in.a, kMirPtr);
    } else {
      sig = FunctionAt(in.callee);
      if (!sig || sig->name == 0) {
        st_.Fault("a call of a function that does not exist");
        if (TempInfo* info = Def(in)) info->form = kFormUndefined;
        return;
      }
      st_.NameFunction(sig->name);
      AppendGlobalName(callee, st_.Name(sig->name));
    }
    // Argument values and their types.
    std::string& args = args_;
    args.clear();
    std::string fnType;  // the parameter list of the call's function type (variadic callees)
    bool variadic = sig ? sig->isVariadic != 0 : false;
    for (int32_t i = 0; i < in.argCount; ++i) {
      size_t w = static_cast<size_t>(2 * (in.argStart + i));
      MirValue v;
      if (in.argStart < 0 || w + 1 >= module_.argPool.size()) {
        st_.Fault("a call whose arguments lie outside the argument pool");
        break;
      }
      v.kind = static_cast<uint8_t>(module_.argPool[w]);
      v.payload = module_.argPool[w + 1];
      MirType t;
      bool declared = sig && i < sig->paramCount;
      MirTailArg tail;
      bool described = sig && !declared && MirTailArgAt(module_, in, i - sig->paramCount, tail);
      if (declared) {
        t = sig->params[static_cast<size_t>(i)].type;
      } else if (described) {
        // The ABI pass said how it travels: no promotion applies.
        t = tail.type;
      } else {
        t = OwnType(v);
        if (v.kind == kMirValInt || t == kMirVoid) t = t == kMirVoid ? kMirI32 : t;
        // C's default promotions for the variadic part.
        if (t == kMirF32) t = kMirF64;
        if (MirIsInt(t) && MirIntBits(t) < 32) t = kMirI32;
      }
      if (t == kMirAgg || t == kMirVoid) t = kMirPtr;
      if (v.kind == kMirValInt || v.kind == kMirValUndef) v.type = t;
      if (i) Put(args, ", ");
      AppendType(args, t);
      if (described) AppendValueAttrs(args, t, 0, tail.flags, tail.size, tail.cls);
      if (declared) {
        AppendParamAttrs(args, *sig, i);
        if (variadic) {
          if (fnType.size()) fnType += ", ";
          fnType += LlvmTypeText(t);
        }
      }
      args += ' ';
      Operand(args, v, t);
    }
    if (sig) {
      for (int32_t i = in.argCount; i < sig->paramCount; ++i) {
        // Too few arguments: pass undefined values so the IR stays valid.
        st_.Fault("a call with fewer arguments than its callee takes");
        MirType t = sig->params[static_cast<size_t>(i)].type;
        if (i) Put(args, ", ");
        AppendType(args, t == kMirAgg ? kMirPtr : t);
        Put(args, " undef");
        if (fnType.size()) fnType += ", ";
        fnType += LlvmTypeText(t == kMirAgg ? kMirPtr : t);
      }
    }
    // The return type of the call.
    std::string retText;
    MirType want = in.type;
    bool pieces = false;
    MirType callRet = want;
    if (sig) {
      std::string rt;
      AppendReturnType(rt, *sig);
      retText = rt;
      callRet = sig->retType;
      pieces = sig->retType2 != kMirVoid || (want == kMirAgg && sig->retType != kMirAgg && sig->retType != kMirVoid);
    } else {
      callRet = want == kMirAgg ? kMirPtr : want;
      retText = LlvmTypeText(callRet);
    }
    std::string& head = Begin();
    bool hasValue = callRet != kMirVoid;
    std::string r;
    if (hasValue) {
      r = (pieces || !sig || want != callRet || in.result <= 0) ? NewLocal() : ResultName(in);
      head += r;
      Put(head, " = ");
    }
    Put(head, "call ");
    if (sig && (sig->retExt == 1 || sig->retExt == 2) && MirIsInt(sig->retType) && MirIntBits(sig->retType) < 32)
      head += sig->retExt == 1 ? "signext " : "zeroext ";
    head += retText;
    if (variadic || !sig) {
      Put(head, " (");
      if (sig) {
        head += fnType;
        head += sig->paramCount ? ", ..." : "...";
      } else {
        // An indirect call without a signature: its arguments are the
        // parameter list.
        std::string list;
        for (int32_t i = 0; i < in.argCount; ++i) {
          size_t w = static_cast<size_t>(2 * (in.argStart + i));
          if (w + 1 >= module_.argPool.size()) break;
          MirValue v{static_cast<uint8_t>(module_.argPool[w]), kMirVoid, module_.argPool[w + 1]};
          MirType t = OwnType(v);
          if (t == kMirVoid) t = kMirI32;
          if (t == kMirF32) t = kMirF64;
          if (MirIsInt(t) && MirIntBits(t) < 32) t = kMirI32;
          if (t == kMirAgg) t = kMirPtr;
          if (i) Put(list, ", ");
          AppendType(list, t);
        }
        head += list;
      }
      head += ')';
    }
    head += ' ';
    head += callee;
    head += '(';
    head += args;
    head += ')';
    // A callee's own accesses inlined here would no longer be in order
    // with this function's (see MirFunction::ordersMemory).
    if (fn_.ordersMemory) Put(head, " noinline");
    AppendAliasClass(head, in, true);
    Commit();
    if (!hasValue) {
      if (in.result > 0 && want != kMirVoid) {
        st_.Fault("a call that takes a value from a function that returns none");
        if (TempInfo* info = Def(in)) info->form = kFormUndefined;
      }
      return;
    }
    if (in.result <= 0) return;
    if (pieces && want == kMirAgg) {
      // The aggregate came back in registers: put it back in memory.
      DefineAggMemory(in.result, AggResultSize(in));
      std::string mem = "%m";
      AppendInt(mem, in.result);
      Line("store " + retText + " " + r + ", ptr " + mem + ", align 1");
      return;
    }
    if (pieces) {
      st_.Fault("a two-part result taken as a single value");
      if (TempInfo* info = Def(in)) info->form = kFormUndefined;
      return;
    }
    if (!sig || want != callRet) {
      MirType have = sig ? callRet : (want == kMirAgg ? kMirPtr : want);
      if (want == kMirVoid || want == kMirAgg) {
        // A result nobody types: keep it as the callee gave it.
        BindResult(in.result, r, have);
        return;
      }
      BindResult(in.result, Convert(r, have, want, true), want);
    }
  }

  // ---- terminators ----

  void Label(std::string& s, int32_t target) {
    if (target < 0 || static_cast<size_t>(target) >= fn_.blocks.size()) {
      st_.Fault("a branch to a block that does not exist");
      target = -1;
    }
    if (target < 0) {
      Put(s, "label %bad.target");
      needUnreachable_ = true;
      return;
    }
    if (!forward_.empty()) target = forward_[static_cast<size_t>(target)];
    Put(s, "label %b");
    AppendInt(s, target);
  }

  void WriteTerminator(const MirBlock& block) {
    switch (block.termKind) {
      case kMirTermRet: return WriteRet(block);
      case kMirTermBr: {
        if (block.jumpOnLine) line_ = block.termValue2.payload;
        std::string s = "br ";
        Label(s, block.target);
        Line(s);
        return;
      }
      case kMirTermCondBr: {
        std::string cond = Truth(block.termValue);
        std::string s = "br i1 " + cond + ", ";
        Label(s, block.target);
        Put(s, ", ");
        Label(s, block.target2);
        Line(s);
        return;
      }
      case kMirTermIndirectBr: {
        std::string a = ValueAs(block.termValue, kMirPtr);
        std::string s = "indirectbr ptr " + a + ", [";
        for (size_t i = 0; i < block.caseTargets.size(); ++i) {
          if (i) Put(s, ", ");
          Label(s, block.caseTargets[i]);
        }
        s += ']';
        Line(s);
        return;
      }
      case kMirTermSwitch: return WriteSwitch(block);
      case kMirTermUnreachable: Line("unreachable"); return;
      default:
        st_.Fault("a block without a terminator");
        Line("unreachable");
        return;
    }
  }

  std::string Truth(const MirValue& v) {
    if (v.kind == kMirValTemp && v.payload > 0 && static_cast<size_t>(v.payload) < temps_.size()) {
      const TempInfo& info = temps_[static_cast<size_t>(v.payload)];
      if (info.form == kFormNamed && info.bit > 0) {
        std::string c = "%c";
        AppendInt(c, info.bit);
        return c;
      }
    }
    MirType t = IsAdaptable(v) ? (v.type != kMirVoid ? v.type : kMirI32) : OwnType(v);
    if (t == kMirAgg) t = kMirPtr;
    std::string a = ValueAs(v, t);
    std::string c = NewLocal();
    if (MirIsFloat(t)) Line(c + " = fcmp une " + LlvmTypeText(t) + " " + a + ", 0.0");
    else if (t == kMirPtr) Line(c + " = icmp ne ptr " + a + ", null");
    else if (MirIsInt(t)) Line(c + " = icmp ne " + LlvmTypeText(t) + " " + a + ", 0");
    else {
      st_.Fault(std::string("a branch on a value of type ") + MirTypeName(t));
      return "false";
    }
    return c;
  }

  void WriteRet(const MirBlock& block) {
    if (fn_.dbgEndLine > 0) line_ = fn_.dbgEndLine;
    if (fn_.retType == kMirVoid) {
      Line("ret void");
      return;
    }
    if (fn_.retType2 != kMirVoid) {
      std::string rt;
      AppendReturnType(rt, fn_);
      std::string a = block.termValue.kind ? ValueAs(block.termValue, fn_.retType) : "undef";
      std::string b = block.termValue2.kind ? ValueAs(block.termValue2, fn_.retType2) : "undef";
      std::string s1 = NewLocal();
      Line(s1 + " = insertvalue " + rt + " undef, " + LlvmTypeText(fn_.retType) + " " + a + ", 0");
      std::string s2 = NewLocal();
      Line(s2 + " = insertvalue " + rt + " " + s1 + ", " + LlvmTypeText(fn_.retType2) + " " + b + ", 1");
      Line("ret " + rt + " " + s2);
      return;
    }
    MirType rt = fn_.retType == kMirAgg ? kMirPtr : fn_.retType;
    if (block.termValue.kind == kMirValNone) {
      Line(std::string("ret ") + LlvmTypeText(rt) + (rt == kMirPtr ? " null" : " zeroinitializer"));
      return;
    }
    std::string a = ValueAs(block.termValue, rt);
    Line(std::string("ret ") + LlvmTypeText(rt) + " " + a);
  }

  void WriteSwitch(const MirBlock& block) {
    MirType t = IsAdaptable(block.termValue) ? block.termValue.type : OwnType(block.termValue);
    if (!MirIsInt(t)) t = kMirI64;
    std::string a = ValueAs(block.termValue, t);
    std::string s = std::string("switch ") + LlvmTypeText(t) + " " + a + ", ";
    Label(s, block.target2);
    Put(s, " [");
    std::unordered_set<int64_t> seen;
    size_t n = std::min(block.caseValues.size(), block.caseTargets.size());
    if (block.caseValues.size() != block.caseTargets.size()) st_.Fault("a switch whose cases and targets differ in number");
    for (size_t i = 0; i < n; ++i) {
      int64_t v = block.caseValues[i];
      int32_t bits = MirIntBits(t);
      if (bits < 64) {
        uint64_t mask = (uint64_t{1} << bits) - 1;
        uint64_t u = static_cast<uint64_t>(v) & mask;
        if (u & (uint64_t{1} << (bits - 1))) u |= ~mask;
        v = static_cast<int64_t>(u);
      }
      if (!seen.insert(v).second) continue;  // a repeated value can only reach its first target
      s += ' ';
      AppendType(s, t);
      s += ' ';
      AppendInt(s, v);
      Put(s, ", ");
      Label(s, block.caseTargets[i]);
    }
    Put(s, " ]");
    Line(s);
  }

  EmitState& st_;
  const MirModule& module_;
  std::string& out_;
  const MirFunction& fn_;
  int32_t index_;
  std::vector<TempInfo> temps_;
  std::vector<ArrayScope> arrayScopes_;
  std::vector<int32_t> forward_;  // where a branch to each block goes; empty: to the block itself
  std::vector<int32_t> slotParam_;  // the parameter each slot only holds, or -1; empty: none
  const MirInst* next_ = nullptr;  // the instruction after the one being written, in its block
  struct {
    int32_t temp = 0;  // the product DeferScaledIndex left to the next instruction
    MirValue index;
    int32_t bytes = 0;
  } scaled_;
  std::string& entry_;  // both the function's own output: the entry block
  std::string& body_;   // is complete before the first block is written
  std::string& lb_;  // the line being built
  std::string& args_;
  int64_t locals_ = 0;
  int32_t line_ = 0;
  bool needUnreachable_ = false;
  bool stringFieldsApart_ = false, arrayFieldsApart_ = false;  // see FindFieldsApart
  int32_t pendingDef_ = 0;  // the temp AppendResult named, defined at Commit
  MirType pendingType_ = kMirVoid;
};

}  // namespace

void EmitFunction(EmitState& st, std::string& out, const MirFunction& fn, int32_t index) {
  if (!st.numberLocals) {
    FunctionWriter(st, out, fn, index).Write();
    return;
  }
  std::string& text = st.numbering.text;
  text.clear();
  FunctionWriter(st, text, fn, index).Write();
  // A function the numbering refuses (a local used and never defined) keeps
  // its names, and LLVM reports what is wrong with it.
  if (!NumberLocals(text, out, st.numbering)) out += text;
}

}  // namespace vexa
