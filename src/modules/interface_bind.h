// How a unit receives the modules it imports: the preprocessor reads the
// interface sources of each imported module and its dependencies, the
// binder then turns each import into a namespace alias, declares the
// re-export aliases and joins overload sets; and how a compiled module's own
// interface gets into the build's module table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

struct CompilerContext;
struct ImportRecord;
struct NodeInfo;
struct PpConfig;
struct PpOutput;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;

// The module an import record names, or -1.
int32_t ModuleIndexOfImport(const CompilerContext& c, const ImportRecord& record);
// The preprocessor's callback: the interface sources to read for an import,
// dependencies first; false when the import names no module of the build.
bool InterfaceFilesForImport(void* context, const ImportRecord& record, std::vector<int32_t>& files,
                             std::string& moduleName);
void InstallInterfaceReader(CompilerContext& c, PpConfig& config);
// Binds the imports of a unit after declaration collection.
void BindModuleInterfaces(CompilerContext& c, const SyntaxTree& tree, SymbolTable& symbols, const NodeInfo& info,
                          const PpOutput& pp);
// Produces and stores the interface of the module the unit compiles; the
// text it stored, "" when the unit's module is not in the table.
std::string WriteModuleInterface(CompilerContext& c, const PpOutput& pp, SyntaxTree& tree, SymbolTable& symbols,
                                 TypeTable& types, const NodeInfo& info);
// The names of the modules the unit's module imports directly (every module
// for a unit that is not a module), in build order.
std::vector<std::string> DirectModuleDependencies(const CompilerContext& c);

}  // namespace vexa
