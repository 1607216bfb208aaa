// The statement walk of name resolution: every statement and declaration is
// dispatched by kind, expressions go to the expression resolver, ambiguous
// statements are classified as calls or assignments (with the two rewrites
// that only resolution can decide), constant select cases are checked, loop
// variables, `with` objects, spawn frames and #undef are handled.
#include <cctype>
#include <string>
#include <unordered_map>

#include "src/lexer/keywords.h"
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"
#include "symbols/slices/slices.h"

namespace vexa {

using namespace resolve;

namespace {

// Appends a run of items to the shared list; returns the index of the first.
int32_t AppendItems(Resolver& r, const std::vector<int32_t>& items) {
  int32_t first = static_cast<int32_t>(r.tree->items.size());
  for (int32_t n : items) r.tree->items.push_back(n);
  return first;
}

int32_t NewListNode(Resolver& r, uint16_t kind, uint32_t offset, int32_t head, const std::vector<int32_t>& items) {
  int32_t first = AppendItems(r, items);
  AstPushRecord(*r.tree, ListHeader{head, first, static_cast<int32_t>(items.size())});
  return NewNode(r, kind, offset, static_cast<int32_t>(r.tree->lists.size()) - 1);
}

int32_t NewBinaryNode(Resolver& r, uint16_t op, uint32_t offset, int32_t left, int32_t right, uint16_t flags) {
  AstPushBinaryRecord(*r.tree, BinaryRecord{op, left, right});
  int32_t node = NewNode(r, N_BINARY, offset, static_cast<int32_t>(r.tree->binaries.size()) - 1);
  OrNodeFlags(*r.tree, node, flags);
  return node;
}

ConstValue Fold(Resolver& r, int32_t node, int32_t scope, int32_t width) {
  return EvalIntConst(ConstInputOf(r, width), node, scope, 0);
}

bool FoldInt64(Resolver& r, int32_t node, int32_t scope, int64_t& value) {
  ConstValue v = Fold(r, node, scope, 64);
  if (!v.ok) return false;
  value = static_cast<int64_t>(v.lo);
  return true;
}

// The member access of `X.m` or of the callee of `X.m(...)`; 0 otherwise.
int32_t LeftMemberAccess(Resolver& r, int32_t lhs) {
  if (Kind(r, lhs) == N_MEMBER) return lhs;
  if (Kind(r, lhs) == N_CALL) {
    int32_t callee = List(r, lhs).head;
    if (Kind(r, callee) == N_MEMBER) return callee;
  }
  return 0;
}

// The user type of a type through byref and pointer layers; 0 when none.
int32_t UdtThroughLayers(Resolver& r, int32_t type) {
  for (int32_t steps = 0; type != 0 && steps < 16; ++steps) {
    type = TypeUnqualified(*r.types, type);
    uint8_t k = TypeKindOf(*r.types, type);
    if (k == kTkUdt) return type;
    if (k != kTkByref && k != kTkPointer) return 0;
    type = TypeBaseOf(*r.types, type);
  }
  return 0;
}

int32_t MemberScopeOfType(Resolver& r, int32_t type) {
  const Symbol* s = SymbolAt(*r.symbols, TypeSymbolOfType(r, type));
  return s ? s->memberScope : 0;
}

bool IsPropertyProc(Resolver& r, int32_t proc) {
  int32_t decl = SymDeclNode(r, proc);
  if (Kind(r, decl) != N_PROC) return false;
  DeclRecord d = Decl(r, decl);
  return d.op == KW_PROPERTY && d.a == 0;
}

// Member-call rewrite of `X.m args` where X is a procedure: the statement
// becomes a call of X whose first argument reads `.m` from the innermost
// `with` object.
void RewriteMemberCall(Resolver& r, int32_t node, int32_t scope) {
  if (!HasDecl(r, node)) return;
  const DeclRecord stmt = Decl(r, node);
  const DeclRecord* d = &stmt;
  if (d->op != 0) return;
  int32_t lhs = d->a;
  int32_t member = LeftMemberAccess(r, lhs);
  if (member == 0) return;
  BinaryRecord m = Binary(r, member);
  int32_t x = m.left;
  bool plainIdent = Kind(r, x) == N_IDENT && NodeSymbol(*r.info, member) == 0;
  bool nestedMember = false;
  if (Kind(r, x) == N_MEMBER) {
    int32_t base = Binary(r, x).left;
    nestedMember = base == 0 || Kind(r, base) == N_GLOBALSCOPE;
  }
  if (!plainIdent && !nestedMember) return;
  int32_t xs = NodeSymbol(*r.info, x);
  bool isProc = SymKind(r, xs) == kDeclProc;
  bool dummy = false;
  if (!isProc && !(Kind(r, x) == N_IDENT && xs == 0 && IsBuiltinProcName(LowerText(r, IdentName(r, x)), dummy)))
    return;
  r.tree->binaries[static_cast<size_t>(NodeAt(*r.tree, member).payload)].left = 0;
  std::vector<int32_t> args;
  for (int32_t i = 0; i < d->count; ++i) args.push_back(Item(r, d->start, i));
  std::vector<int32_t> list;
  if (!args.empty() && Kind(r, args[0]) == N_ELIDED) {
    list.push_back(lhs);
    list.insert(list.end(), args.begin() + 1, args.end());
  } else if (!args.empty() && lhs == member) {
    int32_t call = NewListNode(r, N_CALL, NodeOffsetAt(*r.tree, member), member, {args[0]});
    list.push_back(call);
    list.insert(list.end(), args.begin() + 1, args.end());
  } else {
    list.push_back(lhs);
    list.insert(list.end(), args.begin(), args.end());
  }
  int32_t first = AppendItems(r, list);
  {
    DeclEditor w = DeclRef(r, node);
    w->start = first;
    w->count = static_cast<int32_t>(list.size());
    w->a = x;
  }
  OrNodeFlags(*r.tree, x, 0x0004);
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  ResolveIdentifier(r, list[0], scope);
}

// The symbol an assignment or call statement acts on.
int32_t TargetSymbol(Resolver& r, int32_t lhs) {
  int32_t root = lhs;
  for (int32_t steps = 0; steps < 64; ++steps) {
    uint16_t k = Kind(r, root);
    if (k == N_CALL || k == N_INDEX) root = List(r, root).head;
    else if (k == N_MEMBER) root = Binary(r, root).left;
    else break;
  }
  int32_t target = NodeSymbol(*r.info, root);
  int32_t member = LeftMemberAccess(r, lhs);
  if (member != 0 && NodeSymbol(*r.info, member) != 0) target = NodeSymbol(*r.info, member);
  return target;
}

// The procedure that a left-hand call `B.m(...)` names through B's type.
int32_t MemberProcOfCall(Resolver& r, int32_t lhs, int32_t target) {
  int32_t callee = List(r, lhs).head;
  if (Kind(r, callee) != N_MEMBER) return 0;
  BinaryRecord m = Binary(r, callee);
  int32_t own = NodeSymbol(*r.info, m.right);
  if (SymKind(r, own) == kDeclProc) return own;
  if (SymKind(r, NodeSymbol(*r.info, callee)) == kDeclProc) return NodeSymbol(*r.info, callee);
  int32_t type = 0;
  if (target != 0) {
    const Symbol* t = SymbolAt(*r.symbols, target);
    type = t ? t->type : 0;
  } else {
    int32_t b = m.left;
    for (int32_t steps = 0; steps < 7; ++steps) {
      if (Kind(r, b) == N_PAREN && List(r, b).count == 1) b = Item(r, List(r, b).start, 0);
      else if (Kind(r, b) == N_DEREF) b = UnaryOperand(r, b);
      else break;
    }
    const Symbol* bs = SymbolAt(*r.symbols, NodeSymbol(*r.info, b));
    type = bs ? bs->type : 0;
  }
  int32_t udt = UdtThroughLayers(r, type);
  int32_t scope = MemberScopeOfType(r, udt);
  int32_t name = Lower(r, IdentName(r, m.right));
  if (scope == 0 || name == 0) return 0;
  int32_t found = LookupInScope(*r.symbols, scope, name);
  return SymKind(r, found) == kDeclProc ? found : 0;
}

bool IsConstTarget(Resolver& r, int32_t target) {
  const Symbol* s = SymbolAt(*r.symbols, target);
  if (!s) return false;
  if (s->kind == kDeclConst || (s->flags & kSymConstant)) return true;
  return s->type != 0 && TypeIsConst(*r.types, s->type) && !IsSpanOrSliceType(*r.types, s->type);
}

// Whether the body being resolved is `proc`'s own: `proc` itself, or an
// instance of the generic `proc`, which is named as the generic with its
// type arguments ("pick<8>") and in whose copied body the name still finds
// the generic.
bool ResolvingBodyOf(Resolver& r, int32_t proc) {
  if (proc == 0 || r.currentProc == 0) return false;
  if (proc == r.currentProc) return true;
  if (SymKind(r, proc) != kDeclProc) return false;  // most targets: no names to compare
  const std::string generic = SymName(r, proc) + "<";
  return SymName(r, r.currentProc).compare(0, generic.size(), generic) == 0;
}

// What a result assignment sets, when the code it stands in gives no result
// (a SUB, a property setter, an operator, constructor or destructor without
// a result type, the code outside every procedure): the text that names that
// code, "" when it does give one. A FUNCTION written without a result type
// is told so at its header and is not named here.
std::string CodeWithoutResult(Resolver& r) {
  if (r.currentProcNode == 0) return "code outside every procedure";
  const DeclRecord d = Decl(r, r.currentProcNode);
  if (d.a != 0) return "";
  const std::string name = WrittenProcName(r, r.currentProcNode);
  switch (d.op) {
    case KW_SUB: return name.rfind("__vxa_lambda_", 0) == 0 ? "the 'sub( ... )'" : "the sub '" + name + "'";
    case KW_PROPERTY: return "the property setter '" + name + "'";
    case KW_OPERATOR: return "the operator '" + name + "'";
    case KW_CONSTRUCTOR: return "a constructor";
    case KW_DESTRUCTOR: return "a destructor";
    default: return "";
  }
}

// The word that starts at `offset`, as written; `fallback` without sources.
std::string WrittenWordAt(Resolver& r, int32_t offset, const std::string& fallback) {
  if (!r.sources) return fallback;
  const SourceLocation loc = ResolveLocation(*r.sources, offset);
  const SourceFile* f = SourceFileAt(*r.sources, loc.file);
  if (!f || loc.offset < 0) return fallback;
  const size_t start = static_cast<size_t>(loc.offset);
  size_t end = start;
  while (end < f->text.size() && (std::isalnum(static_cast<unsigned char>(f->text[end])) || f->text[end] == '_')) ++end;
  return end > start ? f->text.substr(start, end - start) : fallback;
}

// A result assignment (`Tally = 3`, `Function = 3`) where there is no
// result to set is the program's error, at the name assigned; left to pass,
// the lowering has no result to store it in and stops the build.
bool ReportResultWithoutResult(Resolver& r, int32_t node, int32_t lhs) {
  const std::string code = CodeWithoutResult(r);
  if (code.empty()) return false;
  Report(r, kVXA1325, Offset(r, lhs), code, WrittenWordAt(r, Offset(r, lhs), "function"));
  SetNodeStmtClass(*r.info, node, kStmtError);
  return true;
}

void ResolveAmbiguous(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  // Only a statement without an operator can be a visitor's call or a
  // member call to rewrite; an assignment skips both.
  if (d.op == 0) NoteVisitStatement(r, node, scope);
  ResolveIdentifier(r, d.a, scope);
  ResolveIdentifier(r, d.b, scope);
  for (int32_t i = 0; i < d.count; ++i) ResolveIdentifier(r, Item(r, d.start, i), scope);
  if (Kind(r, d.a) == N_FUNCRESULT) {
    if (ReportResultWithoutResult(r, node, d.a)) return;
    SetNodeStmtClass(*r.info, node, kStmtFunctionResult);
    ++r.stats->assignments;
    return;
  }
  if (Decl(r, node).op == 0) RewriteMemberCall(r, node, scope);
  d = Decl(r, node);
  if (d.op == TK_BSLASHEQ || d.op == KW_MOD) CheckConstDivisor(r, node, scope);
  const int32_t lhs = d.a;
  const int32_t target = TargetSymbol(r, lhs);
  const uint8_t targetKind = SymKind(r, target);
  if (d.op == 0) {
    bool callOfMember = Kind(r, lhs) == N_CALL && Kind(r, List(r, lhs).head) == N_MEMBER;
    if ((targetKind == kDeclType || targetKind == kDeclEnum || targetKind == kDeclTypedef ||
         targetKind == kDeclNamespace) && !callOfMember) {
      Report(r, kVXA0602, Offset(r, node), SymName(r, target), DeclKindName(targetKind));
      SetNodeStmtClass(*r.info, node, kStmtError);
    } else {
      SetNodeStmtClass(*r.info, node, kStmtCall);
    }
    ++r.stats->calls;
    return;
  }
  bool property = false;
  if (Kind(r, lhs) == N_CALL) {
    int32_t proc = targetKind == kDeclProc ? target : MemberProcOfCall(r, lhs, target);
    for (int32_t steps = 0; proc != 0 && steps < 999; ++steps) {
      if (IsPropertyProc(r, proc)) {
        SetNodeStmtClass(*r.info, lhs, kStmtPropertyAssign);
        property = true;
        break;
      }
      const Symbol* p = SymbolAt(*r.symbols, proc);
      proc = p ? p->nextSameName : 0;
    }
  }
  if (!property && Kind(r, lhs) == N_CALL && d.b != 0 && d.op == TK_EQ && !(Flags(r, node) & 0x0004) && target != 0) {
    int32_t proc = 0;
    if (targetKind == kDeclProc) {
      proc = target;
    } else if (Kind(r, List(r, lhs).head) == N_MEMBER) {
      const Symbol* t = SymbolAt(*r.symbols, target);
      int32_t scopeOfType = MemberScopeOfType(r, UdtThroughLayers(r, t ? t->type : 0));
      int32_t name = Lower(r, IdentName(r, Binary(r, List(r, lhs).head).right));
      int32_t found = scopeOfType && name ? LookupInScope(*r.symbols, scopeOfType, name) : 0;
      if (SymKind(r, found) == kDeclProc && !IsPropertyProc(r, found)) proc = found;
    }
    ListHeader call = List(r, lhs);
    if (proc != 0 && call.count == 1) {
      int32_t arg = Item(r, call.start, 0);
      int32_t eq = NewBinaryNode(r, TK_EQ, NodeOffsetAt(*r.tree, node), arg, d.b, 0x0004);
      r.tree->items[static_cast<size_t>(call.start)] = eq;
      {
        DeclEditor w = DeclRef(r, node);
        w->b = 0;
        w->op = 0;
      }
      NodeInfoReserve(*r.info, NodeCount(*r.tree));
      SetNodeStmtClass(*r.info, node, kStmtCall);
      ++r.stats->calls;
      return;
    }
  }
  if (Kind(r, lhs) == N_IDENT && IsConstTarget(r, target)) {
    const std::string name = SymName(r, target);
    Report(r, kVXA0617, Offset(r, lhs), SpelledAt(r, name, Offset(r, lhs)));
    SetNodeStmtClass(*r.info, node, kStmtError);
    return;
  }
  if (ResolvingBodyOf(r, target)) {
    if (Kind(r, lhs) == N_IDENT && ReportResultWithoutResult(r, node, lhs)) return;
    SetNodeStmtClass(*r.info, node, kStmtFunctionResult);
    ++r.stats->assignments;
    return;
  }
  bool plainName = Kind(r, lhs) == N_IDENT;
  int32_t reportAt = lhs;
  if (Kind(r, lhs) == N_MEMBER) {
    BinaryRecord m = Binary(r, lhs);
    uint8_t bk = SymKind(r, NodeSymbol(*r.info, m.left));
    if (bk == kDeclType || bk == kDeclTypedef || bk == kDeclNamespace) {
      plainName = true;
      reportAt = m.right;
    }
  }
  int32_t decl = SymDeclNode(r, target);
  if (plainName && targetKind == kDeclProc && Kind(r, decl) == N_PROC) {
    uint16_t kw = Decl(r, decl).op;
    if (kw == KW_SUB) {
      Report(r, kVXA0601, Offset(r, reportAt), SpelledAt(r, SymName(r, target), Offset(r, reportAt)), "sub");
      SetNodeStmtClass(*r.info, node, kStmtError);
      return;
    }
    if (kw == KW_FUNCTION) {
      bool inside = false;
      int32_t o = target;
      for (int32_t steps = 0; o != 0 && steps < 255; ++steps) {
        if (ResolvingBodyOf(r, o)) {
          inside = true;
          break;
        }
        const Symbol* s = SymbolAt(*r.symbols, o);
        o = s ? s->nextSameName : 0;
      }
      if (!inside) {
        Report(r, kVXA0939, Offset(r, reportAt), SpelledAt(r, SymName(r, target), Offset(r, reportAt)));
        SetNodeStmtClass(*r.info, node, kStmtError);
        return;
      }
    }
  }
  SetNodeStmtClass(*r.info, node, kStmtAssign);
  ++r.stats->assignments;
}

// Values of `select case as const`: duplicates, bad ranges and the span.
void CheckConstCases(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  if (d.b == 0) return;
  struct Entry {
    int64_t low, high;
  };
  std::vector<Entry> entries;
  std::unordered_map<int64_t, int32_t> singles;
  std::vector<int32_t> ranges;  // entry indexes
  int64_t lowest = 0, highest = 0;
  bool any = false;
  std::vector<int32_t> cases;
  if (Kind(r, d.b) == N_BLOCK) {
    ListHeader h = List(r, d.b);
    for (int32_t i = 0; i < h.count; ++i) cases.push_back(Item(r, h.start, i));
  } else {
    cases.push_back(d.b);
  }
  for (int32_t c : cases) {
    if (Kind(r, c) != N_CASE) continue;
    DeclRecord cd = Decl(r, c);
    for (int32_t i = 0; i < cd.count; ++i) {
      int32_t item = Item(r, cd.start, i);
      if (item == 0) continue;
      int64_t low = 0, high = 0;
      if (Kind(r, item) == N_CASE_RANGE) {
        DeclRecord rd = Decl(r, item);
        if (rd.op != 0) continue;
        if (!FoldInt64(r, rd.a, scope, low)) {
          Report(r, kVXA0614, Offset(r, rd.a));
          continue;
        }
        if (!FoldInt64(r, rd.b, scope, high)) {
          Report(r, kVXA0614, Offset(r, rd.b));
          continue;
        }
        if (high < low) {
          Report(r, kVXA0615, Offset(r, item));
          continue;
        }
      } else {
        if (!FoldInt64(r, item, scope, low)) {
          Report(r, kVXA0614, Offset(r, item));
          continue;
        }
        high = low;
      }
      // The earliest earlier entry that overlaps [low, high].
      int32_t found = -1;
      for (int32_t e : ranges) {
        if (entries[static_cast<size_t>(e)].high >= low && entries[static_cast<size_t>(e)].low <= high) {
          found = e;
          break;
        }
      }
      if (low == high) {
        auto it = singles.find(low);
        if (it != singles.end() && (found < 0 || it->second < found)) found = it->second;
      } else {
        __int128 width = static_cast<__int128>(high) - low;
        if (width >= static_cast<__int128>(singles.size())) {
          int32_t limit = found < 0 ? static_cast<int32_t>(entries.size()) : found;
          for (int32_t e = 0; e < limit; ++e) {
            const Entry& en = entries[static_cast<size_t>(e)];
            if (en.low == en.high && en.low >= low && en.low <= high) {
              found = e;
              break;
            }
          }
        } else {
          for (int64_t v = low;; ++v) {
            auto it = singles.find(v);
            if (it != singles.end() && (found < 0 || it->second < found)) found = it->second;
            if (v == high) break;
          }
        }
      }
      if (found >= 0) {
        int64_t shown = std::max(low, entries[static_cast<size_t>(found)].low);
        Report(r, kVXA0977, Offset(r, item), std::to_string(shown));
      }
      int32_t index = static_cast<int32_t>(entries.size());
      if (low == high) singles.emplace(low, index);
      else ranges.push_back(index);
      entries.push_back(Entry{low, high});
      if (!any || low < lowest) lowest = low;
      if (!any || high > highest) highest = high;
      any = true;
      __int128 span = static_cast<__int128>(highest) - lowest + 1;
      if (span > 8192) {
        Report(r, kVXA0616, Offset(r, item), "8192");
        return;
      }
    }
  }
}

void GiveType(Resolver& r, int32_t scope, int32_t name, int32_t type) {
  if (name == 0 || type == 0) return;
  Symbol* s = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, name, false));
  if (s && s->type == 0) s->type = type;
}

