// Definitions written under a dotted qualifier: a DIM of ns.name, a SUB of
// T.method, a CONSTRUCTOR of ns.T, a PROPERTY of ns.T.name. What the
// qualifier names decides whether the definition may stand: a namespace
// only takes definitions of names it declared itself, a type only bodies
// of members it declared, and an imported module's names belong to that
// module. Inside a namespace only a namespace nested in it may be named,
// and one body defines a qualified name once.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/interner.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

bool HasBody(const Checker& k, int32_t proc) {
  const DeclRecord& d = NodeDeclRecord(k, proc);
  if (d.b != 0) return true;
  for (int32_t i = 0; i < d.count; ++i)
    if (KindOf(k, DeclItem(k, d, i)) == N_BLOCK) return true;
  return false;
}

bool IsRedimForm(const DeclRecord& d) { return d.declFlags == KW_REDIM; }

std::string QualifiedName(const Checker& k, const DeclRecord& d) {
  return std::string(QualifierText(k, static_cast<int32_t>(d.qualifier))) + "." +
         NameText(k, static_cast<int32_t>(d.name));
}

// VXA0669 for a definition of a name its qualifier never declared, spelled
// as the source writes it, with a note on where the name must be declared:
// in the type (a part of it of its own when it is partial) or inside the
// namespace, when the qualifier has no such name at all.
void ReportNewName(Checker& k, int32_t node, bool inType, bool undeclared) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  std::string name = QualifiedName(k, d);
  if (k.sourceTable) name = DeclaredSpelling(*k.sourceTable, AsciiLower(name), OffsetOf(k, node));
  ReportAt(k, kVXA0669, node, name);
  if (!undeclared) return;
  const size_t dot = name.rfind('.');
  const std::string owner = name.substr(0, dot), member = name.substr(dot + 1);
  AddRelatedNote(*k.sink, kVXA0900, SourceRange{},
                 inType ? "declare '" + member + "' inside the type first: in 'type " + owner +
                              "', or in a part of its own, 'partial type " + owner + "' ... 'end type'"
                        : "declare '" + member + "' inside the namespace first: 'namespace " + owner +
                              "' ... 'end namespace'");
}

// Steps 2 to 5 for one qualified item or procedure, once the namespace the
// qualifier names (its member scope, 0 for none) is known.
void CheckQualifiedNode(Checker& k, int32_t node, bool isProc, int32_t ns) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t q = static_cast<int32_t>(d.qualifier);
  const std::string_view qText = QualifierText(k, q);
  if (ns == 0) {
    if (!isProc) {
      if (!IsRedimForm(d) && !FirstComponentIsTypeOrNs(k, q)) ReportAt(k, kVXA0694, node, qText);
      return;
    }
    const int32_t ts = UniqueTypeScopeOf(k, q);
    if (ts == 0) {
      if (!FirstComponentIsTypeOrNs(k, q)) ReportAt(k, kVXA0694, node, qText);
      return;
    }
    const int32_t found = LookupInScope(*k.symbols, ts, LowerIdOf(k, static_cast<int32_t>(d.name)));
    if (found == 0 || !HasBody(k, node)) ReportNewName(k, node, true, found == 0);
    return;
  }
  if (!isProc && (UniqueTypeScopeOf(k, q) != 0 || (IsRedimForm(d) && d.a == 0))) return;
  const int32_t found = LookupInScope(*k.symbols, ns, LowerIdOf(k, static_cast<int32_t>(d.name)));
  const bool inType = UniqueTypeScopeOf(k, q) != 0;
  if (found == 0) {
    ReportNewName(k, node, inType, true);
  } else if (isProc) {
    const bool body = HasBody(k, node);
    if (body && (SymFlagsOf(k, found) & kSymImported)) ReportAt(k, kVXA0864, node, QualifiedName(k, d), qText);
    else if (!body) ReportNewName(k, node, inType, false);
  } else if (!IsRedimForm(d) && !(SymFlagsOf(k, found) & kSymExtern)) {
    ReportNewName(k, node, inType, false);
  }
}

// The statements of a body, read in place from the item pool: the list of
// an N_BLOCK or N_MODULE, the declarations of an N_NAMESPACE; empty for
// anything else.
struct Statements {
  const Checker* k;
  int32_t start, count;
  size_t size() const { return count > 0 ? static_cast<size_t>(count) : 0; }
  int32_t operator[](size_t i) const { return PoolItem(*k, start, count, static_cast<int32_t>(i)); }
};

Statements BodyStatements(const Checker& k, int32_t body) {
  const uint16_t kind = KindOf(k, body);
  if (kind == N_BLOCK || kind == N_MODULE) {
    const ListHeader h = NodeListRecord(k, body);
    return Statements{&k, h.start, h.count};
  }
  if (kind == N_NAMESPACE) {
    const DeclRecord& d = NodeDeclRecord(k, body);
    return Statements{&k, d.start, d.count};
  }
  return Statements{&k, 0, 0};
}

