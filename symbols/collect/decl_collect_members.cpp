// Declaration rules for procedures, parameters, fields and the anonymous
// blocks of a type body: whether a procedure is a new overload, the body of
// an earlier declaration or a duplicate, and which layout attributes a field
// carries.
#include <algorithm>
#include <string>
#include <vector>

#include "src/base/hash_mix.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/collect/decl_collect.h"
#include "symbols/collect/decl_collect_internal.h"
#include "symbols/tables/node_info.h"

namespace vexa {

using namespace collect;

namespace {

// Procedure symbol flags.
constexpr uint32_t kProcNoBody = 0x10;
constexpr uint32_t kProcHasBody = 0x20;
constexpr uint32_t kProcBodyBound = 0x200000;
constexpr uint32_t kProcOverload = 0x10000000;
// Field symbol flags.
constexpr uint32_t kFieldInUnion = 0x100;
constexpr uint32_t kFieldFirstInBlock = 0x1000;

// A procedure without one of these has nothing for CheckCallingConvention
// to record or compare; the declaration rules never change them.
constexpr uint32_t kPdConventions = kModCdecl | kModStdcall | kModPascal;

constexpr int32_t kChainSteps = 100000;
constexpr uint16_t kTypeRefShapeFlags = NF_PTR | NF_CONST_TYPE | NF_PROC_TYPE;

int32_t InternedLower(DeclCollector& c, const char* text) {
  return InternedLowerId(*c.names, InternName(*c.names, text));
}

// `text` interned into `slot` the first time only.
int32_t InternedLowerOnce(DeclCollector& c, int32_t& slot, const char* text) {
  if (slot == 0) slot = InternedLower(c, text);
  return slot;
}

bool IsProcNode(DeclCollector& c, int32_t node) { return IsNodeOf(c, node, N_PROC); }
bool IsParamNode(DeclCollector& c, int32_t node) { return IsNodeOf(c, node, N_PARAM); }

int32_t ItemOf(DeclCollector& c, const DeclRecord& r, int32_t i) { return ItemAt(*c.tree, r.start + i); }

int32_t ParamCount(DeclCollector& c, const DeclRecord& r) {
  int32_t n = 0;
  for (int32_t i = 0; i < r.count; ++i)
    if (IsParamNode(c, ItemOf(c, r, i))) ++n;
  return n;
}

bool IsEllipsisParam(DeclCollector& c, int32_t item) {
  return IsParamNode(c, item) && Decl(c, item).op == TK_ELLIPSIS;
}

bool HasEllipsis(DeclCollector& c, const DeclRecord& r) {
  for (int32_t i = 0; i < r.count; ++i)
    if (IsEllipsisParam(c, ItemOf(c, r, i))) return true;
  return false;
}

// The procedure a symbol was declared by, or 0 when its payload is no N_PROC.
int32_t ProcDeclOf(DeclCollector& c, const Symbol* s) {
  if (!s) return 0;
  int32_t node = static_cast<int32_t>(s->payload);
  return IsProcNode(c, node) ? node : 0;
}

// The procedures of a name in one scope, head first (the twin stands in
// when the value-space symbol is not a procedure). The chain of a name is
// kept from one declaration to the next: a new overload is appended at its
// tail, so only the members added since are read.
OverloadChain& ProcChain(DeclCollector& c, int32_t scope, int32_t name, bool useNodeOff) {
  int32_t head = 0;
  if (name != 0) {
    int32_t savedUse = c.symbols->useNode;
    if (useNodeOff) c.symbols->useNode = -1;
    head = LookupInScope(*c.symbols, scope, name);
    c.symbols->useNode = savedUse;
    const Symbol* h = SymbolAt(*c.symbols, head);
    if (h && h->kind != kDeclProc) head = h->twin;
    h = SymbolAt(*c.symbols, head);
    if (!h || h->kind != kDeclProc) head = 0;
  }
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(scope)) << 32) | static_cast<uint32_t>(name);
  OverloadChain& ch = c.overloadChains[key];
  if (ch.head != head || ch.edits != c.chainEdits || ch.closedRanges != c.symbols->closedRanges) {
    ch = OverloadChain{};
    ch.head = head;
    ch.edits = c.chainEdits;
    ch.closedRanges = c.symbols->closedRanges;
  }
  if (head == 0) return ch;
  for (;;) {
    if (ch.members.size() >= static_cast<size_t>(kChainSteps)) break;
    const int32_t next = ch.members.empty() ? head : SymbolAt(*c.symbols, ch.members.back())->nextSameName;
    const Symbol* s = SymbolAt(*c.symbols, next);
    if (!s || s->kind != kDeclProc) break;
    ch.members.push_back(next);
  }
  return ch;
}

// The chain of a name read with the use node off, made at its first need:
// the duplicate and the variadic test of one declaration read the same
// chain (nothing is declared between them), and most declarations stop
// before either needs it.
struct SharedProcChain {
  bool made = false;
  OverloadChain* chain = nullptr;
};

OverloadChain& ChainWithUseNodeOff(DeclCollector& c, SharedProcChain& shared, int32_t scope, int32_t name) {
  if (!shared.made || !shared.chain) {
    shared.chain = &ProcChain(c, scope, name, true);
    shared.made = true;
  }
  return *shared.chain;
}

// Whether a member takes part in the duplicate and variadic rules of its
// scope: open to every use, of that scope, declared outside "<builtin>".
bool IsOpenMember(DeclCollector& c, int32_t member, int32_t scope) {
  const Symbol* ws = SymbolAt(*c.symbols, member);
  const int32_t wn = ProcDeclOf(c, ws);
  return ws->visibleTo == 0 && ws->scope == scope && wn != 0 && !NodeInPseudoFile(c, wn);
}

// Folds the members that have a declaration node by now into the chain's
// facts; a member still without one stops the fold until it has.
void FoldMembers(DeclCollector& c, OverloadChain& ch, int32_t scope) {
  while (ch.folded < ch.members.size()) {
    const int32_t w = ch.members[ch.folded];
    const Symbol* ws = SymbolAt(*c.symbols, w);
    if (ws->payload == 0) break;
    const int32_t wn = ProcDeclOf(c, ws);
    const DeclRecord wd = Decl(c, wn);
    const bool generic = (wd.declFlags & kModGeneric) != 0;
    if (generic) ch.anyGeneric = true;
    if (IsOpenMember(c, w, scope)) {
      ++ch.open;
      if (generic) ch.openGeneric = true;
      if (HasEllipsis(c, wd)) ch.openEllipsis = true;
    }
    if (!(ws->flags & kProcHasBody)) ch.bodiless.push_back(static_cast<int32_t>(ch.folded));
    ++ch.folded;
  }
}

