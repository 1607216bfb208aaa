// Properties: which setter an assignment to a property uses, the uses a
// property cannot serve ('()' without an indexed getter, its address, swap),
// and var-len string variables with static storage that carry an
// initialiser.
#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

struct PropertyShape {
  bool getter = false;
  bool getterByref = false;
  bool setter = false;
};

// The first overload of a property's name in its scope, or the symbol.
int32_t FirstOverload(Checker& k, int32_t s) {
  const int32_t first = LookupInScope(*k.symbols, SymScopeOf(k, s), LowerIdOf(k, SymNameOf(k, s)));
  return first ? first : s;
}

int32_t ParamNodesCount(Checker& k, int32_t proc) { return ParamCount(k, proc); }

// The declared type of the last parameter of a procedure.
int32_t LastParamType(Checker& k, int32_t proc) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  int32_t last = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) == N_PARAM) last = p;
  }
  return last ? TypeOfNode(k, NodeDeclRecord(k, last).a) : 0;
}

PropertyShape PropertyOverloadShape(Checker& k, int32_t property, int32_t indexes) {
  PropertyShape shape;
  int32_t s = FirstOverload(k, property);
  for (int32_t steps = 0; s != 0 && steps < kCheckOverloadSteps; ++steps, s = SymNextOverload(k, s)) {
    const int32_t decl = PropertyDeclOf(k, s);
    if (decl == 0) continue;
    const int32_t n = ParamNodesCount(k, decl);
    if (NodeDeclRecord(k, decl).a != 0) {
      if (n == indexes) {
        shape.getter = true;
        if (FlagsOf(k, decl) & NF_BYREF) shape.getterByref = true;
      }
    } else if (n == indexes + 1) {
      shape.setter = true;
    }
  }
  return shape;
}

// The property a target names and the number of indexes written.
int32_t PropertyOfTarget(Checker& k, int32_t node, int32_t& indexes) {
  int32_t target = node;
  if (KindOf(k, node) == N_CALL) {
    target = ListHead(k, node);
    indexes = ListCount(k, node);
  }
  const int32_t s = SymOf(k, target);
  return PropertyDeclOf(k, s) ? s : 0;
}

bool IsVarLenString(Checker& k, int32_t type) {
  const int b = BuiltinOf(k, Unqual(k, type));
  return b == kTyString || b == kTyUstring;
}

// Whether a scope walk outward meets a namespace or type scope before a
// procedure scope: the variable then lives in static storage.
bool ScopeIsStatic(Checker& k, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < kCheckScopeSteps; ++steps) {
    const int32_t kind = ScopeKindAt(k, scope);
    if (kind == kScopeNamespace || kind == kScopeType) return true;
    if (kind == kScopeProc || kind < 0) return false;
    scope = ScopeParentAt(k, scope);
  }
  return false;
}

bool HasStaticStorage(Checker& k, int32_t s) {
  if (SymFlagsOf(k, s) & (kSymShared | kSymStatic | kSymExtern)) return true;
  return ScopeIsStatic(k, SymScopeOf(k, s));
}

}  // namespace

int32_t PropertyDeclOf(const Checker& k, int32_t symbol) {
  if (SymKindOf(k, symbol) != kDeclProc) return 0;
  const int32_t decl = SymDeclNodeOf(k, symbol);
  if (KindOf(k, decl) != N_PROC || NodeDeclRecord(k, decl).op != KW_PROPERTY) return 0;
  return decl;
}

bool IsInitOnlyProperty(const Checker& k, int32_t symbol) {
  const int32_t decl = PropertyDeclOf(k, symbol);
  return decl != 0 && (NodeDeclRecord(k, decl).declFlags & kModInitOnly) != 0;
}

bool IsStaticProperty(const Checker& k, int32_t symbol) {
  const int32_t decl = PropertyDeclOf(k, symbol);
  return decl != 0 && (NodeDeclRecord(k, decl).declFlags & kModStatic) != 0;
}

