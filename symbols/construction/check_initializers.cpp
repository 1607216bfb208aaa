// Brace lists and type( ... ) builds over the whole unit. A '{ ... }' list
// only initialises an array (a declared array, one nesting level per
// dimension, or the result of a function returning an array); a type( ... )
// build written without its TYPE must stand where exactly one TYPE is meant,
// and cannot fill a var-len string field that only a constructor can fill.
#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kHasArrayDepth = 9;

bool IsTypeBuild(const Checker& k, int32_t n) { return KindOf(k, n) == N_TUPLE && (FlagsOf(k, n) & NF_TYPE_FORM); }

// The declared symbol (plus one) of every variable and field declaration
// node, so the walk knows a declaration's type.
std::vector<int32_t> BuildDeclarationMap(Checker& k) {
  std::vector<int32_t> map(static_cast<size_t>(NodeCount(*k.tree)) + 1, 0);
  for (int32_t s : SymbolsOfKinds(k, {kDeclVar, kDeclField})) {
    const uint8_t kind = SymKindOf(k, s);
    if (kind == kDeclField && (SymFlagsOf(k, s) & kSymBitField)) continue;  // its payload is the bit width
    const int32_t decl = SymDeclNodeOf(k, s);
    if (decl <= 0 || static_cast<size_t>(decl) >= map.size()) continue;
    if (KindOf(k, decl) != (kind == kDeclVar ? N_VAR_ITEM : N_FIELD)) continue;
    map[static_cast<size_t>(decl)] = s + 1;
  }
  return map;
}

bool HasArrayField(Checker& k, int32_t type, int32_t depth) {
  if (depth >= kHasArrayDepth) return false;
  const int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) != kTkUdt) return false;
  return MemoizedTypeWalk(k, TypeWalk::kHasArrayField, t, depth, [&] {
           return ForEachField(k, t, [&](int32_t field) {
             const int32_t f = Unqual(k, SymTypeOf(k, field));
             return TypeKindAt(k, f) == kTkArray || (TypeKindAt(k, f) == kTkUdt && HasArrayField(k, f, depth + 1));
           });
         }) != 0;
}

void ReportBraceListNoArray(Checker& k, int32_t node) { ReportAt(k, kVXA0846, node); }

// Brace lists inside parentheses or a tuple: only a TYPE holding an array
// somewhere takes one there.
void CheckBraceInParens(Checker& k, int32_t p, int32_t type) {
  std::vector<int32_t> stack{p};
  const bool takesArrays = type != 0 && HasArrayField(k, type, 0);
  int64_t budget = static_cast<int64_t>(NodeCount(*k.tree)) + 1;
  while (!stack.empty() && budget-- > 0) {
    const int32_t n = stack.back();
    stack.pop_back();
    if (KindOf(k, n) != N_PAREN && KindOf(k, n) != N_TUPLE) continue;
    for (int32_t i = ListCount(k, n) - 1; i >= 0; --i) {
      const int32_t item = ListItem(k, n, i);
      if (KindOf(k, item) == N_INITIALIZER) {
        if (type != 0 && !takesArrays) ReportBraceListNoArray(k, item);
      } else {
        stack.push_back(item);
      }
    }
  }
}

int32_t DimensionWord(const Checker& k, int32_t arrayType) { return TypeEntryAt(*k.types, arrayType).extra; }

