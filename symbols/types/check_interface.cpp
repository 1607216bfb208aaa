// Interfaces: implicit conversions to and from interface types, the casts
// and tests that involve them, delete through an interface, and the rewrite
// that turns each accepted implicit upcast into an explicit "cast" call for
// lowering.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/itable.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

// Whether T implements I: the interface tables record every such pair.
bool Implements(Checker& k, int32_t t, int32_t i) {
  // Both sides lose their qualifiers first, so a const class still finds its entry. A lookup
  // result of 0 is a hit; only a negative one means no entry.
  return t != 0 && i != 0 && TypePairCacheFind(*k.types, Unqual(k, t), Unqual(k, i)) >= 0;
}

bool IsGenericInterface(Checker& k, int32_t type) {
  if (!IsInterfaceType(k, type)) return false;
  const int32_t decl = SymDeclNodeOf(k, UdtTypeSymbol(k, type));
  return KindOf(k, decl) == N_INTERFACE && NodeDeclRecord(k, decl).b != 0;
}

// The declaration sits in an EXTERN block of a foreign language.

int32_t PointeeOf(Checker& k, int32_t type) { return Unqual(k, TypeBaseOf(*k.types, Unqual(k, type))); }

std::string Spell(Checker& k, int32_t type) { return TypeSpelling(*k.types, type); }

}  // namespace

// The type itself counts as well as its bases, and names compare without case. The step limit ends
// the walk even if the base chain loops.
bool ExtendsObject(Checker& k, int32_t type) {
  int32_t t = Unqual(k, type);
  for (int32_t steps = 0; t != 0 && steps <= kCheckBaseSteps; ++steps) {
    if (TypeKindAt(k, t) != kTkUdt) return false;
    if (LowerIdOf(k, TypeNameOf(*k.types, t)) == LowerIdOfText(k, "object")) return true;
    t = BaseTypeOf(k, t);
  }
  return false;
}

// A result of 0 means the node holds no value. CheckInterfaceConversion can still accept such a
// node, but records no upcast for it.
int32_t ValueNodeOf(const Checker& k, int32_t node) {
  if (node == 0) return 0;
  const uint8_t cls = NodeKindClass(KindOf(k, node));
  if (cls == 0) return node;
  if (cls == 1) return 0;
  return NodeDeclRecord(k, node).b;
}

// The name alone is not enough: the identifier must be bound to a constant, so a variable called
// nullptr does not match.
bool IsNullptrConst(Checker& k, int32_t node) {
  const int32_t n = UnwrapParens(k, node);
  if (KindOf(k, n) != N_IDENT) return false;
  const int32_t s = SymOf(k, n);
  return SymKindOf(k, s) == kDeclConst && LowerIdOf(k, SymNameOf(k, s)) == LowerIdOfText(k, "nullptr");
}

// The set keeps one entry per node, and the first interface recorded wins. Without it
// InsertInterfaceCasts would wrap a node once for every time it was checked.
void RecordInterfaceUpcast(Checker& k, int32_t node, int32_t interfaceType) {
  if (node == 0 || !k.interfaceUpcastNodes.insert(node).second) return;
  k.interfaceUpcasts.emplace_back(node, interfaceType);
}

