// Error handling, computed jumps, PRINT USING, FOR EACH and SWAP as the
// lowering emits them: the parts of the MIR that the runtime and the IR
// writer rely on, checked on small programs that also verify clean.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mir/lower.h"
#include "src/mir/lowerer.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace loweronerror_test {

using testing::LoweredUnit;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct Case {
  const char* name;
  const char* source;
  std::vector<const char*> present;
  std::vector<const char*> absent;
  int32_t options = 0;
};

const Case kCases[] = {
    {"HandlerInProcedureSavesAndRestores",
     "sub f\n  on error goto h\n  error 5\n  exit sub\nh:\n  print err\nend sub\nf\n",
     {"vx_ErrorSetHandler(blockaddr", "_setjmp(", "onerr.caught", "onerr.armed", "vx_ErrorGetHandler()",
      "memcpy(@$tmp", "indirectbr %", "errdispatch", "erraway"},
     {"icmp.eq %"}},
    {"HandlerAtModuleLevelSavesNothing",
     "on error goto h\nerror 5\nh:\nprint err\n",
     {"vx_ErrorSetHandler(blockaddr", "onerr.caught"},
     {"memcpy("}},
    {"HandlerOffIsOneCall",
     "on error goto 0\nprint 1\n",
     {"vx_ErrorSetHandler(0)"},
     {"_setjmp(", "onerr."}},
    {"ErrorWithoutHandlerUnwinds",
     "sub f\n  error 3\nend sub\nf\n",
     {"vx_ErrorThrowEx(", "vx_ErrorUnwind()"},
     {"blockaddr"}},
    {"AHandlerOutsideABlockIsEnteredThroughAnErrScope",
     "sub f\n  on error goto h\n  for i as long = 1 to 2\n    dim s as string = \"x\"\n    error 5\n  next\n"
     "  exit sub\nh:\n  print err\nend sub\nf\n",
     {"indirectbr %", ", errscope", "vx_StrDelete(@s)"},
     {", lbl.h"}},
    {"TheModuleBodysBlocksEndOnTheWayToItsHandler",
     "on error goto h\nfor i as long = 1 to 2\n  dim s as string = \"x\"\n  error 5\nnext\nh:\nprint err\n",
     {", errscope"},
     {", lbl.h"}},
    {"AHandlerWithNothingToEndIsEnteredDirectly",
     "sub f\n  on error goto h\n  error 5\n  exit sub\nh:\n  print err\nend sub\nf\n",
     {", lbl.h"},
     {"errscope"}},
    {"ALabelInsideTheBlockKeepsWhatWasDeclaredBeforeIt",
     "sub f\n  on error goto h\n  for i as long = 1 to 2\n    dim s as string = \"x\"\nh:\n    print s\n  next\nend sub\nf\n",
     {"vx_ErrorSetHandler(blockaddr"},
     {"errscope"}},
    {"ComputedGoto",
     "dim x as integer = 2\non x goto a, b\na:\nprint 1\nb:\nprint 2\n",
     {"icmp.ugt", "on.test", "on.after"},
     {}},
    {"RuntimeStatementCheckedWithE",
     "open \"f\" for input as #1\n",
     {"rterr", "rtok", "vx_ErrorThrowAt("},
     {},
     kLowerCheckErrors},
    {"RuntimeStatementUncheckedWithoutE",
     "open \"f\" for input as #1\n",
     {"vx_FileOpen("},
     {"rterr", "vx_ErrorThrowAt("}},
    {"FixedBoundCheckFromZero",
     "dim a(3) as long\ndim i as long = 1\na(i) = 2\n",
     {"vx_ArraySngBoundChkEx(", "errjmp"},
     {"vx_ArrayBoundChkEx("},
     kLowerCheckArray},
    {"FixedBoundCheckWithLowerBound",
     "dim a(1 to 3) as long\ndim i as long = 1\na(i) = 2\n",
     {"vx_ArrayBoundChkEx("},
     {"vx_ArraySngBoundChkEx("},
     kLowerCheckArray},
    // A GOTO back over the declaration finds the string holding a value:
    // the declaration empties it again where it stands.
    {"SlotsClearedOnEntryWhenLabelsExist",
     "sub f(byval k as long)\n  scope\nagain:\n    dim s as string = \"x\"\n    k -= 1\n    if k > 0 then goto again\n  end scope\nend sub\n",
     {"memset(@s, 0, 24)", "store @s, %"},
     {}},
    // Reached once, or once a pass of a loop whose every pass ends by
    // releasing it: emptied once, where the procedure starts.
    {"DeclaredStringEmptiedOnceWithoutLabels",
     "sub f\n  dim s as string = \"x\"\nend sub\n",
     {"memset(@s, 0, 24)"},
     {"store @s, %"}},
    {"StringOfALoopBodyEmptiedOnce",
     "sub f(byval k as long)\n  while k > 0\n    dim s as string\n    s = s & \"x\"\n    k -= 1\n  wend\nend sub\n",
     {"memset(@s, 0, 24)"},
     {"store @s, %"}},
    {"PrintUsingMasks",
     "print using \"##\"; 1; 2\nprint using \"##\"; 3;\n",
     {"vx_PrintUsingInit(", "vx_PrintUsingLongint(0, %", "-2147483647)", "vx_PrintUsingEnd(0)"},
     {}},
    {"PrintUsingSpcLastEndsTheLine",
     "print using \"#\"; 1; spc(2)\n",
     {"vx_PrintSPC(0, %", "vx_PrintVoid(0, 1)"},
     {"-2147483647)"}},
    {"ForEachOverFixedArray",
     "dim a(1 to 4) as long\nfor each v in a\n  print v\nnext\n",
     {"each.head", "each.body", "each.step", "each.exit", "icmp.slt"},
     {}},
    {"ForEachOverStringReadsTheLengthEachPass",
     "dim s as string = \"ab\"\nfor each c as ubyte in s\n  print c\nnext\n",
     {"each.head"},
     {}},
    {"SwapOfSmallRecordsCopiesInTheFrame",
     "type p\n  a as long\n  b as long\nend type\ndim x as p, y as p\nswap x, y\n",
     {"load @@X", "load @@Y"},
     {"vx_MemSwap("}},
    {"SwapOfLargeRecordsSwapsInPlace",
     "type p\n  a(0 to 99) as long\nend type\ndim x as p, y as p\nswap x, y\n",
     {"vx_MemSwap(@@X, @@Y, 400)"},
     {}},
    {"SwapOfStrings",
     "dim a as string, b as string * 4\nswap a, b\n",
     {"vx_StrSwap(@@A, -1, 0, @@B,"},
     {}},
    {"CvaIntrinsics",
     "function total(byval n as integer, ...) as integer\n  dim args as cva_list\n  cva_start(args, n)\n"
     "  dim s as integer = cva_arg(args, integer)\n  dim c as cva_list\n  cva_copy(c, args)\n  cva_end(c)\n"
     "  cva_end(args)\n  return s\nend function\n",
     {"va.start @args, ", "va.arg @args", "va.copy @c, @args", "va.end @c", "va.end @args"},
     {}},
    {"CvaArgOfByteIsReadWideAndTruncated",
     "function first(byval n as integer, ...) as byte\n  dim args as cva_list\n  cva_start(args, n)\n"
     "  return cva_arg(args, byte)\nend function\n",
     {"= va.arg @args", "trunc %"},
     {}},
    {"ForStepHeldInAVariable",
     "dim s as long = -1\nfor i as long = 3 to 1 step s\nnext\n",
     {"for.up", "for.down", "icmp.sge", "icmp.sle"},
     {}},
    {"ForWithConstantStepDecidesAtCompileTime",
     "for i as long = 3 to 1 step -1\nnext\n",
     {"icmp.sge"},
     {"for.up", "for.down"}},
    {"SelectOfConstantsIsASwitch",
     "dim x as long = 3\nselect case x\ncase 1\nprint 1\ncase 2 to 4, 10\nprint 2\ncase 1\nprint 3\nend select\n",
     {"switch %", "1: sel.body", "2..4: sel.body", "10: sel.body"},
     {"icmp.eq"}},
    {"SelectRangeAtTheTopOfTheWidth",
     "dim x as longint\nselect case x\ncase 9223372036854775806 to 9223372036854775807\nprint 1\nend select\n",
     {"switch %"},
     {}},
    {"SelectWithCaseIsUsesTests",
     "dim x as long\nselect case x\ncase is > 2\nprint 1\nend select\n",
     {"icmp.sgt"},
     {"switch %"}},
};

