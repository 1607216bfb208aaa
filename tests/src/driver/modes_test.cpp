/*
 * Runs the front-end listing modes in process, without starting the compiler command. Each test
 * builds a Context, loads source text into its source table under a made-up path, sets option
 * flags and calls RunFrontEndListing. The first test checks the returned status and text; the
 * second ignores both and compares the diagnostics left pending in the context.
 */
#include <gtest/gtest.h>

#include "src/run/context.h"
#include "src/base/diag_catalogue.h"
#include "src/driver/ppmodes.h"

namespace vexa {
namespace modes_test {

struct Context {
  CompilerContext c;
  // The front-end half of the context, set up as the driver sets it up.
  Context() {
    // The interner comes first because the keyword table is built with it and the source table is
    // then given a pointer to it.
    InitStringInterner(c.interner);
    BuildKeywordTable(c.interner, c.keywords);
    InitSourceTable(c.sources);
    InitDiagnosticSink(c.diagnostics);
    SetSourceTableInterner(c.sources, &c.interner);
    SetDiagSourceTable(c.diagnostics, &c.sources);
    c.diagnostics.holdOutput = true;
  }
  // The source table holds a pointer to the interner, so it is freed first.
  ~Context() {
    FreeSourceTable(c.sources);
    FreeStringInterner(c.interner);
  }
};

TEST(FrontEndModes, DumpTokensRawAndPp) {
  Context ctx;
  LoadSourceOverlay(ctx.c.sources, "/src/a.vx", "#define A 1\nprint A\n");
  std::string out;
  EXPECT_EQ(RunFrontEndListing(ctx.c, out), -1);
  ctx.c.options.dumps.dumpTokens = true;
  EXPECT_EQ(RunFrontEndListing(ctx.c, out), 0);
  EXPECT_EQ(out.rfind("file /src/a.vx, 9 tokens\n", 0), 0u) << out;
  EXPECT_NE(out.find("KW_PRINT            'PRINT'"), std::string::npos);
  out.clear();
  ctx.c.options.dumps.dumpTokensAfterPp = true;
  EXPECT_EQ(RunFrontEndListing(ctx.c, out), 0);
  EXPECT_EQ(out.rfind("preprocessed: 6 tokens, 0 includes, 1 expansions, depth 2\n", 0), 0u) << out;
  EXPECT_NE(out.find("INT                  [macro]"), std::string::npos);
  out.clear();
  // dumpTokensAfterPp stays set, yet the exact match below admits only the two summary lines, so
  // the summaries win over it. The 20 bytes are 12 for the define line and 8 for the print line.
  ctx.c.options.dumps.dumpTokens = false;
  ctx.c.options.dumps.ppOnly = true;
  ctx.c.options.dumps.lexOnly = true;
  EXPECT_EQ(RunFrontEndListing(ctx.c, out), 0);
  EXPECT_EQ(out, "lexed  1 file(s),  20 bytes,  9 tokens,  0 invalid\n"
                 "preprocessed  1 file(s),  6 tokens,  0 includes,  1 expansions\n");
}

std::string Ids(const CompilerContext& c) {
  std::string ids;
  for (const Diagnostic& d : c.diagnostics.pending) ids += std::string(DiagIdText(d.row)) + " " + d.message + "\n";
  return ids;
}

// The listing runs take the driver's configuration: the prelude's procedure
// names, -z nocmdline, and #cmdline honoured in the first file only.
TEST(FrontEndModes, RunsGetTheDriversConfiguration) {
  struct Case {
    bool noCmdline;
    const char* first;
    const char* second;
    const char* ids;
  };
  const Case cases[] = {
      {false, "#define kill 1\n", "", "VXA0371 'kill' cannot be defined as a macro: it is a predeclared procedure\n"},
      {false, "#define mykill 1\n", "", ""},
      {true, "#cmdline \"-v\"\n", "", "VXA0373 #cmdline is ignored under -z nocmdline\n"},
      {false, "x = 1\n", "#cmdline \"-v\"\n", "VXA0334 #cmdline is ignored outside the first source file\n"},
  };
  for (const Case& k : cases) {
    Context ctx;
    ctx.c.options.dumps.ppOnly = true;
    ctx.c.options.run.ignoreCmdline = k.noCmdline;
    LoadSourceOverlay(ctx.c.sources, "/src/a.vx", k.first);
    // An empty second source adds no file; otherwise it is loaded after a.vx, which keeps a.vx
    // first for the #cmdline rule.
    if (*k.second) LoadSourceOverlay(ctx.c.sources, "/src/b.vx", k.second);
    std::string out;
    RunFrontEndListing(ctx.c, out);
    EXPECT_EQ(Ids(ctx.c), k.ids) << k.first << k.second;
  }
}

}  // namespace modes_test
}  // namespace vexa
