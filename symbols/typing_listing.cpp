// The --check and --dump-decisions listings: each loaded file is
// preprocessed, parsed, declared, name-resolved and typed as a unit of its
// own, and the typing statistics or the decisions are printed for it.
#include "symbols/typing_listing.h"

#include "src/driver/context.h"
#include "src/driver/target.h"
#include "src/driver/types.h"
#include "src/parse/parser.h"
#include "src/pp/ppmodes.h"
#include "src/pp/preprocessor.h"
#include "symbols/decl_collect.h"
#include "symbols/node_info.h"
#include "symbols/resolve.h"
#include "symbols/symtab.h"
#include "symbols/typing.h"

namespace vexa {

namespace {

// The tree, symbol table and type table are built anew for each call, while the interner,
// diagnostics, payloads and file lists carry on from unit to unit.
std::string TypingUnitText(CompilerContext& c, int32_t file, std::vector<TokenPayload>& payloads,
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
  // The parser draws its tokens through the feed, so PpEnd has to wait until ParseFile has
  // returned.
  parser.tokenSource = &feed;
  parser.tokens = &result.tokens;
  parser.payloads = &payloads;
  parser.declSpans = 1;
  int32_t root = ParseFile(parser);
  PpEnd(feed);

  TypeTable types;
  InitTypeTable(types);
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
  // Generic procedures are instantiated by parsing them again from the
  // unit's tokens.
  ReparseContext reparse;
  // These are the tokens the first parse filled, so result must stay alive until ResolveNames is
  // done.
  reparse.tokens = &result.tokens;
  reparse.payloads = &payloads;
  reparse.keywords = &c.keywords;
  // Taken from the parser, so a procedure parsed again gets the same default convention as in the
  // first parse.
  reparse.defaultConvention = parser.defaultConvention;
  ResolveNames(in, stats, &reparse, c.options.maxInstantiationDepth);
  TypingInput typing;
  typing.tree = &tree;
  typing.symbols = &symbols;
  typing.types = &types;
  typing.names = &c.interner;
  typing.diags = &c.diagnostics;
  typing.info = &info;
  TypingCounters counters;
  RunTypingPass(typing, counters);
  // The typing pass has run either way, so the option changes the text but not the diagnostics.
  // The text is made before the tables it reads are freed.
  std::string text = c.options.dumpDecisions
                         ? DumpDecisions(tree, c.sources, c.interner, symbols, info)
                         : TypingStats(tree, c.sources, types, c.interner, info, counters, layout.pointerBits);
  FreeParser(parser);
  FreeSyntaxTree(tree);
  FreeTypeTable(types);
  FreePreprocessor(result);
  return text;
}

}  // namespace

int32_t RunTypingListing(CompilerContext& c, std::string& out) {
  // -1 means this listing was not asked for; dumpDecisions by itself does not start it.
  if (!c.options.typeCheckOnly) return -1;
  const int32_t count = SourceFileCount(c.sources);
  std::vector<TokenPayload> payloads;
  FileListCache cache;
  int32_t files = 0;
  // File numbers start at 1. The count was read before the loop, so sources added while a unit is
  // processed get no listing of their own.
  for (int32_t file = 1; file <= count; ++file) {
    const SourceFile* f = SourceFileAt(c.sources, file);
    if (!f || f->synthetic) continue;
    // Skipped files do not advance the counter: if file 1 is synthetic, file 2 still goes in as
    // the first unit and file 3 as a later one.
    out += TypingUnitText(c, file, payloads, cache, files++ > 0);
  }
  return HasErrors(c.diagnostics) ? 1 : 0;
}

}  // namespace vexa
