// Construction: a TYPE whose base needs constructor arguments must declare
// constructors, offer a copy constructor and call base( ... ) in every
// constructor body; a UNION member may not be a dynamic array nor a value
// that needs construction or destruction.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// True only when there is a constructor and no overload reports a required count of 0 or -1. A
// type without constructors gives false, so it asks nothing of the types derived from it. The step
// limit ends the walk should the overload chain loop.
bool CtorsAllNeedArgs(Checker& k, int32_t t) {
  if (t == 0) return false;
  int32_t c = FindTypeMember(k, t, "__ctor");
  if (c == 0) return false;
  for (int32_t steps = 0; c != 0 && steps < 1000; ++steps, c = SymNextOverload(k, c)) {
    const int32_t r = RequiredParamCount(k, SymDeclNodeOf(k, c));
    if (r == 0 || r == -1) return false;
  }
  return true;
}

// Looks for an overload of `name` that needs exactly one argument and takes T itself, by value or
// by reference, with the constness asked for. With "__ctor" that is a copy constructor, with "let"
// an assignment.
bool HasSelfParamOverload(Checker& k, int32_t T, bool want, std::string_view name) {
  int32_t o = FindTypeMember(k, T, name);
  for (int32_t steps = 0; o != 0 && steps < 1000; ++steps, o = SymNextOverload(k, o)) {
    const int32_t decl = SymDeclNodeOf(k, o);
    // Without a procedure node there are no parameters to inspect; a constructor then counts as a
    // match and any other name does not.
    if (KindOf(k, decl) != N_PROC) return name == "__ctor";
    if (RequiredParamCount(k, decl) != 1) continue;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t p = DeclItem(k, d, i);
      if (KindOf(k, p) != N_PARAM) continue;
      int32_t pt = TypeOfNode(k, NodeDeclRecord(k, p).a);
      // The reference layer comes off before constness is read, since the const of a reference
      // parameter sits on the type it refers to.
      if (TypeKindAt(k, Unqual(k, pt)) == kTkByref) pt = TypeBaseOf(*k.types, Unqual(k, pt));
      if (Unqual(k, pt) == Unqual(k, T) && TypeIsConst(*k.types, pt) == want) return true;
      // Only the first parameter is judged; later ones cannot turn the overload into a match.
      break;
    }
  }
  return false;
}

// With callStatementOnly, a statement that carries an operator is rejected, so an expression that
// merely begins with a base call does not count as one.
bool IsBaseCall(Checker& k, int32_t stmt, bool callStatementOnly) {
  int32_t call = stmt;
  if (KindOf(k, stmt) == N_AMBIGUOUS) {
    const DeclRecord& d = NodeDeclRecord(k, stmt);
    if (callStatementOnly && d.op != 0) return false;
    call = d.a;
  }
  if (KindOf(k, call) != N_CALL) return false;
  const int32_t head = ListHead(k, call);
  return KindOf(k, head) == N_IDENT && LowerIdOf(k, IdentNameId(k, head)) == k.baseNameId;
}

// Accepts the name with or without an argument list: if the statement is no call, the statement's
// target itself is tested.
bool IsDelegation(Checker& k, int32_t stmt) {
  int32_t call = stmt;
  if (KindOf(k, stmt) == N_AMBIGUOUS) call = NodeDeclRecord(k, stmt).a;
  const int32_t head = KindOf(k, call) == N_CALL ? ListHead(k, call) : call;
  return KindOf(k, head) == N_IDENT && IdentIs(k, head, "constructor");
}

bool IsVarLenStringType(Checker& k, int32_t t) {
  t = Unqual(k, t);
  for (int32_t steps = 0; TypeKindAt(k, t) == kTkArray && steps < 16; ++steps) t = Unqual(k, TypeBaseOf(*k.types, t));
  const int b = BuiltinOf(k, t);
  return b == kTyString || b == kTyUstring;
}

