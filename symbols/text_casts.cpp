/*
 * Picks the cast member of a user-defined type that best turns it into text, and finds how many
 * bounds a REDIM gives a dynamic array whose type records no dimension count. The cast choice
 * sorts each overload's result into a small class number and ranks that number in a score table.
 * The bound count comes from one declared item, or from the first matching item in the tree. Both
 * answer 0 when nothing fits, and no diagnostic is reported here.
 */
#include "symbols/text_casts.h"

#include "src/parse/parser.h"
#include "symbols/typer_access.h"
#include "symbols/user_conversions.h"

namespace vexa {

using namespace typer;

namespace {

// Bounds the walk along the nextSameName chain, so that even a circular chain ends.
constexpr int32_t kCastSteps = 4096;

// Scores of a cast's result class (columns 1 to 8) for each text class;
// 0 marks a class that is no candidate.
constexpr int32_t kTextCastScores[3][9] = {
    // -  1    2    3    4    5    6    7  8
    {0, 500, 298, 499, 498, 297, 296, 0, 0},  // narrow
    {0, 298, 500, 499, 0, 297, 297, 0, 0},    // ustring
    {0, 298, 299, 297, 296, 500, 499, 0, 1},  // wstring
};

int32_t ClassOfBuiltin(int b) {
  switch (b) {
    case kTyVoid: case kTyAny: return 0;
    case kTySingle: case kTyDouble: return 8;
    case kTyString: return 1;
    case kTyZstring: return 3;
    case kTyWstring: return 5;
    case kTyUstring: return 2;
    default: return b == 0 ? 0 : 7;
  }
}

}  // namespace

// One byref level and the qualifiers are stripped before classing. Byref matters only for text
// pointers: a ZSTRING pointer gives 4, but 3 when returned byref. Other pointers give 9, which
// lies outside the score columns, so such a cast is never chosen.
int32_t CastResultKind(Typer& t, int32_t cast) {
  const Symbol* s = Sym(t, cast);
  if (!s || s->type == 0) return 0;
  int32_t r = s->type;
  const int32_t decl = SymDeclNode(t, cast);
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

// `status` becomes 0 when the chosen cast gives text directly, 1 when none fits, 2 when the best
// score is shared, and 3 when the result is a text pointer or a floating value. `kind` stays 0
// unless a cast is chosen.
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
    const int32_t score = k > 0 && k < 9 ? kTextCastScores[textClass - 1][k] : 0;
    if (score > 0) {
      // A higher score restarts the count, so only a tie at the top is ambiguous. For text class
      // 2, casts of classes 5 and 6 both score 297 and give status 2, unless a single class 1 cast
      // scoring 298 beats them.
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
  if (count > 1) {
    if (status) *status = 2;
    return 0;
  }
  if (kind) *kind = bestClass;
  if (status) *status = bestClass == 4 || bestClass == 6 || bestClass == 8 ? 3 : 0;
  return best;
}

int32_t RedimBoundCount(Typer& t, int32_t item, int32_t* symbol, int32_t scope) {
  if (symbol) *symbol = 0;
  if (Kind(t, item) != N_VAR_ITEM) return 0;
  const DeclRecord d = Decl(t, item);
  if (Kind(t, d.c) != N_BLOCK) return 0;
  const int32_t n = List(t, d.c).count;
  if (n <= 0) return 0;
  const int32_t var = d.b != 0 && d.declFlags == KW_REDIM ? d.b : item;
  int32_t sym = NodeSymbol(*t.info, var);
  // The name lookup runs only when neither node carries a symbol; a `scope` of 0 turns it off.
  if (sym == 0 && NodeSymbol(*t.info, item) == 0 && scope != 0 && d.name != 0)
    sym = LookupNameAs(*t.symbols, scope, InternedLowerId(*t.names, static_cast<int32_t>(d.name)), false);
  const Symbol* s = Sym(t, sym);
  if (!s) return 0;
  const int32_t ty = TypeUnqualified(*t.types, s->type);
  // `symbol` is filled in only past this test, so a nonzero count always comes with its array.
  if (!TypeIsDynArray(*t.types, ty) || DynArrayDims(*t.types, ty) != 0) return 0;
  if (symbol) *symbol = sym;
  return n;
}

// Scans in node order and stops at the first match, so a later REDIM with another bound count has
// no effect.
int32_t FirstRedimBoundCount(Typer& t, int32_t symbol) {
  if (symbol == 0) return 0;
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
