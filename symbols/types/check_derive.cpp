// Derive clauses: 'derive equal, order, hash, text, fields' on a TYPE asks
// the compiler to generate those members. Each requested word must be one
// that can be generated: no hand-written member already provides it, the
// words that build on 'equal' have it, and every field supports what the
// word needs. Generic types are checked at each use instead.
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_value.h"
#include "symbols/constants/constant_checks.h"
#include "symbols/tables/symtab.h"
#include "symbols/types/derive_lookups.h"
#include "symbols/types/type_checks.h"

namespace vexa {

namespace {

// Judges 'derive' clauses at two places: CheckDerive walks the non-generic types with a clause,
// and the exported functions examine expressions that use a derived comparison, ToText or one of
// the hash, enum and visit builtins. Field support is decided in one spot: CheckDeriveFields asks
// FieldHas about the fields in turn and reports the first that fails. CheckGenericUse runs that
// same check from an expression for a generic type. Nothing is kept here between calls; the code
// reads bound symbols and node types through the Checker, so both must be set first. The limits
// below bound the walks over overloads, ancestors, array levels and enum members.
constexpr int32_t kMemberSteps = 100000;
constexpr int32_t kOperatorOverloads = 256;
constexpr int32_t kMemberOverloads = 64;
constexpr int32_t kAncestorTypes = 32;
constexpr int32_t kArrayLevels = 32;

int32_t WithoutLayers(Checker& k, int32_t type) { return DeriveLayersRemoved(*k.types, type); }

int32_t NamedTypeSymbol(Checker& k, int32_t type) {
  return vexa::NamedTypeSymbol(*k.symbols, *k.types, *k.interner, type);
}

// Callers that want to point a note at the clause pass a variable preset to 0 and have it tested
// before use, as CheckDeriveFields and NotePrintSkipsToText do.
int32_t DeriveSetOf(Checker& k, int32_t type, int32_t* clause = nullptr) {
  return vexa::DeriveSetOf(*k.tree, *k.symbols, *k.types, *k.interner, type, clause);
}

// The symbol may be 0, and the report for an unsupported field then prints '?' as its name. The
// type is kept as collected; FieldHas removes its layers itself.
struct DeriveField {
  int32_t symbol;
  int32_t type;
};

// The shared lookup fills two parallel vectors, and pairing them by index relies on both having
// one entry per field.
std::vector<DeriveField> CollectDeriveFields(Checker& k, int32_t type) {
  std::vector<int32_t> symbols, types;
  vexa::CollectDeriveFields(*k.symbols, *k.types, *k.interner, type, symbols, types);
  std::vector<DeriveField> fields;
  for (size_t i = 0; i < symbols.size(); ++i) fields.push_back({symbols[i], types[i]});
  return fields;
}

// Returns the first overload of the operator with exactly two parameters, both of this type, or 0.
// The type is compared as passed with parameter types whose layers are removed, so it must come
// without layers. For T, an overload taking (T, T) ends with params 2 and match true, while (T,
// integer) clears match and the walk goes on.
int32_t FindOperator(Checker& k, int32_t type, std::string_view spelling) {
  const int32_t scope = TypeScopeOf(*k.types, type);
  int32_t s = LookupName(*k.symbols, scope, LowerIdOfText(k, spelling));
  for (int32_t steps = 0; s != 0 && steps < kOperatorOverloads; ++steps, s = SymNextOverload(k, s)) {
    const int32_t decl = SymDeclNodeOf(k, s);
    if (SymKindOf(k, s) != kDeclProc || KindOf(k, decl) != N_PROC || NodeDeclRecord(k, decl).op != KW_OPERATOR) continue;
    const DeclRecord& d = NodeDeclRecord(k, decl);
    int32_t params = 0;
    bool match = true;
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t p = DeclItem(k, NodeDeclRecord(k, decl), i);
      if (KindOf(k, p) != N_PARAM) continue;
      ++params;
      // A written type reference decides; without one the type comes from the parameter's symbol.
      // A type of 0 is unknown and rules the overload out.
      const int32_t pt = NodeDeclRecord(k, p).a != 0 ? TypeOfNode(k, NodeDeclRecord(k, p).a) : SymTypeOf(k, SymOf(k, p));
      if (pt == 0 || WithoutLayers(k, pt) != type) match = false;
    }
    if (params == 2 && match) return s;
  }
  return 0;
}

// A member of the type or one of its ancestors by lower-case name; with
// hashOf, only a HashOf( ) without parameters returning ulongint counts.
int32_t FindAncestorMember(Checker& k, int32_t type, std::string_view name, bool hashOf) {
  int32_t t = WithoutLayers(k, type);
  const int32_t id = LowerIdOfText(k, name);
  for (int32_t n = 0; n < kAncestorTypes && TypeKindAt(k, t) == kTkUdt; ++n) {
    const int32_t sym = NamedTypeSymbol(k, t);
    if (sym == 0) break;
    const int32_t members = SymMemberScope(k, sym);
    int32_t s = members ? LookupInScope(*k.symbols, members, id) : 0;
    for (int32_t steps = 0; s != 0 && steps < kMemberOverloads; ++steps, s = SymNextOverload(k, s)) {
      if (SymKindOf(k, s) != kDeclProc) continue;
      // Without hashOf a procedure's name is enough, so a ToText with any parameter list counts.
      if (!hashOf) return s;
      const int32_t decl = SymDeclNodeOf(k, s);
      // An unsuitable overload does not end the search: a HashOf with one parameter is passed
      // over, and a fitting HashOf( ) in the parent is still found.
      if (KindOf(k, decl) != N_PROC || ParamCount(k, decl) != 0) continue;
      const int32_t r = WithoutLayers(k, ProcResultType(k, decl));
      if (TypeKindAt(k, r) == kTkBuiltin && BuiltinOf(k, r) == kTyUlongint) return s;
    }
    t = WithoutLayers(k, TypeParentOf(*k.types, t));
  }
  return 0;
}

// Returns a code for the way a value of the type is hashed, 0 when it has none as a whole.
// FieldHas needs just nonzero, but CheckHashValueCall compares with 16, so that number must stay
// the same in both places.
int32_t HashKindOf(Checker& k, int32_t type) {
  const int32_t t = WithoutLayers(k, type);
  switch (TypeKindAt(k, t)) {
    case kTkBuiltin:
      switch (BuiltinOf(k, t)) {
        case kTyByte: case kTyUbyte: return 1;
        case kTyShort: case kTyUshort: return 2;
        case kTyLong: case kTyUlong: return 3;
        case kTyLongint: case kTyUlongint: return 4;
        case kTyInteger: case kTyUinteger: return 5;
        case kTyBoolean: return 6;
        case kTySingle: return 7;
        case kTyDouble: return 8;
        case kTyString: return 10;
        case kTyUstring: return 11;
        default: return 0;
      }
    case kTkPointer:
    case kTkProc: {
      int32_t b = WithoutLayers(k, TypeBaseOf(*k.types, t));
      // One fixed array level behind the pointer is looked through: a pointer to a fixed array of
      // zstring gives 12, the same as a pointer straight to zstring. Targets other than zstring
      // and wstring give 9.
      if (TypeKindAt(k, b) == kTkArray && !TypeIsDynArray(*k.types, b)) b = WithoutLayers(k, TypeBaseOf(*k.types, b));
      if (TypeKindAt(k, b) == kTkBuiltin && BuiltinOf(k, b) == kTyZstring) return 12;
      if (TypeKindAt(k, b) == kTkBuiltin && BuiltinOf(k, b) == kTyWstring) return 13;
      return 9;
    }
    case kTkArray: {
      if (TypeIsDynArray(*k.types, t)) return 0;
      const int32_t e = WithoutLayers(k, TypeBaseOf(*k.types, t));
      if (TypeKindAt(k, e) == kTkBuiltin && BuiltinOf(k, e) == kTyZstring) return 14;
      if (TypeKindAt(k, e) == kTkBuiltin && BuiltinOf(k, e) == kTyWstring) return 15;
      // A fixed array of integer ends here with 0, yet it can still be a hashed field: FieldHas
      // goes on to the element, which gives 5.
      return 0;
    }
    case kTkUdt:
      // The derive set is asked first, so 16 wins over 17 when the type has both a derived hash
      // and a fitting HashOf( ) in an ancestor.
      if (DeriveSetOf(k, t) & kDeriveSetHash) return 16;
      return FindAncestorMember(k, t, "hashof", true) != 0 ? 17 : 0;
    case kTkEnum: return 3;
    default: return 0;
  }
}

enum class Word { kEqual, kHash, kOrder, kText };

// Peels array levels until the element type can decide for the word. Hash is tested before each
// peel because some arrays have a code as a whole: a fixed zstring array gives 14, while a bare
// zstring gives 0 and would fail.
bool FieldHas(Checker& k, int32_t type, Word word) {
  int32_t t = WithoutLayers(k, type);
  for (int32_t level = 0;; ++level) {
    if (word == Word::kHash && HashKindOf(k, t) != 0) return true;
    if (TypeKindAt(k, t) != kTkArray) break;
    if (level >= kArrayLevels) return false;
    // Text takes a dynamic array of one dimension, but not of two or more.
    if (word == Word::kText && TypeIsDynArray(*k.types, t) && DynArrayDims(*k.types, t) >= 2) return false;
    t = WithoutLayers(k, TypeBaseOf(*k.types, t));
  }
  // No level had a hash code, so the switch below decides for the other three words.
  if (word == Word::kHash) return false;
  switch (TypeKindAt(k, t)) {
    case kTkBuiltin: {
      const int b = BuiltinOf(k, t);
      if (b == kTyVoid || b == kTyCvaList || b == kTyAny) return false;
      // A boolean field supports equality and text but has no order.
      return !(b == kTyBoolean && word == Word::kOrder);
    }
    case kTkPointer:
    case kTkProc:
    case kTkEnum: return true;
    case kTkUdt: {
      if (IsInterfaceType(k, t)) return false;
      const int32_t set = DeriveSetOf(k, t);
      switch (word) {
        case Word::kEqual: return (set & kDeriveSetEqual) || FindOperator(k, t, "=") != 0;
        case Word::kOrder:
          // Without a derived order all four relations must be written by hand; a type with just
          // '<' and '>' fails.
          return (set & kDeriveSetOrder) || (FindOperator(k, t, "<") && FindOperator(k, t, ">") &&
                                          FindOperator(k, t, "<=") && FindOperator(k, t, ">="));
        case Word::kText: return (set & kDeriveSetText) || FindAncestorMember(k, t, "totext", false) != 0;
        case Word::kHash: return false;
      }
      return false;
    }
    default: return false;
  }
}

// VXA0992 for a bitfield, else the word's error for the first field that
// lacks what it needs; true when something was reported. At a use of a
// generic type the report points back at the clause with a note.
bool CheckDeriveFields(Checker& k, int32_t type, Word word, int32_t offset, int32_t clause = 0, bool note = false) {
  const std::vector<DeriveField> fields = CollectDeriveFields(k, type);
  auto noteClause = [&] {
    if (note && clause != 0) AddRelatedNote(*k.sink, kVXA0901, SpanAt(OffsetOf(k, clause)));
  };
  // Bitfields are sought in all fields before a type is judged. If the first field is unsupported
  // and the second is a bitfield, the bitfield is what gets reported.
  for (const DeriveField& f : fields) {
    if (SymFlagsOf(k, f.symbol) & kSymBitField) {
      ReportAtOffset(k, kVXA0992, offset, "derive over the bitfield '" + SymName(k, f.symbol) + "'");
      noteClause();
      return true;
    }
  }
  for (const DeriveField& f : fields) {
    if (FieldHas(k, f.type, word)) continue;
    const int32_t row = word == Word::kEqual ? kVXA1261
                        : word == Word::kOrder ? kVXA1267
                        : word == Word::kText  ? kVXA1270
                                               : kVXA1262;
    ReportAtOffset(k, row, offset, TypeSpelling(*k.types, WithoutLayers(k, type)),
                   f.symbol ? SymName(k, f.symbol) : std::string("?"), TypeSpelling(*k.types, f.type));
    noteClause();
    return true;
  }
  return false;
}

// A generic TYPE's clause is judged at each use, where its fields are known.
bool IsGenericType(Checker& k, int32_t type) {
  const int32_t t = WithoutLayers(k, type);
  if (TypeKindAt(k, t) != kTkUdt) return false;
  const int32_t decl = SymDeclNodeOf(k, NamedTypeSymbol(k, t));
  // A nonzero b marks the declaration as generic. CheckDerive skips types by the same test, so the
  // two must change together, or a type would be judged at both places or at neither.
  return KindOf(k, decl) == N_TYPE && NodeDeclRecord(k, decl).b != 0;
}

// The field check of a word at a use of a generic type with that word.
bool CheckGenericUse(Checker& k, int32_t type, Word word, int32_t offset) {
  // False means that nothing was reported: either the type is not generic, or its fields support
  // the word.
  if (!IsGenericType(k, type)) return false;
  int32_t clause = 0;
  DeriveSetOf(k, WithoutLayers(k, type), &clause);
  return CheckDeriveFields(k, WithoutLayers(k, type), word, offset, clause, true);
}

void CheckDeriveOf(Checker& k, int32_t type, int32_t set, int32_t clause) {
  const int32_t at = OffsetOf(k, clause);
  const std::string spelling = TypeSpelling(*k.types, type);
  static constexpr const char* kOperators[] = {"=", "<>", "<", ">", "<=", ">="};
  // Entries 0 and 1 belong to 'equal', 2 to 5 to 'order'. With 'derive equal' and a hand-written
  // '<>', i = 1 finds the operator and reports VXA1263, and the four relations are skipped.
  for (int i = 0; i < 6; ++i) {
    const bool equalWord = i < 2;
    if (!(set & (equalWord ? kDeriveSetEqual : kDeriveSetOrder))) continue;
    const int32_t op = FindOperator(k, type, kOperators[i]);
    if (op == 0) continue;
    ReportAtOffset(k, kVXA1263, at, spelling, kOperators[i], equalWord ? "equal" : "order");
    if (const int32_t decl = SymDeclNodeOf(k, op)) AddRelatedNote(*k.sink, kVXA0901, SpanAt(OffsetOf(k, decl)));
  }
  if (set & kDeriveSetEqual) {
    CheckDeriveFields(k, type, Word::kEqual, at);
    // The fields are judged for order just when 'equal' is requested too; without it the missing
    // word is reported instead.
    if (set & kDeriveSetOrder) CheckDeriveFields(k, type, Word::kOrder, at);
  } else if (set & kDeriveSetOrder) {
    ReportAtOffset(k, kVXA1268, at, spelling);
  }
  if (set & kDeriveSetText) {
    if (FindAncestorMember(k, type, "totext", false) != 0) ReportAtOffset(k, kVXA1269, at, spelling);
    else CheckDeriveFields(k, type, Word::kText, at);
  }
  if (set & kDeriveSetHash) {
    // The first failing test ends the chain, so a missing 'equal' hides an existing HashOf( ), and
    // either one hides the field check.
    if (!(set & kDeriveSetEqual)) ReportAtOffset(k, kVXA1264, at, spelling);
    else if (FindAncestorMember(k, type, "hashof", true) != 0) ReportAtOffset(k, kVXA1265, at, spelling);
    else CheckDeriveFields(k, type, Word::kHash, at);
  }
  // Alone, 'fields' asks nothing of the field types except that none is a bitfield. With another
  // word in the set the comparison fails and this step is skipped.
  if (set == kDeriveSetFields) {
    for (const DeriveField& f : CollectDeriveFields(k, type)) {
      if (!(SymFlagsOf(k, f.symbol) & kSymBitField)) continue;
      ReportAtOffset(k, kVXA0992, at, "derive over the bitfield '" + SymName(k, f.symbol) + "'");
      break;
    }
  }
}

}  // namespace

