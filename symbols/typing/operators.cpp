/*
 * Chooses the `operator` procedure that an expression on user-defined operands calls, and works
 * out a type for such operands through their casts where no operator takes them. Resolution
 * gathers the heads of overload chains from the operand types and the scopes around them,
 * ForEachOperator walks each chain, OperandCost prices the operands and BestOperator keeps the
 * cheapest. Zero stands for no symbol or no type, and a cost of kNoConversion marks an operand
 * that does not fit. The list of module scopes is kept in the Typer between calls; the
 * smart-pointer and index lookups walk their chains themselves.
 */
#include "symbols/typing/operators.h"

#include <string>
#include <vector>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/typing/call_typing.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/linkage/mangle.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"
#include "symbols/conversions/user_conversion_costs.h"

namespace vexa {

namespace {

using typer::Plain;
using typer::ProcParams;
using typer::StripByref;

// Bounds the walk over one scope's symbols in AddNamespaceCandidates, so the loop ends whatever
// the links hold; namespaces further along than this are not considered.
constexpr int32_t kScopeSymbolSteps = 4096;

// The lower-case name id of an operator's spelling, 0 for a token without one.
int32_t OperatorName(Typer& t, int32_t op) {
  const std::string_view spelling = TokenKindSpelling(static_cast<uint64_t>(op));
  if (spelling.empty()) return 0;
  return InternedLowerId(*t.names, InternName(*t.names, spelling));
}

// The declared type of a parameter, without byref; 0 when not typed.
int32_t ParamType(Typer& t, int32_t param) { return StripByref(*t.types, typer::ParamNodeType(t, param)); }

// The cost of passing `source` to a parameter: a builtin conversion, else a
// user-defined one; kNoConversion when neither exists.
int32_t OperandCost(Typer& t, int32_t source, int32_t param, bool userConversions) {
  // An untyped operand or parameter fits nothing. User conversions are tried only after the
  // builtin rules fail, so a builtin conversion is taken even where a cast or constructor would
  // also do.
  const int32_t target = ParamType(t, param);
  if (source == 0 || target == 0) return kNoConversion;
  const int32_t cost = ConversionCost(*t.types, source, target, false);
  if (cost < kNoConversion || !userConversions) return cost;
  return UserConversionCost(t, source, target, false);
}

bool IsOperatorProc(Typer& t, int32_t symbol) {
  return typer::ProcKeyword(*t.tree, *t.symbols, symbol) == KW_OPERATOR;
}

bool DeclaredInType(Typer& t, int32_t symbol) {
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  return s && typer::ScopeKindOf(*t.symbols, s->scope) == kScopeType;
}

// Generic procedures and the members entered into a generic type's instance
// take part in the choice but do not make a mismatch worth reporting.
bool IsGenericOperator(Typer& t, int32_t symbol) {
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  const int32_t decl = typer::ProcDeclNode(*t.tree, *t.symbols, symbol);
  if (decl != 0 && (DeclOfNode(*t.tree, decl).declFlags & kModGeneric)) return true;
  return s && (s->flags & kSymGenericInstance) && DeclaredInType(t, symbol);
}

// The lowest-cost candidate; equal costs are ambiguous unless the two are
// one procedure (a declaration and its definition), when the one with a
// body is kept.
struct BestOperator {
  int32_t symbol = 0;
  int32_t cost = kNoConversion;
  int32_t ambiguities = 0;

