// Conversions of the three stores (assignment, initialiser, RETURN): pointer
// const-ness and class-hierarchy refusals, the pointer warnings, constants
// that do not fit their integer target, constants modified, strings stored
// into numbers and pointers, refused tuple values, and the binding
// of an untyped `type( ... )` build to the TYPE it becomes.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/check_gates.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_fold.h"
#include "symbols/constants/const_value.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

// Judges a store by the type ids of target and value, and looks at the value's node where the
// types alone cannot decide. The checks for assignment, initialiser and RETURN share one shape: a
// builtin stored into a builtin goes straight to the range check of constants, other pairs pass
// the refusals, and what is left gets the pointer warnings. A refusal ends the check, so the order
// of the calls decides which message a store gets. A type id of 0 means unknown, and the checks
// stay silent on it rather than guess. Walks through types and nodes are bounded by a depth or a
// round count, so a cyclic or very deep chain still ends.
constexpr int32_t kConstWalkRounds = 31;

// The result keeps its own qualifiers: DropsPointeeConst reads const from it, and callers that
// want the bare type call Unqual on it again.
int32_t Pointee(Checker& k, int32_t t) { return TypeBaseOf(*k.types, Unqual(k, t)); }
bool IsPointer(Checker& k, int32_t t) { return TypeKindAt(k, Unqual(k, t)) == kTkPointer; }

// A builtin value (a number or a string, not through a pointer or byref)
// stored into a builtin, the value no '( ... )' build: of the store rules
// only the constant's range can speak, and only for a number target.
[[gnu::always_inline]] inline bool BuiltinIntoBuiltin(Checker& k, int32_t T, int32_t V, int32_t v) {
  return TypeKindAt(k, Unqual(k, T)) == kTkBuiltin && TypeKindAt(k, Unqual(k, V)) == kTkBuiltin &&
         IsPlainValueNode(k, v);
}

// A size of 0 means "not a sized integer, boolean or character type". Single, double and string
// fall there, so PointeesCompatible does not match two different builtins of that group by size.
int32_t ScalarByteSize(Checker& k, int32_t type) {
  switch (BuiltinOf(k, Unqual(k, type))) {
    case kTyByte: case kTyUbyte: case kTyBoolean: case kTyZstring: return 1;
    case kTyShort: case kTyUshort: return 2;
    case kTyLong: case kTyUlong: return 4;
    // Follows the target: 4 bytes at a width of 32 and 8 at 64, so an integer pointer matches a
    // longint pointer only in the second case.
    case kTyInteger: case kTyUinteger: return k.intWidth / 8;
    case kTyLongint: case kTyUlongint: return 8;
    case kTyWstring: return k.types->layout.wcharBytes;
    case kTyInt128: case kTyUint128: return 16;
    default: return 0;
  }
}

// Lets character data match however it is held: an array of zstring or wstring becomes its element
// type, and a fixed-length string becomes zstring. An array of another element type comes back
// whole, not as its element.
int32_t PointeeCharType(Checker& k, int32_t t) {
  const int32_t r = Unqual(k, t);
  const int32_t b = TypeKindAt(k, r) == kTkArray ? Unqual(k, TypeBaseOf(*k.types, r)) : r;
  const int bi = BuiltinOf(k, b);
  if (bi == kTyZstring || bi == kTyWstring) return b;
  if (bi == kTyFixstr) return BuiltinTypeId(kTyZstring);
  return r;
}

// Declared ahead because ProcTypesMatch and PointeesCompatible call each other; the depth handed
// between them is what ends the recursion on a type that refers to itself.
bool PointeesCompatible(Checker& k, int32_t a, int32_t b, int32_t depth);

// Two results are compared with byref taken off, but parameters keep theirs: a byref parameter
// against one by value differs in kind and fails in PointeesCompatible.
bool ProcTypesMatch(Checker& k, int32_t a, int32_t b, int32_t depth) {
  TypeTable& t = *k.types;
  // The parameter counts must agree before the loop below runs, since it indexes both lists with
  // the count of the first.
  if (ProcTypeBit2(t, a) != ProcTypeBit2(t, b) || ProcTypeBit3(t, a) != ProcTypeBit3(t, b) ||
      ProcTypeBit4(t, a) != ProcTypeBit4(t, b) || TypeParamCount(t, a) != TypeParamCount(t, b))
    return false;
  if (!PointeesCompatible(k, StripByref(k, TypeBaseOf(t, a)), StripByref(k, TypeBaseOf(t, b)), depth + 1)) return false;
  for (int32_t i = 0; i < TypeParamCount(t, a); ++i)
    if (!PointeesCompatible(k, TypeParamAt(t, a, i), TypeParamAt(t, b, i), depth + 1)) return false;
  return true;
}