// True means an interface is involved and the matter is settled, either accepted or reported.
// False leaves the pair to the caller's other rules.
bool CheckInterfaceConversion(Checker& k, int32_t n, int32_t target, int32_t source) {
  const int32_t T = Unqual(k, target), S = Unqual(k, source);
  const bool ti = IsInterfaceType(k, T), si = IsInterfaceType(k, S);
  if (!ti && !si) return false;
  // Generic interfaces pass without a lookup in the interface tables, and no upcast is recorded
  // for them.
  if (IsGenericInterface(k, T) || IsGenericInterface(k, S)) return true;
  if (ti) {
    int32_t C = S;
    if (TypeKindAt(k, S) == kTkPointer) {
      C = PointeeOf(k, S);
      // A pointer to an interface is no implicit source. Clearing C makes the Implements test
      // below fail.
      if (IsInterfaceType(k, C)) C = 0;
    }
    const int32_t value = ValueNodeOf(k, n);
    // A class value, unlike a pointer to one, is refused when it comes straight from new, a tuple
    // or a call. Parentheses are peeled first, so (f()) is treated like f(). A call node whose
    // callee has an array type is exempt.
    if (TypeKindAt(k, S) == kTkUdt && value != 0) {
      int32_t v = value;
      for (int32_t steps = 0; KindOf(k, v) == N_PAREN && ListCount(k, v) == 1 && steps < kCheckParenSteps; ++steps)
        v = ListItem(k, v, 0);
      const uint16_t vk = KindOf(k, v);
      const int32_t callee = ListHead(k, v);
      if (vk == N_NEW || vk == N_TUPLE ||
          (vk == N_CALL && (callee == 0 || TypeKindAt(k, Unqual(k, TypeOfNode(k, callee))) != kTkArray))) {
        ReportAt(k, kVXA1012, n);
        return true;
      }
    }
    if (IsNullptrConst(k, value) || (C != 0 && Implements(k, C, T))) {
      RecordInterfaceUpcast(k, value, T);
      return true;
    }
  }
  // Only an interface source gets the trycast hint, since its object may still turn out to fit the
  // target at run time.
  const std::string hint = si ? ": write 'trycast( " + Spell(k, T) + ", ... )'" : "";
  ReportAt(k, kVXA1009, n, Spell(k, S), Spell(k, T), hint);
  return true;
}

// Types that are equal once byref is stripped return false, so no upcast is recorded for them.
bool CheckInterfaceConversionTypes(Checker& k, int32_t node, int32_t target, int32_t source) {
  const int32_t T = StripByref(k, target), S = StripByref(k, source);
  if (T == S) return false;
  return CheckInterfaceConversion(k, node, T, S);
}

// Item 0 is the type and item 1 the value. True means an interface takes part, even when an error
// was reported.
bool CheckInterfaceCast(Checker& k, int32_t call) {
  const int32_t typeArg = ListItem(k, call, 0);
  if (KindOf(k, typeArg) != N_TYPEREF) return false;
  const int32_t T = Unqual(k, TypeOfNode(k, typeArg));
  const int32_t S = StripByref(k, TypeOfNode(k, ListItem(k, call, 1)));
  if (!IsInterfaceType(k, T) && !IsInterfaceType(k, S)) return false;
  // A type reference the compiler inserted carries no name and was accepted.
  if (IsInterfaceType(k, T) && NodeDeclRecord(k, typeArg).name != 0 && S != 0) {
    const int32_t B = TypeKindAt(k, S) == kTkPointer ? PointeeOf(k, S) : S;
    // An interface source is let through unchecked, because an explicit cast may go down as well
    // as up.
    if (B != T && !Implements(k, B, T) && !IsInterfaceType(k, S))
      ReportAt(k, kVXA1009, call, Spell(k, S), Spell(k, T), "");
  }
  return true;
}

bool CheckTryCast(Checker& k, int32_t call) {
  if (KindOf(k, call) != N_CALL) return false;
  const CallFacts f = CallFactsOf(k, call);
  if (f.argc != 2 || f.headKind != N_IDENT) return false;
  if (f.word == kWordCast || f.word == kWordCptr) return CheckInterfaceCast(k, call);
  // The word must be unbound: a user's own symbol named trycast makes this an ordinary call.
  if (f.word != kWordTrycast || !f.unboundIdent) return false;
  const int32_t typeArg = ListItem(k, call, 0);
  if (KindOf(k, typeArg) != N_TYPEREF) return false;
  const int32_t TT = Unqual(k, TypeOfNode(k, typeArg));
  const int32_t S = StripByref(k, TypeOfNode(k, ListItem(k, call, 1)));
  // An unresolved type on either side ends the check without a further message.
  if (TT == 0 || S == 0) return true;
  const bool toInterface = IsInterfaceType(k, TT);
  const bool toClassPointer = TypeKindAt(k, TT) == kTkPointer && TypeKindAt(k, PointeeOf(k, TT)) == kTkUdt;
  if (!toInterface && !toClassPointer) {
    ReportAt(k, kVXA1021, typeArg, Spell(k, TT));
    return true;
  }
  if (IsInterfaceType(k, S)) return true;
  const int32_t H = TypeKindAt(k, S) == kTkPointer ? PointeeOf(k, S) : S;
  // A class that extends object may hold a derived object at run time, so the outcome is not fixed
  // and nothing is reported.
  if (TypeKindAt(k, H) == kTkUdt && ExtendsObject(k, H)) return true;
  // A pointer to the object's own class or to one of its bases gives the
  // object (its base part); anything else is never the object.
  bool itself = toInterface && Implements(k, H, TT);
  if (toClassPointer) {
    const int32_t target = PointeeOf(k, TT);
    int32_t t = Unqual(k, H);
    // The class is compared before stepping to its base. With D derived from B and target B, the
    // first pass fails on D and the second matches B.
    for (int32_t steps = 0; t != 0 && steps <= kCheckBaseSteps && !itself; ++steps) {
      itself = t == target;
      t = TypeKindAt(k, t) == kTkUdt ? BaseTypeOf(k, t) : 0;
    }
  }
  ReportAt(k, kVXA1016, call, "trycast( " + Spell(k, TT) + ", ... )", itself ? "the object itself" : "null");
  return true;
}

