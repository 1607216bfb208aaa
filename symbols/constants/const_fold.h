// Compile-time folding of builtin calls (enum counts and values, sizes and
// lengths, array bounds, iif, casts, colours, character codes, byte
// reinterpretation and numeric conversions) and of floating constant
// expressions. Silent: what does not fold gives a failed value, false or -1.
#pragma once

#include <cstdint>
#include <string>

#include "symbols/constants/const_eval.h"

namespace vexa {

struct SyntaxTree;
struct SymbolTable;
struct StringInterner;
struct SourceTable;

// Folds one call node; a failed value when it does not fold.
ConstValue FoldIntConstExpr(const ConstEvalInput& in, int32_t call, int32_t scope, int32_t depth);
// The same inside an evaluation already `nesting` levels deep.
ConstValue FoldIntConstExprNested(const ConstEvalInput& in, int32_t call, int32_t scope, int32_t depth,
                                  int32_t nesting);
// A floating constant expression as a double; callers pass depth 0.
bool FoldFloatConst(const SyntaxTree& tree, int32_t node, double& out, int32_t depth, SymbolTable* symbols,
                    int32_t scope, StringInterner* interner);
// Length in characters of a constant string expression; -1 when unknown.
int32_t ConstStrLen(const ConstEvalInput& in, int32_t node, int32_t scope, int32_t depth);
// The bytes a string literal stands for: a doubled quote counts once and the
// backslash escapes of an escaped literal (!"...") are decoded. False when
// the node is no string literal, its text lies outside its file, or it holds
// a \u or \U escape, which only the lowering can encode.
bool StringLiteralValue(const SyntaxTree& tree, const SourceTable* sources, int32_t node, std::string& out);
bool LiteralAsDouble(const SyntaxTree& tree, int32_t node, double& out);
bool IsIntLiteralChain(const SyntaxTree& tree, int32_t node);
int64_t RoundHalfEven(double x);
int32_t ResolveConstName(const SyntaxTree& tree, SymbolTable& symbols, StringInterner& interner, int32_t scope,
                         int32_t node, bool typeSpace, int32_t depth);
double RuntimePow(double base, double exponent);

}  // namespace vexa