// One level of an array initialiser: at most as many items as the
// dimension holds, nested lists one level per dimension.
void CheckBraceListArray(Checker& k, int32_t list, int32_t dim, int32_t dims, int32_t elem, int32_t arrayType,
                         const std::string& name) {
  struct Level {
    int32_t list, dim;
  };
  std::vector<Level> stack{{list, dim}};
  while (!stack.empty()) {
    const Level l = stack.back();
    stack.pop_back();
    const int32_t n = ListCount(k, l.list);
    bool okLower = false, okUpper = false;
    const int64_t lower = ArrayDimBound(*k.types, arrayType, l.dim, false, okLower);
    const int64_t upper = ArrayDimBound(*k.types, arrayType, l.dim, true, okUpper);
    if (okLower && okUpper && upper >= lower && upper - lower + 1 < n) ReportAt(k, kVXA0618, l.list, name);
    std::vector<Level> nested;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t item = ListItem(k, l.list, i);
      const uint16_t kind = KindOf(k, item);
      // A list of values for one number, text or pointer is a list too long
      // for it, as for a variable of that type.
      if (kind == N_TUPLE && l.dim + 1 >= dims && TypeKindAt(k, elem) != kTkUdt && ListCount(k, item) > 1) {
        ReportAt(k, kVXA0618, item, name);
        continue;
      }
      if (kind == N_PAREN || kind == N_TUPLE) {
        // One element a value list cannot fill is enough for the whole list.
        if (CheckInitializerNeedsCtor(k, elem, item)) return;
        CheckBraceInParens(k, item, elem);
      } else if (kind == N_INITIALIZER) {
        if (l.dim + 1 < dims) nested.push_back({item, l.dim + 1});
        else ReportBraceListNoArray(k, item);
      } else if (l.dim + 1 >= dims) {
        CheckInitialValue(k, item, elem, name);
      }
    }
    for (auto it = nested.rbegin(); it != nested.rend(); ++it) stack.push_back(*it);
  }
}

void CheckInitializer(Checker& k, int32_t value, int32_t type, int32_t nameId, bool varFlag, int32_t writtenDims) {
  if (value == 0) return;
  const std::string name = NameText(k, nameId);
  if (varFlag) {
    if (KindOf(k, value) == N_INITIALIZER) ReportAt(k, kVXA0845, value, name);
    return;
  }
  if (type == 0) return;
  const int32_t e = StripByref(k, type);
  if (TypeKindAt(k, e) == kTkArray) {
    if (TypeIsDynArray(*k.types, e) || KindOf(k, value) != N_INITIALIZER) return;
    const int32_t dims = std::max({DimensionWord(k, e), writtenDims, 1});
    CheckBraceListArray(k, value, 0, dims, Unqual(k, TypeBaseOf(*k.types, e)), e, name);
    return;
  }
  if (TypeNeedsConstruction(k, e, 0)) return;
  const uint16_t kind = KindOf(k, value);
  if (kind == N_PAREN || kind == N_TUPLE) CheckBraceInParens(k, value, e);
  else if (kind == N_INITIALIZER) ReportAt(k, kVXA0845, value, name);
}

// A brace list stored into the result of the function it stands in.
bool IsFunctionResultTarget(Checker& k, int32_t stmt, int32_t target) {
  if (KindOf(k, target) == N_FUNCRESULT || NodeStmtClass(*k.nodeInfo, stmt) == kStmtFunctionResult) return true;
  return KindOf(k, target) == N_IDENT && SymKindOf(k, SymOf(k, target)) == kDeclProc;
}

struct WalkFrame {
  int32_t node;
  bool arrayResult;
  bool varFlag;
};

