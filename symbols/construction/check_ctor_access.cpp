// Reach of the constructor and destructor a declaration implies: every
// variable and field of a TYPE is constructed (by default, by copy or by an
// explicit constructor call) and destroyed where it is declared, and a
// private or protected special member may not be reachable from there.
#include <string>
#include <string_view>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/user_conversion_costs.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/check_typer.h"
#include "symbols/typing/typing.h"

namespace vexa {

namespace {

constexpr int32_t kElementLayers = 16;

void ReportUnreachable(Checker& k, int32_t type, int32_t offset, int32_t nameId) {
  const std::string what = nameId ? NameText(k, nameId) : TypeSpelling(*k.types, Unqual(k, type));
  ReportAtOffset(k, kVXA0633, offset, what);
}

// A procedure returning by value makes its result a temporary; a
// constructor call is no such procedure (it is checked for its overload).
bool IsByValueResult(Checker& k, int32_t node) {
  node = UnwrapParens(k, node);
  const uint16_t kind = KindOf(k, node);
  if (kind != N_CALL && kind != N_BINARY && kind != N_UNARY) return false;
  int32_t s = kind == N_CALL ? StandingSymbol(k, ListHead(k, node)) : 0;
  if (SymKindOf(k, s) != kDeclProc) s = SymOf(k, node);
  if (SymKindOf(k, s) != kDeclProc) return false;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (KindOf(k, decl) != N_PROC) return false;
  const DeclRecord& d = NodeDeclRecord(k, decl);
  if (d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR || d.op == KW_SUB) return false;
  return !(FlagsOf(k, decl) & NF_BYREF) && !(d.declFlags & kModByrefResult);
}

bool IsCopySource(Checker& k, int32_t init, int32_t type) {
  const uint16_t kind = KindOf(k, init);
  bool shape = kind == N_IDENT || kind == N_MEMBER || kind == N_DEREF;
  if (kind == N_CALL) {
    int32_t s = SymOf(k, init);
    if (s == 0) s = StandingSymbol(k, ListHead(k, init));
    shape = SymKindOf(k, s) == kDeclProc;
  }
  return shape && Unqual(k, TypeOfNode(k, init)) == type;
}

// The constructor overload that the call's argument types select, through
// the typing pass's own choice of overloads; 0 when none or a tie.
int32_t ChosenConstructor(Checker& k, int32_t call, int32_t type) {
  const int32_t typeSymbol = UdtTypeSymbol(k, type);
  const int32_t members = SymMemberScope(k, typeSymbol);
  if (members == 0) return 0;
  const int32_t first = LookupInScope(*k.symbols, members, LowerIdOfText(k, "__ctor"));
  if (first == 0) return 0;
  int32_t from = 0, count = 0;
  CallArgRange(k, call, from, count);
  std::vector<int32_t> argTypes;
  for (int32_t i = 0; i < count; ++i) {
    const int32_t t = TypeOfNode(k, ListItem(k, call, from + i));
    if (t == 0) return 0;
    argTypes.push_back(t);
  }
  CheckTyper typer(k);
  int32_t ties = 0;
  return SelectOverload(typer.t, first, argTypes, &ties);
}

// Whether every constructor of the type can be reached from `fromType`:
// then no overload the arguments choose is out of reach, and the choice
// need not be made.
bool AllCtorsReachable(Checker& k, int32_t type, int32_t fromType) {
  int32_t s = FindTypeMember(k, type, "__ctor");
  for (int32_t steps = 0; s != 0; ++steps, s = SymNextOverload(k, s))
    if (steps >= kCheckOverloadSteps || !CanAccessMember(k, s, type, fromType)) return false;
  return true;
}

int32_t FirstParam(const Checker& k, int32_t proc) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  for (int32_t i = 0; i < d.count; ++i)
    if (KindOf(k, DeclItem(k, d, i)) == N_PARAM) return DeclItem(k, d, i);
  return 0;
}

// An instance of a generic TYPE answers from its template: 1 when every
// copy constructor the template declares is out of reach, 0 when one is
// reachable, -1 when the type is no instance or the template has none.
int32_t GenericCopyCtorAccess(Checker& k, int32_t type, int32_t fromType) {
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) != kTkUdt || TypeNameOf(*k.types, t) == 0) return -1;
  const std::string name = NameText(k, TypeNameOf(*k.types, t));
  const size_t angle = name.find('<');
  if (angle == std::string::npos || angle == 0) return -1;
  const int32_t templateName = LowerIdOfText(k, name.substr(0, angle));
  const int32_t tmpl = LookupNameAs(*k.symbols, TypeScopeOf(*k.types, t), templateName, true);
  const int32_t members = SymKindOf(k, tmpl) == kDeclType ? SymMemberScope(k, tmpl) : 0;
  if (members == 0) return -1;
  int32_t s = LookupInScope(*k.symbols, members, LowerIdOfText(k, "__ctor"));
  bool closedSeen = false;
  for (int32_t steps = 0; s != 0 && steps < kCheckOverloadSteps; ++steps, s = SymNextOverload(k, s)) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_PROC || RequiredParamCount(k, decl) != 1) continue;
    const int32_t written = NodeDeclRecord(k, FirstParam(k, decl)).a;
    if (KindOf(k, written) != N_TYPEREF) continue;
    if (LowerIdOf(k, static_cast<int32_t>(NodeDeclRecord(k, written).name)) != templateName) continue;
    if (CanAccessMember(k, s, t, fromType)) return 0;
    closedSeen = true;
  }
  return closedSeen ? 1 : -1;
}

