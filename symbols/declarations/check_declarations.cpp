// Declarations whose storage cannot be laid out or kept: bare zstring and
// wstring, variables of type ANY, typedefs naming themselves, bounds on a
// COMMON array, ellipsis bounds without a count, arrays of a TYPE whose
// destructor is not cdecl, const variables left unset, REDIM SHARED inside
// a procedure, and byref results of a type nothing declares or that is
// declared below the call.
#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/declarations/declaration_checks.h"
#include "symbols/linkage/module_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kBelowRounds = 16;

// Empty when the type reference `t` (with its record `d`), neither a
// pointer nor a procedure type, names no bare zstring or wstring. A length
// that does not fold to a positive constant (`zstring * n` of a variable,
// `zstring * 0`) leaves the type bare as well, and such storage has no
// size to be laid out with.
std::string_view BareStringOf(Checker& k, int32_t t, const DeclRecord& d) {
  if (d.op != KW_ZSTRING && d.op != KW_WSTRING) return "";
  if (d.c != 0) {
    const int32_t type = Unqual(k, TypeOfNode(k, t));
    if (type == 0 || TypeKindOf(*k.types, type) != kTkBuiltin) return "";
  }
  return d.op == KW_ZSTRING ? "zstring" : "wstring";
}

// Empty when the type is no bare zstring or wstring.
std::string_view BareStringTypeName(Checker& k, int32_t t) {
  if (KindOf(k, t) != N_TYPEREF || (FlagsOf(k, t) & (NF_PTR | NF_PROC_TYPE))) return "";
  return BareStringOf(k, t, NodeDeclRecord(k, t));
}

bool ByrefResultProc(const Checker& k, int32_t proc, const DeclRecord& d) {
  return (FlagsOf(k, proc) & NF_BYREF) || (d.declFlags & kModByrefResult);
}

// Marks the lower-cased names of the unit's typedefs by id, from nothing,
// for a symbol table that has grown since they were last marked.
[[gnu::noinline]] void MarkTypedefNamesAgain(Checker& k) {
  const size_t symbols = k.symbols->symbols.size();
  std::fill(k.index.typedefNames.begin(), k.index.typedefNames.end(), uint8_t{0});
  k.index.anyTypedef = false;
  for (int32_t s : SymbolsOfKind(k, kDeclTypedef)) {
    k.index.anyTypedef = true;
    const size_t at = static_cast<size_t>(LowerIdOf(k, SymNameOf(k, s)));
    if (at >= k.index.typedefNames.size()) k.index.typedefNames.resize(at + 1, 0);
    k.index.typedefNames[at] = 1;
  }
  k.index.typedefNamesAt = symbols;
}

// The marks, made again only once a symbol was added: in line, since the
// test is made for every DIM item.
inline void MarkTypedefNames(Checker& k) {
  if (k.symbols->symbols.size() != k.index.typedefNamesAt) MarkTypedefNamesAgain(k);
}

// Whether some typedef of the unit has the lower-cased name (the names
// marked): a name no typedef has cannot look one up.
bool NamesSomeTypedef(const Checker& k, int32_t lower) {
  return lower >= 0 && static_cast<size_t>(lower) < k.index.typedefNames.size() && k.index.typedefNames[static_cast<size_t>(lower)];
}

// The first tests of IsTypedefCycle, in line for the DIM items: false when
// no typedef can be met from the type reference `t`, whose record is `td`.
inline bool MayBeTypedefCycle(Checker& k, int32_t t, const DeclRecord& td) {
  MarkTypedefNames(k);
  if (!k.index.anyTypedef) return false;
  return SymOf(k, t) != 0 || td.name == 0 || td.qualifier != 0 ||
         NamesSomeTypedef(k, LowerIdOf(k, static_cast<int32_t>(td.name)));
}

