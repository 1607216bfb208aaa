// Stores across user types: an assignment or an initialiser where one side
// is a TYPE needs some conversion to exist at all (the source derives from
// the target, a constructor or 'let' of the target takes the value, or an
// 'operator cast' of the source gives it). Which conversion runs is chosen
// by typing; this check only refuses stores for which none can exist, and
// casts to pointers that are ambiguous or drop a pointee's const.
#include <string>
#include <string_view>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/conversions/user_conversion_costs.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/typer/check_typer.h"

namespace vexa {

namespace {

constexpr int32_t kChainTypes = 64;       // the type and 63 bases
constexpr int32_t kCastOverloads = 4096;
constexpr int kTextNarrow = 1, kTextUstring = 2;

int32_t CastResultType(Checker& k, int32_t cast) { return StripByref(k, SymTypeOf(k, cast)); }

}  // namespace

bool TypeHasMember(Checker& k, int32_t type, std::string_view name) {
  int32_t t = Unqual(k, type);
  for (int32_t visited = 0; t != 0 && visited < kChainTypes; ++visited, t = BaseTypeOf(k, t)) {
    if (TypeKindAt(k, t) != kTkUdt) return true;
    const std::string_view typeName = InternedView(*k.interner, TypeNameOf(*k.types, t));
    // Members of generic instances and compiler-made records are not all in
    // the table yet; they are taken to exist.
    if (typeName.find('(') != std::string_view::npos || IsSyntheticUdt(k, t)) return true;
    if (FindTypeMember(k, t, name) != 0) return true;
  }
  return false;
}

bool TypeHasCastOfKind(Checker& k, int32_t type, bool strings) {
  const auto text = [](int b) {
    return b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring || b == kTyFixstr || b == kTyFixustr;
  };
  int32_t c = FindTypeMember(k, type, "cast");
  for (int32_t steps = 0; c != 0 && steps < 64; ++steps, c = SymNextOverload(k, c)) {
    const int32_t decl = SymDeclNodeOf(k, c);
    if (KindOf(k, decl) != N_PROC) continue;
    int32_t r = StripByref(k, ProcResultType(k, decl));
    if (const int32_t base = FixedStringBase(*k.types, r)) r = base;
    const uint8_t kind = TypeKindAt(k, r);
    if (strings && kind == kTkBuiltin && text(BuiltinOf(k, r))) return true;
    if (!strings && (kind == kTkPointer || kind == kTkEnum || (kind == kTkBuiltin && !text(BuiltinOf(k, r)))))
      return true;
  }
  return false;
}

bool HasUserConversion(Checker& k, int32_t target, int32_t source, bool assignment) {
  // An initialisation may be served by the target's 'let' as well as by a
  // constructor (the applicability test below accepts it).
  if (TypeKindAt(k, target) == kTkUdt &&
      (TypeHasMember(k, target, "let") || (!assignment && TypeHasMember(k, target, "__ctor"))))
    return true;
  if (TypeKindAt(k, source) != kTkUdt) return false;
  return TypeHasMember(k, source, "cast");
}

bool HasApplicableConversion(Checker& k, int32_t target, int32_t source, bool assignment) {
  if (IsTupleType(k, target) || IsTupleType(k, source)) return true;
  CheckTyper typer(k);
  const std::vector<int32_t> args{source};
  const int32_t first = FindTypeMember(k, target, assignment ? "let" : "__ctor");
  if (first != 0 && SelectOverload(typer.t, first, args, nullptr) != 0) return true;
  // An initialisation may also be served by the assignment operator.
  if (!assignment) {
    const int32_t let = FindTypeMember(k, target, "let");
    if (let != 0 && SelectOverload(typer.t, let, args, nullptr) != 0) return true;
  }
  int32_t cast = FindTypeMember(k, source, "cast");
  for (int32_t steps = 0; cast != 0 && steps < kCastOverloads; ++steps, cast = SymNextOverload(k, cast))
    if (TypeKindAt(k, CastResultType(k, cast)) == kTkUdt) return true;
  return false;
}

int32_t PickStringCast(Checker& k, int32_t type, bool ustring, int32_t* castClass) {
  if (castClass) *castClass = 0;
  const int32_t s = StripByref(k, type);
  if (TypeKindAt(k, s) != kTkUdt || FindTypeMember(k, s, "cast") == 0) return -1;
  CheckTyper typer(k);
  // A cast the store converts further (a zstring ptr, a float) still serves it.
  int32_t status = 1;
  ChooseStringCast(typer.t, s, ustring ? kTextUstring : kTextNarrow, &status, castClass);
  return status == 3 ? 0 : status;
}

bool CheckStringCastUse(Checker& k, int32_t node, int32_t source, int32_t target) {
  const int b = BuiltinOf(k, Unqual(k, target));
  if (b != kTyString && b != kTyUstring) return false;
  const int32_t status = PickStringCast(k, source, b == kTyUstring);
  if (status == 2) {
    ReportAt(k, kVXA0660, node, "operator cast");
    return true;
  }
  if (status == 1) {
    ReportAt(k, kVXA0738, node);
    return true;
  }
  return false;
}

void CheckUserConversion(Checker& k, int32_t node, int32_t target, int32_t source, bool assignment) {
  const int32_t T = StripByref(k, target), F = StripByref(k, source);
  if (T == 0 || F == 0 || T == F) return;
  const uint8_t kT = TypeKindAt(k, T), kF = TypeKindAt(k, F);
  if (kT != kTkUdt && kF != kTkUdt) return;
  // A tuple has no casts: a number, a text or a pointer takes none.
  if (kT != kTkUdt && IsTupleRecord(k, F)) {
    ReportAt(k, kVXA0738, node);
    return;
  }
  // Conversions to and from interfaces have rules of their own, which the
  // store checks applied (and reported) before this one runs.
  if (IsInterfaceType(k, T) || IsInterfaceType(k, F)) return;

  bool general = false;  // step to the general rule
  bool builtinSide = false;
  if (kT == kTkUdt && kF == kTkUdt) {
    if (IsDerivedFrom(k, F, T)) return;
    if (HasUserConversion(k, T, F, assignment) && HasApplicableConversion(k, T, F, assignment)) return;
    ReportAt(k, kVXA0738, node);
    return;
  }
  if (kF == kTkUdt) {
    if (CheckStringCastUse(k, node, F, T)) return;
    if (kT == kTkPointer) {
      CheckTyper typer(k);
      switch (PointerCastCheck(typer.t, F, T)) {
        case 2: ReportAt(k, kVXA0660, node, "operator cast"); return;
        case 1: ReportAt(k, kVXA0738, node); return;
        case 0: {
          if (!assignment) return;
          const int32_t cast = ResolveUserConversion(typer.t, F, T);
          const int32_t r = CastResultType(k, cast);
          if (TypeKindAt(k, r) == kTkPointer && TypeIsConst(*k.types, TypeBaseOf(*k.types, r)) &&
              !TypeIsConst(*k.types, TypeBaseOf(*k.types, T)))
            ReportAt(k, kVXA0747, node);
          return;
        }
        default:
          if (FindTypeMember(k, F, "cast") != 0) {
            ReportAt(k, kVXA0738, node);
            return;
          }
          general = true;
      }
    } else if (kT == kTkBuiltin) {
      builtinSide = true;
    } else if (kT == kTkEnum) {
      // A record gives an enum's value only through a cast of its own.
      if (FindTypeMember(k, F, "cast") == 0) ReportAt(k, kVXA0738, node);
      return;
    } else if (FixedStringBase(*k.types, T) != 0) {
      // A fixed-length text takes a value of a TYPE only through one of its
      // own casts to text, as a dynamic string does.
      CheckTyper typer(k);
      if (!HasStringCast(typer.t, F)) ReportAt(k, kVXA0738, node);
      return;
    } else {
      return;
    }
  } else if (kF == kTkBuiltin) {
    builtinSide = true;
  } else if (kF == kTkPointer || kF == kTkEnum || FixedStringBase(*k.types, F) != 0) {
    // An enum's member and a text of fixed length reach a TYPE only as a
    // number or a string would.
    general = true;
  } else {
    return;
  }
  if (builtinSide) {
    const int b = BuiltinOf(k, kT == kTkUdt ? F : T);
    if (b == kTyFixstr || b == kTyAny || b == kTyFixustr) return;
    if (kF == kTkUdt && b == kTyString && TypeHasMember(k, F, "cast")) {
      CheckTyper typer(k);
      if (!HasStringCast(typer.t, F)) {
        ReportAt(k, kVXA0738, node);
        return;
      }
    }
    // A number from a TYPE whose casts give only text or addresses: neither
    // is a number (the store reached the build with no cast to call).
    if (kF == kTkUdt && kT == kTkBuiltin && b != kTyString && b != kTyUstring && b != kTyZstring &&
        b != kTyWstring && FindTypeMember(k, F, "cast") != 0) {
      CheckTyper typer(k);
      if (HasCastTo(typer.t, F, 0) == 0) {
        ReportAt(k, kVXA0738, node);
        return;
      }
    }
    general = true;
  }
  if (!general) return;
  if (kT == kTkUdt && assignment && SingleParamOverloadAccepts(k, T, "let", F) == 0) {
    ReportAt(k, kVXA0738, node);
    return;
  }
  if (!HasUserConversion(k, T, F, assignment)) ReportAt(k, kVXA0738, node);
}

int32_t SingleParamOverloadAccepts(Checker& k, int32_t type, std::string_view name, int32_t source) {
  if (type == 0 || source == 0) return -1;
  const int32_t s = StripByref(k, source);
  const uint8_t sk = TypeKindAt(k, s);
  if (!((sk == kTkBuiltin && BuiltinOf(k, s) != kTyAny) || sk == kTkPointer || sk == kTkEnum)) return -1;
  int32_t o = FindTypeMember(k, type, name);
  if (o == 0) return -1;
  for (int32_t steps = 0; o != 0 && steps < 4096; ++steps, o = SymNextOverload(k, o)) {
    const int32_t decl = SymDeclNodeOf(k, o);
    if (SymKindOf(k, o) != kDeclProc || KindOf(k, decl) != N_PROC) return -1;
    if (NodeDeclRecord(k, decl).declFlags & kModGeneric) return -1;
    if (ParamCount(k, decl) != 1) return -1;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    int32_t param = 0;
    for (int32_t i = 0; i < d.count && param == 0; ++i)
      if (KindOf(k, DeclItem(k, d, i)) == N_PARAM) param = DeclItem(k, d, i);
    const DeclRecord& pd = NodeDeclRecord(k, param);
    if (pd.op == TK_ELLIPSIS || (FlagsOf(k, param) & (NF_ARRAY | NF_VARIADIC))) return -1;
    const int32_t p = TypeOfNode(k, pd.a);
    if (p == 0) return -1;
    if (ConversionCost(*k.types, source, p, true) < 999999) return 1;
    int32_t q = Unqual(k, p);
    if (TypeKindAt(k, q) == kTkByref) q = TypeBaseOf(*k.types, q);
    if (TypeKindAt(k, Unqual(k, q)) == kTkUdt && !TypeIsConst(*k.types, q)) return -1;
  }
  return 0;
}

int32_t StringCastChoice(Checker& k, int32_t type, bool withUstring) {
  const int32_t T = StripByref(k, type);
  if (TypeKindAt(k, T) != kTkUdt || FindTypeMember(k, T, "cast") == 0) return -1;
  // The typing pass's choice of a string cast, asked again: the checks
  // judge what it would pick.
  CheckTyper typer(k, false);
  Typer& t = typer.t;
  int32_t status = 0, textClass = 0;
  ChooseCastForText(t, type, withUstring, &status, &textClass);
  return status;
}

}  // namespace vexa
