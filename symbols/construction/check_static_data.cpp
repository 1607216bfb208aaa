// Static data: which TYPEs a static initialiser can fill as plain data,
// which field keeps an initialiser list from filling a TYPE, which node
// first keeps an initialiser from being a compile-time constant, and which
// node of an initialiser names a module variable declared further down.
// The sweeps of the declaration checks that ask them are here too.
#include <string>
#include <string_view>
#include <unordered_map>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/operators/operator_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

constexpr int32_t kTypeDepth = 9;
constexpr int32_t kArrayDepth = 7;
constexpr int32_t kExprDepth = 64;
constexpr int32_t kScopeMembers = 100000;

// The member scope of a TYPE that has fields for these queries: named by
// the user, not made by the compiler.
int32_t FieldScopeOf(Checker& k, int32_t t) {
  if (TypeKindAt(k, t) != kTkUdt || IsSyntheticUdt(k, t)) return 0;
  return SymMemberScope(k, UdtTypeSymbol(k, t));
}

bool NameIn(std::string_view name, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (name == w) return true;
  return false;
}

int32_t FirstNonConstantOfList(Checker& k, int32_t node, bool pointer, int32_t depth) {
  for (int32_t i = 0; i < ListCount(k, node); ++i)
    if (const int32_t found = FirstNonConstant(k, ListItem(k, node, i), pointer, depth + 1)) return found;
  return 0;
}

int32_t FirstNonConstantCall(Checker& k, int32_t n, bool p, int32_t d) {
  const int32_t callee = ListHead(k, n);
  const uint16_t ck = KindOf(k, callee);
  if (ck != N_MEMBER && ck != N_IDENT) return 0;
  const int32_t s = SymOf(k, n) != 0 ? SymOf(k, n) : SymOf(k, callee);
  if (s != 0) return SymKindOf(k, s) == kDeclVar || SymKindOf(k, s) == kDeclProc ? n : 0;
  if (ck != N_IDENT) return 0;
  const std::string_view name = InternedView(*k.interner, LowerIdOf(k, IdentNameId(k, callee)));
  const int32_t count = ListCount(k, n);
  if (NameIn(name, {"sizeof", "lbound", "ubound", "offsetof", "typeof", "procptr", "varptr", "strptr", "sadd"})) return 0;
  if (name == "len") {
    if (count == 0) return 0;
    const int32_t arg = ListItem(k, n, 0);
    int32_t udt = 0;
    return SwapKindOf(k, TypeOfNode(k, arg), udt) == 2 ? FirstNonConstant(k, arg, p, d + 1) : 0;
  }
  if (NameIn(name, {"hex", "oct", "bin", "whex", "woct", "wbin", "val", "valint", "vallng", "valuint", "valulng", "peek"}))
    return n;
  if (name == "iif") {
    if (count != 3) return 0;
    const int32_t c = ListItem(k, n, 0), a = ListItem(k, n, 1), b = ListItem(k, n, 2);
    if (const int32_t found = FirstNonConstant(k, c, p, d + 1)) return found;
    if (KindOf(k, c) == N_INT_LIT) return FirstNonConstant(k, LiteralOfNode(*k.tree, c).intValue != 0 ? a : b, p, d + 1);
    const int32_t fa = FirstNonConstant(k, a, p, d + 1);
    return fa != 0 && FirstNonConstant(k, b, p, d + 1) != 0 ? fa : 0;
  }
  return FirstNonConstantOfList(k, n, p, d);
}

// A TYPE reached again through another field at the same depth gives the
// same answer: the memo keeps records that share field types from being
// searched once per path, which would grow with the product of the fields.
using FieldMemo = std::unordered_map<int64_t, int32_t>;

int64_t MemoKey(int32_t type, int32_t depth) { return (static_cast<int64_t>(type) << 8) | depth; }

