// A unit parsed by the real parser and run through declaration collection.
#pragma once

#include <string>

#include "src/base/target.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "symbols/collect/decl_collect.h"
#include "symbols/tables/node_info.h"
#include "symbols/resolve/resolve.h"
#include "symbols/tables/symtab.h"
#include "symbols/typing/typing.h"
#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {

// How a test resolves a declared unit's names.
struct ResolveOptions {
  CompilerContext* context = nullptr;  // the unit's compiler context, when the test has one
  bool reparse = false;                // instantiate generics from the unit's own tokens
  bool keptRanges = false;             // from only the ranges a program unit keeps of them
  int32_t instDepthLimit = 0;
};

struct DeclaredUnit {
  ParseRun run;
  TypeTable types;
  SymbolTable syms;
  NodeInfo info;
  int32_t root = 0;
  int32_t errors = 0;
  size_t parseDiags = 0;
  size_t afterDeclare = 0;
  PackedTokens kept;  // what ResolveUnit kept of the tokens, with `keptRanges`
  // With `releaseStep`, the stream given back as it is parsed, as a program
  // unit's is, every `releaseStep` tokens.
  ReleasedTokens released;

  // With `declSpans`, the parser records the declarations' token ranges, as
  // re-parsing generic instances needs. With `infoGrownBefore`, the per-node
  // tables have room for the tree before declaration starts.
  // A stream given back in steps of fewer tokens than a page holds keeps
  // its pages, so the part given back is zeroed here, as the system would
  // read it; `releaseMargin` is the tokens before the line left as they are.
  explicit DeclaredUnit(const std::string& text, Target target = kTargetLinuxX64, bool declSpans = false,
                        bool infoGrownBefore = false, int32_t releaseStep = 0, int32_t releaseMargin = 0) {
    InitTypeTable(types);
    SetTypeTableTarget(types, &run.interner, TargetLayoutFor(target));
    InitSymbolTable(syms);
    run.declSpans = declSpans ? 1 : 0;
    if (releaseStep > 0) {
      released.tree = &run.tree;
      released.tokens = &run.out.tokens;
      released.step = releaseStep;
      released.margin = releaseMargin;
      run.topLevelLine = ReleaseParsedTokens;
      run.topLevelContext = &released;
    }
    root = run.Parse(text);
    for (int32_t i = 0; i < released.released; ++i) run.out.tokens[static_cast<size_t>(i)] = Token{};
    if (infoGrownBefore) NodeInfoReserve(info, NodeCount(run.tree));
    parseDiags = run.diags.pending.size();
    errors = DeclareUnit(run.tree, root, syms, run.interner, types, run.diags, info, &run.sources);
    afterDeclare = run.diags.pending.size();
  }
  // The unit's tables as name resolution takes them.
  ResolvePassInput PassInput() {
    ResolvePassInput in;
    in.tree = &run.tree;
    in.root = root;
    in.symbols = &syms;
    in.types = &types;
    in.interner = &run.interner;
    in.diags = &run.diags;
    in.sources = &run.sources;
    in.info = &info;
    return in;
  }
  // Resolves the unit's names as the compiler does after declaration.
  ResolveStats ResolveUnit(const ResolveOptions& options = {}) {
    if (options.context) SetSymbolTableUnit(syms, options.context);
    const ResolvePassInput in = PassInput();
    ReparseContext reparse;
    if (options.keptRanges) {
      KeepReparsedTokens(run.tree, run.interner, run.out.tokens, kept, released.tokens ? &released : nullptr);
      reparse.packed = &kept;
    }
    reparse.tokens = &run.out.tokens;
    reparse.payloads = &run.payloads;
    reparse.keywords = &run.keywords;
    reparse.generatedProcCounter = run.parser.generatedProcCounter;
    ResolveStats stats;
    ResolveNames(in, stats, options.reparse ? &reparse : nullptr, options.instDepthLimit);
    return stats;
  }
  // The unit's tables as the typing pass takes them.
  TypingInput Typing() {
    TypingInput in;
    in.tree = &run.tree;
    in.symbols = &syms;
    in.types = &types;
    in.names = &run.interner;
    in.diags = &run.diags;
    in.info = &info;
    return in;
  }
  int32_t Name(const char* s) { return InternedLowerId(run.interner, InternName(run.interner, s)); }
  int32_t ModuleScopeId() {
    for (int32_t s = 1; s <= ScopeCount(syms); ++s)
      if (ScopeAt(syms, s)->kind == kScopeModule) return s;
    return 0;
  }
  int32_t FindId(int32_t scope, const char* name, bool type = false) {
    return LookupInScopeAs(syms, scope, Name(name), type);
  }
  const Symbol* Find(int32_t scope, const char* name, bool type = false) {
    return SymbolAt(syms, FindId(scope, name, type));
  }
  // The type declared at module level under `name`.
  int32_t TypeNamed(const char* name) {
    const Symbol* s = Find(ModuleScopeId(), name, true);
    return s ? s->type : 0;
  }
  // The member scope of a type declared at module level; 0 when none.
  int32_t MembersOf(const char* type) {
    const Symbol* t = Find(ModuleScopeId(), type, true);
    return t ? t->memberScope : 0;
  }
  // Diagnostics after parsing (and the parser's own), ids and messages, one a line.
  std::string Messages() { return MessagesFrom(parseDiags); }
  // The diagnostics from the given one on.
  std::string MessagesFrom(size_t first) {
    std::string s;
    for (size_t i = first; i < run.diags.pending.size(); ++i) {
      const Diagnostic& d = run.diags.pending[i];
      if (!s.empty()) s += "\n";
      s += std::string(kDiagnosticRows[d.row].id) + " " + d.message;
    }
    return s;
  }
  std::string ParseMessages() {
    std::string s;
    for (size_t i = 0; i < parseDiags; ++i) {
      if (!s.empty()) s += "\n";
      s += std::string(kDiagnosticRows[run.diags.pending[i].row].id) + " " + run.diags.pending[i].message;
    }
    return s;
  }
};

}  // namespace vexa::testing