int32_t ResolveLoop(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  const bool forEach = Kind(r, node) == N_FOREACH;
  const bool byref = d.op == KW_BYREF;
  int32_t varName = Lower(r, IdentName(r, d.a));
  if (d.c != 0) {
    int32_t t = ResolveTypeRef(r, d.c, scope);
    if (forEach && byref && t != 0 && TypeKindOf(*r.types, t) != kTkByref) t = ByrefTo(*r.types, t);
    GiveType(r, scope, varName, t);
  }
  // The collection is read once before the loop, where the loop's own
  // variable does not exist yet: `For Each i In i` walks the `i` outside.
  const Scope* block = forEach && NodeScope(*r.info, node) == scope ? ScopeAt(*r.symbols, scope) : nullptr;
  const int32_t outside = block && block->parent != 0 ? block->parent : scope;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = Item(r, d.start, i);
    if (NodeScope(*r.info, item) == scope) SetNodeScope(*r.info, item, outside);
    ResolveNode(r, item, outside);
  }
  ResolveIdentifier(r, d.a, scope);
  if (forEach && d.c == 0 && d.count == 1) {
    Symbol* v = SymbolAt(*r.symbols, NodeSymbol(*r.info, d.a));
    const Symbol* coll = SymbolAt(*r.symbols, NodeSymbol(*r.info, Item(r, d.start, 0)));
    if (v && v->type == 0 && coll && coll->type != 0) {
      int32_t t = TypeUnqualified(*r.types, coll->type);
      if (TypeKindOf(*r.types, t) == kTkByref) t = TypeUnqualified(*r.types, TypeBaseOf(*r.types, t));
      int32_t element = 0;
      if (TypeKindOf(*r.types, t) == kTkArray) element = TypeBaseOf(*r.types, t);
      else if (TypeKindOf(*r.types, t) == kTkUdt) element = ResolveForEach(r, t, scope);
      if (element != 0 && byref && TypeKindOf(*r.types, element) != kTkByref) element = ByrefTo(*r.types, element);
      if (element != 0) v->type = element;
    }
  }
  return d.b;
}

