// How values of user TYPEs come into being and how procedures hand values
// over: bare zstrings and wstrings by value, the result of a free operator
// ->, chain calls that must open a constructor, type( ... ) builds and TYPE
// names called like procedures when the TYPE has no constructor, stores
// through the address of a temporary build, and string literals that a
// brace initialiser gives where a pointer is declared.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/construction/construction_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

constexpr int32_t kBaseTypes = 32;

bool IsBareWideOrZString(Checker& k, int32_t type) {
  const int32_t t = Unqual(k, type);
  if (TypeKindAt(k, t) != kTkBuiltin) return false;
  const int b = BuiltinOf(k, t);
  return b == kTyZstring || b == kTyWstring;
}

std::string UdtName(Checker& k, int32_t t) { return TypeNameAsWritten(*k.types, t); }

void CheckBareStringsByValue(Checker& k, int32_t n, const DeclRecord& d) {
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, d, i);
    if (KindOf(k, p) != N_PARAM || !(FlagsOf(k, p) & NF_BYVAL)) continue;
    if (IsBareWideOrZString(k, TypeOfNode(k, NodeDeclRecord(k, p).a))) {
      ReportAt(k, kVXA0963, p);
      return;
    }
  }
  if (d.b == 0 || d.a == 0) return;
  if ((FlagsOf(k, n) & NF_BYREF) || (d.declFlags & kModByrefResult)) return;
  if (IsBareWideOrZString(k, TypeOfNode(k, d.a))) ReportAt(k, kVXA0963, n);
}

void CheckArrowOperatorResult(Checker& k, int32_t n, const DeclRecord& d) {
  if (d.op != KW_OPERATOR || (d.declFlags & kModGeneric) || OwnerTypeOfProc(k, n) != 0) return;
  if (LowerIdOf(k, static_cast<int32_t>(d.name)) != LowerIdOfText(k, "->")) return;
  const int32_t r = d.a;
  if (KindOf(k, r) != N_TYPEREF || (FlagsOf(k, r) & NF_PROC_TYPE)) return;
  const uint16_t kw = NodeDeclRecord(k, r).op;
  if ((FlagsOf(k, r) & NF_PTR) || (kw != 0 && kw != KW_CONST && StartsTypeKind(kw))) ReportAt(k, kVXA0909, n);
}

// The word a chain-call statement names ("constructor" or "base"), else "".
std::string ChainCallWord(Checker& k, int32_t stmt) {
  if (KindOf(k, stmt) != N_AMBIGUOUS) return "";
  const int32_t target = NodeDeclRecord(k, stmt).a;
  if (KindOf(k, target) != N_CALL) return "";
  const int32_t head = ListHead(k, target);
  if (KindOf(k, head) != N_IDENT) return "";
  if (IdentIs(k, head, "constructor")) return "constructor";
  if (IdentIs(k, head, "base")) return "base";
  return "";
}

// A chain call stands only as the first statement of a constructor; in any
// other method of a type (a SUB that resets its object with base( ... ), as
// in other languages) every one is reported, as none can be compiled there.
void CheckChainCalls(Checker& k, int32_t node, const DeclRecord& d) {
  if (KindOf(k, d.b) != N_BLOCK) return;
  const bool constructor = d.op == KW_CONSTRUCTOR;
  if (!constructor && OwnerTypeOfProc(k, node) == 0) return;
  const int32_t first = constructor && ListCount(k, d.b) > 0 ? ListItem(k, d.b, 0) : 0;
  // Children precede their parent, so the body's nodes lie just before it.
  for (int32_t n = d.b - 1; n >= 1; --n) {
    const uint16_t kind = KindOf(k, n);
    if (kind == N_PROC || kind == N_TYPE || kind == N_MODULE) break;
    if (n == first) continue;
    const std::string word = ChainCallWord(k, n);
    if (word == "base") ReportAt(k, kVXA0982, n);
    else if (word == "constructor") ReportAt(k, kVXA0908, n);
  }
}

}  // namespace

