// The module table of a build: one row per module with its name, folder,
// interface text and the two in-memory sources made from that text, the
// import graph over the rows and the build order. Importers see a module
// only through its stored interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vexa {

struct SourceTable;

struct ModuleTable {
  std::vector<std::string> names;  // dotted module names
  std::vector<std::string> dirs;   // the folder of each module
  std::unordered_map<std::string, int32_t> nameIndex;
  std::vector<std::string> texts;   // full interface texts, "" until stored
  std::vector<std::string> hashes;  // Fnv1aHex of each stored text
  std::vector<int32_t> interfaceFiles, publicInterfaceFiles;  // source ids, 0 for none
  // One pair per import the build found: importing and imported module.
  std::vector<int32_t> edgeFrom, edgeTo;
  // The edges in compressed rows: the imports of module m are
  // graphTargets[graphOffsets[m] .. graphOffsets[m+1]-1], in edge order.
  std::vector<int32_t> graphOffsets, graphTargets;
  std::vector<int32_t> buildOrder;
  // What the build compiles of each module: its source files (in the order
  // they are read), its package and the package's root folder.
  std::vector<std::vector<int32_t>> files;
  std::vector<std::string> packages, packageDirs;
  // How the program links each module: 0 not stated, 1 static, 2 dynamic.
  std::vector<int32_t> linkages;
  // With -c: the names of the module objects written (<name>.o); a
  // program's object records them so that linking it alone links them too.
  std::vector<std::string> compileOnlyObjects;
  // Per source file id: 1 when the file is one of a module's files.
  std::vector<uint8_t> moduleFileMark;
};

// Appends a module row (its columns empty) and returns its index.
int32_t AddModuleRow(ModuleTable& t, const std::string& name, const std::string& dir);
// Rebuilds the name index from the names and the graph from the edges;
// edges whose importing module is out of range are ignored.
void BuildModuleGraph(ModuleTable& t);
int32_t ModuleIndexOf(const ModuleTable& t, std::string_view name);
// Appends the modules reachable from `start` in depth-first post-order:
// dependencies before dependants, the start module last.
void CollectDependencyOrder(const ModuleTable& t, int32_t start, std::vector<uint8_t>& visited,
                            std::vector<int32_t>& out);

// "__vxa_mod_" and the module's name made into an identifier.
std::string ModuleNamespaceName(std::string_view moduleName);
// Splits an interface text into the part every receiver reads (the lines of
// public-only blocks blanked, so line numbers agree) and the public part.
void SplitInterfaceText(std::string_view text, std::string& mainPart, std::string& publicPart);
// Stores a module's interface text and hash, and registers its two sources
// "<module>.vxi" and, when not empty, "<module>.pub.vxi".
void StoreModuleInterface(ModuleTable& t, SourceTable& sources, int32_t module, const std::string& text);
// The module indexes named by the header lines of kind `kind` ("uses",
// "reexport") of a module's interface; names not in the table are ignored.
void ReadInterfaceHeader(const ModuleTable& t, int32_t module, std::string_view kind, std::vector<int32_t>& out);
// The header lines of one kind, each with the prefix removed.
std::vector<std::string> InterfaceHeaderLines(std::string_view text, std::string_view kind);

}  // namespace vexa
