// The readable text form of a MIR module, printed by the dump options and
// compared byte for byte by golden tests: every line ends with a line feed,
// two spaces indent locals and block labels, four spaces instructions.
#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <tuple>

#include "src/base/interner.h"
#include "src/mir/mir.h"

namespace vexa {

// Prints a MIR module as text: PrintMir walks the globals, then the functions, and the printers
// below it append to one shared TextOut buffer. A function is printed as a header, its slots and
// its blocks, each block giving its instructions and then its terminator. Many references are
// checked before use and replaced by placeholders such as "?7", "_" or "bb?", so a module with bad
// indexes can still be dumped. The helpers for values, names and block labels return strings
// instead of writing to the buffer. Since the output is compared byte for byte, a changed space or
// separator changes the format.
std::string Int128Text(int64_t high, int64_t low, bool isSigned) {
  // The low half goes through uint64_t first, because a negative low would otherwise sign-extend
  // over the high half. High 0 with low -1 must give 18446744073709551615.
  unsigned __int128 v = (static_cast<unsigned __int128>(static_cast<uint64_t>(high)) << 64) |
                        static_cast<uint64_t>(low);
  bool negative = isSigned && high < 0;
  // Negating in unsigned arithmetic avoids overflow for the smallest value, whose magnitude has no
  // signed form. High -1 with low -5 becomes 5 here and is returned as "-5".
  if (negative) v = ~v + 1;
  std::string digits;
  // The loop body runs at least once, so zero yields "0" and not an empty string.
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  return negative ? "-" + digits : digits;
}

namespace {

// One growing buffer: when an append does not fit, the capacity doubles (at
// least to 64 KiB) until it does, so a large dump costs few copies.
struct TextOut {
  std::string s;
  void Put(std::string_view t) {
    if (s.size() + t.size() > s.capacity()) {
      // For example, appending 100000 characters to an empty buffer starts at 65536 and doubles
      // once, to 131072.
      size_t cap = s.capacity() * 2 < 65536 ? 65536 : s.capacity() * 2;
      while (cap < s.size() + t.size()) cap *= 2;
      s.reserve(cap);
    }
    s.append(t);
  }
  // The view points at the by-value parameter, which lives until the append has copied it.
  void Put(char c) { Put(std::string_view(&c, 1)); }
  void Signed(int64_t v) { Put(std::to_string(v)); }
  void Unsigned(uint32_t v) { Put(std::to_string(v)); }
};

// Fills the digits from the right, four bits at a time, and leaves zeros on the left. Only the
// lowest digits fit: Hex(10, 4) is "000A", and Hex(0x12345, 4) is "2345".
std::string Hex(uint64_t v, int digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out(static_cast<size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, v >>= 4) out[static_cast<size_t>(i)] = kDigits[v & 15];
  return out;
}

// Uses the shortest of the %g forms, so 1.0 prints as "1". Infinities and NaN are handled by the
// callers before they get here.
std::string DoubleText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.16g", v);
  return buf;
}

std::string NameText(const StringInterner& in, int32_t id) { return MirNameText(in, id); }

// A bad index prints as an unsigned number, so -1 becomes "?4294967295".
std::string GlobalName(const MirModule& m, const StringInterner& in, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(m.globals.size()))
    return "?" + std::to_string(static_cast<uint32_t>(index));
  return NameText(in, m.globals[static_cast<size_t>(index)].name);
}

// Besides a bad index, an empty entry in the function list also gives the "?" form.
std::string CalleeName(const MirModule& m, const StringInterner& in, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(m.functions.size()) || !m.functions[static_cast<size_t>(index)])
    return "?" + std::to_string(static_cast<uint32_t>(index));
  return NameText(in, m.functions[static_cast<size_t>(index)]->name);
}

