// The expression resolver: identifiers, member accesses, calls and closures
// are bound to symbols with the language's visibility rules (declarations
// after the use, module variables inside procedures, base-class members
// through `this`, labels), and what stays unbound is recorded for the
// undeclared-name report. Also the checks every statement gets first:
// runtime-name clashes, `defer` placement, jumps over `defer` and the type
// parameters of out-of-type generic methods.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_fold.h"
#include "symbols/linkage/module_checks.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"
#include "symbols/slices/slice_calls.h"

namespace vexa {

using namespace resolve;

namespace {

constexpr int32_t kLastKeywordId = 247;

// Runtime procedures a program may not take the name of; the first 22 may
// still be redeclared as procedures.
constexpr std::array<std::string_view, 22> kRedeclarableRuntimeNames = {
    "bin",        "bsave",        "dir",        "dylibsymbol", "getmouse", "hex",    "imageinfo", "left",
    "oct",        "right",        "screencontrol", "screenglproc", "screeninfo", "sleep", "val",  "valint",
    "vallng",     "valuint",      "valulng",    "wbin",        "whex",     "woct",
};
constexpr std::array<std::string_view, 82> kRuntimeNames = {
    "allocate",     "beep",         "bload",       "callocate",   "chain",        "chdir",       "clear",
    "cls",          "command",      "condbroadcast", "condcreate", "conddestroy",  "condsignal",  "condwait",
    "csrlin",       "curdir",       "date",        "deallocate",  "dylibfree",    "dylibload",   "environ",
    "eof",          "erfn",         "erl",         "ermn",        "exec",         "exepath",     "flip",
    "fre",          "freefile",     "getjoystick", "getkey",      "imageconvertrow", "imagedestroy", "inkey",
    "inp",          "kill",         "loc",         "locate",      "lof",          "lpos",        "mkdir",
    "multikey",     "mutexcreate",  "mutexdestroy", "mutexlock",  "mutexunlock",  "out",         "pcopy",
    "pmap",         "pointcoord",   "pos",         "randomize",   "reallocate",   "reset",       "rmdir",
    "rnd",          "run",          "screencopy",  "screenevent", "screenlist",   "screenlock",  "screenptr",
    "screenres",    "screenset",    "screensync",  "screenunlock", "setdate",     "setenviron",  "setmouse",
    "settime",      "shell",        "space",       "stop",        "system",       "threadcreate", "threadwait",
    "time",         "timer",        "wait",        "windowtitle", "wspace",
};

// Kept out of line: the guard runs for every expression node.
[[gnu::noinline, gnu::cold]] void ReportNestingOnce(Resolver& r, int32_t node) {
  if (r.nestingReported) return;
  r.nestingReported = true;
  Report(r, kVXA0991, Offset(r, node), "expressions nested deeper than " + std::to_string(kResolveNesting) + " levels");
}

// Expression recursion guard: past the limit the rest of the expression
// stays unbound and VXA0991 is reported once per unit.
struct NestingGuard {
  Resolver& r;
  bool ok;
  NestingGuard(Resolver& rr, int32_t node) : r(rr), ok(++rr.exprDepth <= kResolveNesting) {
    if (!ok) [[unlikely]]
      ReportNestingOnce(r, node);
  }
  ~NestingGuard() { --r.exprDepth; }
};

int32_t NearestProcScope(Resolver& r, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < 65536; ++steps) {
    if (ScopeKindOf(r, scope) == kScopeProc) return scope;
    scope = ScopeParent(r, scope);
  }
  return 0;
}

// The procedure name `__function__` shows at this point.
std::string EnclosingProcName(Resolver& r, int32_t scope) {
  int32_t proc = NearestProcScope(r, scope);
  std::string name = proc ? SymName(r, ScopeOwner(r, proc)) : std::string();
  return name.empty() ? std::string("__VX_MAINPROC__") : name;
}

bool IsImportedModuleCode(Resolver& r, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < 1024; ++steps) {
    int32_t owner = ScopeOwner(r, scope);
    if (owner != 0 && IsImportedModuleSymbol(*r.symbols, owner)) return true;
    scope = ScopeParent(r, scope);
  }
  return false;
}

// Keywords that only build statements or join values and never stand for
// a value themselves ('print for'): used as a value, such a word goes on
// to the undeclared-name report like any unknown name. The words that open
// a block are among them ('x = Sub'), FUNCTION and PROPERTY only where no
// result of the procedure around could be meant by them.
constexpr std::string_view kStatementWords[] = {
    "and",  "andalso", "as",     "case",  "class", "declare", "dim",    "do",  "each",  "else", "elseif",
    "end",  "enum",    "eqv",    "exit",  "extern", "for",    "goto",   "gosub", "if",  "imp",  "is",
    "loop", "mod",     "namespace", "next", "or",  "orelse",  "redim",  "return", "scope", "select", "shl",
    "shr",  "step",    "sub",    "then",  "to",    "union",   "until",  "wend", "while", "with", "xor",
    // Words that only qualify a declaration or begin a statement of their
    // own ('print Static', 'return Byref'): taken for a value they reached
    // the lowering unbound and stopped the build at an internal error.
    // (constructor( ... ) chains to another constructor, procptr( ...,
    // virtual ) asks for a slot, and lib, a folder's name, is told once
    // where the module is imported: those words are left to their forms.)
    "abstract", "alias", "byref", "byval", "call", "cdecl", "common", "const", "continue", "delete", "dynamic",
    "error", "explicit", "export", "extends", "implements", "import", "include", "local", "lprint",
    "on", "operator", "option", "overload", "pascal", "pointer", "preserve", "print", "private", "protected",
    "ptr", "public", "resume", "shared", "static", "stdcall", "unsigned", "using", "var", "__fastcall",
    "__thiscall",
    // Statements of their own that take no value form ('LSet = "x"' with
    // its target left out, 'Print Swap').
    "asm", "circle", "close", "data", "draw", "encoding", "erase", "field", "let", "lock", "lset", "paint",
    "palette", "poke", "preset", "pset", "read", "restore", "rset", "swap", "unlock", "window", "write",
    // Words of a statement's own form: OPEN's modes and ACCESS, the DEF*
    // typing statements, GET, PUT, LINE and VIEW ('Print Random'). ANY is
    // not among them ('= any' leaves a variable unset), nor TYPEOF, which
    // has a call form.
    "access", "append", "binary", "output", "random", "get", "put", "line", "view", "defbyte", "defdbl",
    "defint", "deflng", "deflongint", "defshort", "defsng", "defstr", "defubyte", "defuint", "defulng",
    "defulongint", "defushort",
};

bool IsStatementWord(std::string_view lower) {
  return std::find(std::begin(kStatementWords), std::end(kStatementWords), lower) != std::end(kStatementWords);
}

