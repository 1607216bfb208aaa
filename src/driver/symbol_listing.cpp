/*
 * Renders a unit's symbol table as text, and reports reserved names that its source mentions or
 * declares. RunSymbolListing answers -1 when the dump is not asked for; otherwise it gives
 * RunPerFileListing a callback that turns each unit's symbols into text through DumpSymbolTable.
 * CheckReservedNames is a separate entry that needs the unit's tree, symbols and reserved-name
 * list already filled in, and writes only to the diagnostics. Symbol, scope and node ids are
 * walked from 1, and an id of 0 in a link means there is none.
 */
#include "src/driver/symbol_listing.h"

#include <unordered_map>
#include <unordered_set>

#include "src/base/diag_ids.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/run/context.h"
#include "src/driver/unit_front.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Symbol flag bits the listing names, in the order it names them.
struct FlagWord {
  uint32_t bit;
  const char* text;
};
// Table order is print order: flags of 0x21 give " shared defined". Each text carries its own
// leading space, so the words can be appended without separators.
constexpr FlagWord kFlagWords[] = {{0x01, " shared"}, {0x02, " static"},   {0x04, " const"},
                                   {0x10, " declared"}, {0x20, " defined"}, {0x200, " builtin"}};
constexpr uint32_t kFlagFuncName = 0x400;

// The resize both pads and cuts, so the column is exactly ten characters wide even for a longer
// name; null gives ten blanks.
std::string KindColumn(const char* name) {
  std::string s(name ? name : "");
  s.resize(10, ' ');
  return s;
}

}  // namespace

std::string DumpSymbolTable(const SymbolTable& t, StringInterner& interner, SourceTable& sources) {
  // The prelude's symbols, and those the compiler declares with no place
  // in any source (true, false, __function__ ...), are the compiler's own.
  auto builtin = [&](const Symbol* s) { return s && (s->declOffset <= 0 || IsBuiltinOffset(sources, s->declOffset)); };
  const int32_t symbolCount = SymbolCount(t), scopeCount = ScopeCount(t);
  int64_t builtins = 0, scopes = 0;
  for (int32_t i = 1; i <= symbolCount; ++i)
    if (builtin(SymbolAt(t, i))) ++builtins;
  for (int32_t j = 1; j <= scopeCount; ++j) {
    const Scope* sc = ScopeAt(t, j);
    if (!sc) continue;
    const Symbol* owner = sc->owner ? SymbolAt(t, sc->owner) : nullptr;
    // A scope with no owner is counted too. So are empty scopes, which the loop below skips, so
    // this total can exceed the number of scope blocks printed.
    if (!owner || !builtin(owner)) ++scopes;
  }
  std::string out;
  out.reserve(64 * 1024);
  out += "scopes: " + std::to_string(scopes) + "  symbols: " + std::to_string(symbolCount - builtins);
  if (builtins > 0) out += "  (builtin: " + std::to_string(builtins) + ")";
  out += "\n";

  std::vector<const Symbol*> chain;
  for (int32_t j = 1; j <= scopeCount; ++j) {
    const Scope* sc = ScopeAt(t, j);
    if (!sc || sc->count == 0 || sc->first == 0) continue;
    const Symbol* owner = sc->owner ? SymbolAt(t, sc->owner) : nullptr;
    if (owner && builtin(owner)) continue;
    chain.clear();
    // A chain is never longer than the table; a broken link cannot loop.
    int32_t steps = 0;
    for (int32_t id = sc->first; id != 0 && steps <= symbolCount; ++steps) {
      const Symbol* s = SymbolAt(t, id);
      if (!s) break;
      // Builtins are dropped but the walk goes on past them, so the count printed for the scope is
      // the chain's size, not sc->count.
      if (!builtin(s)) chain.push_back(s);
      id = s->nextInScope;
    }
    if (chain.empty()) continue;
    out += "scope " + std::to_string(j) + " " + ScopeKindName(sc->kind);
    if (sc->owner != 0) out += " of '" + (owner ? InternedText(interner, owner->name) : std::string()) + "'";
    out += " parent=" + std::to_string(sc->parent) + " (" + std::to_string(chain.size()) + ")\n";
    for (const Symbol* s : chain) {
      out += "    " + KindColumn(DeclKindName(s->kind)) + "'" + InternedText(interner, s->name) + "'";
      for (const FlagWord& f : kFlagWords)
        if (s->flags & f.bit) out += f.text;
      if (s->attrs.callConv != 0) {
        out += " ";
        out += CallingConventionName(s->attrs.callConv);
      }
      if (s->flags & kFlagFuncName) out += " funcname";
      // The mark depends on the link to a further symbol of that name, so the last one in such a
      // chain goes without it.
      if (s->nextSameName != 0) out += " +overloads";
      out += "\n";
    }
  }
  return out;
}