// The flags are tested in a fixed order: data, pointer table, wide string, string, variable. The
// first match decides the form, and a global that matches none prints nothing.
void PrintGlobal(TextOut& o, const MirModule& m, const StringInterner& in, const MirGlobal& g) {
  // Reads one pointer word from three parallel arrays without a bounds check; callers must have
  // passed the range through wordsInRange first.
  auto word = [&](int32_t i) {
    return std::make_tuple(m.ptrKinds[static_cast<size_t>(i)], m.ptrValues[static_cast<size_t>(i)],
                           m.ptrOffsets[static_cast<size_t>(i)]);
  };
  // The sum is formed in size_t so that two large int32_t values cannot overflow, and the three
  // arrays must have equal lengths because one index serves them all.
  auto wordsInRange = [&](int32_t start, int32_t count) {
    return start >= 0 && count >= 0 && static_cast<size_t>(start) + static_cast<size_t>(count) <= m.ptrKinds.size() &&
           m.ptrValues.size() == m.ptrKinds.size() && m.ptrOffsets.size() == m.ptrKinds.size();
  };
  std::string name = NameText(in, g.name);
  if (g.isData) {
    o.Put("global data ");
    o.Put(name);
    o.Put(" [");
    for (int32_t i = 0; i < g.dataCount; ++i) {
      size_t at = static_cast<size_t>(g.dataStart) + static_cast<size_t>(i);
      // A range that runs past the arrays cuts the list short, but the closing bracket is still
      // printed. A complete list looks like "[ 1 -> a, 2 -> null ]".
      if (g.dataStart < 0 || at >= m.dataKeys.size() || at >= m.dataTargets.size()) break;
      if (i) o.Put(',');
      o.Put(' ');
      o.Signed(m.dataKeys[at]);
      o.Put(" -> ");
      int32_t target = m.dataTargets[at];
      o.Put(target == -1 ? std::string("null") : GlobalName(m, in, target));
    }
    o.Put(" ]\n");
    return;
  }
  if (g.isPtrTable) {
    o.Put(g.isExtern ? "extern ptrs " : "global ptrs ");
    o.Put(name);
    o.Put(" [");
    // If the range is bad, the list stays empty and prints as "[ ]".
    if (wordsInRange(g.ptrStart, g.ptrCount)) {
      for (int32_t i = 0; i < g.ptrCount; ++i) {
        auto [kind, value, offset] = word(g.ptrStart + i);
        if (i) o.Put(',');
        if (kind == kMirPtrNull) {
          o.Put(" 0");
        } else if (kind == kMirPtrGlobal || kind == kMirPtrGlobalOffset) {
          o.Put(" @");
          o.Put(GlobalName(m, in, value));
          if (kind == kMirPtrGlobalOffset) {
            o.Put('+');
            o.Signed(offset);
          }
        } else {
          // For the remaining kinds the value is a name id, not a global index.
          o.Put(' ');
          o.Put(NameText(in, value));
        }
      }
    }
    o.Put(" ]\n");
    return;
  }
  if (g.isString && g.isWide) {
    o.Put(g.isUtf16 ? "global u16str " : "global wstr ");
    o.Put(name);
    o.Put(" \"");
    for (int32_t i = 0; i < g.unitCount; ++i) {
      size_t at = static_cast<size_t>(g.unitStart) + static_cast<size_t>(i);
      if (g.unitStart < 0 || at >= m.codeUnits.size()) break;
      int32_t u = m.codeUnits[at];
      if (u >= 32 && u <= 126 && u != '"' && u != '\\') {
        o.Put(static_cast<char>(u));
      } else {
        o.Put("\\u");
        o.Put(Hex(static_cast<uint32_t>(u), 4));
      }
    }
    o.Put("\"\n");
    return;
  }
  if (g.isString) {
    o.Put("global str ");
    o.Put(name);
    o.Put(" \"");
    o.Put(g.text);
    o.Put("\"\n");
    return;
  }
  if (!g.isVar) return;
  o.Put(g.isThreadLocal ? "global tls var " : "global var ");
  o.Put(MirTypeName(g.varType));
  o.Put(' ');
  o.Put(name);
  if (g.varType == kMirAgg) {
    o.Put(" size ");
    o.Signed(g.size);
  }
  // From here on the first initializer present wins: pointer words, address, symbol, then bytes,
  // and last the plain float or integer value.
  if (g.ptrCount >= 1) {
    o.Put(g.isImage ? " = image [" : " = [");
    if (wordsInRange(g.ptrStart, g.ptrCount)) {
      for (int32_t i = 0; i < g.ptrCount; ++i) {
        auto [kind, value, offset] = word(g.ptrStart + i);
        if (i) o.Put(',');
        // In an image the offset stands before the word, as in "+8 @name"; elsewhere it follows
        // the name, as in "@name+8". That is why the global-offset case below leaves it out for
        // images.
        if (g.isImage) {
          o.Put(" +");
          o.Signed(offset);
        }
        if (kind == kMirPtrNull) {
          o.Put(" 0");
        } else if (kind == kMirPtrGlobal) {
          o.Put(" @");
          o.Put(GlobalName(m, in, value));
        } else if (kind == kMirPtrGlobalOffset) {
          // Its value is a global index, not a name: print it as the
          // pointer tables do.
          o.Put(" @");
          o.Put(GlobalName(m, in, value));
          if (!g.isImage) {
            o.Put('+');
            o.Signed(offset);
          }
        } else {
          o.Put(' ');
          o.Put(NameText(in, value));
        }
      }
    }
    o.Put(" ]");
    if (g.isImage && !g.bytesInit.empty()) {
      // The bytes around the pointer words.
      o.Put(" bytes");
      for (unsigned char c : g.bytesInit) {
        o.Put(' ');
        o.Put(Hex(c, 2));
      }
    }
  } else if (g.addrInit >= 0) {
    // Zero is a valid global index, so "no address" is a negative addrInit, while symInit is a
    // name id and uses 0 for none.
    o.Put(" = @");
    o.Put(GlobalName(m, in, g.addrInit));
    if (g.addrOffset != 0) {
      o.Put(" + ");
      o.Signed(g.addrOffset);
    }
  } else if (g.symInit != 0) {
    o.Put(" = ");
    o.Put(NameText(in, g.symInit));
  } else if (!g.hasInit) {
  } else if (!g.bytesInit.empty()) {
    // Reached only when hasInit is set; a variable without an initializer ends after its type,
    // name and size.
    o.Put(" = bytes");
    for (unsigned char c : g.bytesInit) {
      o.Put(' ');
      o.Put(Hex(c, 2));
    }
  } else if (g.varType == kMirF32 || g.varType == kMirF64) {
    double v = g.floatInit;
    // NaN and the infinities are printed as raw bits, which keeps a NaN's sign and payload
    // visible. The value is narrowed first for an f32, so positive infinity is 0x7F800000 there
    // and 0x7FF0000000000000 for an f64.
    if (std::isnan(v) || std::fabs(v) > std::numeric_limits<double>::max()) {
      o.Put(" = 0x");
      if (g.varType == kMirF32) {
        float f = static_cast<float>(v);
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        o.Put(Hex(bits, 8));
      } else {
        uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        o.Put(Hex(bits, 16));
      }
    } else {
      o.Put(" = ");
      o.Put(DoubleText(v));
    }
  } else {
    o.Put(" = ");
    o.Signed(g.intInit);
  }
  o.Put('\n');
}