// Whether a member other than `node` is declared OVERLOAD. The members the
// chain's own marks reached have it; of the others each is read once, as
// declarations only gain the mark, until a mark is added from outside the
// chain's own spreading and they are read again.
bool OthersOverloaded(DeclCollector& c, OverloadChain& ch, int32_t node) {
  for (size_t i = 0; i < ch.spread && i < 2; ++i) {
    const int32_t wn = ProcDeclOf(c, SymbolAt(*c.symbols, ch.members[i]));
    if (wn != 0 && wn != node) return true;
  }
  if (ch.marksSeen != c.overloadMarks) {
    ch.overloadDecls[0] = ch.overloadDecls[1] = 0;
    ch.marksFolded = 0;
    ch.marksSeen = c.overloadMarks;
  }
  auto found = [&] { return (ch.overloadDecls[0] != 0 && ch.overloadDecls[0] != node) || ch.overloadDecls[1] != 0; };
  if (found()) return true;
  bool hole = false;
  for (size_t i = ch.marksFolded; i < ch.members.size(); ++i) {
    const Symbol* ws = SymbolAt(*c.symbols, ch.members[i]);
    // A member without its declaration yet is read again next time.
    if (ws->payload == 0) hole = true;
    if (!hole) ch.marksFolded = i + 1;
    const int32_t wn = ProcDeclOf(c, ws);
    if (wn == 0 || !(Decl(c, wn).declFlags & kModOverload)) continue;
    if (ch.overloadDecls[0] == 0) ch.overloadDecls[0] = wn;
    else if (ch.overloadDecls[0] != wn && ch.overloadDecls[1] == 0 && wn != node) ch.overloadDecls[1] = wn;
    if (found()) return true;
  }
  return false;
}

int32_t CheckDuplicateProcIn(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset,
                             SharedProcChain& shared);
bool CheckVariadicOverloadIn(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset,
                             SharedProcChain& shared);

bool InModuleFiles(DeclCollector& c, int32_t offset) {
  if (!c.sources || offset == 0) return false;
  int32_t file = 0;
  LocalOffset(*c.sources, offset, file);
  const std::vector<int32_t>& files = c.symbols->moduleFiles;
  return std::find(files.begin(), files.end(), file) != files.end();
}

// The name a procedure's messages show.
std::string DisplayName(DeclCollector& c, const DeclRecord& d, int32_t name) {
  if (d.op == KW_CONSTRUCTOR) return "constructor";
  if (d.op == KW_DESTRUCTOR) return "destructor";
  return Text(c, name);
}

bool IsConversionLike(DeclCollector& c, const DeclRecord& d) {
  if (d.op == KW_PROPERTY) return true;
  return d.op == KW_OPERATOR && Lower(Text(c, static_cast<int32_t>(d.name))) == "cast";
}

bool SameNameId(DeclCollector& c, uint32_t a, uint32_t b) { return LowerName(c, a) == LowerName(c, b); }

// Whether two parameter lists and, for conversion-like procedures, return
// types agree closely enough to call the declarations one signature.
bool IdenticalForDuplicate(DeclCollector& c, const DeclRecord& d, const DeclRecord& w, bool conversionLike,
                           int32_t scope) {
  if (conversionLike) {
    if (HasGenericOrProcType(c, d.a, scope) || HasGenericOrProcType(c, w.a, scope)) return false;
    if (!SameExpandedType(c, d.a, w.a, scope)) return false;
  }
  if (d.count != w.count) return false;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t x = ItemOf(c, d, i), y = ItemOf(c, w, i);
    if (!IsParamNode(c, x) || !IsParamNode(c, y)) return false;
    if (IsEllipsisParam(c, x) != IsEllipsisParam(c, y)) return false;
    if ((NodeFlagsAt(*c.tree, x) & NF_ARRAY) != (NodeFlagsAt(*c.tree, y) & NF_ARRAY)) return false;
    DeclRecord px = Decl(c, x), py = Decl(c, y);
    if (px.declFlags != 0 && py.declFlags != 0 && px.declFlags != py.declFlags) return false;
    if (HasGenericOrProcType(c, px.a, scope) || HasGenericOrProcType(c, py.a, scope)) return false;
    if (!SameExpandedType(c, px.a, py.a, scope)) return false;
  }
  return true;
}

// A procedure's own record with declaration flags added.
void AddDeclFlags(DeclCollector& c, int32_t node, uint32_t bits) {
  if (IsProcNode(c, node)) DeclEditor(*c.tree, node)->declFlags |= bits;
}

// The same for OVERLOAD given from outside a chain's own spreading: the
// chains read the marks again.
void AddOverloadMark(DeclCollector& c, int32_t node) {
  if (!IsProcNode(c, node) || (Decl(c, node).declFlags & kModOverload)) return;
  AddDeclFlags(c, node, kModOverload);
  ++c.overloadMarks;
}

