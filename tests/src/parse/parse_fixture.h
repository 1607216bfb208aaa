// Parses in-memory texts through the preprocessor for parser tests.
#pragma once

#include <string>
#include <vector>

#include "src/parse/parser.h"
#include "src/pp/preprocessor.h"
#include "tests/src/lexer/lex_fixture.h"

namespace vexa::testing {

struct ParseRun : FrontEnd {
  PpConfig config;
  PpOutput out;
  PpFeed feed;
  std::vector<TokenPayload> payloads;
  SyntaxTree tree;
  Parser parser;
  int32_t module = 0;
  int runs = 0;
  bool open = false;
  // Driver settings given to each parse.
  uint8_t testsBuilt = 0;
  uint8_t declSpans = 0;  // record declarations' token ranges, for re-parsing generics
  uint8_t defaultConvention = 1;  // cdecl; 2 is a Windows target's stdcall
  std::vector<std::string> moduleNames;
  // The parser's top-level hook, when the test gives one.
  void (*topLevelLine)(void* context, int32_t first) = nullptr;
  void* topLevelContext = nullptr;

  ParseRun() {
    config.targetOs = 1;
    config.msvcLayout = 0;
    config.sharedPayloads = &payloads;
  }
  ~ParseRun() { Close(); }

  void Close() {
    if (!open) return;
    PpEnd(feed);
    FreePreprocessor(out);
    open = false;
  }

  // Parses `text` as one unit and returns the module node.
  int32_t Parse(const std::string& text) {
    Close();
    InitPreprocessor(out);
    std::string name = "/src/unit" + std::to_string(++runs) + ".vx";
    int32_t file = LoadSourceOverlay(sources, name, text);
    feed = PpFeed();
    PpBegin(feed, sources, file, interner, keywords, diags, config, out);
    open = true;
    InitSyntaxTree(tree);
    InitParser(parser);
    parser.tree = &tree;
    parser.sources = &sources;
    parser.interner = &interner;
    parser.sink = &diags;
    parser.keywords = &keywords;
    parser.defaultConvention = defaultConvention;
    parser.tokenSource = &feed;
    parser.tokens = &out.tokens;
    parser.payloads = &payloads;
    parser.testsBuilt = testsBuilt;
    parser.declSpans = declSpans;
    parser.moduleNames = moduleNames;
    parser.topLevelLine = topLevelLine;
    parser.topLevelContext = topLevelContext;
    module = ParseFile(parser);
    return module;
  }

  std::string Dump(const std::string& text) {
    Parse(text);
    return DumpAst(tree, sources, interner, module);
  }

  std::string Messages() const {
    std::string s;
    for (const Diagnostic& d : diags.pending) {
      if (!s.empty()) s += "\n";
      s += std::string(kDiagnosticRows[d.row].id) + " " + d.message;
    }
    return s;
  }

  // The statements of the module in order.
  std::vector<int32_t> Statements() {
    std::vector<int32_t> list;
    ListHeader h = ListOfNode(tree, module);
    for (int32_t i = 0; i < h.count; ++i) {
      int32_t node = ItemAt(tree, h.start + i);
      if (!IsBuiltinOffset(sources, static_cast<int32_t>(NodeOffsetAt(tree, node)))) list.push_back(node);
    }
    return list;
  }
  // The prelude's statements at the end of the module.
  std::vector<int32_t> PreludeStatements() {
    std::vector<int32_t> list;
    ListHeader h = ListOfNode(tree, module);
    for (int32_t i = 0; i < h.count; ++i) {
      int32_t node = ItemAt(tree, h.start + i);
      if (IsBuiltinOffset(sources, static_cast<int32_t>(NodeOffsetAt(tree, node)))) list.push_back(node);
    }
    return list;
  }
  int32_t First() { return Statements().at(0); }
  DeclRecord Decl(int32_t node) { return DeclOfNode(tree, node); }
  uint16_t Kind(int32_t node) { return NodeKindAt(tree, node); }
  uint16_t Flags(int32_t node) { return NodeFlagsAt(tree, node); }
};

}  // namespace vexa::testing