// Answers 1 when a value needs construction, 2 when it only needs destruction and 0 when neither.
// Arrays are judged by their element type, and the depth limit ends the recursion through nested
// fields with 0.
int32_t ConstructionNeed(Checker& k, int32_t t, int32_t depth) {
  if (depth > 16) return 0;
  int32_t c = Unqual(k, t);
  for (int32_t steps = 0; TypeKindAt(k, c) == kTkArray && steps < 16; ++steps) c = Unqual(k, TypeBaseOf(*k.types, c));
  if (TypeKindAt(k, c) != kTkUdt) return 0;
  if (FindTypeMember(k, c, "__ctor") != 0) return 1;
  if (TypeNameOf(*k.types, c) == 0) return 0;
  if (InternedView(*k.interner, LowerIdOf(k, TypeNameOf(*k.types, c))) == "object") return 1;
  // A destructor is only remembered, not returned, because a field found later may still raise the
  // answer to 1.
  int32_t r = FindTypeMember(k, c, "__dtor") != 0 ? 2 : 0;
  const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, UdtTypeSymbol(k, c)));
  int32_t m = sc ? sc->first : 0;
  for (int32_t steps = 0; m != 0 && steps < 10000; ++steps) {
    const Symbol* ms = SymbolAt(*k.symbols, m);
    if (!ms) break;
    const int32_t next = ms->nextInScope, f = ms->type, flags = static_cast<int32_t>(ms->flags);
    const int32_t decl = SymDeclNodeOf(k, m);
    if (ms->kind == kDeclField && f != 0) {
      if (KindOf(k, decl) == N_FIELD) {
        const DeclRecord& fd = NodeDeclRecord(k, decl);
        for (int32_t i = 0; i < fd.count; ++i) {
          const int32_t item = DeclItem(k, fd, i);
          // The word `any` among a field's items means construction; where the symbol has no field
          // node, the type is asked whether it is a dynamic array instead.
          if (KindOf(k, item) == N_IDENT && IdentIs(k, item, "any")) return 1;
        }
      } else if (TypeKindAt(k, Unqual(k, f)) == kTkArray && TypeIsDynArray(*k.types, Unqual(k, f))) {
        return 1;
      }
      if (IsVarLenStringType(k, f)) return 1;
      if (KindOf(k, decl) == N_FIELD) {
        const DeclRecord& fd = NodeDeclRecord(k, decl);
        // An initialiser has to be stored when the value is made, so it counts as construction.
        // For a bit field, entry b does not count.
        if (fd.c != 0 || (fd.b != 0 && !(flags & kSymBitField))) return 1;
      }
      const int32_t inner = ConstructionNeed(k, f, depth + 1);
      if (inner == 1) return 1;
      if (inner == 2) r = 2;
    }
    m = next;
  }
  return r;
}

}  // namespace

// Runs in two sweeps. The first judges each TYPE whose base constructors all need arguments: it
// must declare constructors, and among them a suitable copy constructor. The second looks into the
// constructor bodies of such types for the call that passes the base its arguments.
void CheckBaseConstructors(Checker& k) {
  // The constructor bodies are looked at only for such types, so without
  // any the second sweep is skipped.
  bool anyBaseNeedsArgs = false;
  for (int32_t s : SymbolsOfKind(k, kDeclType)) {
    const int32_t T = SymTypeOf(k, s);
    if (T == 0 || !CtorsAllNeedArgs(k, BaseTypeOf(k, T))) continue;
    anyBaseNeedsArgs = true;
    const Symbol* sym = SymbolAt(*k.symbols, s);
    const int32_t at = sym ? sym->declOffset : 0;
    if (FindTypeMember(k, T, "__ctor") == 0) {
      ReportAtOffset(k, kVXA0654, at, SymName(k, s));
      continue;
    }
    // A constructor taking a const T is required. If the type also has a "let" taking a non-const
    // T, it needs a constructor taking a non-const T as well.
    if (HasSelfParamOverload(k, T, true, "__ctor") &&
        (!HasSelfParamOverload(k, T, false, "let") || HasSelfParamOverload(k, T, false, "__ctor")))
      continue;
    ReportAtOffset(k, kVXA0926, at, SymName(k, s));
  }
  if (!anyBaseNeedsArgs) return;
  for (int32_t i : NodesOfKind(k, N_PROC)) {
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.op != KW_CONSTRUCTOR || d.b == 0) continue;
    // A constructor node carries the name of its TYPE, so the type is found by looking that name
    // up from the node's scope.
    const int32_t S = LookupNameAs(*k.symbols, NodeScope(*k.nodeInfo, i), LowerIdOf(k, static_cast<int32_t>(d.name)), true);
    const int32_t T = SymTypeOf(k, S);
    if (SymKindOf(k, S) != kDeclType || T == 0 || !CtorsAllNeedArgs(k, BaseTypeOf(k, T)) || KindOf(k, d.b) != N_BLOCK)
      continue;
    bool accepted = false;
    bool firstSeen = false;
    for (int32_t j = 0; j < ListCount(k, d.b) && !accepted; ++j) {
      const int32_t stmt = ListItem(k, d.b, j);
      if (stmt == 0) continue;
      // The first statement that is not empty may be a base call or a call of another constructor,
      // which then takes over the duty. Later statements are accepted only as base calls: a body
      // with a declaration followed by base(1) passes, but one with constructor(1) in second place
      // does not.
      if (!firstSeen) {
        firstSeen = true;
        accepted = IsBaseCall(k, stmt, true) || IsDelegation(k, stmt);
      } else {
        accepted = KindOf(k, stmt) == N_AMBIGUOUS && IsBaseCall(k, stmt, false);
      }
    }
    if (!accepted) ReportNamingSymbol(k, kVXA0927, i, S);
  }
}

