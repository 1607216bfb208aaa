// The nomove query over the declarations of a checked unit.
#include <gtest/gtest.h>

#include <string>

#include "src/base/interner.h"
#include "symbols/values/nomove.h"
#include "symbols/tables/symtab.h"
#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace nomove_test {

using testing::LoweredUnit;

const char* kSource =
    "type pinned nomove\n  a as long\nend type\n"
    "type holder\n  p(2) as pinned\nend type\n"
    "type via_dynamic\n  p(any) as pinned\nend type\n"
    "type via_pointer\n  p as pinned ptr\nend type\n"
    "type via_static\n  static p as pinned\n  a as long\nend type\n"
    "type nested\n  h as holder\nend type\n"
    "type plain\n  a as long\nend type\n";

TEST(NomoveQuery, FieldsHeldByValueCount) {
  LoweredUnit u(kSource);
  ASSERT_EQ(u.front.Messages(), "");
  auto nomove = [&](const char* name) {
    const Symbol* sym = nullptr;
    const int32_t count = SymbolListLength(u.front.u.symbols.symbols);
    for (int32_t i = 1; i < count && !sym; ++i) {
      const Symbol* s = SymbolAt(u.front.u.symbols, i);
      if (s && s->kind == kDeclType && InternedText(u.front.c.interner, s->name) == name) sym = s;
    }
    EXPECT_TRUE(sym != nullptr) << name;
    return sym && TypeIsNomove(u.front.u.tree, u.front.u.symbols, u.front.u.types, sym->type);
  };
  EXPECT_TRUE(nomove("pinned"));
  EXPECT_TRUE(nomove("holder"));
  EXPECT_TRUE(nomove("nested"));
  EXPECT_FALSE(nomove("via_dynamic"));
  EXPECT_FALSE(nomove("via_pointer"));
  EXPECT_FALSE(nomove("via_static"));
  EXPECT_FALSE(nomove("plain"));
  EXPECT_FALSE(TypeIsNomove(u.front.u.tree, u.front.u.symbols, u.front.u.types, 0));
}

// Two records that hold each other twice over: the paths through them
// double at every level, and a query that walked each of them would not
// finish. Each record is looked at once, whether or not one is nomove.
TEST(NomoveQuery, RecordsHoldingEachOtherAreWalkedOnce) {
  for (const bool pinned : {false, true}) {
    std::string source = "type a\n  x as b\n  y as b\nend type\n";
    source += std::string("type b") + (pinned ? " nomove" : "") + "\n  p as a\n  q as a\nend type\n";
    source += "dim u as a, v as a\nswap u, v\n";
    LoweredUnit u(source);
    EXPECT_EQ(u.front.Messages().find("VXA1278") != std::string::npos, pinned) << u.front.Messages();
  }
}

}  // namespace nomove_test
}  // namespace vexa
