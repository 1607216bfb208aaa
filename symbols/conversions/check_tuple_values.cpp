// Values written as lists: type( ... ) builds without their TYPE that
// cannot fill a var-len string field, tuple values against the tuple or
// interface they become, lists that fill a record's fields (and the one
// value that fills an element or a field), and the values base( ... )
// passes to the base.
#include <string>
#include <unordered_set>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr int32_t kTupleDepth = 9;
constexpr int32_t kBaseCtorSteps = 64;

bool IsUntypedBuild(Checker& k, int32_t v) {
  return KindOf(k, v) == N_TUPLE && (FlagsOf(k, v) & NF_TYPE_FORM) && ListHead(k, v) == 0;
}

bool HasEllipsisParam(Checker& k, int32_t decl) {
  const DeclRecord& d = NodeDeclRecord(k, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = DeclItem(k, NodeDeclRecord(k, decl), i);
    if (KindOf(k, p) == N_PARAM && NodeDeclRecord(k, p).op == TK_ELLIPSIS) return true;
  }
  return false;
}

}  // namespace

void CheckInitialValue(Checker& k, int32_t item, int32_t elem, const std::string& name) {
  const int32_t t = StripByref(k, TypeOfNode(k, item));
  if (t == 0 || elem == 0 || KindOf(k, item) == N_ELIDED) return;
  if (NamesWholeArray(k, item, false)) {
    ReportAt(k, kVXA0649, item);
    return;
  }
  if (TypeKindAt(k, t) == kTkUdt || TypeKindAt(k, elem) == kTkUdt) {
    CheckUserConversion(k, item, elem, t, false);
    return;
  }
  if (IsAnyStringType(k, elem)) return;
  if (!StringNumberMismatch(k, elem, t, 0, item) && !StringIntoBooleanOrEnum(k, elem, t, item)) return;
  if (name.empty()) ReportAt(k, kVXA0702, item);
  else ReportAt(k, kVXA0653, item, name);
}

bool CheckListIntoRecord(Checker& k, int32_t type, int32_t list) {
  std::vector<int32_t> values;
  for (int32_t i = 0; i < ListCount(k, list); ++i) values.push_back(ListItem(k, list, i));
  return CheckValuesIntoRecord(k, type, list, values);
}

namespace {

// A record that a list of values fills field by field: a plain TYPE of its
// own, which no constructor builds and no base part shares.
bool IsRecordFilledByValues(Checker& k, int32_t R) {
  return TypeKindAt(k, R) == kTkUdt && UdtTypeSymbol(k, R) != 0 && !IsSyntheticUdt(k, R) && BaseTypeOf(k, R) == 0 &&
         !(SymFlagsOf(k, UdtTypeSymbol(k, R)) & kSymUnion) && !TypeNeedsConstruction(k, R, 0) &&
         !IsInterfaceType(k, R) && !IsTupleType(k, R);
}

}  // namespace

bool FillsRecordFields(Checker& k, int32_t type, int32_t value) {
  if (KindOf(k, value) != N_PAREN || ListCount(k, value) != 1) return false;
  const int32_t inner = UnwrapParens(k, value);
  if (KindOf(k, inner) == N_TUPLE || TypeKindAt(k, StripByref(k, TypeOfNode(k, inner))) == kTkUdt) return false;
  return IsRecordFilledByValues(k, Unqual(k, StripByref(k, type)));
}