bool IsCall(MirOpcode op) { return op == kMirOpCall || op == kMirOpCallInd || op == kMirOpCallRtl; }

void PrintArgs(TextOut& o, const MirModule& m, const StringInterner& in, const MirFunction& fn, const MirInst& inst) {
  o.Put('(');
  for (int32_t i = 0; i < inst.argCount; ++i) {
    if (i) o.Put(", ");
    // Pool positions are computed in 64 bits because doubling an int32_t start could overflow.
    // Argument 3 has its kind at entry 6 and its payload at 7, so both must lie inside the pool.
    int64_t w = 2 * (static_cast<int64_t>(inst.argStart) + i);
    if (w < 0 || w + 1 >= static_cast<int64_t>(m.argPool.size())) {
      o.Put('_');
      continue;
    }
    int32_t kind = m.argPool[static_cast<size_t>(w)];
    MirValue v;
    // A plain cast would wrap an out-of-range kind into a valid one, 256 into 0 for instance. The
    // unused kind makes MirValueText print "_" instead.
    v.kind = kind >= 0 && kind <= 255 ? static_cast<uint8_t>(kind) : static_cast<uint8_t>(kMirValUnused3);
    v.payload = m.argPool[static_cast<size_t>(w) + 1];
    o.Put(MirValueText(v, in, &m, &fn));
  }
  o.Put(')');
}

