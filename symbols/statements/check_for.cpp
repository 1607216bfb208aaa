// FOR counters (a plain scalar variable, not a constant, a pointer counter
// pointing to a complete type) and capturing lambdas whose parameters are
// typed with a type parameter of the generic they sit in.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kOverloadSteps = 256;

// The loop variable's type as the loop sees it: the type the statement
// declares, else the variable's own; byref and const removed.
int32_t LoopVariableType(Checker& k, const DeclRecord& d) {
  const int32_t t = d.c != 0 ? TypeOfNode(k, d.c) : 0;
  return Unqual(k, StripByref(k, t != 0 ? t : TypeOfNode(k, d.a)));
}

// A member operator of the TYPE callable with `args` arguments.
int32_t OperatorTaking(Checker& k, int32_t type, std::string_view name, int32_t args) {
  int32_t s = FindTypeMember(k, type, name);
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps, s = SymNextOverload(k, s)) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (RequiredParamCount(k, decl) <= args && ParamCount(k, decl) >= args) return s;
  }
  return 0;
}

// A string of any kind, fixed-length ones too.
bool IsTextType(Checker& k, int32_t t) {
  if (FixedStringBase(*k.types, t) != 0) return true;
  const int b = BuiltinOf(k, t);
  return b == kTyString || b == kTyUstring || b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr;
}

// A dynamic string: the element or variable that takes only its own kind.
bool IsDynamicStringType(Checker& k, int32_t t) {
  const int b = BuiltinOf(k, t);
  return b == kTyString || b == kTyUstring;
}

// The element type of an array or span, the character code of a string or
// string slice, or the value type of a TYPE's iterator; 0 for any other
// collection.
int32_t EachElementType(Checker& k, int32_t c) {
  if (TypeKindAt(k, c) == kTkArray) return FixedStringBase(*k.types, c) != 0 ? 0 : Unqual(k, TypeBaseOf(*k.types, c));
  if (BuiltinOf(k, c) == kTyString) return BuiltinTypeId(kTyUbyte);
  if (StrSliceTextKind(*k.types, c) != 0) return Unqual(k, StrSliceUnitType(*k.types, c));
  if (IsSpanType(*k.types, c)) return Unqual(k, SpanElementOf(*k.types, c));
  if (TypeKindAt(k, c) != kTkUdt) return 0;
  const int32_t iterator = FindTypeMember(k, c, "getiterator");
  const int32_t it = iterator != 0 ? Unqual(k, StripByref(k, SymTypeOf(k, iterator))) : 0;
  const int32_t value = TypeKindAt(k, it) == kTkUdt ? FindTypeMember(k, it, "value") : 0;
  return value != 0 ? Unqual(k, StripByref(k, SymTypeOf(k, value))) : 0;
}

}  // namespace

void CheckForPointerToIncomplete(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  int32_t t = d.c != 0 ? TypeOfNode(k, d.c) : 0;
  if (t == 0) t = TypeOfNode(k, d.a);
  if (t == 0 || d.a == 0) return;
  t = StripByref(k, t);
  if (TypeKindAt(k, t) != kTkPointer) return;
  const int32_t pointee = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, pointee) != kTkForward) return;
  ReportWithName(k, kVXA0810, d.b != 0 ? d.b : node, TypeNameOf(*k.types, pointee));
}

void CheckForCounterConstant(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.c != 0 || KindOf(k, d.a) != N_IDENT) return;
  const int32_t s = SymOf(k, d.a);
  if (s == 0) return;
  if ((SymFlagsOf(k, s) & kSymConstant) || SymKindOf(k, s) == kDeclConst || TypeIsConst(*k.types, SymTypeOf(k, s)))
    ReportNamingSymbol(k, kVXA0617, d.a, s);
}

void CheckForCounterShape(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.c != 0 || d.a == 0) return;
  bool bad = KindOf(k, d.a) != N_IDENT;
  if (!bad) {
    const int32_t s = SymOf(k, d.a);
    const uint8_t sk = SymKindOf(k, s);
    bad = sk == kDeclField ||
          (sk == kDeclParam && ((SymFlagsOf(k, s) & kSymByref) || TypeKindAt(k, Unqual(k, SymTypeOf(k, s))) == kTkByref));
  }
  if (bad) ReportAt(k, kVXA0953, d.a);
}

