// Cast operators of user types in MIR: which operator a conversion calls,
// what it gets as `this` (a variable's address, or a temporary holding a
// call's result), and booleans becoming -1.
#include <gtest/gtest.h>

#include <string>

#include "tests/src/mir/lower_fixture.h"

namespace vexa {
namespace lower_castop_test {

const char* kMeter =
    "type Meter\n  v as double\n  declare operator cast() as double\n  declare operator cast() as long\nend type\n"
    "operator Meter.cast() as double\n  return v\nend operator\n"
    "operator Meter.cast() as long\n  return 7\nend operator\n"
    "type Flag\n  b as boolean\n  declare operator cast() as boolean\nend type\n"
    "operator Flag.cast() as boolean\n  return b\nend operator\n"
    "function make() as Meter\n  dim m as Meter\n  return m\nend function\n";

// The text of the module entry, from its header to its end.
std::string MainText(const testing::LoweredUnit& u) {
  const std::string all = u.Text();
  const size_t at = all.find(" main(");
  return at == std::string::npos ? "" : all.substr(at, all.find("\n}", at) - at);
}

TEST(LowerCastOperators, TheTargetChoosesTheOperatorAndItsThis) {
  const struct {
    const char* source;
    const char* calls;      // the operator called
    bool temporary;         // `this` is a temporary slot
  } cases[] = {
      {"dim m as Meter\ndim d as double = sqr(m)\n", "_ZN5METERcvdEv(@@M)", false},
      {"dim m as Meter\ndim a(0 to 9) as long\nprint a(m)\n", "_ZN5METERcvdEv(@@M)", false},
      {"dim s as string = \"abcdefghij\"\nprint left(s, make())\n", "_ZN5METERcviEv(@$tmp", true},
  };
  for (const auto& c : cases) {
    testing::LoweredUnit u(std::string(kMeter) + c.source);
    EXPECT_EQ(u.Skips(), "") << c.source;
    EXPECT_EQ(u.Faults(), "") << c.source;
    const std::string main = MainText(u);
    EXPECT_NE(main.find(c.calls), std::string::npos) << c.source << main;
  }
}

TEST(LowerCastOperators, ABooleanCastGivesMinusOneToIntegers) {
  testing::LoweredUnit u(std::string(kMeter) + "dim f as Flag\ndim k as long = f\n");
  EXPECT_EQ(u.Skips(), "");
  EXPECT_EQ(u.Faults(), "");
  const std::string main = MainText(u);
  const size_t call = main.find("_ZN4FLAGcvbEv(@@F)");
  ASSERT_NE(call, std::string::npos) << main;
  EXPECT_NE(main.find("= sub ", call), std::string::npos) << main;
}

}  // namespace lower_castop_test
}  // namespace vexa
