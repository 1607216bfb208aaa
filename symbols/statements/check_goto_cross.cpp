// A forward GOTO must not skip code that constructs something the code at
// its label can still see: a DIM, VAR or REDIM whose scope encloses the
// label and whose variable needs constructing, or the temporary a SELECT
// CASE or FOR holds when the jump enters its body past the point where it
// was evaluated.
//
// The parser numbers a statement's parts before the statement and
// statements in source order, so "between the GOTO and the label" is a
// node index between theirs. The lists of labels, declarations and blocks
// are built once per checking run, on the first GOTO.
#include <algorithm>
#include <string>
#include <unordered_map>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// A name as the source writes it on the line of `node` (names are interned
// lower-cased).
std::string WrittenAt(const Checker& k, int32_t nameId, int32_t node) {
  const std::string lower = NameText(k, nameId);
  return k.sourceTable ? DeclaredSpelling(*k.sourceTable, lower, OffsetOf(k, node)) : lower;
}

constexpr int32_t kScopeWalkSteps = 4095;

void BuildJumpIndex(Checker& k) {
  JumpIndex& j = k.index.jumpIndex;
  if (j.built) return;
  j.built = true;
  std::unordered_map<int32_t, int32_t> lastByName;
  for (int32_t n : NodesOfKind(k, N_LABEL)) {
    const int32_t name = LowerIdOf(k, static_cast<int32_t>(NodeDeclRecord(k, n).name));
    const int32_t pos = static_cast<int32_t>(j.labels.size());
    j.labels.push_back(n);
    j.nextLabel.push_back(-1);
    auto it = lastByName.find(name);
    if (it != lastByName.end()) j.nextLabel[static_cast<size_t>(it->second)] = pos;
    else j.firstLabel[name] = pos;
    lastByName[name] = pos;
  }
  j.blocks = NodesOfKinds(k, {N_SELECT, N_FOR, N_FOREACH, N_WITH});
  for (int32_t n : NodesOfKind(k, N_VAR)) {
    const uint16_t kw = NodeDeclRecord(k, n).op;
    if ((kw == KW_DIM || kw == KW_VAR || kw == KW_REDIM) && !(FlagsOf(k, n) & (NF_SHARED | NF_STATIC)))
      j.declarations.push_back(n);
  }
}

int32_t ProcScopeOf(Checker& k, int32_t node) {
  int32_t scope = NodeScope(*k.nodeInfo, node);
  for (int32_t steps = 0; scope != 0 && ScopeKindAt(k, scope) == kScopeBlock; ++steps) {
    if (steps >= kScopeWalkSteps) return 0;
    scope = ScopeParentAt(k, scope);
  }
  return scope;
}

bool ScopeEnclosesNode(Checker& k, int32_t scope, int32_t node) {
  int32_t s = NodeScope(*k.nodeInfo, node);
  for (int32_t steps = 0; s != 0 && steps <= kScopeWalkSteps; ++steps) {
    if (s == scope) return true;
    s = ScopeParentAt(k, s);
  }
  return false;
}

bool ItemNeedsConstructing(Checker& k, int32_t item, int32_t symbol) {
  if ((FlagsOf(k, item) & NF_ARRAY) || (SymFlagsOf(k, symbol) & kSymRedim)) return true;
  const int32_t t = Unqual(k, SymTypeOf(k, symbol));
  if (t == 0) return false;
  if (TypeIsDynArray(*k.types, t)) return true;
  if (TypeKindAt(k, t) == kTkBuiltin) return BuiltinOf(k, t) == kTyString || BuiltinOf(k, t) == kTyUstring;
  return TypeNeedsConstruction(k, t, 0);
}

void CheckCrossedDeclarations(Checker& k, int32_t g, int32_t label, const std::string& name) {
  const std::vector<int32_t>& decls = k.index.jumpIndex.declarations;
  for (auto it = std::upper_bound(decls.begin(), decls.end(), g); it != decls.end() && *it < label; ++it) {
    const int32_t d = *it;
    const int32_t scope = NodeScope(*k.nodeInfo, d);
    if (scope == 0 || !ScopeEnclosesNode(k, scope, label)) continue;
    const DeclRecord& r = NodeDeclRecord(k, d);
    for (int32_t i = 0; i < r.count; ++i) {
      const int32_t item = DeclItem(k, NodeDeclRecord(k, d), i);
      if (KindOf(k, item) != N_VAR_ITEM) continue;
      const int32_t itemName = static_cast<int32_t>(NodeDeclRecord(k, item).name);
      const int32_t s = LookupInScope(*k.symbols, scope, LowerIdOf(k, itemName));
      if (s == 0 || SymDeclNodeOf(k, s) != item) continue;
      if (ItemNeedsConstructing(k, item, s)) ReportAt(k, kVXA0880, g, name, WrittenAt(k, itemName, item));
    }
  }
}