int32_t ResolveWith(Resolver& r, int32_t node, int32_t scope) {
  DeclEditor d = DeclRef(r, node);
  if (!d) return 0;
  for (int32_t steps = 0; steps < 64 && Kind(r, d->a) == N_PAREN && List(r, d->a).count == 1; ++steps) {
    int32_t inner = Item(r, List(r, d->a).start, 0);
    d->a = inner;
  }
  int32_t object = d->a, body = d->b;
  d.Store();
  ResolveIdentifier(r, object, scope);
  uint16_t k = Kind(r, object);
  if (k == N_IDENT || k == N_CALL || k == N_INDEX || k == N_MEMBER || k == N_DEREF || k == N_TUPLE) {
    r.withStack.push_back(object);
    ResolveNode(r, body, scope);
    r.withStack.pop_back();
    return 0;
  }
  return body;
}

// The name shown for a spawn target that is not a procedure.
std::string SpawnCalleeName(Resolver& r, int32_t node) {
  int32_t memberName = 0;
  for (int32_t steps = 0; steps < 255 && node != 0; ++steps) {
    uint16_t k = Kind(r, node);
    if (k == N_IDENT) {
      int32_t s = NodeSymbol(*r.info, node);
      if (memberName != 0 && SymKind(r, s) == kDeclNamespace) return Text(r, memberName);
      return Text(r, IdentName(r, node));
    }
    if (k == N_UNARY || k == N_DEREF) node = UnaryOperand(r, node);
    else if (k == N_CALL || k == N_INDEX) node = List(r, node).head;
    else if (k == N_MEMBER) {
      BinaryRecord m = Binary(r, node);
      if (memberName == 0) memberName = IdentName(r, m.right);
      node = m.left;
    } else if (k == N_PAREN && List(r, node).count == 1) node = Item(r, List(r, node).start, 0);
    else break;
  }
  return "?";
}