// True means the call is this builtin and is dealt with, even when the argument has no type and
// nothing could be judged.
bool CheckHashValueCall(Checker& k, int32_t call) {
  const int32_t head = ListHead(k, call);
  if (ListCount(k, call) != 1 || KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || !IdentIs(k, head, "hashvalue"))
    return false;
  const int32_t arg = ListItem(k, call, 0);
  const int32_t t = TypeOfNode(k, arg);
  if (t == 0) return true;
  const int32_t hashClass = HashKindOf(k, t);
  if (hashClass == 0) ReportSpellingType(k, kVXA1266, arg, Unqual(k, t));
  else if (hashClass == 16) CheckGenericUse(k, StripByref(k, t), Word::kHash, OffsetOf(k, arg));
  return true;
}

// Claims a comparison when both operands have the same TYPE, no symbol is bound to the node and
// the type derives the needed word. True is returned even after a field was reported.
bool CheckDerivedComparison(Checker& k, int32_t node, std::string_view op, int32_t left, int32_t right) {
  const bool equality = op == "=" || op == "<>";
  if (!equality && op != "<" && op != ">" && op != "<=" && op != ">=") return false;
  if (left != right || TypeKindAt(k, left) != kTkUdt || SymOf(k, node) != 0) return false;
  if (!(DeriveSetOf(k, left) & (equality ? kDeriveSetEqual : kDeriveSetOrder))) return false;
  // Equality is judged first for '<' and its kin as well. Order follows only if that reported
  // nothing, so one comparison draws at most one field report.
  if (!CheckGenericUse(k, left, Word::kEqual, OffsetOf(k, node)) && !equality)
    CheckGenericUse(k, left, Word::kOrder, OffsetOf(k, node));
  return true;
}

