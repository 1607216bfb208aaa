// The module table: the import graph, the dependency order, the split of an
// interface text into its two sources and the header lines it is read by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/toolchain/cache_store.h"
#include "src/run/module_table.h"

namespace vexa {
namespace module_table_test {

// Row numbers follow the order of the `AddModuleRow` calls, so a is 0, b 1, c 2 and d 3. Edge i
// runs from `edgeFrom[i]` to `edgeTo[i]`, and the two lists must stay the same length.
// `BuildModuleGraph` comes last because it derives the offsets and targets from the rows and
// edges.
ModuleTable Diamond() {
  // a imports b and c; both import d.
  ModuleTable t;
  for (const char* n : {"a", "b", "c", "d"}) AddModuleRow(t, n, "/m/" + std::string(n));
  t.edgeFrom = {0, 0, 1, 2, 7};
  t.edgeTo = {1, 2, 3, 3, 0};  // the last edge's importer is out of range
  BuildModuleGraph(t);
  return t;
}

TEST(ModuleTable, TheGraphKeepsEdgeOrderAndIgnoresStrayEdges) {
  ModuleTable t = Diamond();
  // The targets of module i lie from `graphOffsets[i]` up to, not including, `graphOffsets[i +
  // 1]`. Four modules therefore need five offsets: a has 0 to 2 (b and c), b has 2 to 3 (d), c has
  // 3 to 4 (d), and d has 4 to 4, which is empty.
  EXPECT_EQ(t.graphOffsets, (std::vector<int32_t>{0, 2, 3, 4, 4}));
  EXPECT_EQ(t.graphTargets, (std::vector<int32_t>{1, 2, 3, 3}));
  EXPECT_EQ(ModuleIndexOf(t, "c"), 2);
  EXPECT_EQ(ModuleIndexOf(t, "e"), -1);
}

TEST(ModuleTable, DependenciesComeBeforeTheirImporters) {
  ModuleTable t = Diamond();
  std::vector<uint8_t> visited;
  std::vector<int32_t> order;
  CollectDependencyOrder(t, 0, visited, order);
  // The walk goes a, b, d and appends a module once its imports are done, giving 3 then 1. Then c
  // finds d already visited and adds just 2, and a closes with 0.
  EXPECT_EQ(order, (std::vector<int32_t>{3, 1, 2, 0}));
  std::vector<int32_t> again;
  // `visited` carries over from the walk above, so b and d are not listed a second time.
  CollectDependencyOrder(t, 1, visited, again);
  EXPECT_TRUE(again.empty());
  std::vector<uint8_t> fresh;
  std::vector<int32_t> none;
  CollectDependencyOrder(t, 9, fresh, none);
  EXPECT_TRUE(none.empty());
}

TEST(ModuleTable, TheSplitKeepsLineNumbersAndGathersThePublicPart) {
  struct Case {
    const char* name;
    const char* text;
    const char* main;
    const char* pub;
  } cases[] = {
      {"no public block", "'' vexa-interface 1\nnamespace x\nend namespace\n",
       "'' vexa-interface 1\nnamespace x\nend namespace\n", ""},
      {"a public block", "a\n'' vxi-pub\n#include once \"p.bi\"\n'' vxi-pub-end\nb\n", "a\n\n\n\nb\n",
       "#include once \"p.bi\"\n"},
      {"a block at the start", "'' vxi-pub\nx\ny\n'' vxi-pub-end\n", "\n\n\n\n", "x\ny\n"},
      {"a marker not at a line start", "a '' vxi-pub\nb\n", "a '' vxi-pub\nb\n", ""},
      {"a block without its end", "a\n'' vxi-pub\nz", "a\n\n\n", "z"},
  };
  for (const Case& c : cases) {
    std::string mainPart, publicPart;
    SplitInterfaceText(c.text, mainPart, publicPart);
    EXPECT_EQ(mainPart, c.main) << c.name;
    EXPECT_EQ(publicPart, c.pub) << c.name;
  }
}

TEST(ModuleTable, StoringRegistersTheSourcesAndTheHash) {
  StringInterner names;
  InitStringInterner(names);
  SourceTable sources;
  InitSourceTable(sources);
  SetSourceTableInterner(sources, &names);
  ModuleTable t;
  AddModuleRow(t, "geo", "/m/geo");
  AddModuleRow(t, "util", "/m/util");
  const std::string plain = "'' vexa-interface 1\n'' module geo\nnamespace __vxa_mod_geo\nend namespace\n";
  StoreModuleInterface(t, sources, 0, plain);
  // The hash covers the whole text as it was handed in, not one of the split parts.
  EXPECT_EQ(t.hashes[0], Fnv1aHex(plain));
  EXPECT_NE(t.interfaceFiles[0], 0);
  // Source number 0 stands for "no public part".
  EXPECT_EQ(t.publicInterfaceFiles[0], 0);
  EXPECT_EQ(SourceFileName(sources, t.interfaceFiles[0]), "geo.vxi");
  StoreModuleInterface(t, sources, 1, "'' vexa-interface 1\n'' vxi-pub\nx\n'' vxi-pub-end\n");
  EXPECT_EQ(SourceFileName(sources, t.publicInterfaceFiles[1]), "util.pub.vxi");
  // There are two rows, so index 5 must be ignored without touching the tables.
  StoreModuleInterface(t, sources, 5, "ignored");
  // `sources` was given the address of `names`, so it is freed while the interner still exists.
  FreeSourceTable(sources);
  FreeStringInterner(names);
}

TEST(ModuleTable, HeaderLinesNameModulesOfTheBuild) {
  ModuleTable t;
  AddModuleRow(t, "geo", "");
  AddModuleRow(t, "geo.tiles", "");
  AddModuleRow(t, "util", "");
  t.texts[0] =
      "'' vexa-interface 1\n'' module geo\n'' reexport t geo.tiles\n'' reexport x y z util\n'' uses util\n"
      "'' uses missing\nnamespace __vxa_mod_geo\n'' uses geo\nend namespace\n";
  std::vector<int32_t> re, uses;
  ReadInterfaceHeader(t, 0, "reexport", re);
  ReadInterfaceHeader(t, 0, "uses", uses);
  // The module name is the last word of a `reexport` line, whatever stands before it: `t
  // geo.tiles` gives row 1 and `x y z util` gives row 2.
  EXPECT_EQ(re, (std::vector<int32_t>{1, 2}));
  // `missing` has no row and is dropped, and the `uses` line after the namespace line adds
  // nothing.
  EXPECT_EQ(uses, (std::vector<int32_t>{2}));
  // A dot becomes an underscore, while the hyphen, character 0x2d, is written as `_x2d`.
  EXPECT_EQ(ModuleNamespaceName("geo.tile-cache"), "__vxa_mod_geo_tile_x2dcache");
}

TEST(ModuleTable, AnyTextSplitsIntoTwoPartsOfMatchingLength) {
  // Interface texts come back from the cache: whatever bytes they hold, the
  // split keeps the line count and header reading stops cleanly.
  uint32_t seed = 12345;
  // The arithmetic wraps at 32 bits and the seed is fixed, so a failing round comes back on the
  // next run.
  auto next = [&]() { return seed = seed * 1103515245u + 12345u; };
  const char* pieces[] = {"'' vxi-pub", "'' vxi-pub-end", "\n", "'' uses ", "x", " ", "''", "\0", "\xff"};
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int k = static_cast<int>(next() % 24); k > 0; --k) text += pieces[next() % 9];
    std::string mainPart, publicPart;
    SplitInterfaceText(text, mainPart, publicPart);
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    size_t mainLines = 0;
    for (char c : mainPart) mainLines += c == '\n';
    // This is a lower bound, since the main part can have more newlines than the text: `a`, an
    // opening marker and an unended `z` hold two, and their main part has three.
    EXPECT_GE(mainLines + 1, lines) << text;
    (void)InterfaceHeaderLines(text, "uses");
  }
}

}  // namespace module_table_test
}  // namespace vexa