int32_t ResolveSpawn(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  SymbolTable& t = *r.symbols;
  int32_t procName = Lower(r, d.extra);
  if (d.b != 0 && procName != 0) {
    int32_t s = LookupName(t, scope, procName);
    if (s != 0 && SymKind(r, s) != kDeclProc) {
      Report(r, kVXA0943, Offset(r, node), SymName(r, s));
      SetNodeSymbol(*r.info, d.c, s);
      return d.b;
    }
  }
  int32_t proc = procName != 0 ? LookupName(t, scope, procName) : 0;
  if (proc == 0 && Kind(r, d.a) == N_IDENT) proc = LookupName(t, scope, Lower(r, IdentName(r, d.a)));
  int32_t decl = SymKind(r, proc) == kDeclProc ? SymDeclNode(r, proc) : 0;
  if (Kind(r, decl) != N_PROC) {
    Report(r, kVXA0943, Offset(r, node), SpawnCalleeName(r, d.a));
    return d.b;
  }
  DeclRecord pd = Decl(r, decl);
  for (int32_t i = 0; i < pd.count; ++i) {
    int32_t p = Item(r, pd.start, i);
    // An array parameter is always passed by reference.
    if (Kind(r, p) == N_PARAM && (Flags(r, p) & (NF_BYREF | NF_ARRAY))) {
      Report(r, kVXA0812, Offset(r, node), SymName(r, proc), Text(r, Decl(r, p).name));
      NoteDeclaredHere(r, Offset(r, p));
      return d.b;
    }
  }
  int32_t frameName = Lower(r, static_cast<int32_t>(d.name));
  int32_t args = static_cast<int32_t>(FieldOf(d.declFlags, kSpawnArgCount));
  if (frameName == 0 || procName == 0 || LookupInScope(t, 1, frameName) != 0) return d.b;
  // An overload that takes exactly the arguments given; failing that, the
  // one overload whose parameters after them all have defaults, which the
  // task's call then fills in (spawn Greet for Greet(who = "world")).
  int32_t matching = 0, chosen = 0, fitting = 0, fitted = 0;
  int32_t o = LookupName(t, scope, procName);
  for (int32_t steps = 0; o != 0 && steps < 4096; ++steps) {
    int32_t od = SymDeclNode(r, o);
    if (SymKind(r, o) == kDeclProc && Kind(r, od) == N_PROC) {
      int32_t params = 0;
      bool restDefaulted = true;
      DeclRecord odr = Decl(r, od);
      for (int32_t i = 0; i < odr.count; ++i) {
        int32_t p = Item(r, odr.start, i);
        if (Kind(r, p) != N_PARAM) continue;
        if (params >= args && (Decl(r, p).b == 0 || Decl(r, p).op == TK_ELLIPSIS)) restDefaulted = false;
        ++params;
      }
      if (params == args) {
        ++matching;
        chosen = od;
      } else if (params > args && restDefaulted) {
        ++fitting;
        fitted = od;
      }
    }
    const Symbol* s = SymbolAt(t, o);
    o = s ? s->nextSameName : 0;
  }
  if (matching == 0 && fitting == 1) {
    matching = 1;
    chosen = fitted;
  }
  if (matching != 1) return d.b;
  std::vector<int32_t> types;
  DeclRecord cd = Decl(r, chosen);
  for (int32_t i = 0; i < cd.count && static_cast<int32_t>(types.size()) < args; ++i) {
    int32_t p = Item(r, cd.start, i);
    if (Kind(r, p) != N_PARAM) continue;
    int32_t pt = NodeType(*r.info, Decl(r, p).a);
    if ((Flags(r, p) & NF_BYREF) || pt == 0 || TypeKindOf(*r.types, pt) == kTkByref) return d.b;
    types.push_back(pt);
  }
  if (static_cast<int32_t>(types.size()) != args) return d.b;
  int32_t frame = DeclareSymbol(t, 1, frameName, kDeclType, Offset(r, node)).symbol;
  Symbol* fs = SymbolAt(t, frame);
  if (!fs) return d.b;
  int32_t members = NewScope(t, kScopeType, 1, frame);
  int32_t frameType = InternType(*r.types, kTkUdt, frameName, 1, 0);
  fs = SymbolAt(t, frame);
  fs->memberScope = members;
  fs->type = frameType;
  for (size_t i = 0; i < types.size(); ++i) {
    int32_t field = DeclareSymbol(t, members, LowerOf(r, "__ARG_" + std::to_string(i)), kDeclField, Offset(r, node)).symbol;
    if (Symbol* f = SymbolAt(t, field)) f->type = types[i];
  }
  SetNodeType(*r.info, node, frameType);
  return d.b;
}