int32_t RunSymbolListing(CompilerContext& c, std::string& out) {
  if (!c.options.dumps.dumpSymbols) return -1;
  // The declarations alone: the listing shows what the unit declares.
  return RunPerFileListing(
      c, out, [&](UnitFront& u) { return DumpSymbolTable(u.symbols, c.interner, c.sources); }, false);
}

void CheckReservedNames(CompilerContext& c, UnitFront& u) {
  if (u.pp.reservedNames.empty()) return;
  StringInterner& in = c.interner;
  const SyntaxTree& tree = u.tree;
  std::unordered_set<int32_t> reserved(u.pp.reservedNames.begin(), u.pp.reservedNames.end());
  const int32_t nodes = NodeCount(tree);
  // Holds node ids rather than names: one exempt mention does not excuse the same name elsewhere
  // in the unit.
  std::unordered_set<int32_t> exempt;
  for (int32_t n = 1; n <= nodes; ++n) {
    if (NodeKindAt(tree, n) != N_CALL) continue;
    const ListHeader call = ListOfNode(tree, n);
    // The count includes the callee, so 2 means exactly one argument, found at call.start + 1.
    if (call.count != 2 || NodeKindAt(tree, call.head) != N_IDENT) continue;
    if (AsciiLower(InternedView(in, static_cast<int32_t>(IdentOfNode(tree, call.head).name))) != "__vx_query_symbol__")
      continue;
    exempt.insert(ItemAt(tree, call.start + 1));
  }
  // Exemptions are complete before this pass starts, so it does not matter whether a call's id
  // comes before or after its argument's.
  for (int32_t n = 1; n <= nodes; ++n) {
    if (NodeKindAt(tree, n) != N_IDENT || exempt.count(n)) continue;
    const int32_t name = static_cast<int32_t>(IdentOfNode(tree, n).name);
    // Matching is by the id of the lowercased name, while the message shows the spelling used in
    // the source.
    if (!reserved.count(InternedLowerId(in, name))) continue;
    ReportDiag(c.diagnostics, kVXA0770, SpanAt(static_cast<int32_t>(NodeOffsetAt(tree, n))), InternedText(in, name));
  }
  std::unordered_map<int32_t, const Symbol*> firstDeclared;
  for (int32_t i = 1, n = SymbolCount(u.symbols); i <= n; ++i) {
    const Symbol* s = SymbolAt(u.symbols, i);
    if (!s) continue;
    const int32_t lower = InternedLowerId(in, s->name);
    // emplace keeps the entry already there: if symbols 7 and 12 differ only in case, 7 is the one
    // reported.
    if (reserved.count(lower)) firstDeclared.emplace(lower, s);
  }
  // Walking the list instead of the map keeps the diagnostics in list order rather than hash
  // order; this set stops a repeated name from being reported twice.
  std::unordered_set<int32_t> reported;
  for (int32_t name : u.pp.reservedNames) {
    auto it = firstDeclared.find(name);
    if (it == firstDeclared.end() || !reported.insert(name).second) continue;
    ReportDiag(c.diagnostics, kVXA0769, SpanAt(it->second->declOffset), InternedText(in, it->second->name));
  }
}

}  // namespace vexa