// `e` is a valid N_IDENT node: its record is read once for the name and
// the flags.
void ResolveIdent(Resolver& r, int32_t e, int32_t s) {
  const AstNode& a = r.tree->nodes[static_cast<size_t>(e)];
  const bool named =
      NodeKindStore(N_IDENT) == 4 && a.payload >= 0 && a.payload < static_cast<int32_t>(r.tree->idents.size());
  const int32_t written = named ? static_cast<int32_t>(r.tree->idents[static_cast<size_t>(a.payload)].name) : 0;
  const int32_t n = Lower(r, written);
  if (n == 0) return;
  SymbolTable& t = *r.symbols;
  if (a.flags & 0x08) {
    bool lookUp = false;
    int32_t scope = s;
    for (int32_t steps = 0; scope != 0 && steps < 65536; ++steps) {
      int32_t k = ScopeKindOf(r, scope);
      if (k == kScopeProc) {
        int32_t decl = SymDeclNode(r, ScopeOwner(r, scope));
        if (Kind(r, decl) == N_PROC && (Flags(r, decl) & 0x8000)) {
          lookUp = true;
          break;
        }
      }
      if (k == kScopeNamespace || k == kScopeType) {
        lookUp = true;
        break;
      }
      scope = ScopeParent(r, scope);
    }
    if (!lookUp) {
      ++r.stats->unresolved;
      RecordUnresolvedNode(r, e, s);
      return;
    }
  }
  int32_t S = LookupNameAs(t, s, n, false);
  // The symbol found and the kind of its scope are read once and again
  // only when a filter changes the symbol. Each of the three filters passes
  // nearly every name through unchanged; the first tests of each are made
  // here, so that a name none of them can change costs no call: a symbol
  // declared at or before the use, one that is no variable of a module
  // scope, or a use outside a field's initialiser.
  const Symbol* sym = SymbolAt(t, S);
  if (sym && sym->declaredAt != 0 && e < sym->declaredAt) {
    const int32_t later = S;
    S = SkipLaterDeclaration(r, S, e, s, n);
    if (S == 0 && r.stats->laterDeclarations.size() < kResolveListCap) r.stats->laterDeclarations.push_back({e, later});
    sym = SymbolAt(t, S);
  }
  int32_t k = sym ? ScopeKindOf(r, sym->scope) : -1;
  if (sym && sym->kind == kDeclVar && k == kScopeModule && !(sym->flags & (kSymShared | kSymExtern)) &&
      !r.inParamDefault) {
    const int32_t seen = S;
    S = HideModuleVarInProc(r, S, s);
    if (S == 0 && seen != 0 && r.stats->hiddenModuleVariables.size() < kResolveListCap)
      r.stats->hiddenModuleVariables.push_back(e);
    sym = SymbolAt(t, S);
    k = sym ? ScopeKindOf(r, sym->scope) : -1;
  }
  if (r.currentField != 0) {
    S = CheckFieldInitRef(r, e, S, n);
    sym = SymbolAt(t, S);
    k = sym ? ScopeKindOf(r, sym->scope) : -1;
  }
  // Only code of an imported module loses these names, and without an
  // imported module there is none: the name's text is not read then.
  if (sym && !(sym->flags & (kSymImported | kSymModuleOwn)) && !t.importedModules.empty()) {
    const std::string_view lower = InternedView(*r.interner, n);
    if ((lower == "hashvalue" || lower == "enumname" || lower == "enumcount" || lower == "enumvalue") &&
        IsImportedModuleCode(r, s))
      S = 0;
  }
  if (S == 0) {
    S = LookupLabel(r, s, n);
    sym = SymbolAt(t, S);
    k = sym ? ScopeKindOf(r, sym->scope) : -1;
  }
  // __FUNCTION_NQ__ names the procedure it is written in; outside every
  // procedure it names nothing and is an undeclared name, as the name it
  // would stand for (__VX_MAINPROC__) is.
  int32_t namedProc = 0;
  if (sym && sym->type == 0 && sym->scope == 1 && Text(r, n) == "__function_nq__") {
    const int32_t proc = NearestProcScope(r, s);
    namedProc = proc != 0 ? ScopeOwner(r, proc) : 0;
    if (namedProc == 0) {
      S = 0;
      sym = nullptr;
    }
  }
  if (S != 0) {
    int32_t viaThis = 0;
    if (k >= kScopeGlobal && k <= kScopeNamespace && FindBaseMemberViaThis(r, s, n, viaThis)) {
      S = viaThis;
      sym = Sym(r, S);
    }
    SetNodeSymbol(*r.info, e, S);
    ++r.stats->references;
    if (sym->flags & kSymFunctionName) {
      int64_t length = static_cast<int64_t>(EnclosingProcName(r, s).size()) + 1;
      std::vector<int64_t> none;
      SetNodeType(*r.info, e, InternArrayType(*r.types, BuiltinTy(kTyZstring), 1, static_cast<int32_t>(length), nullptr));
    } else if (namedProc != 0) {
      SetNodeSymbol(*r.info, e, namedProc);
    }
    return;
  }
  int32_t viaThis = 0;
  if (FindBaseMemberViaThis(r, s, n, viaThis)) {
    SetNodeSymbol(*r.info, e, viaThis);
    ++r.stats->references;
    return;
  }
  if (int32_t bound = BoundTypeParamOrCvaList(r, n)) {
    SetNodeType(*r.info, e, bound);
    return;
  }
  if (n > kLastKeywordId) {
    ++r.stats->unresolved;
    if (r.stats->unresolvedNames.size() < kResolveListCap) r.stats->unresolvedNames.push_back(written);
  } else {
    ++r.stats->builtins;
    const std::string_view lower = InternedView(*r.interner, n);
    bool vaName = lower == "va_first" || lower == "cva_start" || lower == "cva_end" || lower == "cva_copy";
    const bool resultWord = (lower == "function" || lower == "property") &&
                            (r.currentProcNode == 0 || Decl(r, r.currentProcNode).a == 0);
    // `base` names the base part of the object a method of a derived
    // type works on, and is found there; met here, there is none to name
    // (outside every method, or in a type that extends none).
    const bool noBase = lower == "base";
    if (!(Flags(r, e) & 0x01) && !vaName && !IsStatementWord(lower) && !resultWord && !noBase) return;
  }
  RecordUnresolvedNode(r, e, s);
}

void BindMember(Resolver& r, int32_t e, int32_t m, int32_t symbol) {
  SetNodeSymbol(*r.info, m, symbol);
  SetNodeSymbol(*r.info, e, symbol);
}

namespace {

// Box(of integer).count (or Shelf.Box(of integer).count): the type's
// arguments written before the '.' make the object the instance, whose own members (its static data among them)
// the member names; typing finds the member through the instance's type.
void BindInstanceOfMember(Resolver& r, int32_t e, int32_t o, int32_t s) {
  int32_t start = 0, count = 0;
  if ((Kind(r, o) != N_IDENT && Kind(r, o) != N_MEMBER) || !LookupExprRun(*r.tree, e, start, count) || count <= 0)
    return;
  const int32_t generic = NodeSymbol(*r.info, o);
  const int32_t decl = SymDeclNode(r, generic);
  if (SymKind(r, generic) != kDeclType || Kind(r, decl) != N_TYPE || Kind(r, Decl(r, decl).b) != N_BLOCK) return;
  CheckTypeArgCount(r, e, generic, count);
  const int32_t R = InstantiateGenericWith(r, e, start, count, s, generic);
  const int32_t instance = R != 0 ? TypeSymbolOfType(r, R) : 0;
  if (instance == 0) return;
  SetNodeSymbol(*r.info, o, instance);
  SetNodeType(*r.info, o, R);
}

}  // namespace

void ResolveMember(Resolver& r, int32_t e, int32_t s) {
  SymbolTable& t = *r.symbols;
  BinaryRecord rec = Binary(r, e);
  int32_t o = rec.left, m = rec.right;
  int32_t mName = Lower(r, IdentName(r, m));
  if (o == 0) {
    if (!r.withStack.empty()) {
      o = r.withStack.back();
      r.tree->binaries[static_cast<size_t>(NodeAt(*r.tree, e).payload)].left = o;
    } else {
      int32_t S = 0;
      if (Kind(r, m) == N_IDENT) S = LookupViaUsing(t, EnclosingModuleScope(r, s), mName, 0);
      if (S != 0) BindMember(r, e, m, S);
      // A '.' member outside every WITH block that no USING reaches names
      // nothing: it is reported as an undeclared name.
      else if (Kind(r, m) == N_IDENT) {
        ++r.stats->unresolved;
        RecordUnresolvedNode(r, m, s);
        if (r.stats->globalDotNames.size() < kResolveListCap) r.stats->globalDotNames.push_back(m);
      }
      return;
    }
  }
  ResolveIdentifier(r, o, s);
  BindInstanceOfMember(r, e, o, s);
  if (Kind(r, o) == N_GLOBALSCOPE) {
    if (Kind(r, m) != N_IDENT) return;
    int32_t module = EnclosingModuleScope(r, s);
    int32_t S = LookupInScopeAs(t, module, mName, false);
    if (S == 0) S = LookupViaUsing(t, module, mName, 0);
    if (S != 0) {
      BindMember(r, e, m, S);
      return;
    }
    // '..name' of no global names nothing: told as an undeclared name, as
    // a '.' name outside every WITH block is; untold, it reached the build.
    ++r.stats->unresolved;
    RecordUnresolvedNode(r, m, s);
    if (r.stats->globalDotNames.size() < kResolveListCap) r.stats->globalDotNames.push_back(m);
    return;
  }
  if (Kind(r, o) == N_IDENT && Kind(r, m) == N_IDENT) {
    int32_t os = NodeSymbol(*r.info, o);
    int32_t oName = Lower(r, IdentName(r, o));
    if (SymKind(r, os) == kDeclProc) {
      int32_t ty = LookupNameAs(t, s, oName, true);
      const Symbol* ts = SymbolAt(t, ty);
      // Only a member the type itself can give (a constant, a nested type,
      // a static member) makes the name the type's: a field or a method
      // belongs to a value, which is what the procedure (a property, say)
      // gives.
      const int32_t member = ts && ts->kind == kDeclType && ts->memberScope != 0 ? LookupInScope(t, ts->memberScope, mName) : 0;
      if (member != 0 && SymKind(r, member) != kDeclField &&
          (SymKind(r, member) != kDeclProc || IsStaticProcSymbol(r, member)))
        SetNodeSymbol(*r.info, o, ty);
    } else if (SymKind(r, os) == kDeclField) {
      const Symbol* f = Sym(r, os);
      int32_t ft = f->type ? TypeUnqualified(*r.types, f->type) : 0;
      if (ft == 0 || TypeKindOf(*r.types, ft) != kTkUdt) {
        int32_t ns = LookupName(t, ScopeParent(r, f->scope), oName);
        const Symbol* nss = SymbolAt(t, ns);
        if (nss && nss->kind == kDeclNamespace && (f->scope == s || IsModuleNamespaceSymbol(r, ns))) {
          bool saved = t.allowNonPublic;
          t.allowNonPublic = IsImportedModuleSymbol(t, ns);
          int32_t found = LookupViaUsing(t, nss->memberScope, mName, 0);
          t.allowNonPublic = saved;
          if (found != 0) SetNodeSymbol(*r.info, o, ns);
        }
      }
    }
  }
  int32_t U = NodeSymbol(*r.info, o);
  const Symbol* u = SymbolAt(t, U);
  if (!u || Kind(r, m) != N_IDENT) return;
  int32_t S = 0;
  switch (u->kind) {
    case kDeclType: {
      S = LookupInScope(t, u->memberScope, mName);
      int32_t scope = u->memberScope;
      for (int32_t steps = 0; S == 0 && scope != 0 && steps < 32; ++steps) {
        scope = BaseTypeScope(r, scope);
        if (scope != 0) S = LookupInScope(t, scope, mName);
      }
      uint8_t k = SymKind(r, S);
      bool accepted = k == kDeclConst || k == kDeclType || k == kDeclEnum || k == kDeclEnumConst ||
                      k == kDeclTypedef || (k == kDeclProc && IsStaticProcSymbol(r, S));
      if (!accepted) S = 0;
      break;
    }
    case kDeclEnum: S = LookupInScope(t, u->memberScope, mName); break;
    case kDeclNamespace: {
      bool saved = t.allowNonPublic;
      t.allowNonPublic = IsImportedModuleSymbol(t, U) || InsideModuleOf(t, U, s);
      S = LookupViaUsing(t, u->memberScope, mName, 0);
      t.allowNonPublic = saved;
      break;
    }
    default: break;
  }
  if (S != 0) BindMember(r, e, m, S);
}

