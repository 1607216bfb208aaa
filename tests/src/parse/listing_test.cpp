// The parser's listing modes of the `vexa` command, byte for byte.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "symbols/rtl/rtl_inventory.h"
#include "src/mir/rtl_kinds.h"
#include "tests/src/vexa_run.h"

namespace listing_test {

using namespace vexatest;

using ParseListingTest = VexaFolderTest;

TEST_F(ParseListingTest, ParseExprNumbersEachLineAndCountsNodes) {
  Write("e.vx", "1 + 2\n\nf(x) y\n");
  Outcome r = Vexa({"--parse-expr", "e.vx"});
  EXPECT_EQ(r.out,
            "--- expression  1\n"
            "N_BINARY + <1:3>\n  N_INT_LIT 1 radix=10 <1:1>\n  N_INT_LIT 2 radix=10 <1:5>\n"
            "--- expression  2\n"
            "N_ERROR <3:6>\n"
            "nodes:  7\n");
  EXPECT_NE(r.err.find("VXA0404"), std::string::npos);
  EXPECT_EQ(r.code, 1);
}

TEST_F(ParseListingTest, ParseOnlySummaryWithStatsAndTimes) {
  Write("a.vx", "x = 1\n");
  Write("b.vx", "y = 2\n");
  Outcome r = Vexa({"--parse-only", "a.vx", "b.vx"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Each unit holds its own statement and the prelude's declarations.
  ASSERT_EQ(r.out.rfind("parsed  2 file(s),  ", 0), 0u) << r.out;
  // Node counts depend on the prelude, so only the fixed text at both ends is compared; " nodes"
  // with its line end is seven characters.
  EXPECT_EQ(r.out.substr(r.out.size() - 7), " nodes\n");
  Outcome s = Vexa({"--parse-only", "--stats", "--time-passes", "a.vx"});
  // Times and sizes vary, so the second and third lines are matched by label and unit alone.
  std::istringstream lines(s.out);
  std::string l1, l2, l3;
  std::getline(lines, l1);
  std::getline(lines, l2);
  std::getline(lines, l3);
  EXPECT_EQ(l2.rfind("  parse  ", 0), 0u) << l2;
  EXPECT_EQ(l2.substr(l2.size() - 2), " s");
  EXPECT_EQ(l3.rfind("  ast    ", 0), 0u) << l3;
  EXPECT_EQ(l3.substr(l3.size() - 12), " bytes/token") << l3;
}

// The module header still counts 22 statements, prelude included, though only the one from a.vx is
// printed.
TEST_F(ParseListingTest, DumpAstLeavesThePreludeOut) {
  Write("a.vx", "dim x as integer\n");
  Outcome r = Vexa({"--dump-ast", "a.vx"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out,
            "N_MODULE (22) <1:1>\n  N_VAR [DIM] <1:1>\n    N_VAR_ITEM 'x' <1:5>\n"
            "      N_TYPEREF 'integer' [INTEGER] <1:10>\n");
}

TEST_F(ParseListingTest, DumpRtlIsTheInventoryLineByLine) {
  Write("a.vx", "\n");
  Outcome r = Vexa({"--dump-rtl", "a.vx"});
  EXPECT_EQ(r.code, 0) << r.err;
  std::istringstream in(r.out);
  std::string line;
  uint32_t id = 0;
  while (std::getline(in, line)) {
    ++id;
    if (id <= vexa::kRtlCount) {
      // The space after the name makes the whole name match, so a longer name with the same
      // beginning fails.
      std::string expect = vexa::RtlDecoratedName(id, false) + " ";
      ASSERT_EQ(line.rfind(expect, 0), 0u) << id << ": " << line;
    } else {
      EXPECT_EQ(line, "rtl: 570 entries");
    }
  }
  // The 570 entries and the closing total make 571 lines. A new entry changes both this number and
  // the text of the total.
  EXPECT_EQ(id, 571u);
  EXPECT_EQ(r.out, vexa::DumpRuntimeInventory(false));
}

}  // namespace listing_test
