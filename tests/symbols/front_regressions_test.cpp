// Inputs that once hung or crashed the front (found by fuzzing the whole
// front): each must go through preprocessing, parsing, declaration,
// resolution, typing, the undeclared-name report and the listings, and
// end with diagnostics.
#include <gtest/gtest.h>

#include <string>

#include "symbols/resolve/resolve.h"
#include "symbols/typing/typing.h"
#include "tests/symbols/front_fixture.h"

namespace vexa {
namespace front_regressions_test {

using testing::FrontUnit;

TEST(FrontRegressions, MalformedInputsFinish) {
  struct Case {
    const char* name;
    const char* source;
  } cases[] = {
      // A typedef naming itself re-listed itself for retry on every
      // on-demand resolution, so the retry pass never ended.
      {"self-naming typedef", "type p as P\ndim x as p\n"},
      {"self-naming typedef amid broken lines",
       "type  p as P = {1, 2re sub pushback(bydim n as long\nconst k = iif(n,valtype\nd im p as P m p )=\n {1, 2}\n"},
  };
  for (const Case& c : cases) {
    FrontUnit f(c.source);
    f.Type();
    (void)ResolveReport(f.u.tree, f.u.symbols, f.u.types, f.c.interner, f.u.info, f.u.stats);
    (void)TypingStats(f.u.tree, f.c.sources, f.u.types, f.c.interner, f.u.info, f.counters, 64);
    (void)DumpDecisions(f.u.tree, f.c.sources, f.c.interner, f.u.symbols, f.u.info);
    EXPECT_FALSE(f.c.diagnostics.pending.empty()) << c.name;
  }
}

}  // namespace front_regressions_test
}  // namespace vexa