// Steps down both types together until they meet, differ or run into something unknown. A pointer
// to a pointer to long against one to ulong passes two pointer levels and then compares 4 bytes
// with 4, a match; a long pointer against a short pointer ends at 4 against 2 and fails.
bool PointeesCompatible(Checker& k, int32_t a, int32_t b, int32_t depth) {
  for (; depth < 33; ++depth) {
    const int32_t e = PointeeCharType(k, a), d = PointeeCharType(k, b);
    if (e == d || e == 0 || d == 0) return true;
    const uint8_t ek = TypeKindAt(k, e), dk = TypeKindAt(k, d);
    // An unknown or merely forward-declared type cannot be shown to differ, so it counts as
    // compatible and no warning comes of it.
    if (ek == 0 || dk == 0 || ek == kTkForward || dk == kTkForward) return true;
    // Pointer and byref are levels of different kinds: one against the other fails, and equal
    // kinds go one level down.
    if (ek == kTkByref || dk == kTkByref || ek == kTkPointer || dk == kTkPointer) {
      if (ek != dk) return false;
      a = TypeBaseOf(*k.types, e);
      b = TypeBaseOf(*k.types, d);
      continue;
    }
    // Identical types have left above, so this is about different builtins. Equal size is enough
    // and signedness does not matter; the test for more than 0 keeps two unsized types, such as
    // single and double, from matching as 0 against 0.
    if (ek == kTkBuiltin && dk == kTkBuiltin) return ScalarByteSize(k, e) > 0 && ScalarByteSize(k, e) == ScalarByteSize(k, d);
    // Either direction of inheritance passes here. The direction matters to PointerCastRefused,
    // which the assignment and initialiser checks ask before they warn.
    if (ek == kTkUdt && dk == kTkUdt) return IsDerivedFrom(k, e, d) || IsDerivedFrom(k, d, e);
    if (ek == kTkArray && dk == kTkArray) {
      // Arrays must agree on being dynamic and on their dimension count; their bounds are not
      // compared.
      if (TypeIsDynArray(*k.types, e) != TypeIsDynArray(*k.types, d)) return false;
      if (DynArrayDims(*k.types, e) != DynArrayDims(*k.types, d)) return false;
      a = TypeBaseOf(*k.types, e);
      b = TypeBaseOf(*k.types, d);
      continue;
    }
    if (ek == kTkProc && dk == kTkProc) return ProcTypesMatch(k, e, d, depth);
    return false;
  }
  // Reached when the depth runs out: a chain too long to follow is taken as compatible.
  return true;
}

// Follows a value down to an integer literal through parentheses, signs, declared constants and
// conversion calls. So 0, -0, cint( 0 ) and a constant initialised with one of them count as zero,
// while a sum such as 1 - 1 does not, because binary operators are not folded here.
bool IsZeroConstant(Checker& k, int32_t n, int32_t depth) {
  for (; n != 0 && depth <= 16; ++depth) {
    switch (KindOf(k, n)) {
      case N_INT_LIT: return LiteralOfNode(*k.tree, n).intValue == 0;
      case N_IDENT: {
        const int32_t s = SymOf(k, n);
        const int32_t decl = SymDeclNodeOf(k, s);
        if (SymKindOf(k, s) != kDeclConst || KindOf(k, decl) != N_VAR_ITEM) return false;
        n = NodeDeclRecord(k, decl).b;
        break;
      }
      case N_UNARY: {
        uint16_t op = 0;
        const int32_t operand = NodeUnaryOperand(k, n, &op);
        if (op != TK_PLUS && op != TK_MINUS) return false;
        n = operand;
        break;
      }
      case N_CALL: {
        const int32_t head = ListHead(k, n);
        // A head that resolved to a symbol is the program's own procedure, whatever its name, and
        // its result is not known here.
        if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0) return false;
        const int32_t count = ListCount(k, n);
        bool conversion = false;
        for (const char* name : {"cbyte", "cubyte", "cshort", "cushort", "clng", "culng", "cint", "cuint", "clngint",
                                 "culngint", "cbool"})
          conversion = conversion || IdentIs(k, head, name);
        // A named conversion has its value as sole argument; cast has the type first, so its value
        // is item 1.
        if (conversion && count == 1) n = ListItem(k, n, 0);
        else if (IdentIs(k, head, "cast") && count == 2) n = ListItem(k, n, 1);
        else return false;
        break;
      }
      case N_PAREN:
        if (ListCount(k, n) != 1) return false;
        n = ListItem(k, n, 0);
        break;
      default: return false;
    }
  }
  return false;
}

// Accepts both spellings of a procedure's address, '@p' and procptr( p ). Callers drop their
// warning on true, because the type of the node reflects one overload while the target may ask for
// another.
bool IsAddressOfOverloadedProc(Checker& k, int32_t n) {
  n = UnwrapParens(k, n);
  int32_t e = 0;
  if (KindOf(k, n) == N_ADDROF) {
    e = NodeUnaryOperand(k, n);
  } else if (KindOf(k, n) == N_CALL && ListHead(k, n) != 0) {
    if (ListCount(k, n) != 1 || !IdentIs(k, ListHead(k, n), "procptr")) return false;
    e = ListItem(k, n, 0);
  } else {
    return false;
  }
  const int32_t s = SymOf(k, e);
  if (SymKindOf(k, s) != kDeclProc) return false;
  // The link leads only onward from this symbol, so the last overload of a chain shows none; the
  // search by name at the end covers that case.
  if (SymNextOverload(k, s) != 0) return true;
  const Symbol* sym = SymbolAt(*k.symbols, s);
  // A procedure declared at a built-in offset counts as overloaded even if no second declaration
  // is linked to it.
  if (sym && k.sourceTable && IsBuiltinOffset(const_cast<SourceTable&>(*k.sourceTable), sym->declOffset)) return true;
  return HasSameNamedProc(k, s);
}

// Tells whether an id of 0 lies anywhere on the path through pointers, byrefs, arrays and
// procedure signatures. Comparing such a type would warn about something that was merely not
// resolved.
bool TypeHasUnknownPart(Checker& k, int32_t t, int32_t depth) {
  for (; depth <= 32; ++depth) {
    const int32_t c = Unqual(k, t);
    if (c == 0) return true;
    const uint8_t kind = TypeKindAt(k, c);
    if (kind == kTkPointer || kind == kTkByref || kind == kTkArray) {
      t = TypeBaseOf(*k.types, c);
      continue;
    }
    if (kind != kTkProc) return false;
    const int32_t result = TypeBaseOf(*k.types, c);
    // A result of 0 or void ends the walk with false. Here alone a 0 is not taken as an unknown
    // part, and the parameters of such a procedure type are not looked at.
    if (result == 0 || BuiltinOf(k, result) == kTyVoid) return false;
    if (TypeHasUnknownPart(k, result, depth + 1)) return true;
    for (int32_t i = 0; i < TypeParamCount(*k.types, c); ++i)
      if (TypeHasUnknownPart(k, TypeParamAt(*k.types, c, i), depth + 1)) return true;
    return false;
  }
  return false;
}

