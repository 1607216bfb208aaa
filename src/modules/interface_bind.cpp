/*
 * Connects the imports of a compilation unit with the interfaces held in the module table. While
 * the preprocessor runs, the installed hook turns an import into the interface files to read and
 * records them in the context. BindModuleInterfaces comes after that, once the symbol table holds
 * the declarations of those files: it needs the recorded list and looks up each module's namespace
 * by name. It then adds the aliases, re-exports and joined overloads to the symbol table.
 * WriteModuleInterface goes the other way and stores the unit's own interface text, whose header
 * lines the binding step of an importer reads.
 */
#include "src/modules/interface_bind.h"

#include <algorithm>
#include <map>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/run/context.h"
#include "src/modules/interface_writer.h"
#include "src/run/module_table.h"
#include "src/parse/ast.h"
#include "src/pp/preprocessor.h"
#include "symbols/linkage/module_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Upper bound on the walk along nextSameName, so that the loop ends even if the chain were to run
// in a circle.
constexpr int32_t kJoinSteps = 99999;

int32_t ModuleCount(const CompilerContext& c) { return static_cast<int32_t>(c.modules.names.size()); }

// A symbol of kind namespace under a name of a scope, following the twin
// link from the other name space.
int32_t NamespaceIn(SymbolTable& t, int32_t scope, int32_t name) {
  // A name can stand for two symbols joined by twin. When the lookup hits the one that is no
  // namespace, the other is tried once; 0 means that neither is one.
  int32_t s = LookupInScope(t, scope, name);
  const Symbol* sym = SymbolAt(t, s);
  if (sym && sym->kind != kDeclNamespace) {
    s = sym->twin;
    sym = SymbolAt(t, s);
  }
  return sym && sym->kind == kDeclNamespace ? s : 0;
}

}  // namespace

// Gives the module's index in the table, or -1 when there are no modules or the import has no
// recorded target.
int32_t ModuleIndexOfImport(const CompilerContext& c, const ImportRecord& record) {
  if (ModuleCount(c) == 0) return -1;
  int32_t file = 0;
  // Called for the file it finds; the local offset is not needed. The file is part of the key, so
  // one path text can lead to different modules from different files.
  LocalOffset(c.sources, record.offset, file);
  auto it = c.importTargets.find({file, record.path});
  return it == c.importTargets.end() ? -1 : it->second;
}

// The context must be the CompilerContext that InstallInterfaceReader registered. An import that
// names no module returns false and leaves files and moduleName untouched.
bool InterfaceFilesForImport(void* context, const ImportRecord& record, std::vector<int32_t>& files,
                             std::string& moduleName) {
  CompilerContext& c = *static_cast<CompilerContext*>(context);
  const ModuleTable& t = c.modules;
  const int32_t m = ModuleIndexOfImport(c, record);
  if (m < 0) return false;
  moduleName = t.names[static_cast<size_t>(m)];
  std::vector<uint8_t> visited;
  std::vector<int32_t> order;
  CollectDependencyOrder(t, m, visited, order);
  // The public parts a receiver is entitled to: the imported module's, the
  // modules it re-exports (transitively), and those a dependency's
  // declarations use.
  std::vector<uint8_t> isPublic(t.names.size(), 0);
  std::vector<int32_t> stack = {m};
  while (!stack.empty()) {
    const int32_t x = stack.back();
    stack.pop_back();
    // A module already marked is not read again, so modules that re-export each other do not keep
    // the loop going.
    if (isPublic[static_cast<size_t>(x)]) continue;
    isPublic[static_cast<size_t>(x)] = 1;
    ReadInterfaceHeader(t, x, "reexport", stack);
  }
  for (int32_t d : order) {
    std::vector<int32_t> uses;
    ReadInterfaceHeader(t, d, "uses", uses);
    // Uses are followed one step only, unlike re-exports. A mark on a module outside the
    // dependency order has no effect, since the loop below visits only that order.
    for (int32_t u : uses) isPublic[static_cast<size_t>(u)] = 1;
  }
  for (int32_t d : order) {
    const size_t k = static_cast<size_t>(d);
    // A file number of 0 means there is no such file. Each module in the order gives its interface
    // file, but its public part only when marked: a dependency that is neither re-exported nor
    // used gives the first alone.
    if (t.interfaceFiles[k] != 0) files.push_back(t.interfaceFiles[k]);
    if (isPublic[k] && t.publicInterfaceFiles[k] != 0) files.push_back(t.publicInterfaceFiles[k]);
  }
  c.interfaceFilesRead.insert(c.interfaceFilesRead.end(), files.begin(), files.end());
  return true;
}