bool IsTypedefCycle(Checker& k, int32_t t, int32_t scope) {
  // A cycle runs through typedefs only: without any there is none to find.
  MarkTypedefNames(k);
  if (!k.index.anyTypedef) return false;
  int32_t s = SymOf(k, t);
  const DeclRecord& td = NodeDeclRecord(k, t);
  if (s == 0 && td.name != 0 && td.qualifier == 0) {
    const int32_t lower = LowerIdOf(k, static_cast<int32_t>(td.name));
    if (!NamesSomeTypedef(k, lower)) return false;
    s = LookupNameAs(*k.symbols, scope, lower, true);
  }
  std::vector<int32_t> passed;
  for (int32_t steps = 0; steps < 32; ++steps) {
    if (SymKindOf(k, s) != kDeclTypedef) return false;
    for (int32_t p : passed)
      if (p == s) return true;
    passed.push_back(s);
    const int32_t d = SymDeclNodeOf(k, s);
    const DeclRecord& dd = NodeDeclRecord(k, d);
    if (KindOf(k, d) != N_TYPEREF || (FlagsOf(k, d) & (NF_PTR | NF_ARRAY | NF_PROC_TYPE)) || dd.name == 0 ||
        dd.qualifier != 0 || dd.count != 0)
      return false;
    int32_t next = SymOf(k, d);
    if (next == 0) next = LookupNameAs(*k.symbols, SymScopeOf(k, s), LowerIdOf(k, static_cast<int32_t>(dd.name)), true);
    s = next;
  }
  return false;
}

// An alias spelled like a fixed-width builtin ("int32" ...) that stands for
// a builtin: declared by the language, never "below" a use.
bool IsFixedWidthAlias(Checker& k, int32_t s) {
  static constexpr std::string_view kNames[] = {"int8",  "uint8",  "int16",  "uint16",  "int32",   "uint32",
                                                "int64", "uint64", "int128", "uint128", "float32", "float64"};
  const std::string_view lower = InternedView(*k.interner, LowerIdOf(k, SymNameOf(k, s)));
  for (std::string_view n : kNames)
    if (n == lower) return TypeKindAt(k, Unqual(k, SymTypeOf(k, s))) == kTkBuiltin;
  return false;
}

