// A variable declared EXTERN and declared again later in the same list:
// a REDIM cannot resize it when its bounds are constant, a var-len string
// cannot be initialised, and the dimensions and bounds must agree.
#include <string>
#include <unordered_map>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Bounds by dimension: lower[i] and upper[i] belong together and count equals the length of both.
// A count of 0 stands for no dimensions and for bounds that are not all constant, so callers skip
// the comparison in either case.
struct Dims {
  int32_t count = 0;
  std::vector<int64_t> lower, upper;
};

// False means there is no node (0) or it does not evaluate to an integer constant; value is then
// left as it was.
bool ConstantOf(Checker& k, int32_t node, int64_t& value) {
  if (node == 0) return false;
  const ConstValue v = EvalIntConst(ConstInputs(k), node, ScopeForNode(k, node), 0);
  if (!v.ok) return false;
  // Only the low 64 bits of the 128-bit result are kept.
  value = static_cast<int64_t>(ConstToInt128(v).lo);
  return true;
}

// The dimensions of a declaration item whose bounds are all constant.
Dims ConstantDims(Checker& k, int32_t item) {
  Dims d;
  const int32_t block = NodeDeclRecord(k, item).c;
  const int32_t n = ListCount(k, block);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t dim = ListItem(k, block, i);
    int64_t lo = 0, hi = 0;
    // A range gives both bounds; a lone expression is the upper bound and lo stays 0, so (5) is
    // stored as 0 to 5 and matches (0 to 5).
    if (KindOf(k, dim) == N_CASE_RANGE) {
      const DeclRecord& r = NodeDeclRecord(k, dim);
      // One non-constant bound discards the dimensions already gathered, so a partial list is
      // never compared.
      if (!ConstantOf(k, r.a, lo) || !ConstantOf(k, r.b, hi)) return Dims{};
    } else if (!ConstantOf(k, dim, hi)) {
      return Dims{};
    }
    d.lower.push_back(lo);
    d.upper.push_back(hi);
  }
  d.count = static_cast<int32_t>(d.lower.size());
  return d;
}

// Judges one later item against the EXTERN item and reports at most one diagnostic, since each
// report ends the check.
void CheckExternRedeclaration(Checker& k, int32_t d, uint16_t kw, const Dims& ext, bool varLen) {
  if (FlagsOf(k, d) & NF_QUALIFIED) return;
  const DeclRecord& r = NodeDeclRecord(k, d);
  const std::string name = NameText(k, static_cast<int32_t>(r.name));
  // A REDIM leaves here whatever its bounds, so it never reaches the count and bounds comparison
  // below.
  if (kw == KW_REDIM) {
    if (r.a != 0 && ext.count > 0) ReportAt(k, kVXA0723, d);
    return;
  }
  if (varLen && r.b != 0) {
    ReportAt(k, kVXA0628, d, name);
    return;
  }
  if (ext.count <= 0) return;
  const Dims m = ConstantDims(k, d);
  if (m.count <= 0) return;
  if (m.count != ext.count) {
    ReportAt(k, kVXA0728, d, name);
    return;
  }
  // The counts are equal by now, so i indexes both lists. EXTERN (1 to 5) against DIM (5) differs
  // in the lower bound, 1 against 0; the first mismatch ends the loop.
  for (int32_t i = 0; i < m.count; ++i) {
    if (m.lower[static_cast<size_t>(i)] != ext.lower[static_cast<size_t>(i)] ||
        m.upper[static_cast<size_t>(i)] != ext.upper[static_cast<size_t>(i)]) {
      ReportAt(k, kVXA0727, d, name);
      return;
    }
  }
}

void CheckExternList(Checker& k, const std::vector<int32_t>& items, int32_t depth) {
  // Namespaces nested deeper than this are skipped without a diagnostic.
  if (depth > 64) return;
  // Items of the non-EXTERN declarations by lower-cased name, in order, so
  // each EXTERN item meets only the later items of its own name.
  struct Later {
    // Index of the whole statement in items, not of the item within its statement.
    size_t position;
    int32_t item;
    uint16_t keyword;
  };
  std::unordered_map<int32_t, std::vector<Later>> byName;
  for (size_t i = 0; i < items.size(); ++i) {
    const int32_t stmt = items[i];
    if (KindOf(k, stmt) != N_VAR) continue;
    const DeclRecord& ld = NodeDeclRecord(k, stmt);
    if (ld.op == KW_EXTERN) continue;
    for (int32_t m = 0; m < ld.count; ++m) {
      const int32_t li = DeclItem(k, ld, m);
      if (KindOf(k, li) == N_VAR_ITEM)
        byName[LowerIdOf(k, static_cast<int32_t>(NodeDeclRecord(k, li).name))].push_back(Later{i, li, ld.op});
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    const int32_t stmt = items[i];
    if (KindOf(k, stmt) == N_NAMESPACE) {
      const DeclRecord& nd = NodeDeclRecord(k, stmt);
      std::vector<int32_t> inner;
      for (int32_t j = 0; j < nd.count; ++j) inner.push_back(DeclItem(k, nd, j));
      // The recursive call builds its own map, so names inside a namespace are matched only with
      // declarations in that same body.
      CheckExternList(k, inner, depth + 1);
      continue;
    }
    if (KindOf(k, stmt) != N_VAR || NodeDeclRecord(k, stmt).op != KW_EXTERN) continue;
    const DeclRecord& ed = NodeDeclRecord(k, stmt);
    for (int32_t j = 0; j < ed.count; ++j) {
      const int32_t item = DeclItem(k, ed, j);
      if (KindOf(k, item) != N_VAR_ITEM) continue;
      const DeclRecord& ir = NodeDeclRecord(k, item);
      auto found = byName.find(LowerIdOf(k, static_cast<int32_t>(ir.name)));
      if (found == byName.end()) continue;
      const Dims dims = ConstantDims(k, item);
      const int b = BuiltinOf(k, Unqual(k, TypeOfNode(k, ir.a)));
      const bool varLen = b == kTyString || b == kTyUstring;
      // The map also holds declarations that precede the EXTERN. With DIM at 0, EXTERN at 1 and
      // DIM at 2, only the one at 2 is checked.
      for (const Later& l : found->second)
        if (l.position > i) CheckExternRedeclaration(k, l.item, l.keyword, dims, varLen);
    }
  }
}

}  // namespace

void CheckExternVariables(Checker& k) {
  if (KindOf(k, k.rootNode) != N_MODULE && KindOf(k, k.rootNode) != N_BLOCK) return;
  // Only an EXTERN declaration is judged; most units have none.
  if (!AnyVarLineOp(k, KW_EXTERN)) return;
  std::vector<int32_t> items;
  for (int32_t i = 0; i < ListCount(k, k.rootNode); ++i) items.push_back(ListItem(k, k.rootNode, i));
  CheckExternList(k, items, 0);
}

}  // namespace vexa