bool SameQualifiedName(Checker& k, const DeclRecord& a, const DeclRecord& b) {
  return LowerIdOf(k, static_cast<int32_t>(a.qualifier)) == LowerIdOf(k, static_cast<int32_t>(b.qualifier)) &&
         LowerIdOf(k, static_cast<int32_t>(a.name)) == LowerIdOf(k, static_cast<int32_t>(b.name));
}

// An earlier qualified definition of the same name among the statements
// before position `before`.
bool DefinedEarlier(Checker& k, const Statements& statements, size_t before, const DeclRecord& item) {
  for (size_t i = 0; i < before; ++i) {
    if (KindOf(k, statements[i]) != N_VAR) continue;
    const DeclRecord& v = NodeDeclRecord(k, statements[i]);
    for (int32_t j = 0; j < v.count; ++j) {
      const int32_t other = DeclItem(k, v, j);
      if (IsQualifiedDefinition(k, other) && SameQualifiedName(k, NodeDeclRecord(k, other), item)) return true;
    }
  }
  return false;
}

void CheckQualifiedVar(Checker& k, const Statements& statements, size_t at) {
  const int32_t var = statements[at];
  const int32_t scope = NodeScope(*k.nodeInfo, var);
  const DeclRecord& v = NodeDeclRecord(k, var);
  for (int32_t j = 0; j < v.count; ++j) {
    const int32_t item = DeclItem(k, v, j);
    if (KindOf(k, item) != N_VAR_ITEM || !(FlagsOf(k, item) & NF_QUALIFIED)) continue;
    const DeclRecord& d = NodeDeclRecord(k, item);
    const int32_t q = static_cast<int32_t>(d.qualifier);
    if (q == 0) continue;
    const std::string name = QualifiedName(k, d);
    if (ScopeKindAt(k, scope) == kScopeNamespace) {
      const int32_t first = LookupName(*k.symbols, scope, LowerIdOfText(k, FirstPart(QualifierText(k, q))));
      const int32_t named = NamespaceScopeOfPath(k, q);
      if (SymKindOf(k, first) != kDeclNamespace || named == 0) continue;
      bool nested = false;
      int32_t up = ScopeParentAt(k, named);
      for (int32_t steps = 0; up != 0 && steps < kPathParts && !nested; ++steps, up = ScopeParentAt(k, up))
        nested = up == scope;
      if (!nested) ReportAt(k, kVXA0886, item, name);
    } else if ((FlagsOf(k, var) & NF_SHARED) && NamespaceScopeOfPath(k, q) != 0) {
      ReportAt(k, kVXA0761, item, name);
    } else if (IsQualifiedDefinition(k, item) && DefinedEarlier(k, statements, at, d)) {
      ReportAt(k, kVXA0762, item, name);
    }
  }
}

// `qualified`: whether the unit has a qualified item at all; without one
// the walk only looks for bodies nested too deep.
void CheckQualifiedDefinitionsAt(Checker& k, int32_t body, int32_t depth, bool qualified) {
  if (depth > kCheckNesting) {
    ReportCheckNesting(k, body);
    return;
  }
  const Statements statements = BodyStatements(k, body);
  for (size_t i = 0; i < statements.size(); ++i) {
    const int32_t n = statements[i];
    switch (KindOf(k, n)) {
      case N_SCOPE:
      case N_PROC: CheckQualifiedDefinitionsAt(k, NodeDeclRecord(k, n).b, depth + 1, qualified); break;
      case N_NAMESPACE: CheckQualifiedDefinitionsAt(k, n, depth + 1, qualified); break;
      case N_VAR:
        if (qualified) CheckQualifiedVar(k, statements, i);
        break;
      default: break;
    }
  }
}

}  // namespace

bool IsQualifiedDefinition(const Checker& k, int32_t item) {
  if (KindOf(k, item) != N_VAR_ITEM || !(FlagsOf(k, item) & NF_QUALIFIED)) return false;
  const DeclRecord& d = NodeDeclRecord(k, item);
  if (d.qualifier == 0 || d.a == 0) return false;
  return d.c == 0 || KindOf(k, d.c) != N_BLOCK || ListCount(k, d.c) == 0;
}

