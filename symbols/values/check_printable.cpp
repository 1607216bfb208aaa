// Values that become text and values that decide: PRINT, WRITE, str and
// wstr take values of every type but TYPEs without a cast to a string type
// and tuples; a condition is a number or a pointer, not a string, a tuple
// or a TYPE that converts to neither.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

constexpr int32_t kCastOverloads = 64;
constexpr int32_t kCastClassUstring = 2;  // result classes of text_casts.h

bool IsStringBuiltinNumber(int b) {
  return b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring || b == kTyFixstr || b == kTyFixustr;
}

int32_t UnprintableType(Checker& k, int32_t node) {
  const int32_t n = UnwrapParens(k, node);
  // Only a TYPE can be unprintable, which most items plainly are not: that
  // is asked first, from the type's entries alone.
  if (PlainlyNoUdt(k, TypeOfNode(k, n))) return 0;
  if (KindOf(k, n) == N_IDENT && IdentIs(k, n, "base")) return 0;
  if (KindOf(k, n) == N_CALL) {
    const int32_t callee = ListHead(k, n);
    int32_t s = SymOf(k, callee);
    if (s == 0) s = SymOf(k, n);
    const uint8_t sk = SymKindOf(k, s);
    bool judged = false;
    // An array a closure captured is held by reference.
    if (sk == kDeclVar || sk == kDeclParam || sk == kDeclField)
      judged = TypeKindAt(k, Unqual(k, StripByref(k, SymTypeOf(k, s)))) == kTkArray;
    else if (sk == kDeclProc) judged = true;
    else if (sk == kDeclType) judged = KindOf(k, callee) != N_CALL;
    else if (s == 0) judged = KindOf(k, callee) == N_IDENT && (IdentIs(k, callee, "iif") || IdentIs(k, callee, "cast"));
    if (!judged) return 0;
  }
  const int32_t t = StripByref(k, TypeOfNode(k, n));
  if (TypeKindAt(k, t) != kTkUdt) return 0;
  if (IsTupleType(k, t)) return t;
  return TypeHasCastOfKind(k, t, true) ? 0 : t;
}

}  // namespace

// A whole array of dynamic strings, named alone or with its parentheses:
// the rule for array names leaves it out (its elements are texts), and the
// build used to stop over it at an internal error.
bool IsStringArrayName(Checker& k, int32_t node) {
  if (!IsWholeArrayValue(k, node)) return false;
  int32_t name = UnwrapParens(k, node);
  if (KindOf(k, name) == N_CALL) name = ListHead(k, name);
  const int32_t t = StripByref(k, TypeOfNode(k, name));
  if (TypeKindAt(k, t) != kTkArray) return false;
  const int b = BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, t)));
  return b == kTyString || b == kTyUstring;
}

namespace {

// What a refused value is called: a tuple by its elements.
std::string PrintableSpelling(Checker& k, int32_t type) { return TupleSpelling(k, type, 0); }

void ReportUnprintable(Checker& k, int32_t node, int32_t type, std::string_view word) {
  ReportAt(k, kVXA0871, node, PrintableSpelling(k, type), word);
  NotePrintSkipsToText(k, type);
}

// A PRINT item whose cast gives no narrow text, out of line: the rule
// runs for every PRINT, and the type is then spelled in no frame of it.
[[gnu::noinline, gnu::cold]] void ReportCastUnprintable(Checker& k, int32_t item, int32_t type) {
  ReportAt(k, kVXA0871, item, PrintableSpelling(k, type), "print");
}

// Tab( n ) or Spc( n ) among a PRINT's items, unless a procedure of the
// program takes that name: its argument, else 0.
int32_t PrintColumnArgument(Checker& k, int32_t item, const char*& name) {
  if (KindOf(k, item) != N_CALL || ListCount(k, item) != 1 || SymOf(k, item) != 0) return 0;
  const int32_t head = ListHead(k, item);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0) return 0;
  name = IdentIs(k, head, "tab") ? "tab" : IdentIs(k, head, "spc") ? "spc" : nullptr;
  return name ? ListItem(k, item, 0) : 0;
}

}  // namespace

void CheckPrintColumns(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.op != KW_PRINT) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const char* name = nullptr;
    const int32_t a = PrintColumnArgument(k, DeclItem(k, d, i), name);
    // A whole array has a report of its own, as no value.
    if (a == 0 || IsWholeArrayValue(k, a)) continue;
    const int32_t t = StripByref(k, TypeOfNode(k, a));
    bool refused = IsStringBuiltinNumber(BuiltinOf(k, t)) || FixedStringBase(*k.types, t) != 0;
    if (TypeKindAt(k, t) == kTkUdt)
      refused = IsTupleType(k, t) || (TypeParentOf(*k.types, t) == 0 && !TypeHasCastOfKind(k, t, false));
    if (refused) {
      ReportAt(k, kVXA0928, a, name, PrintableSpelling(k, t));
      return;
    }
  }
}

