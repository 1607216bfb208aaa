// Rules checked once the virtual-method tables exist: values of abstract
// types, 'override' marks that override nothing, and overrides whose
// signature disagrees with the method they override. Diagnostics only; no
// table is changed.
#pragma once

#include <cstdint>

namespace vexa {

struct SyntaxTree;
struct SymbolTable;
struct TypeTable;
struct NodeInfo;
struct VtableTable;
struct StringInterner;
struct DiagnosticSink;

// A user-defined type (under const and up to 16 array levels) whose table
// has a slot nobody implements.
bool IsAbstractType(TypeTable& types, const VtableTable& vtables, int32_t type);
void CheckLayoutRules(SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, NodeInfo& info,
                      const VtableTable& vtables, const StringInterner& interner, DiagnosticSink& sink);
void CheckOverrideMarks(SyntaxTree& tree, const VtableTable& vtables, const StringInterner& interner,
                        DiagnosticSink& sink);
void ReportOverrideMismatches(SyntaxTree& tree, const VtableTable& vtables, const StringInterner& interner,
                              DiagnosticSink& sink);

}  // namespace vexa