bool IsStringKind(Checker& k, int32_t type) {
  int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) == kTkArray) t = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, t) != kTkBuiltin) return false;
  switch (BuiltinOf(k, t)) {
    case kTyString: case kTyZstring: case kTyWstring: case kTyUstring: case kTyFixstr: case kTyFixustr: return true;
    default: return false;
  }
}

void CheckCrossedTemporaries(Checker& k, int32_t g, int32_t label, const std::string& name) {
  const std::vector<int32_t>& blocks = k.index.jumpIndex.blocks;
  for (auto it = std::upper_bound(blocks.begin(), blocks.end(), label); it != blocks.end(); ++it) {
    const int32_t b = *it;
    const DeclRecord& r = NodeDeclRecord(k, b);
    const int32_t subject = r.a;
    if (subject == 0 || subject <= g || subject >= label) continue;
    if (KindOf(k, b) == N_SELECT) {
      if (!IsStringKind(k, TypeOfNode(k, subject))) continue;
      const int32_t s = UnwrapParens(k, subject);
      const uint16_t kind = KindOf(k, s);
      if (kind == N_STRING_LIT || kind == N_STRCAT) continue;
      if (kind == N_IDENT && SymKindOf(k, SymOf(k, s)) == kDeclVar) continue;
      ReportAt(k, kVXA0881, g, name, "the SELECT CASE subject");
      continue;
    }
    // A walk keeps its place, a WITH its object, and a counted loop its end
    // and step in values worked out before the body, which a jump into the
    // body would find unset.
    if (KindOf(k, b) == N_FOREACH) {
      ReportAt(k, kVXA0881, g, name, "the FOR EACH's place in its collection");
      continue;
    }
    if (KindOf(k, b) == N_WITH) {
      ReportAt(k, kVXA0881, g, name, "the WITH object");
      continue;
    }
    const bool stepped = r.count > 2 && DeclItem(k, NodeDeclRecord(k, b), 2) != 0;
    const int32_t asType = r.c != 0 ? TypeOfNode(k, r.c) : 0;
    const int32_t loopType = Unqual(k, asType != 0 ? asType : TypeOfNode(k, subject));
    if (TypeKindAt(k, loopType) != kTkUdt) {
      const int32_t end = r.count > 1 ? DeclItem(k, NodeDeclRecord(k, b), 1) : 0;
      if (end != 0 && !EvalIntConstNode(ConstInputs(k), end, ScopeForNode(k, end), 0).ok)
        ReportAt(k, kVXA0881, g, name, "the FOR's end value");
      if (stepped) ReportAt(k, kVXA0881, g, name, "the FOR's step value");
      continue;
    }
    if (!TypeNeedsConstruction(k, loopType, 0)) continue;
    if (asType != 0 && KindOf(k, subject) == N_IDENT) ReportAt(k, kVXA0880, g, name, WrittenIdent(k, subject));
    ReportAt(k, kVXA0881, g, name, "the FOR's end value");
    if (stepped) ReportAt(k, kVXA0881, g, name, "the FOR's step value");
  }
}

}  // namespace

void CheckGotoCrossings(Checker& k, int32_t g) {
  const int32_t nameId = static_cast<int32_t>(NodeDeclRecord(k, g).name);
  if (nameId == 0) return;
  BuildJumpIndex(k);
  const JumpIndex& j = k.index.jumpIndex;
  auto first = j.firstLabel.find(LowerIdOf(k, nameId));
  if (first == j.firstLabel.end()) return;
  const int32_t procScope = ProcScopeOf(k, g);
  int32_t label = 0;
  for (int32_t pos = first->second; pos >= 0; pos = j.nextLabel[static_cast<size_t>(pos)]) {
    const int32_t l = j.labels[static_cast<size_t>(pos)];
    if (l > g && ProcScopeOf(k, l) == procScope) {
      label = l;
      break;
    }
  }
  if (label == 0) return;
  const std::string name = WrittenAt(k, nameId, g);
  CheckCrossedDeclarations(k, g, label, name);
  CheckCrossedTemporaries(k, g, label, name);
}

}  // namespace vexa