// Whether a lower-case name id is a builtin call's name; asked for every
// call head, so the answer is kept per name.
bool IsBuiltinCallLower(Resolver& r, int32_t lower) {
  if (lower <= 0) return IsBuiltinCallName(std::string());
  const size_t at = static_cast<size_t>(lower);
  if (at >= r.builtinCallNames.size()) r.builtinCallNames.resize(std::max(at + 1, 2 * r.builtinCallNames.size()), 0);
  uint8_t& known = r.builtinCallNames[at];
  if (known == 0) known = IsBuiltinCallName(Text(r, lower)) ? 2 : 1;
  return known == 2;
}

bool BindInstanceStaticCall(Resolver& r, int32_t e, int32_t head, int32_t s, int32_t first, int32_t written);
bool BindInstanceStaticElement(Resolver& r, int32_t e, int32_t head, int32_t s, int32_t first, int32_t written);

void ResolveListNode(Resolver& r, int32_t e, int32_t s) {
  ListHeader h = List(r, e);
  int32_t head = h.head;
  if (head != 0) {
    if (Kind(r, head) == N_TYPEREF) {
      if (ResolveTypeRefAt(r, head, s) == 0) QueueTypeRefRetry(r, head, s);
    } else {
      ResolveIdentifier(r, head, s);
    }
  }
  // Builtin call heads.
  int32_t ident = 0;
  if (Kind(r, head) == N_IDENT) {
    ident = head;
  } else if (Kind(r, head) == N_MEMBER) {
    BinaryRecord m = Binary(r, head);
    if (Kind(r, m.right) == N_IDENT &&
        (Kind(r, m.left) == N_GLOBALSCOPE || (m.left == 0 && r.withStack.empty())))
      ident = m.right;
  }
  if (ident != 0 && IsBuiltinCallLower(r, Lower(r, IdentName(r, ident)))) {
    if (ident != head) {
      r.tree->lists[static_cast<size_t>(NodeAt(*r.tree, e).payload)].head = ident;
      head = ident;
    }
    OrNodeFlags(*r.tree, ident, 0x04);
    int32_t sym = NodeSymbol(*r.info, ident);
    int32_t decl = SymDeclNode(r, sym);
    bool isOperator = Kind(r, decl) == N_PROC && Decl(r, decl).op == KW_OPERATOR;
    const Symbol* ss = SymbolAt(*r.symbols, sym);
    if (ss && ss->kind == kDeclProc && !isOperator && ScopeKindOf(r, ss->scope) == kScopeNamespace) {
      bool inside = false;
      int32_t scope = s;
      for (int32_t steps = 0; scope != 0 && steps < 65536; ++steps) {
        if (scope == ss->scope) {
          inside = true;
          break;
        }
        scope = ScopeParent(r, scope);
      }
      if (!inside) SetNodeSymbol(*r.info, ident, 0);
    }
  }
  const bool offsetOf = Kind(r, head) == N_IDENT && NodeSymbol(*r.info, head) == 0 &&
                        InternedView(*r.interner, Lower(r, IdentName(r, head))) == "offsetof";
  for (int32_t i = 0; i < h.count; ++i) {
    int32_t item = Item(r, h.start, i);
    if (Kind(r, item) == N_TYPEREF) {
      if (ResolveTypeRefAt(r, item, s) == 0) QueueTypeRefRetry(r, item, s);
    } else if (!(offsetOf && i > 0)) {
      ResolveIdentifier(r, item, s);
    }
  }
  if (Kind(r, e) != N_CALL) return;
  if (h.count == 1 && Kind(r, head) == N_IDENT && NodeSymbol(*r.info, head) == 0) {
    const std::string_view name = InternedView(*r.interner, Lower(r, IdentName(r, head)));
    if (name == "len" || name == "sizeof") {
      int32_t a = Item(r, h.start, 0);
      RebindMemberCallee(r, a, s);
      if (Kind(r, a) == N_IDENT) {
        CheckTypeArgCount(r, a, NodeSymbol(*r.info, a), 0);
        if (SymKind(r, NodeSymbol(*r.info, a)) == kDeclProc) {
          int32_t ty = LookupNameAs(*r.symbols, s, Lower(r, IdentName(r, a)), true);
          if (ty != 0 && IsTypeSpaceKind(SymKind(r, ty))) SetNodeSymbol(*r.info, a, ty);
        }
      }
    }
  }
  if (int32_t g = ResolveGenericCall(r, e, s)) {
    SetNodeSymbol(*r.info, e, g);
    SetNodeSymbol(*r.info, head, g);
    return;
  }
  int32_t first = 0, written = 0;
  if (head != 0 && CallTypeArgs(*r.tree, e, first, written)) {
    if (ResolveSpanOfCall(r, e, head, s, first, written)) return;
    if (BindInstanceStaticCall(r, e, head, s, first, written)) return;
    int32_t type = NodeSymbol(*r.info, head);
    if (SymKind(r, type) == kDeclType) {
      CheckTypeArgCount(r, e, type, written);
      if (int32_t R = InstantiateGenericWith(r, e, first, written, s, type)) {
        SetNodeType(*r.info, e, R);
        SetNodeType(*r.info, head, R);
        return;
      }
    }
  }
  if (NodeSymbol(*r.info, e) == 0 && head != 0) SetNodeSymbol(*r.info, e, NodeSymbol(*r.info, head));
}

// A static member called through a generic type with its arguments,
// Vec(of double).unit( ): the arguments written before the '.' belong to
// the type, so the member is the instance's. The instance's methods are
// declared after resolution, so the member is left for typing to find
// through the instance type given to the type's name.
bool BindInstanceStaticCall(Resolver& r, int32_t e, int32_t head, int32_t s, int32_t first, int32_t written) {
  if (Kind(r, head) != N_MEMBER) return false;
  const BinaryRecord m = Binary(r, head);
  if ((Kind(r, m.left) != N_IDENT && Kind(r, m.left) != N_MEMBER) || Kind(r, m.right) != N_IDENT) return false;
  const int32_t generic = NodeSymbol(*r.info, m.left);
  const int32_t member = NodeSymbol(*r.info, m.right);
  if (SymKind(r, generic) != kDeclType) return false;
  // A static data member may be left unbound here for typing to find.
  if (member == 0 || SymKind(r, member) == kDeclVar) return BindInstanceStaticElement(r, e, head, s, first, written);
  if (SymKind(r, member) != kDeclProc || Kind(r, m.left) != N_IDENT) return false;
  // Only a generic type's own method, not a generic method of the type,
  // takes the arguments as the type's.
  const int32_t decl = SymDeclNode(r, generic);
  if (Kind(r, decl) != N_TYPE || Kind(r, Decl(r, decl).b) != N_BLOCK) return false;
  CheckTypeArgCount(r, e, generic, written);
  const int32_t R = InstantiateGenericWith(r, e, first, written, s, generic);
  const int32_t instance = R != 0 ? TypeSymbolOfType(r, R) : 0;
  if (instance == 0) return false;
  SetNodeSymbol(*r.info, m.left, instance);
  SetNodeType(*r.info, m.left, R);
  SetNodeSymbol(*r.info, head, 0);
  SetNodeSymbol(*r.info, m.right, 0);
  SetNodeSymbol(*r.info, e, 0);
  return true;
}

