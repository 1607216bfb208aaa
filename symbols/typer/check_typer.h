// The typing pass's choices (overloads for an argument list, casts for a
// pointer or text target) asked by the checks over the unit's own tables,
// so that a check and typing never disagree about which conversion exists.
#pragma once

#include "symbols/checker/checker.h"
#include "symbols/typer/typer.h"

namespace vexa {

struct CheckTyper {
  TypingCounters counters;
  Typer t;
  // `report` false asks the choices only: whatever typing would say about
  // them goes nowhere.
  explicit CheckTyper(Checker& k, bool report = true) {
    TypingInput in;
    in.tree = k.tree;
    in.symbols = k.symbols;
    in.types = k.types;
    in.names = k.interner;
    in.diags = report ? k.sink : nullptr;
    in.info = k.nodeInfo;
    InitTyper(t, in, counters);
  }
};

}  // namespace vexa
