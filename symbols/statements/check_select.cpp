// SELECT CASE (what the subject may be, the kind of each case value, and
// whether constant case values fit an integer subject), WITH subjects,
// ERASE over arrays of TYPEs, and the image target of graphics statements.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

// The span of values an integer type can hold. When known is false the type has no integer range
// and nothing is checked against it. When unsigned64 is set the upper end, 2^64-1, does not fit in
// int64_t, so smallest and largest stay 0 and must not be read.
struct IntRange {
  bool known = false;
  int64_t smallest = 0, largest = 0;
  bool unsigned64 = false;
};

// Integer and Uinteger follow the width set in the checker, 32 or 64 bits. A Zstring is ranged by
// its character, 0 to 255, and a Boolean holds only -1 and 0. A type not listed gives the default
// result, which turns the range check off.
IntRange RangeOf(Checker& k, int b) {
  const bool narrow = k.intWidth == 32;
  switch (b) {
    case kTyByte: return {true, -128, 127, false};
    case kTyUbyte: case kTyZstring: return {true, 0, 255, false};
    case kTyShort: return {true, -32768, 32767, false};
    case kTyUshort: return {true, 0, 65535, false};
    case kTyLong: return {true, INT32_MIN, INT32_MAX, false};
    case kTyUlong: return {true, 0, UINT32_MAX, false};
    case kTyInteger: return narrow ? IntRange{true, INT32_MIN, INT32_MAX, false} : IntRange{true, INT64_MIN, INT64_MAX, false};
    case kTyUinteger: return narrow ? IntRange{true, 0, UINT32_MAX, false} : IntRange{true, 0, 0, true};
    case kTyLongint: return {true, INT64_MIN, INT64_MAX, false};
    case kTyUlongint: return {true, 0, 0, true};
    case kTyBoolean: return {true, -1, 0, false};
    default: return {};
  }
}

// Floating types and the 128-bit integers count as numbers here although RangeOf has no range for
// them. Boolean is tested separately by the callers that accept it.
bool IsNumberBuiltin(int b) { return (b >= kTyByte && b <= kTyDouble) || b == kTyInt128 || b == kTyUint128; }

// The type a select subject or case value is judged by: unqualified, byref
// removed, and an array or fixed-length type replaced by its element.
int32_t JudgedType(Checker& k, int32_t node) {
  int32_t t = StripByref(k, TypeOfNode(k, node));
  // This turns a whole array into its element too, so a caller that must refuse whole arrays has
  // to test for them before it asks for the judged type.
  if (TypeKindAt(k, t) == kTkArray) t = Unqual(k, TypeBaseOf(*k.types, t));
  return t;
}

bool IsCharAccess(Checker& k, int32_t node) { return IsCharAccessOfString(k, node, TypeOfNode(k, node)); }

// Evaluates a case value as a constant, reads it at the width and sign of its own type, and
// reports it when it lies outside the subject's range. A missing value, one of another type or one
// that is not constant passes silently. With a Ubyte subject (0 to 255), an Integer constant 300
// is reported with the text "300".
void CheckCaseValueFits(Checker& k, int32_t v, const IntRange& r, const std::string& name) {
  if (v == 0) return;
  const int vb = BuiltinOf(k, Unqual(k, TypeOfNode(k, v)));
  if (!((vb >= kTyByte && vb <= kTyUlongint) || vb == kTyBoolean)) return;
  int32_t width = 64;
  bool isUnsigned = vb == kTyUbyte || vb == kTyUshort || vb == kTyUlong || vb == kTyUinteger || vb == kTyUlongint;
  if (vb == kTyByte || vb == kTyUbyte) width = 8;
  else if (vb == kTyShort || vb == kTyUshort) width = 16;
  else if (vb == kTyLong || vb == kTyUlong) width = 32;
  else if ((vb == kTyInteger || vb == kTyUinteger) && k.intWidth == 32) width = 32;
  const ConstValue c = EvalIntConst(ConstInputs(k), v, ScopeForNode(k, v), 0);
  if (!c.ok) return;
  // Only the low 64 bits are kept; the sign of the value's own type decides below how they are
  // read.
  int64_t x = static_cast<int64_t>(ConstToInt128(c).lo);
  int32_t inner = v;
  // Parentheses are peeled so that (-1) is recognised as a negated value just as -1 is. The step
  // limit bounds the walk.
  for (int32_t steps = 0; KindOf(k, inner) == N_PAREN && ListCount(k, inner) >= 1 && steps < 16; ++steps)
    inner = ListItem(k, inner, 0);
  uint16_t op = 0;
  // NodeUnaryOperand is called here only to fill op. A value written with a minus is read as
  // signed even if its type is unsigned, so the message shows -1 and not a huge positive number.
  if (KindOf(k, inner) == N_UNARY && (NodeUnaryOperand(k, inner, &op), op == TK_MINUS)) isUnsigned = false;
  // Cuts the value to its own width, then extends the sign. A signed 8-bit 200 is 0xC8, whose top
  // bit is set, so it becomes -56; an unsigned 8-bit -1 becomes 255. The width test also keeps the
  // shift below 64, where it would be undefined.
  if (width < 64) {
    uint64_t bits = static_cast<uint64_t>(x) & ((uint64_t{1} << width) - 1);
    if (!isUnsigned && ((bits >> (width - 1)) & 1)) bits |= ~((uint64_t{1} << width) - 1);
    x = static_cast<int64_t>(bits);
  }
  std::string text;
  // Narrower unsigned values were masked to be non-negative above, so this is a 64-bit value of
  // 2^63 or more. No signed range can hold it, only an unsigned 64-bit subject.
  if (isUnsigned && x < 0) {
    if (r.unsigned64) return;
    text = std::to_string(static_cast<uint64_t>(x));
  } else {
    const bool fits = r.unsigned64 ? x >= 0 : (r.smallest <= x && x <= r.largest);
    if (fits) return;
    text = std::to_string(x);
  }
  ReportAt(k, kVXA0979, v, text, name);
}