// An element a( i ) can be parsed as an index or as a call, so both node kinds under '@' are
// accepted.
bool IsAddressOfElement(Checker& k, int32_t n) {
  n = UnwrapParens(k, n);
  if (KindOf(k, n) != N_ADDROF) return false;
  const uint16_t ok = KindOf(k, NodeUnaryOperand(k, n));
  return ok == N_INDEX || ok == N_CALL;
}

// Two kinds of value are suspicious for a pointer target: a pointer whose pointee does not match,
// and a sized number or enum that is not a constant zero. Floats have size 0 and pass through here
// in silence; CheckPointerFloat reports them.
bool IsSuspiciousPointerAssignment(Checker& k, int32_t T, int32_t S, int32_t v) {
  const int32_t f = Unqual(k, T);
  if (TypeKindAt(k, f) != kTkPointer || TypeHasUnknownPart(k, f, 0)) return false;
  const int32_t g = Unqual(k, S);
  if (TypeHasUnknownPart(k, g, 0)) return false;
  if (TypeKindAt(k, g) == kTkPointer) {
    // The node type of an element's address may describe the stored procedure pointer rather than
    // a pointer to it, so the levels below would be compared wrongly.
    if (TypeKindAt(k, Unqual(k, TypeBaseOf(*k.types, g))) == kTkProc && IsAddressOfElement(k, v)) return false;
    // Counts the pointer levels and finds the type beneath them: for a pointer to a pointer to
    // long it returns 2 and sets innermost to long.
    auto levels = [&](int32_t p, int32_t& innermost) {
      int32_t n = 1;
      int32_t x = Unqual(k, TypeBaseOf(*k.types, p));
      while (TypeKindAt(k, x) == kTkPointer && n < 32) {
        ++n;
        x = Unqual(k, TypeBaseOf(*k.types, x));
      }
      innermost = x;
      return n;
    };
    int32_t m = 0, r = 0;
    const int32_t i = levels(f, m), o = levels(g, r);
    const bool mAny = BuiltinOf(k, m) == kTyAny, rAny = BuiltinOf(k, r) == kTyAny;
    // An "any" pointer takes a pointer of at least as many levels: a long pointer into an any
    // pointer is 1 against 1 and passes, but into a pointer to an any pointer it is 1 against 2
    // and is suspicious. With "any" on both sides nothing is suspicious.
    if (mAny) return !rAny && o < i;
    // The mirror case: an any pointer goes into a long pointer, 1 against 1, but a pointer to an
    // any pointer has one level too many for it.
    if (rAny) return i < o;
    return !PointeesCompatible(k, f, g, 0);
  }
  if (ScalarByteSize(k, g) > 0 || TypeKindAt(k, g) == kTkEnum) return !IsZeroConstant(k, v, 0);
  return false;
}

// Warns when an integer or boolean receives a pointer. A byref target is left out, while a byref
// around the value is looked through.
void WarnPointerToInteger(Checker& k, int32_t x, int32_t T, int32_t S, int32_t v) {
  if (T == 0 || S == 0) return;
  const int32_t e = Unqual(k, T), f = Unqual(k, S);
  if (TypeKindAt(k, e) == kTkByref || TypeKindAt(k, StripByref(k, f)) != kTkPointer) return;
  const int b = BuiltinOf(k, e);
  // The range test relies on the enumerators from kTyByte to kTyUlongint standing together; the
  // remaining integer types and boolean are named one by one.
  if (!((b >= kTyByte && b <= kTyUlongint) || b == kTyBoolean || b == kTyInt128 || b == kTyUint128)) return;
  // "Narrow" means any width other than the pointer's, so a longint at a width of 32 is included.
  // At 64 bits an integer gives 8 * 8 = 64 and is warned about directly, while a ulong gives 32
  // and goes through the fit test first.
  const bool narrow = b == kTyBoolean || ScalarByteSize(k, e) * 8 != k.intWidth;
  // A pointer that does not fit gets no warning here; CheckReturnValue, for one, reports that case
  // as a refusal of its own.
  if (narrow && (v == 0 || PointerDoesNotFit(k, T, S, v))) return;
  ReportAt(k, kVXA0968, x, TypeSpelling(*k.types, T), TypeSpelling(*k.types, S));
}

// The procedure type a pointer type points at, or 0.
int32_t PointedProcType(Checker& k, int32_t t) {
  const int32_t p = Unqual(k, StripByref(k, t));
  if (TypeKindAt(k, p) != kTkPointer) return 0;
  const int32_t proc = Unqual(k, TypeBaseOf(*k.types, p));
  return TypeKindAt(k, proc) == kTkProc ? proc : 0;
}

// A procedure pointer type as a message shows it, with its calling
// convention written as a declaration writes it: two pointers that differ
// only there would read the same otherwise.
// A type as a message names it: as TypeSpelling, but a procedure type
// without parameters reads "sub( )" and a byref parameter "byref as T", as
// they are written in a declaration.
std::string MessageTypeSpelling(Checker& k, int32_t type) {
  std::string s = TypeSpelling(*k.types, type);
  // Removing one of the two blanks leaves "( )", which no longer matches, so searching again from
  // the same position moves on.
  for (size_t at = s.find("(  )"); at != std::string::npos; at = s.find("(  )", at)) s.erase(at + 1, 1);
  // Both texts are 9 characters long, so the swap shifts nothing and the search resumes just past
  // the replaced part. Resuming earlier could match the "as " just written together with a byref
  // that follows it.
  for (size_t at = s.find("as byref "); at != std::string::npos; at = s.find("as byref ", at + 9))
    s.replace(at, 9, "byref as ");
  return s;
}