  // A strictly lower cost clears the ambiguities counted so far: costs 4, 4, 2 end on the third
  // candidate, while 2, 2 with different signatures leave Result at 0. A candidate at
  // kNoConversion is never kept, because the cost starts there and the tie branch needs a symbol.
  void Offer(Typer& t, int32_t candidate, int32_t candidateCost) {
    if (candidateCost < cost) {
      symbol = candidate;
      cost = candidateCost;
      ambiguities = 0;
    } else if (candidateCost == cost && symbol != 0) {
      if (!SameOperatorSignature(t, symbol, candidate)) ++ambiguities;
      else if (HasSecondDeclChild(t, candidate)) symbol = candidate;
    }
  }
  int32_t Result() const { return ambiguities == 0 ? symbol : 0; }
};

// Only chain heads are compared, so two heads may still lead to the same procedure. Being offered
// twice does it no harm, as SameOperatorSignature holds for equal symbols and no ambiguity is
// counted.
void AddCandidate(std::vector<int32_t>& list, int32_t symbol) {
  if (symbol == 0) return;
  for (int32_t s : list)
    if (s == symbol) return;
  list.push_back(symbol);
}

// Calls `visit` (symbol, parameter nodes) for every `operator` procedure
// along the overload chains that start at the candidates.
template <typename Visit>
void ForEachOperator(Typer& t, const std::vector<int32_t>& candidates, Visit visit) {
  for (int32_t head : candidates) {
    int32_t s = head;
    // The step limit ends the walk even if the chain is very long or loops back.
    for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
      const Symbol* sym = SymbolAt(*t.symbols, s);
      if (!sym) break;
      if (sym->kind == kDeclProc && IsOperatorProc(t, s)) visit(s, ProcParams(*t.tree, *t.symbols, s));
      s = sym->nextSameName;
    }
  }
}

// The scope a named type is declared in, 0 for types without one.
int32_t DeclaringScope(Typer& t, int32_t type) {
  // Qualifiers are removed first, so a const-qualified type finds the same scope as the plain one.
  // Builtin types and pointers give 0 and contribute no scope to search.
  const int32_t u = TypeUnqualified(*t.types, type);
  const uint8_t kind = TypeKindOf(*t.types, u);
  if (kind != kTkUdt && kind != kTkEnum && kind != kTkForward) return 0;
  return TypeScopeOf(*t.types, u);
}

// Operators declared in the namespaces that sit beside the type.
void AddNamespaceCandidates(Typer& t, std::vector<int32_t>& list, int32_t scope, int32_t name) {
  const Scope* sc = ScopeAt(*t.symbols, scope);
  if (!sc) return;
  int32_t s = sc->first;
  for (int32_t steps = 0; s != 0 && steps < kScopeSymbolSteps; ++steps) {
    const Symbol* sym = SymbolAt(*t.symbols, s);
    if (!sym) break;
    // Each namespace is searched by itself with LookupInScope, without moving outward, and only
    // namespaces declared directly in the given scope are seen.
    if (sym->kind == kDeclNamespace && sym->memberScope != 0)
      AddCandidate(list, LookupInScope(*t.symbols, sym->memberScope, name));
    s = sym->nextInScope;
  }
}

// The unit's module scopes; typing declares none, so they are listed once.
const std::vector<int32_t>& ModuleScopes(Typer& t) {
  // The flag, not the list, records that the search was made, so a unit without module scopes is
  // not scanned again. A module scope added after the first call would be missed.
  if (!t.moduleScopesKnown) {
    t.moduleScopesKnown = true;
    for (int32_t scope = 1; scope <= ScopeCount(*t.symbols); ++scope)
      if (ScopeAt(*t.symbols, scope)->kind == kScopeModule) t.moduleScopes.push_back(scope);
  }
  return t.moduleScopes;
}

// Builds the heads for a binary operator: members of either side, then names visible from each
// declaring scope, then neighbouring namespaces, and last module scopes. The order does not rank
// them; cost alone decides, so an operator in a namespace can win over a member.
std::vector<int32_t> BinaryCandidates(Typer& t, int32_t name, int32_t left, int32_t right) {
  std::vector<int32_t> list;
  const int32_t sides[2] = {left, right};
  for (int32_t side : sides) AddCandidate(list, FindMemberById(t, side, name));
  for (int32_t side : sides)
    if (int32_t scope = DeclaringScope(t, side)) AddCandidate(list, LookupName(*t.symbols, scope, name));
  for (int32_t side : sides)
    if (int32_t scope = DeclaringScope(t, side)) AddNamespaceCandidates(t, list, scope, name);
  for (int32_t side : sides) {
    // Module scopes are searched only for user-defined types declared in scope 1, the same scope
    // ArrowOperatorOf falls back to. Types declared elsewhere, and enums, do not reach them.
    if (!IsUdtType(*t.types, side) || DeclaringScope(t, side) != 1) continue;
    for (int32_t scope : ModuleScopes(t)) AddCandidate(list, LookupInScope(*t.symbols, scope, name));
  }
  return list;
}

}  // namespace

bool HasSecondDeclChild(Typer& t, int32_t symbol) {
  const int32_t decl = typer::ProcDeclNode(*t.tree, *t.symbols, symbol);
  return decl != 0 && DeclOfNode(*t.tree, decl).b != 0;
}

bool SameOperatorSignature(Typer& t, int32_t a, int32_t b) {
  if (a == b) return true;
  const int32_t da = typer::ProcDeclNode(*t.tree, *t.symbols, a);
  const int32_t db = typer::ProcDeclNode(*t.tree, *t.symbols, b);
  // Without a declaration node there is no link name to build, so such a symbol is the same only
  // as itself.
  if (da == 0 || db == 0) return false;
  return MangleProcName(*t.tree, da, *t.symbols, *t.types, *t.names, *t.info, SymbolAt(*t.symbols, a)->scope) ==
         MangleProcName(*t.tree, db, *t.symbols, *t.types, *t.names, *t.info, SymbolAt(*t.symbols, b)->scope);
}

