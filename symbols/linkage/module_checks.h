// Module identity of a unit and the symbol-level module rules: which symbols
// are module-level, their linkage marks, and module-private types leaking
// into public declarations.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vexa {

struct DiagnosticSink;
struct NodeInfo;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;

// Records the module's files and its name split at "." (upper-cased pieces).
void RecordUnitModule(SymbolTable& symbols, const std::vector<int32_t>& files, std::string_view moduleName);
// The first scope of kind module; 1 when there is none.
int32_t ModuleScope(const SymbolTable& symbols);
bool IsModuleLevelSymbol(const SymbolTable& symbols, int32_t symbol);
void CopyModuleBits(SymbolTable& symbols, int32_t target, int32_t source);
void ModuleLinkageOf(const SymbolTable& symbols, int32_t symbol, bool& isPrivate, bool& isPublic, bool& isImplicit);
// The symbol of a module-level, non-public named type inside the type; 0 when none.
int32_t ModulePrivateTypeIn(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t type,
                            int32_t depth);
// Module units only; returns the number of diagnostics reported.
int32_t CheckPublicSignatures(SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                              DiagnosticSink& sink);

// Gives module-level symbols the public or private flag their declarations
// were written with; with a file list, only declarations in those files.
void MarkModuleVisibility(const SyntaxTree& tree, SymbolTable& symbols, StringInterner& interner,
                          const NodeInfo& info, const SourceTable& sources, const std::vector<int32_t>& files);
// Marks the module-level symbols declared in the interface files as imported.
void MarkImportedSymbols(const SyntaxTree& tree, SymbolTable& symbols, StringInterner& interner,
                         const NodeInfo& info, const SourceTable& sources, const std::vector<int32_t>& files);
// Module units only: module-level marks, COMMON in a module file, and a
// public name equal to the module's own name. Returns diagnostics reported.
int32_t CheckModuleFile(const SyntaxTree& tree, SymbolTable& symbols, StringInterner& interner, const NodeInfo& info,
                        const SourceTable& sources, DiagnosticSink& sink);

}  // namespace vexa