void ResolveUndef(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  int32_t name = Lower(r, static_cast<int32_t>(d.name));
  if (name == 0) return;
  r.undefNames.push_back(name);
  if (d.declFlags != kUndefUnknown) return;
  int32_t found = LookupUsingChain(*r.symbols, scope, name);
  if (found == 0) return;
  Report(r, kVXA0779, Offset(r, node), Text(r, static_cast<int32_t>(d.name)));
  if (const Symbol* s = SymbolAt(*r.symbols, found)) NoteDeclaredHere(r, s->declOffset);
}

// Whether an operator chain of the condition divides with '/': the integer
// fold would truncate where the language divides in floating point, so the
// checking pass judges such a condition.
bool DividesWithSlash(Resolver& r, int32_t node) {
  std::vector<int32_t> stack{node};
  for (int32_t steps = 0; !stack.empty() && steps < 4096; ++steps) {
    const int32_t n = stack.back();
    stack.pop_back();
    if (HasBinary(r, n)) {
      const BinaryRecord b = BinaryOfNode(*r.tree, n);
      if (b.op == TK_SLASH) return true;
      stack.push_back(b.left);
      stack.push_back(b.right);
    } else if (HasUnary(r, n)) {
      stack.push_back(UnaryOperand(r, n));
    } else if (Kind(r, n) == N_PAREN) {
      const ListHeader h = ListOfNode(*r.tree, n);
      for (int32_t i = 0; i < h.count; ++i) stack.push_back(r.tree->items[static_cast<size_t>(h.start + i)]);
    }
  }
  return false;
}

