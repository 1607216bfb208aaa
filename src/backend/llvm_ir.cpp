// The module level of the IR writer: header, globals and their initial
// values, linkage, module constructors and destructors, the declarations
// the bodies need; plus the IR buffer and the 128-bit decimal text.
#include "src/backend/llvm_ir.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "src/backend/debug_info.h"
#include "src/backend/emit_state.h"
#include "src/backend/ir_text.h"
#include "src/run/context.h"
#include "src/base/interner.h"
#include "platform/fs.h"
#include "platform/host.h"
#include "symbols/rtl/rtl_inventory.h"

namespace vexa {

// ---------------------------------------------------------------------------
// 128-bit decimal text

std::string Int128ToDecimal(uint64_t high, uint64_t low, bool isSigned) {
  // The two halves are joined into one unsigned value, so a single division loop serves signed and
  // unsigned text. With all 128 bits set, the signed reading gives magnitude 1 and the text "-1";
  // the unsigned reading gives 340282366920938463463374607431768211455.
  unsigned __int128 v = (static_cast<unsigned __int128>(high) << 64) | low;
  bool negative = isSigned && (high >> 63);
  if (negative) v = ~v + 1;  // the magnitude; the most negative value stays itself, read unsigned
  // The longest value has 39 digits, and the sign goes into the string instead, so 48 bytes are
  // enough.
  char buf[48];
  int n = 0;
  // Digits come out lowest first and are reversed when copied to the string. The test stands at
  // the end so that zero still yields one digit.
  do {
    buf[n++] = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v);
  std::string out;
  out.reserve(static_cast<size_t>(n) + 1);
  if (negative) out.push_back('-');
  while (n) out.push_back(buf[--n]);
  return out;
}

// ---------------------------------------------------------------------------
// IR buffer

namespace {

// 256 MiB of text stay in memory before a buffer moves to a file.
constexpr int64_t kDefaultSpillLimit = int64_t{256} << 20;

// A thread-local of the program's own image is reached through the
// thread pointer (initial-exec) rather than a call of __tls_get_addr.
const char* ThreadLocalText(const MirGlobal& g) {
  // Only the value 2 selects initial-exec; any other value takes the general model, so callers
  // test isThreadLocal for zero first.
  return g.isThreadLocal == 2 ? "thread_local(initialexec) " : "thread_local ";
}

// The limit is worked out once and kept in the buffer; a positive limit set beforehand wins over
// the environment.
int64_t SpillLimit(IrBuffer& b) {
  if (b.limit > 0) return b.limit;
  std::string env = vx::GetEnvVar("VEXA_IR_SPILL");
  char* end = nullptr;
  long long v = env.empty() ? 0 : std::strtoll(env.c_str(), &end, 10);
  // The whole text must be a positive decimal number: "1000" is taken, while "64M" stops at the M
  // and falls back to the default.
  b.limit = (v > 0 && end && *end == '\0') ? v : kDefaultSpillLimit;
  return b.limit;
}

// Opens the spill file on first need and returns true at once when it is already open.
bool OpenSpill(IrBuffer& b) {
  if (b.spill) return true;
  std::string dir = vx::GetEnvVar("TMPDIR");
  if (dir.empty()) dir = "/tmp";
  // The name carries the buffer's address and a counter, so parallel units
  // of one process and concurrent processes do not meet.
  static int counter = 0;
  // A name that is taken fails to open, and the next attempt gets a new time and counter value.
  for (int attempt = 0; attempt < 100 && !b.spill; ++attempt) {
    std::string path = dir + "/vexa-ir-" + std::to_string(vx::RealTimeMicros()) + "-" +
                       std::to_string(reinterpret_cast<uintptr_t>(&b) & 0xFFFFFF) + "-" + std::to_string(++counter) +
                       ".ll";
    b.spill = vx::OpenStdioFile(path, "wxb");  // fails when the file exists
    if (b.spill) b.spillPath = path;
  }
  // The mark is lasting: IrMaybeSpill stops trying, the text stays in memory, and EmitLlvmModule
  // reports the failure at its end.
  if (!b.spill) b.failed = true;
  return b.spill != nullptr;
}

}  // namespace

// Moves the whole text to the file once it reaches the limit, leaving only later text in memory.
// Code that appends straight to b.text has to call this between pieces, and must not keep an
// offset into the text across the call.
void IrMaybeSpill(IrBuffer& b) {
  if (static_cast<int64_t>(b.text.size()) < SpillLimit(b) || b.failed) return;
  if (!OpenSpill(b)) return;
  // A short write marks the buffer as failed, so the incomplete file is not copied out later by
  // WriteIrBufferTo.
  if (std::fwrite(b.text.data(), 1, b.text.size(), b.spill) != b.text.size()) b.failed = true;
  b.spilled += static_cast<int64_t>(b.text.size());
  b.text.clear();
}

void IrAppend(IrBuffer& b, std::string_view text) {
  b.text.append(text);
  IrMaybeSpill(b);
}

// Counts the text already in the file as well as the part in memory, so a spill does not change
// the result.
int64_t IrSize(const IrBuffer& b) { return b.spilled + static_cast<int64_t>(b.text.size()); }

// Writes the spilled part first and the text in memory after it, which is the order they were
// produced in. A null channel means stdout. The spill file is closed and removed even on failure,
// so a buffer that has spilled can be written out only once.
bool WriteIrBufferTo(std::FILE* channel, IrBuffer& b) {
  std::FILE* out = channel ? channel : stdout;
  bool ok = !b.failed;
  if (b.spill) {
    // The bytes still held by stdio must reach the file before it is opened again for reading; a
    // full disk may show itself only here.
    if (std::fflush(b.spill) != 0) ok = false;
    std::fclose(b.spill);
    b.spill = nullptr;
    std::FILE* in = ok ? vx::OpenStdioFile(b.spillPath, "rb") : nullptr;
    if (!in) ok = false;
    if (in) {
      std::vector<char> chunk(1 << 20);
      size_t n;
      while ((n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0)
        if (std::fwrite(chunk.data(), 1, n, out) != n) {
          ok = false;
          break;
        }
      // A read of zero bytes means either the end of the file or an error, and only this test
      // tells them apart.
      if (std::ferror(in)) ok = false;
      std::fclose(in);
    }
    (void)vx::RemoveFile(b.spillPath);
  }
  if (ok && !b.text.empty() && std::fwrite(b.text.data(), 1, b.text.size(), out) != b.text.size()) ok = false;
  // Output errors can stay hidden in the stdio buffer until it is flushed, so the result is not
  // known before this.
  if (std::fflush(out) != 0) ok = false;
  return ok;
}

// Drops the text and the file and leaves the buffer ready for reuse. The limit is kept, so the
// environment is not read again.
void FreeIrBuffer(IrBuffer& b) {
  if (b.spill) {
    std::fclose(b.spill);
    b.spill = nullptr;
  }
  // Removal goes by the path and not by the open handle, because WriteIrBufferTo closes the file
  // but leaves the path set.
  if (!b.spillPath.empty()) (void)vx::RemoveFile(b.spillPath);
  b.spillPath.clear();
  b.text.clear();
  b.text.shrink_to_fit();
  b.spilled = 0;
  b.failed = false;
}

void FreeLlvmEmitResult(LlvmEmitResult& r) {
  FreeIrBuffer(r.ir);
  r.spillPath.clear();
  r.trailingText.clear();
  r.failureText.clear();
  r.partitions.clear();
  r.localNames.clear();
  r.success = 0;
}

// ---------------------------------------------------------------------------
// Symbols

void AppendGlobalRef(EmitState& st, std::string& out, int32_t index) {
  // The index is not checked here; PtrWord, for one, tests the range before it calls. A global
  // without a name is written as null, so the text keeps its shape while the fault is recorded.
  const MirGlobal& g = st.module->globals[static_cast<size_t>(index)];
  if (g.name == 0) {
    st.Fault("a reference to a global without a name");
    Put(out, "null");
    return;
  }
  AppendGlobalName(out, st.Name(g.name));
}

// Tail defines the helper functions under the names made here, so a call to one has to take its
// name from here too.
std::string ThreadLocalHelperName(std::string_view name) {
  std::string helper;
  AppendGlobalName(helper, "vxh.tls." + std::string(name));
  return helper;
}

void AppendSymbolRef(EmitState& st, std::string& out, int32_t name) {
  // In a partitioned module this marks the function as named, and Tail then declares it if its
  // body is in another partition.
  st.NameFunction(name);
  // A name that is neither a function nor a global of the module is noted once, and Tail declares
  // it as an external symbol. Without externSeen a second use would declare it twice, which LLVM
  // rejects.
  if (!st.names->functions.count(name) && !st.names->globals.count(name) && !st.externSeen.count(name)) {
    st.externSeen.emplace(name, true);
    st.externSymbols.push_back(name);
  }
  AppendGlobalName(out, st.Name(name));
}

namespace {


// ---------------------------------------------------------------------------
// Globals

const char* AlignText(int32_t a) {
  // Any alignment not listed, 8 included, is written as 8.
  switch (a) {
    case 1: return ", align 1";
    case 2: return ", align 2";
    case 4: return ", align 4";
    case 16: return ", align 16";
    default: return ", align 8";
  }
}

// Writes globals as text, one call for each: String, Data, PtrTable or Variable by kind. Each
// definition begins with Start and ends with Finish; external ones return earlier, since they have
// no value, comdat or debug entry to write.
struct GlobalWriter {
  EmitState& st;
  std::string& out;
  const MirModule& m;

  void Linkage(const MirGlobal& g, bool constant, bool canCommon) {
    // At most one linkage word is chosen, and internal is tested first. An internal global that
    // st.Local does not keep local becomes hidden, so that the other partitions can link to it
    // while it stays inside the image.
    if (st.Local(g.isInternal)) Put(out, "internal ");
    else if (g.isInternal) Put(out, "hidden ");
    else if (g.isLinkOnce) Put(out, "linkonce_odr ");
    else if (canCommon) Put(out, "common ");
    // Internal globals are left out because the branch above may already have written the word for
    // them.
    if (g.isHidden && !g.isInternal) Put(out, "hidden ");
    if (g.isThreadLocal) out += ThreadLocalText(g);
    out += constant ? "constant " : "global ";
  }

  void Start(const MirGlobal& g) {
    AppendGlobalName(out, st.Name(g.name));
    Put(out, " = ");
  }

  void Finish(const MirGlobal& g, int32_t align, int32_t index) {
    // The bare word refers to the comdat with the global's own name, which WriteComdats has to
    // have written under the same conditions.
    if (g.isLinkOnce && !g.isInternal && st.hasComdats) Put(out, ", comdat");
    out += AlignText(align);
    if (st.debug) DebugAppendGlobal(*st.debug, out, g, index);
    out += '\n';
  }

  // Writes the value of one pointer word without its type. A global offset of 16 gives
  // "getelementptr (i8, ptr @name, i64 16)", while an offset of zero gives just the name. Kinds
  // not handled here become null.
  void PtrWord(int32_t kind, int32_t value, int32_t offset) {
    switch (kind) {
      case kMirPtrGlobal:
      case kMirPtrGlobalOffset:
        // The index comes from the module's lists, so it is checked before AppendGlobalRef uses
        // it; null keeps the text well formed after the fault.
        if (value < 0 || static_cast<size_t>(value) >= m.globals.size()) {
          st.Fault("a pointer word naming a global that does not exist");
          Put(out, "null");
          return;
        }
        if (kind == kMirPtrGlobalOffset && offset != 0) {
          Put(out, "getelementptr (i8, ptr ");
          AppendGlobalRef(st, out, value);
          Put(out, ", i64 ");
          AppendInt(out, offset);
          out += ')';
        } else {
          AppendGlobalRef(st, out, value);
        }
        return;
      case kMirPtrSymbol: AppendSymbolRef(st, out, value); return;
      default: Put(out, "null"); return;
    }
  }

  bool WordsInRange(const MirGlobal& g) const {
    // Kinds, values and offsets are parallel lists, so a table's range must fit all three. The
    // start is widened before the addition, which keeps the sum from overflowing 32 bits.
    return g.ptrStart >= 0 && g.ptrCount >= 0 && static_cast<size_t>(g.ptrStart) + g.ptrCount <= m.ptrKinds.size() &&
           static_cast<size_t>(g.ptrStart) + g.ptrCount <= m.ptrValues.size() &&
           static_cast<size_t>(g.ptrStart) + g.ptrCount <= m.ptrOffsets.size();
  }

  void String(const MirGlobal& g, int32_t index) {
    Start(g);
    // A private string has no symbol that another module could link to, so once the module is
    // split the string must be hidden instead. unnamed_addr says that its address carries no
    // meaning, which lets equal strings be merged.
    out += st.promoteLocals ? "hidden unnamed_addr constant " : "private unnamed_addr constant ";
    if (!g.isWide) {
      out += '[';
      // The length includes the closing zero byte: "Hi" becomes [3 x i8] c"Hi\00".
      AppendInt(out, static_cast<int64_t>(g.text.size()) + 1);
      Put(out, " x i8] c\"");
      AppendEscapedBytes(out, g.text);
      Put(out, "\\00\"");
      Finish(g, 1, index);
      return;
    }
    const char* unit = g.isUtf16 ? "i16" : "i32";
    int32_t count = g.unitCount;
    if (g.unitStart < 0 || count < 0 || static_cast<size_t>(g.unitStart) + count > m.codeUnits.size()) {
      // An empty string is written in its place, so the loop below does not read outside
      // codeUnits.
      st.Fault("a wide string whose units lie outside the module's units");
      count = 0;
    }
    out += '[';
    AppendInt(out, count + 1);
    Put(out, " x ");
    out += unit;
    Put(out, "] [");
    for (int32_t i = 0; i < count; ++i) {
      out += unit;
      out += ' ';
      int64_t u = m.codeUnits[static_cast<size_t>(g.unitStart + i)];
      // A 16-bit unit is printed as signed, with the same bits: 0xD83D is 55357 and comes out as
      // -10179.
      AppendInt(out, g.isUtf16 ? static_cast<int16_t>(u) : u);
      Put(out, ", ");
    }
    out += unit;
    Put(out, " 0]");
    Finish(g, g.isUtf16 ? 2 : 4, index);
  }

  // Writes a table of pairs, each a 16-bit key and a pointer to a global.
  void Data(const MirGlobal& g, int32_t index) {
    Start(g);
    int32_t count = g.dataCount;
    if (g.dataStart < 0 || count < 0 || static_cast<size_t>(g.dataStart) + count > m.dataKeys.size() ||
        static_cast<size_t>(g.dataStart) + count > m.dataTargets.size()) {
      st.Fault("a data table whose entries lie outside the module's data lists");
      count = 0;
    }
    out += st.promoteLocals ? "hidden constant [" : "internal constant [";
    AppendInt(out, count);
    Put(out, " x { i16, ptr }] [");
    for (int32_t i = 0; i < count; ++i) {
      if (i) Put(out, ", ");
      Put(out, "{ i16, ptr } { i16 ");
      AppendInt(out, static_cast<int16_t>(m.dataKeys[static_cast<size_t>(g.dataStart + i)]));
      Put(out, ", ptr ");
      int32_t target = m.dataTargets[static_cast<size_t>(g.dataStart + i)];
      // A negative target stands for no target and becomes null; one past the last global is
      // reported by PtrWord.
      PtrWord(target >= 0 ? kMirPtrGlobal : kMirPtrNull, target, 0);
      Put(out, " }");
    }
    out += ']';
    Finish(g, 8, index);
  }

  void PtrTable(const MirGlobal& g, int32_t index) {
    Start(g);
    // A table defined elsewhere has no known length here, so it is declared with zero elements and
    // used only for its address.
    if (g.isExtern) {
      Put(out, "external ");
      if (g.isDllImport && st.isCoff) Put(out, "dllimport ");
      Put(out, "global [0 x ptr]");
      out += AlignText(8);
      out += '\n';
      return;
    }
    // Words outside the lists give an empty table and a fault, so nothing is read past their end.
    int32_t count = WordsInRange(g) ? g.ptrCount : 0;
    if (count != g.ptrCount) st.Fault("a pointer table whose words lie outside the module's lists");
    Linkage(g, false, false);
    out += '[';
    AppendInt(out, count);
    Put(out, " x ptr] [");
    for (int32_t i = 0; i < count; ++i) {
      if (i) Put(out, ", ");
      Put(out, "ptr ");
      size_t w = static_cast<size_t>(g.ptrStart + i);
      PtrWord(m.ptrKinds[w], m.ptrValues[w], m.ptrOffsets[w]);
    }
    out += ']';
    Finish(g, 8, index);
  }

  // A scalar is aligned to its own size, at most 16; a type without a size gets 8.
  static int32_t ScalarAlign(MirType t) {
    int32_t b = MirTypeBytes(t);
    return b >= 16 ? 16 : (b > 0 ? b : 8);
  }

  // The type and initial value of a variable, written as "<type> <value>".
  void VarTypeAndValue(const MirGlobal& g, bool zero, int32_t& align) {
    // The sources of a value are tried in a fixed order: forced zero, pointer words, a single
    // address, bytes, a scalar, an integer image, then zero. The first that applies writes both
    // type and value. The size is the larger of the declared size and that of the type.
    MirType t = g.varType;
    int32_t size = std::max(g.size, MirTypeBytes(t));
    // The type is used only when the declared size is absent or agrees with it. An i32 declared
    // with 12 bytes is therefore written as [12 x i8].
    bool scalar = (MirIsInt(t) || MirIsFloat(t) || t == kMirPtr) && (g.size <= 0 || g.size == MirTypeBytes(t));
    align = scalar ? ScalarAlign(t) : (size >= 16 && m.overAligned ? 16 : 8);
    // An object without a size still takes one byte, which gives it storage of its own.
    if (size <= 0) size = 1;
    auto bytesType = [&](int32_t n) {
      out += '[';
      AppendInt(out, n);
      Put(out, " x i8]");
    };
    if (zero) {
      if (scalar) out += LlvmTypeText(t);
      else bytesType(size);
      Put(out, " zeroinitializer");
      return;
    }
    if (g.ptrCount > 0 && WordsInRange(g)) return Words(g, size);
    if (g.addrInit >= 0 || g.symInit != 0) {
      // An address (plus an offset) as the first word, zeros after it.
      auto word = [&] {
        if (g.addrInit >= 0) PtrWord(g.addrOffset ? kMirPtrGlobalOffset : kMirPtrGlobal, g.addrInit,
                                     static_cast<int32_t>(g.addrOffset));
        else PtrWord(kMirPtrSymbol, g.symInit, 0);
      };
      // A larger object becomes a packed struct, so no padding changes its size: 24 bytes give <{
      // ptr, [16 x i8] }>.
      if (size <= 8) {
        Put(out, "ptr ");
        word();
      } else {
        Put(out, "<{ ptr, [");
        AppendInt(out, size - 8);
        Put(out, " x i8] }> <{ ptr ");
        word();
        Put(out, ", [");
        AppendInt(out, size - 8);
        Put(out, " x i8] zeroinitializer }>");
      }
      // The type may be narrower than the pointer now stored in it, so the alignment is raised to
      // that of a pointer.
      if (align < 8) align = 8;
      return;
    }
    if (g.hasInit && !g.bytesInit.empty()) {
      std::string bytes = g.bytesInit;
      // The bytes are cut or padded with zeros to the object's size, since the array type and its
      // text must have the same length.
      bytes.resize(static_cast<size_t>(std::max<int32_t>(size, 1)), '\0');
      bytesType(static_cast<int32_t>(bytes.size()));
      Put(out, " c\"");
      AppendEscapedBytes(out, bytes);
      out += '"';
      return;
    }
    if (g.hasInit && scalar) {
      out += LlvmTypeText(t);
      out += ' ';
      if (MirIsFloat(t)) AppendFloatConst(out, g.floatInit, t == kMirF32);
      else if (t == kMirPtr) {
        if (g.intInit == 0) Put(out, "null");
        else {
          // LLVM does not accept a plain integer as a pointer constant, so a nonzero one needs
          // this conversion.
          Put(out, "inttoptr (i64 ");
          AppendInt(out, g.intInit);
          Put(out, " to ptr)");
        }
      } else if (t == kMirI128) {
        // The stored value has 64 bits, and its sign fills the high half: -5 gets a high half of
        // all ones and prints as -5.
        out += Int128ToDecimal(g.intInit < 0 ? ~uint64_t{0} : 0, static_cast<uint64_t>(g.intInit), true);
      } else {
        AppendInt(out, g.intInit);
      }
      return;
    }
    if (g.hasInit && g.intInit != 0 && !scalar) {
      // An integer image of the first bytes of a larger object.
      std::string bytes(static_cast<size_t>(size), '\0');
      uint64_t v = static_cast<uint64_t>(g.intInit);
      // Lowest byte first, as in little-endian memory: 0x0102 in a 12-byte object gives the bytes
      // 02 01 and ten zeros. The second bound serves objects shorter than eight bytes.
      for (size_t i = 0; i < 8 && i < bytes.size(); ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
      bytesType(size);
      Put(out, " c\"");
      AppendEscapedBytes(out, bytes);
      out += '"';
      return;
    }
    // A larger object whose initial value is the integer zero also ends here.
    if (scalar) out += LlvmTypeText(t);
    else bytesType(size);
    Put(out, " zeroinitializer");
  }

  // Pointer words one after another, or at their byte offsets in an image.
  void Words(const MirGlobal& g, int32_t size) {
    // Types and values are collected in two strings, because a packed struct needs its full type
    // before its first value. A 32-byte image with words at 8 and 24 gets the type <{ [8 x i8],
    // ptr, [8 x i8], ptr }>.
    struct W {
      int32_t kind, value, offset, at;
    };
    std::vector<W> words;
    for (int32_t i = 0; i < g.ptrCount; ++i) {
      size_t w = static_cast<size_t>(g.ptrStart + i);
      // The offset list has two uses. In an image it holds the byte position of the word;
      // otherwise words lie 8 bytes apart and it holds what is added to a global's address.
      int32_t at = g.isImage ? m.ptrOffsets[w] : i * 8;
      int32_t add = m.ptrKinds[w] == kMirPtrGlobalOffset ? (g.isImage ? 0 : m.ptrOffsets[w]) : 0;
      words.push_back({m.ptrKinds[w], m.ptrValues[w], add, at});
    }
    if (g.isImage) {
      // The loop below only moves forward, so the words must be in order of position. A stable
      // sort keeps the earlier of two words at the same place, and the later one is reported.
      std::stable_sort(words.begin(), words.end(), [](const W& a, const W& b) { return a.at < b.at; });
    }
    std::string types = "<{ ", values = "<{ ";
    int32_t pos = 0;
    bool first = true;
    auto sep = [&] {
      if (!first) {
        Put(types, ", ");
        Put(values, ", ");
      }
      first = false;
    };
    // The bytes between pointer words: the image's own, zeros past its end.
    auto gap = [&](int32_t n) {
      if (n <= 0) return;
      sep();
      types += '[' + std::to_string(n) + " x i8]";
      std::string bytes;
      if (g.isImage && pos >= 0 && static_cast<size_t>(pos) < g.bytesInit.size())
        bytes = g.bytesInit.substr(static_cast<size_t>(pos), static_cast<size_t>(n));
      // Also true when no bytes were taken at all, so a gap that is not an image's or lies past
      // its bytes is written as zeros.
      if (bytes.find_first_not_of('\0') == std::string::npos) {
        values += '[' + std::to_string(n) + " x i8] zeroinitializer";
        return;
      }
      // The image may end inside the gap; the rest is filled so that the text has the n bytes its
      // type states.
      bytes.resize(static_cast<size_t>(n), '\0');
      values += '[' + std::to_string(n) + " x i8] c\"";
      AppendEscapedBytes(values, bytes);
      values += '"';
    };
    for (const W& w : words) {
      if (w.at < pos || w.at < 0) {
        st.Fault("pointer words of an image that overlap");
        // The word is dropped and pos stays put, so the next word is still measured from the last
        // one written.
        continue;
      }
      gap(w.at - pos);
      sep();
      Put(types, "ptr");
      Put(values, "ptr ");
      // PtrWord appends to out, so the text so far is set aside, the word is taken from out into
      // the values, and the text is put back.
      std::string saved;
      saved.swap(out);
      PtrWord(w.kind, w.value, w.offset);
      values += out;
      out.swap(saved);
      pos = w.at + 8;
    }
    // The bytes after the last word bring the struct up to the object's size; nothing is written
    // when the word ends it.
    gap(size - pos);
    Put(types, " }>");
    Put(values, " }>");
    out += types;
    out += ' ';
    out += values;
  }

  void Variable(const MirGlobal& g, int32_t index) {
    Start(g);
    if (g.isExtern) {
      Put(out, "external ");
      if (g.isDllImport && st.isCoff) Put(out, "dllimport ");
      if (g.isThreadLocal) out += ThreadLocalText(g);
      Put(out, "global ");
      MirType t = g.varType;
      // The same test as in VarTypeAndValue, so a scalar is declared here with the type its
      // definition would have.
      bool scalar = (MirIsInt(t) || MirIsFloat(t) || t == kMirPtr) && (g.size <= 0 || g.size == MirTypeBytes(t));
      if (scalar) out += LlvmTypeText(t);
      else {
        out += '[';
        AppendInt(out, std::max(g.size, 0));
        Put(out, " x i8]");
      }
      out += '\n';
      return;
    }
    // An initial value of zero still counts as a value here, and it rules out common linkage
    // below.
    bool hasValue = g.ptrCount > 0 || g.addrInit >= 0 || g.symInit != 0 || g.hasInit;
    // LLVM allows common linkage only with a zero value, and Linkage writes a single linkage word,
    // so every other case is excluded here.
    bool common = g.isCommon && !hasValue && !g.isInternal && !g.isLinkOnce && !g.isThreadLocal;
    Linkage(g, false, common);
    int32_t align = 8;
    VarTypeAndValue(g, common || !hasValue, align);
    Finish(g, align, index);
  }
};

// Writes a function without its body. The attributes of the result come before its type, as LLVM's
// grammar requires.
void WriteDeclaration(EmitState& st, std::string& out, const MirFunction& fn, bool hidden = false) {
  out += hidden ? "declare hidden " : "declare ";
  // Only integers narrower than 32 bits carry an extension: 1 stands for sign and 2 for zero
  // extension.
  if (fn.retExt == 1 && MirIsInt(fn.retType) && MirIntBits(fn.retType) < 32) Put(out, "signext ");
  if (fn.retExt == 2 && MirIsInt(fn.retType) && MirIntBits(fn.retType) < 32) Put(out, "zeroext ");
  std::string_view name = st.Name(fn.name);
  const bool allocator = IsProgramAllocator(name) && fn.retType == kMirPtr;
  // noalias promises that the returned pointer overlaps no other live one; nobuiltin, written
  // after the parameters, keeps LLVM from treating the function as the library one it knows.
  if (allocator) Put(out, "noalias ");
  AppendReturnType(out, fn);
  out += ' ';
  AppendGlobalName(out, name);
  out += '(';
  for (int32_t j = 0; j < fn.paramCount; ++j) {
    if (j) Put(out, ", ");
    AppendType(out, SignatureParamType(st, fn, j));
    AppendParamAttrs(out, fn, j);
  }
  if (fn.isVariadic) out += fn.paramCount ? ", ..." : "...";
  out += ')';
  if (ReturnsTwice(name)) {
    Put(out, " #1");
    // WriteAttributes defines group #1 only when this is set, so declarations have to be written
    // before the attributes.
    st.returnsTwiceGroup = true;
  }
  if (allocator) Put(out, " nobuiltin");
  out += '\n';
}

// Collects the constructors or the destructors in module order and writes them as LLVM's special
// array. Nothing is written when there are none.
void WriteStructors(EmitState& st, std::string& out, bool ctors) {
  std::vector<std::pair<int32_t, int32_t>> list;  // priority, function
  const MirModule& m = *st.module;
  for (size_t i = 0; i < m.functions.size(); ++i) {
    const MirFunction* fn = m.functions[i].get();
    if (!fn || !fn->isDefinition || fn->blocks.empty()) continue;
    auto it = st.names->functions.find(fn->name);
    // Where several functions share a name, only the one that IndexNames chose is listed.
    if (it == st.names->functions.end() || it->second != static_cast<int32_t>(i)) continue;
    if (ctors ? !fn->isCtor : !fn->isDtor) continue;
    int32_t p = fn->structorPriority;
    // A priority outside 1 to 65535 becomes 65535, so 0 does too. LLVM runs constructors from the
    // lowest number up, which puts these last.
    if (p <= 0 || p > 65535) p = 65535;
    list.emplace_back(p, static_cast<int32_t>(i));
  }
  if (list.empty()) return;
  out += ctors ? "@llvm.global_ctors" : "@llvm.global_dtors";
  Put(out, " = appending global [");
  AppendInt(out, static_cast<int64_t>(list.size()));
  Put(out, " x { i32, ptr, ptr }] [");
  for (size_t k = 0; k < list.size(); ++k) {
    if (k) Put(out, ", ");
    Put(out, "{ i32, ptr, ptr } { i32 ");
    AppendInt(out, list[k].first);
    Put(out, ", ptr ");
    // The body may be in another partition. Marking the function here makes Tail declare it, which
    // is why Tail runs after this.
    st.NameFunction(m.functions[static_cast<size_t>(list[k].second)]->name);
    AppendGlobalName(out, st.Name(m.functions[static_cast<size_t>(list[k].second)]->name));
    Put(out, ", ptr null }");
  }
  Put(out, "]\n");
}

// Comes last in each text, because writing the bodies and declarations sets the flags that decide
// which groups and nodes are needed.
void WriteAttributes(EmitState& st, std::string& out) {
  const char* framePointer = st.framePointers ? " \"frame-pointer\"=\"all\"" : "";
  // Where faults become runtime errors, an access through a null pointer
  // must fault as written instead of being taken for code that never runs.
  const char* nullIsValid = st.module && st.module->faultsCaught ? " null_pointer_is_valid" : "";
  Put(out, "\nattributes #0 = { nounwind uwtable");
  out += framePointer;
  out += nullIsValid;
  if (st.asan) Put(out, " sanitize_address");
  if (st.optSize) Put(out, " optsize");
  Put(out, " }\n");
  if (st.returnsTwiceGroup) Put(out, "attributes #1 = { returns_twice }\n");
  // A function that calls setjmp may be re-entered through longjmp: its
  // locals must stay in memory, so the optimiser leaves it alone.
  if (st.unoptimisedGroup) {
    // LLVM requires noinline beside optnone and rejects optsize with it, so optsize is not written
    // for this group.
    Put(out, "attributes #2 = { noinline optnone nounwind uwtable");
    out += framePointer;
    out += nullIsValid;
    if (st.asan) Put(out, " sanitize_address");
    Put(out, " }\n");
  }
  // Both scopes belong to one domain, so it is written once if either is in use.
  if (st.stringAliasScope || st.arrayAliasScope) {
    const std::string domain = kStringAliasDomain;
    out += "\n" + domain + " = distinct !{" + domain + ", !\"vexa descriptors\"}\n";
  }
  if (st.stringAliasScope) {
    const std::string domain = kStringAliasDomain, scope = kStringAliasScope;
    // Each scope is a distinct node that names itself and its domain; the list wraps it, as alias
    // metadata on instructions refers to lists of scopes.
    out += scope + " = distinct !{" + scope + ", " + domain + ", !\"string descriptor fields\"}\n" +
           kStringAliasScopeList + " = !{" + scope + "}\n";
  }
  if (st.arrayAliasScope) {
    const std::string domain = kStringAliasDomain, scope = kArrayAliasScope;
    out += scope + " = distinct !{" + scope + ", " + domain + ", !\"array descriptor fields\"}\n" +
           kArrayAliasScopeList + " = !{" + scope + "}\n";
  }
  out += st.aliasNodes;
}

}  // namespace

// ---------------------------------------------------------------------------
// The module

namespace {

// What a function costs clang to compile, near enough: its instructions.
int64_t FunctionWeight(const MirFunction& fn) {
  // A fixed 8 for the function, then one for each block and instruction: two blocks of 5 and 3
  // instructions weigh 8 + 6 + 4 = 18.
  int64_t n = 8;
  for (const MirBlock& b : fn.blocks) n += static_cast<int64_t>(b.insts.size()) + 1;
  return n;
}

}  // namespace

void EmitLlvmModule(LlvmEmitResult& result, const MirModule& module, CompilerContext& context,
                    const TargetInfo& target, const SourceTable& sources, bool debugInfo, std::string_view sourcePath,
                    const EmitterConfig& config, bool addressSanitizer, bool optimiseForSize, bool optimising) {
  // Passes everything on to the overload below, which needs only the interner from the context.
  EmitLlvmModule(result, module, context.interner, target, sources, debugInfo, sourcePath, config, addressSanitizer,
                 optimiseForSize, optimising);
}

namespace {

// Which function each name writes: the first definition, else the first
// declaration (a helper called before its body was made is declared first);
// and the global of each name.
void IndexNames(EmitState& st, const MirModule& module) {
  // Later passes compare a function's or global's position with the one stored here and skip it
  // when they differ, so each name is written once. This has to run before any of them.
  for (size_t i = 0; i < module.functions.size(); ++i) {
    const MirFunction* fn = module.functions[i].get();
    if (!fn || fn->name == 0) continue;
    auto it = st.names->functions.find(fn->name);
    bool defines = fn->isDefinition && !fn->blocks.empty();
    if (it == st.names->functions.end()) {
      st.names->functions.emplace(fn->name, static_cast<int32_t>(i));
      continue;
    }
    const MirFunction* had = module.functions[static_cast<size_t>(it->second)].get();
    bool hadDefines = had->isDefinition && !had->blocks.empty();
    // A definition replaces an earlier declaration; of two definitions the first stays and the
    // second is a fault.
    if (defines && !hadDefines) it->second = static_cast<int32_t>(i);
    else if (defines && hadDefines) st.Fault("two definitions of the function " + std::string(st.Name(fn->name)));
  }
  for (size_t i = 0; i < module.globals.size(); ++i) {
    const MirGlobal& g = module.globals[i];
    if (g.name == 0) continue;
    // Functions are indexed first so that this test sees them all. A global that clashes is left
    // out of the index and so is not written.
    if (st.names->functions.count(g.name)) {
      st.Fault("a global and a function share the name " + std::string(st.Name(g.name)));
      continue;
    }
    if (!st.names->globals.emplace(g.name, static_cast<int32_t>(i)).second)
      st.Fault("two globals named " + std::string(st.Name(g.name)));
  }
}

// The module's first lines; returns where they end, the header every
// partition repeats.
size_t WriteModuleHeader(std::string& out, const TargetInfo& target, const EmitterConfig& config,
                         std::string_view sourcePath) {
  Put(out, "; ModuleID = '");
  AppendEscapedBytes(out, sourcePath);
  Put(out, "'\nsource_filename = \"");
  AppendEscapedBytes(out, sourcePath);
  Put(out, "\"\ntarget datalayout = \"");
  out += target.dataLayout;
  Put(out, "\"\ntarget triple = \"");
  // A configured triple replaces the target's own, while the data layout still comes from the
  // target.
  out += config.triple.empty() ? target.triple : config.triple;
  Put(out, "\"\n\n");
  return out.size();
}

// About 32 bytes of IR per instruction: reserving once saves copying the
// text each time it doubles.
void ReserveModuleText(std::string& out, const MirModule& module, IrBuffer& buffer) {
  int64_t insts = 0;
  for (const auto& fn : module.functions)
    if (fn)
      for (const MirBlock& b : fn->blocks) insts += static_cast<int64_t>(b.insts.size()) + 2;
  // Blocks count as two instructions each, and 64 KiB is added for the rest: 1000 instructions in
  // 100 blocks reserve 1200 * 34 + 65536 = 106336 bytes. More than the spill limit is of no use,
  // since the text leaves memory there.
  int64_t want = std::min<int64_t>(insts * 34 + (1 << 16), SpillLimit(buffer));
  out.reserve(out.size() + static_cast<size_t>(want));
}

void StartDebugInfo(EmitState& st, const MirModule& module, const SourceTable& sources, const EmitterConfig& config,
                    std::string_view sourcePath, bool optimising) {
  st.debug = NewDebugWriter(st, sources, config.types, config.udtLayouts, config.symbols, sourcePath, optimising);
  if (!st.debug) return;
  bool definesMain = false;
  // The debug writer is told whether the module has a body for main, as a mere declaration does
  // not count.
  for (const auto& fn : module.functions)
    if (fn && fn->isDefinition && !fn->blocks.empty() && st.Name(fn->name) == "main") definesMain = true;
  DebugSetDefinesMain(*st.debug, definesMain);
}

// Comdats of the one-definition symbols.
void WriteComdats(EmitState& st, std::string& out, const MirModule& module) {
  auto comdat = [&](int32_t name) {
    std::string n;
    AppendGlobalName(n, st.Name(name));
    // A comdat has the same spelling as its symbol, quotes included, but starts with $ where a
    // global starts with @.
    n[0] = '$';
    out += n;
    Put(out, " = comdat any\n");
  };
  for (size_t i = 0; i < module.functions.size(); ++i) {
    const MirFunction* fn = module.functions[i].get();
    if (!fn || fn->name == 0 || !fn->isLinkOnce || fn->isInternal || !fn->isDefinition || fn->blocks.empty())
      continue;
    auto it = st.names->functions.find(fn->name);
    // The position test leaves one comdat for each name even when the module holds several
    // functions under it.
    if (it != st.names->functions.end() && it->second == static_cast<int32_t>(i)) comdat(fn->name);
  }
  for (size_t i = 0; i < module.globals.size(); ++i) {
    const MirGlobal& g = module.globals[i];
    if (!g.isLinkOnce || g.isInternal || g.isExtern || g.name == 0 || g.isString || g.isData) continue;
    auto it = st.names->globals.find(g.name);
    if (it != st.names->globals.end() && it->second == static_cast<int32_t>(i)) comdat(g.name);
  }
}

// The defining partition of each function written with a body (-1 for one
// only declared); the module's other functions are declared in every
// partition. Consecutive runs of procedures of about equal size go side by
// side, one share each: the partitions are written at once and their code
// generated at once, so the largest sets the time of both steps (the first
// also writes the globals, which is little beside its functions).
// One-definition functions stay in the first beside the comdats.
std::vector<int32_t> AssignPartitions(EmitState& st, const MirModule& module, int32_t parts,
                                      LlvmEmitResult& result) {
  // First every function that gets a body is put in partition 0; the second pass then spreads
  // them. With a single partition the first pass is the whole result, and no local name is
  // promoted.
  std::vector<int32_t> partOf(module.functions.size(), -1);
  for (size_t i = 0; i < module.functions.size(); ++i) {
    const MirFunction* fn = module.functions[i].get();
    if (!fn || fn->name == 0 || !fn->isDefinition || fn->blocks.empty()) continue;
    auto it = st.names->functions.find(fn->name);
    if (it != st.names->functions.end() && it->second == static_cast<int32_t>(i)) partOf[i] = 0;
  }
  if (parts <= 1) return partOf;
  int64_t total = 0;
  for (size_t i = 0; i < module.functions.size(); ++i)
    if (partOf[i] == 0) total += FunctionWeight(*module.functions[i]);
  // Adding one rounds the share up and keeps it from being zero. With a total of 100 and 4
  // partitions it is 26: a function that starts at weight 25 goes to partition 0, one at 26 to 1
  // and one at 99 to 3.
  const int64_t share = total / parts + 1;
  int64_t done = 0;
  for (size_t i = 0; i < module.functions.size(); ++i) {
    if (partOf[i] != 0) continue;
    const MirFunction& fn = *module.functions[i];
    const int64_t k = done / share;
    // One-definition functions are counted too although they stay in the first partition, so the
    // runs follow positions in the whole module.
    done += FunctionWeight(fn);
    if (!(fn.isLinkOnce && !fn.isInternal)) partOf[i] = static_cast<int32_t>(std::min<int64_t>(k, parts - 1));
  }
  // A local function may now be called from another partition, so it needs a symbol the linker can
  // see. This must be set before the state is copied for the other partitions and before the
  // globals are written.
  st.promoteLocals = true;
  for (size_t i = 0; i < module.functions.size(); ++i)
    if (partOf[i] >= 0 && module.functions[i]->isInternal)
      result.localNames.emplace_back(st.Name(module.functions[i]->name));
  return partOf;
}

// Writes the functions of one partition and what they refer to. Partitions
// after the first run on threads of their own, each with its own copy of
// the writer's state; this holds only what all of them read.
struct PartitionWriter {
  // The methods are const and write only to the state and text passed in, so the threads share one
  // writer without locks. The references must outlive the threads, which EmitLlvmModule joins
  // before it returns.
  const MirModule& module;
  const EmitterConfig& config;
  const std::vector<int32_t>& partOf;
  std::string header;  // copied: the first partition's text grows while the others are written
  // The functions written, by name: each either defined or declared once.
  std::unordered_map<std::string_view, int32_t> written;

  void Declare(EmitState& ps, std::string& o, size_t i) const {
    const MirFunction& fn = *module.functions[i];
    // A function with a body in some partition is declared hidden when its definition is internal
    // or hidden, so that both sides agree on its visibility.
    WriteDeclaration(ps, o, fn, partOf[i] >= 0 && (fn.isInternal || fn.isHidden));
  }

  // The partition's functions in the module's order. A partition declares
  // only the functions it names (at its end, once its bodies are written);
  // one module declares all of them in their places.
  void Functions(EmitState& ps, std::string& o, int32_t k, IrBuffer* buffer) const {
    for (size_t i = 0; i < module.functions.size(); ++i) {
      const MirFunction* fn = module.functions[i].get();
      if (!fn || fn->name == 0) continue;
      auto it = ps.names->functions.find(fn->name);
      if (it == ps.names->functions.end() || it->second != static_cast<int32_t>(i)) continue;
      if (partOf[i] == k) EmitFunction(ps, o, *fn, static_cast<int32_t>(i));
      else if (ps.named.empty()) Declare(ps, o, i);
      // The first partition has a buffer that can spill. The others have none and offer their text
      // to the callback piece by piece, with false saying that more follows.
      if (buffer) IrMaybeSpill(*buffer);
      else if (config.partitionText && o.size() >= kIrPieceBytes) config.partitionText(k, o, false);
    }
  }

  // What a partition's bodies referred to, declared at its end.
  void Tail(EmitState& ps, std::string& o, int32_t k) const {
    // The marks set here must be complete before the loop that declares the named functions.
    if (!ps.named.empty()) {
      // A library function or the copy helper the module writes itself is
      // named through that function.
      if (ps.helpers[kHelpMemcpy]) {
        auto it = written.find("llvm.memcpy.p0.p0.i64");
        if (it != written.end()) ps.NameFunction(it->second);
      }
      for (const auto& entry : ps.libDecls) {
        auto it = written.find(entry.first);
        if (it != written.end()) ps.NameFunction(it->second);
      }
      for (size_t i = 0; i < module.functions.size(); ++i)
        if (ps.named[i] && partOf[i] != k) Declare(ps, o, i);
    }
    for (int32_t name : ps.externSymbols) {
      // The symbol's real type is not known, and i8 will do because the text refers to it through
      // an untyped ptr.
      AppendGlobalName(o, ps.Name(name));
      Put(o, " = external global i8\n");
    }
    if (ps.helpers[kHelpMemcpy] && !written.count("llvm.memcpy.p0.p0.i64"))
      Put(o, "declare void @llvm.memcpy.p0.p0.i64(ptr, ptr, i64, i1)\n");
    if (ps.helpers[kHelpVaStart]) Put(o, "declare void @llvm.va_start.p0(ptr)\n");
    if (ps.helpers[kHelpVaEnd]) Put(o, "declare void @llvm.va_end.p0(ptr)\n");
    if (ps.helpers[kHelpVaCopy]) Put(o, "declare void @llvm.va_copy.p0(ptr, ptr)\n");
    // Internal to each partition: no other partition needs to reach them.
    for (int32_t name : ps.threadLocalsReached) {
      Put(o, "define internal ptr ");
      o += ThreadLocalHelperName(ps.Name(name));
      Put(o, "() nounwind {\n  ret ptr ");
      AppendGlobalName(o, ps.Name(name));
      Put(o, "\n}\n");
    }
    // Sorted by name, so the text does not depend on the order in which the container holds them.
    std::vector<std::pair<std::string, std::string>> libs(ps.libDecls.begin(), ps.libDecls.end());
    std::sort(libs.begin(), libs.end());
    for (const auto& [name, decl] : libs) {
      // A library function the module declares itself is not declared twice.
      if (written.count(name)) continue;
      o += decl;
      o += '\n';
    }
    WriteAttributes(ps, o);
  }

  // A partition after the first: the header, the first's globals reached
  // by name, its functions and what they referred to.
  void Partition(EmitState& ps, std::string& text, int32_t k) const {
    text = header;
    for (size_t i = 0; i < module.globals.size(); ++i) {
      const MirGlobal& g = module.globals[i];
      if (g.name == 0) continue;
      auto it = ps.names->globals.find(g.name);
      if (it == ps.names->globals.end() || it->second != static_cast<int32_t>(i)) continue;
      // An external global is declared in full, just as in the first partition, since none of the
      // partitions defines it.
      if (g.isExtern) {
        GlobalWriter other{ps, text, module};
        if (g.isPtrTable) other.PtrTable(g, static_cast<int32_t>(i));
        else other.Variable(g, static_cast<int32_t>(i));
        continue;
      }
      // A global that the first partition defines is needed here only for its address, so i8
      // stands for its type. Visibility and thread-local model still have to match the definition.
      AppendGlobalName(text, ps.Name(g.name));
      Put(text, " = external ");
      if (g.isInternal || g.isString || g.isData || g.isHidden) Put(text, "hidden ");
      if (g.isThreadLocal) text += ThreadLocalText(g);
      Put(text, "global i8\n");
    }
    text += '\n';
    Functions(ps, text, k, nullptr);
    Tail(ps, text, k);
  }
};

// The first partition's globals, each the one its name writes.
void WriteGlobals(EmitState& st, std::string& out, const MirModule& module, int32_t parts, LlvmEmitResult& result) {
  // Runs on the calling thread while other partitions are being written, so it uses only the first
  // partition's state and text.
  GlobalWriter gw{st, out, module};
  for (size_t i = 0; i < module.globals.size(); ++i) {
    const MirGlobal& g = module.globals[i];
    if (g.name == 0) continue;
    auto it = st.names->globals.find(g.name);
    if (it == st.names->globals.end() || it->second != static_cast<int32_t>(i)) continue;
    int32_t index = static_cast<int32_t>(i);
    if (g.isString) gw.String(g, index);
    else if (g.isData) gw.Data(g, index);
    else if (g.isPtrTable) gw.PtrTable(g, index);
    else gw.Variable(g, index);
    // Strings and data tables count as local here even when they are not marked internal, since
    // String and Data write them so in an unsplit module.
    if (parts > 1 && !g.isExtern && (g.isInternal || g.isString || g.isData))
      result.localNames.emplace_back(st.Name(g.name));
  }
  out += '\n';
}

}  // namespace

void EmitLlvmModule(LlvmEmitResult& result, const MirModule& module, const StringInterner& interner,
                    const TargetInfo& target, const SourceTable& sources, bool debugInfo, std::string_view sourcePath,
                    const EmitterConfig& config, bool addressSanitizer, bool optimiseForSize, bool optimising) {
  // Success stays 0 until the last line, so each early return leaves a failed result with its
  // reason. The work goes from name index, header and comdats to the split into partitions; then
  // threads write the later ones while this thread writes the first, and the faults are gathered
  // after the join.
  result.success = 0;
  result.failureText.clear();
  if (!module.abiLowered) {
    result.failureText = "the module reached the emitter without the ABI pass";
    return;
  }
  EmitState st;
  // The copies of the state made below point at this same index, so it has to outlive the threads.
  EmitNames names;
  st.names = &names;
  st.module = &module;
  st.interner = &interner;
  st.target = &target;
  st.hasComdats = target.objectFormat != 2;
  st.isCoff = target.objectFormat == 0;
  st.asan = addressSanitizer;
  st.optSize = optimiseForSize;
  st.framePointers = debugInfo || !optimising;
  st.threadLocalHelpers = !optimising;
  st.volatileFrameChain = optimising;
  st.numberLocals = config.numberLocals;
  IndexNames(st, module);

  // Written straight into the buffer, which spills as it grows.
  std::string& out = result.ir.text;
  ReserveModuleText(out, module, result.ir);
  const size_t headerEnd = WriteModuleHeader(out, target, config, sourcePath);
  if (debugInfo) StartDebugInfo(st, module, sources, config, sourcePath, optimising);
  if (st.hasComdats) WriteComdats(st, out, module);

  // Debug information is kept by a single writer in the first state, so a module with it is not
  // split.
  const int32_t parts = debugInfo ? 1 : std::max(config.partitions, 1);
  const std::vector<int32_t> partOf = AssignPartitions(st, module, parts, result);
  // The header is copied before the first possible spill, which would take it out of memory.
  PartitionWriter writer{module, config, partOf, out.substr(0, headerEnd), {}};
  for (const auto& entry : st.names->functions) writer.written.emplace(st.Name(entry.first), entry.first);
  // Filling this list is what switches Functions and Tail to partitioned work, so it must happen
  // before the state is copied.
  if (parts > 1) st.named.assign(module.functions.size(), 0);

  // Both vectors get their full size before a thread starts, because the threads hold references
  // to their elements. Element 0 stays unused: the first partition writes with st and out.
  std::vector<EmitState> partStates(static_cast<size_t>(parts), parts > 1 ? st : EmitState{});
  std::vector<std::string> partTexts(static_cast<size_t>(parts));
  std::vector<std::thread> writers;
  for (int32_t k = 1; k < parts; ++k) {
    const size_t pk = static_cast<size_t>(k);
    // k and pk are captured by value because the loop goes on while the thread runs; the rest is
    // captured by reference and lives until the join.
    auto write = [&, k, pk] {
      writer.Partition(partStates[pk], partTexts[pk], k);
      if (config.partitionText) config.partitionText(k, partTexts[pk], true);
    };
    try {
      writers.emplace_back(write);
    } catch (const std::system_error&) {
      write();  // no thread to be had: written here
    }
  }

  WriteGlobals(st, out, module, parts, result);
  IrMaybeSpill(result.ir);
  writer.Functions(st, out, 0, &result.ir);
  // The arrays come after the bodies and before Tail, which declares the functions they name.
  WriteStructors(st, out, true);
  WriteStructors(st, out, false);
  writer.Tail(st, out, 0);

  // The first fault met is the one a single writer would have met first
  // (partitions 1, 2, ... then 0).
  for (std::thread& t : writers) t.join();
  std::string firstFailure;
  for (int32_t k = 1; k < parts; ++k) {
    EmitState& ps = partStates[static_cast<size_t>(k)];
    if (firstFailure.empty()) firstFailure = ps.failure;
    // With a callback the text has already been handed over by the thread, so it is not stored in
    // the result.
    if (!config.partitionText) result.partitions.push_back(std::move(partTexts[static_cast<size_t>(k)]));
  }
  if (!firstFailure.empty()) st.failure = firstFailure;
  if (st.debug) {
    // The debug writer finishes after all bodies and globals are written, and is freed before the
    // failure checks so that an early return does not leak it.
    DebugFinish(*st.debug, out);
    FreeDebugWriter(st.debug);
    st.debug = nullptr;
  }
  IrMaybeSpill(result.ir);
  // Empty when nothing was spilled; otherwise the end of the text may still be in memory, and
  // WriteIrBufferTo joins the two parts.
  result.spillPath = result.ir.spillPath;
  // Tested after the last spill, so that a failure in that one is reported as well.
  if (result.ir.failed) st.Fault("the IR spill file could not be written");
  if (!st.failure.empty()) {
    result.failureText = st.failure;
    return;
  }
  result.success = 1;
}

}  // namespace vexa
