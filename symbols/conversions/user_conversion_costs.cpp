/*
 * Works out what it costs to turn one type into another through constructors and cast operators,
 * and uses those costs to choose among overloads. Callers pass type and symbol ids, and 0 stands
 * for no type or no symbol throughout. The routines walk a chain of constructors, casts or
 * procedures with ForEachOverload, whose callback returns true to go on and false to stop. A
 * conversion found this way costs 200000 plus a step cost, so that it loses to a builtin
 * conversion in the overload totals. Casts to scalars and to pointers are instead ranked by scores
 * where higher is better, and UserConversionCost turns the winner back into a cost.
 */
#include "symbols/conversions/user_conversion_costs.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "symbols/conversions/arg_costs.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/members/member_lookup.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/typer/typer_access.h"

namespace vexa {

using namespace typer;

namespace {

constexpr int32_t kUserSteps = 999;       // constructors and casts while costing
constexpr int32_t kCastSteps = 4095;      // cast walks elsewhere
constexpr int32_t kCopyCtorSteps = 9999;
// Added once for each user-defined step. A constructor whose parameter is itself reached through a
// cast operator therefore costs at least 400000, and a direct cast at 200000 beats it.
constexpr int32_t kUserBase = 200000;

constexpr auto IsUdt = IsUdtKind;
constexpr auto IsPointer = IsPointerKind;
constexpr auto Builtin = BuiltinNumber;
int32_t Pointee(TypeTable& types, int32_t type) { return TypeUnqualified(types, TypeBaseOf(types, type)); }

int32_t CastsOf(Typer& t, int32_t udt) {
  const int32_t u = Plain(*t.types, udt);
  return IsUdt(*t.types, u) ? FindUdtMember(t, u, "cast") : 0;
}

int32_t ResultOf(Typer& t, int32_t proc) {
  const Symbol* s = Sym(t, proc);
  return s ? s->type : 0;
}

bool DeclFlagSet(Typer& t, int32_t proc, uint32_t bit) {
  const int32_t d = SymDeclNode(t, proc);
  return HasDecl(t, d) && (Decl(t, d).declFlags & bit);
}
bool NodeByrefResult(Typer& t, int32_t proc) { return (Flags(t, SymDeclNode(t, proc)) & NF_BYREF) != 0; }
// By-reference results are recorded in two places, a flag on the declaration node and a bit in the
// declaration flags. Some walks below test only one of them, so replacing one test with another
// changes which casts are seen through to their pointee.
bool ResultByReference(Typer& t, int32_t proc) {
  return NodeByrefResult(t, proc) || DeclFlagSet(t, proc, kModByrefResult);
}

// Gives 0 for a procedure without parameters; the constructor walks skip such a candidate.
int32_t FirstParamType(Typer& t, int32_t proc) {
  const NodeList params = ParamNodesOf(t, ProcDeclNode(t, proc));
  return params.empty() ? 0 : ParamNodeType(t, params[0]);
}

// Cost of `source` to a string kind `target` through one cast result kind.
int32_t StringCastStep(int from, int to) {
  if (from == to) return 0;
  // Lower is closer. From zstring the order is string 1, ustring 2, anything else 3, so a zstring
  // cast used for a ustring target costs 200002 in CastOperatorCost.
  if (from == kTyString || from == kTyUstring) return to == kTyZstring ? 1 : 2;
  if (from == kTyZstring) return to == kTyString ? 1 : to == kTyUstring ? 2 : 3;
  return 2;
}

struct CodeFacts {
  int32_t size;
  bool isSigned;
  int32_t family;
};

CodeFacts FactsOf(int32_t code, int32_t w) {
  // Both tables are indexed by scalar preference code without a check, so the code must be 0 to
  // 15. ScalarPreferenceRank rejects anything else before it sorts.
  static constexpr bool kSigned[16] = {true, true, false, false, true, false, false, true,
                                       false, true, true, false, true, false, true, true};
  static constexpr int32_t kFamily[16] = {0, 1, 1, 1, 4, 4, 4, 7, 7, 9, 10, 10, 12, 12, 14, 15};
  int32_t family = kFamily[code];
  // The wide character shares family 4 with short and ushort while it takes two bytes; at any
  // other width it moves to family 10, with long and ulong.
  if (code == 6 && w != 2) family = 10;
  return {ScalarCodeSize(code, w), kSigned[code], family};
}

bool FloatClass(int32_t code) { return code >= 14; }

// Whether code b ranks before code a in the order for source s.
bool RanksBefore(int32_t b, int32_t a, int32_t s, int32_t w) {
  // These codes go to the end whatever the source is. The first one tested ends up furthest back,
  // so the final places are 6, then 3, then 9 at position 15.
  for (int32_t last : {9, 3, 6}) {
    if ((a == last) != (b == last)) return a == last;
  }
  // Boolean comes just before those three, except for a boolean source, where it competes on size
  // and sign like the others.
  if (s != 0 && (a == 0) != (b == 0)) return a == 0;
  if (FloatClass(a) != FloatClass(b)) return FloatClass(b) == FloatClass(s);
  const CodeFacts fa = FactsOf(a, w), fb = FactsOf(b, w), fs = FactsOf(s, w);
  // A type smaller than the source ranks after every type that is at least as large, before
  // distance is looked at. For a 4-byte long, an 8-byte longint therefore precedes a 2-byte short,
  // although the short is nearer in size.
  const bool na = fa.size < fs.size, nb = fb.size < fs.size;
  if (na != nb) return !nb;
  const int32_t da = std::abs(fa.size - fs.size), db = std::abs(fb.size - fs.size);
  if (da != db) return db < da;
  const bool sa = fa.isSigned == fs.isSigned, sb = fb.isSigned == fs.isSigned;
  if (sa != sb) return sb;
  const bool ma = fa.family == fs.family, mb = fb.family == fs.family;
  if (ma != mb) return mb;
  // The last tie-break favours the integer family. For an enum source (code 9), integer and
  // longint agree in size and sign and neither shares its family, so this line puts integer at
  // position 0.
  return fb.family == 7 && fa.family != 7;
}

// Codes of builtins from byte to boolean; an enum target counts as integer.
int32_t CastTargetCode(TypeTable& types, int32_t type) {
  // An enum target is treated as integer here, while ScalarCode gives enums 9. A cast returning
  // integer thus scores 3000 for an enum target in BestScalarCast.
  if (TypeKindOf(types, type) == kTkEnum) return 7;
  const int b = Builtin(types, type);
  return b >= kTyByte && b <= kTyBoolean ? ScalarCode(types, type) : -1;
}

int32_t WideBytes(const Typer& t) { return t.types->layout.wcharBytes; }

// The element of a fixed-length type (an array or a fixed-length text), 0
// for any other type.
int32_t FixedElement(TypeTable& types, int32_t type) {
  const int32_t u = Plain(types, type);
  return TypeKindOf(types, u) == kTkArray ? TypeBaseOf(types, u) : 0;
}

// The cost of one argument to one parameter type while choosing among an
// overload chain, kNoConversion when impossible.
int32_t SelectArgCost(Typer& t, int32_t a, int32_t p, bool arrayParam, bool byrefParam) {
  TypeTable& types = *t.types;
  // An array argument is costed by its element type against the parameter's type; an argument that
  // is no array is costed as it stands.
  if (arrayParam) {
    const int32_t element = FixedElement(types, a);
    return ConversionCost(types, element ? element : a, p, false);
  }
  // The fallbacks run from cheapest to dearest and stop at the first that works, so a constructor
  // or cast is consulted only when no builtin conversion exists.
  int32_t c = ConversionCost(types, a, p, false);
  if (c >= kNoConversion) c = ConstructorConversionCost(t, a, p);
  if (c >= kNoConversion) c = CastOperatorCost(t, a, p);
  // CastOperatorCost handles string, pointer and scalar targets. A cast from one UDT to another is
  // therefore found only here, and only for a by-reference parameter whose type the cast yields
  // exactly.
  if (c >= kNoConversion && byrefParam) {
    const int32_t pa = Plain(types, a), pp = Plain(types, p);
    if (IsUdt(types, pa) && IsUdt(types, pp) && pa != pp) {
      ForEachOverload(t, CastsOf(t, pa), kCastSteps, [&](int32_t cast) {
        if (Plain(types, ResultOf(t, cast)) == pp) {
          c = kUserBase;
          return false;
        }
        return true;
      });
    }
  }
  return c;
}

}  // namespace

namespace {

// The lower-case id of a member name; "cast" and "__ctor" are interned
// when first asked for, as every name is, and kept from then on.
int32_t MemberNameId(Typer& t, std::string_view name) {
  // The kept ids belong to one name table. When the typer points to another table they are
  // cleared, since an id from the old table could name something else in the new one; 0 means not
  // yet interned.
  if (t.memberNamesOf != t.names) {
    t.memberNamesOf = t.names;
    t.castNameId = t.ctorNameId = 0;
  }
  int32_t* kept = name == "cast" ? &t.castNameId : name == "__ctor" ? &t.ctorNameId : nullptr;
  if (kept == nullptr) return LowerId(t, name);
  if (*kept == 0) *kept = LowerId(t, name);
  return *kept;
}

}  // namespace

int32_t FindUdtMember(Typer& t, int32_t type, std::string_view name) {
  // Without a member scope the result is 0 and the name is not interned.
  const int32_t scope = UdtMemberScope(*t.symbols, *t.types, *t.names, Plain(*t.types, type));
  return scope ? LookupInScope(*t.symbols, scope, MemberNameId(t, name)) : 0;
}

bool IsScalarType(TypeTable& types, int32_t type) {
  const int32_t u = Plain(types, type);
  if (TypeKindOf(types, u) == kTkEnum) return true;
  const int b = Builtin(types, u);
  return b >= kTyByte && b <= kTyBoolean;
}

bool SameTextFamily(TypeTable& types, int32_t a, int32_t b) {
  const int x = Builtin(types, TypeUnqualified(types, a)), y = Builtin(types, TypeUnqualified(types, b));
  auto narrow = [](int k) { return k == kTyString || k == kTyZstring; };
  auto wide = [](int k) { return k == kTyWstring || k == kTyUstring; };
  return (narrow(x) && narrow(y)) || (wide(x) && wide(y));
}

// These codes index the tables of FactsOf and feed ScalarPreferenceRank. They are a different
// numbering from ScalarRankOf, where long is 8 instead of 10, so the two must not be mixed.
int32_t ScalarCode(TypeTable& types, int32_t type) {
  const int32_t u = Plain(types, type);
  if (TypeKindOf(types, u) == kTkEnum) return 9;
  switch (Builtin(types, u)) {
    case kTyBoolean: return 0;
    case kTyByte: return 1;
    case kTyUbyte: return 2;
    case kTyZstring: return 3;
    case kTyShort: return 4;
    case kTyUshort: return 5;
    case kTyWstring: return 6;
    case kTyInteger: return 7;
    case kTyUinteger: return 8;
    case kTyLong: return 10;
    case kTyUlong: return 11;
    case kTyLongint: return 12;
    case kTyUlongint: return 13;
    case kTySingle: return 14;
    case kTyDouble: return 15;
    default: return -1;
  }
}

int32_t ScalarCodeSize(int32_t code, int32_t w) {
  if (code >= 0 && code <= 3) return 1;
  if (code == 4 || code == 5) return 2;
  if (code == 6) return w;
  if (code == 10 || code == 11 || code == 14) return 4;
  return 8;
}

int32_t ScalarRankOf(const TypeTable& types, int32_t type) {
  type = StripByref(types, type);
  // An enum shares rank 6 with integer, so HasCastTo sees no difference in rank between an enum
  // cast and an integer cast and keeps the earlier one when their costs agree.
  if (TypeKindOf(types, type) == kTkEnum) return 6;
  switch (TypeBuiltinOf(types, type)) {
    case kTyBoolean: return 1;
    case kTyByte: return 2;
    case kTyUbyte: return 3;
    case kTyShort: return 4;
    case kTyUshort: return 5;
    case kTyInteger: return 6;
    case kTyUinteger: return 7;
    case kTyLong: return 8;
    case kTyUlong: return 9;
    case kTyLongint: return 10;
    case kTyUlongint: return 11;
    case kTySingle: return 12;
    case kTyDouble: return 13;
    case kTyInt128: return 14;
    case kTyUint128: return 15;
    default: return 0;
  }
}

// Sorts all sixteen codes for the source and returns where the target lands; 16 means a code out
// of range. For source integer (7) the order starts 7, 12, 8, 13, 10, 11, so longint is at 1,
// uinteger at 2 and long at 4.
int32_t ScalarPreferenceRank(int32_t s, int32_t target, int32_t w) {
  if (s < 0 || s > 15 || target < 0 || target > 15) return 16;
  int32_t order[16];
  for (int32_t i = 0; i < 16; ++i) order[i] = i;
  for (int32_t i = 0; i < 15; ++i)
    for (int32_t j = i + 1; j < 16; ++j)
      if (RanksBefore(order[j], order[i], s, w)) std::swap(order[i], order[j]);
  for (int32_t i = 0; i < 16; ++i)
    if (order[i] == target) return i;
  return 16;
}

bool ScalarCastInexact(TypeTable& types, int32_t o, int32_t target) {
  const int32_t u = TypeUnqualified(types, target);
  const int b = Builtin(types, u);
  const bool eligible = TypeKindOf(types, u) == kTkEnum || (b >= kTyByte && b <= kTyWstring && b != kTyString);
  if (!eligible) return true;
  const int32_t co = ScalarCode(types, o);
  if (co < 0) return true;
  // Exact means the target is the first choice for the source code, which need not be the same
  // code. A zstring character (3) is sorted near the end even for itself, so its first choice is
  // ubyte.
  return ScalarPreferenceRank(co, ScalarCode(types, u), types.layout.wcharBytes) != 0;
}

bool TakesOneArgument(Typer& t, int32_t proc) {
  const int32_t d = ProcDeclNode(t, proc);
  if (d == 0) return false;
  const NodeList params = ParamNodesOf(t, d);
  if (params.empty()) return false;
  for (size_t i = 0; i < params.size(); ++i) {
    // NF_SINGLE_LINE marks a variadic parameter, as it does in SelectOverload. A constructor with
    // one, or with an ellipsis, is not a converting constructor even if a single argument could
    // call it.
    if (IsEllipsisParam(t, params[i]) || (Flags(t, params[i]) & NF_SINGLE_LINE)) return false;
    if (i > 0 && !ParamHasDefault(t, params[i])) return false;
  }
  return true;
}

int32_t ConstructorConversionCost(Typer& t, int32_t source, int32_t target) {
  const int32_t u = Plain(*t.types, target);
  if (!IsUdt(*t.types, u)) return kNoConversion;
  int32_t result = kNoConversion;
  ForEachOverload(t, FindUdtMember(t, u, "__ctor"), kUserSteps, [&](int32_t ctor) {
    if (!TakesOneArgument(t, ctor)) return true;
    const int32_t p = FirstParamType(t, ctor);
    // Constructors taking the type itself copy rather than convert. Leaving them in would make a
    // conversion to the type depend on first converting to that same type.
    if (p == 0 || Plain(*t.types, p) == u) return true;
    const int32_t c = ConversionCost(*t.types, source, p, false);
    // The result starts at kNoConversion, so a sum that reaches that limit is never recorded. Of
    // equal costs the first is kept, which leaves the value unchanged.
    if (c < kNoConversion && kUserBase + c < result) result = kUserBase + c;
    return true;
  });
  return result;
}

int32_t CastOperatorCost(Typer& t, int32_t source, int32_t target) {
  TypeTable& types = *t.types;
  const int32_t s = Plain(types, source);
  if (!IsUdt(types, s)) return kNoConversion;
  const int32_t tt = Plain(types, target);
  const int32_t casts = FindUdtMember(t, s, "cast");
  if (IsStringKind(Builtin(types, tt))) {
    int32_t best = kNoConversion;
    ForEachOverload(t, casts, kCastSteps, [&](int32_t cast) {
      int32_t u = Plain(types, ResultOf(t, cast));
      // A string cast by reference may be recorded as returning a pointer; the text type is then
      // its pointee. A pointer returned by value is left alone and does not count as text here.
      if (IsPointer(types, u) && NodeByrefResult(t, cast)) u = Pointee(types, u);
      const int from = Builtin(types, u);
      if (IsStringKind(from)) {
        const int32_t c = kUserBase + StringCastStep(from, Builtin(types, tt));
        if (c < best) best = c;
      }
      return true;
    });
    return best;
  }
  // The first cast that fits ends the walk, so chain order matters. The exact pointer type costs
  // 200000; the same pointee with differing qualifiers costs 200001, provided the cast's own
  // pointee is not const, so that constness is not dropped.
  if (IsPointer(types, tt) && Builtin(types, Pointee(types, tt)) != kTyAny) {
    int32_t found = kNoConversion;
    ForEachOverload(t, casts, kCastSteps, [&](int32_t cast) {
      const int32_t r = Plain(types, ResultOf(t, cast));
      if (r == tt) {
        found = kUserBase;
        return false;
      }
      if (IsPointer(types, r) && Pointee(types, r) == Pointee(types, tt) && !TypeIsConst(types, TypeBaseOf(types, r))) {
        found = kUserBase + 1;
        return false;
      }
      return true;
    });
    return found;
  }
  if (ScalarRankOf(types, tt) > 0) {
    // HasCastTo picks the cheapest cast even when that one cannot reach the target, which is why
    // its result is costed again. An exact result gives 200002, any other reachable one 210002.
    const int32_t e = HasCastTo(t, s, tt);
    if (e == 0) return kNoConversion;
    const int32_t c = ConversionCost(types, Plain(types, ResultOf(t, e)), tt, false);
    if (c >= kNoConversion) return kNoConversion;
    return c == 0 ? kUserBase + 2 : kUserBase + 10002;
  }
  return kNoConversion;
}

bool HasStringCast(Typer& t, int32_t udt) {
  TypeTable& types = *t.types;
  bool found = false;
  ForEachOverload(t, CastsOf(t, udt), kCastSteps, [&](int32_t cast) {
    int32_t r = Plain(types, ResultOf(t, cast));
    if (IsPointer(types, r)) r = Pointee(types, r);
    // The last cast examined sets the flag, and the walk stops as soon as it is true, so a later
    // cast cannot clear it.
    found = IsStringKind(Builtin(types, r));
    return !found;
  });
  return found;
}

// Scores each cast and keeps the highest: 5000 for the exact type, otherwise 3000 less ten per
// place in the target's preference order. For an integer target a long result is at place 4 and
// scores 2960. Even place 15 leaves 2850, so a scalar that can serve never scores 0.
int32_t BestScalarCast(Typer& t, int32_t udt, int32_t target, int32_t* count) {
  TypeTable& types = *t.types;
  if (count) *count = 0;
  const int32_t tt = Plain(types, target);
  const int32_t tc = CastTargetCode(types, tt);
  int32_t best = 0, bestScore = 0, atBest = 0;
  ForEachOverload(t, CastsOf(t, udt), kCastSteps, [&](int32_t cast) {
    int32_t h = Plain(types, ResultOf(t, cast));
    if (IsPointer(types, h) && DeclFlagSet(t, cast, kModByrefResult)) h = Pointee(types, h);
    int32_t m = 0;
    if (h == tt) {
      // An enum result counts only when it is the very enum asked for; any other enum keeps score
      // 0 and is passed over.
      m = 5000;
    } else if (TypeKindOf(types, h) != kTkEnum) {
      const int b = Builtin(types, h);
      if (b >= kTyByte && b <= kTyBoolean && tc >= 0)
        m = 3000 - 10 * ScalarPreferenceRank(tc, ScalarCode(types, h), WideBytes(t));
    }
    if (m > bestScore) {
      best = cast;
      bestScore = m;
      atBest = 1;
    } else if (m == bestScore && m > 0) {
      ++atBest;
    }
    return true;
  });
  if (count && bestScore > 0) *count = atBest;
  return bestScore > 0 ? best : 0;
}

int32_t HasCastTo(Typer& t, int32_t udt, int32_t target) {
  TypeTable& types = *t.types;
  int32_t wanted = 0;
  if (target != 0 && ScalarRankOf(types, target) > 0) {
    wanted = Plain(types, target);
    // Boolean targets are costed as byte, so the walk compares casts by their cost to byte.
    if (Builtin(types, wanted) == kTyBoolean) wanted = kTyByte;
  }
  int32_t best = 0, bestCost = 0, bestRank = 0;
  ForEachOverload(t, CastsOf(t, udt), kCastSteps, [&](int32_t cast) {
    const int32_t g = TypeUnqualified(types, ResultOf(t, cast));
    int32_t j = 0;
    if (TypeKindOf(types, g) == kTkEnum) {
      j = ScalarRankOf(types, g);
    } else if (TypeKindOf(types, g) == kTkBuiltin) {
      const int b = Builtin(types, g);
      // A builtin that is neither void nor text gets at least rank 1, so that it still counts as a
      // cast when the caller asks for any scalar.
      if (b != kTyVoid && !IsStringKind(b)) j = std::max(ScalarRankOf(types, g), 1);
    }
    if (j <= 0) return true;
    // Without a wanted type every cost is 0 and the highest rank decides: among casts to long (8)
    // and double (13) the double wins. With one, cost comes first and rank only settles equal
    // costs.
    const int32_t h = wanted ? ConversionCost(types, g, wanted, false) : 0;
    if (best == 0 || h < bestCost || (h == bestCost && j > bestRank)) {
      best = cast;
      bestCost = h;
      bestRank = j;
    }
    return true;
  });
  return best;
}

int32_t CastOperatorTarget(Typer& t, int32_t udt, int32_t* charType) {
  TypeTable& types = *t.types;
  if (charType) *charType = 0;
  const int32_t u = Plain(types, udt);
  // Passing 0 asks for any scalar cast. If there is one, the type is not treated as text and no
  // character type is given.
  if (!IsUdt(types, u) || HasCastTo(t, u, 0) != 0) return 0;
  int32_t narrow = 0, wide = 0;
  ForEachOverload(t, CastsOf(t, u), kCastSteps, [&](int32_t cast) {
    const int32_t r = TypeUnqualified(types, ResultOf(t, cast));
    if (TypeKindOf(types, r) != kTkByref && !ResultByReference(t, cast)) return true;
    int32_t p = Plain(types, r);
    if (IsPointer(types, p)) p = Pointee(types, p);
    if (Builtin(types, p) == kTyWstring) {
      // A wide cast ends the walk and wins even over a zstring cast met earlier, of which only the
      // first is remembered.
      wide = cast;
      return false;
    }
    if (Builtin(types, p) == kTyZstring && narrow == 0) narrow = cast;
    return true;
  });
  if (wide) {
    if (charType) *charType = types.layout.wcharBytes == 4 ? kTyUlong : kTyUshort;
    return wide;
  }
  if (narrow && charType) *charType = kTyUbyte;
  return narrow;
}

// Scores how well a cast's pointer result fits a pointer target: 5000 for the same pointee, 4000
// when only constness differs, 3000 when either side points to any, less for scalar pointees of
// equal size, and 0 when it does not fit.
int32_t PointerCastScore(Typer& t, int32_t result, int32_t target) {
  TypeTable& types = *t.types;
  const int32_t r = TypeUnqualified(types, result), p = TypeUnqualified(types, target);
  if (!IsPointer(types, r) || !IsPointer(types, p)) return 0;
  int32_t e = TypeBaseOf(types, r), f = TypeBaseOf(types, p);
  if (TypeUnqualified(types, e) == TypeUnqualified(types, f))
    return TypeIsConst(types, e) != TypeIsConst(types, f) ? 4000 : 5000;
  if (Builtin(types, TypeUnqualified(types, e)) == kTyAny || Builtin(types, TypeUnqualified(types, f)) == kTyAny)
    return 3000;
  // Peels matching pointer levels off both sides so that the innermost types are compared. The
  // limit of 32 keeps the loop finite on a self-referring type.
  for (int32_t steps = 0; steps < 32 && IsPointer(types, TypeUnqualified(types, e)) &&
                          IsPointer(types, TypeUnqualified(types, f));
       ++steps) {
    e = TypeBaseOf(types, TypeUnqualified(types, e));
    f = TypeBaseOf(types, TypeUnqualified(types, f));
  }
  e = TypeUnqualified(types, e);
  f = TypeUnqualified(types, f);
  const int32_t ce = ScalarCode(types, e), cf = ScalarCode(types, f);
  if (ce < 0 || FloatClass(ce)) return 0;
  const int bf = Builtin(types, f);
  const bool fOk = TypeKindOf(types, f) == kTkEnum || (bf >= kTyByte && bf <= kTyUlongint) || bf == kTyBoolean ||
                   bf == kTyZstring || bf == kTyWstring;
  if (!fOk) return 0;
  if (e == f) return 4000;
  const int32_t w = types.layout.wcharBytes;
  if (ScalarCodeSize(ce, w) != ScalarCodeSize(cf, w)) return 0;
  // Integer ptr to uinteger ptr agree in size, and uinteger is at place 2 for integer, giving
  // 2980. Unequal sizes have already returned 0, because memory read through the pointer would
  // have another width.
  return 3000 - 10 * ScalarPreferenceRank(ce, cf, w);
}

int32_t SearchUserConversion(Typer& t, int32_t udt, int32_t target, int32_t* pointerCasts, int32_t* bestScore,
                             int32_t* ties) {
  TypeTable& types = *t.types;
  int32_t n = 0, best = 0, score = 0, atBest = 0, firstAny = 0, firstPointer = 0;
  const int32_t p = target ? Plain(types, target) : 0;
  ForEachOverload(t, CastsOf(t, udt), kCastSteps, [&](int32_t cast) {
    const int32_t r = TypeUnqualified(types, ResultOf(t, cast));
    // A pointer returned by reference is skipped before the count, so it does not make
    // PointerCastCheck believe the type has pointer casts.
    if (!IsPointer(types, r) || NodeByrefResult(t, cast)) return true;
    ++n;
    if (firstPointer == 0) firstPointer = cast;
    if (firstAny == 0 && Builtin(types, Pointee(types, r)) == kTyAny) firstAny = cast;
    if (p != 0) {
      const int32_t s = PointerCastScore(t, r, p);
      if (s > score) {
        best = cast;
        score = s;
        atBest = 1;
      } else if (s == score && s > 0) {
        ++atBest;
      }
    }
    return true;
  });
  if (pointerCasts) *pointerCasts = n;
  if (bestScore) *bestScore = score;
  if (ties) *ties = atBest;
  // With a target only a scored cast is returned. Without one nothing is scored, and the first
  // cast to any ptr is preferred over the first pointer cast of another kind.
  if (p != 0) return score > 0 ? best : 0;
  return firstAny ? firstAny : firstPointer;
}

int32_t ResolveUserConversion(Typer& t, int32_t udt, int32_t target) {
  int32_t n = 0;
  const int32_t found = SearchUserConversion(t, udt, target, &n, nullptr, nullptr);
  // When pointer casts exist but none fits, the search runs again without a target, so the caller
  // gets a pointer cast that does not match rather than 0. PointerCastCheck tells the two cases
  // apart.
  if (found == 0 && n > 0) return SearchUserConversion(t, udt, 0, nullptr, nullptr, nullptr);
  return found;
}

int32_t PointerCastCheck(Typer& t, int32_t udt, int32_t target) {
  if (!IsUdt(*t.types, Plain(*t.types, udt)) || !IsPointer(*t.types, Plain(*t.types, target))) return -1;
  int32_t n = 0, score = 0, ties = 0;
  SearchUserConversion(t, udt, target, &n, &score, &ties);
  // The count must be tested before the score, since a score of 0 also results when there are no
  // pointer casts.
  if (n == 0) return -1;
  if (score == 0) return 1;
  return ties < 2 ? 0 : 2;
}

bool IsChosenPointerCast(Typer& t, int32_t udt, int32_t cast, int32_t target) {
  int32_t score = 0, ties = 0;
  const int32_t found = SearchUserConversion(t, udt, target, nullptr, &score, &ties);
  return found != 0 && found == cast && score > 0 && ties == 1;
}

bool PointerCastNotAnyMatch(Typer& t, int32_t result, int32_t target) {
  return PointerCastScore(t, target, result) != 3000;
}

// Tries in order a text target, a scalar target, the target's constructors and the source's casts.
// The first two can return early; the last two compete and the lowest cost wins. Equal types give
// kNoConversion because nothing needs converting.
int32_t UserConversionCost(Typer& t, int32_t source, int32_t target, bool strict) {
  TypeTable& types = *t.types;
  const int32_t s = Plain(types, source), tt = Plain(types, target);
  if (s == 0 || tt == 0 || s == tt) return kNoConversion;
  const bool udtSource = IsUdt(types, s);
  const int32_t casts = udtSource ? FindUdtMember(t, s, "cast") : 0;
  if (casts != 0 && Builtin(types, tt) == kTyString) {
    int32_t status = 1;
    ChooseStringCast(t, s, 1, &status, nullptr);
    // A non-zero status ends the search without a normal cost; only a strict query for a plain
    // pointer cast still gets 210000. Status 0 goes on to the general cast walk below.
    if (status != 0) return strict && TextCastIsPlainPointer(t, s) ? kUserBase + 10000 : kNoConversion;
  }
  if (udtSource && IsScalarType(types, tt)) {
    if (strict && TypeKindOf(types, tt) == kTkEnum) return kNoConversion;
    int32_t count = 0;
    const int32_t m = BestScalarCast(t, s, tt, &count);
    if (m == 0 || count >= 2) return kNoConversion;
    const int32_t o = Plain(types, ResultOf(t, m));
    // A non-strict query gets 200000 for the exact type and 210000 otherwise. A strict one reports
    // only inexact casts, at 210000, and answers kNoConversion for an exact one, so the two modes
    // must not be compared.
    if (!strict) return o == tt ? kUserBase : kUserBase + 10000;
    return ScalarCastInexact(types, o, tt) ? kUserBase + 10000 : kNoConversion;
  }
  int32_t result = kNoConversion;
  if (IsUdt(types, tt)) {
    ForEachOverload(t, FindUdtMember(t, tt, "__ctor"), kUserSteps, [&](int32_t ctor) {
      if (!TakesOneArgument(t, ctor)) return true;
      const int32_t p = FirstParamType(t, ctor);
      if (p == 0 || Plain(types, p) == tt) return true;
      int32_t c = ConversionCost(types, s, p, false);
      // The parameter may itself be reached by a cast of the source, which puts two user steps
      // into one cost: 200000 + 200000 is 400000 at the least.
      if (c >= kNoConversion) c = CastOperatorCost(t, s, p);
      if (c < kNoConversion && kUserBase + c < result) result = kUserBase + c;
      return true;
    });
  }
  if (!udtSource) return result;
  const bool pointerTarget = IsPointer(types, tt);
  ForEachOverload(t, casts, kUserSteps, [&](int32_t cast) {
    int32_t u = Plain(types, ResultOf(t, cast));
    if (strict && IsPointer(types, u) && Builtin(types, Pointee(types, u)) == kTyAny) return true;
    if (IsPointer(types, u) && DeclFlagSet(t, cast, kModByrefResult)) u = Pointee(types, u);
    if (pointerTarget) {
      if (!IsPointer(types, u)) return true;
      // Repeats the whole pointer search for each cast and admits only the sole best one. If two
      // casts tie, neither passes and the pointer target gets no cost.
      if (!IsChosenPointerCast(t, s, cast, tt)) return true;
      if (strict && !PointerCastNotAnyMatch(t, u, tt)) return true;
    }
    int32_t v = 0;
    if (IsPointer(types, u) && pointerTarget) {
      v = Pointee(types, u) == Pointee(types, tt) ? 0 : 10000;
    } else {
      const int32_t w = ConversionCost(types, u, tt, strict);
      // A result in the same text family as the target is nearly free: a zstring result for a
      // string target adds 100 when the builtin conversion is not already 0. Other reachable
      // results add 10000.
      v = w == 0 ? 0 : w >= kNoConversion ? kNoConversion : SameTextFamily(types, u, tt) ? 100 : 10000;
    }
    if (v < kNoConversion && TypeKindOf(types, tt) == kTkBuiltin && !IsStringKind(Builtin(types, tt))) v += 2;
    if (v < kNoConversion && kUserBase + v < result) result = kUserBase + v;
    return true;
  });
  return result;
}

// Adds up the argument costs of each callable candidate and keeps the cheapest. One argument
// without a conversion drops the candidate. The total is 64 bits wide because many costs of 200000
// and more may be summed.
int32_t SelectOverload(Typer& t, int32_t firstOverload, const std::vector<int32_t>& argTypes, int32_t* ties) {
  int32_t best = 0, tieCount = 0;
  int64_t bestTotal = 0;
  const size_t n = argTypes.size();
  ForEachOverload(t, firstOverload, kCastSteps, [&](int32_t proc) {
    const int32_t decl = ProcDeclNode(t, proc);
    if (decl == 0) return true;
    NodeList params = ParamNodesOf(t, decl);
    int32_t variadic = 0;
    bool ellipsis = false;
    if (!params.empty() && IsEllipsisParam(t, params.back())) {
      // A C-style "..." takes whatever follows, uncosted.
      ellipsis = true;
      params.pop_back();
    } else if (!params.empty() && (Flags(t, params.back()) & NF_SINGLE_LINE)) {
      variadic = params.back();
      params.pop_back();
    }
    const size_t fixed = params.size();
    if (n > fixed && variadic == 0 && !ellipsis) return true;
    // Parameters beyond the given arguments must have defaults. They add no cost, so they do not
    // separate two candidates.
    for (size_t i = n; i < fixed; ++i)
      if (!ParamHasDefault(t, params[i])) return true;
    int64_t total = 0;
    for (size_t i = 0; i < fixed && i < n; ++i) {
      const uint16_t f = Flags(t, params[i]);
      const int32_t c = SelectArgCost(t, argTypes[i], ParamNodeType(t, params[i]), f & NF_ARRAY, f & NF_BYREF);
      if (c >= kNoConversion) return true;
      total += c;
    }
    if (variadic != 0) {
      const int32_t vt = ParamNodeType(t, variadic);
      const bool arrayParam = Flags(t, variadic) & NF_ARRAY;
      for (size_t i = fixed; i < n; ++i) {
        const int32_t a = argTypes[i];
        const int32_t element = FixedElement(*t.types, a);
        const int32_t c = SelectArgCost(t, element ? element : a, vt, arrayParam, false);
        if (c >= kNoConversion) return true;
        total += c;
      }
      // A single array handed to the variadic parameter is taken as the whole list and escapes the
      // surcharge. The count is compared first, which keeps the index inside the argument list.
      const bool oneArray = n == fixed + 1 && FixedElement(*t.types, argTypes[fixed]) != 0;
      // Puts variadic candidates behind fixed ones, even when no variadic argument was passed: two
      // arguments at 210002 each make 420004, far below this amount.
      if (!oneArray) total += 5000000;
    }
    if (best == 0 || total < bestTotal) {
      best = proc;
      bestTotal = total;
      // Ties count the equals after the first, so two equal candidates give 1, whereas
      // SearchUserConversion counts the first as well. A cheaper candidate starts the count again.
      tieCount = 0;
    } else if (total == bestTotal) {
      ++tieCount;
    }
    return true;
  });
  if (ties) *ties = tieCount;
  return tieCount == 0 ? best : 0;
}

int32_t ScalarOverloadMatch(Typer& t, int32_t proc, const std::vector<int32_t>& argTypes) {
  TypeTable& types = *t.types;
  const Symbol* s = Sym(t, proc);
  // A symbol that heads or belongs to an overload chain is refused, since the choice then needs
  // SelectOverload.
  if (!s || s->nextSameName != 0 || (s->flags & kSymChained)) return 0;
  const int32_t decl = ProcDeclNode(t, proc);
  if (decl == 0 || (Decl(t, decl).declFlags & kModGeneric)) return 0;
  auto scalarLike = [&](int32_t ty) {
    const int32_t u = Plain(types, ty);
    const int b = Builtin(types, u);
    return (b >= kTyByte && b <= kTyBoolean) || b == kTyInt128 || b == kTyUint128 || IsPointer(types, u) ||
           TypeKindOf(types, u) == kTkEnum;
  };
  const NodeList params = ParamNodesOf(t, decl);
  size_t taken = 0;
  for (size_t i = 0; i < params.size(); ++i) {
    const uint16_t f = Flags(t, params[i]);
    if (IsEllipsisParam(t, params[i]) || (f & (NF_ARRAY | NF_SINGLE_LINE))) return 0;
    if (i < argTypes.size()) {
      const int32_t pt = ParamNodeType(t, params[i]);
      if (!scalarLike(pt) || !scalarLike(argTypes[i])) return 0;
      // By-reference parameters are refused, except a pointer parameter that receives an enum
      // argument.
      if ((f & NF_BYREF) && !(IsPointer(types, Plain(types, pt)) &&
                              TypeKindOf(types, Plain(types, argTypes[i])) == kTkEnum))
        return 0;
      ++taken;
    } else if (!ParamHasDefault(t, params[i])) {
      return 0;
    }
  }
  // Fewer taken than given means surplus arguments, and the procedure does not match.
  return taken == argTypes.size() ? proc : 0;
}

int32_t FindCopyConstructor(Typer& t, int32_t udt, bool allowDefaults) {
  const int32_t u = Plain(*t.types, udt);
  if (!IsUdt(*t.types, u)) return 0;
  int32_t found = 0;
  ForEachOverload(t, FindUdtMember(t, u, "__ctor"), kCopyCtorSteps, [&](int32_t ctor) {
    const NodeList params = ParamNodesOf(t, ProcDeclNode(t, ctor));
    if (params.empty() || Plain(*t.types, ParamNodeType(t, params[0])) != u) return true;
    // Without allowDefaults any second parameter disqualifies the constructor; with it, the
    // further ones need defaults. The first constructor in the chain that passes is returned.
    for (size_t i = 1; i < params.size(); ++i)
      if (!allowDefaults || !ParamHasDefault(t, params[i])) return true;
    found = ctor;
    return false;
  });
  return found;
}

}  // namespace vexa
