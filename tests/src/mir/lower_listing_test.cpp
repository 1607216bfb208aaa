// The --dump-ir listing through the vexa command: the pruned MIR text, the
// verification line and the lowering summary; a construct that is not
// lowered stops the build with VXA0994, or is a VXA0995 warning with
// --allow-unlowered.
#include <gtest/gtest.h>

#include "tests/src/vexa_run.h"

namespace vexatest {
namespace lower_listing_test {

class LowerListingTest : public VexaFolderTest {};

TEST_F(LowerListingTest, HelloWorldMir) {
  Write("hello.vexa", "print \"hello\"\n");
  Outcome r = Vexa({"--dump-ir", "hello.vexa"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "global str $str0 \"hello\"\n"
            "func i32 main(i32 $0, ptr $1) {\n"
            "  local i32 $tmp0\n"
            "  entry0:\n"
            "    %1 = alloca ptr $tmp0\n"
            "    %2 = const i32 0\n"
            "    store @$tmp0, %2\n"
            "    %3 = const i32 0\n"
            "    call.rtl void vx_Init($0, $1, %3)\n"
            "    %4 = call.rtl ptr vx_StrAllocTempDescZEx(@@$str0, 5)\n"
            "    call.rtl void vx_PrintString(0, %4, 1)\n"
            "    %5 = const i32 0\n"
            "    call.rtl void vx_End(%5)\n"
            "    %6 = load @$tmp0\n"
            "    ret %6\n"
            "}\n"
            "declare void vx_Init(i32 $0, ptr $1, i32 $2)\n"
            "declare ptr vx_StrAllocTempDescZEx(ptr $0, i64 $1)\n"
            "declare void vx_PrintString(i32 $0, ptr $1, i32 $2)\n"
            "declare void vx_End(i32 $0)\n"
            "verify: ok\n"
            "lowered: 1 functions, 1 blocks, 10 insts, 0 statements not lowered, 0 scope imbalance\n");
}

TEST_F(LowerListingTest, PreAbiTextComesFirst) {
  Write("one.vexa", "print 1\n");
  Outcome r = Vexa({"--dump-ir-pre-abi", "one.vexa"});
  EXPECT_EQ(r.code, 0) << r.err;
  const size_t marker = r.out.find("-- pre-abi --\n");
  ASSERT_NE(marker, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("func i32 main"), 0u);
  EXPECT_NE(r.out.find("func i32 main", marker), std::string::npos);
}

TEST_F(LowerListingTest, UnloweredStatementStopsTheBuild) {
  // No program is known to reach the report any more (a SUB assigning its
  // own name, a tuple given to PSET, a SWAP of a narrow with a wide string
  // and the others it used to be are refused by the checks as the program's
  // error, or compiled), so the lowering is told to decline the assignment
  // on line 3 (the runtime prelude's line 3 is a field, no statement).
  Write("pass.vexa", "sub Tally(byref n as integer)\n  dim m as integer = n\n  n = m + 3\nend sub\n"
                     "dim k as integer\nTally(k)\n");
  const std::string decline = "VEXA_TEST_DECLINE_LINE=3";
  Outcome stop = Vexa({"--dump-ir", "pass.vexa"}, decline);
  EXPECT_EQ(stop.code, 4);  // an internal compiler failure, not an error of the program
  EXPECT_NE(stop.err.find("pass.vexa(3,3): error VXA0994: internal compiler error: this N_AMBIGUOUS was not compiled "
                          "(1 in this module); the build stops rather than leave it out"),
            std::string::npos)
      << stop.err;
  EXPECT_NE(stop.out.find(" insts, 1 statements not lowered, 0 scope imbalance\n"), std::string::npos) << stop.out;
  EXPECT_NE(stop.out.find("  inside N_AMBIGUOUS 1\n"), std::string::npos) << stop.out;
  Outcome allowed = Vexa({"--dump-ir", "--allow-unlowered", "pass.vexa"}, decline);
  EXPECT_EQ(allowed.code, 0);
  EXPECT_NE(allowed.err.find("warning VXA0995"), std::string::npos) << allowed.err;
  // Without the hook the same program is lowered whole.
  Outcome whole = Vexa({"--dump-ir", "pass.vexa"});
  EXPECT_EQ(whole.code, 0) << whole.err;
  EXPECT_NE(whole.out.find(" insts, 0 statements not lowered, 0 scope imbalance\n"), std::string::npos) << whole.out;
}

}  // namespace lower_listing_test
}  // namespace vexatest
