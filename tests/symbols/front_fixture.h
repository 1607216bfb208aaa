// One source text taken through the compiler's front in process, as the
// listing modes take a file: preprocessing, parsing, declaration collection,
// name resolution, then (on request) typing and the undeclared-name report.
#pragma once

#include <string>
#include <vector>

#include "src/run/context.h"
#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/source.h"
#include "symbols/typing/typing.h"
#include "src/driver/unit_front.h"

namespace vexa::testing {

struct FrontUnit {
  CompilerContext c;
  UnitFront u;
  TypingCounters counters;
  size_t frontDiags = 0;

  explicit FrontUnit(const std::string& text, const std::string& path = "/front/main.vx") {
    InitCompilerContext(c);
    c.diagnostics.holdOutput = true;
    SetErrorLimit(c.diagnostics, 1000);
    c.options.codegen.target = kTargetLinuxX64;
    const int32_t file = LoadSourceOverlay(c.sources, path, text);
    BuildUnitFront(c, file, 1, u);
    frontDiags = c.diagnostics.pending.size();
  }
  ~FrontUnit() { FreeCompilerContext(c); }
  // Typing and the undeclared-name report, as the listings run them.
  void Type() { TypeUnitFront(c, u, counters); }
  // Typing alone, for tests that run the report themselves.
  void TypeOnly() {
    RunTypingPass(TypingInput{&u.tree, &u.symbols, &u.types, &c.interner, &c.diagnostics, &u.info}, counters);
  }
  // The diagnostics reported since `from`, "ID message" a line, each note
  // below its diagnostic as "  note ID message".
  std::string Messages(size_t from = 0) const {
    std::string s;
    for (size_t i = from; i < c.diagnostics.pending.size(); ++i) {
      const Diagnostic& d = c.diagnostics.pending[i];
      s += std::string(kDiagnosticRows[d.row].id) + " " + d.message + "\n";
      for (const RelatedNote& n : d.notes) s += "  note " + std::string(kDiagnosticRows[n.row].id) + " " + n.message + "\n";
    }
    return s;
  }
  // Only the lines of the given diagnostic ids (notes kept with them).
  std::string MessagesOf(const std::vector<std::string>& ids, size_t from = 0) const {
    std::string s;
    for (size_t i = from; i < c.diagnostics.pending.size(); ++i) {
      const Diagnostic& d = c.diagnostics.pending[i];
      const std::string id = kDiagnosticRows[d.row].id;
      bool wanted = false;
      for (const std::string& w : ids) wanted = wanted || w == id;
      if (!wanted) continue;
      s += id + " " + d.message + "\n";
      for (const RelatedNote& n : d.notes) s += "  note " + std::string(kDiagnosticRows[n.row].id) + " " + n.message + "\n";
    }
    return s;
  }
};

}  // namespace vexa::testing