bool CheckInterfaceIs(Checker& k, int32_t node, int32_t objectType, int32_t testedType) {
  const int32_t O = Unqual(k, objectType), X = Unqual(k, testedType);
  if (!IsInterfaceType(k, O) && !IsInterfaceType(k, X)) return false;
  if (IsInterfaceType(k, O)) {
    if (TypeKindAt(k, X) != kTkUdt) ReportAt(k, kVXA0800, node, Spell(k, X));
    return true;
  }
  if (TypeKindAt(k, O) == kTkUdt) {
    // A yes is reported even for classes that extend object, since derived classes implement the
    // interface too. A no is final only for classes outside object, because a derived class could
    // add the interface.
    const bool yes = Implements(k, O, X);
    if (!yes && ExtendsObject(k, O)) return true;
    ReportAt(k, kVXA1016, node, "is " + Spell(k, X), yes ? "true" : "false");
    return true;
  }
  ReportAt(k, kVXA0800, node, Spell(k, O));
  return true;
}

// One pointer layer is peeled, so an interface and a pointer to an interface are both refused.
bool CheckInterfaceDelete(Checker& k, int32_t operand, int32_t type) {
  int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) == kTkPointer) t = PointeeOf(k, t);
  if (!IsInterfaceType(k, t)) return false;
  ReportAt(k, kVXA1013, operand, Spell(k, t));
  return true;
}

bool CheckInterfaceMemberAmbiguity(Checker& k, int32_t node) {
  if (KindOf(k, node) != N_MEMBER) return false;
  const int32_t object = NodeBinaryLeft(k, node);
  const int32_t iface = StripByref(k, TypeOfNode(k, object));
  if (object == 0 || !IsInterfaceType(k, iface)) return false;
  // Members reached through an interface are the interface's to judge: no
  // private or protected rule applies to them here. A member the interface
  // does not declare itself but two of its bases do is ambiguous.
  const int32_t name = NodeBinaryRight(k, node);
  if (SymKindOf(k, SymOf(k, object)) == kDeclType || KindOf(k, name) != N_IDENT) return true;
  const int32_t typeSymbol =
      LookupNameAs(*k.symbols, TypeScopeOf(*k.types, iface), LowerIdOf(k, TypeNameOf(*k.types, iface)), true);
  const int32_t members = SymMemberScope(k, typeSymbol);
  const int32_t lower = LowerIdOf(k, IdentNameId(k, name));
  // A member declared by the interface itself hides inherited ones of the same name, so the bases
  // need no count.
  if (members == 0 || LookupInScope(*k.symbols, members, lower) != 0) return true;
  int32_t first = 0, second = 0;
  // The count also fills first and second with the two bases named in the message. A count of 0 is
  // not reported at this point.
  if (CountInheritedInterfaceMembers(*k.tree, *k.symbols, *k.types, *k.nodeInfo, typeSymbol, lower, first, second) >= 2)
    ReportAt(k, kVXA1010, name, IdentText(k, name), Spell(k, first), Spell(k, second));
  return true;
}