// An ambiguous choice returns 0 with the status kOperatorViable, which lets a caller tell it from
// operands that nothing takes.
int32_t ResolveBinaryOperator(Typer& t, int32_t op, int32_t left, int32_t right, int32_t* status) {
  if (status) *status = kOperatorNone;
  const int32_t name = OperatorName(t, op);
  if (name == 0) return 0;
  left = StripByref(*t.types, left);
  right = StripByref(*t.types, right);
  int32_t found = kOperatorNone;
  BestOperator best;
  ForEachOperator(t, BinaryCandidates(t, name, left, right), [&](int32_t s, const NodeList& params) {
    int32_t cost = kNoConversion;
    // A one-parameter operator declared in a type has its object as the other operand, so only the
    // right side is priced. One declared outside a type is a unary operator and keeps
    // kNoConversion.
    if (params.size() == 1 && DeclaredInType(t, s)) {
      cost = OperandCost(t, right, params[0], true);
    } else if (params.size() == 2) {
      // Only a non-generic operator with two parameters raises the status to kOperatorNoMatch; a
      // member that does not take the right operand leaves it at kOperatorNone.
      if (found == kOperatorNone && !IsGenericOperator(t, s)) found = kOperatorNoMatch;
      // The costs are added in 64 bits so the sum cannot overflow before it is tested. Operands
      // costing 2 and 3 offer the operator at 5; a sum that reaches kNoConversion counts as no
      // match.
      const int64_t first = OperandCost(t, left, params[0], true);
      const int64_t second = first < kNoConversion ? OperandCost(t, right, params[1], true) : kNoConversion;
      if (first < kNoConversion && second < kNoConversion && first + second < kNoConversion)
        cost = static_cast<int32_t>(first + second);
    }
    if (cost < kNoConversion) {
      found = kOperatorViable;
      best.Offer(t, s, cost);
    }
  });
  if (status) *status = found;
  return best.Result();
}

int32_t ResolveUnaryOperator(Typer& t, int32_t op, int32_t operand) {
  operand = StripByref(*t.types, operand);
  // Builtin operands leave here before any lookup, so their unary operators stay with the builtin
  // rules.
  if (!IsUdtType(*t.types, operand)) return 0;
  const int32_t name = OperatorName(t, op);
  if (name == 0) return 0;
  std::vector<int32_t> candidates;
  AddCandidate(candidates, FindMemberById(t, operand, name));
  if (int32_t scope = DeclaringScope(t, operand)) AddCandidate(candidates, LookupName(*t.symbols, scope, name));
  BestOperator best;
  ForEachOperator(t, candidates, [&](int32_t s, const NodeList& params) {
    int32_t cost = kNoConversion;
    // Parameter counts tell unary from binary forms of one spelling: a member `-` with no
    // parameters is the unary one and costs 0, while a member `-` with one parameter is binary and
    // is passed over. User conversions are not tried for the operand.
    if (params.empty() && DeclaredInType(t, s)) cost = 0;
    else if (params.size() == 1 && !DeclaredInType(t, s)) cost = OperandCost(t, operand, params[0], false);
    if (cost < kNoConversion) best.Offer(t, s, cost);
  });
  return best.Result();
}

int32_t UdtConversionTarget(Typer& t, int32_t type, bool pointerCast, int32_t wanted) {
  TypeTable& types = *t.types;
  const int32_t u = Plain(types, type);
  if (!IsUdtType(types, u)) return 0;
  if (!pointerCast) {
    const Symbol* cast = SymbolAt(*t.symbols, HasCastTo(t, u, wanted));
    return cast ? TypeUnqualified(types, cast->type) : 0;
  }
  int32_t found = 0;
  // The callback returns true to go on, so the walk stops at the first cast whose result is a
  // pointer.
  typer::ForEachOverload(t, FindUdtMember(t, u, "cast"), kOverloadSteps, [&](int32_t cast) {
    const int32_t r = Plain(types, SymbolAt(*t.symbols, cast)->type);
    if (typer::IsPointerKind(types, r)) found = r;
    return found == 0;
  });
  return found;
}

