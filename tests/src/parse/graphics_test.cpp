// Graphics statements: points, STEP, '-', box and fill words, blend modes.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {
namespace parse_graphics_test {

// One statement with the exact flag word, child layout and messages it must give.
struct GraphicsCase {
  const char* source;
  uint32_t declFlags;
  // Child kinds in order: 'e' N_ELIDED, 'i' integer, 'n' name, '?' anything.
  const char* children;
  // True when a drawing target comes before the point. It is held in field a and is no child: pset
  // buf, (1, 2) lists only iie.
  bool target;
  const char* messages;
};

// Omitted operands keep their places. In line -(10, 20), 4 the missing start point is ee, then
// come 10, 20 and 4 as iii, and the last e is the unwritten final operand. A fill word counts only
// in its own place: in circle (5,5), 3, c, f the f is a name and the flags stay 0.
const GraphicsCase kCases[] = {
    {"line -(10, 20), 4", 2 + 0x100, "eeiiie", false, ""},
    {"line (0,0)-(9,9), , bf", 2 + 0x20, "iiiiee", false, ""},
    {"line step (0,0)-step(9,9), 3, b", 2 + 0x10 + 0x8 + 0x4, "iiiiie", false, ""},
    {"circle (5,5), 3, , , , , f", 0x40, "iiieeee", false, ""},
    {"circle (5,5), 3, c, f", 0, "iiinnee", false, ""},
    {"put (1,2), img, trans", 2 + (1u << 12), "iine", false, ""},
    {"put (1,2), img, \"trans\"", 2, "iine", false, "VXA0648 a 'put' blend mode is a word, not a string"},
    {"put (1,2), img, , , 3", 2, "iinei", false, ""},
    {"draw string (1,2), s", 0x1000, "iinee", false, ""},
    {"pset buf, (1, 2)", 0x200, "iie", true, ""},
    {"pset (1, 2)", 0, "iie", false, ""},
    {"get (0,0)-(9,9), arr", 2, "iiiin", false, ""},
    {"view print 1 to 20", 0x2000, "ii", false, ""},
    {"window screen (0,0)-(1,1)", 0x80, "iiii", false, ""},
    {"palette using p", 0x800, "n", false, ""},
    {"palette get 1, c", 0x400, "inee", false, ""},
    {"paint (1,1), 2", 0, "iiie", false, ""},
    {"draw \"u10\"", 0, "?", false, ""},
};

TEST(ParseGraphics, StatementForms) {
  for (const GraphicsCase& c : kCases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
    int32_t node = run.First();
    ASSERT_EQ(run.Kind(node), N_INTRINSIC) << c.source;
    DeclRecord d = run.Decl(node);
    EXPECT_EQ(d.declFlags, c.declFlags) << c.source;
    EXPECT_EQ(d.a != 0, c.target) << c.source;
    std::string kinds;
    for (int32_t i = 0; i < d.count; ++i) {
      uint16_t k = run.Kind(ItemAt(run.tree, d.start + i));
      // A leading '?' accepts any kind but still adds one character per child, so the count is
      // checked. An unlisted kind becomes 'x', which no row expects.
      kinds += c.children[0] == '?' ? '?' : k == N_ELIDED ? 'e' : k == N_INT_LIT ? 'i' : k == N_IDENT ? 'n' : 'x';
    }
    EXPECT_EQ(kinds, c.children) << c.source;
  }
}

}  // namespace parse_graphics_test
}  // namespace vexa::testing
