/*
 * Lays out the user-defined types of the loaded source files and appends the requested dumps to
 * the caller's text. RunLayoutListing walks the files and hands each non-synthetic one to
 * LayoutUnitText, which parses, declares and resolves it, then builds and checks its type layouts
 * and virtual tables. Token payloads, file lists, interner and diagnostics are shared by the
 * units, while the tree and the tables belong to one. Within a unit, interface tables come first
 * in the text, then type layouts, then virtual tables.
 */
#include "symbols/udt_layout_listing.h"

#include <vector>

#include "src/driver/context.h"
#include "src/driver/target.h"
#include "src/driver/types.h"
#include "src/parse/parser.h"
#include "src/pp/ppmodes.h"
#include "src/pp/preprocessor.h"
#include "symbols/decl_collect.h"
#include "symbols/itable.h"
#include "symbols/layout_rules.h"
#include "symbols/node_info.h"
#include "symbols/resolve.h"
#include "symbols/symtab.h"
#include "symbols/udt_layout.h"
#include "symbols/vtable.h"

namespace vexa {

namespace {

std::string LayoutUnitText(CompilerContext& c, int32_t file, std::vector<TokenPayload>& payloads,
                           FileListCache& cache, bool notFirst) {
  PpConfig config;
  PpConfigFromOptions(c, config);
  config.sharedPayloads = &payloads;
  config.sharedFileLists = &cache;
  config.notFirstFile = notFirst ? 1 : 0;
  PpOutput result;
  InitPreprocessor(result);
  PpFeed feed;
  PpBegin(feed, c.sources, file, c.interner, c.keywords, c.diagnostics, config, result);
  SyntaxTree tree;
  InitSyntaxTree(tree);
  Parser parser;
  InitParser(parser);
  parser.tree = &tree;
  parser.sources = &c.sources;
  parser.interner = &c.interner;
  parser.sink = &c.diagnostics;
  parser.keywords = &c.keywords;
  parser.defaultConvention = c.options.target == kTargetWindowsX64 ? 2 : 1;
  parser.tokenSource = &feed;
  parser.tokens = &result.tokens;
  parser.payloads = &payloads;
  int32_t root = ParseFile(parser);
  PpEnd(feed);

  TypeTable types;
  InitTypeTable(types);
  // One layout serves the type table, the resolver's integer width and the virtual tables, which
  // keeps their pointer sizes in agreement.
  const TargetLayout layout = TargetLayoutFor(c.options.target);
  SetTypeTableTarget(types, &c.interner, layout);
  SymbolTable symbols;
  InitSymbolTable(symbols);
  SetSymbolTableUnit(symbols, &c);
  NodeInfo info;
  DeclareUnit(tree, root, symbols, c.interner, types, c.diagnostics, info, &c.sources);
  ResolvePassInput in;
  in.tree = &tree;
  in.root = root;
  in.symbols = &symbols;
  in.types = &types;
  in.interner = &c.interner;
  in.diags = &c.diagnostics;
  in.sources = &c.sources;
  in.info = &info;
  in.intWidth = layout.pointerBits;
  ResolveStats stats;
  // With no reparse context and a depth of 0, the resolver gets no tokens here to parse generic
  // procedures from again.
  ResolveNames(in, stats, nullptr, 0);

  std::string text;
  // Interface tables are built just for their own dump, so whatever these two calls report appears
  // only with that option.
  if (c.options.dumpItable) {
    InterfaceTable interfaces;
    CollectInterfaces(tree, symbols, types, info, c.interner, c.diagnostics, interfaces);
    BuildInterfaceTables(tree, symbols, types, info, c.interner, c.diagnostics, interfaces);
    text += DumpInterfaces(tree, interfaces, types, c.interner);
  }
  UdtLayoutTable udts;
  // Layouts and virtual tables are built whichever dump was asked for, because the checks that
  // follow take them and report to the shared diagnostics.
  LayoutUdts(symbols, types, udts, &c.interner);
  CheckUdtSizes(symbols, types, udts, c.interner, c.diagnostics);
  if (c.options.dumpUdt) text += DumpUdts(udts, types, c.interner, symbols);
  VtableTable vtables;
  vtables.pointerBits = layout.pointerBits;
  BuildVtables(tree, symbols, types, info, vtables, c.interner);
  CheckLayoutRules(tree, symbols, types, info, vtables, c.interner, c.diagnostics);
  CheckOverrideMarks(tree, vtables, c.interner, c.diagnostics);
  ReportOverrideMismatches(tree, vtables, c.interner, c.diagnostics);
  if (c.options.dumpVtable) text += DumpVtables(tree, vtables, types, symbols, c.interner);
  FreeParser(parser);
  FreeSyntaxTree(tree);
  FreeTypeTable(types);
  FreePreprocessor(result);
  return text;
}

}  // namespace

int32_t RunLayoutListing(CompilerContext& c, std::string& out) {
  if (!c.options.dumpUdt && !c.options.dumpVtable && !c.options.dumpItable) return -1;
  const int32_t count = SourceFileCount(c.sources);
  std::vector<TokenPayload> payloads;
  FileListCache cache;
  int32_t files = 0;
  for (int32_t file = 1; file <= count; ++file) {
    const SourceFile* f = SourceFileAt(c.sources, file);
    if (!f || f->synthetic) continue;
    out += LayoutUnitText(c, file, payloads, cache, files++ > 0);
  }
  // The diagnostics span the whole run, so an error in one unit gives 1 even when later units add
  // none; the text is kept either way.
  return HasErrors(c.diagnostics) ? 1 : 0;
}

}  // namespace vexa