void InstallInterfaceReader(CompilerContext& c, PpConfig& config) {
  // The config keeps a plain pointer to the context, so the context must live for as long as the
  // hook can be called.
  config.importHook = InterfaceFilesForImport;
  config.importHookData = &c;
}

void BindModuleInterfaces(CompilerContext& c, const SyntaxTree& tree, SymbolTable& symbols, const NodeInfo& info,
                          const PpOutput& pp) {
  const ModuleTable& t = c.modules;
  const int32_t n = ModuleCount(c);
  if (n == 0) return;
  StringInterner& names = c.interner;

  // a. The global-offset ranges of the interface sources, sorted by start.
  std::vector<int32_t> read = c.interfaceFilesRead;
  // Files come from two lists, those the hook recorded and those the preprocessor names itself.
  read.insert(read.end(), pp.interfaceFiles.begin(), pp.interfaceFiles.end());
  for (int32_t f : read) {
    const SourceFile* sf = SourceFileAt(c.sources, f);
    if (!sf) continue;
    const int32_t start = GlobalOffset(c.sources, f, 0);
    const std::pair<int32_t, int32_t> range{start, start + static_cast<int32_t>(sf->length())};
    // Each range goes in at its sorted place, so the list is in order after every insertion, along
    // with any ranges it already held.
    auto at = std::upper_bound(symbols.interfaceRanges.begin(), symbols.interfaceRanges.end(), range,
                               [](const auto& a, const auto& b) { return a.first < b.first; });
    symbols.interfaceRanges.insert(at, range);
  }

  // b. The namespace symbol of each module whose interface the unit read.
  const int32_t moduleScope = ModuleScope(symbols);
  // 0 stands for a module whose namespace was not found; the later steps skip such modules.
  std::vector<int32_t> moduleNamespace(static_cast<size_t>(n), 0);
  std::vector<int32_t> files;
  for (int32_t m = 0; m < n; ++m) {
    const size_t k = static_cast<size_t>(m);
    // Collected before the namespace test, so MarkImportedSymbols receives the files of every
    // module, also of those without a namespace in this unit.
    if (t.interfaceFiles[k] != 0) files.push_back(t.interfaceFiles[k]);
    if (t.publicInterfaceFiles[k] != 0) files.push_back(t.publicInterfaceFiles[k]);
    const int32_t name = InternName(names, AsciiLower(ModuleNamespaceName(t.names[k])));
    const int32_t ns = NamespaceIn(symbols, moduleScope, name);
    if (ns == 0) continue;
    moduleNamespace[k] = ns;
    // importedModules and importedModuleNames grow together, so one index serves both.
    symbols.importedModules.push_back(ns);
    symbols.importedModuleNames.push_back(AsciiUpper(t.names[k]));
    for (const std::string& name : InterfaceHeaderLines(t.texts[k], "private"))
      symbols.importedPrivateNames.emplace_back(InternName(names, AsciiLower(name)), ns);
  }
  // c. Symbols declared by those sources come from imported modules.
  MarkImportedSymbols(tree, symbols, names, info, c.sources, files);

  // d. Re-export aliases inside the re-exporting module's namespace.
  for (int32_t m = 0; m < n; ++m) {
    const Symbol* ns = SymbolAt(symbols, moduleNamespace[static_cast<size_t>(m)]);
    if (!ns || ns->memberScope == 0) continue;
    const int32_t scope = ns->memberScope;
    for (const std::string& line : InterfaceHeaderLines(t.texts[static_cast<size_t>(m)], "reexport")) {
      // A line holds the alias, a space and the module's name: "io core.io" declares io for the
      // module core.io. The split is at the first space, and a line without one is passed over.
      const size_t space = line.find(' ');
      if (space == std::string::npos) continue;
      const int32_t target = ModuleIndexOf(t, line.substr(space + 1));
      if (target < 0) continue;
      const Symbol* targetNs = SymbolAt(symbols, moduleNamespace[static_cast<size_t>(target)]);
      if (!targetNs) continue;
      // Copied out before DeclareSymbol adds to the table, so that targetNs is not read after the
      // table may have changed.
      const int32_t inner = targetNs->memberScope;
      DeclareResult r = DeclareSymbol(symbols, scope, InternName(names, AsciiLower(line.substr(0, space))),
                                      kDeclNamespace, 0);
      // The alias shares the target's member scope instead of copying its members. A name already
      // declared in this scope keeps its meaning.
      if (!r.duplicate) SymbolAt(symbols, r.symbol)->memberScope = inner;
    }
  }

  // e. The files of a module of several files, for per-file aliases.
  const bool multiFile = c.unit.fileCount > 1;
  std::vector<std::pair<int32_t, int32_t>> unitRanges;
  if (multiFile)
    for (int32_t f : c.unit.fileIds) {
      const SourceFile* sf = SourceFileAt(c.sources, f);
      const int32_t start = GlobalOffset(c.sources, f, 0);
      unitRanges.emplace_back(start, start + (sf ? static_cast<int32_t>(sf->length()) : 0));
    }
  // Gives the 1-based position of the unit file that holds an offset, or 0 for none. The end of a
  // range is exclusive: with ranges 0 to 100 and 100 to 180, offset 100 belongs to file 2.
  auto unitFileIndex = [&](int32_t offset) {
    for (size_t i = 0; i < unitRanges.size(); ++i)
      if (offset >= unitRanges[i].first && offset < unitRanges[i].second) return static_cast<int32_t>(i) + 1;
    return 0;
  };

  // f. One namespace alias per import.
  struct Alias {
    int32_t symbol, module;
    // Points into pp.imports, which stays unchanged while the aliases are in use.
    const ImportRecord* record;
  };
  std::vector<Alias> aliases;
  for (const ImportRecord& rec : pp.imports) {
    const int32_t m = ModuleIndexOfImport(c, rec);
    if (m < 0) continue;
    const Symbol* ns = SymbolAt(symbols, moduleNamespace[static_cast<size_t>(m)]);
    if (!ns) continue;
    const int32_t inner = ns->memberScope;
    const std::string lower = AsciiLower(rec.alias);
    DeclareResult r = DeclareSymbol(symbols, moduleScope, InternName(names, lower), kDeclNamespace, rec.offset);
    if (!r.duplicate) {
      SymbolAt(symbols, r.symbol)->memberScope = inner;
      if (multiFile) {
        // These two lists pair a symbol with a file and can name one symbol several times. The
        // path, name and offset lists below get one entry per newly declared alias, so the two
        // groups must not be indexed alike.
        symbols.aliasSymbols.push_back(r.symbol);
        symbols.aliasFiles.push_back(unitFileIndex(rec.offset));
      }
      symbols.aliasPaths.push_back(rec.path);
      symbols.aliasNames.push_back(lower);
      symbols.aliasOffsets.push_back(rec.offset);
      aliases.push_back({r.symbol, m, &rec});
      continue;
    }
    const Alias* earlier = nullptr;
    for (const Alias& a : aliases)
      if (a.symbol == r.symbol) earlier = &a;
    // The same alias for the same module is accepted again. If files 1 and 2 both import it, the
    // symbol is listed twice, once with each file.
    if (earlier && earlier->module == m) {
      if (multiFile) {
        symbols.aliasSymbols.push_back(r.symbol);
        symbols.aliasFiles.push_back(unitFileIndex(rec.offset));
      }
    } else if (earlier) {
      // One alias for two different modules; the message also names the path of the earlier
      // import.
      ReportDiag(c.diagnostics, kVXA0862, SpanAt(rec.offset), rec.alias, earlier->record->path);
    } else {
      // The name is taken by a symbol that no import in this loop declared.
      ReportDiag(c.diagnostics, kVXA0863, SpanAt(rec.offset), rec.alias);
    }
  }

  // g. The unit file of every node, when aliases are per file.
  if (!symbols.aliasSymbols.empty()) {
    // Nodes count from 1, hence the extra entry; entry 0 stays 0.
    symbols.nodeFiles.assign(static_cast<size_t>(NodeCount(tree)) + 1, 0);
    for (int32_t node = 1; node <= NodeCount(tree); ++node)
      symbols.nodeFiles[static_cast<size_t>(node)] = unitFileIndex(static_cast<int32_t>(NodeOffsetAt(tree, node)));
  }

  // h. Joined overload sets.
  std::vector<uint8_t> joined(static_cast<size_t>(n), 0);
  for (const Alias& a : aliases) {
    // A module imported under several aliases is joined once, or its procedures would be copied
    // into the module scope again for each alias.
    if (joined[static_cast<size_t>(a.module)]) continue;
    joined[static_cast<size_t>(a.module)] = 1;
    const Symbol* ns = SymbolAt(symbols, moduleNamespace[static_cast<size_t>(a.module)]);
    const int32_t scope = ns ? ns->memberScope : 0;
    if (scope == 0) continue;
    for (std::string line : InterfaceHeaderLines(t.texts[static_cast<size_t>(a.module)], "joins")) {
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(0, 1);
      int32_t s = LookupInScope(symbols, scope, InternName(names, AsciiLower(line)));
      // The name may hit a symbol of another kind first; the procedures are then reached through
      // its twin.
      if (const Symbol* hit = SymbolAt(symbols, s); hit && hit->kind != kDeclProc) s = hit->twin;
      std::vector<int32_t> procs;
      for (int32_t steps = 0; s != 0 && steps < kJoinSteps; ++steps) {
        const Symbol* p = SymbolAt(symbols, s);
        if (!p || p->kind != kDeclProc) break;
        // Only public procedures of this very scope with no visibleTo limit are taken. One that
        // fails the test is skipped and the walk goes on, whereas a symbol that is no procedure
        // ends it.
        if (p->scope == scope && p->visibleTo == 0 && (p->flags & kSymModulePublic)) procs.push_back(s);
        s = p->nextSameName;
      }
      // Copying waits until the whole chain has been walked, so the walk does not depend on what
      // CopySymbolInto changes in the table.
      for (int32_t p : procs) CopySymbolInto(symbols, moduleScope, p);
    }
  }
}

