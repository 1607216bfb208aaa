// Initialisers as the lowering emits them: the constant data of globals
// (numbers, texts, addresses, pointer tables, images with pointer words),
// the guarded one-time initialisation of STATIC variables, the stores of
// record and array lists, bit fields and tuples.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "src/mir/lower.h"
#include "tests/src/mir/lower_fixture.h"
#include "tests/src/mir/mir_fixture.h"

namespace vexa {
namespace lowerinit_test {

using testing::LoweredUnit;

// Plain substring search, so a part may begin or stop mid-line. A part that ends in a newline also
// pins the line's end: "global var i32 V\n" fails as soon as any data is printed after the type
// and name.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One row of the table below, filled by position. The messages field comes last and has a default,
// so a row that leaves it out expects no findings.
struct InitCase {
  const char* name;
  const char* source;
  // Each part is looked up on its own from the start of the text, so their order in the row says
  // nothing about their order in the MIR.
  std::vector<const char*> parts;    // the MIR must contain each
  // Used where the result shows in what is gone. (x + 2) * 3 becomes x * 3 + 6, so constants 3 and
  // 6 must be present while 2 must not be; a static with constant data must show no guard call.
  std::vector<const char*> absent;  // and none of these
  // The checking pass's findings: a form it refuses is still lowered.
  const char* messages = "";
};

// Expected numbers follow from the declared types. 70000 is hex 11170, and a short keeps 1170,
// stored low byte first as 70 11. Upper bounds are inclusive: v(4) as long has five elements, 20
// bytes, so two given values leave 12 to clear. A zstring * 4 has room for three characters and
// its zero, which cuts "hello" to "hel". In the bit field case b sits above the three bits of a,
// hence shift 3, value mask 15, and clearing mask -121, the complement of 15 << 3 = 120.
const InitCase kCases[] = {
    {"IntegersRoundHalfToEven",
     "dim shared a as integer = 2.5\ndim shared b as integer = 3.5\ndim shared c as integer = -2.5\n",
     {"global var i64 A = 2\n", "global var i64 B = 4\n", "global var i64 C = -2\n"},
     {"store @@"}},
    {"FloatsAndWideIntegers",
     "dim shared d as double = 1.5 * 2\ndim shared big as longint = &h100000000\n",
     {"global var f64 D = 3\n", "global var i64 BIG = 4294967296\n"},
     {}},
    {"FixedTextsAreCutAndPadded",
     "dim shared z as zstring * 4 = \"hello\"\ndim shared s as string * 6 = \"ab\"\n"
     "dim shared t as string * 2 = \"abc\"\ndim shared w as wstring * 3 = \"ab\"\n",
     {"Z size 4 = bytes 68 65 6C 00\n", "S size 6 = bytes 61 62 20 20 20 20\n", "T size 2 = bytes 61 62\n",
      "W size 12 = bytes 61 00 00 00 62 00 00 00 00 00 00 00\n"},
     {}},
    {"AddressesOfVariablesAndProcedures",
     "sub g\nend sub\ndim shared buf as long\ndim shared p as long ptr = @buf\n"
     "dim shared f as any ptr = procptr(g)\n",
     {"global var ptr P = @BUF\n", "global var ptr F = G\n"},
     {}},
    {"PointerTable",
     "sub g\nend sub\ndim shared buf as long\ndim shared t(2) as any ptr = {@buf, 0, procptr(g)}\n",
     {"T size 24 = image [ +0 @BUF, +8 0, +16 G ]"},
     {}},
    {"ImageWithPointerWords",
     "type rec\n  n as long\n  p as long ptr\nend type\ndim shared buf as long\n"
     "dim shared r as rec = (3, @buf)\n",
     {"R size 16 = image [ +8 @BUF ] bytes 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"},
     {}},
    {"NarrowLeafKeepsLowBytes",
     "type dl\n  x as short\n  y as short\nend type\ndim shared v as dl = (70000, 2)\n",
     {"V size 4 = bytes 70 11 02 00\n"},
     {}},
    {"NestedRecordsAndElidedParentheses",
     "type pt\n  x as long\n  y as long\nend type\ntype ln\n  a as pt\n  b as pt\nend type\n"
     "dim shared p as ln = ((1, 2), (3, 4))\ndim shared q as ln = (1, 2, 3, 4)\n",
     {"P size 16 = bytes 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00\n",
      "Q size 16 = bytes 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00\n"},
     {}},
    {"UnionTakesItsFirstMember",
     "union u\n  a as long\n  b as double\nend union\ndim shared v as u = (7)\n",
     {"V size 8 = bytes 07 00 00 00 00 00 00 00\n"},
     {}},
    // (A flat list for a two-dimensional array is refused by the checks.)
    {"ArrayListsNestedAndShort",
     "dim shared m(1, 1) as short = {{1}, {2, 3}}\n"
     "dim shared k(3) as short = {5}\ndim shared c(2) as zstring * 4 = {\"ab\", \"cdef\"}\n",
     {"M size 8 = bytes 01 00 00 00 02 00 03 00\n",
      "K size 8 = bytes 05 00 00 00 00 00 00 00\n", "C size 12 = bytes 61 62 00 00 63 64 65 00 00 00 00 00\n"},
     {}},
    {"StaticLocalWithConstantNeedsNoGuard",
     "sub h\n  static k as long = 7\n  k += 1\nend sub\n",
     {"global var i32 H$K = 7\n"},
     {"vx_StaticInitBegin", "$init"}},
    {"StaticLocalRunsItsInitialiserOnce",
     "function f() as long\n  return 3\nend function\nsub h\n  static k as long = f()\nend sub\n",
     {"global var i64 H$K$init\n", "call i32 vx_StaticInitBegin(@@H$K$init)",
      "condbr %3, static.init1, static.done2", "call void vx_StaticInitEnd(@@H$K$init)"},
     {},
     "VXA0778 'k' has static storage and must be initialised from a constant expression\n"},
    {"StaticsOfTwoProceduresHaveTheirOwnGlobals",
     "sub p\n  static x as long = 1\nend sub\nsub q\n  static x as long = 2\nend sub\n",
     {"global var i32 P$X = 1\n", "global var i32 Q$X = 2\n"},
     {}},
    {"LocalRecordFromList",
     "type pt\n  x as long\n  y as double\n  s as string\nend type\nsub h\n  dim p as pt\n  p = (1, 2.5, \"a\")\nend sub\n",
     {"field.addr @p, 8", "field.addr @p, 16", "vx_StrAssign("},
     {}},
    {"LocalRecordShortListZeroFillsTheRest",
     "type pt\n  x as long\n  y as long\n  z as long\nend type\nsub h(a as long)\n  dim p as pt = (a)\nend sub\n",
     {"field.addr @p, 4", "call.rtl ptr memset(%"},
     {}},
    {"LocalArrayShortListClearsTheTail",
     "sub h(a as long)\n  dim v(4) as long = {a, 2}\nend sub\n",
     {"memset(%", ", 0, 12)"},
     {}},
    {"BitFieldReadAndWrite",
     "type f\n  a : 3 as long\n  b : 4 as long\nend type\nsub h\n  dim x as f\n  x.b = 5\n  print x.b\nend sub\n",
     {"const i64 -121", "const i64 15", "const i64 3", "shl", "ashr"},
     {}},
    {"TupleComparisonShortCircuits",
     "sub h\n  dim a as (long, long, long) = (1, 2, 3)\n  dim b as (long, long, long) = (1, 2, 4)\n"
     "  print a = b\nend sub\n",
     {"tup.rhs", "tup.short", "tup.join"},
     {}},
    {"TupleDestructuring",
     "sub h\n  dim t as (long, double) = (1, 2.5)\n  dim x as long, y as long\n  (x, y) = t\nend sub\n",
     {"fptosi"},
     {}},
    {"StaticArrayIsDimensionedOnce",
     "sub h(k as long)\n  static a(1 to k) as long\nend sub\n",
     {"vx_StaticInitBegin(@@H$A$bounds)", "vx_ArrayRedimEx(@@H$A", "vx_StaticInitEnd(@@H$A$bounds)"},
     {}},
    {"ReferenceVariableHoldsTheAddress",
     "dim shared total as long\nsub h\n  dim byref t as long = total\n  t = 1\nend sub\n",
     {"store @t, @@TOTAL", "= load @t\n"},
     {}},
    {"FloatConstantsGatherIntoOne",
     "sub h(x as double)\n  print 1 + x + 2\nend sub\n",
     {"const f64 3\n", "add %"},
     {"const f64 1\n", "const f64 2\n"}},
    {"FloatConstantFactorIsDistributed",
     "sub h(x as double)\n  print (x + 2) * 3\nend sub\n",
     {"const f64 3\n", "mul %", "const f64 6\n"},
     {"const f64 2\n"}},
    {"ConstantMinusVariableStaysOneSubtraction",
     "sub h(x as double)\n  print 2 - x\nend sub\n",
     {"sub %"},
     {"neg %"}},
    {"IntegerArithmeticIsNotRegrouped",
     "sub h(x as long)\n  print 1 + x + 2\nend sub\n",
     {},
     {"const i32 3\n", "const i64 3\n"}},
};

// Runs the rows independently, each with a fresh unit. EXPECT checks don't stop at a failure, so
// one run reports every row that differs.
TEST(LowerInitialisers, MirHoldsTheInitialData) {
  for (const InitCase& c : kCases) {
    // Puts the row's name into each failure message raised in this pass of the loop; without it
    // the shared check lines would not tell which source failed.
    SCOPED_TRACE(c.name);
    LoweredUnit u(c.source);
    // Compared for equality, not searched: an additional finding fails the row just as a lost one
    // does.
    EXPECT_EQ(u.front.Messages(), c.messages);
    EXPECT_EQ(u.Skips(), "");
    EXPECT_EQ(u.Faults(), "");
    // Printed once and shared by both loops, so present and absent parts are judged on the same
    // text.
    const std::string text = u.Text();
    for (const char* part : c.parts) EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
    for (const char* part : c.absent) EXPECT_FALSE(Has(text, part)) << part << "\n" << text;
  }
}

// An initialiser that is not constant runs at the declaration, after the
// module's start-up, and the global keeps no data.
TEST(LowerInitialisers, ModuleVariableFromAnExpression) {
  LoweredUnit u("function f() as long\n  return 3\nend function\ndim shared v as long = f() + 1\n");
  EXPECT_EQ(u.Skips(), "");
  const std::string text = u.Text();
  // The newline directly after the name is what proves that the global has no initial data.
  EXPECT_TRUE(Has(text, "global var i32 V\n")) << text;
  // The part stops at the percent sign, so the test doesn't depend on which register number holds
  // f() + 1.
  EXPECT_TRUE(Has(text, "store @@V, %")) << text;
}

// A thread-local global is printed with its mark, and the verifier refuses
// the forms that have no per-thread copy.
TEST(LowerInitialisers, ThreadLocalGlobals) {
  testing::MirRig rig;
  // The result is an index into the module, not a pointer; the global is looked up through
  // MirGlobalAt for each change.
  const int32_t g = GetGlobalVar(rig.m, rig.Id("counter"), kMirI64, 0, 8);
  MirGlobalAt(rig.m, g).isThreadLocal = 1;
  EXPECT_TRUE(Has(rig.Print(), "global tls var i64 counter\n"));
  // Verified before the second flag is set, so that the fault found below can only come from
  // combining the two.
  EXPECT_EQ(rig.Verify().faultCount, 0);
  MirGlobalAt(rig.m, g).isCommon = 1;
  // The whole report is compared, so this must be the only fault.
  EXPECT_EQ(rig.Verify().report, "  global counter: a thread-local global with common linkage\n");
}

}  // namespace lowerinit_test
}  // namespace vexa