int32_t FieldOfKind(Checker& k, int32_t type, bool bitfield, int32_t depth, FieldMemo& memo) {
  if (depth >= kTypeDepth || type == 0) return 0;
  const int32_t t = StripByref(k, type);
  const Scope* sc = ScopeAt(*k.symbols, FieldScopeOf(k, t));
  if (!sc) return 0;
  const auto known = memo.find(MemoKey(t, depth));
  if (known != memo.end()) return known->second;
  int32_t found = 0;
  int32_t m = sc->first;
  for (int32_t steps = 0; m != 0 && steps < kScopeMembers && found == 0; ++steps) {
    const Symbol* ms = SymbolAt(*k.symbols, m);
    if (!ms) break;
    if (ms->kind == kDeclField) {
      const int32_t ft = Unqual(k, ms->type);
      if (bitfield ? (ms->flags & kSymBitField) != 0 : BuiltinOf(k, ft) == kTyString) found = m;
      else if (TypeKindAt(k, ft) == kTkUdt) found = FieldOfKind(k, ft, bitfield, depth + 1, memo);
    }
    m = ms->nextInScope;
  }
  memo[MemoKey(t, depth)] = found;
  return found;
}

bool StaticData(Checker& k, int32_t type, int32_t depth, FieldMemo& memo) {
  int32_t t = Unqual(k, type);
  for (;;) {
    if (t == 0 || depth >= kTypeDepth) return false;
    if (TypeKindAt(k, t) == kTkArray && TypeIsDynArray(*k.types, t)) return false;
    switch (TypeKindAt(k, t)) {
      case kTkBuiltin: return BuiltinOf(k, t) != kTyString && BuiltinOf(k, t) != kTyUstring;
      case kTkPointer: return true;
      case kTkArray:
        t = Unqual(k, TypeBaseOf(*k.types, t));
        if (t == 0 || depth > kArrayDepth) return false;
        ++depth;
        continue;
      case kTkUdt: {
        if (TypeHasMember(k, t, "__ctor") || ExtendsObject(k, t)) return false;
        const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, UdtTypeSymbol(k, t)));
        if (!sc) return false;
        const auto known = memo.find(MemoKey(t, depth));
        if (known != memo.end()) return known->second != 0;
        bool plain = true;
        int32_t m = sc->first;
        for (int32_t steps = 0; m != 0 && steps < kScopeMembers && plain; ++steps) {
          const Symbol* ms = SymbolAt(*k.symbols, m);
          if (!ms) break;
          if (ms->kind == kDeclField) {
            const int32_t decl = SymDeclNodeOf(k, m);
            if (!(ms->flags & kSymBitField) && KindOf(k, decl) == N_FIELD && NodeDeclRecord(k, decl).c != 0) plain = false;
            else if (!StaticData(k, ms->type, depth + 1, memo)) plain = false;
          }
          m = ms->nextInScope;
        }
        memo[MemoKey(t, depth)] = plain ? 1 : 0;
        return plain;
      }
      default: return false;
    }
  }
}

}  // namespace

int32_t FindFieldOfKind(Checker& k, int32_t type, bool bitfield, int32_t depth) {
  FieldMemo memo;
  return FieldOfKind(k, type, bitfield, depth, memo);
}

bool IsStaticData(Checker& k, int32_t type, int32_t depth) {
  FieldMemo memo;
  return StaticData(k, type, depth, memo);
}

int32_t FirstNonConstant(Checker& k, int32_t n, bool p, int32_t d) {
  if (n == 0 || d > kExprDepth) return 0;
  switch (KindOf(k, n)) {
    case N_IDENT: {
      const int32_t s = SymOf(k, n);
      const uint8_t sk = SymKindOf(k, s);
      if (sk == kDeclVar || sk == kDeclParam) return n;
      if (sk == kDeclProc) return p ? 0 : n;
      return 0;
    }
    case N_UNARY: return FirstNonConstant(k, NodeUnaryOperand(k, n), p, d + 1);
    case N_BINARY: {
      if (const int32_t found = FirstNonConstant(k, NodeBinaryLeft(k, n), p, d + 1)) return found;
      return FirstNonConstant(k, NodeBinaryRight(k, n), p, d + 1);
    }
    case N_CALL: return FirstNonConstantCall(k, n, p, d);
    case N_MEMBER: {
      const uint8_t sk = SymKindOf(k, SymOf(k, n));
      if (sk == kDeclVar || sk == kDeclProc) return n;
      if (sk == kDeclConst || sk == kDeclEnumConst) return 0;
      return FirstNonConstant(k, NodeBinaryLeft(k, n), p, d + 1);
    }
    case N_DEREF: return n;
    case N_PAREN:
    case N_TUPLE:
    case N_INITIALIZER: return FirstNonConstantOfList(k, n, p, d);
    default: return 0;
  }
}