// Puts the convention before the first parenthesis, turning "sub( )" into "sub pascal( )". This
// relies on MessageTypeSpelling leaving a blank after the opening parenthesis.
std::string ProcPointerSpelling(Checker& k, int32_t pointer, int32_t proc) {
  std::string s = MessageTypeSpelling(k, Unqual(k, StripByref(k, pointer)));
  if (!ProcTypeBit3(*k.types, proc)) return s;
  const size_t open = s.find("( ");
  if (open != std::string::npos) s.insert(open, " pascal");
  return s;
}

}  // namespace

// True means a report was made, and WarnSuspiciousPointerAssignment then stops. False covers
// matching types as well as pairs that cannot be judged, so it is no proof that the two agree.
bool ReportProcPointerMismatch(Checker& k, int32_t x, int32_t T, int32_t S, int32_t v) {
  const int32_t want = PointedProcType(k, T), given = PointedProcType(k, S);
  if (want == 0 || given == 0 || want == given) return false;
  // The address of an overloaded procedure takes the overload the target
  // asks for; an element's address is an array's stored pointer.
  if (TypeHasUnknownPart(k, want, 0) || TypeHasUnknownPart(k, given, 0) || IsAddressOfOverloadedProc(k, v) ||
      IsAddressOfElement(k, v))
    return false;
  if (ProcTypesMatch(k, want, given, 0)) return false;
  // A call through the pointer would pass what the procedure does not take.
  ReportAt(k, kVXA1310, x, ProcPointerSpelling(k, T, want), ProcPointerSpelling(k, S, given));
  return true;
}

namespace {

void WarnSuspiciousPointerAssignment(Checker& k, int32_t x, int32_t T, int32_t S, int32_t v) {
  // The procedure check comes first and ends the matter when it reports: its types would fail the
  // general pointee test too, and one store would get two messages.
  if (T == 0 || S == 0 || ReportProcPointerMismatch(k, x, T, S, v)) return;
  if (!IsSuspiciousPointerAssignment(k, T, S, v) || IsAddressOfOverloadedProc(k, v)) return;
  ReportAt(k, kVXA0830, x, MessageTypeSpelling(k, T), MessageTypeSpelling(k, S));
}

// Needs a base that is itself a record, so the root of a hierarchy does not qualify.
// PointerCastRefused therefore asks about both sides.
bool InHierarchy(Checker& k, int32_t t) {
  return TypeKindAt(k, t) == kTkUdt && TypeKindAt(k, BaseTypeOf(k, t)) == kTkUdt;
}

bool IsThisPointer(Checker& k, int32_t n) {
  const int32_t s = SymOf(k, n);
  if (KindOf(k, n) != N_IDENT || SymKindOf(k, s) != kDeclParam || !IsThisIdent(k, n)) return false;
  const int32_t t = Unqual(k, TypeOfNode(k, n));
  return TypeKindAt(k, t) == kTkPointer && TypeKindAt(k, Unqual(k, Pointee(k, t))) == kTkUdt;
}

// The conversion to or from an interface of a value stored into a declared
// type; true when it settled the store.
bool InterfaceStore(Checker& k, int32_t node, int32_t T, int32_t V) {
  const int32_t t = StripByref(k, T), v = StripByref(k, V);
  if (t == 0 || v == 0 || t == v) return false;
  // Looks through a single pointer level, so both a record and a pointer to one lead to the
  // interface check; other pairs leave before it.
  const auto isUdt = [&](int32_t x) {
    const int32_t u = TypeKindAt(k, x) == kTkPointer ? Unqual(k, Pointee(k, x)) : x;
    return TypeKindAt(k, u) == kTkUdt;
  };
  if (!isUdt(t) && !isUdt(v)) return false;
  return CheckInterfaceConversion(k, node, t, v);
}

// Picks out a build that names no type: its head is 0, so the type has to come from the place it
// is stored into.
bool IsTypeBuildWithoutType(Checker& k, int32_t v) {
  return KindOf(k, v) == N_TUPLE && (FlagsOf(k, v) & NF_TYPE_FORM) && ListHead(k, v) == 0;
}

std::string UnsignedText(uint64_t v) { return std::to_string(v); }
std::string SignedText(int64_t v) { return std::to_string(v); }

// The decimal text of a 128-bit value read signed or unsigned.
std::string Int128Text(Int128 v, bool isUnsigned) {
  const bool negative = !isUnsigned && static_cast<int64_t>(v.hi) < 0;
  if (negative) v = NegateInt128(v);
  std::string digits;
  const Int128 ten = MakeInt128(10, 0);
  // The digits come out lowest first and are put in front: 120 gives "0", "20" and then "120".
  // Testing at the end lets a value of 0 still yield one digit.
  do {
    Int128 q, r;
    if (!DivModInt128(v, ten, false, q, r)) break;
    digits.insert(digits.begin(), static_cast<char>('0' + r.lo));
    v = q;
  } while (v.lo != 0 || v.hi != 0);
  return negative ? "-" + digits : digits;
}

// Target width of a constant store, 0 when no check applies.
int32_t TargetWidth(Checker& k, int b) {
  switch (b) {
    case kTyByte: case kTyUbyte: return 8;
    case kTyShort: case kTyUshort: return 16;
    case kTyLong: case kTyUlong: return 32;
    case kTyInteger: case kTyUinteger: return k.intWidth == 32 ? 32 : 64;
    case kTyLongint: case kTyUlongint: return 64;
    case kTyInt128: case kTyUint128: return 128;
    // Boolean, single and double land here as well, so constants stored into them get no range
    // check.
    default: return 0;
  }
}

bool IsUnsignedBuiltin(int b) {
  return b == kTyUbyte || b == kTyUshort || b == kTyUlong || b == kTyUinteger || b == kTyUlongint || b == kTyUint128;
}

// Whether an integer lies in the union of the signed and the unsigned range
// of an x-bit target, x below 64. The value's own signedness decides how its
// 64 bits are read: the largest ulongint is 2^64 - 1, not -1.
bool FitsWidth(uint64_t bits, bool isUnsigned, int32_t x) {
  // For x = 8 an unsigned value passes up to 255 and a signed one from -128 to 255, so 200 fits a
  // byte by its bits and 256 does not. At x = 64 the shift would be undefined, which is why
  // callers must sort that width out first.
  if (isUnsigned) return bits <= ((uint64_t{1} << x) - 1);
  const int64_t v = static_cast<int64_t>(bits);
  return v >= -(int64_t{1} << (x - 1)) && v <= static_cast<int64_t>((uint64_t{1} << x) - 1);
}

}  // namespace