void PrintTypeWithSize(TextOut& o, MirType type, int32_t size, MirAggClass cls);

// The described variadic tail of a call: " tail(" its descriptors ")".
void PrintTail(TextOut& o, const MirModule& m, const MirInst& inst) {
  if (inst.tailStart <= 0) return;
  // An indirect call stores its signature's function index plus one. A stored 0 becomes -1, fails
  // the range check and leaves no signature.
  const int32_t callee = inst.op == kMirOpCallInd ? inst.callee - 1 : inst.callee;
  const MirFunction* sig = callee >= 0 && callee < static_cast<int32_t>(m.functions.size())
                               ? m.functions[static_cast<size_t>(callee)].get()
                               : nullptr;
  // The tail begins after the declared parameters: three arguments to a function with one
  // parameter give two descriptors. Without a known signature, every argument is treated as part
  // of the tail.
  const int32_t fixed = sig ? sig->paramCount : 0;
  o.Put(" tail(");
  for (int32_t i = 0; i + fixed < inst.argCount; ++i) {
    if (i) o.Put(", ");
    MirTailArg a;
    if (!MirTailArgAt(m, inst, i, a)) {
      o.Put('_');
      continue;
    }
    PrintTypeWithSize(o, a.type, a.size, a.cls);
    // The bits the ABI pass gives (kParamByval 1, kParamIndirect 2, kParamPiece 8).
    if (a.flags & 3) {
      // If both low bits are set, byval is the one printed; the piece bit is independent and may
      // follow either.
      o.Put((a.flags & 1) ? " byval:" : " indirect:");
      o.Signed(a.size);
    }
    if (a.flags & 8) {
      o.Put(" piece");
      o.Put(MirAggClassText(a.cls));
    }
  }
  o.Put(')');
}

