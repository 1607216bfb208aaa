// The report of names that stayed unresolved after name resolution and
// typing: undeclared names and type names, names an imported module does
// not make public, names that need an import, and misuses of 'procptr'. At
// most one such report per source line, with hints about imports.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

struct DiagnosticSink;
struct NodeInfo;
struct ResolveStats;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;

// Whether a name is the link name of a runtime-library procedure.
using RuntimeNamePredicate = std::function<bool(std::string_view)>;

// The import path of a module the toolchain's packages hold that has a
// public name of this lower-case text; "" when none has.
using ToolchainModuleFinder = std::function<std::string(std::string_view)>;

// Reports what is still unresolved. `exempt` holds name ids that are never
// reported; `isRuntimeName` and `toolchainModuleOf` may be empty.
void ReportUndeclaredNames(const SyntaxTree& tree, StringInterner& names, SourceTable& sources, DiagnosticSink& sink,
                           const NodeInfo& info, const ResolveStats& stats, const std::vector<int32_t>& exempt,
                           SymbolTable& symbols, const RuntimeNamePredicate& isRuntimeName,
                           const ToolchainModuleFinder& toolchainModuleOf = {});
// The lower-case text of an N_IDENT's name; "" for any other node.
std::string IdentLowerText(const SyntaxTree& tree, StringInterner& names, int32_t node);
// The first bound import whose path has a "/"-separated segment equal to the
// lower-case name while its alias differs from it; -1 when none.
int32_t FindImportPathSegment(const SymbolTable& symbols, std::string_view lowerName);
// The first bound import whose alias is the lower-case name; -1 when none.
int32_t FindImportAlias(const SymbolTable& symbols, std::string_view lowerName);

}  // namespace vexa
