// Values that change kind on the way into a builtin: iif choosing between
// strings of different kinds at run time or copying a TYPE it cannot
// build, and TYPE values that reach wstr or PRINT USING only through a
// string cast, which must be written out.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/members/member_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/check_typer.h"
#include "symbols/typing/typing.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

// Gives the word CheckIif compares and prints for the string kind of n, or "" when n has no type
// or is no string. An array of zstring, wstring or ustring counts as its element kind, while an
// array of String gives "". String and zstring share one word, so an iif between those two is not
// reported as mixed.
std::string StringKindWord(Checker& k, int32_t n) {
  int32_t t = StripByref(k, TypeOfNode(k, n));
  if (t == 0) return "";
  if (TypeKindAt(k, t) == kTkArray) {
    const int e = BuiltinOf(k, Unqual(k, TypeBaseOf(*k.types, t)));
    if (e != kTyZstring && e != kTyWstring && e != kTyUstring) return "";
    t = Unqual(k, TypeBaseOf(*k.types, t));
  } else if (TypeKindAt(k, t) != kTkBuiltin) {
    return "";
  }
  switch (BuiltinOf(k, t)) {
    case kTyString: {
      const int32_t c = UnwrapParens(k, n);
      uint16_t op = 0;
      if (KindOf(k, c) == N_BINARY) {
        const int32_t left = NodeBinaryLeft(k, c, &op);
        // A join typed String still counts as ustring when either operand does. The recursion sees
        // through nested joins: in (s & u) & s with u a ustring, the inner join answers "ustring"
        // and the outer one follows.
        if ((op == TK_AMP || op == TK_PLUS) &&
            (StringKindWord(k, left) == "ustring" || StringKindWord(k, NodeBinaryRight(k, c)) == "ustring"))
          return "ustring";
      }
      return "narrow string";
    }
    case kTyZstring: return "narrow string";
    case kTyWstring: return "wstring";
    case kTyUstring: return "ustring";
    default: return "";
  }
}

// Left operands are checked by recursion and right ones by the loop, so 1 + X with X a Const takes
// a second round to settle X. A missing operand, a call or a chain longer than 33 rounds gives
// false, and CheckIif then treats the condition as decided at run time.
bool IsConstantCondition(Checker& k, int32_t n) {
  for (int32_t depth = 0; n != 0 && depth <= 32; ++depth) {
    const int32_t c = UnwrapParens(k, n);
    switch (KindOf(k, c)) {
      case N_INT_LIT:
      case N_FLOAT_LIT: return true;
      case N_IDENT: {
        if (IdentIs(k, c, "true") || IdentIs(k, c, "false")) return true;
        const uint8_t sk = SymKindOf(k, SymOf(k, c));
        return sk == kDeclConst || sk == kDeclEnumConst;
      }
      case N_UNARY: n = NodeUnaryOperand(k, c); break;
      case N_BINARY:
        if (!IsConstantCondition(k, NodeBinaryLeft(k, c))) return false;
        n = NodeBinaryRight(k, c);
        break;
      default: return false;
    }
  }
  return false;
}

// Looks first for a constructor that can run without arguments or copy a t; a TYPE with no
// constructor at all passes at once. When every constructor needs other arguments, the fields
// decide. A TYPE holding one Integer, whose sole constructor requires an Integer, fails both tests
// and gives false.
bool IifCanBuild(Checker& k, int32_t t) {
  int32_t c = FindTypeMember(k, t, "__ctor");
  if (c == 0) return true;
  for (int32_t steps = 0; c != 0 && steps < 1000; ++steps, c = SymNextOverload(k, c)) {
    const int32_t decl = SymDeclNodeOf(k, c);
    if (KindOf(k, decl) != N_PROC) return true;
    const int32_t required = RequiredParamCount(k, decl);
    if (required == 0) return true;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t p = DeclItem(k, d, i);
      if (KindOf(k, p) != N_PARAM) continue;
      // One argument must be enough and the first parameter must be t itself, byref or not. The
      // break below keeps later parameters out of the test.
      if (required <= 1 && StripByref(k, TypeOfNode(k, NodeDeclRecord(k, p).a)) == Unqual(k, t)) return true;
      break;
    }
  }
  if (TypeNameOf(*k.types, t) == 0) return false;
  if (LowerIdOf(k, TypeNameOf(*k.types, t)) == LowerIdOfText(k, "object")) return true;
  const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, UdtTypeSymbol(k, t)));
  int32_t m = sc ? sc->first : 0;
  for (int32_t steps = 0; m != 0 && steps < 10000; ++steps) {
    const Symbol* ms = SymbolAt(*k.symbols, m);
    if (!ms) break;
    const int32_t next = ms->nextInScope, ft = Unqual(k, ms->type);
    if (ms->kind == kDeclField) {
      const int b = BuiltinOf(k, ft);
      // One field that is a dynamic array, a String, a ustring or needs construction itself is
      // enough to accept the TYPE.
      if ((TypeKindAt(k, ft) == kTkArray && TypeIsDynArray(*k.types, ft)) || b == kTyString || b == kTyUstring ||
          TypeNeedsConstruction(k, ft, 1))
        return true;
    }
    m = next;
  }
  return false;
}