// Marks every declaration of an overloaded name with OVERLOAD, so later
// passes see one overload set whichever declaration carried the word. The
// members the chain's earlier spreading marked keep the mark: only the
// members added since are marked.
void SpreadOverloadMarks(DeclCollector& c, int32_t node, const DeclRecord& d, int32_t scope, int32_t name) {
  OverloadChain& chain = ProcChain(c, scope, name, false);
  bool mine = (d.declFlags & kModOverload) != 0;
  if (!mine && !OthersOverloaded(c, chain, node)) return;
  const std::vector<int32_t>& members = chain.members;
  if (mine && !OthersOverloaded(c, chain, node) && c.info) {
    bool anyOtherScope = false;
    for (int32_t m : members) {
      int32_t decl = ProcDeclOf(c, SymbolAt(*c.symbols, m));
      if (decl != 0 && decl != node && SymbolAt(*c.symbols, m)->memberScope != 0) anyOtherScope = true;
    }
    if (anyOtherScope) {
      std::vector<int32_t> scopes;
      for (int32_t m : members)
        if (int32_t ms = SymbolAt(*c.symbols, m)->memberScope) scopes.push_back(ms);
      auto markBody = [&](int32_t n) {
        const DeclRecord& r = DeclOfNode(*c.tree, n);
        if (r.b == 0 || !SameNameId(c, r.name, d.name)) return;
        if (std::find(scopes.begin(), scopes.end(), NodeScope(*c.info, n)) != scopes.end()) AddOverloadMark(c, n);
      };
      if (c.keepProcScopes) {
        // Only a collected procedure's node has a scope of the chain (a
        // member scope is no 0): the node the scope was made for, if that
        // node has not been collected again since.
        for (int32_t ms : scopes) {
          auto at = std::lower_bound(c.procScopes.begin(), c.procScopes.end(), std::make_pair(ms, 0));
          if (at == c.procScopes.end() || at->first != ms) continue;
          const int32_t n = at->second;
          if (n != node && IsProcNode(c, n) && NodeScope(*c.info, n) == ms) markBody(n);
        }
      } else {
        const size_t last = static_cast<size_t>(std::max(NodeCount(*c.tree), 0));
        ForEachRecord(c.tree->nodes, 1, last, [&](size_t id, const AstNode& a) {
          const int32_t n = static_cast<int32_t>(id);
          if (n != node && a.kind == N_PROC) markBody(n);
        });
      }
    }
  }
  AddDeclFlags(c, node, kModOverload);
  bool hole = false;
  for (size_t i = chain.spread; i < members.size(); ++i) {
    const Symbol* ms = SymbolAt(*c.symbols, members[i]);
    // A member without its declaration yet is marked again next time.
    if (ms->payload == 0) hole = true;
    AddDeclFlags(c, ProcDeclOf(c, ms), kModOverload);
    if (!hole) chain.spread = i + 1;
  }
}

void MarkAccess(Symbol* s, uint32_t declFlags) {
  if (declFlags & kModPrivate) s->flags |= kSymPrivateMember;
  if (declFlags & kModProtected) s->flags |= kSymProtectedMember;
}

}  // namespace

namespace {

// The parser hoists the lambdas of a body out to the unit's top level and
// marks them generic only inside a generic procedure: it cannot tell that the
// owner of a method written outside its type is generic. Once the owner is
// known, the procedures hoisted out of such a body get the mark and the
// type's parameters, as those of a generic procedure do; only the copies
// that instances parse again are ordinary code.
void MarkHoistedOfGenericMethod(DeclCollector& c, int32_t method, int32_t ownerType) {
  const Symbol* os = SymbolAt(*c.symbols, ownerType);
  const int32_t typeDecl = os ? static_cast<int32_t>(os->payload) : 0;
  if (!IsNodeOf(c, typeDecl, N_TYPE)) return;
  const int32_t params = DeclOfNode(*c.tree, typeDecl).b;
  if (!IsNodeOf(c, params, N_BLOCK)) return;
  const std::vector<int32_t>& ends = c.tree->procEndPairs;
  int64_t end = -1;
  for (size_t i = 0; i + 1 < ends.size(); i += 2)
    if (ends[i] == method) end = ends[i + 1];
  const uint32_t start = NodeOffsetAt(*c.tree, method);
  // A body's nodes come just before its procedure node, in source order.
  for (int32_t n = method - 1; n > 0 && NodeOffsetAt(*c.tree, n) >= start; --n) {
    const uint32_t at = NodeOffsetAt(*c.tree, n);
    if (NodeKindAt(*c.tree, n) != N_PROC || at <= start || static_cast<int64_t>(at) > end) continue;
    DeclEditor d(*c.tree, n);
    if (!(d->declFlags & kModGeneric)) ++c.chainEdits;
    d->declFlags |= kModGeneric;
    if (d->c == 0) d->c = params;
  }
}

}  // namespace