namespace vexa {
namespace lowerinit_test {

// An embed site reads its file again when the global gets its data: the
// bytes and one zero byte; a file that changed size or went away since the
// preprocessor saw it is reported and leaves the global without data.
class EmbedData : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be a writable array, because mkdtemp replaces the X characters in place. The name is
    // then copied into dir_, which outlives this local buffer.
    char tmpl[] = "/tmp/vexa_embed_XXXXXX";
    dir_ = mkdtemp(tmpl);
    // The file must exist before the front end runs; these three bytes are the size it first sees.
    Write("abc");
  }
  // The file goes first, since a directory can be removed only when it is empty. If a test has
  // already deleted the file, the first call merely fails and its result is ignored.
  void TearDown() override {
    std::remove((dir_ + "/data.bin").c_str());
    std::remove(dir_.c_str());
  }
  // Mode "wb" truncates, so a second call replaces the content instead of adding to it. Closing
  // flushes the bytes, which makes them visible to the read during lowering.
  void Write(const std::string& bytes) {
    std::FILE* f = std::fopen((dir_ + "/data.bin").c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  // Front end first; `between` runs before lowering.
  std::string Lower(const std::function<void()>& between, std::string& messages) {
    // The source is passed as text, and the fixture writes no main.vx. Its path supplies the
    // directory in which data.bin is found, as the full path in the expected messages shows.
    testing::FrontUnit front("#embed blob \"data.bin\"\nprint blob(0)\n", dir_ + "/main.vx");
    front.Type();
    // Must stay between Type() and LowerUnit: the embed file has been seen once by now and is read
    // again below, so a change made here falls between the two reads.
    between();
    UdtLayoutTable layouts;
    LayoutUdts(front.u.symbols, front.u.types, layouts, &front.c.interner);
    MirModule module;
    InitMirModule(module);
    LoweringStats stats;
    LowerInput in = LowerInputOfUnit(front.c, front.u);
    // The input keeps a pointer to the local layouts table, which therefore has to live until
    // LowerUnit returns.
    in.udtLayouts = &layouts;
    LowerUnit(in, module, stats);
    // The text is an independent string, taken before the module is freed.
    std::string text = PrintMir(module, front.c.interner);
    FreeMirModule(module);
    // Collected after lowering, because the embed errors are raised there and not by the front
    // end.
    messages = front.Messages();
    return text;
  }
  std::string dir_;
};

TEST_F(EmbedData, BytesAndATerminatingZero) {
  std::string messages;
  const std::string text = Lower([] {}, messages);
  EXPECT_EQ(messages, "");
  // Three bytes of "abc" plus the zero give size 4.
  EXPECT_TRUE(Has(text, "global var agg BLOB size 4 = bytes 61 62 63 00\n")) << text;
}

TEST_F(EmbedData, ChangedOrMissingFileIsReported) {
  std::string messages;
  // The front end sees the 3 bytes from SetUp, then lowering finds 5.
  std::string text = Lower([&] { Write("abcde"); }, messages);
  EXPECT_EQ(messages, "VXA0346 embed file '" + dir_ + "/data.bin' changed during the build: 5 bytes when read, 3 when first seen\n");
  // Old and new content both begin with 'a', hex 61, so this rules out data from either version.
  EXPECT_FALSE(Has(text, "= bytes 61")) << text;
  // The file still holds "abcde" from the step above, so the front end finds it again; it is
  // deleted only before lowering. Swapping the two steps would leave no file for the other one's
  // first read.
  text = Lower([&] { std::remove((dir_ + "/data.bin").c_str()); }, messages);
  EXPECT_EQ(messages, "VXA0341 cannot open embed file '" + dir_ + "/data.bin'\n");
}

}  // namespace lowerinit_test
}  // namespace vexa