// Returns the builtin kind of the first cast overload that yields a string, or 0 when there is
// none, so the order of the overloads matters when a TYPE has several. Tuples and TYPEs with a
// base that is not a TYPE also give 0.
int UdtStringCastKind(Checker& k, int32_t type) {
  const int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) != kTkUdt || IsTupleType(k, t)) return 0;
  int32_t a = BaseTypeOf(k, t);
  for (int32_t steps = 0; a != 0 && steps < 31; ++steps, a = BaseTypeOf(k, a))
    if (TypeKindAt(k, Unqual(k, a)) != kTkUdt) return 0;
  int32_t c = FindTypeMember(k, t, "cast");
  for (int32_t steps = 0; c != 0 && steps < 63; ++steps, c = SymNextOverload(k, c)) {
    int32_t r = StripByref(k, SymTypeOf(k, c));
    // One pointer level is taken off, so a cast returning a zstring ptr counts as a zstring cast.
    if (TypeKindAt(k, r) == kTkPointer) r = Unqual(k, TypeBaseOf(*k.types, r));
    const int b = BuiltinOf(k, r);
    // The range test needs the string kinds to stay next to each other in the enumeration, from
    // kTyString to kTyUstring.
    if (b >= kTyString && b <= kTyUstring) return b;
  }
  return 0;
}

}  // namespace

void CheckIif(Checker& k, int32_t n) {
  const CallFacts f = CallFactsOf(k, n);
  if (f.argc != 3 || !f.unboundIdent || f.word != kWordIif) return;
  const int32_t c = ListItem(k, n, 0), a = ListItem(k, n, 1), b = ListItem(k, n, 2);
  const std::string ka = StringKindWord(k, a), kb = StringKindWord(k, b);
  // Arms of different kinds pass here when the condition is constant, since the arm is then known
  // beforehand.
  if (!ka.empty() && !kb.empty() && ka != kb && !IsConstantCondition(k, c)) {
    ReportAt(k, kVXA0946, n, ka, kb);
    return;
  }
  for (int32_t arg : {a, b}) {
    int32_t v = UnwrapParens(k, arg);
    const uint16_t vk = KindOf(k, v);
    // Arms that name existing storage go on to the build test. A call counts when its head is a
    // variable, parameter or field, as in arr(i); a call to a procedure is skipped.
    if (vk == N_IDENT || vk == N_CALL) {
      if (vk == N_CALL) v = ListHead(k, v);
      const uint8_t sk = SymKindOf(k, SymOf(k, v));
      if (v == 0 || !(sk == kDeclVar || sk == kDeclParam || sk == kDeclField)) continue;
    } else if (vk != N_INDEX && vk != N_MEMBER && vk != N_DEREF) {
      continue;
    }
    const int32_t t = StripByref(k, TypeOfNode(k, arg));
    if (TypeKindAt(k, t) != kTkUdt) continue;
    if (!IifCanBuild(k, t)) ReportWithName(k, kVXA0882, n, TypeNameOf(*k.types, t));
    // The first arm that is a stored TYPE object settles the check, so the second is not looked at
    // and one iif gives at most one report.
    return;
  }
}

