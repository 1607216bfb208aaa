// How members and names may be used: a TYPE holding itself by value,
// properties that have only setters read, non-const methods called through
// const objects, instance members used in static member procedures, and
// names of types and SUBs used as values.
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/members/member_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

void CheckSelfHoldingRef(Checker& k, int32_t type, int32_t r, const std::string& name) {
  if (KindOf(k, r) != N_TYPEREF || (FlagsOf(k, r) & (NF_PTR | NF_PROC_TYPE))) return;
  const int32_t s = SymOf(k, r);
  if (SymKindOf(k, s) == kDeclType && SymDeclNodeOf(k, s) == type) ReportAt(k, kVXA0878, r, name);
}

void ScanTypeBody(Checker& k, int32_t type, int32_t body, const std::string& name, int32_t depth) {
  if (depth > 64) return;
  const DeclRecord& d = NodeDeclRecord(k, body);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (!IsNode(k, item)) continue;
    switch (KindOf(k, item)) {
      case N_FIELD: CheckSelfHoldingRef(k, type, NodeDeclRecord(k, item).a, name); break;
      case N_VAR: {
        const DeclRecord& vd = NodeDeclRecord(k, item);
        if (vd.op != KW_REDIM) break;
        for (int32_t j = 0; j < vd.count; ++j) {
          const int32_t vi = DeclItem(k, vd, j);
          if (KindOf(k, vi) == N_VAR_ITEM) CheckSelfHoldingRef(k, type, NodeDeclRecord(k, vi).a, name);
        }
        break;
      }
      case N_TYPE:
        if (NodeDeclRecord(k, item).name != 0) ScanTypeBody(k, type, item, name, depth + 1);
        break;
      default: break;
    }
  }
}

int32_t MemberSymbol(Checker& k, int32_t m) {
  const int32_t s = SymOf(k, m);
  return s ? s : SymOf(k, NodeBinaryRight(k, m));
}

int32_t CalleeIdentOf(Checker& k, int32_t n) {
  if (KindOf(k, n) != N_CALL) return n;
  const int32_t c = ListHead(k, n);
  return KindOf(k, c) == N_IDENT ? c : 0;
}

bool NamesTypeAsValue(Checker& k, int32_t n, bool target) {
  if (n == 0) return false;
  const bool call = KindOf(k, n) == N_CALL;
  if (call) {
    if (target) return false;
    n = CalleeIdentOf(k, n);
    if (n == 0) return false;
  }
  if (KindOf(k, n) != N_IDENT) return false;
  if (!call && IsBuiltinTypeKeywordName(k, n)) return true;
  const int32_t s = SymOf(k, n);
  const uint8_t kind = SymKindOf(k, s);
  if (kind != kDeclType && kind != kDeclEnum && kind != kDeclTypedef) return false;
  if (target || kind == kDeclEnum) return true;
  int32_t t = Unqual(k, TypeOfNode(k, n));
  if (call && t == 0) t = Unqual(k, SymTypeOf(k, s));
  if (t == 0) return false;
  return TypeKindAt(k, t) != kTkUdt;
}

void ReportTypeNotValue(Checker& k, int32_t n) {
  const int32_t c = CalleeIdentOf(k, n);
  ReportAt(k, kVXA0971, c, WrittenIdent(k, c));
}

}  // namespace

// A namespace or a label named where a value is read or stored: reported
// at the name (the lowering has nothing to reach there).
bool CheckPlaceAsValue(Checker& k, int32_t n) {
  const uint16_t kind = KindOf(k, n);
  if (kind != N_IDENT && kind != N_MEMBER) return false;
  int32_t s = SymOf(k, n);
  if (s == 0 && kind == N_MEMBER) s = SymOf(k, NodeBinaryRight(k, n));
  const uint8_t sk = SymKindOf(k, s);
  if (sk != kDeclNamespace && sk != kDeclLabel) return false;
  const int32_t name = kind == N_MEMBER ? NodeBinaryRight(k, n) : n;
  ReportAt(k, kVXA0602, n, IdentText(k, name), DeclKindName(sk));
  return true;
}