void CheckPrintArgs(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.op != KW_PRINT && d.op != KW_WRITE) return;
  // PRINT USING formats its items through their casts, which the format
  // checks judge; the file number is no item.
  if (d.declFlags & kPrintUsing) return;
  const char* word = d.op == KW_PRINT ? "print" : "write";
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (KindOf(k, item) == N_PRINT_SEP) {
      if (NodeDeclRecord(k, item).op == KW_USING) return;
      continue;
    }
    if (IsStringArrayName(k, item)) {
      ReportAt(k, kVXA0649, item);
      return;
    }
    if (const int32_t t = UnprintableType(k, item)) {
      ReportUnprintable(k, item, t, word);
      return;
    }
  }
}

void CheckPrintItemCasts(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.op != KW_PRINT || (d.declFlags & kPrintUsing)) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (KindOf(k, item) == N_PRINT_SEP) {
      if (NodeDeclRecord(k, item).op == KW_USING) return;
      continue;
    }
    const int32_t t = StripByref(k, TypeOfNode(k, item));
    // String slices print as the text they view.
    if (TypeKindAt(k, t) != kTkUdt || StrSliceTextKind(*k.types, t) != 0 || !TypeHasCastOfKind(k, t, true)) continue;
    // PRINT writes narrow text: a cast to ustring, though typing would
    // convert it, gives PRINT nothing it can write.
    int32_t castClass = 0;
    const int32_t status = PickStringCast(k, t, false, &castClass);
    if (status == 2) {
      ReportAt(k, kVXA0660, item, "operator cast");
      return;
    }
    if (status == 1 || castClass == kCastClassUstring) {
      ReportCastUnprintable(k, item, t);
      return;
    }
  }
}

void CheckStrCall(Checker& k, int32_t call) {
  const CallFacts f = CallFactsOf(k, call);
  if (f.argc != 1 || !f.unboundIdent || (f.word != kWordStr && f.word != kWordWstr)) return;
  const std::string name = f.word == kWordStr ? "str" : "wstr";
  const int32_t arg = ListItem(k, call, 0);
  if (const int32_t t = UnprintableType(k, arg)) ReportUnprintable(k, arg, t, name);
}

void CheckCondition(Checker& k, int32_t node) {
  if (node == 0) return;
  if (MayNameNonValue(k, node) && CheckSubAsValue(k, node)) return;
  // If a Then with a an array: no number to test.
  if (IsWholeArrayValue(k, node)) {
    ReportAt(k, kVXA0649, node);
    return;
  }
  const int32_t d = StripByref(k, TypeOfNode(k, node));
  if (d == 0) return;
  int32_t e = d;
  if (TypeKindAt(k, e) == kTkArray && FixedStringBase(*k.types, e) == 0) e = Unqual(k, TypeBaseOf(*k.types, e));
  if (TypeKindAt(k, e) == kTkBuiltin || FixedStringBase(*k.types, e) != 0) {
    const int32_t b = FixedStringBase(*k.types, e) != 0 ? kTyFixstr : BuiltinOf(k, e);
    if (!IsStringBuiltinNumber(b)) return;
    // A character taken from a zstring or fixed-length buffer is a number.
    const uint16_t kind = KindOf(k, UnwrapParens(k, node));
    if (kind == N_INDEX || kind == N_DEREF) return;
  } else if (TypeKindAt(k, d) == kTkUdt && IsTupleType(k, d)) {
    // A tuple converts to no number: its elements are the values to test,
    // and the build used to stop over it at an internal compiler error.
    ReportAt(k, kVXA0966, node, TupleSpelling(k, d, 0));
    return;
  } else {
    if (TypeKindAt(k, d) != kTkUdt || IsSyntheticUdt(k, d) || TypeParentOf(*k.types, d) != 0) return;
    // A constructor builds the type from values; it gives no number back,
    // nor do casts of its own that all give text.
    if (ChainDeclares(k, d, "cast") && (FindTypeMember(k, d, "cast") == 0 || TypeHasCastOfKind(k, d, false))) return;
  }
  ReportSpellingType(k, kVXA0966, node, d);
}

}  // namespace vexa