void CollectProcedure(DeclCollector& c, int32_t node, int32_t scope) {
  DeclRecord d = DeclOfNode(*c.tree, node);
  int32_t offset = Offset(c, node);
  bool isCtor = d.op == KW_CONSTRUCTOR, isDtor = d.op == KW_DESTRUCTOR;
  bool qualified = (NodeFlagsAt(*c.tree, node) & NF_QUALIFIED) != 0;
  bool hasBody = d.b != 0;
  int32_t name = isCtor   ? InternedLowerOnce(c, c.ctorName, "__ctor")
                 : isDtor ? InternedLowerOnce(c, c.dtorName, "__dtor")
                          : LowerName(c, d.name);
  int32_t s = scope;
  int32_t m = 0;
  bool duplicate = false;

  if (!qualified && !isCtor && !isDtor) {
    // The first procedure of its name in the scope, as nearly every one is,
    // has an empty chain: no earlier declaration to bind its body to or to
    // duplicate, and no other overload to mark, so none of those walks runs.
    const bool newName = !ScopeHasKey(*c.symbols, s, name);
    if (hasBody && !newName) m = FindDeclarationForBody(c, s, name, node, offset);
    if (m == 0) {
      if ((d.op == KW_SUB || d.op == KW_FUNCTION) && MayNameKeyword(name))
        IsKeywordClash(c, s, name, static_cast<int32_t>(d.extra2), false, offset, "a procedure");
      SharedProcChain shared;
      shared.made = newName;
      if (!newName) m = CheckDuplicateProcIn(c, s, name, node, offset, shared);
      // A new SUB or FUNCTION name without OVERLOAD overloads nothing, with
      // or without "...".
      const bool plainNew = newName && (d.op == KW_SUB || d.op == KW_FUNCTION) && !(d.declFlags & kModOverload);
      if (m != 0) {
        duplicate = true;
      } else if (!plainNew && CheckVariadicOverloadIn(c, s, name, node, offset, shared) && !hasBody) {
        duplicate = true;
      } else {
        m = DeclareChecked(c, s, name, kDeclProc, offset);
        RecordDeclaredAt(c, m, node);
        if (Symbol* ms = SymbolAt(*c.symbols, m); ms && (d.declFlags & kModOverload)) ms->flags |= kProcOverload;
      }
    }
    // A new name's chain holds at most the new symbol, whose record names
    // no declaration node yet: only the procedure's own OVERLOAD is spread.
    if (!newName) SpreadOverloadMarks(c, node, d, s, name);
    else if (d.declFlags & kModOverload) AddDeclFlags(c, node, kModOverload);
    if (Symbol* ms = SymbolAt(*c.symbols, m)) {
      ms->flags |= hasBody ? kProcHasBody : kProcNoBody;
      bool first = ms->payload == 0;
      if (first) ms->payload = node;
      if (!duplicate && (d.declFlags & kPdConventions)) CheckCallingConvention(c, m, node, node, first);
      MarkAccess(SymbolAt(*c.symbols, m), d.declFlags);
    }
  } else {
    SpreadOverloadMarks(c, node, d, s, name);
  }

  if (qualified || isCtor || isDtor) {
    int32_t path = 0;
    // A constructor's or destructor's name is its type: written with a
    // namespace in front ('constructor Shop.Item()') the qualifier is the
    // namespace, and the owner is the qualifier and the name together.
    if (qualified && !isCtor && !isDtor) {
      path = static_cast<int32_t>(d.qualifier);
    } else if (d.name != 0) {
      path = d.qualifier != 0
                 ? InternName(*c.names, Text(c, static_cast<int32_t>(d.qualifier)) + "." + Text(c, static_cast<int32_t>(d.name)))
                 : static_cast<int32_t>(d.name);
    } else if (d.qualifier != 0) {
      path = static_cast<int32_t>(d.qualifier);
    }
    if (path != 0) {
      int32_t owner = LookupDottedTypeName(c, s, path);
      const Symbol* os = SymbolAt(*c.symbols, owner);
      if ((isCtor || isDtor) && (!os || os->kind != kDeclType)) {
        ReportDiag(*c.diags, kVXA0323, SpanAt(offset), Text(c, path));
      } else if (os && os->memberScope != 0) {
        bool isType = os->kind == kDeclType;
        int32_t ownerType = os->type;
        s = os->memberScope;
        if (isType) {
          CheckModuleConstructorMember(c, node, node, owner);
          if (hasBody && TypeFlagBit6(*c.types, ownerType))
            ReportDiag(*c.diags, kVXA0434, SpanAt(offset));
          if (hasBody && qualified && !(os->flags & kSymGenericInstance)) MarkHoistedOfGenericMethod(c, node, owner);
        }
      }
    }
  }

  if (isCtor || isDtor) {
    if (hasBody) {
      const SignatureMatch found = MatchSignature(c, s, name, node);
      m = FindOverloadBySignature(found);
      duplicate = BindBodyToDeclaration(c, name, node, found);
      if (m == 0) {
        m = DeclareChecked(c, s, name, kDeclProc, offset);
        RecordDeclaredAt(c, m, node);
        // A body declared without a separate declaration is its own first
        // body, so a second body of the same signature is reported.
        if (Symbol* ms = SymbolAt(*c.symbols, m)) ms->flags |= kProcBodyBound;
      }
    } else {
      SharedProcChain shared;
      m = CheckDuplicateProcIn(c, s, name, node, offset, shared);
      duplicate = true;
      if (m == 0 && !CheckVariadicOverloadIn(c, s, name, node, offset, shared)) {
        m = DeclareChecked(c, s, name, kDeclProc, offset);
        RecordDeclaredAt(c, m, node);
        duplicate = false;
      }
    }
    if (Symbol* ms = SymbolAt(*c.symbols, m)) {
      bool first = ms->payload == 0;
      if (!duplicate && (d.declFlags & kPdConventions)) CheckCallingConvention(c, m, node, node, first);
      ms = SymbolAt(*c.symbols, m);
      ms->flags |= kProcHasBody;
      MarkAccess(ms, d.declFlags);
      if (ms->payload == 0) ms->payload = node;
    }
  }

  if (name != 0 && m == 0) {
    const SignatureMatch found = MatchSignature(c, s, name, node);
    m = FindOverloadBySignature(found);
    if (qualified || isCtor || isDtor) duplicate = BindBodyToDeclaration(c, name, node, found);
  }

  int32_t p = NewScope(*c.symbols, kScopeProc, s, m);
  if (c.keepProcScopes) c.procScopes.emplace_back(p, node);
  if (Symbol* ms = SymbolAt(*c.symbols, m); ms && !duplicate) ms->memberScope = p;
  // A method's body written inside its type's body reaches its object
  // through THIS as one written outside it does.
  const bool bodyInType = hasBody && !qualified && ScopeKindOf(c, s) == kScopeType && !(d.declFlags & kModStatic);
  if (qualified || isCtor || isDtor || bodyInType)
    DeclareChecked(c, p, InternedLowerOnce(c, c.thisName, "this"), kDeclParam, offset);
  SetNodeScope(*c.info, node, p);
  if (m != 0) SetNodeSymbol(*c.info, node, m);

  CollectDeclarations(c, d.a, p);
  CollectDeclarations(c, d.c, p);
  uint8_t savedDeclOnly = c.declOnly;
  c.declOnly = hasBody ? 0 : 1;
  CollectList(c, d.start, d.count, p);
  c.declOnly = savedDeclOnly;
  if (hasBody) CollectDeclarations(c, d.b, p);
}

void CollectParameter(DeclCollector& c, int32_t node, int32_t scope) {
  DeclRecord r = DeclOfNode(*c.tree, node);
  int32_t name = LowerName(c, r.name);
  if (name == 0) return;
  int32_t offset = Offset(c, node);
  if (c.declOnly) {
    Symbol* prev = SymbolAt(*c.symbols, LookupInScopeAs(*c.symbols, scope, name, false));
    if (prev && prev->kind == kDeclParam) {
      prev->payload = node;
      prev->declOffset = offset;
      return;
    }
  } else if (ScopeKindOf(c, scope) == kScopeProc) {
    if (MayNameKeyword(name)) IsKeywordClash(c, scope, name, static_cast<int32_t>(r.extra2), true, offset, "a parameter");
  }
  int32_t sym = DeclareChecked(c, scope, name, kDeclParam, offset);
  if (Symbol* s = SymbolAt(*c.symbols, sym)) s->payload = node;
}

void CollectField(DeclCollector& c, int32_t node, int32_t scope) {
  DeclRecord r = DeclOfNode(*c.tree, node);
  int32_t sym = DeclareChecked(c, scope, LowerName(c, r.name), kDeclField, Offset(c, node));
  if (Symbol* s = SymbolAt(*c.symbols, sym)) {
    s->payload = node;
    s->attrs.anonDepth = static_cast<uint8_t>(c.anonDepth);
    s->attrs.anonOpens = static_cast<uint8_t>(c.blocksOpened);
    s->attrs.unionMask = c.unionMask;
    s->attrs.packing = static_cast<uint8_t>(c.packValue);
    s->attrs.packingDepth = static_cast<uint8_t>(c.packDepth);
    if (c.inUnion) s->flags |= kFieldInUnion;
    if (c.firstInBlock) s->flags |= kFieldFirstInBlock;
    MarkAccess(s, r.declFlags);
  }
  c.firstInBlock = 0;
  c.blocksOpened = 0;
}

