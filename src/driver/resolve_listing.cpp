// The --resolve listing of the compiler command: each loaded file is
// preprocessed, parsed, declared and name-resolved as a unit of its own,
// and the resolver's report is printed for it.
#include "src/driver/resolve_listing.h"

#include "src/run/context.h"
#include "src/driver/unit_front.h"
#include "symbols/linkage/mangle.h"

namespace vexa {

int32_t RunResolveListing(CompilerContext& c, std::string& out) {
  if (c.options.dumps.dumpMangle) {
    // The linkage names are read after name resolution, as lowering reads them.
    return RunPerFileListing(c, out, [&](UnitFront& u) {
      MangleContext m;
      m.tree = &u.tree;
      m.symbols = &u.symbols;
      m.types = &u.types;
      m.names = &c.interner;
      m.info = &u.info;
      return DumpMangledNames(m);
    });
  }
  if (!c.options.dumps.resolveOnly) return -1;
  return RunPerFileListing(c, out, [&](UnitFront& u) {
    return ResolveReport(u.tree, u.symbols, u.types, c.interner, u.info, u.stats);
  });
}

}  // namespace vexa
