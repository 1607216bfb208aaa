// cast( T, x ) and cptr( T, x ) may turn a pointer into another pointer, a
// pointer-sized integer into a pointer and a pointer into a pointer-sized
// integer; a value of another kind cannot become a pointer, and a pointer
// cannot become a value of another kind.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Gives the words a refused cast's report uses for a type, whether that is the operand (kVXA0804)
// or the target (kVXA0805). The fixed-length string test comes first, because such a type need not
// be of builtin kind and would otherwise end as "not one", the answer for every type without a
// phrase of its own.
std::string DescribeCastOperand(Checker& k, int32_t type) {
  const int32_t t = StripByref(k, type);
  if (FixedStringBase(*k.types, t) != 0) return "a fixed-length string";
  if (TypeKindAt(k, t) == kTkUdt) return "a user-defined type";
  if (TypeKindAt(k, t) != kTkBuiltin) return "not one";
  switch (BuiltinOf(k, t)) {
    case kTyByte: case kTyUbyte: case kTyShort: case kTyUshort: case kTyLong: case kTyUlong: return "a narrower integer";
    case kTySingle: case kTyDouble: return "a floating-point value";
    case kTyBoolean: return "a boolean";
    case kTyString: case kTyZstring: case kTyWstring: case kTyUstring: return "a string";
    default: return "not one";
  }
}

// The accepted set is the same whatever k.intWidth is: a Long is refused even where pointers are
// 32 bits wide.
bool IsIntegerOrEnum(Checker& k, int32_t type) {
  const int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) == kTkEnum) return true;
  if (TypeKindAt(k, t) != kTkBuiltin) return false;
  const int b = BuiltinOf(k, t);
  return b == kTyInteger || b == kTyUinteger || b == kTyLongint || b == kTyUlongint;
}

// True means a conversion can't be ruled out here. A named TYPE without a parent entry gives false
// only when it has a member scope holding neither a cast nor a constructor.
bool MayConvertUdt(Checker& k, int32_t type) {
  const int32_t t = StripByref(k, type);
  if (TypeKindAt(k, t) != kTkUdt) return false;
  if (TypeParentOf(*k.types, t) != 0 || TypeNameOf(*k.types, t) == 0) return true;
  const int32_t sym = UdtTypeSymbol(k, t);
  if (sym == 0 || SymMemberScope(k, sym) == 0) return true;
  return FindTypeMember(k, t, "cast") != 0 || FindTypeMember(k, t, "__ctor") != 0;
}

bool IsPointer(Checker& k, int32_t type) { return TypeKindAt(k, StripByref(k, type)) == kTkPointer; }

// Returns true only when it has reported. False covers both a cast that is fine and one it can't
// judge, such as an untyped operand or an interface, so callers may go on to other checks.
bool CheckPointerCastOperand(Checker& k, int32_t call, const std::string& name, int32_t target, int32_t operand) {
  const int32_t opType = TypeOfNode(k, operand);
  if (opType == 0 || target == 0 || IsInterfaceType(k, target) || IsInterfaceType(k, StripByref(k, opType))) return false;
  int32_t c = StripByref(k, opType);
  // Without this step THIS would count as a pointer and pass the pointer-to-pointer test below.
  if (IsThisIdent(k, operand) && TypeKindAt(k, c) == kTkPointer) c = Unqual(k, TypeBaseOf(*k.types, c));
  const bool targetPointer = IsPointer(k, target);
  if (targetPointer && TypeKindAt(k, c) == kTkPointer) return false;
  if (MayConvertUdt(k, c)) {
    // A call that already has a type counts as settled; only an untyped one with a pointer target
    // goes on to the report.
    if (!targetPointer || TypeOfNode(k, call) != 0 || MayConvertUdt(k, target)) return false;
  } else {
    if (MayConvertUdt(k, target)) return false;
    if (!targetPointer) {
      // With p a pointer, cast( Double, p ) is reported as "a floating-point value" and cast(
      // Long, p ) as "a narrower integer", while an Integer or enum target passes.
      if (TypeKindAt(k, c) != kTkPointer || IsIntegerOrEnum(k, target)) return false;
      ReportAt(k, kVXA0805, call, name, DescribeCastOperand(k, target));
      return true;
    }
  }
  // Here the target is a pointer and the operand is not: a Single operand is reported, an Integer
  // passes.
  if (IsIntegerOrEnum(k, c)) return false;
  ReportAt(k, kVXA0804, call, name, DescribeCastOperand(k, c));
  return true;
}

}  // namespace

