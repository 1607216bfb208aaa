// Fuzz target: lexing, preprocessing and parsing of arbitrary bytes, then
// the tree dump. The parser runs inside the IDE, so no input may crash it,
// hang it, overflow its stack or make it read out of bounds; deep nesting
// must end in a diagnostic.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "src/lexer/lexer.h"
#include "src/lexer/services.h"
#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vexa;
  StringInterner interner;
  InitStringInterner(interner);
  KeywordTable keywords;
  BuildKeywordTable(interner, keywords);
  SourceTable sources;
  InitSourceTable(sources);
  SetSourceTableInterner(sources, &interner);
  DiagnosticSink diags;
  InitDiagnosticSink(diags);
  SetDiagSourceTable(diags, &sources);
  diags.holdOutput = true;
  SetErrorLimit(diags, 1000);

  const std::string text(reinterpret_cast<const char*>(data), size);
  const int32_t file = LoadSourceOverlay(sources, "/fuzz/main.vx", text);

  std::vector<TokenPayload> payloads;
  PpConfig config;
  config.targetOs = 1;
  config.msvcLayout = 0;
  config.maxTokens = 200000;
  config.sharedPayloads = &payloads;
  PpOutput out;
  InitPreprocessor(out);
  PpFeed feed;
  PpBegin(feed, sources, file, interner, keywords, diags, config, out);
  SyntaxTree tree;
  InitSyntaxTree(tree);
  Parser parser;
  InitParser(parser);
  parser.tree = &tree;
  parser.sources = &sources;
  parser.interner = &interner;
  parser.sink = &diags;
  parser.keywords = &keywords;
  parser.defaultConvention = 2;
  parser.tokenSource = &feed;
  parser.tokens = &out.tokens;
  parser.payloads = &payloads;
  int32_t module = ParseFile(parser);
  PpEnd(feed);
  (void)DumpAst(tree, sources, interner, module);
  FreeParser(parser);
  FreeSyntaxTree(tree);
  FreePreprocessor(out);

  // The same bytes as --parse-expr reads them: raw tokens, line by line.
  TokenList raw;
  LexFile(sources, file, interner, keywords, diags, raw, false, true, -1);
  SyntaxTree exprTree;
  InitSyntaxTree(exprTree);
  Parser exprParser;
  InitParser(exprParser);
  exprParser.tree = &exprTree;
  exprParser.sources = &sources;
  exprParser.interner = &interner;
  exprParser.sink = &diags;
  exprParser.tokens = &raw.tokens;
  exprParser.payloads = &raw.payloads;
  for (int n = 0; n < 10000 && !AtInputEnd(exprParser); ++n) {
    if (CurrentKind(exprParser) == TK_EOL) {
      Advance(exprParser);
      continue;
    }
    (void)AstNodeText(exprTree, sources, interner, ParseExprLine(exprParser));
    while (CurrentKind(exprParser) != TK_EOL && CurrentKind(exprParser) != TK_EOF) Advance(exprParser);
  }
  FreeSyntaxTree(exprTree);
  FreeSourceTable(sources);
  FreeStringInterner(interner);
  return 0;
}
