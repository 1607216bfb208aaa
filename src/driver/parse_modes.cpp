/*
 * Produces the parser's text listings without typing or code generation. RunParseListing picks one
 * mode; the two that read sources go over the loaded files, skip synthetic ones and give each file
 * a fresh tree and parser. ParseUnits feeds its parser through the preprocessor, while
 * ParseExpressions lexes the whole file first and then parses it line by line. Their text reaches
 * the caller even when errors were found, which turn the exit code to 1.
 */
#include "src/driver/parse_modes.h"

#include <cstdio>

#include "src/driver/driver.h"
#include "src/driver/ppconfig.h"
#include "src/lexer/lexer.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"
#include "src/mir/rtl_kinds.h"

namespace vexa {

namespace {

// Numbers on the summary lines print as the runtime's console does: a
// blank before a non-negative value.
std::string Num(int64_t n) { return NumberText(n); }

// Wires the parser to the run's shared state and the caller's tree by address, so both must
// outlive it. The caller still has to set tokens and payloads, which come from different places in
// the two modes.
void SetUpParser(CompilerContext& c, Parser& parser, SyntaxTree& tree) {
  InitParser(parser);
  parser.tree = &tree;
  parser.sources = &c.sources;
  parser.interner = &c.interner;
  parser.sink = &c.diagnostics;
  parser.keywords = &c.keywords;
  parser.defaultConvention = c.options.codegen.target == kTargetWindowsX64 ? 2 : 1;
}

int32_t ParseUnits(CompilerContext& c, std::string& out) {
  const CompilerOptions& o = c.options;
  const int32_t count = SourceFileCount(c.sources);
  int64_t nodes = 0, bytes = 0, tokens = 0;
  int32_t files = 0;
  double start = NowSeconds();
  for (int32_t file = 1; file <= count; ++file) {
    const SourceFile* f = SourceFileAt(c.sources, file);
    if (!f || f->synthetic) continue;
    ++files;
    // The counter already includes this file, so it is 1 for the first non-synthetic source even
    // when that file's number in the source table is higher.
    PpConfig config = PpConfigFor(c, file, files);
    config.notFirstFile = files > 1 ? 1 : 0;
    PpOutput result;
    InitPreprocessor(result);
    PpFeed feed;
    PpBegin(feed, c.sources, file, c.interner, c.keywords, c.diagnostics, config, result);
    SyntaxTree tree;
    InitSyntaxTree(tree);
    Parser parser;
    SetUpParser(c, parser, tree);
    parser.tokenSource = &feed;
    parser.tokens = &result.tokens;
    parser.payloads = &c.tokenPayloads;
    int32_t module = ParseFile(parser);
    PpEnd(feed);
    if (o.dumps.dumpAst) out += DumpAst(tree, c.sources, c.interner, module);
    nodes += NodeCount(tree);
    bytes += SyntaxTreeBytes(tree);
    tokens += static_cast<int64_t>(result.tokens.size());
    FreeParser(parser);
    FreeSyntaxTree(tree);
    FreePreprocessor(result);
  }
  double seconds = NowSeconds() - start;
  AddPassTime(c.passTimes, 1, start);
  if (o.dumps.parseOnly) {
    out += "parsed " + Num(files) + " file(s), " + Num(nodes) + " nodes\n";
    if (o.dumps.timePasses) out += "  parse " + FixedField(seconds, 6, 3) + " s\n";
    if (o.dumps.stats) {
      char ratio[64];
      // A run without tokens divides by 1 instead of 0. For example, 1000 bytes over 3 tokens
      // prints as 333.3333, seven digits of a float.
      double per = static_cast<double>(bytes) / static_cast<double>(tokens == 0 ? 1 : tokens);
      std::snprintf(ratio, sizeof ratio, "%.7g", static_cast<double>(static_cast<float>(per)));
      out += "  ast   " + Num(bytes) + " bytes, " + Num(tokens) + " tokens,  " + ratio + " bytes/token\n";
    }
  }
  return HasErrors(c.diagnostics) ? 1 : 0;
}

int32_t ParseExpressions(CompilerContext& c, std::string& out) {
  const int32_t count = SourceFileCount(c.sources);
  for (int32_t file = 1; file <= count; ++file) {
    const SourceFile* f = SourceFileAt(c.sources, file);
    if (!f || f->synthetic) continue;
    TokenList list;
    LexFile(c.sources, file, c.interner, c.keywords, c.diagnostics, list, false, true, -1);
    SyntaxTree tree;
    InitSyntaxTree(tree);
    Parser parser;
    SetUpParser(c, parser, tree);
    parser.tokens = &list.tokens;
    parser.payloads = &list.payloads;
    int32_t n = 0;
    for (;;) {
      uint16_t k = CurrentKind(parser);
      if (k == TK_EOL) {
        Advance(parser);
        continue;
      }
      if (k == TK_EOF || AtInputEnd(parser)) break;
      int32_t node = ParseExprLine(parser);
      out += "--- expression " + Num(++n) + "\n";
      out += AstNodeText(tree, c.sources, c.interner, node);
      while (CurrentKind(parser) != TK_EOL && CurrentKind(parser) != TK_EOF) Advance(parser);
      // The loop above drops what the expression left on its line, so the next one starts at a
      // line of its own. At TK_EOF nothing is consumed and the outer loop ends.
      if (CurrentKind(parser) == TK_EOL) Advance(parser);
    }
    out += "nodes: " + Num(NodeCount(tree)) + "\n";
    FreeParser(parser);
    FreeSyntaxTree(tree);
  }
  return HasErrors(c.diagnostics) ? 1 : 0;
}

}  // namespace

int32_t RunParseListing(CompilerContext& c, std::string& out) {
  const CompilerOptions& o = c.options;
  // The runtime listing wins over the other modes and reads no source file; --parse-expr in turn
  // wins over --parse-only and --dump-ast.
  if (o.dumps.dumpRtl) {
    out += DumpRuntimeInventory(false);
    return 0;
  }
  if (o.dumps.parseExpr) return ParseExpressions(c, out);
  if (o.dumps.parseOnly || o.dumps.dumpAst) return ParseUnits(c, out);
  return -1;
}

}  // namespace vexa