int32_t FirstLaterDeclaredRef(Checker& k, int32_t n, int32_t decl, int32_t depth) {
  if (n == 0 || depth > kExprDepth) return 0;
  switch (KindOf(k, n)) {
    case N_IDENT: {
      const int32_t s = SymOf(k, n);
      const Symbol* sym = SymbolAt(*k.symbols, s);
      return sym && sym->kind == kDeclVar && (sym->flags & kSymModuleOwn) && sym->declaredAt > decl ? n : 0;
    }
    case N_UNARY: return FirstLaterDeclaredRef(k, NodeUnaryOperand(k, n), decl, depth + 1);
    case N_BINARY: {
      if (const int32_t found = FirstLaterDeclaredRef(k, NodeBinaryLeft(k, n), decl, depth + 1)) return found;
      return FirstLaterDeclaredRef(k, NodeBinaryRight(k, n), decl, depth + 1);
    }
    case N_MEMBER: return FirstLaterDeclaredRef(k, NodeBinaryLeft(k, n), decl, depth + 1);
    case N_CALL:
      if (const int32_t found = FirstLaterDeclaredRef(k, ListHead(k, n), decl, depth + 1)) return found;
      [[fallthrough]];
    case N_PAREN:
    case N_TUPLE:
    case N_INITIALIZER:
      for (int32_t i = 0; i < ListCount(k, n); ++i)
        if (const int32_t found = FirstLaterDeclaredRef(k, ListItem(k, n, i), decl, depth + 1)) return found;
      return 0;
    default: return 0;
  }
}

}  // namespace vexa