void CollectAnonymousBlock(DeclCollector& c, int32_t node, int32_t decl, int32_t scope) {
  uint8_t savedUnion = c.inUnion, savedFirst = c.firstInBlock;
  uint16_t savedMask = c.unionMask;
  int32_t d = c.anonDepth, savedPack = c.packValue, savedPackDepth = c.packDepth;
  bool isUnion = (NodeFlagsAt(*c.tree, node) & NF_UNION) != 0;
  c.inUnion = isUnion ? 1 : 0;
  ++c.anonDepth;
  ++c.blocksOpened;
  if (d >= 0 && d < 16) {
    uint16_t bit = static_cast<uint16_t>(1u << d);
    c.unionMask = isUnion ? static_cast<uint16_t>(c.unionMask | bit) : static_cast<uint16_t>(c.unionMask & ~bit);
  }
  c.firstInBlock = 1;
  DeclRecord r = Decl(c, decl);
  // The block's FIELD = n: in the record's op, or in a flag word that holds nothing else.
  int32_t packing = r.op >= 1 && r.op <= 255 ? r.op : r.declFlags >= 1 && r.declFlags <= 255 ? static_cast<int32_t>(r.declFlags) : 0;
  if (packing != 0) {
    c.packValue = packing;
    c.packDepth = d + 1;
  }
  CollectList(c, r.start, r.count, scope);
  c.packValue = savedPack;
  c.packDepth = savedPackDepth;
  c.inUnion = savedUnion;
  c.firstInBlock = c.blocksOpened > 0 ? savedFirst : 0;
  c.anonDepth = d;
  c.unionMask = savedMask;
}

int32_t FindDeclarationForBody(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset) {
  DeclRecord d = Decl(c, decl);
  // The body's parameters are counted at the first declaration it is held
  // against: a new name has none.
  int32_t n = -1;
  bool wantOverload = (d.declFlags & kModOverload) != 0;
  bool overloaded = wantOverload || d.op == KW_OPERATOR;
  bool inModuleFile = wantOverload && c.symbols->moduleFileCount > 0 && c.sources && offset != 0 &&
                      InModuleFiles(c, offset);
  bool generic = (d.declFlags & kModGeneric) != 0;
  // Whether the body may bind to a member; the member's record out.
  auto considered = [&](int32_t q, DeclRecord& qd) {
    const Symbol* qs = SymbolAt(*c.symbols, q);
    int32_t qn = ProcDeclOf(c, qs);
    if (qn == 0) return false;
    qd = Decl(c, qn);
    if (((qd.declFlags & kModGeneric) != 0) != generic) return false;
    if (wantOverload && !(qs->flags & kProcOverload)) {
      if (inModuleFile && !InModuleFiles(c, Offset(c, qn))) return false;
      if (d.count == qd.count) {
        for (int32_t i = 0; i < d.count; ++i) {
          int32_t x = ItemOf(c, d, i), y = ItemOf(c, qd, i);
          if (IsParamNode(c, x) && IsParamNode(c, y) && !SameExpandedType(c, Decl(c, x).a, Decl(c, y).a, scope))
            return false;
        }
      }
    }
    return true;
  };
  int32_t match = 0, matches = 0;
  auto look = [&](int32_t q) {
    DeclRecord qd;
    if (!considered(q, qd) || (SymbolAt(*c.symbols, q)->flags & kProcHasBody)) return;
    if (n < 0) n = ParamCount(c, d);
    if (ParamCount(c, qd) == n) {
      match = q;
      ++matches;
    }
  };
  // Only a member without a body can be matched, and past a second match
  // the answer is none: the declarations still waiting for a body are
  // looked at, not the whole chain, and no further than that.
  OverloadChain& chain = ProcChain(c, scope, name, false);
  FoldMembers(c, chain, scope);
  std::vector<int32_t>& bodiless = chain.bodiless;
  for (size_t i = 0; i < bodiless.size() && matches < 2;) {
    const int32_t q = chain.members[static_cast<size_t>(bodiless[i])];
    if (SymbolAt(*c.symbols, q)->flags & kProcHasBody) {
      bodiless[i] = bodiless.back();
      bodiless.pop_back();
      continue;
    }
    look(q);
    ++i;
  }
  for (size_t i = chain.folded; i < chain.members.size() && matches < 2; ++i) look(chain.members[i]);
  if (matches == 1 && !overloaded) {
    for (int32_t q : chain.members) {
      DeclRecord qd;
      if (considered(q, qd) && (qd.declFlags & kModOverload)) {
        overloaded = true;
        break;
      }
    }
  }
  if (matches != 1) return 0;
  if (!overloaded) return match;
  DeclRecord md = Decl(c, ProcDeclOf(c, SymbolAt(*c.symbols, match)));
  if (md.count != d.count) return match;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t x = ItemOf(c, md, i), y = ItemOf(c, d, i);
    if (!IsParamNode(c, x) || !IsParamNode(c, y) || IsEllipsisParam(c, x) || IsEllipsisParam(c, y)) return match;
    if ((NodeFlagsAt(*c.tree, x) & NF_ARRAY) != (NodeFlagsAt(*c.tree, y) & NF_ARRAY)) return 0;
    int32_t kx = 0, ky = 0;
    int32_t dx = BuiltinPointerDepth(c, Decl(c, x).a, kx), dy = BuiltinPointerDepth(c, Decl(c, y).a, ky);
    if (dx >= 0 && dy >= 0 && (dx != dy || kx != ky)) return 0;
  }
  return match;
}

SignatureMatch MatchSignature(DeclCollector& c, int32_t scope, int32_t name, int32_t decl) {
  SignatureMatch out;
  const std::vector<int32_t>& chain = ProcChain(c, scope, name, false).members;
  if (chain.empty()) return out;
  out.head = chain.front();
  const int32_t n = ParamCount(c, Decl(c, decl));
  for (int32_t q : chain) {
    int32_t qn = ProcDeclOf(c, SymbolAt(*c.symbols, q));
    if (qn == 0 || ParamCount(c, Decl(c, qn)) != n || !SameProcSignature(c, qn, decl, scope)) continue;
    out.match = q;
    ++out.matches;
  }
  return out;
}

int32_t FindOverloadBySignature(const SignatureMatch& found) {
  return found.matches == 1 ? found.match : found.head;
}

