// Conversions into views: a span built from a pointer and a count, a
// read-only view passed or stored where a mutable one is expected, a value
// that is no variable passed to a mutable slice parameter (a mutable slice
// writes back into what it views), and a slice passed for a zstring.
#include <string>

#include "src/base/diag_ids.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/slices/slice_checks.h"
#include "symbols/slices/slices.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Type id 0 stands for an untyped node, so it is answered here as no slice.
bool IsStrSlice(Checker& k, int32_t t) { return t != 0 && StrSliceTextKind(*k.types, t) != 0; }

// A string slice carries its const on the view type. StrSliceUnitType moves it onto the unit, so a
// const at any alias or byref layer of t counts.
bool SliceElementConst(Checker& k, int32_t t) { return TypeIsConst(*k.types, StrSliceUnitType(*k.types, t)); }

bool SpanElementConst(Checker& k, int32_t t) { return TypeIsConst(*k.types, SpanElementQualified(*k.types, t)); }

// Gives the word a message uses for a view. Text kind 1 has no case of its own and ends at the
// last return, as does a type that is neither slice nor span.
std::string ViewWordOf(Checker& k, int32_t t) {
  switch (StrSliceTextKind(*k.types, t)) {
    case 2: return "uslice";
    case 3: return "wslice";
    default: break;
  }
  if (IsSpanType(*k.types, t)) return TypeSpelling(*k.types, StripRefLayers(*k.types, t));
  return "slice";
}

// Spans and string slices are views: the remembered answer of IsViewType
// spares the name tests for every other type.
bool IsConstToMutableView(Checker& k, int32_t target, int32_t source) {
  // Compares like with like: two spans or two string slices. A span against a string slice gives
  // false, since that mismatch is not a question of const.
  if (!IsViewType(k, target) || !IsViewType(k, source)) return false;
  if (IsSpanType(*k.types, target) && IsSpanType(*k.types, source))
    return SpanElementConst(k, source) && !SpanElementConst(k, target);
  if (IsStrSlice(k, target) && IsStrSlice(k, source)) return SliceElementConst(k, source) && !SliceElementConst(k, target);
  return false;
}

// The const that matters is the pointee's: a constant pointer to writable data still gives false.
bool IsPointerToConst(Checker& k, int32_t t) {
  t = Unqual(k, t);
  return TypeKindAt(k, t) == kTkPointer && TypeIsConst(*k.types, TypeBaseOf(*k.types, t));
}

// Complements IsConstToMutableView, which sees only the types of both sides. Here the value is
// itself a call of a slice type, and one argument that points to const is enough to make the
// result unfit for a mutable target.
bool IsConstPointerSliceCall(Checker& k, int32_t target, int32_t node) {
  if (!IsViewType(k, target) || !IsStrSlice(k, target) || SliceElementConst(k, target) || SliceTypeOfCall(k, node) == 0)
    return false;
  for (int32_t i = 0; i < ListCount(k, node); ++i)
    if (IsPointerToConst(k, TypeOfNode(k, ListItem(k, node, i)))) return true;
  return false;
}

// Whether the argument of a mutable slice parameter is a variable the
// slice may write back into.
bool IsVariableArg(Checker& k, int32_t a, int32_t sourceKind) {
  a = UnwrapParens(k, a);
  const uint16_t kind = KindOf(k, a);
  // An element access a(i) has the same N_CALL shape as a procedure call, so the callee's symbol
  // decides: an array variable gives true, a procedure gives false.
  const int32_t named = kind == N_IDENT ? a : kind == N_CALL ? ListHead(k, a) : 0;
  if (named != 0 && SymOf(k, named) != 0) {
    const uint8_t sk = SymKindOf(k, SymOf(k, named));
    return sk == kDeclVar || sk == kDeclParam || sk == kDeclField;
  }
  // These forms name storage even though no symbol was found for them.
  if (kind == N_INDEX || kind == N_MEMBER || kind == N_DEREF) return true;
  if (kind == N_STRING_LIT || kind == N_STRCAT || kind == N_BINARY) return false;
  // Shape 4 of SliceableTextKind is a pointer to text. Whatever expression yields the pointer, the
  // text it points to can be written back into.
  return sourceKind == 4;
}

// P is the parameter's type and a the argument node. The rules run from const views, through text
// that would be sliced implicitly, to slices passed for a zstring, and the first report ends the
// check.
void CheckViewArgument(Checker& k, int32_t P, int32_t a) {
  const int32_t X = TypeOfNode(k, a);
  // Each rule below needs a span or a string slice on one side.
  if (X == 0 || (!IsViewType(k, P) && !IsViewType(k, X))) return;
  if (IsConstToMutableView(k, P, X) || IsConstPointerSliceCall(k, P, a)) {
    ReportAt(k, kVXA1052, a, ViewWordOf(k, P));
    return;
  }
  const int32_t pKind = StrSliceTextKind(*k.types, P);
  if (pKind != 0 && !SliceElementConst(k, P)) {
    int32_t shape = 0;
    const int32_t xKind = SliceableTextKind(*k.types, X, shape);
    // Shape 0 is nothing sliceable. Shape 5 is already a slice, whose const was compared above.
    if (shape != 0 && shape != 5) {
      int32_t word = Unqual(k, P);
      if (TypeKindAt(k, word) == kTkTypedef) word = TypeBaseOf(*k.types, word);
      const std::string pw = TypeSpelling(*k.types, word);
      static constexpr const char* kKinds[] = {"", "string", "ustring", "wstring"};
      // Writing back needs a variable of the same text kind. A ustring variable has kind 2, so for
      // a parameter of kind 1 it is reported although it is a variable.
      if (!IsVariableArg(k, a, shape) || xKind != pKind) {
        ReportAt(k, kVXA1053, a, pw, kKinds[pKind], TypeSpelling(*k.types, X));
        return;
      }
      // The argument is a variable of the right kind here, so const on the text or on the pointee
      // is the remaining obstacle.
      if (TypeIsConst(*k.types, X) || IsPointerToConst(k, X)) {
        ReportAt(k, kVXA1052, a, pw);
        return;
      }
    }
  }
  if (IsStrSlice(k, X) && BuiltinOf(k, StripRefLayers(*k.types, P)) == kTyZstring) ReportAt(k, kVXA0698, a);
}