void CheckQualifiedDefinitions(Checker& k, int32_t root) {
  if (QualifiedVarItems(k).size() > 0) {
    CheckQualifiedDefinitionsAt(k, root, 0, true);
    return;
  }
  // Without a qualified item the walk only looks for bodies nested too
  // deep. A body at depth d is reached through d procedures, scopes and
  // namespaces, each a statement of the body before, and all but the first
  // none of the root's statements: with fewer than kCheckNesting such nodes
  // outside the root's statements no body lies too deep, and nothing below
  // the root's statements needs to be read.
  int64_t nested = static_cast<int64_t>(NodesOfKind(k, N_PROC).size()) +
                   static_cast<int64_t>(NodesOfKind(k, N_SCOPE).size()) +
                   static_cast<int64_t>(NodesOfKind(k, N_NAMESPACE).size());
  if (nested < kCheckNesting) return;
  std::vector<int32_t> outer;
  const Statements statements = BodyStatements(k, root);
  for (size_t i = 0; i < statements.size(); ++i) {
    const int32_t n = statements[i];
    const uint16_t kind = KindOf(k, n);
    if (kind == N_PROC || kind == N_SCOPE || kind == N_NAMESPACE) outer.push_back(n);
  }
  if (nested - static_cast<int64_t>(outer.size()) < kCheckNesting) return;
  // The walk from the root's statements on, in their order, as
  // CheckQualifiedDefinitionsAt takes them.
  for (int32_t n : outer) {
    if (KindOf(k, n) == N_NAMESPACE) CheckQualifiedDefinitionsAt(k, n, 1, false);
    else CheckQualifiedDefinitionsAt(k, NodeDeclRecord(k, n).b, 1, false);
  }
}

void CheckQualifiedNames(Checker& k) {
  // The qualified items and procedures in node order: each kind's few
  // qualified ones are picked out first and only they are merged.
  std::vector<int32_t> qualified;
  for (int32_t n : QualifiedVarItems(k)) qualified.push_back(n);
  const size_t items = qualified.size();
  for (int32_t n : NodesOfKind(k, N_PROC))
    if (FlagsOf(k, n) & NF_QUALIFIED) qualified.push_back(n);
  std::inplace_merge(qualified.begin(), qualified.begin() + static_cast<std::ptrdiff_t>(items), qualified.end());
  for (int32_t n : qualified) {
    const uint16_t kind = NodeKindAt(*k.tree, n);
    const int32_t q = static_cast<int32_t>(NodeDeclRecord(k, n).qualifier);
    const bool isProc = kind == N_PROC;
    const int32_t scope = NodeScope(*k.nodeInfo, n);
    const bool generic = QualifierText(k, q).find('(') != std::string_view::npos;
    if (isProc && scope != 0 && !generic && FirstComponentIsTypeOrNs(k, q)) {
      // A namespace nested in another is not seen from outside it unqualified.
      const std::string_view first = FirstPart(QualifierText(k, q));
      const int32_t id = LowerIdOfText(k, first);
      if (LookupNameAs(*k.symbols, scope, id, true) == 0 && LookupName(*k.symbols, scope, id) == 0) {
        ReportAt(k, kVXA0922, n, first);
        continue;
      }
    }
    CheckQualifiedNode(k, n, isProc, NamespaceScopeOfPath(k, q));
  }
}

void CheckUndeclaredMemberBodies(Checker& k) {
  for (int32_t n : NodesOfKind(k, N_PROC)) {
    const DeclRecord& d = NodeDeclRecord(k, n);
    if (d.qualifier == 0 || !HasBody(k, n)) continue;
    const std::string_view q = QualifierText(k, static_cast<int32_t>(d.qualifier));
    std::string path, typeName, member;
    if (d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR) {
      path = q;
      typeName = NameText(k, static_cast<int32_t>(d.name));
      member = d.op == KW_CONSTRUCTOR ? "__ctor" : "__dtor";
    } else if (d.op == KW_PROPERTY) {
      const size_t dot = q.rfind('.');
      if (dot == std::string_view::npos) continue;
      path = q.substr(0, dot);
      typeName = q.substr(dot + 1);
      member = NameText(k, static_cast<int32_t>(d.name));
    } else {
      continue;
    }
    const int32_t ns = NamespaceScopeOfPath(k, static_cast<int32_t>(InternName(*k.interner, path)));
    if (ns == 0) continue;
    const int32_t type = LookupInScopeAs(*k.symbols, ns, LowerIdOfText(k, typeName), true);
    const int32_t members = SymKindOf(k, type) == kDeclType ? SymMemberScope(k, type) : 0;
    if (members == 0) continue;
    int32_t s = LookupInScope(*k.symbols, members, LowerIdOfText(k, member));
    bool declared = false;
    for (int32_t steps = 0; s != 0 && steps < kCheckOverloadSteps && !declared; ++steps, s = SymNextOverload(k, s)) {
      const int32_t decl = SymDeclNodeOf(k, s);
      declared = decl != n && KindOf(k, decl) == N_PROC && !HasBody(k, decl);
    }
    if (!declared) ReportAt(k, kVXA0722, n, std::string(q));
  }
}

}  // namespace vexa