// An array bound written as text: no string converts to a number, and the
// declaration used to build as though the bound were some number.
bool ReportTextBound(Checker& k, int32_t bounds) {
  auto text = [&](int32_t x) {
    if (x == 0 || !IsAnyStringType(k, StripByref(k, TypeOfNode(k, x)))) return false;
    ReportAt(k, kVXA0702, x);
    return true;
  };
  for (int32_t j = 0; j < ListCount(k, bounds); ++j) {
    const int32_t b = ListItem(k, bounds, j);
    if (KindOf(k, b) == N_CASE_RANGE) {
      const DeclRecord& rr = NodeDeclRecord(k, b);
      if (text(rr.a) || text(rr.b)) return true;
    } else if (text(b)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void CheckVarItems(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  const uint16_t kw = d.op;
  const int32_t scope = NodeScope(*k.nodeInfo, n);
  const uint16_t lineFlags = FlagsOf(k, n);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const DeclRecord& r = NodeDeclRecord(k, item);
    const uint16_t itemFlags = FlagsOf(k, item);
    // The written type is read once for the rules below on it.
    const uint16_t typeFlags = FlagsOf(k, r.a);
    const DeclRecord& typeRef = NodeDeclRecord(k, r.a);
    const bool plainRef = KindOf(k, r.a) == N_TYPEREF && !(typeFlags & (NF_PTR | NF_PROC_TYPE));
    // Spelled out only for a diagnostic: most items have none.
    auto name = [&] { return NameText(k, static_cast<int32_t>(r.name)); };
    // The compiler's own type names are not reported when they are missing,
    // as the names it generates resolve later; one the user wrote that
    // names nothing is reported here, where the variable needs it.
    if (plainRef && typeRef.qualifier == 0 && TypeOfNode(k, r.a) == 0 && SymOf(k, r.a) == 0 && typeRef.name != 0) {
      const std::string typeName = NameText(k, static_cast<int32_t>(typeRef.name));
      if (typeName.size() > 6 && AsciiLower(typeName).rfind("__vxa_", 0) == 0) {
        ReportAt(k, kVXA0808, r.a, typeName);
        continue;
      }
    }
    if (!((lineFlags | itemFlags) & NF_BYREF) && plainRef) {
      const std::string_view bare = BareStringOf(k, r.a, typeRef);
      if (!bare.empty()) {
        ReportAt(k, kVXA0996, item, name(), bare);
        continue;
      }
    }
    // A shared variable lives at module level; declared inside a procedure
    // or a block it would outlive the place it is written in.
    if (kw != KW_REDIM && (lineFlags & NF_SHARED)) {
      const int32_t sk = ScopeKindAt(k, scope);
      if (sk == kScopeProc || sk == kScopeBlock) {
        ReportAt(k, kVXA0726, item, name());
        continue;
      }
    }
    if (kw == KW_REDIM && (lineFlags & NF_SHARED)) {
      const int32_t sk = ScopeKindAt(k, scope);
      if (sk == kScopeProc || sk == kScopeBlock) {
        int32_t s = SymOf(k, item);
        if (s == 0) s = LookupNameAs(*k.symbols, scope, LowerIdOf(k, static_cast<int32_t>(r.name)), false);
        if (s != 0 && SymDeclNodeOf(k, s) != item) {
          ReportAt(k, kVXA0726, item, name());
          continue;
        }
      }
    }
    if (KindOf(k, r.c) == N_BLOCK) {
      if (ReportTextBound(k, r.c)) continue;
      bool given = false, ellipsis = false;
      for (int32_t j = 0; j < ListCount(k, r.c); ++j) {
        const int32_t b = ListItem(k, r.c, j);
        if (!(KindOf(k, b) == N_IDENT && IdentIs(k, b, "any"))) given = true;
        if (KindOf(k, b) == N_ELLIPSIS) ellipsis = true;
        if (KindOf(k, b) == N_CASE_RANGE) {
          const DeclRecord& rr = NodeDeclRecord(k, b);
          if (KindOf(k, rr.a) == N_ELLIPSIS || KindOf(k, rr.b) == N_ELLIPSIS) ellipsis = true;
        }
      }
      if (kw == KW_COMMON && given) {
        ReportAt(k, kVXA0894, item, name());
        continue;
      }
      if (ellipsis) {
        if (kw == KW_REDIM) {
          ReportAt(k, kVXA0896, item, name());
          continue;
        }
        if (r.b == 0 || kw == KW_EXTERN) {
          ReportAt(k, kVXA0895, item, name());
          continue;
        }
      }
    }
    if (kw != KW_REDIM && plainRef) {
      if (typeRef.op == KW_ANY) {
        ReportAt(k, kVXA0898, item, name());
        continue;
      }
      if (MayBeTypedefCycle(k, r.a, typeRef) && IsTypedefCycle(k, r.a, scope)) {
        ReportWithName(k, kVXA0899, item, static_cast<int32_t>(typeRef.name));
        continue;
      }
    }
    if ((kw == KW_REDIM || (itemFlags & NF_ARRAY)) && r.a != 0) {
      const int32_t t = Unqual(k, TypeOfNode(k, r.a));
      if (TypeKindAt(k, t) == kTkUdt) {
        const int32_t dtor = SymDeclNodeOf(k, FindTypeMember(k, t, "__dtor"));
        if (KindOf(k, dtor) == N_PROC && (NodeDeclRecord(k, dtor).declFlags & (kModStdcall | kModPascal))) {
          ReportAt(k, kVXA0913, item, name(), TypeNameAsWritten(*k.types, t));
          continue;
        }
      }
    }
    // The flag is asked before the initialiser's name is spelled.
    if (kw != KW_REDIM && (typeFlags & NF_CONST_TYPE) && KindOf(k, r.b) == N_IDENT && IdentIs(k, r.b, "any"))
      ReportAt(k, kVXA0897, r.b, name());
  }
}

void CheckFieldDeclaration(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  const std::string_view bare = BareStringTypeName(k, d.a);
  const std::string_view lower = InternedView(*k.interner, LowerIdOf(k, static_cast<int32_t>(d.name)));
  if (!bare.empty() && lower != "base") {
    ReportAt(k, kVXA0996, n, NameText(k, static_cast<int32_t>(d.name)), bare);
    return;
  }
  const bool plainRef = KindOf(k, d.a) == N_TYPEREF && !(FlagsOf(k, d.a) & (NF_PTR | NF_PROC_TYPE));
  // A field holds no ANY, as a variable does not: only a pointer to it.
  // Untold, its reads reached the lowering with no type to read.
  if (plainRef && NodeDeclRecord(k, d.a).op == KW_ANY && d.name != 0) {
    const std::string lowerName = NameText(k, static_cast<int32_t>(d.name));
    ReportAt(k, kVXA0898, n, k.sourceTable ? DeclaredSpelling(*k.sourceTable, lowerName, OffsetOf(k, n)) : lowerName);
    return;
  }
  if (plainRef && IsTypedefCycle(k, d.a, NodeScope(*k.nodeInfo, n)))
    ReportWithName(k, kVXA0899, n, static_cast<int32_t>(NodeDeclRecord(k, d.a).name));
}

void CheckIncompleteByrefResults(Checker& k) {
  // The procedures returning byref, in node order: a call is looked at only
  // when its callee's declaration is one of them.
  std::vector<int32_t> byrefProcs;
  if (!(ProcNodeFlagsUnion(k) & NF_BYREF) && !(ProcFlagsUnion(k) & kModByrefResult)) return;
  for (int32_t n : NodesOfKind(k, N_PROC))
    if (ByrefResultProc(k, n, NodeDeclRecord(k, n))) byrefProcs.push_back(n);
  if (byrefProcs.empty()) return;
  // The calls whose address is taken are marked once a call of one of them
  // is met.
  const int32_t count = NodeCount(*k.tree);
  std::vector<uint8_t> marks;
  for (int32_t i : NodesOfKind(k, N_CALL)) {
    if (ListHead(k, i) == 0) continue;
    int32_t s = SymOf(k, i);
    if (s == 0) s = SymOf(k, ListHead(k, i));
    const int32_t decl = SymDeclNodeOf(k, s);
    if (SymKindOf(k, s) != kDeclProc || !std::binary_search(byrefProcs.begin(), byrefProcs.end(), decl)) continue;
    if (marks.empty()) {
      marks.assign(static_cast<size_t>(count) + 1, 0);
      for (int32_t a : NodesOfKind(k, N_ADDROF)) {
        const int32_t o = UnwrapParens(k, NodeUnaryOperand(k, a));
        if (o > 0 && o <= count) marks[static_cast<size_t>(o)] = 1;
      }
    }
    if (marks[static_cast<size_t>(i)]) continue;
    const DeclRecord& pd = NodeDeclRecord(k, decl);
    if (KindOf(k, pd.a) != N_TYPEREF || (FlagsOf(k, pd.a) & (NF_PTR | NF_PROC_TYPE))) continue;
    const int32_t T = StripByref(k, TypeOfNode(k, pd.a));
    if (TypeKindAt(k, T) == kTkForward) {
      ReportWithName(k, kVXA0810, i, TypeNameOf(*k.types, T));
      continue;
    }
    const std::string below = DeclaredBelowName(k, pd.a, i);
    if (!below.empty()) ReportAt(k, kVXA0811, i, below);
  }
}

std::string DeclaredBelowName(Checker& k, int32_t typeRef, int32_t use) {
  if (use == 0) use = typeRef;
  int32_t s = SymOf(k, typeRef);
  for (int32_t round = 0; round < kBelowRounds; ++round) {
    const Symbol* sym = SymbolAt(*k.symbols, s);
    if (!sym) return "";
    const bool later = sym->declaredAt != 0 && sym->declaredAt > use;
    if (round == 0 && sym->kind != kDeclTypedef) return "";
    if (round > 0 && sym->kind == kDeclType)
      return later && !IsModuleLevelSymbol(*k.symbols, s) ? SymName(k, s) : "";
    if (sym->kind != kDeclTypedef) return "";
    if (round > 0 && later) {
      if (IsFixedWidthAlias(k, s) || IsModuleLevelSymbol(*k.symbols, s)) return "";
      return SymName(k, s);
    }
    const int32_t d = SymDeclNodeOf(k, s);
    const DeclRecord& dd = NodeDeclRecord(k, d);
    if (KindOf(k, d) != N_TYPEREF || (FlagsOf(k, d) & (NF_PTR | NF_ARRAY | NF_PROC_TYPE)) || dd.qualifier != 0 ||
        dd.a != 0 || dd.b != 0 || dd.c != 0 || dd.count != 0)
      return "";
    int32_t next = SymOf(k, d);
    if (next == 0 && dd.name != 0)
      next = LookupNameAs(*k.symbols, SymScopeOf(k, s), LowerIdOf(k, static_cast<int32_t>(dd.name)), true);
    s = next;
  }
  return "";
}

}  // namespace vexa