bool BindBodyToDeclaration(DeclCollector& c, int32_t name, int32_t decl, const SignatureMatch& found) {
  DeclRecord d = Decl(c, decl);
  if (name == 0 || !c.sources || d.b == 0 || (d.declFlags & kModGeneric)) return false;
  if (found.matches != 1) return false;
  const int32_t q = found.match;
  int32_t qn = ProcDeclOf(c, SymbolAt(*c.symbols, q));
  DeclRecord qd = Decl(c, qn);
  AddDeclFlags(c, decl, qd.declFlags & kModConst);
  int32_t bodyOffset = Offset(c, d.b);
  if (qd.declFlags & kModAutoProperty) {
    if (bodyOffset != Offset(c, qn)) {
      ++c.errors;
      ReportDiag(*c.diags, kVXA0594, SpanAt(bodyOffset), Text(c, name));
      NoteAt(c, SymbolAt(*c.symbols, q)->declOffset);
      return true;
    }
    AddDeclFlags(c, decl, kModAutoProperty);
  }
  Symbol* qs = SymbolAt(*c.symbols, q);
  if (!(qs->flags & kProcBodyBound)) {
    qs->flags |= kProcBodyBound;
    return false;
  }
  // The second body is reported where its SUB (or FUNCTION, CONSTRUCTOR ...)
  // line stands: its block starts at its first statement, or at its END
  // when it is empty, which is not where the reader looks for the clash.
  ++c.errors;
  ReportDiag(*c.diags, kVXA0600, SpanAt(Offset(c, decl)), DisplayName(c, d, name));
  NoteAt(c, qs->declOffset);
  return true;
}