// An element of a generic type's static array through the type with its
// arguments, Box(of integer).names(1): the arguments are the type's, as
// they are with no index after the member, so the array is the instance's
// own (declared with the instance, so bound here at once).
bool BindInstanceStaticElement(Resolver& r, int32_t e, int32_t head, int32_t s, int32_t first, int32_t written) {
  const BinaryRecord m = Binary(r, head);
  const int32_t generic = NodeSymbol(*r.info, m.left);
  const int32_t decl = SymDeclNode(r, generic);
  if (Kind(r, decl) != N_TYPE || Kind(r, Decl(r, decl).b) != N_BLOCK) return false;
  const int32_t name = Lower(r, IdentName(r, m.right));
  const Symbol* g = SymbolAt(*r.symbols, generic);
  const Symbol* declared = g ? SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, g->memberScope, name, false)) : nullptr;
  if (!declared || declared->kind != kDeclVar || !(declared->flags & (kSymStatic | kSymShared))) return false;
  CheckTypeArgCount(r, e, generic, written);
  const int32_t R = InstantiateGenericWith(r, e, first, written, s, generic);
  const int32_t instance = R != 0 ? TypeSymbolOfType(r, R) : 0;
  const Symbol* is = SymbolAt(*r.symbols, instance);
  if (is == nullptr || is->memberScope == 0) return false;
  const int32_t own = LookupInScopeAs(*r.symbols, is->memberScope, name, false);
  if (SymKind(r, own) != kDeclVar) return false;
  SetNodeSymbol(*r.info, m.left, instance);
  SetNodeType(*r.info, m.left, R);
  SetNodeSymbol(*r.info, m.right, own);
  SetNodeSymbol(*r.info, head, own);
  SetNodeSymbol(*r.info, e, own);
  return true;
}

void ResolveClosure(Resolver& r, int32_t e, int32_t s) {
  SymbolTable& t = *r.symbols;
  DeclRecord d = Decl(r, e);
  int32_t name = Lower(r, static_cast<int32_t>(d.name));
  if (name == 0 || LookupInScopeAs(t, 1, name, true) != 0) return;
  std::vector<std::pair<int32_t, int32_t>> captures;  // (captured name, field type)
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t item = Item(r, d.start, i);
    if (Kind(r, item) != N_IDENT) return;
    int32_t cn = Lower(r, IdentName(r, item));
    int32_t V = LookupNameAs(t, s, cn, false);
    if (V == 0) {
      RecordUnresolvedNode(r, item, s);
      return;
    }
    SetNodeSymbol(*r.info, item, V);
    const Symbol* v = Sym(r, V);
    int32_t T = v->type;
    if (T != 0 && TypeKindOf(*r.types, T) == kTkByref) T = TypeBaseOf(*r.types, T);
    int32_t fieldType = 0;
    if (T != 0) {
      SetNodeType(*r.info, item, T);
      fieldType = (Flags(r, item) & NF_BYREF) ? PointerTo(*r.types, T) : T;
    } else if (v->kind != kDeclVar) {
      return;
    }
    captures.emplace_back(cn, fieldType);
  }
  int32_t C = DeclareSymbol(t, 1, name, kDeclType, Offset(r, e)).symbol;
  if (SymbolAt(t, C) == nullptr) return;
  int32_t members = NewScope(t, kScopeType, 1, C);
  int32_t type = InternType(*r.types, kTkUdt, name, 1, 0);
  Sym(r, C)->memberScope = members;
  Sym(r, C)->type = type;
  for (auto [cn, ft] : captures) {
    int32_t f = DeclareSymbol(t, members, LowerOf(r, "__CAP_" + Text(r, cn)), kDeclField, Offset(r, e)).symbol;
    if (Symbol* fs = SymbolAt(t, f)) fs->type = ft;
  }
  if (d.a != 0) {
    int32_t invoke = DeclareSymbol(t, members, LowerOf(r, "__vxinvoke"), kDeclProc, Offset(r, e)).symbol;
    int32_t target = LookupName(t, s, Lower(r, static_cast<int32_t>(Decl(r, d.a).name)));
    if (Symbol* is = SymbolAt(t, invoke)) is->payload = target;
  }
  SetNodeType(*r.info, e, type);
}

void ResolveBinaryChain(Resolver& r, int32_t e, int32_t s) {
  // Left-leaning chains (a + b + c ...) are walked down their left spine
  // without recursion, so a long sum costs no stack. The spine goes on top
  // of the resolver's shared list (a chain nested in an operand puts its
  // own above it and takes it off again), read by index as nested chains
  // may move the list.
  std::vector<int32_t>& spines = r.binarySpines;
  const size_t base = spines.size();
  int32_t node = e;
  while (Kind(r, node) == N_BINARY && spines.size() - base < (1u << 24)) {
    spines.push_back(node);
    node = Binary(r, node).left;
  }
  ResolveIdentifier(r, node, s);
  for (size_t i = spines.size(); i-- > base;) {
    const int32_t link = spines[i];
    const BinaryRecord b = Binary(r, link);
    if (Kind(r, b.right) == N_TYPEREF) ResolveTypeRefAt(r, b.right, s);
    else ResolveIdentifier(r, b.right, s);
    // Only an integer division or a remainder has a divisor to check; no
    // resolution changes a link's operator.
    if (b.op == TK_BACKSLASH || b.op == KW_MOD) CheckConstDivisor(r, link, s);
  }
  spines.resize(base);
}

// An expression with operands: the nesting guard and the walk by kind, out
// of line, so that the names and literals, which make up most of the calls
// below, save no registers for it.
[[gnu::noinline]] void ResolveOperands(Resolver& r, int32_t node, int32_t scope) {
  NestingGuard guard(r, node);
  if (!guard.ok) return;
  uint16_t kind = Kind(r, node);
  if (kind == N_INTRINSIC && ReparseKeywordAsCall(r, node, scope)) kind = Kind(r, node);
  switch (kind) {
    case N_INTRINSIC: {
      DeclRecord d = Decl(r, node);
      ResolveIdentifier(r, d.a, scope);
      ResolveIdentifier(r, d.b, scope);
      ResolveIdentifier(r, d.c, scope);
      for (int32_t i = 0; i < d.count; ++i) {
        int32_t item = Item(r, d.start, i);
        if (Kind(r, item) != N_ELIDED) ResolveIdentifier(r, item, scope);
      }
      break;
    }
    case N_IDENT: ResolveIdent(r, node, scope); break;
    case N_UNARY:
    case N_DEREF:
    case N_ADDROF: ResolveIdentifier(r, UnaryOperand(r, node), scope); break;
    case N_BINARY: ResolveBinaryChain(r, node, scope); break;
    case N_MEMBER: ResolveMember(r, node, scope); break;
    case N_CLOSURE: ResolveClosure(r, node, scope); break;
    case N_NEW: {
      ListHeader h = List(r, node);
      // The type reference carries the allocated type; the typing pass
      // gives the expression its pointer type.
      if (int32_t t = ResolveTypeRefAt(r, h.head, scope)) SetNodeType(*r.info, h.head, t);
      for (int32_t i = 0; i < h.count; ++i) ResolveIdentifier(r, Item(r, h.start, i), scope);
      break;
    }
    case N_STRCAT:
    case N_CALL:
    case N_INDEX:
    case N_PAREN:
    case N_TUPLE:
    case N_INITIALIZER: ResolveListNode(r, node, scope); break;
    case N_TYPEREF: ResolveTypeRefAt(r, node, scope); break;
    default: break;
  }
}

}  // namespace

void ResolveIdentifier(Resolver& r, int32_t node, int32_t scope) {
  if (!ValidNode(r, node)) return;
  const uint16_t kind = Kind(r, node);
  // A name or a literal has no operands: the guard's depth test is all it
  // needs of it (the name's lookups resolve no expression below them).
  if (kind <= N_IDENT && kind != N_STRCAT) {
    if (r.exprDepth >= kResolveNesting) [[unlikely]] {
      ReportNestingOnce(r, node);
      return;
    }
    if (kind == N_IDENT) ResolveIdent(r, node, scope);
    return;
  }
  ResolveOperands(r, node, scope);
}

namespace {

// The lengths of the runtime's names with the first and last bytes each
// length has among them: nearly every name a unit declares or calls is
// told to be none of them from these before its text is hashed.
struct RuntimeNameShapes {
  static constexpr size_t kLengths = 24;
  uint32_t first[kLengths] = {};
  uint32_t last[kLengths] = {};
  static uint32_t Bit(char c) { return c >= 'a' && c <= 'z' ? 1u << (c - 'a') : 1u << 31; }
  void Add(std::string_view name) {
    if (name.empty() || name.size() >= kLengths) return;
    first[name.size()] |= Bit(name.front());
    last[name.size()] |= Bit(name.back());
  }
  bool MayHold(std::string_view name) const {
    if (name.empty() || name.size() >= kLengths) return true;
    return (first[name.size()] & Bit(name.front())) && (last[name.size()] & Bit(name.back()));
  }
};

const RuntimeNameShapes& RuntimeShapes() {
  static const RuntimeNameShapes shapes = [] {
    RuntimeNameShapes s;
    for (std::string_view n : kRedeclarableRuntimeNames) s.Add(n);
    for (std::string_view n : kRuntimeNames) s.Add(n);
    return s;
  }();
  return shapes;
}

}  // namespace