void PrintInst(TextOut& o, const MirModule& m, const StringInterner& in, const MirFunction& fn, const MirInst& inst) {
  o.Put("    ");
  // Result 0 means that the value is not kept, so a call whose result is dropped prints without
  // "%n =".
  if (MirOpcodeHasResult(inst.op) && inst.result != 0) {
    o.Put('%');
    o.Unsigned(static_cast<uint32_t>(inst.result));
    o.Put(" = ");
  }
  o.Put(MirOpcodeName(inst.op));
  auto value = [&](const MirValue& v) { return MirValueText(v, in, &m, &fn); };
  switch (inst.op) {
    case kMirOpConst:
      o.Put(' ');
      o.Put(MirTypeName(inst.type));
      o.Put(' ');
      if (inst.type == kMirF32 || inst.type == kMirF64) {
        // These words are spelled out because printf's text for NaN varies between C libraries,
        // and some add a sign.
        if (std::isnan(inst.fimm)) o.Put("nan");
        else if (std::isinf(inst.fimm)) o.Put(inst.fimm > 0 ? "inf" : "-inf");
        else o.Put(DoubleText(inst.fimm));
      } else if (inst.type == kMirI128) {
        o.Put(Int128Text(inst.immHigh, inst.imm));
      } else {
        o.Signed(inst.imm);
      }
      break;
    case kMirOpAlloca:
      o.Put(' ');
      o.Put(MirTypeName(inst.type));
      // The immediate is the slot index; if it is out of range, the line ends after the type.
      if (inst.imm >= 0 && inst.imm < static_cast<int64_t>(fn.slots.size())) {
        o.Put(' ');
        o.Put(NameText(in, fn.slots[static_cast<size_t>(inst.imm)].name));
      }
      break;
    case kMirOpFieldAddr:
      o.Put(' ');
      o.Put(value(inst.a));
      o.Put(", ");
      // The second operand is the immediate, not inst.b, which is why this opcode does not use the
      // default case.
      o.Signed(inst.imm);
      break;
    case kMirOpCall:
    case kMirOpCallRtl:
      o.Put(' ');
      o.Put(MirTypeName(inst.type));
      o.Put(' ');
      o.Put(CalleeName(m, in, inst.callee));
      PrintArgs(o, m, in, fn, inst);
      PrintTail(o, m, inst);
      break;
    case kMirOpCallInd:
      o.Put(' ');
      o.Put(MirTypeName(inst.type));
      o.Put(' ');
      o.Put(value(inst.a));
      PrintArgs(o, m, in, fn, inst);
      PrintTail(o, m, inst);
      break;
    case kMirOpFuncAddr:
      o.Put(' ');
      o.Put(MirTypeName(inst.type));
      o.Put(' ');
      o.Put(CalleeName(m, in, inst.callee));
      break;
    default: {
      int32_t n = MirOperandCount(inst.op);
      // The immediate of an add holds wrap flags, so it is printed as words and not as a number.
      if (inst.op == kMirOpAdd && (inst.imm & kMirAddNoUnsignedWrap)) o.Put(" nuw");
      if (inst.op == kMirOpAdd && (inst.imm & kMirAddNoSignedWrap)) o.Put(" nsw");
      if (n >= 1) {
        o.Put(' ');
        o.Put(value(inst.a));
        if (n == 2) {
          o.Put(", ");
          o.Put(value(inst.b));
        }
      }
      break;
    }
  }
  // A call does not list b among its operands. When b is a slot, it is shown after the arguments
  // and any tail, as in "into @x".
  if (IsCall(inst.op) && inst.b.kind == kMirValSlot) {
    o.Put(" into ");
    o.Put(value(inst.b));
  }
  o.Put('\n');
}

void PrintTerminator(TextOut& o, const MirModule& m, const StringInterner& in, const MirFunction& fn,
                     const MirBlock& b) {
  auto value = [&](const MirValue& v) { return MirValueText(v, in, &m, &fn); };
  auto block = [&](int32_t i) { return MirBlockName(fn, i, in); };
  o.Put("    ");
  switch (b.termKind) {
    case kMirTermRet:
      o.Put("ret");
      if (b.termValue.kind != kMirValNone) {
        o.Put(' ');
        o.Put(value(b.termValue));
        // The second return value is looked at only when there is a first.
        if (b.termValue2.kind != kMirValNone) {
          o.Put(", ");
          o.Put(value(b.termValue2));
        }
      }
      break;
    case kMirTermBr:
      o.Put("br ");
      o.Put(block(b.target));
      break;
    case kMirTermCondBr:
      o.Put("condbr ");
      o.Put(value(b.termValue));
      o.Put(", ");
      o.Put(block(b.target));
      o.Put(", ");
      o.Put(block(b.target2));
      break;
    case kMirTermUnreachable:
      o.Put("unreachable");
      break;
    case kMirTermIndirectBr:
      o.Put("indirectbr ");
      o.Put(value(b.termValue));
      for (int32_t t : b.caseTargets) {
        o.Put(", ");
        o.Put(block(t));
      }
      break;
    case kMirTermSwitch: {
      o.Put("switch ");
      o.Put(value(b.termValue));
      o.Put(", ");
      // target2 is the switch's default and is printed before the cases.
      o.Put(block(b.target2));
      // Taking the shorter length keeps the loop inside both arrays if they differ.
      size_t n = std::min(b.caseValues.size(), b.caseTargets.size());
      for (size_t i = 0; i < n;) {
        size_t j = i;
        // Joins neighbouring cases that share a target and have consecutive values, in stored
        // order without sorting. Values 1, 2, 3, 7 with targets b1, b1, b1, b2 print as "1..3: b1,
        // 7: b2". The test against the maximum comes before the addition, which would overflow on
        // it.
        while (j + 1 < n && b.caseTargets[j + 1] == b.caseTargets[i] &&
               b.caseValues[j] != std::numeric_limits<int64_t>::max() && b.caseValues[j + 1] == b.caseValues[j] + 1)
          ++j;
        o.Put(", ");
        o.Signed(b.caseValues[i]);
        if (j > i) {
          o.Put("..");
          o.Signed(b.caseValues[j]);
        }
        o.Put(": ");
        o.Put(block(b.caseTargets[i]));
        i = j + 1;
      }
      break;
    }
    default:
      o.Put("<NO TERMINATOR>");
      break;
  }
  o.Put('\n');
}

