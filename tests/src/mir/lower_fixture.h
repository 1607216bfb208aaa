// One vexa source text taken through the front and typing in process, then
// lowered into a fresh MirModule, as the driver lowers a unit.
#pragma once

#include <string>

#include "src/driver/unit_front.h"
#include "src/mir/lower.h"
#include "src/mir/lowerer.h"
#include "src/mir/mir.h"
#include "symbols/tables/udt_layout.h"
#include "tests/symbols/front_fixture.h"

namespace vexa::testing {

struct LoweredUnit {
  FrontUnit front;
  UdtLayoutTable layouts;
  MirModule module;
  LoweringStats stats;
  int32_t functions = 0;

  // `pointerBits` 32 types and lowers the unit for a target with 32-bit
  // pointers, which the driver offers no target for yet.
  // `prepare`, when given, changes the typed tree before it is lowered: a
  // tree the checks would not hand on, for the lowering's own reports.
  explicit LoweredUnit(const std::string& text, int32_t options = 0, int32_t pointerBits = 64,
                       void (*prepare)(FrontUnit&) = nullptr)
      : front(text) {
    if (pointerBits == 32) {
      front.u.layout.pointerBits = 32;
      front.u.types.layout.pointerBits = 32;
    }
    front.Type();
    if (prepare) prepare(front);
    InitMirModule(module);
    LayoutUdts(front.u.symbols, front.u.types, layouts, &front.c.interner);
    LowerInput in = LowerInputOfUnit(front.c, front.u);
    in.udtLayouts = &layouts;
    in.options = options;
    functions = LowerUnit(in, module, stats);
    // As the driver does once it has freed what lowering read.
    if (options & kLowerPackFinished) UnpackMirModule(module);
  }
  ~LoweredUnit() { FreeMirModule(module); }
  LoweredUnit(const LoweredUnit&) = delete;
  LoweredUnit& operator=(const LoweredUnit&) = delete;

  // The MIR text of the whole module.
  std::string Text() const { return PrintMir(module, front.c.interner); }
  // The verifier's report, "" when the module is clean.
  std::string Faults() const {
    MirVerifyResult r = VerifyMir(module, front.c.interner, false);
    return r.faultCount ? r.report : "";
  }
  // The skip-site table as "file:line count" entries separated by spaces.
  std::string Skips() const {
    std::string s;
    for (size_t i = 0; i < stats.skipFiles.size(); ++i) {
      if (!s.empty()) s += " ";
      s += InternedText(front.c.interner, stats.skipFiles[i]) + ":" + std::to_string(stats.skipLines[i]) + " " +
           std::to_string(stats.skipCounts[i]);
    }
    return s;
  }
};

// Points a Lowerer at a lowered unit's tables, for tests that call the
// lowering's helpers directly.
inline void PointLowerer(Lowerer& l, LoweredUnit& u) {
  l.tree = &u.front.u.tree;
  l.symbols = &u.front.u.symbols;
  l.types = &u.front.u.types;
  l.interner = &u.front.c.interner;
  l.info = &u.front.u.info;
  l.module = &u.module;
}

}  // namespace vexa::testing
