#include "src/driver/docgen.h"

#include "platform/fs.h"
#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/paths.h"
#include "src/docs/doc_model.h"
#include "src/driver/driver.h"
#include "src/driver/modresolve/packages.h"
#include "src/driver/module_emit.h"
#include "src/run/module_table.h"
#include "src/toolchain/events.h"

namespace vexa {

int32_t GenerateApiDocs(CompilerContext& c, const std::string& moduleDir, const std::string& outDir) {
  // The module is built first, as for --emit-vxi, so that its interface exists.
  int32_t exitCode = 0;
  const int32_t m = EmitModuleInterface(c, moduleDir, exitCode);
  if (m < 0) return exitCode;
  const ModuleTable& t = c.modules;
  const size_t k = static_cast<size_t>(m);
  DocModule doc;
  for (const std::string& name : t.names) {
    doc.buildNamespaces.push_back(ModuleNamespaceName(name));
    const size_t dot = name.rfind('.');
    doc.buildShortNames.push_back(dot == std::string::npos ? name : name.substr(dot + 1));
  }
  std::vector<std::string> names, files;
  ListModuleSources(t.dirs[k], names, false);
  for (const std::string& n : names) files.push_back(JoinPath(t.dirs[k], n));
  BuildDocModule(doc, t.texts[k], t.names[k], t.dirs[k], files);
  doc.importPath = ModuleImportPath(c, t.dirs[k]);

  const std::string& chain = t.names[k];
  const std::string parts = JoinPath(outDir, ".parts");
  const std::pair<std::string, std::string> outputs[] = {
      {JoinPath(outDir, chain + ".md"), DocMarkdownText(doc)},
      {JoinPath(outDir, chain + ".html"), DocHtmlText(doc)},
      {JoinPath(parts, chain + ".json"), DocJsonText(doc)},
      {JoinPath(parts, chain + ".idx"), DocIndexText(doc)},
  };
  for (const auto& [path, text] : outputs) {
    const std::string parent = ParentDir(path);
    if (!parent.empty() && !vx::IsDirectory(parent)) (void)vx::CreateDirAll(parent);
    // Written whole or not at all, so a reader never meets half a page.
    if (vx::IsDirectory(path) || !vx::WriteAtomic(path, text)) {
      // A failed write is the tool's failure, not an error of the module.
      return ReportToolFailure(c, 5, kVXA1208, path);
    }
  }
  if (c.buildEvents) c.buildEvents->documentedChains.push_back(chain);
  return 0;
}

}  // namespace vexa