void WalkInitializers(Checker& k, const std::vector<int32_t>& map, int32_t root) {
  std::vector<WalkFrame> stack{{root, false, false}};
  // A damaged tree whose links form a cycle ends the walk instead of hanging it.
  int64_t budget = 8 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  while (!stack.empty() && budget-- > 0) {
    const WalkFrame f = stack.back();
    stack.pop_back();
    const int32_t x = f.node;
    if (x <= 0) continue;
    const size_t mark = stack.size();
    auto push = [&](int32_t child, bool varFlag) {
      if (child > 0) stack.push_back({child, f.arrayResult, varFlag});
    };
    const uint16_t kind = KindOf(k, x);
    bool general = false;
    switch (kind) {
      case N_INITIALIZER: ReportBraceListNoArray(k, x); break;
      case N_AMBIGUOUS: {
        const DeclRecord& d = NodeDeclRecord(k, x);
        general = !(f.arrayResult && d.op == TK_EQ && d.a != 0 && d.b != 0 && KindOf(k, d.b) == N_INITIALIZER &&
                    IsFunctionResultTarget(k, x, d.a));
        break;
      }
      case N_RETURN:
        general = !(f.arrayResult && KindOf(k, NodeDeclRecord(k, x).a) == N_INITIALIZER);
        break;
      case N_VAR: {
        const DeclRecord& d = NodeDeclRecord(k, x);
        const bool isVar = d.op == KW_VAR;
        push(d.a, false);
        push(d.b, false);
        push(d.c, false);
        for (int32_t i = 0; i < d.count; ++i) push(DeclItem(k, d, i), isVar);
        break;
      }
      case N_VAR_ITEM: {
        const DeclRecord& d = NodeDeclRecord(k, x);
        const int32_t s = map[static_cast<size_t>(x)] - 1;
        const int32_t written = KindOf(k, d.c) == N_BLOCK ? ListCount(k, d.c) : 0;
        if (s > 0 || f.varFlag)
          CheckInitializer(k, d.b, s > 0 ? SymTypeOf(k, s) : 0, static_cast<int32_t>(d.name), f.varFlag, written);
        const uint16_t vk = KindOf(k, d.b);
        if (d.b != 0 && vk != N_PAREN && vk != N_TUPLE && vk != N_INITIALIZER) push(d.b, false);
        push(d.c, false);
        break;
      }
      case N_CONST: break;
      case N_FIELD: {
        const int32_t s = map[static_cast<size_t>(x)] - 1;
        if (s > 0) {
          const DeclRecord& d = NodeDeclRecord(k, x);
          CheckInitializer(k, d.c, SymTypeOf(k, s), static_cast<int32_t>(d.name), false, 0);
          CheckInitializerNeedsCtor(k, SymTypeOf(k, s), d.c);
        }
        break;
      }
      case N_PARAM: {
        const DeclRecord& d = NodeDeclRecord(k, x);
        if (d.b != 0) {
          if (KindOf(k, d.b) == N_INITIALIZER) ReportWithName(k, kVXA0845, d.b, static_cast<int32_t>(d.name));
          CheckInitializerNeedsCtor(k, TypeOfNode(k, d.a), d.b);
        }
        break;
      }
      case N_PROC: {
        const bool arrayResult = TypeKindAt(k, StripByref(k, DeclaredTypeOf(k, x))) == kTkArray;
        const DeclRecord& d = NodeDeclRecord(k, x);
        for (int32_t child : {d.a, d.b, d.c})
          if (child > 0) stack.push_back({child, arrayResult, false});
        for (int32_t i = 0; i < d.count; ++i)
          if (int32_t item = DeclItem(k, d, i); item > 0) stack.push_back({item, arrayResult, false});
        break;
      }
      default: general = true; break;
    }
    if (general) {
      if (kind == N_TYPEREF) {
      } else if (kind == N_BLOCK || kind == N_MODULE) {
        for (int32_t i = 0; i < ListCount(k, x); ++i) push(ListItem(k, x, i), false);
      } else if (NodeKindClass(kind) != 0) {
        const DeclRecord& d = NodeDeclRecord(k, x);
        push(d.a, false);
        push(d.b, false);
        push(d.c, false);
        for (int32_t i = 0; i < d.count; ++i) push(DeclItem(k, d, i), f.varFlag);
      } else {
        switch (kind) {
          case N_UNARY:
          case N_DEREF:
          case N_ADDROF: push(NodeUnaryOperand(k, x), false); break;
          case N_MEMBER: push(NodeBinaryLeft(k, x), false); break;
          case N_BINARY:
            push(NodeBinaryLeft(k, x), false);
            push(NodeBinaryRight(k, x), false);
            break;
          case N_STRCAT:
          case N_CALL:
          case N_INDEX:
          case N_IIF:
          case N_PAREN:
            push(ListHead(k, x), false);
            for (int32_t i = 0; i < ListCount(k, x); ++i) push(ListItem(k, x, i), false);
            break;
          case N_TUPLE: {
            const int32_t head = ListHead(k, x);
            CheckBraceInParens(k, x, head != 0 ? TypeOfNode(k, head) : 0);
            break;
          }
          default: break;
        }
      }
    }
    // Pushed in order; reversed so that the first child is visited first.
    std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(mark), stack.end());
  }
}

}  // namespace