void ResolvePropertyAssignments(Checker& k) {
  // Only a PROPERTY procedure is chosen, and a unit without one has none.
  if (!AnyProcOp(k, KW_PROPERTY)) return;
  for (int32_t i : NodesOfKind(k, N_AMBIGUOUS)) {
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.op == 0 || d.a == 0) continue;
    int32_t target = d.a, indexes = 0;
    if (KindOf(k, target) == N_CALL) {
      indexes = ListCount(k, target);
      target = ListHead(k, target);
      if (target == 0) continue;
    }
    if (KindOf(k, target) != N_IDENT && KindOf(k, target) != N_MEMBER) continue;
    const int32_t property = SymOf(k, target);
    if (PropertyDeclOf(k, property) == 0) continue;
    const int32_t value = d.b ? Unqual(k, TypeOfNode(k, d.b)) : 0;
    int32_t best = 0, fallback = 0, bestCost = 999999;
    int32_t s = FirstOverload(k, property);
    for (int32_t steps = 0; s != 0 && steps < kCheckOverloadSteps; ++steps, s = SymNextOverload(k, s)) {
      const int32_t decl = PropertyDeclOf(k, s);
      if (decl == 0 || NodeDeclRecord(k, decl).a != 0) continue;
      if (ParamNodesCount(k, decl) != indexes + 1) continue;
      if (fallback == 0) fallback = s;
      const int32_t u = StripByref(k, LastParamType(k, decl));
      if (value == 0 || u == 0) continue;
      const int32_t cost = ConversionCost(*k.types, value, u, true);
      if (cost < bestCost) {
        bestCost = cost;
        best = s;
      }
    }
    const int32_t chosen = best ? best : fallback;
    if (chosen == 0) continue;
    ListSetAt(d.op == TK_EQ ? k.symbolOverride : k.compoundSetter, target, chosen);
  }
}

namespace {

// The setter recorded for an '=' store into a property target (its head
// when the target carries indexes), or 0.
int32_t ChosenSetter(Checker& k, int32_t target) {
  const int32_t head = KindOf(k, target) == N_CALL ? ListHead(k, target) : target;
  if (head == 0) return 0;
  const int32_t decl = PropertyDeclOf(k, ListGetAt(k.symbolOverride, head));
  return decl != 0 && NodeDeclRecord(k, decl).a == 0 ? decl : 0;
}

}  // namespace

bool IsPropertyStore(Checker& k, int32_t target) { return ChosenSetter(k, target) != 0; }

int32_t StoreTargetType(Checker& k, int32_t target) {
  const int32_t setter = ChosenSetter(k, target);
  return setter != 0 ? StripByref(k, LastParamType(k, setter)) : TypeOfNode(k, target);
}

void CheckPropertyUses(Checker& k) {
  if (!AnyProcOp(k, KW_PROPERTY)) return;
  const int32_t count = NodeCount(*k.tree);
  std::vector<uint8_t> targets(static_cast<size_t>(count) + 1, 0);
  for (int32_t i : NodesOfKind(k, N_AMBIGUOUS)) {
    const int32_t t = NodeDeclRecord(k, i).a;
    if (t > 0 && t <= count) targets[static_cast<size_t>(t)] = 1;
  }
  // Only these kinds are judged below.
  for (int32_t j : NodesOfKinds(k, {N_CALL, N_ADDROF, N_INTRINSIC})) {
    const uint16_t kind = NodeKindAt(*k.tree, j);
    if (kind == N_CALL && ListCount(k, j) == 0 && !targets[static_cast<size_t>(j)]) {
      int32_t n = 0;
      const int32_t p = PropertyOfTarget(k, j, n);
      if (p == 0) continue;
      bool indexedGetter = false;
      const int32_t scope = SymScopeOf(k, p);
      const Scope* sc = ScopeAt(*k.symbols, scope);
      int32_t member = sc ? sc->first : 0;
      for (int32_t steps = 0; member != 0 && steps < 100000 && !indexedGetter; ++steps) {
        int32_t o = member;
        for (int32_t c = 0; o != 0 && c < kCheckOverloadSteps; ++c, o = SymNextOverload(k, o)) {
          const int32_t decl = PropertyDeclOf(k, o);
          if (decl && NodeDeclRecord(k, decl).a != 0 && ParamCount(k, decl) >= 1) {
            indexedGetter = true;
            break;
          }
        }
        const Symbol* ms = SymbolAt(*k.symbols, member);
        member = ms ? ms->nextInScope : 0;
      }
      if (!indexedGetter) ReportNamingSymbol(k, kVXA0859, j, p);
      continue;
    }
    int32_t operand = 0;
    if (kind == N_CALL && ListCount(k, j) == 1 && KindOf(k, ListHead(k, j)) == N_IDENT &&
        SymOf(k, ListHead(k, j)) == 0 && IdentIs(k, ListHead(k, j), "varptr")) {
      operand = ListItem(k, j, 0);
    } else if (kind == N_ADDROF) {
      uint16_t op = 0;
      operand = NodeUnaryOperand(k, j, &op);
      if (op != TK_AT && op != KW_VARPTR) operand = 0;
    }
    if (operand != 0) {
      int32_t n = 0;
      const int32_t p = PropertyOfTarget(k, operand, n);
      if (p == 0) continue;
      const PropertyShape shape = PropertyOverloadShape(k, p, n);
      if (shape.getter && !shape.getterByref) ReportNamingSymbol(k, kVXA0599, j, p);
      continue;
    }
    if (kind == N_INTRINSIC && NodeDeclRecord(k, j).op == KW_SWAP) {
      const DeclRecord& d = NodeDeclRecord(k, j);
      for (int32_t i = 0; i < 2; ++i) {
        const int32_t x = i == 0 ? d.a : d.b;
        int32_t n = 0;
        const int32_t p = PropertyOfTarget(k, x, n);
        if (p == 0) continue;
        const PropertyShape shape = PropertyOverloadShape(k, p, n);
        if (shape.setter) {
          const int32_t t = StripByref(k, TypeOfNode(k, x));
          const uint8_t tk = TypeKindAt(k, t);
          std::string word;
          if (tk == kTkBuiltin) word = IsStringBuiltin(BuiltinOf(k, t)) ? "string" : "";
          else if (tk != 0 && tk != kTkPointer && tk != kTkProc && tk != kTkEnum) word = "UDT";
          if (!word.empty()) {
            ReportAt(k, kVXA0597, x, word, SymName(k, p));
            break;
          }
        } else if (!shape.getterByref) {
          ReportAt(k, kVXA0680, x, SymName(k, p), n == 0 ? "a value" : std::to_string(n) + " index and a value");
          break;
        }
      }
    }
  }
}