bool IsBuiltinProcName(const std::string& lowerName, bool& procMayRedeclare) {
  procMayRedeclare = false;
  if (!RuntimeShapes().MayHold(lowerName)) return false;
  // Asked for every new name a unit declares or calls, so the lists are
  // hashed once.
  static const std::unordered_set<std::string_view> redeclarable(kRedeclarableRuntimeNames.begin(),
                                                                 kRedeclarableRuntimeNames.end());
  static const std::unordered_set<std::string_view> runtime(kRuntimeNames.begin(), kRuntimeNames.end());
  procMayRedeclare = redeclarable.count(lowerName) != 0;
  return procMayRedeclare || runtime.count(lowerName) != 0;
}

namespace {

bool FindRuntimeNameScope(Resolver& r, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < 256; ++steps) {
    switch (ScopeKindOf(r, scope)) {
      case kScopeGlobal: return true;
      case kScopeModule:
        if (r.symbols->moduleFileCount == 0) return true;
        return false;
      case kScopeProc: {
        int32_t owner = ScopeOwner(r, scope);
        const Symbol* os = SymbolAt(*r.symbols, owner);
        if (os && InternedView(*r.interner, os->name).find('<') != std::string_view::npos) return false;
        int32_t decl = SymDeclNode(r, owner);
        if (Kind(r, decl) == N_PROC && (Decl(r, decl).declFlags & kModGeneric)) return false;
        break;
      }
      case kScopeNamespace:
      case kScopeType: return false;
      default: break;
    }
    scope = ScopeParent(r, scope);
  }
  return false;
}

}  // namespace

bool IsRuntimeNameScope(Resolver& r, int32_t scope) {
  if (scope <= 0) return FindRuntimeNameScope(r, scope);
  const size_t at = static_cast<size_t>(scope);
  if (at >= r.runtimeNameScopes.size()) r.runtimeNameScopes.resize(std::max(at + 1, 2 * r.runtimeNameScopes.size()), 0);
  uint8_t& known = r.runtimeNameScopes[at];
  if (known == 0) known = FindRuntimeNameScope(r, scope) ? 2 : 1;
  return known == 2;
}

namespace {

// Every declared variable, parameter and procedure asks; the answer for a
// name is kept so that the lists are searched once per name.
uint8_t RuntimeNameKind(Resolver& r, int32_t lower) {
  const size_t at = static_cast<size_t>(lower);
  if (at >= r.runtimeNameKinds.size()) r.runtimeNameKinds.resize(std::max(at + 1, 2 * r.runtimeNameKinds.size()), 0);
  uint8_t& kind = r.runtimeNameKinds[at];
  if (kind == 0) {
    // Most names are told apart by their shape without a copy of the text.
    const std::string_view text = InternedView(*r.interner, lower);
    if (!RuntimeShapes().MayHold(text)) {
      kind = 1;
    } else {
      bool redeclarable = false;
      kind = !IsBuiltinProcName(std::string(text), redeclarable) ? 1 : redeclarable ? 3 : 2;
    }
  }
  return kind;
}

// The clash test of a name not known yet, or one of the runtime's.
[[gnu::noinline]] void CheckRuntimeNameOf(Resolver& r, int32_t name, int32_t lower, bool isProc, int32_t at) {
  if (std::find(r.undefNames.begin(), r.undefNames.end(), lower) != r.undefNames.end()) return;
  const uint8_t kind = RuntimeNameKind(r, lower);
  if (kind == 1) return;
  if (isProc && kind == 3) return;
  int32_t offset = Offset(r, at);
  if (!r.runtimeClashOffsets.insert(offset).second) return;
  // Names are interned lower-cased; the message spells it as declared.
  const std::string text = Text(r, name);
  Report(r, kVXA0813, offset, r.sources ? DeclaredSpelling(*r.sources, text, offset) : text);
}

// A name already known to be none of the runtime's is passed over in line.
inline void CheckRuntimeName(Resolver& r, int32_t name, bool isProc, int32_t at) {
  const int32_t lower = Lower(r, name);
  if (lower <= 0) return;
  const size_t known = static_cast<size_t>(lower);
  if (known < r.runtimeNameKinds.size() && r.runtimeNameKinds[known] == 1) return;
  CheckRuntimeNameOf(r, name, lower, isProc, at);
}

// Whether CheckRuntimeName would pass the name over at once, told without
// asking for its lower-case id where asking could enter one: a name with a
// capital whose lower-case id is not kept yet is not known.
inline bool KnownNoRuntimeName(Resolver& r, int32_t name) {
  if (name <= 0) return true;
  const StringInterner& in = *r.interner;
  const size_t k = static_cast<size_t>(name) - 1;
  if (k >= in.entries.size()) return false;
  const int32_t lower = ((in.capitals[k >> 6] >> (k & 63)) & 1) == 0 ? name : in.entries[k].lowerId;
  const size_t at = static_cast<size_t>(lower);
  return lower > 0 && at < r.runtimeNameKinds.size() && r.runtimeNameKinds[at] == 1;
}

// Whether every parameter of a procedure is named by a name known to be
// none of the runtime's, so that the parameters' clash tests do nothing
// wherever the procedure stands.
bool ParamsKnownNoRuntimeNames(Resolver& r, const DeclRecord& d) {
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = Item(r, d.start, i);
    if (Kind(r, p) == N_PARAM && !KnownNoRuntimeName(r, static_cast<int32_t>(Decl(r, p).name))) return false;
  }
  return true;
}

// The same for a FOR loop's variable or the items of a DIM or CONST line:
// then the statement's clash test does nothing wherever it stands.
bool StatementKnownNoRuntimeNames(Resolver& r, uint16_t kind, const DeclRecord& d) {
  if (kind == N_FOR) return !(d.c != 0 && Kind(r, d.a) == N_IDENT) || KnownNoRuntimeName(r, IdentName(r, d.a));
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = Item(r, d.start, i);
    if (Kind(r, item) != N_VAR_ITEM) continue;
    const DeclRecord id = Decl(r, item);
    if (id.qualifier == 0 && !KnownNoRuntimeName(r, static_cast<int32_t>(id.name))) return false;
  }
  return true;
}

}  // namespace

void CheckRuntimeNameClash(Resolver& r, int32_t node, int32_t scope) {
  uint16_t kind = Kind(r, node);
  if (kind != N_FOR && kind != N_VAR && kind != N_CONST && kind != N_PROC) return;
  // A FOR, DIM or CONST line whose names are all known to be none of the
  // runtime's, as nearly all are after their first declaration, reports
  // nothing, so where it stands is not asked: neither whether it lies in a
  // builtin file (once that test has interned the builtin file name, as its
  // first call does) nor whether its scope takes the test.
  if (kind != N_PROC && (!r.sources || r.sources->builtinNameId != 0) &&
      StatementKnownNoRuntimeNames(r, kind, Decl(r, node)))
    return;
  if (r.sources && IsBuiltinOffset(*r.sources, Offset(r, node))) return;
  DeclRecord d = Decl(r, node);
  if (kind == N_FOR) {
    if (d.c != 0 && Kind(r, d.a) == N_IDENT && IsRuntimeNameScope(r, scope))
      CheckRuntimeName(r, IdentName(r, d.a), false, d.a);
    return;
  }
  if (kind == N_PROC) {
    if (d.declFlags & kModGeneric) return;
    int32_t outer = ScopeKindOf(r, scope) == kScopeProc ? ScopeParent(r, scope) : scope;
    if (!(Flags(r, node) & 0x8000) && (d.op == KW_SUB || d.op == KW_FUNCTION) && IsRuntimeNameScope(r, outer))
      CheckRuntimeName(r, static_cast<int32_t>(d.name), true, node);
    // Parameters whose names are all known to be none of the runtime's
    // leave the scope's test unasked: their tests would do nothing.
    if (d.b != 0 && !ParamsKnownNoRuntimeNames(r, d) && IsRuntimeNameScope(r, scope)) {
      for (int32_t i = 0; i < d.count; ++i) {
        int32_t p = Item(r, d.start, i);
        if (Kind(r, p) == N_PARAM) CheckRuntimeName(r, static_cast<int32_t>(Decl(r, p).name), false, p);
      }
    }
    return;
  }
  if (!IsRuntimeNameScope(r, scope)) return;
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t item = Item(r, d.start, i);
    if (Kind(r, item) != N_VAR_ITEM) continue;
    DeclRecord id = Decl(r, item);
    if (id.qualifier == 0) CheckRuntimeName(r, static_cast<int32_t>(id.name), false, item);
  }
}

void ResetJumpTracking(Resolver& r) {
  r.gotos.clear();
  r.defers.clear();
  r.jumpPairsReported.clear();
}

