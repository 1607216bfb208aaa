// A ustring converts to none of the parameter types that TYPEs usually
// declare for text ('zstring ptr' above all). When a TYPE is built from
// ustring arguments and no constructor takes them, the report says that
// the ustring is the reason: for a type-constructor call here, for a
// variable's initialiser in the declaration sweeps.
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kNoConversionAbove = 999998;

bool IsScalarOrPointer(Checker& k, int32_t type) {
  const uint8_t kind = TypeKindAt(k, StripByref(k, type));
  return kind == kTkBuiltin || kind == kTkPointer;
}

bool IsZstringPointer(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) != kTkPointer) return false;
  const int32_t pointee = Unqual(k, TypeBaseOf(*k.types, t));
  return TypeKindAt(k, pointee) == kTkBuiltin && BuiltinOf(k, pointee) == kTyZstring;
}

std::vector<int32_t> ParamsOf(Checker& k, int32_t proc) {
  std::vector<int32_t> params;
  const int32_t count = NodeDeclRecord(k, proc).count;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t p = DeclItem(k, NodeDeclRecord(k, proc), i);
    if (KindOf(k, p) == N_PARAM) params.push_back(p);
  }
  return params;
}

}  // namespace

bool IsUstringValue(Checker& k, int32_t node) {
  const int32_t n = UnwrapParens(k, node);
  const int32_t b = BuiltinKindOfNode(k, n);
  return b == kTyUstring || (b == kTyString && IsWideStringExpr(k, n, false));
}

bool UstringCtorMismatch(Checker& k, int32_t type, const std::vector<int32_t>& args) {
  if (args.empty()) return false;
  bool anyUstring = false;
  for (int32_t a : args) anyUstring = anyUstring || IsUstringValue(k, a);
  if (!anyUstring) return false;
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) != kTkUdt || TypeNameOf(*k.types, t) == 0) return false;
  const int32_t sym = UdtTypeSymbol(k, t);
  const int32_t members = SymMemberScope(k, sym);
  if (members == 0) return false;
  int32_t ctor = LookupInScope(*k.symbols, members, LowerIdOfText(k, "__ctor"));
  if (ctor == 0) return false;
  const int32_t ustring = BuiltinTypeId(kTyUstring);
  const int32_t A = static_cast<int32_t>(args.size());
  int32_t sameArity = 0;
  bool zstringPointerFailed = false;
  for (int32_t steps = 0; ctor != 0 && steps < kCheckOverloadSteps; ++steps, ctor = SymNextOverload(k, ctor)) {
    const int32_t decl = SymDeclNodeOf(k, ctor);
    if (KindOf(k, decl) != N_PROC) return false;
    const std::vector<int32_t> params = ParamsOf(k, decl);
    const int32_t P = static_cast<int32_t>(params.size());
    if (P > A) {
      bool defaults = true;
      for (int32_t i = A; i < P; ++i) defaults = defaults && NodeDeclRecord(k, params[static_cast<size_t>(i)]).b != 0;
      if (defaults) return false;
      continue;
    }
    if (P != A) continue;
    ++sameArity;
    bool fails = false;
    for (int32_t i = 0; i < A && !fails; ++i) {
      const int32_t arg = args[static_cast<size_t>(i)];
      const bool isUstring = IsUstringValue(k, arg);
      const int32_t H = TypeOfNode(k, NodeDeclRecord(k, params[static_cast<size_t>(i)]).a);
      const int32_t J = isUstring ? ustring : TypeOfNode(k, arg);
      if (!IsScalarOrPointer(k, H) || !IsScalarOrPointer(k, J)) return false;
      if (ConversionCost(*k.types, J, H, true) > kNoConversionAbove) {
        fails = true;
        if (isUstring && IsZstringPointer(k, H)) zstringPointerFailed = true;
      }
    }
    if (!fails) return false;
  }
  return zstringPointerFailed && sameArity > 0;
}

void CheckTypeCallUstring(Checker& k, int32_t call) {
  const int32_t callee = ListHead(k, call);
  if (callee == 0 || SymKindOf(k, SymOf(k, callee)) != kDeclType) return;
  const int32_t t = Unqual(k, TypeOfNode(k, call));
  if (TypeKindAt(k, t) != kTkUdt) return;
  // One list serves every call: the rule does not run again inside itself.
  std::vector<int32_t>& args = k.argScratch;
  args.clear();
  for (int32_t i = 0; i < ListCount(k, call); ++i) args.push_back(ListItem(k, call, i));
  if (UstringCtorMismatch(k, t, args)) ReportAt(k, kVXA0632, call, TypeNameAsWritten(*k.types, t) + ".constructor");
}

}  // namespace vexa

namespace vexa {

void CheckUstringInitializers(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    // Only a TYPE is built from a ustring: another type's variable is passed
    // over by its type entry before its nodes are read.
    if (PlainlyNoUdt(k, SymTypeOf(k, s))) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_VAR_ITEM) continue;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    const int32_t init = d.b;
    const int32_t t = StripByref(k, SymTypeOf(k, s));
    if (d.a == 0 || init == 0 || TypeKindAt(k, t) != kTkUdt || !IsUstringValue(k, init)) continue;
    if (UstringCtorMismatch(k, t, {init}))
      ReportAt(k, kVXA0806, init, SymName(k, s), TypeNameAsWritten(*k.types, t));
  }
}

}  // namespace vexa
