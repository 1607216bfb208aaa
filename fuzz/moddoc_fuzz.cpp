// Fuzz target: a module's interface text as the build reads it back (the
// split into its two sources, the header lines) and as the documentation
// reads it (items, members, the four outputs). Interface texts come back
// from the module cache, so no text may crash the compiler or make it read
// out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "src/docs/doc_model.h"
#include "src/run/module_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string mainPart, publicPart;
  vexa::SplitInterfaceText(text, mainPart, publicPart);
  vexa::ModuleTable table;
  vexa::AddModuleRow(table, "geo", "");
  vexa::AddModuleRow(table, "util", "");
  table.texts[0] = text;
  std::vector<int32_t> found;
  vexa::ReadInterfaceHeader(table, 0, "uses", found);
  vexa::ReadInterfaceHeader(table, 0, "reexport", found);
  (void)vexa::InterfaceHeaderLines(text, "joins");

  vexa::DocModule doc;
  doc.buildNamespaces = {"__vxa_mod_geo", "__vxa_mod_util"};
  doc.buildShortNames = {"geo", "util"};
  vexa::BuildDocModule(doc, text, "geo", "", {});
  doc.doc = text;
  (void)vexa::DocMarkdownText(doc);
  (void)vexa::DocHtmlText(doc);
  (void)vexa::DocJsonText(doc);
  (void)vexa::DocIndexText(doc);
  (void)vexa::DocSummary(text);
  return 0;
}