// Calls f for each non-zero item of the N_CASE entries directly in the body. Entries of other
// kinds are skipped without being descended into, so the cases of a nested SELECT are not judged
// against the outer subject.
template <typename F>
void ForEachCaseItem(Checker& k, int32_t body, F&& f) {
  for (int32_t i = 0; i < ListCount(k, body); ++i) {
    const int32_t c = ListItem(k, body, i);
    if (KindOf(k, c) != N_CASE) continue;
    const DeclRecord& cd = NodeDeclRecord(k, c);
    for (int32_t j = 0; j < cd.count; ++j)
      if (const int32_t e = DeclItem(k, cd, j)) f(e);
  }
}

// The name is what the message calls the subject's type; the caller passes it because it can
// differ from the spelling of t.
void CheckCaseRanges(Checker& k, int32_t body, int32_t t, const std::string& name) {
  const IntRange r = RangeOf(k, BuiltinOf(k, t));
  if (!r.known) return;
  ForEachCaseItem(k, body, [&](int32_t e) {
    if (KindOf(k, e) == N_CASE_RANGE) {
      const DeclRecord& rd = NodeDeclRecord(k, e);
      // Only a range without an operator has two plain ends to test against the subject's range.
      if (rd.op != 0) return;
      CheckCaseValueFits(k, rd.a, r, name);
      CheckCaseValueFits(k, rd.b, r, name);
      return;
    }
    CheckCaseValueFits(k, e, r, name);
  });
}

// Reports a case value that cannot be compared with the subject: text against a number, or a
// number against text.
void CheckCaseValueKind(Checker& k, int32_t v, bool subjectIsString) {
  // Two steps are enough: one opens a range and recurses for its low end, the next judges its high
  // end. A missing end is 0 and ends the loop.
  for (int32_t steps = 0; v != 0 && steps < 2; ++steps) {
    if (KindOf(k, v) == N_CASE_RANGE) {
      const DeclRecord& rd = NodeDeclRecord(k, v);
      CheckCaseValueKind(k, rd.a, subjectIsString);
      v = rd.b;
      continue;
    }
    // A whole array holds no one value to compare; a namespace, a label or
    // a sub none at all ('Case App' of a namespace reached the lowering).
    if (IsWholeArrayValue(k, v)) {
      ReportAt(k, kVXA0649, v);
      return;
    }
    if (MayNameNonValue(k, v) && CheckSubAsValue(k, v)) return;
    const int32_t t = JudgedType(k, v);
    // A tuple, or a TYPE with no cast and no '=' of the program's, has no
    // comparison with a number or a text.
    if (TypeKindAt(k, t) == kTkUdt && (IsTupleRecord(k, t) || (!IsSyntheticUdt(k, t) &&
                                                               FindTypeMember(k, t, "cast") == 0 &&
                                                               !ProcNameExists(k, "=")))) {
      ReportAt(k, kVXA0714, v);
      return;
    }
    // An unknown type stays quiet, and a character read out of a string is accepted with either
    // kind of subject.
    if (t == 0 || TypeKindAt(k, t) != kTkBuiltin || IsCharAccess(k, v)) return;
    const bool c = IsAnyStringType(k, t);
    if (c == subjectIsString) return;
    // A builtin that is neither text nor number, such as a Boolean, is not reported against a text
    // subject.
    if (!c && !IsNumberBuiltin(BuiltinOf(k, t))) return;
    ReportAt(k, kVXA0714, v);
    return;
  }
}

}  // namespace

