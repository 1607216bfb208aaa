// Shared by the files of builtin typing: the view of a call, and the small
// call-typing helpers the builtin rules lean on (user-type casts to text and
// numbers, procedure-pointer types, text parts of operands). They live in
// their own namespace so that call typing can take them over by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

struct TypeTable;
struct Typer;

namespace builtin_support {

// A call node (N_CALL) seen as its callee and arguments.
struct CallView {
  int32_t node = 0;
  int32_t callee = 0;
  std::vector<int32_t> args;
};

CallView CallViewOf(Typer& t, int32_t call);
// Walks the procedures of an overload chain (bounded) and returns the first
// for which `fits` holds, 0 when none does.
int32_t FirstOverloadWhere(Typer& t, int32_t first, const std::function<bool(int32_t)>& fits);
// The lower-case spelling of an identifier node.
std::string CalleeLowerName(Typer& t, int32_t ident);
int32_t StripByrefType(const TypeTable& types, int32_t type);
// The N_PARAM nodes of a procedure symbol's declaration, in order.
std::vector<int32_t> ParamNodesOf(Typer& t, int32_t procedure);
// A parameter node's declared type, 0 when not known.
int32_t ParamNodeType(Typer& t, int32_t param);
// The module scope of the unit (the global scope when it has none).
int32_t ModuleScopeOfTyper(Typer& t);

// Whether the expression is, or is built with & or + from, a ustring part.
bool HasUstringPart(Typer& t, int32_t node, int32_t depth);
// ustring for a string-typed expression with a ustring part, else `type`.
int32_t StringOrUstringType(Typer& t, int32_t node, int32_t type);
// The builtin text type a user type's string cast yields, 0 when none.
int32_t UdtStringCastType(Typer& t, int32_t type);
// The scalar type a user type's best numeric cast yields, 0 when none.
int32_t UdtNumericCastType(Typer& t, int32_t type);
// The pointer type of a user type's first cast to a pointer, 0 when none.
int32_t UdtPointerCastType(Typer& t, int32_t type);
// Whether a value of `source` may be cast to the text type `target`.
bool TextCastAccepts(Typer& t, int32_t source, int32_t target);
bool DerivesFromWstring(Typer& t, int32_t type);
// The user `len` procedure taking the user type first, 0 when none.
int32_t LenOperatorOf(Typer& t, int32_t type);
// The text kind (builtin number) of a call's second argument, 0 when none.
int SecondArgumentTextKind(Typer& t, const CallView& call);
bool IsThisParameter(Typer& t, int32_t node);
bool IsVirtualName(Typer& t, int32_t node);
bool IsArithmeticOrEnum(TypeTable& types, int32_t type);
// The signed or unsigned integer of the same width.
int32_t IntegerVariantOf(TypeTable& types, int32_t type, bool isUnsigned);
// VXA0627 when two pointees of unrelated derived types meet in a cast.
void CheckPointerCastChain(Typer& t, const CallView& call, int32_t source, int32_t target);
// VXA0626 at the first argument of a string builtin given something else.
void ReportTakesString(Typer& t, const CallView& call, std::string_view name);
// The type a type argument (a type reference or a builtin type name) names.
int32_t TypeOfTypeArgument(Typer& t, int32_t node);
// The procedure procptr( ) takes, 0 when it does not choose one.
int32_t ProcptrTarget(Typer& t, int32_t ref, const CallView& call);
// The pointer-to-procedure type of a procedure symbol, 0 when not known.
int32_t ProcPointerTypeOf(Typer& t, int32_t procedure);
// A user type's member by name ("constructor" and "destructor" mapped).
int32_t FindMemberByName(Typer& t, int32_t type, std::string_view name);

}  // namespace builtin_support

using namespace builtin_support;

}  // namespace vexa
