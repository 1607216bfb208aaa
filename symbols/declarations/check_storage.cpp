// Where static and shared storage may be declared and what it may be
// initialised from: static members only in types declared outside
// procedures, no fixed-length string parameters, shared initialisers that
// name only shared storage, and static scalars initialised from constants.
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/literal_kinds.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

int32_t DeclOffsetOf(const Checker& k, int32_t symbol) {
  const Symbol* s = SymbolAt(*k.symbols, symbol);
  return s ? s->declOffset : 0;
}

void CheckStaticMemberPlacement(Checker& k, int32_t symbol, const Symbol& sym) {
  if ((sym.kind != kDeclVar && sym.kind != kDeclField) || !(sym.flags & (kSymShared | kSymStatic))) return;
  const int32_t scope = sym.scope;
  if (ScopeKindAt(k, scope) != kScopeType) return;
  int32_t s = SymScopeOf(k, ScopeOwnerAt(k, scope));
  for (int32_t steps = 0; s != 0 && steps < kCheckScopeSteps; ++steps) {
    const int32_t sk = ScopeKindAt(k, s);
    if (sk == kScopeProc || sk == kScopeBlock) {
      ReportAtOffset(k, kVXA0638, DeclOffsetOf(k, symbol), SymName(k, symbol));
      return;
    }
    if (sk == kScopeModule || sk == kScopeNamespace) return;
    s = ScopeParentAt(k, s);
  }
}

void CheckFixedStringParam(Checker& k, int32_t symbol, const Symbol& sym) {
  const bool candidate = (sym.kind == kDeclVar && (sym.flags & kSymByref)) || sym.kind == kDeclParam;
  if (!candidate) return;
  const int32_t t = StripByref(k, sym.type);
  if (TypeKindAt(k, t) != kTkArray) return;
  const int32_t e = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, e) != kTkBuiltin) return;
  const int b = BuiltinOf(k, e);
  if (b == kTyZstring || b == kTyWstring || b == kTyFixstr || b == kTyFixustr)
    ReportAtOffset(k, kVXA0636, DeclOffsetOf(k, symbol), SymName(k, symbol));
}

}  // namespace

// Every variable an initialiser of shared storage names must be shared,
// extern or common itself; member accesses and indexes are not looked into.
void CheckSharedInitRefs(Checker& k, int32_t expr) {
  std::vector<int32_t> stack{expr};
  int64_t budget = 4 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  std::vector<int32_t> order;
  while (!stack.empty() && --budget > 0) {
    const int32_t n = stack.back();
    stack.pop_back();
    if (n == 0 || !IsNode(k, n)) continue;
    switch (KindOf(k, n)) {
      case N_IDENT: {
        const int32_t s = SymOf(k, n);
        if (SymKindOf(k, s) == kDeclVar && !(SymFlagsOf(k, s) & (kSymShared | kSymExtern | kSymCommon)))
          ReportNamingSymbol(k, kVXA0668, n, s);
        break;
      }
      case N_UNARY:
      case N_DEREF:
      case N_ADDROF: stack.push_back(NodeUnaryOperand(k, n)); break;
      case N_BINARY:
        stack.push_back(NodeBinaryRight(k, n));
        stack.push_back(NodeBinaryLeft(k, n));
        break;
      case N_CALL:
      case N_PAREN:
      case N_TUPLE:
      case N_INITIALIZER:
        for (int32_t i = ListCount(k, n) - 1; i >= 0; --i) stack.push_back(ListItem(k, n, i));
        break;
      default: break;
    }
  }
}

void CheckStorageRules(Checker& k) {
  // Each of the three looks at variables, parameters or fields alone: the
  // table is read once in id order, which is the order of the symbols of
  // the three kinds merged, up to the symbols there were at the start.
  // A fixed-length string parameter has an array type, which most units
  // have none of; only a shared or namespace variable has an initialiser
  // list to judge, which is told before the call.
  const StableVector<Symbol>& symbols = k.symbols->symbols;
  const int32_t count = SymbolCount(*k.symbols);
  const bool arrays = AnyTypeOfKind(k, kTkArray);
  for (int32_t s = 1; s <= count; ++s) {
    const Symbol& sym = symbols[static_cast<size_t>(s)];
    if (sym.kind != kDeclVar && sym.kind != kDeclParam && sym.kind != kDeclField) continue;
    if (arrays) CheckFixedStringParam(k, s, sym);
    CheckStaticMemberPlacement(k, s, sym);
    if (sym.kind == kDeclVar && ((sym.flags & kSymShared) || ScopeKindAt(k, sym.scope) == kScopeNamespace))
      CheckStaticInitList(k, s);
  }
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    if (!(SymFlagsOf(k, s) & kSymShared)) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) == N_VAR_ITEM && NodeDeclRecord(k, decl).b != 0) CheckSharedInitRefs(k, NodeDeclRecord(k, decl).b);
  }
  for (int32_t n : QualifiedVarItems(k))
    if (NodeDeclRecord(k, n).b != 0) CheckSharedInitRefs(k, NodeDeclRecord(k, n).b);
}

void CheckStaticInitFromVar(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    const uint32_t flags = SymFlagsOf(k, s);
    // A shared variable is initialised when the module's code reaches it,
    // so it may take a variable's value; a static one is laid out as data.
    if ((flags & kSymExtern) || !(flags & kSymStatic)) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_VAR_ITEM || (FlagsOf(k, decl) & NF_BYREF)) continue;
    const int32_t init = NodeDeclRecord(k, decl).b;
    if (KindOf(k, init) != N_IDENT || SymKindOf(k, SymOf(k, init)) != kDeclVar) continue;
    int32_t t = Unqual(k, SymTypeOf(k, s));
    if (TypeKindAt(k, t) == kTkArray) t = Unqual(k, TypeBaseOf(*k.types, t));
    if (TypeKindAt(k, t) == kTkBuiltin) ReportNamingSymbol(k, kVXA0725, decl, s);
  }
}

void CheckStaticInitList(Checker& k, int32_t s) {
  if (SymKindOf(k, s) != kDeclVar) return;
  // Only shared storage and namespace variables are judged: that is told
  // before the attachment is looked up.
  if (!(SymFlagsOf(k, s) & kSymShared) && ScopeKindAt(k, SymScopeOf(k, s)) != kScopeNamespace) return;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (KindOf(k, decl) != N_VAR_ITEM) return;
  const int32_t list = NodeAttachment(*k.tree, decl);
  if (list == 0) return;
  for (int32_t i = 0; i < ListCount(k, list); ++i) CheckSharedInitRefs(k, NodeDeclRecord(k, ListItem(k, list, i)).a);
}

}  // namespace vexa