// Whether any symbol of the unit is a private or protected member: without
// one, every constructor and destructor is reachable from everywhere.
bool AnyRestrictedMember(const Checker& k) {
  const StableVector<Symbol>& symbols = k.symbols->symbols;
  for (size_t s = 1; s < symbols.size(); ++s)
    if (symbols[s].flags & (kSymPrivateMember | kSymProtectedMember)) return true;
  return false;
}

// Whether the checker has met `word` before, so that its lookup interns no
// new name.
bool WordInterned(const Checker& k, std::string_view word) {
  for (const auto& [known, id] : k.index.wordIds)
    if (known == word) return true;
  return false;
}

}  // namespace

void CheckCopyCtorAccess(Checker& k, int32_t type, int32_t fromType, int32_t offset, int32_t nameId) {
  const int32_t t = Unqual(k, type);
  const int32_t fromTemplate = GenericCopyCtorAccess(k, t, fromType);
  if (fromTemplate == 1) ReportUnreachable(k, t, offset, nameId);
  if (fromTemplate >= 0) return;
  int32_t s = FindTypeMember(k, t, "__ctor");
  bool closedSeen = false;
  for (int32_t steps = 0; s != 0 && steps < kCheckOverloadSteps; ++steps, s = SymNextOverload(k, s)) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_PROC || RequiredParamCount(k, decl) != 1) continue;
    const int32_t param = FirstParam(k, decl);
    const int32_t written = NodeDeclRecord(k, param).a;
    const int32_t pt = written != 0 ? TypeOfNode(k, written) : SymTypeOf(k, SymOf(k, param));
    if (StripByref(k, pt) != t) continue;
    if (CanAccessMember(k, s, t, fromType)) return;
    closedSeen = true;
  }
  if (closedSeen) ReportUnreachable(k, t, offset, nameId);
}

void CheckVarCtorDtorAccess(Checker& k) {
  // In a unit without private or protected members no declaration can be
  // told; a variable is then passed over once looking its special members
  // up would intern nothing new (a generic instance's copy rule interns
  // its template's name).
  int8_t restricted = -1;
  bool wordsInterned = false;
  for (int32_t s : SymbolsOfKinds(k, {kDeclVar, kDeclField})) {
    const Symbol* sym = SymbolAt(*k.symbols, s);
    if (!sym || sym->type == 0) continue;
    if (sym->kind == kDeclField && sym->name == k.baseNameId) continue;
    // A reference binds to an object made elsewhere: it constructs and
    // destroys nothing.
    if (sym->flags & kSymByref) continue;
    int32_t t = Unqual(k, sym->type);
    for (int32_t i = 0; i < kElementLayers && TypeKindAt(k, t) == kTkArray; ++i) t = Unqual(k, TypeBaseOf(*k.types, t));
    if (TypeKindAt(k, t) != kTkUdt) continue;
    if (restricted < 0) restricted = AnyRestrictedMember(k) ? 1 : 0;
    if (restricted == 0) {
      if (!wordsInterned) wordsInterned = WordInterned(k, "__ctor") && WordInterned(k, "__dtor");
      const int32_t typeName = TypeNameOf(*k.types, t);
      if (wordsInterned && (typeName == 0 || InternedView(*k.interner, typeName).find('<') == std::string_view::npos))
        continue;
    }
    const int32_t from = EnclosingTypeOfScope(k, sym->scope);
    const int32_t offset = sym->declOffset;
    const int32_t name = sym->name;
    const int32_t decl = SymDeclNodeOf(k, s);
    const int32_t init = KindOf(k, decl) == N_VAR_ITEM ? NodeDeclRecord(k, decl).b : 0;
    if (init == 0) {
      CheckSpecialMemberAccess(k, t, "__ctor", from, offset, name);
    } else if (!(IsByValueResult(k, init) && StripByref(k, TypeOfNode(k, init)) == t)) {
      const bool copy = IsCopySource(k, init, t);
      const int32_t chosen =
          !copy && KindOf(k, init) == N_CALL && !AllCtorsReachable(k, t, from) ? ChosenConstructor(k, init, t) : 0;
      if (chosen != 0) {
        if (!CanAccessMember(k, chosen, t, from)) ReportUnreachable(k, t, offset, name);
      } else if (copy) {
        CheckCopyCtorAccess(k, t, from, offset, name);
      } else {
        CheckSpecialMemberAccess(k, t, "__ctor", from, offset, name);
      }
    }
    CheckSpecialMemberAccess(k, t, "__dtor", from, offset, name);
  }
}

}  // namespace vexa