namespace {

int32_t JumpProcScope(Resolver& r, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < 4096; ++steps) {
    if (ScopeKindOf(r, scope) != kScopeBlock) return scope;
    scope = ScopeParent(r, scope);
  }
  return 0;
}

bool ScopeEncloses(Resolver& r, int32_t outer, int32_t inner) {
  for (int32_t steps = 0; inner != 0 && steps < 4096; ++steps) {
    if (inner == outer) return true;
    inner = ScopeParent(r, inner);
  }
  return false;
}

void TrackJumps(Resolver& r, int32_t node, int32_t scope) {
  uint16_t kind = Kind(r, node);
  if (kind != N_DEFER && kind != N_GOTO && kind != N_LABEL) return;
  int32_t procScope = JumpProcScope(r, scope);
  int32_t position = ++r.jumpPosition;
  DeclRecord d = Decl(r, node);
  if (kind == N_DEFER) {
    if (d.a != 0 || d.b != 0 || d.count > 0) r.defers.push_back({scope, node, procScope, position});
    return;
  }
  int32_t label = Lower(r, static_cast<int32_t>(d.name));
  if (kind == N_GOTO) {
    if (label != 0) r.gotos.push_back({label, node, procScope, position});
    return;
  }
  if (r.defers.empty()) return;
  for (const Resolver::GotoEntry& g : r.gotos) {
    if (g.label != label || g.procScope != procScope) continue;
    for (const Resolver::DeferEntry& df : r.defers) {
      if (df.procScope != procScope || df.position < g.position) continue;
      if (!ScopeEncloses(r, df.scope, scope)) continue;
      uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(Offset(r, g.node))) << 32) |
                     static_cast<uint32_t>(Offset(r, df.node));
      if (r.jumpPairsReported.insert(key).second)
        Report(r, kVXA0827, Offset(r, g.node), Text(r, static_cast<int32_t>(d.name)));
    }
  }
}

// The names of a type-parameter list (an N_BLOCK of identifiers).
std::vector<int32_t> TypeParamNames(Resolver& r, int32_t list) {
  std::vector<int32_t> names;
  if (Kind(r, list) != N_BLOCK) return names;
  ListHeader h = List(r, list);
  for (int32_t i = 0; i < h.count; ++i) {
    int32_t item = Item(r, h.start, i);
    int32_t n = Kind(r, item) == N_IDENT ? IdentName(r, item) : static_cast<int32_t>(Decl(r, item).name);
    names.push_back(Lower(r, n));
  }
  return names;
}

void CheckOutOfTypeGenericMethod(Resolver& r, int32_t node, int32_t scope) {
  if (Kind(r, node) != N_PROC) return;
  DeclRecord d = Decl(r, node);
  if (!(d.declFlags & kModGeneric) || d.qualifier == 0 || Kind(r, d.c) != N_BLOCK) return;
  int32_t type = ResolveTypePath(r, scope, static_cast<int32_t>(d.qualifier));
  const Symbol* ts = SymbolAt(*r.symbols, type);
  if (!ts || ts->kind != kDeclType || (ts->flags & kSymGenericInstance)) return;
  int32_t decl = SymDeclNode(r, type);
  if (Kind(r, decl) != N_TYPE || Kind(r, Decl(r, decl).b) != N_BLOCK) return;
  std::vector<int32_t> mine = TypeParamNames(r, d.c), theirs = TypeParamNames(r, Decl(r, decl).b);
  if (mine == theirs) return;
  int32_t offset = Offset(r, node);
  if (!r.typeArgOffsets.insert(offset).second) return;
  std::string joined;
  for (size_t i = 0; i < theirs.size(); ++i) joined += (i ? ", " : "") + Text(r, theirs[i]);
  Report(r, kVXA0817, offset, SymName(r, type) + "." + Text(r, static_cast<int32_t>(d.name)), joined);
}

}  // namespace

void PreCheckStatement(Resolver& r, int32_t node, int32_t scope) {
  // Every node of the walk comes here, and the checks are for few kinds:
  // the kind is read once and only the checks that take it run.
  const uint16_t kind = Kind(r, node);
  switch (kind) {
    case N_FOR:
    case N_VAR:
    case N_CONST:
      CheckRuntimeNameClash(r, node, scope);
      break;
    case N_PROC:
      CheckRuntimeNameClash(r, node, scope);
      CheckOutOfTypeGenericMethod(r, node, scope);
      break;
    case N_DEFER: {
      int32_t k = ScopeKindOf(r, scope);
      if (k >= kScopeGlobal && k <= kScopeNamespace) Report(r, kVXA0814, Offset(r, node));
      TrackJumps(r, node, scope);
      break;
    }
    case N_GOTO:
    case N_LABEL:
      TrackJumps(r, node, scope);
      break;
    default:
      break;
  }
  // Derived visitor members are not generated yet; nothing is queued.
}

int32_t LookupLabel(Resolver& r, int32_t scope, int32_t name) {
  if (name == 0) return 0;
  const int32_t lower = Lower(r, name);
  const size_t at = static_cast<size_t>(lower);
  if (lower < 0) return LookupName(*r.symbols, scope, LowerOf(r, "$label:" + LowerText(r, name)));
  if (at >= r.labelNames.size()) r.labelNames.resize(std::max(at + 1, 2 * r.labelNames.size()), 0);
  int32_t& label = r.labelNames[at];
  if (label == 0) label = LowerOf(r, "$label:" + InternedText(*r.interner, lower));
  return LookupName(*r.symbols, scope, label);
}

bool UsedBeforeDeclared(Resolver& r, int32_t symbol, int32_t useNode, int32_t scope) {
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  if (!s || s->declaredAt == 0 || useNode >= s->declaredAt) return false;
  if (IsModuleLevelSymbol(*r.symbols, symbol)) return false;
  // A method written inside its type's body sees every member of the type,
  // as one written after the type does: it runs only once the type is whole.
  bool inProc = false;
  for (int32_t steps = 0, sc = scope; sc != 0 && steps < 65536; ++steps) {
    if (ScopeOwner(r, sc) == symbol) return false;
    if (sc == s->scope && inProc && ScopeKindOf(r, sc) == kScopeType) return false;
    inProc = inProc || ScopeKindOf(r, sc) == kScopeProc;
    sc = ScopeParent(r, sc);
  }
  if (s->kind != kDeclProc && s->kind != kDeclType && s->kind != kDeclEnum && s->kind != kDeclNamespace) return true;
  if (!r.sources) return true;
  int32_t declFile = 0, useFile = 0;
  const int32_t declAt = LocalOffset(*r.sources, Offset(r, s->declaredAt), declFile);
  const int32_t useAt = LocalOffset(*r.sources, Offset(r, useNode), useFile);
  return declFile != useFile || declAt > useAt;
}

int32_t SkipLaterDeclaration(Resolver& r, int32_t symbol, int32_t useNode, int32_t scope, int32_t name) {
  if (symbol == 0 || !UsedBeforeDeclared(r, symbol, useNode, scope)) return symbol;
  SymbolTable& t = *r.symbols;
  for (int32_t steps = 0, sc = scope; sc != 0 && steps < 65536; ++steps) {
    std::vector<int32_t> candidates{LookupInScopeAs(t, sc, name, false)};
    for (int32_t e = UsingHead(t, sc); e >= 0; e = t.usingNext[static_cast<size_t>(e)])
      if (UsingEntryApplies(t, e)) candidates.push_back(LookupViaUsingAs(t, t.usingTarget[static_cast<size_t>(e)], name, false, 0));
    for (int32_t c : candidates) {
      if (c == 0 || IsTypeSpaceKind(SymKind(r, c))) continue;
      if (!UsedBeforeDeclared(r, c, useNode, scope)) return c;
    }
    sc = ScopeParent(r, sc);
  }
  int32_t type = LookupNameAs(t, scope, name, true);
  uint8_t k = SymKind(r, type);
  if ((k == kDeclType || k == kDeclEnum || k == kDeclTypedef) && !UsedBeforeDeclared(r, type, useNode, scope)) return type;
  return 0;
}

int32_t HideModuleVarInProc(Resolver& r, int32_t symbol, int32_t scope) {
  if (r.inParamDefault) return symbol;
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  if (!s || s->kind != kDeclVar || (s->flags & (kSymShared | kSymExtern)) || ScopeKindOf(r, s->scope) != kScopeModule)
    return symbol;
  for (int32_t steps = 0; scope != 0 && steps < 256; ++steps) {
    int32_t k = ScopeKindOf(r, scope);
    if (k == kScopeProc) return 0;
    if (k == kScopeModule) return symbol;
    scope = ScopeParent(r, scope);
  }
  return symbol;
}