// Shared by assignments, returns and initialisers. A zero target or value, such as a return
// without an expression, is passed over.
void CheckStoreIntoView(Checker& k, int32_t target, int32_t value) {
  if (target == 0 || value == 0) return;
  if (IsConstToMutableView(k, target, TypeOfNode(k, value)) || IsConstPointerSliceCall(k, target, value))
    ReportAt(k, kVXA1052, value, ViewWordOf(k, target));
}

}  // namespace

// Handles a callee identifier that has a span type but no symbol, which is the type itself being
// called. A span variable has a symbol and is left alone, as its call is an element access.
void CheckSpanFromPointer(Checker& k, int32_t node) {
  const int32_t callee = ListHead(k, node);
  if (KindOf(k, node) != N_CALL || KindOf(k, callee) != N_IDENT || SymOf(k, callee) != 0) return;
  const int32_t spanType = TypeOfNode(k, callee);
  if (spanType == 0 || !IsViewType(k, spanType) || !IsSpanType(*k.types, spanType)) return;
  const int32_t E = SpanElementQualified(*k.types, spanType);
  bool accepted = false;
  int32_t pointee = 0;
  if (ListCount(k, node) == 2) {
    const int32_t p = StripRefLayers(*k.types, TypeOfNode(k, ListItem(k, node, 0)));
    const int32_t n = StripRefLayers(*k.types, TypeOfNode(k, ListItem(k, node, 1)));
    if (TypeKindAt(k, p) == kTkPointer && TypeKindAt(k, n) == kTkBuiltin) {
      pointee = TypeBaseOf(*k.types, p);
      const int32_t bare = StripRefLayers(*k.types, pointee);
      // Const and aliases are stripped from both sides, so only the bare element types must agree;
      // a pointer to any fits every element. Const is judged separately below.
      accepted = bare == StripRefLayers(*k.types, E) || BuiltinOf(k, bare) == kTyAny;
    }
  }
  if (!accepted) {
    ReportSpellingType(k, kVXA1073, callee, Unqual(k, E));
    return;
  }
  // A const T pointer may fill a span of const T but not a span of T.
  if (TypeIsConst(*k.types, pointee) && !TypeIsConst(*k.types, E))
    ReportSpellingType(k, kVXA1052, ListItem(k, node, 0), spanType);
}

// R is the result type of the enclosing procedure; it is the target of a return and of an
// assignment to the function result.
void CheckViewConversions(Checker& k, int32_t node, int32_t R) {
  const uint16_t kind = KindOf(k, node);
  if (kind == N_CALL) {
    int32_t callee = SymOf(k, node);
    if (callee == 0) callee = SymOf(k, ListHead(k, node));
    const int32_t decl = SymDeclNodeOf(k, callee);
    // Only a declared procedure has N_PARAM items to compare with. A call through a variable or an
    // array access ends here.
    if (SymKindOf(k, callee) != kDeclProc || KindOf(k, decl) != N_PROC) return;
    const int32_t argc = ListCount(k, node);
    const DeclRecord& d = NodeDeclRecord(k, decl);
    int32_t i = 0;
    // j walks the declaration's items and i the arguments. An item that is no N_PARAM advances
    // only j, so arguments stay paired with their parameters. The walk ends with the shorter side,
    // leaving omitted or surplus arguments unchecked.
    for (int32_t j = 0; j < d.count && i < argc; ++j) {
      const int32_t p = DeclItem(k, NodeDeclRecord(k, decl), j);
      if (KindOf(k, p) != N_PARAM) continue;
      // i advances before the type test, so an untyped parameter still uses up its argument.
      const int32_t a = ListItem(k, node, i++);
      const int32_t typeNode = NodeDeclRecord(k, p).a;
      if (typeNode != 0 && TypeOfNode(k, typeNode) != 0) CheckViewArgument(k, TypeOfNode(k, typeNode), a);
    }
    return;
  }
  const DeclRecord& d = NodeDeclRecord(k, node);
  if (kind == N_AMBIGUOUS) {
    if (NodeStmtClass(*k.nodeInfo, node) != kStmtAssign || d.a == 0 || d.b == 0) return;
    int32_t target = TypeOfNode(k, d.a);
    if (target == 0 && KindOf(k, d.a) == N_FUNCRESULT) target = R;
    CheckStoreIntoView(k, target, d.b);
  } else if (kind == N_RETURN) {
    CheckStoreIntoView(k, R, d.a);
  } else if (kind == N_VAR_ITEM && d.a != 0) {
    CheckStoreIntoView(k, TypeOfNode(k, d.a), d.b);
  }
}

}  // namespace vexa