// Judges pointer arguments only. The parameter type keeps its byref, and a byref is not a pointer
// to IsSuspiciousPointerAssignment, so such a parameter gets no warning here.
void WarnPassingDifferentPointers(Checker& k, int32_t arg, int32_t P, int32_t A) {
  if (P == 0 || A == 0) return;
  uint16_t op = 0;
  // The call fills op before the comma lets it be compared. An explicit byval on the argument
  // states the intent and silences the warning.
  if (KindOf(k, arg) == N_UNARY && (NodeUnaryOperand(k, arg, &op), op == KW_BYVAL)) return;
  const int32_t c = StripByref(k, A);
  if (TypeKindAt(k, c) != kTkPointer || !IsSuspiciousPointerAssignment(k, P, c, arg) || IsAddressOfOverloadedProc(k, arg))
    return;
  ReportAt(k, kVXA0833, arg, TypeSpelling(*k.types, P), TypeSpelling(*k.types, c));
}

// Unlike a store, this warns whatever the width of the number, and it looks through a byref
// parameter to the number behind it.
void WarnPassingPointerForNumber(Checker& k, int32_t arg, int32_t P, int32_t A) {
  if (P == 0 || A == 0) return;
  uint16_t op = 0;
  if (KindOf(k, arg) == N_UNARY && (NodeUnaryOperand(k, arg, &op), op == KW_BYVAL)) return;
  const int32_t e = StripByref(k, P), f = StripByref(k, A);
  const int b = BuiltinOf(k, e);
  const bool scalar = (b >= kTyByte && b <= kTyBoolean) || b == kTyInt128 || b == kTyUint128;
  if (TypeKindAt(k, f) != kTkPointer || !scalar) return;
  ReportAt(k, kVXA0970, arg, TypeSpelling(*k.types, e), TypeSpelling(*k.types, f));
}

// Compares const below each pointer level the two types share. The outermost const does not count,
// since the pointer itself is copied. A pointer to const long stored into a pointer to plain long
// gives true; the reverse adds const and passes.
bool DropsPointeeConst(Checker& k, int32_t T, int32_t S) {
  if (T == 0 || S == 0) return false;
  for (int32_t steps = 0; steps < 32; ++steps) {
    if (!IsPointer(k, T) || !IsPointer(k, S)) return false;
    T = Pointee(k, T);
    S = Pointee(k, S);
    if (T == 0 || S == 0) return false;
    if (TypeIsConst(*k.types, S) && !TypeIsConst(*k.types, T)) return true;
  }
  return false;
}

// Allows the step towards the base and refuses the others: a pointer to a derived type goes into a
// pointer to its base, but not the other way round. Two records outside a hierarchy are not
// refused here and are left to the warnings.
bool PointerCastRefused(Checker& k, int32_t T, int32_t S) {
  if (!IsPointer(k, T) || !IsPointer(k, S)) return false;
  const int32_t f = Unqual(k, Pointee(k, T)), h = Unqual(k, Pointee(k, S));
  if (f == 0 || h == 0 || f == h || BuiltinOf(k, f) == kTyAny || BuiltinOf(k, h) == kTyAny) return false;
  // The rule covers one pointer level; deeper pointers are left to DropsPointeeConst and the level
  // count of the warnings.
  if (IsPointer(k, f) || IsPointer(k, h)) return false;
  if (!InHierarchy(k, f) && !InHierarchy(k, h)) return false;
  return !IsDerivedFrom(k, h, f);
}