int32_t UdtOperandBinaryType(Typer& t, int32_t op, int32_t left, int32_t right) {
  TypeTable& types = *t.types;
  const int32_t l = TypeUnqualified(types, left), r = TypeUnqualified(types, right);
  // Equality of two values of one type is settled before any cast is tried. Error types and types
  // without a written name compare as integer; a named user-defined type goes on to its casts.
  if ((op == TK_EQ || op == TK_NE) && l == r && l != 0) {
    if (TypeKindOf(types, l) == typer::kTkError) return kTyInteger;
    if (IsUdtType(types, l)) {
      const std::string_view name = typer::TypeNameView(t, l);
      if (name.empty() || typer::IsSyntheticName(name)) return kTyInteger;
    }
  }
  auto isStringKind = [&](int32_t type) { return IsStringKind(typer::BuiltinNumber(types, type)); };
  // A side converted with the other side's type as written in view.
  auto convert = [&](int32_t side, int32_t other) {
    // The range tests here and below rely on the order of the token kinds, with the comparisons
    // lying between TK_EQ and TK_GE and the range to TK_PLUS reaching further. Renumbering the
    // tokens would change which operators convert to text.
    if (op >= TK_EQ && op <= TK_PLUS && isStringKind(other)) {
      if (int32_t text = UdtStringCastType(t, side)) return text;
    }
    // When the other side is user-defined too, its type is no use as a goal, so 0 asks for any
    // scalar.
    int32_t to = UdtConversionTarget(t, side, false, IsUdtType(types, other) ? 0 : other);
    if (to == 0 && op != TK_AMP && TypeKindOf(types, other) == kTkBuiltin && !isStringKind(other)) {
      int32_t unit = 0;
      if (CastOperatorTarget(t, side, &unit) != 0) to = unit;
    }
    if (to == 0 && op >= TK_EQ && op <= TK_GE) to = UdtStringCastType(t, side);
    return to != 0 ? to : side;
  };
  const int32_t newLeft = IsUdtType(types, l) ? convert(l, r) : l;
  const int32_t newRight = IsUdtType(types, r) ? convert(r, l) : r;
  // With no side converted there is nothing new to offer. Otherwise the builtin rules decide: a
  // type whose cast yields integer, added to an integer, is typed as integer plus integer.
  if (newLeft == l && newRight == r) return 0;
  return BinaryResultType(types, op, newLeft, newRight);
}

int32_t ArrowOperatorOf(TypeTable& types, SymbolTable& symbols, StringInterner& names, const SyntaxTree& tree,
                        const NodeInfo& info, int32_t type) {
  const int32_t u = TypeUnqualified(types, type);
  if (TypeKindOf(types, u) != kTkUdt) return 0;
  const int32_t scope = TypeScopeOf(types, u);
  const int32_t name = InternedLowerId(names, InternName(names, "->"));
  int32_t s = LookupName(symbols, scope != 0 ? scope : 1, name);
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* sym = SymbolAt(symbols, s);
    if (!sym) break;
    if (typer::ProcKeyword(tree, symbols, s) == KW_OPERATOR) {
      const NodeList params = ProcParams(tree, symbols, s);
      // The parameter's type must equal the operand's once byref and qualifiers are gone; no
      // conversion is tried, so an operator taking a parent type is not found for its child.
      if (params.size() == 1 &&
          Plain(types, NodeType(info, DeclOfNode(tree, params[0]).a)) == u)
        return s;
    }
    s = sym->nextSameName;
  }
  return 0;
}

int32_t ArrowTargetType(TypeTable& types, const SymbolTable& symbols, int32_t symbol) {
  const Symbol* s = SymbolAt(symbols, symbol);
  if (!s || s->type == 0) return 0;
  const int32_t result = Plain(types, s->type);
  // One pointer layer is removed, no more: a result of `T ptr` leads to T, and `T ptr ptr` leads
  // to `T ptr`.
  if (TypeKindOf(types, result) == kTkPointer) return TypeUnqualified(types, TypeBaseOf(types, result));
  return result;
}

int32_t IndexOperatorOf(Typer& t, int32_t type, int32_t indexNode) {
  const int32_t first = FindMemberNamed(t, type, "[]");
  if (first == 0 || indexNode == 0) return first;
  // Typing the index is needed even for a single overload, since the expression gets its type
  // here.
  const int32_t index = TypeExpression(t, indexNode);
  CheapestCandidate cheapest;
  int32_t s = first;
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* sym = SymbolAt(*t.symbols, s);
    if (!sym) break;
    const NodeList params = ProcParams(*t.tree, *t.symbols, s);
    // Only the first parameter is priced, and without user conversions. When the index has no type
    // nothing is offered, and the first overload is the answer.
    if (!params.empty() && index != 0) cheapest.Offer(s, OperandCost(t, index, params[0], false));
    s = sym->nextSameName;
  }
  return cheapest.Unique() != 0 ? cheapest.Unique() : first;
}

}  // namespace vexa