// A sub, a namespace or a label named where a value is read.
bool CheckSubAsValue(Checker& k, int32_t n) {
  if (CheckPlaceAsValue(k, n)) return true;
  // A SUB reached through a member (a method, or a global after '.') has
  // no value either; untold, it reached the lowering with none.
  const uint16_t kind = KindOf(k, n);
  if (kind != N_IDENT && kind != N_MEMBER) return false;
  const int32_t name = kind == N_MEMBER ? NodeBinaryRight(k, n) : n;
  int32_t s = SymOf(k, n);
  if (s == 0) s = SymOf(k, name);
  const int32_t decl = SymDeclNodeOf(k, s);
  if (SymKindOf(k, s) != kDeclProc || KindOf(k, decl) != N_PROC || NodeDeclRecord(k, decl).op != KW_SUB) return false;
  ReportNamingSymbol(k, kVXA0873, name, s);
  return true;
}

namespace {

template <typename Item>
void CheckListTypeNames(Checker& k, int32_t count, Item item) {
  for (int32_t i = 0; i < count; ++i) {
    // A type in parentheses, '(Integer)', is a type still.
    const int32_t a = UnwrapParens(k, item(i));
    if (MayNameNonValue(k, a) && NamesTypeAsValue(k, a, false)) {
      ReportTypeNotValue(k, a);
      return;
    }
  }
}

bool IsValueHolder(uint8_t kind) {
  return kind == kDeclVar || kind == kDeclParam || kind == kDeclField || kind == kDeclProc;
}

bool IsNewOrDeleteName(Checker& k, const DeclRecord& d) {
  const std::string name = NameText(k, LowerIdOf(k, static_cast<int32_t>(d.name)));
  return name == "new" || name == "new[]" || name == "delete" || name == "delete[]";
}

int32_t StaticMemberProcOf(Checker& k, int32_t p) {
  const int32_t s = SymOf(k, p);
  if (SymKindOf(k, s) != kDeclProc) return 0;
  const DeclRecord& d = NodeDeclRecord(k, p);
  bool isStatic = (d.declFlags & kModStatic) != 0;
  const int32_t decl = SymDeclNodeOf(k, s);
  if (KindOf(k, decl) == N_PROC && (NodeDeclRecord(k, decl).declFlags & kModStatic)) isStatic = true;
  if (d.op == KW_OPERATOR && IsNewOrDeleteName(k, d)) isStatic = true;
  return isStatic && ScopeKindAt(k, SymScopeOf(k, s)) == kScopeType ? s : 0;
}

void CheckStaticBodies(Checker& k, int32_t list, bool isDecl, int32_t& prev, const std::vector<uint8_t>& marks,
                       int32_t depth) {
  if (depth > 64) return;
  const DeclRecord d = isDecl ? NodeDeclRecord(k, list) : DeclRecord{};
  const int32_t count = isDecl ? d.count : ListCount(k, list);
  for (int32_t n = 0; n < count; ++n) {
    const int32_t i = isDecl ? DeclItem(k, d, n) : ListItem(k, list, n);
    if (!IsNode(k, i)) continue;
    const uint16_t kind = KindOf(k, i);
    if (kind == N_PROC) {
      if (const int32_t s = StaticMemberProcOf(k, i)) {
        for (int32_t j = prev + 1; j < i; ++j) {
          if (KindOf(k, j) != N_IDENT || marks[static_cast<size_t>(j)]) continue;
          const std::string name = NameText(k, LowerIdOf(k, IdentNameId(k, j)));
          const int32_t js = SymOf(k, j);
          if (name == "this" ||
              (SymKindOf(k, js) == kDeclField && !(SymFlagsOf(k, js) & (kSymShared | kSymStatic))))
            ReportAt(k, kVXA0937, j, name, SymName(k, s));
        }
      }
    } else if (kind == N_NAMESPACE || kind == N_EXTERN_BLOCK) {
      CheckStaticBodies(k, i, true, prev, marks, depth + 1);
    }
    if (i > prev) prev = i;
  }
}

}  // namespace

void CheckSelfHolding(Checker& k, int32_t node) {
  const int32_t name = static_cast<int32_t>(NodeDeclRecord(k, node).name);
  if (name == 0) return;
  ScanTypeBody(k, node, node, NameText(k, name), 0);
}