void ResolveAssert(Resolver& r, int32_t node, int32_t scope) {
  DeclRecord d = Decl(r, node);
  ResolveIdentifier(r, d.a, scope);
  if (DividesWithSlash(r, d.a)) return;
  ConstValue v = Fold(r, d.a, scope, r.intWidth);
  if (v.ok && v.lo == 0 && v.hi == 0) Report(r, kVXA0604, Offset(r, node));
}

void DefaultWalk(Resolver& r, int32_t node, int32_t scope) {
  uint16_t kind = Kind(r, node);
  if (HasList(r, node)) {
    ListHeader h = List(r, node);
    for (int32_t i = 0; i < h.count; ++i) ResolveNode(r, Item(r, h.start, i), scope);
    return;
  }
  if (!HasDecl(r, node)) return;
  DeclRecord d = Decl(r, node);
  ResolveNode(r, d.a, scope);
  if (kind == N_TYPE) ResolveImplementsTypes(r, node, scope);
  else if (kind != N_INTERFACE) ResolveNode(r, d.b, scope);
  ResolveNode(r, d.c, scope);
  for (int32_t i = 0; i < d.count; ++i) ResolveNode(r, Item(r, d.start, i), scope);
}

std::string LowerKeywordSpelling(uint16_t keyword) {
  std::string spelling(TokenKindSpelling(keyword));
  for (char& c : spelling)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return spelling;
}

