// The checks of stores and conversions: silent conversions and
// initialisers, user-defined conversions, the conversion builtins, pointer
// casts and the string kinds of expressions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "symbols/checker/checker.h"

namespace vexa {

// ---- Conversions of stores and constants (check_stores.cpp) ----
// A pointer assignment that drops a pointee's const, at any pointer depth.
bool DropsPointeeConst(Checker& k, int32_t target, int32_t source);
// A pointer conversion across a class hierarchy the wrong way.
bool PointerCastRefused(Checker& k, int32_t target, int32_t source);
void CheckPointerFloat(Checker& k, int32_t node, int32_t a, int32_t b);
void CheckConstantOverflow(Checker& k, int32_t target, int32_t value);
void WarnPassingDifferentPointers(Checker& k, int32_t arg, int32_t paramType, int32_t argType);
// VXA1310 at `at` when a procedure pointer is stored or passed where a
// pointer to a procedure of another signature is wanted; true when it
// reported.
bool ReportProcPointerMismatch(Checker& k, int32_t at, int32_t wanted, int32_t given, int32_t value);
void WarnPassingPointerForNumber(Checker& k, int32_t arg, int32_t paramType, int32_t argType);
void CheckAssignmentConversion(Checker& k, int32_t node, int32_t resultType, bool byrefResult);
void CheckReturnValue(Checker& k, int32_t node, int32_t resultType, bool byrefResult);
void CheckInitializerConversion(Checker& k, int32_t item);
void BindTypeBuildToTarget(Checker& k, int32_t node, int32_t resultType);
// A store into a const field, or into a field of a const object.
void CheckModifyConstant(Checker& k, int32_t node);
// VXA0702 and VXA0689 for an assignment or RETURN of a string into a number
// or a pointer, or of a number into a string.
void CheckStringNumberConversion(Checker& k, int32_t node, int32_t resultType);

// ---- Conversion and numeric builtins (check_conversion_calls.cpp) ----
// Whether storing v (of type source) into target loses a pointer.
bool PointerDoesNotFit(Checker& k, int32_t target, int32_t source, int32_t value);
void CheckBuiltinConversion(Checker& k, int32_t call);
void CheckBoundArgument(Checker& k, int32_t call);
void CheckPointerNarrowing(Checker& k, int32_t node);

// ---- Conversion predicates shared by the checks (initialiser_predicates.cpp) ----
// Calls visit with each field symbol of a TYPE in declaration order; the
// field for which it answered true, else 0.
int32_t ForEachField(Checker& k, int32_t type, const std::function<bool(int32_t field)>& visit);
bool TypeNeedsConstruction(Checker& k, int32_t type, int32_t depth);
// The TYPE or one of its bases declares the member.
bool ChainDeclares(Checker& k, int32_t type, std::string_view member);
int32_t DeclaredTypeOf(Checker& k, int32_t declNode);
int32_t FindVarLenStringField(Checker& k, int32_t type, int32_t depth, bool withUstring);
int32_t FindInitializerBlocker(Checker& k, int32_t type, int32_t depth);
// VXA0912/VXA0965 for a value list that cannot fill the type; true when reported.
bool CheckInitializerNeedsCtor(Checker& k, int32_t target, int32_t value);

// The questions of silent_conversions.cpp: numbers (byte .. double, the
// 128-bit integers), strings and their arrays, the display name of a type
// (tuples by their elements), and whether a value converts.
bool IsNumberType(Checker& k, int32_t type);
bool IsStringLikeType(Checker& k, int32_t type);
std::string TypeDisplayName(Checker& k, int32_t type);
bool LetOperatorAccepts(Checker& k, int32_t type, int32_t source);
// The conversion of one element of a tuple value.
bool ConvertsPlainly(Checker& k, int32_t target, int32_t source);
// A TYPE value of source cannot become a TYPE target (call arguments).
bool UdtConversionRefused(Checker& k, int32_t target, int32_t source);
bool CtorTakesValue(Checker& k, int32_t type, int32_t valueType);
// A string meets a number; the nodes (or 0) exempt one character of a string.
bool StringNumberMismatch(Checker& k, int32_t target, int32_t source, int32_t targetNode, int32_t sourceNode);
bool StringToPointer(Checker& k, int32_t target, int32_t source, int32_t sourceNode);
// Whether a pointer value is stored into a string (not into one character
// of one): a pointer converts to no text.
bool PointerToString(Checker& k, int32_t target, int32_t source, int32_t targetNode);
// A string stored into a boolean or an enum: no conversion takes one, and a
// store of it would keep only its address, or whether that is 0.
bool StringIntoBooleanOrEnum(Checker& k, int32_t target, int32_t source, int32_t sourceNode);
// The node reads one character: a dereference or index whose type is a
// character string (zstring, wstring, ustring, fixstr, fixustr).
bool IsCharAccessOfString(Checker& k, int32_t node, int32_t type);
int32_t BuiltinKindOfNode(Checker& k, int32_t node);

// cast( T, x ) and cptr( T, x ) across pointers and other values (check_pointer_casts.cpp);
// true when it reported.
bool CheckPointerCastCall(Checker& k, int32_t call);
// Casts to string types, and to and from pointers (check_pointer_casts.cpp).
void CheckCastCall(Checker& k, int32_t call);

// ---- User-defined conversions (check_user_type_stores.cpp) ----
// The TYPE or one of its first 63 bases has the member; a type that is no
// named TYPE of the user counts as having it.
bool TypeHasMember(Checker& k, int32_t type, std::string_view name);
// The TYPE declares an 'operator cast' of its own whose result is a text
// (`strings`), or one whose result is a number, an enum or a pointer.
bool TypeHasCastOfKind(Checker& k, int32_t type, bool strings);
bool HasUserConversion(Checker& k, int32_t target, int32_t source, bool assignment);
bool HasApplicableConversion(Checker& k, int32_t target, int32_t source, bool assignment);
// A TYPE stored into a string or ustring needs one cast to that kind; true when it reported.
bool CheckStringCastUse(Checker& k, int32_t node, int32_t source, int32_t target);
// The string cast typing would pick for a TYPE's value, for narrow text or
// ustring: -1 the type has no cast, 0 one is chosen, 1 none serves, 2 the
// choice is ambiguous. `castClass` gets the chosen cast's result class
// (text_casts.h).
int32_t PickStringCast(Checker& k, int32_t type, bool ustring, int32_t* castClass = nullptr);
// VXA0738, VXA0660 or VXA0747 for a store across user types that no
// conversion serves; assignment: the target's 'let' would run, else a constructor.
void CheckUserConversion(Checker& k, int32_t node, int32_t target, int32_t source, bool assignment);
// 1 a one-parameter overload takes the type, 0 none does, -1 undecided.
int32_t SingleParamOverloadAccepts(Checker& k, int32_t type, std::string_view member, int32_t source);
// The string cast a TYPE value takes: -1 no TYPE with casts, 0 chosen,
// 1 none fits, 2 ambiguous, 3 the best yields a floating-point number.
int32_t StringCastChoice(Checker& k, int32_t type, bool withUstring);

// ---- String kinds of expressions (check_string_kinds.cpp) ----
// A ustring (or, with wstring, a wstring) value, or a string concatenation
// with such a part.
bool IsWideStringExpr(Checker& k, int32_t node, bool wstring);
bool IsConstantExpr(Checker& k, int32_t node);
bool IsConstStringExpr(Checker& k, int32_t node);
// What the expression is instead of a var-len string; empty when it is one.
std::string DescribeNonVarLenString(Checker& k, int32_t node);
void CheckStringFillCall(Checker& k, int32_t call);

// ---- Values written as lists (check_tuple_values.cpp) ----
// True when it reported.
bool CheckTypeBuildStringFields(Checker& k, int32_t target, int32_t value, bool initializer);
bool CheckTupleConversion(Checker& k, int32_t target, int32_t value, int32_t depth);
// A value that initialises one element (of an array's brace list, of NEW)
// of type `elem`: a text for a number or an enum (VXA0653 naming `name`,
// else VXA0702), a record without a conversion and a whole array are told.
void CheckInitialValue(Checker& k, int32_t value, int32_t elem, const std::string& name);
// A list of values that fills a record without a constructor field by
// field: more values than fields (VXA0618) or a value its field cannot take
// is told; true when it was.
bool CheckListIntoRecord(Checker& k, int32_t type, int32_t list);
// The same for values given apart (NEW T( ... )), told at `at`.
bool CheckValuesIntoRecord(Checker& k, int32_t type, int32_t at, const std::vector<int32_t>& values);
// One value in parentheses stored into such a record, `r = (7)`: the list
// of one value that fills its first field (judged by CheckListIntoRecord),
// not a value converted to the record. One record in parentheses is not.
bool FillsRecordFields(Checker& k, int32_t type, int32_t value);
void CheckBaseCall(Checker& k, int32_t call, int32_t ownerType);
// A list of values with one left out, (1, ): VXA0876 at the gap. Only the
// targets of a destructuring assignment, (a, , c) = t, skip a place.
void CheckLeftOutListValues(Checker& k);

// ---- Whether an argument converts at all (arg_conversions.cpp) ----
// zstring, wstring and the fixed-length text kinds: the elements of text arrays.
bool IsStringElement(int builtin);
bool ArgDoesNotConvert(Checker& k, int32_t paramType, int32_t arg);
// 1 string kinds, 2 numbers, 3 boolean, 0 other.
int32_t ValueClassOf(Checker& k, int32_t type);
bool IsFloatType(Checker& k, int32_t type);
// The argument names storage: a variable, parameter, field, element or dereference.
bool IsStorageNode(Checker& k, int32_t arg);

// ---- Scalars and brace lists stored into TYPEs (check_scalar_stores.cpp) ----
// A scalar value stored into a plain named TYPE.
bool IsScalarIntoUdt(Checker& k, int32_t type, int32_t value);
// The TYPE's constructors exist and none of them takes the scalar.
bool UdtCtorRefusesScalar(Checker& k, int32_t type, int32_t value);
// Neither a constructor (unless skipped) nor a let operator takes the scalar.
bool UdtRefusesScalar(Checker& k, int32_t type, int32_t value, bool skipCtors);
// VXA0738 for each element of a brace list for an array of a TYPE that no
// one-argument constructor takes.
void CheckArrayInitList(Checker& k, int32_t arrayType, int32_t init);

}  // namespace vexa
