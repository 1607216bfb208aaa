#include "src/driver/udt_layout_listing.h"

#include "src/driver/context.h"
#include "symbols/itable.h"
#include "symbols/layout_rules.h"
#include "symbols/udt_layout.h"
#include "src/driver/unit_front.h"
#include "symbols/vtable.h"

namespace vexa {

int32_t RunLayoutListing(CompilerContext& c, std::string& out) {
  if (!c.options.dumpUdt && !c.options.dumpVtable && !c.options.dumpItable) return -1;
  return RunPerFileListing(c, out, [&](UnitFront& u) {
    std::string text;
    if (c.options.dumpItable) {
      InterfaceTable interfaces;
      CollectInterfaces(u.tree, u.symbols, u.types, u.info, c.interner, c.diagnostics, interfaces);
      BuildInterfaceTables(u.tree, u.symbols, u.types, u.info, c.interner, c.diagnostics, interfaces);
      text += DumpInterfaces(u.tree, interfaces, u.types, c.interner);
    }
    UdtLayoutTable udts;
    LayoutUdts(u.symbols, u.types, udts, &c.interner);
    CheckUdtSizes(u.symbols, u.types, udts, c.interner, c.diagnostics);
    if (c.options.dumpUdt) text += DumpUdts(udts, u.types, c.interner, u.symbols);
    VtableTable vtables;
    vtables.pointerBits = u.layout.pointerBits;
    BuildVtables(u.tree, u.symbols, u.types, u.info, vtables, c.interner);
    CheckLayoutRules(u.tree, u.symbols, u.types, u.info, vtables, c.interner, c.diagnostics);
    CheckOverrideMarks(u.tree, vtables, c.interner, c.diagnostics);
    ReportOverrideMismatches(u.tree, vtables, c.interner, c.diagnostics);
    if (c.options.dumpVtable) text += DumpVtables(u.tree, vtables, u.types, u.symbols, c.interner);
    return text;
  });
}

}  // namespace vexa