bool CheckValuesIntoRecord(Checker& k, int32_t type, int32_t at, const std::vector<int32_t>& values) {
  const int32_t R = Unqual(k, type);
  if (!IsRecordFilledByValues(k, R)) return false;
  // One list given is the list of values (NEW T( type( ... ) )); one
  // record given is a copy or a conversion, which other rules judge.
  if (values.size() == 1) {
    const int32_t only = UnwrapParens(k, values[0]);
    if (KindOf(k, only) == N_TUPLE && ListHead(k, only) == 0 && only != at) return CheckListIntoRecord(k, R, only);
    if (TypeKindAt(k, StripByref(k, TypeOfNode(k, values[0]))) == kTkUdt) return false;
  }
  // The values fill the fields in order, one each; a field that is itself
  // a record or an array takes a run of them, which this rule leaves to
  // the layout's own count.
  std::vector<int32_t> fields;
  bool flat = true;
  ForEachField(k, R, [&](int32_t field) {
    if (SymFlagsOf(k, field) & (kSymStatic | kSymShared)) return false;
    const int32_t f = Unqual(k, StripByref(k, SymTypeOf(k, field)));
    if (TypeKindAt(k, f) == kTkUdt || TypeKindAt(k, f) == kTkArray || (SymFlagsOf(k, field) & kSymBitField))
      flat = false;
    fields.push_back(f);
    return !flat;
  });
  if (!flat || fields.empty()) return false;
  const int32_t n = static_cast<int32_t>(values.size());
  if (n > static_cast<int32_t>(fields.size())) {
    // A variable's own initialiser was told this already, by its name.
    const int32_t offset = OffsetOf(k, at);
    for (const Diagnostic& d : k.sink->pending)
      if (d.row == kVXA0618 && d.range.start == offset) return true;
    ReportAt(k, kVXA0618, at, TypeSpelling(*k.types, R));
    return true;
  }
  const int32_t before = ErrorCount(*k.sink);
  for (int32_t i = 0; i < n && ErrorCount(*k.sink) == before; ++i) {
    const int32_t e = values[static_cast<size_t>(i)];
    if (KindOf(k, e) != N_ELIDED) CheckInitialValue(k, e, fields[static_cast<size_t>(i)], "");
  }
  return ErrorCount(*k.sink) != before;
}

bool CheckTypeBuildStringFields(Checker& k, int32_t T, int32_t v, bool init) {
  if (T == 0 || v == 0) return false;
  v = UnwrapParens(k, v);
  if (!IsUntypedBuild(k, v) || ListCount(k, v) == 0 || !IsTupleType(k, TypeOfNode(k, v))) return false;
  const int32_t f = FindVarLenStringField(k, T, 0, true);
  if (f == 0 || (init && FindVarLenStringField(k, T, 0, false) != 0)) return false;
  ReportAt(k, kVXA0929, v, TypeSpelling(*k.types, StripByref(k, T)), SymName(k, f));
  return true;
}

bool CheckTupleConversion(Checker& k, int32_t T, int32_t v, int32_t depth) {
  if (v == 0 || depth >= kTupleDepth) return false;
  const int32_t written = v;
  v = UnwrapParens(k, v);
  const int32_t a = Unqual(k, T);
  if (KindOf(k, v) != N_TUPLE) {
    // One value in parentheses fills the first field, as a list does.
    if (KindOf(k, written) == N_PAREN && !IsTupleType(k, a) && !IsInterfaceType(k, a) &&
        !CheckInitializerNeedsCtor(k, T, written))
      return CheckListIntoRecord(k, a, written);
    if (!IsTupleType(k, a)) return false;
    const int32_t c = StripByref(k, TypeOfNode(k, v));
    if (c == 0 || c == a || !IsTupleType(k, c)) return false;
    ReportAt(k, kVXA0738, v);
    return true;
  }
  if (IsInterfaceType(k, a)) {
    ReportAt(k, kVXA1009, v, "( ... )", TypeSpelling(*k.types, a), "");
    return true;
  }
  if (CheckInitializerNeedsCtor(k, T, v)) return true;
  if (!IsTupleType(k, a)) {
    // type<T>( ... ) fills the T it names, whatever takes the record then.
    const int32_t built = ListHead(k, v) != 0 ? Unqual(k, StripByref(k, TypeOfNode(k, v))) : a;
    if (CheckListIntoRecord(k, built, v)) return true;
  }
  if (FlagsOf(k, v) & NF_TYPE_FORM) return false;
  if (!IsTupleType(k, a) || ListHead(k, v) != 0 || UdtTypeSymbol(k, a) == 0) return false;
  std::vector<int32_t> elements;
  ForEachField(k, a, [&](int32_t field) {
    elements.push_back(SymTypeOf(k, field));
    return false;
  });
  if (static_cast<int32_t>(elements.size()) != ListCount(k, v)) return false;
  for (int32_t i = 0; i < ListCount(k, v); ++i) {
    const int32_t e = ListItem(k, v, i), f = elements[static_cast<size_t>(i)];
    if (KindOf(k, e) == N_TUPLE) {
      if (CheckTupleConversion(k, f, e, depth + 1)) return true;
      continue;
    }
    if (!ConvertsPlainly(k, f, TypeOfNode(k, e))) {
      ReportAt(k, kVXA0831, e, TypeDisplayName(k, TypeOfNode(k, e)), TypeDisplayName(k, f));
      return true;
    }
  }
  return false;
}

