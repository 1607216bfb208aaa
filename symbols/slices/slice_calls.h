// Spans and string slices made by slicing calls: the span type of an element,
// whether a span fits an array parameter, the recognised slicing calls and
// the types they produce (read-only when the sliced source cannot be written).
#pragma once

#include <cstdint>

namespace vexa {

struct NodeInfo;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;

// The span type of e; const when any typedef layer of e is const.
int32_t SpanTypeOf(SymbolTable& symbols, TypeTable& types, StringInterner& interner, int32_t element, int32_t offset);
bool SpanMatchesArrayArg(TypeTable& types, int32_t span, int32_t element, int32_t dimensions, bool allowConst);
bool IsArraySliceCall(const SyntaxTree& tree, StringInterner& interner, int32_t node);
bool IsStrSliceCall(const SyntaxTree& tree, StringInterner& interner, int32_t node);
bool IsSpanValueNode(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, const NodeInfo& info,
                     int32_t node);
bool IsReadOnlySliceSource(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, const NodeInfo& info,
                           int32_t node, int32_t type);
// A user-defined type declared `as view` (through alias and byref layers):
// a borrowing view like a span or a slice.
bool IsViewMarkedType(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                      int32_t type);
// The slice type of a text kind (1..3), found from the given (module) scope.
int32_t StrSliceTypeOfKind(SymbolTable& symbols, StringInterner& interner, int32_t moduleScope, int32_t kind);
// Types of the calls themselves; 0 when the call does not give one.
int32_t ArraySliceType(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                       const NodeInfo& info, int32_t call);
int32_t StrSliceCallType(const SyntaxTree& tree, SymbolTable& symbols, TypeTable& types, StringInterner& interner,
                         const NodeInfo& info, int32_t moduleScope, int32_t call);

}  // namespace vexa