void CheckCtorDtorNeeds(Checker& k) {
  for (int32_t f : SymbolsOfKind(k, kDeclField)) {
    const Symbol* fs = SymbolAt(*k.symbols, f);
    if (!fs || fs->type == 0) continue;
    const int32_t offset = fs->declOffset, type = fs->type;
    // A field belongs to a union either by its own marks or, tested below, because the type that
    // owns its scope is a UNION.
    const bool inUnion = (fs->flags & kSymFieldInUnion) || fs->attrs.unionMask != 0;
    if (!inUnion) {
      const int32_t scope = fs->scope;
      if (ScopeKindAt(k, scope) != kScopeType || !(SymFlagsOf(k, ScopeOwnerAt(k, scope)) & kSymUnion)) continue;
    }
    const int32_t u = Unqual(k, type);
    // Dynamic arrays are taken first and end the turn, so a field gets one report even if its
    // elements need construction too.
    if (TypeKindAt(k, u) == kTkArray && TypeIsDynArray(*k.types, u)) {
      ReportAtOffset(k, kVXA0659, offset, SymName(k, f));
      continue;
    }
    const char* reason = nullptr;
    // Strings are tested apart because ConstructionNeed answers 0 for whatever is not a TYPE once
    // its arrays are removed.
    if (IsVarLenStringType(k, u)) {
      reason = "a variable-length string has to be constructed and destroyed";
    } else {
      const int32_t need = ConstructionNeed(k, u, 0);
      if (need == 2) reason = "its type has a destructor";
      else if (need == 1) reason = "its type has a constructor";
    }
    if (reason) ReportAtOffset(k, kVXA0998, offset, SymName(k, f), reason);
  }
}

namespace {

constexpr int32_t kChainSteps = 64, kFieldNesting = 9;

// The TYPE a field of type c holds: one array layer removed; 0 unless it is
// a TYPE the user wrote.
int32_t FieldUdt(Checker& k, int32_t c) {
  int32_t d = Unqual(k, c);
  if (TypeKindAt(k, d) == kTkArray) d = Unqual(k, TypeBaseOf(*k.types, d));
  return TypeKindAt(k, d) == kTkUdt && !IsSyntheticUdt(k, d) ? d : 0;
}

// The user TYPE behind a value of type t, or 0.
int32_t ListTargetUdt(Checker& k, int32_t t, int32_t depth) {
  // FieldWithConstructor and FieldWithDefault both pass through here with a growing depth, so this
  // test is what bounds their recursion: depths 0 to 8 are looked at.
  if (depth >= kFieldNesting) return 0;
  const int32_t b = Unqual(k, StripByref(k, t));
  if (TypeKindAt(k, b) != kTkUdt || IsSyntheticUdt(k, b)) return 0;
  return SymMemberScope(k, UdtTypeSymbol(k, b)) != 0 ? b : 0;
}

}  // namespace

// Errs toward true: a compiler-made type, or a base that is no TYPE, counts as possibly declaring
// the member. False means that the chain, followed for at most kChainSteps types, showed no such
// member.
bool ChainMayDeclare(Checker& k, int32_t type, std::string_view member) {
  int32_t t = Unqual(k, type);
  for (int32_t steps = 0; t != 0 && steps < kChainSteps; ++steps, t = BaseTypeOf(k, t)) {
    if (TypeKindAt(k, t) != kTkUdt || IsSyntheticUdt(k, t)) return true;
    // A generic instance's members are known only once it is made.
    if (NameText(k, TypeNameOf(*k.types, t)).find('(') != std::string::npos) return true;
    if (FindTypeMember(k, t, member) != 0) return true;
  }
  return false;
}

// Nonzero when a field's TYPE, or one nested inside it, may declare a constructor. The nested walk
// runs only if the field's own chain shows none.
int32_t FieldWithConstructor(Checker& k, int32_t type, int32_t depth) {
  const int32_t b = ListTargetUdt(k, type, depth);
  if (b == 0) return 0;
  return MemoizedTypeWalk(k, TypeWalk::kFieldWithConstructor, b, depth, [&] {
    return ForEachField(k, b, [&](int32_t field) {
      const int32_t d = FieldUdt(k, SymTypeOf(k, field));
      return d != 0 && (ChainMayDeclare(k, d, "__ctor") || FieldWithConstructor(k, d, depth + 1) != 0);
    });
  });
}

// Nonzero when a field has a default value, directly or through the fields of its TYPE. This walk
// and the one above pass different TypeWalk keys, which keeps their remembered answers apart.
int32_t FieldWithDefault(Checker& k, int32_t type, int32_t depth) {
  const int32_t b = ListTargetUdt(k, type, depth);
  if (b == 0) return 0;
  return MemoizedTypeWalk(k, TypeWalk::kFieldWithDefault, b, depth, [&] {
    return ForEachField(k, b, [&](int32_t field) {
      const int32_t decl = SymDeclNodeOf(k, field);
      if (!(SymFlagsOf(k, field) & kSymBitField) && KindOf(k, decl) == N_FIELD && NodeDeclRecord(k, decl).c != 0)
        return true;
      const int32_t d = FieldUdt(k, SymTypeOf(k, field));
      // A TYPE that may declare a constructor is not entered, so defaults inside it do not count
      // here.
      return d != 0 && !ChainMayDeclare(k, d, "__ctor") && FieldWithDefault(k, d, depth + 1) != 0;
    });
  });
}

}  // namespace vexa
