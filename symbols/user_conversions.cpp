// Stand-in answers until user-defined conversions are built: no user type
// converts, and an overload is chosen by the lowest sum of the builtin
// conversion costs of its arguments.
#include "symbols/user_conversions.h"

#include "src/driver/types.h"
#include "src/parse/ast.h"
#include "symbols/conversions.h"
#include "symbols/node_info.h"
#include "symbols/symtab.h"
#include "symbols/typing.h"

namespace vexa {

namespace {

// Costs are compared on bare types: one byref layer is taken off first, then the qualifiers of
// what it refers to.
int32_t Plain(TypeTable& types, int32_t type) {
  if (TypeKindOf(types, type) == kTkByref) type = TypeBaseOf(types, type);
  return TypeUnqualified(types, type);
}

// The summed cost of the arguments to one overload; kNoConversion when it
// cannot take them.
int64_t ArgumentsCost(Typer& t, int32_t symbol, const std::vector<int32_t>& argTypes) {
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  const int32_t decl = s ? static_cast<int32_t>(s->payload) : 0;
  if (decl <= 0 || decl > NodeCount(*t.tree) || NodeKindAt(*t.tree, decl) != N_PROC) return kNoConversion;
  DeclRecord d = DeclOfNode(*t.tree, decl);
  // Other items of the declaration are left out, so that params[i] lines up with argTypes[i].
  std::vector<int32_t> params;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = ItemAt(*t.tree, d.start + i);
    if (p > 0 && p <= NodeCount(*t.tree) && NodeKindAt(*t.tree, p) == N_PARAM) params.push_back(p);
  }
  // Only the last parameter can make the procedure variadic, and it is then not a fixed one: three
  // parameters leave two fixed.
  const bool variadic = !params.empty() && (NodeFlagsAt(*t.tree, params.back()) & NF_SINGLE_LINE);
  const size_t fixed = variadic ? params.size() - 1 : params.size();
  if (argTypes.size() > fixed && !variadic) return kNoConversion;
  int64_t total = 0;
  for (size_t i = 0; i < argTypes.size() && i < fixed; ++i) {
    const int32_t pt = NodeType(*t.info, DeclOfNode(*t.tree, params[i]).a);
    if (pt == 0) return kNoConversion;
    const int32_t c = ConversionCost(*t.types, Plain(*t.types, argTypes[i]), Plain(*t.types, pt), false);
    if (c >= kNoConversion) return kNoConversion;
    total += c;
  }
  // Charged once, however many arguments go past the fixed ones: a fixed cost of 5 becomes
  // 5000005, so an overload without the surcharge usually wins.
  if (variadic && argTypes.size() > fixed) total += 5000000;
  return total;
}

}  // namespace

int32_t UserConversionCost(Typer&, int32_t, int32_t, bool) { return kNoConversion; }

int32_t SelectOverload(Typer& t, int32_t firstOverload, const std::vector<int32_t>& argTypes, int32_t* ties) {
  // Starting at kNoConversion means an overload that cannot take the arguments is neither chosen
  // nor counted as a tie.
  int64_t best = kNoConversion;
  int32_t chosen = 0, equal = 0;
  int32_t s = firstOverload;
  // The step limit ends the walk even if the chain loops back on itself.
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = SymbolAt(*t.symbols, s);
    if (!o) break;
    if (o->kind == kDeclProc) {
      const int64_t cost = ArgumentsCost(t, s, argTypes);
      if (cost < best) {
        best = cost;
        chosen = s;
        // A cheaper overload clears earlier ties: costs 10, 10, 4 choose the third with no tie,
        // while 4, 4, 10 leave one.
        equal = 0;
      } else if (cost == best && cost < kNoConversion) {
        ++equal;
      }
    }
    s = o->nextSameName;
  }
  // The first best candidate is not counted, so two sharing the lowest cost give 1 here and a
  // result of 0.
  if (ties) *ties = equal;
  return equal > 0 ? 0 : chosen;
}

}  // namespace vexa