bool CheckToTextUse(Checker& k, int32_t member, int32_t type) {
  if (!(DeriveSetOf(k, type) & kDeriveSetText)) return false;
  // The marks must be built before CallMarkOf reads them below.
  BuildCallMarks(k);
  // The derived member is a function only: named bare it is neither called
  // nor a value lowering can take.
  if (!(CallMarkOf(k, member) & 2)) {
    ReportAt(k, kVXA0992, member, "'ToText' without parentheses: write ToText( )");
    return true;
  }
  CheckGenericUse(k, type, Word::kText, OffsetOf(k, member));
  return true;
}

void NotePrintSkipsToText(Checker& k, int32_t type) {
  int32_t clause = 0;
  if (!(DeriveSetOf(k, WithoutLayers(k, type), &clause) & kDeriveSetText) || clause == 0) return;
  AddRelatedNote(*k.sink, kVXA0900, SpanAt(OffsetOf(k, clause)),
                 "'derive text' gives it a ToText( ) member, which print does not call: write .ToText( )");
}

bool CheckVisitCall(Checker& k, int32_t call) {
  const int32_t head = ListHead(k, call);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0) return false;
  int32_t valueArg = 0;
  std::string name;
  if (IdentIs(k, head, "visitfields")) name = "visitfields";
  else if (IdentIs(k, head, "visitvalue")) name = "visitvalue", valueArg = 1;
  else return false;
  // For visitvalue the value is the second argument, so valueArg 1 makes the count test demand two
  // arguments before item 1 is read.
  if (ListCount(k, call) > valueArg && TypeOfNode(k, ListItem(k, call, valueArg)) != 0) ReportAt(k, kVXA1281, call, name);
  return true;
}