// A named user TYPE that is neither a compiler-made tuple record nor a
// generic instance, whose name the reports can show.
namespace {

}  // namespace

void CheckProcedureRules(Checker& k, int32_t n) {
  if (KindOf(k, n) != N_PROC) return;
  const DeclRecord d = NodeDeclRecord(k, n);
  CheckBareStringsByValue(k, n, d);
  CheckArrowOperatorResult(k, n, d);
  CheckChainCalls(k, n, d);
}

bool HasFieldInitialiser(Checker& k, int32_t type) {
  int32_t t = Unqual(k, type);
  for (int32_t steps = 0; steps < kBaseTypes && TypeKindAt(k, t) == kTkUdt; ++steps, t = BaseTypeOf(k, t)) {
    const bool found = ForEachField(k, t, [&](int32_t field) {
                         const int32_t decl = SymDeclNodeOf(k, field);
                         if ((SymFlagsOf(k, field) & kSymBitField) || KindOf(k, decl) != N_FIELD) return false;
                         const DeclRecord& fd = NodeDeclRecord(k, decl);
                         return fd.c != 0 || fd.b != 0;
                       }) != 0;
    if (found) return true;
  }
  return false;
}

void CheckTypeBuild(Checker& k, int32_t n) {
  if (KindOf(k, n) != N_TUPLE || !(FlagsOf(k, n) & NF_TYPE_FORM)) return;
  const int32_t head = ListHead(k, n);
  int32_t t = head != 0 ? TypeOfNode(k, head) : 0;
  if (t == 0) t = TypeOfNode(k, n);
  t = StripByref(k, t);
  if (!IsPlainNamedUdt(k, t) || FindTypeMember(k, t, "__ctor") != 0) return;
  if (ListCount(k, n) > 0) {
    if (ExtendsObject(k, t)) ReportAt(k, kVXA0912, n, UdtName(k, t));
    return;
  }
  if (TypeNeedsConstruction(k, t, 0) || HasFieldInitialiser(k, t)) return;
  ReportAt(k, kVXA0911, n, UdtName(k, t));
}

void CheckTypeNameCall(Checker& k, int32_t n) {
  if (KindOf(k, n) != N_CALL) return;
  const int32_t h = ListHead(k, n);
  int32_t t = 0;
  if (KindOf(k, h) == N_IDENT) {
    const int32_t s = SymOf(k, h);
    const uint8_t kind = SymKindOf(k, s);
    if (kind == kDeclVar || kind == kDeclParam) {
      if (SymFlagsOf(k, s) & kSymRedim) return;
      const int32_t decl = SymDeclNodeOf(k, s);
      if (decl > 0 && decl <= NodeCount(*k.tree) && (FlagsOf(k, decl) & NF_ARRAY)) return;
      if (TypeKindAt(k, StripByref(k, SymTypeOf(k, s))) == kTkArray) return;
      const int32_t named = LookupNameAs(*k.symbols, SymScopeOf(k, s), LowerIdOf(k, SymNameOf(k, s)), true);
      if ((SymKindOf(k, named) != kDeclType && SymKindOf(k, named) != kDeclTypedef) || SymTypeOf(k, named) == 0) return;
      t = SymTypeOf(k, named);
    } else if (kind == kDeclType || kind == kDeclTypedef) {
      t = TypeOfNode(k, n);
    } else {
      return;
    }
  } else if (KindOf(k, h) == N_MEMBER) {
    int32_t s = SymOf(k, h);
    if (s == 0) s = SymOf(k, NodeBinaryRight(k, h));
    if (SymKindOf(k, s) != kDeclType && SymKindOf(k, s) != kDeclTypedef) return;
    t = TypeOfNode(k, n);
  } else {
    return;
  }
  t = Unqual(k, t);
  // Vec(of long)(2, ): the fields of a generic's instance built from a
  // list with a value left out had nothing to take it from, and the build
  // stopped at an internal compiler error.
  if (TypeKindAt(k, t) == kTkUdt && FindTypeMember(k, t, "__ctor") == 0) {
    for (int32_t i = 0; i < ListCount(k, n); ++i) {
      const int32_t item = ListItem(k, n, i);
      if (KindOf(k, item) != N_ELIDED) continue;
      if (IsPlainNamedUdt(k, t)) break;
      ReportAt(k, kVXA0876, item, "element");
      return;
    }
  }
  if (!IsPlainNamedUdt(k, t) || FindTypeMember(k, t, "__ctor") != 0) return;
  if (TypeNeedsConstruction(k, t, 0) || HasFieldInitialiser(k, t) || IsSpanOrSliceType(*k.types, t)) return;
  ReportAt(k, kVXA0917, h, UdtName(k, t));
}