void CheckStaticStringVars(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    // The record is read once for the type and the flags: the type tests
    // and the storage walk add no symbol.
    const Symbol* sym = SymbolAt(*k.symbols, s);
    if (!sym) continue;
    int32_t t = Unqual(k, sym->type);
    if (t == 0) continue;
    for (int32_t steps = 0; TypeKindAt(k, t) == kTkArray && steps < 64; ++steps) t = Unqual(k, TypeBaseOf(*k.types, t));
    if (!IsVarLenString(k, t)) continue;
    if (sym->flags & kSymQualifiedDefinition) continue;
    if (!HasStaticStorage(k, s)) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) == N_VAR_ITEM && NodeDeclRecord(k, decl).b != 0) ReportNamingSymbol(k, kVXA0628, decl, s);
  }
}

void CheckStaticStringItems(Checker& k) {
  // The qualified items that define a namespace's EXTERN variable: each is
  // that variable's definition, whose initialiser gives it its first value
  // as an EXTERN line's own definition would.
  std::vector<int32_t> definitions;
  if (QualifiedVarItems(k).size() > 0)
    for (int32_t line : NodesOfKind(k, N_VAR)) {
      const DeclRecord& v = NodeDeclRecord(k, line);
      for (int32_t j = 0; j < v.count; ++j)
        if (const int32_t item = DeclItem(k, v, j); QualifiedExternTarget(k, line, item) != 0)
          definitions.push_back(item);
    }
  std::sort(definitions.begin(), definitions.end());
  for (int32_t i : NodesOfKind(k, N_VAR_ITEM)) {
    // An item that is no qualified definition is judged only when it names
    // a variable declared elsewhere: told before its record is read, which
    // nearly every item (the variable's own declaration) never needs.
    const int32_t s = SymOf(k, i);
    const bool qualified = (FlagsOf(k, i) & NF_QUALIFIED) != 0;
    if (!qualified && (s == 0 || SymDeclNodeOf(k, s) == i)) continue;
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.b == 0) continue;
    const int32_t t = d.a ? TypeOfNode(k, d.a) : TypeOfNode(k, d.b);
    if (!IsVarLenString(k, t)) continue;
    const bool report = qualified ? !(s != 0 && SymDeclNodeOf(k, s) == i) &&
                                        !std::binary_search(definitions.begin(), definitions.end(), i)
                                  : HasStaticStorage(k, s);
    if (report) ReportWithName(k, kVXA0628, i, static_cast<int32_t>(d.name));
  }
}

}  // namespace vexa
