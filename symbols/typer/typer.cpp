/*
 * Binds a Typer to its unit's tables and checks its sweep lists by comparing node counts.
 */
#include "symbols/typer/typer.h"

#include "src/parse/ast.h"

namespace vexa {

bool RareKindsValid(const Typer& t) { return t.rareKindsNodeCount == NodeCount(*t.tree); }

// `counters` must outlive `t`, which keeps its address.
void InitTyper(Typer& t, const TypingInput& in, TypingCounters& counters) {
  t.tree = in.tree;
  t.symbols = in.symbols;
  t.types = in.types;
  t.names = in.names;
  t.diags = in.diags;
  t.info = in.info;
  t.counters = &counters;
}

}  // namespace vexa