void PrintTypeWithSize(TextOut& o, MirType type, int32_t size, MirAggClass cls) {
  o.Put(MirTypeName(type));
  // Only aggregates show a size and class: size 16 with class 9 adds ":16[I,S]" to the type name,
  // and size 0 adds nothing.
  if (type == kMirAgg && size != 0) {
    o.Put(':');
    o.Signed(size);
    o.Put(MirAggClassText(cls));
  }
}

void PrintFunction(TextOut& o, const MirModule& m, const StringInterner& in, const MirFunction& fn) {
  if (fn.isCtor) o.Put("attribute constructor\n");
  if (fn.isDtor) o.Put("attribute destructor\n");
  o.Put(fn.isDefinition ? "func " : "declare ");
  // A return size must be positive to be shown; a parameter's only non-zero.
  PrintTypeWithSize(o, fn.retType, fn.retSize > 0 ? fn.retSize : 0, fn.retClass);
  // A void second return type means that there is none.
  if (fn.retType2 != kMirVoid) {
    o.Put(',');
    o.Put(MirTypeName(fn.retType2));
  }
  o.Put(' ');
  o.Put(NameText(in, fn.name));
  o.Put('(');
  // Bounded by both the declared count and the stored parameters, so a mismatch cannot read past
  // the vector.
  for (int32_t i = 0; i < fn.paramCount && i < static_cast<int32_t>(fn.params.size()); ++i) {
    if (i) o.Put(", ");
    const MirParam& p = fn.params[static_cast<size_t>(i)];
    PrintTypeWithSize(o, p.type, p.size, p.cls);
    o.Put(" $");
    o.Unsigned(static_cast<uint32_t>(i));
  }
  // The separator is needed only after a named parameter, giving "(...)" when there are none.
  if (fn.isVariadic) o.Put(fn.paramCount > 0 ? ", ..." : "...");
  o.Put(')');
  if (fn.callConv == 1) o.Put(" stdcall");
  else if (fn.callConv == 2) o.Put(" pascal");
  if (!fn.isDefinition) {
    o.Put('\n');
    return;
  }
  o.Put(" {\n");
  for (const MirSlot& s : fn.slots) {
    o.Put("  local ");
    o.Put(MirTypeName(s.type));
    o.Put(' ');
    o.Put(NameText(in, s.name));
    if (s.type == kMirAgg) {
      o.Put(" size ");
      o.Signed(s.size);
    }
    o.Put('\n');
  }
  // Blocks print in stored order, and the index is kept because an unnamed block is labelled by
  // it.
  for (size_t bi = 0; bi < fn.blocks.size(); ++bi) {
    const MirBlock& b = fn.blocks[bi];
    o.Put("  ");
    o.Put(MirBlockName(fn, static_cast<int32_t>(bi), in));
    o.Put(":\n");
    for (const MirInst& inst : b.insts) PrintInst(o, m, in, fn, inst);
    PrintTerminator(o, m, in, fn, b);
  }
  o.Put("}\n");
}

}  // namespace