int32_t TypeSymbolOfType(Resolver& r, int32_t type) {
  type = TypeUnqualified(*r.types, type);
  uint8_t k = TypeKindOf(*r.types, type);
  if (k != kTkUdt && k != kTkEnum && k != kTkTypedef && k != kTkForward) return 0;
  int32_t name = TypeNameOf(*r.types, type), scope = TypeScopeOf(*r.types, type);
  if (name == 0) return 0;
  int32_t s = LookupInScopeAs(*r.symbols, scope == 0 ? 1 : scope, name, true);
  if (s == 0 && k == kTkEnum) s = LookupInScopeAs(*r.symbols, scope == 0 ? 1 : scope, name, false);
  if (s == 0) s = LookupNameAs(*r.symbols, scope == 0 ? 1 : scope, name, true);
  return s;
}

namespace {

// Searches the symbol records not searched yet for ones named "base" (only
// a type's base member is) and `this`, noting the scopes of the latter.
// Each record is read once.
[[gnu::noinline]] void ScanNewSymbolsForBaseAndThis(Resolver& r) {
  const int32_t count = SymbolCount(*r.symbols);
  for (; r.baseScanEnd <= count; ++r.baseScanEnd) {
    const Symbol& s = r.symbols->symbols[static_cast<size_t>(r.baseScanEnd)];
    const std::string_view n = InternedView(*r.interner, s.name);
    if (n == "base") r.baseSymbolSeen = true;
    if (n != "this" || s.scope < 0) continue;
    const size_t at = static_cast<size_t>(s.scope);
    if (at >= r.thisScopes.size()) r.thisScopes.resize(std::max(at + 1, 2 * r.thisScopes.size()), 0);
    if (r.thisScopes[at] == 0) ++r.thisScopeCount;
    r.thisScopes[at] = 1;
  }
}

// Asked for nearly every name, and nearly always with no record declared
// since the last time, which the test here tells without a call.
inline void ScanBaseAndThisSymbols(Resolver& r) {
  if (static_cast<size_t>(r.baseScanEnd) < r.symbols->symbols.size()) ScanNewSymbolsForBaseAndThis(r);
}

// Whether a lookup of `this` from `scope`, through no 'using', can find a
// symbol: only one declared in the scope or a scope around it can be found.
// The answer "no" is kept per scope until a scope gets a `this`: nearly
// every name of an outer scope asks, from the few scopes of its procedure.
bool ThisMayBeVisible(Resolver& r, int32_t scope) {
  if (r.thisScopeCount == 0) {
    // No scope has a `this`, as in most units: only the walk's length can
    // answer yes, and no answer needs keeping.
    for (int32_t steps = 0; scope != 0; ++steps) {
      if (steps >= 65536) return true;
      scope = ScopeParent(r, scope);
    }
    return false;
  }
  const size_t from = scope > 0 ? static_cast<size_t>(scope) : 0;
  if (from != 0 && from < r.thisHiddenFrom.size() && r.thisHiddenFrom[from] == r.thisScopeCount + 1) return false;
  for (int32_t steps = 0; scope != 0; ++steps) {
    if (steps >= 65536) return true;
    if (static_cast<size_t>(scope) < r.thisScopes.size() && r.thisScopes[static_cast<size_t>(scope)]) return true;
    scope = ScopeParent(r, scope);
  }
  if (from != 0) {
    if (from >= r.thisHiddenFrom.size()) r.thisHiddenFrom.resize(std::max(from + 1, 2 * r.thisHiddenFrom.size()), 0);
    r.thisHiddenFrom[from] = r.thisScopeCount + 1;
  }
  return false;
}

bool FindBaseMemberThroughThis(Resolver& r, int32_t scope, int32_t name, int32_t thisName, int32_t& out);

}  // namespace

bool FindBaseMemberViaThis(Resolver& r, int32_t scope, int32_t name, int32_t& out) {
  if (InternedView(*r.interner, name) == "base") return false;
  const int32_t thisName = ThisName(r);
  // Without a symbol named "base" no lookup of one below can hit. The walk
  // is left out only where leaving it out changes nothing: no 'using' could
  // note an import, and the walk would not be the one to intern "base"
  // (it has been interned here already, or `this` cannot be found).
  if (r.symbols->usingScope.empty()) {
    ScanBaseAndThisSymbols(r);
    if (!r.baseSymbolSeen && (r.baseName != 0 || !ThisMayBeVisible(r, scope))) return false;
  }
  return FindBaseMemberThroughThis(r, scope, name, thisName, out);
}

bool NameFindsNothing(Resolver& r, int32_t scope, int32_t name) {
  // The tests FindBaseMemberViaThis makes before it can change anything:
  // `this` interned already, no 'using' and its filters turning it away.
  // A name beyond the list of keys, or with no scope in it, was never in
  // the hash, so that LookupName answers 0 at once.
  const std::vector<NameKeys>& keys = r.symbols->nameKeys;
  if (name <= 0 || r.thisName == 0 || !r.symbols->usingScope.empty() ||
      (static_cast<size_t>(name) < keys.size() && keys[static_cast<size_t>(name)].soleScope != 0))
    return false;
  if (InternedView(*r.interner, name) == "base") return true;
  ScanBaseAndThisSymbols(r);
  return !r.baseSymbolSeen && (r.baseName != 0 || !ThisMayBeVisible(r, scope));
}

namespace {

// The lookups of FindBaseMemberViaThis once its filters let the name
// through, kept out of line: nearly every name of an outer scope asks, and
// nearly every one is turned away by the filters.
[[gnu::noinline]] bool FindBaseMemberThroughThis(Resolver& r, int32_t scope, int32_t name, int32_t thisName,
                                                 int32_t& out) {
  int32_t thisSym = LookupNameAs(*r.symbols, scope, thisName, false);
  const Symbol* ts = SymbolAt(*r.symbols, thisSym);
  if (!ts || ts->kind == 0 || TypeKindOf(*r.types, ts->type) != kTkPointer) return false;
  int32_t P = TypeUnqualified(*r.types, TypeBaseOf(*r.types, ts->type));
  if (r.baseName == 0) r.baseName = LowerOf(r, "base");
  const int32_t baseName = r.baseName;
  for (int32_t steps = 0; steps < 32; ++steps) {
    if (TypeKindOf(*r.types, P) != kTkUdt) return false;
    const Symbol* ps = SymbolAt(*r.symbols, TypeSymbolOfType(r, P));
    if (!ps) return false;
    const Symbol* b = SymbolAt(*r.symbols, LookupInScope(*r.symbols, ps->memberScope, baseName));
    if (!b) return false;
    int32_t A = TypeUnqualified(*r.types, b->type);
    if (A == 0 || A == P) return false;
    const Symbol* as = SymbolAt(*r.symbols, TypeSymbolOfType(r, A));
    if (!as) return false;
    int32_t found = LookupInScope(*r.symbols, as->memberScope, name);
    if (found != 0) {
      out = found;
      return true;
    }
    P = A;
  }
  return false;
}

}  // namespace

int32_t BoundTypeParamOrCvaList(Resolver& r, int32_t name) {
  for (size_t i = r.boundNames.size(); i-- > 0;)
    if (r.boundNames[i] == name && i < r.boundTypes.size()) return r.boundTypes[i];
  return InternedView(*r.interner, name) == "cva_list" ? BuiltinTy(kTyCvaList) : 0;
}

bool IsStaticProcSymbol(Resolver& r, int32_t symbol) {
  if (SymKind(r, symbol) != kDeclProc) return false;
  int32_t decl = SymDeclNode(r, symbol);
  return Kind(r, decl) == N_PROC && (Decl(r, decl).declFlags & kModStatic);
}

bool IsTopLevelSymbol(Resolver& r, int32_t symbol) {
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  if (!s) return false;
  int32_t k = ScopeKindOf(r, s->scope);
  return k >= kScopeGlobal && k <= kScopeNamespace;
}

bool ResolveSpanOfCall(Resolver& r, int32_t call, int32_t head, int32_t scope, int32_t first, int32_t count) {
  if (count != 1 || Kind(r, head) != N_IDENT || LowerText(r, IdentName(r, head)) != "span") return false;
  uint8_t k = SymKind(r, NodeSymbol(*r.info, head));
  if (k == kDeclType || k == kDeclEnum || k == kDeclTypedef) return false;
  int32_t T = ResolveTypeRefAt(r, Item(r, first, 0), scope);
  if (T == 0) return true;
  int32_t R = SpanTypeOf(*r.symbols, *r.types, *r.interner, T, Offset(r, call));
  if (R != 0) {
    SetNodeSymbol(*r.info, head, 0);
    SetNodeType(*r.info, call, R);
    SetNodeType(*r.info, head, R);
  }
  return true;
}

