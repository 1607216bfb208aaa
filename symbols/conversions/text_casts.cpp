/*
 * Rates the cast overloads of a user-defined type as sources of text, and counts the bounds a
 * redim gives a dynamic array. CastResultKind reduces an overload's return type to a class number,
 * which two score tables turn into a preference. ChooseStringCast picks for one known text class,
 * while ChooseCastForText runs a pass per kind of text and compares the passes' winners; the
 * smaller text queries build on ChooseStringCast. A tie for the best place yields no cast, not the
 * first one found.
 */
#include "symbols/conversions/text_casts.h"

#include "src/parse/parser.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/slices/slices.h"
#include "symbols/typer/typer_access.h"
#include "symbols/conversions/user_conversion_costs.h"

namespace vexa {

using namespace typer;

namespace {

// Bounds each walk along an overload chain, so a chain that loops back on itself still ends.
constexpr int32_t kCastSteps = 4096;

// Scores of a cast's result class (columns 1 to 8) for each text class;
// 0 marks a class that is no candidate.
constexpr int32_t kTextCastScores[3][9] = {
    // -  1    2    3    4    5    6    7  8
    {0, 500, 298, 499, 498, 297, 296, 0, 0},  // narrow
    {0, 298, 500, 499, 0, 297, 297, 0, 0},    // ustring
    {0, 298, 299, 297, 296, 500, 499, 0, 1},  // wstring
};

// CastKindCost by result class (rows) and wanted class (columns), 1 to 9.
constexpr int32_t kCastKindCosts[9][9] = {
    // 1     2     3     4     5     6     7     8     9
    {5000, 2998, 4998, 0, 2998, 0, 0, 0, 0},        // 1 string
    {2998, 5000, 4997, 0, 2999, 0, 0, 0, 0},        // 2 ustring
    {4999, 4999, 5000, 0, 2997, 0, 0, 2980, 0},     // 3 zstring by reference
    {4998, 0, 4999, 5000, 2996, 0, 0, 0, 3000},     // 4 zstring ptr
    {2997, 2997, 2997, 0, 5000, 0, 0, 2980, 0},     // 5 wstring by reference
    {2996, 2997, 2996, 0, 4999, 5000, 0, 0, 3000},  // 6 wstring ptr
    {0, 0, 0, 0, 0, 0, 2999, 2980, 0},              // 7 other scalar
    {0, 0, 2980, 0, 2980, 0, 2980, 5000, 0},        // 8 single or double
    {0, 0, 0, 3000, 0, 3000, 0, 0, 3000},           // 9 other pointer
};

// The passes of ChooseCastForText: the class each wants and the text class
// it serves.
struct TextPass {
  int32_t wanted;
  int32_t textClass;
};
// The ustring pass must stay last: ChooseCastForText leaves it out by shortening the pass count
// from 3 to 2.
constexpr TextPass kTextPasses[] = {{1, 1}, {5, 3}, {2, 2}};

// A cast's result is const itself or behind its pointer or byref.
bool ConstResult(TypeTable& types, int32_t result) {
  if (TypeIsConst(types, result)) return true;
  const uint8_t k = TypeKindOf(types, TypeUnqualified(types, result));
  return (k == kTkPointer || k == kTkByref) && TypeIsConst(types, TypeBaseOf(types, TypeUnqualified(types, result)));
}

int32_t ClassOfBuiltin(int b) {
  switch (b) {
    case kTyVoid: case kTyAny: return 0;
    case kTySingle: case kTyDouble: return 8;
    case kTyString: return 1;
    case kTyZstring: return 3;
    case kTyWstring: return 5;
    case kTyUstring: return 2;
    // Any nonzero builtin number not listed above counts as class 7, which scores 0 for every text
    // class, so a further text builtin needs its own case.
    default: return b == 0 ? 0 : 7;
  }
}

}  // namespace

int32_t CastResultKind(Typer& t, int32_t cast) {
  const Symbol* s = Sym(t, cast);
  if (!s || s->type == 0) return 0;
  int32_t r = s->type;
  const int32_t decl = SymDeclNode(t, cast);
  // By-reference results show up in two ways, as a flag on the procedure or as a byref layer on
  // the type. Either one turns a zstring pointer from class 4 into class 3, and a wstring pointer
  // from 6 into 5.
  bool byRef = Kind(t, decl) == N_PROC && (Flags(t, decl) & NF_BYREF);
  if (TypeKindOf(*t.types, TypeUnqualified(*t.types, r)) == kTkByref) {
    byRef = true;
    r = TypeBaseOf(*t.types, TypeUnqualified(*t.types, r));
  }
  r = TypeUnqualified(*t.types, r);
  switch (TypeKindOf(*t.types, r)) {
    case kTkPointer: {
      const int b = TypeBuiltinOf(*t.types, TypeUnqualified(*t.types, TypeBaseOf(*t.types, r)));
      if (b == kTyZstring) return byRef ? 3 : 4;
      if (b == kTyWstring) return byRef ? 5 : 6;
      return 9;
    }
    // Fixed-length text is an array whose element builtin names the kind of text, so it gets a
    // text class here even when returned by value. Arrays of anything else are no candidates.
    case kTkArray:
      switch (TypeBuiltinOf(*t.types, TypeUnqualified(*t.types, TypeBaseOf(*t.types, r)))) {
        case kTyZstring: return 3;
        case kTyWstring: return 5;
        case kTyFixstr: return 1;
        case kTyFixustr: return 2;
        default: return 0;
      }
    case kTkEnum: return 7;
    case kTkBuiltin: return ClassOfBuiltin(TypeBuiltinOf(*t.types, r));
    default: return 0;
  }
}

int32_t ChooseStringCast(Typer& t, int32_t type, int32_t textClass, int32_t* status, int32_t* kind) {
  if (status) *status = 1;
  if (kind) *kind = 0;
  if (textClass < 1 || textClass > 3) return 0;
  const int32_t u = Plain(*t.types, type);
  if (TypeKindOf(*t.types, u) != kTkUdt) return 0;
  int32_t best = 0, bestScore = 0, bestClass = 0, count = 0;
  int32_t c = FindUdtMember(t, u, "cast");
  for (int32_t steps = 0; c != 0 && steps < kCastSteps; ++steps) {
    const Symbol* s = Sym(t, c);
    if (!s) break;
    const int32_t k = CastResultKind(t, c);
    // Class 9 must be kept out because the score rows end at column 8. For narrow text, string
    // (500) beats zstring by reference (499).
    const int32_t score = k > 0 && k < 9 ? kTextCastScores[textClass - 1][k] : 0;
    if (score > 0) {
      if (score > bestScore) {
        best = c;
        bestScore = score;
        bestClass = k;
        count = 1;
      } else if (score == bestScore) {
        ++count;
      }
    }
    c = s->nextSameName;
  }
  if (best == 0) return 0;
  // Only ties at the top score count, since a better score resets the count. With ustring text
  // wanted, classes 5 and 6 both score 297, so a type offering just those two is ambiguous, and
  // `kind` stays 0.
  if (count > 1) {
    if (status) *status = 2;
    return 0;
  }
  if (kind) *kind = bestClass;
  if (status) *status = bestClass == 4 || bestClass == 6 || bestClass == 8 ? 3 : 0;
  return best;
}

// Higher is better, and the order of arguments matters: (3, 1) gives 4999 but (1, 3) gives 4998.
// Classes outside 1 to 9 give 0 instead of indexing past the table.
int32_t CastKindCost(int32_t a, int32_t w) {
  if (a < 1 || a > 9 || w < 1 || w > 9) return 0;
  return kCastKindCosts[a - 1][w - 1];
}

int32_t StringCastStatus(Typer& t, int32_t type, int32_t textClass) {
  const int32_t u = Plain(*t.types, type);
  if (TypeKindOf(*t.types, u) != kTkUdt || FindUdtMember(t, u, "cast") == 0) return -1;
  int32_t status = 1;
  ChooseStringCast(t, u, textClass, &status, nullptr);
  // Status 3 is folded into 1 here, so a type whose only cast is a zstring ptr by value counts as
  // no direct fit.
  return status == 0 || status == 2 ? status : 1;
}

int32_t ChooseCastForText(Typer& t, int32_t type, bool withUstring, int32_t* status, int32_t* textClass) {
  if (status) *status = 1;
  if (textClass) *textClass = 0;
  const int32_t u = Plain(*t.types, type);
  if (TypeKindOf(*t.types, u) != kTkUdt) return 0;
  const int32_t first = FindUdtMember(t, u, "cast");
  int32_t winner = 0, winnerClass = 0, winnerText = 0, bestRating = -999999, atRating = 0;
  const size_t passes = withUstring ? 3 : 2;
  for (size_t i = 0; i < passes; ++i) {
    const TextPass pass = kTextPasses[i];
    int32_t best = 0, bestScore = 0, bestClass = 0, sharing = 0;
    ForEachOverload(t, first, kCastSteps, [&](int32_t cast) {
      const int32_t k = CastResultKind(t, cast);
      int32_t score = CastKindCost(k, pass.wanted);
      // An exact class match replaces the table score, and a non-const one drops to 4000, so for
      // narrow text a zstring by reference (4999) beats a non-const string. The symbol exists
      // whenever the classes match, because CastResultKind gives 0 for a missing one and no pass
      // wants 0.
      if (k == pass.wanted) score = ConstResult(*t.types, Sym(t, cast)->type) ? 5000 : 4000;
      if (score > bestScore) {
        best = cast;
        bestScore = score;
        bestClass = k;
        sharing = 1;
      } else if (score == bestScore && score > 0) {
        ++sharing;
      }
      return true;
    });
    // A tie inside one pass ends the whole search, even when an earlier pass already had a winner.
    if (sharing > 1) {
      if (status) *status = 2;
      return 0;
    }
    if (best == 0) continue;
    // The fit is looked up in the opposite direction to the score, from the wanted class to the
    // chosen one. An exact match rates 5000 - 2000 = 3000; string served by zstring by reference
    // rates 4998 - 2000 = 2998; fits below 3000 all rate 333.
    const int32_t fit = bestClass == pass.wanted ? 5000 : CastKindCost(pass.wanted, bestClass);
    const int32_t rating = fit >= 4000 ? fit - 2000 : fit < 3000 ? 333 : fit - 3000;
    if (rating > bestRating) {
      winner = best;
      winnerClass = bestClass;
      winnerText = pass.textClass;
      bestRating = rating;
      atRating = 1;
    } else if (rating == bestRating) {
      ++atRating;
    }
  }
  if (winner == 0) return 0;
  // Passes are compared by rating alone. One string cast plus one wstring cast by reference rates
  // 3000 in both the narrow and the wide pass, so the choice is ambiguous.
  if (atRating > 1) {
    if (status) *status = 2;
    return 0;
  }
  if (textClass) *textClass = winnerText;
  if (status) *status = winnerClass == 8 ? 3 : 0;
  return winner;
}

int32_t UdtStringCastType(Typer& t, int32_t type) {
  int32_t status = 1, kind = 0;
  // Requiring status 0 drops the pointer classes 4 and 6, which is why the switch has no case for
  // them.
  if (ChooseStringCast(t, type, 1, &status, &kind) == 0 || status != 0) return 0;
  switch (kind) {
    case 1: return kTyString;
    case 2: return kTyUstring;
    case 3: return kTyZstring;
    case 5: return kTyWstring;
    default: return 0;
  }
}

bool HasCastToStringBuiltin(Typer& t, int32_t type, int32_t builtin) {
  if (builtin != kTyString && builtin != kTyUstring) return false;
  const int32_t u = Plain(*t.types, type);
  if (TypeKindOf(*t.types, u) != kTkUdt) return false;
  bool found = false;
  ForEachOverload(t, FindUdtMember(t, u, "cast"), kCastSteps, [&](int32_t cast) {
    found = BuiltinNumber(*t.types, Plain(*t.types, Sym(t, cast)->type)) == builtin;
    // `found` is overwritten for each overload, so the walk has to stop at the first match or a
    // later cast would erase it.
    return !found;
  });
  return found;
}

bool TextCastAccepts(Typer& t, int32_t source, int32_t target) {
  TypeTable& types = *t.types;
  const int32_t s = Plain(types, source);
  if (IsStringKind(BuiltinNumber(types, s)) || FixedStringBase(types, s) != 0 || StrSliceTextKind(types, s) != 0)
    return true;
  if (TypeKindOf(types, s) == kTkPointer) {
    const int b = BuiltinNumber(types, TypeUnqualified(types, TypeBaseOf(types, s)));
    return b == kTyZstring || b == kTyWstring;
  }
  const int tb = BuiltinNumber(types, Plain(types, target));
  // Every target other than ustring and wstring is treated as narrow. The target matters only for
  // user-defined types; the text and pointer answers above ignore it.
  const int32_t textClass = tb == kTyUstring ? 2 : tb == kTyWstring ? 3 : 1;
  return TypeKindOf(types, s) == kTkUdt && StringCastStatus(t, s, textClass) == 0;
}

int32_t RedimBoundCount(Typer& t, int32_t item, int32_t* symbol, int32_t scope) {
  if (symbol) *symbol = 0;
  if (Kind(t, item) != N_VAR_ITEM) return 0;
  const DeclRecord d = Decl(t, item);
  if (Kind(t, d.c) != N_BLOCK) return 0;
  const int32_t n = List(t, d.c).count;
  if (n <= 0) return 0;
  // A redim item may refer to an earlier declaration through `d.b`; the symbol is then taken from
  // that node. The lookup by name below runs only when neither node has a symbol and the caller
  // gave a scope.
  const int32_t var = d.b != 0 && d.declFlags == KW_REDIM ? d.b : item;
  int32_t sym = NodeSymbol(*t.info, var);
  if (sym == 0 && NodeSymbol(*t.info, item) == 0 && scope != 0 && d.name != 0)
    sym = LookupNameAs(*t.symbols, scope, InternedLowerId(*t.names, static_cast<int32_t>(d.name)), false);
  const Symbol* s = Sym(t, sym);
  if (!s) return 0;
  const int32_t ty = TypeUnqualified(*t.types, s->type);
  // A nonzero dimension count means the array's shape is already settled, so the bounds here are
  // not reported.
  if (!TypeIsDynArray(*t.types, ty) || DynArrayDims(*t.types, ty) != 0) return 0;
  if (symbol) *symbol = sym;
  return n;
}

int32_t FirstRedimBoundCount(Typer& t, int32_t symbol) {
  if (symbol == 0) return 0;
  // "First" means the lowest node number, not the order of execution. Each call scans the tree
  // from node 1 until it finds a match, so its cost grows with the size of the tree.
  const int32_t count = NodeCount(*t.tree);
  for (int32_t node = 1; node <= count; ++node) {
    if (NodeKindAt(*t.tree, node) != N_VAR) continue;
    const DeclRecord d = Decl(t, node);
    if (d.op != KW_REDIM) continue;
    for (int32_t i = 0; i < d.count; ++i) {
      int32_t found = 0;
      const int32_t n = RedimBoundCount(t, Item(t, d.start, i), &found, NodeScope(*t.info, node));
      if (n > 0 && found == symbol) return n;
    }
  }
  return 0;
}

}  // namespace vexa