void CheckSetterOnlyProperties(Checker& k) {
  if (!AnyProcOp(k, KW_PROPERTY)) return;
  const int32_t count = NodeCount(*k.tree);
  std::vector<uint8_t> marks(static_cast<size_t>(count) + 1, 0);
  for (int32_t n : NodesOfKind(k, N_AMBIGUOUS)) {
    const int32_t t = NodeDeclRecord(k, n).a;
    if (t < 1 || t > count) continue;
    marks[static_cast<size_t>(t)] = 1;
    const int32_t c = ListHead(k, t);
    if (KindOf(k, t) == N_CALL && c >= 1 && c <= count) marks[static_cast<size_t>(c)] = 1;
  }
  for (int32_t m : NodesOfKind(k, N_MEMBER)) {
    if (marks[static_cast<size_t>(m)]) continue;
    const int32_t s = MemberSymbol(k, m);
    if (SymKindOf(k, s) != kDeclProc) continue;
    int32_t o = LookupInScope(*k.symbols, SymScopeOf(k, s), LowerIdOf(k, SymNameOf(k, s)));
    if (o == 0) o = s;
    bool readable = false, setter = false;
    for (int32_t steps = 0; o != 0 && steps < 256 && !readable; ++steps, o = SymNextOverload(k, o)) {
      if (SymKindOf(k, o) != kDeclProc) continue;
      const int32_t decl = SymDeclNodeOf(k, o);
      if (KindOf(k, decl) != N_PROC || NodeDeclRecord(k, decl).op != KW_PROPERTY || SymTypeOf(k, o) != 0)
        readable = true;
      else
        setter = true;
    }
    if (!readable && setter) ReportNamingSymbol(k, kVXA0934, m, s);
  }
}

void CheckConstObjectCalls(Checker& k) {
  for (int32_t m : NodesOfKind(k, N_MEMBER)) {
    const int32_t s = MemberSymbol(k, m);
    const int32_t decl = SymDeclNodeOf(k, s);
    if (SymKindOf(k, s) != kDeclProc || KindOf(k, decl) != N_PROC) continue;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    if (d.op != KW_FUNCTION && d.op != KW_PROPERTY && d.op != KW_SUB) continue;
    if ((d.declFlags & (kModConst | kModStatic)) || ScopeKindAt(k, SymScopeOf(k, s)) != kScopeType) continue;
    int32_t t = TypeOfNode(k, NodeBinaryLeft(k, m));
    if (t == 0) continue;
    if (TypeKindAt(k, Unqual(k, t)) == kTkByref) t = TypeBaseOf(*k.types, Unqual(k, t));
    if (FlagsOf(k, m) & NF_ARROW) {
      if (TypeKindAt(k, Unqual(k, t)) != kTkPointer) continue;
      t = TypeBaseOf(*k.types, Unqual(k, t));
    }
    if (TypeIsConst(*k.types, t)) ReportNamingSymbol(k, kVXA0935, m, s);
  }
}

void CheckStaticMemberUses(Checker& k) {
  if (k.rootNode == 0) return;
  // Only a static member procedure (marked static, or an operator new or
  // delete) is looked into; every unit declares operators of its own.
  if (!(ProcFlagsUnion(k) & kModStatic) &&
      !AnyProcNode(k, [&](int32_t, const DeclRecord& d) { return d.op == KW_OPERATOR && IsNewOrDeleteName(k, d); }))
    return;
  const int32_t count = NodeCount(*k.tree);
  std::vector<uint8_t> marks(static_cast<size_t>(count) + 1, 0);
  for (int32_t m : NodesOfKind(k, N_MEMBER)) {
    const int32_t r = NodeBinaryRight(k, m);
    if (r > 0 && r <= count) marks[static_cast<size_t>(r)] = 1;
  }
  if (KindOf(k, k.rootNode) != N_MODULE) return;
  int32_t prev = 0;
  CheckStaticBodies(k, k.rootNode, false, prev, marks, 0);
}