TEST(LowerErrorsAndStatements, MirHoldsTheParts) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    LoweredUnit u(c.source, c.options);
    EXPECT_EQ(u.front.Messages(), "");
    EXPECT_EQ(u.Skips(), "");
    EXPECT_EQ(u.Faults(), "");
    const std::string text = u.Text();
    for (const char* part : c.present) EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
    for (const char* part : c.absent) EXPECT_FALSE(Has(text, part)) << part << "\n" << text;
  }
}

// Every return of a procedure with a handler puts the caller's handler and
// jump buffer back; the copy on entry makes one more memcpy, and so does
// each way into the handler (an indirect branch), where the caller's are
// active again while it runs.
TEST(LowerErrorsAndStatements, EveryReturnRestoresTheCallersHandler) {
  LoweredUnit u("sub f(byval k as long)\n  on error goto h\n  if k then exit sub\n  error 5\n  exit sub\nh:\nend sub\n");
  ASSERT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  const std::string f = text.substr(0, text.find("func i32 main"));
  const size_t rets = CountOf(f, "    ret");
  EXPECT_GE(rets, 2u);
  EXPECT_EQ(CountOf(text, "call.rtl ptr memcpy("), rets + 1 + CountOf(f, "indirectbr %")) << text;
}

// Two ON ERROR statements naming one label: every jump site lists the
// label once as its indirect branch's destination.
TEST(LowerErrorsAndStatements, OneTestPerHandlerLabel) {
  LoweredUnit u("on error goto h\non error goto h\nerror 1\nh:\nprint 1\n");
  ASSERT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  // Two setjmp sites and one ERROR statement.
  EXPECT_EQ(CountOf(text, "indirectbr %"), 3u) << text;
  for (size_t at = text.find("indirectbr %"); at != std::string::npos; at = text.find("indirectbr %", at + 1)) {
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_EQ(CountOf(line, ", lbl.h"), 1u) << line;
  }
  // The ERROR statement branches only while the handler is this frame's.
  EXPECT_EQ(CountOf(text, "errdispatch"), 2u) << text;
}

}  // namespace loweronerror_test
}  // namespace vexa

