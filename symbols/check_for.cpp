// FOR counters (a plain scalar variable, not a constant, a pointer counter
// pointing to a complete type) and capturing lambdas whose parameters are
// typed with a type parameter of the generic they sit in.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/check.h"
#include "symbols/symtab.h"

namespace vexa {

namespace {

// Both are flag bits of an N_TYPEREF node. CheckLambdaTypeParams tests them together, and a
// reference carrying either one is not compared with the type parameter names.
constexpr uint16_t kRefPointer = 0x20, kRefProc = 0x4000;

}  // namespace

// The counter's type comes from d.c when that is present and has a type, otherwise from the
// counter expression d.a.
void CheckForPointerToIncomplete(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  int32_t t = d.c != 0 ? TypeOfNode(k, d.c) : 0;
  if (t == 0) t = TypeOfNode(k, d.a);
  if (t == 0 || d.a == 0) return;
  t = StripByref(k, t);
  if (TypeKindAt(k, t) != kTkPointer) return;
  // Qualifiers come off first, so a pointer to a const forward type is caught as well.
  const int32_t pointee = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, pointee) != kTkForward) return;
  ReportAt(k, kVXA0810, d.b != 0 ? d.b : node, NameText(k, TypeNameOf(*k.types, pointee)));
}

// A FOR with d.c set is left alone here and in CheckForCounterShape.
void CheckForCounterConstant(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.c != 0 || KindOf(k, d.a) != N_IDENT) return;
  const int32_t s = SymOf(k, d.a);
  if (s == 0) return;
  // Three separate marks make a counter constant: the symbol's flag, its declaration kind, or a
  // const type on an ordinary variable.
  if ((SymFlagsOf(k, s) & kSymConstant) || SymKindOf(k, s) == kDeclConst || TypeIsConst(*k.types, SymTypeOf(k, s)))
    ReportAt(k, kVXA0617, d.a, SymName(k, s));
}

void CheckForCounterShape(Checker& k, int32_t node) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (d.c != 0 || d.a == 0) return;
  bool bad = KindOf(k, d.a) != N_IDENT;
  if (!bad) {
    const int32_t s = SymOf(k, d.a);
    const uint8_t sk = SymKindOf(k, s);
    // A byref parameter may show in the symbol's flag or only in its type, so both are asked.
    // StripByref would remove the very thing looked for here.
    bad = sk == kDeclField ||
          (sk == kDeclParam && ((SymFlagsOf(k, s) & kSymByref) || TypeKindAt(k, Unqual(k, SymTypeOf(k, s))) == kTkByref));
  }
  if (bad) ReportAt(k, kVXA0953, d.a);
}

// Reports at most one parameter per lambda. Without a parameter named __vxa_cl nothing is
// reported.
void CheckLambdaTypeParams(Checker& k, int32_t proc) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  const std::string_view name = InternedView(*k.interner, LowerIdOf(k, static_cast<int32_t>(d.name)));
  // The prefix is 13 characters long, so the count and the literal have to change together.
  if (name.substr(0, 13) != "__vxa_lambda_" || KindOf(k, d.c) != N_BLOCK || ListCount(k, d.c) < 1) return;
  bool afterClosure = false;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM) continue;
    const DeclRecord& pd = NodeDeclRecord(k, p);
    if (!afterClosure) {
      // The closure parameter itself is skipped too; comparison starts with the one after it.
      afterClosure = InternedView(*k.interner, LowerIdOf(k, static_cast<int32_t>(pd.name))) == "__vxa_cl";
      continue;
    }
    const int32_t tr = pd.a;
    if (KindOf(k, tr) != N_TYPEREF || (FlagsOf(k, tr) & (kRefPointer | kRefProc))) continue;
    const int32_t typeName = static_cast<int32_t>(NodeDeclRecord(k, tr).name);
    if (typeName == 0) continue;
    for (int32_t j = 0; j < ListCount(k, d.c); ++j) {
      const int32_t tp = ListItem(k, d.c, j);
      // Lower-case ids are compared, so T and t are the same name.
      if (LowerIdOf(k, IdentNameId(k, tp)) != LowerIdOf(k, typeName)) continue;
      ReportAt(k, kVXA0921, d.c, NameText(k, static_cast<int32_t>(pd.name)), NameText(k, typeName));
      return;
    }
  }
}

}  // namespace vexa