bool CheckPointerCastCall(Checker& k, int32_t call) {
  if (ListCount(k, call) != 2) return false;
  const int32_t head = ListHead(k, call);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0) return false;
  std::string name;
  if (IdentIs(k, head, "cast")) name = "cast";
  else if (IdentIs(k, head, "cptr")) name = "cptr";
  else return false;
  const int32_t typeArg = ListItem(k, call, 0);
  const int32_t s = SymOf(k, typeArg);
  // Stays 0, and the call unjudged, unless the first argument is a type reference or a name bound
  // to a type or typedef.
  int32_t target = 0;
  if (KindOf(k, typeArg) == N_TYPEREF) target = TypeOfNode(k, typeArg);
  else if (SymKindOf(k, s) == kDeclType || SymKindOf(k, s) == kDeclTypedef) target = SymTypeOf(k, s);
  if (target == 0) return false;
  return CheckPointerCastOperand(k, call, name, target, ListItem(k, call, 1));
}

void CheckCastCall(Checker& k, int32_t call) {
  const CallFacts f = CallFactsOf(k, call);
  if (!f.unboundIdent || f.argc < 1 || (f.word != kWordCast && f.word != kWordCptr)) return;
  const std::string name = f.word == kWordCast ? "cast" : "cptr";
  const int32_t typeArg = ListItem(k, call, 0);
  // A target written as a bare name gets the pointer rule alone; the record and string rules below
  // need a type reference.
  if (KindOf(k, typeArg) != N_TYPEREF) {
    CheckPointerCastCall(k, call);
    return;
  }
  const int32_t t = Unqual(k, TypeOfNode(k, typeArg));
  if (t == 0) return;
  // Stopping after a report keeps one call from being reported twice.
  if (ListCount(k, call) == 2 && CheckPointerCastOperand(k, call, name, t, ListItem(k, call, 1))) return;
  // A record is made by a cast only as a store into it would make it: from
  // its own kind, through a constructor or through the value's own cast.
  if (TypeKindAt(k, t) == kTkUdt && ListCount(k, call) == 2 && TypeOfNode(k, ListItem(k, call, 1)) != 0) {
    const int32_t x = ListItem(k, call, 1);
    // THIS is the object, though it is typed as its address.
    int32_t c = StripByref(k, TypeOfNode(k, x));
    if (IsThisIdent(k, x) && TypeKindAt(k, c) == kTkPointer) c = Unqual(k, TypeBaseOf(*k.types, c));
    if (NamesWholeArray(k, x, false)) ReportAt(k, kVXA0649, x);
    else CheckUserConversion(k, call, t, c, false);
    return;
  }
  if (TypeKindAt(k, t) != kTkBuiltin) return;
  // Zstring and Wstring targets are refused whatever the operand.
  switch (BuiltinOf(k, t)) {
    case kTyZstring:
    case kTyWstring: ReportAt(k, kVXA0756, call); break;
    case kTyString: {
      if (ListCount(k, call) != 2) break;
      const int32_t x = ListItem(k, call, 1);
      // Tested before the general description, so a wide operand gets its own report.
      if (IsWideStringExpr(k, x, true)) {
        ReportAt(k, kVXA0802, call, name);
        break;
      }
      const std::string what = DescribeNonVarLenString(k, x);
      if (!what.empty()) ReportAt(k, kVXA0803, call, name, what);
      // A whole array of strings is still no one string.
      else if (NamesWholeArray(k, x, false)) ReportAt(k, kVXA0649, x);
      break;
    }
    case kTyUstring: {
      if (ListCount(k, call) == 2) {
        const int32_t x = StripByref(k, TypeOfNode(k, ListItem(k, call, 1)));
        // Passes a Ustring operand or a call already typed; a call without exactly two arguments
        // is reported.
        if ((TypeKindAt(k, x) == kTkBuiltin && BuiltinOf(k, x) == kTyUstring) || TypeOfNode(k, call) != 0) break;
      }
      ReportAt(k, kVXA0756, call);
      break;
    }
    default: break;
  }
}

}  // namespace vexa