// Settles first whether the subject's type can be selected on at all, and judges the case values
// only once it can. An unknown subject type ends the check without a report.
void CheckSelectCase(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.a == 0 || KindOf(k, d.b) != N_BLOCK) return;
  const int32_t t = JudgedType(k, d.a);
  if (t == 0) return;
  // AS CONST adds the range check of the constant case values and forbids a floating subject.
  const bool asConst = d.op == KW_CONST;
  // A tuple is selected on by one of its elements: a SELECT compares
  // numbers or texts, and the build used to stop over a tuple at an
  // internal compiler error.
  if (TypeKindAt(k, t) == kTkUdt && IsTupleType(k, t)) {
    ReportAt(k, kVXA0964, d.a, TupleSpelling(k, t, 0));
    return;
  }
  if (TypeKindAt(k, t) == kTkUdt) {
    // A slice of text is a record inside the type table but is selected on as text, so it passes.
    if (StrSliceTextKind(*k.types, t) != 0) return;
    int32_t a = Unqual(k, TypeParentOf(*k.types, t));
    // A TYPE whose chain of bases reaches something other than a TYPE passes; one whose bases are
    // all TYPEs, or that has none, is reported. The limit of 64 stops a base chain that loops.
    for (int32_t steps = 0; a != 0 && steps < 64; ++steps, a = Unqual(k, TypeParentOf(*k.types, a)))
      if (TypeKindAt(k, a) != kTkUdt) return;
    ReportWithName(k, kVXA0964, d.a, TypeNameOf(*k.types, t));
    return;
  }
  if (TypeKindAt(k, t) != kTkBuiltin) return;
  const bool charAccess = IsCharAccess(k, d.a);
  if (asConst) {
    if (charAccess) {
      // The subject is a single character here, so its code is what must fit, and the message
      // names ubyte instead of the string type.
      if (BuiltinOf(k, t) == kTyZstring) CheckCaseRanges(k, d.b, t, "ubyte");
    } else {
      CheckCaseRanges(k, d.b, t, TypeSpelling(*k.types, t));
    }
  }
  if (charAccess) return;
  const int b = BuiltinOf(k, t);
  if (asConst && (b == kTySingle || b == kTyDouble)) {
    ReportSpellingType(k, kVXA0978, d.a, t);
    return;
  }
  const bool s = IsAnyStringType(k, t);
  // A truth value (Select Case True and its cases of conditions) compares
  // with no text, as a number does not.
  if (!s && !IsNumberBuiltin(b) && b != kTyBoolean) return;
  ForEachCaseItem(k, d.b, [&](int32_t e) { CheckCaseValueKind(k, e, s); });
}

void CheckWithTarget(Checker& k, int32_t node) {
  const int32_t e = NodeDeclRecord(k, node).a;
  // This is accepted before its type is looked at.
  if (e == 0 || IsThisIdent(k, e)) return;
  const int32_t t = StripByref(k, TypeOfNode(k, e));
  if (t == 0) return;
  // An enum's value is a number too, and a tuple has no fields to name.
  if (TypeKindAt(k, t) == kTkBuiltin || TypeKindAt(k, t) == kTkPointer || TypeKindAt(k, t) == kTkEnum ||
      IsTupleRecord(k, t))
    ReportAt(k, kVXA0715, e);
}