// The lower-case name id of a keyword, read from the keyword table when the
// table was built over this interner: the id whose text is the keyword's
// spelling, which LowerOf would give without entering anything. -1 when it
// cannot be told so (the name is then interned as before, once its
// statement's token is read).
int32_t KnownKeywordName(Resolver& r, uint16_t keyword) {
  const KeywordTable* table = r.reparse ? r.reparse->keywords : nullptr;
  if (!table) return -1;
  const std::string spelling = LowerKeywordSpelling(keyword);
  for (size_t id = 1; id < table->kinds.size(); ++id) {
    if (table->kinds[id] != keyword) continue;
    const int32_t name = static_cast<int32_t>(id);
    if (name <= InternedCount(*r.interner) && InternedView(*r.interner, name) == spelling) return name;
  }
  return -1;
}

}  // namespace

bool TypeHasPendingAlias(Resolver& r, int32_t type) {
  if (type == 0) return false;
  for (int32_t steps = 0; steps < 16; ++steps) {
    uint8_t k = TypeKindOf(*r.types, type);
    if (k == kTkTypedef) return true;
    if (k < kTkPointer || k > kTkArray) return false;
    type = TypeBaseOf(*r.types, type);
    if (type == 0) return true;
  }
  return false;
}

void ResolveBlock(Resolver& r, int32_t node, int32_t scope) {
  ListHeader h = List(r, node);
  for (int32_t i = 0; i < h.count; ++i) {
    int32_t item = Item(r, h.start, i);
    // A generic instance appended to the unit was resolved with its type
    // parameters bound; walking it again without them would undo that.
    if (NodeInstance(*r.info, item) != 0 && r.boundNames.empty()) continue;
    ResolveNode(r, item, scope);
  }
}