// The prefix tells the kinds apart: % for a temp, $ for a parameter, @ for a slot and @@ for a
// global. Module and function may be null; a global or slot is then printed by number, as in
// "@@?3" or "@?3".
std::string MirValueText(const MirValue& value, const StringInterner& interner, const MirModule* module,
                         const MirFunction* fn) {
  switch (value.kind) {
    case kMirValTemp:
      return "%" + std::to_string(static_cast<uint32_t>(value.payload));
    case kMirValInt:
      return std::to_string(value.payload);
    case kMirValSlot:
      if (fn && value.payload >= 0 && value.payload < static_cast<int32_t>(fn->slots.size()))
        return "@" + NameText(interner, fn->slots[static_cast<size_t>(value.payload)].name);
      return "@?" + std::to_string(static_cast<uint32_t>(value.payload));
    case kMirValParam:
      return "$" + std::to_string(static_cast<uint32_t>(value.payload));
    case kMirValGlobal:
      if (module && value.payload >= 0 && value.payload < static_cast<int32_t>(module->globals.size()))
        return "@@" + NameText(interner, module->globals[static_cast<size_t>(value.payload)].name);
      return "@@?" + std::to_string(static_cast<uint32_t>(value.payload));
    case kMirValUndef:
      return "undef";
    case kMirValBlock:
      // A block address uses the index even if the block has a name.
      return "blockaddr b" + std::to_string(value.payload);
    default:
      return "_";
  }
}

std::string MirBlockName(const MirFunction& fn, int32_t block, const StringInterner& interner) {
  if (block < 0 || block >= static_cast<int32_t>(fn.blocks.size())) return "bb?";
  int32_t name = fn.blocks[static_cast<size_t>(block)].name;
  // Name id 0 means unnamed, so block 2 without a name is "bb2".
  if (name != 0) return NameText(interner, name);
  return "bb" + std::to_string(block);
}

std::string MirNameText(const StringInterner& interner, int32_t id) {
  // The upper bound is inclusive: an id equal to the interned count is still looked up, and only
  // larger or negative ones take the "?" form.
  if (id < 0 || id > InternedCount(interner)) return "?" + std::to_string(static_cast<uint32_t>(id));
  return InternedText(interner, id);
}

std::string MirAggClassText(MirAggClass w) {
  if (w == 0) return "";
  // This must be tested before the other decoding, because both layouts use the same low bits.
  // Here the low three bits are a count and bit 8 selects "d" over "f", so 8 + 4 gives "[H4d]" and
  // a zero count "[A]".
  if (w & kMirAggArm64) {
    uint32_t count = w & 7u;
    if (count == 0) return "[A]";
    return "[H" + std::to_string(count) + ((w & 8u) ? "d]" : "f]");
  }
  // The value 3 in the low four bits is a form of its own and has to be caught before the
  // two-field decoding, which would print it as "[I]".
  if ((w & 15u) == 3) return "[M]";
  std::string out = "[";
  out += (w & 3u) == 2 ? "S" : "I";
  // Bits 0-1 describe the first part and bits 2-3 the second, where 0 means no second part. Class
  // 9 is 1 and 2, so it prints "[I,S]"; class 1 prints "[I]".
  uint32_t second = (w >> 2) & 3u;
  if (second != 0) out += second == 2 ? ",S" : ",I";
  out += "]";
  return out;
}

std::string PrintMir(const MirModule& module, const StringInterner& interner) {
  TextOut o;
  for (const MirGlobal& g : module.globals) PrintGlobal(o, module, interner, g);
  for (const auto& fn : module.functions)
    if (fn) PrintFunction(o, module, interner, *fn);
  // The explicit move is needed because a member of a local object is not moved from implicitly on
  // return, and a large dump would be copied.
  return std::move(o.s);
}

}  // namespace vexa
