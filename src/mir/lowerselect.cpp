// The switch form of SELECT CASE: an integer subject whose cases are all
// integer constants (values and a TO b ranges) becomes one switch
// terminator; a value listed again keeps its first CASE.
#include <cstdint>
#include <unordered_set>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerer.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/tables/node_info.h"

namespace vexa {

namespace {

constexpr int64_t kPlainLimit = 256;
constexpr int64_t kConstLimit = 8192;

// The constant value of a case item, normalised to a signed number of the
// subject's width; false when it is no integer constant or does not fit.
bool CaseConst(Lowerer& l, int32_t stmt, int32_t node, int32_t bits, bool isUnsigned, int64_t& out) {
  const int32_t scope = NodeScope(*l.info, stmt) ? NodeScope(*l.info, stmt) : l.rootScope;
  const ConstValue v = EvalIntConstNode(ConstInputOf(l), node, scope, 0);
  if (!v.ok) return false;
  const int64_t value = static_cast<int64_t>(ConstToInt128(v).lo);
  if (bits < 64) {
    const int64_t span = int64_t{1} << bits;
    const int64_t low = isUnsigned ? 0 : -(span / 2);
    const int64_t high = isUnsigned ? span - 1 : span / 2 - 1;
    if (value < low || value > high) return false;
  }
  out = value;
  return true;
}

// The switch key of a value: the value itself, as the subject's bits.
int64_t KeyOf(int64_t value, int32_t bits) {
  if (bits >= 64) return value;
  const int64_t span = int64_t{1} << bits;
  int64_t k = value & (span - 1);
  if (k >= span / 2) k -= span;
  return k;
}

}  // namespace

bool LowerSelectSwitch(Lowerer& l, int32_t stmt, int32_t slot, int32_t selType, int32_t join) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const MirType mt = l.fn->slots[static_cast<size_t>(slot)].type;
  const int32_t bits = mt == kMirI8 ? 8 : mt == kMirI16 ? 16 : mt == kMirI32 ? 32 : mt == kMirI64 ? 64 : 0;
  if (bits == 0 || IsBoolType(l, selType) || !BlockOpen(l)) return false;
  const bool isUnsigned = IsUnsignedType(l, selType);
  const int64_t limit = d.op == KW_CONST ? kConstLimit : kPlainLimit;
  // Feasibility first; nothing is emitted unless every case qualifies.
  const ListHeader cases = ListOfNode(*l.tree, d.b);
  int64_t total = 0;
  for (int32_t i = 0; i < cases.count; ++i) {
    const DeclRecord c = DeclOfNode(*l.tree, ChildAt(l, cases.start + i));
    if (c.count == 0) return false;
    for (int32_t k = 0; k < c.count; ++k) {
      const int32_t item = ChildAt(l, c.start + k);
      int64_t a = 0, b = 0;
      if (KindOf(l, item) == N_CASE_RANGE) {
        const DeclRecord r = DeclOfNode(*l.tree, item);
        if (r.op != 0 || !CaseConst(l, stmt, r.a, bits, isUnsigned, a) || !CaseConst(l, stmt, r.b, bits, isUnsigned, b))
          return false;
      } else if (!CaseConst(l, stmt, item, bits, isUnsigned, a)) {
        return false;
      } else {
        b = a;
      }
      if (b < a) return false;
      // Counted without overflow: b - a may not fit a signed word.
      const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
      if (span >= static_cast<uint64_t>(limit)) return false;
      total += static_cast<int64_t>(span) + 1;
      if (total > limit) return false;
    }
  }
  const MirValue subject = EmitLoad(l, MirSlotValue(slot), mt, 0);
  if (subject.kind == kMirValNone) return false;
  const int32_t test = l.block;
  const int32_t other = d.c ? NewBlock(l, "sel.else") : join;
  SetTerminator(l, kMirTermSwitch, -1, other, subject);
  std::unordered_set<int64_t> seen;
  for (int32_t i = 0; i < cases.count; ++i) {
    const DeclRecord c = DeclOfNode(*l.tree, ChildAt(l, cases.start + i));
    const int32_t body = NewBlock(l, "sel.body");
    for (int32_t k = 0; k < c.count; ++k) {
      const int32_t item = ChildAt(l, c.start + k);
      int64_t a = 0, b = 0;
      if (KindOf(l, item) == N_CASE_RANGE) {
        const DeclRecord r = DeclOfNode(*l.tree, item);
        CaseConst(l, stmt, r.a, bits, isUnsigned, a);
        CaseConst(l, stmt, r.b, bits, isUnsigned, b);
      } else {
        CaseConst(l, stmt, item, bits, isUnsigned, a);
        b = a;
      }
      const uint64_t span = static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
      for (uint64_t n = 0; n <= span; ++n) {
        const int64_t key = KeyOf(static_cast<int64_t>(static_cast<uint64_t>(a) + n), bits);
        if (!seen.insert(key).second) continue;
        MirBlock& s = BlockAt(l, test);
        s.caseValues.push_back(key);
        s.caseTargets.push_back(body);
      }
    }
    l.block = body;
    OpenScope(l, c.b);
    LowerBody(l, c.b);
    CloseScope(l);
    EmitBranch(l, join);
  }
  if (d.c) {
    l.block = other;
    OpenScope(l, d.c);
    LowerBody(l, d.c);
    CloseScope(l);
    EmitBranch(l, join);
  }
  l.block = -1;
  return true;
}

}  // namespace vexa