void ResolveNode(Resolver& r, int32_t node, int32_t scope) {
  // A statement whose last child is its body continues with the body here
  // instead of recursing.
  for (int32_t steps = 0; node != 0 && steps < (1 << 22); ++steps) {
    if (!ValidNode(r, node)) return;
    r.symbols->useNode = node;
    int32_t recorded = NodeScope(*r.info, node);
    if (recorded != 0) scope = recorded;
    // The statement checks take few kinds; the rest skip the call.
    switch (Kind(r, node)) {
      case N_FOR: case N_VAR: case N_CONST: case N_PROC: case N_DEFER: case N_GOTO: case N_LABEL:
        PreCheckStatement(r, node, scope);
        break;
      case N_INTRINSIC: ReparseKeywordAsCall(r, node, scope); break;
      default: break;
    }
    uint16_t kind = Kind(r, node);
    if (NodeKindClass(kind) == 0) {
      ResolveIdentifier(r, node, scope);
      return;
    }
    int32_t next = 0;
    switch (kind) {
      case N_TYPEREF: ResolveTypeRef(r, node, scope); break;
      case N_BLOCK:
      case N_MODULE: ResolveBlock(r, node, scope); break;
      case N_AMBIGUOUS: ResolveAmbiguous(r, node, scope); break;
      case N_SELECT:
        if (Decl(r, node).op == KW_CONST) CheckConstCases(r, node, scope);
        DefaultWalk(r, node, scope);
        break;
      case N_FOR:
      case N_FOREACH: next = ResolveLoop(r, node, scope); break;
      case N_WITH: next = ResolveWith(r, node, scope); break;
      case N_SPAWN: next = ResolveSpawn(r, node, scope); break;
      case N_ASSERT: ResolveAssert(r, node, scope); break;
      case N_UNDEF: ResolveUndef(r, node, scope); break;
      case N_VAR:
      case N_CONST: ResolveVarStatement(r, node, scope); break;
      case N_FIELD: ResolveField(r, node, scope); break;
      case N_ENUM: ResolveEnum(r, node, scope); break;
      case N_TYPEDEF: ResolveTypedefDecl(r, node, scope); break;
      case N_PROC: ResolveProc(r, node, scope); break;
      case N_PARAM: ResolveParam(r, node, scope); break;
      case N_USING: ResolveUsing(r, node, scope); break;
      default: DefaultWalk(r, node, scope); break;
    }
    node = next;
  }
}

bool ReparseKeywordAsCall(Resolver& r, int32_t node, int32_t scope) {
  // Re-parsing needs the unit's saved token stream; without it the keyword
  // statement keeps its builtin meaning.
  if (!HasReparseTokens(r.reparse) || !HasDecl(r, node)) return false;
  const uint16_t keyword = Decl(r, node).op;
  if (keyword < kFirstKeywordKind || keyword > kLastKeywordKind) return false;
  // Nearly every keyword statement names no procedure of the program: once
  // the keyword's name is known, that is told before its token is read. The
  // name is known from the keyword table at the first statement of the
  // keyword already, so that the token spans are not indexed for it.
  if (r.keywordNames.size() <= keyword) r.keywordNames.resize(static_cast<size_t>(kLastKeywordKind) + 1, 0);
  if (r.keywordNames[keyword] == 0) r.keywordNames[keyword] = KnownKeywordName(r, keyword);
  if (r.keywordNames[keyword] > 0 && NameFindsNothing(r, scope, r.keywordNames[keyword])) return false;
  int32_t first = 0, last = 0;
  if (!LookupTokenSpan(*r.tree, node, first, last)) return false;
  std::vector<Token>& tokens = *ReparseTokens(r.reparse);
  if (first < 0 || first >= static_cast<int32_t>(tokens.size()) || tokens[static_cast<size_t>(first)].kind != keyword)
    return false;
  if (r.keywordNames[keyword] <= 0) r.keywordNames[keyword] = LowerOf(r, LowerKeywordSpelling(keyword));
  const int32_t name = r.keywordNames[keyword];
  int32_t proc = LookupName(*r.symbols, scope, name);
  if (proc == 0 || IsTopLevelSymbol(r, proc)) {
    int32_t viaThis = 0;
    if (FindBaseMemberViaThis(r, scope, name, viaThis)) proc = viaThis;
  }
  if (SymKind(r, proc) != kDeclProc) return false;
  int32_t decl = SymDeclNode(r, proc);
  if (Kind(r, decl) == N_PROC && Decl(r, decl).op == KW_OPERATOR) return false;
  const Token saved = tokens[static_cast<size_t>(first)];
  tokens[static_cast<size_t>(first)].kind = TK_IDENT;
  tokens[static_cast<size_t>(first)].payload = name;
  Parser p;
  PrepareReparser(r, p, first);
  const int32_t errorsBefore = r.diags->errorCount;
  const DiagMarkState mark = DiagMark(*r.diags);
  int32_t parsed = (Flags(r, node) & 0x0004) ? ParseExpression(p, 0) : ParseStatement(p);
  tokens[static_cast<size_t>(first)] = saved;
  const bool failed = parsed == 0 || !ValidNode(r, parsed) || r.diags->errorCount != errorsBefore ||
                      p.errorCount != 0 || Kind(r, parsed) == N_ERROR;
  EndReparse(r, p);
  // A form the procedure cannot take keeps the keyword's meaning, silently.
  if (failed) {
    DiagRollback(*r.diags, mark);
    return false;
  }
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  AstNode& target = r.tree->nodes[static_cast<size_t>(node)];
  const AstNode& source = NodeAt(*r.tree, parsed);
  target.kind = source.kind;
  target.flags = source.flags;
  target.payload = source.payload;
  return true;
}

}  // namespace vexa
