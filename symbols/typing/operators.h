// User-defined operators: which `operator` procedure a binary or unary
// operator on user-defined types calls, the smart-pointer `->` and the
// index operator `[]` of a type. Queries only: nothing is reported here.
#pragma once

#include <cstdint>

namespace vexa {

struct NodeInfo;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct Typer;
struct TypeTable;

// What ResolveBinaryOperator learnt besides its answer.
enum OperatorStatus : int32_t {
  kOperatorNone = 0,     // no operator procedure of that name was considered
  kOperatorNoMatch = 1,  // operators of that name exist, none takes these operands
  kOperatorViable = 2,   // at least one takes them
};

// The operator procedure that `op` (a token kind) on the two operand types
// calls; 0 when none or when two equally good ones differ. `status`, when
// given, receives an OperatorStatus.
int32_t ResolveBinaryOperator(Typer& t, int32_t op, int32_t left, int32_t right, int32_t* status);
// The operator procedure of a prefix operator (or `*` dereference) on a
// user-defined operand type; 0 when none or ambiguous.
int32_t ResolveUnaryOperator(Typer& t, int32_t op, int32_t operand);
// Equal symbols, or two procedure declarations with equal link names.
bool SameOperatorSignature(Typer& t, int32_t a, int32_t b);
// The procedure's declaration has a body (its second child).
bool HasSecondDeclChild(Typer& t, int32_t symbol);

// The type a value of a user-defined type converts to through its casts:
// with `pointerCast` false, the result of the cast HasCastTo picks for
// `wanted` (0: any scalar); with it true, the first cast yielding a pointer.
// 0 for other types or when no cast fits.
int32_t UdtConversionTarget(Typer& t, int32_t type, bool pointerCast, int32_t wanted);
// The result type of a binary operator whose operands are not taken by a
// user-defined operator: equality of synthetic types, and the operands
// converted through their casts; 0 when neither applies.
int32_t UdtOperandBinaryType(Typer& t, int32_t op, int32_t left, int32_t right);

// The `operator ->` that takes a value of the user-defined type, found from
// the scope the type is declared in; 0 when none. Lowering uses it too.
int32_t ArrowOperatorOf(TypeTable& types, SymbolTable& symbols, StringInterner& names, const SyntaxTree& tree,
                        const NodeInfo& info, int32_t type);
// The type an `operator ->` leads to: its result, unqualified and without
// byref, and when that is a pointer its pointee; 0 without a symbol or type.
int32_t ArrowTargetType(TypeTable& types, const SymbolTable& symbols, int32_t symbol);
// The `[]` member of a user-defined type that suits the index best (the
// first overload on a tie or when none converts); 0 when the type has none.
int32_t IndexOperatorOf(Typer& t, int32_t type, int32_t indexNode);

}  // namespace vexa