namespace {

// A call of base( ... ) in a member, out of line: the rule runs for every
// call, and the others then set up no frame for the constructor search.
[[gnu::noinline]] void CheckBaseCallOf(Checker& k, int32_t n, int32_t owner) {
  const int32_t B = BaseTypeOf(k, owner);
  if (B == 0) return;
  const int32_t given = ListCount(k, n);
  // base( o ) of an object of the base's type, or of one derived from it,
  // copies the base part: a copy constructor, the declared one or the one
  // every TYPE has without it, takes it.
  if (given == 1) {
    const int32_t from = Unqual(k, StripByref(k, TypeOfNode(k, ListItem(k, n, 0))));
    if (TypeKindAt(k, from) == kTkUdt && IsDerivedFrom(k, from, B)) return;
  }
  int32_t ctor = FindTypeMember(k, B, "__ctor");
  if (ctor != 0) {
    for (int32_t steps = 0; ctor != 0 && steps < kBaseCtorSteps; ++steps, ctor = SymNextOverload(k, ctor)) {
      const int32_t decl = SymDeclNodeOf(k, ctor);
      const int32_t lo = RequiredParamCount(k, decl), hi = ParamCount(k, decl);
      if (lo < 0 || hi < 0 || KindOf(k, decl) != N_PROC) return;
      if ((lo <= given && given <= hi) || HasEllipsisParam(k, decl)) return;
    }
    if (ctor != 0) return;  // more overloads than the bound: undecided
    ReportAt(k, kVXA0891, n, std::to_string(given));
    return;
  }
  if (given == 0) {
    if (!TypeNeedsConstruction(k, B, 0)) ReportAt(k, kVXA0892, n);
    return;
  }
  const int32_t members = SymMemberScope(k, UdtTypeSymbol(k, B));
  if (members == 0) return;
  int32_t fields = 0;
  for (int32_t s : FieldsOfScope(k, members)) {
    if (SymFlagsOf(k, s) & kSymStatic) continue;
    if (LowerIdOf(k, SymNameOf(k, s)) == k.baseNameId) continue;
    ++fields;
  }
  if (given > fields) ReportAt(k, kVXA0693, n);
}

}  // namespace

void CheckBaseCall(Checker& k, int32_t n, int32_t owner) {
  const int32_t head = ListHead(k, n);
  if (owner == 0 || KindOf(k, head) != N_IDENT || LowerIdOf(k, IdentNameId(k, head)) != k.baseNameId) return;
  CheckBaseCallOf(k, n, owner);
}

void CheckLeftOutListValues(Checker& k) {
  if (NodesOfKind(k, N_ELIDED).size() == 0) return;
  // The targets of assignments, and the lists nested in them.
  std::unordered_set<int32_t> targets;
  for (int32_t n : NodesOfKind(k, N_AMBIGUOUS)) {
    std::vector<int32_t> open{NodeDeclRecord(k, n).a};
    while (!open.empty()) {
      const int32_t t = open.back();
      open.pop_back();
      if ((KindOf(k, t) != N_TUPLE && KindOf(k, t) != N_PAREN) || !targets.insert(t).second) continue;
      for (int32_t i = 0; i < ListCount(k, t); ++i) open.push_back(ListItem(k, t, i));
    }
  }
  // Left out of a value, the place had nothing to build it from, and the
  // list stopped the build at an internal compiler error.
  for (int32_t tuple : NodesOfKind(k, N_TUPLE)) {
    if (targets.count(tuple)) continue;
    for (int32_t i = 0; i < ListCount(k, tuple); ++i) {
      const int32_t item = ListItem(k, tuple, i);
      if (KindOf(k, item) == N_ELIDED) {
        ReportAt(k, kVXA0876, item, "element");
        break;
      }
    }
  }
}

}  // namespace vexa