bool CheckEnumBuiltins(Checker& k, int32_t call) {
  const int32_t head = ListHead(k, call);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0) return false;
  const int32_t args = ListCount(k, call);
  if (IdentIs(k, head, "enumname")) {
    // A wrong argument count returns false, which leaves the call unclaimed.
    if (args != 1) return false;
    const int32_t arg = ListItem(k, call, 0);
    const int32_t t = StripByref(k, TypeOfNode(k, arg));
    bool named = false;
    if (TypeKindAt(k, t) == kTkEnum && TypeNameOf(*k.types, t) != 0) {
      const int32_t id = LowerIdOf(k, TypeNameOf(*k.types, t));
      const int32_t scope = TypeScopeOf(*k.types, t);
      named = LookupInScopeAs(*k.symbols, scope, id, true) != 0 || LookupNameAs(*k.symbols, scope, id, true) != 0;
    }
    if (!named) ReportAt(k, kVXA1271, arg, t != 0 ? TypeSpelling(*k.types, t) : std::string("?"));
    return true;
  }
  std::string name;
  if (IdentIs(k, head, "enumcount") && args == 1) name = "enumcount";
  else if (IdentIs(k, head, "enumvalue") && args == 2) name = "enumvalue";
  else return false;
  const int32_t first = ListItem(k, call, 0);
  const int32_t s = SymOf(k, first);
  // An unresolved first argument, like an index below that does not evaluate to a constant, claims
  // the call without a report.
  if (s == 0) return true;
  if (SymKindOf(k, s) != kDeclEnum) {
    ReportAt(k, kVXA1272, first, name);
    return true;
  }
  if (name != "enumvalue") return true;
  const int32_t second = ListItem(k, call, 1);
  const ConstValue v = EvalIntConst(ConstInputs(k), second, ScopeForNode(k, second), 0);
  if (!v.ok) return true;
  const int64_t value = static_cast<int64_t>(ConstToInt128(v).lo);
  // The index is held against the number of constants, not their values. For an enum with the
  // constants 10, 20 and 30 the count is 3: 0 to 2 pass, while 3 or 10 reports VXA1273.
  int64_t count = 0;
  const Scope* sc = ScopeAt(*k.symbols, SymMemberScope(k, s));
  int32_t m = sc ? sc->first : 0;
  for (int32_t steps = 0; m != 0 && steps < kMemberSteps; ++steps) {
    const Symbol* ms = SymbolAt(*k.symbols, m);
    if (!ms) break;
    if (ms->kind == kDeclEnumConst) ++count;
    m = ms->nextInScope;
  }
  if (value < 0 || value >= count)
    ReportAt(k, kVXA1273, second, TypeSpelling(*k.types, SymTypeOf(k, s)), std::to_string(value), std::to_string(count));
  return true;
}