namespace {

// The folding and the reports of CheckConstantOverflow, out of line: nearly
// every store leaves that rule by its types alone, which then sets up no
// frame for the folding.
[[gnu::noinline]] void CheckFoldedConstant(Checker& k, int32_t T, int32_t x, int32_t v, int sb,
                                           bool foldOnlyReads) {
  const auto spelling = [&] { return TypeSpelling(*k.types, T); };
  // The folding inputs are gathered only for a value that is folded.
  if ((sb == kTyInt128 || sb == kTyUint128) && x < 128) {
    const ConstValue c = EvalIntConstNode(ConstInputs(k), v, ScopeForNode(k, v), 0);
    if (!c.ok) return;
    const Int128 w = ConstToInt128(c);
    // In range here means from -2^63 to 2^64 - 1: either the high half is 0, or it is all ones and
    // extends the sign of the low half. 2^64 has a high half of 1 and is reported; -1 passes and
    // goes on to the test of the target's own width.
    const bool inRange = w.hi == 0 || (w.hi == ~uint64_t{0} && static_cast<int64_t>(w.lo) < 0);
    if (!inRange) {
      ReportAt(k, kVXA0984, v, Int128Text(w, sb == kTyUint128), spelling());
      return;
    }
  }
  if (sb == kTySingle || sb == kTyDouble) {
    if (x >= 64 && foldOnlyReads) return;
    double value = 0;
    if (!FoldFloatConst(*k.tree, v, value, 0, k.symbols, ScopeForNode(k, v), k.interner)) return;
    // Returning after the fold, not before, is deliberate in effect: with USING lists folding does
    // more than read the tables, so it runs even though a 64-bit target has no range check for
    // floats.
    if (x >= 64) return;
    // The same union of signed and unsigned range as in FitsWidth: for x = 8 it runs from -128 to
    // 255, so 255.5 is reported. The width is below 64 here, which both shifts need.
    const double lo = -static_cast<double>(uint64_t{1} << (x - 1)), hi = static_cast<double>((uint64_t{1} << x) - 1);
    if (value >= lo && value <= hi) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.16g", value);
    ReportAt(k, kVXA0984, v, text, spelling());
    return;
  }
  int32_t w = TargetWidth(k, sb);
  if (w == 0) return;
  bool isUnsigned = IsUnsignedBuiltin(sb);
  // A 128-bit value bound for a narrower target has passed the range test above, so its low 64
  // bits carry all of it from here on.
  if (w == 128) w = 64;
  if (x >= 64 && foldOnlyReads) return;
  const ConstValue c = EvalIntConst(ConstInputs(k), v, ScopeForNode(k, v), 0);
  if (!c.ok) return;
  uint64_t bits = static_cast<uint64_t>(ConstToInt128(c).lo);
  // Brings the folded bits to what the value's own type would hold, before they are compared with
  // the target. 300 typed ubyte becomes 44; 200 typed byte has bit 7 set and is extended to -56.
  if (w < 64) {
    bits &= (uint64_t{1} << w) - 1;
    if (!isUnsigned && (bits >> (w - 1)) & 1) bits |= ~((uint64_t{1} << w) - 1);
  }
  // The width test must stay in front, since FitsWidth shifts by x.
  if (x >= 64 || FitsWidth(bits, isUnsigned, x)) return;
  // Matters for unsigned values with bit 63 set: the largest ulongint is shown as
  // 18446744073709551615, not as -1.
  const bool showUnsigned = isUnsigned && static_cast<int64_t>(bits) < 0;
  ReportAt(k, kVXA0984, v, showUnsigned ? UnsignedText(bits) : SignedText(static_cast<int64_t>(bits)), spelling());
}

}  // namespace

// Runs for values of any shape: one that does not fold to a constant is left in silence. The
// target's type gives the range, and the value's own type decides how the folded bits are read.
void CheckConstantOverflow(Checker& k, int32_t target, int32_t v) {
  if (v == 0 || target == 0) return;
  const int32_t T = Unqual(k, target);
  const int32_t x = TargetWidth(k, BuiltinOf(k, T));
  if (x == 0) return;
  const int32_t s = Unqual(k, TypeOfNode(k, v));
  const int sb = BuiltinOf(k, s);
  if (sb == 0) return;
  // Without USING lists the folding only reads the tables, so a target
  // every value fits is not folded for: of 64 bits, every value but a
  // 128-bit one.
  const bool foldOnlyReads = k.symbols->usingScope.empty();
  if (x >= 128 && foldOnlyReads) return;
  if (x >= 64 && foldOnlyReads && sb != kTyInt128 && sb != kTyUint128) return;
  CheckFoldedConstant(k, T, x, v, sb, foldOnlyReads);
}

// R replaces the target's type for a store of the function's result. A true B suppresses, for such
// a store, the refusal of a scalar into a record and the pointer-to-integer warning; the other
// checks still run.
void CheckAssignmentConversion(Checker& k, int32_t n, int32_t R, bool B) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  const int32_t t = d.a, v = d.b;
  if (d.op == 0 || t == 0 || v == 0 || IsThisPointer(k, t)) return;
  // The whole result, set as FUNCTION = or by the function's own name (a
  // field of a record result is a store like any other).
  const bool wholeResult = KindOf(k, t) == N_FUNCRESULT ||
                           (KindOf(k, t) == N_IDENT && NodeStmtClass(*k.nodeInfo, n) == kStmtFunctionResult);
  // A compound operator reads its target as well as storing to it, so it takes the type of the
  // node; a plain '=' asks for the type being stored to.
  int32_t T = d.op == TK_EQ ? StoreTargetType(k, t) : TypeOfNode(k, t);
  // The function's own name stands for its result here, so R wins even over a type the identifier
  // already has.
  if (wholeResult && (T == 0 || KindOf(k, t) == N_IDENT) && R != 0) T = R;
  const int32_t V = TypeOfNode(k, v);
  if (T == 0 || V == 0) return;
  if (BuiltinIntoBuiltin(k, T, V, v) && KindOf(k, t) != N_TUPLE) {
    // Under a compound operator the right side is an operand and not the stored value, so its
    // range says nothing about the target.
    if (d.op == TK_EQ) CheckConstantOverflow(k, T, v);
    return;
  }
  CheckPointerFloat(k, n, T, V);
  // A list target fed by a value that is no list is no conversion to one type, so the checks of
  // builds and records are passed over.
  const bool listIntoTuple = KindOf(k, t) == N_TUPLE && KindOf(k, v) != N_TUPLE;
  if (d.op == TK_EQ && !listIntoTuple) {
    if (CheckTypeBuildStringFields(k, T, v, false) || CheckTupleConversion(k, T, v, 0)) return;
    if (wholeResult && !B && UdtRefusesScalar(k, T, v, true) && !FillsRecordFields(k, T, v)) {
      ReportAt(k, kVXA0738, n);
      return;
    }
  }
  // Asked before the const and hierarchy refusals: once the interface check has settled the store,
  // they must not judge it a second time.
  if (d.op == TK_EQ && KindOf(k, t) != N_TUPLE && InterfaceStore(k, n, T, V)) return;
  if (DropsPointeeConst(k, T, V)) {
    ReportAt(k, kVXA0747, n);
    return;
  }
  if (PointerCastRefused(k, T, V)) {
    ReportAt(k, kVXA0686, n);
    return;
  }
  // Limited to '=' because in "p += 4" the right side is an offset; judged as a stored value it
  // would look like a number put into a pointer.
  if (d.op == TK_EQ) {
    WarnSuspiciousPointerAssignment(k, n, T, V, v);
    CheckConstantOverflow(k, T, v);
  }
  if (B && wholeResult) return;
  // Adding or subtracting a pointer brings its number into the integer just as storing it does, so
  // these two operators are included.
  if (d.op == TK_EQ || d.op == TK_PLUSEQ || d.op == TK_MINUSEQ) WarnPointerToInteger(k, n, T, V, v);
}