// A counter counts: a number, an enumeration or a pointer, or a TYPE whose
// operators for, step and next drive the loop (taking the step when one is
// written, next returning whether to go on). Text and arrays do not.
void CheckForCounterType(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.a == 0 || KindOf(k, d.a) == N_TUPLE) return;
  const int32_t t = LoopVariableType(k, d);
  if (t == 0) return;
  const uint8_t kind = TypeKindAt(k, t);
  if (kind == kTkUdt) {
    if (IsTupleType(k, t)) {
      ReportAt(k, kVXA0953, d.a);
      return;
    }
    const int32_t args = d.count > 2 && DeclItem(k, d, 2) != 0 ? 1 : 0;
    const int32_t next = OperatorTaking(k, t, "next", args + 1);
    const int32_t result = next != 0 ? Unqual(k, StripByref(k, ProcResultType(k, SymDeclNodeOf(k, next)))) : 0;
    const char* missing = OperatorTaking(k, t, "for", args) == 0    ? "for"
                          : OperatorTaking(k, t, "step", args) == 0 ? "step"
                          : next == 0 || TypeKindAt(k, result) == kTkUdt || IsTextType(k, result) ? "next"
                                                                                                   : nullptr;
    if (missing) ReportNoOperator(k, d.a, missing);
    return;
  }
  if (kind == kTkArray || IsTextType(k, t)) {
    // The row speaks of a counter's shape; a text or an array is a plain
    // variable all the same, so the note says what is wrong with it.
    ReportAt(k, kVXA0953, d.a);
    AddRelatedNote(*k.sink, kVXA0900, SourceRange{},
                   std::string(IsTextType(k, t) ? "a '" + TypeSpelling(*k.types, t) + "'" : "an array") +
                       " counts nothing: a FOR counter is a number, an enumeration, a pointer, or a type with "
                       "operators for, step and next");
    return;
  }
  // A start, end or step written as text: it does not convert to the
  // counter's number, and the loop used to run on whatever it made of it.
  // A record that has no conversion to a number (no cast, or casts to text
  // alone) converts to it no more.
  for (int32_t i = 0; i < d.count && i < 3; ++i) {
    const int32_t x = DeclItem(k, d, i);
    const int32_t xt = Unqual(k, StripByref(k, TypeOfNode(k, x)));
    if (x != 0 && IsTextType(k, xt)) ReportAt(k, kVXA0702, x);
    else if (x != 0 && TypeKindAt(k, xt) == kTkUdt && !TypeHasCastOfKind(k, xt, false)) ReportAt(k, kVXA0738, x);
  }
}

// Each pass copies the element into the loop variable, so an element that
// is a record fills only a variable of its own type, and a record variable
// takes only elements of its type; numbers convert into each other, and
// fixed-length texts fill a string. A string or ustring element fills only
// a string or ustring variable, and no text variable takes a number, the
// character codes of a string included. A BYREF variable takes only elements of its own
// type (over the characters of a string it is refused on its own).
void CheckForEachVariableType(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.a == 0 || d.c == 0 || d.count != 1 || KindOf(k, d.a) != N_IDENT) return;
  const int32_t v = LoopVariableType(k, d);
  const int32_t c = Unqual(k, StripByref(k, TypeOfNode(k, DeclItem(k, d, 0))));
  if (d.op == KW_BYREF && (BuiltinOf(k, c) == kTyString || StrSliceTextKind(*k.types, c) != 0)) return;
  const int32_t e = EachElementType(k, c);
  if (v == 0 || e == 0 || e == v) return;
  const bool text = FixedStringBase(*k.types, e) != 0 && BuiltinOf(k, v) != kTyString;
  const bool eText = FixedStringBase(*k.types, e) != 0 || IsDynamicStringType(k, e);
  const bool strings = (IsDynamicStringType(k, e) && !IsDynamicStringType(k, v)) || (!eText && IsTextType(k, v));
  if (d.op == KW_BYREF || text || strings || TypeKindAt(k, e) == kTkUdt || TypeKindAt(k, v) == kTkUdt)
    ReportAt(k, kVXA0738, node);
}

namespace {

// A procedure with a type parameter list, out of line: the rule runs for
// every procedure, and the others then set up no frame for the walk.
[[gnu::noinline]] void CheckTypeParamsOf(Checker& k, const DeclRecord& d) {
  const std::string_view name = InternedView(*k.interner, LowerIdOf(k, static_cast<int32_t>(d.name)));
  if (name.substr(0, 13) != "__vxa_lambda_") return;
  bool afterClosure = false;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    const DeclRecord& pd = NodeDeclRecord(k, p);
    if (!afterClosure) {
      afterClosure = InternedView(*k.interner, LowerIdOf(k, static_cast<int32_t>(pd.name))) == "__vxa_cl";
      continue;
    }
    const int32_t tr = pd.a;
    if (KindOf(k, tr) != N_TYPEREF || (FlagsOf(k, tr) & (NF_PTR | NF_PROC_TYPE))) continue;
    const int32_t typeName = static_cast<int32_t>(NodeDeclRecord(k, tr).name);
    if (typeName == 0) continue;
    for (int32_t j = 0; j < ListCount(k, d.c); ++j) {
      const int32_t tp = ListItem(k, d.c, j);
      if (LowerIdOf(k, IdentNameId(k, tp)) != LowerIdOf(k, typeName)) continue;
      ReportAt(k, kVXA0921, d.c, NameText(k, static_cast<int32_t>(pd.name)), NameText(k, typeName));
      return;
    }
  }
}

}  // namespace

void CheckLambdaTypeParams(Checker& k, int32_t proc) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  // Only a lambda has a type parameter list, asked before its name is read.
  if (KindOf(k, d.c) != N_BLOCK || ListCount(k, d.c) < 1) return;
  // An instance copies the lambda as written in its generic, where the rule
  // was judged already: each copy would say the same again at the same place.
  if (NodeInstance(*k.nodeInfo, proc) != 0) return;
  CheckTypeParamsOf(k, d);
}

}  // namespace vexa