bool CheckDerivedUses(Checker& k, int32_t call) {
  // Each of these builtins is a callee name that resolved to nothing.
  const CallFacts f = CallFactsOf(k, call);
  // The range test relies on the word codes of these builtins lying between the two bounds; one
  // numbered outside them would not reach the checks below.
  if (!f.unboundIdent || f.word < kWordHashvalue || f.word > kWordEnumvalue) return false;
  return CheckHashValueCall(k, call) || CheckEnumBuiltins(k, call) || CheckVisitCall(k, call);
}

void CheckDerive(Checker& k) {
  if (k.tree->deriveLists.empty()) return;
  const int32_t count = SymbolCount(*k.symbols);
  for (int32_t s = 1; s <= count; ++s) {
    if (SymKindOf(k, s) != kDeclType || (SymFlagsOf(k, s) & kSymImported)) continue;
    const int32_t decl = SymDeclNodeOf(k, s);
    if (KindOf(k, decl) != N_TYPE || NodeDeclRecord(k, decl).b != 0) continue;
    int32_t clause = 0;
    const int32_t set = LookupDerive(*k.tree, decl, clause);
    const int32_t type = SymTypeOf(k, s);
    if (set == 0 || type == 0 || TypeKindAt(k, type) != kTkUdt) continue;
    CheckDeriveOf(k, type, set, clause);
  }
}

}  // namespace vexa