// Returns an empty text, and stores nothing, when the unit's key is not in the module table.
// Besides making the text it changes the tree, by clearing kModInternal on the procedures reached.
std::string WriteModuleInterface(CompilerContext& c, const PpOutput& pp, SyntaxTree& tree, SymbolTable& symbols,
                                 TypeTable& types, const NodeInfo& info) {
  const int32_t m = ModuleIndexOf(c.modules, c.unit.key);
  if (m < 0) return "";
  InterfaceInputs in;
  in.moduleName = c.unit.key;
  in.moduleFiles = c.unit.fileIds;
  in.packageRoot = c.unit.packageDir;
  in.sources = &c.sources;
  in.names = &c.interner;
  in.payloads = &c.tokenPayloads;
  in.pp = &pp;
  in.tree = &tree;
  in.symbols = &symbols;
  in.types = &types;
  in.info = &info;
  for (const ImportRecord& rec : pp.imports) {
    const int32_t target = ModuleIndexOfImport(c, rec);
    if (target < 0) continue;
    // aliasNames and aliasTargets run in parallel; an import without a module adds to neither.
    in.aliasNames.push_back(AsciiLower(rec.alias));
    in.aliasTargets.push_back(ModuleNamespaceName(c.modules.names[static_cast<size_t>(target)]));
  }
  std::vector<int32_t> reached;
  std::string text = ModuleInterfaceText(in, &reached);
  // A private procedure that an importer's generic instance calls is linked
  // from the importer's object, so the module's object must show it.
  for (const int32_t node : reached) DeclEditor(tree, node)->declFlags &= ~kModInternal;
  std::string reexports;
  for (const ImportRecord& rec : pp.imports) {
    const int32_t target = ModuleIndexOfImport(c, rec);
    if (!rec.isPublic || target < 0) continue;
    // Step d of BindModuleInterfaces reads this line back, so the order of alias, space and module
    // name must match its split.
    reexports += "'' reexport " + AsciiLower(rec.alias) + " " + c.modules.names[static_cast<size_t>(target)] + "\n";
  }
  if (!reexports.empty()) {
    const size_t first = text.find('\n');
    const size_t second = first == std::string::npos ? std::string::npos : text.find('\n', first + 1);
    // The lines go in after the second line of the text, or at its end when it has fewer than two
    // line ends. For "A\nB\nC\n" the second line end is at 3, so they are inserted at 4, before C.
    text.insert(second == std::string::npos ? text.size() : second + 1, reexports);
  }
  StoreModuleInterface(c.modules, c.sources, m, text);
  return text;
}