void CheckForeignInterfaces(Checker& k) {
  for (int32_t i : NodesOfKind(k, N_PROC)) {
    if (!(NodeDeclRecord(k, i).declFlags & kModForeign)) continue;
    auto check = [&](int32_t typeNode) {
      if (typeNode == 0) return;
      // Stripping byref means a byref interface parameter is reported like a plain one.
      const int32_t t = StripByref(k, TypeOfNode(k, typeNode));
      if (IsInterfaceType(k, t)) ReportAt(k, kVXA1015, typeNode, Spell(k, t));
    };
    const DeclRecord& d = NodeDeclRecord(k, i);
    check(d.a);
    for (int32_t j = 0; j < d.count; ++j) {
      const int32_t p = DeclItem(k, NodeDeclRecord(k, i), j);
      if (KindOf(k, p) == N_PARAM) check(NodeDeclRecord(k, p).a);
    }
  }
}

// Each node is rewritten in place, so parents that hold its index need no change. If v is 10 in a
// tree of 50 nodes, its old content moves to 50, the name cast becomes 51, the type reference 52,
// and node 10 becomes the call.
void InsertInterfaceCasts(Checker& k) {
  if (k.interfaceUpcasts.empty()) return;
  SyntaxTree& t = *k.tree;
  const int32_t castName = LowerIdOfText(k, "cast");
  for (const auto& [v, iface] : k.interfaceUpcasts) {
    if (!IsNode(k, v)) continue;
    // Taken by value, because the pushes below can move the node array and v itself is overwritten
    // at the end.
    const AstNode former = NodeAt(t, v);
    const int32_t formerType = TypeOfNode(k, v), formerSymbol = SymOf(k, v);
    const int32_t scope = NodeScope(*k.nodeInfo, v);
    // The new children are complete before V turns into the call that
    // reads them, so no pass ever sees the call without its arguments.
    const int32_t m = static_cast<int32_t>(t.nodes.size());
    AstPushNode(t, former);
    const int32_t identPayload = static_cast<int32_t>(t.idents.size());
    AstPushIdentRecord(t, IdentRecord{static_cast<uint32_t>(castName), 0, 0});
    const int32_t c = static_cast<int32_t>(t.nodes.size());
    AstPushNode(t, AstNode{N_IDENT, 0, former.offset, identPayload});
    const int32_t declPayload = static_cast<int32_t>(t.decls.size());
    AstPushDecl(t, DeclRecord{});
    const int32_t r = static_cast<int32_t>(t.nodes.size());
    AstPushNode(t, AstNode{N_TYPEREF, 0, former.offset, declPayload});
    const int32_t first = static_cast<int32_t>(t.items.size());
    // Type first, then value: the order in which CheckInterfaceCast reads the arguments.
    t.items.push_back(r);
    t.items.push_back(m);
    const int32_t listPayload = static_cast<int32_t>(t.lists.size());
    AstPushRecord(t, ListHeader{c, first, 2});
    // The side tables must cover the new indices before any type, symbol or scope is stored for
    // them.
    NodeInfoReserve(*k.nodeInfo, NodeCount(t));
    SetNodeType(*k.nodeInfo, m, formerType);
    SetNodeSymbol(*k.nodeInfo, m, formerSymbol);
    SetNodeScope(*k.nodeInfo, m, scope);
    SetNodeScope(*k.nodeInfo, c, scope);
    SetNodeScope(*k.nodeInfo, r, scope);
    SetNodeType(*k.nodeInfo, r, iface);
    // This reference is taken after the last push, so no growth of the array can leave it
    // dangling.
    AstNode& call = t.nodes[static_cast<size_t>(v)];
    call.kind = N_CALL;
    call.flags = 0;
    call.payload = listPayload;
    // The call has the interface type and no symbol of its own; the old type and symbol now belong
    // to m.
    SetNodeType(*k.nodeInfo, v, iface);
    SetNodeSymbol(*k.nodeInfo, v, 0);
  }
  // Both containers are emptied together. If the set kept its entries, later upcasts of the same
  // nodes would be dropped.
  k.interfaceUpcasts.clear();
  k.interfaceUpcastNodes.clear();
}

}  // namespace vexa