void CheckStoreThroughTemporary(Checker& k, int32_t n) {
  if (KindOf(k, n) != N_AMBIGUOUS || NodeStmtClass(*k.nodeInfo, n) != kStmtAssign) return;
  const int32_t t = UnwrapParens(k, NodeDeclRecord(k, n).a);
  if (KindOf(k, t) != N_DEREF) return;
  const int32_t a = UnwrapParens(k, NodeUnaryOperand(k, t));
  if (KindOf(k, a) != N_ADDROF) return;
  const int32_t b = UnwrapParens(k, NodeUnaryOperand(k, a));
  if (KindOf(k, b) == N_TUPLE && (FlagsOf(k, b) & NF_TYPE_FORM)) ReportAt(k, kVXA0918, n);
}

namespace {

// The items of a DIM line in a unit with brace lists, out of line: the
// names the rule spells are then set up in no frame of the lines of a
// unit without any.
[[gnu::noinline]] void CheckBraceStringItems(Checker& k, int32_t n) {
  const DeclRecord& stmt = NodeDeclRecord(k, n);
  for (int32_t i = 0; i < stmt.count; ++i) {
    const int32_t item = DeclItem(k, stmt, i);
    if (KindOf(k, item) != N_VAR_ITEM) continue;
    const DeclRecord& d = NodeDeclRecord(k, item);
    if (KindOf(k, d.b) != N_INITIALIZER || d.a == 0) continue;
    int32_t t = Unqual(k, TypeOfNode(k, d.a));
    if (t == 0) continue;
    const std::string name = NameText(k, static_cast<int32_t>(d.name));
    const bool pointer = TypeKindAt(k, t) == kTkPointer, udt = TypeKindAt(k, t) == kTkUdt;
    if (!pointer && !udt) continue;
    for (int32_t e = 0; e < ListCount(k, d.b); ++e) {
      const int32_t element = ListItem(k, d.b, e);
      int32_t literal = 0;
      if (pointer) {
        if (KindOf(k, UnwrapParens(k, element)) == N_STRING_LIT) literal = UnwrapParens(k, element);
      } else if (KindOf(k, element) == N_PAREN || KindOf(k, element) == N_TUPLE) {
        int32_t next = 0;
        ForEachField(k, t, [&](int32_t field) {
          if ((SymFlagsOf(k, field) & kSymStatic) || LowerIdOf(k, SymNameOf(k, field)) == k.baseNameId) return false;
          if (next >= ListCount(k, element)) return true;
          const int32_t value = UnwrapParens(k, ListItem(k, element, next++));
          if (KindOf(k, value) == N_STRING_LIT && TypeKindAt(k, Unqual(k, SymTypeOf(k, field))) == kTkPointer)
            literal = value;
          return literal != 0;
        });
      }
      if (literal != 0) {
        ReportAt(k, kVXA0653, literal, name);
        break;
      }
    }
  }
}

}  // namespace

void CheckStringInitializers(Checker& k, int32_t n) {
  // Only an item initialised by a brace list is judged: a unit without one
  // has nothing here.
  if (KindOf(k, n) != N_VAR || NodesOfKind(k, N_INITIALIZER).size() == 0) return;
  CheckBraceStringItems(k, n);
}

}  // namespace vexa
