// Tables of checking-pass cases: a small source taken through the front and
// typing, and the diagnostics of the ids the case is about, as
// "line:ID message" lines in report order.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/source.h"
#include "symbols/checker/checker.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {

struct CheckCase {
  const char* name;
  const char* source;
  std::vector<std::string> ids;  // the ids the case looks at
  const char* expected;          // "line:ID message" lines
};

inline std::string CheckedDiags(FrontUnit& f, const std::vector<std::string>& ids) {
  std::string out;
  for (const Diagnostic& d : f.c.diagnostics.pending) {
    const std::string id = kDiagnosticRows[d.row].id;
    bool wanted = false;
    for (const std::string& w : ids) wanted = wanted || w == id;
    if (!wanted) continue;
    const SourceLocation loc = ResolveLocation(f.c.sources, d.range.start);
    out += std::to_string(loc.line) + ":" + id + " " + d.message + "\n";
  }
  return out;
}

template <size_t N>
void RunCases(const CheckCase (&cases)[N]) {
  for (const CheckCase& c : cases) {
    FrontUnit f(c.source);
    f.Type();
    EXPECT_EQ(CheckedDiags(f, c.ids), c.expected) << c.name << "\n" << f.Messages();
  }
}

// Points a Checker at the tables of a typed unit, for tests that ask the
// checking pass's queries directly.
inline void PointChecker(Checker& k, FrontUnit& f) {
  k.tree = &f.u.tree;
  k.symbols = &f.u.symbols;
  k.types = &f.u.types;
  k.interner = &f.c.interner;
  k.sink = &f.c.diagnostics;
  k.nodeInfo = &f.u.info;
  k.rootNode = f.u.root;
}

}  // namespace vexa::testing