namespace {

// Parameter-list keys: two lists IdenticalForDuplicate calls one signature
// have the same key. A list no other can match (an item that is no
// parameter, a generic or procedure type, a written type that is no type
// reference) has kKeyNever; one naming a type that may be a typedef, which
// only a lookup would expand, has kKeyUnknown.
constexpr uint64_t kKeyNever = 0, kKeyUnknown = 1;

uint64_t ParamListKey(DeclCollector& c, const DeclRecord& r) {
  uint64_t h = MixKey(0x51ed27u, static_cast<uint64_t>(r.count));
  for (int32_t i = 0; i < r.count; ++i) {
    const int32_t x = ItemOf(c, r, i);
    if (!IsParamNode(c, x)) return kKeyNever;
    h = MixKey(h, (IsEllipsisParam(c, x) ? 2u : 1u) + ((NodeFlagsAt(*c.tree, x) & NF_ARRAY) ? 4u : 0u));
    int32_t t = Decl(c, x).a;
    for (int32_t depth = 0;; ++depth) {
      if (depth >= 63) return kKeyUnknown;
      if (t <= 0) {
        h = MixKey(h, 0xe0du);
        break;
      }
      if (!IsNodeOf(c, t, N_TYPEREF)) return kKeyNever;
      const uint16_t shape = NodeFlagsAt(*c.tree, t) & kTypeRefShapeFlags;
      const DeclRecord tr = Decl(c, t);
      if ((shape & NF_PROC_TYPE) || tr.count > 0) return kKeyNever;
      const int32_t typeName = tr.op == TK_IDENT ? LowerName(c, tr.name) : 0;
      if (shape == 0 && tr.op == TK_IDENT && MayNameTypedef(c, typeName)) return kKeyUnknown;
      h = MixKey(h, (static_cast<uint64_t>(shape) << 32) | tr.op);
      if (tr.op == TK_IDENT) {
        h = MixKey(h, static_cast<uint32_t>(typeName));
        h = MixKey(h, static_cast<uint32_t>(LowerName(c, tr.qualifier)));
      }
      t = tr.a;
    }
  }
  return h < 2 ? h + 2 : h;
}

// Files the members' keys, read again when a typedef name was noted since.
void KeyMembers(DeclCollector& c, OverloadChain& ch) {
  if (ch.keysSeen != c.typedefEdits) {
    ch.keyed = 0;
    ch.byKey.clear();
    ch.unkeyed.clear();
    ch.keysSeen = c.typedefEdits;
  }
  for (; ch.keyed < ch.members.size(); ++ch.keyed) {
    const Symbol* ws = SymbolAt(*c.symbols, ch.members[ch.keyed]);
    if (ws->payload == 0) break;
    const int32_t wn = ProcDeclOf(c, ws);
    if (wn == 0) continue;
    const uint64_t key = ParamListKey(c, Decl(c, wn));
    const int32_t at = static_cast<int32_t>(ch.keyed);
    if (key == kKeyUnknown) ch.unkeyed.push_back(at);
    else if (key != kKeyNever) ch.byKey[key].push_back(at);
  }
}

// The first member from position `from` on that is open, has D's signature
// and is a duplicate of D (D has no body or the member has one), or -1.
int32_t FirstIdenticalFrom(DeclCollector& c, OverloadChain& ch, int32_t scope, const DeclRecord& d,
                           bool conversionLike, size_t from) {
  auto duplicates = [&](size_t at) {
    const int32_t w = ch.members[at];
    if (!IsOpenMember(c, w, scope)) return false;
    const Symbol* ws = SymbolAt(*c.symbols, w);
    if (!IdenticalForDuplicate(c, d, Decl(c, ProcDeclOf(c, ws)), conversionLike, scope)) return false;
    return d.b == 0 || (ws->flags & kProcHasBody) != 0;
  };
  const uint64_t key = ParamListKey(c, d);
  if (key == kKeyNever) return -1;
  if (key == kKeyUnknown) {
    for (size_t at = from; at < ch.members.size(); ++at)
      if (duplicates(at)) return static_cast<int32_t>(at);
    return -1;
  }
  KeyMembers(c, ch);
  // The members of the key, those whose key is not known and those not
  // filed yet, taken in chain order.
  static const std::vector<int32_t> kNone;
  auto found = ch.byKey.find(key);
  const std::vector<int32_t>& same = found == ch.byKey.end() ? kNone : found->second;
  const int32_t start = static_cast<int32_t>(from);
  auto a = std::lower_bound(same.begin(), same.end(), start);
  auto b = std::lower_bound(ch.unkeyed.begin(), ch.unkeyed.end(), start);
  while (a != same.end() || b != ch.unkeyed.end()) {
    const bool takeA = b == ch.unkeyed.end() || (a != same.end() && *a < *b);
    const int32_t at = takeA ? *a++ : *b++;
    if (duplicates(static_cast<size_t>(at))) return at;
  }
  for (size_t at = std::max(ch.keyed, from); at < ch.members.size(); ++at)
    if (duplicates(at)) return static_cast<int32_t>(at);
  return -1;
}

int32_t CheckDuplicateProcIn(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset,
                             SharedProcChain& shared) {
  if (name == 0 || !c.sources || InPseudoFile(c, offset)) return 0;
  DeclRecord d = Decl(c, decl);
  int32_t dup = 0;
  bool identical = false;
  if (d.declFlags & kModGeneric) {
    if ((d.op != KW_SUB && d.op != KW_FUNCTION) || d.b == 0 || ScopeKindOf(c, scope) == kScopeType) return 0;
    for (int32_t w : ChainWithUseNodeOff(c, shared, scope, name).members) {
      const Symbol* ws = SymbolAt(*c.symbols, w);
      int32_t wn = ProcDeclOf(c, ws);
      if (ws->visibleTo != 0 || ws->scope != scope || wn == 0 || NodeInPseudoFile(c, wn)) continue;
      DeclRecord wd = Decl(c, wn);
      if ((wd.declFlags & kModGeneric) && wd.b != 0) {
        dup = w;
        break;
      }
    }
    if (dup == 0) return 0;
  } else {
    if (d.op != KW_SUB && d.op != KW_FUNCTION && d.op != KW_OPERATOR && d.op != KW_PROPERTY &&
        d.op != KW_CONSTRUCTOR && d.op != KW_DESTRUCTOR)
      return 0;
    OverloadChain& chain = ChainWithUseNodeOff(c, shared, scope, name);
    FoldMembers(c, chain, scope);
    if (chain.anyGeneric) return 0;
    const std::vector<int32_t>& members = chain.members;
    for (size_t i = chain.folded; i < members.size(); ++i)
      if (Decl(c, ProcDeclOf(c, SymbolAt(*c.symbols, members[i]))).declFlags & kModGeneric) return 0;
    bool conversionLike = IsConversionLike(c, d);
    bool overloadable = ScopeKindOf(c, scope) == kScopeType || d.op == KW_OPERATOR ||
                        (d.declFlags & kModOverload) || conversionLike;
    // Until a signature comparison makes the rest overloadable, members are
    // held against D one by one; from then on only a member of D's
    // signature can be the duplicate, and it is looked up by its key.
    bool seen = false;
    size_t i = 0;
    for (; i < members.size() && !overloadable; ++i) {
      const int32_t w = members[i];
      if (!IsOpenMember(c, w, scope)) continue;
      const Symbol* ws = SymbolAt(*c.symbols, w);
      DeclRecord wd = Decl(c, ProcDeclOf(c, ws));
      bool same = false;
      if (!seen && (wd.declFlags & kModOverload)) {
        if (!IdenticalForDuplicate(c, d, wd, conversionLike, scope)) {
          seen = overloadable = true;
          continue;
        }
        same = true;
      }
      if (d.b == 0 || (ws->flags & kProcHasBody)) {
        dup = w;
        identical = same;
        break;
      }
      seen = true;
      overloadable = same;
    }
    if (dup == 0 && overloadable) {
      const int32_t at = FirstIdenticalFrom(c, chain, scope, d, conversionLike, i);
      if (at >= 0) {
        dup = members[static_cast<size_t>(at)];
        identical = true;
      }
    }
    if (dup == 0) return 0;
  }
  ++c.errors;
  if (!HasMarkedEllipsis(c, decl)) {
    ReportDiag(*c.diags, identical ? kVXA0677 : kVXA0600, SpanAt(offset), DisplayName(c, d, name));
    NoteAt(c, SymbolAt(*c.symbols, dup)->declOffset);
  }
  return dup;
}

bool CheckVariadicOverloadIn(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset,
                             SharedProcChain& shared) {
  DeclRecord d = Decl(c, decl);
  if (name == 0 || !c.sources || InPseudoFile(c, offset) || (d.declFlags & kModGeneric)) return false;
  // Whether the declaration itself takes "..." is asked only where the
  // answer depends on it: most procedures are no property, constructor or
  // free operator and are the first of their name.
  const bool mayNotOverload = d.op == KW_PROPERTY || d.op == KW_CONSTRUCTOR ||
                              (d.op == KW_OPERATOR && ScopeKindOf(c, scope) != kScopeType);
  int8_t mineKnown = -1;
  auto mine = [&] {
    if (mineKnown < 0) mineKnown = HasEllipsis(c, d) ? 1 : 0;
    return mineKnown == 1;
  };
  bool answer = false;
  if (mayNotOverload && mine()) {
    answer = true;
  } else {
    OverloadChain& chain = ChainWithUseNodeOff(c, shared, scope, name);
    FoldMembers(c, chain, scope);
    if (chain.openGeneric) return false;
    int32_t members = chain.open;
    bool anyEllipsis = chain.openEllipsis;
    for (size_t i = chain.folded; i < chain.members.size(); ++i) {
      const int32_t w = chain.members[i];
      if (!IsOpenMember(c, w, scope)) continue;
      DeclRecord wd = Decl(c, ProcDeclOf(c, SymbolAt(*c.symbols, w)));
      if (wd.declFlags & kModGeneric) return false;
      ++members;
      if (HasEllipsis(c, wd)) anyEllipsis = true;
    }
    answer = members > 0 ? (anyEllipsis || mine()) : ((d.declFlags & kModOverload) && mine());
  }
  if (!answer) return false;
  ++c.errors;
  if (!HasMarkedEllipsis(c, decl))
    ReportDiag(*c.diags, kVXA0780, SpanAt(offset), d.op == KW_CONSTRUCTOR ? "constructor" : Text(c, name));
  return true;
}

}  // namespace

int32_t CheckDuplicateProc(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset) {
  SharedProcChain shared;
  return CheckDuplicateProcIn(c, scope, name, decl, offset, shared);
}

bool CheckVariadicOverload(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset) {
  SharedProcChain shared;
  return CheckVariadicOverloadIn(c, scope, name, decl, offset, shared);
}

void CheckCallingConvention(DeclCollector& c, int32_t symbol, int32_t decl, int32_t node, bool isFirst) {
  Symbol* m = SymbolAt(*c.symbols, symbol);
  if (!m) return;
  DeclRecord d = Decl(c, decl);
  uint8_t conv = (d.declFlags & kModCdecl) ? 1 : (d.declFlags & kModStdcall) ? 2 : (d.declFlags & kModPascal) ? 3 : 0;
  if (conv == 0) return;
  if (!isFirst) {
    uint8_t recorded = m->attrs.callConv != 0 ? m->attrs.callConv : 2;
    if (conv != recorded) {
      if (!HasMarkedEllipsis(c, decl)) {
        ReportDiag(*c.diags, kVXA0603, SpanAt(Offset(c, node)), Text(c, m->name));
        NoteAt(c, m->declOffset);
      }
      return;
    }
  }
  m->attrs.callConv = conv;
}