// Keeps the order of the assignment check, without an operator or a function result to tell apart.
// CheckPointerFloat returns nothing, so the checks after it still run on a store it has reported.
void CheckInitializerConversion(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (d.a == 0 || d.b == 0) return;
  const int32_t T = TypeOfNode(k, d.a), V = TypeOfNode(k, d.b);
  if (T == 0 || V == 0) return;
  if (BuiltinIntoBuiltin(k, T, V, d.b)) {
    CheckConstantOverflow(k, T, d.b);
    return;
  }
  CheckPointerFloat(k, n, T, V);
  if (CheckTypeBuildStringFields(k, T, d.b, true) || CheckTupleConversion(k, T, d.b, 0)) return;
  if (InterfaceStore(k, n, T, V)) return;
  if (DropsPointeeConst(k, T, V)) {
    ReportAt(k, kVXA0747, n);
    return;
  }
  if (PointerCastRefused(k, T, V)) {
    ReportAt(k, kVXA0686, n);
    return;
  }
  WarnSuspiciousPointerAssignment(k, n, T, V, d.b);
  WarnPointerToInteger(k, n, T, V, d.b);
  CheckConstantOverflow(k, T, d.b);
}

void CheckReturnValue(Checker& k, int32_t n, int32_t R, bool B) {
  const int32_t v = NodeDeclRecord(k, n).a;
  // A result by reference hands back a variable rather than a converted value, so the conversion
  // rules do not apply to it.
  if (R == 0 || TypeKindAt(k, R) == kTkByref || v == 0) return;
  const int32_t V = TypeOfNode(k, v);
  if (V == 0) return;
  if (BuiltinIntoBuiltin(k, R, V, v)) {
    if (!B) CheckConstantOverflow(k, R, v);
    return;
  }
  if (CheckTypeBuildStringFields(k, R, v, false) || CheckTupleConversion(k, R, v, 0)) return;
  // A value that fills the record's fields must leave before UdtRefusesScalar sees it, which would
  // otherwise be asked about a legitimate build.
  if (FillsRecordFields(k, R, v)) return;
  if (CheckInterfaceConversionTypes(k, v, R, V)) return;
  // With B set the check ends after the two pointer checks: the scalar refusal, the fit test, the
  // range of constants and user conversions are skipped.
  if (B) {
    WarnSuspiciousPointerAssignment(k, n, R, V, v);
    CheckPointerFloat(k, v, R, V);
    return;
  }
  if (UdtRefusesScalar(k, R, v, false)) {
    ReportAt(k, kVXA0738, v);
    return;
  }
  WarnSuspiciousPointerAssignment(k, n, R, V, v);
  // Either the refusal or the warning, not both: a pointer too wide for the result is reported as
  // such, and one that fits may still draw the warning.
  if (PointerDoesNotFit(k, R, V, v)) ReportSpellingType(k, kVXA0910, n, Unqual(k, R));
  else WarnPointerToInteger(k, n, R, V, v);
  CheckPointerFloat(k, v, R, V);
  CheckConstantOverflow(k, R, v);
  // A value returned by value converts like one stored: through a
  // constructor or a cast operator, or not at all.
  if (!IsScalarIntoUdt(k, R, v) && !IsThisIdent(k, v)) CheckUserConversion(k, v, R, V, false);
}

namespace {

// The walk of CheckModifyConstant from its target through calls,
// parentheses and members, out of line: most targets are none of these.
[[gnu::noinline]] void CheckModifiedMember(Checker& k, int32_t t) {
  // g moves outwards along the path while t stays on the written target, which is where a report
  // is placed.
  int32_t g = t;
  for (int32_t round = 0; round < kConstWalkRounds; ++round) {
    // In a.b( i ) the stored element belongs to the field in the call's head, so the walk goes on
    // from there.
    if (KindOf(k, g) == N_CALL) {
      g = ListHead(k, g);
      if (g == 0) return;
    }
    if (KindOf(k, g) == N_PAREN && ListCount(k, g) == 1) {
      g = ListItem(k, g, 0);
      continue;
    }
    if (KindOf(k, g) != N_MEMBER) return;
    const int32_t s = SymOf(k, g);
    if (SymKindOf(k, s) != kDeclField || (SymFlagsOf(k, s) & kSymStatic)) return;
    // A const field is reported by its own type only when it is the target itself. Further along
    // the path the const of the object before the dot or arrow decides. A span or slice field
    // passes this test and goes on to the one on its object.
    if (TypeIsConst(*k.types, SymTypeOf(k, s)) && g == t && !IsSpanOrSliceType(*k.types, SymTypeOf(k, s))) {
      ReportNamingSymbol(k, kVXA0617, t, s);
      return;
    }
    const int32_t o = NodeBinaryLeft(k, g);
    if (o == 0) return;
    std::string name;
    int32_t ot = TypeOfNode(k, o);
    const int32_t q = KindOf(k, o) == N_IDENT ? SymOf(k, o) : 0;
    if (q != 0) {
      name = SymName(k, q);
      // For a variable the declared type replaces the type on the node; name stays empty when the
      // object is not a plain identifier.
      if (SymKindOf(k, q) == kDeclVar) ot = SymTypeOf(k, q);
    }
    if (ot == 0) return;
    // Takes off the byref alone, so that a const on the type referred to is still there for the
    // tests below.
    if (TypeKindAt(k, Unqual(k, ot)) == kTkByref) ot = TypeBaseOf(*k.types, Unqual(k, ot));
    int32_t constant = 0;
    // Through an arrow the pointee's const counts, not the pointer's. If the pointee is not const
    // the walk ends, because a const object that holds the pointer does not make the pointed-to
    // memory const.
    if (FlagsOf(k, g) & NF_ARROW) {
      if (!IsPointer(k, ot) || !TypeIsConst(*k.types, Pointee(k, ot))) return;
      constant = Pointee(k, ot);
    } else if (TypeIsConst(*k.types, ot)) {
      constant = ot;
    } else {
      // After a dot the member is part of its object, so a const further out still applies: for
      // a.b.c the walk looks at a.b and then at a.
      g = o;
      continue;
    }
    if (TypeKindAt(k, Unqual(k, constant)) != kTkUdt) return;
    ReportAt(k, kVXA0617, t, name);
    return;
  }
}

}  // namespace

