/*
 * Finds what a procedure's name stands for when it is used as a value: the head or getter of a
 * property, or the pointer type of a procedure. The property lookups return any other symbol
 * unchanged, so they can be applied to a name without testing it first.
 */
#include "symbols/typing/proc_refs.h"

#include <vector>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"

namespace vexa {

namespace {

bool IsProperty(Typer& t, int32_t symbol) { return typer::ProcKeyword(*t.tree, *t.symbols, symbol) == KW_PROPERTY; }

bool HasResultType(const Symbol& s) { return s.type != 0 && s.type != kTyVoid; }

}  // namespace

int32_t PropertyHeadOf(Typer& t, int32_t symbol) {
  if (!IsProperty(t, symbol)) return symbol;
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  // Overload links run forward only, so a walk begun at a later accessor would miss the earlier
  // ones; looking the name up again gives the start.
  const int32_t head = LookupInScope(*t.symbols, s->scope, s->name);
  return head != 0 ? head : symbol;
}

int32_t PropertyGetterOf(Typer& t, int32_t symbol) {
  if (!IsProperty(t, symbol)) return symbol;
  int32_t typed = 0;
  int32_t s = PropertyHeadOf(t, symbol);
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = SymbolAt(*t.symbols, s);
    if (!o) break;
    if (o->kind == kDeclProc && HasResultType(*o)) {
      if (typer::ProcParams(*t.tree, *t.symbols, s).empty()) return s;
      // Remembers the first accessor with a result that takes parameters, such as an indexed
      // getter, while the walk goes on looking for one without.
      if (typed == 0) typed = s;
    }
    s = o->nextSameName;
  }
  return typed != 0 ? typed : symbol;
}

int32_t ProcPointerType(Typer& t, int32_t symbol) {
  const Symbol* p = SymbolAt(*t.symbols, symbol);
  const int32_t decl = typer::ProcDeclNode(*t.tree, *t.symbols, symbol);
  if (!p || decl == 0) return 0;
  const DeclRecord d = DeclOfNode(*t.tree, decl);
  const int32_t result = p->type != 0 ? p->type : static_cast<int32_t>(kTyVoid);
  std::vector<int32_t> params;
  const Scope* home = ScopeAt(*t.symbols, p->scope);
  // A non-static method gets its object in front: a method of T taking an integer has the
  // parameters (byref T, integer).
  if (home && home->kind == kScopeType && !(d.declFlags & kModStatic)) {
    const Symbol* owner = SymbolAt(*t.symbols, home->owner);
    if (owner && owner->type != 0) params.push_back(ByrefTo(*t.types, owner->type));
  }
  bool rest = false, variadic = false;
  for (int32_t param : typer::ProcParams(*t.tree, *t.symbols, symbol)) {
    const DeclRecord pd = DeclOfNode(*t.tree, param);
    // A C-style '...' has no type: it makes the procedure type variadic,
    // as it does in a procedure type written out.
    if (pd.op == TK_ELLIPSIS) {
      variadic = true;
      continue;
    }
    int32_t type = NodeType(*t.info, pd.a);
    if (type == 0) return 0;
    const uint16_t flags = NodeFlagsAt(*t.tree, param);
    // An array parameter becomes a reference to a dynamic array, and testing it first keeps a
    // byref array from being wrapped twice.
    if (flags & NF_ARRAY) type = ByrefTo(*t.types, DynArrayType(*t.types, type, static_cast<int32_t>(pd.declFlags)));
    else if (flags & NF_BYREF) type = ByrefTo(*t.types, type);
    params.push_back(type);
    // Overwritten on each pass, so the last typed parameter decides.
    rest = (flags & NF_SINGLE_LINE) != 0;
  }
  return PointerTo(*t.types, InternProcType(*t.types, result, params, variadic, (d.declFlags & kModPascal) != 0, rest));
}

}  // namespace vexa