// Names come out in build order, whatever the order of the edges. A unit without files gets every
// module of the build order.
std::vector<std::string> DirectModuleDependencies(const CompilerContext& c) {
  std::vector<std::string> out;
  const ModuleTable& t = c.modules;
  if (c.unit.fileCount == 0) {
    for (int32_t m : t.buildOrder) out.push_back(t.names[static_cast<size_t>(m)]);
    return out;
  }
  const int32_t self = ModuleIndexOf(t, c.unit.key);
  if (self < 0 || t.graphOffsets.size() != t.names.size() + 1) return out;
  std::vector<uint8_t> direct(t.names.size(), 0);
  // The edges of module i lie from graphOffsets[i] up to, not including, graphOffsets[i + 1],
  // which is why that list needs one entry more than there are modules. With offsets 0, 2, 3,
  // module 0 has edges 0 and 1, and module 1 has edge 2. Setting flags makes a repeated edge count
  // once.
  for (int32_t e = t.graphOffsets[static_cast<size_t>(self)]; e < t.graphOffsets[static_cast<size_t>(self) + 1]; ++e)
    direct[static_cast<size_t>(t.graphTargets[static_cast<size_t>(e)])] = 1;
  for (int32_t m : t.buildOrder)
    if (direct[static_cast<size_t>(m)]) out.push_back(t.names[static_cast<size_t>(m)]);
  return out;
}

}  // namespace vexa