void CheckBraceInitializers(Checker& k) {
  if (k.rootNode == 0) return;
  // Every rule here is about a brace list or a value list ( ... ): a unit
  // without either has nothing to report, and the walk is skipped.
  if (NodesOfKind(k, N_INITIALIZER).size() == 0 && NodesOfKind(k, N_TUPLE).size() == 0) return;
  const std::vector<int32_t> map = BuildDeclarationMap(k);
  WalkInitializers(k, map, k.rootNode);
}

void CheckTypeBuildTarget(Checker& k) {
  if (NodesOfKind(k, N_TUPLE).size() == 0) return;
  const int32_t count = NodeCount(*k.tree);
  std::vector<uint8_t> mark(static_cast<size_t>(count) + 1, 0);
  auto markAt = [&](int32_t n, uint8_t m) {
    if (n > 0 && n <= count) mark[static_cast<size_t>(n)] = m;
  };
  for (int32_t n : NodesOfKind(k, N_CALL)) {
    if (ListHead(k, n) == 0) continue;
    int32_t callee = SymOf(k, ListHead(k, n));
    if (callee == 0) callee = SymOf(k, n);
    const uint8_t m = SymKindOf(k, callee) == kDeclProc && SymNextOverload(k, callee) != 0 ? 2 : 1;
    for (int32_t i = 0; i < ListCount(k, n); ++i) markAt(ListItem(k, n, i), m);
  }
  // Every mark here is the same, so the kinds may be read one after the other.
  for (uint16_t kind : {N_DO, N_WHILE, N_IF_BRANCH})
    for (int32_t n : NodesOfKind(k, kind)) markAt(NodeDeclRecord(k, n).a, 3);
  for (int32_t n : NodesOfKind(k, N_MEMBER)) markAt(NodeBinaryLeft(k, n), 3);
  for (int32_t n : NodesOfKind(k, N_TUPLE)) {
    if (IsTypeBuild(k, n) && ListHead(k, n) == 0 && mark[static_cast<size_t>(n)] >= 2) ReportAt(k, kVXA0925, n);
  }
}

void CheckTypeBuildVarLenFields(Checker& k) {
  // Which nodes are a variable's initialiser is asked only of a type build
  // of a TYPE with a var-len string field, which most units never write:
  // the marks are made at the first such build, not for every unit.
  std::vector<uint8_t> initializer;
  auto isInitializer = [&](int32_t n) {
    const int32_t count = NodeCount(*k.tree);
    if (initializer.empty()) {
      initializer.assign(static_cast<size_t>(count) + 1, 0);
      for (int32_t item : NodesOfKind(k, N_VAR_ITEM)) {
        const int32_t v = NodeDeclRecord(k, item).b;
        if (v > 0 && v <= count) initializer[static_cast<size_t>(v)] = 1;
      }
    }
    return n > 0 && static_cast<size_t>(n) < initializer.size() && initializer[static_cast<size_t>(n)] != 0;
  };
  for (int32_t n : NodesOfKind(k, N_TUPLE)) {
    if (!IsTypeBuild(k, n) || ListCount(k, n) == 0) continue;
    const int32_t t = StripByref(k, TypeOfNode(k, n));
    if (TypeKindAt(k, t) != kTkUdt) continue;
    const int32_t field = FindVarLenStringField(k, t, 0, true);
    if (field == 0) continue;
    if (isInitializer(n) && FindVarLenStringField(k, t, 0, false) != 0) continue;
    // A build the store took its TYPE from was judged by the store's check.
    if (ReportedAt(k, kVXA0929, n)) continue;
    ReportAt(k, kVXA0929, n, TypeSpelling(*k.types, t), SymName(k, field));
  }
}

}  // namespace vexa
