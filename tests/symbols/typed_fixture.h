// A unit taken through declaration collection, name resolution and the
// typing pass, with finders for the nodes of a source line and the lines
// their chosen symbols are declared on.
#pragma once

#include <string>

#include "src/driver/source.h"
#include "symbols/resolve.h"
#include "symbols/typing.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa::testing {

struct TypedUnit : DeclaredUnit {
  ResolveStats stats;
  TypingCounters counters;
  size_t afterResolve = 0;

  explicit TypedUnit(const std::string& text) : DeclaredUnit(text) {
    ResolvePassInput in;
    in.tree = &run.tree;
    in.root = root;
    in.symbols = &syms;
    in.types = &types;
    in.interner = &run.interner;
    in.diags = &run.diags;
    in.sources = &run.sources;
    in.info = &info;
    in.intWidth = 64;
    ResolveNames(in, stats, nullptr, 64);
    afterResolve = run.diags.pending.size();
    TypingInput typing;
    typing.tree = &run.tree;
    typing.symbols = &syms;
    typing.types = &types;
    typing.names = &run.interner;
    typing.diags = &run.diags;
    typing.info = &info;
    RunTypingPass(typing, counters);
  }
  // A typing context over the unit, for asking the typing queries directly.
  Typer MakeTyper() {
    Typer t;
    t.tree = &run.tree;
    t.symbols = &syms;
    t.types = &types;
    t.names = &run.interner;
    t.diags = &run.diags;
    t.info = &info;
    t.counters = &counters;
    return t;
  }
  int32_t LineOf(int32_t offset) { return ResolveLocation(run.sources, offset).line; }
  // The nth node (0-based) of a kind that starts on a line of the unit's
  // own file, 0 when there is none.
  int32_t NodeOn(int32_t line, uint16_t kind, int nth = 0) {
    for (int32_t n = 1; n <= NodeCount(run.tree); ++n) {
      const int32_t offset = static_cast<int32_t>(NodeOffsetAt(run.tree, n));
      if (NodeKindAt(run.tree, n) != kind || IsBuiltinOffset(run.sources, offset) || LineOf(offset) != line) continue;
      if (nth-- == 0) return n;
    }
    return 0;
  }
  // The line a symbol is declared on, 0 for none.
  int32_t DeclLine(int32_t symbol) {
    const Symbol* s = SymbolAt(syms, symbol);
    return s ? LineOf(s->declOffset) : 0;
  }
  int32_t SymbolLine(int32_t node) { return DeclLine(NodeSymbol(info, node)); }
  std::string TypeText(int32_t node) {
    const int32_t type = NodeType(info, node);
    return type ? TypeSpelling(types, type) : "-";
  }
  // Diagnostics of the typing pass, ids and messages, one a line.
  std::string TypingMessages() { return MessagesFrom(afterResolve); }
};

}  // namespace vexa::testing
