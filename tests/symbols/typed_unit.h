// A unit parsed, declared, name-resolved and typed in-process, with a typing
// context left over the unit's tables so the typing queries can be asked
// directly.
#pragma once

#include <string>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/source.h"
#include "symbols/resolve/resolve.h"
#include "symbols/typing/typing.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa::testing {

struct TypedUnit : DeclaredUnit {
  ResolveStats stats;
  TypingCounters counters;
  Typer typer;
  size_t afterResolve = 0;

  // With `reparse`, generics are instantiated from the unit's own tokens.
  explicit TypedUnit(const std::string& text, Target target = kTargetLinuxX64, bool reparse = false)
      : DeclaredUnit(text, target, reparse) {
    ResolveOptions options;
    options.reparse = reparse;
    options.instDepthLimit = 64;
    stats = ResolveUnit(options);
    afterResolve = run.diags.pending.size();
    RunTypingPass(Typing(), counters);
    InitTyper(typer, Typing(), counters);
  }
  // Diagnostics of the typing pass, "id message" one a line.
  std::string TypingMessages() const {
    std::string s;
    for (size_t i = afterResolve; i < run.diags.pending.size(); ++i) {
      const Diagnostic& d = run.diags.pending[i];
      if (!s.empty()) s += "\n";
      s += std::string(kDiagnosticRows[d.row].id) + " " + d.message;
      for (const RelatedNote& n : d.notes) s += "\n  " + std::string(kDiagnosticRows[n.row].id);
    }
    return s;
  }
  // The line of an offset in the unit's own text; -1 inside the prelude.
  int32_t Line(int32_t offset) const {
    if (IsBuiltinOffset(const_cast<SourceTable&>(run.sources), offset)) return -1;
    return ResolveLocation(run.sources, offset).line;
  }
  // Every call of a procedure in node order as "line:chosen", the chosen
  // overload given by the line of its declaration (0 when none was chosen).
  std::string Choices() const {
    std::string s;
    for (int32_t n = 1; n <= NodeCount(run.tree); ++n) {
      if (NodeKindAt(run.tree, n) != N_CALL) continue;
      const Symbol* callee = SymbolAt(syms, NodeSymbol(info, ListOfNode(run.tree, n).head));
      if (!callee || callee->kind != kDeclProc) continue;
      const Symbol* chosen = SymbolAt(syms, NodeSymbol(info, n));
      if (!s.empty()) s += " ";
      s += std::to_string(Line(static_cast<int32_t>(NodeOffsetAt(run.tree, n)))) + ":" +
           std::to_string(chosen && chosen->kind == kDeclProc ? Line(chosen->declOffset) : 0);
    }
    return s;
  }
  // The first overload of a module-level procedure, or of a member of a type.
  int32_t ProcNamed(const char* name) { return FindId(ModuleScopeId(), name); }
  int32_t MemberNamed(const char* type, const char* name) { return FindId(MembersOf(type), name); }
  // The first node of the kind whose source offset lies on the line.
  int32_t NodeOnLine(uint16_t kind, int32_t line) { return NodeOn(line, kind); }
  // A fresh typing context over the unit, for asking the typing queries directly.
  Typer MakeTyper() {
    Typer t;
    InitTyper(t, Typing(), counters);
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
};

}  // namespace vexa::testing