// For each erased array of a TYPE, checks that the destructor is accessible from ownerType and
// that the constructor and destructor have a form ERASE accepts. Arrays of other elements are
// skipped.
void CheckEraseElementType(Checker& k, int32_t node, int32_t ownerType) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (!IsEraseStatement(d)) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (item == 0) continue;
    int32_t s = SymOf(k, item);
    // An array written with parentheses parses as a call without a symbol of its own, so the
    // symbol is taken from the name in front.
    if (s == 0 && KindOf(k, item) == N_CALL) s = SymOf(k, ListHead(k, item));
    if (s == 0 || SymTypeOf(k, s) == 0) continue;
    const int32_t a = Unqual(k, SymTypeOf(k, s));
    if (TypeKindAt(k, a) != kTkArray) continue;
    const int32_t el = Unqual(k, TypeBaseOf(*k.types, a));
    if (TypeKindAt(k, el) != kTkUdt) continue;
    CheckSpecialMemberAccess(k, el, "__dtor", ownerType, OffsetOf(k, item), SymNameOf(k, s));
    int32_t c = FindTypeMember(k, el, "__ctor");
    // Looks for the first constructor that needs no arguments and judges only that one. It is
    // reported if it still declares optional parameters, or if it uses the Stdcall or Pascal
    // convention.
    for (int32_t steps = 0; c != 0 && steps < kCheckOverloadSteps; ++steps, c = SymNextOverload(k, c)) {
      const int32_t decl = SymDeclNodeOf(k, c);
      if (KindOf(k, decl) != N_PROC || RequiredParamCount(k, decl) != 0) continue;
      if (ParamCount(k, decl) > 0 || (NodeDeclRecord(k, decl).declFlags & (kModStdcall | kModPascal)))
        ReportAt(k, kVXA0719, item);
      break;
    }
    const int32_t dtor = FindTypeMember(k, el, "__dtor");
    const int32_t dd = SymDeclNodeOf(k, dtor);
    if (KindOf(k, dd) == N_PROC && (NodeDeclRecord(k, dd).declFlags & (kModStdcall | kModPascal)))
      ReportAt(k, kVXA0719, item);
  }
}

void CheckGraphicsTarget(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const uint16_t op = d.op;
  if (op != KW_CIRCLE && op != KW_DRAW && op != KW_GET && op != KW_LINE && op != KW_PAINT && op != KW_PSET &&
      op != KW_PUT)
    return;
  if (!(d.declFlags & kGfxTarget) || d.a == 0) return;
  const int32_t t = TypeOfNode(k, d.a);
  if (t == 0) return;
  // The statement draws into its target, so a pointer to constant data is refused before the kinds
  // of target are told apart.
  if (TypeKindAt(k, Unqual(k, t)) == kTkPointer && TypeIsConst(*k.types, TypeBaseOf(*k.types, Unqual(k, t)))) {
    ReportAt(k, kVXA0617, d.a, "the image target");
    return;
  }
  const int32_t u = StripByref(k, t);
  switch (TypeKindAt(k, u)) {
    case kTkBuiltin: {
      const uint16_t tk = KindOf(k, d.a);
      const int32_t head = ListHead(k, d.a);
      // A plain number is a target only as an array element, as in a(0), written with parentheses
      // or brackets. The array is recognised by the type of the name's node or by that of its
      // symbol, whichever shows it.
      const bool element = (tk == N_CALL || tk == N_INDEX) && ListCount(k, d.a) >= 1 &&
                           (TypeKindAt(k, Unqual(k, TypeOfNode(k, head))) == kTkArray ||
                            TypeKindAt(k, Unqual(k, SymTypeOf(k, SymOf(k, head)))) == kTkArray);
      if (!element) ReportAt(k, kVXA0708, d.a);
      return;
    }
    // A TYPE serves as a target through its cast operators to pointers. Exactly one such cast is
    // accepted, and so is any number when one gives Any Ptr. No pointer cast reports kVXA0709;
    // two, say to Byte Ptr and Long Ptr, leave the choice open and report kVXA0916.
    case kTkUdt: {
      int32_t count = 0;
      bool anyPointer = false;
      int32_t c = FindTypeMember(k, u, "cast");
      for (int32_t steps = 0; c != 0 && steps < 64; ++steps, c = SymNextOverload(k, c)) {
        int32_t r = SymTypeOf(k, c);
        // The symbol of a cast may carry a procedure type, whose base is the result type wanted
        // here.
        if (TypeKindAt(k, Unqual(k, r)) == kTkProc) r = TypeBaseOf(*k.types, Unqual(k, r));
        r = StripByref(k, r);
        if (TypeKindAt(k, r) != kTkPointer) continue;
        ++count;
        if (BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, r))) == kTyAny) anyPointer = true;
      }
      if (count == 1 || anyPointer) return;
      ReportAt(k, count == 0 ? kVXA0709 : kVXA0916, d.a);
      return;
    }
    // A whole array is accepted unless its elements are one of these text types.
    case kTkArray: {
      const int b = BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, u)));
      if (b == kTyZstring || b == kTyWstring || b == kTyUstring || b == kTyFixstr || b == kTyFixustr)
        ReportAt(k, kVXA0708, d.a);
      return;
    }
    // Other kinds, among them a pointer to data that is not constant, are accepted.
    default: return;
  }
}

}  // namespace vexa