// For wstr, having a string cast is enough for a report. For the readers, the outcome depends on
// which cast StringCastChoice settles on.
void CheckExplicitStringArg(Checker& k, int32_t n) {
  const CallFacts call = CallFactsOf(k, n);
  if (call.argc < 1 || !call.unboundIdent) return;
  // Only wstr and the readers below are judged.
  if (call.word != kWordWstr && (call.word < kWordVal || call.word > kWordRight)) return;
  const int32_t head = call.head;
  const int32_t e = ListItem(k, n, 0);
  const int32_t f = TypeOfNode(k, e);
  if (f == 0 || UdtStringCastKind(k, f) == 0) return;
  if (IdentIs(k, head, "wstr")) {
    ReportAt(k, kVXA0938, e, "wstr", TypeSpelling(*k.types, Unqual(k, f)));
    return;
  }
  static constexpr std::string_view kReaders[] = {"val", "valint", "vallng", "valuint", "valulng", "left", "right"};
  std::string_view name;
  for (std::string_view r : kReaders)
    if (IdentIs(k, head, r)) name = r;
  const int32_t T = StripByref(k, f);
  if (name.empty() || TypeKindAt(k, T) != kTkUdt) return;
  CheckTyper typer(k, false);
  Typer& t = typer.t;
  int32_t c = FindTypeMember(k, T, "cast");
  for (int32_t steps = 0; c != 0 && steps < 63; ++steps, c = SymNextOverload(k, c)) {
    const int32_t kind = CastResultKind(t, c);
    if (kind != 1 && kind != 2 && kind != 3 && kind != 5) continue;
    // The choice is made from the argument's type and not from c, so asking once is enough: the
    // first cast of a listed result kind leads here and the return ends the walk. Statuses other
    // than 2 and 3 pass without a report.
    const int32_t status = StringCastChoice(k, f, name == "left" || name == "right");
    if (status == 3) ReportAt(k, kVXA0938, e, name, TypeSpelling(*k.types, Unqual(k, f)));
    else if (status == 2) ReportAt(k, kVXA0660, e, name);
    return;
  }
}

// Stops at the first item it reports, so a statement gives at most one of these errors. Separators
// and items without a type are passed over.
void CheckPrintUsingItems(Checker& k, int32_t s) {
  const DeclRecord& d = NodeDeclRecord(k, s);
  if (d.op != KW_PRINT || !(d.declFlags & kPrintUsing)) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (KindOf(k, item) == N_PRINT_SEP || TypeOfNode(k, item) == 0) continue;
    const int32_t t = TypeOfNode(k, item);
    // A whole array of texts holds no one value to format (the rule for
    // array names tells of the others).
    if (IsStringArrayName(k, item)) {
      ReportAt(k, kVXA0649, item);
      return;
    }
    // A TYPE (a tuple among them) without any cast has nothing to format
    // from, nor has an address: the build used to stop over them at an
    // internal error.
    const int32_t u = StripByref(k, t);
    if (TypeKindAt(k, Unqual(k, u)) == kTkPointer || TypeKindAt(k, Unqual(k, u)) == kTkProc) {
      ReportAt(k, kVXA0871, item, TypeSpelling(*k.types, Unqual(k, u)), "print using");
      return;
    }
    if (TypeKindAt(k, u) == kTkUdt && StrSliceTextKind(*k.types, u) == 0 && FindTypeMember(k, u, "cast") == 0) {
      ReportAt(k, kVXA0871, item, TupleSpelling(k, u, 0), "print using");
      return;
    }
    const int kind = UdtStringCastKind(k, t);
    // Items whose first string cast gives a zstring or wstring are not judged further, nor are
    // items with no string cast.
    if (kind != kTyString && kind != kTyUstring) continue;
    const int32_t T = StripByref(k, t);
    bool accepted = false;
    int32_t c = TypeKindAt(k, T) == kTkUdt ? FindTypeMember(k, T, "cast") : 0;
    for (int32_t steps = 0; c != 0 && steps < 63 && !accepted; ++steps, c = SymNextOverload(k, c)) {
      const int32_t r = StripByref(k, SymTypeOf(k, c));
      const int b = BuiltinOf(k, r);
      // A cast to an enum or to a builtin other than void, any and the strings gives PRINT USING a
      // value to format. A TYPE with casts to String and Double is accepted; with the String cast
      // alone it is reported.
      accepted = TypeKindAt(k, r) == kTkEnum ||
                 (b != 0 && b != kTyVoid && b != kTyAny && !(b >= kTyString && b <= kTyUstring));
    }
    if (!accepted) {
      ReportAt(k, kVXA0938, item, "print using", TypeSpelling(*k.types, Unqual(k, t)));
      return;
    }
  }
}

}  // namespace vexa