namespace vexa {

namespace {

constexpr uint32_t kStaticStorageFlags = kSymShared | kSymStatic | kSymExtern | kSymCommon;

// 1 the variable has static storage, 0 it has not, -1 it is a member the
// static-storage rules leave alone.
int32_t StaticStorageOf(Checker& k, int32_t symbol) {
  const uint32_t flags = SymFlagsOf(k, symbol);
  const int32_t own = SymScopeOf(k, symbol);
  int32_t scope = own;
  for (int32_t steps = 0; scope != 0 && steps < kCheckScopeSteps; ++steps, scope = ScopeParentAt(k, scope)) {
    const int32_t kind = ScopeKindAt(k, scope);
    if (kind == kScopeNamespace) return 1;
    if (kind == kScopeProc) break;
    if (kind == kScopeType) return scope == own && (flags & kSymStatic) ? 1 : -1;
  }
  return (flags & (kSymShared | kSymStatic)) ? 1 : 0;
}

bool NamesVariable(Checker& k, int32_t node) {
  return KindOf(k, node) == N_IDENT && SymKindOf(k, SymOf(k, node)) == kDeclVar;
}

void CheckStaticInitializer(Checker& k, int32_t s) {
  const uint32_t flags = SymFlagsOf(k, s);
  const int32_t type = SymTypeOf(k, s), decl = SymDeclNodeOf(k, s);
  // The symbol and its scopes are asked before the nodes, which most
  // variables (those of procedures) need not have read.
  if (type == 0 || (flags & (kSymExtern | kSymByref | kSymCommon)) || StaticStorageOf(k, s) != 1) return;
  if (KindOf(k, decl) != N_VAR_ITEM || (FlagsOf(k, decl) & NF_BYREF)) return;
  const int32_t init = NodeDeclRecord(k, decl).b;
  if (init == 0 || !IsStaticData(k, type, 0)) return;
  int32_t T = Unqual(k, type);
  if (TypeKindAt(k, T) == kTkArray) T = Unqual(k, TypeBaseOf(*k.types, T));
  const std::string name = SymName(k, s);
  if (NamesVariable(k, init)) {
    if (!((flags & (kSymShared | kSymStatic)) && TypeKindAt(k, T) == kTkBuiltin)) ReportAt(k, kVXA0725, decl, name);
    return;
  }
  if (ScopeKindAt(k, SymScopeOf(k, s)) == kScopeNamespace && !(flags & kSymShared) && KindOf(k, init) == N_ADDROF) {
    const int32_t target = NodeUnaryOperand(k, init);
    const int32_t ts = SymOf(k, target);
    const int32_t scopeKind = ScopeKindAt(k, SymScopeOf(k, ts));
    if (NamesVariable(k, target) && !(SymFlagsOf(k, ts) & (kSymShared | kSymExtern | kSymCommon)) &&
        SymScopeOf(k, ts) != 0 && (scopeKind == kScopeGlobal || scopeKind == kScopeModule)) {
      ReportAt(k, kVXA0778, init, name);
      return;
    }
  }
  if (const int32_t blocker = FirstNonConstant(k, init, TypeKindAt(k, T) == kTkPointer, 0))
    ReportAt(k, kVXA0778, blocker, name);
}

}  // namespace

// A list fills a TYPE without constructor field by field, so no field may
// be a var-len string, need a constructor of its own or carry a default
// value (a brace list leaves those last two to be built), and static
// storage cannot hold a bitfield it fills. A value in parentheses counts as
// a list of one. The first fault found is the one told.
void CheckInitListFields(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    if (SymTypeOf(k, s) == 0) continue;
    // A type that is no TYPE declares its constructor for the member test
    // below: its nodes need not be read.
    if (PlainlyNoUdt(k, SymTypeOf(k, s))) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_VAR_ITEM) continue;
    const int32_t init = NodeDeclRecord(k, decl).b;
    const uint16_t kind = KindOf(k, init);
    if (kind != N_PAREN && kind != N_TUPLE && kind != N_INITIALIZER) continue;
    const int32_t type = StripByref(k, SymTypeOf(k, s));
    if (TypeHasMember(k, type, "__ctor")) continue;
    if (FindFieldOfKind(k, type, false, 0) != 0) {
      ReportNamingSymbol(k, kVXA0757, decl, s);
    } else if (kind != N_INITIALIZER && FieldWithConstructor(k, type, 0) != 0) {
      // The conversion of the list into the TYPE may have told this already.
      if (!ReportedAt(k, kVXA0965, UnwrapParens(k, init))) ReportNamingSymbol(k, kVXA0965, decl, s);
    } else if (kind != N_INITIALIZER && FieldWithDefault(k, type, 0) != 0) {
      ReportNamingSymbol(k, kVXA0985, decl, s);
    } else if ((SymFlagsOf(k, s) & kStaticStorageFlags) && FindFieldOfKind(k, type, true, 0) != 0) {
      ReportNamingSymbol(k, kVXA0758, decl, s);
    }
  }
}

void CheckStaticInitializers(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) CheckStaticInitializer(k, s);
}

void CheckLaterDeclaredInits(Checker& k) {
  for (int32_t s : SymbolsOfKind(k, kDeclVar)) {
    const uint32_t flags = SymFlagsOf(k, s);
    if (!(flags & kSymShared) || !(flags & kSymModuleOwn)) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_VAR_ITEM) continue;
    if (const int32_t later = FirstLaterDeclaredRef(k, NodeDeclRecord(k, decl).b, decl, 0))
      ReportAt(k, kVXA0869, later, SymName(k, s), SymName(k, SymOf(k, later)));
  }
}

}  // namespace vexa
