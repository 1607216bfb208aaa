// Operand rules of a few constructs: the selector of ON ... GOTO is a
// number, SWAP exchanges two values of one kind, 'x is T' tests within one
// hierarchy that has run-time type information, and a byref parameter with
// a default has a complete type.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

constexpr int32_t kExtendSteps = 64;

bool IsTextBuiltin(int b) { return b == kTyZstring || b == kTyWstring || b == kTyFixstr; }

// A wstring or a wstring * N buffer: wide characters, which no narrow
// string can trade places with.
bool IsWideText(Checker& k, int32_t type) {
  int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) == kTkArray) t = Unqual(k, TypeBaseOf(*k.types, t));
  return TypeKindAt(k, t) == kTkBuiltin && BuiltinOf(k, t) == kTyWstring;
}

}  // namespace

int32_t SwapKindOf(Checker& k, int32_t type, int32_t& udt) {
  udt = 0;
  const int32_t t = StripByref(k, type);
  switch (TypeKindAt(k, t)) {
    case kTkBuiltin: {
      const int b = BuiltinOf(k, t);
      if ((b >= kTyByte && b <= kTyBoolean) || b == kTyInt128 || b == kTyUint128) return 1;
      if (b == kTyString || IsTextBuiltin(b)) return 2;
      if (b == kTyUstring || b == kTyFixustr) return 5;
      return 0;
    }
    case kTkArray: {
      const int32_t e = Unqual(k, TypeBaseOf(*k.types, t));
      if (TypeKindAt(k, e) != kTkBuiltin) return 0;
      const int b = BuiltinOf(k, e);
      if (IsTextBuiltin(b)) return 2;
      if (b == kTyUstring || b == kTyFixustr) return 5;
      return 0;
    }
    case kTkPointer: return 3;
    case kTkUdt: udt = t; return 4;
    // An enum's value trades places only with one of the same enum.
    case kTkEnum: udt = Unqual(k, t); return 6;
    default: return 0;
  }
}

namespace {

bool ExtendsType(Checker& k, int32_t a, int32_t b) {
  int32_t t = BaseTypeOf(k, a);
  const int32_t target = Unqual(k, b);
  for (int32_t steps = 0; t != 0 && steps < kExtendSteps; ++steps) {
    if (t == target) return true;
    t = BaseTypeOf(k, t);
  }
  return false;
}

}  // namespace

void CheckOnGotoSelector(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.op != KW_ON || (d.declFlags != kOnGoto && d.declFlags != kOnGosub) || d.a == 0) return;
  int32_t t = StripByref(k, TypeOfNode(k, d.a));
  if (t == 0) return;
  if (TypeKindAt(k, t) == kTkArray) t = Unqual(k, TypeBaseOf(*k.types, t));
  if (IsAnyStringType(k, t)) ReportAt(k, kVXA0742, d.a);
}

void CheckSwapKinds(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (!IsSwapStatement(d) || d.a == 0 || d.b == 0) return;
  int32_t ua = 0, ub = 0;
  const int32_t a = SwapKindOf(k, TypeOfNode(k, d.a), ua), b = SwapKindOf(k, TypeOfNode(k, d.b), ub);
  if (a == 0 || b == 0) return;
  // A cast operator gives no way back into the object, so it does not make
  // a record and a value of another kind (or another record) swappable.
  // A wide and a narrow text are both texts, but one holds wide characters
  // the other has no room for: the build does not swap them.
  const bool narrowAndWide = a == 2 && IsWideText(k, TypeOfNode(k, d.a)) != IsWideText(k, TypeOfNode(k, d.b));
  if (a != b || ((a == 4 || a == 6) && ua != ub) || narrowAndWide) ReportAt(k, kVXA0759, node);
}

void CheckSwapConstants(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (!IsSwapStatement(d)) return;
  const int32_t constant = IsConstTarget(k, d.a) ? d.a : IsConstTarget(k, d.b) ? d.b : 0;
  if (constant == 0) return;
  const std::string text = ExprText(k, constant, 0);
  ReportAt(k, kVXA0617, constant, text.empty() ? "this target" : text);
}

void CheckIsOperator(Checker& k, int32_t node, int32_t x, int32_t t) {
  const bool xObject = TypeKindAt(k, x) == kTkUdt && ExtendsObject(k, x);
  if (xObject) {
    if (TypeKindAt(k, t) == kTkUdt && ExtendsObject(k, t)) {
      if (!ExtendsType(k, t, x)) ReportAt(k, kVXA0798, node, TypeSpelling(*k.types, t), TypeSpelling(*k.types, x));
    } else if (TypeKindAt(k, t) == kTkUdt) {
      ReportSpellingType(k, kVXA0799, node, t);
    } else {
      ReportSpellingType(k, kVXA0800, node, t);
    }
  } else if (TypeKindAt(k, x) == kTkUdt) {
    ReportSpellingType(k, kVXA0799, node, x);
  } else {
    ReportSpellingType(k, kVXA0800, node, x);
  }
}

void CheckByrefDefault(Checker& k, int32_t param) {
  const DeclRecord& d = NodeDeclRecord(k, param);
  if (!(FlagsOf(k, param) & NF_BYREF) || !HasParamDefault(d) || d.a == 0) return;
  const int32_t t = Unqual(k, TypeOfNode(k, d.a));
  if (t == 0 || TypeKindAt(k, t) == kTkForward || (TypeKindAt(k, t) == kTkBuiltin && BuiltinOf(k, t) == kTyAny))
    ReportWithName(k, kVXA0755, param, static_cast<int32_t>(d.name));
}

}  // namespace vexa
