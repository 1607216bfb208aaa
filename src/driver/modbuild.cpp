#include "src/driver/modbuild.h"

#include <algorithm>
#include <map>

#include "platform/fs.h"
#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/paths.h"
#include "src/base/text.h"
#include "src/toolchain/cache_store.h"
#include "src/toolchain/events.h"
#include "src/toolchain/unit_cache.h"
#include "src/driver/driver.h"
#include "src/driver/modresolve/packages.h"
#include "src/driver/pipeline.h"
#include "src/driver/scan_mode.h"
#include "src/driver/ppconfig.h"
#include "src/driver/unit_front.h"
#include "src/modules/interface_bind.h"
#include "src/run/module_table.h"
#include "src/pp/preprocessor.h"
#include "symbols/typing/typing.h"

namespace vexa {

namespace {

struct GraphModule {
  ModuleRef ref;
  std::vector<int32_t> files;
  int32_t importOffset = 0;
  int32_t linkage = 0, linkageOffset = 0;  // the link kind the program fixed, and where
};

const char* LinkageName(int32_t kind) { return kind == 1 ? "static" : "dynamic"; }

// An import's link kind must be one the module's package ships, and a
// program links a module one way only.
void TakeImportLinkage(CompilerContext& c, const ImportRecord& rec, GraphModule& m) {
  if (rec.link == 0) return;
  const std::string name = LinkageName(rec.link);
  const std::string links = VendorLinksOf(c, m.ref.package, m.ref.key);
  if (links.empty()) {
    ReportDiag(c.diagnostics, kVXA0155, SpanAt(rec.offset), name, rec.path, m.ref.package);
  } else if (links.find("|" + name + "|") == std::string::npos) {
    ReportDiag(c.diagnostics, kVXA0156, SpanAt(rec.offset), name, m.ref.package, m.ref.key);
  } else if (m.linkage == 0) {
    m.linkage = rec.link;
    m.linkageOffset = rec.offset;
  } else if (m.linkage != rec.link) {
    ReportDiag(c.diagnostics, kVXA0157, SpanAt(rec.offset), m.ref.key, name, LinkageName(m.linkage));
    AddRelatedNote(c.diagnostics, kVXA0906, SpanAt(m.linkageOffset));
  }
}

// The imports a file's header states, read without reporting anything: the
// unit's own compile reports what is wrong with them. A run that lists the
// graph compiles no unit, so there the header's faults are its own: an
// import it cannot read would otherwise leave its module out of the graph
// (and out of what doc documents) with nothing said and a success.
std::vector<ImportRecord> HeaderImports(CompilerContext& c, int32_t file) {
  const bool graphOnly = c.options.modules.printGraph;
  PpConfig config = PpConfigFor(c, file, 1);
  config.headerMode = 1;
  config.quiet = graphOnly ? 0 : 1;
  config.importsEnabled = 1;
  config.importHook = nullptr;
  config.moduleFiles = nullptr;
  PpOutput out;
  InitPreprocessor(out);
  DiagnosticSink scratch;
  InitDiagnosticSink(scratch);
  SetDiagSourceTable(scratch, &c.sources);
  scratch.holdOutput = true;
  PpDrain(c.sources, file, c.interner, c.keywords, graphOnly ? c.diagnostics : scratch, config, out);
  std::vector<ImportRecord> imports = out.imports;
  FreePreprocessor(out);
  return imports;
}

// The module unit fields of the context for module m.
void SelectModuleUnit(CompilerContext& c, int32_t m) {
  const ModuleTable& t = c.modules;
  const size_t k = static_cast<size_t>(m);
  c.unit.key = t.names[k];
  const size_t dot = t.names[k].rfind('.');
  c.unit.name = dot == std::string::npos ? t.names[k] : t.names[k].substr(dot + 1);
  c.unit.fileIds = t.files[k];
  c.unit.fileCount = static_cast<int32_t>(t.files[k].size());
  c.unit.package = t.packages[k];
  c.unit.packageDir = t.packageDirs[k];
  c.unit.linkage = k < t.linkages.size() ? t.linkages[k] : 0;
}

void MarkModuleFile(CompilerContext& c, int32_t file) {
  std::vector<uint8_t>& mark = c.modules.moduleFileMark;
  if (file <= 0) return;
  if (mark.size() <= static_cast<size_t>(file)) mark.resize(static_cast<size_t>(file) + 1, 0);
  mark[static_cast<size_t>(file)] = 1;
}

// Reports the first import cycle met; true when there is one.
bool FindCycle(CompilerContext& c, const std::vector<GraphModule>& mods, const std::vector<std::vector<std::pair<int32_t, int32_t>>>& out) {
  const size_t n = mods.size();
  std::vector<uint8_t> state(n, 0);
  std::vector<int32_t> path, pathOffsets;
  bool found = false;
  // Depth-first, on an explicit stack of (module, next edge).
  for (size_t start = 0; start < n && !found; ++start) {
    if (state[start]) continue;
    std::vector<std::pair<int32_t, size_t>> stack = {{static_cast<int32_t>(start), 0}};
    state[start] = 1;
    path = {static_cast<int32_t>(start)};
    pathOffsets = {0};
    while (!stack.empty() && !found) {
      auto& [m, next] = stack.back();
      const auto& edges = out[static_cast<size_t>(m)];
      if (next >= edges.size()) {
        state[static_cast<size_t>(m)] = 2;
        stack.pop_back();
        path.pop_back();
        pathOffsets.pop_back();
        continue;
      }
      const auto [t, offset] = edges[next++];
      if (state[static_cast<size_t>(t)] == 0) {
        state[static_cast<size_t>(t)] = 1;
        stack.emplace_back(t, 0);
        path.push_back(t);
        pathOffsets.push_back(offset);
      } else if (state[static_cast<size_t>(t)] == 1) {
        const size_t g = static_cast<size_t>(std::find(path.begin(), path.end(), t) - path.begin());
        std::string text;
        for (size_t j = g; j < path.size(); ++j) text += mods[static_cast<size_t>(path[j])].ref.key + " -> ";
        text += mods[static_cast<size_t>(t)].ref.key;
        ReportDiag(c.diagnostics, kVXA0141, SpanAt(offset), text);
        for (size_t j = g + 1; j < path.size(); ++j) AddRelatedNote(c.diagnostics, kVXA0906, SpanAt(pathOffsets[j]));
        found = true;
      }
    }
  }
  return found;
}

}  // namespace

bool IsModuleSourceFile(const CompilerContext& c, int32_t file) {
  const std::vector<uint8_t>& mark = c.modules.moduleFileMark;
  return file > 0 && static_cast<size_t>(file) < mark.size() && mark[static_cast<size_t>(file)];
}

bool ResolveModuleGraph(CompilerContext& c) {
  std::vector<GraphModule> mods;
  c.modules = ModuleTable{};
  c.importTargets.clear();
  c.modulesReady = true;
  const int32_t errorsBefore = ErrorCount(c.diagnostics);
  std::string package, packageDir;
  std::vector<int32_t> roots;
  for (int32_t f = 1; f <= SourceFileCount(c.sources); ++f) {
    const SourceFile* sf = SourceFileAt(c.sources, f);
    if (sf && !sf->synthetic) roots.push_back(f);
  }
  if (roots.empty()) return true;
  std::map<std::string, int32_t> byKey;
  std::vector<std::vector<std::pair<int32_t, int32_t>>> edges;  // per module: (imported module, offset)
  auto addModule = [&](const ModuleRef& ref, int32_t offset) {
    auto [it, fresh] = byKey.emplace(ref.key, static_cast<int32_t>(mods.size()));
    if (fresh) {
      mods.push_back({ref, {}, offset});
      edges.emplace_back();
    }
    return it->second;
  };
  auto addImports = [&](int32_t file, int32_t from, const std::string& dir, const std::string& pkg,
                        const std::string& pkgDir) {
    for (const ImportRecord& rec : HeaderImports(c, file)) {
      ModuleRef ref;
      if (!ResolveImport(c, ImportRequest{rec.path, rec.offset}, dir, pkg, pkgDir, ref)) continue;
      const int32_t target = addModule(ref, rec.offset);
      TakeImportLinkage(c, rec, mods[static_cast<size_t>(target)]);
      c.importTargets[{file, rec.path}] = target;
      if (from >= 0) edges[static_cast<size_t>(from)].emplace_back(target, rec.offset);
    }
  };

  if (c.unit.fileCount > 0) {
    // A module folder is the input: the module is the graph's first row,
    // its files already loaded.
    ModuleRef self{NormalizePath(ParentDir(SourceFileName(c.sources, c.unit.fileIds.front()))), c.unit.key,
                   c.unit.package, c.unit.packageDir};
    addModule(self, 0);
    mods[0].files = c.unit.fileIds;
    for (int32_t f : c.unit.fileIds) MarkModuleFile(c, f);
  } else {
    if (!FindRootPackage(c, package, packageDir)) return false;
    for (int32_t root : roots) addImports(root, -1, ParentDir(SourceFileName(c.sources, root)), package, packageDir);
    if (mods.empty()) return ErrorCount(c.diagnostics) == errorsBefore;
  }
  // Modules are visited in the order they were found; each one's files may
  // add more.
  for (size_t m = 0; m < mods.size(); ++m) {
    const ModuleRef ref = mods[m].ref;
    if (mods[m].files.empty()) {
      std::vector<std::string> names;
      std::string unreadable;
      ListModuleSources(ref.dir, names, WantsTestFiles(c, ref.package, ref.dir), &unreadable);
      if (names.empty()) {
        ReportNoModuleSources(c, ref.dir, unreadable, mods[m].importOffset);
        continue;
      }
      for (const std::string& name : names) {
        const std::string path = JoinPath(ref.dir, name);
        std::string failure;
        const int32_t id = LoadSourceFile(c.sources, path, failure);
        if (!id) {
          ReportDiagNoRange(c.diagnostics, kVXA0001, path, failure);
          continue;
        }
        mods[m].files.push_back(id);
        MarkModuleFile(c, id);
      }
    }
    for (int32_t f : std::vector<int32_t>(mods[m].files))
      addImports(f, static_cast<int32_t>(m), ref.dir, ref.package, ref.packageDir);
  }
  // A build stops at a missing or unreadable module. A scan for code
  // intelligence goes on without it: an import being typed, or a module
  // renamed or deleted by another program, would otherwise take every
  // other module's names from the importing file. An import that did not
  // resolve binds nothing, and a module without sources is scanned as none.
  if (!c.scanOutput && ErrorCount(c.diagnostics) > errorsBefore) return false;
  if (FindCycle(c, mods, edges)) return false;

  ModuleTable& t = c.modules;
  const std::vector<uint8_t> marks = t.moduleFileMark;
  for (const GraphModule& g : mods) {
    const size_t k = static_cast<size_t>(AddModuleRow(t, g.ref.key, g.ref.dir));
    t.files[k] = g.files;
    t.packages[k] = g.ref.package;
    t.packageDirs[k] = g.ref.packageDir;
    t.linkages[k] = g.linkage;
  }
  t.moduleFileMark = marks;
  for (size_t m = 0; m < mods.size(); ++m)
    for (const auto& [to, offset] : edges[m]) {
      t.edgeFrom.push_back(static_cast<int32_t>(m));
      t.edgeTo.push_back(to);
    }
  BuildModuleGraph(t);
  // Dependencies first; among the modules ready at once, the smallest name.
  std::vector<int32_t> pending(mods.size(), 0);
  for (size_t m = 0; m < mods.size(); ++m) pending[m] = static_cast<int32_t>(edges[m].size());
  std::vector<uint8_t> done(mods.size(), 0);
  for (size_t step = 0; step < mods.size(); ++step) {
    int32_t pick = -1;
    for (size_t m = 0; m < mods.size(); ++m)
      if (!done[m] && pending[m] == 0 && (pick < 0 || t.names[m] < t.names[static_cast<size_t>(pick)]))
        pick = static_cast<int32_t>(m);
    if (pick < 0) break;
    done[static_cast<size_t>(pick)] = 1;
    t.buildOrder.push_back(pick);
    for (size_t m = 0; m < mods.size(); ++m)
      for (const auto& [to, offset] : edges[m])
        if (to == pick) --pending[m];
  }
  return true;
}

bool FrontModules(CompilerContext& c, int32_t skip) {
  const ModuleUnit saved = c.unit;
  bool ok = true;
  for (int32_t m : c.modules.buildOrder) {
    const std::vector<int32_t>& files = c.modules.files[static_cast<size_t>(m)];
    if (files.empty() || m == skip) continue;
    SelectModuleUnit(c, m);
    const int32_t errors = ErrorCount(c.diagnostics);
    UnitFront u;
    BuildUnitFront(c, files.front(), 1, u);
    TypingCounters counters;
    if (!u.pp.langError) TypeUnitFront(c, u, counters);
    if (ErrorCount(c.diagnostics) > errors) {
      ok = false;
      break;
    }
    WriteModuleInterface(c, u.pp, u.tree, u.symbols, u.types, u.info);
  }
  c.unit = saved;
  return ok;
}

void ScanImportedModules(CompilerContext& c, int32_t skip) {
  if (!c.scanOutput) return;
  const ModuleUnit saved = c.unit;
  c.scanOutput->importing = true;
  for (int32_t m : c.modules.buildOrder) {
    const std::vector<int32_t>& files = c.modules.files[static_cast<size_t>(m)];
    if (files.empty() || m == skip) continue;
    SelectModuleUnit(c, m);
    UnitFront u;
    u.keepMacros = true;
    BuildUnitFront(c, files.front(), 1, u);
    TypingCounters counters;
    if (!u.pp.langError) RunUnitTyping(c, u, counters);
    // A module being edited still binds in its importers as far as it goes.
    WriteModuleInterface(c, u.pp, u.tree, u.symbols, u.types, u.info);
    CollectScanRecords(c, u);
  }
  c.scanOutput->importing = false;
  c.unit = saved;
}

bool ListModuleUnit(CompilerContext& c, int32_t m, TextList& objects, TextList& temporaries, int32_t& exitCode) {
  if (m < 0 || static_cast<size_t>(m) >= c.modules.files.size() || c.modules.files[static_cast<size_t>(m)].empty())
    return false;
  const ModuleUnit saved = c.unit;
  SelectModuleUnit(c, m);
  const int32_t errors = ErrorCount(c.diagnostics);
  TextList restart;
  CompileUnit(c, c.modules.files[static_cast<size_t>(m)].front(), 1, 1, 1, false, objects, temporaries, exitCode,
              restart);
  c.unit = saved;
  return exitCode == 0 && ErrorCount(c.diagnostics) == errors;
}

namespace {

// The key of a module's cache entry: the format of its interface, the
// compiler, the arguments, the module's files and the interfaces of every
// module it depends on. The stamps of the files it read are the entry's own.
std::string ModuleCacheKey(const CompilerContext& c, const UnitPlan& plan, int32_t m) {
  const ModuleTable& t = c.modules;
  std::string k = "vxi-format 1\n";
  k += "vexa " + CompilerStamp() + "\n";
  k += "args" + plan.argSignature + "\n";
  k += IncludeFoldersKeyText(c);
  k += "module " + t.names[static_cast<size_t>(m)] + "\n";
  // The defines a module compiles with come from its package's project
  // file and the link kind, neither of which is a file it read.
  std::vector<std::string> defines;
  UnitDefines(c, defines);
  for (const std::string& d : defines) k += "define " + d + "\n";
  for (int32_t f : t.files[static_cast<size_t>(m)]) k += "file " + AbsolutePath(SourceFileName(c.sources, f)) + "\n";
  std::vector<uint8_t> visited;
  std::vector<int32_t> order;
  CollectDependencyOrder(t, m, visited, order);
  for (int32_t d : order)
    if (d != m) k += "dep " + t.names[static_cast<size_t>(d)] + " " + t.hashes[static_cast<size_t>(d)] + "\n";
  return k;
}

}  // namespace

// Where a -c run writes the program's object: beside -o, else beside the
// first source file of the program.
static std::string ProgramObjectFolder(const CompilerContext& c, const std::string& output) {
  if (!output.empty()) return ParentDir(output);
  for (int32_t f = 1; f <= SourceFileCount(c.sources); ++f) {
    const SourceFile* sf = SourceFileAt(c.sources, f);
    if (sf && !sf->synthetic && !IsModuleSourceFile(c, f)) return ParentDir(SourceFileName(c.sources, f));
  }
  return "";
}

bool CollectModuleRuntimeFiles(CompilerContext& c) {
  c.runtimeFiles.clear();
  const CompilerOptions& o = c.options;
  if (o.link.noCopyLibs || o.output.compileOnly || o.output.outputKind == 2 || o.output.outputPath.empty()) return true;
  bool ok = true;
  const ModuleTable& t = c.modules;
  for (int32_t m : t.buildOrder) {
    const size_t k = static_cast<size_t>(m);
    std::vector<std::string> entries, paths;
    VendorRuntimeFiles(c, t.packages[k], t.names[k], t.dirs[k], entries, paths);
    for (size_t i = 0; i < paths.size(); ++i) {
      if (!vx::IsRegularFile(paths[i])) {
        ReportDiagNoRange(c.diagnostics, kVXA0176, t.names[k], entries[i], paths[i]);
        ok = false;
      } else if (std::find(c.runtimeFiles.begin(), c.runtimeFiles.end(), paths[i]) == c.runtimeFiles.end()) {
        c.runtimeFiles.push_back(paths[i]);
      }
    }
  }
  return ok;
}

bool CompileModules(CompilerContext& c, UnitPlan& cache, TextList& objects, TextList& temporaries, int32_t& exitCode) {
  if (c.options.output.emitIr || c.options.output.emitAsm) {
    ReportDiagNoRange(c.diagnostics, kVXA0992, "--emit-ir and --emit-asm of a program that imports modules");
    return false;
  }
  // What the modules need beside the program at run time must exist before
  // anything is compiled.
  if (!CollectModuleRuntimeFiles(c)) return false;
  // A check run (--frontend-only) goes through the same steps without objects.
  const bool objectsWanted = !c.options.run.frontendOnly;
  const ModuleUnit saved = c.unit;
  bool ok = true;
  int32_t index = 0;
  const int32_t count = static_cast<int32_t>(c.modules.names.size());
  const std::string programOutput = c.options.output.outputPath;
  for (int32_t m : c.modules.buildOrder) {
    const std::vector<int32_t>& files = c.modules.files[static_cast<size_t>(m)];
    if (files.empty()) continue;
    SelectModuleUnit(c, m);
    // With -c a module folder given as the input is the run's own unit,
    // written where -o says; the modules it imports may come from the cache.
    const bool selfUnit = saved.fileCount > 0 && saved.key == c.unit.key;
    const bool compileOnly = c.options.output.compileOnly;
    const std::string moduleObject =
        compileOnly && !selfUnit ? JoinPath(ProgramObjectFolder(c, programOutput), c.unit.key + ".o") : "";
    std::string key;
    if (!cache.cacheDir.empty() && !(compileOnly && selfUnit)) {
      key = ModuleCacheKey(c, cache, m);
      std::string text;
      // An entry whose interface is not this module's (a damaged or foreign
      // file) is a miss: the module is compiled again and the entry replaced.
      const std::string head = "'' vexa-interface 1\n'' module " + c.unit.key + "\n";
      const std::string label = "module " + c.unit.key;
      if (!ReadUnitEntryFile(cache, key, "iface.vxi", text) ||
          text.compare(0, head.size(), head) != 0) {
        ExplainUnitMiss(c, cache, files.front(), key, label);
      } else if (UnitCacheHit(c, cache, files.front(), key, objects, label)) {
        StoreModuleInterface(c.modules, c.sources, m, text);
        EventUnit(c.buildEvents, "module", c.unit.key, "hit");
        if (compileOnly) {
          // The object is the build's output: a copy beside the program's.
          // One that cannot be made fails the build; an old object left
          // there must not pass for this one.
          const std::string cached = LinkedObjectPath(c, objects.back());
          objects.back() = moduleObject;
          if (!vx::CopyFile(cached, moduleObject, vx::CopyExisting::Replace)) {
            exitCode = ReportToolFailure(c, 5, kVXA0171, cached, moduleObject);
            ok = false;
            break;
          }
          c.modules.compileOnlyObjects.push_back(c.unit.key);
        }
        continue;
      }
    }
    const int32_t errors = ErrorCount(c.diagnostics);
    const size_t before = objects.size();
    const size_t libs = c.linkLibraries.size(), paths = c.linkLibraryPaths.size(), libFiles = c.linkLibraryFiles.size();
    // The entry says whether the module needs the thread-safe runtime
    // itself: a later build may take it from the cache without the modules
    // that needed it before it in this one.
    c.unit.needsThreadedRuntimeUnit = false;
    TextList restart;
    // Module objects take unit numbers after the program's own, so their
    // temporary names never meet.
    // With -c a module's object is named after the module; otherwise it is
    // a temporary whose unit number follows the program's own.
    ++index;
    if (c.options.output.compileOnly) {
      // -o names the program's object, not the modules': an imported
      // module's object lies beside it, named by the module's full name (two
      // modules of one name in different packages never share a file), as
      // the program object's record of its modules says.
      c.options.output.outputPath = moduleObject;
    }
    std::vector<Diagnostic> warnings;
    c.diagnostics.warningCapture = &warnings;
    if (c.options.output.compileOnly) {
      CompileUnit(c, files.front(), 1, 1, 1, true, objects, temporaries, exitCode, restart);
      c.options.output.outputPath = programOutput;
    } else {
      CompileUnit(c, files.front(), 1000 + index, 1000 + count, 1, true, objects, temporaries, exitCode, restart);
    }
    c.diagnostics.warningCapture = nullptr;
    const bool failed =
        exitCode != 0 || ErrorCount(c.diagnostics) > errors || (objectsWanted && objects.size() == before);
    EventUnit(c.buildEvents, "module", c.unit.key, failed ? "failed" : "miss");
    if (failed) {
      ok = false;
      break;
    }
    if (!objectsWanted) continue;
    if (c.options.output.compileOnly) c.modules.compileOnlyObjects.push_back(c.unit.key);
    if (!cache.cacheDir.empty() && c.options.run.verbose && c.unitExpandsDateTime) {
      const std::string line = "module " + c.unit.key + ": not stored (it expands __DATE__, __DATE_ISO__ or __TIME__)\r\n";
      (void)WriteToStdout(line);
    }
    const std::string unrepeatable = UnrepeatableWarnings(c, warnings);
    if (!cache.cacheDir.empty() && c.options.run.verbose && c.unitCacheable && !unrepeatable.empty()) {
      const std::string line = "module " + c.unit.key + ": not stored (" + unrepeatable + ")\r\n";
      (void)WriteToStdout(line);
    }
    // The entry keeps the module's warnings, reported again on each hit.
    if (!cache.cacheDir.empty() && c.unitCacheable && unrepeatable.empty()) {
      // Every file of the module is a file it read.
      std::string deps = c.unitDepsText;
      for (int32_t f : files) {
        const std::string path = AbsolutePath(SourceFileName(c.sources, f));
        const SourceFile* sf = SourceFileAt(c.sources, f);
        deps += (sf && !SourceLoadedStamp(*sf).empty() ? SourceLoadedStamp(*sf) : SourceStamp(path)) + "\t" + path + "\n";
      }
      NoteUnitForStore(cache, SourceFileName(c.sources, files.front()), key, objects.back(), deps,
                       LinkRequirementsText(c, libs, paths, libFiles, c.unit.needsThreadedRuntimeUnit),
                       c.modules.texts[static_cast<size_t>(m)], CachedWarningsText(c, warnings));
    }
  }
  c.unit = saved;
  return ok;
}

namespace {

// The chains module k imports, sorted, each once.
std::vector<std::string> ImportedChains(const ModuleTable& t, size_t k) {
  std::vector<std::string> imports;
  for (int32_t e = t.graphOffsets[k]; e < t.graphOffsets[k + 1]; ++e)
    imports.push_back(t.names[static_cast<size_t>(t.graphTargets[static_cast<size_t>(e)])]);
  std::sort(imports.begin(), imports.end());
  imports.erase(std::unique(imports.begin(), imports.end()), imports.end());
  return imports;
}

}  // namespace

std::string ModuleGraphListing(const CompilerContext& c) {
  const ModuleTable& t = c.modules;
  size_t width = 0;
  for (const std::string& n : t.names) width = std::max(width, n.size());
  width += 2;
  std::string out;
  for (int32_t m : t.buildOrder) {
    const size_t k = static_cast<size_t>(m);
    std::string line = t.names[k] + std::string(width - t.names[k].size(), ' ') + t.dirs[k];
    const std::vector<std::string> imports = ImportedChains(t, k);
    if (!imports.empty()) {
      line += "  [";
      for (size_t i = 0; i < imports.size(); ++i) line += (i ? " " : "") + imports[i];
      line += "]";
    }
    out += line + "\r\n";
  }
  return out;
}

void WriteModuleGraphJson(CompilerContext& c) {
  std::vector<std::string> roots;
  ModuleSearchRoots(c, roots);
  const CompilerOptions& o = c.options;
  const TextList includes(o.sources.includePaths.begin(),
                          o.sources.includePaths.begin() +
                              std::min<size_t>(o.sources.includePaths.size(),
                                               static_cast<size_t>(std::max(0, o.sources.commandLineIncludeCount))));
  WriteGraphJson(c.buildEvents, roots, ToolchainPkgDir(c), includes, o.sources.defines);
  const ModuleTable& t = c.modules;
  for (int32_t m : t.buildOrder) {
    const size_t k = static_cast<size_t>(m);
    std::vector<std::string> files;
    for (int32_t f : t.files[k]) files.push_back(SourceFileName(c.sources, f));
    WriteModuleJson(c.buildEvents, t.names[k], t.dirs[k], t.packages[k], files, ImportedChains(t, k));
  }
}

}  // namespace vexa
