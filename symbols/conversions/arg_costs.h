// The cost of one argument for one parameter (conversion costs with the
// rules for literal text, constant zeros and user-defined conversions), the
// tests that refuse implicit conversions after overload ranking, and the
// small expression classifiers those rules use.
#pragma once

#include <cstdint>

namespace vexa {

struct Typer;
struct TypeTable;

// Results of ConstIntegerValue.
enum ConstIntegerKind : int32_t { kConstZero = 0, kConstNonzero = 1, kConstUncertain = 2, kConstNotConstant = 3 };

// The cost of passing `arg` (of type `source`) for the parameter node (or 0)
// of type `target`; `strict` when several overloads compete.
int32_t ArgumentCost(Typer& t, int32_t arg, int32_t paramNode, int32_t source, int32_t target, bool strict);
// An impossible cost turned into the pointer cost where a zero constant (or
// an enum) meets a pointer; any possible cost is returned unchanged.
int32_t ZeroConstantCost(Typer& t, int32_t arg, int32_t paramNode, int32_t source, int32_t target, int32_t cost);
// Whether the node is a constant integer expression and zero; `value` gets
// the value computed in 64 bits.
int32_t ConstIntegerValue(Typer& t, int32_t node, int64_t* value, int32_t depth = 0);
// True when the language refuses the implicit conversion of `source` to
// `target` for this argument; `textDefault` is the answer for the text
// targets the caller decides.
bool ImplicitConversionRefused(Typer& t, int32_t source, int32_t target, bool textDefault, int32_t arg);
// A value of `value` meets a UDT `target` whose constructors cannot take it.
bool ConstructorPathMissing(Typer& t, int32_t value, int32_t target, int32_t costSource, int32_t costTarget);
// The narrow-text cast of the UDT is a single plain zstring or wstring ptr.
bool TextCastIsPlainPointer(Typer& t, int32_t udt);

// The type of the i-th parameter (0-based) of a procedure, 0 when none.
int32_t ParamTypeAt(Typer& t, int32_t proc, int32_t i);
// The number of parameters, -1 when the symbol is not declared by a
// procedure declaration.
int32_t ParamCount(Typer& t, int32_t proc);

// A whole array written as its name with empty parentheses or returned by
// a call, or a cva_list the target passes specially: never costed.
bool IsUncostableArgument(Typer& t, int32_t node);
// 0 not literal text, 1 narrow literal text, 2 wide literal text, 3 a number.
int32_t LiteralTextKind(Typer& t, int32_t node, int32_t depth = 0);
bool IsTextParameter(TypeTable& types, int32_t type);
// The type an argument is costed as: literal text passed to a text parameter
// counts as zstring, or wstring when wide; any other argument keeps `type`.
int32_t LiteralTextCostType(Typer& t, int32_t arg, int32_t type, int32_t paramType);
bool HasUstringPart(Typer& t, int32_t node);
bool HasWstringPart(Typer& t, int32_t node);
// ustring for a string-typed node with a ustring part, else `type`.
int32_t StringOrUstringType(Typer& t, int32_t node, int32_t type);
// An untyped concatenation whose UDT operand casts only to wstring.
bool HasWideOnlyCast(Typer& t, int32_t node);
bool IsEmptyTupleNode(Typer& t, int32_t node);

}  // namespace vexa