void CheckModuleConstructorMember(DeclCollector& c, int32_t node, int32_t decl, int32_t owner) {
  DeclRecord d = Decl(c, decl);
  if (!(d.declFlags & (kModModuleCtor | kModModuleDtor))) return;
  const Symbol* os = SymbolAt(*c.symbols, owner);
  if (!os || os->memberScope == 0) return;
  int32_t name = LowerName(c, d.name);
  int32_t m = LookupInScope(*c.symbols, os->memberScope, name);
  for (int32_t steps = 0; m != 0 && steps < 1000; ++steps) {
    const Symbol* ms = SymbolAt(*c.symbols, m);
    if (!ms) return;
    int32_t qn = ProcDeclOf(c, ms);
    if (qn != 0 && qn != node && Decl(c, qn).b == 0) {
      DeclRecord q = Decl(c, qn);
      const char* what = (d.declFlags & kModModuleCtor) ? "constructor" : "destructor";
      const char* why = !(q.declFlags & kModStatic) ? "a method, with a THIS"
                        : (q.declFlags & kModPrivate) ? "private"
                        : (q.declFlags & kModProtected) ? "protected" : "";
      if (*why) ReportDiag(*c.diags, kVXA0879, SpanAt(Offset(c, node)), Text(c, name), what, why);
      return;
    }
    m = ms->nextSameName;
  }
}

int32_t ExpandTypedefRef(DeclCollector& c, int32_t scope, int32_t typeRef) {
  int32_t t = typeRef;
  for (int32_t steps = 0; steps < 9; ++steps) {
    if (!IsNodeOf(c, t, N_TYPEREF) || (NodeFlagsAt(*c.tree, t) & kTypeRefShapeFlags)) return t;
    DeclRecord r = Decl(c, t);
    if (r.op != TK_IDENT) return t;
    const int32_t name = LowerName(c, r.name);
    if (!MayNameTypedef(c, name)) return t;
    const Symbol* s = SymbolAt(*c.symbols, LookupNameAs(*c.symbols, scope, name, true));
    if (!s || s->kind != kDeclTypedef || s->payload <= 0) return t;
    t = static_cast<int32_t>(s->payload);
    scope = s->scope;
  }
  return t;
}

bool SameExpandedType(DeclCollector& c, int32_t a, int32_t b, int32_t scope) {
  for (int32_t depth = 0; depth < 64; ++depth) {
    a = ExpandTypedefRef(c, scope, a);
    b = ExpandTypedefRef(c, scope, b);
    if (a <= 0 && b <= 0) return true;
    if (!IsNodeOf(c, a, N_TYPEREF) || !IsNodeOf(c, b, N_TYPEREF)) return false;
    if ((NodeFlagsAt(*c.tree, a) & kTypeRefShapeFlags) != (NodeFlagsAt(*c.tree, b) & kTypeRefShapeFlags)) return false;
    DeclRecord ra = Decl(c, a), rb = Decl(c, b);
    if (ra.op != rb.op) return false;
    if (ra.op == TK_IDENT && (!SameNameId(c, ra.name, rb.name) || !SameNameId(c, ra.qualifier, rb.qualifier)))
      return false;
    a = ra.a;
    b = rb.a;
  }
  return true;
}

bool SameProcSignature(DeclCollector& c, int32_t a, int32_t b, int32_t scope) {
  DeclRecord ra = Decl(c, a), rb = Decl(c, b);
  if (!SameExpandedType(c, ra.a, rb.a, scope) || ra.count != rb.count) return false;
  for (int32_t i = 0; i < ra.count; ++i) {
    int32_t x = ItemOf(c, ra, i), y = ItemOf(c, rb, i);
    if (!IsParamNode(c, x) || !IsParamNode(c, y)) return false;
    if (!SameExpandedType(c, Decl(c, x).a, Decl(c, y).a, scope)) return false;
  }
  return true;
}

bool HasGenericOrProcType(DeclCollector& c, int32_t typeRef, int32_t scope) {
  int32_t t = typeRef;
  for (int32_t depth = 0; depth < 64; ++depth) {
    t = ExpandTypedefRef(c, scope, t);
    if (!IsNodeOf(c, t, N_TYPEREF)) return false;
    if ((NodeFlagsAt(*c.tree, t) & NF_PROC_TYPE) || Decl(c, t).count > 0) return true;
    t = Decl(c, t).a;
  }
  return false;
}

int32_t BuiltinPointerDepth(DeclCollector& c, int32_t typeRef, int32_t& keyword) {
  int32_t t = typeRef, depth = 0;
  while (IsNodeOf(c, t, N_TYPEREF) && (NodeFlagsAt(*c.tree, t) & NF_PTR)) {
    if (++depth > 63) return -1;
    t = Decl(c, t).a;
  }
  if (!IsNodeOf(c, t, N_TYPEREF) || (NodeFlagsAt(*c.tree, t) & NF_PROC_TYPE)) return -1;
  DeclRecord r = Decl(c, t);
  if (r.count > 0) return -1;
  static constexpr uint16_t kBuiltinKeywords[] = {
      KW_BOOLEAN, KW_BYTE, KW_DOUBLE, KW_INTEGER, KW_LONG, KW_LONGINT, KW_SHORT, KW_SINGLE,
      KW_STRING, KW_UBYTE, KW_UINTEGER, KW_ULONG, KW_ULONGINT, KW_USHORT, KW_WSTRING, KW_ZSTRING,
  };
  bool builtin = std::find(std::begin(kBuiltinKeywords), std::end(kBuiltinKeywords), r.op) != std::end(kBuiltinKeywords);
  if (!builtin && !(r.op == KW_ANY && depth >= 1)) return -1;
  keyword = r.op;
  return depth;
}

bool HasMarkedEllipsis(DeclCollector& c, int32_t decl) {
  DeclRecord d = Decl(c, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t item = ItemOf(c, d, i);
    if (IsEllipsisParam(c, item)) return Decl(c, item).declFlags == kEllipsisRefused;
  }
  return false;
}

}  // namespace vexa