void CheckModifyConstant(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  // The walk leaves at once at a target that is no call, parenthesis or
  // member, as a plain variable's is.
  if (d.a == 0 || !IsStoreThroughMember(k, d)) return;
  CheckModifiedMember(k, d.a);
}

// Serves RETURN and '=' alike by reducing both to a target type T, a value v and a target node t.
// The tests at the end form one chain, so a store gets at most one of these reports.
void CheckStringNumberConversion(Checker& k, int32_t n, int32_t R) {
  int32_t v = 0, T = 0, t = 0;
  const DeclRecord& d = NodeDeclRecord(k, n);
  bool resultTarget = false;
  if (KindOf(k, n) == N_RETURN) {
    v = d.a;
    resultTarget = true;
  } else {
    if (d.op != TK_EQ || d.a == 0 || d.b == 0) return;
    t = d.a;
    v = d.b;
    resultTarget = KindOf(k, t) == N_FUNCRESULT || NodeStmtClass(*k.nodeInfo, n) == kStmtFunctionResult;
    if (!resultTarget && SymKindOf(k, SymOf(k, t)) == kDeclProc && !IsPropertyStore(k, t)) return;
  }
  if (resultTarget) {
    if (R == 0 || v == 0 || TypeKindAt(k, R) == kTkByref || TypeKindAt(k, Unqual(k, R)) == kTkArray) return;
    T = R;
    // Marks a function result: the tests below read 0 as "no property setter".
    t = 0;
  } else {
    T = StoreTargetType(k, t);
  }
  const int32_t V = TypeOfNode(k, v);
  // A value of the target's own plain builtin type is neither a string for
  // a number nor a string for a pointer.
  if (IsPlainNumberType(k, T) && IsPlainNumberType(k, V)) return;
  if (T == V && TypeKindAt(k, T) == kTkBuiltin && !TypeIsConst(*k.types, T)) return;
  // The caret goes under the value, which is what does not convert.
  if (StringNumberMismatch(k, T, V, t, v) || StringIntoBooleanOrEnum(k, T, V, v)) ReportAt(k, kVXA0702, v != 0 ? v : n);
  // A setter's zstring pointer takes a string as an argument does: its text.
  else if (StringToPointer(k, T, V, v) && (t == 0 || !IsPropertyStore(k, t))) ReportAt(k, kVXA0689, n);
  // A pointer converts to no string, as it initialises none and is passed
  // as none; stored, it became the text of its number.
  else if (PointerToString(k, T, V, t) && (t == 0 || !IsPropertyStore(k, t))) {
    ReportAt(k, kVXA0738, v != 0 ? v : n);
    // The note about '*' is added for pointers to zstring or wstring, where reading through the
    // pointer gives the text that was wanted.
    const int32_t pointee = Unqual(k, Pointee(k, StripByref(k, V)));
    if (BuiltinOf(k, pointee) == kTyZstring || BuiltinOf(k, pointee) == kTyWstring)
      AddRelatedNote(*k.sink, kVXA0900, SourceRange{}, "the text a zstring or wstring pointer points to is written with '*' before it");
  }
}

// Writes the type onto the build's node, so it must run before a check that reads the node's type
// and depends on the answer. R is used for a RETURN and for a store of the function's result;
// other targets supply their own type.
void BindTypeBuildToTarget(Checker& k, int32_t n, int32_t R) {
  int32_t v = 0, X = 0;
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (KindOf(k, n) == N_RETURN) {
    v = d.a;
    X = R;
  } else if (KindOf(k, n) == N_AMBIGUOUS) {
    if (d.op != TK_EQ || d.a == 0 || d.b == 0) return;
    v = d.b;
    X = KindOf(k, d.a) == N_FUNCRESULT || NodeStmtClass(*k.nodeInfo, n) == kStmtFunctionResult ? R : TypeOfNode(k, d.a);
  } else {
    return;
  }
  if (v == 0 || X == 0 || !IsTypeBuildWithoutType(k, v)) return;
  const int32_t e = StripByref(k, X);
  if (TypeKindAt(k, e) != kTkUdt) return;
  // Without a constructor or destructor member the build stays untyped and is not bound here.
  if (FindTypeMember(k, e, "__ctor") == 0 && FindTypeMember(k, e, "__dtor") == 0) return;
  SetNodeType(*k.nodeInfo, v, e);
}

// Symmetric, so callers may pass target and value in either order. It reports without telling the
// caller, which goes on with its other checks.
void CheckPointerFloat(Checker& k, int32_t node, int32_t a, int32_t b) {
  if (a == 0 || b == 0) return;
  const int32_t x = Unqual(k, a), y = Unqual(k, b);
  auto isFloat = [&](int32_t t) { return BuiltinOf(k, t) == kTySingle || BuiltinOf(k, t) == kTyDouble; };
  if ((TypeKindAt(k, x) == kTkPointer && isFloat(y)) || (TypeKindAt(k, y) == kTkPointer && isFloat(x)))
    ReportAt(k, kVXA0670, node);
}

}  // namespace vexa