namespace vexa {
namespace loweronerror_test {

// The string temporaries a catcher releases start empty where the frame
// arms, and only there: a call that runs without a handler installed pays
// nothing for them.
// A frame whose values the runtime can release puts a record of them on
// the runtime's chain where it starts, with no setjmp: the concatenation
// the second call may cut short is cleared once before anything runs, and
// the record holds its address for the runtime to release.
TEST(LowerErrorScopes, StringTemporariesAreClearedWhereTheFrameStartsAndListedInItsRecord) {
  LoweredUnit u("function g() as string\n  return \"g\"\nend function\n"
                "sub m\n  dim n as integer = len(g() & \"a\" & g())\n  print n\nend sub\nm\n");
  ASSERT_EQ(u.Faults(), "");
  const std::string text = u.Text();
  const size_t m = text.find("func void M(");
  ASSERT_NE(m, std::string::npos) << text;
  const std::string body = text.substr(m, text.find("\n}", m) - m);
  EXPECT_EQ(body.find("_setjmp("), std::string::npos) << body;
  EXPECT_EQ(CountOf(body, "memset(@$tmp"), 1u) << body;
  const size_t clear = body.find("memset(@$tmp"), call = body.find("call ptr G()");
  ASSERT_NE(clear, std::string::npos) << body;
  EXPECT_LT(clear, call) << body;
  const std::string slot = body.substr(clear + 7, body.find(',', clear) - clear - 7);
  const size_t push = body.find("store @@vxh_frameTop, @$tmp");
  ASSERT_NE(push, std::string::npos) << body;
  EXPECT_LT(push, call) << body;
  EXPECT_NE(body.substr(0, push).find(", " + slot + "\n"), std::string::npos) << slot << "\n" << body;
  // Taken off the chain before the return.
  EXPECT_EQ(CountOf(body, "store @@vxh_frameTop,"), 2u) << body;
}

}  // namespace loweronerror_test
}  // namespace vexa

namespace vexa {
namespace loweronerror_test {

// A GOTO back to a label whose scope is still open releases what was
// declared since the label; a GOTO out of a branch releases the branch's
// locals, not those of the scope it lands in.
TEST(LowerGotoCleanups, ReleasesWhatTheJumpLeaves) {
  {
    LoweredUnit u("sub f\n  dim n as long\nagain:\n  dim s as string = \"x\"\n  n += 1\n"
                  "  if n < 3 then goto again\nend sub\n");
    ASSERT_EQ(u.Faults(), "");
    EXPECT_EQ(u.stats.labelDepthMismatches, 0);
    EXPECT_EQ(CountOf(u.Text(), "vx_StrDelete(@s)"), 2u) << u.Text();
  }
  {
    LoweredUnit u("sub f(byval k as long)\n  dim keep as string = \"k\"\n  if k then\n    dim t as string = \"t\"\n"
                  "    goto done\n  end if\ndone:\nend sub\n");
    ASSERT_EQ(u.Faults(), "");
    EXPECT_EQ(u.stats.labelDepthMismatches, 0);
    const std::string text = u.Text();
    // At the GOTO, and where the branch ends in the unreachable block
    // that follows the GOTO.
    EXPECT_EQ(CountOf(text, "vx_StrDelete(@t)"), 2u) << text;
    EXPECT_EQ(CountOf(text, "vx_StrDelete(@keep)"), 1u) << text;  // only when the procedure ends
  }
}

}  // namespace loweronerror_test
}  // namespace vexa
