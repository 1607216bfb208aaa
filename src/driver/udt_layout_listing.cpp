#include "src/driver/udt_layout_listing.h"

#include "src/run/context.h"
#include "symbols/types/itable.h"
#include "symbols/tables/udt_layout.h"
#include "src/driver/unit_front.h"
#include "symbols/types/vtable.h"

namespace vexa {

int32_t RunLayoutListing(CompilerContext& c, std::string& out) {
  const CompilerOptions& o = c.options;
  if (!o.dumps.dumpUdt && !o.dumps.dumpVtable && !o.dumps.dumpItable) return -1;
  // One listing per run, the first asked for in this order; each runs only
  // the passes it shows, so a listing never adds the layout rules' errors.
  return RunPerFileListing(c, out, [&](UnitFront& u) {
    if (o.dumps.dumpVtable) {
      VtableTable vtables;
      vtables.pointerBits = u.layout.pointerBits;
      BuildVtables(u.tree, u.symbols, u.types, u.info, vtables, c.interner);
      return DumpVtables(u.tree, vtables, u.types, u.symbols, c.interner);
    }
    if (o.dumps.dumpItable) {
      InterfaceTable interfaces;
      CollectInterfaces(u.tree, u.symbols, u.types, u.info, c.interner, c.diagnostics, interfaces);
      BuildInterfaceTables(u.tree, u.symbols, u.types, u.info, c.interner, c.diagnostics, interfaces);
      return DumpInterfaces(u.tree, interfaces, u.types, c.interner);
    }
    UdtLayoutTable udts;
    LayoutUdts(u.symbols, u.types, udts, &c.interner);
    return DumpUdts(udts, u.types, c.interner, u.symbols);
  });
}

}  // namespace vexa