void CheckConstDivisor(Resolver& r, int32_t node, int32_t scope) {
  // A binary node, or a compound assignment ('\=', MOD=) and its value.
  int32_t divisor = 0;
  if (Kind(r, node) == N_AMBIGUOUS) {
    const DeclRecord& d = Decl(r, node);
    if (d.op == TK_BSLASHEQ || d.op == KW_MOD) divisor = d.b;
  } else {
    const BinaryRecord b = Binary(r, node);
    if (b.op == TK_BACKSLASH || b.op == KW_MOD) divisor = b.right;
  }
  if (divisor == 0) return;
  int64_t v = 0;
  if (EvalConstInt64(r, divisor, scope, v)) {
    if (v == 0) Report(r, kVXA0671, Offset(r, node));
    return;
  }
  // '\' and MOD take their operands as integers, rounded half to even as
  // any conversion is: a constant divisor such as 0.4 or -0.5 is 0 there,
  // and the program would stop at that division every time it runs.
  double d = 0;
  if (FoldFloatConst(*r.tree, divisor, d, 0, r.symbols, scope, r.interner) && std::isfinite(d) &&
      std::fabs(d) <= 0.5)
    Report(r, kVXA0671, Offset(r, node));
}

void CheckTypeAboveDeclaration(Resolver& r, int32_t node, int32_t typeSymbol, int32_t scope) {
  if (NodeSymbol(*r.info, node) == typeSymbol || IsInsideGenericTemplate(r, scope) ||
      !UsedBeforeDeclared(r, typeSymbol, node, scope))
    return;
  for (int32_t td : r.onDemandTypedefs) {
    int32_t ref = Decl(r, td).a;
    for (int32_t steps = 0; ref != 0 && steps < 64; ++steps) {
      if (ref == node) {
        if (Decl(r, node).qualifier == 0) return;
        break;
      }
      ref = Kind(r, ref) == N_TYPEREF ? Decl(r, ref).a : 0;
    }
  }
  if (IsSizedNameTypedef(r, typeSymbol)) return;
  Report(r, kVXA0784, Offset(r, node), SymName(r, typeSymbol));
  NoteDeclaredHere(r, Sym(r, typeSymbol)->declOffset);
}

bool IsSizedNameTypedef(Resolver& r, int32_t symbol) {
  const Symbol* s = SymbolAt(*r.symbols, symbol);
  if (!s || s->kind != kDeclTypedef) return false;
  int n = SizedTypeNumber(Text(r, s->name));
  if (n == 0) return false;
  if (s->type == 0 || TypeKindOf(*r.types, s->type) == kTkTypedef) ResolveTypedefNow(r, symbol);
  s = SymbolAt(*r.symbols, symbol);
  return TypeUnqualified(*r.types, s->type) == BuiltinTy(n);
}

bool IsInsideGenericTemplate(Resolver& r, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < 65536; ++steps) {
    int32_t owner = ScopeOwner(r, scope);
    if (const Symbol* o = SymbolAt(*r.symbols, owner)) {
      if (o->flags & kSymGenericInstance) return false;
      if (o->kind == kDeclType && Text(r, o->name).find('<') != std::string::npos) return false;
      int32_t decl = SymDeclNode(r, owner);
      if (Kind(r, decl) == N_TYPE && Decl(r, decl).b != 0) return true;
      if (Kind(r, decl) == N_PROC && (Decl(r, decl).declFlags & kModGeneric)) return true;
    }
    scope = ScopeParent(r, scope);
  }
  return false;
}

void RecordUnresolvedNode(Resolver& r, int32_t node, int32_t scope) {
  if (r.stats->unresolvedNodes.size() >= kResolveListCap || IsInsideGenericTemplate(r, scope)) return;
  r.stats->unresolvedNodes.push_back(node);
}

void RecordUnresolvedTypeRef(Resolver& r, int32_t node, int32_t scope) {
  if (r.stats->unresolvedTypeRefs.size() >= kResolveListCap || IsInsideGenericTemplate(r, scope)) return;
  r.stats->unresolvedTypeRefs.push_back(node);
}

int32_t FindMemberOfType(Resolver& r, int32_t type, int32_t name, int32_t depth) {
  if (depth >= 9) return 0;
  type = TypeUnqualified(*r.types, type);
  if (TypeKindOf(*r.types, type) != kTkUdt) return 0;
  int32_t ts = TypeSymbolOfType(r, type);
  const Symbol* s = SymbolAt(*r.symbols, ts);
  if (!s) return 0;
  if (int32_t found = LookupInScope(*r.symbols, s->memberScope, name)) return found;
  int32_t decl = SymDeclNode(r, ts);
  if (Kind(r, decl) == N_TYPE && Decl(r, decl).b != 0 && Lower(r, static_cast<int32_t>(Decl(r, decl).name)) != s->name) {
    const Symbol* tmpl = SymbolAt(*r.symbols, NodeSymbol(*r.info, decl));
    if (tmpl && tmpl->memberScope != 0)
      if (int32_t found = LookupInScope(*r.symbols, tmpl->memberScope, name)) return found;
  }
  if (Text(r, name) == "base") return 0;
  const Symbol* b = SymbolAt(*r.symbols, LookupInScope(*r.symbols, s->memberScope, LowerOf(r, "base")));
  if (!b || b->type == 0 || TypeUnqualified(*r.types, b->type) == type) return 0;
  return FindMemberOfType(r, b->type, name, depth + 1);
}

bool TypeHasProcMember(Resolver& r, int32_t type, const char* name) {
  return SymKind(r, FindMemberOfType(r, type, LowerOf(r, name), 0)) == kDeclProc;
}

bool TypeNeedsConstruction(Resolver& r, int32_t type, int32_t depth, bool& hasStringField) {
  if (depth >= 9) return false;
  type = TypeUnqualified(*r.types, type);
  if (TypeKindOf(*r.types, type) != kTkUdt) return false;
  if (TypeHasProcMember(r, type, "__ctor")) return true;
  int32_t ts = TypeSymbolOfType(r, type);
  const Symbol* s = SymbolAt(*r.symbols, ts);
  if (!s) return false;
  if (Text(r, s->name) == "object") return true;
  bool needs = false;
  const Scope* sc = ScopeAt(*r.symbols, s->memberScope);
  int32_t member = sc ? sc->first : 0;
  for (int32_t steps = 0; member != 0 && steps < 9999; ++steps) {
    const Symbol* m = SymbolAt(*r.symbols, member);
    if (!m) break;
    if (m->kind == kDeclField && !(m->flags & (kSymShared | kSymStatic))) {
      int32_t ft = TypeUnqualified(*r.types, m->type);
      int b = TypeBuiltinOf(*r.types, ft);
      if (TypeIsDynArray(*r.types, ft)) needs = true;
      else if (b == kTyString || b == kTyUstring) {
        needs = true;
        hasStringField = true;
      } else if (TypeKindOf(*r.types, ft) == kTkUdt && TypeNeedsConstruction(r, ft, depth + 1, hasStringField)) {
        needs = true;
      }
    }
    member = m->nextInScope;
  }
  return needs;
}

int32_t NewNode(Resolver& r, uint16_t kind, uint32_t offset, int32_t payload) {
  AstPushNode(*r.tree, AstNode{kind, 0, offset, payload});
  return NodeCount(*r.tree);
}

int32_t MakeMemberCallStatement(Resolver& r, int32_t objectName, int32_t memberName, int32_t argument) {
  uint32_t offset = static_cast<uint32_t>(Offset(r, argument));
  auto ident = [&](int32_t name) {
    AstPushIdentRecord(*r.tree, IdentRecord{static_cast<uint32_t>(name), 0, 0});
    return NewNode(r, N_IDENT, offset, static_cast<int32_t>(r.tree->idents.size()) - 1);
  };
  int32_t object = ident(objectName);
  int32_t member = ident(memberName);
  AstPushBinaryRecord(*r.tree, BinaryRecord{TK_DOT, object, member});
  int32_t access = NewNode(r, N_MEMBER, offset, static_cast<int32_t>(r.tree->binaries.size()) - 1);
  OrNodeFlags(*r.tree, access, 0x04);
  std::vector<int32_t> args;
  if (Kind(r, argument) == N_INITIALIZER && List(r, argument).head == 0) {
    ListHeader h = List(r, argument);
    for (int32_t i = 0; i < h.count; ++i) args.push_back(Item(r, h.start, i));
  } else {
    args.push_back(argument);
  }
  int32_t first = static_cast<int32_t>(r.tree->items.size());
  for (int32_t a : args) r.tree->items.push_back(a);
  AstPushRecord(*r.tree, ListHeader{access, first, static_cast<int32_t>(args.size())});
  int32_t call = NewNode(r, N_CALL, offset, static_cast<int32_t>(r.tree->lists.size()) - 1);
  DeclRecord stmt;
  stmt.a = call;
  AstPushDecl(*r.tree, stmt);
  return NewNode(r, N_AMBIGUOUS, offset, static_cast<int32_t>(r.tree->decls.size()) - 1);
}

void SetVarTypeByName(Resolver& r, int32_t scope, int32_t name, int32_t type, bool force) {
  if (name == 0 || type == 0) return;
  Symbol* s = SymbolAt(*r.symbols, LookupInScopeAs(*r.symbols, scope, name, false));
  if (s && (force || s->type == 0)) s->type = type;
}

}  // namespace vexa