// The operand rules by node kind, each its own rule of the walk.
void CheckBinaryValueOperands(Checker& k, int32_t n) {
  const BinaryRecord r = NodeBinaryRecord(k, n);
  const int32_t left = r.left, right = r.right;
  if (r.op == KW_IS) return;
  if (!MayNameNonValue(k, left) && !MayNameNonValue(k, right)) return;
  if (NamesTypeAsValue(k, left, false)) ReportTypeNotValue(k, left);
  else if (NamesTypeAsValue(k, right, false)) ReportTypeNotValue(k, right);
  else if (!CheckSubAsValue(k, left)) CheckSubAsValue(k, right);
}

void CheckCallValueOperands(Checker& k, int32_t n) {
  // The count and the symbols are the call's facts, read once for its rules.
  const CallFacts f = CallFactsOf(k, n);
  if (f.argc == 0) return;
  const int32_t s = f.sym != 0 ? f.sym : f.headSym;
  if (IsValueHolder(SymKindOf(k, s)))
    CheckListTypeNames(k, f.argc, [&](int32_t i) { return ListItem(k, n, i); });
}

void CheckTupleValueOperands(Checker& k, int32_t n) {
  // A list of values holds values: '(Integer, 7)', a CAST's name dropped,
  // named a type where one goes and reached the build untold.
  CheckListTypeNames(k, ListCount(k, n), [&](int32_t i) { return ListItem(k, n, i); });
}

void CheckStatementValueOperands(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  const uint8_t c = NodeStmtClass(*k.nodeInfo, n);
  if (c != kStmtCall && !MayNameNonValue(k, d.a) && !MayNameNonValue(k, d.b)) return;
  if (KindOf(k, d.a) != N_CALL && NamesTypeAsValue(k, d.a, c == kStmtAssign)) {
    ReportTypeNotValue(k, d.a);
    return;
  }
  if (NamesTypeAsValue(k, d.b, false)) {
    ReportTypeNotValue(k, d.b);
    return;
  }
  if (c == kStmtAssign) {
    if (!CheckPlaceAsValue(k, d.a)) CheckSubAsValue(k, d.b);
    return;
  }
  if (c == kStmtCall && IsValueHolder(SymKindOf(k, SymOf(k, d.a))))
    CheckListTypeNames(k, d.count, [&](int32_t i) { return DeclItem(k, d, i); });
}

void CheckPrintValueOperands(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  // The file statements' numbers, positions and values are values as
  // PRINT's items are: a type named there reached the build untold.
  const bool file = d.op == KW_WRITE || d.op == KW_PUT || d.op == KW_GET || d.op == KW_SEEK;
  if (d.op != KW_PRINT && !file) return;
  if (file && MayNameNonValue(k, d.a) && NamesTypeAsValue(k, d.a, false)) {
    ReportTypeNotValue(k, d.a);
    return;
  }
  // PRINT USING's format is a value as its items are: a type there is none.
  if ((d.declFlags & kPrintUsing) && MayNameNonValue(k, d.c)) {
    if (NamesTypeAsValue(k, d.c, false)) {
      ReportTypeNotValue(k, d.c);
      return;
    }
    if (CheckSubAsValue(k, d.c)) return;
  }
  for (int32_t i = 0; i < d.count; ++i) {
    // A type in parentheses, '(Integer)', is a type still.
    const int32_t item = UnwrapParens(k, DeclItem(k, d, i));
    if (!MayNameNonValue(k, item)) continue;
    if (NamesTypeAsValue(k, item, false)) {
      ReportTypeNotValue(k, item);
      return;
    }
    if (CheckSubAsValue(k, item)) return;
  }
}

void CheckReturnValueOperands(Checker& k, int32_t n) {
  // 'Return Pair' of a SUB, its '@' left out, returns no value, as an
  // assignment of it stores none; it reached the build untold.
  const int32_t v = NodeDeclRecord(k, n).a;
  if (v == 0 || !MayNameNonValue(k, v)) return;
  if (NamesTypeAsValue(k, v, false)) ReportTypeNotValue(k, v);
  else CheckSubAsValue(k, v);
}

void CheckInitValueOperands(Checker& k, int32_t n) {
  const int32_t v = NodeDeclRecord(k, n).b;
  if (!MayNameNonValue(k, v)) return;
  if (NamesTypeAsValue(k, v, false)) ReportTypeNotValue(k, v);
  else CheckSubAsValue(k, v);
}

}  // namespace vexa
